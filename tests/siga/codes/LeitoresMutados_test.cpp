// The readers of outside files against damaged input: a few hundred
// mutations (deterministic: the same seed every run) of a client-dataset
// packet, of the parts and bytes of a ".xlsx" package and of the bytes of a
// ".xls" file. Each is read or refused with a message of the reader's own
// error type; none crashes, hangs or leaves a sanitizer report.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryDir>

#include "core/data/ClientDataSet.h"
#include "siga/codes/TPlanilhaTCE.h"
#include "tests/siga/codes/PlanilhasTeste.h"

namespace {

// What damaged files hold: markup cut or repeated, numbers at and past the
// limits of amounts and sheets, texts that are no numbers, odd bytes.
const char* const kPedacos[] = {
    "nan",
    "inf",
    "-inf",
    "1e300",
    "-1E300",
    "922337203685477.9999",
    "-922337203685477.5808",
    "2000000000",
    "1048577",
    "4294967296",
    "-1",
    "0",
    "1.5E-5",
    "XFD1",
    "XFE1048577",
    "AAAAAAAAAAAA1",
    "\xC3\x81"
    "B1",
    "\xEF\xBC\xA1",
    "\xFF\xFE",
    "\x01",
    "<",
    ">",
    "&",
    "&#0;",
    "&#xD800;",
    "\"",
    "'",
    "<row>",
    "</row>",
    "<row r=\"2000000000\">",
    "<c r=\"A1\">",
    "<c t=\"s\"><v>7</v></c>",
    "</c>",
    "<v>",
    "</v>",
    "<is><t>",
    "<ROW V=\"nan\"/>",
    "<ROW RowState=\"99\"/>",
    "<![CDATA[",
    "]]>",
    "<!--",
    "<?xml version=\"1.0\"?>",
};

// A small generator of its own (xorshift), so that every run makes the
// same mutants.
class Mutador {
 public:
  // The seed must not be zero: shifts and exclusive ors would keep a zero state at zero and give
  // the same number forever.
  explicit Mutador(quint64 semente) : estado_(semente) {}
  // Gives a number from 0 to limite - 1, or 0 when limite is not positive. The state moves on in
  // both cases, so the mutants depend on the exact sequence of calls: one call more or less
  // changes those that follow.
  int ate(int limite) {
    estado_ ^= estado_ << 13;
    estado_ ^= estado_ >> 7;
    estado_ ^= estado_ << 17;
    return limite > 0 ? static_cast<int>((estado_ >> 11) % static_cast<quint64>(limite)) : 0;
  }
  // Works on its own copy and applies one to four changes in a row, each to the result of the one
  // before. A change may have no effect, so a mutant can equal its source.
  QByteArray muta(QByteArray b) {
    for (int vezes = 1 + ate(4); vezes > 0; --vezes) {
      // The position may be one past the last byte, which lets insertions append. Overwriting
      // checks for it, and removing there changes nothing.
      const int pos = ate(static_cast<int>(b.size()) + 1);
      switch (ate(6)) {
        case 0:
          if (pos < b.size()) b[pos] = static_cast<char>(ate(256));
          break;
        case 1:
          b.remove(pos, 1 + ate(16));
          break;
        case 2:
          // Repeats up to 64 bytes in place, which doubles tags or parts of them.
          b.insert(pos, b.mid(pos, 1 + ate(64)));
          break;
        case 3:
          b.insert(pos, kPedacos[ate(std::size(kPedacos))]);
          break;
        case 4: {  // a number replaced
          // Looks for the first digit from the position onwards and takes the whole run of digits;
          // if none follows, the bytes stay as they are.
          qsizetype i = pos;
          while (i < b.size() && (b[i] < '0' || b[i] > '9')) ++i;
          qsizetype fim = i;
          while (fim < b.size() && b[fim] >= '0' && b[fim] <= '9') ++fim;
          // Draws from the first 12 pieces, "nan" to "0", which are the ones meant as numbers. A
          // piece added among them would move others out of this range.
          if (i < b.size()) b.replace(i, fim - i, kPedacos[ate(12)]);
          break;
        }
        default:
          // Cuts the tail one time in three, so that the short inputs this makes don't crowd out
          // the other kinds of damage.
          if (ate(3) == 0) b.truncate(pos);
          break;
      }
    }
    return b;
  }

