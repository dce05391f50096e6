/*
 * Loads a whole .xls or .xlsx workbook into memory as text cells, numbered from 1 by sheet, row
 * and column. Le picks the reader by extension: LeXlsx unpacks the XML parts of the zip package
 * with QuaZip and parses them, while LeXls checks the header of the binary file and then takes the
 * cells from FreeXL. Both store cells sparsely under the key made by chave and pass numbers
 * through numero, so the same value has the same text in either format. File size, unpacked parts,
 * rows and columns are limited, and a file beyond a limit is refused with a message in erro.
 */
#include "siga/codes/TPlanilhaTCE.h"

#include <freexl.h>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>

namespace {

// Whole numbers are written without exponent or decimals, so a code stored as 11125000.0 becomes
// "11125000". The finite and 1e15 tests keep the conversion to qint64 in range; 15 digits hide
// binary rounding, so 0.1 + 0.2 gives "0.3".
QString numero(double v) {
  if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
    return QString::number(static_cast<qint64>(v));
  return QString::number(v, 'g', 15);
}

// Reads a part of the package, at most kMaxBytes of it unpacked. False when
// the part is missing (erro empty), damaged or too large (erro says so).
bool leEntrada(QuaZip& zip, const QString& nome, QByteArray& dados, QString& erro) {
  erro.clear();
  dados.clear();
  if (!zip.setCurrentFile(nome, QuaZip::csInsensitive)) return false;
  QuaZipFile f(&zip);
  if (!f.open(QIODevice::ReadOnly)) return false;
  char bloco[65536];
  qint64 n = 0;
  while ((n = f.read(bloco, sizeof bloco)) > 0) {
    // Counts the bytes really unpacked, before they are kept, so a small package that expands
    // enormously stops at the limit instead of filling the memory.
    if (dados.size() + n > TPlanilhaTCE::kMaxBytes) {
      erro = QStringLiteral("a parte %1 da planilha passa de %2 MB")
                 .arg(nome)
                 .arg(TPlanilhaTCE::kMaxBytes / (1024 * 1024));
      return false;
    }
    dados.append(bloco, static_cast<qsizetype>(n));
  }
  // The part's checksum is compared when it is closed, so the error must be read after this line.
  f.close();
  if (n < 0 || f.getZipError() != UNZ_OK) {
    erro = QStringLiteral("a parte %1 da planilha está danificada").arg(nome);
    return false;
  }
  return true;
}

// QChar::isLetter would also accept accented and other letters, which have no place in the base-26
// sum of colunaDaReferencia.
bool letraAscii(QChar ch) { return (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z'); }

// Column of a cell reference ("AB12" -> 28): 0 without letters, -1 when the
// reference is not one of a spreadsheet (letters past XFD, other characters,
// a row past the last one).
int colunaDaReferencia(QStringView ref) {
  int c = 0;
  qsizetype i = 0;
  for (; i < ref.size() && letraAscii(ref[i]); ++i) {
    // A fourth letter is already past XFD; stopping here also keeps the sum from overflowing.
    if (i == 3) return -1;
    // Base 26 with A as 1 and no zero digit: "AB" is 1 * 26 + 2 = 28 and "XFD" is 24 * 676 + 6 *
    // 26 + 4 = 16384.
    c = c * 26 + (ref[i].toUpper().unicode() - u'A' + 1);
  }
  if (c > TPlanilhaTCE::kMaxColunas) return -1;
  const QStringView linha = ref.mid(i);
  // The last row, 1048576, has seven digits, so longer numbers are refused before toInt could
  // overflow.
  if (linha.size() > 7) return -1;
  for (QChar ch : linha)
    if (ch < u'0' || ch > u'9') return -1;
  if (!linha.isEmpty() && (linha.toInt() < 1 || linha.toInt() > TPlanilhaTCE::kMaxLinhas)) return -1;
  return c;
}

// Numbers the cells row after row: with 16384 columns, row 2 column 3 gives 16384 + 2 = 16386. The
// key is unique only while the column is within 1 to kMaxColunas, which callers must ensure. The
// last cell needs more than 32 bits, hence qint64.
qint64 chave(int linha, int coluna) {
  return static_cast<qint64>(linha - 1) * TPlanilhaTCE::kMaxColunas + (coluna - 1);
}

QString textoDoElemento(QXmlStreamReader& x) {
  // The text of a string item: every <t> inside it (rich text has several).
  QString t;
  const QStringView fim = x.name();
  // The name is copied because the view returned by name() doesn't survive the next readNext.
  const QString nomeFim = fim.toString();
  while (!x.atEnd()) {
    x.readNext();
    if (x.isStartElement() && x.name() == u"t")
      t += x.readElementText(QXmlStreamReader::IncludeChildElements);
    else if (x.isStartElement() && (x.name() == u"rPh"))
      x.skipCurrentElement();
    else if (x.isEndElement() && x.name() == nomeFim)
      break;
  }
  return t;
}

}  // namespace

// The bounds are needed for more than the sheet index: column 0 of row 2 would have the same key
// as the last column of row 1. A cell that is absent reads as an empty text, the same as one
// outside the limits.
QString TPlanilhaTCE::Celula(int folha, int linha, int coluna) const {
  if (folha < 1 || folha > Folhas.size() || linha < 1 || linha > kMaxLinhas || coluna < 1 ||
      coluna > kMaxColunas)
    return {};
  return Folhas[folha - 1].Celulas.value(chave(linha, coluna));
}

int TPlanilhaTCE::Linhas(int folha) const {
  return folha >= 1 && folha <= Folhas.size() ? Folhas[folha - 1].Linhas : 0;
}

int TPlanilhaTCE::Colunas(int folha) const {
  return folha >= 1 && folha <= Folhas.size() ? Folhas[folha - 1].Colunas : 0;
}

// Only .xls, in any case, goes to the binary reader; every other extension, or none, is tried as a
// zip package and refused there if it isn't one.
bool TPlanilhaTCE::Le(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro) {
  const QString ext = QFileInfo(arquivo).suffix().toLower();
  if (ext == QStringLiteral("xls")) return LeXls(arquivo, planilha, erro);
  return LeXlsx(arquivo, planilha, erro);
}

namespace {

// A file that doesn't exist has size 0 and passes; the opening that follows reports it.
bool tamanhoAceito(const QString& arquivo, QString& erro) {
  const qint64 tamanho = QFileInfo(arquivo).size();
  if (tamanho <= TPlanilhaTCE::kMaxBytes) return true;
  erro = QStringLiteral("o arquivo tem %1 MB, mais que os %2 MB que se leem de uma planilha")
             .arg((tamanho + 1024 * 1024 - 1) / (1024 * 1024))
             .arg(TPlanilhaTCE::kMaxBytes / (1024 * 1024));
  return false;
}

const char* const kLimiteLinhas = "as linhas de uma planilha vão de 1 a 1.048.576";
const char* const kLimiteColunas = "as colunas de uma planilha vão de A a XFD";

// The cells of one sheet part; false with erro on a cell or row beyond the
// limits of a spreadsheet or outside a row.
bool leFolha(const QByteArray& dados, int indice, const QStringList& compartilhados,
             TPlanilhaTCE::TFolha& folha, QString& erro) {
  QXmlStreamReader x(dados);
  int linha = 0;
  bool naLinha = false;
  int ultimaColuna = 0;  // of the current row
  while (!x.atEnd()) {
    x.readNext();
    if (x.isEndElement() && x.name() == u"row") naLinha = false;
    if (!x.isStartElement()) continue;
    if (x.name() == u"row") {
      const QStringView r = x.attributes().value(QLatin1String("r"));
      // A row without a number follows the previous one: after row 7 comes 8. A number that can't
      // be read becomes 0 and is refused by the range test below.
      qint64 n = linha + 1;
      if (!r.isEmpty()) {
        bool ok = false;
        n = r.toLongLong(&ok);
        if (!ok) n = 0;
      }
      if (n < 1 || n > TPlanilhaTCE::kMaxLinhas) {
        erro = QStringLiteral("a folha %1 tem a linha \"%2\" (%3)")
                   .arg(indice)
                   .arg(r.isEmpty() ? QString::number(n) : r.toString(), QString::fromUtf8(kLimiteLinhas));
        return false;
      }
      linha = static_cast<int>(n);
      naLinha = true;
      ultimaColuna = 0;
      // Rows count even when they have no cells, and the maximum is kept because their numbers
      // needn't come in order.
      folha.Linhas = std::max(folha.Linhas, linha);
    } else if (x.name() == u"c") {
      const QString ref = x.attributes().value(QLatin1String("r")).toString();
      if (!naLinha) {
        erro = QStringLiteral("a folha %1 tem a célula \"%2\" fora de uma linha").arg(indice).arg(ref);
        return false;
      }
      const QString tipo = x.attributes().value(QLatin1String("t")).toString();
      int coluna = colunaDaReferencia(ref);
      // A cell without a column letter stands to the right of the previous one: after C comes D,
      // and the first of a row is A. A result of -1 isn't changed here and is refused next.
      if (coluna == 0) coluna = ultimaColuna + 1;
      if (coluna < 0 || coluna > TPlanilhaTCE::kMaxColunas) {
        const QString celula = ref.isEmpty() ? QStringLiteral("uma célula na coluna %1").arg(coluna)
                                             : QStringLiteral("a célula \"%1\"").arg(ref);
        erro = QStringLiteral("a folha %1 tem %2 na linha %3 (%4)")
                   .arg(indice)
                   .arg(celula)
                   .arg(linha)
                   .arg(QString::fromUtf8(kLimiteColunas));
        return false;
      }
      ultimaColuna = coluna;
      QString valor;
      // Reads up to the end of this cell, taking the stored value or the inline text; a formula is
      // passed over, so its last saved result is what counts.
      while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"v") {
          valor = x.readElementText();
        } else if (x.isStartElement() && x.name() == u"is") {
          valor = textoDoElemento(x);
        } else if (x.isEndElement() && x.name() == u"c") {
          break;
        }
      }
      if (tipo == u"s") {
        bool ok = false;
        const int i = valor.toInt(&ok);
        // The value of a shared cell is a position in the string table, counted from 0; one
        // outside the table leaves the cell empty.
        valor = ok && i >= 0 && i < compartilhados.size() ? compartilhados[i] : QString();
      } else if (tipo.isEmpty() || tipo == u"n") {
        bool ok = false;
        const double d = valor.toDouble(&ok);
        // The file may write a number in several ways: "1.1125E7" becomes "11125000". Other cell
        // types keep their text as stored.
        if (ok) valor = numero(d);
      }
      folha.Colunas = std::max(folha.Colunas, coluna);
      // Empty cells aren't stored. If a cell appears twice the later one wins, so an empty one
      // must remove what the earlier left.
      if (valor.isEmpty())
        folha.Celulas.remove(chave(linha, coluna));
      else
        folha.Celulas.insert(chave(linha, coluna), valor);
    }
  }
  // The loops also end at malformed or cut XML, so only this test tells a complete sheet from a
  // broken one.
  if (x.hasError()) {
    erro = QStringLiteral("folha %1: %2").arg(indice).arg(x.errorString());
    return false;
  }
  return true;
}

}  // namespace

