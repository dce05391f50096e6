// The PCASP identities of the checker and its comparisons of the journal with
// the accounts module: each group passes on balanced data and reports the
// difference the court's texts describe; the months and years that switch a
// group, the entity that closed before December and the incorporated
// entities left out of the extra-budgetary openings.
#include "tests/balance/RegrasPCASPFixture.h"

namespace {

using R = RegrasPCASPFixture;

// Contem compares whole lines for equality, so the length of this row has to be exactly 72
// characters; one asterisk more or less and no expected block is found.
const QString kEstrelas72(72, u'*');

// Blocks that begin with these two empty strings also check the spacing before their heading,
// since Contem wants the lines consecutive.
QStringList vazias() { return {QString(), QString()}; }

class RegrasPCASP : public RegrasPCASPFixture {};

// Balances are kept as debit minus credit, so an asset is positive and a liability negative. Both
// sides agree when their amounts match with opposite signs: 100 on 111110100 against -100 on
// 211110100. The last two amounts passed to final are the month's credits and debits, from which
// it derives an opening balance of 0 for both accounts.
TEST_F(RegrasPCASP, GruposPatrimoniaisUmMaisTresIgualADoisMaisQuatro) {
  final(3, "111110100", 100, "-", 1, 0, 100, "P");
  final(3, "211110100", -100, "-", 1, 100, 0, "P");
  // With no fund group this account must be ignored. If it were counted, the side 1XXX + 3XXX
  // would be 600 against 100 and the balanced run below would report the rule.
  final(3, "311110100", 500, "-", 1, 0, 500);  // outside the patrimonial group
  const QString enunciado = QStringLiteral(
      "->OS SALDOS DAS CONTAS DO GRUPO PATRIMONIAL NÃO PODEM POSSUIR SALDOS DIFERENTES ENTRE CONTAS DO GRUPO "
      "(1XXX + 3XXX) = (2XXX + 4XXXX) ! ");
  QString estado;
  EXPECT_TRUE(Ausente(roda({}, &estado), enunciado));
  EXPECT_EQ(estado, QStringLiteral("OK"));

  // Credits and final balance change together because the rule prints both a monthly and a final
  // comparison. The month shows credits minus debits for the first side, 0 - 100 = -100, and
  // debits minus credits for the second, 0 - 90 = -90. The final balances come out as 100 and,
  // with the sign turned, 90.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET CREDI = 90, SALDO_FINAL = -90 WHERE BALCO = '211110100'"));
  const QStringList bloco =
      vazias() +
      QStringList{
          QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                         "****************************"),
          enunciado,
          QStringLiteral("SALDO DO MÊS"),
          QStringLiteral("1XXX + 3XXX =-100,00"),
          QStringLiteral("2XXX + 4XXX =-90,00"),
          kEstrelas72,
          QStringLiteral("SALDO DO FINAL"),
          QStringLiteral("1XXX + 3XXX =100,00"),
          QStringLiteral("2XXX + 4XXX =90,00"),
          QString(74, u'-'),
          QStringLiteral(" ")};
  EXPECT_TRUE(Contem(roda({}, &estado), bloco));
  EXPECT_EQ(estado, QStringLiteral("E"));
}

// Each pair holds a debit balance and a credit balance of equal size, 50 with -50 and 10 with -10.
// No month movement is given, as the rule is exercised through the final balances.
TEST_F(RegrasPCASP, ParesDeControleComSaldosFinaisIguais) {
  final(3, "510000000", 50);
  final(3, "610000000", -50);
  final(3, "720000000", 10);
  final(3, "820000000", -10);
  const QString titulo = QStringLiteral("ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS FINAIS DAS CONTAS ");
  EXPECT_TRUE(Ausente(roda({}), titulo));

  // Breaks the first pair and leaves 720000000 and 820000000 balanced. The report shows the stored
  // -40 without its sign, so the expected lines read 50,00 and 40,00.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -40 WHERE BALCO = '610000000'"));
  const QStringList bloco = {
      QStringLiteral("************ VALIDAÇÃO: ") + titulo +
          QStringLiteral("510000000=610000000 **************"),
      QStringLiteral("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '510000000','610000000' DEVEM SER IDÊNTICOS"),
      QStringLiteral("510000000  =>SALDO FINAL= 50,00 CONTA 510000000"),
      QStringLiteral("610000000  =>SALDO FINAL= 40,00 CONTA 610000000"),
      QString(),
      QStringLiteral(" ")};
  // One report serves both checks: the broken pair must be described while the balanced pair stays
  // silent, which shows that the pairs are judged separately.
  const QStringList l = roda({});
  EXPECT_TRUE(Contem(l, bloco));
  EXPECT_TRUE(Ausente(l, titulo + QStringLiteral("720000000=820000000")));
}

