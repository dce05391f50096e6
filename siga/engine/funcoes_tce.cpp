// Field formatters of the SIGA records (unit funcoes_tce): padding, cutting,
// zero-filled amounts, dates, the court's text cleaning and document checks.
// The database questions of the same unit are in funcoes_tce_consultas.cpp.
#include "siga/engine/funcoes_tce.h"

#include "core/services/EConvertError.h"

#include <QStringList>
#include <QVarLengthArray>

namespace funcoes_tce {

namespace {

QString semCaracteres(QString text, QStringView remover) {
  text.removeIf([remover](QChar c) { return remover.contains(c); });
  return text;
}

// Digits of the text, "0" in front up to width, then the LAST width
// characters: the zero-filled digit field of the suite's text helpers.
QString zerosEsquerda(const QString& text, int width) {
  if (width <= 0) return {};
  const QString digits = ExtraiDigitos(text);
  return digits.rightJustified(width, u'0').right(width);
}

// A number written the Brazilian way ("-1234,5"), as the suite's float
// conversion reads it: optional sign, digits, optional decimal comma and
// digits; no thousands separator. Kept as digit strings so that no binary
// rounding creeps into the court's amounts.
struct NumeroTexto {
  bool negativo = false;
  QString inteiro;   // digits before the comma
  QString decimais;  // digits after it
};

EConvertError erroNumero(const QString& text) {
  return EConvertError(QStringLiteral("'%1' não é um valor numérico válido").arg(text));
}

NumeroTexto lerNumero(const QString& original) {
  const QString t = original.trimmed();
  NumeroTexto n;
  qsizetype i = 0;
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
    n.negativo = t[i] == u'-';
    ++i;
  }
  bool virgula = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c == u',' && !virgula) {
      virgula = true;
    } else if (c >= u'0' && c <= u'9') {
      (virgula ? n.decimais : n.inteiro).append(c);
    } else {
      throw erroNumero(original);
    }
  }
  if (n.inteiro.isEmpty() && n.decimais.isEmpty()) throw erroNumero(original);
  return n;
}

bool soZeros(const QString& digits) {
  for (QChar c : digits)
    if (c != u'0') return false;
  return true;
}

// Adds one to a string of decimal digits.
QString maisUm(QString digits) {
  qsizetype i = digits.size() - 1;
  while (i >= 0 && digits[i] == u'9') digits[i--] = u'0';
  if (i < 0) return QStringLiteral("1") + digits;
  digits[i] = QChar(digits[i].unicode() + 1);
  return digits;
}

// The number rounded to two decimals (halves away from zero) and written with
// the pattern "#0.00" and a decimal comma, without sign; `negativo` tells
// whether the rounded value is below zero.
QString duasCasas(const NumeroTexto& n, bool& negativo) {
  QString inteiro = n.inteiro;
  QString decimais = n.decimais.leftJustified(3, u'0');
  const bool sobe = decimais[2] >= u'5';
  QString centavos = (inteiro.isEmpty() ? QStringLiteral("0") : inteiro) + decimais.left(2);
  if (sobe) centavos = maisUm(centavos);
  qsizetype primeiro = 0;
  while (primeiro < centavos.size() - 3 && centavos[primeiro] == u'0') ++primeiro;
  centavos = centavos.mid(primeiro);
  negativo = n.negativo && !soZeros(centavos);
  return centavos.left(centavos.size() - 2) + u',' + centavos.right(2);
}

QDate lerData(const QString& original) {
  const QString t = original.trimmed();
  QDate d;
  if (t.contains(u'/')) {
    const QStringList p = t.split(u'/');
    if (p.size() == 3 && p[2].size() == 4) {
      bool okD = false, okM = false, okA = false;
      const int dia = p[0].toInt(&okD), mes = p[1].toInt(&okM), ano = p[2].toInt(&okA);
      if (okD && okM && okA) d = QDate(ano, mes, dia);
    }
  } else {
    // Dates that reach a writer from a QVariant print in ISO form.
    d = QDate::fromString(t.left(10), Qt::ISODate);
  }
  if (!d.isValid()) throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(original));
  return d;
}