bool TPlanilhaTCE::LeXlsx(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro) {
  planilha.Folhas.clear();
  if (!tamanhoAceito(arquivo, erro)) return false;
  QuaZip zip(arquivo);
  if (!zip.open(QuaZip::mdUnzip)) {
    erro = QStringLiteral("o arquivo não é uma planilha .xlsx legível");
    return false;
  }
  QByteArray dados;
  // Shared strings (optional: a workbook of numbers only has none).
  QStringList compartilhados;
  if (leEntrada(zip, QStringLiteral("xl/sharedStrings.xml"), dados, erro)) {
    QXmlStreamReader x(dados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"si")
        compartilhados << textoDoElemento(x);
  } else if (!erro.isEmpty()) {
    return false;
  }
  // Sheet order of the workbook and where each sheet's part is.
  QHash<QString, QString> alvos;  // relationship id -> part
  if (leEntrada(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), dados, erro)) {
    QXmlStreamReader x(dados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"Relationship") {
        QString alvo = x.attributes().value(QLatin1String("Target")).toString();
        // A target starting with a slash counts from the root of the package, others from the xl
        // folder: "worksheets/sheet1.xml" becomes "xl/worksheets/sheet1.xml".
        if (alvo.startsWith(u'/'))
          alvo = alvo.mid(1);
        else
          alvo = QStringLiteral("xl/") + alvo;
        alvos.insert(x.attributes().value(QLatin1String("Id")).toString(), alvo);
      }
  } else if (!erro.isEmpty()) {
    return false;
  }
  QStringList partes;
  if (!leEntrada(zip, QStringLiteral("xl/workbook.xml"), dados, erro)) {
    if (erro.isEmpty()) erro = QStringLiteral("a planilha não tem a descrição das folhas (xl/workbook.xml)");
    return false;
  }
  {
    QXmlStreamReader x(dados);
    while (!x.atEnd())
      if (x.readNext() == QXmlStreamReader::StartElement && x.name() == u"sheet") {
        QString id;
        for (const QXmlStreamAttribute& a : x.attributes())
          if (a.name() == u"id") id = a.value().toString();  // r:id
        // Without a relationship the usual name by position is tried, so the second sheet is
        // looked for in xl/worksheets/sheet2.xml.
        partes << alvos.value(id, QStringLiteral("xl/worksheets/sheet%1.xml").arg(partes.size() + 1));
      }
    if (x.hasError()) {
      erro = QStringLiteral("xl/workbook.xml: ") + x.errorString();
      return false;
    }
  }
  // Sheets are added in the order of the workbook, and that order gives the sheet number used by
  // Celula, Linhas and Colunas.
  for (const QString& parte : partes) {
    if (!leEntrada(zip, parte, dados, erro)) {
      if (erro.isEmpty()) erro = QStringLiteral("a folha %1 não pôde ser lida").arg(parte);
      return false;
    }
    TFolha folha;
    if (!leFolha(dados, static_cast<int>(planilha.Folhas.size()) + 1, compartilhados, folha, erro)) {
      planilha.Folhas.clear();
      return false;
    }
    planilha.Folhas.append(folha);
  }
  return true;
}

