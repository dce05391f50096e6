// Process, file and portal routines: see RotinasProcesso.h.
#include "core/services/RotinasProcesso.h"

#include "core/services/FalhaFirebird.h"

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Intercept.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/Mensagens.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

QString UsuarioBancoDados() { return QStringLiteral("VIBUICW6"); }
// Empty when the variable isn't set; the failure then shows up when a connection is opened, not
// here.
QString SenhaBancoDados() { return qEnvironmentVariable("KALO_DB_PASSWORD"); }

namespace {

// A path of this machine's file system (the embedded engine opens it in
// process), as opposed to "server:path" or "server/port:path".
bool caminhoLocal(const QString& caminho) {
  // "/dados/a.fdb" and "C:\dados\a.fdb" are local. "srv:/dados/a.fdb" is not, because its second
  // character isn't a colon. The size test must come first, as at(2) needs three characters.
  if (caminho.startsWith(u'/')) return true;
  return caminho.size() > 2 && caminho.at(0).isLetter() && caminho.at(1) == u':' &&
         (caminho.at(2) == u'\\' || caminho.at(2) == u'/');
}

}  // namespace

bool TestaConexaoCaminho(const QString& Caminho, TFalhaConexao* Falha) {
  // Filled before any test, so the caller finds the path with empty reasons after a success and no
  // leftovers from an earlier call.
  if (Falha) *Falha = TFalhaConexao{Caminho, {}, {}};
  // A local database file that is there needs no attachment of its own: the
  // connection that follows attaches it once, and whatever else is wrong
  // with the file is that connection's error. A missing one is tried all
  // the same, for the engine's own words.
  if (caminhoLocal(Caminho)) {
    const QFileInfo f(Caminho);
    // True here means that the file can be read, not that it was opened as a database.
    if (f.isFile() && f.isReadable()) return true;
  }
  try {
    TFDConnection c;
    c.Params.Database = Caminho;
    c.Params.UserName = UsuarioBancoDados();
    c.Params.Password = SenhaBancoDados();
    c.Params.RoleName = QStringLiteral("RoleName");
    c.Params.SQLDialect = 3;
    c.Open();
    c.Close();
    return true;
  } catch (const std::exception& e) {
    // Any failure (missing file, server down, bad path) means "does not open".
    if (Falha) {
      // The exception is split into a reason and the engine's original words, and both go back to
      // the caller; no box is shown here.
      const TFalhaFirebird f = DescreveFalhaFirebird(e);
      Falha->Motivo = f.Motivo;
      Falha->Original = f.Original;
    }
    return false;
  }
}

// The first D of the kind, in either case, becomes B before the folder is looked up: "D" and "d"
// both give "B", and a kind without a D stays as it is. The folder and the file name then go to
// TestaConexaoCaminho.
bool TestaConexaoBase(const QString& Arquivo, const QString& Tipo, TFalhaConexao* Falha) {
  QString tipo = Tipo;
  const int d = tipo.indexOf(u'D', 0, Qt::CaseInsensitive);
  if (d >= 0) tipo[d] = u'B';
  try {
    return TestaConexaoCaminho(RetornaCaminhoBase(tipo) + Arquivo, Falha);
  } catch (const std::exception& e) {
    // The folder of the path kind could not be made.
    if (Falha) *Falha = TFalhaConexao{Arquivo, QString::fromUtf8(e.what()), {}};
    return false;
  }
}

// True means only that the program was started; it runs on by itself and its exit code isn't known
// here.
bool ExecutaPrograma(const QString& Programa, const QStringList& Argumentos) {
  if (Programa.trimmed().isEmpty()) return false;
  return QProcess::startDetached(Programa, Argumentos);
}

// Only the last suffix is cut: "/opt/kalo/Folha.exe" gives "folha", and "Folha.2.exe" gives
// "folha.2".
QString NomeModulo() {
  return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toLower().trimmed();
}

QString LeVariavelAmbiente(const QString& Nome) {
  return qEnvironmentVariable(Nome.toLocal8Bit().constData());
}

// TPFILTRO is the word that joins the condition to the query, WHERE or AND, depending on whether
// the query already has a condition. Without the data module or its client table the result is
// empty, so the SQL it is appended to is still complete.
QString FiltroDBCliente(const QString& ALIAS, const QString& TPFILTRO) {
  if (!dm || !dm->CadCli) return {};
  return dm->CadCli->FiltraDB(ALIAS, TPFILTRO);
}

