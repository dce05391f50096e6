// The recalculation of a month of CONPLA_TCE_MES from the journal CONDIA_TCE:
// the opening part (lines before the opening limit) and the movement part
// (lines of the period) per entity, account and indicator, summed up to every
// ancestor of the chart, then the month's rows deleted and rewritten in one
// transaction, so a failure leaves the previous balances in place.
#include <QDate>
#include <QHash>
#include <QMultiHash>
#include <algorithm>
#include <cstring>
#include <memory>
#include <tuple>
#include <vector>

#include "balance/TDmBalanceteAUDESP.h"
#include "balance/ConsultaBalancete.h"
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

struct TValores {
  Currency SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL;
};

// Entity, ancestor (its code's number) and indicator (its number).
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

// A statement prepared once in the transaction and run for many rows with a
// message of fixed layout: whole numbers, big whole numbers, doubles and
// texts cut to their column's length.
class TComandoFixo {
 public:
  enum class Tipo { Inteiro, Grande, Real, Texto };
  struct TParam {
    Tipo tipo;
    unsigned tamanho = 0;  // texts
  };

  TComandoFixo(TFDConnection& c, const QString& sql, std::vector<TParam> params)
      : sql_(sql), params_(std::move(params)) {
    using namespace Firebird;
    fbapi::Status st;
    tx_ = c.Transaction().handle();
    const QByteArray texto = sql_.toLatin1();
    stmt_ = c.attachment()->prepare(&st, tx_, 0, texto.constData(), 3, 0);
    st.check(sql_);
    const unsigned n = static_cast<unsigned>(params_.size());
    IMetadataBuilder* b = fbapi::master()->getMetadataBuilder(&st, n);
    st.check(sql_);
    const unsigned cs = fbapi::charsetId(c.Params.CharacterSet);
    // The message type (nullable) and length of each kind, in the order of Tipo.
    static constexpr struct {
      unsigned tipo, tamanho;
    } kTipos[] = {{SQL_LONG + 1, 4}, {SQL_INT64 + 1, 8}, {SQL_DOUBLE + 1, 8}, {SQL_VARYING + 1, 0}};
    for (unsigned i = 0; i < n; ++i) {
      const auto& t = kTipos[static_cast<int>(params_[i].tipo)];
      const bool texto = params_[i].tipo == Tipo::Texto;
      b->setType(&st, i, t.tipo);
      b->setLength(&st, i, texto ? params_[i].tamanho : t.tamanho);
      if (texto) b->setCharSet(&st, i, cs);
    }
    meta_ = b->getMetadata(&st);
    b->release();
    st.check(sql_);
    buf_.fill('\0', static_cast<qsizetype>(meta_->getMessageLength(&st)));
    for (unsigned i = 0; i < n; ++i) {
      off_.push_back(meta_->getOffset(&st, i));
      *reinterpret_cast<short*>(buf_.data() + meta_->getNullOffset(&st, i)) = 0;
    }
    st.check(sql_);
  }
  ~TComandoFixo() {
    fbapi::Status st;
    if (stmt_) stmt_->free(&st);
    if (meta_) meta_->release();
  }
  TComandoFixo(const TComandoFixo&) = delete;
  TComandoFixo& operator=(const TComandoFixo&) = delete;

  void inteiro(unsigned i, int v) { std::memcpy(buf_.data() + off_[i], &v, 4); }
  void grande(unsigned i, qint64 v) { std::memcpy(buf_.data() + off_[i], &v, 8); }
  void real(unsigned i, double v) { std::memcpy(buf_.data() + off_[i], &v, 8); }
  // Written in Latin-1 as QString::toLatin1 writes it (a character beyond
  // it as '?'), without a copy of its own.
  void texto(unsigned i, const QString& s) {
    const unsigned short n = static_cast<unsigned short>(
        std::min<qsizetype>(s.size(), static_cast<qsizetype>(params_[i].tamanho)));
    char* p = buf_.data() + off_[i];
    std::memcpy(p, &n, 2);
    for (unsigned short k = 0; k < n; ++k) {
      const char16_t c = s[k].unicode();
      p[2 + k] = c < 0x100 ? static_cast<char>(c) : '?';
    }
  }
  void executa() {
    fbapi::Status st;
    stmt_->execute(&st, tx_, meta_, buf_.data(), nullptr, nullptr);
    st.check(sql_);
  }

