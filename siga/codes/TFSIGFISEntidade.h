// TFSIGFISEntidade (unit USIGFISEntidade): "Relacionamento das Entidades
// Contábeis (KALO - SIGA)": the court unit code (CODAUDESP, the unit of a
// SIGA run and of its entity filters) and the court transfer kind
// (TIPO_TCE2) of each entity of TABEMPRESA. Edits stay in the dataset until
// "&OK"; "&Voltar" closes without saving. Shown modally over the dimmed
// background by the main window.
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class TFSIGFISEntidade : public TJanelaCodigos {
  Q_OBJECT
 public:
  explicit TFSIGFISEntidade(Tdm& dados, QWidget* parent = nullptr);

  static constexpr const char* kGatilho = "TU_TABEMPRESA_BLOQUEIO_ENTIDADE";
  static const QStringList& TiposTCE();

  QPushButton* btnOK = nullptr;
  QPushButton* btncancelar = nullptr;
  QPushButton* btnCorrigir = nullptr;
  QPushButton* spHelp = nullptr;

 public slots:
  void FormShow();
  void btnOKClick();
  void spHelpClick();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // Switches the entity lock trigger; false (after the message) when the
  // database refused it.
  bool ligaGatilho(bool ativo);
};
