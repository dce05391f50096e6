// TdmRelatorioTCE: see udmRelatorioTCE.h.
#include "reports/tce/udmRelatorioTCE.h"

#include "balance/FormataValor.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetField.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/services/EConvertError.h"
#include "core/services/Mensagens.h"
#include "reports/comum/UMontaFiltroBal.h"
#include "reports/tce/ElementosTCE.h"
#include "siga/codes/TDigitacaoComplementar.h"
#include "siga/engine/funcoes_tce.h"

#include <QSet>

using namespace relatorio_tce;

namespace {

// ----- item 34: the journal's deposits and consignments (2188) at the date
constexpr const char* kSql34 =
    "SELECT CAST(FS.FONTE_STN AS VARCHAR(10)) AS FONTE_STN, CONDIA_TCE.BALCO, DESFOR.INSMF,"
    " CAST(SUM(COALESCE(CONDIA_TCE.CREDI, 0) - COALESCE(CONDIA_TCE.DEBIT, 0)) AS NUMERIC(18,2)) AS "
    "VALOR_FONTE,"
    " CAST(SUM(SUM(COALESCE(CONDIA_TCE.CREDI, 0) - COALESCE(CONDIA_TCE.DEBIT, 0))) OVER () AS NUMERIC(18,2))"
    " AS TOTAL_FONTES"
    " FROM CONDIA_TCE"
    " INNER JOIN EXTRA ON EXTRA.EXTRA = CONDIA_TCE.FICHA_DES AND EXTRA.EMPRESA = CONDIA_TCE.UG"
    " AND EXTRA.DB = CONDIA_TCE.DB"
    " LEFT JOIN DESFOR ON DESFOR.CODIF = EXTRA.CODIF AND DESFOR.DB = EXTRA.DB"
    " LEFT JOIN FONTE_STN FS ON FS.FONTE_STN = CONDIA_TCE.FONTE_STN AND FS.DB = CONDIA_TCE.DB"
    " WHERE CONDIA_TCE.BALCO STARTING WITH '2188' AND CONDIA_TCE.DATAE <= :DATAFIM";
// Kept apart because the entity and database conditions are inserted between the WHERE and this
// tail. Ordering by source first keeps the rows of one source together, which the report group
// needs to break only once per source; rows without a source come at the top.
constexpr const char* kFim34 = " GROUP BY 1, 2, 3 ORDER BY 1 NULLS FIRST, 2, 3";

// ----- item 35: the bank accounts (group 5) of the reconciliation at the
// date, once per source of their details.
constexpr const char* kSql35 =
    "WITH TABELA AS (SELECT"
    " CAST(SUBSTRING(COALESCE((SELECT LIST(DISTINCT X.BALCO_TCE, ', ') FROM DESCON_DETALHE X"
    " WHERE X.FK_DESCON = B.PK_DESCON), '') FROM 1 FOR 300) AS VARCHAR(300)) AS BALCO_TCE,"
    " B.BANCO, B.AGENCIA, A.CONTA, B.CONTAC, B.RECUR, A.DTLAN,"
    " CAST(A.SALDOBANCO AS NUMERIC(14,2)) AS SALDOBANCO, CAST(A.SALDO AS NUMERIC(14,2)) AS SALDO,"
    " A.GRUPO, A.NOMEGRUPO, A.NOME,"
    " CAST(COALESCE((SELECT FIRST 1 S.SALDO FROM DESCONSALDOBANCO S WHERE S.CONTA = A.CONTA AND S.DB = A.DB"
    " AND CAST(S.DTLAN AS DATE) = :DATAFIM), 0) AS NUMERIC(14,2)) AS SALDOMANUAL,"
    " CAST(CASE WHEN A.SALDOBANCO = (SELECT FIRST 1 S.SALDO FROM DESCONSALDOBANCO S WHERE S.CONTA = A.CONTA"
    " AND S.DB = A.DB AND CAST(S.DTLAN AS DATE) = :DATAFIM) THEN 'S' ELSE 'N' END AS VARCHAR(1)) AS "
    "CONCILIADO,"
    " DD.FONTE_STN"
    " FROM CONCILIA(:DATAFIM) A"
    " INNER JOIN DESCON B ON B.DB = A.DB AND B.CONTA = A.CONTA"
    " INNER JOIN (SELECT DISTINCT Y.FK_DESCON, Y.FONTE_STN FROM DESCON_DETALHE Y) DD ON DD.FK_DESCON = "
    "B.PK_DESCON"
    " WHERE A.GRUPO = 5";
// Closes the TABELA expression, so the filter is inserted inside it, where the aliases A and B are
// still visible. Column 12 is the source: ordering by it first keeps each source in one group,
// then bank, agency and account number decide.
constexpr const char* kFim35 =
    ") SELECT BALCO_TCE, BANCO, AGENCIA, CONTA, CONTAC, RECUR, DTLAN, GRUPO, NOMEGRUPO, NOME, CONCILIADO,"
    " FONTE_STN, SUM(SALDOBANCO) AS SALDOBANCO, SUM(SALDO) AS SALDO, SUM(SALDOMANUAL) AS SALDOMANUAL"
    " FROM TABELA GROUP BY 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12 ORDER BY 12 NULLS FIRST, 2, 3, 5";

// ----- item 36: the computed lines
constexpr const char* kSqlDisponibilidade =
    "SELECT SUM(COALESCE(CONDIA_TCE.DEBIT, 0)) - SUM(COALESCE(CONDIA_TCE.CREDI, 0)) AS VALOR FROM CONDIA_TCE"
    " WHERE CONDIA_TCE.BALCO STARTING WITH '111' AND CONDIA_TCE.DATAE <= :DATAFIM";
// The remainders of the sheets of earlier years (3211): the commitment and
// its sheet. The flag selections of the processed and unprocessed sheets
// together; a sheet without a flag counts in neither.
constexpr const char* kSqlRestos =
    "SELECT SUM(a.VADEM) AS VALOR FROM DESPES a INNER JOIN DESDIS b ON b.FICHA = a.FICHA AND b.DB = a.DB"
    " WHERE b.BALCO STARTING WITH '3211'";
constexpr const char* kFlagRestos = " AND b.RPROC IN ('N', 'S')";
// Strictly before the exercise, so that no commitment can be counted both here and under the
// exercise condition that follows.
constexpr const char* kAnoAnterior = " AND EXTRACT(YEAR FROM a.DATAE) < :ANO";
constexpr const char* kAnoExercicio = " AND EXTRACT(YEAR FROM a.DATAE) = :ANO";
// Together with the next condition it splits the year without gap or overlap: a commitment of 30
// April falls here and one of 1 May falls there.
constexpr const char* kAteAbril = " AND EXTRACT(MONTH FROM a.DATAE) BETWEEN 1 AND 4";
constexpr const char* kMaioDezembro = " AND EXTRACT(MONTH FROM a.DATAE) BETWEEN 5 AND 12";
// The last year of a mandate: an authoriser period of the sheet's entity
// ends in the commitment's year. Tested once per commitment.
constexpr const char* kFimMandato =
    " AND EXISTS (SELECT 1 FROM ORDENPER o WHERE o.EMPRESA = b.EMPRESA AND o.DB = b.DB"
    " AND EXTRACT(YEAR FROM o.PERFINAL) = EXTRACT(YEAR FROM a.DATAE))";

struct TLinha36 {
  const char* Descricao;
  int Digitado;  // index of the typed amount; -1 computed
};
// The position in this table is the identity of a line. le36 stores its computed amounts by the
// same index, takes index 8 and 12 as results, and the layout picks its bold lines by index plus
// one. A line inserted here means renumbering all of these. The typed indexes 0 to 4 follow the
// field order of TDigitacaoComplementar::Campos().
const TLinha36 kLinhas36[] = {
    {"Disponibilidade Financeira", -1},
    {"(-) Consignações e Retenções", 0},
    {"(-) Restos a Pagar de exercícios anteriores", -1},
    {"(-) Restos a Pagar Cancelados Indevidamente", 1},
    {"(-) Baixas de Dívidas de Curto Prazo", 2},
    {"(-) Obrigações de Despesa não empenhadas de Curto Prazo até abril do último ano de mandato", 3},
    {"(-) Restos a Pagar do Exercício referentes as competências até abril do último ano de mandato", -1},
    {"(-) Despesas de Exercícios Anteriores referentes às competências de abril d último ano de mandato", -1},
    {"(=) Disponibilidade de Caixa Líquida", -1},
    {"(-) Restos a Pagar do Exercício referentes a competências de maio a dezembro do último ano de mandato",
     -1},
    {"(-) Obrigações de Despesas não empenhadas de Curto Prazo firmadas de maio a dezembro do último ano de "
     "mandato",
     4},
    {"(-) Despesas de Exercícios Anteriores referentes às competências de maio a dezembro do último ano de "
     "mandato",
     -1},
    {"(=) Saldo", -1},
};

}  // namespace

