// The document store of XMLFORFILES: import of an old file on first access,
// the aside copy, loading, storing and a failed store reported to the caller.
#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <thread>

namespace {

class DocumentosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The globals outlive a single test, so they are cleared before the module is created and
    // again in TearDown; otherwise one test could see values left by another.
    LimpaGlobaisBaseDados();
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    pcasp = TestDatabase::create(TestDatabase::Schema::Pcasp, QStringLiteral("TCE_PCASP.FDB"));
    // The client row, the year and the two folders must be in place before DataModuleCreate runs.
    // The connection used here is a temporary that ends with the statement.
    exercicio->connect()->ExecSQL(
        QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER) VALUES (0, 'BA', '2025')"));
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("TB"), pcasp->folder() + u'/');
    m = std::make_unique<Tdm>(amb);
    m->DataModuleCreate();
    // A fatal failure in SetUp keeps the test body from running, so no test works with paths in a
    // folder that was not created.
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override { LimpaGlobaisBaseDados(); }

  // CODIGO counts from 1 in the order of the names. An empty list leaves an open dataset with
  // fields and no records, which the tests use as an empty document.
  static void preenche(TClientDataSet& cds, const QStringList& nomes) {
    cds.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftInteger);
    cds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 40);
    cds.CreateDataSet();
    int i = 0;
    for (const QString& n : nomes) cds.AppendRecord({++i, n});
  }
  // Walks the whole dataset, so the cursor stands at the end afterwards.
  static QStringList nomes(TClientDataSet& cds) {
    QStringList out;
    for (cds.First(); !cds.Eof(); cds.Next()) out << cds.FieldByName(QStringLiteral("NOME")).AsString();
    return out;
  }
  QString arquivo(const QString& nome) const { return pasta.path() + u'/' + nome; }
  // Counts over all client databases, because the query has no condition on DB. The name must be
  // given as it is stored, in upper case and without a folder.
  int linhas(const QString& nome) {
    TFDQuery q(&m->Conexao);
    m->garanteConexao();
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = :N"));
    q.ParamByName(QStringLiteral("N")).setAsString(nome);
    q.Open();
    return q.Fields(0).AsInteger();
  }

  // Returns the raw bytes, so a test can prove that a document was not rewritten. The marker
  // "<nenhum>" keeps a missing row apart from a stored but empty one.
  QByteArray guardado(const QString& nome, int db) {
    TFDQuery q(&m->Conexao);
    m->garanteConexao();
    q.setSQL(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :N AND DB = :DB"));
    q.ParamByName(QStringLiteral("N")).setAsString(nome);
    q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
    q.Open();
    return q.Eof() ? QByteArray("<nenhum>") : q.Fields(0).AsBytes();
  }

  // The module is declared after the databases and the environment it works with, so it is
  // destroyed before them.
  std::unique_ptr<TestDatabase> exercicio, pcasp;
  DmAmbienteFake amb;
  std::unique_ptr<Tdm> m;
  QTemporaryDir pasta;
};

