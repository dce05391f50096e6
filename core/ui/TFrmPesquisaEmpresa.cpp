// Entity lookup (see TFrmPesquisaEmpresa.h).
#include "core/ui/TFrmPesquisaEmpresa.h"

#include "core/data/FDQuery.h"
#include "core/ui/TGradePesquisa.h"

#include <QHeaderView>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Lists the entities in a grid loaded when the dialog is first shown. The constructor only lays
// out the grid; showEvent runs the query, and CampoAtual reads the current row for the caller.
TFrmPesquisaEmpresa* FrmPesquisaEmpresa = nullptr;

TFrmPesquisaEmpresa::TFrmPesquisaEmpresa(TFDConnection* conexao, QWidget* parent)
    : QDialog(parent), FConexao(conexao) {
  setObjectName(QStringLiteral("FrmPesquisaEmpresa"));
  setWindowTitle(QStringLiteral("Pesquisa de Empresas"));
  Grade = new TGradePesquisa(this, {QStringLiteral("&Ok"), QStringLiteral("&Cancela"), false, false, true});
  Grade->Modelo->DefineColunas({{QStringLiteral("EMPRESA"), QStringLiteral("EMPRESA")},
                                {QStringLiteral("NOME"), QStringLiteral("NOME")},
                                {QStringLiteral("CODAUDESP"), QStringLiteral("SIGA")}});
  auto* v = new QVBoxLayout(this);
  v->addWidget(Grade->gridpesquisa);
  v->addLayout(Grade->Botoes);
  Grade->gridpesquisa->setColumnWidth(1, 270);
  resize(520, 400);
}

TFrmPesquisaEmpresa::~TFrmPesquisaEmpresa() = default;

QVariant TFrmPesquisaEmpresa::CampoAtual(const QString& campo) const { return Grade->CampoAtual(campo); }

void TFrmPesquisaEmpresa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A loaded list is kept for later showings of this dialog, so rows changed meanwhile do not
  // appear in it.
  if (event->spontaneous() || FAberto || !FConexao) return;
  try {
    TFDQuery q(FConexao);
    q.setSQL(QStringLiteral("SELECT EMPRESA, NOME, CODAUDESP, INCORPORADO FROM TABEMPRESA ORDER BY NOME"));
    Grade->Carrega(q);
    // Set only after a successful load, so a failed query is tried again at the next show.
    FAberto = true;
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
}
