// Relation window of the chart of accounts and the court's account list.
#include "chart/UPlanoContas.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/data/Intercept.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/Mensagens.h"
#include "core/ui/ColunasGrade.h"

namespace {

// Runs two dialogs that tie the program's own accounts to the court's. TFPlanoContas loads the
// rows into FRelacao and shows them in a grid; a code reaches a row by typing, by F2 or by XML
// import, and after each of these the grid is redrawn from FRelacao, which holds the real state.
// Grid row r stands for FRelacao.Contas()[r], so the grid has to be refilled whenever that list
// changes. TFLTCE is the chooser that F2 opens: it filters the court list and hands back a pointer
// to the chosen entry. Typed and imported codes wait for btnSalvar_Click, while the F2 path saves
// at once.
const QString kTabdef =
    QStringLiteral("Tabdef está desatualizado! Atualize o Modulo \"Definição das Tabelas\"!");

QPushButton* botao(QWidget* pai, const char* nome, const QString& texto) {
  auto* b = new QPushButton(texto, pai);
  b->setObjectName(QString::fromLatin1(nome));
  return b;
}

// New items are editable by default, so a read-only cell needs the flag removed; it can still be
// selected. The table that receives the item through setItem owns it.
QTableWidgetItem* item(const QString& texto, bool editavel) {
  auto* i = new QTableWidgetItem(texto);
  if (!editavel) i->setFlags(i->flags() & ~Qt::ItemIsEditable);
  return i;
}

}  // namespace

// ----- court list ------------------------------------------------------------

TFLTCE::TFLTCE(const QVector<TContaTCE>& elenco, const QString& FILTRO, const QString& titulo,
               QWidget* parent)
    : QDialog(parent), FElenco(elenco), FFILTRO(FILTRO) {
  setObjectName(QStringLiteral("FLTCE"));
  setWindowTitle(QStringLiteral("SIGFIS - Elenco de Contas TCM - BA"));
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(titulo, this));
  EdPesquisa = new QLineEdit(this);
  EdPesquisa->setObjectName(QStringLiteral("EdPesquisa"));
  ChkFiltrarConta = new QCheckBox(QStringLiteral("Filtrar por Conta"), this);
  ChkFiltrarConta->setObjectName(QStringLiteral("ChkFiltrarConta"));
  ChkFiltroConta = new QCheckBox(QStringLiteral("Usar Filtro (Conta)"), this);
  ChkFiltroConta->setObjectName(QStringLiteral("ChkFiltroConta"));
  // Ticked before the toggled signal is connected further down, so Filtra does not run while Grade
  // and LblStatus are still unset.
  ChkFiltroConta->setChecked(true);
  v->addWidget(EdPesquisa);
  auto* caixas = new QHBoxLayout;
  caixas->addWidget(ChkFiltrarConta);
  caixas->addWidget(ChkFiltroConta);
  caixas->addStretch();
  v->addLayout(caixas);
  Grade = new QTableWidget(0, 4, this);
  Grade->setObjectName(QStringLiteral("DBGrid1"));
  Grade->setHorizontalHeaderLabels({QStringLiteral("CODIGO"), QStringLiteral("DESCRIÇÃO"),
                                    QStringLiteral("LANÇ."), QStringLiteral("SEQ.")});
  AjustaColunasAosTitulos(Grade);
  Grade->setSelectionBehavior(QAbstractItemView::SelectRows);
  Grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
  v->addWidget(Grade, 1);
  LblStatus = new QLabel(this);
  v->addWidget(LblStatus);
  auto* h = new QHBoxLayout;
  QPushButton* ok = botao(this, "BtnOk", QStringLiteral("&OK"));
  QPushButton* voltar = botao(this, "BtnVoltar", QStringLiteral("&Voltar"));
  BtnImportar = botao(this, "BtnImportar", QStringLiteral("Importar"));
  BtnImportar->setVisible(Intercept::ModoDesign());
  h->addWidget(BtnImportar);
  h->addStretch();
  h->addWidget(ok);
  h->addWidget(voltar);
  v->addLayout(h);
  connect(ok, &QPushButton::clicked, this, [this] { Confirma(); });
  connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
  // Only the description search filters at each keystroke. In code mode the text waits for Enter,
  // which copies it to FPrefixoCodigo.
  connect(EdPesquisa, &QLineEdit::textChanged, this, [this] {
    if (!ChkFiltrarConta->isChecked()) Filtra();
  });
  connect(EdPesquisa, &QLineEdit::returnPressed, this, [this] { EnterPesquisa(); });
  connect(BtnImportar, &QPushButton::clicked, this, [this] {
    if (Importar) Importar();
  });
  connect(ChkFiltroConta, &QCheckBox::toggled, this, [this] { Filtra(); });
  connect(Grade, &QTableWidget::cellDoubleClicked, this, [this] { Confirma(); });
  resize(760, 480);
  // Has to come last: it reads both check boxes and writes to Grade and LblStatus.
  Filtra();
}

