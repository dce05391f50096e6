// The report filter window: keyboard moves, digits-only codes, the entity
// and group exits with their lookups, the scope box and what a print hands
// the member's data module.
#include "reports/comum/UFiltroRelatorio.h"

#include "core/reporting/ReportModel.h"
#include "core/ui/TEvDateEdit.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the window on the test database with its callbacks replaced by lambdas. These count the
// lookups, record the codes asked for signatures and collect the parameters of each print, so a
// test drives the widgets and then reads the fixture's fields.
class FiltroRelatorioTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    // Entity 3 and group 7 are found by their codes without a lookup. The exit test types 4 and 8
    // to force one.
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (3, 'AUTARQUIA')"));
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'SAUDE')"));
  }
  std::unique_ptr<TFrmFiltroRelatorio> abre(bool escopo) {
    auto w = std::make_unique<TFrmFiltroRelatorio>(
        TConfigFiltroRelatorio{QStringLiteral("FrmTeste"), QStringLiteral("  Dem. de Teste"), escopo},
        dm->Conexao, dm->CadCli.get(), nullptr);
    // The answer is written even when confirma is false, so a cancelled lookup also proves that
    // the window ignores what the callback filled in.
    w->PesquisaEmpresa = [this](QString& empresa, QString& nome) {
      ++pesquisasEmpresa;
      empresa = QStringLiteral("3");
      nome = QStringLiteral("AUTARQUIA");
      return confirma;
    };
    w->PesquisaGrupo = [this](QString& grupo, QString& descricao) {
      ++pesquisasGrupo;
      grupo = QStringLiteral("7");
      descricao = QStringLiteral("SAUDE");
      return confirma;
    };
    // Grants all three signature regions and keeps the code it was asked for, which shows how the
    // window derives that code from the scope.
    w->Assinaturas.VerificaAssinatura = [this](const QString& codigo, bool regioes[3]) {
      codigos << codigo;
      regioes[0] = regioes[1] = regioes[2] = true;
      return true;
    };
    w->Imprime = [this](const TParametrosFiltro& p) { impressos << p; };
    w->show();
    // Qt gives keyboard focus to widgets of the active window, so without this the hasFocus()
    // checks could fail.
    QApplication::setActiveWindow(w.get());
    return w;
  }
  // The lambdas reach these fields through this, so a window must not outlive the fixture. The
  // tests hold it in a local unique_ptr, which is destroyed first.
  int pesquisasEmpresa = 0, pesquisasGrupo = 0;
  bool confirma = true;
  QStringList codigos;
  QList<TParametrosFiltro> impressos;
};

// Return and Down go to the next edit and Up goes back to the previous one.
TEST_F(FiltroRelatorioTest, TeclasMovemOFoco) {
  auto w = abre(true);
  w->edInicial->setFocus();
  // Focus may arrive through the event loop, so the test waits for it before sending keys.
  ASSERT_TRUE(QTest::qWaitFor([&] { return w->edInicial->hasFocus(); }));
  QTest::keyClick(w->edInicial, Qt::Key_Return);
  EXPECT_TRUE(w->edFinal->hasFocus());
  QTest::keyClick(w->edFinal, Qt::Key_Up);
  EXPECT_TRUE(w->edInicial->hasFocus());
  QTest::keyClick(w->edInicial, Qt::Key_Down);
  EXPECT_TRUE(w->edFinal->hasFocus());
}

TEST_F(FiltroRelatorioTest, CodigosSoComDigitos) {
  auto w = abre(true);
  for (QLineEdit* e : {w->editempresa, w->edgrupo}) {
    // The letter, the hyphen and the blank are dropped, leaving 123. Backspace has to pass the
    // digit filter, or a typed code could not be corrected.
    QTest::keyClicks(e, QStringLiteral("1a2-3 "));
    EXPECT_EQ(e->text(), QStringLiteral("123"));
    QTest::keyClick(e, Qt::Key_Backspace);
    EXPECT_EQ(e->text(), QStringLiteral("12"));
  }
}

