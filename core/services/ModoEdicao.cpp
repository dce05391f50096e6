// Browse and edit mode of a window (see ModoEdicao.h).
#include "core/services/ModoEdicao.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// $00E8E8E8 of the suite: the grey of a locked edit.
const QColor kCorBloqueado(0xE8, 0xE8, 0xE8);

bool ligadoADados(const QWidget* w) { return !w->property("DataField").toString().isEmpty(); }

void pinta(QWidget* w, bool edicao) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, edicao ? QApplication::palette(w).color(QPalette::Base) : kCorBloqueado);
  w->setPalette(p);
}

void limpa(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w))
    e->clear();
  else if (auto* m = qobject_cast<QPlainTextEdit*>(w))
    m->clear();
  else if (auto* t = qobject_cast<QTextEdit*>(w))
    t->clear();
}

void menusDe(QMenu* menu, bool on) {
  for (QAction* a : menu->actions()) {
    a->setEnabled(on);
    if (a->menu()) menusDe(a->menu(), on);
  }
}

// The main window of an MDI child: its menu items and speed buttons.
void janelaPrincipal(QWidget& form, bool on) {
  QMdiSubWindow* sub = nullptr;
  for (QWidget* w = &form; w && !sub; w = w->parentWidget()) sub = qobject_cast<QMdiSubWindow*>(w);
  if (!sub || !sub->mdiArea()) return;
  QMdiArea* area = sub->mdiArea();
  QWidget* principal = area->window();
  for (QMenuBar* barra : principal->findChildren<QMenuBar*>()) {
    for (QAction* a : barra->actions()) {
      a->setEnabled(on);
      if (a->menu()) menusDe(a->menu(), on);
    }
  }
  for (QToolButton* b : principal->findChildren<QToolButton*>())
    if (!area->isAncestorOf(b)) b->setEnabled(on);
}

void aplica(QWidget& form, bool edicao) {
  for (QWidget* w : form.findChildren<QWidget*>()) {
    const bool edit =
        qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w);
    if (qobject_cast<QComboBox*>(w) || (edit && ligadoADados(w))) {
      w->setEnabled(edicao);
      pinta(w, edicao);
    } else if (edit) {
      // A combo box's own line edit goes with its combo box.
      if (qobject_cast<QComboBox*>(w->parentWidget())) continue;
      w->setEnabled(edicao);
      pinta(w, edicao);
      limpa(w);
    } else if (qobject_cast<QCheckBox*>(w) || qobject_cast<QToolButton*>(w)) {
      w->setEnabled(edicao);
    } else if (auto* b = qobject_cast<QPushButton*>(w)) {
      const bool confirma = b->objectName() == u"btnOK" || b->objectName() == u"btncancelar";
      b->setEnabled(confirma ? edicao : !edicao);
    }
  }
  // A top-level form is a normal window; only an MDI child locks the main window.
  janelaPrincipal(form, !edicao);
}

}  // namespace

void DesabilitaEdicao(QWidget& Form) { aplica(Form, false); }
void HabilitaEdicao(QWidget& Form) { aplica(Form, true); }