// Index 0 is the program itself, so this is the second argument; empty when there are fewer.
// "Ana%20Maria" gives "Ana Maria".
QString CodigoUsuarioLinhaComando(const QStringList& argumentos) {
  return argumentos.value(2).replace(QStringLiteral("%20"), QStringLiteral(" "));
}

bool PermitePublicarPortal(TFDConnection& Conexao, const TDesembaralha& desembaralha) {
  return PermitePublicarPortal(Conexao, desembaralha,
                               CodigoUsuarioLinhaComando(QCoreApplication::arguments()));
}

// Permission needs two yeses: the client's row must have the portal switched on, and then the
// signed-in user's own row must allow it. Any doubt on the way, such as no row or an error, ends
// in false; only design mode skips the checks.
bool PermitePublicarPortal(TFDConnection& Conexao, const TDesembaralha& desembaralha,
                           const QString& codigoUsuario) {
  if (Intercept::ModoDesign()) return true;
  try {
    if (!Conexao.Connected()) Conexao.Open();
    {
      // The block ends this query before the next one starts on the same connection.
      TFDQuery q(&Conexao);
      q.Open(QStringLiteral("SELECT TRANSP_WEB FROM CADCLI ") +
             FiltroDBCliente(QString(), QStringLiteral("WHERE")));
      if (q.Eof() || q.Fields(0).AsString().trimmed() != u"S") return false;
    }
    // Without a signed-in user there is no row to look for, and without the function its coded
    // columns can't be read.
    if (LoginUsuario.trimmed().isEmpty() || !desembaralha) return false;
    // The user is the one the main program signed in. The code of the
    // command line is anybody's to type: it counts only as that same user's
    // code, never as a way to borrow another user's permission.
    TFDQuery s(&Conexao);
    s.setSQL(QStringLiteral("SELECT CODIGO, PERMISSAO FROM SENHA WHERE UPPER(TRIM(LOGIN)) = :LOGIN ") +
             FiltroDBCliente(QString(), QStringLiteral("AND")));
    // The login is trimmed and put in capitals on both sides, so " ana" finds the stored "Ana".
    s.ParamByName(QStringLiteral("LOGIN")).setAsString(LoginUsuario.trimmed().toUpper());
    s.Open();
    if (s.Eof()) return false;
    // An empty code skips the comparison; a given one must equal the decoded code of the row.
    if (!codigoUsuario.isEmpty() && desembaralha(s.Fields(0).AsString()) != codigoUsuario) return false;
    const QString permissao = desembaralha(s.Fields(1).AsString());
    // The permission is the 20th character, index 19; a shorter text counts as no permission, and
    // the size test keeps at() in range.
    return permissao.size() >= 20 && permissao.at(19) == u'S';
  } catch (const std::exception&) {
    return false;  // a missing column or table: no publication
  }
}

