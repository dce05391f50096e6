// The rule catalogue of the checker: the totals of the displayed balance and
// the court's account rules 47.4.x over the month of CONPLA_TCE_MES.
#include "balance/ConferenciasBalancete.h"
#include "balance/ConsultaBalancete.h"
#include "balance/FormataValor.h"
#include "balance/RegrasGrupos.h"
#include "balance/TVerificadorBalancete.h"
#include "core/data/FDQuery.h"

namespace {

using X = TExecucaoVerificacao;
using S = TSistemaTCE;

// Heading shared by several rule groups; the callers pass the rule number together with its
// severity, as in "47.4.6 (IMPEDITIVO)", because nothing is added here but the frame.
QString cabecalho(const QString& regra) {
  return QStringLiteral("************ VALIDAÇÃO: ") + regra + QStringLiteral(" **************");
}

// Works on the totals handed over in the request and runs no query of its own. The three tests are
// independent, so one run can report the opening balances, the movements and the final balances
// together. Each failure also raises ErroInconsistencia before its text is written.
void totais(X& x) {
  const TTotaisBalancete& t = x.Pedido.Totais;
  // Rounding to two places comes before the tests, so a residue below half a cent does not count
  // as a difference: 0.004 becomes 0.00 and passes, while 0.01 is reported. The messages print the
  // same rounded values that were compared.
  const Currency si = t.SALDO_INICIAL.rounded(2), c = t.CREDI.rounded(2), d = t.DEBIT.rounded(2),
                 sf = t.SALDO_FINAL.rounded(2);
  if (!si.isZero()) {
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:") +
                FormataValor(si));
  }
  if (c != d) {
    x.ErroInconsistencia = true;
    x.WriteMemo(
        QStringLiteral("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->") +
        FormataValor(c) + QStringLiteral(" D->") + FormataValor(d));
  }
  if (!sf.isZero()) {
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:") +
                FormataValor(sf));
  }
}

// Pairs of accounts whose final balances must be equal (47.4.3), in order.
struct TPar {
  // Tested first by regra4743; contas is not called for a row that does not apply to the year or
  // system of the run.
  std::function<bool(const X&)> quando;
  // A function rather than a fixed list, since some rows choose their codes by year or by system
  // at run time.
  std::function<QStringList(const X&)> contas;
  // Optional advice, null in rows that have none; regra4743 then passes an empty QString. The text
  // holds accented letters and is therefore decoded as UTF-8, unlike the account codes, which are
  // plain digits.
  const char* solucao = nullptr;
};

QStringList fixo(const char* a, const char* b) { return {QString::fromLatin1(a), QString::fromLatin1(b)}; }

// Most rows differ only in the condition and the two codes, so the small lambdas below build both.
// They capture the literals as bare pointers, which stay valid for the whole program; a pointer to
// a temporary string must not be passed to them.
const std::vector<TPar>& pares4743() {
  auto sempre = [](const X&) { return true; };
  auto mcasp = [](const X& x) { return x.Usa(S::MCASP); };
  auto de2018 = [](const X& x) { return x.Ano() >= 2018; };
  auto apos2014 = [](const X& x) { return x.Ano() > 2014; };
  auto c = [](const char* a, const char* b) { return [a, b](const X&) { return fixo(a, b); }; };
  // Built once, on the first call, and reused by later runs. Year and system must therefore be
  // read from x inside the lambdas; a value worked out while the table is being built would stay
  // frozen for every later request.
  static const std::vector<TPar> p = {
      {mcasp, c("822110100", "722110100")},
      {mcasp, c("822110200", "722110200")},
      {mcasp, c("722110300", "822110300")},
      {mcasp,
       [](const X& x) {
         // The second account changes with the year: 2014 compares 822110302 with 351120100, 2015
         // compares it with 351120200.
         return x.Ano() <= 2014 ? fixo("822110302", "351120100") : fixo("822110302", "351120200");
       }},
      {[](const X& x) { return x.Ano() > 2022; }, c("899000000", "799000000")},
      {de2018, c("895000000", "795000000")},
      {de2018, c("896000000", "796000000")},
      {de2018, c("896200000", "796200000")},
      {sempre, c("892000000", "792000000")},
      {sempre, c("621000000", "521000000")},
      {sempre, c("522000000", "622000000")},
      {sempre, c("522910000", "622910000")},
      {apos2014, c("522920000", "622920000")},
      {apos2014,
       [](const X& x) {
         // The order of the tests decides: ECONTAS_PA wins over APLIC if both are in use, and the
         // nine-digit pair is the fallback. These two systems get five-digit codes here, so do not
         // lengthen them to match the other rows.
         if (x.Usa(S::ECONTAS_PA)) return fixo("52292", "62213");
         if (x.Usa(S::APLIC)) return fixo("52293", "62213");
         return fixo("522920000", "622130000");
       }},
      {[](const X& x) { return x.Ano() <= 2014; },
       [](const X& x) {
         // Counterpart of the row above for years up to 2014. The two conditions exclude each
         // other, so a year runs exactly one of them: without ECONTAS_PA, 2014 takes 522910000 and
         // 2015 leaves this row for the one above. With ECONTAS_PA the pair is the same on both
         // sides of the limit.
         return x.Usa(S::ECONTAS_PA) ? fixo("52292", "62213") : fixo("522910000", "622130000");
       }},
      {apos2014, c("700000000", "800000000")},
      {apos2014, c("710000000", "810000000")},
      {apos2014, c("720000000", "820000000")},
      {apos2014, c("730000000", "830000000")},
      {apos2014, c("740000000", "840000000")},
      {apos2014, c("790000000", "890000000")},
      {sempre, c("791100000", "891100000")},
      {sempre, c("630000000", "530000000")},
      {sempre, c("891200000", "791200000")},
      {[](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2014; }, c("822110302", "351120200"),
       "SOLUÇÃO: Faça um lançamento independente da execução no evento \"8.R.03-RECLASSIFICAÇÃO DE VPD\" "
       "creditando a "
       "conta 3.5.1.1.2.02.00 e debitando uma das contas do grupo 3.5.1.3.2.XX.XX o valor da diferença."},
  };
  return p;
}

