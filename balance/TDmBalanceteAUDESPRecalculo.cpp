// The recalculation of a month of CONPLA_TCE_MES from the journal CONDIA_TCE:
// the opening part (lines before the opening limit) and the movement part
// (lines of the period) per entity, account and indicator, summed up to every
// ancestor of the chart, then the month's rows deleted and rewritten in one
// transaction, so a failure leaves the previous balances in place.
#include <QDate>
#include <map>
#include <tuple>

#include "balance/TDmBalanceteAUDESP.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/LogDB.h"
#include "core/services/Mensagens.h"

namespace {

// Switches the change log of the connection off while it lives and on again
// on every way out.
class TLogDesligado {
 public:
  explicit TLogDesligado(TFDConnection* c) : log_(RetornaLogDB(c)) { log_->logDesligado(); }
  ~TLogDesligado() {
    try {
      log_->addTabelaIgnoraLog(QString());
      log_->logLigado();
    } catch (...) {
    }
  }
  ILogDB& operator*() { return *log_; }

 private:
  ILogDBPtr log_;
};

struct TPeriodo {
  QDate A, B1, B2;
  int maxIEAbertura = 31;  // IE <= max in the opening part
  int minIEMov = 0, maxIEMov = 31;
};

struct TContaPlano {
  QString TIPO, ISF;
  QStringList N;
};

struct TChave {
  int UG;
  QString BALCO, ISF;
  bool operator<(const TChave& o) const { return std::tie(UG, BALCO, ISF) < std::tie(o.UG, o.BALCO, o.ISF); }
};

struct TValores {
  Currency SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL;
};

QString semTraco(const QString& isf) {
  QString s = isf.trimmed();
  s.remove(u'-');
  return s;
}

}  // namespace

bool TDmBalanceteAUDESP::CONTAS_INEXISTENTES_COM_LANCAMENTO(const QString& ENTIDADE, QStringList& memo1,
                                                            int COMBOTIPOITEMINDEX) {
  memo1.clear();
  QString cond;
  if (COMBOTIPOITEMINDEX == 0 && CALCULA_MESMO_CODAUDESP)
    cond = QStringLiteral(
        " AND EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA = A.UG AND "
        "TE.CODAUDESP = :CODAUDESP) ");
  else if (COMBOTIPOITEMINDEX != 2 && !ENTIDADE.trimmed().isEmpty())
    cond = QStringLiteral(" AND A.UG = :UG ");
  TFDQuery q(FContexto.Conexao);
  q.setSQL(
      QStringLiteral("SELECT A.BALCO, A.SEQUENCIA, A.UG, A.DISCRI FROM CONDIA_TCE A WHERE NOT EXISTS (SELECT "
                     "B.BALCO FROM CONPLA_TCE B WHERE B.BALCO = A.BALCO) ") +
      cond + QStringLiteral(" ORDER BY A.DB, A.BALCO"));
  if (q.Params().FindParam(QStringLiteral("UG")))
    q.ParamByName(QStringLiteral("UG")).setAsInteger(ENTIDADE.toInt());
  if (q.Params().FindParam(QStringLiteral("CODAUDESP")))
    q.ParamByName(QStringLiteral("CODAUDESP")).setAsInteger(CODAUDESP);
  q.Open();
  for (; !q.Eof(); q.Next())
    memo1 << QStringLiteral("CONTA N.º ") + q.Fields(0).AsString().trimmed() +
                 QStringLiteral(" NÃO CADASTRADA NO PLANO DE CONTAS (CONTROLE N.º ") +
                 q.Fields(1).AsString() + QStringLiteral(" - UG ") + q.Fields(2).AsString() +
                 QStringLiteral(" -") + q.Fields(3).AsString().trimmed();
  return !memo1.isEmpty();
}

QStringList TDmBalanceteAUDESP::LancamentosEmContasTitulo() {
  TFDQuery q(FContexto.Conexao);
  q.setSQL(QStringLiteral(
      "SELECT A.SEQUENCIA,A.UG,A.BALCO,A.DISCRI,A.DATAE,A.DEBIT,A.CREDI FROM CONDIA_TCE A INNER "
      "JOIN CONPLA_TCE B ON A.BALCO=B.BALCO WHERE B.TIPO='S'"));
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next())
    r << q.Fields(0).AsString() + u'|' + q.Fields(1).AsString() + u'|' + q.Fields(2).AsString().trimmed() +
             u'|' + q.Fields(3).AsString().trimmed();
  return r;
}

