// TdmLog: key metadata, CPF lookup, trigger detection and the LOG_DB insert.
#include "core/data/TdmLog.h"

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/LogDB.h"
#include "core/data/TCadCli.h"
#include "core/data/TextoLike.h"

#include <QCoreApplication>
#include <QFileInfo>

// Collects what a change-log entry needs and writes it in one of two ways: InsereLog inserts the
// LOG_DB row itself, while logPorTriggers hands the user's name to the log session of a database
// that logs by trigger. InsereLog does not check for the trigger, so the choice belongs to the
// caller. The user's name and CPF are remembered as a pair that getUsuarioCPF and setUsuarioCPF
// both write, and the trigger answer is remembered by database path. The client record is asked
// for again at each use, so a change of client takes effect at once.
TdmLog* dmLog = nullptr;

namespace {

// Upper case of a to z only, as the suite compares names.
QString maiusculasAZ(const QString& s) {
  // Accented letters stay as they are: "José" becomes "JOSé", where toUpper would also change the
  // last letter.
  QString r = s;
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

// A CPF counts only when something is left without its punctuation.
bool cpfPreenchido(const QString& cpf) {
  // "..-" counts as blank, while "000.000.000-00" counts as filled: the digits themselves are not
  // checked.
  QString s = cpf.trimmed();
  s.remove(u'.');
  s.remove(u'-');
  return !s.trimmed().isEmpty();
}

// The constraint leads to its index, and the index segments give the columns. Ordering by position
// keeps a composite key in its declared order.
const QString kSqlPK = QStringLiteral(
    "SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO, S.RDB$FIELD_POSITION AS POSICAO "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = :TABELA "
    "ORDER BY S.RDB$FIELD_POSITION");

// A table may have several such constraints. Ordering by index first keeps the columns of each
// together, but the result is one flat list, and a column in two constraints appears twice.
const QString kSqlIXU = QStringLiteral(
    "SELECT TRIM(S.RDB$FIELD_NAME) AS CAMPO, S.RDB$FIELD_POSITION AS POSICAO "
    "FROM RDB$RELATION_CONSTRAINTS RC "
    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
    "WHERE RC.RDB$CONSTRAINT_TYPE = 'UNIQUE' AND RC.RDB$CONSTRAINT_NAME LIKE 'IXU_%' "
    "AND RC.RDB$RELATION_NAME = :TABELA "
    "ORDER BY RC.RDB$INDEX_NAME, S.RDB$FIELD_POSITION");

}  // namespace

TdmLog::TdmLog(TFDConnection& conexao) : conexao_(conexao) {
  // Read at the moment of the call, so a login after construction is seen.
  NomeUsuarioSessao = [] { return NomeUsuario; };
  CadCli = [] { return static_cast<TCadCli*>(nullptr); };
}

TdmLog::~TdmLog() {
  // Clears the global only when it points to this object, so destroying a second instance leaves
  // the shared one in use.
  if (dmLog == this) dmLog = nullptr;
}

bool TdmLog::estruturaDB() {
  // Both an unassigned function and a null record mean no multi-client structure.
  TCadCli* c = CadCli ? CadCli() : nullptr;
  return c && c->EstruturaDB();
}

QString TdmLog::FiltraDB(const QString& ALIAS, const QString& TPFILTRO) {
  TCadCli* c = CadCli ? CadCli() : nullptr;
  return c ? c->FiltraDB(ALIAS, TPFILTRO) : QString();
}

// The text goes straight after an existing WHERE condition, hence the "AND".
QString TdmLog::filtroSenha() { return estruturaDB() ? FiltraDB({}, QStringLiteral("AND")) : QString(); }

bool TdmLog::logPorTriggers() {
  if (!conexao_.Connected()) return false;
  const QString caminho = conexao_.Params.Database.trimmed();
  // The catalogue is queried only when the path changes. The path is stored after the query, so a
  // query that throws is tried again at the next call; a trigger created later under the same path
  // is not noticed.
  if (caminho != vCamCnxDataBase) {
    TFDQuery q(&conexao_, TFDQuery::Kind::Plain);
    q.Open(
        QStringLiteral("SELECT FIRST 1 RDB$TRIGGER_NAME AS TRIGGER_NAME FROM RDB$TRIGGERS "
                       "WHERE RDB$TRIGGER_NAME = 'TLOG_CADCLI'"));
    vLogPorTriggers = !q.Eof();
    q.Close();
    vCamCnxDataBase = caminho;
  }
  // Done on every call, not just after detection, so the log session follows a change of user.
  if (vLogPorTriggers)
    RetornaLogDB(&conexao_)->iniciaLog()->logNomeUsuarioKALO(NomeUsuarioSessao ? NomeUsuarioSessao()
                                                                               : QString());
  return vLogPorTriggers;
}

QStringList TdmLog::colunas(const QString& sql, const QString& tabela) {
  TFDQuery q(&conexao_, TFDQuery::Kind::Plain);
  q.setSQL(sql);
  // Firebird keeps unquoted names in upper case, so "descon" has to be sought as "DESCON". An
  // unknown table gives an empty list.
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.trimmed().toUpper());
  q.Open();
  QStringList r;
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  q.Close();
  return r;
}

