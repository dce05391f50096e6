// TDmBalanceteAUDESP: the trial-balance data module. It reads the stored
// monthly balances of CONPLA_TCE_MES for one entity, for every entity or for
// a group (with the per-account total lines of UG 0), their totals and the
// entity legend, rebuilds a month from the journal CONDIA_TCE, and starts the
// consistency checker after every view that has rows.
//
// It holds the rows it read in memory (money in Currency); the window shows
// them through a model and filters them with TFiltroBalancete. The module is
// created at start-up with no work; the window binds its context before use.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <vector>

#include "chart/PredicadosTCE.h"
#include "core/data/Currency.h"

class TFDConnection;
class TVerificadorBalancete;

// One row of the trial-balance grid: the stored columns and the chart's.
struct TLinhaBalancete {
  int MES = 0;
  int UG = 0;
  QString BALCO;
  QString ISF;
  Currency SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL;
  qint64 PK_CONPLA_TCE_MES = 0;
  int DB = 0;
  QString GRUPO, TIPO, D_C, TITCO, ESPECIFIC;

  // "(" + digits of ESPECIFIC + ")", empty without ESPECIFIC.
  QString CC() const;
  // A negative balance shows in the credit column (still negative), a
  // positive one in the debit column.
  Currency SALDO_INICIAL_D() const { return SALDO_INICIAL.isNegative() ? Currency() : SALDO_INICIAL; }
  Currency SALDO_INICIAL_C() const { return SALDO_INICIAL.isNegative() ? SALDO_INICIAL : Currency(); }
  Currency SALDO_FINAL_D() const { return SALDO_FINAL.isNegative() ? Currency() : SALDO_FINAL; }
  Currency SALDO_FINAL_C() const { return SALDO_FINAL.isNegative() ? SALDO_FINAL : Currency(); }
  // The closing balance runs against the account's nature (drawn in red).
  bool SaldoInvertido() const;
};

// One row of the checker's structured findings list (NERRO the rule's
// number, LERRO its title, ERRO the report line, TIPO "IMPEDITIVO" or
// "INDICATIVO").
struct TErroVerificacao {
  int ORDEM = 0;
  QString NERRO, LERRO, ERRO, TIPO;
};

struct TTotaisBalancete {
  Currency SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL;
};

// One current account ("conta corrente") of a detailed account: the
// supplier, bank account, agreement, contract, revenue, extra-budgetary
// account or source of funds the journal lines of that account carry, with
// its balances over the period of the print.
struct TContaCorrente {
  QString BALCO;
  int UG = 0;
  QString ISF;
  QString CORRENTE;
  Currency SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL;
};

struct TLegendaEntidade {
  QString EMPRESA;  // two digits
  QString NOME;
};

// The grid filter: entity scope, account prefixes, nature, ISF and kind.
struct TFiltroBalancete {
  std::vector<int> UGs;        // rows of these entities ...
  bool IncluiUG0 = false;      // ... or of UG 0 (with UGs empty: only UG 0)
  bool FiltraUG = false;       // false: any entity
  QStringList Prefixos;        // any of them starts BALCO
  QStringList PrimeiroDigito;  // nature: the first digit of BALCO
  QStringList ISF;             // prefixes of ISF
  QString Tipo;                // "S" or "A", empty: any

  bool Vazio() const {
    return !FiltraUG && Prefixos.isEmpty() && PrimeiroDigito.isEmpty() && ISF.isEmpty() && Tipo.isEmpty();
  }
  bool Aceita(const TLinhaBalancete& l) const;
};

// The environment the module reads: connection, exercise, state, client
// database and the number of levels of the chart.
struct TContextoBalancete {
  TFDConnection* Conexao = nullptr;
  int Ano = 0;
  QString Estado;
  int DB = -1;  // negative: all client databases
  int Niveis = 9;
  // The client's own entity and kind of trial balance (CADCLI.EMPRESA,
  // CADCLI.ADP_TIPOBALANC); read by the AUDESP-code rules.
  QString EmpresaCliente;
  QString TipoBalancCliente;
  // What the court-system predicates of the checker look at.
  TClienteTCE Cliente;
  int TamanhoConta = 13;
  // The accounts module pays retentions as extras (parameter PAG_RET_EXTRA).
  bool PagRetExtra = false;
};

class TDmBalanceteAUDESP : public QObject {
  Q_OBJECT

 public:
  explicit TDmBalanceteAUDESP(QObject* parent = nullptr);
  ~TDmBalanceteAUDESP() override;

  void setContexto(const TContextoBalancete& c) { FContexto = c; }
  const TContextoBalancete& Contexto() const { return FContexto; }

