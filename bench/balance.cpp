// The trial balance on a generated exercise: the recalculation of one month
// from the journal and a whole consistency check, each beside the raw fetch
// (Firebird object API, no decoding) of the queries it reads, with their
// ratios and the peak memory of the process. The recalculation is also set
// against its floor: the raw fetch of its reads plus the writes it must make
// done the plainest way (the same DELETE of the month and the same rows
// inserted through a loop over the object API, in one transaction).
// Usage: balance [--scale N] [--journal M] [--runs R] [--db PATH]
//   scale 1 (default): 2 000 accounts and 50 000 journal lines; scale 10:
//   20 000 accounts and 500 000 lines. --journal M multiplies the journal
//   lines alone (the chart stays), to show the memory of the recalculation
//   flat in the number of lines. Each measure is the best of R runs (3) after
//   one warm-up read of the same pages, in wall and in CPU time (the machine
//   may be shared). An existing --db is reused.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "balance/TDmBalanceteAUDESP.h"
#include "balance/TVerificadorBalancete.h"
#include "bench/comum/ApoioBench.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/FbApi.h"
#include "core/services/MessageService.h"

using namespace Firebird;

namespace {

int gEscala = 1;
int gDiario = 1;

// Messages of the data modules go to the console, answered "Sim"/OK.
// S: the lines' scale; C: the chart's.
void bloco(TFDConnection& c, const QString& corpo, int contas = 0) {
  bench::ExecutaBloco(c, corpo,
                      {{QStringLiteral("S"), gEscala}, {QStringLiteral("C"), contas > 0 ? contas : gEscala}});
}

void gera(TFDConnection& c) {
  bench::AplicaSchemaExercicio(c);
  TFDScript(&c).ExecuteText(QStringLiteral(
      "INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CLNT1) VALUES (0, 1, 'SP', '2025', 'Prefeitura "
      "Municipal');\n"
      "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO) VALUES (1, 0, 'Prefeitura Municipal', 1);\n"));
  const int escala = gEscala;
  // Chart: eight classes with ten groups each, then 2 000 x S analytic
  // accounts of nine digits spread over the groups.
  bloco(c,
        QStringLiteral(
            "WHILE (I <= 8) DO BEGIN\n"
            "  INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1) VALUES (:I, 'CLASSE ' || :I, 'S', "
            "IIF(:I IN (2, 4, 6, 8), 'C', 'D'), :I);\n"
            "  INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, N1, N2) SELECT :I || D, 'GRUPO ' || :I || D, "
            "'S', IIF(:I IN (2, 4, 6, 8), 'C', 'D'), :I, :I || D FROM (SELECT 0 D FROM RDB$DATABASE UNION "
            "ALL SELECT 1 FROM RDB$DATABASE UNION ALL SELECT 2 FROM RDB$DATABASE UNION ALL SELECT 3 FROM "
            "RDB$DATABASE UNION ALL SELECT 4 FROM RDB$DATABASE UNION ALL SELECT 5 FROM RDB$DATABASE UNION "
            "ALL SELECT 6 FROM RDB$DATABASE UNION ALL SELECT 7 FROM RDB$DATABASE UNION ALL SELECT 8 FROM "
            "RDB$DATABASE UNION ALL SELECT 9 FROM RDB$DATABASE);\n"
            "  I = I + 1; END\n"
            "I = 1;\n"
            "WHILE (I <= 2000 * S) DO BEGIN\n"
            "  INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN, N1, N2, N3) VALUES ("
            "(1 + MOD(:I, 8)) || MOD(:I / 8, 10) || LPAD(:I, 7, '0'), 'CONTA ANALÍTICA ' || :I, 'A', "
            "IIF(MOD(:I, 2) = 1, 'C', 'D'), IIF(MOD(:I, 3) = 0, 'P', 'F'), 1 + MOD(:I, 8), (1 + MOD(:I, 8)) "
            "|| MOD(:I / 8, 10), (1 + MOD(:I, 8)) || MOD(:I / 8, 10) || LPAD(:I, 7, '0'));\n"
            "  I = I + 1; END"));
  // Journal: 50 000 x S x M lines in pairs (debit, then credit) over the
  // year, on the same accounts whatever M.
  gEscala = escala * gDiario;
  bloco(c,
        QStringLiteral(
            "WHILE (I <= 50000 * S) DO BEGIN\n"
            "  INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, BALCO, DEBIT, CREDI, SEQUENCIA, DISCRI) "
            "VALUES (:I, 1, DATEADD(MOD(:I / 2, 365) DAY TO DATE '2025-01-01'), IIF(:I <= 2000, 1, 4), "
            "(1 + MOD(MOD(:I * 7919, 2000 * :C) + 1, 8)) || MOD((MOD(:I * 7919, 2000 * :C) + 1) / 8, 10) || "
            "LPAD(MOD(:I * 7919, 2000 * :C) + 1, 7, '0'), "
            "IIF(MOD(:I, 2) = 0, 10 + MOD(:I, 997), 0), IIF(MOD(:I, 2) = 1, 10 "
            "+ MOD(:I - 1, 997), 0), :I, 'LANÇAMENTO ' || :I);\n"
            "  I = I + 1; END"),
        escala);
  gEscala = escala;
}

// Fetches every row of the query without decoding: the floor of any reader.
long long brutoSQL(TFDConnection& c, const QString& sql) {
  fbapi::Status st;
  IAttachment* att = c.attachment();
  const QByteArray tpb = fbapi::defaultTpb(true, true, false);
  ITransaction* tx = att->startTransaction(&st, static_cast<unsigned>(tpb.size()),
                                           reinterpret_cast<const unsigned char*>(tpb.constData()));
  const QByteArray texto = sql.toLatin1();
  IStatement* stmt = att->prepare(&st, tx, 0, texto.constData(), 3, IStatement::PREPARE_PREFETCH_METADATA);
  IMessageMetadata* meta = stmt->getOutputMetadata(&st);
  IResultSet* rs = stmt->openCursor(&st, tx, nullptr, nullptr, meta, 0);
  st.check();
  QByteArray buf(static_cast<qsizetype>(meta->getMessageLength(&st)), '\0');
  long long n = 0;
  while (rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK) ++n;
  st.check();
  rs->close(&st);
  stmt->free(&st);
  meta->release();
  tx->commit(&st);
  return n;
}

// The SQL of a check's query with its parameters (whole numbers and dates)
// written in.
QString comParametros(QString sql, const QVariantMap& p) {
  for (auto it = p.cbegin(); it != p.cend(); ++it) {
    const QString v = it.value().metaType().id() == QMetaType::QDate
                          ? u'\'' + it.value().toDate().toString(QStringLiteral("yyyy-MM-dd")) + u'\''
                          : QString::number(it.value().toLongLong());
    sql.replace(QRegularExpression(u':' + it.key() + QStringLiteral("\\b")), v);
  }
  return sql;
}

// One stored row of the month, as the recalculation wrote it.
struct TLinhaMes {
  int ug = 0;
  QByteArray balco, isf;
  double v[4] = {};  // SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL
};

std::vector<TLinhaMes> linhasDoMes(TFDConnection& c, int mes) {
  TFDQuery q(&c);
  q.setSQL(QStringLiteral(
      "SELECT UG, BALCO, ISF, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL FROM CONPLA_TCE_MES WHERE MES = :MES "
      "ORDER BY UG, BALCO, ISF"));
  q.ParamByName(QStringLiteral("MES")).setAsInteger(mes);
  q.Open();
  std::vector<TLinhaMes> r;
  for (; !q.Eof(); q.Next()) {
    TLinhaMes l;
    l.ug = q.Fields(0).AsInteger();
    l.balco = q.Fields(1).AsString().toLatin1();
    l.isf = q.Fields(2).AsString().toLatin1();
    for (int i = 0; i < 4; ++i) l.v[i] = q.Fields(3 + i).AsFloat();
    r.push_back(std::move(l));
  }
  return r;
}

// A statement's input message, filled by parameter number.
class TMensagemBruta {
 public:
  TMensagemBruta(IStatement* stmt, fbapi::Status& st) : FSt(st), FMeta(stmt->getInputMetadata(&st)) {
    st.check();
    FBuf.fill('\0', static_cast<qsizetype>(FMeta->getMessageLength(&st)));
  }
  ~TMensagemBruta() { FMeta->release(); }
  void inteiro(unsigned i, int v) { std::memcpy(campo(i), &v, sizeof v); }
  void real(unsigned i, double v) { std::memcpy(campo(i), &v, sizeof v); }
  void texto(unsigned i, const QByteArray& v) {
    char* p = campo(i);
    const auto n = static_cast<unsigned short>(std::min<qsizetype>(v.size(), FMeta->getLength(&FSt, i)));
    std::memcpy(p, &n, sizeof n);
    std::memcpy(p + sizeof n, v.constData(), n);
  }
  IMessageMetadata* meta() const { return FMeta; }
  void* dados() { return FBuf.data(); }

