// The court reference-table tool: each table built from a small workbook
// made here, checked field by field in the XML it writes; the set of the
// exercise; and a missing, unreadable or incomplete workbook leaving the
// previous table as it was.
#include "siga/codes/TImportaXLS.h"

#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QVariant>
#include <functional>

#include "core/data/ClientDataSet.h"
#include "siga/codes/TfrmImportaXLS.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

namespace {

using Folha = QList<QVariantList>;  // rows of cells: QString text, double number, invalid = no cell

// Builds the reference from indices counted from 0, as spreadsheet letters have no zero digit: c =
// 27 starts with n = 28, prepends B, goes on with n = 1 and prepends A, so r = 0 gives "AB1". A
// double is written as a number in the cell; anything else becomes text and is reached through its
// index in textos.
QString celulaXml(int r, int c, const QVariant& v, QStringList& textos) {
  QString ref;
  for (int n = c + 1; n > 0; n = (n - 1) / 26) ref.prepend(QChar(u'A' + (n - 1) % 26));
  ref += QString::number(r + 1);
  if (v.typeId() == QMetaType::Double)
    return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref).arg(v.toDouble(), 0, 'g', 15);
  // Escaped here, so the shared strings can later take the text as it stands. A repeated text gets
  // a new entry, which keeps the index of a cell equal to the size of the list less one.
  textos << v.toString().toHtmlEscaped();
  return QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(textos.size() - 1);
}

// A workbook as spreadsheet programs write it: the package's parts, texts
// in the shared strings, numbers in the cells.
void criaXlsx(const QString& arquivo, const QList<Folha>& folhas) {
  // One list of texts for the whole workbook: the cells of the sheets hold indices into it, so the
  // sheets must be built before the shared strings are written.
  QStringList textos;
  QList<QByteArray> partes;
  for (const Folha& f : folhas) {
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (int r = 0; r < f.size(); ++r) {
      // A row without valid cells still gets its element, so the rows below it keep their numbers.
      x += QStringLiteral("<row r=\"%1\">").arg(r + 1);
      for (int c = 0; c < f[r].size(); ++c)
        if (f[r][c].isValid()) x += celulaXml(r, c, f[r][c], textos);
      x += QStringLiteral("</row>");
    }
    partes << (x + QStringLiteral("</sheetData></worksheet>")).toUtf8();
  }
  QString wb = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
      "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>");
  QString rels = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships "
      "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">");
  // The number i + 1 ties four things together: the sheet's name, its id, the relationship the
  // workbook refers to and the part "sheet1.xml", "sheet2.xml" and so on. They must change
  // together or a sheet can't be found from the workbook.
  for (int i = 0; i < partes.size(); ++i) {
    wb += QStringLiteral("<sheet name=\"Folha%1\" sheetId=\"%1\" r:id=\"rId%1\"/>").arg(i + 1);
    rels += QStringLiteral(
                "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                .arg(i + 1);
  }
  QString sst = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
  for (const QString& t : textos) sst += QStringLiteral("<si><t>%1</t></si>").arg(t);
  QuaZip zip(arquivo);
  // A fatal assertion leaves just the function it stands in. A failure here, or in the lambda
  // below, is recorded, but the calling test goes on.
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  auto parte = [&](const QString& nome, const QByteArray& dados) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)));
    f.write(dados);
    f.close();
  };
  parte(QStringLiteral("xl/workbook.xml"), (wb + QStringLiteral("</sheets></workbook>")).toUtf8());
  parte(QStringLiteral("xl/_rels/workbook.xml.rels"), (rels + QStringLiteral("</Relationships>")).toUtf8());
  parte(QStringLiteral("xl/sharedStrings.xml"), (sst + QStringLiteral("</sst>")).toUtf8());
  for (int i = 0; i < partes.size(); ++i)
    parte(QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), partes[i]);
  // Closing writes the central directory of the package; before that the file can't be read as a
  // zip.
  zip.close();
}

