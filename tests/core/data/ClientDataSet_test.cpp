// In-memory dataset: cursor, editing and change log, filters, indexes,
// Locate, clones, persistent fields, and the house rules on keys and client
// databases.
#include "core/data/ClientDataSet.h"
#include "core/data/Intercept.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace {

// Exercises TClientDataSet from definition to file. A test declares FieldDefs, opens with
// CreateDataSet and then adds rows; the helper that fills rows also merges the change log, so that
// later edits are counted from zero. Datasets of Kind::Plain leave out the house rules on keys and
// client databases, while the default kind applies them. Those rules take their settings from
// Intercept, which is state shared by the process, so this fixture sets it before a test and
// restores it afterwards. The other fixtures derive from this one and reuse its setup and helpers.
class DataSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Intercept::init({QStringLiteral("prog")});
    // The 7 is the client database number that the house-rule tests later expect in the DB field
    // and in the db parameter.
    Intercept::setClientDbSource([] { return 7; });
  }
  void TearDown() override {
    Intercept::init({QStringLiteral("prog")});
    Intercept::setClientDbSource({});
    // A test may install a sink that captures one of its local variables by reference. Left in
    // place, it would write to a variable that no longer exists.
    Intercept::setDesignReportSink({});
  }
  // NOME/VALOR rows without the house-rule fields.
  static void fill(TClientDataSet& ds, const QList<std::pair<QVariant, QVariant>>& rows) {
    // Fields must be defined before CreateDataSet, which builds the structure from them.
    ds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 20);
    ds.FieldDefs.Add(QStringLiteral("VALOR"), TFieldType::ftBCD, 2);
    ds.CreateDataSet();
    for (const auto& [nome, valor] : rows) ds.AppendRecord({nome, valor});
    // Turns the appended rows into the original data: without it they would count as inserts and
    // ChangeCount would not start at 0. The cursor is then taken back from the last appended row
    // to the first.
    ds.MergeChangeLog();
    ds.First();
  }
  // Walks the dataset in its current order and filter, and leaves the cursor at the end, so a
  // caller that needs a record has to position again. A null NOME appears as an empty text.
  static QStringList names(TClientDataSet& ds) {
    QStringList out;
    for (ds.First(); !ds.Eof(); ds.Next()) out << ds.FieldByName(QStringLiteral("NOME")).AsString();
    return out;
  }
};

// Makes one change of each kind on merged data, checks the log, then undoes everything at once.
TEST_F(DataSetTest, EditingKeepsOldValuesUntilMergedAndCancelRestores) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  fill(ds, {{QStringLiteral("Ana"), 10}, {QStringLiteral("Bia"), 20}, {QStringLiteral("Caio"), 30}});
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(ds.ChangeCount(), 0);
  EXPECT_TRUE(ds.Bof());
  ds.Next();
  ds.Edit();
  ds.FieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("25,5"));
  ds.Post();
  TField& valor = ds.FieldByName(QStringLiteral("VALOR"));
  // Text uses a decimal comma, and Currency keeps four decimals in an integer: 25,5 is stored as
  // 25.5 x 10000 = 255000.
  EXPECT_EQ(valor.AsCurrency(), Currency::fromRaw(255000));
  // The old value is the one from the last merge and stays available after Post, until the changes
  // are merged or cancelled.
  EXPECT_EQ(valor.OldValue().value<Currency>(), Currency(20));
  EXPECT_TRUE(valor.Changed());
  EXPECT_FALSE(ds.FieldByName(QStringLiteral("NOME")).Changed());
  EXPECT_EQ(ds.UpdateStatus(), TUpdateStatus::usModified);
  ds.Last();
  ds.Delete();
  EXPECT_EQ(ds.RecordCount(), 2);
  ds.Append();
  ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Davi"));
  ds.Post();
  EXPECT_EQ(ds.UpdateStatus(), TUpdateStatus::usInserted);
  // One modify, one delete and one insert make 3. The deleted row has left RecordCount but still
  // has its entry in the log.
  EXPECT_EQ(ds.ChangeCount(), 3);
  ASSERT_EQ(ds.Delta().size(), 3);
  // Delta lists the changes in the order they were made here: Bia edited, Caio deleted, Davi
  // inserted.
  EXPECT_EQ(ds.Delta()[0].kind, TUpdateKind::ukModify);
  EXPECT_EQ(ds.Delta()[1].kind, TUpdateKind::ukDelete);
  EXPECT_EQ(ds.Delta()[2].kind, TUpdateKind::ukInsert);

  ds.CancelUpdates();
  EXPECT_EQ(names(ds), (QStringList{"Ana", "Bia", "Caio"}));
  // Needed because names has just left the cursor at the end.
  ASSERT_TRUE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("Bia")));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency(20));
  EXPECT_EQ(ds.ChangeCount(), 0);
}

