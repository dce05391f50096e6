// TGradePesquisa: what the five lookup windows share: the read-only grid
// gridpesquisa with whole-row selection and the lookups' colours over a
// TModeloPesquisa, the confirm and cancel buttons (modal results 1 and 2,
// Esc cancels), the double click that confirms, optionally Enter in the grid
// and the ordering by a clicked column title. It lives inside its window.
#pragma once

#include "core/ui/TModeloPesquisa.h"

#include <QObject>

class QDialog;
class QPushButton;
class QTableView;
class QHBoxLayout;
class TFDQuery;

class TGradePesquisa : public QObject {
  Q_OBJECT
 public:
  struct TOpcoes {
    QString TextoOk;
    QString TextoCancela;
    bool EnterConfirma = true;
    bool OrdenaPorTitulo = false;
    bool OkPadrao = false;
  };
  TGradePesquisa(QDialog* janela, const TOpcoes& opcoes);

  QTableView* gridpesquisa = nullptr;
  TModeloPesquisa* Modelo = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancela = nullptr;
  // Row of the buttons, for windows that add their own.
  QHBoxLayout* Botoes = nullptr;

  // Loads the query's rows and goes to the first.
  void Carrega(TFDQuery& query);
  int LinhaAtual() const;
  void VaiPara(int linha);
  QVariant CampoAtual(const QString& campo) const;

  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  void tituloClicado(int coluna);
  QDialog* FJanela;
  TOpcoes FOpcoes;
};

// Shows an error of a search to the user through the global handler (the
// window stays open).
void TrataErroPesquisa(const std::exception& erro);
