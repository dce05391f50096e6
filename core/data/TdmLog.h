// TdmLog (unit Dados_Log, global dmLog): what the change-log writer needs
// from the database: the key columns of a table (primary key and the unique
// constraints named IXU_...), the user's CPF, the detection of a database
// that keeps its own log by trigger (TLOG_CADCLI) and the insert of one
// LOG_DB row.
//
// The row is written on the connection of the change and inside its
// transaction, so a change that is rolled back leaves no log row and a
// change that is kept always has one. Every value of the insert, the
// program's path, name and version included, is a bound parameter.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class TFDConnection;
class TCadCli;

class TdmLog {
 public:
  // conexao: the exercise database's main connection (Tdm.Conexao).
  explicit TdmLog(TFDConnection& conexao);
  ~TdmLog();
  TdmLog(const TdmLog&) = delete;
  TdmLog& operator=(const TdmLog&) = delete;

  TFDConnection& Conexao() const { return conexao_; }

  // The client-database record (multi-client structure, DB, filter); none:
  // a database without that structure.
  std::function<TCadCli*()> CadCli;
  // The session user for the log session of a database that logs by
  // trigger (NomeUsuario of the module hand-off by default).
  std::function<QString()> NomeUsuarioSessao;

  // True when the database has the trigger TLOG_CADCLI; then the log
  // session of the connection is refreshed with the session user. The
  // answer is kept per database path.
  bool logPorTriggers();

  // Key columns of a table (upper-case name), trimmed, in key order.
  QStringList ChavePrimaria(const QString& tabela);
  QStringList ChavesUnicasIXU(const QString& tabela);

  QVariant getUsuarioCPF(const QString& _Usuario, const QString& _CPF);
  void setUsuarioCPF(const QString& _vKALO_Login, const QString& _vKALO_Usuario,
                     const QString& _vKALO_UsuarioCPF);
  const QString& UsuarioAtivo() const { return vUsuarioAtivo; }
  const QString& UsuarioCPF() const { return vUsuarioCPF; }

  // The client-database filter of the record, empty without one.
  QString FiltraDB(const QString& ALIAS, const QString& TPFILTRO);

  // Writes one LOG_DB row on the connection (in its current transaction).
  void InsereLog(const QString& usuario, const QVariant& cpf, const QString& acao, const QString& tabela,
                 const QString& log);

  // The executable's version as major.minor.release.build ("0.0.0.0" when
  // it has none); with a prefix: prefix + " (" + version + ")".
  static QString VersaoArquivo(const QString& prefixo = {});

 private:
  QStringList colunas(const QString& sql, const QString& tabela);
  bool estruturaDB();
  QString filtroSenha();

  TFDConnection& conexao_;
  QString vUsuarioAtivo, vUsuarioCPF;
  QString vCamCnxDataBase;
  bool vLogPorTriggers = false;
};

// The one change-log module of the run (null until the program creates it).
extern TdmLog* dmLog;