// Enter has two meanings: in description mode it accepts the current row, in code mode it applies
// the typed prefix. The prefix is trimmed and uppercased to match the comparison in Filtra, and an
// empty text lifts the prefix filter.
void TFLTCE::EnterPesquisa() {
  if (!ChkFiltrarConta->isChecked()) return Confirma();
  FPrefixoCodigo = EdPesquisa->text().trimmed().toUpper();
  Filtra();
}

// Rebuilds FLinhas, which maps each grid row to its index in FElenco; Escolhida relies on the two
// staying in step. With FFILTRO "2" and codes "11", "21" and "22", FLinhas becomes 1, 2, so grid
// row 0 is FElenco[1]. The filters add up: an account must pass each one that is active. The
// FFILTRO test is case-sensitive, the other two ignore case.
void TFLTCE::Filtra() {
  // By the code's beginning while "Filtrar por Conta" is ticked, else by
  // the description typed.
  const QString texto = ChkFiltrarConta->isChecked() ? QString() : EdPesquisa->text().toUpper();
  const QString prefixo = ChkFiltrarConta->isChecked() ? FPrefixoCodigo : QString();
  FLinhas.clear();
  for (int i = 0; i < FElenco.size(); ++i) {
    const TContaTCE& c = FElenco[i];
    if (ChkFiltroConta->isChecked() && !c.CODIGO.startsWith(FFILTRO)) continue;
    if (!prefixo.isEmpty() && !c.CODIGO.toUpper().startsWith(prefixo)) continue;
    if (!texto.isEmpty() && !c.DESCRICAO.toUpper().contains(texto)) continue;
    FLinhas << i;
  }
  Grade->setRowCount(static_cast<int>(FLinhas.size()));
  for (int r = 0; r < FLinhas.size(); ++r) {
    const TContaTCE& c = FElenco[FLinhas[r]];
    Grade->setItem(r, 0, item(c.CODIGO, false));
    Grade->setItem(r, 1, item(c.DESCRICAO, false));
    Grade->setItem(r, 2, item(c.TIPO, false));
    Grade->setItem(r, 3, item(c.SEQ, false));
    // Record numbers count from 1: the first row is an odd one. Accounts
    // that receive no entries in white on teal.
    const bool semLancamento = !TRelacaoPlanoContas::RecebeLancamento(c);
    for (int col = 0; col < 4; ++col) {
      QTableWidgetItem* i = Grade->item(r, col);
      i->setBackground(semLancamento ? QColor(0, 128, 128)
                       : r % 2       ? QColor(0xF7, 0xF7, 0xEF)
                                     : QColor(0xEF, 0xEF, 0xE6));
      i->setForeground(semLancamento ? QColor(Qt::white) : QColor(Qt::black));
    }
  }
  // Puts the first match under the cursor, so that OK or Enter has an account to take without a
  // click in the grid.
  if (!FLinhas.isEmpty()) Grade->setCurrentCell(0, 0);
  LblStatus->setText(QStringLiteral("%1 Registro Encontrados").arg(FLinhas.size()));
}