// Walks the whole table and does not stop at a pair that differs, since the result of a comparison
// is not looked at here. Every pair goes out under the same rule number, so only the accounts tell
// the rows apart.
void regra4743(X& x) {
  for (const TPar& p : pares4743()) {
    if (!p.quando(x)) continue;
    x.VALIDA_SALDOS_IDENTICOS(p.contas(x), QStringLiteral("47.4.3 (IMPEDITIVO)"),
                              p.solucao ? QString::fromUtf8(p.solucao) : QString());
  }
}

// Accounts that must not move or must be zero, in the catalogue's order.
struct TZerada {
  // Holds the month window as well as any limit of year or system, because the catalogue entry
  // that starts this group sets no condition.
  std::function<bool(const X&)> quando;
  std::function<QStringList(const X&)> contas;
  // Name of the column to be checked: CREDITO or DEBITO for a movement, SALDO_FINAL for the
  // closing balance. The same accounts appear in several rows with different columns.
  const char* campo;
  std::function<QString(const X&)> titulo;
  const char* mensagem;
};

const std::vector<TZerada>& zeradas() {
  // Both ends of the window are included: mes(1, 11) covers January to November, and mes(1, 1) is
  // January alone.
  auto mes = [](int de, int ate) {
    return [de, ate](const X& x) { return x.Pedido.Mes >= de && x.Pedido.Mes <= ate; };
  };
  auto tit = [](const char* r) { return [r](const X&) { return cabecalho(QString::fromLatin1(r)); }; };
  // The codes are copied into a QStringList before the lambda captures them. Capturing the
  // initializer_list itself would leave the stored function pointing at an array that is gone once
  // the table has been built.
  auto lista = [](std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* c : l) r << QString::fromLatin1(c);
    return [r](const X&) { return r; };
  };
  const char* movCredJanDez =
      "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
  // For January 2020 with MCASP four rows apply: 47.4.6 on the credits of 522920101 and 522920102,
  // 47.4.7 on the debits of 522920103, 47.4.12 on the final balances and 47.4.13 on the debits of
  // 531700000 and 532700000. The rows for 47.4.14 start in February.
  static const std::vector<TZerada> z = {
      {[mes](const X& x) { return mes(1, 12)(x) && x.Usa(S::MCASP); },
       [](const X& x) {
         // 2014 is the last year with the 52291 codes; from 2015 the 52292 codes are used. The
         // next row and regras4742x change at the same limit, so the three places have to be kept
         // in step.
         return x.Ano() > 2014 ? fixo("522920101", "522920102") : fixo("522910100", "522910200");
       },
       "CREDITO", tit("47.4.6 (IMPEDITIVO)"), movCredJanDez},
      {[mes](const X& x) { return mes(1, 12)(x) && x.Usa(S::MCASP); },
       [](const X& x) {
         return QStringList{x.Ano() > 2014 ? QStringLiteral("522920103") : QStringLiteral("522910900")};
       },
       "DEBITO", tit("47.4.7 (IMPEDITIVO)"),
       "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO"},
      {[mes](const X& x) { return mes(2, 12)(x) && x.Ano() >= 2012; }, lista({"531700000", "532700000"}),
       "CREDITO", tit("47.4.14 (IMPEDITIVO)"), movCredJanDez},
      {mes(1, 1), lista({"531700000", "532700000"}), "SALDO_FINAL", tit("47.4.12 (IMPEDITIVO)"),
       "O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE JANEIRO"},
      {mes(1, 11), lista({"531700000", "532700000"}), "DEBITO",
       [](const X& x) {
         // The system alters only the severity shown in the heading; accounts, column and message
         // are the same for all.
         return cabecalho(QStringLiteral("47.4.13 ") + (x.Usa(S::AUDESP) ? QStringLiteral("(IMPEDITIVO)")
                                                                         : QStringLiteral("(INDICATIVO)")));
       },
       "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO"},
      {mes(2, 14), lista({"531700000", "532700000"}), "CREDITO", tit("47.4.14 (IMPEDITIVO)"),
       "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º"},
  };
  return z;
}

