// The SIGA generators of 2022 and of the exercises before it, on a small
// database: the envelope of a file through each profile, the files without
// records, the names and titles of the list, the error log, the source-of-
// funds court codes brought into line, the pre-checks and notices, the rows
// that depend on the exercise, the sub-folder per entity and the stop.
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/TdmLog.h"
#include "siga/engine/SigaMotor.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/SigaRunFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

// Three entities of the fixture, read in code order.
TSigaLayout tresEntidades(const QString& arquivo) {
  TSigaLayout l;
  l.Arquivo = arquivo;
  // The query ignores its context, so the layout gives the same rows in whichever exercise or
  // engine runs it. The order by EMPRESA keeps the lines in the fixed sequence that the byte
  // comparison expects.
  l.Consulta = [](const TSigaContexto&) {
    return QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA");
  };
  // Widths 3 and 30: a number is filled with blanks on the left ("  1"), a text with blanks on the
  // right. With the record mark in front and ten places of sequence behind, a row is 1 + 3 + 30 +
  // 10 = 44 bytes.
  l.Campos = {siga::campo(QStringLiteral("entity"), 3, TSigaFormato::Numero, QStringLiteral("EMPRESA")),
              siga::campo(QStringLiteral("name"), 30, TSigaFormato::Texto, QStringLiteral("NOME"))};
  return l;
}

// A file that cannot be opened gives a marker text rather than empty bytes, so a missing file is
// told apart from an empty one when a comparison fails.
QByteArray bytes(const QString& caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<sem arquivo>");
}

// The run of 2022, or of an older exercise, on the fixture's database.
template <class Gerador, int Ano>
class SigaAnterior : public SigaRunDoExercicio<Gerador, Ano> {
 protected:
  // Another exercise of the same generator (the older one serves several).
  void usaExercicio(int ano) {
    // The exercise is held by the run, by the data module and in the global ExercicioAtual. They
    // are changed together, and the month is then set again for the new year, because a run with
    // mixed values would read one exercise and report another.
    this->run->_Mexer = this->run->_Ano = QString::number(ano);
    this->dm->DMExercicio = this->run->_Mexer;
    ExercicioAtual = this->run->_Mexer;
    this->mes(3, ano);
  }
  // The entity number also serves as key and account, as `arg` replaces every %1. One call per
  // entity is therefore the limit: a second one would insert the same PK_DESCON. The sequential
  // code is not among the columns given, which is what the pre-check looks for.
  void contaSemSequencial(int empresa) {
    this->exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE) VALUES (%1, '%1', "
                              "%1, '1111101020000')")
                   .arg(empresa));
  }
  QStringList arquivosListados() const {
    QStringList nomes;
    // A removed row stays in Linhas with its flag set, so it has to be skipped here. The order of
    // the list is kept, and the roster test relies on that.
    for (const auto& l : this->janela.Linhas)
      if (!l.Removida) nomes << l.Arquivo;
    return nomes;
  }
};

using Siga2022 = SigaAnterior<TDmGeraArquivoTXT2021, 2022>;
using SigaAntigo = SigaAnterior<TDmGeraArquivoTXT, 2019>;

