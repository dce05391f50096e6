// Layouts of the multi-year plan (programmes and their indicators) and of the
// budget-guidelines law (physical targets, fiscal risks, revenue waivers,
// annual targets and the law's own data).
#include <QSet>
#include <memory>

#include "core/data/Tdm.h"
#include "siga/layouts/RotinasPlano.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/SigaEscritores.h"
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga::orcamento;
using F = TSigaFormato;

namespace {

// Builds a fixed field of sixteen zero characters that reads no column, so it stays the same for
// each record. It fills amount positions for which the query brings no value.
TSigaCampo zeros(const char* conteudo) {
  return constante(QString::fromLatin1(conteudo), 16, QString(16, u'0'));
}

}  // namespace

// The layout builders call this once and hand the year to their query lambdas by value, so the SQL
// keeps the year the layout was built with.
int TSigaEscritores::ExercicioPlano() const { return ExercicioDaGeracao(); }

namespace {

// Whether the plan of the exercise is kept in detail; asked only from 2026,
// the exercises before it have no detailed plan tables.
bool planoDetalhado(const TSigaContexto& r, int ano) {
  // The year test must stay on the left: && stops there for an older exercise, and the connection
  // is then not queried at all.
  return ano >= plano::kPrimeiroExercicioPLA && plano::PPADetalhado(r.dm().Conexao);
}

}  // namespace

// ---------------------------------------------------------------- plan

TSigaLayout TSigaEscritores::LayoutProgramappa() const {
  const int ano = ExercicioPlano();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Programappa.txt");
  // Only the year is captured. The context arrives when the query text is asked for, because
  // choosing between the detailed and the plain plan needs an open connection.
  l.Consulta = [ano](const TSigaContexto& r) {
    return plano::SqlProgramasPPA(ano, QStringLiteral("PPA"), planoDetalhado(r, ano));
  };
  l.Campos = {
      numero("programme number", 4, "PROGRAMA"),
      brancos(QStringLiteral("blanks"), 2),
      texto("programme name", 50, "NOME"),
      unidade(),
      brancos(QStringLiteral("blanks"), 4),
      campo(QStringLiteral("objective"), 120, F::QuebraLimpa, QStringLiteral("OBJETIVO")),
      valor("programme total", "TOTALPROG"),
      numero("first year of the plan", 4, "ANOINI"),
      numero("last year of the plan", 4, "ANOFIM"),
  };
  return l;
}

void TSigaEscritores::GeraProgramappa() { GeraLayout(LayoutProgramappa()); }

TSigaLayout TSigaEscritores::LayoutIndProg() const {
  const int ano = ExercicioPlano();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("IndProg.txt");
  // One row per programme, its indicators joined: a programme without
  // indicators adds no record, but keeps the file from being "without data".
  l.Consulta = [ano](const TSigaContexto&) { return plano::SqlIndicadoresPPA(ano); };
  // The raw value is tested, not its text, so only a database null drops the row. A code of zero
  // or an empty one still makes a record.
  l.Pula = [](const TSigaLinha& x) { return x.bruto(QStringLiteral("CODMETA")).isNull(); };
  l.Campos = {
      numero("indicator code", 6, "CODMETA"),
      unidade(),
      numero("programme", 4, "PROGRAMA"),
      texto("indicator", 120, "INDICADOR"),
      valor("reference index", "INDICER"),
      valor("final index", "INDICEF"),
      numero("first year of the plan", 4, "ANOINI"),
      numero("last year of the plan", 4, "ANOFIM"),
  };
  return l;
}

void TSigaEscritores::GeraIndProg() { GeraLayout(LayoutIndProg()); }

