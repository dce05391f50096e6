// Every select list and key of every plan state, put into a query over the
// journal and prepared on a database made from the schema: a text that is
// not valid SQL for the engine fails here.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "chart/states/ConjuntoTabelado.h"
#include "chart/states/Estados.h"
#include "chart/uTPCASPContaCorrente.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

namespace {

// The tables and aliases the texts name, joined as the callers join them.
const char* const kDe =
    " FROM CONDIA_TCE"
    " LEFT JOIN CONPLA_TCE ON CONPLA_TCE.BALCO = CONDIA_TCE.BALCO"
    " LEFT JOIN TABUNIDADE ON TABUNIDADE.CODTCE = CONDIA_TCE.CODLO"
    " LEFT JOIN VINCODIGO ON VINCODIGO.VINCODIGO = CONDIA_TCE.VINCODIGO"
    " LEFT JOIN FONGRUPO ON FONGRUPO.FONGRUPO = CONDIA_TCE.FONGRUPO"
    " LEFT JOIN DESCON ON DESCON.CONTA = CONDIA_TCE.CONTA"
    " LEFT JOIN DESCON_DETALHE ON DESCON_DETALHE.FK_DESCON = DESCON.PK_DESCON"
    " LEFT JOIN DESFOR ON DESFOR.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN DESFOR DF_CONTR ON DF_CONTR.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN DESFOR DF_CONC ON DF_CONC.CODIF = CONDIA_TCE.CODIF"
    " LEFT JOIN RECTAB ON RECTAB.CODRENUMERO = CONDIA_TCE.CODRE";

// Keys that the sets give as they stand and that no grouping can take, for
// they keep an alias: PE's type 0 (the ISF code "AS ISF") and PI's type 2
// from 2023 (the CONTA_TIPO expression).
bool SabidamenteInvalido(const QString& uf, const TConjuntoTabelado::Texto& t) {
  return (uf == u"PE" && t.modo == u"G" && t.tipo == 0) || (uf == u"PI" && t.modo == u"G@…" && t.tipo == 2);
}

TEST(ConjuntosNoBanco, TodoTextoPreparaNumaConsulta) {
  auto banco = TestDatabase::exercise();
  auto conexao = banco->connect();
  const QString fonte = ConjuntosContaCorrente::FiltroFonteMG(2023, false);
  int preparados = 0;
  for (const TabelaEstado& e : TabelasEstados()) {
    const QString uf = QString::fromLatin1(e.uf);
    const TConjuntoTabelado conjunto(uf, e.tabela);
    for (const auto& t : conjunto.Textos(fonte)) {
      if (t.texto.trimmed().isEmpty()) continue;
      const bool chave = t.modo.startsWith(u'G') || t.modo == u"TCEG";
      const QString sql =
          chave ? QStringLiteral("SELECT COUNT(*)") + kDe + QStringLiteral(" GROUP BY ") + t.texto
                : QStringLiteral("SELECT ") + t.texto + kDe;
      TFDQuery q(conexao.get());
      q.ParamCheck = false;
      q.setSQL(sql);
      if (SabidamenteInvalido(uf, t)) {
        EXPECT_ANY_THROW(q.Prepare()) << uf.toStdString() << " tipo " << t.tipo;
        continue;
      }
      EXPECT_NO_THROW(q.Prepare()) << uf.toStdString() << " bloco " << t.bloco.toStdString() << " tipo "
                                   << t.tipo << " modo " << t.modo.toStdString() << "\n"
                                   << sql.toStdString();
      ++preparados;
    }
  }
  EXPECT_GT(preparados, 0);
}

}  // namespace
