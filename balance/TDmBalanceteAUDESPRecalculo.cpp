// The recalculation of a month of CONPLA_TCE_MES from the journal CONDIA_TCE:
// the opening part (lines before the opening limit) and the movement part
// (lines of the period) per entity, account and indicator, summed up to every
// ancestor of the chart, then the month's rows deleted and rewritten in one
// transaction, so a failure leaves the previous balances in place.
#include <QDate>
#include <QHash>
#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

#include "balance/TDmBalanceteAUDESP.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FbApi.h"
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

struct TNivel {
  QString Codigo;
  int Posicao;   // in the chart's list
  bool NoPlano;  // false: an ancestor the chart lacks
};

struct TContaPlano {
  QString BALCO, ISF;
  bool Sintetica = false;
  std::vector<TNivel> Niveis;
};

struct TValores {
  Currency SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL;
};

// Entity, ancestor (its position in the chart) and indicator (its number).
struct TChaveSaida {
  int UG, Conta, ISF;
  bool operator==(const TChaveSaida& o) const { return UG == o.UG && Conta == o.Conta && ISF == o.ISF; }
};
size_t qHash(const TChaveSaida& k, size_t seed = 0) { return qHashMulti(seed, k.UG, k.Conta, k.ISF); }

struct TSaida {
  int UG;
  QString BALCO;
  int ISF;
  TValores Valores;
};

// The insert of the month's rows: prepared once in the transaction, with a
// message of fixed layout filled for each row.
class TInsereSaldos {
 public:
  TInsereSaldos(TFDConnection& c, int mes, int db) {
    using namespace Firebird;
    fbapi::Status st;
    IAttachment* att = c.attachment();
    tx_ = c.Transaction().handle();
    sql_ = QStringLiteral(
               "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, ISF, "
               "PK_CONPLA_TCE_MES, DB) VALUES (%1, ?, ?, ?, ?, ?, ?, ?, -1, %2)")
               .arg(mes)
               .arg(db);
    const QByteArray texto = sql_.toLatin1();
    stmt_ = att->prepare(&st, tx_, 0, texto.constData(), 3, 0);
    st.check(sql_);
    IMetadataBuilder* b = fbapi::master()->getMetadataBuilder(&st, 7);
    st.check(sql_);
    const unsigned cs = fbapi::charsetId(c.Params.CharacterSet);
    auto texto_ = [&](unsigned i, unsigned n) {
      b->setType(&st, i, SQL_VARYING + 1);
      b->setLength(&st, i, n);
      b->setCharSet(&st, i, cs);
    };
    b->setType(&st, 0, SQL_LONG + 1);
    b->setLength(&st, 0, 4);
    texto_(1, 21);
    for (unsigned i = 2; i < 6; ++i) {
      b->setType(&st, i, SQL_DOUBLE + 1);
      b->setLength(&st, i, 8);
    }
    texto_(6, 1);
    meta_ = b->getMetadata(&st);
    b->release();
    st.check(sql_);
    buf_.fill('\0', static_cast<qsizetype>(meta_->getMessageLength(&st)));
    for (unsigned i = 0; i < 7; ++i) {
      off_[i] = meta_->getOffset(&st, i);
      nul_[i] = meta_->getNullOffset(&st, i);
    }
    st.check(sql_);
  }
  ~TInsereSaldos() {
    fbapi::Status st;
    if (stmt_) stmt_->free(&st);
    if (meta_) meta_->release();
  }
  TInsereSaldos(const TInsereSaldos&) = delete;
  TInsereSaldos& operator=(const TInsereSaldos&) = delete;

  void insere(int ug, const QString& balco, const QString& isf, const TValores& v) {
    char* m = buf_.data();
    std::memcpy(m + off_[0], &ug, 4);
    texto(m, 1, balco, 21);
    const double valores[] = {v.SALDO_INICIAL.rounded(2).toDouble(), v.CREDI.rounded(2).toDouble(),
                              v.DEBIT.rounded(2).toDouble(), v.SALDO_FINAL.rounded(2).toDouble()};
    for (unsigned i = 0; i < 4; ++i) std::memcpy(m + off_[2 + i], &valores[i], 8);
    texto(m, 6, isf, 1);
    for (unsigned i = 0; i < 7; ++i) *reinterpret_cast<short*>(m + nul_[i]) = 0;
    fbapi::Status st;
    stmt_->execute(&st, tx_, meta_, m, nullptr, nullptr);
    st.check(sql_);
  }

 private:
  void texto(char* m, unsigned i, const QString& s, unsigned max) {
    const QByteArray b = s.toLatin1().left(static_cast<qsizetype>(max));
    const unsigned short n = static_cast<unsigned short>(b.size());
    std::memcpy(m + off_[i], &n, 2);
    std::memcpy(m + off_[i] + 2, b.constData(), n);
  }
  Firebird::ITransaction* tx_ = nullptr;
  Firebird::IStatement* stmt_ = nullptr;
  Firebird::IMessageMetadata* meta_ = nullptr;
  QString sql_;
  QByteArray buf_;
  unsigned off_[7] = {}, nul_[7] = {};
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

