// Chart maintenance on a small chart: the actions each court allows, the
// proposal of the next code, the checks of a confirmed account, insertion
// and change with their level columns, and the refused deletions that leave
// everything in place.
#include "chart/UBalco.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

// Tests chart maintenance from the rules that need no database to the ones that change rows.
// Permissions and confirmation checks run on a connection that is never opened, since they depend
// on the client, the code and the typed account. The remaining tests use a chart of nine-digit
// codes, read as five groups of one digit and two of two digits, and check each write by reading
// columns back. Refusals come back as texts, and an empty one means that the action was accepted.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// The year matters for PE, whose chart is open in 2024 and closed in 2025, so tests that need it
// open pass 2024.
TClienteTCE cliente(const char* est, int ano = 2025) {
  return {QString::fromLatin1(est), ano, "S", "", false};
}

const QString kFechadaInclusao =
    QString::fromUtf8("Não é permitida a inclusão de novas contas! Plano de contas fechado para inclusão!");
const QString kFechadaAlteracao =
    QString::fromUtf8("Não é permitida a alteração de contas! Plano de contas fechado para alteração!");
const QString kFechadaExclusao =
    QString::fromUtf8("Não é permitida a exclusão de contas! Plano de contas fechado para exclusão!");

TEST(Balco, AcoesPermitidasPorTribunal) {
  struct Caso {
    const char* uf;
    int ano;
    const char* balco;
    QString incluir, alterar, excluir;
  };
  // The two AL rows differ in the code alone: deletion is allowed for 1111101 and refused for
  // 2111101, while the other answers stay the same. PE appears twice because its answer changes
  // with the year.
  const Caso casos[] = {
      {"BA", 2025, "1111101", kFechadaInclusao, kFechadaAlteracao, kFechadaExclusao},
      {"SP", 2025, "1111101", kFechadaInclusao, kFechadaAlteracao, kFechadaExclusao},
      {"PR", 2025, "2111101", "", "", ""},
      {"TO", 2025, "2111101", "", "", ""},
      {"RS", 2025, "2111101", "", "", ""},
      {"PE", 2024, "2111101", "", "", ""},
      {"PE", 2025, "2111101", kFechadaInclusao, kFechadaAlteracao, kFechadaExclusao},
      {"AL", 2025, "1111101", "Em desenvolvimento!", "", ""},
      {"AL", 2025, "2111101", "Em desenvolvimento!", "", kFechadaExclusao},
  };
  for (const Caso& c : casos) {
    // Never opened: Recusa must answer from state, year and code without a query.
    TFDConnection semBanco;
    TBalco b(semBanco, cliente(c.uf, c.ano));
    const QString balco = QString::fromLatin1(c.balco);
    EXPECT_EQ(b.Recusa(TAcaoBalco::Incluir, balco), c.incluir) << c.uf << c.ano;
    EXPECT_EQ(b.Recusa(TAcaoBalco::Alterar, balco), c.alterar) << c.uf << c.ano;
    EXPECT_EQ(b.Recusa(TAcaoBalco::Excluir, balco), c.excluir) << c.uf << c.ano << c.balco;
  }
}

