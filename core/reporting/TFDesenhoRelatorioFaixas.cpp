// TFDesenhoRelatorio: the bands and groups of the edited layout.
#include "core/reporting/TFDesenhoRelatorio.h"

#include <algorithm>

// Edits the bands and groups of the designer's copied layout, making each change through Altera so
// that it is one undo step. A plain band is never taken out of the report's band list: adding
// gives it a height, and excluding empties it to height 0, which FaixaPresente reads as absent.
// Groups are created and erased whole, so the band list grows and shrinks with them. Band indexes
// therefore hold only until the next group change, and the selection is set or cleared to match.
bool TFDesenhoRelatorio::AdicionaFaixa(TBandKind tipo) {
  // The detail is always there; group bands come with their group.
  static const TBandKind kAvulsas[] = {TBandKind::Title, TBandKind::PageHeader, TBandKind::ColumnHeader,
                                       TBandKind::Summary, TBandKind::PageFooter};
  if (std::find(std::begin(kAvulsas), std::end(kAvulsas), tipo) == std::end(kAvulsas)) return false;
  const auto faixas = Faixas();
  const auto alvo =
      std::find_if(faixas.begin(), faixas.end(), [tipo](const TReportBand* b) { return b->Kind == tipo; });
  if (alvo == faixas.end() || FaixaPresente(**alvo)) return false;
  const int pos = static_cast<int>(alvo - faixas.begin());
  Altera(QStringLiteral("Incluir faixa"), [pos](TReport& r) {
    TReportBand* b = r.bands()[static_cast<size_t>(pos)];
    b->Visible = true;
    b->Height = 10;
  });
  Seleciona(pos, -1);
  return true;
}

// Compares addresses, so it works only because Faixas() points into copia_ itself; a band taken
// from another report gives -1.
int TFDesenhoRelatorio::GrupoDaFaixa(int faixa) {
  const auto faixas = Faixas();
  if (faixa < 0 || static_cast<size_t>(faixa) >= faixas.size()) return -1;
  const TReportBand* b = faixas[static_cast<size_t>(faixa)];
  for (size_t g = 0; g < copia_.Groups.size(); ++g)
    if (&copia_.Groups[g].Header == b || &copia_.Groups[g].Footer == b) return static_cast<int>(g);
  return -1;
}

bool TFDesenhoRelatorio::ExcluiFaixa(int faixa) {
  const auto faixas = Faixas();
  if (faixa < 0 || static_cast<size_t>(faixa) >= faixas.size()) return false;
  const TBandKind tipo = faixas[static_cast<size_t>(faixa)]->Kind;
  if (tipo == TBandKind::Detail) return false;
  // Tested before FaixaPresente, so a group band with no height and no elements still removes its
  // group.
  if (const int g = GrupoDaFaixa(faixa); g >= 0) {
    ExcluiGrupo(g);
    return true;
  }
  if (!FaixaPresente(*faixas[static_cast<size_t>(faixa)])) return false;
  // The band's elements are about to go, so no element index may stay selected.
  elemento_ = -1;
  Altera(QStringLiteral("Excluir faixa"), [tipo](TReport& r) {
    for (TReportBand* b : r.bands())
      if (b->Kind == tipo) {
        b->Elements.clear();
        b->Regions.clear();
        b->Height = 0;
        b->Stretch = false;
      }
  });
  return true;
}

// Takes the lowest free number: with Grupo1 and Grupo3 present the new group is Grupo2. A blank
// field gives -1 and no undo step.
int TFDesenhoRelatorio::AdicionaGrupo(const QString& campoQuebra) {
  if (campoQuebra.trimmed().isEmpty()) return -1;
  int n = 1;
  while (copia_.group(QStringLiteral("Grupo%1").arg(n))) ++n;
  const QString nome = QStringLiteral("Grupo%1").arg(n);
  Altera(QStringLiteral("Incluir grupo"), [&](TReport& r) {
    TReportGroup& g = r.addGroup(nome, campoQuebra.trimmed());
    g.Header.Height = 8;
    g.Footer.Height = 8;
  });
  const int g = static_cast<int>(copia_.Groups.size()) - 1;
  // Selects the new group's header.
  const auto faixas = Faixas();
  // The band list is fetched after the change, since the new header is in it only now.
  for (size_t i = 0; i < faixas.size(); ++i)
    if (faixas[i] == &copia_.Groups[static_cast<size_t>(g)].Header) Seleciona(static_cast<int>(i), -1);
  return g;
}

// Clears the selection first, because the bands after the erased header and footer move to lower
// indexes. An index out of range changes nothing.
void TFDesenhoRelatorio::ExcluiGrupo(int grupo) {
  if (grupo < 0 || static_cast<size_t>(grupo) >= copia_.Groups.size()) return;
  faixa_ = -1;
  elemento_ = -1;
  Altera(QStringLiteral("Excluir grupo"), [grupo](TReport& r) { r.Groups.erase(r.Groups.begin() + grupo); });
}
