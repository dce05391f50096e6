// TFrmAnexos: see UAnexos.h.
#include "reports/UAnexos.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/Mensagens.h"
#include "core/ui/TEvDateEdit.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "reports/comum/UAguardeVista.h"
#include "reports/UAnexo08_1.h"
#include "reports/UAnexo29.h"
#include "reports/UBalancoPatrimonial.h"
#include "reports/UModelo43.h"
#include "reports/UModelo44.h"
#include "reports/UdmdBens.h"
#include "reports/comum/USelecionaOpcao.h"
#include "reports/demonstrativos/UdmDividaAtiva.h"
#include "reports/demonstrativos/UDMDeclaracoes.h"
#include "reports/demonstrativos/UFrmDocumentoDigitado.h"
#include "reports/demonstrativos/UdmdDividaConsolidada.h"
#include "reports/demonstrativos/UdmdPrecatoriosJudiciais.h"
#include "reports/demonstrativos/UdmdProgramacaoFinanceira.h"
#include "reports/demonstrativos/UdmdRestosXDisponibilidade.h"
#include "reports/consultas/UConsultasAnexos.h"
#include "reports/tce/udmRelatorioTCE.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Shows the list of annexes and runs the one clicked. lstMensaisClick checks closing date, kind
// and entity and stores the period and signature flags; executa then finds the item's factory in
// Modulos, asks whether to type or print where the table says so, builds the request with pedido
// and calls Digitar or Imprimir on a module made for that click. The position in kItens ties it
// all together, being both the row in the tree and the key in Modulos. The constructor registers
// the factories and dialogs according to which of the client record and Tdm it was given.
TFrmAnexos* gInstancia = nullptr;

using M = TModoAnexo;
// Short names for the bits of Campos. Each bit tells pedido to fill one part of the request; a
// part without its bit keeps its default.
constexpr unsigned kEnt = caEntidade, kIni = caDataInicial, kFim = caDataFinal, kReg = caRegioes,
                   kCons = caConsolidado, kMeta = caMetadados;
constexpr unsigned kPeriodo = kEnt | kCons | kIni | kFim | kReg;  // records A, C and D
constexpr unsigned kFinal = kEnt | kCons | kFim | kReg;           // record B and the remainders
constexpr unsigned kTCE = kEnt | kFim | kReg | kMeta | caSelected;

// The position of an entry is its item number, on which the keys of Modulos, kItemReceita,
// kItemSemFinalizacao and the report chosen by Selected depend, so entries can't be reordered or
// inserted in the middle. The boolean asks for the choice between typing and printing and belongs
// just on items whose module has a Digitar. Too few entries would still compile and leave blank
// ones at the end.
const TItemAnexo kItens[kTotalAnexos] = {
    {"Relação de Restos a Pagar Processados e Não Processados", M::Janela, false, "TFrmAnexo29",
     kEnt | kCons | kFim},
    {"Comparativo da Receita Orçada com a Arrecadada", M::Janela, false, "TFrmAnexo08_1", kEnt | kCons},
    {"Relação Analítica dos Elementos que Compõem os Passivos Circulante e Não Circulante", M::Janela, false,
     "TFrmBalancoPatrimonialPassivo", kEnt | kCons},
    {"Relação Analítica dos Elementos que Compõem o Ativo Circulante", M::Janela, false,
     "TFrmBalancoPatrimonialAtivo", kEnt | kCons},
    {"Demonstrativo de Abertura de Créditos Adicionais por Superávit Financeiro", M::Aguarde, false,
     "TdmModelo44", kEnt | kIni | kFim | kCons | kMeta},
    {"Demonstrativo de Abertura de Créditos Adicionais por Excesso de Arrecadação", M::Aguarde, true,
     "TdmModelo45", kEnt | kIni | kFim | kCons | kMeta},
    {"Cadastro do Contador Responsável", M::Aguarde, true, "TDmModelo43", kEnt | kCons | kMeta},
    {"Demonstrativo de Bens Imóveis", M::Proprio, false, "TdmdBensImoveis", kPeriodo},
    {"Demonstrativo de Bens Móveis", M::Proprio, false, "TdmdBensMoveis", kPeriodo},
    {"Demonstrativo dos Restos a Pagar X Disponibilidade Financeira", M::Proprio, false,
     "TdmdRestosXDisponibilidade", kPeriodo},
    {"Demonstrativo dos Precatórios Judiciais", M::Proprio, true, "TdmdPrecatoriosJudiciais", kPeriodo},
    {"Demonstrativo da Dívida Consolidada Líquida", M::Proprio, false, "TdmdDividaConsolidada", kPeriodo},
    {"Demonstrativo da Programação Financeira", M::Proprio, true, "TdmdProgramacaoFinanceira", kFinal},
    {"Demonstrativo de Abertura de Créditos Adicionais Suplementares por Fonte", M::Proprio, false,
     "TdmCreditosSuplementares", kPeriodo},
    {"Demonstrativo de Abertura de Créditos Adicionais Especiais por Fonte", M::Proprio, false,
     "TdmCreditosEspeciais", kPeriodo},
    {"Demonstrativo de Abertura de Créditos Adicionais Extraordinários", M::Proprio, false,
     "TdmCreditosExtraordinarios", kPeriodo},
    {"Demonstrativo das Alterações no Quadro de Detalhamento da Despesa - QDD", M::Proprio, false,
     "TdmAlteracoesQDD", kPeriodo},
    {"Demonstrativo do Decreto que Aprovou QDD", M::Proprio, true, "TdmDecretoQDD", kFinal},
    {"Demonstrativo da Divida Ativa Não Tributária", M::Proprio, false, "TdmDividaAtivaNTrib", kPeriodo},
    {"Demonstrativo da Divida Ativa Tributária", M::Proprio, false, "TdmDividaAtivaTrib", kPeriodo},
    {"Demonstrativo de Paricipação em Consórcio Público", M::Proprio, false, "TDmParticipacaoConsorcio",
     kEnt | kIni | kFim | kReg},
    {"Relação de Restos a Pagar Processados", M::Proprio, false, "TdmRestosAPagar.ImprimirRestosProcessados",
     kFinal},
    {"Relação de Restos a Pagar Não Processados", M::Proprio, false,
     "TdmRestosAPagar.ImprimirRestosNaoProcessados", kFinal},
    {"Demonstração do Plano Plurianual - PPA", M::Proprio, false, "TdmDemonstrativoPlanoPlurianual", kFinal},
    {"Demonstrativo da Lei de Diretrizes Orçamentárias - LDO", M::Proprio, false,
     "TdmDemonstrativoDaLeiDeDiretrizesOrcamentarias", kFinal},
    {"Demonstrativo da Lei Orçamentária Anual - LOA", M::Proprio, true, "TDmLeiOrcamentaria", kFinal},
    {"Demonstrativo das Alterações Orçamentárias", M::Proprio, false, "TDmAlteracaoOrcamentariaResumo",
     kPeriodo},
    {"Declaração de Disponibilidade Pública das Contas", M::Aguarde, true, "TDMDisponibilidadePublicaContas",
     kEnt | kIni | kFim | kCons | kMeta},
    {"Demonstrativo do Fluxo Financeiro", M::Proprio, false, "TdmFluxoFinanceiro", kPeriodo | kMeta},
    {"Termo de Conferência de Caixa e Bancos", M::Aguarde, true, "TDMTermoConferenciaCaixaBancos",
     kEnt | kIni | kFim | kCons | kMeta},
    {"Relação dos Restos a Pagar Não Processados do Último Ano de Mandato com Obrigações Firmadas até Abril, "
     "por "
     "Fonte/Destinação de Recursos ",
     M::TCE, false, "TdmRelatorioTCE", kTCE},
    {"Demonstrativo da Dívida Flutuante", M::TCE, false, "TdmRelatorioTCE", kTCE},
    {"Demonstrativo do Total de Restos a Pagar Processados Cancelados", M::TCE, false, "TdmRelatorioTCE",
     kTCE},
    {"Demonstrativo do Total de Restos a Pagar Não Processados Cancelados", M::TCE, false, "TdmRelatorioTCE",
     kTCE},
    {"Relação dos Valores Restituíveis por Fonte/Destinação de Recursos", M::TCE, false, "TdmRelatorioTCE",
     kTCE},
    {"Relação das Contas Bancárias e Aplicações Financeiras por Fonte/Destinação de Recursos", M::TCE, false,
     "TdmRelatorioTCE", kTCE},
    {"Demonstrativo dos Restos a Pagar x Disponibilidade Financeira para fins de apuração do art. 42 da LRF",
     M::TCE, false, "TdmRelatorioTCE", kTCE},
};

