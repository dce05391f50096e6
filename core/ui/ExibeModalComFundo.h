// ExibeModalComFundo: shows a window modally over a dimmed background that
// covers the work area (TFrmFundo.h). A window shown this way may itself open
// another one the same way, up to five levels deep.
#pragma once

class QDialog;

// Shows Form (created by the caller, who keeps and frees it) over the first
// free background level. Returns the window's modal result (1 for OK, 2 for
// cancel or the close box), or 0 when all five levels are in use, in which
// case the window is not shown.
int ExibeModalComFundo(QDialog* Form);
