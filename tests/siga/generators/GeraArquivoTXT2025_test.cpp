// The current SIGA generator on a small database: the exact records of the
// basic and budget-structure layouts, the envelope, the parts of the chart
// of accounts, empty layouts, the pre-check that stops a run, the stop
// button and the settings file.
#include "core/data/DataSetField.h"
#include "core/data/FDQuery.h"
#include "core/services/IniFile.h"
#include "tests/siga/SigaRunFixture.h"

#include "siga/engine/ArquivoSiga.h"
#include "tests/siga/FalhasDeGravacao.h"
#include "tests/siga/LayoutsOrcamento2025_erros.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

// The faults of the disk come through the file layer's seam, which only the
// developer builds have.
#ifndef KALO_TEST_SEAMS
#define SEM_COSTURA_DE_TESTE() GTEST_SKIP() << "build without KALO_TEST_SEAMS"
#else
// Expands to nothing when the seams exist. In the other builds GTEST_SKIP returns from the test at
// once, so the macro has to be its first statement. The skip happens at run time, which is why the
// bodies that name the seam's types also stand under #ifdef KALO_TEST_SEAMS.
#define SEM_COSTURA_DE_TESTE()
#endif

namespace {

// Adds a small budget to what the base fixture prepares. The record counts and entity numbers
// expected below follow from these rows, so a row added to SetUp can change the result of several
// tests.
class SigaRun : public SigaRunBase {
 protected:
  // The base goes first, because the rows are inserted into the database it prepares.
  void SetUp() override {
    SigaRunBase::SetUp();
    // Organ 2 has two DESORC rows and must still give one Orgao record. Organ 1 belongs to entity
    // 2 and organ 2 to entity 1, so a swapped entity shows. Source 1/500 is in RECDIS for entities
    // 1 and 2, while 2/600 belongs to entity 3 and has no FONGRUPO row to name it.
    exec(QStringLiteral(
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO) VALUES (1, 1, 1, '01', "
        "'Câmara Municipal', '2001-01-01');"
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO, DTEXTINCAO) VALUES (2, 2, "
        "2, '02', 'Secretaria de Educação', '2005-03-15', '2024-12-31');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME, DTCRIACAO) "
        "VALUES (1, '10', 1, 1, 1, '0101', 'Gabinete da Presidência', '2001-01-01');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (2, '20', "
        "2, 2, 1, '0201', 'Fundo Municipal de Educação - FUNDEB');"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (1, 2, 1, 1, '10', 100);"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (2, 1, 2, 2, '20', 200);"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (3, 1, 2, 2, '20', 300);"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (1, '500', 'Recursos não "
        "Vinculados de Impostos');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA) VALUES (1, 1, 1, '1', "
        "'500', 'N');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA) VALUES (2, 2, 2, '1', "
        "'500', 'N');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA) VALUES (3, 3, 3, '2', "
        "'600', 'N');"));
  }
  // 200 analytic accounts and the court's chart with the first one's sequence.
  void planoDeDuzentasContas() {
    // Month 1 shows in the expected record as "202501"; the tests that leave the month alone get
    // March, as in "202503".
    mes(1);
    // The account codes are 1111101 plus six digits, so account 1 is 1111101000001, printed later
    // as 1.1.1.1.1.01.00.00.01 with three zero levels added. The block goes straight to the
    // connection as one statement because it has semicolons inside it.
    dm->Conexao.ExecSQL(QStringLiteral(
        "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN) "
        "VALUES ('1111101' || LPAD(:I, 6, '0'), 'Conta ' || :I, 'A', 'D', 'F'); I = I + 1; END END"));
    planoDoTribunal();
    run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};
  }
  // The court's chart with the sequence of the first account only.
  void planoDoTribunal() {
    // The chart is built in memory and saved in the XML form that the generator loads. The fields
    // have to be defined before CreateDataSet, and the dataset created before a record is
    // appended.
    TClientDataSet plano(TClientDataSet::Kind::Plain);
    plano.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 40);
    plano.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
    plano.CreateDataSet();
    plano.AppendRecord({QStringLiteral("1.1.1.1.1.01.00"), 123});
    // The run gets the very path that the next line saves to, so the tests can later read this
    // file, cut it or point the run elsewhere.
    run->ArquivoPlanoTCE = saida->path() + QStringLiteral("/BA_PLANO_CONTAS_2023.XML");
    plano.SaveToFile(run->ArquivoPlanoTCE);
  }
};

