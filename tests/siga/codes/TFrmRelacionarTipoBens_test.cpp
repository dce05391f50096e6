// Asset types related to the court's nine categories: only the types in use
// are listed, a code outside the nine is marked, the picker fills the code,
// "&Salvar" stores the edits and "&Voltar" drops them; the filters compare
// what was typed.
#include "siga/codes/TFrmRelacionarTipoBens.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>

#include "tests/siga/codes/JanelaCodigosTeste.h"

namespace {

// Types 1, 2 and 4 have assets and type 3 has none. Type 4 has two, so it would appear twice if
// the assets were joined without removing duplicates. The court codes are 1, 10 and 9, where 10
// lies outside the nine categories.
class TipoBens : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    prepara(
        {"INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (1, 'MESAS', 1)",
         "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (2, 'CAVALOS', 10)",
         "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP) VALUES (3, 'SEM USO')",
         "INSERT INTO PT_CADTIP (CODIGO_TIP, DESCRICAO_TIP, CODIGO_TCE_TIP) VALUES (4, 'CARRO D''AGUA', 9)",
         "INSERT INTO PT_CADPAT (PK_PT_CADPAT, CODIGO_TIP_PAT) VALUES (1, 1)",
         "INSERT INTO PT_CADPAT (PK_PT_CADPAT, CODIGO_TIP_PAT) VALUES (2, 2)",
         "INSERT INTO PT_CADPAT (PK_PT_CADPAT, CODIGO_TIP_PAT) VALUES (3, 4)",
         "INSERT INTO PT_CADPAT (PK_PT_CADPAT, CODIGO_TIP_PAT) VALUES (4, 4)"});
  }
  // The test owns the window, so closing it with a button leaves the object usable for later
  // checks.
  std::unique_ptr<TFrmRelacionarTipoBens> abre() {
    auto f = std::make_unique<TFrmRelacionarTipoBens>(*dm);
    f->show();
    return f;
  }
  // Summarises the stored codes as type=code, with 0 for null, for example "3=0". It queries the
  // database, so edits still held by a window don't show.
  QString codigos() {
    TFDQuery q(&dm->Conexao);
    q.Open(
        QStringLiteral("SELECT CODIGO_TIP, COALESCE(CODIGO_TCE_TIP, 0) FROM PT_CADTIP ORDER BY CODIGO_TIP"));
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString() + u'=' + q.Fields(1).AsString();
    return r.join(u' ');
  }
  static QStringList listados(TFrmRelacionarTipoBens& f) {
    QStringList r;
    for (int i = 0; i < f.Modelo->rowCount(); ++i) r << f.Modelo->Texto(i, QStringLiteral("CODIGO_TIP"));
    return r;
  }
};

TEST_F(TipoBens, PickedCategoryIsSavedAndShownWhenReopened) {
  {
    auto f = abre();
    EXPECT_EQ(listados(*f), QStringList({"1", "2", "4"}));  // type 3 has no asset
    ASSERT_EQ(f->ModeloXML->rowCount(), 9);
    EXPECT_EQ(f->ModeloXML->Texto(3, QStringLiteral("Descr")), QStringLiteral("Semoventes"));
    EXPECT_EQ(f->ModeloXML->Texto(8, QStringLiteral("Descr")), QStringLiteral("Veículos"));

    // The current cell is put on another row first, so the colours read next belong to a row that
    // is not selected.
    f->Grade->setCurrentIndex(f->Modelo->index(0, 1));
    const QModelIndex cavalos = f->Modelo->index(1, 0);
    EXPECT_EQ(f->Modelo->data(cavalos, Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    // Only the code cell of the row is marked; the neighbouring cell keeps the ordinary colour.
    EXPECT_EQ(f->Modelo->data(f->Modelo->index(1, 1), Qt::BackgroundRole).value<QColor>(),
              TJanelaCodigos::CorWin(16251385));

    f->Grade->setCurrentIndex(cavalos);
    f->AlternaPesquisa();
    EXPECT_FALSE(f->PnTipo->isHidden());
    // Row 3 of the picker is category 4, Semoventes, and it goes into the current row of the main
    // grid, the type with the invalid code 10.
    f->gridpesquisa->setCurrentIndex(f->ModeloXML->index(3, 0));
    f->gridpesquisaDblClick();
    f->Grade->setCurrentIndex(f->Modelo->index(0, 1));
    EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("CODIGO_TCE_TIP")), QStringLiteral("4"));
    // With 4 in place of 10 the mark disappears at once, before anything is saved.
    EXPECT_EQ(f->Modelo->data(cavalos, Qt::BackgroundRole).value<QColor>(), TJanelaCodigos::CorWin(16251385));
    f->BtnFecClick();
    EXPECT_TRUE(f->PnTipo->isHidden());
    EXPECT_EQ(codigos(), QStringLiteral("1=1 2=10 3=0 4=9"));  // nothing stored before "&Salvar"

    f->btnOK->click();
    ASSERT_EQ(caixas.boxes().size(), 1);
    EXPECT_EQ(caixas.boxes()[0].Text, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("OK!"));
    // Only type 2 differs from the earlier summary, so saving left the other types alone.
    EXPECT_EQ(codigos(), QStringLiteral("1=1 2=4 3=0 4=9"));
    f->btncancelar->click();
  }
  auto f = abre();
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("CODIGO_TCE_TIP")), QStringLiteral("4"));
}

