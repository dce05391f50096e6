// Program entry: the module of the suite that produces what the state's
// municipal audit court demands.
#include "app/TProgramaRUZAD.h"
#include "core/services/KaloApplication.h"
#include "core/services/TDmAmbienteKalo.h"

#include <QTimer>

int main(int argc, char** argv) {
  TKaloApplication app(argc, argv);
  TProgramaRUZAD::PreparaAplicacao(app);

  TDmAmbienteKalo ambiente;
  ambiente.Tratador = [](const std::exception& e) { TKaloApplication::TrataErro(e); };
  int codigo = 0;
  {
    TProgramaRUZAD programa(ambiente);
    programa.TerminoSolicitado = [&ambiente] { return ambiente.TerminoSolicitado(); };
    programa.Inicia();
    // A request to end made during start-up (missing driver or database,
    // refused hand-off) is taken when the loop starts.
    if (ambiente.TerminoSolicitado()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    codigo = app.ExecutaComTratador();
  }
  return codigo;
}
