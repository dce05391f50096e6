// Layouts of the monthly group: collected revenue (in parts of 97), its
// reversals, the forecast updates, the accounting movement per court account,
// the bank reconciliation and its regularisations; with the pieces the other
// layouts of revenue, movement and the consolidated files share.
#include "siga/layouts/uLayoutsCampos.h"

#include "core/data/Tdm.h"
#include "core/services/FuncoesNumero.h"
#include "core/services/FuncoesTexto.h"
#include "siga/engine/funcoes_tce.h"

using namespace siga;
using namespace funcoes_tce;
using F = TSigaFormato;

namespace siga_receita {

// Returns an SQL expression, not a value: account, entity in two digits and number in four.
// Account 11111, entity 3 and number 27 give 11111030027. A null entity or number becomes zeros,
// but a null account makes the whole result null. RIGHT keeps the last digits, so an entity of 123
// would come out as 23. partesDaConta takes the result apart again and relies on these widths.
QString contaComposta(const char* balco, const char* empresa, const char* numero) {
  return QStringLiteral("%1 || RIGHT('00' || COALESCE(%2, 0), 2) || RIGHT('0000' || COALESCE(%3, 0), 4)")
      .arg(QLatin1String(balco), QLatin1String(empresa), QLatin1String(numero));
}

QString codigoReceita(const char* tabela, const char* ficha) {
  return QStringLiteral(
             "REPLACE(COALESCE(NULLIF(%1.COD_TCE, ''), NULLIF(%1.CODRE_ORIGEM, ''), %2.CODRE), '.', '')")
      .arg(QLatin1String(tabela), QLatin1String(ficha));
}

// A code beginning with 97 loses its 9 and gets a 1 in its place: 9711125001 becomes 1711125001.
// The result then has at most 14 characters. Other codes, those in 95 included, come back
// unchanged and uncut.
QString codigoSemDeducao(const QString& codigo) {
  return codigo.startsWith(QLatin1String("97")) ? u'1' + codigo.mid(1, 13) : codigo;
}

// A null date gives an empty string instead of the text of an invalid date.
QString data(const TSigaLinha& l, const QString& coluna) {
  const QVariant v = l.bruto(coluna);
  return v.isNull() ? QString() : DataSemBarras(v.toDate());
}

// A date of 5 March 2025 gives 202503, and a null gives an empty string.
QString anoMes(const TSigaLinha& l, const QString& coluna) {
  const QVariant v = l.bruto(coluna);
  return v.isNull() ? QString() : v.toDate().toString(QStringLiteral("yyyyMM"));
}

// Needs the query to select ANO and MES. A month of 3 in 2025 gives 202503; without the padding it
// would be 20253, one digit short of the field.
QString anoMesDaLinha(const TSigaLinha& l) {
  return l.texto(QStringLiteral("ANO")).trimmed() +
         ZerosEsquerda(l.texto(QStringLiteral("MES")).trimmed(), 2);
}

// The column name is converted once, when the field is built, and the lambda keeps its own copy
// for use on each row.
TSigaCampo conta(const char* coluna) {
  const QString c = QString::fromLatin1(coluna);
  return calculado(QStringLiteral("account"), 34, F::Texto,
                   [c](const TSigaLinha& l) { return Tdm::MASCARA_PLANO(l.texto(c)); });
}

// The sign is part of the text that ValorZerosComSinal makes in 16 characters, which is why the
// field is declared as text and not as a number.
TSigaCampo comSinal(const char* conteudo, const char* coluna) {
  const QString c = QString::fromLatin1(coluna);
  return calculado(QString::fromLatin1(conteudo), 16, F::Texto,
                   [c](const TSigaLinha& l) { return ValorZerosComSinal(l.valor(c), 16); });
}

// The period comes from the run and not from the row, so the records of one file carry the same
// one whatever their own dates.
TSigaCampo periodoDoMes() {
  return calculado(QStringLiteral("reference period"), 6, F::Numero,
                   [](const TSigaLinha& l) { return l.run().PeriodoAnoMes(); });
}

TSigaCampo campoData(const char* conteudo, const char* coluna) {
  const QString c = QString::fromLatin1(coluna);
  return calculado(QString::fromLatin1(conteudo), 8, F::Texto,
                   [c](const TSigaLinha& l) { return data(l, c); });
}

// Requires a CODRE column in the query. The kind is looked up with the code as selected, before a
// layout rewrites a code in 97 for its revenue field, and the rule itself belongs to the profile
// of the run.
TSigaCampo tipoReceita(const char* conteudo) {
  return calculado(QString::fromLatin1(conteudo), 4, F::Texto, [](const TSigaLinha& l) {
    return l.run().perfil().TipoReceita(l.texto(QStringLiteral("CODRE")).trimmed());
  });
}

// Gives the three closing fields of a flow record, 16 + 16 + 24 characters. The value up to the
// month is a column of the row, while the month's value is read through the shared pointer at the
// moment of writing. The caller must therefore pass a pointer that is not null and set its value
// before each record, or the previous record's amount is repeated.
std::vector<TSigaCampo> camposFluxo(const char* doMes, const char* ateMes, const char* colunaAte,
                                    std::shared_ptr<Currency> mesValor, bool sinal) {
  const QString ate = QString::fromLatin1(colunaAte);
  // The choice of sign is made once and copied into both fields, so the month and the accumulated
  // amount have the same form.
  auto formata = [sinal](Currency v) {
    return sinal ? ValorZerosComSinal(v, 16) : ValorZerosSemSinal(v, 16);
  };
  return {
      calculado(QString::fromLatin1(doMes), 16, F::Texto,
                [mesValor, formata](const TSigaLinha&) { return formata(*mesValor); }),
      calculado(QString::fromLatin1(ateMes), 16, F::Texto,
                [ate, formata](const TSigaLinha& l) { return formata(l.valor(ate)); }),
      brancos(QStringLiteral("reserved"), 24),
  };
}

// Ends what AbreConsulta2 began: takes the column from the current row, or zero when the query
// returned none.
Currency valorDaConsulta2(TSigaEscritores& r, const char* coluna) {
  const Currency v =
      r.sqlAux2.Eof() ? Currency() : r.sqlAux2.FieldByName(QString::fromLatin1(coluna)).AsCurrency();
  // The amount is already copied, so the query can be closed. Another value needs a new call of
  // AbreConsulta2.
  r.sqlAux2.Close();
  return v;
}

// Undoes contaComposta by cutting from the right, where the widths are fixed: 11111030027 has 11
// characters, so n is 5 and the parts are 11111, 3 and 27. The pairs have the form AbreConsulta2
// takes as its values, and their names must be parameters of that SQL.
QList<QPair<QString, QVariant>> partesDaConta(const QString& composta) {
  // Trailing blanks must go first, since they would shift the six digits counted from the end.
  const QString c = composta.trimmed();
  // Zero or less means there is no account in front of the six digits; the parts are then an empty
  // account and -1 twice, numbers that contaComposta does not make from ordinary codes.
  const qsizetype n = c.size() - 6;
  return {{QStringLiteral("CONTA"), n > 0 ? c.left(n) : QString()},
          {QStringLiteral("UG"), n > 0 ? c.mid(n, 2).toInt() : -1},
          {QStringLiteral("NUMERO"), n > 0 ? c.right(4).toInt() : -1}};
}

int exercicioDoCliente(const TSigaContexto& r) { return r.ExercicioDaGeracao(); }

}  // namespace siga_receita

