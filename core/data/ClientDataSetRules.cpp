// House rules of the standard client dataset on keys and client databases:
// the DB parameter, the key and DB fields flagged for the provider, the DB
// value and the temporary negative key of a new record, and the developer-mode
// report of required fields left empty.
#include "core/data/ClientDataSet.h"

#include "core/data/Intercept.h"

#include <QRandomGenerator>
#include <limits>

void TClientDataSet::ruleDbParameter() {
  for (int i = 0; i < Params.Count(); ++i) {
    TFDParam& p = Params[i];
    if (p.Name().compare(u"DB", Qt::CaseInsensitive) != 0) continue;
    p.DataType = TFieldType::ftInteger;
    p.setValue(Intercept::currentClientDb());
    return;
  }
}

void TClientDataSet::ruleKeyAndDbFields() {
  QStringList taken;
  if (keyField_.isEmpty() || !FindField(keyField_)) {
    for (int i = 0; i < FieldDefs.Count(); ++i) {
      const QString up = FieldDefs[i].Name.toUpper();
      // PK_AD_REQ and PK_ORIGEM are foreign references that merely carry the
      // prefix; a temporary key there would corrupt the link.
      if (up.startsWith(u"PK_") && up != u"PK_AD_REQ" && up != u"PK_ORIGEM") {
        keyField_ = FieldDefs[i].Name;
        taken << keyField_;
        break;
      }
    }
  }
  if (dbField_.isEmpty()) {
    for (int i = 0; i < FieldDefs.Count(); ++i) {
      if (FieldDefs[i].Name.toUpper() == u"DB") {
        dbField_ = FieldDefs[i].Name;
        taken << dbField_;
        break;
      }
    }
  }
  if (FieldCount() == 0) return;
  for (const QString& name : taken)
    if (TField* f = FindField(name)) f->setProviderFlags(pfInUpdate | pfInWhere | pfInKey);
}

void TClientDataSet::ruleNewRecord() {
  try {
    if (!dbField_.isEmpty()) {
      TField* db = FindField(dbField_);
      if (db && db->IsNull()) {
        db->setValue(-1);
        db->setValue(Intercept::currentClientDb());
      }
    }
    if (!keyField_.isEmpty()) {
      TField* key = FindField(keyField_);
      if (key && (key->IsNull() || key->AsLargeInt() < 0)) ruleTemporaryKey(*key);
    }
  } catch (const std::exception&) {
    // Without a client database the record keeps DB = -1 and no temporary
    // key; the user sees the database's own error when posting, if any.
  }
}

void TClientDataSet::ruleTemporaryKey(TField& key) {
  // The clone sees the posted records only, not the one being inserted.
  TClientDataSet clone(Kind::Plain);
  clone.CloneCursor(*this, true);
  clone.setIndexFieldNames(key.FieldName());
  for (;;) {
    if (!key.IsNull() && key.AsLargeInt() >= 0) break;
    qint64 candidate;
    if (key.IsNull()) {
      qint32 r;
      do {
        r = static_cast<qint32>(QRandomGenerator::global()->generate());
      } while (r == 0 || r == -1);
      candidate = r > 0 ? -static_cast<qint64>(r) : static_cast<qint64>(r);
    } else {
      candidate = key.AsLargeInt();
    }
    if (clone.Locate(key.FieldName(), QVariant::fromValue(candidate))) {
      key.Clear();
    } else {
      key.setValue(QVariant::fromValue(candidate));
      break;
    }
  }
}

void TClientDataSet::ruleDesignReport() {
  if (!Intercept::ModoDesign()) return;
  try {
    QString text = QStringLiteral(
                       "** ANALISE APENAS EM DESIGN        **\r"
                       "** CAMPOS REQUERIDOS SEM PREENCHER **\r") +
                   QStringLiteral("**") + Name + QStringLiteral("**\r");
    bool any = false;
    for (int i = 0; i < FieldDefs.Count(); ++i) {
      if (!FieldDefs[i].Required) continue;
      TField* f = FindField(FieldDefs[i].Name);
      if (f && f->IsNull()) {
        text += f->FieldName() + QStringLiteral("(") + f->AsString() + QStringLiteral(")\r");
        any = true;
      }
    }
    if (any) Intercept::showDesignReport(text);
  } catch (const std::exception&) {
    // The report is a developer aid; the post goes on whatever happens here.
  }
}
