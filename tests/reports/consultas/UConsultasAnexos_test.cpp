// The query demonstratives from the annex list: every item of this folder
// prints (one preview each) for an entity and for the consolidated choice,
// and none answers that it is not available.
#include "reports/consultas/UConsultasAnexos.h"

#include "core/reporting/ReportPreview.h"
#include "reports/UAnexos.h"
#include "tests/reports/consultas/ConsultasFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>

namespace {

class ListaConsultasTest : public ConsultasTest {
 protected:
  void SetUp() override {
    ConsultasTest::SetUp();
    exec(QStringLiteral("INSERT INTO FINAL (DATA, TIPO, EMPRESA) VALUES ('31/12/2025', 5, 1)"));
  }
};

TEST_F(ListaConsultasTest, ItensImprimemIsoladoEConsolidado) {
  TFrmAnexos w(dm->Conexao, dm->CadCli.get(), nullptr);
  InstalaConsultas(w.Modulos, dm->Conexao, *dm->CadCli, dm.get());
  w.Assinaturas.VerificaAssinatura = [](const QString&, bool regioes[3]) {
    regioes[0] = regioes[1] = regioes[2] = true;
    return true;
  };
  w.EscolheOpcao = [] { return QStringLiteral("I"); };
  w.show();
  int previews = 0;
  QTimer fecha;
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
    w.COMBOTIPOChange();
    previews = 0;
    mensagens.clear();
    for (int item : itens) w.lstMensaisClick(item);
    EXPECT_EQ(previews, static_cast<int>(std::size(itens)));
    EXPECT_FALSE(mensagens.texts().contains(TFrmAnexos::MsgIndisponivel()));
  }
}

}  // namespace
