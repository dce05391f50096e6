// Layouts of the monthly group: fuel of the vehicles, unpaid commitments and
// their cancellations, the movement of the bank accounts, the receipts and
// disbursements of the non-budget accounts and the personnel expenditure.
#include "core/data/Tdm.h"
#include "core/services/FuncoesNumero.h"
#include "core/services/FuncoesTexto.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga_receita;
using namespace funcoes_tce;
using F = TSigaFormato;

namespace {

// Nature of an unpaid commitment: the expense group digit with 2 and 4
// exchanged, as the court numbers them.
QString natureza(const QString& digito) {
  return QStringLiteral("CASE %1 WHEN '2' THEN '4' WHEN '4' THEN '2' ELSE %1 END").arg(digito);
}

// Source of funds of a commitment; the exercise 2023 took it from the
// remainder's own source code, the exercises that keep one code per sheet
// from the commitment's own code, else the sheet's.
QString fonteDoEmpenho(const TSigaContexto& r, const char* empenho) {
  // Both the alias in `empenho` and the alias B of the sheet (DESDIS) must exist in the query that
  // takes this text. The test for one code per sheet comes first, so such a profile keeps that
  // rule even in the exercise 2023.
  const QString e = QLatin1String(empenho);
  if (r.perfil().FonteCodigoUnico)
    return QStringLiteral("COALESCE(%1.FRC, %2)").arg(e, campos::fonteDaFicha(r, "B"));
  // In 2023 only the sheets of unpaid commitments (EXTRA 'S' with an account under 3211) look at
  // the commitment's own code. Other sheets take the joined pair of the sheet, whatever the
  // commitment holds.
  if (exercicioDoCliente(r) == 2023)
    return QStringLiteral(
               "CASE WHEN (B.EXTRA = 'S' AND B.BALCO LIKE '3211%') THEN COALESCE(%1.FRC, B.FONCODIGO) "
               "ELSE B.FONINDUSO||B.FONGRUPO END")
        .arg(e);
  // In SQL a concatenation with a null part is null as a whole. A commitment with only one of FRI
  // and FRG filled therefore falls back to the complete pair of the sheet, and halves of the two
  // sources are never mixed.
  return QStringLiteral("COALESCE(%1.FRI||%1.FRG, B.FONINDUSO||B.FONGRUPO)").arg(e);
}

// The court category CA of a commitment's former classification `catec`
// ("c.g.mm.ee.dd"), part by part; with `ficha`, the sheet's own part where
// the commitment has none.
QString categoriaAnterior(const char* catec, const char* ficha) {
  // Start positions count from 1, as SUBSTRING does, and step over the dots. For 3.3.90.39.05 the
  // parts are 3 (position 1), 3 (position 3), 90 (positions 5 and 6), 39 (8 and 9) and 05 (11 and
  // 12).
  const struct {
    const char* coluna;
    int de, tamanho;
  } partes[] = {
      {"CATEGORIA", 1, 1}, {"GRUPO", 3, 1}, {"MODALIDADE", 5, 2}, {"ELEMENTO", 8, 2}, {"DESDOBRO", 11, 2}};
  QStringList condicoes;
  for (const auto& p : partes) {
    const QString parte =
        QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(QLatin1String(catec)).arg(p.de).arg(p.tamanho);
    // COALESCE reacts to null, so a commitment whose classification is null takes all five parts
    // from the sheet. Without `ficha` the parts are compared as they are. The join is an inner
    // one, so a commitment whose five parts match no row of TABCATEC drops out of the result.
    condicoes << QStringLiteral("CA.%1 = %2")
                     .arg(QLatin1String(p.coluna),
                          ficha ? QStringLiteral("COALESCE(%1, %2.%3)")
                                      .arg(parte, QLatin1String(ficha), QLatin1String(p.coluna))
                                : parte);
  }
  // The closing space matters: the callers put WHERE directly after this text, and without it the
  // last condition and the keyword would run together.
  return QStringLiteral("INNER JOIN TABCATEC CA ON ") + condicoes.join(QStringLiteral(" AND ")) + u' ';
}

// The kind of a payment document as the court numbers it.
QString tipoDocumento(const char* coluna, const char* outro) {
  // The cast and the trim let numeric and padded text columns compare alike. Code 3 becomes 2 and
  // code 6 becomes 4; a null or unlisted code ends in the ELSE as 5. The extra WHEN arms of
  // `outro` come after the fixed ones, and CASE takes the first match, so they can add codes but
  // cannot change the meaning of 2, 3, 5 or 6.
  return QStringLiteral(
             "CASE TRIM(CAST(%1 AS VARCHAR(5))) WHEN '2' THEN '1' WHEN '3' THEN '2' WHEN '5' THEN '3' "
             "WHEN '6' THEN '4' %2 ELSE '5' END")
      .arg(QLatin1String(coluna), QLatin1String(outro));
}

}  // namespace

// ---------------------------------------------------------------- fuel

