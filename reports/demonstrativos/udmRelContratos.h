// The contracts demonstrative ("Relação de Valores Pertencentes a
// Terceiros"): the contracts of the client database that still have a
// balance to be committed, with their supplier, for all entities, one entity
// or a group of entities, optionally only those in force on a date and
// within ranges of supplier and contract codes, with the total of the
// balances and the signatures of the head, the treasurer and the accountant.
// TdmRelContratos builds and prints it (a stored default variant of the
// layout is printed when there is one).
#pragma once

#include "reports/comum/UDemonstrativo.h"

struct TFiltroContratos {
  int REntidade = 0;  // 0 all entities, 1 one entity, 2 one group
  QString editempresa, edgrupo;
  QString edAtivo;             // "Contrato ativo em", "dd/mm/yyyy"; empty or "/  /": none
  QString edForIni, edForFim;  // supplier codes
  QString edCodIni, edCodFim;  // contract codes
};

class TdmRelContratos : public TdmDemonstrativo {
 public:
  TdmRelContratos(TFDConnection& conexao, TCadCli& cadCli);

  TFiltroContratos screen;

  void Imprimir();
  // Checks the input and reads the contracts and the signers; false after
  // a message (nothing is printed then).
  bool Le();
  // The signers of the entity of the filter (the typed one for an entity
  // scope, else the client's).
  void Carrega_Cargos();

  // The statement of the last Le and the binder of its values.
  QString SQL() const;
  void Liga(TFDQuery& q) const;

  TMemoryPipeline CdsContratos;
  TMemoryPipeline CdsCargos;

  static QString MsgCodigoInvalido(const QString& qual, const QString& texto) {
    return QStringLiteral("Código %1 inválido: \"%2\"!").arg(qual, texto);
  }

 private:
  void montaCorpo();
  TFiltroSQL FCondicao;
};
