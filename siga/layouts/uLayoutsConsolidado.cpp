// Layouts of the consolidated group, written for the prefecture only: the
// ledger accounts, the non-budget receipts and disbursements and the budget
// revenue and expenditure of every entity of the database, all read in one
// read-only snapshot so that the five files of a month agree.
#include <QHash>
#include <optional>

#include "core/data/Tdm.h"
#include "core/services/FuncoesTexto.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/uLayoutsCampos.h"

using namespace siga;
using namespace siga_receita;
using namespace funcoes_tce;
using F = TSigaFormato;

namespace {

// An account's text without the blanks at its end, which the database's
// comparison of texts ignores.
QStringView semBrancosNoFim(QStringView texto) {
  while (texto.endsWith(u' ')) texto.chop(1);
  // The result is a view into the caller's text, so that text must outlive it. Only blanks at the
  // end go: "21 " gives "21", while " 21" and a text ending in a tab come back unchanged.
  // LayoutConsDesExtOrc relies on that difference.
  return texto;
}

// The first day of the exercise of the run's month.
const char* const kPrimeiroDiaDoAno =
    "DATEADD(-EXTRACT(YEARDAY FROM CAST(:DTFIM AS DATE)) DAY TO CAST(:DTFIM AS DATE))";

// Every writer of the group asks this first and returns before it builds its Consolidado, so for
// another kind of entity no snapshot is begun and no record is written.
bool prefeitura(const TSigaContexto& r) { return r._Tipo_Entidade.trimmed() == u"1"; }

// The two texts are joined as they stand, "2024" and "03" giving "202403", so the month must
// already have its two digits. anoDaLinhaMesDaRun fills the month itself.
TSigaCampo exercicioEMes() {
  return calculado(QStringLiteral("exercise and month"), 6, F::Texto,
                   [](const TSigaLinha& x) { return x.run()._Mexer + x.run()._mes; });
}

// The year is the row's ANO and the month is the run's. The non-budget receipts are grouped by the
// year of each receipt, so a run of March 2024 can write "202203" for the receipts of 2022.
TSigaCampo anoDaLinhaMesDaRun() {
  return calculado(QStringLiteral("year and month"), 6, F::Numero, [](const TSigaLinha& x) {
    return x.texto(QStringLiteral("ANO")).trimmed() + ZerosEsquerda(x.run()._mes, 2);
  });
}

// The balance of a pair of debit and credit totals: the larger side less the
// other, on its own side.
Currency saldoDevedor(Currency d, Currency c) { return d > c ? d - c : Currency(); }
// With a debit of 100 and a credit of 30 this gives zero and saldoDevedor gives 70. Equal totals
// take the second branch here, c - d, and so give zero on both sides.
Currency saldoCredor(Currency d, Currency c) { return d > c ? Currency() : c - d; }

// For an amount that has to be worked out from the row. The function is copied into the field, so
// it must own whatever it needs later; the callers capture QString copies of the column names for
// that reason.
TSigaCampo semSinal(const char* conteudo, std::function<Currency(const TSigaLinha&)> valor) {
  return calculado(QString::fromLatin1(conteudo), 16, F::Texto,
                   [valor](const TSigaLinha& x) { return ValorZerosSemSinal(valor(x), 16); });
}

// The signed counterpart of semSinal, for amounts computed per row; comSinal does the same for an
// amount read straight from one column.
TSigaCampo comSinalCalculado(const char* conteudo, std::function<Currency(const TSigaLinha&)> valor) {
  return calculado(QString::fromLatin1(conteudo), 16, F::Texto,
                   [valor](const TSigaLinha& x) { return ValorZerosComSinal(valor(x), 16); });
}

// Runs a consolidated writer inside the group's snapshot.
class Consolidado {
 public:
  // LayoutConsContRazao's writer is the one that passes primeiro and the writer of ConsDespOrc the
  // one that passes ultimo, so the first must run before the other four and the second after them.
  // If IniciaConsolidado throws, the object was never built and the destructor does not run, so
  // TerminaConsolidado follows only a start that succeeded.
  Consolidado(TSigaEscritores& r, bool primeiro, bool ultimo) : r_(r), ultimo_(ultimo) {
    r_.IniciaConsolidado(primeiro);
  }
  // Ends a read-only snapshot: nothing is lost when it cannot, and a failure
  // of the writer passing through is the one to report.
  ~Consolidado() {
    // A destructor is noexcept by default: an exception leaving it would end the program, even
    // where the writer itself had succeeded.
    try {
      r_.TerminaConsolidado(ultimo_);
    } catch (const std::exception&) {
    }
  }

 private:
  // Held by reference, so the writer must outlive this object. Each method that creates one passes
  // itself and keeps it as a local, which guarantees that.
  TSigaEscritores& r_;
  bool ultimo_;
};

}  // namespace

// ---------------------------------------------------------------- ledger accounts

