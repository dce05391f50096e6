// Text routines; see FuncoesTexto.h.
#include "core/services/FuncoesTexto.h"

#include "core/data/Win1252.h"

#include <QHash>
#include <QRegularExpression>

namespace {

// Text filled on the left with `fill` up to `tamanho`, then its last
// `tamanho` characters (a longer text is cut on the left).
QString alinhaDireita(const QString& t, int tamanho, QChar fill) {
  // Fields rely on the result having exactly `tamanho` characters: "7" to 3 with '0' gives "007",
  // "12345" to 3 gives "345".
  if (tamanho <= 0) return QString();
  QString r = t.size() < tamanho ? QString(tamanho - t.size(), fill) + t : t;
  return r.right(tamanho);
}

// Every entry maps one character to one character, so a text keeps its length when the table is
// applied. Characters without an entry, such as "ñ", pass through unchanged.
QHash<QChar, QChar> tabelaEspeciais() {
  QHash<QChar, QChar> m;
  auto put = [&m](const QString& chars, QChar to) {
    for (QChar c : chars)
      if (!m.contains(c)) m.insert(c, to);  // first occurrence in the table wins
  };
  put(QStringLiteral("*?!@#´`¨^~\"><§¢¬£³²¹',") + QChar(12), u' ');
  put(QStringLiteral("‡"), u'c');
  put(QStringLiteral("&"), u'E');
  put(QStringLiteral("âãáàäª"), u'a');
  put(QStringLiteral("êéèë"), u'e');
  put(QStringLiteral("îíìï"), u'i');
  put(QStringLiteral("ôõóòöº°"), u'o');
  put(QStringLiteral("ûúùü"), u'u');
  put(QStringLiteral("ç"), u'c');
  put(QStringLiteral("ÀÂÃÁÄ"), u'A');
  put(QStringLiteral("ÊÉÈË"), u'E');
  put(QStringLiteral("ÍÌÏ"), u'I');
  put(QStringLiteral("ÔÕÓÒÖ"), u'O');
  put(QStringLiteral("ÛÚÙÜ"), u'U');
  put(QStringLiteral("Ç"), u'C');
  return m;
}

// Unlike tabelaEspeciais, this holds letters only, "ñ" and "ý" included; punctuation and "&" are
// left alone.
QHash<QChar, QChar> tabelaAcentos() {
  QHash<QChar, QChar> m;
  auto put = [&m](const QString& chars, QChar to) {
    for (QChar c : chars) m.insert(c, to);
  };
  put(QStringLiteral("áâãàäå"), u'a');
  put(QStringLiteral("ÁÂÃÀÄÅ"), u'A');
  put(QStringLiteral("éêèë"), u'e');
  put(QStringLiteral("ÉÊÈË"), u'E');
  put(QStringLiteral("íîìï"), u'i');
  put(QStringLiteral("ÍÎÌÏ"), u'I');
  put(QStringLiteral("óôõòö"), u'o');
  put(QStringLiteral("ÓÔÕÒÖ"), u'O');
  put(QStringLiteral("úûùü"), u'u');
  put(QStringLiteral("ÚÛÙÜ"), u'U');
  put(QStringLiteral("ç"), u'c');
  put(QStringLiteral("Ç"), u'C');
  put(QStringLiteral("ñ"), u'n');
  put(QStringLiteral("Ñ"), u'N');
  put(QStringLiteral("ýÿ"), u'y');
  put(QStringLiteral("Ý"), u'Y');
  return m;
}

}  // namespace

QString SomenteNumeros(const QString& Texto) {
  QString r;
  for (QChar c : Texto)
    if (c >= u'0' && c <= u'9') r += c;
  return r;
}

QString ExtraiNumeros(const QString& Texto) {
  QString r;
  for (QChar c : Texto)
    if (IsNumero(QString(c))) r += c;
  return r;
}

// This is a substring test, so "12" and "789" pass while "13" does not. With a single character,
// as ExtraiNumeros calls it, it is a plain digit test.
bool IsNumero(const QString& C) { return !C.isEmpty() && QStringLiteral("0123456789").contains(C); }