// A workbook in the binary format of the older spreadsheet programs: the
// BIFF8 records (texts in the shared-string table, numbers as NUMBER
// cells) in the "Workbook" stream of a compound file with one FAT sector.
class Biff {
 public:
  // Keeps the low byte alone. The wider writers are built on it and put the low byte first:
  // u16(0x0809) appends 09 08.
  void u8(int v) { b.append(static_cast<char>(v & 0xFF)); }
  void u16(int v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(quint32 v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  }
  // A record is its type, the length of its data and the data, so it takes 4 bytes more than its
  // data. The length has 16 bits and nothing here splits long data, so the data of a record must
  // stay small.
  void registro(int tipo, const QByteArray& dados) {
    u16(tipo);
    u16(static_cast<int>(dados.size()));
    b.append(dados);
  }
  QByteArray b;
};

// Lets the data of a record be written in place, with the same writers, before its length is
// known; the result goes to registro().
QByteArray dadosBiff(const std::function<void(Biff&)>& f) {
  Biff x;
  f(x);
  return x.b;
}

// The data is 16 bytes, four 16-bit and two 32-bit values, a size that criaXls() counts on. The
// type is 0x0005 for the globals and 0x0010 for a sheet.
QByteArray bof(int tipo) {
  return dadosBiff([&](Biff& x) {
    x.u16(0x0600);
    x.u16(tipo);
    x.u16(0x0DBB);
    x.u16(0x07CC);
    x.u32(0);
    x.u32(6);
  });
}

// Writes the same sheets as criaXlsx() in the older format, from the inside out: sheet streams,
// globals with the sheets' offsets, then the compound file around them. The texts are gathered
// while the sheets are built, so the globals can only be completed afterwards.
void criaXls(const QString& arquivo, const QList<Folha>& folhas) {
  QStringList textos;
  // Sheet streams first, to know their sizes; their offsets follow the globals.
  QList<QByteArray> corpos;
  for (const Folha& f : folhas) {
    Biff s;
    s.registro(0x0809, bof(0x0010));
    int colunas = 0;
    // Rows may differ in length; the widest one gives the column bound of the sheet.
    for (const QVariantList& l : f) colunas = std::max(colunas, static_cast<int>(l.size()));
    s.registro(0x0200, dadosBiff([&](Biff& x) {
                 x.u32(0);
                 x.u32(static_cast<quint32>(f.size()));
                 x.u16(0);
                 x.u16(colunas);
                 x.u16(0);
               }));
    for (int r = 0; r < f.size(); ++r)
      for (int c = 0; c < f[r].size(); ++c) {
        const QVariant& v = f[r][c];
        // An invalid value leaves no record at all. The cells around it keep their places, since
        // each record carries its own row and column.
        if (!v.isValid()) continue;
        if (v.typeId() == QMetaType::Double) {
          const double d = v.toDouble();
          s.registro(0x0203, dadosBiff([&](Biff& x) {
                       x.u16(r);
                       x.u16(c);
                       x.u16(0);
                       // Copies the double as it lies in memory, which fits the file on a
                       // little-endian machine with 8-byte IEEE doubles.
                       x.b.append(reinterpret_cast<const char*>(&d), 8);
                     }));
        } else {
          // Taken as it is, without the escaping of the XML format, because the string table below
          // stores plain UTF-16.
          textos << v.toString();
          s.registro(0x00FD, dadosBiff([&](Biff& x) {
                       x.u16(r);
                       x.u16(c);
                       x.u16(0);
                       x.u32(static_cast<quint32>(textos.size() - 1));
                     }));
        }
      }
    s.registro(0x000A, {});
    corpos << s.b;
  }
  // The total and the distinct count are the same number, as repeated texts are stored again. A
  // text is its length in UTF-16 units, a byte that marks two-byte characters, and the units.
  const QByteArray sst = dadosBiff([&](Biff& x) {
    x.u32(static_cast<quint32>(textos.size()));
    x.u32(static_cast<quint32>(textos.size()));
    for (const QString& t : textos) {
      x.u16(static_cast<int>(t.size()));
      x.u8(1);  // UTF-16
      for (QChar ch : t) x.u16(ch.unicode());
    }
  });
  // Sheet names are stored with one byte per character, so their length in bytes is also the
  // length written in the sheet's record.
  auto folhaNome = [](int i) { return QStringLiteral("Folha%1").arg(i + 1).toLatin1(); };
  // The size of the globals has to be known before they are written, because their sheet records
  // hold the sheets' offsets. The fixed records take 34 bytes plus the string table; a sheet adds
  // 4 + 8 and its name, 18 for "Folha1". Two sheets therefore give 70 bytes plus the table.
  int tamanhoGlobais = 4 + 16 + 4 + 2 + 4 + static_cast<int>(sst.size()) + 4;
  for (int i = 0; i < corpos.size(); ++i) tamanhoGlobais += 4 + 8 + static_cast<int>(folhaNome(i).size());
  Biff w;
  w.registro(0x0809, bof(0x0005));
  w.registro(0x0042, dadosBiff([](Biff& x) { x.u16(1200); }));
  // The first sheet begins right after the globals, and the loop moves the offset on by the size
  // of each sheet stream. The streams must be appended in this same order.
  quint32 pos = static_cast<quint32>(tamanhoGlobais);
  for (int i = 0; i < corpos.size(); ++i) {
    const QByteArray nome = folhaNome(i);
    w.registro(0x0085, dadosBiff([&](Biff& x) {
                 x.u32(pos);
                 x.u16(0);
                 x.u8(static_cast<int>(nome.size()));
                 x.u8(0);
                 x.b.append(nome);
               }));
    pos += static_cast<quint32>(corpos[i].size());
  }
  w.registro(0x00FC, sst);
  w.registro(0x000A, {});
  // Guards the sum made above: a record added or resized without correcting it would shift the
  // sheet offsets, and the workbook would point into the wrong bytes.
  ASSERT_EQ(w.b.size(), tamanhoGlobais);
  for (const QByteArray& c : corpos) w.b.append(c);
  QByteArray fluxo = w.b;
  // At least 4096 bytes: a smaller stream would live in the mini stream.
  const int setores = std::max(8, static_cast<int>((fluxo.size() + 511) / 512));
  const quint32 tamanhoFluxo = static_cast<quint32>(std::max(4096, static_cast<int>(fluxo.size())));
  fluxo.append(QByteArray(setores * 512 - fluxo.size(), '\0'));
  const quint32 fim = 0xFFFFFFFE, livre = 0xFFFFFFFF;
  // Sector 0 holds the FAT and the stream fills sectors 1 to setores, so the directory comes next:
  // sector 9 for a stream of 8.
  const int setorDir = 1 + setores;
  Biff h;
  h.b.append(QByteArray::fromHex("D0CF11E0A1B11AE1"));
  h.b.append(QByteArray(16, '\0'));
  h.u16(0x003E);
  h.u16(0x0003);
  h.u16(0xFFFE);
  h.u16(9);
  h.u16(6);
  h.b.append(QByteArray(6, '\0'));
  h.u32(0);
  h.u32(1);  // one FAT sector
  h.u32(static_cast<quint32>(setorDir));
  h.u32(0);
  // The size below which a stream belongs in the mini stream, the reason for the minimum used
  // above. No mini stream is written.
  h.u32(4096);
  h.u32(fim);
  h.u32(0);
  h.u32(fim);
  h.u32(0);
  h.u32(0);  // the FAT is sector 0
  // The header lists 109 FAT sectors. One is used and the other 108 are marked free, which brings
  // the header to exactly 512 bytes, so sector n starts at byte (n + 1) * 512.
  for (int i = 1; i < 109; ++i) h.u32(livre);
  Biff fat;
  // The entry of the FAT sector itself; the entries that follow are in sector order, so the order
  // of these calls matters.
  fat.u32(0xFFFFFFFD);
  // Chains the stream: a sector's entry names the next one and the last holds the end mark. With 8
  // sectors the entries are 2, 3 and so on up to 8, then the end. The sector has 128 entries and
  // two serve the FAT and the directory, so the stream may take at most 126 sectors, or 64512
  // bytes.
  for (int i = 1; i <= setores; ++i) fat.u32(i == setores ? fim : static_cast<quint32>(i + 1));
  fat.u32(fim);  // the directory
  while (fat.b.size() < 512) fat.u32(livre);
  Biff dir;
  // Appends one directory entry of 128 bytes; the four made below fill one sector. filho is the
  // index of an entry in this directory, while inicio is a sector number.
  auto entrada = [&](const QString& nome, int tipo, quint32 filho, quint32 inicio, quint32 tamanho) {
    const int antes = static_cast<int>(dir.b.size());
    for (QChar ch : nome) dir.u16(ch.unicode());
    // The name field has a fixed 64 bytes, so the zeros depend on how much of it the name has
    // used.
    dir.b.append(QByteArray(64 - (dir.b.size() - antes), '\0'));
    // The length is in bytes and counts the closing zero: 18 for "Workbook". An unused entry has
    // 0.
    dir.u16(nome.isEmpty() ? 0 : static_cast<int>((nome.size() + 1) * 2));
    dir.u8(tipo);
    dir.u8(1);
    dir.u32(livre);
    dir.u32(livre);
    dir.u32(filho);
    dir.b.append(QByteArray(16 + 4 + 16, '\0'));
    dir.u32(inicio);
    dir.u32(tamanho);
    dir.u32(0);
  };
  // The root points to entry 1, the stream below, and has no sectors of its own.
  entrada(QStringLiteral("Root Entry"), 5, 1, fim, 0);
  entrada(QStringLiteral("Workbook"), 2, livre, 1, tamanhoFluxo);
  // Two unused entries complete the directory's 512 bytes.
  entrada(QString(), 0, livre, 0, 0);
  entrada(QString(), 0, livre, 0, 0);
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // This order is what the sector numbers above assume: header, FAT as sector 0, stream from
  // sector 1, directory last.
  f.write(h.b + fat.b + fluxo + dir.b);
}

// Rows of a written table: "FIELD=value" joined by "|".
QStringList linhas(const QString& arquivo) {
  TClientDataSet t(TClientDataSet::Kind::Plain);
  t.FileName = arquivo;
  t.Open();
  QStringList out;
  for (t.First(); !t.Eof(); t.Next()) {
    // The fields are joined in the order of the table, so a comparison with these texts also
    // checks the field order.
    QStringList l;
    for (int i = 0; i < t.FieldCount(); ++i) l << t.Fields(i).FieldName() + u'=' + t.Fields(i).AsString();
    out << l.join(u'|');
  }
  return out;
}

// "NAME:type:size" of the fields of a written table.
QStringList campos(const QString& arquivo) {
  TClientDataSet t(TClientDataSet::Kind::Plain);
  t.FileName = arquivo;
  t.Open();
  QStringList out;
  // Integer fields give "i" and any other type gives "s", so this tells integers from the rest but
  // doesn't prove that a field is a string.
  for (int i = 0; i < t.FieldCount(); ++i)
    out << QStringLiteral("%1:%2:%3")
               .arg(t.Fields(i).FieldName(), t.Fields(i).DataType() == TFieldType::ftInteger
                                                 ? QStringLiteral("i")
                                                 : QStringLiteral("s"))
               .arg(t.Fields(i).Size());
  return out;
}

// A file that can't be opened gives the same empty result as an empty one, so a test comparing
// contents must first check that there was something to compare.
QByteArray conteudo(const QString& arquivo) {
  QFile f(arquivo);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Workbooks and tables share one temporary folder, new for each test, so a table written by one
// test can't satisfy another.
class ImportaXLS : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(pasta.isValid()); }
  QString caminho(const char* nome) const { return pasta.filePath(QString::fromLatin1(nome)); }
  bool gera(TImportaXLS::TTabela t, int exercicio, const QString& planilha) {
    // Cleared first, so a message checked after the call belongs to that call.
    erro.clear();
    return TImportaXLS().Gera(t, exercicio, planilha, pasta.path(), erro);
  }

