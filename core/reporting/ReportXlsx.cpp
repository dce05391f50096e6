// Spreadsheet output of laid-out reports through libxlsxwriter.
#include "core/reporting/ReportXlsx.h"

#include "core/reporting/ReportOutput.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QRegularExpression>

#include <xlsxwriter.h>

#ifdef KALO_XLSXWRITER_OWN_NAMESPACE
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

#ifndef KALO_XLSXWRITER_PATH
// Turns the drawn pages of a report into one worksheet. write() first derives a grid from the
// positions of texts and pictures: left edges across the whole document become columns, top edges
// within each page become rows. It then joins texts that share a cell, and writes numbers, strings
// and pictures to a temporary file that replaces the target at the end. The writer library is
// loaded at run time on first use, and api() shares its routines or the load error with write()
// and available().
#define KALO_XLSXWRITER_PATH ""
#endif

namespace ReportXlsx {
namespace {

// The routines of the writer library that the export calls.
struct TXlsxApi {
  // decltype takes each signature from the library's header without calling or linking the
  // routine, so the pointers keep the header's exact types. They may be used only when ok is true.
  decltype(&workbook_new_opt) newOpt = nullptr;
  decltype(&workbook_set_properties) setProperties = nullptr;
  decltype(&workbook_set_custom_property_string) setCustom = nullptr;
  decltype(&workbook_add_worksheet) addWorksheet = nullptr;
  decltype(&workbook_add_format) addFormat = nullptr;
  decltype(&workbook_close) close = nullptr;
  decltype(&format_set_bold) setBold = nullptr;
  decltype(&format_set_italic) setItalic = nullptr;
  decltype(&format_set_num_format) setNumFormat = nullptr;
  decltype(&format_set_text_wrap) setTextWrap = nullptr;
  decltype(&worksheet_write_string) writeString = nullptr;
  decltype(&worksheet_write_number) writeNumber = nullptr;
  decltype(&worksheet_set_column) setColumn = nullptr;
  decltype(&worksheet_insert_image_buffer) insertImage = nullptr;
  QString error;
  bool ok = false;
};

#ifdef KALO_XLSXWRITER_OWN_NAMESPACE
// The sanitized build: the address sanitizer refuses a library loaded with
// its own symbols first (RTLD_DEEPBIND), so the writer gets a link-map
// namespace of its own, where it sees only its own dependencies (the same
// separation from QuaZip's routines).
struct TWriterLibrary {
  void* handle = nullptr;
  QString errorText;
  bool load(const QString& name) {
    handle = dlmopen(LM_ID_NEWLM, QFile::encodeName(name).constData(), RTLD_NOW | RTLD_LOCAL);
    // dlerror() reports the latest failure and is cleared by reading, so its text is stored at
    // once for errorString().
    if (!handle) errorText = QString::fromLocal8Bit(dlerror());
    return handle != nullptr;
  }
  void* resolve(const char* symbol) const { return dlsym(handle, symbol); }
  QString errorString() const { return errorText; }
};
// Candidates in the order api() tries them; the first that loads is used.
const QStringList kWriterNames{QStringLiteral("libxlsxwriter.so.4"), QString::fromUtf8(KALO_XLSXWRITER_PATH)};
#else
struct TWriterLibrary {
  QLibrary lib;
  TWriterLibrary() {
    // Bound to its own dependencies first (its zip routines), whatever the
    // program has loaded before.
    lib.setLoadHints(QLibrary::DeepBindHint | QLibrary::ResolveAllSymbolsHint);
  }
  bool load(const QString& name) {
    // The bare name needs the major version so that the platform's versioned file name is looked
    // up; any other entry is taken as a file name as it stands.
    if (name == u"xlsxwriter")
      lib.setFileNameAndVersion(name, 4);
    else
      lib.setFileName(name);
    return lib.load();
  }
  void* resolve(const char* symbol) { return reinterpret_cast<void*>(lib.resolve(symbol)); }
  QString errorString() const { return lib.errorString(); }
};
const QStringList kWriterNames{QStringLiteral("xlsxwriter"), QString::fromUtf8(KALO_XLSXWRITER_PATH)};
#endif

// Loads the library once per process, even when several threads ask together. A failure is
// remembered too: later calls return the same error without another search.
const TXlsxApi& api() {
  static TXlsxApi a;
  static std::once_flag once;
  std::call_once(once, [] {
    static TWriterLibrary lib;
    bool loaded = false;
    for (const QString& n : kWriterNames) {
      if (n.isEmpty()) continue;
      if ((loaded = lib.load(n))) break;
    }
    if (!loaded) {
      // errorString() describes the last candidate tried, not the earlier ones.
      a.error = QStringLiteral("A biblioteca de planilhas (libxlsxwriter) não foi encontrada: ") +
                lib.errorString();
      return;
    }
    // Casts the looked-up address to the type of the field it fills, so one helper serves every
    // signature, and tells whether the symbol was found.
    auto get = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(lib.resolve(name));
      return fn != nullptr;
    };
    // The chain stops at the first missing symbol and leaves the remaining pointers null. One
    // absent routine therefore makes the whole library count as incompatible.
    a.ok = get(a.newOpt, "workbook_new_opt") && get(a.setProperties, "workbook_set_properties") &&
           get(a.setCustom, "workbook_set_custom_property_string") &&
           get(a.addWorksheet, "workbook_add_worksheet") && get(a.addFormat, "workbook_add_format") &&
           get(a.close, "workbook_close") && get(a.setBold, "format_set_bold") &&
           get(a.setItalic, "format_set_italic") && get(a.setNumFormat, "format_set_num_format") &&
           get(a.setTextWrap, "format_set_text_wrap") && get(a.writeString, "worksheet_write_string") &&
           get(a.writeNumber, "worksheet_write_number") && get(a.setColumn, "worksheet_set_column") &&
           get(a.insertImage, "worksheet_insert_image_buffer");
    if (!a.ok)
      a.error = QStringLiteral("A biblioteca de planilhas (libxlsxwriter) instalada é incompatível.");
  });
  return a;
}

// One exported item: a text or a picture at a position of the sheet.
struct TCelula {
  // Row and Col count from 0 on the finished sheet. A null Picture marks the item as text.
  int Row = 0;
  int Col = 0;
  QString Text;
  bool Bold = false;
  bool Italic = false;
  QImage Picture;
};

// Rounding lets edges that differ slightly share a column or row: 10.1 and 10.2 mm both give 20,
// while 10.3 mm gives 21.
int mmKey(double mm) { return static_cast<int>(std::lround(mm * 2)); }  // half millimetres

}  // namespace

