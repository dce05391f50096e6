// The budget layouts of the current SIGA generator: the exact records of the
// revenue and expense items, the forecast, the appropriations (with their
// month rule, the commitments that already carried a key and the blocks of
// 4900), the schedules, the budget changes with their kinds, the assets with
// their error rows and the fleet.
#include <QDir>
#include <QFile>
#include <QMap>

#include "core/data/FDQuery.h"
#include "tests/siga/LayoutsOrcamento2025_erros.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// Seeds a small budget in the test database and compares the files written by run, line by line,
// with records spelled out field by field. SetUp runs down the class chain, so the derived
// fixtures add decrees, assets or bulk rows to the same base. A test then sets the month and
// entity filters where it needs them, calls a Gera method and reads the file back. Amounts are 16
// digits in cents. Detail records are numbered from 2, after the header, and the "9" trailer takes
// the next number, so changing a seeded row can shift sums, order and numbering in several tests.
class SigaOrcamento : public SigaRunBase {
 protected:
  // The base SetUp has to come first, because exec and the derived SetUp methods work on what it
  // prepares.
  void SetUp() override {
    SigaRunBase::SetUp();
    // The rows depend on each other by code and not only by key: RECDIS finds its revenue through
    // CODRE, and DESDIS finds its unit and project through the PODER, ORGAO, UNIDADE and PROJATIV
    // numbers. RECDIS 5 repeats the code and source of row 1 with value 0, which lets the tests
    // check merging in one place and the month rule in another.
    exec(QStringLiteral(
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME) VALUES (1, 2, 3, '03', 'Educação');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (1, "
        "'020301', 2, 3, 1, '0301', 'Fundo');"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, TIPO) VALUES (1, 2010, "
        "'2010', 'Ensino', '2');"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, TIPO) VALUES (2, 1001, "
        "'0901', 'Obra', '1');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, COD_TCE, NOME, TIPO_CAT, CATEGORIA, GRUPO, MODALIDADE, "
        "ELEMENTO, DESDOBRO) "
        "VALUES (1, '3.3.90.30.00', '', 'Material de Consumo', 'S', '3', '3', '90', '30', '00');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, NOME, TIPO_CAT, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO) "
        "VALUES (2, '3.3.90.30.01', 'Combustíveis', 'S', '3', '3', '90', '30', '01');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, COD_TCE, NOME, TIPO_CAT, CATEGORIA, GRUPO, MODALIDADE, "
        "ELEMENTO, DESDOBRO) "
        "VALUES (3, '3.1.90.11', '3.1.90.11.00.00', 'Vencimentos', 'A', '3', '1', '90', '11', '00');"
        // Revenues: an item whose court code is its origin's, one with a court
        // code of its own, a deduction and a synthetic origin.
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRE_ORIGEM, NOMRE, VALIDO, TIPO) VALUES (1, '11125011', "
        "'1112501', 'IPTU Principal', 'S', 'A');"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (2, '1112501', 'Imposto Predial e "
        "Territorial', 'S', 'S');"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, COD_TCE, NOMRE, VALIDO, TIPO) VALUES (3, '17115011', "
        "'1.7.1.1.50.1.1.01.00', 'FPM', 'S', 'A');"
        "INSERT INTO RECTAB (PK_RECTAB, CODRE, NOMRE, VALIDO, TIPO) VALUES (4, '97110001', 'Dedução FUNDEB', "
        "'S', 'A');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, EXTRA, TOTOR) VALUES (1, "
        "1, 1, '11125011', '1', '500', 'N', 500000);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, EXTRA, TOTOR) VALUES (2, "
        "2, 2, '17115011', '1', '540', 'N', -1500);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, EXTRA, TOTOR) VALUES (3, "
        "3, 3, '11125011', '2', '600', 'N', 250);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, EXTRA, TOTOR) VALUES (4, "
        "4, 1, '97110001', '1', '540', 'N', 2000);"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, EXTRA, TOTOR, "
        "DT_ALTERAR) VALUES (5, 5, 1, '11125011', '1', '500', 'N', 0, '2025-03-10');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, CODRE, FONINDUSO, FONGRUPO, EXTRA, TOTOR, "
        "DT_ALTERAR) VALUES (6, 6, 1, '17115011', '1', '500', 'N', 0, '2025-02-10');"
        // Appropriations: one of the budget law, two created in March with
        // value 0, and one of the pension fund.
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, PODER, ORGAO, "
        "UNIDADE, CODLO, PROJATIV, FONINDUSO, FONGRUPO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, EXTRA, "
        "DT_INSERIR, CREDITO) "
        "VALUES (10, 10, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, '020301', 2010, '1', '500', "
        "12, 361, 10, 150000, 'N', '2025-01-02', 'OR');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, PODER, ORGAO, "
        "UNIDADE, CODLO, PROJATIV, FONINDUSO, FONGRUPO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, EXTRA, "
        "DT_INSERIR) "
        "VALUES (11, 11, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, '020301', 1001, '1', '500', "
        "12, 361, 10, 0, 'N', '2025-03-05');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, PODER, ORGAO, "
        "UNIDADE, CODLO, PROJATIV, FONINDUSO, FONGRUPO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, EXTRA, "
        "DT_INSERIR) "
        "VALUES (12, 12, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, '020301', 2010, '1', '540', "
        "12, 361, 10, 0, 'N', '2025-03-06');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
        "DESDOBRO, PODER, ORGAO, "
        "UNIDADE, CODLO, PROJATIV, FONINDUSO, FONGRUPO, FUNCAO, SUBFUNCAO, PROGRAMA, DOTAC, EXTRA, "
        "DT_INSERIR) "
        "VALUES (13, 13, 3, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, '020301', 2010, '2', '600', "
        "9, 272, 10, 1000.5, 'N', '2025-01-02');"
        // A February commitment of sheet 12 and a March one of sheet 10 on sub-element 07.
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, DESDOBRO) VALUES (1, 1, 12, '2025-02-10', '00');"
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, DESDOBRO) VALUES (2, 1, 10, '2025-03-15', '07')"));
  }

  // The lines of a file without its header.
  QStringList detalhes(const QString& arquivo) {
    // The trailer stays in the result. For an absent file, linhas gives the single line "<sem
    // arquivo>", which is removed here as if it were the header, so the result is an empty list.
    // Tests that must tell an absent file from an empty one use linhas or QFile::exists instead.
    QStringList l = linhas(arquivo);
    if (!l.isEmpty()) l.removeFirst();
    return l;
  }

  QStringList erros() { return errosDaGeracao(run->cdsXML_Erros); }
};

// Ties each layout definition to a fixed record length. Several tests below also check the size of
// a hand-built record against the same number, for example 83 for the appropriations, so a field
// widened in the layout or in the expected text shows up as a length difference and not only as a
// shifted comparison.
TEST_F(SigaOrcamento, SigaRecordLengthsOrcamento) {
  struct Caso {
    TSigaLayout layout;
    int tamanho;
  };
  const Caso casos[] = {
      {run->LayoutEspRec(), 204}, {run->LayoutEspDesp(), 136},       {run->LayoutPrevRec(), 57},
      {run->LayoutDotacao(), 83}, {run->LayoutMetasArrecada(), 257}, {run->LayoutCronoDesemb(), 239},
      {run->LayoutAltOrc(), 237}, {run->LayoutPatrimonio(), 251},    {run->LayoutFrota(), 150},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TamanhoRegistro(c.layout), c.tamanho) << c.layout.Arquivo.toStdString();
}

// ---------------------------------------------------------------- items and forecast

TEST_F(SigaOrcamento, RevenueAndExpenseItems) {
  run->FiltroOrcEntidade.clear();  // the prefecture: every entity
  run->GeraEspRec();
  // Builds one revenue item. The first eight digits of the code appear a second time after four
  // spaces, so 171150110100 is repeated as 17115011. The source is FONINDUSO followed by FONGRUPO:
  // '1' and '500' become 1500.
  auto item = [](const char* codigo, const char* nome, const char* fonte, const char* n) {
    return QStringLiteral("1") + "  12" + num(codigo, 18) + pad(nome, 150) +
           pad(QStringLiteral("    ") + QString(codigo).left(8), 12) + "2025" + "1" + num(fonte, 4) +
           num(n, 10);
  };
  // Six RECDIS rows give four items, ordered by source and then by code. Rows 1 and 5 share code
  // and source and become one item, and the deduction 97110001 gives none. The code 11125011 is
  // written as its origin 1112501 with the origin's name, while the revenue with its own COD_TCE
  // has the dots removed and its name left blank.
  EXPECT_EQ(detalhes("EspRec.txt"),
            (QStringList{item("1112501", "IMPOSTO PREDIAL E TERRITORIAL", "1500", "2"),
                         item("171150110100", "", "1500", "3"), item("171150110100", "", "1540", "4"),
                         item("1112501", "IMPOSTO PREDIAL E TERRITORIAL", "2600", "5"),
                         QStringLiteral("9") + num("6", 10)}));
  EXPECT_EQ(item("1", "", "1", "1").size(), 204);

  run->GeraEspDesp();
  // The category fills two fields of eight digits, both with the same value for these rows.
  auto despesa = [](const char* cat, const char* nome, const char* tipo, const char* n) {
    return QStringLiteral("1") + "  12" + num(cat, 8) + num(cat, 8) + pad(nome, 100) + "2025" + tipo +
           num(n, 10);
  };
  // The type digit does not simply follow TIPO_CAT: 33903000 and 33903001 both hold 'S' and are
  // expected as 2 and 1. An empty COD_TCE and a NULL one both fall back to CATEC without its dots.
  // Names are expected in capitals without accents.
  EXPECT_EQ(detalhes("EspDesp.txt"),
            (QStringList{despesa("31901100", "VENCIMENTOS", "1", "2"),
                         despesa("33903000", "MATERIAL DE CONSUMO", "2", "3"),
                         despesa("33903001", "COMBUSTIVEIS", "1", "4"), QStringLiteral("9") + num("5", 10)}));
}

// The same rows are read under two rules. January adds up every TOTOR per revenue code, whatever
// the source or entity; a later month takes only the rows whose DT_ALTERAR falls in it.
TEST_F(SigaOrcamento, TheForecastIsWholeInJanuaryAndOnlyTheChangesLater) {
  run->FiltroOrcEntidade.clear();
  auto prev = [](const char* codigo, const QString& valor, const char* tipo, const char* n) {
    return QStringLiteral("1") + "2025" + "  12" + num(codigo, 18) + valor + tipo + num(n, 10);
  };
  mes(1);
  run->GeraPrevRec();
  // The first value is 500000 of row 1 plus 250 of row 3 plus 0 of row 5, so 500250.00 becomes
  // 50025000 cents. Sources 1500 and 2600 are added together here, although the item file above
  // keeps them apart.
  EXPECT_EQ(detalhes("PrevRec.txt"),
            (QStringList{prev("1112501", "0000000050025000", "1000", "2"),
                         prev("171150110100", "0000000000150000", "1000",
                              "3"),  // -1.500,00 written as its absolute value
                         prev("17110001", "0000000000200000", "2201", "4"),  // the deduction 97... with a 1
                         QStringLiteral("9") + num("5", 10)}));
  // Row 5 was changed on 10 March and is written with its own value 0, not with the January total
  // of its code. Row 6 was changed in February and stays out.
  mes(3);
  run->GeraPrevRec();
  EXPECT_EQ(detalhes("PrevRec.txt"), (QStringList{prev("1112501", QString(16, u'0'), "1000", "2"),
                                                  QStringLiteral("9") + num("3", 10)}));
}

// ---------------------------------------------------------------- appropriations

QString dotacao(const char* cat, const char* tipo, const char* projativ, const char* fonte,
                const char* funcao, const char* subfuncao, const char* valor, const char* n) {
  // Only the varying fields are parameters. The fixed ones come from the seed: " 301" is the court
  // code '0301' of the unit, "  10" is the program and "   3" is the court code '03' of the organ.
  // The width adds up to 83, and valor has to be passed with all 16 digits because it is not
  // padded here.
  return QStringLiteral("1") + "  12" + num(cat, 8) + " 301" + "2025" + tipo + num(projativ, 4) +
         num(fonte, 4) + num(funcao, 2) + num(subfuncao, 4) + "  10" + valor + " " + "000000" + "000000" +
         "   3" + num(n, 10);
}

// Runs the writer three times on one database: January, March, and then March for another entity.
// The order matters, because each run starts from the output folder and the settings left by the
// one before.
TEST_F(SigaOrcamento, AppropriationsOfJanuaryAndOfALaterMonth) {
  // This filter names a single unit, yet the sheet of entity 3 is expected below, so the result
  // also shows that the filter does not narrow the appropriations for this kind of entity.
  run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
  mes(1);
  run->GeraDotacao();
  // January ignores DT_INSERIR: sheets 11 and 12, created in March, are written too. Project 1001
  // appears as 901 because PROJATIV_TCE is '0901', and its TIPO '1' is expected as 3, while TIPO
  // '2' stays 2. The sheet value 1000.5 becomes 100050 cents.
  const QStringList janeiro = linhas("Dotacao.txt");
  // The prefecture (kind 1) writes the appropriations of every entity.
  EXPECT_EQ(janeiro,
            (QStringList{cabecalho("Dotacao"),
                         dotacao("33903000", "3", "901", "1500", "12", "361", "0000000000000000", "2"),
                         dotacao("33903000", "2", "2010", "1500", "12", "361", "0000000015000000", "3"),
                         dotacao("33903000", "2", "2010", "1540", "12", "361", "0000000000000000", "4"),
                         dotacao("33903000", "2", "2010", "2600", " 9", " 272", "0000000000100050", "5"),
                         QStringLiteral("9") + num("6", 10)}));
  EXPECT_EQ(janeiro[1].size(), 83);

  // March: the appropriations created in the month with value 0 and the keys
  // of the month's commitments; sheet 12's key was carried by a February
  // commitment and is not written again, the row after it stands.
  mes(3);
  // The key of a commitment takes the category of its sheet with the sub-element of the commitment
  // itself. Sheet 10 is 3.3.90.30.00 and its March commitment has DESDOBRO '07', so 33903007 is
  // written, with value 0 and not with the 150000 of the sheet. Sheets 10 and 13 date from January
  // and are not repeated.
  run->GeraDotacao();
  EXPECT_EQ(linhas("Dotacao.txt"),
            (QStringList{cabecalho("Dotacao"),
                         dotacao("33903000", "3", "901", "1500", "12", "361", "0000000000000000", "2"),
                         dotacao("33903007", "2", "2010", "1500", "12", "361", "0000000000000000", "3"),
                         QStringLiteral("9") + num("4", 10)}));

  // The chamber (kind 2) sees its own appropriations only: none.
  run->_edEmpresa = QStringLiteral("2");
  // The kind and the filter change together, since this text binds EMPRESA_FILTRO in place of
  // UNIDADE_FILTRO. No DESDIS row belongs to entity 2.
  run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.EMPRESA = :EMPRESA_FILTRO) ");
  run->GeraDotacao();
  // The March run had left a Dotacao.txt in the folder, so a run without rows must also remove the
  // earlier file and not merely skip writing.
  EXPECT_EQ(linhas("Dotacao.txt"), QStringList{QStringLiteral("<sem arquivo>")});
}

