/*
 * Fills a header band with the client's data and turns the three signature settings into one
 * pipeline row for BandaAssinaturas.
 */
#include "balance/ImpressaoBalancete.h"

#include "core/reporting/BandaAssinaturas.h"
#include "core/reporting/MemoryPipeline.h"

double BlocoCliente(TReportBand& banda, const TCabecalhoImpressao& c, double largura) {
  TReportElement& nome = banda.add(TReportElement::label("CLNT1", c.CLNT1, 0, 0, largura * 0.7, 5.5));
  nome.Font.Size = 12;
  nome.Font.Bold = true;
  banda.add(TReportElement::label("ENDERE", c.ENDERE, 0, 5.5, largura * 0.7, 3.5)).Font.Size = 8;
  banda.add(TReportElement::label("CGC", c.CGC, 0, 9, largura * 0.5, 3.5)).Font.Size = 8;
  banda.add(TReportElement::label("MEXER", QStringLiteral("Exercício: ") + c.MEXER, 0, 12.5, 60, 3.5))
      .Font.Size = 8;
  // The last line starts at 12.5 and is 3.5 high; 0.5 of space makes 16.5, where the callers go
  // on.
  return 16.5;
}

void AdicionaAssinaturas(TReport& relatorio, TMemoryPipeline& dados, const TCabecalhoImpressao& c) {
  static const char* const kRegioes[] = {"ESQUERDA", "CENTRO", "DIREITA"};
  QStringList campos;
  QVariantList linha;
  bool alguma = false;
  for (size_t i = 0; i < 3; ++i) {
    const TAssinaturaImpressao& a = c.Assinaturas[i];
    const QString sufixo = QString::fromLatin1(kRegioes[i]);
    campos << QStringLiteral("FAZ_") + sufixo << QStringLiteral("NOME_") + sufixo
           << QStringLiteral("CARGO_") + sufixo << QStringLiteral("CPF_") + sufixo;
    linha << a.Faz << a.Nome << a.Cargo << a.CPF;
    alguma = alguma || a.Faz;
  }
  // The fields are set even when no block prints. One row holds all three blocks, each with its
  // own FAZ_ flag, so a single active signature is enough to append it.
  dados.setFields(campos);
  if (alguma) dados.appendRow(linha);
  dados.first();
  BandaAssinaturas::Adiciona(relatorio, dados);
}
