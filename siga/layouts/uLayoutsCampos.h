// Field sources that the layouts of one area share, beside the general ones
// of SigaLayout.h (namespace siga), one namespace per area.
#pragma once

#include <QDate>
#include <memory>
#include <vector>

#include "core/data/Tdm.h"
#include "core/services/FuncoesTexto.h"
#include "siga/engine/SigaLayout.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/CamposComuns.h"
#include "siga/layouts/SigaEscritores.h"

// ---- plan, budget-law and budget layouts (uLayoutsPlano.cpp,
// uLayoutsOrcamento.cpp): the usual formats of a column under the
// court's name of the field.
namespace siga::orcamento {

using campos::numero;  // a number right-aligned with blanks
using campos::valor;   // an amount in 16, without sign

// Free text cleaned for the court.
inline TSigaCampo texto(const char* conteudo, int largura, const char* coluna) {
  return campos::limpo(conteudo, largura, coluna);
}

// A date as "ddmmyyyy", blanks when there is none.
inline TSigaCampo data(const char* conteudo, const char* coluna) {
  return campo(QString::fromLatin1(conteudo), 8, TSigaFormato::Digitos, QString::fromLatin1(coluna));
}

// The exercise of the run (_Mexer), as the budget layouts write it.
inline TSigaCampo mexer() {
  return calculado(QStringLiteral("exercise"), 4, TSigaFormato::Numero,
                   [](const TSigaLinha& l) { return l.run()._Mexer; });
}

}  // namespace siga::orcamento

// ---- commitments, payments and expense documents
// (uLayoutsDespesa.cpp, uLayoutsDespesaPagamento.cpp,
// uLayoutsDespesaDocumentos.cpp): field sources and SQL fragments.
namespace siga_despesa {

using F = TSigaFormato;

inline QString L1(const char* s) { return QString::fromLatin1(s); }

using siga::campos::data;           // "ddmmyyyy" of a date column; blanks for an empty date
using siga::campos::tipoDocumento;  // "2" for a document of 14 digits, else "1"

// The first fields of a record of a commitment's payment: the run's unit,
// the budget unit, the commitment number and the payment date.
inline std::vector<TSigaCampo> inicioDoPagamento() {
  return {siga::unidade(),
          siga::campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
          siga::campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("NEMPG")),
          data("payment date", "DTPAG")};
}

// Year and month ("yyyymm") of two columns, as a number of six.
inline TSigaCampo competencia(const char* conteudo, const char* colunaAno, const char* colunaMes) {
  const QString a = L1(colunaAno), m = L1(colunaMes);
  return siga::calculado(L1(conteudo), 6, F::Numero, [a, m](const TSigaLinha& l) {
    return l.texto(a).trimmed() + l.texto(m).trimmed().rightJustified(2, u'0');
  });
}

// The signed amount in cents, "-" in the first position of a negative one.
inline TSigaCampo valorComSinal(const char* conteudo, const char* coluna) {
  const QString c = L1(coluna);
  return siga::calculado(L1(conteudo), 16, F::Texto, [c](const TSigaLinha& l) {
    return funcoes_tce::ValorZerosComSinal(l.valor(c), 16);
  });
}

// A composite court account in the court's dotted form.
inline TSigaCampo conta(const char* conteudo, const char* coluna) {
  const QString c = L1(coluna);
  return siga::calculado(L1(conteudo), 34, F::Texto,
                         [c](const TSigaLinha& l) { return Tdm::MASCARA_PLANO(l.texto(c)); });
}

// The first characters of a column, read as a number.
inline TSigaCampo numeroInicio(const char* conteudo, int largura, const char* coluna, int primeiros) {
  const QString c = L1(coluna);
  return siga::calculado(L1(conteudo), largura, F::Numero,
                         [c, primeiros](const TSigaLinha& l) { return l.texto(c).left(primeiros); });
}