// Liabilities with "F" against the liquidated commitments, by court system.
TEST_F(RegrasPCASP, PassivoFinanceiroContraLiquidacoes) {
  // The liability carries "F" and the commitment account does not, yet both enter the comparison:
  // the first is picked by its indicator, the second by its account number. Both stand at -500, so
  // the totals agree.
  final(3, "213110100", -500, "F");
  final(3, "622130200", -500);
  // Registers the deposit account in the chart without a month balance. The journal line of
  // commitment 124 can then refer to it while the totals of the month stay at -500 on both sides.
  contaTCE("113510100", "F");
  // Commitment 124 is liquidated into a court-ordered deposit: balanced,
  // even beside a bank detail without court account.
  diario(1, QDate(2025, 3, 12), 4, "622130200", 0, 30, "", "", "000124", "2025");
  // The same 30 appears on the commitment account and on the deposit account for the same
  // commitment, so 000124 nets to no difference although no 2XXX account was touched.
  diario(1, QDate(2025, 3, 12), 4, "113510100", 0, 30, "F", "", "000124", "2025");
  // BALCO_TCE is left null here, so any query that gathers the court accounts of the bank details
  // meets a null among them. The result for commitment 124 must not change because of it.
  sql(QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA) VALUES (99, '9')"));
  // The account lists are printed in three places and do not agree with each other, so a case
  // carries them separately: sp picks the wording of the first rule text, contasB labels the
  // total, and contasLista goes into the heading of the list of commitments.
  struct Caso {
    const char* est;
    int ano;
    bool sp;
    const char* contasB;  // the commitment side as its line names it
    const char* contasLista;
  };
  // São Paulo appears twice because its list changes with the year: 63150 in 2022 gives way to
  // 63180 in 2023. The journal lines keep their 2025 dates in all three runs, and the same
  // commitment is expected in each.
  const Caso casos[] = {
      {"BA", 2025, false, "6221302+6221303+6221306+6221307+6312000+63130+63210",
       "6221302+6221303+6312000+63130+63210"},
      {"SP", 2022, true, "6221302+6221303+6312000+63130+63150+63210",
       "6221302+6221303+6312000+63130+63150+63210"},
      {"SP", 2023, true, "6221302+6221303+6312000+63130+63180+63210",
       "6221302+6221303+6312000+63130+63180+63210"},
  };
  const QString titulo = QStringLiteral("(LIQUIDAÇÃO X OBRIGAÇÃO )");
  for (const Caso& c : casos) EXPECT_TRUE(Ausente(roda({c.est, c.ano}), titulo)) << c.est << c.ano;

  // Month balances and journal lines are separate tables in this fixture, so each part of the
  // report needs its own edit. This one moves the total: -450 - (-500) gives the difference of
  // 50,00.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -450 WHERE BALCO = '622130200'"));
  // Feeds the list of commitments: a credit of 50 with no line on a liability or deposit account,
  // printed as 0 - 50 = -50,00.
  diario(1, QDate(2025, 3, 10), 4, "622130200", 0, 50, "", "", "000123", "2025");
  for (const Caso& c : casos) {
    const QString f = QStringLiteral("(\"F\"))! ");
    const QStringList bloco =
        vazias() +
        QStringList{
            QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS") +
                titulo + QStringLiteral(" ****************************"),
            QStringLiteral("->OS SALDOS DAS CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. "
                           "FINANCEIRO\"=\"F\" DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(") +
                (c.sp ? QStringLiteral("6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX")
                      : QStringLiteral("6221302+6221303+6312000+63130+63210+2188XXX")) +
                f,
            QStringLiteral("SALDO DO MÊS"),
            QStringLiteral("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  -500,00"),
            QString::fromLatin1(c.contasB) + QStringLiteral("+2188XXX(\"F\") =-450,00"),
            QStringLiteral("DIFERENÇA = 50,00"),
            kEstrelas72,
            QStringLiteral(" "),
            QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE OBRIGAÇÃO NA "
                           "LIQUIDAÇÃO) ****************************"),
            QStringLiteral(
                "OS EMPENHOS ABAIXO LISTADOS ESTÃO LIQUIDADOS OU EM LIQUIDAÇÃO E NÃO ESTÃO GERANDO A "
                "OBRIGAÇÃO FINANCEIRA NAS CONTAS DO PASSIVO GRUPO 2XXXX "),
            QStringLiteral(
                "->CONTAS DO PASSIVO(GRUPO 2XXXXX) COM \"INDICADOR DE SUP. FINANCEIRO\"=\"F\" "
                "DEDUZIDOS OS DEPÓSITOS AO TJ(1135xxxx) DEVEM POSSUIR SEUS SALDOS IGUAIS AS CONTAS(") +
                QString::fromLatin1(c.contasLista) + QStringLiteral("+2188XXX") + f,
            QStringLiteral("UG:1 EMPENHO:000123/2025 DATA:10/03/2025 DIFERENÇA:-50,00"),
            kEstrelas72};
    QString estado;
    // Because the block is consecutive, the asterisks right after 000123 also prove that the
    // balanced commitment 000124 is not listed.
    EXPECT_TRUE(Contem(roda({c.est, c.ano}, &estado), bloco)) << c.est << c.ano;
    EXPECT_EQ(estado, QStringLiteral("E"));
  }
}

