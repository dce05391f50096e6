// TdmAnexo08_1: see UAnexo08_1.h.
#include "reports/UAnexo08_1.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/reporting/DisplayFormat.h"

#include <map>
#include <tuple>

namespace {

// Builds a portrait Letter report that sets budgeted revenue against collected revenue. The
// constructor lays out the bands and binds them to the in-memory QueryAnexo10. btnokClick then
// checks the input through Prepara, lets leNiveis fold one pass over the rows into a record per
// level, and runs a second statement whose sums fill the labels of the summary band. Both
// statements end in the text of condicoes and get their values from Liga, so those two must name
// the same conditions. ImprimeRelatorio emits what is loaded, so it belongs after a btnokClick
// that returned true.
constexpr const char* kFormato = "#,0.00;-#,0.00";
// Number of N/NOME pairs taken from RECEITA_NIVEL. SQL builds its select list from it, leNiveis
// walks the fields by it and also uses it as the offset that separates deduction levels from
// revenue levels.
constexpr int kNiveis = 10;

// The budget columns of the procedures: updated or initial forecast.
struct TColunas {
  // These names are spliced into the statement text instead of being bound, so they have to stay
  // constants of the program.
  const char* Orcada;
  const char* Mais;
  const char* Menos;
};
// Chosen when Filtro.Atualizada is 1; any other value falls to kInicial.
constexpr TColunas kAtualizada{"ORCADA_ATUAL", "DIF_MAIS", "DIF_MENOS"};
constexpr TColunas kInicial{"ORCADA_INICIAL", "DIF_MAIS_INICIAL", "DIF_MENOS_INICIAL"};

// Nets the two columns over all rows first and splits the result by sign afterwards, so at most
// one of the two outputs is non-zero. With sums of 100 for more and 130 for less, the net is -30,
// giving DIF_MAIS 0 and DIF_MENOS 30. Over no rows the SUM is NULL, neither comparison holds and
// both give 0.
QString diferencas(const TColunas& c) {
  const QString p = QStringLiteral("A.") + QString::fromLatin1(c.Mais);
  const QString m = QStringLiteral("A.") + QString::fromLatin1(c.Menos);
  return QStringLiteral(
             " CAST(CASE WHEN SUM(%1 - %2) > 0 THEN SUM(%1 - %2) ELSE 0 END AS NUMERIC(18,2)) AS DIF_MAIS,"
             " CAST(CASE WHEN SUM(%1 - %2) < 0 THEN SUM(%2 - %1) ELSE 0 END AS NUMERIC(18,2)) AS DIF_MENOS")
      .arg(p, m);
}

// In SQL one NULL part would turn the whole concatenation into NULL, hence a COALESCE on each; a
// row without any part yields "..".
constexpr const char* kFonteRecdis =
    "COALESCE(RECDIS.FONINDUSO, '') || '.' || COALESCE(RECDIS.FONGRUPO, '') || '.' || "
    "COALESCE(RECDIS.FONCODIGO, '')";

}  // namespace

// MontaMoldura goes first because the lines after it adjust elements of the frame, and montaCorpo
// goes last because it pushes down whatever the summary band holds by then.
TdmAnexo08_1::TdmAnexo08_1(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("relatorio10"),
                QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA"), TPageOrientation::Portrait,
                TEstiloAssinatura::Estilo2, true, false});
  Relatorio.Page.Paper = TPaperSize::Letter;
  // The longer caption needs room: the label is widened to 28 and the value beside it moves 10 to
  // the right. Both are looked up by name and left alone when absent.
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblExercicio")))
    e->Text = QStringLiteral("Balanço Exercício:");
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblExercicio"))) e->Width = 28;
  if (TReportElement* e = Relatorio.element(QStringLiteral("pExercicio"))) e->Left += 10;
  MostraPagina();
  montaCorpo();
}