using namespace siga_receita;

// ---------------------------------------------------------------- shared machinery

QString TSigaEscritores::UltimoDiaDoMes(const QString& Mes, const QString& Ano) {
  // Text that is not a number converts to 0, and a month outside 1 to 12 takes the default branch,
  // so the answer is then 31 and not an error.
  const int mes = Mes.trimmed().toInt();
  const int ano = Ano.trimmed().toInt();
  switch (mes) {
    case 4:
    case 6:
    case 9:
    case 11:
      return QStringLiteral("30");
    case 2:
      // The full Gregorian rule: 2024 and 2000 give 29, while 1900, divisible by 100 but not by
      // 400, gives 28.
      return (ano % 4 == 0 && (ano % 100 != 0 || ano % 400 == 0)) ? QStringLiteral("29")
                                                                  : QStringLiteral("28");
    default:
      return QStringLiteral("31");
  }
}

// Quote, slash, dot and hyphen are dropped with nothing in their place, so 1.2/3-4 becomes 1234.
// Blanks and other characters stay.
QString TSigaEscritores::RemoveCaracterInvalido(const QString& AValue) {
  QString out;
  out.reserve(AValue.size());
  for (const QChar c : AValue)
    if (c != u'\'' && c != u'/' && c != u'.' && c != u'-') out += c;
  return out;
}

