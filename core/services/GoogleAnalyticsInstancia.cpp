// The process's telemetry client and the page views of the windows.
#include "core/services/GoogleAnalyticsInstancia.h"

#include "core/services/IniFile.h"

#include <QCoreApplication>
#include <QDir>

#include <exception>

namespace {

// Keeps the context supplied by the program and sets up the telemetry client from it.
// DefineContextoGoogleAnalytics has to store the context first; GoogleAnalyticsInstancia then
// takes the existing client or makes one from the measurement id, city, state and clock. Those
// four are read from the context only when a client is made, so a context defined later changes
// just the version and the user of an existing client.
TGoogleAnalyticsContexto g_contexto;

QString ArquivoIni() {
  if (!g_contexto.ArquivoIni.isEmpty()) return g_contexto.ArquivoIni;
  return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Kalo.ini"));
}

// An unset function yields empty text, and so does one that throws a std::exception, so a session
// or database that cannot answer does not stop the caller.
QString Chamar(const std::function<QString()>& f) {
  if (!f) return QString();
  try {
    return f();
  } catch (const std::exception&) {
    return QString();
  }
}

}  // namespace

void DefineContextoGoogleAnalytics(const TGoogleAnalyticsContexto& contexto) { g_contexto = contexto; }

QString MeasurementIdInstalacao(const QString& arquivoIni) {
  QString id;
  try {
    id = TIniFile(arquivoIni)
             .ReadString(QStringLiteral("analytics"), QStringLiteral("measurement_id"), QString());
  } catch (const std::exception&) {
    return QString();
  }
  id = id.trimmed();
  // Tested before the prefix goes on, so that a blank setting stays empty and does not become a
  // bare "G-". A value of " AB12 " gives "G-AB12", while "G-AB12" is returned as it is.
  if (id.isEmpty()) return QString();
  if (!id.startsWith(QLatin1String("G-"))) id.prepend(QStringLiteral("G-"));
  return id;
}

std::shared_ptr<TGoogleAnalytics> GoogleAnalyticsInstancia() {
  std::shared_ptr<TGoogleAnalytics> client = TGoogleAnalytics::Process();
  if (!client) {
    TGoogleAnalyticsConfig config;
    config.IniFileName = ArquivoIni();
    config.CidadeCliente = Chamar(g_contexto.Cidade);
    config.EstadoCliente = Chamar(g_contexto.Estado);
    config.Relogio = g_contexto.Relogio;
    client = TGoogleAnalytics::New(MeasurementIdInstalacao(config.IniFileName), QString(), config);
  }
  client->AppInfo().setAppName(QStringLiteral("Contas"));
  client->AppInfo().setAppVersion(g_contexto.VersaoExe.isEmpty() ? QCoreApplication::applicationVersion()
                                                                 : g_contexto.VersaoExe);
  client->setUserID(Chamar(g_contexto.LoginUsuario));
  return client;
}

void LiberaGoogleAnalyticsInstancia() { TGoogleAnalytics::ReleaseProcess(); }

const QStringList& FormulariosSemPageView() {
  static const QStringList lista = {
      QStringLiteral("TfrmAguardeVista"),   QStringLiteral("TFrmFundo"),
      QStringLiteral("TFrmFundo2"),         QStringLiteral("TFrmFundo3"),
      QStringLiteral("TFrmFundo4"),         QStringLiteral("TFrmFundo5"),
      QStringLiteral("TFrmAguarde"),        QStringLiteral("TFrmPesquisaEmpresa"),
      QStringLiteral("TFrmEspera"),         QStringLiteral("TFrmSelecionaEntidade"),
      QStringLiteral("TFrmSelEntidade"),    QStringLiteral("TfrmCarregando"),
      QStringLiteral("TFrmPrincipalKALO8"), QStringLiteral("TFrmConectando"),
      QStringLiteral("TFrmAtuModulo"),      QStringLiteral("TFrmDiretorio"),
      QStringLiteral("TFrmSenha"),          QStringLiteral("TForm1"),
  };
  return lista;
}

bool FormularioSemPageView(const QString& className) {
  // Whole names are compared, so the entry "TFrmFundo" does not cover a class called "TFrmFundo6".
  return FormulariosSemPageView().contains(className, Qt::CaseSensitive);
}

void EnviaPageViewFormulario(const QString& className) {
  // Comes before GoogleAnalyticsInstancia, so showing an excluded window does not cause the client
  // to be made.
  if (FormularioSemPageView(className)) return;
  try {
    GoogleAnalyticsInstancia()->PageView(className, className);
  } catch (const std::exception&) {
    // Telemetry never stops a window from opening.
  }
}
