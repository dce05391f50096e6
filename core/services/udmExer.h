// TdmExer (unit udmExer, global dmExer): the registry of exercise years that
// have a database (EXER.FDB), and the list of exercise years that windows
// offer (DirReList), taken from the registry, from the ARQ<year> folders or,
// failing both, from the databases that open.
#pragma once

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/CaminhosKALO.h"

#include <QObject>
#include <QString>
#include <QStringList>

class TdmExer : public QObject {
  Q_OBJECT

 public:
  explicit TdmExer(TContextoCaminhos contexto = ContextoCaminhosPadrao(), QObject* parent = nullptr);
  ~TdmExer() override;

  TFDConnection conEXER;
  TFDQuery qrExer;
  TFDQuery sqlExer;  // SELECT ANO FROM EXERCICIO ORDER BY ANO
  bool conexaoOK = false;
  int Erros = 0;
  // A folder that replaces [KALO] Caminho_Base_Dados; cleared whenever the
  // connection closes.
  QString caminhoConexaoPorCidade;
  // A year that replaces [KALO] Ano as the year of reference.
  QString _ExercicioAtual;

  // Connects when [KALO] SEM_COMPARTILHAMENTO_REDE is "S"; a failure leaves
  // it disconnected.
  void conexaoEXER();
  bool Verifica_BDEXER(const QString& Servidor);
  bool salvaNoBancoEXER(const QString& valorAno, bool excluir);
  // ASource is a folder and file mask ("/dados/ARQ*"); the year of reference
  // is listed only with incluiAnoAtual.
  void DirReList(const QString& ASource, QStringList& ADirList, bool incluiAnoAtual);
  static QString getBarra(const QString& s);

  void conEXERBeforeConnect();
  void fechaConexao();

 private:
  QString leIni(const QString& secao, const QString& chave) const;
  QStringList anosDoRegistro();
  static QStringList anosDasPastas(const QString& ASource);

  TContextoCaminhos FContexto;
};

extern TdmExer* dmExer;