// What a field keeps of the value given to it: texts cut to the size of a
// text column but not of a memo, numbers and texts converted both ways, and a
// text that is no number refused with the field's name.
TEST_F(DataSetTest, AnAssignedValueTakesTheFieldsTypeAndSize) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  ds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 5);
  ds.FieldDefs.Add(QStringLiteral("SIGLA"), TFieldType::ftFixedChar, 2);
  ds.FieldDefs.Add(QStringLiteral("OBS"), TFieldType::ftMemo);
  ds.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
  ds.CreateDataSet();
  // Each case pairs what is assigned with what must be read back. The number 1234567 in a text
  // field of size 5 shows both steps: it becomes text first and is then cut to '12345'.
  struct Caso {
    const char* campo;
    QVariant dado;
    QVariant guardado;
  } casos[] = {
      {"NOME", QStringLiteral("Abcdefgh"), QStringLiteral("Abcde")},
      {"NOME", QStringLiteral("Abc"), QStringLiteral("Abc")},
      {"NOME", 1234567, QStringLiteral("12345")},
      {"NOME", QString(), QString()},
      {"SIGLA", QStringLiteral("BAHIA"), QStringLiteral("BA")},
      {"OBS", QString(300, u'x'), QString(300, u'x')},
      {"SEQ", QStringLiteral("42"), 42},
  };
  // The value is compared before and after Post: the cut must already be visible while the record
  // is being edited, and Post must not alter it further.
  for (const Caso& c : casos) {
    ds.Append();
    TField& f = ds.FieldByName(QString::fromLatin1(c.campo));
    f.setValue(c.dado);
    EXPECT_EQ(f.Value(), c.guardado) << c.campo << " " << c.dado.toString().toStdString();
    ds.Post();
    EXPECT_EQ(f.Value(), c.guardado) << c.campo << " " << c.dado.toString().toStdString();
  }
  ds.Append();
  try {
    ds.FieldByName(QStringLiteral("SEQ")).setAsString(QStringLiteral("doze"));
    FAIL() << "a text that is no number went into an integer field";
  } catch (const EDataConversion& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Campo 'SEQ'"))) << e.Message().toStdString();
  }
  // Drops the record whose assignment failed, so the count equals the number of cases and nothing
  // half filled remains.
  ds.Cancel();
  EXPECT_EQ(ds.RecordCount(), static_cast<int>(std::size(casos)));
}

TEST_F(DataSetTest, CursorOnEmptyAndEdgeRecords) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  fill(ds, {});
  EXPECT_TRUE(ds.Eof());
  EXPECT_TRUE(ds.Bof());
  // Record numbers start at 1, so 0 means that there is no current record.
  EXPECT_EQ(ds.RecNo(), 0);
  EXPECT_THROW(ds.Delete(), EDatabaseError);
  // Edit on an empty dataset inserts, as the library did.
  ds.Edit();
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  ds.Cancel();
  ds.AppendRecord({QStringLiteral("Ana"), 1});
  ds.Next();
  // Moving past the last record sets Eof, but the record stays current: RecNo is still 1 and Edit
  // works on it.
  EXPECT_TRUE(ds.Eof());
  EXPECT_EQ(ds.RecNo(), 1);
  // Outside Edit or Append a field can't be written, even when a record is current.
  EXPECT_THROW(ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("x")), EDatabaseError);
  ds.Edit();
  EXPECT_THROW(ds.FieldByName(QStringLiteral("VALOR")).setAsString(QStringLiteral("abc")), EDataConversion);
  // A failed conversion leaves the earlier value in the field, so the edit can go on.
  EXPECT_EQ(ds.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency(1));
}

