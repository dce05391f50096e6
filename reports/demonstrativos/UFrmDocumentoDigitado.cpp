// The entry window of a typed demonstrative: see UFrmDocumentoDigitado.h.
#include "reports/demonstrativos/UFrmDocumentoDigitado.h"

#include "core/services/Mensagens.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

void avisoTitulado(const QString& texto) {
  TMessageRequest r;
  r.Caption = QStringLiteral("Aviso");
  r.Text = texto;
  r.Type = TMsgDlgType::mtInformation;
  r.Buttons = mbOK;
  r.DefaultButton = mbOK;
  messageService().Show(r);
}

// Turns a stored value into cell text, and valor below turns it back, so the two must agree on
// formats. Null shows as an empty cell, and the decimal point of an amount becomes a comma.
QString texto(const TCampoDocumento& c, const QVariant& v) {
  if (v.isNull()) return {};
  switch (c.Tipo) {
    case TFieldType::ftDate:
      return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case TFieldType::ftCurrency:
      return v.value<Currency>().toString().replace(u'.', u',');
    default:
      return v.toString();
  }
}

// Text that does not parse becomes a null value without a message: "31/02/2024" in a date field
// gives null, exactly as an empty cell does.
QVariant valor(const TCampoDocumento& c, const QString& t) {
  if (t.isEmpty()) return {};
  switch (c.Tipo) {
    case TFieldType::ftDate: {
      const QDate d = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
      return d.isValid() ? QVariant(d) : QVariant();
    }
    case TFieldType::ftInteger: {
      bool ok = false;
      const int n = t.toInt(&ok);
      return ok ? QVariant(n) : QVariant();
    }
    case TFieldType::ftCurrency: {
      // The dots go first, as thousands separators, and then the comma becomes the decimal point:
      // "1.234,50" becomes "1234.50". In the opposite order the new decimal point would be removed
      // too. A dot typed in a cell is therefore never a decimal sign.
      const auto v = Currency::fromString(QString(t).remove(u'.').replace(u',', u'.'));
      return v ? QVariant::fromValue(*v) : QVariant();
    }
    default:
      // Text is cut to the field's size without a message; a size of zero or less means no limit.
      return t.left(c.Tamanho > 0 ? c.Tamanho : t.size());
  }
}

QPushButton* botao(const QString& t, QWidget* pai, QHBoxLayout* l) {
  auto* b = new QPushButton(t, pai);
  l->addWidget(b);
  return b;
}

}  // namespace

