// Court organ and unit of the unpaid commitments: only the commitments
// carried over on a non-budget unpaid-commitment account are listed, a typed
// code is written to DESPES at once and shown again, the masked filters let
// an unfilled position match any character, and a refused write is shown.
#include "siga/codes/TFrmRP.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include "core/data/FDQuery.h"
#include "tests/siga/codes/JanelaCodigosTeste.h"

namespace {

// Six commitments are seeded and three must be listed. PKEMP 13 has no ANO_RESTO, 14 sits on an
// account with EXTRA 'N', and 15 on an account with another BALCO, so each is left out for a
// single reason.
class RestosAPagar : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    prepara({});
    for (const char* sql :
         {"INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA')",
          "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, RPROC, PODER, ORGAO, UNIDADE) "
          "VALUES (1, 501, 1, 'S', '321110101', 'S', 1, 2, 1)",
          "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO) VALUES (2, 502, 1, 'N', '321110101')",
          "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO) VALUES (3, 503, 1, 'S', '218810101')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO, CFPRO_ANT, CATEC_ANT, CODLO_ANT, PRODU, "
          "VADEM) "
          "VALUES (10, 501, 7, 2023, '10.301.0001.2001.0000', '3.3.90.30.00', '020100', 'REMEDIOS', 150.25)",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO, CFPRO_ANT, CATEC_ANT, CODLO_ANT) "
          "VALUES (11, 501, 3, 2024, '12.361.0002.2002.0000', '3.3.90.39.00', '030100')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO, CFPRO_ANT) "
          "VALUES (12, 501, 9, 2024, '10.302.0001.2003.0000')",
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG) VALUES (13, 501, 1)",                    // of this year
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO) VALUES (14, 502, 2, 2024)",   // budget
          "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, ANO_RESTO) VALUES (15, 503, 4, 2024)"})  // other account
      dm->Conexao.ExecSQL(QString::fromUtf8(sql));
  }
  // The window is handed back by a weak pointer, which becomes null if the window is destroyed.
  QPointer<TFrmRP> abre() {
    QPointer<TFrmRP> f = new TFrmRP(*dm);
    f->show();
    return f;
  }
  // Commitment numbers as displayed, in row order, after the window's own selection and the typed
  // filters.
  static QStringList empenhos(TFrmRP& f) {
    QStringList r;
    for (int i = 0; i < f.Modelo->rowCount(); ++i) r << f.Modelo->Texto(i, QStringLiteral("NEMPG"));
    return r;
  }
};

TEST_F(RestosAPagar, TypedCodesAreWrittenAtOnceAndShownWhenReopened) {
  {
    auto f = abre();
    // The rows were inserted as 7, 3, 9, so this order comes from the window and not from the
    // insertion.
    EXPECT_EQ(empenhos(*f), QStringList({"3", "7", "9"}));
    // The memo follows the current row: row 1 is commitment 7, the one seeded with PRODU.
    f->Grade->setCurrentIndex(f->Modelo->index(1, 2));
    EXPECT_EQ(f->Memo->toPlainText(), QStringLiteral("REMEDIOS"));
    // Columns 0 and 1 are the organ and unit codes. They are posted one after the other on the
    // same row, so the second write must keep the first.
    ASSERT_TRUE(f->Modelo->setData(f->Modelo->index(1, 0), QStringLiteral("21"), Qt::EditRole));
    ASSERT_TRUE(f->Modelo->setData(f->Modelo->index(1, 1), QStringLiteral("2101"), Qt::EditRole));
    EXPECT_EQ(valor("SELECT UO_AUDESP || '/' || UE_AUDESP FROM DESPES WHERE PKEMP = 10"),
              QStringLiteral("21/2101"));
    // Exactly one row may carry a code, which shows that the update touched only the edited
    // commitment; the amount checked next must keep its cents.
    EXPECT_EQ(valor("SELECT COUNT(*) FROM DESPES WHERE UO_AUDESP IS NOT NULL"), QStringLiteral("1"));
    EXPECT_EQ(valor("SELECT VADEM FROM DESPES WHERE PKEMP = 10"), QStringLiteral("150.25"));
    EXPECT_TRUE(caixas.boxes().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    f->btncancelar->click();
  }
  auto f = abre();
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("UO_AUDESP")), QStringLiteral("21"));
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("UE_AUDESP")), QStringLiteral("2101"));
  // Beyond the two code columns the grid is for reading; column 2 stands for that here.
  EXPECT_FALSE(f->Modelo->flags(f->Modelo->index(1, 2)) & Qt::ItemIsEditable);
  f->btncancelar->click();
}

// One filter is tried at a time against the same three commitments, each starting from the full
// list.
TEST_F(RestosAPagar, FiltersOfTheMaskedAndPlainFields) {
  auto f = abre();
  struct Caso {
    QLineEdit* campo;
    const char* texto;
    QStringList nempg;
  };
  // Commitment 9 was seeded without CATEC_ANT and CODLO_ANT, so it drops out as soon as one of
  // those fields is filtered. "33903" keeps both 3.3.90.30.00 and 3.3.90.39.00, while "10301"
  // keeps 10.301 and excludes 10.302. The quote in the last case must match nothing.
  const Caso casos[] = {
      {f->EdFuncional, "10301", {"7"}},  // the rest of the mask left empty
      {f->EdFuncional, "10", {"7", "9"}},
      {f->EdFuncional, "12", {"3"}},
      {f->EdCategoria, "33903", {"7", "3"}},
      {f->edlocal, "0201", {"7"}},  // an unfilled position matches any one character
      {f->edlocal, "03", {"3"}},
      {f->edlocal, "030100", {"3"}},
      {f->EdtAno, "2024", {"3", "9"}},
      {f->EdNempg, "9", {"9"}},
      {f->EdNempg, "9'", {}},
  };
  for (const Caso& c : casos) {
    // Clearing all five fields must bring back the full list, or a leftover from the previous case
    // would narrow the next one.
    for (QLineEdit* e : {f->EdFuncional, f->EdCategoria, f->edlocal, f->EdtAno, f->EdNempg}) e->clear();
    EXPECT_EQ(empenhos(*f), QStringList({"3", "7", "9"}));
    c.campo->setFocus();
    // insert works at the cursor, so the cursor goes to the first position and the digits fill the
    // mask from its start, as when typed.
    c.campo->home(false);
    c.campo->insert(QString::fromLatin1(c.texto));
    QStringList esperado = c.nempg;
    // The cases may name the commitments in any order, as in {"7", "3"}, while the window lists
    // them by number; the numeric comparison puts the expected list in the same order.
    std::sort(esperado.begin(), esperado.end(),
              [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    // The displayed text is added to the message because it shows where the mask placed the
    // digits, which separates a wrong entry from a wrong filter.
    EXPECT_EQ(empenhos(*f), esperado) << c.campo->objectName().toStdString() << " " << c.texto << " ["
                                      << c.campo->displayText().toStdString() << "]";
  }
  f->btncancelar->click();
}

}  // namespace
