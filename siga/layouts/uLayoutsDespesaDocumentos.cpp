// Layouts of the documents behind the payments of the month: invoices,
// payroll payments, travel allowances and other supporting documents.
#include "core/services/FuncoesBanco.h"
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga_despesa;

namespace {

// The last fields of an invoice and of another document: the competence,
// the organ and the liquidation.
std::vector<TSigaCampo> fimDoDocumento() {
  // Shared by LayoutNotaFisc and LayoutDocDiver, so both queries have to return ANO, MES, ORGAO
  // and SUBEM under these names. SUBEM is the NUMSUB of the payment, while the payroll and travel
  // layouts read NUMSUB directly.
  return {competencia("competence", "ANO", "MES"), numeroInicio("organ", 4, "ORGAO", 4),
          campo(QStringLiteral("liquidation number"), 10, F::Numero, QStringLiteral("SUBEM"))};
}

// The commitment E of a document paid in the month (P), its sheet C, entity,
// supplier D, organ and unit, and the conditions every such document meets.
QString juncoesDocumentoPago(const char* documento) {
  // The argument is the alias whose PKEMP leads to the commitment: "L" for invoices, "A" for the
  // other documents. The calling query must already have joined the payment as P and must leave C,
  // D, E and ENT free. The text ends inside the WHERE clause, so what the caller appends has to
  // start with AND, and further joins have to come before it.
  return QStringLiteral(
             " INNER JOIN DESPES E ON E.PKEMP = %1.PKEMP"
             " INNER JOIN DESDIS C ON C.FICHA = E.FICHA"
             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA"
             " INNER JOIN DESFOR D ON D.CODIF = E.CODIF")
             .arg(L1(documento)) +
         joinOrgaoUnidadeFicha("C") +
         QStringLiteral(" WHERE P.DTLAN BETWEEN :DTINI AND :DTFIM AND P.DTLAN IS NOT NULL AND C.EXTRA = 'N'");
}

// An empty amount of a document is written as zero (after its error row).
TSigaCampo valorDocumento(const char* coluna) {
  // The name is copied into a QString that the function below captures by value, so the field
  // stays valid after this call returns.
  const QString c = L1(coluna);
  return calculado(QStringLiteral("amount"), 16, F::Texto, [c](const TSigaLinha& x) {
    // The raw value is tested because it tells a missing amount from a real zero. Both branches
    // give the 16 characters of the field, and the error row for the missing amount is written by
    // the GeraNotaFisc and GeraDocDiver checks.
    return x.bruto(c).isNull() ? QString(16, u'0') : funcoes_tce::ValorZerosSemSinal(x.valor(c), 16);
  });
}

// The court's names of the kinds of supporting document.
const char* const kTiposDocumento[][2] = {
    {"3", "RPA - Serviços"},
    {"4", "Recibo Aluguel"},
    {"5", "Guia de Recolhimento - União"},
    {"6", "Guia de Recolhimento - Estado"},
    {"7", "Guia de Recolhimento - Entidade de Classe"},
    {"8", "Bilhete de Passagem"},
    {"9", "Folha de Pagamento"},
    {"10", "Folha de Pagamento - Abono FUNDEF"},
    {"11", "Sentença Judicial"},
    {"12", "Aviso de Débito"},
    {"13", "Repasse a Pessoas - Programa Federal"},
    {"14", "Número do Contrato - Operação de Crédito"},
    {"15", "Termo de Confissão de Dívida"},
    {"16", "Processo de Adiantamento"},
    {"17", "Devolução de Saldo de Convênio"},
    {"18", "Guia de Retenção"},
    {"19", "Fatura Telefônica"},
    {"20", "Fatura de Energia Elétrica"},
    {"21", "Fatura de Água"},
    {"22", "Termo de Convênio"},
    {"23", "Diárias"},
    {"24", "DAM - Documento de Arrecadação Municipal"},
    {"25", "Recibos de entidades"},
    {"26", "Auxílio Concedido"},
    {"27", "Subvenção Concedida"},
    {"28", "Contribuição"},
    {"29", "Recibos Cartórios"},
    {"30", "Fatura Correio"},
    {"31", "Indenizações"},
    {"32", "Restituições"},
    {"33", "Cupom Fiscal"},
    {"34", "Apólice de Seguro"},
    {"35", "Devolução de Tributos Municipais (Processo)"},
    {"36", "Gratificações"},
    {"37", "Contribuições Associativas"},
    {"38", "Rescisão Contrato de Trabalho"},
    {"39", "Cancelamento de RAP"},
    {"40", "Ajuda de Custo"},
    {"41", "Escritura Pública"},
    {"42", "Nota Fiscal Eletrônica"},
};

QString tipoDocumentoDiverso(const QString& codigo) {
  // Codes are compared as text after trimming, so " 5 " finds its entry but "05" does not.
  const QString c = codigo.trimmed();
  for (const auto& t : kTiposDocumento)
    if (c == QLatin1String(t[0])) return QString::fromUtf8(t[1]);
  // A blank code, or one that is not in the table, has no name. LayoutDocDiver then writes an
  // empty kind of document, and no error row is raised for it.
  return {};
}

}  // namespace