  // The chart: kind, default indicator and ancestors of every account, by
  // position; the ancestors as positions too, so that a journal row costs
  // one lookup of its account and a few additions.
  const int L = FContexto.Niveis;
  std::vector<TContaPlano> plano;
  QHash<QString, int> posicao;
  {
    QString cols;
    for (int i = 1; i <= L; ++i) cols += QStringLiteral(", CT.N") + QString::number(i);
    TFDQuery q(&cx);
    q.setSQL(QStringLiteral("SELECT CT.BALCO, CT.TIPO, CT.IDENTIFICADOR_SUP_FINAN") + cols +
             QStringLiteral(" FROM CONPLA_TCE CT WHERE 1 = 1") + db);
    bind(q);
    q.Open();
    std::vector<QStringList> ancestrais;
    for (; !q.Eof(); q.Next()) {
      TContaPlano c;
      c.BALCO = q.Fields(0).AsString().trimmed();
      c.Sintetica = q.Fields(1).AsString().trimmed() == u"S";
      c.ISF = q.Fields(2).AsString().trimmed();
      QStringList n;
      for (int i = 1; i <= L; ++i) n << q.Fields(2 + i).AsString().trimmed();
      posicao.insert(c.BALCO, static_cast<int>(plano.size()));
      plano.push_back(std::move(c));
      ancestrais.push_back(std::move(n));
    }
    // Each level of an account: the ancestor's code (empty levels and a
    // level that repeats the one above are skipped) and its position.
    // An ancestor missing from the chart gets a place of its own (no levels,
    // not read as a chart row).
    const size_t contas = plano.size();
    for (size_t k = 0; k < contas; ++k) {
      QString acima;
      for (const QString& ni : ancestrais[k]) {
        if (ni.isEmpty() || ni == acima) {
          if (!ni.isEmpty()) acima = ni;
          continue;
        }
        acima = ni;
        auto it = posicao.constFind(ni);
        if (it == posicao.cend()) {
          TContaPlano falta;
          falta.BALCO = ni;
          it = posicao.insert(ni, static_cast<int>(plano.size()));
          plano.push_back(std::move(falta));
        }
        plano[k].Niveis.push_back({ni, *it, static_cast<size_t>(*it) < contas});
      }
    }
  }

  // The output rows: one per entity, ancestor and indicator, found through
  // a hash of the three and summed exactly in a flat array.
  std::vector<TSaida> saida;
  QHash<TChaveSaida, int> indice;
  QStringList indicadores;  // the indicators met, numbered in the key
  auto codigoISF = [&indicadores](const QString& isf) {
    int c = static_cast<int>(indicadores.indexOf(isf));
    if (c < 0) {
      c = static_cast<int>(indicadores.size());
      indicadores << isf;
    }
    return c;
  };
  const int traco = codigoISF(QStringLiteral("-"));
  auto acumula = [&](int ugLinha, const QString& balco, const QString& isfLinha, Currency si, Currency cr,
                     Currency db_) {
    const auto pos = posicao.constFind(balco);
    if (pos == posicao.cend()) return;  // accounts missing from the chart are stopped before
    const TContaPlano& conta = plano[static_cast<size_t>(*pos)];
    const int ugSaida = TIPO == 2 ? 0 : ugLinha;
    for (const TNivel& n : conta.Niveis) {
      const TContaPlano* anc = n.NoPlano ? &plano[static_cast<size_t>(n.Posicao)] : nullptr;
      int isf = traco;
      if (!(anc ? anc->Sintetica : conta.Sintetica)) {
        QString v = isfLinha;
        if (v.isEmpty() && anc) v = anc->ISF;
        if (v.isEmpty()) v = conta.ISF;
        isf = semTraco(v).isEmpty() ? traco : codigoISF(v.trimmed());
      }
      const TChaveSaida chave{ugSaida, n.Posicao, isf};
      auto it = indice.constFind(chave);
      int k;
      if (it == indice.cend()) {
        k = static_cast<int>(saida.size());
        saida.push_back({ugSaida, n.Codigo, isf, {}});
        indice.insert(chave, k);
      } else {
        k = *it;
      }
      TValores& v = saida[static_cast<size_t>(k)].Valores;
      v.SALDO_INICIAL += si;
      v.CREDI += cr;
      v.DEBIT += db_;
      v.SALDO_FINAL += si + db_ - cr;
    }
  };
  auto leParte = [&](bool abertura) {
    TFDQuery q(&cx);
    q.FetchBatch = 1000;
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
    TFDField &fUG = q.Fields(0), &fBALCO = q.Fields(1), &fISF = q.Fields(2), &fD = q.Fields(3),
             &fC = q.Fields(4);
    for (; !q.Eof(); q.Next()) {
      const Currency d = fD.AsCurrency(), c = fC.AsCurrency();
      if (abertura)
        acumula(fUG.AsInteger(), fBALCO.AsString().trimmed(), fISF.AsString().trimmed(), d - c, Currency(),
                Currency());
      else
        acumula(fUG.AsInteger(), fBALCO.AsString().trimmed(), fISF.AsString().trimmed(), Currency(), c, d);
    }
  };
  leParte(true);
  leParte(false);
  // Written in the order of entity, account and indicator.
  std::vector<int> ordem(saida.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = static_cast<int>(i);
  std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const TSaida &sa = saida[static_cast<size_t>(a)], &sb = saida[static_cast<size_t>(b)];
    return std::tie(sa.UG, sa.BALCO, indicadores[sa.ISF]) < std::tie(sb.UG, sb.BALCO, indicadores[sb.ISF]);
  });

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
    TInsereSaldos ins(cx, MES, FContexto.DB < 0 ? 0 : FContexto.DB);
    for (int k : ordem) {
      const TSaida& o = saida[static_cast<size_t>(k)];
      ins.insere(o.UG, o.BALCO, indicadores[o.ISF], o.Valores);
    }
  }
  tx.Commit();
  return true;
}
