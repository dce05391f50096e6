// The contracts demonstrative: see udmRelContratos.h.
#include "reports/demonstrativos/udmRelContratos.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/services/Mensagens.h"
#include "reports/comum/UCargosRelatorio.h"
#include "reports/demonstrativos/UEscopoEntidades.h"

namespace {

// Validates the typed filter, turns it into one SQL condition with its values, and prints the
// matching contracts with a total and the signers. Le does the checking and the reading and leaves
// its condition in FCondicao, from which SQL and Liga both work, so the text and the bound values
// stay in step. The layout is built once in the constructor and reads two memory pipelines, one
// for the contracts and one for the signers. Imprimir prints only when Le succeeds, after giving a
// stored layout the chance to replace the built one.
constexpr const char* kTitulo = "Relação de Valores Pertencentes a Terceiros";
constexpr const char* kFormato = "#,###,###0.00;-#,###,###0.00";
constexpr double kAssinaturas = 30;  // height of the signature blocks of the summary

// A typed code bound as a whole number; false for anything but digits.
bool codigo(const QString& texto, int& valor) {
  const QString t = texto.trimmed();
  // Nine digits at most keep the conversion inside an int: 999999999 fits, while ten digits might
  // not. A sign is not a digit, so "-5" is refused, and on refusal valor is left as it was.
  bool numero = !t.isEmpty() && t.size() <= 9;
  for (QChar c : t) numero = numero && c.isDigit();
  if (numero) valor = t.toInt();
  return numero;
}

}  // namespace

// The base gets no signature pipeline; the signers come from CdsCargos instead. montaCorpo goes
// last because it renames the title that the frame created and adds the column titles below the
// header's existing height.
TdmRelContratos::TdmRelContratos(TFDConnection& conexao, TCadCli& cadCli)
    : TdmDemonstrativo(conexao, cadCli, nullptr) {
  MontaMoldura({QStringLiteral("RelContrato"), QString::fromUtf8(kTitulo), TPageOrientation::Portrait,
                TEstiloAssinatura::Estilo2, true, false});
  MostraPagina();
  montaCorpo();
}

void TdmRelContratos::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  TReportElement* titulo = h.element(QStringLiteral("lblTitulo"));
  titulo->Name = QStringLiteral("LblTitulo");
  titulo->Font.Size = 12;
  const double y = h.Height + 1;
  // The supplier column takes whatever width the others leave. With a printable width of 190 it is
  // 66 wide, from 90 to 156, and the balance runs from 158 to 190.
  const double x[] = {0, 20, 55, 90, largura - 32};
  const double larguras[] = {19, 34, 34, largura - 124, 32};
  // These titles and the field names below are parallel to the positions and widths above; the
  // loop reads all four by the same index, and index 4 is the amount column.
  const char* const titulos[] = {"Cód. Contr.", "Nº Contrato", "Documento", "Fornecedor", "Saldo a Empenhar"};
  const char* const campos[] = {"CODIGO", "CONTRATONUM", "CNPJ_CPF", "NOMEFORNEC", "SALDOEMPENHAR"};
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  for (int i = 0; i < 5; ++i) {
    TReportElement& t = h.add(TReportElement::label(QStringLiteral("lblCol%1").arg(i),
                                                    QString::fromUtf8(titulos[i]), x[i], y, larguras[i]));
    t.Font.Bold = true;
    TReportElement& v =
        d.add(TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(campos[i]),
                                     QString::fromLatin1(campos[i]), x[i], 0.25, larguras[i]));
    if (i == 4) {
      t.Alignment = v.Alignment = TTextAlign::Right;
      v.DisplayFormat = QString::fromLatin1(kFormato);
      v.BlankWhenZero = true;
    }
  }
  h.add(TReportElement::line(QStringLiteral("linCab"), y + 4.5, largura));
  h.Height = y + 5.5;
  // Every second line on a light background.
  d.BeforePrint = [](TReportBand& b, IReportPipeline* dados) {
    const bool clara = dados && dados->recNo() % 2 == 1;
    for (TReportElement& e : b.Elements) {
      // Set on every row in both directions, because the same elements are reused for the next row
      // and would otherwise keep the previous row's setting.
      e.Transparent = !clara;
      e.Background = QColor(0xEE, 0xEE, 0xEE);
    }
  };

  // The total of the balances, then the three signers side by side; the
  // frame's own signature blocks (none here) go below them.
  TReportBand& s = r.Summary;
  // What the frame already put in the summary moves down by 38 to free the top for the total and
  // the signers. This has to happen before they are added, or they would be moved as well.
  for (TReportElement& e : s.Elements) e.Top += kAssinaturas + 8;
  for (TReportRegion& rg : s.Regions) rg.Top += kAssinaturas + 8;
  s.Height += kAssinaturas + 8;
  TReportElement linha = TReportElement::line(QStringLiteral("linTotal"), 0.5, 32);
  linha.Left = x[4];
  s.add(linha);
  TReportElement tot =
      TReportElement::dbText(QStringLiteral("totSaldo"), QStringLiteral("SALDOEMPENHAR"), x[4], 1, 32);
  // Turns the plain field into a calculated sum over the contracts.
  tot.Kind = TElementKind::Calc;
  tot.Function = TCalcFunction::Sum;
  tot.DisplayFormat = QString::fromLatin1(kFormato);
  tot.Alignment = TTextAlign::Right;
  tot.Font.Bold = true;
  s.add(tot);
  cargos_relatorio::MontaBlocos(s, largura, 20, true);
  // The signers are a second data source beside the contracts, found by name. Carrega_Cargos fills
  // it during Le.
  r.setNamedPipeline(cargos_relatorio::Pipeline(), &CdsCargos);
  r.setPipeline(&CdsContratos);
}