void TdmAnexo08_1::montaCorpo() {
  TReport& r = Relatorio;
  struct Coluna {
    const char* titulo;
    const char* campo;
    double largura;
  };
  // The widths add up to 197, the length of the rules. The columns start at 0, 28, 85, 105, 128,
  // 151 and 174, and the fixed positions used further down (85, 105, 151) repeat these sums, so a
  // changed width must be carried there too.
  const Coluna colunas[] = {{"", "N1", 28},
                            {"", "NOME1", 57},
                            {"FONTE", "FONTE", 20},
                            {"O R C A D A", "ORCADA_ATUAL", 23},
                            {"ARRECADADA", "ATUAL", 23},
                            {"PARA MAIS", "DIF_MAIS", 23},
                            {"PARA MENOS", "DIF_MENOS", 23}};
  TReportBand& c = r.ColumnHeader;
  c.Height = 10;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, 197));
  // Spans the first two columns (28 + 57 = 85), whose own titles are empty.
  c.add(TReportElement::label(QStringLiteral("lblTitulos"), QStringLiteral("T I T U L O S"), 0, 5, 85))
      .Font.Bold = true;
  // Centred over the last two columns: it starts at 151 and is 46 wide, twice 23.
  TReportElement& dif = c.add(TReportElement::label(QStringLiteral("lblDiferencas"),
                                                    QStringLiteral("D I F E R E N C A S"), 151, 1, 46));
  dif.Font.Bold = true;
  dif.Alignment = TTextAlign::Center;
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  d.Stretch = true;
  double x = 0;
  int i = 0;
  for (const Coluna& col : colunas) {
    // From the fourth column on the fields are amounts: right aligned, formatted and blank at
    // zero. A text column inserted before them would shift this limit.
    const bool valor = i >= 3;
    if (*col.titulo) {
      TReportElement& t = c.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(col.campo),
                                                      QString::fromUtf8(col.titulo), x, 5, col.largura - 1));
      t.Font.Bold = true;
      t.Alignment = valor ? TTextAlign::Right : TTextAlign::Left;
    }
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(col.campo),
                                              QString::fromLatin1(col.campo), x, 0.25, col.largura - 1);
    if (valor) {
      v.Alignment = TTextAlign::Right;
      v.DisplayFormat = QString::fromLatin1(kFormato);
      v.BlankWhenZero = true;
    }
    // Only the name may wrap; the detail band was set to stretch so that it can grow with it.
    if (i == 1) {
      v.WordWrap = true;
      v.Stretch = true;
    }
    d.add(v);
    x += col.largura;
    ++i;
  }
  c.add(TReportElement::line(QStringLiteral("linCab2"), 9.5, 197));

  TReportBand& s = r.Summary;
  // Moves what the band already contains down by 8 to free the top for the grand total. This must
  // happen before the total's elements are added, or they would be moved as well.
  for (TReportElement& e : s.Elements) e.Top += 8;
  for (TReportRegion& g : s.Regions) g.Top += 8;
  s.Height += 8;
  s.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, 197));
  s.add(TReportElement::label(QStringLiteral("lblTotalGeral"), QStringLiteral("T O T A L  G E R A L"), 0, 1.5,
                              85))
      .Font.Bold = true;
  // btnokClick finds the labels by these names and uses the result without a null test, so the two
  // lists must agree.
  const char* const totais[] = {"ppLabOrcada", "ppLabArrecadada", "ppLabMais", "ppLabdifMenos"};
  for (int k = 0; k < 4; ++k) {
    // Places each total under its column: k = 2 gives 105 + 46 = 151, the start of DIF_MAIS.
    TReportElement& t =
        s.add(TReportElement::label(QString::fromLatin1(totais[k]), {}, 105 + 23 * k, 1.5, 22));
    t.Alignment = TTextAlign::Right;
    t.Font.Bold = true;
  }
  r.setPipeline(&QueryAnexo10);
}

