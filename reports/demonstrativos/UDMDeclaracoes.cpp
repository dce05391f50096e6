// The declaration and the conference term: see UDMDeclaracoes.h.
#include "reports/demonstrativos/UDMDeclaracoes.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/IniFile.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/Mensagens.h"
#include "reports/demonstrativos/UDocumentosDigitados.h"
#include "siga/engine/funcoes_tce.h"

namespace {

// Prints two one-page documents whose text is built from rows typed by the user. Each constructor
// lays out the page and binds it to the memory pipeline FLinhas; each Imprimir runs Prepara, reads
// the typed rows of the chosen entity, fills FLinhas and calls Emite. The conference term also
// reads cash and bank balances and the signers' names from the database. Prepara has to come
// first, because the entity and the closing date are used by the reads after it. Rows enter
// FLinhas by position, so their order must follow setFields.
constexpr const char* kFormato = "#,0.00;-#,0.00";

// The typed rows of one entity (0: the consolidated choice) of a document;
// empty when the document does not exist.
QList<QVariantList> linhasDigitadas(Tdm& dm, const TDescricaoDocumento& doc, const QString& pasta,
                                    int entidade, const QStringList& campos, bool criaVazio) {
  TDocumentoDigitado d(dm, doc, pasta);
  QList<QVariantList> r;
  // Abre stores a new empty document when none exists. Leaving here keeps a mere print of the
  // declaration from creating one.
  if (!criaVazio && !dm.XML_DB_EXISTE(d.Documento())) return r;
  // Must be set before Abre and Valor, since the rows are picked by this entity: 3 becomes "3" and
  // selects the rows with EMPRESA 3.
  d.Entidade = QString::number(entidade);
  d.Abre();
  const int n = static_cast<int>(d.Linhas().size());
  for (int l = 0; l < n; ++l) {
    QVariantList v;
    // Values keep the order of campos, which is why the callers can read them as l[0], l[1] and so
    // on. The temporary byte array lives until Valor returns, so the pointer stays valid for the
    // call.
    for (const QString& c : campos) v << d.Valor(l, c.toLatin1().constData());
    r << v;
  }
  return r;
}

// Adds the paragraph element bound to PARAGRAFO. Both the element and its band are set to stretch,
// because the length of the text depends on what was typed.
TReportElement& memo(TReportBand& d, double largura) {
  TReportElement& m =
      d.add(TReportElement::dbText(QStringLiteral("Memo"), QStringLiteral("PARAGRAFO"), 0, 1, largura));
  m.WordWrap = m.Stretch = true;
  m.Alignment = TTextAlign::Justify;
  d.Stretch = true;
  return m;
}

// Caixa e bancos: the bank-account details of the suite's chart accounts
// 3114 (cash) and the others (banks), up to the period's last day.
constexpr const char* kSaldo =
    "(SELECT CAST(COALESCE(SUM(O.CREDI - O.DEBIT), 0) AS NUMERIC(14,2)) FROM ORDCAI O"
    " INNER JOIN DESCON_DETALHE D ON D.CONTA = O.CONTA AND D.CONTAD = O.CONTAD"
    " INNER JOIN DESCON ON DESCON.CONTA = D.CONTA"
    " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = DESCON.EMPRESA"
    " WHERE O.DTLAN <= :DTFIM AND {CONTA}{E})";

}  // namespace

// ------------------------------------------------------------ declaration

TDMDisponibilidadePublicaContas::TDMDisponibilidadePublicaContas(Tdm& dm, IReportPipeline* assinaturas)
    : TdmDemonstrativo(dm.Conexao, *dm.CadCli, assinaturas), FDm(dm) {
  MontaMoldura({QStringLiteral("RelDisponibilidadePublica"),
                QStringLiteral("DECLARAÇÃO DE DISPONIBILIDADE PÚBLICA DAS CONTAS"),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2});
  TReportBand& d = Relatorio.Detail;
  d.Height = 8;
  memo(d, Relatorio.Page.printableWidth());
  FLinhas.setFields({QStringLiteral("PARAGRAFO")});
  // The report keeps a pointer to the member FLinhas, so the pipeline is attached once here and
  // only its rows change from print to print.
  Relatorio.setPipeline(&FLinhas);
}

