// TdmConsRecOrc, TFrmConsRecOrc: see UConsRecOrc.h.
#include "reports/consolidados/UConsRecOrc.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/services/Mensagens.h"
#include "reports/comum/UAguardeVista.h"
#include "reports/consolidados/UConsolidado.h"

namespace {

constexpr const char* kFormato = "#,0.00;-#,0.00";
constexpr int kNiveis = 7;

// The difference of the forecast: what the collection passed it by, or
// fell short of it by, over the rows summed.
constexpr const char* kDiferencas =
    "CAST(CASE WHEN SUM(A.DIF_MAIS - A.DIF_MENOS) > 0 THEN SUM(A.DIF_MAIS - A.DIF_MENOS) ELSE 0 END"
    " AS NUMERIC(18,2)) AS DIF_MAIS, "
    "CAST(CASE WHEN SUM(A.DIF_MAIS - A.DIF_MENOS) < 0 THEN SUM(A.DIF_MENOS - A.DIF_MAIS) ELSE 0 END"
    " AS NUMERIC(18,2)) AS DIF_MENOS";

QString soma(const QString& expressao) {
  return QStringLiteral("CAST(COALESCE(SUM(%1), 0) AS NUMERIC(18,2))").arg(expressao);
}

}  // namespace

TdmConsRecOrc::TdmConsRecOrc(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {
  MontaMoldura({QStringLiteral("relatorio10"), Titulo(), TPageOrientation::Landscape,
                TEstiloAssinatura::Estilo2, true, false});
  Relatorio.Page.Paper = TPaperSize::A4;
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblExercicio"))) {
    e->Text = QStringLiteral("Balanço Exercício:");
    e->Width = 28;
  }
  if (TReportElement* e = Relatorio.element(QStringLiteral("pExercicio"))) e->Left += 10;
  MostraPagina();
  montaCorpo();
}

void TdmConsRecOrc::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  struct Coluna {
    const char* titulo;
    const char* campo;
  };
  const Coluna valores[] = {{"RECEITA PREVISTA", "ORCADA_INICIAL"},
                            {"RECEITA PREVISTA ATUALIZADA", "ORCADA_ATUAL"},
                            {"ARRECADAÇÃO NO MÊS", "MES"},
                            {"ANULADA NO MÊS", "MES_ANU"},
                            {"ARRECADAÇÃO ATÉ O MÊS", "ATUAL"},
                            {"ANULADA ATÉ O MÊS", "ATUAL_ANU"},
                            {"PARA MAIS", "DIF_MAIS"},
                            {"PARA MENOS", "DIF_MENOS"}};
  constexpr double kCodigo = 26, kValor = 24.5;
  const double nome = largura - kCodigo - 8 * kValor;
  const double x0 = kCodigo + nome;
  TReportBand& c = r.ColumnHeader;
  c.Height = 12;
  c.add(TReportElement::label(QStringLiteral("lblTitulos"), QStringLiteral("TÍTULOS"), 0, 6, kCodigo + nome))
      .Font.Bold = true;
  TReportElement& dif = c.add(TReportElement::label(
      QStringLiteral("lblDiferencas"), QStringLiteral("DIFERÊNÇAS"), x0 + 6 * kValor, 0.5, 2 * kValor));
  dif.Font.Bold = true;
  dif.Font.Size = 7;
  dif.Alignment = TTextAlign::Center;
  TReportBand& d = r.Detail;
  d.Height = 4;
  d.Stretch = true;
  d.add(TReportElement::dbText(QStringLiteral("dbN1"), QStringLiteral("N1"), 0, 0.25, kCodigo - 1))
      .Font.Size = 7;
  TReportElement& memo = d.add(
      TReportElement::dbText(QStringLiteral("dbNOME1"), QStringLiteral("NOME1"), kCodigo, 0.25, nome - 1));
  memo.Font.Size = 7;
  memo.WordWrap = true;
  memo.Stretch = true;
  for (int i = 0; i < 8; ++i) {
    const double x = x0 + i * kValor;
    TReportElement& t = c.add(TReportElement::label(
        QStringLiteral("lbl") + QString::fromLatin1(valores[i].campo), QString::fromUtf8(valores[i].titulo),
        x, i >= 6 ? 6 : 3, kValor - 1, i >= 6 ? 4 : 7));
    t.Font.Bold = true;
    t.Font.Size = 7;
    t.WordWrap = true;
    t.Alignment = TTextAlign::Right;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(valores[i].campo),
                                              QString::fromLatin1(valores[i].campo), x, 0.25, kValor - 1);
    v.Alignment = TTextAlign::Right;
    v.DisplayFormat = QString::fromLatin1(kFormato);
    v.Font.Size = 7;
    d.add(v);
  }
  c.add(TReportElement::line(QStringLiteral("linCab"), 11.5, largura));
  r.PageFooter.Height = 2;
  r.PageFooter.add(TReportElement::line(QStringLiteral("linRodape"), 0.5, largura));

  TReportBand& s = r.Summary;
  for (TReportElement& e : s.Elements) e.Top += 10;
  for (TReportRegion& g : s.Regions) g.Top += 10;
  s.Height += 10;
  s.add(TReportElement::line(QStringLiteral("linTotal1"), 0.5, largura));
  s.add(TReportElement::line(QStringLiteral("linTotal2"), 1.2, largura));
  s.add(TReportElement::label(QStringLiteral("lblTotalGeral"), QStringLiteral("T O T A L  G E R A L"), 0, 2.5,
                              kCodigo + nome))
      .Font.Bold = true;
  const std::pair<const char*, int> totais[] = {{"ppLabOrcado", 0},
                                                {"ppLabOrcadoAtualizado", 1},
                                                {"ppLabArrecAteMes", 4},
                                                {"ppLabMais", 6},
                                                {"ppLabdifMenos", 7}};
  for (const auto& [nomeTotal, coluna] : totais) {
    TReportElement& t = s.add(
        TReportElement::label(QString::fromLatin1(nomeTotal), {}, x0 + coluna * kValor, 2.5, kValor - 1));
    t.Alignment = TTextAlign::Right;
    t.Font.Bold = true;
    t.Font.Size = 7;
  }
  s.add(TReportElement::line(QStringLiteral("linTotal3"), 7, largura));
  r.setPipeline(&QueryAnexo10);
}

