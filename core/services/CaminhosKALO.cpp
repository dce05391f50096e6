// Folder resolution of the installation; see CaminhosKALO.h.
#include "core/services/CaminhosKALO.h"

#include "core/services/EConvertError.h"
#include "core/services/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// The function-local static is built on first use, so registering an installer does not depend on
// the initialisation order of other units. It stays empty until DefineInstaladorTratadorExcecoes
// assigns through the returned reference.
std::function<void()>& instaladorRegistrado() {
  static std::function<void()> f;
  return f;
}

// Only the given separator counts as an ending; an empty x becomes the separator alone.
QString comSeparador(const QString& x, QChar sep) { return x.endsWith(sep) ? x : x + sep; }

// The separator of a folder as this machine writes it: "/" for a POSIX path,
// "\" for the Windows forms the suite's INI files carry.
QChar separadorLocal(const QString& pasta) { return pasta.contains(u'/') ? u'/' : u'\\'; }

// x up to the first "KALO_8" (any case), followed by "KALO_8".
QString corta(const QString& x) {
  // "C:\Kalo_8\Dados\" becomes "C:\KALO_8": the tail goes, the case is rewritten and no separator
  // is left, so callers add one with comSeparador. A path without the marker comes back whole.
  const qsizetype i = x.indexOf(QLatin1String("KALO_8"), 0, Qt::CaseInsensitive);
  return i < 0 ? x : x.left(i) + QStringLiteral("KALO_8");
}

// Creates a folder when it is missing. A path this machine cannot address (a
// Windows path here) is refused instead of being created under the current
// folder.
void criaPasta(const QString& pasta, const QString& mostrado) {
  if (QFileInfo(pasta).isDir()) return;
  if (!QDir::isAbsolutePath(pasta) || !QDir().mkpath(pasta))
    throw ECaminhoError(QStringLiteral("Não é possível criar o diretório: ") + mostrado);
}

// The integer after a two-letter prefix, 1 when nothing follows.
int numeroApos(const QString& tipo) {
  // "BA" gives 1 and "BA2" gives 2. The result is a distance in years; the caller chooses the
  // direction by its sign.
  const QString resto = tipo.mid(2);
  return resto.isEmpty() ? 1 : StrToInt(resto);
}

// Recognises "B2A", "B3A" and so on up to ultimo inclusive, by the first three characters only, so
// whatever follows them is ignored. n is written only on a match.
bool ehAnosAtras(const QString& tipo, int ultimo, int& n) {
  const QString t = tipo.left(3);
  for (int k = 2; k <= ultimo; ++k)
    if (t == QStringLiteral("B%1A").arg(k)) {
      n = k;
      return true;
    }
  return false;
}

}  // namespace

// The exact name wins when it exists, which also spares the folder listing.
QString ArquivoNaPasta(const QString& pasta, const QString& nome) {
  const QString exato = pasta + nome;
  if (QFileInfo::exists(exato)) return exato;
  // The suite's installations were made on a file system that ignores case:
  // "Kalo.ini", "kalo.ini" and "KALO.INI" are one file to it.
  const QStringList achados = QDir(pasta).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  // The listing is sorted by name, so when several files differ only in case the same one is
  // chosen on each run.
  for (const QString& f : achados)
    if (f.compare(nome, Qt::CaseInsensitive) == 0) return pasta + f;
  return exato;
}

// RetornaCaminhoINI returns only the folder, so the name is looked up again there to find its real
// case. Each call therefore also has that routine's side effects: it may run the handler installer
// and create the per-user copy.
QString ArquivoIniKALO(const TContextoCaminhos& ctx) {
  const QString nome = QStringLiteral("KALO.INI");
  return ArquivoNaPasta(RetornaCaminhoINI(nome, ctx), nome);
}

QString ArquivoIniKALO() { return ArquivoIniKALO(ContextoCaminhosPadrao()); }

void DefineInstaladorTratadorExcecoes(std::function<void()> instalador) {
  instaladorRegistrado() = std::move(instalador);
}

