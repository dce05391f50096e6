// The SIGA generator window: the month and entity checks, the input checks
// of "Gerar Arquivos", the hand-over to the data module and the end of the
// run; the group and file ticks; the stop button; opening a generated file.
#include "siga/generators/UGeraArquivoTXT2025.h"

#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/Mensagens.h"
#include "core/ui/TEditorTextos.h"
#include "core/ui/TEvDateEdit.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "siga/engine/ModeloLogErros.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

const QString kCancelar = QStringLiteral("Cancelar");
const QString kFechar = QStringLiteral("Fechar");

// The boxes of this window carry the caption "Atenção".
void atencao(const QString& texto, TMsgDlgType tipo) {
  TMessageRequest r = MontaPedidoMensagem(texto, tipo, mbOK);
  r.Caption = QStringLiteral("Atenção");
  messageService().Show(r);
}

QString avisoRelacao(const char* exclamacao, const char* linha1, const char* linha2) {
  return QStringLiteral(
             "Antes de Gerar os Arquivos Certifique-se que os Relacionamentos da \"Unidade Gestora\"\r"
             "Estão Corretos e de Acordo Com os Códigos do S I G A") +
         QString::fromUtf8(exclamacao) + QStringLiteral("\r\rPara isso Utilize o Menu:\r") +
         QString::fromUtf8(linha1) + u'\r' + QString::fromUtf8(linha2);
}

// W1 (entity check), W2 (entity lookup), W3 (generation): they differ in spacing only.
QString avisoW1() {
  return avisoRelacao(" !", "   > Relacionamento das Tabelas",
                      "   >> Relacionamento das Entidades Contábeis (KALO - SIGA)");
}
QString avisoW2() {
  return avisoRelacao("!", "   >Relacionamento das Tabelas",
                      "   >    >Relacionamento das Entidades Contábeis (KALO - SIGA)");
}
QString avisoW3() {
  return avisoRelacao(" !", "   > Relacionamento das Tabelas",
                      "   > > Relacionamento das Entidades Contábeis (KALO - SIGA)");
}

void trataExcecao(const std::exception& e) {
  if (TratadorExcecaoInstalado())
    TfrmAppException::instance()->AppException(e);
  else
    Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
}

bool terminaCom(const QString& texto, const char* fim) {
  return texto.trimmed().endsWith(QString::fromUtf8(fim), Qt::CaseInsensitive);
}

}  // namespace

// ---------------------------------------------------------------- month and entity

void TfrmGeraArquivoTXT2025::CboMesChange() {
  if (FExecutando) return;
  mostraCk13();
  Mes = cboMes->currentText().left(2);
  EdEmpresaExit();
}

void TfrmGeraArquivoTXT2025::EdEmpresaExit() {
  if (FExecutando || FVerificandoEntidade) return;
  FVerificandoEntidade = true;
  try {
    edUnidade->clear();
    const QString codigo = edEmpresa->text().trimmed();
    if (codigo.isEmpty()) {
      lblNome->clear();
      FVerificandoEntidade = false;
      return;
    }
    bool numero = false;
    const int empresa = codigo.toInt(&numero);
    bool achou = false;
    if (numero) {
      FDados.garanteConexao();
      TFDQuery q(&FDados.Conexao);
      q.setSQL(
          QStringLiteral("SELECT EMPRESA, NOME, TIPO, CODAUDESP, NOME_AUTORID, CPF_AUTORID FROM TABEMPRESA "
                         "WHERE EMPRESA = :EMPRESA"));
      q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(empresa);
      q.Open();
      if (!q.Eof()) {
        achou = true;
        TipoEntidade = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
        lblNome->setText(q.FieldByName(QStringLiteral("NOME")).AsString().trimmed());
        const QString autoridade = q.FieldByName(QStringLiteral("NOME_AUTORID")).AsString().trimmed();
        if (!autoridade.isEmpty()) edNome->setText(autoridade);
        const QString cpf = q.FieldByName(QStringLiteral("CPF_AUTORID")).AsString().trimmed();
        if (!cpf.isEmpty()) edCPF->setText(funcoes_tce::ExtraiDigitos(cpf));
        const QString unidade = q.FieldByName(QStringLiteral("CODAUDESP")).AsString().trimmed();
        q.Close();
        if (unidade.isEmpty())
          atencao(avisoW1(), TMsgDlgType::mtWarning);
        else
          edUnidade->setText(unidade);
      }
    }
    FVerificandoEntidade = false;
    if (!achou) btnEntidadeClick();
  } catch (const std::exception& e) {
    FVerificandoEntidade = false;
    trataExcecao(e);
  }
}