 private:
  QString sql_;
  std::vector<TParam> params_;
  Firebird::ITransaction* tx_ = nullptr;
  Firebird::IStatement* stmt_ = nullptr;
  Firebird::IMessageMetadata* meta_ = nullptr;
  QByteArray buf_;
  std::vector<unsigned> off_;
};

// The key of a stored row: entity, account and indicator, trimmed.
struct TChaveGravada {
  int UG;
  QString BALCO, ISF;
  bool operator==(const TChaveGravada& o) const { return UG == o.UG && BALCO == o.BALCO && ISF == o.ISF; }
};
size_t qHash(const TChaveGravada& k, size_t seed = 0) { return qHashMulti(seed, k.UG, k.BALCO, k.ISF); }

// The amounts as the month's rows keep them: to the cent, in floating point.
struct TGravados {
  double v[4];
  bool operator==(const TGravados& o) const { return std::memcmp(v, o.v, sizeof v) == 0; }
};
TGravados gravados(const TValores& x) {
  return {{x.SALDO_INICIAL.rounded(2).toDouble(), x.CREDI.rounded(2).toDouble(),
           x.DEBIT.rounded(2).toDouble(), x.SALDO_FINAL.rounded(2).toDouble()}};
}

// The rows of the entity calculated: of every entity of its court unit when
// the unit's entities are calculated together, else of the entity alone.
QString condicaoDaEntidade(const QString& alias, bool mesmoCodAudesp) {
  return mesmoCodAudesp
             ? QStringLiteral(" AND EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA = ") +
                   alias + QStringLiteral(".UG AND TE.CODAUDESP = :CODAUDESP) ")
             : QStringLiteral(" AND ") + alias + QStringLiteral(".UG = :UG ");
}

// The number of a text among those met so far: a text met for the first
// time takes the next number, and `novo` records it.
template <typename F>
int numeroDoTexto(QHash<QString, int>& numeros, const QString& texto, F&& novo) {
  const auto it = numeros.constFind(texto);
  if (it != numeros.cend()) return *it;
  const int n = static_cast<int>(numeros.size());
  numeros.insert(texto, n);
  novo();
  return n;
}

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
    cond = condicaoDaEntidade(QStringLiteral("A"), true);
  else if (COMBOTIPOITEMINDEX != 2 && !ENTIDADE.trimmed().isEmpty())
    cond = condicaoDaEntidade(QStringLiteral("A"), false);
  TFDQuery q(FContexto.Conexao, kConsultaBalancete);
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

QString TDmBalanceteAUDESP::SqlInsercaoMes(int MES, int DB, int linhas) {
  const char* const colunas[] = {"UG", "BALCO", "SALDO_INICIAL", "CREDI", "DEBIT", "SALDO_FINAL", "ISF"};
  auto insercao = [&](const QStringList& v) {
    return QStringLiteral(
               "INSERT INTO CONPLA_TCE_MES (MES, UG, BALCO, SALDO_INICIAL, CREDI, DEBIT, SALDO_FINAL, ISF, "
               "PK_CONPLA_TCE_MES, DB) VALUES (%1, %2, -1, %3)")
        .arg(MES)
        .arg(v.join(QStringLiteral(", ")))
        .arg(DB);
  };
  if (linhas == 1) return insercao(QStringList(7, QStringLiteral("?")));
  QStringList declaracoes, corpo;
  for (int r = 0; r < linhas; ++r) {
    QStringList v;
    for (int i = 0; i < 7; ++i) {
      const QString nome = QStringLiteral("P%1_%2").arg(r).arg(i);
      declaracoes
          << QStringLiteral("%1 TYPE OF COLUMN CONPLA_TCE_MES.%2 = ?").arg(nome, QLatin1String(colunas[i]));
      v << u':' + nome;
    }
    corpo << insercao(v) + u';';
  }
  return QStringLiteral("EXECUTE BLOCK (") + declaracoes.join(QStringLiteral(", ")) +
         QStringLiteral(") AS BEGIN ") + corpo.join(u' ') + QStringLiteral(" END");
}

