// Bank-account lookup (see TFrmpesqconta.h).
#include "core/ui/TFrmpesqconta.h"

#include "core/data/FDQuery.h"
#include "core/ui/FiltroPesquisa.h"
#include "core/ui/TGradePesquisa.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Looks up a bank account in DESCON, first with the full list and then narrowed by account or
// bank. showEvent loads the rows and returns to the account confirmed last; btnprocuraClick
// replaces them with the filtered ones. confirma stores the chosen account in a file-level string,
// which outlives the dialog, so a new instance starts from it too until EsqueceUltimaConta clears
// it.
TFrmpesqconta* Frmpesqconta = nullptr;

namespace {
QString g_ultimaConta;
}

QString TFrmpesqconta::UltimaConta() { return g_ultimaConta; }
void TFrmpesqconta::EsqueceUltimaConta() { g_ultimaConta.clear(); }

TFrmpesqconta::TFrmpesqconta(TFDConnection* conexao, QWidget* parent) : QDialog(parent), FConexao(conexao) {
  setObjectName(QStringLiteral("Frmpesqconta"));
  setWindowTitle(QStringLiteral("Pesquisa de contas"));
  auto* aviso = new QLabel(
      QStringLiteral(
          "PREENCHA O CAMPO DESEJADO E PRESSIONE <ENTER> PARA LOCALIZAR OU CLIQUE NO BOTÃO <PROCURAR>"),
      this);
  aviso->setWordWrap(true);
  EDITCONTA = new QLineEdit(this);
  EDITCONTA->setObjectName(QStringLiteral("EDITCONTA"));
  EDITCONTA->setMaxLength(16);
  editbanco = new QLineEdit(this);
  editbanco->setObjectName(QStringLiteral("editbanco"));
  editbanco->setMaxLength(3);
  btnprocura = new QPushButton(QStringLiteral("&Procurar"), this);
  btnprocura->setObjectName(QStringLiteral("btnprocura"));
  // With auto-default off, Enter in a field starts the search through returnPressed alone and does
  // not also click this button.
  btnprocura->setAutoDefault(false);
  connect(btnprocura, &QPushButton::clicked, this, &TFrmpesqconta::btnprocuraClick);
  connect(EDITCONTA, &QLineEdit::returnPressed, this, &TFrmpesqconta::btnprocuraClick);
  connect(editbanco, &QLineEdit::returnPressed, this, &TFrmpesqconta::btnprocuraClick);

  Grade = new TGradePesquisa(this, {QStringLiteral("&Ok"), QStringLiteral("&Cancela"), true, true, false});
  QList<QPair<QString, QString>> colunas;
  // Each field name serves as both the column's field and its heading.
  for (const char* c : {"BANCO", "CONTA", "EMPRESA", "RECUR", "DEBIT", "CREDI", "SALDO", "BALCO", "TIPO",
                        "VINGRUPO", "VINCODIGO"})
    colunas.append({QString::fromLatin1(c), QString::fromLatin1(c)});
  Grade->Modelo->DefineColunas(colunas);
  // OK remembers the account for the next time the lookup is shown.
  disconnect(Grade->BtnOk, nullptr, this, nullptr);
  // With the earlier links from BtnOk to this dialog removed, confirma alone decides how OK closes
  // it, and the account is stored before the dialog ends.
  connect(Grade->BtnOk, &QPushButton::clicked, this, &TFrmpesqconta::confirma);

  auto* g = new QGridLayout;
  g->addWidget(new QLabel(QStringLiteral("Conta"), this), 0, 0);
  g->addWidget(EDITCONTA, 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 1);
  g->addWidget(editbanco, 1, 1);
  g->addWidget(btnprocura, 1, 2);
  auto* v = new QVBoxLayout(this);
  v->addWidget(aviso);
  v->addLayout(g);
  v->addWidget(Grade->gridpesquisa);
  v->addLayout(Grade->Botoes);
  resize(760, 440);
}

QVariant TFrmpesqconta::CampoAtual(const QString& campo) const { return Grade->CampoAtual(campo); }

void TFrmpesqconta::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // There is no "already loaded" flag here: every show made by the program reloads the full list,
  // dropping an earlier filter's result.
  if (event->spontaneous() || !FConexao) return;
  try {
    TFDQuery q(FConexao);
    q.setSQL(QStringLiteral("SELECT * FROM DESCON"));
    Grade->Carrega(q);
    if (!g_ultimaConta.isEmpty())
      Grade->VaiPara(Grade->Modelo->LinhaOnde(QStringLiteral("CONTA"), g_ultimaConta));
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
  // Runs after a failed load as well, so the keyboard starts in the grid in both cases.
  Grade->gridpesquisa->setFocus();
}

void TFrmpesqconta::btnprocuraClick() {
  try {
    TFiltroSQL filtro;
    // Fields that are empty or hold only spaces add no condition. With both blank, the search
    // lists the whole table.
    if (!EDITCONTA->text().trimmed().isEmpty())
      filtro.E(FiltroLikeE(QStringLiteral("DESCON.CONTA"), EDITCONTA->text()));
    if (!editbanco->text().trimmed().isEmpty())
      filtro.E(Condicao(QStringLiteral("DESCON.BANCO"), TOperadorSQL::Igual, editbanco->text(),
                        QStringLiteral("BANCO")));
    TFDQuery q(FConexao);
    // WHERE is added only when there is a condition, since the keyword alone would be invalid SQL.
    q.setSQL(QStringLiteral("SELECT * FROM DESCON ") +
             (filtro.Vazio() ? QString() : QStringLiteral(" WHERE ") + filtro.Sql));
    filtro.Aplica(q);
    Grade->Modelo->Carrega(q);
    // The found accounts are listed by their source of funds.
    Grade->Modelo->OrdenaPor(QStringLiteral("RECUR"));
    // Comes after the sort, so row 0 is the first account in RECUR order and not the first one
    // fetched.
    Grade->VaiPara(0);
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
  Grade->gridpesquisa->setFocus();
}

void TFrmpesqconta::confirma() {
  const QVariant conta = Grade->CampoAtual(QStringLiteral("CONTA"));
  // A null value, as when the row has no account, leaves the remembered account as it was.
  if (!conta.isNull()) g_ultimaConta = conta.toString();
  // 1 is QDialog::Accepted, returned whether or not an account was stored.
  done(1);
}
