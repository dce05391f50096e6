// The SIGA generator windows of 2022 and of the exercises before it, on a
// small database: their title and captions, the generator each one runs,
// the input checks with their boxes and focus, the settings kept in
// MIRVOPARAM.INI and a run of the basic group with its list and end box.
#include "core/data/Tdm.h"
#include "core/services/IniFile.h"
#include "core/ui/TEvDateEdit.h"
#include "siga/generators/UGeraArquivoTXT2021.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/generators/JanelaSigaTeste.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The parameter of the suite: the exercise stored in the database and expected in the title, and
// the flag that picks the window class in `abre`.
struct Tipo {
  const char* exercicio;
  bool antigo;  // the window of the exercises before 2022
};

// The tests run once per Tipo. Both windows are held through their common base
// TfrmGeraArquivoTXT2025, so the tests use its fields without knowing which one is open. Members
// are destroyed in reverse order, so the window goes before the data module it refers to.
class JanelaAnterior : public ::testing::TestWithParam<Tipo> {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
    // The entity is stored with code 1, the one `preenche` types into the window. %1 puts the
    // exercise under test into MEXER.
    exec(QStringLiteral(
             "INSERT INTO CADCLI (DB, MEXER, CLNT1) VALUES (0, '%1', 'Prefeitura Municipal de Jaçanã');"
             "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'Prefeitura "
             "Municipal de Jaçanã', 1, 12)")
             .arg(QString::fromLatin1(GetParam().exercicio)));
    ASSERT_TRUE(pastas.isValid());
    abre();
  }
  // `janela` is still null when SetUp stopped early, hence the test. Closing comes before
  // destruction because the window stores its settings on close.
  void TearDown() override {
    if (janela) janela->close();
    janela.reset();
  }
  // When a window is already open, the new one is built first and the assignment then destroys the
  // old one. Both read the same folder, which is how settings pass from one to the next.
  void abre() {
    if (GetParam().antigo)
      janela = std::make_unique<TfrmGeraArquivoTXT>(*dm);
    else
      janela = std::make_unique<TfrmGeraArquivoTXT2021>(*dm);
    mostraJanelaSiga(*janela, pastas.path());
  }
  void exec(const QString& script) {
    // The script is cut at each semicolon, so a value in quotes must not contain one.
    for (const QString& s : script.split(u';', Qt::SkipEmptyParts)) dm->Conexao.ExecSQL(s);
  }
  // The path ends in a slash on purpose: the settings test expects the same text back.
  void preenche() { preencheJanelaSiga(*janela, pastas.path() + QStringLiteral("/saida/")); }

  DmAmbienteFake ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  QTemporaryDir pastas;
  MessageRecorder caixas;
  std::unique_ptr<TfrmGeraArquivoTXT2025> janela;
};

TEST_P(JanelaAnterior, TitleCaptionsAndTheGeneratorOfTheExercise) {
  EXPECT_EQ(janela->pTitulo->text(),
            QStringLiteral("S I G A  -  ") + QString::fromLatin1(GetParam().exercicio));
  EXPECT_FALSE(janela->ckGerarArquivosEmBranco->isVisibleTo(janela.get()));
  // Looked up by object name, since the caption differs between the two windows by a single dot
  // ("Dt Ini." against "Dt. Ini.").
  auto* data = janela->findChild<QLabel*>(QStringLiteral("lblDtInicio"));
  ASSERT_NE(data, nullptr);
  if (GetParam().antigo) {
    EXPECT_NE(dynamic_cast<TDmGeraArquivoTXT*>(janela->DmGera), nullptr);
    EXPECT_EQ(frmGeraArquivoTXT, janela.get());
    EXPECT_EQ(data->text(), QStringLiteral("Dt Ini. Mandato:"));
    auto* versao = janela->findChild<QLabel*>(QStringLiteral("RzLabel1"));
    ASSERT_NE(versao, nullptr);
    EXPECT_FALSE(versao->isVisibleTo(janela.get()));
  } else {
    EXPECT_NE(dynamic_cast<TDmGeraArquivoTXT2021*>(janela->DmGera), nullptr);
    EXPECT_EQ(frmGeraArquivoTXT2021, janela.get());
    EXPECT_EQ(data->text(), QStringLiteral("Dt. Ini. Mandato:"));
  }
  // Destroying the window must clear its global pointer, or later code would reach a deleted
  // window. The pointer of the other class is expected to be null as well.
  janela.reset();
  EXPECT_EQ(frmGeraArquivoTXT2021, nullptr);
  EXPECT_EQ(frmGeraArquivoTXT, nullptr);
}

