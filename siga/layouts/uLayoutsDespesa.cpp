// Layouts of the commitments of the month: the commitments themselves (in
// parts of 97), their reinforcements and annulments, the two files the court
// keeps without records, and the liquidations.
#include "siga/layouts/LayoutsLicitacaoComum.h"
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga_despesa;
using namespace Qt::StringLiterals;

namespace {

// The court's kinds of commitment: ordinary, global, advance, estimated.
QString tipoEmpenho(const QString& tpem) {
  // The code is compared without its padding. A code that is none of the three listed, a blank one
  // included, falls through to "3", so the field is filled for every commitment.
  const QString t = tpem.trimmed();
  if (t == u"ES") return QStringLiteral("1");
  if (t == u"GL") return QStringLiteral("2");
  if (t == u"AD") return QStringLiteral("4");
  return QStringLiteral("3");
}

// A process number goes to the exemption field for direct purchases and
// unenforceable tenders, to the tender field otherwise.
bool processoDeDispensa(const TSigaLinha& x) {
  // Either sign is enough: the modality of the linked tender or the legal basis typed on the
  // commitment. MODLIC comes through a LEFT JOIN, so a commitment without a tender record is
  // decided by FUNDLEGAL alone.
  const QString modlic = x.texto(QStringLiteral("MODLIC")).trimmed();
  // Eight characters are the length of both words compared below, so "INEXIGIBILIDADE" is cut to
  // "INEXIGIB" and matches whatever follows. The comparison is case-sensitive and the text is not
  // trimmed first.
  const QString fund = x.texto(QStringLiteral("FUNDLEGAL")).left(8);
  return modlic == u"DI01" || modlic == u"IN01" || fund == u"DISPENSA" || fund == u"INEXIGIB";
}

// Gives the process number to the field that asks for it and an empty text to the other.
// LayoutEmpenho calls it twice, with false for the tender number and true for the exemption
// process, so a number lands in exactly one of the two. With MODLIC "DI01" the first call returns
// empty and the second returns NUMPRO. A blank NUMPRO leaves both empty.
QString numeroLicitacao(const TSigaLinha& x, bool dispensa) {
  const QString numpro = x.texto(QStringLiteral("NUMPRO"));
  if (numpro.trimmed().isEmpty()) return {};
  return processoDeDispensa(x) == dispensa ? numpro : QString();
}

// RATEIO is "S" when the sheet has modality 71, and such a commitment counts as having no contract
// even if a number is recorded. The contract number and the S/N flag both ask this function, which
// keeps the two fields in agreement.
bool temContrato(const TSigaLinha& x) {
  return x.texto(QStringLiteral("RATEIO")) != u"S" &&
         !x.texto(QStringLiteral("CONTRATO_TCE")).trimmed().isEmpty();
}

// The digits of the first competence of an expense of an earlier
// exercise (element 92); other elements have none.
QString digitosCompetenciaOriginaria(const TSigaLinha& x) {
  // Six zeros stand for "no competence" and have the same length as a real one, so the length
  // check in GeraEmpenho raises no row for the other elements.
  if (x.texto(QStringLiteral("ELEMENTO")).trimmed() != u"92") return QStringLiteral("000000");
  // Only the separators go; nothing is padded or reordered here. "2023/05" gives "202305", while
  // "5/2023" gives "52023", whose five digits GeraEmpenho reports.
  const QString d = SomenteDigitosRegEx(x.texto(QStringLiteral("ANOMES_DEA_MIRVO"))).trimmed();
  return d.isEmpty() ? QStringLiteral("000000") : d;
}

// Sheet, entity, organ and unit of a commitment A. The sheet is reached from
// the commitments of the month (A.FICHA + 0 keeps the sheet index of DESPES
// out of the plan: ANDed with the date index, it made the server read the
// month's commitments again for every sheet of the entity).
const char* const kJoinFicha =
    " INNER JOIN DESDIS B ON B.FICHA = A.FICHA + 0"
    " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA";

}  // namespace

