// Modal presentation over the background windows (see ExibeModalComFundo.h).
#include "core/ui/ExibeModalComFundo.h"

#include "core/ui/TFrmFundo.h"

#include <memory>

namespace {

// Creates the background of the first free level and stores it in the
// level's global; nullptr when every level is in use.
TFrmFundo* criaFundoLivre() {
  if (!FrmFundo) return FrmFundo = new TFrmFundo(1);
  if (!FrmFundo2) return FrmFundo2 = new TFrmFundo2();
  if (!FrmFundo3) return FrmFundo3 = new TFrmFundo3();
  if (!FrmFundo4) return FrmFundo4 = new TFrmFundo4();
  if (!FrmFundo5) return FrmFundo5 = new TFrmFundo5();
  return nullptr;
}

}  // namespace

int ExibeModalComFundo(QDialog* Form) {
  // The destructor of the background clears its level's global, also when
  // an exception passes.
  std::unique_ptr<TFrmFundo> fundo(criaFundoLivre());
  if (!fundo) return 0;
  fundo->X = Form;
  return fundo->exec();
}
