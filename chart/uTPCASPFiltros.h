// Standard filters of sources of funds (unit uTPCASP): the SQL conditions by
// which the reports select the expense rows of a purpose (education with own
// resources, Fundeb, health, COVID-19, non-earmarked resources, federal
// parliamentary amendments), by state and exercise year, for the table
// aliases the caller names. The texts hold only the caller's aliases and
// fixed fragments; they run no query.
//
// A blank alias is written as no alias at all (the bare column), and a
// condition whose only alias is blank is not built: a reference that starts
// with a point would break the caller's query, and an unqualified column
// inside the COVID subqueries would bind to the subquery's own table.
#pragma once

#include <QString>

#include "chart/uIPCASP.h"

class TFiltrosFonte {
 public:
  // Estado as stored (two upper-case letters); ano the exercise year.
  TFiltrosFonte(QString estado, int ano) : FEstado(std::move(estado)), FAno(ano) {}

  // Modo 0 to 15: that standard filter; 16: the OR of the ticked items of a
  // check-list box or of the numbers of a list; 17: fills the box with the
  // sixteen captions. "(" + condition + ")", or empty.
  QString FiltroPadronizado(const QString& Alias1, const QString& Alias2, int Modo,
                            const TListaFiltros& Lista = {}) const;
  // Modo 0 to 7: one item; 8: the OR of the ticked items; 9: fills the box.
  QString FiltroEnsinoSaude(const QString& Alias, int Modo, const TListaFiltros& Lista = {}) const;
  // Modo 0 to 2: one item; 3: the OR of the ticked items; 4: fills the box.
  QString FiltroCovidEmendas(const QString& Alias, int Modo, const TListaFiltros& Lista = {}) const;
  // Non-earmarked resources of the state; empty for the states without one.
  QString FiltroRecursoLivre(const QString& Alias) const;

  static QString ItemEnsinoSaude(int i);   // captions of FiltroEnsinoSaude
  static QString ItemCovidEmendas(int i);  // captions of FiltroCovidEmendas

 private:
  QString padrao(int filtro, const QString& a1, const QString& a2) const;
  QString ensinoSaude(int item, const QString& x) const;
  QString covidEmendas(int item, const QString& x) const;
  QString covid(int filtro, const QString& a1, const QString& a2) const;

  QString FEstado;
  int FAno;
};
