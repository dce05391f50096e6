// The SIGA generator window on a small database: the input checks in their
// order with their boxes and focus, the December box, the ticks, a run that
// lists its files and ends with the success box, a run stopped by the bank
// account pre-check or by "Cancelar", and the error-log tab with its printed
// report.
#include "core/data/ClientDataSet.h"
#include "core/data/Tdm.h"
#include "core/services/IniFile.h"
#include "siga/engine/SigaJanelaMemoria.h"
#include "siga/generators/UErros.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"
#include "siga/generators/UGeraArquivoTXT2025.h"
#include "core/ui/TEvDateEdit.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfTexto.h"
#include "tests/support/TestDatabase.h"

#include "tests/siga/generators/JanelaSigaTeste.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TdmDeTeste.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace {

using AmbienteTeste = DmAmbienteFake;

const QString kAtencao = QStringLiteral("Atenção");
// Differs from kW3 in its last line alone: ">>" here, "> >" there. The test of an entity without
// its court unit uses this to tell which of two checks spoke, so the two texts must not be merged.
const QString kW1 = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
    "Estão Corretos e de Acordo Com os Códigos do S I G A !\r\rPara isso Utilize o Menu:\r"
    "   > Relacionamento das Tabelas\r   >> Relacionamento das Entidades Contábeis (KALO - SIGA)");
const QString kW3 = QStringLiteral(
    "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
    "Estão Corretos e de Acordo Com os Códigos do S I G A !\r\rPara isso Utilize o Menu:\r"
    "   > Relacionamento das Tabelas\r   > > Relacionamento das Entidades Contábeis (KALO - SIGA)");

// The order of the fields matters: members are destroyed in reverse, so the window goes before the
// data module it was built on, and that before the database and the environment. Keep janela last
// and dm after ambiente and db.
class JanelaSiga : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
    // The rows carry the cases of the tests. Entity 1 has the court code 12 and a registered
    // authority, entity 2 has neither, and the two organs make Orgao.txt four lines long: header,
    // two records, trailer.
    exec(QStringLiteral(
        "INSERT INTO CADCLI (DB, MEXER, CLNT1, ENDERE, CGC) VALUES (0, '2025', 'Prefeitura Municipal de "
        "Jaçanã', "
        "'Praça da Matriz, 1', '12.345.678/0001-95');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP, NOME_AUTORID, CPF_AUTORID) VALUES "
        "(1, 'Prefeitura Municipal de Jaçanã', 1, 12, 'José da Silva', '123.456.789-09');"
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'Câmara Municipal de Jaçanã', 2);"
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO) VALUES (1, 1, 1, '01', "
        "'Câmara Municipal', '2001-01-01');"
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO) VALUES (2, 2, 2, '02', "
        "'Secretaria de Educação', '2005-03-15');"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (1, 1, 1, 1, '10', 100);"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (2, 1, 2, 2, '20', "
        "200)"));
    ASSERT_TRUE(pastas.isValid());
    // The path is set but the folder is not created here; one test expects the window to create
    // it, and a test that drives the data module directly has to make it first.
    saida = pastas.path() + QStringLiteral("/saida");
    janela = std::make_unique<TfrmGeraArquivoTXT2025>(*dm);
    mostraJanelaSiga(*janela, pastas.path());
  }

  void TearDown() override {
    // Closing writes the inputs to the settings file, so it is done while the temporary folder
    // still exists. A test may have closed the window already; a second close does no harm.
    if (janela) janela->close();
    janela.reset();
  }

  // A new window over the same settings file, as the next use opens it.
  void abreOutraJanela() {
    // The new window is built before the assignment destroys the old one, so both exist for a
    // moment. The tests close the old one first, which also saves its inputs for the new one to
    // read.
    janela = std::make_unique<TfrmGeraArquivoTXT2025>(*dm);
    mostraJanelaSiga(*janela, pastas.path(), false);
  }

  void exec(const QString& script) {
    // The script is cut at each semicolon, even one inside a quoted text, so no value in these
    // scripts may contain one. Empty pieces are skipped, which allows a semicolon at the end.
    for (const QString& s : script.split(u';', Qt::SkipEmptyParts)) dm->Conexao.ExecSQL(s);
  }

  // Inputs that pass every check: March, entity 1, an existing folder.
  // The folder is typed without the final separator.
  void preenche() { preencheJanelaSiga(*janela, saida); }

  // Only the budget group ("Orçamento").
  void somenteOrcamento() {
    // The order counts: this click takes the tick from the whole set, the budget group included,
    // so the budget group is ticked again after it.
    janela->CheckTOD->click();  // unticks every group
    janela->CheckORC->setChecked(true);
  }

  QStringList linhasLista() const {
    QStringList out;
    for (int i = 0; i < janela->lstArqs->topLevelItemCount(); ++i)
      out << janela->lstArqs->topLevelItem(i)->text(0);
    return out;
  }

  QTreeWidgetItem* linha(const QString& arquivo) const {
    // Column 0 is compared in full and with its case, so "Orgao.txt" finds a row that "ORGAO.TXT",
    // the spelling of the checklist and of the error log, does not. Without a match the result is
    // null, which callers check before reading the row.
    const auto achados = janela->lstArqs->findItems(arquivo, Qt::MatchExactly, 0);
    return achados.isEmpty() ? nullptr : achados.first();
  }

  AmbienteTeste ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  QTemporaryDir pastas;
  QString saida;
  MessageRecorder caixas;
  std::unique_ptr<TfrmGeraArquivoTXT2025> janela;
};

