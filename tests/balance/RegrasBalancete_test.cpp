// The checker's catalogue beyond the first rules: group sums with their
// deductions and the court's renumbering from 2022, the restitutable rule
// 47.4.52 with its own sentences, the São Paulo commitment controls, the
// December closing 47.4.45 and the pairs written without padding.
#include <set>

#include "balance/TVerificadorBalancete.h"
#include "tests/balance/BalanceteFixture.h"

namespace {

// Each test stores a small ledger through final, runs the check through roda and compares the
// complete list of emitted lines. An empty list therefore means that no rule at all reported, so
// the balances of a passing case must also satisfy the other checks active for that state, year
// and month. That is why several tests store counterpart accounts that their own rule does not
// read. A failing case then usually changes balances with an UPDATE and runs again.
class Regras : public BalanceteFixture {
 protected:
  // An analytic account with a final balance in the month (entity 1); its
  // nature follows the balance, so that no balance is inverted.
  void final(int mes, const char* balco, double sf, const char* isf = "-") {
    const QString b = QString::fromLatin1(balco);
    // The insert succeeds only the first time a code is seen, so an account used in several months
    // is created once and later calls add just a balance. Its nature stays the one taken from the
    // first balance: a negative one gives C, zero or a positive one gives D. A later balance of
    // opposite sign in the same test would not change it.
    if (contas_.insert(b).second)
      conta(b, QStringLiteral("A"), sf < 0 ? QStringLiteral("C") : QStringLiteral("D"), QString(), {b});
    saldo(mes, 1, b, QString::fromLatin1(isf), sf, 0, 0);
  }
  // Returns the lines in the order they were emitted. The state is written only when the caller
  // passes a pointer, and tipo stays 0 unless a test asks for another balance type.
  QStringList roda(const char* est, int ano, int mes, bool mcasp = false, bool pagRet = false,
                   QString* estado = nullptr, int tipo = 0) {
    TPedidoVerificacao p = pedidoVerificacao(QString::fromLatin1(est), ano, mes, mcasp);
    p.PagRetExtra = pagRet;
    p.Tipo = tipo;
    QStringList linhas;
    // Both callbacks append to the same list, so a test sees the two streams interleaved in call
    // order and cannot tell which one a line came from.
    const QString e = ExecutaVerificacao(
        p, [&](const QString& t) { linhas << t; }, [&](const QString& t) { linhas << t; });
    if (estado) *estado = e;
    return linhas;
  }
  // GoogleTest builds a new fixture object for each test, so this set starts empty every time.
  std::set<QString> contas_;
};

// The single quotes belong to the expected text: this rule prints its account lists quoted, while
// 47.4.56-a prints them bare.
const QString k632 = QStringLiteral("'632100000','632200000','632600000','632700000','632900000'");
const QString k532 = QStringLiteral("'532100000','532200000','532600000','532700000'");

TEST_F(Regras, SomasDeEmpenhosPassamComSinaisOpostosEFalhamComDiferenca) {
  // 632200000 stays outside the remainders accounts of the budget cross-check.
  final(3, "632200000", -500);
  // One account per group is enough, as the others have no balance here. The credit of -500 and
  // the debit of 500 cancel, so the rule passes on opposite signs.
  final(3, "532200000", 500);
  QString estado;
  EXPECT_EQ(roda("BA", 2025, 3, false, false, &estado), QStringList());
  EXPECT_EQ(estado, QStringLiteral("OK"));

  // Leaves 500 against 400.5, which must be reported as 99,50. The report shows the credit group
  // without its minus sign.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 400.5 WHERE BALCO = '532200000'"));
  const QStringList esperado = {QStringLiteral("************ VALIDAÇÃO: 47.4.40 (IMPEDITIVO) **************"),
                                QStringLiteral("-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS ") + k632 +
                                    QStringLiteral(" DEVEM SER IGUAIS AO SALDO_FINAL DAS SEGUINTES CONTAS ") +
                                    k532,
                                QStringLiteral("->") + k632 + QStringLiteral(" => SALDO_FINAL=500,00"),
                                QStringLiteral("->") + k532 + QStringLiteral(" => SALDO_FINAL=400,50"),
                                QStringLiteral("->DIFERENÇA = 99,50"),
                                QStringLiteral(" ")};
  EXPECT_EQ(roda("BA", 2025, 3, false, false, &estado), esperado);
  EXPECT_EQ(estado, QStringLiteral("E"));
}

TEST_F(Regras, NumeracaoAnteriorA2022) {
  final(3, "632100000", -500);
  final(3, "532100000", 400);
  // The same pair of groups that reports as 47.4.40 in 2025 must carry the number 47.4.42 in 2021.
  // Only the heading is compared, and the assertion before it keeps front() off an empty list.
  const QStringList l = roda("BA", 2021, 3);
  ASSERT_FALSE(l.isEmpty());
  EXPECT_EQ(l.front(), QStringLiteral("************ VALIDAÇÃO: 47.4.42 (IMPEDITIVO) **************"));
}

TEST_F(Regras, Restituiveis47452) {
  final(3, "218810100", -300);
  // 300 against 200 is already a difference of 100, yet the first run must stay silent because
  // PagRetExtra is false. The same data reports once the flag is true.
  final(3, "895510000", 200);
  EXPECT_EQ(roda("SP", 2022, 3, false, false), QStringList());  // retentions not paid as extras
  const QStringList esperado = {
      QStringLiteral("47.4.52 (IMPEDITIVO)"),
      QStringLiteral("O saldo final dos Códigos Contábeis 2188_01xx e 895510000 devem ser iguais."),
      QStringLiteral("->218810100,218820100,218830100,218840100,218850100 => SALDO_FINAL=300,00"),
      QStringLiteral("->895510000 => SALDO_FINAL=200,00"),
      QStringLiteral("->DIFERENÇA = 100,00"),
      QStringLiteral(
          "OBS: Verifique se a movimentação contábil das contas 2188_01xx se são correspondentes a "
          "movimentação da 8955xx."),
      QStringLiteral(" ")};
  EXPECT_EQ(roda("SP", 2022, 3, false, true), esperado);
  // From 2023 the control account is 899510000: 895510000 is no longer read.
  const QStringList l2023 = roda("SP", 2023, 3, false, true);
  ASSERT_GE(l2023.size(), 4);
  EXPECT_EQ(l2023[1],
            QStringLiteral("O saldo final dos Códigos Contábeis 2188_01xx e 899510000 devem ser iguais."));
  EXPECT_EQ(l2023[3], QStringLiteral("->899510000 => SALDO_FINAL=0,00"));
}

TEST_F(Regras, LiquidacoesComDeducao47456a) {
  // 47.4.56-a compares this 100 with 80 + 50 - 30 = 100, so the deduction account has to be
  // subtracted for the first run to pass.
  final(3, "622130300", -100);
  final(3, "622920103", -80);
  final(3, "622920105", -50);
  final(3, "622920104", -30);
  final(3, "896110000", -100);  // 47.4.56-b: (80 + 50) - 30 against it
  final(3, "821130100", 100);   // 47.4.56-d: against 622130300
  // The liquidation is a financial liability, available by destination.
  final(3, "213110100", -100, "F");
  final(3, "821110000", 100);
  EXPECT_EQ(roda("SP", 2022, 3), QStringList());

  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -20 WHERE BALCO = '622920104'"));
  // The smaller deduction makes the group 80 + 50 - 20 = 110. Moving 896110000 to 110 as well
  // keeps 47.4.56-b balanced, so only 47.4.56-a reports, with 100 against 110 shown as a positive
  // 10,00.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -110 WHERE BALCO = '896110000'"));
  const QStringList esperado = {
      QStringLiteral("************************ VALIDAÇÃO: 47.4.56-a (IMPEDITIVO) **************************"),
      QStringLiteral(
          "-> MOVIMENTO DE SALDO_FINAL DAS SEGUINTES CONTAS 622130300 DEVEM SER IGUAIS AO SALDO_FINAL "
          "DAS SEGUINTES CONTAS 622920103,622920105"),
      QStringLiteral("->622130300 => SALDO_FINAL=100,00"),
      QStringLiteral("->622920103,622920105 MENOS O SALDO DE 622920104 => SALDO_FINAL=110,00"),
      QStringLiteral("->DIFERENÇA = 10,00"),
      QStringLiteral(" ")};
  EXPECT_EQ(roda("SP", 2022, 3), esperado);
  // Outside São Paulo the group does not run.
  EXPECT_EQ(roda("BA", 2022, 3), QStringList());
}

TEST_F(Regras, Encerramento47445PorMesEEstado) {
  // 632200000 balances 532100000 in the commitment sums (47.4.40) and is
  // no remainders account of the budget cross-check.
  for (int mes : {12, 13}) {
    final(mes, "532100000", 10);
    final(mes, "632200000", -10);
  }
  struct Caso {
    const char* est;
    int ano, mes;
    const char* mensagem;  // empty: no finding
  };
  const Caso casos[] = {
      {"BA", 2025, 12,
       "->O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO "
       "CONTAS='531100000','532100000'"},
      {"RO", 2025, 12, ""},
      {"RO", 2025, 13,
       "->O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES 13 CONTAS='531100000','532100000'"},
      {"BA", 2025, 13, ""},
  };
  for (const Caso& c : casos) {
    const QStringList l = roda(c.est, c.ano, c.mes);
    // An empty message is recognised by its terminating zero in the first position.
    if (!c.mensagem[0]) {
      EXPECT_EQ(l, QStringList()) << c.est << c.mes;
      continue;
    }
    // 531100000 is named in the sentence but has no balance, so the detail lists 532100000 alone.
    const QStringList esperado = {
        QStringLiteral("************ VALIDAÇÃO: 47.4.45 (IMPEDITIVO) **************"),
        QString::fromUtf8(c.mensagem), QStringLiteral("532100000  =>SALDO_FINAL= 10,00 CONTA 532100000"),
        QStringLiteral(" ")};
    EXPECT_EQ(l, esperado) << c.est << c.mes;
  }
}

TEST_F(Regras, ParesEscritosSemPreenchimento) {
  final(3, "522100000", 1000);
  final(3, "822110100", -1000);
  // The schedule 822110100 holds the updated appropriation.
  sql(QStringLiteral(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (1, 1, 1, 'N', 1000)"));
  EXPECT_EQ(roda("BA", 2021, 3, true), QStringList());
  // One cent is enough to break the equality: 1.000,01 against 1.000,00.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 1000.01 WHERE BALCO = '522100000'"));
  const QStringList esperado = {
      QStringLiteral("************ VALIDAÇÃO: 47.4.26 (IMPEDITIVO) **************"),
      QStringLiteral("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '522100000','822110100' DEVEM SER IDÊNTICOS"),
      QStringLiteral("522100000  =>SALDO FINAL= 1.000,01 CONTA 522100000"),
      QStringLiteral("822110100  =>SALDO FINAL= 1.000,00 CONTA 822110100"),
      QString(),
      QStringLiteral(" ")};
  EXPECT_EQ(roda("BA", 2021, 3, true), esperado);
  EXPECT_EQ(roda("BA", 2022, 3, true), QStringList());  // 47.4.26 ends in 2021
}

TEST_F(Regras, ReceitaArrecadadaContraOModuloContas) {
  final(3, "621200000", -150);
  sql(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA) VALUES (1, 10, 1, 'N')"));
  sql(QStringLiteral("INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA) VALUES (2, 11, 1, 'S')"));
  // Of the three receipts only this one counts for March. It falls on the last day of the month,
  // which is included; the second is dated a day later and the third belongs to the entry marked
  // EXTRA 'S'. That gives 100 against the 150 in the ledger. Counting either of the others would
  // bring the sum to 150 and hide the finding.
  sql(QStringLiteral(
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (1, 10, '2025-03-31', 100)"));
  sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (2, 10, '2025-04-01', 50)"));
  sql(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, VAREC) VALUES (3, 11, '2025-03-02', 50)"));
  const QStringList esperado = {
      QStringLiteral("************* RECEITA ARRECADADA ->ERRO NO SALDO FINAL ******************"),
      QStringLiteral(
          "-> O SALDO FINAL DAS RECEITAS ARRECADADAS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE ARRECADADO DE "
          "RECEITAS ATÉ O PERIODO DO MÓDULO CONTAS"),
      QStringLiteral("-> SALDO FINAL NO MÊS 03 DE RECEITAS NO DIÁRIO => 150,00"),
      QStringLiteral("-> SALDO FINAL EM 31.03.2025 DE RECEITAS ARRECADAS NO CONTAS => 100,00"),
      QStringLiteral("-> DIFERENÇA = 50,00"),
      QStringLiteral(
          "OBS: Tire o Balancete da Receita em 31.03.2025 no módulo contas e confronte com o saldo final "
          "da conta 621200000 do balancete de verificação do díario no Mês 03"),
      QStringLiteral(" ")};
  EXPECT_EQ(roda("BA", 2025, 3), esperado);
  // The consolidated balance and the closing months are not compared.
  EXPECT_EQ(roda("BA", 2025, 3, false, false, nullptr, 2), QStringList());
  // Brings the second receipt into March, so 100 + 50 matches the 150 while the extra one remains
  // excluded.
  sql(QStringLiteral("UPDATE RECEIT SET DTLAN = '2025-03-30' WHERE PK_RECEIT = 2"));
  EXPECT_EQ(roda("BA", 2025, 3), QStringList());
}

TEST_F(Regras, AtivoFinanceiroSicapTO) {
  final(3, "113100000", 500, "F");  // a financial asset outside cash and investments
  final(3, "112000000", 70, "P");   // permanent: not a financial asset
  final(3, "821110000", -500);      // available by destination
  // The control side is 600 - 100 = 500, equal to the financial asset of 500. Including the
  // permanent 70 would break the match.
  final(3, "721100000", 600);
  final(3, "821140000", -100);
  EXPECT_EQ(roda("TO", 2025, 3), QStringList());
  EXPECT_EQ(roda("BA", 2025, 3), QStringList());
  // Raises the control side to 650 - 100 = 550. The difference is asset minus control and keeps
  // its sign, hence -50,00, unlike the positive 10,00 of 47.4.56-a.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 650 WHERE BALCO = '721100000'"));
  const QStringList esperado = {
      QString(),
      QString(),
      QStringLiteral("****************************** (ERRO: REGRA SICAP BV12 DE CONFERENCIA DE SALDOS) "
                     "****************************"),
      QStringLiteral("->OS SALDOS DO ATIVO FINANCEIRO(1XXX \"F\") DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                     "CONTAS(7211XXXXXXX"),
      QStringLiteral("MENOS O SALDO DA CONTA (82114XXXXXX + 82115XXXXXX)!"),
      QString(),
      QStringLiteral("SALDO FINAL"),
      QStringLiteral("ATIVO(1XXX \"F\") = 500,00"),
      QStringLiteral("(7211XXXXXX) MENOS (82114XXXXXX + 82115XXXXXX)  = 550,00"),
      QStringLiteral("DIFERENÇA = -50,00"),
      QString(109, u'*'),
      QStringLiteral(" ")};
  EXPECT_EQ(roda("TO", 2025, 3), esperado);
}

}  // namespace
