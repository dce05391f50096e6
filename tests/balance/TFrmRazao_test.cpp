// The ledger request form and the ledger print: the entry kinds offered, the
// kinds ticked for each month of the trial balance, and the printed blocks
// read back from the PDF, its signature block among them.
#include "balance/TFrmRazao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include "balance/TdmImprimeRazao.h"
#include "tests/balance/BalanceteFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// Posts journal entries, builds the ledger form over them and checks which entry kinds it offers,
// which it ticks for a month and what it prints. The form gets its header and signatures at
// construction, so cab_ must be complete before that. For a print, the account, dates and kinds
// are set, btnok writes the PDF to ArquivoPDF, and the test reads its text back.
class FormRazao : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    plano();
    cab_.CLNT1 = QStringLiteral("PREFEITURA MUNICIPAL DE TESTE");
    cab_.MEXER = QStringLiteral("2025");
  }
  QStringList marcados(TFrmRazao& f) {
    QStringList r;
    for (int i = 0; i < f.CheckListBox1->count(); ++i)
      if (f.CheckListBox1->item(i)->checkState() == Qt::Checked) r << f.CheckListBox1->item(i)->text();
    // Sorted as text, so expected lists put "33" before "4" and do not depend on the order in the
    // form.
    r.sort();
    return r;
  }
  TCabecalhoImpressao cab_;
};

TEST_F(FormRazao, TiposDoDiarioEMarcacaoPorMes) {
  partida(1, QDate(2025, 1, 1), 1, "111", "211", "1.00");
  partida(1, QDate(2025, 2, 1), 4, "111", "211", "1.00");
  partida(1, QDate(2025, 2, 1), 99, "111", "211", "1.00");
  partida(1, QDate(2025, 12, 31), 33, "111", "211", "1.00");
  partida(1, QDate(2025, 12, 31), 34, "111", "211", "1.00");
  // Built after the entries, because the list offers the kinds found in the journal.
  TFrmRazao f(*c_, cab_);
  // No entry of kind 2: no "2 - Saldos Orçamentários" item.
  QStringList itens;
  for (int i = 0; i < f.CheckListBox1->count(); ++i) itens << f.CheckListBox1->item(i)->text();
  itens.sort();
  EXPECT_EQ(itens, (QStringList{"1 - Saldos Iniciais", "33 - Encerramento Parcial(13)",
                                "34 - Encerramento Final(14)", "4 - Movimentação", "99 - Ajuste"}));
  EXPECT_EQ(f.REntidade(), 0);

  struct Caso {
    int mes, tag;
    QStringList marcados;
  };
  const Caso casos[] = {
      {3, 0, {"1 - Saldos Iniciais", "4 - Movimentação", "99 - Ajuste"}},
      {13, 13, {"33 - Encerramento Parcial(13)"}},
      {14, 14, {"34 - Encerramento Final(14)"}},
      {15, 15, itens},
  };
  // The same form goes through all months, so each call must also clear earlier ticks: month 14
  // has to untick the 33 left by month 13.
  for (const Caso& c : casos) {
    f.MarcaTiposDoMes(c.mes);
    EXPECT_EQ(f.Tag, c.tag) << c.mes;
    EXPECT_EQ(marcados(f), c.marcados) << c.mes;
  }
}

TEST_F(FormRazao, ImprimeSaldoAnteriorCredorEMovimentoDevedor) {
  // Opening -500.00 on 111, one debit of 200.00 in March; 112 has only an
  // opening balance and does not appear.
  partida(1, QDate(2025, 1, 1), 1, "211", "111", "500.00");
  partida(1, QDate(2025, 1, 1), 1, "112", "211", "40.00");
  partida(1, QDate(2025, 3, 5), 4, "111", "211", "200.00");
  // The centre block only.
  cab_.Assinaturas[1] = {true, QStringLiteral("MARIA CONTADORA"), QStringLiteral("CONTADORA"),
                         QStringLiteral("222.222.222-22")};
  QTemporaryDir dir;
  TFrmRazao f(*c_, cab_);
  f.ArquivoPDF = dir.filePath(QStringLiteral("razao.pdf"));
  // A prefix that covers both 111 and 112, so the absence of 112 comes from its lack of movement
  // and not from the filter.
  f.dbbalco->setText(QStringLiteral("11"));
  f.de->setDate(QDate(2025, 3, 1));
  f.ate->setDate(QDate(2025, 3, 31));
  // Ticks kind 1 as well as kind 4. The opening of 500.00 is of kind 1 and makes up the balance
  // before March.
  f.MarcaTiposDoMes(3);
  f.btnok->click();
  const QString t = TextoPdf(f.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("RAZÃO"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA MUNICIPAL DE TESTE")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("111 - F")), QStringLiteral("111 - F (C)"));
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("SALDO ANTERIOR")).endsWith(QStringLiteral("500,00 C")))
      << t.toStdString();
  // -500 + 200 = -300, printed without a sign and with C for credit.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("05/03/2025")),
            QStringLiteral("05/03/2025 1 HIST 200,00 0,00 300,00 C"));
  // The side is that of the movement alone: 200.00 of debit gives D although the balance stays C.
  EXPECT_TRUE(
      LinhaCom(t, QStringLiteral("MOVIMENTO PERIODO")).endsWith(QStringLiteral("200,00 0,00 200,00 D")));
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("SALDO ATUAL")).endsWith(QStringLiteral("300,00 C")));
  EXPECT_FALSE(t.contains(QStringLiteral("112 - P")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA CONTADORA"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("CPF: 222.222.222-22")));
}

TEST_F(FormRazao, SemLancamentosImprimeRelatorioEmBranco) {
  QTemporaryDir dir;
  TFrmRazao f(*c_, cab_);
  f.ArquivoPDF = dir.filePath(QStringLiteral("vazio.pdf"));
  f.dbbalco->setText(QStringLiteral("111"));
  // No entries at all still gives a PDF with the title, but without any account block.
  f.btnok->click();
  const QString t = TextoPdf(f.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("RAZÃO")));
  EXPECT_FALSE(t.contains(QStringLiteral("SALDO ANTERIOR")));
}

}  // namespace