// Builds the invoice query with or without the object of the invoice. The flag changes the
// selected columns and the grouping together: 14 grouped columns without the object, 15 with it,
// and the sum stays last in both.
QString siga_despesa::consultaNotaFisc(const TSigaContexto& r, bool objeto) {
  // Goes from the invoice to its liquidation, matched by commitment and liquidation number, and
  // from there to the payment, whose date selects the month. Invoices numbered with twelve zeros
  // are left out, and so are those with a null number, since a comparison with null is not true.
  // The positions in GROUP BY follow the SELECT, so a column inserted before the sum means
  // renumbering both variants; ORDER BY 4, 5, 6 is commitment, payment date and invoice.
  return QStringLiteral(
             "SELECT C.PODER, OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, P.NEMPG, P.DTLAN AS DTPAG, A.NOTA, "
             "EXTRACT(YEAR FROM P.DTLAN) AS ANO, EXTRACT(MONTH FROM P.DTLAN) AS MES, A.SERIE, D.INSMF, "
             "D.NOME, A.DTLAN, E.TPEM, P.NUMSUB AS SUBEM, ") +
         (objeto ? QStringLiteral(
                       "CAST(SUBSTRING(A.OBJETO_NOTA FROM 1 FOR 120) AS VARCHAR(120)) AS OBJETO_NOTA, ")
                 : QString()) +
         QStringLiteral(
             "SUM(A.VALOR) AS VALOR FROM NOTA A"
             " INNER JOIN VIEWLIQ L ON L.PKEMP = A.PKEMP AND L.NUMSUB = A.NUMSUB") +
         cadeiaPagamento() + juncoesDocumentoPago("L") + QStringLiteral(" AND A.NOTA <> '000000000000'") +
         r.FiltroMensalEntidade +
         (objeto ? QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15")
                 : QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14")) +
         QStringLiteral(" ORDER BY 4, 5, 6");
}

TSigaLayout TSigaEscritores::LayoutNotaFisc() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("NotaFisc.txt");
  // The object is asked for because the last of the invoice's own fields reads OBJETO_NOTA.
  l.Consulta = [](const TSigaContexto& r) { return consultaNotaFisc(r, true); };
  // The record is three blocks in order: the start common to the payment files, the fields of the
  // invoice and the common end. The invoice number skips the first two characters and takes the
  // next ten, so "000000012345" is written as "0000012345".
  l.Campos = siga::campos::juntos(
      {inicioDoPagamento(),
       {
           calculado(QStringLiteral("invoice number"), 10, F::LimpaTexto,
                     [](const TSigaLinha& x) { return x.texto(QStringLiteral("NOTA")).mid(2, 10); }),
           campo(QStringLiteral("year"), 4, F::Numero, QStringLiteral("ANO")),
           campo(QStringLiteral("series"), 3, F::LimpaTexto, QStringLiteral("SERIE")),
           brancos(QStringLiteral("sub-series"), 3),
           calculado(QStringLiteral("issuer document"), 14, F::LimpaTexto,
                     [](const TSigaLinha& x) {
                       // A punctuated CNPJ takes 18 characters and would not fit; its 14 digits
                       // fill the field exactly.
                       return funcoes_tce::ExtraiDigitos(x.texto(QStringLiteral("INSMF")));
                     }),
           campo(QStringLiteral("issuer name"), 50, F::LimpaTexto, QStringLiteral("NOME")),
           tipoDocumento("kind of issuer document", "INSMF"),
           data("invoice date", "DTLAN"),
           valorDocumento("VALOR"),
           brancos(QStringLiteral("reserved"), 16),
           calculado(QStringLiteral("object"), 120, F::LimpaTexto,
                     [](const TSigaLinha& x) { return x.texto(QStringLiteral("OBJETO_NOTA")).left(120); }),
       },
       fimDoDocumento()});
  return l;
}

