// The active-debt demonstratives: see UdmDividaAtiva.h.
#include "reports/demonstrativos/UdmDividaAtiva.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

namespace {

// Prints a one-line statement of the movement of active debt, for tax or non-tax debt according to
// the rule set the subclass hands to the shared class. The constructor lays out the page once.
// Imprimir then runs Prepara, has Le total the journal in a single aggregate query, puts the
// result in pipeRel as one row and emits it. SQL and Liga belong together: the first writes the
// parameter names and the entity condition, the second binds them, and both depend on the choices
// Prepara has taken in.
const TdmDividaAtiva::TRegras kTributaria{"DIVIDA ATIVA TRIBUTÁRIA",
                                          {"1125%", "1211104%"},
                                          "3.R.066",
                                          "3.R.067.2",
                                          "3.R.068",
                                          "3.R.070",
                                          "Demonstrativo da Dívida Ativa Tributária",
                                          "RelDividaAtivaTributaria"};
// The initializer is positional and nearly all members are const char*, so two swapped event codes
// would still compile and only move amounts between columns. The underscore in 1211_05% is a LIKE
// wildcard for exactly one character: accounts starting with 1211105 and 1211205 both match.
const TdmDividaAtiva::TRegras kNaoTributaria{"DIVIDA ATIVA NÃO TRIBUTÁRIA",
                                             {"1126%", "1211_05%"},
                                             "3.R.067",
                                             "3.R.067.21",
                                             "3.R.069",
                                             "3.R.070.1",
                                             "Demonstrativo da Dívida Ativa Não Tributária",
                                             "RelDividaAtivaNaoTributaria"};

constexpr const char* kFormato = "#,0.00;-#,0.00";
constexpr double kRotulo = 52;

// One pass over the debt accounts' journal lines. The events of the
// registration, the write-offs and the collection have their own columns;
// the other movements after the opening count as registrations (debits) and
// write-offs (credits).
constexpr const char* kSql =
    "SELECT"
    " COALESCE(SUM(CASE WHEN C.IE <= 2 THEN C.DEBIT - C.CREDI END), 0) AS SALDO_INICIAL,"
    " COALESCE(SUM(CASE WHEN C.DATAE <= :DATA1 AND C.EVENTO IN (:INSCRICAO, :INSCRICAO_ANT)"
    " THEN C.DEBIT - C.CREDI END), 0) AS INSCRICAO_EVENTOS,"
    " COALESCE(SUM(CASE WHEN C.DATAE <= :DATA1 AND C.IE > 2 AND COALESCE(C.EVENTO, '') NOT IN"
    " (:INSCRICAO, :INSCRICAO_ANT, :CANCELAMENTO, :ABATIMENTO, :ARRECADACAO) THEN C.DEBIT END), 0)"
    " AS INSCRICAO_OUTRAS,"
    " COALESCE(SUM(CASE WHEN C.DATAE <= :DATA1 AND C.EVENTO IN (:CANCELAMENTO, :ABATIMENTO)"
    " THEN C.CREDI - C.DEBIT END), 0) AS BAIXA_EVENTOS,"
    " COALESCE(SUM(CASE WHEN C.DATAE <= :DATA1 AND C.IE > 2 AND COALESCE(C.EVENTO, '') NOT IN"
    " (:INSCRICAO, :INSCRICAO_ANT, :CANCELAMENTO, :ABATIMENTO, :ARRECADACAO) THEN C.CREDI END), 0)"
    " AS BAIXA_OUTRAS,"
    " COALESCE(SUM(CASE WHEN C.DATAE <= :DATA1 AND C.EVENTO = :ARRECADACAO"
    " THEN C.CREDI - C.DEBIT END), 0) AS ARRECADACAO"
    " FROM CONDIA_TCE C WHERE (C.BALCO LIKE :CONTA1 OR C.BALCO LIKE :CONTA2)";

}  // namespace

// The order here is the column order of the report: montaCorpo pairs entry i with heading i, and
// the row built in Imprimir has to supply its values in the same sequence after GRUPO and
// DESCRICAO.
const QStringList& TdmDividaAtiva::Campos() {
  static const QStringList c{QStringLiteral("SALDO_INICIAL"), QStringLiteral("INSCRICAO"),
                             QStringLiteral("ATUALIZACAO"),   QStringLiteral("ARRECADACAO"),
                             QStringLiteral("PRESCRICAO"),    QStringLiteral("RENUNCIA"),
                             QStringLiteral("BAIXA"),         QStringLiteral("SALDO_ATUAL")};
  return c;
}

TdmDividaAtiva::TdmDividaAtiva(const TRegras& regras, TFDConnection& conexao, TCadCli& cadCli,
                               IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas), FRegras(regras) {
  // The frame receives the landscape orientation before montaCorpo reads the printable width, from
  // which the columns are sized.
  MontaMoldura({QString::fromLatin1(regras.Nome), QString::fromUtf8(regras.Titulo),
                TPageOrientation::Landscape, TEstiloAssinatura::Estilo2});
  montaCorpo();
}

