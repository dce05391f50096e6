// TFrmConcilia (unit UConcilia): month by month, the bank-reconciliation
// items (CONCILIACAO_RJ) and the regularisations that settle them
// (REGULARIZACAO_RJ), from which the SIGA layouts Concilia.txt and
// Regulariza.txt are written. The items come from the procedures
// CONCILIA_TCE and REGULARIZA_TCE; each item gets a sequential code that
// links its regularisations (SEQ_CONCILIA). The user may renumber the items
// and delete a month's rows. Opened as the main window's child; frees itself
// when closed.
//
// Every value typed or chosen in the window reaches the database as a bound
// parameter; the account filter compares the typed text literally.
#pragma once

#include <QDate>
#include <QDialog>

#include "core/data/ClientDataSet.h"
#include "core/data/DataSetProvider.h"
#include "core/data/FDQuery.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QWidget;
class TModeloGrade;
class Tdm;

class TFrmConcilia : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmConcilia(Tdm& dados, QWidget* parent = nullptr);

  QComboBox* ComboMES = nullptr;
  QComboBox* ComboENT = nullptr;
  QLineEdit* EdConta = nullptr;
  QComboBox* CBCampo = nullptr;
  QTabWidget* PageGeral = nullptr;
  QWidget* TabConcilia = nullptr;
  QWidget* TabRegulariza = nullptr;
  QTableView* DbgFichas = nullptr;
  QTableView* DBGrid1 = nullptr;
  QTableView* DBGrid2 = nullptr;
  QPushButton* BtnAlterar = nullptr;
  QPushButton* BtnGerar = nullptr;
  QPushButton* RzBitBtn3 = nullptr;
  QPushButton* BtnConfirma = nullptr;
  QPushButton* BtnFechar = nullptr;
  QPushButton* Limpar = nullptr;

  TFDQuery SqlConc, SqlReg, SqlConc1;
  TDataSetProvider DspConc, DspReg, DspConc1;
  TClientDataSet CdsConc, CdsReg, CdsConc1;
  TModeloGrade* ModeloConc = nullptr;
  TModeloGrade* ModeloReg = nullptr;
  TModeloGrade* ModeloConc1 = nullptr;

  // Period values of the last CarregaDados.
  int Mes() const { return FMes; }
  QDate PrimeiroDia() const { return FPrimeiroDia; }
  QDate UltimoDia() const { return FUltimoDia; }
  // The chosen entity, 0 for "TODOS".
  int Entidade() const { return FEntidade; }

 public slots:
  void FormShow();
  void CarregaDados();
  void BtnGerarClick();
  void BtnAlterarClick() { HabilitaEdicao(QStringLiteral("D")); }
  void BtnConfirmaClick();
  void BtnFecharClick();
  void LimparClick();
  void EdContaChange();
  void CdsRegAfterScroll();
  void DbgFichasTitleClick(int coluna);
  void DBGrid1TitleClick(int coluna);

 public:
  void GeraConciliacao();
  void GeraRegularizacao();
  void HabilitaEdicao(const QString& modo);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void periodo();
  // The month's generation into one table: the period, the entity condition
  // and one transaction that first removes the month's generated rows; the
  // body writes the new ones. The closing box tells how it went.
  void geraMes(const char* tabela, const QString& sucesso, const QString& erro,
               const std::function<void(TFDConnection&, int entidade, const QString& condicao)>& corpo);
  void abreLista(TClientDataSet& cds, TFDQuery& sql, TModeloGrade& modelo, const QString& texto,
                 bool comEntidade, bool comPeriodo);
  bool mesTravado();
  void aplicaFiltroConta(TClientDataSet& cds, TModeloGrade& modelo);
  int dbCliente() const;

  Tdm& FDm;
  int FMes = 1;
  int FEntidade = 0;
  QDate FPrimeiroDia, FUltimoDia;
  QString FCodigoLigado;  // code of the item linked to the current regularisation
  bool FMostrado = false;
};
