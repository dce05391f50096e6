// TFrmErros: the small modal window "Relação de Erros" in which the SIGA
// generators list what they found before or after a run (payments without
// commitment allocation, the import sequence of the output folder) and print
// it. The caller creates it, sets the caption, the heading and the text,
// shows it modally and frees it; it has no data of its own.
#pragma once

#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

class TFrmErros : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmErros(QWidget* parent = nullptr);

  QTextEdit* MEMO1 = nullptr;
  QWidget* Panel4 = nullptr;
  QLabel* Label1 = nullptr;
  QWidget* Panel2 = nullptr;
  QPushButton* btnimprime = nullptr;
  QPushButton* btnverifica = nullptr;
  QPushButton* BitBtn1 = nullptr;

  // The print of the text: header, the text stretching over the pages, "F I M".
  TReport relatorio;

  // Prints the text; an empty file name opens the preview, a name writes
  // that PDF file. Raises EReportError when the output fails.
  void Imprime(const QString& arquivoPDF);

 public slots:
  void btnimprimeClick();

 private:
  void montaRelatorio();
  // The memo's lines become the report's rows, so the print follows the
  // window's text exactly and breaks between lines on the page end.
  void ppMemo1Print();

  TMemoryPipeline linhas_;
};
