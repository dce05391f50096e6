// The STN complementary-code lists: the codes the rules give for a source of
// funds, and how the components receive them.
#include "chart/uTPCASPCompFR.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <ostream>

// The brackets also expose a blank at the end of a text, which one of the Propag descriptions has.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// Turns numbers into the texts the rules return, in the given order and with repeats kept. Zero
// becomes "0"; the four-digit "0000" appears in the descriptions only.
QStringList codigos(std::initializer_list<int> c) {
  QStringList r;
  for (int n : c) r << QString::number(n);
  return r;
}

const QStringList kPropag = codigos({2301, 2302, 2303, 2304, 2305, 2306, 2307, 2308, 2309});

// One call of Regras with its expected answer. The fields follow an order that reads well in the
// table, not that of the parameters, so the call below has to name each one.
struct Caso {
  const char* ano;
  const char* estado;
  const char* rd;
  const char* fonte;
  const char* natureza;
  const char* funcao;
  int tipoEntidade;
  QStringList esperado;
  // Kept apart from the list because a list may hold the code 0 and still count as nothing found.
  bool resultado;
};

TEST(CompFRSTN, CodigosDasRegras) {
  const Caso casos[] = {
      // 722 on a revenue of the Union's transfers: Propag and the amendments.
      {"2025", "BA", "R", "1.722.0000", "1.7.1.5.00.0.000", "", 0,
       QStringList{"0"} + kPropag + codigos({3110, 3111, 3120, 3121, 3130, 3140}), true},
      // 722 is excluded from both amendments on an expense, and has no item 0.
      {"2025", "BA", "D", "1.722.0000", "", "12", 0, kPropag, true},
      {"2026", "BA", "D", "1.722.0000", "", "12", 0, kPropag, true},
      {"2025", "BA", "D", "1.500.0000", "", "12", 0, codigos({0, 1001, 1010}), true},
      {"2025", "BA", "D", "1.500.0000", "", "10", 0, codigos({0, 1002, 1010}), true},
      {"2023", "BA", "D", "1.500.0000", "", "12", 0, codigos({0, 1001}), true},
      {"2024", "MS", "R", "1.500.0000", "1.9.2.2.99.0.1", "", 8,
       codigos({0, 1111, 1121, 1002, 1010, 2111, 2121}), true},
      {"2024", "BA", "R", "1.500.0000", "1.9.2.2.99.0.1", "", 8, codigos({0, 1111, 1121, 1010, 2111, 2121}),
       true},
      // Two rules give 1070: both stay.
      {"2025", "BA", "R", "1.540.0000", "1.3.2.1.01.0.1", "", 0, codigos({0, 1070, 1070}), true},
      {"2026", "BA", "R", "1.540.0000", "1.3.2.1.01.0.1", "", 0, codigos({0, 1070, 1071, 1072}), true},
      // Only the not-applicable item: it does not count as found.
      {"2023", "BA", "R", "1.500.0000", "9.9.9.9", "", 0, codigos({0}), false},
      {"2023", "BA", "R", "1.500.0000", "9.9.9.9", "", 8, codigos({0, 1111, 1121, 2111, 2121}), true},
      // Before 2022 by the source alone, with the old texts.
      {"2021", "BA", "D", "0.410.00", "", "", 0, codigos({1111, 1121, 1123, 0}), true},
      {"2021", "BA", "R", "0.420.00", "", "", 0, codigos({2111, 2121, 2123, 0}), true},
      {"2021", "BA", "x", "0.550.00", "", "", 0, codigos({3110}), true},
      {"2021", "BA", "R", "0.970.00", "", "", 0, {}, false},
      {"2021", "BA", "R", "0.100.00", "", "", 0, codigos({0, 3110, 3120}), true},
      // From 2022 only "R" and "D" run the rules.
      {"2023", "BA", "r", "1.500.0000", "1.1.1", "12", 0, {}, false},
      {"2023", "BA", "X", "1.500.0000", "1.1.1", "12", 0, {}, false},
      // Dashes in place of points: only the rules on the digits see 500.
      {"2025", "BA", "D", "1-500-0000", "", "12", 0,
       codigos({0, 1010, 3110, 3111, 3120, 3121, 3130, 3140, 3210, 3211, 3220, 3221}), true},
      {"2025", "BA", "D", "2.802.0000", "", "", 0, codigos({0, 2211, 1111, 1121, 2111, 2121}), true},
      {"2024", "BA", "D", "1.552.0000", "", "", 0, codigos({0, 3101}), true},
      {"2024", "BA", "R", "1.706.0000", "1.3.2.1.01.0.1", "", 0,
       codigos({0, 3101, 3110, 3111, 3120, 3121, 3210, 3211, 3220, 3221}), true},
      {"2025", "RN", "R", "1.500.0000", "1.9.2.2.99.0.1", "", 0, codigos({0, 1002, 1010}), true},
      {"2024", "MS", "R", "1.660.0000", "1.9.2.2.01.0.1", "", 0, codigos({0, 3110}), true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ano << " " << c.estado << " " << c.rd << " " << c.fonte << " "
                                    << c.natureza << " f=" << c.funcao << " te=" << c.tipoEntidade);
    // Source comes before "R" or "D", and function before nature, unlike in Caso. All of these are
    // texts, so a swapped pair would compile and merely give other codes.
    const CompFRSTN::Itens i =
        CompFRSTN::Regras(c.ano, c.estado, c.fonte, c.rd, c.funcao, c.natureza, c.tipoEntidade);
    // Compares order and repeats too, as the lists are shown to the user in this order.
    EXPECT_EQ(i.codigos, c.esperado);
    // Codes and descriptions are parallel lists, matched by index; unequal lengths would pair a
    // code with the wrong text.
    EXPECT_EQ(i.textos.size(), i.codigos.size());
    EXPECT_EQ(i.encontrou, c.resultado);
  }
}

