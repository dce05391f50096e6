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
#include <QRegularExpression>
#include <QShowEvent>
#include <QTableView>
#include <QVBoxLayout>

Tfrmpesquisa* frmpesquisa = nullptr;

Tfrmpesquisa::Tfrmpesquisa(TFDConnection* conexao, QWidget* parent) : QDialog(parent), FConexao(conexao) {
  setObjectName(QStringLiteral("frmpesquisa"));
  setWindowTitle(QStringLiteral("Pesquisa..."));
  auto* titulo = new QLabel(QStringLiteral("   PESQUISA..."), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  auto* rotulo = new QLabel(QStringLiteral("Descrição (Pesquisa avançada digite ponto e virgula antes da palavra\";\")"), this);
  Editnome = new QLineEdit(this);
  Editnome->setObjectName(QStringLiteral("Editnome"));
  Editnome->setToolTip(
      QStringLiteral("Para pesquisar a palavra em qualquer lugar do texto \r\ndigite  a tecla \";\" (ponto e virgula) "
                     "antes da palavra a ser pesquisada."));
  BTNPROCURA = new QPushButton(QStringLiteral("&Pesquisar"), this);
  BTNPROCURA->setObjectName(QStringLiteral("BTNPROCURA"));
  BTNPROCURA->setAutoDefault(false);
  connect(BTNPROCURA, &QPushButton::clicked, this, &Tfrmpesquisa::BTNPROCURAClick);
  connect(Editnome, &QLineEdit::returnPressed, this, &Tfrmpesquisa::BTNPROCURAClick);
  Grade = new TGradePesquisa(this, {QStringLiteral("&Confirmar"), QStringLiteral("Cancela&r"), true, true, false});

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

void Tfrmpesquisa::AbreConsulta() { executa(FSQL, {}); }

void Tfrmpesquisa::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (event->spontaneous()) return;
  if (MostraCampos.isEmpty()) MostraCampos = QStringLiteral(" * ");
  if (Tag == 8) BTNPROCURAClick();
}

void Tfrmpesquisa::executa(const QString& sql, const QList<QPair<QString, QVariant>>& parametros) {
  if (!FConexao) return;
  try {
    TFDQuery q(FConexao);
    q.setSQL(sql);
    for (const auto& p : parametros) q.ParamByName(p.first).setAsString(p.second.toString());
    Grade->Carrega(q);
  } catch (const std::exception& e) {
    TrataErroPesquisa(e);
  }
}

void Tfrmpesquisa::BTNPROCURAClick() {
  if (MostraCampos.isEmpty()) MostraCampos = QStringLiteral(" * ");
  if (TABELA.isEmpty()) {
    const int i = FSQL.toUpper().indexOf(QStringLiteral("FROM"));
    if (i >= 0) TABELA = FSQL.mid(i + 5);
  }
  if (CAMPO.isEmpty() && Grade->Modelo->Aberto()) {
    for (const QString& c : Grade->Modelo->Campos()) {
      const QString u = c.toUpper();
      if (u.contains(QStringLiteral("NOME")) || u.contains(QStringLiteral("DESC"))) {
        CAMPO = c;
        break;
      }
    }
  }
  // CAMPO goes into the SQL text as a column name: only a plain identifier is
  // used, so nothing typed or stored can become SQL.
  const bool campoValido = IdentificadorSQL(CAMPO);
  const QString texto = Editnome->text().trimmed();
  QString sql = QStringLiteral("select ") + MostraCampos + QStringLiteral(" from ") + TABELA;
  TFiltroSQL filtro;
  if (!texto.isEmpty() && campoValido) {
    filtro = FiltroLikeE(CAMPO, Editnome->text().toUpper());
    sql += QStringLiteral(" where ") + filtro.Texto;
  }
  if (campoValido) sql += QStringLiteral(" order by ") + CAMPO;
  executa(sql, filtro.Parametros);
  Grade->gridpesquisa->setFocus();
}