// The edit stays in the window's dataset until it is saved, so closing must discard it without a
// question or message.
TEST_F(TipoBens, VoltarDropsTheEditsAndNoRowIsAdded) {
  auto f = abre();
  ASSERT_TRUE(f->Modelo->setData(f->Modelo->index(0, 0), QStringLiteral("7"), Qt::EditRole));
  // The list is fixed to the existing types: adding a row raises an exception rather than leaving
  // a blank line.
  EXPECT_THROW(f->Cds.Append(), std::exception);
  f->btncancelar->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(codigos(), QStringLiteral("1=1 2=10 3=0 4=9"));
  // A second window loads from the database while the first still exists, so the old code 1 it
  // shows is the stored one.
  auto g = abre();
  EXPECT_EQ(g->Modelo->Texto(0, QStringLiteral("CODIGO_TCE_TIP")), QStringLiteral("1"));
  EXPECT_TRUE(caixas.boxes().isEmpty());
}

TEST_F(TipoBens, FiltersCombineAndCompareWhatWasTyped) {
  auto f = abre();
  struct Caso {
    const char* cod;
    const char* desc;
    int de, ate;
    QStringList tipos;
  };
  // A bound of 0 means no limit. From 2 keeps codes 10 and 9, types 2 and 4; up to 9 keeps codes 1
  // and 9, types 1 and 4; both together leave type 4. In the AND case each condition alone has a
  // match, type 1 and type 2, but no type meets both.
  const Caso casos[] = {
      {"", "cav", 0, 0, {"2"}},     // upper-cased, anywhere in the description
      {"", "D'AGUA", 0, 0, {"4"}},  // a quote is a plain character
      {"", "%", 0, 0, {}},          // and so is "%"
      {"", "", 2, 0, {"2", "4"}},   // court code from 2
      {"", "", 0, 9, {"1", "4"}},   // court code up to 9
      {"", "", 2, 9, {"4"}},       {"4", "", 0, 0, {"4"}},
      {"1", "CAV", 0, 0, {}},  // conditions joined with AND
      {"1'", "", 0, 0, {}},
  };
  for (const Caso& c : casos) {
    // Resets the four fields so that no condition of the previous case remains; afterwards setting
    // the values is enough to refilter, with no button pressed.
    f->RzBitBtn1Click();
    f->EdCod->setText(QString::fromUtf8(c.cod));
    f->EdDesc->setText(QString::fromUtf8(c.desc));
    f->EdDe->setValue(c.de);
    f->EdAte->setValue(c.ate);
    EXPECT_EQ(listados(*f), c.tipos) << c.cod << '|' << c.desc << '|' << c.de << '|' << c.ate;
  }
  EXPECT_EQ(f->EdDesc->text(), QStringLiteral(""));
  // The field itself turns the input to upper case, so a lower-case entry can match the stored
  // descriptions.
  f->EdDesc->setText(QStringLiteral("cav"));
  EXPECT_EQ(f->EdDesc->text(), QStringLiteral("CAV"));
  // The button must both empty the fields and bring back the full list.
  f->RzBitBtn1->click();
  EXPECT_EQ(listados(*f), QStringList({"1", "2", "4"}));
  EXPECT_TRUE(f->EdDesc->text().isEmpty());
}

}  // namespace
