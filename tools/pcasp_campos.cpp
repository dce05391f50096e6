// Shows what a plan state's account-detail column set answers:
//   pcasp_campos STATE YEAR TYPE MODE [VALUE-BEFORE]
// STATE is the plan state (also taken as the installation's state), YEAR the
// exercise as typed, VALUE-BEFORE the text the result holds before the call.
// Prints the answer (an array one element per line), "sem resposta" when
// nothing was assigned; a conversion error goes to standard error, status 1.
//
// The MSC fragments and the STN complementary codes the same way:
//   pcasp_campos --msc YEAR TYPE MODE [--niveis=N] [--uf-receita=UF]
//                [--estado=UF] [--antes=TEXT]
//   pcasp_campos --msc-tipo-entidade YEAR TYPE MODE [VALUE-BEFORE]
//   pcasp_campos --compfr YEAR FONTE NATUREZA RD FUNCAO TIPOENT ESTADO
//   pcasp_campos --compfr-fonte YEAR FONTE TIPOENT
// --estado is the installation's state (default BA), --uf-receita the state
// of the revenue tables (default the installation's), --niveis the levels of
// the account code (default: the engine's rule for the state and year). The
// pick lists fill a combo box and print "true" or "false", then one
// CODE<TAB>TEXT line per item, or "sem resposta" when the combo box was left
// as it was.
#include <QApplication>
#include <QCoreApplication>
#include <QStringList>
#include <QTextStream>
#include <cstdio>
#include <exception>
#include <optional>

#include "chart/states/Estados.h"
#include "chart/states/InformacoesMSC.h"
#include "chart/uTPCASPCompFR.h"
#include "chart/uIPCASP.h"
#include "chart/uTPCASPClasses.h"
#include "chart/uTPCASPContaCorrente.h"
#include "core/services/EConvertError.h"

namespace {

// The sets never read the value they receive, so a mark that no set can
// give in place of VALUE-BEFORE tells whether the result was assigned.
const QString kMarca = QStringLiteral("\x02sem resposta\x02");

// The answer, or "sem resposta" when the result still holds what it held.
void imprime(QTextStream& out, const QVariant& resultado, const QString& antes) {
  if (resultado.typeId() == QMetaType::QString && resultado.toString() == antes) {
    out << "sem resposta\n";
  } else if (resultado.typeId() == QMetaType::QStringList) {
    for (const QString& s : resultado.toStringList()) out << s << "\n";
  } else {
    out << resultado.toString() << "\n";
  }
}

// Runs an answer that may raise the year's conversion error, the result
// holding `antes` before the call.
template <typename Pergunta>
int responde(QTextStream& out, QTextStream& err, const QString& antes, Pergunta pergunta) {
  QVariant resultado = antes;
  try {
    pergunta(resultado);
  } catch (const EConvertError& e) {
    err << e.message() << "\n";
    return 1;
  } catch (const EPCASP& e) {
    err << e.what() << "\n";
    return 1;
  }
  imprime(out, resultado, antes);
  return 0;
}

bool inteiro(const QString& s, int& n) {
  bool ok = false;
  n = s.toInt(&ok);
  return ok;
}

int msc(const QStringList& a, QTextStream& out, QTextStream& err) {
  int tipo = 0;
  if (a.size() < 5 || !inteiro(a[3], tipo)) {
    err << "uso: pcasp_campos --msc EXERCICIO TIPO MODO [--niveis=N] [--uf-receita=UF] [--estado=UF] "
           "[--antes=TEXTO]\n";
    return 2;
  }
  TContextoMSC motor;
  motor.Exercicio = a[2];
  motor.Estado = QStringLiteral("BA");
  std::optional<int> niveis;
  QString ufReceita, antes = kMarca;
  for (const QString& o : a.mid(5)) {
    int n = 0;
    if (o.startsWith(u"--niveis=") && inteiro(o.mid(9), n)) {
      niveis = n;
    } else if (o.startsWith(u"--uf-receita=")) {
      ufReceita = o.mid(13);
    } else if (o.startsWith(u"--estado=")) {
      motor.Estado = o.mid(9);
    } else if (o.startsWith(u"--antes=")) {
      antes = o.mid(8);
    } else {
      err << "opção desconhecida: " << o << "\n";
      return 2;
    }
  }
  motor.UFReceita = ufReceita.isEmpty() ? motor.Estado : ufReceita;
  motor.Niveis = [niveis, motor] {
    return niveis ? *niveis
                  : RegrasPCASP::QuantidadeNiveis(motor.Estado, motor.UFReceita,
                                                  RegrasPCASP::Ano(motor.Exercicio));
  };
  return responde(out, err, antes,
                  [&](QVariant& r) { InformacoesMSC::Tabelas()->CamposInformacaoMSC(motor, tipo, a[4], r); });
}

int mscTipoEntidade(const QStringList& a, QTextStream& out, QTextStream& err) {
  int tipo = 0;
  if (a.size() < 5 || a.size() > 6 || !inteiro(a[3], tipo)) {
    err << "uso: pcasp_campos --msc-tipo-entidade EXERCICIO TIPO MODO [VALOR-ANTERIOR]\n";
    return 2;
  }
  return responde(out, err, a.size() == 6 ? a[5] : kMarca, [&](QVariant& r) {
    InformacoesMSC::Tabelas()->CamposInformacaoMSCTipoEntidade(a[2], tipo, a[4], r);
  });
}

// Fills a combo box with a mark in it: the mark alone afterwards means the
// combo box was not touched.
int compfr(const QStringList& a, QTextStream& out, QTextStream& err) {
  const bool fonte = a[1] == u"--compfr-fonte";
  int tipoEntidade = 0;
  if (fonte ? (a.size() != 5 || !inteiro(a[4], tipoEntidade))
            : (a.size() != 9 || !inteiro(a[7], tipoEntidade))) {
    err << (fonte ? "uso: pcasp_campos --compfr-fonte EXERCICIO FONTE TIPOENT\n"
                  : "uso: pcasp_campos --compfr EXERCICIO FONTE NATUREZA RD FUNCAO TIPOENT ESTADO\n");
    return 2;
  }
  TComboValores combo;
  combo.DefineItens({kMarca}, {kMarca});
  const bool achou = fonte ? CompFRSTN::CarregaFonte(&combo, a[2], a[3], tipoEntidade)
                           : CompFRSTN::Carrega(&combo, a[2], a[8], a[3], a[5], a[6], a[4], tipoEntidade);
  out << (achou ? "true" : "false") << "\n";
  if (combo.Items() == QStringList{kMarca}) {
    out << "sem resposta\n";
    return 0;
  }
  const QStringList textos = combo.Items(), codigos = combo.Values();
  for (qsizetype i = 0; i < textos.size(); ++i) out << codigos[i] << "\t" << textos[i] << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const QString primeiro = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  if (primeiro.startsWith(u"--compfr")) {
    // The combo box needs a widget application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    return compfr(app.arguments(), out, err);
  }
  QCoreApplication app(argc, argv);
  const QStringList a = app.arguments();
  QTextStream out(stdout), err(stderr);
  if (primeiro == u"--msc") return msc(a, out, err);
  if (primeiro == u"--msc-tipo-entidade") return mscTipoEntidade(a, out, err);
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

  return responde(out, err, kMarca,
                  [&](QVariant& r) { ConjuntosContaCorrente::Responde(motor, tipo, a[4], r); });
}
