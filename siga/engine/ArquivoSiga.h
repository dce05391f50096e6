// The file layer of the SIGA engine: a court file is written under a
// temporary name beside its final one and takes the final name only when it
// is complete, so the folder holds the previous file or the new one, never a
// file cut short (a full disk, a lost database, a killed process).
#pragma once

#include "core/data/FirebirdError.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

// The seams of the tests exist only in the developer builds, the ones the
// tests run in; the program users get has none.
#ifdef KALO_DESIGN_MODE
#define KALO_TEST_SEAMS 1
#include <functional>
#endif

// A court file that could not be created, written or named: the folder
// itself fails (a full disk, a folder gone or protected), not one layout.
class EArquivoSiga : public EDatabaseError {
 public:
  using EDatabaseError::EDatabaseError;
};

class TArquivoSiga {
  struct TPendente {
    QString temporario, destino;
  };

 public:
  TArquivoSiga() = default;
  TArquivoSiga(const TArquivoSiga&) = delete;
  TArquivoSiga& operator=(const TArquivoSiga&) = delete;
  ~TArquivoSiga();

  // The name a file has while it is being written.
  static QString NomeTemporario(const QString& destino);

  // Creates the temporary file of `destino` (empty). Throws EArquivoSiga.
  void Abre(const QString& destino);
  // Appends bytes; throws EArquivoSiga naming the file and the cause.
  void Grava(const QByteArray& bytes);
  // Writes everything to disk and gives the file its final name, replacing
  // the previous one in one step. Inside a family (IniciaFamilia) the file
  // is closed and waits, under its temporary name, for ConcluiFamilia.
  void Conclui();
  // The numbered parts of one layout: each part that ends waits for the
  // end of the family, which puts all of them on disk with one sync and
  // then gives each its final name, so a family of hundreds of parts costs
  // one wait for the disk, not one per part.
  void IniciaFamilia();
  // Syncs the parts that ended, gives them their final names and ends the
  // family. Throws EArquivoSiga naming the part that could not be named;
  // the parts not yet named are removed.
  void ConcluiFamilia();
  // Size in bytes of the last file concluded (waiting or named).
  qint64 TamanhoConcluido() const { return tamanhoConcluido_; }
  // Whether `destino` is the part that ended last and waits for the end of
  // its family (the window asks for a part's size as soon as it ends).
  bool Pendente(const QString& destino) const {
    return !pendentes_.isEmpty() && pendentes_.last().destino == destino;
  }
  // Leaves the final file as it was and removes the temporary one.
  void Descarta();
  bool Aberto() const { return arquivo_.isOpen(); }
  const QString& Destino() const { return destino_; }

#ifdef KALO_TEST_SEAMS
  // Seam of the tests, compiled only into the developer builds they run in
  // (the program users get has none): called before each write of a court
  // file with the file and the bytes about to be written. It may write part
  // of them itself; a result other than 0 is the system error (errno) the
  // write then fails with. An empty function removes it.
  using TFalhaDeGravacao = std::function<int(QFile& arquivo, const QByteArray& bytes)>;
  static void DefineFalhaDeGravacao(TFalhaDeGravacao falha);
#endif

 private:
  [[noreturn]] void falha(const QString& causa);
  void descartaFamilia();

  QFile arquivo_;
  QString destino_;
  qint64 tamanhoConcluido_ = 0;
  bool emFamilia_ = false;
  QList<TPendente> pendentes_;
};

// Removes the files of a run that are about to be written again, with what
// an earlier, interrupted run may have left under their temporary names.
// `nomes` are file names inside `pasta`; a name ending in "_*.txt" stands for
// every numbered part of that family. Returns the files that could not be
// removed (empty when all went).
QStringList RemoveArquivosAnteriores(const QString& pasta, const QStringList& nomes);
// The name that stands for every numbered part of a family in those names
// ("ContaCont.txt" gives "ContaCont_*.txt").
QString NomeDasPartes(const QString& arquivo);
