// TdmRelatorios: see TdmRelatorios.h. Every value reaches the database as a
// bound parameter, the client-database number included.
#include "core/reporting/TdmRelatorios.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/reporting/ReportXml.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/Mensagens.h"
#include "core/services/TrataErroBanco.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

namespace {

// Keeps report layouts as rows of RB_RELATORIOS, loads the default one into a report and imports
// layout files as new rows. Reads go through le(), which matches upper-cased window and report
// names and the client database. Updates and deletes go through executa(), one transaction each,
// while Inclui() and importaDe() open their own. The client database is asked for again at each
// operation, so one store follows a change of client.
const QString kColunas = QStringLiteral(
    "PK_RB_RELATORIOS, DB, PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, FORMULARIO, PADRAO, COMPONENTE, "
    "CHAVE_QUENDRAL");

// The client-database condition of every statement of the store; nothing
// for -1 (every client database).
QString filtroDB(int db) { return db < 0 ? QString() : QStringLiteral(" AND DB = :DB"); }

// Must get the same db value that filtroDB() got, because :DB exists in the SQL only for 0 and
// above. For 3 the filter is added and 3 is bound; for -1 neither happens.
void bindDB(TFDQuery& q, int db) {
  if (db >= 0) q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
}

// Copies the row the query stands on, so the query must be open and not at its end. Each field
// read here must also be in kColunas.
TLayoutRelatorio leLinha(TFDQuery& q) {
  TLayoutRelatorio r;
  r.Chave = q.FieldByName(QStringLiteral("PK_RB_RELATORIOS")).AsLargeInt();
  r.DB = q.FieldByName(QStringLiteral("DB")).AsInteger();
  r.Pasta = q.FieldByName(QStringLiteral("PASTA")).AsInteger();
  r.Codigo = q.FieldByName(QStringLiteral("CODIGO")).AsInteger();
  r.Nome = q.FieldByName(QStringLiteral("NOME")).AsString();
  r.Tipo = q.FieldByName(QStringLiteral("TIPO")).AsInteger();
  r.Modificado = q.FieldByName(QStringLiteral("MODIFICADO")).AsDateTime();
  r.Layout = q.FieldByName(QStringLiteral("LAYOUT")).AsBytes();
  r.Formulario = q.FieldByName(QStringLiteral("FORMULARIO")).AsString();
  r.Padrao = q.FieldByName(QStringLiteral("PADRAO")).AsString();
  r.Componente = q.FieldByName(QStringLiteral("COMPONENTE")).AsString();
  // NULL becomes an empty text, which Protegido() takes as a row of the user's own.
  TFDField& chave = q.FieldByName(QStringLiteral("CHAVE_QUENDRAL"));
  r.ChaveQuendral = chave.IsNull() ? QString() : chave.AsString();
  return r;
}

}  // namespace

TdmRelatorios::TdmRelatorios(TFDConnection& conexao, std::function<int()> clientDb)
    : conexao_(conexao), clientDb_(std::move(clientDb)) {
  // A default only: the member is public and can be replaced after construction to point the store
  // at other folders.
  Caminho = [](const QString& tipo) { return RetornaCaminhoBase(tipo); };
}

// The lambda keeps a reference to dm, so dm must outlive the store. CadCli is looked up at each
// call; while it is null the answer is -1, which means no client filter.
TdmRelatorios::TdmRelatorios(Tdm& dm)
    : TdmRelatorios(dm.Conexao, [&dm] { return dm.CadCli ? dm.CadCli->DB() : -1; }) {}

QString TdmRelatorios::TextoLayoutInvalido(const QString& nome, const QString& erro) {
  return QStringLiteral("O layout \"") + nome +
         QStringLiteral(
             "\" gravado para este relatório não pôde ser lido e não será usado.\r\n"
             "O relatório será impresso com o layout original do sistema.\r\n\r\nDetalhe: ") +
         erro;
}

// Chave and Codigo stay 0 and Padrao stays "N", so Inclui() with numerar set gives the row its
// number and the row is not a default unless the caller marks it.
TLayoutRelatorio TdmRelatorios::NovaLinha(const QString& formulario, const QString& componente) const {
  TLayoutRelatorio r;
  r.DB = ClientDb();
  r.Formulario = formulario.toUpper();
  r.Componente = componente.toUpper();
  r.Modificado = QDateTime::currentDateTime();
  return r;
}

