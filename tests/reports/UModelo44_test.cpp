// The additional-credit demonstratives on a small budget: the decrees of the
// period (the last day included, whatever its time), the financial surplus
// per source worked out by hand from the bank, the unpaid commitments and
// the extra-budgetary balances, and the typed revenue excess of model 45.
#include "reports/UModelo44.h"

#include "core/data/ClientDataSet.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// Builds one small set of budget rows in SetUp and runs two report modules, TdmModelo44 and
// TdmModelo45, over it. Each test constructs a module on the fixture's connection, fills its
// screen filter through filtro, then either calls Le and compares the loaded rows as text, or
// calls Imprimir and reads the PDF or the messages back. The amounts are chosen so that a row
// taken by mistake changes a total. Model 45 also needs a file from gravaModelo45, written before
// Le is called.
class Modelo44Test : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    exec(QStringLiteral(
        "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0500', 'RECURSOS LIVRES')"));
    exec(QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0600', 'SAUDE')"));
    exec(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('500', 'NAO VINCULADOS')"));
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FONCODIGO, FONGRUPO) VALUES (10, 1, 'N', "
                       "'0500', '500')"));
    // Group 600 has no row in FONGRUPO, so model 45 must still list it, with an empty name:
    // "600||300.00".
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FONCODIGO, FONGRUPO) VALUES (11, 1, 'N', "
                       "'0600', '600')"));
    // This line is marked extra-budgetary (EXTRA 'S') and has no FONGRUPO. It exists to carry the
    // older commitment inserted below, and no credit is opened on it.
    exec(
        QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, BALCO, FONCODIGO) VALUES (12, 1, 'S', "
                       "'32110100', '0500')"));
    // Decree 2 carries a time on the last day: a plain comparison with midnight of 31 December
    // would drop it. Decree 3 falls two days after the period.
    const QVariantList decretos[] = {
        {1, QStringLiteral("010/2025"), QDateTime(QDate(2025, 3, 15), QTime(0, 0))},
        {2, QStringLiteral("020/2025"), QDateTime(QDate(2025, 12, 31), QTime(14, 30))},
        {3, QStringLiteral("030/2026"), QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        {4, QStringLiteral("040/2025"), QDateTime(QDate(2025, 5, 1), QTime(0, 0))}};
    for (const QVariantList& d : decretos)
      exec(QStringLiteral("INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN) VALUES (:P0, :P1, :P2)"), d);
    // Columns are FICHA, DECRETO, IE and VALOR. The IE 3 rows are the ones model 44 lists and the
    // IE 2 rows the ones model 45 lists, so decree 4 must stay out of the first report and decrees
    // 1 and 2 out of the second. Every row gets the same DTLAN inside the period, so the 999 of
    // decree 3 can be left out only through the date of the decree itself.
    const int alteracoes[][4] = {{10, 1, 3, 1000}, {11, 1, 3, 500}, {10, 2, 3, 250},
                                 {10, 3, 3, 999},  {10, 4, 2, 700}, {11, 4, 2, 300}};
    for (const auto& a : alteracoes)
      exec(QStringLiteral("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR, DTLAN) VALUES (:P0, :P1, :P2, :P3, "
                          "'2025-03-15')"),
           {a[0], a[1], a[2], a[3]});
    // Bank: 5 000,00 up to the first date (the later entry does not count).
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (1, 'C1', 1)"));
    // The detail row ties the bank account to source 0500. Source 0600 gets no account, which is
    // why its surplus is expected to be 0.
    exec(QStringLiteral("INSERT INTO DESCON_DETALHE (CONTA, CONTAD, FONCODIGO) VALUES ('C1', 1, '0500')"));
    exec(QStringLiteral(
        "INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES ('C1', 1, '2024-12-31', 0, "
        "5000)"));
    exec(QStringLiteral(
        "INSERT INTO ORDCAI (CONTA, CONTAD, DTLAN, DEBIT, CREDI) VALUES ('C1', 1, '2025-02-01', 0, "
        "999)"));
    // Commitments unpaid at the first date: 300 to liquidate and 500
    // liquidated on a budget line, 200 of earlier years to liquidate.
    exec(QStringLiteral("INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 10, '2024-12-10', 800)"));
    // Liquidating 500 of the 800 committed splits commitment 1 into 500 liquidated and 800 - 500 =
    // 300 still to liquidate.
    exec(QStringLiteral(
        "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 1, 1, '2024-12-20', 500)"));
    exec(QStringLiteral(
        "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, FRC) VALUES (2, 12, '2024-06-01', 200, "
        "'0500')"));
    // Two extra-budgetary accounts of the same source with the same balance.
    exec(
        QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE, FONCODIGO, SALDO) VALUES (1, 1, "
                       "'218810100', '0500', 400)"));
    // Apart from its key this row equals the previous one, so a query that merged equal rows would
    // give 400 instead of 800 and raise the surplus to 3600.
    exec(
        QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE, FONCODIGO, SALDO) VALUES (2, 1, "
                       "'218810100', '0500', 400)"));
    // An account of another class with the same entity and source. Its 77 must not enter the
    // extra-budgetary total.
    exec(
        QStringLiteral("INSERT INTO EXTRA (EXTRA, EMPRESA, BALCO_TCE, FONCODIGO, SALDO) VALUES (3, 1, "
                       "'300000000', '0500', 77)"));
  }
  // A template because the two modules are separate types; M needs only a FiltroTela with these
  // three text fields. Dates are typed with dots, day first.
  template <class M>
  void filtro(M& m) {
    m.FiltroTela.Entidade = QStringLiteral("1");
    m.FiltroTela.DtIni = QStringLiteral("01.01.2025");
    m.FiltroTela.DtFim = QStringLiteral("31.12.2025");
  }
  // Turns the chosen fields of every row into "a|b|c" lines, so one comparison covers values, row
  // order and row count. It rewinds the pipeline first and leaves it at the end.
  static QString texto(TMemoryPipeline& p, const QStringList& campos) {
    QStringList r;
    for (p.first(); !p.eof(); p.next()) {
      QStringList c;
      for (const QString& f : campos) {
        const QVariant v = p.value(f);
        // The metatype id is compared as well because canConvert alone would also accept a type
        // that merely converts to Currency. Dates are written in ISO form, so the expected text
        // does not depend on the locale.
        c << (v.canConvert<Currency>() && v.metaType().id() == qMetaTypeId<Currency>()
                  ? v.value<Currency>().toString()
              : v.metaType().id() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate)
                                                      : v.toString());
      }
      r << c.join(u'|');
    }
    return r.join(u'\n');
  }
  // Writes the file from which model 45 takes the typed excess. The file name is appended directly
  // to pasta, and the tests hand the same folder to the module as PastaDados.
  void gravaModelo45(const QList<QVariantList>& linhas) {
    TClientDataSet cds(TClientDataSet::Kind::Plain);
    cds.FieldDefs.Add({QStringLiteral("EMPRESA"), TFieldType::ftInteger});
    cds.FieldDefs.Add({QStringLiteral("FONCODIGO"), TFieldType::ftString, 4});
    cds.FieldDefs.Add({QStringLiteral("FONCODIGONOME"), TFieldType::ftString, 250});
    cds.FieldDefs.Add({QStringLiteral("TOTALABERTO"), TFieldType::ftFloat});
    cds.FieldDefs.Add({QStringLiteral("SALDO"), TFieldType::ftCurrency});
    cds.FieldDefs.Add({QStringLiteral("TOTALEXCESSO"), TFieldType::ftCurrency});
    cds.CreateDataSet();
    // AppendRecord matches values to fields by position, so each list must follow the order of the
    // definitions above.
    for (const QVariantList& l : linhas) cds.AppendRecord(l);
    cds.SaveToFile(pasta + QStringLiteral("MODELO45.XML"));
  }
};