QString TdmConsRecOrc::SQLNivel(int nivel, bool deducao) const {
  const QString n = QString::number(nivel);
  const bool ultimo = nivel == kNiveis;
  // Collected in the period net of its annulments, as ATUAL is up to its
  // end; the annulments print as positive amounts.
  const QString mes = deducao ? QStringLiteral("0") : QStringLiteral("A.MES_SEM_ANU + A.MES_ANU");
  const QString anuMes = deducao ? QStringLiteral("0") : QStringLiteral("-A.MES_ANU");
  const QString anuAtual = deducao ? QStringLiteral("0") : QStringLiteral("-(A.ANTERIOR_ANU + A.MES_ANU)");
  auto nivelado = [ultimo](const QString& expressao) {
    return ultimo ? soma(expressao) : QStringLiteral("CAST(0 AS NUMERIC(18,2))");
  };
  const QString titulo =
      deducao ? QStringLiteral("A.NOME%1").arg(n)
              : QStringLiteral("CASE WHEN SUBSTRING(A.N3 FROM 1 FOR 4) = '9990' THEN '%1' ELSE A.NOME%2 END")
                    .arg(TituloAnteriores(), n);
  QString s = QStringLiteral(
                  "SELECT %1 AS NIVEL, CAST(A.N%1 AS VARCHAR(25)) AS N1, CAST(%2 AS VARCHAR(255)) AS NOME1, "
                  "%3 AS ORCADA_INICIAL, %4 AS ORCADA_ATUAL, %5 AS ATUAL, ")
                  .arg(n, titulo, soma(QStringLiteral("A.ORCADA_INICIAL")),
                       soma(QStringLiteral("A.ORCADA_ATUAL")), soma(QStringLiteral("A.ATUAL")));
  s += nivelado(QStringLiteral("A.ORCADA_ATUAL - A.ATUAL")) + QStringLiteral(" AS SALDO, ") +
       nivelado(QStringLiteral("A.ORCADA_ATUAL")) + QStringLiteral(" AS SALDO_ORCADA_ATUAL, ") +
       nivelado(QStringLiteral("A.ATUAL")) + QStringLiteral(" AS SALDO_ATUAL, ") + nivelado(anuMes) +
       QStringLiteral(" AS MES_ANU, ") + nivelado(anuAtual) + QStringLiteral(" AS ATUAL_ANU, ") +
       nivelado(mes) + QStringLiteral(" AS MES, ") + QString::fromLatin1(kDiferencas);
  if (deducao)
    s += QStringLiteral(
             " FROM (SELECT DISTINCT * FROM RECEITA_NIVEL_DEDUCOES_TCE(:DTINI, :DTFIM)) A"
             " INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
             " WHERE RECDIS.EXTRA = 'N' AND A.NOME%1 IS NOT NULL AND A.CODRE_REF LIKE '9%'")
             .arg(n);
  else
    s += QStringLiteral(
             " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
             " WHERE RECDIS.EXTRA = 'N' AND A.NOME%1 IS NOT NULL"
             " AND ((RECDIS.CODRE NOT LIKE '9%') OR (RECDIS.CODRE LIKE '9990%'))")
             .arg(n);
  // A level whose code repeats the level above gives no line of its own.
  if (nivel > 1) s += QStringLiteral(" AND A.N%1 <> A.N%2").arg(n, QString::number(nivel - 1));
  if (!FFiltro.Vazio()) s += QStringLiteral(" AND (") + FFiltro.Sql + u')';
  return s + QStringLiteral(" GROUP BY 1, 2, 3");
}

