// The checker's groups of the system sums (9.5.5 to 9.5.11), the opening and
// closing months (9.5.17, 9.5.14, 9.5.35), the inverted balances (47.4.1,
// the commitments to pay) with the advice under each account, and the
// advances alert. Each group runs alone on the test database, with the
// entity filter of an isolated balance of entity 1.
#include <set>

#include "balance/OrientacoesSaldoInvertido.h"
#include "balance/RegrasGrupos.h"
#include "balance/TVerificadorBalancete.h"
#include "tests/balance/BalanceteFixture.h"

namespace {

// What one run of a rule leaves behind. When aplica is false the rule was not executed, so the
// lists are empty and both flags keep their false defaults; a test that expects silence should
// therefore check aplica too, or an inapplicable rule would look like a passing one.
struct Resultado {
  bool aplica = false;
  QStringList linhas;
  std::vector<TErroVerificacao> erros;
  QStringList consultas;
  bool erro = false, alerta = false;
};

// Each test fills the chart and the monthly balances through analitica and mes, then calls roda or
// orientacoes, which read the same connection c_. The chart row carries the nature and class, the
// balance row the amounts, so an account normally needs both to take part in a rule.
class Sistemas : public BalanceteFixture {
 protected:
  // An analytic account with the chart columns the rules read.
  void analitica(const char* balco, const char* dc, const char* grupo = "", const char* encerra = "",
                 const char* inverte = "", const char* titulo = nullptr, const char* isf = "") {
    const QString b = QString::fromLatin1(balco);
    TFDQuery q(c_.get());
    q.setSQL(
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, GRUPO, ENCERRA, INVERTE_SALDO, "
                       "IDENTIFICADOR_SUP_FINAN) "
                       "VALUES (:B, :T, :TP, :DC, :G, :E, :I, :ISF)"));
    // An empty string becomes SQL NULL, so a column left at its default argument is stored as
    // absent and not as an empty text. The lambda reads the first character, so grupo, encerra,
    // inverte and isf must not be null pointers; titulo alone accepts nullptr.
    auto nulo = [](const char* v) { return *v ? QVariant(QString::fromLatin1(v)) : QVariant(); };
    q.ParamByName(QStringLiteral("B")).setAsString(b);
    // Without a title the account is called "CONTA " plus its code, which is why the expected
    // lines read like "111100000-CONTA 111100000". Given titles are decoded as UTF-8 because they
    // carry accents; the other arguments are plain codes.
    q.ParamByName(QStringLiteral("T"))
        .setAsString(titulo ? QString::fromUtf8(titulo) : QStringLiteral("CONTA ") + b);
    q.ParamByName(QStringLiteral("TP")).setAsString(QStringLiteral("A"));
    q.ParamByName(QStringLiteral("DC")).setAsString(QString::fromLatin1(dc));
    q.ParamByName(QStringLiteral("G")).setValue(nulo(grupo));
    q.ParamByName(QStringLiteral("E")).setValue(nulo(encerra));
    q.ParamByName(QStringLiteral("I")).setValue(nulo(inverte));
    q.ParamByName(QStringLiteral("ISF")).setValue(nulo(isf));
    q.ExecSQL();
  }
  // A balance row of entity 1 (final balance = initial + debits - credits).
  void mes(int m, const char* balco, double si, double d, double c, int ug = 1) {
    // The sign tells the side, whatever the nature of the account: debit balances are positive and
    // credit balances negative. For example si 0, d 0, c 2.5 gives a final balance of -2.5, which
    // is correct for a credit account and inverted for a debit one.
    saldo(m, ug, QString::fromLatin1(balco), QStringLiteral("-"), si, d, c);
  }

  TPedidoVerificacao pedido(const char* est, int ano, int m, bool mcasp) {
    return pedidoVerificacao(QString::fromLatin1(est), ano, m, mcasp);
  }

  // Runs one catalogue entry when it applies.
  Resultado roda(const TRegraBalancete& regra, const char* est, int ano, int m, bool mcasp = false) {
    Resultado r;
    TPedidoVerificacao p = pedido(est, ano, m, mcasp);
    // The callbacks write into r by reference and are attached before the execution context is
    // built from p. That works because r outlives both p and x within this call.
    p.RegistraErro = [&](const TErroVerificacao& e) { r.erros.push_back(e); };
    // The SQL text alone is kept and the bound parameters are dropped, so tests can count queries
    // or search their text but not check the values sent.
    p.RegistraConsulta = [&](const QString& sql, const QVariantMap&) { r.consultas << sql; };
    TExecucaoVerificacao x(p, *c_);
    // The rule is called directly here, so the entity filter is set by hand. It relies on the
    // alias A in the rule's query; without it the rows that some tests insert for entity 2 would
    // enter the sums and listings.
    x.FiltroUG = QStringLiteral(" AND A.UG=1");
    x.Escreve = [&](const QString& t) { r.linhas << t; };
    // A catalogue entry with no Aplica function counts as applying to every request. Testing the
    // function object first also avoids calling an empty one.
    r.aplica = !regra.Aplica || regra.Aplica(x);
    if (r.aplica) regra.Executa(x);
    // The flags live in the execution context, which dies with this call, so they are copied out
    // after Executa has had its chance to set them.
    r.erro = x.ErroInconsistencia;
    r.alerta = x.AlertaInconsistencia;
    return r;
  }

