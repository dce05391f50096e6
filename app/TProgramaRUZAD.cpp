// The program's start-up and end (see TProgramaRUZAD.h).
#include "app/TProgramaRUZAD.h"

#include "app/TFrmPrincipalZORVA.h"
#include "app/TInicioPrograma.h"
#include "chart/uIPCASP.h"
#include "core/data/BaseDados.h"
#include "core/data/Intercept.h"
#include "core/data/LogDB.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/FuncoesBanco.h"
#include "core/services/FuncoesSistema.h"
#include "core/services/GoogleAnalyticsInstancia.h"
#include "core/services/IniFile.h"
#include "core/services/MsgPTBR.h"

#include <QApplication>
#include <QDebug>
#include <QMainWindow>

#ifndef KALO_VERSAO
#define KALO_VERSAO "0.0.0"
#endif

void TProgramaRUZAD::PreparaAplicacao(QApplication& app) {
  // The library's own texts (buttons of the boxes, the file dialog) must be
  // Portuguese before the first box can appear.
  if (!InstalaPortugues(app))
    qWarning("As traduções do Qt para pt_BR não foram encontradas (pacote qt6-translations-l10n).");
  // Every folder look-up installs the handler again, as the suite's units
  // do; the first one is installed here, before any module exists.
  DefineInstaladorTratadorExcecoes(&InstalaTratadorExcecao);
  InstalaTratadorExcecao();

  // The developer-mode switches are read before the first module exists.
  Intercept::init(QApplication::arguments());
  QApplication::setApplicationName(QStringLiteral("RUZ-AD"));
  QApplication::setApplicationDisplayName(QStringLiteral("RUZ-AD"));
  // The caption, the status bar, the change log and the telemetry show the
  // version of the build.
  QApplication::setApplicationVersion(QStringLiteral(KALO_VERSAO));

  TLogDB::setTipoConexaoSource([] {
    const TIniFile ini(ArquivoIniKALO());
    return ini.ReadString(QStringLiteral("KALO"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"));
  });
  // The shared routines ask the PCASP engine through this seam (they live
  // below the chart layer).
  DefineConsultaEstrutura2018([](IPCASP& pcasp) { return pcasp.UtilizaEstrutura2018(); });
}

TProgramaRUZAD::TProgramaRUZAD(IDmAmbiente& ambiente)
    : inicio_(std::make_unique<TInicioPrograma>(ambiente)) {}

TProgramaRUZAD::~TProgramaRUZAD() {
  inicio_.reset();
  // Pending hits get their moment only after every window is gone.
  LiberaGoogleAnalyticsInstancia();
}

QMainWindow* TProgramaRUZAD::FrmPrincipal() const { return inicio_->FrmPrincipal(); }

void TProgramaRUZAD::Inicia() {
  inicio_->CriaModulos();

  // After the hand-off: the user is known, and the client record tells the
  // city and state of the installation.
  TGoogleAnalyticsContexto ga;
  ga.ArquivoIni = ArquivoIniKALO();
  ga.LoginUsuario = [] { return LoginUsuario; };
  ga.VersaoExe = VersaoExe();
  ga.Cidade = [] { return ::dm && ::dm->CadCli ? ::dm->CadCli->CIDADE() : QString(); };
  ga.Estado = [] { return ::dm && ::dm->CadCli ? ::dm->CadCli->Estado() : QString(); };
  DefineContextoGoogleAnalytics(ga);

  QMainWindow* principal = inicio_->FrmPrincipal();
  if (!principal) return;
  if (TerminoSolicitado && TerminoSolicitado()) return;
  // A refused hand-off has already told the user why; its window must not
  // run the start-up repairs for a user who may not open the module.
  if (auto* zorva = qobject_cast<TFrmPrincipalZORVA*>(principal); zorva && !zorva->Liberado()) return;
  principal->showMaximized();
}
