// The annex list: its dispatch (item -> module, way of running and the
// fields filled), the checks of a click, the signature code, the choice
// window's answers and the entity box, with fake modules that record what
// they received.
#include "reports/UAnexos.h"

#include "core/data/FirebirdError.h"
#include "core/ui/TEvDateEdit.h"
#include "reports/comum/UAguardeVista.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

namespace {

// What the fake modules saw, kept outside them because the window gets its modules from factories
// and may drop them after a click. The fakes hold a reference to the fixture's copy, so tests
// reset it by assigning an empty value, which keeps that reference valid. With falha set, the next
// print throws.
struct Registro {
  QList<TPedidoAnexo> impressos, digitados;
  QList<bool> aguarde;
  bool falha = false;
};

class ModuloFalso : public IModuloAnexo {
 public:
  explicit ModuloFalso(Registro& r) : r_(r) {}
  // The state of the wait window is noted at the moment of printing, since it is closed again by
  // the time the click returns. Both records are made before the throw, so the failure test can
  // still read them.
  void Imprimir(const TPedidoAnexo& p) override {
    r_.impressos << p;
    r_.aguarde << (frmAguardeVista != nullptr);
    if (r_.falha) throw std::runtime_error("falha do relatório");
  }
  void Digitar(const TPedidoAnexo& p) override { r_.digitados << p; }

 private:
  Registro& r_;
};

class AnexosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, INCORPORADO) VALUES (1, 'PREFEITURA', 'N')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (10001, 'FUNDO')"));
    // The closing record gives the window its dates: with it the form opens on 01/01/2025 to
    // 31/12/2025, and without it the form opens with a warning and no type chosen.
    exec(QStringLiteral("INSERT INTO FINAL (DATA, TIPO, EMPRESA) VALUES ('31/12/2025', 5, 1)"));
  }
  // Builds the window with its outside calls replaced before it is shown. The lambdas keep the
  // fixture's address and read opcao, pesquisaOk and the others when called, so a test may change
  // them after abre. Messages raised while opening are already in mensagens on return.
  std::unique_ptr<TFrmAnexos> abre() {
    auto w = std::make_unique<TFrmAnexos>(dm->Conexao, dm->CadCli.get(), nullptr);
    w->Modulos.clear();
    for (int i = 0; i < kTotalAnexos; ++i)
      w->Modulos[i] = [this](TFrmAnexos&) { return std::make_unique<ModuloFalso>(registro); };
    // Left and right are granted and the centre is refused, so a request that mixes up the regions
    // shows. The code received is kept to check which entity the signers were looked up for.
    w->Assinaturas.VerificaAssinatura = [this](const QString& codigo, bool regioes[3]) {
      codigos << codigo;
      regioes[0] = true;
      regioes[1] = false;
      regioes[2] = true;
      return true;
    };
    w->VerificaFinalizacao = [this](int tipo, const QString& ug) {
      finalizacoes << QStringLiteral("%1|%2").arg(tipo).arg(ug);
    };
    w->EscolheOpcao = [this] { return opcao; };
    // The fields are filled even when the answer is false. The cancelled lookup thus also proves
    // that the window ignores these values unless the call succeeds.
    w->PesquisaEmpresa = [this](QString& empresa, QString& nome, QString& incorporado) {
      ++pesquisas;
      empresa = QStringLiteral("10001");
      nome = QStringLiteral("FUNDO");
      incorporado = incorporadoPesquisa;
      return pesquisaOk;
    };
    w->show();
    return w;
  }

  Registro registro;
  QStringList codigos, finalizacoes;
  QString opcao = QStringLiteral("I");
  int pesquisas = 0;
  bool pesquisaOk = true;
  QString incorporadoPesquisa = QStringLiteral("N");
};

TEST_F(AnexosTest, AberturaComFinalizacao) {
  auto w = abre();
  EXPECT_EQ(w->DtIni->DateText(), QStringLiteral("01/01/2025"));
  EXPECT_EQ(w->DtFinal->DateValue(), QDate(2025, 12, 31));
  EXPECT_EQ(w->COMBOTIPO->currentText(), QStringLiteral("ISOLADO"));
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("1"));
  EXPECT_EQ(w->LABELEMPRESA->text(), QStringLiteral("PREFEITURA"));
  // The list holds items 0 to 36, and the trailing blank in the caption of item 30 is part of the
  // expected text.
  EXPECT_EQ(w->lstMensais->topLevelItemCount(), 37);
  EXPECT_TRUE(w->lstMensais->topLevelItem(30)->text(0).endsWith(u' '));
  EXPECT_TRUE(mensagens.boxes().isEmpty());
}

