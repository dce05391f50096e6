// The SIGA generator window as the data module sees it (ISigaJanela: file
// list, bars, status, SQL log, checklist, event pumping, error list window)
// and its tab "Log de Erros": the file filter, the grid's text memo and the
// print of the error report.
#include "siga/generators/UGeraArquivoTXT2025.h"

#include "core/data/ClientDataSet.h"
#include "core/data/Tdm.h"
#include "core/reporting/ImprimeRelatorio.h"
#include "core/reporting/ReportOutput.h"
#include "core/services/AppException.h"
#include "core/services/Mensagens.h"
#include "core/ui/Tfrmaguarde.h"
#include "siga/engine/ModeloLogErros.h"
#include "siga/generators/RelatorioErrosSIGA.h"
#include "siga/generators/UErros.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>

namespace {
// This entry sits at index 0 of the file filter. CbArqChange recognises it by that index and not
// by its text, so nothing may be inserted before it.
const QString kTodos = QStringLiteral("TODOS...");
constexpr int kColunaStatus = 5;

// Cuts trailing blanks, so "A.TXT  " gives "A.TXT"; leading blanks and other white space stay. The
// list of names and the filter condition both use it, otherwise a padded ARQUIVO value would not
// equal the entry chosen in the combo.
QString aparaDireita(QString s) {
  while (!s.isEmpty() && s.back() == u' ') s.chop(1);
  return s;
}
}  // namespace

// ---------------------------------------------------------------- ISigaJanela

void TfrmGeraArquivoTXT2025::setStatus(const QString& titulo) { lblStatus->setText(titulo); }

// The number returned is the position in FLinhas, not in the tree, and atualizaArquivo and
// removeArquivo take it back as their row. It holds until FLinhas is cleared, which
// BtnGeraArqClick does together with lstArqs at the start of a run.
int TfrmGeraArquivoTXT2025::adicionaArquivo(const QString& arquivo, const QString& titulo) {
  auto* item = new QTreeWidgetItem(lstArqs);
  item->setText(0, arquivo);
  item->setText(1, titulo);
  item->setIcon(0, FIcones[ISigaJanela::Preenchendo]);
  item->setData(0, Qt::UserRole, static_cast<int>(ISigaJanela::Preenchendo));
  lstArqs->scrollToItem(item);
  FLinhas.append(item);
  return static_cast<int>(FLinhas.size()) - 1;
}

void TfrmGeraArquivoTXT2025::atualizaArquivo(int linha, int registros, const QString& quando,
                                             const QString& tamanho, Estado estado, const QString& status) {
  // A number out of range, or one whose row was removed, is ignored.
  if (linha < 0 || linha >= FLinhas.size() || !FLinhas[linha]) return;
  QTreeWidgetItem* item = FLinhas[linha];
  // A file without data or not available shows a blank count instead of 0.
  item->setText(2, estado == ISigaJanela::SemDados || estado == ISigaJanela::NaoDisponivel
                       ? QString()
                       : QString::number(registros));
  item->setText(3, quando);
  item->setText(4, tamanho);
  item->setText(kColunaStatus, status);
  // The clamp keeps the index into FIcones between 0 and 4. The same value is stored in the row,
  // where LstArqsDblClick and fechaLinhasAbertas read the state back.
  const int e = std::clamp(static_cast<int>(estado), 0, 4);
  item->setIcon(0, FIcones[e]);
  item->setData(0, Qt::UserRole, e);
  pintaLinha(item);
}

// The colour follows the end of the status text, so column 5 must be set before this is called.
// Any other status gets an empty brush, which also clears the colour left by an earlier status.
void TfrmGeraArquivoTXT2025::pintaLinha(QTreeWidgetItem* item) {
  const QString s = item->text(kColunaStatus).trimmed();
  QBrush fundo;
  if (s.endsWith(QStringLiteral("COM ERROS!")))
    fundo = QColor(0xFF, 0xE6, 0xE6);
  else if (s.endsWith(QStringLiteral("COM ADVERTÊNCIA!")))
    fundo = palette().color(QPalette::Button);
  for (int c = 0; c < lstArqs->columnCount(); ++c) item->setBackground(c, fundo);
}