// With the entity filter cleared, organs of entities 1 and 2 both come out, each with the number
// of the entity that holds its budget.
TEST_F(SigaRun, OrgansAndBudgetUnitsOfEveryEntityForThePrefecture) {
  run->FiltroOrcEntidade.clear();
  run->GeraOrgao();
  const QString h = cabecalho(QStringLiteral("Orgao"));
  // A header is 162 characters, 164 bytes with its line end. The disk tests below compute their
  // room from that size.
  ASSERT_EQ(h.size(), 162);
  // Records start with 1 and the trailer with 9. The last ten columns number the lines of the file
  // with the header as 1, so the two organs are 2 and 3 and the trailer 4. A missing closing date
  // becomes eight blanks, and names lose their accents and go to upper case.
  const QStringList orgao = {
      h,
      QStringLiteral("1") + "2025" + "  12" + "   1" + pad("CAMARA MUNICIPAL", 50) + "     2" + "1" +
          "01012001" + QString(8, u' ') + num("2", 10),
      QStringLiteral("1") + "2025" + "  12" + "   2" + pad("SECRETARIA DE EDUCACAO", 50) + "     1" + "1" +
          "15032005" + "31122024" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("Orgao.txt"), orgao);
  // The widths add up: 1+4+4+4+50+6+1+8+8+10 = 96.
  EXPECT_EQ(orgao[1].size(), 96);

  run->GeraUnidOrca();
  // CODTCE 0101 is printed as a number, " 101". The dash in the second name goes and leaves a
  // single space, and that unit has neither date, hence 16 blanks in a row.
  const QStringList unid = {
      cabecalho("UnidOrca"),
      QStringLiteral("1") + "2025" + "  12" + " 101" + pad("GABINETE DA PRESIDENCIA", 50) + "000000" +
          "   1" + "01012001" + QString(8, u' ') + num("2", 10),
      QStringLiteral("1") + "2025" + "  12" + " 201" + pad("FUNDO MUNICIPAL DE EDUCACAO FUNDEB", 50) +
          "000000" + "   2" + QString(16, u' ') + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("UnidOrca.txt"), unid);
  EXPECT_EQ(unid[1].size(), 99);
  // The pointer is null when the window has no such row, so it is asserted before its fields are
  // read. Registros counts lines: header, two units and trailer make 4.
  const auto* row = janela.linha("UnidOrca.txt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Situacao, ISigaJanela::Gerado);
  EXPECT_EQ(row->Registros, 4);
  EXPECT_EQ(row->Titulo, QStringLiteral("Orçamento/Unidades Orçamentárias"));
}

// Unit 99 matches no budget row, so the filter leaves the query empty. The two runs show both
// outcomes of an empty layout: no file, then an empty file.
TEST_F(SigaRun, AnotherEntityReportsTheBudgetOfItsOwnUnitOnly) {
  run->_Tipo_Entidade = QStringLiteral("3");
  run->_edEmpresa = QStringLiteral("3");
  run->_edUnidade = QStringLiteral("99");
  run->FiltroOrcEntidade = QStringLiteral(" WHERE (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
  run->GeraOrgao();
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  ASSERT_NE(janela.linha("Orgao.txt"), nullptr);
  EXPECT_EQ(janela.linha("Orgao.txt")->Situacao, ISigaJanela::SemDados);

  // With the flag off the file is kept. It has 0 bytes, without even a header or trailer.
  run->_DeletaArqEmBranco = false;  // "Gerar Arquivos em Branco?"
  run->GeraOrgao();
  QFile vazio(saida->path() + QStringLiteral("/Orgao.txt"));
  ASSERT_TRUE(vazio.exists());
  EXPECT_EQ(vazio.size(), 0);
}

// The revenue rows of entities 1 and 2 share source 1/500, and one record must come out. Its code
// 1500 is FONINDUSO 1 followed by FONGRUPO 500; the 2/600 of entity 3 does not appear.
TEST_F(SigaRun, SourcesOfFundsOfTheMonthlyEntityFilter) {
  run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
  run->GeraFonte();
  const QStringList fonte = {
      cabecalho("Fonte"),
      QStringLiteral("1") + "  12" + "1500" + "1500" + pad("RECURSOS NAO VINCULADOS DE IMPOSTOS", 80) +
          "2025" + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas("Fonte.txt"), fonte);
  EXPECT_EQ(fonte[1].size(), 107);
}

// 200 accounts split into 97 + 97 + 6. Every part has its own header and trailer, so the files
// have 99, 99 and 8 lines and no fourth part is opened.
TEST_F(SigaRun, TheChartOfAccountsGoesInPartsOf97) {
  planoDeDuzentasContas();
  run->GeraContaCont();
  const QStringList p1 = linhas("ContaCont_1.txt"), p2 = linhas("ContaCont_2.txt"),
                    p3 = linhas("ContaCont_3.txt");
  // These are assertions rather than expectations because the indexes used below, such as p1[98]
  // and p3[7], would run past the end of a shorter list.
  ASSERT_EQ(p1.size(), 99);
  ASSERT_EQ(p2.size(), 99);
  ASSERT_EQ(p3.size(), 8);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/ContaCont_4.txt")));
  EXPECT_EQ(p1[0], cabecalho("ContaCont"));
  EXPECT_EQ(p3[0], cabecalho("ContaCont"));
  // The "  123" is the SEQ from the court's chart, right-aligned in five columns. The record has
  // 185 characters, 187 bytes with its line end, a size the full-disk test relies on.
  const QString primeiro = QStringLiteral("1") + "2025" + "  12" + pad("1.1.1.1.1.01.00.00.01.00.00.00", 34) +
                           "5" + "202501" + "1" + QString(33, u' ') + "  123" + "    " + pad("CONTA 1", 50) +
                           "N   " + "D" + "1" + "    " + QString(12, u' ') + QString(10, u' ') + num("2", 10);
  EXPECT_EQ(p1[1], primeiro);
  EXPECT_EQ(primeiro.size(), 185);
  EXPECT_TRUE(p1[97].endsWith(num("98", 10)));
  EXPECT_EQ(p1[98], QStringLiteral("9") + num("99", 10));
  EXPECT_EQ(p3[7], QStringLiteral("9") + num("8", 10));
  EXPECT_TRUE(p2[1].endsWith(num("2", 10)));  // each part numbers its records from 2
  // The parts carry no title and do not advance the run's bar; the family does once.
  EXPECT_EQ(janela.linha("ContaCont_2.txt")->Titulo, QString());
  EXPECT_EQ(janela.Todos, 1);
}

// Two ways for the chart to fail: a path with no file behind it, and an XML cut in the middle.
// Both must end the same way, with the path in the message and no output left.
TEST_F(SigaRun, AMissingOrCutCourtChartIsNamedAndItsLayoutListedWithErrors) {
  planoDeDuzentasContas();
  QFile inteiro(run->ArquivoPlanoTCE);
  ASSERT_TRUE(inteiro.open(QIODevice::ReadOnly));
  const QByteArray xml = inteiro.readAll();
  const QString cortado = saida->path() + QStringLiteral("/CORTADO.XML");
  QFile c(cortado);
  ASSERT_TRUE(c.open(QIODevice::WriteOnly));
  // Half the bytes leave elements that are never closed, so the file opens but cannot be parsed.
  c.write(xml.left(xml.size() / 2));
  c.close();
  for (const QString& arquivo : {saida->path() + QStringLiteral("/FALTA.XML"), cortado}) {
    // Cleared so that the row of the missing file cannot satisfy the checks made for the cut one.
    janela.Linhas.clear();
    run->ArquivoPlanoTCE = arquivo;
    // Run as the driver runs it: the failure is the layout's, the run goes on.
    QString mensagem;
    // The inner try only copies the message and throws again. ExecutaEscritor has to see the
    // exception itself, or it would not list the layout as failed.
    run->ExecutaEscritor(QStringLiteral("ContaCont.txt"), [&] {
      try {
        run->GeraContaCont();
      } catch (const EDatabaseError& e) {
        mensagem = e.Message();
        throw;
      }
    });
    EXPECT_TRUE(mensagem.contains(arquivo)) << mensagem.toStdString();
    EXPECT_TRUE(run->ArquivosComFalha.contains(QStringLiteral("ContaCont.txt")));
    // The row has the family's name and no part number, because the chart fails before a first
    // part exists.
    const auto* row = janela.linha("ContaCont.txt");
    ASSERT_NE(row, nullptr) << arquivo.toStdString();
    EXPECT_EQ(row->Situacao, ISigaJanela::ComErros);
    EXPECT_EQ(row->Status, QStringLiteral("COM ERROS!"));
    EXPECT_TRUE(
        QDir(saida->path()).entryList({QStringLiteral("*ContaCont*")}, QDir::Files | QDir::Hidden).isEmpty());
  }
}

// The parts are finished one by one, so a failure in part 2 must neither remove part 1 nor leave a
// half-written file.
TEST_F(SigaRun, AFullDiskInAFamilyKeepsThePartsWrittenBeforeIt) {
  SEM_COSTURA_DE_TESTE();
#ifdef KALO_TEST_SEAMS
  planoDeDuzentasContas();
  // Room for the first part (header, 97 records, trailer) and not for the second.
  DiscoCheio disco(164 + 97 * 187 + 13 + 100);
  // The first part takes 164 + 97 x 187 + 13 = 18316 bytes. The room is 18416, and the 100 bytes
  // left cannot hold even the 164 of the second header.
  EXPECT_THROW(gera(QStringLiteral("ContaCont.txt"), &TDmGeraArquivoTXT2025::GeraContaCont), EArquivoSiga);
  EXPECT_EQ(linhas("ContaCont_1.txt").size(), 99);
  // Hidden files are listed too, because a file being written has a name that starts with a dot,
  // as in ".Orgao.txt.parcial".
  const QStringList restam =
      QDir(saida->path()).entryList({QStringLiteral("*ContaCont*")}, QDir::Files | QDir::Hidden);
  EXPECT_EQ(restam, QStringList{QStringLiteral("ContaCont_1.txt")});
  // The window names the part that failed, ContaCont_2.txt, while the error list files it under
  // the family, CONTACONT.TXT. The full path of the part is inside the message.
  ASSERT_NE(janela.linha("ContaCont_2.txt"), nullptr);
  EXPECT_EQ(janela.linha("ContaCont_2.txt")->Situacao, ISigaJanela::ComErros);
  EXPECT_EQ(
      errosDaGeracao(run->cdsXML_Erros),
      QStringList{QStringLiteral("CONTACONT.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|(ARQUIVO: ContaCont.txt)|"
                                 "Erro ao gravar o arquivo %1ContaCont_2.txt: Não há espaço livre no "
                                 "disco|O ARQUIVO NÃO FOI GERADO. CORRIJA OS DADOS OU A ESTRUTURA DA BASE "
                                 "INDICADOS NO ERRO E GERE O ARQUIVO NOVAMENTE.")
                      .arg(run->_PathTXT)});
#endif
}

// The account belongs to entity 3 and still stops this run, which has the basic and budget groups
// ticked. With the monthly group alone, an account of entity 3 does not stop it, as PreCheckMensal
// shows.
TEST_F(SigaRun, ABankAccountWithoutSequentialCodeStopsTheWholeRun) {
  exec(QStringLiteral(
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE) VALUES (1, '1', 3, '1111101020000')"));
  run->_CheckBAS = run->_CheckORC = true;
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  ASSERT_EQ(caixas.texts().size(), 1);
  EXPECT_TRUE(caixas.texts()[0].startsWith(QStringLiteral("Entidade: 3\rDefina os Códigos Sequênciais")));
  // The check comes before any layout starts, so there is neither a row in the window nor a file
  // in the folder.
  EXPECT_TRUE(janela.Linhas.isEmpty());
  EXPECT_TRUE(QDir(saida->path()).entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST_F(SigaRun, TheStopButtonEndsTheRunAfterTheCurrentFile) {
  run->_CheckORC = true;
  // The window calls this while the run handles its events. The row of Orgao.txt may not exist yet
  // at an early call, hence the null test before its state is read.
  janela.AoProcessarEventos = [&] {
    // pressed as Orgao.txt ends
    const auto* orgao = janela.linha("Orgao.txt");
    if (orgao && orgao->Situacao == ISigaJanela::Gerado) run->GeracaoCancelada = true;
  };
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(QFile::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  // Four lines mean that the file under way when the stop was asked for was closed whole, trailer
  // included. UnidOrca.txt, the next one, never starts.
  EXPECT_EQ(linhas("Orgao.txt").size(), 4);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/UnidOrca.txt")));
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Operação Cancelada!!")});
}

// Desmarcados takes the checklist's spelling, in upper case with the extension, while rows and
// files keep the mixed-case name.
TEST_F(SigaRun, UntickedFilesAreSkippedAndEveryLayoutHasItsWriter) {
  run->_CheckORC = run->_CkConsolidado = true;
  janela.Desmarcados = {QStringLiteral("ORGAO.TXT")};
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_EQ(janela.linha("Orgao.txt"), nullptr);  // unticked: no row, no file
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  // A layout whose writer is absent would still get a row, with this status, so the loop finds it
  // by its text.
  for (const auto& l : janela.Linhas)
    EXPECT_NE(l.Status, QStringLiteral("não disponível")) << l.Arquivo.toStdString();
  EXPECT_EQ(janela.linha("Alienacao.txt"), nullptr);  // not in the checklist: never written
  EXPECT_NE(janela.linha("AlienacaoBEM.txt"), nullptr);
}

// Entity 12 is padded to three digits and the month to two: ENT012/202503. The missing final
// separator must be supplied by the run, or the folder name would be glued to the path.
TEST_F(SigaRun, SubFolderPerEntityAndMonth) {
  run->_CkPastas = true;
  run->_CheckORC = true;
  run->_edEmpresa = QStringLiteral("12");
  run->_edCaminho = saida->path();  // typed without the final separator
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(QFile::exists(saida->path() + QStringLiteral("/ENT012/202503/Orgao.txt")));
}

// The keys not set here, such as UNIDADE and NOME_ENT, have the values of the base fixture. They
// are listed too, so a key that is no longer written makes the test fail.
TEST_F(SigaRun, TheSettingsFileRoundTripsEveryKey) {
  run->_EdNome = QStringLiteral("Maria da Conceição");
  run->_edCpf = QStringLiteral("12345678909");
  run->_evDtInicio = QStringLiteral("01/03/2025");
  run->_cbAto = QStringLiteral("Decreto");
  run->_Cbomes = QStringLiteral("03 - Março");
  run->_ChCheio = true;
  run->GravaINI();
  TIniFile ini(saida->path() + QStringLiteral("/MIRVOPARAM.INI"));
  // Each entry is KEY=value as it should stand in the MIRVO section. Flags are written as the
  // words True and False.
  const QStringList esperado = {"NOME=Maria da Conceição",
                                "CPF=12345678909",
                                "DATA=01/03/2025",
                                "TIPO=Decreto",
                                "CAMINHO=" + run->_edCaminho,
                                "UNIDADE=12",
                                "COD_ENT=1",
                                "NOME_ENT=Prefeitura Municipal de Jaçanã",
                                "PERIODO=03 - Março",
                                "COD_UNIDADE=12",
                                "CHEIO=True",
                                "PASTAAUTOMATICA=False"};
  for (const QString& kv : esperado) {
    // The key ends at the first equals sign and the value is all the rest. The default "?" makes
    // an absent key differ from one saved empty.
    const QString k = kv.section(u'=', 0, 0), v = kv.section(u'=', 1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), k, QStringLiteral("?")), v) << k.toStdString();
  }
}

// Writes `texto` as a file of the output folder.
void escreve(const QString& caminho, const QByteArray& texto) {
  // The file closes when the function returns, so its bytes are on disk before the caller goes on.
  // Opening to write truncates, which lets a test replace an existing file.
  QFile f(caminho);
  // ASSERT_TRUE needs a function that returns void. On failure it leaves this helper, and the
  // calling test goes on with the failure recorded.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(texto);
}

// A file that cannot be opened gives a marker text rather than an empty array, so a comparison can
// tell a missing file from an empty one.
QByteArray conteudo(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// The order matters. Cleaned first, the 50 columns reach "INFANTIL CR". Cut first, the raw name
// would end at "Infanti" and shrink to 46 characters once its dashes and slash were gone.
TEST_F(SigaRun, TheProgrammeNameIsCleanedAndThenCutTo50) {
  exec(
      QStringLiteral("INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (1, 7, "
                     "'Manutenção - Ensino Fundamental / Educação Infantil - Creches Municipais');"
                     "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC, PROGRAMA) VALUES "
                     "(9, 1, 1, 1, '10', 1234.5, 7)"));
  run->FiltroOrcEntidade.clear();
  run->GeraPrograma();
  const QStringList l = linhas("Programa.txt");
  // The three budget rows of SetUp name no programme, so header, one record and trailer are the
  // whole file.
  ASSERT_EQ(l.size(), 3);
  // The amount 1234.5 is written in cents without a separator, 123450, filled with zeros to 16
  // columns.
  const QString esperado = QStringLiteral("1") + "   7" + "0" + "0" +
                           "MANUTENCAO ENSINO FUNDAMENTAL EDUCACAO INFANTIL CR" + "  12" + "2025" +
                           QString(120, u' ') + "0000000000123450" + num("2", 10);
  EXPECT_EQ(l[1], esperado);
  EXPECT_EQ(esperado.size(), 211);
}

TEST_F(SigaRun, TheOverallBarAdvancesOncePerFile) {
  run->_CheckORC = true;
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  // Rows 6 to 24 of the budget group less "Alienacao.txt", which is never written.
  EXPECT_EQ(janela.Linhas.size(), 18);
  // A layout that ends without data advances the bar as well, so the count equals the number of
  // rows, not the number of files left in the folder.
  EXPECT_EQ(janela.Todos, 18);
}

// The folder is filled with leftovers of ticked groups, of unticked groups and of no layout at
// all. Only the first kind may go, including numbered parts beyond those the new run writes and
// the hidden temporary file.
TEST_F(SigaRun, ARunFirstRemovesTheFilesOfItsLayoutsAndOnlyThose) {
  const QString pasta = saida->path() + u'/';
  // The appropriations of an earlier run came in two blocks; this one has none.
  for (int i = 1; i <= 2; ++i) escreve(pasta + QStringLiteral("Dotacao_%1.txt").arg(i), "antigo\r\n");
  escreve(pasta + QStringLiteral("ContaCont_1.txt"), "basico\r\n");  // basic group not ticked
  escreve(pasta + QStringLiteral("Orgao.txt"), "antigo\r\n");
  escreve(pasta + QStringLiteral("EspRec.txt"), "antigo\r\n");           // no rows this time
  escreve(pasta + QStringLiteral(".Orgao.txt.parcial"), "pela metade");  // left by a killed run
  escreve(pasta + QStringLiteral("MovConta.txt"), "mensal\r\n");         // monthly group not ticked
  escreve(pasta + QStringLiteral("Leia-me.txt"), "outro\r\n");
  run->_CheckORC = true;
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  // Without QDir::Hidden the listing would omit .Orgao.txt.parcial, and the check that it is gone
  // would pass whatever happened.
  const QStringList restam = QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name);
  for (const char* foi : {"Dotacao_1.txt", "Dotacao_2.txt", "EspRec.txt", ".Orgao.txt.parcial"})
    EXPECT_FALSE(restam.contains(QString::fromLatin1(foi))) << foi;
  // Orgao.txt is the one old file that comes back. The earlier text had a single line, so four
  // lines prove it was rewritten.
  EXPECT_EQ(linhas("Orgao.txt").size(), 4);
  EXPECT_EQ(conteudo(pasta + QStringLiteral("MovConta.txt")), "mensal\r\n");
  EXPECT_EQ(conteudo(pasta + QStringLiteral("ContaCont_1.txt")), "basico\r\n");
  EXPECT_EQ(conteudo(pasta + QStringLiteral("Leia-me.txt")), "outro\r\n");
}

TEST_F(SigaRun, AnOldFileThatCannotBeRemovedIsToldBeforeAnythingIsWritten) {
  const QString pasta = saida->path() + u'/';
  escreve(pasta + QStringLiteral("Orgao.txt"), "antigo\r\n");
  // A folder with something inside it takes the name of an output file. Deleting it as a file
  // fails, which gives a removal error without touching permissions.
  ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("UnidOrca.txt/dentro")));
  run->_CheckORC = true;
  // Caught by hand rather than with EXPECT_THROW, since the text has to be examined: it must name
  // the path that could not be removed.
  try {
    run->btnGeraArquivo_Click();
    FAIL() << "the run went on";
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(
        e.Message().startsWith(QStringLiteral("Não foi possível remover os arquivos da geração anterior:")));
    EXPECT_TRUE(e.Message().contains(pasta + QStringLiteral("UnidOrca.txt"))) << e.what();
  }
  // No row means that no layout had started. The listing after it takes files only, so the folder
  // named UnidOrca.txt does not count.
  EXPECT_TRUE(janela.Linhas.isEmpty());
  // Orgao.txt was removed as a file of this run; nothing new was written.
  EXPECT_EQ(QDir(pasta).entryList({QStringLiteral("*.txt")}, QDir::Files), QStringList{});
}

// Unlike a failing query, which ends its own layout, a write error leaves btnGeraArquivo_Click as
// an exception and ends the run.
TEST_F(SigaRun, AFullDiskStopsTheRunAndLeavesOnlyCompleteFiles) {
  SEM_COSTURA_DE_TESTE();
#ifdef KALO_TEST_SEAMS
  run->_CheckORC = true;
  // Room for the organs' file (4 records) and not for the next one.
  DiscoCheio disco(3 * 164 + 13);
  // The organs' file takes 164 + 2 x 98 + 13 = 373 of the 505 bytes. The 132 left are fewer than
  // the 164 of the next header.
  try {
    run->btnGeraArquivo_Click();
    FAIL() << "the run went on";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Erro ao gravar o arquivo %1UnidOrca.txt: Não há espaço livre no disco")
                  .arg(run->_PathTXT));
  }
  EXPECT_EQ(linhas("Orgao.txt").size(), 4);
  // Both names are looked for, the final one and the temporary one, since the failed file may
  // appear under neither.
  const QStringList restam = QDir(saida->path()).entryList(QDir::Files | QDir::Hidden);
  EXPECT_FALSE(restam.contains(QStringLiteral("UnidOrca.txt")));
  EXPECT_FALSE(restam.contains(QStringLiteral(".UnidOrca.txt.parcial")));
  ASSERT_NE(janela.linha("UnidOrca.txt"), nullptr);
  EXPECT_EQ(janela.linha("UnidOrca.txt")->Situacao, ISigaJanela::ComErros);
  EXPECT_EQ(janela.linha("RespOrgao.txt"), nullptr);  // nothing after the failure
  // The error log on disk tells the cause too.
  TClientDataSet log(TClientDataSet::Kind::Plain);
  // Read back from disk rather than from the run's dataset, to prove that the log was saved
  // although the run ended with an exception.
  log.LoadFromFile(run->PastaLogErros + QStringLiteral("/LOG_ERROS.XML"));
  const QStringList linhasDoLog = errosDaGeracao(log);
  ASSERT_EQ(linhasDoLog.size(), 1);
  EXPECT_TRUE(linhasDoLog[0].startsWith(QStringLiteral("UNIDORCA.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|")));
  EXPECT_TRUE(linhasDoLog[0].contains(QStringLiteral("Não há espaço livre no disco")));
#endif
}

// The new content goes to a temporary name and takes the final one when complete, so a process
// that dies on the way leaves the earlier file as it was.
TEST_F(SigaRun, AProcessKilledWhileWritingLeavesThePreviousFileWhole) {
  SEM_COSTURA_DE_TESTE();
#ifdef KALO_TEST_SEAMS
  // The child process runs this test again from its start; both use the
  // folder the first one made.
  const QByteArray chave = "KALO_TESTE_PASTA_MORTE";
  // The first process finds the variable empty and stores its folder there. The child inherits it,
  // finds it filled and keeps the parent's folder, though its own SetUp made another.
  if (qEnvironmentVariableIsEmpty(chave)) qputenv(chave, saida->path().toLocal8Bit());
  const QString pasta = QString::fromLocal8Bit(qgetenv(chave)) + u'/';
  run->_PathTXT = pasta;
  const QByteArray antigo = "0Orgao antigo\r\n9         2\r\n";
  // The child runs this line too, so the old text has to be the same in both processes for the
  // later comparison to hold.
  escreve(pasta + QStringLiteral("Orgao.txt"), antigo);
  run->FiltroOrcEntidade.clear();
  // The killed child never removes its own database copy and output
  // folder: it makes them inside this test's folder, which goes with it.
  const QString pastaFilho = saida->path() + QStringLiteral("/filho");
  ASSERT_TRUE(QDir().mkpath(pastaFilho));
  // Kept apart from the value because qgetenv returns an empty array both for an unset variable
  // and for an empty one, and the two are restored differently.
  const bool tinhaTmp = qEnvironmentVariableIsSet("TMPDIR");
  const QByteArray tmpAntes = qgetenv("TMPDIR");
  // Set after this process has made its own folders, so it affects only the child, whose SetUp
  // then works inside pastaFilho.
  qputenv("TMPDIR", pastaFilho.toLocal8Bit());
  // This style starts the test program again instead of only forking, which is what makes the
  // child repeat the test from SetUp on.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // SIGKILL cannot be caught, so no destructor or cleanup runs in the child. The 100 bytes fall
  // within the 164 of the header. The empty pattern accepts whatever the child prints.
  EXPECT_EXIT(
      {
        MorteAposBytes(100);
        run->GeraOrgao();
      },
      ::testing::KilledBySignal(SIGKILL), "");
  if (tinhaTmp)
    qputenv("TMPDIR", tmpAntes);
  else
    qunsetenv("TMPDIR");
  // Left set, the variable would send a repeat of this test in the same process to a folder that
  // no longer exists.
  qunsetenv(chave);
  // Still the text written above, byte for byte, although the child had begun to generate the same
  // file.
  EXPECT_EQ(conteudo(pasta + QStringLiteral("Orgao.txt")), antigo);
  // The run after it writes the file whole and clears what the killed one left.
  run->GeraOrgao();
  EXPECT_EQ(linhas("Orgao.txt").size(), 4);
  EXPECT_FALSE(QFile::exists(TArquivoSiga::NomeTemporario(pasta + QStringLiteral("Orgao.txt"))));
#endif
}

// A checklist name with no writer behind it must not pass in silence: it sets the error flag, gets
// a row and an error entry, and advances the bar. An unticked one does none of these.
TEST_F(SigaRun, ATickedLayoutWithoutItsWriterMakesTheRunOneWithProblems) {
  janela.Desmarcados = {QStringLiteral("PROGRAMA.TXT")};
  run->GeraNaoDisponivel(QStringLiteral("Programa.txt"));  // unticked: nothing to tell
  EXPECT_FALSE(run->GeracaoComErros);
  run->GeraNaoDisponivel(QStringLiteral("Cargo.txt"));
  EXPECT_TRUE(run->GeracaoComErros);
  EXPECT_EQ(run->ArquivosNaoDisponiveis, QStringList{QStringLiteral("Cargo.txt")});
  ASSERT_NE(janela.linha("Cargo.txt"), nullptr);
  EXPECT_EQ(janela.linha("Cargo.txt")->Situacao, ISigaJanela::NaoDisponivel);
  EXPECT_EQ(janela.linha("Programa.txt"), nullptr);
  // One step, for Cargo.txt; the unticked Programa.txt did not count.
  EXPECT_EQ(janela.Todos, 1);
  EXPECT_EQ(run->cdsXML_Erros.RecordCount(), 1);
}

// Dropping a column and a view breaks exactly two queries in different groups. The run must
// isolate both failures and still write the layouts that come after them.
TEST_F(SigaRun, AFailingBudgetQueryAndAFailingExpenseQueryEndOnlyTheirFiles) {
  // The forecast updates of March read RECDIS.DT_ALTERAR, the other expense
  // documents VIEWLIQ_DOCFISCAL; no other layout reads either.
  exec(QStringLiteral("ALTER TABLE RECDIS DROP DT_ALTERAR;DROP VIEW VIEWLIQ_DOCFISCAL"));
  // The basic group is ticked too, and without a chart ContaCont.txt would fail as a third layout
  // and spoil the exact lists below.
  planoDoTribunal();
  run->_CheckBAS = run->_CheckPRO = run->_CheckORC = run->_CkConsumo = run->_CkConsolidado = run->_CkLicit =
      run->_CkContratos = run->_CkConv = run->_CheckMEN = true;
  run->_DeletaArqEmBranco = false;  // every file of the run stays, with or without records
  // True means that the run reached its end, not that every file came out; GeracaoComErros tells
  // the difference.
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(run->GeracaoComErros);
  const QStringList falharam = {QStringLiteral("PrevRec.txt"), QStringLiteral("DocDiver.txt")};
  EXPECT_EQ(run->ArquivosComFalha, falharam);
  QStringList comErros;
  // Collected from the window in row order and compared with the run's own list, so an extra
  // failing row or a missing one shows.
  for (const auto& l : janela.Linhas)
    if (l.Situacao == ISigaJanela::ComErros) comErros << l.Arquivo;
  EXPECT_EQ(comErros, falharam);
  EXPECT_EQ(janela.linha("PrevRec.txt")->Status, QStringLiteral("COM ERROS!"));
  EXPECT_EQ(janela.linha("DocDiver.txt")->Status, QStringLiteral("COM ERROS!"));
  // No trace of the two; the files after each in the court's order are there.
  const QStringList pasta = QDir(saida->path()).entryList(QDir::Files | QDir::Hidden);
  // The temporary names are tested along with the final ones, as a query that fails must not leave
  // either.
  for (const char* f : {"PrevRec.txt", ".PrevRec.txt.parcial", "DocDiver.txt", ".DocDiver.txt.parcial"})
    EXPECT_FALSE(pasta.contains(QLatin1String(f))) << f;
  for (const char* f : {"Dotacao.txt", "CronoDesemb.txt", "Processo.txt", "DespPessoal.txt"})
    EXPECT_TRUE(pasta.contains(QLatin1String(f))) << f;
  // The error log on disk holds the database's own text of each failure.
  TClientDataSet log(TClientDataSet::Kind::Plain);
  log.LoadFromFile(run->PastaLogErros + QStringLiteral("/LOG_ERROS.XML"));
  // Filtered by the kind of entry, because other entries may stand in the same log and would upset
  // the count of two.
  const QStringList falhas = errosDaGeracao(log).filter(QStringLiteral("|ERRO NA GERAÇÃO DO ARQUIVO|"));
  ASSERT_EQ(falhas.size(), 2) << errosDaGeracao(log).join(u'\n').toStdString();
  EXPECT_TRUE(falhas[0].startsWith(
      QStringLiteral("PREVREC.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|(ARQUIVO: PrevRec.txt)|")));
  EXPECT_TRUE(falhas[0].contains(QStringLiteral("Column unknown"))) << falhas[0].toStdString();
  EXPECT_TRUE(falhas[0].contains(QStringLiteral("DT_ALTERAR"))) << falhas[0].toStdString();
  EXPECT_TRUE(falhas[1].startsWith(
      QStringLiteral("DOCDIVER.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|(ARQUIVO: DocDiver.txt)|")));
  EXPECT_TRUE(falhas[1].contains(QStringLiteral("Table unknown"))) << falhas[1].toStdString();
  EXPECT_TRUE(falhas[1].contains(QStringLiteral("VIEWLIQ_DOCFISCAL"))) << falhas[1].toStdString();
}

// Breaks, tabs and other control characters would shift the columns of a fixed-width record or
// split its line. One value goes through four fields, and the entity's name tests the header.
TEST_F(SigaRun, NoTextFieldCarriesAControlCharacter) {
  run->_LblNome = QStringLiteral("Prefeitura\r\nMunicipal de\tJaçanã");
  // A layout made by hand under the name Orgao.txt, so that GeraLayout and the file helpers work
  // on it as on a real one. RDB$DATABASE has one row, which makes the query return one record.
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Orgao.txt");
  l.Consulta = [](const TSigaContexto&) {
    return QStringLiteral(
        "SELECT 'Nota' || ASCII_CHAR(13) || ASCII_CHAR(10) || '12/3' || ASCII_CHAR(9) || 'paga' AS T "
        "FROM RDB$DATABASE");
  };
  // The value is Nota, a line break, 12/3, a tab and paga. In 6 columns it must give "Nota12":
  // cutting before the removal would leave just "Nota". The cleaning formats also drop the slash
  // and go to upper case.
  l.Campos = {
      siga::campo(QStringLiteral("plain"), 20, TSigaFormato::Texto, QStringLiteral("T")),
      siga::campo(QStringLiteral("cut after the removal"), 6, TSigaFormato::Texto, QStringLiteral("T")),
      siga::campo(QStringLiteral("cleaned"), 20, TSigaFormato::LimpaTexto, QStringLiteral("T")),
      siga::campo(QStringLiteral("cleaned, no breaks"), 20, TSigaFormato::QuebraLimpa, QStringLiteral("T")),
      siga::calculado(QStringLiteral("computed"), 8, TSigaFormato::Texto,
                      [](const TSigaLinha&) {
                        // The literal is split because a hex escape takes every hex digit after
                        // it: "\x7fb" would be one character. The pieces hold a delete, a
                        // next-line and a line-separator character, and "abcd" must remain.
                        return QStringView(
                                   u"a\x7f"
                                   u"b\x85"
                                   u"c\u2028"
                                   u"d")
                            .toString();
                      }),
  };
  run->GeraLayout(l);
  // The name fills 100 columns from position 52, which leaves the last ten of the 162. The
  // characters are removed without a blank in their place, hence PREFEITURAMUNICIPAL and DEJACANA.
  QString cabecalhoSemQuebras = cabecalho(QStringLiteral("Orgao"));
  cabecalhoSemQuebras.replace(52, 100, pad(QStringLiteral("PREFEITURAMUNICIPAL DEJACANA"), 100));
  EXPECT_EQ(linhas("Orgao.txt"),
            (QStringList{
                cabecalhoSemQuebras,
                QStringLiteral("1") + pad("Nota12/3paga", 20) + "Nota12" + pad("NOTA123PAGA", 20) +
                    pad("NOTA123PAGA", 20) + pad("abcd", 8) + num("2", 10),
                QStringLiteral("9") + num("3", 10),
            }));
}

// The monthly pre-checks: each case's rows, the boxes and error-list texts
// it gives, and whether the monthly files were still written.
struct CasoPreCheck {
  // Becomes part of the test's name, so it must be unique and made of letters, digits or
  // underscores.
  const char* nome;
  // SQL run on the base fixture's database before the run; it may be empty.
  const char* linhas;
  // The message boxes, complete and in order. An empty list means that no box may appear.
  QStringList caixas;
  // Texts shown in the error-list window, which are kept apart from the boxes.
  QStringList listas;
  // Serves twice: as whether AltOrc.txt gets a row, and as the result expected from
  // btnGeraArquivo_Click.
  bool mensaisGerados;
};

// The run puts the entity in front of this text, as in "Entidade: 2\r", so the case adds that part
// itself.
const QString kMsgSequencial = QStringLiteral(
    "Defina os Códigos Sequênciais para as Contas Correntes \rPara isso Utilize o Menu Utilitários:\r"
    "   >> Código Sequencial das Contas Correntes");
// A warning only: the cases that expect it still expect the monthly files.
const QString kMsgConciliacao = QStringLiteral(
    "É necessário gerar as sequências de Conciliação e Regularização.\rMenu Lateral Módulo Contas >> "
    "Conciliação");
// A reconciliation row dated in March 2025, the month of the run, which is enough to silence the
// warning.
const char* const kConciliacaoDoMes =
    "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, EMPRESA, DATAREF) VALUES (1, 1, '2025-03-31');";

// Built on SigaRunBase and not on SigaRun, so the organs and budget rows above are absent and a
// case has only the rows it inserts.
class PreCheckMensal : public SigaRunBase, public ::testing::WithParamInterface<CasoPreCheck> {};

TEST_P(PreCheckMensal, StopsOrWarnsAsItsRuleSays) {
  const CasoPreCheck& c = GetParam();
  // The rows have to be in place before the click, since the pre-checks query the database at the
  // start of the run.
  exec(QString::fromUtf8(c.linhas));
  run->_CheckMEN = true;
  const bool completa = run->btnGeraArquivo_Click();
  EXPECT_EQ(caixas.texts(), c.caixas);
  EXPECT_EQ(janela.ListasDeErros, c.listas);
  // A row is enough proof, because a layout without data gets one too; no file has to exist.
  EXPECT_EQ(janela.linha("AltOrc.txt") != nullptr, c.mensaisGerados);
  EXPECT_EQ(completa, c.mensaisGerados);
}

// The first, third and fourth cases have no reconciliation row and yet do not expect its warning,
// because the run stops before that check. Payment 10 has no RATEIO_PAGAMENTO row and goes to the
// error list. Payment 11 has one, but with sequence 7 where ORDPAG says 6, and gives a box. The
// lambda at the end names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Casos, PreCheckMensal,
    ::testing::Values(
        CasoPreCheck{
            "BankAccountOfTheRunsEntity",
            "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE) VALUES (1, '1', 2, '1111101020000');",
            {QStringLiteral("Entidade: 2\r") + kMsgSequencial},
            {},
            false},
        CasoPreCheck{
            "BankAccountOfAnotherUnitOnly",
            "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE) VALUES (1, '1', 3, '1111101020000');",
            {kMsgConciliacao},
            {},
            true},
        CasoPreCheck{
            "PaymentWithoutCommitmentAllocation",
            "INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, COMP, DATAE, DTPAG) "
            "VALUES (10, 1, 5, 'S', '2025-03-02', '2025-03-03');",
            {},
            {QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!\n\nMês: 3\n"
                            "Empresa: 1\nLista de Ordens de Pagamento: 5\nPossível Solução: Entre no módulo "
                            "contas, no menu \"Conta Corrente\" - \"8-Ordem de pagamento\" - \"8-Efetuar "
                            "Rateio dos cheques p/ empenhos\"\n\n")},
            false},
        CasoPreCheck{
            "OutdatedPayment",
            "INSERT INTO ORDPAG (ORDPG, EMPRESA, ORDPGSEQ, COMP, DATAE, DTPAG) "
            "VALUES (11, 1, 6, 'S', '2025-02-20', '2025-03-04');"
            "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ) VALUES (1, 11, 7);",
            {QStringLiteral("Foram encontrados alguns pagamentos desatualizados!\rEmpresa: 1 e Mês: 2\r"
                            "Entre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                            "\"8-Efetuar Rateio dos cheques p/ empenhos\"Geração Interrompida!!!")},
            {},
            false},
        CasoPreCheck{"NoReconciliationSequencesOnlyWarns", "", {kMsgConciliacao}, {}, true},
        CasoPreCheck{"EverythingInOrder", kConciliacaoDoMes, {}, {}, true}),
    [](const ::testing::TestParamInfo<CasoPreCheck>& i) { return std::string(i.param.nome); });

