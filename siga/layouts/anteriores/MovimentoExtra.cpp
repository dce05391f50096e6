// The non-budget entries and their reversals, which the court received up
// to the exercise 2016: the receipts of non-budget revenue sheets and the
// payments of non-budget expense sheets of the month, with the non-budget
// account each moves, and the reversals of both with the entry they reverse.
#include "siga/layouts/anteriores/VariantesAnteriores.h"

#include "siga/layouts/uLayoutsCampos.h"

namespace siga::anteriores {

namespace {

using F = TSigaFormato;

// The receipts were numbered by the entry until 2015 and by the collection
// document from 2016 on.
QString numeroDaReceita(const TSigaContexto& r, const char* receit) {
  // The argument is the alias of the RECEIT row to read, so the same choice serves the entry (A)
  // and the one it reverses (O or REC_ORIG). For alias A, exercise 2015 gives CAST(A.NLANC AS
  // VARCHAR(20)) and 2016 gives CAST(A.DAM AS VARCHAR(20)). The cast matches the one the payment
  // half puts on ORDPGSEQ, since both fill the same column of a UNION.
  return QStringLiteral("CAST(%1.%2 AS VARCHAR(20))")
      .arg(QLatin1String(receit),
           r.ExercicioDaGeracao() < 2016 ? QStringLiteral("NLANC") : QStringLiteral("DAM"));
}

// The non-budget sheet J of a revenue sheet B or an expense sheet C, in the
// sheet's entity (a sheet number is unique only within its entity).
const char* const kExtraDaReceita =
    " INNER JOIN EXTRA J ON J.EMPRESA = B.EMPRESA AND J.EXTRA = B.FICHA_EXTRA";
// Alias C is the expense sheet (DESDIS) here but the revenue table (RECTAB) in receitasExtra, so
// this join fits the payment half alone and must come after DESDIS C is joined.
const char* const kExtraDaDespesa =
    " INNER JOIN EXTRA J ON J.EMPRESA = C.EMPRESA AND J.EXTRA = C.FICHA_EXTRA";

// Both halves of each query join EXTRA under the alias J, which lets this one expression serve
// receipts and payments. Renaming J in either join breaks it.
QString contaDoExtra() { return siga_receita::contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA"); }

// The account of a non-budget payment: a sheet of unpaid commitments pays
// out of the commitment's credit account (the court's account of unpaid
// commitments when it has none of group 2), any other sheet out of its
// non-budget account.
QString contaDoPagamento() {
  // COALESCE turns a missing credit account into an empty text, which does not start with '2', so
  // it takes the fixed account too. A credit account of group 2 gets six zeros appended: 13 digits
  // become 19, the length of the fixed one. The WHERE of condicoesDoPagamento already demands
  // C.EXTRA = 'S', so in these queries the choice rests on C.BALCO.
  return QStringLiteral(
             "CAST(CASE WHEN C.EXTRA = 'S' AND C.BALCO STARTING WITH '3211' THEN "
             "CASE WHEN COALESCE(B.BALCO_CREDITO, '') NOT STARTING WITH '2' THEN '2131101010200000000' "
             "ELSE B.BALCO_CREDITO || '000000' END ELSE %1 END AS VARCHAR(40))")
      .arg(contaDoExtra());
}

// Revenue entries A of non-budget revenue sheets B of the month.
QString receitasExtra() {
  // The supplier is the entry's own CODIF and, failing that, the one of its non-budget sheet.
  // DESFOR is a LEFT JOIN so that a receipt without a supplier stays in the result and can be
  // reported; an inner join would drop it silently.
  return QStringLiteral(" FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA") +
         QLatin1String(kExtraDaReceita) +
         QStringLiteral(
             " INNER JOIN RECTAB C ON C.CODRE = B.CODRE"
             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA"
             " LEFT JOIN DESFOR E ON E.CODIF = COALESCE(A.CODIF, J.CODIF)");
}

// The conditions of the receipts (sinal ">") or of their reversals ("<").
QString condicoesDaReceita(const TSigaContexto& r, const char* sinal) {
  // An entry of exactly zero meets neither sign and appears in neither file. The period stays in
  // the SQL as the named parameters :DTINI and :DTFIM. A null B.BALCO makes the last comparison
  // unknown, so such a sheet is left out as well.
  return QStringLiteral(" WHERE B.EXTRA = 'S' AND A.VAREC %1 0 AND A.DTLAN BETWEEN :DTINI AND :DTFIM")
             .arg(QLatin1String(sinal)) +
         r.FiltroMensalEntidade +
         QStringLiteral(
             " AND SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95', '97')"
             " AND SUBSTRING(B.BALCO FROM 1 FOR 4) <> '3237'");
}

// Payments R of non-budget expense sheets C of the month.
const char* const kPagamentosExtra =
    " FROM RATEIO_PAGAMENTO R INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG"
    " INNER JOIN DESPES B ON B.PKEMP = R.PKEMP";

QString condicoesDoPagamento(const TSigaContexto& r, const char* sinal) {
  // The value tested is that of the apportioned payment R, not of the whole order O, which only
  // has to carry COMP = 'S'. The text relies on the aliases R and O of kPagamentosExtra and on C,
  // which each query joins after it.
  return QStringLiteral(
             " WHERE C.EXTRA = 'S' AND R.VALOR %1 0 AND O.COMP = 'S' AND R.DTLAN BETWEEN :DTINI AND :DTFIM")
             .arg(QLatin1String(sinal)) +
         r.FiltroMensalEntidade + QStringLiteral(" AND SUBSTRING(C.BALCO FROM 1 FOR 4) <> '3237'");
}

const char* const kAnoMes = "EXTRACT(YEAR FROM %1) AS ANO, EXTRACT(MONTH FROM %1) AS MES";

// One argument fills both places of %1, and the result is two columns of the SELECT, ANO and MES.
// The positions in GROUP BY and ORDER BY count them as two.
QString anoMes(const char* coluna) { return QString::fromLatin1(kAnoMes).arg(QLatin1String(coluna)); }

// Where the user completes an entry without supplier.
QString solucao(bool receita) {
  return receita ? QStringLiteral(
                       "VERIFIQUE OS FORMULÁRIOS: MANUTENÇÃO DE RECEITAS, MANUTENÇÃO DE FICHAS DE RECEITAS E "
                       "CADASTRO DE FORNECEDORES")
                 : QStringLiteral("VERIFIQUE OS FORMULÁRIOS: EMPENHO E CADASTRO DE FORNECEDORES");
}

// Completes a message whose beginning ends in "OU ", as in "EMPENHO SEM FORNECEDOR OU ".
const QString kSemDocumento = QStringLiteral("NÚMERO DO DOCUMENTO DO FORNECEDOR VAZIO");

// The run's unit, the entry's number (NLANC) and its year and month.
std::vector<TSigaCampo> inicioDoRegistro(const char* numero) {
  // Both layouts open with these fields and append their own after them, so a change of width here
  // shifts every later field of both records.
  return {siga::unidade(), siga::campo(QString::fromLatin1(numero), 8, F::Numero, QStringLiteral("NLANC")),
          siga::calculado(QStringLiteral("competence"), 6, F::Numero, siga_receita::anoMesDaLinha)};
}

// TIPO is the constant each half of the UNION selects: '1' for receipts, '2' for payments.
bool receita(const TSigaLinha& x) { return x.texto(QStringLiteral("TIPO")) == u"1"; }

}  // namespace

// One query joins receipts and payments by UNION ALL. The first SELECT names the columns, so the
// second must keep the same order and compatible types; the fields below read them by those names.
TSigaLayout LayoutLancExtraOrc() {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("LancExtraOrc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    const QString colunas =
        QStringLiteral("E.NOME AS FORNCEDOR, E.INSMF AS CPF_CNPJ, CAST(%1 AS VARCHAR(40)) AS BALCO_TCE")
            .arg(contaDoExtra());
    // The grouping covers the nine columns before the sum, so receipts equal in number, date,
    // supplier and account become one record. NEMPG is among them: an order that pays two
    // commitments gives two records with the same number. The order is type, date, number, and the
    // number sorts as text, "10" before "9".
    return QStringLiteral(
               "SELECT CAST('1' AS CHAR(1)) AS TIPO, %1 AS NLANC, CAST(0 AS INTEGER) AS NEMPG, "
               "CAST(A.DTLAN AS DATE) AS DTLAN, %2, %3, CAST(SUM(A.VAREC) AS NUMERIC(18, 2)) AS VALOR")
               .arg(numeroDaReceita(r, "A"), anoMes("A.DTLAN"), colunas) +
           receitasExtra() + condicoesDaReceita(r, ">") +
           QStringLiteral(
               " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 UNION ALL "
               "SELECT CAST('2' AS CHAR(1)), CAST(R.ORDPGSEQ AS VARCHAR(20)), CAST(B.NEMPG AS INTEGER), "
               "CAST(R.DTLAN AS DATE), %1, D.NOME, D.INSMF, %2, CAST(SUM(R.VALOR) AS NUMERIC(18, 2))")
               .arg(anoMes("R.DTLAN"), contaDoPagamento()) +
           QLatin1String(kPagamentosExtra) +
           QStringLiteral(
               " INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
               " INNER JOIN DESDIS C ON C.FICHA = B.FICHA") +
           QLatin1String(kExtraDaDespesa) +
           QStringLiteral(" INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA") +
           condicoesDoPagamento(r, ">") +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 1, 4, 2");
  };
  l.Campos = inicioDoRegistro("entry or payment order");
  l.Campos.insert(
      l.Campos.end(),
      {
          siga_receita::campoData("date", "DTLAN"),
          siga_receita::conta("BALCO_TCE"),
          siga::campo(QStringLiteral("creditor document"), 14, F::Digitos, QStringLiteral("CPF_CNPJ")),
          siga::campo(QStringLiteral("creditor name"), 100, F::LimpaTexto, QStringLiteral("FORNCEDOR")),
          siga::campo(QStringLiteral("receipt or payment"), 1, F::Texto, QStringLiteral("TIPO")),
          siga::montante(QStringLiteral("amount"), 16, QStringLiteral("VALOR")),
      });
  return l;
}

void GeraLancExtraOrc(TSigaEscritores& r) {
  TSigaLayout l = LayoutLancExtraOrc();
  // The hook only reports; it does not change the row. Order 57 of commitment 12 is named "(OP: 57
  // - EMPENHO Nº 12)", a receipt by its number alone.
  l.AntesDoRegistro = [&r](const TSigaLinha& x) {
    const bool rec = receita(x);
    const QString nlanc = x.texto(QStringLiteral("NLANC"));
    const QString tipo = rec ? QStringLiteral("RECEITA EXTRA") : QStringLiteral("PAGAMENTO EXTRA");
    const QString id = rec ? QStringLiteral("(RECEITA: ") + nlanc + u')'
                           : QStringLiteral("(OP: ") + nlanc + QStringLiteral(" - EMPENHO Nº ") +
                                 x.texto(QStringLiteral("NEMPG")) + u')';
    const QString inicio =
        rec ? QStringLiteral("LANÇTO SEM FORNECEDOR OU ") : QStringLiteral("EMPENHO SEM FORNECEDOR OU ");
    const QString arquivo = r.NomeArquivoTXT.toUpper();
    // The two tests are independent: a row with neither document nor name records two errors.
    if (x.texto(QStringLiteral("CPF_CNPJ")).isEmpty())
      r.GravaErro(arquivo, 198, tipo, id, inicio + kSemDocumento, solucao(rec));
    if (x.texto(QStringLiteral("FORNCEDOR")).isEmpty())
      r.GravaErro(arquivo, 198, tipo, id, inicio + QStringLiteral("NOME DO FORNECEDOR VAZIO"), solucao(rec));
  };
  r.GeraLayout(l);
}

// Built like LayoutLancExtraOrc, but on the negative values, which are multiplied by -1 so that a
// reversal of -150.00 is written as 150.00. Each record also carries the number and date of the
// entry it reverses.
TSigaLayout LayoutEstLancExtraOrc() {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("EstLancExtraOrc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // A reversal of a withholding (A.PKEMP set) reaches the entry it
    // reverses through the sub-entries; any other through NLANC_ANULA.
    const QString comParcela = QStringLiteral("CASE WHEN A.PKEMP IS NOT NULL THEN %1 ELSE %2 END");
    // For a withholding, the joins go from the reversing sub-entry to the one in its NUMSUBA and
    // on to the receipt of that sub-entry on the same sheet: PKEMP 500, NUMSUB 3 with NUMSUBA 1
    // leads to the receipt of 500/1. They are LEFT JOINs, so a receipt reversal whose original is
    // not found keeps its row. The payment half uses inner joins: a reversal without its original
    // payment is not written. There E is the original payment, while in the receipt half E is the
    // supplier.
    return QStringLiteral(
               "SELECT CAST('1' AS CHAR(1)) AS TIPO, %1 AS NLANC, %2 AS NLANC_ORIG, %3 AS DTLAN_ORIG, "
               "CAST(A.DTLAN AS DATE) AS DTLAN, %4, E.NOME AS FORNCEDOR, E.INSMF AS CPF_CNPJ, "
               "CAST(%5 AS VARCHAR(40)) AS BALCO_TCE, CAST(SUM(A.VAREC) * -1 AS NUMERIC(18, 2)) AS VALOR")
               .arg(numeroDaReceita(r, "A"),
                    comParcela.arg(numeroDaReceita(r, "REC_ORIG"), numeroDaReceita(r, "O")),
                    comParcela.arg(QStringLiteral("CAST(REC_ORIG.DTLAN AS DATE)"),
                                   QStringLiteral("CAST(O.DTLAN AS DATE)")),
                    anoMes("A.DTLAN"), contaDoExtra()) +
           receitasExtra() +
           QStringLiteral(
               " LEFT JOIN RECEIT O ON O.NLANC = A.NLANC_ANULA"
               " LEFT JOIN DESCSUB DESC_AN ON DESC_AN.PKEMP = A.PKEMP AND DESC_AN.NUMSUB = A.NUMSUB"
               " AND DESC_AN.FICHA = A.FICHA"
               " LEFT JOIN DESSUB PARC_AN ON PARC_AN.PKEMP = DESC_AN.PKEMP AND PARC_AN.NUMSUB = "
               "DESC_AN.NUMSUB"
               " LEFT JOIN DESSUB PARC_ORIG ON PARC_ORIG.PKEMP = PARC_AN.PKEMP"
               " AND PARC_ORIG.NUMSUB = PARC_AN.NUMSUBA"
               " LEFT JOIN DESCSUB DESC_ORIG ON DESC_ORIG.PKEMP = PARC_ORIG.PKEMP"
               " AND DESC_ORIG.NUMSUB = PARC_ORIG.NUMSUB AND DESC_ORIG.FICHA = A.FICHA"
               " LEFT JOIN RECEIT REC_ORIG ON REC_ORIG.PKEMP = DESC_ORIG.PKEMP"
               " AND REC_ORIG.NUMSUB = DESC_ORIG.NUMSUB AND REC_ORIG.FICHA = DESC_ORIG.FICHA") +
           condicoesDaReceita(r, "<") +
           QStringLiteral(
               " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 UNION ALL "
               "SELECT CAST('2' AS CHAR(1)), CAST(R.ORDPGSEQ AS VARCHAR(20)), CAST(E.ORDPGSEQ AS "
               "VARCHAR(20)), "
               "CAST(E.DTLAN AS DATE), CAST(R.DTLAN AS DATE), %1, D.NOME, D.INSMF, %2, "
               "CAST(SUM(R.VALOR) * -1 AS NUMERIC(18, 2))")
               .arg(anoMes("R.DTLAN"), contaDoPagamento()) +
           QLatin1String(kPagamentosExtra) +
           QStringLiteral(
               " INNER JOIN DESSUB S ON S.PKEMP = R.PKEMP AND S.NUMSUB = R.NUMSUB"
               " INNER JOIN RATEIO_PAGAMENTO E ON E.PKEMP = S.PKEMP AND E.NUMSUB = S.NUMSUBA"
               " INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
               " INNER JOIN DESDIS C ON C.FICHA = B.FICHA") +
           QLatin1String(kExtraDaDespesa) +
           QStringLiteral(
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA"
               " INNER JOIN DESCON DC ON DC.CONTA = R.CONTA") +
           condicoesDoPagamento(r, "<") +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 1, 5, 2");
  };
  // The supplier's name is selected and grouped by but has no field in this record, unlike in
  // LancExtraOrc.txt.
  l.Campos = inicioDoRegistro("reversal");
  l.Campos.insert(
      l.Campos.end(),
      {
          siga::campo(QStringLiteral("reversed entry"), 8, F::Numero, QStringLiteral("NLANC_ORIG")),
          siga_receita::campoData("date of the reversed entry", "DTLAN_ORIG"),
          siga_receita::conta("BALCO_TCE"),
          siga::campo(QStringLiteral("creditor document"), 14, F::Digitos, QStringLiteral("CPF_CNPJ")),
          siga::campo(QStringLiteral("receipt or payment"), 1, F::Texto, QStringLiteral("TIPO")),
          siga_receita::campoData("date of the reversal", "DTLAN"),
          siga::montante(QStringLiteral("amount"), 16, QStringLiteral("VALOR")),
      });
  return l;
}

// Only the supplier's document is tested, as the record does not carry the name. The hook must be
// set before GeraLayout receives the layout.
void GeraEstLancExtraOrc(TSigaEscritores& r) {
  TSigaLayout l = LayoutEstLancExtraOrc();
  l.AntesDoRegistro = [&r](const TSigaLinha& x) {
    if (!x.texto(QStringLiteral("CPF_CNPJ")).isEmpty()) return;
    // A row may sum the reversals of several commitments of one payment
    // order: the payment order alone names it.
    const QString nlanc = x.texto(QStringLiteral("NLANC"));
    // The form hint follows the kind of row: solucao(true) points to the revenue forms,
    // solucao(false) to the commitment form.
    if (receita(x))
      r.GravaErro(r.NomeArquivoTXT.toUpper(), 198, QStringLiteral("MÓDULO CONTAS --> RECEITA EXTRA"),
                  QStringLiteral("(RECEITA: ") + nlanc + u')',
                  QStringLiteral("LANÇTO SEM FORNECEDOR OU ") + kSemDocumento, solucao(true));
    else
      r.GravaErro(r.NomeArquivoTXT.toUpper(), 198, QStringLiteral("MÓDULO CONTAS --> PAGAMENTO EXTRA"),
                  QStringLiteral("(OP: ") + nlanc + u')',
                  QStringLiteral("EMPENHO SEM FORNECEDOR OU ") + kSemDocumento, solucao(false));
  };
  r.GeraLayout(l);
}

}  // namespace siga::anteriores
