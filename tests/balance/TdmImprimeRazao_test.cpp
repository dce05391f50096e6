// The ledger's running balances: the balance before the period, entries by
// account, fund kind, entity and date, and the closing months.
#include "balance/TdmImprimeRazao.h"

#include "tests/balance/BalanceteFixture.h"

namespace {

class Razao : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    plano();
    partida(1, QDate(2025, 1, 1), 1, "111", "211", "100.00");
    partida(2, QDate(2025, 3, 3), 4, "111", "211", "7.00");
    partida(1, QDate(2025, 3, 20), 4, "211", "111", "150.00");
    partida(1, QDate(2025, 3, 10), 4, "111", "211", "20.00");
    partida(1, QDate(2025, 12, 31), 34, "211", "111", "5.00");
  }
  static QStringList linhas(const std::vector<TLancamentoRazao>& r) {
    QStringList s;
    for (const auto& l : r)
      s << l.CONTA + u' ' + QString::number(l.UG) + u' ' + l.DATAE.toString(QStringLiteral("dd/MM")) + u' ' +
               l.SALDO_ANTERIOR.toString(2) + l.D_C_ANTERIOR + u' ' + l.SALDO.toString(2) + l.D_C;
    return s;
  }
};

TEST_F(Razao, SaldosCorridosDeTodasAsEntidades) {
  TFiltros f;
  f.dbbalco = QStringLiteral("111");
  f.de = QDate(2025, 3, 1);
  f.ate = QDate(2025, 3, 31);
  f.CheckListBox1 = {QStringLiteral("1 - Saldo de Abertura"), QStringLiteral("4 - Movimentação")};
  TFDConnection& c = *c_;
  // Entity 1 by date, then entity 2, the balance carried over between them.
  const QStringList esperado = {"111(F) 1 10/03 100.00D 120.00D", "111(F) 1 20/03 120.00D -30.00C",
                                "111(F) 2 03/03 -30.00C -23.00C"};
  EXPECT_EQ(linhas(TdmImprimeRazao(c).PreparaRazao(f)), esperado);

  f.REntidade = 1;
  f.editempresa = QStringLiteral("2");
  EXPECT_EQ(linhas(TdmImprimeRazao(c).PreparaRazao(f)), QStringList{"111(F) 2 03/03 0.00D 7.00D"});
}

TEST_F(Razao, MesDeFinalizacao) {
  TFiltros f;
  f.Tag = 14;
  f.dbbalco = QStringLiteral("111");
  f.de = QDate(2025, 12, 1);
  f.ate = QDate(2025, 12, 31);
  f.CheckListBox1 = {QStringLiteral("34 - Encerramento Final")};
  // Before: every kind up to 33 until the end of the period (100 + 7 - 150 + 20).
  EXPECT_EQ(linhas(TdmImprimeRazao(*c_).PreparaRazao(f)), QStringList{"111(F) 1 31/12 -23.00C -28.00C"});
}

}  // namespace
