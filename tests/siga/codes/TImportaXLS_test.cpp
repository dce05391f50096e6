// The court reference-table tool: each table built from a small workbook
// made here, checked field by field in the XML it writes; the set of the
// exercise; and a missing, unreadable or incomplete workbook leaving the
// previous table as it was.
#include "siga/codes/TImportaXLS.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

#include "core/data/ClientDataSet.h"
#include "siga/codes/TfrmImportaXLS.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"
#include "tests/siga/codes/PlanilhasTeste.h"

namespace {

// Rows of a written table: "FIELD=value" joined by "|".
QStringList linhas(const QString& arquivo) {
  // The rows are read back by reopening the written XML in a new dataset, so the tests compare
  // what is on disk. Fields are walked by index, which makes their order part of the comparison,
  // and a field without a value shows as "NAME=".
  TClientDataSet t(TClientDataSet::Kind::Plain);
  t.FileName = arquivo;
  t.Open();
  QStringList out;
  for (t.First(); !t.Eof(); t.Next()) {
    QStringList l;
    for (int i = 0; i < t.FieldCount(); ++i) l << t.Fields(i).FieldName() + u'=' + t.Fields(i).AsString();
    out << l.join(u'|');
  }
  return out;
}

// "NAME:type:size" of the fields of a written table.
QStringList campos(const QString& arquivo) {
  // Only ftInteger is told apart. A field of any other type is reported as "s", so the size is
  // what distinguishes those, as in "ANO:s:4" against "SEQ:i:0".
  TClientDataSet t(TClientDataSet::Kind::Plain);
  t.FileName = arquivo;
  t.Open();
  QStringList out;
  for (int i = 0; i < t.FieldCount(); ++i)
    out << QStringLiteral("%1:%2:%3")
               .arg(t.Fields(i).FieldName(), t.Fields(i).DataType() == TFieldType::ftInteger
                                                 ? QStringLiteral("i")
                                                 : QStringLiteral("s"))
               .arg(t.Fields(i).Size());
  return out;
}

// A file that cannot be opened and an empty file both give an empty array, so a caller comparing
// two results must first check that one of them is not empty.
QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Google Test builds a new fixture for each test, so each one starts with its own temporary
// folder. That folder holds the workbooks and also receives the tables, and no table is carried
// from one test to the next.
class ImportaXLS : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
  QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
  // The message is cleared first, so the text in erro after a call belongs to that call. Each call
  // uses a new TImportaXLS, so the tables on disk are the only thing one import leaves for the
  // next.
  bool gera(TImportaXLS::TTabela t, int exercicio, const QString& planilha) {
    erro.clear();
    return TImportaXLS().Gera(t, exercicio, planilha, pasta.path(), erro);
  }

  QTemporaryDir pasta;
  QString erro;
};

// An invalid QVariant, used in the row lists as a cell without a value.
const QVariant nada;

TEST_F(ImportaXLS, RevenueTableOfBothSets) {
  // Columns 1, 2 and 4 feed the table and the "x" in column 3 is ignored. "sim" is reduced to "S",
  // the number 11125011.0 becomes "11125011", and the name of 255 characters just fills its field.
  // Reading stops at the first row whose code is empty, so code "9" below it must not appear.
  criaXlsx(caminho("rec.xlsx"), {{{"1112.50.1.1", "IPTU", nada, "sim"},
                                  {11125011.0, "Imposto Predial", "x", "N"},
                                  {"1.7", QString(255, u'A'), nada, nada},
                                  {nada, "depois da linha vazia", nada, "S"},
                                  {"9", "não lida", nada, "S"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("rec.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA:s:30", "NOME:s:255", "INFORMADA:s:1"}));
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA=1112.50.1.1|NOME=IPTU|INFORMADA=S",
                         "RECEITA=11125011|NOME=Imposto Predial|INFORMADA=N",
                         "RECEITA=1.7|NOME=" + QString(255, u'A') + "|INFORMADA="}));
  // The same workbook for exercise 2022 goes to the 2019 file, while 2025 went to the 2023 one:
  // the exercise picks the file name.
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2022, caminho("rec.xlsx")));
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2019.XML")).size(), 3);
}