  QTemporaryDir pasta;
  QString erro;
};

// An invalid value: both workbook writers leave the cell out instead of writing an empty text.
const QVariant nada;

// Code, name and flag come from columns 1, 2 and 4. "sim" becomes S, a missing flag stays empty,
// the number 11125011.0 is read without decimals, and 300 letters are cut to the field's 255. The
// fourth row has no code and ends the reading, so the row with code 9 is absent too.
TEST_F(ImportaXLS, RevenueTableOfBothSets) {
  criaXlsx(caminho("rec.xlsx"), {{{"1112.50.1.1", "IPTU", nada, "sim"},
                                  {11125011.0, "Imposto Predial", "x", "N"},
                                  {"1.7", QString(300, u'A'), nada, nada},
                                  {nada, "depois da linha vazia", nada, "S"},
                                  {"9", "não lida", nada, "S"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("rec.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA:s:30", "NOME:s:255", "INFORMADA:s:1"}));
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA=1112.50.1.1|NOME=IPTU|INFORMADA=S",
                         "RECEITA=11125011|NOME=Imposto Predial|INFORMADA=N",
                         "RECEITA=1.7|NOME=" + QString(255, u'A') + "|INFORMADA="}));
  // The same workbook for 2022 goes to the 2019 set, under another file name.
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2022, caminho("rec.xlsx")));
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2019.XML")).size(), 3);
}

