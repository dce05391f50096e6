// Tdm (unit BaseDados): the main data module, created first at start-up, one
// instance (dm) for the whole run. It owns the connection to the exercise
// database (Conexao), to the PCASP reference database (ConexaoPCASP), to the
// previous exercise (getConexaoAnterior), the client-database record and the
// PCASP engine and the shared datasets (client, entities, users, module
// parameters, bank accounts, chart, plan and budget-law datasets), and
// offers the shared routines (court account mask, module parameters, month
// lock, court-system predicates, entity-group filter, closing-entries
// warning, authoriser) and the document store of XMLFORFILES.
//
// It reaches the INI, the folders, the message boxes and the end of the
// program through IDmAmbiente, so this layer stays below the services.
// The PCASP engine lives in chart/, above this layer: the program installs a
// factory (setPCASPFactory) and Tdm keeps what it makes.
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/data/DataSetProvider.h"
#include "core/data/DmAmbiente.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class IPCASP;
class Tdm;
class TdmLog;

extern QString BD_SistemaTCE;  // BaseDados.h

// A shared client dataset of the module: its own query on Conexao, the
// provider over it and the dataset. The command text is the query's SQL;
// the dataset's parameters follow the markers of the text.
class TCdsTdm : public TClientDataSet {
 public:
  TCdsTdm(TFDConnection* conexao, const QString& nome, const QString& sql = {});
  void setCommandText(const QString& sql);
  const QString& CommandText() const { return Query.SQL(); }

  TFDQuery Query;
  TDataSetProvider Provider;
};

// Held by std::shared_ptr, as the engine's own interfaces are.
using TPCASPPtr = std::shared_ptr<IPCASP>;
// Makes the PCASP engine of a state and exercise for a client database; it
// reads through dm.Conexao and dm.ConexaoPCASP.
using TPCASPFactory =
    std::function<TPCASPPtr(const QString& estado, const QString& exercicio, Tdm& dm, int db)>;

class Tdm : public QObject {
  Q_OBJECT

 public:
  explicit Tdm(IDmAmbiente& ambiente, QObject* parent = nullptr);
  ~Tdm() override;

  static void setPCASPFactory(TPCASPFactory factory);

  // The opening (DataModuleCreate). Errors reach the caller, which hands them
  // to the global exception handler; the module stays usable.
  void DataModuleCreate();

  TFDConnection Conexao;
  TFDConnection ConexaoPCASP;
  TFDConnection ConexaoAnt;
  TFDConnection ConectaBase;

  std::unique_ptr<TCadCli> CadCli;
  TPCASPPtr PCASP_OBJ;  // empty when its creation failed
  QString DMExercicio;
  QString KALO_EMPRESA;
  bool GravaLOG = false;

  // Special logins and CNPJ of USUARIO_MASTER (installation settings).
  QStringList LoginsMaster;
  QString CNPJMaster;

  // Scratch queries on Conexao; each user sets the SQL, opens and closes.
  TFDQuery qrAtualiza;
  TFDQuery QRAUX;
  TFDQuery CdsAux;

  // ----- shared datasets (each reads through its provider on Conexao)
  TCdsTdm qrCliente, CdsCliente, cdsCli, cdsEmpresa, CdsEntidade, cdsUsuario, CdsConfig_KALO, CdsParamOrc,
      cdsCabRel, CdsTravaEntidade, DSTABWEB, CdsLogo, CDSCONPLA, cdsDESCONCorrente, cdsElemento,
      CDSMODALIDADE, CDSGRUPO, CDSCATEGORIA, cdsCatec;
  // Scratch client datasets: SQL set by each user, who opens and closes them.
  TCdsTdm QrAux1, CdsAux2, CdsAux3, CdsAuxiliar, cdsQuery, CdsProg;
  // The bank accounts' provider writes DESCON and logs every applied change.
  TDataSetProvider& dspDESCONCorrente;
  // In-memory signature settings and the plan and budget-law datasets.
  TClientDataSet CdsAssinatura, CdsPrograma, CdsMetasPPA, CdsAcao, CdsDadosAcao, CdsRiscos, CdsRenuncia,
      CdsMetas;

  // The database error translator of the reconcile events (the services
  // give TrataErroBanco); without one the text goes to a plain box.
  std::function<void(const QString&)> TrataErroBanco;
  // The change-log writer; null: the module's global (dmLog).
  TdmLog* Log = nullptr;

  // Hands one applied change of a dataset to the change-log writer.
  void Contas_Log(const QString& _Usuario, const QString& _Tabela, const QList<TFieldDef>& campos,
                  const TDeltaRecord& alteracao);
  // Applies the pending changes of cdsDESCONCorrente with a log row for each
  // change that reached DESCON; returns the number of failed changes.
  int AplicaDESCONCorrente(int maxErros = 0);

