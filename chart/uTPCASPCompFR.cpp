// The STN complementary-code lists and their fill of the choice components.
#include "chart/uTPCASPCompFR.h"

#include <QHash>
#include <QSet>
#include <QtDebug>
#include <exception>

#include "chart/uTPCASP.h"
#include "chart/uTPCASPClasses.h"
#include "core/services/EConvertError.h"

QStringList TComboValores::Items() const {
  QStringList r;
  for (int i = 0; i < count(); ++i) r << itemText(i);
  return r;
}

// Read from the data stored with each entry, so position i here belongs to position i of Items.
QStringList TComboValores::Values() const {
  QStringList r;
  for (int i = 0; i < count(); ++i) r << itemData(i).toString();
  return r;
}

// Old entries go first, then texts and codes are paired by position. A text without a matching
// code gets an empty one, and surplus codes are ignored.
void TComboValores::DefineItens(const QStringList& textos, const QStringList& valores) {
  clear();
  for (qsizetype i = 0; i < textos.size(); ++i) addItem(textos[i], valores.value(i));
}

namespace CompFRSTN {

namespace {

// The display texts of the catalogue from 2022 (3211 of the expense rules;
// the revenue rules use kReceita3211).
const QHash<QString, QString>& catalogo() {
  // Keys are the codes as the rules write them, so "Não se Aplica" is under "0" though it shows as
  // 0000. A code without an entry would be listed with an empty text, so a new code in the rules
  // needs its line here.
  static const QHash<QString, QString> k = {
      {"0", "0000-Não se Aplica"},
      {"1001", "1001-Identificação das despesas com manutenção e desenvolvimento do ensino"},
      {"1002", "1002-Identificação das despesas com ações e serviços públicos de saúde"},
      {"1010",
       "1010-Identificação das despesas custeadas com os recursos decorrentes da postergação do pgto. da "
       "dívida "
       "com a União em razão de calamidade pública."},
      {"1070",
       "1070-Identificação do percentual aplicado no pagamento da remuneração dos profissionais da educação "
       "básica em efetivo exercício"},
      {"1071",
       "1071-Identificação do percentual aplicado na criação de matrículas em tempo integral na educação "
       "básica "
       "em efetivo exercício"},
      {"1072",
       "1072-Identificação do percentual aplicado simultaneamente na remuneração dos profissionais da "
       "educação "
       "básica em efetivo exercício e na criação de matrículas em tempo integral na educação básica"},
      {"1111",
       "1111-Benefícios previdenciários - Poder Executivo – Fundo em Capitalização (Plano Previdenciário)"},
      {"1121",
       "1121-Benefícios previdenciários - Poder Legislativo – Fundo em Capitalização (Plano Previdenciário)"},
      {"1122",
       "1122-Benefícios previdenciários - Tribunal de Contas – Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"1123",
       "1123-Benefícios previdenciários - Tribunal de Contas dos Municípios – Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"1124",
       "1124-Benefícios previdenciários - Ministério Público de Contas – Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"1125",
       "1125-Benefícios previdenciários - Ministério Público de Contas dos Municípios – Fundo em "
       "Capitalização "
       "(Plano Previdenciário)"},
      {"1131",
       "1131-Benefícios previdenciários - Tribunal de Justiça – Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"1132",
       "1132-Benefícios previdenciários - Tribunal de Justiça Militar – Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"1141",
       "1141-Benefícios previdenciários - Ministério Público – Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"1151",
       "1151-Benefícios previdenciários - Defensoria Pública - Fundo em Capitalização (Plano "
       "Previdenciário)"},
      {"2111", "2111-Benefícios previdenciários - Poder Executivo - Fundo em Repartição (Plano Financeiro)"},
      {"2121",
       "2121-Benefícios previdenciários - Poder Legislativo - Fundo em Repartição (Plano Financeiro)"},
      {"2122",
       "2122-Benefícios previdenciários - Tribunal de Contas - Fundo em Repartição (Plano Financeiro)"},
      {"2123",
       "2123-Benefícios previdenciários - Tribunal de Contas dos Municípios - Fundo em Repartição (Plano "
       "Financeiro)"},
      {"2124",
       "2124-Benefícios previdenciários - Ministério Público de Contas - Fundo em Repartição (Plano "
       "Financeiro)"},
      {"2125",
       "2125-Benefícios previdenciários - Ministério Público de Contas dos Municípios - Fundo em Repartição "
       "(Plano Financeiro)"},
      {"2131",
       "2131-Benefícios previdenciários - Tribunal de Justiça - Fundo em Repartição (Plano Financeiro)"},
      {"2132",
       "2132-Benefícios previdenciários - Tribunal de Justiça Militar - Fundo em Repartição (Plano "
       "Financeiro)"},
      {"2141",
       "2141-Benefícios previdenciários - Ministério Público - Fundo em Repartição (Plano Financeiro)"},
      {"2151",
       "2151-Benefícios previdenciários - Defensoria Pública - Fundo em Repartição (Plano Financeiro)"},
      {"2211", "2211-Benefícios previdenciários -Militares SPSM."},
      {"2301",
       "2301-Identificação das despesas com implementação e expansão de matrículas da educação profissional "
       "técnica de nível médio – Propag"},
      {"2302",
       "2302-Identificação dos investimentos em infraestrutura para universalização do ensino infantil – "
       "Propag"},
      {"2303",
       "2303-Identificação dos investimentos em infraestrutura para universalização da educação em tempo "
       "integral – Propag"},
      {"2304", "2304-Identificação dos investimentos em adaptação às mudanças climáticas – Propag "},
      {"2305", "2305-Identificação dos investimentos em universidades estaduais – Propag"},
      {"2306", "2306-Identificação dos investimentos em saneamento – Propag"},
      {"2307", "2307-Identificação dos investimentos em habitação – Propag"},
      {"2308", "2308-Identificação dos investimentos em transportes – Propag"},
      {"2309", "2309-Identificação dos investimentos em segurança pública – Propag "},
      {"3101", "3101-Identificação das transferências da União para enfrentamento à calamidade pública."},
      {"3110", "3110-Transf.União Emenda Parlam. individual"},
      {"3111", "3111-Transf.União Emenda Parlam. individual-Calamidade Pública"},
      {"3120", "3120-Transf.União Emenda Parlam. bancada"},
      {"3121", "3121-Transf.União Emenda Parlam. bancada-Calamidade Pública"},
      {"3130", "3130-Transf.União Emenda Parlam. comissão"},
      {"3140", "3140-Transf.União Emenda Parlam. relator"},
      {"3201", "3201-Identificação das transferências do Estado para enfrentamento à calamidade pública."},
      {"3202",
       "3202-Identificação das transferências de municípios e de demais instituições para enfrentamento à "
       "calamidade pública."},
      {"3210", "3210-Transf.Estados Emenda Parlam. individual"},
      {"3211", "3211-Transf.Estados Emenda Parlam. individual-Calamidade Pública"},
      {"3220", "3220-Transf.Estados Emenda Parlam. bancada"},
      {"3221", "3221-Transf.Estados Emenda Parlam. bancada-Calamidade Pública"},
      {"5001",
       "5001-Identificação das receitas de compensação de precatórios com dívida ativa - Art. 105 ADCT - CF, "
       "de "
       "1988."},
  };
  return k;
}

// Differs from the catalogue's text for 3211 only in the blanks around the last hyphen. Stored or
// compared texts would notice, so the two are kept apart.
const char* const kReceita3211 = "3211-Transf.Estados Emenda Parlam. individual - Calamidade Pública";

// The texts of the exercises before 2022 where they differ.
const QHash<QString, QString>& catalogoAntigo() {
  // Holds just the codes that regrasAntigas fetches from it; the other codes of those years take
  // their text from catalogo().
  static const QHash<QString, QString> k = {
      {"1111", "1111-Plano Previdênciario - Poder Executivo"},
      {"1121", "1121-Plano Previdênciario - Poder Legislativo"},
      {"1123", "1123-Plano Previdênciario - Tribunal de Contas dos Municípios"},
      {"2111", "2111-Plano Financeiro - Poder Executivo"},
      {"2121", "2121-Plano Financeiro - Poder Legislativo"},
      {"2123", "2123-Plano Financeiro - Tribunal de Contas dos Municípios"},
  };
  return k;
}

using Lista = QSet<QString>;

// Numbers become plain text, 500 giving "500", the same form as the three characters cut from the
// source code by F23 and Fd23.
Lista lista(std::initializer_list<int> numeros) {
  Lista r;
  for (int n : numeros) r.insert(QString::number(n));
  return r;
}

// The base comes by value, so uniting changes a copy and the list it was derived from stays
// intact; menos works the same way.
Lista mais(Lista base, std::initializer_list<int> numeros) { return base.unite(lista(numeros)); }

Lista menos(Lista base, std::initializer_list<int> numeros) { return base.subtract(lista(numeros)); }

// The source lists of the rules.
const Lista kExclusaoUniaoReceita =
    lista({500, 501, 502, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 571, 572, 574,
           576, 621, 622, 632, 633, 634, 701, 702, 705, 710, 718, 748, 750, 751, 753, 754, 755,
           756, 757, 758, 760, 762, 800, 801, 802, 803, 804, 860, 861, 862, 869, 880});
// Built from the list above, which must stay defined earlier: objects at this level are
// initialised from top to bottom, and a list used too soon would not be filled.
const Lista kExclusaoUniaoDespesa = mais(kExclusaoUniaoReceita, {722, 863});
// Taking 545, 546 and 762 out of an exclusion list admits them: by source alone they offer the
// Union amendments, while the revenue and expense lists still hold them back.
const Lista kExclusaoUniaoFonte = menos(kExclusaoUniaoDespesa, {545, 546, 762});
const Lista kExclusaoEstadoReceita =
    lista({500, 501, 502, 540, 541, 542, 543, 544, 545, 546, 550, 551, 552, 553, 570, 572, 574, 600, 601, 602,
           603, 604, 622, 631, 633, 662, 700, 702, 704, 706, 707, 708, 709, 712, 713, 714, 718, 747, 750, 751,
           752, 753, 755, 756, 757, 758, 760, 762, 800, 801, 802, 803, 804, 860, 861, 862, 869, 880, 898});
const Lista kExclusaoEstadoDespesa = mais(kExclusaoEstadoReceita, {722, 863});
// The same three sources are released for the state amendments.
const Lista kExclusaoEstadoFonte = menos(kExclusaoEstadoDespesa, {545, 546, 762});
const Lista kCalamidadeUniaoReceita =
    lista({503, 551, 552, 600, 601, 602, 603, 631, 660, 700, 706, 711, 747, 749, 759});
// Compared with the revenue list, 553 and 569 are added and 631 is absent.
const Lista kCalamidadeUniaoDespesa =
    lista({503, 551, 552, 553, 569, 600, 601, 602, 603, 660, 700, 706, 711, 747, 749, 759});
// Narrower than both lists above: 503, 553, 569 and 631 are not in it.
const Lista kCalamidadeUniaoFonte = lista({551, 552, 600, 601, 602, 603, 660, 700, 706, 711, 747, 749, 759});
// This list and the next serve revenue, expense and source alike. Sources 749 and 759 are in both
// and in the three Union lists, so one source can bring 3101, 3201 and 3202 together.
const Lista kCalamidadeEstado = lista({576, 621, 632, 661, 701, 710, 748, 749, 759});
const Lista kCalamidadeMunicipios = lista({501, 622, 633, 662, 702, 703, 749, 759});

// The codes of a group of items, in order.
const QStringList kPropag = {"2301", "2302", "2303", "2304", "2305", "2306", "2307", "2308", "2309"};
const QStringList kBeneficiosQuatro = {"1111", "1121", "2111", "2121"};
const QStringList kParCapitalizacao = {"1111", "1121"};
const QStringList kParReparticao = {"2111", "2121"};
// The ten-code groups are used when only the source is known; revenue and expense rules use the
// two-code pairs instead.
const QStringList kDezCapitalizacao = {"1111", "1121", "1122", "1123", "1124",
                                       "1125", "1131", "1132", "1141", "1151"};
const QStringList kDezReparticao = {"2111", "2121", "2122", "2123", "2124",
                                    "2125", "2131", "2132", "2141", "2151"};

bool em(const QString& s, std::initializer_list<const char*> literais) {
  for (const char* l : literais)
    if (s == QLatin1String(l)) return true;
  return false;
}

// The pieces of the arguments that the rules compare.
struct Formas {
  // F and N lose only their points, Fd and Nd keep only digits. They differ when the text holds
  // letters or other signs, so a rule must keep the form it was written with.
  QString F, Fd, N, Nd, funcao;
  int ano = 0;
  int tipoEntidade = 0;
  QString estado;
  // The first character is skipped: "1.500.0000" becomes "15000000" and gives "500". A text too
  // short gives a shorter or empty piece, which then equals none of the three-digit codes.
  QString F23() const { return F.mid(1, 3); }
  QString F22() const { return F.mid(1, 2); }
  QString Fd23() const { return Fd.mid(1, 3); }
  QString Fd22() const { return Fd.mid(1, 2); }
  // Revenue natures are compared by prefix, so the count chosen sets how specific a rule is: 3
  // covers a whole branch, 8 a single detailed nature.
  QString Nk(int k) const { return N.left(k); }
  QString Ndk(int k) const { return Nd.left(k); }
};

class Montagem {
 public:
  // Keeps a reference, so the Itens must outlive this object; in Regras and RegrasFonte both are
  // locals and the Itens is declared first.
  explicit Montagem(Itens& itens) : itens_(itens) {}
  // Appends items; `conta` tells whether they count as found.
  void Item(const QString& codigo, bool conta = true) { Texto(codigo, catalogo().value(codigo), conta); }
  // Text and code are always added as a pair, because DefineItens later matches them by position.
  // The found mark is only ever raised, so an uncounted item does not undo an earlier one.
  void Texto(const QString& codigo, const QString& texto, bool conta = true) {
    itens_.textos << texto;
    itens_.codigos << codigo;
    if (conta) itens_.encontrou = true;
  }
  void Grupo(const QStringList& codigos) {
    for (const QString& c : codigos) Item(c);
  }
  // The first four codes apply in any year the caller allows; 3130 and 3140 join from 2025.
  void EmendasUniao(int ano) {
    Grupo({"3110", "3111", "3120", "3121"});
    if (ano >= 2025) Grupo({"3130", "3140"});
  }
  // The text of 3211 is a parameter because revenue shows it in a slightly different form from
  // expense and source.
  void EmendasEstado(const QString& texto3211) {
    Item("3210");
    Texto("3211", texto3211);
    Grupo({"3220", "3221"});
  }