// The signature fake grants the same regions on every click, so a false in that column means the
// item does not hand the flags to its module. Empty dates work the same way: the form has both
// dates filled, and the request carries just the ones the item uses. Selected stays -1 except for
// 30 and 36, which pass their own number.
TEST_F(AnexosTest, DespachoIsolado) {
  // item, entity, first date, last date, signature flags, consolidated
  // field, wait window, Selected.
  struct Caso {
    int item;
    const char* entidade;
    const char* ini;
    const char* fim;
    bool regioes;
    bool aguarde;
    int selected;
  };
  const Caso casos[] = {
      {0, "1", "", "31.12.2025", false, false, -1},
      {1, "1", "", "", false, false, -1},
      {3, "1", "", "", false, false, -1},
      {4, "1", "01.01.2025", "31.12.2025", false, true, -1},
      {6, "1", "", "", false, true, -1},
      {7, "1", "01.01.2025", "31.12.2025", true, true, -1},
      {12, "1", "", "31.12.2025", true, true, -1},
      {20, "1", "01.01.2025", "31.12.2025", true, true, -1},
      {21, "1", "", "31.12.2025", true, true, -1},
      {28, "1", "01.01.2025", "31.12.2025", true, true, -1},
      {29, "1", "01.01.2025", "31.12.2025", false, true, -1},
      {30, "1", "", "31.12.2025", true, false, 30},
      {36, "1", "", "31.12.2025", true, false, 36},
  };
  auto w = abre();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    // Cleared for each item so that index 0 is the request of this click.
    registro = {};
    w->lstMensaisClick(c.item);
    ASSERT_EQ(registro.impressos.size(), 1);
    const TPedidoAnexo& p = registro.impressos[0];
    EXPECT_EQ(p.Item, c.item);
    EXPECT_EQ(p.Entidade, QString::fromLatin1(c.entidade));
    EXPECT_EQ(p.DataInicial, QString::fromLatin1(c.ini));
    EXPECT_EQ(p.DataFinal, QString::fromLatin1(c.fim));
    EXPECT_EQ(p.RegiaoEsq, c.regioes);
    EXPECT_FALSE(p.RegiaoCen);
    EXPECT_EQ(p.RegiaoDir, c.regioes);
    EXPECT_FALSE(p.Consolidado);
    EXPECT_FALSE(p.Metadados);
    EXPECT_EQ(p.Selected, c.selected);
    EXPECT_EQ(registro.aguarde[0], c.aguarde);
    EXPECT_EQ(w->lstMensais->topLevelItem(c.item)->checkState(0), Qt::Checked);
    // The wait window is global, so one left open would also spoil the next item's reading.
    EXPECT_EQ(frmAguardeVista, nullptr);
  }
  EXPECT_EQ(codigos.last(), QStringLiteral("1"));
  // In the isolated mode the closing check hook is not called at all; the consolidated test shows
  // the opposite.
  EXPECT_TRUE(finalizacoes.isEmpty());
  EXPECT_TRUE(mensagens.boxes().isEmpty());
}

TEST_F(AnexosTest, DespachoConsolidado) {
  auto w = abre();
  w->COMBOTIPO->setCurrentIndex(1);
  // The change handler is called by hand after the index is set, so the test does not depend on
  // which signal of the box is connected. It is the step that empties the entity.
  w->COMBOTIPOChange();
  EXPECT_TRUE(w->editempresa->text().isEmpty());
  for (int item : {0, 4, 7, 20, 30}) {
    SCOPED_TRACE(item);
    registro = {};
    w->lstMensaisClick(item);
    ASSERT_EQ(registro.impressos.size(), 1);
    const TPedidoAnexo& p = registro.impressos[0];
    EXPECT_TRUE(p.Entidade.isEmpty());
    // The consortium report and the court reports carry no consolidated mark.
    EXPECT_EQ(p.Consolidado, item != 20 && item != 30);
  }
  // An empty entity becomes signature code 0, while the closing check receives it as it is, hence
  // nothing after the bar.
  EXPECT_EQ(codigos.last(), QStringLiteral("0"));
  EXPECT_EQ(finalizacoes.last(), QStringLiteral("1|"));
}