void TSigaEscritores::GeraNotaFisc() {
  TSigaLayout l = LayoutNotaFisc();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // VALOR is a sum, and SQL sums skip nulls, so it is null just when every invoice row of the
    // group has no amount. The record is still written, with the zeros of valorDocumento.
    if (x.bruto(QStringLiteral("VALOR")).isNull())
      GravaErro(NomeArquivoTXT.toUpper(), 49, QStringLiteral("NOTA FISCAL"), x.texto(QStringLiteral("NEMPG")),
                QStringLiteral("O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\", \"EMPENHOS\", NA ABA \"NOTA\""));
  };
  GeraLayout(l);
}

// Selects the payments of the month whose expense category starts with one of the given prefixes.
// The list needs at least one prefix, because an empty one would leave empty brackets in the SQL.
QString siga_despesa::consultaFolhaPgt(const TSigaContexto& r, const QStringList& categorias) {
  QStringList categoria;
  // The court's category code is preferred, and the commitment's own is used when the first is
  // null. The conditions are joined with OR inside brackets below; without the brackets the OR
  // would escape the filters of entity and period.
  for (const QString& c : categorias)
    categoria << QStringLiteral("COALESCE(CA.COD_TCE, D.CATEC) STARTING WITH '%1'").arg(c);
  // Gives one row for each commitment, payment date and liquidation, with the payments added up.
  // ANO is the year of the commitment, while COMP and MES come from the payment date; none of the
  // three is in the GROUP BY because they derive from dates that are. COALESCE around CHEQN keeps
  // the payments that have no value there: a null would make the NOT STARTING WITH test unknown
  // and drop them.
  return QStringLiteral(
             "SELECT TA.CODTCE AS UNIDADE, B.PODER, OG.CODTCE AS ORGAO, R.NEMPG, R.DTLAN AS DTPAG, "
             "D.DATAE, D.TPEM, "
             "D.PRODU, R.NUMSUB, EXTRACT(YEAR FROM D.DATAE) AS ANO, EXTRACT(YEAR FROM R.DTLAN) AS COMP, "
             "EXTRACT(MONTH FROM R.DTLAN) AS MES, SUM(R.VALOR) AS VAPAG FROM RATEIO_PAGAMENTO R"
             " INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG"
             " INNER JOIN DESPES D ON D.PKEMP = R.PKEMP"
             " INNER JOIN DESDIS B ON B.FICHA = D.FICHA"
             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA"
             " INNER JOIN DESFOR F ON F.CODIF = D.CODIF") +
         joinOrgaoUnidadeFicha("B") +
         QStringLiteral(
             " INNER JOIN TABCATEC CA ON CA.CATEGORIA = D.CATEGORIA AND CA.GRUPO = D.GRUPO"
             " AND CA.MODALIDADE = D.MODALIDADE AND CA.ELEMENTO = D.ELEMENTO AND CA.DESDOBRO = D.DESDOBRO"
             " WHERE R.VALOR > 0 AND B.EXTRA = 'N' AND O.COMP = 'S' AND R.DTLAN BETWEEN :DTINI AND "
             ":DTFIM") +
         r.FiltroMensalEntidade + QStringLiteral(" AND (") + categoria.join(QStringLiteral(" OR ")) +
         QStringLiteral(
             ") AND COALESCE(R.CHEQN, '') NOT STARTING WITH 'DESCON'"
             " GROUP BY TA.CODTCE, B.PODER, OG.CODTCE, R.NEMPG, R.DTLAN, D.DATAE, D.TPEM, D.PRODU, R.NUMSUB"
             " ORDER BY R.NEMPG");
}

TSigaLayout TSigaEscritores::LayoutFolhaPgt() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("FolhaPgt.txt");
  l.Consulta = [](const TSigaContexto& r) {
    return consultaFolhaPgt(r, {QStringLiteral("3.1"), QStringLiteral("31")});
  };
  // The competence of the payment is built from COMP and MES, which both come from the payment
  // date. ANO would not do there: a commitment of December 2023 paid in January 2024 has ANO 2023
  // but COMP 2024.
  l.Campos = siga::campos::juntos(
      {inicioDoPagamento(),
       {
           campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO")),
           campo(QStringLiteral("month of the payroll"), 2, F::Numero, QStringLiteral("MES")),
           campo(QStringLiteral("year of the payroll"), 4, F::Numero, QStringLiteral("ANO")),
           textoLongo("history", 120, "PRODU", 120),
           montante(QStringLiteral("amount paid"), 16, QStringLiteral("VAPAG")),
           competencia("competence of the payment", "COMP", "MES"),
           campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
           campo(QStringLiteral("liquidation number"), 10, F::LimpaTexto, QStringLiteral("NUMSUB")),
       }});
  return l;
}

