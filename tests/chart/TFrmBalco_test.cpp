// The chart-maintenance window: a Voded installation only browses; an RS
// installation inserts under a chosen parent, changes and deletes, with the
// refusals shown through the message service; the window is one of the
// base maintenance windows (its page view under its own class name); its
// print takes the header and footer of its own client database's row, and
// the lookup it opens shows the MS detail column for E-Sfinge.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <ostream>

#include "chart/UBalco.h"
#include "chart/Ulocalizabalco.h"
#include "chart/UimprimePlano.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/ui/TEvGradient.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfTexto.h"
#include "tests/support/TestDatabase.h"

// Drives TFrmBalco by calling its button handlers against a new test database, then checks the
// recorded messages, the widgets and the rows left in CONPLA_TCE. The lookup and print dialogs are
// reached through function members such as ExecutaLocaliza and ExecutaImpressao, which the tests
// replace to act as the user and to inspect the dialog while it exists. Each test passes the state
// and year that select the behaviour it needs. Tests that work on the grid or on accounts call
// FormShow first, and Localiza makes an account current before it is changed or deleted.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

class JanelaBalco : public testing::Test {
 protected:
  // The first account has no USUARIO, which makes it a standard one. The second carries 'T', as
  // accounts inserted through the window do, so a deletion gets past the ownership check and is
  // stopped by its CONDIA_TCE entry instead.
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    for (const char* sql : {
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('111110000000000', 'CAIXA E BANCOS', 'S')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C, USUARIO) VALUES ('111110100000000', "
             "'CAIXA', 'A', 'P', 'D', 'T')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, DEBIT, CREDI) VALUES (1, '111110100000000', 5, "
             "0)",
         })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  // Gives each account as BALCO/USUARIO/TITCO, ordered by number so that lists can be compared
  // whole. An account without USUARIO shows two slashes in a row.
  QStringList contas() {
    QStringList r;
    TFDQuery q(c_.get());
    q.Open("SELECT BALCO, USUARIO, TITCO FROM CONPLA_TCE ORDER BY BALCO");
    for (; !q.Eof(); q.Next())
      r << q.Fields(0).AsString().trimmed() + u'/' + q.Fields(1).AsString().trimmed() + u'/' +
               q.Fields(2).AsString().trimmed();
    q.Close();
    return r;
  }

