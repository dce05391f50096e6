// The consolidated budget revenue on a small exercise: two revenue sheets
// under one seven-level classification, a sheet of resources of former
// exercises and a deduction, with entries before, in and after the period
// (March 2025); the lines and totals, the deduction pairs, the date checks,
// the window's print and the PDF read back.
#include "reports/consolidados/UConsRecOrc.h"

#include "core/data/FDQuery.h"
#include "core/reporting/DisplayFormat.h"
#include "core/ui/TEvDateEdit.h"
#include "tests/reports/consultas/ConsultasFixture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Loads a revenue base small enough to work out by hand, prints the consolidated revenue for March
// 2025 and compares the module's lines, totals, deduction pairs and PDF with those figures. SetUp
// runs before each test, so modulo() and imprime() start from the same rows; a test that needs
// other data adds it between two prints. Printing fills QueryAnexo10 and the Soma fields of the
// module, so they are read only after imprime(). pares() reads the database instead, where a print
// leaves its deduction pairs.
class ConsRecOrcTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    // Each level takes its title from the code with the lower digits at zero, so 1112500101 needs
    // the six codes above it, from 1000000000 to 1112500100. The names of 9900000000 and
    // 9990000000 must not reach the report: the sheet of former exercises prints one title of its
    // own at every level.
    const std::pair<const char*, const char*> codigos[] = {{"1000000000", "RECEITAS CORRENTES"},
                                                           {"1100000000", "IMPOSTOS E TAXAS"},
                                                           {"1110000000", "IMPOSTOS"},
                                                           {"1112000000", "SOBRE O PATRIMONIO"},
                                                           {"1112500000", "IPTU"},
                                                           {"1112500100", "IPTU PRINCIPAL"},
                                                           {"1112500101", "IPTU PRINCIPAL - EXERCICIO"},
                                                           {"1112500102", "IPTU PRINCIPAL - MULTAS"},
                                                           {"9000000000", "OUTRAS"},
                                                           {"9900000000", "OUTRAS RECEITAS"},
                                                           {"9990000000", "SALDOS ANTERIORES"},
                                                           {"9500000000", "DEDUCOES"},
                                                           {"9511125001", "DEDUCAO DO IPTU"}};
    for (const auto& [codigo, nome] : codigos)
      exec(QStringLiteral("INSERT INTO RECTAB (CODRE, NOMRE) VALUES (:P0, :P1)"),
           {QString::fromLatin1(codigo), QString::fromLatin1(nome)});
    struct Ficha {
      int ficha;
      const char* codigo;
      const char* extra;
      const char* previsto;
    };
    // Sheet 5 has the same code as sheet 1, so reading it by mistake would raise that line's
    // forecast from 1000.00 to 6000.00.
    const Ficha fichas[] = {{1, "1112500101", "N", "1000.00"},
                            {2, "1112500102", "N", "300.00"},
                            {3, "9990000000", "N", "0"},
                            {4, "9511125001", "N", "100.00"},
                            {5, "1112500101", "S", "5000.00"}};  // extra-budgetary: never read
    for (const Ficha& f : fichas)
      exec(QStringLiteral(
               "INSERT INTO RECDIS (FICHA, EMPRESA, CODRE, EXTRA, TOTOR) VALUES (:P0, 1, :P1, :P2, :P3)"),
           {f.ficha, QString::fromLatin1(f.codigo), QString::fromLatin1(f.extra),
            QString::fromLatin1(f.previsto)});
    // Raises the forecast of sheet 1 to 1200.00, which is what sets ORCADA_ATUAL apart from
    // ORCADA_INICIAL. It is dated before the period and still counts.
    exec(QStringLiteral("INSERT INTO RECALP (FICHA, DTLAN, VALOR) VALUES (1, '2025-02-01', 200.00)"));
    struct Entrada {
      int ficha;
      const char* data;
      const char* valor;
      // The deduction sheet an entry is tied to, null for none. The one entry with a 4 links
      // 1112500101 to 9511125001 and so gives the single pair that pares() looks for.
      QVariant deduz;
    };
    // Negative values are annulments. One falls in March and the other in February, to tell
    // MES_ANU from ATUAL_ANU: sheet 1 has 50 in both, sheet 2 has 0 in the month and 20 in the
    // exercise.
    const Entrada entradas[] = {
        {1, "2025-02-10", "500.00", {}}, {1, "2025-03-05", "300.00", 4},  {1, "2025-03-20", "-50.00", {}},
        {1, "2025-04-02", "999.00", {}},  // after the period
        {2, "2025-01-15", "100.00", {}}, {2, "2025-02-20", "-20.00", {}}, {2, "2025-03-10", "220.00", {}},
        {3, "2025-03-01", "40.00", {}},  {4, "2025-03-15", "30.00", {}},  {5, "2025-03-15", "777.00", {}}};
    for (const Entrada& e : entradas)
      exec(QStringLiteral("INSERT INTO RECEIT (FICHA, DTLAN, VAREC, FICHADEDUZ) VALUES (:P0, :P1, :P2, :P3)"),
           {e.ficha, QDate::fromString(QString::fromLatin1(e.data), Qt::ISODate),
            QString::fromLatin1(e.valor), e.deduz});
  }

  std::unique_ptr<TdmConsRecOrc> modulo() {
    auto m = std::make_unique<TdmConsRecOrc>(dm->Conexao, *dm->CadCli, &assinaturas);
    m->ArquivoPDF = pasta + QStringLiteral("receita.pdf");
    return m;
  }
  void imprime(TdmConsRecOrc& m, const QString& ini = QStringLiteral("01.03.2025"),
               const QString& fim = QStringLiteral("31.03.2025")) {
    // The three flags follow the signers in order: the first and third sign, the second does not,
    // which the PDF test checks by name.
    m.Imprimir(ini, fim, {}, true, false, true);
  }
  // Counts the expected pair, then compares that count with the whole table, so a pair with any
  // other code, sheet or module also fails the test.
  int pares() {
    TFDQuery q(&dm->Conexao);
    q.setSQL(
        QStringLiteral("SELECT COUNT(*) FROM RECORC_DEDUCOES WHERE CODRE = '9511125001'"
                       " AND CODRE_REF = '1112500101' AND FICHA = 4 AND MODULO = 'C'"));
    q.Open();
    const int n = q.Fields(0).AsInteger();
    q.Close();
    TFDQuery t(&dm->Conexao);
    t.setSQL(QStringLiteral("SELECT COUNT(*) FROM RECORC_DEDUCOES"));
    t.Open();
    EXPECT_EQ(t.Fields(0).AsInteger(), n);
    return n;
  }
  // A value that toCurrency cannot convert becomes a default Currency, so the comparison still
  // runs instead of reading an empty optional.
  static Currency C(const QVariant& v) { return DisplayFormat::toCurrency(v).value_or(Currency()); }
};

