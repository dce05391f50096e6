// TFRelatorioImp: see TFRelatorioImp.h.
#include "core/reporting/TFRelatorioImp.h"

#include "core/services/MessageService.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

// Builds a small dialog that lists layouts by caption and time and returns the one the user picks.
// The caller adds the rows before showing it and reads Selecionado() after it closes. A click on a
// row and the confirm button both go through accept(), which ends in done(), where closing is
// refused until a row is selected.
TFRelatorioImp::TFRelatorioImp(QWidget* parent) : TForm(parent) {
  setObjectName(QStringLiteral("FRelatorioImp"));
  setWindowTitle(QStringLiteral("Gerênciador de Relatórios"));
  // These flags replace the dialog's default set and name no close-button hint.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint);
  auto* lay = new QVBoxLayout(this);
  auto* banda = new QLabel(QStringLiteral(" Qual alteração de layout deseja usar para imprimir:"), this);
  banda->setObjectName(QStringLiteral("lblTitulo"));
  lay->addWidget(banda);
  lvRelatorios = new QTreeWidget(this);
  lvRelatorios->setObjectName(QStringLiteral("lvRelatorios"));
  lvRelatorios->setColumnCount(2);
  lvRelatorios->setHeaderLabels({QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora")});
  lvRelatorios->setColumnWidth(0, 420);
  lvRelatorios->setColumnWidth(1, 140);
  lvRelatorios->setRootIsDecorated(false);
  lvRelatorios->setSelectionBehavior(QAbstractItemView::SelectRows);
  lvRelatorios->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lay->addWidget(lvRelatorios);
  btnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  lay->addWidget(btnConfirmar, 0, Qt::AlignRight);
  resize(600, 300);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFRelatorioImp::btnConfirmar_Click);
  connect(lvRelatorios, &QTreeWidget::itemClicked, this, &TFRelatorioImp::lvRelatorios_Click);
}

void TFRelatorioImp::AdicionaLinha(const QString& nome, const QDateTime& modificado) {
  auto* it = new QTreeWidgetItem(lvRelatorios);
  it->setText(0, nome);
  it->setText(1, modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
}

// A tree can have a current item that is not selected, so both are tested.
QString TFRelatorioImp::Selecionado() const {
  const QTreeWidgetItem* it = lvRelatorios->currentItem();
  return it && it->isSelected() ? it->text(0) : QString();
}

void TFRelatorioImp::btnConfirmar_Click() { accept(); }

void TFRelatorioImp::lvRelatorios_Click() {
  if (!Selecionado().isEmpty()) accept();
}

// accept() and reject() both arrive here, so the check also covers Esc. An empty list could never
// pass it, so the caller must add at least one row.
void TFRelatorioImp::done(int r) {
  // The chooser always returns a choice: printing needs one layout.
  if (Selecionado().isEmpty()) {
    messageService().Show({QStringLiteral("Atenção"),
                           QStringLiteral("Selecione um layout deseja usar para imprimir!"),
                           TMsgDlgType::mtInformation, mbOK, mbOK});
    return;
  }
  // With a row selected, Esc arrives as Rejected (0) and leaves as Accepted (1).
  QDialog::done(r == QDialog::Rejected ? QDialog::Accepted : r);
}