 private:
  quint64 estado_;
};

// The fields cover many types so that a mutation can reach their different conversions. GRANDE
// holds 2^53 + 1, which a double can't represent, and the second row leaves out several fields.
const char* kPacote =
    "<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
    "<FIELD attrname=\"ARQUIVO\" fieldtype=\"string\" WIDTH=\"30\"/>"
    "<FIELD attrname=\"SEQ\" fieldtype=\"i4\" required=\"true\"/>"
    "<FIELD attrname=\"GRANDE\" fieldtype=\"i8\"/>"
    "<FIELD attrname=\"VALOR\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"SALDO\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
    "<FIELD attrname=\"TAXA\" fieldtype=\"r8\"/>"
    "<FIELD attrname=\"DATA\" fieldtype=\"date\"/>"
    "<FIELD attrname=\"QUANDO\" fieldtype=\"dateTime\"/>"
    "<FIELD attrname=\"ATIVO\" fieldtype=\"boolean\"/>"
    "<FIELD attrname=\"OBS\" fieldtype=\"bin.hex\" SUBTYPE=\"Text\" WIDTH=\"1\"/>"
    "<FIELD attrname=\"IMG\" fieldtype=\"bin.hex\" SUBTYPE=\"Binary\" WIDTH=\"1\"/>"
    "</FIELDS><PARAMS CHANGE_LOG=\"1 0 4 2 1 8\"/></METADATA><ROWDATA>"
    "<ROW RowState=\"4\" ARQUIVO=\"&#193;gua &amp; Esgoto\" SEQ=\"1\" GRANDE=\"9007199254740993\" "
    "VALOR=\"12.5\" "
    "SALDO=\"-1234.5678\" TAXA=\"1.5E-3\" DATA=\"20250315\" QUANDO=\"20250315T10:20:30000\" ATIVO=\"TRUE\" "
    "OBS=\"4F6CE10D0A\" IMG=\"00FF10\"/>"
    "<ROW RowState=\"8\" SEQ=\"2\" VALOR=\"922337203685477.58\" SALDO=\"2.5e2\"/>"
    "</ROWDATA></DATAPACKET>";

// Each reading within a few seconds (a hang fails here before the suite's timeout).
constexpr qint64 kLimiteMs = 5000;

// A mutant counts as read when loading, reading the fields as text and saving again all pass.
// EDatabaseError is the accepted refusal wherever it is raised; another exception is reported with
// the mutant's number and text.
TEST(LeitoresMutados, DamagedPacketsLoadOrRaiseTheirError) {
  Mutador m(20251217);
  int lidos = 0, recusados = 0;
  for (int i = 0; i < 400; ++i) {
    const QByteArray xml = m.muta(kPacote);
    QElapsedTimer t;
    t.start();
    TClientDataSet ds(TClientDataSet::Kind::Plain);
    try {
      ds.LoadFromXml(xml);
      for (ds.First(); !ds.Eof(); ds.Next())
        for (int f = 0; f < ds.FieldCount(); ++f) (void)ds.Fields(f).AsString();
      (void)ds.SaveToXml();
      ++lidos;
    } catch (const EDatabaseError&) {
      ++recusados;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "mutant " << i << ": " << e.what() << "\n" << xml.constData();
    }
    EXPECT_LT(t.elapsed(), kLimiteMs) << "mutant " << i;
  }
  // Both outcomes must occur: if all mutants were read, or all refused, the damage would be
  // exercising one side of the reader alone.
  EXPECT_GT(lidos, 0);
  EXPECT_GT(recusados, 0);
}

TEST(LeitoresMutados, DamagedWorkbooksAreReadOrRefused) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QVariant nada;
  const QList<Folha> folhas = {
      {{"1112.50.1.1", "IPTU", nada, "sim"}, {11125011.0, "Taxa de Água", 2.5, "N"}},
      {{"2025", "3.1.90.11", "Vencimentos"}},
  };
  const Partes partes = partesXlsx(folhas);
  QByteArray pacote;
  {
    // The intact package is written and read back to have its bytes, which the mutants of the
    // package itself start from.
    gravaZip(pasta.filePath("base.xlsx"), partes);
    QFile f(pasta.filePath("base.xlsx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    pacote = f.readAll();
  }
  Mutador m(4242);
  int lidos = 0, recusados = 0;
  // Either outcome is accepted, but a refusal must bring a message. A workbook that was read has
  // its cells visited, so that bad contents show up here.
  auto le = [&](const QString& arquivo, int i) {
    QElapsedTimer t;
    t.start();
    TPlanilhaTCE p;
    QString erro;
    if (TPlanilhaTCE::Le(arquivo, p, erro)) {
      ++lidos;
      for (const TPlanilhaTCE::TFolha& f : p.Folhas)
        for (const QString& c : f.Celulas) (void)c.size();
    } else {
      EXPECT_FALSE(erro.isEmpty()) << "mutant " << i;
      ++recusados;
    }
    EXPECT_LT(t.elapsed(), kLimiteMs) << "mutant " << i;
  };
  // The file is closed when the lambda ends, so the bytes are on disk before le() opens it.
  auto grava = [&](const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  };
  for (int i = 0; i < 300; ++i) {
    const QString arquivo = pasta.filePath(QStringLiteral("m%1.xlsx").arg(i));
    // One mutant in ten, 30 of the 300, damages the bytes of the zip. The others damage a part and
    // pack it again, since a zip's compression and checksums would keep most byte damage from
    // reaching the XML reading.
    if (i % 10 == 9) {
      grava(arquivo, m.muta(pacote));  // the package itself damaged
    } else {
      // A fresh copy for each mutant, so the damage doesn't add up from one to the next.
      Partes p = partes;
      auto& parte = p[m.ate(static_cast<int>(p.size()))].second;
      parte = m.muta(parte);
      gravaZip(arquivo, p);
    }
    le(arquivo, i);
  }
  EXPECT_GT(lidos, 0);
  EXPECT_GT(recusados, 0);
}

// The binary format has no package around it, so all the mutants change the bytes of the file
// directly, compound file structures and records alike. There is no count of outcomes here: a
// mutant passes if it is read, or refused with a message, in time.
TEST(LeitoresMutados, DamagedBinaryWorkbooksAreReadOrRefused) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QVariant nada;
  const QByteArray xls =
      bytesXls({{{"1112.50.1.1", "IPTU", nada, "sim"}, {11125011.0, "Taxa de Água", 2.5, "N"}},
                {{"2025", "3.1.90.11", "Vencimentos"}}});
  Mutador m(4243);
  for (int i = 0; i < 300; ++i) {
    const QString arquivo = pasta.filePath(QStringLiteral("m%1.xls").arg(i));
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(m.muta(xls));
    // Closed before the timer starts, so the reader finds the whole file and the writing isn't
    // measured.
    f.close();
    QElapsedTimer t;
    t.start();
    TPlanilhaTCE p;
    QString erro;
    if (!TPlanilhaTCE::Le(arquivo, p, erro)) EXPECT_FALSE(erro.isEmpty()) << "mutant " << i;
    EXPECT_LT(t.elapsed(), kLimiteMs) << "mutant " << i;
  }
}

}  // namespace
