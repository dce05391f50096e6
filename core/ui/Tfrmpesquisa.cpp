// Generic lookup (see Tfrmpesquisa.h).
#include "core/ui/Tfrmpesquisa.h"

#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/ui/FiltroPesquisa.h"
#include "core/ui/TGradePesquisa.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

// Searches a table chosen at run time and shows the rows found. TABELA, MostraCampos, CAMPO and
// Filtro describe the query and must be set before it runs; the constructor loads nothing.
// AbreConsulta and the search button both lead to executa, which has MontaSQL write the statement,
// binds the values and fills Grade. The caller then reads the chosen row through CampoAtual.
Tfrmpesquisa* frmpesquisa = nullptr;

Tfrmpesquisa::Tfrmpesquisa(TFDConnection* conexao, QWidget* parent) : QDialog(parent), FConexao(conexao) {
  setObjectName(QStringLiteral("frmpesquisa"));
  setWindowTitle(QStringLiteral("Pesquisa..."));
  auto* titulo = new QLabel(QStringLiteral("   PESQUISA..."), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  auto* rotulo = new QLabel(
      QStringLiteral("Descrição (Pesquisa avançada digite ponto e virgula antes da palavra\";\")"), this);
  Editnome = new QLineEdit(this);
  Editnome->setObjectName(QStringLiteral("Editnome"));
  Editnome->setToolTip(QStringLiteral(
      "Para pesquisar a palavra em qualquer lugar do texto \r\ndigite  a tecla \";\" (ponto e virgula) "
      "antes da palavra a ser pesquisada."));
  BTNPROCURA = new QPushButton(QStringLiteral("&Pesquisar"), this);
  BTNPROCURA->setObjectName(QStringLiteral("BTNPROCURA"));
  // Enter in Editnome already searches through returnPressed; as an auto-default button this one
  // would be pressed by the same key and search twice.
  BTNPROCURA->setAutoDefault(false);
  connect(BTNPROCURA, &QPushButton::clicked, this, &Tfrmpesquisa::BTNPROCURAClick);
  connect(Editnome, &QLineEdit::returnPressed, this, &Tfrmpesquisa::BTNPROCURAClick);
  Grade = new TGradePesquisa(this,
                             {QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"), true, true, false});

  auto* linha = new QHBoxLayout;
  linha->addWidget(Editnome, 1);
  linha->addWidget(BTNPROCURA);
  auto* v = new QVBoxLayout(this);
  v->addWidget(titulo);
  v->addWidget(rotulo);
  v->addLayout(linha);
  v->addWidget(Grade->gridpesquisa);
  v->addLayout(Grade->Botoes);
  resize(600, 420);
}

QVariant Tfrmpesquisa::CampoAtual(const QString& campo) const { return Grade->CampoAtual(campo); }

// An empty text adds no search condition, so Filtro alone limits the rows.
void Tfrmpesquisa::AbreConsulta() { executa({}); }

void Tfrmpesquisa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  // With this Tag the search runs at each showing, using whatever text Editnome holds.
  if (Tag == 8) BTNPROCURAClick();
}

QString Tfrmpesquisa::MontaSQL(const TFiltroSQL& busca) const {
  // Table and column names cannot be bound as parameters, so each is checked before it is joined
  // into the SQL. A name that fails throws, and executa shows the message.
  const auto exige = [](const QString& nome, const char* oque) {
    if (!IdentificadorSQL(nome))
      throw std::invalid_argument(
          QStringLiteral("%1 inválida na pesquisa: \"%2\"").arg(QLatin1String(oque), nome).toStdString());
  };
  exige(TABELA, "Tabela");
  for (const QString& c : MostraCampos) exige(c, "Coluna");
  if (!CAMPO.isEmpty()) exige(CAMPO, "Coluna");
  // Works on a copy; adding the search to Filtro itself would pile up conditions from one search
  // to the next.
  TFiltroSQL onde = Filtro;
  onde.E(busca);
  // TABELA BANCOS, MostraCampos BANCO and NOME, CAMPO NOME and no conditions give "select BANCO,
  // NOME from BANCOS order by NOME".
  QString sql = QStringLiteral("select ") +
                (MostraCampos.isEmpty() ? QStringLiteral(" * ") : MostraCampos.join(QStringLiteral(", "))) +
                QStringLiteral(" from ") + TABELA;
  if (!onde.Vazio()) sql += QStringLiteral(" where ") + onde.Sql;
  if (!CAMPO.isEmpty()) sql += QStringLiteral(" order by ") + CAMPO;
  return sql;
}

void Tfrmpesquisa::executa(const QString& texto) {
  if (!FConexao) return;
  try {
    // Stays empty when the text is blank or no CAMPO is known; the typed text then has no effect.
    TFiltroSQL busca;
    // The search condition's names differ from those a caller's filter uses.
    if (!texto.trimmed().isEmpty() && !CAMPO.isEmpty())
      busca = FiltroLikeE(CAMPO, texto.toUpper(), QStringLiteral("PESQUISA_"));
    TFDQuery q(FConexao);
    q.setSQL(MontaSQL(busca));
    // The statement holds the conditions of both filters, so both must supply their values before
    // Carrega opens the query.
    Filtro.Aplica(q);
    busca.Aplica(q);
    Grade->Carrega(q);
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
}

void Tfrmpesquisa::BTNPROCURAClick() {
  // With no CAMPO set, the first field of the loaded result whose name contains NOME or DESC is
  // taken: from CODIGO, DESCRICAO it picks DESCRICAO. This needs an earlier load, so a first
  // search without CAMPO ignores the text. The choice is kept and also orders later results.
  if (CAMPO.isEmpty() && Grade->Modelo->Aberto()) {
    for (const QString& c : Grade->Modelo->Campos()) {
      const QString u = c.toUpper();
      if (u.contains(QStringLiteral("NOME")) || u.contains(QStringLiteral("DESC"))) {
        CAMPO = c;
        break;
      }
    }
  }
  executa(Editnome->text());
  // With the focus in the grid, the next Enter confirms the current row.
  Grade->gridpesquisa->setFocus();
}
