// Signals that end the program (see SinaisEncerramento.h).
#include "core/services/SinaisEncerramento.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <atomic>
#include <csignal>

namespace {

int g_pipe[2] = {-1, -1};
std::atomic<bool> g_recebido{false};
std::function<void(int)> g_aoReceber;
QSocketNotifier* g_notificador = nullptr;

extern "C" void aoSinal(int sinal) {
  g_recebido.store(true);
  const unsigned char b = static_cast<unsigned char>(sinal);
  // Only async-signal-safe calls here.
  [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &b, 1);
}

void leSinais() {
  unsigned char b = 0;
  while (::read(g_pipe[0], &b, 1) == 1) {
    if (g_aoReceber) g_aoReceber(b);
  }
}

void instalaTratadores() {
  for (int sinal : {SIGINT, SIGTERM}) {
    struct sigaction atual {};
    ::sigaction(sinal, nullptr, &atual);
    if (atual.sa_handler == aoSinal) continue;
    struct sigaction sa {};
    sa.sa_handler = aoSinal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sinal, &sa, nullptr);
  }
}

}  // namespace

void InstalaSinaisEncerramento(std::function<void(int)> AoReceber) {
  g_aoReceber = std::move(AoReceber);
  if (g_pipe[0] < 0) {
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    g_notificador = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_notificador, &QSocketNotifier::activated, g_notificador, [] { leSinais(); });
    // The database engine sets its handlers again when it loads for the
    // first attachment (a trial connection of start-up among them, before
    // its box): ours are put back whenever a loop runs, a box's included.
    auto* vigia = new QTimer(g_notificador);
    QObject::connect(vigia, &QTimer::timeout, vigia, [] { instalaTratadores(); });
    vigia->start(200);
  }
  instalaTratadores();
}

bool EncerramentoPorSinal() { return g_recebido.load(); }