  // Members are destroyed in reverse order: the connection goes before the database it came from,
  // and the recorder outlives both.
  MessageRecorder msgs_;
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

TEST_F(JanelaBalco, JanelaBaseDaManutencao) {
  TFrmBalco f(*c_, {"BA", 2025, "S", "", false});
  TFormBase* base = &f;
  // Shown, the page view names the window's own class.
  EXPECT_STREQ(base->metaObject()->className(), "TFrmBalco");
  // Qt reports a child as visible only while its window is shown, so the check on BtnSair depends
  // on this call.
  f.show();
  EXPECT_EQ(f.lblTitulo->text(), QStringLiteral("   CADASTRO DE PLANO DE CONTAS"));
  EXPECT_EQ(f.PnTitulo, f.findChild<TEvGradient*>(QStringLiteral("PnTitulo")));
  // The base window's buttons are the window's own.
  EXPECT_EQ(f.BtnOk, f.findChild<QPushButton*>(QStringLiteral("btnOK")));
  EXPECT_TRUE(f.BtnSair->isVisible());
  f.BtnSair->click();
  EXPECT_FALSE(f.isVisible());
  EXPECT_EQ(f.result(), 2);
}

TEST_F(JanelaBalco, VodedSoConsultaLocalizaEImprime) {
  TFrmBalco f(*c_, {"BA", 2025, "S", "", false});
  int impressoes = 0;
  f.Imprime = [&] { ++impressoes; };
  // Stands in for the lookup dialog: the returned number is the account the user would have
  // picked, and the window must make it current.
  f.ExecutaLocaliza = [](Tfrmlocalizabalco&) { return QStringLiteral("111110100000000"); };
  f.FormShow();
  const QStringList antes = contas();
  f.BtnIncluir_Click();
  f.BtnAlterar_Click();
  f.BtnExcluir_Click();
  EXPECT_EQ(
      msgs_.texts(),
      QStringList({QString::fromUtf8("Não é permitida a inclusão de novas contas! Plano de contas fechado "
                                     "para inclusão!"),
                   QString::fromUtf8("Não é permitida a alteração de contas! Plano de contas fechado para "
                                     "alteração!"),
                   QString::fromUtf8("Não é permitida a exclusão de contas! Plano de contas fechado para "
                                     "exclusão!")}));
  EXPECT_EQ(contas(), antes);
  EXPECT_FALSE(f.BtnOk->isEnabled());
  f.BtnLocalizar_Click();
  ASSERT_TRUE(f.Atual());
  EXPECT_EQ(f.Atual()->BALCO, "111110100000000");
  f.BtnImprimir_Click();
  EXPECT_EQ(impressoes, 1);
}

// The class colours of the rows and the title row of a class.
TEST_F(JanelaBalco, CoresDasClasses) {
  c_->ExecSQL("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('200000000000000', 'PASSIVO', 'S')");
  c_->ExecSQL(
      "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('410000000000000', 'RECEITAS CORRENTES', 'A')");
  TFrmBalco f(*c_, {"BA", 2025, "S", "", false});
  f.FormShow();
  // Finds a row by the account number in column 0 and returns its title cell. It gives null when
  // there is no such row, so the results are asserted before their colours are read.
  auto linha = [&](const char* balco) {
    for (int l = 0; l < f.DBGrid1->rowCount(); ++l)
      if (f.DBGrid1->item(l, 0)->text() == QLatin1String(balco)) return f.DBGrid1->item(l, 1);
    return static_cast<QTableWidgetItem*>(nullptr);
  };
  ASSERT_TRUE(linha("200000000000000") && linha("410000000000000") && linha("111110100000000"));
  // The first digit selects the text colour: green for 2, teal for 4, black for 1. PASSIVO, the
  // title row of class 2, is also bold and italic, while the class 4 account keeps the normal
  // weight.
  EXPECT_EQ(linha("200000000000000")->foreground().color(), QColor(0, 128, 0));
  EXPECT_TRUE(linha("200000000000000")->font().bold() && linha("200000000000000")->font().italic());
  EXPECT_EQ(linha("200000000000000")->background().color(), QColor(0xF7, 0xDE, 0x9C));
  EXPECT_EQ(linha("410000000000000")->foreground().color(), QColor(0, 128, 128));
  EXPECT_FALSE(linha("410000000000000")->font().bold());
  EXPECT_EQ(linha("410000000000000")->background().color(), QColor(0xEF, 0xEF, 0xE6));
  EXPECT_EQ(linha("111110100000000")->foreground().color(), QColor(Qt::black));
}

TEST_F(JanelaBalco, InclusaoSobOPaiEscolhidoEExclusaoRecusada) {
  TFrmBalco f(*c_, {"RS", 2025, "S", "", false});
  QStringList filtro;
  // The filter is copied out while the dialog exists. It must offer 111110000000000 alone as a
  // parent, leaving out CAIXA, which is of type A.
  f.ExecutaLocaliza = [&](Tfrmlocalizabalco& l) {
    filtro = l.FFilterDataSet;
    return QStringLiteral("111110000000000");
  };
  f.FormShow();
  f.BtnIncluir_Click();
  EXPECT_EQ(filtro, QStringList({"111110000000000"}));
  ASSERT_EQ(f.Acao, u'I');
  EXPECT_EQ(f.E[5]->text(), "02");  // CAIXA holds 01
  // The RS number has 15 digits: five boxes of one digit and five of two end at E[9], so E[10] is
  // not needed.
  EXPECT_FALSE(f.E[9]->isHidden());
  EXPECT_TRUE(f.E[10]->isHidden());
  // The parent 1.1.1.1.0 fills groups 1 to 4: those and group 5 are locked.
  for (int i = 0; i < 12; ++i) EXPECT_EQ(f.E[i]->isEnabled(), i > 4) << i;
  // A refused save must leave the insertion open, because the same window saves after the title is
  // filled in.
  EXPECT_FALSE(f.BtnOk_Click());
  EXPECT_EQ(msgs_.texts().last(), QString::fromUtf8("Descrição devem ser preenchido! Verifique!"));
  f.EdTitco->setText("BANCOS");
  // The locked boxes give 11111 and E[5] gives 02; zeros fill the rest, making 111110200000000.
  // The new row gets USUARIO 'T', which later allows its deletion.
  ASSERT_TRUE(f.BtnOk_Click());
  EXPECT_EQ(contas(), QStringList({"111110000000000//CAIXA E BANCOS", "111110100000000/T/CAIXA",
                                   "111110200000000/T/BANCOS"}));

  // The account with journal entries stays; its confirmation was answered OK.
  ASSERT_TRUE(f.Localiza("111110100000000"));
  msgs_.clear();
  // The confirmation comes first and the journal entries are checked after it, so two messages are
  // expected in this order.
  f.BtnExcluir_Click();
  EXPECT_EQ(msgs_.texts(),
            QStringList({"Excluir Codigo Patrimonial?",
                         QString::fromUtf8("Não pode ser eliminada! Esse Codigo Patrimonial possui "
                                           "lançamentos")}));
  ASSERT_TRUE(f.Localiza("111110200000000"));
  msgs_.clear();
  // The answer serves one question only: the first click is cancelled and keeps three accounts,
  // and the second falls back to OK and deletes.
  msgs_.answer(mrCancel);
  f.BtnExcluir_Click();
  EXPECT_EQ(contas().size(), 3);
  f.BtnExcluir_Click();
  EXPECT_EQ(contas().size(), 2);
  // A standard account cannot be deleted.
  ASSERT_TRUE(f.Localiza("111110000000000"));
  msgs_.clear();
  // Ownership is checked before the confirmation, so the refusal is the only message.
  f.BtnExcluir_Click();
  EXPECT_EQ(msgs_.texts(),
            QStringList({QString::fromUtf8("Não é permitida a exclusão de contas que não foram "
                                           "inseridas pelo próprio usuário! Exclusão cancelada!")}));
}

TEST_F(JanelaBalco, AlteracaoDeContaPadraoSoMudaOTipo) {
  TFrmBalco f(*c_, {"RS", 2025, "S", "", false});
  f.FormShow();
  ASSERT_TRUE(f.Localiza("111110000000000"));
  f.BtnAlterar_Click();
  ASSERT_EQ(msgs_.texts().size(), 1);
  EXPECT_TRUE(msgs_.texts()[0].startsWith(
      QString::fromUtf8("A conta a ser alterada é uma conta padrão do plano de contas SIAPC.")));
  EXPECT_FALSE(f.EdTitco->isEnabled());
  EXPECT_TRUE(f.CbTipo->isEnabled());
  ASSERT_TRUE(f.BtnOk_Click());
  // Saving the standard account keeps its title and sets USUARIO to 'A', unlike the 'T' of an
  // inserted account.
  EXPECT_EQ(contas().first(), "111110000000000/A/CAIXA E BANCOS");
}

TEST_F(JanelaBalco, ImpressaoComCabecalhoERodapeDaPropriaBaseDoCliente) {
  // Both clients have the same state and year, so only the DB filter tells them apart. The row of
  // DB 0 is inserted first, to expose a header or footer read without that filter.
  for (const char* sql : {
           "INSERT INTO CADCLI (DB, EST, MEXER, CLNT1, ENDERE, CGC, RODAPE) VALUES (0, 'BA', '2025', "
           "'PREFEITURA DE OUTRA BASE', 'RUA ZERO', '00.000.000/0001-00', 'RODAPE DA OUTRA BASE')",
           "INSERT INTO CADCLI (DB, EST, MEXER, CLNT1, ENDERE, CGC, RODAPE) VALUES (1, 'BA', '2025', "
           "'CAMARA DE TESTE', 'RUA UM', '11.222.333/0001-81', 'Sistema KALO - rodape da camara')",
       })
    c_->ExecSQL(QString::fromLatin1(sql));
  TFrmBalco f(*c_, {"BA", 2025, "S", "", false});
  f.FiltroCliente = QStringLiteral("  WHERE DB = 1 ");  // the data module's filter of client database 1
  QTemporaryDir dir;
  const QString pdf = dir.filePath("plano.pdf");
  QString titulo;
  // Plays the user in the print dialog. The file path and the plan must be set before the click,
  // which writes the PDF read back below.
  f.ExecutaImpressao = [&](TFrmimprimeplano& j) {
    j.FormShow();
    titulo = j.windowTitle();
    j.ArquivoPDF = pdf;
    j.CbPlano->setCurrentText(QStringLiteral("TODOS"));
    j.BtnImprimir->click();
  };
  f.BtnImprimir_Click();
  EXPECT_TRUE(titulo.startsWith(QString::fromUtf8("Diário Razão (")));
  const QString texto = TextoPdf(pdf);
  EXPECT_TRUE(texto.contains("CAMARA DE TESTE"));
  EXPECT_TRUE(texto.contains("11.222.333/0001-81"));
  EXPECT_TRUE(texto.contains("Sistema KALO - rodape da camara"));
  // These words occur in both the name and the footer of the DB 0 client, so one check covers the
  // two.
  EXPECT_FALSE(texto.contains("OUTRA BASE"));
  EXPECT_TRUE(texto.contains("CAIXA E BANCOS"));
}

TEST_F(JanelaBalco, LocalizarDoESfingeMostraODetalhamentoP) {
  // The E-Sfinge key stays empty, so the year alone decides: column 7 is hidden for MS in 2024 and
  // shown in 2025. The handler returns an empty string, as no account needs to be chosen.
  for (const bool esfinge : {false, true}) {
    TFrmBalco f(*c_, {"MS", esfinge ? 2025 : 2024, "S", "", false});
    bool oculta = false;
    f.ExecutaLocaliza = [&](Tfrmlocalizabalco& l) {
      oculta = l.Grade->isColumnHidden(7);
      return QString();
    };
    f.FormShow();
    f.BtnLocalizar_Click();
    EXPECT_EQ(oculta, !esfinge);
  }
}

}  // namespace