// Describes the record and the query without running them; GeraEmpenho adds the checks and starts
// the generation. The exercise is read once here and copied into the field that depends on it.
TSigaLayout TSigaEscritores::LayoutEmpenho() const {
  const int exercicio = ExercicioDaGeracao();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Empenho.txt");
  l.RegistrosPorParte = 97;
  l.Consulta = [](const TSigaContexto& r) {
    // Each CASE takes the first value that is filled: for NUMPRO the court number on the
    // commitment, then the one on the tender, then PROCLIC. A null also moves on to the next
    // choice, because TRIM of null compared with '' is not true. The joins to the supplier and to
    // TABCATEC are inner, so a commitment without a match there is left out, while tender and
    // contract are optional. Reinforcements and negative amounts are excluded because LayoutMovEmp
    // selects them.
    return QStringLiteral(
               "SELECT TA.CODTCE AS UNIDADE, OG.CODTCE AS ORGAO, "
               "CASE WHEN TRIM(A.LICITACAO_TCE) <> '' THEN A.LICITACAO_TCE WHEN TRIM(CL.CODTCE) <> '' THEN "
               "CL.CODTCE "
               "ELSE A.PROCLIC END AS NUMPRO, "
               "CASE PA.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END AS "
               "TIPO_PROJATIV, "
               "COALESCE(NULLIF(TRIM(PA.PROJATIV_TCE), ''), B.PROJATIV) AS PROJATIV, ") +
           siga::campos::fonteDaFicha(r, "B") +
           QStringLiteral(
               " AS FONTE, "
               "CASE WHEN TRIM(CA.COD_TCE) <> '' THEN REPLACE(CA.COD_TCE, '.', '') ELSE REPLACE(A.CATEC, "
               "'.', '') END AS CATEC, "
               "CASE WHEN B.MODALIDADE = '71' THEN 'S' ELSE 'N' END AS RATEIO, "
               "CASE WHEN TRIM(A.CONTRATO_TCE) <> '' THEN A.CONTRATO_TCE WHEN TRIM(CT.CONTRATONUM) <> '' "
               "THEN CT.CONTRATONUM "
               "ELSE CAST(A.CONTRATO AS VARCHAR(16)) END AS CONTRATO_TCE, "
               "EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES, B.FONRO AS "
               "COD_ACOMPANHAMENTO, "
               "A.ELEMENTO, A.ANOMES_DEA_MIRVO, A.PKEMP, A.NEMPG, A.FUNDLEGAL, CL.MODLIC, A.VADEM, A.PRODU, "
               "A.TPEM, "
               "A.DATAE, C.NOME, C.INSMF, C.CODIF, B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA "
               "FROM DESPES A") +
           L1(kJoinFicha) + joinOrgaoUnidadeFicha("B") +
           QStringLiteral(
               " INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
               " INNER JOIN TABCATEC CA ON CA.CATEGORIA = A.CATEGORIA AND CA.GRUPO = A.GRUPO"
               " AND CA.MODALIDADE = A.MODALIDADE AND CA.ELEMENTO = A.ELEMENTO AND CA.DESDOBRO = A.DESDOBRO"
               " LEFT JOIN CADLICITACAO CL ON CL.NLICITACAO = A.NUMLIC"
               " LEFT JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO") +
           siga::lic::juncaoPorNumero(u"PA"_s, u"TABPROJATIV"_s, {numeroDoCodigo(u"T.PROJATIV"_s)},
                                      {u"TIPO"_s, u"PROJATIV_TCE"_s}, u"SELECT PROJATIV FROM DESDIS"_s,
                                      {u"B.PROJATIV"_s}) +
           QStringLiteral(" WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND (A.REFORCO = 'N' OR A.REFORCO IS NULL)") +
           r.FiltroMensalEntidade + QStringLiteral(" AND A.DATAE BETWEEN :DTINI AND :DTFIM ORDER BY A.NEMPG");
  };
  // The order and widths of this list shape the record, and the column names must match the
  // aliases of the query. Several selected columns are no field of their own but are read by the
  // functions: RATEIO, MODLIC, FUNDLEGAL, ELEMENTO and ANOMES_DEA_MIRVO here, PKEMP and CODIF in
  // the messages of GeraEmpenho. Taking one out of the SELECT breaks those readers.
  l.Campos = {
      unidade(),
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("NEMPG")),
      calculado(QStringLiteral("tender number"), 36, F::Texto,
                [](const TSigaLinha& x) { return numeroLicitacao(x, false); }),
      campo(QStringLiteral("year of the commitment"), 4, F::Numero, QStringLiteral("ANO")),
      campo(QStringLiteral("kind of project or activity"), 1, F::Texto, QStringLiteral("TIPO_PROJATIV")),
      campo(QStringLiteral("project or activity"), 4, F::Numero, QStringLiteral("PROJATIV")),
      campo(QStringLiteral("source of funds"), 4, F::Numero, QStringLiteral("FONTE")),
      calculado(QStringLiteral("tracking code"), 4, F::Texto,
                [](const TSigaLinha& x) {
                  const QString c = x.texto(QStringLiteral("COD_ACOMPANHAMENTO"));
                  // The number is used just for the test; the text is written as stored, so "0012"
                  // keeps its zeros. Blank, zero and non-numeric codes all convert to 0 and leave
                  // the field empty.
                  return c.trimmed().toInt() > 0 ? c : QString();
                }),
      calculado(QStringLiteral("competence of an earlier exercise's expense"), 10, F::Texto,
                [exercicio](const TSigaLinha& x) {
                  // The field keeps its ten characters in every exercise: blanks before 2024, and
                  // from then on six for the competence plus four zeros, so "202305" becomes
                  // "2023050000".
                  if (exercicio < 2024) return QString(10, u' ');
                  return funcoes_tce::BrancosDireita(6, digitosCompetenciaOriginaria(x)) +
                         QStringLiteral("0000");
                }),
      campo(QStringLiteral("expense category"), 8, F::Numero, QStringLiteral("CATEC")),
      montante(QStringLiteral("amount"), 16, QStringLiteral("VADEM")),
      textoLongo("history", 255, "PRODU", 250),
      calculado(QStringLiteral("kind of commitment"), 1, F::Texto,
                [](const TSigaLinha& x) { return tipoEmpenho(x.texto(QStringLiteral("TPEM"))); }),
      data("date", "DATAE"),
      calculado(QStringLiteral("contract number"), 16, F::Texto,
                [](const TSigaLinha& x) {
                  // Empty in just the cases where the "has a contract" field below says "N".
                  return temContrato(x) ? x.texto(QStringLiteral("CONTRATO_TCE")) : QString();
                }),
      campo(QStringLiteral("creditor name"), 50, F::LimpaTexto, QStringLiteral("NOME")),
      competencia("competence", "ANO", "MES"),
      calculado(QStringLiteral("creditor document"), 14, F::Texto,
                [](const TSigaLinha& x) {
                  const QString doc = x.texto(QStringLiteral("INSMF"));
                  // A creditor without a document gets eleven ones, the length of a CPF. This
                  // happens in the written field alone: the check in GeraEmpenho looks at the
                  // stored INSMF.
                  return doc.trimmed().isEmpty() ? QStringLiteral("11111111111")
                                                 : funcoes_tce::ExtraiDigitos(doc);
                }),
      tipoDocumento("kind of document", "INSMF"),
      numeroInicio("organ", 4, "ORGAO", 4),
      calculado(QStringLiteral("exemption process number"), 16, F::Texto,
                [](const TSigaLinha& x) { return numeroLicitacao(x, true); }),
      constante(QStringLiteral("fixed"), 1, QStringLiteral("0")),
      campo(QStringLiteral("function"), 2, F::Numero, QStringLiteral("FUNCAO")),
      campo(QStringLiteral("subfunction"), 4, F::Numero, QStringLiteral("SUBFUNCAO")),
      campo(QStringLiteral("programme"), 4, F::Numero, QStringLiteral("PROGRAMA")),
      calculado(
          QStringLiteral("has a contract"), 1, F::Texto,
          [](const TSigaLinha& x) { return temContrato(x) ? QStringLiteral("S") : QStringLiteral("N"); }),
      calculado(QStringLiteral("has a process"), 1, F::Texto,
                [](const TSigaLinha& x) {
                  // Looks at NUMPRO itself and not at numeroLicitacao, so the answer is the same
                  // whether the number went to the tender field or to the exemption field.
                  return x.texto(QStringLiteral("NUMPRO")).isEmpty() ? QStringLiteral("N")
                                                                     : QStringLiteral("S");
                }),
  };
  return l;
}

