// The account lookup on a small chart: each search control, the typed texts
// with quotes found literally, the balance from the journal, and the window
// (the code typed in the chart mask, the column of the MS detail, the arrows
// between the search fields).
#include "chart/Ulocalizabalco.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <ostream>

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "tests/support/TestDatabase.h"

// Tests the account search first through TLocalizaBalco and then through its window. The fixture
// inserts five accounts and two journal rows, and the query tests fill a TPesquisaBalco and
// compare the codes found, in order. The window tests call FormShow before using the fields, then
// the search handler, and read the answer from the grid, Contas or BalcoEscolhido. Whatever
// restricts the window, such as the caller's list or the chart mask, is set before FormShow.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

class Localiza : public testing::Test {
 protected:
  // The rows differ where the filters must tell them apart: GRUPO is empty in one and null in
  // another, IDENTIFICADOR_SUP_FINAN is F, P or null, and two texts hold an apostrophe, doubled
  // here as SQL requires.
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    for (
        const char* sql : {
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('1000000', 'ATIVO', 'S', '')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, IDENTIFICADOR_SUP_FINAN, ESPECIFIC) VALUES "
            "('1111101', 'CAIXA D''AGUA', 'A', 'P', 'F', '(6) Domicilio')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, IDENTIFICADOR_SUP_FINAN) VALUES "
            "('1111102', 'BANCOS', 'A', 'P', 'P')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, USUARIO) VALUES ('5111101', 'PREVISAO', 'A', "
            "'O', 'T')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('9''1', 'ASPAS', 'A', NULL)",
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DEBIT, CREDI) VALUES (1, '1111101', 1, 100, "
            "30)",
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DEBIT, CREDI) VALUES (2, '1111101', 2, 50, 0)",
        })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  // Reduces the accounts to their codes but keeps the order of the result, so the comparisons also
  // check the sorting by code.
  QStringList procura(const TPesquisaBalco& p) {
    QStringList r;
    for (const TContaLocalizada& c : TLocalizaBalco(*c_).Procura(p)) r << c.BALCO;
    return r;
  }

  std::unique_ptr<TestDatabase> db_;
  // Closed before the database it uses, since members are destroyed in reverse order of
  // declaration.
  std::unique_ptr<TFDConnection> c_;
};

TEST_F(Localiza, CadaControleDaPesquisa) {
  struct Caso {
    const char* nome;
    TPesquisaBalco p;
    QStringList esperado;
  };
  // Left as constructed, a search has no criterion: `tudo` must bring all five accounts.
  TPesquisaBalco tudo, codigo, palavras, sistema, isf, especific, contas;
  codigo.codigo = "1111";
  // The semicolon separates words, which are found in CAIXA D'AGUA although typed in lower case
  // and not adjacent there.
  palavras.descricao = "caixa;agua";
  sistema.sistema = "P";  // GRUPO '' also passes, a null GRUPO does not
  // Unlike the system filter, this one lets no account with a null value through: only 1111102
  // holds P.
  isf.isf = "P";
  especific.especific = "(6) Domicilio";
  contas.contas = {"1111102", "9'1"};
  const Caso casos[] = {
      {"vazia", tudo, {"1000000", "1111101", "1111102", "5111101", "9'1"}},
      {"prefixo", codigo, {"1111101", "1111102"}},
      {"palavras", palavras, {"1111101"}},
      {"sistema", sistema, {"1000000", "1111101", "1111102"}},
      {"isf", isf, {"1111102"}},
      {"detalhamento", especific, {"1111101"}},
      {"contas do chamador", contas, {"1111102", "9'1"}},
  };
  // The name of the case goes into the failure message, as the loop shares one line among all of
  // them.
  for (const Caso& c : casos) EXPECT_EQ(procura(c.p), c.esperado) << c.nome;
}

TEST_F(Localiza, TextosComAspasSaoProcuradosLiteralmente) {
  TPesquisaBalco p;
  p.descricao = "caixa d'agua";
  EXPECT_EQ(procura(p), QStringList({"1111101"}));
  // Each search starts from an empty object; a criterion left from the previous one could empty
  // the result by itself and hide an error.
  p = {};
  p.codigo = "9'";
  EXPECT_EQ(procura(p), QStringList({"9'1"}));
  p = {};
  // Taken as a prefix this matches no code; taken as SQL, the OR would bring accounts back.
  p.codigo = "1' OR '1'='1";
  EXPECT_TRUE(procura(p).isEmpty());
  p = {};
  p.especific = "x' OR ESPECIFIC IS NULL OR '1'='1";
  EXPECT_TRUE(procura(p).isEmpty());
  p = {};
  p.contas = {"1111101') OR ('1'='1"};
  EXPECT_TRUE(procura(p).isEmpty());
}

TEST_F(Localiza, SaldoDoDiarioPorEntidade) {
  TPesquisaBalco p;
  p.codigo = "1111101";
  // Captures p by reference, so each call searches with the fields as they are then. A result
  // other than one account also reads as "sem saldo".
  auto saldo = [&]() {
    const QVector<TContaLocalizada> r = TLocalizaBalco(*c_).Procura(p);
    return r.size() == 1 && r[0].temSaldo ? r[0].SALDODIARIO.toString(2) : QStringLiteral("sem saldo");
  };
  p.entidade = "1";
  EXPECT_EQ(saldo(), "sem saldo");  // the entity counts only with the balance asked for
  p.mostraSaldo = true;
  // Debit less credit in entity 1: 100 - 30 = 70.
  EXPECT_EQ(saldo(), "70.00");
  p.entidade.clear();
  // Without an entity the journal rows of both are added: 70 + 50 = 120.
  EXPECT_EQ(saldo(), "120.00");
}