  // The advice lines alone.
  QStringList orientacoes(const char* balco, const char* titulo, int ano = 2025, bool mcasp = false) {
    // The month is fixed at 3 and no entity filter is set. The code and title go straight to the
    // advice function, so most callers need no chart row for the account; 999000000, for instance,
    // is used without one.
    const TPedidoVerificacao p = pedido("BA", ano, 3, mcasp);
    TExecucaoVerificacao x(p, *c_);
    QStringList l;
    x.Escreve = [&](const QString& t) { l << t; };
    ORIENTACOES_SALDO_INVERTIDO(x, QString::fromLatin1(balco), QString::fromUtf8(titulo));
    return l;
  }
};

QString estrelas(int n) { return QString(n, u'*'); }
QString tracos(int n) { return QString(n, u'-'); }
// The listings are compared character by character, so this text must match the rule's own wording
// exactly, including spacing and accents. The commitments listing prints it before and after the
// accounts, the 47.4.1 listings only after them.
const QString kS1 = QStringLiteral(
    "SOLUÇÃO: IMPRIMA O RAZÃO DE CADA UMA DAS CONTAS E VERIFIQUE SE A CONTA POSSUÍ SALDO INICIAL E SE OS "
    "SEUS "
    "LANÇAMENTOS ESTÃO CORRETOS!");

// The codes of the account lines ->CONTA "code-title" ...
std::set<QString> contasListadas(const QStringList& linhas) {
  // The prefix is 9 characters long, so the code starts at position 9. The search for the dash
  // starts there too, otherwise it would stop at the one in "->". For ->CONTA "631500000-..." the
  // dash is at 18, which gives 9 characters. The set drops order and duplicates, so use it where
  // the row order does not matter.
  std::set<QString> r;
  for (const QString& l : linhas)
    if (l.startsWith(QLatin1String("->CONTA \""))) r.insert(l.mid(9, l.indexOf(u'-', 9) - 9));
  return r;
}

// The heading lines of the advice blocks.
QStringList cabecalhos(const QStringList& linhas) {
  // A heading has seven spaces and then dashes, while the text below it is indented by ten spaces
  // and the separators start at the margin. The prefix therefore picks one line per advice block,
  // in the order the blocks were written.
  QStringList r;
  for (const QString& l : linhas)
    if (l.startsWith(QLatin1String("       ---"))) r << l;
  return r;
}

// The first run has both systems in balance: 100 against -100 for group C and 30 against -30 for
// group O. The three extra rows would each break a sum if the filter on group, entity or month
// were lost, so an empty listing proves all three filters at once.
TEST_F(Sistemas, SomasDosSistemasCompensadoEOrcamentario) {
  analitica("711000000", "D", "C");
  analitica("811000000", "C", "C");
  analitica("522000000", "D", "O");
  analitica("622000000", "C", "O");
  analitica("111000000", "D", "P");
  mes(3, "711000000", 0, 100, 0);
  mes(3, "811000000", 0, 0, 100);
  mes(3, "522000000", 0, 30, 0);
  mes(3, "622000000", 0, 0, 30);
  mes(3, "111000000", 500, 0, 0);    // patrimonial: not summed
  mes(3, "711000000", 70, 0, 0, 2);  // another entity
  mes(4, "711000000", 70, 0, 0);     // another month
  Resultado r = roda(RegraSistemasCompensadoOrcamentario(), "BA", 2025, 3);
  EXPECT_TRUE(r.aplica);
  EXPECT_EQ(r.linhas, QStringList());
  EXPECT_FALSE(r.erro);

  // A direct UPDATE bypasses the helper that computes the final balance, so both columns are set
  // together: 50 + 100 = 150. The UG condition spares the 711000000 row of entity 2.
  sql(QStringLiteral(
      "UPDATE CONPLA_TCE_MES SET SALDO_INICIAL = 50, SALDO_FINAL = 150 WHERE MES = 3 AND UG = 1 "
      "AND BALCO = '711000000'"));
  sql(QStringLiteral(
      "UPDATE CONPLA_TCE_MES SET CREDI = 100.5, SALDO_FINAL = -100.5 WHERE MES = 3 AND BALCO = "
      "'811000000'"));
  // Less than half a cent of credit: the rounded movements agree, the exact
  // final sum does not.
  sql(QStringLiteral(
      "UPDATE CONPLA_TCE_MES SET CREDI = 30.004, SALDO_FINAL = -30.004 WHERE MES = 3 AND BALCO = "
      "'622000000'"));
  const QString linha = QStringLiteral("------------------------------------------------");
  // Within a system the order is initial balances, movements, final balances, which is why 9.5.6
  // precedes 9.5.5. The compensated final sum is 150 - 100.5 = 49.5. The budget one is 30 - 30.004
  // = -0.004: it is reported because it is not exactly zero, yet prints as 0,00 without a minus
  // sign.
  const QStringList esperado = {
      QStringLiteral("--------------------------VALIDAÇÃO 9.5.6 (INDICATIVO)") + linha,
      QStringLiteral(
          "SOMATÓRIA DOS SALDOS INICIAIS NO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:50,00"),
      QStringLiteral("--------------------------VALIDAÇÃO 9.5.5 (IMPEDITIVO)") + linha,
      QStringLiteral(
          "SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DO SISTEMA \"COMPENSADO\" DEVEM SER IGUAIS! O "
          "VALOR ATUAL É: C->100,50 D->100,00"),
      QStringLiteral("--------------------------VALIDAÇÃO 9.5.7 (INDICATIVO)") + linha,
      QStringLiteral(
          "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"COMPENSADO\" DEVEM SER ZERO O VALOR ATUAL É:49,50"),
      QStringLiteral("--------------------------VALIDAÇÃO 9.5.10 (INDICATIVO)") + linha,
      QStringLiteral(
          "SOMATÓRIA DOS SALDOS FINAIS DO SISTEMA \"ORÇAMENTÁRIO\" DEVEM SER ZERO O VALOR ATUAL É:0,00"),
  };
  r = roda(RegraSistemasCompensadoOrcamentario(), "BA", 2025, 3);
  EXPECT_EQ(r.linhas, esperado);
  // The group raises the error flag and leaves the alert flag alone, although three of its four
  // headings say INDICATIVO.
  EXPECT_TRUE(r.erro);
  EXPECT_FALSE(r.alerta);
}

