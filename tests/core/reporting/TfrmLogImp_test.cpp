// Print-log viewer: the switch of the module parameter, the origin filter,
// the newest-first order and the searches with bound texts and dates.
#include "core/reporting/TfrmLogImp.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QLineEdit>
#include <QStandardItemModel>

namespace {

class LogImpTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    // Stores one log row. The date is parsed from ISO text and bound as a date value, so the
    // stored value does not depend on a regional format.
    auto linha = [this](const char* sistema, const char* origem, const QString& desc, const char* usuario,
                        const char* data) {
      exec(QStringLiteral(
               "INSERT INTO LOGIMPRESSAO (PK_LOGIMPRESSAO, SISTEMA, ORIGEM, DESCRICAO, USUARIO, DATA) "
               "VALUES (-1, :P0, :P1, :P2, :P3, :P4)"),
           {QString::fromLatin1(sistema), QString::fromLatin1(origem), desc, QString::fromLatin1(usuario),
            QDateTime::fromString(QString::fromLatin1(data), Qt::ISODate)});
    };
    // The dates go in as 10, 12 and 11 March, so newest first differs from the order of insertion
    // and from its reverse.
    linha("KALO8", "FrmRazao", QStringLiteral("Razão de março"), "MARIA", "2025-03-10T09:00:00");
    linha("KALO8", "FrmRazao", QStringLiteral("Razão d'água"), "JOSE", "2025-03-12T15:30:00");
    linha("KALO8", "FrmPlano", QStringLiteral("Plano de contas"), "MARIANA", "2025-03-11T08:00:00");
    // This row is the newest, has a matching origin and a matching user, and differs just in its
    // system. It would come first in several lists if that filter were missing.
    linha("OUTRO", "FrmRazao", QStringLiteral("De outro sistema"), "MARIA", "2025-03-13T08:00:00");
  }
  // Writes the parameter row that turns the log on. It has to run before `Inicia`, which decides
  // whether the viewer shows anything.
  void liga() {
    exec(
        QStringLiteral("INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) "
                       "VALUES (-1, 0, 'CONTAS', 'UTILIZA_LOG_IMP', 'S')"));
  }
  // Reads column 1 from top to bottom, so comparing the result checks the order as well as the
  // rows.
  static QStringList descricoes(TfrmLogImp& w) {
    QStringList out;
    for (int i = 0; i < w.cdsLog->rowCount(); ++i) out << w.cdsLog->item(i, 1)->text();
    return out;
  }
};

// No parameter row exists here, and a missing parameter counts as switched off.
TEST_F(LogImpTest, SwitchedOffTheViewerSaysSoAndShowsNothing) {
  TfrmLogImp w(*dm);
  EXPECT_FALSE(w.Inicia());
  EXPECT_EQ(mensagens.texts(),
            QStringList{QStringLiteral("O log de impressão esta desativado nas Configurações Gerais!")});
  EXPECT_EQ(w.cdsLog->rowCount(), 0);
}

TEST_F(LogImpTest, AnOriginShowsOnlyItsRowsNewestFirst) {
  liga();
  TfrmLogImp w(*dm);
  // The blanks around the name have to be removed before comparing, or no row would match.
  w._Origem = QStringLiteral(" FrmRazao ");
  ASSERT_TRUE(w.Inicia());
  EXPECT_EQ(descricoes(w), (QStringList{QStringLiteral("Razão d'água"), QStringLiteral("Razão de março")}));

  // Without an origin the rows of all origins appear, but still just those of this system: three
  // of the four.
  TfrmLogImp todas(*dm);
  ASSERT_TRUE(todas.Inicia());
  EXPECT_EQ(descricoes(todas).size(), 3);
}

TEST_F(LogImpTest, SearchesUseTheTypedTextsAndDates) {
  liga();
  TfrmLogImp w(*dm);
  ASSERT_TRUE(w.Inicia());
  // The user is matched by part of the name: MARIA also finds MARIANA, whose row is a day newer
  // and so comes first.
  w.edtUsuario->setText(QStringLiteral("MARIA"));
  w.btnLocalizar_Click();
  EXPECT_EQ(descricoes(w),
            (QStringList{QStringLiteral("Plano de contas"), QStringLiteral("Razão de março")}));

  w.edtUsuario->clear();
  // The apostrophe would end a text pasted into the statement. The match also works in the middle
  // of a description.
  w.edtDescricao->setText(QStringLiteral("d'água"));
  w.btnLocalizar_Click();
  EXPECT_EQ(descricoes(w), QStringList{QStringLiteral("Razão d'água")});

  w.edtDescricao->clear();
  // A start date alone means that one day: the row of 12 March stays out.
  w.edtDe->setText(QStringLiteral("11/03/2025"));
  w.btnLocalizar_Click();
  EXPECT_EQ(descricoes(w), QStringList{QStringLiteral("Plano de contas")});

  // Both ends are included, and the last day counts in full: the row of 12 March at 15:30 is
  // found.
  w.edtAte->setText(QStringLiteral("12/03/2025"));
  w.btnLocalizar_Click();
  EXPECT_EQ(descricoes(w), (QStringList{QStringLiteral("Razão d'água"), QStringLiteral("Plano de contas")}));

  // 31 February does not exist. The rows of the previous search are cleared, so they cannot pass
  // for the answer to this one.
  w.edtDe->setText(QStringLiteral("31/02/2025"));
  w.btnLocalizar_Click();
  EXPECT_EQ(w.cdsLog->rowCount(), 0);
  EXPECT_TRUE(mensagens.texts().last().startsWith(QStringLiteral("Data inválida!")));
}

}  // namespace
