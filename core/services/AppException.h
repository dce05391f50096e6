// Global exception handler (unit uAppException): every error that no window
// or data module caught ends here. The translation of an error into the box
// the accountant sees is a pure function (TraduzExcecao), driven by the rule
// tables of the database components, the data-aware controls and the
// InterBase client; TfrmAppException shows the box and, after a lost
// connection, reconnects the main connection with the tag protocol of Tdm
// (1: a failed trial connection is told; 33: it is not, the connection's own
// error follows). The QApplication subclass of KaloApplication.h routes
// event-handler errors here.
//
// Access violations have no safe equivalent in C++: they are left to the
// platform's crash reporter and never reach this handler.
#pragma once

#include "core/services/MessageService.h"

#include <QObject>
#include <QString>
#include <exception>
#include <functional>
#include <stdexcept>

class TFDConnection;

void InstalaTratadorExcecao();

// An error of the InterBase client components, carrying the status code.
// Nothing in this system raises it; the handler still knows its table.
class EIBInterBaseError : public std::runtime_error {
 public:
  EIBInterBaseError(long code, const QString& message)
      : std::runtime_error(message.toStdString()), code_(code), message_(message) {}
  long IBErrorCode() const { return code_; }
  const QString& Message() const { return message_; }

 private:
  long code_;
  QString message_;
};

// The class of an error as the handler chooses its road.
enum class TClasseErro {
  InterBase,   // EIBInterBaseError
  FireDAC,     // EFDDBEngineException (a Firebird status vector)
  BancoDados,  // any other EDatabaseError
  Conversao,   // EConvertError, EDataConversion
  Outra,       // anything else
};

// Which reconnect follows the box (rule 22 of the database rules, rule 3 of
// the others); they differ in the parameter box and the final tag.
enum class TReconexao { Nenhuma, FireDAC, OutroBanco, OutraExcecao };

struct TCaixaErro {
  bool Mostra = false;
  QString Texto;
  QString Titulo = QStringLiteral("Atenção");
  TMsgDlgType Tipo = TMsgDlgType::mtInformation;
  TReconexao Reconexao = TReconexao::Nenhuma;
};

// The error as the translation sees it.
struct TErroTraduzivel {
  TClasseErro Classe = TClasseErro::Outra;
  QString Texto;
  long CodigoIB = 0;            // InterBase class: its status code
  bool ConexaoPerdida = false;  // FireDAC class: the status says the attachment is gone
};

// Upper case of the letters a to z only (accented letters stay).
QString MaiusculasAZ(const QString& texto);

// Pure translation of one error into its box (Mostra false: no box).
TCaixaErro TraduzExcecao(const TErroTraduzivel& erro);
// The box of an InterBase-client status code; no box for a code not listed.
TCaixaErro TraduzErroInterBase(long codigo, const QString& texto);
// The class, text and lost-connection flag of a caught exception.
TErroTraduzivel ClassificaExcecao(const std::exception& e);

// Support contact named by the database-corruption message (335544404).
void DefineContatoSuporte(const QString& contato);

// The connection parameters one per line, account and password hidden, as
// the reconnect shows them.
QString TextoParametrosConexao(const TFDConnection& conexao);

class TfrmAppException : public QObject {
  Q_OBJECT

 public:
  // The one hidden instance (created by InstalaTratadorExcecao).
  static TfrmAppException* instance();

  // Where the main connection is found at the moment of use ("dm",
  // "Conexao"); by default the global Tdm's Conexao, when there is one.
  std::function<TFDConnection*()> ConexaoPrincipal;

  // The handler. An error raised by the reconnect itself leaves it.
  void AppException(const std::exception& E);
  // Shows the box of an error without any reconnect (used for an error of
  // the reconnect, so the program keeps running).
  void MostraSemReconexao(const std::exception& E);

 private:
  friend void InstalaTratadorExcecao();
  explicit TfrmAppException(QObject* parent);
  void reconecta(TReconexao modo);
};

// Creates the handler instance when there is none and makes it the one that
// the application object calls; safe to call many times.
void InstalaTratadorExcecao();
bool TratadorExcecaoInstalado();