TEST_F(Sistemas, AberturaEEncerramentoSoNosSeusMeses) {
  struct Caso {
    int mes;
    bool mcasp, aplica;
  };
  // Month 1 applies with or without mcasp, and month 14 only with it. Month 0 never triggers the
  // rule by itself: its opening rows are read while checking January, as the next test shows.
  const Caso casos[] = {{1, false, true}, {1, true, true},    {2, true, false}, {0, true, false},
                        {14, true, true}, {14, false, false}, {13, true, false}};
  for (const Caso& c : casos)
    EXPECT_EQ(roda(RegraAberturaEncerramento(), "BA", 2025, c.mes, c.mcasp).aplica, c.aplica)
        << c.mes << ' ' << c.mcasp;
  // The movement rule needs month 14 but not mcasp, which is left at false here, and the state PI
  // is exempt.
  EXPECT_EQ(roda(RegraMovimentoEncerramento(), "BA", 2025, 14).aplica, true);
  EXPECT_EQ(roda(RegraMovimentoEncerramento(), "BA", 2025, 13).aplica, false);
  EXPECT_EQ(roda(RegraMovimentoEncerramento(), "PI", 2025, 14).aplica, false);
}

TEST_F(Sistemas, SaldosIniciais9517) {
  analitica("111100000", "D", "P", "1");
  analitica("111200000", "D", "P", "1");
  analitica("218919903", "C", "P", "1");
  analitica("112000000", "D", "P", "1");
  analitica("211000000", "C", "P", "12");
  analitica("311000000", "D", "P");
  analitica("891100000", "D", "C");
  analitica("113000000", "D", "P");
  mes(1, "111100000", 10, 0, 0);
  mes(1, "111200000", 0, 0, 2.5);
  mes(1, "218919903", 0, 0, 40);   // left out by the court
  mes(1, "112000000", 5, 0, 5);    // back at zero
  mes(0, "211000000", -70, 0, 0);  // closing class 12
  mes(0, "311000000", 15, 0, 0);   // prefix 3
  mes(0, "891100000", 8, 0, 0);    // prefix 8911
  mes(0, "113000000", 9, 0, 0);    // no closing class: may open with a balance
  analitica("421000000", "C", "P");
  mes(0, "421000000", 0.004, 0, 0);  // less than half a cent
  const QString indicativo = QStringLiteral(
      "--------------------------VALIDAÇÃO 9.5.17 "
      "(INDICATIVO)------------------------------------------------");
  const QString impeditivo = QStringLiteral(
      "--------------------------VALIDAÇÃO 9.5.17 "
      "(IMPEDITIVO)------------------------------------------------");
  const QStringList janeiro = {
      indicativo,
      QStringLiteral(
          "A CONTA 111100000-CONTA 111100000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->10,00"),
      indicativo,
      QStringLiteral(
          "A CONTA 111200000-CONTA 111200000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->-2,50"),
  };
  // Without mcasp the month 0 rows are not examined, so the two January findings are the whole
  // output even though three opening rows break the rule.
  Resultado r = roda(RegraAberturaEncerramento(), "BA", 2025, 1);
  EXPECT_EQ(r.linhas, janeiro);
  EXPECT_TRUE(r.erro);

  // With mcasp the January findings come first, unchanged, and the opening rows follow. The ASSERT
  // also proves that at least four lines exist, which the begin() + 4 below depends on.
  r = roda(RegraAberturaEncerramento(), "BA", 2025, 1, true);
  ASSERT_EQ(r.linhas.mid(0, 4), janeiro);
  // The opening rows, in whatever order the database gives them.
  const std::set<QString> abertura(r.linhas.begin() + 4, r.linhas.end());
  // The three identical headers collapse into one element of the set. The size check after it
  // makes up for that: 4 January lines plus 3 pairs of header and message make 10.
  const std::set<QString> esperado = {
      impeditivo,
      QStringLiteral("A CONTA 211000000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->-70,00"),
      QStringLiteral("A CONTA 311000000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->15,00"),
      QStringLiteral("A CONTA 891100000 DEVE INICIAR O EXERCÍCIO COM ZERO! SALDO INICIAL->8,00"),
  };
  EXPECT_EQ(abertura, esperado);
  EXPECT_EQ(r.linhas.size(), 10);  // the header before each of the three rows
}

