// TFLocalizaEmpGrupo: lookup of an entity group (TABEMPGRUPO) of the current
// client database. Derives from the program's base window, so it sends a
// page view when shown.
#pragma once

#include "core/forms/TForm.h"

class TFDConnection;
class TCadCli;
class TGradePesquisa;

class TFLocalizaEmpGrupo : public TForm {
  Q_OBJECT
 public:
  // cadCli: the client-database record whose DB restricts the groups
  // (nullptr: no restriction).
  TFLocalizaEmpGrupo(TFDConnection* conexao, TCadCli* cadCli, QWidget* parent = nullptr);

  QString NomeModulo;
  TGradePesquisa* Grade = nullptr;
  QVariant CampoAtual(const QString& campo) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFDConnection* FConexao;
  TCadCli* FCadCli;
};

extern TFLocalizaEmpGrupo* FLocalizaEmpGrupo;
