// A trigger that refuses an event of a table while a session value of the
// connection says so: a save can be made to fail at a chosen step and then
// succeed, since session values outlive a rollback.
#pragma once

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

#include <QString>
#include <functional>

// Creates the trigger "<tabela>_RECUSA" (evento: "BEFORE INSERT", "BEFORE
// UPDATE", ...) on the connection; the routine returned switches the refusal
// on and off for that connection's session.
inline std::function<void(bool)> recusaNaSessao(TFDConnection& c, const QString& tabela,
                                                const QString& evento) {
  const QString chave = QStringLiteral("RECUSA_") + tabela;
  c.ExecSQL(QStringLiteral("CREATE EXCEPTION E_%1 'gravacao recusada'").arg(chave));
  c.ExecSQL(QStringLiteral("CREATE TRIGGER %1_RECUSA FOR %1 %2 AS BEGIN "
                           "IF (RDB$GET_CONTEXT('USER_SESSION', '%3') = '1') THEN EXCEPTION E_%3; END")
                .arg(tabela, evento, chave));
  return [&c, chave](bool sim) {
    TFDQuery q(&c);
    q.Open(QStringLiteral("SELECT RDB$SET_CONTEXT('USER_SESSION', '%1', '%2') FROM RDB$DATABASE")
               .arg(chave)
               .arg(sim ? 1 : 0));
    q.Close();
  };
}
