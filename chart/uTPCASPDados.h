// Reading the rows that the PCASP data access returns (unit uTPCASP).
#pragma once

#include <QString>
#include <QVariant>

#include "core/data/DataPacket.h"

namespace PacotePCASP {

// First column of the first row; an invalid value for an empty answer.
inline QVariant PrimeiroValor(const TDataPacket& dados) {
  if (dados.rows.isEmpty() || dados.rows.first().values.isEmpty()) return {};
  return dados.rows.first().values.first();
}

// Index of a column by name (case ignored), -1 when absent.
inline int IndiceCampo(const TDataPacket& dados, const QString& campo) {
  for (int i = 0; i < dados.fields.size(); ++i)
    if (dados.fields[i].Name.compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A column of a row read as text; empty for a missing row, column or null.
// CHAR columns come padded, so the text is trimmed.
inline QString Texto(const TDataPacket& dados, int linha, const QString& campo) {
  if (linha < 0 || linha >= dados.rows.size()) return {};
  const int i = IndiceCampo(dados, campo);
  const QVector<QVariant>& valores = dados.rows[linha].values;
  return (i < 0 || i >= valores.size()) ? QString() : valores[i].toString().trimmed();
}

inline QString Texto(const TDataPacket& dados, const QString& campo) { return Texto(dados, 0, campo); }

}  // namespace PacotePCASP
