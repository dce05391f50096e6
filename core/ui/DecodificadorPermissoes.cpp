// Decoder of the scrambled permission strings.
#include "core/ui/DecodificadorPermissoes.h"

#include "core/data/System_log.h"
#include "core/ui/TEvCriptografa.h"

// Builds a function that unscrambles permission strings with its own copy of the key, then
// registers it and returns it.
TDesembaralha InstalaDecodificadorPermissoes(const QString& chave) {
  if (chave.isEmpty()) {
    DefineDecodificadorPermissao({});
    return {};
  }
  TDesembaralha decodifica = [chave](const QString& embaralhado) -> QString {
    try {
      return TEvCriptografa(chave).CriptoBinToText(embaralhado);
    } catch (const EEvCriptografaError&) {
      // Text that cannot be decoded becomes an empty result instead of an exception.
      return {};
    }
  };
  DefineDecodificadorPermissao(decodifica);
  return decodifica;
}
