// The SIGA generator windows of the earlier exercises: the window of the
// current generator over the generator of their exercise. The window of
// 2022 (TfrmGeraArquivoTXT2021) has no "Gerar Arquivos em Branco?": its
// files without records are always deleted; the window of the exercises
// before 2022 (TfrmGeraArquivoTXT) likewise, with its own captions.
#pragma once

#include "siga/generators/UGeraArquivoTXT2025.h"

class TfrmGeraArquivoTXT2021 : public TfrmGeraArquivoTXT2025 {
  Q_OBJECT
 public:
  explicit TfrmGeraArquivoTXT2021(Tdm& dados, QWidget* parent = nullptr);
  ~TfrmGeraArquivoTXT2021() override;

 protected:
  TfrmGeraArquivoTXT2021(Tdm& dados, const QString& nome, QWidget* parent);
  TDmGeraArquivoTXT2025* CriaGerador(Tdm& dados) override;
};

class TfrmGeraArquivoTXT : public TfrmGeraArquivoTXT2021 {
  Q_OBJECT
 public:
  explicit TfrmGeraArquivoTXT(Tdm& dados, QWidget* parent = nullptr);
  ~TfrmGeraArquivoTXT() override;

 protected:
  TDmGeraArquivoTXT2025* CriaGerador(Tdm& dados) override;
};

// The open generator windows of 2022 and of the exercises before it.
extern TfrmGeraArquivoTXT2021* frmGeraArquivoTXT2021;
extern TfrmGeraArquivoTXT* frmGeraArquivoTXT;