TSigaLayout TSigaEscritores::LayoutMetasFisicas() const {
  const int ano = ExercicioPlano();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MetasFisicas.txt");
  // The actions of the run's unit: those of its entities.
  l.Consulta = [ano](const TSigaContexto& r) { return plano::SqlAcoesPPA(ano, planoDetalhado(r, ano)); };
  // Each project or activity once: the first row of its code.
  auto vistos = std::make_shared<QSet<QString>>();
  // The set is held through a shared pointer because the lambda may be copied: the copies then
  // share one memory of codes seen. It begins empty with each call of this method and is not
  // cleared afterwards, so a layout serves one pass over its rows; a second pass with the same
  // object would skip all of them.
  l.Pula = [vistos](const TSigaLinha& x) {
    // With codes 1001, 1001 and 2003 the first and third rows are written and the second is
    // skipped. Trimming makes "1001 " equal to "1001". An empty code counts as a code too, so only
    // its first row passes. Which row survives depends on the order of the query.
    const QString codigo = x.texto(QStringLiteral("PROJATIV")).trimmed();
    if (vistos->contains(codigo)) return true;
    vistos->insert(codigo);
    return false;
  };
  l.Campos = {
      unidade(),
      mexer(),
      numero("action code", 6, "CODACAO"),
      texto("action name", 250, "NOME"),
      texto("action name (again)", 250, "NOME"),
      texto("indicator", 50, "INDICADOR"),
      texto("unit of measure", 50, "UNIDADEMEDIDA"),
      calculado(QStringLiteral("kind of action"), 1, F::Numero,
                [](const TSigaLinha& x) { return plano::TipoAcaoPPA(x.texto(QStringLiteral("PROJATIV"))); }),
      numero("project or activity", 4, "PROJATIV"),
  };
  return l;
}

void TSigaEscritores::GeraMetasFisicas() { GeraLayout(LayoutMetasFisicas()); }

// ---------------------------------------------------------------- budget-guidelines law

TSigaLayout TSigaEscritores::LayoutRiscosFiscais() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("RiscosFiscais.txt");
  l.Consulta = [](const TSigaContexto&) {
    // The exercise stays a named parameter, bound when the query is opened, and is cast to four
    // characters to be compared with ANO as text.
    return QStringLiteral("SELECT * FROM LDO_RISCOS WHERE ANO = CAST(:ANO AS VARCHAR(4)) ORDER BY COD");
  };
  // COD fills two fields of different widths, so only a code of up to four digits fits both.
  l.Campos = {
      unidade(),
      mexer(),
      numero("risk code", 6, "COD"),
      numero("risk code (again)", 4, "COD"),
      texto("description of the risk", 250, "DESC1"),
      valor("amount of the risk", "VANO1"),
      texto("description of the measure", 250, "DESC2"),
      valor("amount of the measure", "VANO2"),
  };
  return l;
}

void TSigaEscritores::GeraRiscosFiscais() { GeraLayout(LayoutRiscosFiscais()); }

TSigaLayout TSigaEscritores::LayoutRenunciaReceita() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("RenunciaReceita.txt");
  l.Consulta = [](const TSigaContexto&) {
    // The condition on VANO1 also leaves out rows where it is null, since a comparison with null
    // is not true in SQL.
    return QStringLiteral(
        "SELECT * FROM LDO_RENUNCIA WHERE VANO1 > 0 AND ANO = CAST(:ANO AS VARCHAR(4)) ORDER BY COD");
  };
  l.Campos = {
      unidade(),
      mexer(),
      numero("waiver code", 6, "COD"),
      texto("sector", 250, "SETOR"),
      valor("amount of the first year", "VANO1"),
      texto("compensation", 250, "COMPE"),
      zeros("zero amount"),
  };
  return l;
}

void TSigaEscritores::GeraRenunciaReceita() { GeraLayout(LayoutRenunciaReceita()); }

TSigaLayout TSigaEscritores::LayoutMetasAnuais() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MetasAnuais.txt");
  // One record for the year: the current value of each of the eight targets
  // (its first positive row, zero when it has none), as soon as any target
  // is positive.
  l.Consulta = [](const TSigaContexto&) {
    // The row is selected from RDB$DATABASE, the one-row system table of Firebird, so the scalar
    // subqueries become columns of a single record instead of one row per target.
    QString sql = QStringLiteral("SELECT ");
    // The placeholder occurs twice and both are replaced: 3 gives M.COD = 3 and the column META3.
    // For rows of 0, 500 and 700 in primary key order the subquery takes 500.
    for (int cod = 1; cod <= 8; ++cod)
      sql += QStringLiteral(
                 "COALESCE((SELECT FIRST 1 M.VCRRA FROM LDO_META M WHERE M.VCRRA > 0 AND M.ANO = CAST(:ANO "
                 "AS VARCHAR(4)) AND M.COD = %1 ORDER BY M.PK_LDO_META), 0) AS META%1, ")
                 .arg(cod);
    // Removes the comma and the blank that the last pass of the loop left before FROM.
    sql.chop(2);
    // The EXISTS condition decides whether there is a row at all. Without it the COALESCE calls
    // would yield a record of zeros for a year with no positive target.
    return sql +
           QStringLiteral(
               " FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM LDO_META M WHERE M.VCRRA > 0 AND M.ANO = "
               "CAST(:ANO AS VARCHAR(4)))");
  };
  l.Campos = {unidade(), mexer()};
  // The bounds and the META names must match those of the loop that builds the SQL, or a field
  // would ask for a column the query does not have.
  for (int cod = 1; cod <= 8; ++cod)
    l.Campos.push_back(montante(QStringLiteral("current value of target %1").arg(cod), 16,
                                QStringLiteral("META%1").arg(cod)));
  // The record ends in three zero amounts, which makes eleven amounts of 16 characters after the
  // two leading fields.
  for (int i = 0; i < 3; ++i) l.Campos.push_back(zeros("zero amount"));
  return l;
}

