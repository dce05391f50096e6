// The signers of the demonstratives: see UCargosRelatorio.h.
#include "reports/comum/UCargosRelatorio.h"

#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"
#include "core/reporting/TCabecalhoRelatorio.h"

#include <utility>

namespace cargos_relatorio {

// Gathers the signers' data into one record and lays out the blocks that print it. Carrega names
// each field from an item and a role, such as NOME_TESOUREIRO, and MontaBlocos binds its elements
// to the same names through the pipeline called Pipeline(), so the report must know the record
// under that name. Four roles are loaded, while the blocks show three.
void Carrega(TFDConnection& conexao, TCadCli& cadCli, int entidade, TMemoryPipeline& destino) {
  TCabecalhoRelatorio cab(conexao, cadCli);
  QStringList campos;
  QVariantList valores;
  const std::pair<const char*, const char*> cargos[] = {{"TESOUREIRO", "TESOUREIRO"},
                                                        {"AUTORIDADE", "AUTORIDADE"},
                                                        {"CONTADOR", "CONTADOR"},
                                                        {"SECRETARIO_FINANCAS", "FINANCAS"}};
  for (const auto& [sufixo, cargo] : cargos)
    for (const char* item : {"NOME", "CARGO", "CPF"}) {
      campos << QString::fromLatin1(item) + u'_' + QString::fromLatin1(sufixo);
      valores << cab.Retorna_Cargo(QString::fromLatin1(cargo), QString::fromLatin1(item), entidade);
    }
  destino.setFields(campos);
  destino.appendRow(valores);
}

// Each block takes a third of the width, with a margin of 4 on both sides. With topo 10 and
// legendaAntes the caption stands at 11, the name at 15 and the CPF at 19; without it the name is
// at 11, the CPF at 15 and the caption at 19.
void MontaBlocos(TReportBand& banda, double largura, double topo, bool legendaAntes) {
  const double bloco = largura / 3;
  const char* const cargos[] = {"AUTORIDADE", "TESOUREIRO", "CONTADOR"};
  const char* const legendas[] = {"Gestor", "Tesoureiro", "Contador"};
  const double primeiro = legendaAntes ? topo + 5 : topo + 1;
  for (int i = 0; i < 3; ++i) {
    const QString c = QString::fromLatin1(cargos[i]);
    const double x = bloco * i + 4;
    TReportElement linha = TReportElement::line(QStringLiteral("linAss") + c, topo, bloco - 8);
    linha.Left = x;
    banda.add(linha);
    for (const auto& [campo, top] : {std::pair{"NOME_", primeiro}, std::pair{"CPF_", primeiro + 4}}) {
      TReportElement e = TReportElement::dbText(QString::fromLatin1(campo) + c,
                                                QString::fromLatin1(campo) + c, x, top, bloco - 8);
      // The pipeline is set by name because the report's main data is another one.
      e.Pipeline = Pipeline();
      e.Alignment = TTextAlign::Center;
      banda.add(e);
    }
    TReportElement& l = banda.add(TReportElement::label(
        QStringLiteral("lbl") + QString::fromLatin1(legendas[i]), QString::fromLatin1(legendas[i]), x,
        legendaAntes ? topo + 1 : topo + 9, bloco - 8));
    l.Alignment = TTextAlign::Center;
    l.Font.Bold = true;
  }
}

}  // namespace cargos_relatorio