TEST_F(ImportaXLS, ExpenseAndSourceTablesReadTheirSheets) {
  const Folha vazia;
  // The tables find their sheet by position, expenses on the second and sources on the third, so
  // the empty first sheet is needed to keep the others in place.
  criaXlsx(caminho("tab.xlsx"),
           {vazia,
            {{"2025", "3.1.90.11", "Vencimentos"}, {"2025", "3.3.90.30", "Material de Consumo"}},
            {{2025.0, "1500", "Recursos não Vinculados de Impostos"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Despesas, 2024, caminho("tab.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_DESPESA_2023.XML")),
            (QStringList{"ANO:s:4", "CODIGO:s:30", "DESCRICAO:s:255"}));
  EXPECT_EQ(linhas(caminho("BA_DESPESA_2023.XML")),
            (QStringList{"ANO=2025|CODIGO=3.1.90.11|DESCRICAO=Vencimentos",
                         "ANO=2025|CODIGO=3.3.90.30|DESCRICAO=Material de Consumo"}));
  EXPECT_TRUE(linhas(caminho("BA_DESPESA_2023_BA.XML")).isEmpty());  // written empty
  // Comparing the fields as well shows that the second file has the full structure of the first
  // and lacks only its rows.
  EXPECT_EQ(campos(caminho("BA_DESPESA_2023_BA.XML")), campos(caminho("BA_DESPESA_2023.XML")));
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Fontes, 2024, caminho("tab.xlsx")));
  EXPECT_EQ(linhas(caminho("BA_FONTE_RECURSO_2023.XML")),
            QStringList{"ANO=2025|CODIGO=1500|DESCRICAO=Recursos não Vinculados de Impostos"});
  // The row says 2025 and the exercise is 2020, yet the row is kept: the exercise selects the
  // output file and does not filter rows by their year.
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Fontes, 2020, caminho("tab.xlsx")));
  EXPECT_EQ(linhas(caminho("FONTE_RECURSO_2012_BA.XML")).size(), 1);
}

TEST_F(ImportaXLS, ChartOf2023DerivesSuperiorAndIsf) {
  // Builds one row of thirteen columns. Only the sequence, code, superior (column 9) and ISF text
  // (column 13) vary, since those are what the test derives values from.
  auto conta = [](double seq, const char* codigo, QVariant sup, const char* isf) {
    return QVariantList{seq, codigo, "Conta", "Ativa", nada, nada, "D", "S", sup, "Analítica", "N", "N", isf};
  };
  // The superior is given as the text "NULL", as 1, as an empty cell and as 2, and must come out
  // as 0, 1, 0 and 2. The ISF texts must become F, P, X when both words are present, and empty for
  // an empty cell.
  criaXlsx(
      caminho("pc.xlsx"),
      {{conta(1, "1.0.0.0.0.00.00", "NULL", "Financeiro"), conta(2, "1.1.0.0.0.00.00", 1.0, "Permanente"),
        conta(3, "1.1.1.0.0.00.00", nada, "Financeiro / Permanente"), conta(4, "1.1.2.0.0.00.00", 2.0, "")}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::PlanoContas, 2025, caminho("pc.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_PLANO_CONTAS_2023.XML")),
            (QStringList{"ANO:s:4", "CODIGO:s:30", "DESCRICAO:s:255", "SEQ:i:0", "SEQ_SUPERIOR:i:0",
                         "TIPO:s:1", "TIPO_CONTA_CONTABIL:s:255", "NATUREZA:s:1", "BANCARIA:s:1",
                         "STATUS:s:10", "RETENCAO:s:1", "ISF:s:1", "EXTRAORCAMENTARIA:s:1"}));
  // The part shared by the four expected rows. TIPO stays empty, and ANO in the rows below is 2023
  // although the exercise asked for is 2025.
  const QString resto =
      "|TIPO=|TIPO_CONTA_CONTABIL=Analítica|NATUREZA=D|BANCARIA=S|STATUS=Ativa|RETENCAO=N|ISF=";
  EXPECT_EQ(linhas(caminho("BA_PLANO_CONTAS_2023.XML")),
            (QStringList{"ANO=2023|CODIGO=1.0.0.0.0.00.00|DESCRICAO=Conta|SEQ=1|SEQ_SUPERIOR=0" + resto +
                             "F|EXTRAORCAMENTARIA=N",
                         "ANO=2023|CODIGO=1.1.0.0.0.00.00|DESCRICAO=Conta|SEQ=2|SEQ_SUPERIOR=1" + resto +
                             "P|EXTRAORCAMENTARIA=N",
                         "ANO=2023|CODIGO=1.1.1.0.0.00.00|DESCRICAO=Conta|SEQ=3|SEQ_SUPERIOR=0" + resto +
                             "X|EXTRAORCAMENTARIA=N",
                         "ANO=2023|CODIGO=1.1.2.0.0.00.00|DESCRICAO=Conta|SEQ=4|SEQ_SUPERIOR=2" + resto +
                             "|EXTRAORCAMENTARIA=N"}));
}