void TfrmGeraArquivoTXT2025::btnEntidadeClick() {
  if (FExecutando) return;
  FVerificandoEntidade = true;
  {
    TFrmPesquisaEmpresa pesquisa(&FDados.Conexao, this);
    if (pesquisa.exec() == QDialog::Accepted) {
      edEmpresa->setText(pesquisa.CampoAtual(QStringLiteral("EMPRESA")).toString().trimmed());
      lblNome->setText(pesquisa.CampoAtual(QStringLiteral("NOME")).toString().trimmed());
      const QString unidade = pesquisa.CampoAtual(QStringLiteral("CODAUDESP")).toString().trimmed();
      if (!unidade.isEmpty())
        edUnidade->setText(unidade);
      else
        atencao(avisoW2(), TMsgDlgType::mtWarning);
    }
  }
  edEmpresa->setFocus();
  FVerificandoEntidade = false;
}

void TfrmGeraArquivoTXT2025::btnAbrirClick() {
  if (FExecutando) return;
  const QString pasta =
      QFileDialog::getExistingDirectory(this, QStringLiteral("Salvar Arquivos em"), edCaminho->text());
  if (pasta.isEmpty()) return;
  edCaminho->setText(pasta.endsWith(u'/') ? pasta : pasta + u'/');
}

// ---------------------------------------------------------------- ticks

void TfrmGeraArquivoTXT2025::CheckTODClick() {
  for (QCheckBox* c :
       {CheckPRO, CheckBAS, CheckORC, CheckMEN, CkConsolidado, CkConsumo, CkLicit, CkContratos, CkConv})
    c->setChecked(CheckTOD->isChecked());
}

void TfrmGeraArquivoTXT2025::CheckBoxTXTClick() {
  const Qt::CheckState estado = CheckBoxTXT->isChecked() ? Qt::Checked : Qt::Unchecked;
  for (QTableWidgetItem* item : std::as_const(FItensTXT)) {
    // Layouts the court vetoed or that come from the payroll module are never written here.
    if (terminaCom(item->text(), "(VETADO)") || terminaCom(item->text(), "(FOLHA PAGTO)")) {
      item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
      item->setCheckState(Qt::Unchecked);
    } else {
      item->setCheckState(estado);
    }
  }
}

QTableWidgetItem* TfrmGeraArquivoTXT2025::ItemCheckTXT(const QString& nome) const {
  return FItensTXT.value(nome.toUpper(), nullptr);
}

// ---------------------------------------------------------------- generation

bool TfrmGeraArquivoTXT2025::verificaCaminho() {
  const QString caminho = edCaminho->text().trimmed();
  // A relative or empty folder would put the files wherever the program
  // happens to run: only a full path is accepted.
  if (caminho.isEmpty() || !QDir::isAbsolutePath(caminho)) return false;
  if (!QFileInfo(caminho).isDir()) QDir().mkdir(caminho);  // one level, as the court's folders are kept
  return QFileInfo(caminho).isDir();
}

