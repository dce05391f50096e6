// See UConsolidado.h.
#include "reports/consolidados/UConsolidado.h"

#include "core/reporting/MemoryPipeline.h"

QVariant ValorLinha(const TMemoryPipeline& linhas, int linha, const QString& campo) {
  // The pipeline's cursor is moved, not its rows: a read that leaves the
  // statement as it was.
  auto& p = const_cast<TMemoryPipeline&>(linhas);
  p.first();
  for (int i = 0; i < linha && !p.eof(); ++i) p.next();
  return p.eof() ? QVariant() : p.value(campo);
}
