// The grid model of the SIGA error log (see ModeloLogErros.h).
#include "siga/engine/ModeloLogErros.h"

#include "core/data/ClientDataSet.h"

namespace {
// Fixed-width fields come back padded with blanks.
QString texto(TClientDataSet& ds, const char* campo) {
  // A column the log lacks gives an empty text, so the grid still fills from a log with fewer
  // fields.
  TField* f = ds.FindField(QString::fromLatin1(campo));
  if (!f) return {};
  // Only trailing blanks go; leading ones are part of the value, so "  A1   " becomes "  A1".
  QString s = f->AsString();
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  return s;
}
}  // namespace

TModeloLogErros::TModeloLogErros(QObject* parent) : QAbstractTableModel(parent) {}

// The old rows are dropped before the log is looked at, so a null or closed log leaves an empty
// grid. The begin and end calls must enclose the whole refill, because the views discard their
// indexes and selection around them.
void TModeloLogErros::Recarrega(TClientDataSet* log) {
  beginResetModel();
  linhas_.clear();
  if (log && log->Active()) {
    // The loop below leaves the cursor past the last row, so the position is noted here and
    // restored afterwards.
    const int volta = log->RecNo();
    for (log->First(); !log->Eof(); log->Next()) {
      Linha l;
      l.Status = texto(*log, "STATUS");
      l.Arquivo = texto(*log, "ARQUIVO");
      if (TField* f = log->FindField(QStringLiteral("SEQ"))) l.Seq = f->AsInteger();
      l.Tipo = texto(*log, "TIPO");
      l.Id = texto(*log, "ID");
      l.Erro = texto(*log, "ERRO");
      l.Solucao = texto(*log, "SOLUCAO");
      linhas_.append(l);
    }
    // A position of zero or less names no row to go back to.
    if (volta > 0) log->setRecNo(volta);
  }
  endResetModel();
}

int TModeloLogErros::rowCount(const QModelIndex& parent) const {
  // The table is flat: a valid parent is a cell, and cells have no children.
  return parent.isValid() ? 0 : static_cast<int>(linhas_.size());
}

int TModeloLogErros::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : NumColunas;
}

QString TModeloLogErros::TextoCompleto(const QModelIndex& index) const {
  // Only the row is checked here; an unknown column falls to the default branch.
  if (!index.isValid() || index.row() >= linhas_.size()) return {};
  const Linha& l = linhas_[index.row()];
  switch (index.column()) {
    case STATUS:
      return l.Status;
    case ARQUIVO:
      return l.Arquivo;
    case SEQ:
      return QString::number(l.Seq);
    case TIPO:
      return l.Tipo;
    case ID:
      return l.Id;
    case ERRO:
      return l.Erro;
    case CORRIGIR:
      return l.Solucao;
    default:
      return {};
  }
}

QVariant TModeloLogErros::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= linhas_.size()) return {};
  if (role == Qt::DisplayRole) {
    if (index.column() == CORRIGIR) return linhas_[index.row()].Solucao.left(250);
    // SEQ goes out as an integer, whereas TextoCompleto would turn it into text.
    if (index.column() == SEQ) return linhas_[index.row()].Seq;
    return TextoCompleto(index);
  }
  // This relies on ERRO and CORRIGIR being the last columns of the enum; a column added after them
  // gets a tooltip too.
  if (role == Qt::ToolTipRole && index.column() >= ERRO) return TextoCompleto(index);
  return {};
}

QVariant TModeloLogErros::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QAbstractTableModel::headerData(section, orientation, role);
  switch (section) {
    case STATUS:
      return QStringLiteral("...");
    case ARQUIVO:
      return QStringLiteral("ARQUIVO");
    case SEQ:
      return QStringLiteral("SEQ");
    case TIPO:
      return QStringLiteral("TIPO");
    case ID:
      return QStringLiteral("CHAVE");
    case ERRO:
      return QStringLiteral("ERRO");
    case CORRIGIR:
      return QStringLiteral("SOLUÇÃO");
    default:
      return {};
  }
}