 private:
  char* campo(unsigned i) {
    *reinterpret_cast<short*>(FBuf.data() + FMeta->getNullOffset(&FSt, i)) = 0;
    return FBuf.data() + FMeta->getOffset(&FSt, i);
  }
  fbapi::Status& FSt;
  IMessageMetadata* FMeta;
  QByteArray FBuf;
};

// The writes of the recalculation done the plainest way: the DELETE of the
// month and every row inserted again, in blocks of kLote rows per execution
// of one EXECUTE BLOCK (the engine has no batch interface of its own), the
// rest one by one, all in one transaction.
void escreveBruto(TFDConnection& c, int mes, const std::vector<TLinhaMes>& linhas) {
  constexpr int kLote = 64;
  fbapi::Status st;
  IAttachment* att = c.attachment();
  const QByteArray tpb = fbapi::defaultTpb(false, true, false);
  ITransaction* tx = att->startTransaction(&st, static_cast<unsigned>(tpb.size()),
                                           reinterpret_cast<const unsigned char*>(tpb.constData()));
  st.check();
  const QByteArray apaga = QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE MES = %1").arg(mes).toLatin1();
  att->execute(&st, tx, 0, apaga.constData(), 3, nullptr, nullptr, nullptr, nullptr);
  st.check();
  auto prepara = [&](int n) {
    const QByteArray t = TDmBalanceteAUDESP::SqlInsercaoMes(mes, 0, n).toLatin1();
    IStatement* s = att->prepare(&st, tx, 0, t.constData(), 3, 0);
    st.check();
    return s;
  };
  IStatement* lote = nullptr;
  IStatement* uma = nullptr;
  std::unique_ptr<TMensagemBruta> mLote, mUma;
  for (size_t ini = 0; ini < linhas.size();) {
    const bool emLote = linhas.size() - ini >= static_cast<size_t>(kLote);
    IStatement*& s = emLote ? lote : uma;
    std::unique_ptr<TMensagemBruta>& m = emLote ? mLote : mUma;
    if (!s) {
      s = prepara(emLote ? kLote : 1);
      m = std::make_unique<TMensagemBruta>(s, st);
    }
    const size_t n = emLote ? kLote : 1;
    for (size_t r = 0; r < n; ++r) {
      const TLinhaMes& l = linhas[ini + r];
      const unsigned b = static_cast<unsigned>(r) * 7;
      m->inteiro(b, l.ug);
      m->texto(b + 1, l.balco);
      for (unsigned i = 0; i < 4; ++i) m->real(b + 2 + i, l.v[i]);
      m->texto(b + 6, l.isf);
    }
    s->execute(&st, tx, m->meta(), m->dados(), nullptr, nullptr);
    st.check();
    ini += n;
  }
  mLote.reset();
  mUma.reset();
  for (IStatement* s : {lote, uma})
    if (s) s->free(&st);
  tx->commit(&st);
  st.check();
}

long pico() { return static_cast<long>(bench::PicoMemoriaMiB()); }  // MiB

// The resident memory now, in MB.
long residente() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  const QList<QByteArray> v = f.readAll().split(' ');
  return v.size() > 1 ? v[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) / 1024 : -1;
}

