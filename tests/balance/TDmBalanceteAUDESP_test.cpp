// The view of the stored balances (entity, consolidated with UG 0 lines,
// totals of analytic accounts), the grid filter, and the checker: its totals
// rule and the pairs of accounts whose balances must be equal; the data
// module's queries end their statements' transactions and take the
// resource code in its four characters.
#include "balance/ConsultaBalancete.h"
#include "balance/TVerificadorBalancete.h"
#include "tests/balance/BalanceteFixture.h"

namespace {

// Stores balance rows directly, without a journal, then reads them back through VISUALIZAR or
// hands a request to ExecutaVerificacao and compares rows, totals and findings. VISUALIZAR fills
// Linhas, Totais and Legenda and starts a check that runs on its own; AguardaVerificacao has to be
// called before its findings are read. The filter and the row rules are tested on a single row in
// memory, with no database. The checker tests call the check directly, collecting its lines
// through callbacks and its state from the return value.
class Visao : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    plano();
    saldo(1, 1, QStringLiteral("111"), QStringLiteral("F"), 100, 0, 30);
    saldo(1, 1, QStringLiteral("11"), QStringLiteral("-"), 100, 0, 30);
    saldo(1, 1, QStringLiteral("211"), QStringLiteral("P"), -100, 30, 0);
    saldo(1, 2, QStringLiteral("111"), QStringLiteral("F"), 5, 0, 0);
    // The value is far from any real sum, so a total that wrongly included this row would stand
    // out.
    saldo(1, 0, QStringLiteral("111"), QStringLiteral("F"), 999, 0, 0);  // stored consolidation, not read
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
  }
};

TEST_F(Visao, IsoladoLeAEntidadeESomaSoAnaliticas) {
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 1, 0, false, QString(), true, false));
  // The three rows of entity 1, sorted by account code as text, so the title 11 comes before 111.
  ASSERT_EQ(dm_.Linhas().size(), 3u);
  EXPECT_EQ(dm_.Linhas()[0].BALCO, QStringLiteral("11"));
  // 100 - 100 = 0 over 111 and 211. With the title 11 counted as well, the opening would be 100
  // and the credit 60.
  EXPECT_EQ(dm_.Totais().SALDO_INICIAL, Currency());
  EXPECT_EQ(dm_.Totais().DEBIT, Currency(30));
  EXPECT_EQ(dm_.Totais().CREDI, Currency(30));
  EXPECT_EQ(dm_.FUltimaUGVisualizada, QStringLiteral("1"));
}

TEST_F(Visao, ConsolidadoSomaAsEntidadesNaLinhaUG0) {
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("0"), 1, 2, false, QString(), false, false));
  std::vector<std::pair<int, QString>> linhas;
  for (const auto& l : dm_.Linhas()) linhas.push_back({l.UG, l.BALCO + u' ' + l.SALDO_INICIAL.toString(2)});
  // Sorted by account and then by entity, the UG 0 line first. It is summed from the entities: 100
  // + 5 = 105 for 111.
  const std::vector<std::pair<int, QString>> esperado = {
      {0, "11 100.00"}, {1, "11 100.00"},   {0, "111 105.00"}, {1, "111 100.00"},
      {2, "111 5.00"},  {0, "211 -100.00"}, {1, "211 -100.00"}};
  EXPECT_EQ(linhas, esperado);
  // 105 - 100 over the UG 0 lines of analytic accounts. Adding the entity lines too would double
  // it to 10.
  EXPECT_EQ(dm_.Totais().SALDO_INICIAL, Currency(5));
  ASSERT_EQ(dm_.Legenda().size(), 2u);
  EXPECT_EQ(dm_.Legenda()[0].EMPRESA, QStringLiteral("01"));

  // Without "Mostrar Valores por Entidade" only the UG 0 lines stay.
  const auto f =
      TDmBalanceteAUDESP::retorna_filtro(2, false, {}, QString(), QString(), QString(), QString(), QString());
  int aceitas = 0;
  // Both loops count over the same 7 rows: this one the accepted rows of UG 0, the next one all
  // accepted rows. Equal counts of 3 mean that no entity line passes.
  for (const auto& l : dm_.Linhas()) aceitas += f.Aceita(l) && l.UG == 0;
  int todas = 0;
  for (const auto& l : dm_.Linhas()) todas += f.Aceita(l);
  EXPECT_EQ(aceitas, 3);
  EXPECT_EQ(todas, 3);
}

