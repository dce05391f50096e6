// Layouts of the budget: revenue and expense items, the revenue forecast, the
// appropriations (in blocks of 4900 when larger), the limit of additional
// credits, the collection targets and the disbursement schedule; the budget
// changes of the month; the assets acquired in the month and the fleet.
#include <QSet>
#include <vector>

#include "core/data/Tdm.h"
#include "siga/engine/NumeroDoCodigo.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/SigaEscritores.h"
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga::orcamento;
using F = TSigaFormato;
using funcoes_tce::ExtraiDigitos;

namespace {

// Turns a standalone filter into a further condition of a WHERE clause already written by the
// caller, so "WHERE X = 1" becomes "AND X = 1". The replacement is case-sensitive and touches each
// "WHERE" in the text, and an empty filter stays empty. The work is done on a copy, so the
// caller's filter keeps its form.
QString comoAnd(const QString& filtroOrc) {
  QString f = filtroOrc;
  return f.replace(QStringLiteral("WHERE"), QStringLiteral("AND"));
}

// The first n digits of a code, right-aligned as a number.
TSigaCampo digitos(const char* conteudo, int largura, int n, const char* coluna) {
  // The name is copied into a QString because the lambda runs when a record is built, after this
  // function has returned.
  const QString c = QString::fromLatin1(coluna);
  return calculado(QString::fromLatin1(conteudo), largura, F::Numero,
                   [c, n](const TSigaLinha& x) { return ExtraiDigitos(x.texto(c)).left(n); });
}

// The client-database filter of a table alias, when the database keeps several.
QString filtroDB(const TSigaContexto& r, const char* alias) {
  // An empty result leaves the SQL without a :DB parameter. When the condition is added, the query
  // has to bind :DB before it opens. The text begins with AND, so it belongs after an existing
  // WHERE.
  if (!r.dm().CadCli || r.dm().CadCli->DB() < 0) return {};
  return QStringLiteral(" AND %1.DB = :DB ").arg(QLatin1String(alias));
}

// The court code of a revenue of RECTAB under the alias.
QString codigoReceita(const char* a) {
  // An empty COD_TCE counts as missing, but CODRE_ORIGEM gives way to CODRE only when it is null.
  // The text is an SQL expression without a column name, so the caller adds the AS and joins
  // RECTAB under the alias given.
  return QStringLiteral(
             "CASE WHEN COALESCE(%1.COD_TCE, '') <> '' THEN REPLACE(%1.COD_TCE, '.', '') "
             "ELSE REPLACE(COALESCE(%1.CODRE_ORIGEM, %1.CODRE), '.', '') END")
      .arg(QLatin1String(a));
}

// A deduction ("97") is written as "1" followed by its characters 2 to 14.
QString codigoSemDeducao(const QString& codigo) {
  // The first digit is swapped and the rest is kept up to 14 characters: "97111250110000" becomes
  // "17111250110000". A code that does not begin with "97" passes through at its full length.
  return codigo.startsWith(QStringLiteral("97")) ? u'1' + codigo.mid(1, 13) : codigo;
}

// The digits are taken out before the deduction test, so a dotted code is recognised as well. The
// query of a layout using this field has to name its code column CODRE.
TSigaCampo receita() {
  return calculado(QStringLiteral("revenue code"), 18, F::Numero, [](const TSigaLinha& x) {
    return codigoSemDeducao(ExtraiDigitos(x.texto(QStringLiteral("CODRE"))));
  });
}

// The profile receives CODRE as the query returned it, not the rewritten form of receita(), so a
// deduction still arrives here with its "97".
TSigaCampo tipoReceita() {
  return calculado(QStringLiteral("revenue kind"), 4, F::Texto, [](const TSigaLinha& x) {
    return x.run().perfil().TipoReceita(x.texto(QStringLiteral("CODRE")));
  });
}

// These names are parts of column names: the schedules read V or P followed by the month, as in
// VJANEIRO. Their position gives the month number, so neither spelling nor order can change
// without breaking the SQL or the records.
const char* const kMeses[] = {"JANEIRO", "FEVEREIRO", "MARCO",    "ABRIL",   "MAIO",     "JUNHO",
                              "JULHO",   "AGOSTO",    "SETEMBRO", "OUTUBRO", "NOVEMBRO", "DEZEMBRO"};

// The twelve month number / amount pairs of the schedules.
void meses(std::vector<TSigaCampo>& campos) {
  // Appends 24 fields, in pairs, at the end of the list it is given. The caller therefore has to
  // add the fields that come before the months first, and those that follow them afterwards.
  for (int m = 0; m < 12; ++m) {
    // Index 0 becomes "01" and index 11 becomes "12". The lambda below keeps its own copy of this
    // text, since the loop variable is gone by the time records are built.
    const QString mes = QString::number(m + 1).rightJustified(2, u'0');
    campos.push_back(
        calculado(QStringLiteral("month number"), 2, F::Numero, [mes](const TSigaLinha&) { return mes; }));
    // The name must match an alias of the query: for m = 0 the column read is VJANEIRO, which both
    // schedule queries produce in their month loops.
    campos.push_back(
        montante(QStringLiteral("amount of the month"), 16, QStringLiteral("V") + QLatin1String(kMeses[m])));
  }
}

// Category code: the court's without dots, else the local one without dots.
const char* const kCategoria =
    "CASE WHEN COALESCE(CA.COD_TCE, '') <> '' THEN REPLACE(CA.COD_TCE, '.', '') ELSE REPLACE(%1.CATEC, '.', "
    "'') END";
// Kind 4 is reported as 3. There is no ELSE, so another kind, or a project missing from the left
// join, yields null.
const char* const kTipoProjativ =
    "CASE %1.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END";

// The alias given here serves the local code alone. The court's code is read from the fixed alias
// CA, so the query must also join TABCATEC as CA.
QString categoria(const char* a) { return QString::fromLatin1(kCategoria).arg(QLatin1String(a)); }

// The tables an appropriation A is read with.
const char* const kJuncoesDotacao =
    "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
    "INNER JOIN TABCATEC CA ON CA.CATEGORIA = A.CATEGORIA AND CA.GRUPO = A.GRUPO AND CA.MODALIDADE = "
    "A.MODALIDADE "
    "AND CA.ELEMENTO = A.ELEMENTO AND CA.DESDOBRO = A.DESDOBRO "
    "INNER JOIN TABORGAO OG ON OG.PODER = A.PODER AND OG.ORGAO = A.ORGAO "
    "INNER JOIN TABUNIDADE TA ON TA.PODER = A.PODER AND TA.ORGAO = A.ORGAO AND TA.UNIDADE = A.UNIDADE "
    "LEFT JOIN TABPROJATIV D ON " KALO_NUMERO_DO_CODIGO("D.PROJATIV") " = A.PROJATIV "
    "AND D.PROJATIV = A.PROJATIV ";

// The ten key columns of an appropriation after its category.
QString chavesDotacao(const TSigaContexto& r) {
  // Both arguments go in with one arg call, so text inside an inserted expression is not searched
  // for markers again. The aliases D, A, OG, TA and CA come from kJuncoesDotacao, which has to
  // accompany these columns. With the category in front they make the eleven key columns, whose
  // order must match the positional GROUP BY and both halves of the UNION.
  return QStringLiteral(
             "A.CODLO, COALESCE(NULLIF(TRIM(D.PROJATIV_TCE), ''), CAST(A.PROJATIV AS VARCHAR(10))) AS "
             "PROJATIV, "
             "%2 AS FONTE, A.FUNCAO, %1 AS TIPO_PROJATIV, A.SUBFUNCAO, A.PROGRAMA, "
             "OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, CA.TIPO_CAT")
      .arg(QString::fromLatin1(kTipoProjativ).arg(QStringLiteral("D")), campos::fonteDaFicha(r, "A"));
}

// A commitment's category: six digits of the appropriation's, then its own
// sub-element.
QString categoriaEmpenho() {
  // A category 33903000 with sub-element 07 gives "339030" and "07", that is 33903007. Unlike
  // categoria(), the text already ends in "AS CATEC", and it needs DESPES joined as DE and the
  // appropriation as A.
  return QStringLiteral("SUBSTRING(%1 FROM 1 FOR 6) || DE.DESDOBRO AS CATEC").arg(categoria("A"));
}

// The set of earlier keys and the main query both build their keys from this list. A column added
// to the grouping of the appropriations belongs here too, otherwise two different rows would share
// one key.
const char* const kColunasChave[] = {"CATEC",  "CODLO",         "PROJATIV",  "FONTE",
                                     "FUNCAO", "TIPO_PROJATIV", "SUBFUNCAO", "PROGRAMA",
                                     "ORGAO",  "UNIDADE",       "TIPO_CAT"};

// The key columns of an open query, looked up once.
std::vector<TFDField*> colunasChave(TFDQuery& q) {
  // The pointers refer to fields of the query, so the query must already be open and must outlive
  // the use of the vector. Looking them up here spares a search by name for each column of each
  // row.
  std::vector<TFDField*> colunas;
  for (const char* c : kColunasChave) colunas.push_back(&q.FieldByName(QString::fromLatin1(c)));
  return colunas;
}

// The row's key: each key column as text, trimmed, and a separator, written
// into a kept text.
const QString& chaveDaLinha(const TSigaLinha& x, const std::vector<TFDField*>& colunas, QString& chave) {
  // The previous key is discarded, because the same text is reused from row to row. The returned
  // reference points to that text, so a caller that wants to keep a key must copy it before the
  // next call.
  chave.resize(0);
  for (const TFDField* f : colunas) {
    // Trimming makes a value padded with blanks equal to the same value without them, which
    // matters because the keys compared come from two different queries.
    chave += x.textoEm(*f).trimmed();
    // Without a separator the values "1", "23" and "12", "3" would both give "123". An empty
    // column still leaves its separator, so the later columns keep their place in the key.
    chave += u'\x1f';
  }
  return chave;
}

// The entity filter of the appropriations: none for an entity of kind 1
// (every entity of the database), else the chosen entity; the monthly
// filter as it stands where the profile keeps it for every kind.
QString filtroDotacao(TSigaEscritores& r) {
  // The result is a condition to append after a WHERE. The starting point is the monthly filter,
  // and a profile with DotacaoNoFiltroMensal set skips the lookup of the entity's kind altogether.
  QString f = r.FiltroMensalEntidade;
  if (!r.perfil().DotacaoNoFiltroMensal) {
    TFDQuery q(&r.dm().Conexao);
    q.setSQL(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA") +
             filtroDB(r, "TABEMPRESA"));
    // The parameters are bound once the text is set, because the text decides which exist:
    // :EMPRESA is there in any case, :DB only when filtroDB adds it.
    r.bindRunParams(q);
    q.Open();
    // An entity that is not found gives an empty kind, which differs from "1", so the monthly
    // filter is then kept.
    const QString tipo = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
    q.Close();
    if (tipo == u"1") f.clear();
  }
  // A blank filter, whether it was blank from the start or has just been cleared for kind 1, is
  // replaced by the budget filter when that one has content. With both blank, the appropriations
  // are read without an entity condition.
  if (f.trimmed().isEmpty() && !r.FiltroOrcEntidade.trimmed().isEmpty()) f = comoAnd(r.FiltroOrcEntidade);
  return f;
}

// Rows of a month that the court takes in the month of January only as a whole.
bool janeiro(const TSigaContexto& r) { return r._DtIni.month() == 1; }

}  // namespace