// The liabilities exceed the commitments by 30, exactly the journal line with event 3.R.099. In
// 2013 it is deducted, -500 + 30 = -470, and the rule is silent. The line of 99 has to be ignored,
// or the result would be -371.
TEST_F(RegrasPCASP, DeducaoDosPrecatoriosSoAte2013) {
  final(3, "213110100", -500, "F");
  final(3, "622130200", -470);
  diario(1, QDate(2013, 3, 5), 10, "213110100", 0, 30, "F", "3.R.099");
  diario(1, QDate(2013, 3, 6), 10, "213110100", 0, 99, "F", "3.R.050");  // another event
  const QString titulo = QStringLiteral("(LIQUIDAÇÃO X OBRIGAÇÃO )");
  EXPECT_TRUE(Ausente(roda({"BA", 2013}), titulo));
  // The same balances with nothing deducted: -500 stays against -470, and -470 - (-500) gives the
  // 30,00 reported.
  const QStringList l = roda({"BA", 2014});
  EXPECT_TRUE(Contem(
      l, {QStringLiteral("SALDO DO MÊS"),
          QStringLiteral("2XXX(\"F\") deduzido os pagamentos de precatório ao TJ(1135xxx) =  -500,00"),
          QStringLiteral("6221302+6221303+6221306+6221307+6312000+63130+63210+2188XXX(\"F\") =-470,00"),
          QStringLiteral("DIFERENÇA = 30,00")}));
}

// The partial closing (month 13) skips the liabilities, the inscription and
// the availability by destination; the final closing compares them.
TEST_F(RegrasPCASP, MesTrezeNaoConfereObrigacoesNemDestinacao) {
  // Balances are stored per month, so each closing needs its own row; the chart entry is inserted
  // once, by the first call. A lone liability with "F" has nothing on the other side, so both
  // rules must speak wherever they run.
  for (int mes : {13, 14}) final(mes, "213110100", -500, "F");
  const QString obrigacoes = QStringLiteral("(LIQUIDAÇÃO X OBRIGAÇÃO )");
  const QString destinacao = QStringLiteral("->OS SALDOS DAS CONTAS DO ATIVO(1XXX");
  const QStringList treze = roda({"BA", 2025, 13});
  EXPECT_TRUE(Ausente(treze, obrigacoes));
  EXPECT_TRUE(Ausente(treze, destinacao));
  const QStringList quatorze = roda({"BA", 2025, 14});
  // EXPECT_FALSE on Ausente asserts that the text is present. It shows that the rule ran and
  // complained, without fixing its figures.
  EXPECT_FALSE(Ausente(quatorze, obrigacoes));
  EXPECT_FALSE(Ausente(quatorze, destinacao));
}

// Mato Grosso's opening balance leaves the account 21891029500 out of the
// liabilities and of the availability by destination.
TEST_F(RegrasPCASP, AberturaDeMatoGrossoSemAConta21891029500) {
  // Month 0 is the opening balance. The account is the sole data, so it unbalances both rules by
  // 500 unless it is left out.
  final(0, "21891029500", -500, "F");
  const QString obrigacoes = QStringLiteral("(LIQUIDAÇÃO X OBRIGAÇÃO )");
  const QString destinacao = QStringLiteral("->OS SALDOS DAS CONTAS DO ATIVO(1XXX");
  const QStringList mt = roda({"MT", 2025, 0});
  EXPECT_TRUE(Ausente(mt, obrigacoes));
  EXPECT_TRUE(Ausente(mt, destinacao));
  // The control run: the same row under another court must raise both rules, so the silence for
  // Mato Grosso comes from the exclusion and not from balanced data.
  const QStringList ba = roda({"BA", 2025, 0});
  EXPECT_FALSE(Ausente(ba, obrigacoes));
  EXPECT_FALSE(Ausente(ba, destinacao));
}

