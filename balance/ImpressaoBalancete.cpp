#include "balance/ImpressaoBalancete.h"

double BlocoCliente(TReportBand& banda, const TCabecalhoImpressao& c, double largura) {
  TReportElement& nome = banda.add(TReportElement::label("CLNT1", c.CLNT1, 0, 0, largura * 0.7, 5.5));
  nome.Font.Size = 12;
  nome.Font.Bold = true;
  banda.add(TReportElement::label("ENDERE", c.ENDERE, 0, 5.5, largura * 0.7, 3.5)).Font.Size = 8;
  banda.add(TReportElement::label("CGC", c.CGC, 0, 9, largura * 0.5, 3.5)).Font.Size = 8;
  banda.add(TReportElement::label("MEXER", QStringLiteral("Exercício: ") + c.MEXER, 0, 12.5, 60, 3.5))
      .Font.Size = 8;
  return 16.5;
}

double RegioesAssinatura(TReportBand& banda, const TCabecalhoImpressao& c, double top, double largura) {
  static const char* const kRegioes[] = {"ESQUERDA", "CENTRO", "DIREITA"};
  const double w = largura / 3;
  bool alguma = false;
  for (size_t i = 0; i < 3; ++i) {
    const TAssinaturaImpressao& a = c.Assinaturas[i];
    const QString sufixo = QString::fromLatin1(kRegioes[i]);
    const double x = w * static_cast<double>(i) + 5;
    TReportElement linha = TReportElement::line(QStringLiteral("LINHA_") + sufixo, top + 10, w - 10);
    linha.Left = x;
    TReportElement nome =
        TReportElement::label(QStringLiteral("NOME_") + sufixo, a.Nome, x, top + 11, w - 10);
    nome.Font.Size = 8;
    TReportElement cargo =
        TReportElement::label(QStringLiteral("CARGO_") + sufixo, a.Cargo, x, top + 15, w - 10);
    cargo.Font.Size = 7;
    TReportElement cpf = TReportElement::label(QStringLiteral("CPF_") + sufixo, a.CPF, x, top + 18.5, w - 10);
    cpf.Font.Size = 7;
    for (TReportElement* e : {&linha, &nome, &cargo, &cpf}) {
      e->Alignment = TTextAlign::Center;
      e->Visible = a.Faz;
      banda.add(*e);
    }
    alguma = alguma || a.Faz;
  }
  return alguma ? 23 : 0;
}