// ---------------------------------------------------------------- items and forecast

TSigaLayout TSigaEscritores::LayoutEspRec() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("EspRec.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // The code comes from the revenue itself, the name from its origin revenue through a left
    // join, so a revenue without an origin is kept with a null name. DISTINCT merges the sheets
    // that repeat the same name, source and code. The fixed EXTRA condition opens the WHERE
    // clause, so that the filters appended afterwards can all begin with AND.
    return QStringLiteral(
               "SELECT DISTINCT C.NOMRE, 1 AS RECEBELANC, FI.FONINDUSO || FI.FONGRUPO AS FONTE, %1 AS CODRE "
               "FROM RECDIS FI INNER JOIN RECTAB A ON A.CODRE = FI.CODRE AND A.DB = FI.DB "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = FI.EMPRESA AND ENT.DB = FI.DB "
               "LEFT JOIN RECTAB C ON C.CODRE = A.CODRE_ORIGEM AND C.DB = A.DB WHERE FI.EXTRA = 'N' ")
               .arg(codigoReceita("A")) +
           comoAnd(r.FiltroOrcEntidade) +
           QStringLiteral(
               " AND A.VALIDO = 'S' AND A.TIPO = 'A' AND SUBSTRING(A.CODRE FROM 1 FOR 2) NOT IN "
               "('95', '97') ") +
           filtroDB(r, "FI") + QStringLiteral(" ORDER BY 3, 4");
  };
  l.Campos = {
      unidade(),
      numero("revenue code", 18, "CODRE"),
      texto("name", 150, "NOMRE"),
      calculado(QStringLiteral("short code"), 12, F::Texto,
                [](const TSigaLinha& x) {
                  // Four blanks and the first eight characters fill the width of 12:
                  // "17111250110000" becomes "    17111250".
                  return QStringLiteral("    ") + x.texto(QStringLiteral("CODRE")).left(8);
                }),
      exercicio(),
      campo(QStringLiteral("receives entries"), 1, F::Texto, QStringLiteral("RECEBELANC")),
      numero("source of funds", 4, "FONTE"),
  };
  return l;
}

