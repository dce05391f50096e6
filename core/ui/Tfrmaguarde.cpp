// The wait window (see Tfrmaguarde.h).
#include "core/ui/Tfrmaguarde.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

// Shows a small frameless window with a detail text and a progress bar while a task keeps the
// user-interface thread busy. Because the event loop is not running then, each update repaints by
// itself. TAguardeAberto owns a window of its own for the length of a scope, separate from this
// global pointer, which starts out null.
Tfrmaguarde* frmaguarde = nullptr;

Tfrmaguarde::Tfrmaguarde(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmaguarde"));
  setWindowTitle(QStringLiteral("Aguarde"));
  setModal(false);
  auto* v = new QVBoxLayout(this);
  lblAguarde = new QLabel(QStringLiteral("Aguarde"), this);
  lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
  QFont f = lblAguarde->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 4);
  lblAguarde->setFont(f);
  lblAguarde->setAlignment(Qt::AlignCenter);
  label_detalhe = new QLabel(this);
  label_detalhe->setObjectName(QStringLiteral("label_detalhe"));
  label_detalhe->setAlignment(Qt::AlignCenter);
  Progress = new QProgressBar(this);
  Progress->setObjectName(QStringLiteral("Progress"));
  Progress->setRange(0, 100);
  Progress->setValue(0);
  v->addWidget(lblAguarde);
  v->addWidget(label_detalhe);
  v->addWidget(Progress);
  setFixedSize(360, 120);
}

void Tfrmaguarde::Detalhe(const QString& texto) {
  label_detalhe->setText(texto);
  repaint();
  // Lets pending window events through but holds back clicks and keys, so the user cannot start
  // something else in mid-task. Timers and other events can still run code here.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void Tfrmaguarde::Posicao(int posicao, int maximo) {
  // The maximum goes first because QProgressBar ignores a value outside its range: going from 100
  // to 200 with position 150 would otherwise lose the 150. A maximum of 0 turns the bar into a
  // busy indicator.
  Progress->setMaximum(maximo);
  Progress->setValue(posicao);
  Progress->repaint();
}

TAguardeAberto::TAguardeAberto(QWidget* dono, const QString& detalhe)
    : janela_(std::make_unique<Tfrmaguarde>(dono)) {
  janela_->show();
  if (detalhe.isEmpty())
    janela_->repaint();
  else
    janela_->Detalhe(detalhe);
}

TAguardeAberto::~TAguardeAberto() = default;

// Calling it again does no harm; Janela() returns null from here on.
void TAguardeAberto::Fecha() { janela_.reset(); }
