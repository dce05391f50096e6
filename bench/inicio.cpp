// Time from the start of the program to its main window shown, on a demo
// installation made by kalo_makedemo, with the stand-in main program
// answering the module hand-off as on a user's machine.
//
// The program reads KALO.INI from its own folder, so this bench copies itself
// into the installation and runs that copy once per round: the copy starts
// exactly as main() starts the program (application object, the program's
// preparation, the eleven modules, the hand-off, the main window shown) and,
// once the window's first paint has been processed, prints two times:
//   main   from the first line of main() to the window shown and painted;
//   exec   from the creation of the process (the kernel's start time, so the
//          loading of the libraries counts) to the same moment.
// Usage: inicio [--inst DIR] [--rounds N]
//   --inst    reuses (or makes there) the demo installation
//   --rounds  how many starts (default 5); the best and the median are shown
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/TFrmPrincipalZORVA.h"
#include "app/TProgramaRUZAD.h"
#include "core/services/IniFile.h"
#include "core/services/KaloApplication.h"
#include "core/services/TDmAmbienteKalo.h"

namespace {

const char* const kFilho = "--medir-inicio";

// Seconds since boot of this process's creation (field 22 of /proc/self/stat)
// and of now; -1 where the system does not tell them.
double inicioDoProcesso() {
  QFile f(QStringLiteral("/proc/self/stat"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QByteArray s = f.readAll();
  // The command name may hold blanks: the fields count from its closing ')'.
  const QList<QByteArray> campos = s.mid(s.lastIndexOf(')') + 2).split(' ');
  if (campos.size() < 20) return -1;
  return campos[19].toDouble() / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double agoraDesdeBoot() {
  timespec t{};
  clock_gettime(CLOCK_BOOTTIME, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// One start of the program, as main() does it, until the main window has
// been shown and painted; prints "main S exec S" on success.
int filho(int argc, char** argv) {
  QElapsedTimer relogio;
  relogio.start();
  TKaloApplication app(argc, argv);
  TProgramaRUZAD::PreparaAplicacao(app);
  TDmAmbienteKalo ambiente;
  ambiente.Tratador = [](const std::exception& e) { TKaloApplication::TrataErro(e); };
  TProgramaRUZAD programa(ambiente);
  programa.TerminoSolicitado = [&ambiente] { return ambiente.TerminoSolicitado(); };
  programa.Inicia();
  QMainWindow* janela = programa.FrmPrincipal();
  if (ambiente.TerminoSolicitado() || !janela || !janela->isVisible()) {
    std::fprintf(stderr, "a janela principal não foi mostrada\n");
    return 1;
  }
  // The first paint of the shown window is the moment the user sees it.
  QCoreApplication::processEvents();
  janela->repaint();
  const double main = static_cast<double>(relogio.nsecsElapsed()) / 1e9;
  const double criado = inicioDoProcesso();
  const double exec = criado < 0 ? -1 : agoraDesdeBoot() - criado;
  std::printf("main %.3f exec %.3f\n", main, exec);
  std::fflush(stdout);
  if (auto* principal = qobject_cast<TFrmPrincipalZORVA*>(janela)) principal->EncerraJanelas();
  return 0;
}

double mediana(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (qstrcmp(argv[i], kFilho) == 0) return filho(argc, argv);

  QCoreApplication app(argc, argv);
  QString pasta;
  int rodadas = 5;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == u"--inst" && i + 1 < args.size())
      pasta = args[++i];
    else if (args[i] == u"--rounds" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      rodadas = args[++i].toInt();
    else {
      std::fprintf(stderr, "uso: inicio [--inst PASTA] [--rounds N]\n");
      return 2;
    }
  }
  QTemporaryDir tmp;
  if (pasta.isEmpty()) pasta = tmp.path() + QStringLiteral("/demo");
  pasta = QDir(pasta).absolutePath();
  if (!QFile::exists(pasta + QStringLiteral("/KALO.INI"))) {
    std::printf("making the demo installation in %s ...\n", qPrintable(pasta));
    std::fflush(stdout);
    QProcess makedemo;
    makedemo.setProcessChannelMode(QProcess::MergedChannels);
    makedemo.start(QStringLiteral(KALO_MAKEDEMO_EXE), {pasta});
    if (!makedemo.waitForFinished(300000) || makedemo.exitCode() != 0) {
      std::fprintf(stderr, "kalo_makedemo falhou:\n%s\n", makedemo.readAll().constData());
      return 1;
    }
  }
  const QString copia = pasta + QStringLiteral("/inicio");
  QFile::remove(copia);
  if (!QFile::copy(QCoreApplication::applicationFilePath(), copia)) {
    std::fprintf(stderr, "Não foi possível copiar o programa para %s\n", qPrintable(copia));
    return 1;
  }
  QFile(copia).setPermissions(QFileDevice::ExeOwner | QFileDevice::ReadOwner | QFileDevice::WriteOwner);

  // The stand-in main program with a signed-in user who may open the module.
  QProcess principal;
  principal.start(
      QStringLiteral(KALO_PRINCIPAL_EXE),
      {QStringLiteral("--ini"), pasta + QStringLiteral("/KALO.INI"), QStringLiteral("--login"),
       QStringLiteral("CONTADOR"), QStringLiteral("--nome"), QStringLiteral("Maria Aparecida dos Santos"),
       QStringLiteral("--direitos"), QStringLiteral("111"), QStringLiteral("--db"), QStringLiteral("0")});
  if (!principal.waitForStarted(10000)) {
    std::fprintf(stderr, "kalo_principal não iniciou\n");
    return 1;
  }
  while (!principal.canReadLine() && principal.state() == QProcess::Running) principal.waitForReadyRead(200);
  if (principal.readLine().trimmed() != "pronto") {
    std::fprintf(stderr, "kalo_principal não respondeu: %s\n", principal.readAllStandardError().constData());
    return 1;
  }

  std::vector<double> tMain, tExec;
  for (int r = 0; r < rodadas; ++r) {
    QProcess p;
    p.setWorkingDirectory(pasta);
    p.start(copia, {QString::fromLatin1(kFilho)});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
      std::fprintf(stderr, "a partida %d falhou:\n%s%s\n", r + 1, p.readAllStandardOutput().constData(),
                   p.readAllStandardError().constData());
      principal.kill();
      principal.waitForFinished(5000);
      return 1;
    }
    const QList<QByteArray> saida = p.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> f = saida.last().split(' ');
    if (f.size() < 4) continue;
    tMain.push_back(f[1].toDouble());
    tExec.push_back(f[3].toDouble());
    std::printf("start %d: main %.3f s, exec %.3f s\n", r + 1, tMain.back(), tExec.back());
  }
  principal.kill();
  principal.waitForFinished(5000);
  if (tMain.empty()) return 1;
  std::printf("best: main %.3f s, exec %.3f s\n", *std::min_element(tMain.begin(), tMain.end()),
              *std::min_element(tExec.begin(), tExec.end()));
  std::printf("median: main %.3f s, exec %.3f s\n", mediana(tMain), mediana(tExec));
  return 0;
}