TEST_P(JanelaAnterior, TheInputChecksStopAtTheFirstWithItsBoxAndFocus) {
  // Nothing is filled in yet, and still a single box appears: the checks end at the first failure,
  // which is the month.
  janela->btnGeraArq->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Escolha o Mês de Referência!")});
  EXPECT_EQ(janela->focusWidget(), janela->cboMes);
  preenche();
  // With the rest filled in, an empty CPF alone brings up the box that speaks of the name, and the
  // focus shows which field is missing. The run does not start, so the list stays empty.
  janela->edCPF->clear();
  caixas.clear();
  janela->btnGeraArq->click();
  EXPECT_EQ(caixas.texts(),
            QStringList{QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")});
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Atenção"));
  EXPECT_EQ(janela->focusWidget(), janela->edCPF);
  EXPECT_EQ(janela->lstArqs->topLevelItemCount(), 0);
}

TEST_P(JanelaAnterior, TheSettingsComeBackInTheNextWindow) {
  preenche();
  janela->ChCheio->setChecked(true);
  janela->CkPastas->setChecked(true);
  janela->cbAto->setCurrentText(QStringLiteral("2 - Decreto"));
  janela->edUnidade->setText(QStringLiteral("12"));
  janela->lblNome->setText(QStringLiteral("Prefeitura Municipal de Jaçanã"));
  // Closing writes the settings, so the file can be read straight afterwards. The check box is
  // stored as the word True.
  janela->close();
  const TIniFile ini(pastas.path() + QStringLiteral("/MIRVOPARAM.INI"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), QStringLiteral("CHEIO"), {}), QStringLiteral("True"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), QStringLiteral("COD_UNIDADE"), {}), QStringLiteral("12"));
  abre();
  EXPECT_EQ(janela->edNome->text(), QStringLiteral("Maria"));
  EXPECT_EQ(janela->edCPF->text(), QStringLiteral("11122233344"));
  // `preenche` chose index 2, which is March because the list starts at January with index 0.
  EXPECT_EQ(janela->cboMes->currentText(), QStringLiteral("03 - Março"));
  EXPECT_EQ(janela->cbAto->currentText(), QStringLiteral("2 - Decreto"));
  EXPECT_EQ(janela->edCaminho->text(), pastas.path() + QStringLiteral("/saida/"));
  EXPECT_EQ(janela->edEmpresa->text(), QStringLiteral("1"));
  EXPECT_EQ(janela->edUnidade->text(), QStringLiteral("12"));
  EXPECT_EQ(janela->lblNome->text(), QStringLiteral("Prefeitura Municipal de Jaçanã"));
  EXPECT_TRUE(janela->ChCheio->isChecked());
  EXPECT_TRUE(janela->CkPastas->isChecked());
}

TEST_P(JanelaAnterior, ARunOfTheBasicGroupListsItsFilesAndSaysWhatFailed) {
  preenche();
  janela->CheckTOD->click();
  janela->CheckBAS->setChecked(true);
  janela->btnGeraArq->click();
  // Three rows, in the order of the run. Cargo.txt has no records and is listed all the same, with
  // its title in the second column.
  ASSERT_EQ(janela->lstArqs->topLevelItemCount(), 3);
  EXPECT_EQ(janela->lstArqs->topLevelItem(0)->text(0), QStringLiteral("Cargo.txt"));
  EXPECT_EQ(janela->lstArqs->topLevelItem(0)->text(1), QStringLiteral("Cadastro/Cargos"));
  // The installation has no court chart of accounts: the chart is listed
  // with errors and the run says so.
  EXPECT_EQ(janela->lstArqs->topLevelItem(2)->text(0), QStringLiteral("ContaCont.txt"));
  ASSERT_FALSE(caixas.texts().isEmpty());
  EXPECT_EQ(caixas.texts().last(),
            QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!"));
  // After a run with errors the window must be ready for another: the button is enabled again, the
  // stop button has turned into "Fechar" and the error page is in front.
  EXPECT_TRUE(janela->btnGeraArq->isEnabled());
  EXPECT_EQ(janela->BitParar->text(), QStringLiteral("Fechar"));
  EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TabErros);
  // The row of Cargo.txt remains in the list, but a file without records is not left in the
  // folder.
  EXPECT_FALSE(QFile::exists(pastas.path() + QStringLiteral("/saida/Cargo.txt")));
}

// The function gives each case its name in the test list. The names must differ, so a further
// exercise with the same `antigo` value would need a name built from something else.
INSTANTIATE_TEST_SUITE_P(Exercicios, JanelaAnterior,
                         ::testing::Values(Tipo{"2022", false}, Tipo{"2019", true}),
                         [](const auto& p) { return p.param.antigo ? "Antigo" : "De2022"; });

}  // namespace