TContextoCaminhos ContextoCaminhosPadrao() {
  TContextoCaminhos ctx;
  // The application path functions need a QCoreApplication object. Without one the current folder
  // stands in and NomeExecutavel stays empty.
  if (QCoreApplication::instance()) {
    ctx.PastaExecutavel = QCoreApplication::applicationDirPath();
    ctx.NomeExecutavel = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
  } else {
    ctx.PastaExecutavel = QDir::currentPath();
  }
  ctx.PastaDadosUsuario = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  ctx.DominioUsuario = qEnvironmentVariable("USERDOMAIN");
  ctx.DominioConfigurado = qEnvironmentVariable("KALO_DOMINIO_TERMINAL");
  ctx.ProgramaSemTratador = qEnvironmentVariable("KALO_PROGRAMA_SEM_TRATADOR");
  // This is a copy of the installer: a context built before the registration keeps an empty one,
  // even if an installer is registered later.
  ctx.InstalaTratadorExcecoes = instaladorRegistrado();
  return ctx;
}

QString RetornaCaminhoINI(const QString& NomeArquivo) {
  return RetornaCaminhoINI(NomeArquivo, ContextoCaminhosPadrao());
}

QString RetornaCaminhoINI(const QString& NomeArquivo, const TContextoCaminhos& ctx) {
  // The isEmpty test matters when both names are empty: they would compare equal and the installer
  // would be skipped although no program was excepted.
  if (ctx.InstalaTratadorExcecoes &&
      (ctx.ProgramaSemTratador.isEmpty() ||
       ctx.NomeExecutavel.compare(ctx.ProgramaSemTratador, Qt::CaseInsensitive) != 0))
    ctx.InstalaTratadorExcecoes();

  const QString pastaExe = comSeparador(ctx.PastaExecutavel, separadorLocal(ctx.PastaExecutavel));
  const TIniFile ini(ArquivoNaPasta(pastaExe, NomeArquivo));
  // The switch is read from the INI beside the program, not from the per-user copy, so the copy
  // cannot turn itself off. Only a capital "S" enables it, after trimming.
  const bool copiaPorUsuario =
      ini.ReadString(QStringLiteral("KALO"), QStringLiteral("TERMINAL_SERVICES"), QStringLiteral("N"))
          .trimmed() == QLatin1String("S");
  if (!copiaPorUsuario) return pastaExe;
  const bool nivelInstalacao =
      ini.ReadString(QStringLiteral("KALO"),
                     QStringLiteral("TERMINAL_SERVICES_INSTALL_QUENDRAL_CIDADE_KALO_EXES"),
                     QStringLiteral("N"))
          .trimmed() == QLatin1String("S");

  const QString raiz = ctx.PastaDadosUsuario;
  // Without a per-user root there is nowhere to keep a copy, so the program's folder serves.
  if (raiz.trimmed().isEmpty()) return pastaExe;
  const QChar p = raiz.contains(u'/') ? u'/' : u'\\';
  QString pasta = comSeparador(raiz, p) + QStringLiteral("Quendral") + p;
  const QString dominio = ctx.DominioConfigurado.trimmed().toUpper();
  // The extra folder level is added for sessions of the configured domain or when the INI asks for
  // it. An empty configured domain matches nobody, even if the session's domain is empty too.
  if ((!dominio.isEmpty() && ctx.DominioUsuario.trimmed().toUpper() == dominio) || nivelInstalacao) {
    const QStringList partes =
        QString(pastaExe).replace(u' ', u'_').split(QRegularExpression(QStringLiteral("[\\\\/]")));
    // pastaExe ends with a separator, so the last part is empty and the third from the end is the
    // parent of the program's folder. "/opt/Cidade Nova/KALO_8/" splits into "", "opt",
    // "Cidade_Nova", "KALO_8", "" and yields "Cidade_Nova", which keeps the copies of differently
    // named installations apart.
    if (partes.size() > 2) {
      const QString nivel = partes[partes.size() - 3].trimmed();
      if (!nivel.isEmpty()) pasta += nivel + p;
    }
  }
  pasta += QStringLiteral("KALO_8") + p;

  // A relative root would place the copy under whatever the current folder is, so it is refused.
  if (!QDir::isAbsolutePath(pasta)) return pastaExe;
  const QString copia = ArquivoNaPasta(pasta, NomeArquivo);
  // The copy is made once; later changes to the program's INI stay out of it.
  if (!QFileInfo::exists(copia) && QDir().mkpath(pasta))
    QFile::copy(ArquivoNaPasta(pastaExe, NomeArquivo), copia);
  // The results of mkpath and copy need no separate handling: if either failed, or there was no
  // INI to copy, the file is absent here and the program's folder is returned.
  return QFileInfo::exists(copia) ? pasta : pastaExe;
}

QString RetornaCaminhoBase(const QString& Tipo) { return RetornaCaminhoBase(Tipo, ContextoCaminhosPadrao()); }

