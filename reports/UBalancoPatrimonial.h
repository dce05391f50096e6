// The balance-sheet analytic accounts of the court's chart over its journal
// (CONDIA_TCE): every analytic account of the liabilities (current and
// non-current, TdmBalancoPatrimonialPassivo) or of the current assets
// (TdmBalancoPatrimonialAtivo) with its opening balance, the year's debits
// and credits and its closing balance, per financial-surplus attribute,
// items 2 and 3 of the annex list. An account whose opening and closing
// balances are both zero is left out. The stored default variant of the
// report (RB_RELATORIOS) is printed when there is one.
#pragma once

#include "reports/comum/UDemonstrativo.h"

struct TFiltroBalanco {
  QString DATAINI;      // set by the print: "01.01." + the exercise
  QString ENTIDADE;     // set by the print: the entity condition
  QString editempresa;  // entity code; empty: all entities
  bool RegiaoESQ = false, RegiaoCEN = false, RegiaoDIR = false;
  // The intra-budget rule box (visible, ticked): accounts whose fifth
  // character is 2 are left out when both hold.
  bool IntraVisivel = false, IntraMarcado = false;
  bool lblCons = false;
};

class TdmBalancoPatrimonial : public TdmDemonstrativo {
 public:
  struct TConfig {
    bool Passivo;
    const char* Nome;    // report component
    const char* Layout;  // name of the stored variants
    const char* Titulo;
  };
  TdmBalancoPatrimonial(const TConfig& config, TFDConnection& conexao, TCadCli& cadCli,
                        IReportPipeline* assinaturas);

  TFiltroBalanco screen;

  void Imprimir();
  // Checks the input and reads the rows into CDSPASSIVO; false after a message.
  bool Le();

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  TMemoryPipeline CDSPASSIVO;

 private:
  void montaCorpo();
  bool regraIntra() const { return screen.IntraVisivel && screen.IntraMarcado; }

  TConfig FConfig;
};

class TdmBalancoPatrimonialPassivo : public TdmBalancoPatrimonial {
 public:
  TdmBalancoPatrimonialPassivo(TFDConnection& conexao, TCadCli& cadCli,
                               IReportPipeline* assinaturas = nullptr);
};

class TdmBalancoPatrimonialAtivo : public TdmBalancoPatrimonial {
 public:
  TdmBalancoPatrimonialAtivo(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);
};
