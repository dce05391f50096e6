// The recalculation of a month from the journal: opening part, movement part,
// the sums carried up the chart's levels, and the rows it deletes.
#include <QTemporaryDir>

#include "balance/TFRMCHECKTITULO.h"
#include "tests/balance/BalanceteFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// Fills a journal with double entries, runs CALCULA_BALANCETE for one month and compares the
// stored rows with figures worked out by hand. Its arguments are the month, the type (0 isolated,
// 2 consolidated) and the entity. A stored row reads opening, debit, credit and final balance,
// where final is opening plus debit minus credit, so a credit balance is negative. The entries
// posted at setup are shared by the tests, and a change there moves many expected figures. Several
// tests store a row of account 999 beforehand, because its survival tells whether the calculation
// reached its delete.
class Recalculo : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    plano();
    // Entity 1: opening 100.00, a January movement of 30.00, a February one.
    partida(1, QDate(2025, 1, 1), 1, "111", "211", "100.00");
    partida(1, QDate(2025, 1, 15), 4, "112", "111", "30.00");
    // Dated after January, so the January figures must leave it out, while months 14 and 15 count
    // its 5.00 debit on 111.
    partida(1, QDate(2025, 2, 10), 4, "111", "211", "5.00");
    // Entity 2: January only.
    partida(2, QDate(2025, 1, 20), 4, "111", "211", "7.00");
  }
};

TEST_F(Recalculo, JaneiroIsoladoPorNivel) {
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  // Opening of 01.01 in SALDO_INICIAL; the movement from 02.01 to 31.01;
  // synthetic levels carry "-" and the sums of their analytic accounts.
  const Linhas esperado = {
      {{1, "111", "F"}, "100.00 0.00 30.00 70.00"},   {{1, "112", "P"}, "0.00 30.00 0.00 30.00"},
      {{1, "11", "-"}, "100.00 30.00 30.00 100.00"},  {{1, "1", "-"}, "100.00 30.00 30.00 100.00"},
      {{1, "211", "P"}, "-100.00 0.00 0.00 -100.00"}, {{1, "21", "-"}, "-100.00 0.00 0.00 -100.00"},
      {{1, "2", "-"}, "-100.00 0.00 0.00 -100.00"},
  };
  // The whole map is compared, so an unexpected row fails too, for example one for the 7.00 of
  // entity 2. Levels 11 and 1 add up 111 and 112: debit 0 + 30, credit 30 + 0, final 70 + 30 =
  // 100.
  EXPECT_EQ(gravados(1), esperado);
}

TEST_F(Recalculo, MuitasContasNovasGravadasEmBlocos) {
  // 140 accounts of their own group, each with a debit of its number in
  // January: more rows than one block of the insert takes, and a remainder.
  conta(QStringLiteral("12"), QStringLiteral("S"), QStringLiteral("D"), QString(),
        {QStringLiteral("1"), QStringLiteral("12")});
  // Codes run from 121001 to 121140, the number padded to three digits. Each account lists its
  // ancestors and itself, which is how its debit reaches levels 12 and 1.
  for (int k = 1; k <= 140; ++k) {
    const QString b = QStringLiteral("121%1").arg(k, 3, 10, QChar(u'0'));
    conta(b, QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("F"),
          {QStringLiteral("1"), QStringLiteral("12"), b});
    // The pointer from constData belongs to a temporary that lives until the end of this
    // statement, so it is valid during the call but must not be kept after it.
    partida(1, QDate(2025, 1, 10), 4, b, QStringLiteral("211"),
            QByteArray::number(k).append(".00").constData());
  }
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  const Linhas r = gravados(1);
  // The 7 rows of the plain January plus 140 new accounts plus their title 12.
  EXPECT_EQ(r.size(), 148u);
  for (int k = 1; k <= 140; ++k)
    EXPECT_EQ(r.at({1, QStringLiteral("121%1").arg(k, 3, 10, QChar(u'0')), "F"}),
              QStringLiteral("0.00 %1.00 0.00 %1.00").arg(k));
  // 1 + 2 + ... + 140 = 140 * 141 / 2 = 9870. Level 1 adds the 30.00 debit of 112 to that, which
  // gives 9900.
  EXPECT_EQ(r.at({1, "12", "-"}), "0.00 9870.00 0.00 9870.00");
  EXPECT_EQ(r.at({1, "1", "-"}), "100.00 9900.00 30.00 9970.00");
  // All 140 credits gather on this one account: -100 - 9870 = -9970.
  EXPECT_EQ(r.at({1, "211", "P"}), "-100.00 0.00 9870.00 -9970.00");
  EXPECT_EQ(r.at({1, "2", "-"}), "-100.00 0.00 9870.00 -9970.00");
}

