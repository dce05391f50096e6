// The issued and uncashed cheques: see URelConciliacao.h.
#include "reports/URelConciliacao.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/DisplayFormat.h"
#include "core/reporting/TCabecalhoRelatorio.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/services/EConvertError.h"
#include "core/services/Mensagens.h"
#include "core/ui/TEvDateEdit.h"
#include "reports/comum/UCargosRelatorio.h"
#include "reports/comum/UMontaFiltroBal.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

// Prints the cheques issued and not yet cashed up to a date, grouped by bank with a total for
// each. The window collects the scope, date and bank, copies them as text into a new
// TdmRelContaBancaria and calls Imprimir. Le then validates the text, settles the entity condition
// in FEscopo, loads the rows and fills in the texts of the closing block. SQL and Liga both depend
// on `screen` and FEscopo, so these must not change between the two calls.
constexpr double kResumo = 58;  // height of the closing block of the summary

// The inner quotes keep "de" as literal text in the format. The time plays no part in the result.
QString dataPorExtenso(const QDate& d) {
  return DisplayFormat::formatDateTime(QStringLiteral("dd \"de\" mmmm \"de\" yyyy"), QDateTime(d, QTime()));
}

}  // namespace

QString TdmRelContaBancaria::LinhaVisto(const QString& tipo) {
  // Only type "2" gets the council wording; any other value, an empty one included, gets the
  // mayor's. The dot counts make up for the different wording: 38 characters plus 90 dots against
  // 26 plus 101, so 128 and 127.
  return tipo.trimmed() == u"2" ? QStringLiteral("Visto, Presidente da Câmara Municipal ") + QString(90, u'.')
                                : QStringLiteral("Visto, Prefeito Municipal ") + QString(101, u'.');
}

TdmRelContaBancaria::TdmRelContaBancaria(TFDConnection& conexao, TCadCli& cadCli)
    : TdmDemonstrativo(conexao, cadCli, nullptr) {
  MontaMoldura({QStringLiteral("RelConciliacao"),
                QStringLiteral("RELAÇÃO DE CHEQUES EMITIDOS E NÃO DESCONTADOS"), TPageOrientation::Portrait,
                TEstiloAssinatura::Estilo2, true, false});
  // Set before montaCorpo, which takes its column positions from the printable width.
  Relatorio.Page.Paper = TPaperSize::Letter;
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblCons")))
    e->Text = QStringLiteral("Consolidado");
  MostraPagina();
  montaCorpo();
}