TEST_F(Visao, ConsultasDoModuloLiberamATransacaoEDimensionamOCodigoDeAplicacao) {
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 1, 0, false, QString(), true, false));
  // The rows are already in memory, so no transaction may stay open behind them.
  EXPECT_FALSE(c_->InTransaction());
  // A resource code declared among a query's fields is read in four characters.
  TFDQuery q(c_.get(), kConsultaBalancete);
  TFieldDef codigo;
  // Written in mixed case on purpose: the declared field must still match the column VINCODIGO.
  codigo.Name = QStringLiteral("VinCodigo");
  q.PersistentFields.Add(codigo);
  q.Open(QStringLiteral("SELECT CAST('0001' AS VARCHAR(10)) AS VINCODIGO FROM RDB$DATABASE"));
  // The column is declared with 10 characters, so the 4 comes from the module's query settings and
  // not from the database.
  EXPECT_EQ(q.FieldByName(QStringLiteral("VINCODIGO")).Size(), 4);
  EXPECT_EQ(q.FieldByName(QStringLiteral("VINCODIGO")).AsString(), QStringLiteral("0001"));
  q.Close();
  EXPECT_FALSE(c_->InTransaction());
}

TEST_F(Visao, MesSemLinhasPedeRecalculo) {
  // Returns false with a message instead of showing an empty grid.
  EXPECT_FALSE(dm_.VISUALIZAR(QStringLiteral("1"), 5, 0, false, QString(), true, false));
  EXPECT_EQ(msgs_.texts(),
            QStringList{QStringLiteral("Clique em recalcular! Pois nada foi encontrado para o mês "
                                       "escolhido!")});
  EXPECT_TRUE(dm_.LInconsistencias.isEmpty());  // no check started
}

TEST_F(Visao, AberturaDeArquivoSubstituiMes0) {
  saldo(-1, 1, QStringLiteral("111"), QStringLiteral("F"), 0, 8, 0);
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 0, 0, false, QString(), true, false));
  ASSERT_EQ(dm_.Linhas().size(), 1u);
  // Month 0 was asked for, but the row read is the one stored under month -1. No month 0 is stored
  // here, so there is nothing to choose between.
  EXPECT_EQ(dm_.Linhas()[0].MES, -1);
}

// Up to 2009 a month 0 beside the opening of a file is asked for: "&XML"
// reads the file's, "&Abertura" the month's own, "&Cancelar" nothing.
TEST_F(Visao, Ate2009PerguntaQualAbertura) {
  saldo(-1, 1, QStringLiteral("111"), QStringLiteral("F"), 0, 8, 0);
  // The two openings hold different accounts, so the account shown tells which one was read.
  saldo(0, 1, QStringLiteral("112"), QStringLiteral("P"), 3, 0, 0);
  // The context is copied, changed and set back as a whole, which keeps its other values.
  TContextoBalancete ctx = dm_.Contexto();
  ctx.Ano = 2009;
  dm_.setContexto(ctx);
  struct Caso {
    int resposta;
    bool abre;
    const char* conta;
  };
  for (const Caso& c : {Caso{mrNo, true, "111"}, Caso{mrYes, true, "112"}, Caso{mrCancel, false, ""}}) {
    // Emptied for each case, so that the first box below is the question of this case.
    msgs_.clear();
    msgs_.answer(c.resposta);
    EXPECT_EQ(dm_.VISUALIZAR(QStringLiteral("1"), 0, 0, false, QString(), true, false), c.abre);
    // A check started by one case must end before the next case opens the view again.
    dm_.AguardaVerificacao();
    ASSERT_FALSE(msgs_.boxes().isEmpty());
    const TMessageRequest& r = msgs_.boxes().first();
    EXPECT_EQ(r.Caption, QStringLiteral("BALANCETE"));
    const std::vector<std::pair<TMsgDlgBtn, QString>> botoes = {
        {mbYes, "&Abertura"}, {mbNo, "&XML"}, {mbCancel, "&Cancelar"}};
    EXPECT_EQ(r.ButtonCaptions, botoes);
    if (c.abre) {
      ASSERT_EQ(dm_.Linhas().size(), 1u);
      EXPECT_EQ(dm_.Linhas()[0].BALCO, QString::fromLatin1(c.conta));
    }
  }
}

// The findings list of the data module keeps the rows of every check,
// numbered on from the first.
TEST_F(Visao, AchadosDeDuasVerificacoesSeguidas) {
  // Account 211 is of credit nature, so a positive final balance is inverted and gives one finding
  // per check.
  sql(QStringLiteral("UPDATE CONPLA_TCE_MES SET SALDO_FINAL = 5 WHERE BALCO = '211'"));  // inverted
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 1, 0, false, QString(), true, false));
    // Waiting inside the loop keeps the two checks from overlapping, so their numbers follow one
    // another.
    dm_.AguardaVerificacao();
  }
  ASSERT_EQ(dm_.CDSERROS.size(), 2u);
  // The counter holds the last number given and goes on across checks: the second check adds
  // number 2, not another 1.
  EXPECT_EQ(dm_.ORDEMERRO, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(dm_.CDSERROS[static_cast<size_t>(i)].ORDEM, i + 1);
    EXPECT_EQ(dm_.CDSERROS[static_cast<size_t>(i)].NERRO, QStringLiteral("47.4.1"));
    EXPECT_EQ(dm_.CDSERROS[static_cast<size_t>(i)].TIPO, QStringLiteral("INDICATIVO"));
  }
}

