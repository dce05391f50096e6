// Number, date and document routines; see FuncoesNumero.h.
#include "core/services/FuncoesNumero.h"

#include "core/services/EConvertError.h"

#include <QDate>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The decimal digits of |v| with `casas` decimals, as "123450" with the
// position of the decimal point, after two roundings as the suite's float
// formatting does: first to 18 significant digits, then to `casas` decimals,
// halves away from zero. Returns integer part and fraction separately.
void digitosFixos(double v, int casas, QString& inteiro, QString& fracao, bool& negativo) {
  casas = std::clamp(casas, 0, 18);
  negativo = std::signbit(v);
  char buf[64];
  // Seventeen decimals plus the leading digit make the 18 significant digits of the first
  // rounding. The value must be finite: "inf" and "nan" have no 'e' to stop the scan below, so
  // FormataDecimal answers them beforehand.
  std::snprintf(buf, sizeof buf, "%.17e", std::fabs(v));  // d.ddddddddddddddddde+XX
  QString dig;
  dig += QLatin1Char(buf[0]);
  // Index 1 holds the decimal separator and is skipped.
  int k = 2;
  for (; buf[k] != 'e'; ++k) dig += QLatin1Char(buf[k]);
  const int expoente = std::atoi(buf + k + 1);
  // value = 0.dig × 10^(expoente + 1)
  int pontos = expoente + 1;  // digits before the decimal point
  // 0.05 is 5.0…e-02, so pontos is -1: one zero goes in front, giving "0500…", and pontos becomes
  // 0.
  if (pontos < 0) {           // leading zeros after the point
    dig = QString(-pontos, u'0') + dig;
    pontos = 0;
  }
  const int manter = pontos + casas;
  // The first dropped digit decides the rounding and must be read before the cut below removes it.
  bool sobe = manter < dig.size() && dig[manter] >= u'5';
  dig = dig.left(manter);
  if (dig.size() < manter) dig += QString(manter - dig.size(), u'0');
  if (sobe) {
    int i = manter - 1;
    // The carry turns trailing nines into zeros until a digit can take it.
    for (; i >= 0; --i) {
      if (dig[i] == u'9') {
        dig[i] = u'0';
      } else {
        dig[i] = QChar(dig[i].unicode() + 1);
        break;
      }
    }
    // The carry ran past the first digit: 9.99 with one decimal goes from "99" to "00", then
    // "100", and pontos grows to 2, giving "10" and "0".
    if (i < 0) {
      dig.prepend(u'1');
      ++pontos;
    }
  }
  inteiro = dig.left(pontos);
  fracao = dig.mid(pontos);
  while (inteiro.size() > 1 && inteiro[0] == u'0') inteiro.remove(0, 1);
  if (inteiro.isEmpty()) inteiro = QStringLiteral("0");
  // A value that rounds to zero carries no sign.
  bool zero = true;
  // So -0.004 with two decimals gives "0,00", without a sign.
  for (QChar c : inteiro + fracao)
    if (c != u'0') zero = false;
  if (zero) negativo = false;
}

}  // namespace

QString FormataDecimal(double Valor, int Casas) {
  if (std::isnan(Valor)) return QStringLiteral("NAN");
  if (std::isinf(Valor)) return Valor < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
  QString inteiro, fracao;
  bool negativo = false;
  digitosFixos(Valor, Casas, inteiro, fracao, negativo);
  QString r = negativo ? QStringLiteral("-") + inteiro : inteiro;
  if (!fracao.isEmpty()) r += u',' + fracao;
  return r;
}

QString FormataDecimal(Currency Valor, int Casas) {
  Casas = std::clamp(Casas, 0, 18);
  // Rounding stops at the type's own scale; decimals asked beyond it are filled with zeros below.
  const Currency v = Valor.rounded(std::min(Casas, Currency::kScale));
  QString r = v.toString(std::min(Casas, Currency::kScale)).replace(u'.', u',');
  if (Casas > Currency::kScale) r += QString(Casas - Currency::kScale, u'0');
  if (r.startsWith(u'-') && v.isZero()) r.remove(0, 1);
  return r;
}

