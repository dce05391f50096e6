// The São Paulo advice of the checker: the commitments to pay of the accounts
// module against the journal after the remainders cross-check failed, the
// FUNDEB transfer estimate, the bank details of restitutable amounts, the
// budget payments cross-check and the extra-budgetary origin of the sheets.
#include <QTemporaryDir>
#include <functional>
#include <tuple>

#include "balance/RegrasAUDESP.h"
#include "core/services/IniFile.h"

#include "tests/balance/AudespFixture.h"

namespace {

// The separator rows are compared as whole lines, so their lengths matter as much as the text. The
// 67 asterisks frame the alert blocks, the 74 dashes close the lists of commitments, the 94
// asterisks frame the wider not-processed heading and the 109 asterisks frame the blocks on
// extra-budgetary sheets.
const QString k67 = QString(67, u'*');
const QString k74 = QString(74, u'-');
const QString k94 = QString(94, u'*');
const QString k109 = QString(109, u'*');
// This note is part of the expected FUNDEB estimate and of the bank detail advice. The tests that
// compare those blocks in full also expect the state to stay OK, which is what the note tells the
// user.
const QString kObsAudesp =
    QStringLiteral("OBSERVAÇÃO: ESTE AVISO NÃO GERA SITUAÇÃO IMPEDITIVA PARA ARMAZENAMENTO NO AUDESP");

// ---------------------------------------------------------------------------
// Commitments to pay, accounts module against journal.

class RestosModulo : public AudespFixture {
 protected:
  // Commitment 55 of the year before, still owed 300,00 on a processed
  // remainders sheet; the journal shows 200,00 of it on 6321.
  void restos(int ano, const char* ndoc = "55") {
    // The commitment enters on 1 January of `ano` but belongs to `ano - 1`, which makes it a
    // remainder of the year before. The same date goes to the journal entry, so both sides already
    // exist when the month 0 or 1 is checked.
    const QDate d(ano, 1, 1);
    const QString anterior = QString::number(ano - 1);
    insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), 10},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("BALCO"), QStringLiteral("321100000")},
                                      {QStringLiteral("RPROC"), QStringLiteral("S")}});
    // The key PKEMP is 1 and the number NEMPG is 55 on purpose. The report must print the number
    // with its year, as in 55/2023, so a mix-up of key and number would show in the expected
    // lines.
    insere(QStringLiteral("DESPES"), {{QStringLiteral("PKEMP"), 1},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("FICHA"), 10},
                                      {QStringLiteral("NEMPG"), 55},
                                      {QStringLiteral("ANO_RESTO"), ano - 1},
                                      {QStringLiteral("VADEM"), 300.0},
                                      {QStringLiteral("DATAE"), d}});
    // The journal gets 200,00 against the 300,00 of the sheet, and that gap is what gets the
    // commitment listed. `ndoc` and the year tie the entry to commitment 55, so a caller can break
    // the tie by passing another document. The byte array behind `constData()` is a temporary that
    // lives only to the end of this statement.
    diario(d, "632100000", 0, 200, ndoc, anterior.toLatin1().constData());
  }
  // Builds the first heading line of a comparison. The kind can carry accents, as in NÃO
  // PROCESSADO, so it is read as UTF-8; Latin-1 would garble it and no line would match. The date
  // is 1 January of the year checked, whatever the month of the run.
  static QString alerta(const char* tipo, int ano) {
    return QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS POSSUEM SEU SALDO A PAGAR ") +
           QString::fromUtf8(tipo) + QStringLiteral(" EM 01.01.") + QString::number(ano);
  }
};

// One commitment with 300,00 in the accounts module and 200,00 in the journal has to appear in
// three blocks in a row: processed by commitment, processed by document, and the total. The whole
// run of lines is compared, so a changed blank line or separator fails as well.
TEST_F(RestosModulo, JaneiroListaOEmpenhoPorEmpenhoPorDocumentoENoTotal) {
  restos(2024);
  const TResultado r = roda({.mes = 1});
  const QString linha = QStringLiteral("->CONTA \"63210000\"-RESTOS A PAGAR PROCESSADO\" EMPENHO:55/2023");
  const QString valores =
      QStringLiteral("  SALDO A PAGAR PROCESSADO NO \"DIARIO\": 200,00  NO \"CONTAS\"-> PROC: 300,00 ");
  // The same heading opens the first two blocks, so `proc` and `dif` come twice in the expected
  // list and the heading is later counted as 2.
  const QString proc = alerta("PROCESSADO", 2024);
  const QString dif = QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63210000!*");
  const QStringList esperado = {
      // by commitment, then by journal document: both processed
      QString(), QString(), k67, proc, dif, k67, linha, valores, k74, QString(), QString(), k67, proc, dif,
      k67, linha, valores, k74,
      // the total by commitment (the journal has nothing on 53xx)
      QString(), QString(), k67, alerta("TOTAL", 2024),
      QStringLiteral("DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO !*"), k67,
      QStringLiteral("->RESTOS A PAGAR EMPENHO:55/2023"),
      QStringLiteral("  SALDO A PAGAR NO \"DIARIO\": 0,00  NO \"CONTAS\"-> : 300,00 "), k74};
  // The slice starts three lines before the first line equal to the heading, because two blank
  // lines and a separator come before it. Its length is taken from the expected list, so lines
  // added to the list widen the comparison by themselves.
  EXPECT_EQ(trecho(r.linhas, proc, 3, esperado.size()), esperado);
  EXPECT_EQ(r.linhas.count(proc), 2);
  // The sheet is marked as processed with RPROC "S", so in 2024 it must stay out of the
  // not-processed comparison. The 2009 test expects the opposite.
  EXPECT_FALSE(r.linhas.contains(alerta("NÃO PROCESSADO", 2024)));
  // The differences leave the state at "E", while no message box is raised: the findings go to the
  // lines of the report only.
  EXPECT_EQ(r.estado, QStringLiteral("E"));
  EXPECT_TRUE(r.avisos.isEmpty());
}

// Runs the same data in 2009, where two things change. The comparison by document is gone, so the
// processed heading comes once instead of twice, and the processed sheet also turns up under the
// not-processed heading with its full 300,00 against 0,00 in the journal.
TEST_F(RestosModulo, Antes2010SemComparacoesPorDocumentoENaoProcessadosSemFiltro) {
  restos(2009);
  const TResultado r = roda({.ano = 2009, .mes = 1});
  const QString naoProc = alerta("NÃO PROCESSADO", 2009);
  // The processed sheet enters the not-processed comparison: no kind filter.
  const QStringList esperado = {
      QString(),
      QString(),
      k94,
      naoProc,
      QStringLiteral(
          "DIFERENTE ENTRE O MÓDULO CONTAS E O MÓDULO DIÁRIO NA CONTA 63110000/63120000/63130000/63170000!*"),
      k94,
      QStringLiteral(
          "->CONTA \"63130000/63110000/63170000\"-RESTOS A PAGAR NÃO PROCESSADO\" EMPENHO:55/2008"),
      QStringLiteral("  SALDO A PAGAR NÃO PROCESSADO NO \"DIARIO\": 0,00  NO \"CONTAS\"-> NÃO PROC: 300,00 "),
      QString(94, u'-')};
  EXPECT_EQ(trecho(r.linhas, naoProc, 3, esperado.size()), esperado);
  // `count` compares whole lines, so the heading with NÃO PROCESSADO is not counted here although
  // it ends in the same words.
  EXPECT_EQ(r.linhas.count(alerta("PROCESSADO", 2009)), 1);  // by commitment only
  EXPECT_EQ(r.linhas.count(alerta("TOTAL", 2009)), 1);
}

