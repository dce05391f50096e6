// The consolidated statement of budget revenue ("DEMONSTRATIVO CONSOLIDADO
// DA RECEITA ORÇAMENTÁRIA"): for a period, the revenue of all entities by
// the levels of the revenue classification (initial and updated forecast,
// collected and annulled in the period and up to its end, the difference
// between forecast and collection), the revenue deductions among them in
// code order, the general total and the consolidated signatures.
// TdmConsRecOrc builds and prints it; TFrmConsRecOrc is the window of the
// main window's button "Dem. Consolidado" / "Receita Orç.".
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"
#include "reports/comum/UFiltroRelatorio.h"
#include "reports/comum/UMontaFiltroBal.h"

#include <memory>

class TdmConsRecOrc : public TdmDemonstrativo {
 public:
  TdmConsRecOrc(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas);

  // The dates as "dd.mm.yyyy"; the filter is appended to every select (its
  // values bound); the three switches show the signature regions.
  void Imprimir(const QString& ADataINI, const QString& ADataFIM, const TFiltroSQL& AVarFILTROR,
                bool ARegiaoESQ, bool ARegiaoCEN, bool ARegiaoDIR);

  // The budget sheets of the period with their amounts and the seven
  // levels of their classification; the lines and totals are summed from
  // this one reading.
  QString SQL() const;
  // Binds the period and the filter.
  void Liga(TFDQuery& q) const;
  // Adds the pairs of deduction and revenue codes that RECORC_DEDUCOES
  // does not hold yet.
  void CompletaDeducoes();

  // One row per line: NIVEL, N1, NOME1 and the amounts.
  TMemoryPipeline QueryAnexo10;
  QVariant Valor(int linha, const QString& campo) const;

  Currency SomaOrcadoInicial, SomaOrcadoAtual, SomaArrecAteMes, Soma3, Soma4;
  Currency SomaArrecNoMes, SomaAnuladoNoMes, SomaAnuladoAteMes;

  static QString Titulo() { return QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA RECEITA ORÇAMENTÁRIA"); }
  static QString MsgDataInicial() { return QStringLiteral("Entre com a data inicial"); }
  static QString MsgDataFinal() { return QStringLiteral("Entre com a data final"); }
  static QString TituloAnteriores() {
    return QStringLiteral("RECURSOS ARRECADADOS EM EXERCÍCIOS ANTERIORES");
  }

 private:
  void montaCorpo();
  void leLinhas();
  TFiltroSQL FFiltro;
};

class TFrmConsRecOrc : public TFrmFiltroRelatorio {
  Q_OBJECT
 public:
  TFrmConsRecOrc(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr);
  ~TFrmConsRecOrc() override;

  std::shared_ptr<iMontaFiltroBal> _MontaFiltroBal;
  std::unique_ptr<TdmConsRecOrc> _DmDados;
  QString ArquivoPDF;  // tests: print to this file

  // The print of a click: the balance filter of the scope (none here), the
  // period with dots and the signature regions of the consolidated entity.
  void ImprimeConsolidado(const TParametrosFiltro& p);

 private:
  TFDConnection& FConexaoRec;
};