void TSigaEscritores::GeraEspRec() { GeraLayout(LayoutEspRec()); }

TSigaLayout TSigaEscritores::LayoutEspDesp() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("EspDesp.txt");
  // The context is not used: the whole category table is listed, whatever the entity or the month.
  l.Consulta = [](const TSigaContexto&) {
    return QStringLiteral(
        "SELECT DISTINCT CASE WHEN COALESCE(A.COD_TCE, '') <> '' THEN REPLACE(A.COD_TCE, '.', '') "
        "ELSE REPLACE(A.CATEC, '.', '') END AS CATEC, A.NOME, A.TIPO_CAT AS TIPO FROM TABCATEC A ORDER BY 1");
  };
  // The year is copied when the layout is built, and the lambda below carries that copy to the
  // rows.
  const QString ano = _Ano;
  l.Campos = {
      unidade(),
      digitos("category", 8, 8, "CATEC"),
      digitos("category (again)", 8, 8, "CATEC"),
      texto("name", 100, "NOME"),
      exercicio(),
      // "2" marks a category of kind "S" whose sub-element digits are "00".
      calculado(QStringLiteral("kind of item"), 1, F::Texto,
                [ano](const TSigaLinha& x) {
                  QString tipo = x.texto(QStringLiteral("TIPO")).trimmed() == u"S" ? QStringLiteral("2")
                                                                                   : QStringLiteral("1");
                  const QString d = ExtraiDigitos(x.texto(QStringLiteral("CATEC")));
                  // From 2019 the sub-element is digits 7 and 8, before that digits 10 and 11. A
                  // year that cannot be read converts to 0 and so takes the older position.
                  const QString sub = ano.toInt() >= 2019 ? d.mid(6, 2) : d.mid(9, 2);
                  // In 2019 or later, a category of kind "S" with code 33903000 has "00" here and
                  // stays "2", while 33903007 has "07" and becomes "1". A code too short to hold
                  // the sub-element gives an empty text, which is not "00" and also yields "1".
                  if (sub != u"00") tipo = QStringLiteral("1");
                  return tipo;
                }),
  };
  return l;
}

void TSigaEscritores::GeraEspDesp() { GeraLayout(LayoutEspDesp()); }

TSigaLayout TSigaEscritores::LayoutPrevRec() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("PrevRec.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Forecasts of sheets whose revenues share one court code are added into a single record. The
    // name CODRE given to the court's code is what receita() and tipoReceita() read.
    QString sql = QStringLiteral(
                      "SELECT %1 AS CODRE, SUM(A.TOTOR) AS TOTOR FROM RECDIS A "
                      "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
                      "INNER JOIN RECTAB B ON B.CODRE = A.CODRE WHERE A.EXTRA = 'N' ")
                      .arg(codigoReceita("B")) +
                  comoAnd(r.FiltroOrcEntidade);
    // After January only the items changed in the month whose forecast is 0.
    if (!janeiro(r))
      sql += QStringLiteral(" AND ((A.DT_ALTERAR >= :DTINI AND A.DT_ALTERAR <= :DTFIM) AND A.TOTOR = 0) ");
    // The grouping comes last because the entity filter and the month condition above extend the
    // WHERE clause. Position 1 stands for the whole code expression.
    return sql + QStringLiteral(" GROUP BY 1 ORDER BY 1");
  };
  l.Campos = {
      exercicio(), unidade(), receita(), valor("forecast", "TOTOR"), tipoReceita(),
  };
  return l;
}

void TSigaEscritores::GeraPrevRec() { GeraLayout(LayoutPrevRec()); }

// ---------------------------------------------------------------- appropriations

TSigaLayout TSigaEscritores::LayoutDotacao() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Dotacao.txt");
  // The filter F comes from the entity's kind (see GeraDotacao); the layout
  // alone reads it from FiltroMensalEntidade.
  l.Consulta = [](const TSigaContexto& r) {
    // The filter goes into both halves of the UNION after other conditions, so it has to begin
    // with AND or be empty. It is read when Consulta is called, not when the layout is built, and
    // GeraDotacao relies on that.
    const QString f = r.FiltroMensalEntidade;
    // This condition applies to the appropriations half alone. In January it is empty and the full
    // budget is read; in later months what remains are zero appropriations inserted in the month.
    // The commitments half is limited by its own dates in either case.
    const QString d = janeiro(r) ? QString()
                                 : QStringLiteral(
                                       " AND ((A.DT_INSERIR >= :DTINI AND A.DT_INSERIR <= :DTFIM) "
                                       "AND A.DOTAC = 0) ");
    const QString chaves = chavesDotacao(r);
    // The first half brings the appropriated amounts and the second a zero for each commitment of
    // the month with a sub-element. The outer sum folds equal keys into one row: 1000.00 and two
    // commitments of the same key give one row of 1000.00, while a key found just in commitments
    // gives a row of 0. The final ordering names all eleven keys, so the order of the rows, and
    // with it the division into blocks, is fully determined.
    return QStringLiteral(
               "WITH TABELA AS (SELECT %1 AS CATEC, %2, SUM(A.DOTAC) AS DOTAC FROM DESDIS A %3"
               "WHERE A.EXTRA = 'N' %4 %5 GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "
               // The commitments are read from the month's dates, each looking up
               // its sheet (the sheet's commitments filtered by date would read
               // the month again for every sheet).
               "UNION ALL SELECT %6, %2, CAST(0 AS NUMERIC(18, 2)) FROM DESPES DE "
               "INNER JOIN DESDIS A ON A.FICHA = DE.FICHA + 0 %3"
               "WHERE DE.DATAE >= :DTINI AND DE.DATAE <= :DTFIM AND DE.DESDOBRO <> '00' AND A.EXTRA = 'N' "
               "%4) "
               "SELECT CATEC, CODLO, PROJATIV, FONTE, FUNCAO, TIPO_PROJATIV, SUBFUNCAO, PROGRAMA, ORGAO, "
               "UNIDADE, "
               "TIPO_CAT, SUM(DOTAC) AS DOTAC FROM TABELA GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 "
               "ORDER BY 9, 10, 1, 3, 4, 2, 5, 7, 8, 6, 11")
        .arg(categoria("A"), chaves, QLatin1String(kJuncoesDotacao), f, d, categoriaEmpenho());
  };
  l.Campos = {
      unidade(),
      digitos("expense category", 8, 8, "CATEC"),
      calculado(QStringLiteral("budget unit"), 4, F::Numero,
                [](const TSigaLinha& x) { return x.texto(QStringLiteral("UNIDADE")).left(4); }),
      calculado(QStringLiteral("exercise"), 4, F::Texto,
                [](const TSigaLinha& x) { return x.run().AnoDoPeriodo(); }),
      calculado(QStringLiteral("kind of action"), 1, F::Numero,
                [](const TSigaLinha& x) {
                  // A project code beginning with zero is reported as kind 3 whatever its
                  // registered kind: "0001" gives "3", while "1001" of kind 1 gives "1".
                  if (ExtraiDigitos(x.texto(QStringLiteral("PROJATIV"))).startsWith(u'0'))
                    return QStringLiteral("3");
                  return x.texto(QStringLiteral("TIPO_PROJATIV")).left(1);
                }),
      numero("project or activity", 4, "PROJATIV"),
      numero("source of funds", 4, "FONTE"),
      numero("function", 2, "FUNCAO"),
      numero("subfunction", 4, "SUBFUNCAO"),
      numero("programme", 4, "PROGRAMA"),
      valor("appropriation", "DOTAC"),
      brancos(QStringLiteral("reserved"), 1),
      constante(QStringLiteral("constant"), 6, QStringLiteral("000000")),
      constante(QStringLiteral("constant"), 6, QStringLiteral("000000")),
      numero("organ", 4, "ORGAO"),
  };
  return l;
}

