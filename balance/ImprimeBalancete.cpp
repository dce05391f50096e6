/*
 * Lays out and prints the trial balance, its annual form for Pernambuco and the list of
 * inconsistencies, and writes the Annex 35 data set. Each print fills FDados, builds a local
 * TReport, hands it to FRelatorio with assignLayout and sends that to ImprimeRelatorio. The
 * request p carries the choices made on screen, while FDm holds the rows, totals and legend. The
 * two balance prints load the signatures first, because the header data or the summary copies
 * them. After the main print, FRelatorio and FDados are used again for the exported copies, so
 * both must stay as printed until then.
 */
#include "balance/ImprimeBalancete.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "balance/TDmBalanceteAUDESP.h"
#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/reporting/DisplayFormat.h"
#include "core/reporting/FuncoesAnexo.h"
#include "core/reporting/ImprimeRelatorio.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/Mensagens.h"
#include "core/ui/ExportaRelatorio.h"

namespace {

// carregaLinhas appends its values by position, so a field added or moved here must be added or
// moved there as well.
const QStringList kCampos = {"BALCO",
                             "UG",
                             "GRUPO",
                             "ISF",
                             "GR_ISF",
                             "D_C",
                             "CC",
                             "TITCO",
                             "TIPO",
                             "SALDO_INICIAL",
                             "DEBIT",
                             "CREDI",
                             "SALDO_FINAL",
                             "SALDO_INICIAL_D",
                             "SALDO_INICIAL_C",
                             "SALDO_FINAL_D",
                             "SALDO_FINAL_C",
                             "LINHA",
                             "CHAVE_CC"};

// CHAVE_CC stands in both lists because the subreport is linked by that one name. carregaDetalhe
// fills the fields in this order.
const QStringList kCamposDetalhe = {"CHAVE_CC", "CORRENTE", "SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL"};

// The key that ties a current account to its row of the balance.
QString chaveDetalhe(const QString& balco, int ug, const QString& isf) {
  // Account 111 of entity 2 with ISF F gives "111|2|F". Balance rows and current accounts must
  // both build the key here, or the subreport finds no match.
  return balco + u'|' + QString::number(ug) + u'|' + isf;
}

// Builds an amount cell aligned to the right edge, left + largura, so that figures of different
// lengths line up under their column title.
TReportElement valor(const QString& nome, const QString& campo, double left, double top, double largura,
                     const char* formato, double fonte) {
  TReportElement e = TReportElement::dbText(nome, campo, left, top, largura);
  e.DisplayFormat = QString::fromLatin1(formato);
  e.Alignment = TTextAlign::Right;
  e.Font.Size = fonte;
  return e;
}

TReportElement rotulo(const char* nome, const QString& texto, double left, double top, double largura,
                      double fonte, TTextAlign a = TTextAlign::Left, double altura = 4) {
  TReportElement e = TReportElement::label(QString::fromLatin1(nome), texto, left, top, largura, altura);
  e.Font.Size = fonte;
  e.Alignment = a;
  return e;
}

// Grey shading behind a detail row. Both balance layouts add it before the texts, and
// eventoDetalhe shows it only on rows whose LINHA is 1.
TReportElement fundoAlternado(double largura, double altura) {
  TReportElement e = TReportElement::label(QStringLiteral("FUNDO"), {}, 0, 0, largura, altura);
  e.Kind = TElementKind::Shape;
  e.BrushColor = e.PenColor = QColor(238, 238, 238);
  return e;
}

// Title position and code size follow the length of the chart's codes and
// the kind of account; synthetic titles are bold.
TBandEvent eventoDetalhe(int tamanhoConta) {
  // The length is captured by value because the handler runs during printing, long after this
  // function has returned. Without a pipeline there is no row to read and the layout stays as it
  // is.
  return [tamanhoConta](TReportBand& b, IReportPipeline* d) {
    if (!d) return;
    const bool analitica = d->value(QStringLiteral("TIPO")).toString() == u"A";
    const bool curto = tamanhoConta <= 12;
    if (TReportElement* f = b.element(QStringLiteral("FUNDO")))
      f->Visible = d->value(QStringLiteral("LINHA")).toInt() == 1;
    // Each element is looked up and tested because the layouts differ: the Pernambuco one has no
    // CC or PPENT, yet uses this same handler.
    if (TReportElement* t = b.element(QStringLiteral("TITCO"))) {
      // These values replace the position given in the layout. With codes of up to 12 characters
      // an analytic title starts at 31.75 and a synthetic one at 29.21; longer codes move them to
      // 33.02 and 31.75.
      t->Left = curto ? (analitica ? 31.75 : 29.21) : (analitica ? 33.02 : 31.75);
      t->Font.Bold = !analitica;
      t->Font.Size = 6;
    }
    // Codes longer than 12 characters need the room of the CC column, so CC is hidden and the code
    // drops from size 7 to 6.
    if (TReportElement* c = b.element(QStringLiteral("CC"))) c->Visible = curto;
    if (TReportElement* c = b.element(QStringLiteral("BALCO"))) c->Font.Size = curto ? 7 : 6;
    if (TReportElement* u = b.element(QStringLiteral("PPENT"))) u->Left = curto ? 84 : 27.94;
  };
}

}  // namespace

// Finds the first row whose inclusive range holds the year: 2011 falls in 2010 to 2012 and gives
// nº 905/2009. A year outside the table gets the text after the loop, so a new exercise with its
// own rule needs a row of its own.
QString TImprimeBalancete::ResolucaoPI(int ano) {
  struct R {
    int de, ate;
    const char* texto;
  };
  static const R kTextos[] = {
      {2009, 2009, "Anexos - Resolução nº 1.804/2008"},
      {2010, 2012, "Anexos - Resolução nº 905/2009"},
      {2013, 2013, "Anexos - Resolução nº 32/2012"},
      {2014, 2015, "Anexos - Resolução nº 09/2014"},
      {2016, 2016, "Anexos - Resolução nº 39/2015"},
      {2017, 2017, "Anexos - Resolução nº 27/2016"},
      {2018, 2018, "Anexos - Instrução Normativa nº 09/2017"},
      {2019, 2019, "Anexos - Instrução Normativa nº 09/2018"},
      {2020, 2020, "Anexos - Instrução Normativa nº 07/2019"},
      {2021, 2021, "Anexos - Instrução Normativa nº 07/2020"},
      {2022, 2022, "Anexos - Instrução Normativa nº 05/2021"},
      {2023, 2023, "Anexos - Instrução Normativa nº 06/2022"},
      {2024, 2024, "Anexos - Instrução Normativa nº 05/2023"},
  };
  for (const R& r : kTextos)
    if (ano >= r.de && ano <= r.ate) return QString::fromUtf8(r.texto);
  return QStringLiteral("Anexos - Resolução nº 1.605/2007");
}