void TSigaEscritores::AbreConsulta2(const QString& sql, const QList<QPair<QString, QVariant>>& valores) {
  // The connection is set on first use, so callers need not prepare the query themselves.
  if (!sqlAux2.Connection()) sqlAux2.setConnection(&dm_.Conexao);
  // The text is logged only when it differs from the last one. A query repeated for each record
  // with other values thus appears once in the log. The comparison has to come before setSQL,
  // which would make both texts equal.
  if (sql != sqlAux2.SQL())
    janela_.registraSql(QStringLiteral(" \n--############ %1 (%2) ############\n \n%3")
                            .arg(NomeArquivoTXT.toUpper(), PegaTitulo(NomeArquivoTXT), sql));
  sqlAux2.Close();
  sqlAux2.setSQL(sql);
  // Parameters can be filled only after the new SQL is in place. Those of the run go first and the
  // caller's second, so a caller's value wins where both use the same name.
  bindRunParams(sqlAux2);
  for (const auto& [nome, valor] : valores) sqlAux2.ParamByName(nome).setValue(valor);
  sqlAux2.Open();
}

// Prepares both auxiliary queries to read from one shared snapshot, so that files made one after
// another see the same data even if others write meanwhile. Each call is paired with
// TerminaConsolidado, which releases the queries.
void TSigaEscritores::IniciaConsolidado(bool primeiro) {
  // The first file of a group ends a snapshot still open, so the group starts from current data.
  // Later files skip this and go on in the same one.
  if (TransacaoConsolidado && TransacaoConsolidado->Active() && primeiro) TransacaoConsolidado->Commit();
  // The transaction object is made once and kept. Isolation and read-only mode are set before it
  // is first started.
  if (!TransacaoConsolidado) {
    TransacaoConsolidado = std::make_unique<TFDTransaction>(&dm_.Conexao);
    TransacaoConsolidado->Isolation = TFDIsolation::Snapshot;
    TransacaoConsolidado->ReadOnly = true;
  }
  // Does nothing for the later files of a group, whose transaction is still active.
  if (!TransacaoConsolidado->Active()) TransacaoConsolidado->StartTransaction();
  if (!sqlAux2.Connection()) sqlAux2.setConnection(&dm_.Conexao);
  sqlAux.setTransaction(TransacaoConsolidado.get());
  sqlAux2.setTransaction(TransacaoConsolidado.get());
}

// The queries are closed and detached before the commit, so neither is left open on a transaction
// that has ended. From then on they no longer use the snapshot.
void TSigaEscritores::TerminaConsolidado(bool ultimo) {
  sqlAux.Close();
  sqlAux2.Close();
  sqlAux.setTransaction(nullptr);
  sqlAux2.setTransaction(nullptr);
  // Between files the snapshot stays open for the next one. A cancelled run ends it at once,
  // because the last file may then never be reached. The object survives the commit, and
  // IniciaConsolidado can start it again.
  if ((ultimo || GeracaoCancelada) && TransacaoConsolidado && TransacaoConsolidado->Active())
    TransacaoConsolidado->Commit();
}

// ---------------------------------------------------------------- revenue

