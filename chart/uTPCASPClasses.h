// Value classes and state tables of the PCASP engine (unit uTPCASP): the
// expense-category and revenue codes as keys of the PCASP tables, the result
// objects of RetornaDespesa/RetornaReceita, and the rules that depend only on
// the state and the exercise year (levels and masks of the account code,
// default sub-item suffix, the 2022 rule set). The engine answers through
// these; the trial balance and its checker may call them directly from a
// worker thread, since they touch no database and no shared state.
#pragma once

#include <QString>

#include "chart/uIPCASP.h"

// An expense economic category code: 3.3.90.30.01.02 -> parts.
class TCatec {
 public:
  explicit TCatec(const QString& Value);

  QString Categoria, Grupo, Modalidade, Elemento, Desdobro, Subdesdobro;

  // Parts joined by points (Desdobro and Subdesdobro only when present).
  QString ToString() const;
  // Key of the PCASP tables: the parts without separators, then Subdesdobro
  // or, when it is empty, the default suffix of the state (none for an
  // unknown state index).
  QString ToString(int Uf, const QString& _Exerc) const;
};

// A revenue code; its key is cut by state and exercise.
class TCodre {
 public:
  explicit TCodre(const QString& Value) : Codre(Value) {}
  QString Codre;

  // The code without points, cut to the length of the state and exercise
  // (whole for an unknown state index). Raises EConvertError for an exercise
  // that is not a number.
  QString ToString(int Uf, const QString& _Exerc) const;
};

class TPCASPDespesaResult : public IPCASPDespesaResult {
 public:
  QString GetContaDebito() const override { return FContaDebito; }
  QString GetFiltroDebito() const override { return FFiltroDebito; }
  QString GetContaCredito() const override { return FContaCredito; }
  QString GetFiltroCredito() const override { return FFiltroCredito; }
  void SetContaDebito(const QString& valor) override { FContaDebito = valor; }
  void SetContaCredito(const QString& valor) override { FContaCredito = valor; }
  void SetFiltroDebito(const QString& valor) override { FFiltroDebito = valor; }
  void SetFiltroCredito(const QString& valor) override { FFiltroCredito = valor; }

 private:
  QString FFiltroCredito, FFiltroDebito, FContaCredito, FContaDebito;
};

class TPCASPReceitaResult : public IPCASPReceitaResult {
 public:
  QString GetCONTA_BALCO_PATRIM_V() const override { return FCONTA_BALCO_PATRIM_V; }
  QString GetCONTA_BALCO_PATRIM_C() const override { return FCONTA_BALCO_PATRIM_C; }
  QString GetFILTRO_BALCO_PATRIM_V() const override { return FFILTRO_BALCO_PATRIM_V; }
  QString GetFILTRO_BALCO_PATRIM_C() const override { return FFILTRO_BALCO_PATRIM_C; }
  void SetCONTA_BALCO_PATRIM_V(const QString& valor) override { FCONTA_BALCO_PATRIM_V = valor; }
  void SetCONTA_BALCO_PATRIM_C(const QString& valor) override { FCONTA_BALCO_PATRIM_C = valor; }
  void SetFILTRO_BALCO_PATRIM_V(const QString& valor) override { FFILTRO_BALCO_PATRIM_V = valor; }
  void SetFILTRO_BALCO_PATRIM_C(const QString& valor) override { FFILTRO_BALCO_PATRIM_C = valor; }

 private:
  QString FCONTA_BALCO_PATRIM_V, FFILTRO_BALCO_PATRIM_V, FCONTA_BALCO_PATRIM_C, FFILTRO_BALCO_PATRIM_C;
};

// Rules of the state and the exercise year alone.
namespace RegrasPCASP {

// The exercise as a whole number; EConvertError for any other text.
int Ano(const QString& exercicio);
bool UtilizaEstrutura2018(const QString& estado, int ano);
// Levels of the account code; ufReceita is the state of the revenue tables.
int QuantidadeNiveis(const QString& estado, const QString& ufReceita, int ano);
QString MascaraConta(int niveis, bool estrutura2018);
QString MascaraFonte(int ano);
// Default sub-item suffix of a state index of TPCASPUF ("" for -1).
QString SufixoSubdesdobro(int uf);
int TamanhoSubdesdobro(const QString& uf);
// Length of the revenue key of a state index in an exercise (0: whole).
int TamanhoCodre(int uf, int ano);
bool UtilizaRegra2022(int ano, const QString& ufPlano);
bool VerificaModalidadeCatec(const QString& catec, const QString& estado, int ano);

}  // namespace RegrasPCASP