TEST_F(DataSetTest, RequiredFieldRefusesPostAndKeepsTheEdit) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  ds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 20, true);
  ds.CreateDataSet();
  ds.Append();
  try {
    ds.Post();
    FAIL() << "post without NOME";
  } catch (const EDatabaseError& e) {
    EXPECT_EQ(e.Message(), QStringLiteral("O campo 'NOME' deve ser preenchido."));
  }
  // The refused Post leaves the dataset inserting, so the same record can be completed and posted
  // without a new Append.
  EXPECT_EQ(ds.State(), TDataSetState::dsInsert);
  ds.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Ana"));
  ds.Post();
  EXPECT_EQ(ds.RecordCount(), 1);
}

struct FilterCase {
  const char* name;
  const char* filter;
  QStringList expected;
};

// WithParamInterface adds the parameter without a second testing::Test base, so DataSetTest keeps
// its setup and helpers.
class FilterTest : public DataSetTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(FilterTest, SelectsTheMatchingRows) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  // The fourth row has no name, which separates the null cases from the others.
  fill(ds, {{QStringLiteral("Ana"), 10},
            {QStringLiteral("Bia"), 20},
            {QStringLiteral("Ari"), 5},
            {QVariant(), 7}});
  ds.setFilter(QString::fromUtf8(GetParam().filter));
  ds.setFiltered(true);
  EXPECT_EQ(names(ds), GetParam().expected);
  // Switching the filter off brings back all four rows: filtering hides records and doesn't remove
  // them.
  ds.setFiltered(false);
  EXPECT_EQ(ds.RecordCount(), 4);
}

// Expected lists follow the order of the rows, and an empty text stands for the row without a
// name. VALOR <= 7.5 takes 5 and 7, so it gives Ari and that row. NOME <> 'Ana' leaves the row
// out, since a null is neither equal nor different. A star at the end of a quoted text means a
// prefix, the literal uses a decimal point, and keywords and field names may be in lower case.
INSTANTIATE_TEST_SUITE_P(
    Expressions, FilterTest,
    ::testing::Values(FilterCase{"TextEquals", "NOME = 'Ana'", {"Ana"}},
                      FilterCase{"NumberCompare", "VALOR > 7", {"Ana", "Bia"}},
                      FilterCase{"DecimalLiteral", "VALOR <= 7.5", {"Ari", ""}},
                      FilterCase{"PrefixStar", " NOME = 'A*' ", {"Ana", "Ari"}},
                      FilterCase{"QuotedNumberOnDecimal", "VALOR = '20'", {"Bia"}},
                      FilterCase{"IsNull", "NOME IS NULL", {""}},
                      FilterCase{
                          "IsNotNullAndNot", "NOME IS NOT NULL AND NOT (NOME = 'Bia')", {"Ana", "Ari"}},
                      FilterCase{"OrParentheses", "(VALOR = 5 OR VALOR = 20) and nome <> 'Bia'", {"Ari"}},
                      FilterCase{"NullNeverEqual", "NOME <> 'Ana'", {"Bia", "Ari"}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataSetTest, BadFilterTextRaisesAndCallbackFilters) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  fill(ds, {{QStringLiteral("Ana"), 10}, {QStringLiteral("Bia"), 20}});
  // One sample for each kind of broken syntax: open quote, missing operand, open bracket and
  // unknown operator. They fail already in setFilter, before the filter is switched on.
  for (const char* bad : {"NOME = 'Ana", "NOME =", "(VALOR > 1", "VALOR ! 3"}) {
    try {
      ds.setFilter(QString::fromUtf8(bad));
      ADD_FAILURE() << bad;
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Expressão de filtro inválida"))) << bad;
    }
  }
  // An unknown field is well-formed text, so it is accepted here and refused when filtering is
  // turned on.
  ds.setFilter(QStringLiteral("NADA = 1"));
  EXPECT_THROW(ds.setFiltered(true), EDatabaseError);
  // With the text emptied, the callback alone decides: 10 is not above 15 and is hidden, 20
  // passes.
  ds.setFilter({});
  ds.OnFilterRecord = [](TClientDataSet& d, bool& accept) {
    accept = d.FieldByName(QStringLiteral("VALOR")).AsCurrency() > Currency(15);
  };
  ds.setFiltered(true);
  EXPECT_EQ(names(ds), QStringList{"Bia"});
}

TEST_F(DataSetTest, IndexSortsStablyAndFollowsNewRecords) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  fill(ds, {{QStringLiteral("Caio"), 2},
            {QStringLiteral("Ana"), 1},
            {QStringLiteral("Bia"), 2},
            {QStringLiteral("Davi"), 1}});
  ds.setIndexFieldNames(QStringLiteral("VALOR"));
  // Records with the same VALOR keep the order in which they were added: Ana before Davi, and Caio
  // before Bia. Sorting by NOME as well reverses the second pair.
  EXPECT_EQ(names(ds), (QStringList{"Ana", "Davi", "Caio", "Bia"}));
  ds.setIndexFieldNames(QStringLiteral("VALOR;NOME"));
  EXPECT_EQ(names(ds), (QStringList{"Ana", "Davi", "Bia", "Caio"}));
  ds.AppendRecord({QStringLiteral("Abel"), 2});
  EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Abel"));
  // The new record takes its place in the index and stays current: after Ana and Davi with 1, Abel
  // is the first of those with 2, hence position 3.
  EXPECT_EQ(ds.RecNo(), 3);
  EXPECT_THROW(ds.setIndexFieldNames(QStringLiteral("NADA")), EDatabaseError);
}

