// The active-debt demonstratives: the movement of the tax (TdmDividaAtivaTrib:
// accounts 1125 and 1211104) and of the non-tax active debt
// (TdmDividaAtivaNTrib: accounts 1126 and 1211_05) in the year, from the
// journal of the court's chart: opening balance, registrations, collection,
// write-offs and the current balance, in one line. Record layout D, style 2
// signatures, landscape A4. Updating, prescription and waiver are not kept
// by the journal and print empty.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

class TFDQuery;

struct TLinhaDividaAtiva {
  Currency SALDO_INICIAL, INSCRICAO, ARRECADACAO, BAIXA, SALDO_ATUAL;
};

class TdmDividaAtiva : public TdmDemonstrativo {
 public:
  struct TRegras {
    const char* Descricao;
    const char* Contas[2];  // LIKE patterns of BALCO
    const char* Inscricao;
    const char* InscricaoAnteriores;
    const char* Cancelamento;
    const char* Abatimento;
    const char* Titulo;
    const char* Nome;
  };
  TdmDividaAtiva(const TRegras& regras, TFDConnection& conexao, TCadCli& cadCli,
                 IReportPipeline* assinaturas);

  TFiltroTelaD FiltroTela;

  void Imprimir();

  // The query and its bound values, after Prepara (the bench fetches the
  // same statement raw).
  QString SQL() const;
  void Liga(TFDQuery& q) const;
  TLinhaDividaAtiva Le();

  static const QStringList& Campos();
  static constexpr const char* kArrecadacao = "15.R.001";

 private:
  void montaCorpo();

  TRegras FRegras;
  TMemoryPipeline pipeRel;
};

class TdmDividaAtivaTrib : public TdmDividaAtiva {
 public:
  TdmDividaAtivaTrib(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);
};

class TdmDividaAtivaNTrib : public TdmDividaAtiva {
 public:
  TdmDividaAtivaNTrib(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);
};
