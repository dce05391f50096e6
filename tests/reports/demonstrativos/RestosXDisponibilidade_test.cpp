// The remainders against availability demonstrative on a small database:
// cash of one entity, unpaid commitments of the exercise and of earlier
// years, a cancelled remainder, an expense of earlier years and two
// extra-budgetary sheets; the twelve lines worked out by hand.
#include "reports/demonstrativos/UdmdRestosXDisponibilidade.h"

#include "core/reporting/MemoryPipeline.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>

namespace {

// SetUp loads amounts chosen so that each can be followed into the twelve lines. The tests pass
// the module through le, which fills the filter, prints and reads, and confere checks the lines it
// returns. The signatures live in the fixture and the modules receive a pointer to them.
class RestosXDisponibilidadeTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC, MNOME) VALUES (1, 'PREFEITURA "
                       "MUNICIPAL DE TESTE', 'PRACA CENTRAL, 1', '33.333.333/0001-33', 'T')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA')"));
    // Cash: 1 000 in, 200 out in the period; a movement after it.
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (1, '1', 1)"));
    exec(QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD) VALUES (1, '1', 1)"));
    int pk = 0;
    // The key is the last value bound, although :P3 comes first in the statement. The third
    // movement falls after the final date, so cash must stay at 1000 - 200 = 800.
    for (const auto& [data, credito, debito] :
         {std::tuple{QDate(2025, 3, 10), "1000.00", "0"}, std::tuple{QDate(2025, 6, 1), "0", "200.00"},
          std::tuple{QDate(2026, 1, 5), "50.00", "0"}})
      exec(QStringLiteral("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (:P3, "
                          "'1', 1, :P0, :P1, :P2)"),
           {data, QString::fromLatin1(credito), QString::fromLatin1(debito), ++pk});
    struct Ficha {
      int ficha, empresa;
      const char* extra;
      const char* balco;
      const char* elemento;
      QVariant fichaExtra;
    };
    const Ficha fichas[] = {
        {10, 1, "N", "331903000", "30", {}},  // expense of the exercise
        {11, 1, "S", "321110000", "30", {}},  // remainder of earlier years
        {12, 1, "N", "331909200", "92", {}},  // expense of earlier years
        {20, 2, "N", "331903000", "30", {}},  // another entity
        {30, 1, "S", "", "", 7},              // financial credit sheet
        {31, 1, "S", "", "", 8},              // consignation sheet
    };
    for (const Ficha& f : fichas)
      exec(QStringLiteral(
               "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, ELEMENTO, FICHA_EXTRA) "
               "VALUES (:P0, :P0, :P1, :P2, :P3, :P4, :P5)"),
           {f.ficha, f.empresa, QString::fromLatin1(f.extra), QString::fromLatin1(f.balco),
            QString::fromLatin1(f.elemento), f.fichaExtra});
    struct Empenho {
      int pkemp, ficha;
      QDate data;
      const char* valor;
      QVariant anulado;
    };
    const Empenho empenhos[] = {
        {1, 10, {2025, 2, 1}, "500.00", {}},
        {2, 11, {2025, 1, 2}, "250.00", {}},
        {3, 12, {2025, 2, 1}, "120.00", {}},
        {4, 11, {2025, 5, 1}, "-30.00", 2},  // cancels part of the remainder
        {5, 20, {2025, 2, 1}, "999.00", {}},
    };
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, PKEMPA) VALUES (:P0, :P1, :P2, :P3, :P4)"),
           {e.pkemp, e.ficha, e.data, QString::fromLatin1(e.valor), e.anulado});
    exec(
        QStringLiteral("INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, SALDO_INICIAL) VALUES (7, 7, "
                       "1, '113510000', 400)"));
    exec(
        QStringLiteral("INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, SALDO_INICIAL) VALUES (8, 8, "
                       "1, '218810000', 150)"));
    defineAssinantes(assinaturas, {{"ANA CONTADORA", "CONTADORA", "111.444.777-35"}});
  }
  // Prints first and then reads again on the same module, so a reading that added to the rows or
  // sums of the previous one would break the expected figures. An empty entity means all of them
  // and also sets LblCons. The PDF stays in the folder for tests that look at the page.
  std::vector<TLinhaRestos> le(const QString& entidade, TdmdRestosXDisponibilidade& m) {
    m.FiltroTela.Entidade = entidade;
    m.FiltroTela.DataInicial = QStringLiteral("01.01.2025");
    m.FiltroTela.DataFinal = QStringLiteral("31.12.2025");
    m.FiltroTela.RegiaoEsq = true;
    m.FiltroTela.LblCons = entidade.isEmpty();
    m.ArquivoPDF = pasta + QStringLiteral("restos.pdf");
    m.Imprimir();
    return m.Le();
  }
  // Compares line by line in the printed order. The values are given as text in the order of the
  // descriptions, twelve at a time, and must be readable as Currency because the result of
  // fromString is dereferenced.
  static void confere(const std::vector<TLinhaRestos>& l, std::initializer_list<const char*> valores) {
    static const char* const descricoes[] = {"Caixa e Bancos",
                                             "Haveres Financeiros",
                                             "Disponibilidade Financeira",
                                             "Consignações e Retenções",
                                             "Restos a Pagar de Exercícios Anteriores",
                                             "Disponibilidade de Caixa",
                                             "Restos a pagar do Exercício",
                                             "Obrigações a Pagar Consórcios",
                                             "Restos a Pagar Cancelados",
                                             "Despesas de Exercícios Anteriores",
                                             "Baixas Indevidas de Dívidas de Curto Prazo",
                                             "SALDO"};
    static const int grupos[] = {1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4};
    // A wrong size ends this helper before any line is indexed; the calling test goes on.
    ASSERT_EQ(l.size(), 12u);
    int i = 0;
    for (const char* v : valores) {
      SCOPED_TRACE(descricoes[i]);
      EXPECT_EQ(l[i].Grupo, grupos[i]);
      EXPECT_EQ(l[i].Ordem, i + 1);
      EXPECT_EQ(l[i].Descricao, QString::fromUtf8(descricoes[i]));
      EXPECT_EQ(l[i].Valor, *Currency::fromString(QString::fromLatin1(v)));
      ++i;
    }
  }

  // The modules keep no copy made here, just the address they are given, so this has to be
  // declared in the fixture and outlive them.
  TMemoryPipeline assinaturas;
};