// Above 4900 rows the court takes the appropriations in files of 4900,
// "Dotacao_1.txt", "Dotacao_2.txt", ..., each with its own header (named
// after the block) and trailer and its record numbers from 2. Up to 4900
// rows they stay in "Dotacao.txt". The first block is held until the
// 4901st row tells which of the two it is; later blocks stream.
void TSigaEscritores::GeraDotacao() {
  constexpr int kBloco = 4900;
  NomeArquivoTXT = QStringLiteral("Dotacao.txt");
  // A refusal here ends the method before any query is opened or any member is changed.
  if (!AtualizaStatusArquivo(QStringLiteral("0"))) return;
  const QString f = filtroDotacao(*this);
  const QString filtroMensal = FiltroMensalEntidade;
  // LayoutDotacao takes its filter from this member, so the filter worked out for appropriations
  // is lent to it while the SQL text is built. The original must be back in place before the first
  // return below, or later layouts would read the wrong filter.
  FiltroMensalEntidade = f;
  TSigaLayout l = LayoutDotacao();
  // The SQL is fixed at this point. Changing the member afterwards no longer affects the query
  // opened further down.
  const QString sql = l.Consulta(*this);
  FiltroMensalEntidade = filtroMensal;

  // Keys an earlier commitment already carried. The query goes to the SQL
  // log of the file, before the main one.
  QSet<QString> anteriores;
  {
    TFDQuery q(&dm_.Conexao);
    // The columns and joins are the ones used by the commitments half of the main query, so a key
    // built here can be compared with a key built there. The range is everything before the first
    // day of the month.
    AbreConsulta(q,
                 QStringLiteral(
                     "SELECT DISTINCT %1, %2 FROM DESPES DE INNER JOIN DESDIS A ON A.FICHA = DE.FICHA + 0 %3"
                     "WHERE A.EXTRA = 'N' AND DE.DATAE < :DTINI %4")
                     .arg(categoriaEmpenho(), chavesDotacao(*this), QLatin1String(kJuncoesDotacao), f));
    TSigaLinha linha(q, *this);
    const std::vector<TFDField*> colunas = colunasChave(q);
    QString chave;
    // The set stores its own value of the key, so reusing the text for the next row does not alter
    // the keys already inserted.
    for (; !q.Eof(); q.Next()) anteriores.insert(chaveDaLinha(linha, colunas, chave));
  }
  // The columns of the main query, once it is open.
  std::vector<TFDField*> colunas;
  // This stays null until the main query is open, so l.Pula must not be called earlier. The lambda
  // captures these variables by reference and sees the values they are given later.
  TFDField* dotac = nullptr;
  QString chave;
  l.Pula = [&](const TSigaLinha& x) {
    // A row is left out when its amount is zero and its key was already carried before the month.
    // A key first committed in January is therefore dropped when March brings it again with 0, but
    // is written if it comes with 500.00. The amount is tested first, which avoids building a key
    // for rows that have one.
    return dotac->AsCurrency().isZero() && anteriores.contains(chaveDaLinha(x, colunas, chave));
  };

  AbreConsulta(sqlAux, sql);
  // This covers a query without rows. If rows exist but all are skipped by Pula, the method goes
  // on to the end and writes a file with header and trailer only.
  if (sqlAux.Eof()) {
    sqlAux.Close();
    ArquivoSemDados();
    AtualizaStatusArquivo(_Status_TXT);
    return;
  }
  // The fields are looked up after the query has been opened and found to have rows, and before
  // the loop makes the first call to Pula.
  colunas = colunasChave(sqlAux);
  dotac = &sqlAux.FieldByName(QStringLiteral("DOTAC"));
  janela_.iniciaParte(0);
  TSigaLinha linha(sqlAux, *this);
  // Holds finished records rather than row values, since the query moves forward and its rows are
  // not read a second time.
  std::vector<QString> primeiro;
  // Block 0 means that the name of the file is still undecided. The second counter holds the
  // records streamed into the current block and restarts with each new one.
  int bloco = 0, naParte = 0;
  // Raises the block number, then registers the new name before the header is written. False means
  // the block could not be started, and the callers respond by closing the query and leaving.
  auto abreBloco = [&] {
    NomeArquivoTXT = QStringLiteral("Dotacao_%1.txt").arg(++bloco);
    if (!AtualizaStatusArquivo(QStringLiteral("0"))) return false;
    GravaCabecalho();
    naParte = 0;
    return true;
  };
  // Also closes the single "Dotacao.txt", because it works on whichever file is current. The
  // trailer has to be written before the final status is recorded.
  auto fechaBloco = [&] {
    GravaRodape();
    AtualizaStatusArquivo(_Status_TXT);
  };
  for (; !sqlAux.Eof(); sqlAux.Next()) {
    // Skipped rows are not counted, so a block is filled by 4900 written records, not by 4900 rows
    // read.
    if (l.Pula(linha)) continue;
    if (bloco == 0 && static_cast<int>(primeiro.size()) < kBloco) {
      // The record number is part of the text, so it is settled now: the first held record gets 2
      // and the 4900th gets 4901. Those numbers hold in either file, as both begin with a header.
      primeiro.push_back(MontaRegistro(l, linha, static_cast<int>(primeiro.size()) + 2));
      continue;
    }
    if (bloco == 0) {
      // More than one block: "Dotacao.txt" gives way to the numbered files.
      descartaArquivo();
      // Runs while linhaLista_ still refers to the entry of "Dotacao.txt", that is, before
      // abreBloco registers the first numbered file.
      janela_.removeArquivo(linhaLista_);
      if (!abreBloco()) {
        sqlAux.Close();
        return;
      }
      for (const QString& r : primeiro) {
        // The number is already inside the held text. The counter is raised all the same, so that
        // it stands at the right value when the trailer is written.
        ++ContReg;
        GravaDetalhe(r);
      }
      primeiro.clear();
      // The held records make up a complete first block, so it is closed at once and the second
      // one opened. The row that led here has not been written yet and falls through to become the
      // first record of block 2.
      fechaBloco();
      if (!abreBloco()) {
        sqlAux.Close();
        return;
      }
    } else if (naParte == kBloco) {
      // A full block is closed when a further row turns up, not when its last record is written.
      // With exactly 9800 records there are thus two files and no empty third one.
      fechaBloco();
      if (!abreBloco()) {
        sqlAux.Close();
        return;
      }
    }
    ++ContReg;
    // ContReg was raised just before, so the record carries its own position within the current
    // file.
    GravaDetalhe(MontaRegistro(l, linha, ContReg));
    ++naParte;
    janela_.avancaParte();
    bombeiaEventos(false);
  }
  sqlAux.Close();
  // At most 4900 records were kept, possibly none. No block was opened, so the current name is
  // still "Dotacao.txt" and the header written here is that of the single file.
  if (bloco == 0) {
    GravaCabecalho();
    for (const QString& r : primeiro) {
      ++ContReg;
      GravaDetalhe(r);
      janela_.avancaParte();
    }
    fechaBloco();
  } else {
    // The last block has at least one record, because a block after the first is opened only with
    // a row waiting to be written.
    fechaBloco();
    janela_.avancaTodos();
  }
}

