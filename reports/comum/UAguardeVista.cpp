// TfrmAguardeVista: see UAguardeVista.h.
#include "reports/comum/UAguardeVista.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Keeps one shared wait window behind a global pointer. CriarAguardeVista fills the pointer and
// FecharAguardeVista empties it; the show and hide events set and restore the wait cursor in
// between.
TfrmAguardeVista* frmAguardeVista = nullptr;

TfrmAguardeVista::TfrmAguardeVista(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmAguardeVista"));
  setFixedSize(400, 100);
  auto* v = new QVBoxLayout(this);
  lblCaption = new QLabel(QStringLiteral("Aguarde..."), this);
  lblCaption->setObjectName(QStringLiteral("lblCaption"));
  QFont f = lblCaption->font();
  f.setBold(true);
  lblCaption->setFont(f);
  lblCaption->setAlignment(Qt::AlignCenter);
  Lmens1 = new QLabel(QStringLiteral("..."), this);
  Lmens1->setObjectName(QStringLiteral("Lmens1"));
  Lmens1->setAlignment(Qt::AlignCenter);
  Progress = new QProgressBar(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->hide();
  v->addWidget(lblCaption);
  v->addWidget(Lmens1);
  v->addWidget(Progress);
}

TfrmAguardeVista::~TfrmAguardeVista() {
  // Covers a window destroyed by other means, such as by its parent, so the global does not
  // dangle.
  if (frmAguardeVista == this) frmAguardeVista = nullptr;
}

void TfrmAguardeVista::showEvent(QShowEvent* event) {
  // Qt stacks override cursors, so each show pushes one and the matching hide must pop one.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (Tag == 99) {
    Progress->setVisible(Progress->maximum() > 1);
    lblCaption->setText(QStringLiteral("Aguarde..."));
  } else {
    Progress->hide();
  }
  QDialog::showEvent(event);
  // Lets the window paint now, since the report work that follows may keep the event loop from
  // running.
  QCoreApplication::processEvents();
}

void TfrmAguardeVista::hideEvent(QHideEvent* event) {
  if (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  QDialog::hideEvent(event);
}

void CriarAguardeVista() {
  if (frmAguardeVista) return;
  frmAguardeVista = new TfrmAguardeVista(QApplication::activeWindow());
  frmAguardeVista->show();
  frmAguardeVista->repaint();
}

void FecharAguardeVista() {
  TfrmAguardeVista* w = frmAguardeVista;
  if (!w) return;
  frmAguardeVista = nullptr;
  // Hidden before it is deleted so that hideEvent runs and restores the cursor.
  w->hide();
  delete w;
}