// Expenses are read from the second sheet and sources from the third; the empty first sheet shows
// that the position counts. The year of the sources is a number in the cell and comes out as the
// text "2025".
TEST_F(ImportaXLS, ExpenseAndSourceTablesReadTheirSheets) {
  const Folha vazia;
  criaXlsx(caminho("tab.xlsx"),
           {vazia,
            {{"2025", "3.1.90.11", "Vencimentos"}, {"2025", "3.3.90.30", "Material de Consumo"}},
            {{2025.0, "1500", "Recursos não Vinculados de Impostos"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Despesas, 2024, caminho("tab.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_DESPESA_2023.XML")),
            (QStringList{"ANO:s:4", "CODIGO:s:30", "DESCRICAO:s:255"}));
  EXPECT_EQ(linhas(caminho("BA_DESPESA_2023.XML")),
            (QStringList{"ANO=2025|CODIGO=3.1.90.11|DESCRICAO=Vencimentos",
                         "ANO=2025|CODIGO=3.3.90.30|DESCRICAO=Material de Consumo"}));
  EXPECT_TRUE(linhas(caminho("BA_DESPESA_2023_BA.XML")).isEmpty());  // written empty
  // Having the same fields shows that the empty table is a complete one, not merely a list without
  // rows.
  EXPECT_EQ(campos(caminho("BA_DESPESA_2023_BA.XML")), campos(caminho("BA_DESPESA_2023.XML")));
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Fontes, 2024, caminho("tab.xlsx")));
  EXPECT_EQ(linhas(caminho("BA_FONTE_RECURSO_2023.XML")),
            QStringList{"ANO=2025|CODIGO=1500|DESCRICAO=Recursos não Vinculados de Impostos"});
  // For 2020 the sources have a file name of their own pattern, with the year 2012.
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Fontes, 2020, caminho("tab.xlsx")));
  EXPECT_EQ(linhas(caminho("FONTE_RECURSO_2012_BA.XML")).size(), 1);
}

