// The layout designer behind "Alterar": a field added and dragged on the
// canvas (snapped to the grid), undone and redone, saved into RB_RELATORIOS,
// reopened as the report's default layout and printed to PDF, where the
// field's values stand at the new place; the property panel; and the bands
// and groups added and removed.
#include "core/reporting/ImprimeRelatorio.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportXml.h"
#include "core/reporting/TFDesenhoRelatorio.h"
#include "core/reporting/TFRelatorio.h"
#include "core/reporting/TdmRelatorios.h"
#include "tests/core/reporting/ReportFixtures.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUndoStack>

namespace {

TReport compilado(TMemoryPipeline& dados) {
  TReport r;
  r.Name = QStringLiteral("ppRazao");
  r.Page.MarginLeft = r.Page.MarginTop = r.Page.MarginRight = r.Page.MarginBottom = 10;
  r.TitleBand.Height = 8;
  r.TitleBand.add(label(QStringLiteral("lblTitulo"), QStringLiteral("RAZAO DA CONTA"), 0, 0, 80));
  r.Detail.Height = 6;
  r.Detail.add(dbText(QStringLiteral("txtConta"), QStringLiteral("CONTA")));
  r.setPipeline(&dados);
  return r;
}

int indiceDetalhe(TFDesenhoRelatorio& d) {
  const auto f = d.Faixas();
  for (size_t i = 0; i < f.size(); ++i)
    if (f[i]->Kind == TBandKind::Detail) return static_cast<int>(i);
  return -1;
}

// Drags the item under `de` (scene px) to `para` with the left button.
void arrasta(QGraphicsView* v, QPointF de, QPointF para) {
  QWidget* vp = v->viewport();
  const QPoint a = v->mapFromScene(de), b = v->mapFromScene(para);
  auto envia = [&](QEvent::Type t, QPoint p, Qt::MouseButtons botoes) {
    QMouseEvent ev(t, QPointF(p), vp->mapToGlobal(QPointF(p)), Qt::LeftButton, botoes, Qt::NoModifier);
    QApplication::sendEvent(vp, &ev);
  };
  envia(QEvent::MouseButtonPress, a, Qt::LeftButton);
  envia(QEvent::MouseMove, (a + b) / 2, Qt::LeftButton);
  envia(QEvent::MouseMove, b, Qt::LeftButton);
  envia(QEvent::MouseButtonRelease, b, Qt::NoButton);
  QApplication::processEvents();
}

class DesignerTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    // Each run keeps its designer settings in its own folder: runs side by
    // side never read each other's grid.
    TFDesenhoRelatorio::DefineArquivoConfiguracao(pasta + QStringLiteral("RBuilder.ini"));
    store = std::make_unique<TdmRelatorios>(*dm);
    store->Caminho = [this](const QString& tipo) { return pasta + tipo + u'/'; };
    dados.setFields({QStringLiteral("CONTA"), QStringLiteral("HISTORICO")});
    dados.appendRow({QStringLiteral("1.1.1"), QStringLiteral("PAGAMENTO ALFA")});
    dados.appendRow({QStringLiteral("1.1.2"), QStringLiteral("PAGAMENTO BETA")});
    rel = compilado(dados);
    exec(
        QStringLiteral(
            "INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, DB, PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
            "FORMULARIO, PADRAO, COMPONENTE) VALUES (-1, 0, 0, 1, 'Meu razão', 1, CURRENT_TIMESTAMP, :P0, "
            "'FRMRAZAO', 'S', 'PPRAZAO')"),
        {ReportXml::write(rel)});
  }
  void TearDown() override {
    TFDesenhoRelatorio::DefineArquivoConfiguracao({});
    RelatoriosTest::TearDown();
  }
  std::unique_ptr<TdmRelatorios> store;
  TMemoryPipeline dados;
  TReport rel;
};