TEST_F(AnexosTest, ChecagensDoClique) {
  exec(QStringLiteral("DELETE FROM FINAL"));
  auto w = abre();
  ASSERT_EQ(mensagens.texts(), QStringList{TFrmAnexos::MsgSemFinalizacao()});
  EXPECT_EQ(w->COMBOTIPO->currentIndex(), -1);
  struct Caso {
    int tipo;  // -1 none, 0 ISOLADO, 1 CONSOLIDADO
    bool dataFinal;
    const char* entidade;
    int item;
    QString mensagem;
  };
  // The order of the checks is closing date, then type, then entity, and only the first failure is
  // reported: the first case lacks all three and gets the closing-date message. Blanks count as no
  // entity. The checks run even when no item is selected.
  const Caso casos[] = {
      {-1, false, "", 3, TFrmAnexos::MsgFinalizar()},
      {-1, false, "", -1, TFrmAnexos::MsgFinalizar()},
      {-1, false, "", 30, TFrmAnexos::MsgTipo()},  // item 30 skips the closing-date check
      {-1, true, "", 3, TFrmAnexos::MsgTipo()},
      {0, true, "", 3, TFrmAnexos::MsgEntidade()},
      {0, true, "   ", 30, TFrmAnexos::MsgEntidade()},
      {1, true, "", -1, QString()},  // no item: checks, signatures, and nothing printed
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.item);
    mensagens.clear();
    registro = {};
    w->COMBOTIPO->setCurrentIndex(c.tipo);
    w->DtFinal->setDateValue(c.dataFinal ? QDate(2025, 12, 31) : QDate());
    // Set after the type, so whatever the type change does to the entity box is overwritten by the
    // value of the case.
    w->editempresa->setText(QString::fromLatin1(c.entidade));
    codigos.clear();
    w->lstMensaisClick(c.item);
    EXPECT_EQ(mensagens.texts(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
    EXPECT_TRUE(registro.impressos.isEmpty());
    // The signers are looked up once when all checks pass and not at all when one fails.
    EXPECT_EQ(codigos.size(), c.mensagem.isEmpty() ? 1 : 0);
  }
}

// The code is the entity without outer blanks and leading zeros, and 0 when nothing is left:
// 0010001 becomes 10001, and 0000 becomes 0. It must not be cut to four digits, or 10001 and 1
// would both end in 0001 and share signers.
TEST_F(AnexosTest, CodigoDaAssinatura) {
  const std::pair<const char*, const char*> casos[] = {
      {"", "0"}, {"0000", "0"}, {"0012", "12"}, {" 7 ", "7"}, {"12345", "12345"}, {"0010001", "10001"},
  };
  for (const auto& [entidade, codigo] : casos)
    EXPECT_EQ(TLeitorAssinaturas::Codigo(QString::fromLatin1(entidade)), QString::fromLatin1(codigo))
        << entidade;
  // Two entities that share their last four digits keep their own signers.
  auto w = abre();
  w->editempresa->setText(QStringLiteral("10001"));
  w->lstMensaisClick(7);
  w->editempresa->setText(QStringLiteral("1"));
  w->lstMensaisClick(7);
  EXPECT_EQ(codigos, (QStringList{QStringLiteral("10001"), QStringLiteral("1")}));
  EXPECT_EQ(registro.impressos[0].Entidade, QStringLiteral("10001"));
}

TEST_F(AnexosTest, SemAssinaturaDefinidaNaoMudaAsRegioes) {
  auto w = abre();
  int definicoes = 0;
  w->Assinaturas.DefineAssinaturas = [&] { ++definicoes; };
  w->Assinaturas.VerificaAssinatura = [](const QString&, bool[3]) { return false; };
  // One flag is set and the other left unset before the click, so a lookup that answers false must
  // neither clear nor set a region. The definition step still runs once.
  w->RegiaoESQ = true;
  w->lstMensaisClick(7);
  EXPECT_EQ(definicoes, 1);
  EXPECT_TRUE(w->RegiaoESQ);
  EXPECT_FALSE(w->RegiaoDIR);
}

// Covers the three answers in consolidated mode and then the typed part for one entity. The log is
// not cleared between the first clicks, so the counts add up: typing gives one entry in digitados
// and no print, and the later print gives the first in impressos.
TEST_F(AnexosTest, JanelaDeEscolha) {
  auto w = abre();
  w->COMBOTIPO->setCurrentIndex(1);
  w->COMBOTIPOChange();
  opcao.clear();
  w->lstMensaisClick(5);
  EXPECT_TRUE(registro.impressos.isEmpty());
  EXPECT_TRUE(registro.digitados.isEmpty());
  opcao = QStringLiteral("D");
  w->lstMensaisClick(5);
  ASSERT_EQ(registro.digitados.size(), 1);
  // Typed data for the consolidated mode is kept under entity 0, while the label shows no number,
  // just CONSOLIDADO.
  EXPECT_EQ(registro.digitados[0].EntidadeDigitacao, QStringLiteral("0"));
  EXPECT_TRUE(registro.digitados[0].LblEnt.isEmpty());
  EXPECT_EQ(registro.digitados[0].LblEntNome, QStringLiteral("CONSOLIDADO"));
  EXPECT_TRUE(registro.impressos.isEmpty());
  EXPECT_EQ(frmAguardeVista, nullptr);
  opcao = QStringLiteral("I");
  w->lstMensaisClick(5);
  ASSERT_EQ(registro.impressos.size(), 1);
  // Index 0 belongs to the print, because typing leaves no entry in aguarde.
  EXPECT_TRUE(registro.aguarde[0]);

  w->COMBOTIPO->setCurrentIndex(0);
  // Returning to the isolated type brings entity 1 and its name back into the boxes that the
  // consolidated mode had emptied, as the labels below confirm.
  w->COMBOTIPOChange();
  opcao = QStringLiteral("D");
  registro = {};
  w->lstMensaisClick(29);
  ASSERT_EQ(registro.digitados.size(), 1);
  EXPECT_EQ(registro.digitados[0].EntidadeDigitacao, QStringLiteral("1"));
  EXPECT_EQ(registro.digitados[0].LblEnt, QStringLiteral("1"));
  EXPECT_EQ(registro.digitados[0].LblEntNome, QStringLiteral("PREFEITURA"));
  // Items without a typed part never ask.
  opcao.clear();
  w->lstMensaisClick(7);
  EXPECT_EQ(registro.impressos.size(), 1);
}

TEST_F(AnexosTest, ItemSemModuloAvisaUmaVez) {
  auto w = abre();
  // Removes one factory so that the lookup for item 9 finds nothing; the click must end in a
  // single message, with no wait window left behind.
  w->Modulos.erase(9);
  w->lstMensaisClick(9);
  EXPECT_EQ(mensagens.texts(), QStringList{TFrmAnexos::MsgIndisponivel()});
  EXPECT_TRUE(registro.impressos.isEmpty());
  EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(AnexosTest, FalhaDaImpressaoFechaAEspera) {
  auto w = abre();
  registro.falha = true;
  // The exception must reach the caller, not be swallowed, and the wait window must be released on
  // the way out. The log shows that it was open when the print failed.
  EXPECT_THROW(w->lstMensaisClick(7), std::runtime_error);
  ASSERT_EQ(registro.aguarde.size(), 1);
  EXPECT_TRUE(registro.aguarde[0]);
  EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST_F(AnexosTest, ReceitaLeOEscopoDaFinalizacao) {
  auto w = abre();
  w->lstMensaisClick(1);
  EXPECT_EQ(w->VarFILTROR.Sql, QStringLiteral(" AND RECDIS.EMPRESA = :FB_EMPRESA"));
  EXPECT_EQ(w->VarFILTROR.Valores, QVariantList{1});
  // Item 0 follows item 1 on purpose: the revenue filter must be emptied, or the entity condition
  // of the previous click would carry over to the next report.
  w->lstMensaisClick(0);
  EXPECT_TRUE(w->VarFILTROR.Vazio());
}

TEST_F(AnexosTest, ClienteComMesmoCodigoAudespSoConsolida) {
  // Changed before the window is created because the setting takes effect on opening: the form
  // comes up as CONSOLIDADO with the entity panel hidden.
  exec(QStringLiteral("UPDATE CADCLI SET ADP_TIPOBALANC = 'G'"));
  auto w = abre();
  EXPECT_EQ(mensagens.texts(), QStringList{TFrmAnexos::MsgConsolidar()});
  EXPECT_EQ(w->COMBOTIPO->currentText(), QStringLiteral("CONSOLIDADO"));
  EXPECT_TRUE(w->editempresa->text().isEmpty());
  EXPECT_FALSE(w->painelempresa->isVisible());
}

// The lookup opens only for text that matches no entity. The counter tracks this: 99, abc and 98
// raise it to 3, and the final 1 is found directly and leaves it there.
TEST_F(AnexosTest, CaixaDaEntidade) {
  auto w = abre();
  w->editempresa->setText(QStringLiteral("99"));
  w->editempresaExit();
  EXPECT_EQ(pesquisas, 1);
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("10001"));
  EXPECT_EQ(w->LABELEMPRESA->text(), QStringLiteral("FUNDO"));
  // An incorporated entity is refused and the box stays as it was.
  incorporadoPesquisa = QStringLiteral("S");
  w->editempresa->setText(QStringLiteral("abc"));
  w->editempresaExit();
  EXPECT_EQ(pesquisas, 2);
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("abc"));
  // A refusal keeps the typed text but clears the name, so the label does not go on showing the
  // entity found before.
  EXPECT_TRUE(w->LABELEMPRESA->text().isEmpty());
  EXPECT_EQ(mensagens.texts(), QStringList{TFrmAnexos::MsgIncorporada()});
  // Cancelled lookup: the typed text stays.
  pesquisaOk = false;
  w->editempresa->setText(QStringLiteral("98"));
  w->editempresaExit();
  EXPECT_EQ(w->editempresa->text(), QStringLiteral("98"));
  w->editempresa->setText(QStringLiteral("1"));
  w->editempresaExit();
  EXPECT_EQ(w->LABELEMPRESA->text(), QStringLiteral("PREFEITURA"));
  EXPECT_EQ(pesquisas, 3);
}

}  // namespace
