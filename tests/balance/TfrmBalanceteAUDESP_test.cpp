// The trial-balance window: "Visualizar" starts the checker, closing is
// refused while it runs and allowed after; the joint type falls back to the
// consolidated one.
#include "balance/TfrmBalanceteAUDESP.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QTemporaryDir>
#include <QTimer>

#include "core/ui/TFLocalizaEmpGrupo.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "core/ui/TGradePesquisa.h"
#include "core/ui/Tfrmaguarde.h"

#include "tests/balance/BalanceteFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// Drives the trial-balance window as a user would: sets month, type and entity, calls the handlers
// or clicks the buttons, then looks at the widgets, the recorded messages and the PDFs. The window
// works on the data module dm_ and shares its state, so it has to be destroyed before the fixture
// takes dm_ down. "Visualizar" starts a check that goes on after the handler returns, and
// AguardaVerificacao must come before anything that depends on its result. Modal lookups block
// their caller, so their answer is prepared beforehand.
class Janela : public BalanceteFixture {};

TEST_F(Janela, VerificacaoEmCursoImpedeFechar) {
  plano();
  saldo(2, 1, QStringLiteral("111"), QStringLiteral("F"), 100, 0, 0);
  TfrmBalanceteAUDESP j(dm_, nullptr);
  j.ModoPrincipal();
  j.show();
  // The position in the list is the month number, with 0 for the opening, so this selects the row
  // stored for month 2.
  j.RzMes->setCurrentIndex(2);
  j.COMBOTIPO->setCurrentIndex(0);
  j.COMBOTIPOChange();
  j.editempresa->setText(QStringLiteral("1"));
  j.btnvisualizarClick();
  EXPECT_EQ(j.Modelo->rowCount(), 1);
  // "C" is the state while the check is running. It becomes "E" once findings are in.
  EXPECT_EQ(dm_.LInconsistencias, QStringLiteral("C"));
  EXPECT_FALSE(j.btnvisualizar->isEnabled());
  // close returns false when the window refuses, and the window then stays usable for the rest of
  // the test.
  EXPECT_FALSE(j.close());
  EXPECT_TRUE(
      msgs_.texts().contains(QStringLiteral("Aguarde a verificação de inconsistência antes de fechar a "
                                            "janela!!")));
  dm_.AguardaVerificacao();
  // The opening of 100.00 unbalances the totals: findings, page "VALIDAÇÕES".
  EXPECT_EQ(dm_.LInconsistencias, QStringLiteral("E"));
  EXPECT_TRUE(j.btnvisualizar->isEnabled());
  EXPECT_EQ(j.PageControl1->currentIndex(), 1);
  EXPECT_TRUE(
      j.Memo1->toPlainText().contains(QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR "
                                                     "ATUAL É:100,00")));
  EXPECT_TRUE(msgs_.texts().contains(QStringLiteral("Foram encontradas inconsistencias, favor verificar.")));
  // isHidden asks about the image itself, whereas isVisible would also depend on the widgets
  // around it.
  EXPECT_FALSE(j.imgInconsImage->isHidden());
  EXPECT_EQ(j.imgInconsImage->property("indice").toInt(), 2);
  EXPECT_TRUE(j.close());
}

TEST_F(Janela, ConjuntoViraConsolidado) {
  TfrmBalanceteAUDESP j(dm_, nullptr);
  j.COMBOTIPO->setCurrentIndex(1);
  j.COMBOTIPOChange();
  EXPECT_EQ(j.COMBOTIPO->currentIndex(), 2);
  // The fallback also sets the entity to 0, the code under which consolidated balances are kept.
  EXPECT_EQ(j.editempresa->text(), QStringLiteral("0"));
  ASSERT_EQ(msgs_.texts().size(), 1);
  EXPECT_TRUE(msgs_.texts().first().startsWith(QStringLiteral("Esse tipo de Balancete não é utilizado")));
}

