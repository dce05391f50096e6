// The chart print on a small Voded chart: the rows with their detail codes,
// and the PDF read back with pdftotext; the window of the choices.
#include "chart/UimprimePlano.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <ostream>

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "tests/support/PdfTexto.h"
#include "tests/support/TestDatabase.h"

// Follows the chart print from rows in a test database to the text of the finished PDF. The
// fixture inserts four accounts and two bank details; Carrega filters them by class or code prefix
// into Dados, and Imprime, which takes no filter of its own, comes after it and writes the file.
// The window test drives the same printing through a combo, an edit and a button, and borrows the
// global MascaraPlano, which it must put back. The mask test needs no database.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

class Impressao : public testing::Test {
 protected:
  // Both DESCON rows point to 1111101000000 with SEQUENCIAL 2 and differ in EMPRESA, 1 against 11,
  // so the detail codes stay distinct only if they carry the company too.
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    for (const char* sql : {
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('1000000000000', 'ATIVO', 'S', "
             "NULL)",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C, ESPECIFIC) VALUES ('1111101000000', "
             "'BANCOS CONTA MOVIMENTO', 'A', 'P', 'D', '(6) Domicilio Bancario')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C) VALUES ('2111101000000', 'PESSOAL', "
             "'A', 'P', 'C')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('9000000000000', 'OUTRA CLASSE', 'S')",
             "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, SEQUENCIAL, NOME_COMPLETO, BALCO_TCE) VALUES "
             "(1, '1', 1, 2, 'BANCO DO POVO 123', '1111101000000')",
             "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, SEQUENCIAL, NOME_COMPLETO, BALCO_TCE) VALUES "
             "(2, '2', 11, 2, 'BANCO ONZE', '1111101000000')",
         })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  // Declared before the connection so that it is destroyed after it: members go in reverse order.
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

TEST_F(Impressao, LinhasDeDetalheDasContasBancarias) {
  TImprimePlano p(*c_, true, QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_"));
  p.Carrega(QString(), QString());
  TMemoryPipeline& copia = p.Dados();
  // Four accounts plus two details; an account with details keeps its own row as well.
  ASSERT_EQ(copia.rowCount(), 6);
  copia.first();
  QStringList detalhes;
  for (; !copia.eof(); copia.next())
    detalhes << copia.value("BALCO").toString() + u'/' + copia.value("DETALHE_MASCARA").toString();
  // Each account comes first with an empty detail, then its details. EMPRESA 1 and SEQUENCIAL 2
  // give 000012, masked as 00.0012; EMPRESA 11 gives 00.0112.
  EXPECT_EQ(detalhes, QStringList({"1000000000000/", "1111101000000/", "1111101000000/00.0012",
                                   "1111101000000/00.0112", "2111101000000/", "9000000000000/"}));

  TImprimePlano passivo(*c_, true, QString());
  passivo.Carrega(QStringLiteral("2 - PASSIVO"), QString());
  EXPECT_EQ(passivo.Dados().rowCount(), 1);
  TImprimePlano prefixo(*c_, false, QString());
  prefixo.Carrega(QString(), QStringLiteral("1111' OR '1'='1"));
  // The quotes and the OR are part of the prefix searched, and no code begins with that text; read
  // as SQL, the condition would match accounts.
  EXPECT_EQ(prefixo.Dados().rowCount(), 0);
  prefixo.Carrega(QString(), QStringLiteral("1111"));
  EXPECT_EQ(prefixo.Dados().rowCount(), 1);  // no detail rows outside Voded
}

TEST_F(Impressao, PdfUmaClassePorPagina) {
  TImprimePlano p(*c_, true, QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_"));
  p.Carrega(QString(), QString());
  QTemporaryDir dir;
  const QString pdf = dir.filePath("plano.pdf");
  p.Imprime({"PREFEITURA DE TESTE", "RUA UM", "11.222.333/0001-81", "2025", "RODAPE DO CLIENTE"}, pdf);
  const QString texto = TextoPdf(pdf);
  EXPECT_TRUE(texto.contains("PLANO DE CONTAS"));
  EXPECT_TRUE(texto.contains("Exercício: 2025"));
  EXPECT_TRUE(texto.contains("1.1.1.1.1.01.00.00.00"));
  EXPECT_TRUE(texto.contains("00.0012"));
  EXPECT_TRUE(texto.contains("BANCO DO POVO 123"));
  EXPECT_TRUE(texto.contains("ESPECIFICAÇÃO (CONTA CORRENTE)"));
  EXPECT_TRUE(texto.contains("RODAPE DO CLIENTE"));
  // pdftotext ends each page with a form feed, so the empty piece after the last one is skipped.
  const QStringList paginas = texto.split(u'\f', Qt::SkipEmptyParts);
  ASSERT_GE(paginas.size(), 3);  // ATIVO, PASSIVO and the class 9 without a name
  EXPECT_TRUE(paginas[0].contains("ATIVO"));
  EXPECT_TRUE(paginas[1].contains("PASSIVO"));
  // The bank account belongs to class 1; finding it here would mean that the page did not break
  // between classes.
  EXPECT_FALSE(paginas[1].contains("BANCOS CONTA MOVIMENTO"));
  EXPECT_TRUE(paginas[2].contains("OUTRA CLASSE"));
}

TEST_F(Impressao, JanelaDaClasseEscolhidaEDoPrefixoNaMascara) {
  const QString antes = MascaraPlano;
  MascaraPlano = QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_");
  {
    TFrmimprimeplano f(*c_, true, QString());
    EXPECT_EQ(f.CbPlano->count(), 9);
    EXPECT_EQ(f.CbPlano->currentIndex(), -1);
    QString origem;
    // Stands in for opening the print log and keeps the origin that the button passes.
    f.AbreLogImpressao = [&](const QString& o) { origem = o; };
    f.BtnLog->click();
    EXPECT_EQ(origem, QStringLiteral("Frmimprimeplano"));
    QTemporaryDir dir;
    f.ArquivoPDF = dir.filePath("ativo.pdf");
    f.CbPlano->setCurrentText(QStringLiteral("1 - ATIVO"));
    f.BtnImprimir->click();
    QString texto = TextoPdf(f.ArquivoPDF);
    EXPECT_TRUE(texto.contains("BANCO DO POVO 123"));
    // PESSOAL is account 2111101000000, outside the chosen class 1.
    EXPECT_FALSE(texto.contains("PESSOAL"));
    // No choice prints every class; the typed prefix keeps its accounts only.
    f.CbPlano->setCurrentIndex(-1);
    f.EdFiltro->setText(QStringLiteral("2111"));
    f.ArquivoPDF = dir.filePath("prefixo.pdf");
    f.BtnImprimir->click();
    texto = TextoPdf(f.ArquivoPDF);
    EXPECT_TRUE(texto.contains("PESSOAL"));
    EXPECT_FALSE(texto.contains("BANCOS CONTA MOVIMENTO"));
    EXPECT_FALSE(texto.contains("OUTRA CLASSE"));
  }
  // Restored after the inner block has destroyed the window; a failed EXPECT does not leave the
  // test, so this line is still reached.
  MascaraPlano = antes;
}

TEST(Mascara, CodigoNaMascaraDoPlano) {
  // Thirteen digits fill five single places and four pairs.
  EXPECT_EQ(TImprimePlano::AplicaMascara("1111101000000", "!9.9.9.9.9.99.99.99.99;0;_"),
            "1.1.1.1.1.01.00.00.00");
  EXPECT_EQ(TImprimePlano::AplicaMascara("000012", "!99.9999;0;_"), "00.0012");
  // An empty code stays empty instead of becoming bare separators, as on the rows without detail.
  EXPECT_EQ(TImprimePlano::AplicaMascara("", "!99.9999;0;_"), "");
  EXPECT_EQ(TImprimePlano::NomeGrupo("9"), "");
  EXPECT_EQ(TImprimePlano::NomeGrupo("4"), QString::fromUtf8("VARIAÇÕES PATRIMONIAIS AUMENTATIVAS"));
}

}  // namespace