QStringList TdmLog::ChavePrimaria(const QString& tabela) { return colunas(kSqlPK, tabela); }
QStringList TdmLog::ChavesUnicasIXU(const QString& tabela) { return colunas(kSqlIXU, tabela); }

// A filled CPF from the caller wins and is remembered with the name. Otherwise a name other than
// the remembered one is looked up in SENHA, and the same name gets the remembered CPF. The result
// is a null value, not an empty text, when there is no CPF.
QVariant TdmLog::getUsuarioCPF(const QString& _Usuario, const QString& _CPF) {
  if (cpfPreenchido(_CPF)) {
    vUsuarioAtivo = _Usuario.trimmed();
    vUsuarioCPF = _CPF.trimmed();
    return vUsuarioCPF;
  }
  if (maiusculasAZ(_Usuario.trimmed()) != maiusculasAZ(vUsuarioAtivo.trimmed()) && conexao_.Connected()) {
    // The name is stored and the old CPF cleared before the search, so a user without a CPF is not
    // searched again and does not inherit the previous user's.
    vUsuarioAtivo = _Usuario.trimmed();
    vUsuarioCPF.clear();
    TFDQuery q(&conexao_, TFDQuery::Kind::Plain);
    // With several rows of the same name, the descending order puts a filled CPF before a null
    // one.
    q.setSQL(QStringLiteral(
                 "SELECT FIRST 1 CPF FROM SENHA WHERE (TRIM(UPPER(NOME)) LIKE UPPER(:NOME) ESCAPE '\\') ") +
             filtroSenha() + QStringLiteral(" ORDER BY CPF DESC"));
    q.ParamByName(QStringLiteral("NOME")).setAsString(EscapaLike(maiusculasAZ(_Usuario.trimmed())));
    q.Open();
    if (!q.Eof() && cpfPreenchido(q.Fields(0).AsString())) vUsuarioCPF = q.Fields(0).AsString().trimmed();
    q.Close();
    return vUsuarioCPF.isEmpty() ? QVariant() : QVariant(vUsuarioCPF);
  }
  return vUsuarioCPF.isEmpty() ? QVariant() : QVariant(vUsuarioCPF);
}

// Completes the pair from whatever is given: name and CPF need no query, login and CPF find the
// name, and login, name or both find the CPF. A CPF alone changes nothing. When the search finds
// no usable row, the previous pair remains.
void TdmLog::setUsuarioCPF(const QString& login, const QString& nome, const QString& cpf) {
  const bool temLogin = !login.trimmed().isEmpty();
  const bool temNome = !nome.trimmed().isEmpty();
  const bool temCPF = cpfPreenchido(cpf);
  if (temNome && temCPF) {
    vUsuarioAtivo = nome.trimmed();
    vUsuarioCPF = cpf.trimmed();
    return;
  }
  if (!conexao_.Connected()) return;
  const QString fim = filtroSenha() + QStringLiteral(" ORDER BY CPF DESC");
  TFDQuery q(&conexao_, TFDQuery::Kind::Plain);
  // One query object serves all the branches, so it is closed before its SQL changes. The two
  // flags must agree with the placeholders in the text.
  const auto abre = [&](const QString& sql, bool comLogin, bool comNome) {
    q.Close();
    q.setSQL(sql + fim);
    // Login and name match literally: a "%" or "_" in them is no wildcard.
    if (comLogin) q.ParamByName(QStringLiteral("LOGIN")).setAsString(EscapaLike(login.trimmed()));
    if (comNome) q.ParamByName(QStringLiteral("NOME")).setAsString(EscapaLike(maiusculasAZ(nome.trimmed())));
    q.Open();
    return !q.Eof();
  };
  if (temLogin && temCPF) {
    if (abre(QStringLiteral("SELECT FIRST 1 NOME FROM SENHA WHERE (TRIM(LOGIN) LIKE :LOGIN ESCAPE '\\') "),
             true, false)) {
      vUsuarioAtivo = q.Fields(0).AsString().trimmed();
      vUsuarioCPF = cpf.trimmed();
    }
  } else if (temLogin && temNome) {
    if (abre(QStringLiteral("SELECT FIRST 1 CPF FROM SENHA WHERE (TRIM(LOGIN) LIKE :LOGIN ESCAPE '\\') AND "
                            "(TRIM(UPPER(NOME)) LIKE UPPER(:NOME) ESCAPE '\\') "),
             true, true) &&
        cpfPreenchido(q.Fields(0).AsString())) {
      vUsuarioAtivo = nome.trimmed();
      vUsuarioCPF = q.Fields(0).AsString().trimmed();
    }
  } else if (temLogin) {
    if (abre(QStringLiteral(
                 "SELECT FIRST 1 NOME, CPF FROM SENHA WHERE (TRIM(LOGIN) LIKE :LOGIN ESCAPE '\\') "),
             true, false) &&
        cpfPreenchido(q.Fields(1).AsString())) {
      vUsuarioAtivo = q.Fields(0).AsString().trimmed();
      vUsuarioCPF = q.Fields(1).AsString().trimmed();
    }
  } else if (temNome) {
    if (abre(QStringLiteral(
                 "SELECT FIRST 1 CPF FROM SENHA WHERE (TRIM(UPPER(NOME)) LIKE UPPER(:NOME) ESCAPE '\\') "),
             false, true) &&
        cpfPreenchido(q.Fields(0).AsString())) {
      vUsuarioAtivo = nome.trimmed();
      vUsuarioCPF = q.Fields(0).AsString().trimmed();
    }
  }
  q.Close();
}