QString TSigaEscritores::ConsultaConsContRazao(const TSigaContexto& r, bool comIndicadorSuperavit) {
  const int exercicio = exercicioDoCliente(r);
  // The previous months: before December for the exercises up to 2023,
  // else up to the last day of the month before (January: of January).
  QString anteriores;
  // Firebird counts YEARDAY from zero. For a :DTFIM of 31 March 2023 it is 89, and 89 days back is
  // 1 January 2023; eleven months later is 1 December. Up to 2023 the limit is therefore 1
  // December whatever the month of the run.
  if (exercicio < 2024)
    anteriores = QStringLiteral("A.DATAE < DATEADD(11 MONTH TO %1)").arg(QLatin1String(kPrimeiroDiaDoAno));
  else
    anteriores = r._mes == u"01" ? QStringLiteral("A.DATAE <= :DTFIM") : QStringLiteral("A.DATAE < :DTINI");
  // Added to whichever date limit was chosen. IE 0 and 1 stay out because the last entry of tipos
  // sums them apart, as the opening balance; counting them here too would show them both as
  // balance and as movement.
  anteriores += QStringLiteral(" AND (A.IE >= 2 AND A.IE < 32)");
  // The order is fixed by the column list of TB below: month, closing balance, previous months,
  // opening balance, each as a debit and credit pair. The conditions may overlap, and an entry
  // adds to each kind it meets: one of the month with IE 10 counts in the month and in the closing
  // balance.
  const QString tipos[4] = {QStringLiteral("A.DATAE BETWEEN :DTINI AND :DTFIM"), QStringLiteral("A.IE <= 34"),
                            anteriores, QStringLiteral("A.IE IN (0, 1)")};
  // Each family gives the account expression, an extra join and a filter. The first takes the
  // plain accounts, ended with '0000', and leaves out those the other two expand: the listed bank
  // accounts and the accounts that a non-budget account of the same entity uses. Changing one
  // filter without the others can count an entry twice or drop it. The + 0 keeps the optimizer
  // from using an index on that column. A join text must end with a blank, because WHERE follows
  // it directly.
  const QString familias[3][3] = {
      {QStringLiteral("A.BALCO || '0000'"), QString(),
       QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 7) NOT IN ") + r.ListaBalcoDescon() +
           QStringLiteral(" AND NOT EXISTS(SELECT 'X' FROM EXTRA Z WHERE Z.EMPRESA + 0 = A.UG AND "
                          "Z.BALCO_TCE = B.BALCO "
                          "AND Z.BALCO NOT LIKE '3211%')")},
      {contaComposta("A.BALCO", "A.UG", "DS.SEQUENCIAL"),
       QStringLiteral("INNER JOIN DESCON DS ON DS.CONTA = A.CONTA "),
       QStringLiteral("SUBSTRING(A.BALCO FROM 1 FOR 7) IN ") + r.ListaBalcoDescon()},
      {contaComposta("A.BALCO", "A.UG", "EX.EXTRA"),
       QStringLiteral("INNER JOIN EXTRA EX ON EX.EMPRESA = A.UG AND EX.EXTRA = A.FICHA_DES "),
       QStringLiteral("EX.BALCO NOT LIKE '3211%' AND EX.BALCO NOT LIKE '3237%'")},
  };
  // The financial-surplus indicator of the entry, or of its account; an
  // exercise without it groups the account alone.
  const QString isf = comIndicadorSuperavit
                          ? QStringLiteral(
                                "CASE COALESCE(A.ISF, B.IDENTIFICADOR_SUP_FINAN) WHEN 'F' THEN '1' "
                                "WHEN 'P' THEN '2' WHEN 'X' THEN '3' ELSE '4' END")
                          : QStringLiteral("CAST('' AS VARCHAR(1))");
  // Each family reads the journal once: a row adds its debit and credit to
  // the columns of each kind whose condition it meets.
  QStringList selecoes;
  for (const auto& familia : familias) {
    // valores gets a debit and a credit sum per kind, in the order of tipos, and becomes eight
    // columns matched to TB by position alone. algum gathers the same conditions for the WHERE, so
    // entries that would add only zeros are not read and an account with no other entries gives no
    // row.
    QStringList valores, algum;
    for (const QString& tipo : tipos) {
      valores << QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(A.DEBIT, 0) ELSE 0 END)").arg(tipo)
              << QStringLiteral("SUM(CASE WHEN %1 THEN COALESCE(A.CREDI, 0) ELSE 0 END)").arg(tipo);
      algum << QStringLiteral("(%1)").arg(tipo);
    }
    // The six texts go in with one arg call, in a single pass, so nothing inside an inserted text
    // is taken for a marker. The markers are not in reading order: %6, the indicator, is the
    // second column, and GROUP BY 1, 2 depends on that.
    selecoes << QStringLiteral(
                    "SELECT %1 AS BALCO, %6 AS ISF, %2 FROM CONDIA_TCE A "
                    "INNER JOIN CONPLA_TCE B ON B.BALCO = A.BALCO INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
                    "A.UG %3"
                    "WHERE B.TIPO = 'A' AND %4 AND (%5) GROUP BY 1, 2")
                    .arg(familia[0], valores.join(QStringLiteral(", ")), familia[1], familia[2],
                         algum.join(QStringLiteral(" OR ")), isf);
  }
  // UNION ALL keeps rows that happen to be equal, which UNION would merge and so lose an amount.
  // The outer SELECT then sums again, since the same account and indicator can come from more than
  // one family; the file gets one row for each pair, in account order.
  return QStringLiteral(
             "WITH TB (BALCO, ISF, DEBIT, CREDI, VLSALDODEVEDOREXE, VLSALDOCREDOREXE, "
             "VLMOVDEBEXEATEMESANT, "
             "VLMOVCREDEXEATEMESANT, VLSALDODEVEDOREXEANT, VLSALDOCREDOREXEANT) AS (") +
         selecoes.join(QStringLiteral(" UNION ALL ")) +
         QStringLiteral(
             ") SELECT BALCO, ISF, SUM(DEBIT) AS DEBIT, SUM(CREDI) AS CREDI, "
             "SUM(VLSALDODEVEDOREXE) AS VLSALDODEVEDOREXE, SUM(VLSALDOCREDOREXE) AS VLSALDOCREDOREXE, "
             "SUM(VLMOVDEBEXEATEMESANT) AS VLMOVDEBEXEATEMESANT, SUM(VLMOVCREDEXEATEMESANT) AS "
             "VLMOVCREDEXEATEMESANT, "
             "SUM(VLSALDODEVEDOREXEANT) AS VLSALDODEVEDOREXEANT, SUM(VLSALDOCREDOREXEANT) AS "
             "VLSALDOCREDOREXEANT "
             "FROM TB GROUP BY 1, 2 ORDER BY 1, 2");
}

