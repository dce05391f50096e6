// The entity-group question of the SIGA unit on a real exercise database.
#include "siga/engine/funcoes_tce.h"

#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace funcoes_tce;

namespace {

class GrupoDeEntidades : public testing::Test {
 protected:
  // Runs before each test on a database of its own. Group 5 holds the entities 3 and 7, group 6
  // holds only 3, and group 8 exists without entities, which makes the "no entities" answer
  // different from an unknown group.
  void SetUp() override {
    db_ = TestDatabase::exercise();
    con_ = db_->connect();
    for (const char* sql : {"INSERT INTO TABEMPRESA (EMPRESA, DB, NOME) VALUES (3, 0, 'PREFEITURA')",
                            "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME) VALUES (7, 0, 'CAMARA')",
                            "INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (5, 0, 'MUNICIPIO')",
                            "INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (6, 0, 'SO A PREFEITURA')",
                            "INSERT INTO TABEMPGRUPO (GRUPO, DB, DESCRICAO) VALUES (8, 0, 'VAZIO')",
                            "INSERT INTO TABEMPREL (GRUPO, EMPRESA, DB) VALUES (5, 3, 0)",
                            "INSERT INTO TABEMPREL (GRUPO, EMPRESA, DB) VALUES (5, 7, 0)",
                            "INSERT INTO TABEMPREL (GRUPO, EMPRESA, DB) VALUES (6, 3, 0)"})
      con_->ExecSQL(QString::fromUtf8(sql));
  }
  // Declared before the connection, so it is destroyed after it: the connection closes while its
  // database still exists.
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> con_;
};

TEST_F(GrupoDeEntidades, ListaAsEntidadesDoGrupo) {
  QList<int> entidades = RetornaEntidadesGrupoLista(*con_, QStringLiteral("5"));
  // The list is sorted first so that the test does not depend on the order in which the query
  // returns rows.
  std::sort(entidades.begin(), entidades.end());
  EXPECT_EQ(entidades, (QList<int>{3, 7}));
  EXPECT_EQ(RetornaEntidadesGrupo(*con_, QStringLiteral("6")), QStringLiteral("IN (3)"));
}

TEST_F(GrupoDeEntidades, GrupoEmBrancoOuSemEntidadesAvisa) {
  // The exception is caught by hand because its message matters too. FAIL() ends the test if the
  // call returns normally.
  try {
    RetornaEntidadesGrupo(*con_, QStringLiteral("  "));
    FAIL();
  } catch (const EInformacaoTCE& e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Informe o Grupo de Entidades!"));
  }
  try {
    RetornaEntidadesGrupo(*con_, QStringLiteral("8"));
    FAIL();
  } catch (const EInformacaoTCE& e) {
    EXPECT_EQ(e.Mensagem(), QStringLiteral("Não há entidades relacionadas para o Grupo de Entidades: 8"));
  }
  // Text that is not a number fails in the conversion, with another exception type than the two
  // notices above.
  EXPECT_THROW(RetornaEntidadesGrupo(*con_, QStringLiteral("x")), EConvertError);
}

}  // namespace