QString siga_receita::consultaCombustivel(const char* centroDeCusto) {
  // The caller names the alias whose CODCCUSTO leads to the cost centre, so one text can serve
  // databases that keep it in different tables. The alias must be one the query joins before
  // CENTROCUSTO, such as R for the requisition. The inner joins leave out vehicles without a
  // destination, and the sums give one line per group of plate, acquisition and fuel for the whole
  // period.
  return QStringLiteral(
             "SELECT V.PLACA, V.AQUISICAO, V.COMBUSTIVEL, SUM(I.QUAN2) AS CONSUMO, SUM(I.VATO2) AS VALOR "
             "FROM ICADREQ I INNER JOIN REQUI R ON R.REQUI = I.REQUI INNER JOIN CADEST C ON C.CADPRO = "
             "I.CADPRO "
             "INNER JOIN VEICULO V ON V.PLACA = I.PLACA INNER JOIN DESTINO D ON D.COD = V.DESTINO "
             "INNER JOIN CENTROCUSTO CC ON CC.CODCCUSTO = %1.CODCCUSTO "
             "WHERE I.PLACA IS NOT NULL AND I.QUAN2 > 0 AND R.DTPAG BETWEEN :DTINI AND :DTFIM "
             "GROUP BY V.PLACA, V.AQUISICAO, V.COMBUSTIVEL ORDER BY 1")
      .arg(QLatin1String(centroDeCusto));
}

// Building the layout reads nothing from the database. It only stores the query function and the
// field functions, which are run later, when GeraCombustivel hands the layout to GeraLayout. The
// other layouts of this group follow the same split.
TSigaLayout TSigaEscritores::LayoutCombustivel() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Combustivel.txt");
  // The requisitions of fuel carry no entity: every vehicle of the database.
  l.Consulta = [](const TSigaContexto&) { return consultaCombustivel("R"); };
  l.Campos = {
      unidade(),
      campo(QStringLiteral("plate"), 15, F::Texto, QStringLiteral("PLACA")),
      calculado(QStringLiteral("fuel"), 2, F::Numero,
                [](const TSigaLinha& x) {
                  // The letter is trimmed because a fixed-width column comes back padded with
                  // blanks, which would make each comparison fail. A letter outside the four known
                  // ones gives an empty text instead of a guessed code.
                  const QString c = x.texto(QStringLiteral("COMBUSTIVEL")).trimmed();
                  if (c == u"G") return QStringLiteral("01");
                  if (c == u"A") return QStringLiteral("02");
                  if (c == u"D") return QStringLiteral("03");
                  if (c == u"F") return QStringLiteral("05");
                  return QString();
                }),
      calculado(QStringLiteral("quantity"), 7, F::Texto,
                [](const TSigaLinha& x) {
                  // In thousandths from 2024; the court's layout of 2023 took hundredths.
                  const int casas = x.run().ExercicioDaGeracao() < 2024 ? 2 : 3;
                  // The scale and the width belong together: seven digits reach 99999.99 with two
                  // places but only 9999.999 with three. A monthly consumption of 10000 units or
                  // more therefore no longer fits the width from 2024 on.
                  return ValorZerosSemSinal(FormataDecimal(x.valor(QStringLiteral("CONSUMO")), casas), 7);
                }),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      periodoDoMes(),
  };
  return l;
}

void TSigaEscritores::GeraCombustivel() { GeraLayout(LayoutCombustivel()); }

// ---------------------------------------------------------------- unpaid commitments

QString siga_receita::consultaRestoPagar(const TSigaContexto& r) {
  const QString fonte = fonteDoEmpenho(r, "D");
  // The third character of a classification is its group digit. The court's own code is preferred,
  // then the former classification of the commitment, and the group of the sheet when that one is
  // null. A commitment with 4.4.90.51.00 and no court code yields 4, which `natureza` turns into
  // 2.
  const QString digito = QStringLiteral(
      "COALESCE(SUBSTRING(CASE WHEN COALESCE(CA.COD_TCE, '') <> '' THEN CA.COD_TCE ELSE D.CATEC_ANT END "
      "FROM 3 FOR 1), B.GRUPO)");
  // CALCULA_APAGAR gives the amounts still unpaid at the end of the period, so no start date is
  // used. Commitments without ANO_RESTO count under the year of their own date. The entity filter
  // is glued behind the WHERE conditions, so it must be empty or begin with AND. GROUP BY and
  // ORDER BY go by position: a new column needs both lists adjusted.
  return QStringLiteral(
             "SELECT DISTINCT COALESCE(D.ANO_RESTO, EXTRACT(YEAR FROM D.DATAE)) AS ANO_RESTO, %1 AS FONTE, "
             "%2 AS NATUREZA, SUM(A.APAGAR) AS VALOR FROM CALCULA_APAGAR(:DTFIM) A "
             "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
             "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
             "%3"
             "WHERE ((B.EXTRA = 'N') OR (B.EXTRA = 'S' AND B.BALCO LIKE '3211%')) ")
             .arg(fonte, natureza(digito), categoriaAnterior("D.CATEC_ANT", "B")) +
         r.FiltroMensalEntidade + QStringLiteral(" GROUP BY 1, 2, 3 ORDER BY 1, 2, 3");
}

TSigaLayout TSigaEscritores::LayoutRestoPagar() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("RestoPagar.txt");
  l.Consulta = consultaRestoPagar;
  l.Campos = {
      unidade(),
      periodoDoMes(),
      calculado(QStringLiteral("fixed code"), 2, F::Numero,
                [](const TSigaLinha&) { return QStringLiteral("1"); }),
      campo(QStringLiteral("source of funds"), 4, F::Numero, QStringLiteral("FONTE")),
      constante(QStringLiteral("fixed code"), 2, QStringLiteral("00")),
      constante(QStringLiteral("fixed code"), 4, QStringLiteral("0000")),
      campo(QStringLiteral("nature"), 2, F::Numero, QStringLiteral("NATUREZA")),
      campo(QStringLiteral("year of the commitments"), 4, F::Numero, QStringLiteral("ANO_RESTO")),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      montante(QStringLiteral("value, a second time"), 16, QStringLiteral("VALOR")),
      constante(QStringLiteral("zero value"), 16, QString(16, u'0')),
  };
  return l;
}

