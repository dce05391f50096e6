// AsStringTo writes into a text the caller keeps what AsString returns, for
// every kind of column, a null and an empty text included, whatever the text
// held before.
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

// The columns take turns writing into one reused text, so a value left over from the column before
// would show as a mismatch.
TEST(FDFieldTexto, AsStringToGivesAsStringInAKeptText) {
  auto db = TestDatabase::exercise();
  auto conn = db->connect(false);
  TFDQuery q(conn.get());
  q.Open(
      QStringLiteral("SELECT CAST('Ação € x' AS VARCHAR(20)), CAST('BA' AS CHAR(4)), CAST(-42 AS SMALLINT), "
                     "CAST(-2147483648 AS INTEGER), CAST(9000000000 AS BIGINT), CAST(0 AS INTEGER), "
                     "CAST(-1234.56 AS NUMERIC(15,2)), DATE '2025-03-31', CAST(NULL AS VARCHAR(5)), "
                     "CAST('' AS VARCHAR(5)), CAST(2.5 AS DOUBLE PRECISION) FROM RDB$DATABASE"));
  ASSERT_FALSE(q.Eof());
  // CHAR(4) 'BA' is expected without its padding blanks and the date as day/month/year. The NULL
  // and the empty text share QString(), because comparing QStrings with == does not tell null from
  // empty.
  const QString esperados[] = {QStringLiteral("Ação € x"),
                               QStringLiteral("BA"),
                               QStringLiteral("-42"),
                               QStringLiteral("-2147483648"),
                               QStringLiteral("9000000000"),
                               QStringLiteral("0"),
                               QStringLiteral("-1234.56"),
                               QStringLiteral("31/03/2025"),
                               QString(),
                               QString(),
                               QStringLiteral("2.5")};
  // Stops the test on a count mismatch, since the loop indexes esperados by column number.
  ASSERT_EQ(q.FieldCount(), static_cast<int>(std::size(esperados)));
  // Starts longer than every expected value, so a write that did not cut the old tail would fail
  // at column 0.
  QString texto = QStringLiteral("um texto anterior bem mais longo que qualquer valor");
  for (int i = 0; i < q.FieldCount(); ++i) {
    // Column 8 is NULL and finds "31/03/2025" from column 7 here, so it has to clear the text
    // rather than leave it untouched.
    q.Fields(i).AsStringTo(texto);
    EXPECT_EQ(texto, esperados[i]) << "column " << i;
    EXPECT_EQ(texto, q.Fields(i).AsString()) << "column " << i;
  }
}

}  // namespace
