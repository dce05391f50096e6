// Workbooks made by the tests: ".xlsx" packages as spreadsheet programs
// write them (texts in the shared strings, numbers in the cells) and ".xls"
// files in the binary format of the older programs.
#pragma once

#include <gtest/gtest.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <algorithm>
#include <functional>
#include <utility>

using Folha = QList<QVariantList>;  // rows of cells: QString text, double number, invalid = no cell
using Partes = QList<std::pair<QString, QByteArray>>;  // the parts of a package, name and content

// Turns one value into a cell element. Only a QVariant holding a double becomes a number. Any
// other valid type, an int included, goes through toString() into textos, and the cell then stores
// that text's index.
inline QString celulaXml(int r, int c, const QVariant& v, QStringList& textos) {
  QString ref;
  // Column letters have no zero digit, hence the n - 1 at each step. For c = 27, n is 28: 27 % 26
  // gives B, then n becomes 1 and gives A in front, so the reference starts with AB.
  for (int n = c + 1; n > 0; n = (n - 1) / 26) ref.prepend(QChar(u'A' + (n - 1) % 26));
  ref += QString::number(r + 1);
  if (v.typeId() == QMetaType::Double)
    return QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref).arg(v.toDouble(), 0, 'g', 15);
  // Escaped here once, so the shared-strings part can insert the text as it is. Repeated texts are
  // appended again, which keeps the new text's index at size - 1.
  textos << v.toString().toHtmlEscaped();
  return QStringLiteral("<c r=\"%1\" t=\"s\"><v>%2</v></c>").arg(ref).arg(textos.size() - 1);
}

// A workbook as spreadsheet programs write it: the package's parts, texts
// in the shared strings, numbers in the cells.
inline Partes partesXlsx(const QList<Folha>& folhas) {
  // One list serves all the sheets: the second sheet's first text continues the numbering where
  // the first sheet stopped.
  QStringList textos;
  QList<QByteArray> partes;
  for (const Folha& f : folhas) {
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>");
    for (int r = 0; r < f.size(); ++r) {
      x += QStringLiteral("<row r=\"%1\">").arg(r + 1);
      // An invalid value writes no cell at all, and the following cells keep their place because
      // each carries its own reference.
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
  // The rId number ties a sheet entry to its relationship, and the relationship's target must
  // match the part name appended at the end. All three count from 1.
  for (int i = 0; i < partes.size(); ++i) {
    wb += QStringLiteral("<sheet name=\"Folha%1\" sheetId=\"%1\" r:id=\"rId%1\"/>").arg(i + 1);
    rels += QStringLiteral(
                "<Relationship Id=\"rId%1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
                "relationships/worksheet\" Target=\"worksheets/sheet%1.xml\"/>")
                .arg(i + 1);
  }
  // Built after the sheet loop because textos is complete only then.
  QString sst = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst "
      "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">");
  for (const QString& t : textos) sst += QStringLiteral("<si><t>%1</t></si>").arg(t);
  Partes p;
  p.append({QStringLiteral("xl/workbook.xml"), (wb + QStringLiteral("</sheets></workbook>")).toUtf8()});
  p.append(
      {QStringLiteral("xl/_rels/workbook.xml.rels"), (rels + QStringLiteral("</Relationships>")).toUtf8()});
  p.append({QStringLiteral("xl/sharedStrings.xml"), (sst + QStringLiteral("</sst>")).toUtf8()});
  // The sheets stay at the end of the list: criaXlsxCru replaces the last part and relies on it
  // being the sheet.
  for (int i = 0; i < partes.size(); ++i)
    p.append({QStringLiteral("xl/worksheets/sheet%1.xml").arg(i + 1), partes[i]});
  return p;
}

// A zip package of the parts.
inline void gravaZip(const QString& arquivo, const Partes& partes) {
  QuaZip zip(arquivo);
  // A failed assertion leaves only this helper. The calling test goes on with the failure
  // recorded, and the file may then be absent or incomplete.
  ASSERT_TRUE(zip.open(QuaZip::mdCreate));
  // Each entry is closed before the next one is opened, since a zip being created takes one entry
  // at a time.
  for (const auto& [nome, dados] : partes) {
    QuaZipFile f(&zip);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly, QuaZipNewInfo(nome)));
    f.write(dados);
    f.close();
  }
  zip.close();
}