// Returns either nothing or text that begins with AND, so it can be appended just to a statement
// that already has a WHERE. Values stay as parameters, which Liga has to bind.
QString TdmAnexo08_1::condicoes() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("RECDIS.EMPRESA"));
  QString e = ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql;
  // The parentheses keep an OR inside the filter from escaping the other conditions.
  if (!Filtro.VarFILTROR.Vazio()) e += QStringLiteral(" AND (") + Filtro.VarFILTROR.Sql + u')';
  return e;
}

// The order of the select list is a contract with leNiveis, which reads by position: 0 code, 1
// source, 2 budgeted, 3 collected, 4 more, 5 less, 6 CODRE_REF, then the level pairs from 7. The
// conditions are appended after arg() has run, so a percent sign in them is not taken for a
// placeholder.
QString TdmAnexo08_1::SQL() const {
  const TColunas& col = Filtro.Atualizada == 1 ? kAtualizada : kInicial;
  QString niveis;
  // Each pair starts with its own comma, which is why the placeholder follows CODRE_REF directly.
  for (int k = 1; k <= kNiveis; ++k) niveis += QStringLiteral(", A.N%1, A.NOME%1").arg(k);
  // One pass over the appropriations; the rows of each level are summed
  // from it (a revenue level needs its code in RECTAB, TIPO 'A' marks the
  // analytic one).
  return QStringLiteral(
             "SELECT RECDIS.CODRE, CAST(%1 AS VARCHAR(10)) AS FONTE, A.%2 AS ORCADA, A.ATUAL, A.%3 AS MAIS,"
             " A.%4 AS MENOS, A.CODRE_REF%5"
             " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
             " WHERE RECDIS.EXTRA = 'N' AND A.NOME1 IS NOT NULL")
             .arg(QString::fromLatin1(kFonteRecdis), QString::fromLatin1(col.Orcada),
                  QString::fromLatin1(col.Mais), QString::fromLatin1(col.Menos), niveis) +
         condicoes();
}

// Sums each joined row once. The total can't be had by adding up QueryAnexo10, since leNiveis
// counts the same amount at several levels. Without a GROUP BY one row comes back even if nothing
// matches, with zeros.
QString TdmAnexo08_1::SQLTotal() const {
  const TColunas& col = Filtro.Atualizada == 1 ? kAtualizada : kInicial;
  return QStringLiteral(
             "SELECT CAST(COALESCE(SUM(A.%1), 0) AS NUMERIC(14,2)) AS ORCADA,"
             " CAST(COALESCE(SUM(A.ATUAL), 0) AS NUMERIC(14,2)) AS ATUAL,")
             .arg(QString::fromLatin1(col.Orcada)) +
         diferencas(col) +
         QStringLiteral(
             " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
             " WHERE RECDIS.EXTRA = 'N' AND A.NOME1 IS NOT NULL") +
         condicoes();
}

// Serves both statements, as they carry the same parameters. Without a valid initial date the
// period starts on the first of January of the final date's year. The entity condition is built
// again here with the same column as in condicoes, so that its parameters match the text.
void TdmAnexo08_1::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTINI"))
      .setAsDate(DataInicial().isValid() ? DataInicial() : QDate(DataFinal().year(), 1, 1));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  CondicaoEntidade(QStringLiteral("RECDIS.EMPRESA")).Aplica(q);
  Filtro.VarFILTROR.Aplica(q);
}