TEST_F(DataSetTest, LocateWithOptionsAndSeveralFields) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  fill(ds, {{QStringLiteral("Ana Maria"), 1}, {QStringLiteral("Bia"), 2}, {QStringLiteral("bia"), 3}});
  // Fails on two counts: by default a search respects case and compares the whole text, and the
  // row holds 'Ana Maria'. The next call relaxes both.
  EXPECT_FALSE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("ana")));
  EXPECT_TRUE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("ana"), loCaseInsensitive | loPartialKey));
  EXPECT_EQ(ds.RecNo(), 1);
  // Values pair with the field names by position, and field names may be in any case. Row 2
  // matches the name but has 2, so the search goes on to row 3.
  EXPECT_TRUE(
      ds.Locate(QStringLiteral("nome;valor"), QVariantList{QStringLiteral("BIA"), 3}, loCaseInsensitive));
  EXPECT_EQ(ds.RecNo(), 3);
  EXPECT_FALSE(ds.Locate(QStringLiteral("NOME;VALOR"), QVariantList{QStringLiteral("Bia"), 3}));
  EXPECT_EQ(ds.RecNo(), 3);  // a failed search leaves the cursor
}

TEST_F(DataSetTest, CloneSharesRowsWithItsOwnCursor) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  fill(ds, {{QStringLiteral("Ana"), 1}, {QStringLiteral("Bia"), 2}});
  ds.setFilter(QStringLiteral("VALOR = 2"));
  ds.setFiltered(true);
  TClientDataSet clone(TClientDataSet::Kind::Plain);
  clone.CloneCursor(ds, true);
  // The true argument makes the clone start without the source's filter, so it sees both rows
  // while the source shows one.
  EXPECT_EQ(clone.RecordCount(), 2);
  ds.AppendRecord({QStringLiteral("Caio"), 2});
  // Rows are shared, so a record added through one dataset appears in the other at once.
  EXPECT_EQ(clone.RecordCount(), 3);
  clone.Last();
  clone.Edit();
  clone.FieldByName(QStringLiteral("NOME")).setAsString(QStringLiteral("Caio Jr"));
  clone.Post();
  // The sharing works in the other direction too: the edit posted through the clone is found from
  // the source.
  EXPECT_TRUE(ds.Locate(QStringLiteral("NOME"), QStringLiteral("Caio Jr")));
  TClientDataSet kept(TClientDataSet::Kind::Plain);
  kept.CloneCursor(ds, false);
  // With false the filter VALOR = 2 comes along, leaving Bia and Caio Jr out of three rows.
  EXPECT_EQ(kept.RecordCount(), 2);
}

// ---------------------------------------------------------------- house rules

