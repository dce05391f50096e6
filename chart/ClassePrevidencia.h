// Pension-fund account filters (unit Classe.Previdencia): the entities that
// run a municipal pension regime (RPPS) keep its investments and the losses
// on them in fixed ranges of the court's chart. TKALOPrevidencia builds the
// SQL conditions that select those accounts for any table with a BALCO
// column ("/*TABELA*/" stands for the table prefix) and tells whether an
// account lies within them. The trial balance, its checker and the choice
// of detailed accounts use it.
#pragma once

#include <QList>
#include <QString>
#include <memory>

class TCadCli;

enum class TRPPSContas { TRCFinanceiro, TRCPermanente, TRCPerdas, TRCTodosTipos };

class IKALOPrevidencia {
 public:
  virtual ~IKALOPrevidencia() = default;
  virtual QString GetContasAplicacao(bool APermanente, bool ALongoPrazo, bool AMostraSintetica) const = 0;
  virtual QString GetContasPerdas(bool ALongoPrazo, bool AMostraSintetica) const = 0;
  // An analytic account of the kinds exists at the code (ANivel <= 0) or
  // under its first TamanhoNivel(ANivel) characters. Reads CONPLA_TCE.
  virtual bool ContaRPPSIsValid(const QList<TRPPSContas>& ATipoConta, const QString& AContaContabil,
                                qint16 ANivel) const = 0;
  virtual QString GetContasRPPS(TRPPSContas ATipoConta, const QString& ANomeTabela, bool ALongoPrazo,
                                bool AMostraSintetica) const = 0;
  virtual QString GetContasRPPSSemISF(const QList<TRPPSContas>& ATipoConta, const QString& ANomeTabela,
                                      bool ALongoPrazo) const = 0;
};

class TKALOPrevidencia : public IKALOPrevidencia {
 public:
  // The one instance of the run; remembers ACadCli (replacing the last one),
  // whose state, exercise, client database and connection later calls use.
  static std::shared_ptr<IKALOPrevidencia> New(TCadCli* ACadCli);

  // A free-standing instance for a state and exercise (the checker's worker
  // thread); ContaRPPSIsValid needs a client record and refuses without one.
  TKALOPrevidencia(QString estado, QString exercicio)
      : FEstado(std::move(estado)), FExercicio(std::move(exercicio)) {}

  QString GetContasAplicacao(bool APermanente, bool ALongoPrazo, bool AMostraSintetica) const override;
  QString GetContasPerdas(bool ALongoPrazo, bool AMostraSintetica) const override;
  bool ContaRPPSIsValid(const QList<TRPPSContas>& ATipoConta, const QString& AContaContabil,
                        qint16 ANivel) const override;
  QString GetContasRPPS(TRPPSContas ATipoConta, const QString& ANomeTabela, bool ALongoPrazo,
                        bool AMostraSintetica) const override;
  QString GetContasRPPSSemISF(const QList<TRPPSContas>& ATipoConta, const QString& ANomeTabela,
                              bool ALongoPrazo) const override;

 private:
  TKALOPrevidencia() = default;
  // The long-term ranges join the filters: from 2025 for MS and SP, from
  // 2026 for every state.
  bool IncluiLongoPrazo() const;
  QString estado() const;
  QString exercicio() const;

  TCadCli* FCadCli = nullptr;
  QString FEstado, FExercicio;
};

// Code length of an account level: 1 to 5 -> 1 to 5, 6 -> 7, 7 -> 9, ...,
// 12 -> 19, any other -> 21.
int TamanhoNivel(qint16 nivel);
