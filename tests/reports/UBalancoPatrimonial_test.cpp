// The balance-sheet analytic accounts on a small chart and journal: the
// rows per account and attribute worked out by hand (an account with
// entries only on 1 January keeps its opening balance, one whose opening
// and closing balances are zero is left out), the intra-budget rule, the
// assets' debit balances and the PDF with the group and grand totals.
#include "reports/UBalancoPatrimonial.h"

#include "core/reporting/MemoryPipeline.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// The closing balance of a liability is opening plus credits minus debits, and of an asset opening
// plus debits minus credits. Rows are kept per account and attribute, so one account can give two
// rows. The entries in SetUp are chosen so that each rule changes a figure, and the expected texts
// depend on all of them.
class BalancoTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'FUNDO')"));
    // Code, title and the attribute used when an entry has none of its own.
    const char* const contas[][3] = {{"211110100", "SALARIOS A PAGAR", "F"},
                                     {"211120100", "INTRA OFSS", "F"},
                                     {"213110100", "CONSIGNACOES", "F"},
                                     {"221110100", "EMPRESTIMOS LP", "P"},
                                     {"111110100", "CAIXA", "F"}};
    for (const auto& c : contas)
      exec(QStringLiteral(
               "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES (:P0, :P1, "
               "'A', :P2)"),
           {QString::fromLatin1(c[0]), QString::fromLatin1(c[1]), QString::fromLatin1(c[2])});
    struct Lanc {
      int ug;
      const char* conta;
      QDate data;
      int ie;
      int debito, credito;
      const char* isf;
    };
    // Account 211110100 shows the split: 1000 - 400 = 600 under F, while the credit of 150 goes
    // under P because the entry says so. The closing entry of 600 must stay out, or the debits
    // would read 1000 and the balance zero.
    const Lanc lancs[] = {
        {1, "211110100", {2025, 1, 1}, 1, 0, 1000, ""},    // opening
        {1, "211110100", {2025, 3, 10}, 5, 400, 0, ""},    // debit of the year
        {1, "211110100", {2025, 4, 10}, 5, 0, 150, "P"},   // the entry's own attribute
        {1, "221110100", {2025, 1, 1}, 1, 0, 5000, ""},    // only on 1 January
        {1, "213110100", {2025, 5, 1}, 5, 0, 300, ""},     // moved, zero at both ends
        {1, "213110100", {2025, 6, 1}, 5, 300, 0, ""},     //
        {1, "211120100", {2025, 2, 1}, 5, 0, 70, ""},      // intra-budget (fifth digit 2)
        {2, "211110100", {2025, 2, 1}, 5, 0, 999, ""},     // another entity
        {1, "211110100", {2025, 12, 31}, 35, 600, 0, ""},  // closing entries
        {1, "111110100", {2025, 1, 1}, 1, 2000, 0, ""},    // assets
        {1, "111110100", {2025, 3, 1}, 5, 0, 500, ""},
    };
    // An empty attribute is bound as NULL, which lets the account's own attribute apply.
    for (const Lanc& l : lancs)
      exec(QStringLiteral(
               "INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF) VALUES (:P0, :P1, :P2, "
               ":P3, :P4, :P5, :P6)"),
           {l.ug, QString::fromLatin1(l.conta), l.data, l.ie, l.debito, l.credito,
            *l.isf ? QVariant(QString::fromLatin1(l.isf)) : QVariant()});
  }

  // Joining the rows with line breaks makes a failed comparison show which row differs.
  static std::string texto(const QStringList& l) { return l.join(u'\n').toStdString(); }
  static QStringList linhas(TMemoryPipeline& p) {
    QStringList r;
    for (p.first(); !p.eof(); p.next()) {
      QStringList c;
      // The assets dataset has no GRUPO, so missing text columns are skipped and its rows start at
      // ISF. The amounts are read without this check, since both modules must supply them.
      for (const char* f : {"GRUPO", "ISF", "BALCO", "TITCO"})
        if (p.fieldNames().contains(QString::fromLatin1(f))) c << p.value(QString::fromLatin1(f)).toString();
      for (const char* f : {"ANTERIOR", "DEBIT", "CREDI", "EXERCICIO"})
        c << p.value(QString::fromLatin1(f)).value<Currency>().toString();
      r << c.join(u'|');
    }
    return r;
  }
  // Serves both modules, because the assets one also delivers its rows in CDSPASSIVO. The two
  // intra-budget fields are set together, so these tests do not cover one without the other.
  template <class Modulo>
  QStringList le(const QString& entidade, bool intra = false) {
    Modulo m(dm->Conexao, *dm->CadCli);
    m.screen.editempresa = entidade;
    m.screen.IntraVisivel = m.screen.IntraMarcado = intra;
    EXPECT_TRUE(m.Le());
    return linhas(m.CDSPASSIVO);
  }
};

