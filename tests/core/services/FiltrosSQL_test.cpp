// Filter builders: the fragments and their bound terms, checked by hand and
// on a real table (a quote in a term stays a value), and the check list.
#include "core/data/FDQuery.h"
#include "core/services/FiltrosSQL.h"
#include "tests/support/TestDatabase.h"

#include <QListWidget>
#include <stdexcept>
#include <gtest/gtest.h>

namespace {

// Compares the exact text, blanks included, and the values in the order of their parameters. Terms
// are split at ";" and put in upper case to match Upper() on the column. OU puts % after each
// term; E does so for the first term and puts % on both sides of the later ones, so "jo;silva"
// gives JO% and %SILVA%. An empty item in a list becomes IS NULL and uses up no parameter number:
// A, "", B'C are bound as LISTA_0 and LISTA_1.
TEST(FiltrosSQLTest, FragmentsAndValues) {
  const struct {
    const char* nome;
    TFiltroSQL filtro;
    const char* sql;
    QVariantList valores;
  } casos[] = {
      {"OU two terms",
       MontaFiltroLikeOU("NOME", "jo;ma"),
       "( (Upper(NOME) like :FILTRO_OU_0) OR  (Upper(NOME) like :FILTRO_OU_1))",
       {"JO%", "MA%"}},
      {"OU trims all but the last",
       MontaFiltroLikeOU("P.NOME", " jo ; ma "),
       "( (Upper(P.NOME) like :FILTRO_OU_0) OR  (Upper(P.NOME) like :FILTRO_OU_1))",
       {"JO%", " MA %"}},
      {"OU one term with a quote",
       MontaFiltroLikeOU("NOME", "d'á"),
       "( (Upper(NOME) like :FILTRO_OU_0))",
       {"D'Á%"}},
      {"E prefix then anywhere",
       MontaFiltroLikeE("NOME", "jo;silva;x"),
       " (Upper(NOME) like :FILTRO_E_0) AND  (Upper(NOME) like :FILTRO_E_1) AND  (Upper(NOME) like "
       ":FILTRO_E_2)",
       {"JO%", "%SILVA%", "%X%"}},
      {"list with an empty item",
       FiltroItensMarcados({"A", "", "B'C"}, "C.TIPO"),
       "(  C.TIPO = :FILTRO_LISTA_0 or   C.TIPO IS NULL or   C.TIPO = :FILTRO_LISTA_1)",
       {"A", "B'C"}},
      {"list with nothing checked", FiltroItensMarcados({}, "C.TIPO"), "", {}},
  };
  // Text and values are compared apart: a term that slipped into the SQL would fail the first
  // check, a lost or reordered one the second.
  for (const auto& c : casos) {
    EXPECT_EQ(c.filtro.Sql, QString::fromUtf8(c.sql)) << c.nome;
    EXPECT_EQ(c.filtro.Valores, c.valores) << c.nome;
  }
}

// The same fragment as FiltroItensMarcados builds, but with the items taken from the check states
// of a list widget.
TEST(FiltrosSQLTest, CheckListBoxTakesTheCheckedItemsInOrder) {
  QListWidget lista;
  for (const char* t : {"ORC", "", "EXT", "RES"}) {
    auto* item = new QListWidgetItem(QString::fromLatin1(t), &lista);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  // With nothing checked the filter is empty, and it has no text that could follow a WHERE.
  EXPECT_TRUE(FiltroCheckListBox(lista, "TIPO").Vazio());
  // Row 3 is checked before row 1 on purpose: the fragment must follow the order of the rows, not
  // that of the clicks.
  lista.item(3)->setCheckState(Qt::Checked);
  lista.item(1)->setCheckState(Qt::Checked);
  const TFiltroSQL f = FiltroCheckListBox(lista, "TIPO");
  // Row 1 is the empty text, so it comes first as IS NULL, and RES from row 3 takes parameter 0.
  EXPECT_EQ(f.Sql, QStringLiteral("(  TIPO IS NULL or   TIPO = :FILTRO_LISTA_0)"));
  EXPECT_EQ(f.Valores, QVariantList{"RES"});
}

// Runs the fragments on a real table, where a wrong parameter name or a quote that broke out of
// its value would show up as an error or as extra rows.
TEST(FiltrosSQLTest, BoundFiltersSelectTheRightRows) {
  auto db = TestDatabase::empty();
  auto c = db->connect();
  c->ExecSQL("CREATE TABLE PESSOA (NOME VARCHAR(40), TIPO VARCHAR(3))");
  for (const char* n :
       {"INSERT INTO PESSOA VALUES ('Joao Silva', 'A')", "INSERT INTO PESSOA VALUES ('Maria', NULL)",
        "INSERT INTO PESSOA VALUES ('D''Avila', 'B')", "INSERT INTO PESSOA VALUES ('Ana Silva', 'A')"})
    c->ExecSQL(QString::fromLatin1(n));
  // Puts the fragment straight after WHERE, so it must not be given an empty filter. The SQL is
  // set before Aplica because the parameters to fill come from that text, and Aplica runs before
  // Open because the query needs its values by then.
  auto nomes = [&](const TFiltroSQL& f) {
    TFDQuery q(c.get());
    q.setSQL("SELECT NOME FROM PESSOA WHERE " + f.Sql + " ORDER BY NOME");
    f.Aplica(q);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) out << q.Fields(0).AsString();
    return out;
  };
  // The terms are bound as JO% and D'A%. ORDER BY puts D'Avila first although its term came
  // second.
  EXPECT_EQ(nomes(MontaFiltroLikeOU("NOME", "jo;d'a")), (QStringList{"D'Avila", "Joao Silva"}));
  // The whole text is bound as one pattern, X') OR (1=1%, and no name begins with that. Had it
  // become SQL, each row would come back.
  EXPECT_EQ(nomes(MontaFiltroLikeOU("NOME", "x') OR (1=1")), QStringList{});
  // A% must match the start and %SILVA% any place: Joao Silva fails the first condition, and Ana
  // Silva meets both.
  EXPECT_EQ(nomes(MontaFiltroLikeE("NOME", "a;silva")), QStringList{"Ana Silva"});
  // B finds D'Avila; the empty item finds Maria, whose TIPO is NULL.
  EXPECT_EQ(nomes(FiltroItensMarcados({"B", ""}, "TIPO")), (QStringList{"D'Avila", "Maria"}));
}

// Each operator of Condicao against five rows chosen in pairs: "100% algodao" beside "1000 pecas",
// and "a_b" beside "axb". If % or _ in the value still worked as wildcards, the second of each
// pair would be selected too.
TEST(FiltrosSQLTest, CondicoesComValorLigadoSelecionamAsLinhasCertas) {
  auto db = TestDatabase::empty();
  auto c = db->connect();
  c->ExecSQL("CREATE TABLE ITEM (COD INTEGER, NOME VARCHAR(20))");
  for (const char* n : {"INSERT INTO ITEM VALUES (1, '100% algodao')",
                        "INSERT INTO ITEM VALUES (2, '1000 pecas')", "INSERT INTO ITEM VALUES (3, 'a_b')",
                        "INSERT INTO ITEM VALUES (4, 'axb')", "INSERT INTO ITEM VALUES (5, NULL)"})
    c->ExecSQL(QString::fromLatin1(n));
  // Nulo and NaoNulo take no value. An empty list of codes means that the query must run and find
  // nothing, not that it may fail.
  const struct {
    const char* nome;
    TFiltroSQL filtro;
    QStringList codigos;
  } casos[] = {
      {"equal", Condicao("COD", TOperadorSQL::Igual, 3), {"3"}},
      {"not equal", Condicao("I.COD", TOperadorSQL::Diferente, 3), {"1", "2", "4", "5"}},
      {"less", Condicao("COD", TOperadorSQL::Menor, 2), {"1"}},
      {"at most", Condicao("COD", TOperadorSQL::MenorOuIgual, 2), {"1", "2"}},
      {"greater", Condicao("COD", TOperadorSQL::Maior, 4), {"5"}},
      {"at least", Condicao("COD", TOperadorSQL::MaiorOuIgual, 4), {"4", "5"}},
      {"begins with a literal %", Condicao("NOME", TOperadorSQL::ComecaCom, "100%"), {"1"}},
      {"contains a literal _", Condicao("NOME", TOperadorSQL::Contem, "_"), {"3"}},
      {"a quote is a value", Condicao("NOME", TOperadorSQL::Contem, "' OR ''='"), {}},
      {"null", Condicao("NOME", TOperadorSQL::Nulo), {"5"}},
      {"not null", Condicao("NOME", TOperadorSQL::NaoNulo), {"1", "2", "3", "4"}},
  };
  for (const auto& caso : casos) {
    TFDQuery q(c.get());
    q.setSQL("SELECT I.COD FROM ITEM I WHERE " + caso.filtro.Sql + " ORDER BY I.COD");
    caso.filtro.Aplica(q);
    q.Open();
    QStringList out;
    for (; !q.Eof(); q.Next()) out << q.Fields(0).AsString();
    EXPECT_EQ(out, caso.codigos) << caso.nome;
  }
}

// A column or parameter name stands in the SQL text itself and cannot be bound as a value, so
// whatever is not a plain name is refused with an exception while the filter is being built,
// before a query exists.
TEST(FiltrosSQLTest, ColunaOuParametroQueNaoSaoNomesSaoRecusados) {
  EXPECT_THROW(Condicao("COD = 1 OR 1", TOperadorSQL::Igual, 1), std::invalid_argument);
  EXPECT_THROW(Condicao("COD", TOperadorSQL::Igual, 1, "X; DROP"), std::invalid_argument);
  EXPECT_THROW(MontaFiltroLikeE("NOME) OR (1=1", "a"), std::invalid_argument);
  EXPECT_THROW(FiltroItensMarcados({"A"}, "TIPO --"), std::invalid_argument);
  // One qualifier before the column is accepted, a second one is not.
  EXPECT_TRUE(IdentificadorSQL("DESCON.CONTA"));
  EXPECT_FALSE(IdentificadorSQL("A.B.C"));
}

}  // namespace
