// Sending month of the court accounts: a month from 1 to 12 is stored with
// two digits, any other is refused and emptied, an empty one stays empty;
// "Cancela&r" and closing drop the edits; the filters compare what was typed.
#include "siga/codes/TFrmEnvio.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>

#include <memory>
#include <vector>

#include "tests/siga/codes/JanelaCodigosTeste.h"

namespace {

// Three court accounts, of which the first already has a sending month. The base class brings the
// database, the module and the message recorder.
class Envio : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    prepara(
        {"INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO, ENVIADO_TCE) VALUES "
         "('111110100', 'CAIXA', 'D', 'A', '01')",
         "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES "
         "('111110200', 'BANCOS 10% CONTA MOVIMENTO', 'D', 'A')",
         "INSERT INTO CONPLA_TCE (BALCO, TITCO, D_C, TIPO) VALUES "
         "('211110100', 'PESSOAL A PAGAR', 'C', 'A')"});
  }
  // The windows belong to the test, as they belong to the main window that
  // opens them: closing one never frees it.
  QPointer<TFrmEnvio> abre() {
    // janelas owns the window and the caller gets a pointer that turns null if it is destroyed, so
    // a closed window can still be examined.
    QPointer<TFrmEnvio> f = janelas.emplace_back(std::make_unique<TFrmEnvio>(*dm)).get();
    f->show();
    return f;
  }
  // Being a member of the derived class, it is destroyed before the base's members, so the windows
  // go before the module they refer to.
  std::vector<std::unique_ptr<TFrmEnvio>> janelas;
  // Stored months in account order, with a dash for NULL: "01 - -" is the state after SetUp.
  QString meses() {
    TFDQuery q(&dm->Conexao);
    q.Open(QStringLiteral("SELECT COALESCE(ENVIADO_TCE, '-') FROM CONPLA_TCE ORDER BY BALCO"));
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r.join(u' ');
  }
  // Types a month into column 0; the result tells whether the value was accepted.
  static bool digita(TFrmEnvio& f, int linha, const QString& mes) {
    return f.Modelo->setData(f.Modelo->index(linha, 0), mes, Qt::EditRole);
  }
};

TEST_F(Envio, MonthsAreStoredWithTwoDigitsAndShownWhenReopened) {
  auto f = abre();
  EXPECT_TRUE(f->PcPrincipal->tabBar()->isHidden());
  ASSERT_EQ(f->Modelo->rowCount(), 3);
  EXPECT_TRUE(digita(*f, 1, QStringLiteral("3")));
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("ENVIADO_TCE")), QStringLiteral("03"));
  EXPECT_TRUE(digita(*f, 0, QString()));
  EXPECT_TRUE(digita(*f, 2, QStringLiteral("12")));
  EXPECT_TRUE(caixas.boxes().isEmpty());
  // The edits are still held by the window; the table changes with btnOK.
  EXPECT_EQ(meses(), QStringLiteral("01 - -"));
  f->btnOK->click();
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text, QStringLiteral("Alteração Salva Com Sucesso!"));
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Aviso"));
  EXPECT_EQ(meses(), QStringLiteral("- 03 12"));
  EXPECT_FALSE(f->isVisible());
  auto g = abre();
  EXPECT_EQ(g->Modelo->Texto(2, QStringLiteral("ENVIADO_TCE")), QStringLiteral("12"));
  g->BtnFechar->click();
}

TEST_F(Envio, MonthOutsideTheYearIsRefusedAndEmptied) {
  auto f = abre();
  for (const char* mes : {"13", "0", "00"}) {
    // Each round checks box 0, so the box of the round before has to go.
    caixas.clear();
    EXPECT_FALSE(digita(*f, 0, QString::fromLatin1(mes))) << mes;
    ASSERT_EQ(caixas.boxes().size(), 1) << mes;
    EXPECT_EQ(caixas.boxes()[0].Text, QStringLiteral("O Mês deve ser entre 1 e 12"));
    EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Aviso"));
    EXPECT_EQ(f->Cds.FieldByName(QStringLiteral("ENVIADO_TCE")).AsString(), QString()) << mes;
    // The refusal leaves the record with an emptied month. Cancelling restores it before the next
    // value is tried, so the rounds do not affect each other.
    f->Cds.Cancel();
  }
  f->BtnFechar->click();
  EXPECT_EQ(meses(), QStringLiteral("01 - -"));
}

TEST_F(Envio, CancelAndCloseDropTheEdits) {
  auto f = abre();
  EXPECT_TRUE(digita(*f, 1, QStringLiteral("5")));
  // Drops the edit but leaves the window usable, which the next edit relies on.
  f->BtnCancel->click();
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("ENVIADO_TCE")), QString());
  EXPECT_TRUE(digita(*f, 2, QStringLiteral("6")));
  f->BtnFechar->click();
  EXPECT_EQ(meses(), QStringLiteral("01 - -"));
  auto g = abre();
  EXPECT_EQ(g->Modelo->Texto(2, QStringLiteral("ENVIADO_TCE")), QString());
  g->BtnFechar->click();
}

TEST_F(Envio, FiltersCompareWhatWasTyped) {
  auto f = abre();
  // Reads the grid anew at each call, so it reflects the filters set just before.
  const auto contas = [&f] {
    QStringList r;
    for (int i = 0; i < f->Modelo->rowCount(); ++i) r << f->Modelo->Texto(i, QStringLiteral("BALCO"));
    return r;
  };
  f->EdConta->setText(QStringLiteral("1111"));
  // The match is on the start of the code: 211110100 also contains 1111, but not at its beginning.
  EXPECT_EQ(contas(), QStringList({"111110100", "111110200"}));
  f->EdDesc->setText(QStringLiteral("10%"));
  EXPECT_EQ(f->EdDesc->text(), QStringLiteral("10%"));
  // Both filters apply together, and the description may match in the middle of the text.
  EXPECT_EQ(contas(), QStringList({"111110200"}));
  // Has to be emptied first, as 1111 would hide the account the next filter looks for.
  f->EdConta->clear();
  f->EdDesc->setText(QStringLiteral("pagar"));  // upper-cased
  EXPECT_EQ(contas(), QStringList({"211110100"}));
  f->EdDesc->setText(QStringLiteral("'"));
  // A lone quote is compared as text and found in no description, so the grid is empty.
  EXPECT_TRUE(contas().isEmpty());
  f->EdDesc->clear();
  EXPECT_EQ(contas().size(), 3);
  f->BtnFechar->click();
}

}  // namespace