// The superior is 0 both for the text "NULL" and for a missing cell. The ISF becomes F, P, X when
// both words are present, or empty. ANO is 2023 although the exercise asked for is 2025, as it
// follows the set.
TEST_F(ImportaXLS, ChartOf2023DerivesSuperiorAndIsf) {
  auto conta = [](double seq, const char* codigo, QVariant sup, const char* isf) {
    return QVariantList{seq, codigo, "Conta", "Ativa", nada, nada, "D", "S", sup, "Analítica", "N", "N", isf};
  };
  criaXlsx(
      caminho("pc.xlsx"),
      {{conta(1, "1.0.0.0.0.00.00", "NULL", "Financeiro"), conta(2, "1.1.0.0.0.00.00", 1.0, "Permanente"),
        conta(3, "1.1.1.0.0.00.00", nada, "Financeiro / Permanente"), conta(4, "1.1.2.0.0.00.00", 2.0, "")}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::PlanoContas, 2025, caminho("pc.xlsx"))) << erro.toStdString();
  EXPECT_EQ(campos(caminho("BA_PLANO_CONTAS_2023.XML")),
            (QStringList{"ANO:s:4", "CODIGO:s:30", "DESCRICAO:s:255", "SEQ:i:0", "SEQ_SUPERIOR:i:0",
                         "TIPO:s:1", "TIPO_CONTA_CONTABIL:s:255", "NATUREZA:s:1", "BANCARIA:s:1",
                         "STATUS:s:10", "RETENCAO:s:1", "ISF:s:1", "EXTRAORCAMENTARIA:s:1"}));
  // The part the four rows share, from after SEQ_SUPERIOR up to the ISF; it must end in "ISF="
  // because each row adds its own letter.
  const QString resto =
      "|TIPO=|TIPO_CONTA_CONTABIL=Analítica|NATUREZA=D|BANCARIA=S|STATUS=Ativa|RETENCAO=N|ISF=";
  EXPECT_EQ(linhas(caminho("BA_PLANO_CONTAS_2023.XML")),
            (QStringList{"ANO=2023|CODIGO=1.0.0.0.0.00.00|DESCRICAO=Conta|SEQ=1|SEQ_SUPERIOR=0" + resto +
                             "F|EXTRAORCAMENTARIA=N",
                         "ANO=2023|CODIGO=1.1.0.0.0.00.00|DESCRICAO=Conta|SEQ=2|SEQ_SUPERIOR=1" + resto +
                             "P|EXTRAORCAMENTARIA=N",
                         "ANO=2023|CODIGO=1.1.1.0.0.00.00|DESCRICAO=Conta|SEQ=3|SEQ_SUPERIOR=0" + resto +
                             "X|EXTRAORCAMENTARIA=N",
                         "ANO=2023|CODIGO=1.1.2.0.0.00.00|DESCRICAO=Conta|SEQ=4|SEQ_SUPERIOR=2" + resto +
                             "|EXTRAORCAMENTARIA=N"}));
}

