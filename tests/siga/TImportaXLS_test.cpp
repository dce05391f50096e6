// The court reference-table tool: each table built from a small workbook
// made here, checked field by field in the XML it writes; the set of the
// exercise; and a missing, unreadable or incomplete workbook leaving the
// previous table as it was.
#include "siga/TImportaXLS.h"

#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVariant>

#include "core/data/ClientDataSet.h"
#include "siga/TfrmImportaXLS.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

namespace {

using Folha = QList<QVariantList>;  // rows of cells: QString text, double number, invalid = no cell

QString celulaXml(int r, int c, const QVariant& v, QStringList& textos) {
  QString ref;
  for (int n = c + 1; n > 0; n = (n - 1) / 26) ref.prepend(QChar(u'A' + (n - 1) % 26));
  ref += QString::number(r + 1);
  if (v.typeId() == QMetaType::Double)
    return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref).arg(v.toDouble(), 0, 'g', 15);
  textos << v.toString().toHtmlEscaped();
  return QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(textos.size() - 1);
}

// A workbook as spreadsheet programs write it: the package's parts, texts
// in the shared strings, numbers in the cells.
void criaXlsx(const QString& arquivo, const QList<Folha>& folhas) {
  QStringList textos;
  QList<QByteArray> partes;
  for (const Folha& f : folhas) {
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (int r = 0; r < f.size(); ++r) {
      x += QStringLiteral("<row r=\"%1\">").arg(r + 1);
      for (int c = 0; c < f[r].size(); ++c)
        if (f[r][c].isValid()) x += celulaXml(r, c, f[r][c], textos);
      x += QStringLiteral("</row>");
    }
    partes << (x + QStringLiteral("</sheetData></worksheet>")).toUtf8();
  }
  QString wb = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
  QString rels = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  for (int i = 0; i < partes.size(); ++i) {
    wb += QStringLiteral("<sheet name=\"Folha%1\" sheetId=\"%1\" r:id=\"rId%1\"/>").arg(i + 1);
    rels += QStringLiteral(
                "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                .arg(i + 1);
  }
  QString sst = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
  for (const QString& t : textos) sst += QStringLiteral("<si><t>%1</t></si>").arg(t);
  QuaZip zip(arquivo);
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  auto parte = [&](const QString& nome, const QByteArray& dados) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)));
    f.write(dados);
    f.close();
  };
  parte(QStringLiteral("xl/workbook.xml"), (wb + QStringLiteral("</sheets></workbook>")).toUtf8());
  parte(QStringLiteral("xl/_rels/workbook.xml.rels"), (rels + QStringLiteral("</Relationships>")).toUtf8());
  parte(QStringLiteral("xl/sharedStrings.xml"), (sst + QStringLiteral("</sst>")).toUtf8());
  for (int i = 0; i < partes.size(); ++i)
    parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), partes[i]);
  zip.close();
}

// Rows of a written table: "FIELD=value" joined by "|".
QStringList linhas(const QString& arquivo) {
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

QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class ImportaXLS : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
  QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
  bool gera(TImportaXLS::TTabela t, int exercicio, const QString& planilha) {
    erro.clear();
    return TImportaXLS().Gera(t, exercicio, planilha, pasta.path(), erro);
  }

  QTemporaryDir pasta;
  QString erro;
};

const QVariant nada;

TEST_F(ImportaXLS, RevenueTableOfBothSets) {
  criaXlsx(caminho("rec.xlsx"), {{{"1112.50.1.1", "IPTU", nada, "sim"},
                                  {11125011.0, "Imposto Predial", "x", "N"},
                                  {"1.7", QString(300, u'A'), nada, nada},
                                  {nada, "depois da linha vazia", nada, "S"},
                                  {"9", "não lida", nada, "S"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("rec.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA:s:30", "NOME:s:255", "INFORMADA:s:1"}));
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA=1112.50.1.1|NOME=IPTU|INFORMADA=S",
                         "RECEITA=11125011|NOME=Imposto Predial|INFORMADA=N",
                         "RECEITA=1.7|NOME=" + QString(255, u'A') + "|INFORMADA="}));
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2022, caminho("rec.xlsx")));
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2019.XML")).size(), 3);
}

