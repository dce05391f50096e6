// Edit masks of fields, in the notation the suite stores them in (the
// court's chart mask "!9.9.9.9.9.99.99.99.99;0;_", dates "99/99/9999;1;_"):
// a body of input positions and literals, then ";" and whether the literals
// are saved with the text ("0" no, "1" yes, the default), then ";" and the
// character shown at an empty position ("_" by default).
//
// Body: "0" digit, "9" digit or nothing, "#" digit, sign or nothing, "L"/"l"
// letter (required/optional), "A"/"a" letter or digit, "C"/"c" any
// character, ">" and "<" upper and lower case from there on, "<>" case as
// typed, "\" takes the next character as a literal, "_" a literal blank, a
// leading "!" puts the positions left empty at the start of the saved text
// instead of at its end; every other character is a literal.
//
// The data controls of core/ui give InputMask() to their QLineEdit and go
// through StoredText()/EditText() between the edit and the field.
#pragma once

#include <QString>
#include <QVector>

class TEditMask {
 public:
  explicit TEditMask(const QString& mask = {});

  bool IsEmpty() const { return positions_.isEmpty(); }
  const QString& Mask() const { return mask_; }
  bool SaveLiterals() const { return saveLiterals_; }
  QChar BlankChar() const { return blank_; }
  bool LeadingBlanks() const { return leadingBlanks_; }
  // Positions of the edit text (input positions and literals).
  int Length() const { return static_cast<int>(positions_.size()); }

  // The same mask in QLineEdit's notation (empty for no mask).
  const QString& InputMask() const { return inputMask_; }

  // The text the field keeps for the edit text (every position, the blank
  // character where nothing was typed): without saved literals only the
  // typed characters, the empty positions at the end (or at the start with
  // "!") dropped and those between them as spaces; with saved literals the
  // whole text, empty positions as spaces. Nothing typed gives the empty text.
  QString StoredText(const QString& editText) const;
  // The edit text of a kept value: literals in place, the blank character
  // at the positions the value does not fill.
  QString EditText(const QString& stored) const;
  // A kept value as it is shown: the edit text with spaces at the empty
  // positions; the empty text stays empty.
  QString DisplayText(const QString& stored) const;

 private:
  struct Position {
    bool literal = false;
    QChar ch;  // the literal, or the kind of input ('0', '9', '#', 'L', 'l', 'A', 'a', 'C', 'c')
  };
  bool isInput(int i) const { return !positions_[i].literal; }

  QString mask_;
  QVector<Position> positions_;
  QString inputMask_;
  bool saveLiterals_ = true;
  bool leadingBlanks_ = false;
  QChar blank_ = u'_';
};