// Deleting the item takes it out of the tree as well. Its place in FLinhas becomes null instead of
// being erased, so the numbers already handed out for later rows stay right; loops over FLinhas
// must therefore skip nulls.
void TfrmGeraArquivoTXT2025::removeArquivo(int linha) {
  if (linha < 0 || linha >= FLinhas.size() || !FLinhas[linha]) return;
  delete FLinhas[linha];
  FLinhas[linha] = nullptr;
}

// The maximum comes from the ticked groups (maximoGTodos), so steps beyond that estimate leave the
// bar full.
void TfrmGeraArquivoTXT2025::avancaTodos() {
  if (GTodos->value() < GTodos->maximum()) GTodos->setValue(GTodos->value() + 1);
}

// A maximum of 0 or less gives the range 0 to 0, which Qt draws as a busy bar; terminaGeracao
// gives it a normal range again.
void TfrmGeraArquivoTXT2025::iniciaParte(int maximo) {
  // Without the number of rows the bar only shows that the file is being written.
  GParte->setRange(0, std::max(0, maximo));
  GParte->setValue(0);
}

void TfrmGeraArquivoTXT2025::avancaParte() {
  // With a busy bar (maximum 0) there is nothing to advance.
  if (GParte->maximum() > 0 && GParte->value() < GParte->maximum()) GParte->setValue(GParte->value() + 1);
}

void TfrmGeraArquivoTXT2025::mostraProgresso() {
  pBase->setVisible(true);
  // Painted at once, because the run may not return to the event loop soon.
  pBase->repaint();
}

void TfrmGeraArquivoTXT2025::registraSql(const QString& linhas) { Memo1->appendPlainText(linhas); }

// A name that is not in the checklist counts as not ticked, and so does a disabled item, such as
// the vetoed layouts that CheckBoxTXTClick locks.
bool TfrmGeraArquivoTXT2025::arquivoMarcado(const QString& nomeChecklist) const {
  const QTableWidgetItem* item = ItemCheckTXT(nomeChecklist);
  return item && (item->flags() & Qt::ItemIsEnabled) && item->checkState() == Qt::Checked;
}

// This is how a click on "Cancelar" gets through during a run and sets GeracaoCancelada. Other
// clicks are delivered too, so a handler that must not act in the middle of a run has to test
// FExecutando.
void TfrmGeraArquivoTXT2025::processaEventos() { QCoreApplication::processEvents(); }

void TfrmGeraArquivoTXT2025::mostraListaErros(const QString& caption, const QString& titulo,
                                              const QString& texto, int tag) {
  // An empty caption or title leaves the dialog's own text. The call returns after the user closes
  // the window, so the caller waits here.
  TFrmErros erros(this);
  if (!caption.isEmpty()) erros.setWindowTitle(caption);
  if (!titulo.isEmpty()) erros.Label1->setText(titulo);
  erros.MEMO1->setPlainText(texto);
  erros.setProperty("Tag", tag);
  erros.exec();
}

// ---------------------------------------------------------------- tab "Log de Erros"

void TfrmGeraArquivoTXT2025::TabErrosEnter() {
  if (!DmGera) return;
  TClientDataSet& log = DmGera->cdsXML_Erros;
  if (!log.Active() || log.IsEmpty()) return;
  if (CbArq->findText(kTodos) < 0) CbArq->insertItem(0, kTodos);
  // The names are read without the grid's filter, so a filtered log still
  // offers every file of the run.
  const auto filtro = log.OnFilterRecord;
  const bool filtrado = log.Filtered();
  // The row number is taken while the filter is still on, so it is restored further down after the
  // filter is back.
  const int volta = log.RecNo();
  if (filtrado) log.setFiltered(false);
  for (log.First(); !log.Eof(); log.Next()) {
    const QString arquivo = aparaDireita(log.FieldByName(QStringLiteral("ARQUIVO")).AsString());
    // Each name enters once, in the order the log first shows it; names from an earlier visit to
    // the tab are kept.
    if (CbArq->findText(arquivo) < 0) CbArq->addItem(arquivo);
  }
  if (filtrado) {
    log.OnFilterRecord = filtro;
    log.setFiltered(true);
  }
  if (volta > 0 && volta <= log.RecordCount()) log.setRecNo(volta);
  if (CbArq->currentIndex() < 0) CbArq->setCurrentIndex(0);
}

