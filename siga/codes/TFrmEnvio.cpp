/*
 * Lets the user write a month against rows of CONPLA_TCE and save all the changes in one go. The
 * constructor builds the query, the grid, the month check and the row filter; the first show opens
 * the dataset. Typing in either search field leads to EdContaChange, which makes the filter run
 * again on the texts of the moment. Edited rows wait in the client dataset until btnOKClick saves
 * them, while BtnCancelClick drops them and queries again.
 */
#include "siga/codes/TFrmEnvio.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/Tdm.h"

namespace {

// A month refused before the post: the field is already emptied.
struct EMesInvalido : std::runtime_error {
  EMesInvalido() : std::runtime_error("mês inválido") {}
};

}  // namespace

TFrmEnvio::TFrmEnvio(Tdm& dados, QWidget* parent)
    : TJanelaCodigos(dados, QStringLiteral("FrmEnvio"), QStringLiteral("Reenvio de Contas Contábeis"),
                     QStringLiteral("  ENVIO DE PLANO CONTÁBIL PARA O SIGA."), parent) {
  auto* filtros = new QHBoxLayout;
  filtros->addWidget(new QLabel(QStringLiteral("Código PCASP"), this));
  EdConta = new QLineEdit(this);
  EdConta->setObjectName(QStringLiteral("EdConta"));
  filtros->addWidget(EdConta);
  filtros->addWidget(new QLabel(QStringLiteral("Descrição"), this));
  EdDesc = new QLineEdit(this);
  EdDesc->setObjectName(QStringLiteral("EdDesc"));
  filtros->addWidget(EdDesc, 1);
  Corpo->addLayout(filtros);

  // The field names given here are the ones the grid columns, the month check and the filter look
  // up, so a column renamed in the query must be renamed there too.
  Sql.setSQL(
      QStringLiteral("SELECT ENVIADO_TCE, BALCO, TITCO, D_C, TIPO, ESCRITURACAO, IDENTIFICADOR_SUP_FINAN "
                     "FROM CONPLA_TCE ORDER BY BALCO"));
  montaGrade(QStringLiteral("CdsPlano"), QStringLiteral("GridPlano"),
             {{QStringLiteral("ENVIADO_TCE"), QStringLiteral("Enviar Mês"), 70, true, {}, true},
              {QStringLiteral("BALCO"), QStringLiteral("Código PCASP"), 130},
              {QStringLiteral("TITCO"), QStringLiteral("Descrição da Conta"), 380},
              {QStringLiteral("D_C"), QStringLiteral("Origem"), 50},
              {QStringLiteral("TIPO"), QStringLiteral("Tipo"), 40},
              {QStringLiteral("ESCRITURACAO"), QStringLiteral("Escrituração"), 80},
              {QStringLiteral("IDENTIFICADOR_SUP_FINAN"), QStringLiteral("ISF"), 40}});
  // The grid sits on the one page of the page control, whose tab is hidden.
  PcPrincipal = new QTabWidget(this);
  PcPrincipal->setObjectName(QStringLiteral("PcPrincipal"));
  auto* pagina = new QWidget(PcPrincipal);
  pagina->setObjectName(QStringLiteral("TsPlanoContabil"));
  auto* v = new QVBoxLayout(pagina);
  // By now the grid sits in the window's own layout, so it is taken out of it before it moves to
  // the page.
  Corpo->removeWidget(Grade);
  Grade->setParent(pagina);
  v->addWidget(Grade);
  PcPrincipal->addTab(pagina, QStringLiteral("Plano Contábil"));
  PcPrincipal->tabBar()->hide();
  // Goes in before the last item of the layout; the stretch of 1 gives the page control the spare
  // height.
  Corpo->insertWidget(Corpo->count() - 1, PcPrincipal, 1);

  somenteLeitura(
      {QStringLiteral("BALCO"), QStringLiteral("TITCO"), QStringLiteral("D_C"), QStringLiteral("TIPO"),
       QStringLiteral("ESCRITURACAO"), QStringLiteral("IDENTIFICADOR_SUP_FINAN")},
      QStringLiteral("BALCO"));
  ProibeInclusao(Cds);
  listras(12966618, 16251385, 7124735);
  Modelo->CorTexto = [](int, int) { return QColor(Qt::black); };
  // Brings the typed month to its stored form: blank becomes null and "3" becomes "03". For "0",
  // "13" or "x" the warning is shown, the field is emptied and the exception keeps the post from
  // going on.
  Cds.BeforePost = [](TClientDataSet& c) {
    TField& f = c.FieldByName(QStringLiteral("ENVIADO_TCE"));
    const QString mes = f.AsString().trimmed();
    if (mes.isEmpty()) {
      f.Clear();
      return;
    }
    bool ok = false;
    const int n = mes.toInt(&ok);
    if (!ok || n < 1 || n > 12) {
      Caixa(QStringLiteral("O Mês deve ser entre 1 e 12"), TMsgDlgType::mtWarning, QStringLiteral("Aviso"));
      f.Clear();
      throw EMesInvalido();
    }
    f.setAsString(QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
  };
  // The filter fields are compared as typed: quotes and "%" are plain characters.
  Cds.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    // Trimming just tells whether a field is in use; the comparison takes the text with its
    // blanks. The description may match anywhere in TITCO, but the code must match from the start:
    // "111" accepts "11101" and refuses "21110". With both fields in use, a row has to satisfy
    // both.
    const QString desc = EdDesc->text(), conta = EdConta->text();
    aceita =
        (desc.trimmed().isEmpty() || c.FieldByName(QStringLiteral("TITCO")).AsString().contains(desc)) &&
        (conta.trimmed().isEmpty() || c.FieldByName(QStringLiteral("BALCO")).AsString().startsWith(conta));
  };
  connect(EdConta, &QLineEdit::textChanged, this, &TFrmEnvio::EdContaChange);
  connect(EdDesc, &QLineEdit::textChanged, this, [this](const QString& t) {
    // The filter is case sensitive, hence the upper case. setText fires this signal again with
    // "CAIXA" for "caixa"; that inner call finds nothing to change, so the recursion ends there.
    if (t != t.toUpper()) EdDesc->setText(t.toUpper());  // the field is upper case
    EdContaChange();
  });
  btnOK = botao(QStringLiteral("btnOK"), QStringLiteral("&Confirmar"));
  BtnCancel = botao(QStringLiteral("BtnCancel"), QStringLiteral("Cancela&r"));
  BtnFechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
  connect(btnOK, &QPushButton::clicked, this, &TFrmEnvio::btnOKClick);
  connect(BtnCancel, &QPushButton::clicked, this, &TFrmEnvio::BtnCancelClick);
  connect(BtnFechar, &QPushButton::clicked, this, &TFrmEnvio::BtnFecharClick);
  resize(900, 560);
}