namespace {

// The revenue entries of the month with their court code, deducted code,
// tracking code, bank account and reversed entry; and the first entry of
// each court code and date, whose history the grouped rows carry.
// The entries are read from the month's range of dates (the sheet is looked
// up from the entry, not the entries of each sheet filtered by date, which
// would read the month's range again for every sheet), and an entry that
// reverses none looks for no reversed entry (a null number would read all
// the entries without a number).
QString entradasDoMes(const TSigaContexto& r) {
  // The month's entries with the tables every one has; E adds the outer
  // joins, H reads the entries without them (they add no entry and change no
  // least number).
  const QString tabelas = QStringLiteral(
      "FROM RECEIT A INNER JOIN RECDIS RD ON RD.FICHA = A.FICHA + 0 "
      "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = RD.EMPRESA "
      "INNER JOIN DESCON DC ON DC.CONTA = A.CONTA "
      "INNER JOIN RECTAB RT ON RT.CODRE = RD.CODRE ");
  // E and H share this filter, so the least entry number is sought among the same entries that are
  // written. The "+ 0" in the join above keeps Firebird from using an index on A.FICHA, which
  // leaves the range of dates to drive the reading.
  const QString doMes =
      QStringLiteral("WHERE A.DTLAN BETWEEN :DTINI AND :DTFIM AND RD.EXTRA = 'N' ") + r.FiltroMensalEntidade;
  const QString codigo = codigoReceita("RT", "RD");
  // E holds the entries, H the least number for each code and date, and EH joins the history of
  // that entry. If entries 10 and 12 share code and date, both get the history of 10, so grouping
  // by HISTO does not split them. DTREC is the date of the reversed entry, or the entry's own when
  // there is none. The text ends after EH, ready for the caller to append its SELECT.
  return QStringLiteral(
             "WITH E AS (SELECT A.NLANC, A.DTLAN, A.VAREC, %1 AS CODRE, RD.CODRE AS CODRE_FICHA, "
             "FO.FICHA AS FICHA_DEDUZIDA, %2 AS ORIGEM_DEDUCAO, "
             "CASE WHEN COALESCE(RD.FONRO, 0) > 0 THEN CAST(RD.FONRO AS VARCHAR(10)) ELSE '' END AS "
             "COD_ACOMPANHAMENTO, "
             "%3 AS BALCO_TCE, COALESCE(ORIG.DTLAN, A.DTLAN) AS DTREC ")
             .arg(codigo, codigoReceita("RO", "FO"),
                  contaComposta("DC.BALCO_TCE", "DC.EMPRESA", "DC.SEQUENCIAL")) +
         tabelas +
         QStringLiteral(
             "LEFT JOIN RECDIS FO ON FO.FICHA = A.FICHADEDUZ "
             "LEFT JOIN RECTAB RO ON RO.CODRE = FO.CODRE "
             "LEFT JOIN RECEIT ORIG ON A.NLANC_ANULA IS NOT NULL AND ORIG.NLANC = A.NLANC_ANULA ") +
         doMes + QStringLiteral("), H AS (SELECT %1 AS CODRE, A.DTLAN, MIN(A.NLANC) AS NLANC ").arg(codigo) +
         tabelas + doMes +
         QStringLiteral(
             " GROUP BY 1, 2), "
             "EH AS (SELECT E.*, HI.HISTO FROM E INNER JOIN H ON H.CODRE = E.CODRE AND H.DTLAN = E.DTLAN "
             "INNER JOIN RECEIT HI ON H.NLANC IS NOT NULL AND HI.NLANC = H.NLANC) ");
}

// Tests the local code of the sheet, not the court code, which may begin differently. It is an
// inner join key and so not null, which means an entry falls either under this condition or under
// its NOT.
const char* const kDeducao = "SUBSTRING(CODRE_FICHA FROM 1 FOR 2) IN ('95', '97')";

}  // namespace

TSigaLayout TSigaEscritores::LayoutRecArrec() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("RecArrec.txt");
  l.RegistrosPorParte = 97;
  l.Consulta = [](const TSigaContexto& r) {
    // The two halves are the collections: ordinary revenue with positive entries, and deductions,
    // which are stored negative and have their sign turned, so -50 is written as 50. The opposite
    // signs belong to LayoutEstorRec. A deduction needs a deducted sheet here, since its revenue
    // code is taken from there. The empty ORIGEM_DEDUCAO of the first half is cast to give both
    // halves a text column.
    const QString deducao = QString::fromLatin1(kDeducao);
    return entradasDoMes(r) +
           QStringLiteral(
               "SELECT CODRE, CAST('' AS VARCHAR(20)) AS ORIGEM_DEDUCAO, DTLAN, COD_ACOMPANHAMENTO, "
               "BALCO_TCE, HISTO, "
               "SUM(VAREC) AS VALOR FROM EH WHERE VAREC > 0 AND NOT %1 GROUP BY 1, 2, 3, 4, 5, 6 "
               "UNION ALL SELECT CODRE, ORIGEM_DEDUCAO, DTLAN, COD_ACOMPANHAMENTO, BALCO_TCE, HISTO, "
               "SUM(VAREC) * -1 FROM EH WHERE VAREC < 0 AND %1 AND FICHA_DEDUZIDA IS NOT NULL "
               "GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 3, 1, 2, 4, 5")
               .arg(deducao);
  };
  l.Campos = {
      unidade(),
      calculado(QStringLiteral("revenue code"), 18, F::Numero,
                [](const TSigaLinha& x) {
                  // A code in 97 is replaced by the code of the revenue it deducts from. A
                  // deduction in 95 keeps its own code.
                  const QString codigo = x.texto(QStringLiteral("CODRE")).trimmed();
                  return codigo.startsWith(QLatin1String("97")) ? x.texto(QStringLiteral("ORIGEM_DEDUCAO"))
                                                                : codigo;
                }),
      periodoDoMes(),
      conta("BALCO_TCE"),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      campoData("date of the entry", "DTLAN"),
      tipoReceita("revenue kind"),
      campo(QStringLiteral("history"), 255, F::Texto, QStringLiteral("HISTO")),
      campo(QStringLiteral("tracking code"), 4, F::Texto, QStringLiteral("COD_ACOMPANHAMENTO")),
  };
  return l;
}

