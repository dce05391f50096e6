// TFDefineAssina: see TFDefineAssina.h.
#include "core/reporting/TFDefineAssina.h"

#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/MessageService.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Returns the button pressed, so callers that ask a question compare it with mrYes; plain notices
// ignore it.
int caixa(const QString& titulo, const QString& texto, TMsgDlgType tipo, TMsgDlgButtons botoes = mbOK,
          TMsgDlgBtn padrao = mbOK) {
  return messageService().Show({titulo, texto, tipo, botoes, padrao});
}

// Builds an edit that turns typing into capitals. A max of 0 or less keeps Qt's own length limit.
QLineEdit* maiusculas(QWidget* parent, const QString& nome, int max) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(nome);
  if (max > 0) e->setMaxLength(max);
  // textEdited is sent only for changes made by the user, so the setText inside does not call this
  // again, and texts loaded by mostraBlocos are not converted.
  QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
    // setText moves the cursor to the end, so its position is saved and put back; otherwise typing
    // in the middle of a name would jump to the end after each letter.
    const int pos = e->cursorPosition();
    e->setText(t.toUpper());
    e->setCursorPosition(pos);
  });
  return e;
}

}  // namespace

// Only builds the widgets and connections; the data is read by Inicia when the window is first
// shown. dm and assinaturas are held by reference and must outlive the window.
TFDefineAssina::TFDefineAssina(Tdm& dm, TAssinaturas& assinaturas, QWidget* parent)
    : TForm(parent), dm_(dm), assin_(assinaturas) {
  setObjectName(QStringLiteral("FDefineAssina"));
  setWindowTitle(QStringLiteral("Definições de Assinaturas para os Relatórios"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint);
  resize(900, 270);
  auto* lay = new QVBoxLayout(this);
  auto* titulo = new QLabel(QStringLiteral("Definições de Assinaturas para os Relatórios"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  lay->addWidget(titulo);

  auto* linha = new QHBoxLayout;
  linha->addWidget(new QLabel(QStringLiteral("Entidade:"), this));
  cboEmp = new QComboBox(this);
  cboEmp->setObjectName(QStringLiteral("cboEmp"));
  cboEmp->setMaxVisibleItems(15);
  linha->addWidget(cboEmp, 1);
  chkInformarUnidade = new QCheckBox(QStringLiteral("Informar Unidade"), this);
  chkInformarUnidade->setObjectName(QStringLiteral("chkInformarUnidade"));
  linha->addWidget(chkInformarUnidade);
  pnlUnidade = new QWidget(this);
  pnlUnidade->setObjectName(QStringLiteral("pnlUnidade"));
  auto* lu = new QHBoxLayout(pnlUnidade);
  lu->setContentsMargins(0, 0, 0, 0);
  lu->addWidget(new QLabel(QStringLiteral("Unidade:"), pnlUnidade));
  cboUnidade = new QComboBox(pnlUnidade);
  cboUnidade->setObjectName(QStringLiteral("cboUnidade"));
  lu->addWidget(cboUnidade, 1);
  linha->addWidget(pnlUnidade, 1);
  lay->addLayout(linha);

  auto* blocos = new QHBoxLayout;
  const QString titulos[3] = {QStringLiteral("Assinatura da Esquerda"),
                              QStringLiteral("Assinatura do Centro"),
                              QStringLiteral("Assinatura da Direita")};
  for (int i = 0; i < 3; ++i) {
    // Turns "ESQUERDA" into "Esquerda", giving object names such as edtNomeEsquerda.
    const QString sufixo = TAssinaturas::Regioes()[i].at(0) + TAssinaturas::Regioes()[i].mid(1).toLower();
    auto* g = new QGroupBox(titulos[i], this);
    g->setObjectName(QStringLiteral("pnl") + sufixo);
    auto* f = new QFormLayout(g);
    chkMostrar[i] = new QCheckBox(QStringLiteral("Mostrar Assinatura no Relatorio"), g);
    chkMostrar[i]->setObjectName(QStringLiteral("chkMostrar") + sufixo);
    chkMostrar[i]->setChecked(true);
    f->addRow(chkMostrar[i]);
    cboTipo[i] = new QComboBox(g);
    cboTipo[i]->setObjectName(QStringLiteral("cboTipo") + sufixo);
    // The items follow the order of Papeis, so the combo index is itself the role number that goes
    // to Pessoa and into Tipo.
    cboTipo[i]->addItems(TAssinaturas::Papeis());
    f->addRow(QStringLiteral("Redefinir para:"), cboTipo[i]);
    edtNome[i] = maiusculas(g, QStringLiteral("edtNome") + sufixo, 46);
    edtCargo[i] = maiusculas(g, QStringLiteral("edtCargo") + sufixo, 46);
    edtCPF[i] = maiusculas(g, QStringLiteral("edtCPF") + sufixo, 20);
    f->addRow(QStringLiteral("Nome:"), edtNome[i]);
    f->addRow(QStringLiteral("Cargo:"), edtCargo[i]);
    f->addRow(QStringLiteral("CPF:"), edtCPF[i]);
    blocos->addWidget(g);
    // activated is sent only when the user picks an item, so mostraBlocos can set the combo
    // without overwriting the stored texts with registry data. i is captured by value because the
    // loop variable is gone when the signal arrives.
    connect(cboTipo[i], qOverload<int>(&QComboBox::activated), this, [this, i](int) { cboTipo_Change(i); });
  }
  lay->addLayout(blocos);

  auto* botoes = new QHBoxLayout;
  botoes->addStretch();
  btnConfirmar = new QPushButton(QStringLiteral("Confirmar"), this);
  btnConfirmar->setObjectName(QStringLiteral("btnConfirmar"));
  btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
  btnFechar->setObjectName(QStringLiteral("btnFechar"));
  botoes->addWidget(btnConfirmar);
  botoes->addWidget(btnFechar);
  lay->addLayout(botoes);

  // The unit controls start hidden because the window opens on the consolidated entity, which has
  // no units to choose; preencheUnidades shows them when they apply.
  chkInformarUnidade->hide();
  pnlUnidade->hide();
  connect(cboEmp, qOverload<int>(&QComboBox::activated), this, &TFDefineAssina::cboEmp_Change);
  connect(cboUnidade, qOverload<int>(&QComboBox::activated), this, &TFDefineAssina::cboUnidade_Change);
  connect(chkInformarUnidade, &QCheckBox::toggled, pnlUnidade, &QWidget::setVisible);
  connect(btnConfirmar, &QPushButton::clicked, this, &TFDefineAssina::btnConfirmar_Click);
  connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
}

// The dataset belongs to the shared TAssinaturas and not to this window. Once it is closed here,
// Le finds no rows until Carrega runs again.
TFDefineAssina::~TFDefineAssina() { assin_.CdsAssinatura.Close(); }

void TFDefineAssina::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // A window can be hidden and shown several times; the flag keeps a later show from resetting the
  // selected entity and what was typed.
  if (!iniciada_) Inicia();
}

// Each item carries the entity code as its data, and cboEmp_Change reads that instead of parsing
// the label. An empty TABEMPRESA leaves the list empty, without even the consolidated line.
void TFDefineAssina::preencheEmpresas() {
  cboEmp->clear();
  dm_.garanteConexao();
  TFDQuery q(&dm_.Conexao);
  q.Open(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
  if (q.Eof()) return;
  cboEmp->addItem(QStringLiteral("0 - CONSOLIDADO"), 0);
  for (; !q.Eof(); q.Next()) {
    const int codigo = q.Fields(0).AsInteger();
    // Code 3 with the name "Câmara" is shown as "3 - CÂMARA".
    cboEmp->addItem((QString::number(codigo) + QStringLiteral(" - ") + q.Fields(1).AsString()).toUpper(),
                    codigo);
  }
}

// Offers units only for a real entity, and only when BD_Usa_TCE_RR says so. It reads VarCodEMP, so
// that must be set before the call.
void TFDefineAssina::preencheUnidades() {
  chkInformarUnidade->hide();
  pnlUnidade->hide();
  if (VarCodEMP == u"0" || !dm_.BD_Usa_TCE_RR()) return;
  chkInformarUnidade->show();
  // The check box keeps its state from one entity to the next, so the panel follows it instead of
  // always starting hidden.
  pnlUnidade->setVisible(chkInformarUnidade->isChecked());
  cboUnidade->clear();
  TFDQuery q(&dm_.Conexao);
  // The join with DESDIS repeats a unit for each of its rows there, and DISTINCT brings it back to
  // one line. Only units with a DESDIS row of this entity and EXTRA 'N' are listed.
  q.setSQL(
      QStringLiteral("SELECT DISTINCT TABUNIDADE.CODLO, TABUNIDADE.NOME FROM TABUNIDADE INNER JOIN DESDIS ON "
                     "DESDIS.FK_TABUNIDADE = TABUNIDADE.PK_TABUNIDADE WHERE DESDIS.EXTRA = 'N' AND "
                     "DESDIS.EMPRESA = :EMPRESA ORDER BY 1"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(VarCodEMP.toInt());
  q.Open();
  if (q.Eof()) return;
  // The empty data of this first item is the unit code of the entity's own row, so choosing it
  // shows and saves the signatures of the entity.
  cboUnidade->addItem(QStringLiteral("      ASSUME ASSINATURA DA ENTIDADE"), QString());
  for (; !q.Eof(); q.Next())
    cboUnidade->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                        q.Fields(0).AsString().trimmed());
}

// Reads the document again each time, which also drops a row that a failed save had left only in
// memory. comTratamento decides whether a failure offers to erase the document or is only
// reported.
void TFDefineAssina::carrega(bool comTratamento) {
  QString erro;
  if (assin_.Carrega(&erro) != TAssinaturas::TCarga::Erro) return;
  if (!comTratamento) {
    caixa(QStringLiteral("Erro"), QStringLiteral("Não foi possível carregar as assinaturas!\r\nErro:") + erro,
          TMsgDlgType::mtError);
    return;
  }
  // Erasing affects the signatures of every entity, since they share one document. For that reason
  // No is the default button.
  const int r =
      caixa(QStringLiteral("Atenção"),
            QStringLiteral("Ocorreu um problema ao tentar carregar as assinaturas!") + u'\r' +
                QStringLiteral("Erro:") + erro + u'\r' +
                QStringLiteral("Deseja que o sistema apague as assinaturas atuais para corrigir o problema?"),
            TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo);
  if (r != mrYes) return;  // the stored document stays as it is
  if (!assin_.Recria()) {
    caixa(QStringLiteral("Erro"),
          QStringLiteral("Não foi possível apagar as assinaturas!\r\nErro:") + assin_.ErroGravacao(),
          TMsgDlgType::mtError);
    return;
  }
  caixa(
      QStringLiteral("Atenção"),
      QStringLiteral(
          "As assinaturas foram apagadas para tentar corrigir o problema! Informe novamente as assinaturas!"),
      TMsgDlgType::mtWarning);
}

// The load must come before mostraBlocos, which reads the dataset through Le. "0" matches the
// first item of the list, the consolidated line.
void TFDefineAssina::Inicia() {
  // Set before any work, so a show event that arrives while a message of carrega is open does not
  // start the setup again.
  iniciada_ = true;
  pnlUnidade->hide();
  preencheEmpresas();
  if (cboEmp->count() > 0) cboEmp->setCurrentIndex(0);
  VarCodEMP = QStringLiteral("0");
  VarCodUNIDADE.clear();
  carrega(true);
  mostraBlocos(-1);
}

// With -1 it refreshes all three blocks and their role combos. With 0 to 2 it restores one block
// from the stored row and leaves its combo alone, since the user has just changed it.
void TFDefineAssina::mostraBlocos(int regiao) {
  TBlocoAssinatura blocos[3];
  const bool achou = assin_.Le(VarCodEMP, VarCodUNIDADE, blocos);
  for (int i = 0; i < 3; ++i) {
    if (regiao >= 0 && regiao != i) continue;
    chkMostrar[i]->setChecked(achou ? blocos[i].Faz : true);
    edtNome[i]->setText(achou ? blocos[i].Nome : QString());
    edtCargo[i]->setText(achou ? blocos[i].Cargo : QString());
    edtCPF[i]->setText(achou ? blocos[i].CPF : QString());
    if (regiao < 0) cboTipo[i]->setCurrentIndex(achou ? blocos[i].Tipo : 0);
  }
}

void TFDefineAssina::cboEmp_Change() {
  VarCodEMP = QString::number(cboEmp->currentData().toInt());
  // A unit code belongs to one entity, so it is cleared before the load; otherwise the new entity
  // would be searched with the old unit.
  VarCodUNIDADE.clear();
  carrega(false);
  mostraBlocos(-1);
  // Comes last and refills the unit list, whose first item has empty data and so agrees with the
  // unit cleared above.
  preencheUnidades();
}

// The key is trimmed as in the item data. An empty one, from the first item, brings back the
// entity's own row.
void TFDefineAssina::cboUnidade_Change() {
  VarCodUNIDADE = cboUnidade->currentData().toString().trimmed();
  carrega(false);
  mostraBlocos(-1);
}

// Copies the chosen role's person from the registry into the edits only; nothing is stored until
// Confirmar, and the user can still change the texts.
void TFDefineAssina::cboTipo_Change(int regiao) {
  const int papel = cboTipo[regiao]->currentIndex();
  QString nome, cargo, cpf;
  // The index is tested first, so the empty role makes no query. Choosing it undoes unsaved edits
  // in that block by showing the stored texts again.
  if (papel <= 0 || !assin_.Pessoa(VarCodEMP, papel, nome, cargo, cpf)) {
    mostraBlocos(regiao);  // the consolidated line has no registry row
    return;
  }
  edtNome[regiao]->setText(nome);
  edtCargo[regiao]->setText(cargo);
  edtCPF[regiao]->setText(cpf);
}

// Takes all three blocks from the widgets, whichever were changed, and saves them under the
// current entity and unit. The window stays open after success or failure, so a failed save can be
// tried again without retyping.
void TFDefineAssina::btnConfirmar_Click() {
  TBlocoAssinatura blocos[3];
  for (int i = 0; i < 3; ++i) {
    blocos[i].Faz = chkMostrar[i]->isChecked();
    blocos[i].Nome = edtNome[i]->text();
    blocos[i].Cargo = edtCargo[i]->text();
    blocos[i].CPF = edtCPF[i]->text();
    blocos[i].Tipo = cboTipo[i]->currentIndex();
  }
  if (!assin_.Grava(VarCodEMP, VarCodUNIDADE, blocos)) {
    caixa(QStringLiteral("Erro"),
          QStringLiteral("Não foi possível salvar as assinaturas! Tente novamente.\r\nErro: ") +
              assin_.ErroGravacao(),
          TMsgDlgType::mtError);
    return;
  }
  caixa(QStringLiteral("Atenção"), QStringLiteral("Salvo com Sucesso!"), TMsgDlgType::mtInformation);
}