// The message goes through fromUtf8 because it may hold characters outside ASCII, such as the º in
// the last row. The column name is plain ASCII.
void regrasZeradas(X& x) {
  for (const TZerada& r : zeradas()) {
    if (!r.quando(x)) continue;
    x.VALIDA_CONTAS_ZERADAS(r.contas(x), r.titulo(x), QString::fromUtf8(r.mensagem),
                            QString::fromLatin1(r.campo));
  }
}

// 47.4.21 and 47.4.22: commitments of another exercise in the journal.
void empenhosOutroAno(X& x, const QString& contasSql, const QString& regra, const QString& textoConta) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  // contasSql goes into the WHERE clause as it stands and is followed by AND, so a condition with
  // OR must bring its own parentheses; without them AND would bind tighter and the first account
  // would be listed for every year. FiltroUG ends the statement and so has to be empty or begin
  // with its own AND. A null ANO_DOC makes the comparison unknown, and the row is not reported.
  q.setSQL(QStringLiteral("SELECT NDOC,ANO_DOC FROM CONDIA_TCE A WHERE ") + contasSql +
           QStringLiteral(" AND ANO_DOC<>(SELECT MEXER FROM CADCLI) ") + x.FiltroUG);
  x.Abre(q);
  bool primeiro = true;
  for (; !q.Eof(); q.Next()) {
    // The heading is written with the first entry found, so a month without such entries leaves no
    // trace of the rule in the memo.
    if (primeiro)
      x.WriteMemo(QStringLiteral("--------------------------VALIDAÇÃO ") + regra +
                  QStringLiteral(" (IMPEDITIVO)------------------------------------------------"));
    primeiro = false;
    x.ErroInconsistencia = true;
    // textoConta is joined directly to the document number and must end with its own separator. A
    // result reads "522920101-EMISSÃO DE EMPENHO: EMP N.123 ANO_DOC:2019".
    x.WriteMemo(QStringLiteral("ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA ") +
                textoConta + QStringLiteral("EMP N.") + q.Fields(0).AsString().trimmed() +
                QStringLiteral(" ANO_DOC:") + q.Fields(1).AsString().trimmed());
  }
}

// Chooses codes and wording by the same year limit, so the SQL condition and the account named in
// the message must be changed together. Each call runs a separate query and writes its own
// heading.
void regras4742x(X& x) {
  const bool ate2014 = x.Ano() <= 2014;
  empenhosOutroAno(x, ate2014 ? QStringLiteral("BALCO = '522910100'") : QStringLiteral("BALCO = '522920101'"),
                   QStringLiteral("47.4.21"),
                   ate2014 ? QStringLiteral("522910100-EMISSÃO DE EMPENHO: ")
                           : QStringLiteral("522920101-EMISSÃO DE EMPENHO: "));
  empenhosOutroAno(x,
                   ate2014 ? QStringLiteral("(BALCO = '622910100' OR BALCO = '622910200') ")
                           : QStringLiteral("(BALCO = '622920101' OR BALCO = '622920102') "),
                   QStringLiteral("47.4.22"),
                   ate2014 ? QStringLiteral("622910100 E 622910200 -EMPENHO EMITIDO: ")
                           : QStringLiteral("622920101 E 622920102 -EMPENHO EMITIDO: "));
}

