// The typed rows of models 45 and 43: stored, reopened and printed; the
// source-group check; an older model 43 document with an extra field and an
// invalid CPF; and the model 45 window's confirmation.
#include "reports/UModelo43.h"

#include "core/data/FieldTypes.h"
#include "reports/UModelo44.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QPushButton>
#include <QTableWidget>

namespace {

// Source group 500 is the only one inserted here, so 999 serves as the unknown group in the tests.
class Modelo43Test : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')"));
    exec(QStringLiteral("INSERT INTO FONGRUPO (FONGRUPO, FONGRUPODESC) VALUES ('500', 'NAO VINCULADOS')"));
  }
  // Builds a field definition for a hand-made dataset; the size matters for text fields and stays
  // 0 for the others.
  static TFieldDef campo(const char* nome, TFieldType tipo, int tamanho = 0) {
    TFieldDef d;
    d.Name = QString::fromLatin1(nome);
    d.DataType = tipo;
    d.Size = tamanho;
    return d;
  }
};

TEST_F(Modelo43Test, Modelo45GravadoReabertoEImpressoConsolidado) {
  {
    TModelo45Dados d(dm->Conexao, pasta);
    d.Entidade = QStringLiteral("0");
    d.Abre();
    EXPECT_TRUE(QFile::exists(d.Arquivo()));
    // Index -1 means a new row. The unknown group is refused with a message and adds nothing,
    // which the count of one after reopening confirms.
    EXPECT_FALSE(d.Grava(-1, QStringLiteral("999"), *Currency::fromString(QStringLiteral("1.00"))));
    EXPECT_EQ(mensagens.texts(), QStringList{TModelo45Dados::MsgFonteInexistente()});
    ASSERT_TRUE(d.Grava(-1, QStringLiteral("500"), *Currency::fromString(QStringLiteral("2500.00"))));
    d.Salva();
  }
  TModelo45Dados reaberto(dm->Conexao, pasta);
  reaberto.Abre();
  TClientDataSet& c = reaberto.CdsResumo;
  ASSERT_EQ(c.RecordCount(), 1);
  c.First();
  EXPECT_EQ(c.FieldByName(QStringLiteral("EMPRESA")).AsInteger(), 0);
  // Only the group code was given to Grava; the description comes from FONGRUPO.
  EXPECT_EQ(c.FieldByName(QStringLiteral("FONCODIGONOME")).AsString(), QStringLiteral("NAO VINCULADOS"));

  // The consolidated print compares the credits opened with the row of entity 0.
  exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, EXTRA, FONGRUPO) VALUES (10, 1, 'N', '500')"));
  exec(QStringLiteral(
      "INSERT INTO CADDECRETO (DECRETO, DECRETONUM, DTLAN) VALUES (1, '001/2025', '2025-04-01')"));
  exec(QStringLiteral("INSERT INTO DESALD (FICHA, DECRETO, IE, VALOR) VALUES (10, 1, 2, 1000)"));
  TdmModelo45 m(dm->Conexao, *dm->CadCli);
  // Must be the folder used above, since the print takes the typed rows from there.
  m.PastaDados = pasta;
  m.FiltroTela.DtIni = QStringLiteral("01.01.2025");
  m.FiltroTela.DtFim = QStringLiteral("31.12.2025");
  m.FiltroTela.lblCons = true;
  m.ArquivoPDF = pasta + QStringLiteral("modelo45.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("EXCESSO DE ARRECADAÇÃO POR FONTE"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("CONSOLIDADO")));
  // Group, typed amount, credits opened and the difference: 2500 - 1000 = 1500.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.500,00")), QStringLiteral("500 2.500,00 1.000,00 1.500,00"));
}