void TSigaEscritores::GeraRecArrec() { GeraLayout(LayoutRecArrec()); }

TSigaLayout TSigaEscritores::LayoutEstorRec() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("EstorRec.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Takes the signs that LayoutRecArrec leaves out: negative ordinary entries and positive
    // deductions. The second half is multiplied by -1, so both yield negative sums: an ordinary
    // -80 and a deduction of 80 both arrive as -80. DTREC is part of the grouping, so reversals
    // made on one day for collections of different days remain separate records.
    const QString deducao = QString::fromLatin1(kDeducao);
    return entradasDoMes(r) + QStringLiteral(
                                  "SELECT CODRE, COD_ACOMPANHAMENTO, BALCO_TCE, HISTO, DTLAN, DTREC, "
                                  "SUM(VAREC) AS VALOR FROM EH "
                                  "WHERE VAREC < 0 AND NOT %1 GROUP BY 1, 2, 3, 4, 5, 6 "
                                  "UNION ALL SELECT CODRE, COD_ACOMPANHAMENTO, BALCO_TCE, HISTO, DTLAN, "
                                  "DTREC, SUM(VAREC) * -1 FROM EH "
                                  "WHERE VAREC > 0 AND %1 GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 5, 1, 6, 2, 3")
                                  .arg(deducao);
  };
  // Here a code in 97 is rewritten by codigoSemDeducao instead of being exchanged for the deducted
  // revenue's code, so the query does not select ORIGEM_DEDUCAO. The collection date comes before
  // the value and the reversal date after it.
  l.Campos = {
      unidade(),
      calculado(
          QStringLiteral("revenue code"), 18, F::Numero,
          [](const TSigaLinha& x) { return codigoSemDeducao(x.texto(QStringLiteral("CODRE")).trimmed()); }),
      periodoDoMes(),
      conta("BALCO_TCE"),
      campoData("date of the reversed collection", "DTREC"),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      campoData("date of the reversal", "DTLAN"),
      tipoReceita("revenue kind"),
      campo(QStringLiteral("history"), 255, F::Texto, QStringLiteral("HISTO")),
      campo(QStringLiteral("tracking code"), 4, F::Texto, QStringLiteral("COD_ACOMPANHAMENTO")),
  };
  return l;
}

void TSigaEscritores::GeraEstorRec() { GeraLayout(LayoutEstorRec()); }

TSigaLayout TSigaEscritores::LayoutAPrevRec() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("APrevRec.txt");
  // Rows are not grouped: each forecast update of the month makes its own record. ANO and MES are
  // extracted because anoMesDaLinha reads columns of those names, and CODRE is needed by the
  // revenue kind as well.
  l.Consulta = [](const TSigaContexto& r) {
    // Only a court code that was never set falls back to the origin and the
    // local code: one set empty is written empty, for a local code written
    // where the court's code belongs would hide a missing relation.
    return QStringLiteral(
               "SELECT REPLACE(COALESCE(RT.COD_TCE, RT.CODRE_ORIGEM, B.CODRE), '.', '') AS CODRE, A.DTLAN, "
               "A.VALOR, EXTRACT(YEAR FROM A.DTLAN) AS ANO, "
               "EXTRACT(MONTH FROM A.DTLAN) AS MES FROM RECALP A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA INNER JOIN RECTAB RT ON RT.CODRE = "
               "B.CODRE "
               "WHERE A.DTLAN BETWEEN :DTINI AND :DTFIM ") +
           r.FiltroMensalEntidade + QStringLiteral(" ORDER BY 2, 1");
  };
  l.Campos = {
      exercicio(),
      unidade(),
      calculado(QStringLiteral("revenue code"), 18, F::Texto,
                [](const TSigaLinha& x) {
                  // The 97 prefix is dealt with first, then what is not a digit is removed, and
                  // the cut to 18 comes last so that it counts digits only.
                  return ExtraiDigitos(codigoSemDeducao(x.texto(QStringLiteral("CODRE")).trimmed())).left(18);
                }),
      calculado(QStringLiteral("kind of update"), 1, F::Texto,
                [](const TSigaLinha& x) {
                  // Only an amount above zero is kind 1; zero and negative amounts are kind 2.
                  return x.valor(QStringLiteral("VALOR")) > Currency() ? QStringLiteral("1")
                                                                       : QStringLiteral("2");
                }),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      calculado(QStringLiteral("year and month of the update"), 6, F::Numero, anoMesDaLinha),
      tipoReceita("revenue kind"),
  };
  return l;
}

void TSigaEscritores::GeraAPrevRec() { GeraLayout(LayoutAPrevRec()); }

