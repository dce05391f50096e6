// TCadCli (unit classe.cadcli): the record of the current client database of
// the exercise database. It repairs the CADCLI columns it needs, caches the
// client's settings, tells whether the database has the multi-client
// structure (VERSAO.NROSCRIPT from 15344 on), builds the DB filter that the
// queries of the system append, sets the client database in the session
// context and reads module parameters (CONFIG_KALO). Created once by Tdm.
#pragma once

#include <QHash>
#include <QString>
#include <exception>
#include <functional>
#include <string>

class TFDConnection;

class ECadCliCampo : public std::exception {
 public:
  explicit ECadCliCampo(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }
  const QString& Message() const { return message_; }

 private:
  QString message_;
  std::string utf8_;
};

class TCadCli {
 public:
  // From this structure number on a database holds several client databases.
  static constexpr int kPrimeiraEstruturaDB = 15344;

  TCadCli(TFDConnection* _Conexao, int _db);
  ~TCadCli();
  TCadCli(const TCadCli&) = delete;
  TCadCli& operator=(const TCadCli&) = delete;

  void refreshConnection(int _db);
  void setContextoDB(TFDConnection* _Conexao);
  QString GetCampo(const QString& campo);
  void SetCampo(const QString& campo, const QString& valor);
  QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO);
  QString RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO);
  void FECHA_CDS_PARAMETRO();

  // Entity whose parameter values replace the client-level ones (Tdm's
  // KALO_EMPRESA); empty: the client level.
  std::function<QString()> EmpresaParametro;

  // Cached settings.
  const QString& Exercicio() const { return FExercicio; }
  const QString& Estado() const { return FEstado; }
  const QString& CNPJ() const { return FCNPJ; }
  bool SEMXML() const { return FSEMXML; }
  bool CARREGAXML() const { return FCarregaXML; }
  const QString& CLNT1() const { return FCLNT1; }
  int CICLO_PPA() const { return FCicloPPA; }
  bool CONTROLE_RESERVA() const { return FCONTROLE_RESERVA; }
  const QString& CIDADE() const { return FCidade; }
  const QString& ENDERECO() const { return FENDERECO; }
  bool PCASP() const { return FPCASP; }
  const QString& Cidade_IBGE() const { return FCidade_IBGE; }
  bool GeraOrdemCreditoAutomatico() const { return FOrdcre; }
  int NROSCRIPT() const { return vNROSCRIPT; }
  TFDConnection* GetConnection() const { return FConexao; }

  // Read from the database each time.
  QString Empresa();
  QString EmpresaTipo();
  QString CHAVE();
  bool Implantado();
  QString PKLeiPPAInicial();
  QString PKLeiLDOInicial();
  QString LeiPPAInicial();
  QString LeiLDOInicial();
  // The initial budget law is the AUTORCAM row of kind 'LOA'.
  QString LeiLOAInicial();
  QString TRAVA();
  void setTRAVA(const QString& valor);
  QString TRAVADIARIO();
  void setTRAVADIARIO(const QString& valor);

  bool EstruturaDB();
  int DB();
  // The number given, also when DB reads -1 because of the structure.
  int DBInformado() const { return FDB; }

 private:
  bool conectado() const;
  void leConfiguracao();
  void reparaEstrutura();
  QString leValor(const QString& sqlSemFiltro, const QString& alias, const QString& tpFiltro,
                  const QString& campo);
  QString leAutorcam(const QString& tipolei, const QString& campo);
  void carregaParametros();

  int vNROSCRIPT = -1;
  TFDConnection* FConexao = nullptr;
  bool FAtualizado = false;
  QString FExercicio, FEstado, FCNPJ, FCLNT1, FCidade, FENDERECO, FCidade_IBGE;
  bool FSEMXML = false, FCONTROLE_RESERVA = false, FPCASP = false, FCarregaXML = false, FOrdcre = false;
  int FCicloPPA = 0;
  bool FEstruturaDB = false;
  int FDB = -1;
  QString FTRAVA, FTRAVADIARIO;

  // Module parameters: (MODULO, PARAMETRO) -> (PK_CONFIG_KALO, VALOR); the
  // entity values by (PK_CONFIG_KALO, EMPRESA).
  struct Parametro {
    int pk = 0;
    QString valor;
  };
  bool FParametrosAbertos = false;
  bool FNivelEmpresa = false;
  QHash<QString, Parametro> FParametros;
  QHash<QString, QString> FParametrosEmpresa;
};