class SigaDotacaoBlocos : public SigaOrcamento {
 protected:
  // Replaces the seeded appropriations by n rows with distinct keys. SUBFUNCAO and DOTAC both take
  // the loop counter: the first keeps the rows from being merged, the second lets a record be
  // recognized by its value. Row 4901 therefore has subfunction 4901 and value 490100 in cents.
  // The subfunction field is four digits wide, so n should stay below 10000.
  void linhasDeDotacao(int n) {
    // The commitments go as well, so that no key of a seeded commitment can add to the count.
    // Together with the emptied DESDIS, the number of records then depends on n alone.
    exec(QStringLiteral("DELETE FROM DESPES; DELETE FROM DESDIS"));
    // The block goes to the connection as one statement because its body contains semicolons of
    // its own, unlike the scripts given to exec, where they separate the statements.
    dm->Conexao.ExecSQL(
        QStringLiteral(
            "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= %1) DO BEGIN "
            "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
            "DESDOBRO, PODER, ORGAO, UNIDADE, CODLO, PROJATIV, FONINDUSO, FONGRUPO, FUNCAO, SUBFUNCAO, "
            "PROGRAMA, DOTAC, EXTRA) VALUES (:I, :I, 1, '3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, "
            "'020301', 2010, '1', '500', 12, :I, 10, :I, 'N'); I = I + 1; END END")
            .arg(n));
    // With no entity filter and the month set to January, every inserted row qualifies. The rows
    // have a value and no DT_INSERIR, so the later-month rule, which wants rows created in the
    // month with value 0, would not select them.
    run->FiltroMensalEntidade.clear();
    mes(1);
  }
};