bool TDmBalanceteAUDESP::CALCULA_BALANCETE(int MES, int TIPO, const QString& ENTIDADE) {
  TFDConnection& cx = *FContexto.Conexao;
  const int y = FContexto.Ano;
  const int ug = ENTIDADE.trimmed().toInt();
  auto aguarde = [this](const QString& detalhe, int posicao = 0, int maximo = 0) {
    if (_Aguarde) _Aguarde(detalhe, posicao, maximo);
  };
  aguarde(QStringLiteral("Iniciando cálculos"));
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

  // The chart: kind, default indicator and levels of every account. Every
  // code, of an account or of a level, and every indicator text gets a
  // number as it is read, so that a journal row costs one lookup of its
  // account and a few additions. A level the chart lacks keeps its number
  // without a row; an account given twice is read as its last row. The chart
  // must carry its level columns: an account without N1 stops the
  // recalculation before anything is written.
  const int L = FContexto.Niveis;
  struct TCodigo {
    QString BALCO;
    int Linha = -1;  // its last row in the chart; -1: not in the chart
  };
  std::vector<TCodigo> codigos;
  QHash<QString, int> numeroDoCodigo;
  auto numeroDe = [&](const QString& codigo) {
    return numeroDoTexto(numeroDoCodigo, codigo, [&] { codigos.push_back({codigo, -1}); });
  };
  QStringList indicadores;  // the output indicators met, numbered in the key
  auto codigoISF = [&indicadores](const QString& isf) {
    int c = static_cast<int>(indicadores.indexOf(isf));
    if (c < 0) {
      c = static_cast<int>(indicadores.size());
      indicadores << isf;
    }
    return c;
  };
  const int traco = codigoISF(QStringLiteral("-"));
  // The indicator texts read (trimmed): whether each is empty and the output
  // indicator it gives ("-" when it holds nothing but dashes).
  struct TTextoISF {
    bool Vazio;
    int Saida;
  };
  std::vector<TTextoISF> textosISF;
  QHash<QString, int> numeroDoISF;
  auto isfDe = [&](const QString& isf) {
    return numeroDoTexto(numeroDoISF, isf, [&] {
      textosISF.push_back({isf.isEmpty(), semTraco(isf).isEmpty() ? traco : codigoISF(isf)});
    });
  };
  struct TContaPlano {
    bool Sintetica;
    int ISF;             // its indicator text
    size_t Niveis, Fim;  // its levels in `niveis`
  };
  std::vector<TContaPlano> plano;
  std::vector<int> niveis;  // the codes of the levels of each account in turn
  {
    QString cols;
    for (int i = 1; i <= std::max(L, 1); ++i) cols += QStringLiteral(", CT.N") + QString::number(i);
    TFDQuery q(&cx, kConsultaBalancete);
    q.setSQL(QStringLiteral("SELECT CT.BALCO, CT.TIPO, CT.IDENTIFICADOR_SUP_FINAN") + cols +
             QStringLiteral(" FROM CONPLA_TCE CT WHERE 1 = 1") + db);
    bind(q);
    q.Open();
    TFDField &fBALCO = q.Fields(0), &fTIPO = q.Fields(1), &fISF = q.Fields(2), &fN1 = q.Fields(3);
    bool semNiveis = false;
    QString texto;
    for (; !q.Eof(); q.Next()) {
      if (fN1.IsNull() && !fBALCO.IsNull()) semNiveis = true;
      fBALCO.AsStringTo(texto);
      const int codigo = numeroDe(texto.trimmed());
      TContaPlano c;
      fTIPO.AsStringTo(texto);
      c.Sintetica = texto.trimmed() == u"S";
      fISF.AsStringTo(texto);
      c.ISF = isfDe(texto.trimmed());
      // Empty levels and a level that repeats the one above are skipped.
      c.Niveis = niveis.size();
      int acima = -1;
      for (int i = 0; i < L; ++i) {
        q.Fields(3 + i).AsStringTo(texto);
        const QString ni = texto.trimmed();
        if (ni.isEmpty()) continue;
        const int n = numeroDe(ni);
        if (n != acima) niveis.push_back(n);
        acima = n;
      }
      c.Fim = niveis.size();
      codigos[static_cast<size_t>(codigo)].Linha = static_cast<int>(plano.size());
      plano.push_back(c);
    }
    if (semNiveis) {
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
  if (TIPO == 0) jc = condicaoDaEntidade(QStringLiteral("CT"), CALCULA_MESMO_CODAUDESP);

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
      TFDQuery q(&cx, kConsultaBalancete);
      q.setSQL(QStringLiteral("SELECT FIRST 1 CT.DATAE FROM CONDIA_TCE CT WHERE CT.IE = 34 ") +
               (TIPO == 0 ? QStringLiteral(" AND CT.UG = :UG ") : QString()) + db +
               QStringLiteral(" ORDER BY CT.DATAE DESC"));
      bind(q);
      q.Open();
      if (!q.Eof()) d = q.Fields(0).AsDate();
    }
    if (!d.isValid()) {
      TFDQuery q(&cx, kConsultaBalancete);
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

  // The output rows: one per entity, ancestor and indicator, found through
  // a hash of the three and summed exactly in a flat array.
  std::vector<TSaida> saida;
  QHash<TChaveSaida, int> indice;
  // The journal's sums per entity, account and indicator: the balances
  // before the period, then its movement.
  struct TSomaDiario {
    int UG;
    int Conta;  // the code's number; -1: a code the chart does not know
    int ISF;    // the indicator text's number
    Currency D, C;
    bool Abertura;
  };
  auto acumula = [&](const TSomaDiario& s, Currency si, Currency cr, Currency db_) {
    // Accounts missing from the chart are stopped before.
    const int linha = s.Conta < 0 ? -1 : codigos[static_cast<size_t>(s.Conta)].Linha;
    if (linha < 0) return;
    const TContaPlano& conta = plano[static_cast<size_t>(linha)];
    const int ugSaida = TIPO == 2 ? 0 : s.UG;
    for (size_t i = conta.Niveis; i < conta.Fim; ++i) {
      const int n = niveis[i];
      const int linhaNivel = codigos[static_cast<size_t>(n)].Linha;
      const TContaPlano* anc = linhaNivel < 0 ? nullptr : &plano[static_cast<size_t>(linhaNivel)];
      int isf = traco;
      if (!(anc ? anc->Sintetica : conta.Sintetica)) {
        int v = s.ISF;
        if (textosISF[static_cast<size_t>(v)].Vazio && anc) v = anc->ISF;
        if (textosISF[static_cast<size_t>(v)].Vazio) v = conta.ISF;
        isf = textosISF[static_cast<size_t>(v)].Saida;
      }
      const TChaveSaida chave{ugSaida, n, isf};
      auto it = indice.constFind(chave);
      int k;
      if (it == indice.cend()) {
        k = static_cast<int>(saida.size());
        saida.push_back({ugSaida, codigos[static_cast<size_t>(n)].BALCO, isf, {}});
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
  std::vector<TSomaDiario> somas;
  auto leParte = [&](bool abertura) {
    TFDQuery q(&cx, kConsultaBalancete);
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
    QString texto;
    for (; !q.Eof(); q.Next()) {
      fBALCO.AsStringTo(texto);
      const auto it = numeroDoCodigo.constFind(texto.trimmed());
      const int conta = it == numeroDoCodigo.cend() ? -1 : *it;
      fISF.AsStringTo(texto);
      somas.push_back(
          {fUG.AsInteger(), conta, isfDe(texto.trimmed()), fD.AsCurrency(), fC.AsCurrency(), abertura});
    }
  };
  aguarde(QStringLiteral("Buscando saldo"));
  leParte(true);
  leParte(false);
  {
    const int total = static_cast<int>(somas.size());
    const int passo = std::max(1, total / 100);
    for (int i = 0; i < total; ++i) {
      if (i % passo == 0)
        aguarde(QStringLiteral("Calculando saldo: ") + QString::number(i * 100 / total) + u'%', i, total);
      const TSomaDiario& s = somas[static_cast<size_t>(i)];
      if (s.Abertura)
        acumula(s, s.D - s.C, Currency(), Currency());
      else
        acumula(s, Currency(), s.C, s.D);
    }
  }
  aguarde(QStringLiteral("Salvando..."));
  // New rows are written in the order of entity, account and indicator.
  std::vector<int> ordem(saida.size());
  for (size_t i = 0; i < ordem.size(); ++i) ordem[i] = static_cast<int>(i);
  std::sort(ordem.begin(), ordem.end(), [&](int a, int b) {
    const TSaida &sa = saida[static_cast<size_t>(a)], &sb = saida[static_cast<size_t>(b)];
    return std::tie(sa.UG, sa.BALCO, indicadores[sa.ISF]) < std::tie(sb.UG, sb.BALCO, indicadores[sb.ISF]);
  });

  // The month is rewritten in one transaction, so a failure leaves the
  // previous balances in place. A stored row that already holds what the
  // journal gives stays as it is; the others are updated, deleted when the
  // journal no longer gives them, and the rows missing are inserted. The
  // month ends as a delete and insert of every row would leave it, while a
  // recalculation over a journal that changed a little writes a little.
  TFDTransactionGuard tx(cx);
  (*log).addTabelaIgnoraLog(QStringLiteral("CONPLA_TCE_MES"));
  const int dbSaida = FContexto.DB < 0 ? 0 : FContexto.DB;
  // The columns as stored: the account in 21 characters, the indicator in 1.
  auto balcoGravado = [](const QString& b) { return b.left(21); };
  auto isfGravado = [](const QString& i) { return i.left(1); };
  QMultiHash<TChaveGravada, int> porChave;
  porChave.reserve(static_cast<qsizetype>(saida.size()));
  for (size_t k = 0; k < saida.size(); ++k) {
    const TSaida& o = saida[k];
    porChave.insert({o.UG, balcoGravado(o.BALCO), isfGravado(indicadores[o.ISF])}, static_cast<int>(k));
  }
  std::vector<char> gravada(saida.size(), 0);
  std::vector<qint64> apagar;
  std::vector<std::pair<qint64, int>> atualizar;
  {
    QString onde = QStringLiteral(
        "SELECT CTM.PK_CONPLA_TCE_MES, CTM.UG, CTM.BALCO, CTM.ISF, CTM.SALDO_INICIAL, CTM.CREDI, CTM.DEBIT, "
        "CTM.SALDO_FINAL, CTM.DB FROM CONPLA_TCE_MES CTM WHERE CTM.MES = :MES");
    if (TIPO == 0)
      onde += condicaoDaEntidade(QStringLiteral("CTM"), CALCULA_MESMO_CODAUDESP);
    else if (TIPO == 1)
      onde += QStringLiteral(" AND CTM.UG <> 0");
    else
      onde += QStringLiteral(" AND CTM.UG = 0");
    onde += filtroDB(QStringLiteral("CTM"));
    TFDQuery q(&cx, kConsultaBalancete);
    q.FetchBatch = 1000;
    q.setSQL(onde);
    bind(q);
    q.ParamByName(QStringLiteral("MES")).setAsInteger(MES);
    q.Open();
    TFDField &fPK = q.Fields(0), &fUG = q.Fields(1), &fBALCO = q.Fields(2), &fISF = q.Fields(3),
             &fDB = q.Fields(8);
    QString balco, isf;
    for (; !q.Eof(); q.Next()) {
      const qint64 pk = fPK.AsLargeInt();
      fBALCO.AsStringTo(balco);
      fISF.AsStringTo(isf);
      const TChaveGravada chave{fUG.AsInteger(), balco.trimmed(), isf.trimmed()};
      int k = -1;
      for (auto it = porChave.constFind(chave); it != porChave.cend() && it.key() == chave; ++it)
        if (!gravada[static_cast<size_t>(*it)]) {
          k = *it;
          break;
        }
      if (k < 0) {
        apagar.push_back(pk);
        continue;
      }
      gravada[static_cast<size_t>(k)] = 1;
      const TSaida& o = saida[static_cast<size_t>(k)];
      bool igual = !fDB.IsNull() && fDB.AsInteger() == dbSaida && balco == balcoGravado(o.BALCO) &&
                   isf == isfGravado(indicadores[o.ISF]);
      TGravados g{};
      for (int i = 0; i < 4 && igual; ++i) {
        const TFDField& f = q.Fields(4 + i);
        igual = !f.IsNull();
        g.v[i] = igual ? f.AsFloat() : 0;
      }
      if (!igual || !(g == gravados(o.Valores))) atualizar.emplace_back(pk, k);
    }
  }
  using P = TComandoFixo::TParam;
  using T = TComandoFixo::Tipo;
  if (!apagar.empty()) {
    TComandoFixo del(cx, QStringLiteral("DELETE FROM CONPLA_TCE_MES WHERE PK_CONPLA_TCE_MES = ?"),
                     {P{T::Grande}});
    for (qint64 pk : apagar) {
      del.grande(0, pk);
      del.executa();
    }
  }
  if (!atualizar.empty()) {
    TComandoFixo upd(
        cx,
        QStringLiteral("UPDATE CONPLA_TCE_MES SET BALCO = ?, ISF = ?, SALDO_INICIAL = ?, CREDI = ?, "
                       "DEBIT = ?, SALDO_FINAL = ?, DB = ? WHERE PK_CONPLA_TCE_MES = ?"),
        {P{T::Texto, 21}, P{T::Texto, 1}, P{T::Real}, P{T::Real}, P{T::Real}, P{T::Real}, P{T::Inteiro},
         P{T::Grande}});
    for (const auto& [pk, k] : atualizar) {
      const TSaida& o = saida[static_cast<size_t>(k)];
      const TGravados g = gravados(o.Valores);
      upd.texto(0, o.BALCO);
      upd.texto(1, indicadores[o.ISF]);
      for (unsigned i = 0; i < 4; ++i) upd.real(2 + i, g.v[i]);
      upd.inteiro(6, dbSaida);
      upd.grande(7, pk);
      upd.executa();
    }
  }
  {
    // The new rows go in blocks of kLote per execution of one EXECUTE BLOCK
    // (the engine's work per statement is paid once a block), the rest one
    // by one.
    constexpr int kLote = 64;
    std::vector<int> novas;
    for (int k : ordem)
      if (!gravada[static_cast<size_t>(k)]) novas.push_back(k);
    const P daLinha[] = {P{T::Inteiro}, P{T::Texto, 21}, P{T::Real},    P{T::Real},
                         P{T::Real},    P{T::Real},      P{T::Texto, 1}};
    auto comando = [&](int linhas) {
      std::vector<P> ps;
      for (int r = 0; r < linhas; ++r) ps.insert(ps.end(), std::begin(daLinha), std::end(daLinha));
      return std::make_unique<TComandoFixo>(cx, SqlInsercaoMes(MES, dbSaida, linhas), ps);
    };
    std::unique_ptr<TComandoFixo> lote, uma;
    for (size_t ini = 0; ini < novas.size();) {
      const bool emLote = novas.size() - ini >= static_cast<size_t>(kLote);
      std::unique_ptr<TComandoFixo>& c = emLote ? lote : uma;
      if (!c) c = comando(emLote ? kLote : 1);
      const size_t linhas = emLote ? kLote : 1;
      for (size_t r = 0; r < linhas; ++r) {
        const TSaida& o = saida[static_cast<size_t>(novas[ini + r])];
        const TGravados g = gravados(o.Valores);
        const unsigned b = static_cast<unsigned>(r) * 7;
        c->inteiro(b, o.UG);
        c->texto(b + 1, o.BALCO);
        for (unsigned i = 0; i < 4; ++i) c->real(b + 2 + i, g.v[i]);
        c->texto(b + 6, indicadores[o.ISF]);
      }
      c->executa();
      ini += linhas;
    }
  }
  tx.Commit();
  return true;
}