bool TdmAnexo08_1::btnokClick() {
  TDadosMoldura m;
  m.Entidade = Filtro.Entidade;
  m.DataInicial = Filtro.DataINI;
  m.DataFinal = Filtro.DataFIM;
  m.Regioes[0] = Filtro.RegiaoESQ;
  m.Regioes[1] = Filtro.RegiaoCEN;
  m.Regioes[2] = Filtro.RegiaoDIR;
  m.Consolidado = Filtro.lblCons;
  // Nothing has been read at this point, so a refusal leaves the earlier rows and totals in place.
  if (!Prepara(m)) return false;
  leNiveis();
  TFDQuery t(&Conexao);
  t.setSQL(SQLTotal());
  Liga(t);
  t.Open();
  // Cleared first, so the totals of an earlier run can't survive.
  Totais = {};
  if (!t.Eof()) {
    Totais.Orcada = t.FieldByName(QStringLiteral("ORCADA")).AsCurrency();
    Totais.Arrecadada = t.FieldByName(QStringLiteral("ATUAL")).AsCurrency();
    Totais.DifMais = t.FieldByName(QStringLiteral("DIF_MAIS")).AsCurrency();
    Totais.DifMenos = t.FieldByName(QStringLiteral("DIF_MENOS")).AsCurrency();
  }
  t.Close();
  const QString fmt = QStringLiteral("#,##0.00");
  auto rotulo = [this](const char* nome) { return Relatorio.element(QString::fromLatin1(nome)); };
  rotulo("ppLabOrcada")->Text = DisplayFormat::formatFloat(fmt, Totais.Orcada);
  rotulo("ppLabArrecadada")->Text = DisplayFormat::formatFloat(fmt, Totais.Arrecadada);
  // The labels are derived from the two totals, not from DifMais and DifMenos. With 1000 budgeted
  // and 900 collected, 100 goes to ppLabdifMenos and ppLabMais is hidden. Equal totals take the
  // other branch and show 0.00 as the difference for more.
  const Currency diferenca = Totais.Orcada - Totais.Arrecadada;
  const bool menos = diferenca > Currency();
  rotulo("ppLabdifMenos")->Visible = menos;
  rotulo("ppLabMais")->Visible = !menos;
  rotulo("ppLabdifMenos")->Text = menos ? DisplayFormat::formatFloat(fmt, diferenca) : QString();
  rotulo("ppLabMais")->Text =
      menos ? QString() : DisplayFormat::formatFloat(fmt, Totais.Arrecadada - Totais.Orcada);
  return true;
}

void TdmAnexo08_1::ImprimeRelatorio() { Emite(); }

