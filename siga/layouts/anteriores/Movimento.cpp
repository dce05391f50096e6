// The monthly layouts of commitments, payments, revenue and account
// movement as the exercises up to 2022 write them: the current layout's
// table with the fields those exercises did not have blank (2022) or left
// out (the older exercises), and the deduction code the older exercises
// report (the sheet's own source of funds is a knob of the profile).
#include "siga/layouts/anteriores/VariantesAnteriores.h"

#include "siga/engine/SigaContexto.h"
#include "siga/layouts/uLayoutsCampos.h"

namespace siga::anteriores {

namespace {

using siga_receita::codigoSemDeducao;

// The fields these exercises change are found by their name; a layout of
// the same file without them is left as it is.
TSigaCampo* procura(TSigaLayout& l, const char* conteudo) {
  const QString nome = QString::fromLatin1(conteudo);
  for (TSigaCampo& c : l.Campos)
    if (c.Conteudo == nome) return &c;
  return nullptr;
}

// 2022 keeps the width of a field the court added later and leaves it blank.
void emBranco(TSigaLayout& l, const char* conteudo) {
  if (TSigaCampo* c = procura(l, conteudo)) *c = siga::brancos(c->Conteudo, c->Largura);
}

// The generator of 2022, not the older one.
bool de2022(const TSigaContexto& run) { return run.perfil().Exercicio == 2022; }

// 2022 leaves the field blank; the older exercises do not have it.
void ausenteOuEmBranco(TSigaLayout& l, const TSigaContexto& run, const char* conteudo) {
  if (de2022(run))
    emBranco(l, conteudo);
  else if (TSigaCampo* c = procura(l, conteudo))
    l.Campos.erase(l.Campos.begin() + (c - l.Campos.data()));
}

// A fragment of the current layout's query that these exercises write
// otherwise.
void trocaNaConsulta(TSigaLayout& l, const char* de, QString para) {
  if (!l.Consulta) return;
  l.Consulta = [atual = l.Consulta, de = QString::fromLatin1(de), para](const TSigaContexto& r) {
    return atual(r).replace(de, para);
  };
}

// A deduction (97...) is reported as "1" and the code's characters 2 to 14,
// except in 2022, which reports it under the code of the revenue it reduces.
void codigoDaDeducao(TSigaLayout& l) {
  TSigaCampo* c = procura(l, "revenue code");
  if (!c) return;
  *c = siga::calculado(c->Conteudo, c->Largura, TSigaFormato::Numero, [](const TSigaLinha& x) {
    return codigoSemDeducao(x.texto(QStringLiteral("CODRE")).trimmed());
  });
}

// The source of funds is the sheet's own code (the profile's knob).
void empenho(TSigaLayout& l, const TSigaContexto&) { emBranco(l, "tracking code"); }

void recArrec(TSigaLayout& l, const TSigaContexto& run) {
  ausenteOuEmBranco(l, run, "tracking code");
  if (de2022(run) && run.ExercicioDaGeracao() > 2021) return;
  codigoDaDeducao(l);
  // Without the sheet it reduces, a deduction still reports its own code.
  if (!de2022(run)) trocaNaConsulta(l, " AND FICHA_DEDUZIDA IS NOT NULL", QString());
}

void estorRec(TSigaLayout& l, const TSigaContexto& run) { ausenteOuEmBranco(l, run, "tracking code"); }

void movConta(TSigaLayout& l, const TSigaContexto& run) {
  ausenteOuEmBranco(l, run, "financial or permanent indicator");
}

const TSigaVariante kVariantes[] = {
    {"Empenho.txt", &empenho},
    {"RecArrec.txt", &recArrec},
    {"EstorRec.txt", &estorRec},
    {"MovConta.txt", &movConta},
};

// The court's kinds of financial document of the suite's codes up to 2022;
// any other code is the court's "1".
const TSigaDePara kTipoDocFinan[] = {{"2", "1"}, {"3", "2"}, {"5", "3"}, {"6", "4"}};

}  // namespace

std::span<const TSigaVariante> VariantesMovimento() { return kVariantes; }

std::span<const TSigaDePara> TipoDocFinanAnterior() { return kTipoDocFinan; }

}  // namespace siga::anteriores