void TSigaEscritores::GeraEmpenho() {
  const int exercicio = ExercicioDaGeracao();
  TSigaLayout l = LayoutEmpenho();
  // The checks must be attached before GeraLayout receives the layout. They get a constant row and
  // return nothing, so they add error rows without changing the commitment's record. The exercise
  // is captured so that the 2024 limit here matches the one in LayoutEmpenho.
  l.AntesDoRegistro = [this, exercicio](const TSigaLinha& x) {
    const QString nempg = x.texto(QStringLiteral("NEMPG"));
    // A competence that is not "yyyymm" is reported on its commitment; the
    // record keeps the digits as typed, so the court's check points to it.
    if (exercicio >= 2024 && digitosCompetenciaOriginaria(x).size() != 6)
      GravaErro(
          NomeArquivoTXT.toUpper(), 40, QStringLiteral("EMPENHOS"), QStringLiteral("(EMP. ") + nempg + u')',
          QStringLiteral("Conteúdo inválido do campo: %1 cadastrado no empenho: %2 (PKEMP: %3)")
              .arg(QStringLiteral("Compet. Despsa Originária"), nempg, x.texto(QStringLiteral("PKEMP"))),
          QStringLiteral("INFORME NO MODULO CONTAS MENU \"DESPESA\" - \"EMPENHOS\" A COMPETÊNCIA DA DESPESA "
                         "ORIGINÁRIA NO FORMATO AAAAMM"));
    // Independent of the competence check above, so one commitment can produce both rows. The
    // message names the supplier as well, since the document is corrected in the supplier's
    // register and not on the commitment.
    if (!funcoes_tce::ValidaCPFCNPJ(x.texto(QStringLiteral("INSMF"))))
      GravaErro(NomeArquivoTXT.toUpper(), 40, QStringLiteral("EMPENHOS"),
                QStringLiteral("(FORN. ") + x.texto(QStringLiteral("CODIF")) + QStringLiteral(" - EMP. ") +
                    nempg + u')',
                QStringLiteral("CPF/CNPJ INVALIDO"),
                QStringLiteral("INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\""));
  };
  GeraLayout(l);
}