bool TfrmGeraArquivoTXT2025::verificaEntradas() {
  PageControl1->setCurrentIndex(0);
  if (cboMes->currentIndex() < 0) {
    atencao(QStringLiteral("Escolha o Mês de Referência!"), TMsgDlgType::mtInformation);
    cboMes->setFocus();
    return false;
  }
  CboMesChange();
  if (edNome->text().trimmed().isEmpty()) {
    atencao(QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!"),
            TMsgDlgType::mtInformation);
    edNome->setFocus();
    return false;
  }
  if (edCPF->text().trimmed().isEmpty()) {
    atencao(QStringLiteral("O Campo Nome do Responsável não pode Ficar em Branco!"),
            TMsgDlgType::mtInformation);
    edCPF->setFocus();
    return false;
  }
  if (!verificaCaminho()) {
    atencao(QStringLiteral("Caminho Inválido!"), TMsgDlgType::mtInformation);
    edCaminho->setFocus();
    return false;
  }
  if (edEmpresa->text().trimmed().isEmpty()) {
    atencao(QStringLiteral("Escolha uma Entidade Contábil!"), TMsgDlgType::mtInformation);
    edEmpresa->setFocus();
    return false;
  }
  if (edUnidade->text().trimmed().isEmpty()) {
    atencao(avisoW3(), TMsgDlgType::mtWarning);
    edUnidade->setFocus();
    return false;
  }
  return true;
}

int TfrmGeraArquivoTXT2025::maximoGTodos() const {
  auto n = [](const QCheckBox* c, int arquivos) { return c->isChecked() ? arquivos : 0; };
  return n(CheckPRO, 2) + n(CheckBAS, 3) + n(CheckORC, 18) + n(CkConsumo, 3) + n(CheckMEN, 47) +
         n(CkConsolidado, 5) + n(CkLicit, 10) + n(CkContratos, 8) + n(CkConv, 4);
}

void TfrmGeraArquivoTXT2025::BtnGeraArqClick() {
  // The button is disabled during a run; a click queued before that must
  // not start a second run inside the first.
  if (FExecutando || !DmGera) return;
  if (!verificaEntradas()) return;

  Memo1->clear();
  BitParar->setText(kCancelar);
  GParte->setRange(0, 1);
  GParte->setValue(0);
  GTodos->setValue(0);
  lblStatus->clear();
  pBase->setVisible(false);
  DmGera->GeracaoComErros = false;
  DmGera->GeracaoCancelada = false;
  // The file filter of the previous log must not hide the rows of this run.
  DmGera->cdsXML_Erros.OnFilterRecord = nullptr;
  if (DmGera->cdsXML_Erros.Active()) DmGera->cdsXML_Erros.setFiltered(false);
  CbArq->clear();
  FModeloLog->Recarrega(nullptr);
  Memo3->clear();
  PassaParametros();
  try {
    DmGera->GravaINI();
  } catch (const std::exception& e) {
    Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
  }
  btnGeraArq->setEnabled(false);
  btnVisualizar->setEnabled(false);
  btnVisualizar->setVisible(false);
  lstArqs->clear();
  FLinhas.clear();
  GTodos->setRange(0, maximoGTodos());
  pBase->setVisible(true);
  repaint();
  PassaParametros();
  DmGera->_DeletaArqEmBranco = !ckGerarArquivosEmBranco->isChecked();

  FExecutando = true;
  bool completa = false;
  try {
    completa = DmGera->btnGeraArquivo_Click();
  } catch (const std::exception& e) {
    // The window goes back to idle first, then the handler tells the error.
    FExecutando = false;
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    terminaGeracao(false, db ? db->Message() : QString::fromUtf8(e.what()));
    trataExcecao(e);
    return;
  }
  FExecutando = false;
  terminaGeracao(completa, {});
}