 private:
  Itens& itens_;
};

// Blanks and control characters at both ends removed.
QString semBrancos(const QString& s) {
  qsizetype i = 0, j = s.size();
  while (i < j && s[i].unicode() <= 0x20) ++i;
  while (j > i && s[j - 1].unicode() <= 0x20) --j;
  return s.mid(i, j - i);
}

// A source made up only of points and blanks, such as " . ", counts as not given.
bool semFonte(const QString& Fonte) { return semBrancos(QString(Fonte).remove(u'.')).isEmpty(); }

// Prepares each comparison form once. TipoEntidade is not among the arguments: it stays 0 until
// the caller sets it.
Formas formas(const QString& exercicio, const QString& estado, const QString& Fonte, const QString& Funcao,
              const QString& NaturezaReceita) {
  Formas f;
  f.F = QString(Fonte).remove(u'.');
  f.Fd = TPCASP::SomenteNumeros(Fonte);
  f.N = QString(NaturezaReceita).remove(u'.');
  f.Nd = TPCASP::SomenteNumeros(NaturezaReceita);
  // Only the first two characters matter to the rules, so "12.361" and "12" are the same function.
  f.funcao = Funcao.left(2);
  f.estado = estado;
  // Raises EConvertError for an exercise that is not a number; called through carrega, this ends
  // as a logged warning and false.
  f.ano = RegrasPCASP::Ano(exercicio);
  return f;
}

// One chain, so a source meets a single case. Here "0" counts as found, unlike in the rules from
// 2022. Sources beginning with 97 get nothing.
void regrasAntigas(const Formas& f, Montagem& m) {
  const QString fonte = f.F23();
  const auto antigo = [&](const char* codigo) { m.Texto(codigo, catalogoAntigo().value(codigo)); };
  if (fonte == u"410") {
    antigo("1111"), antigo("1121"), antigo("1123"), m.Item("0");
  } else if (fonte == u"420") {
    antigo("2111"), antigo("2121"), antigo("2123"), m.Item("0");
  } else if (fonte == u"550") {
    m.Item("3110");
  } else if (fonte == u"940" || f.F22() != u"97") {
    m.Grupo({"0", "3110", "3120"});
  }
}

// The tests are mostly independent and add in the order written, which is the order the user sees.
// A year limit belongs to its own line, so moving one date does not move the others.
void regrasReceita(const Formas& f, Montagem& m) {
  const int Y = f.ano;
  const QString F23 = f.F23(), Fd23 = f.Fd23();
  if (Y >= 2025 && F23 == u"722") m.Grupo(kPropag);
  // Covers the 80x sources but leaves out 804. In 2025 source 802 therefore gets 2211 and also the
  // four benefit codes of the next line.
  if (Y >= 2025 && f.Fd22() == u"80" && F23 != u"804") m.Item("2211");
  if (Y >= 2025 && em(F23, {"802", "804"})) m.Grupo(kBeneficiosQuatro);
  if (Y >= 2025 && (em(f.Ndk(4), {"1715", "1751"}) || f.Ndk(6) == u"171956") && Fd23 == u"545")
    m.Item("5001");
  if (Y >= 2024 && f.Ndk(6) != u"132104" && kCalamidadeUniaoReceita.contains(Fd23) &&
      (em(f.Ndk(3), {"171", "241", "249"}) || f.Ndk(4) == u"1321"))
    m.Item("3101");
  if (Y >= 2025 && f.estado == u"MS" && f.Nk(8) == u"19220111" && em(Fd23, {"602", "660"})) m.Item("3101");
  if (Y >= 2025 && f.Nk(6) == u"242150" && Fd23 == u"706") m.Item("3101");
  // Same scheme for state transfers. Prefix 1321 appears in the Union, state and municipal tests,
  // so nature 13210101 with source 749 brings all three calamity codes.
  if (Y >= 2024 && (em(f.Ndk(3), {"172", "242"}) || f.Ndk(4) == u"1321") && kCalamidadeEstado.contains(Fd23))
    m.Item("3201");
  if (Y >= 2024 && (em(f.Ndk(3), {"173", "243"}) || f.Ndk(4) == u"1321") &&
      kCalamidadeMunicipios.contains(Fd23))
    m.Item("3202");
  // Has no year limit, so it keeps working beside the lines for 2025 and 2026 below.
  if (em(f.Ndk(4), {"1715", "1751", "1321"}) && em(Fd23, {"540", "541", "542"})) m.Item("1070");
  if (Y >= 2025 && f.Nk(6) == u"192251" && Fd23 == u"540") m.Item("1070");
  const bool educacao = em(f.Ndk(6), {"171553", "132999", "192251"}) || f.Nk(4) == u"1321";
  if (Y == 2025 && educacao && em(Fd23, {"540", "543", "546"})) m.Item("1070");
  // From 2026 these natures bring 1071 and 1072 where the line above brought 1070 in 2025, and
  // source 543 is no longer among them.
  if (Y >= 2026 && educacao && em(Fd23, {"540", "546"})) m.Grupo({"1071", "1072"});

  const QString N3 = f.Nk(3), N4 = f.Nk(4), N6 = f.Nk(6), N7 = f.Nk(7), N8 = f.Nk(8);
  // The first clause is the general rule, a fitting nature and a source not excluded; the others
  // admit exact pairs. Source 621 is excluded, yet nature 2411519 brings it back from 2023. All
  // clauses form one condition so that the amendments are added once, however many match.
  const bool uniao =
      ((em(N3, {"171", "241", "249"}) || N4 == u"1321") && !kExclusaoUniaoReceita.contains(F23)) ||
      (N3 == u"132" && F23 == u"700") || (Y >= 2023 && N7 == u"2411519" && F23 == u"621") ||
      (Y >= 2023 && em(N7, {"1321020", "1321010"}) && F23 == u"706") ||
      (Y >= 2023 && N7 == u"1321010" && F23 == u"660") || (Y >= 2025 && N6 == u"192299" && F23 == u"600") ||
      (Y >= 2025 && f.estado == u"MS" && N8 == u"19220111" && em(Fd23, {"602", "660"})) ||
      (Y >= 2025 && N6 == u"242150" && F23 == u"706");
  if (uniao) m.EmendasUniao(Y);
  // Built like the Union test. Source 706 is in the exclusion list but passes with natures 1321010
  // and 1321020.
  const bool estadual =
      ((em(N3, {"172", "242"}) || N4 == u"1321") && !kExclusaoEstadoReceita.contains(F23)) ||
      (Y >= 2024 && N6 == u"172350" && F23 == u"621") || (N7 == u"2421500" && F23 == u"621") ||
      (em(N7, {"1321020", "1321010"}) && F23 == u"706") || (N7 == u"1321020" && F23 == u"710") ||
      (em(N7, {"1321020", "1321010"}) && F23 == u"621");
  // The year is tested here for the whole group, so the clauses above without a year still have no
  // effect before 2023.
  if (Y >= 2023 && estadual) m.EmendasEstado(QString::fromUtf8(kReceita3211));

  const bool entidade8 = em(F23, {"500", "501", "502"}) && f.tipoEntidade == 8;
  // In this chain the first match wins. Entity type 8 with source 500 and a nature starting with
  // 111 gets 1001 and 1002, not the 1111 and 1121 of the last branch. Source 711 enters whatever
  // the nature.
  if (((N3 == u"111" || f.Nk(2) == u"95" ||
        em(N6, {"171151", "171152", "172953", "172150", "172151", "172152", "132101"})) &&
       em(Fd23, {"500", "502"})) ||
      F23 == u"711") {
    m.Grupo({"1001", "1002"});
  } else if (em(N6, {"171961", "171962"}) && em(Fd23, {"500", "502", "718"})) {
    m.Item("1001");
    // Source 718 reaches this branch too but stops at 1001; only 500 and 502 also get 1002.
    if (em(Fd23, {"500", "502"})) m.Item("1002");
  } else if (F23 == u"800" || entidade8) {
    m.Grupo(kParCapitalizacao);
  }
  // State exceptions for natures that the chain above does not list, so they cannot add 1002 a
  // second time.
  if (f.estado == u"MS" && Y >= 2024 && F23 == u"500" && N8 == u"19229901") m.Item("1002");
  if (f.estado == u"RN" && Y >= 2025 && F23 == u"500" && N6 == u"192299") m.Item("1002");
  if (Y >= 2024 && em(Fd23, {"500", "501", "880"})) m.Item("1010");
  // Stands outside the chain, so entity type 8 gets 2111 and 2121 even when an earlier branch kept
  // 1111 and 1121 out.
  if (F23 == u"801" || entidade8) m.Grupo(kParReparticao);
  // Nature 1922 does not meet the Union test for source 660 in 2024, so this line offers the
  // individual amendment alone.
  if (f.estado == u"MS" && Y == 2024 && F23 == u"660" && N4 == u"1922") m.Item("3110");
}

// Expense has no revenue nature to look at: the source decides, helped by the function for 1001
// and 1002 and by the entity type for the benefit codes.
void regrasDespesa(const Formas& f, Montagem& m) {
  const int Y = f.ano;
  const QString F23 = f.F23(), Fd23 = f.Fd23();
  const bool entidade8 = em(F23, {"500", "501", "502"}) && f.tipoEntidade == 8;
  if (Y >= 2025 && F23 == u"722") m.Grupo(kPropag);
  if (Y >= 2025 && f.Fd22() == u"80" && F23 != u"804") m.Item("2211");
  if (Y >= 2025 && em(F23, {"802", "804"})) m.Grupo(kBeneficiosQuatro);
  if (Y >= 2025 && Fd23 == u"545") m.Item("5001");
  // With source 500 or 502 the function chooses the code: 12 gives 1001, 10 gives 1002, any other
  // neither. Source 711 below gets both without asking.
  if (em(F23, {"500", "502"}) && f.funcao == u"12") m.Item("1001");
  if (em(F23, {"500", "502"}) && f.funcao == u"10") m.Item("1002");
  if (F23 == u"718" && f.funcao == u"12") m.Item("1001");
  if (F23 == u"711") m.Grupo({"1001", "1002"});
  if (em(F23, {"540", "541", "542", "543"})) m.Item("1070");
  // Source 546 has 1070 in 2025 only. From 2026 it gets 1071 and 1072, while 540 gets these two on
  // top of 1070.
  if (Y == 2025 && F23 == u"546") m.Item("1070");
  if (Y >= 2026 && em(Fd23, {"540", "546"})) m.Grupo({"1071", "1072"});
  if (Y >= 2024 && em(Fd23, {"500", "501", "880"})) m.Item("1010");
  // The three calamity tests do not exclude each other: from 2024 source 759 is in all three lists
  // and gets 3101, 3201 and 3202.
  if (Y >= 2024 && kCalamidadeUniaoDespesa.contains(Fd23)) m.Item("3101");
  if (Y >= 2024 && kCalamidadeEstado.contains(Fd23)) m.Item("3201");
  if (Y >= 2024 && kCalamidadeMunicipios.contains(Fd23)) m.Item("3202");
  // Entity type 8 with source 500, 501 or 502 meets this line and the next, and so receives both
  // pairs: 1111, 1121, 2111 and 2121.
  if (F23 == u"800" || entidade8) m.Grupo(kParCapitalizacao);
  if (F23 == u"801" || entidade8) m.Grupo(kParReparticao);
  // These are exclusion lists, so a source that nobody has listed is offered the amendments. A new
  // source that should not have them must be added to the list.
  if (!kExclusaoUniaoDespesa.contains(F23)) m.EmendasUniao(Y);
  if (Y >= 2023 && !kExclusaoEstadoDespesa.contains(F23)) m.EmendasEstado(catalogo().value("3211"));
}

void regrasFonte(const Formas& f, Montagem& m) {
  const int Y = f.ano;
  const QString F23 = f.F23(), Fd23 = f.Fd23();
  const bool entidade8 = em(F23, {"500", "501", "502"}) && f.tipoEntidade == 8;
  // "0" is always offered first but does not count, so a source with no other code still makes the
  // caller return false.
  m.Item("0", false);
  // By source alone this group starts in 2026, one year later than in the revenue and expense
  // rules.
  if (Y >= 2026 && F23 == u"722") m.Grupo(kPropag);
  if (Y >= 2025 && f.Fd22() == u"80" && F23 != u"804") m.Item("2211");
  if (Y >= 2025 && F23 == u"804") m.Grupo(kBeneficiosQuatro);
  if (Y >= 2025 && Fd23 == u"545") m.Item("5001");
  if (Y >= 2024 && em(Fd23, {"500", "501", "880"})) m.Item("1010");
  if (Y >= 2024 && kCalamidadeUniaoFonte.contains(Fd23)) m.Item("3101");
  if (Y >= 2024 && kCalamidadeEstado.contains(Fd23)) m.Item("3201");
  if (Y >= 2024 && kCalamidadeMunicipios.contains(Fd23)) m.Item("3202");
  // No function or nature is known here, so 500 and 502 offer both codes, where expense would pick
  // one by function.
  if (em(F23, {"500", "502", "711"})) m.Grupo({"1001", "1002"});
  if (F23 == u"718") m.Item("1001");
  if (em(F23, {"540", "541", "542", "543"})) m.Item("1070");
  if (Y == 2025 && Fd23 == u"546") m.Item("1070");
  if (Y >= 2026 && em(Fd23, {"540", "546"})) m.Grupo({"1071", "1072"});
  // Uses the full groups of ten; entity type 8 with source 500, 501 or 502 meets both lines and
  // gets all twenty codes.
  if (F23 == u"800" || entidade8) m.Grupo(kDezCapitalizacao);
  if (F23 == u"801" || entidade8) m.Grupo(kDezReparticao);
  // Uses the shorter exclusion list: source 545 gets the Union amendments here but not under the
  // expense rules.
  if (!kExclusaoUniaoFonte.contains(F23)) m.EmendasUniao(Y);
  if (Y >= 2023 && !kExclusaoEstadoFonte.contains(F23)) m.EmendasEstado(catalogo().value("3211"));
}

// What a component receives.
enum class Preenchimento { CompFRSTN, Fonte };

// Puts the items into the component, in one step after they are all known.
void preenche(QObject* Componente, const Itens& itens, Preenchimento modo) {
  // Without a component the rules have still run, so a caller can pass null just to learn whether
  // the source has codes.
  if (!Componente) return;
  // Tested ahead of the plain combo box because this type also stores the code of each entry,
  // which the plain one would not receive.
  if (auto* combo = qobject_cast<TComboValores*>(Componente)) {
    combo->DefineItens(itens.textos, itens.codigos);
  } else if (auto* grade = qobject_cast<TGradeCampos*>(Componente)) {
    for (TGradeCampos::Coluna& c : grade->Columns) {
      const QString campo = c.FieldName.toUpper();
      // Only the first matching column is filled. The description column is accepted only in
      // CompFRSTN mode.
      if (campo == u"COMPFR_STN" || (modo == Preenchimento::CompFRSTN && campo == u"DESC_COMPFR_STN")) {
        c.PickList = itens.textos;
        break;
      }
    }
  } else if (modo == Preenchimento::Fonte) {
    if (auto* simples = qobject_cast<QComboBox*>(Componente)) {
      simples->clear();
      simples->addItems(itens.textos);
    }
  } else if (auto* lista = qobject_cast<TListaTextos*>(Componente)) {
    // The list takes the codes, not the display texts that the other components show.
    lista->Strings = itens.codigos;
  }
}

// The items of the rules, then the fill; a failure of either gives false and
// is logged, never raised.
template <typename Regras>
bool carrega(QObject* Componente, const QString& Fonte, Preenchimento modo, Regras regras) {
  // Returns before the component is touched, so a blank source leaves the former choices in place.
  if (semFonte(Fonte)) return false;
  try {
    // The list is complete before the fill starts, so an error in the rules does not leave the
    // component half filled or emptied.
    const Itens itens = regras();
    preenche(Componente, itens, modo);
    // The component has been filled even when this is false: with "0" as the only, uncounted item,
    // the user sees it and the caller learns that no specific code applies.
    return itens.encontrou;
  } catch (const EConvertError& e) {
    qWarning().noquote() << "Complementos da fonte STN:" << e.message();
  } catch (const std::exception& e) {
    qWarning().noquote() << "Complementos da fonte STN:" << QString::fromUtf8(e.what());
  }
  return false;
}

}  // namespace

// Works out the items without any component. The exercise is parsed before the year is tested, so
// a bad one raises here, while a blank source returns empty before that.
Itens Regras(const QString& exercicio, const QString& estado, const QString& Fonte,
             const QString& ReceitaDespesa, const QString& Funcao, const QString& NaturezaReceita,
             int TipoEntidade) {
  Itens itens;
  if (semFonte(Fonte)) return itens;
  Formas f = formas(exercicio, estado, Fonte, Funcao, NaturezaReceita);
  f.tipoEntidade = TipoEntidade;
  Montagem m(itens);
  // The older rules look only at the source, so revenue, expense, function and entity type make no
  // difference in those years.
  if (f.ano < 2022) {
    regrasAntigas(f, m);
    return itens;
  }
  // Expense with source 722 is not offered "0". A ReceitaDespesa other than "R" or "D" adds
  // nothing from here on.
  if (ReceitaDespesa == u"R" || (ReceitaDespesa == u"D" && f.F23() != u"722")) m.Item("0", false);
  if (ReceitaDespesa == u"R") regrasReceita(f, m);
  if (ReceitaDespesa == u"D") regrasDespesa(f, m);
  return itens;
}

Itens RegrasFonte(const QString& exercicio, const QString& Fonte, int TipoEntidade) {
  Itens itens;
  if (semFonte(Fonte)) return itens;
  Formas f = formas(exercicio, QString(), Fonte, QString(), QString());
  f.tipoEntidade = TipoEntidade;
  // Before 2022 there are no items by source alone; through carrega this empties a matching
  // component and returns false.
  if (f.ano < 2022) return itens;
  Montagem m(itens);
  regrasFonte(f, m);
  return itens;
}

bool Carrega(QObject* Componente, const QString& exercicio, const QString& estado, const QString& Fonte,
             const QString& ReceitaDespesa, const QString& Funcao, const QString& NaturezaReceita,
             int TipoEntidade) {
  // The lambda holds references to the arguments, which is enough because carrega calls it before
  // returning and does not keep it.
  return carrega(Componente, Fonte, Preenchimento::CompFRSTN, [&] {
    return Regras(exercicio, estado, Fonte, ReceitaDespesa, Funcao, NaturezaReceita, TipoEntidade);
  });
}

bool CarregaFonte(QObject* Componente, const QString& exercicio, const QString& Fonte, int TipoEntidade) {
  return carrega(Componente, Fonte, Preenchimento::Fonte,
                 [&] { return RegrasFonte(exercicio, Fonte, TipoEntidade); });
}

}  // namespace CompFRSTN
