// Client-dataset XML packets: a packet written by hand from the format loads
// and saves back byte for byte, the change log travels as RowState, and a
// malformed or refused packet raises without touching the data.
#include "core/data/ClientDataSet.h"
#include "core/data/Win1252.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

// Plain form: no encoding declaration, Windows-1252 bytes.
QByteArray plain(const char* utf8) { return Win1252::fromUnicode(QString::fromUtf8(utf8)); }

// Kept as UTF-8 here and turned into Windows-1252 by plain() before use. The exact spacing,
// attribute order and escapes matter, because saving is compared byte for byte. The second row
// leaves out attributes to stand for nulls, and its line break is written as character references
// because an XML parser turns a raw break inside an attribute into a space.
const char* kPacket =
    "<?xml version=\"1.0\" standalone=\"yes\"?>  <DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"30\"/>"
    "<FIELD attrname=\"SEQ\" fieldtype=\"i4\" required=\"true\"/>"
    "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"QUANDO\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
    "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"IMG\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\" WIDTH=\"1\"/>"
    "</FIELDS><PARAMS/></METADATA><ROWDATA>"
    "<ROW ARQUIVO=\"Órgão &amp; &quot;D'Ávila&quot; &lt;1&gt;\" SEQ=\"1\" VALOR=\"12.5\" DATA=\"20250315\" "
    "QUANDO=\"20250315T10:20:30000\" ATIVO=\"TRUE\" OBS=\"4F6CE10D0A\" IMG=\"00FF10\"/>"
    "<ROW ARQUIVO=\"Linha&#13;&#10;dois\" SEQ=\"2\" ATIVO=\"FALSE\"/>"
    "</ROWDATA></DATAPACKET>";

class DataPacketTest : public ::testing::Test {
 protected:
  // Each test gets a fresh dataset, open on the first of two rows and with no logged changes.
  void SetUp() override { ds.LoadFromXml(plain(kPacket)); }
  TField& f(const char* name) { return ds.FieldByName(QString::fromUtf8(name)); }
  TClientDataSet ds{TClientDataSet::Kind::Plain};
};

TEST_F(DataPacketTest, HandWrittenPacketLoadsEveryKindAndSavesBackEqual) {
  ASSERT_EQ(ds.RecordCount(), 2);
  EXPECT_EQ(f("ARQUIVO").DataType(), TFieldType::ftString);
  EXPECT_EQ(f("ARQUIVO").Size(), 30);
  EXPECT_TRUE(f("SEQ").Required());
  EXPECT_EQ(f("VALOR").DataType(), TFieldType::ftBCD);
  EXPECT_EQ(f("VALOR").Precision(), 15);
  EXPECT_EQ(f("VALOR").Scale(), 2);
  EXPECT_EQ(f("OBS").DataType(), TFieldType::ftMemo);
  EXPECT_EQ(f("IMG").DataType(), TFieldType::ftBlob);

  EXPECT_EQ(f("ARQUIVO").AsString(), QStringLiteral("Órgão & \"D'Ávila\" <1>"));
  EXPECT_EQ(f("SEQ").AsInteger(), 1);
  // The packet says 12.5, and with four implied decimals that is raw 125000.
  EXPECT_EQ(f("VALOR").AsCurrency(), Currency::fromRaw(125000));
  EXPECT_EQ(f("DATA").AsDate(), QDate(2025, 3, 15));
  EXPECT_EQ(f("QUANDO").AsDateTime(), QDateTime(QDate(2025, 3, 15), QTime(10, 20, 30)));
  EXPECT_TRUE(f("ATIVO").AsBoolean());
  // The memo is hex of Windows-1252 bytes: 4F 6C E1 is Olá, and 0D 0A is the line break.
  EXPECT_EQ(f("OBS").AsString(), QStringLiteral("Olá\r\n"));
  // The length is given because the first byte is zero, which would otherwise end the string at
  // once.
  EXPECT_EQ(f("IMG").AsBytes(), QByteArray("\x00\xFF\x10", 3));
  ds.Next();
  EXPECT_EQ(f("ARQUIVO").AsString(), QStringLiteral("Linha\r\ndois"));
  EXPECT_TRUE(f("VALOR").IsNull());
  EXPECT_TRUE(f("DATA").IsNull());
  // FALSE in the packet is a stored value, unlike a missing attribute, so both the value and the
  // null flag are checked.
  EXPECT_FALSE(f("ATIVO").AsBoolean());
  EXPECT_FALSE(f("ATIVO").IsNull());

  // The cursor is on the second row by now; saving still has to write the whole packet.
  EXPECT_EQ(ds.SaveToXml(), plain(kPacket));
}