// The expected bytes are built by hand and not with the engine, so a change of width, padding,
// case or line end in the shared writer shows up here for the three profiles at once.
TEST_F(Siga2022, AThreeRowLayoutHasTheSameEnvelopeThroughEveryProfile) {
  const QString nome = u"Prefeitura Municipal de Jaçanã"_s;
  // The header is 1 + 15 + 10 + 8 + 4 + 10 + 4 + 100 + 10 = 162 characters: mark 0, file name,
  // date, time, a fixed 1, SIGA, the unit, the entity's name and sequence 1. The name goes in
  // upper case without accents here, while the detail rows keep both as stored.
  const QByteArray cabecalho =
      (u'0' + pad(QStringLiteral("Orgao"), 15) + QStringLiteral("05/04/2025") + QStringLiteral("10:20:30") +
       QStringLiteral("   1") + pad(QStringLiteral("SIGA"), 10) + QStringLiteral("  12") +
       pad(QStringLiteral("PREFEITURA MUNICIPAL DE JACANA"), 100) + num(QStringLiteral("1"), 10))
          .toLatin1();
  // Checks the expectation itself before it is used: a wrong pad above would otherwise look like a
  // fault of the engine.
  ASSERT_EQ(cabecalho.size(), 162);
  // Windows-1252: "ç" and "ã" are one byte each (0xE7, 0xE3).
  QByteArray esperado = cabecalho + "\r\n";
  // The literals are split after \xE7 because a hexadecimal escape takes in the hex digits that
  // follow it, and the "a" of "an" is one of them. This name fills its 30 places exactly, so no
  // blank stands between it and the sequence.
  esperado += "1  1" +
              QByteArray(
                  "Prefeitura Municipal de Ja\xE7"
                  "an\xE3") +
              "         2\r\n";
  // This name has 26 characters and gets 4 blanks. The padding counts characters of the one-byte
  // encoding; counted in UTF-8 bytes, the three accented letters would shorten it.
  esperado += "1  2" +
              QByteArray(
                  "C\xE2mara Municipal de Ja\xE7"
                  "an\xE3") +
              "    " + "         3\r\n";
  // 24 characters and 6 blanks make up the 30 places.
  esperado += "1  3" + QByteArray("Instituto de Previd\xEAncia") + "      " + "         4\r\n";
  // The closing line has mark 9 and no data. Its sequence is 5: one header, three rows and itself.
  esperado += "9         5\r\n";
  // Each pass writes Orgao.txt again in the same folder, so the bytes compared are those of the
  // profile just run. The profile's exercise is printed on failure to tell which one differs.
  for (const TSigaPerfil* perfil :
       {&TDmGeraArquivoTXT2025::Perfil(), &TDmGeraArquivoTXT2021::Perfil(), &TDmGeraArquivoTXT::Perfil()}) {
    // A list and an engine of their own for each pass keep the count and the title from being left
    // over from the profile before.
    TSigaJanelaMemoria lista;
    TSigaMotor motor(*dm, lista, *perfil);
    motor._PathTXT = saida->path() + u'/';
    motor._edUnidade = QStringLiteral("12");
    motor._LblNome = nome;
    // The fixture's clock gives the fixed 05/04/2025 10:20:30 of the expected header; with the
    // real time the comparison could not hold.
    motor.Agora = run->Agora;
    motor.GeraLayout(tresEntidades(QStringLiteral("Orgao.txt")));
    EXPECT_EQ(bytes(saida->path() + QStringLiteral("/Orgao.txt")), esperado) << perfil->Exercicio;
    ASSERT_NE(lista.linha(QStringLiteral("Orgao.txt")), nullptr);
    // The count includes the header and the closing line, so three entities give 5.
    EXPECT_EQ(lista.linha(QStringLiteral("Orgao.txt"))->Registros, 5);
    EXPECT_EQ(lista.linha(QStringLiteral("Orgao.txt"))->Titulo, u"Orçamento/Órgãos"_s);
  }
}

// Setting _DeletaArqEmBranco to false asks for blank files to be kept, and the file is removed all
// the same. What the user still sees is the list row, marked as having no data.
TEST_F(Siga2022, AFileWithoutRecordsIsDeletedEvenWhenBlankFilesAreAsked) {
  run->_DeletaArqEmBranco = false;
  run->GeraArquivoVazio(QStringLiteral("Cargo.txt"));
  EXPECT_FALSE(QFileInfo::exists(saida->path() + QStringLiteral("/Cargo.txt")));
  ASSERT_NE(janela.linha(QStringLiteral("Cargo.txt")), nullptr);
  EXPECT_EQ(janela.linha(QStringLiteral("Cargo.txt"))->Situacao, ISigaJanela::SemDados);
  run->_ChCheio = true;  // "Mostrar Somente os Arquivos Preenchidos": no row left
  run->GeraArquivoVazio(QStringLiteral("Processo.txt"));
  EXPECT_EQ(janela.linha(QStringLiteral("Processo.txt")), nullptr);
  EXPECT_FALSE(QFileInfo::exists(saida->path() + QStringLiteral("/Processo.txt")));
}

// The same rule in the older generator, which is a class of its own and could drift from the one
// of 2022.
TEST_F(SigaAntigo, AFileWithoutRecordsIsDeletedToo) {
  run->_DeletaArqEmBranco = false;
  run->GeraArquivoVazio(QStringLiteral("Cargo.txt"));
  EXPECT_FALSE(QFileInfo::exists(saida->path() + QStringLiteral("/Cargo.txt")));
  EXPECT_EQ(janela.linha(QStringLiteral("Cargo.txt"))->Situacao, ISigaJanela::SemDados);
}

