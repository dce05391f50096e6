// Interfaces of the PCASP engine (unit uIPCASP): IPCASP, the questions that
// depend on the client's state and exercise under the national public-sector
// chart of accounts, and IPCASPDataAccess, through which the engine reads the
// PCASP reference database and the exercise database.
//
// Both are held by std::shared_ptr (the suite's reference-counted
// interfaces). The engine is implemented by TPCASP (uTPCASP.h), the data
// access by TPCASPDataKALO (uTPCASPDataKALO.h).
#pragma once

#include "core/data/DataPacket.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <string>

// The 27 states, in the order the engine's tables are indexed.
enum class TPCASPUF {
  UfAC, UfAL, UfAM, UfAP, UfBA, UfCE, UfDF, UfES, UfGO, UfMA, UfMG, UfMS, UfMT, UfPA,
  UfPB, UfPE, UfPI, UfPR, UfRJ, UfRN, UfRO, UfRR, UfRS, UfSC, UfSE, UfSP, UfTO,
};

// Position 0 to 26 of a state code in the order of TPCASPUF, -1 for any other
// text. Case is ignored.
int IndiceUF(const QString& uf);

// Errors the engine raises with a Portuguese text for the user.
class EPCASP : public std::exception {
 public:
  explicit EPCASP(QString mensagem) : mensagem_(std::move(mensagem)), utf8_(mensagem_.toStdString()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }
  const QString& Message() const { return mensagem_; }

 private:
  QString mensagem_;
  std::string utf8_;
};

// Reads for the engine. The SQL text is constant; every value goes in
// `parametros` (":UF" in the text, "UF" in the map) and is bound. The result
// holds the rows of the answer; database errors reach the caller.
class IPCASPDataAccess {
 public:
  virtual ~IPCASPDataAccess() = default;
  // A SELECT on the PCASP reference database (connected on demand).
  virtual TDataPacket RetornaDadosPCASP(const QString& sql, const QVariantMap& parametros) = 0;
  // A SELECT on the exercise database (connected on demand).
  virtual TDataPacket RetornaDados(const QString& sql, const QVariantMap& parametros) = 0;
  // Disconnects both databases; they connect again at their next use.
  virtual void Desconecta() = 0;
};

class IPCASP {
 public:
  virtual ~IPCASP() = default;

  // True when the PCASP is in force for the state and exercise.
  virtual bool UtilizaPCASP() = 0;
  // UtilizaPCASP, for the states PR, TO, RO, MT, AL, RS and PA only.
  virtual bool UtilizaPCASPEstado() = 0;
  // The state's plan is the standard plan (kept under "SP").
  virtual bool UtilizaPlanoPadrao() = 0;
  // The state codes under which the revenue, expense and plan tables are read.
  virtual QString UFReceita() = 0;
  virtual QString UFDespesa() = 0;
  virtual QString UFPlano() = 0;
  // The client's state and exercise use the 2018 structure of the chart.
  virtual bool UtilizaEstrutura2018() = 0;

  // Query fragments of the federal accounting matrix (MSC). No window of this
  // program asks for them; they raise EPCASP "não disponível".
  virtual QVariant CamposInformacaoMSC(int tipo, const QString& modo) = 0;
  virtual QVariant CamposInformacaoMSCTipoEntidade(int tipo, const QString& modo) = 0;

  // Copies this engine into pObj (a new engine when pObj is empty); the data
  // access is shared, the configuration copied, no query runs.
  virtual void Assign(std::shared_ptr<IPCASP>& pObj) = 0;
};
