// The withholdings by source demonstrative: see UdmAcompRetenFonte.h.
#include "reports/demonstrativos/UdmAcompRetenFonte.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/services/Mensagens.h"
#include "reports/demonstrativos/UEscopoEntidades.h"
#include "reports/tce/ElementosTCE.h"

#include <QHash>
#include <QSet>

using namespace relatorio_tce;

namespace {

constexpr const char* kTitulo = "DEMONSTRATIVO DE ACOMPANHAMENTO DE RETENÇÕES POR FONTE";
constexpr const char* kFormatoValor = "#,##0.00;-#,##0.00";

// The columns of every branch, in the order of the outer query.
constexpr const char* kColunas =
    "EMPRESA, EMPRESANOME, EXTRA, EXTRANOME, CONTA, CONTAC, DESCONNOME, FONTECONTA, FONCODIGONOME";

// Amount columns: x and width (mm) of "Saldo Inicial", withheld, paid, balance.
constexpr double kX[] = {88, 113, 142, 170};
// Both arrays are indexed by column, 0 to 3. Column 0 holds opening balances and columns 1 to 3
// hold the sums of VAREC, VAPAG and SALDO.
constexpr double kW[] = {24, 28, 27, 27};

// The separator keeps different pairs apart: entity 1 with sheet 23 gives "1|23" and entity 12
// with sheet 3 gives "12|3", where plain joining would give "123" for both.
QString chave(const QVariant& empresa, const QVariant& extra) {
  return empresa.toString() + u'|' + extra.toString();
}

TReportElement valor(const QString& nome, const char* campo, int coluna, double y) {
  TReportElement e = TReportElement::dbText(nome, QString::fromLatin1(campo), kX[coluna], y, kW[coluna]);
  e.Alignment = TTextAlign::Right;
  e.DisplayFormat = QString::fromLatin1(kFormatoValor);
  return e;
}

// A group name makes the sum start again with each group; an empty name sums the whole report.
// Group sums print in the header, before the rows they add up, so they need LookAhead. The grand
// total prints after all rows and does not.
TReportElement soma(const QString& nome, const char* campo, int coluna, double y, const QString& grupo,
                    bool negrito) {
  TReportElement e = valor(nome, campo, coluna, y);
  e.Kind = TElementKind::Calc;
  e.Function = TCalcFunction::Sum;
  e.ResetGroup = grupo;
  e.LookAhead = !grupo.isEmpty();
  e.Font.Bold = negrito;
  return e;
}

}  // namespace

TdmAcompRetenFonte::TdmAcompRetenFonte(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  // The frame must exist before montaCorpo, which starts below the height the page header already
  // has and moves down what the summary already holds.
  MontaMoldura({QStringLiteral("Relatorio"), QString::fromUtf8(kTitulo), TPageOrientation::Portrait,
                TEstiloAssinatura::Estilo2, true, true});
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblCons")))
    e->Text = QStringLiteral("Consolidado");
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblTitulo")))
    e->Name = QStringLiteral("ppLblTit");
  montaCorpo();
}

