// Databases for tests: the schema of db/kalo (exercise database) or db/pcasp
// (PCASP reference database) is created once per test run into a template
// file, and each test gets its own copy in a temporary folder.
//
// Embedded mode (a local path) is the default. Server mode ("localhost:" +
// path, user VIBUICW6 with the password from KALO_DB_PASSWORD) is available
// when KALO_TEST_SERVER names the server that the test command started.
#pragma once

#include "core/data/FDConnection.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

class TestDatabase {
 public:
  enum class Schema { Exercise, Pcasp, Empty };

  static std::unique_ptr<TestDatabase> exercise() { return create(Schema::Exercise); }
  static std::unique_ptr<TestDatabase> pcasp() { return create(Schema::Pcasp); }
  static std::unique_ptr<TestDatabase> empty() { return create(Schema::Empty); }
  static std::unique_ptr<TestDatabase> create(Schema schema, const QString& fileName = {});

  // Folder of the copy; the copy is removed with this object.
  QString folder() const { return dir_.path(); }
  QString path() const { return path_; }

  // Connection parameters: embedded as SYSDBA, or through the server as the
  // suite user.
  TFDConnectionParams params(bool server = false) const;
  std::unique_ptr<TFDConnection> connect(bool server = false) const;

  static bool serverAvailable();
  static QString serverHost();
  static QString suitePassword();

  // Runs every script of a schema folder in name order on a connection.
  static void applySchema(TFDConnection& connection, Schema schema);

 private:
  QTemporaryDir dir_;
  QString path_;
};