// In this layout the code is in the tenth column and the name in the eleventh, against the second
// and third of the 2023 chart. ISF is already a letter here, and RPPS keeps the whole "SIM" where
// the revenue flag is cut to S.
TEST_F(ImportaXLS, ChartUpTo2022ReadsItsOwnColumns) {
  QVariantList l = {7.0,  nada, nada, nada, nada,  nada,    nada,      nada, nada, "1.1.1.1.1.00.00", "Caixa",
                    nada, "D",  "S",  "N",  "FED", "Ativa", "Detalhe", "F",  "M",  "Lei 4320",        "SIM"};
  criaXlsx(caminho("pc19.xlsx"), {{l}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::PlanoContas, 2021, caminho("pc19.xlsx"))) << erro.toStdString();
  EXPECT_EQ(
      linhas(caminho("PLANO_CONTAS_2019_BA.XML")),
      QStringList{
          "ANO=2019|CODIGO=1.1.1.1.1.00.00|DESCRICAO=Caixa|SEQ=7|TIPO=|NATUREZA=D|BANCARIA=S|RETENCAO=N|"
          "FEDERACAO=FED|STATUS=Ativa|NIVEL_DETALHADO=Detalhe|ISF=F|ENTE=M|FUNDAMENTO=Lei 4320|RPPS=SIM"});
}

// One file serves two tables, so the offset of the second sheet is exercised as well as the first.
// The accented text checks the two-byte characters of the string table.
TEST_F(ImportaXLS, OlderBinaryWorkbooksGiveTheSameTables) {
  criaXls(caminho("rec.xls"), {{{"1112.50.1.1", "IPTU Predial e Territorial", nada, "sim"},
                                {11125011.0, "Taxa de Água", nada, "n"}},
                               {{"2025", "3.1.90.11", "Vencimentos"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("rec.xls"))) << erro.toStdString();
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2023.XML")),
            (QStringList{"RECEITA=1112.50.1.1|NOME=IPTU Predial e Territorial|INFORMADA=S",
                         "RECEITA=11125011|NOME=Taxa de Água|INFORMADA=N"}));
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Despesas, 2025, caminho("rec.xls"))) << erro.toStdString();
  EXPECT_EQ(linhas(caminho("BA_DESPESA_2023.XML")),
            QStringList{"ANO=2025|CODIGO=3.1.90.11|DESCRICAO=Vencimentos"});
}