// January balances that must exist (47.4.40, 47.4.39 from 2022), unless the
// entity was extinguished.
void regraJaneiro(X& x) {
  TFDQuery q(&x.Conexao, kConsultaBalancete);
  q.setSQL(QStringLiteral("select data_ext from TABEMPRESA where empresa = :EMPRESA"));
  // toInt gives 0 when ENTIDADE is not a number, so such a text looks up company 0 instead of
  // stopping the rule.
  x.Abre(q, {{QStringLiteral("EMPRESA"), x.Pedido.ENTIDADE.trimmed().toInt()}});
  // Any date in data_ext counts as extinguished; it is not compared with the month being checked.
  // If the company is not found, the entity is taken as active and the balances are still
  // required.
  const bool extinta = !q.Eof() && !q.Fields(0).IsNull();
  q.Close();
  if (extinta) return;
  // Only the number in the heading depends on the year: 47.4.40 up to 2021, 47.4.39 from 2022.
  // Accounts, column and message stay the same.
  x.VALIDA_CONTAS_NAO_ZERADAS(
      fixo("522100000", "622100000"),
      cabecalho(x.Ano() >= 2022 ? QStringLiteral("47.4.39 (IMPEDITIVO)")
                                : QStringLiteral("47.4.40 (IMPEDITIVO)")),
      QStringLiteral("O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO"),
      QStringLiteral("SALDO_FINAL"));
}

QString linhaValidacao(const QString& regra) {
  return QStringLiteral("************************ VALIDAÇÃO: ") + regra +
         QStringLiteral(" **************************");
}

// Sums of groups of accounts that must match (VALIDA_GRUPOS_IGUAIS), one row
// of the catalogue each: when, lists A and B (with their deductions), the
// columns and the header line.
struct TGrupos {
  // Together with the entry's own condition in CatalogoRegrasBalancete this decides whether the
  // row runs; a row may therefore leave out limits that the entry already sets.
  std::function<bool(const X&)> quando;
  std::function<QString(const X&)> a, b;
  // Column summed for list A, with campoB for list B. They are separate fields, though the rows in
  // these tables give both the same column.
  const char* campoA;
  const char* campoB;
  std::function<QString(const X&)> titulo;
  // The deductions stand last and default to empty, so a row without any can simply end after its
  // heading. To deduct from list B alone, a row must still write "" for A first, as 47.4.56-a does
  // from 2022.
  const char* deduzA = "";
  const char* deduzB = "";
};

// Runs every row that applies, in table order, and ignores the outcome of each. Rows for
// successive years are kept apart only by their conditions, so overlapping ranges would make both
// run.
void executaGrupos(X& x, const std::vector<TGrupos>& linhas) {
  for (const TGrupos& g : linhas) {
    if (!g.quando(x)) continue;
    x.VALIDA_GRUPOS_IGUAIS(g.a(x), g.b(x), QString::fromLatin1(g.campoA), QString::fromLatin1(g.campoB),
                           g.titulo(x), QString::fromLatin1(g.deduzA), QString::fromLatin1(g.deduzB));
  }
}

// Padded codes, quoted ('a','b'), the way the catalogue's (p) lists go.
std::function<QString(const X&)> pad(std::initializer_list<const char*> l) {
  QStringList c;
  for (const char* i : l) c << QString::fromLatin1(i);
  return [c](const X& x) { return x.Lista(c); };
}
// Passes the codes unquoted and unpadded, exactly as typed, so separators and code length are up
// to the row. Only the pointer is kept: the argument must be a literal or otherwise live as long
// as the table.
std::function<QString(const X&)> escrito(const char* l) {
  return [l](const X&) { return QString::fromLatin1(l); };
}
// For complete headings that may hold accented letters, hence fromUtf8; no frame is added. Use
// validacao when only the rule number is given.
std::function<QString(const X&)> titulo(const char* l) {
  return [l](const X&) { return QString::fromUtf8(l); };
}
std::function<QString(const X&)> validacao(const char* regra) {
  return [regra](const X&) { return linhaValidacao(QString::fromLatin1(regra)); };
}

