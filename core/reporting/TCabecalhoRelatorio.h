// TCabecalhoRelatorio: the report-header and signer lookups of the main data
// module (Retorna_Entidade, Retorna_Cargo) and the logo dataset CdsLogo that
// the logo pipeline of the reports reads. The main data module does not
// carry them yet; the printing modules keep one of these beside it.
//
// Header data: an entity whose MNOME is 'T' prints its own name, address and
// CNPJ (and its own logo when it has one); every other entity prints the
// client's, with the client's logo (or a logo stored without entity).
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/data/DataSetProvider.h"
#include "core/data/FDQuery.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TCadCli;
class TFDConnection;
class Tdm;

class TCabecalhoRelatorio {
 public:
  TCabecalhoRelatorio(TFDConnection& conexao, TCadCli& cadCli);
  explicit TCabecalhoRelatorio(Tdm& dm);

  // Campo: "NOME", "ENDERECO" or "CNPJ" (any other: empty). Leaves CdsLogo
  // open on the logo to print.
  QString Retorna_Entidade(const QString& Campo, int Entidade);

  // Cargo: "AUTORIDADE", "CONTADOR", "TESOUREIRO", "FINANCAS", "ADMIN1",
  // "ADMIN2", "ADMIN3" (any other: the TABEMPRESA column named Campo);
  // Campo: "NOME", "CARGO" or "CPF". Entidade 0: the client's entity. Data:
  // "dd/mm/yyyy" or empty; CODLO: budget unit or empty.
  QString Retorna_Cargo(const QString& Cargo, const QString& Campo, int Entidade, const QString& Data = {},
                        const QString& CODLO = {});

  TClientDataSet CdsLogo{TClientDataSet::Kind::Plain};

 private:
  void abreLogo(const QString& sql, const std::function<void(TFDQuery&)>& bind);
  std::optional<QString> doPeriodo(const QString& tipo, const QString& campo, int entidade, const QDate& data,
                                   const QString& codlo, bool comUnidade);
  int dbCliente();

  TFDConnection& conexao_;
  TCadCli& cadCli_;
  TFDQuery qrLogo_;
  TDataSetProvider dspLogo_{&qrLogo_};
};
