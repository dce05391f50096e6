// The consolidated ledger accounts on a small journal: the cut-off of the
// balance before the period, the kinds of entries that count, bank and
// extra-budgetary lines per entity, the balances by the account's nature,
// lines left out when all their balances are zero, the level headers, the
// signature date and the window's hand-over.
#include "reports/consolidados/UConsContRazao.h"

#include "core/ui/TEvDateEdit.h"
#include "reports/comum/UAguardeVista.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace {

using ConsContRazao::TSaldos;

// The result is dereferenced without a check, so the literals given must be valid amounts with a
// decimal point.
Currency reais(const char* v) { return *Currency::fromString(QString::fromLatin1(v)); }

// The cut-off is the day before the start, across month and year ends. The signature date is the
// last day of the month of the date given, so 15 February 2024 gives the 29th.
TEST(ConsContRazaoDatas, CorteEDataDaAssinatura) {
  struct Caso {
    QDate inicial, corte;
  } cortes[] = {
      {QDate(2025, 1, 1), QDate(2024, 12, 31)},  // January: only the opening entries come before
      {QDate(2024, 3, 1), QDate(2024, 2, 29)},   // leap March
      {QDate(2025, 3, 1), QDate(2025, 2, 28)},
      {QDate(2025, 3, 15), QDate(2025, 3, 14)},  // mid-month: up to the day before
  };
  for (const Caso& c : cortes)
    EXPECT_EQ(ConsContRazao::DataCorte(c.inicial), c.corte) << c.inicial.toString().toStdString();
  EXPECT_EQ(ConsContRazao::DataAssinatura(QDate(2024, 2, 15)), QStringLiteral("29 de fevereiro de 2024"));
  EXPECT_EQ(ConsContRazao::DataAssinatura(QDate(2025, 3, 10)), QStringLiteral("31 de março de 2025"));
  EXPECT_EQ(ConsContRazao::DataAssinatura(QDate(2025, 12, 31)), QStringLiteral("31 de dezembro de 2025"));
}

// After the nature, Calcula takes the debits and credits before the period and then those within
// it. For the debit account 1205 - 50 = 1155, plus 300 is 1455, less 100 is 1355. For the credit
// account the sign turns: 0 - 30 = -30, and 500 more in credits gives 470.
TEST(ConsContRazaoDatas, SaldosPelaNatureza) {
  // A debit account: balances on the debit side.
  EXPECT_EQ(
      ConsContRazao::Calcula(QStringLiteral("D"), reais("1205"), reais("50"), reais("300"), reais("100")),
      (TSaldos{
          reais("1155"), {}, reais("1455"), reais("100"), reais("1355"), {}, reais("300"), reais("100")}));
  // A credit account with more debits than credits before the period.
  EXPECT_EQ(ConsContRazao::Calcula(QStringLiteral("C"), reais("30"), {}, {}, reais("500")),
            (TSaldos{{}, reais("-30"), {}, reais("470"), {}, reais("470"), {}, reais("500")}));
  // Movements that cancel out still print; nothing at all does not.
  EXPECT_FALSE(ConsContRazao::Calcula(QStringLiteral("C"), {}, {}, reais("80"), reais("80")).Zerado());
  // Ten on each side before the period leaves no balance, and nothing moves within it, so the line
  // counts as zero.
  EXPECT_TRUE(ConsContRazao::Calcula(QStringLiteral("D"), reais("10"), reais("10"), {}, {}).Zerado());
}

