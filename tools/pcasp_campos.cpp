// Shows what a plan state's account-detail column set answers:
//   pcasp_campos STATE YEAR TYPE MODE [VALUE-BEFORE]
// STATE is the plan state (also taken as the installation's state), YEAR the
// exercise as typed, VALUE-BEFORE the text the result holds before the call.
// Prints the answer (an array one element per line), "sem resposta" when
// nothing was assigned; a conversion error goes to standard error, status 1.
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <exception>

#include "chart/states/Estados.h"
#include "chart/uIPCASP.h"
#include "chart/uTPCASPClasses.h"
#include "chart/uTPCASPContaCorrente.h"
#include "core/services/EConvertError.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  QTextStream out(stdout), err(stderr);
  if (a.size() < 5 || a.size() > 6) {
    err << "uso: pcasp_campos ESTADO EXERCICIO TIPO MODO [VALOR-ANTERIOR]\n";
    return 2;
  }
  bool ok = false;
  const int tipo = a[3].toInt(&ok);
  if (!ok) {
    err << "TIPO deve ser um número inteiro: " << a[3] << "\n";
    return 2;
  }
  RegistraConjuntosContaCorrenteEstados();

  TContextoContaCorrente motor;
  motor.UFPlano = a[1];
  motor.Exercicio = a[2];
  if (motor.UFPlano == u"MG") {
    // The engine of an MG installation holds its source-of-funds expression
    // from the year; a year that is not a number leaves it empty here and
    // raises in the set itself.
    try {
      motor.FiltroFonte = ConjuntosContaCorrente::FiltroFonteMG(RegrasPCASP::Ano(motor.Exercicio), false);
    } catch (const EConvertError&) {
    }
  }

  // The sets never read the value they receive, so a mark that no set can
  // give in place of VALUE-BEFORE tells whether the result was assigned.
  const QString marca = QStringLiteral("\x02sem resposta\x02");
  QVariant resultado = marca;
  try {
    ConjuntosContaCorrente::Responde(motor, tipo, a[4], resultado);
  } catch (const EConvertError& e) {
    err << e.message() << "\n";
    return 1;
  } catch (const EPCASP& e) {
    err << e.what() << "\n";
    return 1;
  }
  if (resultado.typeId() == QMetaType::QString && resultado.toString() == marca) {
    out << "sem resposta\n";
    return 0;
  }
  if (resultado.typeId() == QMetaType::QStringList) {
    for (const QString& s : resultado.toStringList()) out << s << "\n";
  } else {
    out << resultado.toString() << "\n";
  }
  return 0;
}