// The asset demonstratives as rows of the list.
template <class Modulo>
class TModuloBens : public IModuloAnexo {
 public:
  TModuloBens(TFDConnection& conexao, TCadCli& cadCli) : conexao_(conexao), cadCli_(cadCli) {}
  // The data module lives for one print. The filter is filled by position, so the order here
  // follows the fields of FiltroTela.
  void Imprimir(const TPedidoAnexo& p) override {
    Modulo dm(conexao_, cadCli_, p.Assinaturas);
    dm.Janela = p.Lista;
    dm.FiltroTela = {p.Entidade,  p.DataInicial, p.DataFinal,   p.RegiaoEsq,
                     p.RegiaoCen, p.RegiaoDir,   p.Consolidado, false};
    dm.Imprimir();
  }

 private:
  TFDConnection& conexao_;
  TCadCli& cadCli_;
};

// A module of the annex list built from the list's connection and client
// record; Preenche fills its request and prints.
template <class Modulo>
class TModuloLista : public IModuloAnexo {
 public:
  using TPreenche = std::function<void(Modulo&, const TPedidoAnexo&)>;
  // Keeps references to the connection and the client record, which therefore have to outlive the
  // module.
  TModuloLista(TFDConnection& conexao, TCadCli& cadCli, TPreenche preenche)
      : conexao_(conexao), cadCli_(cadCli), preenche_(std::move(preenche)) {}
  // Stops after calling the filler: here preenche_ must itself call Imprimir on the module, or
  // nothing is printed. TModuloDocumento works the other way round.
  void Imprimir(const TPedidoAnexo& p) override {
    Modulo dm(conexao_, cadCli_, p.Assinaturas);
    dm.Janela = p.Lista;
    preenche_(dm, p);
  }

 private:
  TFDConnection& conexao_;
  TCadCli& cadCli_;
  TPreenche preenche_;
};

// Makes a factory that builds a new module on each call. It captures the connection by reference
// and the client record by pointer, so both must live as long as the entry in Modulos. The pointer
// is dereferenced when the factory runs, so it can't be null; the constructor registers these
// entries only inside its test of FCadCli.
template <class Modulo>
TFabricaAnexo fabricaLista(TCadCli* cadCli, TFDConnection& conexao,
                           typename TModuloLista<Modulo>::TPreenche preenche) {
  return [cadCli, &conexao, preenche](TFrmAnexos&) {
    return std::make_unique<TModuloLista<Modulo>>(conexao, *cadCli, preenche);
  };
}

// Items with a typed part: printing through the module, typing in its window.
template <class Modulo, class Janela>
class TModuloDigitado : public TModuloLista<Modulo> {
 public:
  using TJanela = std::function<std::unique_ptr<Janela>()>;
  // Receives a function that makes the window, not a window, so each typing session starts with a
  // fresh one.
  TModuloDigitado(TFDConnection& conexao, TCadCli& cadCli, typename TModuloLista<Modulo>::TPreenche preenche,
                  TJanela janela)
      : TModuloLista<Modulo>(conexao, cadCli, std::move(preenche)), janela_(std::move(janela)) {}
  // exec() blocks until the window closes, and the unique_ptr then destroys it. The entity given
  // is EntidadeDigitacao, which is "0" for a consolidated list, unlike the empty Entidade used for
  // printing.
  void Digitar(const TPedidoAnexo& p) override {
    std::unique_ptr<Janela> j = janela_();
    j->Entidade = p.EntidadeDigitacao;
    j->lblEnt->setText(p.LblEnt);
    j->lblEntNome->setText(p.LblEntNome);
    j->exec();
  }

