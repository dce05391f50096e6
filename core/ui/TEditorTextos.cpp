// TEditorTextos: path of the text editor and its start.
#include "core/ui/TEditorTextos.h"

#include "core/services/IniFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {
// Remembers which program opens generated files and starts it on request. The path lives in one
// INI entry that LerCaminho and GravarCaminho share, and AbrirArquivo reads it at each call, so a
// newly saved path applies at once. Failures found by AbrirArquivo come back as text for the user.
const QString kSecao = QStringLiteral("VEXLA");
const QString kChave = QStringLiteral("BLOCO_NOTAS");
}  // namespace

QString TEditorTextos::ArquivoParametros(const QString& pastaIni) {
  return QDir(pastaIni).filePath(QStringLiteral("MIRVOPARAM.INI"));
}

QString TEditorTextos::LerCaminho(const QString& pastaIni) {
  return TIniFile(ArquivoParametros(pastaIni)).ReadString(kSecao, kChave, QString());
}

void TEditorTextos::GravarCaminho(const QString& pastaIni, const QString& caminho) {
  TIniFile(ArquivoParametros(pastaIni)).WriteString(kSecao, kChave, caminho.trimmed());
}

QString TEditorTextos::MensagemNaoDefinido() {
  return QStringLiteral(
      "Aplicativo para abrir o Arquivo ainda não foi definido.\r\rObs.: Para Defini-lo entre no menu "
      "\"Utilitários\" e escolha a opção \r\"Caminho do Editor de Textos\".");
}

QString TEditorTextos::AbrirArquivo(const QString& pastaIni, const QString& arquivo) {
  // Trimmed on reading too, as the INI file may have been edited by hand; blanks alone count as no
  // editor.
  const QString editor = LerCaminho(pastaIni).trimmed();
  if (editor.isEmpty()) return MensagemNaoDefinido();
  const QFileInfo programa(editor);
  if (!programa.isFile() || !programa.isExecutable())
    return QStringLiteral("O aplicativo definido para abrir o arquivo não foi encontrado:\r") + editor;
  const QFileInfo alvo(arquivo);
  // Checked before the start, because startDetached tells only whether the program started, not
  // whether it could open the file.
  if (!alvo.isFile()) return QStringLiteral("Arquivo não encontrado:\r") + arquivo;
  // The file goes as one argument: a name with blanks or quotes stays one name.
  if (!QProcess::startDetached(programa.absoluteFilePath(), {alvo.absoluteFilePath()}))
    return QStringLiteral("Não foi possível abrir o arquivo com o aplicativo:\r") + editor;
  // An empty text means success, so each failure above must return a non-empty one.
  return QString();
}