// The best wall and CPU times of R runs of f.
struct TMedida {
  double parede = 1e30, processador = 1e30;
};
int gRepeticoes = 3;
template <typename F, typename A = void (*)(int)>
TMedida mede(
    F&& f, A&& antes = [](int) {}) {
  TMedida m;
  for (int i = 0; i < gRepeticoes; ++i) {
    antes(i);  // untimed
    QElapsedTimer t;
    t.start();
    const double c0 = bench::TempoCPU();
    f();
    m.processador = std::min(m.processador, bench::TempoCPU() - c0);
    m.parede = std::min(m.parede, bench::Segundos(t));
  }
  return m;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString dbPath;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == u"--scale" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      gEscala = args[++i].toInt();
    else if (args[i] == u"--journal" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      gDiario = args[++i].toInt();
    else if (args[i] == u"--runs" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      gRepeticoes = args[++i].toInt();
    else if (args[i] == u"--db" && i + 1 < args.size())
      dbPath = args[++i];
    else {
      std::fprintf(stderr, "uso: balance [--scale N] [--journal M] [--runs R] [--db CAMINHO]\n");
      return 2;
    }
  }
  QTemporaryDir tmp;
  if (dbPath.isEmpty()) dbPath = tmp.path() + QStringLiteral("/BALANCETE.FDB");
  bench::MensagensNoConsole mensagens(mbYes);
  setMessageService(&mensagens);
  try {
    TFDConnection c;
    c.Params.Database = QFileInfo(dbPath).absoluteFilePath();
    if (QFile::exists(dbPath)) {
      c.Open();
    } else {
      std::printf("generating %d accounts and %d journal lines...\n", 2000 * gEscala,
                  50000 * gEscala * gDiario);
      std::fflush(stdout);
      QElapsedTimer g;
      g.start();
      c.CreateDatabase();
      gera(c);
      std::printf("generated in %.1f s\n", bench::Segundos(g));
    }
    const long antes = pico();

    TDmBalanceteAUDESP dm;
    TContextoBalancete ctx;
    ctx.Conexao = &c;
    ctx.Ano = 2025;
    ctx.DB = 0;
    ctx.Niveis = 3;
    ctx.TamanhoConta = 9;
    ctx.Cliente.EST = QStringLiteral("SP");
    ctx.Cliente.MEXER = 2025;
    ctx.Cliente.PlanoPadrao = true;
    dm.setContexto(ctx);

    // Recalculation of June: the chart, the lines before June and June's,
    // both summed by the database; beside it the raw fetch of those reads.
    const QString partes = QStringLiteral(
        "SELECT CT.UG, CT.BALCO, CT.ISF, CAST(SUM(CT.DEBIT) AS NUMERIC(18,2)) AS DEBIT, CAST(SUM(CT.CREDI) "
        "AS "
        "NUMERIC(18,2)) AS CREDI FROM CONDIA_TCE CT WHERE 1 = 1 AND CT.UG = 1 AND CT.DB = 0 %1 GROUP BY "
        "CT.UG, "
        "CT.BALCO, CT.ISF");
    const QStringList leituras = {
        QStringLiteral(
            "SELECT CT.BALCO, CT.TIPO, CT.IDENTIFICADOR_SUP_FINAN, CT.N1, CT.N2, CT.N3 FROM CONPLA_TCE CT "
            "WHERE 1 = 1 AND CT.DB = 0"),
        partes.arg(QStringLiteral("AND CT.DATAE < '2025-06-01' AND CT.IE <= 31")),
        partes.arg(
            QStringLiteral("AND CT.DATAE >= '2025-06-01' AND CT.DATAE <= '2025-06-30' AND CT.IE >= 0 AND "
                           "CT.IE <= 31"))};
    long long linhas = 0;
    auto leBruto = [&] {
      linhas = 0;
      for (const QString& s : leituras) linhas += brutoSQL(c, s);
    };
    leBruto();                      // warm-up: both measures read the same cached pages
    const long picoBruto = pico();  // the engine's own memory for these reads (its sorts)
    std::printf("recalculating June...\n");
    std::fflush(stdout);
    const long residenteAntes = residente();
    auto recalcula = [&] {
      if (!dm.CALCULA_BALANCETE(6, 0, QStringLiteral("1"))) throw std::runtime_error("recalculation failed");
    };
    auto executa = [&](const QString& sql) {
      TFDQuery q(&c);
      q.ExecSQL(sql);
    };
    // Three cases: the month not stored yet (every row inserted), stored
    // with the journal as it was (nothing to write), and stored with one
    // line in a hundred of the month changed since (the rows of their
    // accounts and of every ancestor rewritten).
    const TMedida primeiro = mede(recalcula, [&](int) {
      executa(QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE MES = 6"));
      brutoSQL(c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES"));  // collects the deleted rows
    });
    const TMedida recalculo = mede(recalcula);
    const TMedida alterado = mede(recalcula, [&](int i) {
      executa(QStringLiteral("UPDATE CONDIA_TCE SET DEBIT = DEBIT + 1 WHERE DATAE BETWEEN '2025-06-01' AND "
                             "'2025-06-30' AND DEBIT > 0 AND MOD(PK_CONDIA_TCE, 100) = %1")
                  .arg(i));
      brutoSQL(c, QStringLiteral("SELECT COUNT(*) FROM CONDIA_TCE"));  // collects the old versions
    });
    const long picoRecalculo = pico();
    const long residenteDepois = residente();
    std::printf("raw fetch of the recalculation's reads...\n");
    std::fflush(stdout);
    const TMedida brutoRecalculo = mede(leBruto);
    // The floor: the raw fetch of the reads plus the plainest writes of the
    // rows the recalculation stored (the month as it stands now).
    std::printf("plain DELETE and insert of the month's rows...\n");
    std::fflush(stdout);
    const std::vector<TLinhaMes> doMes = linhasDoMes(c, 6);
    const TMedida escritaBruta = mede(
        [&] { escreveBruto(c, 6, doMes); },
        [&](int) {
          brutoSQL(c, QStringLiteral("SELECT COUNT(*) FROM CONPLA_TCE_MES"));  // collects the deleted rows
        });
    const TMedida piso{brutoRecalculo.parede + escritaBruta.parede,
                       brutoRecalculo.processador + escritaBruta.processador};
    QElapsedTimer t;
    t.restart();
    const long long diario =
        brutoSQL(c, QStringLiteral("SELECT UG, BALCO, ISF, DEBIT, CREDI FROM CONDIA_TCE WHERE DATAE <= "
                                   "'2025-06-30'"));
    const double brutoDiario = bench::Segundos(t);

    // A whole check of June, recording its queries.
    TPedidoVerificacao p;
    p.ENTIDADE = QStringLiteral("1");
    p.Mes = 6;
    p.Conexao = c.Params;
    p.Cliente = ctx.Cliente;
    p.TamanhoConta = 9;
    QList<QPair<QString, QVariantMap>> consultas;
    p.RegistraConsulta = [&](const QString& s, const QVariantMap& v) { consultas.append({s, v}); };
    long long achados = 0;
    std::printf("checking June...\n");
    std::fflush(stdout);
    t.restart();
    const QString estado = ExecutaVerificacao(
        p, [&](const QString&) { ++achados; }, nullptr);
    const double verificacao = bench::Segundos(t);
    t.restart();
    for (const auto& [s, v] : consultas) brutoSQL(c, comParametros(s, v));
    const double brutoVerificacao = bench::Segundos(t);

    std::printf("raw fetch of the recalculation's reads (%lld rows, best of %d): %.3f s wall, %.3f s CPU\n",
                linhas, gRepeticoes, brutoRecalculo.parede, brutoRecalculo.processador);
    const std::pair<const char*, const TMedida*> casos[] = {
        {"month not stored yet", &primeiro},
        {"month stored, journal unchanged", &recalculo},
        {"month stored, 1% of its lines changed", &alterado}};
    std::printf(
        "floor: the raw fetch plus the plain DELETE and insert of its %zu rows in one transaction "
        "(%.3f s wall, %.3f s CPU): %.3f s wall, %.3f s CPU\n",
        doMes.size(), escritaBruta.parede, escritaBruta.processador, piso.parede, piso.processador);
    for (const auto& [nome, m] : casos)
      std::printf(
          "recalculation of one month, %s: %.3f s wall, %.3f s CPU; ratio to the raw fetch: %.2f wall, "
          "%.2f CPU; to the floor: %.2f wall, %.2f CPU\n",
          nome, m->parede, m->processador, m->parede / brutoRecalculo.parede,
          m->processador / brutoRecalculo.processador, m->parede / piso.parede,
          m->processador / piso.processador);
    std::printf("  for reference, raw fetch of the journal lines up to the month (%lld rows): %.3f s\n",
                diario, brutoDiario);
    std::printf(
        "checker whole run (%d queries, %lld memo lines, state %s): %.3f s; raw fetch of its queries: "
        "%.3f s; ratio: %.2f\n",
        static_cast<int>(consultas.size()), achados, qPrintable(estado), verificacao, brutoVerificacao,
        verificacao / brutoVerificacao);
    std::printf(
        "peak memory: %ld MB before, %ld MB after a raw fetch of the reads, %ld MB after the recalculation, "
        "%ld "
        "MB at the end\n",
        antes, picoBruto, picoRecalculo, pico());
    std::printf("resident memory around the recalculation (%d journal lines): %ld MB before, %ld MB after\n",
                50000 * gEscala * gDiario, residenteAntes, residenteDepois);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "erro: %s\n", e.what());
    return 1;
  }
  return 0;
}