// Two conditions must hold together for the listing: the month is 0 or 1, and the remainders
// cross-check has found an error. Each of the last two cases breaks just one of them, so a listing
// there would show which condition was lost.
TEST_F(RestosModulo, SoNosMesesZeroEUmEDepoisDoErroDosRestos) {
  struct TCaso {
    const char* nome;
    int mes;
    bool restosConferem;  // the ledger's 632100000 agrees with the accounts module
    bool lista;
  };
  const TCaso casos[] = {
      {"abertura", 0, false, true},
      {"janeiro", 1, false, true},
      {"marco", 3, false, false},
      {"janeiro sem erro dos restos", 1, true, false},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    // Each round writes the same keys again, so the database has to go back to its start first.
    // The order inside the round matters too: reset, then data, then the check.
    reinicia();
    restos(2024);
    // Ledger balances of this account are given as negative amounts, so -300 agrees with the
    // 300,00 owed on the accounts side. With it the cross-check finds nothing, and the listing by
    // commitment is not reached even in January.
    if (c.restosConferem) saldoFinal(c.mes, "632100000", -300);
    const TResultado r = roda({.mes = c.mes});
    EXPECT_EQ(r.linhas.contains(alerta("PROCESSADO", 2024)), c.lista);
    // The cross-check itself does not depend on the month. In March its error is still reported
    // while the listing is absent, which tells a skipped listing apart from data that simply
    // agree.
    EXPECT_EQ(temInicio(r.linhas, QStringLiteral("************* RESTOS A PAGAR PROCESSADOS")),
              !c.restosConferem);
  }
}

// When a query fails, the run has to show the error and stop there, keeping the findings made
// before it. The test therefore looks at the error box, at the missing listing and at the state.
TEST_F(RestosModulo, ConsultaQueFalhaMostraOErroETerminaAVerificacao) {
  // A document number that is no number: the journal side cannot be read.
  restos(2024, "ABC");
  const TResultado r = roda({.mes = 1});
  // One error box (error icon), no information box.
  EXPECT_TRUE(r.avisos.isEmpty());
  // This has to be an ASSERT, since the next check calls `front()`, which is undefined on an empty
  // list.
  ASSERT_EQ(r.erros.size(), 1);
  EXPECT_TRUE(r.erros.front().startsWith(QStringLiteral("O seguinte erro ocorreu:")))
      << r.erros.front().toStdString();
  // The failure comes while the listing is being prepared, so none of its headings may appear, not
  // even for the part that could have been compared.
  EXPECT_FALSE(temInicio(r.linhas, QStringLiteral("*ALERTA: OS SEGUINTES EMPENHOS")));
  EXPECT_EQ(r.estado, QStringLiteral("E"));  // the remainders cross-check had found its error
}

// ---------------------------------------------------------------------------
// FUNDEB decennial transfer estimate.

class Fundeb : public AudespFixture {
 protected:
  // Taxes 1.000,00 and FUNDEB deductions 100,00 up to March (and 4.000,00 of
  // taxes in April); the journal shows 50,00 transferred.
  void dados(int tipoEntidade, const char* contaRepasse = "899110200") {
    // The entity type is what decides whether the estimate is made: type 1 gets it, and type 2 is
    // among the cases that expect none.
    empresa(1, tipoEntidade);
    // The receipts are told apart by the revenue code reached through the sheet: sheet 11 leads to
    // the tax code 11125001 and sheet 12 to the deduction code 95111.
    insere(QStringLiteral("RECTAB"),
           {{QStringLiteral("PK_RECTAB"), 1}, {QStringLiteral("CODRE"), QStringLiteral("11125001")}});
    insere(QStringLiteral("RECTAB"),
           {{QStringLiteral("PK_RECTAB"), 2}, {QStringLiteral("CODRE"), QStringLiteral("95111")}});
    insere(QStringLiteral("RECDIS"), {{QStringLiteral("PK_RECDIS"), 11},
                                      {QStringLiteral("FICHA"), 11},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("FK_RECTAB"), 1}});
    insere(QStringLiteral("RECDIS"), {{QStringLiteral("PK_RECDIS"), 12},
                                      {QStringLiteral("FICHA"), 12},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("FK_RECTAB"), 2}});
    // Number and key of the sheet are the same here, 11 or 12, so an entry reaches its sheet by
    // either column.
    auto receita = [&](int ficha, double v, const QDate& d) {
      insere(QStringLiteral("RECEIT"), {{QStringLiteral("FICHA"), ficha},
                                        {QStringLiteral("FK_FICHA"), ficha},
                                        {QStringLiteral("VAREC"), v},
                                        {QStringLiteral("DTLAN"), d}});
    };
    receita(11, 1000, QDate(2024, 2, 10));
    // This entry lies after the March the tests run by default and must be left out. If it were
    // counted, the taxes would be 5.000,00 and their 25% would be 1.250,00 instead of 250,00.
    receita(11, 4000, QDate(2024, 4, 10));
    // Deductions are stored as negative revenue but printed as a positive amount, so -100 here is
    // expected as 100,00 in the estimate.
    receita(12, -100, QDate(2024, 3, 10));
    diario(QDate(2024, 2, 15), contaRepasse, 0, 50);
  }
};

// Follows the estimate with its numbers: 25% of 1.000,00 is 250,00, less the 100,00 of deductions
// leaves 150,00 to transfer, against 50,00 found on the account. The shortfall of 100,00 is not
// printed and does not touch the state.
TEST_F(Fundeb, EstimativaParaEntidadeDoTipoUmNaoMudaOEstado) {
  dados(1);
  const TResultado r = roda({});
  const QString titulo = QStringLiteral("ALERTA DO KALO: Cálculo Estimado do Repasse Decendial até o mês!!!");
  const QStringList esperado = {
      QString(),
      QString(),
      k67,
      titulo,
      QString(),
      QStringLiteral("25% de Impostos == 250,00"),
      QStringLiteral("Deduções do Fundeb == 100,00"),
      QStringLiteral("Valor Estimado a Repassar (25% de Impostos menos as Deduções do Fundeb) == 150,00"),
      QStringLiteral("Valor Repassado (Conta Contábil 899110200) == 50,00"),
      QString(),
      QStringLiteral("Acertos através dos Eventos Independente da Execução 8.R.014/8.R.014.1"),
      kObsAudesp,
      k67,
      QString(),
      QString()};
  EXPECT_EQ(trecho(r.linhas, titulo, 3, esperado.size()), esperado);
  EXPECT_EQ(r.estado, QStringLiteral("OK"));
}

