// TdmConsRecOrc, TFrmConsRecOrc: see UConsRecOrc.h.
#include "reports/consolidados/UConsRecOrc.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/services/Mensagens.h"
#include "reports/comum/UAguardeVista.h"
#include "reports/consolidados/UConsolidado.h"

#include <map>
#include <tuple>

namespace {

// Builds and prints a landscape statement of budget revenue by classification level. The
// constructor lays out the bands once and ties them to QueryAnexo10. For a print, the window turns
// the typed dates and the balance filter into arguments of Imprimir, which checks them and calls
// Prepara. Then leLinhas sums one row per budget sheet into sorted lines and general totals, and
// CompletaDeducoes stores missing deduction pairs. The totals reach the summary labels by element
// name just before Emite.
constexpr const char* kFormato = "#,0.00;-#,0.00";
// SQL emits this many N/NOME pairs after ten fixed columns and leLinhas walks them by position, so
// both depend on the same count.
constexpr int kNiveis = 7;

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

// Runs once, from the constructor: it appends elements and shifts the summary band, so a second
// call would duplicate the columns and move the band's contents again.
void TdmConsRecOrc::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  struct Coluna {
    const char* titulo;
    const char* campo;
  };
  // The position in this table is the column number: it sets the horizontal place, and the totals
  // further down refer to it. Entries 6 and 7 must stay the last pair, because the DIFERÊNÇAS
  // heading is placed over them.
  const Coluna valores[] = {{"RECEITA PREVISTA", "ORCADA_INICIAL"},
                            {"RECEITA PREVISTA ATUALIZADA", "ORCADA_ATUAL"},
                            {"ARRECADAÇÃO NO MÊS", "MES"},
                            {"ANULADA NO MÊS", "MES_ANU"},
                            {"ARRECADAÇÃO ATÉ O MÊS", "ATUAL"},
                            {"ANULADA ATÉ O MÊS", "ATUAL_ANU"},
                            {"PARA MAIS", "DIF_MAIS"},
                            {"PARA MENOS", "DIF_MENOS"}};
  // The title column takes what the fixed ones leave: 26 + 8 * 24.5 = 222, so a printable width of
  // 277 would give it 55.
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
  // A long title wraps and stretches; the band has Stretch set as well, so that the row can grow
  // with it.
  TReportElement& memo = d.add(
      TReportElement::dbText(QStringLiteral("dbNOME1"), QStringLiteral("NOME1"), kCodigo, 0.25, nome - 1));
  memo.Font.Size = 7;
  memo.WordWrap = true;
  memo.Stretch = true;
  for (int i = 0; i < 8; ++i) {
    const double x = x0 + i * kValor;
    // The two difference headings start at 6 with height 4, under their common heading; the others
    // start at 3 with height 7. Both kinds end at 10, above the line at 11.5.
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
  // Moves what the frame already put in the summary down by 10, freeing the strip for the general
  // total. This has to come before the total's own elements are added, or they would move too.
  for (TReportElement& e : s.Elements) e.Top += 10;
  for (TReportRegion& g : s.Regions) g.Top += 10;
  s.Height += 10;
  s.add(TReportElement::line(QStringLiteral("linTotal1"), 0.5, largura));
  s.add(TReportElement::line(QStringLiteral("linTotal2"), 1.2, largura));
  s.add(TReportElement::label(QStringLiteral("lblTotalGeral"), QStringLiteral("T O T A L  G E R A L"), 0, 2.5,
                              kCodigo + nome))
      .Font.Bold = true;
  // Each number is an index into valores, so a total stands under its column: index 4 lies 4 *
  // 24.5 = 98 to the right of x0. The texts stay empty until Imprimir fills them by these names.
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

// The column order is a contract with leLinhas, which reads by index: level k has its code at 10 +
// 2 * (k - 1) and its title right after, so N3 is field 14.
QString TdmConsRecOrc::SQL() const {
  // One row per budget sheet; its levels are summed by leLinhas.
  QString s = QStringLiteral(
      "SELECT RECDIS.CODRE, A.CODRE_REF, A.ORCADA_INICIAL, A.ORCADA_ATUAL, A.ATUAL, A.MES_SEM_ANU, A.MES_ANU,"
      " A.ANTERIOR_ANU, A.DIF_MAIS, A.DIF_MENOS");
  for (int k = 1; k <= kNiveis; ++k) s += QStringLiteral(", A.N%1, A.NOME%1").arg(k);
  s += QStringLiteral(
      " FROM RECEITA_NIVEL(:DTINI, :DTFIM) A INNER JOIN RECDIS ON RECDIS.FICHA = A.FICHA"
      " WHERE RECDIS.EXTRA = 'N' AND A.NOME1 IS NOT NULL");
  // The parentheses keep an OR inside the filter from bypassing the conditions before it. The
  // filter must come without a leading AND.
  if (!FFiltro.Vazio()) s += QStringLiteral(" AND (") + FFiltro.Sql + u')';
  return s;
}

// Needs the period and FFiltro in place, which is why Imprimir calls Prepara and stores the filter
// before leLinhas.
void TdmConsRecOrc::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DTINI")).setAsDate(DataInicial());
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  FFiltro.Aplica(q);
}

void TdmConsRecOrc::CompletaDeducoes() {
  // A pair is one deduction code with the revenue code it deducts from;
  // pairs already there stay as they are.
  TFDQuery q(&Conexao);
  // A is the sheet deducted from and B the deduction sheet. GROUP BY reduces several RECEIT rows
  // with the same two codes to one insert, and NOT EXISTS makes a repeated run add nothing for
  // pairs already stored.
  q.setSQL(QStringLiteral(
      "INSERT INTO RECORC_DEDUCOES (CODRE, CODRE_REF, FICHA, VINGRUPO, VINCODIGO, VALOR, MODULO)"
      " SELECT B.CODRE, A.CODRE, MIN(B.FICHA), MIN(B.VINGRUPO), MIN(B.VINCODIGO), 0, 'C'"
      " FROM RECEIT R INNER JOIN RECDIS A ON A.FICHA = R.FICHA INNER JOIN RECDIS B ON B.FICHA = R.FICHADEDUZ"
      " WHERE B.CODRE IS NOT NULL AND A.CODRE IS NOT NULL AND NOT EXISTS (SELECT 1 FROM RECORC_DEDUCOES D"
      " WHERE D.CODRE = B.CODRE AND D.CODRE_REF = A.CODRE)"
      " GROUP BY B.CODRE, A.CODRE"));
  Conexao.StartTransaction();
  // A failed insert is rolled back and rethrown, so Imprimir ends there without emitting the
  // report.
  try {
    q.ExecSQL();
    Conexao.Commit();
  } catch (...) {
    Conexao.Rollback();
    throw;
  }
}

namespace {

// The sums of one line.
struct TSomaLinha {
  // Diferenca stays signed while summing; it is split into the two printed columns only when the
  // rows are written.
  Currency OrcadaInicial, OrcadaAtual, Atual, Mes, MesAnu, AtualAnu, Diferenca;
};

// A line, in the statement's order: code, level, title, and the revenue
// before the deductions.
using TChaveLinha = std::tuple<QString, int, QString, int>;

}  // namespace

// Reads the query once, adding a sheet's amounts to the general totals and to one line for each
// level that qualifies. The map merges sheets with the same key and yields the lines in code
// order.
void TdmConsRecOrc::leLinhas() {
  // The object serves several prints, so the totals restart here instead of adding to the previous
  // ones.
  SomaOrcadoInicial = SomaOrcadoAtual = SomaArrecAteMes = Soma3 = Soma4 = {};
  SomaArrecNoMes = SomaAnuladoNoMes = SomaAnuladoAteMes = {};
  std::map<TChaveLinha, TSomaLinha> linhas;
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  for (q.Open(); !q.Eof(); q.Next()) {
    const QString codre = q.Fields(0).AsString(), ref = q.Fields(1).AsString();
    const Currency inicial = q.Fields(2).AsCurrency(), atualizada = q.Fields(3).AsCurrency();
    const Currency atual = q.Fields(4).AsCurrency(), mesSemAnu = q.Fields(5).AsCurrency();
    const Currency mesAnu = q.Fields(6).AsCurrency(), anteriorAnu = q.Fields(7).AsCurrency();
    // Netting lets sheets offset each other within a line: one with 50 more and another with 80
    // less give -30, printed as 30 in DIF_MENOS.
    const Currency diferenca = q.Fields(8).AsCurrency() - q.Fields(9).AsCurrency();
    // The general total takes every budget sheet.
    SomaOrcadoInicial += inicial;
    SomaOrcadoAtual += atualizada;
    SomaArrecAteMes += atual;
    // The revenue leaves out the class 9 but its resources of former
    // exercises; the deductions are the classes 95 and 97.
    const bool receita = !codre.startsWith(u'9') || codre.startsWith(u"9990");
    // This looks at CODRE_REF while the test above looks at CODRE, so one sheet can be both
    // revenue and deduction and then feeds both lists.
    const bool deducao = ref.startsWith(u"95") || ref.startsWith(u"97");
    if (!receita && !deducao) continue;
    const bool anteriores = q.Fields(14).AsString().startsWith(u"9990");  // N3
    QString acima;
    for (int k = 1; k <= kNiveis; ++k) {
      const TFDField& n = q.Fields(10 + 2 * (k - 1));
      const TFDField& nome = q.Fields(11 + 2 * (k - 1));
      const QString codigo = n.AsString();
      // A level whose code repeats the level above gives no line of its own.
      const bool repete = k > 1 && (n.IsNull() || codigo == acima);
      // Updated before the skip, so a level without a title still counts as the level above for
      // the next one. Codes 1000, 1000, 1100 give lines at levels 1 and 3.
      acima = codigo;
      if (nome.IsNull() || n.IsNull() || repete) continue;
      // List 0 is the revenue and list 1 the deductions. The list number is the last part of the
      // key, which keeps their sums apart and puts revenue first when code, level and title agree.
      for (int lista = 0; lista < 2; ++lista) {
        const bool ded = lista == 1;
        if (ded ? !deducao : !receita) continue;
        // In the revenue list a sheet of former exercises gets the fixed title at all its levels.
        // As the title is part of the key, such lines do not merge with others of the same code.
        const QString titulo = !ded && anteriores ? TituloAnteriores() : nome.AsString();
        TSomaLinha& l = linhas[{codigo, k, titulo, lista}];
        l.OrcadaInicial += inicial;
        l.OrcadaAtual += atualizada;
        l.Atual += atual;
        l.Diferenca += diferenca;
        // The period and its annulments show at the last level; the
        // annulments print as positive amounts.
        if (k == kNiveis && !ded) {
          // Annulments count as negative here: 100 in MES_SEM_ANU, -20 in MES_ANU and -5 in
          // ANTERIOR_ANU add 80 to Mes, 20 to MesAnu and 25 to AtualAnu.
          l.Mes += mesSemAnu + mesAnu;
          l.MesAnu -= mesAnu;
          l.AtualAnu -= anteriorAnu + mesAnu;
        }
      }
    }
  }
  q.Close();

  QueryAnexo10.setFields({QStringLiteral("NIVEL"), QStringLiteral("N1"), QStringLiteral("NOME1"),
                          QStringLiteral("ORCADA_INICIAL"), QStringLiteral("ORCADA_ATUAL"),
                          QStringLiteral("ATUAL"), QStringLiteral("SALDO"),
                          QStringLiteral("SALDO_ORCADA_ATUAL"), QStringLiteral("SALDO_ATUAL"),
                          QStringLiteral("MES_ANU"), QStringLiteral("ATUAL_ANU"), QStringLiteral("MES"),
                          QStringLiteral("DIF_MAIS"), QStringLiteral("DIF_MENOS")});
  const Currency zero;
  auto v = [](Currency c) { return QVariant::fromValue(c); };
  for (const auto& [chave, s] : linhas) {
    const QString& codigo = std::get<0>(chave);
    const int nivel = std::get<1>(chave);
    const QString& titulo = std::get<2>(chave);
    const bool ultimo = nivel == kNiveis;
    // The values follow the order of setFields. The three SALDO fields are zero above the last
    // level, where lines repeat the amounts of the levels below them.
    QueryAnexo10.appendRow({nivel, codigo, titulo, v(s.OrcadaInicial), v(s.OrcadaAtual), v(s.Atual),
                            v(ultimo ? s.OrcadaAtual - s.Atual : zero), v(ultimo ? s.OrcadaAtual : zero),
                            v(ultimo ? s.Atual : zero), v(s.MesAnu), v(s.AtualAnu), v(s.Mes),
                            v(s.Diferenca > zero ? s.Diferenca : zero),
                            v(s.Diferenca < zero ? zero - s.Diferenca : zero)});
  }
  // The general difference comes from the totals, not from the lines.
  const Currency d = SomaOrcadoAtual - SomaArrecAteMes;
  // A forecast of 1000 with 900 collected sets Soma4 to 100; with 1200 collected, Soma3 becomes
  // 200. When they are equal both stay zero.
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
  // Nothing is read or written to the database by the steps below if Prepara refuses the
  // parameters.
  if (!Prepara(m)) return;
  FFiltro = AVarFILTROR;
  TAguardeVista aguarde;
  leLinhas();
  CompletaDeducoes();

  // The result is used without a null test, so the names must match those given in montaCorpo.
  auto rotulo = [this](const char* nome) { return Relatorio.element(QString::fromLatin1(nome)); };
  const QString fmt = QStringLiteral("#,##0.00");
  rotulo("ppLabOrcado")->Text = DisplayFormat::formatFloat(fmt, SomaOrcadoInicial);
  rotulo("ppLabOrcadoAtualizado")->Text = DisplayFormat::formatFloat(fmt, SomaOrcadoAtual);
  rotulo("ppLabArrecAteMes")->Text = DisplayFormat::formatFloat(fmt, SomaArrecAteMes);
  rotulo("ppLabMais")->Text = DisplayFormat::formatFloat(fmt, Soma3);
  rotulo("ppLabdifMenos")->Text = DisplayFormat::formatFloat(fmt, Soma4);
  // Only one of the two difference totals shows; a zero difference appears as 0.00 under PARA
  // MAIS.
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
  // Points into the data module, which the window owns, so the module has to live as long as the
  // base window uses the report.
  Relatorio = &_DmDados->Relatorio;
  Imprime = [this](const TParametrosFiltro& p) { ImprimeConsolidado(p); };
}

TFrmConsRecOrc::~TFrmConsRecOrc() = default;

void TFrmConsRecOrc::ImprimeConsolidado(const TParametrosFiltro& p) {
  // A new filter builder for each print keeps conditions of an earlier period from carrying over.
  _MontaFiltroBal = TMontaFiltroBal::New();
  _MontaFiltroBal->SetFiltroDifFinalizacao(true);
  _MontaFiltroBal->SetConexao(&FConexaoRec);
  QString fim = p.DataFinal;
  fim.replace(u'/', u'.');
  const QString ini = QString(p.DataInicial).replace(u'/', u'.');
  TFiltroSQL filtro;
  // Without a valid end date the filter stays empty and Imprimir is still called, which gives the
  // message for a blank date.
  if (QDate::fromString(fim.trimmed(), QStringLiteral("dd.MM.yyyy")).isValid()) {
    _MontaFiltroBal->SetFiltroDifFinalizacaoDtFim(fim.trimmed());
    filtro = _MontaFiltroBal->MontaFiltroBal(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
                                             QStringLiteral("RECDIS"), false, QString());
  }
  // The filter arrives with its leading " AND ".
  filtro.Sql = filtro.Sql.trimmed();
  // SQL() adds its own " AND (", so "AND X" must become "X"; otherwise the query would read "AND
  // (AND X)".
  if (filtro.Sql.startsWith(QStringLiteral("AND "), Qt::CaseInsensitive)) filtro.Sql = filtro.Sql.mid(4);
  _DmDados->ArquivoPDF = ArquivoPDF;
  _DmDados->Imprimir(ini.trimmed(), fim.trimmed(), filtro, p.RegionEsq, p.RegionCen, p.RegionDir);
}
