// TFrmAcompRetenFonte: see UAcompRetenFonte.h.
#include "reports/demonstrativos/UAcompRetenFonte.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/Mensagens.h"
#include "core/ui/TEvDateEdit.h"
#include "reports/demonstrativos/UEscopoEntidades.h"
#include "reports/demonstrativos/UdmAcompRetenFonte.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// Adds a cut-off date, a list of sheets to tick and four print options to the shared report filter
// window, and turns them into the filter of a report. Each show reloads the sheets from the
// database. Printing checks the date and the entity, builds a data module for that one print,
// copies the screen into it and starts it. The layout button builds a second module, which gets
// nothing from the screen.
TFrmAcompRetenFonte::TFrmAcompRetenFonte(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent)
    : TFrmFiltroRelatorio({QStringLiteral("FrmAcompRetenFonte"),
                           QStringLiteral("  Demonstrativo de Acompanhamento de Retenções por Fonte"), true},
                          conexao, &cadCli, dm, parent),
      FConexao(conexao),
      FCadCli(cadCli) {
  // The panel is found by its object name: if the base window named it otherwise, this would still
  // compile and the panel would stay visible.
  if (QWidget* periodo = findChild<QWidget*>(QStringLiteral("Panel13"))) periodo->hide();
  auto* caixas = new QWidget(this);
  auto* v = new QVBoxLayout(caixas);
  auto* situacao = new QGroupBox(QStringLiteral("Situação Até"), caixas);
  auto* hs = new QHBoxLayout(situacao);
  DataFinal = new TEvDateEdit(situacao);
  DataFinal->setObjectName(QStringLiteral("DataFinal"));
  hs->addWidget(DataFinal);
  hs->addStretch(1);
  v->addWidget(situacao);
  auto* fichas = new QGroupBox(QStringLiteral("Especificar Fichas"), caixas);
  auto* hf = new QVBoxLayout(fichas);
  ListBox1 = new QListWidget(fichas);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  hf->addWidget(ListBox1);
  v->addWidget(fichas);
  // The pointer comes in by reference, so the call sets the member itself.
  auto marca = [&](QCheckBox*& c, const char* nome, const QString& texto, bool marcada) {
    c = new QCheckBox(texto, caixas);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcada);
    v->addWidget(c);
  };
  marca(CkAssina, "CkAssina", QStringLiteral("Imprimir Assinaturas"), true);
  marca(CkDetalhaConta, "CkDetalhaConta", QStringLiteral("Detalhar Contas Bancárias"), true);
  marca(CkLancManualDiario, "CkLancManualDiario", QStringLiteral("Incluir Lançamento Manual do Diário "),
        false);
  marca(CkMostrarSaldoInicial, "CkMostrarSaldoInicial", QStringLiteral("Mostra Saldo Incial (Diário) "),
        false);
  // The cast is unchecked and relies on the base window having a QVBoxLayout. Inserting at count()
  // - 1 keeps the base's last item at the bottom: with 3 items the block goes to index 2.
  auto* lv = static_cast<QVBoxLayout*>(layout());
  lv->insertWidget(lv->count() - 1, caixas);
  DataFinal->installEventFilter(this);

  // Drops every clicked connection that has this window as receiver. One left in place would run
  // beside the handler connected below.
  QObject::disconnect(BtnImprimir, &QPushButton::clicked, this, nullptr);
  QObject::disconnect(BtnLayout, &QPushButton::clicked, this, nullptr);
  connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
  connect(BtnLayout, &QPushButton::clicked, this, [this] { BtnLayoutClick(); });
}

// The list is rebuilt on each show, so ticks from an earlier show are lost.
void TFrmAcompRetenFonte::showEvent(QShowEvent* event) {
  TFrmFiltroRelatorio::showEvent(event);
  CarregaFichas();
}

void TFrmAcompRetenFonte::CarregaFichas() {
  ListBox1->clear();
  ListBox1->show();
  if (!FConexao.Connected()) FConexao.Open();
  TFDQuery q(&FConexao);
  // DISTINCT works on the pair, so a sheet stored with two descriptions gives two items. A null
  // BALCO makes the NOT IN test unknown, which leaves that row out as well.
  q.setSQL(
      QStringLiteral("SELECT DISTINCT EXTRA, DESCRICAO FROM EXTRA"
                     " WHERE SUBSTRING(BALCO FROM 1 FOR 4) NOT IN ('3211', '3237') AND EXTRA IS NOT NULL"
                     " ORDER BY 1, 2"));
  q.Open();
  for (; !q.Eof(); q.Next()) {
    const int ficha = q.Fields(0).AsInteger();
    auto* item = new QListWidgetItem(
        PreencheDireita(QString::number(ficha), QStringLiteral(" "), 3) + QStringLiteral("  ") +
            PreencheDireita(q.Fields(1).AsString().left(60), QStringLiteral(" "), 60),
        ListBox1);
    // FichasMarcadas reads the number from here and never has to parse the padded text.
    item->setData(Qt::UserRole, ficha);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
}

// Gives an empty list when nothing is ticked, and repeats a number when two items of the same
// sheet are ticked.
QList<int> TFrmAcompRetenFonte::FichasMarcadas() const {
  QList<int> fichas;
  for (int i = 0; i < ListBox1->count(); ++i)
    if (ListBox1->item(i)->checkState() == Qt::Checked)
      fichas << ListBox1->item(i)->data(Qt::UserRole).toInt();
  return fichas;
}

void TFrmAcompRetenFonte::Preenche(TdmAcompRetenFonte& m) const {
  TFiltroRetencoes& f = m._FiltrosTela;
  f._rentidade = Escopo();
  f._editempresa = editempresa->text();
  f._edgrupo = edgrupo->text();
  // The date travels as text: 7 March 2024 becomes "07/03/2024", and an empty box becomes the
  // blank mask "/  /".
  f._DataFinal = DataFinal->DateEmpty() ? QStringLiteral("/  /")
                                        : DataFinal->DateValue().toString(QStringLiteral("dd/MM/yyyy"));
  f._CKASSINA = CkAssina->isChecked();
  f._CkDetalhaConta = CkDetalhaConta->isChecked();
  f._CkLancManualDiario = CkLancManualDiario->isChecked();
  f._CkMostrarSaldoInicial = CkMostrarSaldoInicial->isChecked();
  f._Fichas = FichasMarcadas();
}

void TFrmAcompRetenFonte::BtnImprimirClick() {
  // The date and the entity before the question of the signatures.
  if (DataFinal->DateEmpty()) {
    Aviso(TdmAcompRetenFonte::MsgInformeData(), TMsgDlgType::mtWarning);
    return;
  }
  // Only scope 1 needs an entity; the other scopes pass with the box blank.
  if (Escopo() == 1 && editempresa->text().trimmed().isEmpty()) {
    Aviso(escopo_entidades::MsgEmpresa(), TMsgDlgType::mtInformation);
    return;
  }
  DefineRegioesAssinatura();
  // The module lives until the end of this call, so its window, PDF path and filter are all set
  // before Imprimir.
  TdmAcompRetenFonte m(FConexao, FCadCli, Assinaturas.Pipeline());
  m.Janela = this;
  m.ArquivoPDF = ArquivoPDF;
  Preenche(m);
  m.Imprimir();
}

void TFrmAcompRetenFonte::BtnLayoutClick() {
  TdmAcompRetenFonte m(FConexao, FCadCli, Assinaturas.Pipeline());
  // The report belongs to the local module and goes away on return, so AbreLayout must be done
  // with it by then.
  if (AbreLayout) AbreLayout(objectName(), m.Relatorio);
}
