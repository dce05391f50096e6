// The current-account detail of the printed trial balance: for every account
// chosen for detailing (BALANCETE_DETALHA), the suppliers, bank accounts,
// agreements, contracts, revenues, extra-budgetary accounts and sources of
// funds its journal lines carry, with opening balance, movement and closing
// balance over the period of the month. One statement, a block per kind of
// current account; every value typed by the user travels as a parameter.
#include <QDate>
#include <map>
#include <tuple>

#include "balance/TDmBalanceteAUDESP.h"
#include "balance/ConsultaBalancete.h"
#include "chart/ClassePrevidencia.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/FuncoesNumero.h"
#include "core/services/Mensagens.h"

namespace {

// A column as text, empty when null.
QString t(const QString& expr, int tamanho = 200) {
  // In SQL a null operand makes a whole || chain null, so one missing column would blank the
  // entire description. The COALESCE prevents that.
  return QStringLiteral("COALESCE(TRIM(CAST(%1 AS VARCHAR(%2))), '')").arg(expr).arg(tamanho);
}
// Works on SQL expressions, not on values: junta({lit("FONTE:"), t("CT.FONRO")}) gives 'FONTE:' ||
// COALESCE(...). Plain text must go through lit first, or it would be read as a column name.
QString junta(std::initializer_list<QString> partes) {
  QStringList l;
  for (const QString& p : partes) l << p;
  return l.join(QStringLiteral(" || "));
}
// Quotes are not doubled, so the text must not contain an apostrophe. It is meant for the fixed
// labels below, not for user input.
QString lit(const char* s) { return u'\'' + QString::fromUtf8(s) + u'\''; }

// The tag conditions of the seven kinds, by the state's court.
struct TTags {
  // Each condition is pasted between parentheses into a WHERE clause, so it may hold its own AND
  // or OR. It may use the aliases CP (chart) and CT (journal).
  QString Credor = QStringLiteral("CP.TAG IN (3)");
  QString Banco = QStringLiteral("CP.TAG IN (2)");
  QString Convenio = QStringLiteral("CP.TAG IN (22,23)");
  QString Contrato = QStringLiteral("CP.TAG = 25");
  QString Receita = QStringLiteral("CP.TAG = 4");
  QString Extra = QStringLiteral("CP.TAG = 99");
  QString Fonte = QStringLiteral("CP.TAG IN (1)");
  // The bare tag number behind Receita, for the query that measures the longest revenue code. A
  // court that changes Receita has to change this too, or the length is taken from other accounts.
  QString TagReceita = QStringLiteral("4");
};

// Starts from the defaults and overwrites field by field. The tests are independent ifs, so when
// two predicates hold, the later one wins for the fields it sets and the earlier one's other
// fields remain.
TTags tagsDoEstado(const TClienteTCE& c) {
  TTags g;
  const int y = c.MEXER;
  if (Usa_SIGA(c) && y >= 2016) g.Credor = QStringLiteral("CP.TAG IN (6)");
  if (Usa_SIGAP(c)) {
    g.Credor = QStringLiteral("CP.TAG IN (6)");
    g.Banco = QStringLiteral("CP.TAG IN (5)");
    g.Receita = QStringLiteral("CP.TAG = 1");
    g.TagReceita = QStringLiteral("1");
  }
  if (Usa_ESFINGE_MS(c)) {
    g.Credor = QStringLiteral("CP.TAG IN (6)");
    g.Banco = QStringLiteral("CP.TAG IN (5)");
    // Agreements and contracts share tag 14 here. TIPOATO of the journal line tells them apart,
    // '06' for this block and '08' for the next.
    g.Convenio = QStringLiteral("CP.TAG IN (14) AND CT.TIPOATO = '06'");
    g.Contrato = QStringLiteral("CP.TAG = 14 AND CT.TIPOATO = '08'");
    g.Receita = QStringLiteral("(CP.TAG = 1 OR CP.ESPECIFIC_P LIKE '(1)%')");
    g.Fonte = QStringLiteral("CP.TAG IN (2)");
    g.TagReceita = QStringLiteral("1");
  }
  if (Usa_ECONTAS_AM(c) && y >= 2016) {
    g.Credor = QStringLiteral("CP.TAG IN (6,11)");
    g.Banco = QStringLiteral("CP.TAG IN (2,3)");
    g.Contrato = QStringLiteral("CP.TAG = 13");
  }
  if (Usa_APLIC(c)) {
    g.Credor = QStringLiteral("CP.TAG IN (03)");
    g.Banco = y >= 2022 ? QStringLiteral("CP.TAG IN (55,80)") : QStringLiteral("CP.TAG IN (55)");
    g.Contrato = QStringLiteral("CP.TAG = 16");
    g.Receita = QStringLiteral("CP.TAG = 43");
    g.TagReceita = QStringLiteral("43");
  }
  return g;
}

// The suppliers, one row per court kind and identifier.
const QString kFornecedores = QStringLiteral(
    "(SELECT AUDESP_TIPO, AUDESP_NUMERO, MIN(NOME) AS NOME, MIN(CODIF) AS CODIF FROM DESFOR GROUP BY "
    "AUDESP_TIPO, AUDESP_NUMERO) F");
// The grouped supplier list gives at most one match per journal line, since a second match would
// double its amounts in the sums. Being an inner join, it drops lines without a known supplier.
// This constant must stay below kFornecedores, which has to be initialised first.
const QString kJoinFornecedor =
    QStringLiteral(" INNER JOIN ") + kFornecedores +
    QStringLiteral(" ON F.AUDESP_TIPO = CT.FORN_TIPO AND F.AUDESP_NUMERO = CT.FORN_IDENT");

// The parts that differ between kinds: the expression that describes the current account, the join
// that supplies its aliases, and the tag condition. Corrente may use only aliases that Join or the
// common FROM defines.
struct TBloco {
  QString Corrente, Join, Tag;
};

}  // namespace

