// The dimmed background windows (see TFrmFundo.h).
#include "core/ui/TFrmFundo.h"

#include <QCloseEvent>
#include <QDebug>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTimer>

TFrmFundo* FrmFundo = nullptr;
TFrmFundo2* FrmFundo2 = nullptr;
TFrmFundo3* FrmFundo3 = nullptr;
TFrmFundo4* FrmFundo4 = nullptr;
TFrmFundo5* FrmFundo5 = nullptr;

TFrmFundo* FundoDoNivel(int nivel) {
  switch (nivel) {
    case 1:
      return FrmFundo;
    case 2:
      return FrmFundo2;
    case 3:
      return FrmFundo3;
    case 4:
      return FrmFundo4;
    case 5:
      return FrmFundo5;
    default:
      return nullptr;
  }
}

TFrmFundo::TFrmFundo(int nivel, QWidget* parent)
    : TForm(parent, Qt::FramelessWindowHint | Qt::Dialog), FNivel(nivel) {
  setObjectName(nivel == 1 ? QStringLiteral("FrmFundo") : QStringLiteral("FrmFundo%1").arg(nivel));
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0x53, 0x54, 0x53));
  setPalette(p);
  setAutoFillBackground(true);
  setWindowOpacity(200.0 / 255.0);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The deeper levels appear over a background that is already dark: they
  // show their window sooner.
  Timer1->setInterval(nivel >= 4 ? 50 : 100);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &TFrmFundo::Timer1Timer);
  Timer1->start();

  QScreen* tela = QGuiApplication::primaryScreen();
  if (tela) {
    QRect area = tela->availableGeometry();
    if (!area.isValid()) area = tela->geometry();
    setGeometry(0, 0, area.right() + 1, area.bottom() + 1);
  } else {
    // No screen to cover: nothing to dim, the window closes at once.
    QTimer::singleShot(0, this, [this] {
      FFechando = true;
      done(kResultadoCancelar);
    });
  }
}

TFrmFundo::~TFrmFundo() {
  switch (FNivel) {
    case 1:
      FrmFundo = nullptr;
      break;
    case 2:
      FrmFundo2 = nullptr;
      break;
    case 3:
      FrmFundo3 = nullptr;
      break;
    case 4:
      FrmFundo4 = nullptr;
      break;
    case 5:
      FrmFundo5 = nullptr;
      break;
    default:
      break;
  }
}

void TFrmFundo::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  if (FNivel <= 3 && !Timer1->isActive() && !FMostrou && !FFechando) Timer1->start();
}

bool TFrmFundo::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate && FNivel >= 4 && !Timer1->isActive() && !FMostrou && !FFechando)
    Timer1->start();
  return TForm::event(e);
}

void TFrmFundo::keyPressEvent(QKeyEvent* event) {
  // The background has no cancel button: Esc does not end it. At level 1
  // Alt+F4 on the background itself is swallowed too.
  if (event->key() == Qt::Key_Escape) return;
  if (FNivel == 1 && event->key() == Qt::Key_F4 && (event->modifiers() & Qt::AltModifier)) return;
  TForm::keyPressEvent(event);
}

void TFrmFundo::closeEvent(QCloseEvent* event) {
  // A close asked by the window system (Alt+F4) while the level-1
  // background has the focus is ignored; its own closing goes through.
  if (FNivel == 1 && event->spontaneous() && !FFechando) {
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
}

void TFrmFundo::Timer1Timer() {
  Timer1->stop();
  if (FFechando || FMostrou) return;
  FMostrou = true;
  int resultado = 0;
  try {
    // Without a window there is nothing to wait for: a background left on
    // the screen would block the program, so it ends as cancelled.
    if (X) resultado = X->exec();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Janela sobre o fundo interrompida:" << QString::fromUtf8(e.what());
    resultado = 0;
  }
  FFechando = true;
  // A window that ends without a result (closed by its close box: Qt's
  // Rejected, 0) leaves the background with "cancel".
  done(resultado != 0 ? resultado : kResultadoCancelar);
}