TEST_F(Janela, MesesTravadosEmVermelho) {
  sql(
      QStringLiteral("INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, TRAVA) VALUES (0, 1, 'SP', '2025', "
                     "'15/03/2025')"));
  TfrmBalanceteAUDESP j(dm_, nullptr);
  // The lock is applied when the list drops down. A lock date in the middle of March gives 2, so
  // the opening, January and February turn red and March stays open.
  j.RzMesDropDown();
  EXPECT_EQ(j.MESTRAVA, 2);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(j.RzMes->itemData(i, Qt::ForegroundRole).value<QColor>() == QColor(Qt::red), i <= 2) << i;
}

// The window over an isolated month with a journal: the print and the
// ledger of a double-clicked account.
class JanelaImpressao : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    plano();
    sql(
        QStringLiteral("INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CLNT1) VALUES (0, 1, 'BA', '2025', "
                       "'MUNICIPIO DE TESTE')"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    partida(1, QDate(2025, 1, 2), 4, "111", "211", "100.00");
    partida(1, QDate(2025, 3, 5), 4, "111", "211", "25.00");
    saldo(3, 1, QStringLiteral("11"), QStringLiteral("-"), 100, 25, 0);
    saldo(3, 1, QStringLiteral("111"), QStringLiteral("F"), 100, 25, 0);
    saldo(3, 1, QStringLiteral("211"), QStringLiteral("P"), -100, 0, 25);
    // Runs after the chart and the balances are in place and clears the nature of the titles only;
    // the analytic accounts keep theirs.
    sql(QStringLiteral("UPDATE CONPLA_TCE SET D_C = NULL WHERE TIPO = 'S'"));  // titles have no nature
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = QStringLiteral("BA");
    dm_.setContexto(ctx);
    j_ = std::make_unique<TfrmBalanceteAUDESP>(dm_, nullptr);
    // Output goes to the temporary folder, and the paths are set before any test prints.
    j_->ArquivoImpressao = dir_.filePath(QStringLiteral("balancete.pdf"));
    j_->ArquivoRazao = dir_.filePath(QStringLiteral("razao.pdf"));
    j_->RzMes->setCurrentIndex(3);
    j_->COMBOTIPO->setCurrentIndex(0);
    j_->COMBOTIPOChange();
    j_->editempresa->setText(QStringLiteral("1"));
    j_->btnvisualizarClick();
    // The tests of this class start with the check finished, so it cannot change the memo or the
    // buttons under them.
    dm_.AguardaVerificacao();
  }
  void TearDown() override {
    // The window refers to dm_ and must go before the fixture releases it.
    j_.reset();
    BalanceteFixture::TearDown();
  }
  void duploClique(const QString& balco) {
    // A grid row is not an index into Linhas once a filter hides rows, so linha translates it. The
    // handler works on the current row, which is why the row is selected first.
    for (int r = 0; r < j_->Modelo->rowCount(); ++r)
      if (dm_.Linhas()[static_cast<size_t>(j_->Modelo->linha(r))].BALCO == balco)
        j_->DBGrid1->setCurrentIndex(j_->Modelo->index(r, 0));
    j_->DBGrid1DblClick();
  }
  QTemporaryDir dir_;
  std::unique_ptr<TfrmBalanceteAUDESP> j_;
};

TEST_F(JanelaImpressao, ImprimeSoAsLinhasDoFiltro) {
  // A prefix that leaves only 211 of the three stored rows. The print follows it and carries no
  // totals.
  j_->edfiltraconta->setText(QStringLiteral("2"));
  j_->BitBtn3->click();
  const QString t = TextoPdf(j_->ArquivoImpressao);
  EXPECT_EQ(LinhaCom(t, QStringLiteral("DCR")), QStringLiteral("Demonstrativo de Contas do Razão - DCR"));
  EXPECT_TRUE(t.contains(QStringLiteral("CONTA 211")));
  EXPECT_FALSE(t.contains(QStringLiteral("CONTA 111")));
  EXPECT_FALSE(t.contains(QStringLiteral("TOTAIS")));
}