void TSigaEscritores::GeraFolhaPgt() { GeraLayout(LayoutFolhaPgt()); }

namespace {

// The advance requests of travel allowances of the month with their trips
// and expenses.
QString consultaDiariaAdiantamento(const TSigaContexto& r) {
  // Trips and expenses are read by subqueries, so a request with several of them still gives one
  // row. Both dates come from the trip with the lowest key, not from the earliest departure or the
  // latest arrival, and a request without expenses gets 0 for quantity and total. The conditions
  // on D and the inner joins after E leave out requests that have no commitment or no paid
  // liquidation. The month of the request is padded to two digits, "3" to "03", so :MES has to be
  // given in that form.
  return QStringLiteral(
             "SELECT U.CODTCE AS UNIDADE, O.CODTCE AS ORGAO, E.NEMPG, D.NUMSUB, D.DTPAG, "
             "EXTRACT(YEAR FROM AD.DATASOLIC) AS ANO, EXTRACT(MONTH FROM AD.DATASOLIC) AS MES, "
             "AD.MATRICULAFOLHA AS MATRICULA, F.NOME, "
             "(SELECT FIRST 1 V.DATASAIDA FROM ADIANT_SOLIC_VIAGEM V WHERE V.IDSOLIC = AD.IDSOLIC "
             "ORDER BY V.PK_ADIANT_SOLIC_VIAGEM) AS DT_SAIDA, "
             "(SELECT FIRST 1 V.DATACHEGADA FROM ADIANT_SOLIC_VIAGEM V WHERE V.IDSOLIC = AD.IDSOLIC "
             "ORDER BY V.PK_ADIANT_SOLIC_VIAGEM) AS DT_CHEGADA, "
             "COALESCE((SELECT SUM(X.QUANT) FROM ADIANT_SOLIC_DESPESA X WHERE X.IDSOLIC = AD.IDSOLIC), 0) AS "
             "QTD, "
             "COALESCE((SELECT SUM(X.VLRLIBER) FROM ADIANT_SOLIC_DESPESA X WHERE X.IDSOLIC = AD.IDSOLIC), 0) "
             "AS VLR_TOTAL, "
             "CAST(SUBSTRING(AD.FINALIDADE FROM 1 FOR 250) AS VARCHAR(250)) AS OBJETO, "
             "'0' AS REGRA, '0' AS SUBREGRA, '1' AS NU_DIARIA FROM ADIANT_SOLICITACAO AD"
             " LEFT JOIN VIEWLIQ D ON D.IDSOLIC = AD.IDSOLIC"
             " LEFT JOIN DESPES E ON E.PKEMP = D.PKEMP"
             " INNER JOIN DESFOR F ON F.CODIF = E.CODIF"
             " INNER JOIN DESDIS S ON S.FICHA = E.FICHA"
             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = S.EMPRESA"
             " LEFT JOIN TABPODER PO ON PO.PODER = S.PODER"
             " LEFT JOIN TABORGAO O ON O.PODER = S.PODER AND O.ORGAO = S.ORGAO"
             " LEFT JOIN TABUNIDADE U ON U.PODER = S.PODER AND U.ORGAO = S.ORGAO AND U.UNIDADE = S.UNIDADE"
             " WHERE AD.TIPOSOLIC IN ('DM', 'DS') AND S.EXTRA = 'N' AND D.VADEM > 0 AND D.VAPAG > 0") +
         r.FiltroMensalEntidade +
         QStringLiteral(
             " AND LPAD(EXTRACT(MONTH FROM AD.DATASOLIC), 2, '0') = :MES AND EXTRACT(YEAR FROM AD.DATASOLIC) "
             "= :ANO"
             " ORDER BY E.NEMPG, AD.NUMSUB");
}

// The per-diem register of the liquidations of the month.
QString consultaDiariaCadastro(const TSigaContexto& r) {
  // Each register entry gives its own row with the quantity and total stored on it; nothing is
  // summed here. An entry is matched to its liquidation by commitment and liquidation number
  // together. The month is that of the liquidation, whereas consultaDiariaAdiantamento goes by the
  // date of the request.
  return QStringLiteral(
             "SELECT TA.CODTCE AS UNIDADE, OG.CODTCE AS ORGAO, B.NEMPG, A.NUMSUB, A.DTPAG, "
             "EXTRACT(YEAR FROM B.DATAE) AS ANO, EXTRACT(MONTH FROM B.DATAE) AS MES, E.MATRICULA, E.NOME, "
             "E.DT_SAIDA, E.DT_CHEGADA, E.QTD, E.VLR_TOTAL, CAST(SUBSTRING(E.MOTIVO FROM 1 FOR 250) AS "
             "VARCHAR(250)) AS OBJETO, "
             "'0' AS REGRA, '0' AS SUBREGRA, '1' AS NU_DIARIA FROM PAXTO_DIARIA E"
             " INNER JOIN VIEWLIQ A ON A.PKEMP = E.PKEMP AND A.NUMSUB = E.NUMSUB"
             " INNER JOIN DESPES B ON B.PKEMP = A.PKEMP"
             " INNER JOIN DESDIS C ON C.FICHA = B.FICHA"
             " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA") +
         joinOrgaoUnidadeFicha("C") + QStringLiteral(" WHERE C.EXTRA = 'N' AND A.VADEM > 0 AND A.VAPAG > 0") +
         r.FiltroMensalEntidade +
         QStringLiteral(
             " AND LPAD(EXTRACT(MONTH FROM A.DATAE), 2, '0') = :MES AND EXTRACT(YEAR FROM A.DATAE) = :ANO "
             "ORDER BY B.NEMPG, A.NUMSUB");
}

}  // namespace

