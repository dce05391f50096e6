// TfrmCaminhoNotas: reading, browsing and saving the editor path.
#include "core/ui/TfrmCaminhoNotas.h"

#include "core/services/IniFile.h"
#include "core/services/MessageService.h"
#include "core/ui/TEditorTextos.h"

#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

// Lets the user type or pick the path of a text editor and saves it through TEditorTextos for the
// folder given. The stored path is read into the edit when the window is shown, picking a file
// changes just the edit, and the save button writes what the edit then holds. Saving reports its
// outcome in a message and leaves the window open.
TfrmCaminhoNotas::TfrmCaminhoNotas(const QString& pastaIni, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FPastaIni(pastaIni) {
  setObjectName(QStringLiteral("frmCaminhoNotas"));
  setWindowTitle(QStringLiteral("Selecione o Aplicativo de Edição de Texto para Visualizar os Arquivos"));

  lblInfo = new QLabel(
      QStringLiteral("Selecione o Caminho do Aplicativo para Visualizar o Conteúdo do Arquivo Gerado,\npara "
                     "visualizar o arquivo basta dar um duplo clique no arquivo desejado\n\nEx: "
                     "C:\\windows\\notepad.exe"),
      this);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  gbCaminho = new QGroupBox(QStringLiteral(" Salvo Arquivos em: "), this);
  gbCaminho->setObjectName(QStringLiteral("gbCaminho"));
  edCaminho = new QLineEdit(gbCaminho);
  edCaminho->setObjectName(QStringLiteral("edCaminho"));
  btnAbrir = new QPushButton(QStringLiteral("..."), gbCaminho);
  btnAbrir->setObjectName(QStringLiteral("btnAbrir"));
  // Enter in the path box should press the save button; as an auto-default button created earlier,
  // this one would take the key and open the file dialog.
  btnAbrir->setAutoDefault(false);
  auto* gl = new QHBoxLayout(gbCaminho);
  gl->addWidget(edCaminho, 1);
  gl->addWidget(btnAbrir);
  btnOK = new QPushButton(QStringLiteral("&Salvar"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));

  auto* bl = new QHBoxLayout;
  bl->addStretch(1);
  bl->addWidget(btnOK);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblInfo);
  layout->addWidget(gbCaminho);
  layout->addLayout(bl);

  // Kept in a member so that the dialog can be swapped. Cancelling returns an empty string, which
  // btnAbrirClick takes as no choice.
  EscolheArquivo = [](QWidget* owner) {
#ifdef Q_OS_WIN
    // Programs are told by their extension on Windows; elsewhere they commonly have none, so all
    // files are listed.
    const QString filtro = QStringLiteral("Aplicativos (*.exe)");
#else
    const QString filtro = QStringLiteral("Aplicativos (*)");
#endif
    return QFileDialog::getOpenFileName(owner, QString(), QString(), filtro);
  };

  connect(btnAbrir, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnAbrirClick);
  connect(btnOK, &QPushButton::clicked, this, &TfrmCaminhoNotas::btnOKClick);
}

void TfrmCaminhoNotas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimized
  // window; reloading then would overwrite a path typed but not yet saved.
  if (!event->spontaneous()) FormShow();
}

void TfrmCaminhoNotas::FormShow() { edCaminho->setText(TEditorTextos::LerCaminho(FPastaIni)); }

void TfrmCaminhoNotas::btnAbrirClick() {
  // An unset function counts as nothing chosen, and the edit keeps its text.
  const QString escolhido = EscolheArquivo ? EscolheArquivo(this) : QString();
  // Qt returns forward slashes: on Windows C:/windows/notepad.exe is shown as
  // C:\windows\notepad.exe.
  if (!escolhido.isEmpty()) edCaminho->setText(QDir::toNativeSeparators(escolhido));
}

void TfrmCaminhoNotas::btnOKClick() {
  // Both outcomes fill the same request, shown once at the end. Exceptions other than
  // EIniFileError pass through, and then no message appears.
  TMessageRequest msg;
  try {
    TEditorTextos::GravarCaminho(FPastaIni, edCaminho->text());
    msg.Text = QStringLiteral("Parâmetro Salvo Com Sucesso!");
    msg.Type = TMsgDlgType::mtInformation;
  } catch (const EIniFileError& e) {
    // The path typed stays in the box, so the user can try again.
    msg.Text = QStringLiteral("Não foi possível salvar o parâmetro:\r") + e.message();
    msg.Type = TMsgDlgType::mtError;
  }
  messageService().Show(msg);
}
