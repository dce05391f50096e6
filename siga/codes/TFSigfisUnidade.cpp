/*
 * Two windows that list budget units and organs and save the edits made to them, both built on one
 * base class. A derived constructor hands its SELECT to the base, builds its own grid and then
 * calls completa for the parts they share. The command is run when the window is shown, and OK
 * saves through salvaGrade.
 */
#include "siga/codes/TFSigfisUnidade.h"

#include <QPushButton>

#include "core/services/TrataErroBanco.h"

TJanelaEstrutura::TJanelaEstrutura(Tdm& dados, const QString& nome, const QString& titulo,
                                   const QString& comando, QWidget* parent)
    : TJanelaCodigos(dados, nome, QString(), titulo, parent), FComando(comando) {}

void TJanelaEstrutura::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  FormShow();
}

// Has to run after montaGrade, as the last step of each derived constructor.
void TJanelaEstrutura::completa() {
  listras(12966618, 16251385, 7124735);
  ProibeInclusao(Cds);
  LigaTrataErroBanco(Cds);
  btnOK = botao(QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btncancelar = botao(QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
  connect(btnOK, &QPushButton::clicked, this, &TJanelaEstrutura::btnOKClick);
  connect(btncancelar, &QPushButton::clicked, this, &TJanelaEstrutura::btncancelarClick);
  resize(820, 480);
}

// The command is set again at each show, so the rows come back in the order of FComando.
void TJanelaEstrutura::FormShow() {
  Sql.setSQL(FComando);
  reabre();
}

// The test on PODER also leaves out rows where it is null, since a comparison with null is not
// true in SQL. The same holds for TFrmOrgao.
TFSigfisUnidade::TFSigfisUnidade(Tdm& dados, QWidget* parent)
    : TJanelaEstrutura(dados, QStringLiteral("FSigfisUnidade"),
                       QStringLiteral("  Relacionamento das Unidades Orçamentárias [Númeração Livre]"),
                       QStringLiteral("SELECT * FROM TABUNIDADE WHERE PODER <> '99' ORDER BY CODLO"),
                       parent) {
  montaGrade(QStringLiteral("cdsUnidade"), QStringLiteral("DBGrid1"),
             {{QStringLiteral("CODLO"), QStringLiteral("Unidade"), 58, true},
              {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade Orçamentária"), 410, true},
              {QStringLiteral("CODTCE"), QStringLiteral("Unidade TCE"), 105, true},
              {QStringLiteral("DTCRIACAO"), QStringLiteral("Data Criação"), 92, true},
              {QStringLiteral("DTEXTINCAO"), QStringLiteral("Data Extinção"), 97, true}});
  completa();
}

TFrmOrgao::TFrmOrgao(Tdm& dados, QWidget* parent)
    : TJanelaEstrutura(
          dados, QStringLiteral("FrmOrgao"), QStringLiteral("  Relacionamento dos Órgãos Orçamentários"),
          QStringLiteral("SELECT * FROM TABORGAO WHERE PODER <> '99' ORDER BY PODER, ORGAO"), parent) {
  // PODER is given width 0 but stays in the column list, and the rows are sorted by it before
  // ORGAO.
  montaGrade(QStringLiteral("cdsOrgao"), QStringLiteral("DBGrid1"),
             {{QStringLiteral("PODER"), QStringLiteral("Poder"), 0, true},
              {QStringLiteral("ORGAO"), QStringLiteral("Órgão"), 58, true},
              {QStringLiteral("NOME"), QStringLiteral("Descrição do Órgão"), 371, true},
              {QStringLiteral("CODTCE"), QStringLiteral("Órgão TCE"), 105, true},
              {QStringLiteral("DTCRIACAO"), QStringLiteral("Data Criação"), 90, true},
              {QStringLiteral("DTEXTINCAO"), QStringLiteral("Data Extinção"), 95, true}});
  completa();
}
