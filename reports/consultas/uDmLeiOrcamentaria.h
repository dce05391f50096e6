// The laws of the budget cycle: the multi-year plan (PPA) and the
// budget-guidelines law (LDO) from the law register, one block per law, and
// the annual budget law (LOA) from the budget parameters, the budget's
// appropriations by sphere and the percentages of supplementary credits
// typed in the budget-law window. Record layout D, style 2 signatures,
// landscape A4.
#pragma once

#include "reports/consultas/UConsulta.h"

class Tdm;

class TdmLeiPlano : public TdmConsulta {
 public:
  enum class TModulo { PPA, LDO };
  TdmLeiPlano(TModulo modulo, TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas);

  TFiltroTelaD FiltroTela;

  void Imprimir();
  QString SQL() const;
  void Liga(TFDQuery&) const {}  // the laws take no value

 private:
  TModulo FModulo;
};

class TdmDemonstrativoPlanoPlurianual : public TdmLeiPlano {
 public:
  TdmDemonstrativoPlanoPlurianual(TFDConnection& conexao, TCadCli& cadCli,
                                  IReportPipeline* assinaturas = nullptr)
      : TdmLeiPlano(TModulo::PPA, conexao, cadCli, assinaturas) {}
};

class TdmDemonstrativoDaLeiDeDiretrizesOrcamentarias : public TdmLeiPlano {
 public:
  TdmDemonstrativoDaLeiDeDiretrizesOrcamentarias(TFDConnection& conexao, TCadCli& cadCli,
                                                 IReportPipeline* assinaturas = nullptr)
      : TdmLeiPlano(TModulo::LDO, conexao, cadCli, assinaturas) {}
};

class TDmLeiOrcamentaria : public TdmConsulta {
 public:
  // dm: the document store of the typed percentages.
  TDmLeiOrcamentaria(Tdm& dm, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaD FiltroTela;

  void Imprimir();
  QString SQL() const;
  void Liga(TFDQuery& q) const;

  static QString Documento() { return QStringLiteral("CAD_LEI_ORCAMENTO_MAGO055.XML"); }

 private:
  Tdm& FDm;
};
