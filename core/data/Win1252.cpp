/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte for one code unit. The output size
 * is therefore known beforehand: the public functions size the buffer, and decode or encode fill
 * it by index without checking its room. Both directions use the kHigh table for 0x80 to 0x9F,
 * while the other bytes keep their number.
 */
#include "core/data/Win1252.h"

#include <algorithm>

namespace {

// 0x80..0x9F of Windows-1252; 0 marks the five unassigned positions.
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

// Returns the byte, or -1 when there is none. U+0152 stands at index 12 of the table and gives
// 0x8C.
int encodeOne(char16_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
  for (int i = 0; i < 32; ++i)
    if (kHigh[i] == c && c != 0) return 0x80 + i;
  return -1;
}

void decode(const char* data, qsizetype size, QChar* dst) {
  for (qsizetype i = 0; i < size; ++i) {
    // A plain char may be signed, and a negative value would break the range test and the table
    // index.
    const auto b = static_cast<unsigned char>(data[i]);
    if (b >= 0x80 && b < 0xA0) {
      const char16_t m = kHigh[b - 0x80];
      dst[i] = QChar(m ? m : b);  // unassigned bytes map to the C1 control
    } else {
      dst[i] = QChar(b);
    }
  }
}

// Characters without a Windows-1252 form become '?'. Blocks of plain ASCII,
// most of a court file, narrow without a lookup.
void encode(QStringView text, char* dst) {
  const char16_t* s = text.utf16();
  const qsizetype n = text.size();
  constexpr qsizetype kBloco = 16;
  qsizetype i = 0;
  while (i < n) {
    if (n - i >= kBloco) {
      char16_t todos = 0;
      // The OR of sixteen units stays below 0x80 only when each unit does, so one comparison
      // checks the block.
      for (qsizetype k = 0; k < kBloco; ++k) todos |= s[i + k];
      if (todos < 0x80) {
        for (qsizetype k = 0; k < kBloco; ++k) dst[i + k] = static_cast<char>(s[i + k]);
        i += kBloco;
        continue;
      }
    }
    // Only this block goes character by character; the fast test is tried again afterwards.
    const qsizetype fim = std::min(n, i + kBloco);
    for (; i < fim; ++i) {
      const int e = encodeOne(s[i]);
      dst[i] = static_cast<char>(e < 0 ? '?' : e);
    }
  }
}

}  // namespace

namespace Win1252 {

void toUnicode(const char* data, qsizetype size, QString& destino) {
  destino.resize(size);
  decode(data, size, destino.data());
}

QString toUnicode(const char* data, qsizetype size) {
  QString out(size, Qt::Uninitialized);
  decode(data, size, out.data());
  return out;
}

void appendFromUnicode(QByteArray& destino, QStringView text) {
  // The old size is taken before growing, because the new bytes start there.
  const qsizetype antes = destino.size();
  destino.resize(antes + text.size());
  encode(text, destino.data() + antes);
}

QByteArray fromUnicode(const QString& text) {
  QByteArray out(text.size(), Qt::Uninitialized);
  encode(text, out.data());
  return out;
}

bool canEncode(const QString& text) {
  for (QChar c : text)
    if (encodeOne(c.unicode()) < 0) return false;
  return true;
}

}  // namespace Win1252
