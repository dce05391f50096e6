// Entity-group lookup (see TFLocalizaEmpGrupo.h).
#include "core/ui/TFLocalizaEmpGrupo.h"

#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/services/FuncoesSistema.h"
#include "core/ui/TGradePesquisa.h"

#include <QLabel>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

// Shows a grid of entity groups and reloads it each time the program shows the window. The
// constructor builds the title, grid and buttons without touching the database; showEvent then
// sets the caption, picks the query and hands it to the grid. Callers read the chosen row through
// CampoAtual, which asks the grid.
TFLocalizaEmpGrupo* FLocalizaEmpGrupo = nullptr;

TFLocalizaEmpGrupo::TFLocalizaEmpGrupo(TFDConnection* conexao, TCadCli* cadCli, QWidget* parent)
    : TForm(parent), FConexao(conexao), FCadCli(cadCli) {
  setObjectName(QStringLiteral("FLocalizaEmpGrupo"));
  auto* titulo = new QLabel(QStringLiteral("   PESQUISA GRUPO DE ENTIDADES CONTÁBEIS"), this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  Grade = new TGradePesquisa(
      this, {QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"), false, false, false});
  Grade->Modelo->DefineColunas({{QStringLiteral("GRUPO"), QStringLiteral("Grupo")},
                                {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição")}});
  auto* v = new QVBoxLayout(this);
  v->addWidget(titulo);
  v->addWidget(Grade->gridpesquisa);
  v->addLayout(Grade->Botoes);
  resize(480, 380);
}

QVariant TFLocalizaEmpGrupo::CampoAtual(const QString& campo) const { return Grade->CampoAtual(campo); }

void TFLocalizaEmpGrupo::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window; they must not run the query again.
  if (event->spontaneous()) return;
  setWindowTitle((NomeModulo.isEmpty() ? QStringLiteral("Diário Razão") : NomeModulo) + QStringLiteral(" (") +
                 VersaoExe() + u')');
  if (!FConexao) return;
  try {
    // Without a client record the value is -1, and a negative value selects the query without the
    // DB condition. Zero still counts as a database number and filters.
    const int db = FCadCli ? FCadCli->DB() : -1;
    TFDQuery q(FConexao);
    if (db >= 0) {
      q.setSQL(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO WHERE DB = :DB ORDER BY GRUPO"));
      q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
    } else {
      q.setSQL(QStringLiteral("SELECT GRUPO, DESCRICAO FROM TABEMPGRUPO ORDER BY GRUPO"));
    }
    Grade->Carrega(q);
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
}
