// Choice of the detailed accounts on a real chart: the tags of the state's
// court, the moves between the lists and the filtered "all" move.
#include "chart/UBALANCETEDetalha.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

// Tests which accounts may be detailed for a court and how they pass between the available and the
// chosen list. State and year select the tags, and these select the rows that Carrega reads. The
// lists are checked after a new Carrega, which must therefore follow the moves. The filter test
// only reads, so no account changes list there.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// State and year vary between the tests; the other members are the same for all of them.
TClienteTCE cliente(const char* est, int ano) { return {QString::fromLatin1(est), ano, "S", "", false}; }

TEST(Detalha, TagsPorEstado) {
  EXPECT_EQ(TBalanceteDetalha::ListaTags(cliente("AM", 2025)), "(2,3,6,13,22,23,25,99)");
  EXPECT_EQ(TBalanceteDetalha::ListaTags(cliente("BA", 2025)), "(2,3,6,22,23,25,99)");
  EXPECT_EQ(TBalanceteDetalha::ListaTags(cliente("MS", 2025)), "(1,2,3,4,5,6,14,22,23,25,99)");
  EXPECT_EQ(TBalanceteDetalha::ListaTags(cliente("SC", 2025)), "(1,2,3,4,22,23,25,99)");
  // Lower case, and a trailing blank in the next check, must lead to the same tags as the plain
  // abbreviation.
  EXPECT_EQ(TBalanceteDetalha::ListaTags(cliente("am", 2025)), "(2,3,6,13,22,23,25,99)");
  EXPECT_EQ(TBalanceteDetalha::ListaTags(cliente("ms ", 2025)), "(1,2,3,4,5,6,14,22,23,25,99)");
}

class DetalhaNoBanco : public testing::Test {
 protected:
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    // Each group of rows has a purpose: tags 2 and 3 are in the BA list and tag 4 is not, the
    // account with tag 0 is reached by its identifier, and the code 9'1 shows that a quote in a
    // key does no harm. Titles are in lower case because the list shows them in capitals.
    for (const char* sql : {
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, TAG, ESPECIFIC) VALUES ('1111101', 'caixa', 'A', "
             "2, '(2) Banco')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, TAG, ESPECIFIC) VALUES ('1111102', 'bancos', 'A', "
             "2, '(2) Banco')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, TAG, ESPECIFIC) VALUES ('2111101', 'credores', "
             "'A', 3, '(3) Credor')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, TAG, ESPECIFIC) VALUES ('3111101', 'receita', 'A', "
             "4, '(4) Receita')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, TAG, IDENTIFICADOR_SUP_FINAN) VALUES ('1141101', "
             "'rpps', 'A', 0, 'F')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, TAG) VALUES ('9''1', 'aspas', 'A', 2)",
         })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  // Reduces a list to its codes and keeps its order, so the comparisons also check the sorting.
  QStringList contas(const QVector<TContaDetalha>& v) {
    QStringList r;
    for (const TContaDetalha& c : v) r << c.BALCO;
    return r;
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

TEST_F(DetalhaNoBanco, VodedListaSoAsTagsDoTribunalEMoveNosDoisSentidos) {
  TBalanceteDetalha d(*c_, cliente("BA", 2025));
  d.Carrega();
  // Tag 4 is not a Voded detail tag; the pension account has no tag.
  EXPECT_EQ(contas(d.Disponiveis()), QStringList({"1111101", "1111102", "2111101", "9'1"}));
  EXPECT_EQ(d.Disponiveis()[0].TITCO, "CAIXA");
  d.Adiciona("9'1");
  d.Adiciona("1111102");
  d.Adiciona("1111102");  // twice: chosen once
  // Reloads before comparing, so the choices must have been stored and not just moved between the
  // lists in memory.
  d.Carrega();
  EXPECT_EQ(contas(d.Detalhadas()), QStringList({"1111102", "9'1"}));
  EXPECT_EQ(contas(d.Disponiveis()), QStringList({"1111101", "2111101"}));
  d.Retira("9'1");
  d.Carrega();
  EXPECT_EQ(contas(d.Detalhadas()), QStringList({"1111102"}));
  EXPECT_EQ(d.Especificacoes().size(), 3);
}

// The same account and state are asked for two years, so the year alone brings in the account with
// tag 0.
TEST_F(DetalhaNoBanco, RioDeJaneiroDe2022ListaAsAplicacoesDoRPPS) {
  TBalanceteDetalha de2021(*c_, cliente("RJ", 2021));
  de2021.Carrega();
  EXPECT_FALSE(contas(de2021.Disponiveis()).contains("1141101"));
  TBalanceteDetalha de2022(*c_, cliente("RJ", 2022));
  de2022.Carrega();
  EXPECT_TRUE(contas(de2022.Disponiveis()).contains("1141101"));
  EXPECT_TRUE(contas(de2022.Disponiveis()).contains("3111101"));  // tag 4 belongs to the other states' list
}

TEST_F(DetalhaNoBanco, TodasAsVisiveisAPartirDaAtual) {
  TClienteTCE ba = cliente("BA", 2025);
  TBalanceteDetalha d(*c_, ba);
  d.Carrega();
  // The code filter matches from the start: 2111101 contains 1111 after its first digit and is
  // still left out.
  TFiltroDetalha filtro{"1111", "", ""};
  EXPECT_EQ(contas(d.Visiveis(true, filtro)), QStringList({"1111101", "1111102"}));
  // The title is found from a part of it, whatever its case.
  EXPECT_EQ(contas(d.Visiveis(true, {"", "cred", ""})), QStringList({"2111101"}));
  // 9'1 also has tag 2 but no specification text, so the filter leaves it out.
  EXPECT_EQ(contas(d.Visiveis(true, {"", "", "(2) Banco"})), QStringList({"1111101", "1111102"}));
}

}  // namespace
