// Change-log writer (unit System_log): turns one applied change of a client
// dataset into the readable text of a LOG_DB row (key line, title, one line
// per field with old and new values) and writes it through dmLog.
//
// AplicaAlteracoesComLog is the entry of the windows and of Tdm.Contas_Log:
// it applies the dataset's changes and writes the log rows of the changes
// that reached the database inside the same transaction, so a rolled-back
// change leaves no row and a failed log row undoes its change (the
// dataset's pending changes are then kept for another try).
#pragma once

#include "core/data/ClientDataSet.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TdmLog;

// Text of one value for the log ("Em branco" for an unassigned, null or
// empty value). Numbers with decimals always use "." and two decimals,
// formatted locally: the process's number settings are never touched.
QString TextoValorCampo(const QVariant& valor, TFieldType tipo, int escala = 0);

// The lines of the log text of one change (without the final CR LF) and its
// action (INCLUIU, ALTEROU, EXCLUIU). pk and ixu are the key columns of the
// table; an empty pk gives the "Tabela não existe..." line. linhasExtras go
// after the field lines (the login of PERMISSAO, the permission blocks).
QStringList MontaLinhasLog(const QList<TFieldDef>& campos, const TDeltaRecord& alteracao,
                           const QStringList& pk, const QStringList& ixu, QString& acao,
                           const QStringList& linhasExtras = {});

// The permission block of a decoded permission string (SENHA.PERMISSAO).
QStringList BlocoPermissoes(const QString& permissoes, const QString& palavra);

// Decodes the scrambled permission strings of SENHA (the text scrambler
// lives above this layer; the program installs it). None: no blocks.
void DefineDecodificadorPermissao(std::function<QString(const QString&)> decodificador);
// The decoder installed (empty when none).
const std::function<QString(const QString&)>& DecodificadorPermissao();

// Writes the log row of one applied change (nothing when log is null or the
// database logs by trigger). Raises the database's error.
void GravaLogAlteracao(TdmLog* log, const QString& Usuario, const QString& Tabela,
                       const QList<TFieldDef>& campos, const TDeltaRecord& alteracao);

// Applies the dataset's changes through its provider and logs each change
// that reached the database, in one transaction of the provider's
// connection. Returns the number of changes that failed (as ApplyUpdates).
int AplicaAlteracoesComLog(TClientDataSet& cds, int maxErrors, TdmLog* log, const QString& Usuario,
                           const QString& Tabela);