TEST_F(RestosXDisponibilidadeTest, DozeLinhas) {
  // Entity 1: cash 800; credits -400 (the sheet's balance with its sign
  // turned); remainders of earlier years 250 - 30; the exercise 500 + 120;
  // balance 400 - 370 - 620 - 0 - (-30) - 120 - 0.
  {
    TdmdRestosXDisponibilidade m(dm->Conexao, *dm->CadCli, &assinaturas);
    confere(le(QStringLiteral("1"), m),
            {"800", "-400", "400", "150", "220", "370", "620", "0", "-30", "120", "0", "-680"});
  }
  // Entity 2 has no bank movement: cash and the subtotals read zero.
  {
    TdmdRestosXDisponibilidade m(dm->Conexao, *dm->CadCli, &assinaturas);
    confere(le(QStringLiteral("2"), m), {"0", "0", "0", "0", "0", "0", "999", "0", "0", "0", "0", "-999"});
  }
  {
    TdmdRestosXDisponibilidade m(dm->Conexao, *dm->CadCli, &assinaturas);
    confere(le(QString(), m),
            {"800", "-400", "400", "150", "220", "370", "1619", "0", "-30", "120", "0", "-1679"});
  }
}

TEST_F(RestosXDisponibilidadeTest, PdfENegrito) {
  TdmdRestosXDisponibilidade m(dm->Conexao, *dm->CadCli, &assinaturas);
  le(QStringLiteral("1"), m);
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR X DISPONIBILIDADE FINANCEIRA")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("NOTAS")));
  // The number at the end of a printed line is its order number, and amounts use the comma for
  // decimals.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Caixa e Bancos")), QStringLiteral("Caixa e Bancos 800,00 1"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("SALDO")), QStringLiteral("SALDO -680,00 12"));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
  EXPECT_TRUE(t.contains(QStringLiteral("Visto por")));
  // The extracted text does not tell bold from normal, so the handler of the detail band is called
  // directly with a pipeline that holds just the ORDEM column.
  TMemoryPipeline linha({QStringLiteral("ORDEM")});
  for (int ordem = 1; ordem <= 12; ++ordem) {
    linha.clear();
    linha.appendRow({ordem});
    linha.first();
    m.Relatorio.Detail.BeforePrint(m.Relatorio.Detail, &linha);
    const bool negrito = ordem == 3 || ordem == 6 || ordem == 12;
    for (const char* e : {"dbDescricao", "dbValor", "dbOrdem"})
      EXPECT_EQ(m.Relatorio.Detail.element(QString::fromLatin1(e))->Font.Bold, negrito) << ordem << e;
  }
}

TEST_F(RestosXDisponibilidadeTest, EntidadeInexistenteNaoImprime) {
  TdmdRestosXDisponibilidade m(dm->Conexao, *dm->CadCli, &assinaturas);
  // Entity 9 is not in TABEMPRESA. The initial date is left unset here, and the message about the
  // entity must still be the one shown.
  m.FiltroTela.Entidade = QStringLiteral("9");
  m.FiltroTela.DataFinal = QStringLiteral("31.12.2025");
  m.ArquivoPDF = pasta + QStringLiteral("nao.pdf");
  m.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("9"))});
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
}

}  // namespace
