// Number, date and document routines of the shared helpers. The SIGA fields
// are built with FormataDecimal, so its text is fixed to the Brazilian form
// (comma, no thousands separator) whatever the locale of the process.
#pragma once

#include "core/data/Currency.h"

#include <QString>
#include <QVariant>

// Fixed point with Casas decimals (0..18) of the value taken to 18
// significant digits, halves rounded away from zero ("1234,50", "3").
QString FormataDecimal(double Valor, int Casas);
// The same for an exact amount (no binary rounding on the way).
QString FormataDecimal(Currency Valor, int Casas);
double Arredonda(double Valor, int Casas);
// Picture such as "###.###.###.##0,00"; right-aligned to the picture's length.
QString FormataNumero(const QString& Mascara, double Valor);
// 0 for a null or invalid variant; EConvertError for a text that is not a number.
double VariantParaFloat(const QVariant& V);
int DiasDoMes(int Mes, int Ano);
// "Janeiro" .. "Dezembro" ("Marco" without cedilla); EConvertError otherwise.
QString NomeMes(const QString& Mes);
// "01/2025" minus 1 -> "12/2024"; "202501" minus 13 -> "202312".
QString SubtraiMesCompetencia(const QString& Competencia, int Meses);
bool DataVazia(const QString& Data);
// Check digits of a CPF (11 digits) / CNPJ (14 digits); a shorter text is
// false, a non-digit among the counted characters raises EConvertError.
bool ValidaCPF(const QString& CPF);
bool ValidaCNPJ(const QString& CNPJ);
