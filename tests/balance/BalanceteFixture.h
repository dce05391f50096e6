// A small exercise database for the trial-balance tests: a three-level chart
// and the journal lines each test inserts.
#pragma once

#include <gtest/gtest.h>

#include <QDate>
#include <map>
#include <ostream>
#include <tuple>

#include "balance/TDmBalanceteAUDESP.h"
#include "balance/TVerificadorBalancete.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

// Google Test calls this to show a QString in a failure message. The brackets make blanks at
// either end visible.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

// Each test gets its own database, connection and data module. The context holds a bare pointer to
// the connection, so dm_ is declared after c_ and is destroyed before it.
class BalanceteFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    // Niveis matches the three level columns N1 to N3 that conta() fills. Tests that need another
    // state or year copy this context, change it and set it again.
    TContextoBalancete ctx;
    ctx.Conexao = c_.get();
    ctx.Ano = 2025;
    ctx.DB = 0;
    ctx.Niveis = 3;
    ctx.TamanhoConta = 9;
    ctx.Cliente.MEXER = 2025;
    dm_.setContexto(ctx);
  }
  // A check may still be running on the test's database; it has to end before the members are
  // destroyed.
  void TearDown() override { dm_.AguardaVerificacao(); }

  void sql(const QString& s) {
    TFDQuery q(c_.get());
    q.ExecSQL(s);
  }
  // The chart: 1 > 11 > 111 (F), 112 (P); 2 > 21 > 211 (P).
  void plano() {
    conta("1", "S", "D", "", {"1"});
    conta("11", "S", "D", "", {"1", "11"});
    conta("111", "A", "D", "F", {"1", "11", "111"});
    conta("112", "A", "D", "P", {"1", "11", "112"});
    conta("2", "S", "C", "", {"2"});
    conta("21", "S", "C", "", {"2", "21"});
    conta("211", "A", "C", "P", {"2", "21", "211"});
  }
  void conta(const QString& balco, const QString& tipo, const QString& dc, const QString& isf,
             QStringList n) {
    while (n.size() < 3) n << QString();
    TFDQuery q(c_.get());
    q.setSQL(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, D_C, IDENTIFICADOR_SUP_FINAN, N1, N2, N3) "
        "VALUES (:B, :T, :TP, :DC, :ISF, :N1, :N2, :N3)"));
    q.ParamByName(QStringLiteral("B")).setAsString(balco);
    q.ParamByName(QStringLiteral("T")).setAsString(QStringLiteral("CONTA ") + balco);
    q.ParamByName(QStringLiteral("TP")).setAsString(tipo);
    q.ParamByName(QStringLiteral("DC")).setAsString(dc);
    // NULL for an account without the mark, as the summary accounts of plano() have.
    q.ParamByName(QStringLiteral("ISF")).setValue(isf.isEmpty() ? QVariant() : QVariant(isf));
    for (int i = 0; i < 3; ++i)
      q.ParamByName(QStringLiteral("N") + QString::number(i + 1))
          .setValue(n[i].isEmpty() ? QVariant() : QVariant(n[i]));
    q.ExecSQL();
  }
  // One journal line: debit or credit of an account.
  void lanc(int ug, const QDate& d, int ie, const QString& balco, const char* deb, const char* cre,
            const QString& isf = {}) {
    TFDQuery q(c_.get());
    q.setSQL(
        QStringLiteral("INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, DATAE, IE, BALCO, DEBIT, CREDI, ISF, "
                       "SEQUENCIA, DISCRI) VALUES (:PK, :UG, :D, :IE, :B, :DEB, :CRE, :ISF, :PK, 'HIST')"));
    // pk_ counts up before use and also serves as SEQUENCIA. After the call it holds the key of
    // the line just written, which tests use to update that line.
    q.ParamByName(QStringLiteral("PK")).setAsInteger(++pk_);
    q.ParamByName(QStringLiteral("UG")).setAsInteger(ug);
    q.ParamByName(QStringLiteral("D")).setAsDate(d);
    q.ParamByName(QStringLiteral("IE")).setAsInteger(ie);
    q.ParamByName(QStringLiteral("B")).setAsString(balco);
    // Amounts come as text, so they do not pass through a double. The result is dereferenced at
    // once: the text must be a valid amount.
    q.ParamByName(QStringLiteral("DEB")).setAsCurrency(*Currency::fromString(QString::fromLatin1(deb)));
    q.ParamByName(QStringLiteral("CRE")).setAsCurrency(*Currency::fromString(QString::fromLatin1(cre)));
    q.ParamByName(QStringLiteral("ISF")).setValue(isf.isEmpty() ? QVariant() : QVariant(isf));
    q.ExecSQL();
  }
  // A double entry: debit one account, credit the other.
  void partida(int ug, const QDate& d, int ie, const QString& deb, const QString& cre, const char* valor) {
    lanc(ug, d, ie, deb, valor, "0");
    lanc(ug, d, ie, cre, "0", valor);
  }
  void saldo(int mes, int ug, const QString& balco, const QString& isf, double si, double d, double c) {
    TFDQuery q(c_.get());
    q.setSQL(QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, "
        "SALDO_FINAL, PK_CONPLA_TCE_MES, DB) VALUES (:M, :UG, :B, :ISF, :SI, :D, :C, :SF, -1, 0)"));
    q.ParamByName(QStringLiteral("M")).setAsInteger(mes);
    q.ParamByName(QStringLiteral("UG")).setAsInteger(ug);
    q.ParamByName(QStringLiteral("B")).setAsString(balco);
    q.ParamByName(QStringLiteral("ISF")).setAsString(isf);
    q.ParamByName(QStringLiteral("SI")).setAsFloat(si);
    q.ParamByName(QStringLiteral("D")).setAsFloat(d);
    q.ParamByName(QStringLiteral("C")).setAsFloat(c);
    // Debits add and credits subtract, so a credit balance is negative: 100 + 0 - 30 = 70 for
    // account 111, and -100 + 30 - 0 = -70 for account 211.
    q.ParamByName(QStringLiteral("SF")).setAsFloat(si + d - c);
    q.ExecSQL();
  }

  // The stored rows of a month: (UG, BALCO, ISF) -> "SI D C SF".
  using Linhas = std::map<std::tuple<int, QString, QString>, QString>;
  // Reads the month back as text for whole-map comparison; a row of 100 with a credit of 30 gives
  // "100.00 0.00 30.00 70.00". Codes are trimmed so that padding does not matter. Two rows with
  // the same key would leave only the later one in the map.
  Linhas gravados(int mes) {
    TFDQuery q(c_.get());
    q.setSQL(
        QStringLiteral("SELECT UG, BALCO, ISF, SALDO_INICIAL, DEBIT, CREDI, SALDO_FINAL FROM CONPLA_TCE_MES "
                       "WHERE MES = :M"));
    q.ParamByName(QStringLiteral("M")).setAsInteger(mes);
    q.Open();
    Linhas r;
    for (; !q.Eof(); q.Next()) {
      QStringList v;
      for (int i = 3; i < 7; ++i) v << Currency::fromDouble(q.Fields(i).AsFloat()).toString(2);
      r[{q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed()}] =
          v.join(u' ');
    }
    return r;
  }

  // A check of entity 1 in the month, on this database, for the client's
  // state and year (chart codes of 9 digits).
  TPedidoVerificacao pedidoVerificacao(const QString& est, int ano, int mes, bool mcasp = false) const {
    TPedidoVerificacao p;
    p.ENTIDADE = QStringLiteral("1");
    p.Mes = mes;
    // The request carries the connection parameters, not the open connection c_.
    p.Conexao = db_->params();
    p.Cliente.EST = est;
    p.Cliente.MEXER = ano;
    p.Cliente.PlanoPadrao = mcasp;
    p.TamanhoConta = 9;
    return p;
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
  MessageRecorder msgs_;
  TDmBalanceteAUDESP dm_;
  // Last journal key given out; it only grows, so keys stay unique within a test.
  int pk_ = 0;
};
