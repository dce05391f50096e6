// TfrmLogImp: see TfrmLogImp.h. The typed texts and dates are bound
// parameters; only fixed condition texts are put together.
#include "core/reporting/TfrmLogImp.h"

#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/MessageService.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Lets the user browse the print log: the first show runs the base query, and the search button
// repeats it with what was typed. showEvent has Inicia check the parameter and then call abre with
// an empty Busca, while btnLocalizar_Click fills a Busca from the edits and calls the same abre.
// abre refills cdsLog, the model that grdLog displays. _Origem is read at each abre, so it must be
// set before the window is shown if it is to narrow the first list.
int caixa(const QString& titulo, const QString& texto, TMsgDlgType tipo) {
  return messageService().Show({titulo, texto, tipo, mbOK, mbOK});
}

// The mask limits input to digits between fixed slashes but knows no calendar: day 31 of month 02
// can be typed and is refused later, when btnLocalizar_Click parses the text.
QLineEdit* campoData(QWidget* parent, const char* nome) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(nome));
  e->setInputMask(QStringLiteral("99/99/9999;_"));
  return e;
}

// "  /  /    " (or the mask's own blanks) is an empty date field.
bool dataVazia(const QLineEdit* e) {
  QString t = e->text();
  t.remove(u'_');
  t.remove(u' ');
  // A half-typed date such as "12//" does not count as empty, so it reaches the parser and gets
  // the invalid-date warning instead of being ignored.
  return t.isEmpty() || t == u"//";
}

}  // namespace

TfrmLogImp::TfrmLogImp(Tdm& dm, QWidget* parent) : TForm(parent), dm_(dm) {
  setObjectName(QStringLiteral("frmLogImp"));
  setWindowTitle(QStringLiteral("Log de impressão de documentos"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);
  resize(730, 449);
  auto* lay = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(new QLabel(QStringLiteral("Usuário"), this));
  edtUsuario = new QLineEdit(this);
  edtUsuario->setObjectName(QStringLiteral("edtUsuario"));
  topo->addWidget(edtUsuario);
  topo->addWidget(new QLabel(QStringLiteral("Descrição"), this));
  edtDescricao = new QLineEdit(this);
  edtDescricao->setObjectName(QStringLiteral("edtDescricao"));
  topo->addWidget(edtDescricao, 1);
  auto* periodo = new QGroupBox(QStringLiteral(" Período "), this);
  auto* lp = new QHBoxLayout(periodo);
  lp->addWidget(new QLabel(QStringLiteral("De"), periodo));
  edtDe = campoData(periodo, "edtDe");
  lp->addWidget(edtDe);
  lp->addWidget(new QLabel(QStringLiteral("até"), periodo));
  edtAte = campoData(periodo, "edtAte");
  lp->addWidget(edtAte);
  topo->addWidget(periodo);
  btnLocalizar = new QPushButton(QStringLiteral("&Localizar"), this);
  btnLocalizar->setObjectName(QStringLiteral("btnLocalizar"));
  topo->addWidget(btnLocalizar);
  lay->addLayout(topo);

  // The five columns follow the SELECT order in abre and the widths in larguras, so adding or
  // moving one means changing all three.
  cdsLog = new QStandardItemModel(0, 5, this);
  cdsLog->setObjectName(QStringLiteral("cdsLog"));
  cdsLog->setHorizontalHeaderLabels({QStringLiteral("Usuário"), QStringLiteral("Descrição"),
                                     QStringLiteral("Protocolo"), QStringLiteral("Data"),
                                     QStringLiteral("Certificado Digital")});
  grdLog = new QTableView(this);
  grdLog->setObjectName(QStringLiteral("grdLog"));
  grdLog->setModel(cdsLog);
  grdLog->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grdLog->setSelectionBehavior(QAbstractItemView::SelectRows);
  const int larguras[5] = {126, 218, 136, 148, 124};
  for (int i = 0; i < 5; ++i) grdLog->setColumnWidth(i, larguras[i]);
  lay->addWidget(grdLog, 1);

  btnSair = new QPushButton(QStringLiteral("Sair (Esc)"), this);
  btnSair->setObjectName(QStringLiteral("btnSair"));
  lay->addWidget(btnSair, 0, Qt::AlignRight);
  connect(btnSair, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnLocalizar, &QPushButton::clicked, this, &TfrmLogImp::btnLocalizar_Click);
}

void TfrmLogImp::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // The close is queued for the event loop because the window is still being shown at this point.
  // The flag keeps a later show of the same window from repeating the check and the query.
  if (!iniciada_ && !Inicia()) QTimer::singleShot(0, this, &QDialog::reject);
}

