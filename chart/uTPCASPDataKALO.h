// The data access of the PCASP engine (unit uTPCASPDataKALO): runs the
// engine's SELECTs on the exercise connection or on the PCASP reference
// connection that the main data module hands over, and returns the rows as a
// data packet. It holds no dataset between calls.
#pragma once

#include "chart/uIPCASP.h"

class TFDConnection;

class TPCASPDataKALO : public IPCASPDataAccess {
 public:
  // The main data module passes its Conexao and ConexaoPCASP; they must
  // outlive the data access.
  TPCASPDataKALO(TFDConnection& Fdconexao, TFDConnection& FdconexaoPCASP);

  TDataPacket RetornaDadosPCASP(const QString& sql, const QVariantMap& parametros) override;
  TDataPacket RetornaDados(const QString& sql, const QVariantMap& parametros) override;
  void Desconecta() override;

  TFDConnection& GetConexao() const { return _conexao; }
  TFDConnection& GetConexaoPCASP() const { return _conexaoPCASP; }

 private:
  TFDConnection& _conexao;
  TFDConnection& _conexaoPCASP;
};
