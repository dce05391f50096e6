// The reports' bench: on the database that `siga --scale N` generates, prints
// each report of the program to a PDF file of DIR (named after the report)
// and prints, per report, its time beside the raw fetch of the same query,
// their ratio and the memory peak.
//
// Usage: reports [--db PATH] [--scale N] [--runs R] [--out DIR]
//   --db     the generated database; made there by the siga bench when
//            missing (a temporary one by default)
//   --scale  the scale the siga bench generates with
//   --runs   each time is the best of R rounds (3)
#include "bench/comum/ApoioBench.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/TCadCli.h"
#include "core/services/MessageService.h"
#include "reports/UdmdBens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

namespace {

// The data modules' messages are written out; questions are answered "Não".
struct TRelatorioBench {
  const char* arquivo;
  std::function<std::unique_ptr<TdmdBens>(TFDConnection&, TCadCli&)> cria;
};

// Seconds of the best of `rodadas` runs.
double melhor(int rodadas, const std::function<void()>& f) {
  double m = 1e30;
  for (int i = 0; i < rodadas; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    m = std::min(m, bench::Segundos(t));
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  QString dbPath, outDir;
  int escala = 1, rodadas = 3;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == u"--db" && i + 1 < args.size())
      dbPath = args[++i];
    else if (args[i] == u"--out" && i + 1 < args.size())
      outDir = args[++i];
    else if (args[i] == u"--scale" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      escala = args[++i].toInt();
    else if (args[i] == u"--runs" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      rodadas = args[++i].toInt();
    else {
      std::fprintf(stderr, "uso: reports [--db CAMINHO] [--scale N] [--runs R] [--out PASTA]\n");
      return 2;
    }
  }
  QTemporaryDir tmp;
  if (!tmp.isValid()) {
    std::fprintf(stderr, "Pasta temporária indisponível.\n");
    return 1;
  }
  if (dbPath.isEmpty()) dbPath = tmp.path() + QStringLiteral("/KALO2025.FDB");
  if (outDir.isEmpty()) outDir = tmp.path() + QStringLiteral("/relatorios");
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(outDir));
    return 1;
  }
  dbPath = QFileInfo(dbPath).absoluteFilePath();
  if (!QFile::exists(dbPath)) {
    // The siga bench generates the exercise; one small layout is enough.
    std::printf("generating %s with the siga bench (scale %d) ...\n", qPrintable(dbPath), escala);
    QProcess siga;
    siga.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    siga.start(QStringLiteral(KALO_SIGA_EXE),
               {QStringLiteral("--db"), dbPath, QStringLiteral("--scale"), QString::number(escala),
                QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--only"),
                QStringLiteral("Orgao.txt"), QStringLiteral("--out"), tmp.path() + QStringLiteral("/siga")});
    if (!siga.waitForFinished(-1) || siga.exitCode() != 0 || !QFile::exists(dbPath)) {
      std::fprintf(stderr, "O bench do SIGA não gerou a base.\n");
      return 1;
    }
  }

  bench::MensagensNoConsole mensagens(mbNo);
  setMessageService(&mensagens);
  const TRelatorioBench relatorios[] = {
      {"DemonstrativoBensImoveis",
       [](TFDConnection& c, TCadCli& cad) { return std::make_unique<TdmdBensImoveis>(c, cad); }},
      {"DemonstrativoBensMoveis",
       [](TFDConnection& c, TCadCli& cad) { return std::make_unique<TdmdBensMoveis>(c, cad); }},
  };
  try {
    TFDConnection c;
    c.Params.Database = dbPath;
    c.Params.UserName = QStringLiteral("SYSDBA");
    c.Open();
    TCadCli cadCli(&c, 0);
    std::printf("%-28s %8s %10s %10s %7s %9s\n", "report", "rows", "print s", "fetch s", "ratio", "peak MiB");
    for (const TRelatorioBench& r : relatorios) {
      const QString pdf = QDir(outDir).filePath(QString::fromLatin1(r.arquivo) + QStringLiteral(".pdf"));
      QString sql;
      std::function<void(TFDQuery&)> liga;
      std::unique_ptr<TdmdBens> ultimo;
      const double impressao = melhor(rodadas, [&] {
        auto m = r.cria(c, cadCli);
        m->FiltroTela.DataInicial = QStringLiteral("01.01.2025");
        m->FiltroTela.DataFinal = QStringLiteral("31.12.2025");
        m->FiltroTela.LblCons = true;
        m->ArquivoPDF = pdf;
        m->Imprimir();
        ultimo = std::move(m);
      });
      long linhas = 0;
      const double busca = melhor(rodadas, [&] {
        TFDQuery q(&c);
        q.setSQL(ultimo->SQL());
        ultimo->Liga(q);
        linhas = 0;
        for (q.Open(); !q.Eof(); q.Next()) {
          for (int i = 0; i < q.FieldCount(); ++i) (void)q.Fields(i).AsCurrency();
          ++linhas;
        }
      });
      std::printf("%-28s %8ld %10.4f %10.4f %7.2f %9.1f\n", r.arquivo, linhas, impressao, busca,
                  busca > 0 ? impressao / busca : 0.0, bench::PicoMemoriaMiB());
    }
  } catch (const EDatabaseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
