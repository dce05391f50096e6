// Fixture of the code-relation window tests: an exercise database with a
// main data module over it, the recorded message boxes, and reading back
// what the windows wrote.
#pragma once

#include <gtest/gtest.h>

#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

class JanelaCodigosTeste : public ::testing::Test {
 protected:
  // Creates the database and runs the statements of the case's rows.
  void prepara(std::initializer_list<const char*> comandos) {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
    for (const char* sql : comandos) dm->Conexao.ExecSQL(QString::fromUtf8(sql));
  }
  // The first column of the first row, "<nenhum>" without rows.
  QString valor(const QString& sql) {
    TFDQuery q(&dm->Conexao);
    q.Open(sql);
    return q.Eof() ? QStringLiteral("<nenhum>") : q.Fields(0).AsString();
  }
  // The first column of every row, joined with blanks.
  QString valores(const QString& sql) {
    TFDQuery q(&dm->Conexao);
    q.Open(sql);
    QStringList r;
    for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString();
    return r.join(u' ');
  }

  DmAmbienteFake ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  MessageRecorder caixas;
};
