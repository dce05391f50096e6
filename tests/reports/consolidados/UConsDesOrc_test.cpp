// The consolidated budget expenditure on a small exercise: three
// appropriations of two powers with commitments, liquidations, payments and
// changes before, in and after the period (March 2025); the rows and their
// changes, the group and general sums, the court's classifications, the
// date checks, the client database -1, the reserve flag of the client
// database left alone, and the PDF read back.
#include "reports/consolidados/UConsDesOrc.h"

#include "core/data/FDQuery.h"
#include "core/reporting/DisplayFormat.h"
#include "core/ui/TEvDateEdit.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>
#include <QPushButton>

namespace {

// Loads a small budget into the tables and prints it through imprime(), which returns the module
// with its rows still loaded. Tests find a row by its appropriation number with linha(), compare
// amounts with the helpers C and R, or read the PDF back. rd() watches a setting of CADCLI that no
// print may change.
class ConsDesOrcTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    insereCamaraEOutra();
    // A known starting value, so a print that wrote to this setting would show up in rd().
    exec(QStringLiteral("UPDATE CADCLI SET RD_DESPESANIVEL = 'T'"));
    exec(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (1, 'PODER EXECUTIVO')"));
    exec(QStringLiteral("INSERT INTO TABPODER (PODER, NOME) VALUES (2, 'PODER LEGISLATIVO')"));
    // The organ is keyed by power and organ as two-digit texts. These are the leading digits of
    // CODLO: 010201 is power 01, organ 02, unit 01.
    exec(QStringLiteral(
        "INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('01', '02', 'SECRETARIA DE SAUDE')"));
    exec(QStringLiteral("INSERT INTO TABORGAO (PODER, ORGAO, NOME) VALUES ('02', '01', 'CAMARA MUNICIPAL')"));
    exec(QStringLiteral(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('01', '02', '01', 'FUNDO DE SAUDE')"));
    exec(QStringLiteral(
        "INSERT INTO TABUNIDADE (PODER, ORGAO, UNIDADE, NOME) VALUES ('02', '01', '01', 'GABINETE')"));
    exec(QStringLiteral(
        "INSERT INTO TABACAO (PROJATIV, ACAO, NOME) VALUES (2, '2030', 'MANUTENCAO DA SAUDE')"));
    exec(QStringLiteral(
        "INSERT INTO TABACAO (PROJATIV, ACAO, NOME) VALUES (2, '2001', 'MANUTENCAO DA CAMARA')"));
    exec(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.3.90.30.00', 'MATERIAL DE CONSUMO')"));
    exec(QStringLiteral("INSERT INTO TABCATEC (CATEC, NOME) VALUES ('3.1.90.11.00', 'VENCIMENTOS')"));
    // One row of DESDIS. Sheets 1 and 2 share every group down to the functional code and differ
    // in category, so the power's sums cover two rows. Sheet 3 starts from zero and lives on its
    // changes, and sheet 4 must not reach the report.
    struct Ficha {
      int ficha, empresa;
      const char *codlo, *cfpro, *acao, *catec, *dotac, *extra;
    };
    const Ficha fichas[] = {
        {1, 1, "010201", "10.302.0005.2030", "2030", "3.3.90.30.00", "1000.00", "N"},
        {2, 1, "010201", "10.302.0005.2030", "2030", "3.1.90.11.00", "500.00", "N"},
        {3, 2, "020101", "01.031.0001.2001", "2001", "3.1.90.11.00", "0", "N"},
        {4, 2, "020101", "01.031.0001.2001", "2001", "3.1.90.11.00", "9999.00", "S"},  // extra-budgetary
    };
    for (const Ficha& f : fichas)
      exec(QStringLiteral(
               "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, CFPRO, PROJATIV, ACAO, CATEC, DOTAC, EXTRA,"
               " FUNCAO) VALUES (:P0, :P1, :P2, :P3, 2, :P4, :P5, :P6, :P7, 10)"),
           {f.ficha, f.empresa, QString::fromLatin1(f.codlo), QString::fromLatin1(f.cfpro),
            QString::fromLatin1(f.acao), QString::fromLatin1(f.catec), QString::fromLatin1(f.dotac),
            QString::fromLatin1(f.extra)});
    // A dated change of a sheet, whose ie decides the column: 2 is a credit, 3 a reduction, and 8
    // and 9 are the QDD increase and decrease. Decreases are stored negative, but the report's
    // columns show them as positive amounts.
    struct Alteracao {
      int ficha;
      const char* data;
      int ie;
      const char* valor;
    };
    // The 999 falls one day after the period and the 55 belongs to the extra-budgetary sheet.
    // Either would shift the sums if a filter were missing.
    const Alteracao alteracoes[] = {{1, "2025-02-10", 2, "200.00"}, {1, "2025-03-05", 2, "100.00"},
                                    {1, "2025-03-10", 3, "-50.00"}, {1, "2025-03-12", 8, "30.00"},
                                    {1, "2025-01-20", 9, "-20.00"}, {1, "2025-04-01", 2, "999.00"},
                                    {3, "2025-03-15", 2, "300.00"}, {4, "2025-03-15", 2, "55.00"}};
    for (const Alteracao& a : alteracoes)
      exec(QStringLiteral("INSERT INTO DESALD (FICHA, DTLAN, IE, VALOR) VALUES (:P0, :P1, :P2, :P3)"),
           {a.ficha, data(a.data), a.ie, QString::fromLatin1(a.valor)});
    // Also used for liquidations and payments, where the second number has another role:
    // liquidations ignore it and payments use it as their ID.
    struct Empenho {
      int pkemp, ficha;
      const char* data;
      const char* valor;
    };
    // The 7777 committed in April must stay out. Sheet 1 keeps 600 before the period and 200 in
    // it, 800 up to its end.
    const Empenho empenhos[] = {{1, 1, "2025-02-01", "600.00"},
                                {2, 1, "2025-03-03", "200.00"},
                                {3, 2, "2025-03-10", "500.00"},
                                {4, 3, "2025-01-10", "100.00"},
                                {5, 1, "2025-04-10", "7777.00"}};
    // P0 stands twice in the text, so one value fills both PKEMP and NEMPG and the later
    // parameters keep their numbers.
    for (const Empenho& e : empenhos)
      exec(QStringLiteral(
               "INSERT INTO DESPES (PKEMP, NEMPG, FICHA, DATAE, VADEM) VALUES (:P0, :P0, :P1, :P2, :P3)"),
           {e.pkemp, e.ficha, data(e.data), QString::fromLatin1(e.valor)});
    // There is no sheet number in a liquidation. It reaches its appropriation through PKEMP, the
    // commitment it belongs to, so 1 and 2 both count for sheet 1.
    const Empenho liquidacoes[] = {
        {1, 0, "2025-02-15", "400.00"}, {2, 0, "2025-03-20", "150.00"}, {3, 0, "2025-03-11", "500.00"}};
    for (const Empenho& l : liquidacoes)
      exec(QStringLiteral(
               "INSERT INTO DESSUB (PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (:P0, 1, 1, :P1, :P2)"),
           {l.pkemp, data(l.data), QString::fromLatin1(l.valor)});
    // Payments are tied to the commitment in the same way. Sheet 1 has 300 paid before the period
    // and 100 in it, 400 in all.
    const Empenho pagamentos[] = {
        {1, 1, "2025-02-20", "300.00"}, {2, 2, "2025-03-25", "100.00"}, {3, 3, "2025-03-12", "500.00"}};
    for (const Empenho& p : pagamentos)
      exec(QStringLiteral(
               "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (:P0, :P1, :P2, :P3)"),
           {p.ficha, p.pkemp, data(p.data), QString::fromLatin1(p.valor)});
  }

  static QDate data(const char* s) { return QDate::fromString(QString::fromLatin1(s), Qt::ISODate); }
  static Currency R(const char* s) { return *Currency::fromString(QString::fromLatin1(s)); }
  // A value that cannot be read as an amount, such as NULL, turns into zero. A comparison with 0
  // therefore does not prove that the field was filled.
  static Currency C(const QVariant& v) { return DisplayFormat::toCurrency(v).value_or(Currency()); }

  // Prints March 2025 unless other dates are given. The dates are passed as text, as a user would
  // type them, so the tests of bad input can use the same helper.
  std::unique_ptr<TdmConsDesOrc> imprime(const QString& ini = QStringLiteral("01/03/2025"),
                                         const QString& fim = QStringLiteral("31/03/2025")) {
    auto m = std::make_unique<TdmConsDesOrc>(dm->Conexao, *dm->CadCli);
    m->ArquivoPDF = pasta + QStringLiteral("despesa.pdf");
    // Removes the result of an earlier print, so an existing file proves that this run wrote it.
    QFile::remove(m->ArquivoPDF);
    TParametrosConsDesOrc& p = m->Parametros;
    p.datainicial = ini;
    p.datafinal = fim;
    p.EDIT1 = TdmConsDesOrc::TituloPadrao();
    // The order of the five choices sets the nesting of the groups and with it the order of the
    // rows.
    p.CboAgrupa1 = QStringLiteral("Poder");
    p.CboAgrupa2 = QStringLiteral("Orgão");
    p.CboAgrupa3 = QStringLiteral("Unidade");
    p.CboAgrupa4 = QStringLiteral("Func. Prog.");
    p.CboAgrupa5 = QStringLiteral("Catec Ficha");
    m->Imprimir();
    return m;
  }
  // Reads the table itself and not the CadCli object, which could still hold an older value.
  QString rd() {
    TFDQuery q(&dm->Conexao);
    q.setSQL(QStringLiteral("SELECT RD_DESPESANIVEL FROM CADCLI WHERE DB = 0"));
    q.Open();
    const QString v = q.Fields(0).AsString();
    q.Close();
    return v;
  }
  // The row of an appropriation.
  int linha(const TdmConsDesOrc& m, int ficha) {
    // Searches row by row and answers -1 for a sheet that is not in the report. Callers have to
    // check this before using the index, and one test expects the -1.
    for (int i = 0; i < m.query2.rowCount(); ++i)
      if (m.Valor(i, QStringLiteral("FICHA")).toInt() == ficha) return i;
    return -1;
  }
};

TEST_F(ConsDesOrcTest, DotacoesAlteracoesEOrdemDosGrupos) {
  auto m = imprime();
  // Grouping order: power, organ, unit, functional code, expense category.
  ASSERT_EQ(m->query2.rowCount(), 3);
  EXPECT_EQ(m->Valor(0, QStringLiteral("FICHA")).toInt(), 2);
  EXPECT_EQ(m->Valor(1, QStringLiteral("FICHA")).toInt(), 1);
  EXPECT_EQ(m->Valor(2, QStringLiteral("FICHA")).toInt(), 3);
  EXPECT_EQ(m->Valor(1, QStringLiteral("PODERNOME")).toString(), QStringLiteral("PODER EXECUTIVO"));
  // The organ's code includes its power, 01 and 02, so equal organ numbers of two powers stay
  // apart.
  EXPECT_EQ(m->Valor(1, QStringLiteral("ORGAO")).toString(), QStringLiteral("0102"));
  EXPECT_EQ(m->Valor(1, QStringLiteral("ORGAONOME")).toString(), QStringLiteral("SECRETARIA DE SAUDE"));
  EXPECT_EQ(m->Valor(1, QStringLiteral("UNIDADENOME")).toString(), QStringLiteral("FUNDO DE SAUDE"));
  EXPECT_EQ(m->Valor(1, QStringLiteral("CFPRONOME")).toString(), QStringLiteral("MANUTENCAO DA SAUDE"));
  EXPECT_EQ(m->Valor(1, QStringLiteral("CATECFICHANOME")).toString(), QStringLiteral("MATERIAL DE CONSUMO"));

  // The position in this list pairs a field with its expected amount below, so a field added here
  // needs a value at the same place for each sheet.
  const QStringList campos = {QStringLiteral("DOTAC"),
                              QStringLiteral("ALTDO"),
                              QStringLiteral("DOTACATUAL"),
                              QStringLiteral("EMPMES"),
                              QStringLiteral("EMPATUAL"),
                              QStringLiteral("LIQMES"),
                              QStringLiteral("LIQATUAL"),
                              QStringLiteral("PAGOMES"),
                              QStringLiteral("PAGOATUAL"),
                              QStringLiteral("APAGAR"),
                              QStringLiteral("SALDO"),
                              QStringLiteral("PERC_EMPATUAL_DOTAC"),
                              QStringLiteral("AlteracaoMaisNoMes"),
                              QStringLiteral("AlteracaoMenosNoMes"),
                              QStringLiteral("DifAlteracaoNoMes"),
                              QStringLiteral("AlteracaoMaisAteMes"),
                              QStringLiteral("AlteracaoMenosAteMes"),
                              QStringLiteral("AlteracaoMaisNoMesQDD"),
                              QStringLiteral("AlteracaoMenosNoMesQDD"),
                              QStringLiteral("AlteracaoMaisAteMesQDD"),
                              QStringLiteral("AlteracaoMenosAteMesQDD")};
  // The amounts stand in the order of campos. They are read by index with no length check, so each
  // list needs as many entries as campos has names.
  struct Esperado {
    int ficha;
    std::vector<const char*> valores;
  };
  // Sheet 1: changes 200 + 100 - 50 + 30 - 20 up to the end (999 after it);
  // credits of the period +100 and -50, QDD +30, before it +200 and QDD
  // -20; committed 600 before and 200 in the period, 800 * 100 / 1260.
  // Sheet 3: an empty appropriation of 300 in changes, 100 committed.
  const Esperado esperados[] = {
      {1, {"1000",  "260", "1260", "200", "800", "150", "550", "100", "400", "400", "460",
           "63.49", "100", "50",   "50",  "300", "50",  "30",  "0",   "30",  "20"}},
      {2, {"500", "0", "500", "500", "500", "500", "500", "500", "500", "0", "0",
           "100", "0", "0",   "0",   "0",   "0",   "0",   "0",   "0",   "0"}},
      {3, {"0",     "300", "300", "0",   "100", "0", "0", "0", "0", "100", "200",
           "33.33", "300", "0",   "300", "300", "0", "0", "0", "0", "0"}},
  };
  for (const Esperado& e : esperados) {
    SCOPED_TRACE(e.ficha);
    const int i = linha(*m, e.ficha);
    ASSERT_GE(i, 0);
    // Both sides are compared as amounts, so 1000 matches 1000.00. For sheet 1 the unpaid part is
    // 800 - 400 = 400 and the balance 1260 - 800 = 460.
    for (int k = 0; k < campos.size(); ++k)
      EXPECT_EQ(C(m->Valor(i, campos[k])), R(e.valores[k])) << campos[k].toStdString();
  }
}

// Each sheet gives another mix of codes and function, and the print has to turn them into texts.
// Known codes name their share directly. Without a code the function decides: 12 gives the text
// for not counting, 17 the one for no information. An unknown code such as XX leaves the type
// empty but names the classification NÃO INFORMADO.
TEST_F(ConsDesOrcTest, Classificacoes) {
  struct Caso {
    int ficha;
    QVariant msc, kalo;
    int funcao;
    QVariant esfera;
    const char *tipoMsc, *tipoKalo, *mscNome, *kaloNome, *esferaNome;
  };
  const Caso casos[] = {
      {11, "SD", "CR", 10, "20", "Compõe o % da Saúde", "Creche (Ensino Infantil)",
       "Pertence ao % de Imp. da Saúde", "CRECHE", "SEGURIDADE SOCIAL "},
      {12, "ED", "PE", 12, "10", "Compõe o % da Educação", "Pré-Escola (Ensino Infantil)",
       "Pertence ao % de Imp. da Educação", "PRÉ ESCOLA", "FISCAL"},
      {13,
       {},
       {},
       12,
       "30",
       "Não compõe o % da Saúde ou da Educação",
       "Não pertence à Ensino Infantil e Fundamental",
       "NÃO INFORMADO",
       "NÃO INFORMADO",
       "INVESTIMENTO"},
      {14,
       {},
       "EF",
       17,
       {},
       "Não possui informação",
       "Ensino Fundamental",
       "NÃO INFORMADO",
       "ENSINO FUNDAMENTAL",
       "NÃO INFORMADO"},
      {15, "XX", "XX", 4, "99", "", "", "NÃO INFORMADO", "NÃO INFORMADO", "NÃO INFORMADO"},
  };
  // A null QVariant is stored as NULL, which is the case of a sheet without a code. The budget
  // amount is left out too, and the row must still appear.
  for (const Caso& c : casos)
    exec(QStringLiteral(
             "INSERT INTO DESDIS (FICHA, EMPRESA, CODLO, EXTRA, FUNCAO, TIPO_MSC, TIPO_KALO, ESFERA)"
             " VALUES (:P0, 1, '010201', 'N', :P1, :P2, :P3, :P4)"),
         {c.ficha, c.funcao, c.msc, c.kalo, c.esfera});
  auto m = imprime();
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ficha);
    const int i = linha(*m, c.ficha);
    ASSERT_GE(i, 0);
    EXPECT_EQ(m->Valor(i, QStringLiteral("TIPO_MSC")).toString(), QString::fromUtf8(c.tipoMsc));
    EXPECT_EQ(m->Valor(i, QStringLiteral("TIPO_KALO")).toString(), QString::fromUtf8(c.tipoKalo));
    EXPECT_EQ(m->Valor(i, QStringLiteral("CLASSIFICACAO_MSCNOME")).toString(), QString::fromUtf8(c.mscNome));
    EXPECT_EQ(m->Valor(i, QStringLiteral("CLASSIFICACAO_KALONOME")).toString(),
              QString::fromUtf8(c.kaloNome));
    EXPECT_EQ(m->Valor(i, QStringLiteral("ESFERANOME")).toString(), QString::fromUtf8(c.esferaNome));
  }
  // In Mato Grosso the function 17 also counts for the shares.
  exec(QStringLiteral("UPDATE CADCLI SET EST = 'MT'"));
  // The new object is built after the update so that the next print works with the state MT. m was
  // made from the old object, which is destroyed here, so m must not be used after this line.
  dm->CadCli = std::make_unique<TCadCli>(&dm->Conexao, 0);
  auto mt = imprime();
  EXPECT_EQ(mt->Valor(linha(*mt, 14), QStringLiteral("TIPO_MSC")).toString(),
            QStringLiteral("Não compõe o % da Saúde ou da Educação"));
}

// With database 0 the sheet of database 1 stays out, while -1 takes in all databases. The changes
// must then be read across them as well, or sheet 20 would appear with ALTDO 0 instead of 40.
TEST_F(ConsDesOrcTest, BaseMenosUmSomaAlteracoesDeTodasAsBases) {
  exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, DB, NOME) VALUES (5, 1, 'AUTARQUIA')"));
  exec(QStringLiteral(
      "INSERT INTO DESDIS (DB, FICHA, EMPRESA, CODLO, EXTRA, DOTAC) VALUES (1, 20, 5, '010201',"
      " 'N', 10.00)"));
  exec(QStringLiteral(
      "INSERT INTO DESALD (DB, FICHA, DTLAN, IE, VALOR) VALUES (1, 20, '2025-03-02', 2, 40.00)"));
  auto so0 = imprime();
  EXPECT_EQ(linha(*so0, 20), -1);
  dm->CadCli = std::make_unique<TCadCli>(&dm->Conexao, -1);
  auto todas = imprime();
  const int i = linha(*todas, 20);
  ASSERT_GE(i, 0);
  EXPECT_EQ(C(todas->Valor(i, QStringLiteral("ALTDO"))), R("40"));
  EXPECT_EQ(C(todas->Valor(i, QStringLiteral("AlteracaoMaisNoMes"))), R("40"));
  // Sheet 1 still has 200 + 100 = 300, so the change booked in database 1 was not added to a sheet
  // of database 0.
  EXPECT_EQ(C(todas->Valor(linha(*todas, 1), QStringLiteral("AlteracaoMaisAteMes"))), R("300"));
}