TEST_F(BalancoTest, PassivoPorContaEAtributo) {
  // Rows are ordered by group, attribute and account, which is why 211110100 under P comes after
  // 211120100 under F. 213110100 is absent: it moved 300 each way but starts and ends at zero.
  const QStringList entidade1{
      QStringLiteral("PASSIVO CIRCULANTE|F|211110100|SALARIOS A PAGAR|1000.00|400.00|0.00|600.00"),
      QStringLiteral("PASSIVO CIRCULANTE|F|211120100|INTRA OFSS|0.00|0.00|70.00|70.00"),
      QStringLiteral("PASSIVO CIRCULANTE|P|211110100|SALARIOS A PAGAR|0.00|0.00|150.00|150.00"),
      QStringLiteral("PASSIVO NÃO CIRCULANTE|P|221110100|EMPRESTIMOS LP|5000.00|0.00|0.00|5000.00"),
  };
  EXPECT_EQ(texto(le<TdmBalancoPatrimonialPassivo>(QStringLiteral("1"))), texto(entidade1));
  QStringList semIntra = entidade1;
  // With the intra-budget option on, the one account with 2 as its fifth digit leaves and nothing
  // else changes.
  semIntra.removeAt(1);
  EXPECT_EQ(texto(le<TdmBalancoPatrimonialPassivo>(QStringLiteral("1"), true)), texto(semIntra));
  QStringList todas = entidade1;
  // Without an entity the 999 credit of entity 2 joins the same row: 1000 - 400 + 999 = 1599.
  todas[0] = QStringLiteral("PASSIVO CIRCULANTE|F|211110100|SALARIOS A PAGAR|1000.00|400.00|999.00|1599.00");
  EXPECT_EQ(texto(le<TdmBalancoPatrimonialPassivo>(QString())), texto(todas));
}

TEST_F(BalancoTest, AtivoSaldoDevedor) {
  // The debit side adds here: 2000 - 500 = 1500, shown as a positive balance.
  EXPECT_EQ(le<TdmBalancoPatrimonialAtivo>(QStringLiteral("1")),
            QStringList{QStringLiteral("F|111110100|CAIXA|2000.00|0.00|500.00|1500.00")});
}

TEST_F(BalancoTest, PdfComTotais) {
  TdmBalancoPatrimonialPassivo m(dm->Conexao, *dm->CadCli);
  m.screen.editempresa = QStringLiteral("1");
  // This flag alone brings the CONSOLIDADO mark, even with one entity selected.
  m.screen.lblCons = true;
  m.ArquivoPDF = pasta + QStringLiteral("passivo.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(
      QStringLiteral("DEMONSTRATIVO DAS CONTAS ANALÍTICAS DO PASSIVO CIRCULANTE E NÃO CIRCULANTE")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_TRUE(t.contains(QStringLiteral("31.12.2025")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("EMPRESTIMOS LP")),
            QStringLiteral("EMPRESTIMOS LP 221110100 P 5.000,00 0,00 0,00 5.000,00"));
  // The grand total adds both groups: 1000 + 5000 = 6000 at the start, 70 + 150 = 220 in credits
  // and 820 + 5000 = 5820 at the end.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("TOTAL GERAL")),
            QStringLiteral("TOTAL GERAL 6.000,00 400,00 220,00 5.820,00"));
  // The text 820,00 also occurs inside 5.820,00 of the grand total; the line expected here is the
  // first group's total, 600 + 70 + 150.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("820,00")), QStringLiteral("TOTAL 1.000,00 400,00 220,00 820,00"));
}

}  // namespace
