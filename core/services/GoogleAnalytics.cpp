// TGoogleAnalytics: process values, INI settings, common parameters and the
// request of each hit.
#include "core/services/GoogleAnalytics.h"

#include "core/services/GoogleAnalyticsHits.h"
#include "core/services/IniFile.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkAccessManager>
#include <QNetworkInformation>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

#include <exception>

namespace {

const QString kSecao = QStringLiteral("analytics");
// One owner among possibly several: a caller that kept the pointer from New or Process keeps the
// client alive after ReleaseProcess.
std::shared_ptr<TGoogleAnalytics> g_process;

qint64 LocalClock() {
  // Seconds of the local clock time, as the suite's other programs count them.
  const QDateTime now = QDateTime::currentDateTime();
  // The UTC offset is added, so at three hours behind UTC the result is 10800 less than the usual
  // epoch seconds. Values from here compare only with other values of this clock.
  return now.toSecsSinceEpoch() + now.offsetFromUtc();
}

bool IsLoopback(const QUrl& url) {
  const QString host = url.host();
  if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0) return true;
  const QHostAddress addr(host);
  return !addr.isNull() && addr.isLoopback();
}

// The quotation marks are part of the header value.
QString PlatformHeader() {
#ifdef Q_OS_WIN
  return QStringLiteral("\"Windows\"");
#else
  return QLatin1Char('"') + QSysInfo::productType() + QLatin1Char('"');
#endif
}

}  // namespace

// The clock is set in the initializer list because the body calls Now() at once. The session id is
// the construction time and stays for the life of the object; the client id ends with the same
// number. The object must be owned by a shared_ptr, since the hit methods call shared_from_this().
TGoogleAnalytics::TGoogleAnalytics(const QString& AGooglePropertyID, const QString& AUserID,
                                   const TGoogleAnalyticsConfig& config)
    : FPropertyID(AGooglePropertyID), FUserID(AUserID), FRelogio(config.Relogio) {
  FSessionID = Now();
  FClienteID = MakeClientID(FSessionID);
  FSystemPlatform = QSysInfo::prettyProductName();
  FSystemVersion = QSysInfo::kernelVersion();
  // A screen can be asked for only under a QGuiApplication. A console program, or one without an
  // application object yet, takes the zero values below.
  const QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance())
                              ? QGuiApplication::primaryScreen()
                              : nullptr;
  if (screen) {
    FScreenResolution = QStringLiteral("%1x%2").arg(screen->size().width()).arg(screen->size().height());
    FColourDepth = QString::number(screen->depth()) + QStringLiteral("-bits");
  } else {
    FScreenResolution = QStringLiteral("0x0");
    FColourDepth = QStringLiteral("0-bits");
  }
  ReadIni(config);
}

TGoogleAnalytics::~TGoogleAnalytics() = default;

