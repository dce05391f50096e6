// TFPlanoContas: the window that relates the analytic accounts of the chart
// to the court's account list (F2 chooses from the list in TFLTCE), saves
// the relation, and exports or imports it as a relation file. Opened from the
// main window's menu "Relacionamento do Plano de Contas".
#pragma once

#include <QDialog>

class QPushButton;
#include <functional>

#include "chart/TRelacaoPlanoContas.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class Tdm;

class TFLTCE : public QDialog {
 public:
  // The court's list, filtered by the class digit FILTRO when "Usar Filtro
  // (Conta)" is ticked.
  TFLTCE(const QVector<TContaTCE>& elenco, const QString& FILTRO, const QString& titulo,
         QWidget* parent = nullptr);
  // The account on the current row (nullptr when none).
  const TContaTCE* Escolhida() const;
  void Filtra();
  void Confirma();
  // Enter in the search field: confirms, or with "Filtrar por Conta" ticked
  // filters by the code's beginning (an empty field removes that filter).
  void EnterPesquisa();

  QLineEdit* EdPesquisa;
  QCheckBox* ChkFiltrarConta;
  QCheckBox* ChkFiltroConta;
  // "Importar", shown in the developer mode only: adds the court's accounts
  // missing from the chart.
  QPushButton* BtnImportar;
  std::function<void()> Importar;
  QTableWidget* Grade;
  QLabel* LblStatus;

 private:
  const QVector<TContaTCE>& FElenco;
  QString FFILTRO;
  QString FPrefixoCodigo;
  QVector<int> FLinhas;
};

class TFPlanoContas : public QDialog {
 public:
  TFPlanoContas(Tdm& modulo, QWidget* parent = nullptr);

  // Seams for the file dialogs and the court-list window (tests set them).
  std::function<QString()> PedeArquivoExportar;
  std::function<QString()> PedeArquivoImportar;
  std::function<const TContaTCE*(TFLTCE&)> EscolheTCE;

  void FormShow();
  void btnSalvar_Click(bool comMensagem = true);
  void btnExportar_Click();
  void btnImportar_Click();
  void ChkSemRelacionamento_Click();
  void EscolheContaTCE();  // F2 on the current row
  TRelacaoPlanoContas& Relacao() { return FRelacao; }

  QTableWidget* DBGrid1;
  QCheckBox* ChkSemRelacionamento;
  QLabel* LblTCE;
  QLabel* LblStatus;

 protected:
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void preencheGrade();
  void celulaAlterada(int linha, int coluna);
  bool carregaElenco();
  QString arquivoElenco() const;

  Tdm& FModulo;
  TRelacaoPlanoContas FRelacao;
  bool FPreenchendo = false;
  bool FMostrado = false;
};
