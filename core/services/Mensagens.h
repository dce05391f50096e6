// The three message routines that windows and data modules call: the box of
// the dialog type (caption, icon and buttons in Portuguese) through the
// current message service, so tests answer them with a recorder.
#pragma once

#include "core/services/MessageService.h"

#include <QString>

// Shows the box; the button pressed is discarded.
void Mensagem(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes);
// Shows the box and returns the button pressed (mrYes 6, mrNo 7, mrOk 1, mrCancel 2 ...).
int Pergunta(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes);
// Shows the box with the single button OK.
void Aviso(const QString& Texto, TMsgDlgType Tipo);

// The request the three routines send: no caption of their own (the dialog
// type gives it), default button OK when present, else Yes, else Retry.
TMessageRequest MontaPedidoMensagem(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes);
