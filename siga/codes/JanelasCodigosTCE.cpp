/*
 * Supplies the main window with a factory for each code-relation window, keyed by class name.
 * Registration only stores the pairs through the callback; the window is built when its factory is
 * called, using the global data module as it stands then. A flag per window settles whether the
 * main window is passed as parent at construction.
 */
#include "siga/codes/JanelasCodigosTCE.h"

#include "core/data/BaseDados.h"
#include "core/data/Tdm.h"
#include "siga/codes/TFSIGFISEntidade.h"
#include "siga/codes/TFSigfisUnidade.h"
#include "siga/codes/TFrmConcilia.h"
#include "siga/codes/TFrmContaBancaria.h"
#include "siga/codes/TFrmEnvio.h"
#include "siga/codes/TFrmLicitacaoSitua.h"
#include "siga/codes/TFrmProjAtivTCE.h"
#include "siga/codes/TFrmRP.h"
#include "siga/codes/TFrmReceitaTCE.h"
#include "siga/codes/TFrmRelacionarTipoBens.h"
#include "siga/codes/TFrmTipoCatec.h"
#include "siga/codes/TfrmImportaXLS.h"

namespace {

// Each class registered needs a constructor taking the data module and a parent widget.
template <class J>
TFabricaJanelaTCE fabrica(bool filho) {
  return [filho](QWidget* principal) -> QWidget* {
    // Without a data module there is nothing to build on, so the result is null and callers have
    // to test it.
    if (!::dm) return nullptr;
    // A child of the main window's work area gets its parent there.
    return new J(*::dm, filho ? nullptr : principal);
  };
}

}  // namespace

// A new window needs its header above and one line here; the string is what navigation and menus
// use to find it.
void RegistraJanelasCodigosTCE(const std::function<void(const QString&, TFabricaJanelaTCE)>& registra) {
  registra(QStringLiteral("TFSIGFISEntidade"), fabrica<TFSIGFISEntidade>(false));
  registra(QStringLiteral("TFSigfisUnidade"), fabrica<TFSigfisUnidade>(false));
  registra(QStringLiteral("TFrmOrgao"), fabrica<TFrmOrgao>(false));
  // The entries with true are those placed in the work area, which start without a parent.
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
