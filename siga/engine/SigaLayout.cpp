#include "siga/engine/SigaLayout.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "core/data/FDQuery.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/engine/SigaContexto.h"

using namespace funcoes_tce;

TFDField& TSigaLinha::coluna(const QString& field) const {
  auto it = colunas_.constFind(field);
  if (it != colunas_.constEnd()) return **it;
  TFDField& f = query_.FieldByName(field);
  colunas_.insert(field, &f);
  return f;
}

QString TSigaLinha::texto(const QString& field) const {
  TFDField& f = coluna(field);
  if (f.IsNull()) return {};
  // Exact numbers without their trailing decimals read as the integer they hold.
  if (isExactNumericType(f.DataType())) return f.AsCurrency().toPlainString();
  return f.AsString();
}

Currency TSigaLinha::valor(const QString& field) const { return coluna(field).AsCurrency(); }

QVariant TSigaLinha::bruto(const QString& field) const { return coluna(field).Value(); }

const std::vector<TFDField*>& TSigaLinha::colunasDe(const TSigaLayout& layout) const {
  if (layoutResolvido_ != layout.Campos.data() || colunasLayout_.size() != layout.Campos.size()) {
    colunasLayout_.clear();
    for (const TSigaCampo& c : layout.Campos)
      colunasLayout_.push_back(c.Coluna.isEmpty() ? nullptr : &coluna(c.Coluna));
    layoutResolvido_ = layout.Campos.data();
  }
  return colunasLayout_;
}

QStringView TSigaLinha::textoEm(const TFDField& f) const {
  if (f.IsNull()) return {};
  if (isExactNumericType(f.DataType())) {
    rascunho_ = f.AsCurrency().toPlainString();
  } else {
    f.AsStringTo(rascunho_);
  }
  return rascunho_;
}

namespace siga {

TSigaCampo campo(QString conteudo, int largura, TSigaFormato formato, QString coluna) {
  TSigaCampo c{std::move(conteudo), largura, formato, {}, {}, coluna};
  c.Fonte = [coluna](const TSigaLinha& l) { return l.texto(coluna); };
  return c;
}

TSigaCampo constante(QString conteudo, int largura, QString valor) {
  TSigaCampo c{std::move(conteudo), largura, TSigaFormato::Texto, {}, {}, {}};
  c.Fonte = [valor](const TSigaLinha&) { return valor; };
  return c;
}

TSigaCampo calculado(QString conteudo, int largura, TSigaFormato formato,
                     std::function<QString(const TSigaLinha&)> fonte) {
  return TSigaCampo{std::move(conteudo), largura, formato, std::move(fonte), {}, {}};
}

TSigaCampo montante(QString conteudo, int largura, QString coluna) {
  TSigaCampo c{std::move(conteudo), largura, TSigaFormato::Valor, {}, {}, coluna};
  c.Montante = [coluna](const TSigaLinha& l) { return l.valor(coluna); };
  return c;
}

TSigaCampo brancos(QString conteudo, int largura) {
  return TSigaCampo{std::move(conteudo), largura, TSigaFormato::Brancos, {}, {}, {}};
}

TSigaCampo exercicio() {
  // The year is written again only when the run's month changes.
  auto ano = std::make_shared<std::pair<QDate, QString>>();
  return calculado(QStringLiteral("exercise"), 4, TSigaFormato::Numero, [ano](const TSigaLinha& l) {
    if (ano->second.isNull() || ano->first != l.run()._DtFim) *ano = {l.run()._DtFim, l.run().AnoDoPeriodo()};
    return ano->second;
  });
}

TSigaCampo unidade() {
  return calculado(QStringLiteral("unit"), 4, TSigaFormato::Numero,
                   [](const TSigaLinha& l) { return l.run()._VarUnidade; });
}

}  // namespace siga

