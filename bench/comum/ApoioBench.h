// What the benchmark programs share: the schema of the exercise database
// on a new database, the generator blocks that fill it, and the measures of
// time and memory they print.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <utility>
#include <cstdio>
#include <vector>

#include "core/services/MessageService.h"

class TFDConnection;

namespace bench {

// Runs every script of db/kalo (the source tree's) in name order.
void AplicaSchemaExercicio(TFDConnection& c);

// Runs `corpo` inside one EXECUTE BLOCK that declares the loop counter I
// (starting at 1) and each integer of `inteiros` ({"S", 10}: S = 10).
void ExecutaBloco(TFDConnection& c, const QString& corpo,
                  const std::vector<std::pair<QString, int>>& inteiros);

// Seconds since the timer started.
double Segundos(const QElapsedTimer& t);
// CPU time of the process (user and system), in seconds.
double TempoCPU();
// Peak resident memory of the process, in MiB.
double PicoMemoriaMiB();

// The message boxes of a benchmark run: written to the console and answered
// with `preferida` where the box offers it, else with its default button.
class MensagensNoConsole : public IMessageService {
 public:
  explicit MensagensNoConsole(TMsgDlgBtn preferida = mbOK) : preferida_(preferida) {}
  int Show(const TMessageRequest& r) override {
    std::fprintf(stderr, "[mensagem] %s\n", qPrintable(r.Text));
    switch ((r.Buttons & preferida_) ? preferida_ : r.DefaultButton) {
      case mbYes:
        return mrYes;
      case mbNo:
        return mrNo;
      case mbCancel:
        return mrCancel;
      default:
        return mrOk;
    }
  }

 private:
  TMsgDlgBtn preferida_;
};

}  // namespace bench
