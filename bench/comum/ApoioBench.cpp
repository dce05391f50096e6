/*
 * Sends schema files and generated blocks to the database through TFDScript, and reads the clocks
 * and memory counters that callers subtract or print.
 */
#include "bench/comum/ApoioBench.h"

#include <sys/resource.h>

#include <QDir>

#include "core/data/FDConnection.h"
#include "core/data/FDScript.h"

namespace bench {

void AplicaSchemaExercicio(TFDConnection& c) {
  const QString pasta = QDir::cleanPath(QStringLiteral(KALO_PASTA_FONTES "/db/kalo"));
  TFDScript schema(&c);
  for (const QString& f : QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    schema.ExecuteFile(pasta + u'/' + f);
}

void ExecutaBloco(TFDConnection& c, const QString& corpo,
                  const std::vector<std::pair<QString, int>>& inteiros) {
  QString declaracoes = QStringLiteral("DECLARE I INTEGER = 1;");
  for (const auto& [nome, valor] : inteiros)
    declaracoes += QStringLiteral(" DECLARE %1 INTEGER = %2;").arg(nome).arg(valor);
  TFDScript s(&c);
  s.AutoCommitDDL = false;
  // SET TERM makes ^ the terminator, so semicolons inside the block don't end the statement early;
  // corpo must not contain ^ itself.
  s.ExecuteText(QStringLiteral("SET TERM ^ ;\nEXECUTE BLOCK AS ") + declaracoes + QStringLiteral(" BEGIN\n") +
                corpo + QStringLiteral("\nEND^\nSET TERM ; ^\n"));
}

double Segundos(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e9; }

double TempoCPU() {
  rusage u{};
  // RUSAGE_SELF adds up all threads, so the difference between two readings can exceed the wall
  // time.
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double PicoMemoriaMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  // Linux reports ru_maxrss in KiB (204800 gives 200); it never falls, so later readings include
  // earlier peaks.
  return static_cast<double>(u.ru_maxrss) / 1024.0;
}

}  // namespace bench
