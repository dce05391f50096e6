// Shared grid and buttons of the lookup windows (see TGradePesquisa.h).
#include "core/ui/TGradePesquisa.h"

#include "core/services/AppException.h"
#include "core/services/Mensagens.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>

// Gives a lookup dialog its result grid, the memory model behind it and the buttons that end it.
// Rows go from a query into the model, the first row becomes current, and the window reads fields
// of the current row by name. Double click and Enter are both turned into a click on BtnOk, so
// confirming has one path, which ends the dialog with 1. Botoes has no parent here: the window
// must add it and the grid to its own layout.
TGradePesquisa::TGradePesquisa(QDialog* janela, const TOpcoes& opcoes)
    : QObject(janela), FJanela(janela), FOpcoes(opcoes) {
  setObjectName(QStringLiteral("GradePesquisa"));
  Modelo = new TModeloPesquisa(janela);
  gridpesquisa = new QTableView(janela);
  gridpesquisa->setObjectName(QStringLiteral("gridpesquisa"));
  gridpesquisa->setModel(Modelo);
  gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridpesquisa->setSelectionMode(QAbstractItemView::SingleSelection);
  gridpesquisa->verticalHeader()->setDefaultSectionSize(20);
  QPalette p = gridpesquisa->palette();
  p.setColor(QPalette::Highlight, QColor(0xF7, 0xDE, 0x9C));
  p.setColor(QPalette::HighlightedText, Qt::black);
  gridpesquisa->setPalette(p);
  gridpesquisa->installEventFilter(this);
  // BtnOk is created further down; the lambda reads the member when the double click comes, so
  // connecting this early works.
  connect(gridpesquisa, &QTableView::doubleClicked, this, [this] { BtnOk->click(); });
  if (FOpcoes.OrdenaPorTitulo) {
    gridpesquisa->horizontalHeader()->setSectionsClickable(true);
    connect(gridpesquisa->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TGradePesquisa::tituloClicado);
  }

  BtnOk = new QPushButton(FOpcoes.TextoOk, janela);
  BtnOk->setObjectName(QStringLiteral("BtnOk"));
  BtnCancela = new QPushButton(FOpcoes.TextoCancela, janela);
  BtnCancela->setObjectName(QStringLiteral("BtnCancela"));
  // QDialog makes push buttons auto-default, and Enter in a search box would then press one of
  // them and close the window.
  BtnOk->setAutoDefault(false);
  BtnCancela->setAutoDefault(false);
  BtnOk->setDefault(FOpcoes.OkPadrao);
  connect(BtnOk, &QPushButton::clicked, janela, [janela] { janela->done(1); });
  // QDialog maps Esc to reject(); the cancel button gives modal result 2 too.
  connect(BtnCancela, &QPushButton::clicked, janela, [janela] { janela->done(2); });
  Botoes = new QHBoxLayout;
  Botoes->addStretch();
  Botoes->addWidget(BtnOk);
  Botoes->addWidget(BtnCancela);
}

void TGradePesquisa::Carrega(TFDQuery& query) {
  Modelo->Carrega(query);
  // The model reset drops the view's current index, so a row must be chosen again. If loading
  // throws, this step is skipped.
  VaiPara(0);
}

int TGradePesquisa::LinhaAtual() const {
  const QModelIndex i = gridpesquisa->currentIndex();
  // Without a current index the first row counts as current; an empty grid gives -1, for which
  // Valor returns an invalid QVariant.
  return i.isValid() ? i.row() : (Modelo->rowCount() > 0 ? 0 : -1);
}

void TGradePesquisa::VaiPara(int linha) {
  // Callers may pass 0 for an empty grid or a row past the end; the selection then stays as it is.
  if (linha < 0 || linha >= Modelo->rowCount()) return;
  gridpesquisa->selectRow(linha);
  gridpesquisa->setCurrentIndex(Modelo->index(linha, 0));
}

QVariant TGradePesquisa::CampoAtual(const QString& campo) const { return Modelo->Valor(LinhaAtual(), campo); }

void TGradePesquisa::tituloClicado(int coluna) {
  const QString campo = Modelo->CampoDaColuna(coluna);
  if (campo.isEmpty()) return;
  Modelo->OrdenaPor(campo);
  // The selection goes to the top and does not follow the record that was current before the sort.
  VaiPara(0);
}

bool TGradePesquisa::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == gridpesquisa && evento->type() == QEvent::KeyPress && FOpcoes.EnterConfirma) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      BtnOk->click();
      // True consumes the key, so the table view does not handle it as well.
      return true;
    }
  }
  return QObject::eventFilter(alvo, evento);
}

void TrataErroPesquisa(const std::exception& erro) {
  if (TfrmAppException* h = TfrmAppException::instance()) {
    h->AppException(erro);
    return;
  }
  Aviso(QString::fromUtf8(erro.what()), TMsgDlgType::mtError);
}