TEST_F(DataPacketTest, ChangeLogRoundTripsAsRowState) {
  ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 1));
  ds.Edit();
  f("VALOR").setAsCurrency(Currency(99));
  ds.Post();
  // Values go in field order, so only ARQUIVO and SEQ are filled. The other fields stay null and
  // are left out of the saved row.
  ds.AppendRecord({QStringLiteral("novo"), 3});
  ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 2));
  ds.Delete();
  const QByteArray xml = ds.SaveToXml();
  // The log is read in threes: row position, position of the original row, state. So 2 1 8 says
  // row 2 modifies row 1, 4 0 4 says row 4 was inserted, and 3 0 2 says row 3 was deleted. Entries
  // follow the order of the edits, not of the rows.
  EXPECT_TRUE(xml.contains("<PARAMS CHANGE_LOG=\"2 1 8 4 0 4 3 0 2\"/>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<ROW RowState=\"1\" ARQUIVO=")) << xml.constData();
  // A modified row carries only the fields that changed; the original with state 1 stands just
  // before it.
  EXPECT_TRUE(xml.contains("<ROW RowState=\"8\" VALOR=\"99\"/>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<ROW RowState=\"2\" ARQUIVO=\"Linha&#13;&#10;dois\"")) << xml.constData();
  EXPECT_TRUE(xml.contains("<ROW RowState=\"4\" ARQUIVO=\"novo\" SEQ=\"3\"/>")) << xml.constData();

  TClientDataSet back(TClientDataSet::Kind::Plain);
  back.LoadFromXml(xml);
  EXPECT_EQ(back.ChangeCount(), 3);
  EXPECT_EQ(back.RecordCount(), 2);  // the deleted row is only in the log
  ASSERT_TRUE(back.Locate(QStringLiteral("SEQ"), 1));
  EXPECT_EQ(back.UpdateStatus(), TUpdateStatus::usModified);
  EXPECT_EQ(back.FieldByName(QStringLiteral("VALOR")).AsCurrency(), Currency(99));
  // The old value comes from the state 1 row, 12.5 in the packet.
  EXPECT_EQ(back.FieldByName(QStringLiteral("VALOR")).OldValue().value<Currency>(),
            Currency::fromRaw(125000));
  // An attribute missing from a state 8 row means unchanged, whereas in an ordinary row it means
  // null.
  EXPECT_FALSE(back.FieldByName(QStringLiteral("ARQUIVO")).Changed());
  ASSERT_TRUE(back.Locate(QStringLiteral("SEQ"), 3));
  EXPECT_EQ(back.UpdateStatus(), TUpdateStatus::usInserted);
  ASSERT_EQ(back.Delta().size(), 3);
  EXPECT_EQ(back.Delta()[2].kind, TUpdateKind::ukDelete);
  // Index 1 is SEQ, the second field, and the deleted row had the value 2.
  EXPECT_EQ(back.Delta()[2].oldValues[1], QVariant(2));

  // Merging accepts the changes as the new base, so the next save has no states left to write.
  back.MergeChangeLog();
  EXPECT_FALSE(back.SaveToXml().contains("RowState"));
}

TEST_F(DataPacketTest, MalformedPacketRaisesAndKeepsTheData) {
  // In order: empty input, text that is not XML, a wrong root, a packet cut short, a word in an
  // integer field, an unknown field type and an empty field list. The fifth is refused only at its
  // row, after its metadata has been read.
  const QList<QByteArray> bad = {
      QByteArray(),
      "isto nao e xml",
      "<?xml version=\"1.0\"?><TABELA/>",
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" fieldtype=\"i4\"/>",
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" "
      "fieldtype=\"i4\"/></FIELDS></METADATA>"
      "<ROWDATA><ROW A=\"doze\"/></ROWDATA></DATAPACKET>",
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"A\" "
      "fieldtype=\"nested\"/></FIELDS></METADATA></DATAPACKET>",
      "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS/></METADATA></DATAPACKET>",
  };
  for (const QByteArray& xml : bad) {
    try {
      ds.LoadFromXml(xml);
      ADD_FAILURE() << "accepted: " << xml.constData();
    } catch (const EDatabaseError& e) {
      EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Arquivo XML inválido: ")))
          << e.Message().toStdString();
    }
    // The same dataset faces every bad packet in turn, so each refusal must leave it open, with
    // both rows and the cursor on the first.
    EXPECT_TRUE(ds.Active());
    EXPECT_EQ(ds.RecordCount(), 2);
    EXPECT_EQ(f("SEQ").AsInteger(), 1);
  }
}