void TdmAcompRetenFonte::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  const double y = h.Height + 1;
  const char* const titulos[] = {"Saldo Inicial", "Retenção (Receita Extra)", "Pagamento Extra", "Saldo"};
  h.add(rotulo("lblCabFonte", "Fonte de Recurso", 0, y, 29, true));
  h.add(rotulo("lblCabDescricao", "Descrição da Fonte Código", 32, y, 55, true));
  for (int i = 0; i < 4; ++i) {
    TReportElement t = rotulo(i == 0 ? "lblCabSaldoAnt" : "lblCabValor", titulos[i], kX[i], y, kW[i], true,
                              TTextAlign::Right);
    // The first heading keeps a name of its own because Le shows or hides it; the others become
    // lblCabValor1 to lblCabValor3.
    if (i > 0) t.Name += QString::number(i);
    t.WordWrap = true;
    t.Height = 8;
    h.add(t);
  }
  h.add(TReportElement::line(QStringLiteral("linCab"), y + 8.5, largura));
  h.Height = y + 9.5;

  // Everything prints in the group headers, each with its group's sums.
  struct Nivel {
    const char* nome;
    const char* campo;
    const char* rotulo;
    const char* descricao;
    bool negrito;
    QColor fundo;
  };
  // Outermost group first. This order must match the ORDER BY of SQL(), which sorts by EMPRESA,
  // EXTRA, FONTECONTA and CONTA. With another sort, one group's rows would be split and its header
  // would print more than once with partial sums.
  const Nivel niveis[] = {
      {"grpEmpresa", "EMPRESA", "EMPRESA", "EMPRESANOME", true, QColor()},
      {"grpExtra", "EXTRA", "EXTRA", "EXTRANOME", true, QColor(0xE0, 0xE0, 0xE0)},
      {"grpFonte", "FONTECONTA", "FONTE", "FONCODIGONOME", false, QColor(0xDD, 0xEE, 0xFF)},
      {"grpConta", "CONTA", "CONTA", "DESCONNOME", false, QColor()},
  };
  for (const Nivel& n : niveis) {
    TReportGroup& g = r.addGroup(QString::fromLatin1(n.nome), QString::fromLatin1(n.campo));
    TReportBand& b = g.Header;
    b.Height = 5.29;
    const bool extra = g.Name == u"grpExtra";
    const double top = extra ? 0.88 : 0.5;
    if (g.Name == u"grpEmpresa") g.KeepTogether = true;
    if (n.fundo.isValid()) {
      // The coloured background is an element of kind Shape, and Le finds it by that kind when it
      // stretches the header to two lines.
      TReportElement fundo = TReportElement::label(g.Name + QStringLiteral("Fundo"), {}, 0, 0, largura, 5.29);
      fundo.Kind = TElementKind::Shape;
      fundo.BrushColor = n.fundo;
      fundo.PenColor = n.fundo;
      b.add(fundo);
    }
    const QString base = QString::fromLatin1(n.campo);
    // The label is made with a short name and renamed at once with its field, such as lblEXTRA, so
    // that names differ between the groups.
    TReportElement& rot = b.add(rotulo("lbl", n.rotulo, 0, top, 15, n.negrito));
    rot.Name = QStringLiteral("lbl") + base;
    TReportElement& cod = b.add(campo("db", n.campo, 17, top, 14));
    cod.Name = QStringLiteral("db") + base;
    cod.Font.Bold = n.negrito;
    // The width is 88 - 33 = 55 mm, so the description runs from 32 to 87 mm and stops 1 mm short
    // of the first amount column.
    TReportElement& desc = b.add(campo("dbNome", n.descricao, 32, top, kX[0] - 33));
    desc.Name = QStringLiteral("dbNome") + base;
    desc.Font.Bold = n.negrito;
    if (g.Name == u"grpEmpresa")
      b.add(valor(QStringLiteral("dbSaldoAnt"), "SALDO_ANT", 0, top)).Font.Bold = true;
    const char* const somas[] = {"VAREC", "VAPAG", "SALDO"};
    // The sums start at column 1, as column 0 is kept for the opening balance.
    for (int i = 0; i < 3; ++i)
      b.add(soma(QStringLiteral("tot") + base + QString::fromLatin1(somas[i]), somas[i], i + 1, top, g.Name,
                 n.negrito));
    if (extra) {
      // The opening line of the sheet's court account, shown on request.
      b.add(rotulo("lblContaContabil", "Conta Contábil:", 0, 0.5, 25));
      b.add(campo("dbBalcoTce", "BALCO_TCE", 25, 0.5, 50)).Font.Bold = true;
      b.add(valor(QStringLiteral("dbSaldoTce"), "SALDO_TCE", 0, 0.5));
      b.add(rotulo("lblSaldoInicial", "Saldo Inicial", kX[0] - 25, 0.5, 24));
    }
  }

  TReportBand& s = r.Summary;
  constexpr double kTotal = 8;
  // What the summary already holds moves down 8 mm to make room for the totals. This must run
  // before the totals are added, or they would move too.
  for (TReportElement& e : s.Elements) e.Top += kTotal;
  for (TReportRegion& rg : s.Regions) rg.Top += kTotal;
  s.Height += kTotal;
  s.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, largura));
  s.add(rotulo("lblTotalGeral", "Total Geral:", 0, 1.5, 40, true));
  // The text is empty and hidden until Le writes the sum of the opening balances into it. It is
  // not a calculated element because Le adds that sum itself while it fills the rows.
  TReportElement& ini = s.add(rotulo("lblSomaSaldoIni", "", kX[0], 1.5, kW[0], true, TTextAlign::Right));
  ini.Visible = false;
  const char* const somas[] = {"VAREC", "VAPAG", "SALDO"};
  for (int i = 0; i < 3; ++i)
    s.add(soma(QStringLiteral("totGeral") + QString::fromLatin1(somas[i]), somas[i], i + 1, 1.5, {}, true));
  r.setPipeline(&CdsRel_Final);
}

