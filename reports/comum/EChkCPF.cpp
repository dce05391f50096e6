// TEvCheckCPF: see EChkCPF.h.
#include "reports/comum/EChkCPF.h"

#include <QApplication>
#include <algorithm>
#include <QEvent>
#include <QLineEdit>
#include <QTimer>

// Checks a CPF text by its two check digits, either on request or as an event filter on one edit
// box. When the box loses focus, a valid text runs OnExit, while an invalid one runs OnError or
// beeps and then pulls the focus back.
TEvCheckCPF::TEvCheckCPF(QObject* AOwner) : QObject(AOwner) {}

bool TEvCheckCPF::IsValid(const QString& S) {
  QList<int> d;
  for (QChar c : S) {
    if (c.isDigit() && c.unicode() < 128)
      d << c.digitValue();
    else if (c != u' ' && c != u'-' && c != u'.' && c != u'/' && c != u'_')
      return false;
  }
  if (d.isEmpty()) return true;
  if (d.size() != 11) return false;
  if (std::all_of(d.begin(), d.end(), [&](int x) { return x == d[0]; })) return false;
  // Weights 1 to 9 run over the first nine digits, then over digits two to ten; a remainder of 10
  // counts as 0. For 123456789 the sums are 285 (remainder 10, digit 0) and 240 (remainder 9), so
  // the number ends in 09.
  int s1 = 0, s2 = 0;
  for (int i = 0; i < 9; ++i) {
    s1 += (i + 1) * d[i];
    s2 += (i + 1) * d[i + 1];
  }
  return s1 % 11 % 10 == d[9] && s2 % 11 % 10 == d[10];
}

void TEvCheckCPF::setCPF(const QString& Value) {
  if (Value == FCPF) return;
  FCPF = Value;
  FValid = IsValid(FCPF);
}

void TEvCheckCPF::setAssociate(QLineEdit* box) {
  if (box == FAssociate) return;
  if (FAssociate) FAssociate->removeEventFilter(this);
  FAssociate = box;
  if (box) box->installEventFilter(this);
}

bool TEvCheckCPF::eventFilter(QObject* watched, QEvent* event) {
  if (watched == FAssociate && event->type() == QEvent::FocusOut) {
    QLineEdit* box = FAssociate;
    if (IsValid(box->text())) {
      if (OnExit) OnExit();
    } else {
      if (OnError)
        OnError();
      else
        QApplication::beep();
      // The focus and the selection go back once the move that took them
      // away has ended.
      QTimer::singleShot(0, box, [box] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
      });
    }
  }
  return QObject::eventFilter(watched, event);
}
