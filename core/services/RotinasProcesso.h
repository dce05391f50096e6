// Small services of the core (the process, file and portal routines of
// uAppException): the trial connection that tells whether a database file
// opens, the start of an external program, the executable's module name, an
// environment variable, the client-database filter without the main data
// module, and the publication of printed reports to the municipality's
// transparency portal (TAB_TRANSP_WEB) with its permission check.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class TFDConnection;
class Tdm;

// Account of the suite's connections. The password is an installation
// setting (environment KALO_DB_PASSWORD); none is built into the program.
QString UsuarioBancoDados();
QString SenhaBancoDados();

// Where a trial connection looked and why it failed (Portuguese), with the
// database client's own text.
struct TFalhaConexao {
  QString Local;
  QString Motivo;
  QString Original;
};

// True when the database file Arquivo opens at the folder of the path kind
// Tipo, whose first "D" is read as "B" ("D" -> "B", "TD" -> "TB"). Never
// throws; on failure fills *Falha when given.
bool TestaConexaoBase(const QString& Arquivo, const QString& Tipo, TFalhaConexao* Falha = nullptr);
// True when the full database path opens. Never throws.
bool TestaConexaoCaminho(const QString& Caminho, TFalhaConexao* Falha = nullptr);

// Starts a program with its arguments (no shell); true when it started. The
// routine does not wait for it.
bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos);
// The running executable's file name without extension, lower case.
QString NomeModulo();
QString LeVariavelAmbiente(const QString& Nome);
// The main data module's client-database filter, empty while it does not exist.
QString FiltroDBCliente(const QString& ALIAS, const QString& TPFILTRO);

// Turns the stored, scrambled permission string of SENHA into its text
// (the scrambler of the suite with its default key, given by the caller).
using TDesembaralha = std::function<QString(const QString& embaralhado)>;

// The user code of the command line: the second argument, "%20" read as a
// blank.
QString CodigoUsuarioLinhaComando(const QStringList& argumentos);

// Whether the signed-in login (LoginUsuario) may publish: the client
// publishes (CADCLI.TRANSP_WEB = 'S') and the login's permission string has
// "S" at position 20. A user code given on the command line must be the
// login's own (its SENHA.CODIGO unscrambled). Developer mode: always. Any
// error: false.
bool PermitePublicarPortal(TFDConnection& Conexao, const TDesembaralha& desembaralha);
bool PermitePublicarPortal(TFDConnection& Conexao, const TDesembaralha& desembaralha,
                           const QString& codigoUsuario);

// Writes the report as PDF into the file; true when the file was written.
using TExportaRelatorio = std::function<bool(const QString& arquivo)>;

struct TPublicacaoPortal {
  QString EXERCICIO, ENTIDADE, GRUPO, SUBGRUPO, CODIGOREL, RELATORIO, PERIODO, ITEM;
  QString ARQUIVO;              // the PDF, when already written
  TExportaRelatorio Relatorio;  // otherwise the report that writes it
};

// Stores the PDF in TAB_TRANSP_WEB (one row per report, entity, group,
// sub-menu, code and period; a row without period matches any period).
// A missing or unreadable PDF leaves the portal untouched. Errors: the box
// "O seguinte erro ocorreu:" + text and false.
bool PublicaRelatorioPortal(Tdm& modulo, const TPublicacaoPortal& p);

// The reports' entry points: ask, then publish under "PRESTACAO".
void SALVA_WEB(Tdm& modulo, const QString& ENTIDADE, const QString& SIGLA, const QString& SUBGRUPO,
               const QString& TITULO, const QString& PERIODO, const TExportaRelatorio& relatorio,
               const TDesembaralha& desembaralha);
void SALVA_WEB_TCE(Tdm& modulo, const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO,
                   const QString& PERIODO, const QString& ARQUIVO, const TDesembaralha& desembaralha);
