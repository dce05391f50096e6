// The code-relation windows by the class names the main window's navigation
// and menus open: one call registers each of them on the main window.
#pragma once

#include <QString>
#include <functional>

class QWidget;

using TFabricaJanelaTCE = std::function<QWidget*(QWidget* principal)>;
void RegistraJanelasCodigosTCE(const std::function<void(const QString& classe, TFabricaJanelaTCE)>& registra);
