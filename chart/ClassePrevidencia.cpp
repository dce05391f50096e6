// Pension-fund account filters: see ClassePrevidencia.h.
#include "chart/ClassePrevidencia.h"

#include <QStringList>

#include "chart/uIPCASP.h"
#include "chart/uTPCASPClasses.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"

namespace {

// Builds SQL conditions that pick pension-fund investment and loss accounts by the leading digits
// of BALCO, and checks one account against them in CONPLA_TCE. The range constants carry a
// placeholder where a table prefix belongs; GetContasAplicacao and GetContasPerdas leave it in
// their text, while GetContasRPPS and GetContasRPPSSemISF settle it from the table name they
// receive. State and exercise decide whether the long-term ranges may join, and come from the
// client record when one is set, otherwise from the instance's own fields.
const QString kPlaceholder = QStringLiteral("/*TABELA*/");
const QString kAplicacoes = QStringLiteral(" (/*TABELA*/BALCO LIKE '114%') ");
// The two tests are bracketed singly, not as a pair, so whoever combines them with AND must add
// outer brackets.
const QString kAplicacoesLP =
    QStringLiteral(" (/*TABELA*/BALCO LIKE '1213%') OR (/*TABELA*/BALCO LIKE '1223%') ");
// 1149 lies inside the 114 range above, which is why the investment filter has to subtract it.
const QString kPerdas = QStringLiteral(" (/*TABELA*/BALCO LIKE '1149%') ");
const QString kPerdasLP =
    QStringLiteral(" (/*TABELA*/BALCO LIKE '1213199%') OR (/*TABELA*/BALCO LIKE '1229%') ");

// A blank name removes the placeholder, the placeholder itself is kept for
// the caller, any other name becomes the prefix "name.".
QString resolve(QString texto, const QString& tabela) {
  if (tabela.trimmed().isEmpty()) return texto.remove(kPlaceholder);
  if (tabela == kPlaceholder) return texto;
  // With CONPLA_TCE as the name, the condition reads CONPLA_TCE.BALCO.
  return texto.replace(kPlaceholder, tabela.trimmed() + u'.');
}

}  // namespace

int TamanhoNivel(qint16 nivel) {
  if (nivel >= 1 && nivel <= 5) return nivel;
  if (nivel >= 6 && nivel <= 12) return 2 * nivel - 5;
  // Zero, negatives and levels above 12 land here.
  return 21;
}

std::shared_ptr<IKALOPrevidencia> TKALOPrevidencia::New(TCadCli* ACadCli) {
  static std::shared_ptr<TKALOPrevidencia> instancia(new TKALOPrevidencia());
  // Every holder of the shared instance sees the new record from now on. Only the raw pointer is
  // kept, so the record must outlive the calls that use it.
  instancia->FCadCli = ACadCli;
  return instancia;
}

QString TKALOPrevidencia::estado() const { return FCadCli ? FCadCli->Estado() : FEstado; }
QString TKALOPrevidencia::exercicio() const { return FCadCli ? FCadCli->Exercicio() : FExercicio; }

bool TKALOPrevidencia::IncluiLongoPrazo() const {
  const int ano = RegrasPCASP::Ano(exercicio());
  const QString uf = estado();
  return ano >= 2026 || (ano >= 2025 && (uf == u"MS" || uf == u"SP"));
}

// Joins range and identifier tests, then excludes the losses. Identifier X passes for both values
// of APermanente. With AMostraSintetica, rows of TIPO S pass whatever their identifier, but still
// have to be in range and outside the losses.
QString TKALOPrevidencia::GetContasAplicacao(bool APermanente, bool ALongoPrazo,
                                             bool AMostraSintetica) const {
  QString r = kAplicacoes, x = kPerdas;
  if (ALongoPrazo && IncluiLongoPrazo()) {
    r += QStringLiteral(" OR ") + kAplicacoesLP;
    // The exclusion grows along with the ranges: 1213 now admits 1213199, which must stay out.
    x += QStringLiteral(" OR ") + kPerdasLP;
  }
  const QString a = APermanente ? QStringLiteral("P") : QStringLiteral("F");
  return QStringLiteral("(( ") + r + QStringLiteral(" ) ") +
         QStringLiteral(" AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','") + a + QStringLiteral("')) ") +
         (AMostraSintetica ? QStringLiteral(" OR (/*TABELA*/TIPO = 'S') ") : QString()) +
         QStringLiteral(")  ) ") + QStringLiteral(" AND NOT (") + x + QStringLiteral(") ");
}

QString TKALOPrevidencia::GetContasPerdas(bool ALongoPrazo, bool AMostraSintetica) const {
  QString l = kPerdas;
  if (ALongoPrazo && IncluiLongoPrazo()) l += QStringLiteral(" OR ") + kPerdasLP;
  return QStringLiteral("(( ") + l + QStringLiteral(" ) ") +
         QStringLiteral(" AND ((/*TABELA*/IDENTIFICADOR_SUP_FINAN IN ('X','P') ") +
         (AMostraSintetica ? QStringLiteral(" OR (/*TABELA*/TIPO = 'S') ") : QString()) +
         QStringLiteral("))  ) ");
}