// Puts the reinforcements and the annulments of the month in one file by running the same
// selection twice, marked "A" and "D", with different conditions.
TSigaLayout TSigaEscritores::LayoutMovEmp() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MovEmp.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // A: the movement; E: the commitment it reinforces or annuls.
    const QString selecao = QStringLiteral(
        "SELECT TA.CODTCE AS UNIDADE, E.NEMPG, A.FICHA, OG.CODTCE AS ORGAO, A.DATAE, EXTRACT(YEAR FROM "
        "A.DATAE) AS ANO, "
        "EXTRACT(MONTH FROM A.DATAE) AS MES, CAST('%1' AS VARCHAR(1)) AS TIPO, "
        "CAST(SUBSTRING(A.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, SUM(A.VADEM) AS VADEM FROM DESPES "
        "A");
    // The sheet and the unit are those of the movement, but the number written is that of the
    // commitment found through PKEMPA. As this join is inner, a movement that points to no
    // commitment is left out.
    const QString juncoes = L1(kJoinFicha) +
                            QStringLiteral(
                                " INNER JOIN DESFOR C ON C.CODIF = A.CODIF"
                                " INNER JOIN DESPES E ON E.PKEMP = A.PKEMPA") +
                            joinOrgaoUnidadeFicha("B");
    // The numbers are positions in the SELECT, where the sum of VADEM comes tenth; a new column
    // before it means renumbering here and in the ORDER BY. Movements alike in all nine columns
    // become one record: two reinforcements of 100 and 50 on the same day with the same history
    // give 150.
    const QString fim =
        r.FiltroMensalEntidade +
        QStringLiteral(" AND A.DATAE BETWEEN :DTINI AND :DTFIM GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
    // One half takes amounts above zero and the other amounts below zero, so no movement is in
    // both and UNION ALL repeats nothing. The final ORDER BY sorts the whole union by commitment
    // number and date, which mixes the two kinds.
    return selecao.arg(QStringLiteral("A")) + juncoes +
           QStringLiteral(" WHERE A.VADEM > 0 AND B.EXTRA = 'N' AND A.REFORCO = 'S'") + fim +
           QStringLiteral(" UNION ALL ") + selecao.arg(QStringLiteral("D")) + juncoes +
           QStringLiteral(" WHERE A.VADEM < 0 AND B.EXTRA = 'N'") + fim + QStringLiteral(" ORDER BY 2, 5");
  };
  // The sum arrives negative for annulments, and TIPO tells the two kinds apart. FICHA is selected
  // for the grouping and is not written, so the same commitment can have separate records for two
  // sheets.
  l.Campos = {
      unidade(),
      numeroInicio("budget unit", 4, "UNIDADE", 4),
      campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("NEMPG")),
      campo(QStringLiteral("year of the movement"), 4, F::Numero, QStringLiteral("ANO")),
      numeroInicio("organ", 4, "ORGAO", 4),
      campo(QStringLiteral("kind of movement"), 1, F::Texto, QStringLiteral("TIPO")),
      data("date", "DATAE"),
      montante(QStringLiteral("amount"), 16, QStringLiteral("VADEM")),
      textoLongo("history", 255, "PRODU", 250),
      competencia("competence", "ANO", "MES"),
  };
  return l;
}

