// Permission to publish to the transparency portal: the signed-in user's
// own right, whatever code the command line carries.
#include "core/services/RotinasProcesso.h"

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/Intercept.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Stands in for the suite's scrambler: the stored texts are reversed.
QString desembaralha(const QString& s) {
  QString r = s;
  std::reverse(r.begin(), r.end());
  return r;
}

QString embaralha(const QString& s) { return desembaralha(s); }

// The permission string with "S" or "N" at position 20.
QString permissao(QChar p20) { return QString(19, u'N') + p20 + QStringLiteral("NNNN"); }

TEST(PermitePublicarPortal, OnlyTheSignedInUsersOwnRight) {
  Intercept::init({QStringLiteral("ruzad")});
  auto db = TestDatabase::exercise();
  auto c = db->connect();
  c->ExecSQL(QStringLiteral("INSERT INTO CADCLI (DB, MEXER, TRANSP_WEB) VALUES (0, '2025', 'S')"));
  c->ExecSQL(
      QStringLiteral("INSERT INTO SENHA (CODIGO, DB, LOGIN, PERMISSAO) VALUES ('%1', 0, 'MARIA', '%2')")
          .arg(embaralha(QStringLiteral("101")), embaralha(permissao(u'N'))));
  c->ExecSQL(QStringLiteral("INSERT INTO SENHA (CODIGO, DB, LOGIN, PERMISSAO) VALUES ('%1', 0, 'JOSE', '%2')")
                 .arg(embaralha(QStringLiteral("202")), embaralha(permissao(u'S'))));
  c->ExecSQL(
      QStringLiteral("INSERT INTO SENHA (CODIGO, DB, LOGIN, PERMISSAO) VALUES ('%1', 0, 'ANA PAULA', '%2')")
          .arg(embaralha(QStringLiteral("ANA PAULA")), embaralha(permissao(u'S'))));

  const struct {
    const char* login;
    const char* codigo;
    bool permite;
  } casos[] = {
      {"JOSE", "", true},       // the signed-in user's own right
      {"jose", "202", true},    // with the user's own code
      {"MARIA", "", false},     // no right at position 20
      {"MARIA", "202", false},  // another user's code lends nothing
      {"JOSE", "101", false},   // a code that is not the user's
      {"PEDRO", "", false},     // no SENHA row
      {"", "202", false},       // nobody signed in
      {"ANA PAULA", "ANA PAULA", true},
  };
  for (const auto& k : casos) {
    LoginUsuario = QString::fromUtf8(k.login);
    EXPECT_EQ(PermitePublicarPortal(*c, desembaralha, QString::fromUtf8(k.codigo)), k.permite)
        << k.login << " / " << k.codigo;
  }

  // The client does not publish: nobody may.
  c->ExecSQL(QStringLiteral("UPDATE CADCLI SET TRANSP_WEB = 'N'"));
  LoginUsuario = QStringLiteral("JOSE");
  EXPECT_FALSE(PermitePublicarPortal(*c, desembaralha, QString()));
  LoginUsuario.clear();
}

TEST(PermitePublicarPortal, UserCodeIsTheSecondArgument) {
  EXPECT_EQ(CodigoUsuarioLinhaComando({"ruzad", "KALO", "ANA%20PAULA"}), QStringLiteral("ANA PAULA"));
  EXPECT_EQ(CodigoUsuarioLinhaComando({"ruzad", "KALO"}), QString());
  EXPECT_EQ(CodigoUsuarioLinhaComando({"ruzad"}), QString());
}

}  // namespace