// Sets up a chart of accounts, the bank and extra-budgetary records and a small journal around the
// period of 15 to 31 March 2025. The tests then read the module's lines, the printed page or the
// window's hand-over from the same figures.
class ConsContRazaoTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    insereCamaraEOutra();
    // Titles of the upper levels, looked up by the codes the accounts below name as parents.
    // Without them the headers checked in the page would have no text.
    const char* const titulos[][2] = {{"1000000000000", "ATIVO"},
                                      {"1100000000000", "ATIVO CIRCULANTE"},
                                      {"1110000000000", "CAIXA"},
                                      {"1111000000000", "CAIXA MOEDA NACIONAL"},
                                      {"1111100000000", "CAIXA CONSOLIDACAO"},
                                      {"1111101000000", "BANCOS CONTA MOVIMENTO"},
                                      {"1130000000000", "DEMAIS CREDITOS"},
                                      {"2000000000000", "PASSIVO"},
                                      {"2100000000000", "PASSIVO CIRCULANTE"},
                                      {"2110000000000", "OBRIGACOES TRABALHISTAS"},
                                      {"2111000000000", "PESSOAL A PAGAR"},
                                      {"2180000000000", "OBRIGACOES FISCAIS"},
                                      {"2188000000000", "VALORES RESTITUIVEIS"},
                                      {"2188100000000", "CONSIGNACOES"}};
    for (const auto& [c, t] : titulos)
      exec(QStringLiteral("INSERT INTO CONPLA_TCE (DB, BALCO, TITCO) VALUES (0, :P0, :P1)"),
           {QString::fromLatin1(c), QString::fromLatin1(t)});
    // The nine parents fill N1 to N9. Levels 7 to 9 repeat level 6 here, and a repeated level must
    // not print a second header.
    conta("1111101010100", "BANCO MOVIMENTO", "D",
          {"1000000000000", "1100000000000", "1110000000000", "1111000000000", "1111100000000",
           "1111101000000", "1111101000000", "1111101000000", "1111101000000"});
    // Its level 5 repeats level 4.
    conta("2111101000000", "SALARIOS A PAGAR", "C",
          {"2000000000000", "2100000000000", "2110000000000", "2111000000000", "2111000000000",
           "2111101000000", "2111101000000", "2111101000000", "2111101000000"});
    conta("2188101010102", "INSS SERVIDORES", "C",
          {"2000000000000", "2100000000000", "2180000000000", "2188000000000", "2188100000000",
           "2188100000000", "2188100000000", "2188100000000", "2188100000000"});
    // The six parents not given are null pointers, since the rest of the array is
    // value-initialised, and they are stored as NULL.
    conta("1131101000000", "ADIANTAMENTOS", "D", {"1000000000000", "1100000000000", "1130000000000"});
    // Both entities keep a bank account under the same ledger account. The report tells them apart
    // by adding entity and sequence to the code: entity 1 with sequence 3 gives 010003 at the end,
    // entity 2 with sequence 7 gives 020007.
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, SEQUENCIAL, BALCO_TCE, RECUR) "
                       "VALUES (1, 0, 'C1', 1, 3, '1111101010100', 'BB MOV')"));
    exec(
        QStringLiteral("INSERT INTO DESCON (PK_DESCON, DB, CONTA, EMPRESA, SEQUENCIAL, BALCO_TCE, RECUR) "
                       "VALUES (2, 0, 'C2', 2, 7, '1111101010100', 'CEF MOV')"));
    // The extra-budgetary item 5 of entity 1 adds 010005 to its account's code in the same way.
    exec(
        QStringLiteral("INSERT INTO EXTRA (DB, EMPRESA, EXTRA, BALCO, BALCO_TCE, DESCRICAO) "
                       "VALUES (0, 1, 5, '2188101', '2188101010102', 'INSS RETIDO')"));
    // ie is the kind of entry, and it decides together with the date. Kind 2 on 20 March still
    // counts as balance before the period, and kind 33 on the 31st is left out. If it counted, its
    // 1000 in credits would bring the bank balance of 1355 down to 355.
    struct Lanc {
      const char* conta;
      int ug;
      const char* banco;
      QDate data;
      int ie;
      const char *debito, *credito;
    } lancamentos[] = {
        {"1111101010100", 1, "C1", QDate(2025, 1, 1), 1, "1000", "0"},    // opening entry
        {"1111101010100", 1, "C1", QDate(2025, 3, 10), 10, "200", "0"},   // before the mid-month start
        {"1111101010100", 1, "C1", QDate(2025, 3, 14), 10, "0", "50"},    // the day before
        {"1111101010100", 1, "C1", QDate(2025, 3, 15), 10, "300", "0"},   // the first day
        {"1111101010100", 1, "C1", QDate(2025, 3, 31), 10, "0", "100"},   // the last day
        {"1111101010100", 1, "C1", QDate(2025, 3, 20), 2, "5", "0"},      // opening kind in the period
        {"1111101010100", 1, "C1", QDate(2025, 4, 1), 10, "999", "0"},    // after the period
        {"1111101010100", 1, "C1", QDate(2025, 3, 31), 33, "0", "1000"},  // closing entry
        {"1111101010100", 2, "C2", QDate(2025, 3, 20), 10, "40", "0"},    // the other entity's account
        {"2111101000000", 1, "", QDate(2025, 2, 5), 10, "30", "0"},
        {"2111101000000", 1, "", QDate(2025, 3, 20), 10, "0", "500"},
        {"2188101010102", 1, "", QDate(2025, 3, 16), 10, "0", "80"},
        {"2188101010102", 1, "", QDate(2025, 3, 25), 10, "80", "0"},
        {"1131101000000", 1, "", QDate(2025, 3, 1), 10, "10", "0"},  // nets to zero: no line
        {"1131101000000", 1, "", QDate(2025, 3, 2), 10, "0", "10"},
    };
    // An empty bank text is stored as NULL, which marks an entry without a bank account. FICHA_DES
    // is 5 in all rows, the number of the EXTRA item, yet it names a line just where the account
    // has such an item.
    for (const Lanc& l : lancamentos)
      exec(
          QStringLiteral("INSERT INTO CONDIA_TCE (DB, BALCO, UG, CONTA, DATAE, IE, DEBIT, CREDI, FICHA_DES) "
                         "VALUES (0, :P0, :P1, :P2, :P3, :P4, :P5, :P6, 5)"),
          {QString::fromLatin1(l.conta), l.ug, *l.banco ? QVariant(QString::fromLatin1(l.banco)) : QVariant(),
           l.data, l.ie, QString::fromLatin1(l.debito), QString::fromLatin1(l.credito)});
  }
  // Twelve values go in: code, title, nature and nine parents, matching P0 to P11. The order of v
  // must follow the column list.
  void conta(const char* c, const char* titulo, const char* dc, std::array<const char*, 9> pais) {
    QVariantList v{QString::fromLatin1(c), QString::fromLatin1(titulo), QString::fromLatin1(dc)};
    // A null pointer becomes a null QVariant, so the database gets NULL and not an empty text.
    for (const char* p : pais) v << (p ? QVariant(QString::fromLatin1(p)) : QVariant());
    exec(QStringLiteral("INSERT INTO CONPLA_TCE (DB, BALCO, TITCO, D_C, N1, N2, N3, N4, N5, N6, N7, N8, N9) "
                        "VALUES (0, :P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7, :P8, :P9, :P10, :P11)"),
         v);
  }
  // The line's code, name, bank account, the eight amounts and N5.
  static QStringList linhas(TMemoryPipeline& p) {
    QStringList l;
    // Moves the pipeline's cursor and leaves it at the end, so a later reader has to call first()
    // again.
    for (p.first(); !p.eof(); p.next()) {
      QStringList c{p.value(QStringLiteral("BALCO")).toString(),
                    p.value(QStringLiteral("NOME_CONTA")).toString(),
                    p.value(QStringLiteral("CONTABANCARIA")).toString()};
      // Going through Currency gives two decimals whatever type the field holds, so the expected
      // texts can be compared exactly.
      for (const char* v :
           {"DEVANT", "CREANT", "DEBITOMES", "DEVMOV", "CREDITOMES", "CREMOV", "DEVSAL", "CRESAL"})
        c << p.value(QString::fromLatin1(v)).value<Currency>().toString();
      c << p.value(QStringLiteral("N5")).toString();
      l << c.join(u'|');
    }
    return l;
  }
};

