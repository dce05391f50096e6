/*
 * Generates, lists, renumbers and deletes the bank reconciliation items of a month and their
 * regularisations. The chosen month and entity and the exercise year become, in periodo, the
 * shared fields that the lists, the generation and the deletion work with. CarregaDados opens
 * three datasets: the items, the regularisations, and a second item list narrowed to the code of
 * the current regularisation. Generation deletes and rewrites the month in one transaction.
 * Confirming an edit saves the typed codes and moves the links of the regularisations along with
 * them.
 */
#include "siga/codes/TFrmConcilia.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>
#include <QSignalBlocker>
#include <algorithm>
#include <functional>
#include <vector>

#include "core/data/Tdm.h"
#include "core/services/FuncoesBanco.h"
#include "core/services/FuncoesTexto.h"
#include "siga/codes/TJanelaCodigos.h"
#include "siga/codes/TModeloGrade.h"
#include "siga/engine/funcoes_tce.h"

namespace {

// The two leading digits are data: periodo reads them back as the month number, so "03 - Março"
// gives 3.
const char* const kMeses[] = {"01 - Janeiro",  "02 - Fevereiro", "03 - Março",    "04 - Abril",
                              "05 - Maio",     "06 - Junho",     "07 - Julho",    "08 - Agosto",
                              "09 - Setembro", "10 - Outubro",   "11 - Novembro", "12 - Dezembro"};

// These captions are column titles and also the entries of CBCampo. The account filter compares
// the chosen entry with kCampoTCE, so list and comparison must go on using the same constant.
const QString kCampoKALO = QStringLiteral("Conta Corrente KALO");
const QString kCampoTCE = QStringLiteral("Conta Corrente TCE");

// Columns of the reconciliation items, as both item lists read them.
const char* const kColunasConc =
    "CS.EMPRESA, CS.DATALANC, CS.DATACONC, CS.CONTA, CS.CHEQN, CS.UNIDADE, CS.CONTA_CONTABIL, CS.TIPO, "
    "CS.CONTA_CORRENTE, CS.DESCRICAO, CS.VALOR";

// Both item lists get the same twelve columns in the same order. SEQUENCIAL is the one column that
// can be typed in, and just where editavel is true.
QList<TColunaGrade> colunasItens(bool editavel) {
  return {{QStringLiteral("SEQUENCIAL"), QStringLiteral("Sequencial"), 70, editavel, {}, true},
          {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 55},
          {QStringLiteral("DATALANC"), QStringLiteral("Data Lançto."), 80},
          {QStringLiteral("DATACONC"), QStringLiteral("Data Banco"), 80},
          {QStringLiteral("CONTA"), kCampoKALO, 120},
          {QStringLiteral("CHEQN"), QStringLiteral("Nº Doc. (CHEQN)"), 110},
          {QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 55},
          {QStringLiteral("CONTA_CONTABIL"), QStringLiteral("Conta Contábil"), 170},
          {QStringLiteral("TIPO"), QStringLiteral("Tipo Conc."), 60},
          {QStringLiteral("CONTA_CORRENTE"), kCampoTCE, 120},
          {QStringLiteral("DESCRICAO"), QStringLiteral("Descrição da Conciliação"), 260},
          {QStringLiteral("VALOR"),
           QStringLiteral("Valor Conciliação"),
           110,
           false,
           {},
           false,
           QStringLiteral("#,##0.00")}};
}

// The message boxes of the window; question boxes answer whether Yes was pressed.
bool pergunta(const QString& texto, const QString& legenda) {
  // Any answer other than Yes, such as closing the box, counts as a refusal.
  return Caixa(texto, TMsgDlgType::mtConfirmation, legenda, mbYes | mbNo) == mrYes;
}

// The entity condition of the generation: the chosen entity, bound.
QString condicaoEntidade(int entidade) {
  // The text holds :EMPRESA only for a non-zero entity, and ligaEntidade binds it under the same
  // test, so the two must change together. Entity 0 means all and gives a single blank. The query
  // that takes this text must use the alias ENT for TABEMPRESA, and the outer blanks keep it apart
  // from the words it is glued to.
  return entidade != 0 ? QStringLiteral(" AND (ENT.EMPRESA = :EMPRESA) ") : QStringLiteral(" ");
}

void ligaEntidade(TFDQuery& q, int entidade) {
  if (entidade != 0) q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(entidade);
}

// A null field becomes a null QString, which ligaTexto later turns into a database NULL. Longer
// texts are cut to tamanho characters, so that with 4 the text "12345" becomes "1234".
QString textoOuNulo(const TFDField& f, int tamanho) {
  return f.IsNull() ? QString() : f.AsString().left(tamanho);
}

// The test is isNull, not isEmpty: an empty text that is not null is stored as an empty text.
void ligaTexto(TFDQuery& q, const char* nome, const QString& valor) {
  TFDParam& p = q.ParamByName(QString::fromLatin1(nome));
  if (valor.isNull())
    p.Clear();
  else
    p.setAsString(valor);
}

// Runs a generation's work in one transaction: any failure (a refused row or
// a database error) undoes the whole month, the deletion included.
bool naTransacao(TFDConnection& conexao, const std::function<void()>& trabalho) {
  // Stands outside the try, because when the start itself fails there is nothing to undo; that
  // exception goes to the caller. Failures inside the work end as false, and their text is not
  // passed on.
  conexao.StartTransaction();
  try {
    trabalho();
    conexao.Commit();
    return true;
  } catch (const std::exception&) {
    if (conexao.InTransaction()) conexao.Rollback();
    return false;
  }
}

// The month's generated rows of the chosen entities (all of them for "TODOS").
void apagaGerados(TFDConnection& con, const char* tabela, int entidade, const QDate& inicio,
                  const QDate& fim) {
  // The entity is tested through a subselect on TABEMPRESA so that condicaoEntidade can be reused
  // with its alias ENT, and "1 = 1" gives its leading AND something to follow. The table name is
  // joined into the text because SQL takes no parameter there; the callers pass fixed names.
  TFDQuery q(&con);
  q.setSQL(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela) +
           QStringLiteral(" WHERE DATAREF BETWEEN :DTINI AND :DTFIM "
                          "AND EMPRESA IN (SELECT ENT.EMPRESA FROM TABEMPRESA ENT WHERE 1 = 1") +
           condicaoEntidade(entidade) + QStringLiteral(")"));
  q.ParamByName(QStringLiteral("DTINI")).setAsDate(inicio);
  q.ParamByName(QStringLiteral("DTFIM")).setAsDate(fim);
  ligaEntidade(q, entidade);
  q.ExecSQL();
}

