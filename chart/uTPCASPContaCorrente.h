// Account-detail column sets (unit uTPCASP): which journal columns of
// CONDIA_TCE make up the account detail of an account of a detail type, as
// the list of the column names ("A"), a select list ("S") or a key ("G").
// The engine picks the set by the plan state; the states whose court has a
// breakdown of its own register their set here (chart/states/), the others
// get the default set. A set touches no database and no shared state.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

// What a state's set may read of the engine.
struct TContextoContaCorrente {
  QString Exercicio;    // four digits, as the engine holds it
  QString UFPlano;      // the plan state
  QString FiltroFonte;  // source-of-funds expression (MG only)
};

class IConjuntoContaCorrente {
 public:
  virtual ~IConjuntoContaCorrente() = default;
  // Assigns the answer of (Tipo, Modo) to Resultado: a QStringList for "A",
  // a text for the other modes. A pair without answer leaves it untouched.
  virtual void CamposContaCorrente(const TContextoContaCorrente& motor, int Tipo, const QString& Modo,
                                   QVariant& Resultado) const = 0;
};

namespace ConjuntosContaCorrente {

// The plan states that have a set of their own, in the engine's order (GO
// shares the set of SP).
const QStringList& EstadosComConjunto();
// The set of a plan state from EstadosComConjunto(); replaces an earlier one.
void Registra(const QString& uf, std::shared_ptr<const IConjuntoContaCorrente> conjunto);
// The registered set, or nullptr.
std::shared_ptr<const IConjuntoContaCorrente> Conjunto(const QString& uf);
// The default set: UG, BALCO and the ISF expression, whatever the type.
void Padrao(const QString& Modo, QVariant& Resultado);
// The answer of the plan state motor.UFPlano: its own set ("GO" takes the set
// of "SP"), or the default set for a state without one.
void Responde(const TContextoContaCorrente& motor, int Tipo, const QString& Modo, QVariant& Resultado);

// The source-of-funds expression of an MG installation in an exercise;
// fonteAntiga: the client is the one whose early exercises read the group and
// the code only.
QString FiltroFonteMG(int ano, bool fonteAntiga);

// The financial-surplus indicator of a journal line, the chart's when the
// line has none (select-list form, with its alias).
inline constexpr const char* kExpressaoISF =
    "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF";

}  // namespace ConjuntosContaCorrente
