// The query demonstratives from the annex list: every item of this folder
// prints (one preview each) for an entity and for the consolidated choice,
// and none answers that it is not available; the budget law's percentages
// are typed from the list and printed.
#include "reports/consultas/UConsultasAnexos.h"

#include "core/reporting/ReportPreview.h"
#include "reports/consultas/uDmLeiOrcamentaria.h"
#include "reports/demonstrativos/UFrmDocumentoDigitado.h"
#include "reports/UAnexos.h"
#include "tests/reports/consultas/ConsultasFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QTableWidget>
#include <QTimer>

namespace {

// Drives the annex list as a user would, by choosing the entity type and clicking items, while a
// timer deals with the modal windows that each click opens. The clicks do not return until those
// windows close, so the timer's handler does the counting, typing and closing, and the test body
// checks the results afterwards.
class ListaConsultasTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    exec(QStringLiteral("INSERT INTO FINAL (DATA, TIPO, EMPRESA) VALUES ('31/12/2025', 5, 1)"));
  }
};

TEST_F(ListaConsultasTest, ItensImprimemIsoladoEConsolidado) {
  TFrmAnexos w(dm->Conexao, dm->CadCli.get(), nullptr);
  // This window is built without the data module, and the reports of this folder are installed by
  // hand; the other test passes dm.get() to the constructor and makes no such call.
  InstalaConsultas(w.Modulos, dm->Conexao, *dm->CadCli, dm.get());
  w.Assinaturas.VerificaAssinatura = [](const QString&, bool regioes[3]) {
    regioes[0] = regioes[1] = regioes[2] = true;
    return true;
  };
  w.EscolheOpcao = [] { return QStringLiteral("I"); };
  w.show();
  int previews = 0;
  QTimer fecha;
  // Runs inside the event loop of the open preview. Without it the first click would wait for
  // ever; rejecting right after the count keeps a later tick from counting the same preview again.
  QObject::connect(&fecha, &QTimer::timeout, [&] {
    if (auto* p = qobject_cast<TReportPreview*>(QApplication::activeModalWidget())) {
      ++previews;
      p->reject();
    }
  });
  fecha.start(20);
  const int itens[] = {13, 14, 15, 16, 20, 21, 22, 23, 24, 25, 26, 28};
  for (int tipo : {0, 1}) {
    SCOPED_TRACE(tipo);
    w.COMBOTIPO->setCurrentIndex(tipo);
    // Called directly because setCurrentIndex gives no change signal when the index is already the
    // current one.
    w.COMBOTIPOChange();
    previews = 0;
    mensagens.clear();
    for (int item : itens) w.lstMensaisClick(item);
    // One preview for each of the 12 items, counted afresh for each entity type, so an item that
    // prints nothing cannot be hidden by the other round.
    EXPECT_EQ(previews, static_cast<int>(std::size(itens)));
    EXPECT_FALSE(mensagens.texts().contains(TFrmAnexos::MsgIndisponivel()));
  }
}

TEST_F(ListaConsultasTest, LeiOrcamentariaDigitadaPelaLista) {
  TFrmAnexos w(dm->Conexao, dm->CadCli.get(), dm.get());
  w.Assinaturas.VerificaAssinatura = [](const QString&, bool regioes[3]) {
    regioes[0] = regioes[1] = regioes[2] = true;
    return true;
  };
  w.VerificaFinalizacao = {};
  QString opcao = QStringLiteral("D");
  // Holds opcao by reference: changing the variable later turns the same window from typing (D) to
  // printing (I).
  w.EscolheOpcao = [&opcao] { return opcao; };
  w.show();
  // What each opening of the entry window found, and the previews.
  std::vector<QStringList> vistos;
  int previews = 0;
  QTimer fecha;
  QObject::connect(&fecha, &QTimer::timeout, [&] {
    QWidget* m = QApplication::activeModalWidget();
    if (auto* p = qobject_cast<TReportPreview*>(m)) {
      ++previews;
      p->reject();
    }
    auto* j = qobject_cast<TFrmDocumentoDigitado*>(m);
    if (!j) return;
    // Taken before anything is typed, so it records what this opening loaded: the title first,
    // then the cells row by row.
    QStringList visto{j->PnTitulo->text()};
    for (int l = 0; l < j->GridResumo->rowCount(); ++l)
      for (int c = 0; c < j->GridResumo->columnCount(); ++c) visto << j->GridResumo->item(l, c)->text();
    vistos.push_back(visto);
    // Only an empty grid is filled, so the first opening types and saves, and the second just
    // shows what was stored. Incluir() comes first because the cells need row 0 to exist.
    if (j->GridResumo->rowCount() == 0) {
      j->Incluir();
      const char* const digitados[] = {"12,5", "30", "7"};
      for (int c = 0; c < 3; ++c) j->GridResumo->setItem(0, c, new QTableWidgetItem(digitados[c]));
      j->Confirmar();
    }
    j->Fechar();
  });
  fecha.start(20);
  for (int tipo : {0, 1}) {
    w.COMBOTIPO->setCurrentIndex(tipo);
    w.COMBOTIPOChange();
    w.lstMensaisClick(25);
  }
  const QString titulo = QStringLiteral("  DEMONSTRATIVO DA LEI ORÇAMENTÁRIA ANUAL");
  // Typed for entity 1; the consolidated choice finds the same percentages.
  EXPECT_EQ(vistos, (std::vector<QStringList>{
                        {titulo},
                        {titulo, QStringLiteral("12,50"), QStringLiteral("30,00"), QStringLiteral("7,00")}}));
  // A single message shows that one opening saved and the other only read.
  EXPECT_EQ(mensagens.texts(), QStringList{TFrmDocumentoDigitado::MsgSalvo()});
  opcao = QStringLiteral("I");
  w.lstMensaisClick(25);
  EXPECT_EQ(previews, 1);
  // The reports below go straight to a PDF file and leave no window for the timer to close.
  fecha.stop();

  for (const QString& entidade : {QStringLiteral("1"), QString()}) {
    SCOPED_TRACE(entidade.toStdString());
    TDmLeiOrcamentaria loa(*dm, &assinaturas);
    loa.FiltroTela = filtro<TFiltroTelaD>(entidade);
    loa.ArquivoPDF = pasta + QStringLiteral("loa.pdf");
    loa.Imprimir();
    // Pdf() and not TextoPdf(), because the font may join the first two letters of "financeiro"
    // into one character and the comparison would fail.
    const QString t = Pdf(loa.ArquivoPDF);
    EXPECT_EQ(LinhaCom(t, QStringLiteral("% anulação")),
              QStringLiteral("12,50 % anulação parcial ou total de dotação"))
        << t.toStdString();
    EXPECT_EQ(LinhaCom(t, QStringLiteral("% superavit")), QStringLiteral("30,00 % superavit financeiro"));
    EXPECT_EQ(LinhaCom(t, QStringLiteral("% excesso")), QStringLiteral("7,00 % excesso de arrecadação"));
  }
}

}  // namespace
