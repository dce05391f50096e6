// The two one-page texts of the year-end list written around typed values:
// the declaration that the accounts were put at the public's disposal
// (TDMDisponibilidadePublicaContas, record layout E) and the term in which a
// commission records the money found in cash and in the banks
// (TDMTermoConferenciaCaixaBancos, record layout F). Portrait A4, style 2
// signature blocks, the body one paragraph per typed row of the entity.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"

class Tdm;

class TDMDisponibilidadePublicaContas : public TdmDemonstrativo {
 public:
  TDMDisponibilidadePublicaContas(Tdm& dm, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaE FiltroTela;
  bool RegioesLista[3] = {false, false, false};  // the annex list's own signature flags
  QString PastaDados;                            // empty: the data folder of kind "D"
  QString ArquivoIni;                            // empty: the suite's INI file

  void Imprimir();
  // The paragraphs of the entity's typed rows, after Prepara.
  QStringList Paragrafos();
  // The court's public consultation page, between typographic quotes: its
  // host is the setting [BALANCETE] HostTCE.
  QString EnderecoPadrao() const;

  static QString MsgSemDigitacao() { return QStringLiteral("Efetue a digitação do anexo!"); }

 private:
  Tdm& FDm;
  TMemoryPipeline FLinhas;
};

struct TSaldosTermo {
  QString Contador, Tesoureiro, SecretarioFinancas, Autoridade;
  Currency Caixa, Bancos, Total;
};

class TDMTermoConferenciaCaixaBancos : public TdmDemonstrativo {
 public:
  TDMTermoConferenciaCaixaBancos(Tdm& dm, IReportPipeline* assinaturas = nullptr);

  TFiltroTelaF FiltroTela;
  QString PastaDados;

  void Imprimir();
  // After Prepara: the balances and signers, the entity's kind, and the
  // paragraph of one typed row.
  TSaldosTermo LeSaldos();
  int TipoEntidade();
  QString Paragrafo(const QString& ato, const QString& membro1, const QString& membro2,
                    const QString& membro3, int tipo) const;

 private:
  Tdm& FDm;
  TMemoryPipeline FLinhas;
};
