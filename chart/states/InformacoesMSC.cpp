// The MSC information fragments and the revenue join of their type 6.
#include "chart/states/InformacoesMSC.h"

#include <QStringList>
#include <memory>
#include <stdexcept>

#include "chart/states/ConjuntoTabelado.h"

// Answers MSC questions by passing type and mode to one of two table sets. For the first set the
// context also carries a callback: a ${...} marker in the table text comes to Marcador, which
// builds the revenue SQL from the number of levels, the state and the revenue state. The select,
// join and grouping texts are fetched separately, so the context must stay the same between them,
// or NR could name a row that the join does not bring.
extern const char* const kTabelaMSC;
extern const char* const kTabelaMSCTipoEntidade;

namespace InformacoesMSC {

namespace {

const QString kEntidade = QStringLiteral(" LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ");

// The revenue code of the row turned into a number of RECTAB: a code that
// begins with 97 has every 9 turned into 1; another beginning with 9 (but
// not 999) drops its first digit and keeps K characters; 999 gets one more
// 0; any other keeps its first K characters; the suffix W follows.
QString CasoCodigo(BlocoReceita bloco, int niveis, const QString& estado, const QString& ufReceita) {
  // K and the suffix fix the key length per level: 8+2=10 characters for 8 levels, 8+4=12 for 9,
  // 12+2=14 for 10 and 14+2=16 for 11.
  int k = 8;
  QString w = QStringLiteral("'00'");
  if (niveis == 9) w = QStringLiteral("'0000'");
  if (niveis == 10) k = 12;
  if (niveis == 11) k = 14;
  const bool desde2020 = bloco == BlocoReceita::Ano2020 || bloco == BlocoReceita::Outros;

  QStringList ramos;
  // This lookup replaces both the 97 branch and the general 9 branch; codes in 999 still fall to
  // the branch further down.
  if (ufReceita == u"PB" && niveis == 8) {
    // The court's deductions stand for their revenue.
    ramos << QStringLiteral(
        "WHEN A.CODRE LIKE '9%' AND A.CODRE NOT LIKE '999%' THEN (SELECT FIRST 1 SUBSTRING(REPLACE(Z.CODRE, "
        "'.', '') FROM 1 FOR 8)||'00' FROM RECORC_DEDUCOES Z WHERE Z.COD_TCE = A.CODRE )");
  } else {
    // Must stay ahead of the other branches, since CASE takes the first match. The whole code is
    // kept, not cut to K: 97190000 gives 17110000, then 00.
    ramos << QStringLiteral("WHEN A.CODRE LIKE '97%' THEN replace(A.CODRE, '9', '1') ||") + w;
    if (estado == u"MS" && niveis == 10 && desde2020) {
      // A code of MS whose tenth character is blank is shorter by two digits.
      ramos << QStringLiteral(
                   "WHEN (A.CODRE LIKE '9%') and (substring(a.codre from 10 for 1) <> '') AND (A.CODRE NOT "
                   "LIKE "
                   "'97%') AND (A.CODRE NOT LIKE '999%') THEN ") +
                   (bloco == BlocoReceita::Outros
                        ? QStringLiteral("substring(A.CODRE from 2 for 10) ||'0000'")
                        : QStringLiteral("substring(A.CODRE from 2 for 12) ||'00'"));
      // A nine-character code loses its 9 and gains six zeros: 911180000 gives 11180000000000, the
      // 14 characters of a ten-level key.
      ramos << QStringLiteral(
          "WHEN (A.CODRE LIKE '9%') and (substring(a.codre from 10 for 1) = '') AND (A.CODRE NOT LIKE '97%') "
          "AND (A.CODRE NOT LIKE '999%') THEN substring(A.CODRE from 2 for 12) ||'000000'");
    } else {
      ramos << QStringLiteral(
                   "WHEN (A.CODRE LIKE '9%') AND (A.CODRE NOT LIKE '97%') AND (A.CODRE NOT LIKE '999%') THEN "
                   "substring(A.CODRE from 2 for %1) ||")
                       .arg(k) +
                   w;
    }
  }
  // With 8 levels the join has no F row through which to reach the origin, so this branch looks
  // the origin up itself.
  if (bloco == BlocoReceita::Outros && niveis == 8 && ufReceita != u"PB")
    ramos << QStringLiteral(
        "WHEN (A.CODRE LIKE '999%') THEN (SELECT (SELECT H.NUMERO FROM PEGA_NUMERO(Y.CODRE_ORIGEM) H) FROM "
        "RECTAB Y WHERE Y.CODRENUMERO = A.CODRE)");
  else
    ramos << QStringLiteral("WHEN (A.CODRE LIKE '999%') THEN A.CODRE ||'0'");
  // Same 12 characters as the general rule, but positions 9 and 10 survive: 1118013402 gives
  // 111801340200 instead of 111801340000.
  if (estado == u"PA" && niveis == 9 && desde2020)
    ramos << QStringLiteral("ELSE  substring(A.CODRE from 1 for 10)||'00'");
  else
    ramos << QStringLiteral("ELSE  substring(A.CODRE from 1 for %1)||").arg(k) + w;
  return QStringLiteral("CASE ") + ramos.join(u' ') + QStringLiteral(" END");
}

}  // namespace

std::optional<QString> JuncaoReceita(BlocoReceita bloco, int niveis, const QString& estado,
                                     const QString& ufReceita) {
  // An empty result, rather than the entity join, lets Marcador also turn the matrix code into
  // NULL, so that no text names a missing D.
  if (niveis < 8 || niveis > 11) return std::nullopt;
  QString t = kEntidade;
  if (bloco == BlocoReceita::Ano2018) {
    if (niveis == 8)
      return t +
             QStringLiteral(" LEFT JOIN RECTAB D ON D.CODRENUMERO = substring(A.CODRE FROM 1 FOR 8)||'00' ");
    // With the 00 added these give keys of 12, 14 and 16 characters, as in CasoCodigo; signs and
    // states play no part in 2018.
    const int tamanho = niveis == 9 ? 10 : niveis == 10 ? 12 : 14;
    return t +
           QStringLiteral(" LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR %1)||'00' ")
               .arg(tamanho) +
           QStringLiteral(" LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ");
  }
  const QString caso = CasoCodigo(bloco, niveis, estado, ufReceita);
  // 2018 has already returned, so this leaves 2020 and the other exercises.
  const bool desde2020 = bloco != BlocoReceita::Ano2019;
  // Both shapes must end with an alias D, which NR reads: directly at 8 levels, otherwise as the
  // origin of F.
  if (niveis == 8) {
    t += QStringLiteral(" LEFT JOIN RECTAB D ON D.CODRENUMERO =  ") + caso +
         QStringLiteral(" AND D.VALIDO = 'S'");
    if (desde2020) t += QStringLiteral(" AND D.CONTA_MATRIZ IS NOT NULL ");
  } else {
    // The validity tests belong in the ON clause; in a WHERE they would drop the caller's rows
    // that have no matching revenue.
    t += QStringLiteral(" LEFT JOIN RECTAB F ON F.CODRENUMERO = ") + caso +
         QStringLiteral(" AND F.VALIDO = 'S'");
    if (desde2020) t += QStringLiteral(" AND F.CONTA_MATRIZ IS NOT NULL");
    t += QStringLiteral(" LEFT JOIN RECTAB D ON D.CODRE = F.CODRE_ORIGEM ");
  }
  // Only NR_RE reads RE, as the fallback when D has no matrix code, so NR_RE has to be paired with
  // the RECEITA join.
  if (bloco == BlocoReceita::Outros)
    t += QStringLiteral(" LEFT JOIN RECTAB RE ON RE.CODRE = D.CODRE_ORIGEM ");
  return t;
}

QString Marcador(const TContextoMSC& motor, const QString& nome) {
  const auto juncao = [&](BlocoReceita bloco) {
    // Checked only when a revenue marker is expanded, so texts without one work with no level
    // function set.
    if (!motor.Niveis) throw std::logic_error("MSC: o número de níveis da conta não foi dado");
    return JuncaoReceita(bloco, motor.Niveis(), motor.Estado, motor.UFReceita);
  };
  if (nome == u"RECEITA_2018") return juncao(BlocoReceita::Ano2018).value_or(kEntidade);
  if (nome == u"RECEITA_2019") return juncao(BlocoReceita::Ano2019).value_or(kEntidade);
  if (nome == u"RECEITA_2020") return juncao(BlocoReceita::Ano2020).value_or(kEntidade);
  if (nome == u"RECEITA") return juncao(BlocoReceita::Outros).value_or(kEntidade);
  // Whether the levels have a revenue rule does not depend on the block.
  if (nome == u"NR")
    return juncao(BlocoReceita::Ano2018) ? QStringLiteral("D.CONTA_MATRIZ") : QStringLiteral("NULL");
  if (nome == u"NR_RE")
    return juncao(BlocoReceita::Outros) ? QStringLiteral("COALESCE(D.CONTA_MATRIZ, RE.CONTA_MATRIZ)")
                                        : QStringLiteral("NULL");
  throw std::logic_error(QStringLiteral("MSC: marcador desconhecido: %1").arg(nome).toStdString());
}

namespace {

// Holds both table sets; its methods are const because one instance is shared by all callers.
class TTabelasMSC : public IInformacoesMSC {
 public:
  TTabelasMSC()
      : msc_(QStringLiteral("MSC"), kTabelaMSC),
        tipoEntidade_(QStringLiteral("MSC por tipo de entidade"), kTabelaMSCTipoEntidade) {}