// Receipts and payments are united as rows with one amount each and the other set to zero, and the
// outer query adds them up. An account with 100 withheld and 60 paid gives the rows (100, 0) and
// (0, 60), which become one row with VAREC 100, VAPAG 60 and SALDO 40. An account with movement on
// one side alone still appears.
QString TdmAcompRetenFonte::SQL() const {
  // The same condition is added to each branch of the union, so each must use the alias T for the
  // entity and E for the sheet, as the condition refers to T.EMPRESA and E.EXTRA.
  const QString cond = FCondicao.Vazio() ? QString() : QStringLiteral(" AND ") + FCondicao.Sql;
  // This join needs a table with the alias A that has CONTA and CONTAD: RECEIT in the first branch
  // and RATEIO_PAGAMENTO in the second.
  const QString fontes = QStringLiteral(
      " INNER JOIN DESCON_DETALHE DD ON DD.CONTA = A.CONTA AND DD.CONTAD = A.CONTAD"
      " INNER JOIN DESCON D ON D.CONTA = DD.CONTA");
  const QString descricao = QStringLiteral(
      "SELECT T.EMPRESA, CAST(T.NOME AS VARCHAR(80)) AS EMPRESANOME, E.EXTRA,"
      " CAST(E.DESCRICAO AS VARCHAR(80)) AS EXTRANOME, CAST(D.CONTA AS VARCHAR(16)) AS CONTA,"
      " CAST(D.CONTAC AS VARCHAR(20)) AS CONTAC, CAST(D.NOME_COMPLETO AS VARCHAR(200)) AS DESCONNOME,"
      " CAST(DD.FONCODIGO AS VARCHAR(10)) AS FONTECONTA, CAST(FC.FONCODIGODESC AS VARCHAR(250)) AS "
      "FONCODIGONOME, ");
  // The entries and payments are reached through their sheet or commitment:
  // "+ 0" keeps the date's index out of those joins.
  const QString comum = QStringLiteral(
      " LEFT JOIN FONCODIGO FC ON FC.FONCODIGO = DD.FONCODIGO"
      " WHERE SUBSTRING(E.BALCO FROM 1 FOR 4) NOT IN ('3211', '3237') AND A.DTLAN + 0 BETWEEN :INI AND :FIM");
  // The branches of a union are matched by position, and the first one gives the columns their
  // names. A column added to one branch must be added at the same place in the others, in kColunas
  // and in the numbered GROUP BY and ORDER BY lists.
  QString sql = QStringLiteral("WITH TABELA AS (") + descricao +
                QStringLiteral(
                    "CAST(SUM(A.VAREC) AS NUMERIC(18,2)) AS VAREC, CAST(0 AS NUMERIC(18,2)) AS VAPAG"
                    " FROM RECEIT A INNER JOIN RECDIS B ON B.FICHA = A.FICHA"
                    " INNER JOIN EXTRA E ON E.EMPRESA = B.EMPRESA AND E.EXTRA = B.FICHA_EXTRA") +
                fontes + QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = B.EMPRESA") + comum + cond +
                QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 UNION ALL ") + descricao +
                QStringLiteral(
                    "CAST(0 AS NUMERIC(18,2)), CAST(SUM(A.VALOR) AS NUMERIC(18,2))"
                    " FROM RATEIO_PAGAMENTO A"
                    " INNER JOIN DESSUB DS ON DS.PKEMP = A.PKEMP AND DS.NUMSUB = A.NUMSUB"
                    " INNER JOIN VIEWLIQ V ON V.PKEMP = DS.PKEMP AND V.NUMSUB = DS.NUMLIQ"
                    " INNER JOIN DESPES DE ON DE.PKEMP = V.PKEMP"
                    " INNER JOIN DESDIS B ON B.FICHA = DE.FICHA"
                    " INNER JOIN EXTRA E ON E.EMPRESA = B.EMPRESA AND E.EXTRA = B.FICHA_EXTRA") +
                fontes + QStringLiteral(" INNER JOIN TABEMPRESA T ON T.EMPRESA = A.EMPRESA") + comum + cond +
                QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9");
  // These rows have no account, so the three account columns are null, and they gather under the
  // source code that Liga binds. Their credit counts as withheld. Both markers of this branch
  // exist only with this switch on, so Liga tests the same switch.
  if (_FiltrosTela._CkLancManualDiario) {
    // The entries made directly in the journal, each one counted (two equal
    // entries are two amounts).
    sql += QStringLiteral(
               " UNION ALL SELECT T.EMPRESA, CAST(T.NOME AS VARCHAR(80)), E.EXTRA, CAST(E.DESCRICAO AS "
               "VARCHAR(80)),"
               " CAST(NULL AS VARCHAR(16)), CAST(NULL AS VARCHAR(20)), CAST(NULL AS VARCHAR(200)),"
               " CAST(:FONTE_DIARIO AS VARCHAR(10)), CAST(:NOME_DIARIO AS VARCHAR(250)),"
               " CAST(TCE.CREDI AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2))"
               " FROM CONDIA_TCE TCE"
               " INNER JOIN EXTRA E ON E.DB = TCE.DB AND E.EXTRA = TCE.FICHA_DES AND E.EMPRESA = TCE.UG"
               " INNER JOIN TABEMPRESA T ON T.EMPRESA = TCE.UG"
               " WHERE TCE.DATAE BETWEEN :INI AND :FIM AND TCE.IE = 10 AND E.BALCO IS NOT NULL"
               " AND E.BALCO_TCE LIKE '2188_01%'") +
           cond;
  }
  // Grouping again joins the receipt row and the payment row of one account, and also the journal
  // entries, since GROUP BY treats nulls as equal.
  return sql + QStringLiteral(") SELECT ") + QString::fromLatin1(kColunas) +
         QStringLiteral(
             ", SUM(VAREC) AS VAREC, SUM(VAPAG) AS VAPAG, SUM(VAREC) - SUM(VAPAG) AS SALDO"
             " FROM TABELA GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9 ORDER BY 1, 3, 8, 5");
}