TEST_F(Modelo44Test, DecretosESuperavitPorFonte) {
  TdmModelo44 m(dm->Conexao, *dm->CadCli);
  filtro(m);
  ASSERT_TRUE(m.Le());
  // Rows come by source and then by decree. The second date is the decree's 31 December, not the
  // 15 March stored on the budget change, and its time of day is gone.
  EXPECT_EQ(texto(m.CdsRel, {"FONCODIGO", "FONCODIGONOME", "DECRETONUM", "DTLAN", "VALOR"}),
            QStringLiteral("0500|RECURSOS LIVRES|010/2025|2025-03-15|1000.00\n"
                           "0500|RECURSOS LIVRES|020/2025|2025-12-31|250.00\n"
                           "0600|SAUDE|010/2025|2025-03-15|500.00"));
  const TSuperavitFonte& s = m.CdsSup.at(QStringLiteral("0500"));
  EXPECT_EQ(s.SALDO.toString(), QStringLiteral("5000.00"));
  EXPECT_EQ(s.EXTRA.toString(), QStringLiteral("800.00"));
  EXPECT_EQ(s.A_LIQUIDAR.toString(), QStringLiteral("300.00"));
  EXPECT_EQ(s.LIQUIDADO.toString(), QStringLiteral("500.00"));
  EXPECT_EQ(s.RP_ALIQUIDAR.toString(), QStringLiteral("200.00"));
  // The surplus is the bank balance less everything still owed: 5000 - 800 - 300 - 500 - 200 =
  // 3200.
  EXPECT_EQ(s.SUF.toString(), QStringLiteral("3200.00"));
  // A source with credits opened and no surplus: 0 and a negative balance.
  EXPECT_EQ(texto(m.CdsResumo, {"FONCODIGO", "RECURSO", "TOTALABERTO", "SALDO"}),
            QStringLiteral("0500|3200.00|1250.00|1950.00\n0600|0.00|500.00|-500.00"));
}