// Writes the rows read from a procedure, each filling the insert's parameters.
void grava(TFDQuery& ins, const std::vector<std::function<void(TFDQuery&)>>& linhas) {
  // One insert query serves all rows, so each function must set or clear every parameter; one left
  // out would still hold the value of the row before.
  for (const auto& l : linhas) {
    l(ins);
    ins.ExecSQL();
  }
}

// The closing box of a generation.
void avisaGeracao(bool ok, const QString& sucesso, const QString& erro) {
  if (ok)
    Caixa(sucesso, TMsgDlgType::mtInformation, QStringLiteral("Erro"));
  else
    Caixa(erro, TMsgDlgType::mtError, QStringLiteral("Erro"));
}

}  // namespace

// Each list is a chain of query, provider and client dataset, with a grid model on top. The
// constructor joins the chains and builds the controls; the lists are opened later, from FormShow.
TFrmConcilia::TFrmConcilia(Tdm& dados, QWidget* parent)
    : QDialog(parent),
      SqlConc(&dados.Conexao),
      SqlReg(&dados.Conexao),
      SqlConc1(&dados.Conexao),
      DspConc(&SqlConc),
      DspReg(&SqlReg),
      DspConc1(&SqlConc1),
      FDm(dados) {
  setObjectName(QStringLiteral("FrmConcilia"));
  setWindowTitle(QStringLiteral("Conciliações Bancárias e Regularizações"));
  // The window deletes itself when closed, so it must be created with new, and no pointer to it
  // may be used after close.
  setAttribute(Qt::WA_DeleteOnClose);
  CdsConc.Name = QStringLiteral("CdsConc");
  CdsReg.Name = QStringLiteral("CdsReg");
  CdsConc1.Name = QStringLiteral("CdsConc1");
  DspConc.Name = QStringLiteral("DspConc");
  // Names the table that receives the updates. CdsConc is the one dataset of this window whose
  // changes are applied.
  DspConc.UpdateTableName = QStringLiteral("CONCILIACAO_RJ");
  CdsConc.setProvider(&DspConc);
  CdsReg.setProvider(&DspReg);
  CdsConc1.setProvider(&DspConc1);

  auto* corpo = new QVBoxLayout(this);
  auto* topo = new QGridLayout;
  const auto combo = [this](const QString& nome) {
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    return c;
  };
  ComboMES = combo(QStringLiteral("ComboMES"));
  for (const char* m : kMeses) ComboMES->addItem(QString::fromUtf8(m));
  ComboENT = combo(QStringLiteral("ComboENT"));
  CBCampo = combo(QStringLiteral("CBCampo"));
  CBCampo->addItems({kCampoKALO, kCampoTCE});
  EdConta = new QLineEdit(this);
  EdConta->setObjectName(QStringLiteral("EdConta"));
  topo->addWidget(new QLabel(QStringLiteral("Mês"), this), 0, 0);
  topo->addWidget(ComboMES, 1, 0);
  topo->addWidget(new QLabel(QStringLiteral("Entidade"), this), 0, 1);
  topo->addWidget(ComboENT, 1, 1);
  topo->addWidget(new QLabel(QStringLiteral("Valor de Filtro"), this), 0, 2);
  topo->addWidget(EdConta, 1, 2);
  topo->addWidget(new QLabel(QStringLiteral("Campo de Filtro"), this), 0, 3);
  topo->addWidget(CBCampo, 1, 3);
  corpo->addLayout(topo);

  PageGeral = new QTabWidget(this);
  PageGeral->setObjectName(QStringLiteral("PageGeral"));
  TabConcilia = new QWidget(PageGeral);
  TabConcilia->setObjectName(QStringLiteral("TabConcilia"));
  TabRegulariza = new QWidget(PageGeral);
  TabRegulariza->setObjectName(QStringLiteral("TabRegulariza"));
  PageGeral->addTab(TabConcilia, QStringLiteral("Conciliação"));
  PageGeral->addTab(TabRegulariza, QStringLiteral("Regularização"));
  corpo->addWidget(PageGeral, 1);

  ModeloConc = new TModeloGrade(CdsConc, colunasItens(true), this);
  ModeloConc1 = new TModeloGrade(CdsConc1, colunasItens(false), this);
  ModeloReg = new TModeloGrade(CdsReg,
                               {{QStringLiteral("SEQUENCIAL"), QStringLiteral("Cód. Conciliação"), 80},
                                {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 55},
                                {QStringLiteral("DATACONCILIA"), QStringLiteral("Data Conc."), 80},
                                {QStringLiteral("CD_CONTACONTABIL"), QStringLiteral("Conta Contábil"), 170},
                                {QStringLiteral("TIPO"), QStringLiteral("Tipo Conc."), 60},
                                {QStringLiteral("CONTA_CORRENTE"), kCampoTCE, 120},
                                {QStringLiteral("CONTA"), kCampoKALO, 120},
                                {QStringLiteral("CHEQN"), QStringLiteral("Nº Doc. (CHEQN)"), 110},
                                {QStringLiteral("COMPETREG"), QStringLiteral("Compet. Reg."), 80},
                                {QStringLiteral("DATAREGULARIZA"), QStringLiteral("Data Regulariza"), 90},
                                {QStringLiteral("NOME"), QStringLiteral("Descrição da Regularização"), 260},
                                {QStringLiteral("VALOR"), QStringLiteral("Valor Regularização"), 110}},
                               this);
  DbgFichas = CriaGrade(TabConcilia, QStringLiteral("DbgFichas"), *ModeloConc);
  DBGrid1 = CriaGrade(TabRegulariza, QStringLiteral("DBGrid1"), *ModeloReg);
  DBGrid2 = CriaGrade(TabRegulariza, QStringLiteral("DBGrid2"), *ModeloConc1);
  RzBitBtn3 = new QPushButton(QStringLiteral("Gerar Dados"), TabRegulariza);
  RzBitBtn3->setObjectName(QStringLiteral("RzBitBtn3"));
  auto* pagConc = new QVBoxLayout(TabConcilia);
  pagConc->addWidget(DbgFichas);
  auto* pagReg = new QVBoxLayout(TabRegulariza);
  pagReg->addWidget(DBGrid1, 2);
  pagReg->addWidget(new QLabel(QStringLiteral("Vinculada com a conciliação abaixo."), TabRegulariza));
  pagReg->addWidget(DBGrid2, 1);
  pagReg->addWidget(RzBitBtn3, 0, Qt::AlignRight);

  // Striped rows, the current row highlighted.
  for (auto [grade, modelo] :
       {std::pair{DbgFichas, ModeloConc}, std::pair{DBGrid1, ModeloReg}, std::pair{DBGrid2, ModeloConc1}}) {
    QTableView* g = grade;
    // The current row's colour goes before the stripes; of the other rows, those with an even
    // index (0, 2, 4) get the stripe.
    modelo->CorFundo = [this, g](int linha, int) {
      if (g->currentIndex().isValid() && g->currentIndex().row() == linha)
        return TJanelaCodigos::CorWin(10280695);
      return linha % 2 == 0 ? TJanelaCodigos::CorWin(15398122) : palette().color(QPalette::Base);
    };
    modelo->CorTexto = [](int, int) { return QColor(Qt::black); };
    connect(g->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [modelo](const QModelIndex& i) { modelo->VaiPara(i.row()); });
    g->horizontalHeader()->setSectionsClickable(true);
  }
  connect(DbgFichas->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TFrmConcilia::DbgFichasTitleClick);
  connect(DBGrid2->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TFrmConcilia::DbgFichasTitleClick);
  connect(DBGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmConcilia::DBGrid1TitleClick);
  // Qt calls slots in the order they were connected, so for DBGrid1 the model's VaiPara from the
  // loop above runs before this handler.
  connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TFrmConcilia::CdsRegAfterScroll);

  auto* botoes = new QHBoxLayout;
  const auto botao = [this, botoes](const QString& nome, const QString& texto) {
    auto* b = new QPushButton(texto, this);
    b->setObjectName(nome);
    // QDialog makes its push buttons auto-default, and Enter in the filter box could then press
    // one; this takes the buttons of the bottom row out of that.
    b->setAutoDefault(false);
    botoes->addWidget(b);
    return b;
  };
  BtnAlterar = botao(QStringLiteral("BtnAlterar"), QStringLiteral("Alterar"));
  BtnGerar = botao(QStringLiteral("BtnGerar"), QStringLiteral("Gerar Dados"));
  BtnConfirma = botao(QStringLiteral("BtnConfirma"), QStringLiteral("Confirmar"));
  Limpar = botao(QStringLiteral("Limpar"), QStringLiteral("Excluir Registros"));
  botoes->addStretch();
  BtnFechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
  corpo->addLayout(botoes);

  connect(BtnAlterar, &QPushButton::clicked, this, &TFrmConcilia::BtnAlterarClick);
  connect(BtnGerar, &QPushButton::clicked, this, &TFrmConcilia::BtnGerarClick);
  connect(RzBitBtn3, &QPushButton::clicked, this, &TFrmConcilia::BtnGerarClick);
  connect(BtnConfirma, &QPushButton::clicked, this, &TFrmConcilia::BtnConfirmaClick);
  connect(BtnFechar, &QPushButton::clicked, this, &TFrmConcilia::BtnFecharClick);
  connect(Limpar, &QPushButton::clicked, this, &TFrmConcilia::LimparClick);
  connect(EdConta, &QLineEdit::textChanged, this, &TFrmConcilia::EdContaChange);
  connect(CBCampo, &QComboBox::currentIndexChanged, this, &TFrmConcilia::EdContaChange);

  // Only the sequential code is typed; the code as read never goes back.
  CdsConc.AfterOpen = [](TClientDataSet& c) {
    for (int i = 0; i < c.FieldCount(); ++i) {
      TField& f = c.Fields(i);
      const QString n = f.FieldName().toUpper();
      // SEQ_ANT is just an alias in the SELECT, not a column of CONCILIACAO_RJ. Without flags it
      // stays out of both the SET and the WHERE of the update, which would otherwise name an
      // unknown column.
      if (n == u"SEQ_ANT")
        f.setProviderFlags({});
      else if (n == u"PK_CONCILIACAO_RJ")
        f.setProviderFlags(pfInUpdate | pfInWhere | pfInKey);
      else
        f.setProviderFlags(f.ProviderFlags() & ~pfInKey);
      if (n != u"SEQUENCIAL") f.ReadOnly = true;
    }
  };
  ProibeInclusao(CdsConc);
  // The account filter of both lists: the typed text, literally, anywhere in the column.
  const auto filtroConta = [this](TClientDataSet& c, bool& aceita) {
    const QString campo =
        CBCampo->currentText() == kCampoTCE ? QStringLiteral("CONTA_CORRENTE") : QStringLiteral("CONTA");
    const TField* f = c.FindField(campo);
    aceita = f && f->AsString().contains(EdConta->text());
  };
  CdsConc.OnFilterRecord = filtroConta;
  CdsReg.OnFilterRecord = filtroConta;
  // Accepts the items whose code equals that of the current regularisation. With an empty code no
  // row passes, so a regularisation without an item shows an empty list.
  CdsConc1.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    aceita =
        !FCodigoLigado.isEmpty() && c.FieldByName(QStringLiteral("SEQUENCIAL")).AsString() == FCodigoLigado;
  };
  HabilitaEdicao(QString());
  resize(1200, 640);
}

