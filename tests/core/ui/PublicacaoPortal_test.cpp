// Publication of a printed report to the transparency portal: the report's
// PDF made by the silent export, one row per report and period (a second
// publication replaces it, a row stored without period is taken over by
// the next one), and a PDF that was not made leaves TAB_TRANSP_WEB as it
// was, with the error told when there is one.
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/reporting/ReportOutput.h"
#include "core/services/RotinasProcesso.h"
#include "core/ui/ExportaRelatorio.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class PublicacaoPortal : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
  }
  // A one-line report whose text tells the publications apart.
  TPublicacaoPortal publicacao(const QString& periodo, const QString& texto) {
    rel.Name = QStringLiteral("RELATORIO");
    rel.TitleBand = TReportBand();
    rel.TitleBand.Height = 10;
    rel.TitleBand.add(TReportElement::label(QStringLiteral("lbTexto"), texto, 0, 0, 80, 4));
    TPublicacaoPortal p;
    p.EXERCICIO = QStringLiteral("2025");
    p.ENTIDADE = QStringLiteral("1");
    p.GRUPO = QStringLiteral("PRESTACAO");
    p.SUBGRUPO = QStringLiteral("RELPRESTACAO");
    p.CODIGOREL = QStringLiteral("BAL_VERIFIC");
    p.RELATORIO = QStringLiteral("-BALANCETE CONTA CONTABIL ISOLADO");
    p.PERIODO = periodo;
    p.Relatorio = [this](const QString& arquivo) { return ExportaPDFPortal(rel, arquivo); };
    return p;
  }
  // PERIODO and the size of the PDF of every row, in key order.
  QStringList linhas() {
    TFDQuery q(&dm->Conexao);
    q.Open(QStringLiteral(
        "SELECT COALESCE(PERIODO, '<nulo>'), RELATORIO, PDF FROM TAB_TRANSP_WEB ORDER BY PK_TAB_TRANSP_WEB"));
    QStringList r;
    for (; !q.Eof(); q.Next())
      r << q.Fields(0).AsString() + u'|' + q.Fields(1).AsString() + u'|' +
               (q.Fields(2).AsBytes().startsWith("%PDF") ? QStringLiteral("PDF") : QStringLiteral("?"));
    return r;
  }
  QByteArray pdf() {
    TFDQuery q(&dm->Conexao);
    q.Open(QStringLiteral("SELECT FIRST 1 PDF FROM TAB_TRANSP_WEB"));
    return q.Eof() ? QByteArray() : q.Fields(0).AsBytes();
  }

  DmAmbienteFake ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  MessageRecorder caixas;
  TReport rel;
};

TEST_F(PublicacaoPortal, TheSameReportTwiceForOnePeriodKeepsOneRow) {
  ASSERT_TRUE(
      PublicaRelatorioPortal(*dm, publicacao(QStringLiteral("01-Janeiro"), QStringLiteral("PRIMEIRA"))));
  const QByteArray primeiro = pdf();
  TPublicacaoPortal p =
      publicacao(QStringLiteral("01-Janeiro"), QStringLiteral("SEGUNDA VERSAO DO RELATORIO"));
  p.RELATORIO = QStringLiteral("-BALANCETE REVISTO");
  ASSERT_TRUE(PublicaRelatorioPortal(*dm, p));
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("01-Janeiro|-BALANCETE REVISTO|PDF")});
  EXPECT_NE(pdf(), primeiro);
  // Another period is another row.
  ASSERT_TRUE(PublicaRelatorioPortal(*dm, publicacao(QStringLiteral("02-Fevereiro"), QStringLiteral("X"))));
  EXPECT_EQ(linhas().size(), 2);
  EXPECT_TRUE(caixas.boxes().isEmpty());
}

TEST_F(PublicacaoPortal, ARowWithoutPeriodIsTakenOverByTheNextPublication) {
  ASSERT_TRUE(PublicaRelatorioPortal(*dm, publicacao(QString(), QStringLiteral("SEM PERIODO"))));
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("<nulo>|-BALANCETE CONTA CONTABIL ISOLADO|PDF")});
  ASSERT_TRUE(PublicaRelatorioPortal(*dm, publicacao(QStringLiteral("03-Março"), QStringLiteral("MARCO"))));
  EXPECT_EQ(linhas(), QStringList{QStringLiteral("03-Março|-BALANCETE CONTA CONTABIL ISOLADO|PDF")});
}

TEST_F(PublicacaoPortal, APdfThatWasNotMadeLeavesThePortalUntouched) {
  ASSERT_TRUE(
      PublicaRelatorioPortal(*dm, publicacao(QStringLiteral("01-Janeiro"), QStringLiteral("GUARDADA"))));
  const QStringList antes = linhas();
  const QByteArray guardado = pdf();

  // The export fails: the error is told, nothing is written.
  TPublicacaoPortal falha = publicacao(QStringLiteral("01-Janeiro"), QStringLiteral("OUTRA"));
  falha.Relatorio = [](const QString&) -> bool { throw EReportError(QStringLiteral("Disco cheio")); };
  EXPECT_FALSE(PublicaRelatorioPortal(*dm, falha));
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.texts().at(0), QStringLiteral("O seguinte erro ocorreu:Disco cheio"));

  // A file given by the caller that is not there.
  QTemporaryDir pasta;
  TPublicacaoPortal ausente = publicacao(QStringLiteral("01-Janeiro"), QStringLiteral("OUTRA"));
  ausente.ARQUIVO = pasta.filePath(QStringLiteral("nao_gerado.pdf"));
  EXPECT_FALSE(PublicaRelatorioPortal(*dm, ausente));

  EXPECT_EQ(linhas(), antes);
  EXPECT_EQ(pdf(), guardado);
}

}  // namespace