  void CamposInformacaoMSC(const TContextoMSC& motor, int Tipo, const QString& Modo,
                           QVariant& Resultado) const override {
    msc_.CamposContaCorrente(Contexto(motor), Tipo, Modo, Resultado);
  }

  void CamposInformacaoMSCTipoEntidade(const QString& Exercicio, int Tipo, const QString& Modo,
                                       QVariant& Resultado) const override {
    // No marker callback is set here, as the entity-type table contains no ${...} markers.
    TContextoContaCorrente c;
    c.Exercicio = Exercicio;
    tipoEntidade_.CamposContaCorrente(c, Tipo, Modo, Resultado);
  }

  std::vector<TextoMSC> Textos(const TContextoMSC& motor) const {
    std::vector<TextoMSC> r;
    const auto marcador = [&](const QString& nome) { return Marcador(motor, nome); };
    // The address of the set tells which table name goes with each text.
    for (const auto* t : {&msc_, &tipoEntidade_})
      for (const auto& x : t->Textos(QString(), marcador))
        r.push_back({t == &msc_ ? QStringLiteral("MSC") : QStringLiteral("MSCTipoEntidade"), x.bloco, x.modo,
                     x.tipo, x.texto});
    return r;
  }

 private:
  static TContextoContaCorrente Contexto(const TContextoMSC& motor) {
    TContextoContaCorrente c;
    c.Exercicio = motor.Exercicio;
    // The context is captured by copy, so the callback does not depend on the caller's object
    // staying alive.
    c.Marcador = [motor](const QString& nome) { return Marcador(motor, nome); };
    return c;
  }

  TConjuntoTabelado msc_;
  TConjuntoTabelado tipoEntidade_;
};

// Created at first use, which lets registration at load ask for it. It keeps the concrete type
// because Textos is not an override of the interface.
const std::shared_ptr<const TTabelasMSC>& tabelas() {
  static const auto k = std::make_shared<const TTabelasMSC>();
  return k;
}

}  // namespace

std::shared_ptr<const IInformacoesMSC> Tabelas() { return tabelas(); }

std::vector<TextoMSC> Textos(const TContextoMSC& motor) { return tabelas()->Textos(motor); }

}  // namespace InformacoesMSC