TEST_F(FiltroRelatorioTest, SaidaDaEntidadeEDoGrupo) {
  auto w = abre(true);
  // Setting the text does not leave the field, so the exit handler is called by hand.
  w->editempresa->setText(QStringLiteral("3"));
  w->editempresaExit2();
  EXPECT_EQ(w->LABELEMPRESA->text(), QStringLiteral("AUTARQUIA"));
  EXPECT_EQ(pesquisasEmpresa, 0);
  confirma = false;
  w->editempresa->setText(QStringLiteral("4"));
  w->editempresaExit2();
  EXPECT_EQ(pesquisasEmpresa, 1);
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("4"));  // cancelled: the typed text stays
  EXPECT_TRUE(w->LABELEMPRESA->text().isEmpty());
  confirma = true;
  // The text is still 4 from the cancelled round. This time the lookup is confirmed and its 3
  // replaces it.
  w->editempresaExit2();
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("3"));
  EXPECT_EQ(w->LABELEMPRESA->text(), QStringLiteral("AUTARQUIA"));
  w->editempresa->clear();
  w->editempresaExit2();
  EXPECT_TRUE(w->LABELEMPRESA->text().isEmpty());

  w->edgrupo->setText(QStringLiteral("7"));
  w->edgrupoExit();
  EXPECT_EQ(pesquisasGrupo, 0);
  w->edgrupo->setText(QStringLiteral("8"));
  w->edgrupoExit();
  EXPECT_EQ(pesquisasGrupo, 1);
  EXPECT_EQ(w->edgrupo->text(), QStringLiteral("7"));
  EXPECT_EQ(w->Label16->text(), QStringLiteral("SAUDE"));
  // An empty group is a valid choice and opens no lookup, so the count stays at 1.
  w->edgrupo->clear();
  w->edgrupoExit();
  EXPECT_EQ(pesquisasGrupo, 1);
}

TEST_F(FiltroRelatorioTest, EscopoEImpressao) {
  auto w = abre(true);
  EXPECT_TRUE(w->Panel15->isVisible());
  EXPECT_FALSE(w->PAINELEMPRESA->isVisible());
  // Button 1 shows the entity panel and button 2 the group panel, one at a time.
  w->REntidade->button(1)->click();
  EXPECT_TRUE(w->PAINELEMPRESA->isVisible());
  EXPECT_FALSE(w->PAINELGRUPO->isVisible());
  // The leading zeros reach the print unchanged as 0003, while the signature check below is asked
  // for 3.
  w->editempresa->setText(QStringLiteral("0003"));
  w->REntidade->button(2)->click();
  EXPECT_FALSE(w->PAINELEMPRESA->isVisible());
  EXPECT_TRUE(w->PAINELGRUPO->isVisible());
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("0003"));  // hidden edits keep their text
  w->edgrupo->setText(QStringLiteral("7"));
  w->edInicial->setDateValue(QDate(2025, 1, 1));
  w->edFinal->setDateValue(QDate(2025, 3, 31));
  w->BtnImprimir->click();
  ASSERT_EQ(impressos.size(), 1);
  const TParametrosFiltro& p = impressos[0];
  EXPECT_EQ(p.DataInicial, QStringLiteral("01/01/2025"));
  EXPECT_EQ(p.DataFinal, QStringLiteral("31/03/2025"));
  EXPECT_EQ(p.EditEmpresa, QStringLiteral("0003"));
  EXPECT_EQ(p.EdGrupo, QStringLiteral("7"));
  EXPECT_EQ(p.REntidade, 2);
  EXPECT_TRUE(p.RegionEsq && p.RegionCen && p.RegionDir);
  EXPECT_EQ(codigos, QStringList{QStringLiteral("3")});
}

TEST_F(FiltroRelatorioTest, JanelaConsolidadaUsaAsAssinaturasDoZero) {
  auto w = abre(false);
  EXPECT_FALSE(w->Panel15->isVisible());
  // Replaces the stub set by abre(). With the scope box hidden the code asked for is 0.
  w->Assinaturas.VerificaAssinatura = [this](const QString& codigo, bool regioes[3]) {
    codigos << codigo;
    regioes[0] = regioes[1] = regioes[2] = false;  // no settings, answered "Não"
    return true;
  };
  // Set beforehand to show that the answer of the signature check overwrites an earlier choice.
  w->RegiaoESQ = true;
  w->BtnImprimir->click();
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_TRUE(impressos[0].EditEmpresa.isEmpty());
  EXPECT_TRUE(impressos[0].EdGrupo.isEmpty());
  EXPECT_EQ(impressos[0].REntidade, 0);
  EXPECT_FALSE(impressos[0].RegionEsq || impressos[0].RegionCen || impressos[0].RegionDir);
  EXPECT_EQ(codigos, QStringList{QStringLiteral("0")});
}

TEST_F(FiltroRelatorioTest, LayoutNoRelatorioDoModulo) {
  auto w = abre(false);
  TReport relatorio;
  QStringList formularios;
  w->AbreLayout = [&](const QString& formulario, TReport& r) {
    formularios << formulario;
    // Compares addresses: the layout editor must receive the module's own report and not a copy.
    EXPECT_EQ(&r, &relatorio);
  };
  w->BtnLayout->click();
  EXPECT_TRUE(formularios.isEmpty());  // no report: nothing to edit
  w->Relatorio = &relatorio;
  w->BtnLayout->click();
  EXPECT_EQ(formularios, QStringList{QStringLiteral("FrmTeste")});
}

}  // namespace
