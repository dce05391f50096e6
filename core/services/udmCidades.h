// TdmCidades (unit udmCidades, global dmCidades): the registry of client
// cities (CIDADES.FDB) kept on the server by installations without a shared
// network folder. Creating the module only prepares the connection; the
// registry is connected, created when missing, read and written when its
// operations are called. A module that is not connected writes nothing.
#pragma once

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/CaminhosKALO.h"

#include <QObject>
#include <QString>

class TdmCidades : public QObject {
  Q_OBJECT

 public:
  explicit TdmCidades(TContextoCaminhos contexto = ContextoCaminhosPadrao(), QObject* parent = nullptr);
  ~TdmCidades() override;

  TFDConnection conCIDADES;
  TFDQuery qrCidades;
  TFDQuery sqlCidades;     // SELECT NOME, LOG FROM CIDADES ORDER BY NOME
  TFDQuery sqlAuxCidades;  // column check of the LOG column
  bool conexaoOK = false;
  int Erros = 0;

  // Connects when KALO.INI asks for the registry ([KALO]
  // SEM_COMPARTILHAMENTO_REDE and [KALO_CIDADES] Usa both "S"); a failure
  // leaves it disconnected.
  void conexaoCIDADES();
  bool Verifica_BDCIDADES(const QString& Servidor);
  // Registers the city once (the first registration's log text stays) or,
  // with excluir, removes it.
  bool salvaNoBancoCIDADES(const QString& valorNome, bool excluir);
  bool apagarCidadesDoBanco();

  void conCIDADESBeforeConnect();
  void conCIDADESAfterConnect();

 private:
  QString leIni(const QString& secao, const QString& chave) const;
  bool grava(const QString& sql, const QString& nome, const QString& log);

  TContextoCaminhos FContexto;
};

extern TdmCidades* dmCidades;
