// Column widths of the grids (see ColunasGrade.h).
#include "core/ui/ColunasGrade.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>

void AjustaColunasAosTitulos(QTableView* grade) {
  QHeaderView* titulos = grade->horizontalHeader();
  for (int i = 0; i < titulos->count(); ++i)
    grade->setColumnWidth(i, std::max(grade->columnWidth(i), titulos->sectionSizeHint(i)));
}
