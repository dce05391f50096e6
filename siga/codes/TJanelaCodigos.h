// TJanelaCodigos: the frame of the code-relation windows: a title panel, a
// grid over a client dataset fed by a provider over a query on the main
// connection, and a row of buttons. Each window names its components
// (objectName), chooses its query, columns and colours and adds its actions.
#pragma once

#include <QDialog>
#include <stdexcept>

#include "core/data/ClientDataSet.h"
#include "core/data/DataSetProvider.h"
#include "core/data/FDQuery.h"
#include "core/services/MessageService.h"
#include "siga/codes/TModeloGrade.h"

class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class QVBoxLayout;
class Tdm;

class TJanelaCodigos : public QDialog {
  Q_OBJECT
 public:
  TModeloGrade* Modelo = nullptr;
  QTableView* Grade = nullptr;
  QLabel* Titulo = nullptr;

  TFDQuery Sql;
  TDataSetProvider Dsp;
  TClientDataSet Cds;

  // Row colours of the windows (Windows colour values: red in the low byte).
  static QColor CorWin(unsigned valor);

 protected:
  TJanelaCodigos(Tdm& dados, const QString& nome, const QString& legenda, const QString& titulo,
                 QWidget* parent);

  // Names the datasets and builds the grid (after the title, before the buttons).
  void montaGrade(const QString& nomeCds, const QString& nomeGrade, QList<TColunaGrade> colunas);
  QPushButton* botao(const QString& nome, const QString& texto);
  // Closes and opens the dataset again, first row, grid read again.
  void reabre();
  // Striped rows: odd and even record colours, the current row's colour.
  void listras(unsigned impar, unsigned par, unsigned atual);
  // "&OK" of the windows that keep their edits until saved: applies them in
  // a transaction; success shows "Alteração Salva Com Sucesso!" under the
  // given caption; a refused row (already shown) leaves the edits pending; an
  // exception shows "Problemas ao salvar o Arquivo! ..." and rolls back.
  void salvaGrade(const QString& legenda = QStringLiteral("Atenção"));
  // Marks fields as read-only, and one of them as the key of the updates.
  void somenteLeitura(const QStringList& campos, const QString& chave = {});

  Tdm& FDm;
  QVBoxLayout* Corpo = nullptr;
  QHBoxLayout* Botoes = nullptr;
};

// Saving of the windows that keep edits until "&OK": posts an edit, applies
// the changes in a transaction (started when none is active) and commits
// when no change was refused. Returns the number of refused changes (the
// first refused one is shown by the dataset's reconcile handler); then the
// transaction is rolled back and every change stays pending in the dataset,
// so nothing half-saved is left behind and nothing typed is lost.
int AplicaNaTransacao(TClientDataSet& cds, TFDConnection& conexao);

// "&Salvar" of the windows whose failed save is rolled back without a
// message (the edits stay pending): success shows "Alteração Salva Com
// Sucesso!" under the given caption. Returns whether everything was saved.
bool SalvaSilencioso(TClientDataSet& cds, TFDConnection& conexao, const QString& legenda);

// The code-relation grids add no rows: a new record is refused.
struct EInclusaoProibida : std::runtime_error {
  EInclusaoProibida() : std::runtime_error("inclusão não permitida") {}
};
void ProibeInclusao(TClientDataSet& cds);

// A box with its own caption through the message service.
int Caixa(const QString& texto, TMsgDlgType tipo, const QString& legenda, TMsgDlgButtons botoes = mbOK);