void TSigaEscritores::GeraRestoPagar() { GeraLayout(LayoutRestoPagar()); }

QString siga_receita::consultaMovRestoPagar(const TSigaContexto& r) {
  const QString fonte = fonteDoEmpenho(r, "A");
  // Unlike the query of the unpaid balances there is no fallback to the group of the sheet. A
  // commitment with neither a court code nor a former classification gives an empty digit, which
  // `natureza` passes on unchanged.
  const QString digito = QStringLiteral(
      "SUBSTRING(CASE WHEN COALESCE(CA.COD_TCE, '') <> '' THEN COALESCE(CA.COD_TCE, '') "
      "ELSE COALESCE(A.CATEC_ANT, '') END FROM 3 FOR 1)");
  // A cancellation is a commitment line with a negative VADEM, dated within the period, on a sheet
  // of unpaid commitments. The sum keeps its negative sign in VALOR. Column 3 can stay out of the
  // ORDER BY because it is the year of column 1 and so is already in order.
  return QStringLiteral(
             "SELECT DISTINCT A.DATAE, A.ANO_RESTO, EXTRACT(YEAR FROM A.DATAE) AS ANO, %1 AS FONTE, "
             "%2 AS NATUREZA, SUM(A.VADEM) AS VALOR FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
             "%3"
             "WHERE (A.VADEM < 0) AND A.DATAE BETWEEN :DTINI AND :DTFIM "
             "AND (B.EXTRA = 'S' AND B.BALCO LIKE '3211%') ")
             .arg(fonte, natureza(digito), categoriaAnterior("COALESCE(A.CATEC_ANT, '')", nullptr)) +
         r.FiltroMensalEntidade + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5 ORDER BY 1, 2, 4, 5");
}

TSigaLayout TSigaEscritores::LayoutMovRestoPagar() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MovRestoPagar.txt");
  l.Consulta = consultaMovRestoPagar;
  l.Campos = {
      unidade(),
      calculado(QStringLiteral("year and month of the movement"), 6, F::Numero,
                [](const TSigaLinha& x) { return anoMes(x, QStringLiteral("DATAE")); }),
      calculado(QStringLiteral("kind of movement"), 2, F::Numero,
                [](const TSigaLinha&) { return QStringLiteral("9"); }),
      campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO_RESTO")),
      campo(QStringLiteral("year of the movement"), 4, F::Numero, QStringLiteral("ANO")),
      campo(QStringLiteral("source of funds"), 4, F::Numero, QStringLiteral("FONTE")),
      brancos(QStringLiteral("reserved"), 2),
      brancos(QStringLiteral("reserved"), 4),
      campo(QStringLiteral("nature"), 2, F::Numero, QStringLiteral("NATUREZA")),
      campoData("date of the movement", "DATAE"),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
  };
  return l;
}

void TSigaEscritores::GeraMovRestoPagar() { GeraLayout(LayoutMovRestoPagar()); }

// ---------------------------------------------------------------- bank movement

QString siga_receita::consultaMovBancaria(const TSigaContexto& r) {
  // Closed accounts are left out unless the exercise reports them too.
  const QString abertas = r.perfil().SoContasBancariasAbertas
                              ? QStringLiteral(" AND (B.DATA_ENCERRA IS NULL) ")
                              : QStringLiteral(" ");
  // The same account expression goes into all three parts of the union. The opening balance and
  // the transfers of an account must carry identical text, or the final sort could not bring them
  // together.
  const QString conta = contaComposta("B.BALCO_TCE", "B.EMPRESA", "B.SEQUENCIAL");
  // This is a template filled twice, with the account, the document kind and the movement digit.
  // `abertas` begins with a blank in both of its forms, which keeps the entity filter added behind
  // it apart from :DTFIM.
  const QString transferencias =
      QStringLiteral(
          "SELECT %1, T.NTRANSF, T.DTLAN, T.NOME, COALESCE(T.CHEQN, CAST(T.NTRANSF AS VARCHAR(30))), %2, "
          "'%3', "
          "T.VALOR FROM TRANSFERENCIA T INNER JOIN DESCON B ON B.CONTA = T.CONTAORIGEM "
          "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
          "WHERE T.DTLAN BETWEEN :DTINI AND :DTFIM") +
      abertas;
  // The kind 98 of the suite is the court's 6 from 2024 on.
  const QString tipo =
      tipoDocumento("T.TIPODOCFINAN", r.ExercicioDaGeracao() < 2024 ? "WHEN '1' THEN '5'"
                                                                    : "WHEN '1' THEN '5' WHEN '98' THEN '6'");
  // The first part makes one opening line per account: credits less debits before the period, plus
  // entries named SALDO DE BALANCO whatever their date. Credits of 1000 and debits of 250 open
  // with 750.00. The casts fix the types and lengths for the union, whose later parts hold real
  // names and numbers. UNION drops identical lines, so the differing movement digit keeps the two
  // lines of one transfer apart. Firebird sorts nulls first, so the opening line, with its null
  // date, heads its account.
  return QStringLiteral(
             "SELECT %1 AS BALCO_TCE, 11111111 AS NTRANSF, CAST(NULL AS DATE) AS DTLAN, "
             "CAST('Saldo Inicial' AS VARCHAR(100)) AS NOME, CAST('Saldo Inicial' AS VARCHAR(30)) AS "
             "CHEQUE, "
             "'1' AS TIPO, '0' AS MOV, CAST(SUM(COALESCE(A.CREDI, 0)) - SUM(COALESCE(A.DEBIT, 0)) AS "
             "NUMERIC(18,2)) "
             "AS VALOR FROM ORDCAI A INNER JOIN DESCON B ON B.CONTA = A.CONTA "
             "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
             "WHERE (A.DTLAN < :DTINI OR UPPER(A.NOME) = 'SALDO DE BALANCO')")
             .arg(conta) +
         abertas + r.FiltroMensalEntidade + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7 UNION ") +
         transferencias.arg(conta, tipo, QStringLiteral("8")) + r.FiltroMensalEntidade +
         QStringLiteral(" UNION ") + transferencias.arg(conta, tipo, QStringLiteral("2")) +
         r.FiltroMensalEntidade + QStringLiteral(" ORDER BY 1, 3, 2, 7");
}