// Returns nullptr when no row is current, as with an empty result. The pointer leads into FElenco
// itself, so it must not be used after that list changes or goes away.
const TContaTCE* TFLTCE::Escolhida() const {
  const int r = Grade->currentRow();
  return (r < 0 || r >= FLinhas.size()) ? nullptr : &FElenco[FLinhas[r]];
}

// OK, double click and Enter in description mode all end here. A refused account leaves the window
// open for another choice, so acceptance through this method means Escolhida gives an account that
// receives entries.
void TFLTCE::Confirma() {
  const TContaTCE* c = Escolhida();
  if (!c) return;
  if (!TRelacaoPlanoContas::RecebeLancamento(*c)) {
    Aviso(QStringLiteral("CONTAS do Tipo \"N\" não podem Receber Lançamento.!"), TMsgDlgType::mtInformation);
    return;
  }
  accept();
}

// ----- relation window -------------------------------------------------------

TFPlanoContas::TFPlanoContas(Tdm& modulo, QWidget* parent)
    : QDialog(parent), FModulo(modulo), FRelacao(modulo.Conexao) {
  setObjectName(QStringLiteral("FPlanoContas"));
  setWindowTitle(QStringLiteral("(KALO - SIGA)"));
  // The relation starts from a fresh attachment: the next query reconnects.
  FModulo.Conexao.Close();
  auto* v = new QVBoxLayout(this);
  v->addWidget(new QLabel(
      QStringLiteral("  Relacionamento dos Códigos do \n  Plano de Contas KALO com o SIGA"), this));
  auto* h = new QHBoxLayout;
  QPushButton* exportar = botao(this, "BtnExportar", QStringLiteral("Exportar\nRelacionamento"));
  QPushButton* importar = botao(this, "BtnImportar", QStringLiteral("Importar\nRelacionamento"));
  QPushButton* salvar = botao(this, "BtnSalvar", QStringLiteral("&Salvar"));
  QPushButton* voltar = botao(this, "BtnVoltar", QStringLiteral("&Voltar"));
  ChkSemRelacionamento = new QCheckBox(QStringLiteral("Mostrar Itens sem Relacionamento"), this);
  ChkSemRelacionamento->setObjectName(QStringLiteral("ChkSemRelacionamento"));
  for (QWidget* w : {static_cast<QWidget*>(exportar), static_cast<QWidget*>(importar),
                     static_cast<QWidget*>(ChkSemRelacionamento)})
    h->addWidget(w);
  h->addStretch();
  h->addWidget(salvar);
  h->addWidget(voltar);
  v->addLayout(h);
  v->addWidget(new QLabel(QStringLiteral("F2 - Localizar Plano de Contas TCM"), this));
  DBGrid1 = new QTableWidget(0, 4, this);
  DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
  DBGrid1->setHorizontalHeaderLabels({QStringLiteral("CONTA"), QStringLiteral("TCM - SIGA"),
                                      QStringLiteral("DESCRIÇÃO"), QStringLiteral("SEQ. TCM")});
  AjustaColunasAosTitulos(DBGrid1);
  DBGrid1->horizontalHeader()->setStretchLastSection(true);
  // Key presses go to the grid and not to the dialog, so F2 has to be caught by a filter on the
  // grid.
  DBGrid1->installEventFilter(this);
  v->addWidget(DBGrid1, 1);
  LblTCE = new QLabel(QStringLiteral("RUZ-AD: "), this);
  LblTCE->setObjectName(QStringLiteral("LblTCE"));
  v->addWidget(LblTCE);
  LblStatus = new QLabel(this);
  LblStatus->setObjectName(QStringLiteral("LblStatus"));
  v->addWidget(LblStatus);
  connect(salvar, &QPushButton::clicked, this, [this] { btnSalvar_Click(); });
  connect(voltar, &QPushButton::clicked, this, &QDialog::reject);
  connect(exportar, &QPushButton::clicked, this, [this] { btnExportar_Click(); });
  connect(importar, &QPushButton::clicked, this, [this] { btnImportar_Click(); });
  // Uses clicked and not toggled, so that ticking the box from code does not raise the save
  // question.
  connect(ChkSemRelacionamento, &QCheckBox::clicked, this, [this] { ChkSemRelacionamento_Click(); });
  // The signal also fires for each setItem during a refill; celulaAlterada sorts those out by
  // FPreenchendo.
  connect(DBGrid1, &QTableWidget::cellChanged, this, [this](int r, int c) { celulaAlterada(r, c); });
  // The row is -1 when no cell is current, hence the range check. An account with no match in the
  // court list leaves only the bare caption in the label.
  connect(DBGrid1, &QTableWidget::currentCellChanged, this, [this](int r) {
    const auto& contas = FRelacao.Contas();
    const TContaTCE* tce =
        (r >= 0 && r < contas.size()) ? FRelacao.ProcuraTCE(contas[r].CODIGO_TCE) : nullptr;
    LblTCE->setText(tce ? QStringLiteral("RUZ-AD: ") + QString(17, u' ') + tce->CODIGO +
                              QStringLiteral("  ") + tce->DESCRICAO
                        : QStringLiteral("RUZ-AD: "));
  });
  // The file dialogs and the chooser's modal run are replaceable functions. An empty file function
  // counts as a cancelled dialog, but EscolheTCE is called without a test, so a replacement must
  // be callable.
  PedeArquivoExportar = [this] {
    return QFileDialog::getSaveFileName(this, QStringLiteral("Salvando Arquivo XML"), QString(),
                                        QStringLiteral("Arquivo XML (*.xml)"));
  };
  PedeArquivoImportar = [this] {
    return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Arquivo XML (*.xml)"));
  };
  EscolheTCE = [](TFLTCE& janela) {
    return janela.exec() == QDialog::Accepted ? janela.Escolhida() : nullptr;
  };
  resize(900, 600);
}

