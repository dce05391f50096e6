// The additional credits opened in a period by decree, with their amounts
// by source of funds, and a summary per source that compares the credits
// opened with the resource that backs them: TdmModelo44 (item 4 of the
// annex list) for the credits backed by the financial surplus of the
// previous balance sheet, which it computes per source from the bank, the
// unpaid commitments and the extra-budgetary balances; TdmModelo45 (item 5)
// for the credits backed by an excess of revenue, whose totals per source
// group the user typed (MODELO45.XML, TFrmModelo45).
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

#include <map>
#include <memory>

struct TFiltroModelo4x {
  QString Entidade, DtIni, DtFim;  // "dd.mm.yyyy"
  bool Metadados = false, lblCons = false;
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;
};

// The financial surplus of one source at the first date.
struct TSuperavitFonte {
  Currency SALDO, EXTRA, A_LIQUIDAR, LIQUIDADO, RP_ALIQUIDAR, RP_LIQUIDADO, SUF;
};

class TdmModelo4x : public TdmDemonstrativo {
 public:
  struct TConfig {
    int IE;      // 3: surplus, 2: excess of revenue
    bool Grupo;  // the summary and the decrees by source group
    const char* Nome;
    const char* Titulo;
    const char* TituloResumo;
    const char* ColunaRecurso;
  };
  TdmModelo4x(const TConfig& config, TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas);
  ~TdmModelo4x() override;

  TFiltroModelo4x FiltroTela;

  void Imprimir();
  // Checks the input and reads the decrees and the summary; false after a
  // message.
  bool Le();

  QString SQLDecretos() const;
  QString SQLResumo() const;
  void Liga(TFDQuery& q) const;

  TMemoryPipeline CdsRel;     // DECRETO, DTLAN, DECRETONUM, FONCODIGO, FONCODIGONOME, VALOR
  TMemoryPipeline CdsResumo;  // FONCODIGO, FONCODIGONOME, TOTALABERTO, RECURSO, SALDO

 protected:
  // The resource that backs the credits of a source (0 when it has none).
  virtual Currency Recurso(const QString& fonte) = 0;
  virtual void LeRecursos() = 0;

 private:
  void montaCorpo();

  TConfig FConfig;
  TMemoryPipeline FUmaLinha;
  std::shared_ptr<TReport> FSubDecretos, FSubResumo;
};

class TdmModelo44 : public TdmModelo4x {
 public:
  TdmModelo44(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  QString SQLSuperavit() const;
  std::map<QString, TSuperavitFonte> CdsSup;

 protected:
  Currency Recurso(const QString& fonte) override;
  void LeRecursos() override;
};

class TdmModelo45 : public TdmModelo4x {
 public:
  TdmModelo45(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);

  // Folder of MODELO45.XML (the exercise's data folder by default).
  QString PastaDados;

 protected:
  Currency Recurso(const QString& fonte) override;
  void LeRecursos() override;

 private:
  std::map<QString, Currency> FExcesso;  // by source group, for the chosen entity
};