// 411000000 and 111000000 both have no closing class, yet only the first must end at zero; the 300
// left on 111000000 is accepted. 631000000 has closing class 13 and a zero balance, so it is not
// listed.
TEST_F(Sistemas, SaldosFinais9514SoEscritosEmSaoPaulo) {
  analitica("411000000", "C", "P");
  analitica("631000000", "C", "O", "13");
  analitica("111000000", "D", "P");
  mes(14, "411000000", -20, 0, 0);
  mes(14, "631000000", 0, 0, 0);  // closed
  mes(14, "111000000", 300, 0, 0);
  const QStringList esperado = {
      QStringLiteral(
          "---------------VALIDAÇÃO 9.5.14 (IMPEDITIVO)---------------------------------------------"),
      QStringLiteral(
          "A CONTA 411000000-CONTA 411000000 DEVE ENCERRAR O EXERCÍCIO COM ZERO! SALDO FINAL->-20,00"),
  };
  Resultado r = roda(RegraAberturaEncerramento(), "SP", 2025, 14, true);
  EXPECT_EQ(r.linhas, esperado);
  EXPECT_TRUE(r.erro);
  r = roda(RegraAberturaEncerramento(), "BA", 2025, 14, true);
  EXPECT_EQ(r.linhas, QStringList());
  EXPECT_FALSE(r.erro);
  // The other state produces the same findings in the database but neither writes them nor sets
  // the error flag. The count is asserted before indexing, so a missing query ends the test
  // instead of reading past the list.
  ASSERT_EQ(r.consultas.size(), 1);  // the query still runs
  EXPECT_TRUE(r.consultas[0].contains(QLatin1String("A.BALCO LIKE '88%'")));
}

TEST_F(Sistemas, Movimento9535PorExercicio) {
  const char* contas[] = {"531200000", "631300000", "631500000", "631800000", "791200000",
                          "891200000", "896220100", "896210300", "111000000"};
  // Every account except 111000000 gets a credit of 10, so which of them are listed depends on the
  // year's own selection. 896210300 moves as well and is expected in no year, which guards against
  // a pattern that is too wide.
  for (const char* c : contas) {
    analitica(c, "D");
    // The comparison goes through std::string because comparing two const char pointers would
    // compare addresses, not text.
    mes(14, c, 0, 0, std::string(c) == "111000000" ? 0 : 10);
  }
  struct Caso {
    int ano;
    std::set<QString> listadas;
  };
  // The years sit on both sides of each change in the selection. From 2019 to 2020 the accounts
  // 5312, 7912 and 8912 leave and 896220100 enters; 2022 keeps 631800000 without 6313 and 6315;
  // from 2023 on it is 631500000 instead.
  const Caso casos[] = {
      {2025, {"631500000", "896220100"}},
      {2023, {"631500000", "896220100"}},
      {2022, {"631800000", "896220100"}},
      {2021, {"631300000", "631500000", "631800000", "896220100"}},
      {2020, {"631300000", "631500000", "631800000", "896220100"}},
      {2019, {"531200000", "631300000", "631500000", "631800000", "791200000", "891200000"}},
  };
  for (const Caso& c : casos) {
    const Resultado r = roda(RegraMovimentoEncerramento(), "BA", c.ano, 14);
    EXPECT_EQ(contasListadas(r.linhas), c.listadas) << c.ano;
    EXPECT_TRUE(r.alerta) << c.ano;
  }

  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET CREDI = 0, DEBIT = 0 WHERE BALCO <> '896220100'"));
  // One account stays open, with credit 10 and debit 2.5, hence the final balance 0 + 2.5 - 10 =
  // -7.5. The listing shows the two movements separately, not this net value.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET DEBIT = 2.5, SALDO_FINAL = -7.5 WHERE BALCO = '896220100'"));
  const QStringList esperado = {
      QString(),
      QString(),
      QStringLiteral("************ VALIDAÇÃO: 9.5.35 (IMPEDITIVO) ****************************"),
      QStringLiteral(
          "*ALERTA: AS SEGUINTES CONTAS DEVEM POSSUIR SEU MOVIMENTO DE DÉBITO E CRÉDITO ZERADO NO 14º!*"),
      estrelas(67),
      QStringLiteral("->CONTA \"896220100-CONTA 896220100\" NATUREZA ->D"),
      QStringLiteral(" MOV CREDITO:10,00"),
      QStringLiteral(" MOV DEBITO :2,50"),
      tracos(74),
  };
  const Resultado r = roda(RegraMovimentoEncerramento(), "BA", 2025, 14);
  EXPECT_EQ(r.linhas, esperado);
  // The heading says IMPEDITIVO, but this group reports through the alert flag, checked in the
  // loop above, and leaves the error flag false.
  EXPECT_FALSE(r.erro);
  // A credit of 0.004 on all the accounts rounds to zero cents, so movements below half a cent
  // count as none and not even the heading is written.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET CREDI = 0.004, DEBIT = 0"));
  EXPECT_EQ(roda(RegraMovimentoEncerramento(), "BA", 2025, 14).linhas, QStringList());
}