 private:
  TJanela janela_;
};

// The entry window of a typed document, for the list's entity.
void digitaDocumento(Tdm& dm, const TDescricaoDocumento& doc, const TPedidoAnexo& p) {
  // Built for this call and gone when it returns. The labels are copied from the request so that
  // the window shows the same entity as the list.
  TFrmDocumentoDigitado j(dm, doc, QString(), p.Lista);
  j.SetEntidade(p.EntidadeDigitacao);
  j.DataFinal = p.DataFinal;
  j.lblEnt->setText(p.LblEnt);
  j.lblEntNome->setText(p.LblEntNome);
  j.exec();
}

// The demonstratives of a typed document: printing through the module,
// typing in the document's entry window.
template <class Modulo>
class TModuloDocumento : public IModuloAnexo {
 public:
  using TPreenche = std::function<void(Modulo&, const TPedidoAnexo&)>;
  // doc is kept by reference, so the description passed in must outlive the module.
  TModuloDocumento(Tdm& dm, const TDescricaoDocumento& doc, TPreenche preenche)
      : dm_(dm), doc_(doc), preenche_(std::move(preenche)) {}
  // The filler sets just the request; the print is started here. A filler that also called
  // Imprimir would print twice.
  void Imprimir(const TPedidoAnexo& p) override {
    Modulo m(dm_, p.Assinaturas);
    m.Janela = p.Lista;
    preenche_(m, p);
    m.Imprimir();
  }
  void Digitar(const TPedidoAnexo& p) override { digitaDocumento(dm_, doc_, p); }

 private:
  Tdm& dm_;
  const TDescricaoDocumento& doc_;
  TPreenche preenche_;
};

// An item printed by the module another folder installed, whose typed part
// is a document.
class TModuloComDocumento : public IModuloAnexo {
 public:
  // Takes ownership of the printing module and forwards to it without a test, so it must not be
  // null.
  TModuloComDocumento(std::unique_ptr<IModuloAnexo> impressao, Tdm& dm, const TDescricaoDocumento& doc)
      : impressao_(std::move(impressao)), dm_(dm), doc_(doc) {}
  void Imprimir(const TPedidoAnexo& p) override { impressao_->Imprimir(p); }
  void Digitar(const TPedidoAnexo& p) override { digitaDocumento(dm_, doc_, p); }

 private:
  std::unique_ptr<IModuloAnexo> impressao_;
  Tdm& dm_;
  const TDescricaoDocumento& doc_;
};

// Errors of a print go to the program's handler (Portuguese texts of the
// database's errors), else to a plain box.
void reportaErro(const std::exception& e) {
  if (TfrmAppException* h = TfrmAppException::instance()) {
    h->AppException(e);
    return;
  }
  // The text is read as UTF-8, so accented messages must be thrown in that encoding.
  Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
}

constexpr int kItemSemFinalizacao = 30;  // is not stopped by the closing-date check
// The item for which executa prepares VarFILTROR before the module is filled.
constexpr int kItemReceita = 1;

// The label is a child of pai, which deletes it.
QLabel* cabecalho(const QString& texto, QWidget* pai) {
  auto* l = new QLabel(texto, pai);
  l->setStyleSheet(QStringLiteral(
      "color: white; font-weight: bold; background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #808040, "
      "stop:1 #A7A653);"));
  return l;
}

}  // namespace

// Does no range check: indice must lie between 0 and kTotalAnexos - 1.
const TItemAnexo& ItemAnexo(int indice) { return kItens[indice]; }

QString TFrmAnexos::MsgSemFinalizacao() {
  return QStringLiteral(
      "Não existem lançamentos de finalização do diário! Portanto não é possível calcular os anexos!");
}
QString TFrmAnexos::MsgFinalizar() {
  return QStringLiteral(
      "Para emitir os anexos, é necessário efetuar os lançamentos finais! Entre nos lançamentos finais e "
      "faça a "
      "finalização do periodo desejado!");
}
QString TFrmAnexos::MsgTipo() { return QStringLiteral("Informe o tipo!"); }
QString TFrmAnexos::MsgEntidade() { return QStringLiteral("Informar a Entidade Contabil!"); }
QString TFrmAnexos::MsgConsolidar() {
  return QStringLiteral(
      "O lançamento deve ser \"CONSOLIDADO\". Pois existem mais entidades com o mesmo codigo audesp!");
}
QString TFrmAnexos::MsgIncorporada() {
  return QStringLiteral(
      "O movimento dessa entidade é carregado do arquivo de incorporação! Portanto não é possível efetuar o "
      "lançamento de rotina para essa entidade!");
}
QString TFrmAnexos::MsgIndisponivel() {
  return QStringLiteral("Este anexo ainda não está disponível nesta versão!");
}

// Null while no list exists; with several, the one constructed last.
TFrmAnexos* TFrmAnexos::Instancia() { return gInstancia; }