// Qt sends a show event again each time a hidden window is shown, and reloading then would repeat
// the queries and warnings. The flag is set before FormShow so that an event arriving during the
// load does not start a second one.
void TFPlanoContas::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FMostrado) {
    FMostrado = true;
    FormShow();
  }
}

// The file depends on the number in DMExercicio; text that is not a number turns into 0 here.
QString TFPlanoContas::arquivoElenco() const {
  return RetornaCaminhoBase(QStringLiteral("TD")) +
         TRelacaoPlanoContas::ArquivoElenco(FModulo.DMExercicio.trimmed().toInt());
}

// A missing file and a failed read both end in a warning and false, so callers just stop without a
// message of their own.
bool TFPlanoContas::carregaElenco() {
  try {
    if (FRelacao.CarregaElenco(arquivoElenco())) return true;
    Aviso(kTabdef + QuebraLinha() + QStringLiteral("O seguinte erro ocorreu: Arquivo XML não Encontrado"),
          TMsgDlgType::mtWarning);
  } catch (const std::exception& e) {
    Aviso(kTabdef + QuebraLinha() + QStringLiteral("O seguinte erro ocorreu: ") + QString::fromUtf8(e.what()),
          TMsgDlgType::mtWarning);
  }
  return false;
}

// Reopens the connection that the constructor closed, then loads the rows. With no rows there is
// nothing to relate, so it stops before the court list and shows just the one message.
void TFPlanoContas::FormShow() {
  FModulo.garanteConexao();
  FRelacao.CarregaTodas();
  preencheGrade();
  if (FRelacao.Contas().isEmpty()) {
    Aviso(QStringLiteral("É preciso Efetuar os Lançamentos do Diário para fazer o Relacinamento!"),
          TMsgDlgType::mtInformation);
    return;
  }
  carregaElenco();
}