// Each case departs from the situation that gives the estimate in one respect: the entity type,
// the kind of trial balance, the year, or a month outside 1 to 12. The data are written in full
// every time, so the missing estimate comes from the rule and not from empty tables.
TEST_F(Fundeb, SemEstimativa) {
  struct TCaso {
    const char* nome;
    int tipoEntidade;
    TOpcoes opcoes;
    const char* conta;
  };
  const TCaso casos[] = {
      {"entidade de outro tipo", 2, {}, "899110200"},
      {"balancete consolidado", 1, {.tipo = 2}, "899110200"},
      {"exercicio 2021", 1, {.ano = 2021}, "895110200"},
      {"abertura", 1, {.mes = 0}, "899110200"},
      {"encerramento", 1, {.mes = 13}, "899110200"},
  };
  // Only the start of the title is looked for, so the check also holds if the end of the heading
  // is reworded. The case name goes into the trace, as the checks are otherwise the same in each
  // round.
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    reinicia();
    dados(c.tipoEntidade, c.conta);
    const TResultado r = roda(c.opcoes);
    EXPECT_FALSE(temInicio(r.linhas, QStringLiteral("ALERTA DO KALO: Cálculo Estimado")));
  }
}

// The transfer account depends on the year: 895110200 in 2022, 899110200 in 2024. The account
// appears both in the query and in the printed label, and the 50,00 on the line shows that the
// amount was read from the older account.
TEST_F(Fundeb, Antes2023ARepassadoNaConta895) {
  dados(1, "895110200");
  const TResultado r = roda({.ano = 2022});
  EXPECT_TRUE(r.linhas.contains(QStringLiteral("Valor Repassado (Conta Contábil 895110200) == 50,00")));
}

// ---------------------------------------------------------------------------
// Bank details of restitutable amounts.

class Detalhamentos : public AudespFixture {
 public:  // the cases of a table call them
  // Bank account 001 of entity 1 with its detail 1 of the restitutable
  // application code 190 on the given court account.
  void contaBancaria(const char* balcoDetalhe) {
    empresa(1);
    insere(QStringLiteral("DESCON"), {{QStringLiteral("PK_DESCON"), 1},
                                      {QStringLiteral("CONTA"), QStringLiteral("001")},
                                      {QStringLiteral("EMPRESA"), 1}});
    // The columns written here are the ones the report line is made of: account 001, detail 0001,
    // source 500, application code 190.000 and the court account. The court account is the only
    // one that varies between the cases, and its first four digits, 1111 or 1113, decide whether
    // an entry is in the right place.
    insere(QStringLiteral("DESCON_DETALHE"),
           {{QStringLiteral("CONTA"), QStringLiteral("001")},
            {QStringLiteral("CONTAD"), 1},
            {QStringLiteral("CONTADNUM"), QStringLiteral("0001")},
            {QStringLiteral("DESCRICAO"), QStringLiteral("DETALHE")},
            {QStringLiteral("FONGRUPO"), QStringLiteral("500")},
            {QStringLiteral("VINGRUPO"), QStringLiteral("190")},
            {QStringLiteral("VINCODIGO"), QStringLiteral("000")},
            {QStringLiteral("BALCO_TCE"), QString::fromLatin1(balcoDetalhe)}});
  }
  // Revenue entry 77 in March on the bank detail, on revenue sheet 20.
  void receita(const QVariantMap& ficha) {
    // Works on a copy, because the caller's map is constant and holds only what makes the sheet
    // extra-budgetary or not. Sheet number and entity are set afterwards, so they win over the
    // same keys in the argument.
    QVariantMap f = ficha;
    f[QStringLiteral("FICHA")] = 20;
    f[QStringLiteral("EMPRESA")] = 1;
    insere(QStringLiteral("RECDIS"), f);
    // Number 77 is what the listing prints as "Receita: 77". The date falls in the March that is
    // checked by default; in another month the entry is not listed.
    insere(QStringLiteral("RECEIT"), {{QStringLiteral("NLANC"), 77},
                                      {QStringLiteral("FICHA"), 20},
                                      {QStringLiteral("CONTA"), QStringLiteral("001")},
                                      {QStringLiteral("CONTAD"), 1},
                                      {QStringLiteral("VAREC"), 10.0},
                                      {QStringLiteral("DTLAN"), QDate(2024, 3, 10)}});
  }
  // Payment order 88 in March on the bank detail, of a commitment of sheet 30.
  void pagamento(const QVariantMap& ficha) {
    // Same approach as for the revenue: the caller says what kind of sheet it is, and the fixed
    // number and entity are added to a copy.
    QVariantMap f = ficha;
    f[QStringLiteral("FICHA")] = 30;
    f[QStringLiteral("EMPRESA")] = 1;
    insere(QStringLiteral("DESDIS"), f);
    insere(QStringLiteral("DESPES"), {{QStringLiteral("PKEMP"), 3},
                                      {QStringLiteral("FICHA"), 30},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("VADEM"), 10.0},
                                      {QStringLiteral("DATAE"), QDate(2024, 3, 1)}});
    // The payment carries the bank detail and the order number 88 that the listing prints, while
    // the kind of expense is known only through commitment 3 and its sheet 30. All three rows are
    // needed for the payment to be classified.
    insere(QStringLiteral("RATEIO_PAGAMENTO"), {{QStringLiteral("ID"), 1},
                                                {QStringLiteral("PKEMP"), 3},
                                                {QStringLiteral("ORDPGSEQ"), 88},
                                                {QStringLiteral("CONTA"), QStringLiteral("001")},
                                                {QStringLiteral("CONTAD"), 1},
                                                {QStringLiteral("VALOR"), 10.0},
                                                {QStringLiteral("DTLAN"), QDate(2024, 3, 10)}});
  }
  void extra(const char* balco) {
    // Sheet number 5 is the one the cases name in FICHA_EXTRA. The court account given here, such
    // as 218810101, is what makes a revenue or payment count as a restitutable amount.
    insere(QStringLiteral("EXTRA"), {{QStringLiteral("EXTRA"), 5},
                                     {QStringLiteral("EMPRESA"), 1},
                                     {QStringLiteral("BALCO_TCE"), QString::fromLatin1(balco)}});
  }
};

// The text stops inside an open parenthesis, because the test that uses it appends the rest of the
// sentence. The address in it must agree with the one the program builds when no host is
// configured.
const QString kAlertaRoteiros = QStringLiteral(
    "ALERTA DO KALO: Conforme os roteiros contábeis essenciais 2022 do audesp "
    "(https://www.tce.sp.gov.br/sites/default/files/audesp-documentacao/"
    "anexo-iii-roteiros-contabeis-essenciais-2022%20%28version%204%29.xls");
// The three titles stand for three separate lists. The first names bank details that hold
// restitutable entries outside 1113x; the second and third name single receipts and payments that
// are on 1113x and should not be.
const QString kTitulo1 = QStringLiteral(
    "Contas Bancárias com Fonte de Recurso Extra com Lançamentos de Receita e Despesa Extra (2188x) e Conta "
    "Contábil diferente de \"1113x\"");