// Widgets come first, then the signals, the factories and the dialogs. Without cadCli or dm the
// factories that need them are not registered, and executa answers a click on such an item with
// MsgIndisponivel.
TFrmAnexos::TFrmAnexos(TFDConnection& conexao, TCadCli* cadCli, Tdm* dm, QWidget* parent)
    : TForm(parent), FConexao(conexao), FCadCli(cadCli), FDm(dm) {
  setObjectName(QStringLiteral("FrmAnexos"));
  setWindowTitle(QStringLiteral("Anexos de Balanço TCM BA"));
  resize(946, 775);
  gInstancia = this;
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  PnTitulo = new QLabel(QStringLiteral("  Anexos de Balanço TCM BA"), this);
  PnTitulo->setObjectName(QStringLiteral("PnTitulo"));
  PnTitulo->setStyleSheet(QStringLiteral(
      "color: white; font: bold 12pt \"Tahoma\"; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 "
      "#53A6A7, stop:1 black); padding: 6px;"));
  v->addWidget(PnTitulo);

  auto* barra = new QWidget(this);
  barra->setStyleSheet(QStringLiteral("background: #ECE9D8;"));
  auto* h = new QHBoxLayout(barra);
  // Adds a titled box to the bar and gives it a vertical layout, on which the cast for
  // painelempresa further down relies.
  auto grupo = [&](const QString& titulo) {
    auto* g = new QGroupBox(barra);
    auto* gv = new QVBoxLayout(g);
    gv->addWidget(cabecalho(titulo, g));
    h->addWidget(g);
    return g;
  };
  QGroupBox* gData = grupo(QStringLiteral("Finalização encontra em:"));
  DtFinal = new TEvDateEdit(gData);
  DtFinal->setObjectName(QStringLiteral("DtFinal"));
  // Read-only for the user: FormShow sets it from the closing record, and it becomes the final
  // date of the annexes.
  DtFinal->setEnabled(false);
  gData->layout()->addWidget(DtFinal);
  DtIni = new TEvDateEdit(gData);
  DtIni->setObjectName(QStringLiteral("DtIni"));
  DtIni->setEnabled(false);
  // Never placed in a layout: it just holds the start of the year, from which lstMensaisClick
  // takes DataINI.
  DtIni->hide();
  QGroupBox* gTipo = grupo(QStringLiteral("Tipo de Lançamento"));
  COMBOTIPO = new QComboBox(gTipo);
  COMBOTIPO->setObjectName(QStringLiteral("COMBOTIPO"));
  COMBOTIPO->addItems({QStringLiteral("ISOLADO"), QStringLiteral("CONSOLIDADO")});
  // No kind is selected at first, and lstMensaisClick refuses to run in that state.
  COMBOTIPO->setCurrentIndex(-1);
  gTipo->layout()->addWidget(COMBOTIPO);
  painelempresa = grupo(QStringLiteral("Entidade"));
  painelempresa->setObjectName(QStringLiteral("painelempresa"));
  auto* he = new QHBoxLayout;
  editempresa = new QLineEdit(painelempresa);
  editempresa->setObjectName(QStringLiteral("editempresa"));
  btnconsultapre = new QToolButton(painelempresa);
  btnconsultapre->setObjectName(QStringLiteral("btnconsultapre"));
  btnconsultapre->setText(QStringLiteral("..."));
  btnconsultapre->setToolTip(QStringLiteral("Consulta tabela de Entidades"));
  LABELEMPRESA = new QLabel(painelempresa);
  LABELEMPRESA->setObjectName(QStringLiteral("LABELEMPRESA"));
  LABELEMPRESA->setStyleSheet(QStringLiteral("color: blue;"));
  he->addWidget(editempresa);
  he->addWidget(btnconsultapre);
  he->addWidget(LABELEMPRESA, 1);
  // The cast holds because grupo installed a QVBoxLayout on the box.
  static_cast<QVBoxLayout*>(painelempresa->layout())->addLayout(he);
  painelempresa->hide();
  v->addWidget(barra);

  lstMensais = new QTreeWidget(this);
  lstMensais->setObjectName(QStringLiteral("lstMensais"));
  lstMensais->setColumnCount(1);
  lstMensais->setHeaderLabels({QStringLiteral("Descrição Anexos")});
  lstMensais->header()->setSectionsClickable(false);
  lstMensais->setColumnWidth(0, 700);
  lstMensais->setRootIsDecorated(false);
  lstMensais->setSelectionBehavior(QAbstractItemView::SelectRows);
  lstMensais->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lstMensais->setCursor(Qt::PointingHandCursor);
  lstMensais->setMouseTracking(true);
  lstMensais->setStyleSheet(QStringLiteral("font: 13px \"Tahoma\";"));
  // Rows are added in table order, so the index of a tree row equals its item number.
  for (const TItemAnexo& it : kItens) {
    auto* item = new QTreeWidgetItem(lstMensais, {QString::fromUtf8(it.Legenda)});
    // Without the user-checkable flag a click can't toggle the box; the mark is set by
    // lstMensaisClick when an item is run.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setCheckState(0, Qt::Unchecked);
  }
  v->addWidget(lstMensais, 1);

  // activated fires on a user's choice but not on setCurrentIndex. Code that changes the index
  // therefore calls COMBOTIPOChange itself or repeats its effects, and the handler can set the
  // index without calling itself again.
  connect(COMBOTIPO, &QComboBox::activated, this, [this] { COMBOTIPOChange(); });
  connect(editempresa, &QLineEdit::editingFinished, this, [this] { editempresaExit(); });
  connect(btnconsultapre, &QToolButton::clicked, this, [this] { btnconsultaPreClick(); });
  connect(lstMensais, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) {
    // An exception must not travel through Qt's event loop, so errors of checks, factories and
    // prints are caught and reported here.
    try {
      lstMensaisClick(lstMensais->indexOfTopLevelItem(item));
    } catch (const std::exception& e) {
      reportaErro(e);
    }
  });

  if (FCadCli) {
    TCadCli* cadCli = FCadCli;
    // This item's Campos lacks caRegioes, so the flags in the request keep their defaults, which
    // is why they are read from the list. The date goes over with slashes, as TdmAnexo29 expects
    // it typed.
    Modulos[0] = fabricaLista<TdmAnexo29>(cadCli, FConexao, [](TdmAnexo29& m, const TPedidoAnexo& p) {
      m.screen.DATAE2 = QString(p.DataFinal).replace(u'.', u'/');
      m.screen.Entidade = p.Entidade;
      m.screen.lblCons = p.Consolidado;
      // The window takes the list's own signature flags.
      m.screen.RegiaoESQ = p.Lista->RegiaoESQ;
      m.screen.RegiaoCEN = p.Lista->RegiaoCEN;
      m.screen.RegiaoDIR = p.Lista->RegiaoDIR;
      m.Imprimir();
    });
    // The request carries only entity and consolidation for this item. Period, scope filter and
    // signature flags come from the list, which lstMensaisClick and executa have set beforehand.
    Modulos[1] = fabricaLista<TdmAnexo08_1>(cadCli, FConexao, [](TdmAnexo08_1& m, const TPedidoAnexo& p) {
      TFrmAnexos& l = *p.Lista;
      m.Filtro.Entidade = p.Entidade;
      m.Filtro.lblCons = p.Consolidado;
      m.Filtro.DataINI = l.DataINI;
      m.Filtro.DataFIM = l.DataFIM;
      m.Filtro.VarFILTROR = l.VarFILTROR;
      m.Filtro.RegiaoESQ = l.RegiaoESQ;
      m.Filtro.RegiaoCEN = l.RegiaoCEN;
      m.Filtro.RegiaoDIR = l.RegiaoDIR;
      // Opens a question to the user, so it appears after the module is built and before it
      // prints.
      m.Filtro.Atualizada = l.ATUALIZADA();
      m.Imprimir();
    });
    // Written against the common base class, so one filler serves both the liabilities and the
    // assets item.
    auto balanco = [](TdmBalancoPatrimonial& m, const TPedidoAnexo& p) {
      // Printed through the window without showing it: the intra-budget
      // rule box keeps its hidden state and the rule is not applied.
      m.screen.editempresa = p.Entidade;
      m.screen.RegiaoESQ = p.Lista->RegiaoESQ;
      m.screen.RegiaoCEN = p.Lista->RegiaoCEN;
      m.screen.RegiaoDIR = p.Lista->RegiaoDIR;
      m.screen.lblCons = p.Consolidado;
      m.Imprimir();
    };
    Modulos[2] = fabricaLista<TdmBalancoPatrimonialPassivo>(cadCli, FConexao, balanco);
    Modulos[3] = fabricaLista<TdmBalancoPatrimonialAtivo>(cadCli, FConexao, balanco);
    // Shared by items 4 and 5. Both have the period in Campos but not the signature flags, hence
    // the mix of p and p.Lista.
    auto credito = [](TdmModelo4x& m, const TPedidoAnexo& p) {
      m.FiltroTela.Entidade = p.Entidade;
      m.FiltroTela.DtIni = p.DataInicial;
      m.FiltroTela.DtFim = p.DataFinal;
      m.FiltroTela.lblCons = p.Consolidado;
      m.FiltroTela.RegiaoEsq = p.Lista->RegiaoESQ;
      m.FiltroTela.RegiaoCen = p.Lista->RegiaoCEN;
      m.FiltroTela.RegiaoDir = p.Lista->RegiaoDIR;
      m.Imprimir();
    };
    Modulos[4] = fabricaLista<TdmModelo44>(cadCli, FConexao, credito);
    // Printing reuses the filler of item 4, while typing opens a new TFrmModelo45 on the list's
    // connection. The inner function keeps references to the list's members, which holds because
    // the module is used and destroyed within executa.
    Modulos[5] = [cadCli, credito](TFrmAnexos& l) {
      TFDConnection& c = l.FConexao;
      QWidget* pai = &l;
      return std::make_unique<TModuloDigitado<TdmModelo45, TFrmModelo45>>(
          c, *cadCli, credito, [&c, pai] { return std::make_unique<TFrmModelo45>(c, QString(), pai); });
    };
    // This item and 8, 9 and 11 go through TModuloBens, which needs no filler because their
    // modules share one shape of FiltroTela.
    Modulos[7] = [cadCli](TFrmAnexos& l) {
      return std::make_unique<TModuloBens<TdmdBensImoveis>>(l.FConexao, *cadCli);
    };
    Modulos[8] = [cadCli](TFrmAnexos& l) {
      return std::make_unique<TModuloBens<TdmdBensMoveis>>(l.FConexao, *cadCli);
    };
    Modulos[9] = [cadCli](TFrmAnexos& l) {
      return std::make_unique<TModuloBens<TdmdRestosXDisponibilidade>>(l.FConexao, *cadCli);
    };
    Modulos[11] = [cadCli](TFrmAnexos& l) {
      return std::make_unique<TModuloBens<TdmdDividaConsolidada>>(l.FConexao, *cadCli);
    };
    auto dividaAtiva = [](TdmDividaAtiva& m, const TPedidoAnexo& p) {
      // Filled by position: a field added to or moved in the module's filter would silently shift
      // these values where the types allow it.
      m.FiltroTela = {p.Entidade,  false,       p.Consolidado, p.DataInicial,
                      p.DataFinal, p.RegiaoEsq, p.RegiaoCen,   p.RegiaoDir};
      m.Imprimir();
    };
    Modulos[18] = fabricaLista<TdmDividaAtivaNTrib>(cadCli, FConexao, dividaAtiva);
    Modulos[19] = fabricaLista<TdmDividaAtivaTrib>(cadCli, FConexao, dividaAtiva);
    // Receives the whole map to install further items. It has to run before the block at the end
    // that wraps item 25, as that block looks for an existing entry.
    InstalaConsultas(Modulos, FConexao, *cadCli, FDm);
    // The court reports by source of funds: one module, the item chooses the report.
    for (int item : {30, 31, 32, 33, 34, 35, 36})
      Modulos[item] =
          fabricaLista<TdmRelatorioTCE>(cadCli, FConexao, [](TdmRelatorioTCE& m, const TPedidoAnexo& p) {
            // Equals the item number, 30 to 36, because kTCE contains caSelected.
            m.Selected = p.Selected;
            m.Entidade = p.Entidade;
            m.DataIni = p.DataInicial;
            m.DataFim = p.DataFinal;
            m.MetaDados = p.Metadados;
            m.RegiaoEsq = p.RegiaoEsq;
            m.RegiaoCen = p.RegiaoCen;
            m.RegiaoDir = p.RegiaoDir;
            m.Imprimir();
          });
  }

  // These items need both objects: dm for the module and its window, the client record as a
  // condition for registering them at all.
  if (FDm && FCadCli) {
    Tdm* dm = FDm;
    // A class of its own, since TDmModelo43 is built from Tdm instead of the connection and client
    // record, which the list templates pass. The list is handed in as owner of the windows.
    Modulos[6] = [dm](TFrmAnexos& l) {
      class TModulo43 : public IModuloAnexo {
       public:
        TModulo43(Tdm& d, QWidget* pai) : dm_(d), pai_(pai) {}
        // Signature flags come from the list because Campos has no caRegioes for this item.
        void Imprimir(const TPedidoAnexo& p) override {
          TDmModelo43 m(dm_, p.Assinaturas);
          m.Janela = pai_;
          m.FiltroTela.Entidade = p.Entidade;
          m.FiltroTela.lblCons = p.Consolidado;
          m.FiltroTela.RegiaoEsq = p.Lista->RegiaoESQ;
          m.FiltroTela.RegiaoCen = p.Lista->RegiaoCEN;
          m.FiltroTela.RegiaoDir = p.Lista->RegiaoDIR;
          m.Imprimir();
        }
        void Digitar(const TPedidoAnexo& p) override {
          TFrmModelo43 j(dm_, QString(), pai_);
          j.Entidade = p.EntidadeDigitacao;
          j.lblEnt->setText(p.LblEnt);
          j.lblEntNome->setText(p.LblEntNome);
          j.exec();
        }

       private:
        Tdm& dm_;
        QWidget* pai_;
      };
      return std::make_unique<TModulo43>(*dm, &l);
    };
  }
  if (FDm && FCadCli) {
    Tdm* dm = FDm;
    Modulos[10] = [dm](TFrmAnexos&) {
      // The function given to TModuloDocumento fills the filter and leaves the print to the
      // template.
      return std::make_unique<TModuloDocumento<TdmdPrecatoriosJudiciais>>(
          *dm, DocPrecatoriosJudiciais(), [](TdmdPrecatoriosJudiciais& m, const TPedidoAnexo& p) {
            m.FiltroTela = {p.Entidade,  p.DataInicial, p.DataFinal,   p.RegiaoEsq,
                            p.RegiaoCen, p.RegiaoDir,   p.Consolidado, false};
          });
    };
    // Used by items 12 and 17, whose Campos is kFinal, so there is a final date and no initial
    // one.
    auto decretos = [](TdmdDecretos& m, const TPedidoAnexo& p) {
      m.FiltroTela = {p.Entidade, p.DataFinal, p.RegiaoEsq, p.RegiaoCen, p.RegiaoDir, p.Consolidado, false};
    };
    Modulos[12] = [dm, decretos](TFrmAnexos&) {
      return std::make_unique<TModuloDocumento<TdmdProgramacaoFinanceira>>(*dm, DocProgramacaoFinanceira(),
                                                                           decretos);
    };
    Modulos[17] = [dm, decretos](TFrmAnexos&) {
      return std::make_unique<TModuloDocumento<TdmDecretoQDD>>(*dm, DocDecretoQDD(), decretos);
    };
    Modulos[27] = [dm](TFrmAnexos&) {
      return std::make_unique<TModuloDocumento<TDMDisponibilidadePublicaContas>>(
          *dm, DocDisponibilidadePublica(), [](TDMDisponibilidadePublicaContas& m, const TPedidoAnexo& p) {
            // The flags go into RegioesLista from the list itself, since this item's request
            // doesn't carry them.
            m.FiltroTela = {p.Entidade, p.DataInicial, p.DataFinal, p.Consolidado, false};
            m.RegioesLista[0] = p.Lista->RegiaoESQ;
            m.RegioesLista[1] = p.Lista->RegiaoCEN;
            m.RegioesLista[2] = p.Lista->RegiaoDIR;
          });
    };
    Modulos[29] = [dm](TFrmAnexos&) {
      return std::make_unique<TModuloDocumento<TDMTermoConferenciaCaixaBancos>>(
          *dm, DocTermoConferencia(), [](TDMTermoConferenciaCaixaBancos& m, const TPedidoAnexo& p) {
            m.FiltroTela.Entidade = p.Entidade;
            m.FiltroTela.DataInicial = p.DataInicial;
            m.FiltroTela.DataFinal = p.DataFinal;
            m.FiltroTela.lblCons = p.Consolidado;
          });
    };
    // Adds typing to a print factory that is already installed; without one the item stays
    // unavailable. The old factory is captured as a copy before the entry is overwritten. Captured
    // by reference, it would end up calling itself.
    if (const auto lei = Modulos.find(25); lei != Modulos.end() && lei->second)
      Modulos[25] = [dm, impressao = lei->second](TFrmAnexos& l) {
        return std::make_unique<TModuloComDocumento>(impressao(l), *dm, DocLeiOrcamentaria());
      };
  }
  // Without Tdm no signatures are installed and VerificaFinalizacao stays empty, which
  // lstMensaisClick tests before calling it.
  if (FDm) {
    Assinaturas.Instala(*FDm, this);
    VerificaFinalizacao = [this](int tipo, const QString& ug) { FDm->verificaFinalizacao(tipo, ug); };
  }
  // On cancel it returns false and leaves the three outputs untouched, so btnconsultaPreClick
  // keeps the entity already entered.
  PesquisaEmpresa = [this](QString& empresa, QString& nome, QString& incorporado) {
    TFrmPesquisaEmpresa janela(&FConexao, this);
    if (janela.exec() != QDialog::Accepted) return false;
    empresa = janela.CampoAtual(QStringLiteral("EMPRESA")).toString();
    nome = janela.CampoAtual(QStringLiteral("NOME")).toString();
    incorporado = janela.CampoAtual(QStringLiteral("INCORPORADO")).toString();
    return true;
  };
  EscolheOpcao = [this] {
    TFrmSelecionaOpcao janela(this);
    janela.exec();
    return janela.Retorno();
  };
}

