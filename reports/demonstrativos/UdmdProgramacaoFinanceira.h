// The demonstratives of the financial programming and of the decree that
// approved the detailed expense table (QDD): the typed decrees (number,
// date, exercise) of the entity or, consolidated, of every entity. Record
// layout B, style 1 signatures, landscape A4.
#pragma once

#include "reports/comum/UDemonstrativo.h"

class Tdm;
struct TDescricaoDocumento;

class TdmdDecretos : public TdmDemonstrativo {
 public:
  TFiltroTelaB FiltroTela;
  QString PastaDados;  // empty: the data folder of kind "D"

  void Imprimir();
  // The decrees that print, after Prepara; false when the whole document
  // has no row (an empty document is stored when there was none).
  bool Le();
  TMemoryPipeline pipeRel;
  const QString MsgSemDados;

 protected:
  TdmdDecretos(Tdm& dm, IReportPipeline* assinaturas, const TDescricaoDocumento& doc, const QString& nome,
               const QString& titulo, const QString& cabecalho, QString msgSemDados);

 private:
  Tdm& FDm;
  const TDescricaoDocumento& FDoc;
};

class TdmdProgramacaoFinanceira : public TdmdDecretos {
 public:
  TdmdProgramacaoFinanceira(Tdm& dm, IReportPipeline* assinaturas = nullptr);
};

class TdmDecretoQDD : public TdmdDecretos {
 public:
  TdmDecretoQDD(Tdm& dm, IReportPipeline* assinaturas = nullptr);
};