bool TDmBalanceteAUDESP::CALCULA_BALANCETE(int MES, int TIPO, const QString& ENTIDADE) {
  TFDConnection& cx = *FContexto.Conexao;
  const int y = FContexto.Ano;
  const int ug = ENTIDADE.trimmed().toInt();
  TLogDesligado log(&cx);
  bloqueia(false);
  struct TDesbloqueia {
    TDmBalanceteAUDESP* d;
    ~TDesbloqueia() { d->bloqueia(true); }
  } desbloqueia{this};

  const QString db = filtroDB(QStringLiteral("CT"));
  auto bind = [&](TFDQuery& q) {
    if (q.Params().FindParam(QStringLiteral("UG"))) q.ParamByName(QStringLiteral("UG")).setAsInteger(ug);
    if (q.Params().FindParam(QStringLiteral("DB")))
      q.ParamByName(QStringLiteral("DB")).setAsInteger(FContexto.DB);
    if (q.Params().FindParam(QStringLiteral("CODAUDESP")))
      q.ParamByName(QStringLiteral("CODAUDESP")).setAsInteger(CODAUDESP);
  };

  // The chart must carry its level columns.
  {
    TFDQuery q(&cx);
    q.setSQL(QStringLiteral("SELECT COUNT(CT.BALCO) AS QUANTOS FROM CONPLA_TCE CT WHERE CT.N1 IS NULL") + db);
    bind(q);
    q.Open();
    if (q.Fields(0).AsInteger() > 0) {
      Mensagem(
          QStringLiteral("É necessário atualizar o plano de contas! Entre no módulo de prestação de contas "
                         "Audesp, no menu plano de contas, opção atualizar plano, e efetue a atualização! "),
          TMsgDlgType::mtInformation, mbOK);
      return true;
    }
  }

  if (TIPO == 2) {
    // Months 13 to 15 have no calendar end; the year's end stands for them.
    const QDate fim = MES >= 1 && MES <= 12 ? QDate(y, MES, 1).addMonths(1).addDays(-1)
                      : MES == 0            ? QDate(y, 1, 1)
                                            : QDate(y, 12, 31);
    if (!entidades_balancete_sem_calcular(MES, fim)) return false;
  }

  // The journal condition of the entity.
  QString jc;
  if (TIPO == 0)
    jc = CALCULA_MESMO_CODAUDESP ? QStringLiteral(
                                       " AND EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA "
                                       "= CT.UG AND TE.CODAUDESP = :CODAUDESP) ")
                                 : QStringLiteral(" AND CT.UG = :UG ");

  TPeriodo p;
  if (MES <= 12) {
    if (MES == 0) {
      p.A = p.B1 = p.B2 = QDate(y, 1, 1);
    } else {
      p.A = p.B1 = MES == 1 ? QDate(y, 1, 2) : QDate(y, MES, 1);
      p.B2 = QDate(y, MES, 1).addMonths(1).addDays(-1);
    }
  } else {
    QDate d;
    {
      TFDQuery q(&cx);
      q.setSQL(QStringLiteral("SELECT FIRST 1 CT.DATAE FROM CONDIA_TCE CT WHERE CT.IE = 34 ") +
               (TIPO == 0 ? QStringLiteral(" AND CT.UG = :UG ") : QString()) + db +
               QStringLiteral(" ORDER BY CT.DATAE DESC"));
      bind(q);
      q.Open();
      if (!q.Eof()) d = q.Fields(0).AsDate();
    }
    if (!d.isValid()) {
      TFDQuery q(&cx);
      q.setSQL(
          QStringLiteral("SELECT CAST(COALESCE(SUM(CT.CREDI - CT.DEBIT), 0) AS NUMERIC(14,2)) AS VALOR FROM "
                         "CONDIA_TCE CT WHERE CT.IE <= 32 AND CT.BALCO LIKE '82114%'") +
          (TIPO == 0 ? QStringLiteral(" AND CT.UG = :UG ") : QString()) + db);
      bind(q);
      q.Open();
      if (!q.Fields(0).AsCurrency().isZero()) {
        const char* texto = MES == 13 ? "Não foi encontrado nenhum lançamento de encerramento! Portanto não "
                                        "será possível calcular o "
                                        "balancete!"
                            : MES == 14 ? "Não foi encontrado nenhum lançamento de finalização! Portanto não "
                                          "será possível calcular o "
                                          "balancete!"
                                        : "Não foi encontrado nenhum lançamento de finalização! Portanto não "
                                          "será possível calcular o "
                                          "balancete acumulado! Finalize o diário na data que deseja tirar o "
                                          "relatório acumulado até a data "
                                          "informada!";
        Mensagem(QString::fromUtf8(texto), TMsgDlgType::mtInformation, mbOK);
        return true;
      }
      d = QDate(y, 12, 31);
    }
    if (MES == 13) {
      p.A = d.addDays(1);
      p.B1 = p.B2 = d;
      p.maxIEAbertura = 31;
      p.minIEMov = 32;
      p.maxIEMov = 33;
    } else if (MES == 14) {
      p.A = d.addDays(1);
      p.B1 = p.B2 = d;
      p.maxIEAbertura = 33;
      p.minIEMov = 34;
      p.maxIEMov = 34;
    } else {
      p.A = p.B1 = QDate(y, 1, 2);
      p.B2 = d;
      p.maxIEAbertura = 33;
      const bool comEncerramento =
          Pergunta(QStringLiteral("Considerar os lançamentos de encerramento no relatório?"),
                   TMsgDlgType::mtConfirmation, mbYes | mbNo) == mrYes;
      p.maxIEMov = comEncerramento ? 34 : 32;
      GravaParametroMes(ug, 15, QStringLiteral("MES15"),
                        comEncerramento ? QStringLiteral("34") : QStringLiteral("32"));
    }
  }

  // The chart: kind, default indicator and ancestors of every account.
  const int L = FContexto.Niveis;
  std::map<QString, TContaPlano> plano;
  {
    QString cols;
    for (int i = 1; i <= L; ++i) cols += QStringLiteral(", CT.N") + QString::number(i);
    TFDQuery q(&cx);
    q.setSQL(QStringLiteral("SELECT CT.BALCO, CT.TIPO, CT.IDENTIFICADOR_SUP_FINAN") + cols +
             QStringLiteral(" FROM CONPLA_TCE CT WHERE 1 = 1") + db);
    bind(q);
    q.Open();
    for (; !q.Eof(); q.Next()) {
      TContaPlano c;
      c.TIPO = q.Fields(1).AsString().trimmed();
      c.ISF = q.Fields(2).AsString().trimmed();
      for (int i = 1; i <= L; ++i) c.N << q.Fields(2 + i).AsString().trimmed();
      plano.emplace(q.Fields(0).AsString().trimmed(), std::move(c));
    }
  }

  // The journal, summed per entity, account and indicator; each amount
  // carried up to every level of the account's chart row.
  std::map<TChave, TValores> saida;
  auto acumula = [&](int ugLinha, const QString& balco, const QString& isfLinha, Currency si, Currency cr,
                     Currency db_) {
    const auto conta = plano.find(balco);
    if (conta == plano.end()) return;  // accounts missing from the chart are stopped before
    QString acima;
    for (int i = 0; i < L; ++i) {
      const QString ni = conta->second.N.value(i);
      if (ni.isEmpty() || ni == acima) {
        acima = ni.isEmpty() ? acima : ni;
        continue;
      }
      acima = ni;
      const auto anc = plano.find(ni);
      const QString tipo = anc != plano.end() ? anc->second.TIPO : conta->second.TIPO;
      QString isf;
      if (tipo == u"S") {
        isf = QStringLiteral("-");
      } else {
        isf = isfLinha;
        if (isf.isEmpty()) isf = anc != plano.end() ? anc->second.ISF : QString();
        if (isf.isEmpty()) isf = conta->second.ISF;
      }
      isf = semTraco(isf).isEmpty() ? QStringLiteral("-") : isf.trimmed();
      TValores& v = saida[TChave{TIPO == 2 ? 0 : ugLinha, ni, isf}];
      v.SALDO_INICIAL += si;
      v.CREDI += cr;
      v.DEBIT += db_;
      v.SALDO_FINAL += si + db_ - cr;
    }
  };
  auto leParte = [&](bool abertura) {
    TFDQuery q(&cx);
    q.setSQL(QStringLiteral("SELECT CT.UG, CT.BALCO, CT.ISF, CAST(SUM(CT.DEBIT) AS NUMERIC(18,2)) AS DEBIT, "
                            "CAST(SUM(CT.CREDI) AS NUMERIC(18,2)) AS CREDI FROM CONDIA_TCE CT WHERE 1 = 1") +
             jc + db +
             (abertura ? QStringLiteral(" AND CT.DATAE < :A AND CT.IE <= :MAXIE")
                       : QStringLiteral(
                             " AND CT.DATAE >= :B1 AND CT.DATAE <= :B2 AND CT.IE >= :MINIE AND CT.IE <= "
                             ":MAXIE")) +
             QStringLiteral(" GROUP BY CT.UG, CT.BALCO, CT.ISF"));
    bind(q);
    if (abertura) {
      q.ParamByName(QStringLiteral("A")).setAsDate(p.A);
      q.ParamByName(QStringLiteral("MAXIE")).setAsInteger(p.maxIEAbertura);
    } else {
      q.ParamByName(QStringLiteral("B1")).setAsDate(p.B1);
      q.ParamByName(QStringLiteral("B2")).setAsDate(p.B2);
      q.ParamByName(QStringLiteral("MINIE")).setAsInteger(p.minIEMov);
      q.ParamByName(QStringLiteral("MAXIE")).setAsInteger(p.maxIEMov);
    }
    q.Open();
    for (; !q.Eof(); q.Next()) {
      const Currency d = q.Fields(3).AsCurrency(), c = q.Fields(4).AsCurrency();
      if (abertura)
        acumula(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                d - c, Currency(), Currency());
      else
        acumula(q.Fields(0).AsInteger(), q.Fields(1).AsString().trimmed(), q.Fields(2).AsString().trimmed(),
                Currency(), c, d);
    }
  };
  leParte(true);
  leParte(false);

  // Delete and rewrite the month in one transaction.
  TFDTransactionGuard tx(cx);
  {
    QString onde = QStringLiteral("DELETE FROM CONPLA_TCE_MES CTM WHERE CTM.MES = :MES");
    if (TIPO == 0)
      onde += CALCULA_MESMO_CODAUDESP ? QStringLiteral(
                                            " AND EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE "
                                            "TE.EMPRESA = CTM.UG AND TE.CODAUDESP = :CODAUDESP)")
                                      : QStringLiteral(" AND CTM.UG = :UG");
    else if (TIPO == 1)
      onde += QStringLiteral(" AND CTM.UG <> 0");
    else
      onde += QStringLiteral(" AND CTM.UG = 0");
    onde += filtroDB(QStringLiteral("CTM"));
    (*log).addTabelaIgnoraLog(QStringLiteral("CONPLA_TCE_MES"));
    TFDQuery q(&cx);
    q.setSQL(onde);
    bind(q);
    q.ParamByName(QStringLiteral("MES")).setAsInteger(MES);
    q.ExecSQL();
  }
  {
    TFDQuery q(&cx);
    q.setSQL(QStringLiteral(
        "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, ISF, "
        "PK_CONPLA_TCE_MES, DB) VALUES (:MES, :UG, :BALCO, :SALDO_INICIAL, :CREDI, :DEBIT, :SALDO_FINAL, "
        ":ISF, "
        ":PK_CONPLA_TCE_MES, :DB)"));
    for (const auto& [k, v] : saida) {
      q.ParamByName(QStringLiteral("MES")).setAsInteger(MES);
      q.ParamByName(QStringLiteral("UG")).setAsInteger(k.UG);
      q.ParamByName(QStringLiteral("BALCO")).setAsString(k.BALCO);
      q.ParamByName(QStringLiteral("SALDO_INICIAL")).setAsFloat(v.SALDO_INICIAL.rounded(2).toDouble());
      q.ParamByName(QStringLiteral("CREDI")).setAsFloat(v.CREDI.rounded(2).toDouble());
      q.ParamByName(QStringLiteral("DEBIT")).setAsFloat(v.DEBIT.rounded(2).toDouble());
      q.ParamByName(QStringLiteral("SALDO_FINAL")).setAsFloat(v.SALDO_FINAL.rounded(2).toDouble());
      q.ParamByName(QStringLiteral("ISF")).setAsString(k.ISF);
      q.ParamByName(QStringLiteral("PK_CONPLA_TCE_MES")).setAsLargeInt(-1);
      q.ParamByName(QStringLiteral("DB")).setAsInteger(FContexto.DB < 0 ? 0 : FContexto.DB);
      q.ExecSQL();
    }
  }
  tx.Commit();
  return true;
}