void TSigaEscritores::GeraLimiteCred() { GeraArquivoVazio(QStringLiteral("LimiteCred.txt")); }

// ---------------------------------------------------------------- schedules

TSigaLayout TSigaEscritores::LayoutMetasArrecada() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("MetasArrecada.txt");
  l.Consulta = [](const TSigaContexto&) {
    QString somas;
    // Each pass adds a piece such as ", SUM(P.PJANEIRO) AS PJANEIRO, SUM(P.VJANEIRO) AS VJANEIRO".
    // The leading comma lets the pieces follow the last fixed column directly. The record uses the
    // V columns; the P columns are selected without a field that reads them.
    for (const char* m : kMeses)
      somas += QStringLiteral(", SUM(P.P%1) AS P%1, SUM(P.V%1) AS V%1").arg(QLatin1String(m));
    // The forecast of a sheet meets its own sheet only: revenue codes repeat
    // across entities, and a join on the code alone would add them up again.
    return QStringLiteral(
               "SELECT %1 AS CODRE, P.ANO, P.FICHA, SUM(P.TOTAL) AS TOTAL, SUM(P.TOTALCALC) AS TOTALCALC%2 "
               "FROM PREREC P INNER JOIN RECDIS R ON R.CODRE = P.CODRE AND R.FICHA = P.FICHA "
               "INNER JOIN RECTAB B ON B.CODRE = R.CODRE GROUP BY 1, 2, 3 ORDER BY 1, 2, 3")
        .arg(codigoReceita("B"), somas);
  };
  // The sheet is part of the grouping but is not a field of the record, so a revenue code with two
  // sheets gives two records with the same code.
  l.Campos = {unidade(), mexer(), receita()};
  // The order of the list is the order within the record: three fields first, then the 24 of the
  // months, then the revenue kind as the 28th.
  meses(l.Campos);
  l.Campos.push_back(tipoReceita());
  return l;
}

void TSigaEscritores::GeraMetasArrecada() { GeraLayout(LayoutMetasArrecada()); }

TSigaLayout TSigaEscritores::LayoutCronoDesemb() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("CronoDesemb.txt");
  l.Consulta = [](const TSigaContexto&) {
    QString somas;
    // A month whose values are all null comes out as 0 instead of null.
    for (const char* m : kMeses)
      somas += QStringLiteral(", COALESCE(SUM(C.V%1), 0) AS V%1").arg(QLatin1String(m));
    // Organs that share one court code are added together, because the grouping is by that code
    // and not by the local organ. The left join keeps schedule rows whose organ is not registered,
    // under a null code. Rows with a zero or null VDOTACAO are left out before the sums.
    return QStringLiteral(
               "SELECT O.CODTCE AS ORGAO, COALESCE(SUM(C.VDOTACAO), 0) AS VDOTACAO%1, "
               "COALESCE(SUM(C.TOTAL_MES), 0) AS TOTAL_MES FROM CRODES C "
               "LEFT JOIN TABORGAO O ON O.PODER = C.PODER AND O.ORGAO = C.ORGAO WHERE C.VDOTACAO <> 0 "
               "GROUP BY O.CODTCE ORDER BY 1")
        .arg(somas);
  };
  l.Campos = {unidade(), mexer(), numero("organ", 4, "ORGAO")};
  meses(l.Campos);
  return l;
}

void TSigaEscritores::GeraCronoDesemb() { GeraLayout(LayoutCronoDesemb()); }

// ---------------------------------------------------------------- budget changes

