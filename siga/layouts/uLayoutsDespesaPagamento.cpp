// Layouts of the payments of the month: payments of the budget and of
// unpaid commitments of earlier exercises, the withholdings retained from
// commitments and their payment, and the payments of non-budget sheets.
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga_despesa;

namespace {

// A sheet of unpaid commitments of earlier exercises. A budget sheet whose
// account begins with 3211 meets the condition of both payment files; the
// court must not receive one payment twice, so its payments go to
// PagEmp2_RP.txt only and PagEmp2_OR.txt leaves them out.
const char* const kRestoAPagar = "COALESCE(C.BALCO, '') STARTING WITH '3211'";

// Selects which of the two PagEmp2 files the shared query and layout serve. It changes where unit,
// organ and fund are read and which rows pass; columns, grouping and field order are common to
// both.
enum class Pagamentos { Orcamento, RestosAPagar };

// COALESCE in kRestoAPagar matters on both sides. A sheet with a null BALCO compares '' with 3211,
// which is false, so NOT keeps its payments in the budget file. Without it the test would be
// unknown either way and the payments would be in neither file. The budget side also asks for
// C.EXTRA = 'N'; the other side does not look at EXTRA.
QString consultaPagEmp2(const TSigaContexto& r, Pagamentos tipo) {
  const bool rp = tipo == Pagamentos::RestosAPagar;
  // The code kept on the commitment wins, and the one of TA serves when it is null. An empty
  // string is not null and would be taken as it stands.
  const QString unidade =
      rp ? QStringLiteral("COALESCE(B.UE_AUDESP, TA.CODTCE)") : QStringLiteral("TA.CODTCE");
  const QString orgao = rp ? QStringLiteral("COALESCE(B.UO_AUDESP, OG.CODTCE)") : QStringLiteral("OG.CODTCE");
  // Read for the COVID column alone: when FILTROPADRAO matches, fund '09' gives '1' and another or
  // a null fund gives '2'; without the match the column is '0'.
  const QString fonte = rp ? QStringLiteral("B.FRC") : QStringLiteral("C.FONCODIGO");
  // The budget file keeps out the sheets of unpaid commitments (see kRestoAPagar).
  const QString condicao =
      rp ? L1(kRestoAPagar) : QStringLiteral("C.EXTRA = 'N' AND NOT ") + L1(kRestoAPagar);
  // One call of arg replaces the five markers in a single pass, so a percent sign inside an
  // inserted text is not taken for a marker. GROUP BY counts columns by position: fifteen stand
  // before SUM(R.VALOR), so a column added or moved means revising it and ORDER BY. Shares that
  // agree in all fifteen are added up: 100 and 50 give one row of 150.
  return QStringLiteral(
             "SELECT %1 AS UNIDADE, %2 AS ORGAO, "
             "CASE WHEN TRIM(VC.FILTROPADRAO) CONTAINING 'COVID19' THEN CASE WHEN %3 = '09' THEN '1' ELSE "
             "'2' END "
             "ELSE '0' END AS COVID, "
             "R.NEMPG, R.DTLAN AS DTPAG, B.TPEM, "
             "CASE WHEN SUBSTRING(C.BALCO FROM 1 FOR 4) = '3211' THEN '2' ELSE '1' END AS TIPO, "
             "%4 AS BALCO_TCE, EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(YEAR FROM R.DTLAN) AS COMP, "
             "EXTRACT(MONTH FROM R.DTLAN) AS MES, R.CHEQN, R.NUMSUB, R.ORDPGSEQ, %5 AS TIPODOCFINAN, "
             "SUM(R.VALOR) AS VALOR FROM RATEIO_PAGAMENTO R"
             " INNER JOIN DESPES B ON B.PKEMP = R.PKEMP"
             " INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
             " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA"
             " INNER JOIN DESCON E ON E.CONTA = R.CONTA")
             .arg(unidade, orgao, fonte, contaComposta("E.BALCO_TCE", "E.EMPRESA", "E.SEQUENCIAL"),
                  tipoDocFinan(r.perfil(), "R.TIPODOCFINAN")) +
         joinOrgaoUnidade("B", "C") +
         QStringLiteral(
             " LEFT JOIN VINCODIGO VC ON VC.VINGRUPO = B.VINGRUPO AND VC.VINCODIGO = B.VINCODIGO"
             // A payment without any document (CHEQN null) is not one the
             // court can be told of: it stays out of both files, as in the
             // layouts of the earlier exercises; an empty document is written
             // with its error row.
             " WHERE R.DTLAN BETWEEN :DTINI AND :DTFIM AND R.CHEQN NOT STARTING WITH 'DESCON'") +
         r.FiltroMensalEntidade + L1(kOrgaoUnidadeAchados) + QStringLiteral(" AND ") + condicao +
         QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 ORDER BY 4, 5, 14");
}

// Holds no check of the rows. geraPagEmp2 adds that to its own copy, so a layout taken straight
// from LayoutPagEmp2_OR or LayoutPagEmp2_RP reports no empty document.
TSigaLayout layoutPagEmp2(const QString& arquivo, Pagamentos tipo) {
  TSigaLayout l;
  l.Arquivo = arquivo;
  // tipo is captured by value because the lambda is stored in the layout and outlives this call.
  l.Consulta = [tipo](const TSigaContexto& r) { return consultaPagEmp2(r, tipo); };
  // The list gives the order of the fields in the record, so an insertion shifts those after it.
  // TIPO and the row filter look at the same four characters of BALCO, so it is '2' throughout
  // PagEmp2_RP.txt and '1' throughout PagEmp2_OR.txt.
  l.Campos = siga::campos::juntos(
      {inicioDoPagamento(),
       {
           campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO")),
           valorComSinal("amount paid", "VALOR"),
           conta("bank account", "BALCO_TCE"),
           campo(QStringLiteral("kind of financial document"), 1, F::Texto, QStringLiteral("TIPODOCFINAN")),
           numeroInicio("document number", 8, "CHEQN", 8),
           campo(QStringLiteral("payment order"), 20, F::Numero, QStringLiteral("ORDPGSEQ")),
           competencia("competence of the payment", "COMP", "MES"),
           numeroInicio("organ", 4, "ORGAO", 4),
           campo(QStringLiteral("liquidation number"), 10, F::Numero, QStringLiteral("NUMSUB")),
           campo(QStringLiteral("kind of payment"), 1, F::Texto, QStringLiteral("TIPO")),
           campo(QStringLiteral("pandemic marker"), 1, F::Texto, QStringLiteral("COVID")),
       }});
  return l;
}

const QString kSolucaoDocumento = QStringLiteral("INFORME NO MODULO CONTAS >> ORDEM DE PAGAMENTO\"");

}  // namespace

