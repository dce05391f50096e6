// A state's account-detail column set written as a table: blocks chosen by
// the exercise year, rows chosen by the detail type, one cell per mode, and
// the points where the year is read. One engine reads every state's table
// (the Estado*.cpp files of this folder) and the MSC fragments (TabelaMSC*.cpp).
//
// The table text, line by line ("#" begins a comment):
//
//   ano inicio            the year is converted before anything else (without
//                         it, only where a block, row or cell needs it)
//   fim N, inicio N       blanks that end and begin the text cells that
//                         follow (default 0)
//   sep MODE TEXT         what joins the items of MODE's texts (default ","; in
//                         double quotes to keep blanks at its ends)
//   moldura MODE "ANTES" "DEPOIS"
//                         what stands before and after the items of MODE's
//                         texts, in place of the blanks of "inicio" and "fim"
//   rotulo NAME TEXT      [NAME] inside an item stands for TEXT (in double
//                         quotes to keep blanks at its ends); $FONTE
//                         inside TEXT is the engine's source-of-funds
//                         expression at the time of the call
//   bloco COND [como COND2] [limpa]
//                         a block of rows taken when COND holds (COND:
//                         "..2015", "2016..", "2021..2022", "=2015" for text
//                         equality, "*" when no other block holds); "como"
//                         starts from the rows
//                         of the block COND2; "limpa" empties the result
//                         before the row is chosen
//   sem TYPES             drops the rows of TYPES that "como" brought
//   tipo TYPES [ano entrada|apos-A|depois]
//                         a row for TYPES ("7 27", "22-24", "*" for any):
//                         "entrada" reads the year on entering the row,
//                         "apos-A" after the mode "A" was answered, "depois"
//                         assigns the cell without year first and reads the
//                         year after it (a matching later cell then wins)
//   MODE[@COND] CELL      the answer of MODE (only for the years of COND)
//
// A cell is a list of items separated by commas, optionally beginning with
// "^N" and ending in "~N" (N blanks at its start or end instead of the
// defaults), or one text in double
// quotes taken as it stands. A bare column name is qualified with
// "CONDIA_TCE."; "!NAME" stands unqualified; an item whose first word holds a
// point, a parenthesis or a label stands as written; "NAME AS X" and
// "NAME X" qualify NAME only. "=" is the list of the row's "A" cell, "=S" (or
// any other mode) that mode's cell; "= | A, B => C, D | E =>" then replaces
// the consecutive items A, B by C, D and drops E. "=S -AS" is the finished
// text of the mode S without the aliases of its expressions.
//
// "${NAME}" in a text is a marker: at the time of the call it is replaced by
// what the caller's Marcador gives for NAME (the marker is built when the
// text is asked for, so a text without markers never calls it).
#pragma once

#include <QString>
#include <QStringList>
#include <climits>
#include <functional>
#include <vector>

#include "chart/uTPCASPContaCorrente.h"

class TConjuntoTabelado : public IConjuntoContaCorrente {
 public:
  // Reads a table; a table that does not follow the grammar above raises
  // std::logic_error naming the state and the line.
  TConjuntoTabelado(const QString& estado, const char* tabela);

  void CamposContaCorrente(const TContextoContaCorrente& motor, int Tipo, const QString& Modo,
                           QVariant& Resultado) const override;

  // Every answer text of the table, with `fonte` as the source-of-funds
  // expression: for the checks that prepare them on a database.
  struct Texto {
    QString bloco, modo;
    int tipo = 0;
    QString texto;
  };
  std::vector<Texto> Textos(const QString& fonte) const;
  // The same, with the markers given by `marcador`.
  std::vector<Texto> Textos(const QString& fonte,
                            const std::function<QString(const QString&)>& marcador) const;

 private:
  struct Condicao {
    enum class Tipo { Sempre, Faixa, Texto } tipo = Tipo::Sempre;
    int de = INT_MIN, ate = INT_MAX;
    QString igual;
  };
  struct Celula {
    QString modo;
    bool comCondicao = false;
    Condicao condicao;
    bool lista = false;  // "A"-like: an array of names
    QStringList nomes;   // the names of a list
    QString texto;       // a text, with \x01 where the source expression goes
  };
  enum class AnoLinha { Nunca, Entrada, AposA, Depois };
  struct Linha {
    std::vector<int> tipos;
    bool qualquer = false;
    AnoLinha ano = AnoLinha::Nunca;
    std::vector<Celula> celulas;
  };
  struct Bloco {
    QString nome;
    Condicao condicao;
    bool limpa = false;
    std::vector<Linha> linhas;
  };

  QString estado_;
  bool anoInicio_ = false;
  std::vector<Bloco> blocos_;

  bool Vale(const Condicao& c, const QString& exercicio, int& ano, bool& anoLido) const;
  void Atribui(const Celula& c, const TContextoContaCorrente& motor, QVariant& Resultado) const;
  friend class LeitorTabela;
};