double Arredonda(double Valor, int Casas) {
  return FormataDecimal(Valor, Casas).replace(u',', u'.').toDouble();
}

QString FormataNumero(const QString& Mascara, double Valor) {
  const qsizetype virgula = Mascara.indexOf(u',');
  // The characters after the picture's comma set the decimals: "999.999,99" gives 2.
  const int d = virgula < 0 ? 0 : static_cast<int>(Mascara.size() - virgula - 1);
  // Formatted with d decimals; the thousands separators would be dropped by
  // the filter of the next step anyway.
  QString t = FormataDecimal(Valor, d);
  if (!t.contains(u',')) t += u',';
  t += QStringLiteral("00000000000");
  t = t.left(t.indexOf(u',') + 1 + d);
  // Thousands dots where the picture has them, walking both from the right.
  qsizetype pos = t.size();
  // With "999.999,99", 1234.5 is "1234,50" here; six picture characters move pos from 7 to 1,
  // where the dot goes in: "1.234,50". Stopping at pos 0 avoids a leading dot.
  for (qsizetype m = Mascara.size() - 1; m >= 0 && pos > 0; --m) {
    if (Mascara[m] == u'.')
      t.insert(pos, u'.');
    else
      --pos;
  }
  // Pads on the left to the picture's width; a longer number is not cut.
  if (t.size() < Mascara.size()) t = QString(Mascara.size() - t.size(), u' ') + t;
  qsizetype p = 0;
  while (p < t.size() && t[p] == u' ') ++p;
  // With the same picture, -123.45 gets its dot right after the sign, "-.123,45". Swapping in a
  // blank and moving the sign gives " -123,45" at the same width.
  if (p + 1 < t.size() && t[p] == u'-' && t[p + 1] == u'.') {
    t[p] = u' ';
    t[p + 1] = u'-';
  }
  return t;
}

double VariantParaFloat(const QVariant& V) {
  if (!V.isValid() || V.isNull()) return 0.0;
  if (V.typeId() == QMetaType::Bool) return V.toBool() ? -1.0 : 0.0;  // the variant rule: True is -1
  if (V.typeId() == QMetaType::QString) {
    const QString s = V.toString().trimmed();
    bool ok = false;
    // The Brazilian reading comes first, so "1.234" is 1234 and "1,5" is one and a half. The C
    // format is tried only when that fails. An empty text fails both and raises, while a null
    // variant gave 0 above.
    double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(s, &ok);
    if (!ok) d = QLocale::c().toDouble(s, &ok);
    if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(V.toString()));
    return d;
  }
  if (V.canConvert<Currency>() && V.typeId() == qMetaTypeId<Currency>())
    return V.value<Currency>().toDouble();
  bool ok = false;
  const double d = V.toDouble(&ok);
  if (!ok) throw EConvertError(QStringLiteral("Valor não numérico: %1").arg(V.toString()));
  return d;
}

int DiasDoMes(int Mes, int Ano) {
  // QDate rejects month 13 or year 0, so those raise; February gives 29 for 2024 and 28 for 2023.
  const QDate d(Ano, Mes, 1);
  if (!d.isValid()) throw EConvertError(QStringLiteral("Mês/ano inválido: %1/%2").arg(Mes).arg(Ano));
  return d.daysInMonth();
}

