// The basic registers, the budget structure, the budget and the assets as
// the exercises up to 2022 write them: the sources of funds of FONCODIGO,
// the chart of accounts without the financial indicator and with the entry
// flag of the chart, the revenue items of the revenue table, and the fuel
// codes of the fleet. The other layouts of these groups are written as
// in the current exercise; the appropriations read the sheet's source of
// funds as the profile says (TSigaPerfil::FonteCodigoUnico).
#include "siga/layouts/anteriores/VariantesAnteriores.h"

#include <stdexcept>

#include "siga/engine/SigaContexto.h"
#include "siga/engine/SigaLayout.h"
#include "siga/layouts/SigaEscritores.h"

namespace siga::anteriores {

namespace {

using F = TSigaFormato;

// The field of the current table that a variant changes; a table that no
// longer has it is a fault of the program, not of the data.
std::vector<TSigaCampo>::iterator campoDe(TSigaLayout& l, const char* conteudo) {
  for (auto it = l.Campos.begin(); it != l.Campos.end(); ++it)
    if (it->Conteudo == QLatin1String(conteudo)) return it;
  throw std::logic_error(std::string("campo sem lugar no leiaute ") + l.Arquivo.toStdString() + ": " +
                         conteudo);
}

// The 2022 generator tests its own exercise; the older one the exercise of
// the database.
int exercicioTestado(const TSigaContexto& r) {
  return r.perfil().Exercicio > 0 ? r.perfil().Exercicio : r.ExercicioDaGeracao();
}

// ---------------------------------------------------------------- sources of funds

void fonte(TSigaLayout& l, const TSigaContexto&) {
  // Every source of the table, whatever entity uses it.
  l.Consulta = [](const TSigaContexto&) {
    return QStringLiteral(
        "SELECT FONCODIGO AS FONTE, FONCODIGODESC AS FONTEDESC FROM FONCODIGO ORDER BY FONCODIGO");
  };
}

// ---------------------------------------------------------------- chart of accounts

// The bank accounts carry their one source code (the profile's model of the
// source of funds) in the source field; the chart says itself whether an
// account takes entries.
void contaCont(TSigaLayout& l, const TSigaContexto&) {
  // The current layout's query step also loads the court's chart that the
  // sequence field reads (the profile names the file and its key).
  l.Consulta = [atual = l.Consulta](const TSigaContexto& r) {
    atual(r);
    return TSigaEscritores::ConsultaContaCont(
        r, QStringLiteral("CASE WHEN PLA.ESCRITURACAO = 'S' THEN '1' ELSE '2' END"));
  };
  // No financial/permanent indicator: 34 blanks before the court sequence.
  *campoDe(l, "financial or permanent indicator") = brancos(QStringLiteral("reserved"), 1);
}

// ---------------------------------------------------------------- revenue items

void espRec(TSigaLayout& l, const TSigaContexto& run) {
  l.Consulta = [](const TSigaContexto& r) {
    QString sql = QStringLiteral(
        "SELECT DISTINCT C.NOMRE, 1 AS RECEBELANC, CASE WHEN COALESCE(A.COD_TCE, '') <> '' THEN "
        "REPLACE(A.COD_TCE, '.', '') ELSE REPLACE(COALESCE(A.CODRE_ORIGEM, A.CODRE), '.', '') END AS CODRE "
        "FROM RECTAB A LEFT JOIN RECTAB C ON C.CODRE = A.CODRE_ORIGEM "
        "WHERE A.VALIDO = 'S' AND A.TIPO = 'A' AND SUBSTRING(A.CODRE FROM 1 FOR 4) <> '9999' ");
    // From 2018 on the deductions are items of their own.
    if (exercicioTestado(r) > 2017) sql += QStringLiteral("AND SUBSTRING(A.CODRE FROM 1 FOR 2) <> '97' ");
    return sql + QStringLiteral("ORDER BY 3");
  };
  *campoDe(l, "short code") =
      campo(QStringLiteral("revenue code (again)"), 12, F::Numero, QStringLiteral("CODRE"));
  // 2022 keeps four blanks where the current layout has the source; the
  // older exercises end the record after the entry flag.
  const auto fonte = campoDe(l, "source of funds");
  if (run.perfil().Exercicio == 2022)
    *fonte = brancos(QStringLiteral("reserved"), 4);
  else
    l.Campos.erase(fonte);
}

// ---------------------------------------------------------------- fleet

void frota(TSigaLayout& l, const TSigaContexto&) {
  *campoDe(l, "fuel") = calculado(QStringLiteral("fuel"), 2, F::Numero, [](const TSigaLinha& x) {
    const QString c = x.texto(QStringLiteral("COMBUSTIVEL")).trimmed();
    if (c == u"A") return QStringLiteral("02");
    if (c == u"D") return QStringLiteral("03");
    if (c == u"F") return QStringLiteral("05");
    return QStringLiteral("01");
  });
}

const TSigaVariante kVariantes[] = {
    {"Fonte.txt", &fonte},
    {"ContaCont.txt", &contaCont},
    {"EspRec.txt", &espRec},
    {"Frota.txt", &frota},
};

}  // namespace

std::span<const TSigaVariante> VariantesCadastro() { return kVariantes; }

}  // namespace siga::anteriores