QString TdmRelatorioTCE::MsgSemRegistros() {
  return QStringLiteral("Não há registros para geração do quadro!");
}

QString TdmRelatorioTCE::MsgSemDigitacao() {
  return QStringLiteral(
      "Os valores digitados manualmente não foram informados!\nAcesse o menu: \"Utilirário -> Digitação "
      "Complementar\"!");
}

QString TdmRelatorioTCE::MsgGrupoVazio(const QString& grupo) {
  return QStringLiteral("Não há entidades relacionadas para o Grupo de Entidades: ") + grupo;
}

// No layout is built here, since it depends on the item in Selected, which is set later; Le builds
// it.
TdmRelatorioTCE::TdmRelatorioTCE(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : TdmDemonstrativo(conexao, cadCli, assinaturas) {}

// Checks the entity, fills the header data, runs Prepara and then resolves the group. Entity and
// group are reset first, so a failed or repeated run does not filter by the values of the one
// before. Each failure shows its message, apart from a refusal by Prepara, which is passed on
// without one from here.
bool TdmRelatorioTCE::valida() {
  FEntidadeNum = 0;
  FGrupo.clear();
  const QString ent = Entidade.trimmed();
  if (!ent.isEmpty()) {
    try {
      FEntidadeNum = CodigoInteiro(ent, QStringLiteral("entidade"));
    } catch (const EConvertError&) {
      Aviso(MsgEntidadeInexistente(ent), TMsgDlgType::mtWarning);
      return false;
    }
  }
  TDadosMoldura m;
  // "0" and "00" are the consolidated choice too; the mark "CONSOLIDADO"
  // prints only for the empty text.
  m.Entidade = FEntidadeNum == 0 ? QString() : ent;
  m.DataFinal = DataFim;
  // Item 30 reads 30 April of the exercise, not the end date.
  if (Selected == 30 && DataFim.trimmed().isEmpty())
    m.DataFinal = QStringLiteral("30.04.") + CadCli.Exercicio();
  // Item 33 prints no signatures.
  const bool assina = Selected != 33;
  m.Regioes[0] = assina && RegiaoEsq;
  m.Regioes[1] = assina && RegiaoCen;
  m.Regioes[2] = assina && RegiaoDir;
  m.Consolidado = Entidade.isEmpty();
  if (!Prepara(m)) return false;
  if (!GrupoEntidade.trimmed().isEmpty()) {
    try {
      FGrupo = funcoes_tce::RetornaEntidadesGrupoLista(Conexao, GrupoEntidade.trimmed());
    } catch (const funcoes_tce::EInformacaoTCE& e) {
      Aviso(e.Mensagem(), TMsgDlgType::mtInformation);
      return false;
    } catch (const EConvertError& e) {
      Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtWarning);
      return false;
    }
    // An empty list must stop the run: filtro reads an empty FGrupo as no restriction, and the
    // report would then cover all entities under the name of a group.
    if (FGrupo.isEmpty()) {
      Aviso(MsgGrupoVazio(GrupoEntidade.trimmed()), TMsgDlgType::mtInformation);
      return false;
    }
  }
  return true;
}

