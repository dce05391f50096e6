// Program entry: the module of the suite that produces what the state's
// municipal audit court demands.
#include "app/TInicioPrograma.h"
#include "core/data/Intercept.h"
#include "core/data/LogDB.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/IniFile.h"
#include "core/services/TDmAmbienteKalo.h"

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

int main(int argc, char** argv) {
  // The developer-mode switches are read before the first module exists.
  QApplication app(argc, argv);
  Intercept::init(QApplication::arguments());
  QApplication::setApplicationName(QStringLiteral("RUZ-AD"));
  QApplication::setApplicationDisplayName(QStringLiteral("RUZ-AD"));

  TLogDB::setTipoConexaoSource([] {
    const TIniFile ini(RetornaCaminhoINI(QStringLiteral("KALO.INI")) + QStringLiteral("KALO.INI"));
    return ini.ReadString(QStringLiteral("KALO"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"));
  });

  TDmAmbienteKalo ambiente;
  int codigo = 0;
  {
    TInicioPrograma inicio(ambiente);
    inicio.CriaModulos();
    if (QMainWindow* principal = inicio.FrmPrincipal()) principal->showMaximized();
    // A request to end made during start-up (missing driver or database,
    // refused hand-off) is taken when the loop starts.
    if (ambiente.TerminoSolicitado()) QTimer::singleShot(0, &app, &QCoreApplication::quit);
    codigo = QApplication::exec();
  }
  return codigo;
}
