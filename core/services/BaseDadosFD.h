// TDmFD (unit BaseDadosFD, global DmFD): the data module of shared services
// created last at start-up. Its three connections follow the main data
// module's (exercise, previous exercise, PCASP reference) and connect when a
// routine first needs them. The routines save the pending changes of several
// client datasets in one transaction, read a module parameter, refresh the
// client record, copy a dataset and run a single command on a connection of
// its own.
//
// It lives in the services layer because it reads KALO.INI and the folder
// kinds and shows the one box of AtualizaCliente; the main data module (Tdm)
// stays below it.
#pragma once

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/FiltrosSQL.h"

#include <QList>
#include <QObject>
#include <QString>
#include <memory>

class Tdm;
class TClientDataSet;

// The client row as the suite's reports read it.
struct TCliente {
  QString CGC, CLNT1, CLNT2, CLNT3, CID, ENDERE, MEXER;
  int EMPRESA = 0;
  int NROSCRIPT = 0;
};

class TDmFD : public QObject {
  Q_OBJECT

 public:
  explicit TDmFD(Tdm& modulo, TContextoCaminhos contexto = ContextoCaminhosPadrao(),
                 QObject* parent = nullptr);
  ~TDmFD() override;

  TFDConnection FDCnx;          // exercise database
  TFDConnection FDCnxAnt;       // previous exercise's database
  TFDConnection FDCnxTcePcasp;  // PCASP reference database

  TFDQuery QRATUALIZA;
  TFDQuery cdsEmpresa;
  TFDQuery cdsCliente;
  TFDQuery cdsLogo;
  TFDQuery qryAux;
  TFDQuery FDQryTabEmpresaCadCli_consulta;

  TCliente FCliente;
  // The Firebird client library the program has loaded (the driver's vendor library).
  QString BibliotecaCliente;

  // Pending changes of every dataset on Conexao in one transaction; false
  // (nothing written, the pending changes kept) when a row was refused.
  bool SalvarQuery(TFDConnection& Conexao, const QList<TClientDataSet*>& Querys, int ApplyUpdates);
  // Every dataset in order, in one transaction per connection: a refused row
  // of any of them undoes them all.
  bool SalvarQuery(const QList<TClientDataSet*>& Querys, int ApplyUpdates, bool Silent);
  bool SalvarQuery(TClientDataSet& Query, int ApplyUpdates, bool Silent);
  bool SalvarFDQuery(const QList<TClientDataSet*>& Querys, bool Silent);

  // CONFIG_KALO value of the module and parameter (compared in upper case);
  // Padrao unless exactly one row matches.
  QString BuscaParametro(const QString& Modulo, const QString& Parametro, const QString& Padrao);
  void AtualizaCliente();
  bool CopyData(TClientDataSet& From, TClientDataSet& To);
  // A query on FDCnx (connected); the caller owns it.
  std::unique_ptr<TFDQuery> CriaFDQuery();
  // Runs the command (program text with bound values) on a connection of its
  // own, in its own transaction. A failed command is rolled back and its
  // error raised (EDatabaseError).
  void ExecDireto(const TComandoSQL& Comando, bool Log);
  bool AbreConexaoAnoAnterior(const QString& AnoANT, const QString& PathAnoANT, bool MostraMSG);

  // Connection events.
  void FDCnxBeforeConnect();
  void FDCnxAntBeforeConnect();
  void FDCnxTcePcaspBeforeConnect();
  void FDCnxAfterConnect(TFDConnection& conexao);

  // The exercise database as FDCnx reaches it (the main connection's, or
  // built from KALO.INI for the exercise Ano).
  QString BaseExercicio(const QString& baseModulo, int deslocamentoAno);

 private:
  QString leIni(const QString& secao, const QString& chave, const QString& padrao) const;
  void preparaConta(TFDConnection& c, const QString& database);
  bool salvaUma(TClientDataSet& Query, int ApplyUpdates);

  Tdm& FModulo;
  TContextoCaminhos FContexto;
};

// The one instance of the run (created last at start-up).
extern TDmFD* DmFD;