// One record description serves two sources, and the flag chooses just the query. GeraDiaria
// decides which source applies.
TSigaLayout TSigaEscritores::LayoutDiaria(bool adiantamentos) const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Diaria.txt");
  l.Consulta = adiantamentos ? consultaDiariaAdiantamento : consultaDiariaCadastro;
  // Every column read here has to exist under the same alias in both travel queries, so a new
  // field means changing the two of them. The rule, the sub-rule and the number of allowances are
  // constants in both queries: 0, 0 and 1.
  l.Campos = siga::campos::juntos(
      {inicioDoPagamento(),
       {
           campo(QStringLiteral("registration number of the traveller"), 10, F::Texto,
                 QStringLiteral("MATRICULA")),
           campo(QStringLiteral("year"), 4, F::Numero, QStringLiteral("ANO")),
           campo(QStringLiteral("traveller name"), 50, F::Texto, QStringLiteral("NOME")),
           brancos(QStringLiteral("reserved"), 100),
           textoLongo("purpose", 200, "OBJETO", 200),
           data("departure date", "DT_SAIDA"),
           campo(QStringLiteral("rule"), 5, F::Numero, QStringLiteral("REGRA")),
           data("arrival date", "DT_CHEGADA"),
           campo(QStringLiteral("sub-rule"), 5, F::Numero, QStringLiteral("SUBREGRA")),
           campo(QStringLiteral("quantity"), 3, F::Numero, QStringLiteral("QTD")),
           montante(QStringLiteral("total amount"), 16, QStringLiteral("VLR_TOTAL")),
           competencia("competence", "ANO", "MES"),
           campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
           campo(QStringLiteral("liquidation number"), 10, F::LimpaTexto, QStringLiteral("NUMSUB")),
           campo(QStringLiteral("number of allowances"), 9, F::Numero, QStringLiteral("NU_DIARIA")),
       }});
  return l;
}

void TSigaEscritores::GeraDiaria() {
  // The source is chosen once, from the connected database, before the query runs. A single file
  // therefore never mixes advance requests with entries of the per-diem register.
  TSigaLayout l = LayoutDiaria(UsaNovoAdiantamento(dm_.Conexao));
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // The check adds an error row with the commitment and the liquidation, so that the entry can
    // be found. It does not stop the record, which goes out with an empty registration number.
    if (x.texto(QStringLiteral("MATRICULA")).isEmpty())
      GravaErro(NomeArquivoTXT.toUpper(), 198, QStringLiteral("DIÁRIA"),
                QStringLiteral("(EMPENHO Nº: ") + x.texto(QStringLiteral("NEMPG")) +
                    QStringLiteral(" - LIQUIDAÇÃO Nº: ") + x.texto(QStringLiteral("NUMSUB")) + u')',
                QStringLiteral("NÚMERO DA MATRICULA NÃO PODE SER VAZIO"),
                QStringLiteral("VERIFIQUE O FORMULÁRIO: DIÁRIA DA LIQUIDAÇÃO DO EMPENHO"));
  };
  GeraLayout(l);
}