TSigaLayout TSigaEscritores::LayoutPagEmp2_OR() const {
  return layoutPagEmp2(QStringLiteral("PagEmp2_OR.txt"), Pagamentos::Orcamento);
}

TSigaLayout TSigaEscritores::LayoutPagEmp2_RP() const {
  return layoutPagEmp2(QStringLiteral("PagEmp2_RP.txt"), Pagamentos::RestosAPagar);
}

namespace {

// Takes the layout by value and attaches the check to that copy. The hook has to be set before
// GeraLayout receives the layout; it holds run by reference, so run must live as long as the hook
// is in use.
void geraPagEmp2(TSigaEscritores& run, TSigaLayout l) {
  l.AntesDoRegistro = [&run](const TSigaLinha& x) {
    // The query has already dropped a null CHEQN, so this meets the empty text. The row is named
    // by payment order and commitment, such as (OP: 15 - EMP. 320).
    if (x.texto(QStringLiteral("CHEQN")).isEmpty())
      run.GravaErro(run.NomeArquivoTXT.toUpper(), 40, QStringLiteral("PAGAMENTO"),
                    QStringLiteral("(OP: ") + x.texto(QStringLiteral("ORDPGSEQ")) +
                        QStringLiteral(" - EMP. ") + x.texto(QStringLiteral("NEMPG")) + u')',
                    QStringLiteral("NÚMERO DO DOCUMENTO VAZIO"), kSolucaoDocumento);
  };
  run.GeraLayout(l);
}

}  // namespace

void TSigaEscritores::GeraPagEmp2_OR() { geraPagEmp2(*this, LayoutPagEmp2_OR()); }

void TSigaEscritores::GeraPagEmp2_RP() { geraPagEmp2(*this, LayoutPagEmp2_RP()); }