// Both accounts hold credit balances and are compared with the same sign, -100 with -100. After
// the update the report turns the signs and subtracts the second from the first: 100 - 80 = 20,00.
TEST_F(RegrasPCASP, InscricaoDeRestosEmDezembroDeRondonia) {
  final(12, "622130500", -100);
  final(12, "631710000", -100);
  const QString titulo = QStringLiteral("DE INSCRIÇÃO DE RESTOS");
  EXPECT_TRUE(Ausente(roda({"RO", 2025, 12}), titulo));
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -80 WHERE BALCO = '631710000'"));
  const QStringList bloco =
      vazias() +
      QStringList{QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE "
                                 "SALDOS DE INSCRIÇÃO DE RESTOS ****************************"),
                  QString(),
                  QStringLiteral("->OS SALDOS DAS CONTAS 6221305+6221306+6221307 DEVEM POSSUIR SEUS "
                                 "SALDOS IGUAIS AS CONTAS 63171+63172+6327! "),
                  QString(),
                  QStringLiteral("SALDOS DAS CONTAS 6221305+6221306+6221307 =  100,00"),
                  QStringLiteral("SALDOS DAS CONTAS 63171+63172+6327 =  80,00"),
                  QStringLiteral("DIFERENÇA = 20,00"),
                  kEstrelas72};
  EXPECT_TRUE(Contem(roda({"RO", 2025, 12}), bloco));
  // These two runs come after the update on purpose. The data is still 20 apart, so silence here
  // means that the rule was skipped for that year or court; on balanced data it would prove
  // nothing.
  EXPECT_TRUE(Ausente(roda({"RO", 2023, 12}), titulo));  // Rondônia inscribes in December from 2024
  EXPECT_TRUE(Ausente(roda({"BA", 2025, 12}), titulo));
}

// Assets with "F" of 300 match the credit balance of 300 on 821110000. There are no liabilities to
// subtract, and counting the permanent 70 would give 370 and break the balanced run.
TEST_F(RegrasPCASP, DisponibilidadePorDestinacaoDeRecursos) {
  final(3, "111110100", 300, "F");
  final(3, "112110100", 70, "P");  // permanent: outside the identity
  final(3, "821110000", -300);
  const QString enunciado = QStringLiteral("->OS SALDOS DAS CONTAS DO ATIVO(1XXX");
  EXPECT_TRUE(Ausente(roda({}), enunciado));
  // The report subtracts in the direction destination minus assets, 250 - 300 = -50,00, so a
  // shortfall on 821110000 is negative.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -250 WHERE BALCO = '821110000'"));
  const QStringList bloco =
      vazias() +
      QStringList{
          QStringLiteral("****************************** (ERRO: REGRA PCASP DE CONFERENCIA DE SALDOS) "
                         "****************************"),
          QStringLiteral("->OS SALDOS DAS CONTAS DO ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E "
                         "6221301 E 63110000 E 63170000) DEVEM POSSUIR SEUS SALDOS IGUAIS AS "
                         "CONTAS(821110000)! "),
          QStringLiteral("SALDO FINAL"),
          QStringLiteral("ATIVO(1XXX \"F\" ) MENOS (PASSIVO(GRUPO 2XXXXX \"F\") E 6221301 E 63110000  =  "
                         "300,00"),
          QStringLiteral("821110000 - Disponibilidade por destinação de recurso =250,00"),
          QStringLiteral("DIFERENÇA = -50,00"),
          kEstrelas72,
          QStringLiteral(" ")};
  EXPECT_TRUE(Contem(roda({}), bloco));
}