TSigaLayout TSigaEscritores::LayoutAltOrc() {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("AltOrc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // A null counts as not reopened. This matters because the condition is also used with NOT,
    // where a null would make both the plain and the negated test fail.
    const QString reaberto = QStringLiteral("COALESCE(C.REABERTURA, 'N') = 'S'");
    // The kind of change: the first line that matches.
    const QString tipo =
        QStringLiteral(
            "CASE WHEN B.IE = 8 AND B.VALOR > 0 THEN '20' "
            "WHEN B.IE IN (1, 8) AND B.VALOR <= 0 THEN '19' "
            "WHEN B.IE = 1 AND B.VALOR > 0 AND C.DOTAC = 0 AND C.CREDITO = 'EX' AND NOT %1 THEN '5' "
            "WHEN B.IE = 2 AND C.DOTAC = 0 AND C.CREDITO = 'EX' AND NOT %1 THEN '8' "
            "WHEN B.IE = 3 AND C.DOTAC = 0 AND C.CREDITO = 'EX' AND NOT %1 THEN '11' "
            "WHEN B.IE = 4 AND C.DOTAC = 0 AND C.CREDITO = 'EX' AND NOT %1 THEN '14' "
            "WHEN C.DOTAC = 0 AND C.CREDITO = 'EX' AND %1 THEN '22' "
            "WHEN B.IE = 1 AND B.VALOR > 0 AND (C.DOTAC <> 0 OR C.CREDITO = 'OR') THEN '6' "
            "WHEN B.IE = 2 AND (C.DOTAC <> 0 OR C.CREDITO = 'OR') THEN '9' "
            "WHEN B.IE = 3 AND (C.DOTAC <> 0 OR C.CREDITO = 'OR') THEN '12' "
            "WHEN B.IE = 4 AND (C.DOTAC <> 0 OR C.CREDITO = 'OR') THEN '15' "
            "WHEN B.IE = 3 AND C.DOTAC = 0 AND C.CREDITO = 'ES' AND NOT %1 THEN '10' "
            "WHEN B.IE = 1 AND B.VALOR > 0 AND C.DOTAC = 0 AND C.CREDITO = 'ES' AND NOT %1 THEN '4' "
            "WHEN B.IE = 4 AND C.DOTAC = 0 AND C.CREDITO = 'ES' AND NOT %1 THEN '13' "
            "WHEN B.IE = 2 AND C.DOTAC = 0 AND C.CREDITO = 'ES' AND NOT %1 THEN '7' "
            "WHEN C.DOTAC = 0 AND C.CREDITO = 'ES' AND %1 THEN '21' ELSE '0' END")
            .arg(reaberto);
    // The kind is decided for each change before the sums. With IE = 1 and an existing
    // appropriation, +500.00 and -200.00 under the same decree stay apart as kinds 6 and 19
    // instead of becoming 300.00. With no appropriation and credit 'EX', the same +500.00 is kind
    // 5, or 22 when reopened. A decree without a publication date uses its own date.
    QString sql =
        QStringLiteral(
            "SELECT %1 AS TIPOALT, COALESCE(NULLIF(TRIM(PA.PROJATIV_TCE), ''), CAST(C.PROJATIV AS "
            "VARCHAR(10))) AS "
            "PROJATIV, B.IE, D.DECRETONUM AS DECRETO, TA.CODTCE AS UNIDADE, %2 AS CATEC, %3 AS "
            "TIPO_PROJATIV, "
            "%4 AS FONTE, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, B.DTLAN AS ALT, "
            "SUM(C.DOTAC) AS DOTAC, B.HISTORICO, CAST(D.DTLAN AS DATE) AS DTLAN, D.LEI, D.DTLEI, OG.CODTCE "
            "AS ORGAO, "
            "COALESCE(D.DATAPUB, CAST(D.DTLAN AS DATE)) AS PUBLICACAO, EXTRACT(YEAR FROM B.DTLAN) AS ANO, "
            "EXTRACT(MONTH FROM B.DTLAN) AS MES, SUM(B.VALOR) AS VALOR "
            // The month's changes are read by date, each looking up its sheet.
            "FROM DESALD B INNER JOIN DESDIS C ON C.FICHA = B.FICHA + 0 INNER JOIN CADDECRETO D ON D.DECRETO = "
            "B.DECRETO "
            "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA "
            "INNER JOIN TABCATEC CA ON CA.CATEGORIA = C.CATEGORIA AND CA.GRUPO = C.GRUPO AND CA.MODALIDADE = "
            "C.MODALIDADE AND CA.ELEMENTO = C.ELEMENTO AND CA.DESDOBRO = C.DESDOBRO "
            "INNER JOIN TABORGAO OG ON OG.PODER = C.PODER AND OG.ORGAO = C.ORGAO "
            "INNER JOIN TABUNIDADE TA ON TA.PODER = C.PODER AND TA.ORGAO = C.ORGAO AND TA.UNIDADE = "
            "C.UNIDADE "
            "LEFT JOIN TABPROJATIV PA ON " KALO_NUMERO_DO_CODIGO("PA.PROJATIV") " = C.PROJATIV "
            "AND PA.PROJATIV = C.PROJATIV "
            "WHERE B.DTLAN >= :DTINI AND B.DTLAN <= :DTFIM ")
            .arg(tipo, categoria("C"), QString::fromLatin1(kTipoProjativ).arg(QStringLiteral("PA")),
                 siga::campos::fonteDaFicha(r, "C"));
    if (!r.FiltroOrcEntidade.trimmed().isEmpty()) sql += comoAnd(r.FiltroOrcEntidade);
    // The grouping names each selected column except 13 and 22, the two sums. These are positions,
    // so a column inserted into the SELECT means renumbering both lists. The rows come out by
    // date, decree, unit, category, project and kind of change.
    return sql + QStringLiteral(
                     " GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 15, 16, 17, 18, 19, 20, 21 "
                     "ORDER BY 12, 4, 5, 6, 2, 1");
  };
  // The act of a change of kind 8 is the budget-guidelines law's.
  auto ato = [](const TSigaLinha& x, bool numero) {
    // The two values are read from the run when a row is written, so they have to be filled before
    // the rows are generated, which GeraAltOrc does. Other kinds take the law and its date from
    // the decree, the date reduced to its digits.
    if (x.texto(QStringLiteral("IE")).trimmed() == u"8")
      return numero ? x.run()._AtoLDONumero : x.run()._AtoLDOData;
    return numero ? x.texto(QStringLiteral("LEI")) : ExtraiDigitos(x.texto(QStringLiteral("DTLEI")));
  };
  l.Campos = {
      unidade(),
      numero("project or activity", 4, "PROJATIV"),
      numero("kind of action", 1, "TIPO_PROJATIV"),
      calculado(QStringLiteral("constant"), 1, F::Numero,
                [](const TSigaLinha&) { return QStringLiteral("1"); }),
      numero("kind of change", 2, "TIPOALT"),
      numero("decree", 16, "DECRETO"),
      numero("budget unit", 4, "UNIDADE"),
      digitos("expense category", 8, 8, "CATEC"),
      numero("source of funds", 4, "FONTE"),
      numero("function", 2, "FUNCAO"),
      numero("exercise", 4, "ANO"),
      numero("subfunction", 4, "SUBFUNCAO"),
      numero("programme", 4, "PROGRAMA"),
      data("date of the change", "ALT"),
      valor("value", "VALOR"),
      calculado(QStringLiteral("year and month"), 6, F::Numero,
                [](const TSigaLinha& x) {
                  // Year 2024 and month 3 give "202403". Without the padding the text would have
                  // five characters for the first nine months.
                  return x.texto(QStringLiteral("ANO")) +
                         x.texto(QStringLiteral("MES")).rightJustified(2, u'0');
                }),
      data("date of the decree", "DTLAN"),
      campo(QStringLiteral("history"), 100, F::QuebraLimpa, QStringLiteral("HISTORICO")),
      calculado(QStringLiteral("act number"), 10, F::Numero,
                [ato](const TSigaLinha& x) { return ExtraiDigitos(ato(x, true)); }),
      calculado(QStringLiteral("act date"), 8, F::Texto,
                [ato](const TSigaLinha& x) { return ato(x, false); }),
      calculado(QStringLiteral("organ"), 4, F::Numero,
                [](const TSigaLinha& x) { return x.texto(QStringLiteral("ORGAO")).left(4); }),
      data("date of publication", "PUBLICACAO"),
  };
  return l;
}