TSigaLayout TSigaEscritores::LayoutMovBancaria() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MovBancaria.txt");
  l.Consulta = [](const TSigaContexto& r) { return consultaMovBancaria(r); };
  // The opening line is known by its movement digit 0, which only the first part of the query
  // sets. It has no date of its own, so the period and date fields below both ask this test before
  // they touch DTLAN.
  auto abertura = [](const TSigaLinha& x) { return x.texto(QStringLiteral("MOV")).trimmed() == u"0"; };
  l.Campos = {
      calculado(QStringLiteral("exercise"), 4, F::Texto, [](const TSigaLinha& x) { return x.run()._Mexer; }),
      unidade(),
      conta("BALCO_TCE"),
      calculado(QStringLiteral("period"), 6, F::Texto,
                [abertura](const TSigaLinha& x) {
                  // The opening balance is reported in the month being generated, though its
                  // entries are older. For exercise 2024 and month 03 this gives 202403, and the
                  // date field gives 01032024. Both need `_mes` with two digits to fill their
                  // widths.
                  if (abertura(x)) return x.run()._Mexer + x.run()._mes;
                  return NumeroBrancosEsquerda(anoMes(x, QStringLiteral("DTLAN")), 6);
                }),
      campo(QStringLiteral("kind of movement"), 1, F::Numero, QStringLiteral("MOV")),
      constante(QStringLiteral("fixed code"), 1, QStringLiteral("0")),
      campo(QStringLiteral("history"), 100, F::LimpaTexto, QStringLiteral("NOME")),
      calculado(QStringLiteral("date"), 8, F::Texto,
                [abertura](const TSigaLinha& x) {
                  if (abertura(x)) return QStringLiteral("01") + x.run()._mes + x.run()._Mexer;
                  return data(x, QStringLiteral("DTLAN"));
                }),
      montante(QStringLiteral("value"), 16, QStringLiteral("VALOR")),
      campo(QStringLiteral("transfer number"), 8, F::Numero, QStringLiteral("NTRANSF")),
      campo(QStringLiteral("kind of document"), 1, F::Numero, QStringLiteral("TIPO")),
      campo(QStringLiteral("document number"), 8, F::Numero, QStringLiteral("CHEQUE")),
  };
  return l;
}

void TSigaEscritores::GeraMovBancaria() { GeraLayout(LayoutMovBancaria()); }

// ---------------------------------------------------------------- non-budget receipts and disbursements

namespace {

// The journal movement of the non-budget accounts (entry kinds 5 to 32 on
// the account's own court account), with the monthly entity filter.
QString diarioExtra(const QString& filtro) {
  // The text starts at FROM and ends inside the WHERE clause, so a caller puts its select list in
  // front and can add further AND conditions, then its grouping. The same holds for the two
  // fragments that follow. ENT is the only alias that all three have in common, which matters to
  // the one filter text they share.
  return QStringLiteral(
             "FROM CONDIA_TCE C INNER JOIN EXTRA X ON X.EXTRA = C.FICHA_DES AND X.EMPRESA = C.UG "
             "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.UG "
             "WHERE C.IE > 4 AND C.IE < 33 AND X.BALCO_TCE = C.BALCO ") +
         filtro;
}

// Revenue entries into non-budget accounts.
QString receitaExtra(const QString& filtro) {
  // RECTAB and DESCON give no column to the select lists built on this fragment, yet as inner
  // joins they leave out entries without a revenue code or a bank account. Removing them could
  // change the totals. The sheet leads to the non-budget account through FICHA_EXTRA together with
  // the entity.
  return QStringLiteral(
             "FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
             "INNER JOIN EXTRA J ON J.EMPRESA = B.EMPRESA AND J.EXTRA = B.FICHA_EXTRA "
             "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
             "B.EMPRESA "
             "INNER JOIN DESCON DC ON DC.CONTA = A.CONTA WHERE B.EXTRA = 'S' ") +
         filtro;
}

// Payments of the commitments of non-budget appropriations.
QString pagamentoExtra(const QString& filtro) {
  // Here B is the commitment and C the appropriation, while in the revenue fragment B is the
  // sheet, so conditions cannot be copied between them unchanged. The exclusion of the accounts
  // under 3237 stands inside the fragment, so the yearly and the monthly disbursement queries both
  // get it.
  return QStringLiteral(
             "FROM RATEIO_PAGAMENTO R INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG "
             "INNER JOIN DESPES B ON B.PKEMP = R.PKEMP INNER JOIN DESFOR F ON F.CODIF = B.CODIF "
             "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
             "INNER JOIN EXTRA EX ON EX.EMPRESA = C.EMPRESA AND EX.EXTRA = C.FICHA_EXTRA "
             "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA INNER JOIN DESCON DC ON DC.CONTA = "
             "R.CONTA "
             "WHERE C.EXTRA = 'S' AND EX.BALCO NOT LIKE '3237%' AND O.COMP = 'S' ") +
         filtro;
}

QString apagarDezembro(const QString& filtro, const QString& colunas) {
  // Only budget commitments (EXTRA 'N') are taken. The caller's columns may use A, B, D and ENT,
  // and where they contain a sum the caller must also add the GROUP BY.
  return QStringLiteral(
             "SELECT DISTINCT %1 FROM CALCULA_APAGAR(:DTFIM) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
             "INNER JOIN DESPES D ON D.PKEMP = A.PKEMP INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
             "WHERE (B.EXTRA = 'N') ")
             .arg(colunas) +
         filtro;
}

// The credit account of an unpaid commitment; one outside the liabilities
// goes to the court's account of unpaid commitments.
const char* const kContaCredito =
    "CASE WHEN COALESCE(D.BALCO_CREDITO, '') NOT STARTING WITH '2' THEN '2131101010200000000' "
    "ELSE D.BALCO_CREDITO || '000000' END";

TSigaCampo anoMesDoRegistro() {
  return calculado(QStringLiteral("year and month"), 6, F::Numero, anoMesDaLinha);
}

}  // namespace