// Joins up to three conditions: the entity, the group and the client database. A group with the
// entities 1 and 4 gives "IN (:GRUPO0, :GRUPO1)" with one value per name. The parameter names do
// not depend on the column, so the filter can be rebuilt for binding and still match the text
// already in the statement. An empty alias or a negative database number leaves out the last
// condition.
TFiltroSQL TdmRelatorioTCE::filtro(const QString& colunaEntidade, const QString& aliasDB) const {
  TFiltroSQL f;
  if (FEntidadeNum != 0)
    f = Condicao(colunaEntidade, TOperadorSQL::Igual, FEntidadeNum, QStringLiteral("ENTIDADE"));
  if (!FGrupo.isEmpty()) {
    TFiltroSQL g;
    QStringList marcas;
    for (int i = 0; i < FGrupo.size(); ++i) {
      const QString nome = QStringLiteral("GRUPO%1").arg(i);
      marcas << u':' + nome;
      g.Nomes << nome;
      g.Valores << FGrupo[i];
    }
    g.Sql = colunaEntidade + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + u')';
    f.E(g);
  }
  if (!aliasDB.isEmpty() && CadCli.DB() >= 0)
    f.E(Condicao(aliasDB + QStringLiteral(".DB"), TOperadorSQL::Igual, CadCli.DB(),
                 QStringLiteral("DBCLIENTE")));
  return f;
}

// The leading AND means that the statement it is appended to must already have a WHERE with a
// term.
QString TdmRelatorioTCE::junta(const TFiltroSQL& f) {
  return f.Vazio() ? QString() : QStringLiteral(" AND ") + f.Sql;
}

bool TdmRelatorioTCE::construido(int item) {
  return item == 30 || item == 31 || item == 32 || item == 33 || (item >= 34 && item <= 36);
}

