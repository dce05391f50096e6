// The plan and budget-guidelines law layouts of the current SIGA generator:
// the exact records of the programmes, their indicators, the physical
// targets, risks, waivers and annual targets and the law's data, from the
// tables up to 2025 and from the plan tables of 2026; and the numbering of
// the plan's court codes.
#include <QSet>
#include <thread>

#include "core/data/FDQuery.h"
#include "siga/layouts/RotinasPlano.h"
#include "tests/siga/LayoutsOrcamento2025_erros.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

// Common ground of the plan tests: three programmes, the switch to 2026 and a reader of the error
// log. The derived fixtures add either the tables read up to 2025 or those read from 2026; a test
// then calls a Gera method of run and compares the text file line by line. The last ten columns of
// a record hold its number with the header counted as 1, so the first data record is 2 and the
// trailer's number equals the number of lines.
class SigaPlano : public SigaRunBase {
 protected:
  // The base set-up goes first because run and the database behind exec come from it. Key and code
  // of a programme differ (key 1 is programme 10): the plan tables up to 2025 refer to the code,
  // those of 2026 to the key through FK_TABPROGRAMA. Keeping the two apart lets a join on the
  // wrong one show up in the expected lines.
  void SetUp() override {
    SigaRunBase::SetUp();
    exec(QStringLiteral(
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (1, 10, 'Educação Básica');"
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (2, 20, 'Saúde da Família');"
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (3, 30, 'Programa Excluído');"));
  }

  // Gives the whole log of the run, one text per row with the fields joined by bars. Rows of an
  // earlier generation would still be in it, so a test that generates twice closes the log in
  // between.
  QStringList erros() { return errosDaGeracao(run->cdsXML_Erros); }

  // The year stands as text in two fields of run and again in the call to mes. They change
  // together so that the choice of tables and the dates of the month agree, and the switch has to
  // come before the Gera call that is to see it.
  void ano2026() {
    run->_Mexer = run->_Ano = QStringLiteral("2026");
    mes(3, 2026);
  }
};

// ---------------------------------------------------------------- lengths

TEST_F(SigaPlano, SigaRecordLengthsPlano) {
  struct Caso {
    TSigaLayout layout;
    int tamanho;
  };
  // Each length is the sum of the column widths, record type and sequence number included. For the
  // programmes: 1 + 4 + 2 + 50 + 4 + 4 + 120 + 16 + 4 + 4 + 10 = 219. A column that is added or
  // widened changes the number here and the expected lines further down.
  const Caso casos[] = {
      {run->LayoutProgramappa(), 219},     {run->LayoutIndProg(), 185},
      {run->LayoutMetasFisicas(), 630},    {run->LayoutRiscosFiscais(), 561},
      {run->LayoutRenunciaReceita(), 557}, {run->LayoutMetasAnuais(), 195},
      {run->LayoutProcesso_LDO(), 95},
  };
  // EXPECT keeps the loop going after a wrong length, so one run reports each layout that is off,
  // named by its file.
  for (const Caso& c : casos)
    EXPECT_EQ(TamanhoRegistro(c.layout), c.tamanho) << c.layout.Arquivo.toStdString();
}

// ---------------------------------------------------------------- up to 2025

class SigaPlano2025 : public SigaPlano {
 protected:
  // Rows for the tables read up to 2025. The three laws give three points in time: from 1 January
  // 2022, from 10 February 2025 and from 1 June 2025. What a test sees depends on the date its
  // writer works with, so moving one of these dates changes several expected totals at once.
  void SetUp() override {
    SigaPlano::SetUp();
    // The plan 2022-2025 (law 1), an alteration law in force from February
    // (2) and one from June (3).
    exec(QStringLiteral(
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) "
        "VALUES (1, 'PPA', 'NV', '100', 2022, 2025, '2022-01-01');"
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, DTINIALT) VALUES (2, 'PPA', "
        "'AL', '200', '2025-02-10');"
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, DTINIALT) VALUES (3, 'PPA', "
        "'AL', '300', '2025-06-01');"
        "INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, PROGRAMA, TIPO_LANC, FK_PPA_CADASTRO, PPA, LDO, "
        "OBJETIVO) "
        "VALUES (1, 1, 10, 'IN', 1, 'S', 'S', 'Ampliar o acesso à "
        "educação'||ASCII_CHAR(13)||ASCII_CHAR(10)||'básica em tempo integral, garantindo "
        "qualidade, equidade e permanência dos alunos na rede municipal de ensino fundamental e infantil até "
        "o fim do plano');"
        "INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, PROGRAMA, TIPO_LANC, PPA, LDO, OBJETIVO) "
        "VALUES (2, 2, 20, 'NV', 'S', 'N', 'Atenção básica');"
        "INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, PROGRAMA, TIPO_LANC, FK_PPA_CADASTRO, PPA, LDO) "
        "VALUES (3, 3, 30, 'IN', 1, 'S', 'S');"
        "INSERT INTO PPA_PROGALT (PK_PPA_PROGALT, CODPROG, FK_PPA_CADASTRO, SITUACAO) VALUES (1, 3, 2, 'EX');"
        // Actions of programme 10: 1.000.000,00 + 200.000,00 initial and an
        // alteration of 34.567,89 in force, one of 99 not yet in force; an
        // action excluded in February.
        "INSERT INTO PPA_ACOES (PK_PPA_ACOES, CODACAO, CODPROG, PROJATIV, EMPRESA, PODER, ORGAO, UNIDADE, "
        "TIPO_LANC, "
        "FK_PPA_CADASTRO, ANO1, ANO2, ANO3, ANO4) VALUES (1, 101, 1, 2010, 1, 2, 3, 1, 'IN', 1, 250000, "
        "250000, 250000, 250000);"
        "INSERT INTO PPA_ACOES (PK_PPA_ACOES, CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, "
        "ANO3, ANO4) "
        "VALUES (2, 102, 1, 1001, 1, 'NV', 0, 0, 0, 200000);"
        "INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, CODACAO, FK_PPA_CADASTRO, SITUACAO, ANO4) VALUES (1, 101, "
        "2, 'AL', 34567.89);"
        "INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, CODACAO, FK_PPA_CADASTRO, SITUACAO, ANO4) VALUES (2, 101, "
        "3, 'AL', 99);"
        "INSERT INTO PPA_ACOES (PK_PPA_ACOES, CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, "
        "FK_PPA_CADASTRO, ANO1) "
        "VALUES (3, 103, 1, 2015, 1, 'IN', 1, 5000);"
        "INSERT INTO PPA_ACAOALT (PK_PPA_ACAOALT, CODACAO, FK_PPA_CADASTRO, SITUACAO) VALUES (3, 103, 2, "
        "'EX');"
        // Indicators of programme 10 and an alteration of one of them.
        "INSERT INTO PPA_METAS (PK_PPA_METAS, CODMETA, CODPROG, TIPO_LANC, FK_PPA_CADASTRO, INDICADOR, "
        "INDICER, INDICEF) "
        "VALUES (1, 7, 10, 'IN', 1, 'Taxa de matrícula', 80.5, 95);"
        "INSERT INTO PPA_METAS (PK_PPA_METAS, CODMETA, CODPROG, TIPO_LANC, INDICADOR, INDICER, INDICEF) "
        "VALUES (2, 3, 10, 'NV', 'Índice de aprovação', 70, 90);"
        "INSERT INTO PPA_METAALT (PK_PPA_METAALT, CODMETA, FK_PPA_CADASTRO, SITUACAO, INDICEF) VALUES (1, 7, "
        "2, 'AL', 2.25);"));
  }
};

// The total of programme 10 is built from the four years of its actions plus the alterations in
// force: 4 x 250,000.00 + 200,000.00 + 34,567.89 = 1,234,567.89, written in cents as
// 0000000123456789. An alteration is added to the initial value, it does not replace it. The 99 of
// June and the 5,000 of the action excluded in February stay out.
TEST_F(SigaPlano2025, ProgrammesWithTheirTotalsAndThePlanCycle) {
  run->GeraProgramappa();
  // Programme 30 was excluded in February; programme 20 has no action.
  const QString objetivo = QStringLiteral(
      "AMPLIAR O ACESSO A EDUCACAOBASICA EM TEMPO INTEGRAL, GARANTINDO QUALIDADE, EQUIDADE E "
      "PERMANENCIA DOS ALUNOS NA REDE MUN");
  // Checked before use, because the literal stands in its column without pad: one letter more or
  // less would shift the columns after it and make the comparison below hard to read. The words
  // EDUCACAO and BASICA touch because the line break between them is dropped, not turned into a
  // space.
  ASSERT_EQ(objetivo.size(), 120);
  // Programme 20 has no law of its own and no action, yet it is listed with a total of sixteen
  // zeros; being in the plan is enough. Names and objectives come out in capitals without accents.
  const QStringList esperado = {
      cabecalho("Programappa"),
      QStringLiteral("1") + "  10" + "  " + pad("EDUCACAO BASICA", 50) + "  12" + "    " + objetivo +
          "0000000123456789" + "2022" + "2025" + num("2", 10),
      QStringLiteral("1") + "  20" + "  " + pad("SAUDE DA FAMILIA", 50) + "  12" + "    " +
          pad("ATENCAO BASICA", 120) + QString(16, u'0') + "2022" + "2025" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("Programappa.txt"), esperado);
  // Ties the hand-written line to the length asserted for the layout, so the two cannot drift
  // apart unnoticed.
  EXPECT_EQ(esperado[1].size(), 219);

  // Calls the loader directly with a date of its own, which shows that the date decides what is in
  // force and not the year alone: on 31 January the law of 10 February does not count yet.
  const auto programas =
      plano::CarregaProgramasPPA(dm->Conexao, 2025, QStringLiteral("PPA"), QDate(2025, 1, 31));
  ASSERT_EQ(programas.size(), 3u);  // before the exclusion and the alteration
  // 1,000,000 + 200,000 + 5,000: action 103 is still in, since its exclusion comes in February,
  // and the alteration of 34,567.89 is not there yet.
  EXPECT_EQ(programas[0].TOTALPROG, Currency::fromString(QStringLiteral("1205000")));
  EXPECT_EQ(programas[0].EMPRESA, 1);
  // The digits of PODER 2, ORGAO 3 and UNIDADE 1 put together; action 101 is the one that has them
  // filled in.
  EXPECT_EQ(programas[0].LOCAL, QStringLiteral("231"));
}

// The indicators come in the order of their code, 3 before 7, although 7 was inserted first. An
// alteration adds to the index it fills in: 95 + 2.25 gives 97.25, written 9725 in hundredths,
// while the other index, null in the alteration, stays at 80.50.
TEST_F(SigaPlano2025, IndicatorsOfEachProgrammeWithTheirAlterations) {
  run->GeraIndProg();
  const QStringList esperado = {
      cabecalho("IndProg"),
      QStringLiteral("1") + "     3" + "  12" + "  10" + pad("INDICE DE APROVACAO", 120) +
          "0000000000007000" + "0000000000009000" + "2022" + "2025" + num("2", 10),
      QStringLiteral("1") + "     7" + "  12" + "  10" + pad("TAXA DE MATRICULA", 120) + "0000000000008050" +
          "0000000000009725" + "2022" + "2025" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("IndProg.txt"), esperado);

  // Programmes without any indicator: header and trailer only.
  exec(QStringLiteral("DELETE FROM PPA_METAS"));
  // The two cases that follow differ in what decides about the file: programmes without indicators
  // still give an envelope, no programme gives nothing. They run in this order because each
  // deletion builds on the one before.
  run->GeraIndProg();
  EXPECT_EQ(linhas("IndProg.txt"), (QStringList{cabecalho("IndProg"), QStringLiteral("9") + num("2", 10)}));
  // No programme at all: a file without data.
  exec(QStringLiteral("DELETE FROM PPA_PROGRAMA"));
  run->GeraIndProg();
  // The text in angle brackets is what linhas returns when there is no file. The earlier calls in
  // this test did write IndProg.txt, so this also shows that a generation without data leaves no
  // old file behind.
  EXPECT_EQ(linhas("IndProg.txt"), QStringList{QStringLiteral("<sem arquivo>")});
}

// Several actions can share a project, but a project gets one record, with the lowest of its
// action codes here: 101 and 104 share project 2010 and 101 is written, 102 and 105 share project
// 1001 and 102 is written. The records follow the project code (1001, 2010, 2015), not the action
// code.
TEST_F(SigaPlano2025, PhysicalTargetsOncePerProjectOfTheRunsUnit) {
  exec(QStringLiteral(
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, INDICADOR, UNIDADEMEDIDA) "
      "VALUES (1, 2010, '', 'Manutenção do Ensino', 'Alunos atendidos', 'UN');"
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME) VALUES (2, 1001, '0901', "
      "'Construção de Escola');"
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, NOME) VALUES (3, 2015, 'Ação excluída');"
      // A second action of project 2010, and one of the pension fund (unit 99).
      "INSERT INTO PPA_ACOES (PK_PPA_ACOES, CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC) VALUES (4, 104, "
      "1, 2010, 2, 'NV');"
      "INSERT INTO PPA_ACOES (PK_PPA_ACOES, CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC) VALUES (5, 105, "
      "1, 1001, 3, 'NV');"));
  // The exclusion of February is not in force on 1 January: action 103 stays.
  run->GeraMetasFisicas();
  const QString fim = QString(0, u' ');
  // The code in the last columns is PROJATIV_TCE where it is filled in, and PROJATIV where it is
  // empty (2010) or null (2015). The kind before it follows from the code written: '0901' gives 3
  // and is printed as 901 behind a blank, although the local code 1001 alone would give 1. The
  // project name fills both text columns of 250; a null indicator or unit leaves blanks.
  const QStringList esperado = {
      cabecalho("MetasFisicas"),
      QStringLiteral("1") + "  12" + "2025" + "   102" + pad("CONSTRUCAO DE ESCOLA", 250) +
          pad("CONSTRUCAO DE ESCOLA", 250) + pad("", 50) + pad("", 50) + "3" + " 901" + num("2", 10),
      QStringLiteral("1") + "  12" + "2025" + "   101" + pad("MANUTENCAO DO ENSINO", 250) +
          pad("MANUTENCAO DO ENSINO", 250) + pad("ALUNOS ATENDIDOS", 50) + pad("UN", 50) + "2" + "2010" +
          num("3", 10),
      QStringLiteral("1") + "  12" + "2025" + "   103" + pad("ACAO EXCLUIDA", 250) +
          pad("ACAO EXCLUIDA", 250) + pad("", 50) + pad("", 50) + "2" + "2015" + num("4", 10),
      QStringLiteral("9") + num("5", 10),
  };
  EXPECT_EQ(linhas("MetasFisicas.txt"), esperado);
  EXPECT_EQ(esperado[1].size(), 630);
}

