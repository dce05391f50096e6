// Column widths of the program's grids: no column is narrower than its
// title, so no header is cut.
#pragma once

class QTableView;

// Widens every column of the grid to at least the width its title needs;
// wider columns keep their width.
void AjustaColunasAosTitulos(QTableView* grade);
