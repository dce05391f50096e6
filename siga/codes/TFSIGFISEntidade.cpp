/*
 * Shows the rows of TABEMPRESA in a dialog grid and lets the user change two code columns, which
 * reach the database when OK is pressed. Each show of the window reopens the dataset. Saving
 * follows a fixed order: post the row in edit, switch a database trigger off, apply the changes in
 * one transaction, switch the trigger on again, then report success or drop the edits and reload.
 * If the trigger cannot be switched off, the save stops before anything is written.
 */
#include "siga/codes/TFSIGFISEntidade.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/FuncoesSistema.h"
#include "core/services/MessageService.h"
#include "core/services/TrataErroBanco.h"

// The list is built on the first call and then shared by reference; it feeds the choices of the
// TIPO_TCE2 column. Each text starts with a one-character code, 1 to 9 and then A to D.
const QStringList& TFSIGFISEntidade::TiposTCE() {
  static const QStringList l = {
      QStringLiteral("1 - Transferência de Duodécimo"),
      QStringLiteral("2 - Devolução de Duodécimo"),
      QStringLiteral("3 - Resto a pagar"),
      QStringLiteral("4 - Pagamento de Caução"),
      QStringLiteral("5 - Retenção de Restos a Pagar"),
      QStringLiteral("6 - Transferência para Autarquias"),
      QStringLiteral("7 - Transf. Fundo de Educação "),
      QStringLiteral("8 - Transf. Fundo de Saúde"),
      QStringLiteral("9 - T. Fundo de Assistência Social"),
      QStringLiteral("A - Transf. Fundo de Turismo"),
      QStringLiteral("B - T. Fundo de Meio Ambiente"),
      QStringLiteral("C - Transf. Fundo da Criança Adolescente"),
      QStringLiteral("D - Transferência FUNDEB"),
  };
  return l;
}

TFSIGFISEntidade::TFSIGFISEntidade(Tdm& dados, QWidget* parent)
    : TJanelaCodigos(dados, QStringLiteral("FSIGFISEntidade"),
                     QStringLiteral("Relacionamento das Entidades Contábeis (KALO - SIGA)"),
                     QStringLiteral("  Relacionamento do Códigos da Entidade com os Códigos SIGA"), parent) {
  auto* rotulo = new QLabel(QStringLiteral("Informe o Código SIGA para a Entidade"), this);
  rotulo->setObjectName(QStringLiteral("Label1"));
  Corpo->addWidget(rotulo);
  Sql.setSQL(QStringLiteral("select * from TABEMPRESA"));
  // With upWhereChanged the update looks for the row by its key and by the old values of the
  // changed fields, so a code altered by someone else in the meantime makes the update fail
  // instead of being overwritten.
  Dsp.UpdateMode = TUpdateMode::upWhereChanged;
  montaGrade(QStringLiteral("cdsEntidade"), QStringLiteral("DBGrid1"),
             {{QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 58},
              {QStringLiteral("NOME"), QStringLiteral("Descrição da Unidade"), 336},
              {QStringLiteral("CODAUDESP"), QStringLiteral("Código SIGA"), 98, true, {}, true},
              {QStringLiteral("TIPO_TCE2"), QStringLiteral("Tipo TCE"), 57, true, TiposTCE()}});
  listras(15134703, 15726583, 10280695);
  // No new rows: the entities are registered elsewhere in the suite.
  ProibeInclusao(Cds);
  LigaTrataErroBanco(Cds);
  somenteLeitura({QStringLiteral("EMPRESA"), QStringLiteral("NOME")}, QStringLiteral("EMPRESA"));
  spHelp = botao(QStringLiteral("spHelp"), QStringLiteral("Ajuda"));
  spHelp->setToolTip(QStringLiteral("Abrir Arquivo de Ajuda"));
  btnCorrigir = botao(QStringLiteral("btnCorrigirDatas"), QStringLiteral("Corrigir Datas"));
  btnOK = botao(QStringLiteral("btnOK"), QStringLiteral("&OK"));
  btncancelar = botao(QStringLiteral("btncancelar"), QStringLiteral("&Voltar"));
  connect(btnOK, &QPushButton::clicked, this, &TFSIGFISEntidade::btnOKClick);
  connect(btncancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(spHelp, &QPushButton::clicked, this, &TFSIGFISEntidade::spHelpClick);
  resize(640, 420);
}

// Qt sends this event at every show, not just the first, so the stored codes are read again each
// time.
void TFSIGFISEntidade::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  FormShow();
}

void TFSIGFISEntidade::FormShow() { reabre(); }

void TFSIGFISEntidade::spHelpClick() {
  AbreHelp(QStringLiteral("::/IDH_Topic2090.htm"),
           FDm.Ambiente().LeIni(QStringLiteral("KALO"), QStringLiteral("Ajuda"), {}));
}

// The trigger's state belongs to the database, not to this connection, so while it is off it is
// off for every user. With ativo false the command ends in INACTIVE. The trigger name is written
// out in the command and again in kGatilho for the message, so a rename has to change both.
bool TFSIGFISEntidade::ligaGatilho(bool ativo) {
  try {
    // DDL runs on its own (no transaction of the window is open here), so
    // the switch is committed before the codes are applied.
    FDm.qrAtualiza.setSQL(QStringLiteral("ALTER TRIGGER TU_TABEMPRESA_BLOQUEIO_ENTIDADE ") +
                          (ativo ? QStringLiteral("ACTIVE") : QStringLiteral("INACTIVE")));
    FDm.qrAtualiza.ExecSQL();
    return true;
  } catch (const EDatabaseError& e) {
    Caixa(QStringLiteral("O usuário do banco de dados não tem permissão para %1 a trava das entidades (%2).\r"
                         "Solicite ao administrador do banco de dados a permissão de alterar o gatilho %3.")
              .arg(ativo ? QStringLiteral("ligar") : QStringLiteral("desligar"), e.Message(),
                   QString::fromLatin1(kGatilho)),
          TMsgDlgType::mtError, QStringLiteral("Erro na Base de Dados"));
    return false;
  }
}

void TFSIGFISEntidade::btnOKClick() {
  // A cell still being typed is not yet among the pending changes; without this Post the last edit
  // would be left out of the apply.
  if (Cds.State() == TDataSetState::dsEdit || Cds.State() == TDataSetState::dsInsert) Cds.Post();
  if (!ligaGatilho(false)) return;  // nothing applied: the edits stay in the grid
  int erros = 0;
  try {
    erros = AplicaNaTransacao(Cds, FDm.Conexao);
  } catch (...) {
    // An exception jumps over the normal switch-on below, so the trigger is restored here first.
    // The bare throw still passes on the original exception, even if ligaGatilho has caught one of
    // its own.
    ligaGatilho(true);
    throw;
  }
  // The lock goes back on whatever the outcome of the apply.
  ligaGatilho(true);
  if (erros > 0) {
    // Nothing of this save was kept: the window drops its edits and shows
    // the stored codes again.
    Cds.CancelUpdates();
    reabre();
    return;
  }
  Caixa(QStringLiteral("Alteração Salva Com Sucesso!"), TMsgDlgType::mtInformation,
        QStringLiteral("Atenção"));
  Modelo->Recarrega();
}
