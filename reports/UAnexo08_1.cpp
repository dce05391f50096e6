// TdmAnexo08_1: see UAnexo08_1.h.
#include "reports/UAnexo08_1.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/reporting/DisplayFormat.h"

namespace {

constexpr const char* kFormato = "#,0.00;-#,0.00";
constexpr int kNiveis = 10;

// The budget columns of the procedures: updated or initial forecast.
struct TColunas {
  const char* Orcada;
  const char* Mais;
  const char* Menos;
};
constexpr TColunas kAtualizada{"ORCADA_ATUAL", "DIF_MAIS", "DIF_MENOS"};
constexpr TColunas kInicial{"ORCADA_INICIAL", "DIF_MAIS_INICIAL", "DIF_MENOS_INICIAL"};

QString diferencas(const TColunas& c) {
  const QString p = QStringLiteral("A.") + QString::fromLatin1(c.Mais);
  const QString m = QStringLiteral("A.") + QString::fromLatin1(c.Menos);
  return QStringLiteral(
             " CAST(CASE WHEN SUM(%1 - %2) > 0 THEN SUM(%1 - %2) ELSE 0 END AS NUMERIC(18,2)) AS DIF_MAIS,"
             " CAST(CASE WHEN SUM(%1 - %2) < 0 THEN SUM(%2 - %1) ELSE 0 END AS NUMERIC(18,2)) AS DIF_MENOS")
      .arg(p, m);
}

constexpr const char* kFonteRecdis =
    "COALESCE(RECDIS.FONINDUSO, '') || '.' || COALESCE(RECDIS.FONGRUPO, '') || '.' || "
    "COALESCE(RECDIS.FONCODIGO, '')";

}  // namespace

TdmAnexo08_1::TdmAnexo08_1(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("relatorio10"),
                QStringLiteral("COMPARATIVO DA RECEITA ORCADA COM A ARRECADADA"), TPageOrientation::Portrait,
                TEstiloAssinatura::Estilo2, true, false});
  Relatorio.Page.Paper = TPaperSize::Letter;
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
  c.add(TReportElement::label(QStringLiteral("lblTitulos"), QStringLiteral("T I T U L O S"), 0, 5, 85))
      .Font.Bold = true;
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
  for (TReportElement& e : s.Elements) e.Top += 8;
  for (TReportRegion& g : s.Regions) g.Top += 8;
  s.Height += 8;
  s.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, 197));
  s.add(TReportElement::label(QStringLiteral("lblTotalGeral"), QStringLiteral("T O T A L  G E R A L"), 0, 1.5,
                              85))
      .Font.Bold = true;
  const char* const totais[] = {"ppLabOrcada", "ppLabArrecadada", "ppLabMais", "ppLabdifMenos"};
  for (int k = 0; k < 4; ++k) {
    TReportElement& t =
        s.add(TReportElement::label(QString::fromLatin1(totais[k]), {}, 105 + 23 * k, 1.5, 22));
    t.Alignment = TTextAlign::Right;
    t.Font.Bold = true;
  }
  r.setPipeline(&QueryAnexo10);
}

QString TdmAnexo08_1::condicoes() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("RECDIS.EMPRESA"));
  QString e = ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql;
  if (!Filtro.VarFILTROR.Vazio()) e += QStringLiteral(" AND (") + Filtro.VarFILTROR.Sql + u')';
  return e;
}

QString TdmAnexo08_1::SQL() const {
  const TColunas& col = Filtro.Atualizada == 1 ? kAtualizada : kInicial;
  const QString o = QStringLiteral("A.") + QString::fromLatin1(col.Orcada);
  const QString cond = condicoes();
  QStringList partes;
  for (int deducao = 0; deducao < 2; ++deducao) {
    for (int k = 1; k <= kNiveis; ++k) {
      const QString n = QStringLiteral("A.N%1").arg(k), nome = QStringLiteral("A.NOME%1").arg(k);
      QString fonte;
      if (!deducao)
        fonte = QStringLiteral("CASE WHEN R.TIPO = 'A' AND RECDIS.CODRE = %1 THEN %2 ELSE '' END")
                    .arg(n, QString::fromLatin1(kFonteRecdis));
      else
        fonte = k == kNiveis ? QString::fromLatin1(kFonteRecdis) : QStringLiteral("''");
      const QString saldo =
          k == kNiveis ? QStringLiteral(
                             "CAST(SUM(%1 - A.ATUAL) AS NUMERIC(18,2)), CAST(SUM(%1) AS NUMERIC(18,2)), "
                             "CAST(SUM(A.ATUAL) AS NUMERIC(18,2))")
                             .arg(o)
                       : QStringLiteral(
                             "CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2)), CAST(0 AS NUMERIC(18,2))");
      QString sql =
          QStringLiteral(
              "SELECT %1 AS NIVEL, CAST(%2 AS VARCHAR(25)) AS N1, CAST(%3 AS VARCHAR(255)) AS NOME1,"
              " CAST(%4 AS VARCHAR(10)) AS FONTE, CAST(SUM(%5) AS NUMERIC(18,2)) AS ORCADA_ATUAL,"
              " CAST(SUM(A.ATUAL) AS NUMERIC(18,2)) AS ATUAL, %6,")
              .arg(k)
              .arg(n, nome, fonte, o, saldo) +
          diferencas(col);
      if (!deducao)
        sql += QStringLiteral(
                   " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
                   " INNER JOIN RECTAB R ON R.CODRE = %1"
                   " WHERE RECDIS.EXTRA = 'N' AND %2 IS NOT NULL"
                   " AND SUBSTRING(RECDIS.CODRE FROM 1 FOR 2) NOT IN ('95', '97')")
                   .arg(n, nome);
      else
        sql += QStringLiteral(
                   " FROM RECEITA_NIVEL_DEDUCOES_TCE(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = "
                   "A.FICHA"
                   " WHERE RECDIS.EXTRA = 'N' AND %1 IS NOT NULL"
                   " AND SUBSTRING(A.CODRE_REF FROM 1 FOR 2) IN ('95', '97')")
                   .arg(nome);
      if (k > 1) sql += QStringLiteral(" AND %1 <> A.N%2").arg(n).arg(k - 1);
      sql += cond + QStringLiteral(" GROUP BY 1, 2, 3, 4");
      partes << sql;
    }
  }
  // The code order, as the dataset's index on N1 gives it.
  return partes.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 2, 1");
}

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
  if (!Prepara(m)) return false;
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQL());
    Liga(q);
    q.Open();
    Carrega(q, QueryAnexo10);
    q.Close();
  }
  TFDQuery t(&Conexao);
  t.setSQL(SQLTotal());
  Liga(t);
  t.Open();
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
