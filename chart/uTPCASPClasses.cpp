// Value classes and state tables of the PCASP engine.
#include "chart/uTPCASPClasses.h"

#include <QStringList>
#include <array>

#include "core/services/EConvertError.h"

namespace {

// Splits as a string list's delimited text does: the delimiter and blanks
// separate, double quotes group (a doubled quote inside stands for one).
QStringList partesDelimitadas(const QString& texto, QChar delimitador) {
  QStringList partes;
  const qsizetype n = texto.size();
  qsizetype p = 0;
  auto branco = [&](qsizetype i) { return i < n && texto[i] > QChar(0) && texto[i] <= u' '; };
  while (branco(p)) ++p;
  // Each pass takes one part, then the blanks and at most one delimiter after it. Two delimiters
  // in a row therefore give an empty part: "3..1" becomes "3", "", "1".
  while (p < n) {
    QString s;
    if (texto[p] == u'"') {
      ++p;
      while (p < n) {
        if (texto[p] == u'"') {
          if (p + 1 < n && texto[p + 1] == u'"') {
            s += u'"';
            p += 2;
            continue;
          }
          // Steps over the closing quote. If there is none, the loop ends with the text and the
          // part keeps all that was read.
          ++p;
          break;
        }
        s += texto[p++];
      }
    } else {
      const qsizetype inicio = p;
      while (p < n && texto[p] > u' ' && texto[p] != delimitador) ++p;
      s = texto.mid(inicio, p - inicio);
    }
    partes << s;
    while (branco(p)) ++p;
    if (p < n && texto[p] == delimitador) {
      // A delimiter at the very end still announces a part, so "3.3." gives "3", "3" and an empty
      // one; the main loop would stop without adding it.
      if (p + 1 >= n) partes << QString();
      do {
        ++p;
      } while (branco(p));
    }
  }
  return partes;
}

QString semPontos(QString s) { return s.remove(u'.'); }

}  // namespace

TCatec::TCatec(const QString& Value) {
  const QStringList p = partesDelimitadas(Value, u'.');
  // Missing positions read as empty, so a short code such as "3.3" fills only Categoria and Grupo.
  auto parte = [&](int i) { return i < p.size() ? p[i] : QString(); };
  Categoria = parte(0);
  Grupo = parte(1);
  Modalidade = parte(2);
  Elemento = parte(3);
  Desdobro = parte(4);
  // Everything after the fifth part is joined without points: 3.3.90.30.01.02.03 leaves "0203" in
  // Subdesdobro.
  for (int i = 5; i < p.size(); ++i) Subdesdobro += p[i];
}

QString TCatec::ToString() const {
  QString r = Categoria + u'.' + Grupo + u'.' + Modalidade + u'.' + Elemento;
  if (!Desdobro.isEmpty()) r += u'.' + Desdobro;
  if (!Subdesdobro.isEmpty()) r += u'.' + Subdesdobro;
  return r;
}

// For 3.3.90.30.01 and the index of PR the key is "33903001" plus "0000", so "339030010000". With
// a sub-item present, that one is used and the state does not matter.
QString TCatec::ToString(int Uf, const QString&) const {
  const QString base = Categoria + Grupo + Modalidade + Elemento + Desdobro;
  return base + (Subdesdobro.isEmpty() ? RegrasPCASP::SufixoSubdesdobro(Uf) : Subdesdobro);
}

// A code shorter than the limit is kept as it is, not padded. For PR the limit is 12 up to 2017
// and 14 from 2018.
QString TCodre::ToString(int Uf, const QString& _Exerc) const {
  const QString chave = semPontos(Codre);
  const int n = RegrasPCASP::TamanhoCodre(Uf, RegrasPCASP::Ano(_Exerc));
  return n > 0 ? chave.left(n) : chave;
}

namespace RegrasPCASP {

// Outer blanks are accepted, so " 2024 " gives 2024; the error message quotes the text as
// received.
int Ano(const QString& exercicio) {
  bool ok = false;
  const int ano = exercicio.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(exercicio));
  return ano;
}

// TO enters the new structure one year after the others, in 2019.
bool UtilizaEstrutura2018(const QString& estado, int ano) {
  if (ano < 2018) return false;
  return !(estado == u"TO" && ano == 2018);
}

// The first matching line wins, so the state's own lists go before the test on the revenue tables.
// A state in none of them that uses SP revenue gets 8 levels in 2018 and 9 from 2019.
int QuantidadeNiveis(const QString& estado, const QString& ufReceita, int ano) {
  auto em = [](const QString& uf, std::initializer_list<const char*> lista) {
    for (const char* u : lista)
      if (uf == QLatin1String(u)) return true;
    return false;
  };
  if (UtilizaEstrutura2018(estado, ano)) {
    if (em(estado, {"RS", "MT", "TO", "RO", "PR", "AL"})) return 11;
    if (estado == u"BA" || (estado == u"MS" && ano >= 2021)) return 10;
    if (em(estado, {"AC", "CE", "PA", "RN"})) return 9;
    if (em(ufReceita, {"SP", "RJ", "ES", "MA"}) && ano >= 2019) return 9;
    return 8;
  }
  if (em(estado, {"TO", "AL"})) return 11;
  if (em(estado, {"RO", "RS"})) return 10;
  if (estado == u"PR") return 9;
  if (em(estado, {"MT", "PA", "AC"})) return 8;
  return 7;
}

