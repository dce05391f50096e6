// TFrmRelContratos: see URelContratos.h.
#include "reports/demonstrativos/URelContratos.h"

#include "core/ui/TEvDateEdit.h"
#include "reports/demonstrativos/udmRelContratos.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The connection and the client register are kept as references for the data modules made at each
// click, so both must outlive the window.
TFrmRelContratos::TFrmRelContratos(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent)
    : TFrmFiltroRelatorio({QStringLiteral("FrmRelContratos"),
                           QStringLiteral("  Relação de Valores Pertencentes a Terceiros"), true},
                          conexao, &cadCli, dm, parent),
      FConexao(conexao),
      FCadCli(cadCli) {
  // The in-force date and the code ranges take the place of the period.
  if (QWidget* periodo = findChild<QWidget*>(QStringLiteral("Panel13"))) periodo->hide();
  auto* caixas = new QWidget(this);
  auto* g = new QGridLayout(caixas);
  auto* vigencia = new QGroupBox(QStringLiteral("Vigência"), caixas);
  auto* hv = new QHBoxLayout(vigencia);
  hv->addWidget(new QLabel(QStringLiteral("Contrato ativo em"), vigencia));
  edAtivo = new TEvDateEdit(vigencia);
  edAtivo->setObjectName(QStringLiteral("edAtivo"));
  hv->addWidget(edAtivo);
  g->addWidget(vigencia, 0, 0, 1, 2);
  // The edit pointers are taken by reference, so the helper fills the window's own members. Both
  // boxes go in row 1, under the date box that spans the two columns of row 0.
  auto faixa = [&](const QString& titulo, QLineEdit*& de, QLineEdit*& ate, const char* nomeDe,
                   const char* nomeAte, int coluna) {
    auto* caixa = new QGroupBox(titulo, caixas);
    auto* h = new QHBoxLayout(caixa);
    h->addWidget(new QLabel(QStringLiteral("De"), caixa));
    de = new QLineEdit(caixa);
    de->setObjectName(QString::fromLatin1(nomeDe));
    h->addWidget(de);
    h->addWidget(new QLabel(QStringLiteral("Até"), caixa));
    ate = new QLineEdit(caixa);
    ate->setObjectName(QString::fromLatin1(nomeAte));
    h->addWidget(ate);
    g->addWidget(caixa, 1, coluna);
  };
  faixa(QStringLiteral("Fornecedor"), edForIni, edForFim, "edForIni", "edForFim", 0);
  faixa(QStringLiteral("Código"), edCodIni, edCodFim, "edCodIni", "edCodFim", 1);
  edForIni->setText(QStringLiteral("1"));
  edForIni->setMaxLength(4);
  edForFim->setText(QStringLiteral("999999"));
  auto* v = static_cast<QVBoxLayout*>(layout());
  // The boxes go in just before the last item of the inherited layout: with five items they take
  // index 4 and the former last one moves to 5. The cast relies on the base window having a
  // vertical box layout.
  v->insertWidget(v->count() - 1, caixas);
  // The new fields report their events to this window's event filter. This class defines none of
  // its own, so the inherited one handles them.
  for (QWidget* w :
       {static_cast<QWidget*>(edAtivo), static_cast<QWidget*>(edForIni), static_cast<QWidget*>(edForFim),
        static_cast<QWidget*>(edCodIni), static_cast<QWidget*>(edCodFim)})
    w->installEventFilter(this);

  // No data module is kept: the print and the layout make their own.
  QObject::disconnect(BtnImprimir, &QPushButton::clicked, this, nullptr);
  // This drops the connections from the button's click to this window, so one click does not also
  // run the inherited action. It must come before the connects below, or it would remove those as
  // well.
  QObject::disconnect(BtnLayout, &QPushButton::clicked, this, nullptr);
  connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimirClick(); });
  connect(BtnLayout, &QPushButton::clicked, this, [this] { BtnLayoutClick(); });
}

// Each show sets the in-force date back to today, even when the user had chosen another one; the
// ranges keep their text.
void TFrmRelContratos::showEvent(QShowEvent* event) {
  TFrmFiltroRelatorio::showEvent(event);
  FormShow();
}

void TFrmRelContratos::FormShow() { edAtivo->setDateValue(QDate::currentDate()); }

void TFrmRelContratos::Preenche(TdmRelContratos& m) const {
  m.screen.REntidade = Escopo();
  m.screen.editempresa = editempresa->text();
  m.screen.edgrupo = edgrupo->text();
  // The module receives dates as text, and an empty date goes as the trimmed form of a blank date
  // mask.
  m.screen.edAtivo = edAtivo->DateEmpty() ? QStringLiteral("/  /")
                                          : edAtivo->DateValue().toString(QStringLiteral("dd/MM/yyyy"));
  m.screen.edForIni = edForIni->text();
  m.screen.edForFim = edForFim->text();
  m.screen.edCodIni = edCodIni->text();
  m.screen.edCodFim = edCodFim->text();
}

// The module lives for one click, so nothing from an earlier print carries over. Its window,
// output file and choices must be set before Imprimir runs.
void TFrmRelContratos::BtnImprimirClick() {
  TdmRelContratos m(FConexao, FCadCli);
  m.Janela = this;
  m.ArquivoPDF = ArquivoPDF;
  Preenche(m);
  m.Imprimir();
}

void TFrmRelContratos::BtnLayoutClick() {
  // The designer shows the client's own signers.
  TdmRelContratos m(FConexao, FCadCli);
  m.Carrega_Cargos();
  // AbreLayout is optional, and without it the click opens nothing. The report belongs to the
  // local module, so it can be used only until this method returns.
  if (AbreLayout) AbreLayout(objectName(), m.Relatorio);
}