// Items 32 and 33 share one statement and differ in the layout. For item 36 this is only the cash
// availability, as its other amounts are read one by one through valorUnico. An item that is not
// built gives an empty text.
QString TdmRelatorioTCE::SQL() const {
  switch (Selected) {
    case 30:
      return SQL30();
    case 31:
      return SQL31Restos();
    case 32:
    case 33:
      return SQL32();
    case 34:
      return QString::fromLatin1(kSql34) +
             junta(filtro(QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("CONDIA_TCE"))) +
             QString::fromLatin1(kFim34);
    case 35:
      return QString::fromLatin1(kSql35) + junta(filtro(QStringLiteral("B.EMPRESA"), QStringLiteral("A"))) +
             QString::fromLatin1(kFim35);
    case 36:
      return QString::fromLatin1(kSqlDisponibilidade) +
             junta(filtro(QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("CONDIA_TCE")));
    default:
      return {};
  }
}

// Must name the same column that the statement of the item filters on, because Liga rebuilds the
// filter from here. Items 34 and 36 use the default.
QString TdmRelatorioTCE::colunaEntidade() const {
  switch (Selected) {
    case 30:
      return QStringLiteral("DD.EMPRESA");
    case 31:
      return QStringLiteral("DESDIS.EMPRESA");
    case 32:
    case 33:
      return QStringLiteral("C.EMPRESA");
    case 35:
      return QStringLiteral("B.EMPRESA");
    default:
      return QStringLiteral("CONDIA_TCE.UG");
  }
}

// The alias whose DB column carries the client database; it need not be the table of the entity
// column. Item 35 filters the entity on B and the database on A.
QString TdmRelatorioTCE::aliasDB() const {
  switch (Selected) {
    case 30:
    case 35:
      return QStringLiteral("A");
    case 31:
      return QStringLiteral("DESDIS");
    case 32:
    case 33:
      return QStringLiteral("C");
    default:
      return QStringLiteral("CONDIA_TCE");
  }
}

// Binds only the parameters that the statement of the selected item has. Item 30 has no end date:
// for the exercise 2024 it gets 30/04/2024 and the earlier year 2023. Item 31 also needs the first
// day of the exercise. The filter comes last and relies on valida having set the entity and the
// group.
void TdmRelatorioTCE::Liga(TFDQuery& q) const {
  if (Selected == 30) {
    q.ParamByName(QStringLiteral("DATA30")).setAsDate(QDate(FAno.toInt(), 4, 30));
    q.ParamByName(QStringLiteral("ANOANTERIOR")).setAsInteger(FAno.toInt() - 1);
  } else {
    if (Selected == 31) q.ParamByName(QStringLiteral("DATAINICIO")).setAsDate(QDate(FAno.toInt(), 1, 1));
    q.ParamByName(QStringLiteral("DATAFIM")).setAsDate(DataFinal());
  }
  filtro(colunaEntidade(), aliasDB()).Aplica(q);
}

// Runs one item from start to end: a fresh report, the layout of the item, the checks, then the
// reading into the pipeline that the layout is bound to. Starting from an empty report keeps the
// bands of a previously chosen item out of this one. An item that is not built returns false
// before the report is touched, and without a message.
bool TdmRelatorioTCE::Le() {
  if (!construido(Selected)) return false;
  // The layout first: the checks fill its header.
  Relatorio = TReport();
  if (Selected == 30) monta30();
  if (Selected == 31) monta31();
  if (Selected == 32 || Selected == 33) monta32(Selected == 33);
  if (Selected == 34) monta34();
  if (Selected == 35) monta35();
  if (Selected == 36) monta36();
  if (!valida()) return false;
  if (Selected == 30) return le30();
  if (Selected == 31) return le31();
  if (Selected == 32 || Selected == 33) return le32();
  if (Selected == 34) return le34();
  if (Selected == 35) return le35();
  return le36();
}

// Only after Le are the totals known, so the labels that show them are filled here. They are
// looked up by name, and a label that the layout does not have is skipped.
void TdmRelatorioTCE::Imprimir() {
  if (!Le()) return;
  if (Selected == 34) {
    if (TReportElement* e = Relatorio.element(QStringLiteral("lblTotalFontes")))
      e->Text = FormataValor(FTotalFontes);
  }
  if (Selected == 35) {
    auto poe = [this](const char* nome, Currency v) {
      if (TReportElement* e = Relatorio.element(QString::fromLatin1(nome))) e->Text = FormataValor(v);
    };
    poe("lblTotExtrato", FSaldoExtrato);
    poe("lblTotConciliacao", FConciliacaoBancaria);
    poe("lblTotContabil", FSaldoContabil);
  }
  if (TReportElement* p = Relatorio.element(QStringLiteral("ppPERIODO"))) {
    // Item 30 has its own fixed text, item 36 keeps what the frame put there, and the others show
    // the end date as typed.
    if (Selected == 30)
      p->Text = QStringLiteral("PERÍODO");
    else if (Selected != 36)
      p->Text = QStringLiteral("Período de referência: ") + DataFim.trimmed();
  }
  Emite();
}

