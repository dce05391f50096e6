// Lookup windows over a real exercise database: they find by the typed text
// (always bound), keep their fixed order and hand the chosen row back.
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/services/FiltrosSQL.h"
#include "core/ui/FiltroPesquisa.h"
#include "core/ui/TFLocalizaEmpGrupo.h"
#include "core/ui/TFrmPesquisaEmpresa.h"
#include "core/ui/TFrmpesqconta.h"
#include "core/ui/TGradePesquisa.h"
#include "core/ui/Tfrmpesqbanco.h"
#include "core/ui/Tfrmpesquisa.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Drives the lookup windows as a user would, with typed text, button clicks and grid signals, and
// reads the outcome from the grid's model, where coluna() collects one field in row order. For
// each fixture test a new exercise database gets the same banks, accounts, companies and groups,
// and the expected lists depend on exactly those rows. FiltroLikeE and Condicao build conditions
// with bound values, checked here both as text and by running them. Tests in which a window may
// report an error hold a MessageRecorder to catch the boxes.
QStringList coluna(const TModeloPesquisa& m, const QString& campo) {
  QStringList out;
  for (int i = 0; i < m.rowCount(); ++i) out << m.Valor(i, campo).toString();
  return out;
}

class Pesquisas : public ::testing::Test {
 protected:
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    // The rows are picked so that wrong results show: RECUR and SALDO order the accounts
    // differently, company 3 and group 3 belong to DB 1, and the groups go in out of order. The
    // doubled quote in D''OESTE is SQL's way of writing one apostrophe.
    for (const char* sql : {
             "INSERT INTO BANCOS (BANCO, SIGLA, NOME) VALUES ('001', 'BB', 'BANCO DO BRASIL')",
             "INSERT INTO BANCOS (BANCO, SIGLA, NOME) VALUES ('004', 'BNB', 'BANCO DO NORDESTE DO BRASIL')",
             "INSERT INTO BANCOS (BANCO, SIGLA, NOME) VALUES ('104', 'CEF', 'CAIXA ECONOMICA FEDERAL')",
             "INSERT INTO BANCOS (BANCO, SIGLA, NOME) VALUES ('237', 'BRAD', 'BANCO BRADESCO')",
             "INSERT INTO BANCOS (BANCO, SIGLA, NOME) VALUES ('033', 'SAN', 'BANCO D''OESTE')",
             "INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, EMPRESA, RECUR, SALDO) VALUES (1, '1234-5', "
             "'001', 1, '0200', 500.00)",
             "INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, EMPRESA, RECUR, SALDO) VALUES (2, '1299-0', "
             "'104', 1, '0100', 10.50)",
             "INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, EMPRESA, RECUR, SALDO) VALUES (3, '8812-3', "
             "'001', 2, '0001', 75.25)",
             "INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, EMPRESA, RECUR, SALDO) VALUES (4, '1234-9', "
             "'237', 2, '0150', -3.00)",
             "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, CODAUDESP) VALUES (1, 0, 'PREFEITURA MUNICIPAL', "
             "101)",
             "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, CODAUDESP) VALUES (2, 0, 'CAMARA MUNICIPAL', 201)",
             "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, CODAUDESP) VALUES (3, 1, 'FUNDO DE PREVIDENCIA', "
             "301)",
             "INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (2, 0, 'EXECUTIVO')",
             "INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (1, 0, 'CONSOLIDADO')",
             "INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (3, 1, 'OUTRA BASE')",
         })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  template <class W>
  void mostra(W& w) {
    // The events are processed before returning, so work that a window does on being shown is
    // finished when the test looks at its rows.
    w.show();
    QCoreApplication::processEvents();
  }

