// The additional credits and QDD changes demonstratives: see
// UdmdCreditosAdicionais.h.
#include "reports/consultas/UdmdCreditosAdicionais.h"

#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"

namespace {

// The decree's columns; the publication date falls back on the decree's
// own date.
#define KALO_DECRETO_COLUNAS           \
  "A.DECRETO, A.DTLAN, A.DECRETONUM, " \
  "CAST(COALESCE(A.DATAPUB, CAST(A.DTLAN AS DATE)) AS DATE) AS DTPUBLICACAO"
// Ties each entry (Z) to its decree (A) and its appropriation (X). The inner joins drop an entry
// that lacks either, and the conditions on DOTAC, CREDITO and EMPRESA rely on the alias X.
#define KALO_DECRETO_JUNCAO \
  " FROM DESALD Z INNER JOIN CADDECRETO A ON A.DECRETO = Z.DECRETO INNER JOIN DESDIS X ON X.FICHA = Z.FICHA"
// Both ends are included. It begins with AND, so it can only follow a WHERE.
#define KALO_PERIODO " AND Z.DTLAN >= :DTINI AND Z.DTLAN <= :DTFIM"

// One pass over the entries: each column sums the entries of its kind
// (reductions only with a positive value).
#define KALO_POR_FONTE                                                                                   \
  "SELECT " KALO_DECRETO_COLUNAS                                                                         \
  ", A.LEI,"                                                                                             \
  " CAST(SUM(IIF(Z.IE = 1 AND Z.VALOR > 0, Z.VALOR, 0)) AS NUMERIC(15,2)) AS ANULACAO,"                  \
  " CAST(SUM(IIF(Z.IE = 2, Z.VALOR, 0)) AS NUMERIC(15,2)) AS EXCESSO,"                                   \
  " CAST(SUM(IIF(Z.IE = 3, Z.VALOR, 0)) AS NUMERIC(15,2)) AS SUPERAVIT,"                                 \
  " CAST(SUM(IIF(Z.IE IN (4, 5), Z.VALOR, 0)) AS NUMERIC(15,2)) AS OUTRAS_FONTES,"                       \
  " CAST(SUM(IIF((Z.IE = 1 AND Z.VALOR > 0) OR Z.IE IN (2, 3, 4, 5), Z.VALOR, 0)) AS NUMERIC(15,2)) AS " \
  "TOTAL" KALO_DECRETO_JUNCAO " WHERE ((Z.IE = 1 AND Z.VALOR > 0) OR Z.IE IN (2, 3, 4, 5))"

// Takes appropriations with a nonzero DOTAC, or a zero one marked 'OR'. As an example of the
// split, entries of 100 with IE 1, 50 with IE 2 and 20 with IE 5 give ANULACAO 100, EXCESSO 50,
// OUTRAS_FONTES 20 and TOTAL 170; an IE 1 entry of -30 is left out by the WHERE.
constexpr const char* kSuplementares =
    KALO_POR_FONTE " AND ((X.DOTAC <> 0) OR (X.DOTAC = 0 AND X.CREDITO = 'OR'))" KALO_PERIODO;
// The CREDITO mark keeps these apart from the supplementary credits, which accept a zero DOTAC
// only with 'OR'.
constexpr const char* kEspeciais = KALO_POR_FONTE " AND X.DOTAC = 0 AND X.CREDITO = 'ES'" KALO_PERIODO;
// Accepts the same kinds of entry as the statements by source, but adds them into a single VALOR.
constexpr const char* kExtraordinarios =
    "SELECT " KALO_DECRETO_COLUNAS ", CAST(SUM(Z.VALOR) AS NUMERIC(15,2)) AS VALOR" KALO_DECRETO_JUNCAO
    " WHERE ((Z.IE = 1 AND Z.VALOR > 0) OR Z.IE IN (2, 3, 4, 5)) AND X.DOTAC = 0 AND X.CREDITO = "
    "'EX'" KALO_PERIODO;
// Kind 8 is in none of the credit statements, so an entry listed here never appears in those as
// well.
constexpr const char* kQDD =
    "SELECT " KALO_DECRETO_COLUNAS ", CAST(SUM(Z.VALOR) AS NUMERIC(15,2)) AS VALOR" KALO_DECRETO_JUNCAO
    " WHERE Z.IE = 8 AND Z.VALOR > 0" KALO_PERIODO;

// Kept apart from the statements because the entity condition has to go between their WHERE and
// the GROUP BY.
constexpr const char* kGrupo = " GROUP BY A.DECRETO, A.DTLAN, A.DECRETONUM, A.DATAPUB ORDER BY A.DECRETO";
// A.LEI is selected only by the statements by source, and a selected column that is not summed
// must also be grouped.
constexpr const char* kGrupoLei =
    " GROUP BY A.DECRETO, A.DTLAN, A.DECRETONUM, A.DATAPUB, A.LEI ORDER BY A.DECRETO";

// Every decree with budget-change entries, of any entity and period, with
// zero values.
constexpr const char* kZeradosFonte =
    "SELECT " KALO_DECRETO_COLUNAS
    ", A.LEI, CAST(0 AS NUMERIC(15,2)) AS ANULACAO, CAST(0 AS NUMERIC(15,2)) AS EXCESSO,"
    " CAST(0 AS NUMERIC(15,2)) AS SUPERAVIT, CAST(0 AS NUMERIC(15,2)) AS OUTRAS_FONTES,"
    " CAST(0 AS NUMERIC(15,2)) AS TOTAL" KALO_DECRETO_JUNCAO
    " GROUP BY A.DECRETO, A.DTLAN, A.DECRETONUM, A.DATAPUB, A.LEI ORDER BY A.DECRETO";
// Uses the same aliases as the period's statement, so the rows print through the table already
// built.
constexpr const char* kZeradosValor =
    "SELECT " KALO_DECRETO_COLUNAS ", CAST(0 AS NUMERIC(15,2)) AS VALOR" KALO_DECRETO_JUNCAO
    " GROUP BY A.DECRETO, A.DTLAN, A.DECRETONUM, A.DATAPUB ORDER BY A.DECRETO";

#undef KALO_POR_FONTE
#undef KALO_PERIODO
#undef KALO_DECRETO_JUNCAO
#undef KALO_DECRETO_COLUNAS

// What differs between the kinds: the report name, its title, the page orientation and the
// statement without entity condition or grouping.
struct TDadosTipo {
  const char* Nome;
  const char* Titulo;
  TPageOrientation Orientacao;
  const char* Sql;
};

// Indexed by the number of TTipo, so the rows must stay in the order of that enum: Suplementar,
// Especial, Extraordinario, QDD. Swapping two would print one kind's rows under another's title,
// and a new kind needs its row at the matching place.
const TDadosTipo kTipos[] = {
    {"RelCreditosSuplementares", "DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS SUPLEMENTARES POR FONTE",
     TPageOrientation::Landscape, kSuplementares},
    {"RelCreditosEspeciais", "DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS ESPECIAIS POR FONTE",
     TPageOrientation::Landscape, kEspeciais},
    {"RelCreditosExtraordinarios", "DEMONSTRATIVO DE ABERTURA DE CRÉDITOS ADICIONAIS EXTRAORDINÁRIOS",
     TPageOrientation::Portrait, kExtraordinarios},
    {"RelAlteracoesQDD", "DEMONSTRATIVO DAS ALTERAÇÕES NO QUADRO DE DETALHAMENTO DA DESPESA - QDD",
     TPageOrientation::Portrait, kQDD},
};

const TDadosTipo& dados(TdmCreditosAdicionais::TTipo t) { return kTipos[static_cast<int>(t)]; }

}  // namespace