// ---------------------------------------------------------------- accounting movement

TSigaLayout TSigaEscritores::LayoutMovConta() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MovConta.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // The closing entries of December go only when the user asks for them.
    const QString encerramento = r._Ck13 ? QString() : QStringLiteral("  AND A.IE < 32 ");
    // The part common to the three queries ends in its joins, so that each can add one more before
    // WHERE. The indicator of the entry goes before that of the account: F gives 1, P gives 2,
    // anything else or null gives 4. The WHEN order matters for IE: 1 gives kind 1, 5 fails the
    // first test and gives 3, 40 gives 2. With the closing filter on, kind 2 does not occur.
    const QString comum = QStringLiteral(
        "SUM(A.CREDI) AS CREDI, SUM(A.DEBIT) AS DEBIT, B.SEQ_TCE, EXTRACT(YEAR FROM A.DATAE) AS ANO, "
        "EXTRACT(MONTH FROM A.DATAE) AS MES, "
        "CASE COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) WHEN 'F' THEN '1' WHEN 'P' THEN '2' ELSE '4' END AS "
        "ISF, "
        "CASE WHEN A.IE < 2 THEN '1' WHEN A.IE < 32 THEN '3' WHEN A.IE >= 32 THEN '2' ELSE '0' END AS "
        "TIPO_LANC "
        "FROM CONDIA_TCE A INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO AND B.TIPO = 'A' "
        "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.UG ");
    // The same dates and entity filter go into all three queries, so their parts cover the same
    // movement.
    const QString mes =
        QStringLiteral("WHERE A.DATAE BETWEEN :DTINI AND :DTFIM ") + encerramento + r.FiltroMensalEntidade;
    // The numbers are positions in the SELECT list: account, sequence, year, month, indicator and
    // kind. Positions 2 and 3 are the sums of credits and debits and must stay out, so a column
    // added to the common part means counting again.
    const QString grupo = QStringLiteral(" GROUP BY 1, 4, 5, 6, 7, 8 ");
    // Movement is split by how its account gets its last digits. General accounts take 0000, and
    // leave out those in the bank list or tied to EXTRA, which would otherwise be counted twice.
    // Accounts in the bank list are composed from the entity and DESCON's sequential.
    // Extra-budgetary ones are composed from the entity and the EXTRA number. UNION ALL keeps
    // equal rows from different parts.
    return QStringLiteral("SELECT A.BALCO || '0000' AS BALCO, ") + comum + mes +
           QStringLiteral(" AND SUBSTRING(A.BALCO FROM 1 FOR 7) NOT IN ") + r.ListaBalcoDescon() +
           QStringLiteral(
               " AND NOT EXISTS (SELECT 1 FROM EXTRA Z WHERE Z.BALCO_TCE = B.BALCO AND Z.BALCO NOT LIKE "
               "'3211%')") +
           grupo + QStringLiteral("UNION ALL SELECT ") +
           contaComposta("DS.BALCO_TCE", "A.UG", "DS.SEQUENCIAL") + QStringLiteral(", ") + comum +
           QStringLiteral("LEFT JOIN DESCON DS ON DS.CONTA = A.CONTA ") + mes +
           QStringLiteral(" AND SUBSTRING(A.BALCO FROM 1 FOR 7) IN ") + r.ListaBalcoDescon() + grupo +
           QStringLiteral("UNION ALL SELECT ") + contaComposta("A.BALCO", "A.UG", "EX.EXTRA") +
           QStringLiteral(", ") + comum +
           QStringLiteral("INNER JOIN EXTRA EX ON EX.EMPRESA = A.UG AND EX.EXTRA = A.FICHA_DES ") + mes +
           QStringLiteral(" AND EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%'") + grupo +
           QStringLiteral("ORDER BY 1, 4");
  };
  l.Campos = {
      campo(QStringLiteral("exercise"), 4, F::Numero, QStringLiteral("ANO")),
      unidade(),
      conta("BALCO"),
      campo(QStringLiteral("kind of entry"), 1, F::Texto, QStringLiteral("TIPO_LANC")),
      calculado(QStringLiteral("year and month"), 6, F::Numero, anoMesDaLinha),
      montante(QStringLiteral("debits"), 16, QStringLiteral("DEBIT")),
      montante(QStringLiteral("credits"), 16, QStringLiteral("CREDI")),
      calculado(QStringLiteral("financial or permanent indicator"), 1, F::Texto,
                [](const TSigaLinha& x) {
                  // Equity accounts are neither financial nor permanent for the court.
                  const QString balco = x.texto(QStringLiteral("BALCO")).trimmed();
                  // Both spellings are tested, so the rule holds whether the account comes with or
                  // without dots.
                  if (balco.startsWith(QLatin1String("23")) || balco.startsWith(QLatin1String("2.3")))
                    return QStringLiteral("4");
                  return x.texto(QStringLiteral("ISF"));
                }),
  };
  return l;
}