// Withholdings are read from the receipts tied to a commitment; the inner join on PKEMP drops a
// receipt without one. The entity comes from the revenue sheet D, whereas the payment files take
// it from the expense sheet C.
TSigaLayout TSigaEscritores::LayoutRetencao() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Retencao.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // The account has three sources, tried in order: a matching EXTRA row gives the composed
    // account; otherwise a budget sheet gives its revenue code without dots, so 1.1.2 becomes 112;
    // the rest use D.BALCO_TCE. J comes in by a left join, so a null J.PK_EXTRA means no match.
    // MES and EXERCICIO can stay out of GROUP BY because they derive from A.DTLAN, grouped as
    // column 3.
    return QStringLiteral(
               "SELECT B.NEMPG, COALESCE(B.ANO_RESTO, EXTRACT(YEAR FROM A.DTLAN)) AS ANO, A.DTLAN AS DTPAG, "
               "CASE WHEN J.PK_EXTRA IS NOT NULL THEN %1 WHEN D.EXTRA = 'N' THEN REPLACE(CR.CODRE_ORIGEM, "
               "'.', '') "
               "ELSE D.BALCO_TCE END AS BALCO_TCE, OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, B.TPEM, "
               "A.NUMSUB, "
               "EXTRACT(MONTH FROM A.DTLAN) AS MES, EXTRACT(YEAR FROM A.DTLAN) AS EXERCICIO, SUM(A.VAREC) AS "
               "VAREC "
               "FROM RECEIT A"
               " INNER JOIN DESCON DC ON DC.CONTA = A.CONTA"
               " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
               " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
               " INNER JOIN RECDIS D ON D.FICHA = A.FICHA")
               .arg(contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA")) +
           joinOrgaoUnidade("B", "C") +
           QStringLiteral(
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA"
               " LEFT JOIN EXTRA J ON J.EMPRESA = D.EMPRESA AND J.EXTRA = D.FICHA_EXTRA"
               " LEFT JOIN RECTAB CR ON CR.CODRE = D.CODRE"
               " WHERE A.DTLAN BETWEEN :DTINI AND :DTFIM") +
           r.FiltroMensalEntidade + L1(kOrgaoUnidadeAchados) +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8 ORDER BY 1, 3, 8");
  };
  // ANO is ANO_RESTO or, when that is null, the year of the receipt; a commitment of 2022 withheld
  // in 2024 writes 2022 in ANO and 2024 in EXERCICIO. The competence is taken from the run and not
  // from the row: _Mexer and _mes are joined as text to fill six characters.
  l.Campos = {
      unidade(),
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("NEMPG")),
      campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO")),
      campo(QStringLiteral("exercise of the withholding"), 4, F::Numero, QStringLiteral("EXERCICIO")),
      data("date", "DTPAG"),
      conta("withholding account", "BALCO_TCE"),
      valorComSinal("amount withheld", "VAREC"),
      calculado(QStringLiteral("competence of the run"), 6, F::Texto,
                [](const TSigaLinha& x) { return x.run()._Mexer + x.run()._mes; }),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      campo(QStringLiteral("liquidation number"), 10, F::Numero, QStringLiteral("NUMSUB")),
  };
  return l;
}

void TSigaEscritores::GeraRetencao() { GeraLayout(LayoutRetencao()); }

