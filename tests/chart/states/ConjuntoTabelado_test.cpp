// The engine of the tabled column sets: blocks, rows, cells, the points where
// the year is read, and the grammar's errors.
#include "chart/states/ConjuntoTabelado.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

#include "core/services/EConvertError.h"

void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

QVariant pede(const TConjuntoTabelado& c, const QString& ano, int tipo, const QString& modo,
              QVariant antes = QStringLiteral("antes"), const QString& fonte = {}) {
  TContextoContaCorrente motor;
  motor.Exercicio = ano;
  motor.FiltroFonte = fonte;
  c.CamposContaCorrente(motor, tipo, modo, antes);
  return antes;
}

const char* const kExemplo = R"(
ano inicio
fim 1
sep G ||
rotulo ISF COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)
rotulo SRC $FONTE
bloco ..2015
tipo 0 3-4
A UG, BALCO, ISF
S = | ISF => [ISF] AS ISF
G = | ISF => [ISF] ~0
tipo 7
A UG, BALCO, CODRE
S UG, !BALCO, TABUNIDADE.CODTCE, TIPO_RECURSO TIPORECURSO, [SRC] AS FONTE ~2
X "  texto inteiro "
bloco * como ..2015
sem 3
tipo 7
A
S
)";

TEST(ConjuntoTabelado, CelulasBlocosELinhas) {
  const TConjuntoTabelado c("XX", kExemplo);
  const QString isf = "COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)";
  EXPECT_EQ(pede(c, "2015", 0, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
  EXPECT_EQ(pede(c, "2015", 4, "S").toString(), "CONDIA_TCE.UG,CONDIA_TCE.BALCO," + isf + " AS ISF ");
  EXPECT_EQ(pede(c, "2015", 3, "G").toString(), "CONDIA_TCE.UG||CONDIA_TCE.BALCO||" + isf);
  EXPECT_EQ(pede(c, "2015", 7, "S", {}, " F.X ").toString(),
            "CONDIA_TCE.UG,BALCO,TABUNIDADE.CODTCE,CONDIA_TCE.TIPO_RECURSO TIPORECURSO, F.X  AS FONTE  ");
  EXPECT_EQ(pede(c, "2015", 7, "X").toString(), "  texto inteiro ");
  // No answer: the result keeps what it held.
  for (const auto& [ano, tipo, modo] : std::vector<std::tuple<QString, int, QString>>{
           {"2015", 1, "A"}, {"2015", 0, "a"}, {"2015", 0, ""}, {"2015", 0, "TCES"}, {"2016", 3, "A"}})
    EXPECT_EQ(pede(c, ano, tipo, modo).toString(), "antes") << ano.toStdString() << ' ' << tipo;
  // The block of every other year starts from the first one.
  EXPECT_EQ(pede(c, "2030", 4, "A").toStringList(), QStringList({"UG", "BALCO", "ISF"}));
  EXPECT_EQ(pede(c, "2030", 7, "A").toStringList(), QStringList());
  EXPECT_EQ(pede(c, "2030", 7, "S").toString(), "");
  EXPECT_EQ(pede(c, "2030", 7, "X").toString(), "antes");
  // The year is read first: a text that is not a number raises at once.
  EXPECT_THROW(pede(c, "abc", 1, "Z"), EConvertError);
}

TEST(ConjuntoTabelado, PontosDeLeituraDoAno) {
  const TConjuntoTabelado c("XX", R"(
bloco *
tipo 1
A UG
tipo 2 ano entrada
A UG
tipo 3
A UG
A@2022.. BALCO
S UG
tipo 4 ano depois
A UG
A@2019.. BALCO
tipo 5 ano apos-A
A UG
S UG
S@2023.. BALCO
bloco =2015 limpa
tipo 1
A BALCO
)");
  // Rows that do not read the year answer whatever it holds.
  EXPECT_EQ(pede(c, "abc", 1, "A").toStringList(), QStringList({"UG"}));
  EXPECT_EQ(pede(c, "abc", 3, "S").toString(), "CONDIA_TCE.UG");
  EXPECT_EQ(pede(c, "abc", 3, "G").toString(), "antes");
  // On entering the row: even a mode without answer raises.
  EXPECT_THROW(pede(c, "abc", 2, "G"), EConvertError);
  // Inside a cell: raises before assigning.
  EXPECT_THROW(pede(c, "abc", 3, "A"), EConvertError);
  EXPECT_EQ(pede(c, "2021", 3, "A").toStringList(), QStringList({"UG"}));
  EXPECT_EQ(pede(c, "2022", 3, "A").toStringList(), QStringList({"BALCO"}));
  // After assigning: the first answer stays when the year raises.
  QVariant r = QStringLiteral("antes");
  TContextoContaCorrente motor;
  motor.Exercicio = "abc";
  TConjuntoTabelado copia = c;
  EXPECT_THROW(copia.CamposContaCorrente(motor, 4, "A", r), EConvertError);
  EXPECT_EQ(r.toStringList(), QStringList({"UG"}));
  EXPECT_EQ(pede(c, "2019", 4, "A").toStringList(), QStringList({"BALCO"}));
  // After the mode "A": "A" is answered, then the year raises whatever the mode.
  r = QStringLiteral("antes");
  EXPECT_THROW(copia.CamposContaCorrente(motor, 5, "A", r), EConvertError);
  EXPECT_EQ(r.toStringList(), QStringList({"UG"}));
  EXPECT_THROW(pede(c, "abc", 5, "Q"), EConvertError);
  EXPECT_EQ(pede(c, "2023", 5, "S").toString(), "CONDIA_TCE.BALCO");
  // A text gate compares the text; "limpa" empties the result before the row.
  EXPECT_EQ(pede(c, "2015", 1, "A").toStringList(), QStringList({"BALCO"}));
  EXPECT_EQ(pede(c, "2015", 9, "A").toString(), "");
  EXPECT_EQ(pede(c, " 2015", 1, "A").toStringList(), QStringList({"UG"}));
}

TEST(ConjuntoTabelado, MolduraEMarcadores) {
  const TConjuntoTabelado c("XX", R"(
moldura S " " ", "
sep S ", "
moldura G " ," " "
bloco =2019
tipo 1
S A.X AS P, ${NR} AS NR
G A.X, ${NR}
L " JOIN ${NR} "
tipo 2
S ""
)");
  TContextoContaCorrente motor;
  motor.Exercicio = "2019";
  QStringList pedidos;
  motor.Marcador = [&](const QString& nome) {
    pedidos << nome;
    return QStringLiteral("D.M");
  };
  const auto pede = [&](int tipo, const char* modo) {
    QVariant r = QStringLiteral("antes");
    c.CamposContaCorrente(motor, tipo, modo, r);
    return r.toString();
  };
  // The frame in place of the blanks; a whole text keeps its own.
  EXPECT_EQ(pede(1, "S"), " A.X AS P, D.M AS NR, ");
  EXPECT_EQ(pede(1, "G"), " ,A.X,D.M ");
  EXPECT_EQ(pede(1, "L"), " JOIN D.M ");
  EXPECT_EQ(pede(2, "S"), "");
  EXPECT_EQ(pedidos, QStringList({"NR", "NR", "NR"}));
  // The year compared as text: "2019 " is another exercise.
  motor.Exercicio = "2019 ";
  EXPECT_EQ(pede(1, "S"), "antes");
  // A marker that nobody fills is the table's fault, not an empty text.
  motor.Exercicio = "2019";
  motor.Marcador = nullptr;
  EXPECT_THROW(pede(1, "S"), std::logic_error);
  EXPECT_EQ(pede(2, "S"), "");
}

TEST(ConjuntoTabelado, TabelaMalFeitaDizOndeErra) {
  for (const char* tabela :
       {"tipo 1\nA UG\n", "bloco\n", "bloco 2015\n", "bloco * como 2010..\n", "bloco *\nA UG\n",
        "bloco *\ntipo 1\nS = | X => Y\n", "bloco *\ntipo 1\nS [NADA]\n", "bloco *\ntipo a\n",
        "bloco *\ntipo 1 ano talvez\n", "moldura S \" \"\nbloco *\n", ""}) {
    EXPECT_THROW(TConjuntoTabelado("XX", tabela), std::logic_error) << tabela;
  }
  try {
    TConjuntoTabelado("XX", "bloco *\ntipo 1\nS [NADA]\n");
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "conjunto XX, linha 3: rótulo desconhecido: NADA");
  }
}

}  // namespace
