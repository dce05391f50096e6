/*
 * Turns a message request into a Qt message box and gives back the answer as a TModalResult. One
 * table ties each button flag to its Qt button and its result, and it is walked both to build the
 * box and to translate what was pressed. The text goes to the log before the box opens, and while
 * the program is being ended by a signal the box isn't opened at all: an answer is worked out from
 * the request. Callers reach the service through messageService(), which prefers a replacement set
 * at run time over the built-in Qt one.
 */
#include "core/services/MessageService.h"

#include "core/services/SinaisEncerramento.h"

#include <QApplication>
#include <QDebug>
#include <QMessageBox>
#include <QPushButton>

namespace {

class QtMessageService final : public IMessageService {
 public:
  int Show(const TMessageRequest& r) override {
    QMessageBox box;
    switch (r.Type) {
      case TMsgDlgType::mtWarning:
        box.setIcon(QMessageBox::Warning);
        break;
      case TMsgDlgType::mtError:
        box.setIcon(QMessageBox::Critical);
        break;
      case TMsgDlgType::mtInformation:
        box.setIcon(QMessageBox::Information);
        break;
      case TMsgDlgType::mtConfirmation:
        box.setIcon(QMessageBox::Question);
        break;
      case TMsgDlgType::mtCustom:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    box.setWindowTitle(r.Caption.isEmpty() ? defaultCaption(r.Type) : r.Caption);
    // Text may use a lone carriage return as line break: "a\rb" shows as two lines here, and as "a
    // b" in the log.
    box.setText(QString(r.Text).replace(u'\r', u'\n'));
    if (!r.Detail.isEmpty()) box.setDetailedText(r.Detail);
    // Every box also reaches the log, so what the user was told (and the
    // technical text behind it) can be read afterwards, also without a display.
    qInfo().noquote() << QStringLiteral("[%1] %2").arg(box.windowTitle(),
                                                       QString(r.Text).replace(u'\r', u' '));
    if (!r.Detail.isEmpty()) qInfo().noquote() << QStringLiteral("  detalhe: ") + r.Detail;
    struct Map {
      TMsgDlgBtn btn;
      QMessageBox::StandardButton qt;
      int result;
    };
    static const Map maps[] = {
        {mbYes, QMessageBox::Yes, mrYes},
        {mbNo, QMessageBox::No, mrNo},
        {mbOK, QMessageBox::Ok, mrOk},
        {mbCancel, QMessageBox::Cancel, mrCancel},
        {mbAbort, QMessageBox::Abort, mrAbort},
        {mbRetry, QMessageBox::Retry, mrRetry},
        {mbIgnore, QMessageBox::Ignore, mrIgnore},
        {mbAll, QMessageBox::YesToAll, mrAll},
        {mbNoToAll, QMessageBox::NoToAll, mrNoToAll},
        {mbYesToAll, QMessageBox::YesToAll, mrYesToAll},
        {mbHelp, QMessageBox::Help, mrHelp},
        {mbClose, QMessageBox::Close, mrClose},
    };
    QMessageBox::StandardButtons buttons;
    for (const auto& m : maps)
      if (r.Buttons & m.btn) buttons |= m.qt;
    // No known button bit in the request: OK is added, so the box can be answered.
    if (!buttons) buttons = QMessageBox::Ok;
    box.setStandardButtons(buttons);
    // A default that isn't among the requested buttons is ignored: Yes and No with the default
    // mbOK leaves the choice to Qt.
    for (const auto& m : maps)
      if (r.DefaultButton == m.btn && (r.Buttons & m.btn)) box.setDefaultButton(m.qt);
    for (const auto& [btn, caption] : r.ButtonCaptions)
      for (const auto& m : maps)
        if (m.btn == btn && box.button(m.qt)) box.button(m.qt)->setText(caption);
    // Ctrl+C or SIGTERM is ending the program: nobody is there to answer,
    // and a box would hold the end. It answers its default button.
    if (EncerramentoPorSinal()) {
      qInfo().noquote() << QStringLiteral("  (não mostrada: o programa está sendo encerrado)");
      for (const auto& m : maps)
        if (r.DefaultButton == m.btn && (r.Buttons & m.btn)) return m.result;
      // Without a usable default, a box with OK alone answers mrOk and any other mrCancel, even
      // when it has no Cancel button.
      return buttons == QMessageBox::Ok ? mrOk : mrCancel;
    }
    const int pressed = box.exec();
    for (const auto& m : maps)
      if (pressed == m.qt) return m.result;
    return mrCancel;
  }

  static QString defaultCaption(TMsgDlgType t) {
    switch (t) {
      case TMsgDlgType::mtWarning:
        return QStringLiteral("Aviso");
      case TMsgDlgType::mtError:
        return QStringLiteral("Erro");
      case TMsgDlgType::mtInformation:
        return QStringLiteral("Informação");
      case TMsgDlgType::mtConfirmation:
        return QStringLiteral("Confirme");
      case TMsgDlgType::mtCustom:
        break;
    }
    return QApplication::applicationName();
  }
};

QtMessageService g_qtService;
// Not owned: a replacement must outlive its use, or be reset with nullptr before it is destroyed.
IMessageService* g_service = nullptr;

}  // namespace

IMessageService& messageService() { return g_service ? *g_service : g_qtService; }
void setMessageService(IMessageService* service) { g_service = service; }