inline void criaXlsx(const QString& arquivo, const QList<Folha>& folhas) {
  gravaZip(arquivo, partesXlsx(folhas));
}

// A workbook of one sheet whose sheetData is given as it stands.
inline void criaXlsxCru(const QString& arquivo, const QString& sheetData) {
  // One empty sheet yields the complete set of parts with an empty shared-strings table, so raw
  // cells can't refer to shared texts and have to carry their values themselves.
  Partes p = partesXlsx({Folha()});
  // The text goes in unescaped, which lets a test supply markup that celulaXml would never write.
  p.last().second = QStringLiteral(
                        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet "
                        "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>%1"
                        "</sheetData></worksheet>")
                        .arg(sheetData)
                        .toUtf8();
  gravaZip(arquivo, p);
}

// A workbook in the binary format of the older spreadsheet programs: the
// BIFF8 records (texts in the shared-string table, numbers as NUMBER
// cells) in the "Workbook" stream of a compound file with one FAT sector.
class Biff {
 public:
  void u8(int v) { b.append(static_cast<char>(v & 0xFF)); }
  // Low byte first, as the format stores its integers: 0x0809 is written as 09 08. u32 builds on
  // the same order.
  void u16(int v) {
    u8(v);
    u8(v >> 8);
  }
  void u32(quint32 v) {
    u16(static_cast<int>(v & 0xFFFF));
    u16(static_cast<int>(v >> 16));
  }
  // Writes the type, the length of the data and the data itself. The length field has 16 bits and
  // nothing is split into continuation records, so the data of one record must stay small.
  void registro(int tipo, const QByteArray& dados) {
    u16(tipo);
    u16(static_cast<int>(dados.size()));
    b.append(dados);
  }
  QByteArray b;
};

// Collects the fields in a buffer of their own, because registro has to write the length before
// the data. The callback runs at once, so capturing locals by reference is fine.
inline QByteArray dadosBiff(const std::function<void(Biff&)>& f) {
  Biff x;
  f(x);
  return x.b;
}

// The fields add up to 16 bytes, a size that bytesXls counts on when it works out the sheet
// offsets.
inline QByteArray bof(int tipo) {
  return dadosBiff([&](Biff& x) {
    x.u16(0x0600);
    x.u16(tipo);
    x.u16(0x0DBB);
    x.u16(0x07CC);
    x.u32(0);
    x.u32(6);
  });
}