TSigaLayout TSigaEscritores::LayoutConsContRazao() const {
  const int exercicio = exercicioDoCliente(*this);
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ConsContRazao.txt");
  // The indicator is asked for, so an account whose entries carry different indicators comes as
  // several rows, each with its own totals.
  l.Consulta = [](const TSigaContexto& r) { return ConsultaConsContRazao(r, true); };
  // Result and budget-control accounts (classes 3 and 4) carry no balances.
  auto semSaldo = [](const TSigaLinha& x) {
    // The class is the first character of the account once trimmed, so a blank in front does not
    // hide it.
    const QString c = x.texto(QStringLiteral("BALCO")).trimmed().left(1);
    return c == u"3" || c == u"4";
  };
  // Returns the function of one balance field. The opening and closing balances each use it twice
  // on the same pair of columns, once per side, so at most one of the two fields is not zero: a
  // debit of 500 and a credit of 800 give 0 and 300. The captures are copies because the fields
  // run after this method has returned.
  auto saldo = [semSaldo](const char* d, const char* c, bool devedor) {
    const QString dc = QString::fromLatin1(d), cc = QString::fromLatin1(c);
    return [=](const TSigaLinha& x) {
      if (semSaldo(x)) return Currency();
      const Currency vd = x.valor(dc), vc = x.valor(cc);
      return devedor ? saldoDevedor(vd, vc) : saldoCredor(vd, vc);
    };
  };
  auto anterior = [exercicio](const char* coluna) {
    const QString c = QString::fromLatin1(coluna);
    return [=](const TSigaLinha& x) {
      // In January from 2024 on, the query's condition for the previous months covers January
      // itself, so its sum must not be shown as earlier movement; ateMes would otherwise add
      // January twice. The years are compared as text, which agrees with their numeric order while
      // they have four digits.
      if (QString::number(exercicio) >= QLatin1String("2024") && x.run()._mes == u"01") return Currency();
      return x.valor(c);
    };
  };
  // Adds the month to what anterior gives, so it inherits the January rule: previous months of 900
  // and a month of 100 give 1000, but in January from 2024 on the result is the month's 100 alone.
  // Up to 2023 the previous part is all that lies before December, to which a December run adds
  // December.
  auto ateMes = [anterior](const char* coluna, const char* doMes) {
    const QString m = QString::fromLatin1(doMes);
    auto ant = anterior(coluna);
    return [=](const TSigaLinha& x) { return ant(x) + x.valor(m); };
  };
  l.Campos = {
      unidade(),
      exercicioEMes(),
      conta("BALCO"),
      semSinal("opening debit balance", saldo("VLSALDODEVEDOREXEANT", "VLSALDOCREDOREXEANT", true)),
      semSinal("opening credit balance", saldo("VLSALDODEVEDOREXEANT", "VLSALDOCREDOREXEANT", false)),
      semSinal("debit movement of the previous months", anterior("VLMOVDEBEXEATEMESANT")),
      semSinal("credit movement of the previous months", anterior("VLMOVCREDEXEATEMESANT")),
      montante(QStringLiteral("debit movement of the month"), 16, QStringLiteral("DEBIT")),
      montante(QStringLiteral("credit movement of the month"), 16, QStringLiteral("CREDI")),
      semSinal("debit movement up to the month", ateMes("VLMOVDEBEXEATEMESANT", "DEBIT")),
      semSinal("credit movement up to the month", ateMes("VLMOVCREDEXEATEMESANT", "CREDI")),
      semSinal("closing debit balance", saldo("VLSALDODEVEDOREXE", "VLSALDOCREDOREXE", true)),
      semSinal("closing credit balance", saldo("VLSALDODEVEDOREXE", "VLSALDOCREDOREXE", false)),
      campo(QStringLiteral("financial-surplus indicator"), 1, F::Texto, QStringLiteral("ISF")),
      brancos(QStringLiteral("reserved"), 23),
  };
  return l;
}

void TSigaEscritores::GeraConsContRazao() {
  if (!prefeitura(*this)) return;
  // The object must have a name: an unnamed temporary would be destroyed at the end of its own
  // statement, before GeraLayout runs. As a local it lasts until the method ends, also when
  // GeraLayout throws.
  Consolidado grupo(*this, true, false);
  GeraLayout(LayoutConsContRazao());
}

// ---------------------------------------------------------------- non-budget flows

