// Program routines of the shared helpers: the program's version, the help
// topics and the line count of a generated file.
#pragma once

#include <QString>
#include <QUrl>

// The version of the running program in four parts ("1.0.0.0"), taken from
// the application version (Linux executables carry no version record).
QString VersaoExe();
QString VersaoExe(const QString& versaoAplicacao);

// Where the help topic lies. The help is configured as a folder of HTML
// topics (the suite's help, unpacked) or as a single file; the topic
// "::/IDH_Topic2080.htm" names a page of that folder. Empty when no help is
// configured or the page is missing.
QUrl UrlAjuda(const QString& Topico, const QString& ArquivoAjuda);
// The warning of a missing help file (box "Arquivo de Ajuda").
inline constexpr const char* kMsgAjudaAusente =
    "O Arquivo de Ajuda do sistema não foi encontrado!!!\r"
    "Atualize o item \"Arquivo de Help\" pelo atualizador do sistema.";
// Opens the topic when the help is configured and present; otherwise the
// warning box says that the help file was not found. Returns whether the
// topic was opened.
bool AbreHelp(const QString& Topico, const QString& ArquivoAjuda);

// 0 for a missing file, else the number of lines after the first (CR, LF and
// CR LF all end a line; a last line without an end counts too).
qint64 ContaLinhasArquivo(const QString& Arquivo);
