/*
 * Turns rows of a query into fixed-width text records. The builders describe each field by width,
 * format and a source function; FormataCampoSiga calls that function for the current row, applies
 * the format and pads the result, and MontaRegistro joins the fields in layout order. TSigaLinha
 * gives the sources their access to the row and remembers the fields it has already looked up.
 */
#include "siga/SigaLayout.h"

#include "core/data/FDQuery.h"
#include "siga/funcoes_tce.h"
#include "siga/uDmGeraArquivoTXT2025.h"

using namespace funcoes_tce;

TFDField& TSigaLinha::coluna(const QString& field) const {
  // Looks a field up by name once and keeps its address, so later reads skip the search. The
  // addresses hold only while the query keeps its field objects.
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

namespace siga {

// The source captures the column name by value, as the description outlives the call.
TSigaCampo campo(QString conteudo, int largura, TSigaFormato formato, QString coluna) {
  TSigaCampo c{std::move(conteudo), largura, formato, {}, {}};
  c.Fonte = [coluna](const TSigaLinha& l) { return l.texto(coluna); };
  return c;
}

TSigaCampo constante(QString conteudo, int largura, QString valor) {
  TSigaCampo c{std::move(conteudo), largura, TSigaFormato::Texto, {}, {}};
  c.Fonte = [valor](const TSigaLinha&) { return valor; };
  return c;
}

TSigaCampo calculado(QString conteudo, int largura, TSigaFormato formato,
                     std::function<QString(const TSigaLinha&)> fonte) {
  return TSigaCampo{std::move(conteudo), largura, formato, std::move(fonte), {}};
}

// Fills Montante and leaves Fonte empty: the amount stays a Currency until FormataCampoSiga writes
// it, without a detour through text.
TSigaCampo montante(QString conteudo, int largura, QString coluna) {
  TSigaCampo c{std::move(conteudo), largura, TSigaFormato::Valor, {}, {}};
  c.Montante = [coluna](const TSigaLinha& l) { return l.valor(coluna); };
  return c;
}

TSigaCampo brancos(QString conteudo, int largura) {
  return TSigaCampo{std::move(conteudo), largura, TSigaFormato::Brancos, {}, {}};
}

TSigaCampo exercicio() {
  return calculado(QStringLiteral("exercise"), 4, TSigaFormato::Numero,
                   [](const TSigaLinha& l) { return l.run().AnoDoPeriodo(); });
}

TSigaCampo unidade() {
  return calculado(QStringLiteral("unit"), 4, TSigaFormato::Numero,
                   [](const TSigaLinha& l) { return l.run()._VarUnidade; });
}

}  // namespace siga

// Works in two stages: blanks and amounts return at once because they do not use Fonte, and the
// other formats fetch their text first and then clean it.
QString FormataCampoSiga(const TSigaCampo& c, const TSigaLinha& linha) {
  QString v;
  switch (c.Formato) {
    case TSigaFormato::Brancos: return QString(c.Largura, u' ');
    case TSigaFormato::Valor: {
      // A field without an amount source is written as zero.
      const Currency amount = c.Montante ? c.Montante(linha) : Currency();
      return BrancosDireita(c.Largura, ValorZerosSemSinal(amount, c.Largura));
    }
    default: break;
  }
  v = c.Fonte ? c.Fonte(linha) : QString();
  switch (c.Formato) {
    case TSigaFormato::LimpaTexto: v = LimpaTextoTCE(v); break;
    // Line breaks are dealt with before the general cleaning sees the text.
    case TSigaFormato::QuebraLimpa: v = LimpaTextoTCE(RemoveQuebraLinha(v)); break;
    case TSigaFormato::Digitos: v = ExtraiDigitos(v); break;
    case TSigaFormato::Numero: v = NumeroBrancosEsquerda(v, c.Largura); break;
    default: break;
  }
  return BrancosDireita(c.Largura, v);
}

// Unless SemEnvelope is set, the record is a leading 1, the fields, and the record counter in 10
// places. The order of Campos is the order in the file.
QString MontaRegistro(const TSigaLayout& layout, const TSigaLinha& linha, int contReg) {
  QString r;
  r.reserve(TamanhoRegistro(layout));
  if (!layout.SemEnvelope) r += u'1';
  for (const auto& c : layout.Campos) r += FormataCampoSiga(c, linha);
  if (!layout.SemEnvelope) r += BrancosDireita(10, NumeroBrancosEsquerda(QString::number(contReg), 10));
  return r;
}

// Must count the same parts as MontaRegistro: fields of 4, 8 and 16 give 28, and 1 + 10 for the
// envelope makes 39.
int TamanhoRegistro(const TSigaLayout& layout) {
  int n = layout.SemEnvelope ? 0 : 1 + 10;
  for (const auto& c : layout.Campos) n += c.Largura;
  return n;
}
