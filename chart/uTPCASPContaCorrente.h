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
#include <functional>
#include <memory>

// What a state's set may read of the engine.
struct TContextoContaCorrente {
  QString Exercicio;    // four digits, as the engine holds it
  QString UFPlano;      // the plan state
  QString FiltroFonte;  // source-of-funds expression (MG only)
  // The text of a "${NAME}" marker of a tabled set; empty: the set has none.
  std::function<QString(const QString&)> Marcador;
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

// What the fragments of the federal accounting matrix (MSC) may read of the
// engine.
struct TContextoMSC {
  QString Exercicio;            // as the engine holds it
  QString Estado;               // the installation's own state
  QString UFReceita;            // the state whose revenue tables apply
  std::function<int()> Niveis;  // levels of the account code (read by the revenue join only)
};

// The MSC information fragments: select items ("S"), joins ("L") and
// grouping items ("G") of an information type; by entity type also the
// detail columns ("A"). A pair without answer leaves Resultado untouched.
class IInformacoesMSC {
 public:
  virtual ~IInformacoesMSC() = default;
  virtual void CamposInformacaoMSC(const TContextoMSC& motor, int Tipo, const QString& Modo,
                                   QVariant& Resultado) const = 0;
  virtual void CamposInformacaoMSCTipoEntidade(const QString& Exercicio, int Tipo, const QString& Modo,
                                               QVariant& Resultado) const = 0;
};

namespace InformacoesMSC {

// The fragments of this build (chart/states registers them when linked).
void Registra(std::shared_ptr<const IInformacoesMSC> informacoes);
// The registered fragments, or nullptr.
std::shared_ptr<const IInformacoesMSC> Registradas();

}  // namespace InformacoesMSC