// The query must already have the text of SQL(), and Le must have set the dates and FCondicao. INI
// and FIM occur in more than one branch but are bound once by name.
void TdmAcompRetenFonte::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("INI")).setAsDate(FIni);
  q.ParamByName(QStringLiteral("FIM")).setAsDate(FFim);
  if (_FiltrosTela._CkLancManualDiario) {
    q.ParamByName(QStringLiteral("FONTE_DIARIO")).setAsString(FonteDiario());
    q.ParamByName(QStringLiteral("NOME_DIARIO"))
        .setAsString(QStringLiteral("Lançamentos Independes da Execução do Diário Razão"));
  }
  FCondicao.Aplica(q);
}

// Fills the last three places of each row, which Le added as nulls. The query returns 12 columns,
// so with 15 names BALCO_TCE is at 12, SALDO_TCE at 13 and SALDO_ANT at 14.
void TdmAcompRetenFonte::saldosIniciais(QList<QVariantList>& linhas, const QStringList& campos) {
  const int iEmp = static_cast<int>(campos.indexOf(QStringLiteral("EMPRESA")));
  const int iExtra = static_cast<int>(campos.indexOf(QStringLiteral("EXTRA")));
  // Uses the entity filter without the chosen sheets: the second query has no alias E for them,
  // and the entity's balance covers its accounts whatever sheets are printed.
  const QString escopo = FEscopo.Vazio() ? QString() : QStringLiteral(" AND ") + FEscopo.Sql;
  // The opening balance of each entity's sheet account, and of each entity.
  QHash<QString, std::pair<QString, Currency>> contas;
  {
    TFDQuery q(&Conexao);
    // The balance is credits less debits over the entries with IE = 1: credits of 500 and debits
    // of 120 give 380. The LEFT JOIN with COALESCE keeps a sheet without such entries, with a
    // balance of zero.
    q.setSQL(
        QStringLiteral("SELECT E.EMPRESA, E.EXTRA, MAX(E.BALCO_TCE),"
                       " CAST(SUM(COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0)) AS NUMERIC(18,2))"
                       " FROM EXTRA E INNER JOIN TABEMPRESA T ON T.EMPRESA = E.EMPRESA"
                       " LEFT JOIN CONDIA_TCE C ON C.UG = E.EMPRESA AND C.BALCO = E.BALCO_TCE AND C.IE = 1"
                       " WHERE E.EXTRA IS NOT NULL") +
        escopo + QStringLiteral(" GROUP BY 1, 2"));
    FEscopo.Aplica(q);
    q.Open();
    for (; !q.Eof(); q.Next())
      contas.insert(chave(q.Fields(0).Value(), q.Fields(1).Value()),
                    {q.Fields(2).AsString(), moeda(q.Fields(3).Value())});
  }
  QHash<QString, Currency> entidades;
  {
    TFDQuery q(&Conexao);
    q.setSQL(
        QStringLiteral(
            "SELECT T.EMPRESA, CAST(SUM(COALESCE(TCE.CREDI, 0) - COALESCE(TCE.DEBIT, 0)) AS NUMERIC(18,2))"
            " FROM CONDIA_TCE TCE INNER JOIN TABEMPRESA T ON T.EMPRESA = TCE.UG"
            " WHERE TCE.IE = 1 AND TCE.BALCO LIKE '2188_01%'") +
        escopo + QStringLiteral(" GROUP BY 1"));
    FEscopo.Aplica(q);
    q.Open();
    for (; !q.Eof(); q.Next()) entidades.insert(q.Fields(0).AsString(), moeda(q.Fields(1).Value()));
  }
  // A balance goes only on the first row of its sheet or entity, which is the row current when
  // that group's header prints. A sheet with three rows and an opening balance of 380 thus adds
  // 380 to the sum, not 1140. Sheets without any row in the period are not in the sum.
  QSet<QString> vistas, entidadesVistas;
  for (QVariantList& l : linhas) {
    const QString k = chave(l[iEmp], l[iExtra]);
    if (!vistas.contains(k)) {
      vistas.insert(k);
      // A sheet missing from the hash gets an empty account and a zero amount.
      const auto c = contas.value(k);
      l[campos.size() - 3] = c.first;
      l[campos.size() - 2] = QVariant::fromValue(c.second);
      FSomaSaldoIni += c.second;
    }
    const QString e = l[iEmp].toString();
    if (!entidadesVistas.contains(e)) {
      entidadesVistas.insert(e);
      // An entity without a balance keeps null here, so its field stays empty instead of showing
      // zero.
      if (entidades.contains(e)) l[campos.size() - 1] = QVariant::fromValue(entidades.value(e));
    }
  }
}