void TGoogleAnalytics::ReadIni(const TGoogleAnalyticsConfig& config) {
  // Set before the early return, so a client without an INI file still has an endpoint.
  FURL = QString::fromLatin1(kDefaultEndpoint) + QStringLiteral("/g/collect");
  if (config.IniFileName.isEmpty()) return;
  TIniFile ini(config.IniFileName);
  // Each value on its own: a file that cannot be written leaves only that value empty.
  auto readOrWrite = [&](const QString& key, const QString& whenAbsent) -> QString {
    try {
      // An absent key is written first and then read back, so the file shows the value in use and
      // can be edited there. A key that exists but is empty is kept as it is.
      if (!ini.ValueExists(kSecao, key)) ini.WriteString(kSecao, key, whenAbsent);
      return ini.ReadString(kSecao, key, QString());
    } catch (const std::exception&) {
      return QString();
    }
  };
  FCidade = readOrWrite(QStringLiteral("cidade"), config.CidadeCliente);
  FEstado = readOrWrite(QStringLiteral("estado"), config.EstadoCliente);
  FPais = readOrWrite(QStringLiteral("pais"), QStringLiteral("Brasil"));
  try {
    // An absent key means a first run: the flag is raised and "N" is stored, so the next start
    // reads false. Setting "S" in the file makes a start count as the first again.
    if (!ini.ValueExists(kSecao, QStringLiteral("first_open"))) {
      FFirstOpen = true;
      ini.WriteString(kSecao, QStringLiteral("first_open"), QStringLiteral("N"));
    } else {
      FFirstOpen = ini.ReadString(kSecao, QStringLiteral("first_open"), QString()) == QLatin1String("S");
    }
  } catch (const std::exception&) {
    // When the file cannot be read or written, the run counts as a first opening.
    FFirstOpen = true;
  }
  try {
    QString endpoint = ini.ReadString(kSecao, QStringLiteral("endpoint"), QString()).trimmed();
    if (endpoint.isEmpty()) endpoint = QString::fromLatin1(kDefaultEndpoint);
    while (endpoint.endsWith(QLatin1Char('/'))) endpoint.chop(1);
    FURL = endpoint + QStringLiteral("/g/collect");
    FApiSecret = ini.ReadString(kSecao, QStringLiteral("api_secret"), QString()).trimmed();
  } catch (const std::exception&) {
    // The default endpoint stays.
  }
}

std::shared_ptr<TGoogleAnalytics> TGoogleAnalytics::New(const QString& AGooglePropertyID,
                                                        const QString& AUserID,
                                                        const TGoogleAnalyticsConfig& config) {
  // The configuration counts only on the call that creates the client. Later calls do not read the
  // INI again, and session id, client id and counters carry on.
  if (!g_process) {
    g_process = std::make_shared<TGoogleAnalytics>(AGooglePropertyID, AUserID, config);
  } else {
    g_process->setGooglePropertyID(AGooglePropertyID);
    g_process->setUserID(AUserID);
  }
  return g_process;
}

std::shared_ptr<TGoogleAnalytics> TGoogleAnalytics::Process() { return g_process; }

void TGoogleAnalytics::ReleaseProcess() {
  if (!g_process) return;
  // Hits started just before the end get a moment to leave.
  g_process->WaitPending(500);
  g_process.reset();
}

QString TGoogleAnalytics::GooglePropertyID() const {
  // FLock guards the four texts that can change after construction: property id, client id, user
  // id and URL. Each getter hands out its own copy. The mutex is not recursive, so code holding it
  // must not call these accessors.
  QMutexLocker lock(&FLock);
  return FPropertyID;
}
void TGoogleAnalytics::setGooglePropertyID(const QString& v) {
  QMutexLocker lock(&FLock);
  FPropertyID = v;
}
QString TGoogleAnalytics::ClienteID() const {
  QMutexLocker lock(&FLock);
  return FClienteID;
}
void TGoogleAnalytics::setClienteID(const QString& v) {
  QMutexLocker lock(&FLock);
  FClienteID = v;
}
QString TGoogleAnalytics::UserID() const {
  QMutexLocker lock(&FLock);
  return FUserID;
}
void TGoogleAnalytics::setUserID(const QString& v) {
  QMutexLocker lock(&FLock);
  FUserID = v;
}
QString TGoogleAnalytics::URL() const {
  QMutexLocker lock(&FLock);
  return FURL;
}
void TGoogleAnalytics::setURL(const QString& v) {
  QMutexLocker lock(&FLock);
  // Stored as given: "/g/collect" is not added here, and SendRequest judges the address at each
  // hit.
  FURL = v;
}

qint64 TGoogleAnalytics::Now() const { return FRelogio ? FRelogio() : LocalClock(); }