TSigaLayout TSigaEscritores::LayoutConsIngExtOrc() {
  // The month value passes through this shared cell: AntesDoRegistro sets it for the current row
  // and the fields of camposFluxo read it. It is shared because both keep using it after this
  // method has returned. Each path of AntesDoRegistro must set it, or a row would show the value
  // of the row before.
  auto mesValor = std::make_shared<Currency>();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ConsIngExtOrc.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // The receipts have a last day but no first one and are grouped by year, so an account gets a
    // row for each year in which it had receipts. The parts added below match these five columns
    // by position: TIPO, account number, year, composite account, value. The + 0 on the date keeps
    // an index on it out of the plan.
    QString sql =
        QStringLiteral(
            "WITH TBL AS (SELECT 'R' AS TIPO, J.EXTRA AS EXTRA, EXTRACT(YEAR FROM A.DTLAN) AS ANO, ") +
        contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA") +
        QStringLiteral(
            " AS BALCO_TCE, CAST(SUM(A.VAREC) AS NUMERIC(14,2)) AS VALOR_ATE_MES "
            "FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
            "INNER JOIN EXTRA J ON J.EMPRESA = B.EMPRESA AND J.EXTRA = B.FICHA_EXTRA "
            "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
            "INNER JOIN DESCON DC ON DC.CONTA = A.CONTA WHERE B.EXTRA = 'S' AND J.BALCO NOT LIKE '3237%' "
            "AND A.DTLAN + 0 <= :DTFIM AND SUBSTRING(B.CODRE FROM 1 FOR 2) NOT IN ('95', '97') GROUP BY 1, "
            "2, 3, "
            "4 ");
    // The unpaid commitments are registered in December only.
    if (r._mes == u"12")
      sql += QStringLiteral(
          "UNION ALL SELECT DISTINCT 'D', CAST(NULL AS INTEGER), EXTRACT(YEAR FROM D.DATAE), "
          "CASE WHEN COALESCE(D.BALCO_CREDITO, '') NOT STARTING WITH '2' THEN '2131101010200000000' "
          "ELSE D.BALCO_CREDITO || '000000' END, SUM(A.APAGAR) FROM CALCULA_APAGAR(:DTFIM) A "
          "INNER JOIN DESDIS B ON B.FICHA = A.FICHA INNER JOIN DESPES D ON D.PKEMP = A.PKEMP "
          "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA WHERE (B.EXTRA = 'N') GROUP BY 1, 2, 3, 4 ");
    // The non-budget accounts' own journal entries count from 2024 on.
    if (r.ExercicioDaGeracao() < 2024) return sql + QStringLiteral(") SELECT * FROM TBL ORDER BY 4, 1, 3");
    // From 2024 on each account also gets its journal entries of IE 10 as credit less debit, so
    // credits of 300 and debits of 120 give 180. The parts are not summed together: an account can
    // come once per TIPO and year. This text closes the WITH itself, as the early return above
    // does; both must keep the same ordering.
    sql += QStringLiteral("UNION ALL SELECT 'EX', X.EXTRA, EXTRACT(YEAR FROM C.DATAE), ") +
           contaComposta("X.BALCO_TCE", "X.EMPRESA", "X.EXTRA") +
           QStringLiteral(
               ", CAST(SUM(COALESCE(C.CREDI, 0)) - SUM(COALESCE(C.DEBIT, 0)) AS NUMERIC(14,2)) FROM "
               "CONDIA_TCE C "
               "INNER JOIN EXTRA X ON X.DB = C.DB AND X.EXTRA = C.FICHA_DES AND X.EMPRESA = C.UG "
               "WHERE C.IE = 10 AND X.BALCO_TCE = C.BALCO AND C.DATAE <= :DTFIM GROUP BY 1, 2, 3, 4) "
               "SELECT * FROM TBL ORDER BY 4, 1, 3");
    return sql;
  };
  // The month's receipts of each account, read once for all the rows (by
  // the account's text without the blanks at its end, which the database's
  // comparison of texts ignores).
  auto recebidos = std::make_shared<std::optional<QHash<QString, Currency>>>();
  // Called with the row before its record is written. It captures this for the second query, so
  // the layout must not outlive the writer.
  l.AntesDoRegistro = [this, mesValor, recebidos](const TSigaLinha& x) {
    // An unpaid commitment enters the query in December only, and its whole amount counts as that
    // month's value. The row needs neither the receipts nor the journal, so it leaves before
    // either is read.
    if (x.texto(QStringLiteral("TIPO")).trimmed() == u"D") {
      *mesValor = x.valor(QStringLiteral("VALOR_ATE_MES"));
      return;
    }
    // The optional tells "not read yet" from "read and empty". With a bare table, a month without
    // receipts would run the query again for every row.
    if (!recebidos->has_value()) {
      AbreConsulta2(
          QStringLiteral("SELECT ") + contaComposta("J.BALCO_TCE", "J.EMPRESA", "J.EXTRA") +
              QStringLiteral(
                  " AS CONTA, SUM(A.VAREC) AS VALOR FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA "
                  "INNER JOIN EXTRA J ON J.EMPRESA = B.EMPRESA AND J.EXTRA = B.FICHA_EXTRA "
                  "INNER JOIN RECTAB RT ON RT.CODRE = B.CODRE INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
                  "B.EMPRESA "
                  "INNER JOIN DESCON DC ON DC.CONTA = A.CONTA WHERE B.EXTRA = 'S' AND J.BALCO NOT LIKE "
                  "'3237%' "
                  "AND A.DTLAN BETWEEN :DTINI AND :DTFIM GROUP BY 1"),
          {});
      QHash<QString, Currency> porConta;
      // The two fields are looked up once and then follow the cursor as it moves, which avoids a
      // search by name on each row.
      TFDField& conta = sqlAux2.FieldByName(QStringLiteral("CONTA"));
      TFDField& valor = sqlAux2.FieldByName(QStringLiteral("VALOR"));
      for (; !sqlAux2.Eof(); sqlAux2.Next()) {
        if (conta.IsNull()) continue;
        // The query groups by account, so no key comes twice and insert replaces nothing. The
        // blanks at the end are removed because the row's account is trimmed before it is looked
        // up.
        porConta.insert(semBrancosNoFim(conta.AsString()).toString(), valor.AsCurrency());
      }
      // The second query is shared with the journal lookup below, so it is closed before that one
      // opens.
      sqlAux2.Close();
      // Filled only after the whole result was read. If the reading throws, the optional stays
      // empty and no partial table is ever used.
      recebidos->emplace(std::move(porConta));
    }
    // The month's receipts of the account and the credit of its journal
    // movement. The movement is that of the row's own entity and court
    // account: the non-budget account number alone repeats across entities.
    const QString balco = x.texto(QStringLiteral("BALCO_TCE")).trimmed();
    // value() gives a default Currency, zero, for an account without receipts in the month, so no
    // test for its presence is needed.
    const Currency valor = (*recebidos)->value(balco);
    if (ExercicioDaGeracao() < 2024) {
      *mesValor = valor;  // the layout of 2023: the receipts alone
      return;
    }
    // COALESCE around a subquery on RDB$DATABASE, which has a single row, always returns one row,
    // with zero when the account had no entries. Only entries with IE from 5 to 32 count.
    // partesDaConta supplies the three parts of the account that the query compares.
    AbreConsulta2(
        QStringLiteral("SELECT COALESCE((SELECT SUM(C.CREDI) FROM CONDIA_TCE C "
                       "INNER JOIN EXTRA X ON X.EXTRA = C.FICHA_DES AND X.EMPRESA = C.UG "
                       "WHERE C.IE > 4 AND C.IE < 33 AND X.BALCO_TCE = C.BALCO AND C.DATAE + 0 BETWEEN "
                       ":DTINI AND :DTFIM "
                       "AND C.BALCO = :CONTA AND C.UG = :UG AND C.FICHA_DES = :NUMERO), 0) AS CREDITO "
                       "FROM RDB$DATABASE"),
        partesDaConta(balco));
    // Reading the value also closes the query, so the next row can open it again. Only a positive
    // credit is added: receipts of 200 with a credit of 50 give 250, while a credit of zero or
    // less leaves 200.
    const Currency credito = valorDaConsulta2(*this, "CREDITO");
    *mesValor = credito > Currency() ? valor + credito : valor;
  };
  l.Campos = {
      unidade(),
      anoDaLinhaMesDaRun(),
      conta("BALCO_TCE"),
  };
  // The returned vector lives until the loop ends, so its fields can be moved out instead of
  // copied. The final true asks for signed amounts, which the journal part needs because credit
  // less debit can be negative.
  for (TSigaCampo& c :
       camposFluxo("receipts of the month", "receipts up to the month", "VALOR_ATE_MES", mesValor, true))
    l.Campos.push_back(std::move(c));
  return l;
}

void TSigaEscritores::GeraConsIngExtOrc() {
  if (!prefeitura(*this)) return;
  // Neither first nor last, as in the two writers that follow: the snapshot of the group stays in
  // use for the next file.
  Consolidado grupo(*this, false, false);
  GeraLayout(LayoutConsIngExtOrc());
}