// ----- item 34 --------------------------------------------------------------

bool TdmRelatorioTCE::leConsulta(TMemoryPipeline& destino, bool exigeLinhas) {
  TFDQuery q(&Conexao);
  q.setSQL(SQL());
  Liga(q);
  q.Open();
  Carrega(q, destino);
  q.Close();
  // Going to the first row serves two purposes: the end test then tells whether there are rows at
  // all, and the caller finds the pipeline at its start.
  destino.first();
  // The result says whether there are rows in either case; exigeLinhas only decides whether an
  // empty result is also announced to the user.
  if (!destino.eof() || !exigeLinhas) return !destino.eof();
  Aviso(MsgSemRegistros(), TMsgDlgType::mtInformation);
  return false;
}

// Adds up the amounts of all rows for the footer. The total is cleared before the query, so an
// empty result does not leave the earlier one behind, and the pipeline is rewound after the walk
// so that printing starts at the first row.
bool TdmRelatorioTCE::le34() {
  FTotalFontes = Currency();
  if (!leConsulta(qryValoresRestituiveis, true)) return false;
  TMemoryPipeline& p = qryValoresRestituiveis;
  for (p.first(); !p.eof(); p.next()) FTotalFontes += moeda(p.value(QStringLiteral("VALOR_FONTE")));
  p.first();
  return true;
}

void TdmRelatorioTCE::monta34() {
  MontaMoldura({QStringLiteral("ValoresRestituiveis"),
                QStringLiteral("RELAÇÃO DOS VALORES RESTITUÍVEIS POR FONTE/DESTINAÇÃO DE RECURSOS"),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2});
  MostraPagina();
  TReport& r = Relatorio;
  const double w = r.Page.printableWidth();
  // Breaks whenever the source changes, which gives one block per source only because the query is
  // ordered by it.
  TReportGroup& g = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE_STN"));
  g.KeepTogether = true;
  TReportBand& h = g.Header;
  h.Height = 13;
  h.add(moldura("shpFonte", 0, w, 6));
  h.add(rotulo("lblFonte", "Fonte", 1, 1, 12, true));
  h.add(campo("dbFonte", "FONTE_STN", 13, 1, 40)).Font.Bold = true;
  h.add(rotulo("lblTotalFonte", "Valor Total da Fonte (R$)", w - 90, 1, 55, false, TTextAlign::Right));
  // The header prints before its rows, so this sum has to be worked out ahead; it resets with the
  // group named here.
  h.add(somaGrupo("vaTOTAL_REST", "VALOR_FONTE", g.Name, w - 34, 1, 33));
  TReportElement& c1 = h.add(rotulo("lblConta", "Conta", 0, 8, 60, true, TTextAlign::Center));
  c1.Font.Underline = true;
  TReportElement& c2 = h.add(rotulo("lblCredor", "Credor (CPF/CNPJ)", 60, 8, 70, true, TTextAlign::Center));
  c2.Font.Underline = true;
  h.add(rotulo("lblSaldo", "Saldo (R$)", w - 40, 8, 39, true, TTextAlign::Right));
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  d.add(campo("dbBalco", "BALCO", 0, 0.25, 60, TTextAlign::Center));
  d.add(campo("dbInsmf", "INSMF", 60, 0.25, 70, TTextAlign::Center));
  d.add(campo("dbValor", "VALOR_FONTE", w - 40, 0.25, 39, TTextAlign::Right, true));
  // In the page footer, so the consolidated total appears at the foot of the pages. Its label is
  // created empty and gets its text in Imprimir.
  TReportBand& f = r.PageFooter;
  f.Height = 7;
  f.add(moldura("shpTotal", 0, w, 6));
  f.add(rotulo("lblSaldoTotal", "Saldo Total Consolidado (R$)", 1, 1, 80, true));
  f.add(rotulo("lblTotalFontes", "", w - 50, 1, 49, true, TTextAlign::Right));
  r.setPipeline(&qryValoresRestituiveis);
}

// ----- item 35 --------------------------------------------------------------

bool TdmRelatorioTCE::le35() {
  FSaldoExtrato = FConciliacaoBancaria = FSaldoContabil = Currency();
  if (!leConsulta(qryRelContasAplicFinc, true)) return false;
  // An account with several sources is listed under each; the totals count
  // its balances once.
  QSet<QString> contas;
  TMemoryPipeline& p = qryRelContasAplicFinc;
  for (p.first(); !p.eof(); p.next()) {
    const QString conta = p.value(QStringLiteral("CONTA")).toString();
    // An account with a balance of 100 and two sources comes as two rows. Each source shows 100 in
    // its own sum, yet the grand total takes 100 and not 200, so it may be smaller than the group
    // sums added together.
    if (contas.contains(conta)) continue;
    contas.insert(conta);
    FSaldoExtrato += moeda(p.value(QStringLiteral("SALDOBANCO")));
    FConciliacaoBancaria += moeda(p.value(QStringLiteral("SALDOMANUAL")));
    FSaldoContabil += moeda(p.value(QStringLiteral("SALDO")));
  }
  p.first();
  return true;
}