// Starts from the month text of the request and changes it only for items 14 and 15 of the month
// list, depending on the entity's TIPO. Without an entity no query runs and the text is returned
// unchanged.
QString TImprimeBalancete::TituloMes(const TPedidoImpressaoBalancete& p) {
  const QString ent = p.EDITEMPRESA.trimmed();
  if (ent.isEmpty()) return p.RZMESTEXT;
  TFDConnection& c = *FDm.Contexto().Conexao;
  TFDQuery q(&c);
  q.setSQL(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent.toInt());
  q.Open();
  // An entity that is not found counts as type 0 and so follows the path of the entities that are
  // not type 8.
  const int tipo = q.Eof() ? 0 : q.Fields(0).AsInteger();
  q.Close();
  // Returns false when FINAL has no row, which leaves the caller's text empty and sends it back to
  // the plain month text.
  auto dataFinal = [&c](QString* data) {
    TFDQuery f(&c);
    f.setSQL(QStringLiteral("SELECT DATA FROM FINAL"));
    f.Open();
    if (f.Eof()) return false;
    *data = f.Fields(0).AsString().trimmed();
    return true;
  };
  QString data;
  if (tipo == 8 && p.RzMesITEMINDEX == 14) {
    if (!dataFinal(&data)) return p.RZMESTEXT;
    // With DATA as dd/mm/yyyy, positions 3 and 4 hold the month: 06 gives the first semester, 12
    // the second, and any other value keeps the month text.
    const QString mes = data.mid(3, 2);
    if (mes == u"06") return QStringLiteral("1º Semestre");
    if (mes == u"12") return QStringLiteral("2º Semestre");
    return p.RZMESTEXT;
  }
  // Item 15 adds the closing date: in parentheses for type 8, after "até" for the others. If the
  // date can't be read, the condition fails and the plain text below is returned.
  if (p.RzMesITEMINDEX == 15 && dataFinal(&data))
    return tipo == 8 ? p.RZMESTEXT + u'(' + data + u')' : p.RZMESTEXT + QStringLiteral(" até ") + data;
  return p.RZMESTEXT;
}

