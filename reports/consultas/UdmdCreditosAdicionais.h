// The decrees that changed the budget in the period, one line per decree,
// from the budget-change entries (DESALD) of the appropriations (DESDIS):
// the supplementary and the special credits split by source of the money
// (reduction of other appropriations, revenue excess, financial surplus,
// other sources), the extraordinary credits and the changes of the detailed
// expense table (QDD), one total per decree. Record layout C, style 2
// signatures; the reports print blank when the period has no decree.
#pragma once

#include "reports/consultas/UConsulta.h"

class TdmCreditosAdicionais : public TdmConsulta {
 public:
  enum class TTipo { Suplementar, Especial, Extraordinario, QDD };
  TdmCreditosAdicionais(TTipo tipo, TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas);

  TFiltroTelaC FiltroTela;

  void Imprimir();

  // The query of the lines (after the checks of the record) and its bound
  // values; the bench fetches the same statement raw.
  QString SQL() const;
  void Liga(TFDQuery& q) const;

  static QString MsgSemDados();

 private:
  // The special and extraordinary credits offer a reprint with every decree
  // and zero values when the period has none.
  bool perguntaZerados() const { return FTipo == TTipo::Especial || FTipo == TTipo::Extraordinario; }
  bool porFonte() const { return FTipo == TTipo::Suplementar || FTipo == TTipo::Especial; }
  void leZerados();

  TTipo FTipo;
};

class TdmCreditosSuplementares : public TdmCreditosAdicionais {
 public:
  TdmCreditosSuplementares(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr)
      : TdmCreditosAdicionais(TTipo::Suplementar, conexao, cadCli, assinaturas) {}
};

class TdmCreditosEspeciais : public TdmCreditosAdicionais {
 public:
  TdmCreditosEspeciais(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr)
      : TdmCreditosAdicionais(TTipo::Especial, conexao, cadCli, assinaturas) {}
};

class TdmCreditosExtraordinarios : public TdmCreditosAdicionais {
 public:
  TdmCreditosExtraordinarios(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr)
      : TdmCreditosAdicionais(TTipo::Extraordinario, conexao, cadCli, assinaturas) {}
};

class TdmAlteracoesQDD : public TdmCreditosAdicionais {
 public:
  TdmAlteracoesQDD(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr)
      : TdmCreditosAdicionais(TTipo::QDD, conexao, cadCli, assinaturas) {}
};