// Three names are derived from one file name by different rules. A part number is dropped for the
// checklist (EMPENHO.TXT from Empenho_2.txt), and from the header too, except for Dotacao_2. The
// suffixes _RP and _OR go the other way: gone from the header, kept in the checklist. RespOrgao
// must not pick up the title of Orgao, although it ends with that name.
TEST_F(Siga2022, HeaderNamesChecklistNamesAndTitlesOfTheFiles) {
  struct Caso {
    const char* arquivo;
    const char* cabecalho;
    const char* checklist;
    const char* titulo;
  };
  const Caso casos[] = {
      {"PagEmp2_RP.txt", "PagEmp2", "PAGEMP2_RP.TXT", "Informes Mensais/Empenhos/Pagamentos2"},
      {"PagEmp2_OR.txt", "PagEmp2", "PAGEMP2_OR.TXT", "Informes Mensais/Empenhos/Pagamentos2"},
      {"Empenho_2.txt", "Empenho", "EMPENHO.TXT", ""},
      {"RecArrec_1.txt", "RecArrec", "RECARREC.TXT", ""},
      {"ContaCont_3.txt", "ContaCont", "CONTACONT.TXT", ""},
      {"Dotacao_2.txt", "Dotacao_2", "DOTACAO.TXT", ""},
      {"orgao.txt", "orgao", "ORGAO.TXT", "Orçamento/Órgãos"},
      {"RespOrgao.txt", "RespOrgao", "RESPORGAO.TXT", ""},
  };
  for (const Caso& c : casos) {
    const QString a = QString::fromLatin1(c.arquivo);
    EXPECT_EQ(TSigaMotor::NomeBaseCabecalho(a), QString::fromLatin1(c.cabecalho)) << c.arquivo;
    EXPECT_EQ(TSigaMotor::NomeChecklist(a), QString::fromLatin1(c.checklist)) << c.arquivo;
    EXPECT_EQ(TDmGeraArquivoTXT2021::Perfil().Titulo(a), QString::fromUtf8(c.titulo)) << c.arquivo;
  }
  // The overall bar does not move at the end of a part.
  run->GeraLayout(tresEntidades(QStringLiteral("Orgao.txt")));
  // A file written in one piece moves the overall bar by one.
  EXPECT_EQ(janela.Todos, 1);
  // Two rows per part split the three entities into two files, and the second is Empenho_2.txt.
  auto parte = tresEntidades(QStringLiteral("Empenho.txt"));
  parte.RegistrosPorParte = 2;
  run->GeraLayout(parte);
  EXPECT_EQ(janela.Todos, 2);  // the family counts once
  // Skips the mark 0 and reads the 15 places of the name: the header of the second part still says
  // Empenho, without the number.
  EXPECT_EQ(linhas(QStringLiteral("Empenho_2.txt")).first().mid(1, 15), pad(QStringLiteral("Empenho"), 15));
}

// Each profile carries its own title table. A name the older table does not know gives an empty
// title and no error, while the table of 2022 has a title for MovBancaria.txt.
TEST_F(SigaAntigo, TheOlderTitleTableStopsBeforeTheFilesOf2022) {
  const auto titulo = TDmGeraArquivoTXT::Perfil().Titulo;
  EXPECT_EQ(titulo(QStringLiteral("Orgao.txt")), u"Orçamento/Órgãos"_s);
  // The name is given in capitals here, so the search must not depend on case.
  EXPECT_EQ(titulo(QStringLiteral("EXECPUBLEMPI.TXT")),
            u"Informes Mensais/Executor da Publicidade- Empresa"_s);
  for (const char* sem : {"EstorRec.txt", "MovBancaria.txt", "LancExtraOrc.txt", "ConsContRazao.txt",
                          "EditalCadastro.txt", "RecArrec.txt"})
    EXPECT_EQ(titulo(QString::fromLatin1(sem)), QString()) << sem;
  EXPECT_EQ(TDmGeraArquivoTXT2021::Perfil().Titulo(QStringLiteral("MovBancaria.txt")),
            u"Informes Mensais/Movimentação Bancária"_s);
}