// Counterpart of PagExtraorc: there the account of the non-budget sheet must begin with 3211 or
// 3237, here with neither. Change the two filters together, or a payment could land in both files
// or in neither.
TSigaLayout TSigaEscritores::LayoutPagRetencao() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("PagRetencao.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // BALCO_TCE is here the withholding account, composed from EXTRA, and the bank account is
    // BALCO_TCE_PAG; in PagEmp2 and PagExtraorc the name BALCO_TCE means the bank account. EXTRA
    // is an inner join, so a sheet whose FICHA_EXTRA finds no row there yields nothing.
    return QStringLiteral(
               "SELECT TA.CODTCE AS UNIDADE, OG.CODTCE AS ORGAO, B.NEMPG, EXTRACT(YEAR FROM R.DTLAN) AS ANO, "
               "EXTRACT(MONTH FROM R.DTLAN) AS MES, EXTRACT(YEAR FROM B.DATAE) AS ANO_EMP, R.DTLAN AS DTPAG, "
               "E.BALCO, "
               "%1 AS BALCO_TCE, %2 AS BALCO_TCE_PAG, R.CHEQN, B.TPEM, R.NUMSUB, SUM(R.VALOR) AS VALOR "
               "FROM RATEIO_PAGAMENTO R"
               " INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG"
               " INNER JOIN DESPES B ON B.PKEMP = R.PKEMP"
               " INNER JOIN DESFOR F ON F.CODIF = B.CODIF"
               " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
               " INNER JOIN EXTRA J ON J.EMPRESA = C.EMPRESA AND J.EXTRA = C.FICHA_EXTRA"
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA"
               " INNER JOIN DESCON E ON E.CONTA = R.CONTA")
               .arg(contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA"),
                    contaComposta("E.BALCO_TCE", "E.EMPRESA", "E.SEQUENCIAL")) +
           joinOrgaoUnidadeFicha("C") +
           QStringLiteral(
               // A sheet without account (BALCO null) is neither a withholding
               // nor anything else the court can place: it is left out.
               " WHERE R.DTLAN BETWEEN :DTINI AND :DTFIM AND C.EXTRA = 'S' AND O.COMP = 'S'"
               " AND C.BALCO NOT STARTING WITH '3211' AND C.BALCO NOT STARTING WITH '3237'") +
           r.FiltroMensalEntidade +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13 ORDER BY 3, 7, 11");
  };
  // The record has room for three documents, bank accounts and amounts, while a row carries one.
  // It goes into the first place, with VALOR written as both the total and amount 1; the other two
  // places are blank, with amounts of sixteen zeros.
  l.Campos = {
      unidade(),
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("NEMPG")),
      campo(QStringLiteral("liquidation number"), 10, F::Numero, QStringLiteral("NUMSUB")),
      conta("withholding account", "BALCO_TCE"),
      valorComSinal("amount", "VALOR"),
      competencia("competence of the payment", "ANO", "MES"),
      data("payment date", "DTPAG"),
      conta("bank account 1", "BALCO_TCE_PAG"),
      brancos(QStringLiteral("bank account 2"), 34),
      brancos(QStringLiteral("bank account 3"), 34),
      calculado(QStringLiteral("kind of document 1"), 1, F::Texto,
                [](const TSigaLinha& x) {
                  // The document number below uses the same test, so the two fields agree: '1'
                  // goes with a number and '5' with an empty one.
                  return documentoTemDigitos(x.texto(QStringLiteral("CHEQN"))) ? QStringLiteral("1")
                                                                               : QStringLiteral("5");
                }),
      brancos(QStringLiteral("kind of document 2"), 1),
      brancos(QStringLiteral("kind of document 3"), 1),
      calculado(QStringLiteral("document number 1"), 8, F::Numero,
                [](const TSigaLinha& x) {
                  const QString cheqn = x.texto(QStringLiteral("CHEQN"));
                  return documentoTemDigitos(cheqn) ? numeroDocumento(cheqn) : QString();
                }),
      brancos(QStringLiteral("document number 2"), 8),
      brancos(QStringLiteral("document number 3"), 8),
      valorComSinal("amount 1", "VALOR"),
      constante(QStringLiteral("amount 2"), 16, QString(16, u'0')),
      constante(QStringLiteral("amount 3"), 16, QString(16, u'0')),
      campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO_EMP")),
  };
  return l;
}

void TSigaEscritores::GeraPagRetencao() { GeraLayout(LayoutPagRetencao()); }

