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
#include <QTemporaryDir>

#include "tests/balance/BalanceteFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

class Janela : public BalanceteFixture {};

TEST_F(Janela, VerificacaoEmCursoImpedeFechar) {
  plano();
  saldo(2, 1, QStringLiteral("111"), QStringLiteral("F"), 100, 0, 0);
  TfrmBalanceteAUDESP j(dm_, nullptr);
  j.ModoPrincipal();
  j.show();
  j.RzMes->setCurrentIndex(2);
  j.COMBOTIPO->setCurrentIndex(0);
  j.COMBOTIPOChange();
  j.editempresa->setText(QStringLiteral("1"));
  j.btnvisualizarClick();
  EXPECT_EQ(j.Modelo->rowCount(), 1);
  EXPECT_EQ(dm_.LInconsistencias, QStringLiteral("C"));
  EXPECT_FALSE(j.btnvisualizar->isEnabled());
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
  EXPECT_TRUE(j.close());
}

TEST_F(Janela, ConjuntoViraConsolidado) {
  TfrmBalanceteAUDESP j(dm_, nullptr);
  j.COMBOTIPO->setCurrentIndex(1);
  j.COMBOTIPOChange();
  EXPECT_EQ(j.COMBOTIPO->currentIndex(), 2);
  EXPECT_EQ(j.editempresa->text(), QStringLiteral("0"));
  ASSERT_EQ(msgs_.texts().size(), 1);
  EXPECT_TRUE(msgs_.texts().first().startsWith(QStringLiteral("Esse tipo de Balancete não é utilizado")));
}

TEST_F(Janela, MesesTravadosEmVermelho) {
  sql(
      QStringLiteral("INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, TRAVA) VALUES (0, 1, 'SP', '2025', "
                     "'15/03/2025')"));
  TfrmBalanceteAUDESP j(dm_, nullptr);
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
    sql(QStringLiteral("UPDATE CONPLA_TCE SET D_C = NULL WHERE TIPO = 'S'"));  // titles have no nature
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = QStringLiteral("BA");
    dm_.setContexto(ctx);
    j_ = std::make_unique<TfrmBalanceteAUDESP>(dm_, nullptr);
    j_->ArquivoImpressao = dir_.filePath(QStringLiteral("balancete.pdf"));
    j_->ArquivoRazao = dir_.filePath(QStringLiteral("razao.pdf"));
    j_->RzMes->setCurrentIndex(3);
    j_->COMBOTIPO->setCurrentIndex(0);
    j_->COMBOTIPOChange();
    j_->editempresa->setText(QStringLiteral("1"));
    j_->btnvisualizarClick();
    dm_.AguardaVerificacao();
  }
  void TearDown() override {
    j_.reset();
    BalanceteFixture::TearDown();
  }
  void duploClique(const QString& balco) {
    for (int r = 0; r < j_->Modelo->rowCount(); ++r)
      if (dm_.Linhas()[static_cast<size_t>(j_->Modelo->linha(r))].BALCO == balco)
        j_->DBGrid1->setCurrentIndex(j_->Modelo->index(r, 0));
    j_->DBGrid1DblClick();
  }
  QTemporaryDir dir_;
  std::unique_ptr<TfrmBalanceteAUDESP> j_;
};

TEST_F(JanelaImpressao, ImprimeSoAsLinhasDoFiltro) {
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
  j_->RzMes->setCurrentIndex(13);
  duploClique(QStringLiteral("111"));
  EXPECT_EQ(msgs_.texts(), QStringList{QStringLiteral("Não foi encontrado nenhum lançamento de encerramento! "
                                                      "Portanto não será possível calcular o balancete!")});
  EXPECT_FALSE(QFile::exists(j_->ArquivoRazao));
}

TEST_F(JanelaImpressao, ImprimirDaPaginaValidacoesImprimeOMemo) {
  j_->ArquivoErros = dir_.filePath(QStringLiteral("erros.pdf"));
  j_->LABELEMPRESA->setText(QStringLiteral("PREFEITURA"));
  j_->Memo1->setPlainText(QStringLiteral("-> CONTA 111 COM SALDO INVERTIDO"));
  ASSERT_TRUE(j_->BitBtn1->isEnabled());
  j_->BitBtn1->click();
  const QString t = TextoPdf(j_->ArquivoErros);
  EXPECT_EQ(LinhaCom(t, QStringLiteral("(UG:")), QStringLiteral("PREFEITURA (UG:1)"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("ISOLADO")), QStringLiteral("BALANCETE-ISOLADO"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Março")), QStringLiteral("Março"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("->")), QStringLiteral("-> CONTA 111 COM SALDO INVERTIDO"));
}

}  // namespace