TEST(Balco, GruposEChecagensDaConfirmacao) {
  // The first five groups have one digit and the others two, so 9 digits make 5 + 2 = 7 groups and
  // 19 make 5 + 7 = 12. A length of 12 leaves 7 digits after the first five, which do not form
  // pairs, and the result is 0.
  EXPECT_EQ(TBalco::NumeroGrupos(9), 7);
  EXPECT_EQ(TBalco::NumeroGrupos(15), 10);
  EXPECT_EQ(TBalco::NumeroGrupos(19), 12);
  EXPECT_EQ(TBalco::NumeroGrupos(12), 0);
  EXPECT_EQ(TBalco::Grupos("1111101020304"), QStringList({"1", "1", "1", "1", "1", "01", "02", "03", "04"}));

  TFDConnection semBanco;
  TBalco pr(semBanco, cliente("PR"));
  TContaPlano c{"", "CAIXA", "A", "P", "D"};
  // Twelve groups with the last one empty. The account's own code is empty too, but when the
  // groups are passed it is they that are checked.
  QStringList grupos = {"1", "1", "1", "1", "1", "01", "00", "00", "00", "00", "00", ""};
  EXPECT_EQ(pr.Valida(c, true, grupos).Mensagem, "Grupo 12 devem ser preenchido! Verifique!");
  // Campo names the input to return to, numbered like the group in the message.
  EXPECT_EQ(pr.Valida(c, true, grupos).Campo, "E12");
  TBalco rs(semBanco, cliente("RS"));
  EXPECT_TRUE(rs.Valida(c, true, grupos).vazio());  // RS leaves groups 11 and 12 free
  // Index 7 is group 8. It is now empty together with group 12: PE accepts both, while RS, which
  // excuses 11 and 12, still refuses 8.
  grupos[7].clear();
  TBalco pe(semBanco, cliente("PE", 2024));
  EXPECT_TRUE(pe.Valida(c, true, grupos).vazio());
  EXPECT_EQ(rs.Valida(c, true, grupos).Mensagem, "Grupo 8 devem ser preenchido! Verifique!");

  TBalco ba(semBanco, cliente("BA"));
  struct Caso {
    TContaPlano conta;
    const char* mensagem;
  };
  // Each refused row lacks one value, so its message can have just one cause. The last row is
  // synthetic and passes without system and origin, which an analytic account must have.
  const Caso casos[] = {
      {{"", "CAIXA", "A", "P", "D"}, "Codigo devem ser preenchido! Verifique!"},
      {{"1111101", " ", "A", "P", "D"}, "Descrição devem ser preenchido! Verifique!"},
      {{"1111101", "CAIXA", "A", "P", ""}, "Origem da conta deve ser informada!"},
      {{"1111101", "CAIXA", "", "P", "D"}, "Tipo da conta deve ser informado!"},
      {{"1111101", "CAIXA", "A", "", "D"}, "Sistema da conta deve ser informada!"},
      {{"1111100", "CAIXAS", "S", "", ""}, ""},
  };
  for (const Caso& k : casos) EXPECT_EQ(ba.Valida(k.conta, true).Mensagem, QString::fromUtf8(k.mensagem));
}