struct KeyCase {
  const char* name;
  QStringList fields;
  // An empty text in key or db means that no such field should be found.
  const char* key;
  const char* db;
};

class KeyFieldTest : public DataSetTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyFieldTest, FindsKeyAndDbFieldsByUpperCaseName) {
  TClientDataSet ds;
  for (const QString& f : GetParam().fields) ds.FieldDefs.Add(f, TFieldType::ftInteger);
  ds.CreateDataSet();
  EXPECT_EQ(ds.keyFieldName(), QString::fromUtf8(GetParam().key));
  EXPECT_EQ(ds.dbFieldName(), QString::fromUtf8(GetParam().db));
  for (int i = 0; i < ds.FieldCount(); ++i) {
    const QString n = ds.Fields(i).FieldName();
    // The key field and the DB field must both carry pfInKey, together with the update and where
    // flags; the other fields keep the default.
    const bool flagged = n == ds.keyFieldName() || n == ds.dbFieldName();
    EXPECT_EQ(ds.Fields(i).ProviderFlags(),
              flagged ? TProviderFlags(pfInUpdate | pfInWhere | pfInKey) : kDefaultProviderFlags)
        << n.toStdString();
  }
}

// Names match in any case but are returned as they were declared: pk_empresa, Db. DB has to be the
// whole name, so DB_ORIGEM doesn't count. PK_AD_REQ and PK_ORIGEM are passed over although they
// begin with PK_, which leaves PK_NOTA as the key, or no key at all when they stand alone.
INSTANTIATE_TEST_SUITE_P(
    Names, KeyFieldTest,
    ::testing::Values(KeyCase{"LowerCase", {"codigo", "pk_empresa", "Db"}, "pk_empresa", "Db"},
                      KeyCase{"DbPrefixIsNotDb", {"PK_X", "DB_ORIGEM"}, "PK_X", ""},
                      KeyCase{
                          "ReferencesSkipped", {"PK_AD_REQ", "PK_ORIGEM", "PK_NOTA", "DB"}, "PK_NOTA", "DB"},
                      KeyCase{"OnlyReferences", {"PK_AD_REQ", "PK_ORIGEM", "DB"}, "", "DB"}),
    [](const auto& p) { return std::string(p.param.name); });

class NewRecordTest : public DataSetTest {
 protected:
  void SetUp() override {
    // This override replaces the base SetUp, so the call is needed to get the client database
    // number and a known Intercept state.
    DataSetTest::SetUp();
    ds.Name = QStringLiteral("cdsNota");
    ds.FieldDefs.Add(QStringLiteral("PK_NOTA"), TFieldType::ftLargeint);
    // NOME is required, so a record can't be posted without a name; the post helper supplies it.
    ds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 30, true);
    ds.FieldDefs.Add(QStringLiteral("DB"), TFieldType::ftInteger);
    ds.CreateDataSet();
  }
  qint64 key() { return ds.FieldByName(QStringLiteral("PK_NOTA")).AsLargeInt(); }
  void post(const QString& nome) {
    ds.FieldByName(QStringLiteral("NOME")).setAsString(nome);
    ds.Post();
  }
  TClientDataSet ds;
};

TEST_F(NewRecordTest, NewRecordGetsClientDbAndUniqueNegativeKeys) {
  QSet<qint64> keys;
  for (int i = 0; i < 40; ++i) {
    ds.Append();
    EXPECT_EQ(ds.FieldByName(QStringLiteral("DB")).AsInteger(), 7);
    ASSERT_LT(key(), 0);
    // The lower bound keeps a temporary key within the range of a 32-bit integer, even though this
    // field is wider.
    EXPECT_GE(key(), std::numeric_limits<qint32>::min());
    keys.insert(key());
    post(QStringLiteral("n%1").arg(i));
  }
  // A set drops repeats, so 40 entries prove that no two keys were equal.
  EXPECT_EQ(keys.size(), 40);
}