TEST(CompFRSTN, CodigosPelaFonte) {
  // The codes that entity type 8 adds to source 500: ten starting with 1 and the same ten endings
  // starting with 2. With type 0 the first four codes remain alone.
  const QStringList dez = codigos({1111, 1121, 1122, 1123, 1124, 1125, 1131, 1132, 1141, 1151,
                                   2111, 2121, 2122, 2123, 2124, 2125, 2131, 2132, 2141, 2151});
  const struct {
    const char* ano;
    const char* fonte;
    int tipoEntidade;
    QStringList esperado;
    bool resultado;
  } casos[] = {
      {"2025", "1.500.0000", 8, codigos({0, 1010, 1001, 1002}) + dez, true},
      {"2025", "1.500.0000", 0, codigos({0, 1010, 1001, 1002}), true},
      // Propag only from 2026; 722 is not excluded from the not-applicable item.
      {"2025", "1.722.0000", 0, codigos({0}), false},
      {"2026", "1.722.0000", 0, QStringList{"0"} + kPropag, true},
      {"2025", "1.546.0000", 0,
       codigos({0, 1070, 3110, 3111, 3120, 3121, 3130, 3140, 3210, 3211, 3220, 3221}), true},
      {"2025", "1.802.0000", 0, codigos({0, 2211}), true},
      {"2021", "1.500.0000", 8, {}, false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(testing::Message() << c.ano << " " << c.fonte << " te=" << c.tipoEntidade);
    // Asks by year, source and entity type alone, without state, function or nature. That is why
    // source 500 gives both 1001 and 1002 here, while Regras picks one by the function. For 2021
    // it gives no code at all.
    const CompFRSTN::Itens i = CompFRSTN::RegrasFonte(c.ano, c.fonte, c.tipoEntidade);
    EXPECT_EQ(i.codigos, c.esperado);
    EXPECT_EQ(i.encontrou, c.resultado);
  }
}

TEST(CompFRSTN, TextosDoCatalogo) {
  const auto receita = CompFRSTN::Regras("2024", "BA", "1.706.0000", "R", "", "1.3.2.1.01.0.1", 0);
  // The text is found through the index of its code. Were the code absent, indexOf would give -1
  // and value() an empty string, so the check fails without reading outside the list.
  EXPECT_EQ(receita.textos.value(receita.codigos.indexOf("3211")),
            "3211-Transf.Estados Emenda Parlam. individual - Calamidade Pública");
  EXPECT_EQ(receita.textos.first(), "0000-Não se Aplica");
  const auto despesa = CompFRSTN::Regras("2024", "BA", "1.100.0000", "D", "", "", 0);
  // An expense has its own wording for the same code: no blanks around the dash before
  // "Calamidade", where the revenue text has them.
  EXPECT_EQ(despesa.textos.value(despesa.codigos.indexOf("3211")),
            "3211-Transf.Estados Emenda Parlam. individual-Calamidade Pública");
  const auto propag = CompFRSTN::Regras("2025", "BA", "1.722.0000", "D", "", "", 0);
  // Index 3 is the fourth Propag code, 2304, because this expense list does not start with the
  // item 0. The blank at the end belongs to the text.
  EXPECT_EQ(propag.textos.value(3),
            "2304-Identificação dos investimentos em adaptação às mudanças climáticas – Propag ");
  const auto antigo = CompFRSTN::Regras("2021", "BA", "0.410.00", "R", "", "", 0);
  // Before 2022 the not-applicable item comes last, not first.
  EXPECT_EQ(antigo.textos, QStringList({"1111-Plano Previdênciario - Poder Executivo",
                                        "1121-Plano Previdênciario - Poder Legislativo",
                                        "1123-Plano Previdênciario - Tribunal de Contas dos Municípios",
                                        "0000-Não se Aplica"}));
}

class CompFRSTNComponentes : public testing::Test {
 protected:
  // Widgets such as the combo boxes need a QApplication, and a process may have only one, so it is
  // created once and only if none exists. argc and argv are static because QApplication keeps
  // referring to them for as long as it lives.
  static void SetUpTestSuite() {
    static int argc = 1;
    static char nome[] = "teste";
    static char* argv[] = {nome, nullptr};
    if (!QApplication::instance()) new QApplication(argc, argv);
  }
};

TEST_F(CompFRSTNComponentes, CadaComponenteRecebeOQueLheCabe) {
  TComboValores combo;
  EXPECT_TRUE(CompFRSTN::Carrega(&combo, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  // The combo keeps codes as values beside the texts it shows.
  EXPECT_EQ(combo.Values(), codigos({0, 1001, 1010}));
  EXPECT_EQ(combo.Items().first(), "0000-Não se Aplica");

  // The grid: the first of the two columns in column order.
  TGradeCampos grade;
  // The first matching column is written in lower case, so its being filled also proves that names
  // are compared without regard to case.
  grade.Columns = {{"VALOR", {"x"}}, {"desc_compfr_stn", {"velho"}}, {"COMPFR_STN", {"velho"}}};
  EXPECT_TRUE(CompFRSTN::Carrega(&grade, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  EXPECT_EQ(grade.Columns[0].PickList, QStringList{"x"});
  EXPECT_EQ(grade.Columns[1].PickList.size(), 3);
  EXPECT_EQ(grade.Columns[2].PickList, QStringList{"velho"});
  // By the source: only COMPFR_STN counts.
  EXPECT_TRUE(CompFRSTN::CarregaFonte(&grade, "2025", "1.500.0000", 0));
  // Four entries for 0, 1010, 1001 and 1002, against three in the other column, which shows that
  // this call filled this one.
  EXPECT_EQ(grade.Columns[2].PickList.size(), 4);
  TGradeCampos semColuna;
  semColuna.Columns = {{"VALOR", {"x"}}};
  // A grid without either column is left as it is, and the result still reports what the rules
  // found.
  EXPECT_TRUE(CompFRSTN::Carrega(&semColuna, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  EXPECT_EQ(semColuna.Columns[0].PickList, QStringList{"x"});

  // A string list gets the codes; by the source it is not filled.
  TListaTextos lista;
  lista.Strings = {"velho"};
  EXPECT_TRUE(CompFRSTN::Carrega(&lista, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  EXPECT_EQ(lista.Strings, codigos({0, 1001, 1010}));
  lista.Strings = {"velho"};
  // True although the list is unchanged: the result speaks of the rules, not of the component.
  EXPECT_TRUE(CompFRSTN::CarregaFonte(&lista, "2025", "1.500.0000", 0));
  EXPECT_EQ(lista.Strings, QStringList{"velho"});

  // A plain combo box: only the texts, and only by the source.
  QComboBox simples;
  simples.addItem("velho");
  EXPECT_TRUE(CompFRSTN::Carrega(&simples, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  // The one entry is still "velho".
  EXPECT_EQ(simples.count(), 1);
  EXPECT_TRUE(CompFRSTN::CarregaFonte(&simples, "2025", "1.500.0000", 0));
  // Exactly four, so the old entry was removed before the new ones were added.
  EXPECT_EQ(simples.count(), 4);
  EXPECT_EQ(simples.itemText(0), "0000-Não se Aplica");

  // Another class, or none: the result still tells what the rules found.
  QObject outro;
  EXPECT_TRUE(CompFRSTN::Carrega(&outro, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  EXPECT_TRUE(CompFRSTN::Carrega(nullptr, "2025", "BA", "1.500.0000", "D", "12", "", 0));
  EXPECT_TRUE(CompFRSTN::CarregaFonte(nullptr, "2025", "1.500.0000", 0));
}

TEST_F(CompFRSTNComponentes, SemFonteOuAnoInvalidoNadaMuda) {
  TComboValores combo;
  // A known entry to start from, so that an untouched component can be told from an emptied one.
  combo.DefineItens({"antes"}, {"A"});
  // A source made only of points and white space counts as none, and the answer is false before
  // the bad year can matter.
  for (const char* fonte : {"", ".", " . ", "\t.\n"}) {
    EXPECT_FALSE(CompFRSTN::Carrega(&combo, "2O25", "BA", fonte, "R", "", "", 0)) << fonte;
    EXPECT_FALSE(CompFRSTN::CarregaFonte(&combo, "2O25", fonte, 0)) << fonte;
    EXPECT_EQ(combo.Items(), QStringList{"antes"});
  }
  // A year that is not a number: false, the component untouched, no exception.
  EXPECT_FALSE(CompFRSTN::Carrega(&combo, "2O25", "BA", "1.500.0000", "R", "", "", 0));
  EXPECT_FALSE(CompFRSTN::CarregaFonte(&combo, "2O25", "1.500.0000", 0));
  EXPECT_EQ(combo.Values(), QStringList{"A"});

  // Rules that find nothing empty the component.
  EXPECT_FALSE(CompFRSTN::Carrega(&combo, "2023", "BA", "1.500.0000", "r", "", "", 0));
  EXPECT_EQ(combo.count(), 0);
  TListaTextos lista;
  lista.Strings = {"velho"};
  EXPECT_FALSE(CompFRSTN::Carrega(&lista, "2021", "BA", "0.970.00", "R", "", "", 0));
  EXPECT_TRUE(lista.Strings.isEmpty());
  // Filled again because the combo is already empty; otherwise the count of 0 below would prove
  // nothing.
  combo.DefineItens({"antes"}, {"A"});
  EXPECT_FALSE(CompFRSTN::CarregaFonte(&combo, "2021", "1.500.0000", 8));
  EXPECT_EQ(combo.count(), 0);
}

}  // namespace
