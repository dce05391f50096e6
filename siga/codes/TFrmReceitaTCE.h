// TFrmReceitaTCE (unit UReceitaTCE): relates each local revenue code of
// RECTAB to the court's revenue code (COD_TCE), checked against the court's
// revenue table BA_RECEITAS_<year>.XML of the reference folder (the
// exercise's or one of the four before it, else the one the reference-table
// tool writes for the exercise). The revenue
// layouts of the SIGA export read RECTAB.COD_TCE. Each posted row is written
// at once. TJanelaRelacaoTCE holds what it shares with the expense-category
// window (TFrmTipoCatec): the court table and its lookup panel (F3), the
// colours of the codes missing from it and the check before a post.
#pragma once

#include <QHash>

#include "siga/codes/TJanelaCodigos.h"

class QLabel;
class QLineEdit;

class TJanelaRelacaoTCE : public TJanelaCodigos {
  Q_OBJECT
 public:
  TClientDataSet CDSXML{TClientDataSet::Kind::Plain};
  TModeloGrade* ModeloXML = nullptr;
  QTableView* gridpesquisa = nullptr;
  QWidget* PnTipo = nullptr;
  QWidget* pnlErro = nullptr;
  QLabel* lblTitulo2 = nullptr;
  QPushButton* BtnFec = nullptr;
  QPushButton* BtnSair = nullptr;

  // Whether the court table was found.
  bool TemTabela() const { return FTemTabela; }
  // The court's name of a code (dots ignored), empty when unknown.
  QString NomeTCE(const QString& codigo) const;
  bool ExisteNaTabela(const QString& codigo) const;

 public slots:
  void FormShow();
  void BtnSairClick();
  void BtnFecClick();
  void DBGCellClick();
  void gridpesquisaDblClick();
  // F3 shows the lookup panel at its first row or hides it.
  void AlternaPesquisa();

 protected:
  struct TConfig {
    QString CampoLocal;  // CODRE / CATEC
    QString CampoTCE;    // RECEITA / CATEC of the court table
    QString AvisoInexistente;
    bool AvisaVazio = false;    // the expense window warns an empty code too
    bool MarcaRelacao = false;  // CORRELACIONADO of the revenue codes
  };
  TJanelaRelacaoTCE(Tdm& dados, const QString& nome, const QString& titulo, TConfig config, QWidget* parent);
  // The court table's file, empty when none is found.
  virtual QString ArquivoTabela() = 0;
  // The exercise of the client record (CADCLI.MEXER), else the program's.
  int ExercicioCliente() const;
  // Puts the court table just opened into the fields the window reads.
  virtual void PreparaTabela(TClientDataSet& tabela) { (void)tabela; }
  // The part of the local code compared with the court table.
  virtual QString CodigoLocalComparado(const QString& codigoSemPontos) const { return codigoSemPontos; }
  void montaPesquisa(QList<TColunaGrade> colunas);
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void carregaTabela();
  TConfig FConfig;
  bool FTemTabela = false;
  bool FMostrado = false;
  QHash<QString, QString> FNomes;  // court code -> name
};

class TFrmReceitaTCE : public TJanelaRelacaoTCE {
  Q_OBJECT
 public:
  explicit TFrmReceitaTCE(Tdm& dados, QWidget* parent = nullptr);

  QLineEdit* edPesquisa = nullptr;
  QLineEdit* EdFiltro = nullptr;
  int Exercicio = 0;

 public slots:
  void edPesquisaChange();
  void EdFiltroChange();

 protected:
  QString ArquivoTabela() override;
  QString CodigoLocalComparado(const QString& codigoSemPontos) const override;
};

// The warning of a missing court table.
QString MensagemTabelaAusente();