const QString kTitulo2 = QStringLiteral(
    "Lançamentos de Receita Extra 113x ou Receita Orçamentária lançadas em Conta Contábil \"1113x\"");
const QString kTitulo3 = QStringLiteral(
    "Lançamentos de Pagamento de Despesa Extra 113x ou Orçamentária lançadas em Conta Contábil \"1113x\"");
// This is the common part of the lines in the three lists, up to the court account, which each
// test appends. The values come from `contaBancaria`, so the two have to be changed together.
const QString kDetalhe =
    QStringLiteral("Conta Bancária: 001/Detalh.:0001 - FR: 500 - CA: 190.000 - UG: 1 - Conta Contábil: ");

// A receipt of sheet 5, on 218810101, sits on a bank detail of 111110100, which is not a 1113x
// account. The first list must name that detail and offer both solutions, and the state stays OK.
TEST_F(Detalhamentos, RestituivelEmDetalheDeOutraContaListaComAEnderecoDoTribunal) {
  contaBancaria("111110100");
  extra("218810101");
  receita({{QStringLiteral("FICHA_EXTRA"), 5}});
  const TResultado r = roda({});
  const QStringList esperado = {
      k67,
      kAlertaRoteiros +
          QStringLiteral(
              "), nas abas \"Receita Extra Orçamentária\" e \"Despesa Extra Orçamentária\", os "
              "lançamentos de \"Valores Restituíveis (Contas Contábeis 2188xx)\" devem ser lançandos "
              "em Detalhamentos de Contas Bancárias \"1113x - Caixa e Equivalentes de Caixa-Valores "
              "Restituíveis e Vinculados\" "),
      QString(),
      kTitulo1,
      kDetalhe + QStringLiteral("111110100"),
      QString(),
      QStringLiteral(
          "Solução 1: Alterar a Conta Contábil dos detalhamentos acima para \"1113x\". Esta alteração "
          "pode ser efetuada pelo cadastro de Conta bancária ou pelo módulo Diário > Menu Lançamentos "
          "Iniciais > Configurações Iniciais, entretanto, podem haver nestes mesmos detalhamentos, "
          "lançamentos em Fichas Extra 1138x que devem ser em Conta Contábil \"1111x\"; "),
      QStringLiteral(
          "Solução 2: Alterar o detalhamento de todos os Lançamentos de Receita e Pagamentos de "
          "Despesa Extra efetuados em Ficha com Conta Contábil \"2188x\" para um Detalhamento de Conta "
          "Bancária com Conta Contábil \"1113x\"; "),
      QString(),
      kObsAudesp,
      k67};
  EXPECT_EQ(trecho(r.linhas, kTitulo1, 3, esperado.size()), esperado);
  EXPECT_EQ(r.estado, QStringLiteral("OK"));  // advice only
}

// Pairs right and wrong places for the entries. Restitutable amounts belong on 1113x and budget
// amounts off it, so the same account 111310100 is right for one kind and wrong for the other.
TEST_F(Detalhamentos, CadaListagemComLancamentoErradoECerto) {
  struct TCaso {
    const char* nome;
    // The functions take the fixture by reference and call its helpers through it. A test body
    // belongs to a class derived from the fixture, and C++ refuses protected members reached
    // through a reference to the base, which is why the helpers are public.
    std::function<void(Detalhamentos&)> dados;
    QString titulo;
    QString linha;  // empty: nothing listed
  };
  const TCaso casos[] = {
      {"receita restituivel em 1113",
       [](Detalhamentos& t) {
         t.contaBancaria("111310100");
         t.extra("218810101");
         t.receita({{QStringLiteral("FICHA_EXTRA"), 5}});
       },
       kTitulo1,
       {}},
      {"pagamento restituivel fora de 1113",
       [](Detalhamentos& t) {
         t.contaBancaria("111110100");
         t.extra("218810101");
         t.pagamento({{QStringLiteral("FICHA_EXTRA"), 5}});
       },
       kTitulo1, kDetalhe + QStringLiteral("111110100")},
      {"receita orcamentaria em 1113",
       [](Detalhamentos& t) {
         t.contaBancaria("111310100");
         t.receita({{QStringLiteral("EXTRA"), QStringLiteral("N")}});
       },
       kTitulo2, QStringLiteral("Receita: 77 - ") + kDetalhe + QStringLiteral("111310100")},
      {"receita orcamentaria em 1111",
       [](Detalhamentos& t) {
         t.contaBancaria("111110100");
         t.receita({{QStringLiteral("EXTRA"), QStringLiteral("N")}});
       },
       kTitulo2,
       {}},
      {"pagamento orcamentario em 1113",
       [](Detalhamentos& t) {
         t.contaBancaria("111310100");
         t.pagamento({{QStringLiteral("EXTRA"), QStringLiteral("N")}});
       },
       kTitulo3, QStringLiteral("Ord.Pag.: 88 - ") + kDetalhe + QStringLiteral("111310100")},
      {"pagamento orcamentario em 1111",
       [](Detalhamentos& t) {
         t.contaBancaria("111110100");
         t.pagamento({{QStringLiteral("EXTRA"), QStringLiteral("N")}});
       },
       kTitulo3,
       {}},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.nome);
    reinicia();
    c.dados(*this);
    const TResultado r = roda({});
    // An empty line means the entry is in the right place. Then the whole advice must be missing,
    // not just the list named in `titulo`, because its opening text is printed only when there is
    // something to list.
    if (c.linha.isEmpty()) {
      EXPECT_FALSE(temInicio(r.linhas, QStringLiteral("ALERTA DO KALO: Conforme")));
    } else {
      // Checks the title and the line right after it. Matching the pair shows that the entry was
      // put under the right one of the three lists, which a search for the line alone would not.
      EXPECT_EQ(trecho(r.linhas, c.titulo, 0, 2), QStringList({c.titulo, c.linha}));
    }
  }
  // The same wrong entry in another month lists nothing.
  reinicia();
  // Repeats the data of a case that is listed in March and runs April instead. The advice looks at
  // the entries of the month checked and does not accumulate from the start of the year, unlike
  // the FUNDEB estimate.
  contaBancaria("111310100");
  receita({{QStringLiteral("EXTRA"), QStringLiteral("N")}});
  EXPECT_FALSE(temInicio(roda({.mes = 4}).linhas, QStringLiteral("ALERTA DO KALO: Conforme")));
}

