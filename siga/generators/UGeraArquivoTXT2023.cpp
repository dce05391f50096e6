/*
 * Runs the current generator's window for the exercise 2023: CriaGerador supplies that year's data
 * module, and the constructor and destructor keep the global pointer to the window created last.
 */
#include "siga/generators/UGeraArquivoTXT2023.h"

#include "siga/generators/uDmGeraArquivoTXT2023.h"

TfrmGeraArquivoTXT2023* frmGeraArquivoTXT2023 = nullptr;

TfrmGeraArquivoTXT2023::TfrmGeraArquivoTXT2023(Tdm& dados, QWidget* parent)
    : TfrmGeraArquivoTXT2025(dados, QStringLiteral("frmGeraArquivoTXT2023"), parent) {
  frmGeraArquivoTXT2023 = this;
}

TfrmGeraArquivoTXT2023::~TfrmGeraArquivoTXT2023() {
  // A newer window of the same year keeps the global variable.
  if (frmGeraArquivoTXT2023 == this) frmGeraArquivoTXT2023 = nullptr;
}

TDmGeraArquivoTXT2025* TfrmGeraArquivoTXT2023::CriaGerador(Tdm& dados) {
  return new TDmGeraArquivoTXT2023(dados, *this, this);
}
