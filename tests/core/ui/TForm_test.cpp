// The program's base window: a page view per show with the class name,
// none for the excluded windows, inheritance through TFormBase, the code
// edit limit, and the editor-path window with its INI key.
#include "core/reporting/TFDefineAssina.h"
#include "core/reporting/TFRelatorio.h"
#include "core/reporting/TFRelatorioImp.h"
#include "core/reporting/TfrmLogImp.h"
#include "core/services/GoogleAnalyticsInstancia.h"
#include "core/services/IniFile.h"
#include "core/ui/TEditorTextos.h"
#include "core/ui/TFormBase.h"
#include "core/ui/TfrmCaminhoNotas.h"
#include "tests/support/TelemetrySink.h"
#include "tests/support/MessageRecorder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <type_traits>

class TFrmTesteRelatorio : public TForm {
  Q_OBJECT
 public:
  using TForm::TForm;
};
// The excluded name: showing this window must send nothing.
class TForm1 : public TForm {
  Q_OBJECT
 public:
  using TForm::TForm;
};
// Differs from TForm1 only in letter case and is still counted, so the exclusion has to compare
// names case-sensitively.
class TFORM1 : public TForm {
  Q_OBJECT
 public:
  using TForm::TForm;
};
class TFrmTesteBase : public TFormBase {
  Q_OBJECT
 public:
  using TFormBase::TFormBase;
};

namespace {

class TFormTest : public ::testing::Test {
 protected:
  // Both analytics keys are in the INI before the context names that file, so they are there
  // whenever the analytics reads it. A failed ASSERT in here also keeps the test body from
  // running.
  void SetUp() override {
    ASSERT_TRUE(dir_.isValid());
    const QString ini = dir_.filePath(QStringLiteral("Kalo.ini"));
    TIniFile(ini).WriteString("analytics", "endpoint", sink_.Endpoint());
    TIniFile(ini).WriteString("analytics", "measurement_id", "ABCDEFGHIJ");
    TGoogleAnalyticsContexto c;
    c.ArquivoIni = ini;
    c.LoginUsuario = [] { return QStringLiteral("ana"); };
    DefineContextoGoogleAnalytics(c);
  }
  // The analytics instance and its context outlive a single test. They are released here, while
  // the sink and the folder still exist, so the next test starts with its own endpoint.
  void TearDown() override {
    LiberaGoogleAnalyticsInstancia();
    DefineContextoGoogleAnalytics({});
  }
  static void ShowAndHide(QWidget& w) {
    w.show();
    w.hide();
  }
  // One "dl|dt" text per request. Sorting removes the dependence on arrival order, and duplicates
  // are kept, so two shows of the same window count as two entries.
  QStringList Pages() const {
    QStringList pages;
    for (const auto& r : sink_.Requests()) pages << r.Value("dl") + "|" + r.Value("dt");
    pages.sort();
    return pages;
  }

  QTemporaryDir dir_;
  TelemetrySink sink_;
};

// Five shows, one of them of the excluded TForm1, leave four page views; rel is shown twice and
// must appear twice.
TEST_F(TFormTest, EachShowSendsOnePageViewExceptForExcludedClasses) {
  TFrmTesteRelatorio rel;
  TForm1 fundo;
  TFORM1 outraCaixa;
  TFrmTesteBase balco;
  ShowAndHide(fundo);
  ShowAndHide(rel);
  ShowAndHide(rel);
  ShowAndHide(outraCaixa);
  ShowAndHide(balco);
  ASSERT_TRUE(sink_.WaitFor(4)) << sink_.Requests().size();
  // WaitFor is content with four requests. Waiting for the pending ones gives a wrong fifth, such
  // as one for TForm1, time to arrive and break the comparison below.
  TGoogleAnalytics::Process()->WaitPending(2000);
  // The sort is by character code, so TFORM1 comes before the TFrm names: a capital O precedes a
  // small r.
  EXPECT_EQ(Pages(),
            QStringList({"TFORM1|TFORM1", "TFrmTesteBase|TFrmTesteBase",
                         "TFrmTesteRelatorio|TFrmTesteRelatorio", "TFrmTesteRelatorio|TFrmTesteRelatorio"}));
}

// The report windows stand above the base window's layer and derive from it.
static_assert(std::is_base_of_v<TForm, TFRelatorio> && std::is_base_of_v<TForm, TFRelatorioImp> &&
              std::is_base_of_v<TForm, TfrmLogImp> && std::is_base_of_v<TForm, TFDefineAssina>);

TEST_F(TFormTest, ReportChooserSendsItsPageView) {
  TFRelatorioImp escolha;
  ShowAndHide(escolha);
  ASSERT_TRUE(sink_.WaitFor(1));
  TGoogleAnalytics::Process()->WaitPending(2000);
  EXPECT_EQ(Pages(), QStringList({"TFRelatorioImp|TFRelatorioImp"}));
}

TEST_F(TFormTest, FirstCodeEditFoundGetsFourCharacters) {
  TForm1 w;  // excluded from telemetry, the length rule still applies
  // Created first on purpose: edtvc is added later and still gets the limit, so creation order
  // doesn't decide which edit is taken.
  auto* second = new QLineEdit(&w);
  second->setObjectName(QStringLiteral("EDVINCOD"));
  auto* first = new QLineEdit(&w);
  first->setObjectName(QStringLiteral("edtvc"));
  ShowAndHide(w);
  EXPECT_EQ(first->maxLength(), 4);
  // 32767 is QLineEdit's default, which proves that only one edit was limited.
  EXPECT_EQ(second->maxLength(), 32767);

  TForm1 plain;
  auto* notAnEdit = new QPushButton(&plain);
  notAnEdit->setObjectName(QStringLiteral("EDITVINCCOD"));
  // Called directly, without a show. The result is the widget that was found, which doesn't mean
  // that a limit was set on it.
  EXPECT_EQ(plain.ApplyCodeLength(), notAnEdit) << "found, but without maxLength it stays as it is";
}

TEST_F(TFormTest, BaseFormComponentsAndExit) {
  TFormBase w;
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Contas"));
  for (const char* name :
       {"PnTitulo", "PnInc", "BtnAlterar", "BtnIncluir", "BtnExcluir", "BtnLocalizar", "BtnImprimir",
        "PnConf", "pnButton", "BtnOk", "BtnCancel", "pnlBtnSair", "BtnSair"})
    EXPECT_NE(w.findChild<QWidget*>(QString::fromLatin1(name)), nullptr) << name;
  EXPECT_EQ(w.findChild<QPushButton*>("BtnIncluir")->text(), QStringLiteral("&Inserir"));
  w.show();
  // click() runs the handler before it returns, so visibility and result can be checked at once.
  // The exit gives 2, not QDialog's Rejected, which is 0.
  w.BtnSair->click();
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.result(), 2);
}