TEST(FiltroBalancete, Condicoes) {
  // All cases are tried on this one row. Account lists are split at the semicolon and compared as
  // prefixes: "9;31" takes 3110 by its 31, while "9;32" has nothing that fits.
  TLinhaBalancete l;
  l.UG = 3;
  l.BALCO = QStringLiteral("3110");
  l.ISF = QStringLiteral("F");
  l.TIPO = QStringLiteral("A");
  struct Caso {
    int tipo;
    bool mostra;
    std::vector<int> grupo;
    const char *ug, *conta, *natureza, *isf, *sa;
    bool aceita;
  };
  const Caso casos[] = {
      {0, true, {}, "3", "", "", "", "", true},
      {0, true, {}, "4", "", "", "", "", false},
      {2, false, {}, "", "", "", "", "", false},
      {2, true, {}, "", "", "", "", "", true},
      {2, true, {4, 5}, "", "", "", "", "", false},
      {1, true, {3}, "", "", "", "", "", true},
      {0, true, {}, "", "9;31", "", "", "", true},
      {0, true, {}, "", "9;32", "", "", "", false},
      {0, true, {}, "", "", "V - Variação", "", "", true},
      {0, true, {}, "", "", "P - Patrimonial", "", "", false},
      {0, true, {}, "", "", "", "P", "", false},
      {0, true, {}, "", "", "", "", "S", false},
      {0, true, {}, "", "", "", "F", "A", true},
  };
  for (const Caso& c : casos) {
    const auto f = TDmBalanceteAUDESP::retorna_filtro(
        c.tipo, c.mostra, c.grupo, QString::fromLatin1(c.ug), QString::fromLatin1(c.conta),
        QString::fromUtf8(c.natureza), QString::fromLatin1(c.isf), QString::fromLatin1(c.sa));
    // A filter without conditions counts as accepting every row, so Vazio is asked first.
    EXPECT_EQ(f.Vazio() || f.Aceita(l), c.aceita) << c.tipo << ' ' << c.conta << ' ' << c.natureza;
  }
}

TEST(LinhaBalancete, SaldoInvertidoEColunasDC) {
  TLinhaBalancete l;
  l.TIPO = QStringLiteral("A");
  l.D_C = QStringLiteral("C");
  l.SALDO_FINAL = Currency(1);
  EXPECT_TRUE(l.SaldoInvertido());
  // The same credit nature and positive balance, but on a title, which is not reported. Debit
  // nature with a negative balance is reported on a title too, as the next check shows.
  l.TIPO = QStringLiteral("S");
  EXPECT_FALSE(l.SaldoInvertido());  // only analytic accounts of credit nature
  l.D_C = QStringLiteral("D");
  l.SALDO_FINAL = Currency(-1);
  EXPECT_TRUE(l.SaldoInvertido());
  // A negative balance goes to the credit column with its sign kept, and the debit column stays
  // zero.
  EXPECT_EQ(l.SALDO_FINAL_C(), Currency(-1));
  EXPECT_EQ(l.SALDO_FINAL_D(), Currency());
  l.ESPECIFIC = QStringLiteral("1.4 - x");
  // The code before the dash, without its dot and in brackets.
  EXPECT_EQ(l.CC(), QStringLiteral("(14)"));
}

class Verificacao : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    conta(QStringLiteral("892000000"), QStringLiteral("S"), QStringLiteral("C"), QString(), {"892000000"});
    conta(QStringLiteral("792000000"), QStringLiteral("S"), QStringLiteral("D"), QString(), {"792000000"});
  }
  // Runs one check for an isolated entity and returns findings followed by notices, so an empty
  // list means that neither came. The state is handed out only when a pointer is given.
  QStringList roda(int mes, const QString& entidade = QStringLiteral("1"), QString* estado = nullptr) {
    TPedidoVerificacao p;
    p.ENTIDADE = entidade;
    p.Mes = mes;
    p.Conexao = db_->params();
    p.Cliente.MEXER = 2025;
    // Matches the nine-digit account codes used in these tests.
    p.TamanhoConta = 9;
    QStringList linhas, avisos;
    const QString e = ExecutaVerificacao(
        p, [&](const QString& t) { linhas << t; }, [&](const QString& t) { avisos << t; });
    if (estado) *estado = e;
    return linhas + avisos;
  }
};

