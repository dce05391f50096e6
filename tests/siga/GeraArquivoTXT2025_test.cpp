// The current SIGA generator on a small database: the exact records of the
// basic and budget-structure layouts, the envelope, the parts of the chart
// of accounts, empty layouts, the pre-check that stops a run, the stop
// button and the settings file.
#include "core/data/DataSetField.h"
#include "core/data/FDQuery.h"
#include "core/services/IniFile.h"
#include "tests/siga/SigaRunFixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each test seeds a small database, calls one generator or the whole run through
// btnGeraArquivo_Click, then compares the text files, the window rows and the message boxes with
// values worked out by hand. The expected records are built field by field at fixed widths, with
// separate length checks that catch a column drifting. The fixture is rebuilt for each test, so
// flags and filters set on `run` do not carry over. Tests that call a Gera method directly must
// set its filter first. The last test needs no database, as it calls only static helpers.
class SigaRun : public SigaRunBase {
 protected:
  void SetUp() override {
    SigaRunBase::SetUp();
    // The rows are picked for their edge cases: organ 2 has two DESORC rows but must give one
    // record, unit 2 has no dates at all, and RECDIS spreads its sources over three entities, two
    // of them sharing the pair 1 and 500. A new row here changes the record counts expected by
    // several tests.
    exec(QStringLiteral(
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO) VALUES (1, 1, 1, '01', 'Câmara Municipal', '2001-01-01');"
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO, DTEXTINCAO) VALUES (2, 2, 2, '02', 'Secretaria de Educação', '2005-03-15', '2024-12-31');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME, DTCRIACAO) VALUES (1, '10', 1, 1, 1, '0101', 'Gabinete da Presidência', '2001-01-01');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (2, '20', 2, 2, 1, '0201', 'Fundo Municipal de Educação - FUNDEB');"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (1, 2, 1, 1, '10', 100);"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (2, 1, 2, 2, '20', 200);"
        "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (3, 1, 2, 2, '20', 300);"
        "INSERT INTO FONGRUPO (PK_FONGRUPO, FONGRUPO, FONGRUPODESC) VALUES (1, '500', 'Recursos não Vinculados de Impostos');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA) VALUES (1, 1, 1, '1', '500', 'N');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA) VALUES (2, 2, 2, '1', '500', 'N');"
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA) VALUES (3, 3, 3, '2', '600', 'N');"));
  }
};

// An empty filter lets the budget rows of entities 1 and 2 through together. Text comes out in
// capitals without accents, and the hyphen in the second unit's name disappears along with its
// extra space. The last ten columns number the lines from the header as 1, so two details take 2
// and 3 and the closing "9" record takes 4.
TEST_F(SigaRun, OrgansAndBudgetUnitsOfEveryEntityForThePrefecture) {
  run->FiltroOrcEntidade.clear();
  run->GeraOrgao();
  const QString h = cabecalho(QStringLiteral("Orgao"));
  ASSERT_EQ(h.size(), 162);
  // The six-wide field after the name is the EMPRESA of the organ's DESORC rows, hence 2 for organ
  // 1 and 1 for organ 2. An absent closing date becomes eight blanks, so the record keeps its 96
  // columns: 1+4+4+4+50+6+1+8+8+10.
  const QStringList orgao = {
      h,
      QStringLiteral("1") + "2025" + "  12" + "   1" + pad("CAMARA MUNICIPAL", 50) + "     2" + "1" + "01012001" +
          QString(8, u' ') + num("2", 10),
      QStringLiteral("1") + "2025" + "  12" + "   2" + pad("SECRETARIA DE EDUCACAO", 50) + "     1" + "1" + "15032005" +
          "31122024" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("Orgao.txt"), orgao);
  EXPECT_EQ(orgao[1].size(), 96);

  run->GeraUnidOrca();
  const QStringList unid = {
      cabecalho("UnidOrca"),
      QStringLiteral("1") + "2025" + "  12" + " 101" + pad("GABINETE DA PRESIDENCIA", 50) + "000000" + "   1" +
          "01012001" + QString(8, u' ') + num("2", 10),
      QStringLiteral("1") + "2025" + "  12" + " 201" + pad("FUNDO MUNICIPAL DE EDUCACAO FUNDEB", 50) + "000000" + "   2" +
          QString(16, u' ') + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("UnidOrca.txt"), unid);
  EXPECT_EQ(unid[1].size(), 99);
  const auto* row = janela.linha("UnidOrca.txt");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->Situacao, ISigaJanela::Gerado);
  // The row counts every line written, header and closing record included: 1 + 2 + 1.
  EXPECT_EQ(row->Registros, 4);
  EXPECT_EQ(row->Titulo, QStringLiteral("Orçamento/Unidades Orçamentárias"));
}