// Needs no database, hence TEST without a fixture. The first digit settles codes beginning with 1,
// 2 or 9; with a leading zero the second digit counts, so 0901 is kind 3 and 0100 has none. A code
// that lost its leading zero, 901, is treated like 0901, and an empty code gives an empty kind.
TEST(SigaPlanoRotinas, KindOfActionFromTheProjectCode) {
  const std::pair<const char*, const char*> casos[] = {
      {"0901", "3"}, {"1001", "1"}, {"2015", "2"}, {"9999", "4"}, {"0100", ""}, {"901", "3"}, {"", ""}};
  for (const auto& [codigo, tipo] : casos)
    EXPECT_EQ(plano::TipoAcaoPPA(QString::fromLatin1(codigo)), QString::fromLatin1(tipo)) << codigo;
  // A condition in place of a plain name such as PPA or LDO makes the function throw, so no query
  // text comes back for it.
  EXPECT_THROW(plano::SqlProgramasPPA(2025, QStringLiteral("PPA = 'S' OR 1"), false), std::invalid_argument);
}

// ---------------------------------------------------------------- budget-guidelines law

TEST_F(SigaPlano, RisksWaiversAndAnnualTargetsOfTheExercise) {
  // The rows for 2024 carry codes or values that would be noticed in the output: risk 9 would add
  // a record and the 777 of target 2 would fill a column that has to stay zero.
  exec(QStringLiteral(
      "INSERT INTO LDO_RISCOS (PK_LDO_RISCOS, ANO, COD, DESC1, VANO1, DESC2, VANO2) VALUES (1, '2025', 2, "
      "'Demandas judiciais', 150000, 'Reserva de contingência', 150000);"
      "INSERT INTO LDO_RISCOS (PK_LDO_RISCOS, ANO, COD, DESC1, VANO1) VALUES (2, '2025', 1, 'Frustração de "
      "receita', 80000.5);"
      "INSERT INTO LDO_RISCOS (PK_LDO_RISCOS, ANO, COD, DESC1) VALUES (3, '2024', 9, 'Outro ano');"
      "INSERT INTO LDO_RENUNCIA (PK_LDO_RENUNCIA, ANO, COD, SETOR, VANO1, COMPE) VALUES (1, '2025', 4, "
      "'Indústria', 12345.67, 'Aumento de base');"
      "INSERT INTO LDO_RENUNCIA (PK_LDO_RENUNCIA, ANO, COD, SETOR, VANO1) VALUES (2, '2025', 5, 'Sem valor', "
      "0);"
      "INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (1, '2025', 1, 1000000);"
      "INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (2, '2025', 5, 2500.75);"
      "INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (3, '2024', 2, 777);"
      // target 3: a zero row before its positive one; target 4 only negative
      "INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (4, '2025', 3, 0);"
      "INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (5, '2025', 3, 420);"
      "INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (6, '2025', 4, -900);"));
  run->GeraRiscosFiscais();
  // The risks are sorted by COD, so the second row inserted is written first. Its number appears
  // twice, in six columns and again in four. A null second description and amount become blanks
  // and zeros, which keeps the record at its full length; 80000.5 is written as 8000050 cents.
  EXPECT_EQ(
      linhas("RiscosFiscais.txt"),
      (QStringList{
          cabecalho("RiscosFiscais"),
          QStringLiteral("1") + "  12" + "2025" + "     1" + "   1" + pad("FRUSTRACAO DE RECEITA", 250) +
              "0000000008000050" + pad("", 250) + QString(16, u'0') + num("2", 10),
          QStringLiteral("1") + "  12" + "2025" + "     2" + "   2" + pad("DEMANDAS JUDICIAIS", 250) +
              "0000000015000000" + pad("RESERVA DE CONTINGENCIA", 250) + "0000000015000000" + num("3", 10),
          QStringLiteral("9") + num("4", 10)}));
  run->GeraRenunciaReceita();
  // The waiver with an amount of zero gets no record, and the trailer is therefore 3 and not 4.
  EXPECT_EQ(
      linhas("RenunciaReceita.txt"),
      (QStringList{cabecalho("RenunciaReceita"),
                   QStringLiteral("1") + "  12" + "2025" + "     4" + pad("INDUSTRIA", 250) +
                       "0000000001234567" + pad("AUMENTO DE BASE", 250) + QString(16, u'0') + num("2", 10),
                   QStringLiteral("9") + num("3", 10)}));
  run->GeraMetasAnuais();
  const QString z(16, u'0');
  // The targets of a year share one record, and COD picks the column: code 1 fills the first of
  // the eleven amounts, code 3 the third, code 5 the fifth. For code 3 the zero row does not hide
  // the 420 that follows it, and the negative amount of code 4 is written as zeros.
  const QString metas = QStringLiteral("1") + "  12" + "2025" + "0000000100000000" + z + "0000000000042000" +
                        z + "0000000000250075" + z + z + z + z + z + z + num("2", 10);
  EXPECT_EQ(linhas("MetasAnuais.txt"),
            (QStringList{cabecalho("MetasAnuais"), metas, QStringLiteral("9") + num("3", 10)}));
  EXPECT_EQ(metas.size(), 195);

  // No positive target of the year: no file.
  exec(QStringLiteral("UPDATE LDO_META SET VCRRA = 0 WHERE ANO = '2025'"));
  run->GeraMetasAnuais();
  // The rows of 2025 still exist at this point; it is the lack of a positive amount among them
  // that suppresses the file.
  EXPECT_EQ(linhas("MetasAnuais.txt"), QStringList{QStringLiteral("<sem arquivo>")});
}

