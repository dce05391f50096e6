// The typed documents of the year-end demonstratives: the decrees of the
// financial programming and of the detailed expense table, the court-ordered
// debts, the percentages of the annual budget law, the public-availability
// declaration and the cash-and-banks conference term. Each is one client
// dataset kept in the suite's document store under its file name; one
// document holds the rows of every entity (EMPRESA; 0 for the consolidated
// choice) and is always stored whole, so that typing for one entity leaves
// the others' rows as they were. The budget law's percentages belong to the
// client database and have no entity.
// TDocumentoDigitado holds the rows and their rules; TFrmDocumentoDigitado
// (UFrmDocumentoDigitado.h) is the window over it.
#pragma once

#include "core/data/ClientDataSet.h"

#include <QDate>
#include <QString>
#include <vector>

class Tdm;

struct TCampoDocumento {
  const char* Nome;
  TFieldType Tipo;
  int Tamanho;
  const char* Titulo;  // grid column; null: not shown
};

struct TDescricaoDocumento {
  const char* Arquivo;
  std::vector<TCampoDocumento> Campos;
  const char* Titulo;       // the window's title bar
  const char* TituloGrade;  // null: no bar above the grid
  // Typing windows ("Digitar") have no edit mode: each entity types its one
  // row; the others edit with "Alterar"/"Incluir" and confirm or cancel.
  bool Digitacao = false;
  bool Incluir = true;
  bool Carregar = false;    // "Carregar Valor Balanço"
  bool PorEntidade = true;  // rows told apart by EMPRESA; else no entity bar
};

const TDescricaoDocumento& DocProgramacaoFinanceira();
const TDescricaoDocumento& DocDecretoQDD();
const TDescricaoDocumento& DocPrecatoriosJudiciais();
const TDescricaoDocumento& DocLeiOrcamentaria();
const TDescricaoDocumento& DocDisponibilidadePublica();
const TDescricaoDocumento& DocTermoConferencia();

class TDocumentoDigitado {
 public:
  // pasta: the folder of the document's name (empty: the data folder of
  // kind "D"), ending with a separator.
  TDocumentoDigitado(Tdm& dm, const TDescricaoDocumento& descricao, const QString& pasta = {});

  const TDescricaoDocumento& Descricao;
  TClientDataSet Cds{TClientDataSet::Kind::Plain};
  QString Entidade;  // "0" (or blank) for the consolidated choice

  QString Documento() const { return FPasta + QString::fromLatin1(Descricao.Arquivo); }
  int CodigoEntidade() const;
  // Creates the empty dataset; stores it when the document does not exist,
  // otherwise loads it (fields matched by name). The court-ordered debts of
  // an entity without rows get their two fixed rows, stored only with the
  // next confirmation.
  void Abre();
  // The record numbers of the entity's rows (of every row when the document
  // has no entity), in dataset order.
  QList<int> Linhas();
  QVariant Valor(int linha, const char* campo);
  void DefineValor(int linha, const char* campo, const QVariant& valor);
  // A new row of the entity; returns its line.
  int Inclui();
  void Exclui(int linha);
  // Stores the whole document; false after the store's message.
  bool Salva();

  // The court-ordered debts' balances at dataFinal from the journal of the
  // court's chart: the food-nature and the other debts, for the entity or,
  // consolidated, for every entity.
  static QString SqlBalanco(bool comEntidade);
  std::pair<Currency, Currency> LeBalanco(const QDate& dataFinal);
  // Sets BAL_PAT of the rows 1 and 2 of the entity.
  void CarregaBalanco(const QDate& dataFinal);

 private:
  void marcaEntidade();
  Tdm& FDm;
  QString FPasta;
};
