// Log session of a connection (unit LogDB.Classe): fills the session context
// that the database's log triggers and ADDLOG read (program, version,
// computer, user, log on/off, tables left out). Every operation runs one
// statement on the connection and returns the same session, so calls chain:
//   RetornaLogDB(&conexao)->iniciaLog()->logNomeUsuarioKALO(NomeUsuario);
// Values travel as bound parameters.
#pragma once

#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>
#include <stdexcept>

class TFDConnection;

enum class TAcaoLogDB {
  INCLUIU,
  ALTEROU,
  EXCLUIU,
  EXECUTOU,
  ENTROU,
  SAIU,
  SQL,
  ERRO,
  MSG,
  BACKUP,
  IMPLANTA,
  REIMPL,
  ACESSO,
  TERMO,
  AUTORIZA,
  LAYOUT,
  INCORPDE,
  DESINCDE,
  DESINCLE,
  TABDEF,
};

namespace TEnumConverter {
QString toString(TAcaoLogDB acao);
}

class ELogDB : public std::runtime_error {
 public:
  explicit ELogDB(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& Message() const { return message_; }

 private:
  QString message_;
};

class ILogDB;
using ILogDBPtr = std::shared_ptr<ILogDB>;

class ILogDB {
 public:
  virtual ~ILogDB() = default;
  virtual ILogDBPtr iniciaLog() = 0;
  virtual ILogDBPtr logLigado() = 0;
  virtual ILogDBPtr logDesligado() = 0;
  virtual ILogDBPtr logNomeUsuarioKALO(const QString& ANomeUsuarioKALO) = 0;
  virtual ILogDBPtr logCpfUsuarioKALO(const QString& ACpfUsuarioKALO) = 0;
  virtual ILogDBPtr addTabelaIgnoraLog(const QString& ATabelaIgnoraLog) = 0;
  virtual ILogDBPtr addTextoLog(const QString& ATexto, int ADB) = 0;
  virtual ILogDBPtr addTextoLog(const QString& ATexto, TAcaoLogDB AAcao, int ADB) = 0;
  virtual ILogDBPtr addTextoLog(const QString& ATexto, TAcaoLogDB AAcao, const QString& ATabela, int ADB) = 0;
};

class TLogDB : public ILogDB, public std::enable_shared_from_this<TLogDB> {
 public:
  // The session values that come from the installation (KALO.INI [KALO]
  // Tipo); set once by the program, "TERMINAL" when nobody set it.
  using TipoConexaoSource = std::function<QString()>;
  static void setTipoConexaoSource(TipoConexaoSource source);

  explicit TLogDB(TFDConnection* conexao);

  ILogDBPtr iniciaLog() override;
  ILogDBPtr logLigado() override;
  ILogDBPtr logDesligado() override;
  ILogDBPtr logNomeUsuarioKALO(const QString& ANomeUsuarioKALO) override;
  ILogDBPtr logCpfUsuarioKALO(const QString& ACpfUsuarioKALO) override;
  ILogDBPtr addTabelaIgnoraLog(const QString& ATabelaIgnoraLog) override;
  ILogDBPtr addTextoLog(const QString& ATexto, int ADB) override;
  ILogDBPtr addTextoLog(const QString& ATexto, TAcaoLogDB AAcao, int ADB) override;
  ILogDBPtr addTextoLog(const QString& ATexto, TAcaoLogDB AAcao, const QString& ATabela, int ADB) override;

  // The session values that iniciaLog sends, exposed for the log writer.
  static QString SessaoWeb(const QString& caminhoExecutavel);
  static QString NomeComputador();

 private:
  ILogDBPtr self();
  void setContexto(const QString& chave, const QVariant& valor);
  void executa(const QString& sql, const QStringList& nomes, const QVariantList& valores);

  TFDConnection* FConexaoFD;
  QString F_SESSION_EXCEPT_TABLES;
};

// A new log session on the connection; a closed connection is connected and
// its session started at once. A null connection raises
// "Obrigado informar a conexão!!!".
ILogDBPtr RetornaLogDB(TFDConnection* Conexao);