// A good table is written first and its bytes kept; the failing calls then run over the same
// folder, and the bytes are compared once after all of them.
TEST_F(ImportaXLS, BadWorkbooksLeaveThePreviousTable) {
  criaXlsx(caminho("bom.xlsx"), {{{"1", "Receita", nada, "S"}}});
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("bom.xlsx")));
  const QByteArray antes = conteudo(caminho("BA_RECEITAS_2023.XML"));
  // Without this, a table that was not written would compare equal to itself at the end.
  ASSERT_FALSE(antes.isEmpty());

  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("nao_existe.xlsx")));
  EXPECT_EQ(erro, QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!"));

  QFile lixo(caminho("lixo.xlsx"));
  ASSERT_TRUE(lixo.open(QIODevice::WriteOnly));
  lixo.write("isto não é uma planilha");
  // Closed before the import, so that the bytes are on disk when it reads the file.
  lixo.close();
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("lixo.xlsx")));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível ler a planilha "))) << erro.toStdString();
  // The same bytes under the other extension must be refused as well.
  QFile::copy(caminho("lixo.xlsx"), caminho("lixo.xls"));
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("lixo.xls")));
  EXPECT_TRUE(erro.endsWith(QStringLiteral("Importação Cancelada!!!")));

  criaXlsx(caminho("curta.xlsx"), {{{"1"}, {"2"}}});  // no name column
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("curta.xlsx")));
  EXPECT_TRUE(
      erro.endsWith(QStringLiteral("curta.xlsx não tem a folha 1 com as colunas 1 a 2 esperadas. "
                                   "Importação Cancelada!!!")))
      << erro.toStdString();
  // The good workbook has one sheet and expenses need the second, so a workbook valid for one
  // table fails for another.
  EXPECT_FALSE(gera(TImportaXLS::TTabela::Despesas, 2025, caminho("bom.xlsx")));  // no second sheet

  // A sequence that is no number stops the import, and the message quotes the cell.
  criaXlsx(caminho("seq.xlsx"), {{{"abc", "1.0", "Conta"}}});
  EXPECT_FALSE(gera(TImportaXLS::TTabela::PlanoContas, 2025, caminho("seq.xlsx")));
  EXPECT_TRUE(erro.contains(QStringLiteral("'abc'"))) << erro.toStdString();
  // There was no earlier chart in this folder, so a failed import must not leave a file behind
  // either.
  EXPECT_FALSE(QFile::exists(caminho("BA_PLANO_CONTAS_2023.XML")));

  EXPECT_EQ(conteudo(caminho("BA_RECEITAS_2023.XML")), antes);
  // An empty first row gives an empty table.
  criaXlsx(caminho("vazia.xlsx"), {{{nada, "sem código"}}});
  // This one succeeds: a readable sheet whose first row has no code replaces the earlier table
  // with an empty one, unlike the refused workbooks above.
  ASSERT_TRUE(gera(TImportaXLS::TTabela::Receitas, 2025, caminho("vazia.xlsx"))) << erro.toStdString();
  EXPECT_TRUE(linhas(caminho("BA_RECEITAS_2023.XML")).isEmpty());
}

TEST_F(ImportaXLS, TheWindowBuildsTheChosenTableOfTheExercise) {
  DmAmbienteFake ambiente;
  auto db = TestDatabase::exercise();
  // The year is given to the data module here, and the window takes no other: 2022 leads to the
  // 2019 file checked below.
  auto dm = TdmDeTeste(ambiente, db->params(), QStringLiteral("2022"));
  MessageRecorder caixas;
  criaXlsx(caminho("rec.xlsx"), {{{"1", "Receita", nada, "s"}}});
  TfrmImportaXLS f(*dm);
  f.edCaminho->setText(caminho("rec.xlsx"));
  f.edSalvar->setText(pasta.path());
  f.RbRec->setChecked(true);
  f.BitAgis->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Arquivos Gerados Com Sucesso!")});
  EXPECT_EQ(linhas(caminho("BA_RECEITAS_2019.XML")), QStringList{"RECEITA=1|NOME=Receita|INFORMADA=S"});
  // Emptied so that the next check sees just the message of the second click.
  caixas.clear();
  f.edCaminho->setText(caminho("outra.xlsx"));
  f.BitAgis->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Arquivo Não Localizado, Importação Cancelada!!!")});
}

}  // namespace
