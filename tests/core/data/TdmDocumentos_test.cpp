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

namespace {

class DocumentosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    LimpaGlobaisBaseDados();
    exercicio = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    pcasp = TestDatabase::create(TestDatabase::Schema::Pcasp, QStringLiteral("TCE_PCASP.FDB"));
    exercicio->connect()->ExecSQL(QStringLiteral("INSERT INTO CADCLI (DB, EST, MEXER) VALUES (0, 'BA', '2025')"));
    amb.ini.insert(QStringLiteral("KALO/ano"), QStringLiteral("2025"));
    amb.caminhos.insert(QStringLiteral("B"), exercicio->folder() + u'/');
    amb.caminhos.insert(QStringLiteral("TB"), pcasp->folder() + u'/');
    m = std::make_unique<Tdm>(amb);
    m->DataModuleCreate();
    ASSERT_TRUE(pasta.isValid());
  }
  void TearDown() override { LimpaGlobaisBaseDados(); }

  static void preenche(TClientDataSet& cds, const QStringList& nomes) {
    cds.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftInteger);
    cds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 40);
    cds.CreateDataSet();
    int i = 0;
    for (const QString& n : nomes) cds.AppendRecord({++i, n});
  }
  static QStringList nomes(TClientDataSet& cds) {
    QStringList out;
    for (cds.First(); !cds.Eof(); cds.Next()) out << cds.FieldByName(QStringLiteral("NOME")).AsString();
    return out;
  }
  QString arquivo(const QString& nome) const { return pasta.path() + u'/' + nome; }
  int linhas(const QString& nome) {
    TFDQuery q(&m->Conexao);
    m->garanteConexao();
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = :N"));
    q.ParamByName(QStringLiteral("N")).setAsString(nome);
    q.Open();
    return q.Fields(0).AsInteger();
  }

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
  EXPECT_TRUE(m->XML_DB_EXISTE(caminho));
  EXPECT_FALSE(QFile::exists(caminho));
  QFile aside(arquivo(QStringLiteral("_IMPORTADO_Assinatura_Relatorio.xml")));
  ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
  EXPECT_NE(aside.readAll(), QByteArray("velho"));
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
  cds.Append();
  cds.FieldByName(QStringLiteral("CODIGO")).setAsInteger(2);
  cds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("B"));
  cds.Post();
  ASSERT_TRUE(m->SAVE_XML_DB(cds, caminho));
  EXPECT_EQ(linhas(QStringLiteral("MODELO43.XML")), 1);
  EXPECT_EQ(cds.ChangeCount(), 0);  // the change log was merged

  TClientDataSet lido;
  m->LOAD_XML_DB(lido, caminho);
  EXPECT_EQ(nomes(lido), (QStringList{QStringLiteral("A"), QStringLiteral("B")}));
}

TEST_F(DocumentosTest, EmptyDatasetIsStoredAndAnUnknownNameLeavesTheDatasetAlone) {
  TClientDataSet vazio;
  preenche(vazio, {});
  ASSERT_TRUE(m->SAVE_XML_DB(vazio, arquivo(QStringLiteral("METADADOS_BA.xml"))));
  EXPECT_TRUE(m->XML_DB_EXISTE(arquivo(QStringLiteral("metadados_ba.xml"))));

  TClientDataSet cds;
  preenche(cds, {QStringLiteral("FICA")});
  m->LOAD_XML_DB(cds, arquivo(QStringLiteral("NAO_EXISTE.XML")));
  EXPECT_EQ(nomes(cds), QStringList{QStringLiteral("FICA")});
  EXPECT_FALSE(m->XML_DB_EXISTE(arquivo(QStringLiteral("NAO_EXISTE.XML"))));
}

TEST_F(DocumentosTest, FailedSaveIsReportedAndLosesNothing) {
  // NOMEARQUIVO holds 100 characters: a longer name cannot be stored.
  const QString longo = QString(101, u'X') + QStringLiteral(".XML");
  const QString caminho = arquivo(longo);
  {
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<DATAPACKET/>");
  }
  TClientDataSet cds;
  preenche(cds, {QStringLiteral("A")});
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
  ASSERT_TRUE(m->SAVE_XML_DB(cds, arquivo(QStringLiteral("X.XML"))));
  EXPECT_TRUE(m->XML_DB_DELETE(arquivo(QStringLiteral("X.XML"))));
  EXPECT_FALSE(m->XML_DB_EXISTE(arquivo(QStringLiteral("X.XML"))));
}

}  // namespace
