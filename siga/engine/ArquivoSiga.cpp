#include "siga/engine/ArquivoSiga.h"

#include "core/data/FirebirdError.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<qint64> gDiscoLivre{-1};
std::atomic<qint64> gMorteApos{-1};
std::atomic<qint64> gGravados{0};

const QString kSufixoTemporario = QStringLiteral(".parcial");

QString causaSistema(int erro) {
  if (erro == ENOSPC) return QStringLiteral("Não há espaço livre no disco");
  if (erro == EACCES || erro == EPERM) return QStringLiteral("Acesso negado");
  if (erro == EROFS) return QStringLiteral("O disco está protegido contra gravação");
  return QString::fromLocal8Bit(std::strerror(erro));
}

EDatabaseError erroDeGravacao(const QString& arquivo, const QString& causa) {
  return EDatabaseError(QStringLiteral("Erro ao gravar o arquivo %1: %2").arg(arquivo, causa));
}

}  // namespace

TArquivoSiga::~TArquivoSiga() {
  Descarta();
  descartaFamilia();
}

QString TArquivoSiga::NomeTemporario(const QString& destino) {
  const QFileInfo fi(destino);
  // Hidden and without the ".txt" ending: the import list and the court's
  // loader never take it for a layout.
  return fi.path() + QStringLiteral("/.") + fi.fileName() + kSufixoTemporario;
}

void TArquivoSiga::SimulaDiscoCheio(qint64 bytesLivres) {
  gGravados = 0;
  gDiscoLivre = bytesLivres;
}

void TArquivoSiga::SimulaMorteAposBytes(qint64 bytes) {
  gGravados = 0;
  gMorteApos = bytes;
}

void TArquivoSiga::falha(const QString& causa) {
  const QString nome = destino_;
  Descarta();
  throw erroDeGravacao(nome, causa);
}

void TArquivoSiga::Abre(const QString& destino) {
  Descarta();
  destino_ = destino;
  arquivo_.setFileName(NomeTemporario(destino));
  if (!arquivo_.open(QIODevice::WriteOnly | QIODevice::Truncate))
    throw EDatabaseError(
        QStringLiteral("Não foi possível criar o arquivo %1: %2").arg(destino_, arquivo_.errorString()));
}

void TArquivoSiga::Grava(const QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  const qint64 total = gGravados.fetch_add(bytes.size()) + bytes.size();
  const qint64 morte = gMorteApos.load();
  if (morte >= 0 && total > morte) {
    // Half of the bytes reach the disk, then the process is gone.
    arquivo_.write(bytes.left(bytes.size() / 2));
    arquivo_.flush();
    ::kill(::getpid(), SIGKILL);
  }
  const qint64 livre = gDiscoLivre.load();
  if (livre >= 0 && total > livre) {
    arquivo_.write(bytes.left(std::max<qint64>(0, bytes.size() - (total - livre))));
    falha(causaSistema(ENOSPC));
  }
  if (arquivo_.write(bytes) != bytes.size()) falha(arquivo_.errorString());
}

namespace {

// rename() replaces the previous file in one step; there is no moment
// without one of the two. On failure the temporary file goes.
void renomeia(const QString& temporario, const QString& destino) {
  const QByteArray de = QFile::encodeName(temporario);
  const QByteArray para = QFile::encodeName(destino);
  if (std::rename(de.constData(), para.constData()) != 0) {
    const int erro = errno;
    QFile::remove(temporario);
    throw erroDeGravacao(destino, causaSistema(erro));
  }
}

// The new names in the folder reach the disk too.
void sincronizaPasta(const QString& arquivo) {
  const int fd =
      ::open(QFile::encodeName(QFileInfo(arquivo).absolutePath()).constData(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void TArquivoSiga::Conclui() {
  if (!arquivo_.isOpen()) return;
  if (!arquivo_.flush()) falha(arquivo_.errorString());
  tamanhoConcluido_ = arquivo_.size();
  if (emFamilia_) {
    arquivo_.close();
    pendentes_.append({arquivo_.fileName(), destino_});
    return;
  }
  if (::fsync(arquivo_.handle()) != 0) falha(causaSistema(errno));
  arquivo_.close();
  renomeia(arquivo_.fileName(), destino_);
}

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
  const bool sincronizou = fd >= 0 && ::syncfs(fd) == 0;
  const int erro = errno;
  if (fd >= 0) ::close(fd);
  if (!sincronizou) {
    const QString nome = pendentes_.first().destino;
    descartaFamilia();
    throw erroDeGravacao(nome, causaSistema(erro));
  }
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

void TArquivoSiga::Descarta() {
  if (!arquivo_.isOpen()) return;
  arquivo_.close();
  QFile::remove(arquivo_.fileName());
}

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
      if (!QFile::remove(dir.filePath(p))) falhas << dir.filePath(p);
    }
  }
  return falhas;
}
