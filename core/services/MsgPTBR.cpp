// Routing of Qt's own texts to the program's table of library texts.
#include "core/services/MsgPTBR.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>

namespace MsgPTBR {

namespace {

// Contexts and source texts as Qt 6 asks for them: QPlatformTheme and
// QGnomeTheme for standard buttons, QShortcut for key names of
// QKeySequence::NativeText, QFileDialog for its captions. Where the program's
// table has two entries for one text (message-box button and plain caption),
// the message-box one wins: Qt uses the same button texts for both.
const TRotaQt kRotas[] = {
    {"QPlatformTheme", "&Yes", 1, TRotaQt::Igual},
    {"QPlatformTheme", "OK", 2, TRotaQt::Igual},
    {"QPlatformTheme", "Cancel", 3, TRotaQt::Igual},
    {"QPlatformTheme", "&No", 4, TRotaQt::Igual},
    {"QPlatformTheme", "Help", 9, TRotaQt::Igual},
    {"QPlatformTheme", "Abort", 12, TRotaQt::Igual},
    {"QPlatformTheme", "Retry", 13, TRotaQt::Igual},
    {"QPlatformTheme", "Ignore", 14, TRotaQt::Igual},
    {"QPlatformTheme", "N&o to All", 16, TRotaQt::Igual},
    {"QPlatformTheme", "Yes to &All", 17, TRotaQt::Igual},
    {"QPlatformTheme", "Close", 18, TRotaQt::Igual},
    {"QPlatformTheme", "Open", 19, TRotaQt::Igual},
    {"QGnomeTheme", "&OK", 2, TRotaQt::Igual},
    {"QGnomeTheme", "&Cancel", 3, TRotaQt::Igual},
    {"QGnomeTheme", "&Close", 18, TRotaQt::Igual},
    {"QShortcut", "Backspace", 118, TRotaQt::Igual},
    {"QShortcut", "Tab", 119, TRotaQt::Igual},
    {"QShortcut", "Esc", 120, TRotaQt::Igual},
    {"QShortcut", "Return", 121, TRotaQt::Igual},
    {"QShortcut", "Enter", 121, TRotaQt::Igual},
    {"QShortcut", "Space", 122, TRotaQt::Igual},
    {"QShortcut", "PgUp", 123, TRotaQt::Igual},
    {"QShortcut", "PgDown", 124, TRotaQt::Igual},
    {"QShortcut", "End", 125, TRotaQt::Igual},
    {"QShortcut", "Home", 126, TRotaQt::Igual},
    {"QShortcut", "Left", 127, TRotaQt::Igual},
    {"QShortcut", "Up", 128, TRotaQt::Igual},
    {"QShortcut", "Right", 129, TRotaQt::Igual},
    {"QShortcut", "Down", 130, TRotaQt::Igual},
    {"QShortcut", "Ins", 131, TRotaQt::Igual},
    {"QShortcut", "Del", 132, TRotaQt::Igual},
    // Qt asks for the modifier and the "+" separately.
    {"QShortcut", "Shift", 133, TRotaQt::SemMais},
    {"QShortcut", "Ctrl", 134, TRotaQt::SemMais},
    {"QShortcut", "Alt", 135, TRotaQt::SemMais},
    {"QFileDialog", "Open", 19, TRotaQt::Igual},
    {"QFileDialog", "All Files (*)", 140, TRotaQt::FiltroQt},
    {"QFileDialog", "Find Directory", 145, TRotaQt::Igual},
    {"QColorDialog", "Select Color", 151, TRotaQt::Igual},
};

QString textoDaRota(const TRotaQt& rota) {
  const TMensagemPTBR* e = Entrada(rota.Numero);
  QString t = e ? QString::fromUtf8(e->Portugues) : QString();
  switch (rota.Forma) {
    case TRotaQt::Igual:
      break;
    case TRotaQt::SemMais:
      if (t.endsWith(u'+')) t.chop(1);
      break;
    case TRotaQt::FiltroQt:
      // The program's filter "name (*.*)|*.*" is written "name (*)" in Qt.
      t = t.section(u'|', 0, 0).replace(QLatin1String("(*.*)"), QLatin1String("(*)"));
      break;
  }
  return t;
}

}  // namespace

std::span<const TRotaQt> RotasQt() { return kRotas; }

}  // namespace MsgPTBR

TMsgPTBR::TMsgPTBR(QObject* parent) : QTranslator(parent) {
  for (const auto& rota : MsgPTBR::RotasQt())
    textos_.insert(QString::fromLatin1(rota.Contexto) + QChar(0x1f) + QString::fromUtf8(rota.Fonte),
                   MsgPTBR::textoDaRota(rota));
}

QString TMsgPTBR::translate(const char* context, const char* sourceText, const char* /*disambiguation*/,
                            int /*n*/) const {
  if (!context || !sourceText) return QString();
  // A null result tells Qt to keep its own text.
  return textos_.value(QString::fromLatin1(context) + QChar(0x1f) + QString::fromUtf8(sourceText));
}

void InstalaMensagensPTBR(QCoreApplication& app) {
  static QPointer<TMsgPTBR> instalado;
  if (instalado && instalado->parent() == &app) return;
  instalado = new TMsgPTBR(&app);
  QCoreApplication::installTranslator(instalado);
}

bool InstalaPortugues(QCoreApplication& app) {
  const QLocale ptBR(QLocale::Portuguese, QLocale::Brazil);
  QLocale::setDefault(ptBR);
  static QPointer<QTranslator> qt;
  bool achou = qt && qt->parent() == &app;
  if (!achou) {
    auto* t = new QTranslator(&app);
    // Qt's own folder first; the distribution's folder when Qt was built elsewhere.
    for (const QString& pasta : {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
                                 QStringLiteral("/usr/share/qt6/translations")}) {
      if (t->load(ptBR, QStringLiteral("qtbase"), QStringLiteral("_"), pasta)) {
        achou = true;
        break;
      }
    }
    if (achou) {
      QCoreApplication::installTranslator(t);
      qt = t;
    } else {
      delete t;
    }
  }
  // Installed last, asked first: the program's own texts win over Qt's.
  InstalaMensagensPTBR(app);
  return achou;
}
