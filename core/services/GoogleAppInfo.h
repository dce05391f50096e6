// TGoogleAppInfo: the application data of the usage telemetry (name,
// version and four texts kept for the collection format); only the name and
// the version travel with each hit. Guarded by a lock because a hit copies
// them while the user-interface thread may set them.
#pragma once

#include <QMutex>
#include <QMutexLocker>
#include <QString>

class TGoogleAppInfo {
 public:
  QString AppName() const { return get(FAppName); }
  void setAppName(const QString& v) { set(FAppName, v); }
  QString AppVersion() const { return get(FAppVersion); }
  void setAppVersion(const QString& v) { set(FAppVersion, v); }
  QString AppID() const { return get(FAppID); }
  void setAppID(const QString& v) { set(FAppID, v); }
  QString AppInstalerID() const { return get(FAppInstalerID); }
  void setAppInstalerID(const QString& v) { set(FAppInstalerID, v); }
  QString AppLicense() const { return get(FAppLicense); }
  void setAppLicense(const QString& v) { set(FAppLicense, v); }
  QString AppEdition() const { return get(FAppEdition); }
  void setAppEdition(const QString& v) { set(FAppEdition, v); }

  // The "an" parameter: name, a blank and version.
  QString PrepareParams() const {
    QMutexLocker lock(&FLock);
    return FAppName + QLatin1Char(' ') + FAppVersion;
  }

 private:
  QString get(const QString& field) const {
    QMutexLocker lock(&FLock);
    return field;
  }
  void set(QString& field, const QString& v) {
    QMutexLocker lock(&FLock);
    field = v;
  }

  mutable QMutex FLock;
  QString FAppName, FAppVersion, FAppID, FAppInstalerID, FAppLicense, FAppEdition;
};
