// TfrmGeraArquivoTXT2024: the window of the SIGA generator of the exercise
// 2024. It is the current generator's window (inputs, options, tabs, checks,
// settings in MIRVOPARAM.INI) working on the data module of 2024,
// TDmGeraArquivoTXT2024. The main window opens it as the single maximised
// child when the open database is of the exercise 2024.
#pragma once

#include "siga/generators/UGeraArquivoTXT2025.h"

class TfrmGeraArquivoTXT2024 : public TfrmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  explicit TfrmGeraArquivoTXT2024(Tdm& dados, QWidget* parent = nullptr);
  ~TfrmGeraArquivoTXT2024() override;

 protected:
  TDmGeraArquivoTXT2025* CriaGerador(Tdm& dados) override;
};

// The open generator window of 2024 (nullptr when none).
extern TfrmGeraArquivoTXT2024* frmGeraArquivoTXT2024;