TEST_F(DocumentosTest, FirstAccessImportsTheFileAndSetsItAside) {
  const QString caminho = arquivo(QStringLiteral("Assinatura_Relatorio.xml"));
  {
    TClientDataSet origem;
    preenche(origem, {QStringLiteral("PREFEITO"), QStringLiteral("CONTADOR")});
    origem.SaveToFile(caminho);
  }
  // An earlier aside copy is replaced by the newly imported file.
  {
    QFile velho(arquivo(QStringLiteral("_IMPORTADO_Assinatura_Relatorio.xml")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
  }
  // The question itself has side effects: the file on disk is imported into the store and renamed
  // with the prefix _IMPORTADO_, so the original path is gone afterwards.
  EXPECT_TRUE(m->XML_DB_EXISTE(caminho));
  EXPECT_FALSE(QFile::exists(caminho));
  QFile aside(arquivo(QStringLiteral("_IMPORTADO_Assinatura_Relatorio.xml")));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_NE(aside.readAll(), QByteArray("velho"));
  // The document is stored under its file name alone, in upper case. That makes the lookup below
  // work with a folder that was never created.
  EXPECT_EQ(linhas(QStringLiteral("ASSINATURA_RELATORIO.XML")), 1);

  // Another folder and another case name the same document.
  TClientDataSet lido;
  m->LOAD_XML_DB(lido, QStringLiteral("/outra/pasta/ASSINATURA_RELATORIO.XML"));
  EXPECT_EQ(nomes(lido), (QStringList{QStringLiteral("PREFEITO"), QStringLiteral("CONTADOR")}));
}

TEST_F(DocumentosTest, SaveReplacesTheStoredDocument) {
  const QString caminho = arquivo(QStringLiteral("MODELO43.XML"));
  TClientDataSet cds;
  preenche(cds, {QStringLiteral("A")});
  ASSERT_TRUE(m->SAVE_XML_DB(cds, caminho));
  // The dataset stays open and editable after a save, so the second save carries both the old
  // record and this one.
  cds.Append();
  cds.FieldByName(QStringLiteral("CODIGO")).setAsInteger(2);
  cds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("B"));
  cds.Post();
  ASSERT_TRUE(m->SAVE_XML_DB(cds, caminho));
  // Saving under a known name updates the row instead of adding another.
  EXPECT_EQ(linhas(QStringLiteral("MODELO43.XML")), 1);
  EXPECT_EQ(cds.ChangeCount(), 0);  // the change log was merged

  TClientDataSet lido;
  m->LOAD_XML_DB(lido, caminho);
  EXPECT_EQ(nomes(lido), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(DocumentosTest, EmptyDatasetIsStoredAndAnUnknownNameLeavesTheDatasetAlone) {
  TClientDataSet vazio;
  preenche(vazio, {});
  // A dataset without records is still a document: the store reports it as existing, here under
  // another spelling of the name.
  ASSERT_TRUE(m->SAVE_XML_DB(vazio, arquivo(QStringLiteral("METADADOS_BA.xml"))));
  EXPECT_TRUE(m->XML_DB_EXISTE(arquivo(QStringLiteral("metadados_ba.xml"))));

  TClientDataSet cds;
  // The record FICA is a sentinel. Loading an unknown name must neither clear the dataset nor
  // raise an error.
  preenche(cds, {QStringLiteral("FICA")});
  m->LOAD_XML_DB(cds, arquivo(QStringLiteral("NAO_EXISTE.XML")));
  EXPECT_EQ(nomes(cds), QStringList{QStringLiteral("FICA")});
  EXPECT_FALSE(m->XML_DB_EXISTE(arquivo(QStringLiteral("NAO_EXISTE.XML"))));
}

TEST_F(DocumentosTest, FailedSaveIsReportedAndLosesNothing) {
  // NOMEARQUIVO holds 100 characters: a longer name cannot be stored.
  const QString longo = QString(101, u'X') + QStringLiteral(".XML");
  // 101 letters plus ".XML" make 105 characters, five more than the column takes.
  const QString caminho = arquivo(longo);
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DATAPACKET/>");
  }
  TClientDataSet cds;
  preenche(cds, {QStringLiteral("A")});
  // SAVE_XML_DB reports failure by returning False and leaving the text in ErroDocumento, whereas
  // XML_DB_EXISTE below raises the exception. Callers have to handle both ways.
  EXPECT_FALSE(m->SAVE_XML_DB(cds, caminho));
  EXPECT_FALSE(m->ErroDocumento().isEmpty());
  EXPECT_TRUE(QFile::exists(caminho));  // not set aside: nothing was stored
  EXPECT_FALSE(QFile::exists(Tdm::NomeImportado(caminho)));

  // A failed import leaves the file for the next access; the lookup of a
  // name the store cannot hold reaches the caller as an error.
  EXPECT_THROW(m->XML_DB_EXISTE(caminho), EDatabaseError);
  EXPECT_TRUE(QFile::exists(caminho));
}

TEST_F(DocumentosTest, DeleteRemovesTheDocument) {
  TClientDataSet cds;
  preenche(cds, {QStringLiteral("A")});
  // Saved straight from memory, so no file lies at this path that the last lookup could import
  // again.
  ASSERT_TRUE(m->SAVE_XML_DB(cds, arquivo(QStringLiteral("X.XML"))));
  EXPECT_TRUE(m->XML_DB_DELETE(arquivo(QStringLiteral("X.XML"))));
  EXPECT_FALSE(m->XML_DB_EXISTE(arquivo(QStringLiteral("X.XML"))));
}

TEST_F(DocumentosTest, EachClientDatabaseHasItsOwnDocuments) {
  m->garanteConexao();
  m->Conexao.ExecSQL(QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER) VALUES (1, 'BA', '2025')"));
  m->Conexao.ExecSQL(QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER) VALUES (2, 'BA', '2025')"));
  const QString caminho = arquivo(QStringLiteral("ASSINATURA_RELATORIO.XML"));
  TClientDataSet um, dois;
  preenche(um, {QStringLiteral("PREFEITO DA BASE 1")});
  preenche(dois, {QStringLiteral("PREFEITO DA BASE 2")});
  // Saving, loading, looking up and deleting all act on the client database chosen last by
  // refreshConnection, so the order of these switches decides which document each call touches.
  m->CadCli->refreshConnection(1);
  ASSERT_TRUE(m->SAVE_XML_DB(um, caminho));
  m->CadCli->refreshConnection(2);
  EXPECT_FALSE(m->XML_DB_EXISTE(caminho));
  ASSERT_TRUE(m->SAVE_XML_DB(dois, caminho));
  // The count ignores DB, so the same name in bases 1 and 2 gives 2.
  EXPECT_EQ(linhas(QStringLiteral("ASSINATURA_RELATORIO.XML")), 2);

  m->CadCli->refreshConnection(1);
  TClientDataSet lido;
  m->LOAD_XML_DB(lido, caminho);
  EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("PREFEITO DA BASE 1")});
  m->CadCli->refreshConnection(2);
  // Deleting in base 2 must leave the document of the same name in base 1, which is checked after
  // switching back.
  EXPECT_TRUE(m->XML_DB_DELETE(caminho));
  EXPECT_FALSE(m->XML_DB_EXISTE(caminho));
  m->CadCli->refreshConnection(1);
  EXPECT_TRUE(m->XML_DB_EXISTE(caminho));
}