  // Declared before c_ so that it is destroyed after it: the connection closes while its database
  // still exists.
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

TEST(FiltroLike, PrimeiroTermoPrefixoDemaisEmQualquerLugar) {
  // The semicolon separates the terms, bound in order as P0 and P1. The first loses its blanks and
  // gets % only at the end, giving "BAN%"; the next gets % on both sides, giving "%BRASIL%".
  const TFiltroSQL f = FiltroLikeE(QStringLiteral("NOME"), QStringLiteral(" ban ;brasil"));
  EXPECT_EQ(f.Sql, QStringLiteral(" (Upper(NOME) like :P0) AND  (Upper(NOME) like :P1)"));
  ASSERT_EQ(f.Valores.size(), 2);
  EXPECT_EQ(f.Valores[0].toString(), QStringLiteral("BAN%"));
  // The last term is kept as typed (only upper-cased).
  EXPECT_EQ(FiltroLikeE(QStringLiteral("NOME"), QStringLiteral("a; b ")).Valores[1].toString(),
            QStringLiteral("% B %"));
  EXPECT_EQ(f.Valores[1].toString(), QStringLiteral("%BRASIL%"));
  // Table and column names cannot be bound like values, so they are checked instead: a name
  // qualified by a dot passes, while one with further SQL, or an empty one, does not.
  EXPECT_TRUE(IdentificadorSQL(QStringLiteral("DESCON.CONTA")));
  EXPECT_FALSE(IdentificadorSQL(QStringLiteral("NOME; DROP TABLE X")));
  EXPECT_FALSE(IdentificadorSQL(QString()));
}

TEST_F(Pesquisas, BancoPorCodigoEPorNome) {
  Tfrmpesqbanco w(c_.get());
  mostra(w);
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")),
            (QStringList{"001", "004", "033", "104", "237"}));
  // No button is pressed in this window: each key typed refreshes the rows, and "00" leaves 001
  // and 004.
  QTest::keyClicks(w.editcodigo, QStringLiteral("00"));
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")), (QStringList{"001", "004"}));
  // Deleting both characters removes the condition, so all five banks are back.
  QTest::keyClick(w.editcodigo, Qt::Key_Backspace);
  QTest::keyClick(w.editcodigo, Qt::Key_Backspace);
  EXPECT_EQ(w.Grade->Modelo->rowCount(), 5);

  // Leaves a code in the other box, to show that typing a name clears it. Were 23 still applied,
  // 001 and 004 could not be found.
  w.editcodigo->setText(QStringLiteral("23"));
  QTest::keyClicks(w.Editnome, QStringLiteral("banco;brasil"));
  EXPECT_TRUE(w.editcodigo->text().isEmpty());
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")), (QStringList{"001", "004"}));

  // A quote is text, not SQL.
  w.Editnome->clear();
  QTest::keyClicks(w.Editnome, QStringLiteral("banco d'o"));
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")), (QStringList{"033"}));
  w.Editnome->clear();
  // Pasted into the statement, this text would close the literal and make the condition true for
  // every row; as a bound value it matches no name.
  QTest::keyClicks(w.Editnome, QStringLiteral("x' OR '1'='1"));
  EXPECT_EQ(w.Grade->Modelo->rowCount(), 0);

  w.editcodigo->clear();
  // The name box was last filled with a text that matches no bank, so finding a row here shows
  // that typing a code drops the name condition.
  QTest::keyClicks(w.editcodigo, QStringLiteral("1"));
  w.btnUltimo->click();
  EXPECT_EQ(w.CampoAtual(QStringLiteral("NOME")).toString(), QStringLiteral("CAIXA ECONOMICA FEDERAL"));
}

TEST_F(Pesquisas, ContaProcuraOrdenaELembra) {
  // The last account is kept outside the window objects, so one remembered by an earlier window
  // must be cleared first.
  TFrmpesqconta::EsqueceUltimaConta();
  {
    TFrmpesqconta w(c_.get());
    mostra(w);
    EXPECT_EQ(w.Grade->Modelo->rowCount(), 4);
    // Accounts that begin with 12 and contain a hyphen: 1299-0, 1234-9 and 1234-5, whose RECUR
    // values are 0100, 0150 and 0200. 8812-3 fails the first term.
    w.EDITCONTA->setText(QStringLiteral("12;-"));
    w.btnprocura->click();
    // Found accounts come ordered by their source of funds.
    EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("CONTA")), (QStringList{"1299-0", "1234-9", "1234-5"}));
    // The bank is added to the account condition, which is still in place: of the three accounts
    // found, only 1234-5 belongs to bank 001.
    w.editbanco->setText(QStringLiteral("001"));
    w.btnprocura->click();
    EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("CONTA")), (QStringList{"1234-5"}));

    w.EDITCONTA->clear();
    w.editbanco->clear();
    w.btnprocura->click();
    const int saldo = 6;  // BANCO, CONTA, EMPRESA, RECUR, DEBIT, CREDI, SALDO
    ASSERT_EQ(w.Grade->Modelo->CampoDaColuna(saldo), QStringLiteral("SALDO"));
    emit w.Grade->gridpesquisa->horizontalHeader()->sectionClicked(saldo);
    // Ascending by amount: -3.00, 10.50, 75.25, 500.00. Sorted as text, 500.00 would come before
    // 75.25.
    EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("CONTA")),
              (QStringList{"1234-9", "1299-0", "8812-3", "1234-5"}));
    // Rows count from 0, so this is the third one in the new order, account 8812-3.
    w.Grade->VaiPara(2);
    w.Grade->BtnOk->click();
    EXPECT_EQ(w.result(), 1);
  }
  // The window is already destroyed here, and the account chosen with OK is still known; the next
  // window must start on that row.
  EXPECT_EQ(TFrmpesqconta::UltimaConta(), QStringLiteral("8812-3"));
  TFrmpesqconta w2(c_.get());
  mostra(w2);
  EXPECT_EQ(w2.CampoAtual(QStringLiteral("CONTA")).toString(), QStringLiteral("8812-3"));
}