// 47.4.23 and 47.4.24: cash against the 892 accounts, up to 2017.
const std::vector<TGrupos>& grupos47423() {
  // Both rows compare the same accounts, first at the opening and then at the closing of the
  // month. They have no condition of their own, since the limit to MCASP and to years up to 2017
  // is set in the catalogue entry.
  static const std::vector<TGrupos> g = {
      {[](const X&) { return true; }, pad({"892110000", "892210000"}), pad({"111000000"}), "SALDO_INICIAL",
       "SALDO_INICIAL",
       [](const X& x) {
         // January changes only the severity in the heading; the opening balances are compared in
         // that month too.
         return cabecalho(x.Pedido.Mes == 1 ? QStringLiteral("47.4.23 (INDICATIVO)")
                                            : QStringLiteral("47.4.23 (IMPEDITIVO)"));
       }},
      {[](const X&) { return true; }, pad({"892110000", "892210000"}), pad({"111000000"}), "SALDO_FINAL",
       "SALDO_FINAL", [](const X&) { return cabecalho(QStringLiteral("47.4.24 (IMPEDITIVO)")); }},
  };
  return g;
}

void regras47423(X& x) { executaGrupos(x, grupos47423()); }

// 47.4.26 to 47.4.34b: pairs given unpadded, as the court writes them.
void regras47426(X& x) {
  struct TParEscrito {
    std::function<bool(int ano)> quando;
    const char* regra;
    std::function<const char*(int ano)> lista;
  };
  auto fixa = [](const char* l) { return [l](int) { return l; }; };
  // A year selects its own subset. 2017 runs 47.4.26, 28, 30, 32 and 34; 2023 runs 47.4.28, 30,
  // 32a, 34a, 34b and 32b. From 2018 the 891 accounts give way to 896 ones, so the two halves must
  // keep meeting at that year without a gap.
  static const std::vector<TParEscrito> pares = {
      {[](int a) { return a <= 2021; }, "47.4.26 (IMPEDITIVO)", fixa("'522100000','822110100'")},
      {[](int) { return true; }, "47.4.28 (IMPEDITIVO)",
       [](int a) { return a > 2014 ? "'522920000','822110104'" : "'522910000','822110104'"; }},
      {[](int a) { return a < 2018; }, "47.4.30 (IMPEDITIVO)", fixa("'630000000','891200000'")},
      {[](int a) { return a < 2018; }, "47.4.32 (IMPEDITIVO)", fixa("'631900000','891220400'")},
      {[](int a) { return a < 2018; }, "47.4.34 (IMPEDITIVO)", fixa("'632900000','891210300'")},
      {[](int a) { return a >= 2018; }, "47.4.30 (IMPEDITIVO)", fixa("'630000000','896200000'")},
      {[](int a) { return a >= 2018; }, "47.4.32a (IMPEDITIVO)", fixa("'631900000','896220400'")},
      {[](int a) { return a >= 2018; }, "47.4.34a (IMPEDITIVO)", fixa("'632900000','896210300'")},
      {[](int a) { return a > 2022; }, "47.4.34b (IMPEDITIVO)", fixa("'632200000','896210200'")},
      {[](int a) { return a > 2022; }, "47.4.32b (IMPEDITIVO)", fixa("'631400000','896220300'")},
  };
  for (const TParEscrito& p : pares)
    if (p.quando(x.Ano()))
      x.VALIDA_SALDOS_IDENTICOS(QString::fromLatin1(p.lista(x.Ano())), QString::fromLatin1(p.regra));
}