void TdmRelatorioTCE::monta35() {
  MontaMoldura(
      {QStringLiteral("RelContasAplicFinc"),
       QStringLiteral("RELAÇÃO DAS CONTAS BANCÁRIAS E APLICAÇÕES FINANCEIRAS POR FONTE/DESTINAÇÃO DE "
                      "RECURSOS"),
       TPageOrientation::Portrait, TEstiloAssinatura::Estilo2});
  MostraPagina();
  TReport& r = Relatorio;
  const double w = r.Page.printableWidth();
  // Left edges of the six columns, shared by titles, group sums and amounts so that they line up.
  // A column is as wide as the distance to the next edge less 1, as in 80 to 117 giving 36, and
  // the last one reaches to the right margin.
  const double xs[] = {0, 22, 42, 80, 117, 154};
  TReportGroup& g = r.addGroup(QStringLiteral("grpFonte"), QStringLiteral("FONTE_STN"));
  g.KeepTogether = true;
  TReportBand& h = g.Header;
  h.Height = 20;
  h.add(moldura("shpFonte", 0, w, 11));
  h.add(rotulo("lblFonte", "Fonte", 1, 1, 12, true));
  h.add(campo("dbFonte", "FONTE_STN", 13, 1, 40)).Font.Bold = true;
  h.add(rotulo("lblValorFonte", "Valor Consolidado da Fonte (R$)", 1, 6, 70));
  h.add(somaGrupo("ppVlrSubTotSaldoExtr", "SALDOBANCO", g.Name, xs[3], 6, 36));
  h.add(somaGrupo("ppVlrSubTotConcBanca", "SALDOMANUAL", g.Name, xs[4], 6, 36));
  h.add(somaGrupo("ppVlrSubTotSaldoCont", "SALDO", g.Name, xs[5], 6, w - xs[5] - 1));
  const char* titulos[] = {"Código do Banco",           "Agência",
                           "Número da Conta",           "Saldo do Extrato (R$)",
                           "Conciliação Bancária (R$)", "Saldo Contábil (R$)"};
  for (int i = 0; i < 6; ++i) {
    const double largura = (i < 5 ? xs[i + 1] : w) - xs[i] - 1;
    TReportElement t = rotulo("lblTit", titulos[i], xs[i], 13, largura, true,
                              i < 3 ? TTextAlign::Center : TTextAlign::Right);
    // The index makes the names distinct, from lblTit0 to lblTit5.
    t.Name += QString::number(i);
    t.Font.Size = 7;
    h.add(t);
  }
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  d.add(campo("dbBanco", "BANCO", xs[0], 0.25, 21, TTextAlign::Center));
  d.add(campo("dbAgencia", "AGENCIA", xs[1], 0.25, 19, TTextAlign::Center));
  d.add(campo("dbContac", "CONTAC", xs[2], 0.25, 37, TTextAlign::Center));
  d.add(campo("dbSaldoBanco", "SALDOBANCO", xs[3], 0.25, 36, TTextAlign::Right, true));
  d.add(campo("dbSaldoManual", "SALDOMANUAL", xs[4], 0.25, 36, TTextAlign::Right, true));
  d.add(campo("dbSaldo", "SALDO", xs[5], 0.25, w - xs[5] - 1, TTextAlign::Right, true));
  // The frame's summary band holds the signatures: the grand totals go in
  // a footer of the whole report, printed once after the last group.
  TReportGroup& tot = r.Groups.insert(r.Groups.begin(), TReportGroup{})[0];
  // Placed before the source group, which makes it the outer one. The insertion may move the
  // groups in memory, so the references g and h taken above must not be used from here on.
  tot.Name = QStringLiteral("grpTotal");
  // The query keeps only accounts of group 5, so this field has the same value in all rows and the
  // footer closes once, at the end.
  tot.BreakField = QStringLiteral("GRUPO");
  TReportBand& s = tot.Footer;
  s.Height = 8;
  s.add(moldura("shpTotal", 0.5, w, 6));
  s.add(rotulo("lblTotalFontes", "Total Consolidado das Fontes", 1, 1.5, 70, true));
  // Plain labels and not calculated sums: a sum over the rows would count an account once per
  // source. Imprimir replaces the zeros with the totals gathered in le35.
  s.add(rotulo("lblTotExtrato", "0,00", xs[3], 1.5, 36, true, TTextAlign::Right));
  s.add(rotulo("lblTotConciliacao", "0,00", xs[4], 1.5, 36, true, TTextAlign::Right));
  s.add(rotulo("lblTotContabil", "0,00", xs[5], 1.5, w - xs[5] - 1, true, TTextAlign::Right));
  r.setPipeline(&qryRelContasAplicFinc);
}

