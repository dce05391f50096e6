// House rules that every connection, query and client dataset of the program
// carries: the developer-mode flags read from the command line once at start,
// and the two services the rules need from the layers above (the current
// client-database number and a plain message box for the developer report).
#pragma once

#include "core/data/FieldTypes.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace Intercept {

// True when the second argument after the program's path is exactly
// "design" (and the build honours the developer mode).
bool ModoDesign();
// True when the third argument after the program's path is exactly "ignorapk"
// (and the build honours the developer mode).
bool IgnoraPK();
// The two flags as a command line gives them (argv[0] first), in a build
// with or without the developer mode.
struct Modos {
  bool Design = false;
  bool IgnoraPK = false;
};
Modos leModos(const QStringList& arguments, bool buildComModoDesign);
// Reads the flags from the program's arguments (argv[0] first). Called once,
// before the first module is created; tests call it to set a mode.
void init(const QStringList& arguments);

// The current client-database number (TCadCli.DB). Throws when none is set.
using ClientDbSource = std::function<int()>;
void setClientDbSource(ClientDbSource source);
int currentClientDb();
bool hasClientDbSource();

// Shows the developer-mode report of empty required fields (OK only, no icon,
// the application title as caption).
using DesignReportSink = std::function<void(const QString& text)>;
void setDesignReportSink(DesignReportSink sink);
void showDesignReport(const QString& text);

// Rule of the standard query: a field definition that is a key ("PK_...") or
// the client-database column ("DB") is not required.
bool relaxesRequired(const QString& fieldName);

// Rule of the query that releases its transaction: when it has persistent
// fields and one of them is VINCODIGO (any case), that field's size is 4,
// the size of the code of a resource application.
void sizeCodeField(TFieldDefs& persistentFields);

}  // namespace Intercept