TSigaLayout TSigaEscritores::LayoutIngressoExtOrc() {
  // The month's amount is not a column of the main query. The hook run before a record stores it
  // here, and the month field reads it from the same place. Shared ownership keeps the amount
  // alive after this method returns, since the hook and the fields outlive it inside the layout.
  // The hook also holds `this`, so the layout must not outlive the writer.
  auto mesValor = std::make_shared<Currency>();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("IngressoExtOrc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    const QString& f = r.FiltroMensalEntidade;
    // This query gives the total up to the end of the period, per year and account. UNION ALL is
    // required: with a plain UNION, a journal sum and a revenue sum of the same account and equal
    // amount would merge into one and be counted once. With 300 from the journal and 200 from
    // revenue, the outer query reports 500.
    QString sql = QStringLiteral(
                      "WITH TABELA AS (SELECT 'R' AS TIPO, EXTRACT(YEAR FROM C.DATAE) AS ANO, "
                      "CAST(:MES AS VARCHAR(2)) AS MES, ") +
                  contaComposta("C.BALCO", "C.UG", "C.FICHA_DES") +
                  QStringLiteral(" AS BALCO_TCE, SUM(C.CREDI) AS VALOR ") + diarioExtra(f) +
                  QStringLiteral(
                      " AND C.DATAE <= :DTFIM GROUP BY 1, 2, 3, 4 HAVING SUM(C.CREDI) > 0 "
                      "UNION ALL SELECT 'R', EXTRACT(YEAR FROM A.DTLAN), CAST(:MES AS VARCHAR(2)), ") +
                  contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA") +
                  QStringLiteral(", CAST(SUM(A.VAREC) AS NUMERIC(14,2)) ") + receitaExtra(f) +
                  QStringLiteral(
                      " AND J.BALCO NOT LIKE '3237%' AND A.DTLAN <= :DTFIM "
                      "AND SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95', '97') GROUP BY 1, 2, 3, 4 ");
    // The unpaid commitments are registered in December only.
    if (r._mes == u"12")
      sql += QStringLiteral("UNION ALL ") +
             apagarDezembro(f, QStringLiteral("'D', EXTRACT(YEAR FROM D.DATAE), '12', ") +
                                   QLatin1String(kContaCredito) + QStringLiteral(", SUM(A.APAGAR)")) +
             QStringLiteral(" GROUP BY 1, 2, 3, 4 ");
    // TIPO stays in the grouping, so receipts (R) and the unpaid commitments of December (D) of
    // one account remain separate lines. The hook relies on that, because it finds the month's
    // amount differently for each.
    return sql + QStringLiteral(
                     ") SELECT TIPO, ANO, MES, BALCO_TCE, SUM(VALOR) AS VALOR FROM TABELA "
                     "GROUP BY 1, 2, 3, 4 ORDER BY 4, 2, 1");
  };
  l.AntesDoRegistro = [this, mesValor](const TSigaLinha& x) {
    // An unpaid commitment is registered once, in December, so its total is also the amount of the
    // month. Returning here keeps the second query, which knows only receipts, from overwriting
    // it.
    if (x.texto(QStringLiteral("TIPO")).trimmed() == u"D") {
      *mesValor = x.valor(QStringLiteral("VALOR"));
      return;
    }
    const QString& f = FiltroMensalEntidade;
    // The account text is used in two ways: split into its parts for the journal, where the raw
    // columns are compared, and whole for revenue, where the composed expression is compared. Both
    // come from the BALCO_TCE of the current line.
    auto valores = partesDaConta(x.texto(QStringLiteral("BALCO_TCE")));
    valores.append({QStringLiteral("BALCO_TCE"), x.texto(QStringLiteral("BALCO_TCE")).trimmed()});
    // RDB$DATABASE has exactly one row, so the query always returns one line. A subquery whose
    // HAVING fails returns no row, which counts as null, and COALESCE turns it into 0. An account
    // with earlier receipts but none this month is thus written with a zero month and its running
    // total.
    AbreConsulta2(
        QStringLiteral("SELECT COALESCE((SELECT SUM(C.CREDI) ") + diarioExtra(f) +
            QStringLiteral(" AND C.DATAE BETWEEN :DTINI AND :DTFIM AND C.BALCO = :CONTA AND C.UG = :UG "
                           "AND C.FICHA_DES = :NUMERO HAVING SUM(C.CREDI) > 0), 0) + "
                           "COALESCE((SELECT SUM(A.VAREC) ") +
            receitaExtra(f) +
            QStringLiteral(" AND B.BALCO NOT LIKE '3237%' AND A.DTLAN BETWEEN :DTINI AND :DTFIM AND ") +
            contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA") +
            QStringLiteral(" = :BALCO_TCE), 0) AS VALOR2 FROM RDB$DATABASE"),
        valores);
    *mesValor = valorDaConsulta2(*this, "VALOR2");
  };
  l.Campos = campos::juntos(
      {{unidade(), anoMesDoRegistro(), conta("BALCO_TCE")},
       camposFluxo("receipts of the month", "receipts up to the month", "VALOR", mesValor, false)});
  return l;
}

