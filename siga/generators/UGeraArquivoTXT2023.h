// TfrmGeraArquivoTXT2023: the window of the SIGA generator of the exercise
// 2023. It is the current generator's window (inputs, options, tabs, checks,
// settings in MIRVOPARAM.INI) working on the data module of 2023,
// TDmGeraArquivoTXT2023. The main window opens it as the single maximised
// child when the open database is of the exercise 2023.
#pragma once

#include "siga/generators/UGeraArquivoTXT2025.h"

class TfrmGeraArquivoTXT2023 : public TfrmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  explicit TfrmGeraArquivoTXT2023(Tdm& dados, QWidget* parent = nullptr);
  ~TfrmGeraArquivoTXT2023() override;

 protected:
  TDmGeraArquivoTXT2025* CriaGerador(Tdm& dados) override;
};

// The open generator window of 2023 (nullptr when none).
extern TfrmGeraArquivoTXT2023* frmGeraArquivoTXT2023;
