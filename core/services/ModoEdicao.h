// Switch of a window between browse mode (DesabilitaEdicao) and edit mode
// (HabilitaEdicao), as the maintenance windows of the suite do it: the edit
// widgets greyed and locked, or open with the window colour; the confirm and
// cancel buttons ("btnOK", "btncancelar") the other way round from the
// remaining buttons; and, for a window inside the main window's MDI area, the
// main window's menus and speed buttons locked while editing.
//
// A widget bound to a dataset column carries the dynamic property
// "DataField" (the column's name): those keep their text when the mode
// changes, plain edits and memos are cleared.
#pragma once

class QWidget;

void DesabilitaEdicao(QWidget& Form);
void HabilitaEdicao(QWidget& Form);