TFrmAnexos::~TFrmAnexos() {
  // A later list may have taken the place of this one, and then the pointer must stay.
  if (gInstancia == this) gInstancia = nullptr;
}

void TFrmAnexos::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Qt sends a show event each time the window reappears, but the initial load must run once, or
  // it would reset the user's choice. The flag is set before FormShow because that can open a
  // message box, which processes further events.
  if (FMostrado) return;
  FMostrado = true;
  FormShow();
}

// Reads one value of the client record, or an empty string when there is no row. coluna must be
// one of the three columns in the select list. The connection is opened on demand, as this is the
// first query when the window appears.
QString TFrmAnexos::leCadCli(const char* coluna) {
  if (!FConexao.Connected()) FConexao.Open();
  TFDQuery q(&FConexao);
  const int db = FCadCli ? FCadCli->DB() : -1;
  q.setSQL(QStringLiteral("SELECT FIRST 1 EMPRESA, MEXER, ADP_TIPOBALANC FROM CADCLI") +
           (db >= 0 ? QStringLiteral(" WHERE DB = :DB") : QString()));
  // The parameter exists just when the WHERE was added. Without a client record, or with a
  // negative DB, the first row of the table is taken.
  if (db >= 0) q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
  q.Open();
  const QString v = q.Eof() ? QString() : q.FieldByName(QString::fromLatin1(coluna)).AsString().trimmed();
  q.Close();
  return v;
}

