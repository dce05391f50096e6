// The application object of the program: a QApplication whose event
// dispatch hands every error that escaped a window or data module to the
// global exception handler (AppException.h), so the program keeps running
// after the box. Without an installed handler the error is shown with the
// handler's fallback text all the same; nothing is swallowed silently.
#pragma once

#include <QApplication>
#include <exception>

class TKaloApplication : public QApplication {
  Q_OBJECT

 public:
  TKaloApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;

  // Runs the event loop; an error thrown outside any event dispatch (a
  // nested loop's own code) goes to the handler and the loop starts again.
  int ExecutaComTratador();

  // The handler's road for one caught error: the handler's box and
  // reconnect; an error of the reconnect itself gets its own box without a
  // further reconnect, so the program keeps running.
  static void TrataErro(const std::exception& e);
  static void TrataErroDesconhecido();
};
