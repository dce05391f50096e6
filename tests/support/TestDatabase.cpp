/*
 * Builds one template database per schema and gives each test a copy of it, which avoids running
 * the scripts for every test. A lock file lets one process build while others wait, and the
 * finished template stays in the build folder for later runs. The copy lives in the temporary
 * folder of its TestDatabase; params and connect then reach it either as a local file or through
 * the server.
 */
#include "tests/support/TestDatabase.h"

#include "core/data/FDScript.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>

namespace {

QString schemaFolder(TestDatabase::Schema s) {
  switch (s) {
    case TestDatabase::Schema::Exercise:
      return QStringLiteral(KALO_SOURCE_DIR "/db/kalo");
    case TestDatabase::Schema::Pcasp:
      return QStringLiteral(KALO_SOURCE_DIR "/db/pcasp");
    // No folder means no scripts, so the template of Empty is a database without any schema.
    case TestDatabase::Schema::Empty:
      break;
  }
  return {};
}

QStringList schemaFiles(TestDatabase::Schema s) {
  const QString folder = schemaFolder(s);
  if (folder.isEmpty()) return {};
  QStringList out;
  // Sorting by name fixes the order in which applySchema runs the scripts and in which the hash
  // reads them.
  for (const QString& f : QDir(folder).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    out << folder + u'/' + f;
  return out;
}

// The template's name carries a hash of the scripts, so a changed schema
// builds a new template.
QString templatePath(TestDatabase::Schema s) {
  QCryptographicHash h(QCryptographicHash::Sha1);
  // The schema number goes in first, which gives Empty a name of its own although it has no files
  // to hash.
  h.addData(QByteArray::number(static_cast<int>(s)));
  for (const QString& f : schemaFiles(s)) {
    QFile file(f);
    if (file.open(QIODevice::ReadOnly)) h.addData(file.readAll());
    h.addData(f.toUtf8());
  }
  const QString dir = QStringLiteral(KALO_BINARY_DIR "/test-templates");
  QDir().mkpath(dir);
  return dir + u'/' + QString::fromLatin1(h.result().toHex().left(16)) + QStringLiteral(".fdb");
}

QString ensureTemplate(TestDatabase::Schema s) {
  const QString path = templatePath(s);
  QLockFile lock(path + QStringLiteral(".lock"));
  // With 0 a lock does not expire through age alone, so a slow build is not taken over by a
  // waiting process.
  lock.setStaleLockTime(0);
  if (!lock.lock()) throw EDatabaseError(QStringLiteral("Não foi possível bloquear %1").arg(path));
  // The check comes after the lock because another process may have finished the template while
  // this one waited.
  if (QFile::exists(path)) return path;
  // The database grows under a second name and gets the final one only when complete. A build that
  // broke off therefore leaves just a .building file, removed here at the next attempt.
  const QString building = path + QStringLiteral(".building");
  QFile::remove(building);
  {
    TFDConnection c;
    c.Params.Database = building;
    c.Params.UserName = QStringLiteral("SYSDBA");
    c.CreateDatabase();
    TestDatabase::applySchema(c, s);
    // The connection is closed before the rename, so the engine no longer holds the file when it
    // changes its name.
    c.Close();
  }
  if (!QFile::rename(building, path))
    throw EDatabaseError(QStringLiteral("Não foi possível criar %1").arg(path));
  return path;
}

}  // namespace

void TestDatabase::applySchema(TFDConnection& connection, Schema schema) {
  TFDScript script(&connection);
  for (const QString& f : schemaFiles(schema)) script.ExecuteFile(f);
}

std::unique_ptr<TestDatabase> TestDatabase::create(Schema schema, const QString& fileName) {
  auto db = std::unique_ptr<TestDatabase>(new TestDatabase);
  if (!db->dir_.isValid()) throw EDatabaseError(QStringLiteral("Pasta temporária indisponível."));
  db->path_ = db->dir_.path() + u'/' + (fileName.isEmpty() ? QStringLiteral("TESTE.FDB") : fileName);
  if (!QFile::copy(ensureTemplate(schema), db->path_))
    throw EDatabaseError(QStringLiteral("Não foi possível copiar o modelo para %1").arg(db->path_));
  // The copy takes over the template's permissions; this sets read and write for owner and group
  // whatever those were.
  QFile::setPermissions(db->path_,
                        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
  return db;
}

TFDConnectionParams TestDatabase::params(bool server) const {
  TFDConnectionParams p;
  if (server) {
    p.Database = serverHost() + u':' + path_;
    p.UserName = QStringLiteral("VIBUICW6");
    p.Password = suitePassword();
  } else {
    p.Database = path_;
    p.UserName = QStringLiteral("SYSDBA");
  }
  return p;
}

std::unique_ptr<TFDConnection> TestDatabase::connect(bool server) const {
  auto c = std::make_unique<TFDConnection>();
  c->Params = params(server);
  c->Open();
  return c;
}

// Looks only at whether both environment variables have a value; no connection is tried.
bool TestDatabase::serverAvailable() { return !serverHost().isEmpty() && !suitePassword().isEmpty(); }
QString TestDatabase::serverHost() { return qEnvironmentVariable("KALO_TEST_SERVER"); }
QString TestDatabase::suitePassword() { return qEnvironmentVariable("KALO_DB_PASSWORD"); }
