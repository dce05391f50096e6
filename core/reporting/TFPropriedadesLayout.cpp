// TFPropriedadesLayout: see TFPropriedadesLayout.h.
#include "core/reporting/TFPropriedadesLayout.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Edits the text, position, size and visibility of a report's bands and elements on a private copy
// of its layout. Each tree item carries a band index and an element index, which bandaAtual turns
// back into pointers into the copy. When the current item changes, guarda writes the fields into
// the item being left, then mostra fills them from the new one. Aplica stores the item still shown
// and assigns the copy to the report, so leaving by "Cancelar" changes nothing there.
QDoubleSpinBox* medida(QWidget* parent, const char* nome) {
  auto* s = new QDoubleSpinBox(parent);
  s->setObjectName(QString::fromLatin1(nome));
  // The range has to be set before values are: a QDoubleSpinBox stops at 99.99 by default and
  // would cut a width of 190 mm down to that.
  s->setRange(-1000, 1000);
  s->setDecimals(2);
  s->setSuffix(QStringLiteral(" mm"));
  return s;
}
}  // namespace

TFPropriedadesLayout::TFPropriedadesLayout(TReport& report, QWidget* parent)
    : QDialog(parent), report_(report) {
  setObjectName(QStringLiteral("FPropriedadesLayout"));
  setWindowTitle(QStringLiteral("Propriedades do Layout"));
  copia_.assignLayout(report);
  auto* lay = new QHBoxLayout(this);
  tvBandas = new QTreeWidget(this);
  tvBandas->setObjectName(QStringLiteral("tvBandas"));
  tvBandas->setHeaderLabels({QStringLiteral("Banda / Elemento"), QStringLiteral("Tipo")});
  lay->addWidget(tvBandas, 2);
  auto* form = new QFormLayout;
  edtTexto = new QLineEdit(this);
  edtTexto->setObjectName(QStringLiteral("edtTexto"));
  edtEsquerda = medida(this, "edtEsquerda");
  edtTopo = medida(this, "edtTopo");
  edtLargura = medida(this, "edtLargura");
  edtAltura = medida(this, "edtAltura");
  chkVisivel = new QCheckBox(QStringLiteral("Visível"), this);
  chkVisivel->setObjectName(QStringLiteral("chkVisivel"));
  form->addRow(QStringLiteral("Texto:"), edtTexto);
  form->addRow(QStringLiteral("Esquerda:"), edtEsquerda);
  form->addRow(QStringLiteral("Topo:"), edtTopo);
  form->addRow(QStringLiteral("Largura:"), edtLargura);
  form->addRow(QStringLiteral("Altura:"), edtAltura);
  form->addRow(chkVisivel);
  auto* botoes = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  botoes->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancelar"));
  form->addRow(botoes);
  lay->addLayout(form, 1);
  resize(760, 420);

  const std::vector<TReportBand*> bandas = copia_.bands();
  for (size_t b = 0; b < bandas.size(); ++b) {
    auto* it = new QTreeWidgetItem(tvBandas, {bandKindName(bandas[b]->Kind), QStringLiteral("banda")});
    it->setData(0, Qt::UserRole, static_cast<int>(b));
    // An element index of -1 marks the item as the band itself.
    it->setData(0, Qt::UserRole + 1, -1);
    for (size_t e = 0; e < bandas[b]->Elements.size(); ++e) {
      const TReportElement& el = bandas[b]->Elements[e];
      // An element without a name is listed by its text.
      auto* filho = new QTreeWidgetItem(it, {el.Name.isEmpty() ? el.Text : el.Name, QString()});
      filho->setData(0, Qt::UserRole, static_cast<int>(b));
      filho->setData(0, Qt::UserRole + 1, static_cast<int>(e));
    }
  }
  tvBandas->expandAll();
  // atual_ still names the old item while guarda runs; setting it earlier would write the old
  // values into the new item.
  connect(tvBandas, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* atual, QTreeWidgetItem*) {
    guarda();  // what was typed for the item being left
    atual_ = atual;
    tvBandas_Change();
  });
  connect(botoes, &QDialogButtonBox::accepted, this, [this] {
    Aplica();
    accept();
  });
  connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Done after the connection, so that the handler runs and fills the fields for the first band.
  if (tvBandas->topLevelItemCount() > 0) tvBandas->setCurrentItem(tvBandas->topLevelItem(0));
}

// Returns the band of the shown item and sets *elemento to its element, or to null for a band
// item. Both are null when there is no item or its band index is out of range.
TReportBand* TFPropriedadesLayout::bandaAtual(TReportElement** elemento) {
  *elemento = nullptr;
  // Uses atual_ and not the tree's current item, which is already the new one while the old values
  // are being stored.
  QTreeWidgetItem* it = atual_;
  if (!it) return nullptr;
  const std::vector<TReportBand*> bandas = copia_.bands();
  const int b = it->data(0, Qt::UserRole).toInt();
  const int e = it->data(0, Qt::UserRole + 1).toInt();
  if (b < 0 || b >= static_cast<int>(bandas.size())) return nullptr;
  TReportBand* banda = bandas[static_cast<size_t>(b)];
  if (e >= 0 && e < static_cast<int>(banda->Elements.size()))
    *elemento = &banda->Elements[static_cast<size_t>(e)];
  return banda;
}

void TFPropriedadesLayout::tvBandas_Change() { mostra(); }

void TFPropriedadesLayout::mostra() {
  TReportElement* el = nullptr;
  TReportBand* banda = bandaAtual(&el);
  // While this is set guarda returns at once, so half-filled fields cannot reach the copy.
  mostrando_ = true;
  const bool ehElemento = el != nullptr;
  edtTexto->setEnabled(ehElemento);
  edtEsquerda->setEnabled(ehElemento);
  edtTopo->setEnabled(ehElemento);
  edtLargura->setEnabled(ehElemento);
  if (el) {
    edtTexto->setText(el->Text);
    edtEsquerda->setValue(el->Left);
    edtTopo->setValue(el->Top);
    edtLargura->setValue(el->Width);
    edtAltura->setValue(el->Height);
    chkVisivel->setChecked(el->Visible);
  } else if (banda) {
    // The disabled position and width fields keep the last element's numbers; guarda does not read
    // them for a band.
    edtTexto->clear();
    edtAltura->setValue(banda->Height);
    chkVisivel->setChecked(banda->Visible);
  }
  mostrando_ = false;
}

void TFPropriedadesLayout::guarda() {
  if (mostrando_) return;
  TReportElement* el = nullptr;
  TReportBand* banda = bandaAtual(&el);
  if (el) {
    el->Text = edtTexto->text();
    el->Left = edtEsquerda->value();
    el->Top = edtTopo->value();
    el->Width = edtLargura->value();
    el->Height = edtAltura->value();
    el->Visible = chkVisivel->isChecked();
  } else if (banda) {
    banda->Height = edtAltura->value();
    banda->Visible = chkVisivel->isChecked();
  }
}

void TFPropriedadesLayout::Aplica() {
  // The item still selected has had no item change to store its fields, so they are stored here.
  guarda();
  report_.assignLayout(copia_);
}