// The INI is read anew on each call, so a changed setting takes effect at the next one. Paths are
// joined by plain concatenation: the base and server folders in the INI must already end with
// their separator, except where comSeparador is applied.
QString RetornaCaminhoBase(const QString& Tipo, const TContextoCaminhos& ctx) {
  const TIniFile ini(ArquivoIniKALO(ctx));
  auto le = [&ini](const char* chave) {
    return ini.ReadString(QStringLiteral("KALO"), QLatin1String(chave), QString());
  };
  const QString Ano = le("ano");
  const QString Srv = le("Servidor");
  const QString SrvT = le("ServidorTABDEF").isEmpty() ? Srv : le("ServidorTABDEF");
  const QString SrvF = le("ServidorFOTOS");
  const bool servidor = !Srv.isEmpty();
  QString so = le("SO_Servidor");
  // ValueExists separates a missing key from an empty one: the platform default applies only when
  // the key is absent.
  if (!ini.ValueExists(QStringLiteral("KALO"), QStringLiteral("SO_Servidor"))) {
#ifdef Q_OS_WIN
    so = QStringLiteral("WINDOWS");
#else
    // A stand-alone machine is its own database server, and here that is Linux.
    so = servidor ? QStringLiteral("WINDOWS") : QStringLiteral("LINUX");
#endif
  }
  // s writes paths as the database server sees them, while L, further down, follows the client's
  // view of the same folders. Only the exact text "LINUX" selects "/".
  const QChar s = so == QLatin1String("LINUX") ? u'/' : u'\\';
  const QString CBD = le("Caminho_Base_Dados");
  const QString CBF = le("Caminho_Base_Fotos");
  const QString DSV = le("Diretorio_Servidor");
  const QString DST =
      le("Diretorio_Servidor_TABDEF").trimmed().isEmpty() ? DSV : le("Diretorio_Servidor_TABDEF");
  const QString DSF =
      le("Diretorio_Servidor_FOTOS").trimmed().isEmpty() ? DSV : le("Diretorio_Servidor_FOTOS");
  // Without a setting of its own, the TABDEF location is derived from the installation root, since
  // that folder sits beside the year folders and not inside one.
  const QString CBDT =
      le("Caminho_Base_Dados_TABDEF").isEmpty() ? corta(CBD) : le("Caminho_Base_Dados_TABDEF");

  const QString tipo = Tipo.toUpper();
  // The year is converted only when a relative kind asks for it, so "D" or "B" works even if the
  // year is not a number. With year 2024, "BA2" calls ano(-2) and gives "2022".
  auto ano = [&Ano](int delta) { return QString::number(StrToInt(Ano) + delta); };
  const QString arq = QStringLiteral("ARQ") + Ano;
  int n = 0;

  if (servidor) {
    const QChar L = separadorLocal(DSV);
    // Caminho_Base_Fotos may name the database file itself or only its base folder; in the second
    // case the FOTOS folder and the default file name are appended.
    auto fotos = [&]() {
      return CBF.endsWith(QLatin1String(".FDB"), Qt::CaseInsensitive)
                 ? CBF
                 : CBF + QStringLiteral("FOTOS") + s + QLatin1String(kNomeBaseFotos);
    };
    // Created through Diretorio_Servidor, the path by which this machine reaches the server's
    // folders; the server's own path may mean nothing here.
    auto subpasta = [&](const QString& nome) {
      const QString pasta = DSV + arq + L + nome + L;
      criaPasta(pasta, pasta);
      return pasta;
    };
    if (tipo == QLatin1String("D")) return DSV + arq + L;
    if (tipo == QLatin1String("DF")) return DSF + QStringLiteral("FOTOS") + separadorLocal(DSF);
    // With server "srv", base path "C:\KALO_8\" and year 2024 this gives "srv:C:\KALO_8\ARQ2024\";
    // the caller appends the file name.
    if (tipo == QLatin1String("B")) return Srv + u':' + CBD + arq + s;
    if (tipo == QLatin1String("BF")) return SrvF + u':' + fotos();
    if (tipo.startsWith(QLatin1String("DA"))) return DSV + QStringLiteral("ARQ") + ano(-numeroApos(tipo)) + L;
    if (tipo.startsWith(QLatin1String("DS"))) return DSV + QStringLiteral("ARQ") + ano(numeroApos(tipo)) + L;
    if (tipo.startsWith(QLatin1String("BA")))
      return Srv + u':' + CBD + QStringLiteral("ARQ") + ano(-numeroApos(tipo)) + s;
    if (tipo.startsWith(QLatin1String("BP")) || tipo.startsWith(QLatin1String("BS")))
      return Srv + u':' + CBD + QStringLiteral("ARQ") + ano(numeroApos(tipo)) + s;
    if (ehAnosAtras(tipo, 5, n)) return Srv + u':' + CBD + QStringLiteral("ARQ") + ano(-n) + s;
    if (tipo == QLatin1String("TD")) {
      const QChar LT = separadorLocal(DST);
      const QString pasta = comSeparador(corta(DST), LT) + QStringLiteral("TABDEF") + LT;
      criaPasta(pasta, pasta);
      return pasta;
    }
    if (tipo == QLatin1String("TB"))
      return SrvT + u':' + comSeparador(CBDT, s) + QStringLiteral("TABDEF") + s;
    // The "BK" kinds are paths on the server without the "server:" prefix.
    if (tipo == QLatin1String("BK")) return CBD + arq + s;
    if (tipo == QLatin1String("BKF")) return fotos();
    if (tipo == QLatin1String("BKA")) return CBD + QStringLiteral("ARQ") + ano(-1) + s;
    if (tipo == QLatin1String("BKT")) return CBD + arq + s + QStringLiteral("TEMP") + s;
    if (tipo == QLatin1String("BKAD")) return subpasta(QStringLiteral("BCK"));
    // The folder is made through the client's view; the answer is the
    // server's view, written with the server's separator.
    if (tipo == QLatin1String("BKAB")) {
      subpasta(QStringLiteral("BCK"));
      return CBD + arq + s + QStringLiteral("BCK") + s;
    }
    if (tipo == QLatin1String("AP")) return DSV;
    if (tipo == QLatin1String("TPD")) return subpasta(QStringLiteral("TEMP"));
    if (tipo == QLatin1String("TPB")) {
      subpasta(QStringLiteral("TEMP"));
      return CBD + arq + s + QStringLiteral("TEMP") + s;
    }
    if (tipo == QLatin1String("DE")) return subpasta(QStringLiteral("EXPORTA"));
    if (tipo == QLatin1String("DI")) return subpasta(QStringLiteral("IMPORTA"));
    if (tipo == QLatin1String("RTM")) {
      const QString pasta = DSV + QStringLiteral("RTM") + L;
      criaPasta(pasta, pasta);
      return pasta;
    }
    if (tipo == QLatin1String("EXE")) return comSeparador(corta(DSV), L);
    return QString();
  }

  // On a stand-alone machine the client's and the server's views coincide, so one base path and
  // one separator serve both, and pairs such as "BKAD" and "BKAB" share a folder.
  auto subpasta = [&](const QString& nome) {
    const QString pasta = CBD + arq + s + nome + s;
    criaPasta(pasta, pasta);
    return pasta;
  };
  if (tipo == QLatin1String("B") || tipo == QLatin1String("D") || tipo == QLatin1String("BK"))
    return CBD + arq + s;
  if (tipo.startsWith(QLatin1String("BA")) || tipo.startsWith(QLatin1String("DA")))
    return CBD + QStringLiteral("ARQ") + ano(-numeroApos(tipo)) + s;
  // The limit is 4 here and 5 in the server branch.
  if (ehAnosAtras(tipo, 4, n)) return CBD + QStringLiteral("ARQ") + ano(-n) + s;
  if (tipo == QLatin1String("AP")) return CBD;
  if (tipo == QLatin1String("BKAD") || tipo == QLatin1String("BKAB")) return subpasta(QStringLiteral("BCK"));
  if (tipo == QLatin1String("TPB") || tipo == QLatin1String("TPD")) return subpasta(QStringLiteral("TEMP"));
  if (tipo == QLatin1String("DE")) return subpasta(QStringLiteral("EXPORTA"));
  if (tipo == QLatin1String("DI")) return subpasta(QStringLiteral("IMPORTA"));
  if (tipo == QLatin1String("RTM")) {
    const QString pasta = CBD + QStringLiteral("RTM") + s;
    criaPasta(pasta, pasta);
    return pasta;
  }
  if (tipo == QLatin1String("EXE")) return comSeparador(corta(CBD), s);
  // Besides "TD" and "TB", any kind not matched above ends here, whereas the server branch answers
  // an unknown kind with an empty text. The folder is not created.
  return comSeparador(corta(CBD), s) + QStringLiteral("TABDEF") + s;
}