namespace {

// The text cut or blank-filled on the right to the width.
void acrescentaBrancos(QString& r, qsizetype largura) {
  if (largura > 0) r.resize(r.size() + largura, u' ');
}

void acrescentaAjustado(QString& r, QStringView v, int largura) {
  if (largura <= 0) return;
  const qsizetype n = std::min<qsizetype>(v.size(), largura);
  r.append(v.left(n));
  acrescentaBrancos(r, largura - n);
}

// The digits of the text as a number (leading zeros dropped, one kept for
// zero), its first `largura` digits right-aligned with blanks; all blanks when
// the text has no digit.
void acrescentaNumero(QString& r, QStringView v, int largura) {
  if (largura <= 0) return;
  qsizetype total = 0, primeiro = -1, zeros = 0;
  for (qsizetype i = 0; i < v.size(); ++i) {
    const QChar c = v[i];
    if (c < u'0' || c > u'9') continue;
    ++total;
    if (primeiro < 0 && c != u'0') primeiro = i;
    if (primeiro < 0) ++zeros;
  }
  if (total == 0) return acrescentaBrancos(r, largura);
  const qsizetype digitos = primeiro < 0 ? 1 : total - zeros;
  const qsizetype n = std::min<qsizetype>(digitos, largura);
  acrescentaBrancos(r, largura - n);
  if (primeiro < 0) {
    r.append(u'0');
    return;
  }
  // The digits go straight into the space they take.
  qsizetype pos = r.size();
  r.resize(pos + n);
  QChar* d = r.data();
  for (qsizetype i = primeiro, escritos = 0; i < v.size() && escritos < n; ++i) {
    const QChar c = v[i];
    if (c < u'0' || c > u'9') continue;
    d[pos++] = c;
    ++escritos;
  }
}

// Only the digits of the text, cut or blank-filled on the right.
void acrescentaDigitos(QString& r, QStringView v, int largura) {
  if (largura <= 0) return;
  const qsizetype inicio = r.size();
  r.resize(inicio + largura, u' ');
  QChar* d = r.data() + inicio;
  int escritos = 0;
  for (qsizetype i = 0; i < v.size() && escritos < largura; ++i)
    if (v[i] >= u'0' && v[i] <= u'9') d[escritos++] = v[i];
}

// The amount in cents, rounded, zero-filled to the width keeping its last
// digits; a negative amount loses its sign and keeps a zero in front.
void acrescentaValor(QString& r, Currency amount, int largura) {
  if (largura <= 0) return;
  const qint64 centavos = amount.rounded(2).raw() / 100;
  const bool negativo = centavos < 0;
  quint64 n = negativo ? 0 - static_cast<quint64>(centavos) : static_cast<quint64>(centavos);
  char16_t digitos[24];
  int k = 0;
  do {
    digitos[k++] = static_cast<char16_t>(u'0' + n % 10);
    n /= 10;
  } while (n > 0);
  // "0,05" is written with its three digits by the text form of the amount.
  while (k < 3) digitos[k++] = u'0';
  const int campo = negativo ? largura - 1 : largura;
  if (negativo) r.append(u'0');
  const qsizetype inicio = r.size();
  r.resize(inicio + campo, u'0');
  QChar* d = r.data() + inicio;
  for (int i = std::min(k, campo) - 1; i >= 0; --i) d[campo - 1 - i] = QChar(digitos[i]);
}

// The cleaned text cut or blank-filled on the right, written in place.
void acrescentaLimpo(QString& r, QStringView v, int largura, bool semQuebras) {
  if (largura <= 0) return;
  const qsizetype inicio = r.size();
  AcrescentaLimpoTCE(r, v, semQuebras);
  if (r.size() - inicio > largura) r.truncate(inicio + largura);
  acrescentaBrancos(r, inicio + largura - r.size());
}

bool ehControle(char16_t u) { return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029; }

// A text value in the field's format, without its control characters.
void acrescentaTexto(QString& r, const TSigaCampo& c, QStringView v) {
  thread_local QString semControle;
  if (std::any_of(v.begin(), v.end(), [](QChar ch) { return ehControle(ch.unicode()); })) {
    semControle = SemCaracteresDeControle(v);
    v = semControle;
  }
  switch (c.Formato) {
    case TSigaFormato::LimpaTexto:
      return acrescentaLimpo(r, v, c.Largura, false);
    case TSigaFormato::QuebraLimpa:
      return acrescentaLimpo(r, v, c.Largura, true);
    case TSigaFormato::Digitos:
      return acrescentaDigitos(r, v, c.Largura);
    case TSigaFormato::Numero:
      return acrescentaNumero(r, v, c.Largura);
    default:
      return acrescentaAjustado(r, v, c.Largura);
  }
}

// coluna: the field's own column in the row, when it reads one straight.
void acrescentaCampo(QString& r, const TSigaCampo& c, const TSigaLinha& linha, const TFDField* coluna) {
  switch (c.Formato) {
    case TSigaFormato::Brancos:
      return acrescentaBrancos(r, c.Largura);
    case TSigaFormato::Valor:
      if (coluna && c.Montante) return acrescentaValor(r, coluna->AsCurrency(2), c.Largura);
      return acrescentaValor(r, c.Montante ? c.Montante(linha) : Currency(), c.Largura);
    default:
      break;
  }
  if (coluna) return acrescentaTexto(r, c, linha.textoEm(*coluna));
  acrescentaTexto(r, c, c.Fonte ? c.Fonte(linha) : QString());
}

}  // namespace

QString SemCaracteresDeControle(QStringView texto) {
  QString r;
  r.reserve(texto.size());
  for (const QChar ch : texto)
    if (!ehControle(ch.unicode())) r.append(ch);
  return r;
}

QString FormataCampoSiga(const TSigaCampo& c, const TSigaLinha& linha) {
  QString r;
  r.reserve(std::max(c.Largura, 0));
  acrescentaCampo(r, c, linha, nullptr);
  return r;
}

QString MontaRegistro(const TSigaLayout& layout, const TSigaLinha& linha, int contReg) {
  // One buffer for every record: once the writer has let go of the previous
  // record, the next one is formatted in the same memory.
  thread_local QString r;
  r.resize(0);
  r.reserve(TamanhoRegistro(layout));
  if (!layout.SemEnvelope) r += u'1';
  const std::vector<TFDField*>& colunas = linha.colunasDe(layout);
  for (size_t i = 0; i < layout.Campos.size(); ++i) acrescentaCampo(r, layout.Campos[i], linha, colunas[i]);
  if (!layout.SemEnvelope) {
    // The record number, right-aligned in 10, without a text of its own.
    char16_t numero[24];
    int k = 24;
    const bool negativo = contReg < 0;
    quint64 n =
        negativo ? 0 - static_cast<quint64>(static_cast<qint64>(contReg)) : static_cast<quint64>(contReg);
    do {
      numero[--k] = static_cast<char16_t>(u'0' + n % 10);
      n /= 10;
    } while (n > 0);
    acrescentaNumero(r, QStringView(numero + k, 24 - k), 10);
  }
  return r;
}

int TamanhoRegistro(const TSigaLayout& layout) {
  int n = layout.SemEnvelope ? 0 : 1 + 10;
  for (const auto& c : layout.Campos) n += c.Largura;
  return n;
}
