// Database error translator (unit uAppException, TrataErroBanco): the text
// of an error that the database gave while a client dataset posted or
// applied its changes becomes one or more Portuguese boxes. Every rule is
// tested in order against the same text, so one error can give several
// boxes. Two rules ask the database why (the payment-discount parameters,
// the maintenance lock) on a temporary connection of their own; when that
// read fails the rule shows nothing and the text falls through.
//
// The client datasets of the windows hook it with LigaTrataErroBanco.
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/services/AppException.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class TFDConnection;

struct TBloqueioBanco {
  QString BLOQBANCO, BLOQNOME, BLOQMSG;
};

// The two database reads of the rules; false when the read failed.
class ITrataErroBancoConsulta {
 public:
  virtual ~ITrataErroBancoConsulta() = default;
  virtual bool ParametrosDesconto(QString& receitaDetalhe, QString& ctaPagDesco) = 0;
  virtual bool Bloqueio(TBloqueioBanco& bloqueio) = 0;
};

// The reads on a connection built from scratch for each rule and closed
// when the rule ends.
class TTrataErroBancoConsulta : public ITrataErroBancoConsulta {
 public:
  // Makes the (not yet open) temporary connection.
  using Fabrica = std::function<std::unique_ptr<TFDConnection>()>;
  // The client-database filter of alias "A" and keyword "AND".
  using Filtro = std::function<QString()>;

  TTrataErroBancoConsulta(Fabrica fabrica, Filtro filtro);
  bool ParametrosDesconto(QString& receitaDetalhe, QString& ctaPagDesco) override;
  bool Bloqueio(TBloqueioBanco& bloqueio) override;

  // The installation's: KALO.INI [KALO] Ano, the database folder "B", the
  // suite account of the main data module, the filter of its client record.
  static std::unique_ptr<TTrataErroBancoConsulta> Padrao();

 private:
  Fabrica fabrica_;
  Filtro filtro_;
};

// A box with the rule that gave it (1 to 9).
struct TCaixaTrataErro {
  int Regra = 0;
  TCaixaErro Caixa;
};

// Pure form: the boxes of one text, in order (consulta may be null: rules 1
// and 8 then never match).
QList<TCaixaTrataErro> CaixasTrataErroBanco(const QString& Mensagem, ITrataErroBancoConsulta* consulta);

// Shows the boxes; always true (callers choose the reconcile action).
// Raises nothing.
bool TrataErroBanco(const QString& Mensagem);

// The reads that TrataErroBanco uses (null: the installation's). Not owned.
void DefineConsultaTrataErroBanco(ITrataErroBancoConsulta* consulta);

// Hooks the post and apply errors of a client dataset to TrataErroBanco:
// a failed post is aborted (the record stays in edit), a failed change of
// ApplyUpdates gets acaoExclusao for a delete and acaoDemais otherwise.
void LigaTrataErroBanco(TClientDataSet& cds, TReconcileAction acaoExclusao = TReconcileAction::raCancel,
                        TReconcileAction acaoDemais = TReconcileAction::raCorrect);