TEST_F(Recalculo, AberturaVaiParaOMovimento) {
  // In month 0 the entry of 01.01 is itself the movement: its 100.00 goes to the debit and credit
  // columns and the opening column stays zero. Account 112 has no opening entry and so gets no
  // row.
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(0, 0, QStringLiteral("1")));
  const Linhas r = gravados(0);
  EXPECT_EQ(r.at({1, "111", "F"}), "0.00 100.00 0.00 100.00");
  EXPECT_EQ(r.at({1, "211", "P"}), "0.00 0.00 100.00 -100.00");
  EXPECT_EQ(r.count({1, "112", "P"}), 0u);
}

TEST_F(Recalculo, ConsolidadoGravaSoUG0EApagaSoUG0) {
  saldo(1, 1, QStringLiteral("111"), QStringLiteral("F"), 1, 0, 0);  // an entity's row stays
  saldo(1, 0, QStringLiteral("999"), QStringLiteral("F"), 1, 0, 0);  // an old consolidated row goes
  msgs_.answer(mrYes);  // entities without their own January: go on
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 2, QString()));
  // gravados returns the month's rows of all entities, so kept and deleted rows can be checked in
  // one map.
  const Linhas r = gravados(1);
  EXPECT_EQ(r.at({1, "111", "F"}), "1.00 0.00 0.00 1.00");
  EXPECT_EQ(r.count({0, "999", "F"}), 0u);
  // Both entities: opening 100, debits 7, credits 30.
  EXPECT_EQ(r.at({0, "111", "F"}), "100.00 7.00 30.00 77.00");
  // Group 2 sees only the credits of 211, 100 at the opening and 7 in January. The 30.00 moved
  // between 111 and 112 stays inside group 1.
  EXPECT_EQ(r.at({0, "2", "-"}), "-100.00 0.00 7.00 -107.00");
  // Besides the consolidated rows, only the 111 row stored above may exist: entities 1 and 2 must
  // not gain rows of their own from a consolidated run.
  for (const auto& [k, v] : r)
    EXPECT_TRUE(std::get<0>(k) == 0 || std::get<1>(k) == u"111") << v.toStdString();
}

TEST_F(Recalculo, ConsolidadoRecusadoNaoToca) {
  saldo(1, 0, QStringLiteral("999"), QStringLiteral("F"), 1, 0, 0);
  // A registered entity with no stored January balance, which makes the consolidation ask before
  // going on.
  sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (77, 'CAMARA')"));
  msgs_.answer(mrNo);
  // A refusal returns false and comes before the delete, so the old consolidated row is still
  // there.
  EXPECT_FALSE(dm_.CALCULA_BALANCETE(1, 2, QString()));
  EXPECT_EQ(gravados(1).count({0, "999", "F"}), 1u);
}

TEST_F(Recalculo, RecalcularDeNovoSubstituiOMes) {
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  // Posted on the last day of the month, so it also checks that the end date is included: 100 + 1
  // - 30 = 71.
  partida(1, QDate(2025, 1, 31), 4, "111", "211", "1.00");
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  const Linhas r = gravados(1);
  // Still 7 rows, not 14: the second run replaces the first.
  EXPECT_EQ(r.size(), 7u);
  EXPECT_EQ(r.at({1, "111", "F"}), "100.00 1.00 30.00 71.00");
}