void TFrmAnexos::FormShow() {
  // MEXER is appended as the year, making the first of January the start of the period.
  DtIni->setDateText(QStringLiteral("01/01/") + leCadCli("MEXER"));
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 DATA FROM FINAL"));
  q.Open();
  const QString data = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
  q.Close();
  // An empty table, or text in another form than day/month/year, gives an invalid date and leads
  // to the warning branch.
  const QDate d = QDate::fromString(data, QStringLiteral("dd/MM/yyyy"));
  if (d.isValid()) {
    DtFinal->setDateValue(d);
    COMBOTIPO->setCurrentIndex(0);
    // Called by hand, since setCurrentIndex doesn't emit activated.
    COMBOTIPOChange();
  } else {
    Aviso(MsgSemFinalizacao(), TMsgDlgType::mtWarning);
    // With date and kind cleared, later clicks are stopped by lstMensaisClick. Item 30 passes the
    // date check but still needs a kind.
    DtFinal->setDateValue({});
    COMBOTIPO->setCurrentIndex(-1);
    painelempresa->hide();
  }
}

// With no kind selected the text is empty and this returns false, so callers that need a kind test
// the index first.
bool TFrmAnexos::consolidado() const { return COMBOTIPO->currentText() == u"CONSOLIDADO"; }

