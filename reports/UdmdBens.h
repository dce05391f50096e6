// The real estate and movable property demonstratives: the movement of the
// asset accounts in the period (opening balance, additions and write-offs
// from the budget execution and independent of it, depreciation, disposals,
// closing balance) in one line, with record layout A, style 1 signatures,
// landscape A4. TdmdBensImoveis reads the accounts 1232 (depreciation
// 1238102), TdmdBensMoveis the accounts 1231 (depreciation 1238101).
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

#include <array>

class TFDQuery;

struct TLinhaBens {
  Currency SALDO_INICIAL, INCORPORACAO_EXECUCAO, BAIXA_EXECUCAO, INCORPORACAO_INDEPENDENTE,
      BAIXA_INDEPENDENTE, DEPRECIACAO, ALIENACAO, SALDO_FINAL;
};

class TdmdBens : public TdmDemonstrativo {
 public:
  struct TContas {
    const char* Ativo;
    const char* Depreciacao;
    const char* Titulo;
    const char* Rotulo;
    const char* Nome;
  };
  TdmdBens(const TContas& contas, TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas);

  TFiltroTelaA FiltroTela;

  void Imprimir();

  // The query of the line and its bound values, after Prepara (the bench
  // fetches the same statement raw).
  QString SQL() const;
  void Liga(TFDQuery& q) const;
  // Reads the line (Imprimir prints it).
  TLinhaBens Le();

  static const QStringList& Campos();

 private:
  void montaCorpo();

  TContas FContas;
  TMemoryPipeline pipeRel;
};

class TdmdBensImoveis : public TdmdBens {
 public:
  TdmdBensImoveis(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);
};

class TdmdBensMoveis : public TdmdBens {
 public:
  TdmdBensMoveis(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr);
};
