// Small shared routines of the reports: the legal basis of the court's
// trial-balance annex for an exercise (printed in the trial-balance header),
// read access to the chart-of-accounts mask values of the main data module,
// and the accessors of a query's command text and of a control's read-only
// state.
#pragma once

#include <QString>

class QObject;
class TFDQuery;

// Tipo 0: the annex name; 1: the resolution that established it; 2: the
// annex number inside that resolution. Anything else: empty.
QString RetornaAnexoTC(int Ano, int Tipo);

QString RetornaMascaraPlano();
int RetornaTamanhoConta();
int RetornaNiveisPlano();
QString CompletaZerosContaExt(const QString& Conta);
QString RetornaFiltroContasZeradas(const QString& detalhe, const QString& conta, int modo, QString& sql,
                                   int entidade, bool zerados, const QString& condicao);

// A null query has no command object: nothing happens.
void AtribuiComandoSQL(TFDQuery* Query, const QString& Texto);
QString RetornaComandoSQL(const TFDQuery* Query);

// Sets the read-only state of an editing control (its "readOnly" property);
// controls without one are left as they are.
void DefineLinkSomenteLeitura(QObject* Control, bool Value);