// Gathers the client lines and the signatures for a print. The signatures are copied from the
// member, so CarregaAssinaturas must have run before this call when they are to be printed. With
// no row found, the client texts stay empty.
TCabecalhoImpressao TImprimeBalancete::Cabecalho(const TPedidoImpressaoBalancete& p) {
  TFDConnection& c = *FDm.Contexto().Conexao;
  TCabecalhoImpressao r;
  r.Assinaturas = Assinaturas;
  TFDQuery q(&c);
  bool propria = false;
  const QString ent = p.EDITEMPRESA.trimmed();
  // Only the isolated type (item 0) with an entity can print under the entity's own name, and only
  // when its MNOME is "T".
  if (p.COMBOTIPOITEMINDEX == 0 && !ent.isEmpty()) {
    q.setSQL(QStringLiteral("SELECT MNOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent.toInt());
    q.Open();
    propria = !q.Eof() && q.Fields(0).AsString().trimmed() == u"T";
    q.Close();
  }
  // Both queries return name, address, CNPJ and exercise in the same order, because the fields are
  // read by position below. The exercise comes from cadcli in either case.
  if (propria) {
    q.setSQL(QStringLiteral(
        "select nome as clnt1, endereco as endere, cnpj as cgc, (select first 1 mexer from cadcli) mexer "
        "from tabempresa where empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent.toInt());
  } else {
    q.setSQL(QStringLiteral("select first 1 CLNT1, ENDERE, CGC, MEXER from cadcli"));
  }
  q.Open();
  if (!q.Eof()) {
    r.CLNT1 = q.Fields(0).AsString().trimmed();
    r.ENDERE = q.Fields(1).AsString().trimmed();
    r.CGC = q.Fields(2).AsString().trimmed();
    r.MEXER = q.Fields(3).AsString().trimmed();
  }
  return r;
}

// Checks that a balance is open and, while the entity panel is shown, that the entity typed is the
// one last viewed. Otherwise the header would name one entity over the rows of another. The
// comparison is between texts, so 1 and 0001 count as different.
bool TImprimeBalancete::podeImprimir(const TPedidoImpressaoBalancete& p, const QString& mensagem) {
  if (!FDm.Aberto()) {
    Aviso(mensagem, TMsgDlgType::mtInformation);
    return false;
  }
  if (p.PAINELEMPRESAVISIBLE && p.EDITEMPRESA.trimmed() != FDm.FUltimaUGVisualizada) {
    Aviso(QStringLiteral("<p>Com a troca da <em>Entidade</em>, clique em <b>[Visualizar]</b> antes<br/>de "
                         "continuar com a impressão!</p>"),
          TMsgDlgType::mtWarning);
    return false;
  }
  return true;
}

// Copies the module's rows into FDados. A null indices takes every row; otherwise only the given
// positions are taken, in the given order, and an empty list prints no rows. With soUG0, rows of
// other entities are left out.
void TImprimeBalancete::carregaLinhas(const std::vector<int>* indices, bool soUG0) {
  FDados.setFields(kCampos);
  const auto& todas = FDm.Linhas();
  std::vector<int> ids;
  if (indices)
    ids = *indices;
  else
    for (size_t i = 0; i < todas.size(); ++i) ids.push_back(static_cast<int>(i));
  // Counts the rows appended, not the rows visited, so the shading still alternates when soUG0
  // skips some: entities 5, 0, 0 give LINHA 0 and 1 to the last two.
  int n = 0;
  for (int i : ids) {
    // at() throws on a position outside the rows, so indices must come from the current
    // FDm.Linhas().
    const TLinhaBalancete& l = todas.at(static_cast<size_t>(i));
    if (soUG0 && l.UG != 0) continue;
    FDados.appendRow({l.BALCO, l.UG, l.GRUPO, l.ISF, l.GRUPO + u'/' + l.ISF, l.D_C, l.CC(), l.TITCO, l.TIPO,
                      ValorRelatorio(l.SALDO_INICIAL), ValorRelatorio(l.DEBIT), ValorRelatorio(l.CREDI),
                      ValorRelatorio(l.SALDO_FINAL), ValorRelatorio(l.SALDO_INICIAL_D()),
                      ValorRelatorio(l.SALDO_INICIAL_C()), ValorRelatorio(l.SALDO_FINAL_D()),
                      ValorRelatorio(l.SALDO_FINAL_C()), n++ % 2, chaveDetalhe(l.BALCO, l.UG, l.ISF)});
  }
}

// The fields are set before the flag is tested, so the linked subreport has a pipeline with its
// fields even when no detail was asked for. perguntaDetalhe must run first: it sets the flag and
// has the module load the accounts read here.
void TImprimeBalancete::carregaDetalhe() {
  FDetalhe.setFields(kCamposDetalhe);
  if (!FMostraDetalhe) return;
  for (const TContaCorrente& c : FDm.cdsCredor())
    FDetalhe.appendRow({chaveDetalhe(c.BALCO, c.UG, c.ISF), c.CORRENTE, ValorRelatorio(c.SALDO_INICIAL),
                        ValorRelatorio(c.DEBIT), ValorRelatorio(c.CREDI), ValorRelatorio(c.SALDO_FINAL)});
}

// Reads the signatures of the entity through the LeAssinaturas callback. Without that callback,
// Assinaturas keeps what was there before.
void TImprimeBalancete::CarregaAssinaturas(const TPedidoImpressaoBalancete& p) {
  if (!LeAssinaturas) return;
  const QString ent = p.EDITEMPRESA.trimmed();
  // The key is the number without leading zeros: both "12" and "0012" give "12". With no entity,
  // or with its panel hidden, the key is "0".
  const QString chave = !ent.isEmpty() && p.PAINELEMPRESAVISIBLE
                            ? QString::number(ZerosEsquerda(ent, 4).toInt())
                            : QStringLiteral("0");
  Assinaturas = {};
  // A failed read may have filled part of the array, so it is cleared again before going on.
  if (!LeAssinaturas(chave, Assinaturas)) {
    // No definition: the signature window, then the print without them.
    Assinaturas = {};
    if (DefineAssinaturas) DefineAssinaturas();
  }
}

// Decides whether the current accounts are printed under the rows. Returns false only when the
// user chose to configure, which ends the print; with no current accounts there is nothing to ask.
bool TImprimeBalancete::perguntaDetalhe(const TPedidoImpressaoBalancete& p) {
  // Reset first, so that a "yes" from an earlier print doesn't carry over when this one returns
  // early.
  FMostraDetalhe = false;
  if (!FDm.ExisteContaCorrente()) return true;
  TMessageRequest pergunta{QStringLiteral("Imprimir?"),
                           QStringLiteral("Deseja detalhar \"Conta corrente\" no balancete?"),
                           TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel, mbYes};
  // The Cancel button carries the caption "&Configurar", which is why mrCancel below means
  // configure and not give up.
  pergunta.ButtonCaptions = {{mbYes, QStringLiteral("&Sim")},
                             {mbNo, QStringLiteral("&Não")},
                             {mbCancel, QStringLiteral("&Configurar")}};
  const int r = messageService().Show(pergunta);
  if (r == mrCancel) {
    // "&Configurar": the choice of the detailed accounts; nothing prints and
    // the detail stays on for the next print.
    FDm.FILTRAR_DETALHE = true;
    if (ConfiguraDetalhe) ConfiguraDetalhe();
    return false;
  }
  FMostraDetalhe = r == mrYes;
  FDm.FILTRAR_DETALHE = FMostraDetalhe;
  // The accounts are loaded with the entity, month, type and filters of this request, so that the
  // detail matches the rows being printed. This happens for "no" as well as for "yes".
  FDm.CARREGA_SQL_CREDOR(p.EDITEMPRESA, p.RzMesITEMINDEX, p.COMBOTIPOITEMINDEX, p.PAINELGRUPOVISIBLE,
                         p.EDGRUPOTEXT, p.EDFILTRACONTATEXT);
  return true;
}

// Sends the printed balance on: first to the Publica callback, if set, then, for clients of Piauí,
// as a PDF in the portal folder. It exports FRelatorio as it stands, so it must run after the
// print and before another report is laid out.
void TImprimeBalancete::publica(const TPedidoImpressaoBalancete& p, const QString& titulo) {
  Q_UNUSED(titulo);
  // The print has already walked through FDados, so it goes back to the first row before each
  // export. The closure keeps this, so a receiver that calls it later needs this object alive and
  // FRelatorio unchanged.
  auto exporta = [this](const QString& arquivo) {
    FDados.first();
    return ExportaPDFPortal(FRelatorio, arquivo);
  };
  if (Publica) {
    static const char* const kSiglas[] = {"BAL_VERIFIC", "BAL_VERIFIC_CONJ", "BAL_VERIFIC_CONS"};
    static const char* const kTitulos[] = {"-BALANCETE CONTA CONTABIL ISOLADO",
                                           "-BALANCETE CONTA CONTABIL CONJUNTO",
                                           "-BALANCETE CONTA CONTABIL CONSOLIDADO"};
    // Keeps the index within the three entries of both tables; a list with nothing selected (-1)
    // is treated as isolated.
    const int tipo = std::clamp(p.COMBOTIPOITEMINDEX, 0, 2);
    TPublicacaoBalancete w;
    // Only the isolated balance belongs to one entity; the other two types are published without
    // one.
    w.ENTIDADE = tipo == 0 ? p.EDITEMPRESA : QString();
    w.SIGLA = QString::fromLatin1(kSiglas[tipo]);
    w.SUBGRUPO = QStringLiteral("RELPRESTACAO");
    w.TITULO = QString::fromLatin1(kTitulos[tipo]);
    // The item number is padded to two digits, so item 3 gives "03-" followed by the month text.
    w.PERIODO = QStringLiteral("%1-").arg(p.RzMesITEMINDEX, 2, 10, QLatin1Char('0')) + p.RZMESTEXT;
    w.Relatorio = exporta;
    Publica(w);
  }
  const TClienteTCE& cli = FDm.Contexto().Cliente;
  if (cli.EST.trimmed().toUpper() != u"PI" || !CaminhoBase) return;
  // The court's copy, under the application folder; the name carries only
  // the letters and digits of the month's first two characters.
  QString mes;
  // The first two characters may hold a sign not wanted in a file name: a text beginning with "1/"
  // gives "1", and the file is TCEPI_ANX16_1.PDF.
  for (QChar ch : p.RZMESTEXT.left(2))
    if (ch.isLetterOrNumber()) mes += ch;
  const QString pasta = QDir(CaminhoBase(QStringLiteral("AP"))).filePath(QStringLiteral("PORTAL/PI"));
  if (!QDir().mkpath(pasta)) {
    Aviso(QStringLiteral("Não foi possível criar a pasta \"") + QDir::toNativeSeparators(pasta) +
              QStringLiteral("\"!"),
          TMsgDlgType::mtError);
    return;
  }
  const QString arquivo = QDir(pasta).filePath(QStringLiteral("TCEPI_ANX16_") + mes + QStringLiteral(".PDF"));
  // The export comes first in the condition, so the court's copy is announced only once its file
  // has been written. Without the callback the PDF is still saved.
  if (exporta(arquivo) && PublicaTCE)
    PublicaTCE(QStringLiteral("RELPRESTACAO"), QStringLiteral("ANX16"),
               QStringLiteral("TCE - Anexo 16 - Demonstrativo Analítico"), p.RZMESTEXT, arquivo);
}

// Prints the trial balance, with an optional subreport of current accounts, and then publishes it.
// Returns false when the check fails or the user goes to configure, before anything is laid out.
// linhas limits the rows printed; null prints them all.
bool TImprimeBalancete::IMPRIMIR_BALANCETE(const TPedidoImpressaoBalancete& p,
                                           const std::vector<int>* linhas) {
  CarregaAssinaturas(p);
  if (!podeImprimir(p, QStringLiteral("Antes de imprimir clique primeiramente no botão visualizar!")))
    return false;
  // The question must come before carregaDetalhe, which reads both the answer and the accounts
  // loaded by it.
  if (!perguntaDetalhe(p)) return false;
  carregaDetalhe();
  const TContextoBalancete& ctx = FDm.Contexto();
  const TClienteTCE& cli = ctx.Cliente;
  const bool piaui = Usa_SAGRES_PI(cli);
  carregaLinhas(linhas, false);

  TReport r;
  r.Name = QStringLiteral("RELATORIO");
  const double w = r.Page.printableWidth();
  const TCabecalhoImpressao cab = Cabecalho(p);
  r.Title = Usa_SIGA(cli) ? QStringLiteral("Demonstrativo de Contas do Razão - DCR") : p.COMBOTIPOTEXT;

  TReportBand& h = r.PageHeader;
  // y runs down the header from here. The client block ends at 16.5, the Piauí lines add 10 and
  // the titles 15.5, so the column line sits at 32, or at 42 for Piauí.
  double y = BlocoCliente(h, cab, w);
  h.add(TReportElement::systemVariable("PAGINA", TSystemVariable::PageNoDesc, w - 45, 0, 45,
                                       TTextAlign::Right))
      .Font.Size = 11;
  if (piaui) {
    h.add(TReportElement::line("ppLinha", y, w));
    h.add(rotulo("ppresolucao", ResolucaoPI(cli.MEXER), 0, y + 0.5, w, 10, TTextAlign::Center, 4.5));
    h.add(rotulo("ppAnaliticoPI", QStringLiteral("DEMONSTRATIVO ANALÍTICO"), 0, y + 5, w, 11,
                 TTextAlign::Center, 5));
    y += 10;
  }
  QString titulo = r.Title;
  if (piaui && p.COMBOTIPOITEMINDEX == 0)
    titulo = p.COMBOTIPOTEXT + QStringLiteral(" - ") + p.LABELEMPRESACaption;
  h.add(rotulo("Tit2", titulo, 0, y, w, 11, TTextAlign::Center, 5)).Font.Bold = true;
  h.add(rotulo("PPMES", TituloMes(p), 0, y + 5, w, 11, TTextAlign::Center, 5));
  const QString ug = p.PAINELEMPRESAVISIBLE
                         ? p.LABELEMPRESACaption + QStringLiteral(" (UG:") + p.EDITEMPRESA + u')'
                         : QString();
  h.add(rotulo("PPUG", ug, 0, y + 10, w, 11, TTextAlign::Center, 5));
  y += 15.5;
  h.add(TReportElement::line("LINHA_TITULOS", y, w));
  // Columns: code, title, entity, group/ISF, nature and four amounts.
  const double xUG = 84, xGR = 90, xDC = 98, xA = w - 4 * 24;
  // The amounts are placed from the right margin: four columns of 24 start at w - 96 and the last
  // ends at w. The detail, the subreport and the totals use the same positions, so a change here
  // has to be made in all of them.
  const std::tuple<const char*, double, double, TTextAlign> colunas[] = {
      {"C O N T A", 0, 22, TTextAlign::Left},
      {"T I T U L O S", 31.75, 50, TTextAlign::Left},
      {"E N T.", xUG, 7, TTextAlign::Left},
      {"GR/ISF", xGR, 8, TTextAlign::Left},
      {"D_C", xDC, 5, TTextAlign::Left},
      {"SALDO ANTERIOR", xA, 24, TTextAlign::Right},
      {"DÉBITO", xA + 24, 24, TTextAlign::Right},
      {"CRÉDITO", xA + 48, 24, TTextAlign::Right},
      {"SALDO ATUAL", xA + 72, 24, TTextAlign::Right}};
  int k = 0;
  for (const auto& [texto, x, largura, a] : colunas) {
    TReportElement e = rotulo("COL", QString::fromUtf8(texto), x, y + 0.5, largura, 7, a);
    // rotulo gave each title the name "COL"; the counter makes the names distinct, COL0 to COL8.
    e.Name = QStringLiteral("COL%1").arg(k++);
    h.add(e);
  }
  h.add(TReportElement::line("LINHA_COLUNAS", y + 4.5, w));
  h.Height = y + 5;

  TReportBand& d = r.Detail;
  d.Height = 3.5;
  d.Stretch = true;
  d.add(fundoAlternado(w, 3.5));
  d.add(TReportElement::dbText("BALCO", "BALCO", 0, 0, 22)).Font.Size = 7;
  d.add(TReportElement::dbText("CC", "CC", 22, 0, 9)).Font.Size = 6;
  // The width stops 0.75 short of the entity column: 31.75 + 51.5 = 83.25 against 84. A longer
  // title wraps and stretches the row instead of running into the entity.
  TReportElement& t = d.add(TReportElement::dbText("TITCO", "TITCO", 31.75, 0, xUG - 32.5, 3.5));
  t.WordWrap = t.Stretch = true;
  d.add(TReportElement::dbText("PPENT", "UG", xUG, 0, 6)).Font.Size = 7;
  d.add(TReportElement::dbText("GR_ISF", "GR_ISF", xGR, 0, 8)).Font.Size = 7;
  d.add(TReportElement::dbText("D_C", "D_C", xDC, 0, 5)).Font.Size = 7;
  // The second section is for negative values: they print in parentheses, without a minus sign.
  const char* kFmt = "#,0.00;(#,0.00)";
  const char* const campos[] = {"SALDO_INICIAL", "DEBIT", "CREDI", "SALDO_FINAL"};
  for (int i = 0; i < 4; ++i)
    d.add(valor(QString::fromLatin1(campos[i]), QString::fromLatin1(campos[i]), xA + 24 * i, 0, 24, kFmt, 7));
  d.BeforePrint = eventoDetalhe(ctx.TamanhoConta);
  // Under the title, the current accounts of the row (accounts chosen for
  // detailing, when the user asked for the detail).
  auto sub = std::make_shared<TReport>();
  // The subreport takes the page of the main report and the same amount positions, so its figures
  // fall under those of the account. Its texts are one size smaller.
  sub->Name = QStringLiteral("PPSUBDETALHE");
  sub->Page = r.Page;
  sub->Detail.Height = 3;
  sub->Detail.Stretch = true;
  TReportElement& cc =
      sub->Detail.add(TReportElement::dbText("CORRENTE", "CORRENTE", 31.75, 0, xA - 32.5, 3));
  cc.WordWrap = cc.Stretch = true;
  cc.Font.Size = 6;
  for (int i = 0; i < 4; ++i)
    sub->Detail.add(valor(QStringLiteral("SUB_") + QString::fromLatin1(campos[i]),
                          QString::fromLatin1(campos[i]), xA + 24 * i, 0, 24, kFmt, 6));
  // The pipeline is attached by address. FDetalhe is a member and so outlives this function,
  // unlike the local r.
  sub->setPipeline(&FDetalhe);
  TReportElement detalhe = TReportElement::label(QStringLiteral("PPSUBDETALHE"), {}, 0, 3.5, w, 3);
  detalhe.Kind = TElementKind::SubReport;
  detalhe.Child = sub;
  // The field has the same name on both sides, so for each balance row only the accounts with an
  // equal CHAVE_CC are printed.
  detalhe.Field = detalhe.LinkField = QStringLiteral("CHAVE_CC");
  // Both flags are needed: when no current account exists, perguntaDetalhe returns early without
  // touching FILTRAR_DETALHE, which may still be true from before.
  detalhe.Visible = FMostraDetalhe && FDm.FILTRAR_DETALHE;
  d.add(detalhe);

  r.PageFooter.Height = 1.5;
  r.PageFooter.add(TReportElement::line("RODAPE", 0.5, w));

  // Summary: the totals (not when an account prefix filters the rows), the
  // entity legend and the signatures.
  TReportBand& s = r.Summary;
  // ys is the next free height in the summary. With totals and a legend of two entities it goes 1,
  // 7, 11, 14.5, 18, and the last value becomes the height of the band.
  double ys = 1;
  if (p.EDFILTRACONTATEXT.trimmed().isEmpty()) {
    // The totals come ready from the module and are printed as fixed text; they are not added up
    // from the rows in FDados.
    const TTotaisBalancete& tot = FDm.Totais();
    const Currency v[] = {tot.SALDO_INICIAL, tot.DEBIT, tot.CREDI, tot.SALDO_FINAL};
    s.add(rotulo("LBL_TOTAL", QStringLiteral("T O T A I S"), 31.75, ys, 40, 8)).Font.Bold = true;
    for (int i = 0; i < 4; ++i) {
      TReportElement e =
          rotulo("TOTAL", DisplayFormat::formatFloat(QStringLiteral("#,0.00;-#,0.00"), v[i].rounded(2)),
                 xA + 24 * i, ys, 24, 8, TTextAlign::Right);
      e.Name = QStringLiteral("TOTAL_") + QString::fromLatin1(campos[i]);
      s.add(e);
    }
    ys += 6;
  }
  const auto& legenda = FDm.Legenda();
  if (!legenda.empty()) {
    s.add(rotulo("LEGENDA", QStringLiteral("* ENT. (Lista de Entidades)"), 0, ys, 80, 7)).Font.Bold = true;
    ys += 4;
    for (const TLegendaEntidade& e : legenda) {
      s.add(rotulo("LEG_EMPRESA", e.EMPRESA, 0, ys, 10, 7));
      s.add(rotulo("LEG_NOME", e.NOME, 10, ys, 150, 7));
      ys += 3.5;
    }
  }
  s.Height = ys;

  // r is local, while FRelatorio must survive for publica. The signatures go in after the layout,
  // since they are placed below what the summary already holds, and the rows are attached and
  // rewound last.
  FRelatorio.assignLayout(r);
  FRelatorio.Detail.BeforePrint = r.Detail.BeforePrint;
  AdicionaAssinaturas(FRelatorio, FAssinaturas, cab);
  FRelatorio.setPipeline(&FDados);
  FDados.first();
  ImprimeRelatorio(FRelatorio, ArquivoPDF);
  // The conditions run from left to right, so Annex 35 is written only for Mato Grosso do Sul,
  // with the year-to-date text and a document store defined. A failed write gives a warning, but
  // the balance is already printed and publication goes on.
  if (cli.EST.trimmed().toUpper() == u"MS" && p.RZMESTEXT == u"Acumulado do Ano" && Documentos.Definido() &&
      !GravaAnexo35(FDm, p.EDITEMPRESA, Documentos))
    Aviso(QStringLiteral("Não foi possível gravar o documento \"BG_XML_35.XML\" do Anexo 35!"),
          TMsgDlgType::mtError);
  publica(p, titulo);
  return true;
}

// Prints the annual balance in landscape, with debit and credit sides in separate columns. It asks
// nothing about current accounts, has no client block and publishes nothing; from the header data
// it needs the signatures alone.
bool TImprimeBalancete::IMPRIMIR_BALANCETE_PE_ANX7(const TPedidoImpressaoBalancete& p) {
  CarregaAssinaturas(p);
  if (!podeImprimir(p, QStringLiteral("Antes de imprimir clique primeiramente no botão visualizar|!")))
    return false;
  const TContextoBalancete& ctx = FDm.Contexto();
  // Without the entity panel only the total lines (UG 0) print.
  carregaLinhas(nullptr, !p.PAINELEMPRESAVISIBLE);
  TCabecalhoImpressao cab;
  cab.Assinaturas = Assinaturas;

  TReport r;
  r.Name = QStringLiteral("RELPEANX7");
  r.Title = QStringLiteral("BALANCETE DE VERIFICAÇÃO ANUAL DE FINAL DE EXERCÍCIO");
  r.Page.Orientation = TPageOrientation::Landscape;
  const double w = r.Page.printableWidth();
  const int ano = ctx.Cliente.MEXER;
  TReportBand& h = r.PageHeader;
  h.add(rotulo("TRIBUNAL", QStringLiteral("TRIBUNAL DE CONTAS"), 0, 0, w, 10, TTextAlign::Center, 4.5))
      .Font.Bold = true;
  h.add(rotulo("ESTADO", QStringLiteral("ESTADO DE PERNAMBUCO"), 0, 4.5, w, 9, TTextAlign::Center));
  h.add(rotulo("TITULO", r.Title, 0, 9, w, 10, TTextAlign::Center, 4.5)).Font.Bold = true;
  h.add(rotulo("ppAnexoTC", RetornaAnexoTC(ano, 0), w - 60, 0, 60, 9, TTextAlign::Right));
  h.add(rotulo("ppLabel28", RetornaAnexoTC(ano, 2), w - 60, 4.5, 60, 9, TTextAlign::Right));
  h.add(rotulo("ppResolucaoPE", RetornaAnexoTC(ano, 1), 0, 14, w, 8, TTextAlign::Center));
  h.add(TReportElement::systemVariable("PAGINA", TSystemVariable::PageNoDesc, w - 45, 9, 45,
                                       TTextAlign::Right))
      .Font.Size = 8;
  h.add(rotulo("NomeEntANX7", p.LABELEMPRESACaption, 0, 18.5, w, 9, TTextAlign::Left, 4.5)).Font.Bold = true;
  // Six columns of 27 take 162 from the right margin; the code and title get what is left.
  const double xA = w - 6 * 27;
  h.add(TReportElement::line("L1", 23.5, w));
  h.add(rotulo("GRUPO_CONTA", QStringLiteral("Conta Contábil (Classes 1 a 8)"), 0, 24, xA, 7,
               TTextAlign::Center));
  const char* const grupos[] = {"Saldo inicial do exercício", "Movimentação do exercício",
                                "Saldo final do exercício"};
  const char* const sub[] = {"Devedor", "Credor", "Débito", "Crédito", "Devedor", "Credor"};
  // Each group title is 54 wide and so spans two of the columns below: the second group starts at
  // xA + 54, over "Débito" and "Crédito".
  for (int i = 0; i < 3; ++i) {
    TReportElement e =
        rotulo("GRUPO", QString::fromUtf8(grupos[i]), xA + 54 * i, 24, 54, 7, TTextAlign::Center);
    e.Name = QStringLiteral("GRUPO%1").arg(i);
    h.add(e);
  }
  h.add(rotulo("COL_CODIGO", QStringLiteral("Código"), 0, 28, 30, 7));
  h.add(rotulo("COL_DESCRICAO", QStringLiteral("Descrição"), 31.75, 28, 60, 7));
  for (int i = 0; i < 6; ++i) {
    TReportElement e = rotulo("SUB", QString::fromUtf8(sub[i]), xA + 27 * i, 28, 27, 7, TTextAlign::Right);
    e.Name = QStringLiteral("SUB%1").arg(i);
    h.add(e);
  }
  h.add(TReportElement::line("L2", 32.5, w));
  h.Height = 33;

  // The court's columns: debit and credit sides, amounts without sign.
  const char* const campos[] = {"SALDO_INICIAL_D", "SALDO_INICIAL_C", "DEBIT",
                                "CREDI",           "SALDO_FINAL_D",   "SALDO_FINAL_C"};
  // Both sections are the same, so a negative amount prints without its sign; the column tells the
  // side.
  const char* kFmt = "#,0.00;#,0.00";
  TReportBand& d = r.Detail;
  d.Height = 3.5;
  d.Stretch = true;
  d.add(fundoAlternado(w, 3.5));
  d.add(TReportElement::dbText("BALCO", "BALCO", 0, 0, 28)).Font.Size = 7;
  TReportElement& t = d.add(TReportElement::dbText("TITCO", "TITCO", 31.75, 0, xA - 33, 3.5));
  t.WordWrap = t.Stretch = true;
  for (int i = 0; i < 6; ++i)
    d.add(valor(QString::fromLatin1(campos[i]), QString::fromLatin1(campos[i]), xA + 27 * i, 0, 27, kFmt, 7));
  d.BeforePrint = eventoDetalhe(ctx.TamanhoConta);

  TReportBand& s = r.Summary;
  s.add(TReportElement::line("L3", 0.5, w));
  s.add(rotulo("LBL_TOTAL", QStringLiteral("TOTAL"), 31.75, 1, 40, 8)).Font.Bold = true;
  // Unlike the totals of IMPRIMIR_BALANCETE, these are Calc elements: the report itself sums each
  // field over the rows in FDados, so they follow the rows that carregaLinhas let through.
  for (int i = 0; i < 6; ++i) {
    TReportElement e = valor(QStringLiteral("SOMA_") + QString::fromLatin1(campos[i]),
                             QString::fromLatin1(campos[i]), xA + 27 * i, 1, 27, kFmt, 8);
    e.Kind = TElementKind::Calc;
    e.Function = TCalcFunction::Sum;
    s.add(e);
  }
  s.Height = 6;

  FRelatorio.assignLayout(r);
  FRelatorio.Detail.BeforePrint = r.Detail.BeforePrint;
  AdicionaAssinaturas(FRelatorio, FAssinaturas, cab);
  FRelatorio.setPipeline(&FDados);
  FDados.first();
  ImprimeRelatorio(FRelatorio, ArquivoPDF);
  return true;
}

// Prints the findings in memo under the client header. It doesn't call podeImprimir, so it works
// without an open balance, and it adds no signatures.
void TImprimeBalancete::IMPRIMIR_ERROS(const TPedidoImpressaoBalancete& p, const QString& memo) {
  const TCabecalhoImpressao cab = Cabecalho(p);
  TReport r;
  r.Name = QStringLiteral("pperros");
  const double w = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  double y = BlocoCliente(h, cab, w);
  QString uf;
  {
    TFDQuery q(FDm.Contexto().Conexao);
    q.setSQL(QStringLiteral("select first 1 EST from cadcli"));
    q.Open();
    if (!q.Eof()) uf = q.Fields(0).AsString().trimmed();
  }
  // Starts at 62 because the exercise label from BlocoCliente, on the same line at 12.5, takes the
  // first 60.
  h.add(rotulo("EST", QStringLiteral("UF: ") + uf, 62, 12.5, 30, 8));
  h.add(TReportElement::systemVariable("PAGINA", TSystemVariable::PageNoDesc, w - 45, 0, 45,
                                       TTextAlign::Right))
      .Font.Size = 8;
  h.add(rotulo("titerros", p.COMBOTIPOTEXT, 0, y, w, 11, TTextAlign::Center, 5)).Font.Bold = true;
  h.add(rotulo("ppmeserros", p.RZMESTEXT, 0, y + 5, w, 11, TTextAlign::Center, 5));
  const QString ug = p.PAINELEMPRESAVISIBLE
                         ? p.LABELEMPRESACaption + QStringLiteral(" (UG:") + p.EDITEMPRESA + u')'
                         : QString();
  h.add(rotulo("ppUGERRO", ug, 0, y + 10, w, 11, TTextAlign::Center, 5));
  h.add(rotulo("RELACAO", QStringLiteral("Relação de inconsistências"), 0, y + 16, w, 7)).Font.Bold = true;
  h.add(TReportElement::line("LINHA_TITULO", y + 20.5, w));
  h.Height = y + 21.5;
  // The memo, a line of it per record so that long findings break pages.
  TReportBand& d = r.Detail;
  d.Height = 3.5;
  d.Stretch = true;
  TReportElement& m = d.add(TReportElement::dbText("ppMemo1", "LINHA", 0, 0, w, 3.5));
  m.WordWrap = m.Stretch = true;
  m.Font.Size = 7;
  // Replaces the balance fields in FDados with a single one. The balance prints set their own
  // fields again through carregaLinhas.
  FDados.setFields({QStringLiteral("LINHA")});
  // Carriage returns go first, so that "a\r\nb" gives the records "a" and "b". Blank lines stay as
  // empty records, and an empty memo still gives one. The copy is needed because replace changes
  // the string itself.
  for (const QString& l : QString(memo).replace(u'\r', QString()).split(u'\n')) FDados.appendRow({l});
  FRelatorio.assignLayout(r);
  FRelatorio.setPipeline(&FDados);
  FDados.first();
  ImprimeRelatorio(FRelatorio, ArquivoPDF);
}

// Creates the empty Annex 35 data set. It is closed and its old definitions cleared first, so a
// data set that already had fields can be passed in.
void DefineCamposAnexo35(TClientDataSet& cds) {
  cds.Close();
  cds.FieldDefs.Clear();
  const std::pair<const char*, int> inteiros[] = {{"ENTIDADE", 0}, {"ANEXO_NUMERO", 0}};
  for (const auto& [n, t] : inteiros) cds.FieldDefs.Add(QString::fromLatin1(n), TFieldType::ftInteger, t);
  // GravaAnexo35 cuts the line description to the same 100 characters used for the description
  // fields here; change both together.
  cds.FieldDefs.Add(QStringLiteral("ANEXO_DESCRICAO"), TFieldType::ftString, 100);
  cds.FieldDefs.Add(QStringLiteral("ANEXO_TIPO"), TFieldType::ftInteger);
  cds.FieldDefs.Add(QStringLiteral("GRUPO_NUMERO"), TFieldType::ftInteger);
  cds.FieldDefs.Add(QStringLiteral("GRUPO_DESCRICAO"), TFieldType::ftString, 100);
  cds.FieldDefs.Add(QStringLiteral("LINHA_NUMERO"), TFieldType::ftInteger);
  cds.FieldDefs.Add(QStringLiteral("LINHA_CODIGO"), TFieldType::ftString, 50);
  cds.FieldDefs.Add(QStringLiteral("LINHA_DESCRICAO"), TFieldType::ftString, 100);
  for (const char* n :
       {"LINHA_SALDO_ANTERIOR_DEVEDOR", "LINHA_SALDO_ANTERIOR_CREDOR", "LINHA_MOVIMENTO_DEVEDOR",
        "LINHA_MOVIMENTO_CREDOR", "LINHA_SALDO_FINAL_DEVEDOR", "LINHA_SALDO_FINAL_CREDOR"})
    cds.FieldDefs.Add(QString::fromLatin1(n), TFieldType::ftCurrency);
  cds.CreateDataSet();
  IndiceAnexo35(cds);
}

// Can be called again on the same data set: the index is added only if it isn't there yet, and
// then made the current one. GravaAnexo35 relies on this, calling it after each load.
void IndiceAnexo35(TClientDataSet& cds) {
  bool temIndice = false;
  for (const auto& i : cds.IndexDefs()) temIndice = temIndice || i.Name == u"INDICE";
  if (!temIndice) cds.AddIndex(QStringLiteral("INDICE"), QStringLiteral("LINHA_NUMERO"), false);
  cds.setIndexName(QStringLiteral("INDICE"));
}

// Replaces the lines of one entity in the stored Annex 35 document and saves it whole. Returns
// false if the document can't be written. It reads all rows of the module, not the selection that
// was printed.
bool GravaAnexo35(TDmBalanceteAUDESP& dm, const QString& ENTIDADE, const TArmazemDocumentos& armazem) {
  const QString nome = QStringLiteral("BG_XML_35.XML");
  TClientDataSet cds{TClientDataSet::Kind::Plain};
  // On first use an empty document is stored, so the load below works the same way for a new and
  // for an existing one.
  if (!armazem.Existe(nome)) {
    DefineCamposAnexo35(cds);
    if (!armazem.Grava(cds, nome)) return false;
  }
  armazem.Carrega(cds, nome);
  IndiceAnexo35(cds);
  const int c = ENTIDADE.trimmed().isEmpty() ? 0 : ENTIDADE.trimmed().toInt();
  // The entity's previous lines go; the others stay as stored.
  cds.First();
  while (!cds.Eof()) {
    // Delete leaves the cursor on the record that followed, so Next is called only when nothing
    // was deleted. Moving after a delete would skip one: with entities 5, 5, 7 the second 5 would
    // stay.
    if (cds.FieldByName(QStringLiteral("ENTIDADE")).AsInteger() == c)
      cds.Delete();
    else
      cds.Next();
  }
  // Keeps pointers into the module's rows, which must not be reloaded before the loop below ends.
  // A row is left out only when all four amounts are zero; an account that moved and closed at
  // zero stays.
  std::vector<const TLinhaBalancete*> linhas;
  for (const TLinhaBalancete& l : dm.Linhas())
    if (l.UG == c &&
        !(l.SALDO_INICIAL.isZero() && l.DEBIT.isZero() && l.CREDI.isZero() && l.SALDO_FINAL.isZero()))
      linhas.push_back(&l);
  // The lines are numbered after sorting, so LINHA_NUMERO follows the account code. Rows with the
  // same code keep the module's order.
  std::stable_sort(linhas.begin(), linhas.end(),
                   [](const TLinhaBalancete* a, const TLinhaBalancete* b) { return a->BALCO < b->BALCO; });
  int n = 0;
  // Splits a signed balance into its two sides: -250 gives 0 as debtor and 250 as creditor, 300
  // gives 300 and 0. The movements need no split, as DEBIT and CREDI are already separate.
  auto positivo = [](Currency v) { return v.isNegative() ? Currency() : v; };
  auto negativo = [](Currency v) { return v.isNegative() ? -v : Currency(); };
  for (const TLinhaBalancete* l : linhas) {
    cds.Append();
    cds.FieldByName(QStringLiteral("ENTIDADE")).setValue(c);
    cds.FieldByName(QStringLiteral("ANEXO_NUMERO")).setValue(35);
    cds.FieldByName(QStringLiteral("ANEXO_DESCRICAO")).setValue(QStringLiteral("Anexo 35 - BG"));
    cds.FieldByName(QStringLiteral("ANEXO_TIPO")).setValue(3);
    cds.FieldByName(QStringLiteral("GRUPO_NUMERO")).setValue(1);
    cds.FieldByName(QStringLiteral("GRUPO_DESCRICAO")).setValue(QStringLiteral("Grupo 1"));
    // The count starts again at 1 for each entity, so a line is identified by ENTIDADE together
    // with LINHA_NUMERO.
    cds.FieldByName(QStringLiteral("LINHA_NUMERO")).setValue(++n);
    cds.FieldByName(QStringLiteral("LINHA_CODIGO")).setValue(l->BALCO);
    // Special characters are removed before the cut, so that the 100 places go to the cleaned
    // text.
    cds.FieldByName(QStringLiteral("LINHA_DESCRICAO"))
        .setValue(RetiraCaracteresEspeciais(l->TITCO).left(100));
    cds.FieldByName(QStringLiteral("LINHA_SALDO_ANTERIOR_DEVEDOR")).setAsCurrency(positivo(l->SALDO_INICIAL));
    cds.FieldByName(QStringLiteral("LINHA_SALDO_ANTERIOR_CREDOR")).setAsCurrency(negativo(l->SALDO_INICIAL));
    cds.FieldByName(QStringLiteral("LINHA_MOVIMENTO_DEVEDOR")).setAsCurrency(l->DEBIT);
    cds.FieldByName(QStringLiteral("LINHA_MOVIMENTO_CREDOR")).setAsCurrency(l->CREDI);
    cds.FieldByName(QStringLiteral("LINHA_SALDO_FINAL_DEVEDOR")).setAsCurrency(positivo(l->SALDO_FINAL));
    cds.FieldByName(QStringLiteral("LINHA_SALDO_FINAL_CREDOR")).setAsCurrency(negativo(l->SALDO_FINAL));
    cds.Post();
  }
  return armazem.Grava(cds, nome);
}
