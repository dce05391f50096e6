// The program's message boxes once Ctrl+C or SIGTERM is ending it: none
// waits for an answer (a SIGA run cancelled by the signal would otherwise
// hold the end on its "Operação Cancelada!!").
#include "core/services/MessageService.h"
#include "core/services/SinaisEncerramento.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <csignal>

namespace {

TEST(MessageService, AfterTheSignalToEndNoBoxWaitsAndEachAnswersItsDefault) {
  InstalaSinaisEncerramento([](int) {});
  ASSERT_EQ(::raise(SIGTERM), 0);
  ASSERT_TRUE(EncerramentoPorSinal());
  // A box that is shown all the same is closed from its own loop, and counted.
  int mostradas = 0;
  QTimer vigia;
  QObject::connect(&vigia, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      ++mostradas;
      m->close();
    }
  });
  vigia.start(50);

  TMessageRequest aviso;
  aviso.Text = QStringLiteral("Operação Cancelada!!");
  EXPECT_EQ(messageService().Show(aviso), mrOk);
  TMessageRequest pergunta;
  pergunta.Text = QStringLiteral("Deseja gravar as alterações?");
  pergunta.Type = TMsgDlgType::mtConfirmation;
  pergunta.Buttons = mbYes | mbNo;
  pergunta.DefaultButton = mbNo;
  EXPECT_EQ(messageService().Show(pergunta), mrNo);
  pergunta.DefaultButton = mbYes;
  EXPECT_EQ(messageService().Show(pergunta), mrYes);
  EXPECT_EQ(mostradas, 0);
}

}  // namespace
