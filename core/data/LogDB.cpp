// Log session of a connection: see LogDB.h.
#include "core/data/LogDB.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>

#include <arpa/inet.h>
#include <netdb.h>

namespace {
// Shared by every session of the process and read by iniciaLog on each call, so it must be
// installed before the first session starts.
TLogDB::TipoConexaoSource g_tipoConexao;

QString usuarioSO() {
  QString u = qEnvironmentVariable("USER");
  if (u.isEmpty()) u = qEnvironmentVariable("USERNAME");
  // The suite reads the name into 20 characters: longer names were unknown.
  if (u.isEmpty() || u.size() > 19) return QStringLiteral("Unknown");
  return u;
}

QString versaoExecutavel() {
  const QString v = QCoreApplication::applicationVersion();
  const QStringList p = v.split(u'.', Qt::SkipEmptyParts);
  if (p.isEmpty()) return QStringLiteral("0.0.0.0");
  QStringList out = p.mid(0, 4);
  while (out.size() < 4) out << QStringLiteral("0");
  return out.join(u'.');
}

// The last IPv4 address of the machine's own host name; empty when the name
// does not resolve.
QString enderecoIP() {
  const QByteArray host = QSysInfo::machineHostName().toLocal8Bit();
  addrinfo hints{};
  // Restricting the lookup to IPv4 is what makes the cast to sockaddr_in below valid.
  hints.ai_family = AF_INET;
  addrinfo* lista = nullptr;
  if (host.isEmpty() || getaddrinfo(host.constData(), nullptr, &hints, &lista) != 0) return {};
  QString ultimo;
  for (addrinfo* a = lista; a; a = a->ai_next) {
    char texto[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (inet_ntop(AF_INET, &in->sin_addr, texto, sizeof texto)) ultimo = QString::fromLatin1(texto);
  }
  // The list belongs to the resolver and is released once the last address has been copied into a
  // QString.
  freeaddrinfo(lista);
  return ultimo;
}
}  // namespace

namespace TEnumConverter {
// The enum value is the index into nomes, so both lists must keep the same order and length: MSG
// is 8 and picks the ninth name. A new action needs its name at the same position.
QString toString(TAcaoLogDB acao) {
  static const char* const nomes[] = {"INCLUIU",  "ALTEROU",  "EXCLUIU",  "EXECUTOU", "ENTROU",
                                      "SAIU",     "SQL",      "ERRO",     "MSG",      "BACKUP",
                                      "IMPLANTA", "REIMPL",   "ACESSO",   "TERMO",    "AUTORIZA",
                                      "LAYOUT",   "INCORPDE", "DESINCDE", "DESINCLE", "TABDEF"};
  return QString::fromLatin1(nomes[static_cast<int>(acao)]);
}
}  // namespace TEnumConverter

void TLogDB::setTipoConexaoSource(TipoConexaoSource source) { g_tipoConexao = std::move(source); }

TLogDB::TLogDB(TFDConnection* conexao) : FConexaoFD(conexao) {}

// Works only while a shared_ptr owns the object, as RetornaLogDB arranges with make_shared. On a
// session created on the stack, shared_from_this throws std::bad_weak_ptr.
ILogDBPtr TLogDB::self() { return shared_from_this(); }

// Names and values are paired by position, so a count mismatch is refused before any statement is
// prepared. Without a connection the call does nothing, and the chaining methods still return the
// session.
void TLogDB::executa(const QString& sql, const QStringList& nomes, const QVariantList& valores) {
  if (nomes.size() != valores.size())
    throw ELogDB(QStringLiteral("Quantidade de parametros e valores diferente."));
  if (!FConexaoFD) return;
  TFDQuery q(FConexaoFD, TFDQuery::Kind::Plain);
  q.setSQL(sql);
  for (int i = 0; i < nomes.size(); ++i) q.ParamByName(nomes.at(i)).setValue(valores.at(i));
  q.ExecSQL();
}

// The key becomes part of the SQL text inside quotes, so it must stay a fixed name and never come
// from input.
void TLogDB::setContexto(const QString& chave, const QVariant& valor) {
  // The key is one of this unit's constants; the value is always bound.
  executa(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('") + chave + QStringLiteral("', :VALOR)"),
          {QStringLiteral("VALOR")}, {valor});
}

// Answers "S" for a library or a program started from a network path, otherwise "N". The file name
// is upper-cased first, so "mod.dll" counts as well; "//srv/app" gives "S" and "/opt/app" gives
// "N".
QString TLogDB::SessaoWeb(const QString& caminhoExecutavel) {
  const QString nome = QFileInfo(caminhoExecutavel).fileName().toUpper();
  const bool rede = caminhoExecutavel.contains(QStringLiteral("\\\\")) ||
                    caminhoExecutavel.startsWith(QStringLiteral("//"));
  return (nome.contains(QStringLiteral(".DLL")) || rede) ? QStringLiteral("S") : QStringLiteral("N");
}

QString TLogDB::NomeComputador() { return QSysInfo::machineHostName().left(15); }

ILogDBPtr TLogDB::iniciaLog() {
  const QString caminho = QCoreApplication::applicationFilePath();
  const QString computador = NomeComputador();
  const QString ip = enderecoIP();
  // With both parts known the text is the name followed by the address in parentheses; with one
  // missing the other stands alone, and with neither it is empty.
  QString sessaoComputador;
  if (!computador.isEmpty() && !ip.isEmpty())
    sessaoComputador = computador + QStringLiteral(" (") + ip + u')';
  else
    sessaoComputador = computador.isEmpty() ? ip : computador;
  // "TERMINAL" replaces only a missing source; a source that returns blank text has that blank
  // sent as it is.
  const QString tipo = g_tipoConexao ? g_tipoConexao().trimmed() : QStringLiteral("TERMINAL");

  // The server's version is asked of the session connection itself rather
  // than of a second attachment.
  QString versaoFB;
  // On a closed connection the query is skipped and SESSION_CONECTADO_FB receives an empty text.
  if (FConexaoFD && FConexaoFD->Connected()) {
    TFDQuery q(FConexaoFD, TFDQuery::Kind::Plain);
    q.Open(QStringLiteral("SELECT RDB$GET_CONTEXT('SYSTEM', 'ENGINE_VERSION') AS VERSAO FROM RDB$DATABASE"));
    if (!q.Eof()) versaoFB = q.Fields(0).AsString().trimmed();
  }

  setContexto(QStringLiteral("SESSION_WEB"), SessaoWeb(caminho));
  setContexto(QStringLiteral("SESSION_PROCESSO_CAM"), caminho.trimmed());
  setContexto(QStringLiteral("SESSION_PROCESSO_NOME"), QFileInfo(caminho).fileName().trimmed());
  setContexto(QStringLiteral("SESSION_PROCESSO_VRS"), versaoExecutavel());
  setContexto(QStringLiteral("SESSION_COMPUTADOR"), sessaoComputador);
  setContexto(QStringLiteral("SESSION_TIPOCNX"), tipo);
  setContexto(QStringLiteral("SESSION_USER_SO"), usuarioSO());
  setContexto(QStringLiteral("SESSION_CONECTADO_FB"), versaoFB);
  return self();
}

ILogDBPtr TLogDB::logLigado() {
  setContexto(QStringLiteral("SESSION_LOG"), QStringLiteral("S"));
  return self();
}

ILogDBPtr TLogDB::logDesligado() {
  setContexto(QStringLiteral("SESSION_LOG"), QStringLiteral("N"));
  return self();
}

ILogDBPtr TLogDB::logNomeUsuarioKALO(const QString& ANomeUsuarioKALO) {
  setContexto(QStringLiteral("SESSION_USER"), ANomeUsuarioKALO.trimmed());
  return self();
}

ILogDBPtr TLogDB::logCpfUsuarioKALO(const QString& ACpfUsuarioKALO) {
  setContexto(QStringLiteral("SESSION_CPF"), ACpfUsuarioKALO.trimmed());
  return self();
}

// Each call sends the whole accumulated list, because the context variable holds one value: adding
// "A" and then "B" sends "A" and then "A;B". The list lives in this object, so another session on
// the same connection starts its own.
ILogDBPtr TLogDB::addTabelaIgnoraLog(const QString& ATabelaIgnoraLog) {
  if (!F_SESSION_EXCEPT_TABLES.trimmed().isEmpty()) F_SESSION_EXCEPT_TABLES += u';';
  F_SESSION_EXCEPT_TABLES += ATabelaIgnoraLog.trimmed();
  setContexto(QStringLiteral("SESSION_EXCEPT_TABLES"), F_SESSION_EXCEPT_TABLES.trimmed());
  return self();
}

ILogDBPtr TLogDB::addTextoLog(const QString& ATexto, int ADB) {
  return addTextoLog(ATexto, TAcaoLogDB::MSG, QString(), ADB);
}

ILogDBPtr TLogDB::addTextoLog(const QString& ATexto, TAcaoLogDB AAcao, int ADB) {
  return addTextoLog(ATexto, AAcao, QString(), ADB);
}

// The shorter overloads end here, with MSG as the default action and an empty table name. Blank
// text writes nothing but still returns the session, so a chain is not broken.
ILogDBPtr TLogDB::addTextoLog(const QString& ATexto, TAcaoLogDB AAcao, const QString& ATabela, int ADB) {
  if (ATexto.trimmed().isEmpty()) return self();
  const QString tabela = ATabela.trimmed().toUpper();
  // An empty table name is bound as null rather than as an empty string.
  executa(
      QStringLiteral("EXECUTE PROCEDURE ADDLOG(:TEXTOLOG, :ACAO, :TABELA, :DB)"),
      {QStringLiteral("TEXTOLOG"), QStringLiteral("ACAO"), QStringLiteral("TABELA"), QStringLiteral("DB")},
      {ATexto.trimmed(), TEnumConverter::toString(AAcao).toUpper(),
       tabela.isEmpty() ? QVariant() : QVariant(tabela), ADB});
  return self();
}

ILogDBPtr RetornaLogDB(TFDConnection* Conexao) {
  if (!Conexao) throw ELogDB(QStringLiteral("Obrigado informar a conexão!!!"));
  auto log = std::make_shared<TLogDB>(Conexao);
  // Open comes before iniciaLog because the latter runs statements and reads the server version
  // only from an open connection. One that is already open is not started again here; the caller
  // chains iniciaLog when it wants the context refilled.
  if (!Conexao->Connected()) {
    Conexao->Open();
    log->iniciaLog();
  }
  return log;
}
