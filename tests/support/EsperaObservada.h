// Watches the wait windows ("frmaguarde") that the code under test shows:
// how many were shown, the detail text each one had when it closed, and
// whether one is on screen at a given moment.
#pragma once

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QStringList>
#include <QWidget>

class EsperaObservada : public QObject {
 public:
  EsperaObservada() { qApp->installEventFilter(this); }
  ~EsperaObservada() override { qApp->removeEventFilter(this); }

  int mostradas = 0;
  QStringList detalhes;

  static bool visivel() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QLatin1String("frmaguarde") && w->isVisible()) return true;
    return false;
  }

  bool eventFilter(QObject* alvo, QEvent* evento) override {
    if (alvo->isWidgetType() && alvo->objectName() == QLatin1String("frmaguarde")) {
      if (evento->type() == QEvent::Show) ++mostradas;
      if (evento->type() == QEvent::Hide) {
        const auto* detalhe = alvo->findChild<QLabel*>(QStringLiteral("label_detalhe"));
        detalhes << (detalhe ? detalhe->text() : QString());
      }
    }
    return false;
  }
};
