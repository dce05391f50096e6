// Windows-1252 conversion at the database and file edges. Texts inside the
// program are QString; the exercise database, the SIGA files and the INI files
// of the suite carry Windows-1252 bytes.
#pragma once

#include <QByteArray>
#include <QString>

namespace Win1252 {

QString toUnicode(const char* data, qsizetype size);
inline QString toUnicode(const QByteArray& bytes) { return toUnicode(bytes.constData(), bytes.size()); }
// The same into an existing text, reusing its memory.
void toUnicode(const char* data, qsizetype size, QString& destino);

// Characters without a Windows-1252 form become '?'.
QByteArray fromUnicode(const QString& text);
// The same appended to an existing byte array.
void appendFromUnicode(QByteArray& destino, QStringView text);

// True when every character of the text has a Windows-1252 form.
bool canEncode(const QString& text);

}  // namespace Win1252