TSigaLayout TSigaEscritores::LayoutDocDiver() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("DocDiver.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Follows the plan of the invoice query, but starts from the fiscal documents of the
    // liquidation and takes the commitment from the document itself, hence the "A" passed below.
    // CONTAINING ignores case in Firebird, so "Outros" in the liquidation's DOC is accepted too.
    // The 15 grouped columns are positions in the SELECT, with the sum after them, and ORDER BY 3,
    // 4, 5 is commitment, payment date and document number.
    return QStringLiteral(
               "SELECT OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, P.NEMPG, P.DTLAN AS DTPAG, A.NUMDOC, "
               "A.DESCR AS OBJETO, "
               "A.DATADOC, EXTRACT(YEAR FROM P.DTLAN) AS ANO, EXTRACT(MONTH FROM P.DTLAN) AS MES, A.SERIE, "
               "D.INSMF, "
               "D.NOME, E.TPEM, P.NUMSUB AS SUBEM, A.TIPODOC, SUM(A.VALORDOC) AS VALOR FROM "
               "VIEWLIQ_DOCFISCAL A"
               " INNER JOIN VIEWLIQ L ON L.PKEMP = A.PKEMP AND L.NUMSUB = A.NUMSUB") +
           cadeiaPagamento() + juncoesDocumentoPago("A") + QStringLiteral(" AND L.DOC CONTAINING 'OUTROS'") +
           r.FiltroMensalEntidade +
           QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15 ORDER BY 3, 4, 5");
  };
  // Uses the same start and end blocks as LayoutNotaFisc, but the middle is not interchangeable:
  // here the kind of the issuer's document comes before the document, and the name has 100
  // characters instead of 50.
  l.Campos = siga::campos::juntos(
      {inicioDoPagamento(),
       {
           campo(QStringLiteral("document number"), 10, F::LimpaTexto, QStringLiteral("NUMDOC")),
           campo(QStringLiteral("year"), 4, F::Numero, QStringLiteral("ANO")),
           tipoDocumento("kind of issuer document", "INSMF"),
           calculado(QStringLiteral("issuer document"), 14, F::LimpaTexto,
                     [](const TSigaLinha& x) {
                       return funcoes_tce::ExtraiDigitos(x.texto(QStringLiteral("INSMF")));
                     }),
           campo(QStringLiteral("issuer name"), 100, F::LimpaTexto, QStringLiteral("NOME")),
           campo(QStringLiteral("description"), 200, F::LimpaTexto, QStringLiteral("OBJETO")),
           calculado(QStringLiteral("kind of document"), 50, F::Texto,
                     [](const TSigaLinha& x) {
                       // The code is turned into its name first, then cleaned, and cut to the
                       // width of the field last, so the limit applies to the text that is
                       // actually written. The names in the table are all shorter than 50
                       // characters, so the cut matters just for longer ones added later.
                       return funcoes_tce::LimpaTextoTCE(
                                  tipoDocumentoDiverso(x.texto(QStringLiteral("TIPODOC"))))
                           .left(50);
                     }),
           data("document date", "DATADOC"),
           valorDocumento("VALOR"),
       },
       fimDoDocumento()});
  return l;
}

void TSigaEscritores::GeraDocDiver() {
  TSigaLayout l = LayoutDocDiver();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // The same test as for invoices, with a message that leads to the liquidation screen, where
    // these documents are entered. A document with a null amount is reported and still written
    // with zeros.
    if (x.bruto(QStringLiteral("VALOR")).isNull())
      GravaErro(NomeArquivoTXT.toUpper(), 49, QStringLiteral("DOC. FISCAL DIVERSOS"),
                x.texto(QStringLiteral("NEMPG")),
                QStringLiteral("O VALOR DO DOCUMENTO FISCAL ESTA VÁZIO PARA O EMPRENHO"),
                QStringLiteral(
                    "INFORME NO MODULO CONTAS MENU \"DESPESA\", \"LIQUIDAÇÃO\", DOCUMENTO TIPO \"OUTROS\""));
  };
  GeraLayout(l);
}
