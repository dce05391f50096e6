// The scope of the contracts and withholdings demonstratives: all entities,
// one entity or one group of entities, as chosen in the report's window,
// turned into a condition on the statement's entity column with the codes
// bound as parameters.
#pragma once

#include "core/services/FiltrosSQL.h"

#include <QString>

class TFDConnection;

struct TEscopoEntidades {
  int REntidade = 0;  // 0 all entities, 1 one entity, 2 one group
  QString Empresa;    // entity number as typed
  QString Grupo;      // group code as typed
};

namespace escopo_entidades {

inline QString MsgEmpresa() { return QStringLiteral("Empresa deve ser informada!"); }
inline QString MsgGrupoVazio() {
  return QStringLiteral("Nenhuma Empresa foi Encontrada Nesse Grupo(\"Consolidado\") !");
}

// The entity of the header and the signers: the typed one for scope 1, else
// empty (the client database's own).
QString EntidadeCabecalho(const TEscopoEntidades& e);

// The group's condition over the column (empty for all entities and for a
// group scope without a code; an entity scope gets its condition from the
// frame's CondicaoEntidade once the frame has checked the number). False
// after the message when the scope is incomplete: an entity scope without a
// number, or a group (also one that does not exist or is not a number)
// without entities.
bool Condicao(TFDConnection& conexao, const TEscopoEntidades& e, const QString& coluna, TFiltroSQL& condicao);

}  // namespace escopo_entidades