TdmDividaAtivaTrib::TdmDividaAtivaTrib(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDividaAtiva(kTributaria, conexao, cadCli, assinaturas) {}

TdmDividaAtivaNTrib::TdmDividaAtivaNTrib(TFDConnection& conexao, TCadCli& cadCli,
                                         IReportPipeline* assinaturas)
    : TdmDividaAtiva(kNaoTributaria, conexao, cadCli, assinaturas) {}

void TdmDividaAtiva::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // The eight value columns share what the label leaves. With a printable width of 276, each gets
  // (276 - 52) / 8 = 28; the last starts at 52 + 7 * 28 = 248 and, being one unit narrower than
  // its slot, ends at 275.
  const double coluna = (largura - kRotulo) / 8;
  const char* const cabecas[] = {"Saldo Anterior", "Inscrição", "Atualização", "Arrecadação",
                                 "Prescrição",     "Renúncia",  "Baixa",       "Saldo Atual"};
  TReportBand& c = r.ColumnHeader;
  c.Height = 7;
  c.add(TReportElement::line(QStringLiteral("linCab"), 0, largura));
  c.add(TReportElement::label(QStringLiteral("lblDivida"), QStringLiteral("Dívida Ativa"), 0, 1, kRotulo))
      .Font.Bold = true;
  TReportBand& d = r.Detail;
  d.Height = 5;
  d.add(TReportElement::dbText(QStringLiteral("dbDescricao"), QStringLiteral("DESCRICAO"), 0, 0.5, kRotulo));
  for (int i = 0; i < 8; ++i) {
    TReportElement& e =
        c.add(TReportElement::label(QStringLiteral("lblCol%1").arg(i), QString::fromUtf8(cabecas[i]),
                                    kRotulo + coluna * i, 1, coluna - 1));
    e.Font.Bold = true;
    e.Alignment = TTextAlign::Right;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + Campos()[i], Campos()[i],
                                              kRotulo + coluna * i, 0.5, coluna - 1);
    v.Alignment = TTextAlign::Right;
    v.DisplayFormat = QString::fromLatin1(kFormato);
    d.add(v);
  }
  c.add(TReportElement::line(QStringLiteral("linCab2"), 6.5, largura));
  // GRUPO is carried in the row but no element prints it. Rows are appended by position, so this
  // list fixes the order of the values in Imprimir.
  QStringList campos{QStringLiteral("GRUPO"), QStringLiteral("DESCRICAO")};
  campos << Campos();
  pipeRel.setFields(campos);
  r.setPipeline(&pipeRel);
}

// An empty entity condition still leaves out journal lines without a UG. The column name C.UG must
// be the same here and in Liga, which builds the condition again to bind its parameters.
QString TdmDividaAtiva::SQL() const {
  const TFiltroSQL ent = CondicaoEntidade(QStringLiteral("C.UG"));
  return QString::fromLatin1(kSql) +
         (ent.Vazio() ? QStringLiteral(" AND C.UG IS NOT NULL") : QStringLiteral(" AND ") + ent.Sql);
}

void TdmDividaAtiva::Liga(TFDQuery& q) const {
  auto texto = [&q](const char* parametro, const char* valor) {
    q.ParamByName(QString::fromLatin1(parametro)).setAsString(QString::fromLatin1(valor));
  };
  texto("CONTA1", FRegras.Contas[0]);
  texto("CONTA2", FRegras.Contas[1]);
  texto("INSCRICAO", FRegras.Inscricao);
  texto("INSCRICAO_ANT", FRegras.InscricaoAnteriores);
  texto("CANCELAMENTO", FRegras.Cancelamento);
  texto("ABATIMENTO", FRegras.Abatimento);
  texto("ARRECADACAO", kArrecadacao);
  // Upper bound for every column except the opening balance, which is picked by IE <= 2 alone.
  q.ParamByName(QStringLiteral("DATA1")).setAsDate(DataFinal());
  CondicaoEntidade(QStringLiteral("C.UG")).Aplica(q);
}

TLinhaDividaAtiva TdmDividaAtiva::Le() {
  if (!Conexao.Connected()) Conexao.Open();
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  TLinhaDividaAtiva l;
  // An aggregate without GROUP BY gives one row even when no journal line matches, and COALESCE
  // turns its null sums into zeros, so an entity without debt prints zeros.
  if (!q.Eof()) {
    auto valor = [&q](const char* campo) { return q.FieldByName(QString::fromLatin1(campo)).AsCurrency(); };
    l.SALDO_INICIAL = valor("SALDO_INICIAL");
    // The event part is net (debits less credits), so a reversal lowers it; the other part adds
    // gross debits. A line with a null EVENTO belongs to the other part: COALESCE makes it '' in
    // the query, since NULL NOT IN (...) is not true and would drop the line.
    l.INSCRICAO = valor("INSCRICAO_EVENTOS") + valor("INSCRICAO_OUTRAS");
    // Mirrors the registrations with the signs turned: credits less debits for the cancellation
    // and abatement events, gross credits for the rest. Collection is excluded from both parts, as
    // it has its own column.
    l.BAIXA = valor("BAIXA_EVENTOS") + valor("BAIXA_OUTRAS");
    l.ARRECADACAO = valor("ARRECADACAO");
  }
  q.Close();
  // The balance is derived, not queried: opening 1000.00, registrations 250.00, write-offs 50.00
  // and collection 100.00 give 1100.00.
  l.SALDO_ATUAL = l.SALDO_INICIAL + l.INSCRICAO - l.BAIXA - l.ARRECADACAO;
  return l;
}

void TdmDividaAtiva::Imprimir() {
  if (!Prepara(Moldura(FiltroTela))) return;
  const TLinhaDividaAtiva l = Le();
  pipeRel.clear();
  // The values follow GRUPO, DESCRICAO and then Campos(). The three null variants stand at
  // ATUALIZACAO, PRESCRICAO and RENUNCIA; removing one would shift the later amounts under the
  // wrong headings.
  pipeRel.appendRow({1, QString::fromUtf8(FRegras.Descricao), QVariant::fromValue(l.SALDO_INICIAL),
                     QVariant::fromValue(l.INSCRICAO), QVariant(), QVariant::fromValue(l.ARRECADACAO),
                     QVariant(), QVariant(), QVariant::fromValue(l.BAIXA),
                     QVariant::fromValue(l.SALDO_ATUAL)});
  Emite();
}