// The court dropped these two files from 2025 on; the generators of earlier
// exercises write them with the same writers.
void TSigaEscritores::GeraIngressoExtOrc() {
  // The exercise is tested here and not in the layout, so the layout can still be built for a
  // later year. A text that is no number converts to 0 and counts as an earlier exercise.
  if (_Mexer.toInt() >= 2025) return;
  GeraLayout(LayoutIngressoExtOrc());
}

TSigaLayout TSigaEscritores::LayoutDesembExtOrc() {
  // The month's amount travels as in the receipts layout: the hook fills it before the fields of
  // the same record read it.
  auto mesValor = std::make_shared<Currency>();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("DesembExtOrc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    const QString& f = r.FiltroMensalEntidade;
    // The counterpart of the receipts query, with debits and payments in place of credits and
    // revenue. There is no TIPO column and no December part, so the positions in GROUP BY and
    // ORDER BY are one lower: 3 is the account here and 4 there.
    return QStringLiteral(
               "WITH TABELA AS (SELECT EXTRACT(YEAR FROM C.DATAE) AS ANO, CAST(:MES AS VARCHAR(2)) AS "
               "MES, ") +
           contaComposta("C.BALCO", "C.UG", "C.FICHA_DES") +
           QStringLiteral(" AS BALCO_TCE, SUM(C.DEBIT) AS VALOR_ATE_MES ") + diarioExtra(f) +
           QStringLiteral(
               " AND C.DATAE <= :DTFIM GROUP BY 1, 2, 3 HAVING SUM(C.DEBIT) > 0 "
               "UNION ALL SELECT EXTRACT(YEAR FROM R.DTLAN), CAST(:MES AS VARCHAR(2)), ") +
           contaComposta("EX.BALCO_TCE", "EX.EMPRESA", "EX.EXTRA") +
           QStringLiteral(", CAST(SUM(R.VALOR) AS NUMERIC(14,2)) ") + pagamentoExtra(f) +
           QStringLiteral(
               " AND R.DTLAN <= :DTFIM GROUP BY 1, 2, 3) "
               "SELECT ANO, MES, BALCO_TCE, SUM(VALOR_ATE_MES) AS VALOR_ATE_MES FROM TABELA "
               "GROUP BY 1, 2, 3 ORDER BY 3, 1");
  };
  l.AntesDoRegistro = [this, mesValor](const TSigaLinha& x) {
    const QString& f = FiltroMensalEntidade;
    auto valores = partesDaConta(x.texto(QStringLiteral("BALCO_TCE")));
    valores.append({QStringLiteral("BALCO_TCE"), x.texto(QStringLiteral("BALCO_TCE")).trimmed()});
    // The conditions on account and filter must match those of the main query, with only the date
    // range narrowed to the month. Otherwise the month could show an amount that the running total
    // does not contain.
    AbreConsulta2(
        QStringLiteral("SELECT COALESCE((SELECT SUM(C.DEBIT) ") + diarioExtra(f) +
            QStringLiteral(" AND C.DATAE BETWEEN :DTINI AND :DTFIM AND C.BALCO = :CONTA AND C.UG = :UG "
                           "AND C.FICHA_DES = :NUMERO HAVING SUM(C.DEBIT) > 0), 0) + "
                           "COALESCE((SELECT SUM(R.VALOR) ") +
            pagamentoExtra(f) + QStringLiteral(" AND R.DTLAN BETWEEN :DTINI AND :DTFIM AND ") +
            contaComposta("EX.BALCO_TCE", "EX.EMPRESA", "EX.EXTRA") +
            QStringLiteral(" = :BALCO_TCE), 0) AS VALOR FROM RDB$DATABASE"),
        valores);
    *mesValor = valorDaConsulta2(*this, "VALOR");
  };
  l.Campos = campos::juntos({{unidade(), anoMesDoRegistro(), conta("BALCO_TCE")},
                             camposFluxo("disbursements of the month", "disbursements up to the month",
                                         "VALOR_ATE_MES", mesValor, false)});
  return l;
}

void TSigaEscritores::GeraDesembExtOrc() {
  if (_Mexer.toInt() >= 2025) return;
  GeraLayout(LayoutDesembExtOrc());
}

// ---------------------------------------------------------------- personnel expenditure