TEST_F(Localiza, JanelaRestritaPeloChamadorMostraSaldoEDevolveAEscolhida) {
  Tfrmlocalizabalco f(*c_);
  // Given before FormShow, which runs the first search: the grid already holds these two accounts,
  // with the balance turned on.
  f.FFilterDataSet = {"1111101", "1111102"};
  f.FormShow();
  EXPECT_TRUE(f.ChkSaldo->isChecked());
  EXPECT_FALSE(f.Grade->isColumnHidden(8));
  ASSERT_EQ(f.Grade->rowCount(), 2);
  // No entity was typed, so this is the sum over entities 1 and 2.
  EXPECT_EQ(f.Grade->item(0, 8)->text(), "120.00");
  f.EdDescricao->setText("banc");
  f.BtnProcurar_Click();
  ASSERT_EQ(f.Grade->rowCount(), 1);
  // No row is selected by the test; confirming takes the single account left by the search.
  f.BtnConfirmar_Click();
  EXPECT_EQ(f.result(), QDialog::Accepted);
  EXPECT_EQ(f.BalcoEscolhido(), "1111102");
}

TEST_F(Localiza, CodigoDigitadoNaMascaraDoPlano) {
  const QString antes = MascaraPlano;
  MascaraPlano = QStringLiteral("!9.9.9.9.9.99.99.99.99;0;_");
  {
    Tfrmlocalizabalco f(*c_);
    f.FormShow();
    EXPECT_FALSE(f.EdCodigo->inputMask().isEmpty());
    f.EdCodigo->setFocus();
    // Typing starts at the first place of the mask, so the four digits fill the first four levels.
    f.EdCodigo->setCursorPosition(0);
    for (const char* tecla : {"1", "1", "1", "1"}) {
      // Sent as key events so that the digits pass through the field's input mask, as typing does.
      QKeyEvent k(QEvent::KeyPress, Qt::Key_1, Qt::NoModifier, QString::fromLatin1(tecla));
      QApplication::sendEvent(f.EdCodigo, &k);
    }
    EXPECT_TRUE(f.EdCodigo->displayText().startsWith(QStringLiteral("1.1.1.1._")));
    f.BtnProcurar_Click();
    QStringList achadas;
    for (const TContaLocalizada& c : f.Contas()) achadas << c.BALCO;
    // The search uses 1111, without the mask's dots and blanks; with them no stored code would
    // match.
    EXPECT_EQ(achadas, QStringList({"1111101", "1111102"}));
    EXPECT_EQ(f.EdCodigo->displayText(), QStringLiteral("_._._._._.__.__.__.__"));  // emptied, the mask kept
    f.BtnProcurar_Click();
    EXPECT_EQ(f.Contas().size(), 5);  // an empty code field filters nothing
  }
  // The mask is global, so it goes back for the other tests once the window is gone.
  MascaraPlano = antes;
}

TEST_F(Localiza, DetalhamentoPSoParaOESfingeDeMS) {
  c_->ExecSQL(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC_P = '(2) Fonte' WHERE BALCO = '1111102'"));
  Tfrmlocalizabalco outros(*c_);
  outros.FormShow();
  EXPECT_TRUE(outros.Grade->isColumnHidden(7));
  // The third argument turns on the MS column; the window above leaves it at its default and hides
  // column 7.
  Tfrmlocalizabalco ms(*c_, nullptr, true);
  ms.FormShow();
  EXPECT_FALSE(ms.Grade->isColumnHidden(7));
  EXPECT_EQ(ms.Grade->horizontalHeaderItem(7)->text(), QStringLiteral("Detalhamento P"));
  // Rows follow the code order, 1000000, 1111101, 1111102, so the updated account is at index 2.
  EXPECT_EQ(ms.Grade->item(2, 7)->text(), QStringLiteral("(2) Fonte"));
}

TEST_F(Localiza, SetasAndamEntreOsCamposDaPesquisa) {
  Tfrmlocalizabalco f(*c_);
  f.show();
  // Focuses the field, sends it the arrow and returns the child that then holds the window's
  // focus.
  auto seta = [&](QWidget* campo, Qt::Key tecla) {
    campo->setFocus();
    QKeyEvent k(QEvent::KeyPress, tecla, Qt::NoModifier);
    QApplication::sendEvent(campo, &k);
    return f.focusWidget();
  };
  EXPECT_EQ(seta(f.EdCodigo, Qt::Key_Down), f.EdDescricao);
  EXPECT_EQ(seta(f.EdDescricao, Qt::Key_Up), f.EdCodigo);
  EXPECT_EQ(seta(f.EdDescricao, Qt::Key_Down), f.CbSistema);
  // Up and Down follow one chain of fields, in which EdEntidade sits between CbEspecific and
  // CbISF; a field put between them changes these answers.
  EXPECT_EQ(seta(f.EdEntidade, Qt::Key_Up), f.CbEspecific);
  EXPECT_EQ(seta(f.EdEntidade, Qt::Key_Down), f.CbISF);
}

}  // namespace
