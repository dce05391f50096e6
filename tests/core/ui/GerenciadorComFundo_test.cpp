// The report-layout manager opened through the layout store, as the program
// installs it: shown modally over the dimmed background of the first free
// level, which is freed again when the manager closes.
#include "core/data/FDConnection.h"
#include "core/reporting/TFRelatorio.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/TFrmFundo.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(GerenciadorComFundo, TheManagerIsShownOverTheBackground) {
  auto db = TestDatabase::exercise();
  auto conexao = db->connect();
  TdmRelatorios store(*conexao, [] { return -1; });
  InstalaJanelasRelatorios(store, nullptr, ExibeModalComFundo);

  bool coberto = false;
  QString janela;
  // Looks once the manager's modal loop runs, then closes it.
  std::function<void()> olha = [&] {
    QWidget* ativa = QApplication::activeModalWidget();
    auto* gerenciador = qobject_cast<TFRelatorio*>(ativa);
    if (!gerenciador) {
      QTimer::singleShot(20, olha);
      return;
    }
    janela = QString::fromLatin1(gerenciador->metaObject()->className());
    coberto = FrmFundo && FrmFundo->isVisible() && FrmFundo->X == gerenciador;
    gerenciador->close();
  };
  QTimer::singleShot(20, olha);
  TReport relatorio;
  relatorio.Name = QStringLiteral("RELATORIO");
  store.AbrirGerenciadorLayout(QStringLiteral("FrmRazao"), QString(), relatorio, relatorio);
  EXPECT_EQ(janela, QStringLiteral("TFRelatorio"));
  EXPECT_TRUE(coberto);
  EXPECT_EQ(FrmFundo, nullptr);
}

}  // namespace