QList<TLayoutRelatorio> TdmRelatorios::le(const QString& formulario, const QString& componente,
                                          bool soPadroes) {
  if (!conexao_.Connected()) conexao_.Open();
  // Read once, so the SQL text and the bound parameter cannot disagree.
  const int db = ClientDb();
  TFDQuery q(&conexao_);
  // The key as second sort column gives rows with equal captions a fixed order, on which the
  // choice by caption in CarregarLayoutPadrao() relies.
  q.setSQL(
      QStringLiteral("SELECT ") + kColunas +
      QStringLiteral(" FROM RB_RELATORIOS WHERE PASTA = 0 AND FORMULARIO = :FORM AND COMPONENTE = :REPORT") +
      (soPadroes ? QStringLiteral(" AND PADRAO = 'S'") : QString()) + filtroDB(db) +
      QStringLiteral(" ORDER BY NOME, PK_RB_RELATORIOS"));
  q.ParamByName(QStringLiteral("FORM")).setAsString(formulario.toUpper());
  q.ParamByName(QStringLiteral("REPORT")).setAsString(componente.toUpper());
  bindDB(q, db);
  QList<TLayoutRelatorio> out;
  for (q.Open(); !q.Eof(); q.Next()) out.append(leLinha(q));
  q.Close();
  return out;
}

QList<TLayoutRelatorio> TdmRelatorios::Padroes(const QString& formulario, const QString& componente) {
  return le(formulario, componente, true);
}

QList<TLayoutRelatorio> TdmRelatorios::Variantes(const QString& formulario, const QString& componente) {
  return le(formulario, componente, false);
}

// NOMELAYOUT is matched against FORMULARIO and the report's own Name against COMPONENTE, so
// renaming either in the program detaches the stored layouts.
bool TdmRelatorios::CarregarLayoutPadrao(QObject* /*FORM*/, const QString& NOMELAYOUT, TReport& RELATORIO) {
  const QList<TLayoutRelatorio> padroes = Padroes(NOMELAYOUT, RELATORIO.Name);
  if (padroes.isEmpty()) return false;  // the report keeps the layout it holds
  // The first default by caption is the fallback: it stays chosen when no chooser is installed or
  // when the returned caption matches no row. The pointer is valid as long as padroes lives.
  const TLayoutRelatorio* escolhido = &padroes.first();
  if (padroes.size() > 1 && EscolheLayout) {
    const QString nome = EscolheLayout(padroes);
    for (const TLayoutRelatorio& r : padroes)
      if (r.Nome == nome) {  // names alike: the first of them
        escolhido = &r;
        break;
      }
  }
  QString erro;
  if (!ReportXml::loadInto(RELATORIO, escolhido->Layout, &erro)) {
    // A variant of an older designer, or a damaged blob: printing goes on
    // with the compiled-in layout instead of failing the whole report.
    Aviso(TextoLayoutInvalido(escolhido->Nome, erro), TMsgDlgType::mtWarning);
    return false;
  }
  return true;
}

void TdmRelatorios::AbrirGerenciadorLayout(const QString& FORMULARIO, const QString& ARQUIVO,
                                           TReport& RELATORIO, TReport& REL_ORIGINAL) {
  // With a blank ARQUIVO no copy is written and REL_ORIGINAL keeps what it held; the manager opens
  // in both cases.
  if (!ARQUIVO.trimmed().isEmpty()) {
    // The starting point of new variants is the layout the caller holds now.
    const QString pasta = Caminho(QStringLiteral("RTM")) + QStringLiteral("TMP/");
    // QSaveFile does not create missing folders.
    QDir().mkpath(pasta);
    // fileName() drops any path, so "sub/x.rtm" becomes "RELTMP_x.rtm" inside TMP.
    const QString tmp = pasta + QStringLiteral("RELTMP_") + QFileInfo(ARQUIVO).fileName();
    // Written under a temporary name and renamed when complete.
    QSaveFile f(tmp);
    // The order matters: commit() runs only after a complete write, and without it QSaveFile
    // discards the data. A failure only warns, and the steps below still run.
    if (!f.open(QIODevice::WriteOnly) || f.write(ReportXml::write(RELATORIO)) < 0 || !f.commit())
      Aviso(QStringLiteral("Não foi possível gravar a cópia do layout em %1.")
                .arg(QDir::toNativeSeparators(tmp)),
            TMsgDlgType::mtWarning);
    REL_ORIGINAL.assignLayout(RELATORIO);
  }
  if (AbreGerenciador) AbreGerenciador(*this, FORMULARIO.toUpper(), RELATORIO, REL_ORIGINAL);
}

