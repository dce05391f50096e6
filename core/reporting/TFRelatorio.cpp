// TFRelatorio: see TFRelatorio.h.
#include "core/reporting/TFRelatorio.h"

#include "core/data/FirebirdError.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportXml.h"
#include "core/reporting/TFDesenhoRelatorio.h"
#include "core/reporting/TFRelatorioImp.h"
#include "core/services/MessageService.h"
#include "core/services/TrataErroBanco.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Manages the stored layout variants of one form's report: lists them, previews the first page and
// lets the user add, edit, copy, rename, delete, export and import them. Formulario and Relatorio
// must be set before the window is shown, since the first show fills the list from them. A variant
// is loaded into Relatorio, the caller's own report, and previews, edits and exports work on that
// object. Changes go to the store at once through armazena, which reports database errors and
// remembers them for "Ok"; PreencheLista then rebuilds the tree and linhas_ together.
int caixa(const QString& titulo, const QString& texto, TMsgDlgType tipo, TMsgDlgButtons botoes = mbOK,
          TMsgDlgBtn padrao = mbOK) {
  return messageService().Show({titulo, texto, tipo, botoes, padrao});
}

const QString kQuebra = QStringLiteral("\r\n");

// Drops the characters instead of replacing them: "Vendas 01/2024 (A4)" becomes "Vendas 012024
// A4.RTM". Dots go too, so the only one left is that of the extension.
QString nomeArquivoSugerido(const QString& nome) {
  // Characters that a file name of the suite's machines cannot carry.
  static const QString proibidos = QStringLiteral(",.:/*-´\"()[]{}|");
  QString s;
  for (QChar c : nome)
    if (!proibidos.contains(c)) s += c;
  return s + QStringLiteral(".RTM");
}

}  // namespace

// Gives the store the two windows it opens through callbacks. The parent pointer is kept in both,
// so it must stay valid for as long as the store may call them. exibeModal, when given, shows the
// manager in place of exec.
void InstalaJanelasRelatorios(TdmRelatorios& store, QWidget* parent,
                              std::function<int(QDialog*)> exibeModal) {
  store.EscolheLayout = [parent](const QList<TLayoutRelatorio>& rows) {
    TFRelatorioImp imp(parent);
    for (const TLayoutRelatorio& r : rows) imp.AdicionaLinha(r.Nome, r.Modificado);
    imp.exec();
    // The answer is read from the dialog after it closes; the result of exec is not used.
    return imp.Selecionado();
  };
  store.AbreGerenciador = [parent, exibeModal](TdmRelatorios& s, const QString& form, TReport& rel,
                                               TReport& original) {
    TFRelatorio w(s, parent);
    // Set before the window is shown, because showEvent reads the form and the report's name to
    // fill the list.
    w.Formulario = form;
    w.Relatorio = &rel;
    w.Rel_Original = &original;
    if (exibeModal)
      exibeModal(&w);
    else
      w.exec();
  };
}