// Money values: plain and exponent forms load exactly; what is no amount or
// lies beyond the range of amounts refuses the packet and names the value.
TEST_F(DataPacketTest, MoneyValuesLoadExactlyOrRefuseThePacket) {
  auto pacote = [](const char* tipo, const char* valor) {
    return QByteArray("<DATAPACKET Version=\"2.0\"><METADATA><FIELDS><FIELD attrname=\"V\" ") + tipo +
           "/></FIELDS></METADATA><ROWDATA><ROW V=\"" + valor + "\"/></ROWDATA></DATAPACKET>";
  };
  // Both ways of declaring a four-decimal amount must accept and refuse the same values.
  const char* const tipos[] = {"fieldtype=\"r8\" SUBTYPE=\"Money\"",
                               "fieldtype=\"fixed\" DECIMALS=\"4\" WIDTH=\"19\""};
  const std::pair<const char*, const char*> bons[] = {{"1234.5678", "1234.5678"},
                                                      {"1.5E-3", "0.0015"},
                                                      {"-2.675e0", "-2.675"},
                                                      {"922337203685477.5807", "922337203685477.5807"}};
  // 9.3e14 looks harmless but is 930000000000000, above the limit of about 922 trillion.
  const char* const ruins[] = {
      "nan", "NaN", "inf", "-inf", "Infinite", "1e300", "-1E300", "922337203685477.9999", "9.3e14", "doze"};
  for (const char* tipo : tipos) {
    TClientDataSet t(TClientDataSet::Kind::Plain);
    for (const auto& [valor, esperado] : bons) {
      t.LoadFromXml(pacote(tipo, valor));
      EXPECT_EQ(t.FieldByName(QStringLiteral("V")).AsCurrency().toPlainString(), esperado) << tipo << valor;
    }
    for (const char* valor : ruins) {
      try {
        t.LoadFromXml(pacote(tipo, valor));
        ADD_FAILURE() << "accepted: " << tipo << " " << valor;
      } catch (const EDatabaseError& e) {
        // The message quotes the value as it was written in the packet, so NaN and nan stay
        // distinct.
        EXPECT_EQ(e.Message(), QStringLiteral("Arquivo XML inválido: valor \"%1\" do campo V (linha 1)")
                                   .arg(QString::fromLatin1(valor)));
      }
    }
  }
}

TEST_F(DataPacketTest, Utf8FormReadsTheSameText) {
  TClientDataSet u(TClientDataSet::Kind::Plain);
  // This literal skips plain(), since its bytes must really be the UTF-8 it declares. It also has
  // an unknown field attribute, an unrelated parameter and a row attribute in lower case, none of
  // which may stop the load.
  u.LoadFromXml(
      QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                 "<DATAPACKET Version=\"2.0\">\n  <METADATA><FIELDS>"
                 "<FIELD attrname=\"NOME\" fieldtype=\"string.uni\" WIDTH=\"40\" EXTRA=\"x\"/>"
                 "</FIELDS><PARAMS LCID=\"1046\"/></METADATA>\n"
                 "  <ROWDATA><ROW nome=\"Ação de D'Ávila\"/></ROWDATA></DATAPACKET>\n"));
  // For string.uni the width counts bytes at two per character, so 40 becomes 20.
  EXPECT_EQ(u.FieldByName(QStringLiteral("NOME")).Size(), 20);
  EXPECT_EQ(u.FieldByName(QStringLiteral("NOME")).AsString(), QStringLiteral("Ação de D'Ávila"));
  // Written back in the plain form, in Windows-1252 bytes.
  EXPECT_TRUE(u.SaveToXml().contains(plain("NOME=\"Ação de D'Ávila\"")));
}

TEST_F(DataPacketTest, AppendDataAddsRowsOrRaisesOnRefusal) {
  const QByteArray more = plain(
      "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"SEQ\" fieldtype=\"i4\"/><FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" "
      "WIDTH=\"30\"/>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW SEQ=\"9\" ARQUIVO=\"Anexo\"/></ROWDATA></DATAPACKET>");
  // The incoming fields are in another order than the dataset's and are matched by name. Appended
  // rows count as loaded data, so the change log stays empty.
  ds.AppendData(more);
  EXPECT_EQ(ds.RecordCount(), 3);
  EXPECT_EQ(ds.ChangeCount(), 0);
  ASSERT_TRUE(ds.Locate(QStringLiteral("SEQ"), 9));
  EXPECT_EQ(f("ARQUIVO").AsString(), QStringLiteral("Anexo"));

  QByteArray foreign = more;
  // The field is renamed in both the metadata and the row, which keeps the packet well formed; it
  // is refused only because the dataset has no such field.
  foreign.replace("attrname=\"SEQ\"", "attrname=\"OUTRO\"").replace("SEQ=\"9\"", "OUTRO=\"9\"");
  EXPECT_THROW(ds.AppendData(foreign), EDatabaseError);
  EXPECT_THROW(ds.AppendData(QByteArray("<DATAPACKET><ROWDATA>")), EDatabaseError);
  EXPECT_EQ(ds.RecordCount(), 3);
}

TEST_F(DataPacketTest, FilesRoundTripAndMissingFileRaises) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("MODELO43.XML"));
  ds.SaveToFile(path);
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), plain(kPacket));
  TClientDataSet other(TClientDataSet::Kind::Plain);
  other.LoadFromFile(path);
  EXPECT_EQ(other.RecordCount(), 2);
  try {
    other.LoadFromFile(dir.filePath(QStringLiteral("NAO_EXISTE.XML")));
    // FAIL returns from the test, so the row count below is reached only after the expected error.
    FAIL();
  } catch (const EDatabaseError& e) {
    EXPECT_TRUE(e.Message().startsWith(QStringLiteral("Não foi possível abrir o arquivo")))
        << e.Message().toStdString();
  }
  // A file that cannot be opened leaves the rows loaded earlier in place.
  EXPECT_EQ(other.RecordCount(), 2);
}

}  // namespace