// Reads a Brazilian-style amount: "1.234,56" gives 1234.56 with 2 decimals, and "(12,5)" gives
// -12.5 with 1. The comma is required, so "1234" is refused and stays text, as does a wrongly
// grouped "1.23,4". On a refusal before the conversion, value and decimals are left untouched.
bool amount(const QString& text, double& value, int& decimals) {
  static const QRegularExpression re(QStringLiteral("^(\\(|-)?(\\d{1,3}(?:\\.\\d{3})*|\\d+),(\\d+)(\\))?$"));
  const QString t = text.trimmed();
  const QRegularExpressionMatch m = re.match(t);
  if (!m.hasMatch()) return false;
  const bool paren = m.captured(1) == u"(";
  // The pattern accepts each bracket on its own; this refuses unpaired ones such as "(5,00" or
  // "-5,00)".
  if (paren != (m.captured(4) == u")")) return false;
  QString digits = m.captured(2);
  digits.remove(u'.');
  bool ok = false;
  value = (digits + u'.' + m.captured(3)).toDouble(&ok);
  if (!ok) return false;
  if (!m.captured(1).isEmpty()) value = -value;
  decimals = static_cast<int>(m.captured(3).size());
  return true;
}

bool available(QString* error) {
  const TXlsxApi& a = api();
  if (!a.ok && error) *error = a.error;
  return a.ok;
}