TEST(TfrmCaminhoNotas, SavesAndReadsTheEditorPath) {
  QTemporaryDir dir;
  MessageRecorder messages;
  // The old path has to be stored before the window is built, because the edit is expected to show
  // it right after show().
  TIniFile(TEditorTextos::ArquivoParametros(dir.path()))
      .WriteString("vexla", "bloco_notas", "/usr/bin/antigo");
  TfrmCaminhoNotas w(dir.path());
  w.show();
  EXPECT_EQ(w.edCaminho->text(), QStringLiteral("/usr/bin/antigo"));
  // Stands in for the file chooser, so the click gets its path without any user action.
  w.EscolheArquivo = [](QWidget*) { return QStringLiteral("/opt/editor/bin/editor"); };
  w.btnAbrir->click();
  EXPECT_EQ(w.edCaminho->text(), QStringLiteral("/opt/editor/bin/editor"));
  // An empty string is how the chooser reports a cancelled choice.
  w.EscolheArquivo = [](QWidget*) { return QString(); };
  w.btnAbrir->click();
  EXPECT_EQ(w.edCaminho->text(), QStringLiteral("/opt/editor/bin/editor"))
      << "a cancelled choice changes nothing";
  w.btnOK->click();
  EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Parâmetro Salvo Com Sucesso!")});
  EXPECT_TRUE(w.isVisible()) << "the window stays open";
  // Read through a new TIniFile, so the path must have reached the file and not just the window's
  // edit.
  EXPECT_EQ(TIniFile(dir.filePath("MIRVOPARAM.INI")).ReadString("VEXLA", "BLOCO_NOTAS", ""),
            QStringLiteral("/opt/editor/bin/editor"));
}

// AbrirArquivo returns the error text, or an empty string on success. Each step removes one cause
// of failure: no program defined, a program that doesn't exist, a document that doesn't exist,
// then both present.
TEST(TEditorTextos, EmptyPathSaysHowToDefineItAndBadPathsAreRefused) {
  QTemporaryDir dir;
  const QString arquivo = dir.filePath("Orgao.txt");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TEditorTextos::GravarCaminho(dir.path(), QString());
  EXPECT_EQ(TEditorTextos::AbrirArquivo(dir.path(), arquivo), TEditorTextos::MensagemNaoDefinido());
  EXPECT_TRUE(TEditorTextos::MensagemNaoDefinido().startsWith(
      "Aplicativo para abrir o Arquivo ainda não foi definido."));
  TEditorTextos::GravarCaminho(dir.path(), dir.filePath("nao-existe"));
  EXPECT_TRUE(TEditorTextos::AbrirArquivo(dir.path(), arquivo).startsWith("O aplicativo definido"));
  // A program that ends at once, so the successful call at the end leaves no editor open.
  TEditorTextos::GravarCaminho(dir.path(), QStringLiteral("/bin/true"));
  EXPECT_TRUE(TEditorTextos::AbrirArquivo(dir.path(), dir.filePath("falta.txt"))
                  .startsWith("Arquivo não encontrado"));
  EXPECT_EQ(TEditorTextos::AbrirArquivo(dir.path(), arquivo), QString());
}

}  // namespace

#include "TForm_test.moc"