// The same revenue code can change kind with the year: 91110000 is 2300 in 2019 but 1000 in 2018,
// while 97210000 is 2201 in both.
TEST_F(SigaAntigo, TheRevenueKindDependsOnTheExercise) {
  struct Caso {
    const char* exercicio;
    const char* codigo;
    const char* tipo;
  };
  const Caso casos[] = {{"2019", "91110000", "2300"}, {"2018", "91110000", "1000"},
                        {"2019", "97210000", "2201"}, {"2018", "97210000", "2201"},
                        {"2018", "92100000", "2100"}, {"2021", "91400000", "2304"},
                        {"2016", "11120000", "1000"}};
  for (const Caso& c : casos) {
    // RetornaTipoReceita receives the code alone and takes the exercise from this global, so it
    // has to be set before each call.
    ExercicioAtual = QString::fromLatin1(c.exercicio);
    EXPECT_EQ(TDmGeraArquivoTXT::RetornaTipoReceita(QString::fromLatin1(c.codigo)),
              QString::fromLatin1(c.tipo))
        << c.exercicio << " " << c.codigo;
  }
  // The function of the 2022 profile is also asked with shorter codes, of seven and four digits,
  // so the kind must follow from the leading digits. ExercicioAtual still holds 2016 from the last
  // case.
  EXPECT_EQ(TDmGeraArquivoTXT2021::Perfil().TipoReceita(QStringLiteral("9110000")), QStringLiteral("2300"));
  EXPECT_EQ(TDmGeraArquivoTXT2021::Perfil().TipoReceita(QStringLiteral("9210")), QStringLiteral("2100"));
  EXPECT_EQ(TDmGeraArquivoTXT2021::Perfil().TipoReceita(QStringLiteral("1112")), QStringLiteral("1000"));
}

TEST_F(Siga2022, TwoErrorsOfAFileAreTwoLogRowsAndOneRowWithErrors) {
  TSigaLayout l = tresEntidades(QStringLiteral("Orgao.txt"));
  // Called by GeraLayout for the rows as they are written. Entity 1 passes, while entities 2 and 3
  // log one error each. The error names the file in capitals and must still reach the list row of
  // Orgao.txt.
  l.AntesDoRegistro = [&](const TSigaLinha& linha) {
    if (linha.texto(QStringLiteral("EMPRESA")) != u"1")
      run->GravaErro(QStringLiteral("ORGAO.TXT"), linha.texto(QStringLiteral("EMPRESA")).toInt(),
                     QStringLiteral("TIPO"), QStringLiteral("(EMPRESA)"), QString(300, u'x'),
                     QString(260, u's'));
  };
  run->GeraLayout(l);
  ASSERT_EQ(janela.Linhas.size(), 1);
  EXPECT_EQ(janela.Linhas[0].Status, QStringLiteral("COM ERROS!"));
  EXPECT_EQ(janela.Linhas[0].Situacao, ISigaJanela::ComErros);
  EXPECT_EQ(linhas(QStringLiteral("Orgao.txt")).size(), 5);  // the file is still written whole
  EXPECT_EQ(run->cdsXML_Erros.RecordCount(), 2);
  run->cdsXML_Erros.First();
  // The number handed to GravaErro is the entity's, so the first error carries 2.
  EXPECT_EQ(run->cdsXML_Erros.FieldByName(QStringLiteral("SEQ")).AsInteger(), 2);
  // Both long texts passed, of 300 and 260 characters, exceed the 256 that are kept; the excess is
  // cut and the row is still stored.
  EXPECT_EQ(run->cdsXML_Erros.FieldByName(QStringLiteral("ERRO")).AsString().size(), 256);
  EXPECT_TRUE(run->GeracaoComErros);
}