// An empty text and the blank mask count as missing. Anything else that is not a date is quoted in
// the message exactly as typed, including text that tries to add a condition.
TEST_F(ConsDesOrcTest, EntradasInvalidasNaoImprimem) {
  struct Caso {
    const char *ini, *fim;
    QString mensagem;
  };
  const Caso casos[] = {
      {"", "31/03/2025", TdmConsDesOrc::MsgDataInicial()},
      {"  /  /    ", "31/03/2025", TdmConsDesOrc::MsgDataInicial()},
      {"01/03/2025", "", TdmConsDesOrc::MsgDataFinal()},
      {"01/03/2025", "31/13/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31/13/2025"))},
      {"01/03/2025' OR 1=1", "31/03/2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("01/03/2025' OR 1=1"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini);
    // A new recorder per case starts empty, so exactly one message is expected from each print.
    MessageRecorder rec;
    auto m = imprime(QString::fromLatin1(c.ini), QString::fromLatin1(c.fim));
    EXPECT_EQ(rec.texts(), QStringList{c.mensagem});
    // No rows means that the checks stopped the print before the query was filled, not just before
    // the file was written.
    EXPECT_EQ(m->query2.rowCount(), 0);
    EXPECT_FALSE(QFile::exists(m->ArquivoPDF));
  }
  EXPECT_EQ(rd(), QStringLiteral("T"));
}

