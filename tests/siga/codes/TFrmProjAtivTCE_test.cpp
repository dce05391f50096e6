// Court codes of projects and activities: the kind texts, a posted code is
// written at once, only digits and the clipboard keys reach the code column.
#include "siga/codes/TFrmProjAtivTCE.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

#include "core/data/FDQuery.h"
#include "tests/siga/codes/JanelaCodigosTeste.h"
#include "siga/codes/TModeloGrade.h"

namespace {

// Five rows cover the four named kinds and one unknown kind, X, and mix codes with and without
// leading zeros so that both naming and text order can be checked.
class ProjAtiv : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    // Prepares the database without extra rows; the loop below needs dm and inserts its own
    // through parameters.
    prepara({});
    int pk = 1;
    for (const char* linha : {"2001|1|CONSTRUCAO DE ESCOLA", "1001|2|MANUTENCAO", "9999|4|RESERVA",
                              "0005|3|DIVIDA", "0007|X|OUTRA"}) {
      // Each string is code|kind|name, split on the bar, so none of the three parts may contain
      // one.
      const QStringList c = QString::fromLatin1(linha).split(u'|');
      TFDQuery q(&dm->Conexao);
      q.setSQL(QStringLiteral(
          "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, TIPO, NOME) VALUES (:PK, :P, :T, :N)"));
      q.ParamByName(QStringLiteral("PK")).setAsInteger(pk++);
      q.ParamByName(QStringLiteral("P")).setAsString(c[0]);  // the code as typed: text, zero-padded
      q.ParamByName(QStringLiteral("T")).setAsString(c[1]);
      q.ParamByName(QStringLiteral("N")).setAsString(c[2]);
      q.ExecSQL();
    }
  }
};

// In text order the codes are 0005, 0007, 1001, 2001, 9999, with kinds 3, X, 2, 1, 4. That gives
// the expected list of names; the unknown X is shown as it is.
TEST_F(ProjAtiv, KindsAreNamedAndAPostedCodeIsWrittenAtOnce) {
  // A weak pointer is needed because the window deletes itself on closing, and the test later
  // checks that it did.
  QPointer<TFrmProjAtivTCE> f = new TFrmProjAtivTCE(*dm);
  f->show();
  ASSERT_EQ(f->Modelo->rowCount(), 5);
  QStringList tipos;
  for (int i = 0; i < 5; ++i) tipos << f->Modelo->Texto(i, QStringLiteral("TIPO_PROJATIV"));
  EXPECT_EQ(tipos,
            (QStringList{"Operação Especial", "X", "Atividade", "Projeto", "Reserva de Contingência"}));
  // The local code is text: its leading zeros stay, and it orders as text.
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("PROJATIV")), QStringLiteral("0005"));
  // Row 3 is code 2001 and column 0 the court code. The value is read from the database while the
  // window is still open.
  ASSERT_TRUE(f->Modelo->setData(f->Modelo->index(3, 0), QStringLiteral("1234"), Qt::EditRole));
  EXPECT_EQ(valor(QStringLiteral("SELECT PROJATIV_TCE FROM TABPROJATIV WHERE PROJATIV = '2001'")),
            QStringLiteral("1234"));
  // No change is left waiting in the dataset, so nothing depends on a later save.
  EXPECT_EQ(f->Cds.ChangeCount(), 0);
  f->BtnSair->click();  // frees itself
  // No event loop runs in the test, so the deferred deletion has to be delivered by hand; without
  // this call the pointer would not yet be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
  EXPECT_EQ(valor(QStringLiteral("SELECT PROJATIV_TCE FROM TABPROJATIV WHERE PROJATIV = '2001'")),
            QStringLiteral("1234"));
  EXPECT_TRUE(caixas.boxes().isEmpty());
}

// The key filter is a plain function of the event, so no window or database is needed.
TEST(TeclaDeCodigoTest, OnlyDigitsEditingAndClipboardKeysPass) {
  struct Caso {
    int tecla;
    Qt::KeyboardModifiers mod;
    const char* texto;
    bool passa;
  };
  // Control combinations carry control characters as text, for example Ctrl+V gives \x16, so a
  // test on the text for digits alone would reject paste. Ctrl+Z shows that the modifier by itself
  // lets nothing through.
  const Caso casos[] = {
      {Qt::Key_5, Qt::NoModifier, "5", true},          {Qt::Key_0, Qt::NoModifier, "0", true},
      {Qt::Key_A, Qt::NoModifier, "a", false},         {Qt::Key_Period, Qt::NoModifier, ".", false},
      {Qt::Key_Space, Qt::NoModifier, " ", false},     {Qt::Key_Backspace, Qt::NoModifier, "\b", true},
      {Qt::Key_Return, Qt::NoModifier, "\r", true},    {Qt::Key_V, Qt::ControlModifier, "\x16", true},
      {Qt::Key_C, Qt::ControlModifier, "\x03", true},  {Qt::Key_X, Qt::ControlModifier, "\x18", true},
      {Qt::Key_Z, Qt::ControlModifier, "\x1a", false},
  };
  for (const Caso& c : casos) {
    QKeyEvent e(QEvent::KeyPress, c.tecla, c.mod, QString::fromLatin1(c.texto));
    EXPECT_EQ(TeclaDeCodigo(e), c.passa) << c.texto;
  }
}

}  // namespace
