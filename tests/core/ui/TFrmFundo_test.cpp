// Modal presentation over the dimmed backgrounds: results, nesting up to five
// levels, the sixth refused, levels freed afterwards.
#include "core/ui/ExibeModalComFundo.h"
#include "core/ui/TFrmFundo.h"

#include <QKeyEvent>
#include <QTest>
#include <QTimer>

#include <functional>
#include <gtest/gtest.h>

namespace {

// A window that runs an action once it is shown (inside its modal loop).
class Janela : public QDialog {
 public:
  explicit Janela(std::function<void(Janela&)> acao) : acao_(std::move(acao)) {}

 protected:
  // The zero timer delays the action until the event loop runs, when the show is complete and the
  // modal loop can be ended by accept() or done(). With this as its context, the call is dropped
  // if the window is destroyed first.
  void showEvent(QShowEvent* e) override {
    QDialog::showEvent(e);
    QTimer::singleShot(0, this, [this] { acao_(*this); });
  }

 private:
  std::function<void(Janela&)> acao_;
};

// What one level looked like while its window was open. It is stored because the backgrounds are
// gone by the time the test checks them.
struct Nivel {
  bool emUso = false;
  bool seguinteLivre = false;
  QString classe;
  int intervalo = 0;
  bool coberto = false;
};

// Each window opens the next from inside its own modal loop, so the inner call returns only after
// all deeper windows have closed. The snapshots are therefore stored from the outside in, and the
// results from the inside out.
void abreAninhada(int profundidade, std::vector<Nivel>& niveis, std::vector<int>& resultados) {
  Janela j([&, profundidade](Janela& self) {
    Nivel n;
    TFrmFundo* f = FundoDoNivel(profundidade);
    n.emUso = f != nullptr;
    // At depth 5 this asks for level 6, which must give nullptr as well.
    n.seguinteLivre = FundoDoNivel(profundidade + 1) == nullptr;
    if (f) {
      n.classe = QString::fromLatin1(f->metaObject()->className());
      n.intervalo = f->Timer1->interval();
      n.coberto = f->isVisible() && f->X == &self;
    }
    niveis.push_back(n);
    if (profundidade < 5) {
      abreAninhada(profundidade + 1, niveis, resultados);
    } else {
      // The sixth level does not exist: nothing is shown.
      Janela sexta([](Janela& s) { s.accept(); });
      // The refusal returns 0 without a modal loop, so the accept() action of this window never
      // runs.
      resultados.push_back(ExibeModalComFundo(&sexta));
      EXPECT_FALSE(sexta.isVisible());
    }
    self.accept();
  });
  resultados.push_back(ExibeModalComFundo(&j));
}

TEST(ExibeModalComFundo, AninhaAteCincoNiveisESextoRetornaZero) {
  std::vector<Nivel> niveis;
  std::vector<int> resultados;
  abreAninhada(1, niveis, resultados);

  // Fatal on purpose: the loop below indexes five entries.
  ASSERT_EQ(niveis.size(), 5u);
  const char* classes[] = {"TFrmFundo", "TFrmFundo2", "TFrmFundo3", "TFrmFundo4", "TFrmFundo5"};
  const int intervalos[] = {100, 100, 100, 50, 50};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(niveis[i].emUso);
    EXPECT_TRUE(niveis[i].seguinteLivre);
    EXPECT_TRUE(niveis[i].coberto);
    EXPECT_EQ(niveis[i].classe, QString::fromLatin1(classes[i]));
    EXPECT_EQ(niveis[i].intervalo, intervalos[i]);
  }
  // Innermost first: the refused sixth, then the five windows closed with OK.
  EXPECT_EQ(resultados, (std::vector<int>{0, 1, 1, 1, 1, 1}));
  for (int n = 1; n <= 5; ++n) EXPECT_EQ(FundoDoNivel(n), nullptr) << n;
}

TEST(ExibeModalComFundo, ResultadoDaJanela) {
  struct Caso {
    const char* nome;
    std::function<void(Janela&)> fecha;
    int esperado;
  };
  // Closing and rejecting both give 2 instead of QDialog's 0, which keeps 0 distinct as the answer
  // for a refused level; other codes, such as 6, pass through unchanged.
  const Caso casos[] = {
      {"Ok", [](Janela& j) { j.accept(); }, 1},
      {"CaixaDeFechar", [](Janela& j) { j.close(); }, 2},
      {"Rejeitada", [](Janela& j) { j.reject(); }, 2},
      {"SimNao", [](Janela& j) { j.done(6); }, 6},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    Janela j(c.fecha);
    EXPECT_EQ(ExibeModalComFundo(&j), c.esperado);
    // Level 1 must be free again before the next case opens its window.
    EXPECT_EQ(FrmFundo, nullptr);
  }
}

TEST(ExibeModalComFundo, FundoNaoFechaPorTeclado) {
  // Starts as false, so the test also fails if the action never runs.
  bool aindaAberto = false;
  Janela j([&](Janela& self) {
    TFrmFundo* f = FrmFundo;
    ASSERT_NE(f, nullptr);
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the state can be read directly afterwards.
    QCoreApplication::sendEvent(f, &esc);
    QKeyEvent altF4(QEvent::KeyPress, Qt::Key_F4, Qt::AltModifier);
    QCoreApplication::sendEvent(f, &altF4);
    aindaAberto = f->isVisible() && FrmFundo == f;
    self.accept();
  });
  EXPECT_EQ(ExibeModalComFundo(&j), 1);
  EXPECT_TRUE(aindaAberto);
}

TEST(ExibeModalComFundo, CobreAAreaDeTrabalho) {
  TFrmFundo f(1);
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_EQ(f.geometry().topLeft(), QPoint(0, 0));
  // QRect::right() is left + width - 1, so the background reaches from 0 to the far edge of the
  // work area. An area 1040 high starting at y = 40 has bottom() 1079 and needs a height of 1080.
  EXPECT_EQ(f.width(), area.right() + 1);
  EXPECT_EQ(f.height(), area.bottom() + 1);
  // The tolerance is wider than one step of 1/255, about 0.004, so rounding of the opacity doesn't
  // matter.
  EXPECT_NEAR(f.windowOpacity(), 200.0 / 255.0, 0.01);
}

}  // namespace