void TdmLog::InsereLog(const QString& usuario, const QVariant& cpf, const QString& acao,
                       const QString& tabela, const QString& log) {
  const bool estrutura = estruturaDB();
  TFDQuery q(&conexao_, TFDQuery::Kind::Plain);
  const QString colunasFixas =
      QStringLiteral("USUARIO, CPF, ACAO, TABELA, LOG, SQL, CAMINHOARQ, NOMEARQ, VERSAOARQ");
  // The casts give the bound values a type of their own inside TRIM and SUBSTRING. The lengths 255
  // and 18 are also applied to the values below, and both places must change together.
  const QString valoresFixos = QStringLiteral(
      "TRIM(SUBSTRING(TRIM(CAST(:USUARIO AS VARCHAR(2000))) FROM 1 FOR 255)), "
      "TRIM(SUBSTRING(TRIM(CAST(:CPF AS VARCHAR(200))) FROM 1 FOR 18)), "
      ":ACAO, :TABELA, :LOG, :SQL, :CAMINHOARQ, :NOMEARQ, :VERSAOARQ");
  if (estrutura)
    q.setSQL(QStringLiteral("INSERT INTO LOG_DB (PK_LOG_DB, DB, ") + colunasFixas +
             QStringLiteral(") VALUES (:PK_LOG_DB, :DB, ") + valoresFixos + u')');
  else
    q.setSQL(QStringLiteral("INSERT INTO LOG_DB (") + colunasFixas + QStringLiteral(") VALUES (") +
             valoresFixos + u')');
  if (estrutura) {
    q.ParamByName(QStringLiteral("PK_LOG_DB")).setAsInteger(-1);
    TCadCli* c = CadCli ? CadCli() : nullptr;
    q.ParamByName(QStringLiteral("DB")).setAsInteger(c ? c->DB() : 0);
  }
  q.ParamByName(QStringLiteral("USUARIO")).setAsString(usuario.trimmed().left(255));
  // A null CPF is bound as null, so it stays distinct from an empty text.
  q.ParamByName(QStringLiteral("CPF"))
      .setValue(cpf.isNull() ? QVariant() : QVariant(cpf.toString().trimmed().left(18)));
  q.ParamByName(QStringLiteral("ACAO")).setAsString(acao);
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.toUpper());
  q.ParamByName(QStringLiteral("LOG")).setAsString(log);
  // The column is named in the insert but receives null; the description of the change travels in
  // LOG.
  q.ParamByName(QStringLiteral("SQL")).Clear();
  const QString caminho = QCoreApplication::applicationFilePath();
  q.ParamByName(QStringLiteral("CAMINHOARQ")).setAsString(caminho.trimmed());
  q.ParamByName(QStringLiteral("NOMEARQ")).setAsString(QFileInfo(caminho).fileName().trimmed());
  q.ParamByName(QStringLiteral("VERSAOARQ")).setAsString(VersaoArquivo().trimmed());
  // Errors are not caught and nothing is committed here, so the caller decides the fate of the
  // whole transaction.
  q.ExecSQL();
}

QString TdmLog::VersaoArquivo(const QString& prefixo) {
  const QStringList partes = QCoreApplication::applicationVersion().split(u'.', Qt::SkipEmptyParts);
  QStringList n;
  for (int i = 0; i < 4; ++i) {
    bool ok = false;
    const int v = i < partes.size() ? partes[i].trimmed().toInt(&ok) : 0;
    n << QString::number(ok ? v : 0);
  }
  const QString versao = n.join(u'.');
  return prefixo.isEmpty() ? versao : prefixo + QStringLiteral(" (") + versao + u')';
}