// Imports one file from one folder and returns true only when the row is committed and the file
// renamed. Database errors end here as a message and false, so the caller can go on to the next
// folder.
bool TdmRelatorios::importaDe(const QString& pasta, const QString& formulario, const QString& arquivo,
                              TReport& relatorio) {
  const QString caminho = pasta + arquivo;
  if (!QFileInfo(caminho).isFile()) return false;  // no file in this folder: skipped
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    Aviso(
        QStringLiteral("Não foi possível ler o arquivo de layout %1.").arg(QDir::toNativeSeparators(caminho)),
        TMsgDlgType::mtWarning);
    return false;
  }
  const QByteArray bytes = f.readAll();
  f.close();
  // For example "x.rtm" becomes "_IMPORTADO_x.rtm", a name the next call no longer looks for.
  const QString destino = pasta + QStringLiteral("_IMPORTADO_") + arquivo;
  bool renomeado = false;
  try {
    if (!conexao_.Connected()) conexao_.Open();
    // The reset of the defaults and the new default go together: a failed
    // insert must not leave the report without any default.
    TFDTransactionGuard tx(conexao_);
    // Runs before the insert, since afterwards it would clear the new row's "S" too. This call and
    // Inclui() open guards of their own inside tx, so undoing both depends on the inner commits
    // not ending the outer transaction.
    LimpaPadroes(formulario, relatorio.Name);
    TLayoutRelatorio r = NovaLinha(formulario, relatorio.Name);
    r.Nome = arquivo;
    r.Padrao = QStringLiteral("S");
    r.Layout = bytes;
    // Without numbering, CODIGO stays at the 0 set by NovaLinha().
    Inclui(r, false);
    // The file is marked as imported before the commit: one that cannot be
    // renamed would otherwise be imported again by every call.
    if ((QFileInfo::exists(destino) && !QFile::remove(destino)) || !QFile::rename(caminho, destino)) {
      tx.Rollback();
      Aviso(
          QStringLiteral("O arquivo de layout %1 não pôde ser renomeado para %2; o layout não foi importado.")
              .arg(QDir::toNativeSeparators(caminho), QFileInfo(destino).fileName()),
          TMsgDlgType::mtWarning);
      return false;
    }
    // Set only once the file has moved, so the handler below moves it back only when there is
    // something to undo.
    renomeado = true;
    tx.Commit();
  } catch (const EDatabaseError& e) {
    if (renomeado) QFile::rename(destino, caminho);  // not stored: the file waits for the next call
    TrataErroBanco(e.Message());
    return false;
  }
  return true;
}

// The order decides the result when both folders hold the file: the second import clears the first
// one's "S", leaving two rows of the same caption with the "D" one as default. A failure in the
// first folder does not stop the second.
void TdmRelatorios::ImportarArquivoLayout(const QString& FORMULARIO, const QString& ARQUIVO,
                                          TReport& RELATORIO) {
  const QString nome = QFileInfo(ARQUIVO).fileName();  // no path may leave the two folders
  if (nome.isEmpty()) return;
  importaDe(Caminho(QStringLiteral("RTM")), FORMULARIO, nome, RELATORIO);
  importaDe(Caminho(QStringLiteral("D")), FORMULARIO, nome, RELATORIO);
}

// row is also an output: it may get a CODIGO and a MODIFICADO, and gets the stored key.
// CHAVE_QUENDRAL is not in the INSERT, so the key text of a copied supplied layout is not written
// with the copy.
qint64 TdmRelatorios::Inclui(TLayoutRelatorio& row, bool numerar) {
  if (!conexao_.Connected()) conexao_.Open();
  TFDTransactionGuard tx(conexao_);
  if (numerar && row.Codigo <= 0) {
    // The manager numbers over the whole table, every client database and
    // report included, as the suite's other programs do.
    TFDQuery m(&conexao_);
    m.Open(QStringLiteral("SELECT COALESCE(MAX(CODIGO), 0) + 1 AS CODIGO FROM RB_RELATORIOS"));
    // With a highest CODIGO of 41 the row gets 42; in an empty table COALESCE turns NULL into 0
    // and it gets 1.
    row.Codigo = m.Fields(0).AsInteger();
    m.Close();
  }
  if (!row.Modificado.isValid()) row.Modificado = QDateTime::currentDateTime();
  TFDQuery q(&conexao_);
  q.setSQL(QStringLiteral(
      "INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, DB, PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
      "FORMULARIO, PADRAO, COMPONENTE) VALUES (:PK, :DB, :PASTA, :CODIGO, :NOME, :TIPO, :MODIFICADO, "
      ":LAYOUT, "
      ":FORMULARIO, :PADRAO, :COMPONENTE) RETURNING PK_RB_RELATORIOS"));
  // A temporary negative key; the database gives the stored one.
  q.ParamByName(QStringLiteral("PK")).setAsLargeInt(-1 - QRandomGenerator::global()->bounded(1000));
  q.ParamByName(QStringLiteral("DB")).setAsInteger(row.DB);
  // row.Pasta is ignored: le() and LimpaPadroes() look only at folder 0, so a row stored elsewhere
  // would not be found.
  q.ParamByName(QStringLiteral("PASTA")).setAsInteger(0);
  q.ParamByName(QStringLiteral("CODIGO")).setAsInteger(row.Codigo);
  q.ParamByName(QStringLiteral("NOME")).setAsString(row.Nome);
  q.ParamByName(QStringLiteral("TIPO")).setAsInteger(row.Tipo);
  q.ParamByName(QStringLiteral("MODIFICADO")).setAsDateTime(row.Modificado);
  q.ParamByName(QStringLiteral("LAYOUT")).setAsBytes(row.Layout);
  // Upper-cased again for rows not built by NovaLinha(), because le() searches with upper-cased
  // names.
  q.ParamByName(QStringLiteral("FORMULARIO")).setAsString(row.Formulario.toUpper());
  q.ParamByName(QStringLiteral("PADRAO")).setAsString(row.Padrao);
  q.ParamByName(QStringLiteral("COMPONENTE")).setAsString(row.Componente.toUpper());
  // Open() instead of ExecSQL(), because RETURNING hands back a row with the stored key, read
  // before the query is closed.
  q.Open();
  row.Chave = q.Fields(0).AsLargeInt();
  q.Close();
  tx.Commit();
  return row.Chave;
}

