// The consolidated statement of budget expenditure ("DEMONSTRATIVO
// CONSOLIDADO DA DESPESA ORÇAMENTÁRIA"): for a period, the appropriations of
// all entities grouped by power, organ, budget unit, functional-programmatic
// classification and expense category; each group line with the fixed
// appropriation, the additional credits and the changes of the detailed
// budget (QDD) of the period and accumulated, the current appropriation,
// what was committed, liquidated and paid, the balance to pay and the
// balance of the appropriation; a total line closes it. TdmConsDesOrc
// builds and prints it (a stored default layout of "FrmConsDesOrc" replaces
// the built-in one); TFrmConsDesOrc is the window of the main window's
// button "Dem. Consolidado" / "Despesa Orç.".
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"
#include "reports/comum/UFiltroRelatorio.h"

#include <map>
#include <memory>

// The choices of a print as the window hands them over.
struct TParametrosConsDesOrc {
  int REntidade = 0;  // always 0: consolidated
  QString editempresa, edgrupo;
  QString datainicial, datafinal;                                      // "dd/mm/yyyy"
  bool CKRESERVA = false;                                              // reserve commitments count
  QString EDIT1;                                                       // the title
  QString CboAgrupa1, CboAgrupa2, CboAgrupa3, CboAgrupa4, CboAgrupa5;  // grouping captions
};

// The changes of one appropriation: additions and annulments of credits
// (kinds up to 5) and of the detailed budget (kinds above 5), in the period
// and up to its end, annulments as positive amounts.
struct TAlteracoesDotacao {
  Currency MaisNoMes, MenosNoMes, MaisAteMes, MenosAteMes;
  Currency MaisNoMesQDD, MenosNoMesQDD, MaisAteMesQDD, MenosAteMesQDD;
  Currency DifNoMes() const { return MaisNoMes - MenosNoMes; }
};

class TdmConsDesOrc : public TdmDemonstrativo {
 public:
  TdmConsDesOrc(TFDConnection& conexao, TCadCli& cadCli);

  TParametrosConsDesOrc Parametros;
  void Imprimir();

  // The statement field of a grouping caption; empty for an unknown one.
  static QString CampoAgrupamento(const QString& caption);

  QString SQL() const;
  QString SQLAltDot() const;
  void Liga(TFDQuery& q) const;
  void LigaAltDot(TFDQuery& q) const;
  // (DB, FICHA) -> the appropriation's changes.
  std::map<std::pair<int, int>, TAlteracoesDotacao> LeAlteracoes() const;

  // One row per appropriation, in grouping order, with the changes and the
  // calculated columns (DOTACATUAL, APAGAR, SALDO, PERC_EMPATUAL_DOTAC).
  TMemoryPipeline query2;
  QVariant Valor(int linha, const QString& campo) const;

  static QString TituloPadrao() {
    return QStringLiteral("DEMONSTRATIVO CONSOLIDADO DA DESPESA ORÇAMENTÁRIA");
  }
  static QString MsgDataInicial() { return QStringLiteral("Entre com a data inicial"); }
  static QString MsgDataFinal() { return QStringLiteral("Entre com a data final"); }
  static QString MsgAgrupamento() { return QStringLiteral("Pelo menos um agrupamento deve ser informado!"); }
  static QString MsgLayoutAlterado() {
    return QStringLiteral(
        "Caso tenha alterado o layout restaure o layout padrão para que os novos recursos de agrupamento, "
        "passem "
        "a funcionar. O seguinte erro ocorreu:");
  }
  // The fields summed on each group line and in the total.
  static const QStringList& CamposSomados();

 private:
  void montaCorpo();
  void carrega(TFDQuery& q, const std::map<std::pair<int, int>, TAlteracoesDotacao>& alteracoes,
               const QStringList& ordem);
  bool agrupa(const QStringList& campos, const QStringList& captions);
  int FDB = 0;
};

class TFrmConsDesOrc : public TFrmFiltroRelatorio {
  Q_OBJECT
 public:
  TFrmConsDesOrc(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr);
  ~TFrmConsDesOrc() override;

  // The window's own module: the layout button edits its report.
  std::unique_ptr<TdmConsDesOrc> Dados;
  QString ArquivoPDF;  // tests: print to this file

  // Each print has a module of its own, freed when it ends.
  void ImprimeDespesa(const TParametrosFiltro& p);

 private:
  TFDConnection& FConexaoDes;
  TCadCli& FCadCliDes;
};
