// TFrmpesqconta: lookup of a bank account ("Pesquisa de contas") over
// DESCON, searched by account number and bank. Remembers for the run the
// account last confirmed and goes to it the next time it is shown.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class TFDConnection;
class TGradePesquisa;

class TFrmpesqconta : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmpesqconta(TFDConnection* conexao, QWidget* parent = nullptr);

  QLineEdit* EDITCONTA = nullptr;
  QLineEdit* editbanco = nullptr;
  QPushButton* btnprocura = nullptr;
  TGradePesquisa* Grade = nullptr;
  QVariant CampoAtual(const QString& campo) const;

  // The account last confirmed in this run (empty: none).
  static QString UltimaConta();
  static void EsqueceUltimaConta();

 public slots:
  void btnprocuraClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void confirma();
  TFDConnection* FConexao;
};

extern TFrmpesqconta* Frmpesqconta;
