// Database helpers of the shared routines: ExecutaSQL binds its values and
// reports a statement that did not run, and CopiaRegistrosCDS copies from the current row on, by field
// name, leaving out nulls and empty texts.
#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/services/FuncoesBanco.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <type_traits>

namespace {

TEST(FuncoesBancoTest, ExecutaSQLBindsItsValuesAndReportsFailures) {
  auto db = TestDatabase::empty();
  TFDConnection c;
  c.Params = db->params();
  // Closed on purpose: the routine opens it.
  ExecutaSQL(c, "CREATE TABLE T (A INTEGER, B VARCHAR(40))");
  EXPECT_EQ(ExecutaSQL(c, TComandoSQL("INSERT INTO T VALUES (:A, :B)").Valor("A", 1).Valor("B", "x:y")), 1);
  // A value that looks like SQL stays a value.
  EXPECT_EQ(ExecutaSQL(c, TComandoSQL("INSERT INTO T VALUES (2, :B)").Valor("B", "'); DELETE FROM T; --")),
            1);
  EXPECT_THROW(ExecutaSQL(c, "INSERT INTO NAO_EXISTE VALUES (1)"), EDatabaseError);
  EXPECT_THROW(ExecutaSQL(c, "INSERT INTO T VALUES ('abc', 'x')"), EDatabaseError);
  EXPECT_EQ(ExecutaSQL(c, TComandoSQL("DELETE FROM T").Onde(Condicao("B", TOperadorSQL::Igual, "x:y", "B"))),
            1);
  TFDQuery q(&c);
  q.Open("SELECT COUNT(*), MAX(B) FROM T");
  EXPECT_EQ(q.Fields(0).AsInteger(), 1);
  EXPECT_EQ(q.Fields(1).AsString(), QStringLiteral("'); DELETE FROM T; --"));
  q.Close();
  // Only program text makes a statement: a text built at run time does not compile.
  static_assert(!std::is_convertible_v<QString, TComandoSQL>);
  static_assert(!std::is_constructible_v<TComandoSQL, const QString&>);
}

TEST(FuncoesBancoTest, CopiaRegistrosFromTheCurrentRowByFieldName) {
  TClientDataSet origem(TClientDataSet::Kind::Plain), destino(TClientDataSet::Kind::Plain);
  origem.FieldDefs.Add("CODIGO", TFieldType::ftInteger);
  origem.FieldDefs.Add("nome", TFieldType::ftString, 20);
  origem.FieldDefs.Add("SO_ORIGEM", TFieldType::ftString, 5);
  origem.CreateDataSet();
  origem.AppendRecord({1, "um", "a"});
  origem.AppendRecord({2, "", "b"});
  origem.AppendRecord({3, QVariant(), "c"});
  destino.FieldDefs.Add("NOME", TFieldType::ftString, 20);
  destino.FieldDefs.Add("CODIGO", TFieldType::ftInteger);
  destino.FieldDefs.Add("SO_DESTINO", TFieldType::ftString, 5);
  destino.CreateDataSet();
  destino.AppendRecord({"antes", 0, "d"});

  origem.First();
  origem.Next();  // from the second row on
  CopiaRegistrosCDS(origem, destino);
  EXPECT_TRUE(origem.Eof());
  ASSERT_EQ(destino.RecordCount(), 3);
  QStringList linhas;
  for (destino.First(); !destino.Eof(); destino.Next())
    linhas << QStringLiteral("%1|%2|%3")
                  .arg(destino.FieldByName("CODIGO").AsString(),
                       destino.FieldByName("NOME").IsNull() ? "null" : destino.FieldByName("NOME").AsString(),
                       destino.FieldByName("SO_DESTINO").IsNull() ? "null" : "set");
  EXPECT_EQ(linhas, (QStringList{"0|antes|set", "2|null|null", "3|null|null"}));
}

// Clicks on grid titles: first click ascending, the same column again
// descending and back, another column ascending; the cursor on the first row.
TEST(FuncoesBancoTest, OrdenaGridAlternatesTheOrderOfTheClickedColumn) {
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  cds.FieldDefs.Add("CODIGO", TFieldType::ftInteger);
  cds.FieldDefs.Add("NOME", TFieldType::ftString, 20);
  cds.CreateDataSet();
  cds.AppendRecord({2, "bruno"});
  cds.AppendRecord({3, "ana"});
  cds.AppendRecord({1, "carla"});
  auto ordem = [&] {
    QStringList r;
    for (cds.First(); !cds.Eof(); cds.Next()) r << cds.FieldByName("CODIGO").AsString();
    return r.join(u',');
  };
  const struct {
    const char* coluna;
    const char* indice;
    const char* ordem;
  } cliques[] = {
      {"CODIGO", "idxCODIGOAsc", "1,2,3"}, {"CODIGO", "idxCODIGODec", "3,2,1"},
      {"CODIGO", "idxCODIGOAsc", "1,2,3"}, {"NOME", "idxNOMEAsc", "3,2,1"},
      {"NOME", "idxNOMEDec", "1,2,3"},
  };
  for (const auto& c : cliques) {
    cds.Last();
    OrdenaGrid(&cds, QString::fromLatin1(c.coluna));
    EXPECT_EQ(cds.RecNo(), 1) << c.indice;
    EXPECT_EQ(cds.IndexName(), QString::fromLatin1(c.indice));
    EXPECT_EQ(ordem(), QString::fromLatin1(c.ordem)) << c.indice;
  }
  // An index by field names of the same column (no definitions): descending next.
  cds.ClearIndexDefs();
  cds.setIndexFieldNames(QStringLiteral("NOME"));
  OrdenaGrid(&cds, QStringLiteral("NOME"));
  EXPECT_EQ(cds.IndexName(), QStringLiteral("idxNOMEDec"));
  OrdenaGrid(nullptr, QStringLiteral("NOME"));  // no dataset: nothing
  TClientDataSet fechado(TClientDataSet::Kind::Plain);
  OrdenaGrid(&fechado, QStringLiteral("NOME"));
  EXPECT_TRUE(fechado.IndexDefs().isEmpty());
}

}  // namespace