TSigaLayout TSigaEscritores::LayoutConsDesExtOrc() {
  auto mesValor = std::make_shared<Currency>();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ConsDesExtOrc.txt");
  // Both the main query and the lookup per row are built on this text, so they select the same
  // payments. It ends inside the WHERE with a blank, since each of them continues with AND.
  const QString pagamentos = QStringLiteral(
      "FROM RATEIO_PAGAMENTO R INNER JOIN ORDPAG O ON O.ORDPG = R.ORDPG "
      "INNER JOIN DESPES B ON B.PKEMP = R.PKEMP INNER JOIN DESFOR F ON F.CODIF = B.CODIF "
      "INNER JOIN DESDIS C ON C.FICHA = B.FICHA "
      "INNER JOIN EXTRA EX ON EX.EMPRESA = C.EMPRESA AND EX.EXTRA = C.FICHA_EXTRA "
      "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA INNER JOIN DESCON DC ON DC.CONTA = R.CONTA "
      "WHERE C.EXTRA = 'S' AND EX.BALCO NOT LIKE '3237%' AND O.COMP = 'S' ");
  const QString contaEx = contaComposta("EX.BALCO_TCE", "EX.EMPRESA", "EX.EXTRA");
  l.Consulta = [pagamentos, contaEx](const TSigaContexto&) {
    // One reading gives both values. With :DTINI on 1 March, payments of 100 in January and 40 in
    // March give VALOR_ATE_MES 140 and VALOR_MES 40. The period starts on the first day of the
    // year, so ANO has a single value. A sheet on a 3211 account is grouped by the credit account
    // of the commitment, others by the composite non-budget account. A sheet with a null account
    // falls in the second group but adds nothing to the month.
    return QStringLiteral(
               "SELECT EXTRACT(YEAR FROM R.DTLAN) AS ANO, CASE WHEN C.BALCO LIKE '3211%' THEN 'RESTOS' ELSE "
               "'' END "
               "AS TIPOMOV, CASE WHEN C.BALCO LIKE '3211%' THEN B.BALCO_CREDITO || '000000' ELSE %1 END AS "
               "BALCO_TCE, "
               "CAST(SUM(R.VALOR) AS NUMERIC(14,2)) AS VALOR_ATE_MES, "
               "SUM(CASE WHEN R.DTLAN >= :DTINI AND C.BALCO IS NOT NULL THEN R.VALOR ELSE 0 END) AS "
               "VALOR_MES ")
               .arg(contaEx) +
           pagamentos +
           QStringLiteral("AND R.DTLAN BETWEEN %1 AND :DTFIM GROUP BY 1, 2, 3 ORDER BY 3, 2, 1")
               .arg(QLatin1String(kPrimeiroDiaDoAno));
  };
  l.AntesDoRegistro = [this, mesValor, pagamentos, contaEx](const TSigaLinha& x) {
    // A remainder row adds up the payments on its credit account; any other
    // row those of the non-budget account, remainders apart, as the row was
    // grouped. That is the month's part of the row's own group (VALOR_MES):
    // the month lies in the year the row sums, and a payment on a sheet
    // without an account is neither a remainder nor another one. A row
    // without an account has no payments. An account with white space that
    // the comparison of the group does not ignore (before it, or other than
    // blanks after it) is looked up by its trimmed text.
    const QString lida = x.texto(QStringLiteral("BALCO_TCE"));
    // The raw value is tested because the text of a null and that of an empty account could not be
    // told apart.
    if (x.bruto(QStringLiteral("BALCO_TCE")).isNull()) {
      *mesValor = Currency();
      return;
    }
    // The two sides are equal when the account has no white space but blanks at its end, and then
    // VALOR_MES serves without a further query. "2131 " becomes "2131" on both sides; " 2131"
    // stays as it is on the left and becomes "2131" on the right, so it goes on to the lookup.
    if (semBrancosNoFim(lida) == QStringView(lida).trimmed()) {
      *mesValor = x.valor(QStringLiteral("VALOR_MES"));
      return;
    }
    const bool restos = x.texto(QStringLiteral("TIPOMOV")).trimmed() == u"RESTOS";
    // Repeats the two arms of the CASE that grouped the row, so that the lookup compares the
    // account with the same expression. The = and the parameter are added after it, which is why
    // the expression must stand last.
    const QString conta = restos ? QStringLiteral("C.BALCO LIKE '3211%' AND B.BALCO_CREDITO || '000000'")
                                 : QStringLiteral("C.BALCO NOT LIKE '3211%' AND ") + contaEx;
    // The account goes in as a parameter, trimmed, and the period is the month alone. Without a
    // matching payment the value is zero.
    AbreConsulta2(QStringLiteral("SELECT SUM(R.VALOR) AS VALOR ") + pagamentos +
                      QStringLiteral("AND R.DTLAN BETWEEN :DTINI AND :DTFIM AND ") + conta +
                      QStringLiteral(" = :BALCO_TCE"),
                  {{QStringLiteral("BALCO_TCE"), x.texto(QStringLiteral("BALCO_TCE")).trimmed()}});
    *mesValor = valorDaConsulta2(*this, "VALOR");
  };
  l.Campos = {
      unidade(),
      anoDaLinhaMesDaRun(),
      conta("BALCO_TCE"),
  };
  // The signed form is asked for here too, so a total made negative by reversed amounts keeps its
  // sign.
  for (TSigaCampo& c : camposFluxo("disbursements of the month", "disbursements up to the month",
                                   "VALOR_ATE_MES", mesValor, true))
    l.Campos.push_back(std::move(c));
  return l;
}

void TSigaEscritores::GeraConsDesExtOrc() {
  if (!prefeitura(*this)) return;
  Consolidado grupo(*this, false, false);
  GeraLayout(LayoutConsDesExtOrc());
}

// ---------------------------------------------------------------- budget revenue and expenditure

namespace {

// The prefixes must be the same three that the query keeps whole before 2019. The code is expected
// trimmed; a blank in front would make it an ordinary code.
bool codigoDeducao(const QString& codigo) {
  return codigo.startsWith(QLatin1String("97")) || codigo.startsWith(QLatin1String("95")) ||
         codigo.startsWith(QLatin1String("92"));
}

// The receipts up to the month of a revenue code against its updated forecast.
Currency acimaDaPrevisao(const TSigaLinha& x) {
  // Receipts and annulments are first added over the whole code and then compared, so sheets of
  // the same code offset each other: one 300 above and another 100 below show 200 above. A total
  // equal to the forecast gives zero.
  const Currency recebido =
      x.valor(QStringLiteral("ANTERIOR_SEM_ANU")) + x.valor(QStringLiteral("ANTERIOR_ANU"));
  const Currency previsto = x.valor(QStringLiteral("ORCADA_ATUAL"));
  return recebido > previsto ? recebido - previsto : Currency();
}

// The mirror of acimaDaPrevisao on the same totals: receipts of 700 against a forecast of 1000
// give 300 here and zero there. At most one of the two is not zero.
Currency abaixoDaPrevisao(const TSigaLinha& x) {
  const Currency recebido =
      x.valor(QStringLiteral("ANTERIOR_SEM_ANU")) + x.valor(QStringLiteral("ANTERIOR_ANU"));
  const Currency previsto = x.valor(QStringLiteral("ORCADA_ATUAL"));
  return recebido > previsto ? Currency() : previsto - recebido;
}

// Fields 7 to 12: a deduction code shows its annulments first.
std::function<Currency(const TSigaLinha&)> valorReceita(const char* normal, const char* deducao) {
  // The choice is made per row. For an ordinary code the first value of the month is MES_SEM_ANU
  // and the second MES_ANU; for one that begins with 97, 95 or 92 the two change places. Each pair
  // of fields must therefore pass the same two columns in opposite order.
  const QString n = QString::fromLatin1(normal), d = QString::fromLatin1(deducao);
  return [=](const TSigaLinha& x) {
    return x.valor(codigoDeducao(x.texto(QStringLiteral("CODRE")).trimmed()) ? d : n);
  };
}

}  // namespace