// Three cases: 01 has the differing court code 99 and is changed, 02 already agrees, and 03 has
// none and stays null. The log must hold a row for the first one alone.
TEST_F(Siga2022, TheSourcesOfFundsTakeTheirOwnCodeAsCourtCodeAndTheChangeIsLogged) {
  exec(
      QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGOTCE) VALUES ('01', '99');"
                     "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGOTCE) VALUES ('02', '02');"
                     "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGOTCE) VALUES ('03', NULL)"));
  // The data module keeps a plain pointer to this local object, so the pointer is cleared at the
  // end of the test, before the object goes out of scope.
  TdmLog log(dm->Conexao);
  dm->Log = &log;
  EXPECT_TRUE(run->btnGeraArquivo_Click());  // nothing ticked: the run still prepares itself
  TFDQuery q(&dm->Conexao);
  // COALESCE turns null into "-", so a code left null can be told from one that was filled in.
  q.setSQL(QStringLiteral("SELECT FONCODIGO, COALESCE(FONCODIGOTCE, '-') FROM FONCODIGO ORDER BY 1"));
  QStringList fontes;
  for (q.Open(); !q.Eof(); q.Next()) fontes << q.Fields(0).AsString() + u'=' + q.Fields(1).AsString();
  q.Close();
  EXPECT_EQ(fontes, (QStringList{"01=01", "02=02", "03=-"}));
  q.setSQL(QStringLiteral("SELECT TABELA, ACAO, LOG FROM LOG_DB"));
  q.Open();
  ASSERT_FALSE(q.Eof());
  EXPECT_EQ(q.Fields(0).AsString().trimmed(), QStringLiteral("FONCODIGO"));
  EXPECT_TRUE(q.Fields(2).AsString().contains(QStringLiteral("FONCODIGO 01: FONCODIGOTCE de 99 para 01")));
  // There is no second log row: the source that already agreed and the null one leave no trace.
  q.Next();
  EXPECT_TRUE(q.Eof());
  dm->Log = nullptr;
}

// The entity's lock date of 31 March 2022 holds back the update, so the 99 that the test above
// sees rewritten stays as it is, and the user gets no box about it.
TEST_F(Siga2022, AClosedMonthKeepsItsSourcesOfFundsAsSent) {
  exec(
      QStringLiteral("INSERT INTO FONCODIGO (FONCODIGO, FONCODIGOTCE) VALUES ('01', '99');"
                     "UPDATE TABEMPRESA SET TRAVADIARIO = '2022-03-31' WHERE EMPRESA = 1"));
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  TFDQuery q(&dm->Conexao);
  q.setSQL(QStringLiteral("SELECT FONCODIGOTCE FROM FONCODIGO"));
  q.Open();
  EXPECT_EQ(q.Fields(0).AsString(), QStringLiteral("99"));
  EXPECT_TRUE(caixas.texts().isEmpty());
}

// The account belongs to entity 3, yet it stops the whole run: three groups are ticked, none of
// them lists a file and the result is false. The error log is written nevertheless.
TEST_F(Siga2022, ABankAccountOfAnotherEntityStopsTheRunBeforeAnyFile) {
  contaSemSequencial(3);
  run->_CheckBAS = run->_CheckORC = run->_CheckMEN = true;
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text,
            u"Entidade: 3\rDefina os Códigos Sequênciais para as Contas Correntes \r"
            u"Para isso Utilize o Menu Utilitários:\r   >> Código Sequencial das "
            u"Contas Correntes"_s);
  EXPECT_EQ(caixas.boxes()[0].Type, TMsgDlgType::mtInformation);
  EXPECT_TRUE(janela.Linhas.isEmpty());
  EXPECT_TRUE(QFileInfo::exists(saida->path() + QStringLiteral("/LOG_ERROS.XML")));
}

// With the account in entity 1 the check bites later, at the monthly group. The result is false
// although budget files have been written, so a false result does not mean an empty folder.
TEST_F(Siga2022, AnAccountOfTheEntityStopsTheMonthlyGroupOnly) {
  contaSemSequencial(1);
  run->_CheckORC = run->_CheckMEN = true;
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  const QStringList nomes = arquivosListados();
  EXPECT_TRUE(nomes.contains(QStringLiteral("Orgao.txt")));  // the budget group ran
  EXPECT_TRUE(nomes.contains(QStringLiteral("AlienacaoBEM.txt")));
  EXPECT_FALSE(nomes.contains(QStringLiteral("AltOrc.txt")));
  EXPECT_FALSE(nomes.contains(QStringLiteral("Processo.txt")));
  EXPECT_EQ(caixas.texts().size(), 1);
}