void TFrmAnexos::COMBOTIPOChange() {
  painelempresa->hide();
  if (COMBOTIPO->currentText() != u"ISOLADO") {
    // A consolidated list has no entity, and a code left here would still be passed to the
    // signatures.
    editempresa->clear();
    return;
  }
  painelempresa->show();
  // Fills in the client's entity only where none is entered, so a code the user typed survives.
  if (editempresa->text().trimmed().isEmpty()) {
    const QString empresa = leCadCli("EMPRESA");
    if (!empresa.isEmpty()) {
      editempresa->setText(empresa);
      // setText doesn't trigger editingFinished, so the name is looked up explicitly.
      editempresaExit();
    }
  }
  // Type G forces the list to consolidated. As setCurrentIndex doesn't call this handler again,
  // the panel is hidden and the entity cleared here.
  if (leCadCli("ADP_TIPOBALANC") == u"G") {
    Aviso(MsgConsolidar(), TMsgDlgType::mtWarning);
    COMBOTIPO->setCurrentIndex(1);
    painelempresa->hide();
    editempresa->clear();
  }
}

// Runs on Enter and on loss of focus. A known code shows its name; an unknown one clears the name
// and opens the search. If that search is cancelled the typed code stays, without a name.
void TFrmAnexos::editempresaExit() {
  const QString codigo = editempresa->text().trimmed();
  if (codigo.isEmpty()) {
    LABELEMPRESA->clear();
    return;
  }
  QString nome;
  bool achou = false;
  bool numero = true;
  for (QChar c : codigo) numero = numero && c.isDigit();
  // Nine digits are the longest code certain to fit a 32-bit integer: 999999999 does, while
  // 9999999999 would not. Longer or non-numeric text skips the query and goes to the search.
  if (numero && codigo.size() <= 9) {
    TFDQuery q(&FConexao);
    q.setSQL(QStringLiteral("SELECT NOME FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(codigo.toInt());
    q.Open();
    achou = !q.Eof();
    if (achou) nome = q.Fields(0).AsString();
    q.Close();
  }
  if (achou) {
    LABELEMPRESA->setText(nome);
    return;
  }
  LABELEMPRESA->clear();
  btnconsultaPreClick();
  editempresa->setFocus();
}

void TFrmAnexos::btnconsultaPreClick() {
  QString empresa, nome, incorporado;
  if (PesquisaEmpresa && PesquisaEmpresa(empresa, nome, incorporado)) {
    // An incorporated entity is refused with a message, and the code and name already shown are
    // kept.
    if (incorporado.trimmed() == u"S") {
      Aviso(MsgIncorporada(), TMsgDlgType::mtWarning);
    } else {
      editempresa->setText(empresa);
      LABELEMPRESA->setText(nome);
    }
  }
  if (editempresa->isEnabled()) editempresa->setFocus();
}

void TFrmAnexos::Assinatura() {
  // Le works on a copy, so the flags of the last click stay as they were when it returns false.
  bool regioes[3] = {RegiaoESQ, RegiaoCEN, RegiaoDIR};
  if (!Assinaturas.Le(editempresa->text(), regioes)) return;
  RegiaoESQ = regioes[0];
  RegiaoCEN = regioes[1];
  RegiaoDIR = regioes[2];
}

int TFrmAnexos::ATUALIZADA() {
  TMessageRequest r;
  r.Caption = QStringLiteral("Previsão de receita?");
  r.Text = QStringLiteral("Considerar a Previsão de receita?");
  r.Type = TMsgDlgType::mtConfirmation;
  r.Buttons = mbYes | mbNo;
  r.DefaultButton = mbYes;
  // The buttons are relabelled: Yes reads Inicial and No reads Atualizada. Hence mrNo gives 1, the
  // updated forecast, and any other answer gives 0.
  r.ButtonCaptions = {{mbYes, QStringLiteral("&Inicial")}, {mbNo, QStringLiteral("&Atualizada")}};
  return messageService().Show(r) == mrNo ? 1 : 0;
}

// Fills just the parts marked in the item's Campos. Item 1, with entity and consolidation alone,
// gets empty dates and default signature flags, which is why its filler asks the list. The
// const_cast is there because modules need a list they can change.
TPedidoAnexo TFrmAnexos::pedido(int indice) const {
  const TItemAnexo& it = kItens[indice];
  TPedidoAnexo p;
  p.Item = indice;
  p.Campos = it.Campos;
  p.Lista = const_cast<TFrmAnexos*>(this);
  const bool cons = consolidado();
  // An empty entity stands for all of them in a consolidated print.
  if (it.Campos & caEntidade) p.Entidade = cons ? QString() : editempresa->text().trimmed();
  if (it.Campos & caDataInicial) p.DataInicial = DataINI;
  if (it.Campos & caDataFinal) p.DataFinal = DataFIM;
  if (it.Campos & caRegioes) {
    p.RegiaoEsq = RegiaoESQ;
    p.RegiaoCen = RegiaoCEN;
    p.RegiaoDir = RegiaoDIR;
  }
  if (it.Campos & caConsolidado) p.Consolidado = cons;
  if (it.Campos & caSelected) p.Selected = indice;
  // Typed data is filed under entity "0" when consolidated. This and the two labels are filled
  // whatever Campos says, since the entry windows read them.
  p.EntidadeDigitacao = cons ? QStringLiteral("0") : editempresa->text().trimmed();
  p.LblEnt = cons ? QString() : editempresa->text().trimmed();
  p.LblEntNome = cons ? QStringLiteral("CONSOLIDADO") : LABELEMPRESA->text();
  p.Assinaturas = Assinaturas.Pipeline();
  return p;
}

void TFrmAnexos::lstMensaisClick(int indice) {
  // Drops the scope left by an earlier revenue comparison, so it can't reach another item.
  VarFILTROR = {};
  const QString fim = DtFinal->text().trimmed();
  // Item 30 skips the test and may run without a final date. For the others a blank mask, an empty
  // text and an empty date all count as not closed.
  if (indice != kItemSemFinalizacao && (fim.isEmpty() || fim == u"/  /" || DtFinal->DateEmpty())) {
    Aviso(MsgFinalizar(), TMsgDlgType::mtWarning);
    return;
  }
  if (COMBOTIPO->currentIndex() < 0) {
    Aviso(MsgTipo(), TMsgDlgType::mtWarning);
    COMBOTIPO->setFocus();
    return;
  }
  if (!consolidado() && editempresa->text().trimmed().isEmpty()) {
    Aviso(MsgEntidade(), TMsgDlgType::mtWarning);
    editempresa->setFocus();
    return;
  }
  // The modules take dates with dots. An empty date becomes an empty string, not a formatted
  // invalid one.
  DataINI = DtIni->DateEmpty() ? QString() : DtIni->DateValue().toString(QStringLiteral("dd.MM.yyyy"));
  DataFIM = DtFinal->DateEmpty() ? QString() : DtFinal->DateValue().toString(QStringLiteral("dd.MM.yyyy"));
  // After the checks, so a refused click doesn't get as far as the signatures. It must come before
  // executa, because pedido and the fillers read the flags it sets.
  Assinatura();
  if (consolidado() && VerificaFinalizacao) VerificaFinalizacao(1, QString());
  // The tree returns -1 for an item that is not at top level. The test protects both the row
  // lookup and the unchecked access to kItens.
  if (indice < 0 || indice >= kTotalAnexos) return;
  // Marked before the run, so the tick means the item was started; it stays if the user cancels or
  // the print fails.
  lstMensais->topLevelItem(indice)->setCheckState(0, Qt::Checked);
  executa(indice);
}

void TFrmAnexos::executa(int indice) {
  const TItemAnexo& it = kItens[indice];
  // find() is used because the index operator would insert an empty entry for an unknown item.
  const auto fabrica = Modulos.find(indice);
  if (fabrica == Modulos.end() || !fabrica->second) {
    Aviso(MsgIndisponivel(), TMsgDlgType::mtInformation);
    return;
  }
  // Items without a choice go straight to printing.
  QString opcao = QStringLiteral("I");
  if (it.Escolha) {
    opcao = EscolheOpcao ? EscolheOpcao() : QString();
    // Any other answer, including the empty one when no dialog is installed, ends the click
    // without a message.
    if (opcao != u"D" && opcao != u"I") return;
  }
  // Must precede the module's Imprimir, whose filler copies VarFILTROR from the list.
  if (indice == kItemReceita) {
    // The revenue comparison reads the scope of the closing record.
    _MontaFiltroBal = TMontaFiltroBal::New();
    _MontaFiltroBal->SetFiltroDifFinalizacao(false);
    _MontaFiltroBal->SetConexao(&FConexao);
    VarFILTROR = _MontaFiltroBal->MontaFiltroBal(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"),
                                                 QStringLiteral("RECDIS"), false, QString());
  }
  const TPedidoAnexo p = pedido(indice);
  // The module is owned here and lives until the print or the entry window has finished. A factory
  // may return null, which ends the click quietly.
  std::unique_ptr<IModuloAnexo> modulo = fabrica->second(*this);
  if (!modulo) return;
  if (opcao == u"D") {
    modulo->Digitar(p);
    return;
  }
  if (it.Modo == TModoAnexo::Aguarde || it.Modo == TModoAnexo::Proprio) {
    // A local object, so the wait notice ends with this block, also when Imprimir throws. The
    // Janela and TCE items print without it.
    TAguardeVista espera;
    modulo->Imprimir(p);
  } else {
    modulo->Imprimir(p);
  }
}