// Builds the widgets and connects them, but reads nothing from the store: the form and report are
// not known yet. The dialogs are reached through function members, so a caller can replace them
// after construction.
TFRelatorio::TFRelatorio(TdmRelatorios& store, QWidget* parent) : TForm(parent), store_(store) {
  setObjectName(QStringLiteral("FRelatorio"));
  setWindowTitle(QStringLiteral("KALO 8.0"));
  resize(640, 450);
  auto* lay = new QVBoxLayout(this);
  lblTitulo = new QLabel(QStringLiteral("   GERENCIADOR DE RELATÓRIOS"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lay->addWidget(lblTitulo);

  auto* barra = new QHBoxLayout;
  // Takes the member pointer by reference, so that the button made here is the one the connections
  // below use.
  auto botao = [&](QPushButton*& b, const char* nome, const QString& texto, QLayout* onde) {
    b = new QPushButton(texto, this);
    b->setObjectName(QString::fromLatin1(nome));
    onde->addWidget(b);
  };
  botao(btnIncluir, "btnIncluir", QStringLiteral("Incluir"), barra);
  botao(btnAlterar, "btnAlterar", QStringLiteral("Alterar"), barra);
  botao(btnExcluir, "btnExcluir", QStringLiteral("Excluir"), barra);
  botao(btnOpcoes, "btnOpcoes", QStringLiteral("Opções"), barra);
  botao(btnPadrao, "btnPadrao", QStringLiteral("Padrão"), barra);
  botao(btnOriginal, "btnOriginal", QStringLiteral("Original"), barra);
  barra->addStretch();
  lay->addLayout(barra);

  auto* banda = new QLabel(QStringLiteral("Selecione o Relatório Abaixo"), this);
  banda->setObjectName(QStringLiteral("lblSelecione"));
  lay->addWidget(banda);
  lvRelatorios = new QTreeWidget(this);
  lvRelatorios->setObjectName(QStringLiteral("lvRelatorios"));
  lvRelatorios->setHeaderLabels(
      {QStringLiteral("Nome do Relatório"), QStringLiteral("Data/Hora"), QStringLiteral("Padrão")});
  lvRelatorios->setColumnWidth(0, 420);
  lvRelatorios->setColumnWidth(1, 140);
  lvRelatorios->setRootIsDecorated(false);
  lvRelatorios->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lvRelatorios->setSelectionBehavior(QAbstractItemView::SelectRows);
  lay->addWidget(lvRelatorios, 1);

  ppViewer = new QScrollArea(this);
  ppViewer->setObjectName(QStringLiteral("ppViewer"));
  lblPagina = new QLabel(ppViewer);
  lblPagina->setObjectName(QStringLiteral("lblPagina"));
  lblPagina->setAlignment(Qt::AlignCenter);
  ppViewer->setWidget(lblPagina);
  // Lets the label fill the area when the page is smaller, so that its centre alignment takes
  // effect; a larger page gets scroll bars.
  ppViewer->setWidgetResizable(true);
  lay->addWidget(ppViewer, 2);

  auto* rodape = new QHBoxLayout;
  botao(btnZoomMenos, "btnZoomMenos", QStringLiteral("-"), rodape);
  botao(btnZoomMais, "btnZoomMais", QStringLiteral("+"), rodape);
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  rodape->addWidget(lblStatus, 1);
  botao(btnCancelar, "btnCancelar", QStringLiteral("Cancelar"), rodape);
  botao(btnOk, "btnOk", QStringLiteral("Ok"), rodape);
  botao(btnSair, "btnSair", QStringLiteral("Sair"), rodape);
  lay->addLayout(rodape);

  pmOpcoes = new QMenu(this);
  pmOpcoes->setObjectName(QStringLiteral("pmOpcoes"));
  pmOpcoes->addAction(QStringLiteral("Renomear"), this, &TFRelatorio::Renomear_Click)
      ->setObjectName(QStringLiteral("mnRenomear"));
  pmOpcoes->addSeparator();
  pmOpcoes->addAction(QStringLiteral("Copiar"), this, &TFRelatorio::Copiar_Click)
      ->setObjectName(QStringLiteral("mnCopiar"));
  pmOpcoes->addSeparator();
  pmOpcoes->addAction(QStringLiteral("Salvar em Arquivo"), this, &TFRelatorio::SalvarArquivo_Click)
      ->setObjectName(QStringLiteral("mnSalvarArquivo"));
  pmOpcoes->addAction(QStringLiteral("Carregar de Arquivo"), this, &TFRelatorio::CarregarArquivo_Click)
      ->setObjectName(QStringLiteral("mnCarregarArquivo"));

  connect(lvRelatorios, &QTreeWidget::itemClicked, this, &TFRelatorio::lvRelatorios_Click);
  connect(lvRelatorios, &QTreeWidget::itemDoubleClicked, this, &TFRelatorio::btnAlterar_Click);
  connect(btnIncluir, &QPushButton::clicked, this, &TFRelatorio::btnIncluir_Click);
  connect(btnAlterar, &QPushButton::clicked, this, &TFRelatorio::btnAlterar_Click);
  connect(btnExcluir, &QPushButton::clicked, this, &TFRelatorio::btnExcluir_Click);
  connect(btnOpcoes, &QPushButton::clicked, this, &TFRelatorio::btnOpcoes_Click);
  connect(btnPadrao, &QPushButton::clicked, this, &TFRelatorio::btnPadrao_Click);
  connect(btnOriginal, &QPushButton::clicked, this, &TFRelatorio::btnOriginal_Click);
  connect(btnOk, &QPushButton::clicked, this, &TFRelatorio::btnOk_Click);
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnZoomMais, &QPushButton::clicked, this, &TFRelatorio::btnZoomMais_Click);
  connect(btnZoomMenos, &QPushButton::clicked, this, &TFRelatorio::btnZoomMenos_Click);
  connect(btnCancelar, &QPushButton::clicked, this, &TFRelatorio::btnCancelar_Click);

  // valor is both the text first shown and the answer; it stays as it was when the user cancels.
  PedeTexto = [this](const QString& titulo, const QString& rotulo, QString& valor) {
    bool ok = false;
    const QString v = QInputDialog::getText(this, titulo, rotulo, QLineEdit::Normal, valor, &ok);
    if (ok) valor = v;
    return ok;
  };
  // A cancelled file dialog gives an empty path, which the callers take as "do nothing".
  PedeArquivo = [this](bool salvar, const QString& filtro, const QString& sugestao) {
    return salvar ? QFileDialog::getSaveFileName(this, QString(), sugestao, filtro)
                  : QFileDialog::getOpenFileName(this, QString(), QString(), filtro);
  };
  // The designer edits its own copy, so the report changes only when its "Ok" applies that copy.
  EditaLayout = [this](TReport& r) {
    TFDesenhoRelatorio ed(r, this);
    ed.setWindowState(Qt::WindowMaximized);
    return ed.exec() == QDialog::Accepted;
  };
  // "Ok" stays disabled until "Incluir" or "Original" enables it.
  btnOk->setEnabled(false);
  estadoEdicao(false);
}

// The report's name in upper case, which together with Formulario selects the variants in the
// store. Empty when no report is set.
QString TFRelatorio::componente() const { return Relatorio ? Relatorio->Name.toUpper() : QString(); }

void TFRelatorio::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // A window can be shown more than once; only the first time fills the list, unless a command has
  // filled it already.
  if (!preenchida_) PreencheLista();
}