namespace {

// The low byte comes first: 01 02 00 00 is 513. Each byte passes through quint8 because char may
// be signed, and the top one is widened to quint32 so that 0x80 or more doesn't overflow the
// shift. The caller guarantees four bytes from pos.
quint32 le32(const QByteArray& b, int pos) {
  return static_cast<quint8>(b[pos]) | static_cast<quint8>(b[pos + 1]) << 8 |
         static_cast<quint8>(b[pos + 2]) << 16 | static_cast<quint32>(static_cast<quint8>(b[pos + 3])) << 24;
}
int le16(const QByteArray& b, int pos) {
  return static_cast<quint8>(b[pos]) | static_cast<quint8>(b[pos + 1]) << 8;
}

// The header of a compound file as the binary workbooks are stored in: its
// signature, byte order and sector sizes, and FAT and directory sectors
// inside the file.
bool cabecalhoXlsValido(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const qint64 tamanho = f.size();
  const QByteArray h = f.read(512);
  if (h.size() < 512 || !h.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) return false;
  const int versao = le16(h, 26), ordem = le16(h, 28), setor = le16(h, 30), miniSetor = le16(h, 32);
  if (ordem != 0xFFFE || miniSetor != 6 || !((versao == 3 && setor == 9) || (versao == 4 && setor == 12)))
    return false;
  const qint64 tamSetor = qint64{1} << setor;
  // A last sector that is cut short still counts: 2600 bytes with sectors of 512 give 5.
  const qint64 setores = (tamanho - 512 + tamSetor - 1) / tamSetor;  // after the header
  const quint32 fats = le32(h, 44), diretorio = le32(h, 48);
  if (setores < 1 || fats < 1 || fats > static_cast<quint64>(setores) || diretorio >= setores) return false;
  // The header has room for 109 FAT sector numbers, from byte 76 to its end at 512, so the bound
  // keeps the reads inside h even when the file has more FAT sectors.
  for (quint32 i = 0; i < std::min<quint32>(fats, 109); ++i)
    if (le32(h, 76 + 4 * static_cast<int>(i)) >= setores) return false;
  // The workbook stream ("Workbook", or "Book" of older programs) in the
  // first sector of the directory, opening with the BOF record of a workbook.
  if (!f.seek(512 + qint64{diretorio} * tamSetor)) return false;
  const QByteArray dir = f.read(tamSetor);
  const quint32 corte = le32(h, 56);  // smaller streams live in the mini stream
  // Directory entries take 128 bytes each, so a sector of 512 holds four.
  for (int e = 0; e + 128 <= dir.size(); e += 128) {
    // The length is in bytes and includes the closing zero: "Workbook" has 18, and 18 / 2 - 1
    // gives its 8 characters. The limit of 64 keeps the name inside its field of the entry.
    const int bytesNome = le16(dir, e + 64);
    if (dir[e + 66] != 2 || bytesNome < 2 || bytesNome > 64) continue;
    const QString nome =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(dir.constData() + e), bytesNome / 2 - 1);
    if (nome != u"Workbook" && nome != u"Book") continue;
    const quint32 inicio = le32(dir, e + 116), tamanhoFluxo = le32(dir, e + 120);
    if (tamanhoFluxo < corte) return true;  // in the mini stream: left to the library
    if (inicio >= setores || !f.seek(512 + qint64{inicio} * tamSetor)) return false;
    const QByteArray bof = f.read(8);
    // The record number is at byte 0, its length at 2 and the kind of substream at 6, so all eight
    // bytes must have been read.
    return bof.size() == 8 && le16(bof, 0) == 0x0809 && le16(bof, 2) >= 8 && le16(bof, 6) == 0x0005;
  }
  // Other documents use the same container, so one without a workbook stream is refused here.
  return false;
}

}  // namespace

