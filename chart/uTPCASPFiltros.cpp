// Standard filters of sources of funds: see uTPCASPFiltros.h.
#include "chart/uTPCASPFiltros.h"

#include <QListWidget>
#include <QStringList>
#include <functional>

namespace {

// Whitespace alone counts as blank, so an alias of spaces switches a form off just as an empty one
// does.
bool branco(const QString& s) { return s.trimmed().isEmpty(); }

// X.C, or the bare column for a blank alias.
QString col(const QString& x, const char* c) {
  // The alias is trimmed before use: " F " with FONTE_STN gives F.FONTE_STN, and an alias of
  // spaces gives plain FONTE_STN.
  const QString a = x.trimmed();
  return a.isEmpty() ? QString::fromLatin1(c) : a + u'.' + QLatin1String(c);
}

// (X.FONTE_STN LIKE 'p1%' OR X.FONTE_STN LIKE 'p2%' ...)
QString fontes(const QString& x, const QStringList& prefixos) {
  // The prefixes go into the SQL as they are, so the "_" of "_.111" is LIKE's one-character
  // wildcard: it matches 1.111 and 2.111 alike, while "1.111" pins the first digit.
  QStringList partes;
  for (const QString& p : prefixos)
    partes << col(x, "FONTE_STN") + QStringLiteral(" LIKE '") + p + QStringLiteral("%'");
  // The brackets let callers append AND tests directly; without them an AND would bind to the last
  // LIKE only.
  return u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

// a, or b with the condition c: (X.FONTE_STN LIKE 'a%' OR (X.FONTE_STN LIKE 'b%' AND c))
QString fonteOuCom(const QString& x, const QString& a, const QString& b, const QString& c) {
  // The four-argument arg() substitutes in one pass, so the percent signs of the SQL are not taken
  // for markers. With F, "_.111", "_.001" and F.TIPO_MSC = 'ED' it gives (F.FONTE_STN LIKE
  // '_.111%' OR (F.FONTE_STN LIKE '_.001%' AND F.TIPO_MSC = 'ED')).
  return QStringLiteral("(%1 LIKE '%2%' OR (%1 LIKE '%3%' AND %4))").arg(col(x, "FONTE_STN"), a, b, c);
}

// A null COMPFR_STN reads as 0. Lines without a marking therefore pass "= 0" and "<> 1070", but
// fail "= 1001", "= 1002" and "= 1070".
QString coalesceCompfr(const QString& x, const QString& comparacao) {
  return QStringLiteral("COALESCE(") + col(x, "COMPFR_STN") + QStringLiteral(",0) ") + comparacao;
}

// Unlike fontes(), this returns the OR chain without brackets; the caller must add them before
// joining it to an AND.
QString likes(const QString& coluna, const QStringList& prefixos) {
  QStringList partes;
  for (const QString& p : prefixos) partes << coluna + QStringLiteral(" LIKE '") + p + QStringLiteral("%'");
  return partes.join(QStringLiteral(" OR "));
}

// Subjects of the education filters on the classification column K of X.
QString infantil(const QString& x, const char* k, const char* tipo) {
  // Every listed subject needs the given TIPO_KALO, because 12.122 or 12.368 alone does not tell
  // day care ('CR') from pre-school ('PE').
  return u'(' + likes(col(x, k), {"12.365", "12.367", "12.368", "12.122", "12.272"}) +
         QStringLiteral(") AND ") + col(x, "TIPO_KALO") + QStringLiteral(" IN ('") + QLatin1String(tipo) +
         QStringLiteral("')");
}

// 12.361 and 12.366 count whatever their TIPO_KALO; the four subjects shared with infantil() count
// only when it is 'EF'. The outer brackets hold both alternatives together when source tests are
// added with AND.
QString fundamental(const QString& x, const char* k) {
  return u'(' + likes(col(x, k), {"12.361", "12.366"}) + QStringLiteral(" OR ((") +
         likes(col(x, k), {"12.367", "12.368", "12.122", "12.272"}) + QStringLiteral(") AND ") +
         col(x, "TIPO_KALO") + QStringLiteral(" = 'EF'))");
}

// Takes the alias of the first form even when used inside the second one: the account is tested on
// one row source and the earlier classification, CFPRO_ANT, on the other.
QString balco3211(const QString& a1) { return col(a1, "BALCO") + QStringLiteral(" LIKE '3211%'"); }

// The first form and the second form, each only when its alias is given.
QString formas(const QString& a1, const QString& a2,
               const std::function<QString(const QString&, bool)>& forma) {
  // The callback's flag tells which form to build: false for current columns such as CFPRO or
  // FUNCAO, true for CFPRO_ANT. With both aliases a line passes when either form holds. A single
  // form comes back without outer brackets, and with two blank aliases the result is empty.
  const QString f1 = branco(a1) ? QString() : forma(a1, false);
  const QString f2 = branco(a2) ? QString() : forma(a2, true);
  if (!f1.isEmpty() && !f2.isEmpty()) return u'(' + f1 + QStringLiteral(") OR (") + f2 + u')';
  return f1.isEmpty() ? f2 : f1;
}

// The COVID-19 tests of the court's registries.
QString V(const QString& x) {
  // The registry is looked up by group and code together, since the code is compared within its
  // group. upper() makes the match on filtropadrao ignore case.
  return QStringLiteral(
             "exists (select z.vingrupo from vincodigo z where z.vingrupo = %1 and z.vincodigo = %2 and "
             "upper(z.filtropadrao) = 'COVID19')")
      .arg(col(x, "VINGRUPO"), col(x, "VINCODIGO"));
}

// Same lookup as V(), but on the evcodigo registry through EVGRUPO and EVCODIGO.
QString E(const QString& x) {
  return QStringLiteral(
             "exists (select z.evgrupo from evcodigo z where z.evgrupo = %1 and z.evcodigo = %2 and "
             "upper(z.filtropadrao) = 'COVID19')")
      .arg(col(x, "EVGRUPO"), col(x, "EVCODIGO"));
}

// y is a complete SQL expression, not an alias, so that covid() can pass a coalesce of two
// columns. The numbers 72000 to 76000 pass by themselves; 77000 and 80000 pass only if their fonro
// row is marked COVID19.
QString F(const QString& y) {
  return QStringLiteral(
             "(%1 IN (72000,73000,74000,75000,76000) OR (%1 IN (77000,80000) AND exists (select first 1 "
             "xf.fonro "
             "from fonro xf where xf.fonro = %1 and xf.filtropadrao = 'COVID19')))")
      .arg(y);
}

// Source prefixes of the linked-education filter (3) for exercises up to 2021; kL13 takes over
// from 2022, when the filters switch to the 5xx codes.
const QStringList kL11 = {"_.120", "_.121", "_.122", "_.272", "_.123", "_.124",
                          "_.125", "_.130", "_.140", "_.150", "_.190"};
const QStringList kL13 = {"_.550", "_.551", "_.552", "_.553", "_.569", "_.570", "_.571",
                          "_.572", "_.573", "_.574", "_.575", "_.576", "_.599"};
// Linked-health prefixes up to 2021, shared by standard filter 12 and health item 6, so a change
// here reaches both.
const QStringList kL9 = {"_.212", "_.213", "_.214", "_.215", "_.220", "_.230", "_.240", "_.250", "_.290"};

// The OR of the parts that are not empty, each in parentheses.
QString ouDasPartes(const QStringList& partes) {
  // Blank parts come from unknown numbers or missing aliases. Dropping them avoids an empty "()"
  // in the SQL, and bracketing the others keeps the AND tests of one part from mixing with the
  // next.
  QStringList feitas;
  for (const QString& p : partes)
    if (!branco(p)) feitas << u'(' + p + u')';
  return feitas.join(QStringLiteral(" OR "));
}

// An empty text stays empty rather than becoming "()", so a caller can tell that there is nothing
// to filter. Otherwise these brackets close the open OR chains that several filters return.
QString resultado(const QString& texto) { return branco(texto) ? QString() : u'(' + texto + u')'; }

// Indexes of the ticked items of a check-list box, or the list's numbers.
QList<int> escolhidos(const TListaFiltros& lista) {
  // A box takes precedence over the numbers when both are given. The numbers are returned
  // unchecked, so range handling is left to the callers; with neither source the result is empty.
  QList<int> r;
  if (lista.caixa) {
    for (int i = 0; i < lista.caixa->count(); ++i)
      if (lista.caixa->item(i)->checkState() == Qt::Checked) r << i;
  } else if (lista.numeros) {
    r = *lista.numeros;
  }
  return r;
}

// The row of an item is its filter number: escolhidos() later reads the ticked rows back as
// numbers. Captions must therefore keep the order of the switch cases, and the box must not be
// sorted.
void preencheCaixa(QListWidget* caixa, int quantos, QString (*legenda)(int)) {
  // Refilling discards earlier items along with their ticks.
  caixa->clear();
  for (int i = 0; i < quantos; ++i) {
    // Passing the box to the constructor appends the item and makes the box its owner.
    auto* item = new QListWidgetItem(legenda(i), caixa);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Setting a state is also what makes Qt draw the check box; the flag alone only allows
    // ticking.
    item->setCheckState(Qt::Unchecked);
  }
}

}  // namespace

// The position of a caption is the filter number of padrao(). The empty answer outside 0 to 15
// doubles as the validity test of mode 16, so a new filter needs a caption, a case and wider
// bounds together.
QString DescricaoGrupoFonte(int Grupo) {
  static const char* const kLegendas[] = {
      "Ensino Infantil - Creche (R.Próprios-25%)",
      "Ensino Infantil - Pré-Escola (R.Próprios-25%)",
      "Ensino Fundamental (R.Próprios-25%)",
      "Ensino Vinculado (100%)",
      "Fundeb Prof. Educação Básica - Infantil - Creche",
      "Fundeb Prof. Educação Básica - Infantil - Pré-Escola",
      "Fundeb Prof .Educação Básica - Fundamental",
      "Fundeb Outros - Infantil - Creche",
      "Fundeb Outros - Infantil - Pré-Escola",
      "Fundeb Outros - Fundamental",
      "COVID-19",
      "Saúde (R.Próprios-15%)",
      "Saúde Vínculado(100%)",
      "Recurso não Vinculado",
      "Transf.União Emenda Parlam. individual",
      "Transf.União Emenda Parlam. bancada",
  };
  if (Grupo < 0 || Grupo > 15) return {};
  // The captions hold accented letters as UTF-8 bytes, which a Latin-1 conversion would garble.
  return QString::fromUtf8(kLegendas[Grupo]);
}

// The order must follow the cases of ensinoSaude(), because the row ticked in the box is passed
// there as the item number.
QString TFiltrosFonte::ItemEnsinoSaude(int i) {
  static const char* const kItens[] = {
      "Ensino R.Próprios (25%)",
      "Ensino Vinculado (100%)",
      "Fundeb Magistério",
      "Fundeb Outros",
      "COVID-19",
      "Saúde R.Próprios (15%)",
      "Saúde Vínculado (100%)",
      "Recurso não Vinculado",
  };
  return (i < 0 || i > 7) ? QString() : QString::fromUtf8(kItens[i]);
}

QString TFiltrosFonte::ItemCovidEmendas(int i) {
  static const char* const kItens[] = {"COVID-19", "Transf.União Emenda Parlam. individual",
                                       "Transf.União Emenda Parlam. bancada"};
  return (i < 0 || i > 2) ? QString() : QString::fromUtf8(kItens[i]);
}

// Modes 0 to 15 build one filter, 16 joins the chosen ones with OR, and 17 fills the box and
// returns an empty text. Each filter is built by padrao() from the exercise and state held in the
// object. For example, mode 16 with numbers 14 and 15 gives ((filter 14) OR (filter 15)).
QString TFiltrosFonte::FiltroPadronizado(const QString& Alias1, const QString& Alias2, int Modo,
                                         const TListaFiltros& Lista) const {
  QString texto;
  if (Modo >= 0 && Modo <= 15) {
    texto = padrao(Modo, Alias1, Alias2);
  } else if (Modo == 16) {
    QStringList partes;
    // Numbers without a caption are skipped here, so a list may hold unknown ones without
    // affecting the rest.
    for (int i : escolhidos(Lista))
      if (!DescricaoGrupoFonte(i).isEmpty()) partes << padrao(i, Alias1, Alias2);
    texto = ouDasPartes(partes);
  } else if (Modo == 17 && Lista.caixa) {
    preencheCaixa(Lista.caixa, 16, DescricaoGrupoFonte);
  }
  return resultado(texto);
}

// Takes one alias and tests sources without the subject tests of padrao(). Mode 8 joins the ticked
// items and needs a box: given numbers only, it returns an empty text. Mode 9 fills the box.
QString TFiltrosFonte::FiltroEnsinoSaude(const QString& Alias, int Modo, const TListaFiltros& Lista) const {
  QString texto;
  if (Modo >= 0 && Modo <= 7) {
    texto = ensinoSaude(Modo, Alias);
  } else if (Modo == 8 && Lista.caixa) {
    QStringList partes;
    for (int i : escolhidos(Lista)) partes << ensinoSaude(i, Alias);
    texto = ouDasPartes(partes);
  } else if (Modo == 9 && Lista.caixa) {
    preencheCaixa(Lista.caixa, 8, ItemEnsinoSaude);
  }
  return resultado(texto);
}

// Works like FiltroEnsinoSaude with three items: 3 joins the ticked ones and 4 fills the box, both
// only when a box is given.
QString TFiltrosFonte::FiltroCovidEmendas(const QString& Alias, int Modo, const TListaFiltros& Lista) const {
  QString texto;
  if (Modo >= 0 && Modo <= 2) {
    texto = covidEmendas(Modo, Alias);
  } else if (Modo == 3 && Lista.caixa) {
    QStringList partes;
    for (int i : escolhidos(Lista)) partes << covidEmendas(i, Alias);
    texto = ouDasPartes(partes);
  } else if (Modo == 4 && Lista.caixa) {
    preencheCaixa(Lista.caixa, 3, ItemCovidEmendas);
  }
  return resultado(texto);
}

QString TFiltrosFonte::padrao(int filtro, const QString& a1, const QString& a2) const {
  const int ano = FAno;
  switch (filtro) {
    case 0:
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9: {
      // The subject says what the money was spent on, origens() below says where it came from; a
      // line must pass both.
      auto assunto = [filtro](const QString& x, bool segundo) {
        const char* k = segundo ? "CFPRO_ANT" : "CFPRO";
        // 0, 4, 7 day care; 1, 5, 8 pre-school; 2, 6, 9 fundamental.
        const int sub = filtro <= 2 ? filtro : (filtro - 4) % 3;
        // From 4 on, the filters repeat in threes: 7 gives (7 - 4) % 3 = 0, day care, and 9 gives
        // 2, fundamental.
        if (sub == 0) return infantil(x, k, "CR");
        if (sub == 1) return infantil(x, k, "PE");
        return fundamental(x, k);
      };
      auto origens = [filtro, ano](const QString& x) -> QString {
        // Own resources. The general source _.001 counts only when TIPO_MSC marks it as education.
        // From 2022 the sources are no longer specific to education, so the COMPFR_STN marking
        // 1001 decides.
        if (filtro <= 2) {
          const QString ed = col(x, "TIPO_MSC") + QStringLiteral(" = 'ED'");
          if (ano < 2020) return fonteOuCom(x, "_.111", "_.001", ed);
          if (ano <= 2021) return fonteOuCom(x, "1.111", "_.001", ed);
          return fontes(x, {"_.500", "_.502", "_.503"}) + QStringLiteral(" AND ") +
                 coalesceCompfr(x, "= 1001");
        }
        // Filters 4 to 6. The year 2021 adds _.118 and _.129.0060 to the earlier list. From 2022
        // these filters and 7 to 9 share the prefix _.54, and only COMPFR_STN separates them: 1070
        // belongs here.
        if (filtro <= 6) {
          if (ano < 2021) return fontes(x, {"_.112", "_.114", "_.116.0060", "_.117.0060"});
          if (ano == 2021)
            return fontes(x, {"_.112", "_.114", "_.116.0060", "_.117.0060", "_.118", "_.129.0060"});
          return fontes(x, {"_.54"}) + QStringLiteral(" AND ") + coalesceCompfr(x, "= 1070");
        }
        if (ano < 2021) return fontes(x, {"_.113", "_.115", "_.116.0040", "_.117.0040"});
        if (ano == 2021)
          return fontes(x, {"_.113", "_.115", "_.116.0040", "_.117.0040", "_.119", "_.129.0040"});
        // Filter 9 accepts every marking but 1070, whereas 7 and 8 accept only zero or null.
        return fontes(x, {"_.54"}) + QStringLiteral(" AND ") +
               coalesceCompfr(x, filtro == 9 ? "<> 1070" : "= 0");
      };
      return formas(a1, a2, [&](const QString& x, bool segundo) {
        const QString teste = assunto(x, segundo) + QStringLiteral(" AND ") + origens(x);
        return segundo ? balco3211(a1) + QStringLiteral(" AND ") + teste : teste;
      });
    }
    case 3:
      return formas(a1, a2, [&](const QString& x, bool segundo) -> QString {
        // The second form has no FUNCAO or SUBFUNCAO to read and takes both from CFPRO_ANT: for
        // "12.365" the text starts with 12, and three characters from position 4 give 365.
        const QString f12 = segundo ? col(x, "CFPRO_ANT") + QStringLiteral(" LIKE '12%'")
                                    : col(x, "FUNCAO") + QStringLiteral(" = '12'");
        auto subfuncao = [&](const char* operador, const char* lista) {
          const QString s =
              segundo ? QStringLiteral("SUBSTRING(") + col(x, "CFPRO_ANT") + QStringLiteral(" FROM 4 FOR 3)")
                      : col(x, "SUBFUNCAO");
          return s + u' ' + QLatin1String(operador) + QStringLiteral(" (") + QLatin1String(lista) + u')';
        };
        if (ano < 2020) {
          const QString t = f12 + QStringLiteral(" AND ") + fontes(x, kL11);
          return segundo ? balco3211(a1) + QStringLiteral(" AND ") + t : t;
        }
        if (ano == 2020) {
          QString p1 = f12 + QStringLiteral(" AND ") + fontes(x, kL11);
          if (segundo) p1 = balco3211(a1) + QStringLiteral(" AND ") + p1;
          return u'(' + p1 + QStringLiteral(") OR (") + f12 + QStringLiteral(" AND ") +
                 subfuncao("NOT IN", "'361','365','366','367','368','122','272'") + QStringLiteral(" AND ") +
                 col(x, "FONTE_STN") + QStringLiteral(" LIKE '1.111%') OR (") + col(x, "FONTE_STN") +
                 QStringLiteral(" LIKE '1.001%' AND ") + col(x, "TIPO_MSC") + QStringLiteral(" = 'ED')");
        }
        // General sources count here only when nothing ties them to another filter: in 2021 _.001
        // needs TIPO_MSC null or 'N', and from 2022 _.500, _.502 and _.503 need COMPFR_STN null or
        // zero.
        const QString fontesProprias =
            ano == 2021
                ? u'(' + fontes(x, kL11) + QStringLiteral(" OR (") + col(x, "FONTE_STN") +
                      QStringLiteral(" LIKE '_.001%' AND COALESCE(") + col(x, "TIPO_MSC") +
                      QStringLiteral(",'N') = 'N'))")
                : u'(' + fontes(x, kL13) + QStringLiteral(" OR (") + fontes(x, {"_.500", "_.502", "_.503"}) +
                      QStringLiteral(" AND ") + coalesceCompfr(x, "= 0") + QStringLiteral("))");
        // Three alternatives, of which only the first tests the source. Subfunction 122 with
        // TIPO_KALO 'CR' must match fontesProprias, while 122 with 'EM' passes on any source, as
        // 362, 363 and 364 do whatever their TIPO_KALO.
        return u'(' + f12 + QStringLiteral(" AND ") + subfuncao("IN", "'365','367','368','122','272','306'") +
               QStringLiteral(" AND ") + col(x, "TIPO_KALO") + QStringLiteral(" IN ('CR', 'PE', 'EF') AND ") +
               fontesProprias + QStringLiteral(") OR (") + f12 + QStringLiteral(" AND ") +
               subfuncao("IN", "'362','363','364'") + QStringLiteral(") OR (") + f12 +
               QStringLiteral(" AND ") + subfuncao("IN", "'122','272','306'") + QStringLiteral(" AND ") +
               col(x, "TIPO_KALO") + QStringLiteral(" IN ('EM', 'ES', 'EP'))");
      });
    case 10:
      return covid(filtro, a1, a2);
    case 11:
      return formas(a1, a2, [&](const QString& x, bool segundo) {
        QString origem;
        const QString sd = col(x, "TIPO_MSC") + QStringLiteral(" = 'SD'");
        // In 2020 and 2021 the first digit is fixed at 1; the sources 2.211 and 2.001 marked 'SD'
        // go to filter 12 in those years.
        if (ano < 2020)
          origem = fonteOuCom(x, "_.211", "_.001", sd);
        else if (ano <= 2021)
          origem = fonteOuCom(x, "1.211", "1.001", sd);
        else
          origem =
              fontes(x, {"1.500", "1.502", "1.503"}) + QStringLiteral(" AND ") + coalesceCompfr(x, "= 1002");
        if (segundo)
          return balco3211(a1) + QStringLiteral(" AND ") + col(x, "CFPRO_ANT") +
                 QStringLiteral(" LIKE '10%' AND ") + origem;
        return col(x, "FUNCAO") + QStringLiteral(" = '10' AND ") + origem;
      });
    case 12:
      return formas(a1, a2, [&](const QString& x, bool segundo) {
        const QString fonte = col(x, "FONTE_STN");
        QString origem;
        if (ano < 2020) {
          origem = fontes(x, kL9);
        } else if (ano <= 2021) {
          // Collects what filter 11 leaves out in 2020 and 2021: _.001 without a marking, 2.211,
          // and 2.001 marked 'SD'. A line on 1.001 marked 'SD' fails every test here and stays
          // with filter 11.
          origem = u'(' + fontes(x, kL9) + QStringLiteral(" OR (") + fonte +
                   QStringLiteral(" LIKE '_.001%' AND COALESCE(") + col(x, "TIPO_MSC") +
                   QStringLiteral(", 'N') = 'N') OR ") + fonte + QStringLiteral(" LIKE '2.211%'") +
                   (segundo ? QString() : QStringLiteral(" OR ") + fonte + QStringLiteral(" LIKE '_.560%'")) +
                   QStringLiteral(" OR (") + fonte + QStringLiteral(" LIKE '2.001%' AND COALESCE(") +
                   col(x, "TIPO_MSC") + QStringLiteral(", 'N') = 'SD'))");
        } else {
          const QStringList lista = {"_.600", "_.601", "_.602", "_.603", "_.621", "_.622", "_.631", "_.632",
                                     "_.633", "_.634", "_.635", "_.636", "_.659", "_.707", "_.604"};
          const QStringList zero =
              segundo ? QStringList{"_.500", "_.502", "_.503"} : QStringList{"_.500", "_.502"};
          const QStringList mil =
              segundo ? QStringList{"2.500", "_.502", "_.503"} : QStringList{"2.500", "2.502"};
          // COMPFR_STN splits the general sources from 2022: 1.500 with 1002 belongs to filter 11,
          // 2.500 with 1002 is taken here, and _.500 with null or zero is taken here for either
          // digit.
          origem = u'(' + fontes(x, lista) + QStringLiteral(" OR (") + fontes(x, zero) +
                   QStringLiteral(" AND ") + coalesceCompfr(x, "= 0") + QStringLiteral(") OR (") +
                   fontes(x, mil) + QStringLiteral(" AND ") + coalesceCompfr(x, "= 1002") +
                   QStringLiteral("))");
        }
        if (segundo)
          return balco3211(a1) + QStringLiteral(" AND ") + col(x, "CFPRO_ANT") +
                 QStringLiteral(" LIKE '10%' AND ") + origem;
        return col(x, "FUNCAO") + QStringLiteral(" = '10' AND ") + origem;
      });
    case 13:
      return formas(a1, a2, [&](const QString& x, bool segundo) {
        // The last "_" of "_.50_" is a wildcard too, so 1.500 and 1.501 both match. Null markings
        // are read as 'N' or '0', so that unmarked lines count as free resources.
        const QString testes = ano < 2022 ? fontes(x, {"_.001", "_.090", "_.910"}) +
                                                QStringLiteral(" AND COALESCE(") + col(x, "TIPO_MSC") +
                                                QStringLiteral(", 'N') = 'N'")
                                          : fontes(x, {"_.50_", "_.880"}) + QStringLiteral(" AND COALESCE(") +
                                                col(x, "COMPFR_STN") + QStringLiteral(", '0') = '0'");
        if (segundo) return balco3211(a1) + QStringLiteral(" AND ") + testes;
        return col(x, "FUNCAO") + QStringLiteral(" IS NOT NULL AND ") + testes;
      });
    case 14:
    case 15:
      return formas(a1, a2, [&](const QString& x, bool segundo) {
        // COMPFR_STN alone identifies the amendments, whatever the exercise or source;
        // covidEmendas() uses the same two values and must change with them.
        const QString teste =
            col(x, "COMPFR_STN") + (filtro == 14 ? QStringLiteral(" = '3110'") : QStringLiteral(" = '3120'"));
        if (segundo) return balco3211(a1) + QStringLiteral(" AND ") + teste;
        return col(x, "FUNCAO") + QStringLiteral(" IS NOT NULL AND ") + teste;
      });
    default:
      return {};
  }
}

// The state's own numbering decides the test. The result may be an open OR chain, so it must reach
// SQL through resultado() or ouDasPartes(), which bracket it.
QString TFiltrosFonte::covid(int, const QString& a1, const QString& a2) const {
  const bool tem1 = !branco(a1), tem2 = !branco(a2);
  if (FEstado == u"MT") {
    // The second alias comes first in the coalesce: the FONRO of the first one is read only when
    // the second has none.
    if (tem1 && tem2) return F(QStringLiteral("coalesce(%1,%2)").arg(col(a2, "FONRO"), col(a1, "FONRO")));
    if (tem2) return F(col(a2, "FONRO")) + QStringLiteral(" OR ") + E(a2);
    if (tem1) return F(col(a1, "FONRO"));
    return {};
  }
  if (FEstado == u"RS") {
    if (tem1 && tem2)
      return QStringLiteral("(coalesce(%1,%2) IN (3140,3150,3160)) OR ")
                 .arg(col(a2, "FONRO"), col(a1, "FONRO")) +
             E(a2);
    if (tem2) return col(a2, "FONRO") + QStringLiteral(" IN (3140,3150,3160)");
    if (tem1) return col(a1, "FONRO") + QStringLiteral(" IN (3140,3150,3160)");
    return {};
  }
  // Outside MT and RS only one alias is tested, the second when both are given. The EV registry is
  // consulted only for the second alias.
  const QString x = tem2 ? a2 : a1;
  if (branco(x)) return {};
  QString t = V(x);
  if (tem2) t += QStringLiteral(" OR ") + E(x);
  if (FEstado == u"RN") t += QStringLiteral(" OR (") + col(x, "FONCODIGO") + QStringLiteral(" = '919')");
  if (FEstado == u"SP") t += QStringLiteral(" OR (") + col(x, "VINGRUPO") + QStringLiteral(" = '312')");
  return t;
}

QString TFiltrosFonte::covidEmendas(int item, const QString& x) const {
  if (branco(x)) return {};
  // Delegates to the education and health set, so item 0 also gets the sources that set adds from
  // 2022.
  if (item == 0) return ensinoSaude(4, x);
  if (item == 1) return col(x, "COMPFR_STN") + QStringLiteral(" = '3110'");
  if (item == 2) return col(x, "COMPFR_STN") + QStringLiteral(" = '3120'");
  return {};
}

// The source tests per item without function or subject. Items 4 and 6 can return open OR chains,
// which the public methods bracket before use.
QString TFiltrosFonte::ensinoSaude(int item, const QString& x) const {
  if (branco(x)) return {};
  const int ano = FAno;
  switch (item) {
    case 0:
      if (ano < 2022) return fonteOuCom(x, "_.111", "_.001", col(x, "TIPO_MSC") + QStringLiteral(" = 'ED'"));
      return fontes(x, {"_.500", "_.502", "_.503"}) + QStringLiteral(" AND ") + col(x, "COMPFR_STN") +
             QStringLiteral(" = '1001'");
    case 1:
      if (ano < 2022)
        return fontes(
            x, {"_.120", "_.121", "_.122", "_.123", "_.124", "_.125", "_.130", "_.140", "_.150", "_.190"});
      return fontes(x, {"_.550", "_.551", "_.552", "_.553", "_.569", "_.570", "_.571", "_.572", "_.574",
                        "_.573", "_.599"});
    case 2:
      if (ano < 2021) return fontes(x, {"_.112", "_.114", "_.116.0060", "_.117.0060"});
      if (ano == 2021)
        return fontes(x, {"_.112", "_.114", "_.116.0060", "_.117.0060", "_.118", "_.129.0060"});
      // From 2022 items 2 and 3 split the prefix _.54 between them: 1070 falls here, and
      // everything else, null included, falls to item 3 through its COALESCE.
      return col(x, "FONTE_STN") + QStringLiteral(" LIKE '_.54%' AND ") + col(x, "COMPFR_STN") +
             QStringLiteral(" = '1070'");
    case 3:
      if (ano < 2021) return fontes(x, {"_.113", "_.115", "_.116.0040", "_.117.0040"});
      if (ano == 2021)
        return fontes(x, {"_.113", "_.115", "_.116.0040", "_.117.0040", "_.119", "_.129.0040"});
      return col(x, "FONTE_STN") + QStringLiteral(" LIKE '_.54%' AND ") + coalesceCompfr(x, "<> 1070");
    case 4: {
      QString t;
      // Tests the number itself, without the fonro lookup that F() makes for 77000 and 80000.
      if (FEstado == u"MT")
        t = col(x, "FONRO") + QStringLiteral(" IN (72000,73000,74000,75000,76000,77000,80000)");
      else if (FEstado == u"RS")
        t = col(x, "FONRO") + QStringLiteral(" IN (3140,3150,3160)");
      else if (FEstado == u"SP")
        t = V(x) + QStringLiteral(" OR ") + col(x, "VINGRUPO") + QStringLiteral(" = '312'");
      else if (FEstado == u"RN")
        t = V(x) + QStringLiteral(" OR ") + col(x, "FONCODIGO") + QStringLiteral(" = '919'");
      else
        t = V(x);
      // From 2022 the sources _.602 and _.603 count in every state besides the state's own test.
      // The inner brackets keep that test whole, as it may already contain an OR.
      if (ano >= 2022)
        t = QStringLiteral("((") + t + QStringLiteral(") OR ") + col(x, "FONTE_STN") +
            QStringLiteral(" LIKE '_.602%' OR ") + col(x, "FONTE_STN") + QStringLiteral(" LIKE '_.603%')");
      return t;
    }
    case 5: {
      const QString sd = col(x, "TIPO_MSC") + QStringLiteral(" = 'SD'");
      if (ano < 2020) return fonteOuCom(x, "_.211", "_.001", sd);
      if (ano <= 2021) return fonteOuCom(x, "1.211", "1.001", sd);
      return fontes(x, {"1.500", "1.502", "1.503"}) + QStringLiteral(" AND ") + coalesceCompfr(x, "= 1002");
    }
    case 6: {
      const QString fonte = col(x, "FONTE_STN");
      if (ano < 2020) return fontes(x, kL9);
      if (ano <= 2021)
        return fontes(x, kL9) + QStringLiteral(" OR ") + fonte + QStringLiteral(" LIKE '2.211%' OR ") +
               fonte + QStringLiteral(" LIKE '_.560%' OR (") + fonte +
               QStringLiteral(" LIKE '2.001%' AND COALESCE(") + col(x, "TIPO_MSC") +
               QStringLiteral(", 'N') = 'SD')");
      // The 2.5xx sources marked 1002 count here, while item 5 takes the 1.5xx ones with the same
      // marking.
      return fontes(x, {"_.622", "_.621", "_.600", "_.601", "_.631", "_.632", "_.633", "_.634", "_.635",
                        "_.659", "_.707"}) +
             QStringLiteral(" OR (") + fontes(x, {"2.500", "2.502", "2.503"}) +
             QStringLiteral(" AND COALESCE(") + col(x, "COMPFR_STN") + QStringLiteral(", '0') = '1002')");
    }
    case 7:
      if (ano < 2022)
        return col(x, "CONTA") + QStringLiteral(" IS NOT NULL AND ") +
               fontes(x, {"_.001", "_.090", "_.910"}) + QStringLiteral(" AND COALESCE(") +
               col(x, "TIPO_MSC") + QStringLiteral(", 'N') = 'N'");
      return col(x, "CONTA") + QStringLiteral(" IS NOT NULL AND ") + fontes(x, {"_.50_", "_.880"}) +
             QStringLiteral(" AND COALESCE(") + col(x, "COMPFR_STN") + QStringLiteral(", '0') = '0'");
    default:
      return {};
  }
}

// The column and codes depend on the state; a state not listed gets an empty text, meaning no
// filter. The result skips resultado(), but carries its own brackets and a space on each side for
// pasting into a larger condition.
QString TFiltrosFonte::FiltroRecursoLivre(const QString& Alias) const {
  const QString& e = FEstado;
  auto cast = [&](const char* coluna, const char* valores) {
    // Comparing as integers makes padding irrelevant: a code stored as "0001" equals 1, and the
    // listed 00 and 000 both mean 0. The column must hold numeric text for the cast to succeed.
    return QStringLiteral(" ( CAST(") + col(Alias, coluna) + QStringLiteral(" AS INTEGER) IN (") +
           QLatin1String(valores) + QStringLiteral(") ) ");
  };
  if (e == u"BA") return cast("FONCODIGO", "0,01");
  if (e == u"CE") return cast("FONCODIGO", "1");
  if (e == u"MT" || e == u"MS") return cast("FONCODIGO", "0,1");
  if (e == u"PA") return cast("FONGRUPO", "1,3");
  if (e == u"PI" || e == u"RR") return cast("FONGRUPO", "1,901");
  if (e == u"SP") return cast("FONGRUPO", "1,4,91,94");
  if (e == u"RS") return cast("FONCODIGO", "0001,0020");
  if (e == u"MG") return cast("VINGRUPO", "000,001");
  if (e == u"AM") return cast("FONCODIGO", "010");
  if (e == u"AP" || e == u"MA" || e == u"RO") return cast("FONCODIGO", "00,01");
  if (e == u"RN") return cast("FONCODIGO", "00,000");
  if (e == u"PB") return cast("FONCODIGO", "00,001,111");
  if (e == u"RJ") return cast("FONCODIGO", "0,00,11");
  if (e == u"TO") return cast("FONCODIGO", "00");
  // Codes 0, 5, 16, 17 and 89 are enough by themselves; 90 to 93 also need one of three VINGRUPO
  // values, compared as text, so their leading zero matters.
  if (e == u"GO")
    return QStringLiteral(
               " ((CAST(%1 AS INTEGER) IN (0,5,16,17,89)) OR  (CAST(%1 AS INTEGER) IN (90,91,92,93) AND %2 "
               "IN ('024','028','032'))) ")
        .arg(col(Alias, "FONCODIGO"), col(Alias, "VINGRUPO"));
  return {};
}
