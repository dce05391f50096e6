// TdmConsulta: the frame of the demonstratives that print the rows of one
// query. Over the common frame it keeps the rows in pipeRel, reads them with
// the period and entity bound, and lays out tables of columns (heads in the
// column header, values in the detail band, sums above the signature
// blocks) and the label-and-value lines of the one-row demonstratives.
#pragma once

#include "core/data/Currency.h"
#include "core/reporting/MemoryPipeline.h"
#include "reports/comum/UDemonstrativo.h"

#include <QStringList>
#include <functional>
#include <vector>

class TFDQuery;

// A column of a table: its head, its field, its width (mm; 0 shares the
// rest of the line), whether it is a value (right-aligned, "#,0.00") and
// whether its sum prints at the end.
struct TColunaConsulta {
  const char* Cabeca;
  const char* Campo;
  double Largura = 0;
  bool Valor = false;
  bool Soma = false;
  TTextAlign Alinhamento = TTextAlign::Left;
};

class TdmConsulta : public TdmDemonstrativo {
 public:
  using TdmDemonstrativo::TdmDemonstrativo;

  static constexpr const char* kFormatoValor = "#,0.00;-#,0.00";

  // The rows read by the last print.
  const TMemoryPipeline& Linhas() const { return pipeRel; }
  // A value of the rows as money (0 for an empty or missing field).
  Currency Valor(int linha, const QString& campo) const;
  QVariant Campo(int linha, const QString& campo) const;

 protected:
  // Runs the query with its values bound by liga and keeps its rows.
  void Le(const QString& sql, const std::function<void(TFDQuery&)>& liga);
  // Binds :DTINI and :DTFIM to the period of the record.
  void LigaPeriodo(TFDQuery& q) const;
  // The query text with the entity condition on that column (" AND ...").
  QString ComEntidade(const char* sql, const QString& coluna, const char* depois = "") const;
  void LigaEntidade(TFDQuery& q, const QString& coluna) const;

  // The table: heads, detail line and, when a column sums, the totals line
  // labelled rotuloTotal above the signature blocks.
  void MontaTabela(const std::vector<TColunaConsulta>& colunas, const QString& rotuloTotal = {});
  // Moves the signature blocks of the summary band down by altura mm.
  void AbreEspacoNoResumo(double altura);

  TMemoryPipeline pipeRel;
};