void TSigaEscritores::GeraAltOrc() {
  // The law of the budget guidelines whose act the changes of kind 8 carry.
  TFDQuery q(&dm_.Conexao);
  // The plan year selects the table that holds the law. Both queries return the names
  // REL_ALT_DECRETO and DATA_LDO, so the reading below works for either, and a change to one query
  // must keep these names.
  q.Open(ExercicioPlano() > 2025
             ? QStringLiteral(
                   "SELECT LEI, DTLEI, CAST(DTPUB AS DATE) AS DTPUBLICACAO, CAST(NULL AS VARCHAR(10)) AS "
                   "REL_ALT_DECRETO, CAST(DTLEI AS DATE) AS DATA_LDO FROM AUTORCAM WHERE TIPOLEI = 'LDO' AND "
                   "LEIMETALDO = 'S' ORDER BY PK_AUTORCAM")
             : QStringLiteral("SELECT LEI, DTLEI, DTPUBLICACAO, REL_ALT_DECRETO, (SELECT FIRST 1 Z.DTLEI "
                              "FROM PPA_CADASTRO Z "
                              "WHERE Z.MODULO = 'LDO' AND Z.TIPO_LANC = 'NV') AS DATA_LDO FROM PARAMORC "
                              "ORDER BY PK_PARAMORC"));
  // The first row in key order is used and further rows are ignored. Without a row both members
  // are emptied, so values from an earlier run do not reach this file.
  _AtoLDONumero = q.Eof() ? QString() : q.FieldByName(QStringLiteral("REL_ALT_DECRETO")).AsString();
  _AtoLDOData =
      q.Eof() ? QString() : funcoes_tce::DataSemBarras(q.FieldByName(QStringLiteral("DATA_LDO")).AsDate());
  q.Close();
  GeraLayout(LayoutAltOrc());
}

// ---------------------------------------------------------------- assets and fleet

TSigaLayout TSigaEscritores::LayoutPatrimonio() {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Patrimonio.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // Organ and unit come from the sheet of the linked commitment and, when that has none, from
    // the destination of the asset's sector. The person responsible is the sector's, else the
    // destination's. The value adds up the asset's movements, 0 if there are none, and the
    // write-off date is that of its earliest movement of type 'B'. An asset without a commitment
    // is kept, but one without a sector or destination is not.
    return QStringLiteral(
               "SELECT P.CHAPA_PAT, P.CODIGO_PAT, P.DATAE_PAT, P.CODIGO_TIP_PAT, T.CODIGO_TCE_TIP AS "
               "TIPOPAT, "
               "P.DISCR_PAT, EM.NEMPG_PTE AS EMPENHO, "
               "CASE WHEN COALESCE(OGF.CODTCE, '') <> '' THEN OGF.CODTCE ELSE OG.CODTCE END AS ORGAO, "
               "CASE WHEN COALESCE(TAF.CODTCE, '') <> '' THEN TAF.CODTCE ELSE TA.CODTCE END AS UNIDADE, "
               "CASE WHEN COALESCE(TRIM(S.RESPONSA_SET), '') <> '' THEN S.RESPONSA_SET ELSE D.RESPONSA_DES "
               "END AS "
               "RESPONSA, CASE WHEN COALESCE(TRIM(S.CPF_SET), '') <> '' THEN S.CPF_SET ELSE D.CPF_DES END AS "
               "CPF_RESPONSA, COALESCE((SELECT SUM(M.VALOR_MOV) FROM PT_MOVBEM M WHERE M.CODIGO_PAT_MOV = "
               "P.CODIGO_PAT), 0) AS VALOR, (SELECT FIRST 1 M.DATA_MOV FROM PT_MOVBEM M WHERE "
               "M.CODIGO_PAT_MOV = "
               "P.CODIGO_PAT AND M.TIPO_MOV = 'B' ORDER BY M.DATA_MOV) AS DATA_BAIXA "
               "FROM PT_CADPAT P INNER JOIN PT_CADTIP T ON T.CODIGO_TIP = P.CODIGO_TIP_PAT "
               "INNER JOIN PT_CADPATS S ON S.CODIGO_SET = P.CODIGO_SET_ATU_PAT "
               "INNER JOIN PT_CADPATD D ON D.CODIGO_DES = S.CODIGO_DES_SET "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA_DES "
               "LEFT JOIN TABORGAO OG ON " KALO_NUMERO_DO_CODIGO("OG.ORGAO") " = D.ORGAO_DES "
               "AND OG.PODER = D.PODER_DES AND OG.ORGAO = D.ORGAO_DES "
               "LEFT JOIN TABUNIDADE TA ON " KALO_NUMERO_DO_CODIGO("TA.ORGAO") " = D.ORGAO_DES "
               "AND TA.PODER = D.PODER_DES AND TA.ORGAO = D.ORGAO_DES AND TA.UNIDADE = D.UNIDADE_DES "
               "LEFT JOIN PT_CADPAT_EMPEN EM ON EM.CODIGO_PAT_PTE = P.CODIGO_PAT AND EM.CODIGO_MOV_PTE IS "
               "NULL "
               "LEFT JOIN DESPES DE ON DE.PKEMP = EM.PKEMP_PTE LEFT JOIN DESDIS FI ON FI.FICHA = DE.FICHA "
               "LEFT JOIN TABORGAO OGF ON " KALO_NUMERO_DO_CODIGO("OGF.ORGAO") " = FI.ORGAO "
               "AND OGF.PODER = FI.PODER AND OGF.ORGAO = FI.ORGAO "
               "LEFT JOIN TABUNIDADE TAF ON " KALO_NUMERO_DO_CODIGO("TAF.ORGAO") " = FI.ORGAO "
               "AND TAF.PODER = FI.PODER AND TAF.ORGAO = FI.ORGAO AND TAF.UNIDADE = FI.UNIDADE "
               "WHERE P.DATAE_PAT >= :DTINI AND P.DATAE_PAT <= :DTFIM AND P.CODIGO_PAT IS NOT NULL") +
           comoAnd(r.FiltroOrcEntidade) + QStringLiteral(" ORDER BY P.CHAPA_PAT");
  };
  // The lambda is mutable so that the upper-case file name, made at the first error, is kept for
  // the following rows. It also holds this, so the layout must not outlive the writer. It reports
  // missing data and returns nothing, so it does not itself hold a record back.
  l.AntesDoRegistro = [this, arquivo = QString()](const TSigaLinha& x) mutable {
    // The texts of a missing value are made once: an error of every asset
    // shares them instead of keeping copies of its own.
    struct Falta {
      // The first text is the column to test; the other three are passed on to GravaErro.
      QString coluna, tipo, erro, solucao;
    };
    static const Falta kFaltas[] = {
        {QStringLiteral("CPF_RESPONSA"), QStringLiteral("CPF RESPONSÁVEL"),
         QStringLiteral("BEM SEM NÚMERO DO DOCUMENTO DO RESPONSÁVEL."),
         QStringLiteral("VERIFIQUE O RESPONSÁVEL PELO SETOR DO BEM NO MÓDULO PATRIMÔNIO")},
        {QStringLiteral("RESPONSA"), QStringLiteral("NOME RESPONSÁVEL"),
         QStringLiteral("BEM SEM NOME DO RESPONSÁVEL."),
         QStringLiteral("VERIFIQUE O RESPONSÁVEL PELO SETOR DO BEM NO MÓDULO PATRIMÔNIO")},
        {QStringLiteral("ORGAO"), QStringLiteral("ÓRGÃO"), QStringLiteral("ÓRGÃO NÃO INFORMADO PARA O BEM."),
         QStringLiteral("VERIFIQUE SE O BEM POSSUI EMPENHO VINCULADO OU O ÓRGÃO DO DESTINO DO BEM NO MÓDULO "
                        "PATRIMÔNIO")},
        {QStringLiteral("UNIDADE"), QStringLiteral("UNIDADE"),
         QStringLiteral("UNIDADE NÃO INFORMADA PARA O BEM."),
         QStringLiteral("VERIFIQUE SE O BEM POSSUI EMPENHO VINCULADO OU A UNIDADE DO DESTINO DO BEM NO "
                        "MÓDULO PATRIMÔNIO")},
    };
    QString id;
    for (const Falta& f : kFaltas)
      if (x.textoEm(x.coluna(f.coluna)).trimmed().isEmpty()) {
        // The name is read when the first error occurs, not when the layout is built, so it is the
        // name current while the rows are being processed.
        if (arquivo.isEmpty()) arquivo = NomeArquivoTXT.toUpper();
        // Built at the asset's first missing value and shared by its other errors. An asset with
        // nothing missing costs no text; one lacking both name and CPF gives two errors with the
        // same "(BEM CHAPA: ...)".
        if (id.isEmpty()) id = QStringLiteral("(BEM CHAPA: ") + x.texto(QStringLiteral("CHAPA_PAT")) + u')';
        GravaErro(arquivo, 198, f.tipo, id, f.erro, f.solucao);
      }
  };

  l.Campos = {
      unidade(),
      calculado(QStringLiteral("year of acquisition"), 4, F::Texto,
                [](const TSigaLinha& x) {
                  // The validity test keeps a missing date from being written as year 0; the field
                  // is left empty instead.
                  const QDate d = x.coluna(QStringLiteral("DATAE_PAT")).AsDate();
                  return d.isValid() ? QString::number(d.year()) : QString();
                }),
      campo(QStringLiteral("asset tag"), 15, F::Texto, QStringLiteral("CHAPA_PAT")),
      // The court's type of the asset, which its import checks against its table.
      numero("type of asset", 2, "TIPOPAT"),
      texto("description", 100, "DISCR_PAT"),
      numero("commitment", 10, "EMPENHO"),
      constante(QStringLiteral("constant"), 1, QStringLiteral("2")),
      valor("value", "VALOR"),
      texto("person responsible", 50, "RESPONSA"),
      campo(QStringLiteral("CPF of the person responsible"), 14, F::Digitos, QStringLiteral("CPF_RESPONSA")),
      data("date of acquisition", "DATAE_PAT"),
      data("date of write-off", "DATA_BAIXA"),
      numero("organ", 4, "ORGAO"),
      numero("budget unit", 4, "UNIDADE"),
  };
  return l;
}

