// TFRelatorioImp: the chooser that the layout store shows when a report has
// more than one default layout. The caller adds the lines and reads the
// caption of the selected one; the window does not close without a choice.
#pragma once

#include "core/forms/TForm.h"

#include <QDateTime>
#include <QDialog>

class QTreeWidget;
class QPushButton;

class TFRelatorioImp : public TForm {
  Q_OBJECT
 public:
  explicit TFRelatorioImp(QWidget* parent = nullptr);

  void AdicionaLinha(const QString& nome, const QDateTime& modificado);
  // Caption (NOME) of the selected line; empty when none.
  QString Selecionado() const;

  QTreeWidget* lvRelatorios = nullptr;
  QPushButton* btnConfirmar = nullptr;

 public slots:
  void btnConfirmar_Click();
  void lvRelatorios_Click();
  void done(int r) override;
};
