// TForm: page view and code-length rule on show.
#include "core/forms/TForm.h"

#include "core/services/GoogleAnalyticsInstancia.h"

#include <QMetaProperty>
#include <QShowEvent>

TForm::TForm(QWidget* parent, Qt::WindowFlags flags) : QDialog(parent, flags) {}

const QStringList& TForm::CodeEditNames() {
  static const QStringList names = {QStringLiteral("EDITVINCCOD"), QStringLiteral("EDTVC"),
                                    QStringLiteral("EDVINCOD"), QStringLiteral("EDVINCODIGO"),
                                    QStringLiteral("EDTVINCODIGO")};
  return names;
}

QObject* TForm::ApplyCodeLength() {
  const QList<QObject*> children = findChildren<QObject*>();
  for (const QString& name : CodeEditNames()) {
    for (QObject* child : children) {
      if (child->objectName().compare(name, Qt::CaseInsensitive) != 0) continue;
      // The resource-application code (VINCODIGO) has four characters.
      const QMetaObject* meta = child->metaObject();
      const int index = meta->indexOfProperty("maxLength");
      if (index >= 0 && meta->property(index).isWritable()) child->setProperty("maxLength", 4);
      return child;
    }
  }
  return nullptr;
}

void TForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // A window restored by the window system is not shown anew.
  if (event->spontaneous()) return;
  EnviaPageViewFormulario(QString::fromLatin1(metaObject()->className()));
  ApplyCodeLength();
}