void TFRelatorio::estadoEdicao(bool edicao) {
  // Only the status bar's "Cancelar" follows the browse and edit states.
  btnCancelar->setEnabled(!edicao);
}

// Replaces linhas_ and the tree's items, so pointers from selecionada are invalid afterwards and
// no row is left selected. Callers that want the row back use SelecionaLinha.
void TFRelatorio::PreencheLista() {
  preenchida_ = true;
  lvRelatorios->clear();
  try {
    linhas_ = store_.Variantes(Formulario, componente());
  } catch (const EDatabaseError& e) {
    // After a failed read both the rows and the tree are empty, so they still agree.
    linhas_.clear();
    TrataErroBanco(e.Message());
  }
  for (const TLayoutRelatorio& r : linhas_) {
    auto* it = new QTreeWidgetItem(lvRelatorios);
    // The name must go in unchanged, since selecionada finds the row again by this text.
    it->setText(0, r.Nome);
    it->setText(1, r.Modificado.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
    it->setText(2, r.Padrao);
  }
}

// Selects the first row whose name matches exactly, case included, and returns false when there is
// none.
bool TFRelatorio::SelecionaLinha(const QString& nome) {
  for (int i = 0; i < lvRelatorios->topLevelItemCount(); ++i)
    if (lvRelatorios->topLevelItem(i)->text(0) == nome) {
      lvRelatorios->setCurrentItem(lvRelatorios->topLevelItem(i));
      // selecionada requires the current item to be selected as well, so both are set.
      lvRelatorios->topLevelItem(i)->setSelected(true);
      return true;
    }
  return false;
}

// Returns a pointer into linhas_, valid only until the next PreencheLista, so callers copy the key
// or the row before they refresh. Null when there is no current row or it is no longer selected.
const TLayoutRelatorio* TFRelatorio::selecionada() const {
  const QTreeWidgetItem* it = lvRelatorios->currentItem();
  if (!it || !it->isSelected()) return nullptr;
  for (const TLayoutRelatorio& r : linhas_)
    if (r.Nome == it->text(0)) return &r;  // names alike: the first of them
  return nullptr;
}

// Loads the stored XML into Relatorio, replacing the layout it had. False, after an error box if
// the XML is refused, tells the caller not to preview, edit or export.
bool TFRelatorio::carregaVariante(const TLayoutRelatorio& row) {
  if (!Relatorio) return false;
  QString erro;
  if (!ReportXml::loadInto(*Relatorio, row.Layout, &erro)) {
    caixa(QStringLiteral("Erro"), TdmRelatorios::TextoLayoutInvalido(row.Nome, erro), TMsgDlgType::mtError);
    return false;
  }
  return true;
}

// Runs the report with its data and shows page 0 only. What the engine throws goes to the status
// label instead of a box.
void TFRelatorio::visualiza() {
  if (!Relatorio) return;
  try {
    const TReportDocument doc = TReportEngine(*Relatorio).run();
    if (doc.pageCount() == 0) {
      lblPagina->clear();
      return;
    }
    // 100 % is 96 dpi: a zoom of 105 gives 96 * 105 / 100 = 100.8 dpi.
    const double dpi = 96.0 * zoom_ / 100.0;
    lblPagina->setPixmap(QPixmap::fromImage(doc.pageImage(0, dpi)));
    lblStatus->setText(QString());
  } catch (const std::exception& e) {
    lblPagina->clear();
    lblStatus->setText(QString::fromUtf8(e.what()));
  }
}

// Runs one store command and returns whether it succeeded. Only EDatabaseError is caught here;
// other exceptions pass to the caller. falhou_ stays set through later successful commands until
// btnOk_Click reports it.
bool TFRelatorio::armazena(const std::function<void()>& acao) {
  try {
    acao();
    return true;
  } catch (const EDatabaseError& e) {
    TrataErroBanco(e.Message());
    falhou_ = true;
    return false;
  }
}

// Asks until a name that is not blank is typed, each time from an empty field. On cancel it tells
// the user that nothing was saved, returns false and leaves nome untouched.
bool TFRelatorio::pedeNome(QString& nome) {
  for (;;) {
    QString v;
    if (!PedeTexto(QStringLiteral("Gerador de Relatórios"), QStringLiteral("Nome do Relatório"), v)) {
      caixa(QStringLiteral("Atenção"),
            QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo"),
            TMsgDlgType::mtInformation);
      return false;
    }
    if (!v.trimmed().isEmpty()) {
      nome = v;  // stored as typed
      return true;
    }
    caixa(QStringLiteral("Validação"), QStringLiteral("Nome de Relatório Inválido"), TMsgDlgType::mtWarning);
  }
}

void TFRelatorio::lvRelatorios_Click() {
  const TLayoutRelatorio* r = selecionada();
  // The preview reads Relatorio, so it runs only after the variant has been loaded.
  if (r && carregaVariante(*r)) visualiza();
}

void TFRelatorio::btnIncluir_Click() {
  if (!Relatorio) return;
  estadoEdicao(true);
  btnOk->setEnabled(true);
  // The new variant starts from the copied variant's layout as it is now (the
  // last one previewed when both are the same report).
  if (Rel_Original && Rel_Original != Relatorio) Relatorio->assignLayout(*Rel_Original);
  TLayoutRelatorio row = store_.NovaLinha(Formulario, componente());
  // Written after the layout has been taken over from Rel_Original, so the new row holds that
  // layout.
  row.Layout = ReportXml::write(*Relatorio);
  // Cancelling the name ends the command before anything is stored.
  if (!pedeNome(row.Nome)) return;
  armazena([&] { store_.Inclui(row, true); });
  // Refilled even when the insert failed, so the list shows what the store really holds.
  PreencheLista();
}

void TFRelatorio::btnAlterar_Click() {
  const TLayoutRelatorio* sel = selecionada();
  if (!sel) return;
  // Refused before loading, so a protected variant does not replace the layout in Relatorio.
  if (sel->Protegido()) {
    caixa(
        QString(),
        QStringLiteral("Esse Relatório não Pode Sofrer Alteração") + kQuebra +
            QStringLiteral("Se Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\" e Salve com outro nome!"),
        TMsgDlgType::mtInformation);
    return;
  }
  // A copy, because PreencheLista below replaces linhas_ and the row's name is needed after it to
  // select it again.
  const TLayoutRelatorio row = *sel;
  if (!carregaVariante(row)) return;
  EditaLayout(*Relatorio);
  if (caixa(QStringLiteral("Salvar alterações"),
            QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?"),
            TMsgDlgType::mtConfirmation, mbYes | mbNo, mbYes) != mrYes)
    return;
  // Relatorio now holds what the designer left in it, and that is what is stored. With "No" the
  // stored variant stays as it was.
  const QByteArray layout = ReportXml::write(*Relatorio);
  // Only a successful save refreshes the list, selects the variant again and redraws the page.
  if (armazena([&] { store_.GravaLayout(row.Chave, layout); })) {
    PreencheLista();
    SelecionaLinha(row.Nome);
    visualiza();
  }
}

void TFRelatorio::btnExcluir_Click() {
  const TLayoutRelatorio* sel = selecionada();
  if (!sel) return;
  if (sel->Protegido()) {
    caixa(QString(),
          QStringLiteral("Esse Relatório não Pode ser Excluído") + kQuebra +
              QStringLiteral("Se Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\""),
          TMsgDlgType::mtInformation);
    return;
  }
  // The key is copied, so the deletion does not depend on a pointer into linhas_.
  const qint64 chave = sel->Chave;
  if (caixa(QStringLiteral("Excluir Relatório"),
            QStringLiteral("Confirma Exclusão do Relatório Selecionado?"), TMsgDlgType::mtConfirmation,
            mbYes | mbNo, mbYes) != mrYes)
    return;
  // Without a positive key the store is not called. falhou_ is not set either, as this does not
  // pass through armazena.
  if (chave <= 0) {
    caixa(QStringLiteral("Falha Excluir"), QStringLiteral("Falha ao Tentar Excluir Relatório"),
          TMsgDlgType::mtError);
    return;
  }
  if (armazena([&] { store_.Exclui(chave); })) {
    // The page shown may be that of the deleted variant.
    lblPagina->clear();
    PreencheLista();
  }
}

void TFRelatorio::btnOpcoes_Click() {
  pmOpcoes->popup(btnOpcoes->mapToGlobal(btnOpcoes->rect().bottomLeft()));
}

// Makes the selected variant the default. With none selected it only refreshes the list, and with
// an empty list it does nothing.
void TFRelatorio::btnPadrao_Click() {
  if (linhas_.isEmpty()) return;
  const TLayoutRelatorio* sel = selecionada();
  if (sel) {
    // Only the key is taken from the row, since the refresh below makes the pointer invalid.
    const qint64 chave = sel->Chave;
    armazena([&] { store_.DefinePadrao(chave, true); });
  }
  estadoEdicao(false);
  PreencheLista();
}

// Removes the default mark from the variants of this form and report after a question; the
// variants themselves are not deleted here.
void TFRelatorio::btnOriginal_Click() {
  if (linhas_.isEmpty()) return;
  if (caixa(QStringLiteral("Atenção"), QStringLiteral("Tem certeza que deseja voltar o Layout Original ?"),
            TMsgDlgType::mtConfirmation, mbYes | mbNo, mbYes) != mrYes)
    return;
  estadoEdicao(true);
  btnOk->setEnabled(true);
  // The result is kept so that the success message comes after the refreshed list. On failure
  // armazena has already shown the error.
  const bool ok = armazena([&] { store_.LimpaPadroes(Formulario, componente()); });
  estadoEdicao(false);
  PreencheLista();
  if (ok)
    caixa(QStringLiteral("Atenção"),
          QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."),
          TMsgDlgType::mtInformation);
}

void TFRelatorio::btnOk_Click() {
  // Every command stores its change when it is made; "Ok" reports whether
  // all of them since the last "Ok" were stored.
  if (falhou_)
    caixa(QStringLiteral("Atenção"), QStringLiteral("Ocorreu algum erro! O layout não foi salvo!"),
          TMsgDlgType::mtError);
  else
    caixa(QStringLiteral("Atenção"), QStringLiteral("Informações salvas com sucesso!"),
          TMsgDlgType::mtInformation);
  // Cleared so that the next "Ok" speaks only of later commands. The window stays open; "Sair"
  // closes it.
  falhou_ = false;
  estadoEdicao(false);
}

// Raises the zoom by 5 points with no upper limit; the page image grows in both directions, so its
// memory grows with the square of the zoom.
void TFRelatorio::btnZoomMais_Click() {
  zoom_ += 5;
  visualiza();
}

void TFRelatorio::btnZoomMenos_Click() {
  // From 15 the zoom drops to 10, where 96 * 10 / 100 gives 9.6 dpi, and further clicks leave it
  // there.
  if (zoom_ > 10) zoom_ -= 5;
  visualiza();
}

// Changes only the status text; the preview runs to its end inside visualiza.
void TFRelatorio::btnCancelar_Click() { lblStatus->setText(QStringLiteral("Visualização Cancelada")); }

void TFRelatorio::Renomear_Click() {
  const TLayoutRelatorio* sel = selecionada();
  if (!sel) return;
  if (sel->Protegido()) {
    caixa(QString(),
          QStringLiteral("Esse Relatório não Pode Sofre Alteração") + kQuebra +
              QStringLiteral("Se Desejar Altera-lo Clique em \"Opções\" >> \"Copiar\""),
          TMsgDlgType::mtInformation);
    return;
  }
  const qint64 chave = sel->Chave;
  // Offered as the starting text, so a small correction does not need the whole name typed again.
  QString nome = sel->Nome;
  if (!PedeTexto(QStringLiteral("Gerador de Relatórios"), QStringLiteral("Novo nome do Relatório"), nome))
    return;
  // Unlike pedeNome, a blank name ends the command instead of asking again.
  if (nome.trimmed().isEmpty()) {
    caixa(QStringLiteral("Validação"), QStringLiteral("Nome de Relatório Inválido"), TMsgDlgType::mtWarning);
    return;
  }
  if (armazena([&] { store_.Renomeia(chave, nome); })) {
    PreencheLista();
    // Looks for the new name. If another variant already has it, the first of them in the list is
    // selected.
    SelecionaLinha(nome);
  }
}

// Stores the selected variant's layout under a new name. This works for protected variants as
// well, and their messages send the user here. With no row selected it only refreshes the list.
void TFRelatorio::Copiar_Click() {
  const TLayoutRelatorio* sel = selecionada();
  if (!sel) {
    PreencheLista();
    return;
  }
  // The stored bytes are copied as they are, without passing through Relatorio, so the loaded
  // report and the preview do not change.
  const QByteArray layout = sel->Layout;
  TLayoutRelatorio row = store_.NovaLinha(Formulario, componente());
  if (!pedeNome(row.Nome)) return;
  // The copy of a layout supplied with the suite is the user's own: its
  // CHAVE_QUENDRAL stays empty.
  row.Layout = layout;
  armazena([&] { store_.Inclui(row, true); });
  PreencheLista();
}

void TFRelatorio::SalvarArquivo_Click() {
  const TLayoutRelatorio* sel = selecionada();
  if (!sel) {
    caixa(QStringLiteral("Validação"), QStringLiteral("Selecione um Relatório"), TMsgDlgType::mtWarning);
    return;
  }
  // A copy of the row, so the dialogs below do not depend on linhas_ staying as it is.
  const TLayoutRelatorio row = *sel;
  const QString caminho =
      PedeArquivo(true, QStringLiteral("Quendral Relatorio (*.RTM)"), nomeArquivoSugerido(row.Nome));
  // The path is tested first, so cancelling the file dialog leaves Relatorio alone. The variant is
  // then loaded because the file is written from the report, not from the stored bytes.
  if (caminho.isEmpty() || !carregaVariante(row)) return;
  // QSaveFile writes to a temporary file and puts it in place only on commit, so a failed write
  // leaves an existing file of that name intact.
  QSaveFile f(caminho);
  if (!f.open(QIODevice::WriteOnly) || f.write(ReportXml::write(*Relatorio)) < 0 || !f.commit())
    caixa(QStringLiteral("Erro"),
          QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") +
              f.errorString(),
          TMsgDlgType::mtError);
}

// Adds a variant from a file. Path and name are both asked before the file is opened, and a cancel
// at either ends the command with nothing stored.
void TFRelatorio::CarregarArquivo_Click() {
  if (!Relatorio) return;
  const QString caminho = PedeArquivo(
      false, QStringLiteral("Quendral Relatórios (RTM,EMP) (*.RTM *.EMP);;Todos (*.*) (*)"), QString());
  if (caminho.isEmpty()) return;
  TLayoutRelatorio row = store_.NovaLinha(Formulario, componente());
  if (!pedeNome(row.Nome)) return;
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    caixa(QStringLiteral("Erro"),
          QStringLiteral("Não foi possível abrir o arquivo ") + caminho + QStringLiteral(": ") +
              f.errorString(),
          TMsgDlgType::mtError);
    return;
  }
  // These bytes are stored as read. Loading them into Relatorio below is the validity check, and
  // it also replaces the layout the report had.
  row.Layout = f.readAll();
  f.close();
  QString erro;
  // A file that is not a layout of this engine is refused before anything is stored.
  if (!ReportXml::loadInto(*Relatorio, row.Layout, &erro)) {
    caixa(QStringLiteral("Erro"),
          QStringLiteral("O arquivo ") + caminho +
              QStringLiteral(" não é um layout de relatório válido.\r\n\r\nDetalhe: ") + erro,
          TMsgDlgType::mtError);
    return;
  }
  // The new row gets its own entry, so existing variants are not overwritten by the import.
  armazena([&] { store_.Inclui(row, true); });
  PreencheLista();
}