TEST_F(ConsContRazaoTest, LinhasDoPeriodoComInicioNoMeioDoMes) {
  // Starting on the 15th splits March: entries up to the 14th go into the balance before and later
  // ones into the period. ADIANTAMENTOS has 10 on each side before the start and yields no row,
  // while INSS with 80 on each side inside the period keeps its row. SALARIOS has an empty N5
  // because its level 5 repeats level 4.
  TDmConsContRazao m(dm->Conexao, *dm->CadCli);
  m._DataIni = QStringLiteral("15/03/2025");
  m._DataFim = QStringLiteral("31/03/2025");
  ASSERT_TRUE(m.Le());
  EXPECT_EQ(
      linhas(m.CdsAnalitico),
      (QStringList{
          // before: 1000 + 200 + 5 debits, 50 credits; period: 300 debits, 100 credits
          "1111101010100010003|1111101010100010003    BB MOV|C1|1155.00|0.00|300.00|1455.00|100.00|100.00|"
          "1355.00|0.00|1111100000000000000",
          "1111101010100020007|1111101010100020007    CEF MOV|C2|0.00|0.00|40.00|40.00|0.00|0.00|40.00|0.00|"
          "1111100000000000000",
          "2111101000000000000|2111101000000000000    SALARIOS A PAGAR||0.00|-30.00|0.00|0.00|500.00|470.00|"
          "0.00|470.00|",
          "2188101010102010005|2188101010102010005    INSS RETIDO||0.00|0.00|80.00|80.00|80.00|80.00|0.00|"
          "0.00|2188100000000000000",
      }));
  EXPECT_TRUE(mensagens.texts().isEmpty());
}

