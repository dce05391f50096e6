// Choice of the SIGA generator by exercise (see GeradorSIGA.h).
#include "app/GeradorSIGA.h"

QString ClasseGeradorSIGA(int exercicio) {
  if (exercicio <= 2021) return QStringLiteral("TfrmGeraArquivoTXT");
  // The 2022 generator kept the unit names of the year it was written in.
  if (exercicio == 2022) return QStringLiteral("TfrmGeraArquivoTXT2021");
  if (exercicio == 2023) return QStringLiteral("TfrmGeraArquivoTXT2023");
  if (exercicio == 2024) return QStringLiteral("TfrmGeraArquivoTXT2024");
  return QStringLiteral("TfrmGeraArquivoTXT2025");
}
