/*
 * Builds the common parts of a dialog that edits a client dataset in a grid, and holds the save
 * routines its windows use. The constructor only lays out the title and prepares the button row;
 * montaGrade creates Modelo and Grade and then places the buttons below them, so it must run
 * before reabre, listras or salvaGrade, which use Modelo. Selecting a row moves the cursor of Cds,
 * and edits stay pending in Cds until a save sends them through AplicaNaTransacao. SalvaSilencioso
 * and salvaGrade wrap that function and differ in what they tell the user when it throws.
 */
#include "siga/codes/TJanelaCodigos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"

TJanelaCodigos::TJanelaCodigos(Tdm& dados, const QString& nome, const QString& legenda, const QString& titulo,
                               QWidget* parent)
    : QDialog(parent), Sql(&dados.Conexao), Dsp(&Sql), FDm(dados) {
  setObjectName(nome);
  setWindowTitle(legenda);
  Cds.setProvider(&Dsp);
  Corpo = new QVBoxLayout(this);
  Titulo = new QLabel(titulo, this);
  Titulo->setObjectName(QStringLiteral("pnlTitulo"));
  Titulo->setStyleSheet(QStringLiteral("font: bold 11pt; color: white; background: #008080; padding: 4px;"));
  Corpo->addWidget(Titulo);
  Botoes = new QHBoxLayout;
  Botoes->addStretch();
}

// The low byte is red and the third is blue, the reverse of the usual RGB order: 0x00C0FFFF gives
// red 255, green 255, blue 192.
QColor TJanelaCodigos::CorWin(unsigned v) { return QColor(v & 0xFF, (v >> 8) & 0xFF, (v >> 16) & 0xFF); }

void TJanelaCodigos::montaGrade(const QString& nomeCds, const QString& nomeGrade,
                                QList<TColunaGrade> colunas) {
  Cds.Name = nomeCds;
  Modelo = new TModeloGrade(Cds, std::move(colunas), this);
  Grade = CriaGrade(this, nomeGrade, *Modelo);
  Corpo->addWidget(Grade, 1);
  Corpo->addLayout(Botoes);
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          [this](const QModelIndex& i) { Modelo->VaiPara(i.row()); });
}

QPushButton* TJanelaCodigos::botao(const QString& nome, const QString& texto) {
  auto* b = new QPushButton(texto, this);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  Botoes->addWidget(b);
  return b;
}

void TJanelaCodigos::reabre() {
  Cds.Close();
  Cds.Open();
  Cds.First();
  Modelo->Recarrega();
}

// Needs Modelo, so it comes after montaGrade. The colours are worked out at each paint, which lets
// the highlight follow the current row without being set again.
void TJanelaCodigos::listras(unsigned impar, unsigned par, unsigned atual) {
  Modelo->CorFundo = [this, impar, par, atual](int linha, int) {
    if (Grade && Grade->currentIndex().isValid() && Grade->currentIndex().row() == linha)
      return CorWin(atual);
    return CorWin(linha % 2 == 0 ? impar : par);  // row 0 is record 1, an odd one
  };
}

int AplicaNaTransacao(TClientDataSet& cds, TFDConnection& conexao) {
  if (cds.State() == TDataSetState::dsEdit || cds.State() == TDataSetState::dsInsert) cds.Post();
  // A transaction that is already active is joined, and the commit or rollback below ends it
  // together with whatever was done in it before.
  if (!conexao.InTransaction()) conexao.StartTransaction();
  int erros = 0;
  try {
    // With the first refused change nothing of the save is kept, and the
    // dataset keeps every change pending, so no typed value is lost.
    if (cds.ChangeCount() > 0) erros = cds.ApplyUpdates(0);
  } catch (...) {
    if (conexao.InTransaction()) conexao.Rollback();
    throw;
  }
  if (erros > 0) {
    conexao.Rollback();
  } else {
    conexao.Commit();
  }
  return erros;
}

bool SalvaSilencioso(TClientDataSet& cds, TFDConnection& conexao, const QString& legenda) {
  try {
    if (AplicaNaTransacao(cds, conexao) > 0) return false;
  } catch (const std::exception&) {
    // AplicaNaTransacao rolls back by itself when ApplyUpdates throws; this covers an exception
    // from the post or the commit, which happen outside its try block.
    if (conexao.InTransaction()) conexao.Rollback();
    return false;
  }
  Caixa(QStringLiteral("Alteração Salva Com Sucesso!"), TMsgDlgType::mtInformation, legenda);
  return true;
}

void ProibeInclusao(TClientDataSet& cds) {
  cds.OnNewRecord = [](TClientDataSet&) { throw EInclusaoProibida(); };
}

int Caixa(const QString& texto, TMsgDlgType tipo, const QString& legenda, TMsgDlgButtons botoes) {
  TMessageRequest r;
  r.Caption = legenda;
  r.Text = texto;
  r.Type = tipo;
  r.Buttons = botoes;
  // OK is preferred over Yes, so a box with Yes and No starts on Yes.
  r.DefaultButton = (botoes & mbOK) ? mbOK : (botoes & mbYes) ? mbYes : static_cast<TMsgDlgBtn>(botoes);
  return messageService().Show(r);
}

void TJanelaCodigos::salvaGrade(const QString& legenda) {
  try {
    if (AplicaNaTransacao(Cds, FDm.Conexao) > 0) return;  // the refused row was shown
  } catch (const std::exception& e) {
    if (FDm.Conexao.InTransaction()) FDm.Conexao.Rollback();
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    Caixa(QStringLiteral("Problemas ao salvar o Arquivo! O seguinte erro ocorreu: \"") +
              (db ? db->Message() : QString::fromUtf8(e.what())) + QStringLiteral("\""),
          TMsgDlgType::mtError, QStringLiteral("Erro"));
    return;
  }
  Caixa(QStringLiteral("Alteração Salva Com Sucesso!"), TMsgDlgType::mtInformation, legenda);
  Modelo->Recarrega();
}

// The work is done in AfterOpen because the fields are looked up in the open dataset, so this must
// be called before the first opening and is applied again at each reabre. It replaces any
// AfterOpen handler set earlier. Names with no matching field are skipped.
void TJanelaCodigos::somenteLeitura(const QStringList& campos, const QString& chave) {
  Cds.AfterOpen = [campos, chave](TClientDataSet& c) {
    for (const QString& n : campos)
      if (TField* f = c.FindField(n)) f->ReadOnly = true;
    if (!chave.isEmpty())
      for (int i = 0; i < c.FieldCount(); ++i) {
        TField& f = c.Fields(i);
        const bool eChave = f.FieldName().compare(chave, Qt::CaseInsensitive) == 0;
        // The key flag is taken from the other fields, so the record is identified by this field
        // alone.
        f.setProviderFlags(eChave ? (pfInUpdate | pfInWhere | pfInKey) : (f.ProviderFlags() & ~pfInKey));
      }
  };
}
