// Rows per second of a forward-only TFDQuery against a plain loop over the
// Firebird object API, on the same query over a table of mixed columns, at
// four levels of the data layer: typed values of fields taken by index,
// typed values of fields looked up by name on every row, every value read as
// text by name on every row, and every value read as text from columns
// resolved once into one kept text (how the SIGA writers read).
// Usage: fetch [--rows N] [--runs R] [--db PATH]   (default 1 000 000 rows,
// temporary db; each time is the best of R rounds, 5)
// The last line gives the ratio of the writers' level to the raw loop
// ("ratio: 1.08").
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/FbApi.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Firebird;

namespace {

const char* kSelect = "SELECT ID, SIGLA, NOME, VALOR, DATA FROM BENCH";

void fill(TFDConnection& c, long long rows) {
  TFDScript(&c).ExecuteText(
      QStringLiteral("CREATE TABLE BENCH (ID INTEGER NOT NULL, SIGLA CHAR(6), NOME VARCHAR(60), VALOR "
                     "NUMERIC(15,2), DATA DATE);"));
  TFDScript s(&c);
  s.AutoCommitDDL = false;
  s.ExecuteText(
      QStringLiteral("SET TERM ^ ;\n"
                     "EXECUTE BLOCK AS DECLARE N INTEGER = %1; DECLARE I INTEGER = 0; BEGIN\n"
                     "  WHILE (I < N) DO BEGIN\n"
                     "    INSERT INTO BENCH VALUES (:I, 'UG' || MOD(:I, 1000), 'Fornecedor ' || :I || ' de "
                     "Salvador - Ação',\n"
                     "      MOD(:I, 100000) * 1.25, DATEADD(MOD(:I, 365) DAY TO DATE '2025-01-01'));\n"
                     "    I = I + 1; END END^\n"
                     "SET TERM ; ^\n")
          .arg(rows));
}

// How a level of the data layer reads the five values of the current row.
enum class Nivel { PorIndice, PorNome, TextoPorNome, TextoPorIndice };

double layerLoop(TFDConnection& c, Nivel nivel, long long* rows, Currency* sum) {
  QElapsedTimer t;
  t.start();
  TFDQuery q(&c);
  q.Open(QString::fromLatin1(kSelect));
  const QString nId = QStringLiteral("ID"), nSigla = QStringLiteral("SIGLA"), nNome = QStringLiteral("NOME"),
                nValor = QStringLiteral("VALOR"), nData = QStringLiteral("DATA");
  long long n = 0, chars = 0;
  Currency total;
  QString texto;
  for (; !q.Eof(); q.Next()) {
    switch (nivel) {
      case Nivel::PorIndice:
        n += q.Fields(0).AsInteger() >= 0;
        chars += q.Fields(1).AsString().size() + q.Fields(2).AsString().size();
        total += q.Fields(3).AsCurrency();
        chars += q.Fields(4).AsDate().day();
        break;
      case Nivel::PorNome:
        n += q.FieldByName(nId).AsInteger() >= 0;
        chars += q.FieldByName(nSigla).AsString().size() + q.FieldByName(nNome).AsString().size();
        total += q.FieldByName(nValor).AsCurrency();
        chars += q.FieldByName(nData).AsDate().day();
        break;
      case Nivel::TextoPorNome:
        n += q.FieldByName(nId).AsString().toInt() >= 0;
        chars += q.FieldByName(nSigla).AsString().size() + q.FieldByName(nNome).AsString().size();
        total += q.FieldByName(nValor).AsCurrency();
        chars += q.FieldByName(nData).AsString().size();
        break;
      case Nivel::TextoPorIndice:
        // Into one kept text, as the writers' fields read their columns.
        q.Fields(0).AsStringTo(texto);
        n += texto.toInt() >= 0;
        q.Fields(1).AsStringTo(texto);
        chars += texto.size();
        q.Fields(2).AsStringTo(texto);
        chars += texto.size();
        total += q.Fields(3).AsCurrency();
        q.Fields(4).AsStringTo(texto);
        chars += texto.size();
        break;
    }
  }
  *rows = n;
  *sum = total;
  return static_cast<double>(t.nsecsElapsed()) / 1e9 + static_cast<double>(chars) * 0;
}

// The same work written straight against the object API: fetch into a
// message buffer and decode the same five values.
double rawLoop(TFDConnection& c, long long* rows, Currency* sum) {
  QElapsedTimer t;
  t.start();
  fbapi::Status st;
  IAttachment* att = c.attachment();
  const QByteArray tpb = fbapi::defaultTpb(false, true, false);
  ITransaction* tx = att->startTransaction(&st, static_cast<unsigned>(tpb.size()),
                                           reinterpret_cast<const unsigned char*>(tpb.constData()));
  IStatement* stmt = att->prepare(&st, tx, 0, kSelect, 3, IStatement::PREPARE_PREFETCH_METADATA);
  IMessageMetadata* meta = stmt->getOutputMetadata(&st);
  IResultSet* rs = stmt->openCursor(&st, tx, nullptr, nullptr, meta, 0);
  st.check();
  QByteArray buf(static_cast<qsizetype>(meta->getMessageLength(&st)), '\0');
  unsigned off[5], nul[5], len[5];
  int scale = meta->getScale(&st, 3);
  for (unsigned i = 0; i < 5; ++i) {
    off[i] = meta->getOffset(&st, i);
    nul[i] = meta->getNullOffset(&st, i);
    len[i] = meta->getLength(&st, i);
  }
  long long n = 0, chars = 0;
  Currency total;
  const char* b = buf.constData();
  while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) {
    if (!*reinterpret_cast<const short*>(b + nul[0])) n += *reinterpret_cast<const int*>(b + off[0]) >= 0;
    if (!*reinterpret_cast<const short*>(b + nul[1])) {
      qsizetype k = len[1];
      while (k > 0 && b[off[1] + k - 1] == ' ') --k;
      chars += QString::fromLatin1(b + off[1], k).size();
    }
    if (!*reinterpret_cast<const short*>(b + nul[2])) {
      const auto l = *reinterpret_cast<const unsigned short*>(b + off[2]);
      chars += QString::fromLatin1(b + off[2] + 2, l).size();
    }
    if (!*reinterpret_cast<const short*>(b + nul[3]))
      total += Currency::fromScaled(*reinterpret_cast<const ISC_INT64*>(b + off[3]), -scale);
    if (!*reinterpret_cast<const short*>(b + nul[4])) {
      unsigned y, m, d;
      fbapi::util()->decodeDate(*reinterpret_cast<const ISC_DATE*>(b + off[4]), &y, &m, &d);
      chars += d;
    }
  }
  st.check();
  rs->close(&st);
  stmt->free(&st);
  meta->release();
  tx->commit(&st);
  *rows = n;
  *sum = total;
  return static_cast<double>(t.nsecsElapsed()) / 1e9 + static_cast<double>(chars) * 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  long long rows = 1000000;
  int rounds = 5;
  QString dbPath;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == u"--rows" && i + 1 < args.size())
      rows = args[++i].toLongLong();
    else if (args[i] == u"--runs" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      rounds = args[++i].toInt();
    else if (args[i] == u"--db" && i + 1 < args.size())
      dbPath = args[++i];
  }
  QTemporaryDir dir;
  if (dbPath.isEmpty()) dbPath = dir.path() + QStringLiteral("/BENCH.FDB");
  try {
    TFDConnection c;
    c.Params.Database = dbPath;
    if (QFile::exists(dbPath)) {
      c.Open();
    } else {
      c.CreateDatabase();
      std::printf("filling %lld rows...\n", rows);
      std::fflush(stdout);
      fill(c, rows);
    }
    long long n1 = 0, n2 = 0;
    Currency s1, s2;
    rawLoop(c, &n2, &s2);  // warm the page cache
    const Nivel niveis[] = {Nivel::PorIndice, Nivel::PorNome, Nivel::TextoPorNome, Nivel::TextoPorIndice};
    const char* nomes[] = {"TFDQuery, typed by index:          ", "TFDQuery, typed by name per row:   ",
                           "TFDQuery, text by name per row:    ", "TFDQuery, text, columns resolved:  "};
    constexpr int kNiveis = 4;
    double raw = 1e30, layer[kNiveis] = {1e30, 1e30, 1e30, 1e30};
    for (int round = 0; round < rounds; ++round) {
      raw = std::min(raw, rawLoop(c, &n2, &s2));
      for (int k = 0; k < kNiveis; ++k) {
        layer[k] = std::min(layer[k], layerLoop(c, niveis[k], &n1, &s1));
        if (n1 != n2 || s1 != s2) {
          std::fprintf(stderr, "the loops disagree: %lld/%lld rows\n", n1, n2);
          return 1;
        }
      }
    }
    std::printf("rows: %lld  sum: %s\n", n1, qPrintable(s1.toString(2)));
    std::printf("raw object API:                     %.3f s  %.0f rows/s\n", raw,
                static_cast<double>(n2) / raw);
    for (int k = 0; k < kNiveis; ++k)
      std::printf("%s %.3f s  %.0f rows/s  (%.2f)\n", nomes[k], layer[k], static_cast<double>(n1) / layer[k],
                  layer[k] / raw);
    // The SIGA writers resolve their columns once per query and read text.
    std::printf("ratio: %.2f\n", layer[3] / raw);
  } catch (const EDatabaseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