// Free text without line breaks, cleaned for the court, then cut.
inline TSigaCampo textoLongo(const char* conteudo, int largura, const char* coluna, int primeiros) {
  const QString c = L1(coluna);
  return siga::calculado(L1(conteudo), largura, F::Texto, [c, primeiros](const TSigaLinha& l) {
    return funcoes_tce::LimpaTextoTCE(funcoes_tce::RemoveQuebraLinha(l.texto(c))).left(primeiros);
  });
}

// A payment's document number holds a digit: it is a cheque or transfer
// number the court reads as a number.
inline bool documentoTemDigitos(const QString& cheqn) { return !SomenteNumeros(cheqn).trimmed().isEmpty(); }

// The document number of a payment, cleaned, as a number of eight.
inline QString numeroDocumento(const QString& cheqn) { return funcoes_tce::LimpaTextoTCE(cheqn).trimmed(); }

// ---- SQL fragments (fixed text; the aliases are the callers' own)

// The composite court account: court code, entity in two digits and the
// sequential or sheet number in four.
inline QString contaComposta(const char* balcoTce, const char* empresa, const char* sequencial) {
  return QStringLiteral("(%1 || RIGHT('00' || COALESCE(%2, 0), 2) || RIGHT('0000' || COALESCE(%3, 0), 4))")
      .arg(L1(balcoTce), L1(empresa), L1(sequencial));
}

// The court's kind of financial document of a payment apportionment, from
// the profile's table.
inline QString tipoDocFinan(const TSigaPerfil& perfil, const char* coluna) {
  QString r = QStringLiteral("CASE ") + L1(coluna);
  for (const TSigaDePara& t : perfil.TipoDocFinan)
    r += QStringLiteral(" WHEN '%1' THEN '%2'").arg(L1(t.de), L1(t.para));
  return r + QStringLiteral(" ELSE '%1' END").arg(L1(perfil.TipoDocFinanOutro));
}

// Organ and budget unit of a commitment: the former unit code CODLO_ANT
// ("ppoouu") of the commitment when it has one, else the sheet's. The codes
// are compared as text, so the lookups are outer joins made after the
// commitment is read (an inner join would let the organs and units drive the
// query); kOrgaoUnidadeAchados in the WHERE keeps the rows that found both.
inline QString joinOrgaoUnidade(const char* despes, const char* desdis) {
  const QString b = L1(despes), c = L1(desdis);
  return QStringLiteral(
             " LEFT JOIN TABORGAO OG ON LPAD(OG.PODER, 2, '0') || LPAD(OG.ORGAO, 2, '0') = "
             "COALESCE(SUBSTRING(%1.CODLO_ANT FROM 1 FOR 4), LPAD(%2.PODER, 2, '0') || LPAD(%2.ORGAO, 2, "
             "'0'))"
             " LEFT JOIN TABUNIDADE TA ON LPAD(TA.PODER, 2, '0') || LPAD(TA.ORGAO, 2, '0') || "
             "LPAD(TA.UNIDADE, 2, '0') = "
             "COALESCE(%1.CODLO_ANT, LPAD(%2.PODER, 2, '0') || LPAD(%2.ORGAO, 2, '0') || LPAD(%2.UNIDADE, 2, "
             "'0'))")
      .arg(b, c);
}
inline const char* const kOrgaoUnidadeAchados =
    " AND OG.PK_TABORGAO IS NOT NULL AND TA.PK_TABUNIDADE IS NOT NULL";

// Organ and budget unit of the sheet.
inline QString joinOrgaoUnidadeFicha(const char* desdis) {
  const QString c = L1(desdis);
  return QStringLiteral(
             " INNER JOIN TABORGAO OG ON OG.PODER = %1.PODER AND OG.ORGAO = %1.ORGAO"
             " INNER JOIN TABUNIDADE TA ON TA.PODER = %1.PODER AND TA.ORGAO = %1.ORGAO AND TA.UNIDADE = "
             "%1.UNIDADE")
      .arg(c);
}

