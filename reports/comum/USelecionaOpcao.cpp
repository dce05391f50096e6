// TFrmSelecionaOpcao: see USelecionaOpcao.h.
#include "reports/comum/USelecionaOpcao.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

// Shows two clickable tiles and keeps the letter of the one that was clicked. The constructor
// builds both through tile(), which marks the panel and its label with the answer and puts this
// dialog's event filter on them. A left-button release then goes through eventFilter() to
// Escolhe(), which stores the letter and closes the window; Retorno() stays empty when it is
// closed otherwise.
TFrmSelecionaOpcao::TFrmSelecionaOpcao(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmSelecionaOpcao"));
  setWindowTitle(QStringLiteral("Escolha uma das Opções"));
  setStyleSheet(QStringLiteral("TFrmSelecionaOpcao { background: white; }"));
  auto* v = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Escolha uma das Opções"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  titulo->setAlignment(Qt::AlignCenter);
  v->addWidget(titulo);
  auto* h = new QHBoxLayout;
  h->addWidget(tile(QStringLiteral("PnImprimir"), QStringLiteral("Imprimir"), &lblImprimir));
  h->addWidget(tile(QStringLiteral("PnDigitar"), QStringLiteral("Digitar"), &lblDigitar));
  // tile() hands back the outer frame, so the inner panel is looked up by its object name once
  // both tiles exist.
  PnImprimir = findChild<QFrame*>(QStringLiteral("PnImprimir"));
  PnDigitar = findChild<QFrame*>(QStringLiteral("PnDigitar"));
  v->addLayout(h);
}

QFrame* TFrmSelecionaOpcao::tile(const QString& nome, const QString& texto, QLabel** rotulo) {
  // A white tile with a bold caption inside a silver frame, rounded.
  auto* moldura = new QFrame(this);
  // The suffix keeps the frame's name apart from the panel's, so that findChild() for PnImprimir
  // cannot return the frame.
  moldura->setObjectName(nome + QStringLiteral("Moldura"));
  moldura->setStyleSheet(QStringLiteral("QFrame { background: silver; border-radius: 3px; }"));
  auto* mv = new QVBoxLayout(moldura);
  mv->setContentsMargins(2, 2, 2, 2);
  auto* painel = new QFrame(moldura);
  painel->setObjectName(nome);
  painel->setMinimumSize(120, 70);
  painel->setCursor(Qt::PointingHandCursor);
  painel->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 3px; }"));
  auto* pv = new QVBoxLayout(painel);
  auto* l = new QLabel(texto, painel);
  l->setObjectName(QStringLiteral("lbl") + texto);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(Qt::AlignCenter);
  pv->addWidget(l);
  mv->addWidget(painel);
  // The label covers part of the panel and receives the mouse events over the caption, so both
  // carry the same properties and filter.
  for (QWidget* w : {static_cast<QWidget*>(painel), static_cast<QWidget*>(l)}) {
    w->setProperty("retorno", texto.left(1));
    w->setProperty("painel", QVariant::fromValue(static_cast<QObject*>(painel)));
    w->setAttribute(Qt::WA_Hover);
    w->installEventFilter(this);
  }
  *rotulo = l;
  return moldura;
}

// The answer is stored before close(), which ends a QDialog as rejected; callers must read
// Retorno() and not the dialog's result.
void TFrmSelecionaOpcao::Escolhe(const QString& retorno) {
  FRetorno = retorno;
  close();
}

bool TFrmSelecionaOpcao::eventFilter(QObject* watched, QEvent* event) {
  // Only widgets prepared by tile() have this property; events of others go straight to QDialog.
  const QVariant retorno = watched->property("retorno");
  if (retorno.isValid()) {
    auto* painel = qobject_cast<QFrame*>(watched->property("painel").value<QObject*>());
    switch (event->type()) {
      case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
          Escolhe(retorno.toString());
          return true;
        }
        break;
      case QEvent::Enter:
        if (painel)
          painel->setStyleSheet(QStringLiteral("QFrame { background: #F5F5F5; border-radius: 3px; }"));
        break;
      case QEvent::Leave:
        if (painel)
          painel->setStyleSheet(QStringLiteral("QFrame { background: white; border-radius: 3px; }"));
        break;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}