namespace {

// The expense categories of personnel expenditure (LIKE patterns).
const char* const kCategoriasPessoal[] = {
    "3.1.20%",       "3.1.22%",       "3.1.31%",       "3.1.32%",       "3.1.35%",       "3.1.36%",
    "3.1.40%",       "3.1.41%",       "3.1.42%",       "3.1.45%",       "3.1.46%",       "3.1.50%",
    "3.1.60%",       "3.1.67%",       "3.1.71%",       "3.1.72%",       "3.1.73%",       "3.1.74%",
    "3.1.75%",       "3.1.76%",       "3.1.93%",       "3.1.94%",       "3.1.99%",       "3.1.__.04%",
    "3.1.__.11%",    "3.1.90.12%",    "3.1.__.16%",    "3.1.90.17%",    "3.1.__.41%",    "3.1.__.67%",
    "3.1.90.91.01%", "3.1.90.91.02%", "3.1.90.91.08%", "3.1.90.91.11%", "3.1.90.91.14%", "3.1.90.91.17%",
    "3.1.90.91.20%", "3.1.90.91.25%", "3.1.90.91.26%", "3.1.90.91.27%", "3.1.90.91.97%", "3.1.90.91.99%",
    "3.1.90.92.04%", "3.1.90.92.11%", "3.1.90.92.12%", "3.1.90.92.16%", "3.1.90.92.17%", "3.1.90.92.91%",
    "3.1.90.92.94%", "3.1.90.92.96%", "3.1.90.92.99%", "3.1.90.94.01%", "3.1.90.94.02%", "3.1.90.94.14%",
    "3.1.90.94.15%", "3.1.90.94.99%", "3.1.__.96%",    "3.1.__.99%",    "3.1.91.91.99%", "3.1.91.92.91%",
    "3.1.91.92.96%", "3.1.91.92.99%", "3.1.91.94.99%", "3.1.95.91%",    "3.1.95.92%",    "3.1.95.94%",
    "3.1.96.91%",    "3.1.96.92%",    "3.1.96.94%",    "3.1.__.07%",    "3.1.__.13%",    "3.1.90.92.07%",
    "3.1.90.92.13%", "3.1.91.91.51%", "3.1.91.91.52%", "3.1.91.91.53%", "3.1.91.91.54%", "3.1.91.92.13%",
    "3.1.91.94.51%", "3.1.90.05.01%", "3.1.90.05.03%", "3.1.90.04.04%", "3.1.90.05.09%", "3.1.90.05.10%",
    "3.1.90.05.98%", "3.1.90.05.99%", "3.1.90.92.05%", "3.1.90.01%",    "3.1.90.91.09%", "3.1.90.91.12%",
    "3.1.90.91.15%", "3.1.90.91.18%", "3.1.90.91.23%", "3.1.90.91.24%", "3.1.90.91.28%", "3.1.90.91.29%",
    "3.1.90.92.01%", "3.1.90.94.03%", "3.1.90.94.04%", "3.1.90.03%",    "3.1.90.91.10%", "3.1.90.91.13%",
    "3.1.90.91.16%", "3.1.90.91.19%", "3.1.90.91.30%", "3.1.90.91.31%", "3.1.90.91.36%", "3.1.90.91.37%",
    "3.1.90.92.59%", "3.1.90.94.06%", "3.1.90.94.13%", "3.1.90.92.03%", "3.1.90.05.05%", "3.1.90.05.06%",
    "3.1.90.05.07%", "3.1.90.05.08%", "3.3.__.34%",
};

QString categoriasPessoal() {
  QStringList partes;
  for (const char* p : kCategoriasPessoal)
    partes << QStringLiteral("COALESCE(B.CATEC_STN, B.CATEC) LIKE '%1'").arg(QLatin1String(p));
  // The outer parentheses are needed because the result is joined to other conditions with AND.
  // AND binds tighter than OR, so without them a line matching any middle pattern would pass
  // regardless of period and entity.
  return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace

TSigaLayout TSigaEscritores::LayoutDespPessoal() {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("DespPessoal.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Both halves of the union share this text, which keeps their columns 6 to 12 in step. It
    // begins inside the select list and ends after the common joins, so each half puts its own
    // five columns before it and its own joins behind it. The month is padded to two digits: March
    // 2024 gives 202403.
    const QString comum =
        QStringLiteral(
            "A.DTLAN AS DATA_PAGAMENTO, EXTRACT(YEAR FROM A.DTLAN) || "
            "LPAD(EXTRACT(MONTH FROM A.DTLAN), 2, '0') AS ANOMES, DE.NEMPG AS EMPENHO, ") +
        contaComposta("DC.BALCO_TCE", "DC.EMPRESA", "DC.SEQUENCIAL") + QStringLiteral(" AS BALCO_TCE, ") +
        tipoDocumento("A.TIPODOCFINAN", "") +
        QStringLiteral(
            " AS TIPO_PAGTO, A.CHEQN AS DETALHE_PAGTO, SUM(A.VALOR) AS VAPAG "
            "FROM RATEIO_PAGAMENTO A INNER JOIN DESSUB DS ON DS.PKEMP = A.PKEMP AND DS.NUMSUB = A.NUMSUB "
            "INNER JOIN VIEWLIQ V ON V.PKEMP = DS.PKEMP AND V.NUMSUB = DS.NUMLIQ "
            "INNER JOIN DESPES DE ON DE.PKEMP = A.PKEMP INNER JOIN DESDIS B ON B.FICHA = DE.FICHA "
            "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
            "INNER JOIN DESCON DC ON DC.CONTA = A.CONTA ");
    // The shared conditions of both halves. Payments whose document text contains DESCON are left
    // out, and so are those with a null CHEQN, because NOT LIKE on null is not true.
    const QString pagamentos =
        QStringLiteral("WHERE A.DTLAN BETWEEN :DTINI AND :DTFIM AND A.CHEQN NOT LIKE '%DESCON%' ") +
        r.FiltroMensalEntidade + QStringLiteral(" AND ") + categoriasPessoal();
    // Half 1 takes commitments of the current budget, with function and source read from the
    // sheet. Half 2 takes unpaid commitments and reads them from the commitment's former codes.
    // Both admit only function 08 with source 29, or 10 with 14. Half 2 uses left joins, so a
    // payment whose former unit has no match is still reported, with empty organ or unit.
    // Positions 1 to 11 are grouped and the twelfth is the sum; the order is payment date,
    // commitment, kind.
    return QStringLiteral(
               "SELECT '1' AS TIPO, OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, EXTRACT(YEAR FROM DE.DATAE) AS "
               "ANO_EMPENHO, "
               "CASE WHEN ((B.FUNCAO = '08') OR (B.FONCODIGO = '29')) THEN '5' ELSE "
               "DE.ORIG_RECURSO_PESSOAL_BA END "
               "AS ORIG_RECURSO_PESSOAL_BA, ") +
           comum +
           QStringLiteral(
               "INNER JOIN TABORGAO OG ON OG.PODER = B.PODER AND OG.ORGAO = B.ORGAO "
               "INNER JOIN TABUNIDADE TA ON TA.PODER = B.PODER AND TA.ORGAO = B.ORGAO AND TA.UNIDADE = "
               "B.UNIDADE ") +
           pagamentos +
           QStringLiteral(
               " AND B.EXTRA = 'N' AND ((B.FUNCAO IN ('08') and B.FONCODIGO IN ('29')) or "
               "(B.FUNCAO IN ('10') and B.FONCODIGO IN ('14'))) GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "
               "UNION ALL SELECT '2', OG.CODTCE, TA.CODTCE, DE.ANO_RESTO, "
               "CASE WHEN ((SUBSTRING(DE.CFPRO_ANT FROM 1 FOR 2) = '08') OR (DE.FRC = '29')) THEN '5' "
               "ELSE DE.ORIG_RECURSO_PESSOAL_BA END, ") +
           comum +
           QStringLiteral(
               "LEFT JOIN TABORGAO OG ON OG.PODER || OG.ORGAO = SUBSTRING(DE.CODLO_ANT FROM 1 FOR 4) "
               "LEFT JOIN TABUNIDADE TA ON TA.PODER || TA.ORGAO || TA.UNIDADE = DE.CODLO_ANT ") +
           pagamentos +
           QStringLiteral(
               " AND (B.EXTRA = 'S' AND SUBSTRING(B.BALCO FROM 1 FOR 4) IN ('3211')) AND "
               "((SUBSTRING(DE.CFPRO_ANT FROM 1 FOR 2) IN ('08') AND DE.FRC IN ('29')) OR "
               "(SUBSTRING(DE.CFPRO_ANT FROM 1 FOR 2) IN ('10') AND DE.FRC IN ('14'))) "
               "GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 ORDER BY 6, 8, 1");
  };
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // The query sets the origin to 5 for function 08 or source 29, so only the lines of function
    // 10 can arrive here without one. The hook merely records the error with the commitment's
    // number and year; it returns nothing and does not hold back the record.
    if (!x.texto(QStringLiteral("ORIG_RECURSO_PESSOAL_BA")).trimmed().isEmpty()) return;
    GravaErro(Maiusculo(NomeArquivoTXT), 40, QStringLiteral("DESPESA COM PESSOAL"),
              QStringLiteral("(EMPENHO: ") + x.texto(QStringLiteral("EMPENHO")) + QStringLiteral(" ANO: ") +
                  x.texto(QStringLiteral("ANO_EMPENHO")) + u')',
              QStringLiteral("ORIGEM DO RECURSO TCE VAZIO"),
              QStringLiteral("INFORME NO MODULO CONTAS, CADASTRO DE EMPENHO\""));
  };
  l.Campos = {
      unidade(),
      campo(QStringLiteral("year and month of the payment"), 6, F::Numero, QStringLiteral("ANOMES")),
      campo(QStringLiteral("kind of commitment"), 1, F::Texto, QStringLiteral("TIPO")),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("EMPENHO")),
      campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO_EMPENHO")),
      campoData("payment date", "DATA_PAGAMENTO"),
      campo(QStringLiteral("commitment number, a second time"), 10, F::Numero, QStringLiteral("EMPENHO")),
      conta("BALCO_TCE"),
      campo(QStringLiteral("kind of payment document"), 1, F::Texto, QStringLiteral("TIPO_PAGTO")),
      campo(QStringLiteral("document number"), 8, F::Numero, QStringLiteral("DETALHE_PAGTO")),
      montante(QStringLiteral("amount paid"), 16, QStringLiteral("VAPAG")),
      campo(QStringLiteral("origin of the resources"), 1, F::Texto,
            QStringLiteral("ORIG_RECURSO_PESSOAL_BA")),
      brancos(QStringLiteral("reserved"), 50),
  };
  return l;
}

void TSigaEscritores::GeraDespPessoal() { GeraLayout(LayoutDespPessoal()); }
