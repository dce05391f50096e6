// TdmCidades: connection, creation and writes of the city registry
// (see udmCidades.h). Every value reaches the statements as a parameter.
#include "core/services/udmCidades.h"

#include "core/data/FDScript.h"
#include "core/data/FirebirdError.h"
#include "core/services/IniFile.h"
#include "core/services/Mensagens.h"
#include "core/services/RegistroFB.h"

// Keeps an optional registry of city names in a Firebird database of its own, switched on by two
// INI settings. conexaoCIDADES checks those settings and the database and opens the connection,
// whose two events supply the path and bring an older table up to date. The flag conexaoOK and an
// open connection together guard the writes, so conexaoCIDADES has to run first. Saving, deleting
// and clearing all pass through grava, which gives each statement its own transaction and reports
// database errors in a box.
TdmCidades* dmCidades = nullptr;

namespace {

// The domains come first because the table's columns use them. The primary key on NOME allows one
// row per city, and LOG may stay null. The definition of LOG must match the one
// conCIDADESAfterConnect adds to older tables, or new and upgraded registries would differ.
const QString kEsquema = QStringLiteral(
    "SET TERM ^ ;\n"
    "CREATE DOMAIN V250 AS VARCHAR(250) CHARACTER SET WIN1252 COLLATE WIN_PTBR ^\n"
    "CREATE DOMAIN V1024 AS VARCHAR(1024) CHARACTER SET WIN1252 COLLATE WIN_PTBR ^\n"
    "CREATE TABLE CIDADES (\n"
    "    NOME         V250 NOT NULL,\n"
    "    LOG          V1024\n"
    ") ^\n"
    "ALTER TABLE CIDADES ADD CONSTRAINT PK_CIDADES PRIMARY KEY (NOME) ^\n"
    "SET TERM ; ^\n");

}  // namespace

TdmCidades::TdmCidades(TContextoCaminhos contexto, QObject* parent)
    : QObject(parent), FContexto(std::move(contexto)) {
  setObjectName(QStringLiteral("dmCidades"));
  conCIDADES.Name = QStringLiteral("conCIDADES");
  RegistroFB::PreparaConta(conCIDADES);
  // The events capture this, so the path is read from the INI again at each connection and opening
  // conCIDADES from anywhere runs the same preparation.
  conCIDADES.BeforeConnect = [this](TFDConnection&) { conCIDADESBeforeConnect(); };
  conCIDADES.AfterConnect = [this](TFDConnection&) { conCIDADESAfterConnect(); };
  qrCidades.Name = QStringLiteral("qrCidades");
  sqlCidades.Name = QStringLiteral("sqlCidades");
  sqlAuxCidades.Name = QStringLiteral("sqlAuxCidades");
  for (TFDQuery* q : {&qrCidades, &sqlCidades, &sqlAuxCidades}) q->setConnection(&conCIDADES);
  sqlCidades.setSQL(QStringLiteral("SELECT NOME, LOG FROM CIDADES ORDER BY NOME"));
  // Asks the system tables for the LOG column of CIDADES: one row when it exists, none when it
  // does not.
  sqlAuxCidades.setSQL(
      QStringLiteral("SELECT T.RDB$RELATION_NAME, T.RDB$FIELD_NAME FROM RDB$RELATION_FIELDS T "
                     "WHERE T.RDB$RELATION_NAME = 'CIDADES' AND T.RDB$FIELD_NAME = 'LOG' "));
}

TdmCidades::~TdmCidades() {
  // The global is cleared only if it still points here, so destroying one module does not detach
  // another that has taken its place.
  if (dmCidades == this) dmCidades = nullptr;
  try {
    // Queries are closed before the connection they use. The catch matters because an exception
    // leaving a destructor ends the program.
    for (TFDQuery* q : {&qrCidades, &sqlCidades, &sqlAuxCidades}) q->Close();
    conCIDADES.Close();
  } catch (const EDatabaseError&) {
    // Going away: a connection that cannot be closed cleanly is let go.
  }
}

QString TdmCidades::leIni(const QString& secao, const QString& chave) const {
  const TIniFile ini(ArquivoIniKALO(FContexto));
  return ini.ReadString(secao, chave, {});
}