TEST_F(Sistemas, RestosAPagarInvertidos) {
  analitica("631100000", "C");
  analitica("531200000", "D");
  analitica("632100000", "C");
  analitica("631400000", "C");
  mes(1, "632100000", -100, 0, 0);  // credit nature, credit balance
  mes(1, "631400000", 60, 0, 0);    // outside the listed accounts
  struct Caso {
    const char* est;
    int ano;
    bool aplica;
  };
  // The rule is limited to SP and starts in 2012; the 2011 case pins the lower bound and the BA
  // case the state.
  for (const Caso& c : {Caso{"SP", 2012, true}, Caso{"SP", 2011, false}, Caso{"BA", 2025, false}})
    EXPECT_EQ(roda(RegraRestosInvertidos(), c.est, c.ano, 1).aplica, c.aplica) << c.est << c.ano;
  Resultado r = roda(RegraRestosInvertidos(), "SP", 2025, 1);
  EXPECT_EQ(r.linhas, QStringList());
  // The tag details have no query in this system: only the accounts query ran.
  EXPECT_EQ(r.consultas.size(), 1);

  // Both are inverted: a credit account with +25 and a debit account with -12.3. They are inserted
  // in descending order but expected in ascending order of code, so the listing must be sorted.
  mes(1, "631100000", 25, 0, 0);
  mes(1, "531200000", -12.3, 0, 0);
  const QStringList esperado = {
      QString(),
      QString(),
      QStringLiteral("****************************** (IMPEDITIVO) ****************************"),
      QStringLiteral(
          "->AS CONTAS DE RESTOS A PAGAR 5312xx/5317xx/5322xx/5327xx/6311xx/6312xx/6313xx/6321xx NÃO "
          "PODEM POSSUIR SALDOS INVERTIDOS! "),
      kS1,
      estrelas(72),
      QStringLiteral("->CONTA \"531200000-CONTA 531200000\" NATUREZA ->D SALDO FINAL:-12,30"),
      tracos(74),
      QStringLiteral("->CONTA \"631100000-CONTA 631100000\" NATUREZA ->C SALDO FINAL:25,00"),
      tracos(74),
      kS1,
      QStringLiteral(" "),
  };
  r = roda(RegraRestosInvertidos(), "SP", 2025, 1);
  EXPECT_EQ(r.linhas, esperado);
  EXPECT_TRUE(r.erro);
  // This rule writes its lines and sets the error flag but does not send findings through
  // RegistraErro, unlike the 47.4.1 rule.
  EXPECT_TRUE(r.erros.empty());
}