  // Connection events.
  void ConexaoBeforeConnect();
  void ConexaoAfterConnect();
  void ConexaoPCASPBeforeConnect();

  // Connects Conexao again when the PCASP data access or a preparation
  // closed it (as the suite's connection does by itself at the next query).
  void garanteConexao();

  // The previous exercise's database, or nullptr when its file is missing.
  TFDConnection* getConexaoAnterior();

  // ----- shared routines
  static QString MASCARA_PLANO(const QString& BALCO);
  QString RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO);
  static QString RETORNA_UNIDADE(const QString& O, const QString& U);
  bool TRAVA_ENTIDADE(const QString& EMP, const QString& MES, const QString& MEXER);
  static QString GET_MODULO() { return QStringLiteral("ZORVA"); }
  bool USUARIO_MASTER();
  // Entities that share the client entity's AUDESP code: "(1,3)".
  QString UG_MESMO_COD_AUDESP();
  // Initial-budget checks of the Sao Paulo court system, written to
  // ERAUDESP.TXT in the data folder; true when something was found.
  bool LOA_VERIFICACAO_INICIAL();
  // Warns about entities with journal entries but no closing entries
  // (tipo 0: entity UG, 1: all, 2: group UG); true when none lacks them.
  bool verificaFinalizacao(int tipo, const QString& UG);
  // Authoriser of an expense: "NOME", "CARGO" or "CPF".
  QString Retorna_Autorizador(const QString& Campo, const QString& Data, const QString& CODLO, int Entidade,
                              double Valor, const QString& Tipo_Operacao);
  // True when the PCASP engine uses the standard plan ("MCASP"). The engine's
  // interface lives above this layer: the body compiles where it is known.
  // Without an engine it raises.
  template <class Motor = IPCASP>
  bool BD_Usa_MCASP() {
    const std::shared_ptr<Motor>& motor = PCASP_OBJ;
    if (!motor) throw EDatabaseError(QStringLiteral("Motor do PCASP não foi criado."));
    if (!motor->UtilizaPlanoPadrao()) return false;
    BD_SistemaTCE = QStringLiteral("MCASP");
    return true;
  }
  void MontaFiltroGrupo(const QString& Campo, int Grupo, QString& Descricao, QString& Filtro);

  // Column of the first CADCLI row (qrCliente); empty when there is none.
  QString CampoCliente(const QString& campo);

  // Court-system predicates: true records the system in BD_SistemaTCE.
  bool BD_Usa_ESFINGE_MS();
  bool BD_Usa_SICOM_MS();
  bool BD_Usa_TCE_AP();
  bool BD_Usa_SIGA();
  bool BD_Usa_ECONTAS_AM();
  bool BD_Usa_SIGFIS();
  bool BD_Usa_SAGRES_PE();
  bool BD_Usa_ECONTAS_PA();
  bool BD_Usa_SIAPC();
  bool BD_Usa_TCE_RR();

  // ----- document store (XMLFORFILES)
  bool XML_DB_EXISTE(const QString& ARQUIVO);
  void LOAD_XML_DB(TClientDataSet& CDS, const QString& ARQUIVO);
  // False when the document could not be stored (ErroDocumento says why);
  // the stored document and the local file then stay as they were.
  [[nodiscard]] bool SAVE_XML_DB(TClientDataSet& CDS, const QString& ARQUIVO);
  bool XML_DB_DELETE(const QString& ARQUIVO);
  const QString& ErroDocumento() const { return FErroDocumento; }
  static QString NomeDocumento(const QString& ARQUIVO);
  static QString NomeImportado(const QString& ARQUIVO);

  IDmAmbiente& Ambiente() { return FAmbiente; }

 private:
  // Attaches a database of the start; a failure has its box and ends the program.
  void abreNoInicio(TFDConnection& conexao);
  bool predicadoEstado(const char* estado, const char* sistema);
  void preparaConta(TFDConnection& c);
  void criaConjuntos();
  void importaArquivo(const QString& ARQUIVO);
  bool gravaDocumento(const QString& nome, const QByteArray& xml);
  static bool colocaDeLado(const QString& ARQUIVO);

  IDmAmbiente& FAmbiente;
  std::unique_ptr<TFDConnection> FConexaoAnterior;
  QString FErroDocumento;
};

// Classless routines of the unit.
QString CompletaZerosConta(const QString& conta);
// Meant to give the header text of a field; always the empty text.
QString RetornaCabecalhoRelatorio(const QString& Campo, int Codigo, int Tipo);
// In the AUDESP mode it built the query of the conta-corrente balances; the
// mode is never on in this system, so the query text is always empty.
void ContasZeradasDetalhe(const QString& detalhe, const QString& conta, int modo, QString& sql, int entidade,
                          bool zerados, const QString& condicao);