// Commitment sums: 47.4.42 and 47.4.44 up to 2021, renumbered 47.4.40 and
// 47.4.42 from 2022.
const std::vector<TGrupos>& gruposEmpenhos() {
  auto ate2021 = [](const X& x) { return x.Ano() < 2022; };
  static const std::vector<TGrupos> g = {
      {ate2021, pad({"632100000", "632200000", "632700000", "632900000"}),
       pad({"532100000", "532200000", "532700000"}), "SALDO_FINAL", "SALDO_FINAL",
       [](const X&) { return cabecalho(QStringLiteral("47.4.42 (IMPEDITIVO)")); }},
      {ate2021, pad({"631100000", "631200000", "631300000", "631400000", "631700000", "631900000"}),
       pad({"531100000", "531200000", "531700000"}), "SALDO_FINAL", "SALDO_FINAL",
       [](const X&) { return cabecalho(QStringLiteral("47.4.44 (IMPEDITIVO)")); }},
      {[](const X& x) { return x.Ano() >= 2022; },
       pad({"632100000", "632200000", "632600000", "632700000", "632900000"}),
       pad({"532100000", "532200000", "532600000", "532700000"}), "SALDO_FINAL", "SALDO_FINAL",
       [](const X&) { return cabecalho(QStringLiteral("47.4.40 (IMPEDITIVO)")); }},
      {[](const X& x) { return x.Ano() == 2022; },
       pad({"631100000", "631200000", "631300000", "631400000", "631500000", "631600000", "631700000",
            "631900000"}),
       pad({"531100000", "531200000", "531300000", "531600000", "531700000"}), "SALDO_FINAL", "SALDO_FINAL",
       [](const X&) { return cabecalho(QStringLiteral("47.4.42 (IMPEDITIVO)")); }},
      {[](const X& x) { return x.Ano() >= 2023; },
       pad({"631100000", "631200000", "631300000", "631400000", "631800000", "631600000", "631700000",
            "631900000"}),
       pad({"531100000", "531200000", "531300000", "531600000", "531700000"}), "SALDO_FINAL", "SALDO_FINAL",
       [](const X&) { return cabecalho(QStringLiteral("47.4.42 (IMPEDITIVO)")); }},
  };
  return g;
}

void regrasEmpenhos(X& x) { executaGrupos(x, gruposEmpenhos()); }

// 47.4.45: the commitment accounts closed in December (month 13 where the
// court moved the rule there).
void regra47445(X& x) {
  const bool sigap = x.Usa(S::SIGAP) && x.Ano() > 2024;
  const bool aplic = x.Usa(S::APLIC) && x.Ano() > 2015;
  QString mensagem;
  if (x.Pedido.Mes == 12 && !sigap && !aplic)
    mensagem = QStringLiteral("O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES DE DEZEMBRO");
  else if (x.Pedido.Mes == 13 && sigap)
    mensagem = QStringLiteral("O SALDO FINAL DAS SEGUINTES CONTAS DEVE SER ZERO NO MES 13");
  if (mensagem.isEmpty()) return;
  x.VALIDA_CONTAS_ZERADAS(fixo("531100000", "532100000"), cabecalho(QStringLiteral("47.4.45 (IMPEDITIVO)")),
                          mensagem, QStringLiteral("SALDO_FINAL"));
}

// 47.4.52 and the APLIC rule DES 36-05: restitutable amounts against their
// control account, where the accounts module pays retentions as extras.
const std::vector<TGrupos>& grupos47452() {
  const char* lista2188 = "218810100,218820100,218830100,218840100,218850100";
  static const std::vector<TGrupos> g = {
      {[](const X& x) { return x.Usa(S::AUDESP) && x.Ano() == 2019 && x.Pedido.Mes != 0; },
       escrito(lista2188), escrito("895510000"), "SALDO_FINAL", "SALDO_FINAL",
       validacao("47.4.52 (IMPEDITIVO)")},
      {[](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2019 && x.Ano() < 2023; }, escrito(lista2188),
       escrito("895510000"), "SALDO_FINAL", "SALDO_FINAL", titulo("47.4.52 (IMPEDITIVO)")},
      {[](const X& x) { return x.Usa(S::AUDESP) && x.Ano() >= 2023; }, escrito(lista2188),
       escrito("899510000"), "SALDO_FINAL", "SALDO_FINAL", titulo("47.4.52 (IMPEDITIVO)")},
      {[](const X& x) { return x.Usa(S::APLIC) && x.Ano() > 2019 && x.Ano() < 2026; },
       escrito("21881010000,21882010000,21883010000,21884010000,21885010000"), escrito("89551000000"),
       "SALDO_FINAL", "SALDO_FINAL", titulo("47.4.52 (IMPEDITIVO)")},
      {[](const X& x) { return x.Usa(S::APLIC) && x.Ano() == 2020 && x.Pedido.Mes != 0; },
       escrito("82113020000"), escrito("89551000000"), "SALDO_FINAL", "SALDO_FINAL",
       titulo("************************ VALIDAÇÃO APLIC: DES 36-05 (IMPEDITIVO) **************************")},
  };
  return g;
}

void regra47452(X& x) {
  // The setting is tested here and not in the catalogue or the rows, so when it is off none of the
  // comparisons runs, whatever the system or year.
  if (x.Pedido.PagRetExtra) executaGrupos(x, grupos47452());
}

