// TEditMask: the suite's edit-mask notation read once, with its QLineEdit
// form and the conversions between an edit's text and a field's value.
#include "core/data/EditMask.h"

namespace {

// Characters QLineEdit reads as mask characters; as literals they need "\".
bool specialInQt(QChar c) {
  static const QString kSpecial = QStringLiteral("AaNnXx90DdHhBb#<>!;[]{}\\");
  return kSpecial.contains(c);
}

// The input kinds and, at the same place, the QLineEdit character of each
// ("0" a digit must be typed, "9" a digit may be: the other way round there).
const QString kKinds = QStringLiteral("09#LlAaCc");
const QString kQtKinds = QStringLiteral("90#AaNnXx");

bool isKind(QChar c) { return kKinds.contains(c); }
QChar qtKind(QChar kind) { return kQtKinds[kKinds.indexOf(kind)]; }

}  // namespace

TEditMask::TEditMask(const QString& mask) : mask_(mask) {
  // The body ends at the first ";" that no "\" protects.
  int end = 0;
  for (; end < mask.size(); ++end) {
    if (mask[end] == u'\\') {
      ++end;
      continue;
    }
    if (mask[end] == u';') break;
  }
  const QString body = mask.left(end);
  const QStringList rest = mask.mid(end + 1).split(u';');
  if (end < mask.size()) {
    if (!rest.value(0).isEmpty()) saveLiterals_ = rest.value(0).at(0) != u'0';
    if (rest.size() > 1 && !rest.value(1).isEmpty()) blank_ = rest.value(1).at(0);
  }

  QString qt;
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body[i];
    if (c == u'!') {
      leadingBlanks_ = true;
      continue;
    }
    if (c == u'<' && i + 1 < body.size() && body[i + 1] == u'>') {
      qt += u'!';
      ++i;
      continue;
    }
    if (c == u'>' || c == u'<') {
      qt += c;
      continue;
    }
    Position p;
    if (c == u'\\' && i + 1 < body.size()) {
      p.literal = true;
      p.ch = body[++i];
    } else if (isKind(c)) {
      p.ch = c;
    } else {
      p.literal = true;
      p.ch = c == u'_' ? QChar(u' ') : c;
    }
    positions_.append(p);
    if (p.literal) {
      if (specialInQt(p.ch)) qt += u'\\';
      qt += p.ch;
    } else {
      qt += qtKind(p.ch);
    }
  }
  if (!positions_.isEmpty()) inputMask_ = qt + u';' + blank_;
}

QString TEditMask::StoredText(const QString& editText) const {
  if (IsEmpty()) return editText;
  // Each position's character; a null QChar marks an empty input position.
  QString typed;
  bool any = false;
  for (int i = 0; i < Length(); ++i) {
    if (!isInput(i)) {
      if (saveLiterals_) typed += positions_[i].ch;
      continue;
    }
    const QChar c = i < editText.size() ? editText[i] : blank_;
    const bool empty = c == blank_ || c == u' ';
    any = any || !empty;
    typed += empty ? QChar() : c;
  }
  if (!any) return {};
  if (!saveLiterals_) {
    if (leadingBlanks_) {
      qsizetype k = 0;
      while (k < typed.size() && typed[k].isNull()) ++k;
      typed.remove(0, k);
    } else {
      qsizetype n = typed.size();
      while (n > 0 && typed[n - 1].isNull()) --n;
      typed.truncate(n);
    }
  }
  typed.replace(QChar(), u' ');
  return typed;
}

QString TEditMask::EditText(const QString& stored) const {
  if (IsEmpty()) return stored;
  QString out;
  out.reserve(Length());
  if (saveLiterals_) {
    qsizetype j = 0;
    for (int i = 0; i < Length(); ++i) {
      if (!isInput(i)) {
        out += positions_[i].ch;
        if (j < stored.size() && stored[j] == positions_[i].ch) ++j;
        continue;
      }
      const QChar c = j < stored.size() ? stored[j++] : blank_;
      out += c == u' ' ? blank_ : c;
    }
    return out;
  }
  int inputs = 0;
  for (int i = 0; i < Length(); ++i)
    if (isInput(i)) ++inputs;
  QString chars = stored.left(inputs);
  chars.replace(u' ', blank_);
  const QString pad(inputs - chars.size(), blank_);
  chars = leadingBlanks_ ? pad + chars : chars + pad;
  int k = 0;
  for (int i = 0; i < Length(); ++i) out += isInput(i) ? chars[k++] : positions_[i].ch;
  return out;
}

QString TEditMask::DisplayText(const QString& stored) const {
  if (IsEmpty() || stored.isEmpty()) return stored;
  QString t = EditText(stored);
  for (int i = 0; i < Length(); ++i)
    if (isInput(i) && t[i] == blank_) t[i] = u' ';
  return t;
}
