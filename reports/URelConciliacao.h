// The issued and uncashed cheques ("RELAÇÃO DE CHEQUES EMITIDOS E NÃO
// DESCONTADOS"): the cheques issued up to a date and not yet cleared by the
// bank, per bank, for all entities, one entity or a group of entities, with
// the signatures of the entity's head, treasurer and accountant.
// TdmRelContaBancaria builds and prints it (a stored default variant of
// the layout is printed when there is one); TFrmRelConciliacao is the
// window of the main window's button "Dem. Contas Banc.".
#pragma once

#include "core/forms/TForm.h"
#include "reports/comum/UDemonstrativo.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class TEvDateEdit;

struct TFiltroConciliacao {
  int REntidade = 0;  // 0 consolidated, 1 one entity, 2 a group of entities
  QString editempresa, edgrupo;
  QString DATAFINAL;  // "dd/mm/yyyy" as typed
  QString editBANCO, editCONTA;
};

class TdmRelContaBancaria : public TdmDemonstrativo {
 public:
  TdmRelContaBancaria(TFDConnection& conexao, TCadCli& cadCli);

  TFiltroConciliacao screen;

  void Imprimir();
  // Checks the input and reads the cheques and the signers; false after a
  // message.
  bool Le();
  // The signers of the entity (0: the client's).
  void Carrega_Cargos(int entidade);

  QString SQL() const;
  void Liga(TFDQuery& q) const;

  TMemoryPipeline CdsConc;
  TMemoryPipeline CdsCargos;

  static QString MsgInformeData() { return QStringLiteral("Informe a data !"); }
  static QString MsgEmpresa() { return QStringLiteral("Empresa deve ser informada!"); }
  static QString MsgGrupoVazio() {
    return QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !");
  }
  static QString MsgGrupoInexistente(const QString& g) {
    return QStringLiteral("Grupo de entidades %1 não cadastrado!").arg(g);
  }
  static QString LinhaVisto(const QString& tipo);

 private:
  void montaCorpo();
  TFiltroSQL FEscopo;
  QDate FData;
};

class TFrmRelConciliacao : public TForm {
  Q_OBJECT
 public:
  TFrmRelConciliacao(TFDConnection& conexao, TCadCli& cadCli, QWidget* parent = nullptr);

  QRadioButton *rbConsolidado = nullptr, *rbEntidade = nullptr, *rbGrupo = nullptr;
  QGroupBox *pnEntidade = nullptr, *pnGrupo = nullptr;
  QLineEdit *editempresa = nullptr, *edgrupo = nullptr, *editBANCO = nullptr, *editCONTA = nullptr;
  QLabel *lblEmpresa = nullptr, *lblGrupo = nullptr;
  TEvDateEdit* DataFinal = nullptr;

  int REntidade() const;
  void REntidadeClick();
  void editempresaExit();
  void edgrupoExit();
  void btnImprimirClick();
  QString ArquivoPDF;  // tests: print to this file

 private:
  QString nome(const QString& sql, const QString& codigo);
  TFDConnection& FConexao;
  TCadCli& FCadCli;
};