// The DB value written into generated rows: 0 when there is no client record or its number is
// negative, otherwise the number itself.
int TFrmConcilia::dbCliente() const { return FDm.CadCli ? std::max(0, FDm.CadCli->DB()) : 0; }

// FormShow runs on the first show only. Running it again would refill the boxes and set month and
// entity back to their first entries.
void TFrmConcilia::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!FMostrado) {
    FMostrado = true;
    FormShow();
  }
}

void TFrmConcilia::FormShow() {
  // Clearing and filling the boxes changes their current index. Blocking the signals keeps these
  // changes from loading the lists several times; the one load wanted is the call at the end.
  const QSignalBlocker b1(ComboENT), b2(ComboMES);
  ComboENT->clear();
  // The data "0" of this entry becomes FEntidade 0 in periodo, which the queries take as no entity
  // condition.
  ComboENT->addItem(QStringLiteral("TODOS"), QStringLiteral("0"));
  FDm.garanteConexao();
  TFDQuery q(&FDm.Conexao);
  q.Open(QStringLiteral("select empresa, nome from TABEMPRESA order by empresa"));
  for (; !q.Eof(); q.Next())
    ComboENT->addItem(q.Fields(0).AsString() + QStringLiteral(" - ") + q.Fields(1).AsString(),
                      q.Fields(0).AsString());
  q.Close();
  ComboENT->setCurrentIndex(0);
  ComboMES->setCurrentIndex(0);
  // UniqueConnection keeps a second call of FormShow from loading the lists twice for each change.
  connect(ComboMES, &QComboBox::currentIndexChanged, this, &TFrmConcilia::CarregaDados, Qt::UniqueConnection);
  connect(ComboENT, &QComboBox::currentIndexChanged, this, &TFrmConcilia::CarregaDados, Qt::UniqueConnection);
  CarregaDados();
}