TEST_F(Verificacao, ParesDeSaldosIguais) {
  saldo(3, 1, QStringLiteral("892000000"), QStringLiteral("-"), -1000, 0, 0);
  saldo(3, 1, QStringLiteral("792000000"), QStringLiteral("-"), 1000, 0, 0);
  QString estado;
  EXPECT_EQ(roda(3, QStringLiteral("1"), &estado), QStringList());  // signs ignored
  EXPECT_EQ(estado, QStringLiteral("OK"));

  // A second row for the same account and month. The check adds both, so one cent of difference is
  // enough to report the pair.
  saldo(3, 1, QStringLiteral("792000000"), QStringLiteral("-"), 0.01, 0, 0);  // 1000.01 now
  const QStringList esperado = {
      QStringLiteral("************ VALIDAÇÃO: 47.4.3 (IMPEDITIVO) **************"),
      QStringLiteral("-> SOMATÓRIA DOS SALDOS FINAIS DAS CONTAS '892000000','792000000' DEVEM SER IDÊNTICOS"),
      QStringLiteral("892000000  =>SALDO FINAL= 1.000,00 CONTA 892000000"),
      QStringLiteral("792000000  =>SALDO FINAL= 1.000,01 CONTA 792000000"),
      QString(),
      QStringLiteral(" "),
  };
  EXPECT_EQ(roda(3, QStringLiteral("1"), &estado), esperado);
  EXPECT_EQ(estado, QStringLiteral("E"));
  // Another entity's month is not looked at.
  EXPECT_EQ(roda(3, QStringLiteral("2")), QStringList());
}

TEST_F(Verificacao, IsoladoSemEntidade) {
  QString estado;
  EXPECT_EQ(roda(3, QString(), &estado), QStringList{QStringLiteral("Informe a Entidade!")});
  // A missing entity is a notice and not a finding, so the state stays OK.
  EXPECT_EQ(estado, QStringLiteral("OK"));
}

TEST_F(Verificacao, ContasQueNaoPodemMover) {
  conta(QStringLiteral("531700000"), QStringLiteral("A"), QStringLiteral("D"), QString(), {"531700000"});
  saldo(3, 1, QStringLiteral("531700000"), QStringLiteral("-"), 0, 0, 0);
  EXPECT_EQ(roda(3), QStringList());
  // A month of its own, so the zero row of month 3 stays out of it. The credit also leaves a final
  // balance of -2.50 on an account of debit nature.
  saldo(4, 1, QStringLiteral("531700000"), QStringLiteral("-"), 0, 0, 2.5);
  const QStringList r = roda(4);
  // Months 2 to 12 from 2012 run both rows of 47.4.14; then the commitment
  // sums (47.4.42) find 531700000 without its 631 counterpart; last, 47.4.1
  // lists its debit-nature account with a credit balance.
  ASSERT_EQ(r.size(), 23);
  EXPECT_EQ(r[16],
            QStringLiteral("************ VALIDAÇÃO: 47.4.1 (INDICATIVO) ****************************"));
  EXPECT_EQ(r[8], QStringLiteral("************ VALIDAÇÃO: 47.4.42 (IMPEDITIVO) **************"));
  EXPECT_EQ(r[0], QStringLiteral("************ VALIDAÇÃO: 47.4.14 (IMPEDITIVO) **************"));
  EXPECT_EQ(r[2], QStringLiteral("531700000  =>CREDITO= 2,50 CONTA 531700000"));
  EXPECT_EQ(r[5],
            QStringLiteral("->O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º "
                           "CONTAS='531700000','532700000'"));
}

TEST_F(Verificacao, TotaisDoBalanceteMostrado) {
  TPedidoVerificacao p;
  p.ENTIDADE = QStringLiteral("1");
  p.Mes = 3;
  p.Conexao = db_->params();
  p.Cliente.MEXER = 2025;
  // The totals come with the request and no rows are stored. The zero opening gives no line;
  // credit 10 against debit 12 and the final 2 give one each.
  p.Totais.SALDO_INICIAL = Currency(0);
  p.Totais.CREDI = Currency(10);
  p.Totais.DEBIT = Currency(12);
  p.Totais.SALDO_FINAL = Currency(2);
  QStringList linhas;
  EXPECT_EQ(ExecutaVerificacao(
                p, [&](const QString& t) { linhas << t; }, nullptr),
            QStringLiteral("E"));
  const QStringList esperado = {
      QStringLiteral("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->10,00 "
                     "D->12,00"),
      QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:2,00")};
  EXPECT_EQ(linhas, esperado);
}

}  // namespace
