// Time of the current SIGA generator against the bare fetch of its queries,
// on a large exercise database: a municipality with five entities, 2 000
// chart accounts per scale, 2 000 bank accounts, the budget structure and a month of
// each group of layouts (times the scale for the month's movement). Each
// round is one run of the generator's run driver for the month, every group
// and file ticked, so a layout is written only in the months the court's
// order writes it (the unpaid commitments of the year only in December) and
// each writer reads the filters the driver gives its group. Every row of the
// order that has a writer is timed. For each it prints
// rows, seconds of the writer, seconds of the same queries (same SQL, same
// parameters, same prepare) fetched without formatting, each column of the
// select list read once by index with the getter of its type, and the
// writer's own cost in microseconds per row, and the resident high-water mark
// reached by the timed writers up to its first round. Each time is the best
// of R rounds (--runs, 3): Firebird's
// own time for the same query moves by a quarter from run to run, and a slow
// spell of the machine then falls on one round of several layouts rather than
// on every round of one. Then "ratio: X.XX" = total writer time
// / total fetch time, the peak resident memory of the whole process and that
// of the timed writers alone (the mark is started again after the set-up).
// Usage: siga [--db PATH] [--out DIR] [--scale N] [--runs R] [--month M] [--year Y] [--only FILE,...]
//   --db     reuses (or creates there) the generated database; a database
//            holds the movement of the month it was generated for
//   --out    keeps the written files in DIR (else a temporary folder)
//   --scale  multiplies the month's movement of the generated municipality
//   --runs   rounds of the run (3)
//   --month  the month of the run: 1 (January) or 12 (December); else March
//   --year   the exercise of the database and of the generator that runs on
//            it: up to 2021 (the older generator), 2022, 2023, 2024, or 2025
//            and later (2025)
//   --only   times only the layouts of these files ("ContaCont.txt,Dotacao.txt")
//   --sql    writes the main queries of each layout into DIR/<file>.sql (to
//            read their plans) after one run, and times nothing
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>

#include "bench/comum/ApoioBench.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DmAmbiente.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "siga/engine/SigaJanelaMemoria.h"
#include "siga/generators/SigaOrdem.h"
#include "core/data/BaseDados.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "siga/generators/uDmGeraArquivoTXT2023.h"
#include "siga/generators/uDmGeraArquivoTXT2024.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"