// Sets FMes, FEntidade, FPrimeiroDia and FUltimoDia, and must run before any method that uses
// them. "02 - Fevereiro" in exercise 2024 gives 2024-02-01 to 2024-02-29. An empty month box ends
// as January through the clamp, and an exercise that is not a positive number falls back to the
// current year.
void TFrmConcilia::periodo() {
  FMes = std::clamp(ComboMES->currentText().left(2).toInt(), 1, 12);
  FEntidade = ComboENT->currentData().toString().toInt();
  int ano = FDm.DMExercicio.trimmed().toInt();
  if (ano <= 0) ano = QDate::currentDate().year();
  FPrimeiroDia = QDate(ano, FMes, 1);
  FUltimoDia = QDate(ano, FMes, funcoes_tce::RetornaUltimoDiaMes(FMes, ano));
}

// The flags must agree with the text: comPeriodo stands for :DTINI and :DTFIM, comEntidade for
// :EMPRESA, which is left out when FEntidade is 0. The dataset is closed first because text and
// parameters are replaced before it opens again.
void TFrmConcilia::abreLista(TClientDataSet& cds, TFDQuery& sql, TModeloGrade& modelo, const QString& texto,
                             bool comEntidade, bool comPeriodo) {
  cds.Close();
  sql.setSQL(texto);
  QStringList nomes;
  if (comPeriodo) nomes << QStringLiteral("DTINI") << QStringLiteral("DTFIM");
  if (comEntidade && FEntidade != 0) nomes << QStringLiteral("EMPRESA");
  cds.Params.rebuild(nomes);
  if (comPeriodo) {
    cds.Params.ParamByName(QStringLiteral("DTINI")).setAsDate(FPrimeiroDia);
    cds.Params.ParamByName(QStringLiteral("DTFIM")).setAsDate(FUltimoDia);
  }
  if (comEntidade && FEntidade != 0)
    cds.Params.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(FEntidade);
  cds.Open();
  cds.First();
  modelo.Recarrega();
}

void TFrmConcilia::CarregaDados() {
  periodo();
  FDm.garanteConexao();
  // Works in two of the queries below because both give the table it restricts the alias CS. The
  // blanks matter, since the next words are joined straight on.
  const QString condicao =
      FEntidade != 0 ? QStringLiteral("  AND CS.EMPRESA = :EMPRESA ") : QStringLiteral("  ");
  // SEQUENCIAL is read twice: one copy is typed over, while SEQ_ANT keeps the code as read for
  // BtnConfirmaClick to compare. ORDER BY goes by position, here SEQ_ANT, DATACONC, EMPRESA,
  // DATALANC, SEQUENCIAL, so a column added to the front of the list shifts the sorting.
  abreLista(CdsConc, SqlConc, *ModeloConc,
            QStringLiteral("SELECT CS.PK_CONCILIACAO_RJ, CS.SEQUENCIAL, CS.SEQUENCIAL AS SEQ_ANT, ") +
                QString::fromLatin1(kColunasConc) +
                QStringLiteral(" FROM CONCILIACAO_RJ CS WHERE CS.DATAREF BETWEEN :DTINI AND :DTFIM") +
                condicao + QStringLiteral("AND CS.TIPO <> '3' ORDER BY 3, 6, 4, 5, 2"),
            true, true);
  // Reads the items of all months and entities, because a regularisation may belong to an item of
  // an earlier month; the filter on FCodigoLigado then narrows them. The positions sort by
  // EMPRESA, CONTA, DATALANC, DATACONC and SEQUENCIAL.
  abreLista(CdsConc1, SqlConc1, *ModeloConc1,
            QStringLiteral("SELECT CS.SEQUENCIAL, ") + QString::fromLatin1(kColunasConc) +
                QStringLiteral(" FROM CONCILIACAO_RJ CS ORDER BY 2, 5, 3, 4, 1"),
            false, false);
  // The LEFT JOIN keeps regularisations that have no item; their item columns are then null. The
  // link is the code, not the item's key, and DISTINCT merges the rows that come out alike when
  // several items share a code.
  abreLista(
      CdsReg, SqlReg, *ModeloReg,
      QStringLiteral("SELECT DISTINCT B.SEQUENCIAL, CS.EMPRESA, B.DATALANC AS DATACONCILIA, "
                     "B.CONTA_CONTABIL AS CD_CONTACONTABIL, B.TIPO, B.CONTA_CORRENTE, B.CONTA, CS.COMPETREG, "
                     "CS.DATAREG AS DATAREGULARIZA, CS.DESCRICAO AS NOME, CS.CHEQN, CS.VALOR "
                     "FROM REGULARIZACAO_RJ CS LEFT JOIN CONCILIACAO_RJ B ON B.SEQUENCIAL = CS.SEQ_CONCILIA "
                     "WHERE CS.DATAREF BETWEEN :DTINI AND :DTFIM") +
          condicao + QStringLiteral("ORDER BY 1, 2, 3, 4, 5, 6"),
      true, true);
  // The account filter comes first, because it moves the regularisation list to its first row, and
  // the linked list below is chosen from that grid's row.
  EdContaChange();
  CdsRegAfterScroll();
}

// Needs periodo to have run. The month goes as two digits, so March is "03", and the entity as
// text, "0" for all of them. True makes the callers stop.
bool TFrmConcilia::mesTravado() {
  return FDm.TRAVA_ENTIDADE(QString::number(FEntidade), ZerosEsquerdaInt(FMes, 2), FDm.DMExercicio);
}

// Both buttons "Gerar Dados" end here, and the page in front decides which table is generated. The
// lock is tested before the question, so a closed month asks nothing.
void TFrmConcilia::BtnGerarClick() {
  periodo();
  // The generation replaces the month's rows, so a closed month is kept as it is.
  if (mesTravado()) return;
  if (!pergunta(QStringLiteral("Deseja realmente gerar os registros."), QStringLiteral("AVISO!"))) return;
  if (PageGeral->currentWidget() == TabRegulariza)
    GeraRegularizacao();
  else
    GeraConciliacao();
  CarregaDados();
}

// The frame of both generations: corpo runs after the deletion and inside the same transaction, so
// when it throws, the deleted rows of the month come back. It is handed the entity and the
// matching condition for its own query.
void TFrmConcilia::geraMes(const char* tabela, const QString& sucesso, const QString& erro,
                           const std::function<void(TFDConnection&, int, const QString&)>& corpo) {
  periodo();
  TFDConnection& con = FDm.Conexao;
  FDm.garanteConexao();
  const int entidade = FEntidade;
  const QString condicao = condicaoEntidade(entidade);
  const bool ok = naTransacao(con, [&] {
    apagaGerados(con, tabela, entidade, FPrimeiroDia, FUltimoDia);
    corpo(con, entidade, condicao);
  });
  avisaGeracao(ok, sucesso, erro);
}