TEST_F(Pesquisas, EmpresaTodasPorNome) {
  TFrmPesquisaEmpresa w(c_.get());
  mostra(w);
  // Company 3 belongs to DB 1 and is listed all the same: this window does not restrict by client
  // database, unlike the group lookup.
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("NOME")),
            (QStringList{"CAMARA MUNICIPAL", "FUNDO DE PREVIDENCIA", "PREFEITURA MUNICIPAL"}));
  EXPECT_EQ(w.Grade->Modelo->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(),
            QStringLiteral("SIGA"));
  w.Grade->VaiPara(1);
  // A double click accepts the row just as OK does. Row 1 by name is FUNDO DE PREVIDENCIA, which
  // is company 3.
  emit w.Grade->gridpesquisa->doubleClicked(w.Grade->Modelo->index(1, 0));
  EXPECT_EQ(w.result(), 1);
  EXPECT_EQ(w.CampoAtual(QStringLiteral("EMPRESA")).toInt(), 3);
}

TEST_F(Pesquisas, GrupoDaBaseDoCliente) {
  c_->ExecSQL(QStringLiteral("INSERT INTO VERSAO (NROSCRIPT) VALUES (15344)"));
  c_->ExecSQL(QStringLiteral("INSERT INTO CADCLI (DB, MEXER, CLNT1) VALUES (0, '2024', 'PREFEITURA')"));
  // Built after the CADCLI row for DB 0 exists, because the window takes from this object the
  // client database whose groups it lists.
  TCadCli cad(c_.get(), 0);
  TFLocalizaEmpGrupo w(c_.get(), &cad);
  w.NomeModulo = QStringLiteral("Balanço");
  mostra(w);
  EXPECT_TRUE(w.windowTitle().startsWith(QStringLiteral("Balanço (")));
  ASSERT_EQ(cad.DB(), 0);
  // Group 3 belongs to another client database.
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("GRUPO")), (QStringList{"1", "2"}));
}

TEST_F(Pesquisas, GenericaComTag8EPesquisaVinculada) {
  Tfrmpesquisa w(c_.get());
  w.TABELA = QStringLiteral("BANCOS");
  w.MostraCampos = QStringList{"BANCO", "SIGLA", "NOME"};
  w.AbreConsulta();
  // Set before the window is shown. CAMPO is not set by the test, yet it holds NOME afterwards and
  // the rows are in name order without a search click.
  w.Tag = 8;
  mostra(w);
  EXPECT_EQ(w.CAMPO, QStringLiteral("NOME"));
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("NOME")),
            (QStringList{"BANCO BRADESCO", "BANCO D'OESTE", "BANCO DO BRASIL", "BANCO DO NORDESTE DO BRASIL",
                         "CAIXA ECONOMICA FEDERAL"}));
  // The empty first term puts no condition on how the name begins, so "nordeste" is found in the
  // middle of it.
  w.Editnome->setText(QStringLiteral(";nordeste"));
  w.BTNPROCURA->click();
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")), (QStringList{"004"}));
}

TEST_F(Pesquisas, ErroDoBancoNaoFechaAJanela) {
  MessageRecorder rec;
  Tfrmpesquisa w(c_.get());
  // A well-formed name, so it passes the identifier check and the error comes from the database
  // itself.
  w.TABELA = QStringLiteral("TABELA_QUE_NAO_EXISTE");
  w.CAMPO = QStringLiteral("NOME");
  mostra(w);
  w.BTNPROCURA->click();
  EXPECT_EQ(rec.boxes().size(), 1);
  EXPECT_TRUE(w.isVisible());
}