// Imprimir is called without a prior Le, so this also covers the loading that printing does by
// itself. Amounts and dates are now in Brazilian format.
TEST_F(Modelo44Test, PdfDoModelo44) {
  TdmModelo44 m(dm->Conexao, *dm->CadCli);
  filtro(m);
  m.ArquivoPDF = pasta + QStringLiteral("modelo44.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(
      t.contains(QStringLiteral("DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS POR SUPERÁVIT FINANCEIRO")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("RESUMO DA ABERTURA DE CRÉDITOS - SUPERÁVIT FINANCEIRO POR FONTE")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("020/2025")),
            QStringLiteral("0500 RECURSOS LIVRES 020/2025 31/12/2025 250,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.950,00")), QStringLiteral("0500 3.200,00 1.250,00 1.950,00"));
  // The total nets the negative source against the positive one: 1950 - 500 = 1450, from 3200 of
  // surplus and 1250 + 500 = 1750 opened.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.450,00")), QStringLiteral("TOTAL 3.200,00 1.750,00 1.450,00"));
  // The amount 1.750,00 also stands in the summary's total line, so this check depends on LinhaCom
  // returning the total of the decree list.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.750,00")), QStringLiteral("TOTAL 1.750,00"));
}

// The first block must run before gravaModelo45, while the folder has no file yet. Here sources
// are grouped by FONGRUPO, so the codes have three digits.
TEST_F(Modelo44Test, Modelo45ComESemExcessoDigitado) {
  {
    TdmModelo45 m(dm->Conexao, *dm->CadCli);
    m.PastaDados = pasta;
    filtro(m);
    ASSERT_TRUE(m.Le());
    EXPECT_EQ(texto(m.CdsRel, {"FONCODIGO", "FONCODIGONOME", "VALOR"}),
              QStringLiteral("500|NAO VINCULADOS|700.00\n600||300.00"));
    // Without the file the excess counts as 0, so each balance is the opened total with its sign
    // changed.
    EXPECT_EQ(texto(m.CdsResumo, {"FONCODIGO", "RECURSO", "TOTALABERTO", "SALDO"}),
              QStringLiteral("500|0.00|700.00|-700.00\n600|0.00|300.00|-300.00"));
  }
  // Two rows for the same source differ only in entity and excess, so picking the wrong entity
  // shows at once. TOTALABERTO is 0 and SALDO null in the file, yet the report must show 700 and a
  // computed balance: those two do not come from here.
  gravaModelo45({{1, QStringLiteral("500"), QStringLiteral("NAO VINCULADOS"), 0.0, QVariant(),
                  QVariant::fromValue(*Currency::fromString(QStringLiteral("1000.00")))},
                 {0, QStringLiteral("500"), QStringLiteral("NAO VINCULADOS"), 0.0, QVariant(),
                  QVariant::fromValue(*Currency::fromString(QStringLiteral("5000.00")))}});
  TdmModelo45 m(dm->Conexao, *dm->CadCli);
  m.PastaDados = pasta;
  filtro(m);
  ASSERT_TRUE(m.Le());
  // Entity 1 typed 1000, so source 500 ends at 1000 - 700 = 300. Source 600 has no typed row and
  // keeps an excess of 0.
  EXPECT_EQ(texto(m.CdsResumo, {"FONCODIGO", "RECURSO", "TOTALABERTO", "SALDO"}),
            QStringLiteral("500|1000.00|700.00|300.00\n600|0.00|300.00|-300.00"));
  // The consolidated print reads the rows typed for entity 0.
  TdmModelo45 c(dm->Conexao, *dm->CadCli);
  c.PastaDados = pasta;
  filtro(c);
  // An empty entity asks for the consolidated report. The 5000 expected below is the entity 0 row
  // alone, not the 6000 of both rows.
  c.FiltroTela.Entidade.clear();
  ASSERT_TRUE(c.Le());
  EXPECT_EQ(texto(c.CdsResumo, {"FONCODIGO", "RECURSO"}), QStringLiteral("500|5000.00\n600|0.00"));
}

TEST_F(Modelo44Test, SemDadosOuSemDataNaoImprime) {
  struct Caso {
    const char* ini;
    const char* fim;
    QString mensagem;
  };
  // The first two cases leave one date empty and expect the message to name that date. The last
  // has valid dates, but no decree falls in June 2025.
  const Caso casos[] = {
      {"", "31.12.2025", TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QString())},
      {"01.01.2025", "", TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QString())},
      {"01.06.2025", "30.06.2025", QStringLiteral("Não há dados para impressão")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // The message list belongs to the fixture and would otherwise still hold the previous case's
    // text, breaking the exact comparison below.
    mensagens.clear();
    TdmModelo44 m(dm->Conexao, *dm->CadCli);
    filtro(m);
    m.FiltroTela.DtIni = QString::fromLatin1(c.ini);
    m.FiltroTela.DtFim = QString::fromLatin1(c.fim);
    m.ArquivoPDF = pasta + QStringLiteral("vazio.pdf");
    m.Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

}  // namespace