// Looks at the text of ESPECIFIC rather than at the tags used by the detail statement, over the
// whole chart and without an entity or database condition. One matching row is enough.
bool TDmBalanceteAUDESP::ExisteContaCorrente() {
  TFDQuery q(FContexto.Conexao, kConsultaBalancete);
  q.setSQL(QStringLiteral(
      "SELECT FIRST 1 ESPECIFIC FROM CONPLA_TCE WHERE (UPPER(ESPECIFIC) LIKE '%DOMIC%' OR UPPER(ESPECIFIC) "
      "LIKE '%CREDOR%' or ESPECIFIC LIKE '(3)%' or ESPECIFIC LIKE '(06)%' or ESPECIFIC LIKE '(6)%' or "
      "ESPECIFIC LIKE '(02)%') "));
  q.Open();
  return !q.Eof();
}

QString TDmBalanceteAUDESP::SqlContaCorrente(const TClienteTCE& c, int tamanhoReceita, const QString& cond) {
  const TTags g = tagsDoEstado(c);
  const bool ba = Usa_SIGA(c);
  const int y = c.MEXER;
  const QString forn = junta({lit(" TP:"), t(QStringLiteral("COALESCE(CT.FORN_TIPO, F.AUDESP_TIPO)")),
                              lit(" "), t(QStringLiteral("COALESCE(CT.FORN_IDENT, F.AUDESP_NUMERO)"))});
  // The code written on the journal line comes first, and the smallest code of the supplier's
  // group stands in when it is null.
  const QString codigoForn = QStringLiteral("COALESCE(CT.CODIF, F.CODIF)");
  QString credor;
  if (ba)
    credor = junta({t(QStringLiteral("CT.BALCO")), QStringLiteral("LPAD(%1, 6, '0')").arg(t(codigoForn)),
                    lit("  "), t(QStringLiteral("F.NOME")), forn});
  else if (Usa_SIGFIS(c))
    credor = junta({t(QStringLiteral("F.NOME")), lit(" COD:"), t(codigoForn), forn});
  else
    credor = junta({t(QStringLiteral("F.NOME")), forn});

  // The source-of-funds form of MS (ESFINGE), PI and RR, with the group's description.
  auto fonteGrupo = [&](const QString& ultimo, bool comFonro) {
    // With codes 1, 500 and 0000 the text is "FONTE:1.500.0000 " plus the group's description;
    // comFonro adds a fourth part from FONRO. Alias G exists only with joinGrupo, so the two go
    // together.
    QString f = junta({lit("FONTE:"), t(QStringLiteral("CT.FONINDUSO")), lit("."),
                       t(QStringLiteral("CT.FONGRUPO")), lit("."), t(ultimo)});
    if (comFonro) f = junta({f, lit("."), t(QStringLiteral("CT.FONRO"))});
    return junta({f, lit(" "), t(QStringLiteral("G.FONGRUPODESC"))});
  };
  const QString joinGrupo = QStringLiteral(
      " INNER JOIN (SELECT FONGRUPO, MIN(FONGRUPODESC) AS FONGRUPODESC FROM FONGRUPO GROUP BY FONGRUPO) G "
      "ON G.FONGRUPO = CT.FONGRUPO");
  // For this one year the bank block describes a source of funds. Both the expression and the join
  // test this flag, because the text then needs alias G and no longer B.
  const bool msSicom2024 = Usa_SICOM_MS(c) && y == 2024;

  QString banco;
  // Line breaks are stripped from the name so the printed row stays on one line. NULLIF turns a
  // name left empty into null, which lets COALESCE fall back to RECUR.
  const QString nomeConta = QStringLiteral(
      "COALESCE(NULLIF(REPLACE(REPLACE(TRIM(B.NOME_COMPLETO), ASCII_CHAR(13), ''), "
      "ASCII_CHAR(10), ''), ''), TRIM(B.RECUR))");
  if (ba)
    banco =
        junta({t(QStringLiteral("CT.BALCO")),
               QStringLiteral("LPAD(%1, 6)")
                   .arg(junta({t(QStringLiteral("CT.UG")), t(QStringLiteral("B.SEQUENCIAL"))})),
               lit("  "), t(QStringLiteral("B.NOME_COMPLETO")), lit(" BANCO:"), t(QStringLiteral("B.BANCO")),
               lit(" AG:"), t(QStringLiteral("B.AGENCIA")), lit(" CONTA:"), t(QStringLiteral("B.CONTAC"))});
  else if ((Usa_SAGRES_PI(c) && y == 2016) || Usa_SAGRES_PE(c) || Usa_SAGRES_RR(c) || Usa_SAGRES_PB(c) ||
           Usa_AUDESP(c))
    banco =
        junta({lit("BANCO:"), t(QStringLiteral("CT.BANCO")), lit(" AG:"), t(QStringLiteral("CT.AGENCIA")),
               lit("-"), t(QStringLiteral("CT.DVAGENCIA")), lit(" CONTA:"), t(QStringLiteral("CT.CONTA_XML")),
               lit("-"), t(QStringLiteral("CT.DVCONTA_XML")), lit(" REDUZ:"), t(QStringLiteral("B.CONTA"))});
  else if (msSicom2024)
    banco = fonteGrupo(QStringLiteral("CT.FONCODIGO"), false);
  else
    banco = junta({lit("BANCO:"), t(QStringLiteral("B.BANCO")), lit(" AG:"), t(QStringLiteral("B.AGENCIA")),
                   lit(" CONTA:"), t(QStringLiteral("B.CONTAC")), lit(" ("), t(nomeConta), lit(")")});
  QString joinBanco = QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = CT.CONTA");
  if (msSicom2024) {
    joinBanco = joinGrupo;
  } else if ((Usa_SAGRES_PI(c) && y >= 2017) || (Usa_SIGFIS(c) && y >= 2023)) {
    // The journal names the bank account by its reduced code or by the
    // account number with its check digit, written in one of three ways:
    // the first form that exists in DESCON is the account.
    QStringList formas;
    // With CONTA 12, CONTA_XML 4567 and DVCONTA_XML 8, the forms tried are 12, 45678, 4567-8 and
    // 4567.8, in that order. A null part makes its form null, which matches nothing, so the search
    // moves on. If no form exists, the inner join drops the line.
    for (const char* f : {"CT.CONTA", "CT.CONTA_XML || CT.DVCONTA_XML",
                          "CT.CONTA_XML || '-' || CT.DVCONTA_XML", "CT.CONTA_XML || '.' || CT.DVCONTA_XML"})
      formas << QStringLiteral("(SELECT FIRST 1 D.CONTA FROM DESCON D WHERE D.CONTA = %1)")
                    .arg(QLatin1String(f));
    joinBanco = QStringLiteral(" INNER JOIN DESCON B ON B.CONTA = COALESCE(") +
                formas.join(QStringLiteral(", ")) + u')';
  }
  QString tagBanco = g.Banco;
  if (Usa_SIGFIS(c) && y >= 2022) {
    // The pension fund's accounts also carry bank balances in RJ.
    const TKALOPrevidencia previdencia(c.EST, QString::number(y));
    // Adds accounts to the tag condition instead of replacing it, limited to those with TIPO 'A'.
    // The list is built for alias CP, the chart in every block.
    tagBanco = u'(' + g.Banco + QStringLiteral(" OR (") +
               previdencia.GetContasRPPS(TRPPSContas::TRCTodosTipos, QStringLiteral("CP"), false, true) +
               QStringLiteral(" AND CP.TIPO = 'A'))");
  }

  const QString convenio =
      junta({lit("CONVENIO:"), t(QStringLiteral("CT.NUMCONV")), lit(" "), t(QStringLiteral("CT.ANO_CONV")),
             lit("DATA:"), t(QStringLiteral("CT.DATA_XML")), lit(" CREDOR/FORNEC:"),
             t(QStringLiteral("CT.FORN_TIPO")), lit(" "), t(QStringLiteral("CT.FORN_IDENT")), lit(" "),
             t(QStringLiteral("F.NOME"))});
  // When NUMCONTRATO is null, the first four characters of CONTRATO serve as the number, so
  // '00152023' shows as '0015'. An empty but non-null NUMCONTRATO does not trigger this.
  const QString contrato =
      junta({lit("CONTRATO:"),
             t(QStringLiteral("COALESCE(CT.NUMCONTRATO, SUBSTRING(CT.CONTRATO FROM 1 FOR 4))")), lit(" "),
             t(QStringLiteral("CT.ANO_CONTRATO")), lit(" CREDOR/FORNEC:"), t(QStringLiteral("CT.FORN_TIPO")),
             lit(" "), t(QStringLiteral("CT.FORN_IDENT")), lit(" "), t(QStringLiteral("F.NOME"))});
  const QString receita = junta({t(QStringLiteral("CT.CODRE")), lit(" "), t(QStringLiteral("R.NOMRE"))});
  // For SIGA the entity and the extra number are joined and then padded with spaces to six: UG 2
  // and EXTRA 15 give "   215". LPAD also cuts longer text to six characters.
  const QString extra =
      ba ? junta({t(QStringLiteral("E.BALCO_TCE")),
                  QStringLiteral("LPAD(%1, 6)")
                      .arg(junta({t(QStringLiteral("CT.UG")), t(QStringLiteral("E.EXTRA"))})),
                  lit("  "), t(QStringLiteral("E.DESCRICAO"))})
         : junta({t(QStringLiteral("E.EXTRA")), lit(" "), t(QStringLiteral("E.DESCRICAO"))});

  // Expression and join are chosen in the same branch because each text reads its description
  // through an alias that its own join defines: G, FR or V.
  QString fonte, joinFonte;
  if (Usa_ESFINGE_MS(c) || Usa_SAGRES_PI(c) || Usa_SAGRES_RR(c)) {
    // The third part of the code. PI puts FONRO here, while RR keeps FONCODIGO and gets FONRO as a
    // fourth part through the flag below.
    const QString ultimo = Usa_ESFINGE_MS(c)  ? QStringLiteral("CT.FONCODIGO")
                           : Usa_SAGRES_PI(c) ? QStringLiteral("CT.FONRO")
                                              : QStringLiteral("CT.FONCODIGO");
    fonte = fonteGrupo(ultimo, Usa_SAGRES_RR(c));
    joinFonte = joinGrupo;
  } else if (Usa_SAGRES_SE(c)) {
    fonte =
        junta({lit("FONTE:"), t(QStringLiteral("CT.FONRO")), lit(" "), t(QStringLiteral("FR.DESCRICAO"))});
    joinFonte = QStringLiteral(
        " INNER JOIN (SELECT FONRO, MIN(DESCRICAO) AS DESCRICAO FROM FONRO GROUP BY FONRO) FR ON FR.FONRO = "
        "CT.FONRO");
  } else {
    fonte =
        junta({lit("FONTE:"), t(QStringLiteral("CT.FONGRUPO")), lit("."), t(QStringLiteral("CT.VINGRUPO")),
               lit("."), t(QStringLiteral("CT.VINCODIGO")), lit(" "), t(QStringLiteral("V.VINCODIGONOME"))});
    joinFonte = QStringLiteral(
        " INNER JOIN (SELECT VINGRUPO, VINCODIGO, MIN(VINCODIGONOME) AS VINCODIGONOME FROM VINCODIGO GROUP "
        "BY "
        "VINGRUPO, VINCODIGO) V ON V.VINGRUPO = CT.VINGRUPO AND V.VINCODIGO = CT.VINCODIGO");
  }

  // The initialisers follow the field order of TBloco: text, join, tag. The order of the blocks
  // does not affect the final list, which the reader sorts again.
  const TBloco blocos[] = {
      {credor, kJoinFornecedor, g.Credor},
      {banco, joinBanco, tagBanco},
      {convenio, kJoinFornecedor, g.Convenio},
      {contrato, kJoinFornecedor, g.Contrato},
      {receita, QStringLiteral(" INNER JOIN RECEITAS R ON R.CODRE = CT.CODRE"), g.Receita},
      {extra, QStringLiteral(" INNER JOIN EXTRA E ON E.EMPRESA = CT.UG AND E.EXTRA = CT.FICHA_DES"), g.Extra},
      {fonte, joinFonte, g.Fonte},
  };
  QStringList uniao;
  // Lines before :S form the opening balance, lines from :S to :E the movement, and the closing
  // balance sums both. With :S on 1 March, a debit of 100 in February and a credit of 30 in March
  // give opening 100, credit 30 and closing 70. UNION ALL keeps equal rows, whose amounts would
  // otherwise be lost. The five texts go into one arg call, so a % inside them is not taken for a
  // placeholder.
  for (const TBloco& b : blocos)
    uniao << QStringLiteral(
                 "SELECT CT.BALCO, %1 AS UG, COALESCE(CT.ISF, CP.IDENTIFICADOR_SUP_FINAN, '-') AS ISF, "
                 "CAST(SUBSTRING(%2 FROM 1 FOR 500) AS VARCHAR(500)) AS CORRENTE, "
                 "SUM(IIF(CT.DATAE < :S, CT.DEBIT - CT.CREDI, 0)) AS SALDO_INICIAL, "
                 "SUM(IIF(CT.DATAE >= :S, CT.DEBIT, 0)) AS DEBIT, SUM(IIF(CT.DATAE >= :S, CT.CREDI, 0)) AS "
                 "CREDI, "
                 "SUM(CT.DEBIT - CT.CREDI) AS SALDO_FINAL "
                 "FROM CONDIA_TCE CT INNER JOIN CONPLA_TCE CP ON CP.BALCO = CT.BALCO "
                 "INNER JOIN BALANCETE_DETALHA BD ON BD.BALCO = CT.BALCO%3 "
                 "WHERE (%4) AND CT.DATAE <= :E %5 GROUP BY 1, 2, 3, 4")
                 .arg(QStringLiteral("/*UG*/"), b.Corrente, b.Join, b.Tag, cond);
  // Dots are removed and codes cut before grouping, so with length 8 both 1.7.1.8.01.2.1 and
  // 1.7.1.8.01.2.1.05 become 17180121 and yield one row, which keeps the join from doubling
  // amounts. The arg call applies to this prefix alone, before the blocks are appended.
  return QStringLiteral(
             "WITH RECEITAS AS (SELECT CODRE, MIN(NOMRE) AS NOMRE FROM (SELECT SUBSTRING(REPLACE(CODRE, '.', "
             "'') FROM 1 FOR %1) AS CODRE, NOMRE FROM RECTAB) GROUP BY CODRE) ")
             .arg(tamanhoReceita) +
         uniao.join(QStringLiteral(" UNION ALL "));
}

