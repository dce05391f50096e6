// Program entry: the module of the suite that produces what the state's
// municipal audit court demands.
#include <QDebug>
#include <QTimer>

#include "app/TFrmPrincipalZORVA.h"
#include "app/TInicioPrograma.h"
#include "app/TProgramaRUZAD.h"
#include "core/services/KaloApplication.h"
#include "core/services/SinaisEncerramento.h"
#include "core/services/TDmAmbienteKalo.h"

int main(int argc, char** argv) {
  TKaloApplication app(argc, argv);
  TProgramaRUZAD::PreparaAplicacao(app);

  TDmAmbienteKalo ambiente;
  ambiente.Tratador = [](const std::exception& e) { TKaloApplication::TrataErro(e); };
  int codigo = 0;
  {
    TProgramaRUZAD programa(ambiente);
    // Ctrl+C and SIGTERM end the program as "Sair" does: a SIGA run under
    // way is asked to stop, then every loop ends and the modules are freed
    // in order (the databases are detached, the settings saved).
    const auto encerra = [&programa](int) {
      if (auto* principal = qobject_cast<TFrmPrincipalZORVA*>(programa.FrmPrincipal()))
        principal->EncerraJanelas();
      QCoreApplication::quit();
      // A loop that starts later (the main one, after start-up) ends too.
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    };
    InstalaSinaisEncerramento(encerra);
    // The database engine sets handlers of its own when it first attaches.
    programa.Inicio().AposBaseDados = [encerra] { InstalaSinaisEncerramento(encerra); };
    programa.TerminoSolicitado = [&ambiente] { return ambiente.TerminoSolicitado(); };
    programa.Inicia();
    InstalaSinaisEncerramento(encerra);
    // A request to end made during start-up (missing driver or database,
    // refused hand-off) is taken when the loop starts.
    if (ambiente.TerminoSolicitado() || EncerramentoPorSinal())
      QTimer::singleShot(0, &app, &QCoreApplication::quit);
    else
      qInfo("RUZ-AD em execução.");
    codigo = app.ExecutaComTratador();
  }
  // The modules are gone: every window closed, every database detached.
  qInfo("RUZ-AD encerrado; bases de dados fechadas.");
  return codigo;
}
