// Tdm: the document store. Small client-dataset XML documents that earlier
// versions kept as files in the data folder live in XMLFORFILES, one row per
// upper-cased file name and client database (DB); the first access imports an old file and sets it
// aside as "_IMPORTADO_<name>" in its own folder.
#include "core/data/ClientDataSet.h"
#include "core/data/DataPacket.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <optional>

QString Tdm::NomeDocumento(const QString& ARQUIVO) {
  QString s = ARQUIVO;
  s.replace(u'\\', u'/');  // names written by the suite's Windows programs
  return QFileInfo(s).fileName().toUpper();
}

QString Tdm::NomeImportado(const QString& ARQUIVO) {
  const QFileInfo fi(ARQUIVO);
  return fi.dir().filePath(QStringLiteral("_IMPORTADO_") + fi.fileName());
}

bool Tdm::colocaDeLado(const QString& ARQUIVO) {
  const QString aside = NomeImportado(ARQUIVO);
  if (QFile::exists(aside) && !QFile::remove(aside)) return false;
  return QFile::rename(ARQUIVO, aside);
}

namespace {

constexpr long kGdsUniqueKeyViolation = 335544665L;  // isc_unique_key_violation
constexpr long kGdsNoDup = 335544349L;               // isc_no_dup

// Documents belong to the client database that stored them.
int dbDocumento(TCadCli* cadCli) { return cadCli ? cadCli->DB() : -1; }

void ligaChave(TFDQuery& q, const QString& nome, int db) {
  q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
  q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
}

// The stored document of a name, or an empty value when there is none.
std::optional<QByteArray> leDocumento(TFDConnection& conexao, const QString& nome, int db) {
  TFDQuery q(&conexao);
  q.setSQL(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME AND DB = :DB"));
  ligaChave(q, nome, db);
  q.Open();
  if (q.Eof()) return std::nullopt;
  QByteArray xml = q.Fields(0).AsBytes();
  q.Close();
  return xml;
}

QString textoDocumentoInvalido(const QString& origem) {
  return QStringLiteral("Arquivo XML inválido: ") + origem +
         QStringLiteral(" não está no formato XML do conjunto de dados.");
}

bool pacoteValido(const QByteArray& xml) {
  try {
    (void)DataPacket::read(xml);
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

}  // namespace

bool Tdm::gravaDocumento(const QString& nome, const QByteArray& xml) {
  FErroDocumento.clear();
  try {
    garanteConexao();
    const int db = dbDocumento(CadCli.get());
    // A routine ends only the transaction level it began: a caller's
    // transaction is deepened, not committed here.
    TFDTransactionGuard transacao(Conexao);
    TFDQuery grava(&Conexao);
    grava.setSQL(
        QStringLiteral("UPDATE OR INSERT INTO XMLFORFILES (NOMEARQUIVO, DB, ARQUIVO) "
                       "VALUES (:NOME, :DB, :ARQUIVO) MATCHING (NOMEARQUIVO, DB)"));
    ligaChave(grava, nome, db);
    grava.ParamByName(QStringLiteral("ARQUIVO")).setAsBytes(xml);
    try {
      grava.ExecSQL();
    } catch (const EFDDBEngineException& e) {
      if (!e.HasGdsCode(kGdsUniqueKeyViolation) && !e.HasGdsCode(kGdsNoDup)) throw;
      // Another workstation stored the first version while this one waited
      // for it: that row now exists and takes this content.
      TFDQuery upd(&Conexao);
      upd.setSQL(
          QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = :ARQUIVO WHERE NOMEARQUIVO = :NOME AND DB = :DB"));
      ligaChave(upd, nome, db);
      upd.ParamByName(QStringLiteral("ARQUIVO")).setAsBytes(xml);
      upd.ExecSQL();
    }
    transacao.Commit();
    return true;
  } catch (const EDatabaseError& e) {
    FErroDocumento = e.Message();
    return false;
  }
}

void Tdm::importaArquivo(const QString& ARQUIVO) {
  if (ARQUIVO.trimmed().isEmpty() || !QFileInfo(ARQUIVO).isFile()) return;
  QFile f(ARQUIVO);
  if (!f.open(QIODevice::ReadOnly)) return;  // read again at the next access
  const QByteArray xml = f.readAll();
  f.close();
  // A damaged file would replace the stored document with what cannot be
  // read: it stays where it is, untouched, and the caller hears why.
  if (!pacoteValido(xml)) throw EDatabaseError(textoDocumentoInvalido(ARQUIVO));
  // A file that could not be stored stays where it is, so nothing is lost
  // and the next access tries again.
  if (gravaDocumento(NomeDocumento(ARQUIVO), xml)) colocaDeLado(ARQUIVO);
}

bool Tdm::XML_DB_EXISTE(const QString& ARQUIVO) {
  importaArquivo(ARQUIVO);
  garanteConexao();
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME AND DB = :DB"));
  ligaChave(q, NomeDocumento(ARQUIVO), dbDocumento(CadCli.get()));
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void Tdm::LOAD_XML_DB(TClientDataSet& CDS, const QString& ARQUIVO) {
  importaArquivo(ARQUIVO);
  garanteConexao();
  const QString nome = NomeDocumento(ARQUIVO);
  const std::optional<QByteArray> xml = leDocumento(Conexao, nome, dbDocumento(CadCli.get()));
  if (!xml) return;
  // A damaged document leaves the dataset as it was.
  try {
    CDS.LoadFromXml(*xml);
  } catch (const EDatabaseError&) {
    throw EDatabaseError(textoDocumentoInvalido(nome));
  }
  CDS.FileName.clear();
}

bool Tdm::SAVE_XML_DB(TClientDataSet& CDS, const QString& ARQUIVO) {
  CDS.FileName.clear();
  CDS.MergeChangeLog();
  const QByteArray xml = CDS.SaveToXml();
  const QString nome = NomeDocumento(ARQUIVO);
  // A window whose document could not be read goes on with an empty
  // dataset: saving that must not put an empty document in place of the
  // damaged one, which support may still recover.
  if (CDS.RecordCount() == 0) {
    try {
      garanteConexao();
      const std::optional<QByteArray> atual = leDocumento(Conexao, nome, dbDocumento(CadCli.get()));
      if (atual && !pacoteValido(*atual)) {
        FErroDocumento = textoDocumentoInvalido(nome) + QStringLiteral(" O documento não foi substituído.");
        return false;
      }
    } catch (const EDatabaseError& e) {
      FErroDocumento = e.Message();
      return false;
    }
  }
  if (!gravaDocumento(nome, xml)) return false;
  if (QFileInfo(ARQUIVO).isFile()) colocaDeLado(ARQUIVO);
  return true;
}

bool Tdm::XML_DB_DELETE(const QString& ARQUIVO) {
  try {
    garanteConexao();
    TFDQuery q(&Conexao);
    q.setSQL(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME AND DB = :DB"));
    ligaChave(q, NomeDocumento(ARQUIVO), dbDocumento(CadCli.get()));
    q.ExecSQL();
    return true;
  } catch (const EDatabaseError& e) {
    FErroDocumento = e.Message();
    return false;
  }
}