TEST_F(Siga2022, TheRosterOf2022InOrder) {
  run->_CheckBAS = run->_CheckPRO = run->_CheckORC = run->_CkConsumo = run->_CkConsolidado = run->_CkLicit =
      run->_CkContratos = run->_CkConv = true;
  // True here together with GeracaoComErros: the result says that the run reached its end, and
  // errors of single files have to be read from the flag.
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(run->GeracaoComErros);  // no court chart of accounts here: the chart fails
  const QStringList nomes = arquivosListados();
  ASSERT_GE(nomes.size(), 10);
  // The order of the first files is part of the expectation, since the list follows the steps of
  // the run.
  EXPECT_EQ(nomes.mid(0, 6), (QStringList{"Cargo.txt", "Fonte.txt", "ContaCont.txt", "Programappa.txt",
                                          "IndProg.txt", "Orgao.txt"}));
  // Not in the checklist: never listed.
  EXPECT_FALSE(nomes.contains(QStringLiteral("Alienacao.txt")));
  EXPECT_FALSE(nomes.contains(QStringLiteral("EditPregaoElet.txt")));
  EXPECT_EQ(janela.linha(QStringLiteral("Cargo.txt"))->Situacao, ISigaJanela::SemDados);
  EXPECT_EQ(janela.linha(QStringLiteral("Orgao.txt"))->Situacao, ISigaJanela::SemDados);
  EXPECT_FALSE(run->ArquivosNaoDisponiveis.contains(QStringLiteral("Orgao.txt")));
  // Every layout of these groups is written now.
  EXPECT_TRUE(run->ArquivosNaoDisponiveis.isEmpty()) << run->ArquivosNaoDisponiveis.join(u' ').toStdString();
  // The length of both rosters is fixed here, so a step added or taken out has to be reflected in
  // these numbers.
  EXPECT_EQ(TDmGeraArquivoTXT2021::Roteiro().size(), 104u);
  EXPECT_EQ(TDmGeraArquivoTXT::Roteiro().size(), 106u);
}

// Neither reconciliation file is ticked, and the notice still comes, once. It does not stop the
// run, as Processo.txt is listed after it.
TEST_F(Siga2022, TheNoticeOfTheReconciliationSequencesIsGivenOnceAndTheRunGoesOn) {
  run->_CheckMEN = true;
  janela.Desmarcados = {QStringLiteral("CONCILIA.TXT"), QStringLiteral("REGULARIZA.TXT")};
  run->btnGeraArquivo_Click();
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text,
            u"É necessário gerar as sequências de Conciliação e Regularização.\r"
            u"Menu Lateral Módulo Contas >> Conciliação"_s);
  EXPECT_TRUE(arquivosListados().contains(QStringLiteral("Processo.txt")));
}

TEST_F(SigaAntigo, TheReconciliationNoticeOnlyWithAReconciliationFileTicked) {
  run->_CheckMEN = true;
  usaExercicio(2019);
  janela.Desmarcados = {QStringLiteral("CONCILIA.TXT"), QStringLiteral("REGULARIZA.TXT")};
  run->btnGeraArquivo_Click();
  EXPECT_TRUE(caixas.boxes().isEmpty());
  // REGULARIZA.TXT is now ticked, and that one file is enough to bring up the notice. The list is
  // emptied first because the same run object is used twice.
  janela.Desmarcados = {QStringLiteral("CONCILIA.TXT")};
  janela.Linhas.clear();
  run->btnGeraArquivo_Click();
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Aviso"));
  EXPECT_EQ(caixas.boxes()[0].Type, TMsgDlgType::mtWarning);
}

TEST_F(SigaAntigo, OutdatedPaymentsStopTheRunInABoxOfItsOwn) {
  usaExercicio(2019);
  exec(
      QStringLiteral("INSERT INTO ORDPAG (ORDPG, EMPRESA, COMP, DTPAG, DATAE, ORDPGSEQ) VALUES (1, 1, 'S', "
                     "'2019-03-10', '2019-02-01', 5);"
                     "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ) VALUES (1, 1, 4)"));
  run->_CheckMEN = true;
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Geração Interrompida!!!"));
  EXPECT_EQ(caixas.boxes()[0].Type, TMsgDlgType::mtError);
  EXPECT_EQ(
      caixas.boxes()[0].Text,
      u"Foram encontrados alguns pagamentos desatualizados!\rEmpresa: 1 e Mês: 2\rEntre no módulo contas, "
      u"no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - \"8-Efetuar Rateio dos cheques p/ empenhos\""_s);
  EXPECT_TRUE(janela.Linhas.isEmpty());
}