TEST_F(ImportaXLS, ChartUpTo2022ReadsItsOwnColumns) {
  // In this layout the sequence is in column 1, the code in column 10 and the last value in column
  // 22. RPPS keeps the whole "SIM", unlike INFORMADA in the revenue table, which is cut to one
  // letter.
  QVariantList l = {7.0,  nada, nada, nada, nada,  nada,    nada,      nada, nada, "1.1.1.1.1.00.00", "Caixa",
                    nada, "D",  "S",  "N",  "FED", "Ativa", "Detalhe", "F",  "M",  "Lei 4320",        "SIM"};
  criaXlsx(caminho("pc19.xlsx"), {{l}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::PlanoContas, 2021, caminho("pc19.xlsx"))) << erro.toStdString();
  EXPECT_EQ(
      linhas(caminho("PLANO_CONTAS_2019_BA.XML")),
      QStringList{
          "ANO=2019|CODIGO=1.1.1.1.1.00.00|DESCRICAO=Caixa|SEQ=7|TIPO=|NATUREZA=D|BANCARIA=S|RETENCAO=N|"
          "FEDERACAO=FED|STATUS=Ativa|NIVEL_DETALHADO=Detalhe|ISF=F|ENTE=M|FUNDAMENTO=Lei 4320|RPPS=SIM"});
}

TEST_F(ImportaXLS, OlderBinaryWorkbooksGiveTheSameTables) {
  // One binary file serves two tables, revenue from its first sheet and expenses from its second.
  // The accents of "Água" and the lower-case "n" check text decoding and the change to upper case
  // in this format too.
  criaXls(caminho("rec.xls"), {{{"1112.50.1.1", "IPTU Predial e Territorial", nada, "sim"},
                                {11125011.0, "Taxa de Água", nada, "n"}},
                               {{"2025", "3.1.90.11", "Vencimentos"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("rec.xls"))) << erro.toStdString();
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA=1112.50.1.1|NOME=IPTU Predial e Territorial|INFORMADA=S",
                         "RECEITA=11125011|NOME=Taxa de Água|INFORMADA=N"}));
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Despesas, 2025, caminho("rec.xls"))) << erro.toStdString();
  EXPECT_EQ(linhas(caminho("BA_DESPESA_2023.XML")),
            QStringList{"ANO=2025|CODIGO=3.1.90.11|DESCRICAO=Vencimentos"});
}

