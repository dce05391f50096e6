// Browse and edit mode of a window: edit widgets locked and grey or open,
// plain edits cleared, confirm/cancel against the other buttons, and the
// main window's menus and speed buttons for a window inside the MDI area.
#include "core/services/ModoEdicao.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Builds a form with one widget of each kind that the mode switch treats differently, then
// switches it between browse and edit and reads back the enabled state, text and background. The
// constructor sets the object names and the DataField property before any switch, because the
// rules under test depend on them. The same form is used alone and inside an MDI area, where
// switching it also locks or frees the main window's menu item and tool bar button.
struct Janela {
  Janela() {
    auto* l = new QVBoxLayout(&form);
    // This property is the only thing that sets ligado apart from solto. Browse mode keeps "Maria"
    // here and clears "busca" there.
    ligado->setProperty("DataField", "NOME");
    ligado->setText("Maria");
    solto->setText("busca");
    memo->setPlainText("nota");
    ok->setObjectName("btnOK");
    cancelar->setObjectName("btncancelar");
    incluir->setObjectName("btnIncluir");
    quaseOk->setObjectName("BtnOk");  // other case: an ordinary button
    for (QWidget* w : std::initializer_list<QWidget*>{ligado, solto, memo, combo, marca, rapido, ok, cancelar,
                                                      incluir, quaseOk})
      l->addWidget(w);
  }
  // The form is held by value and becomes the Qt parent of the widgets below once they are in its
  // layout. It deletes them, so the raw pointers need no delete of their own.
  QWidget form;
  QLineEdit* ligado = new QLineEdit;
  QLineEdit* solto = new QLineEdit;
  QPlainTextEdit* memo = new QPlainTextEdit;
  QComboBox* combo = new QComboBox;
  QCheckBox* marca = new QCheckBox;
  QToolButton* rapido = new QToolButton;
  QPushButton* ok = new QPushButton;
  QPushButton* cancelar = new QPushButton;
  QPushButton* incluir = new QPushButton;
  QPushButton* quaseOk = new QPushButton;
};

const QColor kCinza(0xE8, 0xE8, 0xE8);

TEST(ModoEdicaoTest, BrowseModeLocksEditsAndOpensTheOtherButtons) {
  Janela j;
  DesabilitaEdicao(j.form);
  for (QWidget* w : std::initializer_list<QWidget*>{j.ligado, j.solto, j.memo, j.combo}) {
    EXPECT_FALSE(w->isEnabled());
    EXPECT_EQ(w->palette().color(QPalette::Base), kCinza);
  }
  EXPECT_EQ(j.ligado->text(), QStringLiteral("Maria")) << "a field bound to data keeps its value";
  EXPECT_TRUE(j.solto->text().isEmpty());
  EXPECT_TRUE(j.memo->toPlainText().isEmpty());
  EXPECT_FALSE(j.marca->isEnabled());
  EXPECT_FALSE(j.rapido->isEnabled());
  EXPECT_FALSE(j.ok->isEnabled());
  EXPECT_FALSE(j.cancelar->isEnabled());
  EXPECT_TRUE(j.incluir->isEnabled());
  EXPECT_TRUE(j.quaseOk->isEnabled());

  // Runs on the form just locked, so it must undo the grey as well as the disabled state.
  HabilitaEdicao(j.form);
  for (QWidget* w : std::initializer_list<QWidget*>{j.ligado, j.solto, j.memo, j.combo}) {
    EXPECT_TRUE(w->isEnabled());
    // Compares with the application's palette for that widget class, not a fixed white, so the
    // check holds under any style or theme.
    EXPECT_EQ(w->palette().color(QPalette::Base), QApplication::palette(w).color(QPalette::Base));
  }
  EXPECT_TRUE(j.marca->isEnabled());
  EXPECT_TRUE(j.ok->isEnabled());
  EXPECT_TRUE(j.cancelar->isEnabled());
  EXPECT_FALSE(j.incluir->isEnabled());
  EXPECT_FALSE(j.quaseOk->isEnabled());
}

TEST(ModoEdicaoTest, MdiChildLocksTheMainWindowWhileEditing) {
  QMainWindow principal;
  QMenu* menu = principal.menuBar()->addMenu("Cadastros");
  QAction* item = menu->addAction("Contas");
  auto* barra = principal.addToolBar("barra");
  auto* atalho = new QToolButton;
  barra->addWidget(atalho);
  auto* area = new QMdiArea;
  principal.setCentralWidget(area);
  auto* j = new Janela;
  // The area wraps the form in a sub window, which puts it below principal in the parent chain.
  QMdiSubWindow* sub = area->addSubWindow(&j->form);
  (void)sub;

  HabilitaEdicao(j->form);
  EXPECT_FALSE(item->isEnabled());
  EXPECT_FALSE(atalho->isEnabled());
  EXPECT_TRUE(j->rapido->isEnabled()) << "the form's own speed button follows the form";
  DesabilitaEdicao(j->form);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(atalho->isEnabled());

  // A window of its own leaves the main window alone.
  Janela solta;
  // The item was freed just above, so a lock spreading from this unrelated form would show.
  HabilitaEdicao(solta.form);
  EXPECT_TRUE(item->isEnabled());
  // Clears the form's parent before j is deleted. The form is a member of j, so a Qt parent must
  // not be left to delete it.
  area->removeSubWindow(&j->form);
  delete j;
}

}  // namespace