void TfrmGeraArquivoTXT2025::fechaLinhasAbertas(const QString& falha) {
  for (QTreeWidgetItem* item : std::as_const(FLinhas)) {
    if (!item) continue;
    const int estado = item->data(0, Qt::UserRole).toInt();
    if (!falha.isEmpty() && estado == ISigaJanela::ComErros && item->toolTip(0).isEmpty()) {
      // The row the error cut short: its reason goes with it.
      for (int c = 0; c < lstArqs->columnCount(); ++c) item->setToolTip(c, falha);
      continue;
    }
    if (estado != ISigaJanela::Preenchendo) continue;
    if (!falha.isEmpty()) {
      item->setText(5, QStringLiteral("COM ERROS!"));
      item->setIcon(0, FIcones[ISigaJanela::ComErros]);
      item->setData(0, Qt::UserRole, static_cast<int>(ISigaJanela::ComErros));
      for (int c = 0; c < lstArqs->columnCount(); ++c) item->setToolTip(c, falha);
    } else {
      // Begun when "Cancelar" came: the file was not kept.
      item->setText(5, QStringLiteral("Não Gerado (geração cancelada)"));
      item->setIcon(0, FIcones[ISigaJanela::NaoDisponivel]);
      item->setData(0, Qt::UserRole, static_cast<int>(ISigaJanela::NaoDisponivel));
    }
    pintaLinha(item);
  }
}

void TfrmGeraArquivoTXT2025::terminaGeracao(bool completa, const QString& falha) {
  fechaLinhasAbertas(falha);
  if (!falha.isEmpty()) {
    // The global handler tells the error; no closing message claims an end.
    PageControl1->setCurrentIndex(0);
    alteraAbaErros(false);
    btnVisualizar->setVisible(false);
    btnVisualizar->setEnabled(true);
  } else if (DmGera->GeracaoComErros) {
    QString texto = QStringLiteral("Arquivos Gerados Com Erro, Clique em Visualizar Erros para Conferir!");
    // A ticked layout that this version cannot write leaves the set
    // incomplete: the box names it.
    if (!DmGera->ArquivosNaoDisponiveis.isEmpty())
      texto += QStringLiteral("\r\rArquivos não disponíveis nesta versão:\r") +
               DmGera->ArquivosNaoDisponiveis.join(u'\r');
    atencao(texto, TMsgDlgType::mtWarning);
    alteraAbaErros(true);
    PageControl1->setCurrentWidget(TabErros);
    btnVisualizar->setEnabled(true);
    btnVisualizar->setVisible(true);
    FModeloLog->Recarrega(&DmGera->cdsXML_Erros);
  } else if (completa) {
    // The folder the files went to (the entity's sub-folder included).
    atencao(QStringLiteral("Operação Concluida com Sucesso!\r\rArquivos Gerados em: ") +
                QDir::cleanPath(DmGera->_PathTXT),
            TMsgDlgType::mtInformation);
    PageControl1->setCurrentIndex(0);
    alteraAbaErros(false);
    btnVisualizar->setVisible(false);
    btnVisualizar->setEnabled(true);
  } else {
    // Stopped by a pre-check or by "Cancelar": their own message closed the
    // run, and an incomplete run never claims success; the list and the bars
    // show how far it went.
    PageControl1->setCurrentIndex(0);
    alteraAbaErros(false);
    btnVisualizar->setVisible(false);
    btnVisualizar->setEnabled(true);
  }
  btnGeraArq->setEnabled(true);
  BitParar->setText(kFechar);
  // A bar without a known number of rows would go on moving.
  if (GParte->maximum() == 0) GParte->setRange(0, 1);
  if (completa) {
    GParte->setValue(GParte->maximum());
    GTodos->setValue(GTodos->maximum());
  }
}