// The filter is set so that no seeded budget row matches. By default an empty result leaves no
// file, only a row marked SemDados.
TEST_F(SigaRun, AnotherEntityReportsTheBudgetOfItsOwnUnitOnly) {
  run->_Tipo_Entidade = QStringLiteral("3");
  run->_edEmpresa = QStringLiteral("3");
  run->_edUnidade = QStringLiteral("99");
  run->FiltroOrcEntidade = QStringLiteral(" WHERE (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
  run->GeraOrgao();
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  ASSERT_NE(janela.linha("Orgao.txt"), nullptr);
  EXPECT_EQ(janela.linha("Orgao.txt")->Situacao, ISigaJanela::SemDados);

  // With the flag off the file stays, but at zero bytes: a layout without details gets neither
  // header nor closing record.
  run->_DeletaArqEmBranco = false;  // "Gerar Arquivos em Branco?"
  run->GeraOrgao();
  QFile vazio(saida->path() + QStringLiteral("/Orgao.txt"));
  ASSERT_TRUE(vazio.exists());
  EXPECT_EQ(vazio.size(), 0);
}

// This filter starts with AND, unlike the budget one that starts with WHERE, because it continues
// a condition already in the query. The code "1500" is FONINDUSO 1 joined to FONGRUPO 500.
TEST_F(SigaRun, SourcesOfFundsOfTheMonthlyEntityFilter) {
  run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
  run->GeraFonte();
  const QStringList fonte = {
      cabecalho("Fonte"),
      QStringLiteral("1") + "  12" + "1500" + "1500" + pad("RECURSOS NAO VINCULADOS DE IMPOSTOS", 80) + "2025" + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(linhas("Fonte.txt"), fonte);
  EXPECT_EQ(fonte[1].size(), 107);
}

// The 200 accounts split as 97 + 97 + 6. With a header and a closing record in each part, the
// files hold 99, 99 and 8 lines, and no fourth file appears.
TEST_F(SigaRun, TheChartOfAccountsGoesInPartsOf97) {
  mes(1);
  // The block has semicolons inside its body, so it must reach the server as one statement. LPAD
  // gives account 1 the code 1111101000001, which the record shows as 1.1.1.1.1.01.00.00.01
  // followed by three zero groups.
  dm->Conexao.ExecSQL(QStringLiteral(
      "EXECUTE BLOCK AS DECLARE I INTEGER = 1; BEGIN WHILE (I <= 200) DO BEGIN "
      "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN) "
      "VALUES ('1111101' || LPAD(:I, 6, '0'), 'Conta ' || :I, 'A', 'D', 'F'); I = I + 1; END END"));
  // The court's chart with the sequence of the first account only.
  TClientDataSet plano(TClientDataSet::Kind::Plain);
  plano.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 40);
  plano.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
  plano.CreateDataSet();
  plano.AppendRecord({QStringLiteral("1.1.1.1.1.01.00"), 123});
  run->ArquivoPlanoTCE = saida->path() + QStringLiteral("/BA_PLANO_CONTAS_2023.XML");
  // The chart must be on disk before GeraContaCont runs; its SEQ 123 reappears in the record as "
  // 123".
  plano.SaveToFile(run->ArquivoPlanoTCE);
  run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};

  run->GeraContaCont();
  const QStringList p1 = linhas("ContaCont_1.txt"), p2 = linhas("ContaCont_2.txt"), p3 = linhas("ContaCont_3.txt");
  // These sizes are asserted, not just expected, because the indexing below would run past the end
  // of a shorter list.
  ASSERT_EQ(p1.size(), 99);
  ASSERT_EQ(p2.size(), 99);
  ASSERT_EQ(p3.size(), 8);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/ContaCont_4.txt")));
  EXPECT_EQ(p1[0], cabecalho("ContaCont"));
  EXPECT_EQ(p3[0], cabecalho("ContaCont"));
  const QString primeiro = QStringLiteral("1") + "2025" + "  12" + pad("1.1.1.1.1.01.00.00.01.00.00.00", 34) + "5" +
                           "202501" + "1" + QString(33, u' ') + "  123" + "    " + pad("CONTA 1", 50) + "N   " + "D" + "1" +
                           "    " + QString(12, u' ') + QString(10, u' ') + num("2", 10);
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

// The seeded bank account belongs to entity 3, and the message names that entity. The check comes
// before any output, so although two groups are ticked there is neither a window row nor a text
// file.
TEST_F(SigaRun, ABankAccountWithoutSequentialCodeStopsTheWholeRun) {
  exec(QStringLiteral(
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE) VALUES (1, '1', 3, '1111101020000')"));
  run->_CheckBAS = run->_CheckORC = true;
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  ASSERT_EQ(caixas.texts().size(), 1);
  EXPECT_TRUE(caixas.texts()[0].startsWith(QStringLiteral("Entidade: 3\rDefina os Códigos Sequênciais")));
  EXPECT_TRUE(janela.Linhas.isEmpty());
  EXPECT_TRUE(QDir(saida->path()).entryList({QStringLiteral("*.txt")}).isEmpty());
}

TEST_F(SigaRun, TheStopButtonEndsTheRunAfterTheCurrentFile) {
  run->_CheckORC = true;
  // The callback can run before the row for Orgao.txt exists, hence the null test. Setting the
  // flag once that file is done leaves it whole with its four lines, and UnidOrca.txt is never
  // started.
  janela.AoProcessarEventos = [&] {
    // pressed as Orgao.txt ends
    const auto* orgao = janela.linha("Orgao.txt");
    if (orgao && orgao->Situacao == ISigaJanela::Gerado) run->GeracaoCancelada = true;
  };
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(QFile::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  EXPECT_EQ(linhas("Orgao.txt").size(), 4);
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/UnidOrca.txt")));
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Operação Cancelada!!")});
}

// The checklist holds names in capitals, so "ORGAO.TXT" has to match the file Orgao.txt. The loop
// sees only rows this run produced, so a layout outside the two ticked groups is not covered by
// it.
TEST_F(SigaRun, UntickedFilesAreSkippedAndEveryLayoutHasItsWriter) {
  run->_CheckORC = run->_CkConsolidado = true;
  janela.Desmarcados = {QStringLiteral("ORGAO.TXT")};
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_EQ(janela.linha("Orgao.txt"), nullptr);  // unticked: no row, no file
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  for (const auto& l : janela.Linhas) EXPECT_NE(l.Status, QStringLiteral("não disponível")) << l.Arquivo.toStdString();
  EXPECT_EQ(janela.linha("Alienacao.txt"), nullptr);  // not in the checklist: never written
  EXPECT_NE(janela.linha("AlienacaoBEM.txt"), nullptr);
}

// The entity is padded to three digits, 12 becoming ENT012, and the year and month form the folder
// below it.
TEST_F(SigaRun, SubFolderPerEntityAndMonth) {
  run->_CkPastas = true;
  run->_CheckORC = true;
  run->_edEmpresa = QStringLiteral("12");
  run->_edCaminho = saida->path();  // typed without the final separator
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(QFile::exists(saida->path() + QStringLiteral("/ENT012/202503/Orgao.txt")));
}

TEST_F(SigaRun, TheSettingsFileRoundTripsEveryKey) {
  run->_EdNome = QStringLiteral("Maria da Conceição");
  run->_edCpf = QStringLiteral("12345678909");
  run->_evDtInicio = QStringLiteral("01/03/2025");
  run->_cbAto = QStringLiteral("Decreto");
  run->_Cbomes = QStringLiteral("03 - Março");
  run->_ChCheio = true;
  run->GravaINI();
  TIniFile ini(saida->path() + QStringLiteral("/MIRVOPARAM.INI"));
  const QStringList esperado = {"NOME=Maria da Conceição", "CPF=12345678909", "DATA=01/03/2025", "TIPO=Decreto",
                                "CAMINHO=" + run->_edCaminho, "UNIDADE=12", "COD_ENT=1",
                                "NOME_ENT=Prefeitura Municipal de Jaçanã", "PERIODO=03 - Março", "COD_UNIDADE=12",
                                "CHEIO=True", "PASTAAUTOMATICA=False"};
  // The file is read back with TIniFile, not through the run. The "?" default makes a missing key
  // fail, and taking everything after the first "=" keeps a path that contains that sign intact.
  for (const QString& kv : esperado) {
    const QString k = kv.section(u'=', 0, 0), v = kv.section(u'=', 1);
    EXPECT_EQ(ini.ReadString(QStringLiteral("MIRVO"), k, QStringLiteral("?")), v) << k.toStdString();
  }
}

TEST(SigaEnvelope, TitlesChecklistNamesAndRevenueKinds) {
  EXPECT_EQ(TDmGeraArquivoTXT2025::PegaTituloARQ("Orgao.txt"), QStringLiteral("Orçamento/Órgãos"));
  EXPECT_EQ(TDmGeraArquivoTXT2025::PegaTituloARQ("pagemp2_rp.txt"), QStringLiteral("Informes Mensais/Empenhos/Pagamentos2"));
  EXPECT_EQ(TDmGeraArquivoTXT2025::PegaTituloARQ("RespOrgao.txt"), QString());
  // A part number or an _OR suffix is dropped for the header name, yet Dotacao_2 keeps its ending,
  // so the suffix cannot be stripped from every name alike.
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeBaseCabecalho("RecArrec_3.txt"), "RecArrec");
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeBaseCabecalho("PagEmp2_OR.txt"), "PagEmp2");
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeBaseCabecalho("Dotacao_2.txt"), "Dotacao_2");
  EXPECT_EQ(TDmGeraArquivoTXT2025::NomeChecklist("Empenho_12.txt"), "EMPENHO.TXT");
  // The leading 9 alone does not settle the kind: 9111000 gives 2300 while 9210000 gives 2100.
  EXPECT_EQ(TDmGeraArquivoTXT2025::RetornaTipoReceita("9111000"), "2300");
  EXPECT_EQ(TDmGeraArquivoTXT2025::RetornaTipoReceita("9210000"), "2100");
  EXPECT_EQ(TDmGeraArquivoTXT2025::RetornaTipoReceita("1112000"), "1000");
  // A fourteen-digit number with punctuation picks the last argument; an empty one falls back to
  // the middle one.
  EXPECT_EQ(TDmGeraArquivoTXT2025::EscolheCPFCNPJ("12.345.678/0001-95", "1", "2"), "2");
  EXPECT_EQ(TDmGeraArquivoTXT2025::EscolheCPFCNPJ("", "1", "2"), "1");
}

}  // namespace