// The smallest case that needs a second file: one row above the limit leaves 4900 records in the
// first block and a single one in the second.
TEST_F(SigaDotacaoBlocos, From4901RowsTheAppropriationsGoInFilesOf4900) {
  linhasDeDotacao(4901);
  run->GeraDotacao();
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Dotacao.txt")));
  // Sizes count the header and the trailer: 4900 + 2 = 4902 lines in the first block and 1 + 2 = 3
  // in the second. ASSERT stops the test on a wrong size, which protects the fixed indexes used
  // below.
  const QStringList b1 = linhas("Dotacao_1.txt"), b2 = linhas("Dotacao_2.txt");
  ASSERT_EQ(b1.size(), 4902);
  ASSERT_EQ(b2.size(), 3);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Dotacao_3.txt")));
  EXPECT_EQ(b1[0], cabecalho("Dotacao_1"));
  EXPECT_TRUE(b1[1].endsWith(num("2", 10)));
  // Index 4900 is the last detail line. Its number is 4901 because the header is index 0 and the
  // details start at number 2.
  EXPECT_TRUE(b1[4900].endsWith(num("4901", 10)));
  EXPECT_EQ(b1[4901], QStringLiteral("9") + num("4902", 10));
  // Each block numbers its records again from 2.
  EXPECT_EQ(b2, (QStringList{cabecalho("Dotacao_2"),
                             dotacao("33903000", "2", "2010", "1500", "12", "4901", "0000000000490100", "2"),
                             QStringLiteral("9") + num("3", 10)}));
  // The window follows the split too: the plain name must have no row, and each checked block has
  // its own row with its own state.
  EXPECT_EQ(janela.linha("Dotacao.txt"), nullptr);
  ASSERT_NE(janela.linha("Dotacao_2.txt"), nullptr);
  EXPECT_EQ(janela.linha("Dotacao_2.txt")->Situacao, ISigaJanela::Gerado);
}

