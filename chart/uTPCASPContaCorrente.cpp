// Registry of the per-state account-detail column sets and the default set.
#include "chart/uTPCASPContaCorrente.h"

#include <QHash>
#include <mutex>

#include "chart/uIPCASP.h"
#include "chart/uTPCASPClasses.h"

namespace {

// Keeps one process-wide registry of column sets by state, plus one MSC information object, behind
// a single mutex. Responde answers from Padrao for states outside its list and otherwise passes
// the question to the registered set, so Registra must run for a listed state before it is asked.
struct Registro {
  std::mutex trava;  // the checker's worker thread may ask while the UI thread does
  QHash<QString, std::shared_ptr<const IConjuntoContaCorrente>> conjuntos;
  std::shared_ptr<const IInformacoesMSC> msc;
};

// The local static is built on first use, so registrations made during static initialization find
// it ready.
Registro& registro() {
  static Registro r;
  return r;
}

}  // namespace

namespace ConjuntosContaCorrente {

// Lists the states that must have a set, whether or not one is registered yet. GO is absent
// because Responde maps it to SP.
const QStringList& EstadosComConjunto() {
  static const QStringList kEstados = {"AC", "AM", "BA", "MT", "MG", "MS", "PA", "PB",
                                       "PR", "PE", "PI", "RO", "RR", "SE", "SP"};
  return kEstados;
}

void Registra(const QString& uf, std::shared_ptr<const IConjuntoContaCorrente> conjunto) {
  std::lock_guard<std::mutex> guarda(registro().trava);
  registro().conjuntos.insert(uf, std::move(conjunto));
}

// Gives a null pointer for an unregistered state. The shared pointer keeps the set alive even if
// Registra replaces it meanwhile.
std::shared_ptr<const IConjuntoContaCorrente> Conjunto(const QString& uf) {
  std::lock_guard<std::mutex> guarda(registro().trava);
  return registro().conjuntos.value(uf);
}

// An unknown Modo leaves Resultado as it was.
void Padrao(const QString& Modo, QVariant& Resultado) {
  if (Modo == u"A")
    Resultado = QStringList{QStringLiteral("UG"), QStringLiteral("BALCO"), QStringLiteral("ISF")};
  else if (Modo == u"S")
    Resultado = QStringLiteral("CONDIA_TCE.UG,CONDIA_TCE.BALCO, ") + QLatin1String(kExpressaoISF) + u' ';
  else if (Modo == u"G")
    Resultado = QStringLiteral(
        "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
}

void Responde(const TContextoContaCorrente& motor, int Tipo, const QString& Modo, QVariant& Resultado) {
  const QString uf = motor.UFPlano == u"GO" ? QStringLiteral("SP") : motor.UFPlano;
  if (!EstadosComConjunto().contains(uf)) {
    Padrao(Modo, Resultado);
    return;
  }
  const auto conjunto = Conjunto(uf);
  // Raises an error instead of falling back to Padrao, which would return the wrong columns
  // unnoticed.
  if (!conjunto)
    throw EPCASP(
        QStringLiteral("Detalhamento de conta corrente do estado %1 não disponível nesta versão.").arg(uf));
  // Runs after the lock is released, so a set may use the registry itself without deadlock.
  conjunto->CamposContaCorrente(motor, Tipo, Modo, Resultado);
}

// With fonteAntiga, 2017 uses the first form and 2018 the last; 2023 uses the second either way.
QString FiltroFonteMG(int ano, bool fonteAntiga) {
  if (fonteAntiga && ano <= 2017) return QStringLiteral(" CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
  if (ano > 2022) return QStringLiteral(" CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ");
  // Code '5' is padded to '05' and gives '5'; group '12' becomes '012' and gives '12', so the
  // result is '512'. An empty part becomes null and makes the whole expression null.
  return QStringLiteral(
      "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
      "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
}

}  // namespace ConjuntosContaCorrente

namespace InformacoesMSC {

void Registra(std::shared_ptr<const IInformacoesMSC> informacoes) {
  std::lock_guard<std::mutex> guarda(registro().trava);
  registro().msc = std::move(informacoes);
}

// Null until something has been registered, so callers must check.
std::shared_ptr<const IInformacoesMSC> Registradas() {
  std::lock_guard<std::mutex> guarda(registro().trava);
  return registro().msc;
}

}  // namespace InformacoesMSC
