// The SIGA generators of the exercises 2024 and 2023 on a small database:
// their profiles, the plan and budget-law records of their exercise, the
// court's order of a whole run, and the shared writers giving the files of
// the current generator for the same exercise.
#include "siga/generators/uDmGeraArquivoTXT2023.h"
#include "siga/generators/uDmGeraArquivoTXT2024.h"
#include "tests/siga/LayoutsOrcamento2025_erros.h"
#include "tests/siga/SigaRunFixture.h"

#include <QDir>
#include <QFile>

namespace {

// Ties a generator to its exercise so that the tests of both years share the data and helpers
// below. The base depends on the template parameters, so its members are not found by their plain
// names; the using lines make them visible.
template <class Gerador, int Ano>
class SigaExercicio : public SigaRunDoExercicio<Gerador, Ano> {
 protected:
  using SigaRunDoExercicio<Gerador, Ano>::run;
  using SigaRunDoExercicio<Gerador, Ano>::janela;
  using SigaRunDoExercicio<Gerador, Ano>::exec;

  // The plan 2022-2025 with two programmes of the plan, one with an
  // objective over 120 characters with a line break and one action, the
  // other without actions; the first has one indicator.
  void plano() {
    // The action points to its programme by CODPROG 1, while the indicator carries 10, the
    // programme's number. The four years add up to 100 + 200 + 300 + 400.25 = 1000.25, the total
    // expected in the programme's record. The second programme has LDO 'N' and is still expected
    // in the plan file.
    exec(QStringLiteral(
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (1, 10, 'Educação Básica');"
        "INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, PROGRAMA, NOME) VALUES (2, 20, 'Saúde da Família');"
        "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, ANOINI, ANOFIM, DTINIALT) "
        "VALUES (1, 'PPA', 'NV', '100', 2022, 2025, '2022-01-01');"
        "INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, PROGRAMA, TIPO_LANC, PPA, LDO, OBJETIVO) "
        "VALUES (1, 1, 10, 'NV', 'S', 'S', 'Garantir vagas em creches'||ASCII_CHAR(13)||ASCII_CHAR(10)||"
        "'e escolas para todas as crianças do município, com qualidade, equidade e permanência até o fim "
        "do plano plurianual');"
        "INSERT INTO PPA_PROGRAMA (PK_PPA_PROGRAMA, CODPROG, PROGRAMA, TIPO_LANC, PPA, LDO, OBJETIVO) "
        "VALUES (2, 2, 20, 'NV', 'S', 'N', 'Atenção básica');"
        "INSERT INTO PPA_ACOES (PK_PPA_ACOES, CODACAO, CODPROG, PROJATIV, EMPRESA, TIPO_LANC, ANO1, ANO2, "
        "ANO3, ANO4) VALUES (1, 101, 1, 2010, 1, 'NV', 100, 200, 300, 400.25);"
        "INSERT INTO PPA_METAS (PK_PPA_METAS, CODMETA, CODPROG, TIPO_LANC, INDICADOR, INDICER, INDICEF) "
        "VALUES (1, 4, 10, 'NV', 'Taxa de atendimento', 61.5, 100)"));
  }

  // Switches on the nine groups of files. Deletion is switched off so that files without records
  // stay on disk and can be compared too.
  void todosOsGrupos() {
    auto& r = *run;
    r._CheckBAS = r._CheckPRO = r._CheckORC = r._CkConsumo = r._CkConsolidado = r._CkLicit = r._CkContratos =
        r._CkConv = r._CheckMEN = true;
    r._DeletaArqEmBranco = false;
  }