// FTipo is set before the body runs because porFonte() reads it there to choose between the two
// tables. That choice must agree with the statement of the kind: the wide table needs LEI and the
// five source columns, the narrow one VALOR.
TdmCreditosAdicionais::TdmCreditosAdicionais(TTipo tipo, TFDConnection& conexao, TCadCli& cadCli,
                                             IReportPipeline* assinaturas)
    : TdmConsulta(conexao, cadCli, assinaturas), FTipo(tipo) {
  const TDadosTipo& d = dados(tipo);
  MontaMoldura({QString::fromLatin1(d.Nome), QString::fromUtf8(d.Titulo), d.Orientacao});
  const TTextAlign c = TTextAlign::Center;
  if (porFonte())
    MontaTabela({{"Decreto Executivo", "DECRETONUM", 24, false, false, c},
                 {"Data do Decreto", "DTLAN", 22},
                 {"Nª da Lei", "LEI", 24, false, false, c},
                 {"Data da Publicação", "DTPUBLICACAO", 24},
                 {"Anulação", "ANULACAO", 0, true, true},
                 {"Excesso de Arrecadação", "EXCESSO", 0, true, true},
                 {"Superávit Financeiro", "SUPERAVIT", 0, true, true},
                 {"Outras Fontes", "OUTRAS_FONTES", 0, true, true},
                 {"Total Geral", "TOTAL", 0, true, true}});
  else
    MontaTabela({{"Decreto Executivo", "DECRETONUM", 40, false, false, c},
                 {"Data do Decreto", "DTLAN", 40},
                 {"Data da Publicação", "DTPUBLICACAO", 40},
                 {"Total Geral", "VALOR", 0, true, true}});
  // MontaTabela names each value element "db" plus its field. The pointer is used without a test,
  // so both tables must keep these two date columns.
  for (const char* campo : {"DTLAN", "DTPUBLICACAO"})
    Relatorio.element(QStringLiteral("db") + QString::fromLatin1(campo))->DisplayFormat =
        QStringLiteral("dd/mm/yyyy");
}

QString TdmCreditosAdicionais::MsgSemDados() {
  return QStringLiteral(
      "Não foram retornadas informações!\nDeseja gerar o relatório com os valores zerados?");
}

// Gives the statement, then the entity condition, then the grouping; the grouping must match the
// columns selected, hence the same porFonte() test as in the constructor.
QString TdmCreditosAdicionais::SQL() const {
  return ComEntidade(dados(FTipo).Sql, QStringLiteral("X.EMPRESA"), porFonte() ? kGrupoLei : kGrupo);
}

// The column name must be the one given to ComEntidade in SQL(), as the condition is built again
// here to bind its values.
void TdmCreditosAdicionais::Liga(TFDQuery& q) const {
  LigaPeriodo(q);
  LigaEntidade(q, QStringLiteral("X.EMPRESA"));
}

// These statements have no parameters, so nothing is bound. Le replaces the empty result of the
// period with their rows.
void TdmCreditosAdicionais::leZerados() {
  Le(QString::fromLatin1(porFonte() ? kZeradosFonte : kZeradosValor), {});
}

void TdmCreditosAdicionais::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  Le(SQL(), [this](TFDQuery& q) { Liga(q); });
  // The order of the tests matters: the question appears only when no row came back and the kind
  // offers the reprint. Any answer but yes goes on to print the report without rows.
  if (pipeRel.rowCount() == 0 && perguntaZerados() &&
      Pergunta(MsgSemDados(), TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
    leZerados();
  Emite();
}