// 47.4.56-a to 47.4.60-b, 47.4.57 to 47.4.59: commitments, liquidations and
// their controls (São Paulo from 2020, months 0 to 13).
const std::vector<TGrupos>& grupos47456() {
  // Both ends are included. A lower limit of 0 means no limit in the row itself; since the
  // catalogue entry admits only years after 2019, ano(0, 2020) amounts to 2020 alone.
  auto ano = [](int de, int ate) {
    return [de, ate](const X& x) { return x.Ano() >= de && x.Ano() <= ate; };
  };
  // The flag picks one side of a split: mes1(true) holds only in January and mes1(false) in every
  // other month, month 0 included. Rows written in such pairs never run together. From 2021 this
  // decides whether a comparison is headed 47.4.60-b or 47.4.56-b.
  auto mes1 = [](bool um) { return [um](const X& x) { return (x.Pedido.Mes == 1) == um; }; };
  auto e = [](std::function<bool(const X&)> f, std::function<bool(const X&)> g) {
    return [f, g](const X& x) { return f(x) && g(x); };
  };
  auto mes13 = [](bool treze) { return [treze](const X& x) { return (x.Pedido.Mes == 13) == treze; }; };
  const int fim = 9999;
  // Example for March 2022: 622130300 is compared with 622920103 plus 622920105, with 622920104 as
  // the deduction, and then those same three form side A against 896110000 with its own
  // deductions. In month 13 the 622130 accounts drop out of 47.4.56-c and 47.4.56-d.
  static const std::vector<TGrupos> g = {
      {ano(0, 2021), escrito("622130300"), escrito("622920103"), "SALDO_FINAL", "SALDO_FINAL",
       validacao("47.4.56-a (IMPEDITIVO)")},
      {ano(2022, fim), escrito("622130300"), escrito("622920103,622920105"), "SALDO_FINAL", "SALDO_FINAL",
       validacao("47.4.56-a (IMPEDITIVO)"), "", "622920104"},
      {ano(0, 2020), escrito("622130300"), escrito("896110000"), "SALDO_FINAL", "SALDO_FINAL",
       validacao("47.4.56-b (IMPEDITIVO)")},
      {e(ano(2021, 2021), mes1(true)), escrito("622130300"), escrito("896110000"), "SALDO_FINAL",
       "SALDO_FINAL", validacao("47.4.60-b (IMPEDITIVO)"), "", "896120000,896190000"},
      {e(ano(2022, fim), mes1(true)), escrito("622920103,622920105"), escrito("896110000"), "SALDO_FINAL",
       "SALDO_FINAL", validacao("47.4.60-b (IMPEDITIVO)"), "622920104", "896120000,896190000"},
      {e(ano(2021, 2021), mes1(false)), escrito("622130300"), escrito("896110000"), "SALDO_FINAL",
       "SALDO_FINAL", validacao("47.4.56-b (IMPEDITIVO)"), "", "896120000,896190000"},
      {e(ano(2022, fim), mes1(false)), escrito("622920103,622920105"), escrito("896110000"), "SALDO_FINAL",
       "SALDO_FINAL", validacao("47.4.56-b (IMPEDITIVO)"), "622920104", "896120000,896190000"},
      {mes13(true), escrito("821120000"), escrito("631100000,631200000"), "SALDO_FINAL", "SALDO_FINAL",
       validacao("47.4.56-c (IMPEDITIVO)")},
      {mes13(false), escrito("821120000"), escrito("631100000,631200000,622130100,622130200"), "SALDO_FINAL",
       "SALDO_FINAL", validacao("47.4.56-c (IMPEDITIVO)")},
      {mes13(true), escrito("821130100"),
       [](const X& x) {
         // From 2023 account 631800000 replaces 631500000, the same exchange as in gruposEmpenhos.
         // The row for the other months repeats the choice with 622130300 added, so a change to
         // one list usually concerns both.
         return QString::fromLatin1(x.Ano() < 2023 ? "632100000,631300000,631500000"
                                                   : "632100000,631300000,631800000");
       },
       "SALDO_FINAL", "SALDO_FINAL", validacao("47.4.56-d (IMPEDITIVO)")},
      {mes13(false), escrito("821130100"),
       [](const X& x) {
         return QString::fromLatin1(x.Ano() < 2023 ? "632100000,631300000,631500000,622130300"
                                                   : "632100000,631300000,631800000,622130300");
       },
       "SALDO_FINAL", "SALDO_FINAL", validacao("47.4.56-d (IMPEDITIVO)")},
      {[](const X&) { return true; }, escrito("821130200,821130300"),
       escrito("218810000,218820000,218830000,218840000,218850000"), "SALDO_FINAL", "SALDO_FINAL",
       validacao("47.4.57 (IMPEDITIVO)")},
  };
  return g;
}

