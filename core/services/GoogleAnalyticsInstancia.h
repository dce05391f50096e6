// The one telemetry client of the program and the page view of its windows:
// GoogleAnalyticsInstancia hands out the client (made on the first page view
// of the run, not at start-up), with the application's name and version and
// the logged-in user set on every call; EnviaPageViewFormulario is what the
// program's base window (TForm, core/ui) calls when it is shown.
#pragma once

#include "core/services/GoogleAnalytics.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct TGoogleAnalyticsContexto {
  // The suite INI file; empty: "Kalo.ini" beside the executable.
  QString ArquivoIni;
  // The session's login; may raise (then the user is empty and nothing is sent).
  std::function<QString()> LoginUsuario;
  // The executable's version as four numbers ("1.0.0.0").
  QString VersaoExe;
  // The client database's city and state, written to [analytics] when absent.
  std::function<QString()> Cidade;
  std::function<QString()> Estado;
  std::function<qint64()> Relogio;  // empty: the local clock
};

// Set at start-up (and by tests) before the first window is shown.
void DefineContextoGoogleAnalytics(const TGoogleAnalyticsContexto& contexto);

// The measurement id of the installation: "G-" and the property of the key
// "measurement_id" of [analytics]; empty when not configured.
QString MeasurementIdInstalacao(const QString& arquivoIni);

std::shared_ptr<TGoogleAnalytics> GoogleAnalyticsInstancia();
// End of the run: gives pending hits a moment and frees the client.
void LiberaGoogleAnalyticsInstancia();

// The windows that send no page view (waiting, background and start-up
// windows); compared exactly, letter case included.
const QStringList& FormulariosSemPageView();
bool FormularioSemPageView(const QString& className);

// Page view of a window being shown, page and title the window's class
// name. Never raises: a telemetry fault must not stop a window.
void EnviaPageViewFormulario(const QString& className);