TEST_F(ImportaXLS, BadWorkbooksLeaveThePreviousTable) {
  criaXlsx(caminho("bom.xlsx"), {{{"1", "Receita", nada, "S"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("bom.xlsx")));
  // The bytes of a good table are kept here and compared after the failed imports below, so a
  // rewrite with different content would be noticed.
  const QByteArray antes = conteudo(caminho("BA_RECEITAS_2023.XML"));
  ASSERT_FALSE(antes.isEmpty());

  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("nao_existe.xlsx")));
  EXPECT_EQ(erro, QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"));

  QFile lixo(caminho("lixo.xlsx"));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("isto não é uma planilha");
  lixo.close();
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("lixo.xlsx")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler a planilha "))) << erro.toStdString();
  // The same unreadable bytes are tried under the binary extension. Only the ending of the message
  // is checked here.
  QFile::copy(caminho("lixo.xlsx"), caminho("lixo.xls"));
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("lixo.xls")));
  EXPECT_TRUE(erro.endsWith(QStringLiteral("Importação Cancelada!!!")));

  // The message asks for columns 1 to 2 only, although INFORMADA comes from column 4.
  criaXlsx(caminho("curta.xlsx"), {{{"1"}, {"2"}}});  // no name column
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("curta.xlsx")));
  EXPECT_TRUE(
      erro.endsWith(QStringLiteral("curta.xlsx não tem a folha 1 com as colunas 1 a 2 esperadas. "
                                   "Importação Cancelada!!!")))
      << erro.toStdString();
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Despesas, 2025, caminho("bom.xlsx")));  // no second sheet

  // SEQ must be a whole number that fits 32 bits: a text, a value above 2147483647 and a fraction
  // are each refused. The message quotes 3000000000 in plain digits, without an exponent.
  const std::pair<QVariant, const char*> seqs[] = {
      {"abc", "abc"}, {3000000000.0, "3000000000"}, {1.5, "1.5"}};
  for (const auto& [seq, texto] : seqs) {
    criaXlsx(caminho("seq.xlsx"), {{{seq, "1.0", "Conta"}}});
    EXPECT_FALSE(gera(TImportaXLS::TTabela::PlanoContas, 2025, caminho("seq.xlsx")));
    EXPECT_EQ(erro, QStringLiteral("O valor '%1' da linha 1, coluna 1, não é um número inteiro (campo SEQ). "
                                   "Importação Cancelada!!!")
                        .arg(QString::fromLatin1(texto)))
        << erro.toStdString();
  }
  // No chart existed before these refusals, so none may exist after them, not even an empty one.
  EXPECT_FALSE(QFile::exists(caminho("BA_PLANO_CONTAS_2023.XML")));

  // A value longer than its field is named, not cut.
  criaXlsx(caminho("longa.xlsx"),
           {{{"1", "Receita", nada, "S"}, {"1.2", QString(200, u'B') + QString(56, u'C'), nada, "S"}}});
  // 200 plus 56 letters make 256, one more than NOME accepts. The message shows the first 57 and
  // "...", 60 characters in all. The valid first row does not save the import.
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("longa.xlsx")));
  EXPECT_EQ(erro,
            QStringLiteral("O valor '%1...' da linha 2, coluna 2, tem 256 caracteres e o campo NOME aceita "
                           "255. Importação Cancelada!!!")
                .arg(QString(57, u'B')));
  // The code has 33 characters against a limit of 30, and being short it is quoted whole.
  criaXlsx(caminho("codigo.xlsx"), {{}, {{"2025", "3.1.90.11.00.00.00.00.00.00.00.00", "Vencimentos"}}});
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Despesas, 2025, caminho("codigo.xlsx")));
  EXPECT_EQ(erro, QStringLiteral("O valor '3.1.90.11.00.00.00.00.00.00.00.00' da linha 1, coluna 2, tem 33 "
                                 "caracteres e o campo CODIGO aceita 30. Importação Cancelada!!!"));

  // A sheet beyond the limits of a spreadsheet refuses the file.
  criaXlsxCru(caminho("enorme.xlsx"), QStringLiteral("<row r=\"2000000000\"><c><v>1</v></c></row>"));
  // The reason given by the workbook reader is placed between the path, in native separators, and
  // the usual cancellation ending.
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("enorme.xlsx")));
  EXPECT_EQ(erro,
            QStringLiteral("Não foi possível ler a planilha %1: a folha 1 tem a linha \"2000000000\" (as "
                           "linhas de uma planilha vão de 1 a 1.048.576). Importação Cancelada!!!")
                .arg(QDir::toNativeSeparators(caminho("enorme.xlsx"))));

  EXPECT_EQ(conteudo(caminho("BA_RECEITAS_2023.XML")), antes);
  // An empty first row gives an empty table.
  criaXlsx(caminho("vazia.xlsx"), {{{nada, "sem código"}}});
  // An empty code in the first row is a success with no rows, so here the previous table is
  // replaced, unlike in the failures above.
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("vazia.xlsx"))) << erro.toStdString();
  EXPECT_TRUE(linhas(caminho("BA_RECEITAS_2023.XML")).isEmpty());
}

TEST_F(ImportaXLS, TheWindowBuildsTheChosenTableOfTheExercise) {
  // The locals are destroyed in reverse order, so the form goes before the Tdm it was given, and
  // that before the database.
  DmAmbienteFake ambiente;
  auto db = TestDatabase::exercise();
  // The window has no exercise box set here; the "2022" given to the Tdm is what leads to the 2019
  // file.
  auto dm = TdmDeTeste(ambiente, db->params(), QStringLiteral("2022"));
  MessageRecorder caixas;
  criaXlsx(caminho("rec.xlsx"), {{{"1", "Receita", nada, "s"}}});
  TfrmImportaXLS f(*dm);
  f.edCaminho->setText(caminho("rec.xlsx"));
  f.edSalvar->setText(pasta.path());
  f.RbRec->setChecked(true);
  f.BitAgis->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2019.XML")), QStringList{"RECEITA=1|NOME=Receita|INFORMADA=S"});
  // Cleared so that the next comparison sees only the message of the second click.
  caixas.clear();
  f.edCaminho->setText(caminho("outra.xlsx"));
  f.BitAgis->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});
}

}  // namespace