namespace {

class AmbienteBench : public IDmAmbiente {
 public:
  QString LeIni(const QString&, const QString&, const QString& padrao) override { return padrao; }
  QString CaminhoBase(const QString&) override { return {}; }
  bool TestaConexaoBase(const QString&, const QString&) override { return true; }
  QString SenhaBanco() override { return {}; }
  bool BibliotecaConexaoPresente() override { return true; }
  void Mensagem(const QString& texto, const QString&, TDmIcone) override {
    std::fprintf(stderr, "%s\n", qPrintable(texto));
  }
  bool Pergunta(const QString&, const QString&) override { return true; }
  void SolicitaTermino() override {}
  void TrataExcecao(const std::exception& e) override { std::fprintf(stderr, "%s\n", e.what()); }
};

// Keeps the SQL of every query the writer opened.
class JanelaBench : public TSigaJanelaMemoria {
 public:
  QStringList Sqls;
  void registraSql(const QString& linhas) override {
    if (!linhas.startsWith(QStringLiteral("--*"))) return;  // a layout's second query: not its main one
    // "--*** NAME (title) ***\n \n<sql>\n \n \n "
    const qsizetype ini = linhas.indexOf(QStringLiteral("\n \n"));
    const qsizetype fim = linhas.lastIndexOf(QStringLiteral("\n \n \n "));
    if (ini >= 0 && fim > ini) Sqls << linhas.mid(ini + 3, fim - ini - 3);
  }
};

// The scale of the month's movement and the month: the blocks of the
// generator read them as S and M.
int gEscala = 1;
int gMes = 3;
int gAno = 2025;

// The blocks date the month's movement in January; it is moved to the month
// of the run (a month of 31 days, so the days of January all fall in it).
void bloco(TFDConnection& c, QString corpo) {
  corpo.replace(QStringLiteral("'2025-01-"), QStringLiteral("'2025-%1-").arg(gMes, 2, 10, QLatin1Char('0')));
  // The blocks are written for 2025; another exercise moves their dates.
  corpo.replace(QStringLiteral("'2024-"), QStringLiteral("'ANTERIOR-"));
  corpo.replace(QStringLiteral("'2025-"), QStringLiteral("'%1-").arg(gAno));
  corpo.replace(QStringLiteral("'ANTERIOR-"), QStringLiteral("'%1-").arg(gAno - 1));
  bench::ExecutaBloco(c, corpo, {{QStringLiteral("S"), gEscala}, {QStringLiteral("M"), gMes}});
}

void gera(TFDConnection& c) {
  bench::AplicaSchemaExercicio(c);

  // The client database of the exercise: the reports read its exercise and
  // state, and the layouts join it.
  TFDQuery cliente(&c);
  cliente.setSQL(QStringLiteral(
      "INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CGC, CLNT1, CID, PCASP) VALUES (0, 1, 'BA', :ANO, "
      "'12.345.678/0001-90', 'MUNICÍPIO DE SÃO JOÃO', 'SÃO JOÃO', 'S')"));
  cliente.ParamByName(QStringLiteral("ANO")).setAsString(QString::number(gAno));
  cliente.ExecSQL();
  TFDScript(&c).ExecuteText(
      QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, CODAUDESP) VALUES (1, 0, 'Prefeitura "
                     "Municipal de São João', 1, '12');\n"
                     "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, CODAUDESP) VALUES (2, 0, 'Câmara "
                     "Municipal de São João', 2, '12');\n"
                     "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, CODAUDESP) VALUES (3, 0, 'Instituto "
                     "de Previdência', 3, '12');\n"
                     "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, CODAUDESP) VALUES (4, 0, 'Fundo "
                     "Municipal de Saúde', 4, '12');\n"
                     "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, TIPO, CODAUDESP) VALUES (5, 0, 'Serviço "
                     "Autônomo de Água', 5, '12');\n"));
  // Chart of accounts: 2 000 analytic accounts times the scale over the eight classes, sent
  // in the month of the run, and the 50 bank-account groups the bank accounts point to.
  bloco(
      c,
      QStringLiteral(
          "WHILE (I <= 2000 * S) DO BEGIN\n"
          "  INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, ENVIADO_TCE, IDENTIFICADOR_SUP_FINAN, NIVEL)\n"
          "  VALUES ((1 + MOD(:I, 8)) || '21' || MOD(:I, 10) || '1' || LPAD(MOD(:I, 97), 2, '0') || LPAD(:I, "
          "6, '0'),\n"
          "    'Conta contábil nº ' || :I || ' - Ação & Execução', 'A', IIF(MOD(:I, 3) = 0, 'C', IIF(MOD(:I, "
          "7) = 0, 'X', 'D')),\n"
          "    LPAD(:M, 2, '0'), IIF(MOD(:I, 2) = 0, 'F', 'P'), 7);\n"
          "  I = I + 1; END\n"
          "I = 1;\n"
          "WHILE (I <= 50) DO BEGIN\n"
          "  INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN) VALUES\n"
          "    ('1111102' || LPAD(:I, 6, '0'), 'Bancos conta movimento ' || :I, 'S', 'D', 'F');\n"
          "  I = I + 1; END"));
  // 2 000 bank accounts with their detail, spread over the five entities.
  bloco(c, QStringLiteral("WHILE (I <= 2000) DO BEGIN\n"
                          "  INSERT INTO DESCON (PK_DESCON, DB, CONTA, BANCO, AGENCIA, CONTAC, EMPRESA, "
                          "BALCO, BALCO_TCE, SEQUENCIAL,\n"
                          "    NOME, NOME_COMPLETO, FONINDUSO, FONGRUPO, DT_INSERIR)\n"
                          "  VALUES (:I, 0, :I, LPAD(MOD(:I, 900) + 1, 3, '0'), '3' || LPAD(:I, 4, '0') || "
                          "'-X', '00' || :I || '-7',\n"
                          "    1 + MOD(:I, 5), '1111102' || LPAD(MOD(:I, 50) + 1, 6, '0'), '1111102' || "
                          "LPAD(MOD(:I, 50) + 1, 6, '0'), :I,\n"
                          "    'Conta ' || :I, 'Banco conta movimento nº ' || :I || ' - Educação', '1', "
                          "LPAD(500 + MOD(:I, 30), 3, '0'),\n"
                          "    DATE '2025-01-01' + MOD(:I, 31));\n"
                          "  INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, DB, FK_DESCON, CONTA, FONINDUSO, "
                          "FONGRUPO, FONTE_STN)\n"
                          "  VALUES (:I, 0, :I, :I, '1', LPAD(500 + MOD(:I, 30), 3, '0'), '1' || LPAD(500 + "
                          "MOD(:I, 30), 3, '0'));\n"
                          "  I = I + 1; END"));
  // Sources of funds, revenue and expense items, commitments.
  bloco(
      c,
      QStringLiteral(
          "WHILE (I <= 60) DO BEGIN\n"
          "  INSERT INTO FONGRUPO (PK_FONGRUPO, DB, FONGRUPO, FONGRUPODESC) VALUES (:I, 0, LPAD(499 + :I, 3, "
          "'0'),\n"
          "    'Recursos vinculados nº ' || :I || ' - Saúde e Educação');\n"
          "  I = I + 1; END\n"
          "I = 1;\n"
          "WHILE (I <= 5000) DO BEGIN\n"
          "  INSERT INTO RECDIS (PK_RECDIS, DB, FICHA, EMPRESA, FONINDUSO, FONGRUPO, EXTRA)\n"
          "  VALUES (:I, 0, :I, 1 + MOD(:I, 5), '1', LPAD(500 + MOD(:I, 60), 3, '0'), IIF(MOD(:I, 10) = 0, "
          "'S', 'N'));\n"
          "  I = I + 1; END\n"
          "I = 1;\n"
          "WHILE (I <= 10000) DO BEGIN\n"
          "  INSERT INTO DESDIS (PK_DESDIS, DB, FICHA, EMPRESA, EXTRA, FONINDUSO, FONGRUPO, DOTAC, PODER, "
          "ORGAO, CODLO,\n"
          "    FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV)\n"
          "  VALUES (:I, 0, :I, 1 + MOD(:I, 5), 'N', IIF(MOD(:I, 2) = 0, '1', '2'), LPAD(500 + MOD(:I, 60), "
          "3, '0'),\n"
          "    IIF(MOD(:I, 4) = 0, 0, MOD(:I, 1000) * 100.25), 1 + MOD(:I, 2), 1 + MOD(:I, 50), LPAD(1 + "
          "MOD(:I, 200), 6, '0'),\n"
          "    1 + MOD(:I, 28), 1 + MOD(:I, 120), 1 + MOD(:I, 100), 1 + MOD(:I, 1000));\n"
          "  INSERT INTO DESORC (PK_DESORC, DB, EMPRESA, PODER, ORGAO, CODLO, FUNCAO, SUBFUNCAO, PROGRAMA, "
          "PROJATIV, DOTAC)\n"
          "  VALUES (:I, 0, 1 + MOD(:I, 5), 1 + MOD(:I, 2), 1 + MOD(:I, 50), LPAD(1 + MOD(:I, 200), 6, "
          "'0'),\n"
          "    1 + MOD(:I, 28), 1 + MOD(:I, 120), 1 + MOD(:I, 100), 1 + MOD(:I, 1000), MOD(:I, 5000) * "
          "37.5);\n"
          "  I = I + 1; END\n"
          "I = 1;\n"
          "WHILE (I <= 20000) DO BEGIN\n"
          "  INSERT INTO DESPES (PKEMP, DB, EMPRESA, FICHA, FRI, FRG) VALUES (:I, 0, 1 + MOD(:I, 5), 1 + "
          "MOD(:I, 10000),\n"
          "    IIF(MOD(:I, 3) = 0, '2', NULL), IIF(MOD(:I, 3) = 0, LPAD(500 + MOD(:I, 60), 3, '0'), NULL));\n"
          "  I = I + 1; END\n"
          "I = 1;\n"
          "WHILE (I <= 500) DO BEGIN\n"
          "  INSERT INTO EXTRA (PK_EXTRA, DB, EXTRA, EMPRESA, DESCRICAO, BALCO_TCE) VALUES (:I, 0, :I, 1 + "
          "MOD(:I, 5),\n"
          "    'Consignação nº ' || :I, (SELECT FIRST 1 SKIP (MOD(:I, 200 * :S)) BALCO FROM CONPLA_TCE WHERE "
          "TIPO = 'A'\n"
          "    AND BALCO STARTING WITH '2' ORDER BY BALCO));\n"
          "  I = I + 1; END"));
  // The budget structure: organs, budget units, persons responsible,
  // programmes, projects and activities, units of measure.
  bloco(c,
        QStringLiteral(
            "WHILE (I <= 100) DO BEGIN\n"
            "  INSERT INTO TABORGAO (PK_TABORGAO, DB, PODER, ORGAO, CODTCE, NOME, DTCRIACAO)\n"
            "  VALUES (:I, 0, 1 + MOD(:I, 2), 1 + MOD(:I, 50), LPAD(:I, 2, '0'), 'Secretaria Municipal nº ' "
            "|| :I || ' de Administração', DATE '2001-01-01' + :I);\n"
            "  I = I + 1; END\n"
            "I = 1;\n"
            "WHILE (I <= 200) DO BEGIN\n"
            "  INSERT INTO TABUNIDADE (PK_TABUNIDADE, DB, CODLO, NOME, EMPRESA, PODER, ORGAO, UNIDADE, "
            "CODTCE, DTCRIACAO)\n"
            "  VALUES (:I, 0, LPAD(:I, 6, '0'), 'Unidade orçamentária nº ' || :I, 1 + MOD(:I, 5), 1 + "
            "MOD(:I, 2),\n"
            "    1 + MOD(:I, 50), LPAD(1 + (:I - 1) / 50, 2, '0'), LPAD(:I, 4, '0'), DATE '2005-03-15');\n"
            "  I = I + 1; END\n"
            "I = 1;\n"
            "WHILE (I <= 1000) DO BEGIN\n"
            "  INSERT INTO ORDENPER (PK_ORDENPER, DB, PERINICI, PERFINAL, CODLO, EMPRESA, TIPO, CPF, PODER, "
            "ORGAO, UNIDADE,\n"
            "    NOME, DATAPORT)\n"
            "  VALUES (:I, 0, DATE '2025-01-01', DATE '2025-12-31', LPAD(1 + MOD(:I, 200), 6, '0'), 1 + "
            "MOD(:I, 5),\n"
            "    IIF(MOD(:I, 3) = 0, 'M', IIF(MOD(:I, 3) = 1, 'D', 'F')), '123.456.789-' || LPAD(MOD(:I, "
            "100), 2, '0'),\n"
            "    1 + MOD(:I, 2), 1 + MOD(:I, 50), 1 + MOD(:I, 200), 'Ordenador ' || :I, DATE '2024-12-01');\n"
            "  I = I + 1; END\n"
            "I = 1;\n"
            "WHILE (I <= 100) DO BEGIN\n"
            "  INSERT INTO TABPROGRAMA (PK_TABPROGRAMA, DB, PROGRAMA, NOME) VALUES (:I, 0, :I, 'Programa de "
            "gestão nº ' || :I);\n"
            "  I = I + 1; END\n"
            "I = 1;\n"
            "WHILE (I <= 20) DO BEGIN\n"
            "  INSERT INTO PPA_CADUNIMEDIDA (PK_PPA_CADUNIMEDIDA, CODIGO, SIGLA) VALUES (:I, :I, 'Unidade ' "
            "|| :I);\n"
            "  I = I + 1; END\n"
            "I = 1;\n"
            "WHILE (I <= 1000) DO BEGIN\n"
            "  INSERT INTO TABPROJATIV (PK_TABPROJATIV, DB, PROJATIV, PROJATIV_TCE, NOME, TIPO, "
            "CODCADUNIMEDIDA)\n"
            "  VALUES (:I, 0, LPAD(:I, 4, '0'), IIF(MOD(:I, 4) = 0, LPAD(:I, 4, '0'), NULL), 'Manutenção das "
            "ações nº ' || "
            ":I || ' da Secretaria',\n"
            "    1 + MOD(:I, 4), 1 + MOD(:I, 20));\n"
            "  I = I + 1; END"));
  // The month of each group of layouts.
#include "siga_dados/despesa.inc"
#include "siga_dados/licitacao.inc"
#include "siga_dados/orcamento.inc"
#include "siga_dados/receita.inc"
  // Up to 2022 a budget sheet has one source-of-funds code.
  if (gAno <= 2022)
    TFDScript(&c).ExecuteText(
        QStringLiteral("UPDATE DESDIS SET FONCODIGO = FONINDUSO || FONGRUPO WHERE FONCODIGO IS NULL;\n"));
}