// Reads the month's open entries from the procedure CONCILIA_TCE, gives codes in reading order,
// keeps the rows in memory and then inserts them.
void TFrmConcilia::GeraConciliacao() {
  geraMes(
      "CONCILIACAO_RJ", QStringLiteral("Dados da Conciliação Gerados com Sucesso!"),
      QStringLiteral("Erro ao Gravar os Dados da Conciliação. Contate o Suporte!"),
      [this](TFDConnection& con, int entidade, const QString& condicao) {
        // The first code: after every code of the table in January, after the
        // codes of the earlier months (kind 3 aside) in the other months.
        TFDQuery maior(&con);
        if (FMes == 1) {
          maior.setSQL(QStringLiteral("SELECT MAX(SEQUENCIAL) FROM CONCILIACAO_RJ"));
        } else {
          maior.setSQL(QStringLiteral(
              "SELECT MAX(SEQUENCIAL) FROM CONCILIACAO_RJ WHERE DATAREF < :DTINI AND TIPO <> '3'"));
          maior.ParamByName(QStringLiteral("DTINI")).setAsDate(FPrimeiroDia);
        }
        maior.Open();
        // MAX over no rows still returns one row, holding null, so the null test is what catches
        // the empty case and starts at 1. A highest code of 57 gives 58. The rows geraMes has just
        // deleted no longer count, while those of other entities still do.
        int codigo = (maior.Eof() || maior.Fields(0).IsNull()) ? 1 : maior.Fields(0).AsInteger() + 1;
        maior.Close();

        // January also takes in entries of earlier years: for January 2024 an entry of 2023-11-10
        // is included. For March 2024 only entries dated in March 2024 are. Group 0 comes in
        // whatever its date. :MES appears in the second text alone, which is why it is bound below
        // under the same test on FMes.
        const QString movimento =
            FMes == 1
                ? QStringLiteral(
                      " AND ((EXTRACT(MONTH FROM A.DTLAN) = 1 AND EXTRACT(YEAR FROM A.DTLAN) = :ANO) "
                      "OR (EXTRACT(YEAR FROM A.DTLAN) < :ANO) OR (A.GRUPO = 0)) ")
                : QStringLiteral(
                      " AND ((EXTRACT(MONTH FROM A.DTLAN) = :MES AND EXTRACT(YEAR FROM A.DTLAN) = :ANO) "
                      "OR (A.GRUPO = 0)) ");
        TFDQuery origem(&con);
        // The account code is joined from BALCO_TCE, two digits of EMPRESA and four of SEQUENCIAL:
        // 3 and 27 add "03" and "0027". Groups 0 to 4 become the kinds 3, 7, 1, 4 and 9. The joins
        // are inner, so an account without a match in DESCON, TABEMPRESA or CONPLA_TCE drops out.
        // The order decides which item gets which code; its last "4" is the fourth column, REG.
        origem.setSQL(
            QStringLiteral(
                "SELECT B.BALCO_TCE || RIGHT('00' || B.EMPRESA, 2) || RIGHT('0000' || B.SEQUENCIAL, 4) "
                "AS BALCO_TCE, "
                "CASE A.GRUPO WHEN 0 THEN '3' WHEN 1 THEN '7' WHEN 2 THEN '1' WHEN 3 THEN '4' "
                "WHEN 4 THEN '9' ELSE '3' END AS TIPO, "
                "A.CONTA, COALESCE(A.REG, 0) AS REG, A.GRUPO, A.NOME, A.DTLAN, A.CHEQN, B.EMPRESA, "
                "COALESCE(A.CREDI, 0) + COALESCE(A.DEBIT, 0) AS VALOR, COALESCE(A.SALDO, 0) AS SALDO, "
                "A.ORIGEM_LANCAMENTO, ENT.CODAUDESP "
                "FROM CONCILIA_TCE(:DTFIM) A "
                "JOIN DESCON B ON B.CONTA = A.CONTA "
                "JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
                "JOIN CONPLA_TCE P ON P.BALCO = B.BALCO_TCE "
                "WHERE (B.BALCO NOT LIKE '3111%') AND (B.DATA_ENCERRA IS NULL) AND (A.GRUPO < 5)") +
            condicao + movimento + QStringLiteral("ORDER BY A.DTLAN, B.EMPRESA, A.CONTA, 4"));
        origem.ParamByName(QStringLiteral("DTFIM")).setAsDate(FUltimoDia);
        origem.ParamByName(QStringLiteral("ANO")).setAsInteger(FPrimeiroDia.year());
        if (FMes != 1) origem.ParamByName(QStringLiteral("MES")).setAsInteger(FMes);
        ligaEntidade(origem, entidade);

        TFDQuery ins(&con);
        // DATACONC and CONTA_CORRENTE go in as NULL, and the key PK_CONCILIACAO_RJ is left to the
        // database.
        ins.setSQL(QStringLiteral(
            "INSERT INTO CONCILIACAO_RJ (DB, SEQUENCIAL, ORIGEM, REG_ORIGEM, EMPRESA, DATALANC, DATACONC, "
            "CONTA, "
            "CHEQN, UNIDADE, CONTA_CONTABIL, TIPO, CONTA_CORRENTE, DESCRICAO, VALOR, DATAREF) VALUES (:DB, "
            ":SEQUENCIAL, :ORIGEM, :REG_ORIGEM, :EMPRESA, :DATALANC, NULL, :CONTA, :CHEQN, :UNIDADE, "
            ":CONTA_CONTABIL, :TIPO, NULL, :DESCRICAO, :VALOR, :DATAREF)"));
        // The procedure's rows are read to the end before any is written.
        std::vector<std::function<void(TFDQuery&)>> linhas;
        for (origem.Open(); !origem.Eof(); origem.Next()) {
          const auto campo = [&origem](const char* n) -> const TFDField& {
            return origem.FieldByName(QString::fromLatin1(n));
          };
          const QString tipo = campo("TIPO").AsString();
          // Kind 3 carries the balance, the other kinds the sum of credit and debit. The query
          // turns nulls into 0, so a null credit and a debit of 150.00 give 150.00.
          const Currency valor = tipo == u"3" ? campo("SALDO").AsCurrency() : campo("VALOR").AsCurrency();
          const QString reg = campo("REG").AsString().trimmed();
          // Only an entry with a register number uses up a code; the others all get 1 and leave
          // the counter alone. Starting at 58, entries with REG 901, 0 and 902 get 58, 1 and 59.
          const int sequencial = (!reg.isEmpty() && reg != u"0") ? codigo++ : 1;
          // The values are taken out of the query now, because it has moved on and been closed by
          // the time the functions below run.
          const QString orig = textoOuNulo(campo("ORIGEM_LANCAMENTO"), 30),
                        conta = textoOuNulo(campo("CONTA"), 16), cheqn = textoOuNulo(campo("CHEQN"), 30),
                        unidade = textoOuNulo(campo("CODAUDESP"), 4),
                        contabil = textoOuNulo(campo("BALCO_TCE"), 34),
                        nome = textoOuNulo(campo("NOME"), 100);
          const int regNum = campo("REG").AsInteger(), empresa = campo("EMPRESA").AsInteger();
          const QDate dtlan = campo("DTLAN").AsDate();
          // Captures the values by copy and must not reach back into origem. What it reads through
          // this, such as FUltimoDia, still holds, since grava runs within the same generation.
          linhas.push_back([=, this](TFDQuery& i) {
            i.ParamByName(QStringLiteral("DB")).setAsInteger(dbCliente());
            i.ParamByName(QStringLiteral("SEQUENCIAL")).setAsInteger(sequencial);
            ligaTexto(i, "ORIGEM", orig);
            i.ParamByName(QStringLiteral("REG_ORIGEM")).setAsInteger(regNum);
            i.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
            if (dtlan.isValid())
              i.ParamByName(QStringLiteral("DATALANC")).setAsDate(dtlan);
            else
              i.ParamByName(QStringLiteral("DATALANC")).Clear();
            ligaTexto(i, "CONTA", conta);
            ligaTexto(i, "CHEQN", cheqn);
            ligaTexto(i, "UNIDADE", unidade);
            ligaTexto(i, "CONTA_CONTABIL", contabil);
            ligaTexto(i, "TIPO", tipo);
            ligaTexto(i, "DESCRICAO", nome);
            i.ParamByName(QStringLiteral("VALOR")).setAsCurrency(valor);
            // The row is filed under the last day of the generated month, not under its own date.
            // Lists and deletions go by DATAREF, so an old entry taken into January belongs to
            // January.
            i.ParamByName(QStringLiteral("DATAREF")).setAsDate(FUltimoDia);
          });
        }
        origem.Close();
        grava(ins, linhas);
      });
}

