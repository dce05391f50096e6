// Usage telemetry client against a local sink: common parameters and their
// order, session counters, dropped empty values, users that send nothing,
// telemetry off without a measurement id, refused endpoints, INI defaults.
#include "core/services/GoogleAnalytics.h"
#include "core/services/IniFile.h"
#include "tests/support/TelemetrySink.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the telemetry client against a local sink and checks what arrives there. Each test gets a
// temporary INI file that already points at the sink, and Client() builds clients that share this
// file and a clock the test sets by hand. Hits arrive some time after the call that sends them, so
// tests wait on the sink before reading its requests. Where nothing may be sent, they check the
// client's count of started requests instead.
class TelemetryClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ini_ = dir_.filePath(QStringLiteral("Kalo.ini"));
    // Must be written before a client is built, as the INI file is the only place the sink's
    // address is given. The slash is added on purpose: the path that arrives must still be
    // /g/collect.
    TIniFile(ini_).WriteString(QStringLiteral("analytics"), QStringLiteral("endpoint"),
                               sink_.Endpoint() + "/");
  }

  std::shared_ptr<TGoogleAnalytics> Client(const QString& id = QStringLiteral("G-ABCDEFGHIJ"),
                                           const QString& user = QStringLiteral("ana")) {
    TGoogleAnalyticsConfig config;
    config.IniFileName = ini_;
    config.CidadeCliente = QStringLiteral("Vila Nova");
    config.EstadoCliente = QStringLiteral("VD");
    // Reads clock_ at each call, so a test can move time for a client that already exists. The
    // lambda holds this, so a client must not outlive its fixture.
    config.Relogio = [this] { return clock_; };
    auto c = std::make_shared<TGoogleAnalytics>(id, user, config);
    c->AppInfo().setAppName(QStringLiteral("Contas"));
    c->AppInfo().setAppVersion(QStringLiteral("1.2.3.4"));
    return c;
  }

  // Finds a hit by its dl value and not by its position, so tests do not depend on the order of
  // arrival. Gives null when no hit matches.
  const TSinkRequest* ByPage(const QString& dl) const {
    for (const auto& r : sink_.Requests())
      if (r.Value(QStringLiteral("dl")) == dl) return &r;
    return nullptr;
  }

  QTemporaryDir dir_;
  QString ini_;
  TelemetrySink sink_;
  qint64 clock_ = 1000;
};

TEST_F(TelemetryClientTest, PageViewsCarryTheCommonParametersInOrderAndCountTheSession) {
  auto c = Client();
  EXPECT_TRUE(c->PageView(QStringLiteral("TFRelatorio"), QStringLiteral("TFRelatorio")));
  EXPECT_TRUE(c->PageView(QStringLiteral("mesmo segundo"), QString()));
  // The first two hits share second 1000 and the third falls in 1001. The _ss checks below depend
  // on this step.
  clock_ = 1001;
  EXPECT_TRUE(c->PageView(QStringLiteral("segundo seguinte"), QStringLiteral("t")));
  ASSERT_TRUE(sink_.WaitFor(3));

  const TSinkRequest* first = ByPage(QStringLiteral("TFRelatorio"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Path, QStringLiteral("/g/collect"));
  QStringList names;
  for (const auto& p : first->Params) names << p.first;
  // Compares the whole list, so a parameter added, dropped or moved fails the test.
  EXPECT_EQ(names, QStringList({"v",   "tid", "cid",   "uid", "ul",  "sr",  "uap", "uapv",
                                "an",  "ds",  "geoid", "de",  "sd",  "gtm", "uaw", "_s",
                                "sid", "sct", "seg",   "_ee", "_ss", "en",  "dl",  "dt"}));
  EXPECT_EQ(first->Value("v"), "2");
  EXPECT_EQ(first->Value("tid"), "G-ABCDEFGHIJ");
  EXPECT_EQ(first->Value("uid"), "ana");
  EXPECT_EQ(first->Value("an"), "Contas 1.2.3.4");
  // City and state come from the configuration. The country is not set there, so "Brasil" is the
  // client's default.
  EXPECT_EQ(first->Value("geoid"), "Vila Nova,VD,Brasil");
  EXPECT_EQ(first->Value("sid"), "1000");
  EXPECT_EQ(first->Value("en"), "page_view");
  EXPECT_EQ(first->Value("dt"), "TFRelatorio");
  // seg numbers the client's hits 1, 2, 3, whatever the clock says.
  EXPECT_EQ(first->Value("seg"), "1");
  EXPECT_EQ(first->Value("_ss"), "1");
  EXPECT_EQ(first->Headers.value("accept-language"), "pt-BR,pt;q=0.9,en-US;q=0.8,en;q=0.7");
  EXPECT_EQ(first->Headers.value("sec-ch-ua"), "\"Contas\";v=\"1.2.3.4\"");
  EXPECT_EQ(first->Headers.value("sec-fetch-mode"), "no-cors");

  const TSinkRequest* same = ByPage(QStringLiteral("mesmo segundo"));
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->Value("seg"), "2");
  // _ss is 1 on the first hit, 0 on a second hit within the same second, and 1 again once the
  // clock has moved to 1001.
  EXPECT_EQ(same->Value("_ss"), "0");
  EXPECT_FALSE(same->Has("dt")) << "an empty title is not sent";

  const TSinkRequest* next = ByPage(QStringLiteral("segundo seguinte"));
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->Value("seg"), "3");
  EXPECT_EQ(next->Value("_ss"), "1");
}

