// The application object that routes uncaught errors to the global handler.
#include "core/services/KaloApplication.h"

#include "core/services/AppException.h"

#include <stdexcept>

TKaloApplication::TKaloApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TKaloApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    TrataErro(e);
  } catch (...) {
    TrataErroDesconhecido();
  }
  return false;
}

int TKaloApplication::ExecutaComTratador() {
  for (;;) {
    try {
      return exec();
    } catch (const std::exception& e) {
      TrataErro(e);
    } catch (...) {
      TrataErroDesconhecido();
    }
  }
}

void TKaloApplication::TrataErro(const std::exception& e) {
  InstalaTratadorExcecao();
  TfrmAppException* h = TfrmAppException::instance();
  if (!h) return;
  try {
    h->AppException(e);
  } catch (const std::exception& erroReconexao) {
    // The server is still unreachable: tell it and go on; the next action
    // that needs the connection will fail again and try again.
    h->MostraSemReconexao(erroReconexao);
  }
}

void TKaloApplication::TrataErroDesconhecido() {
  TrataErro(std::runtime_error("Erro desconhecido (exceção sem descrição)."));
}