// ----- item 36 --------------------------------------------------------------

bool TdmRelatorioTCE::leDigitados() {
  // Zeroed first, so that values of an earlier document do not survive when none is found now.
  FValoresDigitados.fill(Currency());
  TFDQuery q(&Conexao);
  // The document of the current client database only.
  TFiltroSQL f;
  if (CadCli.DB() >= 0)
    f = Condicao(QStringLiteral("DB"), TOperadorSQL::Igual, CadCli.DB(), QStringLiteral("DB"));
  // Several documents may carry the same name; the highest key comes first and only that row is
  // read. The name is compared in upper case on both sides.
  q.setSQL(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE UPPER(NOMEARQUIVO) = :NOME") + junta(f) +
           QStringLiteral(" ORDER BY PK_XMLFORFILES DESC"));
  q.ParamByName(QStringLiteral("NOME"))
      .setAsString(QString::fromLatin1(TDigitacaoComplementar::kDocumento).toUpper());
  f.Aplica(q);
  q.Open();
  if (q.Eof()) {
    q.Close();
    Aviso(MsgSemDigitacao(), TMsgDlgType::mtInformation);
    return false;
  }
  const QByteArray xml = q.Fields(0).AsBytes();
  q.Close();
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  cds.LoadFromXml(xml);
  // A stored document without any row is treated like a missing one, with the same message.
  if (!cds.Active() || cds.IsEmpty()) {
    Aviso(MsgSemDigitacao(), TMsgDlgType::mtInformation);
    return false;
  }
  cds.First();
  for (size_t i = 0; i < FValoresDigitados.size(); ++i) {
    TField* c = cds.FindField(QString::fromLatin1(TDigitacaoComplementar::Campos()[i].Campo));
    // A field that the document lacks or holds as null counts as zero, so a document with fewer
    // fields still loads. Only the first row is used.
    FValoresDigitados[i] = c && !c->IsNull() ? c->AsCurrency() : Currency();
  }
  return true;
}

// Runs a statement that gives one amount. The statement must end inside its WHERE, as the filter
// is appended to it, and must contain :ANO when comAno is true or :DATAFIM when it is false, since
// only that one is bound. A sum over no rows is null in SQL and comes back as zero.
Currency TdmRelatorioTCE::valorUnico(const QString& sql, const TFiltroSQL& f, bool comAno) {
  TFDQuery q(&Conexao);
  q.setSQL(sql + junta(f));
  if (comAno)
    q.ParamByName(QStringLiteral("ANO")).setAsInteger(FAno.toInt());
  else
    q.ParamByName(QStringLiteral("DATAFIM")).setAsDate(DataFinal());
  f.Aplica(q);
  q.Open();
  const Currency v = q.Eof() || q.Fields(0).IsNull() ? Currency() : q.Fields(0).AsCurrency();
  q.Close();
  return v;
}

