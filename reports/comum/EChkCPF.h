// TEvCheckCPF: tells whether a text is an acceptable CPF (nine digits and two
// check digits, with or without the points and hyphen of its mask). Asked
// directly (IsValid), or attached to an edit box, which then cannot be left
// while it holds an invalid number.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;

class TEvCheckCPF : public QObject {
 public:
  explicit TEvCheckCPF(QObject* AOwner = nullptr);

  // Blanks, "-", ".", "/", "_" and digits only; no digit at all is valid (an
  // empty or masked field); else 11 digits, not all equal, whose two check
  // digits hold.
  static bool IsValid(const QString& S);

  const QString& CPF() const { return FCPF; }
  void setCPF(const QString& Value);
  bool Valid() const { return FValid; }

  QLineEdit* Associate() const { return FAssociate; }
  void setAssociate(QLineEdit* box);

  // Runs when the attached box is left with an invalid number (else a beep).
  std::function<void()> OnError;
  // The box's own exit step: runs when it is left with a valid number.
  std::function<void()> OnExit;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QString FCPF;
  bool FValid = true;
  QPointer<QLineEdit> FAssociate;
};