void TSigaEscritores::GeraMovConta() { GeraLayout(LayoutMovConta()); }

// ---------------------------------------------------------------- reconciliation

namespace {

// The date of a reconciliation item (ddmmyyyy): a balance item (kind 3)
// stands on the last day of the reference month.
QString dataDoItem(const TSigaLinha& x) {
  // Day, month and year have different sources here: the day is the last one of the month chosen
  // in the run, while month and year are cut from the text of DATAREF. For 05/02/2024 and month 02
  // of 2024 the result is 29022024. The positions 3 and 6 depend on the dd/mm/yyyy form.
  if (x.texto(QStringLiteral("TIPO")).trimmed() == u"3") {
    const TSigaContexto& r = x.run();
    const QString ref = x.texto(QStringLiteral("DATAREF"));  // dd/mm/yyyy
    const QString dia = QString::number(RetornaUltimoDiaMes(r._Cbomes.left(2).toInt(), r._Mexer.toInt()))
                            .rightJustified(2, u'0');
    return dia + ref.mid(3, 2) + ref.mid(6, 4);
  }
  // Other kinds use their own entry date. If it is null the result is empty, and the year and
  // month cut from it in LayoutConcilia are empty as well.
  return data(x, QStringLiteral("DATALANC"));
}

// Shared by the sequence field and by the document number of items without a cheque, so the two
// agree in such a record.
QString sequenciaDoItem(const TSigaLinha& x) {
  return NumeroBrancosEsquerda(x.texto(QStringLiteral("SEQUENCIAL")), 8);
}

// A cheque number counts only if it has at least one digit; blanks, dashes or words alone are
// taken as no cheque.
bool chequeComDigitos(const TSigaLinha& x) {
  return !SomenteNumeros(x.texto(QStringLiteral("CHEQN"))).trimmed().isEmpty();
}

}  // namespace

TSigaLayout TSigaEscritores::LayoutConcilia() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Concilia.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // When the profile asks for open accounts only, the inner join drops items whose account has a
    // closing date and also those with no matching DESCON row. Account, entity and DB must all
    // match. Without the option the join is left out and closed accounts are kept.
    return QStringLiteral(
               "SELECT CS.DATAREF, CS.SEQUENCIAL, CS.EMPRESA, CS.DATALANC, CS.DATACONC, CS.CONTA, CS.CHEQN, "
               "CS.UNIDADE, CS.CONTA_CONTABIL, CS.TIPO, CS.CONTA_CORRENTE, CS.DESCRICAO AS NOME, CS.VALOR "
               "FROM CONCILIACAO_RJ CS INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = CS.EMPRESA ") +
           (r.perfil().SoContasBancariasAbertas
                ? QStringLiteral("INNER JOIN DESCON DC ON DC.CONTA = CS.CONTA AND DC.EMPRESA = CS.EMPRESA "
                                 "AND DC.DB = CS.DB AND DC.DATA_ENCERRA IS NULL ")
                : QString()) +
           QStringLiteral("WHERE CS.DATAREF BETWEEN :DTINI AND :DTFIM ") + r.FiltroMensalEntidade +
           QStringLiteral(" ORDER BY CS.EMPRESA, CS.SEQUENCIAL, CS.DATALANC");
  };
  // Exercise, month and date come from the same dataDoItem, so the three fields of a record cannot
  // disagree, even for a balance item whose date is derived.
  l.Campos = {
      calculado(QStringLiteral("exercise"), 4, F::Numero,
                [](const TSigaLinha& x) { return dataDoItem(x).mid(4, 4); }),
      unidade(),
      conta("CONTA_CONTABIL"),
      calculado(QStringLiteral("year and month"), 6, F::Numero,
                [](const TSigaLinha& x) {
                  // Turns ddmmyyyy into yyyymm: 29022024 gives 2024 and then 02.
                  const QString d = dataDoItem(x);
                  return d.mid(4, 4) + d.mid(2, 2);
                }),
      constante(QStringLiteral("constant"), 1, QStringLiteral("0")),
      calculado(QStringLiteral("kind of item"), 1, F::Numero,
                [](const TSigaLinha& x) {
                  // Kind 2 is written as 4 and kind 8 as 9; other kinds pass as stored.
                  const QString t = x.texto(QStringLiteral("TIPO")).trimmed();
                  return t == u"2" ? QStringLiteral("4") : t == u"8" ? QStringLiteral("9") : t;
                }),
      campo(QStringLiteral("description"), 100, F::LimpaTexto, QStringLiteral("NOME")),
      calculado(QStringLiteral("date of the item"), 8, F::Texto, dataDoItem),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      calculado(QStringLiteral("sequence"), 8, F::Texto, sequenciaDoItem),
      calculado(QStringLiteral("kind of document"), 1, F::Texto,
                [](const TSigaLinha& x) {
                  // Uses the same test as the document number below, so 1 goes with a cheque
                  // number and 5 with the item's sequence.
                  return chequeComDigitos(x) ? QStringLiteral("1") : QStringLiteral("5");
                }),
      calculado(QStringLiteral("document number"), 8, F::Texto,
                [](const TSigaLinha& x) {
                  // Without digits in the cheque number the sequence stands in, so the number
                  // field does not depend on a cheque being recorded.
                  if (!chequeComDigitos(x)) return sequenciaDoItem(x);
                  return NumeroBrancosEsquerda(LimpaTextoTCE(x.texto(QStringLiteral("CHEQN"))).trimmed(), 8);
                }),
  };
  return l;
}