void TdmCidades::conexaoCIDADES() {
  const QString semRede =
      leIni(QStringLiteral("KALO"), QStringLiteral("SEM_COMPARTILHAMENTO_REDE")).trimmed();
  QString servidor = leIni(QStringLiteral("KALO"), QStringLiteral("ServidorTABDEF")).trimmed();
  if (servidor.isEmpty()) servidor = leIni(QStringLiteral("KALO"), QStringLiteral("Servidor")).trimmed();
  const QString usa = leIni(QStringLiteral("KALO_CIDADES"), QStringLiteral("Usa")).trimmed();
  // Both settings must be exactly S after trimming; a missing one reads as empty and turns the
  // registry off.
  if (semRede == u"S" && usa == u"S") {
    try {
      if (!Verifica_BDCIDADES(servidor))
        conexaoOK = false;
      else if (!conCIDADES.Connected())
        conCIDADES.Open();
    } catch (const EDatabaseError&) {
      // The registry is optional: without it the module simply stays off.
      conexaoOK = false;
      // Also reached when the upgrade in conCIDADESAfterConnect fails after setting conexaoOK, so
      // both the flag and the connection are taken back.
      conCIDADES.Close();
    }
    return;
  }
  conexaoOK = false;
  conCIDADES.Close();
}

bool TdmCidades::Verifica_BDCIDADES(const QString& Servidor) {
  (void)Servidor;
  return RegistroFB::VerificaBanco(conCIDADES, kEsquema, FContexto);
}

void TdmCidades::conCIDADESBeforeConnect() {
  const QString servidor = leIni(QStringLiteral("KALO"), QStringLiteral("ServidorTABDEF"));
  const QString pasta = leIni(QStringLiteral("KALO_CIDADES"), QStringLiteral("Caminho_Base_Dados"));
  conCIDADES.Params.Database = RegistroFB::CaminhoBanco(servidor, pasta, QStringLiteral("CIDADES.FDB"));
  RegistroFB::GaranteUsuario(conCIDADES);
}

void TdmCidades::conCIDADESAfterConnect() {
  conexaoOK = true;
  // Registries made before the log column existed get it now.
  sqlAuxCidades.Open();
  const bool temLog = !sqlAuxCidades.Eof();
  // The query is closed before the table it describes is altered.
  sqlAuxCidades.Close();
  if (temLog) return;
  TFDScript script(&conCIDADES);
  script.ExecuteText(
      QStringLiteral("CREATE DOMAIN V1024 AS VARCHAR(1024) CHARACTER SET WIN1252 COLLATE WIN_PTBR;"));
  script.ExecuteText(QStringLiteral("ALTER TABLE CIDADES ADD LOG V1024;"));
}

bool TdmCidades::grava(const QString& sql, const QString& nome, const QString& log) {
  // A registry that is off gives a silent false; a box appears only for errors of a real attempt.
  if (!conexaoOK || !conCIDADES.Connected()) return false;
  try {
    conCIDADES.StartTransaction();
    try {
      qrCidades.Close();
      qrCidades.setSQL(sql);
      // FindParam returns null for a name the statement lacks, which lets one routine serve all
      // three: the insert has NOME and LOG, the single delete only NOME, the full delete neither.
      if (TFDParam* p = qrCidades.Params().FindParam(QStringLiteral("NOME"))) p->setAsString(nome);
      if (TFDParam* p = qrCidades.Params().FindParam(QStringLiteral("LOG"))) p->setAsString(log);
      qrCidades.ExecSQL();
      Erros = 0;
      conCIDADES.Commit();
    } catch (const EDatabaseError&) {
      // The rollback comes before the rethrow so that the transaction is no longer open while the
      // outer catch holds the box on screen.
      if (conCIDADES.InTransaction()) conCIDADES.Rollback();
      throw;
    }
    return true;
  } catch (const EDatabaseError& e) {
    Aviso(QStringLiteral("Erro: ") + e.Message() + QStringLiteral("\r\r") +
              QStringLiteral("Operação Cancelada!"),
          TMsgDlgType::mtError);
    return false;
  }
}

bool TdmCidades::salvaNoBancoCIDADES(const QString& valorNome, bool excluir) {
  // Trimmed for both operations, so " Natal " is stored and later deleted as "Natal".
  const QString nome = valorNome.trimmed();
  if (excluir) return grava(QStringLiteral("DELETE FROM CIDADES WHERE NOME = :NOME"), nome, {});
  // An existing name keeps its row, and with it the first registration's log.
  return grava(
      QStringLiteral(
          "INSERT INTO CIDADES (NOME, LOG) "
          "SELECT CAST(:NOME AS VARCHAR(250)), CAST(:LOG AS VARCHAR(1024)) FROM RDB$DATABASE "
          "WHERE (NOT EXISTS(SELECT A.NOME FROM CIDADES A WHERE A.NOME = CAST(:NOME AS VARCHAR(250))))"),
      nome, RegistroFB::TextoLog());
}

// Has no WHERE clause: every city goes in one transaction, while the table itself stays.
bool TdmCidades::apagarCidadesDoBanco() { return grava(QStringLiteral("DELETE FROM CIDADES"), {}, {}); }
