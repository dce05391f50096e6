// Tdm: the document store. Small client-dataset XML documents that earlier
// versions kept as files in the data folder live in XMLFORFILES, one row per
// upper-cased file name; the first access imports an old file and sets it
// aside as "_IMPORTADO_<name>" in its own folder.
#include "core/data/ClientDataSet.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

bool Tdm::gravaDocumento(const QString& nome, const QByteArray& xml) {
  FErroDocumento.clear();
  try {
    garanteConexao();
    // A routine ends only the transaction level it began: a caller's
    // transaction is deepened, not committed here.
    TFDTransactionGuard transacao(Conexao);
    TFDQuery upd(&Conexao);
    upd.setSQL(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = :ARQUIVO WHERE NOMEARQUIVO = :NOME"));
    upd.ParamByName(QStringLiteral("ARQUIVO")).setAsBytes(xml);
    upd.ParamByName(QStringLiteral("NOME")).setAsString(nome);
    if (upd.ExecSQL() == 0) {
      TFDQuery ins(&Conexao);
      ins.setSQL(QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                                "VALUES (-1, :NOME, :ARQUIVO, :DB)"));
      ins.ParamByName(QStringLiteral("NOME")).setAsString(nome);
      ins.ParamByName(QStringLiteral("ARQUIVO")).setAsBytes(xml);
      ins.ParamByName(QStringLiteral("DB")).setAsInteger(CadCli ? CadCli->DB() : -1);
      ins.ExecSQL();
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
  // A file that could not be stored stays where it is, so nothing is lost
  // and the next access tries again.
  if (gravaDocumento(NomeDocumento(ARQUIVO), xml)) colocaDeLado(ARQUIVO);
}

bool Tdm::XML_DB_EXISTE(const QString& ARQUIVO) {
  importaArquivo(ARQUIVO);
  garanteConexao();
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
  q.ParamByName(QStringLiteral("NOME")).setAsString(NomeDocumento(ARQUIVO));
  q.Open();
  return q.Fields(0).AsInteger() > 0;
}

void Tdm::LOAD_XML_DB(TClientDataSet& CDS, const QString& ARQUIVO) {
  importaArquivo(ARQUIVO);
  garanteConexao();
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
  q.ParamByName(QStringLiteral("NOME")).setAsString(NomeDocumento(ARQUIVO));
  q.Open();
  if (q.Eof()) return;
  const QByteArray xml = q.Fields(0).AsBytes();
  q.Close();
  CDS.FileName.clear();
  CDS.LoadFromXml(xml);
}

bool Tdm::SAVE_XML_DB(TClientDataSet& CDS, const QString& ARQUIVO) {
  CDS.FileName.clear();
  CDS.MergeChangeLog();
  const QByteArray xml = CDS.SaveToXml();
  if (!gravaDocumento(NomeDocumento(ARQUIVO), xml)) return false;
  if (QFileInfo(ARQUIVO).isFile()) colocaDeLado(ARQUIVO);
  return true;
}

bool Tdm::XML_DB_DELETE(const QString& ARQUIVO) {
  try {
    garanteConexao();
    TFDQuery q(&Conexao);
    q.setSQL(QStringLiteral("DELETE FROM XMLFORFILES WHERE NOMEARQUIVO = :NOME"));
    q.ParamByName(QStringLiteral("NOME")).setAsString(NomeDocumento(ARQUIVO));
    q.ExecSQL();
    return true;
  } catch (const EDatabaseError& e) {
    FErroDocumento = e.Message();
    return false;
  }
}