// These are static functions that work on their arguments alone, so no fixture or database is
// needed.
TEST(SigaEnvelope, TitlesChecklistNamesAndRevenueKinds) {
  EXPECT_EQ(TDmGeraArquivoTXT2025::PegaTituloARQ("Orgao.txt"), QStringLiteral("Orçamento/Órgãos"));
  // The lookup ignores case and copes with the suffix: pagemp2_rp.txt finds the title of the
  // second payments file. A name without a title gives an empty string, as the next check shows.
  EXPECT_EQ(TDmGeraArquivoTXT2025::PegaTituloARQ("pagemp2_rp.txt"),
            QStringLiteral("Informes Mensais/Empenhos/Pagamentos2"));
  EXPECT_EQ(TDmGeraArquivoTXT2025::PegaTituloARQ("RespOrgao.txt"), QString());
  // The suffix is not cut for every layout: RecArrec_3 and PagEmp2_OR lose theirs in the header,
  // while Dotacao_2 keeps it.
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeBaseCabecalho("RecArrec_3.txt"), "RecArrec");
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeBaseCabecalho("PagEmp2_OR.txt"), "PagEmp2");
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeBaseCabecalho("Dotacao_2.txt"), "Dotacao_2");
  // The part number goes and the rest turns to upper case, which is the form that the window's
  // Desmarcados list uses.
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeChecklist("Empenho_12.txt"), "EMPENHO.TXT");
  // The leading digits decide: 911 gives 2300, 921 gives 2100, and an ordinary revenue code such
  // as 1112000 gives 1000.
  EXPECT_EQ(TDmGeraArquivoTXT2025::RetornaTipoReceita("9111000"), "2300");
  EXPECT_EQ(TDmGeraArquivoTXT2025::RetornaTipoReceita("9210000"), "2100");
  EXPECT_EQ(TDmGeraArquivoTXT2025::RetornaTipoReceita("1112000"), "1000");
  // A 14-digit number, here with its punctuation, selects the last argument. An empty document
  // falls back to the one before it.
  EXPECT_EQ(TDmGeraArquivoTXT2025::EscolheCPFCNPJ("12.345.678/0001-95", "1", "2"), "2");
  EXPECT_EQ(TDmGeraArquivoTXT2025::EscolheCPFCNPJ("", "1", "2"), "1");
}

}  // namespace