// The court's chart: the masked first 15 characters of each account.
void escrevePlanoTCE(TFDConnection& c, const QString& arquivo) {
  TClientDataSet plano(TClientDataSet::Kind::Plain);
  plano.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 40);
  plano.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
  plano.CreateDataSet();
  TFDQuery q(&c);
  int seq = 0;
  for (q.Open(QStringLiteral("SELECT BALCO FROM CONPLA_TCE ORDER BY BALCO")); !q.Eof(); q.Next())
    plano.AppendRecord(
        {Tdm::MASCARA_PLANO(q.Fields(0).AsString() + QStringLiteral("000000")).left(15), ++seq});
  plano.MergeChangeLog();
  plano.SaveToFile(arquivo);
}

struct Medida {
  QString nome;
  qint64 linhas = 0;
  double escrita = 0, busca = 0;
  double pico = -1;  // the resident high-water mark after its first timed writer
};

// Reads a column as the data layer gives its type, without formatting.
qint64 leColuna(const TFDField& f) {
  if (f.IsNull()) return 0;
  switch (f.DataType()) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return f.AsLargeInt();
    case TFieldType::ftFloat:
      return static_cast<qint64>(f.AsFloat());
    case TFieldType::ftDate:
      return f.AsDate().day();
    case TFieldType::ftDateTime:
      return f.AsDateTime().date().day();
    default:
      break;
  }
  if (isExactNumericType(f.DataType())) return f.AsCurrency().raw() & 1;
  return f.AsString().size();
}

