// Database and dataset helpers of the shared routines: one statement with
// bound values run on the main connection (a failure raises), the switch of the new
// advance-payment scheme, the PCASP structure of 2018, and the copy of the
// rows of one client dataset into another.
#pragma once

#include "core/services/FiltrosSQL.h"

#include <QString>
#include <functional>
#include <memory>

class IPCASP;
class TClientDataSet;
class TFDConnection;
class Tdm;

// Runs one statement, program text with bound values (opening the connection
// when it is closed), and answers the rows it touched. A statement that does
// not run raises the database error (EDatabaseError): the caller tells the
// user and does not report the work as done.
long long ExecutaSQL(TFDConnection& Conexao, const TComandoSQL& Comando);
// The same on the main data module's connection (EDatabaseError without one).
long long ExecutaSQL(const TComandoSQL& Comando);

// True when GETNOVOADIANTAMENTO answers VALOR = "S".
bool UsaNovoAdiantamento(TFDConnection& Conexao);
bool UsaNovoAdiantamento();

// The PCASP engine lives above this layer: the program installs how its
// UtilizaEstrutura2018 is asked (chart/ provides it).
using TConsultaEstrutura2018 = std::function<bool(IPCASP&)>;
void DefineConsultaEstrutura2018(TConsultaEstrutura2018 consulta);
// UtilizaEstrutura2018 of the main data module's engine; false while there
// is no engine or nobody installed the question.
bool PCASP_UtilizaEstrutura2018(Tdm& modulo);
bool PCASP_UtilizaEstrutura2018();

// Appends to Destino one row per row of Origem from its current row to its
// end, copying the fields of the same name (any case) whose value is
// neither null nor an empty text.
void CopiaRegistrosCDS(TClientDataSet& Origem, TClientDataSet& Destino);

// Title click of a grid on a client dataset (null or closed: nothing): orders
// it by the column Campo, each further click on the same column switching
// between the ascending index "idx<Campo>Asc" and the descending
// "idx<Campo>Dec"; a click on another column starts ascending again. The
// cursor goes to the first row.
void OrdenaGrid(TClientDataSet* Fonte, const QString& Campo);
