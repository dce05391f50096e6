// TFormBase: layout of the base maintenance window.
#include "core/ui/TFormBase.h"

#include "core/services/MessageService.h"
#include "core/ui/TEvGradient.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Builds the fixed frame of a maintenance window: title panel, action bar, free middle and bottom
// bar. ActionButton puts each action button in a small panel of its own and adds that panel to the
// bar's layout. The panel's object name is derived from the button's, so "BtnAlterar" sits in
// "pnAlterar". Of all the buttons, only BtnSair is connected here; the others do nothing until a
// handler is attached.
QPushButton* ActionButton(QWidget* bar, QHBoxLayout* layout, const char* name, const QString& text) {
  auto* panel = new QWidget(bar);
  panel->setObjectName(QString::fromLatin1(name).replace(QStringLiteral("Btn"), QStringLiteral("pn")));
  auto* l = new QHBoxLayout(panel);
  l->setContentsMargins(1, 1, 1, 1);
  auto* b = new QPushButton(text, panel);
  b->setObjectName(QString::fromLatin1(name));
  b->setIconSize(QSize(32, 32));
  // Push buttons in a dialog are auto-default, so Enter could click one of them; this turns that
  // off.
  b->setAutoDefault(false);
  l->addWidget(b);
  layout->addWidget(panel);
  return b;
}
}  // namespace

TFormBase::TFormBase(QWidget* parent) : TForm(parent) {
  setObjectName(QStringLiteral("FormBase"));
  setWindowTitle(QStringLiteral("Contas"));
  // Child widgets without a palette of their own inherit this window colour.
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0xEC, 0xE9, 0xD8));
  setPalette(pal);
  setAutoFillBackground(true);

  PnTitulo = new TEvGradient(this);
  PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
  PnTitulo->setBeginColor(QColor(0x40, 0x80, 0x80));
  PnTitulo->setEndColor(QColor(0x53, 0xA6, 0xA7));
  PnTitulo->setDirection(TEvFillDirection::fdLeftToRight);
  PnTitulo->setFixedHeight(34);
  lblTitulo = new QLabel(PnTitulo);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = lblTitulo->font();
  f.setBold(true);
  f.setPointSize(f.pointSize() + 3);
  lblTitulo->setFont(f);
  // The transparent background lets the gradient painted by the parent panel show behind the text.
  lblTitulo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  auto* tl = new QHBoxLayout(PnTitulo);
  tl->setContentsMargins(8, 0, 8, 0);
  tl->addWidget(lblTitulo, 1, Qt::AlignLeft | Qt::AlignVCenter);

  PnInc = new QWidget(this);
  PnInc->setObjectName(QStringLiteral("PnInc"));
  auto* il = new QHBoxLayout(PnInc);
  il->setContentsMargins(2, 2, 2, 2);
  il->setSpacing(0);
  BtnAlterar = ActionButton(PnInc, il, "BtnAlterar", QStringLiteral("&Alterar"));
  BtnIncluir = ActionButton(PnInc, il, "BtnIncluir", QStringLiteral("&Inserir"));
  BtnExcluir = ActionButton(PnInc, il, "BtnExcluir", QStringLiteral("&Excluir"));
  BtnLocalizar = ActionButton(PnInc, il, "BtnLocalizar", QStringLiteral("&Localizar"));
  BtnImprimir = ActionButton(PnInc, il, "BtnImprimir", QStringLiteral("Im&primir"));
  // The stretch takes the spare width, which keeps the action buttons together at the left.
  il->addStretch(1);

  PnConf = new QWidget(this);
  PnConf->setObjectName(QStringLiteral("PnConf"));
  auto* cl = new QHBoxLayout(PnConf);
  cl->setContentsMargins(2, 2, 2, 2);
  cl->addStretch(1);
  pnButton = new QWidget(PnConf);
  pnButton->setObjectName(QStringLiteral("pnButton"));
  auto* bl = new QHBoxLayout(pnButton);
  bl->setContentsMargins(0, 0, 0, 0);
  BtnOk = new QPushButton(QStringLiteral("&Confirmar"), pnButton);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnCancel = new QPushButton(QStringLiteral("Cancela&r"), pnButton);
  BtnCancel->setObjectName(QStringLiteral("BtnCancel"));
  // BtnSair sits in its own panel, so hiding or showing that panel takes the button with it. The
  // panel starts hidden and stays so until it is shown explicitly, even when the window itself is
  // shown.
  pnlBtnSair = new QWidget(pnButton);
  pnlBtnSair->setObjectName(QStringLiteral("pnlBtnSair"));
  auto* sl = new QHBoxLayout(pnlBtnSair);
  sl->setContentsMargins(0, 0, 0, 0);
  BtnSair = new QPushButton(QStringLiteral("Sair (Esc)"), pnlBtnSair);
  BtnSair->setObjectName(QStringLiteral("BtnSair"));
  sl->addWidget(BtnSair);
  pnlBtnSair->hide();
  for (QPushButton* b : {BtnOk, BtnCancel, BtnSair}) b->setAutoDefault(false);
  bl->addWidget(BtnOk);
  bl->addWidget(BtnCancel);
  bl->addWidget(pnlBtnSair);
  cl->addWidget(pnButton);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(PnTitulo);
  layout->addWidget(PnInc);
  // This stretch pushes PnConf to the bottom edge. Content meant for the middle has to be inserted
  // before PnConf, or it ends up under the bottom bar.
  layout->addStretch(1);
  layout->addWidget(PnConf);

  // Esc is the cancel key of the window (QDialog::reject), as for both buttons.
  connect(BtnSair, &QPushButton::clicked, this, &TFormBase::BtnSairClick);
}

void TFormBase::setTitulo(const QString& text) { lblTitulo->setText(text); }

// Ends the dialog with the cancel result, so a caller waiting in exec() receives mrCancel.
void TFormBase::BtnSairClick() { done(mrCancel); }
