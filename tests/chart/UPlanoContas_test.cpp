// The court-list window of the chart relation: the stripes and the teal of
// the accounts that receive no entries, the search by description or, with
// "Filtrar por Conta", by the code's beginning on Enter, and the refusal of
// an account of TIPO "N".
#include "chart/UPlanoContas.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "tests/support/MessageRecorder.h"

namespace {

class ElencoTCE : public testing::Test {
 protected:
  QVector<TContaTCE> elenco_ = {{"2023", "1.1.1.1.1", "Disponível", "10", "N"},
                                {"2023", "1.1.1.1.1.01", "Caixa", "11", ""},
                                {"2023", "1.1.2.1.1.01", "Clientes", "12", ""},
                                {"2023", "2.1.1.1.1.01", "Pessoal a pagar", "21", ""}};
  QStringList codigos(const TFLTCE& j) {
    QStringList r;
    for (int l = 0; l < j.Grade->rowCount(); ++l) r << j.Grade->item(l, 0)->text();
    return r;
  }
  MessageRecorder msgs_;
};

TEST_F(ElencoTCE, CoresDasLinhas) {
  TFLTCE j(elenco_, QStringLiteral("1"), QStringLiteral("conta"));
  ASSERT_EQ(j.Grade->rowCount(), 3);
  EXPECT_EQ(j.Grade->item(0, 1)->background().color(), QColor(0, 128, 128));  // TIPO "N"
  EXPECT_EQ(j.Grade->item(0, 1)->foreground().color(), QColor(Qt::white));
  EXPECT_EQ(j.Grade->item(1, 1)->background().color(), QColor(0xF7, 0xF7, 0xEF));  // record 2
  EXPECT_EQ(j.Grade->item(2, 1)->background().color(), QColor(0xEF, 0xEF, 0xE6));  // record 3
  EXPECT_TRUE(j.BtnImportar->isHidden());                                          // developer mode only
}

TEST_F(ElencoTCE, FiltrarPorContaNoEnter) {
  TFLTCE j(elenco_, QStringLiteral("1"), QStringLiteral("conta"));
  j.EdPesquisa->setText(QStringLiteral("caix"));
  EXPECT_EQ(codigos(j), QStringList{"1.1.1.1.1.01"});
  j.EdPesquisa->clear();
  j.ChkFiltrarConta->setChecked(true);
  j.EdPesquisa->setText(QStringLiteral("1.1.2"));
  EXPECT_EQ(codigos(j).size(), 3);  // typing alone does not filter by code
  j.EnterPesquisa();
  EXPECT_EQ(codigos(j), QStringList{"1.1.2.1.1.01"});
  EXPECT_EQ(j.result(), 0);  // Enter filtered, it did not confirm
  j.EdPesquisa->clear();
  j.EnterPesquisa();
  EXPECT_EQ(codigos(j).size(), 3);
}

TEST_F(ElencoTCE, EnterConfirmaMenosContaTipoN) {
  TFLTCE j(elenco_, QStringLiteral("1"), QStringLiteral("conta"));
  j.Grade->setCurrentCell(0, 0);
  j.EnterPesquisa();
  EXPECT_EQ(msgs_.texts(),
            QStringList{QStringLiteral("CONTAS do Tipo \"N\" não podem Receber Lançamento.!")});
  EXPECT_EQ(j.result(), 0);
  j.Grade->setCurrentCell(1, 0);
  j.EnterPesquisa();  // TIPO empty, as the lists of 2023 on: accepted
  EXPECT_EQ(j.result(), 1);
  ASSERT_TRUE(j.Escolhida());
  EXPECT_EQ(j.Escolhida()->CODIGO, QStringLiteral("1.1.1.1.1.01"));
}

}  // namespace