// Works like GeraConciliacao but reads REGULARIZA_TCE and links to items already stored, so the
// items should be generated first; a regularisation that finds none is stored without a code.
void TFrmConcilia::GeraRegularizacao() {
  geraMes(
      "REGULARIZACAO_RJ", QStringLiteral("Dados de Regularização Gerados com Sucesso!"),
      QStringLiteral("Erro ao Gravar os Dados de Regularização. Contate o Suporte!"),
      [this](TFDConnection& con, int entidade, const QString& condicao) {
        // A register carried over several months has an item in each of them;
        // the regularisation is linked once, to the latest item up to the month.
        TFDQuery origem(&con);
        // The subselect returns the key of one item with the same register, origin and entity:
        // with items in January and February, a regularisation of March gets the one of February.
        // The LEFT JOIN keeps those without an item. Rows with neither credit nor debit and closed
        // accounts are left out.
        origem.setSQL(
            QStringLiteral(
                "SELECT A.REG, A.ORIGEM, A.CONTA, A.DATA, A.CHEQN, A.NOME, A.DTREGULARIZA, "
                "COALESCE(A.CREDI, 0) + COALESCE(A.DEBIT, 0) AS VALOR, B.SEQUENCIAL AS CODORIG, "
                "B.CONTA_CONTABIL, B.TIPO, C.EMPRESA "
                "FROM REGULARIZA_TCE(:DTINI, :DTFIM) A "
                "JOIN DESCON C ON C.CONTA = A.CONTA "
                "JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA "
                "LEFT JOIN CONCILIACAO_RJ B ON B.PK_CONCILIACAO_RJ = (SELECT FIRST 1 X.PK_CONCILIACAO_RJ "
                "FROM CONCILIACAO_RJ X WHERE X.REG_ORIGEM = A.REG AND X.ORIGEM = A.ORIGEM "
                "AND X.EMPRESA = C.EMPRESA AND X.DATAREF <= :DTFIM "
                "ORDER BY X.DATAREF DESC, X.PK_CONCILIACAO_RJ DESC) "
                "WHERE ((A.DEBIT <> 0) OR (A.CREDI <> 0)) AND (C.DATA_ENCERRA IS NULL)") +
            condicao + QStringLiteral("ORDER BY A.DATA, C.EMPRESA, A.CONTA, A.REG"));
        origem.ParamByName(QStringLiteral("DTINI")).setAsDate(FPrimeiroDia);
        origem.ParamByName(QStringLiteral("DTFIM")).setAsDate(FUltimoDia);
        ligaEntidade(origem, entidade);

        TFDQuery ins(&con);
        ins.setSQL(QStringLiteral(
            "INSERT INTO REGULARIZACAO_RJ (DB, ORIGEM, REG_ORIGEM, EMPRESA, SEQ_CONCILIA, COMPETREG, "
            "DATAREG, "
            "DESCRICAO, CHEQN, VALOR, DATAREF) VALUES (:DB, :ORIGEM, :REG_ORIGEM, :EMPRESA, :SEQ_CONCILIA, "
            ":COMPETREG, :DATAREG, :DESCRICAO, :CHEQN, :VALOR, :DATAREF)"));
        std::vector<std::function<void(TFDQuery&)>> linhas;
        for (origem.Open(); !origem.Eof(); origem.Next()) {
          const auto campo = [&origem](const char* n) -> const TFDField& {
            return origem.FieldByName(QString::fromLatin1(n));
          };
          const QString orig = textoOuNulo(campo("ORIGEM"), 30), nome = textoOuNulo(campo("NOME"), 100),
                        cheqn = textoOuNulo(campo("CHEQN"), 30);
          // The nulls are noted separately because the integer read beside them cannot tell a
          // missing value from 0; the insert then writes NULL for them.
          const bool semReg = campo("REG").IsNull(), semCodigo = campo("CODORIG").IsNull();
          const int reg = campo("REG").AsInteger(), empresa = campo("EMPRESA").AsInteger(),
                    codigo = campo("CODORIG").AsInteger();
          const QDate competencia = campo("DATA").AsDate(), dtreg = campo("DTREGULARIZA").AsDate();
          const Currency valor = campo("VALOR").AsCurrency();
          linhas.push_back([=, this](TFDQuery& i) {
            // An invalid date is stored as NULL, and the Clear also removes the date left in the
            // shared insert by the row before.
            const auto data_ = [&i](const char* n, const QDate& d) {
              if (d.isValid())
                i.ParamByName(QString::fromLatin1(n)).setAsDate(d);
              else
                i.ParamByName(QString::fromLatin1(n)).Clear();
            };
            i.ParamByName(QStringLiteral("DB")).setAsInteger(dbCliente());
            ligaTexto(i, "ORIGEM", orig);
            if (semReg)
              i.ParamByName(QStringLiteral("REG_ORIGEM")).Clear();
            else
              i.ParamByName(QStringLiteral("REG_ORIGEM")).setAsInteger(reg);
            i.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
            if (semCodigo)
              i.ParamByName(QStringLiteral("SEQ_CONCILIA")).Clear();
            else
              i.ParamByName(QStringLiteral("SEQ_CONCILIA")).setAsInteger(codigo);
            data_("COMPETREG", competencia);
            data_("DATAREG", dtreg);
            ligaTexto(i, "DESCRICAO", nome);
            ligaTexto(i, "CHEQN", cheqn);
            i.ParamByName(QStringLiteral("VALOR")).setAsCurrency(valor);
            i.ParamByName(QStringLiteral("DATAREF")).setAsDate(FUltimoDia);
          });
        }
        origem.Close();
        grava(ins, linhas);
      });
}