TEST_F(DesignerTest, FieldAddedMovedSavedReopenedAndPrinted) {
  TFRelatorio janela(*store);
  janela.Formulario = QStringLiteral("FRMRAZAO");
  janela.Relatorio = &rel;
  janela.Rel_Original = &rel;
  bool editou = false;
  janela.EditaLayout = [&](TReport& r) {
    TFDesenhoRelatorio d(r);
    d.DefineGrade(2, true);
    d.show();
    const int det = indiceDetalhe(d);
    const int i = d.AdicionaElemento(TElementKind::DBText, det, QPointF(0, 0));
    EXPECT_EQ(i, 1);
    // The field from the list of the report's pipeline fields.
    EXPECT_TRUE(d.Campos().contains(QStringLiteral("HISTORICO")));
    d.cboCampo->setEditText(QStringLiteral("HISTORICO"));
    emit d.cboCampo->lineEdit()->editingFinished();
    EXPECT_EQ(d.Layout().Detail.Elements[1].Field, QStringLiteral("HISTORICO"));

    // Dragged 61.3 mm right and 0.8 mm down: snapped to (62, 0) on the 2 mm grid.
    const double k = TFDesenhoRelatorio::kPxPorMm;
    QGraphicsItem* item = nullptr;
    for (QGraphicsItem* it : d.cena->items())
      if (it->flags() & QGraphicsItem::ItemIsMovable && it->isSelected()) item = it;
    EXPECT_TRUE(item);
    if (!item) return false;
    const QPointF de = item->scenePos() + QPointF(2 * k, 2 * k);
    arrasta(d.vwPagina, de, de + QPointF(61.3 * k, 0.8 * k));
    const TReportElement& e = d.Layout().Detail.Elements[1];
    EXPECT_NEAR(e.Left, 62, 1e-9);
    EXPECT_NEAR(e.Top, 0, 1e-9);

    // Undo takes the move back, redo brings it again; adding is undone too.
    d.Desfazer()->undo();
    EXPECT_NEAR(d.Layout().Detail.Elements[1].Left, 0, 1e-9);
    d.Desfazer()->redo();
    EXPECT_NEAR(d.Layout().Detail.Elements[1].Left, 62, 1e-9);
    // The edited layout previews with the report's data.
    EXPECT_TRUE(d.Visualiza().pageTexts(0).contains(QStringLiteral("PAGAMENTO BETA")));
    d.Aplica();
    editou = true;
    return true;
  };
  janela.PreencheLista();
  ASSERT_TRUE(janela.SelecionaLinha(QStringLiteral("Meu razão")));
  janela.btnAlterar_Click();  // the recorder answers "Yes" to saving
  ASSERT_TRUE(editou);
  ASSERT_TRUE(mensagens.texts().contains(
      QStringLiteral("Deseja Salvar as Alterações feitas no Relatório Selecionado?")));

  // Reopened by a window created anew: its compiled layout has no such field.
  TReport novo = compilado(dados);
  ASSERT_EQ(novo.element(QStringLiteral("db1")), nullptr);
  ASSERT_TRUE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), novo));
  const TReportElement* campo = novo.element(QStringLiteral("db1"));
  ASSERT_TRUE(campo);
  EXPECT_EQ(campo->Field, QStringLiteral("HISTORICO"));
  EXPECT_NEAR(campo->Left, 62, 1e-9);

  const QString pdf = pasta + QStringLiteral("razao.pdf");
  ImprimeRelatorio(novo, pdf);
  const QString exe = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  ASSERT_FALSE(exe.isEmpty());
  QProcess p;
  p.start(exe, {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
  ASSERT_TRUE(p.waitForFinished(60000));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // Each history word at 10 + 62 mm from the paper's left edge, in points.
  const QRegularExpression re(
      QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>PAGAMENTO</word>"));
  QList<double> xs;
  for (auto it = re.globalMatch(html); it.hasNext();) xs << it.next().captured(1).toDouble();
  ASSERT_EQ(xs.size(), 2) << html.toStdString();
  for (double x : xs) EXPECT_NEAR(x, 72 * 72.0 / 25.4, 1.5);
  EXPECT_TRUE(html.contains(QStringLiteral(">ALFA<")));
  EXPECT_TRUE(html.contains(QStringLiteral(">1.1.2<")));
}

TEST_F(DesignerTest, PanelEditsBandsPageAndCancelLeavesTheReport) {
  const QByteArray antes = ReportXml::write(rel);
  {
    TFDesenhoRelatorio d(rel);
    d.DefineGrade(1, false);
    const int det = indiceDetalhe(d);
    d.Seleciona(det, 0);
    d.edtTexto->setText(QStringLiteral("ignorado"));
    d.chkNegrito->setChecked(true);  // a toggle is one change
    d.cboAlinhamento->setCurrentIndex(2);
    emit d.cboAlinhamento->activated(2);
    d.edtLargura->setValue(33.3);
    emit d.edtLargura->editingFinished();
    const TReportElement& e = d.Layout().Detail.Elements[0];
    EXPECT_TRUE(e.Font.Bold);
    EXPECT_EQ(e.Alignment, TTextAlign::Right);
    EXPECT_NEAR(e.Width, 33.3, 1e-9);  // no snapping: as typed
    d.AlteraAlturaFaixa(det, 9);
    EXPECT_DOUBLE_EQ(d.Layout().Detail.Height, 9);
    d.cboOrientacao->setCurrentIndex(1);
    emit d.cboOrientacao->activated(1);
    EXPECT_EQ(d.Layout().Page.Orientation, TPageOrientation::Landscape);
    d.ExcluiElemento();
    EXPECT_TRUE(d.Layout().Detail.Elements.empty());
    // Everything undone step by step gives the starting layout back.
    while (d.Desfazer()->canUndo()) d.Desfazer()->undo();
    EXPECT_EQ(ReportXml::write(d.Layout()), antes);
    d.Desfazer()->redo();
    EXPECT_TRUE(d.Layout().Detail.Elements[0].Font.Bold);
    d.reject();  // "Cancelar"
  }
  EXPECT_EQ(ReportXml::write(rel), antes);
  EXPECT_EQ(rel.pipeline(), &dados);
}

int indiceDaFaixa(TFDesenhoRelatorio& d, const TReportBand* b) {
  const auto f = d.Faixas();
  for (size_t i = 0; i < f.size(); ++i)
    if (f[i] == b) return static_cast<int>(i);
  return -1;
}

TEST_F(DesignerTest, BandsAndGroupsAreAddedRemovedAndKept) {
  const QByteArray antes = ReportXml::write(rel);
  TFDesenhoRelatorio d(rel);
  d.DefineGrade(1, false);
  // The summary is absent: added once; the detail and the group bands are
  // not added this way.
  EXPECT_FALSE(TFDesenhoRelatorio::FaixaPresente(d.Layout().Summary));
  EXPECT_TRUE(d.AdicionaFaixa(TBandKind::Summary));
  EXPECT_DOUBLE_EQ(d.Layout().Summary.Height, 10);
  EXPECT_FALSE(d.AdicionaFaixa(TBandKind::Summary));
  EXPECT_FALSE(d.AdicionaFaixa(TBandKind::Detail));
  EXPECT_FALSE(d.AdicionaFaixa(TBandKind::GroupHeader));
  const int sumario = indiceDaFaixa(d, &d.Layout().Summary);
  EXPECT_EQ(d.FaixaAtual(), sumario);
  d.AdicionaElemento(TElementKind::Label, sumario, QPointF(2, 2));

  // A group on the account, innermost, with its header and footer.
  EXPECT_EQ(d.AdicionaGrupo(QStringLiteral("CONTA")), 0);
  ASSERT_EQ(d.Layout().Groups.size(), 1u);
  EXPECT_EQ(d.Layout().Groups[0].Name, QStringLiteral("Grupo1"));
  EXPECT_EQ(d.Layout().Groups[0].BreakField, QStringLiteral("CONTA"));
  EXPECT_EQ(d.AdicionaGrupo(QStringLiteral("  ")), -1);
  EXPECT_EQ(d.Layout().Groups.size(), 1u);

  // The title goes with its label; the detail stays.
  EXPECT_TRUE(d.ExcluiFaixa(indiceDaFaixa(d, &d.Layout().TitleBand)));
  EXPECT_TRUE(d.Layout().TitleBand.Elements.empty());
  EXPECT_FALSE(TFDesenhoRelatorio::FaixaPresente(d.Layout().TitleBand));
  EXPECT_FALSE(d.ExcluiFaixa(indiceDetalhe(d)));
  // A group's footer takes the whole group with it.
  EXPECT_TRUE(d.ExcluiFaixa(indiceDaFaixa(d, &d.Layout().Groups[0].Footer)));
  EXPECT_TRUE(d.Layout().Groups.empty());
  d.Desfazer()->undo();
  ASSERT_EQ(d.Layout().Groups.size(), 1u);
  d.Desfazer()->undo();
  EXPECT_EQ(d.Layout().TitleBand.Elements.size(), 1u);

  // "Ok": the report carries the new summary and the group.
  d.Aplica();
  EXPECT_NE(ReportXml::write(rel), antes);
  ASSERT_EQ(rel.Groups.size(), 1u);
  EXPECT_EQ(rel.Groups[0].BreakField, QStringLiteral("CONTA"));
  EXPECT_EQ(rel.Summary.Elements.size(), 1u);
  EXPECT_EQ(rel.pipeline(), &dados);
}

TEST_F(DesignerTest, CornerDragResizesAndTheGridIsKeptInTheSettings) {
  {
    TFDesenhoRelatorio d(rel);
    d.DefineGrade(5, true);
    d.show();
    d.Seleciona(indiceDetalhe(d), 0);
    QApplication::processEvents();
    QGraphicsItem* item = nullptr;
    for (QGraphicsItem* it : d.cena->items())
      if (it->flags() & QGraphicsItem::ItemIsMovable && it->isSelected()) item = it;
    ASSERT_TRUE(item);
    // txtConta is 40 x 4 mm; its corner dragged 8 mm right and 4 mm down
    // gives 48 x 8, snapped to 50 x 10 on the 5 mm grid; it does not move.
    const double k = TFDesenhoRelatorio::kPxPorMm;
    const QPointF canto = item->sceneBoundingRect().bottomRight() - QPointF(2, 2);
    arrasta(d.vwPagina, canto, canto + QPointF(8 * k, 4 * k));
    const TReportElement& e = d.Layout().Detail.Elements[0];
    EXPECT_NEAR(e.Width, 50, 1e-9);
    EXPECT_NEAR(e.Height, 10, 1e-9);
    EXPECT_NEAR(e.Left, 0, 1e-9);
  }
  TFDesenhoRelatorio outro(rel);
  EXPECT_DOUBLE_EQ(outro.Grade(), 5);
  EXPECT_DOUBLE_EQ(outro.Ajusta(12.4), 10);
  outro.DefineGrade(2, true);
}

}  // namespace