QString TGoogleAnalytics::MakeClientID(qint64 timeValue) {
  QString digits;
  QRandomGenerator* rng = QRandomGenerator::global();
  // The upper limit of bounded() is exclusive. A result looks like "3081724560.1735689600".
  digits.append(QChar(u'0' + rng->bounded(1, 8)));
  for (int i = 0; i < 9; ++i) digits.append(QChar(u'0' + rng->bounded(0, 9)));
  return digits + QLatin1Char('.') + QString::number(timeValue);
}

// Last step of all hit methods. True means that the hit was handed on, not that a request left:
// SendRequest may still drop it, and it reports nothing back.
bool TGoogleAnalytics::Dispatch(const std::shared_ptr<TGoogleHit>& hit) {
  // No measurement id: telemetry is off for this installation, and the
  // window that triggered the hit must not notice it.
  if (!Enabled()) return false;
  // Taken before Execute and replaced after it, so the hit carries the time of the hit before it
  // and not its own. The value is 0 for the first hit and for the first one after EndSession.
  hit->setPreviousHitTime(FLastHitTime.load());
  TGoogleAnalyticsInvoker invoker;
  invoker.Add(hit);
  invoker.Execute();
  FLastHitTime.store(Now());
  return true;
}

bool TGoogleAnalytics::PageView(const QString& APage, const QString& ATitle) {
  // Tested here as well as in Dispatch, so that no hit is built while telemetry is off.
  if (!Enabled()) return false;
  auto hit = TGoogleAnalyticsFactory::PageView(shared_from_this());
  hit->Page = APage;
  hit->Title = ATitle;
  return Dispatch(hit);
}

// The form name serves as the page, and the title stays empty.
bool TGoogleAnalytics::FormOpen(const QString& pFormName) { return PageView(pFormName, QString()); }

bool TGoogleAnalytics::FirstVisit(const QString& APage, const QString& ATitle) {
  if (!Enabled()) return false;
  auto hit = TGoogleAnalyticsFactory::FirstVisit(shared_from_this());
  hit->Page = APage;
  hit->Title = ATitle;
  return Dispatch(hit);
}

bool TGoogleAnalytics::ScreenView(const QString& AScreenName) {
  if (!Enabled()) return false;
  auto hit = TGoogleAnalyticsFactory::ScreenView(shared_from_this());
  hit->ScreenName = AScreenName;
  return Dispatch(hit);
}

bool TGoogleAnalytics::Event(const QString& AAction, const TGoogleParams& AParams) {
  if (!Enabled()) return false;
  auto hit = TGoogleAnalyticsFactory::Event(shared_from_this());
  hit->Action = AAction;
  hit->EventParams = AParams;
  return Dispatch(hit);
}

bool TGoogleAnalytics::Exception(const QString& ADescription, bool AIsFatal) {
  if (!Enabled()) return false;
  auto hit = TGoogleAnalyticsFactory::Exception(shared_from_this());
  hit->Description = ADescription;
  hit->isFatal = AIsFatal;
  return Dispatch(hit);
}

bool TGoogleAnalytics::StartSession(const QString& APage, const QString& ATitle) {
  if (!Enabled()) return false;
  // The result reports this event only; the outcome of the first visit below is not passed on.
  const bool sent =
      Event(QStringLiteral("session_start"), {{QStringLiteral("user_city"), FCidade},
                                              {QStringLiteral("user_region"), FEstado},
                                              {QStringLiteral("user_country"), FPais},
                                              {QStringLiteral("app_version"), FAppInfo.AppVersion()},
                                              {QStringLiteral("user_login"), UserID()}});
  // Sent after session_start and at most once per client: clearing the flag keeps a second
  // StartSession from repeating it. With telemetry off the early return leaves the flag raised.
  if (FFirstOpen) {
    FirstVisit(APage, ATitle);
    FFirstOpen = false;
  }
  return sent;
}

bool TGoogleAnalytics::EndSession() {
  const bool sent = Event(QStringLiteral("session_end"), {});
  // Must follow the event, because Dispatch has just stored the time of that hit. The session id
  // is not renewed, so a later StartSession goes out under the same "sid".
  FLastHitTime.store(0);
  return sent;
}