// The writer's queries again: the same SQL, the same parameters bound by the
// run, opened the same way, each column of the select list read once.
double buscaCrua(TFDConnection& c, const TDmGeraArquivoTXT2025& run, const QStringList& sqls,
                 qint64* linhas) {
  QElapsedTimer t;
  t.start();
  qint64 n = 0, soma = 0;
  TFDQuery q(&c);
  for (const QString& sql : sqls) {
    q.Close();
    q.setSQL(sql);
    run.bindRunParams(q);
    q.Open();
    const int campos = q.FieldCount();
    for (; !q.Eof(); q.Next()) {
      for (int i = 0; i < campos; ++i) soma += leColuna(q.Fields(i));
      ++n;
    }
    q.Close();
  }
  *linhas = n + (soma == -1 ? 1 : 0);
  return bench::Segundos(t);
}

// The high-water mark of the resident memory since the last reset (VmHWM),
// in MiB; -1 where the system does not tell it.
double marcaMemoriaMiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& linha : f.readAll().split('\n'))
    if (linha.startsWith("VmHWM:")) return linha.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
  return -1;
}

// Starts the high-water mark again from the current resident memory, so the
// writers' peak is told apart from the generation of the database.
bool reiniciaMarcaMemoria() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Each layout's line is seen as soon as it is measured.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QCoreApplication app(argc, argv);
  // The run's notices (a month without reconciliation sequences) go to the console.
  bench::MensagensNoConsole mensagens;
  setMessageService(&mensagens);
  QString dbPath, outDir, sqlDir;
  QStringList somente;
  int rodadas = 3;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args[i] == u"--db" && i + 1 < args.size())
      dbPath = args[++i];
    else if (args[i] == u"--out" && i + 1 < args.size())
      outDir = args[++i];
    else if (args[i] == u"--scale" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      gEscala = args[++i].toInt();
    else if (args[i] == u"--runs" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      rodadas = args[++i].toInt();
    else if (args[i] == u"--month" && i + 1 < args.size() &&
             (args[i + 1].toInt() == 1 || args[i + 1].toInt() == 12))
      gMes = args[++i].toInt();
    else if (args[i] == u"--year" && i + 1 < args.size() && args[i + 1].toInt() >= 2000)
      gAno = args[++i].toInt();
    else if (args[i] == u"--sql" && i + 1 < args.size())
      sqlDir = args[++i];
    else if (args[i] == u"--only" && i + 1 < args.size())
      somente = args[++i].split(u',', Qt::SkipEmptyParts);
    else {
      std::fprintf(stderr,
                   "uso: siga [--db CAMINHO] [--out PASTA] [--scale N] [--runs R] [--month 1|12] [--year A] "
                   "[--only ARQUIVO,...] [--sql PASTA]\n");
      return 2;
    }
  }
  QTemporaryDir tmp;
  if (!tmp.isValid()) {
    std::fprintf(stderr, "Pasta temporária indisponível.\n");
    return 1;
  }
  if (dbPath.isEmpty()) dbPath = tmp.path() + QStringLiteral("/KALO%1.FDB").arg(gAno);
  if (outDir.isEmpty()) outDir = tmp.path() + QStringLiteral("/saida");
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(outDir));
    return 1;
  }
  outDir = QDir(outDir).absolutePath();

  try {
    AmbienteBench ambiente;
    Tdm dm(ambiente);
    dm.Conexao.BeforeConnect = nullptr;
    dm.Conexao.AfterConnect = nullptr;
    dm.Conexao.Params.Database = QFileInfo(dbPath).absoluteFilePath();
    dm.Conexao.Params.UserName = QStringLiteral("SYSDBA");
    if (QFile::exists(dbPath)) {
      dm.Conexao.Open();
    } else {
      std::printf("generating %s ...\n", qPrintable(dbPath));
      std::fflush(stdout);
      QElapsedTimer g;
      g.start();
      dm.Conexao.CreateDatabase();
      gera(dm.Conexao);
      std::printf("generated in %.1f s\n", bench::Segundos(g));
    }
    dm.DMExercicio = ExercicioAtual = QString::number(gAno);

    // The generator of the exercise, as the main window picks it.
    JanelaBench janela;
    std::unique_ptr<TDmGeraArquivoTXT2025> gerador;
    if (gAno <= 2021)
      gerador = std::make_unique<TDmGeraArquivoTXT>(dm, janela);
    else if (gAno == 2022)
      gerador = std::make_unique<TDmGeraArquivoTXT2021>(dm, janela);
    else if (gAno == 2023)
      gerador = std::make_unique<TDmGeraArquivoTXT2023>(dm, janela);
    else if (gAno == 2024)
      gerador = std::make_unique<TDmGeraArquivoTXT2024>(dm, janela);
    else
      gerador = std::make_unique<TDmGeraArquivoTXT2025>(dm, janela);
    TDmGeraArquivoTXT2025& run = *gerador;
    run.PastaLogErros = tmp.path();
    run.PastaINI = tmp.path() + u'/';
    run.ArquivoPlanoTCE = tmp.path() + QStringLiteral("/BA_PLANO_CONTAS_2023.XML");
    escrevePlanoTCE(dm.Conexao, run.ArquivoPlanoTCE);
    // A prefecture's run of the month with every group ticked: the driver
    // sets the filters of each group (every entity of its court unit).
    const QDate inicio(gAno, gMes, 1);
    run._edCaminho = outDir + u'/';
    run._edUnidade = QStringLiteral("12");
    run._edEmpresa = QStringLiteral("1");
    run._Tipo_Entidade = QStringLiteral("1");
    run._LblNome = QStringLiteral("Prefeitura Municipal de São João");
    run._Mexer = run._Ano = QString::number(gAno);
    run._mes = inicio.toString(QStringLiteral("MM"));
    run._Cbomes = run._mes + QStringLiteral(" - Mês");
    run._DtIni = inicio;
    run._DtFim = QDate(gAno, gMes, inicio.daysInMonth());
    run._DeletaArqEmBranco = false;
    run._CheckBAS = run._CheckPRO = run._CheckORC = run._CkConsumo = run._CkConsolidado = run._CkLicit =
        run._CkContratos = run._CkConv = run._CheckMEN = true;

    // Every row of the order that has a writer, or those of --only (the
    // other files are left unticked, so the driver writes none of them).
    std::vector<const siga::ordem::Passo*> layouts;
    for (const siga::ordem::Passo& p : run.RoteiroDaGeracao())
      if (p.tipo == siga::ordem::Tipo::Escritor &&
          (somente.isEmpty() || somente.contains(QLatin1String(p.arquivo), Qt::CaseInsensitive)))
        layouts.push_back(&p);
    if (!somente.isEmpty())
      for (const QString& nome : TDmGeraArquivoTXT2025::NomesChecklist()) {
        bool pedido = false;
        for (const siga::ordem::Passo* p : layouts)
          pedido = pedido || TDmGeraArquivoTXT2025::NomeChecklist(QString::fromLatin1(p->arquivo))
                                     .compare(nome, Qt::CaseInsensitive) == 0;
        if (!pedido) janela.Desmarcados.insert(nome.toUpper());
      }
    auto indice = [&layouts](int linha) -> int {
      for (size_t i = 0; i < layouts.size(); ++i)
        if (layouts[i]->linha == linha) return static_cast<int>(i);
      return -1;
    };
    // One run of the driver; each timed row is handed to `medido` with its
    // writer's seconds and the main queries it opened, right after it ran.
    auto geracao = [&](const std::function<void(int, double)>& medido) {
      QElapsedTimer t;
      run.AoPasso = [&](int linha, bool depois) {
        if (!depois) {
          janela.Sqls.clear();
          t.start();
        } else if (const int i = indice(linha); i >= 0) {
          medido(i, bench::Segundos(t));
        }
      };
      const bool completa = run.btnGeraArquivo_Click();
      run.AoPasso = nullptr;
      if (!completa) throw std::runtime_error("a geração do mês foi interrompida (veja as mensagens acima)");
      // A writer that failed is listed and logged and the run goes on: its
      // time would measure nothing.
      if (!run.ArquivosComFalha.isEmpty())
        throw std::runtime_error("falharam os arquivos " + run.ArquivosComFalha.join(u", ").toStdString());
    };
    if (!sqlDir.isEmpty()) {
      QDir().mkpath(sqlDir);
      geracao([&](int i, double) {
        QFile f(sqlDir + u'/' + QLatin1String(layouts[i]->arquivo) + QStringLiteral(".sql"));
        if (f.open(QIODevice::WriteOnly)) f.write(janela.Sqls.join(QStringLiteral(";\n")).toUtf8() + ";\n");
      });
      return 0;
    }
    // One untimed run warms the page cache; its times go to the error
    // output, so a layout whose queries are slow shows up while it runs.
    geracao(
        [&](int i, double s) { std::fprintf(stderr, "warm-up %-22s %8.3f s\n", layouts[i]->arquivo, s); });

    double totalEscrita = 0, totalBusca = 0;
    qint64 totalLinhas = 0;
    const double antes = marcaMemoriaMiB();
    const bool marca = reiniciaMarcaMemoria();
    std::printf("month %02d, scale %d, best of %d rounds\n", gMes, gEscala, rodadas);
    std::printf("peak memory before the timed writers: %.1f MiB\n", antes);
    std::printf("%-22s %9s %10s %10s %12s %9s\n", "layout", "rows", "writer s", "fetch s", "extra us/row",
                "peak MiB");
    // Each round is one run over every layout, so that a slow spell of the
    // machine falls on one round of several layouts rather than on every
    // round of one; each layout keeps its best writer and fetch times. A
    // row the driver does not run in this month keeps no line.
    std::vector<Medida> medidas(layouts.size());
    std::vector<bool> rodou(layouts.size(), false);
    for (size_t i = 0; i < layouts.size(); ++i) {
      medidas[i].nome = QString::fromLatin1(layouts[i]->arquivo);
      medidas[i].escrita = medidas[i].busca = 1e30;
    }
    for (int rodada = 0; rodada < rodadas; ++rodada) {
      geracao([&](int i, double escrita) {
        Medida& m = medidas[i];
        rodou[i] = true;
        m.escrita = std::min(m.escrita, escrita);
        m.busca = std::min(m.busca, buscaCrua(dm.Conexao, run, janela.Sqls, &m.linhas));
        if (rodada == 0) m.pico = marca ? marcaMemoriaMiB() : -1.0;
      });
      std::fprintf(stderr, "round %d of %d done\n", rodada + 1, rodadas);
    }
    for (size_t i = 0; i < medidas.size(); ++i) {
      if (!rodou[i]) continue;
      const Medida& m = medidas[i];
      totalEscrita += m.escrita;
      totalBusca += m.busca;
      totalLinhas += m.linhas;
      const double extra = m.linhas > 0 ? (m.escrita - m.busca) * 1e6 / static_cast<double>(m.linhas) : 0.0;
      std::printf("%-22s %9lld %10.3f %10.3f %12.2f %9.1f\n", qPrintable(m.nome), m.linhas, m.escrita,
                  m.busca, extra, m.pico);
    }
    std::printf("total: %lld rows, writer %.3f s, fetch %.3f s\n", totalLinhas, totalEscrita, totalBusca);
    std::printf("ratio: %.2f\n", totalBusca > 0 ? totalEscrita / totalBusca : 0.0);
    std::printf("peak memory: %.1f MiB\n", bench::PicoMemoriaMiB());
    if (marca) std::printf("peak memory of the timed writers: %.1f MiB\n", marcaMemoriaMiB());
  } catch (const EDatabaseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
