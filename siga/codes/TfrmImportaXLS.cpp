/*
 * Builds a dialog that gathers a spreadsheet path, a target folder and one of four tables, and
 * passes them with the exercise to TImportaXLS::Gera. The generation runs inside the button's
 * click handler, on the window's own thread, and reports back through a callback that moves the
 * progress bar and the status text. Its result then decides between a warning with the error text
 * and a success message.
 */
#include "siga/codes/TfrmImportaXLS.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

#include "core/data/Tdm.h"
#include "siga/codes/TJanelaCodigos.h"

// Only a reference to dados is kept, and Exercicio reads it at each generation, so it must outlive
// the dialog.
TfrmImportaXLS::TfrmImportaXLS(Tdm& dados, QWidget* parent) : QDialog(parent), FDm(dados) {
  setObjectName(QStringLiteral("frmImportaXLS"));
  setWindowTitle(QStringLiteral("frmImportaXLS"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(QStringLiteral("Selecione o Arquivo XLS"), this));
  auto* h = new QHBoxLayout;
  edCaminho = new QLineEdit(this);
  edCaminho->setObjectName(QStringLiteral("edCaminho"));
  BitLocalizar = new QPushButton(QStringLiteral("..."), this);
  BitLocalizar->setObjectName(QStringLiteral("BitLocalizar"));
  h->addWidget(edCaminho, 1);
  h->addWidget(BitLocalizar);
  v->addLayout(h);
  v->addWidget(new QLabel(QStringLiteral("Salvar Arquivo em:"), this));
  edSalvar = new QLineEdit(QDir::toNativeSeparators(QDir::homePath() + u'/'), this);
  edSalvar->setObjectName(QStringLiteral("edSalvar"));
  v->addWidget(edSalvar);
  auto* grupo = new QGroupBox(this);
  auto* g = new QHBoxLayout(grupo);
  // Creates each option inside the same group box. Radio buttons that share a parent exclude one
  // another, so checking one clears the others without further code.
  auto radio = [&](const char* nome, const char* texto) {
    auto* r = new QRadioButton(QString::fromUtf8(texto), grupo);
    r->setObjectName(QString::fromLatin1(nome));
    g->addWidget(r);
    return r;
  };
  RbRec = radio("RbRec", "Receitas");
  RbDesp = radio("RbDesp", "Despesas");
  RbFontes = radio("RbFontes", "Fontes");
  RbPC = radio("RbPC", "Plano de Contas");
  RbRec->setChecked(true);
  v->addWidget(grupo);
  RzProgressBar1 = new QProgressBar(this);
  RzProgressBar1->setObjectName(QStringLiteral("RzProgressBar1"));
  v->addWidget(RzProgressBar1);
  auto* b = new QHBoxLayout;
  b->addStretch();
  BitAgis = new QPushButton(QStringLiteral("Gerar Arquivos XML"), this);
  BitAgis->setObjectName(QStringLiteral("BitAgis"));
  BitSair = new QPushButton(QStringLiteral("Sai&r"), this);
  BitSair->setObjectName(QStringLiteral("BitSair"));
  b->addWidget(BitAgis);
  b->addWidget(BitSair);
  v->addLayout(b);
  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  v->addWidget(StatusBar1);
  connect(BitLocalizar, &QPushButton::clicked, this, &TfrmImportaXLS::BitLocalizarClick);
  connect(BitAgis, &QPushButton::clicked, this, &TfrmImportaXLS::BitAgisClick);
  connect(BitSair, &QPushButton::clicked, this, &QDialog::close);
}

// The client record wins when it exists and its exercise is not empty; otherwise the data module's
// own exercise is used. Text that is not a number becomes 0, and a non-empty client text of that
// kind does not fall back to the second source.
int TfrmImportaXLS::Exercicio() const {
  if (FDm.CadCli && !FDm.CadCli->Exercicio().isEmpty()) return FDm.CadCli->Exercicio().toInt();
  return FDm.DMExercicio.toInt();
}

void TfrmImportaXLS::BitLocalizarClick() {
  const QString f = QFileDialog::getOpenFileName(
      this, QString(), QString(), QStringLiteral("Planilhas (*.xlsx *.xls);;Todos os arquivos (*)"));
  // Cancelling the file dialog gives an empty name, and the path already in the box is then kept.
  if (!f.isEmpty()) edCaminho->setText(f);
  edCaminho->setFocus();
}

void TfrmImportaXLS::BitAgisClick() {
  using T = TImportaXLS::TTabela;
  // RbRec is not tested: Receitas is the result when none of the other three is checked, which
  // matches the option selected at start.
  const T tabela = RbDesp->isChecked()     ? T::Despesas
                   : RbFontes->isChecked() ? T::Fontes
                   : RbPC->isChecked()     ? T::PlanoContas
                                           : T::Receitas;
  TImportaXLS importa;
  QString erro;
  const bool ok = importa.Gera(tabela, Exercicio(), edCaminho->text().trimmed(), edSalvar->text().trimmed(),
                               erro, [this](int linha, int total, const QString& texto) {
                                 // The maximum goes first because QProgressBar ignores a value
                                 // outside its range. With the initial maximum of 100, row 250 of
                                 // 400 would be dropped if the value were set before the maximum.
                                 RzProgressBar1->setMaximum(total);
                                 RzProgressBar1->setValue(linha);
                                 StatusBar1->showMessage(texto);
                                 // Gera holds the thread until it ends, so pending events are
                                 // handled here to let the bar and the status text repaint between
                                 // rows.
                                 QCoreApplication::processEvents();
                               });
  // Runs on success and failure alike, so no row text from the callback stays behind the closing
  // message.
  StatusBar1->clearMessage();
  if (!ok) {
    Caixa(erro, TMsgDlgType::mtWarning, QStringLiteral("Atenção"));
    return;
  }
  Caixa(QString::fromUtf8(TImportaXLS::kMsgSucesso), TMsgDlgType::mtInformation, QStringLiteral("Atenção"));
}