// A missing date, including the blank mask of the date edit, gets its own message. An impossible
// one is quoted in the message with dots in place of the slashes.
TEST_F(ConsContRazaoTest, EntradaRuimNaoImprime) {
  struct Caso {
    const char *ini, *fim;
    QString mensagem;
  } casos[] = {
      {"", "31/03/2025", TDmConsContRazao::MsgDataInicial()},
      {"01/03/2025", "  /  /    ", TDmConsContRazao::MsgDataFinal()},
      {"01/13/2025", "31/03/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("01.13.2025"))},
      {"01/03/2025", "32/03/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("32.03.2025"))},
  };
  for (const Caso& c : casos) {
    // Drops the message of the case before, so the comparison sees this print's messages alone.
    mensagens.clear();
    TDmConsContRazao m(dm->Conexao, *dm->CadCli);
    m._DataIni = QString::fromLatin1(c.ini);
    m._DataFim = QString::fromLatin1(c.fim);
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem}) << c.ini << " " << c.fim;
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

TEST_F(ConsContRazaoTest, PaginaComGruposTotaisEAssinatura) {
  TMemoryPipeline assinantes;
  // Declared before the module, which gets its address, so that it is destroyed after it.
  defineAssinantes(assinantes, {{"ANA CONTADORA", "CONTADORA", "123.456.789-09"}});
  TDmConsContRazao m(dm->Conexao, *dm->CadCli, &assinantes);
  m._DataIni = QStringLiteral("15/03/2025");
  m._DataFim = QStringLiteral("31/03/2025");
  // Turns on the left signature region, so the page has a place for the signer's name.
  m._RegiaoESQ = true;
  m.ArquivoPDF = pasta + QStringLiteral("razao.pdf");
  m.Imprimir();
  // The columns run: balance before as debit and credit, debits, debit side after them, credits,
  // credit side after them, and the final balance as debit and credit. The level-1 header adds
  // both banks: 300 + 40 = 340 in debits and 1455 + 40 = 1495 after them.
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO CONSOLIDADO DAS CONTAS DO RAZÃO"))) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("De 15")), QStringLiteral("De 15/03/2025 Até 31/03/2025"));
  // The level-1 header sums both bank lines; the detail line of the entity 1.
  EXPECT_EQ(
      LinhaCom(t, QStringLiteral("1000000000000000000")),
      QStringLiteral("1000000000000000000 ATIVO 1.155,00 0,00 340,00 1.495,00 100,00 100,00 1.395,00 0,00"));
  EXPECT_EQ(
      LinhaCom(t, QStringLiteral("BB MOV")),
      QStringLiteral("1111101010100010003 BB MOV 1.155,00 0,00 300,00 1.455,00 100,00 100,00 1.355,00 0,00"));
  // Adds the detail lines and not the headers, which would count amounts several times. Debits are
  // 300 + 40 + 80 = 420 and credits 100 + 500 + 80 = 680. The final debit balance is 1355 + 40 =
  // 1395.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Totais")),
            QStringLiteral("Totais 1.155,00 -30,00 420,00 1.575,00 680,00 650,00 1.395,00 470,00"));
  // The line whose balances are all zero is left out.
  EXPECT_FALSE(t.contains(QStringLiteral("ADIANTAMENTOS")));
  // No header of a level that repeats the one above: PESSOAL A PAGAR once.
  EXPECT_EQ(t.count(QStringLiteral("PESSOAL A PAGAR")), 1);
  // The signature date comes from the end of the period, 31/03/2025, and not from the day of
  // printing.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("31 de")), QStringLiteral("31 de março de 2025"));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
  EXPECT_TRUE(t.contains(QStringLiteral("Página 1 de 1")));
}

TEST_F(ConsContRazaoTest, JanelaPassaAsEscolhasELiberaAEspera) {
  TFrmConsContRazao w(dm->Conexao, *dm->CadCli, nullptr);
  EXPECT_EQ(w.PnTitulo->text(), QStringLiteral("  Dem. Consolidado das Contas do Razão"));
  // The window is not shown in this test, so isVisible() would be false for any child. isHidden()
  // tells that the panel was hidden on purpose.
  EXPECT_TRUE(w.Panel15->isHidden());
  w.Assinaturas.VerificaAssinatura = [](const QString&, bool regioes[3]) {
    regioes[0] = regioes[1] = regioes[2] = true;
    return true;
  };
  w.edInicial->setDateValue(QDate(2025, 3, 15));
  w.edFinal->setDateValue(QDate(2025, 3, 31));
  w.ArquivoPDF = pasta + QStringLiteral("janela.pdf");
  w.BtnImprimir->click();
  // The wait window must be gone once the click returns, or it would stay over the application.
  EXPECT_EQ(frmAguardeVista, nullptr);
  // The data module outlives the print, so the values handed over can still be read from it.
  const TDmConsContRazao& d = *w.DmDados();
  EXPECT_EQ(d._DataIni, QStringLiteral("15/03/2025"));
  EXPECT_EQ(d._DataFim, QStringLiteral("31/03/2025"));
  // All three regions come from the signature stub above and not from a choice made in the window.
  EXPECT_TRUE(d._RegiaoESQ && d._RegiaoCEN && d._RegiaoDIR);
  EXPECT_FALSE(d._DataRodape);
  EXPECT_EQ(d._TipoRelatorio, QStringLiteral("ANALITICO"));
  EXPECT_TRUE(QFile::exists(w.ArquivoPDF));
  // After the print the attachments file must not be there; the report itself is the one file
  // expected.
  EXPECT_FALSE(QFile::exists(TDmConsContRazao::ArquivoAnexos()));
}

}  // namespace