// A key chosen by the OnNewRecord handler is kept, unless a posted record already has that
// temporary key.
TEST_F(NewRecordTest, KeySetByHandlerStaysUnlessTaken) {
  qint64 wanted = 17;
  // Captures wanted by reference, so changing the variable changes the key that the next Append
  // proposes.
  ds.OnNewRecord = [&](TClientDataSet& d) { d.FieldByName(QStringLiteral("PK_NOTA")).setAsLargeInt(wanted); };
  ds.Append();
  EXPECT_EQ(key(), 17);
  post(QStringLiteral("a"));
  wanted = -5;
  ds.Append();
  EXPECT_EQ(key(), -5);  // no posted record has -5
  post(QStringLiteral("b"));
  // The handler proposes -5 again, but that value now belongs to a posted record, so another
  // negative key must replace it.
  ds.Append();
  EXPECT_LT(key(), 0);
  EXPECT_NE(key(), -5);  // the posted -5 is seen
  post(QStringLiteral("c"));
  // Zero set by the handler counts as a chosen value and isn't replaced by a temporary key.
  wanted = 0;
  ds.Append();
  EXPECT_EQ(key(), 0);
  ds.Cancel();
}

TEST_F(NewRecordTest, WithoutClientDatabaseDbIsMinusOneAndNoKey) {
  // With no source of the client number, DB receives -1 as a marker and the key is left null.
  Intercept::setClientDbSource({});
  ds.Append();
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DB")).AsInteger(), -1);
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("PK_NOTA")).IsNull());
}

// Neither PK field is a key of this record, so inventing values would create false references. The
// DB rule works without a key.
TEST_F(DataSetTest, ReferencesOnlyGetNoTemporaryKeyButDb) {
  TClientDataSet ds;
  ds.FieldDefs.Add(QStringLiteral("PK_AD_REQ"), TFieldType::ftInteger);
  ds.FieldDefs.Add(QStringLiteral("PK_ORIGEM"), TFieldType::ftInteger);
  ds.FieldDefs.Add(QStringLiteral("DB"), TFieldType::ftInteger);
  ds.CreateDataSet();
  ds.Append();
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("PK_AD_REQ")).IsNull());
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("PK_ORIGEM")).IsNull());
  EXPECT_EQ(ds.FieldByName(QStringLiteral("DB")).AsInteger(), 7);
}

TEST_F(DataSetTest, PlainKindHasNoHouseRules) {
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  ds.FieldDefs.Add(QStringLiteral("PK_NOTA"), TFieldType::ftInteger);
  ds.FieldDefs.Add(QStringLiteral("DB"), TFieldType::ftInteger);
  ds.CreateDataSet();
  // With the plain kind, Append leaves both fields null even though a client number is available
  // and the names fit the rules.
  ds.Append();
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("PK_NOTA")).IsNull());
  EXPECT_TRUE(ds.FieldByName(QStringLiteral("DB")).IsNull());
  EXPECT_EQ(ds.FieldByName(QStringLiteral("PK_NOTA")).ProviderFlags(), kDefaultProviderFlags);
}

TEST_F(DataSetTest, DbParameterGetsTheClientDatabase) {
  TClientDataSet ds;
  ds.Params.rebuild({QStringLiteral("db"), QStringLiteral("NOME")});
  // The parameter is given a wrong type and a wrong value on purpose, so that the checks after
  // opening prove both were replaced.
  ds.Params[0].DataType = TFieldType::ftString;
  ds.Params[0].setAsString(QStringLiteral("x"));
  ds.Params[1].setAsString(QStringLiteral("y"));
  ds.FieldDefs.Add(QStringLiteral("A"), TFieldType::ftInteger);
  ds.CreateDataSet();
  EXPECT_EQ(ds.Params[0].DataType, TFieldType::ftInteger);
  // The name db is recognised in lower case and receives the client number as an integer, while
  // NOME keeps what was set.
  EXPECT_EQ(ds.Params[0].Value(), QVariant(7));
  EXPECT_EQ(ds.Params[1].Value(), QVariant(QStringLiteral("y")));
}