// Builds the whole alert. The account list is inserted twice because the court and year decide it,
// whereas the advice in the last line names 111000000 and 114000000 whatever the list. Amounts are
// passed as the report prints them, for example 1.300,00.
QStringList alertaCaixa(const char* contas, const char* noContas, const char* noDiario,
                        const char* diferenca) {
  const QString c = QString::fromLatin1(contas);
  return {QString(),
          QString(),
          QStringLiteral("************ ALERTA DO KALO *************************************************"),
          QStringLiteral("A CONTA ") + c +
              QStringLiteral(" \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"  ESTÃO COM DIFERENÇA!*"),
          QString(77, u'*'),
          QStringLiteral("        AS CONTAS ") + c +
              QStringLiteral(
                  " \"CAIXA E EQUIVALENTES DE CAIXA\" E \"APLICAÇÕES\"\u00A0DEVERIAM ESTAR COM SEU SALDO "),
          QStringLiteral("        IGUAL A DISPONIBILIDADE DO MÓDULO CONTAS!"),
          QStringLiteral("        DISPONIVEL NO CONTAS=") + QString::fromLatin1(noContas),
          QStringLiteral("        DISPONIVEL NO DIÁRIO=") + QString::fromLatin1(noDiario),
          QStringLiteral("        DIFERENÇA = ") + QString::fromLatin1(diferenca),
          QStringLiteral(
              "SOLUÇÃO: ENTRE NO MÓDULO CONTAS, MENU - CONTA CORRENTE - DISPONIBILIDADE FINANCEIRA -> "),
          QStringLiteral("         E COMPARE COM O SALDO DAS CONTAS 111000000 E 114000000 DO BALANCETE DE "
                         "CONFERERENCIA!")};
}

// A fragment that stands in the alert whatever its account list, so its absence rules out each
// variant of the alert.
const QString kAlertaCaixa = QStringLiteral("\"CAIXA E EQUIVALENTES DE CAIXA\"");

// The cash side adds credits minus debits up to the end of the month, including earlier months:
// 320 - 20 = 300 from February, without April. The journal side adds the accounts with "F", 250 +
// 50 = 300, and leaves out the 40 marked "P".
TEST_F(RegrasPCASP, CaixaDoModuloContasContraODiario) {
  contaBancaria("111110100");
  caixa(QDate(2025, 2, 10), 320, 20);
  caixa(QDate(2025, 4, 2), 1000);  // after the month
  final(3, "111110100", 250, "F");
  final(3, "114110100", 50, "F");  // pension-fund investments count as cash
  final(3, "111120100", 40, "P");
  QString estado;
  EXPECT_TRUE(Ausente(roda({}, &estado), kAlertaCaixa));

  // Takes the investments away from the journal side, leaving 250 against 300.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 0 WHERE BALCO = '114110100'"));
  EXPECT_TRUE(Contem(roda({}, &estado), alertaCaixa("111000000 + 114000000 + 121300000 + 122300000", "300,00",
                                                    "250,00", "50,00")));
  EXPECT_EQ(estado, QStringLiteral("E"));
  // Same rows and same amounts; what changes for 2024 is the shorter account list in the text.
  EXPECT_TRUE(Contem(roda({"BA", 2024}), alertaCaixa("111000000 + 114000000", "300,00", "250,00", "50,00")));
}

// The pension fund's permanent investments join the cash where the court
// counts them: in Mato Grosso those specified (55) or (80), in Minas Gerais
// all of them, in Mato Grosso do Sul when the accounts module keeps them apart.
TEST_F(RegrasPCASP, InvestimentosPermanentesDoRPPSPorTribunal) {
  contaBancaria("111110100");
  caixa(QDate(2025, 3, 1), 300);
  // The cash of 300 is matched only if the permanent 50 joins these 250, so the alert tells
  // whether a court counted it.
  final(3, "111110100", 250, "F");
  final(3, "114110100", 50, "P");
  sql(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = 'RPPS (55)' WHERE BALCO = '114110100'"));
  struct Caso {
    const char* est;
    bool alerta;
  };
  // Expectations while the parameter RPPS_G_P has no row. Mato Grosso is silent thanks to the (55)
  // set above, Minas Gerais regardless of it; the other two see 250 against 300.
  const Caso semParametro[] = {{"MT", false}, {"MG", false}, {"MS", true}, {"BA", true}};
  for (const Caso& c : semParametro) EXPECT_EQ(Ausente(roda({c.est}), kAlertaCaixa), !c.alerta) << c.est;
  sql(
      QStringLiteral("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 0, "
                     "'CONTAS', 'RPPS_G_P', 'S')"));
  EXPECT_TRUE(Ausente(roda({"MS"}), kAlertaCaixa));
  // Without the specification Mato Grosso no longer counts the 50, and the difference of 50,00
  // appears.
  sql(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = NULL WHERE BALCO = '114110100'"));
  EXPECT_TRUE(Contem(roda({"MT"}), alertaCaixa("111000000 + 114000000 + 121300000 + 122300000", "300,00",
                                               "250,00", "50,00")));
}

// In São Paulo a movement reaches its bank detail by account and detail
// number, and details of permanent court accounts stay out; the opening month
// reads the movements of 1 January.
TEST_F(RegrasPCASP, CaixaDeSaoPauloEDaAbertura) {
  contaBancaria("111110100");
  contaTCE("123110100", "P");
  sql(QStringLiteral(
      "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, FK_DESCON, CONTA, CONTAD, BALCO_TCE) VALUES "
      "(11, 1, '1', 2, '123110100')"));
  caixa(QDate(2025, 1, 1), 80);
  caixa(QDate(2025, 3, 1), 220);
  // Written by hand because caixa ties each movement to detail 10. This one has no detail key and
  // can be reached just through account '1' and number 2, which lead to detail 11.
  sql(QStringLiteral(
      "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (500, '1', 2, "
      "'2025-03-02', 1000, 0)"));
  // The opening must equal the movement of 1 January alone, 80, and March both movements, 80 + 220
  // = 300.
  final(0, "111110100", 80, "F");
  final(3, "111110100", 300, "F");
  EXPECT_TRUE(Ausente(roda({"SP"}), kAlertaCaixa));
  EXPECT_TRUE(Ausente(roda({"BA", 2025, 0}), kAlertaCaixa));
  EXPECT_TRUE(Ausente(roda({"SP", 2025, 0}), kAlertaCaixa));
  // Elsewhere the movement without detail key is no cash of a detail either.
  EXPECT_TRUE(Ausente(roda({"BA"}), kAlertaCaixa));
  // With the court account no longer permanent, São Paulo counts detail 11: 300 + 1000 = 1.300,00.
  // That account has no month balance, so the journal side stays at 300.
  sql(QStringLiteral("UPDATE CONPLA_TCE SET IDENTIFICADOR_SUP_FINAN = 'F' WHERE BALCO = '123110100'"));
  EXPECT_TRUE(Contem(roda({"SP"}), alertaCaixa("111000000 + 114000000 + 121300000 + 122300000", "1.300,00",
                                               "300,00", "1.000,00")));
}

// An entity that closed its accounts in November: the final closing compares
// the cash up to November with the journal's balances of month 11.
TEST_F(RegrasPCASP, EntidadeEncerradaEmNovembroNoMesQuatorze) {
  contaBancaria("111110100");
  caixa(QDate(2025, 11, 10), 300);
  caixa(QDate(2025, 12, 15), 1000);
  final(11, "111110100", 300, "F");
  // 999 equals neither cash total, 300 up to November or 1300 for the year, so a run that reads
  // the wrong month's balance shows a difference.
  final(14, "111110100", 999, "F");
  // The amounts are zero because the line matters through its entity, date and IE, not its value.
  diario(1, QDate(2025, 11, 30), 33, "111110100", 0, 0);
  diario(2, QDate(2025, 10, 31), 34, "111110100", 0, 0);  // another entity's closing
  EXPECT_TRUE(Ausente(roda({"BA", 2025, 14}), kAlertaCaixa));
  // Entity 2's line stays in the journal, so this run also shows that it does not shorten entity
  // 1's year: the full 1300 is compared with month 14, 1300 - 999 = 301,00.
  sql(QStringLiteral("DELETE FROM CONDIA_TCE WHERE UG = 1 AND IE = 33"));
  EXPECT_TRUE(Contem(roda({"BA", 2025, 14}), alertaCaixa("111000000 + 114000000 + 121300000 + 122300000",
                                                         "1.300,00", "999,00", "301,00")));
}

// The updated budget is the sheet's 1000 plus the change of February, 1200, matched by a credit
// balance of 1200. The extra-budgetary sheet of 500 and the change of May must stay out; they
// would give 1700 and 1500.
TEST_F(RegrasPCASP, DotacaoAtualizadaContraOCronogramaDeDesembolso) {
  sql(QStringLiteral(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (1, 1, 1, 'N', 1000)"));
  sql(QStringLiteral(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC) VALUES (2, 2, 1, 'S', 500)"));
  sql(QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, VALOR) VALUES (1, 1, '2020-02-01', 200)"));
  sql(QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, VALOR) VALUES (2, 1, '2020-05-01', 300)"));
  final(3, "822110100", -1200);
  const QString titulo = QStringLiteral("ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE");
  EXPECT_TRUE(Ausente(roda({"BA", 2020, 3, 0, true}), titulo));

  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = -1100 WHERE BALCO = '822110100'"));
  const QString e67(67, u'*');
  const QStringList bloco =
      vazias() +
      QStringList{
          e67,
          QStringLiteral(
              "ALERTA: DOTAÇÃO ATUALIZADA DO CONTAS NÃO CONFERE COM AS CONTAS DE CRONOGRAMA DE DESEMBOLSO"),
          e67,
          QStringLiteral("->DOTAÇÃO ATUALIZADA CONTAS 1.200,00 "),
          QStringLiteral("->SALDO CONTA CONTABIL 8.2.2.1.1.01.00 (CRONOGRAMA DE DESEMBOLSO MENSAL - DESPESAS "
                         "ORÇAMENTÁRIAS) 1.100,00 "),
          QString(74, u'-')};
  QString estado;
  EXPECT_TRUE(Contem(roda({"BA", 2020, 3, 0, true}, &estado), bloco));
  EXPECT_EQ(estado, QStringLiteral("E"));
  // Only the standard chart, from 2017 to 2021, in the calendar months.
  struct Caso {
    R::TRodada r;
    const char* nome;
  };
  // Each case departs from the reporting run above in one field: the year, the standard chart or
  // the month. The balance is still the wrong -1100, so the silence is due to that field.
  const Caso fora[] = {{{"BA", 2022, 3, 0, true}, "2022"},
                       {{"BA", 2020, 3, 0, false}, "sem plano padrao"},
                       {{"BA", 2020, 13, 0, true}, "mes 13"}};
  for (const Caso& c : fora) EXPECT_TRUE(Ausente(roda(c.r), titulo)) << c.nome;
}

// Two entities whose extra-budgetary openings are held both in the journal and on the sheets.
// Sheets carry credit minus debit, so a journal debit of 100 matches -100 and a credit of 70
// matches 70. Entity 1 agrees on both accounts; entity 2 is 40 apart by design, so a difference on
// 1138 shows that entity 2 was included.
class SaldosIniciaisExtras : public RegrasPCASPFixture {
 protected:
  void SetUp() override {
    RegrasPCASPFixture::SetUp();
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, INCORPORADO) VALUES (1, 'PREFEITURA', 'N')"));
    sql(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, INCORPORADO, INCORPORADO_DETALHADO) VALUES (2, "
        "'AUTARQUIA', 'S', 'S')"));
    // Chart entries without month balances: the journal lines and sheets find their account and
    // its "F", while the balance rules have no amounts to compare.
    contaTCE("113810100", "F");
    contaTCE("218810100", "F");
    const QDate abertura(2025, 1, 1);
    diario(1, abertura, 1, "113810100", 100, 0);
    diario(1, abertura, 1, "218810100", 0, 70);
    diario(1, QDate(2025, 1, 2), 1, "113810100", 5, 0);  // a movement, not an opening
    diario(2, abertura, 1, "113810100", 40, 0);
    extra(1, 1, 1, "113810100", -100);
    extra(2, 2, 1, "218810100", 70);
    // Sheet number 1 exists in both entities, so the number alone does not identify a sheet. Its
    // opening of 0 against the journal's debit of 40 is the planted difference.
    extra(3, 1, 2, "113810100", 0);
  }
  // The values go straight into the SQL text. arg writes a double with six significant digits by
  // default, enough for the small whole amounts used here.
  void extra(int pk, int ficha, int empresa, const char* balco, double saldo) {
    sql(QStringLiteral(
            "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, SALDO_INICIAL) VALUES (%1, %2, "
            "%3, '%4', %5)")
            .arg(pk)
            .arg(ficha)
            .arg(empresa)
            .arg(QString::fromLatin1(balco))
            .arg(saldo));
  }
  // The opening part of the alert, up to the heading of the individual accounts; a test appends
  // the accounts that differ and then solucao(). The difference is accounts module minus journal,
  // so -100 against -140 gives 40,00.
  static QStringList alerta(const char* prefixo, const char* contas, const char* diario,
                            const char* diferenca) {
    return {
        QString(83, u'*'),
        QStringLiteral("ALERTA: SALDOS INICIAIS DAS EXTRAS DO DIÁRIO NÃO CONFEREM COM OS SALDOS INICIAIS DAS "
                       "FICHAS EXTRAS NO CONTAS!"),
        QString(83, u'*'),
        QStringLiteral("SALDO TOTAL DAS CONTAS ") + QString::fromLatin1(prefixo) + QStringLiteral("% ISF=F"),
        QStringLiteral("MÓDULO CONTAS = ") + QString::fromLatin1(contas),
        QStringLiteral("MÓDULO DIÁRIO = ") + QString::fromLatin1(diario),
        QStringLiteral("DIFERENÇA = ") + QString::fromLatin1(diferenca),
        QString(74, u'-'),
        QStringLiteral("ANÁLISE INDIVIDUAL DAS CONTAS"),
        QString(74, u'-')};
  }
  static QStringList solucao() {
    return {QString(76, u'*'),
            QStringLiteral("SOLUÇÃO: ENTRE ALTERANDO O SALDO INICIAL DAS FICHAS EXTRAS NO MÓDULO CONTAS,"),
            QStringLiteral("         AJUSTANDO OS VALORES COM O VALOR DA DIFERENÇA AQUI DEMONSTRADO!"),
            QString(76, u'*')};
  }
  // Common to the alerts of both prefixes, 1138 and 2188, so its absence means that neither was
  // raised.
  const QString titulo = QStringLiteral("ALERTA: SALDOS INICIAIS DAS EXTRAS");
};

// The sheets of an entity incorporated in detail are compared on neither side.
TEST_F(SaldosIniciaisExtras, IncorporadasDetalhadasFicamDeFora) {
  // The three runs differ in type and in the entity panel. The first looks at entity 1 alone; the
  // others reach entity 2 as well, one through type 2 and one through the hidden panel.
  const R::TRodada isolado{"BA", 2025, 3, 0, false, true}, consolidado{"BA", 2025, 3, 2, false, false},
      semPainel{"BA", 2025, 3, 0, false, false};
  QString estado;
  EXPECT_TRUE(Ausente(roda(isolado, &estado), titulo));
  EXPECT_EQ(estado, QStringLiteral("OK"));
  EXPECT_TRUE(Ausente(roda(consolidado), titulo));

  // Entity 2 now enters the comparison: sheets -100 + 0 = -100, journal -100 - 40 = -140. The run
  // for entity 1 alone must remain silent, since its own figures still agree.
  sql(QStringLiteral("UPDATE TABEMPRESA SET INCORPORADO_DETALHADO = 'N' WHERE EMPRESA = 2"));
  EXPECT_TRUE(Ausente(roda(isolado), titulo));
  const QStringList bloco =
      vazias() + alerta("1138", "-100,00", "-140,00", "40,00") +
      QStringList{QStringLiteral("UG:2  CONTA: 113810100 - CONTA 113810100"),
                  QStringLiteral("MÓDULO CONTAS = 0,00"), QStringLiteral("MÓDULO DIÁRIO = -40,00"),
                  QStringLiteral("DIFERENÇA = 40,00"), QString(74, u'-')} +
      solucao();
  // The individual part holds UG 2 and then goes straight to the solution, so the block also
  // proves that the matching account of entity 1 is not listed.
  EXPECT_TRUE(Contem(roda(consolidado, &estado), bloco));
  EXPECT_EQ(estado, QStringLiteral("E"));
  // Without the entity panel the comparison covers every entity.
  EXPECT_TRUE(Contem(roda(semPainel), bloco));
}

// Lowers one sheet to 60 against the journal's 70, which gives 60 - 70 = -10,00. The default run
// looks at entity 1, whose 1138 account still matches, so that prefix must have no section of its
// own.
TEST_F(SaldosIniciaisExtras, ContasDoPassivo2188) {
  sql(QStringLiteral("UPDATE EXTRA SET SALDO_INICIAL = 60 WHERE PK_EXTRA = 2"));
  const QStringList bloco =
      alerta("2188", "60,00", "70,00", "-10,00") +
      QStringList{QStringLiteral("UG:1  CONTA: 218810100 - CONTA 218810100"),
                  QStringLiteral("MÓDULO CONTAS = 60,00"), QStringLiteral("MÓDULO DIÁRIO = 70,00"),
                  QStringLiteral("DIFERENÇA = -10,00"), QString(74, u'-')} +
      solucao();
  const QStringList l = roda({});
  EXPECT_TRUE(Contem(l, bloco));
  EXPECT_TRUE(Ausente(l, QStringLiteral("SALDO TOTAL DAS CONTAS 1138%")));
}

}  // namespace
