// The choice window's three answers and the wait window's life.
#include "reports/comum/UAguardeVista.h"
#include "reports/comum/USelecionaOpcao.h"

#include <gtest/gtest.h>

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QTest>

#include <stdexcept>

namespace {

// Builds a fresh window per case, since the click hides it. A click on the label has to give the
// same answer as one on the panel.
TEST(SelecionaOpcao, TresRespostas) {
  struct Caso {
    const char* alvo;
    const char* retorno;
  };
  const Caso casos[] = {{"PnImprimir", "I"}, {"lblImprimir", "I"}, {"PnDigitar", "D"}, {"lblDigitar", "D"}};
  for (const Caso& c : casos) {
    TFrmSelecionaOpcao w;
    w.show();
    auto* alvo = w.findChild<QWidget*>(QString::fromLatin1(c.alvo));
    ASSERT_NE(alvo, nullptr) << c.alvo;
    QTest::mouseClick(alvo, Qt::LeftButton);
    EXPECT_EQ(w.Retorno(), QString::fromLatin1(c.retorno)) << c.alvo;
    EXPECT_FALSE(w.isVisible());
  }
  TFrmSelecionaOpcao fechada;
  fechada.show();
  fechada.close();
  EXPECT_TRUE(fechada.Retorno().isEmpty());
}

TEST(AguardeVista, FechadaEmTodoCaminho) {
  ASSERT_EQ(frmAguardeVista, nullptr);
  try {
    TAguardeVista espera;
    ASSERT_NE(frmAguardeVista, nullptr);
    EXPECT_TRUE(frmAguardeVista->isVisible());
    {
      TAguardeVista dentro;  // a second print inside the first keeps the one window
      EXPECT_NE(frmAguardeVista, nullptr);
    }
    EXPECT_NE(frmAguardeVista, nullptr);
    // Unwinding destroys espera, and that alone has to close the window and reset the global
    // pointer checked after the catch.
    throw std::runtime_error("falha da impressão");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(frmAguardeVista, nullptr);
  FecharAguardeVista();  // nothing to close
  CriarAguardeVista();
  TfrmAguardeVista* primeira = frmAguardeVista;
  CriarAguardeVista();
  EXPECT_EQ(frmAguardeVista, primeira);
  // A direct delete must reset the global too, or the next CriarAguardeVista would take a dangling
  // pointer for an open window.
  delete frmAguardeVista;
  EXPECT_EQ(frmAguardeVista, nullptr);
}

TEST(AguardeVista, BarraDeProgresso) {
  // With Tag 99 the bar shows for a maximum of 5 and stays hidden for 1. A caption set before
  // show() gives way to the fixed text.
  for (int maximo : {1, 5}) {
    TfrmAguardeVista w;
    w.Tag = 99;
    w.Progress->setMaximum(maximo);
    w.lblCaption->setText(QStringLiteral("Carregando informações..."));
    w.show();
    EXPECT_EQ(w.Progress->isVisible(), maximo > 1);
    EXPECT_EQ(w.lblCaption->text(), QStringLiteral("Aguarde..."));
  }
  // Tag keeps its default here, so even a maximum of 5 leaves the bar hidden.
  TfrmAguardeVista sem;
  sem.Progress->setMaximum(5);
  sem.show();
  EXPECT_FALSE(sem.Progress->isVisible());
}

}  // namespace