// Uses the same header entity as Le but needs no group. An entity text that is empty or not a
// number becomes 0.
void TdmRelContratos::Carrega_Cargos() {
  const QString ent = escopo_entidades::EntidadeCabecalho({screen.REntidade, screen.editempresa, {}});
  int entidade = 0;
  if (!codigo(ent, entidade)) entidade = 0;
  cargos_relatorio::Carrega(Conexao, CadCli, entidade, CdsCargos);
}

QString TdmRelContratos::SQL() const {
  // The budget-sheet joins repeat a contract once per sheet; DISTINCT folds
  // them back into one line.
  QString sql = QStringLiteral(
      "SELECT DISTINCT A.CODIGO, CAST(A.CONTRATONUM AS VARCHAR(30)) AS CONTRATONUM,"
      " CAST(B.NOME AS VARCHAR(50)) AS NOMEFORNEC, CAST(B.INSMF AS VARCHAR(18)) AS CNPJ_CPF,"
      " CAST(A.SALDOEMPENHAR AS NUMERIC(18,2)) AS SALDOEMPENHAR"
      " FROM CONTRATOS A LEFT JOIN CONTRATOS_DOTACAO CD ON CD.CONTRATO = A.CODIGO"
      " LEFT JOIN DESDIS DE ON DE.FICHA = CD.FICHA LEFT JOIN DESFOR B ON B.CODIF = A.CODIF"
      " WHERE A.DB = :DB");
  if (!FCondicao.Vazio()) sql += QStringLiteral(" AND ") + FCondicao.Sql;
  // A null balance counts as zero, so such contracts are left out too. The order is by contract
  // code, the first column.
  return sql + QStringLiteral(" AND (COALESCE(A.SALDOEMPENHAR, 0) <> 0) ORDER BY 1");
}

void TdmRelContratos::Liga(TFDQuery& q) const {
  q.ParamByName(QStringLiteral("DB")).setAsInteger(CadCli.DB());
  FCondicao.Aplica(q);
}

