// Tfrmpesqbanco: lookup of a bank (BANCOS), searched as the user types the
// code or the name.
#pragma once

#include <QDialog>

class QLineEdit;
class QToolButton;
class TFDConnection;
class TGradePesquisa;

class Tfrmpesqbanco : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmpesqbanco(TFDConnection* conexao, QWidget* parent = nullptr);

  QLineEdit* editcodigo = nullptr;
  QLineEdit* Editnome = nullptr;
  QToolButton* btnPrimeiro = nullptr;
  QToolButton* btnAnterior = nullptr;
  QToolButton* btnProximo = nullptr;
  QToolButton* btnUltimo = nullptr;
  TGradePesquisa* Grade = nullptr;
  QVariant CampoAtual(const QString& campo) const;

 public slots:
  void editcodigoKeyUp();
  void EditnomeKeyUp();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void move(int para);
  TFDConnection* FConexao;
};

extern Tfrmpesqbanco* frmpesqbanco;