void TSigaEscritores::GeraConcilia() { GeraLayout(LayoutConcilia()); }

TSigaLayout TSigaEscritores::LayoutRegulariza() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Regulariza.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Regularisations lead, and the left join keeps one that has no reconciliation item; its item
    // date, account and kind are then null. Several items may share the same origin, and DISTINCT
    // folds the rows that come out equal. With the open-accounts option DESCON is left joined too,
    // and a null DATA_ENCERRA also holds when no account matched, so such a row stays, unlike in
    // LayoutConcilia.
    return QStringLiteral(
               "SELECT DISTINCT CS.SEQUENCIAL, RS.EMPRESA, CS.DATALANC AS DATA, CS.CONTA_CONTABIL, CS.TIPO, "
               "RS.DATAREG, RS.CHEQN, RS.DESCRICAO, RS.COMPETREG, RS.VALOR FROM REGULARIZACAO_RJ RS "
               "LEFT JOIN CONCILIACAO_RJ CS ON CS.REG_ORIGEM = RS.REG_ORIGEM AND CS.ORIGEM = RS.ORIGEM ") +
           (r.perfil().SoContasBancariasAbertas
                ? QStringLiteral("LEFT JOIN DESCON DC ON DC.CONTA = CS.CONTA AND DC.EMPRESA = CS.EMPRESA "
                                 "AND DC.DB = CS.DB ")
                : QString()) +
           QStringLiteral(
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = RS.EMPRESA "
               "WHERE RS.DATAREF BETWEEN :DTINI AND :DTFIM ") +
           (r.perfil().SoContasBancariasAbertas ? QStringLiteral("AND DC.DATA_ENCERRA IS NULL ")
                                                : QString()) +
           r.FiltroMensalEntidade + QStringLiteral(" ORDER BY 1, 2, 3, 4, 5");
  };
  // The exercise is that of the run, while the two periods follow their own dates. An item of
  // December 2024 regularised in January 2025 gives 2025, 202412 and 202501. A missing item leaves
  // its date and period empty. TIPO goes out as stored, without the exchange of kinds made in
  // LayoutConcilia.
  l.Campos = {
      calculado(QStringLiteral("exercise"), 4, F::Texto, [](const TSigaLinha& x) { return x.run()._Mexer; }),
      unidade(),
      conta("CONTA_CONTABIL"),
      calculado(QStringLiteral("year and month of the item"), 6, F::Numero,
                [](const TSigaLinha& x) { return anoMes(x, QStringLiteral("DATA")); }),
      brancos(QStringLiteral("reserved"), 1),
      campo(QStringLiteral("kind of item"), 1, F::Numero, QStringLiteral("TIPO")),
      campoData("date of the item", "DATA"),
      campoData("date of the regularisation", "DATAREG"),
      campo(QStringLiteral("sequence"), 8, F::Numero, QStringLiteral("SEQUENCIAL")),
      calculado(QStringLiteral("year and month of the regularisation"), 6, F::Numero,
                [](const TSigaLinha& x) { return anoMes(x, QStringLiteral("DATAREG")); }),
      campo(QStringLiteral("description"), 100, F::LimpaTexto, QStringLiteral("DESCRICAO")),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
  };
  return l;
}

void TSigaEscritores::GeraRegulariza() { GeraLayout(LayoutRegulariza()); }