// Code, level, title and the amounts ORCADA_INICIAL, ORCADA_ATUAL, MES,
// MES_ANU, ATUAL, ATUAL_ANU, DIF_MAIS, DIF_MENOS of each line, in code order.
struct Linha {
  const char* codigo;
  int nivel;
  // Null stands for the title of former exercises, which the module supplies at run time and the
  // loop puts in its place.
  const char* titulo;
  std::array<const char*, 8> valores;
};

TEST_F(ConsRecOrcTest, LinhasPorNivelETotais) {
  auto m = modulo();
  imprime(*m);
  const QString anteriores = TdmConsRecOrc::TituloAnteriores();
  // Sheets 1 and 2 share levels 1 to 6; only level 7 carries the period
  // and annulment columns. The sheet of former exercises has three levels
  // of its own, all under the same title; the deduction three, its first
  // shared with the former exercises' sheet (the code 9 heads both), the
  // lines of one code in level and title order.
  const std::array<const char*, 8> ate6 = {"1300", "1500", "0", "0", "1050", "0", "0", "450"};
  // In the line of 1112500101 the annulment is already taken off the month: 300 - 50 = 250 in MES,
  // with the 50 shown again in MES_ANU. ATUAL adds February, 500 + 250 = 750, and leaves out
  // April's 999; DIF_MENOS is 1200 - 750 = 450. Code 9000000000 has two lines because its title
  // differs between the deduction and the former exercises.
  const Linha esperadas[] = {
      {"1000000000", 1, "RECEITAS CORRENTES", ate6},
      {"1100000000", 2, "IMPOSTOS E TAXAS", ate6},
      {"1110000000", 3, "IMPOSTOS", ate6},
      {"1112000000", 4, "SOBRE O PATRIMONIO", ate6},
      {"1112500000", 5, "IPTU", ate6},
      {"1112500100", 6, "IPTU PRINCIPAL", ate6},
      {"1112500101", 7, "IPTU PRINCIPAL - EXERCICIO", {"1000", "1200", "250", "50", "750", "50", "0", "450"}},
      {"1112500102", 7, "IPTU PRINCIPAL - MULTAS", {"300", "300", "220", "0", "300", "20", "0", "0"}},
      {"9000000000", 1, "OUTRAS", {"100", "100", "0", "0", "30", "0", "0", "70"}},
      {"9000000000", 1, nullptr, {"0", "0", "0", "0", "40", "0", "40", "0"}},
      {"9500000000", 2, "DEDUCOES", {"100", "100", "0", "0", "30", "0", "0", "70"}},
      {"9511125001", 3, "DEDUCAO DO IPTU", {"100", "100", "0", "0", "30", "0", "0", "70"}},
      {"9900000000", 2, nullptr, {"0", "0", "0", "0", "40", "0", "40", "0"}},
      {"9990000000", 3, nullptr, {"0", "0", "0", "0", "40", "0", "40", "0"}},
  };
  const char* const campos[] = {"ORCADA_INICIAL", "ORCADA_ATUAL", "MES",      "MES_ANU",
                                "ATUAL",          "ATUAL_ANU",    "DIF_MAIS", "DIF_MENOS"};
  // An assertion, not an expectation: with fewer rows the loop below would read lines that do not
  // exist.
  ASSERT_EQ(m->QueryAnexo10.rowCount(), static_cast<int>(std::size(esperadas)));
  for (int i = 0; i < static_cast<int>(std::size(esperadas)); ++i) {
    const Linha& e = esperadas[i];
    SCOPED_TRACE(e.codigo);
    EXPECT_EQ(m->Valor(i, QStringLiteral("N1")).toString(), QString::fromLatin1(e.codigo));
    EXPECT_EQ(m->Valor(i, QStringLiteral("NIVEL")).toInt(), e.nivel);
    EXPECT_EQ(m->Valor(i, QStringLiteral("NOME1")).toString(),
              e.titulo ? QString::fromLatin1(e.titulo) : anteriores);
    for (int k = 0; k < 8; ++k)
      EXPECT_EQ(C(m->Valor(i, QString::fromLatin1(campos[k]))), R(e.valores[k])) << campos[k];
  }
  // The totals take every budget sheet, deductions and former exercises
  // included: 1000+300+0+100, 1200+300+0+100, 750+300+40+30.
  EXPECT_EQ(m->SomaOrcadoInicial, R("1400"));
  EXPECT_EQ(m->SomaOrcadoAtual, R("1600"));
  EXPECT_EQ(m->SomaArrecAteMes, R("1120"));
  EXPECT_EQ(m->Soma3, R("0"));
  // The difference is taken on the totals, 1600 - 1120 = 480, which equals the column sums 450 +
  // 70 less the 40 collected in excess. Only the label for a shortfall is then visible.
  EXPECT_EQ(m->Soma4, R("480"));
  EXPECT_FALSE(m->Relatorio.element(QStringLiteral("ppLabMais"))->Visible);
  EXPECT_TRUE(m->Relatorio.element(QStringLiteral("ppLabdifMenos"))->Visible);
}

