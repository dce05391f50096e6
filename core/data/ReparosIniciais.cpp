// Start-up data repairs 1 and 2 and the call of repair 3.
#include "core/data/ReparosIniciais.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/TdmAuxiliar.h"

namespace {

// Another workstation starting at the same moment holds the same rows and
// writes the same values: its repair wins and this one has nothing left to do.
bool conflitoConcorrente(const EFDDBEngineException& e) {
  return e.HasGdsCode(335544345)      // lock_conflict
         || e.HasGdsCode(335544336)   // deadlock
         || e.HasGdsCode(335544451)   // update_conflict
         || e.HasGdsCode(335544878);  // concurrent_transaction
}

template <typename F>
void emTransacao(TFDConnection& conexao, F&& trabalho) {
  try {
    TFDTransactionGuard guarda(conexao);
    trabalho();
    guarda.Commit();
  } catch (const EFDDBEngineException& e) {
    if (!conflitoConcorrente(e)) throw;
  }
}

void codigoTCEFicha(TFDConnection& conexao, const QString& contagem, const QString& atualizacao) {
  emTransacao(conexao, [&] {
    TFDQuery q(&conexao);
    q.Open(contagem);
    const QString total = q.Fields(0).AsString();
    q.Close();
    if (total == u"0") q.ExecSQL(atualizacao);
  });
}

}  // namespace

void AtualizaCodigoTCEFichas(TFDConnection& conexao) {
  // Codes set by the user are never overwritten: nothing changes once any
  // sheet of the table has one.
  codigoTCEFicha(conexao,
                 QStringLiteral("SELECT COUNT(*) AS TOT FROM DESDIS WHERE COALESCE(COD_TCE, '') <> ''"),
                 QStringLiteral("UPDATE DESDIS SET COD_TCE = BALCO_TCE WHERE COALESCE(COD_TCE, '') = ''"));
  codigoTCEFicha(conexao,
                 QStringLiteral("SELECT COUNT(*) AS TOT FROM RECDIS WHERE COALESCE(COD_TCE, '') <> ''"),
                 QStringLiteral("UPDATE RECDIS SET COD_TCE = BALCO_TCE WHERE COALESCE(COD_TCE, '') = ''"));
}

void AtualizaTipoCertidaoTCE(TFDConnection& conexao) {
  // The first rule that matches a description wins: each update only
  // touches certificates still without a type. Codes 06 and 08 are never
  // given by a description.
  static const struct {
    const char* tipo;
    const char* palavra1;
    const char* palavra2;
  } kRegras[] = {
      {"01", "%INSS%", nullptr},     {"02", "%FEDERAL%", "%ATIVA DA UNIÃO%"},
      {"03", "%ESTADUAL%", nullptr}, {"04", "%MUNICIPAL%", nullptr},
      {"05", "%F.G.T.S%", nullptr},  {"07", "%TRABALHI%", nullptr},
      {"09", "%C.G.C%", nullptr},    {"09", "%", nullptr},
  };
  emTransacao(conexao, [&] {
    TFDQuery q(&conexao);
    for (const auto& r : kRegras) {
      if (r.palavra2) {
        q.setSQL(QStringLiteral(
            "UPDATE DESFORCRC SET TIPOCERT_TCE = :TIPO WHERE (TIPOCERT_TCE IS NULL OR TIPOCERT_TCE = '') "
            "AND (DESCCERTIDAO LIKE :P1 OR DESCCERTIDAO LIKE :P2)"));
        q.ParamByName(QStringLiteral("P2")).setAsString(QString::fromUtf8(r.palavra2));
      } else if (QByteArray(r.palavra1) == "%") {
        // The last rule: every certificate still without a type, also those
        // without a description.
        q.setSQL(QStringLiteral(
            "UPDATE DESFORCRC SET TIPOCERT_TCE = :TIPO WHERE (TIPOCERT_TCE IS NULL OR TIPOCERT_TCE = '')"));
      } else {
        q.setSQL(QStringLiteral(
            "UPDATE DESFORCRC SET TIPOCERT_TCE = :TIPO WHERE (TIPOCERT_TCE IS NULL OR TIPOCERT_TCE = '') "
            "AND DESCCERTIDAO LIKE :P1"));
      }
      q.ParamByName(QStringLiteral("TIPO")).setAsString(QString::fromUtf8(r.tipo));
      if (TFDParam* p1 = q.Params().FindParam(QStringLiteral("P1")))
        p1->setAsString(QString::fromUtf8(r.palavra1));
      q.ExecSQL();
      q.Close();
    }
  });
}

void ExecutaVerificacoesIniciais(TFDConnection& conexao,
                                 const std::function<TFDConnection*()>& getConexaoAnterior) {
  TdmAuxiliar aux(conexao, getConexaoAnterior);
  aux.VerificacoesIniciais();
}

void ExecutaReparosIniciais(TFDConnection& conexao,
                            const std::function<TFDConnection*()>& getConexaoAnterior) {
  AtualizaCodigoTCEFichas(conexao);
  AtualizaTipoCertidaoTCE(conexao);
  ExecutaVerificacoesIniciais(conexao, getConexaoAnterior);
}
