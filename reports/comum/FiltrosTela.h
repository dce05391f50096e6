// The filter records of the year-end demonstratives: what the annex list
// hands a module before its print. Dates are "dd.mm.yyyy" texts; an empty
// Entidade means all entities (the consolidated choice); the Regiao flags say
// which signature blocks print and LblCons whether the mark "CONSOLIDADO"
// prints. The Metadados flags are carried and read by none of the modules.
// Six layouts exist; each module uses one.
#pragma once

#include <QString>

struct TFiltroTelaA {
  QString Entidade, DataInicial, DataFinal;
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false, LblCons = false, MetadadosBA = false;
};

struct TFiltroTelaB {
  QString Entidade, DataFinal;
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false, LblCons = false, MetadadosBA = false;
};

struct TFiltroTelaC {
  QString Entidade;
  bool Metadados = false, lblCons = false;
  QString DataInicial, DataFinal;
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;
};

struct TFiltroTelaD {
  QString Entidade;
  bool MetadadosBA = false, lblCons = false;
  QString DataInicial, DataFinal;
  bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;
};

struct TFiltroTelaE {
  QString Entidade, DtIni, DtFim;
  bool lblCons = false, MetaDados = false;
};

struct TFiltroTelaF {
  QString Entidade, DataInicial, DataFinal;
  bool lblCons = false, MetaDados = false, RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;
};

// What the common frame of a print reads of any of the records.
struct TDadosMoldura {
  QString Entidade, DataInicial, DataFinal;
  bool Regioes[3] = {false, false, false};  // left, centre, right
  bool Consolidado = false;
};

inline TDadosMoldura Moldura(const TFiltroTelaA& f) {
  return {f.Entidade, f.DataInicial, f.DataFinal, {f.RegiaoEsq, f.RegiaoCen, f.RegiaoDir}, f.LblCons};
}
inline TDadosMoldura Moldura(const TFiltroTelaB& f) {
  return {f.Entidade, {}, f.DataFinal, {f.RegiaoEsq, f.RegiaoCen, f.RegiaoDir}, f.LblCons};
}
inline TDadosMoldura Moldura(const TFiltroTelaC& f) {
  return {f.Entidade, f.DataInicial, f.DataFinal, {f.RegiaoEsq, f.RegiaoCen, f.RegiaoDir}, f.lblCons};
}
inline TDadosMoldura Moldura(const TFiltroTelaD& f) {
  return {f.Entidade, f.DataInicial, f.DataFinal, {f.RegiaoEsq, f.RegiaoCen, f.RegiaoDir}, f.lblCons};
}
// The public-availability declaration takes its signature flags from the
// annex list itself.
inline TDadosMoldura Moldura(const TFiltroTelaE& f, const bool regioes[3]) {
  return {f.Entidade, f.DtIni, f.DtFim, {regioes[0], regioes[1], regioes[2]}, f.lblCons};
}
inline TDadosMoldura Moldura(const TFiltroTelaF& f) {
  return {f.Entidade, f.DataInicial, f.DataFinal, {f.RegiaoEsq, f.RegiaoCen, f.RegiaoDir}, f.lblCons};
}