QString semCRLF(const QString& value) {
  QString t = value;
  t.remove(QStringLiteral("\r\n"));
  return t;
}

int digito(QChar c) { return c.unicode() - u'0'; }

bool cpfValido(const QString& d) {
  int soma = 0;
  for (int i = 0; i < 9; ++i) soma += digito(d[i]) * (10 - i);
  int primeiro = 11 - soma % 11;
  if (primeiro >= 10) primeiro = 0;
  soma = 0;
  for (int i = 0; i < 9; ++i) soma += digito(d[i]) * (11 - i);
  soma += 2 * primeiro;
  int segundo = 11 - soma % 11;
  if (segundo >= 10) segundo = 0;
  return digito(d[9]) == primeiro && digito(d[10]) == segundo;
}

bool cnpjValido(const QString& d) {
  static constexpr int kPeso1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  static constexpr int kPeso2[13] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
  int soma = 0;
  for (int i = 0; i < 12; ++i) soma += digito(d[i]) * kPeso1[i];
  int primeiro = 11 - soma % 11;
  if (primeiro >= 10) primeiro = 0;
  soma = 0;
  for (int i = 0; i < 13; ++i) soma += (i < 12 ? digito(d[i]) : primeiro) * kPeso2[i];
  int segundo = 11 - soma % 11;
  if (segundo >= 10) segundo = 0;
  return digito(d[12]) == primeiro && digito(d[13]) == segundo;
}

// Accented letters folded to their base letter (the suite's RemoveAcentos).
QChar semAcento(QChar c) {
  struct Dobra {
    const char16_t* de;
    char16_t para;
  };
  static constexpr Dobra kDobras[] = {
      {u"áâãàäå", u'a'}, {u"ÁÂÃÀÄÅ", u'A'}, {u"éêèë", u'e'},  {u"ÉÊÈË", u'E'},
      {u"íîìï", u'i'},   {u"ÍÎÌÏ", u'I'},   {u"óôõòö", u'o'}, {u"ÓÔÕÒÖ", u'O'},
      {u"úûùü", u'u'},   {u"ÚÛÙÜ", u'U'},   {u"ç", u'c'},     {u"Ç", u'C'},
      {u"ñ", u'n'},      {u"Ñ", u'N'},      {u"ýÿ", u'y'},    {u"Ý", u'Y'},
  };
  if (c.unicode() < 0xC0) return c;
  for (const Dobra& d : kDobras)
    if (QStringView(d.de).contains(c)) return QChar(d.para);
  return c;
}

// The court's table of single characters, the last pass of the cleaning.
QChar trocaTCE(QChar c) {
  const char16_t u = c.unicode();
  switch (u) {
    case u'&':
      return u'e';
    case u':':
    case u'^':
    case u'`':
    case u'|':
    case u'~':
      return u' ';
    case u';':
      return u'.';
    case u'\\':
      return u'/';
    case 166:
    case 167:
    case 168:
    case 180:
    case 183:
    case 223:
    case 254:
    case 8211:
    case 8364:
      return u' ';
    case 170:
      return u'a';
    case 176:
    case 186:
      return u'o';
    case 199:
      return u'C';
    case 209:
      return u'N';
    case 231:
      return u'c';
    case 241:
      return u'n';
    default:
      break;
  }
  if (u >= 192 && u <= 196) return u'A';
  if (u >= 200 && u <= 203) return u'E';
  if (u >= 204 && u <= 207) return u'I';
  if (u >= 210 && u <= 214) return u'O';
  if (u >= 217 && u <= 220) return u'U';
  if (u >= 224 && u <= 228) return u'a';
  if (u >= 232 && u <= 235) return u'e';
  if (u >= 236 && u <= 239) return u'i';
  if (u >= 242 && u <= 246) return u'o';
  if (u >= 249 && u <= 252) return u'u';
  return c;
}

}  // namespace

QString BrancosDireita(int width, const QString& text) {
  if (width <= 0) return {};
  return text.left(width).leftJustified(width, u' ');
}