// FPreenchendo stays true for the whole refill. Without it each setItem in column 1 would enter
// celulaAlterada, which would define the code again and call this method from within itself.
// setItem deletes the item it replaces, so item pointers must not be kept across a refill.
void TFPlanoContas::preencheGrade() {
  FPreenchendo = true;
  const auto& contas = FRelacao.Contas();
  DBGrid1->setRowCount(static_cast<int>(contas.size()));
  for (int r = 0; r < contas.size(); ++r) {
    const TContaRelacao& c = contas[r];
    DBGrid1->setItem(r, 0, item(c.BALCO, false));
    // The only cell the user can type in, and only on analytic rows.
    DBGrid1->setItem(r, 1, item(c.CODIGO_TCE, !c.Sintetica()));
    DBGrid1->setItem(r, 2, item(c.TITCO, false));
    DBGrid1->setItem(r, 3, item(c.SEQ_TCE, false));
    // An analytic account without a relation, or related to a court account
    // that receives no entries, in white on red; synthetic rows on teal.
    const TContaTCE* tce = c.CODIGO_TCE.isEmpty() ? nullptr : FRelacao.ProcuraTCE(c.CODIGO_TCE);
    // An empty SEQ_TCE marks the row red even if CODIGO_TCE has text. With SEQ_TCE filled, a code
    // that is not in the court list leaves tce null and the row keeps its normal colours.
    const bool semRelacao =
        !c.Sintetica() && (c.SEQ_TCE.isEmpty() || (tce && !TRelacaoPlanoContas::RecebeLancamento(*tce)));
    for (int col = 0; col < 4; ++col) {
      QTableWidgetItem* i = DBGrid1->item(r, col);
      if (c.Sintetica()) {
        i->setBackground(QColor(0, 128, 128));
        i->setForeground(QColor(0xF7, 0xDE, 0x9C));
      } else if (semRelacao) {
        i->setBackground(Qt::red);
        i->setForeground(Qt::white);
      } else {
        // Record numbers count from 1: the first row is an odd one.
        i->setBackground(r % 2 ? QColor(0xF7, 0xF7, 0xEF) : QColor(0xEF, 0xEF, 0xE6));
      }
    }
  }
  LblStatus->setText(QStringLiteral("%1 Registro Encontrados...").arg(contas.size()));
  FPreenchendo = false;
}

// The refill runs after a refusal too, so the cell goes back to whatever the relation holds
// instead of keeping the rejected text. Nothing is saved here.
void TFPlanoContas::celulaAlterada(int linha, int coluna) {
  if (FPreenchendo || coluna != 1) return;
  if (!FRelacao.DefineCodigo(linha, DBGrid1->item(linha, 1)->text()))
    Aviso(QStringLiteral("Conta Não Encontrada no Elenco do RUZ-AD!"), TMsgDlgType::mtInformation);
  preencheGrade();
}