TEST_F(JanelaSiga, InputChecksInOrderWithTheirBoxAndFocus) {
  auto clica = [&] {
    // Emptying the recorder first makes each step see just the boxes of its own click; otherwise
    // the texts of the earlier refusals would pile up in the comparison.
    caixas.clear();
    janela->btnGeraArq->click();
  };
  auto confere = [&](const QStringList& textos, QWidget* foco, const char* passo) {
    EXPECT_EQ(caixas.texts(), textos) << passo;
    for (const TMessageRequest& r : caixas.boxes()) EXPECT_EQ(r.Caption, kAtencao) << passo;
    // The window's own focusWidget() gives the child that last received the focus within it, so
    // the check holds even when the test window is not the active one on the desktop.
    EXPECT_EQ(janela->focusWidget(), foco) << passo;
  };
  // The click is made from another page on purpose: the refusal of the month must also bring page
  // 0 to the front, or the focus would go to a field the user cannot see.
  janela->PageControl1->setCurrentWidget(janela->TabEscolha);
  clica();
  confere({QStringLiteral("Escolha o Mês de Referência!")}, janela->cboMes, "mês");
  EXPECT_EQ(janela->PageControl1->currentIndex(), 0);
  EXPECT_EQ(caixas.boxes()[0].Type, TMsgDlgType::mtInformation);

  // The index counts from zero, so 2 is March. From here each step repairs one input and leaves
  // the next one wrong, which proves the order of the checks.
  janela->cboMes->setCurrentIndex(2);
  clica();
  confere({QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")}, janela->edNome, "nome");

  janela->edNome->setText(QStringLiteral("Maria"));
  clica();
  // The CPF is refused with the name's text.
  confere({QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!")}, janela->edCPF, "cpf");

  janela->edCPF->setText(QStringLiteral("11122233344"));
  // Two levels are missing here, "nao" and "existe", and the path is refused. The later step with
  // saida lacks one level and is accepted.
  janela->edCaminho->setText(pastas.path() + QStringLiteral("/nao/existe"));
  clica();
  confere({QStringLiteral("Caminho Inválido!")}, janela->edCaminho, "pasta funda");
  janela->edCaminho->setText(QStringLiteral("relativa"));
  clica();
  confere({QStringLiteral("Caminho Inválido!")}, janela->edCaminho, "pasta relativa");

  // One missing level is created.
  janela->edCaminho->setText(saida);
  // One click does both things: it creates the folder and goes on to the next check, so the box is
  // already the one about the entity.
  clica();
  EXPECT_TRUE(QFileInfo(saida).isDir());
  confere({QStringLiteral("Escolha uma Entidade Contábil!")}, janela->edEmpresa, "entidade");

  // An entity without its court unit: the entity check's warning, then the generation's.
  janela->edEmpresa->setText(QStringLiteral("2"));
  clica();
  confere({kW1, kW3}, janela->edUnidade, "unidade");
  EXPECT_EQ(caixas.boxes()[1].Type, TMsgDlgType::mtWarning);
  EXPECT_EQ(janela->lblNome->text(), QStringLiteral("Câmara Municipal de Jaçanã"));
  EXPECT_TRUE(janela->lstArqs->topLevelItemCount() == 0);
  EXPECT_TRUE(QDir(saida).entryList(QDir::Files).isEmpty());
}

TEST_F(JanelaSiga, DecemberBoxOnlyForMonth12AndTheTicks) {
  janela->cboMes->setCurrentIndex(11);
  // The handler is called directly, so the test does not depend on which signal of the combo box
  // it is connected to.
  janela->CboMesChange();
  // isVisibleTo() tells whether the box would show if the window did, so the result does not
  // depend on the window being on the screen.
  EXPECT_TRUE(janela->Ck13->isVisibleTo(janela.get()));
  janela->Ck13->setChecked(true);
  janela->cboMes->setCurrentIndex(10);
  janela->CboMesChange();
  EXPECT_FALSE(janela->Ck13->isVisibleTo(janela.get()));
  // Hiding the box must also clear its tick. Otherwise a choice made for December would stay set,
  // out of sight, for a run of November.
  EXPECT_FALSE(janela->Ck13->isChecked());

  const QStringList& nomes = TDmGeraArquivoTXT2025::NomesChecklist();
  ASSERT_EQ(nomes.size(), 114);
  EXPECT_EQ(janela->CheckTXT->columnCount(), 4);
  for (const QString& n : nomes) EXPECT_TRUE(janela->arquivoMarcado(n)) << n.toStdString();
  janela->CheckBoxTXT->click();  // "Marcar/Desmarcar Todos." off
  for (const QString& n : nomes) EXPECT_FALSE(janela->arquivoMarcado(n)) << n.toStdString();
  // Ticking everything again does not restore the first state: EDITPREGAOELET.TXT was ticked when
  // the window opened and stays off now, while ORGAO.TXT comes back.
  janela->CheckBoxTXT->click();
  EXPECT_TRUE(janela->arquivoMarcado(QStringLiteral("ORGAO.TXT")));
  EXPECT_FALSE(janela->arquivoMarcado(QStringLiteral("EDITPREGAOELET.TXT")));

  janela->CheckTOD->click();  // "Marcar Todos" off
  for (QCheckBox* c :
       {janela->CheckPRO, janela->CheckBAS, janela->CheckORC, janela->CheckMEN, janela->CkConsolidado,
        janela->CkConsumo, janela->CkLicit, janela->CkContratos, janela->CkConv})
    EXPECT_FALSE(c->isChecked()) << c->objectName().toStdString();
}

TEST_F(JanelaSiga, ARunListsItsFilesAndEndsWithTheSuccessBox) {
  preenche();
  somenteOrcamento();
  janela->btnGeraArq->click();

  // The whole list is compared, so a second box, such as a warning before the success, would fail
  // the test as well.
  EXPECT_EQ(caixas.texts(),
            QStringList{QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") + saida});
  // The entity's registered authority replaces the typed person.
  EXPECT_EQ(janela->edNome->text(), QStringLiteral("José da Silva"));
  // The authority's CPF is registered as 123.456.789-09 and reaches the field as bare digits.
  EXPECT_EQ(janela->edCPF->text(), QStringLiteral("12345678909"));
  // The unit is filled from the CODAUDESP of entity 1.
  EXPECT_EQ(janela->edUnidade->text(), QStringLiteral("12"));

  QTreeWidgetItem* orgao = linha(QStringLiteral("Orgao.txt"));
  ASSERT_NE(orgao, nullptr) << linhasLista().join(u',').toStdString();
  EXPECT_EQ(orgao->text(1), QStringLiteral("Orçamento/Órgãos"));
  EXPECT_EQ(orgao->text(2), QStringLiteral("4"));  // header, two organs, trailer
  // The state of a file is kept as a number under Qt::UserRole in column 0 of its row, apart from
  // the texts shown.
  EXPECT_EQ(orgao->data(0, Qt::UserRole).toInt(), ISigaJanela::Gerado);
  EXPECT_TRUE(QFile::exists(saida + QStringLiteral("/Orgao.txt")));
  EXPECT_NE(linha(QStringLiteral("UnidOrca.txt")), nullptr);
  EXPECT_EQ(linha(QStringLiteral("Fonte.txt")), nullptr);  // basic group not ticked

  // The same button serves two purposes: it reads "Cancelar" while a run goes on and "Fechar"
  // otherwise, so its text tells that the run has really ended.
  EXPECT_EQ(janela->BitParar->text(), QStringLiteral("Fechar"));
  EXPECT_TRUE(janela->btnGeraArq->isEnabled());
  // The total counts the files of the ticked group, 18 for the budget, and a complete run must
  // reach it exactly.
  EXPECT_EQ(janela->GTodos->maximum(), 18);
  EXPECT_EQ(janela->GTodos->value(), 18);
  EXPECT_FALSE(janela->PageControl1->isTabVisible(janela->PageControl1->indexOf(janela->TabErros)));

  // The inputs were saved for the next use.
  const TIniFile ini(pastas.path() + QStringLiteral("/MIRVOPARAM.INI"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), QStringLiteral("PERIODO"), {}),
            QStringLiteral("03 - Março"));
  EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), QStringLiteral("CAMINHO"), {}), saida);

  // A second window reads them back.
  janela->close();
  abreOutraJanela();
  EXPECT_EQ(janela->cboMes->currentText(), QStringLiteral("03 - Março"));
  EXPECT_EQ(janela->edEmpresa->text(), QStringLiteral("1"));
  EXPECT_EQ(janela->edUnidade->text(), QStringLiteral("12"));
  EXPECT_EQ(janela->pTitulo->text(), QStringLiteral("S I G A  -  2025"));
}

TEST_F(JanelaSiga, TheBankAccountPreCheckEndsTheRunWithoutSuccess) {
  // The account belongs to entity 2 and has no SEQUENCIAL, while the run is for entity 1. The box
  // still names entity 2, so the pre-check is not limited to the entity chosen in the window.
  exec(QStringLiteral(
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE) VALUES (1, '1', 2, '1111101020000')"));
  preenche();
  janela->btnGeraArq->click();
  // The pre-check's own box closes the run; nothing claims success.
  ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u'|').toStdString();
  EXPECT_TRUE(caixas.texts()[0].startsWith(QStringLiteral("Entidade: 2\rDefina os Códigos Sequênciais")));
  EXPECT_EQ(janela->lstArqs->topLevelItemCount(), 0);
  EXPECT_EQ(janela->BitParar->text(), QStringLiteral("Fechar"));
  EXPECT_TRUE(janela->btnGeraArq->isEnabled());
  // Nothing was written: the bars do not claim otherwise.
  EXPECT_EQ(janela->GTodos->value(), 0);
  // The total was already set when the pre-check stopped the run, so the zero above means no
  // progress, not a bar that was never prepared.
  EXPECT_GT(janela->GTodos->maximum(), 0);
}

TEST_F(JanelaSiga, CancelStopsTheRunAndNoSecondRunStartsMeanwhile) {
  preenche();
  somenteOrcamento();
  // This flag has two uses: it lets just the first inserted row schedule the checks, and at the
  // end it proves that they ran. Without that proof, a handler that was never called would let its
  // expectations pass unnoticed.
  bool conferido = false;
  // Pressed while the first file of the run is being begun.
  QObject::connect(janela->lstArqs->model(), &QAbstractItemModel::rowsInserted, janela.get(), [&] {
    if (conferido) return;
    conferido = true;
    // The checks are queued, not made inside the model's signal: they run when the generator next
    // processes events, with the row fully inserted and the run still on the stack below them.
    QTimer::singleShot(0, janela.get(), [&] {
      EXPECT_FALSE(janela->btnGeraArq->isEnabled());
      EXPECT_EQ(janela->BitParar->text(), QStringLiteral("Cancelar"));
      // The handler is called directly because click() on a disabled button does nothing and would
      // not test the guard of the handler itself.
      janela->BtnGeraArqClick();      // ignored while the run goes on
      EXPECT_FALSE(janela->close());  // the window stays while its run writes
      janela->BitParar->click();
    });
  });
  janela->btnGeraArq->click();
  EXPECT_TRUE(conferido);
  // One box alone also shows that the second start, tried during the run, was dropped without a
  // message.
  EXPECT_EQ(caixas.texts(), (QStringList{QStringLiteral("Operação Cancelada!!")}));
  EXPECT_FALSE(QFile::exists(saida + QStringLiteral("/Orgao.txt")));
  EXPECT_FALSE(QFile::exists(saida + QStringLiteral("/UnidOrca.txt")));
  EXPECT_EQ(janela->BitParar->text(), QStringLiteral("Fechar"));
  EXPECT_TRUE(janela->btnGeraArq->isEnabled());
  // The file begun when "Cancelar" came was not kept, and its row says so.
  QTreeWidgetItem* orgao = linha(QStringLiteral("Orgao.txt"));
  ASSERT_NE(orgao, nullptr);
  EXPECT_EQ(orgao->data(0, Qt::UserRole).toInt(), ISigaJanela::NaoDisponivel);
  EXPECT_EQ(orgao->text(5), QStringLiteral("Não Gerado (geração cancelada)"));
  // One file of the eighteen was begun: the bar is far from full.
  EXPECT_LE(janela->GTodos->value(), 1);
  EXPECT_EQ(janela->GTodos->maximum(), 18);
}

TEST_F(JanelaSiga, FecharClosesTheFrameOfTheMdiChild) {
  QMdiArea area;
  area.show();
  // The frame takes over the window in addSubWindow(), so no smart pointer owns it. The QPointer
  // turns null when the window is destroyed, which is how its end is observed below.
  QPointer<TfrmGeraArquivoTXT2025> filho = new TfrmGeraArquivoTXT2025(*dm);
  filho->PastaINI = pastas.path() + u'/';
  filho->PastaExecutavel = pastas.path();
  QMdiSubWindow* quadro = area.addSubWindow(filho);
  // Frame and content are both marked for deletion on close. The button sits in the content, and
  // closing that alone could leave the frame standing in the area.
  quadro->setAttribute(Qt::WA_DeleteOnClose);
  filho->setAttribute(Qt::WA_DeleteOnClose);
  quadro->showMaximized();
  QCoreApplication::processEvents();
  ASSERT_EQ(filho->BitParar->text(), QStringLiteral("Fechar"));
  filho->BitParar->click();
  // A close with WA_DeleteOnClose merely queues the deletion. No event loop is running here to
  // carry it out, so the queued deletions are delivered by hand before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(filho.isNull());
  EXPECT_TRUE(area.subWindowList().isEmpty());  // no empty frame left behind
}

TEST_F(JanelaSiga, AnOldFileThatCannotBeReplacedStopsTheRunBeforeAnyFile) {
  preenche();
  somenteOrcamento();
  // A folder where the organs' file goes: it cannot be removed.
  ASSERT_TRUE(QDir().mkpath(saida + QStringLiteral("/Orgao.txt/dentro")));
  janela->btnGeraArq->click();

  ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u'|').toStdString();
  EXPECT_TRUE(
      caixas.texts()[0].contains(QStringLiteral("Não foi possível remover os arquivos da geração anterior")))
      << caixas.texts()[0].toStdString();
  EXPECT_TRUE(caixas.texts()[0].contains(saida + QStringLiteral("/Orgao.txt")))
      << caixas.texts()[0].toStdString();
  EXPECT_EQ(janela->lstArqs->topLevelItemCount(), 0);  // nothing was begun
  // The filter QDir::Files leaves out the folder named Orgao.txt, so an empty list means that no
  // text file was written.
  EXPECT_EQ(QDir(saida).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList{});
  EXPECT_EQ(janela->GTodos->value(), 0);
  EXPECT_EQ(janela->BitParar->text(), QStringLiteral("Fechar"));
  EXPECT_TRUE(janela->btnGeraArq->isEnabled());
}

TEST_F(JanelaSiga, TheSuccessBoxNamesTheEntityFolderTheFilesWentTo) {
  preenche();
  somenteOrcamento();
  janela->CkPastas->setChecked(true);
  janela->btnGeraArq->click();
  // The subfolders come from the entity and the period: entity 1 gives ENT001, with three digits,
  // and March 2025 gives 202503. The box must show this full path, not the folder typed.
  EXPECT_EQ(caixas.texts(),
            QStringList{QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") + saida +
                        QStringLiteral("/ENT001/202503")});
  EXPECT_TRUE(QFile::exists(saida + QStringLiteral("/ENT001/202503/Orgao.txt")));
}

TEST_F(JanelaSiga, TheMandateDateIsStoredInOneFormatUnderAnyLocale) {
  // A default QLocale copies the current default, so it has to be taken before the first
  // setDefault() to be of use for the restoring at the end.
  const QLocale antes;
  // Typed on a machine set to German (dd.MM.yy), read on one set to US English (M/d/yy).
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  janela->close();
  // The window is opened again after the change because widgets take the default locale when they
  // are built; the one from SetUp would still have the old one.
  abreOutraJanela();
  // Day 31 cannot be taken for a month, so a reader that swapped day and month could not return
  // this date by accident.
  janela->evDtInicio->setDateValue(QDate(2025, 1, 31));
  janela->close();
  const TIniFile ini(pastas.path() + QStringLiteral("/MIRVOPARAM.INI"));
  // The stored text follows neither locale: German would give 31.01.25 and US English 1/31/25.
  EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), QStringLiteral("DATA"), {}),
            QStringLiteral("31/01/2025"));

  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  abreOutraJanela();
  EXPECT_EQ(janela->evDtInicio->DateValue(), QDate(2025, 1, 31));
  // The default locale belongs to the whole process and would leak into later tests. The checks
  // above use EXPECT, which goes on after a failure, so this line is still reached.
  QLocale::setDefault(antes);
}