// Settles the period and the IE condition first, then the entity condition, then the revenue code
// length, and last runs the statement. Months 1 to 12 are calendar months, 0 is the opening, and
// 13 and above depend on the closing entry.
bool TDmBalanceteAUDESP::CARREGA_SQL_CREDOR(const QString& ENTIDADE, int RzMesITEMINDEX,
                                            int COMBOTIPOITEMINDEX, bool PAINELGRUPOVISIBLE,
                                            const QString& EDGRUPOTEXT, const QString& EDFILTRACONTATEXT) {
  TFDConnection* cx = FContexto.Conexao;
  const int y = FContexto.Ano;
  const int m = RzMesITEMINDEX;
  QDate S, E;
  QString F = QStringLiteral(" AND CT.IE < 32 ");
  if (m <= 12) {
    if (m == 0) {
      // A period of one day: entries dated 1 January count as movement, and only earlier ones as
      // opening balance.
      S = E = QDate(y, 1, 1);
    } else {
      // January begins on the 2nd, so entries dated 1 January fall before S and make up its
      // opening balance.
      S = QDate(y, m, m == 1 ? 2 : 1);
      E = QDate(y, m, DiasDoMes(m, y));
    }
  } else {
    QDate d;
    {
      TFDQuery q(cx, kConsultaBalancete);
      q.setSQL(QStringLiteral("SELECT FIRST 1 DATAE FROM CONDIA_TCE WHERE IE=34"));
      q.Open();
      if (!q.Eof()) d = q.Fields(0).AsDate();
    }
    // A missing closing entry stops the read only if the 82114 accounts still have a balance. With
    // a zero sum, or no lines at all, the method goes on with d invalid and the branches below use
    // 1 January of the next year.
    if (!d.isValid()) {
      TFDQuery q(cx, kConsultaBalancete);
      q.setSQL(
          QStringLiteral("SELECT cast(coalesce(sum(credi-debit),0.00) as numeric(14,2)) as valor FROM "
                         "condia_tce where ie<=32 "
                         "and balco like '82114%'"));
      q.Open();
      if (!q.Fields(0).AsCurrency().isZero()) {
        Aviso(m == 13
                  ? QStringLiteral("Não foi encontrado nenhum lançamento de encerramento! Portanto não será "
                                   "possível calcular o balancete!")
                  : QStringLiteral("Não foi encontrado nenhum lançamento de finalização! Portanto não será "
                                   "possível calcular o balancete!"),
              TMsgDlgType::mtInformation);
        return false;
      }
    }
    // Month 15 spans the year from 2 January, so the year's entries show as movement, whereas
    // months 13 and 14 carry them in the opening balance.
    if (m == 15) {
      S = QDate(y, 1, 2);
      if (d.isValid()) {
        E = d.addDays(1);
        TFDQuery q(cx, kConsultaBalancete);
        q.setSQL(QStringLiteral(
            "select VALOR FROM CONPLA_TCE_MES_CONFIG where UG = :UG AND MES = 15 AND PARAMETRO = 'MES15'"));
        q.ParamByName(QStringLiteral("UG")).setAsInteger(ENTIDADE.trimmed().toInt());
        q.Open();
        // The stored value 34 lets the closing entries themselves in. Without the row, or with
        // another value, the lines stop at IE 32.
        const bool comEncerramento = !q.Eof() && q.Fields(0).AsString().trimmed() == u"34";
        F = comEncerramento ? QStringLiteral(" AND (CT.IE <= 34) ") : QStringLiteral(" AND (CT.IE <= 32) ");
      } else {
        E = QDate(y + 1, 1, 1);
        F = QStringLiteral(" AND (CT.IE <= 34) ");
      }
    } else {
      // The single day after the closing date: with d on 31 December 2023, S and E are both 1
      // January 2024 and what was posted up to d is opening balance. Month 13 leaves out IE 32 and
      // 33, which the other branch includes.
      S = E = d.isValid() ? d.addDays(1) : QDate(y + 1, 1, 1);
      F = m == 13 ? QStringLiteral(" AND CT.IE < 32 ") : QStringLiteral(" AND CT.IE <= 33 ");
    }
  }

  FCredor.clear();
  // Comes after the period check, so a month that cannot be closed still reports false even when
  // no detail was asked for.
  if (!FILTRAR_DETALHE) return true;

  // The entity: the column written after BALCO and the condition.
  QString colUG = QStringLiteral("CT.UG"), cond = QStringLiteral(" AND CT.DB = :DB");
  // Must run before anything is appended to cond, since it empties the whole text. It also removes
  // :DB, which is why that parameter is looked up before it is bound.
  if (FContexto.DB < 0) cond.clear();
  int grupo = 0;
  // Type 1 enters neither branch: it reads all entities and keeps a row for each, because colUG
  // stays CT.UG.
  if (COMBOTIPOITEMINDEX == 0) {
    if (CALCULA_MESMO_CODAUDESP) {
      // Entities sharing the AUDESP code are summed under the client's own number, since a
      // constant in the grouped column merges them. CODAUDESP has to be set before this call.
      colUG = QString::number(FContexto.EmpresaCliente.trimmed().toInt());
      cond += QStringLiteral(
          " AND EXISTS (SELECT TE.EMPRESA FROM TABEMPRESA TE WHERE TE.EMPRESA = CT.UG AND TE.CODAUDESP = "
          ":CODAUDESP)");
    } else {
      cond += QStringLiteral(" AND CT.UG = :UG");
    }
  } else if (COMBOTIPOITEMINDEX == 2) {
    // The constant 0 merges the entities into one row per current account. A group of 0 adds no
    // condition, so all entities are consolidated.
    colUG = QStringLiteral("0");
    grupo = GrupoDoFiltro(PAINELGRUPOVISIBLE, EDGRUPOTEXT);
    if (grupo != 0)
      cond += QStringLiteral(" AND CT.UG IN (SELECT R.EMPRESA FROM TABEMPREL R WHERE R.GRUPO = :GRUPO)");
  }
  const QString conta = EDFILTRACONTATEXT.trimmed();
  if (!conta.isEmpty()) cond += QStringLiteral(" AND CT.BALCO LIKE :CONTA");

  // Revenue codes are cut to the longest code the journal carries.
  const TTags tags = tagsDoEstado(FContexto.Cliente);
  int tamanho = 8;
  {
    TFDQuery q(cx, kConsultaBalancete);
    q.setSQL(QStringLiteral(
                 "SELECT COALESCE(MAX(CHAR_LENGTH(CODRE)),8) TAM FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON "
                 "CONPLA_TCE.BALCO=CONDIA_TCE.BALCO WHERE TAG = ") +
             tags.TagReceita);
    q.Open();
    // The lower bound of 1 covers a journal whose revenue codes are all empty, where the longest
    // length is 0 and every code would be cut to nothing.
    if (!q.Eof()) tamanho = std::max(1, q.Fields(0).AsInteger());
  }

  TFDQuery q(cx, kConsultaBalancete);
  // The marker occurs once in each block, and replace changes them all, so the blocks agree on the
  // entity column.
  q.setSQL(SqlContaCorrente(FContexto.Cliente, tamanho, F + cond).replace(QStringLiteral("/*UG*/"), colUG));
  q.ParamByName(QStringLiteral("S")).setAsDate(S);
  q.ParamByName(QStringLiteral("E")).setAsDate(E);
  // Binds only what the conditions above put into the text; the same test guards each optional
  // parameter below.
  if (q.Params().FindParam(QStringLiteral("DB")))
    q.ParamByName(QStringLiteral("DB")).setAsInteger(FContexto.DB);
  if (q.Params().FindParam(QStringLiteral("UG")))
    q.ParamByName(QStringLiteral("UG")).setAsInteger(ENTIDADE.trimmed().toInt());
  if (q.Params().FindParam(QStringLiteral("CODAUDESP")))
    q.ParamByName(QStringLiteral("CODAUDESP")).setAsInteger(CODAUDESP);
  if (q.Params().FindParam(QStringLiteral("GRUPO")))
    q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
  // The wildcard is added to the value, so the filter works as a prefix: 1111 finds every account
  // that starts with 1111.
  if (q.Params().FindParam(QStringLiteral("CONTA")))
    q.ParamByName(QStringLiteral("CONTA")).setAsString(conta + u'%');
  q.Open();
  // One row per account, entity, indicator and current account, in that order.
  std::map<std::tuple<QString, int, QString, QString>, TContaCorrente> linhas;
  for (; !q.Eof(); q.Next()) {
    const QString balco = q.Fields(0).AsString().trimmed();
    const int ug = q.Fields(1).AsInteger();
    const QString isf = q.Fields(2).AsString().trimmed();
    const QString corrente = q.Fields(3).AsString().trimmed();
    // A new key starts with zero amounts, and rows with the same key are added up. This happens
    // when two blocks yield the same text or when keys differ only in outer spaces: debits of 100
    // and 50 become one row of 150.
    TContaCorrente& l = linhas[{balco, ug, isf, corrente}];
    l.BALCO = balco;
    l.UG = ug;
    l.ISF = isf;
    l.CORRENTE = corrente;
    l.SALDO_INICIAL += q.Fields(4).AsCurrency();
    l.DEBIT += q.Fields(5).AsCurrency();
    l.CREDI += q.Fields(6).AsCurrency();
    l.SALDO_FINAL += q.Fields(7).AsCurrency();
  }
  FCredor.reserve(linhas.size());
  // The map is walked in key order, which gives the list its sorting. Its values are moved out, so
  // linhas must not be read after this.
  for (auto& [k, v] : linhas) FCredor.push_back(std::move(v));
  return true;
}