bool TPlanilhaTCE::LeXls(const QString& arquivo, TPlanilhaTCE& planilha, QString& erro) {
  planilha.Folhas.clear();
  if (!tamanhoAceito(arquivo, erro)) return false;
  if (!cabecalhoXlsValido(arquivo)) {
    erro = QStringLiteral("o arquivo não é uma planilha .xls legível (cabeçalho inválido)");
    return false;
  }
  const void* h = nullptr;
  const QByteArray caminho = QFile::encodeName(arquivo);
  // Every failure after this point leaves through here, so the handle is closed and no partly read
  // sheets remain. It captures h by reference because the handle is only filled by the opening
  // below.
  auto falha = [&](const char* passo, int rc) {
    erro = QStringLiteral("o arquivo não é uma planilha .xls legível (%1: %2)")
               .arg(QString::fromLatin1(passo))
               .arg(rc);
    if (h) freexl_close(h);
    planilha.Folhas.clear();
    return false;
  };
  int rc = freexl_open(caminho.constData(), &h);
  if (rc != FREEXL_OK) return falha("abertura", rc);
  unsigned int folhas = 0;
  rc = freexl_get_info(h, FREEXL_BIFF_SHEET_COUNT, &folhas);
  if (rc != FREEXL_OK) return falha("folhas", rc);
  for (unsigned int f = 0; f < folhas; ++f) {
    rc = freexl_select_active_worksheet(h, static_cast<unsigned short>(f));
    if (rc != FREEXL_OK) return falha("folha", rc);
    unsigned int linhas = 0;
    unsigned short colunas = 0;
    rc = freexl_worksheet_dimensions(h, &linhas, &colunas);
    if (rc != FREEXL_OK) return falha("dimensões", rc);
    // Tested before the conversion to int and before the loops, whose length depends on these
    // sizes; -1 stands in the message where the library has no code to give.
    if (linhas > static_cast<unsigned int>(kMaxLinhas) || colunas > kMaxColunas)
      return falha("dimensões", -1);
    TFolha folha;
    folha.Linhas = static_cast<int>(linhas);
    folha.Colunas = linhas > 0 ? colunas : 0;
    for (unsigned int r = 0; r < linhas; ++r) {
      for (unsigned short c = 0; c < colunas; ++c) {
        FreeXL_CellValue v;
        rc = freexl_get_cell_value(h, r, c, &v);
        if (rc != FREEXL_OK) return falha("célula", rc);
        QString texto;
        switch (v.type) {
          case FREEXL_CELL_INT:
            texto = QString::number(v.value.int_value);
            break;
          case FREEXL_CELL_DOUBLE:
            texto = numero(v.value.double_value);
            break;
          case FREEXL_CELL_TEXT:
          case FREEXL_CELL_SST_TEXT:
          case FREEXL_CELL_DATE:
          case FREEXL_CELL_DATETIME:
          case FREEXL_CELL_TIME:
            // The text belongs to the open workbook, so it is copied before freexl_close. FreeXL
            // delivers dates and times as text too.
            texto = QString::fromUtf8(v.value.text_value);
            break;
          default:
            break;
        }
        // The library counts rows and columns from 0 and chave from 1, so its cell (0, 0) is
        // stored as row 1, column 1. Cells of other types stay empty and aren't stored.
        if (!texto.isEmpty()) folha.Celulas.insert(chave(static_cast<int>(r) + 1, c + 1), texto);
      }
    }
    planilha.Folhas.append(folha);
  }
  freexl_close(h);
  return true;
}