TEST_F(ImportaXLS, ExpenseAndSourceTablesReadTheirSheets) {
  const Folha vazia;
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
  EXPECT_EQ(campos(caminho("BA_DESPESA_2023_BA.XML")), campos(caminho("BA_DESPESA_2023.XML")));
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Fontes, 2024, caminho("tab.xlsx")));
  EXPECT_EQ(linhas(caminho("BA_FONTE_RECURSO_2023.XML")),
            QStringList{"ANO=2025|CODIGO=1500|DESCRICAO=Recursos não Vinculados de Impostos"});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Fontes, 2020, caminho("tab.xlsx")));
  EXPECT_EQ(linhas(caminho("FONTE_RECURSO_2012_BA.XML")).size(), 1);
}

TEST_F(ImportaXLS, ChartOf2023DerivesSuperiorAndIsf) {
  auto conta = [](double seq, const char* codigo, QVariant sup, const char* isf) {
    return QVariantList{seq, codigo, "Conta", "Ativa", nada, nada, "D", "S", sup, "Analítica", "N", "N", isf};
  };
  criaXlsx(
      caminho("pc.xlsx"),
      {{conta(1, "1.0.0.0.0.00.00", "NULL", "Financeiro"), conta(2, "1.1.0.0.0.00.00", 1.0, "Permanente"),
        conta(3, "1.1.1.0.0.00.00", nada, "Financeiro / Permanente"), conta(4, "1.1.2.0.0.00.00", 2.0, "")}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::PlanoContas, 2025, caminho("pc.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_PLANO_CONTAS_2023.XML")),
            (QStringList{"ANO:s:4", "CODIGO:s:30", "DESCRICAO:s:255", "SEQ:i:0", "SEQ_SUPERIOR:i:0",
                         "TIPO:s:1", "TIPO_CONTA_CONTABIL:s:255", "NATUREZA:s:1", "BANCARIA:s:1",
                         "STATUS:s:10", "RETENCAO:s:1", "ISF:s:1", "EXTRAORCAMENTARIA:s:1"}));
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

TEST_F(ImportaXLS, BadWorkbooksLeaveThePreviousTable) {
  criaXlsx(caminho("bom.xlsx"), {{{"1", "Receita", nada, "S"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("bom.xlsx")));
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
  QFile::copy(caminho("lixo.xlsx"), caminho("lixo.xls"));
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("lixo.xls")));
  EXPECT_TRUE(erro.endsWith(QStringLiteral("Importação Cancelada!!!")));

  criaXlsx(caminho("curta.xlsx"), {{{"1"}, {"2"}}});  // no name column
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("curta.xlsx")));
  EXPECT_TRUE(
      erro.endsWith(QStringLiteral("curta.xlsx não tem a folha 1 com as colunas 1 a 2 esperadas. "
                                   "Importação Cancelada!!!")))
      << erro.toStdString();
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Despesas, 2025, caminho("bom.xlsx")));  // no second sheet

  criaXlsx(caminho("seq.xlsx"), {{{"abc", "1.0", "Conta"}}});
  EXPECT_FALSE(gera(TImportaXLS::TTabela::PlanoContas, 2025, caminho("seq.xlsx")));
  EXPECT_TRUE(erro.contains(QStringLiteral("'abc'"))) << erro.toStdString();
  EXPECT_FALSE(QFile::exists(caminho("BA_PLANO_CONTAS_2023.XML")));

  EXPECT_EQ(conteudo(caminho("BA_RECEITAS_2023.XML")), antes);
  // An empty first row gives an empty table.
  criaXlsx(caminho("vazia.xlsx"), {{{nada, "sem código"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("vazia.xlsx"))) << erro.toStdString();
  EXPECT_TRUE(linhas(caminho("BA_RECEITAS_2023.XML")).isEmpty());
}

TEST_F(ImportaXLS, TheWindowBuildsTheChosenTableOfTheExercise) {
  DmAmbienteFake ambiente;
  auto db = TestDatabase::exercise();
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
  caixas.clear();
  f.edCaminho->setText(caminho("outra.xlsx"));
  f.BitAgis->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});
}

}  // namespace
