// The relation of the local accounts of CONPLA_TCE to the court's account
// list: each analytic account gets the court's code (CODIGO_TCE) and its
// sequential number (SEQ_TCE). The court's list is the client-dataset XML
// file of the exercise in the folder of the court tables, as the
// reference-table tool writes it (BA_PLANO_CONTAS_2023.XML from 2023 on,
// PLANO_CONTAS_2019_BA.XML before); the
// relation travels between installations as a client-dataset XML file with
// the fields BALCO, SIGFIS and SEQTCE. The relation window (UPlanoContas)
// drives this class; it shows no message itself.
#pragma once

#include <QString>
#include <QVector>

class TFDConnection;

struct TContaRelacao {
  QString BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, GRUPO;
  bool alterada = false;
  bool Sintetica() const { return TIPO == u"S"; }
};

struct TContaTCE {
  QString ANO, CODIGO, DESCRICAO, SEQ, TIPO;
};

class TRelacaoPlanoContas {
 public:
  // The file name of the court's list of the exercise.
  static QString ArquivoElenco(int exercicio);
  // A court account receives entries unless its TIPO is "N" (the lists of
  // 2023 on leave TIPO empty).
  static bool RecebeLancamento(const TContaTCE& c) { return c.TIPO.trimmed() != u"N"; }

  explicit TRelacaoPlanoContas(TFDConnection& conexao) : FConexao(conexao) {}

  // Every account of the chart (the opening list), or the accounts used in
  // the journal plus every synthetic account, only those still without a
  // sequential number when semRelacionamento.
  void CarregaTodas();
  void Carrega(bool semRelacionamento);
  QVector<TContaRelacao>& Contas() { return FContas; }
  const QVector<TContaRelacao>& Contas() const { return FContas; }

  // Loads the court's list; false when the file does not exist. Raises
  // EDatabaseError for a file that is not a client-dataset packet.
  bool CarregaElenco(const QString& arquivo);
  const QVector<TContaTCE>& Elenco() const { return FElenco; }
  const TContaTCE* ProcuraTCE(const QString& codigo) const;

  // The court code typed or chosen for a row: found, the row takes its
  // sequential number; not found, both relation fields are emptied (false).
  // An empty code empties the sequential number.
  bool DefineCodigo(int linha, const QString& codigo);

  // Writes the related rows to the relation file (complete or not at all).
  // Raises std::runtime_error with the Portuguese reason.
  void Exporta(const QString& arquivo) const;
  // Takes the relation of every file row whose account is in the list; the
  // changes stay pending until Salva. Returns the rows changed, -1 when the
  // list or the file has no rows; *naoEncontradas counts the court codes
  // that the list of the court lacks.
  int Importa(const QString& arquivo, int* naoEncontradas = nullptr);
  bool Pendente() const;
  // Writes the pending changes in one transaction; nothing on an error.
  int Salva();
  // Adds to the chart, in one transaction, every account of the court's list
  // whose code without separators is no BALCO yet (analytic when it
  // receives entries, else synthetic); returns how many. Nothing on an
  // error, which reaches the caller.
  int ImportaElenco();

 private:
  void carrega(const QString& sql);

  TFDConnection& FConexao;
  QVector<TContaRelacao> FContas;
  QVector<TContaTCE> FElenco;
};