namespace {
// bind runs after the SQL is set, since the parameters come from its text. If a step throws,
// Commit() is not reached and the guard rolls back. The number of rows changed is not checked, so
// a key that no longer exists passes silently.
void executa(TFDConnection& c, const QString& sql, const std::function<void(TFDQuery&)>& bind) {
  if (!c.Connected()) c.Open();
  TFDTransactionGuard tx(c);
  TFDQuery q(&c);
  q.setSQL(sql);
  bind(q);
  q.ExecSQL();
  tx.Commit();
}
}  // namespace

// Matches by key alone. Neither this nor Renomeia() and Exclui() tests Protegido(), so the caller
// must do so first.
void TdmRelatorios::GravaLayout(qint64 chave, const QByteArray& layout) {
  executa(conexao_, QStringLiteral("UPDATE RB_RELATORIOS SET LAYOUT = :LAYOUT WHERE PK_RB_RELATORIOS = :PK"),
          [&](TFDQuery& q) {
            q.ParamByName(QStringLiteral("LAYOUT")).setAsBytes(layout);
            q.ParamByName(QStringLiteral("PK")).setAsLargeInt(chave);
          });
}

void TdmRelatorios::Renomeia(qint64 chave, const QString& nome) {
  executa(conexao_, QStringLiteral("UPDATE RB_RELATORIOS SET NOME = :NOME WHERE PK_RB_RELATORIOS = :PK"),
          [&](TFDQuery& q) {
            q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
            q.ParamByName(QStringLiteral("PK")).setAsLargeInt(chave);
          });
}

// Deleting the last default is allowed; CarregarLayoutPadrao() then returns false and the report
// keeps the layout it holds.
void TdmRelatorios::Exclui(qint64 chave) {
  executa(conexao_, QStringLiteral("DELETE FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :PK"),
          [&](TFDQuery& q) { q.ParamByName(QStringLiteral("PK")).setAsLargeInt(chave); });
}

// Changes this row only, so a report can have several defaults and the chooser then comes into
// play. For a single default, call LimpaPadroes() first.
void TdmRelatorios::DefinePadrao(qint64 chave, bool padrao) {
  executa(conexao_, QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = :PADRAO WHERE PK_RB_RELATORIOS = :PK"),
          [&](TFDQuery& q) {
            q.ParamByName(QStringLiteral("PADRAO"))
                .setAsString(padrao ? QStringLiteral("S") : QStringLiteral("N"));
            q.ParamByName(QStringLiteral("PK")).setAsLargeInt(chave);
          });
}

// Uses the same conditions as le(), so it clears exactly the rows Padroes() could return. With a
// client database of -1 it clears the report's defaults in every client database.
void TdmRelatorios::LimpaPadroes(const QString& formulario, const QString& componente) {
  const int db = ClientDb();
  executa(conexao_,
          QStringLiteral("UPDATE RB_RELATORIOS SET PADRAO = 'N' WHERE PASTA = 0 AND FORMULARIO = :FORM AND "
                         "COMPONENTE = :REPORT") +
              filtroDB(db),
          [&](TFDQuery& q) {
            q.ParamByName(QStringLiteral("FORM")).setAsString(formulario.toUpper());
            q.ParamByName(QStringLiteral("REPORT")).setAsString(componente.toUpper());
            bindDB(q, db);
          });
}
