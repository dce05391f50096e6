// Mensagem, Pergunta and Aviso hand the message service the box of their
// dialog type and give back the button pressed.
#include "core/services/Mensagens.h"

#include "tests/support/MessageRecorder.h"

#include <gtest/gtest.h>

namespace {

// Answers are queued in a recorder, the dialog helpers are called, and the boxes it kept are read
// back in call order. The last test needs no recorder: it builds requests without showing them and
// looks only at the default button.
TEST(Mensagens, PerguntaReturnsTheButtonPressed) {
  MessageRecorder rec;
  // Answers are used in the order queued: the first Pergunta gets mrNo, the second mrCancel.
  rec.answer(mrNo);
  rec.answer(mrCancel);
  EXPECT_EQ(Pergunta("Deseja continuar?", TMsgDlgType::mtConfirmation, mbYes | mbNo), mrNo);
  EXPECT_EQ(Pergunta("Gravar?", TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel), mrCancel);
  // Stops the test here if a box is absent, since the next line indexes the list.
  ASSERT_EQ(rec.boxes().size(), 2);
  const TMessageRequest& r = rec.boxes()[0];
  EXPECT_EQ(r.Text, "Deseja continuar?");
  EXPECT_EQ(r.Type, TMsgDlgType::mtConfirmation);
  EXPECT_EQ(r.Buttons, TMsgDlgButtons(mbYes | mbNo));
  EXPECT_TRUE(r.Caption.isEmpty());  // the dialog type gives the caption ("Confirme")
  EXPECT_EQ(r.DefaultButton, mbYes);
}

TEST(Mensagens, MensagemAndAvisoShowTheirBoxes) {
  MessageRecorder rec;
  Mensagem("Operação Concluida com Sucesso!", TMsgDlgType::mtInformation, mbOK | mbCancel);
  Aviso("Arquivo não encontrado!!", TMsgDlgType::mtWarning);
  ASSERT_EQ(rec.boxes().size(), 2);
  EXPECT_EQ(rec.boxes()[0].Buttons, TMsgDlgButtons(mbOK | mbCancel));
  EXPECT_EQ(rec.boxes()[0].DefaultButton, mbOK);
  EXPECT_EQ(rec.boxes()[1].Type, TMsgDlgType::mtWarning);
  EXPECT_EQ(rec.boxes()[1].Buttons, TMsgDlgButtons(mbOK));
  EXPECT_EQ(rec.texts(), (QStringList{"Operação Concluida com Sucesso!", "Arquivo não encontrado!!"}));
}

TEST(Mensagens, DefaultButtonOfTheStandardDialog) {
  // OK comes before Yes, Yes before No, and Retry before Abort and Ignore, whatever order the
  // flags are written in.
  EXPECT_EQ(MontaPedidoMensagem("x", TMsgDlgType::mtError, mbYes | mbOK).DefaultButton, mbOK);
  EXPECT_EQ(MontaPedidoMensagem("x", TMsgDlgType::mtError, mbNo | mbYes).DefaultButton, mbYes);
  EXPECT_EQ(MontaPedidoMensagem("x", TMsgDlgType::mtError, mbAbort | mbRetry | mbIgnore).DefaultButton,
            mbRetry);
}

}  // namespace