namespace {

// ok tells a file that can't be opened from an empty one, as both give empty bytes.
QByteArray lePdf(const QString& arquivo, bool& ok) {
  QFile f(arquivo);
  ok = f.open(QIODevice::ReadOnly);
  return ok ? f.readAll() : QByteArray();
}

// Stores the PDF as one row per report: looks for an earlier publication, then updates that row or
// inserts a new one, within one transaction. Errors are left to PublicaRelatorioPortal, which
// shows them.
void grava(Tdm& d, const TPublicacaoPortal& p, const QByteArray& pdf) {
  TFDConnection& c = d.Conexao;
  // Must come before the transaction, which needs an open connection.
  d.garanteConexao();
  const int db = d.CadCli ? d.CadCli->DB() : -1;
  const QString filtro = FiltroDBCliente(QString(), QStringLiteral("AND"));
  TFDTransactionGuard transacao(c);
  // Stays 0 when no row is found, and 0 then selects the insert.
  qint64 pk = 0;
  {
    // A row stored without a period also matches, whatever period is asked for; the update then
    // gives it that period. If several rows match, only the first one read is updated.
    TFDQuery q(&c);
    q.setSQL(QStringLiteral("SELECT PK_TAB_TRANSP_WEB FROM TAB_TRANSP_WEB WHERE EXERCICIO = :EXERCICIO "
                            "AND ENTIDADE = :ENTIDADE AND GRUPO = :GRUPO AND SUBGRUPO = :SUBGRUPO "
                            "AND CODIGOREL = :CODIGOREL AND (PERIODO = :PERIODO OR PERIODO IS NULL) ") +
             filtro);
    q.ParamByName(QStringLiteral("EXERCICIO")).setAsString(p.EXERCICIO);
    q.ParamByName(QStringLiteral("ENTIDADE")).setAsString(p.ENTIDADE);
    q.ParamByName(QStringLiteral("GRUPO")).setAsString(p.GRUPO);
    q.ParamByName(QStringLiteral("SUBGRUPO")).setAsString(p.SUBGRUPO);
    q.ParamByName(QStringLiteral("CODIGOREL")).setAsString(p.CODIGOREL);
    q.ParamByName(QStringLiteral("PERIODO")).setAsString(p.PERIODO);
    q.Open();
    if (!q.Eof()) pk = q.Fields(0).AsLargeInt();
  }
  TFDQuery w(&c);
  if (pk != 0) {
    // ITEM, PERIODO and ENTIDADE keep their stored value when not given.
    w.setSQL(QStringLiteral(
        "UPDATE TAB_TRANSP_WEB SET EXERCICIO = :EXERCICIO, GRUPO = :GRUPO, SUBGRUPO = :SUBGRUPO, "
        "RELATORIO = :RELATORIO, CODIGOREL = :CODIGOREL, ITEM = COALESCE(CAST(:ITEM AS VARCHAR(60)), ITEM), "
        "PERIODO = COALESCE(CAST(:PERIODO AS VARCHAR(30)), PERIODO), ENTIDADE = COALESCE(CAST(:ENTIDADE AS "
        "VARCHAR(10)), ENTIDADE), PDF = :PDF "
        "WHERE PK_TAB_TRANSP_WEB = :PK"));
    w.ParamByName(QStringLiteral("PK")).setAsLargeInt(pk);
  } else {
    w.setSQL(QStringLiteral(
        "INSERT INTO TAB_TRANSP_WEB (PK_TAB_TRANSP_WEB, CODIGO, DB, EXERCICIO, GRUPO, SUBGRUPO, "
        "RELATORIO, CODIGOREL, ITEM, PERIODO, ENTIDADE, PDF) VALUES (-1, 0, :DB, :EXERCICIO, :GRUPO, "
        ":SUBGRUPO, :RELATORIO, :CODIGOREL, :ITEM, :PERIODO, :ENTIDADE, :PDF)"));
    // An empty filter means that rows aren't separated by client, so the row gets -1, the same
    // value used when there is no client table.
    w.ParamByName(QStringLiteral("DB")).setAsInteger(filtro.isEmpty() ? -1 : db);
  }
  // Empty text is sent as NULL. In the update COALESCE then keeps the stored value; in the insert
  // the column stays NULL, and for PERIODO that is what the search's IS NULL finds next time.
  auto opcional = [&](const char* nome, const QString& v) {
    if (v.isEmpty())
      w.ParamByName(QString::fromLatin1(nome)).Clear();
    else
      w.ParamByName(QString::fromLatin1(nome)).setAsString(v);
  };
  w.ParamByName(QStringLiteral("EXERCICIO")).setAsString(p.EXERCICIO);
  w.ParamByName(QStringLiteral("GRUPO")).setAsString(p.GRUPO);
  w.ParamByName(QStringLiteral("SUBGRUPO")).setAsString(p.SUBGRUPO);
  w.ParamByName(QStringLiteral("RELATORIO")).setAsString(p.RELATORIO);
  w.ParamByName(QStringLiteral("CODIGOREL")).setAsString(p.CODIGOREL);
  opcional("ITEM", p.ITEM);
  opcional("PERIODO", p.PERIODO);
  opcional("ENTIDADE", p.ENTIDADE);
  w.ParamByName(QStringLiteral("PDF")).setAsBytes(pdf);
  w.ExecSQL();
  // Reached only when the write succeeded; an exception before it leaves without a commit.
  transacao.Commit();
}

}  // namespace

