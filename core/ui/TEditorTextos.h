// TEditorTextos: the text editor with which the generator windows open a
// generated file. Its path is kept in MIRVOPARAM.INI (folder of the suite
// INI file), section VEXLA, key BLOCO_NOTAS; TfrmCaminhoNotas edits it.
// The editor is started with an argument list, never through a shell.
#pragma once

#include <QString>

class TEditorTextos {
 public:
  static QString ArquivoParametros(const QString& pastaIni);  // pastaIni + "MIRVOPARAM.INI"
  static QString LerCaminho(const QString& pastaIni);
  // Raises EIniFileError when the file cannot be saved.
  static void GravarCaminho(const QString& pastaIni, const QString& caminho);

  // Opens the file in the configured editor. Empty result: started;
  // otherwise the message for the user.
  static QString AbrirArquivo(const QString& pastaIni, const QString& arquivo);

  static QString MensagemNaoDefinido();
};