TEST_F(JanelaImpressao, DuploCliqueImprimeORazaoDoMes) {
  duploClique(QStringLiteral("111"));
  const QString t = TextoPdf(j_->ArquivoRazao);
  EXPECT_EQ(LinhaCom(t, QStringLiteral("111 - F")), QStringLiteral("111 - F (D)"));
  // The January entry of 100.00 lies before the period, so it appears as the previous balance and
  // not as a line. The March debit then gives 100 + 25 = 125.
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("SALDO ANTERIOR")).endsWith(QStringLiteral("100,00 D")))
      << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("05/03/2025")),
            QStringLiteral("05/03/2025 1 HIST 25,00 0,00 125,00 D"));
  EXPECT_FALSE(t.contains(QStringLiteral("02/01/2025")));
}

TEST_F(JanelaImpressao, DuploCliqueEmSinteticaOuSemEncerramento) {
  msgs_.clear();
  duploClique(QStringLiteral("11"));
  EXPECT_EQ(msgs_.texts(),
            QStringList{QStringLiteral("PARA EMITIR O RAZÃO DA CONTA! CLIQUE DUAS VEZES SOBRE UMA "
                                       "CONTA ANALITICA! ESSA CONTA É SINTÉTICA!")});
  msgs_.clear();
  // The grid is not read again, so the row of 111 is still there to click, while the ledger is now
  // asked for month 13, for which the journal has no closing entry.
  j_->RzMes->setCurrentIndex(13);
  duploClique(QStringLiteral("111"));
  EXPECT_EQ(msgs_.texts(), QStringList{QStringLiteral("Não foi encontrado nenhum lançamento de encerramento! "
                                                      "Portanto não será possível calcular o balancete!")});
  // Neither double click may leave a file behind.
  EXPECT_FALSE(QFile::exists(j_->ArquivoRazao));
}