void TfrmGeraArquivoTXT2025::PassaParametros() {
  if (!DmGera) return;
  TDmGeraArquivoTXT2025& d = *DmGera;
  d._Tipo_Entidade = TipoEntidade;
  d._mes = cboMes->currentText().left(2);
  d._Ano = d._Mexer = Exercicio;
  const int ano = Exercicio.toInt();
  const int mes = d._mes.toInt();
  if (ano > 0 && mes >= 1 && mes <= 12) {
    d._DtIni = QDate(ano, mes, 1);
    d._DtFim = QDate(ano, mes, funcoes_tce::RetornaUltimoDiaMes(mes, ano));
  } else {
    d._DtIni = d._DtFim = QDate();
  }
  d._LblNome = lblNome->text();
  d._Cbomes = cboMes->currentText();
  d._EdNome = edNome->text();
  d._edCpf = edCPF->text();
  // One fixed form in the settings file, read back the same under any locale.
  d._evDtInicio = evDtInicio->DateValue().isValid()
                      ? evDtInicio->DateValue().toString(QStringLiteral("dd/MM/yyyy"))
                      : QString();
  d._cbAto = cbAto->currentText();
  d._ChCheio = ChCheio->isChecked();
  d._CkPastas = CkPastas->isChecked();
  d._edCaminho = edCaminho->text().trimmed();
  d._edEmpresa = edEmpresa->text().trimmed();
  d._edUnidade = edUnidade->text().trimmed();
  d._CheckPRO = CheckPRO->isChecked();
  d._CheckBAS = CheckBAS->isChecked();
  d._CheckORC = CheckORC->isChecked();
  d._CheckMEN = CheckMEN->isChecked();
  d._CheckTOD = CheckTOD->isChecked();
  d._CkConsolidado = CkConsolidado->isChecked();
  d._CkConsumo = CkConsumo->isChecked();
  d._CkLicit = CkLicit->isChecked();
  d._CkContratos = CkContratos->isChecked();
  d._CkConv = CkConv->isChecked();
  d._Ck13 = Ck13->isChecked();
}

void TfrmGeraArquivoTXT2025::BitPararClick() {
  if (BitParar->text() == kCancelar) {
    // The run stops at the end of the file being written. "Gerar Arquivos"
    // comes back only when the run has returned.
    if (DmGera) DmGera->GeracaoCancelada = true;
    return;
  }
  // As an MDI child the window lives in a frame of the main window: the
  // frame is what closes (it closes the window), or an empty frame would stay.
  if (auto* quadro = qobject_cast<QMdiSubWindow*>(parentWidget()))
    quadro->close();
  else
    close();
}

// ---------------------------------------------------------------- import sequence and opening a file

QString TfrmGeraArquivoTXT2025::pastaArquivos() const {
  // After a run, the folder where its files really are (the sub-folder of
  // "Criar pasta por Entidade e Ano+Mês" included); before, the typed one.
  if (DmGera && !DmGera->_PathTXT.isEmpty()) return DmGera->_PathTXT;
  QString p = edCaminho->text().trimmed();
  if (!p.isEmpty() && !p.endsWith(u'/') && !p.endsWith(u'\\')) p += u'/';
  return p;
}

void TfrmGeraArquivoTXT2025::BtnImportarClick() {
  if (FExecutando || !DmGera) return;
  try {
    if (DmGera->_PathTXT.isEmpty()) DmGera->_PathTXT = pastaArquivos();
    if (DmGera->_PathTXT.isEmpty() || !QFileInfo(DmGera->_PathTXT).isDir()) {
      atencao(QStringLiteral("Caminho Inválido!"), TMsgDlgType::mtInformation);
      edCaminho->setFocus();
      return;
    }
    DmGera->btnImportar_Click();
  } catch (const std::exception& e) {
    trataExcecao(e);
  }
}

void TfrmGeraArquivoTXT2025::LstArqsDblClick() {
  if (FExecutando) return;
  try {
    QTreeWidgetItem* item = lstArqs->currentItem();
    if (!item || item->data(0, Qt::UserRole).toInt() == ISigaJanela::SemDados) return;
    const QString arquivo = pastaArquivos() + item->text(0);
    if (!QFileInfo(arquivo).isFile()) return;
    const QString erro = TEditorTextos::AbrirArquivo(PastaINI, arquivo);
    if (!erro.isEmpty()) atencao(erro, TMsgDlgType::mtInformation);
  } catch (const std::exception&) {
    // Opening a file is a convenience: a failure leaves the window as it was.
  }
}
