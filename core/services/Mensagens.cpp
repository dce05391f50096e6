// Message routines over the injectable message service.
#include "core/services/Mensagens.h"

// Builds a message request and hands it to the service that messageService returns. Mensagem and
// Aviso drop the answer, Pergunta returns it, and Aviso fixes the buttons to OK. OK is the default
// button whenever it is offered, even beside Yes.
TMessageRequest MontaPedidoMensagem(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes) {
  TMessageRequest r;
  r.Text = Texto;
  r.Type = Tipo;
  r.Buttons = Botoes;
  // The standard dialog's choice of default button.
  if (Botoes & mbOK)
    r.DefaultButton = mbOK;
  else if (Botoes & mbYes)
    r.DefaultButton = mbYes;
  else
    r.DefaultButton = mbRetry;
  return r;
}

void Mensagem(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes) {
  messageService().Show(MontaPedidoMensagem(Texto, Tipo, Botoes));
}

int Pergunta(const QString& Texto, TMsgDlgType Tipo, TMsgDlgButtons Botoes) {
  return messageService().Show(MontaPedidoMensagem(Texto, Tipo, Botoes));
}

void Aviso(const QString& Texto, TMsgDlgType Tipo) {
  messageService().Show(MontaPedidoMensagem(Texto, Tipo, mbOK));
}