void TSigaEscritores::GeraMetasAnuais() { GeraLayout(LayoutMetasAnuais()); }

TSigaLayout TSigaEscritores::LayoutProcesso_LDO() {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Processo_LDO.txt");
  // Chooses the table the law is read from. Both queries give their columns the same names through
  // aliases, such as DTPUB AS DTPUBL, so the check and the fields below work with either.
  const bool pla = ExercicioPlano() >= plano::kPrimeiroExercicioPLA;
  l.Consulta = [pla](const TSigaContexto&) {
    return pla ? QStringLiteral(
                     "SELECT LEI, DTVIG AS ANOINI, DTENVIO, DTAPROV, DTPUB AS DTPUBL FROM AUTORCAM WHERE "
                     "TIPOLEI = "
                     "'LDO' ORDER BY PK_AUTORCAM")
               : QStringLiteral(
                     "SELECT LEI, ANOINI, DTENVIO, DTAPROV, DTPUBL FROM PPA_CADASTRO WHERE MODULO = 'LDO' "
                     "AND "
                     "TIPO_LANC = 'NV' ORDER BY PK_PPA_CADASTRO");
  };
  // The hook captures the writer itself to reach GravaErro and the current file name, so the
  // layout must not be used after the writer is gone.
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // Each pair is a column and the message for its absence. The column must exist in both queries
    // above.
    static const char* const kFaltas[][2] = {
        {"DTENVIO", "DATA ENVIO LEGIS, NÃO PREENCHIDA"},
        {"DTAPROV", "DATA APROVAÇÃO LEGIS, NÃO PREENCHIDA"},
        {"LEI", "NÚMERO DA LEI, NÃO PREENCHIDO"},
        {"DTPUBL", "DATA PUBLICAÇÃO, NÃO PREENCHIDA"},
    };
    // A value of blanks counts as missing. The loop does not stop at the first gap, so a law
    // without sending date and number logs two errors, and the hook returns nothing that would
    // hold back the record. Messages are read as UTF-8 because of their accents; the column names
    // are plain ASCII.
    for (const auto& f : kFaltas)
      if (x.texto(QString::fromLatin1(f[0])).trimmed().isEmpty())
        GravaErro(NomeArquivoTXT.toUpper(), 15, QStringLiteral("LEI DE LDO"), QStringLiteral("0"),
                  QString::fromUtf8(f[1]),
                  QStringLiteral("INFORME NO MODULO PPA/LDO MENU \"PROGRAMAS LDO\" - \"LEI LDO\""));
  };
  // The validity dates come from the exercise of the run, not from the law's row: for 2026 they
  // are 01012026 and 31122026.
  l.Campos = {
      unidade(),
      mexer(),
      calculado(QStringLiteral("start of validity"), 8, F::Texto,
                [](const TSigaLinha& x) { return QStringLiteral("0101") + x.run()._Mexer; }),
      calculado(QStringLiteral("end of validity"), 8, F::Texto,
                [](const TSigaLinha& x) { return QStringLiteral("3112") + x.run()._Mexer; }),
      data("date sent to the legislature", "DTENVIO"),
      data("date of approval", "DTAPROV"),
      numero("law number", 36, "LEI"),
      data("date of publication", "DTPUBL"),
  };
  return l;
}

void TSigaEscritores::GeraProcesso_LDO() { GeraLayout(LayoutProcesso_LDO()); }