void TdmRelContaBancaria::montaCorpo() {
  TReport& r = Relatorio;
  const double largura = r.Page.printableWidth();
  // A bank's rows have to arrive together for its total to be right; the query sorts by entity and
  // then by bank name.
  TReportGroup& g = r.addGroup(QStringLiteral("grpBanco"), QStringLiteral("BANCO"));
  TReportBand& h = g.Header;
  h.Height = 11;
  h.add(TReportElement::label(QStringLiteral("lblBanco"), QStringLiteral("Banco:"), 0, 0.5, 14)).Font.Bold =
      true;
  h.add(TReportElement::dbText(QStringLiteral("dbBanco"), QStringLiteral("BANCO"), 14, 0.5, 12)).Font.Bold =
      true;
  h.add(TReportElement::dbText(QStringLiteral("dbBancoNome"), QStringLiteral("NOME"), 26, 0.5, 100))
      .Font.Bold = true;
  // These four arrays run in parallel, one position per column. The creditor takes what is left:
  // it starts at 65 and is largura - 101 wide, so it ends 1 short of the amount column at largura
  // - 35.
  const double x[] = {0, 25, 65, largura - 35};
  const char* const titulos[] = {"Data", "Cheque Nº", "Credor", "Valor"};
  const char* const campos[] = {"DTLAN", "CHEQN", "CREDOR", "DEBIT"};
  const double larguras[] = {24, 39, largura - 101, 35};
  TReportBand& d = r.Detail;
  d.Height = 4.5;
  for (int i = 0; i < 4; ++i) {
    TReportElement& t = h.add(TReportElement::label(QStringLiteral("lblCol%1").arg(i),
                                                    QString::fromUtf8(titulos[i]), x[i], 6, larguras[i]));
    t.Font.Bold = true;
    TReportElement v = TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(campos[i]),
                                              QString::fromLatin1(campos[i]), x[i], 0.25, larguras[i]);
    if (i == 0) v.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    // Only the amount column has a total, so the whole group footer is built in this pass.
    if (i == 3) {
      v.DisplayFormat = QStringLiteral("#,0.00;-#,0.00");
      v.Alignment = t.Alignment = TTextAlign::Right;
      // Copying v after its format and alignment are set makes the total line up with the amounts
      // above it.
      TReportElement tot = v;
      tot.Kind = TElementKind::Calc;
      tot.Function = TCalcFunction::Sum;
      // Restarts the sum for each bank; without it the total would run on from one bank to the
      // next.
      tot.ResetGroup = g.Name;
      tot.Name = QStringLiteral("totBanco");
      tot.Font.Bold = true;
      tot.Top = 1;
      g.Footer.Height = 7;
      g.Footer.add(TReportElement::line(QStringLiteral("linTotal"), 0.5, largura));
      g.Footer.add(TReportElement::label(QStringLiteral("lblTotal"), QStringLiteral("Total"), x[2], 1, 30))
          .Font.Bold = true;
      g.Footer.add(tot);
    }
    d.add(v);
  }
  h.add(TReportElement::line(QStringLiteral("linCab"), 10.5, largura));

  // Closing block: the city and date, the three signers, the statement and
  // the approval line; the frame's signature blocks (none here) go below it.
  TReportBand& s = r.Summary;
  // Moves what the frame already put in the summary down by 58 to free the top for the closing
  // block. This has to happen before the adds below, or the new elements would be moved too.
  for (TReportElement& e : s.Elements) e.Top += kResumo;
  for (TReportRegion& rg : s.Regions) rg.Top += kResumo;
  s.Height += kResumo;
  // Left empty here, like lblData and lblVisto; Le finds the three by name and writes their text,
  // so the names must match.
  TReportElement& cidade = s.add(TReportElement::label(QStringLiteral("CIDADE"), {}, 0, 4, largura));
  cidade.Alignment = TTextAlign::Right;
  cargos_relatorio::MontaBlocos(s, largura, 22, false);
  s.add(TReportElement::label(QStringLiteral("lblVerdadeiros"),
                              QStringLiteral("Os valores acima são verdadeiros."), 0, 38, largura));
  s.add(TReportElement::label(QStringLiteral("lblData"), {}, 0, 43, largura));
  s.add(TReportElement::label(QStringLiteral("lblVisto"), {}, 0, 52, largura));
  // The signers' blocks read from their own pipeline, apart from the cheque rows that drive the
  // report.
  r.setNamedPipeline(cargos_relatorio::Pipeline(), &CdsCargos);
  r.setPipeline(&CdsConc);
}

void TdmRelContaBancaria::Carrega_Cargos(int entidade) {
  cargos_relatorio::Carrega(Conexao, CadCli, entidade, CdsCargos);
}

QString TdmRelContaBancaria::SQL() const {
  // Each optional condition brings its own parameter, and Liga repeats the same tests to set it.
  // Changing a test on one side only would leave a parameter unset or set one that is not in the
  // query. The left joins keep a cheque that has no order or supplier, but a bank or entity
  // condition on DC drops a row whose account is not found.
  QString onde = QStringLiteral(" WHERE A.GRUPO = 2");
  if (!screen.editBANCO.trimmed().isEmpty()) onde += QStringLiteral(" AND DC.BANCO = :BANCO");
  if (!screen.editCONTA.trimmed().isEmpty()) onde += QStringLiteral(" AND A.CONTA = :CONTA");
  // The outer query then adds up the entries that agree on entity, bank, date, cheque number and
  // creditor: entries of 100.00 and 50.00 for one cheque and creditor become a single line of
  // 150.00, while two creditors give two lines.
  if (!FEscopo.Vazio()) onde += QStringLiteral(" AND ") + FEscopo.Sql;
  // The supplier of a receipt is read apart, so that an order with several
  // receipt entries does not repeat the cheque in the sums.
  return QStringLiteral(
             "SELECT EMPRESA, BANCO, NOME, DTLAN, CHEQN, CREDOR, SUM(DEBIT) AS DEBIT, SUM(CREDI) AS CREDI "
             "FROM ("
             "SELECT DC.EMPRESA, CAST(DC.BANCO AS VARCHAR(3)) AS BANCO, CAST(BC.NOME AS VARCHAR(40)) AS NOME,"
             " A.DTLAN, CAST(A.CHEQN AS VARCHAR(30)) AS CHEQN,"
             " CAST(CASE WHEN R.CHEQORD IS NOT NULL THEN F.NOME ELSE (SELECT FIRST 1 RF.NOME FROM RECEIT RE"
             " INNER JOIN DESFOR RF ON RF.CODIF = RE.CODIF WHERE RE.ORDCRE = OC.ORDCRE) END AS VARCHAR(50)) "
             "AS CREDOR,"
             " A.DEBIT, A.CREDI"
             " FROM CONCILIA_TCE(:DATA) A LEFT JOIN ORDCAI O ON O.REG = A.REG"
             " LEFT JOIN CHEQORD R ON R.CHEQORD = O.CHEQORD LEFT JOIN ORDPAG P ON P.ORDPG = R.ORDPG"
             " LEFT JOIN DESFOR F ON F.CODIF = P.CODIF LEFT JOIN ORDCRE OC ON OC.ORDCRE = O.ORDCRE"
             " LEFT JOIN DESCON DC ON DC.CONTA = A.CONTA LEFT JOIN BANCOS BC ON BC.BANCO = DC.BANCO") +
         onde + QStringLiteral(") GROUP BY 1, 2, 3, 4, 5, 6 ORDER BY 1, 3, 4, 5");
}