class BalcoNoBanco : public testing::Test {
 protected:
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    // The codes prepare the proposals: under 111110000 group 6 holds 01 and 03 with a gap at 02,
    // 211110000 has no child, and 311199900 takes the last number under 311190000.
    for (const char* sql : {
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('111110000', 'CAIXA E BANCOS', 'S')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C) VALUES ('111110100', 'CAIXA', 'A', "
             "'P', "
             "'D')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C) VALUES ('111110300', 'BANCOS', 'A', "
             "'P', 'D')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('211110000', 'PESSOAL', 'S')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('311190000', 'CHEIO', 'S')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('311199900', 'ULTIMO', 'S')",
         })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  // A missing account gives a text of its own, so it cannot be confused with an empty column.
  QString campo(const QString& balco, const char* coluna) {
    TFDQuery q(c_.get());
    // A column name cannot be a query parameter, so it is joined to the text; the callers pass
    // literals.
    q.setSQL(QStringLiteral("SELECT ") + QLatin1String(coluna) +
             QStringLiteral(" FROM CONPLA_TCE WHERE BALCO = :B"));
    q.ParamByName("B").setValue(balco);
    q.Open();
    const QString r = q.Eof() ? QStringLiteral("<sem conta>") : q.Fields(0).AsString().trimmed();
    q.Close();
    return r;
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

TEST_F(BalcoNoBanco, PropostaDoProximoCodigo) {
  TBalco b(*c_, cliente("PR"));
  // The first group of zeros is the one to fill, here group 6. The proposal is one above the
  // highest number in use, 03 + 1 = 04, and the free 02 is not reused.
  EXPECT_EQ(b.PropoeCodigo("111110000"), "111110400");  // children of group 6 up to 03
  EXPECT_EQ(b.PropoeCodigo("211110000"), "211110100");  // no child yet
  EXPECT_EQ(b.PropoeCodigo("311190000"), "");           // group 6 already at 99
  // Group 6 is already 99, so the first group of zeros is group 7, which starts at 01.
  EXPECT_EQ(b.PropoeCodigo("311199900"), "311199901");
  EXPECT_EQ(b.PropoeCodigo("311199999"), "");  // no zero group left

  // Parents: synthetic accounts that no analytic standard account hangs from.
  c_->ExecSQL("UPDATE CONPLA_TCE SET N5 = '111110000' WHERE BALCO IN ('111110100', '111110300')");
  EXPECT_EQ(b.CandidatosPai(), QStringList({"211110000", "311190000", "311199900"}));
  // A chart closed to inclusion offers no parents, although the table is the same.
  EXPECT_TRUE(TBalco(*c_, cliente("BA")).CandidatosPai().isEmpty());
}

TEST_F(BalcoNoBanco, InclusaoEAlteracaoGravamOrigemENiveis) {
  TBalco b(*c_, cliente("PR"));
  TContaPlano nova{"111110400", "APLICACOES", "A", "P", "D", "F"};
  ASSERT_TRUE(b.Grava(nova, true).vazio());
  EXPECT_EQ(campo("111110400", "USUARIO"), "T");
  // Each level column holds the code cut at that level and filled with zeros: for 111110400, N1 is
  // 100000000, N5 is 111110000 and N6 is the code itself.
  EXPECT_EQ(campo("111110400", "N5"), "111110000");
  EXPECT_EQ(campo("111110400", "N6"), "111110400");
  EXPECT_EQ(campo("111110400", "N1"), "100000000");
  // The second argument asks for an insertion, so an existing code is refused and not overwritten.
  EXPECT_EQ(b.Grava(nova, true).Mensagem, QString::fromUtf8("Codigo já existe! Verifique!"));

  // A standard account changed by the user becomes deletable; a synthetic one
  // loses its system, origin and identifier.
  TContaPlano caixa{"111110100", "CAIXA GERAL", "S", "P", "D", "F"};
  ASSERT_TRUE(b.Grava(caixa, false).vazio());
  EXPECT_EQ(campo("111110100", "USUARIO"), "A");
  EXPECT_EQ(campo("111110100", "TITCO"), "CAIXA GERAL");
  EXPECT_EQ(campo("111110100", "GRUPO"), "");
  EXPECT_EQ(campo("111110100", "D_C"), "");
  EXPECT_EQ(campo("111110100", "IDENTIFICADOR_SUP_FINAN"), "");
  // The deletion is possible because the change above marked the account as touched by the user; a
  // standard account without that mark is refused.
  EXPECT_TRUE(b.Exclui("111110100").isEmpty());
  EXPECT_EQ(campo("111110100", "BALCO"), "<sem conta>");

  // Changing an account that another user removed meanwhile says so.
  const TErroBalco sumiu = b.Grava(caixa, false);
  EXPECT_EQ(sumiu.Mensagem, QString::fromUtf8("Conta não encontrada no plano de contas! Ela pode ter sido "
                                              "excluída por outro usuário; nada foi alterado."));
  EXPECT_EQ(sumiu.Campo, QStringLiteral("BALCO"));
  EXPECT_EQ(campo("111110100", "BALCO"), "<sem conta>");

  // Class 3 accounts carry no financial-surplus identifier.
  TContaPlano despesa{"311199100", "DESPESA", "A", "P", "D", "F"};
  ASSERT_TRUE(b.Grava(despesa, true).vazio());
  EXPECT_EQ(campo("311199100", "IDENTIFICADOR_SUP_FINAN"), "");
}

TEST_F(BalcoNoBanco, ExclusaoRecusadaNaoMudaNada) {
  // The first update marks all the accounts loaded so far as the user's own. Otherwise the refusal
  // of standard accounts would come first and hide the other reasons; 511110000 is added later
  // without the mark to test that one.
  for (const char* sql : {
           "UPDATE CONPLA_TCE SET USUARIO = 'T'",
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('411110000', 'LIVRE', 'S', 'T')",
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('511110000', 'PADRAO', 'S', NULL)",
           "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, DEBIT, CREDI) VALUES (1, '111110300', 10, 0)",
           "INSERT INTO RECDIS (PK_RECDIS, FICHA, BALCO_TCE) VALUES (1, 1, '211110000')",
       })
    c_->ExecSQL(QString::fromLatin1(sql));
  TBalco b(*c_, cliente("PR"));
  struct Caso {
    const char* balco;
    const char* mensagem;
  };
  // Each account has one obstacle: no user mark, a revenue sheet, a journal entry, or the accounts
  // 111110100 and 111110300 below it.
  const Caso casos[] = {
      {"511110000",
       "Não é permitida a exclusão de contas que não foram inseridas pelo próprio usuário! Exclusão "
       "cancelada!"},
      {"211110000", "Não pode ser eliminada! Esse Codigo Patrimonial possui receitas"},
      {"111110300", "Não pode ser eliminada! Esse Codigo Patrimonial possui lançamentos"},
      {"111110000", "Não pode ser eliminada! Esse Codigo Patrimonial possui subcontas"},
  };
  for (const Caso& k : casos) {
    const QString balco = QString::fromLatin1(k.balco);
    EXPECT_EQ(b.Exclui(balco), QString::fromUtf8(k.mensagem)) << k.balco;
    EXPECT_EQ(campo(balco, "BALCO"), balco);
    // A refusal must also end the transaction, or the next action on this connection would start
    // inside it.
    EXPECT_FALSE(c_->InTransaction());
  }
  // The same object deletes an unhindered account, so the earlier refusals left nothing behind
  // that blocks it.
  EXPECT_TRUE(b.Exclui("411110000").isEmpty());
  EXPECT_EQ(campo("411110000", "BALCO"), "<sem conta>");
}

// Sub-accounts are the codes under the account's own level: a sibling whose
// group shares its leading digit is none, a child of the next group is.
TEST_F(BalcoNoBanco, SubcontasPeloNivelDaConta) {
  // Dropping trailing zeros from 611111000 would leave 611111, which also begins its sibling
  // 611111100. Split into groups, they are 10 and 11 of the same level, and neither is below the
  // other.
  for (const char* sql : {
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('611111000', 'GRUPO 10', 'S', 'T')",
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('611111100', 'GRUPO 11', 'S', 'T')",
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('611111101', 'FILHA DO 11', 'A', "
           "'T')",
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('620000000', 'CLASSE 62', 'S', 'T')",
           "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, USUARIO) VALUES ('621000000', 'FILHA DO 62', 'S', "
           "'T')",
       })
    c_->ExecSQL(QString::fromLatin1(sql));
  TBalco b(*c_, cliente("PR"));
  const QString subcontas =
      QStringLiteral("Não pode ser eliminada! Esse Codigo Patrimonial possui subcontas");
  EXPECT_EQ(b.Exclui("611111100"), subcontas);
  EXPECT_EQ(b.Exclui("620000000"), subcontas);
  EXPECT_TRUE(b.Exclui("611111000").isEmpty());  // 6.1.1.1.1.10.00 beside 6.1.1.1.1.11.00
  EXPECT_EQ(campo("611111000", "BALCO"), "<sem conta>");
  // The child goes first; with it gone, the parent refused above can be deleted.
  EXPECT_TRUE(b.Exclui("611111101").isEmpty());
  EXPECT_TRUE(b.Exclui("611111100").isEmpty());
}

}  // namespace