// The mode "D" means editing, any other text browsing. The caption set here is also the state that
// BtnFecharClick tests, so changing "Cancelar" means changing it there as well. Generation and the
// other page are shut while codes are being typed.
void TFrmConcilia::HabilitaEdicao(const QString& modo) {
  const bool editando = modo == u"D";
  BtnFechar->setText(editando ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
  BtnConfirma->setEnabled(editando);
  BtnAlterar->setEnabled(!editando);
  BtnGerar->setEnabled(!editando);
  TabRegulariza->setEnabled(!editando);
  PageGeral->setTabEnabled(PageGeral->indexOf(TabRegulariza), !editando);
  ModeloConc->SomenteLeitura = !editando;
  DbgFichas->setEditTriggers(editando ? (QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed |
                                         QAbstractItemView::EditKeyPressed)
                                      : QAbstractItemView::NoEditTriggers);
}

// Saves the typed codes and carries each change over to the regularisations that point to the old
// code. The steps are: post, note the renumbered items, find their regularisations, apply the
// items, move the links, commit.
void TFrmConcilia::BtnConfirmaClick() {
  TFDConnection& con = FDm.Conexao;
  if (CdsConc.Active() && CdsConc.State() != TDataSetState::dsBrowse) CdsConc.Post();
  // With nothing changed the user gets a warning and editing ends, without a transaction.
  if (!CdsConc.Active() || CdsConc.ChangeCount() == 0) {
    Caixa(QStringLiteral("Nenhum registro a ser salvo!"), TMsgDlgType::mtWarning, QString());
    HabilitaEdicao(QString());
    return;
  }
  // The renumbered items (key, code as read, new code), read before the save.
  struct Troca {
    int pk, antigo, novo;
  };
  std::vector<Troca> trocas;
  // The scan below moves the cursor, so the user's row is remembered and restored afterwards.
  const int atual = CdsConc.RecNo();
  for (CdsConc.First(); !CdsConc.Eof(); CdsConc.Next()) {
    const TField& novo = CdsConc.FieldByName(QStringLiteral("SEQUENCIAL"));
    const TField& antigo = CdsConc.FieldByName(QStringLiteral("SEQ_ANT"));
    // A code that was or becomes null is not carried over, since there is no pair of old and new
    // code to move a link between.
    if (novo.AsString() != antigo.AsString() && !antigo.IsNull() && !novo.IsNull())
      trocas.push_back({CdsConc.FieldByName(QStringLiteral("PK_CONCILIACAO_RJ")).AsInteger(),
                        antigo.AsInteger(), novo.AsInteger()});
  }
  if (atual > 0) CdsConc.setRecNo(atual);

  // Search, apply and link updates share one transaction, so the codes and the links to them
  // change together or not at all.
  con.StartTransaction();
  bool ok = false;
  try {
    // The regularisations of each renumbered item, found before any code
    // moves, so exchanged codes (12 for 15 and 15 for 12) stay apart.
    std::vector<std::pair<int, std::vector<int>>> ligacoes;
    TFDQuery busca(&con);
    // The code alone may belong to several items, so entity, register and origin must match as
    // well. IS NOT DISTINCT FROM counts two nulls as equal, where a plain equals sign would drop
    // the row.
    busca.setSQL(QStringLiteral(
        "SELECT R.PK_REGULARIZACAO_RJ FROM REGULARIZACAO_RJ R JOIN CONCILIACAO_RJ C "
        "ON C.PK_CONCILIACAO_RJ = :PK WHERE R.SEQ_CONCILIA = :ANTIGO AND R.EMPRESA = C.EMPRESA "
        "AND R.REG_ORIGEM IS NOT DISTINCT FROM C.REG_ORIGEM AND R.ORIGEM IS NOT DISTINCT FROM C.ORIGEM"));
    for (const Troca& t : trocas) {
      busca.ParamByName(QStringLiteral("PK")).setAsInteger(t.pk);
      busca.ParamByName(QStringLiteral("ANTIGO")).setAsInteger(t.antigo);
      std::vector<int> pks;
      for (busca.Open(); !busca.Eof(); busca.Next()) pks.push_back(busca.Fields(0).AsInteger());
      busca.Close();
      ligacoes.emplace_back(t.novo, std::move(pks));
    }
    // The argument 0 tolerates no refused row. Any other result leaves ok false, and the rollback
    // below undoes the rows already written.
    if (CdsConc.ApplyUpdates(0) == 0) {
      TFDQuery move(&con);
      move.setSQL(
          QStringLiteral("UPDATE REGULARIZACAO_RJ SET SEQ_CONCILIA = :NOVO WHERE PK_REGULARIZACAO_RJ = :PK"));
      // The links are moved by the key of the regularisation, not by its old code. When 12 and 15
      // are exchanged, a row just set to 15 is therefore not caught again by the change from 15 to
      // 12.
      for (const auto& [novo, pks] : ligacoes)
        for (int pk : pks) {
          move.ParamByName(QStringLiteral("NOVO")).setAsInteger(novo);
          move.ParamByName(QStringLiteral("PK")).setAsInteger(pk);
          move.ExecSQL();
        }
      con.Commit();
      ok = true;
    }
  } catch (const std::exception&) {
    ok = false;
  }
  if (!ok) {
    if (con.InTransaction()) con.Rollback();
    Caixa(QStringLiteral("Erro ao Gravar o Registro!") + QStringLiteral("\r\n\r\n") +
              QStringLiteral("Obs.: Verifique a trava do Diário. Pode ser ela o bloqueio da gravação!"),
          TMsgDlgType::mtError, QStringLiteral("Erro"));
    HabilitaEdicao(QString());
    return;
  }
  // Reading the lists again gives SEQ_ANT the saved codes, so the next edit is compared with what
  // is now stored.
  CarregaDados();
  Caixa(QStringLiteral("Salvo com sucesso!"), TMsgDlgType::mtInformation, QString());
  HabilitaEdicao(QString());
}

// One button with two roles, told apart by its caption: while editing it drops the changes and
// goes back to browsing, otherwise it closes the window. A transaction still open is rolled back
// first in both cases.
void TFrmConcilia::BtnFecharClick() {
  if (FDm.Conexao.InTransaction()) FDm.Conexao.Rollback();
  if (BtnFechar->text() == u"Cancelar") {
    if (CdsConc.Active()) {
      // Cancel drops the row still in edit, CancelUpdates the changes already posted; both are
      // needed to return to the stored codes.
      if (CdsConc.State() != TDataSetState::dsBrowse) CdsConc.Cancel();
      CdsConc.CancelUpdates();
    }
    CarregaDados();
    HabilitaEdicao(QString());
    return;
  }
  if (CdsConc.Active()) {
    if (CdsConc.State() != TDataSetState::dsBrowse) CdsConc.Cancel();
    CdsConc.CancelUpdates();
  }
  close();
}

// Deletes the month's rows of both tables, for the chosen entity or for all of them, each case
// with its own question. As in the generation, the lock is tested before anything is asked.
void TFrmConcilia::LimparClick() {
  periodo();
  if (mesTravado()) return;
  if (FEntidade != 0) {
    if (!pergunta(QStringLiteral("Deseja realmente excluir a sequencia do mês e entidade selecionados?"),
                  QStringLiteral("Excluir Sequência?")))
      return;
  } else if (!pergunta(QStringLiteral("Deseja realmente excluir os registros de todas as entidades."),
                       QStringLiteral("AVISO!"))) {
    return;
  }
  FDm.garanteConexao();
  const bool ok = naTransacao(FDm.Conexao, [this] {
    // Both tables are emptied in the one transaction, so items never disappear while their
    // regularisations stay behind. The entity condition and its parameter follow the same test on
    // FEntidade.
    for (const char* tabela : {"CONCILIACAO_RJ", "REGULARIZACAO_RJ"}) {
      TFDQuery q(&FDm.Conexao);
      q.setSQL(QStringLiteral("DELETE FROM ") + QString::fromLatin1(tabela) +
               QStringLiteral(" CS WHERE CS.DATAREF BETWEEN :DTINI AND :DTFIM") +
               (FEntidade != 0 ? QStringLiteral(" AND CS.EMPRESA = :EMPRESA") : QString()));
      q.ParamByName(QStringLiteral("DTINI")).setAsDate(FPrimeiroDia);
      q.ParamByName(QStringLiteral("DTFIM")).setAsDate(FUltimoDia);
      if (FEntidade != 0) q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(FEntidade);
      q.ExecSQL();
    }
  });
  if (ok)
    Caixa(QStringLiteral("Sequencial dos Registros de Eliminados com Sucesso!") + QStringLiteral("\r\n") +
              QStringLiteral("Gere novamente a Conciliação e Regularização para criar um novo sequencial."),
          TMsgDlgType::mtInformation, QStringLiteral("Atenção"));
  else
    Caixa(QStringLiteral("Erro ao excluir os registros do mês. Nada foi excluído!"), TMsgDlgType::mtError,
          QStringLiteral("Erro"));
  CarregaDados();
}

void TFrmConcilia::aplicaFiltroConta(TClientDataSet& cds, TModeloGrade& modelo) {
  if (!cds.Active()) return;
  const bool filtra = !EdConta->text().trimmed().isEmpty();
  // An empty list without a filter has nothing to narrow. When a filter is already on, an empty
  // list is no reason to stop: "129" may match nothing, and going back to "12" must bring rows
  // back.
  if (filtra && cds.RecordCount() == 0 && !cds.Filtered()) return;
  cds.setFiltered(filtra);
  // Often the filter is already on and just the text has changed, so setting Filtered is followed
  // by a Resync.
  cds.Resync();
  cds.First();
  modelo.Recarrega();
}

// CdsConc1 is left out because its filter goes by the linked code, not by the account text.
void TFrmConcilia::EdContaChange() {
  aplicaFiltroConta(CdsConc, *ModeloConc);
  aplicaFiltroConta(CdsReg, *ModeloReg);
}

// Takes the code from the row marked in DBGrid1, or from row 0 when none is marked. The code is
// cleared first, so an empty list of regularisations also empties the linked items. Code 58 shows
// every item numbered 58, of whatever month.
void TFrmConcilia::CdsRegAfterScroll() {
  FCodigoLigado.clear();
  if (CdsReg.Active() && CdsReg.RecordCount() > 0) {
    const QModelIndex i = DBGrid1->currentIndex();
    const int linha = i.isValid() ? i.row() : 0;
    FCodigoLigado = ModeloReg->Texto(linha, QStringLiteral("SEQUENCIAL")).trimmed();
  }
  if (!CdsConc1.Active()) return;
  CdsConc1.setFiltered(true);
  CdsConc1.Resync();
  CdsConc1.First();
  ModeloConc1->Recarrega();
}

void TFrmConcilia::DbgFichasTitleClick(int coluna) {
  QCoreApplication::processEvents();
  // The column number is used as an index into the model's columns, hence the range test before
  // it.
  if (!CdsConc.Active() || coluna < 0 || coluna >= ModeloConc->Colunas().size()) return;
  // Sorts the rows already loaded through the dataset's index, without a new query.
  CdsConc.setIndexFieldNames(ModeloConc->Colunas()[coluna].Campo);
  CdsConc.First();
  ModeloConc->Recarrega();
}

// Here the sorting is left to OrdenaGrid, which gets the field behind the clicked column; the
// model is reloaded afterwards so that the grid shows the new order.
void TFrmConcilia::DBGrid1TitleClick(int coluna) {
  if (!CdsReg.Active() || coluna < 0 || coluna >= ModeloReg->Colunas().size()) return;
  OrdenaGrid(&CdsReg, ModeloReg->Colunas()[coluna].Campo);
  ModeloReg->Recarrega();
}