TEST_F(Modelo43Test, DocumentoAntigoECpfInvalido) {
  // A document of an older layout: an extra field and an invalid CPF.
  TClientDataSet antigo(TClientDataSet::Kind::Plain);
  antigo.FieldDefs.Add(campo("EMPRESA", TFieldType::ftInteger));
  antigo.FieldDefs.Add(campo("CPF", TFieldType::ftString, 14));
  antigo.FieldDefs.Add(campo("NOME", TFieldType::ftString, 200));
  antigo.FieldDefs.Add(campo("ANTIGO", TFieldType::ftString, 10));
  antigo.CreateDataSet();
  // The values follow the order in which the fields were added. A CPF of one repeated digit
  // satisfies the check-digit arithmetic, so it is refused only if the validation rejects such
  // sequences separately.
  antigo.AppendRecord(
      {1, QStringLiteral("111.111.111-11"), QStringLiteral("JOAO CONTADOR"), QStringLiteral("x")});
  ASSERT_TRUE(dm->SAVE_XML_DB(antigo, pasta + QStringLiteral("MODELO43.XML")));

  TModelo43Dados d(*dm, pasta);
  d.Entidade = QStringLiteral("1");
  d.Abre();
  // Opening the old document warns once and keeps the person's row: the bad CPF becomes null, the
  // name survives and the field that is no longer in the layout is gone.
  EXPECT_EQ(mensagens.texts(), QStringList{TModelo43Dados::MsgCpfInvalido()});
  ASSERT_EQ(d.CdsCont.RecordCount(), 1);
  d.CdsCont.First();
  EXPECT_EQ(d.CdsCont.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("JOAO CONTADOR"));
  EXPECT_TRUE(d.CdsCont.FieldByName(QStringLiteral("CPF")).IsNull());
  EXPECT_EQ(d.CdsCont.FindField(QStringLiteral("ANTIGO")), nullptr);

  // Drops the warning of the opening so that the check after Grava sees only new messages.
  mensagens.clear();
  TContador c;
  c.CPF = QStringLiteral("529.982.247-25");
  c.NOME = QStringLiteral("ANA CONTADORA");
  c.CRC = QStringLiteral("BA-012345");
  c.DATA_DHP = QDate(2025, 6, 30);
  // Index 0 replaces the existing row. No separate save follows, and the print module shares just
  // dm and the folder with d, so the row must be stored by the time Grava returns.
  ASSERT_TRUE(d.Grava(0, c));
  EXPECT_TRUE(mensagens.texts().isEmpty());

  TDmModelo43 m(*dm);
  m.PastaDados = pasta;
  m.FiltroTela.Entidade = QStringLiteral("1");
  m.ArquivoPDF = pasta + QStringLiteral("modelo43.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("CADASTRO DO CONTADOR RESPONSÁVEL"))) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("CONTADOR:")), QStringLiteral("CONTADOR: ANA CONTADORA"));
  EXPECT_TRUE(t.contains(QStringLiteral("529.982.247-25")));
  EXPECT_TRUE(t.contains(QStringLiteral("30/06/2025")));
}

// Follows the window through one inclusion: the include button is off while the new row is being
// typed, and after confirming, all three buttons are on again.
TEST_F(Modelo43Test, JanelaDoModelo45Confirma) {
  TFrmModelo45 j(dm->Conexao, pasta);
  j.Entidade = QStringLiteral("1");
  j.show();
  j.Incluir();
  EXPECT_FALSE(j.btnIncluir->isEnabled());
  // The new row is the last one of the grid. The table takes ownership of the items set in it.
  const int r = j.GridResumo->rowCount() - 1;
  j.GridResumo->setItem(r, 0, new QTableWidgetItem(QStringLiteral("500")));
  // Typed in Brazilian format, with a point for thousands and a comma for decimals, and shown the
  // same way after saving. Column 1 is left empty because confirming fills it with the group's
  // description.
  j.GridResumo->setItem(r, 2, new QTableWidgetItem(QStringLiteral("1.234,56")));
  j.Confirmar();
  EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Salvo com Sucesso!")});
  EXPECT_TRUE(j.btnIncluir->isEnabled());
  EXPECT_TRUE(j.btnAlterar->isEnabled());
  EXPECT_TRUE(j.btnExcluir->isEnabled());
  ASSERT_EQ(j.GridResumo->rowCount(), 1);
  EXPECT_EQ(j.GridResumo->item(0, 1)->text(), QStringLiteral("NAO VINCULADOS"));
  EXPECT_EQ(j.GridResumo->item(0, 2)->text(), QStringLiteral("1.234,56"));
  j.close();
}

}  // namespace