  // Keeps the order of the rows and their duplicates, since the run tests check both.
  QStringList arquivosDaLista() const {
    QStringList l;
    for (const auto& linha : janela.Linhas) l << linha.Arquivo;
    return l;
  }
};

using Siga2024 = SigaExercicio<TDmGeraArquivoTXT2024, 2024>;
using Siga2023 = SigaExercicio<TDmGeraArquivoTXT2023, 2023>;

// ---------------------------------------------------------------- profiles

TEST(SigaPerfisDosExercicios, TheEarlierExercisesAreProfilesOfTheCurrentGenerator) {
  const TSigaPerfil& p24 = TDmGeraArquivoTXT2024::Perfil();
  const TSigaPerfil& p23 = TDmGeraArquivoTXT2023::Perfil();
  const TSigaPerfil& p25 = TDmGeraArquivoTXT2025::Perfil();
  EXPECT_EQ(p24.Exercicio, 2024);
  EXPECT_EQ(p23.Exercicio, 2023);
  EXPECT_TRUE(p24.SoDoExercicio && p23.SoDoExercicio);
  EXPECT_FALSE(p25.SoDoExercicio);  // 2025 and every later exercise
  // The same titles, checklist and empty-file rule as the current generator.
  for (const TSigaPerfil* p : {&p24, &p23}) {
    // One file has a title and two have none; a missing title is an empty text, not an error.
    EXPECT_EQ(p->Titulo(QStringLiteral("Programappa.txt")), QStringLiteral("Orçamento/PPA/Programas"));
    EXPECT_EQ(p->Titulo(QStringLiteral("RespOrgao.txt")), QString());
    EXPECT_EQ(p->Titulo(QStringLiteral("Empenho_1.txt")), QString());
    EXPECT_EQ(p->Checklist().size(), 114);
    EXPECT_EQ(p->ArquivoVazio, TSigaArquivoVazio::ApagaSeMarcado);
  }
  // The kinds of financial document: 98 is the court's 6 from 2024 only.
  auto mapa = [](const TSigaPerfil& p) {
    // Flattens the conversion table into one string, with the value for kinds outside the table
    // after "*>". One comparison then covers the pairs, their order and that fallback.
    QStringList m;
    for (const TSigaDePara& t : p.TipoDocFinan) m << QStringLiteral("%1>%2").arg(t.de, t.para);
    return m.join(u' ') + QStringLiteral(" *>") + QLatin1String(p.TipoDocFinanOutro);
  };
  EXPECT_EQ(mapa(p24), QStringLiteral("2>1 3>2 5>3 6>4 98>6 *>1"));
  EXPECT_EQ(mapa(p23), QStringLiteral("2>1 3>2 5>3 6>4 *>1"));
}

TEST_F(Siga2023, TheWritersSeeTheGeneratorsExerciseWhateverTheDatabaseSays) {
  // Sets a year that contradicts the profile. Both answers must still be 2023, so the writers
  // cannot be led to another exercise by this field.
  run->_Mexer = QStringLiteral("2031");
  EXPECT_EQ(run->ExercicioDaGeracao(), 2023);
  EXPECT_EQ(run->ExercicioPlano(), 2023);
}

// ---------------------------------------------------------------- plan and budget law of 2024

TEST_F(Siga2024, ProgrammesOfThePlanWithTheirYears) {
  plano();
  // Must follow plano(), which inserts the rows it reads.
  run->GeraProgramappa();
  // The objective without its line break, cleaned, its first 120 characters.
  const QString objetivo = QStringLiteral(
      "GARANTIR VAGAS EM CRECHESE ESCOLAS PARA TODAS AS CRIANCAS DO MUNICIPIO, COM QUALIDADE, EQUIDADE E "
      "PERMANENCIA ATE O FIM ");
  ASSERT_EQ(objetivo.size(), 120);
  // The total of the four years is written in cents with 16 digits: 1000.25 becomes
  // "0000000000100025", and the programme without actions gets 16 zeros. Records are numbered from
  // the header, so the first programme is 2 and the closing record, type 9, is 4.
  const QStringList esperado = {
      cabecalho("Programappa"),
      QStringLiteral("1") + "  10" + "  " + pad("EDUCACAO BASICA", 50) + "  12" + "    " + objetivo +
          "0000000000100025" + "2022" + "2025" + num("2", 10),
      QStringLiteral("1") + "  20" + "  " + pad("SAUDE DA FAMILIA", 50) + "  12" + "    " +
          pad("ATENCAO BASICA", 120) + QString(16, u'0') + "2022" + "2025" + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(linhas("Programappa.txt"), esperado);
  // The widths add up to 1 + 4 + 2 + 50 + 4 + 4 + 120 + 16 + 4 + 4 + 10 = 219. This catches a
  // field that changes its length in both the writer and the expected text.
  EXPECT_EQ(esperado[1].size(), 219);

  run->GeraIndProg();
  // The indices carry two decimals without a separator: 61.5 becomes 6150 and 100 becomes 10000,
  // each filled to 16 digits. The record holds the programme's number, 10.
  EXPECT_EQ(linhas("IndProg.txt"),
            (QStringList{cabecalho("IndProg"),
                         QStringLiteral("1") + "     4" + "  12" + "  10" + pad("TAXA DE ATENDIMENTO", 120) +
                             "0000000000006150" + "0000000000010000" + "2022" + "2025" + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
}

TEST_F(Siga2024, WithoutProgrammesBothPlanFilesAreWithoutData) {
  // With the mark set, a file without records is deleted, but it must still appear in the window's
  // list as without data.
  run->_DeletaArqEmBranco = true;
  run->GeraProgramappa();
  run->GeraIndProg();
  for (const char* arquivo : {"Programappa.txt", "IndProg.txt"}) {
    EXPECT_FALSE(QFile::exists(saida->path() + u'/' + QLatin1String(arquivo))) << arquivo;
    // Fatal, because the next line dereferences the row found.
    ASSERT_NE(janela.linha(QLatin1String(arquivo)), nullptr) << arquivo;
    EXPECT_EQ(janela.linha(QLatin1String(arquivo))->Situacao, ISigaJanela::SemDados) << arquivo;
  }
}

TEST_F(Siga2024, TheGuidelinesLawOfThePlanRegister) {
  // The plan register's law; from 2026 the current generator reads another
  // table, which the exercise 2024 never does.
  exec(QStringLiteral(
      "INSERT INTO PPA_CADASTRO (PK_PPA_CADASTRO, MODULO, TIPO_LANC, LEI, ANOINI, DTENVIO, DTAPROV, DTPUBL) "
      "VALUES (1, 'LDO', 'NV', 'Lei 88/2023', 2024, '2023-04-14', '2023-06-21', '2023-06-30');"
      "INSERT INTO AUTORCAM (PK_AUTORCAM, LEI, TIPOLEI, DTVIG, DTPUB) VALUES (1, '999', 'LDO', "
      "'2024-01-01', '2023-07-01')"));
  run->GeraProcesso_LDO();
  // The law keeps its digits alone, so "Lei 88/2023" becomes 882023 in a field of 36. The validity
  // is the whole exercise, 01/01 to 31/12, followed by the dates of sending and approval; the
  // publication date comes after the law.
  EXPECT_EQ(linhas("Processo_LDO.txt"),
            (QStringList{cabecalho("Processo_LDO"),
                         QStringLiteral("1") + "  12" + "2024" + "01012024" + "31122024" + "14042023" +
                             "21062023" + num("882023", 36) + "30062023" + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
  EXPECT_TRUE(errosDaGeracao(run->cdsXML_Erros).isEmpty());
}

// ---------------------------------------------------------------- the court's order of a run

// The files of a whole run, in the order of the court's roster: 104 calls
// in December, a layout without data included (LancExtraOrc and
// EstLancExtraOrc, for exercises before 2017, are never called here).
QStringList ordemDoTribunal(bool dezembro) {
  // "Dotacao.txt" stands in the list twice, once among the budget files and once after the
  // agreements, so this must stay a list and not become a set.
  QStringList o = {
      "Cargo.txt",           "Fonte.txt",          "ContaCont.txt",     "Programappa.txt",
      "IndProg.txt",         "Orgao.txt",          "UnidOrca.txt",      "RespOrgao.txt",
      "Programa.txt",        "ProjAtv.txt",        "EspRec.txt",        "EspDesp.txt",
      "PrevRec.txt",         "Dotacao.txt",        "LimiteCred.txt",    "Processo_LDO.txt",
      "AlienacaoBEM.txt",    "Alienacao.txt",      "MetasFisicas.txt",  "RiscosFiscais.txt",
      "RenunciaReceita.txt", "MetasAnuais.txt",    "MetasArrecada.txt", "CronoDesemb.txt",
      "Patrimonio.txt",      "Frota.txt",          "EmpreSubven.txt",   "ConsContRazao.txt",
      "ConsDesExtOrc.txt",   "ConsIngExtOrc.txt",  "ConsRecOrc.txt",    "ConsDespOrc.txt",
      "Dispensa.txt",        "EditalCadastro.txt", "EditalDotacao.txt", "EditPregaoElet.txt",
      "Licitaca.txt",        "ConvLic.txt",        "PubLic.txt",        "ItemLic.txt",
      "PartLic.txt",         "CPartLic.txt",       "Cotacao.txt",       "Contrato2.txt",
      "CertCont.txt",        "AdCont.txt",         "CertAditivo.txt",   "ResCont.txt",
      "TermoCont.txt",       "DotCont.txt",        "ObraContrato.txt",  "Convenio.txt",
      "PartConv.txt",        "AdConv.txt",         "DotConv.txt",       "Dotacao.txt",
      "AltOrc.txt",          "RecArrec.txt",       "EstorRec.txt",      "APrevRec.txt",
      "MovConta.txt",        "Concilia.txt",       "Empenho.txt",       "MovEmp.txt",
      "Subempenho.txt",      "EstorEmp.txt",       "LiqEmp.txt",        "PagEmp2_OR.txt",
      "PagEmp2_RP.txt",      "Retencao.txt",       "PagRetencao.txt",   "PagExtraorc.txt",
      "NotaFisc.txt",        "FolhaPgt.txt",       "Diaria.txt",        "DocDiver.txt",
      "Processo.txt",        "DivFunda.txt",       "MovDivid.txt",      "Fiscal.txt",
      "FiscalCadastro.txt",  "Obra.txt",           "CadastroObra.txt",  "ObraFis.txt",
      "ObraFiscal.txt",      "Obramed.txt",        "ObraMedicao.txt",   "ContrataMdo.txt",
      "Regulariza.txt",      "Termoparc.txt",      "Prorrogparc.txt",   "DotParceria.txt",
      "Combustivel.txt",     "RestoPagar.txt",     "MovRestoPagar.txt", "MovBancaria.txt",
      "PagEmpresa.txt",      "Publicidade.txt",    "Executpubli.txt",   "PublicidEmp.txt",
      "ExecPublEmpi.txt",    "IngressoExtOrc.txt", "DesembExtOrc.txt",  "DespPessoal.txt",
  };
  // removeAll compares whole entries, so "MovRestoPagar.txt" stays and the roster drops from 104
  // to 103.
  if (!dezembro) o.removeAll(QStringLiteral("RestoPagar.txt"));
  return o;
}

// The rows of the window's list: the calls whose file is in the checklist
// ("Alienacao.txt" and "EditPregaoElet.txt" are not, and get no row).
QStringList linhasDaLista(bool dezembro) {
  // Starts from the roster of calls so that the order is written down once. Two names go, which
  // leaves 102 rows in December and 101 in the other months.
  QStringList o = ordemDoTribunal(dezembro);
  o.removeAll(QStringLiteral("Alienacao.txt"));
  o.removeAll(QStringLiteral("EditPregaoElet.txt"));
  return o;
}

TEST_F(Siga2024, ADecemberRunWritesTheRosterInItsOrder) {
  todosOsGrupos();
  mes(12);
  run->btnGeraArquivo_Click();
  // Checks the hand-written roster itself, so an entry lost from it is reported apart from an
  // error of the generator.
  EXPECT_EQ(ordemDoTribunal(true).size(), 104);
  // The lists are joined into one string so that a failure prints both orders in full, and a moved
  // file can be seen at once.
  EXPECT_EQ(arquivosDaLista().join(u' ').toStdString(), linhasDaLista(true).join(u' ').toStdString());
  EXPECT_EQ(arquivosDaLista().count(QStringLiteral("Dotacao.txt")), 2);
}

TEST_F(Siga2023, AnotherMonthLeavesTheUnpaidCommitmentsOut) {
  todosOsGrupos();
  // No month is set here: the run uses the fixture's own, which must not be December for the
  // shorter roster to match.
  run->btnGeraArquivo_Click();
  EXPECT_EQ(ordemDoTribunal(false).size(), 103);
  EXPECT_EQ(arquivosDaLista().join(u' ').toStdString(), linhasDaLista(false).join(u' ').toStdString());
}

TEST_F(Siga2024, TheConsolidatedFilesAreOnlyThePrefecturesInEveryExercise) {
  // Only the consolidated group is requested, and for an entity of another type. The whole run
  // must then list nothing, not even rows without data.
  run->_CkConsolidado = true;
  run->_Tipo_Entidade = QStringLiteral("2");
  run->_edEmpresa = QStringLiteral("2");
  run->btnGeraArquivo_Click();
  EXPECT_TRUE(janela.Linhas.isEmpty());
}

// ---------------------------------------------------------------- the same writers as the current generator

// A month of 2024 with organs, units, budget and programmes: the 2024
// generator and the current one, run for the same exercise on the same
// data, write the same bytes in every file.
TEST_F(Siga2024, TheSharedWritersGiveTheCurrentGeneratorsFiles) {
  plano();
  // The budget row refers to the organ and unit inserted before it and to programme 10 of plano(),
  // so the files compared below hold real records and not just headers.
  exec(QStringLiteral(
      "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO) VALUES (1, 2, 2, '02', "
      "'Secretaria de Educação', '2005-03-15');"
      "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (1, '20', "
      "2, 2, 1, '0201', 'Fundo Municipal de Educação');"
      "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, PROGRAMA, DOTAC) VALUES (1, 1, 2, 2, "
      "'20', 10, 200)"));
  todosOsGrupos();
  run->btnGeraArquivo_Click();
  const QDir pasta(saida->path());
  // The map holds the first run's contents by file name. Its keys come out sorted, which the
  // comparison of names further down relies on.
  QMap<QString, QByteArray> de2024;
  for (const QString& f : pasta.entryList({QStringLiteral("*.txt")}, QDir::Files)) {
    QFile a(pasta.filePath(f));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly));
    de2024.insert(f, a.readAll());
  }
  // Without these two checks, a pair of runs that wrote nothing would compare as equal.
  EXPECT_TRUE(de2024.contains(QStringLiteral("Orgao.txt")));
  EXPECT_TRUE(de2024.contains(QStringLiteral("Programappa.txt")));

  // The second run gets its own folder, so it cannot overwrite the first run's files or leave the
  // comparison reading one file twice.
  QTemporaryDir outra;
  TSigaJanelaMemoria janela2025;
  // The generator receives the window on construction, so the window is declared first and
  // outlives it.
  TDmGeraArquivoTXT2025 atual(*dm, janela2025);
  atual.PastaLogErros = atual.PastaINI = outra.path() + u'/';
  // Both runs take the same clock and, below, the same entity, month and dates. A new input of the
  // generator that affects its files must be copied here too, or the bytes may differ for a reason
  // other than the writers.
  atual.Agora = run->Agora;
  atual._edCaminho = outra.path() + u'/';
  atual._edUnidade = run->_edUnidade;
  atual._edEmpresa = run->_edEmpresa;
  atual._Tipo_Entidade = run->_Tipo_Entidade;
  atual._LblNome = run->_LblNome;
  // The profile of the current generator is not tied to one exercise, so the year has to be given
  // to it, in both fields.
  atual._Mexer = atual._Ano = run->_Mexer;
  atual._mes = run->_mes;
  atual._Cbomes = run->_Cbomes;
  atual._DtIni = run->_DtIni;
  atual._DtFim = run->_DtFim;
  atual._CheckBAS = atual._CheckPRO = atual._CheckORC = atual._CkConsumo = atual._CkConsolidado =
      atual._CkLicit = atual._CkContratos = atual._CkConv = atual._CheckMEN = true;
  atual._DeletaArqEmBranco = false;
  atual.ArquivoPlanoTCE = run->ArquivoPlanoTCE;
  atual.btnGeraArquivo_Click();
  const QDir pasta2025(outra.path());
  QStringList nomes2025 = pasta2025.entryList({QStringLiteral("*.txt")}, QDir::Files);
  // Sorted again because QDir ignores case by default while QMap orders its keys with case;
  // otherwise equal sets of names could be joined in different orders.
  nomes2025.sort();
  EXPECT_EQ(nomes2025.join(u' ').toStdString(), QStringList(de2024.keys()).join(u' ').toStdString());
  // The names were compared first, so a file that only one generator wrote shows up there. Here
  // the raw bytes must match, line endings and encoding included.
  for (auto it = de2024.cbegin(); it != de2024.cend(); ++it) {
    QFile a(pasta2025.filePath(it.key()));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly)) << it.key().toStdString();
    EXPECT_EQ(a.readAll(), it.value()) << it.key().toStdString();
  }
}

}  // namespace