// Both prints go through the same module, so the sums must start again from zero: the second gives
// 1120 + 480 = 1600, where carried-over totals would give 2720.
TEST_F(ConsRecOrcTest, PrevisaoIgualArrecadacaoESegundaImpressao) {
  auto m = modulo();
  imprime(*m);
  // 480 more collected: forecast and collection meet.
  exec(QStringLiteral("INSERT INTO RECEIT (FICHA, DTLAN, VAREC) VALUES (2, '2025-03-25', 480.00)"));
  imprime(*m);
  EXPECT_EQ(m->SomaArrecAteMes, R("1600"));
  EXPECT_EQ(m->Soma3, R("0"));
  EXPECT_EQ(m->Soma4, R("0"));
  // A difference of exactly zero goes to the label for the excess, which prints 0,00, and the
  // shortfall label is hidden.
  EXPECT_TRUE(m->Relatorio.element(QStringLiteral("ppLabMais"))->Visible);
  EXPECT_EQ(m->Relatorio.element(QStringLiteral("ppLabMais"))->Text, QStringLiteral("0,00"));
  EXPECT_FALSE(m->Relatorio.element(QStringLiteral("ppLabdifMenos"))->Visible);
  // The deduction pair was added once.
  EXPECT_EQ(pares(), 1);
}

