// Data controls with edit masks: what the edit shows of a field, and what a
// typed text leaves in the field with and without the mask's literals, in
// the bound edit and in the grid's cell editor.
#include "core/data/ClientDataSet.h"
#include "core/ui/TDBEdit.h"

#include <QStandardItemModel>
#include <QTest>
#include <gtest/gtest.h>

namespace {

const QString kPlano = QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_");
const QString kData = QStringLiteral("99/99/9999;1;_");

class DBEditTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ds.Name = QStringLiteral("cdsConta");
    ds.FieldDefs.Add(QStringLiteral("BALCO"), TFieldType::ftString, 20);
    ds.FieldDefs.Add(QStringLiteral("DTCRIACAO"), TFieldType::ftDate);
    ds.PersistentFields.Add(QStringLiteral("BALCO"), TFieldType::ftString).EditMask = kPlano;
    ds.PersistentFields.Add(QStringLiteral("DTCRIACAO"), TFieldType::ftDate).EditMask = kData;
    ds.CreateDataSet();
    ds.AppendRecord({QStringLiteral("1111100000000"), QDate(2025, 2, 1)});
    ds.MergeChangeLog();
  }
  // Types over the whole edit, as a user who selects all and types.
  static void digita(QLineEdit& e, const QString& teclas) {
    e.setFocus();
    e.selectAll();
    QTest::keyClick(&e, Qt::Key_Delete);
    e.home(false);
    QTest::keyClicks(&e, teclas);
  }
  TClientDataSet ds;
};

TEST_F(DBEditTest, ShowsTheFieldThroughItsMaskAndSavesWithoutLiterals) {
  TDBEdit e;
  e.setDataField(&ds, QStringLiteral("BALCO"));
  EXPECT_EQ(e.inputMask(), QStringLiteral("0.0.0.0.0.00.00.00.00;_"));
  EXPECT_EQ(e.displayText(), QStringLiteral("1.1.1.1.1.00.00.00.00"));

  digita(e, QStringLiteral("2123401020304"));
  EXPECT_EQ(e.displayText(), QStringLiteral("2.1.2.3.4.01.02.03.04"));
  e.UpdateRecord();
  EXPECT_EQ(ds.State(), TDataSetState::dsEdit);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("BALCO")).AsString(), QStringLiteral("2123401020304"));
  ds.Post();

  // An unchanged text leaves the record as it is.
  e.DataChange();
  e.UpdateRecord();
  EXPECT_EQ(ds.State(), TDataSetState::dsBrowse);
}

TEST_F(DBEditTest, DateMaskSavesTheLiteralsAndAnEmptyEditClearsTheField) {
  TDBEdit e;
  e.setDataField(&ds, QStringLiteral("DTCRIACAO"));
  EXPECT_EQ(e.inputMask(), QStringLiteral("00/00/0000;_"));
  EXPECT_EQ(e.displayText(), QStringLiteral("01/02/2025"));

  digita(e, QStringLiteral("15032024"));
  e.UpdateRecord();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DTCRIACAO")).AsDate(), QDate(2024, 3, 15));

  digita(e, QString());
  EXPECT_EQ(e.displayText(), QStringLiteral("__/__/____"));
  e.UpdateRecord();
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("DTCRIACAO")).IsNull());
}

TEST_F(DBEditTest, GridEditorUsesTheColumnsMask) {
  QStandardItemModel modelo(1, 2);
  modelo.setData(modelo.index(0, 0), QStringLiteral("1111100000000"), Qt::EditRole);
  modelo.setData(modelo.index(0, 1), QStringLiteral("01/02/2025"), Qt::EditRole);
  TDBGridEditor editor([](const QModelIndex& i) { return i.column() == 0 ? kPlano : QString(); });
  QWidget pai;

  QWidget* w = editor.createEditor(&pai, QStyleOptionViewItem(), modelo.index(0, 0));
  auto* e = qobject_cast<QLineEdit*>(w);
  ASSERT_NE(e, nullptr);
  editor.setEditorData(e, modelo.index(0, 0));
  EXPECT_EQ(e->displayText(), QStringLiteral("1.1.1.1.1.00.00.00.00"));
  digita(*e, QStringLiteral("3400000000000"));
  EXPECT_EQ(e->displayText(), QStringLiteral("3.4.0.0.0.00.00.00.00"));
  editor.setModelData(e, &modelo, modelo.index(0, 0));
  EXPECT_EQ(modelo.data(modelo.index(0, 0), Qt::EditRole).toString(), QStringLiteral("3400000000000"));

  // A column without a mask gets the plain editor.
  QWidget* simples = editor.createEditor(&pai, QStyleOptionViewItem(), modelo.index(0, 1));
  auto* s = qobject_cast<QLineEdit*>(simples);
  ASSERT_NE(s, nullptr);
  editor.setEditorData(s, modelo.index(0, 1));
  EXPECT_EQ(s->inputMask(), QString());
  EXPECT_EQ(s->text(), QStringLiteral("01/02/2025"));
}

}  // namespace
