// The generator windows of the exercises 2024 and 2023: each titles itself
// with its exercise, works on its own year's data module, keeps its own
// global instance and reads the inputs that any generator saved.
#include "core/data/Tdm.h"
#include "core/services/IniFile.h"
#include "siga/generators/UGeraArquivoTXT2023.h"
#include "siga/generators/UGeraArquivoTXT2024.h"
#include "siga/generators/uDmGeraArquivoTXT2023.h"
#include "siga/generators/uDmGeraArquivoTXT2024.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

class JanelaSigaAnos : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params(), QStringLiteral("2024"));
    dm->Conexao.ExecSQL(QStringLiteral(
        "INSERT INTO CADCLI (DB, MEXER, CLNT1) VALUES (0, '2024', 'Prefeitura Municipal de Jaçanã')"));
    ASSERT_TRUE(pastas.isValid());
  }

  template <class Janela>
  std::unique_ptr<Janela> abre() {
    auto j = std::make_unique<Janela>(*dm);
    j->PastaINI = pastas.path() + u'/';
    j->PastaExecutavel = pastas.path();
    j->PastaLogErros = pastas.path();
    j->show();
    QCoreApplication::processEvents();
    return j;
  }

  DmAmbienteFake ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  QTemporaryDir pastas;
  MessageRecorder caixas;
};

TEST_F(JanelaSigaAnos, TheWindowOf2024WorksOnTheDataModuleOf2024) {
  auto janela = abre<TfrmGeraArquivoTXT2024>();
  EXPECT_EQ(janela->pTitulo->text(), QStringLiteral("S I G A  -  2024"));
  EXPECT_EQ(janela->objectName(), QStringLiteral("frmGeraArquivoTXT2024"));
  ASSERT_NE(janela->DmGera, nullptr);
  EXPECT_NE(dynamic_cast<TDmGeraArquivoTXT2024*>(janela->DmGera), nullptr);
  EXPECT_EQ(&janela->DmGera->perfil(), &TDmGeraArquivoTXT2024::Perfil());
  EXPECT_EQ(frmGeraArquivoTXT2024, janela.get());
  EXPECT_EQ(frmGeraArquivoTXT2025, nullptr);  // another year's global is left alone

  // A new window of the same year replaces it: the old one, destroyed
  // afterwards, leaves the global instance to the new one.
  auto nova = abre<TfrmGeraArquivoTXT2024>();
  janela.reset();
  EXPECT_EQ(frmGeraArquivoTXT2024, nova.get());
  nova.reset();
  EXPECT_EQ(frmGeraArquivoTXT2024, nullptr);
}

TEST_F(JanelaSigaAnos, TheWindowOf2023ReadsTheInputsAnyGeneratorSaved) {
  {
    TIniFile ini(pastas.path() + QStringLiteral("/MIRVOPARAM.INI"));
    ini.WriteString(QStringLiteral("MIRVO"), QStringLiteral("NOME"), QStringLiteral("Maria"));
    ini.WriteString(QStringLiteral("MIRVO"), QStringLiteral("CAMINHO"), QStringLiteral("/tmp/siga"));
    ini.WriteString(QStringLiteral("MIRVO"), QStringLiteral("COD_ENT"), QStringLiteral("1"));
  }
  dm->Conexao.ExecSQL(QStringLiteral("UPDATE CADCLI SET MEXER = '2023'"));
  auto janela = abre<TfrmGeraArquivoTXT2023>();
  EXPECT_EQ(janela->pTitulo->text(), QStringLiteral("S I G A  -  2023"));
  EXPECT_NE(dynamic_cast<TDmGeraArquivoTXT2023*>(janela->DmGera), nullptr);
  EXPECT_EQ(janela->edNome->text(), QStringLiteral("Maria"));
  EXPECT_EQ(janela->edCaminho->text(), QStringLiteral("/tmp/siga"));
  EXPECT_EQ(janela->edEmpresa->text(), QStringLiteral("1"));
  EXPECT_EQ(frmGeraArquivoTXT2023, janela.get());
  EXPECT_EQ(frmGeraArquivoTXT2024, nullptr);
}

}  // namespace