TEST_F(NewRecordTest, DesignModeReportsEmptyRequiredFields) {
  QStringList reports;
  Intercept::setDesignReportSink([&](const QString& t) { reports << t; });
  Intercept::init({QStringLiteral("prog"), QStringLiteral("KALO"), QStringLiteral("design")});
  // Developer mode may be absent from the build; the arguments alone then don't turn it on, and
  // there is nothing to test.
  if (!Intercept::ModoDesign()) GTEST_SKIP() << "build without the developer mode";
  ds.Append();
  EXPECT_THROW(ds.Post(), EDatabaseError);  // the dataset's own check still refuses it
  ASSERT_EQ(reports.size(), 1);
  // The text names the dataset and then the empty required fields, with a carriage return ending
  // each line. The expected text is exact, including the empty brackets after NOME.
  EXPECT_EQ(reports[0], QStringLiteral("** ANALISE APENAS EM DESIGN        **\r"
                                       "** CAMPOS REQUERIDOS SEM PREENCHER **\r"
                                       "**cdsNota**\r"
                                       "NOME()\r"));
  // The refused record is still being inserted, so filling NOME completes it, and a successful
  // post must add no report.
  post(QStringLiteral("cheio"));
  EXPECT_EQ(reports.size(), 1);
  // Going back to the program name alone turns the mode off: the next empty post is still refused,
  // but the sink stays silent.
  Intercept::init({QStringLiteral("prog")});
  ds.Append();
  EXPECT_THROW(ds.Post(), EDatabaseError);
  EXPECT_EQ(reports.size(), 1);
}

TEST_F(DataSetTest, PersistentFieldsGiveMaskAndCaptionAtEveryOpen) {
  TClientDataSet ds;
  ds.Name = QStringLiteral("cdsPlano");
  ds.FieldDefs.Add(QStringLiteral("BALCO"), TFieldType::ftString, 13);
  ds.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 20);
  // The lower-case name still attaches to BALCO, and ftFixedChar is accepted for an ftString
  // column, so the comparison of types has some tolerance.
  TFieldDef& balco = ds.PersistentFields.Add(QStringLiteral("balco"), TFieldType::ftFixedChar);
  balco.EditMask = QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_");
  balco.DisplayLabel = QStringLiteral("Conta");
  ds.CreateDataSet();
  ds.AppendRecord({QStringLiteral("1111100000000"), QStringLiteral("ATIVO")});
  TField& f = ds.FieldByName(QStringLiteral("BALCO"));
  EXPECT_EQ(f.EditMask(), QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_"));
  EXPECT_EQ(f.DisplayLabel(), QStringLiteral("Conta"));
  EXPECT_EQ(f.AsString(), QStringLiteral("1111100000000"));
  // The mask takes 5 single digits and 4 pairs, 13 in all, matching the 13 characters stored.
  // AsString above returns them without the dots, so the mask affects only the display.
  EXPECT_EQ(f.DisplayText(), QStringLiteral("1.1.1.1.1.00.00.00.00"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).DisplayText(), QStringLiteral("ATIVO"));
  EXPECT_EQ(ds.FieldByName(QStringLiteral("NOME")).DisplayLabel(), QStringLiteral("NOME"));

  // Closed and opened again on the same structure: the fields follow the
  // persistent fields as they are now.
  const QByteArray xml = ds.SaveToXml();
  ds.Close();
  ds.PersistentFields[0].EditMask = QStringLiteral("9.9.9.9.9.99.99.99.99;1;_");
  // The packet gives structure and rows, but the mask comes from the persistent field as changed
  // while closed.
  ds.LoadFromXml(xml);
  EXPECT_EQ(ds.FieldByName(QStringLiteral("BALCO")).EditMask(), QStringLiteral("9.9.9.9.9.99.99.99.99;1;_"));
  TClientDataSet clone;
  // The clone has no persistent fields of its own, so the mask it shows comes from the source.
  clone.CloneCursor(ds, true);
  EXPECT_EQ(clone.FieldByName(QStringLiteral("BALCO")).EditMask(),
            QStringLiteral("9.9.9.9.9.99.99.99.99;1;_"));
}