// A value the law lacks does not stop the record: its columns stay blank, the file is written and
// a row goes to the error log. The two halves run the same writer on the table used up to 2025 and
// on the one used from 2026.
TEST_F(SigaPlano, TheLawOfTheGuidelinesAndWhatItLacks) {
  exec(QStringLiteral(
      "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, ANOINI, DTENVIO, DTAPROV) "
      "VALUES (1, 'LDO', 'NV', 'Lei nº 1.234/2024', 2025, '2024-04-15', '2024-06-20')"));
  run->GeraProcesso_LDO();
  // The number column keeps just the digits of the law's text, right-aligned in 36: 'Lei nº
  // 1.234/2024' becomes 12342024. The first two dates are the first and last day of the year of
  // the run; the dates of the law follow as day, month, year.
  EXPECT_EQ(linhas("Processo_LDO.txt"),
            (QStringList{cabecalho("Processo_LDO"),
                         QStringLiteral("1") + "  12" + "2025" + "01012025" + "31122025" + "15042024" +
                             "20062024" + num("12342024", 36) + QString(8, u' ') + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
  // The closing part of each expected error row, the same for both sources of the law, even though
  // the table behind them changes.
  const QString solucao = QStringLiteral("INFORME NO MODULO PPA/LDO MENU \"PROGRAMAS LDO\" - \"LEI LDO\"");
  EXPECT_EQ(erros(),
            QStringList{QStringLiteral("PROCESSO_LDO.TXT|15|LEI DE LDO|0|DATA PUBLICAÇÃO, NÃO PREENCHIDA|") +
                        solucao});
  // ASSERT, because the next line follows the pointer.
  ASSERT_NE(janela.linha("Processo_LDO.txt"), nullptr);
  EXPECT_EQ(janela.linha("Processo_LDO.txt")->Status, QStringLiteral("COM ERROS!"));

  // From 2026 the law is the one of kind LDO of the authorising laws; every
  // value it lacks has its row, in order.
  ano2026();
  // Clears away the row of the first half, so that the comparison at the end sees what the second
  // generation logged and nothing else.
  run->cdsXML_Erros.Close();
  exec(
      QStringLiteral("INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG, DTPUB) VALUES (1, '', 'LDO', "
                     "'2026-01-01', '2025-07-01')"));
  run->GeraProcesso_LDO();
  // Index 1 is the first record after the header. The sixteen blanks are two dates of eight, sent
  // and approved, and the 36 blanks the empty law number; the publication date, which the first
  // half lacked, is present this time.
  EXPECT_EQ(linhas("Processo_LDO.txt")[1], QStringLiteral("1") + "  12" + "2026" + "01012026" + "31122026" +
                                               QString(16, u' ') + QString(36, u' ') + "01072025" +
                                               num("2", 10));
  // The rows are expected in the order of the columns: sent, approved, number. The texts hold
  // accents and go through fromUtf8; fromLatin1, used above for plain codes, would garble them.
  QStringList esperado;
  for (const char* e : {"DATA ENVIO LEGIS, NÃO PREENCHIDA", "DATA APROVAÇÃO LEGIS, NÃO PREENCHIDA",
                        "NÚMERO DA LEI, NÃO PREENCHIDO"})
    esperado << QStringLiteral("PROCESSO_LDO.TXT|15|LEI DE LDO|0|") + QString::fromUtf8(e) + u'|' + solucao;
  EXPECT_EQ(erros(), esperado);
}

// ---------------------------------------------------------------- from 2026

class SigaPlano2026 : public SigaPlano {
 protected:
  // The year is switched after the common rows are in and before a test generates. Programme 20 is
  // in the plan; programme 10 has PPA 'N' and must not show up in the plan files. Its actions are
  // valid from January, March or May by their law, one is marked as excluded, and two indicator
  // rows share code 8, the second under the alteration law.
  void SetUp() override {
    SigaPlano::SetUp();
    ano2026();
    exec(QStringLiteral(
        "INSERT INTO PLA_CICLOPPA (PK_PLA_CICLOPPA, ANO1, ANO2, ANO3, ANO4) VALUES (1, 2026, 2027, 2028, "
        "2029);"
        "INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG) VALUES (1, '500', 'PPA', '2026-01-01');"
        "INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG) VALUES (2, '510', 'ALT', '2026-03-10');"
        "INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG) VALUES (3, '520', 'ALT', '2026-05-01');"
        "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, FK_TABPROGRAMA, CODTCE, PPA, LDO, OBJETIVO) VALUES (1, 2, "
        "5, 'S', 'S', 'Cuidar');"
        "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, FK_TABPROGRAMA, CODTCE, PPA, LDO) VALUES (2, 1, 6, 'N', "
        "'S');"
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, FK_PLA_PPAPROG, CODTCE, EMPRESA, FK_AUTORCAM, EXCLUIDO, "
        "VLR1_INI, VLR2_INI) "
        "VALUES (1, 1, 41, 1, 1, 'N', 1000, 2000);"
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, FK_PLA_PPAPROG, CODTCE, EMPRESA, FK_AUTORCAM, EXCLUIDO, "
        "VLR4_INI) "
        "VALUES (2, 1, 42, 1, 2, 'N', 500.25);"
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, FK_PLA_PPAPROG, CODTCE, EMPRESA, FK_AUTORCAM, EXCLUIDO, "
        "VLR1_INI) "
        "VALUES (3, 1, 43, 1, 3, 'N', 90000);"
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, FK_PLA_PPAPROG, CODTCE, EMPRESA, FK_AUTORCAM, EXCLUIDO, "
        "VLR1_INI) "
        "VALUES (4, 1, 44, 1, 1, 'S', 70000);"
        "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, FK_PLA_PPAPROG, CODTCE, EMPRESA, FK_AUTORCAM, EXCLUIDO) "
        "VALUES (5, 2, 45, 1, 1, 'N');"
        "INSERT INTO PLA_PPACADINDICADOR (PK_PLA_PPACADINDICADOR, INDICADOR_SIGLA, FK_PPA_CADUNIMEDIDA) "
        "VALUES (1, 'Cobertura vacinal', NULL);"
        "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, CODTCE, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR, "
        "FK_AUTORCAM, "
        "EXCLUIDO, INDICER, INDICEF) VALUES (1, 8, 1, 1, 1, 'N', 60, 90);"
        "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, CODTCE, FK_PLA_PPAPROG, FK_PLA_PPACADINDICADOR, "
        "FK_AUTORCAM, "
        "EXCLUIDO, INDICEF) VALUES (2, 8, 1, 1, 2, 'N', 1.5);"));
  }
};

// The total for March is 1,000 + 2,000 + 500.25 = 3,500.25: actions 41 and 42. The 90,000 of
// action 43 waits for May and the 70,000 of action 44 is marked as excluded. The record shows the
// programme code 20, not the court code 5 of the plan row.
TEST_F(SigaPlano2026, ProgrammesAndIndicatorsFromThePlanTables) {
  // March 2026: the initial law and the alteration of 10 March; not the one of May.
  run->GeraProgramappa();
  EXPECT_EQ(linhas("Programappa.txt"),
            (QStringList{cabecalho("Programappa"),
                         QStringLiteral("1") + "  20" + "  " + pad("SAUDE DA FAMILIA", 50) + "  12" + "    " +
                             pad("CUIDAR", 120) + "0000000000350025" + "2026" + "2029" + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
  run->GeraIndProg();
  // The two rows of code 8 become one record. Their indices are added up: 90 + 1.5 = 91.50, while
  // the reference index stays at 60.00 because the second row has none.
  EXPECT_EQ(linhas("IndProg.txt"),
            (QStringList{cabecalho("IndProg"),
                         QStringLiteral("1") + "     8" + "  12" + "  20" + pad("COBERTURA VACINAL", 120) +
                             "0000000000006000" + "0000000000009150" + "2026" + "2029" + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
  // In February the alteration is not valid yet.
  mes(2, 2026);
  run->GeraProgramappa();
  // The first year of the cycle comes right behind the total, so searching for both together pins
  // the match to the total's column. Without action 42 the sum is 3,000.00.
  EXPECT_TRUE(linhas("Programappa.txt")[1].contains(QStringLiteral("0000000000300000") + "2026"));
  // An exclusion of action 42 valid in March takes its amount out again.
  exec(QStringLiteral(
      "INSERT INTO PLA_PPAACOESMOV (PK_PLA_PPAACOESMOV, FK_PLA_PPAACOES, FK_AUTORCAM, TIPO) VALUES (1, 2, 2, "
      "'E')"));
  // Back to March is essential: in February action 42 does not count anyway, and the total would
  // be 3,000.00 with or without the exclusion.
  mes(3, 2026);
  run->GeraProgramappa();
  EXPECT_TRUE(linhas("Programappa.txt")[1].contains(QStringLiteral("0000000000300000") + "2026"));
}

// The physical targets ask for more than the totals do. Besides a law valid on 1 January, an
// action needs a movement of type 'I', which the programme totals of the test above do without.
// Action 45 has a project of its own, 2031, so that its absence cannot be put down to the rule of
// one record per project.
TEST_F(SigaPlano2026, PhysicalTargetsFromThePlanActions) {
  exec(
      QStringLiteral("INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME) VALUES (7, "
                     "2030, '2030', 'Vacinação');"
                     "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME) VALUES (8, "
                     "2031, '2031', 'Campanha');"
                     "UPDATE PLA_PPAACOES SET FK_TABPROJATIV = 7;"
                     "UPDATE PLA_PPAACOES SET FK_TABPROJATIV = 8 WHERE PK_PLA_PPAACOES = 5;"
                     // the initial law brought in action 41 and 44 (later excluded); nothing brought in 45
                     "INSERT INTO PLA_PPAACOESMOV (PK_PLA_PPAACOESMOV, FK_PLA_PPAACOES, FK_AUTORCAM, TIPO) "
                     "VALUES (1, 1, 1, 'I');"
                     "INSERT INTO PLA_PPAACOESMOV (PK_PLA_PPAACOESMOV, FK_PLA_PPAACOES, FK_AUTORCAM, TIPO) "
                     "VALUES (2, 4, 1, 'I')"));
  run->GeraMetasFisicas();
  // Lines valid on 1 January that their law brought in: only 41.
  EXPECT_EQ(linhas("MetasFisicas.txt"),
            (QStringList{cabecalho("MetasFisicas"),
                         QStringLiteral("1") + "  12" + "2026" + "    41" + pad("VACINACAO", 250) +
                             pad("VACINACAO", 250) + pad("", 50) + pad("", 50) + "2" + "2030" + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
}

// MOSTRAR_FRI 'S' moves the source of the amounts from the actions to their details, and from then
// on the amounts of the actions themselves no longer count. A detail has its own law and its own
// movements, so it can enter or leave on a date different from that of its action.
TEST_F(SigaPlano2026, APlanKeptInDetailReadsTheDetailsOfTheActions) {
  exec(QStringLiteral(
      "INSERT INTO CONFIG_PPA (PK_CONFIG_PPA, MOSTRAR_FRI) VALUES (1, 'S');"
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME) VALUES (7, 2030, '2030', "
      "'Vacinação');"
      "UPDATE PLA_PPAACOES SET FK_TABPROJATIV = 7;"
      // Details of action 41 (initial law): 700,00 of the initial law; of
      // the alteration of 10 March 250,50, 1 000,00 excluded in March and
      // 40,00 excluded only in May; 5,00 of the alteration of May.
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR1_INI, VLR2_INI) "
      "VALUES (1, 1, 1, 700, 0);"
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR3_INI) VALUES (2, "
      "1, 2, "
      "250.50);"
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR4_INI) VALUES (3, "
      "1, 2, "
      "1000);"
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR2_INI) VALUES (4, "
      "1, 2, "
      "40);"
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR1_INI) VALUES (5, "
      "1, 3, "
      "5);"
      // action 42 of the alteration of March: 9,00 in its detail (its own
      // 500,25 is not the detailed plan's); action 44 excluded with its detail
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR1_INI) VALUES (6, "
      "2, 2, "
      "9);"
      "INSERT INTO PLA_PPAACOESDET (PK_PLA_PPAACOESDET, FK_PLA_PPAACOES, FK_AUTORCAM, VLR1_INI) VALUES (7, "
      "4, 1, "
      "70000);"
      "INSERT INTO PLA_PPAACOESDETMOV (PK_PLA_PPAACOESDETMOV, FK_PLA_PPAACOESDET, FK_AUTORCAM, TIPO) VALUES "
      "(1, 1, "
      "1, 'I');"
      "INSERT INTO PLA_PPAACOESDETMOV (PK_PLA_PPAACOESDETMOV, FK_PLA_PPAACOESDET, FK_AUTORCAM, TIPO) VALUES "
      "(2, 3, "
      "2, 'E');"
      "INSERT INTO PLA_PPAACOESDETMOV (PK_PLA_PPAACOESDETMOV, FK_PLA_PPAACOESDET, FK_AUTORCAM, TIPO) VALUES "
      "(3, 4, "
      "3, 'E');"
      "INSERT INTO PLA_PPAACOESDETMOV (PK_PLA_PPAACOESDETMOV, FK_PLA_PPAACOESDET, FK_AUTORCAM, TIPO) VALUES "
      "(4, 7, "
      "1, 'I')"));
  // March: 700,00 + 250,50 + 40,00 + 9,00.
  run->GeraProgramappa();
  // 999.50 in cents. The detail of 1,000 is left out since its exclusion belongs to the law of 10
  // March, while the 40 stays until the exclusion of May.
  EXPECT_EQ(linhas("Programappa.txt")[1], QStringLiteral("1") + "  20" + "  " + pad("SAUDE DA FAMILIA", 50) +
                                              "  12" + "    " + pad("CUIDAR", 120) + "0000000000099950" +
                                              "2026" + "2029" + num("2", 10));
  // Asks the loader for 30 June directly; the run itself stays in March for the file generated
  // afterwards.
  const auto programas =
      plano::CarregaProgramasPPA(dm->Conexao, 2026, QStringLiteral("PPA"), QDate(2026, 6, 30));
  ASSERT_EQ(programas.size(), 1u);  // June: the alteration of May, the exclusion of May
  // 700 + 250.50 + 9 + 5 = 964.50: compared with March the 40 has gone and the 5 has come in.
  EXPECT_EQ(programas[0].TOTALPROG, Currency::fromString(QStringLiteral("964.5")));

  // Only the detail that its law brought in: action 41 (action 42 is of a
  // law not yet valid on 1 January; 44 is excluded).
  run->GeraMetasFisicas();
  const QStringList l = linhas("MetasFisicas.txt");
  ASSERT_EQ(l.size(), 3);
  // The action code starts after the record type (1), the unit (4) and the year (4), thus at
  // offset 9, and is six columns wide.
  EXPECT_EQ(l[1].mid(9, 6), QStringLiteral("    41"));
}

// ---------------------------------------------------------------- court codes

TEST_F(SigaPlano, CourtCodesOfThePlanFollowTheGenerators) {
  exec(
      QStringLiteral("INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, FK_TABPROGRAMA) VALUES (7, 1);"
                     "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, FK_TABPROGRAMA) VALUES (3, 2);"
                     "INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG, FK_TABPROGRAMA) VALUES (5, 3);"
                     "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES, CODTCE) VALUES (1, 40);"
                     "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES) VALUES (2);"
                     "INSERT INTO PLA_PPAINDICADOR (PK_PLA_PPAINDICADOR, CODTCE) VALUES (1, 4);"
                     "SET GENERATOR GEN_PLA_PPAPROG_CODTCE TO 10;"
                     "SET GENERATOR GEN_PLA_PPAINDICADOR_CODTCE TO 4"));
  QString erro;
  ASSERT_TRUE(plano::AtualizaCodigoTCEPPA(dm->Conexao, &erro)) << erro.toStdString();
  // Opens a new query at each call, so a second reading shows the table as it is after the latest
  // numbering. Values come back as text, a null code would not look like a number.
  auto valores = [&](const QString& sql) {
    QStringList out;
    TFDQuery q(&dm->Conexao);
    for (q.Open(sql); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
    return out;
  };
  EXPECT_EQ(valores(QStringLiteral("SELECT CODTCE FROM PLA_PPAPROG ORDER BY PK_PLA_PPAPROG")),
            (QStringList{"11", "12", "13"}));
  // The actions' generator was behind the code typed by hand.
  EXPECT_EQ(valores(QStringLiteral("SELECT CODTCE FROM PLA_PPAACOES ORDER BY PK_PLA_PPAACOES")),
            (QStringList{"40", "41"}));
  // GEN_ID with a step of 0 reads a generator without advancing it, and RDB$DATABASE has a single
  // row, so the query gives one line with the three values.
  EXPECT_EQ(valores(QStringLiteral(
                "SELECT GEN_ID(GEN_PLA_PPAPROG_CODTCE, 0) || ' ' || GEN_ID(GEN_PLA_PPAACOES_CODTCE, 0) "
                "|| ' ' || GEN_ID(GEN_PLA_PPAINDICADOR_CODTCE, 0) FROM RDB$DATABASE")),
            QStringList{QStringLiteral("13 41 4")});  // nothing to number in the indicators
  // A second start-up finds every code in place.
  ASSERT_TRUE(plano::AtualizaCodigoTCEPPA(dm->Conexao, &erro));
  EXPECT_EQ(valores(QStringLiteral("SELECT CODTCE FROM PLA_PPAPROG ORDER BY PK_PLA_PPAPROG")),
            (QStringList{"11", "12", "13"}));
}

// Both connections find the same 300 rows without a code and start on them side by side. Neither
// call may fail because of the other, and the result must be as if one had done the work alone.
TEST_F(SigaPlano, TwoWorkstationsNumberingTogetherNeverShareACode) {
  dm->Conexao.ExecSQL(
      QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 300) DO BEGIN "
                     "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES) VALUES (:I); I = I + 1; END END"));
  // The fixture's own connection steps aside, leaving the two below as the workstations; the
  // result is therefore read through a.
  dm->Conexao.Close();
  auto a = db->connect(), b = db->connect();
  bool okA = false, okB = false;
  QString erroA, erroB;
  // Each thread has its own connection, result and error text and touches nothing of the other.
  // The captures are references, so both threads must be joined before the results are read and
  // before these locals go out of scope.
  std::thread ta([&] { okA = plano::AtualizaCodigoTCEPPA(*a, &erroA); });
  std::thread tb([&] { okB = plano::AtualizaCodigoTCEPPA(*b, &erroB); });
  ta.join();
  tb.join();
  EXPECT_TRUE(okA) << erroA.toStdString();
  EXPECT_TRUE(okB) << erroB.toStdString();
  TFDQuery q(a.get());
  // The three counts tell the failures apart. A shared code would give 300, 299, 300; a row left
  // without a code 300, 299, 299, since COUNT of a column skips nulls.
  q.Open(QStringLiteral("SELECT COUNT(*), COUNT(DISTINCT CODTCE), COUNT(CODTCE) FROM PLA_PPAACOES"));
  EXPECT_EQ(q.Fields(0).AsInteger(), 300);
  EXPECT_EQ(q.Fields(1).AsInteger(), 300);
  EXPECT_EQ(q.Fields(2).AsInteger(), 300);
}

// The programmes are numbered before the actions in one transaction. The trigger makes the update
// of the actions fail with a division by zero, at a point where the programme already has its
// code, so a half-done numbering would be visible.
TEST_F(SigaPlano, AFailedNumberingRollsBackAndSaysWhy) {
  exec(
      QStringLiteral("INSERT INTO PLA_PPAPROG (PK_PLA_PPAPROG) VALUES (1);"
                     "INSERT INTO PLA_PPAACOES (PK_PLA_PPAACOES) VALUES (1)"));
  // The trigger body has a semicolon of its own, so the statement is sent in one piece.
  dm->Conexao.ExecSQL(QStringLiteral(
      "CREATE TRIGGER TESTE_FALHA FOR PLA_PPAACOES BEFORE UPDATE AS BEGIN NEW.CODTCE = 1 / 0; END"));
  // Without a text to fill in, the error is shown in a message box, which the fixture collects in
  // caixas; with one, as in the tests above, the caller gets the message.
  plano::AtualizaCodigoTCEPPA(dm->Conexao);
  ASSERT_EQ(caixas.texts().size(), 1);
  // Just the fixed sentence and the line end behind it are compared; the detail that follows is
  // left open.
  EXPECT_TRUE(
      caixas.texts()[0].startsWith(QStringLiteral("Não foi possível atualizar os códigos do TCE do PPA.\r")));
  TFDQuery q(&dm->Conexao);
  q.Open(QStringLiteral("SELECT CODTCE FROM PLA_PPAPROG"));
  EXPECT_TRUE(q.Fields(0).IsNull());  // the programme numbered first was rolled back too
}

}  // namespace