// The host comes from the key HostTCE of the section BALANCETE. With no file or with an empty
// value the built-in host is used, and blanks around a configured value are dropped. The path
// stays the same in all three situations.
TEST(EnderecoRoteiros, HostDoTribunalVemDoIni) {
  // The folder is new and is removed with its contents when the test ends, so the first check
  // really runs without an INI file and nothing is left for other tests.
  QTemporaryDir pasta;
  const QString ini = pasta.filePath(QStringLiteral("KALO.INI"));
  const QString caminho = QStringLiteral(
      "/sites/default/files/audesp-documentacao/"
      "anexo-iii-roteiros-contabeis-essenciais-2022%20%28version%204%29.xls");
  EXPECT_EQ(EnderecoRoteirosAUDESP(ini), QStringLiteral("https://www.tce.sp.gov.br") + caminho);  // no file
  // The INI object is a temporary and is gone at the end of the statement, before the address is
  // read again. The blanks around the host are deliberate: they have to disappear, or they would
  // end up inside the address.
  TIniFile(ini).WriteString(QStringLiteral("BALANCETE"), QStringLiteral("HostTCE"),
                            QStringLiteral(" espelho.tce.example "));
  EXPECT_EQ(EnderecoRoteirosAUDESP(ini), QStringLiteral("https://espelho.tce.example") + caminho);
  // The key exists but is empty here, which is a different situation from a missing file. Without
  // this check the address could come out with no host at all.
  TIniFile(ini).WriteString(QStringLiteral("BALANCETE"), QStringLiteral("HostTCE"), QString());
  EXPECT_EQ(EnderecoRoteirosAUDESP(ini), QStringLiteral("https://www.tce.sp.gov.br") + caminho);
}

// ---------------------------------------------------------------------------
// Budget payments of the remainders cross-check.

class Pagamentos : public AudespFixture {
 protected:
  // A budget commitment of 600,00 with its payments, and the ledger's
  // payment control account.
  // The sheet is written before its commitment, or after it.
  void dados(int ano, const char* conta, double razao, std::initializer_list<std::pair<double, QDate>> pagos,
             bool fichaDepois = false) {
    // Writing the sheet is kept in a local function so that it can run on either side of the
    // commitment. Only the order of the two inserts changes, and the rows stay the same.
    auto ficha = [this] {
      insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), 40},
                                        {QStringLiteral("EMPRESA"), 1},
                                        {QStringLiteral("EXTRA"), QStringLiteral("N")}});
    };
    if (!fichaDepois) ficha();
    insere(QStringLiteral("DESPES"), {{QStringLiteral("PKEMP"), 4},
                                      {QStringLiteral("FICHA"), 40},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("VADEM"), 600.0},
                                      {QStringLiteral("DATAE"), QDate(ano, 3, 5)}});
    if (fichaDepois) ficha();
    int id = 0;
    // Payments name the commitment by PKEMP only and get running IDs from 1. Whether they count as
    // budget payments depends on the sheet, which is marked with EXTRA "N".
    for (const auto& [v, d] : pagos)
      insere(QStringLiteral("RATEIO_PAGAMENTO"), {{QStringLiteral("ID"), ++id},
                                                  {QStringLiteral("PKEMP"), 4},
                                                  {QStringLiteral("VALOR"), v},
                                                  {QStringLiteral("DTLAN"), d}});
    // The balance is written for March in whatever year is tested, as a negative amount: -500
    // appears in the report as 500,00.
    saldoFinal(3, conta, razao);
  }
};

// Compares the payments of the accounts module up to the last day of the month with the final
// balance of the control account. The first data agree, the second differ by 100,00, and the third
// repeat the second with the sheet written after its commitment.
TEST_F(Pagamentos, DiarioContraPagamentosDoModulo) {
  const QString cabecalho =
      QStringLiteral("************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************");
  // Paid up to March as the ledger says; April's payment is not counted.
  dados(2024, "896120000", -500, {{500, QDate(2024, 3, 20)}, {100, QDate(2024, 4, 2)}});
  EXPECT_FALSE(roda({}).linhas.contains(cabecalho));

  reinicia();
  // The second payment moves from 2 April to 31 March, the last day that still counts. The
  // accounts side rises from 500,00 to 600,00 while the ledger stays at 500,00, which gives the
  // difference of 100,00.
  dados(2024, "896120000", -500, {{500, QDate(2024, 3, 20)}, {100, QDate(2024, 3, 31)}});
  const QStringList esperado = {
      cabecalho,
      QStringLiteral(
          "-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE DE "
          "PAGAMENTOS ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO CONTAS"),
      QStringLiteral("-> SALDO FINAL NO MÊS 03 DE PAGAMENTOS NO DIÁRIO => 500,00"),
      QStringLiteral("-> SALDO FINAL EM 31.03.2024 DE PAGAMENTOS NO CONTAS => 600,00"),
      QStringLiteral("-> DIFERENÇA = 100,00"),
      QStringLiteral(
          "OBS: Tire o Balancete da Despesa em 31.03.2024 no módulo contas e confronte o valor PAGO "
          "ORÇAMENTÁRIO com o saldo final da conta 896120000 do balancete de verificação do díario no "
          "Mês 03"),
      QStringLiteral(" ")};
  const TResultado r = roda({});
  EXPECT_EQ(trecho(r.linhas, cabecalho, 0, esperado.size()), esperado);
  EXPECT_EQ(r.estado, QStringLiteral("E"));

  // The payments reach their sheet through the commitment's keys
  // (PK_DESPES, FK_DESDIS), whichever of the two was written first.
  reinicia();
  // If the key of the sheet were filled in only when the commitment is written, this order would
  // leave the payments without a sheet and they would drop out of the sum. The expected lines are
  // therefore the same as before.
  dados(2024, "896120000", -500, {{500, QDate(2024, 3, 20)}, {100, QDate(2024, 3, 31)}}, true);
  EXPECT_EQ(trecho(roda({}).linhas, cabecalho, 0, esperado.size()), esperado);
}

TEST_F(Pagamentos, Antes2018NasContas8911EForaDeSaoPauloNada) {
  // For 2017 the payments are read from the accounts starting with 8911 instead of 896120000. The
  // balance is put on 891190000 although the text names 891120000, so the test shows that more
  // than the account named is read.
  dados(2017, "891190000", -500, {{600, QDate(2017, 3, 20)}});
  const TResultado r = roda({.ano = 2017});
  EXPECT_TRUE(
      temInicio(r.linhas, QStringLiteral("-> SALDO FINAL NO MÊS 03 DE PAGAMENTOS NO DIÁRIO => 500,00")));
  EXPECT_TRUE(
      temInicio(r.linhas, QStringLiteral("OBS: Tire o Balancete da Despesa em 31.03.2017 no módulo contas e "
                                         "confronte o valor PAGO ORÇAMENTÁRIO com o saldo final da conta "
                                         "891120000")));
  // The data are left as they are and only the state changes, so the same difference that was
  // reported just above must now give nothing.
  EXPECT_FALSE(temInicio(roda({.est = QStringLiteral("BA"), .ano = 2017}).linhas,
                         QStringLiteral("************* PAGAMENTOS ORÇAMENTÁRIOS")));
}

// ---------------------------------------------------------------------------
// Liquidations and budget payments on a database of the suite: its views of
// them carry only the columns the cross-checks read (no PKEMP), and the keys
// of its commitments and sheets are not their numbers.

