// TModeloLogErros: the table model of the grid "DBGridLog" over a SIGA run's
// error log: the columns STATUS ("..."), ARQUIVO, SEQ, TIPO, ID ("CHAVE"),
// ERRO and CORRIGIR ("SOLUÇÃO", the first 250 characters of SOLUCAO). It
// copies the visible rows of the log when told to (after a run, after the
// file filter changed), so the grid never moves the log's cursor.
#pragma once

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

class TClientDataSet;

class TModeloLogErros : public QAbstractTableModel {
  Q_OBJECT
 public:
  enum Coluna { STATUS, ARQUIVO, SEQ, TIPO, ID, ERRO, CORRIGIR, NumColunas };

  explicit TModeloLogErros(QObject* parent = nullptr);

  // Reads the rows the log shows now (its filter applies); nullptr empties.
  void Recarrega(TClientDataSet* log);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  // The whole text behind a cell (for CORRIGIR the whole solution).
  QString TextoCompleto(const QModelIndex& index) const;

 private:
  struct Linha {
    QString Status, Arquivo, Tipo, Id, Erro, Solucao;
    int Seq = 0;
  };
  QVector<Linha> linhas_;
};
