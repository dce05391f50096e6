// The commitment layouts of the current SIGA generator: the exact records of
// the commitments, their movements and liquidations, the rules of the
// commitment record as one table of cases, the parts of 97 records, the two
// files without records, and the record length of every layout of the
// commitment, payment and expense-document group.
#include "tests/siga/layouts/LayoutsDespesaFixture.h"

namespace {

// Checks the commitment-side files by filling a test database, running one generator method and
// comparing the text it wrote with expected lines built piece by piece. The fixture's empenho and
// exec add the rows, run writes the files, linhas reads them back, and janela and erros show the
// status and the problems reported. Rows must be in place before the generator call, and a second
// call replaces the file of the first, so results are read between runs. The last test needs no
// rows: it adds up the field widths of the layouts themselves.
class Empenhos : public DespesaRun {};

TEST_F(Empenhos, CommitmentsOfTheMonthRecordByRecord) {
  // The commitment refers to these rows by NUMLIC and CONTRATO, and the record shows what they
  // hold: 'L-1' becomes the tender code 2025/0007 and contract 5 becomes 12/2025.
  exec(
      QStringLiteral("INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, MODLIC) VALUES (1, "
                     "'L-1', '2025/0007', 'CC01');"
                     "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM) VALUES (5, '12/2025')"));
  // The description is written in upper case without accents, and the CR LF inside it is dropped
  // with nothing in its place, so "material" and "de" run together as MATERIALDE. A raw line break
  // would split the record in two.
  empenho(
      101, 15, 10, 1, "2025-03-10", "1234.56", "30", "NUMLIC, CONTRATO, REFORCO, TPEM, PRODU",
      "'L-1', 5, 'N', 'ES', 'Aquisição de material' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'de expediente'");
  // This one takes the other branches: FUNDLEGAL moves the process number 77/2025 to the later
  // 16-character field and leaves the tender field blank, sheet 11 suppresses the contract 99/2024
  // and its flag becomes N, and element 92 turns 2023/05 into the competence 2023050000.
  empenho(102, 16, 11, 2, "2025-03-20", "500", "92",
          "ANOMES_DEA_MIRVO, FUNDLEGAL, PROCLIC, CONTRATO_TCE, TPEM",
          "'2023/05', 'INEXIGIBILIDADE art. 74', '77/2025', '99/2024', 'GL'");
  // Not commitments of the month of this unit: an annulment, a
  // reinforcement, February, a sheet of another court unit.
  empenho(103, 17, 10, 1, "2025-03-11", "-50", "30", "PKEMPA", "101");
  empenho(104, 18, 10, 1, "2025-03-12", "100", "30", "PKEMPA, REFORCO", "101, 'S'");
  empenho(105, 19, 10, 1, "2025-02-27", "10");
  empenho(106, 20, 12, 1, "2025-03-13", "10");

  run->GeraEmpenho();
  EXPECT_FALSE(existe("Empenho.txt"));
  // Fields have fixed widths and no separators, so a piece of the wrong length shifts all that
  // follow it. Amounts are in cents, filled with zeros to 16 characters: 1234.56 gives
  // 0000000000123456. The last ten characters number the lines from the header on, so two records
  // get 2 and 3 and the trailer 4.
  const QStringList esperado = {
      cabecalho("Empenho"),
      QStringLiteral("1") + "  12" + " 301" + num("15", 10) + pad("2025/0007", 36) + "2025" + "2" + "2010" +
          "1540" + "1001" + "0000000000" + "33903000" + "0000000000123456" +
          pad("AQUISICAO DE MATERIALDE EXPEDIENTE", 255) + "1" + "10032025" + pad("12/2025", 16) +
          pad("PAPELARIA CENTRAL LTDA", 50) + "202503" + "11222333000181" + "2" + "   3" + QString(16, u' ') +
          "0" + "12" + " 361" + "   3" + "S" + "S" + num("2", 10),
      QStringLiteral("1") + "  12" + " 301" + num("16", 10) + QString(36, u' ') + "2025" + "2" + "2010" +
          "1540" + "    " + "2023050000" + "33909200" + "0000000000050000" + QString(255, u' ') + "2" +
          "20032025" + QString(16, u' ') + pad("JOSE DA SILVA", 50) + "202503" + pad("11111111111", 14) +
          "1" + "   3" + pad("77/2025", 16) + "0" + "12" + " 361" + "   3" + "N" + "S" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("Empenho_1.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 500);
  // A CPF of eleven equal digits fails validation, yet the record is still written with it. The
  // error is reported beside the file and does not remove the commitment.
  EXPECT_EQ(erros(), QStringList{"EMPENHO_1.TXT|40|EMPENHOS|(FORN. 2 - EMP. 16)|CPF/CNPJ INVALIDO"});
  EXPECT_EQ(solucao(0),
            QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\""));
  // The status row is found under the name of the part, not under Empenho.txt. The null check has
  // to be an ASSERT because the next line dereferences the pointer.
  const auto* row = janela.linha("Empenho_1.txt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Situacao, ISigaJanela::ComErros);
}

// One commitment per case, numbered by the case, all in one file.
TEST_F(Empenhos, TheRulesOfTheCommitmentRecord) {
  // Three tenders cover the sources of the code: L-1 (CC01) fills field 5, L-2 (IN01) fills field
  // 23 instead, and L-3 (DI01) has no CODTCE, so field 23 falls back on the commitment's own
  // PROCLIC.
  exec(QStringLiteral(
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, MODLIC) VALUES (1, 'L-1', '2025/0007', "
      "'CC01');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, MODLIC) VALUES (2, 'L-2', '0042', "
      "'IN01');"
      "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, MODLIC) VALUES (3, 'L-3', 'DI01');"
      "INSERT INTO CONTRATOS (CODIGO, CONTRATONUM) VALUES (5, '12/2025')"));
  // Each case lists just the fields its rule decides, so a change elsewhere in the record does not
  // break it. Fields count from 1 with the record type as the first, which makes the commitment
  // number field 4.
  struct Caso {
    int ficha;
    const char* elemento;
    const char* colunas;
    const char* valores;
    std::vector<std::pair<int, QString>> campos;  // field number, characters
  };
  const QString b36(36, u' '), b16(16, u' ');
  // Some cases pin precedence: LICITACAO_TCE wins over the code of the tender, and CONTRATO_TCE
  // over the linked contract. A PROCLIC of one space still sets field 29 to S although both code
  // fields stay blank. Without TPEM the kind is 3, the same as for OR. The position in the table
  // is the commitment number, so inserting a case in the middle also moves the 17 and 217 in the
  // expected error and the index 14 used at the end.
  const std::vector<Caso> casos = {
      // tender or exemption (fields 5, 23, 29)
      {10,
       "30",
       "LICITACAO_TCE, NUMLIC",
       "'TP-3/2025', 'L-1'",
       {{5, pad("TP-3/2025", 36)}, {23, b16}, {29, "S"}}},
      {10, "30", "NUMLIC", "'L-2'", {{5, b36}, {23, pad("0042", 16)}, {29, "S"}}},
      {10, "30", "NUMLIC, PROCLIC", "'L-3', '9/2025'", {{5, b36}, {23, pad("9/2025", 16)}}},
      {10, "30", "FUNDLEGAL, PROCLIC", "'DISPENSA art. 75', '5/2025'", {{5, b36}, {23, pad("5/2025", 16)}}},
      {10, "30", "", "", {{5, b36}, {23, b16}, {29, "N"}, {17, b16}, {28, "N"}, {15, "3"}}},
      {10, "30", "PROCLIC", "' '", {{5, b36}, {23, b16}, {29, "S"}}},
      // contract (fields 17, 28); an apportioned sheet never has one
      {11, "30", "CONTRATO_TCE", "'C-1'", {{17, b16}, {28, "N"}, {10, "    "}}},
      {10, "30", "CONTRATO", "5", {{17, pad("12/2025", 16)}, {28, "S"}}},
      {10, "30", "CONTRATO_TCE, CONTRATO", "'C-9', 5", {{17, pad("C-9", 16)}, {28, "S"}}},
      // kind of commitment (field 15)
      {10, "30", "TPEM", "'ES'", {{15, "1"}}},
      {10, "30", "TPEM", "'GL'", {{15, "2"}}},
      {10, "30", "TPEM", "'AD'", {{15, "4"}}},
      {10, "30", "TPEM", "'OR'", {{15, "3"}}},
      // competence of an expense of an earlier exercise (field 11)
      {10, "92", "ANOMES_DEA_MIRVO", "'202305'", {{11, "2023050000"}}},
      {10, "92", "", "", {{11, "0000000000"}}},
      {10, "30", "ANOMES_DEA_MIRVO", "'202305'", {{11, "0000000000"}}},
      {10, "92", "ANOMES_DEA_MIRVO", "'2023-5'", {{11, "20235 0000"}}},
  };
  for (size_t i = 0; i < casos.size(); ++i) {
    const int n = static_cast<int>(i) + 1;
    // The key is 200 plus the case number and the commitment number is the case number itself, so
    // case 17 is commitment 17 with PKEMP 217. Distinct series keep a mix-up of the two from going
    // unnoticed.
    empenho(200 + n, n, casos[i].ficha, 1, "2025-03-05", "1", casos[i].elemento,
            QString::fromLatin1(casos[i].colunas), QString::fromLatin1(casos[i].valores));
  }
  run->GeraEmpenho();
  const QStringList l = linhas("Empenho_1.txt");
  // Header and trailer add two lines to the cases. The size is asserted before the loop because
  // the loop indexes the list by case.
  ASSERT_EQ(l.size(), static_cast<int>(casos.size()) + 2);
  const TSigaLayout layout = run->LayoutEmpenho();
  for (size_t i = 0; i < casos.size(); ++i) {
    const QString& registro = l[static_cast<int>(i) + 1];
    // Ties the line to its case before any rule is checked. Were a commitment missing or out of
    // order, the field comparisons below would be made against the wrong case.
    ASSERT_EQ(campoDe(layout, registro, 4), num(QString::number(i + 1), 10));
    for (const auto& [campo, esperado] : casos[i].campos)
      EXPECT_EQ(campoDe(layout, registro, campo), esperado) << "case " << i + 1 << " field " << campo;
  }
  // The competence that is not "yyyymm" is reported and the run goes on.
  EXPECT_EQ(erros(),
            QStringList{"EMPENHO_1.TXT|40|EMPENHOS|(EMP. 17)|Conteúdo inválido do campo: Compet. Despsa "
                        "Originária cadastrado no empenho: 17 (PKEMP: 217)"});

  // Exercises before 2024 have no such field.
  run->_Mexer = QStringLiteral("2023");
  // The same commitments are generated again with just the exercise changed, and the file is
  // overwritten. The lines of the first run are safe in l, a copy in memory.
  run->GeraEmpenho();
  const QStringList antes = linhas("Empenho_1.txt");
  ASSERT_EQ(antes.size(), l.size());
  // Index 14 is case 14, since the header takes index 0. It gave 2023050000 in the first run, and
  // here the ten characters are blanks, not the zeros of a missing competence, so the record keeps
  // its length.
  EXPECT_EQ(campoDe(layout, antes[14], 11), QString(10, u' '));
}

TEST_F(Empenhos, NinetyEightCommitmentsGoInTwoParts) {
  dm->Conexao.ExecSQL(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 98) DO BEGIN "
                     "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, "
                     "GRUPO, MODALIDADE, ELEMENTO, "
                     "DESDOBRO) VALUES (:I, 1, :I, 10, 1, '2025-03-01', 10, '3', '3', '90', '30', '00'); I = "
                     "I + 1; END END"));
  run->GeraEmpenho();
  const QStringList p1 = linhas("Empenho_1.txt"), p2 = linhas("Empenho_2.txt");
  // A full part has 99 lines: the header, 97 records and the trailer. Commitment 98 is the first
  // that no longer fits.
  ASSERT_EQ(p1.size(), 99);
  EXPECT_EQ(p1[0], cabecalho("Empenho"));
  EXPECT_EQ(p1[97].mid(9, 10), num("97", 10));
  EXPECT_EQ(p1[98], QStringLiteral("9") + num("99", 10));
  ASSERT_EQ(p2.size(), 3);
  EXPECT_EQ(p2[0], cabecalho("Empenho"));
  EXPECT_EQ(p2[1].mid(9, 10), num("98", 10));
  EXPECT_TRUE(p2[1].endsWith(num("2", 10)));
  EXPECT_EQ(p2[2], QStringLiteral("9") + num("3", 10));
  EXPECT_FALSE(existe("Empenho_3.txt"));
  // Two files were written, but the window counts one.
  EXPECT_EQ(janela.Todos, 1);
}

// A project code that is not a number matches no sheet; before, its
// conversion failed the whole file.
TEST_F(Empenhos, AProjectCodeThatIsNotANumberMatchesNothingAndFailsNothing) {
  // PROJATIV_TCE is null, so 'A1' is the one code this row offers for comparison with the number
  // of a sheet.
  exec(QStringLiteral(
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, TIPO) VALUES (2, 'A1', NULL, "
      "'Sem número', '1');"));
  empenho(101, 15, 10, 1, "2025-03-10", "10");
  ASSERT_NO_THROW(run->GeraEmpenho());
  const QStringList p1 = linhas("Empenho_1.txt");
  // Header, one record and trailer: the extra project neither removes the commitment nor repeats
  // it.
  ASSERT_EQ(p1.size(), 3);
  // Kind of project or activity, then the project, of the sheet's own 2010.
  EXPECT_EQ(p1[1].mid(59, 5), QStringLiteral("22010"));
}

TEST_F(Empenhos, AMonthWithoutCommitmentsAndTheFilesWithoutRecords) {
  run->GeraEmpenho();
  run->GeraSubempenho();
  run->GeraEstorEmp();
  // With nothing to write, the status row has the plain name Empenho.txt, whereas a month with
  // commitments has its row under Empenho_1.txt.
  for (const char* f : {"Empenho.txt", "Subempenho.txt", "EstorEmp.txt"}) {
    EXPECT_FALSE(existe(QString::fromLatin1(f))) << f;
    ASSERT_NE(janela.linha(QString::fromLatin1(f)), nullptr) << f;
    EXPECT_EQ(janela.linha(QString::fromLatin1(f))->Situacao, ISigaJanela::SemDados) << f;
  }
  EXPECT_FALSE(existe("Empenho_1.txt"));

  // With false, files without content are kept on disk. The commitment added next shows that these
  // two stay empty even in a month that has one.
  run->_DeletaArqEmBranco = false;  // "Gerar Arquivos em Branco?"
  empenho(101, 15, 10, 1, "2025-03-10", "10");
  run->GeraSubempenho();
  run->GeraEstorEmp();
  for (const char* f : {"Subempenho.txt", "EstorEmp.txt"}) {
    QFile vazio(saida->path() + u'/' + QString::fromLatin1(f));
    // QFile::size also gives 0 for a file that does not exist, so the size below proves nothing
    // without this check. A length of 0 means that not even header and trailer are written.
    ASSERT_TRUE(vazio.exists()) << f;
    EXPECT_EQ(vazio.size(), 0) << f;
  }
}

TEST_F(Empenhos, ReinforcementsAndAnnulmentsOfTheMonth) {
  // Both parents are of February, so the movements are selected by their own March dates. The rows
  // below have number 0, and their records show the number of the parent reached through PKEMPA.
  empenho(101, 15, 10, 1, "2025-02-10", "1000");
  empenho(102, 16, 10, 1, "2025-02-20", "5000");
  empenho(201, 0, 10, 1, "2025-03-15", "100", "30", "PKEMPA, REFORCO, PRODU", "101, 'S', 'Reforço'");
  // Two annulments of the same day and text are one movement.
  empenho(202, 0, 10, 1, "2025-03-25", "-1000", "30", "PKEMPA, PRODU", "102, 'Anulação parcial'");
  empenho(203, 0, 10, 1, "2025-03-25", "-234.56", "30", "PKEMPA, PRODU", "102, 'Anulação parcial'");
  empenho(204, 0, 10, 1, "2025-04-01", "-5", "30", "PKEMPA", "102");  // April
  run->GeraMovEmp();
  // The amount has no sign here; the letter tells the direction, A for the reinforcement and D for
  // the annulments. 1000 and 234.56 add up to 1234.56 in one D record.
  const QStringList esperado = {
      cabecalho("MovEmp"),
      QStringLiteral("1") + "  12" + " 301" + num("15", 10) + "2025" + "   3" + "A" + "15032025" +
          "0000000000010000" + pad("REFORCO", 255) + "202503" + num("2", 10),
      QStringLiteral("1") + "  12" + " 301" + num("16", 10) + "2025" + "   3" + "D" + "25032025" +
          "0000000000123456" + pad("ANULACAO PARCIAL", 255) + "202503" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("MovEmp.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 323);
}

TEST_F(Empenhos, LiquidationsWithTheirSignedSums) {
  empenho(101, 15, 10, 1, "2025-03-10", "1234.56");
  empenho(102, 16, 10, 1, "2025-03-20", "500");
  // An entry counts as a liquidation when NUMSUB equals NUMLIQ. Entry 2 of commitment 15 points
  // back to liquidation 1, so its 999 appears nowhere. Entries 3 and 4 of commitment 16 share a
  // day and are summed, and the one of April is left out.
  exec(
      QStringLiteral("INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (1, 101, 1, "
                     "1, '2025-03-12', 1234.56);"
                     // a payment entry under that liquidation is no liquidation
                     "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (2, 101, 2, "
                     "1, '2025-03-14', 999);"
                     "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (3, 102, 1, "
                     "1, '2025-03-21', 500);"
                     "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (4, 102, 3, "
                     "3, '2025-03-28', -1000);"
                     "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (5, 102, 4, "
                     "4, '2025-03-28', -234.56);"
                     "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (6, 102, 5, "
                     "5, '2025-04-02', 1)"));
  run->GeraLiqEmp();
  const QString fim = QStringLiteral("2025") + "202503" + "   3" + "         0";
  // Unlike in MovEmp, the sign stays in the amount and takes the first of its 16 characters: -1000
  // and -234.56 give -000000000123456. The positive entry of 21/03 keeps a record of its own.
  const QStringList esperado = {
      cabecalho("LiqEmp"),
      QStringLiteral("1") + " 301" + num("15", 10) + "  12" + "12032025" + "0000000000123456" + fim +
          num("2", 10),
      QStringLiteral("1") + " 301" + num("16", 10) + "  12" + "21032025" + "0000000000050000" + fim +
          num("3", 10),
      QStringLiteral("1") + " 301" + num("16", 10) + "  12" + "28032025" + "-000000000123456" + fim +
          num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas("LiqEmp.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 77);
}

TEST(SigaRecordLengthsDespesa, EveryLayoutAddsUpToItsRecordLength) {
  DmAmbienteFake ambiente;
  Tdm dm(ambiente);  // the layouts are data: no database is opened
  TSigaJanelaMemoria janela;
  TDmGeraArquivoTXT2025 run(dm, janela);
  // The expected lengths are written out as numbers, so a width changed in a layout fails here
  // even if no test generates that file. Diaria is listed twice because its layout takes a flag,
  // and both variants must be 475 long.
  const struct {
    const char* arquivo;
    TSigaLayout layout;
    int tamanho;
  } casos[] = {
      {"Empenho.txt", run.LayoutEmpenho(), 500},
      {"MovEmp.txt", run.LayoutMovEmp(), 323},
      {"LiqEmp.txt", run.LayoutLiqEmp(), 77},
      {"PagEmp2_OR.txt", run.LayoutPagEmp2_OR(), 142},
      {"PagEmp2_RP.txt", run.LayoutPagEmp2_RP(), 142},
      {"Retencao.txt", run.LayoutRetencao(), 115},
      {"PagRetencao.txt", run.LayoutPagRetencao(), 288},
      {"PagExtraorc.txt", run.LayoutPagExtraorc(), 443},
      {"NotaFisc.txt", run.LayoutNotaFisc(), 302},
      {"FolhaPgt.txt", run.LayoutFolhaPgt(), 203},
      {"Diaria.txt", run.LayoutDiaria(true), 475},
      {"Diaria.txt", run.LayoutDiaria(false), 475},
      {"DocDiver.txt", run.LayoutDocDiver(), 460},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(c.layout.Arquivo, QString::fromLatin1(c.arquivo));
    EXPECT_EQ(TamanhoRegistro(c.layout), c.tamanho) << c.arquivo;
  }
}

}  // namespace