void TSigaEscritores::GeraPatrimonio() { GeraLayout(LayoutPatrimonio()); }

TSigaLayout TSigaEscritores::LayoutFrota() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Frota.txt");
  l.Consulta = [](const TSigaContexto&) {
    // Neither entity nor month limits this list: the whole vehicle table is read. Value and
    // write-off date come from the movements of the asset linked through CODIGO_BEM_PAR, so a
    // vehicle without such movements has value 0 and no write-off date. The key at the end of the
    // ordering settles the order of vehicles with equal plates.
    return QStringLiteral(
        "SELECT V.PLACA, V.MODELO, V.COMBUSTIVEL, V.RENAVAM, V.CHASSI, V.ANO, V.AQUISICAO, "
        "V.CODIGO_TIPO_VEI, "
        "V.CODIGO_MARCA_VEI, COALESCE((SELECT SUM(M.VALOR_MOV) FROM PT_MOVBEM M WHERE M.CODIGO_PAT_MOV = "
        "V.CODIGO_BEM_PAR), 0) AS VALOR, (SELECT FIRST 1 M.DATA_MOV FROM PT_MOVBEM M WHERE M.CODIGO_PAT_MOV "
        "= "
        "V.CODIGO_BEM_PAR AND M.TIPO_MOV = 'B' ORDER BY M.DATA_MOV) AS DATA_BAIXA FROM VEICULO V "
        "ORDER BY V.PLACA, V.PK_VEICULO");
  };
  l.Campos = {
      unidade(),
      campo(QStringLiteral("licence plate"), 15, F::Texto, QStringLiteral("PLACA")),
      numero("type of vehicle", 2, "CODIGO_TIPO_VEI"),
      numero("make", 3, "CODIGO_MARCA_VEI"),
      calculado(QStringLiteral("fuel"), 2, F::Numero,
                [](const TSigaLinha& x) {
                  const QString c = x.texto(QStringLiteral("COMBUSTIVEL")).trimmed();
                  // Two letters share the code 01. The comparison is made after trimming but is
                  // case-sensitive, so a lower-case letter, a blank or any other value ends at 05.
                  if (c == u"G" || c == u"F") return QStringLiteral("01");
                  if (c == u"A") return QStringLiteral("02");
                  if (c == u"D") return QStringLiteral("03");
                  return QStringLiteral("05");
                }),
      constante(QStringLiteral("constant"), 4, QStringLiteral("0000")),
      numero("RENAVAM", 20, "RENAVAM"),
      texto("chassis", 25, "CHASSI"),
      numero("year of the vehicle", 4, "ANO"),
      constante(QStringLiteral("constant"), 1, QStringLiteral("N")),
      brancos(QStringLiteral("reserved"), 16),
      valor("value", "VALOR"),
      constante(QStringLiteral("constant"), 1, QStringLiteral("2")),
      brancos(QStringLiteral("reserved"), 10),
      data("date of acquisition", "AQUISICAO"),
      data("date of write-off", "DATA_BAIXA"),
  };
  return l;
}

void TSigaEscritores::GeraFrota() { GeraLayout(LayoutFrota()); }

#undef KALO_NUMERO_DO_CODIGO