QString TDMDisponibilidadePublicaContas::EnderecoPadrao() const {
  const QString padrao = QStringLiteral("www.tce.sp.gov.br");
  QString host = TIniFile(ArquivoIni.isEmpty() ? ArquivoIniKALO() : ArquivoIni)
                     .ReadString(QStringLiteral("BALANCETE"), QStringLiteral("HostTCE"), padrao)
                     .trimmed();
  // A setting made only of spaces is empty after trimming and falls back to the default as well.
  // Only the host can be configured; the scheme and the path are fixed.
  if (host.isEmpty()) host = padrao;
  return QStringLiteral("“https://") + host + QStringLiteral("/epp/ConsultaPublica/listView.seam”");
}

// Builds one paragraph per typed row. The list is empty both when the document does not exist and
// when it has no row for this entity, and Imprimir treats the two cases alike.
QStringList TDMDisponibilidadePublicaContas::Paragrafos() {
  QStringList r;
  for (const QVariantList& l : linhasDigitadas(
           FDm, DocDisponibilidadePublica(), PastaDados, Entidade(),
           {QStringLiteral("EDITAL"), QStringLiteral("DATA_PUBLICACAO"), QStringLiteral("MEIO_DIVULGACAO")},
           false)) {
    // A blank means of publication is replaced by the quoted default address; a typed one is used
    // as it stands, without added quotes.
    const QString meio = l[2].toString().trimmed();
    r << QStringLiteral("Declara-se que de acordo com o Edital nº ") + l[0].toString() +
             QStringLiteral(" do Poder Legislativo, publicado em ") +
             l[1].toDate().toString(QStringLiteral("dd/MM/yyyy")) +
             QStringLiteral(
                 ", as contas do Poder Executivo foram colocadas em disponibilidade pública, para exame e "
                 "apreciação, juntamente com as contas do Poder Legislativo, pelo período de 60 dias, e "
                 "encontra-se disponível no endereço eletrônico: ") +
             (meio.isEmpty() ? EnderecoPadrao() : meio);
  }
  return r;
}

void TDMDisponibilidadePublicaContas::Imprimir() {
  if (!Prepara(Moldura(FiltroTela, RegioesLista))) return;
  const QStringList p = Paragrafos();
  // With nothing typed the user gets the message and no page is emitted.
  if (p.isEmpty()) {
    Aviso(MsgSemDigitacao(), TMsgDlgType::mtInformation);
    return;
  }
  // Without this, a second print from the same object would repeat the rows of the first.
  FLinhas.clear();
  for (const QString& t : p) FLinhas.appendRow({t});
  Emite();
}

// ------------------------------------------------------------ conference term

