// The São Paulo checks over the accounts module: rows of its tables written
// column by column, a whole check run as the window runs it, and the lines of
// the report cut around a known line.
#pragma once

#include <QVariantMap>
#include <set>

#include "balance/TVerificadorBalancete.h"
#include "tests/balance/BalanceteFixture.h"

class AudespFixture : public BalanceteFixture {
 protected:
  struct TResultado {
    QStringList linhas;  // the findings memo
    QStringList avisos;  // the message boxes
    QStringList erros;   // the error boxes
    QString estado;      // "E" or "OK"
  };
  struct TOpcoes {
    QString est = QStringLiteral("SP");
    int ano = 2024;
    int mes = 3;
    int tipo = 0;
    bool origemExtra = false;
    bool planoPadrao = false;  // the client keeps the standard chart (MCASP)
  };

  // A new database for the next case of a table.
  void reinicia() {
    dm_.AguardaVerificacao();
    c_.reset();
    db_.reset();
    SetUp();
    contas_.clear();
  }

  // One row: the columns and their values, all bound.
  void insere(const QString& tabela, const QVariantMap& campos) {
    QStringList nomes, marcas;
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) {
      nomes << it.key();
      marcas << u':' + it.key();
    }
    TFDQuery q(c_.get());
    q.setSQL(QStringLiteral("INSERT INTO ") + tabela + QStringLiteral(" (") + nomes.join(u',') +
             QStringLiteral(") VALUES (") + marcas.join(u',') + u')');
    for (auto it = campos.cbegin(); it != campos.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
    q.ExecSQL();
  }
  void empresa(int e, int tipo = 0, const char* incorporado = "N") {
    insere(QStringLiteral("TABEMPRESA"), {{QStringLiteral("EMPRESA"), e},
                                          {QStringLiteral("NOME"), QStringLiteral("ENTIDADE %1").arg(e)},
                                          {QStringLiteral("TIPO"), tipo},
                                          {QStringLiteral("INCORPORADO"), QString::fromLatin1(incorporado)}});
  }
  // A journal line with the document it belongs to.
  void diario(const QDate& d, const char* balco, double debito, double credito, const char* ndoc = nullptr,
              const char* anoDoc = nullptr, int ug = 1) {
    QVariantMap c = {{QStringLiteral("PK_CONDIA_TCE"), ++pk_},
                     {QStringLiteral("SEQUENCIA"), pk_},
                     {QStringLiteral("UG"), ug},
                     {QStringLiteral("DATAE"), d},
                     {QStringLiteral("IE"), 1},
                     {QStringLiteral("BALCO"), QString::fromLatin1(balco)},
                     {QStringLiteral("DEBIT"), debito},
                     {QStringLiteral("CREDI"), credito}};
    if (ndoc) c[QStringLiteral("NDOC")] = QString::fromLatin1(ndoc);
    if (anoDoc) c[QStringLiteral("ANO_DOC")] = QString::fromLatin1(anoDoc);
    insere(QStringLiteral("CONDIA_TCE"), c);
  }
  // An analytic account of the chart with its final balance in a month.
  void saldoFinal(int mes, const char* balco, double sf) {
    const QString b = QString::fromLatin1(balco);
    if (contas_.insert(b).second) conta(b, QStringLiteral("A"), QStringLiteral("D"), QString(), {b});
    saldo(mes, 1, b, QStringLiteral("-"), sf, 0, 0);
  }

  TResultado roda(const TOpcoes& o) {
    TPedidoVerificacao p;
    p.ENTIDADE = QStringLiteral("1");
    p.panelEntidadeVisible = true;
    p.Mes = o.mes;
    p.Tipo = o.tipo;
    p.AnaliseOrigemExtra = o.origemExtra;
    p.Conexao = db_->params();
    p.Cliente.EST = o.est;
    p.Cliente.MEXER = o.ano;
    p.Cliente.PlanoPadrao = o.planoPadrao;
    // The chart's code length is set only for the state of Voded.
    p.TamanhoConta = 0;
    TResultado r;
    r.estado = ExecutaVerificacao(
        p, [&](const QString& t) { r.linhas << t; }, [&](const QString& t) { r.avisos << t; },
        [&](const QString& t) { r.erros << t; });
    return r;
  }

  // n lines of the report from `antes` lines above the first one equal to
  // `marca` (empty when the line is not there).
  static QStringList trecho(const QStringList& l, const QString& marca, int antes, int n) {
    const qsizetype i = l.indexOf(marca);
    return i < 0 ? QStringList() : l.mid(i - antes, n);
  }
  static bool temInicio(const QStringList& l, const QString& inicio) {
    for (const QString& s : l)
      if (s.startsWith(inicio)) return true;
    return false;
  }

  std::set<QString> contas_;
};
