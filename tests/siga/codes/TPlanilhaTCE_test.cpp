// The reader of the court's workbooks at the limits of a spreadsheet: rows 1
// to 1 048 576 and columns A to XFD are read, anything beyond them, a cell
// outside a row, a reference that is no reference, a file or a part too large
// and a binary workbook with a broken header or workbook stream refuse the
// workbook with a message that says why.
#include "siga/codes/TPlanilhaTCE.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "tests/siga/codes/PlanilhasTeste.h"

namespace {

class PlanilhaTCE : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
  QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
  // Reads the workbook; the error, or "" when it was read.
  QString le(const QString& arquivo) {
    QString erro;
    const bool lida = TPlanilhaTCE::Le(arquivo, p, erro);
    EXPECT_EQ(lida, erro.isEmpty()) << erro.toStdString();
    return erro;
  }

  QTemporaryDir pasta;
  TPlanilhaTCE p;
};

TEST_F(PlanilhaTCE, CellsAndRowsBeyondTheSheetOrOutsideARowRefuseTheWorkbook) {
  const QString colunas = QStringLiteral(" na linha 1 (as colunas de uma planilha vão de A a XFD)");
  const QString linhas = QStringLiteral(" (as linhas de uma planilha vão de 1 a 1.048.576)");
  const std::pair<QString, QString> casos[] = {
      {"<c r=\"A1\"><v>1</v></c>", "a folha 1 tem a célula \"A1\" fora de uma linha"},
      {"<row r=\"1\"></row><c r=\"B1\"><v>1</v></c>", "a folha 1 tem a célula \"B1\" fora de uma linha"},
      {"<row r=\"2000000000\"><c r=\"A1\"><v>1</v></c></row>",
       "a folha 1 tem a linha \"2000000000\"" + linhas},
      {"<row r=\"1048577\"/>", "a folha 1 tem a linha \"1048577\"" + linhas},
      {"<row r=\"-3\"/>", "a folha 1 tem a linha \"-3\"" + linhas},
      {"<row r=\"abc\"/>", "a folha 1 tem a linha \"abc\"" + linhas},
      {"<row r=\"1048576\"/><row/>", "a folha 1 tem a linha \"1048577\"" + linhas},
      {"<row r=\"1\"><c r=\"AAAAAA1\"><v>1</v></c></row>", "a folha 1 tem a célula \"AAAAAA1\"" + colunas},
      {"<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>", "a folha 1 tem a célula \"XFE1\"" + colunas},
      {"<row r=\"1\"><c r=\"" + QString(40, u'Z') + "1\"/></row>",
       "a folha 1 tem a célula \"" + QString(40, u'Z') + "1\"" + colunas},
      {"<row r=\"1\"><c r=\"ÁB1\"><v>1</v></c></row>", "a folha 1 tem a célula \"ÁB1\"" + colunas},
      {"<row r=\"1\"><c r=\"Ａ1\"><v>1</v></c></row>", "a folha 1 tem a célula \"Ａ1\"" + colunas},
      {"<row r=\"1\"><c r=\"A99999999999\"/></row>", "a folha 1 tem a célula \"A99999999999\"" + colunas},
      {"<row r=\"1\"><c r=\"XFD1\"/><c><v>2</v></c></row>",
       "a folha 1 tem uma célula na coluna 16385" + colunas},
  };
  for (const auto& [folha, erro] : casos) {
    criaXlsxCru(caminho("f.xlsx"), folha);
    EXPECT_EQ(le(caminho("f.xlsx")), erro) << folha.toStdString();
    EXPECT_TRUE(p.Folhas.isEmpty());
  }
}