TDMTermoConferenciaCaixaBancos::TDMTermoConferenciaCaixaBancos(Tdm& dm, IReportPipeline* assinaturas)
    : TdmDemonstrativo(dm.Conexao, *dm.CadCli, assinaturas), FDm(dm) {
  MontaMoldura({QStringLiteral("RelTermoConferencia"),
                QStringLiteral("TERMO DE CONFERÊNCIA DE CAIXA E BANCOS"), TPageOrientation::Portrait,
                TEstiloAssinatura::Estilo2});
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  TReportBand& d = r.Detail;
  d.Height = 100;
  memo(d, largura);
  // Labels start at 10 and are 50 wide, so they end at 60, where the amounts begin. The three
  // lines are 6 apart. Each campo must be one of the names given to setFields below.
  const struct {
    const char* rotulo;
    const char* campo;
    double y;
  } valores[] = {{"1) Em Caixa R$", "CAIXA", 25},
                 {"2) Em Bancos R$", "BANCOS", 31},
                 {"3) Total Geral (1+2) R$", "TOTAL", 37}};
  for (const auto& v : valores) {
    d.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(v.campo),
                                QString::fromUtf8(v.rotulo), 10, v.y, 50));
    TReportElement e = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(v.campo),
                                              QString::fromLatin1(v.campo), 60, v.y, 40);
    e.Alignment = TTextAlign::Right;
    e.DisplayFormat = QString::fromLatin1(kFormato);
    d.add(e);
  }
  // Draws one signature block: the line, the name 0.5 below it and the caption 4.5 below it. The
  // elements are named "lin", "db" and "lbl" plus nome, and Imprimir uses those names to show or
  // hide a block.
  auto assinatura = [&d](const QString& nome, const char* campo, const char* legenda, double x, double y,
                         double w) {
    d.add(TReportElement::line(QStringLiteral("lin") + nome, y, w)).Left = x;
    TReportElement n =
        TReportElement::dbText(QStringLiteral("db") + nome, QString::fromLatin1(campo), x, y + 0.5, w);
    n.Alignment = TTextAlign::Center;
    d.add(n);
    d.add(TReportElement::label(QStringLiteral("lbl") + nome, QString::fromUtf8(legenda), x, y + 4.5, w))
        .Alignment = TTextAlign::Center;
  };
  // Three blocks with gaps of 6 fill the width exactly, as 3 * w + 12 equals largura. With a width
  // of 190, w is 59.33, the blocks start at 0, 65.33 and 130.67, and the last one ends at 190.
  const double w = largura / 3 - 4;
  for (int i = 0; i < 3; ++i)
    assinatura(QStringLiteral("Membro%1").arg(i + 1),
               i == 0   ? "MEMBRO1"
               : i == 1 ? "MEMBRO2"
                        : "MEMBRO3",
               "Membro da Comissão", i * (w + 6), 55, w);
  // The prefecture's three signers, or the entity's manager, in one place.
  assinatura(QStringLiteral("Tesoureiro"), "TESOUREIRONOME", "Tesoureiro", 0, 75, w);
  assinatura(QStringLiteral("Secretario"), "SECRETARIO_FINANCASNOME", "Secretário de Finanças/Fazenda", w + 6,
             75, w);
  assinatura(QStringLiteral("Prefeito"), "AUTORIDADENOME", "Prefeito Municipal", 2 * (w + 6), 75, w);
  // Sits on the same spot as the Secretario block. Imprimir makes only one of the two visible, so
  // they do not overprint.
  assinatura(QStringLiteral("Gestor"), "GESTORNOME", "Gestor", w + 6, 75, w);
  // Eleven fields, in the order in which Imprimir appends its values. A field added here needs its
  // value at the same position there.
  FLinhas.setFields({QStringLiteral("PARAGRAFO"), QStringLiteral("CAIXA"), QStringLiteral("BANCOS"),
                     QStringLiteral("TOTAL"), QStringLiteral("MEMBRO1"), QStringLiteral("MEMBRO2"),
                     QStringLiteral("MEMBRO3"), QStringLiteral("TESOUREIRONOME"),
                     QStringLiteral("SECRETARIO_FINANCASNOME"), QStringLiteral("AUTORIDADENOME"),
                     QStringLiteral("GESTORNOME")});
  r.setPipeline(&FLinhas);
}