TSigaLayout TSigaEscritores::LayoutConsRecOrc() const {
  const int exercicio = exercicioDoCliente(*this);
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ConsRecOrc.txt");
  // The code expression is both what is shown and what is grouped. Before 2019, "1112.02.00.01"
  // loses its dots, is cut to "11120200" and filled to "11120200000000", so all codes with those
  // eight digits share one row.
  l.Consulta = [exercicio](const TSigaContexto&) {
    // Before 2019 the court read a revenue code by its first eight digits,
    // a deduction (97, 95, 92) whole; the kind is told by the code's digits,
    // whether or not the table keeps its dots.
    const QString codigo =
        exercicio >= 2019
            ? QStringLiteral("REPLACE(R.CODRE, '.', '')")
            : QStringLiteral(
                  "CASE WHEN SUBSTRING(REPLACE(R.CODRE, '.', '') FROM 1 FOR 2) IN ('97','95','92') THEN "
                  "REPLACE(R.CODRE, '.', '') ELSE SUBSTRING(REPLACE(R.CODRE, '.', '') "
                  "FROM 1 FOR 8)||'000000' END");
    // Follows each call of RECEITA_NIVEL, so it starts with the alias A the sums use. GROUP BY 1
    // is the code expression, the first column of both halves.
    const QString juncao = QStringLiteral(
        " A INNER JOIN RECDIS B ON B.FICHA = A.FICHA INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
        "INNER JOIN RECTAB R ON R.CODRE = B.CODRE GROUP BY 1");
    // The cast gives the filler columns a numeric type with two decimals, as the amounts have; a
    // bare 0 would be an integer in the union.
    const QString zero = QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    // The procedure is read twice: from the first day of the year for the totals up to the month,
    // and from :DTINI for the month. Each half puts zero in the columns the other supplies, and
    // the outer sum joins them. The forecasts and differences come from the first half alone,
    // otherwise they would count twice. The halves match by position, so a new column needs a
    // place in both.
    return QStringLiteral(
               "WITH T AS (SELECT %1 AS CODRE, SUM(A.ORCADA_INICIAL) AS ORCADA_INICIAL, SUM(A.ORCADA_ATUAL) "
               "AS ORCADA_ATUAL, "
               "%2 AS MES_SEM_ANU, SUM(A.ANTERIOR_SEM_ANU) + SUM(A.MES_SEM_ANU) AS ANTERIOR_SEM_ANU, %2 AS "
               "MES_ANU, "
               "SUM(A.ANTERIOR_ANU) + SUM(A.MES_ANU) AS ANTERIOR_ANU, SUM(A.DIF_MAIS) AS DIF_MAIS, "
               "SUM(A.DIF_MENOS) AS DIF_MENOS FROM RECEITA_NIVEL(%3, :DTFIM)%4 "
               "UNION ALL SELECT %1, %2, %2, SUM(A.MES_SEM_ANU), %2, SUM(A.MES_ANU), %2, %2, %2 "
               "FROM RECEITA_NIVEL(:DTINI, :DTFIM)%4) "
               "SELECT CODRE, SUM(ORCADA_INICIAL) AS ORCADA_INICIAL, SUM(ORCADA_ATUAL) AS ORCADA_ATUAL, "
               "SUM(MES_SEM_ANU) AS MES_SEM_ANU, SUM(ANTERIOR_SEM_ANU) AS ANTERIOR_SEM_ANU, SUM(MES_ANU) AS "
               "MES_ANU, "
               "SUM(ANTERIOR_ANU) AS ANTERIOR_ANU, SUM(DIF_MAIS) AS DIF_MAIS, SUM(DIF_MENOS) AS DIF_MENOS "
               "FROM T GROUP BY 1 ORDER BY 1")
        .arg(codigo, zero, QLatin1String(kPrimeiroDiaDoAno), juncao);
  };
  l.Campos = {
      unidade(),
      exercicioEMes(),
      calculado(
          QStringLiteral("revenue code"), 18, F::Numero,
          [](const TSigaLinha& x) { return codigoSemDeducao(x.texto(QStringLiteral("CODRE")).trimmed()); }),
      comSinal("initial forecast", "ORCADA_INICIAL"),
      comSinal("updated forecast", "ORCADA_ATUAL"),
      comSinalCalculado("first value of the month", valorReceita("MES_SEM_ANU", "MES_ANU")),
      comSinalCalculado("first value up to the month", valorReceita("ANTERIOR_SEM_ANU", "ANTERIOR_ANU")),
      comSinalCalculado("second value of the month", valorReceita("MES_ANU", "MES_SEM_ANU")),
      comSinalCalculado("second value up to the month", valorReceita("ANTERIOR_ANU", "ANTERIOR_SEM_ANU")),
      comSinalCalculado("receipts above the forecast",
                        [](const TSigaLinha& x) {
                          // A deduction shows the difference the procedure itself returned, summed
                          // over the code; the others compare their totals with the forecast. The
                          // next field makes the same choice, so both always come from the same
                          // source.
                          return codigoDeducao(x.texto(QStringLiteral("CODRE")).trimmed())
                                     ? x.valor(QStringLiteral("DIF_MAIS"))
                                     : acimaDaPrevisao(x);
                        }),
      comSinalCalculado("receipts below the forecast",
                        [](const TSigaLinha& x) {
                          return codigoDeducao(x.texto(QStringLiteral("CODRE")).trimmed())
                                     ? x.valor(QStringLiteral("DIF_MENOS"))
                                     : abaixoDaPrevisao(x);
                        }),
      tipoReceita("court revenue kind"),
      brancos(QStringLiteral("reserved"), 20),
  };
  return l;
}

void TSigaEscritores::GeraConsRecOrc() {
  if (!prefeitura(*this)) return;
  Consolidado grupo(*this, false, false);
  GeraLayout(LayoutConsRecOrc());
}

namespace {

// coluna is a stem, from which the query forms two names: "SUPL" gives SUPL_ATEMES and SUPLMES.
// condicao is SQL on the aliases Z (the change) and X (its sheet), and so works only inside Z0. A
// new entry adds its columns to the query by itself, but reaches the file only through a field
// that names them.
struct Alteracao {
  const char* coluna;
  const char* condicao;
};

// The kinds of change of an appropriation, each summed up to the month and
// in the month.
const Alteracao kAlteracoes[] = {
    {"SUPL",
     "(Z.IE >= 1 AND Z.IE <= 5) AND ((X.DOTAC > 0) OR (X.DOTAC = 0 AND X.CREDITO NOT IN ('ES','EX'))) "
     "AND Z.VALOR > 0"},
    {"CREDITO_ES", "(X.DOTAC = 0 AND X.CREDITO = 'ES') AND Z.VALOR > 0"},
    {"CREDITO_EX", "(X.DOTAC = 0 AND X.CREDITO = 'EX') AND Z.VALOR > 0"},
    {"SUPL_AN", "Z.IE = 1 AND Z.VALOR < 0"},
    {"REMANEJA", "(Z.IE = 9 AND Z.VALOR > 0)"},
    {"REMANEJA_AN", "(Z.IE = 9 AND Z.VALOR < 0)"},
    {"QDD", "(Z.IE = 8 AND Z.VALOR > 0)"},
    {"QDD_AN", "(Z.IE = 8 AND Z.VALOR < 0)"},
};

}  // namespace