TEST_F(JanelaSiga, ARunWithErrorsShowsTheLogTabItsFilterAndPrintsTheReport) {
  preenche();
  somenteOrcamento();
  // Three rows recorded by the writers of the run (at its first event pumping).
  QTimer::singleShot(0, janela.get(), [&] {
    TDmGeraArquivoTXT2025& d = *janela->DmGera;
    d.GravaErro(QStringLiteral("ORGAO.TXT"), 1, QStringLiteral("ÓRGÃOS"), QStringLiteral("01"),
                QStringLiteral("Órgão sem código do TCE"),
                QStringLiteral("Informe o código no cadastro de órgãos"));
    d.GravaErro(QStringLiteral("UNIDORCA.TXT"), 2, QStringLiteral("UNIDADES"), QStringLiteral("0101"),
                QStringLiteral("Unidade sem data de criação"), QStringLiteral("Cadastre a data de criação"));
    d.GravaErro(QStringLiteral("ORGAO.TXT"), 3, QStringLiteral("ÓRGÃOS"), QStringLiteral("02"),
                QStringLiteral("Órgão extinto com dotação"), QStringLiteral("Reveja a dotação"));
  });
  janela->btnGeraArq->click();

  // The files are still generated, but this warning takes the place of the success box instead of
  // following it.
  EXPECT_EQ(
      caixas.texts(),
      QStringList{QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!")});
  EXPECT_EQ(caixas.boxes()[0].Type, TMsgDlgType::mtWarning);
  EXPECT_EQ(janela->PageControl1->currentWidget(), janela->TabErros);
  EXPECT_TRUE(janela->btnVisualizar->isVisibleTo(janela.get()));
  EXPECT_TRUE(janela->btnVisualizar->isEnabled());
  QAbstractItemModel* grade = janela->DBGridLog->model();
  ASSERT_EQ(grade->rowCount(), 3);
  EXPECT_EQ(grade->headerData(4, Qt::Horizontal).toString(), QStringLiteral("CHAVE"));
  EXPECT_EQ(grade->headerData(6, Qt::Horizontal).toString(), QStringLiteral("SOLUÇÃO"));
  EXPECT_EQ(grade->index(1, 1).data().toString(), QStringLiteral("UNIDORCA.TXT"));

  // Entering the tab again must rebuild the filter list, not add to it. ORGAO.TXT has two errors
  // in the log and still appears once, after the entry for all files.
  janela->TabErrosEnter();  // the tab entered a second time
  QStringList arquivos;
  for (int i = 0; i < janela->CbArq->count(); ++i) arquivos << janela->CbArq->itemText(i);
  EXPECT_EQ(arquivos, (QStringList{QStringLiteral("TODOS..."), QStringLiteral("ORGAO.TXT"),
                                   QStringLiteral("UNIDORCA.TXT")}));

  // Entry 1 is ORGAO.TXT. Of the three errors, those with the keys 01 and 02 remain, so the second
  // row, index 1, must hold 02.
  janela->CbArq->setCurrentIndex(1);
  janela->CbArqChange();
  ASSERT_EQ(grade->rowCount(), 2);
  EXPECT_EQ(grade->index(1, 4).data().toString(), QStringLiteral("02"));
  janela->DBGridLogCellClick(grade->index(1, 6));
  // The text is read through the property system, so the test does not depend on the class of the
  // memo.
  EXPECT_EQ(janela->findChild<QWidget*>(QStringLiteral("Memo3"))->property("plainText").toString(),
            QStringLiteral("Reveja a dotação"));
  janela->CbArq->setCurrentIndex(0);
  janela->CbArqChange();
  EXPECT_EQ(grade->rowCount(), 3);

  const QString pdf = pastas.path() + QStringLiteral("/erros.pdf");
  janela->ImprimeErros(pdf);
  const QString texto = TextoPdf(pdf);
  EXPECT_TRUE(texto.contains(QStringLiteral("RELATORIO DE ERROS EXPORTAÇÃO SIGA"))) << texto.toStdString();
  EXPECT_TRUE(texto.contains(QStringLiteral("Prefeitura Municipal de Jaçanã")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Exercício: 2025")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Unidade sem data de criação")));
  EXPECT_TRUE(texto.contains(QStringLiteral("Cadastre a data de criação")));
  EXPECT_TRUE(texto.contains(QStringLiteral("UNIDORCA.TXT")));
  // The two errors of ORGAO.TXT are printed in the order in which they were recorded, 1 before 3.
  EXPECT_TRUE(texto.indexOf(QStringLiteral("Órgão sem código")) <
              texto.indexOf(QStringLiteral("Órgão extinto")));
}

TEST_F(JanelaSiga, TheImportSequenceIsShownInTheErrorListWindow) {
  preenche();
  somenteOrcamento();
  janela->btnGeraArq->click();
  QString caption, titulo, texto;
  // The list opens as a modal window and holds the click below until it is closed. The timer is
  // therefore set first and fires inside the modal loop, where it can find the window.
  QTimer::singleShot(0, janela.get(), [&] {
    auto* lista = qobject_cast<TFrmErros*>(QApplication::activeModalWidget());
    ASSERT_NE(lista, nullptr);
    // The texts are copied out while the window is open, because the checks are made after it has
    // been closed.
    caption = lista->windowTitle();
    titulo = lista->Label1->text();
    texto = lista->MEMO1->toPlainText();
    // This click ends the modal loop; without it the click on BtnImportar would not return.
    lista->BitBtn1->click();
  });
  janela->BtnImportar->click();
  EXPECT_EQ(caption, QStringLiteral("Relação de Arquivos para Importar"));
  EXPECT_EQ(titulo, QStringLiteral("SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGA"));
  EXPECT_TRUE(texto.contains(QStringLiteral("Orgao.txt|Orçamento/Órgãos"))) << texto.toStdString();
}

// A stop that comes while the records of a file are being written lets the
// file end, writes no further file and is told once.
class JanelaQueParaNoRegistro : public TSigaJanelaMemoria {
 public:
  // Set after both objects exist, since the data module needs the window in its constructor. The
  // null test below covers calls made before that.
  TDmGeraArquivoTXT2025* run = nullptr;
  void iniciaParte(int maximo) override {
    // The base class does its own work first, so the stop falls when the part has been announced
    // but its records are still to be written.
    TSigaJanelaMemoria::iniciaParte(maximo);
    if (run) run->GeracaoCancelada = true;
  }
};

TEST_F(JanelaSiga, AStopDuringTheRecordsIsToldOnce) {
  // Declared before the data module, which keeps using it, so that it is destroyed after it.
  JanelaQueParaNoRegistro memoria;
  TDmGeraArquivoTXT2025 run(*dm, memoria);
  memoria.run = &run;
  // The window's input checks, which would create a missing folder, are not part of this run.
  QDir().mkpath(saida);
  // From here the test sets by hand what the window would pass on from its fields: folders, unit
  // 12, entity 1, March 2025 with its first and last day, and the budget group alone.
  run.PastaLogErros = run.PastaINI = saida + u'/';
  run._edCaminho = saida;
  run._edUnidade = run._VarUnidade = QStringLiteral("12");
  run._edEmpresa = run._Tipo_Entidade = QStringLiteral("1");
  run._Mexer = run._Ano = QStringLiteral("2025");
  run._mes = QStringLiteral("03");
  run._Cbomes = QStringLiteral("03 - Março");
  run._DtIni = QDate(2025, 3, 1);
  run._DtFim = QDate(2025, 3, 31);
  run._CheckORC = true;
  // A cancelled run returns false, and the caller can tell it from a finished one without looking
  // at the boxes.
  EXPECT_FALSE(run.btnGeraArquivo_Click());
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Operação Cancelada!!")});
  QFile orgao(saida + QStringLiteral("/Orgao.txt"));
  ASSERT_TRUE(orgao.open(QIODevice::ReadOnly));
  // Unlike the stop at the beginning of a file, which leaves no Orgao.txt, a stop during the
  // records keeps the file complete: four line ends, the trailer included. The stop takes effect
  // before UnidOrca.txt.
  EXPECT_EQ(orgao.readAll().count("\r\n"), 4);  // header, two organs, trailer
  EXPECT_FALSE(QFile::exists(saida + QStringLiteral("/UnidOrca.txt")));
}

}  // namespace
