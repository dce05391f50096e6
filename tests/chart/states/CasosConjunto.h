// Tables of cases for the per-state column sets: (year, type, mode) and the
// answer expected, asked of the engine's dispatch for a plan state.
#pragma once

#include <gtest/gtest.h>

#include <QStringList>
#include <ostream>
#include <variant>
#include <vector>

#include "chart/states/Estados.h"
#include "chart/uTPCASPContaCorrente.h"
#include "core/services/EConvertError.h"

inline void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace casos {

struct Intocado {};  // nothing assigned: the result keeps what it held
struct Erro {};      // the year's conversion error, nothing assigned
using Esperado = std::variant<QStringList, QString, Intocado, Erro>;

struct Caso {
  const char* ano;
  int tipo;
  const char* modo;
  Esperado esperado;
  const char* fonte = "";
};

inline QStringList L(std::initializer_list<const char*> nomes) {
  QStringList r;
  for (const char* n : nomes) r << QString::fromLatin1(n);
  return r;
}

// "CONDIA_TCE." before each name, joined by commas, then `fim` blanks.
inline QString Q(std::initializer_list<const char*> nomes, int fim = 0, const char* sep = ",") {
  QStringList r;
  for (const char* n : nomes) {
    const QString s = QString::fromLatin1(n);
    r << (s.contains(u'(') || s.contains(u'.') || s.contains(u' ') ? s : QStringLiteral("CONDIA_TCE.") + s);
  }
  return r.join(QString::fromLatin1(sep)) + QString(fim, u' ');
}

inline const QString kISF = QStringLiteral("COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");

inline void Confere(const char* uf, const std::vector<Caso>& tabela) {
  RegistraConjuntosContaCorrenteEstados();
  for (const Caso& c : tabela) {
    SCOPED_TRACE(testing::Message() << uf << " ano=[" << c.ano << "] tipo=" << c.tipo << " modo=" << c.modo);
    TContextoContaCorrente motor;
    motor.UFPlano = QString::fromLatin1(uf);
    motor.Exercicio = QString::fromLatin1(c.ano);
    motor.FiltroFonte = QString::fromLatin1(c.fonte);
    QVariant r = QStringLiteral("antes");
    if (std::holds_alternative<Erro>(c.esperado)) {
      EXPECT_THROW(ConjuntosContaCorrente::Responde(motor, c.tipo, QString::fromLatin1(c.modo), r),
                   EConvertError);
      EXPECT_EQ(r.toString(), "antes");
      continue;
    }
    ConjuntosContaCorrente::Responde(motor, c.tipo, QString::fromLatin1(c.modo), r);
    if (const auto* lista = std::get_if<QStringList>(&c.esperado)) {
      EXPECT_EQ(r.typeId(), QMetaType::QStringList);
      EXPECT_EQ(r.toStringList(), *lista);
    } else if (const auto* texto = std::get_if<QString>(&c.esperado)) {
      EXPECT_EQ(r.typeId(), QMetaType::QString);
      EXPECT_EQ(r.toString(), *texto);
    } else {
      EXPECT_EQ(r.toString(), "antes");
    }
  }
}

}  // namespace casos