TEST_F(PlanilhaTCE, TheLastRowAndColumnAreReadWithoutFillingTheSheet) {
  criaXlsxCru(
      caminho("f.xlsx"),
      "<row><c><v>1</v></c><c r=\"C1\"><v>3</v></c><c t=\"s\"><v>99</v></c><c t=\"s\"><v>-1</v></c></row>"
      "<row><c t=\"inlineStr\"><is><t>x</t></is></c></row>"
      "<row r=\"1048576\"><c r=\"xfc1048576\"><v>7</v></c><c><v>8.5</v></c></row>");
  ASSERT_EQ(le(caminho("f.xlsx")), "");
  ASSERT_EQ(p.Folhas.size(), 1);
  EXPECT_EQ(p.Linhas(1), TPlanilhaTCE::kMaxLinhas);
  EXPECT_EQ(p.Colunas(1), TPlanilhaTCE::kMaxColunas);
  EXPECT_EQ(p.Folhas[0].Celulas.size(), 5);  // only the cells the sheet holds
  EXPECT_EQ(p.Celula(1, 1, 1), "1");
  EXPECT_EQ(p.Celula(1, 1, 2), "");
  EXPECT_EQ(p.Celula(1, 1, 3), "3");
  EXPECT_EQ(p.Celula(1, 1, 4), "");  // shared string index outside the table
  EXPECT_EQ(p.Celula(1, 2, 1), "x");
  EXPECT_EQ(p.Celula(1, 1048576, 16383), "7");
  EXPECT_EQ(p.Celula(1, 1048576, 16384), "8.5");
  EXPECT_EQ(p.Celula(1, 1048577, 1), "");
  EXPECT_EQ(p.Celula(1, 1, 16385), "");
  EXPECT_EQ(p.Celula(2, 1, 1), "");
}

TEST_F(PlanilhaTCE, TooLargeFilesAndPartsAreRefused) {
  for (const char* nome : {"grande.xlsx", "grande.xls"}) {
    QFile f(caminho(nome));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(TPlanilhaTCE::kMaxBytes + 1));
    f.close();
    EXPECT_EQ(le(caminho(nome)), "o arquivo tem 129 MB, mais que os 128 MB que se leem de uma planilha");
  }
  Partes partes = partesXlsx({{{"a"}}});
  partes.last().second.insert(partes.last().second.indexOf("<sheetData>"),
                              QByteArray(TPlanilhaTCE::kMaxBytes, ' '));
  gravaZip(caminho("parte.xlsx"), partes);
  EXPECT_EQ(le(caminho("parte.xlsx")), "a parte xl/worksheets/sheet1.xml da planilha passa de 128 MB");
}

TEST_F(PlanilhaTCE, BinaryWorkbooksReachTheLibraryOnlyWithASoundHeader) {
  const QByteArray bom = bytesXls({{{"1", 2.0}, {"três"}}});
  auto grava = [&](const QByteArray& bytes) {
    QFile f(caminho("f.xls"));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    return le(caminho("f.xls"));
  };
  ASSERT_EQ(grava(bom), "");
  EXPECT_EQ(p.Celula(1, 1, 2), "2");
  EXPECT_EQ(p.Celula(1, 2, 1), "três");
  EXPECT_EQ(p.Colunas(1), 2);
  auto com = [&](int pos, QByteArray valor) { return QByteArray(bom).replace(pos, valor.size(), valor); };
  const QByteArray ruins[] = {
      bom.left(511),                               // no whole header
      com(0, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE0"),  // signature
      com(28, "\xFF\xFF"),                         // byte order
      com(30, QByteArray("\x10\x00", 2)),          // sector size
      com(32, QByteArray("\x07\x00", 2)),          // mini sector size
      com(44, QByteArray("\x00\x00\x00\x00", 4)),  // no FAT sector
      com(44, QByteArray("\xFF\xFF\x00\x00", 4)),  // more FAT sectors than the file has
      com(48, QByteArray("\x00\x01\x00\x00", 4)),  // directory past the end
      com(76, QByteArray("\x00\x00\x01\x00", 4)),  // FAT sector past the end
      com(1024, QByteArray("\x0D\xCC", 2)),        // a workbook stream without its BOF record
  };
  for (const QByteArray& b : ruins) {
    EXPECT_EQ(grava(b), "o arquivo não é uma planilha .xls legível (cabeçalho inválido)");
    EXPECT_TRUE(p.Folhas.isEmpty());
  }
}

}  // namespace
