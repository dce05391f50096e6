// Data access of the PCASP engine over the program's own Firebird layer.
#include "chart/uTPCASPDataKALO.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

namespace {

TDataPacket executa(TFDConnection& conexao, const QString& sql, const QVariantMap& parametros) {
  if (!conexao.Connected()) conexao.Open();
  TFDQuery q(&conexao, TFDQuery::Kind::Released);
  q.setSQL(sql);
  for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
    q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  TDataPacket dados;
  for (int i = 0; i < q.FieldCount(); ++i) dados.fields.append(q.Fields(i).Def());
  for (; !q.Eof(); q.Next()) {
    TPacketRow linha;
    linha.values.reserve(q.FieldCount());
    linha.present.reserve(q.FieldCount());
    for (int i = 0; i < q.FieldCount(); ++i) {
      const bool nulo = q.Fields(i).IsNull();
      linha.values.append(nulo ? QVariant() : q.Fields(i).Value());
      linha.present.append(!nulo);
    }
    dados.rows.append(std::move(linha));
  }
  q.Close();
  return dados;
}

}  // namespace

TPCASPDataKALO::TPCASPDataKALO(TFDConnection& Fdconexao, TFDConnection& FdconexaoPCASP)
    : _conexao(Fdconexao), _conexaoPCASP(FdconexaoPCASP) {}

TDataPacket TPCASPDataKALO::RetornaDadosPCASP(const QString& sql, const QVariantMap& parametros) {
  return executa(_conexaoPCASP, sql, parametros);
}

TDataPacket TPCASPDataKALO::RetornaDados(const QString& sql, const QVariantMap& parametros) {
  return executa(_conexao, sql, parametros);
}

void TPCASPDataKALO::Desconecta() {
  // A connection that holds someone's open work stays as it is: closing it
  // would end that work.
  _conexao.CloseIfIdle();
  _conexaoPCASP.CloseIfIdle();
}