// INVERTE_SALDO decides the listing: N sends an inverted account to the blocking one, while S or
// NULL sends it to the indicative one. The two -0.004 rows show that the tolerance differs: the
// blocked account 113000000 is ignored, but 114000000 is listed and prints as 0,00.
TEST_F(Sistemas, SaldosInvertidosIndicativosEImpeditivos) {
  analitica("211000000", "C");
  analitica("821110000", "C", "C", "", "S");
  analitica("111000000", "D", "P", "", "S");
  analitica("812300000", "D", "C", "", "N");
  analitica("113000000", "D", "P", "", "N");
  analitica("114000000", "D", "P", "", "S");
  mes(3, "211000000", 50, 0, 0);
  mes(3, "821110000", 10, 0, 0);
  mes(3, "111000000", 80, 0, 0);  // debit nature, debit balance
  mes(3, "812300000", -30, 0, 0);
  mes(3, "113000000", -0.004, 0, 0);  // blocked, but less than half a cent
  mes(3, "114000000", -0.004, 0, 0);  // allowed to invert: listed as read
  mes(3, "211000000", 99, 0, 0, 2);   // another entity
  const QString l211 = QStringLiteral("->CONTA \"211000000-CONTA 211000000\" NATUREZA ->C SALDO FINAL:50,00");
  const QString l114 = QStringLiteral("->CONTA \"114000000-CONTA 114000000\" NATUREZA ->D SALDO FINAL:0,00");
  const QString l821 = QStringLiteral("->CONTA \"821110000-CONTA 821110000\" NATUREZA ->C SALDO FINAL:10,00");
  const QString l812 =
      QStringLiteral("->CONTA \"812300000-CONTA 812300000\" NATUREZA ->D SALDO FINAL:-30,00");
  // Each listing has its own heading and closing lines and is ordered by code. The advice for an
  // account is written directly under its line and before the dashes, so it reads as part of that
  // account.
  const QStringList esperado = {
      QString(),
      QString(),
      QStringLiteral("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************"),
      QStringLiteral(
          "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! "),
      estrelas(72),
      l114,
      tracos(74),
      l211,
      tracos(74),
      l821,
      QStringLiteral(
          "Poderá ficar negativa indicando que o disponível atual nas contas de banco(111 e 114(F)) é "
          "insuficiente para honrar compromissos com o total empenhado orçamentário,extra e restos a "
          "pagar."),
      tracos(74),
      kS1,
      QStringLiteral(" "),
      QString(),
      QString(),
      QStringLiteral("************ VALIDAÇÃO: 47.4.1 - CONTAS IMPEDIDAS DE INVERTER SALDO (IMPEDITIVO) "
                     "****************************"),
      QStringLiteral(
          "->AS CONTAS LISTADAS A SEGUIR POSSUEM SALDOS FINAIS INVERTIDOS EM RELAÇÃO A SUA NATUREZA! "),
      estrelas(72),
      l812,
      // The advice on contracts comes before the dashes in this listing.
      QStringLiteral("       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------"),
      QStringLiteral(
          "          Indica que o total liquidado nos empenhos com contrato ultrapassou o valor do Saldo "
          "inscrito por reconhecimento dos valores dos contratos!"),
      QStringLiteral("          SOLUÇÃO:Faça o lançamento \"Independente da execução\" "),
      tracos(74),
      kS1,
      QStringLiteral(" "),
  };
  Resultado r = roda(RegraSaldosInvertidos(), "BA", 2025, 3);
  EXPECT_TRUE(r.aplica);
  EXPECT_EQ(r.linhas, esperado);
  // Even with a blocked account listed, the rule raises the alert flag and not the error flag; the
  // severity travels in the TIPO field of each finding.
  EXPECT_TRUE(r.alerta);
  EXPECT_FALSE(r.erro);
  struct Achado {
    int ordem;
    const char* lerro;
    QString erro;
    const char* tipo;
  };
  // The order number runs on across the two listings, so the blocked account is 4 and not 1. ERRO
  // repeats the printed account line without its advice, and the LERRO texts end with a space that
  // is part of the value.
  const Achado achados[] = {
      {1, "CONTAS COM SALDO INVERTIDO ", l114, "INDICATIVO"},
      {2, "CONTAS COM SALDO INVERTIDO ", l211, "INDICATIVO"},
      {3, "CONTAS COM SALDO INVERTIDO ", l821, "INDICATIVO"},
      {4, "CONTAS IMPEDIDAS DE INVERTER SALDO ", l812, "IMPEDITIVO"},
  };
  // The sizes must agree before the loop, since it indexes achados by the position in r.erros.
  ASSERT_EQ(r.erros.size(), std::size(achados));
  for (size_t i = 0; i < r.erros.size(); ++i) {
    EXPECT_EQ(r.erros[i].ORDEM, achados[i].ordem);
    EXPECT_EQ(r.erros[i].NERRO, QStringLiteral("47.4.1"));
    EXPECT_EQ(r.erros[i].LERRO, QString::fromLatin1(achados[i].lerro));
    EXPECT_EQ(r.erros[i].ERRO, achados[i].erro);
    EXPECT_EQ(r.erros[i].TIPO, QString::fromLatin1(achados[i].tipo));
  }

  // Entity 2 keeps its balance of 99 on 211000000, which is inverted for a credit account. With
  // entity 1 now at -50, the right side, any output here would mean the entity filter was lost.
  sql(QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE UG = 1"));
  mes(3, "211000000", -50, 0, 0);
  r = roda(RegraSaldosInvertidos(), "BA", 2025, 3);
  EXPECT_EQ(r.linhas, QStringList());
  EXPECT_FALSE(r.alerta);
}

TEST_F(Sistemas, OrientacoesPorConta) {
  analitica("114910000", "D", "P", "", "", nullptr, "P");  // a pension-fund loss provision
  analitica("114920000", "D", "P", "", "", nullptr, "F");
  const QString iptu = QStringLiteral("       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------");
  const QString rpps =
      QStringLiteral("       ---RECONHECER SALDOS DE PROVISÃO DE PERDAS DE INVESTIMENTOS DO RPPS-------");
  const QString divida =
      QStringLiteral("       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------");
  const QString juros =
      QStringLiteral("       ---RECONHECER SALDOS A PAGAR DE JUROS E ENCARGOS DA DÍVIDA -------");
  const QString convenios = QStringLiteral("       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------");
  const QString auxilios = QStringLiteral(
      "       ---RECONHECER SALDOS INICIAIS DOS AUXILIOS, SUBVENÇOES E CONTRIBUIÇÕES A CONCEDER-------");
  const QString precatorios =
      QStringLiteral("       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------");
  const QString compensado = QStringLiteral(
      "       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO FOI "
      "DIVIDIDO ENTRE AS "
      "CONTAS \"832310000-Dívida ativa tributária\" e \"832320000-Dívida ativa não tributária\")-------");
  const QString compensado2 = QStringLiteral(
      "       ---RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO-------");
  struct Caso {
    const char* balco;
    const char* titulo;
    int ano;
    QStringList blocos;
  };
  // Each rule has a neighbour that must stay silent: 121150600 after 121150500, 811219904 beside
  // 811219901. Active debt moves from 1123 and 1124 in 2013 to 1126 in 2014. The court-debt advice
  // goes by title, ignoring case and accents, so it also fires for 999000000. Blocks can add up:
  // 832300000 gets three, with the title match first.
  const Caso casos[] = {
      {"112210000", "IPTU", 2025, {iptu}},
      {"112110000", "IPTU", 2025, {iptu}},
      {"114910000", "PERDAS", 2025, {rpps}},
      {"114920000", "APLICAÇÕES", 2025, {}},
      {"112310000", "DÍVIDA", 2013, {divida}},
      {"112410000", "DÍVIDA", 2013, {divida}},
      {"112610000", "DÍVIDA", 2013, {}},
      {"112610000", "DÍVIDA", 2014, {divida}},
      {"112310000", "DÍVIDA", 2014, {}},
      {"121150400", "DÍVIDA LONGO PRAZO", 2025, {divida}},
      {"121150500", "DÍVIDA LONGO PRAZO", 2025, {divida}},
      {"121150600", "DÍVIDA LONGO PRAZO", 2025, {}},
      {"212500000", "JUROS", 2025, {juros}},
      {"811219901", "CONVÊNIOS", 2025, {convenios}},
      {"811219904", "CONVÊNIOS", 2025, {}},
      {"812200000", "AUXÍLIOS", 2025, {auxilios}},
      {"999000000", "Precatórios a pagar", 2025, {precatorios}},
      {"999000000", "PRECATORIOS", 2025, {precatorios}},
      {"999000000", "precatório judicial", 2025, {precatorios}},
      {"832300000", "Precatório inscrito", 2025, {precatorios, compensado, compensado2}},
      {"211000000", "FORNECEDORES", 2025, {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(cabecalhos(orientacoes(c.balco, c.titulo, c.ano)), c.blocos) << c.balco << ' ' << c.titulo;

  const QStringList contratosMcasp = {
      QStringLiteral("       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------"),
      QStringLiteral(
          "          Indica que o total liquidado nos empenhos com contrato ultrapassou o valor do Saldo "
          "inscrito por reconhecimento dos valores dos contratos!"),
      QStringLiteral(
          "          SOLUÇÃO1:Entre no menu \"lançamento de Rotina\" - \"Ajustes de Contratos\" e Ajuste o "
          "saldo inicial dos contratos!"),
      QStringLiteral(
          "          SOLUÇÃO2:Entre no modulo contas \"Cadastro de Contratos\" e verifique se a conta "
          "contabil informada no cadastro é a mesma onde está lançado o saldo inicial do contrato no "
          "diário!"),
  };
  // With mcasp the contracts advice offers two numbered solutions; without it, as in the inverted
  // balances test, it has a single SOLUÇÃO line. The whole block is compared, not just its
  // heading.
  EXPECT_EQ(orientacoes("812310000", "CONTRATOS", 2025, true), contratosMcasp);
  const QStringList convenio = orientacoes("811219901", "CONVÊNIOS");
  // The fixed size guards the two indexed lines below. The convenios block is the long one, and
  // the table above checks no more than its heading.
  ASSERT_EQ(convenio.size(), 9);
  EXPECT_EQ(convenio[5],
            QStringLiteral("          Indica que o total recebido de convênios ultrapassou o valor do "
                           "Saldo inscrito por reconhecimento!"));
  EXPECT_EQ(convenio[6], QStringLiteral("          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente "
                                        "encontra-se na mesma conta onde as baixas estão sendo lançadas! "));
}

TEST_F(Sistemas, AdiantamentosNoFimDoExercicio) {
  // All three accounts hold 100 in December, so each run has two open accounts that belong to
  // other years. The exact comparison of lines fails if the rule picks more than the one for its
  // year.
  for (const char* c : {"894310000", "895310000", "899310000"}) {
    analitica(c, "D", "C");
    mes(12, c, 100, 0, 0);
  }
  struct Caso {
    int ano;
    const char* conta;
    const char* codigo;
  };
  // The years mark the edges of each account's period: 8943 in 2017, 8953 from 2018 through 2022,
  // 8993 from 2023. The code column is the same account in its dotted form, as the message prints
  // it.
  const Caso casos[] = {{2017, "894310000", "8.9.4.3.1.00.00"},
                        {2018, "895310000", "8.9.5.3.1.00.00"},
                        {2022, "895310000", "8.9.5.3.1.00.00"},
                        {2023, "899310000", "8.9.9.3.1.00.00"}};
  for (const Caso& c : casos) {
    const QString conta = QString::fromLatin1(c.conta);
    // The message has a non-breaking space, U+00A0, between CONCEDIDOS and DEVERIA. It is built
    // from its code because it looks like a normal space in the source, and a normal one would
    // make the comparison fail.
    const QStringList esperado = {
        QString(),
        QString(),
        QStringLiteral("************ ALERTA DO KALO ********************************************"),
        QStringLiteral("*ALERTA: A CONTA ") + QString::fromLatin1(c.codigo) +
            QStringLiteral(" DE ADIANTAMENTOS CONCEDIDOS") + QChar(0x00A0) +
            QStringLiteral("DEVERIA ESTAR COM SEU SALDO ZERADO NO FINAL DO EXERCÍCIO!"),
        estrelas(72),
        QStringLiteral("->CONTA \"") + conta + QStringLiteral("-CONTA ") + conta +
            QStringLiteral("\" NATUREZA ->D SALDO FINAL:100,00"),
        tracos(74),
        QStringLiteral("SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - PRESTAÇÃO DE CONTAS -> "),
        QStringLiteral(
            "         1a RELAÇÃO DE ADIANTAMENTOS -> E VERIFIQUE OS VALORES PENDENTES DE PRESTAÇÃO DE "
            "CONTAS!"),
        QStringLiteral(
            "         EM SEGUIDA ENTRE NO MENU PRESTAÇÃO DE CONTAS, E FAÇA AS DEVIDAS PRESTAÇÕES!"),
        QStringLiteral(
            "         CASO JÁ TENHA FEITO AS PRESTAÇÕES E PRECISE AJUSTAR ALGUM VALOR, FAÇA ATRAVÉS"),
        QStringLiteral(
            "         DOS LANÇAMENTOS INDEPENDENTES DA EXECUÇÃO NO EVENTO \"ADIANTAMENTO - VALORES "
            "UTILIZADOS - AJUSTE MANUAL\"!"),
        QStringLiteral(" "),
    };
    const Resultado r = roda(RegraAdiantamentos(), "BA", c.ano, 12, true);
    EXPECT_EQ(r.linhas, esperado) << c.ano;
    EXPECT_TRUE(r.alerta);
    EXPECT_FALSE(r.erro);
  }
  // Months 12 to 15 all count as the end of the year, while 11 and the opening month 0 do not. The
  // check after the loop shows that mcasp is required as well.
  for (int m : {11, 12, 13, 14, 15, 0})
    EXPECT_EQ(roda(RegraAdiantamentos(), "BA", 2025, m, true).aplica, m >= 12) << m;
  EXPECT_FALSE(roda(RegraAdiantamentos(), "BA", 2025, 12, false).aplica);

  // Settled: nothing. A second open account counts whichever row comes first.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_INICIAL = 0, SALDO_FINAL = 0"));
  EXPECT_EQ(roda(RegraAdiantamentos(), "BA", 2025, 12, true).linhas, QStringList());
  // 899310100 shares the beginning 89931 with the account of 2025 and is open with 5, so the rule
  // covers more than the exact code. The set comparison leaves the order of the two rows free.
  analitica("899310100", "D", "C");
  mes(12, "899310100", 5, 0, 0);
  const Resultado r = roda(RegraAdiantamentos(), "BA", 2025, 12, true);
  EXPECT_EQ(contasListadas(r.linhas), (std::set<QString>{"899310000", "899310100"}));
  EXPECT_TRUE(r.alerta);
}

// The whole check: the findings list reaches the caller and an indicative
// listing alone ends the check with findings.
TEST_F(Sistemas, VerificacaoCompletaEntregaOsAchados) {
  analitica("211000000", "C");
  mes(3, "211000000", 50, 0, 0);
  // Here the request goes through the complete check and not through roda, so no entity filter or
  // context is prepared by hand.
  TPedidoVerificacao p = pedido("BA", 2025, 3, false);
  std::vector<TErroVerificacao> erros;
  p.RegistraErro = [&](const TErroVerificacao& e) { erros.push_back(e); };
  QStringList linhas;
  // Both output callbacks feed the same list, so the loop below finds an error message whichever
  // of the two carries it. The state is E although the only finding is indicative and its rule
  // sets just the alert flag.
  const QString estado = ExecutaVerificacao(
      p, [&](const QString& t) { linhas << t; }, [&](const QString& t) { linhas << t; });
  EXPECT_EQ(estado, QStringLiteral("E"));
  for (const QString& l : linhas)
    EXPECT_FALSE(l.startsWith(QLatin1String("O seguinte erro ocorreu:"))) << l.toStdString();
  EXPECT_TRUE(linhas.contains(
      QStringLiteral("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************")));
  // Exactly one finding is expected, so this also fails if another group of the full check starts
  // to report something for this single account. The ASSERT protects the indexing that follows.
  ASSERT_EQ(erros.size(), 1u);
  EXPECT_EQ(erros[0].NERRO, QStringLiteral("47.4.1"));
  EXPECT_EQ(erros[0].TIPO, QStringLiteral("INDICATIVO"));
}

}  // namespace