// Returning true keeps F2 from the grid, where it is also the key that opens the cell editor.
bool TFPlanoContas::eventFilter(QObject* o, QEvent* e) {
  if (o == DBGrid1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F2) {
    EscolheContaTCE();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void TFPlanoContas::EscolheContaTCE() {
  const int r = DBGrid1->currentRow();
  if (r < 0 || r >= FRelacao.Contas().size()) return;
  // A list that failed to load with the window gets another try here, so putting the file in place
  // does not require reopening the window.
  if (FRelacao.Elenco().isEmpty() && !carregaElenco()) return;
  TContaRelacao& c = FRelacao.Contas()[r];
  if (c.Sintetica()) {
    Aviso(QStringLiteral("Contas sintéticas não podem Receber Lançamento.!"), TMsgDlgType::mtInformation);
    // F2 on a synthetic row also clears its code in the relation, and the refill shows that.
    FRelacao.DefineCodigo(r, QString());
    preencheGrade();
    return;
  }
  // The first character of the account becomes the chooser's filter: for "311" it lists court
  // codes starting with "3" until the user unticks the filter box.
  TFLTCE janela(FRelacao.Elenco(), c.BALCO.left(1), c.BALCO + QStringLiteral(" - ") + c.TITCO, this);
  // Exceptions have to end inside this function: it runs from a button's signal, and Qt does not
  // support exceptions passing through its event handling.
  janela.Importar = [this] {
    try {
      FModulo.garanteConexao();
      FRelacao.ImportaElenco();
      Mensagem(QStringLiteral("Importado Com Sucesso!!!..."), TMsgDlgType::mtInformation, mbOK);
    } catch (const std::exception&) {
      Aviso(QStringLiteral("Deu Erro..."), TMsgDlgType::mtError);
    }
  };
  const TContaTCE* tce = EscolheTCE(janela);
  if (!tce) return;
  // Confirma already checks this, but EscolheTCE can be replaced by a function that returns an
  // account without going through it.
  if (!TRelacaoPlanoContas::RecebeLancamento(*tce)) {
    Aviso(QStringLiteral("CONTAS do Tipo \"N\" não podem Receber Lançamento.!"), TMsgDlgType::mtInformation);
    return;
  }
  FRelacao.DefineCodigo(r, tce->CODIGO);
  // Saves without the success message. If the save fails, the error is shown and the new code
  // stays in the relation and in the grid, unsaved.
  btnSalvar_Click(false);
  preencheGrade();
}

// comMensagem silences only the success message; errors are shown either way. The exception stops
// here and nothing is returned, so callers carry on after a failed save.
void TFPlanoContas::btnSalvar_Click(bool comMensagem) {
  try {
    FModulo.garanteConexao();
    FRelacao.Salva();
    if (comMensagem)
      Mensagem(QStringLiteral("Alteração Salva Com Sucesso!"), TMsgDlgType::mtInformation, mbOK);
  } catch (const std::exception& e) {
    Aviso(QStringLiteral("Atenção: O seguinte erro ocorreu: ") + QString::fromUtf8(e.what()),
          TMsgDlgType::mtError);
  }
}

// The question and the save come before Carrega, which loads the rows again for the chosen view.
// The grid is refilled afterwards because the row numbers may then stand for other accounts.
void TFPlanoContas::ChkSemRelacionamento_Click() {
  if (Pergunta(QStringLiteral("Deseja Salvar Alterações da Lista Antes de Alterar a Exibição?"),
               TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes)
    btnSalvar_Click(false);
  FModulo.garanteConexao();
  FRelacao.Carrega(ChkSemRelacionamento->isChecked());
  preencheGrade();
}

// A cancelled dialog or a folder that does not exist ends the export silently. The check is on the
// folder only, since the file itself may still have to be created.
void TFPlanoContas::btnExportar_Click() {
  const QString arquivo = PedeArquivoExportar ? PedeArquivoExportar() : QString();
  if (arquivo.isEmpty() || !QFileInfo(arquivo).absoluteDir().exists()) return;
  try {
    FRelacao.Exporta(arquivo);
    Mensagem(QStringLiteral("Arquivo:") + QuebraLinha() + QuebraLinha() + arquivo + QuebraLinha() +
                 QuebraLinha() + QStringLiteral("Salvo com Sucesso!"),
             TMsgDlgType::mtInformation, mbOK);
  } catch (const std::exception& e) {
    Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
  }
}

// Codes are checked against the court list, so that list must be loaded first. The imported codes
// go into the relation only and still need btnSalvar_Click.
void TFPlanoContas::btnImportar_Click() {
  const QString arquivo = PedeArquivoImportar ? PedeArquivoImportar() : QString();
  if (arquivo.isEmpty()) return;
  if (FRelacao.Elenco().isEmpty() && !carregaElenco()) return;
  try {
    int faltam = 0;
    const int alteradas = FRelacao.Importa(arquivo, &faltam);
    preencheGrade();
    // The two messages are independent: an import with some unknown codes shows the notice and
    // then the success message. Zero changed rows still counts as success; only a negative result
    // leaves that message out.
    if (faltam > 0)
      Aviso(QStringLiteral("Conta Não Encontrada no Elenco do RUZ-AD!"), TMsgDlgType::mtInformation);
    if (alteradas >= 0)
      Mensagem(QStringLiteral("Operação Concluída com Sucesso!"), TMsgDlgType::mtInformation, mbOK);
    if (DBGrid1->rowCount() > 0) DBGrid1->setCurrentCell(0, 0);
  } catch (const std::exception& e) {
    Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
  }
}
