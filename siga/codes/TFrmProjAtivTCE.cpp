/*
 * Lets the user give each project or activity of TABPROJATIV a court code and stores it row by
 * row. The constructor sets the query, builds the grid and hangs the handlers on Cds; each
 * showEvent then runs FormShow, which reads the data again. A posted edit goes to the database
 * through the AfterPost handler of AplicaAposGravar, and BtnSairClick drops whatever is still
 * pending.
 */
#include "siga/codes/TFrmProjAtivTCE.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include "core/services/TrataErroBanco.h"

void AplicaAposGravar(TClientDataSet& cds) {
  // The -1 sets no limit on errors, so one refused row does not stop the others; with no pending
  // change nothing is sent.
  cds.AfterPost = [](TClientDataSet& c) {
    if (c.ChangeCount() > 0) c.ApplyUpdates(-1);
  };
}

TFrmProjAtivTCE::TFrmProjAtivTCE(Tdm& dados, QWidget* parent)
    : TJanelaCodigos(
          dados, QStringLiteral("FrmProjAtivTCE"), QStringLiteral("Projeto e Atividade"),
          QStringLiteral("  Informe o Código do Projeto e Atividade para o SIGA. (Somente se Necessário)"),
          parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  Sql.setSQL(QStringLiteral(
      "SELECT PROJATIV_TCE, PROJATIV, NOME, "
      "CAST(CASE TIPO WHEN '1' THEN 'Projeto' WHEN '2' THEN 'Atividade' WHEN '3' THEN 'Operação Especial' "
      "WHEN '4' THEN 'Reserva de Contingência' ELSE TIPO END AS VARCHAR(23)) AS TIPO_PROJATIV "
      "FROM TABPROJATIV ORDER BY PROJATIV"));
  montaGrade(QStringLiteral("CdsCatec"), QStringLiteral("DBG"),
             {{QStringLiteral("PROJATIV_TCE"), QStringLiteral("Ação TCE"), 68, true, {}, true},
              {QStringLiteral("PROJATIV"), QStringLiteral("Ação KALO"), 83},
              {QStringLiteral("TIPO_PROJATIV"), QStringLiteral("Tipo da Ação"), 130},
              {QStringLiteral("NOME"), QStringLiteral("Descrição"), 523}});
  Modelo->CorFundo = [this](int linha, int coluna) {
    // The current row is tested first, so its colour also covers the editable court code column.
    if (Grade->currentIndex().isValid() && Grade->currentIndex().row() == linha) return CorWin(7124735);
    if (coluna == 0) return linha % 2 == 0 ? CorWin(15398122) : palette().color(QPalette::Base);
    return CorWin(linha % 2 == 0 ? 11974251 : 13355928);
  };
  ProibeInclusao(Cds);
  LigaTrataErroBanco(Cds);
  somenteLeitura({QStringLiteral("PROJATIV"), QStringLiteral("NOME"), QStringLiteral("TIPO_PROJATIV")},
                 QStringLiteral("PROJATIV"));
  AplicaAposGravar(Cds);
  Grade->horizontalHeader()->setSectionsClickable(true);
  connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmProjAtivTCE::DBGTitleClick);
  BtnSair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
  connect(BtnSair, &QPushButton::clicked, this, &TFrmProjAtivTCE::BtnSairClick);
  resize(860, 500);
}

void TFrmProjAtivTCE::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  FormShow();
}

void TFrmProjAtivTCE::FormShow() { reabre(); }

void TFrmProjAtivTCE::DBGTitleClick(int coluna) {
  Cds.setIndexFieldNames(Modelo->Colunas()[coluna].Campo);
  Modelo->Recarrega();
}

void TFrmProjAtivTCE::BtnSairClick() {
  if (Cds.Active()) {
    // The row still being edited is given up first; CancelUpdates then drops posted changes that
    // were not applied, such as a row the database refused.
    if (Cds.State() != TDataSetState::dsBrowse) Cds.Cancel();
    Cds.CancelUpdates();
  }
  close();
}
