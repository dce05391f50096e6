/*
 * Gives the 2025 generator window a form for the exercise 2024: construction records the newest
 * instance in a global pointer, and the overridden factory supplies the 2024 data module when the
 * inherited FormShow asks.
 */
#include "siga/generators/UGeraArquivoTXT2024.h"

#include "siga/generators/uDmGeraArquivoTXT2024.h"

TfrmGeraArquivoTXT2024* frmGeraArquivoTXT2024 = nullptr;

TfrmGeraArquivoTXT2024::TfrmGeraArquivoTXT2024(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2025(dados, QStringLiteral("frmGeraArquivoTXT2024"), parent) {
  frmGeraArquivoTXT2024 = this;
}

TfrmGeraArquivoTXT2024::~TfrmGeraArquivoTXT2024() {
  // A newer window of the same year keeps the global variable.
  if (frmGeraArquivoTXT2024 == this) frmGeraArquivoTXT2024 = nullptr;
}

TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT2024::CriaGerador(Tdm& dados) {
  return new TDmGeraArquivoTXT2024(dados, *this, this);
}