// The table runs in every month the catalogue lets through; 47.4.58 and 47.4.59 follow only in
// month 13, when 622130100, 622130200 and 622130300 are compared with the 5317 and 5327 accounts.
void regras47456(X& x) {
  executaGrupos(x, grupos47456());
  if (x.Pedido.Mes != 13) return;
  x.VALIDA_SALDOS_IDENTICOS(QStringLiteral("'532700000','622130300'"),
                            QStringLiteral("47.4.58 (IMPEDITIVO)"));
  // The final balance of 531700000 against the sum of the two accounts.
  x.VALIDA_GRUPOS_IGUAIS(QStringLiteral("531700000"), QStringLiteral("622130100,622130200"),
                         QStringLiteral("SALDO_FINAL"), QStringLiteral("SALDO_FINAL"),
                         cabecalho(QStringLiteral("47.4.59 (IMPEDITIVO)")));
}

}  // namespace

// Each entry joins a key, a type, an optional condition and the function to run. The key names a
// group, not a single rule: 47.4.6 also covers 47.4.7 and 47.4.12 to 47.4.14, and 47.4.21 also
// covers 47.4.22. Where the condition is nullptr there is nothing to call, so code that walks the
// list must test for it; limits of year, month or system then lie in the function or its table.
const std::vector<TRegraBalancete>& CatalogoRegrasBalancete() {
  using T = TTipoRegra;
  auto mcasp = [](const X& x) { return x.Usa(S::MCASP); };
  // Built on the first call and returned by reference, so callers share one list that lasts until
  // the program ends. The entries made by the Regra... functions are also created only that once
  // and cannot depend on a particular request.
  static const std::vector<TRegraBalancete> c = {
      {QStringLiteral("TOTAIS"), T::Impeditivo, nullptr, totais},
      {QStringLiteral("47.4.3"), T::Impeditivo, nullptr, regra4743},
      {QStringLiteral("47.4.6"), T::Impeditivo, nullptr, regrasZeradas},
      {QStringLiteral("47.4.21"), T::Impeditivo, mcasp, regras4742x},
      {QStringLiteral("47.4.23"), T::Impeditivo,
       [](const X& x) { return x.Usa(S::MCASP) && x.Ano() <= 2017; }, regras47423},
      {QStringLiteral("47.4.26"), T::Impeditivo, mcasp, regras47426},
      {QStringLiteral("47.4.39"), T::Impeditivo, [](const X& x) { return x.Pedido.Mes == 1; }, regraJaneiro},
      {QStringLiteral("47.4.42"), T::Impeditivo, nullptr, regrasEmpenhos},
      {QStringLiteral("47.4.45"), T::Impeditivo, nullptr, regra47445},
      {QStringLiteral("47.4.52"), T::Impeditivo, nullptr, regra47452},
      {QStringLiteral("47.4.56"), T::Impeditivo,
       [](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2019 && x.Pedido.Mes <= 13; }, regras47456},
      {QStringLiteral("ORCAMENTARIO"), T::Impeditivo, nullptr,
       [](X& x) { CONFERE_ORCAMENTARIO(x, x.Pedido.Mes, x.Pedido.Tipo); }},
      RegraSistemasCompensadoOrcamentario(),
      RegraAberturaEncerramento(),
      RegraRestosInvertidos(),
      RegraSaldosInvertidos(),
      RegraAdiantamentos(),
      RegraPCASPGrupos(),
      RegraPCASPObrigacoes(),
      {QStringLiteral("ATIVO_FINANCEIRO"), T::Impeditivo,
       [](const X& x) { return x.Usa(S::APLIC) || x.Usa(S::SICAP_TO); },
       [](X& x) { CONFERE_ATIVO_FINANCEIRO(x, x.Pedido.Mes); }},
      RegraDisponibilidadeCaixa(),
      RegraMovimentoEncerramento(),
      RegraRestosAPagarModulo(),
      RegraDotacaoCronograma(),
      RegraSaldosIniciaisExtras(),
      RegraRepasseFundeb(),
      RegraFichasExtras(),
      RegraDetalhamentosRestituiveis(),
  };
  return c;
}
