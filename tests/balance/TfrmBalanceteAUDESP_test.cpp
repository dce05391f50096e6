// The trial-balance window: "Visualizar" starts the checker, closing is
// refused while it runs and allowed after; the joint type falls back to the
// consolidated one.
#include "balance/TfrmBalanceteAUDESP.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "tests/balance/BalanceteFixture.h"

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

}  // namespace