// The payments P of the month of a liquidation L, through its sub-entries.
// Each payment counts once, however many apportionments it has, so the
// documents of the liquidation are not summed twice.
inline QString cadeiaPagamento() {
  return QStringLiteral(
      " INNER JOIN (SELECT DISTINCT S.PKEMP, S.NUMLIQ, P.NEMPG, P.NUMSUB, P.DTLAN FROM DESSUB S"
      " INNER JOIN RATEIO_PAGAMENTO P ON P.PKEMP = S.PKEMP AND P.NUMSUB = S.NUMSUB"
      " WHERE P.DTLAN BETWEEN :DTINI AND :DTFIM) P ON P.PKEMP = L.PKEMP AND P.NUMLIQ = L.NUMSUB");
}

// The invoices of the liquidations paid in the month; without `objeto` the
// query reads no object of the invoice (the registers before 2022 had none).
QString consultaNotaFisc(const TSigaContexto& r, bool objeto);
// The payroll payments of the month: personnel expenses whose court
// category (or the commitment's own) begins with one of `categorias`.
QString consultaFolhaPgt(const TSigaContexto& r, const QStringList& categorias);

}  // namespace siga_despesa

// ---- revenue, accounting movement, bank and non-budget flows, personnel
// expenditure and the consolidated files (uLayoutsReceita.cpp,
// uLayoutsReceitaMovimento.cpp, uLayoutsConsolidado.cpp).
namespace siga_receita {

// SQL of a composite court account: the court account, the entity in two
// digits and the bank account's sequential code (or the non-budget account)
// in four, zero-filled and cut to their last digits. The arguments are fixed
// column names of the queries.
QString contaComposta(const char* balco, const char* empresa, const char* numero);
// SQL of the court revenue code of an appropriation: the court code, else
// the origin code, else the local code, without dots.
QString codigoReceita(const char* tabela, const char* ficha);
// A deduction code (97...) is written as "1" followed by its characters 2 to 14.
QString codigoSemDeducao(const QString& codigo);
// "ddmmyyyy" of a date column, empty for a null date.
QString data(const TSigaLinha& l, const QString& coluna);
// "yyyymm" of a date column, empty for a null date.
QString anoMes(const TSigaLinha& l, const QString& coluna);
// The row's ANO followed by its MES in two digits.
QString anoMesDaLinha(const TSigaLinha& l);
// A court account in the chart's dotted mask, 34 positions.
TSigaCampo conta(const char* coluna);
// A signed amount of 16 positions ("-" in the first position when negative).
TSigaCampo comSinal(const char* conteudo, const char* coluna);
// The reference period "yyyymm" of the run, 6 positions.
TSigaCampo periodoDoMes();
// A composite court account split into its court account (:CONTA), entity
// (:UG) and account number (:NUMERO), for the per-row queries.
QList<QPair<QString, QVariant>> partesDaConta(const QString& composta);
// A date field "ddmmyyyy" of 8 positions.
TSigaCampo campoData(const char* conteudo, const char* coluna);
// The court revenue kind of the row's CODRE, 4 positions.
TSigaCampo tipoReceita(const char* conteudo);
// The two last fields of the non-budget flows: the month value computed per
// row, the value up to the month and 24 blanks; signed or not.
std::vector<TSigaCampo> camposFluxo(const char* doMes, const char* ateMes, const char* colunaAte,
                                    std::shared_ptr<Currency> mesValor, bool comSinal);
// The value of the second query's column (zero without a row); closes it.
Currency valorDaConsulta2(TSigaEscritores& r, const char* coluna);
// The exercise the run's year tests see (TSigaContexto::ExercicioDaGeracao).
int exercicioDoCliente(const TSigaContexto& r);

// The queries of the fuel, unpaid-commitment and bank-movement layouts, for
// the exercises that read them otherwise: the fuel with the cost centre of
// the requisition (`centroDeCusto` "R") or of its item ("I"); the unpaid
// commitments and their cancellations with the commitment's source of funds
// as the profile reads it; the bank movement of the open accounts
// of the accounts the profile reports (TSigaPerfil::SoContasBancariasAbertas).
QString consultaCombustivel(const char* centroDeCusto);
QString consultaRestoPagar(const TSigaContexto& r);
QString consultaMovRestoPagar(const TSigaContexto& r);
QString consultaMovBancaria(const TSigaContexto& r);

}  // namespace siga_receita