TEST_F(ConsRecOrcTest, DatasInvalidasNaoConsultamNada) {
  struct Caso {
    const char* ini;
    const char* fim;
    QString mensagem;
  };
  // Blanks count as a missing date, a day that the calendar lacks and a stray character after the
  // date are both invalid, and a period that starts after its end is blamed on the initial date.
  const Caso casos[] = {
      {"", "31.03.2025", TdmConsRecOrc::MsgDataInicial()},
      {"01.03.2025", "  ", TdmConsRecOrc::MsgDataFinal()},
      {"01.03.2025", "31.02.2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31.02.2025"))},
      {"01.03.2025'", "31.03.2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("01.03.2025'"))},
      {"01.04.2025", "31.03.2025",
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("inicial"), QStringLiteral("01.04.2025"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.ini);
    // A new recorder for each case, so that the list compared below holds the message of this case
    // alone.
    MessageRecorder rec;
    auto m = modulo();
    imprime(*m, QString::fromLatin1(c.ini), QString::fromLatin1(c.fim));
    EXPECT_EQ(rec.texts(), QStringList{c.mensagem});
    EXPECT_EQ(m->QueryAnexo10.rowCount(), 0);
    // All cases share one path, so a PDF written by one of them would also show up in the cases
    // after it.
    EXPECT_FALSE(QFile::exists(m->ArquivoPDF));
  }
  // The dates are checked before anything is written: the pair table, which a valid print fills,
  // is still empty.
  EXPECT_EQ(pares(), 0);
}

TEST_F(ConsRecOrcTest, Pdf) {
  auto m = modulo();
  imprime(*m);
  const QString t = TextoPdf(m->ArquivoPDF);
  EXPECT_TRUE(t.contains(TdmConsRecOrc::Titulo())) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA DE TESTE")));
  // The eight amounts keep the column order of Linha, so two swapped columns show up here even if
  // the module's fields are right.
  EXPECT_EQ(
      LinhaCom(t, QStringLiteral("IPTU PRINCIPAL - EXERCICIO")),
      QStringLiteral("1112500101 IPTU PRINCIPAL - EXERCICIO 1.000,00 1.200,00 250,00 50,00 750,00 50,00 0,00 "
                     "450,00"));
  // The total line has four amounts where the detail has eight: initial forecast, updated
  // forecast, collected and the difference.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("TOTAL GERAL")),
            QStringLiteral("TOTAL GERAL 1.400,00 1.600,00 1.120,00 480,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA PREFEITA")));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
  EXPECT_FALSE(t.contains(QStringLiteral("JOSE TESOUREIRO")));
}

TEST_F(ConsRecOrcTest, JanelaImprimeOPeriodoDigitado) {
  TFrmConsRecOrc w(dm->Conexao, *dm->CadCli, nullptr);
  w.ArquivoPDF = pasta + QStringLiteral("janela.pdf");
  QStringList codigos;
  // Replaces the signature check: it notes the code it is asked for, switches the three regions
  // off and returns true, and the print goes on without signers.
  w.Assinaturas.VerificaAssinatura = [&codigos](const QString& codigo, bool regioes[3]) {
    codigos << codigo;
    regioes[0] = regioes[1] = regioes[2] = false;
    return true;
  };
  // Needed before the check on Panel15, since isVisible() is false for every child of a window
  // that is not shown.
  w.show();
  EXPECT_FALSE(w.Panel15->isVisible());
  EXPECT_EQ(w.PnTitulo->text(), QStringLiteral("  Dem. Consolidado da Receita Orçamentária"));
  w.edInicial->setDateValue(QDate(2025, 3, 1));
  w.edFinal->setDateValue(QDate(2025, 3, 31));
  w.BtnImprimir->click();
  EXPECT_EQ(codigos, QStringList{QStringLiteral("0")});
  EXPECT_TRUE(QFile::exists(w.ArquivoPDF));
  // The window keeps its data module after the print, so the typed period can be checked by its
  // results: the same 1120 and 14 lines as a direct call for March.
  EXPECT_EQ(w._DmDados->SomaArrecAteMes, R("1120"));
  EXPECT_EQ(w._DmDados->QueryAnexo10.rowCount(), 14);
}

}  // namespace
