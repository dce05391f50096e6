// TGoogleAnalytics: the usage telemetry client. Each hit becomes one GET to
// the collection endpoint (path "/g/collect") in the collection service's
// format; the request is asynchronous, fire and forget: the caller never
// waits and never sees a telemetry error, and a hit that cannot be sent is
// lost. The endpoint, the optional API secret and the geographic values are
// read from the section [analytics] of the suite INI file; no measurement id
// means telemetry off. Hits are built in GoogleAnalyticsHits.h.
#pragma once

#include "core/services/GoogleAppInfo.h"

#include <QList>
#include <QMutex>
#include <QPair>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

using TGoogleParams = QList<QPair<QString, QString>>;

struct TGoogleAnalyticsConfig {
  QString IniFileName;    // the suite INI file ("Kalo.ini" in the INI folder)
  QString CidadeCliente;  // written to [analytics] when "cidade" is absent
  QString EstadoCliente;  // written when "estado" is absent
  // Seconds since 1970 of the local clock; the local clock unless replaced.
  std::function<qint64()> Relogio;
};

class TGoogleAnalytics : public std::enable_shared_from_this<TGoogleAnalytics> {
 public:
  static constexpr const char* kDefaultEndpoint = "https://www.google-analytics.com";

  TGoogleAnalytics(const QString& AGooglePropertyID, const QString& AUserID,
                   const TGoogleAnalyticsConfig& config);
  ~TGoogleAnalytics();
  TGoogleAnalytics(const TGoogleAnalytics&) = delete;
  TGoogleAnalytics& operator=(const TGoogleAnalytics&) = delete;

  // The one client of the process: created by the first call, later calls
  // set the measurement id and the user of the existing one.
  static std::shared_ptr<TGoogleAnalytics> New(const QString& AGooglePropertyID, const QString& AUserID,
                                               const TGoogleAnalyticsConfig& config);
  static std::shared_ptr<TGoogleAnalytics> Process();
  static void ReleaseProcess();

  QString GooglePropertyID() const;
  void setGooglePropertyID(const QString& v);
  QString ClienteID() const;
  void setClienteID(const QString& v);
  QString UserID() const;
  void setUserID(const QString& v);
  QString SystemPlatform() const { return FSystemPlatform; }
  QString SystemVersion() const { return FSystemVersion; }
  QString ScreenResolution() const { return FScreenResolution; }
  QString ColourDepth() const { return FColourDepth; }
  QString URL() const;
  void setURL(const QString& v);
  QString Cidade() const { return FCidade; }
  QString Estado() const { return FEstado; }
  QString Pais() const { return FPais; }
  bool FirstOpen() const { return FFirstOpen; }
  qint64 SessionID() const { return FSessionID; }
  TGoogleAppInfo& AppInfo() { return FAppInfo; }
  const TGoogleAppInfo& AppInfo() const { return FAppInfo; }
  // Telemetry is off while the measurement id is blank.
  bool Enabled() const { return !GooglePropertyID().trimmed().isEmpty(); }

  // Hit operations: they return at once; false when nothing was handed on
  // (telemetry off). They never raise.
  bool PageView(const QString& APage, const QString& ATitle);
  bool FirstVisit(const QString& APage, const QString& ATitle);
  bool ScreenView(const QString& AScreenName);
  bool Event(const QString& AAction, const TGoogleParams& AParams);
  bool Exception(const QString& ADescription, bool AIsFatal);
  bool FormOpen(const QString& pFormName);
  bool StartSession(const QString& APage, const QString& ATitle);
  bool EndSession();

  // Common parameters of every hit; counts the hit.
  void PrepareParams(TGoogleParams& Params, qint64 previousHitTime);
  // Sends the request unless the user is empty or "MASTER", the endpoint is
  // refused or the computer is offline. Never raises.
  void SendRequest(TGoogleParams pParams, const TGoogleParams& pBody);

  qint64 Now() const;
  qint64 HitCounter() const { return FHitCounter.load(); }
  qint64 LastHitTime() const { return FLastHitTime.load(); }
  // Requests handed to the network so far, and those not finished yet.
  int RequestsStarted() const { return FRequestsStarted.load(); }
  int RequestsPending() const { return FPending->load(); }
  // Waits (processing events) until no request is pending, at most timeoutMs.
  void WaitPending(int timeoutMs);

  // Ten digits (first 1..7, the others 0..8), "." and the time value.
  static QString MakeClientID(qint64 timeValue);

 private:
  friend class TGoogleHit;
  bool Dispatch(const std::shared_ptr<class TGoogleHit>& hit);
  bool EndpointAllowed(const class QUrl& url) const;
  bool Online(const class QUrl& url) const;
  void ReadIni(const TGoogleAnalyticsConfig& config);

  mutable QMutex FLock;
  QString FPropertyID;
  QString FClienteID;
  QString FUserID;
  QString FURL;
  QString FApiSecret;
  QString FSystemPlatform;
  QString FSystemVersion;
  QString FScreenResolution;
  QString FColourDepth;
  QString FCidade, FEstado, FPais;
  bool FFirstOpen = true;
  qint64 FSessionID = 0;
  std::function<qint64()> FRelogio;
  std::atomic<qint64> FHitCounter{0};
  std::atomic<qint64> FLastHitTime{0};
  std::atomic<int> FRequestsStarted{0};
  std::shared_ptr<std::atomic<int>> FPending = std::make_shared<std::atomic<int>>(0);
  TGoogleAppInfo FAppInfo;
};