// A mismatch must stop the opening with a message that names the dataset and the field: a missing
// column, a different type or a different size.
TEST_F(DataSetTest, PersistentFieldThatDoesNotFitRefusesTheOpen) {
  struct Case {
    TFieldDef persistent;
    const char* message;
  };
  // Builds a definition in one expression for the table below. Size 0 is used in the cases that
  // aren't about size.
  auto def = [](const char* name, TFieldType type, int size) {
    TFieldDef d;
    d.Name = QString::fromLatin1(name);
    d.DataType = type;
    d.Size = size;
    return d;
  };
  const Case cases[] = {
      {def("CONTA", TFieldType::ftString, 0), "cdsPlano: campo 'CONTA' não encontrado."},
      {def("BALCO", TFieldType::ftInteger, 0),
       "cdsPlano: tipo incompatível no campo 'BALCO', esperado: ftInteger, atual: ftString."},
      {def("BALCO", TFieldType::ftString, 4),
       "cdsPlano: tamanho incompatível no campo 'BALCO', esperado: 4, atual: 13."},
  };
  for (const auto& c : cases) {
    TClientDataSet ds;
    ds.Name = QStringLiteral("cdsPlano");
    ds.FieldDefs.Add(QStringLiteral("BALCO"), TFieldType::ftString, 13);
    ds.PersistentFields.Add(c.persistent);
    try {
      ds.CreateDataSet();
      ADD_FAILURE() << c.message;
    } catch (const EDatabaseError& e) {
      EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
    }
    // The failed opening leaves the dataset closed, so moving the cursor raises an error instead
    // of working on a partial structure.
    EXPECT_FALSE(ds.Active());
    EXPECT_THROW(ds.First(), EDatabaseError);
  }
}

// A file the dataset cannot read is named with the cause: missing, a folder,
// or a packet cut short (the court's chart as an interrupted copy leaves it).
TEST(DataSetArquivo, AFileThatCannotBeReadIsNamedWithItsCause) {
  QTemporaryDir pasta;
  const QString inteiro = pasta.filePath(QStringLiteral("PLANO.XML"));
  {
    // The block limits the life of the writing dataset, so the file is later read by others that
    // share nothing with it.
    TClientDataSet ds(TClientDataSet::Kind::Plain);
    ds.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 20);
    ds.CreateDataSet();
    for (int i = 0; i < 50; ++i) ds.AppendRecord({QStringLiteral("1.1.1.%1").arg(i)});
    ds.SaveToFile(inteiro);
  }
  QFile f(inteiro);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray xml = f.readAll();
  const QString cortado = pasta.filePath(QStringLiteral("CORTADO.XML"));
  QFile c(cortado);
  ASSERT_TRUE(c.open(QIODevice::WriteOnly));
  // Half of the packet of 50 records leaves well-started XML with no end.
  c.write(xml.left(xml.size() / 2));
  // Closing writes out the buffered bytes, so the dataset finds the whole half on disk.
  c.close();
  // A folder with a file's name: the path exists, so this cause has to be told apart from a
  // missing file.
  ASSERT_TRUE(QDir(pasta.path()).mkdir(QStringLiteral("PASTA.XML")));

  // Each case holds the path and the start of the message. The last one stops at the bracket,
  // because the parser's own detail follows and isn't fixed here.
  const std::pair<QString, QString> casos[] = {
      {pasta.filePath(QStringLiteral("FALTA.XML")), QStringLiteral("Não foi possível abrir o arquivo ") +
                                                        pasta.filePath(QStringLiteral("FALTA.XML")) +
                                                        QStringLiteral(": o arquivo não existe.")},
      {pasta.filePath(QStringLiteral("PASTA.XML")), QStringLiteral("Não foi possível abrir o arquivo ") +
                                                        pasta.filePath(QStringLiteral("PASTA.XML")) +
                                                        QStringLiteral(": o caminho indica uma pasta.")},
      {cortado, QStringLiteral("Arquivo XML inválido: ") + cortado + QStringLiteral(" (")},
  };
  for (const auto& [arquivo, inicio] : casos) {
    TClientDataSet ds(TClientDataSet::Kind::Plain);
    try {
      ds.LoadFromFile(arquivo);
      ADD_FAILURE() << arquivo.toStdString();
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith(inicio)) << e.Message().toStdString();
    }
  }
  TClientDataSet ds(TClientDataSet::Kind::Plain);
  // The control case: the intact file loads with all 50 records, so the failure of the shortened
  // copy comes from the cut and not from the way the file was saved.
  ds.LoadFromFile(inteiro);
  EXPECT_EQ(ds.RecordCount(), 50);
}

}  // namespace