TFrmDocumentoDigitado::TFrmDocumentoDigitado(Tdm& dm, const TDescricaoDocumento& descricao,
                                             const QString& pasta, QWidget* parent)
    : TForm(parent, Qt::Dialog | Qt::FramelessWindowHint), Dados(dm, descricao, pasta) {
  setObjectName(QStringLiteral("FrmDocumentoDigitado"));
  setModal(true);
  auto* v = new QVBoxLayout(this);
  PnTitulo = new QLabel(QString::fromUtf8(descricao.Titulo), this);
  PnTitulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
  v->addWidget(PnTitulo);
  auto* barraEntidade = new QWidget(this);
  auto* he = new QHBoxLayout(barraEntidade);
  he->setContentsMargins(0, 0, 0, 0);
  he->addWidget(new QLabel(QStringLiteral("Entidade"), barraEntidade));
  lblEnt = new QLabel(barraEntidade);
  lblEntNome = new QLabel(barraEntidade);
  he->addWidget(lblEnt);
  he->addWidget(lblEntNome, 1);
  barraEntidade->setVisible(descricao.PorEntidade);
  v->addWidget(barraEntidade);
  auto* hb = new QHBoxLayout;
  BtnAlterar = botao(descricao.Digitacao ? QStringLiteral("Digitar") : QStringLiteral("Alterar"), this, hb);
  BtnIncluir = botao(QStringLiteral("Incluir"), this, hb);
  BtnExcluir = botao(QStringLiteral("Excluir"), this, hb);
  btnCarregar = botao(QStringLiteral("Carregar Valor Balanço"), this, hb);
  hb->addStretch(1);
  BtnIncluir->setVisible(descricao.Incluir);
  btnCarregar->setVisible(descricao.Carregar);
  v->addLayout(hb);
  if (descricao.TituloGrade) v->addWidget(new QLabel(QString::fromUtf8(descricao.TituloGrade), this));
  QStringList cabecas;
  for (const TCampoDocumento& c : descricao.Campos)
    if (c.Titulo) {
      // Position in FColunas is the grid's column number, and fields without a title get no
      // column. The pointers refer to the description's own fields, so these must outlive the
      // window.
      FColunas.push_back(&c);
      cabecas << QString::fromUtf8(c.Titulo);
    }
  GridResumo = new QTableWidget(0, static_cast<int>(cabecas.size()), this);
  GridResumo->setObjectName(QStringLiteral("GridResumo"));
  GridResumo->setHorizontalHeaderLabels(cabecas);
  GridResumo->setAlternatingRowColors(true);
  GridResumo->setStyleSheet(
      QStringLiteral("alternate-background-color: #EAF4EA; selection-background-color: #66CCFF; "
                     "selection-color: black;"));
  GridResumo->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(GridResumo, 1);
  auto* hf = new QHBoxLayout;
  hf->addStretch(1);
  btnok = botao(QStringLiteral("&Confirmar"), this, hf);
  btncancel = botao(QStringLiteral("Fecha&r"), this, hf);
  v->addLayout(hf);
  connect(BtnAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
  connect(BtnIncluir, &QPushButton::clicked, this, [this] { Incluir(); });
  connect(BtnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
  connect(btnCarregar, &QPushButton::clicked, this, [this] { Carregar(); });
  connect(btnok, &QPushButton::clicked, this, [this] { Confirmar(); });
  connect(btncancel, &QPushButton::clicked, this, [this] { Fechar(); });
  resize(760, 420);
}

// Blank text becomes "0", while other text is kept as given, without trimming.
void TFrmDocumentoDigitado::SetEntidade(const QString& valor) {
  Entidade = valor.trimmed().isEmpty() ? QStringLiteral("0") : valor;
}

void TFrmDocumentoDigitado::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  // A window can receive a show event more than once. Loading on the first one alone keeps a later
  // one from replacing what is being typed.
  if (FAberto) return;
  FAberto = true;
  // Entidade is public and may have been set directly, so it passes through SetEntidade once more
  // to turn a blank into "0". Dados must have the entity before Abre loads its rows.
  SetEntidade(Entidade);
  Dados.Entidade = Entidade;
  Dados.Abre();
  mostra();
  modo(false);
}

// Rebuilds the grid from Dados. Text typed since the last recolhe is lost here, so callers that
// want to keep it must collect it first.
void TFrmDocumentoDigitado::mostra() {
  const int linhas = static_cast<int>(Dados.Linhas().size());
  GridResumo->setRowCount(linhas);
  for (int l = 0; l < linhas; ++l)
    for (int c = 0; c < static_cast<int>(FColunas.size()); ++c)
      GridResumo->setItem(l, c, new QTableWidgetItem(texto(*FColunas[c], Dados.Valor(l, FColunas[c]->Nome))));
}

// The grid's cells back into the entity's rows; rows added in the grid
// become new rows of the entity.
void TFrmDocumentoDigitado::recolhe() {
  while (Dados.Linhas().size() < GridResumo->rowCount()) Dados.Inclui();
  for (int l = 0; l < GridResumo->rowCount(); ++l)
    for (int c = 0; c < static_cast<int>(FColunas.size()); ++c) {
      // A cell that was never filled has no item, as in the rows that Alterar and Incluir add. It
      // is read as empty text and so gives null.
      const QTableWidgetItem* it = GridResumo->item(l, c);
      Dados.DefineValor(l, FColunas[c]->Nome, valor(*FColunas[c], it ? it->text().trimmed() : QString()));
    }
}

// The one place that switches between viewing and editing. For a Digitacao document the confirm
// button and the text of the close button stay as they were built, since Confirmar also works
// there outside editing and closing saves.
void TFrmDocumentoDigitado::modo(bool editando) {
  FEditando = editando;
  const bool digitacao = Dados.Descricao.Digitacao;
  BtnAlterar->setEnabled(!editando);
  BtnIncluir->setEnabled(!editando);
  BtnExcluir->setEnabled(!editando);
  btnCarregar->setEnabled(editando);
  if (!digitacao) {
    btnok->setEnabled(editando);
    btncancel->setText(editando ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
  }
  GridResumo->setEditTriggers(editando ? QAbstractItemView::AllEditTriggers
                                       : QAbstractItemView::NoEditTriggers);
}

void TFrmDocumentoDigitado::Alterar() {
  modo(true);
  // An empty document gets one blank row to type in. It exists in the grid alone until recolhe
  // adds a matching row to Dados.
  if (GridResumo->rowCount() == 0) GridResumo->setRowCount(1);
  if (GridResumo->currentRow() < 0) GridResumo->setCurrentCell(0, 0);
}

void TFrmDocumentoDigitado::Incluir() {
  modo(true);
  // The new row is in the grid alone at first, so going back with "Cancelar" drops it when mostra
  // sets the row count from Dados again.
  GridResumo->setRowCount(GridResumo->rowCount() + 1);
  GridResumo->setCurrentCell(GridResumo->rowCount() - 1, 0);
}

void TFrmDocumentoDigitado::Excluir() {
  const int l = GridResumo->currentRow();
  // The index is used on the rows of Dados, so a missing selection (-1) or a row that exists in
  // the grid alone is ignored.
  if (l < 0 || l >= Dados.Linhas().size()) return;
  Dados.Exclui(l);
  mostra();
}

void TFrmDocumentoDigitado::Confirmar() {
  if (!FEditando && !Dados.Descricao.Digitacao) return;
  recolhe();
  // When Salva returns false the window stays in its present mode with the typed text still in the
  // grid, so the user can correct it and confirm again.
  if (!Dados.Salva()) return;
  avisoTitulado(MsgSalvo());
  Dados.Abre();
  mostra();
  modo(false);
}

void TFrmDocumentoDigitado::Fechar() {
  // The same button cancels or closes. While editing a document that is not Digitacao, it reloads
  // the rows and leaves the window open; a second click then closes it.
  if (FEditando && !Dados.Descricao.Digitacao) {
    // "Cancelar": what was not confirmed is dropped.
    Dados.Abre();
    mostra();
    modo(false);
    return;
  }
  // Only a Digitacao document can still be editing at this point, and closing it confirms what was
  // typed.
  if (FEditando) Confirmar();
  close();
}

void TFrmDocumentoDigitado::Carregar() {
  if (!FEditando) return;
  if (Pergunta(PerguntaCarregar(), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes) return;
  // The period's date comes with dots, "31.12.2024", unlike the dates in the cells, which use
  // slashes.
  const QDate fim = QDate::fromString(DataFinal.trimmed(), QStringLiteral("dd.MM.yyyy"));
  if (!fim.isValid()) {
    Aviso(QStringLiteral("Data final inválida: \"%1\"!").arg(DataFinal), TMsgDlgType::mtWarning);
    return;
  }
  // Typed text must be in Dados before the balance values are loaded, because mostra then rebuilds
  // the grid from Dados and would otherwise bring back the older values.
  recolhe();
  Dados.CarregaBalanco(fim);
  mostra();
  Mensagem(MsgCarregado(), TMsgDlgType::mtInformation, mbOK);
}
