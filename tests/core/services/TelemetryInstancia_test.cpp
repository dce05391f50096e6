// The program's telemetry client and the page views of its windows: the
// exclusion list, the application data and user set on every call, and a
// missing measurement id that must not reach the window.
#include "core/services/GoogleAnalyticsInstancia.h"
#include "core/services/IniFile.h"
#include "tests/support/TelemetrySink.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Runs the page-view calls against a TelemetrySink whose endpoint is written to a temporary ini
// file, so that requests can be counted and read back. The fixture installs a context with the ini
// path, a login callback and a version; EnviaPageViewFormulario works from it, and
// TGoogleAnalytics::Process() gives the client for inspection. Client and context are
// process-wide, so teardown releases the one and empties the other. SetUp leaves the measurement
// id out, and tests that expect requests write it themselves.
class TelemetryInstanciaTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    ini_ = dir_.filePath(QStringLiteral("Kalo.ini"));
    TIniFile ini(ini_);
    ini.WriteString("analytics", "endpoint", sink_.Endpoint());
    Contexto(QStringLiteral("ana"));
  }
  void TearDown() override {
    // Runs before the fixture's members are destroyed, so the client is released while the sink
    // and the ini file still exist.
    LiberaGoogleAnalyticsInstancia();
    DefineContextoGoogleAnalytics({});
  }
  void Contexto(const QString& login) {
    TGoogleAnalyticsContexto c;
    c.ArquivoIni = ini_;
    // The login is captured by value, so the callback stays valid after this method returns.
    c.LoginUsuario = [login] { return login; };
    c.VersaoExe = QStringLiteral("2.0.1.7");
    DefineContextoGoogleAnalytics(c);
  }

  QTemporaryDir dir_;
  QString ini_;
  TelemetrySink sink_;
};

TEST_F(TelemetryInstanciaTest, ExclusionListComparesExactly) {
  EXPECT_TRUE(FormularioSemPageView(QStringLiteral("TFrmFundo")));
  EXPECT_TRUE(FormularioSemPageView(QStringLiteral("TfrmAguardeVista")));
  EXPECT_TRUE(FormularioSemPageView(QStringLiteral("TForm1")));
  // Differs from the listed TFrmFundo only in case, so a comparison that ignores case would fail
  // here.
  EXPECT_FALSE(FormularioSemPageView(QStringLiteral("TFRMFUNDO")));
  EXPECT_FALSE(FormularioSemPageView(QStringLiteral("TFRelatorio")));
}

TEST_F(TelemetryInstanciaTest, ShownWindowSendsItsClassNameAsPageAndTitle) {
  // Stored without the "G-" prefix, which the tid check below expects to have been added.
  TIniFile(ini_).WriteString("analytics", "measurement_id", "ABCDEFGHIJ");
  EnviaPageViewFormulario(QStringLiteral("TFrmFundo"));
  EXPECT_EQ(TGoogleAnalytics::Process(), nullptr) << "a run showing only excluded windows creates no client";
  EnviaPageViewFormulario(QStringLiteral("TFRelatorio"));
  ASSERT_TRUE(sink_.WaitFor(1));
  EnviaPageViewFormulario(QStringLiteral("TFrmFundo"));
  EnviaPageViewFormulario(QStringLiteral("TFRelatorio"));
  ASSERT_TRUE(sink_.WaitFor(2));
  // WaitFor(2) could return before a surplus third request arrived; waiting for pending ones first
  // gives the exact count its meaning.
  TGoogleAnalytics::Process()->WaitPending(2000);
  ASSERT_EQ(sink_.Requests().size(), 2);
  for (const auto& r : sink_.Requests()) {
    EXPECT_EQ(r.Value("dl"), "TFRelatorio");
    EXPECT_EQ(r.Value("dt"), "TFRelatorio");
    EXPECT_EQ(r.Value("tid"), "G-ABCDEFGHIJ");
    EXPECT_EQ(r.Value("an"), "Contas 2.0.1.7");
    EXPECT_EQ(r.Value("uid"), "ana");
  }
}

TEST_F(TelemetryInstanciaTest, MissingMeasurementIdSendsNothingAndRaisesNothing) {
  EXPECT_NO_THROW(EnviaPageViewFormulario(QStringLiteral("TFRelatorio")));
  ASSERT_NE(TGoogleAnalytics::Process(), nullptr);
  EXPECT_FALSE(TGoogleAnalytics::Process()->Enabled());
  EXPECT_EQ(TGoogleAnalytics::Process()->RequestsStarted(), 0);
}

TEST_F(TelemetryInstanciaTest, UserIsTakenOnEveryCallAndAFailingLoginSendsNothing) {
  TIniFile(ini_).WriteString("analytics", "measurement_id", "G-ABCDEFGHIJ");
  TGoogleAnalyticsContexto c;
  c.ArquivoIni = ini_;
  c.LoginUsuario = []() -> QString { throw std::runtime_error("sem sessão"); };
  DefineContextoGoogleAnalytics(c);
  EXPECT_NO_THROW(EnviaPageViewFormulario(QStringLiteral("TFRelatorio")));
  EXPECT_EQ(TGoogleAnalytics::Process()->UserID(), QString());
  EXPECT_EQ(TGoogleAnalytics::Process()->RequestsStarted(), 0);

  Contexto(QStringLiteral("MASTER"));
  EnviaPageViewFormulario(QStringLiteral("TFRelatorio"));
  // A MASTER login starts no request either, although it is read without error and the id is
  // valid.
  EXPECT_EQ(TGoogleAnalytics::Process()->RequestsStarted(), 0);

  Contexto(QStringLiteral("bia"));
  EnviaPageViewFormulario(QStringLiteral("TFRelatorio"));
  ASSERT_TRUE(sink_.WaitFor(1));
  EXPECT_EQ(sink_.Requests().first().Value("uid"), "bia");
  EXPECT_EQ(sink_.Requests().first().Value("tid"), "G-ABCDEFGHIJ") << "a full id is not prefixed twice";
}

}  // namespace
