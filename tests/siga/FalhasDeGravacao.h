// Faults of the disk under the court files, through the file layer's seam
// of the developer builds: a disk that fills up and a process killed in the
// middle of a write. Each lasts as long as its object.
#pragma once

#include "siga/engine/ArquivoSiga.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <memory>
#include <unistd.h>

#ifdef KALO_TEST_SEAMS

// The write that would pass `livres` bytes in total (over every court file
// from now on) writes what still fits and fails as a full disk does.
class DiscoCheio {
 public:
  explicit DiscoCheio(qint64 livres) {
    auto gravados = std::make_shared<qint64>(0);
    TArquivoSiga::DefineFalhaDeGravacao([livres, gravados](QFile& arquivo, const QByteArray& bytes) {
      *gravados += bytes.size();
      if (*gravados <= livres) return 0;
      arquivo.write(bytes.left(std::max<qint64>(0, bytes.size() - (*gravados - livres))));
      return ENOSPC;
    });
  }
  ~DiscoCheio() { TArquivoSiga::DefineFalhaDeGravacao({}); }
  DiscoCheio(const DiscoCheio&) = delete;
  DiscoCheio& operator=(const DiscoCheio&) = delete;
};

// In the write that would pass `bytes` in total, half of its bytes reach the
// disk and the process is gone (SIGKILL: no handler, no clean-up runs).
inline void MorteAposBytes(qint64 bytes) {
  auto gravados = std::make_shared<qint64>(0);
  TArquivoSiga::DefineFalhaDeGravacao([bytes, gravados](QFile& arquivo, const QByteArray& dados) {
    *gravados += dados.size();
    if (*gravados > bytes) {
      arquivo.write(dados.left(dados.size() / 2));
      arquivo.flush();
      ::kill(::getpid(), SIGKILL);
    }
    return 0;
  });
}

#endif
