/*
 * Ties window class names to factories, so that the caller can open a window by name without
 * knowing its class. The registration call hands over name and factory pairs and creates no window
 * itself; a factory builds its window later, when it is invoked with the main window. The windows
 * share the global data module, which is looked up at that moment.
 */
#include "siga/JanelasCodigosTCE.h"

#include "core/data/BaseDados.h"
#include "core/data/Tdm.h"
#include "siga/TFSIGFISEntidade.h"
#include "siga/TFSigfisUnidade.h"
#include "siga/TFrmConcilia.h"
#include "siga/TFrmContaBancaria.h"
#include "siga/TFrmEnvio.h"
#include "siga/TFrmLicitacaoSitua.h"
#include "siga/TFrmProjAtivTCE.h"
#include "siga/TFrmRP.h"
#include "siga/TFrmReceitaTCE.h"
#include "siga/TFrmRelacionarTipoBens.h"
#include "siga/TFrmTipoCatec.h"
#include "siga/TfrmImportaXLS.h"

namespace {

template <class J>
TFabricaJanelaTCE fabrica(bool filho) {
  // The flag is captured by value, because the factory outlives this call.
  return [filho](QWidget* principal) -> QWidget* {
    // Tested on each opening and not at registration, so registering before the data module exists
    // is fine; the caller must cope with a null window.
    if (!::dm) return nullptr;
    // A child of the main window's work area gets its parent there.
    return new J(*::dm, filho ? nullptr : principal);
  };
}

}  // namespace

// The names are plain strings, and nothing here ties them to the template argument beside them, so
// keep both in step.
void RegistraJanelasCodigosTCE(const std::function<void(const QString&, TFabricaJanelaTCE)>& registra) {
  registra(QStringLiteral("TFSIGFISEntidade"), fabrica<TFSIGFISEntidade>(false));
  registra(QStringLiteral("TFSigfisUnidade"), fabrica<TFSigfisUnidade>(false));
  registra(QStringLiteral("TFrmOrgao"), fabrica<TFrmOrgao>(false));
  // True builds the window without a parent; with false the main window becomes its parent at
  // construction.
  registra(QStringLiteral("TFrmProjAtivTCE"), fabrica<TFrmProjAtivTCE>(true));
  registra(QStringLiteral("TFrmContaBancaria"), fabrica<TFrmContaBancaria>(false));
  registra(QStringLiteral("TFrmReceitaTCE"), fabrica<TFrmReceitaTCE>(true));
  registra(QStringLiteral("TFrmTipoCatec"), fabrica<TFrmTipoCatec>(true));
  registra(QStringLiteral("TFrmRelacionarTipoBens"), fabrica<TFrmRelacionarTipoBens>(false));
  registra(QStringLiteral("TFrmEnvio"), fabrica<TFrmEnvio>(false));
  registra(QStringLiteral("TFrmRP"), fabrica<TFrmRP>(true));
  registra(QStringLiteral("TFrmLicitacaoSitua"), fabrica<TFrmLicitacaoSitua>(false));
  registra(QStringLiteral("TFrmLicitacaoInteg"), fabrica<TFrmLicitacaoInteg>(false));
  registra(QStringLiteral("TfrmImportaXLS"), fabrica<TfrmImportaXLS>(false));
  registra(QStringLiteral("TFrmConcilia"), fabrica<TFrmConcilia>(true));
}