TEST_F(TelemetryClientTest, DeveloperAndAnonymousUsersSendNothing) {
  // A name of spaces only counts as no user, just like an empty one.
  for (const QString& user : {QStringLiteral("MASTER"), QString(), QStringLiteral("   ")}) {
    SCOPED_TRACE(user.toStdString());
    auto c = Client(QStringLiteral("G-ABCDEFGHIJ"), user);
    c->PageView(QStringLiteral("TFRelatorio"), QStringLiteral("TFRelatorio"));
    c->Exception(QStringLiteral("x"), true);
    // Checked at the client, because an empty sink could also mean that a hit is still on its way.
    EXPECT_EQ(c->RequestsStarted(), 0);
  }
  // A hit that does go out is the only one the sink ever sees.
  auto control = Client(QStringLiteral("G-ABCDEFGHIJ"), QStringLiteral("master"));
  control->PageView(QStringLiteral("controle"), QString());
  ASSERT_TRUE(sink_.WaitFor(1));
  // Gives further hits time to arrive, so that the count of one also covers anything the earlier
  // clients might have sent.
  control->WaitPending(2000);
  ASSERT_EQ(sink_.Requests().size(), 1);
  EXPECT_EQ(sink_.Requests().first().Value("dl"), "controle");
  EXPECT_EQ(sink_.Requests().first().Value("uid"), "master")
      << "only the exact upper-case MASTER is the developer";
}

TEST_F(TelemetryClientTest, WithoutMeasurementIdTelemetryIsOffAndNothingRaises) {
  // An id of spaces only counts as absent, like an empty one.
  for (const QString& id : {QString(), QStringLiteral("  ")}) {
    auto c = Client(id);
    EXPECT_FALSE(c->Enabled());
    EXPECT_NO_THROW({
      EXPECT_FALSE(c->PageView(QStringLiteral("a"), QStringLiteral("b")));
      EXPECT_FALSE(c->StartSession(QStringLiteral("a"), QStringLiteral("b")));
      EXPECT_FALSE(c->EndSession());
    });
    EXPECT_EQ(c->RequestsStarted(), 0);
    // A hit that is not sent does not use up a number either.
    EXPECT_EQ(c->HitCounter(), 0);
  }
}

TEST_F(TelemetryClientTest, PlainHttpGoesOnlyToThisComputer) {
  auto c = Client();
  // A remote host over http, this computer over another scheme, and a text that is no URL: both
  // host and scheme must fit before a request starts.
  for (const QString& url : {QStringLiteral("http://192.0.2.1/g/collect"),
                             QStringLiteral("ftp://127.0.0.1/g/collect"), QStringLiteral("nada")}) {
    c->setURL(url);
    c->PageView(QStringLiteral("p"), QString());
  }
  EXPECT_EQ(c->RequestsStarted(), 0);
}

