// TFrmSelecionaOpcao: the small modal window that asks whether the user wants
// to type a demonstrative's data ("Digitar") or to print it ("Imprimir").
// It only records the answer: Retorno is "D", "I", or empty when the window
// was closed without a choice.
#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;

class TFrmSelecionaOpcao : public QDialog {
  Q_OBJECT
 public:
  explicit TFrmSelecionaOpcao(QWidget* parent = nullptr);

  const QString& Retorno() const { return FRetorno; }

  QFrame* PnImprimir = nullptr;
  QFrame* PnDigitar = nullptr;
  QLabel* lblImprimir = nullptr;
  QLabel* lblDigitar = nullptr;

  // The answers as the tiles give them.
  void Escolhe(const QString& retorno);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QFrame* tile(const QString& nome, const QString& texto, QLabel** rotulo);
  QString FRetorno;
};