  // ----- view
  // Reads the month for the type (0 isolated, 1 joint, 2 consolidated).
  // True when rows were read; then the checker is started.
  bool VISUALIZAR(const QString& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                  bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT, bool panelEntidadeVisible,
                  bool AnaliseOrigemExtra);
  static TFiltroBalancete retorna_filtro(int TIPO, bool MOSTRAENTIDADES, const std::vector<int>& grupoUGs,
                                         const QString& UG, const QString& conta, const QString& natureza,
                                         const QString& isf, const QString& SinteticaAnalitica);
  void VERIFICA_MESMO_CODIGO_AUDESP(const QString& ENTIDADE, int COMBOTIPOITEMINDEX);
  // The entities of a group (TABEMPREL); Descricao gets the group's name.
  std::vector<int> EntidadesDoGrupo(int grupo, QString* Descricao = nullptr);
  // The group of the filter when the group panel is visible and the group
  // has entities; 0 otherwise (an empty group is told to the user).
  int GrupoDoFiltro(bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT);
  bool entidades_balancete_sem_calcular(int MES, const QDate& fim);
  void GravaParametroMes(int UG, int MES, const QString& PARAMETRO, const QString& VALOR);

  const std::vector<TLinhaBalancete>& Linhas() const { return FLinhas; }
  const TTotaisBalancete& Totais() const { return FTotais; }
  const std::vector<TLegendaEntidade>& Legenda() const { return FLegenda; }
  bool Aberto() const { return FAberto; }
  void Fecha();

  int CODAUDESP = 0;
  bool CALCULA_MESMO_CODAUDESP = false;
  bool FILTRAR_DETALHE = false;
  QString FUltimaUGVisualizada;

  // ----- current-account detail of the print
  // Some account of the chart carries a current-account kind.
  bool ExisteContaCorrente();
  // Reads the current accounts of the accounts chosen for detailing over the
  // period of the month (nothing without FILTRAR_DETALHE). False when the
  // month has no closing entry to end its period (the message was shown);
  // the rows read before then stay.
  bool CARREGA_SQL_CREDOR(const QString& ENTIDADE, int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                          bool PAINELGRUPOVISIBLE, const QString& EDGRUPOTEXT,
                          const QString& EDFILTRACONTATEXT);
  // The statement of the last read (one block per kind of current account).
  static QString SqlContaCorrente(const TClienteTCE& cliente, int tamanhoReceita, const QString& condicoes);
  const std::vector<TContaCorrente>& cdsCredor() const { return FCredor; }

  // ----- recalculation
  bool CONTAS_INEXISTENTES_COM_LANCAMENTO(const QString& ENTIDADE, QStringList& memo1,
                                          int COMBOTIPOITEMINDEX);
  bool CALCULA_BALANCETE(int MES, int TIPO, const QString& ENTIDADE);
  // The statement that stores `linhas` new rows of the month at once: one
  // INSERT with the positional parameters UG, BALCO, SALDO_INICIAL, CREDI,
  // DEBIT, SALDO_FINAL, ISF, or an EXECUTE BLOCK of that many (seven
  // parameters a row, in that order).
  static QString SqlInsercaoMes(int MES, int DB, int linhas);
  // The wait window of the recalculation: its detail text and progress
  // (maximum 0: none). Headless runs leave it empty.
  std::function<void(const QString& detalhe, int posicao, int maximo)> _Aguarde;

  // ----- checker
  // Starts a check on its own thread; the findings reach the window through
  // the callbacks below (queued onto this object's thread).
  void INCONSISTENCIAS(const QString& ENTIDADE, bool panelEntidadeVisible, int RzMesITEMINDEX,
                       int COMBOTIPOITEMINDEX, bool AnaliseOrigemExtra);
  // "C" while a check runs, then "E" (findings) or "OK"; empty before any.
  QString LInconsistencias;
  // The findings list of every check of the run, never emptied: each row
  // numbered on from the last one (ORDEMERRO), across checks.
  int ORDEMERRO = 0;
  std::vector<TErroVerificacao> CDSERROS;
  void INSERE_ERRO(const QString& NERRO, const QString& LERRO, const QString& ERRO, const QString& TIPO);
  // Waits for a running check to end (tests, end of the program).
  void AguardaVerificacao();

  // The window's hooks.
  std::function<void(bool)> _BloquearFunc;
  // A line of the findings memo (empty text: clear it), the end state.
  std::function<void(const QString&)> _EscreveMemo;
  std::function<void()> _LimpaMemo;
  std::function<void(const QString& estado)> _AtualizaInconsistencias;
  // Sees every query of a check before it opens (the bench).
  std::function<void(const QString& sql, const QVariantMap& parametros)> RegistraConsulta;
  // The entity condition of a column for the AUDESP code rules.
  QString EMPRESA_MESMO_COD_AUDESP(const QString& campo, const QString& empresa);

 private:
  void bloqueia(bool v) {
    if (_BloquearFunc) _BloquearFunc(v);
  }
  QString filtroDB(const QString& alias) const;

  TContextoBalancete FContexto;
  std::vector<TLinhaBalancete> FLinhas;
  TTotaisBalancete FTotais;
  std::vector<TLegendaEntidade> FLegenda;
  std::vector<TContaCorrente> FCredor;
  bool FAberto = false;
  std::unique_ptr<TVerificadorBalancete> FVerificador;
};
