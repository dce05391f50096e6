// The CPF lookups of the change log find the login and the user name as
// written: "_" and "%" in them are no wildcards, so a login such as "jo_o"
// never takes the CPF of "joxo".
#include "core/data/FDConnection.h"
#include "core/data/FDScript.h"
#include "core/data/TdmLog.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class TdmLogBuscaLiteral : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    conn = db->connect(false);
    // Ordered by CPF descending, the look-alike row would come first.
    TFDScript(conn.get())
        .ExecuteText(QStringLiteral("INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF) VALUES ('1', 0, "
                                    "'jo_o', 'JOAO REAL', '111.111.111-11');"
                                    "INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF) VALUES ('2', 0, "
                                    "'joxo', 'JOXO OUTRO', '999.999.999-99');"
                                    "INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF) VALUES ('3', 0, 'ana', "
                                    "'ANA', '555.555.555-55');"
                                    "INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF) VALUES ('4', 0, "
                                    "'x\\y', 'JOSE_LIMA', '222.222.222-22');"
                                    "INSERT INTO SENHA (CODIGO, DB, LOGIN, NOME, CPF) VALUES ('5', 0, 'xay', "
                                    "'JOSEALIMA', '888.888.888-88');"
                                    "COMMIT;"));
    log = std::make_unique<TdmLog>(*conn);
  }

  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<TFDConnection> conn;
  std::unique_ptr<TdmLog> log;
};

TEST_F(TdmLogBuscaLiteral, LoginENomeCasamLiteralmente) {
  const struct {
    const char* login;
    const char* nome;
    const char* usuario;  // expected
    const char* cpf;      // expected
  } casos[] = {
      {"jo_o", "", "JOAO REAL", "111.111.111-11"},       // login only
      {"jo%", "", "", ""},                               // no login begins that way literally
      {"x\\y", "", "JOSE_LIMA", "222.222.222-22"},       // a backslash is itself
      {"", "jose_lima", "jose_lima", "222.222.222-22"},  // name only, upper-cased
      {"", "AN_", "", ""},
      {"jo_o", "joao real", "joao real", "111.111.111-11"},
  };
  for (const auto& c : casos) {
    log->setUsuarioCPF({}, QStringLiteral("ninguém"), QStringLiteral("000"));  // resets the known user
    log->setUsuarioCPF(QString::fromUtf8(c.login), QString::fromUtf8(c.nome), {});
    const bool achou = *c.cpf != 0;
    EXPECT_EQ(log->UsuarioCPF(), achou ? QString::fromUtf8(c.cpf) : QStringLiteral("000"))
        << c.login << c.nome;
    EXPECT_EQ(log->UsuarioAtivo(), achou ? QString::fromUtf8(c.usuario) : QStringLiteral("ninguém"))
        << c.login << c.nome;
  }
}

TEST_F(TdmLogBuscaLiteral, CpfDoUsuarioPeloNomeLiteral) {
  EXPECT_EQ(log->getUsuarioCPF(QStringLiteral("Jose_Lima"), {}).toString(), QStringLiteral("222.222.222-22"));
  EXPECT_TRUE(log->getUsuarioCPF(QStringLiteral("AN%"), {}).isNull());
  EXPECT_EQ(log->getUsuarioCPF(QStringLiteral("ana"), {}).toString(), QStringLiteral("555.555.555-55"));
}

}  // namespace