// Checks the choices, reads the rows and then sets the layout. The checks come first, so a false
// return leaves the stored rows and the layout switches untouched.
bool TdmAcompRetenFonte::Le() {
  const TFiltroRetencoes& f = _FiltrosTela;
  const QString data = f._DataFinal.trimmed();
  // The second text is what a blank date mask looks like after trimming.
  if (data.isEmpty() || data == u"/  /") {
    Aviso(MsgInformeData(), TMsgDlgType::mtWarning);
    return false;
  }
  const QDate fim = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
  if (!fim.isValid()) {
    Aviso(MsgDataInvalida(QStringLiteral("final"), data), TMsgDlgType::mtWarning);
    return false;
  }
  const TEscopoEntidades escopo{f._rentidade, f._editempresa, f._edgrupo};
  TFiltroSQL grupo;
  if (!escopo_entidades::Condicao(Conexao, escopo, QStringLiteral("T.EMPRESA"), grupo)) return false;
  TDadosMoldura m;
  m.DataFinal = fim.toString(QStringLiteral("dd.MM.yyyy"));
  m.Entidade = escopo_entidades::EntidadeCabecalho(escopo);
  for (bool& r : m.Regioes) r = f._CKASSINA;
  // Prepara comes before the use of FAno and CondicaoEntidade below, as the frame must have
  // checked the entity number before its condition is built.
  if (!Prepara(m)) return false;
  // The period runs from the first of January of FAno to the chosen date: 30/06/2024 with FAno
  // 2024 covers 01/01/2024 to 30/06/2024. A FAno that is not a number gives year 0, which QDate
  // rejects, and a later year than the date's puts the start after the end; both stop here.
  FIni = QDate(FAno.toInt(), 1, 1);
  FFim = fim;
  if (!FIni.isValid() || FIni > FFim) {
    Aviso(MsgDataInvalida(QStringLiteral("final"), data), TMsgDlgType::mtWarning);
    return false;
  }
  // At most one side brings a condition: the frame's for a single entity, or grupo for a group.
  // With neither, FEscopo stays empty, which also decides the "Consolidado" label below.
  FEscopo = f._rentidade == 1 ? CondicaoEntidade(QStringLiteral("T.EMPRESA")) : TFiltroSQL{};
  FEscopo.E(grupo);
  // The copy is made before the sheets are added, so FEscopo keeps the entities alone for the
  // opening balances and the label.
  FCondicao = FEscopo;
  if (!f._Fichas.isEmpty()) {
    TFiltroSQL fichas;
    QStringList marcas;
    for (int i = 0; i < f._Fichas.size(); ++i) {
      // FICHA0, FICHA1 and so on cannot clash with the ESC_GRUPO names of the group condition
      // joined in the same filter.
      const QString nome = QStringLiteral("FICHA%1").arg(i);
      marcas << u':' + nome;
      fichas.Nomes << nome;
      fichas.Valores << f._Fichas[i];
    }
    fichas.Sql = QStringLiteral("E.EXTRA IN (") + marcas.join(QStringLiteral(", ")) + u')';
    FCondicao.E(fichas);
  }

  QStringList campos;
  QList<QVariantList> linhas;
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQL());
    Liga(q);
    q.Open();
    campos = q.FieldNames();
    const int n = q.FieldCount();
    for (; !q.Eof(); q.Next()) {
      QVariantList l;
      for (int i = 0; i < n; ++i) l << q.Fields(i).Value();
      // Three empty places match the three names added to campos after the loop, so rows and field
      // names keep the same length even when no opening balance is asked for.
      l << QVariant() << QVariant() << QVariant();
      linhas << l;
    }
  }
  campos << QStringLiteral("BALCO_TCE") << QStringLiteral("SALDO_TCE") << QStringLiteral("SALDO_ANT");
  // Cleared at each reading, as saldosIniciais adds to it and a second print from the same module
  // would otherwise include the first one's sum.
  FSomaSaldoIni = Currency();
  if (f._CkMostrarSaldoInicial) saldosIniciais(linhas, campos);
  CdsRel_Final.setFields(campos);
  for (const QVariantList& l : linhas) CdsRel_Final.appendRow(l);

  // The layout switches.
  TReport& r = Relatorio;
  const bool saldo = f._CkMostrarSaldoInicial;
  TReportGroup* extra = r.group(QStringLiteral("grpExtra"));
  // With the opening line shown the header doubles, 2 x 5.29 = 10.58 mm, and the group's own texts
  // drop to 5.56 mm, on the second line. Both states are written out, so the switch also works on
  // a stored layout or after an earlier print.
  const double topo = saldo ? 5.56 : 0.88;
  extra->Header.Height = saldo ? 10.58 : 5.29;
  for (TReportElement& e : extra->Header.Elements) {
    const bool linhaSaldo = e.Name == u"lblContaContabil" || e.Name == u"dbBalcoTce" ||
                            e.Name == u"dbSaldoTce" || e.Name == u"lblSaldoInicial";
    if (linhaSaldo)
      e.Visible = saldo;
    else if (e.Kind == TElementKind::Shape)
      e.Height = extra->Header.Height;
    else
      e.Top = topo;
  }
  // These elements are looked up by name, and one that the layout does not have is skipped.
  for (const char* nome : {"lblCabSaldoAnt", "lblSomaSaldoIni", "dbSaldoAnt"})
    if (TReportElement* e = r.element(QString::fromLatin1(nome))) e->Visible = saldo;
  if (TReportElement* e = r.element(QStringLiteral("lblSomaSaldoIni")))
    e->Text = DisplayFormat::formatFloat(QString::fromLatin1(kFormatoValor), FSomaSaldoIni);
  if (TReportElement* e = r.element(QStringLiteral("lblCons"))) e->Visible = FEscopo.Vazio();
  // Hides the account lines alone: the account rows are still read, so the sums of source, sheet
  // and entity stay the same.
  r.group(QStringLiteral("grpConta"))->Header.Visible = f._CkDetalhaConta;
  return true;
}

void TdmAcompRetenFonte::Imprimir() {
  // A stored default layout first: the switches of the print apply to it.
  TdmRelatorios layouts(Conexao, [this] { return CadCli.DB(); });
  layouts.CarregarLayoutPadrao(nullptr, QStringLiteral("FrmAcompRetenFonte"), Relatorio);
  // When Le returns false, nothing is emitted.
  if (!Le()) return;
  Emite();
}
