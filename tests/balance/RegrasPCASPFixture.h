// Fixture of the PCASP identity and accounts-module rules of the checker:
// court accounts with their fund kind and group, monthly balances, journal
// lines with commitment and event, the cash movements of a bank detail, the
// budget sheets and their changes, the extra-budgetary sheets, and a check run
// headless whose report lines are searched for one rule's block.
#pragma once

#include <set>

#include "balance/TVerificadorBalancete.h"
#include "tests/balance/BalanceteFixture.h"

class RegrasPCASPFixture : public BalanceteFixture {
 protected:
  struct TRodada {
    const char* est = "BA";
    int ano = 2025;
    int mes = 3;
    int tipo = 0;
    bool mcasp = false;
    bool painelEntidade = true;
  };

  // An analytic court account (once) and its balance of a month: final
  // balance sf, credits c and debits d of the month.
  void final(int mes, const char* balco, double sf, const char* isf = "-", int ug = 1, double c = 0,
             double d = 0, const char* grupo = "") {
    contaTCE(balco, "", grupo);
    saldo(mes, ug, QString::fromLatin1(balco), QString::fromLatin1(isf), sf - d + c, d, c);
  }
  // No nature: the inverted-balance listings stay out of these reports.
  void contaTCE(const char* balco, const char* isf, const char* grupo = "") {
    const QString b = QString::fromLatin1(balco);
    if (!contas_.insert(b).second) return;
    TFDQuery q(c_.get());
    q.setSQL(
        QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN, GRUPO, N1) "
                       "VALUES (:B, :T, 'A', NULL, :ISF, :G, :B)"));
    q.ParamByName(QStringLiteral("B")).setAsString(b);
    q.ParamByName(QStringLiteral("T")).setAsString(QStringLiteral("CONTA ") + b);
    q.ParamByName(QStringLiteral("ISF")).setValue(isf[0] ? QVariant(QString::fromLatin1(isf)) : QVariant());
    q.ParamByName(QStringLiteral("G")).setValue(grupo[0] ? QVariant(QString::fromLatin1(grupo)) : QVariant());
    q.ExecSQL();
  }
  // A journal line (credit minus debit as given), with its commitment.
  void diario(int ug, const QDate& d, int ie, const char* balco, double debito, double credito,
              const char* isf = "F", const char* evento = "", const char* ndoc = "", const char* ano = "") {
    TFDQuery q(c_.get());
    q.setSQL(QStringLiteral(
        "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, BALCO, DEBIT, CREDI, ISF, EVENTO, NDOC, "
        "ANO_DOC, SEQUENCIA, DISCRI) VALUES (:PK, :UG, :D, :IE, :B, :DEB, :CRE, :ISF, :EV, :ND, :AN, :PK, "
        "'HIST')"));
    q.ParamByName(QStringLiteral("PK")).setAsInteger(++pk_);
    q.ParamByName(QStringLiteral("UG")).setAsInteger(ug);
    q.ParamByName(QStringLiteral("D")).setAsDate(d);
    q.ParamByName(QStringLiteral("IE")).setAsInteger(ie);
    q.ParamByName(QStringLiteral("B")).setAsString(QString::fromLatin1(balco));
    q.ParamByName(QStringLiteral("DEB")).setAsFloat(debito);
    q.ParamByName(QStringLiteral("CRE")).setAsFloat(credito);
    auto texto = [](const char* s) { return s[0] ? QVariant(QString::fromLatin1(s)) : QVariant(); };
    q.ParamByName(QStringLiteral("ISF")).setValue(texto(isf));
    q.ParamByName(QStringLiteral("EV")).setValue(texto(evento));
    q.ParamByName(QStringLiteral("ND")).setValue(texto(ndoc));
    q.ParamByName(QStringLiteral("AN")).setValue(texto(ano));
    q.ExecSQL();
  }
  // Bank account 1 of entity 1 with detail 10 (court account balco).
  void contaBancaria(const char* balco) {
    sql(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (1, '1', 1)"));
    sql(QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, FK_DESCON, CONTA, CONTAD, BALCO_TCE) "
                       "VALUES (10, 1, '1', 1, '") +
        QString::fromLatin1(balco) + QStringLiteral("')"));
  }
  // A cash movement of the bank detail 10.
  void caixa(const QDate& d, double credito, double debito = 0) {
    TFDQuery q(c_.get());
    q.setSQL(QStringLiteral(
        "INSERT INTO ORDCAI (PK_ORDCAI, FK_DESCON_DETALHE, CONTA, CONTAD, DTLAN, CREDI, DEBIT) "
        "VALUES (:PK, 10, '1', 1, :D, :C, :DB)"));
    q.ParamByName(QStringLiteral("PK")).setAsInteger(++pk_);
    q.ParamByName(QStringLiteral("D")).setAsDate(d);
    q.ParamByName(QStringLiteral("C")).setAsFloat(credito);
    q.ParamByName(QStringLiteral("DB")).setAsFloat(debito);
    q.ExecSQL();
  }

  QStringList roda(const TRodada& r, QString* estado = nullptr) {
    TPedidoVerificacao p = pedidoVerificacao(QString::fromLatin1(r.est), r.ano, r.mes, r.mcasp);
    p.panelEntidadeVisible = r.painelEntidade;
    p.Tipo = r.tipo;
    p.RegistraConsulta = [this](const QString& s, const QVariantMap&) { consultas_ << s; };
    QStringList linhas;
    const QString e = ExecutaVerificacao(
        p, [&](const QString& t) { linhas << t; }, [&](const QString& t) { linhas << t; });
    if (estado) *estado = e;
    // A failing query ends the check silently for the later groups.
    for (const QString& l : linhas)
      EXPECT_FALSE(l.startsWith(QStringLiteral("O seguinte erro ocorreu:"))) << l.toStdString();
    return linhas;
  }

  std::set<QString> contas_;
  QStringList consultas_;
};

// The report holds the block as consecutive lines.
inline ::testing::AssertionResult Contem(const QStringList& linhas, const QStringList& bloco) {
  for (qsizetype i = 0; i + bloco.size() <= linhas.size(); ++i)
    if (linhas.mid(i, bloco.size()) == bloco) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "block not found in:\n" << linhas.join(u'\n').toStdString();
}

// No line of the report holds the text.
inline ::testing::AssertionResult Ausente(const QStringList& linhas, const QString& texto) {
  for (const QString& l : linhas)
    if (l.contains(texto)) return ::testing::AssertionFailure() << "found: " << l.toStdString();
  return ::testing::AssertionSuccess();
}