TEST_F(JanelaImpressao, ImprimirDaPaginaValidacoesImprimeOMemo) {
  j_->ArquivoErros = dir_.filePath(QStringLiteral("erros.pdf"));
  j_->LABELEMPRESA->setText(QStringLiteral("PREFEITURA"));
  // Replaces whatever the check wrote, so the print can only have taken this text from the memo.
  // The heading comes from the entity's name and code and from the chosen type and month.
  j_->Memo1->setPlainText(QStringLiteral("-> CONTA 111 COM SALDO INVERTIDO"));
  ASSERT_TRUE(j_->BitBtn1->isEnabled());
  j_->BitBtn1->click();
  const QString t = TextoPdf(j_->ArquivoErros);
  EXPECT_EQ(LinhaCom(t, QStringLiteral("(UG:")), QStringLiteral("PREFEITURA (UG:1)"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("ISOLADO")), QStringLiteral("BALANCETE-ISOLADO"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Março")), QStringLiteral("Março"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("->")), QStringLiteral("-> CONTA 111 COM SALDO INVERTIDO"));
}

// Leaving the entity and group fields: the name of a known code, the lookup
// for an unknown one.
class JanelaCodigos : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    sql(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (5, 0, 'GRUPO SUL')"));
    j_ = std::make_unique<TfrmBalanceteAUDESP>(dm_, nullptr);
    j_->show();
  }
  void TearDown() override {
    j_.reset();
    BalanceteFixture::TearDown();
  }
  // Answers the next lookup with the row whose `campo` is `valor` (or
  // cancels it when empty) and says whether one was open.
  template <class Pesquisa>
  void respondePesquisa(const QString& campo, const QString& valor, bool& aberta) {
    // Must be called before the handler that opens the lookup, since that handler does not return
    // until the lookup closes. The timer fires in the lookup's own event loop. The two texts are
    // copied, but aberta is held by reference and has to outlive the call.
    QTimer::singleShot(0, j_.get(), [=, &aberta] {
      auto* w = qobject_cast<Pesquisa*>(QApplication::activeModalWidget());
      // With no modal window open, or one of another class, the cast gives null and aberta tells
      // the test so.
      aberta = w != nullptr;
      if (!w) return;
      if (valor.isEmpty()) {
        w->reject();
        return;
      }
      // Stops on the first row that matches. Without a match the last row stays current and is
      // accepted, so tests should ask for a value that exists.
      for (int r = 0; r < w->Grade->Modelo->rowCount(); ++r) {
        w->Grade->VaiPara(r);
        if (w->CampoAtual(campo).toString().trimmed() == valor) break;
      }
      w->accept();
    });
  }
  std::unique_ptr<TfrmBalanceteAUDESP> j_;
};

TEST_F(JanelaCodigos, EntidadeConhecidaOuPesquisada) {
  j_->editempresa->setText(QStringLiteral("1"));
  j_->editempresaExit();
  EXPECT_EQ(j_->LABELEMPRESA->text(), QStringLiteral("PREFEITURA"));
  EXPECT_EQ(j_->btnconsultapre->toolTip(), QStringLiteral("Consulta tabela de Entidades"));

  bool aberta = false;
  respondePesquisa<TFrmPesquisaEmpresa>(QStringLiteral("EMPRESA"), QStringLiteral("2"), aberta);
  // No entity has code 9, so leaving the field opens the lookup, and the chosen row replaces both
  // code and name.
  j_->editempresa->setText(QStringLiteral("9"));
  j_->editempresaExit();
  EXPECT_TRUE(aberta);
  EXPECT_EQ(j_->editempresa->text(), QStringLiteral("2"));
  EXPECT_EQ(j_->LABELEMPRESA->text(), QStringLiteral("CAMARA"));
  // After a lookup the focus goes back to the code field.
  EXPECT_EQ(j_->focusWidget(), j_->editempresa);

  // An empty code only clears the name. No lookup answer is prepared here, so one opening would
  // block the test.
  j_->editempresa->clear();
  j_->editempresaExit();
  EXPECT_TRUE(j_->LABELEMPRESA->text().isEmpty());
  EXPECT_TRUE(msgs_.texts().isEmpty());
}

TEST_F(JanelaCodigos, GrupoConhecidoOuPesquisado) {
  j_->edgrupo->setText(QStringLiteral("5"));
  j_->EdgrupoExit();
  EXPECT_EQ(j_->LBLGRUPO->text(), QStringLiteral("GRUPO SUL"));
  EXPECT_EQ(j_->spgrupo->toolTip(), QStringLiteral("Consulta tabela de Grupo de Entidades"));
  bool aberta = false;
  respondePesquisa<TFLocalizaEmpGrupo>(QStringLiteral("GRUPO"), QString(), aberta);
  j_->edgrupo->setText(QStringLiteral("7"));
  j_->EdgrupoExit();
  EXPECT_TRUE(aberta);
  // Cancelling keeps the typed code and leaves the name empty.
  EXPECT_EQ(j_->edgrupo->text(), QStringLiteral("7"));
  EXPECT_TRUE(j_->LBLGRUPO->text().isEmpty());
}

// São Paulo: "Recalcular" only for the entities whose balance is made here.
TEST_F(JanelaCodigos, RecalcularEmSaoPaulo) {
  // Gives entities 1 and 2 the same code, 10. It has to run before the next two inserts, or it
  // would overwrite their 30 and 40.
  sql(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 10"));
  sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (3, 'AUTARQUIA', 30)"));
  sql(QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP, GERA_AUDESP) VALUES (4, 'FUNDO', 40, 'S')"));
  const QString aviso = QStringLiteral(
      "O botão recalcular será desabilitado, pois, os valores serão calculados sobre a importação do "
      "balancete individual de cada entidade!!!");
  struct Caso {
    const char* estado;
    const char* tipoBalanc;
    const char* entidade;
    int mes;
    bool habilitado;
  };
  const Caso casos[] = {
      {"SP", "", "1", 3, true},                              // the client's own entity
      {"SP", "", "4", 3, true},                              // an entity that makes its own file
      {"SP", "", "2", 3, false},                             // any other
      {"SP", "G", "2", 3, true},                             // same court code as the client's entity
      {"SP", "G", "3", 0, true},                             // other code, opening month
      {"SP", "G", "3", 3, false}, {"BA", "", "3", 3, true},  // other states leave the button alone
  };
  for (const Caso& c : casos) {
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = QString::fromLatin1(c.estado);
    // Entity 1 is the client's own. With "G", entity 2 is allowed through the shared code 10,
    // while entity 3 with code 30 is allowed only for month 0.
    ctx.EmpresaCliente = QStringLiteral("1");
    ctx.TipoBalancCliente = QString::fromLatin1(c.tipoBalanc);
    dm_.setContexto(ctx);
    msgs_.clear();
    // An earlier case may have disabled the button, so each case starts from an enabled one.
    j_->btnrecalcular->setEnabled(true);
    j_->RzMes->setCurrentIndex(c.mes);
    j_->editempresa->setText(QString::fromLatin1(c.entidade));
    // The handler looks at the month and the entity, so both are set before it is called.
    j_->editempresaExit();
    EXPECT_EQ(j_->btnrecalcular->isEnabled(), c.habilitado) << c.estado << c.tipoBalanc << c.entidade;
    // The warning must come exactly when the button is disabled, and just once.
    EXPECT_EQ(msgs_.texts(), c.habilitado ? QStringList() : QStringList{aviso}) << c.entidade;
  }
}

TEST_F(JanelaCodigos, LogDeImpressaoDaJanela) {
  QString origem;
  // The log is opened through this callback, so the test sees the window's name without any log
  // window.
  j_->AbreLogImpressao = [&](const QString& o) { origem = o; };
  EXPECT_EQ(j_->btnLogImp->toolTip(), QStringLiteral("Log de impressão"));
  j_->btnLogImp->click();
  EXPECT_EQ(origem, QStringLiteral("frmBalanceteAUDESP"));
}

// The window opens tall enough for a screenful of rows, and the rows keep
// the stripes and colours of their meaning.
TEST_F(Janela, TamanhoECoresDaGrade) {
  plano();
  saldo(2, 1, QStringLiteral("11"), QStringLiteral("-"), 10, 0, 0);
  saldo(2, 1, QStringLiteral("111"), QStringLiteral("F"), 10, 0, 0);
  saldo(2, 1, QStringLiteral("211"), QStringLiteral("P"), 10, 0, 0);  // credit nature, positive
  TfrmBalanceteAUDESP j(dm_, nullptr);
  j.show();
  // Measured on the area of the rows, without the header: room for at least 12 of them.
  EXPECT_GE(j.DBGrid1->viewport()->height(), 12 * j.DBGrid1->verticalHeader()->defaultSectionSize());
  j.RzMes->setCurrentIndex(2);
  j.COMBOTIPO->setCurrentIndex(0);
  j.COMBOTIPOChange();
  j.editempresa->setText(QStringLiteral("1"));
  j.btnvisualizarClick();
  dm_.AguardaVerificacao();
  ASSERT_EQ(j.Modelo->rowCount(), 3);
  // The colours are asked from the model and not from the screen, so they do not depend on the
  // style in use.
  auto fundo = [&](int r, int c) { return j.Modelo->data(j.Modelo->index(r, c), Qt::BackgroundRole); };
  auto texto = [&](int r) { return j.Modelo->data(j.Modelo->index(r, 0), Qt::ForegroundRole); };
  EXPECT_EQ(fundo(0, 0).value<QBrush>().color(), QColor(0xEF, 0xEF, 0xE6));                // record 1
  EXPECT_EQ(fundo(1, 0).value<QBrush>().color(), QColor(0xF7, 0xF7, 0xEF));                // record 2
  EXPECT_EQ(fundo(1, 7).value<QBrush>().color(), QColor(0xA6, 0xCA, 0xF0));                // debit
  EXPECT_EQ(fundo(1, 8).value<QBrush>().color(), QColor(0xC0, 0xDC, 0xC0));                // credit
  EXPECT_TRUE(j.Modelo->data(j.Modelo->index(0, 0), Qt::FontRole).value<QFont>().bold());  // title
  EXPECT_EQ(texto(1).value<QBrush>().color(), QColor(Qt::blue));
  // 211 has credit nature and a balance of +10, so red with white text takes the place of the
  // stripe.
  EXPECT_EQ(fundo(2, 3).value<QBrush>().color(), QColor(Qt::red));  // inverted
  EXPECT_EQ(texto(2).value<QBrush>().color(), QColor(Qt::white));
}

// "Recalcular": the wait window of the first checks while the question is
// up, the report of the lines on titles printed before the warning on it.
class Recalcular : public IMessageService {
 public:
  // Takes over the messages for as long as the object lives and lets go in the destructor, so that
  // no box reaches an object that is gone.
  explicit Recalcular(const QString& pdf) : FPdf(pdf) { setMessageService(this); }
  ~Recalcular() override { setMessageService(nullptr); }
  // Records for each box what was on screen at that moment: the text, the details of the visible
  // wait windows and "impresso" if the PDF already exists. It then answers Yes where offered and
  // OK otherwise, so the handler runs on to its end.
  int Show(const TMessageRequest& r) override {
    QStringList aguarde;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* a = qobject_cast<Tfrmaguarde*>(w); a && a->isVisible()) aguarde << a->label_detalhe->text();
    Caixas << r.Text + QStringLiteral(" | ") + aguarde.join(u',') +
                  (QFile::exists(FPdf) ? QStringLiteral(" | impresso") : QString());
    return r.Buttons & mbYes ? mrYes : mrOk;
  }
  QStringList Caixas;

 private:
  QString FPdf;
};

TEST_F(JanelaImpressao, RecalcularImprimeLancamentosEmTitulos) {
  // A balanced pair of 2.00, so the only thing wrong with it is that the debit falls on the title
  // 11.
  lanc(1, QDate(2025, 3, 6), 4, QStringLiteral("11"), "2.00", "0");
  lanc(1, QDate(2025, 3, 6), 4, QStringLiteral("211"), "0", "2.00");
  j_->ArquivoTitulos = dir_.filePath(QStringLiteral("titulos.pdf"));
  j_->show();
  // Watches the same path the window prints to, which is how a box can tell that the report is
  // out.
  Recalcular caixas(j_->ArquivoTitulos);
  j_->btnrecalcularClick();
  dm_.AguardaVerificacao();
  ASSERT_GE(caixas.Caixas.size(), 2);
  EXPECT_EQ(caixas.Caixas.first(),
            QStringLiteral("Recalcular BALANCETE-ISOLADO Referente a Março? | Verificações Iniciais"));
  // The middle part is empty because no wait window is visible any more, and "impresso" shows that
  // the report came before the warning.
  EXPECT_TRUE(
      caixas.Caixas.contains(QStringLiteral("Os lançamentos mostrados anteriormente em contas títulos podem "
                                            "prejudicar o balancete! |  | impresso")))
      << caixas.Caixas.join(u'\n').toStdString();
  EXPECT_EQ(LinhaCom(TextoPdf(j_->ArquivoTitulos), QStringLiteral("06/03/2025")),
            QStringLiteral("5 06/03/2025 11 HIST 1 2,00 0,00"));
}

}  // namespace