TEST_F(TelemetryClientTest, ExceptionAndEventBodiesTravelAsEpParameters) {
  auto c = Client();
  c->Exception(QStringLiteral("falha & erro=1"), true);
  c->Event(QStringLiteral("acao"),
           {{QStringLiteral("b"), QStringLiteral("2")}, {QStringLiteral("a"), QStringLiteral("1")}});
  ASSERT_TRUE(sink_.WaitFor(2));
  const TSinkRequest* ex = nullptr;
  const TSinkRequest* ev = nullptr;
  // Sorts the two hits by event name, since either may arrive first. Whatever is not "error" is
  // taken as the event.
  for (const auto& r : sink_.Requests()) (r.Value("en") == "error" ? ex : ev) = &r;
  ASSERT_TRUE(ex && ev);
  EXPECT_EQ(ex->Value("ep.description"), "falha & erro=1") << "delimiters inside a value stay inside it";
  // A true flag travels as -1, not as 1 or "true".
  EXPECT_EQ(ex->Value("ep.fatal"), "-1");
  EXPECT_EQ(ev->Value("en"), "acao");
  ASSERT_GE(ev->Params.size(), 2);
  // The event's own parameters close the hit in the order given, b before a, and are not sorted by
  // name.
  EXPECT_EQ(ev->Params.at(ev->Params.size() - 2), qMakePair(QStringLiteral("ep.b"), QStringLiteral("2")));
  EXPECT_EQ(ev->Params.last(), qMakePair(QStringLiteral("ep.a"), QStringLiteral("1")));
}

TEST_F(TelemetryClientTest, ClientIdHasTenDigitsWithoutNineAndTheTimeValue) {
  // One digit from 1 to 7, nine digits from 0 to 8, then a dot and the time value passed in.
  const QRegularExpression form(QStringLiteral("^[1-7][0-8]{9}\\.1000$"));
  for (int i = 0; i < 50; ++i) {
    const QString id = TGoogleAnalytics::MakeClientID(1000);
    EXPECT_TRUE(form.match(id).hasMatch()) << id.toStdString();
  }
  // The session id is the clock's value, here the fixture's starting 1000.
  EXPECT_EQ(Client()->SessionID(), 1000);
}

TEST_F(TelemetryClientTest, MissingAnalyticsValuesAreWrittenWithDefaults) {
  // Building the client is what fills in the file, so it must come before the reads below. The "?"
  // fallback would show a key that was not written.
  auto c = Client();
  TIniFile ini(ini_);
  EXPECT_EQ(ini.ReadString("analytics", "cidade", "?"), "Vila Nova");
  EXPECT_EQ(ini.ReadString("analytics", "estado", "?"), "VD");
  EXPECT_EQ(ini.ReadString("analytics", "pais", "?"), "Brasil");
  EXPECT_EQ(ini.ReadString("analytics", "first_open", "?"), "N");
  // The file already says N at this point, yet this client still reports a first run: it keeps
  // what it found at the start, and the N takes effect for the next client.
  EXPECT_TRUE(c->FirstOpen());
  EXPECT_FALSE(Client()->FirstOpen()) << "the second run finds first_open = N";

  ini.WriteString("analytics", "first_open", "S");
  // Differs from the configured "Vila Nova", so the check below shows that the file wins over the
  // configuration.
  ini.WriteString("analytics", "cidade", "Outra");
  auto again = Client();
  EXPECT_TRUE(again->FirstOpen());
  EXPECT_EQ(again->Cidade(), "Outra") << "a present value is kept as it is";
}

TEST_F(TelemetryClientTest, StartSessionSendsTheFirstVisitOnlyOnce) {
  auto c = Client();
  ASSERT_TRUE(c->FirstOpen());
  c->StartSession(QStringLiteral("inicio"), QStringLiteral("Inicio"));
  c->StartSession(QStringLiteral("inicio"), QStringLiteral("Inicio"));
  // Two calls make three hits: session_start and first_visit from the first, session_start alone
  // from the second.
  ASSERT_TRUE(sink_.WaitFor(3));
  // Waits for what is still under way, so that a second first_visit would be counted too.
  c->WaitPending(2000);
  int starts = 0, visits = 0;
  for (const auto& r : sink_.Requests()) {
    if (r.Value("en") == "session_start") {
      ++starts;
      EXPECT_EQ(r.Value("ep.user_city"), "Vila Nova");
      EXPECT_EQ(r.Value("ep.user_login"), "ana");
    }
    if (r.Value("en") == "first_visit") ++visits;
  }
  EXPECT_EQ(starts, 2);
  EXPECT_EQ(visits, 1);
  // Sending the visit clears the flag in the running client, without a restart.
  EXPECT_FALSE(c->FirstOpen());
}

}  // namespace