// Counting each of the first four digits as a level and each later group as one more gives niveis:
// "0000.00.0.0.00" has 4 + 4 = 8. The last return of each half serves every count not tested above
// it.
QString MascaraConta(int niveis, bool estrutura2018) {
  if (estrutura2018) {
    if (niveis == 11) return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00\\.00;1;_");
    if (niveis == 10) return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
    if (niveis == 9) return QStringLiteral("0000\\.00\\.0\\.0\\.00\\.00;1;_");
    return QStringLiteral("0000\\.00\\.0\\.0\\.00;1;_");
  }
  if (niveis == 11) return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
  if (niveis == 10) return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
  if (niveis == 9) return QStringLiteral("0000\\.00\\.00\\.00\\.00\\.00;1;_");
  if (niveis == 8) return QStringLiteral("0000\\.00\\.00\\.00\\.00;1;_");
  return QStringLiteral("0000\\.00\\.00\\.00;1;_");
}

QString MascaraFonte(int ano) {
  return (ano >= 2019 && ano <= 2021) ? QStringLiteral("9.999.9999;1;") : QStringLiteral("9.999;1;");
}

QString SufixoSubdesdobro(int uf) {
  using U = TPCASPUF;
  // The range is checked before the cast, so the -1 of an unknown state gives an empty suffix and
  // not the "00" of the default case.
  if (uf < 0 || uf > static_cast<int>(U::UfTO)) return {};
  switch (static_cast<U>(uf)) {
    case U::UfMT:
    case U::UfPA:
    case U::UfPR:
      return QStringLiteral("0000");
    case U::UfRO:
    case U::UfRS:
      return QStringLiteral("000000");
    case U::UfAL:
    case U::UfTO:
      return QStringLiteral("00000000");
    default:
      return QStringLiteral("00");
  }
}

// The length follows from the suffix, so the two cannot disagree: "PR" gives 4, an unknown state
// 0.
int TamanhoSubdesdobro(const QString& uf) { return static_cast<int>(SufixoSubdesdobro(IndiceUF(uf)).size()); }

int TamanhoCodre(int uf, int ano) {
  // Columns in the order of TPCASPUF: AC AL AM AP BA CE DF ES GO MA MG MS MT
  // PA PB PE PI PR RJ RN RO RR RS SC SE SP TO.
  static constexpr std::array<std::array<int, 27>, 4> kFaixas = {{
      {8, 16, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 10, 10, 8, 8, 8, 12, 8, 8, 14, 8, 14, 8, 8, 8, 16},  // up to 2017
      {10, 14, 8, 8, 12, 10, 8, 8, 8, 8, 8, 8, 14, 10, 8, 8, 8, 14, 8, 10, 14, 8, 14, 8, 8, 8, 16},  // 2018
      {10, 14, 8, 8, 12, 10, 8, 8, 8, 8, 8, 8, 14, 10, 8, 8, 8, 14, 10, 10, 14, 8, 14, 8, 8, 10, 16},
      {10, 14, 8, 8, 12, 10, 8, 8, 8, 10, 8, 12, 14, 10, 8, 8, 8, 14, 10, 10, 14, 8, 14, 8, 8, 10, 16},
  }};
  if (uf < 0 || uf >= 27) return 0;
  // Picks the row by year: up to 2017, 2018, 2019 to 2020, and from 2021. MS (column 11) therefore
  // goes from 8 in 2020 to 12 in 2021.
  const int faixa = ano < 2018 ? 0 : ano == 2018 ? 1 : ano <= 2020 ? 2 : 3;
  return kFaixas[faixa][uf];
}

// The state tested is the one whose plan is used, so a client on the SP plan follows SP here.
bool UtilizaRegra2022(int ano, const QString& ufPlano) {
  static const QStringList kUFs = {"AL", "CE", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                   "PB", "PI", "PR", "RJ", "RO", "RR", "RS", "SP", "TO"};
  return ano >= 2022 && kUFs.contains(ufPlano);
}

bool VerificaModalidadeCatec(const QString& catec, const QString& estado, int ano) {
  const QString d = semPontos(catec);
  const QString m = d.mid(2, 2);
  const QString e = d.mid(4, 2);
  if (e == u"32" && m != u"71") return estado == u"MT" && ano >= 2020;
  return e == u"30" && m != u"71" && m != u"50";
}

}  // namespace RegrasPCASP