// The other side of the boundary: exactly 4900 rows must not start a block, so the file keeps its
// name without a suffix and no Dotacao_1.txt appears.
TEST_F(SigaDotacaoBlocos, UpTo4900RowsTheyStayInOneFile) {
  linhasDeDotacao(4900);
  run->GeraDotacao();
  const QStringList l = linhas("Dotacao.txt");
  ASSERT_EQ(l.size(), 4902);
  EXPECT_EQ(l[0], cabecalho("Dotacao"));
  EXPECT_EQ(l[4901], QStringLiteral("9") + num("4902", 10));
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Dotacao_1.txt")));
}

TEST_F(SigaOrcamento, TheLimitOfAdditionalCreditsIsAlwaysWithoutData) {
  run->GeraLimiteCred();
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/LimiteCred.txt")));
  // By default the empty file is deleted after the run. With this flag off it stays, with size 0,
  // which means that not even a header or a trailer is written when there is no data.
  run->_DeletaArqEmBranco = false;
  run->GeraLimiteCred();
  QFile f(saida->path() + QStringLiteral("/LimiteCred.txt"));
  ASSERT_TRUE(f.exists());
  EXPECT_EQ(f.size(), 0);
}

// ---------------------------------------------------------------- schedules

TEST_F(SigaOrcamento, CollectionTargetsAndDisbursementSchedule) {
  // Months missing from an INSERT stay NULL and are expected as zeros. The two schedules differ in
  // grouping: the targets are kept per revenue code, while the three CRODES rows share one organ
  // and end in a single record.
  exec(QStringLiteral(
      "INSERT INTO PREREC (PK_PREREC, FICHA, CODRE, ANO, VJANEIRO, VFEVEREIRO, VDEZEMBRO) VALUES (1, 1, "
      "'11125011', 2025, 100, 200.5, 12);"
      "INSERT INTO PREREC (PK_PREREC, FICHA, CODRE, ANO, VMARCO) VALUES (2, 4, '97110001', 2025, 10);"
      "INSERT INTO CRODES (PK_CRODES, PODER, ORGAO, VDOTACAO, VJANEIRO, VJUNHO) VALUES (1, 2, 3, 1200, 100, "
      "50);"
      "INSERT INTO CRODES (PK_CRODES, PODER, ORGAO, VDOTACAO, VJANEIRO) VALUES (2, 2, 3, 300, 25.25);"
      "INSERT INTO CRODES (PK_CRODES, PODER, ORGAO, VDOTACAO, VJANEIRO) VALUES (3, 2, 3, 0, 999)"));
  // Writes the twelve month and value pairs, each 2 + 16 characters, so 216 in all. A month absent
  // from the map becomes sixteen zeros, and the values must be given with their full sixteen
  // digits.
  auto meses = [](const QMap<int, const char*>& v) {
    QString s;
    for (int m = 1; m <= 12; ++m)
      s += num(QString::number(m), 2) + (v.contains(m) ? QString::fromLatin1(v[m]) : QString(16, u'0'));
    return s;
  };
  run->GeraMetasArrecada();
  const QString m1 = QStringLiteral("1") + "  12" + "2025" + num("1112501", 18) +
                     meses({{1, "0000000000010000"}, {2, "0000000000020050"}, {12, "0000000000001200"}}) +
                     "1000" + num("2", 10);
  // The deduction 97110001 is written as 17110001 with 2201 in place of 1000, the same conversion
  // as in the forecast.
  EXPECT_EQ(detalhes("MetasArrecada.txt"),
            (QStringList{m1,
                         QStringLiteral("1") + "  12" + "2025" + num("17110001", 18) +
                             meses({{3, "0000000000001000"}}) + "2201" + num("3", 10),
                         QStringLiteral("9") + num("4", 10)}));
  EXPECT_EQ(m1.size(), 257);

  run->GeraCronoDesemb();
  // January is 100 + 25.25 = 125.25, written as 12525 cents. The third CRODES row has VDOTACAO 0
  // and is left out; its 999 would otherwise raise January to 1124.25.
  EXPECT_EQ(detalhes("CronoDesemb.txt"),
            (QStringList{QStringLiteral("1") + "  12" + "2025" + "   3" +
                             meses({{1, "0000000000012525"}, {6, "0000000000005000"}}) + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
}

// ---------------------------------------------------------------- budget changes

class SigaAltOrc : public SigaOrcamento {
 protected:
  // Adds the three sources of the legal act: the budget parameters with 'LDO-77', the guidelines
  // law record and a decree with its own law. Which act a change cites depends on its kind, so the
  // later tests need all of them.
  void SetUp() override {
    SigaOrcamento::SetUp();
    exec(
        QStringLiteral("INSERT INTO PARAMORC (PK_PARAMORC, LEI, DTLEI, REL_ALT_DECRETO) VALUES (1, '10', "
                       "'2024-06-30', 'LDO-77');"
                       "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, DTLEI) VALUES (1, "
                       "'LDO', 'NV', '2024-06-30');"
                       "INSERT INTO CADDECRETO (PK_CADDECRETO, DECRETO, DECRETONUM, LEI, DTLEI, DTLAN) "
                       "VALUES (1, 1, '15/2025', 'Lei 321', '2025-01-20', '2025-03-02 10:00:00')"));
    run->FiltroOrcEntidade.clear();
  }
};

// Two March changes of one sheet and one decree differ in the act they cite, and a February change
// must stay out. No month is set here; the fixture's own month, March 2025, applies.
TEST_F(SigaAltOrc, AReductionAndAChangeOfTheGuidelinesLaw) {
  // The line feed inside the first HISTORICO is deliberate. It must disappear from the output,
  // since a line break would cut the fixed-width record in two; it is dropped without a space,
  // which gives ANULACAOPARCIAL.
  exec(
      QStringLiteral("INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DTLAN, IE, VALOR, HISTORICO) VALUES (1, "
                     "10, 1, '2025-03-12', 1, -500, 'Anulação'||ASCII_CHAR(10)||'parcial');"
                     "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DTLAN, IE, VALOR, HISTORICO) VALUES (2, "
                     "10, 1, '2025-03-14', 8, 1000, 'Suplementação pela LDO');"
                     "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (3, 10, 1, "
                     "'2025-02-14', 2, 1)"));
  run->GeraAltOrc();
  // The decree '15/2025' is reduced to its digits, 152025, and its timestamp loses the time,
  // giving 02032025. The text starts at offset 97 and the kind at offset 11, positions that the
  // test of the kinds reads directly.
  auto alt = [](const char* tipo, const char* data, const char* valor, const char* historico, const char* ato,
                const char* dataAto, const char* n) {
    return QStringLiteral("1") + "  12" + "2010" + "2" + "1" + tipo + num("152025", 16) + " 301" +
           "33903000" + "1500" + "12" + "2025" + " 361" + "  10" + data + valor + "202503" + "02032025" +
           pad(historico, 100) + num(ato, 10) + dataAto + "   3" + "02032025" + num(n, 10);
  };
  // The value -500 is written as 50000 cents without a sign, so only kind 19 tells that it is a
  // reduction. It cites law 321 of the decree, while the change with IE 8 cites number 77 and the
  // date of the guidelines law.
  const QStringList esperado = {
      cabecalho("AltOrc"),
      alt("19", "12032025", "0000000000050000", "ANULACAOPARCIAL", "321", "20012025", "2"),
      alt("20", "14032025", "0000000000100000", "SUPLEMENTACAO PELA LDO", "77", "30062024", "3"),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("AltOrc.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 237);
}

TEST_F(SigaAltOrc, TheKindOfEachChange) {
  struct Caso {
    int ie;
    const char* valor;
    const char* dotac;
    const char* credito;
    const char* reaberto;
    const char* tipo;
  };
  // For IE 1 to 4 the kinds run in threes from 4, 7, 10 and 13: ES with DOTAC 0 takes the first,
  // EX with DOTAC 0 the second, and an OR credit or a sheet with a value the third. So IE 3 with
  // EX and 0 gives 11, and with 500 gives 12. A reopened credit gives 21 for ES or 22 for EX
  // instead. A negative value gives 19 for IE 1 and 8, but IE 2 still gives 7. IE 5 gives 0.
  const Caso casos[] = {
      {8, "100", "1000", "OR", "N", "20"}, {8, "-100", "1000", "OR", "N", "19"},
      {1, "-100", "0", "EX", "N", "19"},   {1, "100", "0", "EX", "N", "5"},
      {2, "100", "0", "EX", "N", "8"},     {3, "100", "0", "EX", "N", "11"},
      {4, "100", "0", "EX", "N", "14"},    {2, "100", "0", "EX", "S", "22"},
      {1, "100", "500", "ES", "N", "6"},   {2, "100", "0", "OR", "N", "9"},
      {3, "100", "500", "EX", "N", "12"},  {4, "100", "500", "OR", "N", "15"},
      {3, "100", "0", "ES", "N", "10"},    {1, "100", "0", "ES", "N", "4"},
      {4, "100", "0", "ES", "N", "13"},    {2, "-100", "0", "ES", "N", "7"},
      {3, "100", "0", "ES", "S", "21"},    {5, "100", "0", "OR", "N", "0"},
  };
  // Starting at 100 puts the new keys at 101 and above, clear of the seeded sheets 10 to 13. The
  // same number is the sheet, the change and the label in HISTORICO.
  int i = 100;
  for (const Caso& c : casos) {
    ++i;
    exec(QStringLiteral(
             "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, "
             "DESDOBRO, PODER, "
             "ORGAO, UNIDADE, PROJATIV, FONINDUSO, FONGRUPO, DOTAC, EXTRA, CREDITO, REABERTURA) VALUES (%1, "
             "%1, 1, "
             "'3.3.90.30.00', '3', '3', '90', '30', '00', 2, 3, 1, 2010, '1', '500', %2, 'N', '%3', '%4');"
             "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DTLAN, IE, VALOR, HISTORICO) VALUES (%1, %1, 1, "
             "'2025-03-20', "
             "%5, %6, 'CASO %1')")
             .arg(i)
             .arg(QLatin1String(c.dotac), QLatin1String(c.credito), QLatin1String(c.reaberto))
             .arg(c.ie)
             .arg(QLatin1String(c.valor)));
  }
  run->GeraAltOrc();
  QMap<QString, QString> tipos;
  // Records are matched by their text, not by position, so the output order does not matter. The
  // trailer is skipped by its first character, and trimming is needed because one-digit kinds also
  // fill two positions.
  for (const QString& l : detalhes("AltOrc.txt"))
    if (l.startsWith(u'1')) tipos.insert(l.mid(97, 100).trimmed(), l.mid(11, 2).trimmed());
  // The counter restarts so that the labels line up with the cases again; both loops must walk the
  // table in the same order. A case without a record yields an empty string, which equals no
  // expected kind, so a missing record fails as well.
  i = 100;
  for (const Caso& c : casos) {
    const QString caso = QStringLiteral("CASO %1").arg(++i);
    EXPECT_EQ(tipos.value(caso), QString::fromLatin1(c.tipo))
        << "IE " << c.ie << " valor " << c.valor << " dotação " << c.dotac << " " << c.credito << " "
        << c.reaberto;
  }
}

// ---------------------------------------------------------------- assets and fleet

class SigaBens : public SigaOrcamento {
 protected:
  // Each asset leads to its sector and from there to a destination, which gives the entity and the
  // organ. Asset 1 is complete, asset 2 has a blank responsible and an organ 9 that is not
  // registered, asset 3 dates from February, and asset 4 belongs to entity 3. The fleet test uses
  // the movements of assets 1 and 2 too.
  void SetUp() override {
    SigaOrcamento::SetUp();
    exec(QStringLiteral(
        "INSERT INTO PT_CADTIP (CODIGO_TIP, CODIGO_TCE_TIP) VALUES (1, '04');"
        "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES, RESPONSA_DES, "
        "CPF_DES) "
        "VALUES (1, 1, 2, 3, 1, 'Ana Souza', '123.456.789-09');"
        "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES, RESPONSA_DES) "
        "VALUES (2, 1, 9, 9, 9, '');"
        "INSERT INTO PT_CADPATD (CODIGO_DES, EMPRESA_DES, PODER_DES, ORGAO_DES, UNIDADE_DES) VALUES (3, 3, "
        "2, 3, 1);"
        "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, RESPONSA_SET, CPF_SET) VALUES (1, 1, 'Carlos "
        "Lima', '529.982.247-25');"
        "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET, RESPONSA_SET, CPF_SET) VALUES (2, 2, ' ', '');"
        "INSERT INTO PT_CADPATS (CODIGO_SET, CODIGO_DES_SET) VALUES (3, 3);"
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, DATAE_PAT, CODIGO_TIP_PAT, CODIGO_SET_ATU_PAT, "
        "DISCR_PAT) "
        "VALUES (1, '000123', '2025-03-10', 1, 1, 'Computador Desktop');"
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, DATAE_PAT, CODIGO_TIP_PAT, CODIGO_SET_ATU_PAT) VALUES "
        "(2, '000124', '2025-03-20', 1, 2);"
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, DATAE_PAT, CODIGO_TIP_PAT, CODIGO_SET_ATU_PAT) VALUES "
        "(3, '000099', '2025-02-20', 1, 1);"
        "INSERT INTO PT_CADPAT (CODIGO_PAT, CHAPA_PAT, DATAE_PAT, CODIGO_TIP_PAT, CODIGO_SET_ATU_PAT) VALUES "
        "(4, '000200', '2025-03-21', 1, 3);"
        "INSERT INTO PT_CADPAT_EMPEN (PK_PT_CADPAT_EMPEN, CODIGO_PAT_PTE, PKEMP_PTE, NEMPG_PTE) VALUES (1, "
        "1, 2, 345);"
        "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (1, 1, "
        "'A', '2025-03-10', 3500);"
        "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (2, 1, "
        "'R', '2025-03-11', -500);"
        "INSERT INTO PT_MOVBEM (CODIGO_MOV, CODIGO_PAT_MOV, TIPO_MOV, DATA_MOV, VALOR_MOV) VALUES (3, 2, "
        "'B', '2025-03-25', 0)"));
  }
};

TEST_F(SigaBens, AssetsOfTheMonthAndWhatTheyLack) {
  run->_Tipo_Entidade = QStringLiteral("2");
  run->FiltroOrcEntidade =
      QStringLiteral(" WHERE (ENT.CODAUDESP = :UNIDADE_FILTRO) ");  // unit 12: not the fund's asset
  // Of four assets two are written. Asset 1 takes the responsible of its sector, not the one of
  // the destination, and its value is 3500 - 500 = 3000, or 300000 cents. The 'B' movement of
  // asset 2 supplies its second date, 25032025.
  run->GeraPatrimonio();
  EXPECT_EQ(
      linhas("Patrimonio.txt"),
      (QStringList{cabecalho("Patrimonio"),
                   QStringLiteral("1") + "  12" + "2025" + pad("000123", 15) + " 4" +
                       pad("COMPUTADOR DESKTOP", 100) + num("345", 10) + "2" + "0000000000300000" +
                       pad("CARLOS LIMA", 50) + pad("52998224725", 14) + "10032025" + QString(8, u' ') +
                       "   3" + " 301" + num("2", 10),
                   QStringLiteral("1") + "  12" + "2025" + pad("000124", 15) + " 4" + QString(100, u' ') +
                       QString(10, u' ') + "2" + QString(16, u'0') + QString(50, u' ') + QString(14, u' ') +
                       "20032025" + "25032025" + QString(8, u' ') + num("3", 10),
                   QStringLiteral("9") + num("4", 10)}));
  const QString id = QStringLiteral("(BEM CHAPA: 000124)");
  // An asset with gaps is still written, with blanks in those fields, and each gap adds a row of
  // its own: four for asset 2 and none for asset 1. The list is compared in full, so the order of
  // the rows counts as well.
  EXPECT_EQ(
      erros(),
      (QStringList{
          QStringLiteral("PATRIMONIO.TXT|198|CPF RESPONSÁVEL|") + id +
              "|BEM SEM NÚMERO DO DOCUMENTO DO RESPONSÁVEL.|VERIFIQUE O RESPONSÁVEL PELO SETOR DO BEM NO "
              "MÓDULO PATRIMÔNIO",
          QStringLiteral("PATRIMONIO.TXT|198|NOME RESPONSÁVEL|") + id +
              "|BEM SEM NOME DO RESPONSÁVEL.|VERIFIQUE O RESPONSÁVEL PELO SETOR DO BEM NO MÓDULO PATRIMÔNIO",
          QStringLiteral("PATRIMONIO.TXT|198|ÓRGÃO|") + id +
              "|ÓRGÃO NÃO INFORMADO PARA O BEM.|VERIFIQUE SE O BEM POSSUI EMPENHO VINCULADO OU O ÓRGÃO DO "
              "DESTINO DO BEM NO MÓDULO PATRIMÔNIO",
          QStringLiteral("PATRIMONIO.TXT|198|UNIDADE|") + id +
              "|UNIDADE NÃO INFORMADA PARA O BEM.|VERIFIQUE SE O BEM POSSUI EMPENHO VINCULADO OU A UNIDADE "
              "DO DESTINO DO BEM NO MÓDULO PATRIMÔNIO",
      }));
  EXPECT_EQ(janela.linha("Patrimonio.txt")->Status, QStringLiteral("COM ERROS!"));
}

// The month does not limit the vehicles: one was acquired in 2020 and the other has no acquisition
// date, and both are written in March.
TEST_F(SigaBens, EveryVehicleOfTheFleet) {
  exec(
      QStringLiteral("INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, RENAVAM, CHASSI, ANO, AQUISICAO, "
                     "CODIGO_TIPO_VEI, CODIGO_MARCA_VEI, "
                     "CODIGO_BEM_PAR) VALUES (1, 'ABC1D23', 'F', '00123456789', '9BW-ZZZ377VT004251', 2020, "
                     "'2020-05-04', 6, 12, 1);"
                     "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, ANO, CODIGO_TIPO_VEI, "
                     "CODIGO_MARCA_VEI, CODIGO_BEM_PAR) "
                     "VALUES (2, 'XYZ9876', 'E', 2018, 2, 3, 2)"));
  run->GeraFrota();
  // Value and write-off date come from the asset in CODIGO_BEM_PAR: 3000.00 from asset 1, and
  // 25032025 from the 'B' movement of asset 2. RENAVAM loses its leading zeros and the chassis its
  // dash, while missing ones become blanks. The fuels 'F' and 'E' are expected as 1 and 5.
  EXPECT_EQ(
      detalhes("Frota.txt"),
      (QStringList{
          QStringLiteral("1") + "  12" + pad("ABC1D23", 15) + " 6" + " 12" + " 1" + "0000" +
              num("123456789", 20) + pad("9BWZZZ377VT004251", 25) + "2020" + "N" + QString(16, u' ') +
              "0000000000300000" + "2" + QString(10, u' ') + "04052020" + QString(8, u' ') + num("2", 10),
          QStringLiteral("1") + "  12" + pad("XYZ9876", 15) + " 2" + "  3" + " 5" + "0000" +
              QString(20, u' ') + QString(25, u' ') + "2018" + "N" + QString(16, u' ') + QString(16, u'0') +
              "2" + QString(10, u' ') + QString(8, u' ') + "25032025" + num("3", 10),
          QStringLiteral("9") + num("4", 10)}));
}

TEST_F(SigaBens, AWriterWhoseQueryFailsLeavesNoFileAndSaysSo) {
  exec(QStringLiteral("DROP TABLE VEICULO"));
  // Unlike the other tests, this one goes through gera with the file name and the method, so that
  // the failed query ends as a window status and an error row that can be checked.
  gera(QStringLiteral("Frota.txt"), &TDmGeraArquivoTXT2025::GeraFrota);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Frota.txt")));
  ASSERT_NE(janela.linha("Frota.txt"), nullptr);
  EXPECT_EQ(janela.linha("Frota.txt")->Status, QStringLiteral("COM ERROS!"));
  // The count is asserted before the first row is read, since indexing an empty list would abort
  // the run. The row must also contain the name of the dropped table, so the cause of the failure
  // reaches the user and not just a general message.
  ASSERT_EQ(erros().size(), 1);
  EXPECT_TRUE(
      erros()[0].startsWith(QStringLiteral("FROTA.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|(ARQUIVO: Frota.txt)|")));
  EXPECT_TRUE(erros()[0].contains(QStringLiteral("VEICULO"))) << erros()[0].toStdString();
}

}  // namespace