void TGoogleAnalytics::PrepareParams(TGoogleParams& Params, qint64 previousHitTime) {
  // The first hit gets 1. The number is used up even when SendRequest later drops the hit, so it
  // can run ahead of FRequestsStarted.
  const qint64 seg = ++FHitCounter;
  const qint64 now = Now();
  Params.append({QStringLiteral("v"), QStringLiteral("2")});
  Params.append({QStringLiteral("tid"), GooglePropertyID()});
  Params.append({QStringLiteral("cid"), ClienteID()});
  Params.append({QStringLiteral("uid"), UserID()});
  Params.append({QStringLiteral("ul"), QStringLiteral("pt-br")});
  Params.append({QStringLiteral("sr"), FScreenResolution});
  Params.append({QStringLiteral("uap"), FSystemPlatform});
  Params.append({QStringLiteral("uapv"), FSystemVersion});
  Params.append({QStringLiteral("an"), FAppInfo.PrepareParams()});
  Params.append({QStringLiteral("ds"), QStringLiteral("app")});
  // The commas stay when parts are missing: an empty city and state with "Brasil" give ",,Brasil",
  // which is not empty and is therefore sent.
  Params.append({QStringLiteral("geoid"), FCidade + QLatin1Char(',') + FEstado + QLatin1Char(',') + FPais});
  Params.append({QStringLiteral("de"), QStringLiteral("UTF-8")});
  Params.append({QStringLiteral("sd"), FColourDepth});
  Params.append({QStringLiteral("gtm"), QStringLiteral("9mfl16")});
  Params.append({QStringLiteral("uaw"), QStringLiteral("0")});
  Params.append({QStringLiteral("_s"), QStringLiteral("1")});
  Params.append({QStringLiteral("sid"), QString::number(FSessionID)});
  Params.append({QStringLiteral("sct"), QStringLiteral("1")});
  Params.append({QStringLiteral("seg"), QString::number(seg)});
  Params.append({QStringLiteral("_ee"), QStringLiteral("1")});
  // Times are whole seconds, so a hit in the same second as the one before gets "0". A previous
  // time of 0 gives "1".
  Params.append({QStringLiteral("_ss"), previousHitTime < now ? QStringLiteral("1") : QStringLiteral("0")});
}

bool TGoogleAnalytics::EndpointAllowed(const QUrl& url) const {
  if (!url.isValid() || url.host().isEmpty()) return false;
  // Plain HTTP only to a collector on this computer; anything else is HTTPS.
  if (url.scheme() == QLatin1String("https")) return true;
  return url.scheme() == QLatin1String("http") && IsLoopback(url);
}

// Loopback needs no network and is accepted before asking. For other hosts an unknown state counts
// as online, while a reach limited to the local network does not.
bool TGoogleAnalytics::Online(const QUrl& url) const {
  if (IsLoopback(url)) return true;
  // The backend is loaded on first need; later calls find the instance.
  if (!QNetworkInformation::instance()) QNetworkInformation::loadDefaultBackend();
  const QNetworkInformation* info = QNetworkInformation::instance();
  if (!info) return true;  // no way to ask: let the request try
  const auto r = info->reachability();
  return r == QNetworkInformation::Reachability::Online || r == QNetworkInformation::Reachability::Unknown;
}