QString TdmConsRecOrc::SQL() const {
  QStringList selects;
  for (bool deducao : {false, true})
    for (int k = 1; k <= kNiveis; ++k) selects << SQLNivel(k, deducao);
  return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 2, 1, 3");
}

QString TdmConsRecOrc::SQLTotal() const {
  QString s = QStringLiteral("SELECT %1 AS ORCADA_INICIAL, %2 AS ORCADA_ATUAL, %3 AS ATUAL, ")
                  .arg(soma(QStringLiteral("A.ORCADA_INICIAL")), soma(QStringLiteral("A.ORCADA_ATUAL")),
                       soma(QStringLiteral("A.ATUAL")));
  s += soma(QStringLiteral("A.ORCADA_ATUAL - A.ATUAL")) + QStringLiteral(" AS SALDO, ") +
       QString::fromLatin1(kDiferencas) +
       QStringLiteral(
           " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
           " WHERE RECDIS.EXTRA = 'N' AND A.NOME1 IS NOT NULL");
  if (!FFiltro.Vazio()) s += QStringLiteral(" AND (") + FFiltro.Sql + u')';
  return s;
}

void TdmConsRecOrc::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTINI")).setAsDate(DataInicial());
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  FFiltro.Aplica(q);
}

void TdmConsRecOrc::CompletaDeducoes() {
  // A pair is one deduction code with the revenue code it deducts from;
  // pairs already there stay as they are.
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral(
      "INSERT INTO RECORC_DEDUCOES (CODRE, CODRE_REF, FICHA, VINGRUPO, VINCODIGO, VALOR, MODULO)"
      " SELECT B.CODRE, A.CODRE, MIN(B.FICHA), MIN(B.VINGRUPO), MIN(B.VINCODIGO), 0, 'C'"
      " FROM RECEIT R INNER JOIN RECDIS A ON A.FICHA = R.FICHA INNER JOIN RECDIS B ON B.FICHA = R.FICHADEDUZ"
      " WHERE B.CODRE IS NOT NULL AND A.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES D"
      " WHERE D.CODRE = B.CODRE AND D.CODRE_REF = A.CODRE)"
      " GROUP BY B.CODRE, A.CODRE"));
  Conexao.StartTransaction();
  try {
    q.ExecSQL();
    Conexao.Commit();
  } catch (...) {
    Conexao.Rollback();
    throw;
  }
}

void TdmConsRecOrc::leTotais() {
  SomaOrcadoInicial = SomaOrcadoAtual = SomaArrecAteMes = Soma3 = Soma4 = {};
  SomaArrecNoMes = SomaAnuladoNoMes = SomaAnuladoAteMes = {};
  TFDQuery t(&Conexao);
  t.setSQL(SQLTotal());
  Liga(t);
  t.Open();
  if (!t.Eof()) {
    SomaOrcadoInicial += t.FieldByName(QStringLiteral("ORCADA_INICIAL")).AsCurrency();
    SomaOrcadoAtual += t.FieldByName(QStringLiteral("ORCADA_ATUAL")).AsCurrency();
    SomaArrecAteMes += t.FieldByName(QStringLiteral("ATUAL")).AsCurrency();
  }
  t.Close();
  // The general difference comes from the totals, not from the lines.
  const Currency d = SomaOrcadoAtual - SomaArrecAteMes;
  if (d > Currency())
    Soma4 = d;
  else
    Soma3 = Currency() - d;
}