// Returns the TIPO of the chosen entity. The consolidated choice looks for an entity of TIPO 1, so
// it gives 1 when there is one. The result is 0 when no row is found, which the callers treat like
// any other value that is not 1.
int TDMTermoConferenciaCaixaBancos::TipoEntidade() {
  TFDQuery q(&Conexao);
  if (Entidade() != 0) {
    q.setSQL(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(Entidade());
  } else {
    q.setSQL(QStringLiteral("SELECT FIRST 1 TIPO FROM TABEMPRESA WHERE TIPO = :TIPO ORDER BY EMPRESA"));
    q.ParamByName(QStringLiteral("TIPO")).setAsInteger(1);
  }
  q.Open();
  return q.Eof() ? 0 : q.Fields(0).AsInteger();
}

// Reads both balances and the signers in one query. The amounts come from two subselects made from
// kSaldo, while the outer table supplies only the names.
TSaldosTermo TDMTermoConferenciaCaixaBancos::LeSaldos() {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("ENT.EMPRESA"));
  // An empty entity condition leaves {E} blank, so the subselects then cover every entity.
  const QString e = ent.Vazio() ? QString() : QStringLiteral(" AND ") + ent.Sql;
  const QString caixa =
      QString::fromLatin1(kSaldo)
          .replace(QStringLiteral("{CONTA}"), QStringLiteral("D.BALCO_KALO STARTING WITH :CAIXA"))
          .replace(QStringLiteral("{E}"), e);
  // COALESCE keeps accounts with a null BALCO_KALO on the bank side. Without it the negated test
  // would be unknown for them and their money would be in neither sum.
  const QString bancos = QString::fromLatin1(kSaldo)
                             .replace(QStringLiteral("{CONTA}"),
                                      QStringLiteral("NOT (COALESCE(D.BALCO_KALO, '') STARTING WITH :CAIXA)"))
                             .replace(QStringLiteral("{E}"), e);
  // Signers come from the chosen entity itself or, for the consolidated choice, from the entities
  // of TIPO 1. DONO therefore holds an entity code in one case and the type 1 in the other.
  const QString donos =
      Entidade() != 0 ? QStringLiteral("T.EMPRESA = :DONO") : QStringLiteral("T.TIPO = :DONO");
  TFDQuery q(&Conexao);
  q.setSQL(
      QStringLiteral("SELECT CONTADORNOME, TESOUREIRONOME, SECRETARIO_FINANCASNOME, AUTORIDADENOME,"
                     " SUM(CAIXA) AS CAIXA, SUM(BANCOS) AS BANCOS, SUM(CAIXA) + SUM(BANCOS) AS TOTAL FROM ("
                     "SELECT T.NOME_CONT AS CONTADORNOME, T.NOME_TESOU AS TESOUREIRONOME,"
                     " T.NOME_FINAN AS SECRETARIO_FINANCASNOME, T.NOME_AUTORID AS AUTORIDADENOME, ") +
      caixa + QStringLiteral(" AS CAIXA, ") + bancos + QStringLiteral(" AS BANCOS FROM TABEMPRESA T WHERE ") +
      donos + QStringLiteral(") GROUP BY 1, 2, 3, 4"));
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(DataFinal());
  // The parameter stands in both subselects, as the test for cash and as its negation, so one
  // prefix splits the accounts into two groups that do not overlap.
  q.ParamByName(QStringLiteral("CAIXA")).setAsString(QStringLiteral("3114"));
  q.ParamByName(QStringLiteral("DONO")).setAsInteger(Entidade() != 0 ? Entidade() : 1);
  ent.Aplica(q);
  q.Open();
  TSaldosTermo s;
  // Only the first group is read. When no owner row matches, the result keeps its default values
  // and the names stay empty.
  if (!q.Eof()) {
    s.Contador = q.FieldByName(QStringLiteral("CONTADORNOME")).AsString();
    s.Tesoureiro = q.FieldByName(QStringLiteral("TESOUREIRONOME")).AsString();
    s.SecretarioFinancas = q.FieldByName(QStringLiteral("SECRETARIO_FINANCASNOME")).AsString();
    s.Autoridade = q.FieldByName(QStringLiteral("AUTORIDADENOME")).AsString();
    s.Caixa = q.FieldByName(QStringLiteral("CAIXA")).AsCurrency();
    s.Bancos = q.FieldByName(QStringLiteral("BANCOS")).AsCurrency();
    // Added up from the two amounts just read, so the three printed figures agree.
    s.Total = s.Caixa + s.Bancos;
  }
  return s;
}