void TSigaEscritores::GeraMovEmp() { GeraLayout(LayoutMovEmp()); }

// The court keeps these two files, but this system records no sub-commitment
// nor a separate reversal of a commitment: both go without records.
void TSigaEscritores::GeraSubempenho() { GeraArquivoVazio(QStringLiteral("Subempenho.txt")); }

void TSigaEscritores::GeraEstorEmp() { GeraArquivoVazio(QStringLiteral("EstorEmp.txt")); }

TSigaLayout TSigaEscritores::LayoutLiqEmp() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("LiqEmp.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Adds up the liquidations of a commitment on the same day: 100 and 40 give one record of 140.
    // The period applies to the date of the liquidation, so commitments of earlier months appear
    // when they are liquidated in this one.
    return QStringLiteral(
               "SELECT D.NEMPG, A.DATAE, B.PODER, OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, SUM(A.VADEM) AS "
               "VADEM, "
               "EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES FROM VIEWLIQ A"
               " INNER JOIN DESPES D ON D.PKEMP = A.PKEMP"
               " INNER JOIN DESDIS B ON B.FICHA = D.FICHA"
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA"
               " INNER JOIN DESFOR C ON C.CODIF = D.CODIF") +
           joinOrgaoUnidadeFicha("B") +
           QStringLiteral(" WHERE A.DATAE BETWEEN :DTINI AND :DTFIM AND B.EXTRA = 'N'") +
           r.FiltroMensalEntidade +
           QStringLiteral(
               " GROUP BY D.NEMPG, A.DATAE, B.PODER, OG.CODTCE, TA.CODTCE ORDER BY D.NEMPG, A.DATAE");
  };
  // The amount is written through valorComSinal, unlike the montante used for commitments and
  // movements. The last field is nine blanks and a zero, which together fill its ten characters.
  l.Campos = {
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("commitment number"), 10, F::Numero, QStringLiteral("NEMPG")),
      unidade(),
      data("date of the liquidation", "DATAE"),
      valorComSinal("amount", "VADEM"),
      campo(QStringLiteral("year"), 4, F::Numero, QStringLiteral("ANO")),
      competencia("competence", "ANO", "MES"),
      numeroInicio("organ", 4, "ORGAO", 4),
      constante(QStringLiteral("fixed"), 10, QString(9, u' ') + u'0'),
  };
  return l;
}

void TSigaEscritores::GeraLiqEmp() { GeraLayout(LayoutLiqEmp()); }