TEST_F(Recalculo, RecalcularDeNovoSoReescreveOQueMudou) {
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  // Reads the stored key of an account's January row. A row that was deleted and inserted again
  // would come back under another key.
  auto chave = [this](const char* balco) {
    TFDQuery q(c_.get());
    q.setSQL(
        QStringLiteral("SELECT MIN(PK_CONPLA_TCE_MES) FROM CONPLA_TCE_MES WHERE MES = 1 AND BALCO = :B"));
    q.ParamByName(QStringLiteral("B")).setAsString(QString::fromLatin1(balco));
    q.Open();
    return q.Fields(0).AsLargeInt();
  };
  const qint64 chave112 = chave("112");
  saldo(1, 1, QStringLiteral("999"), QStringLiteral("F"), 1, 0, 0);  // no longer in the journal
  saldo(1, 1, QStringLiteral("111"), QStringLiteral("F"), 5, 0, 0);  // a second row of an account
  saldo(1, 2, QStringLiteral("111"), QStringLiteral("F"), 9, 0, 0);  // another entity's: stays
  // Touches 111 and 211 and the levels above them, but not 112, whose row should therefore be left
  // as it is.
  partida(1, QDate(2025, 1, 15), 4, "111", "211", "1.00");
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  const Linhas esperado = {
      {{1, "111", "F"}, "100.00 1.00 30.00 71.00"},   {{1, "112", "P"}, "0.00 30.00 0.00 30.00"},
      {{1, "11", "-"}, "100.00 31.00 30.00 101.00"},  {{1, "1", "-"}, "100.00 31.00 30.00 101.00"},
      {{1, "211", "P"}, "-100.00 0.00 1.00 -101.00"}, {{1, "21", "-"}, "-100.00 0.00 1.00 -101.00"},
      {{1, "2", "-"}, "-100.00 0.00 1.00 -101.00"},   {{2, "111", "F"}, "9.00 0.00 0.00 9.00"},
  };
  EXPECT_EQ(gravados(1), esperado);
  // Counted in the table because the map holds one value for each entity, account and fund kind,
  // and would hide a duplicate row of 111. The 8 rows are 7 of entity 1 and 1 of entity 2.
  TFDQuery q(c_.get());
  q.Open(QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES WHERE MES = 1"));
  EXPECT_EQ(q.Fields(0).AsInteger(), 8);  // one row of 111, none of 999
  // The row the new line does not touch is the one stored before.
  EXPECT_EQ(chave("112"), chave112);
}

TEST_F(Recalculo, EncerramentoSemLancamentoDeFinalizacao) {
  saldo(13, 1, QStringLiteral("999"), QStringLiteral("F"), 1, 0, 0);
  // A balance left in 82114... without a final closing stops before deleting.
  conta(QStringLiteral("821140000"), QStringLiteral("A"), QStringLiteral("C"), QString(),
        {QStringLiteral("821140000")});
  lanc(1, QDate(2025, 12, 31), 4, QStringLiteral("821140000"), "0", "3.00");
  // The result is true although nothing was calculated: here the stop shows only in the message
  // and in the untouched row of 999.
  EXPECT_TRUE(dm_.CALCULA_BALANCETE(13, 0, QStringLiteral("1")));
  ASSERT_EQ(msgs_.texts().size(), 1);
  EXPECT_EQ(msgs_.texts().first(),
            QStringLiteral("Não foi encontrado nenhum lançamento de encerramento! Portanto "
                           "não será possível calcular o balancete!"));
  EXPECT_EQ(gravados(13).count({1, "999", "F"}), 1u);
}

TEST_F(Recalculo, Mes14SoMoveOsLancamentosDeFinalizacao) {
  // Both closings carry the same date, so only the entry kind can tell the opening part of month
  // 14 from its movement.
  partida(1, QDate(2025, 12, 31), 33, "211", "111", "60.00");  // partial closing
  partida(1, QDate(2025, 12, 31), 34, "211", "111", "10.00");  // final closing
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(14, 0, QStringLiteral("1")));
  // 111: 100 - 30 + 5 - 60 before, then 10 of kind 34.
  EXPECT_EQ(gravados(14).at({1, "111", "F"}), "15.00 0.00 10.00 5.00");
}

TEST_F(Recalculo, Mes15SemEncerramentoGuardaParametro) {
  partida(1, QDate(2025, 12, 31), 34, "211", "111", "10.00");
  msgs_.answer(mrNo);
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(15, 0, QStringLiteral("1")));
  // With the answer No, the 10.00 of kind 34 stays out. Counting it would make the credit 40.00
  // and the final balance 65.00.
  EXPECT_EQ(gravados(15).at({1, "111", "F"}), "100.00 5.00 30.00 75.00");
  TFDQuery q(c_.get());
  q.Open(QStringLiteral(
      "SELECT VALOR FROM CONPLA_TCE_MES_CONFIG WHERE UG = 1 AND MES = 15 AND PARAMETRO = 'MES15'"));
  ASSERT_FALSE(q.Eof());
  // The choice is stored for this entity and month, so it can be read back later.
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("32"));
}

TEST_F(Recalculo, PlanoSemNiveisParaAntesDeApagar) {
  saldo(1, 1, QStringLiteral("111"), QStringLiteral("F"), 1, 0, 0);
  // An account with an empty list of levels cannot be carried up the chart. The run stops with a
  // message, returns true and leaves the stored row alone.
  conta(QStringLiteral("3"), QStringLiteral("S"), QStringLiteral("D"), QString(), {});
  EXPECT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  EXPECT_EQ(gravados(1).size(), 1u);
  ASSERT_EQ(msgs_.texts().size(), 1);
  EXPECT_TRUE(msgs_.texts().first().startsWith(QStringLiteral("É necessário atualizar o plano de contas!")));
}