void TdmRelContaBancaria::Liga(TFDQuery& q) const {
  // The cut-off date is in the query whatever the scope, so it is set without a test.
  q.ParamByName(QStringLiteral("DATA")).setAsDate(FData);
  if (!screen.editBANCO.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("BANCO")).setAsString(screen.editBANCO.trimmed());
  if (!screen.editCONTA.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("CONTA")).setAsString(screen.editCONTA.trimmed());
  // Sets the values of the scope condition, be it one entity or the numbered markers of a group;
  // an empty scope has none.
  FEscopo.Aplica(q);
}

// Returns false after a message when the input is refused, before any cheque is read. The order
// matters: the date and entity go through Prepara first, then the scope is built, and only then is
// the query text made.
bool TdmRelContaBancaria::Le() {
  const QString data = screen.DATAFINAL.trimmed();
  // A date mask left blank still has its slashes, and once trimmed it reads "/  /", so that counts
  // as no date too.
  if (data.isEmpty() || data == u"/  /") {
    Aviso(MsgInformeData(), TMsgDlgType::mtInformation);
    return false;
  }
  // Clears the scope of an earlier call, which would otherwise still restrict this one.
  FEscopo = {};
  TDadosMoldura m;
  // The frame takes dates with dots, so dd/MM/yyyy becomes dd.MM.yyyy.
  m.DataFinal = QString(data).replace(u'/', u'.');
  // Option 1 is a single entity and needs its code. For the others m.Entidade stays empty.
  if (screen.REntidade == 1) {
    if (screen.editempresa.trimmed().isEmpty()) {
      Aviso(MsgEmpresa(), TMsgDlgType::mtInformation);
      return false;
    }
    m.Entidade = screen.editempresa;
  }
  if (!Prepara(m)) return false;
  FData = DataFinal();
  if (screen.REntidade == 1) FEscopo = CondicaoEntidade(QStringLiteral("DC.EMPRESA"));
  // With a blank group code this block is skipped, the scope stays empty and the report is marked
  // as consolidated.
  if (screen.REntidade == 2 && !screen.edgrupo.trimmed().isEmpty()) {
    const QString g = screen.edgrupo.trimmed();
    int grupo = 0;
    try {
      // A code that is not a number ends in the same message as a group that does not exist.
      grupo = CodigoInteiro(g, QStringLiteral("grupo"));
    } catch (const EConvertError&) {
      Aviso(MsgGrupoInexistente(g), TMsgDlgType::mtWarning);
      return false;
    }
    TFDQuery q(&Conexao);
    // Asked apart from the member list so that an unknown group and a group without entities get
    // different messages.
    q.setSQL(QStringLiteral("SELECT 1 FROM TABEMPGRUPO WHERE GRUPO = :GRUPO"));
    q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
    q.Open();
    const bool existe = !q.Eof();
    q.Close();
    if (!existe) {
      Aviso(MsgGrupoInexistente(g), TMsgDlgType::mtWarning);
      return false;
    }
    q.setSQL(QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = :GRUPO ORDER BY EMPRESA"));
    q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
    q.Open();
    QStringList marcas;
    for (; !q.Eof(); q.Next()) {
      // The marker number is the count so far. Three entities give DC.EMPRESA IN (:GRP_0, :GRP_1,
      // :GRP_2), with names and values added in step so that each marker gets its own entity.
      const QString nome = QStringLiteral("GRP_%1").arg(marcas.size());
      marcas << u':' + nome;
      FEscopo.Nomes << nome;
      FEscopo.Valores << q.Fields(0).AsInteger();
    }
    q.Close();
    // An IN with an empty list is not valid SQL, so a group without members stops here.
    if (marcas.isEmpty()) {
      Aviso(MsgGrupoVazio(), TMsgDlgType::mtWarning);
      return false;
    }
    FEscopo.Sql = QStringLiteral("DC.EMPRESA IN (") + marcas.join(QStringLiteral(", ")) + u')';
  }
  // "Consolidado" shows only without a scope condition.
  if (TReportElement* e = Relatorio.element(QStringLiteral("lblCons"))) e->Visible = FEscopo.Vazio();
  {
    TFDQuery q(&Conexao);
    q.setSQL(SQL());
    Liga(q);
    q.Open();
    Carrega(q, CdsConc);
  }
  Carrega_Cargos(Entidade());
  TFDQuery t(&Conexao);
  t.setSQL(QStringLiteral("SELECT TIPO FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  t.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(Entidade());
  t.Open();
  // An entity without a row gives an empty type, which LinhaVisto turns into the mayor's line.
  const QString tipo = t.Eof() ? QString() : t.Fields(0).AsString();
  t.Close();
  const QString extenso = dataPorExtenso(FData);
  // These elements are used without a null test because montaCorpo creates them; renaming one
  // there would break this.
  Relatorio.element(QStringLiteral("CIDADE"))->Text =
      CadCli.CIDADE().trimmed() + QStringLiteral(", ") + extenso;
  Relatorio.element(QStringLiteral("lblData"))->Text = QStringLiteral("Em ") + extenso;
  Relatorio.element(QStringLiteral("lblVisto"))->Text = LinhaVisto(tipo);
  return true;
}

void TdmRelContaBancaria::Imprimir() {
  // Le has already told the user why, so nothing more is shown.
  if (!Le()) return;
  TdmRelatorios layouts(Conexao, [this] { return CadCli.DB(); });
  // Applied after Le and before Emite, so the stored layout is in place when the report goes out.
  layouts.CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRelConciliacao"), Relatorio);
  Emite();
}

// ------------------------------------------------------------------ window

TFrmRelConciliacao::TFrmRelConciliacao(TFDConnection& conexao, TCadCli& cadCli, QWidget* parent)
    : TForm(parent), FConexao(conexao), FCadCli(cadCli) {
  setObjectName(QStringLiteral("FrmRelConciliacao"));
  setWindowTitle(QStringLiteral("  Relação dos Cheques Emitidos e Não Descontados"));
  auto* v = new QVBoxLayout(this);
  auto* escopo = new QGroupBox(this);
  auto* he = new QHBoxLayout(escopo);
  rbConsolidado = new QRadioButton(QStringLiteral("Consolidado"), escopo);
  rbEntidade = new QRadioButton(QStringLiteral("Entidade"), escopo);
  rbGrupo = new QRadioButton(QStringLiteral("Grupo"), escopo);
  for (QRadioButton* b : {rbConsolidado, rbEntidade, rbGrupo}) {
    he->addWidget(b);
    // `toggled` fires for the button being left as well as the one chosen, so the handler runs
    // twice per change. That does no harm, as it only sets visibility from the current state.
    connect(b, &QRadioButton::toggled, this, [this] { REntidadeClick(); });
  }
  v->addWidget(escopo);
  // Builds one scope panel and stores its widgets in the members passed by reference. The panel
  // starts hidden; REntidadeClick shows it when its option is chosen.
  auto painel = [&](QGroupBox*& p, QLineEdit*& box, QLabel*& rotulo, const QString& titulo,
                    const QString& dica) {
    p = new QGroupBox(titulo, this);
    auto* h = new QHBoxLayout(p);
    box = new QLineEdit(p);
    // Lets only digits through, or nothing at all; the length is checked later, in nome.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
    auto* b = new QPushButton(QStringLiteral("..."), p);
    b->setToolTip(dica);
    rotulo = new QLabel(p);
    h->addWidget(box);
    h->addWidget(b);
    h->addWidget(rotulo, 1);
    v->addWidget(p);
    p->hide();
  };
  painel(pnEntidade, editempresa, lblEmpresa, QStringLiteral("Entidade"),
         QStringLiteral("Consulta tabela de Entidades"));
  painel(pnGrupo, edgrupo, lblGrupo, QStringLiteral("Grupo"),
         QStringLiteral("Consulta tabela de Grupos de Entidade"));
  // Checked once the panels it shows or hides exist.
  rbConsolidado->setChecked(true);
  // Runs on Enter or when the box loses focus, so the name is looked up once per edit and not at
  // each key.
  connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
  connect(edgrupo, &QLineEdit::editingFinished, this, [this] { edgrupoExit(); });
  auto* hd = new QHBoxLayout;
  hd->addWidget(new QLabel(QStringLiteral("Período Até"), this));
  DataFinal = new TEvDateEdit(this);
  DataFinal->setDateValue(QDate::currentDate());
  hd->addWidget(DataFinal);
  hd->addWidget(new QLabel(QStringLiteral("Banco"), this));
  editBANCO = new QLineEdit(this);
  hd->addWidget(editBANCO);
  // Nothing in the window fills this box, so reports printed from here have no account condition.
  editCONTA = new QLineEdit(this);  // the account panel stays hidden
  editCONTA->hide();
  v->addLayout(hd);
  auto* hb = new QHBoxLayout;
  auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
  auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
  hb->addStretch(1);
  hb->addWidget(imprimir);
  hb->addWidget(fechar);
  v->addLayout(hb);
  connect(imprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
  connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
}

int TFrmRelConciliacao::REntidade() const {
  // These are the values Le tests: 1 for an entity, 2 for a group and 0 for consolidated.
  return rbEntidade->isChecked() ? 1 : rbGrupo->isChecked() ? 2 : 0;
}

void TFrmRelConciliacao::REntidadeClick() {
  pnEntidade->setVisible(REntidade() == 1);
  pnGrupo->setVisible(REntidade() == 2);
}

QString TFrmRelConciliacao::nome(const QString& sql, const QString& codigo) {
  // Nine digits always fit in an int, as 999999999 is below 2147483647; ten may not. An empty or
  // longer code gives an empty name without touching the database.
  if (codigo.isEmpty() || codigo.size() > 9) return {};
  // The lookup may be the first use of the connection, so it is opened on demand.
  if (!FConexao.Connected()) FConexao.Open();
  TFDQuery q(&FConexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("CODIGO")).setAsInteger(codigo.toInt());
  q.Open();
  // The query must have a CODIGO parameter and return the name in its first column. An unknown
  // code clears the label.
  const QString n = q.Eof() ? QString() : q.Fields(0).AsString();
  q.Close();
  return n;
}

void TFrmRelConciliacao::editempresaExit() {
  lblEmpresa->setText(nome(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :CODIGO"),
                           editempresa->text().trimmed()));
}

void TFrmRelConciliacao::edgrupoExit() {
  lblGrupo->setText(nome(QStringLiteral("SELECT DESCRICAO FROM TABEMPGRUPO WHERE GRUPO = :CODIGO"),
                         edgrupo->text().trimmed()));
}

void TFrmRelConciliacao::btnImprimirClick() {
  // A new module for each print means no scope or rows remain from the one before.
  TdmRelContaBancaria m(FConexao, FCadCli);
  m.Janela = this;
  m.ArquivoPDF = ArquivoPDF;
  m.screen.REntidade = REntidade();
  m.screen.editempresa = editempresa->text();
  m.screen.edgrupo = edgrupo->text();
  // An empty date goes over as an empty string, which Le answers with its message. The slashes
  // here are what Le turns into dots.
  m.screen.DATAFINAL =
      DataFinal->DateEmpty() ? QString() : DataFinal->DateValue().toString(QStringLiteral("dd/MM/yyyy"));
  m.screen.editBANCO = editBANCO->text();
  m.screen.editCONTA = editCONTA->text();
  m.Imprimir();
}