QString TKALOPrevidencia::GetContasRPPS(TRPPSContas ATipoConta, const QString& ANomeTabela, bool ALongoPrazo,
                                        bool AMostraSintetica) const {
  // Matches only a literal -1, so a kind outside the cases selects no ordinary account.
  QString r = QStringLiteral("/*TABELA*/BALCO LIKE '-1'");
  switch (ATipoConta) {
    case TRPPSContas::TRCFinanceiro:
      r = GetContasAplicacao(false, ALongoPrazo, AMostraSintetica);
      break;
    case TRPPSContas::TRCPermanente:
      r = GetContasAplicacao(true, ALongoPrazo, AMostraSintetica);
      break;
    case TRPPSContas::TRCPerdas:
      r = GetContasPerdas(ALongoPrazo, AMostraSintetica);
      break;
    case TRPPSContas::TRCTodosTipos:
      // The outer brackets keep the three alternatives together when a caller adds further AND
      // conditions.
      r = QStringLiteral(" (") + GetContasAplicacao(false, ALongoPrazo, AMostraSintetica) +
          QStringLiteral(" OR ") + GetContasAplicacao(true, ALongoPrazo, AMostraSintetica) +
          QStringLiteral(" OR ") + GetContasPerdas(ALongoPrazo, AMostraSintetica) + QStringLiteral(" )");
      break;
  }
  return resolve(r, ANomeTabela);
}

// Filters by code range alone, without the identifier test or the subtraction of losses, so asking
// for investments also returns 1149 accounts.
QString TKALOPrevidencia::GetContasRPPSSemISF(const QList<TRPPSContas>& ATipoConta,
                                              const QString& ANomeTabela, bool ALongoPrazo) const {
  bool aplicacoes = false, perdas = false;
  for (TRPPSContas t : ATipoConta) {
    if (t == TRPPSContas::TRCTodosTipos) {
      aplicacoes = perdas = true;
      break;
    }
    // Financeiro and Permanente share the same ranges, so either one sets the same flag and
    // duplicates add nothing.
    if (t == TRPPSContas::TRCPerdas)
      perdas = true;
    else
      aplicacoes = true;
  }
  // Here the caller alone decides on the long-term ranges.
  QStringList partes;
  if (aplicacoes) partes << kAplicacoes + (ALongoPrazo ? QStringLiteral(" OR ") + kAplicacoesLP : QString());
  if (perdas) partes << kPerdas + (ALongoPrazo ? QStringLiteral(" OR ") + kPerdasLP : QString());
  QString texto = partes.join(QStringLiteral(" OR "));
  const QString prefixo = ANomeTabela.trimmed().isEmpty() ? QString() : ANomeTabela.trimmed() + u'.';
  texto.replace(kPlaceholder, prefixo);
  return QStringLiteral(" (") + texto + QStringLiteral(") ");
}

bool TKALOPrevidencia::ContaRPPSIsValid(const QList<TRPPSContas>& ATipoConta, const QString& AContaContabil,
                                        qint16 ANivel) const {
  if (!FCadCli || !FCadCli->GetConnection())
    throw EPCASP(QStringLiteral("Cadastro do cliente não informado para consultar as contas do RPPS."));
  const QString conta = AContaContabil.trimmed().isEmpty() ? QStringLiteral("-1") : AContaContabil;
  QStringList filtros;
  // Long-term ranges are requested here, yet IncluiLongoPrazo still decides whether they enter.
  for (TRPPSContas t : ATipoConta) filtros << GetContasRPPS(t, QStringLiteral("CONPLA_TCE"), true, false);
  // Without kinds the OR list would be empty brackets, so the answer is false before any query
  // runs.
  if (filtros.isEmpty()) return false;
  TFDQuery q(FCadCli->GetConnection());
  q.setSQL(QStringLiteral("SELECT FIRST 1 BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND ") +
           (ANivel <= 0 ? QStringLiteral("BALCO = :CONTA ") : QStringLiteral("BALCO LIKE :CONTA ")) +
           FCadCli->FiltraDB(QStringLiteral("CONPLA_TCE"), QStringLiteral("AND")) + QStringLiteral(" AND (") +
           filtros.join(QStringLiteral(" OR ")) + QStringLiteral(") "));
  // Level 6 keeps 7 characters: 114110100 is searched as 1141101%. With ANivel at zero or below,
  // the code must match whole.
  q.ParamByName(QStringLiteral("CONTA"))
      .setValue(ANivel <= 0 ? conta : conta.left(TamanhoNivel(ANivel)) + u'%');
  q.Open();
  const bool achou = !q.Eof();
  q.Close();
  return achou;
}