QString BrancosEsquerda(int width, const QString& text) {
  if (width <= 0) return {};
  return text.left(width).rightJustified(width, u' ');
}

QString NumeroBrancosEsquerda(const QString& text, int width) {
  QString digits = ExtraiDigitos(text);
  if (digits.isEmpty()) return QString(qMax(width, 0), u' ');
  // Leading zeros go as the number is read; the digit string itself is kept
  // so long document numbers do not lose precision.
  qsizetype primeiro = 0;
  while (primeiro < digits.size() - 1 && digits[primeiro] == u'0') ++primeiro;
  return BrancosEsquerda(width, digits.mid(primeiro));
}

QString ValorZerosSemSinal(const QString& text, int width) {
  if (width <= 0) return {};
  const QString t = semCaracteres(text, u"., ");
  if (!t.startsWith(u'-')) return zerosEsquerda(t, width);
  return u'0' + zerosEsquerda(t.mid(1), width - 1);
}

namespace {
// FormataDecimal(value, 2) under the Brazilian settings: "-1234,50".
QString formataDecimal2(Currency value) {
  QString t = value.rounded(2).toString(2);
  t.replace(u'.', u',');
  return t;
}
}  // namespace

QString ValorZerosSemSinal(Currency value, int width) {
  return ValorZerosSemSinal(formataDecimal2(value), width);
}

QString ValorZerosComSinal(const QString& text, int width) {
  QString t = semCaracteres(text, u"., ");
  const NumeroTexto n = lerNumero(t);
  const bool negativo = n.negativo && !soZeros(n.inteiro + n.decimais);
  // A sign on a zero amount ("-0,00") must not end up inside the digits.
  t.remove(u'-');
  t.remove(u'+');
  t = t.rightJustified(width, u'0');
  if (negativo && !t.isEmpty()) t[0] = u'-';
  return t;
}

QString ValorZerosComSinal(Currency value, int width) {
  return ValorZerosComSinal(formataDecimal2(value), width);
}

QString DataSemBarras(const QDate& date) {
  if (!date.isValid() || date == QDate(1899, 12, 30)) return {};
  return date.toString(QStringLiteral("ddMMyyyy"));
}

QString FormataCampo(const QString& kind, const QString& value, int width) {
  const QString trabalho = width > 0 ? semCRLF(value).left(width) : QString();
  static constexpr QStringView kSinaisNumero = u".,/- ()";
  if (kind == u"S") return BrancosDireita(width, trabalho);
  if (kind == u"N") return semCaracteres(value, kSinaisNumero).rightJustified(width, u'0');
  if (kind == u"ZeroADireita") return semCaracteres(value, kSinaisNumero).leftJustified(width, u'0');
  if (kind == u"V") {
    bool negativo = false;
    QString t = duasCasas(lerNumero(trabalho), negativo).rightJustified(width, u'0');
    if (negativo) t[0] = u'-';
    return t;
  }
  if (kind == u"D") return lerData(value).toString(QStringLiteral("dd/MM/yyyy"));
  if (kind == u"DSBarra") return lerData(value).toString(QStringLiteral("ddMMyyyy"));
  if (kind == u"CPFSemPontos") return semCaracteres(value, u".-/").rightJustified(width, u'0');
  return trabalho;
}

namespace {

// Characters written so that each pair of blanks becomes one, in one
// left-to-right pass: a run of three blanks becomes two, as the court's files
// were always cleaned. It never writes more characters than it is given.
class UmBrancoPorPar {
 public:
  explicit UmBrancoPorPar(QChar* destino) : p_(destino) {}
  void poe(char16_t c) {
    if (c == u' ') {
      if (branco_) *p_++ = QChar(u' ');
      branco_ = !branco_;
      return;
    }
    if (branco_) *p_++ = QChar(u' ');
    branco_ = false;
    *p_++ = QChar(c);
  }
  // Writes the blank still waiting for its pair; gives the end of the text.
  QChar* termina() {
    if (branco_) *p_++ = QChar(u' ');
    branco_ = false;
    return p_;
  }