QString SomenteDigitosRegEx(const QString& Texto) {
  // [0-9] rather than \d: Qt's engine matches every Unicode digit with \d,
  // the suite's helper only the ASCII ones.
  static const QRegularExpression digitos(QStringLiteral("[0-9]+"));
  // Joins the digit runs in order: "12.345-6" gives "123456".
  QString r;
  auto it = digitos.globalMatch(Texto);
  while (it.hasNext()) r += it.next().captured(0);
  return r;
}

QString TextoAposSeparador(const QString& Texto, const QString& Separador) {
  // Adding 1 turns the -1 of a missing separator into 0, which returns the whole text. For "SP -
  // Sao Paulo" and "-" the index is 3, p is 4, and the trimmed rest is "Sao Paulo". Only the first
  // occurrence counts.
  const qsizetype p = Separador.isEmpty() ? 0 : Texto.indexOf(Separador) + 1;  // 1-based, 0 absent
  if (p == 0) return Texto.trimmed();
  // As many characters as the trimmed text has: enough for what follows the
  // separator, whatever blanks surround it.
  return Texto.mid(p, Texto.trimmed().size()).trimmed();
}

QString QuebraLinha() { return QStringLiteral("\r"); }

QString RetiraCaracteresEspeciais(const QString& Texto) {
  // Built on the first call and reused afterwards.
  static const QHash<QChar, QChar> tabela = tabelaEspeciais();
  QString r = Win1252::toUnicode(Win1252::fromUnicode(Texto));
  // "Ação & Cia" becomes "Acao E Cia".
  for (QChar& c : r) c = tabela.value(c, c);
  return r;
}

// Replaces precomposed letters only; an accent stored as a separate combining character stays in
// the text.
QString RemoveAcentos(const QString& Texto) {
  static const QHash<QChar, QChar> tabela = tabelaAcentos();
  QString r = Texto;
  for (QChar& c : r) c = tabela.value(c, c);
  return r;
}

QString TrocaEspacoPorSublinhado(const QString& Texto) { return QString(Texto).replace(u' ', u'_'); }

QString RemoveEspacos(const QString& Texto) { return QString(Texto).remove(u' '); }

// An empty text counts as blank; a tab or line break does not.
bool EstaEmBranco(const QString& Texto) {
  for (QChar c : Texto)
    if (c != u' ') return false;
  return true;
}

QString Maiusculo(const QString& Texto) {
  QString r = Texto;
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

QString Direita(const QString& Texto, int N) {
  if (N <= 0) return QString();
  return Texto.size() <= N ? Texto : Texto.right(N);
}

QString Espacos(int N) { return N > 0 ? QString(N, u' ') : QString(); }

QString ReplicaCaractere(int N, QChar C) { return N > 0 ? QString(N, C) : QString(); }

// Fills on the right and never cuts, unlike the left-filling routines: a text already at Tamanho
// or beyond comes back whole. Caractere is repeated once per missing position, so it must be one
// character for the length to come out right: "AB" with "0" to 5 gives "AB000".
QString PreencheDireita(const QString& Texto, const QString& Caractere, int Tamanho) {
  if (Texto.size() >= Tamanho) return Texto;
  return Texto + Caractere.repeated(Tamanho - Texto.size());
}

QString EspacosEsquerda(const QString& Texto, int Tamanho) { return alinhaDireita(Texto, Tamanho, u' '); }

QString ZerosEsquerda(const QString& Texto, int Tamanho) {
  // Non-digits go before the filling, so "12-3" to 5 gives "00123". Too many digits lose the
  // leading ones: "123456" to 4 gives "3456". A text without digits becomes all zeros.
  return alinhaDireita(ExtraiNumeros(Texto), Tamanho, u'0');
}

QString ZerosEsquerdaInt(qint64 Valor, int Tamanho) {
  // The zeros go in front of the whole text, sign included ("0-7").
  return alinhaDireita(QString::number(Valor), Tamanho, u'0');
}

// Both alternatives are evaluated by the caller before the choice is made, so neither may depend
// on the condition being true.
QString IIFStr(bool Condicao, const QString& SeVerdadeiro, const QString& SeFalso) {
  return Condicao ? SeVerdadeiro : SeFalso;
}

QVariant IIFVariant(bool Condicao, const QVariant& SeVerdadeiro, const QVariant& SeFalso) {
  return Condicao ? SeVerdadeiro : SeFalso;
}