// The lookups' search condition and the shared filters are one type: both
// headers' routines build parts of one query.
TEST_F(Pesquisas, FiltrosDaPesquisaEDosServicosSeCombinam) {
  // Each E() narrows the condition further. NOME leaves banks 001, 004 and 237, the SIGLA
  // alternatives BB and BRAD leave 001 and 237, and the last condition removes 237.
  TFiltroSQL f = FiltroLikeE(QStringLiteral("NOME"), QStringLiteral("banco;bra"));
  f.E(MontaFiltroLikeOU(QStringLiteral("SIGLA"), QStringLiteral("bb;brad")))
      .E(Condicao(QStringLiteral("BANCO"), TOperadorSQL::Diferente, QStringLiteral("237"),
                  QStringLiteral("FORA")));
  TFDQuery q(c_.get());
  q.setSQL(QStringLiteral("SELECT BANCO FROM BANCOS WHERE ") + f.Sql + QStringLiteral(" ORDER BY BANCO"));
  // The values are bound after the SQL text is set, since the query's parameters come from that
  // text.
  f.Aplica(q);
  q.Open();
  QStringList bancos;
  for (; !q.Eof(); q.Next()) bancos << q.Fields(0).AsString();
  EXPECT_EQ(bancos, QStringList{"001"});
  // The same name twice would bind one value to two conditions.
  EXPECT_THROW(f.E(FiltroLikeE(QStringLiteral("NOME"), QStringLiteral("x"))), std::invalid_argument);
}

TEST_F(Pesquisas, GenericaMantemOFiltroDoChamadorERecusaNomesQueNaoSaoColunas) {
  MessageRecorder rec;
  Tfrmpesquisa w(c_.get());
  w.TABELA = QStringLiteral("BANCOS");
  w.MostraCampos = QStringList{"BANCO", "NOME"};
  // The caller's own condition leaves banks 104 and 237, and must still hold when the user
  // searches. Its parameter is named BANCO, which does not collide with the P0 of the typed text.
  w.Filtro = Condicao(QStringLiteral("BANCO"), TOperadorSQL::MaiorOuIgual, QStringLiteral("100"),
                      QStringLiteral("BANCO"));
  w.AbreConsulta();
  mostra(w);
  w.BTNPROCURA->click();  // CAMPO found by name, no text: every row under the filter
  EXPECT_EQ(w.CAMPO, QStringLiteral("NOME"));
  // The order is by name: BANCO BRADESCO (237) comes before CAIXA ECONOMICA FEDERAL (104).
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")), (QStringList{"237", "104"}));
  w.Editnome->setText(QStringLiteral("banco"));
  w.BTNPROCURA->click();
  // Four banks have names beginning with BANCO, but three of them have codes below 100 and stay
  // out.
  EXPECT_EQ(coluna(*w.Grade->Modelo, QStringLiteral("BANCO")), QStringList{"237"});
  // A typed text that looks like SQL is only a value.
  w.Editnome->setText(QStringLiteral("x') OR (1=1"));
  w.BTNPROCURA->click();
  EXPECT_EQ(w.Grade->Modelo->rowCount(), 0);
  EXPECT_TRUE(rec.boxes().empty());

  // A table or column text that is not a plain name never reaches the server.
  for (const auto& [tabela, campo] :
       {std::pair{"BANCOS WHERE 1=1 UNION SELECT LOGIN, NOME FROM SENHA", "NOME"},
        std::pair{"BANCOS", "NOME; DELETE FROM BANCOS"}}) {
    Tfrmpesquisa m(c_.get());
    m.TABELA = QString::fromLatin1(tabela);
    m.CAMPO = QString::fromLatin1(campo);
    mostra(m);
    m.BTNPROCURA->click();
  }
  // One box for each refused window. The recorder was still empty before the loop, so both come
  // from these two searches.
  ASSERT_EQ(rec.boxes().size(), 2);
  TFDQuery q(c_.get());
  q.Open(QStringLiteral("SELECT COUNT(*) FROM BANCOS"));
  // All five banks are still there, so the DELETE inside the column text was not run.
  EXPECT_EQ(q.Fields(0).AsInteger(), 5);
}

}  // namespace