void TfrmGeraArquivoTXT2025::CbArqChange() {
  if (!DmGera) return;
  TClientDataSet& log = DmGera->cdsXML_Erros;
  if (!log.Active()) return;
  // Index 0 is the entry for all files and -1 means an empty combo; both show the whole log.
  if (CbArq->currentIndex() <= 0) {
    log.setFiltered(false);
    log.OnFilterRecord = nullptr;
  } else {
    const QString escolhido = CbArq->currentText();
    // The chosen name is captured by value, since the condition is kept in the dataset after this
    // method has returned.
    log.OnFilterRecord = [escolhido](TClientDataSet& ds, bool& aceita) {
      aceita = aparaDireita(ds.FieldByName(QStringLiteral("ARQUIVO")).AsString()) == escolhido;
    };
    // Switched off and on again so that the new condition replaces one already in force.
    log.setFiltered(false);
    log.setFiltered(true);
  }
  log.First();
  FModeloLog->Recarrega(&log);
  Memo3->clear();
}

void TfrmGeraArquivoTXT2025::DBGridLogCellClick(const QModelIndex& index) {
  Memo3->setPlainText(FModeloLog->TextoCompleto(index));
}

void TfrmGeraArquivoTXT2025::ImprimeErros(const QString& arquivoPDF) {
  if (!FRelatorio || !DmGera) return;
  // The year of the client record heads the report; if it is blank, the exercise of the window
  // takes its place.
  const QString ano = FDados.CampoCliente(QStringLiteral("MEXER")).trimmed();
  FRelatorio->PreparaCabecalho(ano.isEmpty() ? Exercicio : ano,
                               FDados.CampoCliente(QStringLiteral("CLNT1")).trimmed(),
                               FDados.CampoCliente(QStringLiteral("ENDERE")).trimmed(),
                               FDados.CampoCliente(QStringLiteral("CGC")).trimmed());
  // The report walks the log's cursor; a log never created prints a blank page.
  if (!DmGera->cdsXML_Erros.Active()) {
    // Cleared first, so that definitions left from before are not added twice.
    DmGera->cdsXML_Erros.FieldDefs.Clear();
    for (const char* campo : {"ARQUIVO", "TIPO", "ID", "ERRO", "SOLUCAO"})
      DmGera->cdsXML_Erros.FieldDefs.Add(QString::fromLatin1(campo), TFieldType::ftString, 60);
    DmGera->cdsXML_Erros.CreateDataSet();
  }
  ImprimeRelatorio(FRelatorio->Relatorio, arquivoPDF, {}, false, {}, this);
}

void TfrmGeraArquivoTXT2025::BtnVisualizarClick() {
  if (FExecutando) return;
  try {
    // The waiting window belongs to this block: if the report throws, it is destroyed before the
    // handlers below show their message.
    auto espera = std::make_unique<Tfrmaguarde>(this);
    espera->show();
    espera->repaint();
    ImprimeErros(QString());
  } catch (const EReportError& e) {
    Aviso(e.text(), TMsgDlgType::mtError);
  } catch (const std::exception& e) {
    if (TratadorExcecaoInstalado())
      TfrmAppException::instance()->AppException(e);
    else
      Aviso(QString::fromUtf8(e.what()), TMsgDlgType::mtError);
  }
}