TEST_F(Recalculo, ContasInexistentesELancamentosEmTitulos) {
  lanc(1, QDate(2025, 1, 5), 4, QStringLiteral("999"), "1.00", "0");
  lanc(1, QDate(2025, 1, 5), 4, QStringLiteral("11"), "0", "1.00");
  QStringList memo;
  EXPECT_TRUE(dm_.CONTAS_INEXISTENTES_COM_LANCAMENTO(QStringLiteral("1"), memo, 0));
  ASSERT_EQ(memo.size(), 1);
  EXPECT_EQ(memo.first(),
            QStringLiteral("CONTA N.º 999 NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º 9 - UG 1 "
                           "-HIST"));
  // The entry on 999 belongs to entity 1, so entity 2 has nothing to report.
  EXPECT_FALSE(dm_.CONTAS_INEXISTENTES_COM_LANCAMENTO(QStringLiteral("2"), memo, 0));

  // The line on the title 11 is printed in the error report.
  QTemporaryDir dir;
  TFRMCHECKTITULO titulos(*c_);
  titulos.ArquivoPDF = dir.filePath(QStringLiteral("titulos.pdf"));
  // False means that lines on titles were found and printed to the path set just before.
  EXPECT_FALSE(titulos.VERIFICA_LANCAMENTOS_TITULO());
  const QString t = TextoPdf(titulos.ArquivoPDF);
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Á R I O")), QStringLiteral("D I Á R I O")) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("SINTÉTICAS")),
            QStringLiteral("LANÇAMENTOS FORAM EFETUADOS EM CONTAS SINTÉTICAS(TÍTULOS) VERIFIQUE AS "
                           "CLASSIFICAÇÕES ORÇAMENTÁRIAS ABAIXO !!!"));
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("ERROS NOS LANÇAMENTOS")).startsWith(QStringLiteral("ERROS NOS")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("N.Controle")),
            QStringLiteral("N.Controle Data Conta Histórico do lançamento Entidade Débito Crédito"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("05/01/2025")), QStringLiteral("10 05/01/2025 11 HIST 1 0,00 1,00"));
  // An account absent from the chart is not a title, so this report leaves it out.
  EXPECT_FALSE(t.contains(QStringLiteral("999")));

  // Without lines on titles nothing is printed.
  sql(QStringLiteral("DELETE FROM CONDIA_TCE WHERE BALCO = '11'"));
  TFRMCHECKTITULO limpo(*c_);
  // A new path, so that the file printed above cannot be mistaken for a second report. The entry
  // on 999 is still in the journal and must not cause one.
  limpo.ArquivoPDF = dir.filePath(QStringLiteral("limpo.pdf"));
  EXPECT_TRUE(limpo.VERIFICA_LANCAMENTOS_TITULO());
  EXPECT_FALSE(QFile::exists(limpo.ArquivoPDF));
}

// The wait window's texts in the order the recalculation shows them.
TEST_F(Recalculo, AguardeAcompanhaOCalculo) {
  QStringList textos;
  dm_._Aguarde = [&](const QString& t, int, int) {
    // Repeats of the same text in a row are dropped, because only the order of the texts matters
    // here.
    if (textos.isEmpty() || textos.last() != t) textos << t;
  };
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  ASSERT_GE(textos.size(), 4);
  EXPECT_EQ(textos.mid(0, 3), (QStringList{"Iniciando cálculos", "Buscando saldo", "Calculando saldo: 0%"}));
  EXPECT_EQ(textos.last(), QStringLiteral("Salvando..."));
  // Starts at the first percentage and leaves out the closing "Salvando...": with 5 texts, mid(2,
  // 2) takes the third and fourth. The minimum of 4 checked above gives the loop at least one
  // text.
  for (const QString& t : textos.mid(2, textos.size() - 3))
    EXPECT_TRUE(t.startsWith(QStringLiteral("Calculando saldo: ")) && t.endsWith(u'%')) << t.toStdString();
}

TEST_F(Recalculo, FalhaAoGravarDeixaOsSaldosAnteriores) {
  ASSERT_TRUE(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")));
  const Linhas antes = gravados(1);
  ASSERT_EQ(antes.size(), 7u);
  // The rewrite fails on its last accounts: nothing of it stays, neither
  // the delete nor the rows written before the failure.
  sql(QStringLiteral("CREATE EXCEPTION E_TESTE_RECALCULO 'falha de teste'"));
  // Fires on insert and on update, so the failure comes whichever way the row of 211 is written.
  // The exception has to exist before the trigger that names it.
  sql(
      QStringLiteral("CREATE TRIGGER T_TESTE_RECALCULO FOR CONPLA_TCE_MES BEFORE INSERT OR UPDATE AS BEGIN "
                     "IF "
                     "(NEW.BALCO = '211') THEN EXCEPTION E_TESTE_RECALCULO; END"));
  // Changes the balance of 211. Without it the row would not need rewriting and the trigger might
  // not fire.
  partida(1, QDate(2025, 1, 16), 4, "111", "211", "1.00");
  EXPECT_THROW(dm_.CALCULA_BALANCETE(1, 0, QStringLiteral("1")), std::exception);
  EXPECT_EQ(gravados(1), antes);
}

}  // namespace