 private:
  QChar* p_;
  bool branco_ = false;
};

// The cleaning of the Latin-1 characters in two tables, one for each pass:
// the first with the removed characters marked, the accents folded and a to
// z raised; the second with the court's table.
struct TabelasLimpeza {
  static constexpr char16_t kRemovido = 0xFFFF;
  char16_t primeiro[256];
  char16_t segundo[256];
  TabelasLimpeza() {
    for (char16_t u = 0; u < 256; ++u) {
      char16_t c = semAcento(QChar(u)).unicode();
      if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - (u'a' - u'A'));
      const bool removido = u == 39 || u == 34 || u == 92 || u == 47 || u == 13 || u == 45;
      primeiro[u] = removido ? kRemovido : c;
      segundo[u] = trocaTCE(QChar(u)).unicode();
    }
  }
};

}  // namespace

void AcrescentaLimpoTCE(QString& destino, QStringView text, bool semQuebras) {
  // The removed characters go, the pairs of blanks become one, accents are
  // folded and a to z raised; the ends lose what is below "!"; then the
  // court's table and the pairs of blanks once more. One pass each: the
  // first over a buffer on the stack, the second straight into the
  // destination. Beyond Latin-1 neither the folding nor the raising changes
  // a character.
  static const TabelasLimpeza t;
  QVarLengthArray<QChar, 256> a(text.size());
  UmBrancoPorPar primeiro(a.data());
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u >= 256) {
      primeiro.poe(u);
      continue;
    }
    const char16_t c = t.primeiro[u];
    if (c == TabelasLimpeza::kRemovido || (semQuebras && u == u'\n')) continue;
    primeiro.poe(c);
  }
  const QChar* const inicio = a.constData();
  const QChar* fim = primeiro.termina();
  const QChar* i = inicio;
  while (i < fim && i->unicode() < 33) ++i;
  while (fim > i && (fim - 1)->unicode() < 33) --fim;
  const qsizetype base = destino.size();
  destino.resize(base + (fim - i));
  UmBrancoPorPar segundo(destino.data() + base);
  for (; i < fim; ++i) {
    const char16_t u = i->unicode();
    segundo.poe(u < 256 ? t.segundo[u] : trocaTCE(*i).unicode());
  }
  destino.truncate(segundo.termina() - destino.constData());
}

QString LimpaTextoTCE(const QString& text) {
  QString r;
  AcrescentaLimpoTCE(r, text, false);
  return r;
}

QString ExtraiDigitos(const QString& text) {
  QString r;
  r.reserve(text.size());
  for (QChar c : text)
    if (c >= u'0' && c <= u'9') r.append(c);
  return r;
}

QString RemoveQuebraLinha(const QString& text) { return semCaracteres(text, u"\r\n"); }

bool ValidaCPFCNPJ(const QString& text) {
  const QString d = ExtraiDigitos(text);
  if (d.size() == 11) return cpfValido(d);
  if (d.size() == 14) return cnpjValido(d);
  return false;
}

int RetornaUltimoDiaMes(int month, int year) {
  const QDate primeiro(year, month, 1);
  if (!primeiro.isValid())
    throw EConvertError(QStringLiteral("Mês %1 de %2 não é uma data válida").arg(month).arg(year));
  return primeiro.daysInMonth();
}

QString MesPorExtenso(const QString& month) {
  bool ok = false;
  const int m = month.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(month));
  static const QStringList kMeses = {
      QStringLiteral("Janeiro"), QStringLiteral("Fevereiro"), QStringLiteral("Março"),
      QStringLiteral("Abril"),   QStringLiteral("Maio"),      QStringLiteral("Junho"),
      QStringLiteral("Julho"),   QStringLiteral("Agosto"),    QStringLiteral("Setembro"),
      QStringLiteral("Outubro"), QStringLiteral("Novembro"),  QStringLiteral("Dezembro"),
  };
  return m >= 1 && m <= 12 ? kMeses[m - 1] : QString();
}

}  // namespace funcoes_tce