// pParams is taken by value because the body and the secret are appended to it here. Each refusal
// is a silent return, before any network object exists or a counter moves.
void TGoogleAnalytics::SendRequest(TGoogleParams pParams, const TGoogleParams& pBody) {
  const QString user = UserID().trimmed();
  // The developer mode runs as MASTER; its use is not the installation's use.
  if (user.isEmpty() || user == QLatin1String("MASTER")) return;
  QCoreApplication* app = QCoreApplication::instance();
  // The application owns the network manager created below, and its event loop delivers the
  // answer.
  if (!app) return;
  const QUrl base(URL());
  if (!EndpointAllowed(base) || !Online(base)) return;

  // The prefix keeps event values apart from the common parameters: "user_city" goes out as
  // "ep.user_city".
  for (const auto& pair : pBody) pParams.append({QStringLiteral("ep.") + pair.first, pair.second});
  if (!FApiSecret.isEmpty()) pParams.append({QStringLiteral("api_secret"), FApiSecret});

  // An empty value is not sent. Names and values are encoded one by one so
  // that a title with "&" or "=" cannot break the query apart.
  QByteArray query;
  for (const auto& pair : pParams) {
    if (pair.second.isEmpty()) continue;
    if (!query.isEmpty()) query.append('&');
    query.append(QUrl::toPercentEncoding(pair.first));
    query.append('=');
    // A title "A&B" becomes "A%26B", so its "&" is not taken for a separator.
    query.append(QUrl::toPercentEncoding(pair.second));
  }
  // A query or fragment in the configured address is dropped, so the "?" added next is the only
  // one. The query is already encoded and is joined as bytes; strict parsing refuses a malformed
  // result rather than repairing it.
  QByteArray encoded = base.toEncoded(QUrl::RemoveQuery | QUrl::RemoveFragment);
  if (!query.isEmpty()) encoded += '?' + query;
  const QUrl url = QUrl::fromEncoded(encoded, QUrl::StrictMode);
  if (!url.isValid()) return;

  QNetworkRequest request(url);
  const QString appName = FAppInfo.AppName();
  const QString appVersion = FAppInfo.AppVersion();
  request.setRawHeader("authority", base.host().toUtf8());
  request.setRawHeader("accept", "*/*");
  request.setRawHeader("accept-language", "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
  request.setRawHeader("content-length", "0");
  request.setRawHeader(
      "sec-ch-ua",
      (QLatin1Char('"') + appName + QStringLiteral("\";v=\"") + appVersion + QLatin1Char('"')).toUtf8());
  request.setRawHeader("sec-ch-ua-mobile", "?0");
  request.setRawHeader("sec-ch-ua-platform", PlatformHeader().toUtf8());
  request.setRawHeader("sec-fetch-mode", "no-cors");
  request.setRawHeader("sec-fetch-site", "cross-site");
  // A transfer that stalls for 15 seconds is aborted. An aborted reply also emits finished, so the
  // pending count still goes down.
  request.setTransferTimeout(15000);

  // One HTTP client per request; it goes away with its answer, or with the
  // application when the answer never comes.
  auto* manager = new QNetworkAccessManager(app);
  // A proxy would look for "localhost" on its own machine, so a local collector is reached
  // directly.
  if (IsLoopback(url)) manager->setProxy(QNetworkProxy::NoProxy);
  // The lambda holds its own share of the counter, so an answer that arrives after the client is
  // destroyed still finds it valid.
  std::shared_ptr<std::atomic<int>> pending = FPending;
  ++*pending;
  ++FRequestsStarted;
  QNetworkReply* reply = manager->get(request);
  // With the manager as context object, the lambda cannot run once the manager is gone. Both
  // objects go by deleteLater because the reply is still emitting its signal at this point.
  QObject::connect(reply, &QNetworkReply::finished, manager, [reply, manager, pending] {
    --*pending;  // the answer is neither read nor checked
    reply->deleteLater();
    manager->deleteLater();
  });
}

void TGoogleAnalytics::WaitPending(int timeoutMs) {
  if (!QCoreApplication::instance()) return;
  QDeadlineTimer deadline(timeoutMs);
  // The count falls only when the finished signal is delivered, so events must be processed here;
  // plain sleeping would always use up the whole time. Other handlers, user input included, can
  // run inside this call. Short slices keep the overrun past the deadline small.
  while (FPending->load() > 0 && !deadline.hasExpired())
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}