TEST_F(SigaAntigo, TheNonBudgetEntriesAreReportedBefore2017Only) {
  run->_CheckMEN = true;
  for (int ano : {2016, 2017}) {
    usaExercicio(ano);
    // The window is shared by both passes. Without clearing it, the rows of 2016 would still be
    // there when 2017 expects those files to be absent.
    janela.Linhas.clear();
    janela.Desmarcados = {QStringLiteral("CONCILIA.TXT"), QStringLiteral("REGULARIZA.TXT")};
    run->btnGeraArquivo_Click();
    const QStringList nomes = arquivosListados();
    EXPECT_EQ(nomes.contains(QStringLiteral("LancExtraOrc.txt")), ano == 2016) << ano;
    EXPECT_EQ(nomes.contains(QStringLiteral("EstLancExtraOrc.txt")), ano == 2016) << ano;
    EXPECT_TRUE(nomes.contains(QStringLiteral("DespPessoal.txt"))) << ano;
    EXPECT_FALSE(nomes.contains(QStringLiteral("RestoPagar.txt"))) << ano;  // December only
  }
}

// Entity 7 is padded to three digits and the month to two, giving ENT007/201903 under the chosen
// folder. The run changes _PathTXT itself and creates the folders.
TEST_F(SigaAntigo, OneSubFolderPerEntityAndMonth) {
  usaExercicio(2019);
  exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (7, 'Fundo', 2, 12)"));
  run->_edEmpresa = QStringLiteral("7");
  run->_CkPastas = true;
  run->_CheckBAS = true;
  EXPECT_TRUE(QFileInfo(saida->path()).isDir());
  run->btnGeraArquivo_Click();
  // cleanPath takes off a closing slash, so the comparison holds with or without one.
  EXPECT_EQ(QDir::cleanPath(run->_PathTXT), saida->path() + QStringLiteral("/ENT007/201903"));
  EXPECT_TRUE(QFileInfo(saida->path() + QStringLiteral("/ENT007/201903")).isDir());
}

TEST_F(SigaAntigo, TheStopIsToldOnceInABoxTitledAtencao) {
  usaExercicio(2019);
  run->_CheckBAS = run->_CheckORC = true;
  // The hook stands in for the user pressing stop. It sets the flag once Cargo.txt is in the list,
  // so the run ends after that file, and the budget group, also ticked, lists nothing.
  janela.AoProcessarEventos = [&] {
    if (janela.linha(QStringLiteral("Cargo.txt"))) run->GeracaoCancelada = true;
  };
  EXPECT_FALSE(run->btnGeraArquivo_Click());
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text, QStringLiteral("Operação Cancelada!!"));
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Atenção"));
  EXPECT_EQ(arquivosListados(), QStringList{QStringLiteral("Cargo.txt")});
}

// The column NAO_HA does not exist, so the query fails inside ExecutaEscritor. The wrapper keeps
// the failure from reaching the test, marks the row and notes the name in ArquivosComFalha; the
// next file is then written whole, with its 5 lines.
TEST_F(SigaAntigo, AQueryThatFailsLeavesNoFileAndTheRunGoesOn) {
  TSigaLayout l = tresEntidades(QStringLiteral("Orgao.txt"));
  l.Consulta = [](const TSigaContexto&) { return QStringLiteral("SELECT NAO_HA FROM TABEMPRESA"); };
  run->ExecutaEscritor(QStringLiteral("Orgao.txt"), [&] { run->GeraLayout(l); });
  run->ExecutaEscritor(QStringLiteral("UnidOrca.txt"),
                       [&] { run->GeraLayout(tresEntidades(QStringLiteral("UnidOrca.txt"))); });
  EXPECT_FALSE(QFileInfo::exists(saida->path() + QStringLiteral("/Orgao.txt")));
  EXPECT_EQ(janela.linha(QStringLiteral("Orgao.txt"))->Status, QStringLiteral("COM ERROS!"));
  EXPECT_EQ(linhas(QStringLiteral("UnidOrca.txt")).size(), 5);
  EXPECT_EQ(run->ArquivosComFalha, QStringList{QStringLiteral("Orgao.txt")});
}

}  // namespace