TEST_F(DocumentosTest, TwoFirstSavesAtOnceMakeOneRow) {
  // Another workstation stores the same new document and commits while this
  // one waits for its row.
  auto outra = exercicio->connect();
  // The row is inserted but not committed, so the save below runs into it and has to wait. DB -1
  // is the number under which the module stores documents while no client database has been
  // chosen.
  outra->StartTransaction();
  outra->ExecSQL(
      QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                     "VALUES (-1, 'NOTAS.XML', 'da outra', -1)"));
  // The commit has to come from a second thread, because the main one is held up inside
  // SAVE_XML_DB.
  std::thread termina([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    outra->Commit();
  });
  TClientDataSet cds;
  preenche(cds, {QStringLiteral("DESTA")});
  // The result is only kept here and checked after the join. A fatal assertion in between would
  // leave the function with the thread still joinable, which ends the whole process.
  const bool gravou = m->SAVE_XML_DB(cds, arquivo(QStringLiteral("NOTAS.XML")));
  termina.join();
  EXPECT_TRUE(gravou) << m->ErroDocumento().toStdString();
  // The save that waited takes over the existing row: one row remains, with the content DESTA
  // instead of the other workstation's.
  EXPECT_EQ(linhas(QStringLiteral("NOTAS.XML")), 1);
  TClientDataSet lido;
  m->LOAD_XML_DB(lido, arquivo(QStringLiteral("NOTAS.XML")));
  EXPECT_EQ(nomes(lido), QStringList{QStringLiteral("DESTA")});
}

TEST_F(DocumentosTest, ADamagedDocumentIsToldAndNeverReplacedByAnEmptyOne) {
  const QString invalido = QStringLiteral("Arquivo XML inválido: ");
  // Damaged in the store: the dataset stays, an empty save is refused.
  m->garanteConexao();
  // The XML breaks off inside METADATA, so it starts like a dataset packet but cannot be read as
  // one.
  m->Conexao.ExecSQL(
      QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                     "VALUES (-1, 'ANEXO.XML', '<DATAPACKET Version=\"2.0\"><METADATA>', -1)"));
  TClientDataSet cds;
  preenche(cds, {QStringLiteral("FICA")});
  try {
    m->LOAD_XML_DB(cds, arquivo(QStringLiteral("ANEXO.XML")));
    FAIL() << "damaged document loaded";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(),
              invalido + QStringLiteral("ANEXO.XML não está no formato XML do conjunto de dados."));
  }
  EXPECT_EQ(nomes(cds), QStringList{QStringLiteral("FICA")});
  TClientDataSet vazio;
  preenche(vazio, {});
  // Rows decide whether a damaged document may be overwritten: the empty dataset is refused and
  // the stored bytes stay, while the one holding FICA is accepted further down.
  EXPECT_FALSE(m->SAVE_XML_DB(vazio, arquivo(QStringLiteral("ANEXO.XML"))));
  EXPECT_TRUE(m->ErroDocumento().startsWith(invalido)) << m->ErroDocumento().toStdString();
  EXPECT_EQ(guardado(QStringLiteral("ANEXO.XML"), -1), QByteArray("<DATAPACKET Version=\"2.0\"><METADATA>"));
  // A dataset with rows replaces it: the user typed the document again.
  ASSERT_TRUE(m->SAVE_XML_DB(cds, arquivo(QStringLiteral("ANEXO.XML"))));

  // Damaged on disk beside a good stored document: neither is touched.
  const QString caminho = arquivo(QStringLiteral("ANEXO.XML"));
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("lixo");
  }
  // Taken after the good save and before the failing load, so the comparison shows whether the
  // load changed the store.
  const QByteArray bom = guardado(QStringLiteral("ANEXO.XML"), -1);
  TClientDataSet lido;
  // A file on disk is imported before the stored document is read, so its damage stops the load
  // although the store holds a good copy.
  EXPECT_THROW(m->LOAD_XML_DB(lido, caminho), EDatabaseError);
  EXPECT_EQ(guardado(QStringLiteral("ANEXO.XML"), -1), bom);
  EXPECT_TRUE(QFile::exists(caminho));
  EXPECT_FALSE(QFile::exists(Tdm::NomeImportado(caminho)));
}

}  // namespace