void TFrmEnvio::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  PcPrincipal->setCurrentIndex(0);
  // A later show finds the dataset open and leaves its pending edits alone.
  if (!Cds.Active()) TsPlanoContabilShow();
}

void TFrmEnvio::TsPlanoContabilShow() { reabre(); }

void TFrmEnvio::EdContaChange() {
  // The row in edit is posted before the filter changes, because the new filter may hide it. With
  // both fields blank the filter is switched off altogether.
  if (Cds.State() == TDataSetState::dsEdit) Cds.Post();
  Cds.setFiltered(!EdDesc->text().trimmed().isEmpty() || !EdConta->text().trimmed().isEmpty());
  Cds.Resync();
  Modelo->Recarrega();
}

void TFrmEnvio::btnOKClick() {
  // The window is accepted when the save reports success; otherwise it stays open for another try.
  if (SalvaSilencioso(Cds, FDm.Conexao, QStringLiteral("Aviso"))) {
    Modelo->Recarrega();
    accept();
  }
}

void TFrmEnvio::BtnCancelClick() {
  // The row still in edit is cancelled first, then the posted rows that were not saved, and the
  // query brings back the stored months.
  if (Cds.State() != TDataSetState::dsBrowse) Cds.Cancel();
  Cds.CancelUpdates();
  reabre();
}