// R.VALOR > 0 is tested on each share before the sum, so shares of 100 and -30 give 100, not 70. A
// sheet with a null BALCO meets neither STARTING WITH and stays out.
TSigaLayout TSigaEscritores::LayoutPagExtraorc() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("PagExtraorc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // The kind of financial document of the payment from 2024 on: a payment
    // of several kinds gives one row per kind. The court's layout of 2023
    // has none.
    const bool porTipo = r.ExercicioDaGeracao() >= 2024;
    // TIPO takes the first case that fits: account 3211 gives '3' even for a transfer; a transfer
    // gives the destination's TIPO_TCE2 unless blank, then '6' for TIPO 5, then '1'; no transfer
    // gives '4'. A destination not found makes both ED tests unknown and ends at '1'. Marker %2 is
    // empty or a whole column with its comma, hence ten or eleven positions in GROUP BY; ORDER BY
    // points before it and holds for both.
    return QStringLiteral(
               "SELECT CASE WHEN C.BALCO STARTING WITH '3211' THEN '3' "
               "WHEN B.TRANSFENTIDADE IS NOT NULL AND TRIM(ED.TIPO_TCE2) <> '' THEN ED.TIPO_TCE2 "
               "WHEN B.TRANSFENTIDADE IS NOT NULL AND ED.TIPO = 5 THEN '6' "
               "WHEN B.TRANSFENTIDADE IS NOT NULL THEN '1' ELSE '4' END AS TIPO, "
               "R.ORDPGSEQ AS PAGAMENTO, R.DTLAN AS DTPAG, D.NOME AS FORNCEDOR, D.INSMF AS CPF_CNPJ, "
               "E.BALCO, "
               "%1 AS BALCO_TCE, R.CHEQN, %2EXTRACT(YEAR FROM R.DTLAN) AS ANO, "
               "EXTRACT(MONTH FROM R.DTLAN) AS MES, SUM(R.VALOR) AS VALOR FROM RATEIO_PAGAMENTO R"
               " INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG"
               " INNER JOIN DESPES B ON B.PKEMP = R.PKEMP"
               " INNER JOIN DESFOR D ON D.CODIF = B.CODIF"
               " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA"
               " INNER JOIN DESCON E ON E.CONTA = R.CONTA"
               " LEFT JOIN TRANSFENTIDADE RE ON RE.PK_TRANSFENTIDADE = B.TRANSFENTIDADE"
               " LEFT JOIN TABEMPRESA ED ON ED.EMPRESA = RE.ENTIDADEDESTINO"
               " WHERE R.DTLAN BETWEEN :DTINI AND :DTFIM AND O.COMP = 'S' AND C.EXTRA = 'S' AND R.VALOR > 0"
               " AND (C.BALCO STARTING WITH '3211' OR C.BALCO STARTING WITH '3237')")
               .arg(contaComposta("E.BALCO_TCE", "E.EMPRESA", "E.SEQUENCIAL"),
                    porTipo
                        ? tipoDocFinan(r.perfil(), "R.TIPODOCFINAN") + QStringLiteral(" AS TIPODOCFINAN, ")
                        : QString()) +
           r.FiltroMensalEntidade +
           (porTipo ? QStringLiteral(
                          " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, R.TIPODOCFINAN ORDER BY 2, 3, 8")
                    : QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ORDER BY 2, 3, 8"));
  };
  l.Campos = {
      unidade(),
      campo(QStringLiteral("kind of payment"), 1, F::Texto, QStringLiteral("TIPO")),
      campo(QStringLiteral("payment order"), 10, F::Numero, QStringLiteral("PAGAMENTO")),
      data("payment date", "DTPAG"),
      campo(QStringLiteral("year"), 4, F::Numero, QStringLiteral("ANO")),
      montante(QStringLiteral("amount"), 16, QStringLiteral("VALOR")),
      constante(QStringLiteral("description"), 255,
                QStringLiteral("PAGAMENTO DE DESPESA EXTRA-ORÇAMENTARIA")),
      campo(QStringLiteral("creditor name"), 50, F::LimpaTexto, QStringLiteral("FORNCEDOR")),
      campo(QStringLiteral("creditor document"), 14, F::Digitos, QStringLiteral("CPF_CNPJ")),
      tipoDocumento("kind of creditor document", "CPF_CNPJ"),
      conta("bank account", "BALCO_TCE"),
      calculado(QStringLiteral("kind of financial document"), 1, F::Texto,
                [](const TSigaLinha& x) {
                  // A usable document number settles the kind as '1', whatever TIPODOCFINAN holds.
                  if (documentoTemDigitos(x.texto(QStringLiteral("CHEQN")))) return QStringLiteral("1");
                  // Has to come before TIPODOCFINAN is read: for these exercises the query does
                  // not select that column.
                  if (x.run().ExercicioDaGeracao() < 2024) return QStringLiteral("5");
                  // Without a number, '6' is passed on and other values, an empty one included,
                  // become '5'.
                  return x.texto(QStringLiteral("TIPODOCFINAN")) == u"6" ? QStringLiteral("6")
                                                                         : QStringLiteral("5");
                }),
      calculado(QStringLiteral("document number"), 8, F::Numero,
                [](const TSigaLinha& x) {
                  const QString cheqn = x.texto(QStringLiteral("CHEQN"));
                  // Writes 0 where PagRetencao leaves the number empty.
                  return documentoTemDigitos(cheqn) ? numeroDocumento(cheqn) : QStringLiteral("0");
                }),
      campo(QStringLiteral("payment order"), 20, F::Numero, QStringLiteral("PAGAMENTO")),
      competencia("competence", "ANO", "MES"),
  };
  return l;
}

// Unlike that of PagEmp2, this query does not filter on CHEQN, so payments with a null document
// are among its rows too. The check belongs to this local copy; LayoutPagExtraorc alone returns
// the record without it.
void TSigaEscritores::GeraPagExtraorc() {
  TSigaLayout l = LayoutPagExtraorc();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    if (x.texto(QStringLiteral("CHEQN")).isEmpty())
      GravaErro(NomeArquivoTXT.toUpper(), 40, QStringLiteral("PAGAMENTO"),
                QStringLiteral("(OP: ") + x.texto(QStringLiteral("PAGAMENTO")) + u')',
                QStringLiteral("NÚMERO DO DOCUMENTO VAZIO"), kSolucaoDocumento);
  };
  GeraLayout(l);
}
