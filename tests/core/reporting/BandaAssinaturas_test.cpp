// The signature blocks printed at the end of a report: fed by the stored
// signature settings of the entity through DBPAssinatura, printed to PDF and
// read back; blocks switched off and entities without signatures.
#include "core/reporting/BandaAssinaturas.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportOutput.h"
#include "core/reporting/TAssinaturas.h"
#include "tests/core/reporting/ReportFixtures.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QProcess>
#include <QStandardPaths>

namespace {

class SignatureBandTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    assin = std::make_unique<TAssinaturas>(*dm);
    assin->Caminho = [this](const QString&) { return pasta; };
    data.setFields({QStringLiteral("CONTA"), QStringLiteral("VALOR")});
    data.appendRow({QStringLiteral("1.1.1"), QVariant::fromValue(money("10"))});
    rep.Title = QStringLiteral("Balancete");
    rep.Page.MarginLeft = rep.Page.MarginRight = 15;  // 180 mm wide: thirds of 60 mm
    rep.setPipeline(&data);
    rep.Detail.Height = 5;
    rep.Detail.add(dbText(QStringLiteral("txtConta"), QStringLiteral("CONTA")));
    rep.Summary.Height = 6;
    rep.Summary.add(label(QStringLiteral("lblTotal"), QStringLiteral("TOTAL GERAL"), 0, 0, 40));
  }
  void grava(const QString& empresa, bool centro) {
    TBlocoAssinatura b[3];
    b[0] = {true, QStringLiteral("JOÃO PREFEITO"), QStringLiteral("PREFEITO MUNICIPAL"),
            QStringLiteral("111.111.111-11"), 1};
    b[1] = {centro, QStringLiteral("ANA TESOUREIRA"), QStringLiteral("TESOUREIRA"), QString(), 3};
    b[2] = {true, QStringLiteral("MARIA CONTADORA"), QStringLiteral("CONTADORA CRC 123"),
            QStringLiteral("222.222.222-22"), 2};
    ASSERT_TRUE(assin->Carrega() != TAssinaturas::TCarga::Erro);
    ASSERT_TRUE(assin->Grava(empresa, {}, b)) << assin->ErroGravacao().toStdString();
  }
  std::unique_ptr<TAssinaturas> assin;
  TMemoryPipeline data;
  TReport rep;
};

TEST_F(SignatureBandTest, BlocksOfTheEntityPrintedToPdf) {
  grava(QStringLiteral("1"), false);
  ASSERT_TRUE(assin->VerificaAssinatura(QStringLiteral("01")));
  BandaAssinaturas::Adiciona(rep, assin->DBPAssinatura);
  rep.Output.DeviceType = QStringLiteral("PDF");
  rep.Output.TextFileName = pasta + QStringLiteral("assinaturas.pdf");
  ReportOutput::printReport(rep);

  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(exe.isEmpty());
  QProcess p;
  p.start(exe, {QStringLiteral("-layout"), rep.Output.TextFileName, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  QStringList lines;
  for (const QString& l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
    if (!l.trimmed().isEmpty()) lines << l.simplified();
  // Left and right blocks side by side under the summary; the centre block
  // is switched off; a block without CPF prints no "CPF:" line.
  EXPECT_EQ(lines, (QStringList{QStringLiteral("1.1.1"), QStringLiteral("TOTAL GERAL"),
                                QStringLiteral("JOÃO PREFEITO MARIA CONTADORA"),
                                QStringLiteral("PREFEITO MUNICIPAL CONTADORA CRC 123"),
                                QStringLiteral("CPF: 111.111.111-11 CPF: 222.222.222-22")}));
}

TEST_F(SignatureBandTest, BlockPositionsAndAnEntityWithoutSignatures) {
  grava(QStringLiteral("1"), true);
  ASSERT_TRUE(assin->VerificaAssinatura(QStringLiteral("1")));
  BandaAssinaturas::Adiciona(rep, assin->DBPAssinatura);
  TReportDocument doc = TReportEngine(rep).run();
  // Each block centred in its third of the 180 mm: 62 mm wide, 15 mm margin.
  const double lefts[3] = {15 - 1, 15 + 60 - 1, 15 + 120 - 1};
  const char* names[3] = {"JOÃO PREFEITO", "ANA TESOUREIRA", "MARIA CONTADORA"};
  for (int i = 0; i < 3; ++i) {
    const TDrawOp* found = nullptr;
    for (const TDrawOp& op : doc.Pages[0].Ops)
      if (op.Lines.join(QString()) == QString::fromUtf8(names[i])) found = &op;
    ASSERT_TRUE(found) << names[i];
    EXPECT_NEAR(found->Rect.left(), lefts[i], 1e-6) << names[i];
    EXPECT_EQ(found->Alignment, TTextAlign::Center);
  }
  const QStringList com = doc.pageTexts(0);
  EXPECT_TRUE(com.contains(QStringLiteral("CPF: 111.111.111-11")));

  // Entity 2 has no row; the user prints without signatures ("Não"): the
  // summary keeps its own line and the blocks' room closes up.
  mensagens.answer(mrNo);
  ASSERT_TRUE(assin->VerificaAssinatura(QStringLiteral("2")));
  doc = TReportEngine(rep).run();
  const QStringList sem = doc.pageTexts(0);
  EXPECT_EQ(sem, (QStringList{QStringLiteral("1.1.1"), QStringLiteral("TOTAL GERAL")}));
  int linhas = 0;
  for (const TDrawOp& op : doc.Pages[0].Ops) linhas += op.Type == TDrawOp::Kind::Line;
  EXPECT_EQ(linhas, 0);
}

TEST(SignatureBandLayout, AStoredLayoutThatCarriesTheBlocksKeepsThem) {
  TMemoryPipeline ass({QStringLiteral("FAZ_ESQUERDA"), QStringLiteral("NOME_ESQUERDA"),
                       QStringLiteral("CARGO_ESQUERDA"), QStringLiteral("CPF_ESQUERDA")});
  ass.appendRow({true, QStringLiteral("FULANO"), QStringLiteral("CARGO"), QString()});
  TReport rep;
  rep.Summary.Height = 4;
  BandaAssinaturas::Adiciona(rep, ass);
  const double altura = rep.Summary.Height;
  const size_t elementos = rep.Summary.Elements.size();
  EXPECT_EQ(elementos, 12u);
  // A second call (the data module prints again with a stored variant)
  // adds nothing and keeps one event.
  rep.Summary.element(BandaAssinaturas::nomeNome(QStringLiteral("ESQUERDA")))->Left = 3;
  BandaAssinaturas::Adiciona(rep, ass);
  EXPECT_EQ(rep.Summary.Elements.size(), elementos);
  EXPECT_DOUBLE_EQ(rep.Summary.Height, altura);
  const TReportDocument doc = TReportEngine(rep).run();
  const QStringList texts = doc.pageTexts(0);
  EXPECT_EQ(texts, (QStringList{QStringLiteral("FULANO"), QStringLiteral("CARGO")}));
}

}  // namespace