// The power 01 line adds sheets 1 and 2: 1260 + 500 = 1760 current, and in the period 200 + 500 =
// 700 committed, 150 + 500 = 650 liquidated and 100 + 500 = 600 paid. The total brings in sheet 3,
// so the credits rise from 100 to 400 and the balance from 460 to 660.
TEST_F(ConsDesOrcTest, Pdf) {
  auto m = imprime();
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(t.contains(TdmConsDesOrc::TituloPadrao())) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("DE 01/03/2025 ATÉ 31/03/2025")));
  EXPECT_TRUE(t.contains(QStringLiteral("CONSOLIDADO")));
  // The power's sums over its two appropriations, ahead of its inner groups.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.760,00")),
            QStringLiteral(
                "Poder 01 1.500,00 100,00 50,00 30,00 0,00 1.760,00 700,00 650,00 600,00 400,00 460,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("PODER EXECUTIVO")));
  EXPECT_EQ(
      LinhaCom(t, QStringLiteral("TOTAL ")),
      QStringLiteral("TOTAL 1.500,00 400,00 50,00 30,00 0,00 2.060,00 700,00 650,00 600,00 500,00 660,00"));
  // The accumulated sums on the second line of the total.
  QStringList linhas;
  // Runs of blanks from the layout are reduced to one, so a whole line can be compared and not
  // just a piece of it.
  for (const QString& l : t.split(u'\n')) linhas << l.simplified();
  // Sums up to the end of the period: credits 300 + 300, committed 800 + 500 + 100 = 1400,
  // liquidated 550 + 500 = 1050 and paid 400 + 500 = 900.
  EXPECT_TRUE(linhas.contains(QStringLiteral("600,00 50,00 30,00 20,00 1.400,00 1.050,00 900,00")));
}