QString TDMTermoConferenciaCaixaBancos::Paragrafo(const QString& ato, const QString& membro1,
                                                  const QString& membro2, const QString& membro3,
                                                  int tipo) const {
  // Any type other than 1 gets the manager's wording, including the 0 of TipoEntidade for an
  // entity that was not found.
  const QString designador =
      tipo == 1 ? QStringLiteral("Prefeito Municipal") : QStringLiteral("Gestor da Entidade");
  const QDate& f = DataFinal();
  // For 31/12/2024 the text starts with "Aos 31 dias do mês de", then the name MesPorExtenso gives
  // for "12", then "de 2024".
  return QStringLiteral("Aos ") + f.toString(QStringLiteral("dd")) + QStringLiteral(" dias do mês de ") +
         funcoes_tce::MesPorExtenso(QString::number(f.month())) + QStringLiteral(" de ") +
         f.toString(QStringLiteral("yyyy")) + QStringLiteral(" por designação do ") + designador +
         QStringLiteral(", conforme Ato/Portaria nº ") + ato + QStringLiteral(" os servidores  ") + membro1 +
         QStringLiteral(", ") + membro2 + QStringLiteral(" e ") + membro3 +
         QStringLiteral(
             ", abaixo assinados, efetuaram a verificação dos valores existentes em caixa e bancos, "
             "obtendo os seguintes resultados:");
}

void TDMTermoConferenciaCaixaBancos::Imprimir() {
  TDadosMoldura m = Moldura(FiltroTela);
  for (bool& r : m.Regioes) r = false;  // the term is signed in its body
  if (!Prepara(m)) return;
  // Read once and used for every row below, so each typed row prints the same balances and
  // signers.
  const int tipo = TipoEntidade();
  const TSaldosTermo s = LeSaldos();
  const bool prefeitura = tipo == 1;
  // Visibility is set on every print and in both directions, so the same object can print a
  // prefecture and then another entity. For "Prefeito" the names looked up are linPrefeito,
  // dbPrefeito and lblPrefeito.
  for (const char* e : {"Tesoureiro", "Secretario", "Prefeito"})
    for (const char* p : {"lin", "db", "lbl"})
      if (TReportElement* el = Relatorio.element(QString::fromLatin1(p) + QString::fromLatin1(e)))
        el->Visible = prefeitura;
  for (const char* p : {"lin", "db", "lbl"})
    if (TReportElement* el = Relatorio.element(QString::fromLatin1(p) + QStringLiteral("Gestor")))
      el->Visible = !prefeitura;
  FLinhas.clear();
  // Passing true lets a missing document be created and stored empty. Autoridade is appended twice
  // at the end, once for AUTORIDADENOME and once for GESTORNOME; the visible block decides which
  // one is seen.
  for (const QVariantList& l : linhasDigitadas(FDm, DocTermoConferencia(), PastaDados, Entidade(),
                                               {QStringLiteral("ATO"), QStringLiteral("MEMBRO1"),
                                                QStringLiteral("MEMBRO2"), QStringLiteral("MEMBRO3")},
                                               true))
    FLinhas.appendRow({Paragrafo(l[0].toString(), l[1].toString(), l[2].toString(), l[3].toString(), tipo),
                       QVariant::fromValue(s.Caixa), QVariant::fromValue(s.Bancos),
                       QVariant::fromValue(s.Total), l[1], l[2], l[3], s.Tesoureiro, s.SecretarioFinancas,
                       s.Autoridade, s.Autoridade});
  // There is no test for an empty FLinhas here: unlike the declaration, the term goes on to Emite
  // even when the entity has no typed row.
  Emite();
}
