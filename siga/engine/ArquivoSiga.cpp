/*
 * Writes court files under a hidden temporary name and renames them once their bytes are on disk.
 * A file goes through Abre, any number of Grava calls and Conclui; between IniciaFamilia and
 * ConcluiFamilia, Conclui only queues the closed part, and the whole queue is synced and renamed
 * at the end. Errors raise EArquivoSiga after the temporary file concerned is removed, and the
 * destructor discards whatever was not concluded. A separate function clears earlier results,
 * recognising both the final and the temporary names.
 */
#include "siga/engine/ArquivoSiga.h"

#include "core/services/ErrosSistema.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

#ifdef KALO_TEST_SEAMS
TArquivoSiga::TFalhaDeGravacao gFalhaDeGravacao;
#endif

// Used both to build temporary names and to recognise leftovers in RemoveArquivosAnteriores, so
// the two stay in step.
const QString kSufixoTemporario = QStringLiteral(".parcial");

QString causaSistema(int erro) {
  if (erro == ENOSPC) return QStringLiteral("Não há espaço livre no disco");
  if (erro == EACCES || erro == EPERM) return QStringLiteral("Acesso negado");
  if (erro == EROFS) return QStringLiteral("O disco está protegido contra gravação");
  return TextoErroSistema(QString::fromLocal8Bit(std::strerror(erro)));
}

EArquivoSiga erroDeGravacao(const QString& arquivo, const QString& causa) {
  return EArquivoSiga(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(arquivo, causa));
}

}  // namespace

// Removes the file still open and then the parts waiting for their names. Files already renamed
// are not touched.
TArquivoSiga::~TArquivoSiga() {
  Descarta();
  descartaFamilia();
}

// "/dados/ContaCont.txt" becomes "/dados/.ContaCont.txt.parcial". Staying in the same folder
// matters, because rename() cannot move a file between file systems.
QString TArquivoSiga::NomeTemporario(const QString& destino) {
  const QFileInfo fi(destino);
  // Hidden and without the ".txt" ending: the import list and the court's
  // loader never take it for a layout.
  return fi.path() + QStringLiteral("/.") + fi.fileName() + kSufixoTemporario;
}

#ifdef KALO_TEST_SEAMS
void TArquivoSiga::DefineFalhaDeGravacao(TFalhaDeGravacao falha) { gFalhaDeGravacao = std::move(falha); }
#endif

// The cause arrives as finished text because Descarta closes the file, which can reset the error
// it held.
void TArquivoSiga::falha(const QString& causa) {
  const QString nome = destino_;
  Descarta();
  throw erroDeGravacao(nome, causa);
}

// Drops a file left open but keeps the parts already waiting, so the parts of a family can be
// written one after another with the same object. Truncate empties a temporary file left by an
// interrupted run.
void TArquivoSiga::Abre(const QString& destino) {
  Descarta();
  destino_ = destino;
  arquivo_.setFileName(NomeTemporario(destino));
  if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EArquivoSiga(QStringLiteral("Não foi possível criar o arquivo %1: %2")
                           .arg(destino_, TextoErroSistema(arquivo_.errorString())));
}

void TArquivoSiga::Grava(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
#ifdef KALO_TEST_SEAMS
  if (gFalhaDeGravacao)
    if (const int erro = gFalhaDeGravacao(arquivo_, bytes)) falha(causaSistema(erro));
#endif
  // A short write counts as a failure. QFile buffers, so a full disk may show up only at the flush
  // in Conclui.
  if (arquivo_.write(bytes) != bytes.size()) falha(TextoErroSistema(arquivo_.errorString()));
}

