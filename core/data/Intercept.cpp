/*
 * Holds the process-wide modes and the two callbacks that the data layer borrows from the layers
 * above. init sets both modes before relaxesRequired is consulted, and the callbacks are installed
 * through their setters. A missing database source is an error, while a missing report sink drops
 * the report silently.
 */
#include "core/data/Intercept.h"

#include "core/data/FirebirdError.h"

namespace {
bool g_design = false;
bool g_ignorapk = false;
Intercept::ClientDbSource g_clientDb;
Intercept::DesignReportSink g_designSink;
}  // namespace

namespace Intercept {

bool ModoDesign() { return g_design; }
bool IgnoraPK() { return g_ignorapk; }

Modos leModos(const QStringList& arguments, bool buildComModoDesign) {
  // A user build honours neither word: the key rules cannot be switched off
  // from the command line of a shipped program.
  if (!buildComModoDesign) return {};
  // Index 0 is the program itself, so {"app", "x", "design"} gives Design true and IgnoraPK false;
  // each size test guards its own at().
  return {arguments.size() > 2 && arguments.at(2) == u"design",
          arguments.size() > 3 && arguments.at(3) == u"ignorapk"};
}

void init(const QStringList& arguments) {
#ifdef KALO_DESIGN_MODE
  constexpr bool build = true;
#else
  constexpr bool build = false;
#endif
  const Modos m = leModos(arguments, build);
  g_design = m.Design;
  g_ignorapk = m.IgnoraPK;
}

void setClientDbSource(ClientDbSource source) { g_clientDb = std::move(source); }
bool hasClientDbSource() { return static_cast<bool>(g_clientDb); }
int currentClientDb() {
  if (!g_clientDb) throw EDatabaseError(QStringLiteral("Base de dados do cliente não definida."));
  return g_clientDb();
}

void setDesignReportSink(DesignReportSink sink) { g_designSink = std::move(sink); }
void showDesignReport(const QString& text) {
  if (g_designSink) g_designSink(text);
}

bool relaxesRequired(const QString& fieldName) {
  // Only design mode without ignorapk keeps keys required. Otherwise "pk_item" and "db" are
  // relaxed, but "DBX" is not.
  if (g_design && !g_ignorapk) return false;
  const QString up = fieldName.toUpper();
  return up.startsWith(u"PK_") || up == u"DB";
}

void sizeCodeField(TFieldDefs& persistentFields) {
  if (TFieldDef* f = persistentFields.Find(QStringLiteral("VINCODIGO"))) f->Size = 4;
}

}  // namespace Intercept
