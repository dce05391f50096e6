// Column sets of the Voded court, as tables of rows.
#include "chart/states/CamposContaCorrenteBA.h"

#include <initializer_list>
#include <vector>

#include "chart/uTPCASPClasses.h"

namespace {

// A row of a year range: the detail types it serves and their columns in the order of the answer.
// The names stay unqualified because both modes use them: "A" returns them as they are, and
// listaSelect adds the table name for "S".
struct Linha {
  std::vector<int> tipos;
  QStringList colunas;
  bool expressaoISF = false;  // the ISF column reads the chart's indicator when the line has none
};

const QStringList kOrcamento = {"UG",       "BALCO",    "CDCATEC",     "CODLO",      "UO",
                                "UE",       "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV",
                                "FONGRUPO", "VINGRUPO", "VINCODIGO"};
const QStringList kBanco = {"UG", "BALCO", "BANCO", "AGENCIA", "DVAGENCIA", "CONTA_XML", "DVCONTA_XML"};
const QStringList kCredor = {"UG", "BALCO", "FORN_TIPO", "FORN_IDENT"};
const QStringList kFonte = {"UG", "BALCO", "FONGRUPO", "VINGRUPO", "VINCODIGO"};
const QStringList kReceitaFonte = {"UG", "BALCO", "CODRE", "FONGRUPO", "VINGRUPO", "VINCODIGO"};
const QStringList kFicha = {"UG", "BALCO", "FICHA_DES"};

// The base comes by value, so the shared lists stay as they are and the extras go at the end.
// mais(kReceitaFonte, {"MES"}) gives the six columns of kReceitaFonte and then MES.
QStringList mais(QStringList base, std::initializer_list<const char*> extras) {
  for (const char* e : extras) base << QString::fromLatin1(e);
  return base;
}

// Exercises up to 2015 (type 8 of 2014 and 2015 apart).
const std::vector<Linha>& faixa1() {
  // Built on the first call and kept until the program ends, so the row pointers that procura
  // hands out stay valid. Each type stands in one row only; if it were repeated, the first row
  // would win.
  static const std::vector<Linha> k = {
      {{0}, {"UG", "BALCO", "ISF"}, true},
      {{1}, kFonte},
      {{2}, kBanco},
      {{3}, kCredor},
      {{4}, {"UG", "BALCO", "CODRE"}},
      {{5}, kReceitaFonte},
      {{6}, mais(kReceitaFonte, {"MES"})},
      {{7, 27}, kOrcamento},
      {{8}, mais(kOrcamento, {"DATA_XML"})},
      {{19},
       {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT",
        "AD_PERIODO"}},
      {{20, 21},
       {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC", "FORN_TIPO", "FORN_IDENT"}},
      {{22, 23, 24}, {"UG", "BALCO", "ANO_CONV", "NUMCONV", "DATA_XML", "FORN_TIPO", "FORN_IDENT"}},
      {{25}, {"UG", "BALCO", "ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT"}},
      {{28}, {"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}},
      {{29}, {"UG", "BALCO", "CODLO", "UO", "UE", "DATA_XML", "ANO_DOC", "NDOC"}},
      {{30}, {"UG", "BALCO", "ORGAORECEBEDOR"}},
      {{31},
       {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "FONGRUPO", "VINGRUPO",
        "VINCODIGO"}},
      {{32}, {"UG", "BALCO", "ORGAOCONCESSOR"}},
      {{33}, mais(kFonte, {"ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES"})},
      {{34}, mais(kFonte, {"ORGAOCONCESSOR", "ORGAORECEBEDOR", "MES", "ANO_DOC", "CODCONTRIBUICAO"})},
      {{35}, mais(kFonte, {"ANO_CONTRATO", "NUMCONTRATO", "FORN_TIPO", "FORN_IDENT", "DATA_XML"})},
      {{99}, kFicha},
  };
  return k;
}

// Takes the place of the type 8 row of faixa1 for 2014 and 2015, with NUMEROATO and TIPOATO after
// DATA_XML.
const Linha& tipo8De2014() {
  static const Linha k = {{8}, mais(kOrcamento, {"DATA_XML", "NUMEROATO", "TIPOATO"})};
  return k;
}

// Exercises from 2016.
const std::vector<Linha>& faixa2() {
  // The numbers do not carry over from faixa1: the ISF set is type 0 there and type 1 here, and
  // type 8 changes from the budget columns to the document ones. A number without a row, such as
  // 12, gets no answer.
  static const std::vector<Linha> k = {
      {{1}, {"UG", "BALCO", "ISF"}, true},
      {{2}, kBanco},
      {{3}, kFonte},
      {{4}, kOrcamento},
      {{5, 17, 18}, kReceitaFonte},
      {{6, 7}, kCredor},
      {{8}, {"UG", "BALCO", "CODLO", "UO", "UE", "NDOC", "ANO_DOC"}},
      {{9}, {"UG", "BALCO", "FONGRUPO", "ISF"}},  // the line's own ISF here
      {{10, 11}, {"UG", "BALCO", "FONGRUPO"}},
      {{14}, {"UG", "BALCO", "CDFUNCAO", "CDSUBFUNCAO", "CDPROGRAMA", "CDPROJATIV", "EXERC_COMPET"}},
      {{99}, kFicha},
  };
  return k;
}

const Linha* procura(const std::vector<Linha>& faixa, int tipo) {
  for (const Linha& l : faixa)
    for (int t : l.tipos)
      if (t == tipo) return &l;
  return nullptr;
}

// Type 0 of faixa1 becomes CONDIA_TCE.UG, CONDIA_TCE.BALCO and then the engine's ISF expression,
// which goes in without the table prefix. Where the flag is off, as in type 9 from 2016, ISF is
// qualified like the other columns.
QString listaSelect(const Linha& l) {
  QStringList itens;
  for (const QString& c : l.colunas)
    itens << ((l.expressaoISF && c == u"ISF") ? QString::fromLatin1(ConjuntosContaCorrente::kExpressaoISF)
                                              : QStringLiteral("CONDIA_TCE.") + c);
  return itens.join(u',');
}

}  // namespace

// Resultado is written only when the type has a row and the mode is exactly "A" or "S". In the
// other cases it keeps the value the caller passed in.
void TCamposContaCorrenteBA::CamposContaCorrente(const TContextoContaCorrente& motor, int Tipo,
                                                 const QString& Modo, QVariant& Resultado) const {
  const int ano = RegrasPCASP::Ano(motor.Exercicio);
  const Linha* linha = nullptr;
  if (ano > 2015) {
    linha = procura(faixa2(), Tipo);
  } else {
    linha = procura(faixa1(), Tipo);
    // Runs after the lookup so that it can override the row found: type 8 of 2013 keeps the faixa1
    // row, while 2014 and 2015 get the longer one.
    if (Tipo == 8 && ano > 2013) linha = &tipo8De2014();
  }
  if (!linha) return;
  // "A" answers with a QStringList and "S" with one comma-joined QString, so the type held by the
  // QVariant depends on the mode.
  if (Modo == u"A") Resultado = linha->colunas;
  if (Modo == u"S") Resultado = listaSelect(*linha);
}

// The engine finds the Voded set by its plan state; the linker keeps this
// object (see CMakeLists.txt) so that linking the library is enough.
extern "C" void kalo_registra_conjuntos_estados() { RegistraConjuntosContaCorrenteEstados(); }

void RegistraConjuntosContaCorrenteEstados() {
  ConjuntosContaCorrente::Registra(QStringLiteral("BA"), std::make_shared<TCamposContaCorrenteBA>());
}

namespace {
// The comma operator gives the void call a value, which lets the registration run as part of
// initialising this constant.
const bool kRegistrado = (RegistraConjuntosContaCorrenteEstados(), true);
}