// The PDF comes from ARQUIVO when that is set, otherwise from the Relatorio function, which is
// asked to write it. False without a box means that there was nothing usable to publish; an
// exception shows its text first.
bool PublicaRelatorioPortal(Tdm& d, const TPublicacaoPortal& p) {
  try {
    QString arquivo = p.ARQUIVO;
    // The PDF of a report goes to a temporary file of this user, removed
    // when the publication ends.
    QTemporaryFile temporario(QDir::tempPath() + QStringLiteral("/kalo_portal_XXXXXX.pdf"));
    if (arquivo.isEmpty()) {
      if (!p.Relatorio || !temporario.open()) return false;
      // Opening creates the file and fixes its unique name; it is closed so that the report can
      // write to that path. The object must live until the bytes are read, because its destructor
      // removes the file.
      temporario.close();
      arquivo = temporario.fileName();
      if (!p.Relatorio(arquivo)) return false;
    }
    if (!QFileInfo(arquivo).isFile()) return false;
    bool lido = false;
    const QByteArray pdf = lePdf(arquivo, lido);
    // An empty file is refused, so it can't replace a PDF published earlier.
    if (!lido || pdf.isEmpty()) return false;
    grava(d, p, pdf);
    return true;
  } catch (const std::exception& e) {
    // A database error carries its own text in Message(); any other exception has only what(),
    // read as UTF-8.
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    Aviso(QStringLiteral("O seguinte erro ocorreu:") + (db ? db->Message() : QString::fromUtf8(e.what())),
          TMsgDlgType::mtError);
    return false;
  }
}

namespace {
// No is the default, so a hasty Enter doesn't publish. When the Qt service answers by itself while
// the program is ending, it returns mrNo (7), which isn't mrYes (6), and nothing is published.
bool perguntaPublicar(const QString& texto) {
  TMessageRequest r;
  r.Caption = QStringLiteral("PUBLICAR WEB ?");
  r.Text = texto;
  r.Type = TMsgDlgType::mtConfirmation;
  r.Buttons = mbYes | mbNo;
  r.DefaultButton = mbNo;
  return messageService().Show(r) == mrYes;
}
}  // namespace

void SALVA_WEB(Tdm& d, const QString& ENTIDADE, const QString& SIGLA, const QString& SUBGRUPO,
               const QString& TITULO, const QString& PERIODO, const TExportaRelatorio& relatorio,
               const TDesembaralha& desembaralha) {
  // Permission comes before the question: a user without it sees no box.
  if (!PermitePublicarPortal(d.Conexao, desembaralha)) return;
  if (!perguntaPublicar(
          QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da Transparência?")))
    return;
  TPublicacaoPortal p;
  // The client's own entity stands in when the caller gives none.
  p.ENTIDADE = ENTIDADE.isEmpty() ? d.CampoCliente(QStringLiteral("EMPRESA")) : ENTIDADE;
  p.EXERCICIO = d.CampoCliente(QStringLiteral("MEXER"));
  p.GRUPO = QStringLiteral("PRESTACAO");
  p.SUBGRUPO = SUBGRUPO;
  p.CODIGOREL = SIGLA;
  p.RELATORIO = TITULO;
  p.PERIODO = PERIODO;
  // ARQUIVO stays empty, so the report is generated into the temporary file.
  p.Relatorio = relatorio;
  PublicaRelatorioPortal(d, p);
}

// Same path as SALVA_WEB, but for a PDF that already exists: ARQUIVO is read as it is and isn't
// deleted. The entity is always the client's. With an empty ARQUIVO there is no Relatorio function
// to fall back on, and nothing is published.
void SALVA_WEB_TCE(Tdm& d, const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO,
                   const QString& PERIODO, const QString& ARQUIVO, const TDesembaralha& desembaralha) {
  if (!PermitePublicarPortal(d.Conexao, desembaralha)) return;
  if (!perguntaPublicar(QStringLiteral("Deseja publicar ou republicar esse relatório no Portal da "
                                       "Transparência também no menu Prestação de Contas?")))
    return;
  TPublicacaoPortal p;
  p.ENTIDADE = d.CampoCliente(QStringLiteral("EMPRESA"));
  p.EXERCICIO = d.CampoCliente(QStringLiteral("MEXER"));
  p.GRUPO = QStringLiteral("PRESTACAO");
  p.SUBGRUPO = RREO_RGF;
  p.CODIGOREL = SIGLA;
  p.RELATORIO = TITULO;
  p.PERIODO = PERIODO;
  p.ARQUIVO = ARQUIVO;
  PublicaRelatorioPortal(d, p);
}
