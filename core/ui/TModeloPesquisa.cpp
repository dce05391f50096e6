// Rows of a lookup window (see TModeloPesquisa.h).
#include "core/ui/TModeloPesquisa.h"

#include "core/data/Currency.h"
#include "core/data/FDQuery.h"

#include <QBrush>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <algorithm>

// Keeps a query's result in memory and shows it as a flat table. FCampos names the fields, FLinhas
// holds the values in field order, and FMapa leads from a shown column to its field. Loading,
// clearing and redefining columns each happen inside a model reset and rebuild FMapa, since
// display and title clicks both index through it. Sorting moves the rows themselves, so a row
// number is valid until the next sort or load.
TModeloPesquisa::TModeloPesquisa(QObject* parent) : QAbstractTableModel(parent) {}

void TModeloPesquisa::Carrega(TFDQuery& query) {
  beginResetModel();
  FCampos.clear();
  FLinhas.clear();
  FAberto = false;
  try {
    // A query that is already open is read on from its present position.
    if (!query.Active()) query.Open();
    FCampos = query.FieldNames();
    for (; !query.Eof(); query.Next()) {
      QVector<QVariant> linha;
      linha.reserve(query.FieldCount());
      for (int i = 0; i < query.FieldCount(); ++i) {
        // A null is stored as an invalid QVariant, which shows as a blank cell and sorts first.
        TFDField& f = query.Fields(i);
        // Money stays exact: kept as Currency, shown with its decimals.
        linha.append(f.IsNull() ? QVariant() : f.Value());
      }
      FLinhas.append(linha);
    }
    query.Close();
    FAberto = true;
  } catch (...) {
    // The reset must be closed on failure too, or attached views would stay in the middle of it.
    // Aberto() remains false, and the caller gets the exception.
    refazMapa();
    endResetModel();
    throw;
  }
  // The order last chosen survives a reload as long as the new result still has that field.
  if (!FOrdem.isEmpty() && IndiceCampo(FOrdem) < 0) FOrdem.clear();
  if (!FOrdem.isEmpty()) {
    const QString o = FOrdem;
    FOrdem.clear();
    refazMapa();
    // OrdenaPor opens a reset of its own, so this one has to end first.
    endResetModel();
    OrdenaPor(o);
    return;
  }
  refazMapa();
  endResetModel();
}

void TModeloPesquisa::Limpa() {
  beginResetModel();
  FCampos.clear();
  FLinhas.clear();
  FAberto = false;
  refazMapa();
  endResetModel();
}

void TModeloPesquisa::DefineColunas(const QList<QPair<QString, QString>>& colunas) {
  beginResetModel();
  FColunas = colunas;
  refazMapa();
  endResetModel();
}

void TModeloPesquisa::refazMapa() {
  FMapa.clear();
  if (FColunas.isEmpty()) {
    for (int i = 0; i < FCampos.size(); ++i) FMapa.append(i);
    return;
  }
  // With fields BANCO, NOME and columns defined as NOME, BANCO the map is 1, 0. A column whose
  // field is absent gets -1 and stays blank under its title.
  for (const auto& c : FColunas) FMapa.append(IndiceCampo(c.first));
}

int TModeloPesquisa::IndiceCampo(const QString& campo) const {
  for (int i = 0; i < FCampos.size(); ++i)
    if (FCampos[i].compare(campo, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QVariant TModeloPesquisa::Valor(int linha, const QString& campo) const {
  const int c = IndiceCampo(campo);
  if (linha < 0 || linha >= FLinhas.size() || c < 0) return {};
  return FLinhas[linha][c];
}

// Compares the text of both values, so the number 5 matches the string "5", and a null matches an
// empty string. The first match wins.
int TModeloPesquisa::LinhaOnde(const QString& campo, const QVariant& valor) const {
  const int c = IndiceCampo(campo);
  if (c < 0) return -1;
  for (int i = 0; i < FLinhas.size(); ++i)
    if (FLinhas[i][c].toString() == valor.toString()) return i;
  return -1;
}

QString TModeloPesquisa::CampoDaColuna(int coluna) const {
  if (coluna < 0 || coluna >= FMapa.size() || FMapa[coluna] < 0) return {};
  return FCampos[FMapa[coluna]];
}

namespace {

// Orders like the client dataset's index: nulls first, then by value.
bool menor(const QVariant& a, const QVariant& b) {
  // Two nulls count as equal; answering true for both directions would break the strict ordering
  // that the sort requires.
  if (a.isNull() || b.isNull()) return a.isNull() && !b.isNull();
  if (a.metaType() == QMetaType::fromType<Currency>() && b.metaType() == QMetaType::fromType<Currency>())
    return a.value<Currency>() < b.value<Currency>();
  return QVariant::compare(a, b) == QPartialOrdering::Less;
}

}  // namespace

void TModeloPesquisa::OrdenaPor(const QString& campo) {
  const int c = IndiceCampo(campo);
  if (c < 0) return;
  beginResetModel();
  FOrdem = FCampos[c];
  // The sort is ascending and stable: after ordering by NOME and then by BANCO, rows with the same
  // BANCO stay ordered by NOME.
  std::stable_sort(FLinhas.begin(), FLinhas.end(),
                   [c](const QVector<QVariant>& x, const QVector<QVariant>& y) { return menor(x[c], y[c]); });
  endResetModel();
}

int TModeloPesquisa::rowCount(const QModelIndex& parent) const {
  // A table has no child rows, so a valid parent must give 0.
  return parent.isValid() ? 0 : static_cast<int>(FLinhas.size());
}

int TModeloPesquisa::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(FMapa.size());
}

QVariant TModeloPesquisa::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::BackgroundRole) {
    // Odd record numbers (counted from 1) on one shade, even on the other.
    return QBrush((index.row() + 1) % 2 == 1 ? QColor(0xEF, 0xEF, 0xE6) : QColor(0xF7, 0xF7, 0xEF));
  }
  if (role == Qt::ForegroundRole) return QBrush(Qt::black);
  if (role != Qt::DisplayRole) return {};
  // The default of -1 covers a column outside the map, which is treated like one without a field.
  const int c = FMapa.value(index.column(), -1);
  if (c < 0) return {};
  const QVariant& v = FLinhas[index.row()][c];
  if (v.metaType() == QMetaType::fromType<Currency>()) return v.value<Currency>().toString();
  if (v.metaType() == QMetaType::fromType<QDate>()) return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
  return v;
}

QVariant TModeloPesquisa::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  if (!FColunas.isEmpty()) return section < FColunas.size() ? QVariant(FColunas[section].second) : QVariant();
  const int c = FMapa.value(section, -1);
  return c >= 0 ? QVariant(FCampos[c]) : QVariant();
}