TSigaLayout TSigaEscritores::LayoutConsDespOrc() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ConsDespOrc.txt");
  // G holds the amounts of each classification, Z0 its changes, and Z adds to Z0 a row of zeros
  // per sheet and sums them. The final SELECT joins G to Z.
  l.Consulta = [](const TSigaContexto& r) {
    // The changes of the appropriations, summed once per classification and
    // joined to the rows of the same classification. Z holds a row for every
    // classification of the budget sheets (zero where nothing changed), so
    // the rows join it as an inner join, evaluated once: an outer join to a
    // grouped table would group it again for every row. A classification
    // with a missing part matches no change, as an equality would not match
    // it: its changes stay out of Z and its rows get the zeros.
    QStringList somas, colunas, totais, zeros;
    // The four lists grow together, two items per kind, up to the month first and then the month.
    // Z0 and the zeros meet in a UNION ALL that matches by position, so the eight kinds need
    // exactly sixteen zeros. A change in the month of the run counts in both columns.
    for (const Alteracao& a : kAlteracoes) {
      const QString c = QLatin1String(a.condicao), nome = QLatin1String(a.coluna);
      somas << QStringLiteral(
                   "SUM(CASE WHEN EXTRACT(MONTH FROM Z.DTLAN) <= :MES AND (%1) THEN Z.VALOR ELSE 0 END) AS "
                   "%2_ATEMES")
                   .arg(c, nome)
            << QStringLiteral(
                   "SUM(CASE WHEN EXTRACT(MONTH FROM Z.DTLAN) = :MES AND (%1) THEN Z.VALOR ELSE 0 END) AS "
                   "%2MES")
                   .arg(c, nome);
      colunas << QStringLiteral("COALESCE(Z.%1_ATEMES, 0) AS %1_ATEMES").arg(nome)
              << QStringLiteral("COALESCE(Z.%1MES, 0) AS %1MES").arg(nome);
      totais << QStringLiteral("SUM(%1_ATEMES) AS %1_ATEMES").arg(nome)
             << QStringLiteral("SUM(%1MES) AS %1MES").arg(nome);
      zeros << QStringLiteral("CAST(0 AS NUMERIC(18,2))") << QStringLiteral("CAST(0 AS NUMERIC(18,2))");
    }
    // The classification ends with the sheet's source of funds: its code, or
    // its use and group, as the exercise keeps it.
    const std::vector<QString> fonteB = campos::colunasDaFonte(r, "B"),
                               fonteX = campos::colunasDaFonte(r, "X");
    QStringList chaves = {"ORGAO", "UNIDADE", "CATEC", "FUNCAO", "SUBFUNCAO", "PROGRAMA", "PROJATIV"};
    QStringList colunasB, colunasX, fonteNaoNula;
    for (size_t i = 0; i < fonteB.size(); ++i) {
      // mid(2) removes the one-letter alias and its dot, since the key is a column name of Z and
      // of G. Both lists of source columns are walked by one index, so they must have the same
      // columns in the same order.
      chaves << fonteB[i].mid(2);
      colunasB << fonteB[i];
      colunasX << fonteX[i];
      // Z0 requires each source column to be present, like the other parts of the classification,
      // so changes with a null part never reach Z.
      fonteNaoNula << fonteX[i] + QStringLiteral(" IS NOT NULL");
    }
    QStringList juncao;
    // An equality is never true for a null. With this operator a row of G with a null part still
    // meets the row of zeros Z keeps for it; with = the inner join would drop it from the file.
    for (const QString& c : chaves) juncao << QStringLiteral("Z.%1 IS NOT DISTINCT FROM G.%1").arg(c);
    // Gives the positions for a GROUP BY: 3 gives "1, 2, 3". The grouped columns must therefore
    // come first in their SELECT, without gaps.
    auto grupos = [](qsizetype n) {
      QStringList g;
      for (qsizetype i = 1; i <= n; ++i) g << QString::number(i);
      return g.join(QStringLiteral(", "));
    };
    // Ten fixed columns come before the source columns of G, and FONTE follows them: position 12
    // with one source column, 13 with two. It ends the GROUP BY of G and is the last sort key, so
    // a column added before FONTE must change the 11, and the fixed positions of the ORDER BY if
    // it stands before them.
    const qsizetype colunaFonte = 11 + fonteB.size();
    // EMPANT, LIQANT and PAGANT already include the month: 800 before it and 200 in it give EMPANT
    // 1000 and EMPMES 200. With an appropriation of 5000, changes of 500, commitments of 1000 and
    // payments of 600, DISPONIVEL is 4500 and SALDOPAGAR 400.
    return QStringLiteral(
               "WITH G AS (SELECT 0 AS CODAUDESP, OG.CODTCE AS ORGAO, TA.CODTCE AS UNIDADE, "
               "REPLACE(SUBSTRING(B.CATEC FROM 1 FOR 9), '.', '') AS CATEC, B.FUNCAO, B.SUBFUNCAO, "
               "B.PROGRAMA, "
               "CASE P.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END AS "
               "TIPO_PROJATIV, "
               "B.PROJATIV, COALESCE(NULLIF(TRIM(P.PROJATIV_TCE), ''), B.PROJATIV) AS PROJATIV2, ") +
           colunasB.join(QStringLiteral(", ")) + QStringLiteral(", ") + campos::fonteDaFicha(r, "B") +
           QStringLiteral(
               " AS FONTE, SUM(A.DOTAC) AS DOTAC, SUM(A.DOTAC) + SUM(A.ALTDO) AS "
               "DOTAC_ATUAL, "
               "SUM(A.EMPANTERIOR) + SUM(A.EMPMES) AS EMPANT, SUM(A.EMPMES) AS EMPMES, "
               "SUM(A.LIQANTERIOR) + SUM(A.LIQMES) AS LIQANT, SUM(A.LIQMES) AS LIQMES, "
               "SUM(A.PAGOANTERIOR) + SUM(A.PAGOMES) AS PAGANT, SUM(A.PAGOMES) AS PAGMES, "
               "SUM(A.EMPATUAL) - SUM(A.PAGOATUAL) AS SALDOPAGAR, "
               "SUM(A.DOTAC) + SUM(A.ALTDO) - SUM(A.EMPATUAL) AS DISPONIVEL "
               "FROM DESPESA_NIVEL(:DTINI, :DTFIM) A INNER JOIN DESDIS B ON B.FICHA = A.FICHA "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA INNER JOIN TABPROJATIV P ON P.PROJATIV "
               "= B.PROJATIV "
               "INNER JOIN TABORGAO OG ON OG.PODER = B.PODER AND OG.ORGAO = B.ORGAO "
               "INNER JOIN TABUNIDADE TA ON TA.PODER = B.PODER AND TA.ORGAO = B.ORGAO AND TA.UNIDADE = "
               "B.UNIDADE "
               "GROUP BY ") +
           grupos(colunaFonte) +
           QStringLiteral(
               "), Z0 AS (SELECT TO1.CODTCE AS ORGAO, TA1.CODTCE AS UNIDADE, "
               "REPLACE(SUBSTRING(X.CATEC FROM 1 FOR 9), '.', '') AS CATEC, X.FUNCAO, X.SUBFUNCAO, "
               "X.PROGRAMA, X.PROJATIV, ") +
           colunasX.join(QStringLiteral(", ")) + QStringLiteral(", ") + somas.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM DESALD Z INNER JOIN DESDIS X ON X.FICHA = Z.FICHA INNER JOIN TABEMPRESA E2 ON "
               "E2.EMPRESA = X.EMPRESA "
               "INNER JOIN TABORGAO TO1 ON TO1.PODER = X.PODER AND TO1.ORGAO = X.ORGAO "
               "INNER JOIN TABUNIDADE TA1 ON TA1.PODER = X.PODER AND TA1.ORGAO = X.ORGAO AND TA1.UNIDADE = "
               "X.UNIDADE "
               "WHERE TO1.CODTCE IS NOT NULL AND TA1.CODTCE IS NOT NULL AND X.CATEC IS NOT NULL "
               "AND X.FUNCAO IS NOT NULL AND X.SUBFUNCAO IS NOT NULL AND X.PROGRAMA IS NOT NULL "
               "AND X.PROJATIV IS NOT NULL AND ") +
           fonteNaoNula.join(QStringLiteral(" AND ")) + QStringLiteral(" GROUP BY ") + grupos(chaves.size()) +
           QStringLiteral("), Z AS (SELECT ") + chaves.join(QStringLiteral(", ")) + QStringLiteral(", ") +
           totais.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM (SELECT * FROM Z0 UNION ALL SELECT OG.CODTCE, TA.CODTCE, "
               "REPLACE(SUBSTRING(B.CATEC FROM 1 FOR 9), '.', ''), B.FUNCAO, B.SUBFUNCAO, B.PROGRAMA, "
               "B.PROJATIV, ") +
           colunasB.join(QStringLiteral(", ")) + QStringLiteral(", ") + zeros.join(QStringLiteral(", ")) +
           QStringLiteral(
               " FROM DESDIS B INNER JOIN TABORGAO OG ON OG.PODER = B.PODER AND OG.ORGAO = B.ORGAO "
               "INNER JOIN TABUNIDADE TA ON TA.PODER = B.PODER AND TA.ORGAO = B.ORGAO AND TA.UNIDADE = "
               "B.UNIDADE) U GROUP BY ") +
           grupos(chaves.size()) + QStringLiteral(") SELECT G.*, ") + colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM G INNER JOIN Z ON ") + juncao.join(QStringLiteral(" AND ")) +
           QStringLiteral(" ORDER BY 2, 3, 5, 6, 7, 9, 4, %1").arg(colunaFonte);
  };
  // Two short forms for the long list below: s writes a column with its sign, u without one.
  auto s = [](const char* c, const char* col) { return comSinal(c, col); };
  auto u = [](const char* c, const char* col) {
    const QString coluna = QString::fromLatin1(col);
    return semSinal(c, [coluna](const TSigaLinha& x) { return x.valor(coluna); });
  };
  l.Campos = {
      unidade(),
      exercicioEMes(),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      calculado(QStringLiteral("budget unit"), 4, F::Numero,
                [](const TSigaLinha& x) { return x.texto(QStringLiteral("UNIDADE")).left(4); }),
      campo(QStringLiteral("function"), 2, F::Numero, QStringLiteral("FUNCAO")),
      campo(QStringLiteral("subfunction"), 4, F::Numero, QStringLiteral("SUBFUNCAO")),
      campo(QStringLiteral("programme"), 4, F::Numero, QStringLiteral("PROGRAMA")),
      campo(QStringLiteral("kind of project or activity"), 1, F::Numero, QStringLiteral("TIPO_PROJATIV")),
      campo(QStringLiteral("project or activity"), 4, F::Numero, QStringLiteral("PROJATIV")),
      calculado(QStringLiteral("expense category"), 8, F::Numero,
                [](const TSigaLinha& x) {
                  return (ExtraiDigitos(x.texto(QStringLiteral("CATEC"))) + QStringLiteral("00")).left(8);
                }),
      campo(QStringLiteral("source of funds"), 4, F::Numero, QStringLiteral("FONTE")),
      s("initial appropriation", "DOTAC"),
      s("supplementary credits of the month", "SUPLMES"),
      s("supplementary credits up to the month", "SUPL_ATEMES"),
      s("special credits of the month", "CREDITO_ESMES"),
      s("special credits up to the month", "CREDITO_ES_ATEMES"),
      s("extraordinary credits of the month", "CREDITO_EXMES"),
      s("extraordinary credits up to the month", "CREDITO_EX_ATEMES"),
      u("annulments of the month", "SUPL_ANMES"),
      u("annulments up to the month", "SUPL_AN_ATEMES"),
      s("reallocations added in the month", "REMANEJAMES"),
      s("reallocations added up to the month", "REMANEJA_ATEMES"),
      s("reallocations removed in the month", "REMANEJA_ANMES"),
      s("reallocations removed up to the month", "REMANEJA_AN_ATEMES"),
      s("detail changes added in the month", "QDDMES"),
      s("detail changes added up to the month", "QDD_ATEMES"),
      u("detail changes removed in the month", "QDD_ANMES"),
      u("detail changes removed up to the month", "QDD_AN_ATEMES"),
      s("updated appropriation", "DOTAC_ATUAL"),
      s("commitments of the month", "EMPMES"),
      s("commitments up to the month", "EMPANT"),
      s("liquidations of the month", "LIQMES"),
      s("liquidations up to the month", "LIQANT"),
      s("payments of the month", "PAGMES"),
      s("payments up to the month", "PAGANT"),
      s("commitments still to be paid", "SALDOPAGAR"),
      s("appropriation available", "DISPONIVEL"),
      brancos(QStringLiteral("reserved"), 24),
  };
  return l;
}

void TSigaEscritores::GeraConsDespOrc() {
  if (!prefeitura(*this)) return;
  // The one writer that passes ultimo. The group is ended by the destructor after the file is
  // written, or while an exception of GeraLayout passes through.
  Consolidado grupo(*this, false, true);
  GeraLayout(LayoutConsDespOrc());
}
