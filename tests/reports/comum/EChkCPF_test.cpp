// The CPF check: masks, equal digits, letters, changed check digits, and an
// attached edit box that cannot be left with an invalid number.
#include "reports/comum/EChkCPF.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

namespace {

// Checks CPF validation first as a plain function, then through the object's stored number, and
// finally through an edit box whose focus-out event triggers OnError or OnExit.
TEST(EvCheckCPF, IsValid) {
  struct Caso {
    const char* cpf;
    bool valido;
  };
  // Blank masks count as valid, so an empty field is allowed. 111.111.111-11 satisfies the
  // check-digit arithmetic (54 * 10 mod 11 = 1, 65 * 10 mod 11 = 1) and needs its own rule. A
  // comma is not an accepted separator.
  const Caso casos[] = {
      {"", true},
      {"   .   .   -  ", true},
      {"___.___.___-__", true},
      {"529.982.247-25", true},
      {"52998224725", true},
      {"111.444.777-35", true},
      {"529/982/247_25", true},
      {"529.982.247-26", false},  // second check digit changed
      {"529.982.247-35", false},  // first check digit changed
      {"111.111.111-11", false},
      {"00000000000", false},
      {"529.982.247-2a", false},
      {"529,982,247-25", false},
      {"5299822472", false},
      {"529982247250", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(TEvCheckCPF::IsValid(QString::fromLatin1(c.cpf)), c.valido) << c.cpf;
}

TEST(EvCheckCPF, CPFRecalculaValid) {
  TEvCheckCPF chk;
  chk.setCPF(QStringLiteral("529.982.247-26"));
  EXPECT_FALSE(chk.Valid());
  chk.setCPF(QStringLiteral("529.982.247-25"));
  EXPECT_TRUE(chk.Valid());
}

TEST(EvCheckCPF, CaixaAssociadaNaoSaiComNumeroInvalido) {
  QLineEdit caixa;
  TEvCheckCPF chk;
  chk.setAssociate(&caixa);
  int erros = 0, saidas = 0;
  chk.OnError = [&] { ++erros; };
  chk.OnExit = [&] { ++saidas; };
  // The event is sent directly, so no visible window is needed; processEvents then runs whatever
  // the handler queued.
  auto sai = [&] {
    QFocusEvent e(QEvent::FocusOut);
    QApplication::sendEvent(&caixa, &e);
    QApplication::processEvents();
  };
  caixa.setText(QStringLiteral("111.111.111-11"));
  sai();
  EXPECT_EQ(erros, 1);
  EXPECT_EQ(saidas, 0);
  // After a refusal the whole text is selected, ready to be overtyped.
  EXPECT_EQ(caixa.selectedText(), caixa.text());
  caixa.setText(QStringLiteral("529.982.247-25"));
  sai();
  EXPECT_EQ(erros, 1);
  EXPECT_EQ(saidas, 1);
  // Once detached, the box may be left with an invalid number and the error count stays at 1.
  chk.setAssociate(nullptr);
  caixa.setText(QStringLiteral("1"));
  sai();
  EXPECT_EQ(erros, 1);
}

}  // namespace