class VisoesDaSuite : public AudespFixture {
 protected:
  // Rebuilds part of the schema before each test, and the order counts: the base class first
  // creates the connection, then come the new columns, then the procedures that read the views,
  // and the views last. Firebird refuses to remove a view column that a stored procedure still
  // depends on.
  void SetUp() override {
    AudespFixture::SetUp();
    // Commitments keep the keys they are given, and liquidations and
    // payments name their commitment by its key.
    sql(QStringLiteral("ALTER TRIGGER DESPES_CHAVES_BIU INACTIVE"));
    // The test tables lack the key column that the narrowed views expose, so it is added to the
    // liquidations and payments. The rows are filled in by `dados`, which gives it the key of the
    // commitment and not its number.
    sql(QStringLiteral("ALTER TABLE DESSUB ADD FK_DESPES INTEGER"));
    sql(QStringLiteral("ALTER TABLE RATEIO_PAGAMENTO ADD FK_DESPES INTEGER"));
    // What reads the views by PKEMP goes first: the procedures of the court
    // files and the annexes are dropped, and the amounts to pay, which the
    // remainders' cross-check reads, read the liquidations and payments by
    // the commitment's key instead.
    QStringList leitores;
    {
      // The names are collected first and the query goes out of scope before anything is dropped,
      // so no open cursor is left on the dependency table. The names are trimmed because the
      // system tables of Firebird pad them with blanks.
      TFDQuery q(c_.get());
      for (q.Open(QStringLiteral(
               "SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES WHERE RDB$DEPENDED_ON_NAME IN "
               "('VIEWLIQ', 'VIEWVAPAG') AND RDB$DEPENDENT_TYPE = 5 AND RDB$DEPENDENT_NAME <> "
               "'CALCULA_APAGAR'"));
           !q.Eof(); q.Next())
        leitores << q.Fields(0).AsString();
    }
    // Drops the procedures found, but not CALCULA_APAGAR: the query leaves it out because the next
    // step redefines it instead.
    for (const QString& p : leitores) sql(QStringLiteral("DROP PROCEDURE ") + p);
    // Returns one row for each original commitment that still has something to pay at the date.
    // With the data of `dados` at 31 March, commitment 4 has 600,00 committed, 500,00 liquidated
    // and 300,00 paid: 300,00 to pay, of which 200,00 processed and 100,00 not processed.
    // Movements are matched by PK_DESPES, since the views no longer have PKEMP.
    psql(QStringLiteral(
        "CREATE OR ALTER PROCEDURE CALCULA_APAGAR (DATA DATE) RETURNS (PKEMP INTEGER, FICHA INTEGER, APAGAR "
        "NUMERIC(15,2), PROCESSADO NUMERIC(15,2), NPROCESSADO NUMERIC(15,2)) AS DECLARE VARIABLE CHAVE "
        "INTEGER; DECLARE VARIABLE EMPENHADO NUMERIC(15,2); DECLARE VARIABLE LIQUIDADO NUMERIC(15,2); "
        "DECLARE VARIABLE PAGO NUMERIC(15,2); BEGIN FOR SELECT D.PKEMP, D.PK_DESPES, D.FICHA FROM DESPES D "
        "WHERE D.PKEMPA IS NULL AND D.DATAE <= :DATA INTO :PKEMP, :CHAVE, :FICHA DO BEGIN SELECT "
        "COALESCE(SUM(M.VADEM), 0) FROM DESPES M WHERE (M.PKEMP = :PKEMP OR M.PKEMPA = :PKEMP) AND "
        "M.DATAE <= :DATA INTO :EMPENHADO; SELECT COALESCE(SUM(L.VADEM), 0) FROM VIEWLIQ L WHERE "
        "L.FK_DESPES = :CHAVE AND L.DATAE <= :DATA INTO :LIQUIDADO; SELECT COALESCE(SUM(P.VAPAG), 0) FROM "
        "VIEWVAPAG P WHERE P.FK_DESPES = :CHAVE AND P.DTPAG <= :DATA INTO :PAGO; APAGAR = EMPENHADO - "
        "PAGO; PROCESSADO = LIQUIDADO - PAGO; NPROCESSADO = EMPENHADO - LIQUIDADO; IF (APAGAR <> 0) THEN "
        "SUSPEND; END END"));
    // Keeps the rows whose NUMLIQ equals their NUMSUB, so test data must give both the same number
    // or the liquidation disappears from the view.
    sql(QStringLiteral(
        "CREATE OR ALTER VIEW VIEWLIQ (DATAE, VADEM, FK_DESPES) AS SELECT S.DATAE, S.VADEM, S.FK_DESPES "
        "FROM DESSUB S WHERE S.NUMLIQ = S.NUMSUB"));
    sql(QStringLiteral(
        "CREATE OR ALTER VIEW VIEWVAPAG (DTPAG, VAPAG, FK_DESPES) AS SELECT R.DTLAN, R.VALOR, R.FK_DESPES "
        "FROM RATEIO_PAGAMENTO R"));
  }
  void psql(const QString& s) {
    TFDQuery q(c_.get());
    // The procedure text has names after colons, such as :DATA, which are its own variables. With
    // parameter checking on, the query would take them for parameters to be filled in.
    q.ParamCheck = false;
    q.ExecSQL(s);
  }
  // Reads the columns in their stored order, so a comparison with a list checks names, number and
  // position together.
  QStringList colunas(const char* visao) {
    TFDQuery q(c_.get());
    q.setSQL(QStringLiteral(
        "SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :V ORDER BY "
        "RDB$FIELD_POSITION"));
    q.ParamByName(QStringLiteral("V")).setAsString(QString::fromLatin1(visao));
    QStringList r;
    for (q.Open(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r;
  }
  // Commitment 4 (key 9004) of 600,00 on the budget sheet 40 (key 7040)
  // with its liquidations and payments in March and after it; commitment 5
  // (key 9005) of the extra-budgetary sheet 41 (key 7041) with a liquidation
  // and a payment in March; the ledger's final balances of the liquidation
  // and payment control accounts in March.
  void dados(double razaoLiquidado, double razaoPago) {
    // Keys and numbers differ on purpose, 7040 for sheet 40 and 7041 for sheet 41. A join that
    // used the number in place of the key would find nothing. The literals "N" and "S" become
    // plain pointers in the tuple, so both tuples have one type and can share the list.
    for (const auto& [ficha, chave, extra] : {std::tuple{40, 7040, "N"}, std::tuple{41, 7041, "S"}})
      insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), ficha},
                                        {QStringLiteral("PK_DESDIS"), chave},
                                        {QStringLiteral("EMPRESA"), 1},
                                        {QStringLiteral("EXTRA"), QString::fromLatin1(extra)}});
    for (const auto& [pkemp, chave, ficha, fk] :
         {std::tuple{4, 9004, 40, 7040}, std::tuple{5, 9005, 41, 7041}})
      insere(QStringLiteral("DESPES"), {{QStringLiteral("PKEMP"), pkemp},
                                        {QStringLiteral("PK_DESPES"), chave},
                                        {QStringLiteral("FICHA"), ficha},
                                        {QStringLiteral("FK_DESDIS"), fk},
                                        {QStringLiteral("EMPRESA"), 1},
                                        {QStringLiteral("VADEM"), 600.0},
                                        {QStringLiteral("DATAE"), QDate(2024, 3, 5)}});
    struct TMovimento {
      int pkemp, chave;
      double valor;
      QDate data;
    };
    int numsub = 0;
    // Commitment 4 has 500,00 in March and 100,00 on 2 April; commitment 5 has 70,00 in March on
    // an extra-budgetary sheet. Only the 500,00 belongs to the March total: the date rules out the
    // 100,00 and the kind of sheet the 70,00.
    for (const TMovimento& l :
         {TMovimento{4, 9004, 500, QDate(2024, 3, 10)}, TMovimento{4, 9004, 100, QDate(2024, 4, 2)},
          TMovimento{5, 9005, 70, QDate(2024, 3, 12)}}) {
      // The number is raised before the insert and used for both NUMSUB and NUMLIQ, which is the
      // condition for the row to pass the view.
      ++numsub;
      insere(QStringLiteral("DESSUB"), {{QStringLiteral("PKEMP"), l.pkemp},
                                        {QStringLiteral("NUMSUB"), numsub},
                                        {QStringLiteral("NUMLIQ"), numsub},
                                        {QStringLiteral("FK_DESPES"), l.chave},
                                        {QStringLiteral("VADEM"), l.valor},
                                        {QStringLiteral("DATAE"), l.data}});
    }
    int id = 0;
    // Laid out like the liquidations: 300,00 counts for March, the 100,00 of 5 April is too late
    // and the 70,00 belongs to the extra-budgetary sheet. With the 70,00 included the total would
    // be 370,00.
    for (const TMovimento& p :
         {TMovimento{4, 9004, 300, QDate(2024, 3, 20)}, TMovimento{4, 9004, 100, QDate(2024, 4, 5)},
          TMovimento{5, 9005, 70, QDate(2024, 3, 25)}})
      insere(QStringLiteral("RATEIO_PAGAMENTO"), {{QStringLiteral("ID"), ++id},
                                                  {QStringLiteral("PKEMP"), p.pkemp},
                                                  {QStringLiteral("FK_DESPES"), p.chave},
                                                  {QStringLiteral("VALOR"), p.valor},
                                                  {QStringLiteral("DTLAN"), p.data}});
    saldoFinal(3, "622920103", razaoLiquidado);
    saldoFinal(3, "896120000", razaoPago);
  }
};