// Works in three stages: the sheet streams, then the globals that point to them, then the compound
// file around both. The result is the header, the FAT in sector 0, the stream from sector 1 and
// the directory in the sector after it.
inline QByteArray bytesXls(const QList<Folha>& folhas) {
  QStringList textos;
  // Sheet streams first, to know their sizes; their offsets follow the globals.
  QList<QByteArray> corpos;
  for (const Folha& f : folhas) {
    Biff s;
    s.registro(0x0809, bof(0x0010));
    int colunas = 0;
    for (const QVariantList& l : f) colunas = std::max(colunas, static_cast<int>(l.size()));
    // The upper limits are one past the last row and column: three rows with at most two cells
    // give 0, 3, 0, 2.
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
        if (!v.isValid()) continue;
        if (v.typeId() == QMetaType::Double) {
          const double d = v.toDouble();
          s.registro(0x0203, dadosBiff([&](Biff& x) {
                       x.u16(r);
                       x.u16(c);
                       x.u16(0);
                       // Copies the double's bytes in memory order, which matches the format on a
                       // little-endian machine.
                       x.b.append(reinterpret_cast<const char*>(&d), 8);
                     }));
        } else {
          // Repeats are not merged, so the cell's index is the last position, and the table's
          // total and unique counts are the same number.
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
  // Must follow the sheet loop, which fills textos. Lengths count UTF-16 units, not bytes, so a
  // character outside the basic plane counts as two.
  const QByteArray sst = dadosBiff([&](Biff& x) {
    x.u32(static_cast<quint32>(textos.size()));
    x.u32(static_cast<quint32>(textos.size()));
    for (const QString& t : textos) {
      x.u16(static_cast<int>(t.size()));
      x.u8(1);  // UTF-16
      for (QChar ch : t) x.u16(ch.unicode());
    }
  });
  auto folhaNome = [](int i) { return QStringLiteral("Folha%1").arg(i + 1).toLatin1(); };
  // The size is needed before the globals are written, since the sheet records inside them hold
  // offsets past their end. The terms are header plus data for the opening record, the code page,
  // the text table and the closing record. One sheet without texts gives 42 + 18 = 60.
  int tamanhoGlobais = 4 + 16 + 4 + 2 + 4 + static_cast<int>(sst.size()) + 4;
  for (int i = 0; i < corpos.size(); ++i) tamanhoGlobais += 4 + 8 + static_cast<int>(folhaNome(i).size());
  Biff w;
  w.registro(0x0809, bof(0x0005));
  w.registro(0x0042, dadosBiff([](Biff& x) { x.u16(1200); }));
  // Offsets count from the start of the stream. The first sheet begins right after the globals and
  // each later one after the bodies before it, in the order they are appended below.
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
  // Guards the sum above: a record changed without it would shift the sheet offsets. It is an
  // EXPECT because ASSERT can't be used in a function that returns a value.
  EXPECT_EQ(w.b.size(), tamanhoGlobais);
  for (const QByteArray& c : corpos) w.b.append(c);
  QByteArray fluxo = w.b;
  // At least 4096 bytes: a smaller stream would live in the mini stream.
  const int setores = std::max(8, static_cast<int>((fluxo.size() + 511) / 512));
  // The size recorded for the stream includes the padding only up to 4096. A stream of 1000 bytes
  // takes 8 sectors and is recorded as 4096, while one of 5000 takes 10 sectors and is recorded as
  // 5000.
  const quint32 tamanhoFluxo = static_cast<quint32>(std::max(4096, static_cast<int>(fluxo.size())));
  fluxo.append(QByteArray(setores * 512 - fluxo.size(), '\0'));
  const quint32 fim = 0xFFFFFFFE, livre = 0xFFFFFFFF;
  // Sector 0 is the FAT and the stream fills 1 to setores, so the directory comes next.
  const int setorDir = 1 + setores;
  // The header must fill exactly 512 bytes, as sector 0 starts right behind it: 76 bytes of fields
  // and 109 FAT positions of 4 bytes each.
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
  h.u32(4096);
  h.u32(fim);
  h.u32(0);
  h.u32(fim);
  h.u32(0);
  h.u32(0);  // the FAT is sector 0
  for (int i = 1; i < 109; ++i) h.u32(livre);
  Biff fat;
  fat.u32(0xFFFFFFFD);
  // Each entry names the sector that follows it. With 8 sectors, entries 1 to 7 hold 2 to 8 and
  // entry 8 ends the chain. The single FAT sector has 128 entries, two of them taken by itself and
  // the directory, so the stream may have at most 126 sectors, or 64512 bytes.
  for (int i = 1; i <= setores; ++i) fat.u32(i == setores ? fim : static_cast<quint32>(i + 1));
  fat.u32(fim);  // the directory
  while (fat.b.size() < 512) fat.u32(livre);
  Biff dir;
  // Writes one directory entry of 128 bytes. The name is padded to 64 bytes and its length counts
  // the terminator, so "Workbook" gives 18, while an unused entry gives 0.
  auto entrada = [&](const QString& nome, int tipo, quint32 filho, quint32 inicio, quint32 tamanho) {
    const int antes = static_cast<int>(dir.b.size());
    for (QChar ch : nome) dir.u16(ch.unicode());
    dir.b.append(QByteArray(64 - (dir.b.size() - antes), '\0'));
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
  // The root's child is entry 1, so the workbook must be written second. Two unused entries
  // complete the 512 bytes of the sector.
  entrada(QStringLiteral("Root Entry"), 5, 1, fim, 0);
  entrada(QStringLiteral("Workbook"), 2, livre, 1, tamanhoFluxo);
  entrada(QString(), 0, livre, 0, 0);
  entrada(QString(), 0, livre, 0, 0);
  // This order is what the sector numbers in the header, the FAT and the directory assume.
  return h.b + fat.b + fluxo + dir.b;
}

inline void criaXls(const QString& arquivo, const QList<Folha>& folhas) {
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The file is closed when f goes out of scope, so it is complete once the function returns.
  f.write(bytesXls(folhas));
}