bool write(const TReportDocument& doc, const QString& path, const TReportOutputSettings& settings,
           QString* error) {
  auto fail = [&](const QString& text) {
    if (error) *error = text;
    return false;
  };
  // The path is checked before the library is touched, so a wrong path gets its own message even
  // where the library is not installed.
  if (!ReportOutput::checkOutputPath(path, QStringLiteral("da planilha"), error)) return false;
  const QFileInfo info(path);
  const TXlsxApi& x = api();
  if (!x.ok) return fail(x.error);

  // Columns: every distinct left edge of a text or picture; rows: every
  // distinct top within a page, the pages one after another.
  std::set<int> lefts;
  // The filter here must agree with the one that builds the cells below. An edge missing from the
  // set would make lower_bound return a neighbouring column instead of its own.
  for (const TReportPage& p : doc.Pages)
    for (const TDrawOp& op : p.Ops)
      if ((op.Type == TDrawOp::Kind::Text && !op.Lines.join(QString()).trimmed().isEmpty()) ||
          (op.Type == TDrawOp::Kind::Image && !op.Picture.isNull()))
        lefts.insert(mmKey(op.Rect.left()));
  const std::vector<int> cols(lefts.begin(), lefts.end());
  // Every left edge asked for was inserted above, so lower_bound finds an exact match and its
  // index is the column.
  auto colOf = [&](double left) {
    return static_cast<int>(std::lower_bound(cols.begin(), cols.end(), mmKey(left)) - cols.begin());
  };
  std::vector<TCelula> cells;
  // First sheet row of the current page. A page with three distinct tops moves it on by 3, and a
  // page with nothing to export adds no rows.
  int base = 0;
  for (const TReportPage& p : doc.Pages) {
    std::set<int> tops;
    for (const TDrawOp& op : p.Ops)
      if ((op.Type == TDrawOp::Kind::Text && !op.Lines.join(QString()).trimmed().isEmpty()) ||
          (op.Type == TDrawOp::Kind::Image && !op.Picture.isNull()))
        tops.insert(mmKey(op.Rect.top()));
    const std::vector<int> rows(tops.begin(), tops.end());
    for (const TDrawOp& op : p.Ops) {
      TCelula c;
      if (op.Type == TDrawOp::Kind::Text) {
        c.Text = op.Lines.join(u'\n');
        if (c.Text.trimmed().isEmpty()) continue;
        c.Bold = op.Font.Bold;
        c.Italic = op.Font.Italic;
      } else if (op.Type == TDrawOp::Kind::Image && !op.Picture.isNull()) {
        c.Picture = op.Picture;
      } else {
        continue;
      }
      // With base 5 and row keys 20, 30 and 44, an item whose top has key 30 lands in row 6.
      c.Row = base + static_cast<int>(std::lower_bound(rows.begin(), rows.end(), mmKey(op.Rect.top())) -
                                      rows.begin());
      c.Col = colOf(op.Rect.left());
      cells.push_back(std::move(c));
    }
    base += static_cast<int>(rows.size());
  }
  // Texts that fall into one cell are joined, in drawing order.
  std::map<std::pair<int, int>, size_t> at;
  // The map holds indices into this vector, not pointers, because the vector may move its elements
  // as it grows. Pictures are never joined and do not enter the map.
  std::vector<TCelula> merged;
  for (TCelula& c : cells) {
    if (!c.Picture.isNull()) {
      merged.push_back(std::move(c));
      continue;
    }
    const auto key = std::make_pair(c.Row, c.Col);
    const auto it = at.find(key);
    if (it == at.end()) {
      at.emplace(key, merged.size());
      merged.push_back(std::move(c));
    } else {
      // The joined cell keeps the bold and italic of its first text. It is also tested as a whole
      // later, so "Total" and "10,00" in one cell become the string "Total 10,00", not a number.
      merged[it->second].Text += u' ' + c.Text;
    }
  }

  // Written under a temporary name beside the target and renamed at the end.
  const QString temp = info.absoluteFilePath() + QStringLiteral(".tmp~");
  // Clears a leftover of an interrupted run.
  QFile::remove(temp);
  const QByteArray tempName = QFile::encodeName(temp);
  QByteArray tmpDir = QFile::encodeName(info.absolutePath());
  lxw_workbook_options opts{};
  // The library's own working files go to the target's folder as well. The option takes a plain
  // char pointer, hence the named, non-const byte array.
  opts.tmpdir = tmpDir.data();
  lxw_workbook* wb = x.newOpt(tempName.constData(), &opts);
  if (!wb) return fail(QStringLiteral("Não foi possível criar o arquivo da planilha %1.").arg(path));

  QByteArray title = doc.Title.toUtf8();
  QByteArray author =
      (settings.PdfAuthor.isEmpty() ? QString::fromLatin1(kAplicacao) : settings.PdfAuthor).toUtf8();
  lxw_doc_properties props{};
  props.title = title.data();
  props.author = author.data();
  props.company = author.data();
  x.setProperties(wb, &props);
  x.setCustom(wb, "Aplicativo", kAplicacao);

  lxw_worksheet* ws = x.addWorksheet(wb, "Relatorio");
  std::map<QString, lxw_format*> formats;
  // Returns one shared format per combination, so equal cells do not each add a format to the
  // workbook. decimals is -1 for text, which gets no number format; 2 gives "#,##0.00".
  auto formatOf = [&](bool bold, bool italic, int decimals, bool wrap) -> lxw_format* {
    const QString key = QStringLiteral("%1%2%3%4").arg(bold).arg(italic).arg(decimals).arg(wrap);
    auto it = formats.find(key);
    if (it != formats.end()) return it->second;
    lxw_format* f = x.addFormat(wb);
    if (bold) x.setBold(f);
    if (italic) x.setItalic(f);
    if (wrap) x.setTextWrap(f);
    if (decimals >= 0) {
      const QByteArray nf =
          (decimals == 0 ? QStringLiteral("#,##0") : QStringLiteral("#,##0.") + QString(decimals, u'0'))
              .toLatin1();
      x.setNumFormat(f, nf.constData());
    }
    formats.emplace(key, f);
    return f;
  };
  for (size_t i = 0; i < cols.size(); ++i) {
    // Keys are half millimetres, so the gap is halved to get millimetres: keys 20 and 96 give 38
    // mm, and 38 / 1.9 = 20 character units. The last column has no right neighbour and is taken
    // as 30 mm.
    const double mm = i + 1 < cols.size() ? (cols[i + 1] - cols[i]) / 2.0 : 30.0;
    x.setColumn(ws, static_cast<lxw_col_t>(i), static_cast<lxw_col_t>(i), std::max(2.0, mm / 1.9), nullptr);
  }
  std::vector<QByteArray> pictures;  // kept until the workbook is closed
  lxw_error rc = LXW_NO_ERROR;
  for (const TCelula& c : merged) {
    const auto row = static_cast<lxw_row_t>(c.Row);
    const auto col = static_cast<lxw_col_t>(c.Col);
    if (!c.Picture.isNull()) {
      QByteArray png;
      QBuffer buf(&png);
      buf.open(QIODevice::WriteOnly);
      c.Picture.save(&buf, "PNG");
      // The stored copy shares its bytes with png, and growth of the vector moves only the
      // QByteArray objects, so pointers already given to the library stay valid.
      pictures.push_back(png);
      rc = x.insertImage(ws, row, col, reinterpret_cast<const unsigned char*>(pictures.back().constData()),
                         static_cast<size_t>(pictures.back().size()));
    } else {
      double v = 0;
      int dec = 0;
      // Amounts become real numbers that the sheet can add up, shown with as many decimals as the
      // report printed.
      if (amount(c.Text, v, dec)) {
        rc = x.writeNumber(ws, row, col, v, formatOf(c.Bold, c.Italic, dec, false));
      } else {
        const QByteArray utf8 = c.Text.toUtf8();
        // A text of several lines needs the wrap format for its line breaks to show in the cell.
        rc = x.writeString(ws, row, col, utf8.constData(),
                           formatOf(c.Bold, c.Italic, -1, c.Text.contains(u'\n')));
      }
    }
    if (rc != LXW_NO_ERROR) break;
  }
  // Runs after a failed cell too, because closing is what releases the workbook. Either error then
  // discards the temporary file.
  const lxw_error closed = x.close(wb);
  if (rc != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
    QFile::remove(temp);
    return fail(QStringLiteral("Não foi possível gravar o arquivo da planilha %1.").arg(path));
  }
  // QFile::rename() does not overwrite, so the old file must go first. This waits until the new
  // one is complete, so a failure while writing leaves the old spreadsheet in place.
  if (QFile::exists(path) && !QFile::remove(path)) {
    QFile::remove(temp);
    return fail(QStringLiteral("O arquivo da planilha %1 está em uso e não pode ser substituído.").arg(path));
  }
  if (!QFile::rename(temp, path)) {
    QFile::remove(temp);
    return fail(QStringLiteral("Não foi possível gravar o arquivo da planilha %1.").arg(path));
  }
  return true;
}

}  // namespace ReportXlsx