TEST_F(VisoesDaSuite, LiquidacoesEPagamentosPelasChavesDoEmpenho) {
  // Confirms first that the views really have the narrow form. If they still had PKEMP, the rest
  // of the test could pass without showing that the rules manage with the commitment's key.
  EXPECT_EQ(colunas("VIEWLIQ"), (QStringList{"DATAE", "VADEM", "FK_DESPES"}));
  EXPECT_EQ(colunas("VIEWVAPAG"), (QStringList{"DTPAG", "VAPAG", "FK_DESPES"}));
  const QString liquidacoes =
      QStringLiteral("************* LIQUIDAÇÕES -> ERRO NO SALDO FINAL ******************");
  const QString pagamentos =
      QStringLiteral("************* PAGAMENTOS ORÇAMENTÁRIOS -> ERRO NO SALDO FINAL ******************");
  const QString falha = QStringLiteral("O seguinte erro ocorreu:");

  // Up to 31 March the budget sheet has 500,00 liquidated and 300,00 paid, as
  // the ledger says: no finding, and every rule runs to the end.
  dados(-500, -300);
  // A rule that still asked for PKEMP would fail in the database and leave an error line, so the
  // first check looks for that text. The full report is attached to the message, because the
  // missing lines alone would not tell the cause.
  TResultado r = roda({.planoPadrao = true});
  EXPECT_FALSE(temInicio(r.linhas, falha)) << r.linhas.join(u'\n').toStdString();
  EXPECT_FALSE(r.linhas.contains(liquidacoes));
  EXPECT_FALSE(r.linhas.contains(pagamentos));

  reinicia();
  // The ledger is off in both directions: 450,00 against 500,00 liquidated, and 350,00 against
  // 300,00 paid. Both differences are expected as 50,00, so the report prints the amount without a
  // sign.
  dados(-450, -350);
  r = roda({.planoPadrao = true});
  EXPECT_FALSE(temInicio(r.linhas, falha)) << r.linhas.join(u'\n').toStdString();
  EXPECT_EQ(
      trecho(r.linhas, liquidacoes, 0, 7),
      (QStringList{liquidacoes,
                   QStringLiteral("-> O SALDO FINAL DAS LIQUIDAÇÕES DO DIÁRIO DEVEM SER IGUAIS AO MONTANTE "
                                  "DE LIQUIDAÇÕES ATÉ O PERIODO DO MÓDULO CONTAS"),
                   QStringLiteral("-> SALDO FINAL NO MÊS 03 DE LIQUIDAÇÕES NO DIÁRIO => 450,00"),
                   QStringLiteral("-> SALDO FINAL EM 31.03.2024 DE LIQUIDAÇÕES NO CONTAS => 500,00"),
                   QStringLiteral("-> DIFERENÇA = 50,00"),
                   QStringLiteral("OBS: Tire o Balancete da Despesa em 31.03.2024 no módulo contas e "
                                  "confronte o valor liquidado com o saldo final das contas 622920103 e "
                                  "622920105 do balancete de verificação do díario no Mês 03"),
                   QStringLiteral(" ")}));
  EXPECT_EQ(
      trecho(r.linhas, pagamentos, 0, 7),
      (QStringList{pagamentos,
                   QStringLiteral("-> O SALDO FINAL DOS PAGAMENTOS ORÇAMENTÁRIOS DO DIÁRIO DEVEM SER "
                                  "IGUAIS AO MONTANTE DE PAGAMENTOS ORÇAMENTÁRIOS ATÉ O PERIODO DO MÓDULO "
                                  "CONTAS"),
                   QStringLiteral("-> SALDO FINAL NO MÊS 03 DE PAGAMENTOS NO DIÁRIO => 350,00"),
                   QStringLiteral("-> SALDO FINAL EM 31.03.2024 DE PAGAMENTOS NO CONTAS => 300,00"),
                   QStringLiteral("-> DIFERENÇA = 50,00"),
                   QStringLiteral("OBS: Tire o Balancete da Despesa em 31.03.2024 no módulo contas e "
                                  "confronte o valor PAGO ORÇAMENTÁRIO com o saldo final da conta "
                                  "896120000 do balancete de verificação do díario no Mês 03"),
                   QStringLiteral(" ")}));
  EXPECT_EQ(r.estado, QStringLiteral("E"));
}

// ---------------------------------------------------------------------------
// Extra-budgetary sheets against the withholdings behind them.