namespace {

// rename() replaces the previous file in one step; there is no moment
// without one of the two. On failure the temporary file goes.
void renomeia(const QString& temporario, const QString& destino) {
  const QByteArray de = QFile::encodeName(temporario);
  const QByteArray para = QFile::encodeName(destino);
  if (std::rename(de.constData(), para.constData()) != 0) {
    // Saved at once, since removing the temporary file may change errno.
    const int erro = errno;
    QFile::remove(temporario);
    throw erroDeGravacao(destino, causaSistema(erro));
  }
}

// The new names in the folder reach the disk too.
void sincronizaPasta(const QString& arquivo) {
  // Syncing a file does not guarantee that its folder entry is on disk, so the folder is opened
  // and synced itself.
  const int fd =
      ::open(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

// Does nothing when no file is open, so a repeated call is harmless.
void TArquivoSiga::Conclui() {
  if (!arquivo_.isOpen()) return;
  // Hands Qt's buffer to the system first; the syncs below cover only what the system has
  // received.
  if (!arquivo_.flush()) falha(TextoErroSistema(arquivo_.errorString()));
  tamanhoConcluido_ = arquivo_.size();
  if (emFamilia_) {
    arquivo_.close();
    pendentes_.append({arquivo_.fileName(), destino_});
    return;
  }
  // Must come before the rename: otherwise a power cut could leave the final name on incomplete
  // contents. If it fails, the previous file is still in place.
  if (::fsync(arquivo_.handle()) != 0) falha(causaSistema(errno));
  arquivo_.close();
  renomeia(arquivo_.fileName(), destino_);
}

// Parts still waiting from a family that was not concluded are deleted first.
void TArquivoSiga::IniciaFamilia() {
  descartaFamilia();
  emFamilia_ = true;
}

void TArquivoSiga::ConcluiFamilia() {
  emFamilia_ = false;
  if (pendentes_.isEmpty()) return;
  // One sync of the file system holding the parts puts them all on disk
  // before any takes its final name.
  const int fd = ::open(QFile::encodeName(pendentes_.first().temporario).constData(), O_RDONLY);
  // syncfs covers the whole file system, so a descriptor on the first part serves for all those
  // stored there.
  const bool sincronizou = fd >= 0 && ::syncfs(fd) == 0;
  const int erro = errno;
  if (fd >= 0) ::close(fd);
  // No part has been renamed yet, so all the temporary files go and the previous files stay. The
  // error names the first part.
  if (!sincronizou) {
    const QString nome = pendentes_.first().destino;
    descartaFamilia();
    throw erroDeGravacao(nome, causaSistema(erro));
  }
  // Each part leaves the queue before its rename. If the second of three fails, the first keeps
  // its final name, renomeia removes the second's temporary file and descartaFamilia removes the
  // third's.
  while (!pendentes_.isEmpty()) {
    const TPendente p = pendentes_.takeFirst();
    try {
      renomeia(p.temporario, p.destino);
    } catch (...) {
      descartaFamilia();
      throw;
    }
  }
  sincronizaPasta(destino_);
}

void TArquivoSiga::descartaFamilia() {
  emFamilia_ = false;
  for (const TPendente& p : std::as_const(pendentes_)) QFile::remove(p.temporario);
  pendentes_.clear();
}

// Acts only on an open file; a part already closed by Conclui belongs to the queue and is left to
// descartaFamilia.
void TArquivoSiga::Descarta() {
  if (!arquivo_.isOpen()) return;
  arquivo_.close();
  QFile::remove(arquivo_.fileName());
}

// Cuts the last four characters without checking them, so the name must end in an extension such
// as ".txt".
QString NomeDasPartes(const QString& arquivo) {
  return arquivo.left(arquivo.size() - 4) + QStringLiteral("_*.txt");
}

QStringList RemoveArquivosAnteriores(const QString& pasta, const QStringList& nomes) {
  QStringList falhas;
  const QDir dir(pasta);
  // Folders too: one in the way of a file is told, not silently written around.
  const QStringList presentes =
      dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
  for (const QString& nome : nomes) {
    QRegularExpression padrao;
    if (nome.endsWith(QStringLiteral("_*.txt"), Qt::CaseInsensitive)) {
      // The 6 is the length of "_*.txt": "ContaCont_*.txt" leaves "ContaCont". The pattern then
      // accepts "ContaCont_12.txt" and ".ContaCont_12.txt.parcial", but not "ContaCont.txt" or
      // "ContaCont_a.txt". Escaping keeps the dots in a name literal.
      const QString base = QRegularExpression::escape(nome.left(nome.size() - 6));
      padrao.setPattern(QStringLiteral("^\\.?%1_[0-9]+\\.txt(%2)?$")
                            .arg(base, QRegularExpression::escape(kSufixoTemporario)));
    } else {
      padrao.setPattern(
          QStringLiteral("^\\.?%1(%2)?$")
              .arg(QRegularExpression::escape(nome), QRegularExpression::escape(kSufixoTemporario)));
    }
    padrao.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
    for (const QString& p : presentes) {
      if (!padrao.match(p).hasMatch()) continue;
      // A dot in front only belongs to the temporary form of a name.
      if (p.startsWith(u'.') != p.endsWith(kSufixoTemporario)) continue;
      // QFile::remove does not delete folders, so a folder bearing one of the names ends up in the
      // returned list. One failure does not stop the others from being tried.
      if (!QFile::remove(dir.filePath(p))) falhas << dir.filePath(p);
    }
  }
  return falhas;
}
