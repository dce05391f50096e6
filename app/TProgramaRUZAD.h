// TProgramaRUZAD: the whole program from the application object to the
// shown main window, and its end. PreparaAplicacao runs once right after the
// application object exists (titles, version, Portuguese library texts, the
// global exception handler and the seams that lower layers ask through);
// Inicia creates the eleven modules (TInicioPrograma, which runs the module
// hand-off inside the main window's creation), gives the telemetry its
// context and shows the main window. main.cpp only adds the event loop, so
// tests can start the same program in-process.
#pragma once

#include <functional>
#include <memory>

class IDmAmbiente;
class QApplication;
class QMainWindow;
class TInicioPrograma;

class TProgramaRUZAD {
 public:
  // Once per process, before any window.
  static void PreparaAplicacao(QApplication& app);

  explicit TProgramaRUZAD(IDmAmbiente& ambiente);
  ~TProgramaRUZAD();
  TProgramaRUZAD(const TProgramaRUZAD&) = delete;
  TProgramaRUZAD& operator=(const TProgramaRUZAD&) = delete;

  // Start-up (set CriaPrincipal of Inicio() before, to replace the window).
  // The main window is shown only when the program goes on: after a refused
  // hand-off or a missing database the boxes were shown and the end is
  // already posted.
  void Inicia();
  // True when start-up asked for the end of the program.
  std::function<bool()> TerminoSolicitado;

  TInicioPrograma& Inicio() { return *inicio_; }
  QMainWindow* FrmPrincipal() const;

 private:
  std::unique_ptr<TInicioPrograma> inicio_;
};
