// Reader and writer of the client-dataset XML data packet (DATAPACKET
// Version 2.0): the documents the suite keeps in files and in XMLFORFILES.
// Reads the plain (Windows-1252, no encoding declaration) and the UTF-8
// forms; writes the plain form only, which the suite reads.
#pragma once

#include "core/data/FieldTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

// RowState bits of a packet row.
enum TRowState : int {
  rsOriginal = 1,
  rsDeleted = 2,
  rsInserted = 4,
  rsModified = 8,
};

struct TPacketRow {
  QVector<QVariant> values;  // one per field, in field order
  QVector<bool> present;     // false: attribute absent (null, or unchanged in a modification row)
  int rowState = 0;
};

struct TDataPacket {
  QList<TFieldDef> fields;
  QList<TPacketRow> rows;
  QString changeLog;  // PARAMS CHANGE_LOG, as written
};

namespace DataPacket {

// Throws EDatabaseError ("Arquivo XML inválido: ...") on a malformed packet.
TDataPacket read(const QByteArray& xml);
QByteArray write(const TDataPacket& packet);

// Type names of the format, both ways.
QString fieldTypeAttribute(const TFieldDef& def, QString* subtype);

}  // namespace DataPacket