// All typed values are checked before anything is stored: each return of false happens before
// FCondicao and the pipelines change, so they still hold the previous reading.
bool TdmRelContratos::Le() {
  // The in-force date, when given.
  const QString ativo = screen.edAtivo.trimmed();
  QDate data;
  // A date mask left blank trims down to the slashes with the spaces between them, and that counts
  // as no date. A filled but impossible date such as 31/02/2024 stops with a warning.
  if (!ativo.isEmpty() && ativo != u"/  /") {
    data = QDate::fromString(ativo, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid()) {
      Aviso(MsgDataInvalida(QStringLiteral("de vigência"), ativo), TMsgDlgType::mtWarning);
      return false;
    }
  }
  // The code ranges as whole numbers.
  struct Limite {
    const QString& texto;
    const char* qual;
    const char* coluna;
    TOperadorSQL op;
    const char* nome;
  };
  // Each bound has its own parameter name, so both ends of a range can be bound in one statement.
  // The supplier bounds test the joined supplier, so with either of them given a contract without
  // a supplier drops out.
  const Limite limites[] = {
      {screen.edForIni, "de fornecedor inicial", "B.CODIF", TOperadorSQL::MaiorOuIgual, "FORINI"},
      {screen.edForFim, "de fornecedor final", "B.CODIF", TOperadorSQL::MenorOuIgual, "FORFIM"},
      {screen.edCodIni, "de contrato inicial", "A.CODIGO", TOperadorSQL::MaiorOuIgual, "CODINI"},
      {screen.edCodFim, "de contrato final", "A.CODIGO", TOperadorSQL::MenorOuIgual, "CODFIM"},
  };
  TFiltroSQL faixas;
  for (const Limite& l : limites) {
    // An empty bound is simply left open: initial "10" with an empty final code selects from 10
    // upwards.
    if (l.texto.trimmed().isEmpty()) continue;
    int valor = 0;
    if (!codigo(l.texto, valor)) {
      Aviso(MsgCodigoInvalido(QString::fromUtf8(l.qual), l.texto.trimmed()), TMsgDlgType::mtWarning);
      return false;
    }
    faixas.E(::Condicao(QString::fromLatin1(l.coluna), l.op, valor, QString::fromLatin1(l.nome)));
  }
  // The scope once the typed values are known to be sound.
  const TEscopoEntidades escopo{screen.REntidade, screen.editempresa, screen.edgrupo};
  TFiltroSQL grupo;
  if (!escopo_entidades::Condicao(Conexao, escopo, QStringLiteral("A.EMPRESA"), grupo)) return false;
  TDadosMoldura m;
  // Without an in-force date the document is dated today, but the contracts are then not
  // restricted by date.
  m.DataFinal = (data.isValid() ? data : QDate::currentDate()).toString(QStringLiteral("dd.MM.yyyy"));
  m.Entidade = escopo_entidades::EntidadeCabecalho(escopo);
  if (!Prepara(m)) return false;

  FCondicao = {};
  if (screen.REntidade == 1) FCondicao = CondicaoEntidade(QStringLiteral("A.EMPRESA"));
  FCondicao.E(grupo);
  if (data.isValid()) {
    // In force on the date: its own period, or an amendment entered by then
    // that ends on or after it.
    TFiltroSQL vigencia;
    // The date is used four times under one name, so it is listed and bound once. For a contract
    // of 01/01/2023 to 31/12/2023 with an amendment entered on 15/12/2023 that ends on 31/12/2024,
    // the date 01/03/2024 selects it through the amendment.
    vigencia.Sql = QStringLiteral(
        "((A.VIGENI <= :ATIVO AND A.VIGENF >= :ATIVO) OR EXISTS (SELECT 'X' FROM CONTRATOSADITAMENTO Z"
        " WHERE Z.CONTRATO = A.CODIGO AND Z.DTLAN <= :ATIVO AND Z.DATAENCERRAMENTO >= :ATIVO))");
    vigencia.Nomes << QStringLiteral("ATIVO");
    vigencia.Valores << data;
    FCondicao.E(vigencia);
  }
  FCondicao.E(faixas);
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQL());
    Liga(q);
    q.Open();
    Carrega(q, CdsContratos);
  }
  Carrega_Cargos();
  return true;
}

void TdmRelContratos::Imprimir() {
  if (!Le()) return;
  TdmRelatorios layouts(Conexao, [this] { return CadCli.DB(); });
  // Applied after Le and just before printing, so a cancelled or refused filter never touches the
  // layout.
  layouts.CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRelContratos"), Relatorio);
  Emite();
}
