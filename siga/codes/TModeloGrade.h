// TModeloGrade: what the code-relation windows share: a table model over a
// client dataset (the columns a window shows, which of them the user may
// type in, pick lists, the row colours of the window), the grid that shows
// it, and the keyboard rule of the code columns (only digits, Backspace,
// Enter and the copy, paste and cut shortcuts reach the grid).
//
// The model reads a snapshot of the dataset's visible rows, so painting never
// moves the dataset's cursor; a typed value is written to its record and
// posted at once (the grids of the suite posted when the row was left; here
// a cell is a row's only edit), then the snapshot is read again.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVector>
#include <functional>

class QTableView;
class QKeyEvent;
class QWidget;
class TClientDataSet;

struct TColunaGrade {
  TColunaGrade(QString campo, QString titulo, int largura = 0, bool editavel = false, QStringList lista = {},
               bool soDigitos = false, QString formato = {})
      : Campo(std::move(campo)),
        Titulo(std::move(titulo)),
        Largura(largura),
        Editavel(editavel),
        Lista(std::move(lista)),
        SoDigitos(soDigitos),
        Formato(std::move(formato)) {}
  QString Campo;
  QString Titulo;
  int Largura = 0;
  bool Editavel = false;
  QStringList Lista;       // pick list of the column (empty: free text)
  bool SoDigitos = false;  // the keyboard rule of the code columns
  // Display format of an amount column ("#,##0.00": 1.250,00, right-aligned);
  // empty: the field's text as it is.
  QString Formato;
};

class TModeloGrade : public QAbstractTableModel {
  Q_OBJECT
 public:
  TModeloGrade(TClientDataSet& cds, QList<TColunaGrade> colunas, QObject* parent = nullptr);

  // Reads the visible rows of the dataset again (posts a pending edit).
  void Recarrega();
  const QList<TColunaGrade>& Colunas() const { return FColunas; }
  int ColunaDoCampo(const QString& campo) const;
  // Text of a field of a row of the snapshot.
  QString Texto(int linha, const QString& campo) const;
  // Puts the dataset's cursor on the record of a row.
  void VaiPara(int linha);

  // Colours of a cell (row, column, selected): background, then text.
  std::function<QColor(int, int)> CorFundo;
  std::function<QColor(int, int)> CorTexto;
  // Called when a typed value could not be posted (the record stays in edit).
  std::function<void(const std::exception&)> ErroEdicao;
  // While set, no column takes a typed value (a grid in its browsing state).
  bool SomenteLeitura = false;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  TClientDataSet& FCds;
  QList<TColunaGrade> FColunas;
  QStringList FCampos;           // every field of the dataset
  QVector<QStringList> FLinhas;  // texts of the visible rows
  QVector<int> FRecNos;          // record number of each row
};

// The key rule of the code columns (digits, Backspace, Enter, Ctrl+C, Ctrl+V,
// Ctrl+X); every other key is dropped.
bool TeclaDeCodigo(const QKeyEvent& tecla);

// Editors of the grid: pick lists become combo boxes, code columns drop the
// keys TeclaDeCodigo refuses.
class TDelegadoGrade : public QStyledItemDelegate {
  Q_OBJECT
 public:
  TDelegadoGrade(TModeloGrade& modelo, QObject* parent);
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;

 private:
  TModeloGrade& FModelo;
};

// A grid over the model: column widths and titles, the delegate, single
// selection, and the keyboard rule on the grid itself. A column is never
// narrower than its title, so no header is cut.
QTableView* CriaGrade(QWidget* pai, const QString& nome, TModeloGrade& modelo);