// The typed amounts come first: without them the demonstrative stops before any other query is
// run. The remainders are then read with one query per line, and the loop at the end puts typed
// and computed amounts together in the order of kLinhas36.
bool TdmRelatorioTCE::le36() {
  if (!leDigitados()) return false;
  TFiltroSQL restos = filtro(QStringLiteral("b.EMPRESA"), QStringLiteral("a"));
  const QString sec = Secretaria.trimmed();
  // Empty text and six zeros both mean no restriction by this code.
  if (!sec.isEmpty() && sec != u"000000") {
    TFiltroSQL u;
    u.Sql = QStringLiteral("(a.CODLO_ANT = :SECRETARIA1 OR a.CODLO_ANT = :SECRETARIA2)");
    u.Nomes = {QStringLiteral("SECRETARIA1"), QStringLiteral("SECRETARIA2")};
    // The second value drops the first two characters and fills up with zeros: "020304" is
    // searched as "020304" and as "030400". The parentheses in the condition keep the OR from
    // mixing with the conditions joined by AND.
    u.Valores = {sec.left(6), sec.mid(2, 4) + QStringLiteral("00")};
    restos.E(u);
  }
  const QString base = QString::fromLatin1(kSqlRestos);
  // Adds the year, the months and the end-of-mandate test to the base statement. The flag
  // condition is optional because the lines for expenses of earlier years are read without it.
  auto restosAte = [&](const char* ano, const char* meses, bool flag) {
    return valorUnico(base + (flag ? QString::fromLatin1(kFlagRestos) : QString()) +
                          QString::fromLatin1(ano) + QString::fromLatin1(meses) +
                          QString::fromLatin1(kFimMandato),
                      restos, true);
  };
  // Only the slots of the lines read from the database are filled. The typed lines and the two
  // results stay at their default here and get their amounts in the loop.
  Currency calculados[13];
  calculados[0] = valorUnico(QString::fromLatin1(kSqlDisponibilidade),
                             filtro(QStringLiteral("CONDIA_TCE.UG"), QStringLiteral("CONDIA_TCE")), false);
  calculados[2] =
      valorUnico(base + QString::fromLatin1(kFlagRestos) + QString::fromLatin1(kAnoAnterior), restos, true);
  calculados[6] = restosAte(kAnoExercicio, kAteAbril, true);
  calculados[7] = restosAte(kAnoAnterior, kAteAbril, false);
  calculados[9] = restosAte(kAnoExercicio, kMaioDezembro, true);
  calculados[11] = restosAte(kAnoAnterior, kMaioDezembro, false);

  TMemoryPipeline& p = cdsDemRestosPagarDisponFinanceira;
  p.setFields({QStringLiteral("DISCRIMINACAO"), QStringLiteral("VALOR"), QStringLiteral("REGISTRO"),
               QStringLiteral("ID")});
  FDisponibilidadeCaixaLiquida = FSaldo = Currency();
  for (int i = 0; i < 13; ++i) {
    const TLinha36& l = kLinhas36[i];
    // Picks the typed amount when the line has an index for it and the computed one otherwise; the
    // next two lines then override the result lines with the running values.
    Currency v = l.Digitado >= 0 ? FValoresDigitados[static_cast<size_t>(l.Digitado)] : calculados[i];
    if (i == 8) v = FDisponibilidadeCaixaLiquida;
    if (i == 12) v = FSaldo;
    if (i == 0)
      FDisponibilidadeCaixaLiquida = v;
    else if (i <= 7)
      FDisponibilidadeCaixaLiquida -= v;
    else if (i == 8)
      FSaldo = v;
    else if (i <= 11)
      FSaldo -= v;
    // The values follow the order given to setFields. REGISTRO is padded to two digits, from REG01
    // to REG13, and ID runs from 1, which the bold rule of the layout relies on.
    p.appendRow({QString::fromUtf8(l.Descricao), QVariant::fromValue(v),
                 QStringLiteral("REG%1").arg(i + 1, 2, 10, QChar(u'0')), i + 1});
  }
  p.first();
  return true;
}

// The second title and the column titles sit at fixed heights below the frame's own title, and the
// header is then set to 41 so that it ends just under the title box, which reaches 40.
void TdmRelatorioTCE::monta36() {
  MontaMoldura({QStringLiteral("DemRestosPagarDisponFinanceira"),
                QStringLiteral("DEMONSTRATIVO DOS RESTOS A PAGAR X DISPONIBILIDADE FINANCEIRA "),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2, true, false});
  MostraPagina();
  TReport& r = Relatorio;
  const double w = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  TReportElement& t2 = h.add(
      rotulo("lblTitulo2", "PARA FINS DE APURAÇÃO DO ART. 42 DA LRF", 0, 28, w, true, TTextAlign::Center));
  t2.Font.Size = 10;
  h.add(moldura("shpTitulos", 34, w, 6));
  h.add(rotulo("lblDiscriminacao", "DISCRIMINAÇÃO", 0, 35, w - 45, true, TTextAlign::Center));
  h.add(rotulo("lblValor", "VALOR", w - 45, 35, 45, true, TTextAlign::Center));
  h.Height = 41;
  TReportBand& d = r.Detail;
  d.Height = 6;
  // Band and description both stretch, because several descriptions are longer than one line; the
  // text wraps and the row grows with it.
  d.Stretch = true;
  d.add(moldura("shpLinha", 0, w, 6));
  TReportElement& m = d.add(campo("ppDBMemo1", "DISCRIMINACAO", 1, 1, w - 48));
  m.WordWrap = true;
  m.Stretch = true;
  d.add(campo("dbValor", "VALOR", w - 45, 1, 44, TTextAlign::Right, true));
  // Lines 1, 9 and 12 in bold.
  d.BeforePrint = [](TReportBand& b, IReportPipeline* dados) {
    const int id = dados ? dados->value(QStringLiteral("ID")).toInt() : 0;
    if (TReportElement* e = b.element(QStringLiteral("ppDBMemo1")))
      e->Font.Bold = id == 1 || id == 9 || id == 12;
  };
  r.setPipeline(&cdsDemRestosPagarDisponFinanceira);
}