// The setting must survive opening the window, a good print, a failed print and the closing. The
// inner block destroys the window before the last check, so anything its destructor wrote would be
// seen too.
TEST_F(ConsDesOrcTest, JanelaNaoGravaAMarcaDeReserva) {
  {
    TFrmConsDesOrc w(dm->Conexao, *dm->CadCli, nullptr);
    w.ArquivoPDF = pasta + QStringLiteral("janela.pdf");
    w.Assinaturas.VerificaAssinatura = [](const QString&, bool regioes[3]) {
      regioes[0] = regioes[1] = regioes[2] = false;
      return true;
    };
    w.show();
    EXPECT_EQ(w.btncancel->text(), QStringLiteral("Cancela&r"));
    EXPECT_FALSE(w.Panel15->isVisible());
    w.edInicial->setDateValue(QDate(2025, 3, 1));
    w.edFinal->setDateValue(QDate(2025, 3, 31));
    w.BtnImprimir->click();
    EXPECT_TRUE(QFile::exists(w.ArquivoPDF));
    EXPECT_EQ(rd(), QStringLiteral("T"));
    // A print that fails on the database.
    exec(QStringLiteral("DROP TABLE TABACAO"));
    // click() runs the handler within this call, so the database error comes out here. The setting
    // is read again because a print that had changed it could have failed before putting it back.
    EXPECT_ANY_THROW(w.BtnImprimir->click());
    EXPECT_EQ(rd(), QStringLiteral("T"));
    // Another user changes the setting while the window is open.
    exec(QStringLiteral("UPDATE CADCLI SET RD_DESPESANIVEL = 'F'"));
    // Closing must not write back the T that was there when the window opened, or the other user's
    // F would be lost.
    w.close();
  }
  EXPECT_EQ(rd(), QStringLiteral("F"));
}

}  // namespace