QString NomeMes(const QString& Mes) {
  static const char* const nomes[] = {"Janeiro", "Fevereiro", "Marco",    "Abril",   "Maio",     "Junho",
                                      "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  // StrToInt lets "3", "03" and " 3" through alike; text that is not a number raises there.
  const int m = StrToInt(Mes);
  if (m < 1 || m > 12) throw EConvertError(QStringLiteral("Mês inválido: %1").arg(Mes));
  return QString::fromLatin1(nomes[m - 1]);
}

QString SubtraiMesCompetencia(const QString& Competencia, int Meses) {
  const bool barra = Competencia.contains(u'/');
  // More than five characters means a four-digit year: "MM/AAAA" or "AAAAMM" against "MM/AA" or
  // "AAMM".
  const bool longo = Competencia.trimmed().size() > 5;
  int mes = 0;
  int ano = 0;
  if (barra) {
    mes = StrToInt(Competencia.mid(0, 2));
    ano = StrToInt(longo ? Competencia.mid(3, 4) : Competencia.mid(3, 2));
  } else {
    ano = StrToInt(longo ? Competencia.mid(0, 4) : Competencia.mid(0, 2));
    mes = StrToInt(longo ? Competencia.mid(4, 2) : Competencia.mid(2, 2));
  }
  mes -= Meses;
  // Borrows a year for every twelve months: "01/2024" less 1 gives month 0, then 12 of 2023, so
  // "12/2023". Meses should not be negative, as nothing carries upwards past 12.
  while (mes <= 0) {
    mes += 12;
    --ano;
  }
  // A two-digit year wraps below zero: "01/00" less 1 gives "12/99".
  if (ano < 0) ano = 99;
  const QString a = QStringLiteral("%1").arg(ano, ano >= 100 ? 4 : 2, 10, QChar(u'0'));
  const QString m = QStringLiteral("%1").arg(mes, 2, 10, QChar(u'0'));
  return barra ? m + u'/' + a : a + m;
}

bool DataVazia(const QString& Data) {
  static const QStringList vazias = {
      QStringLiteral("/  /"),       QStringLiteral("30.12.1899"), QStringLiteral("12.30.1899"),
      QStringLiteral("30/12/1899"), QStringLiteral("12/30/1899"), QStringLiteral("30121899"),
      QStringLiteral("12301899"),   QStringLiteral("00/00/0000"), QStringLiteral("00.00.0000"),
      QStringLiteral("00000000"),   QStringLiteral("//"),         QString()};
  // A blank date mask such as "  /  /    " trims to "/  /", which is in the list. The match is
  // exact, so a zero date followed by a time is not seen as empty.
  const QString t = Data.trimmed();
  return t.isEmpty() || vazias.contains(t);
}

namespace {

// A letter, a blank or punctuation raises EConvertError here, so the validators answer false only
// for short or mismatched numbers.
int digito(const QString& texto, int i) { return StrToInt(texto.mid(i, 1)); }

int digitoVerificador(int soma) {
  // Remainders 0 and 1 would give 11 and 10, which are not single digits, and become 0; remainder
  // 2 gives 9.
  const int r = 11 - soma % 11;
  return r >= 10 ? 0 : r;
}

}  // namespace

// Expects bare digits and reads the first eleven. For "12345678909" the first sum is 210,
// remainder 1, digit 0; the second is 255, remainder 2, digit 9, matching the final "09".
bool ValidaCPF(const QString& CPF) {
  if (CPF.size() < 11) return false;
  int d[11];
  for (int i = 0; i < 11; ++i) d[i] = digito(CPF, i);
  int soma = 0;
  for (int i = 0; i < 9; ++i) soma += d[i] * (10 - i);
  const int primeiro = digitoVerificador(soma);
  // The second sum uses the computed first digit, not the typed one, with weight 2.
  soma = 2 * primeiro;
  for (int i = 0; i < 9; ++i) soma += d[i] * (11 - i);
  const int segundo = digitoVerificador(soma);
  return d[9] == primeiro && d[10] == segundo;
}

// Works like ValidaCPF over fourteen digits, with weights from tables. For "11222333000181" the
// sums are 102 and 120, with remainders 3 and 10, giving the digits 8 and 1.
bool ValidaCNPJ(const QString& CNPJ) {
  if (CNPJ.size() < 14) return false;
  static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static const int pesos2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int d[14];
  for (int i = 0; i < 14; ++i) d[i] = digito(CNPJ, i);
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += d[i] * pesos1[i];
  const int primeiro = digitoVerificador(soma);
  soma = 0;
  for (int i = 0; i < 12; ++i) soma += d[i] * pesos2[i];
  // The thirteenth weight belongs to the first check digit.
  soma += primeiro * pesos2[12];
  const int segundo = digitoVerificador(soma);
  return d[12] == primeiro && d[13] == segundo;
}
