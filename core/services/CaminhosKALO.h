// Where the installation lives: RetornaCaminhoINI says from which folder the
// suite INI file (KALO.INI) is read, RetornaCaminhoBase turns a short path
// kind ("D", "B", "TD", "RTM", "AP", "BA2" ...) into a folder as this machine
// reaches it or into a Firebird connection text ("server:path") for a
// client of a database server or for a stand-alone machine.
//
// What the routines need from outside (the executable's folder, the per-user
// data folder, the environment) comes in a TContextoCaminhos, so tests and
// tools can point them anywhere; ContextoCaminhosPadrao() gives the real one.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

struct TContextoCaminhos {
  QString PastaExecutavel;  // folder of the running program
  QString NomeExecutavel;   // file name of the running program
  // Root of the per-user copy of the INI. On Windows this was APPDATA; here
  // the user's XDG data folder (QStandardPaths::GenericDataLocation).
  QString PastaDadosUsuario;
  QString DominioUsuario;  // USERDOMAIN of the session, usually empty here
  // Terminal-server domain whose users get the installation level in their
  // per-user folder (installation setting KALO_DOMINIO_TERMINAL).
  QString DominioConfigurado;
  // The sibling program of the suite that keeps its own exception handler
  // (installation setting KALO_PROGRAMA_SEM_TRATADOR).
  QString ProgramaSemTratador;
  // Installs the global exception handler; called on every RetornaCaminhoINI
  // unless the program is the sibling above. Empty: nothing to install.
  std::function<void()> InstalaTratadorExcecoes;
};

class ECaminhoError : public std::runtime_error {
 public:
  explicit ECaminhoError(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// The context of this process. The handler installer is the one registered
// with DefineInstaladorTratadorExcecoes (by the global exception handler).
TContextoCaminhos ContextoCaminhosPadrao();
void DefineInstaladorTratadorExcecoes(std::function<void()> instalador);

// The folder, ending with a separator, from which NomeArquivo is read: the
// program's folder or, with TERMINAL_SERVICES=S, the per-user copy (created
// from the program's folder once, never overwritten). Never fails.
QString RetornaCaminhoINI(const QString& NomeArquivo, const TContextoCaminhos& ctx);
QString RetornaCaminhoINI(const QString& NomeArquivo);

// The file of the folder (ending with a separator) whose name is nome
// whatever its case; pasta + nome when there is none.
QString ArquivoNaPasta(const QString& pasta, const QString& nome);
// The suite's INI file as every reader opens it: KALO.INI in the folder of
// RetornaCaminhoINI, found whatever the case of its name.
QString ArquivoIniKALO(const TContextoCaminhos& ctx);
QString ArquivoIniKALO();

// The location of a path kind (compared upper-cased); empty for an unknown
// kind of a server installation. Raises ECaminhoError "Não é possível criar o
// diretório: ..." when a folder it must create cannot be created, and
// EConvertError when the year or the number after "DA", "BA" ... is not an
// integer.
QString RetornaCaminhoBase(const QString& Tipo, const TContextoCaminhos& ctx);
QString RetornaCaminhoBase(const QString& Tipo);

// Name of the photo database of the kinds "BF" and "BKF".
inline constexpr char kNomeBaseFotos[] = "FOTOS.FDB";
