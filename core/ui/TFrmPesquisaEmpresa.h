// TFrmPesquisaEmpresa: lookup of an accounting entity ("Pesquisa de
// Empresas"): every TABEMPRESA row ordered by name. The caller shows it
// modally and, on OK, reads the current row (CampoAtual).
#pragma once

#include <QDialog>

class TFDConnection;
class TGradePesquisa;
class TFDQuery;

class TFrmPesquisaEmpresa : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmPesquisaEmpresa(TFDConnection* conexao, QWidget* parent = nullptr);
  ~TFrmPesquisaEmpresa() override;

  TGradePesquisa* Grade = nullptr;
  QVariant CampoAtual(const QString& campo) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  TFDConnection* FConexao;
  bool FAberto = false;
};

extern TFrmPesquisaEmpresa* FrmPesquisaEmpresa;
