// Bank lookup (see Tfrmpesqbanco.h).
#include "core/ui/Tfrmpesqbanco.h"

#include "core/data/FDQuery.h"
#include "core/services/FuncoesSistema.h"
#include "core/ui/FiltroPesquisa.h"
#include "core/ui/TGradePesquisa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

// Lists the banks and narrows the list as the user types a code or a name. The constructor builds
// the window and loads the whole table; after that each edit runs a fresh query whose rows replace
// those in Grade. The two search boxes exclude each other, each search emptying the other box. The
// navigation buttons move the current row, and CampoAtual reads from that row. Database errors are
// shown and leave the window usable.
Tfrmpesqbanco* frmpesqbanco = nullptr;

namespace {
const char* kDicaPesquisa =
    "Para pesquisar a palavra em qualquer lugar do texto \r\ndigite  a tecla \";\" (ponto e virgula) antes "
    "da palavra a "
    "ser pesquisada.";
}

Tfrmpesqbanco::Tfrmpesqbanco(TFDConnection* conexao, QWidget* parent) : QDialog(parent), FConexao(conexao) {
  setObjectName(QStringLiteral("frmpesqbanco"));
  auto* titulo = new QLabel(QStringLiteral("   PESQUISA DE BANCO"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  editcodigo = new QLineEdit(this);
  editcodigo->setObjectName(QStringLiteral("editcodigo"));
  Editnome = new QLineEdit(this);
  Editnome->setObjectName(QStringLiteral("Editnome"));
  Editnome->setToolTip(QString::fromUtf8(kDicaPesquisa));
  // textEdited fires for the user's typing but not for clear(), so emptying the other box does not
  // set off a second search.
  connect(editcodigo, &QLineEdit::textEdited, this, &Tfrmpesqbanco::editcodigoKeyUp);
  connect(Editnome, &QLineEdit::textEdited, this, &Tfrmpesqbanco::EditnomeKeyUp);

  // The flags are, in order: Enter in the grid confirms, titles sort, and the confirm button is
  // not the default.
  Grade = new TGradePesquisa(this,
                             {QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"), true, true, false});
  Grade->Modelo->DefineColunas({{QStringLiteral("BANCO"), QStringLiteral(" Banco")},
                                {QStringLiteral("NOME"), QStringLiteral(" Nome do Banco")}});
  // Enter in either edit goes to the grid.
  connect(editcodigo, &QLineEdit::returnPressed, Grade->gridpesquisa,
          [this] { Grade->gridpesquisa->setFocus(); });
  connect(Editnome, &QLineEdit::returnPressed, Grade->gridpesquisa,
          [this] { Grade->gridpesquisa->setFocus(); });

  // The number in para is what move() switches on: 0 first, 1 previous, 2 next, 3 last. It is
  // captured by value because the lambda outlives this call.
  auto botao = [this](const char* nome, const char* texto, const char* dica, int para) {
    auto* b = new QToolButton(this);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(QString::fromUtf8(texto));
    b->setToolTip(QString::fromUtf8(dica));
    connect(b, &QToolButton::clicked, this, [this, para] { move(para); });
    return b;
  };
  btnPrimeiro = botao("btnPrimeiro", "|<", "Primeiro Registro", 0);
  btnAnterior = botao("btnAnterior", "<", "Registro Anterior", 1);
  btnProximo = botao("btnProximo", ">", "Próximo Registro", 2);
  btnUltimo = botao("btnUltimo", ">|", "Último Registro", 3);

  auto* edits = new QHBoxLayout;
  edits->addWidget(new QLabel(QStringLiteral("Código"), this));
  edits->addWidget(editcodigo, 1);
  edits->addWidget(new QLabel(QStringLiteral("Nome"), this));
  edits->addWidget(Editnome, 4);
  // Each insertion at 0 pushes the earlier ones right, so inserting last to first leaves them in
  // reading order, ahead of the stretch and the confirm button.
  Grade->Botoes->insertWidget(0, btnUltimo);
  Grade->Botoes->insertWidget(0, btnProximo);
  Grade->Botoes->insertWidget(0, btnAnterior);
  Grade->Botoes->insertWidget(0, btnPrimeiro);
  auto* v = new QVBoxLayout(this);
  v->addWidget(titulo);
  v->addLayout(edits);
  v->addWidget(Grade->gridpesquisa);
  v->addLayout(Grade->Botoes);
  resize(520, 420);

  // Without a connection the window still opens, with an empty grid.
  if (FConexao) {
    try {
      TFDQuery q(FConexao);
      q.setSQL(QStringLiteral("SELECT * FROM BANCOS ORDER BY 1"));
      // The rows are copied into the model, so the query can end with this block.
      Grade->Carrega(q);
    } catch (const std::exception& e) {
      TrataErroPesquisa(e);
    }
  }
}

QVariant Tfrmpesqbanco::CampoAtual(const QString& campo) const { return Grade->CampoAtual(campo); }

void Tfrmpesqbanco::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (!event->spontaneous()) setWindowTitle(QStringLiteral("Contas (") + VersaoExe() + u')');
}

void Tfrmpesqbanco::editcodigoKeyUp() {
  const QString codigo = editcodigo->text().trimmed();
  // An empty code is let through and becomes "%", which brings back the banks that have a code. A
  // lone "." starts no search.
  if (codigo == u"." || !FConexao) return;
  Editnome->clear();
  try {
    TFDQuery q(FConexao);
    q.setSQL(QStringLiteral("SELECT * FROM BANCOS WHERE BANCO LIKE :BANCO ORDER BY BANCO"));
    // "23" becomes "23%" and finds the codes that begin with 23.
    q.ParamByName(QStringLiteral("BANCO")).setAsString(codigo + u'%');
    Grade->Carrega(q);
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
}

void Tfrmpesqbanco::EditnomeKeyUp() {
  const QString nome = Editnome->text().trimmed();
  // Unlike an empty code, a blank name keeps the rows now shown, and the code box too.
  if (nome.isEmpty() || !FConexao) return;
  editcodigo->clear();
  try {
    // The trimmed copy serves the blank test alone; the filter gets the text as typed, in upper
    // case.
    const TFiltroSQL filtro = FiltroLikeE(QStringLiteral("NOME"), Editnome->text().toUpper());
    TFDQuery q(FConexao);
    q.setSQL(QStringLiteral("SELECT * FROM BANCOS WHERE ") + filtro.Sql + QStringLiteral(" ORDER BY 1"));
    // The filter's condition is already part of the SQL here; this step supplies the values for
    // its parameters.
    filtro.Aplica(q);
    Grade->Carrega(q);
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
}

// Targets are clamped to the list: on row 4 of 5 rows, next gives min(4, 5) = 4 and stays there.
// With no rows, the results are 0 or -1, which VaiPara ignores. This name hides QWidget::move
// inside the class.
void Tfrmpesqbanco::move(int para) {
  // Until a load has succeeded there is nothing to move through.
  if (!Grade->Modelo->Aberto()) return;
  const int n = Grade->Modelo->rowCount();
  const int atual = Grade->LinhaAtual();
  switch (para) {
    case 0:
      Grade->VaiPara(0);
      break;
    case 1:
      Grade->VaiPara(std::max(0, atual - 1));
      break;
    case 2:
      Grade->VaiPara(std::min(n - 1, atual + 1));
      break;
    default:
      Grade->VaiPara(n - 1);
      break;
  }
}
