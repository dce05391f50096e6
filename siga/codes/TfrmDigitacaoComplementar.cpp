// The window "Digitação Complementar": two panels of amounts, "&OK" stores
// them, "&Voltar" leaves without storing.
#include "siga/codes/TfrmDigitacaoComplementar.h"

#include "core/services/Mensagens.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The box belongs to pai and the form layout to the box, so Qt frees both with the dialog. The
// layout installed here is the one the constructor later takes back through g->layout().
QGroupBox* painel(QWidget* pai, const char* nome, const QString& titulo) {
  auto* g = new QGroupBox(titulo, pai);
  g->setObjectName(QString::fromLatin1(nome));
  auto* f = new QFormLayout(g);
  f->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
  f->setRowWrapPolicy(QFormLayout::DontWrapRows);
  return g;
}

}  // namespace

TfrmDigitacaoComplementar::TfrmDigitacaoComplementar(Tdm& dm, QWidget* parent)
    : QDialog(parent), FLogica(dm) {
  setObjectName(QStringLiteral("frmDigitacaoComplementar"));
  setWindowTitle(QStringLiteral("Digitação Complementar"));
  setModal(true);

  auto* v = new QVBoxLayout(this);
  pnlArt42 =
      painel(this, "pnlArt42",
             QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR X DISPONIBILIDADE FINANCEIRA PARA FINS DE "
                            "APURAÇÃO DO ART. 42 DA LRF"));
  pnlAnexo16 =
      painel(this, "pnlAnexo16", QStringLiteral("ANEXO 16 - DEMONSTRATIVO DA DÍVIDA FUNDADA INTERNA"));
  v->addWidget(pnlArt42);
  v->addWidget(pnlAnexo16);

  // Last edit box created, so that each new one can be chained after it in the tab order. It is
  // null only for the first box, which has no predecessor.
  QWidget* anterior = nullptr;
  const auto& campos = TDigitacaoComplementar::Campos();
  for (size_t i = 0; i < campos.size(); ++i) {
    // The first kCamposArt42 entries of Campos go to the upper panel and the others to the lower
    // one. The index i links a field's entry, its edit box and its amount throughout this class,
    // so reordering Campos moves all three together.
    QGroupBox* g = static_cast<int>(i) < TDigitacaoComplementar::kCamposArt42 ? pnlArt42 : pnlAnexo16;
    auto* e = new QLineEdit(g);
    e->setObjectName(QString::fromLatin1(campos[i].Edit));
    e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    e->setMaximumWidth(160);
    e->setText(TDigitacaoComplementar::FormataValor(Currency()));
    auto* rotulo = new QLabel(QString::fromUtf8(campos[i].Rotulo), g);
    rotulo->setBuddy(e);
    // The cast needs no check because painel gives both boxes a QFormLayout.
    static_cast<QFormLayout*>(g->layout())->addRow(rotulo, e);
    if (anterior) setTabOrder(anterior, e);
    anterior = e;
    Edits[i] = e;
  }

  auto* botoes = new QHBoxLayout;
  botoes->addStretch(1);
  RzBitBtn1 = new QPushButton(QStringLiteral("&OK"), this);
  RzBitBtn1->setObjectName(QStringLiteral("RzBitBtn1"));
  RzBitBtn2 = new QPushButton(QStringLiteral("&Voltar"), this);
  RzBitBtn2->setObjectName(QStringLiteral("RzBitBtn2"));
  // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit box
  // would then click one. With both turned off, Enter while typing an amount neither stores nor
  // closes.
  RzBitBtn1->setAutoDefault(false);
  RzBitBtn2->setAutoDefault(false);
  botoes->addWidget(RzBitBtn1);
  botoes->addWidget(RzBitBtn2);
  v->addLayout(botoes);
  setTabOrder(anterior, RzBitBtn1);
  setTabOrder(RzBitBtn1, RzBitBtn2);

  connect(RzBitBtn1, &QPushButton::clicked, this, &TfrmDigitacaoComplementar::RzBitBtn1Click);
  connect(RzBitBtn2, &QPushButton::clicked, this, &TfrmDigitacaoComplementar::RzBitBtn2Click);

  // A fixed dialog: its size is what its contents ask for.
  layout()->setSizeConstraint(QLayout::SetFixedSize);
}

// Qt can send a show event more than once, for example after the window was hidden. FMostrado lets
// only the first one load the stored amounts, so later ones do not overwrite what was typed. It is
// set before FormShow so that a show event arriving during the load does not start another.
void TfrmDigitacaoComplementar::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (FMostrado) return;
  FMostrado = true;
  FormShow();
}

void TfrmDigitacaoComplementar::mostraValores(const TDigitacaoComplementar::TValores& valores) {
  for (size_t i = 0; i < Edits.size(); ++i)
    Edits[i]->setText(TDigitacaoComplementar::FormataValor(valores[i]));
}

// The boxes are filled whether or not the load worked, and before the warning, so the user reads
// the message with the resulting amounts already on screen.
void TfrmDigitacaoComplementar::FormShow() {
  TDigitacaoComplementar::TValores valores{};
  QString erro;
  const bool lido = FLogica.Carrega(valores, erro);
  mostraValores(valores);
  if (!lido)
    Aviso(QStringLiteral("Não foi possível ler os valores gravados em %1: %2\nOs campos foram zerados; ao "
                         "confirmar em OK o documento será substituído pelos valores da tela.")
              .arg(QString::fromLatin1(TDigitacaoComplementar::kDocumento), erro),
          TMsgDlgType::mtWarning);
}

// Works in three stages: every box is parsed, then the signs are checked, then everything is
// stored in one call. A problem in the third box, for example, ends the loop at i = 2 with the
// focus there, and Grava is not reached, so a partly valid screen stores nothing.
void TfrmDigitacaoComplementar::RzBitBtn1Click() {
  TDigitacaoComplementar::TValores valores{};
  const auto& campos = TDigitacaoComplementar::Campos();
  for (size_t i = 0; i < Edits.size(); ++i) {
    const auto v = TDigitacaoComplementar::LeValor(Edits[i]->text());
    if (!v) {
      Aviso(QStringLiteral("Valor inválido no campo \"%1\"!").arg(QString::fromUtf8(campos[i].Rotulo)),
            TMsgDlgType::mtInformation);
      Edits[i]->setFocus();
      return;
    }
    valores[i] = *v;
  }
  // The result is a field index, where 0 means the first field, so the test is >= 0 and a negative
  // result means no amount was below zero.
  if (const int neg = TDigitacaoComplementar::PrimeiroNegativo(valores); neg >= 0) {
    Aviso(TDigitacaoComplementar::MsgNegativo(neg), TMsgDlgType::mtInformation);
    Edits[static_cast<size_t>(neg)]->setFocus();
    return;
  }
  QString erro;
  // A failed store leaves the window open with the typed text untouched, so the user can try
  // again.
  if (!FLogica.Grava(valores, erro)) {
    Aviso(QStringLiteral("Erro: ") + erro, TMsgDlgType::mtInformation);
    return;
  }
  // Puts the amounts back in the form FormataValor gives them, replacing the way they were typed.
  // The window stays open after storing.
  mostraValores(valores);
  Aviso(QString::fromUtf8(TDigitacaoComplementar::kMsgSalvo), TMsgDlgType::mtInformation);
}

void TfrmDigitacaoComplementar::RzBitBtn2Click() { reject(); }
