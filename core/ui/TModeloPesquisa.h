// TModeloPesquisa: the rows of a lookup window, read from a query into
// memory (the suite's lookups worked on client datasets), with the lookups'
// row colours and the ordering by a clicked column title. The current row
// of the grid is the "current record" that the caller reads after OK.
#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <QVector>

class TFDQuery;

class TModeloPesquisa : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit TModeloPesquisa(QObject* parent = nullptr);

  // Replaces the rows by those of the query (opened here, read to the end
  // and closed).
  void Carrega(TFDQuery& query);
  void Limpa();
  bool Aberto() const { return FAberto; }

  // Columns shown: field name and title; empty shows every field.
  void DefineColunas(const QList<QPair<QString, QString>>& colunas);

  const QStringList& Campos() const { return FCampos; }
  int IndiceCampo(const QString& campo) const;  // -1 when absent
  QVariant Valor(int linha, const QString& campo) const;
  int LinhaOnde(const QString& campo, const QVariant& valor) const;  // -1 when none
  QString CampoDaColuna(int coluna) const;

  // Orders the rows by a field (the "index" of the client dataset).
  void OrdenaPor(const QString& campo);
  const QString& Ordem() const { return FOrdem; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  QStringList FCampos;
  QVector<QVector<QVariant>> FLinhas;
  QList<QPair<QString, QString>> FColunas;
  QVector<int> FMapa;  // column -> field index
  QString FOrdem;
  bool FAberto = false;
  void refazMapa();
};
