// TdmAuxiliar (unit UDMAuxiliar): the copy of the tenders' court codes from
// the previous exercise's database, silently at start-up
// (VerificacoesIniciais) and, started by the user from the tenders window,
// the copy of the court tender numbers (ImportaCODTCE). It lives only while
// one of its operations runs.
//
// Rows are matched by entity and tender (EMPRESA, PROCLIC and, for the
// stand-alone tenders, NLICITACAO) and updated by their own key, so a code
// never lands on another entity's tender.
#pragma once

#include <QString>
#include <functional>

class TFDConnection;

class TdmAuxiliar {
 public:
  // conexao: Tdm.Conexao; getConexaoAnterior: Tdm.getConexaoAnterior (null
  // when the previous exercise's database is not found).
  TdmAuxiliar(TFDConnection& conexao, std::function<TFDConnection*()> getConexaoAnterior);

  // The information box of ImportaCODTCE (the window gives Mensagem).
  std::function<void(const QString&)> Mensagem;

  // Copies nine court-code columns of CADLICITACAO and CADLIC where this
  // year's row has none. A column whose update fails is left as it was.
  void VerificacoesIniciais();

  // Copies the court numbers (CODTCE) of the stand-alone tenders into this
  // year's rows whose number is blank; true when rows were imported.
  bool ImportaCODTCE();

 private:
  void copiaColuna(TFDConnection& anterior, const QString& tabela, const QString& coluna, bool comNumero);

  TFDConnection& conexao_;
  std::function<TFDConnection*()> getConexaoAnterior_;
};