bool TfrmLogImp::Inicia() {
  // Set before the box opens, so a show event that arrives while the box is up does not start a
  // second check.
  iniciada_ = true;
  if (dm_.RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("UTILIZA_LOG_IMP")).trimmed() != u"S") {
    caixa(QStringLiteral("Atenção"),
          QStringLiteral("O log de impressão esta desativado nas Configurações Gerais!"),
          TMsgDlgType::mtInformation);
    setResult(QDialog::Rejected);
    return false;
  }
  abre({});
  return true;
}

void TfrmLogImp::abre(const Busca& b) {
  // Emptied before the query runs, so a failed search leaves an empty grid and not the rows of the
  // previous one.
  cdsLog->removeRows(0, cdsLog->rowCount());
  const QString origem = _Origem.trimmed();
  QString sql = QStringLiteral(
      "SELECT USUARIO, DESCRICAO, PROTOCOLO, DATA, IDCERT FROM LOGIMPRESSAO WHERE SISTEMA = 'KALO8'");
  // Each optional condition is added under the same test that binds its parameter further down;
  // the two tests must change together, or a parameter is left without its value.
  if (!origem.isEmpty()) sql += QStringLiteral(" AND ORIGEM = :ORIGEM");
  if (!b.descricao.isEmpty()) sql += QStringLiteral(" AND DESCRICAO LIKE :DESCRICAO");
  if (!b.usuario.isEmpty()) sql += QStringLiteral(" AND USUARIO LIKE :USUARIO");
  // DATA carries the time of printing: a day is the range of its 24 hours.
  if (b.de.isValid()) sql += QStringLiteral(" AND DATA >= :DE AND DATA < :ATE");
  sql += QStringLiteral(" ORDER BY DATA DESC");
  dm_.garanteConexao();
  TFDQuery q(&dm_.Conexao);
  q.setSQL(sql);
  if (!origem.isEmpty()) q.ParamByName(QStringLiteral("ORIGEM")).setAsString(origem);
  // The wildcards go around the value; a quote or a % typed by the user is
  // searched as it is, except that LIKE still reads % and _ inside it.
  if (!b.descricao.isEmpty())
    q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(u'%' + b.descricao + u'%');
  if (!b.usuario.isEmpty()) q.ParamByName(QStringLiteral("USUARIO")).setAsString(u'%' + b.usuario + u'%');
  if (b.de.isValid()) {
    // A start date alone means that single day. From day 5 to day 7 gives DATA >= day 5 at 00:00
    // and < day 8 at 00:00, so a print late on day 7 is still found.
    const QDate ate = b.ate.isValid() ? b.ate : b.de;
    q.ParamByName(QStringLiteral("DE")).setAsDateTime(b.de.startOfDay());
    q.ParamByName(QStringLiteral("ATE")).setAsDateTime(ate.addDays(1).startOfDay());
  }
  for (q.Open(); !q.Eof(); q.Next()) {
    QList<QStandardItem*> linha;
    linha << new QStandardItem(q.Fields(0).AsString()) << new QStandardItem(q.Fields(1).AsString())
          << new QStandardItem(q.Fields(2).AsString())
          << new QStandardItem(q.Fields(3).IsNull()
                                   ? QString()
                                   : q.Fields(3).AsDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")))
          << new QStandardItem(q.Fields(4).AsString());
    // The model takes ownership of the row's items, so they are not deleted here.
    cdsLog->appendRow(linha);
  }
}

void TfrmLogImp::btnLocalizar_Click() {
  Busca b;
  b.descricao = edtDescricao->text().trimmed();
  b.usuario = edtUsuario->text().trimmed();
  const bool temDe = !dataVazia(edtDe), temAte = !dataVazia(edtAte);
  // An end date without a start date is not parsed and adds no condition.
  if (temDe) {
    b.de = QDate::fromString(edtDe->text(), QStringLiteral("dd/MM/yyyy"));
    if (temAte) b.ate = QDate::fromString(edtAte->text(), QStringLiteral("dd/MM/yyyy"));
    if (!b.de.isValid() || (temAte && !b.ate.isValid())) {
      cdsLog->removeRows(0, cdsLog->rowCount());
      caixa(QStringLiteral("Atenção"),
            QStringLiteral("Data inválida! Informe o período no formato DD/MM/AAAA."),
            TMsgDlgType::mtWarning);
      return;
    }
  }
  try {
    abre(b);
  } catch (const EDatabaseError& e) {
    caixa(QStringLiteral("Erro na Base de Dados"), e.Message(), TMsgDlgType::mtError);
  }
}