void TdmConsRecOrc::Imprimir(const QString& ADataINI, const QString& ADataFIM, const TFiltroSQL& AVarFILTROR,
                             bool ARegiaoESQ, bool ARegiaoCEN, bool ARegiaoDIR) {
  if (ADataINI.trimmed().isEmpty()) {
    Aviso(MsgDataInicial(), TMsgDlgType::mtWarning);
    return;
  }
  if (ADataFIM.trimmed().isEmpty()) {
    Aviso(MsgDataFinal(), TMsgDlgType::mtWarning);
    return;
  }
  TDadosMoldura m;
  m.DataInicial = ADataINI;
  m.DataFinal = ADataFIM;
  m.Regioes[0] = ARegiaoESQ;
  m.Regioes[1] = ARegiaoCEN;
  m.Regioes[2] = ARegiaoDIR;
  if (!Prepara(m)) return;
  FFiltro = AVarFILTROR;
  TAguardeVista aguarde;
  leTotais();
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  Carrega(q, QueryAnexo10);
  q.Close();
  CompletaDeducoes();

  auto rotulo = [this](const char* nome) { return Relatorio.element(QString::fromLatin1(nome)); };
  const QString fmt = QStringLiteral("#,##0.00");
  rotulo("ppLabOrcado")->Text = DisplayFormat::formatFloat(fmt, SomaOrcadoInicial);
  rotulo("ppLabOrcadoAtualizado")->Text = DisplayFormat::formatFloat(fmt, SomaOrcadoAtual);
  rotulo("ppLabArrecAteMes")->Text = DisplayFormat::formatFloat(fmt, SomaArrecAteMes);
  rotulo("ppLabMais")->Text = DisplayFormat::formatFloat(fmt, Soma3);
  rotulo("ppLabdifMenos")->Text = DisplayFormat::formatFloat(fmt, Soma4);
  const bool menos = Soma4 > Currency();
  rotulo("ppLabMais")->Visible = !menos;
  rotulo("ppLabdifMenos")->Visible = menos;
  Emite();
}

QVariant TdmConsRecOrc::Valor(int linha, const QString& campo) const {
  return ValorLinha(QueryAnexo10, linha, campo);
}

TFrmConsRecOrc::TFrmConsRecOrc(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent)
    : TFrmFiltroRelatorio({QStringLiteral("FrmConsRecOrc"),
                           QStringLiteral("  Dem. Consolidado da Receita Orçamentária"), false},
                          conexao, &cadCli, dm, parent),
      FConexaoRec(conexao) {
  setFixedWidth(352);
  _DmDados = std::make_unique<TdmConsRecOrc>(conexao, cadCli, Assinaturas.Pipeline());
  _DmDados->Janela = this;
  Relatorio = &_DmDados->Relatorio;
  Imprime = [this](const TParametrosFiltro& p) { ImprimeConsolidado(p); };
}

TFrmConsRecOrc::~TFrmConsRecOrc() = default;

void TFrmConsRecOrc::ImprimeConsolidado(const TParametrosFiltro& p) {
  _MontaFiltroBal = TMontaFiltroBal::New();
  _MontaFiltroBal->SetFiltroDifFinalizacao(true);
  _MontaFiltroBal->SetConexao(&FConexaoRec);
  QString fim = p.DataFinal;
  fim.replace(u'/', u'.');
  const QString ini = QString(p.DataInicial).replace(u'/', u'.');
  TFiltroSQL filtro;
  if (QDate::fromString(fim.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid()) {
    _MontaFiltroBal->SetFiltroDifFinalizacaoDtFim(fim.trimmed());
    filtro = _MontaFiltroBal->MontaFiltroBal(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
                                             QStringLiteral("RECDIS"), false, QString());
  }
  // The filter arrives with its leading " AND ".
  filtro.Sql = filtro.Sql.trimmed();
  if (filtro.Sql.startsWith(QStringLiteral("AND "), Qt::CaseInsensitive)) filtro.Sql = filtro.Sql.mid(4);
  _DmDados->ArquivoPDF = ArquivoPDF;
  _DmDados->Imprimir(ini.trimmed(), fim.trimmed(), filtro, p.RegionEsq, p.RegionCen, p.RegionDir);
}