// Adds the amounts of each row to a group for each distinct level code the row carries, then
// writes the groups to QueryAnexo10 in key order, which is the order the report prints.
void TdmAnexo08_1::leNiveis() {
  // The revenue classifications and which of them are analytic.
  std::map<QString, bool> analitica;
  {
    TFDQuery r(&Conexao);
    // MAX folds repeated codes into one row. A code counts as analytic only if none of its types
    // sorts after 'A'.
    r.setSQL(QStringLiteral("SELECT CODRE, MAX(TIPO) FROM RECTAB GROUP BY CODRE"));
    for (r.Open(); !r.Eof(); r.Next()) analitica[r.Fields(0).AsString()] = r.Fields(1).AsString() == u"A";
  }
  struct TSoma {
    // Diferenca stays a signed net until the end, so that opposite differences within a group
    // cancel before it is split into two columns.
    Currency Orcada, Atual, Diferenca;
  };
  // (code, level, source) -> name and sums; the code order of the rows.
  std::map<std::tuple<QString, int, QString>, std::pair<QString, TSoma>> grupos;
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  for (q.Open(); !q.Eof(); q.Next()) {
    const QString codre = q.Fields(0).AsString();
    const QString ref = q.FieldByName(QStringLiteral("CODRE_REF")).AsString();
    // The two tests look at different columns, so a row may feed both lists: one whose CODRE_REF
    // starts with 95 while its CODRE doesn't is added to the deductions and to the revenue. A row
    // that passes neither is skipped.
    const bool deducao = ref.startsWith(u"95") || ref.startsWith(u"97");
    const bool receita = !(codre.startsWith(u"95") || codre.startsWith(u"97"));
    if (!deducao && !receita) continue;
    const QString fonte = q.Fields(1).AsString();
    const Currency orcada = q.Fields(2).AsCurrency(), atual = q.Fields(3).AsCurrency();
    const Currency diferenca = q.Fields(4).AsCurrency() - q.Fields(5).AsCurrency();
    QString anterior;
    for (int k = 1; k <= kNiveis; ++k) {
      // Level 1 is read from fields 7 and 8, level 2 from 9 and 10, level 10 from 25 and 26.
      const TFDField& n = q.Fields(7 + 2 * (k - 1));
      const TFDField& nome = q.Fields(8 + 2 * (k - 1));
      const QString codigo = n.AsString();
      const bool repete = k > 1 && codigo == anterior;
      // Updated before the skip below, so each level is compared with the one directly above it.
      // Codes X, Y, Y, Z give rows for levels 1, 2 and 4.
      anterior = codigo;
      if (nome.IsNull() || n.IsNull() || repete) continue;
      // Both lists are read: a revenue row at its levels, a deduction row at its own.
      for (int lista = 0; lista < 2; ++lista) {
        const bool ded = lista == 1;
        if ((ded && !deducao) || (!ded && !receita)) continue;
        // Left empty for upper levels, which merges all sources into one row; a filled source
        // splits the row by source.
        QString f;
        if (!ded) {
          const auto a = analitica.find(codigo);
          // A revenue code unknown to RECTAB gives no row at that level, while the other levels of
          // the same record still count.
          if (a == analitica.end()) continue;
          // The source appears just where the level is the row's own analytic code, not at its
          // parents.
          if (a->second && codre == codigo) f = fonte;
        } else if (k == kNiveis) {
          f = fonte;
        }
        // Deductions use levels 11 to 20, so a deduction and a revenue group with the same code
        // and level don't mix. The code leads the key, so parents and children interleave by code
        // and revenue precedes deductions at equal codes.
        auto& g = grupos[{codigo, k + (ded ? kNiveis : 0), f}];
        g.first = nome.AsString();
        g.second.Orcada += orcada;
        g.second.Atual += atual;
        g.second.Diferenca += diferenca;
      }
    }
  }
  q.Close();
  // appendRow below passes its values in this same order. ORCADA_ATUAL holds whichever forecast
  // SQL selected, the initial one included.
  QueryAnexo10.setFields({QStringLiteral("NIVEL"), QStringLiteral("N1"), QStringLiteral("NOME1"),
                          QStringLiteral("FONTE"), QStringLiteral("ORCADA_ATUAL"), QStringLiteral("ATUAL"),
                          QStringLiteral("SALDO"), QStringLiteral("SALDO_ORCADA_ATUAL"),
                          QStringLiteral("SALDO_ATUAL"), QStringLiteral("DIF_MAIS"),
                          QStringLiteral("DIF_MENOS")});
  const Currency zero;
  for (const auto& [chave, valor] : grupos) {
    const auto& [codigo, nivel, fonte] = chave;
    const TSoma& s = valor.second;
    // Turns the key back into the printed level: 13 becomes 3.
    const int k = nivel > kNiveis ? nivel - kNiveis : nivel;
    const bool ultimo = k == kNiveis;
    auto v = [](Currency c) { return QVariant::fromValue(c); };
    // The SALDO fields are zero above the last level, so adding them over the rows doesn't repeat
    // the parents' amounts. The signed difference is split here: -30 gives DIF_MAIS 0 and
    // DIF_MENOS 30.
    QueryAnexo10.appendRow({k, codigo, valor.first, fonte, v(s.Orcada), v(s.Atual),
                            v(ultimo ? s.Orcada - s.Atual : zero), v(ultimo ? s.Orcada : zero),
                            v(ultimo ? s.Atual : zero), v(s.Diferenca > zero ? s.Diferenca : zero),
                            v(s.Diferenca < zero ? zero - s.Diferenca : zero)});
  }
}
