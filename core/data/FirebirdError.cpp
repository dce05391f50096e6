/*
 * Turns a failed Firebird call into an exception that callers can inspect by code or show as text.
 * The walk over the status vector collects the GDS codes, the client library formats the message,
 * and the context is attached afterwards. Hide works on the finished exception and refreshes the
 * UTF-8 copy behind what().
 */
#include "core/data/FirebirdError.h"

#include "core/data/FbApi.h"
#include "core/data/Win1252.h"

#include <ibase.h>

#include <QStringDecoder>

namespace {

// Firebird formats its messages in the attachment's character set; messages
// of the client itself are ASCII. Prefer UTF-8 when the bytes are valid UTF-8.
QString decodeMessage(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  if (!utf8.hasError()) return text;
  return Win1252::toUnicode(bytes);
}

}  // namespace

EFDDBEngineException EFDDBEngineException::fromStatus(Firebird::IStatus* status, const QString& context) {
  const intptr_t* v = status->getErrors();
  QVector<long> codes;
  // Entries are tag and value pairs, except a counted string, which holds tag, length and pointer.
  // Stepping it by two would read its pointer as the next tag.
  for (int i = 0; v && v[i] != isc_arg_end;) {
    const intptr_t tag = v[i];
    if (tag == isc_arg_gds) {
      codes.append(static_cast<long>(v[i + 1]));
      i += 2;
    } else if (tag == isc_arg_cstring) {
      i += 3;
    } else {
      i += 2;
    }
  }
  char buffer[4096];
  const unsigned n = fbapi::util()->formatStatus(buffer, sizeof buffer, status);
  QString text = decodeMessage(QByteArray(buffer, static_cast<qsizetype>(qMin<unsigned>(n, sizeof buffer))));
  text = text.trimmed();
  if (text.isEmpty()) text = QStringLiteral("Erro desconhecido do Firebird");
  const int sqlCode = v ? static_cast<int>(isc_sqlcode(reinterpret_cast<const ISC_STATUS*>(v))) : 0;
  EFDDBEngineException e(text, codes, sqlCode);
  e.context_ = context;
  return e;
}

void EFDDBEngineException::Hide(const QStringList& secrets) {
  for (const QString& secret : secrets) {
    // Replacing an empty text would insert the asterisks around every character.
    if (secret.isEmpty()) continue;
    message_.replace(secret, QStringLiteral("****"));
    context_.replace(secret, QStringLiteral("****"));
  }
  utf8_ = message_.toStdString();
}