class FichasExtras : public AudespFixture {
 protected:
  // Sheet 5 of entity 1 on 218810101 with its balance; 100,00 withheld from
  // commitment 9 on 10 March entered its revenue sheet 20; `pago` paid out
  // of its expense sheet 31 on 15 March without naming the origin.
  void dados(double saldoFicha, double pago, const char* incorporado = "N") {
    // The flag for an incorporated entity is passed through with the default "N". The test that
    // leaves the entity out passes "S" and keeps the rest of the data.
    empresa(1, 0, incorporado);
    // The sheet's balance is stored directly and does not follow from the movements below. That
    // lets a test make it agree with the origin or not, and it stays the same whichever month is
    // checked.
    insere(QStringLiteral("EXTRA"), {{QStringLiteral("EXTRA"), 5},
                                     {QStringLiteral("EMPRESA"), 1},
                                     {QStringLiteral("BALCO_TCE"), QStringLiteral("218810101")},
                                     {QStringLiteral("SALDO"), saldoFicha}});
    insere(QStringLiteral("RECDIS"), {{QStringLiteral("FICHA"), 20},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("FICHA_EXTRA"), 5},
                                      {QStringLiteral("EXTRA"), QStringLiteral("S")}});
    // The entry names commitment 9 as its origin, but no such commitment is written: the number on
    // the receipt is enough for the withholding to count.
    insere(QStringLiteral("RECEIT"), {{QStringLiteral("FICHA"), 20},
                                      {QStringLiteral("PKEMP"), 9},
                                      {QStringLiteral("VAREC"), 100.0},
                                      {QStringLiteral("DTLAN"), QDate(2024, 3, 10)}});
    // With nothing paid, no expense sheet, commitment or payment is written, and the origin keeps
    // the full 100,00 withheld.
    if (pago == 0) return;
    insere(QStringLiteral("DESDIS"), {{QStringLiteral("FICHA"), 31},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("FICHA_EXTRA"), 5},
                                      {QStringLiteral("EXTRA"), QStringLiteral("S")}});
    // The payment hangs on commitment 6 of sheet 31, not on commitment 9 from which the amount was
    // withheld. This is why it lowers the balance of the origin without being matched to a
    // withholding.
    insere(QStringLiteral("DESPES"), {{QStringLiteral("PKEMP"), 6},
                                      {QStringLiteral("FICHA"), 31},
                                      {QStringLiteral("EMPRESA"), 1},
                                      {QStringLiteral("VADEM"), pago},
                                      {QStringLiteral("DATAE"), QDate(2024, 3, 15)}});
    insere(QStringLiteral("RATEIO_PAGAMENTO"), {{QStringLiteral("ID"), 1},
                                                {QStringLiteral("PKEMP"), 6},
                                                {QStringLiteral("VALOR"), pago},
                                                {QStringLiteral("DTLAN"), QDate(2024, 3, 15)}});
  }
};

const QString kRotina = QStringLiteral(
    "Para verificar e corrigir entre no Menu Lançamento Rotina > Verificação e Ajuste de Extras (LANÇAMENTO "
    "DE "
    "RETENÇÃO)");
// The trailing blank is part of the line the program writes. `contains` and `trecho` compare whole
// lines, so without it the heading would not be found.
const QString kDivergencias = QStringLiteral("Fichas Extras com divergências: ");
const QString kNegativa = QStringLiteral("Fichas Extras com Origem Extra negativa");

// The sheet has 100,00 and the origin has the 100,00 withheld with nothing paid out. Neither list
// may appear, and the check leaves the state at OK.
TEST_F(FichasExtras, SaldoDaFichaIgualAoDaOrigemPassa) {
  dados(100, 0);
  const TResultado r = roda({.origemExtra = true});
  EXPECT_FALSE(r.linhas.contains(kDivergencias));
  EXPECT_FALSE(r.linhas.contains(kNegativa));
  EXPECT_EQ(r.estado, QStringLiteral("OK"));
}

// The origin comes to 100,00 withheld less 40,00 paid, 60,00, against 150,00 on the sheet, so the
// divergence is listed. The sheet is also listed as negative although its sum is positive, because
// the 40,00 was paid without an origin and has no withholding behind it.
TEST_F(FichasExtras, DivergenciaEOrigemNegativa) {
  dados(150, 40);
  const QStringList esperado = {
      QStringLiteral(" "),
      k109,
      kDivergencias,
      QStringLiteral(
          "A Ficha Extra 5/1 possui saldo final de 150,00 divegente do saldo da Origem Extra 60,00"),
      k109,
      QStringLiteral(" "),
      QStringLiteral(" "),
      k109,
      kNegativa,
      QStringLiteral("Ficha Extra 5 - Entidade: 1"),
      kRotina,
      k109,
      QStringLiteral(" ")};
  const TResultado r = roda({.origemExtra = true});
  EXPECT_EQ(trecho(r.linhas, kDivergencias, 2, esperado.size()), esperado);
  EXPECT_EQ(r.estado, QStringLiteral("E"));
  // Not asked for: nothing.
  EXPECT_FALSE(roda({}).linhas.contains(kDivergencias));
}

// The month sets both the date up to which movements count and the menu named in the advice. March
// and month 14 point to the routine entries, month 13 to the final entries, and February has no
// negative origin to correct.
TEST_F(FichasExtras, DataDoMesECaminhoDaCorrecao) {
  struct TCaso {
    int mes;
    bool negativa;  // the payment of 15 March counts by then
    QString caminho;
  };
  const TCaso casos[] = {
      {2, false, {}},
      {3, true, kRotina},
      {13, true,
       QStringLiteral(
           "Para verificar e corrigir entre no Menu Lançamento Final > Verificação e Ajuste de Extras "
           "(LANÇAMENTO DE RETENÇÃO)")},
      {14, true, kRotina},
  };
  for (const TCaso& c : casos) {
    SCOPED_TRACE(c.mes);
    reinicia();
    dados(100, 40);
    const TResultado r = roda({.mes = c.mes, .origemExtra = true});
    EXPECT_EQ(r.linhas.contains(kNegativa), c.negativa);
    if (c.negativa) {
      // The path is the third line, after the heading and the one sheet listed. `value(2)` gives
      // an empty string when the slice is shorter, so a missing line fails the comparison instead
      // of stopping the program.
      EXPECT_EQ(trecho(r.linhas, kNegativa, 0, 3).value(2), c.caminho);
    }
    // In February neither the withholding nor the payment has happened yet.
    EXPECT_EQ(
        trecho(r.linhas, kDivergencias, 0, 2).value(1),
        QStringLiteral("A Ficha Extra 5/1 possui saldo final de 100,00 divegente do saldo da Origem Extra ") +
            (c.mes == 2 ? QStringLiteral("0,00") : QStringLiteral("60,00")));
  }
}

TEST_F(FichasExtras, EntidadeIncorporadaFicaDeFora) {
  // These are the figures that give both lists in the test of the divergence, 150,00 and 40,00.
  // Only the flag of the entity differs, so the empty result comes from leaving incorporated
  // entities out.
  dados(150, 40, "S");
  const TResultado r = roda({.origemExtra = true});
  EXPECT_FALSE(r.linhas.contains(kDivergencias));
  EXPECT_FALSE(r.linhas.contains(kNegativa));
}

}  // namespace
