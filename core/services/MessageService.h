// The one place where the program asks the user something in a message box.
// Windows and the global handler call the routines of Mensagens.h; those go
// through the current IMessageService, which tests replace by a recorder.
#pragma once

#include <utility>
#include <vector>

#include <QString>

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

enum TMsgDlgBtn : unsigned {
  mbYes = 1u << 0,
  mbNo = 1u << 1,
  mbOK = 1u << 2,
  mbCancel = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbAll = 1u << 7,
  mbNoToAll = 1u << 8,
  mbYesToAll = 1u << 9,
  mbHelp = 1u << 10,
  mbClose = 1u << 11,
};
using TMsgDlgButtons = unsigned;

enum TModalResult : int {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrClose = 8,
  mrHelp = 9,
  mrAll = 12,
  mrNoToAll = 13,
  mrYesToAll = 14,
};

struct TMessageRequest {
  QString Caption;  // empty: the caption of the dialog type ("Aviso", "Erro", ...)
  QString Text;
  TMsgDlgType Type = TMsgDlgType::mtInformation;
  TMsgDlgButtons Buttons = mbOK;
  TMsgDlgBtn DefaultButton = mbOK;
  // The technical text behind the message (a database's own words): shown
  // on request under the box and written to the program's log.
  QString Detail;
  // Captions in place of the standard ones ("&Configurar" on Cancel...).
  std::vector<std::pair<TMsgDlgBtn, QString>> ButtonCaptions;
};

class IMessageService {
 public:
  virtual ~IMessageService() = default;
  // Shows the box and returns the button pressed (a TModalResult).
  virtual int Show(const TMessageRequest& request) = 0;
};

// The service in use; a Qt message box service unless replaced.
IMessageService& messageService();
// Replaces the service (nullptr restores the Qt one). Not owned.
void setMessageService(IMessageService* service);
