// Tdm: the shared routines of the main data module (court account mask,
// module parameters, month lock, court-system predicates, entity groups).
#include "core/data/BaseDados.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"

#include <QDate>

QString Tdm::MASCARA_PLANO(const QString& BALCO) {
  QString s = BALCO;
  s.remove(u'.');
  s.remove(u',');
  s = s.trimmed();
  while (s.size() < 19) s += u'0';
  // The court writes its accounts as five single digits and seven pairs.
  QStringList grupos;
  for (int i = 0; i < 5; ++i) grupos << s.mid(i, 1);
  for (int i = 5; i < 19; i += 2) grupos << s.mid(i, 2);
  return grupos.join(u'.');
}

// The zeros go on the right because the leading digits carry the account's place in the plan. A
// text already at or above TamanhoConta comes back unchanged.
QString CompletaZerosConta(const QString& conta) {
  QString s = conta;
  while (s.size() < TamanhoConta) s += u'0';
  return s;
}

void ContasZeradasDetalhe(const QString&, const QString&, int, QString& sql, int, bool, const QString&) {
  sql.clear();
}

// A parameter without a row and one stored blank both give an empty text, so callers cannot tell
// the two apart. The value is trimmed, the module and parameter names are bound as they come.
QString Tdm::RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO) {
  garanteConexao();
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral(
      "SELECT A.VALOR FROM CONFIG_KALO A WHERE A.MODULO = :MODULO AND A.PARAMETRO = :PARAMETRO"));
  q.ParamByName(QStringLiteral("MODULO")).setAsString(MODULO);
  q.ParamByName(QStringLiteral("PARAMETRO")).setAsString(PARAMETRO);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

// The two parts are joined only when SigapUsaPoder is exactly "O": "02" and "05" then give "0205",
// otherwise "05".
QString Tdm::RETORNA_UNIDADE(const QString& O, const QString& U) { return SigapUsaPoder == u"O" ? O + U : U; }

// Returns true when the month is locked, after telling the user, so callers only need to stop. EMP
// "0" asks for all entities at once. With a lock in May, MES "3" is blocked (5 >= 3) and MES "6"
// passes. The third argument is ignored.
bool Tdm::TRAVA_ENTIDADE(const QString& EMP, const QString& MES, const QString&) {
  garanteConexao();
  TFDQuery q(&Conexao);
  // The month is compared as a number: the highest locked month of all
  // entities, not the highest as text (where "3" would beat "12").
  if (EMP.trimmed() != u"0") {
    q.setSQL(QStringLiteral(
        "SELECT EXTRACT(MONTH FROM TRAVADIARIO) AS T FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(EMP.trimmed().toInt());
  } else {
    q.setSQL(QStringLiteral("SELECT MAX(EXTRACT(MONTH FROM TRAVADIARIO)) AS T FROM TABEMPRESA"));
  }
  q.Open();
  // Zero stands for "no lock": it covers an entity without a row, an empty lock date, and a MAX
  // over dates that are all empty.
  const int travado = (q.Eof() || q.Fields(0).IsNull()) ? 0 : q.Fields(0).AsInteger();
  q.Close();
  // The test against zero comes first because a MES that is no number converts to 0, and 0 >= 0
  // would block an entity that has no lock.
  if (travado != 0 && travado >= MES.trimmed().toInt()) {
    FAmbiente.Mensagem(QStringLiteral("Entidade com mês já fechado ou enviado ao TCE!!!"),
                       QStringLiteral("Procedimento Bloqueado"), TDmIcone::Erro);
    return true;
  }
  return false;
}

// There are two ways to be a master: the login is in LoginsMaster, compared without case or outer
// spaces, or the client's CGC equals CNPJMaster, which then holds for whichever user is logged in.
// Blank entries are skipped, or a blank login would match them.
bool Tdm::USUARIO_MASTER() {
  const QString login = LoginUsuario.trimmed().toUpper();
  for (const QString& m : LoginsMaster)
    if (!m.trimmed().isEmpty() && m.trimmed().toUpper() == login) return true;
  // Without the blank test, an unset CNPJMaster would equal a client whose CGC is blank.
  return !CNPJMaster.trimmed().isEmpty() &&
         CampoCliente(QStringLiteral("CGC")).trimmed() == CNPJMaster.trimmed();
}

// Turns a group into a condition on Campo: entities 1 and 3 give "(E.EMPRESA=1 OR E.EMPRESA=3)".
// It works on the shared QRAUX, so a caller must not be walking that query. For a group without
// entities Filtro is empty and Descricao keeps what it held; the caller must handle the empty
// filter, since leaving it out would select everything.
void Tdm::MontaFiltroGrupo(const QString& Campo, int Grupo, QString& Descricao, QString& Filtro) {
  garanteConexao();
  QRAUX.Close();
  QRAUX.setSQL(QStringLiteral(
      "SELECT A.EMPRESA, B.DESCRICAO FROM TABEMPREL A "
      "INNER JOIN TABEMPGRUPO B ON B.GRUPO = A.GRUPO WHERE A.GRUPO = :GRUPO ORDER BY A.EMPRESA"));
  QRAUX.ParamByName(QStringLiteral("GRUPO")).setAsInteger(Grupo);
  QRAUX.Open();
  QStringList partes;
  bool primeiro = true;
  for (; !QRAUX.Eof(); QRAUX.Next()) {
    if (primeiro) Descricao = QRAUX.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    primeiro = false;
    partes << Campo + u'=' + QString::number(QRAUX.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
  }
  QRAUX.Close();
  // The parentheses keep the ORs together when the caller puts the filter after an AND.
  Filtro = partes.isEmpty() ? QString() : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

// Reads the whole row and looks the column up by name, so a database that lacks the column gives
// an empty text instead of an SQL error. Each call runs its own query, and the value is not
// trimmed here.
QString Tdm::CampoCliente(const QString& campo) {
  garanteConexao();
  TFDQuery q(&Conexao);
  q.Open(QStringLiteral("SELECT * FROM CADCLI"));
  if (q.Eof()) return {};
  TFDField* f = q.FindField(campo);
  return f ? f->AsString() : QString();
}

// A match has a side effect: it stores the system's name in BD_SistemaTCE. A miss leaves the
// earlier name there, so the member is meaningful only after a predicate has returned true. The
// state must match exactly, including case and spaces.
bool Tdm::predicadoEstado(const char* estado, const char* sistema) {
  if (CampoCliente(QStringLiteral("EST")) != QString::fromLatin1(estado)) return false;
  BD_SistemaTCE = QString::fromLatin1(sistema);
  return true;
}

bool Tdm::BD_Usa_SICOM_MS() { return predicadoEstado("MS", "SICOM"); }
bool Tdm::BD_Usa_TCE_AP() { return predicadoEstado("AP", "TCE/AP"); }
bool Tdm::BD_Usa_SIGA() { return predicadoEstado("BA", "SIGA"); }
bool Tdm::BD_Usa_ECONTAS_AM() { return predicadoEstado("AM", "ECONTAS"); }
bool Tdm::BD_Usa_SIGFIS() { return predicadoEstado("RJ", "SIGFIS"); }
bool Tdm::BD_Usa_SAGRES_PE() { return predicadoEstado("PE", "SAGRES"); }
bool Tdm::BD_Usa_SIAPC() { return predicadoEstado("RS", "SIAPC"); }
bool Tdm::BD_Usa_TCE_RR() { return predicadoEstado("RR", "TCE/RR"); }

// Kept apart from predicadoEstado because the state is put in upper case first, so "pa" matches
// too.
bool Tdm::BD_Usa_ECONTAS_PA() {
  if (CampoCliente(QStringLiteral("EST")).toUpper() != u"PA") return false;
  BD_SistemaTCE = QStringLiteral("ECONTAS");
  return true;
}

// From 2025 on the state alone decides; for earlier years the client's ESFINGE_MS flag must be
// "S". BD_Usa_SICOM_MS accepts the same state, so when both are asked the last one to succeed
// decides what BD_SistemaTCE holds.
bool Tdm::BD_Usa_ESFINGE_MS() {
  if (!CadCli || CadCli->Estado() != u"MS") return false;
  bool usa = CadCli->Exercicio().toInt() >= 2025;
  if (!usa) {
    try {
      usa = CadCli->GetCampo(QStringLiteral("ESFINGE_MS")) == u"S";
    } catch (const ECadCliCampo&) {
      usa = false;  // databases without the column do not use the system
    }
  }
  if (usa) BD_SistemaTCE = QStringLiteral("E-SFINGE");
  return usa;
}

QString RetornaCabecalhoRelatorio(const QString&, int, int) { return {}; }

// Gives the entities that share the client's court code as a list ready for an SQL IN, such as
// "(1,4)". It first finds the client's own entity, then that entity's kind and code, and last
// walks all entities against them.
QString Tdm::UG_MESMO_COD_AUDESP() {
  garanteConexao();
  TFDQuery q(&Conexao);
  q.Open(QStringLiteral("SELECT FIRST 1 EMPRESA FROM CADCLI"));
  const QString propria = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
  q.Close();
  // The client's entity, its kind and its court code.
  QString tipoPropria, codigoPropria;
  q.setSQL(QStringLiteral("SELECT TIPO, CODAUDESP FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(propria.toInt());
  q.Open();
  if (!q.Eof()) {
    tipoPropria = q.Fields(0).AsString().trimmed();
    codigoPropria = q.Fields(1).AsString().trimmed();
  }
  q.Close();
  QStringList lista;
  q.Open(QStringLiteral("SELECT EMPRESA, GERA_AUDESP, CODAUDESP FROM TABEMPRESA ORDER BY EMPRESA"));
  for (; !q.Eof(); q.Next()) {
    const QString empresa = q.Fields(0).AsString().trimmed();
    // The client's own entity of kind "1" takes part even when its GERA_AUDESP is not "S"; the
    // others need the flag.
    const bool propriaPrefeitura = empresa == propria && tipoPropria == u"1";
    if (q.Fields(1).AsString().trimmed() != u"S" && !propriaPrefeitura) continue;
    // A blank code matches nothing; otherwise all entities without a code would count as sharing
    // one.
    if (!codigoPropria.isEmpty() && q.Fields(2).AsString().trimmed() == codigoPropria) lista << empresa;
  }
  q.Close();
  // With no match the list falls back to the client's own entity.
  return u'(' + (lista.isEmpty() ? propria : lista.join(u',')) + u')';
}

// Returns true only when no entity is pending. Pending entities and errors both show a message and
// return false. A tipo of 0 checks one entity, 2 checks a group, and other values check all
// entities without using UG.
bool Tdm::verificaFinalizacao(int tipo, const QString& UG) {
  try {
    garanteConexao();
    QString condicao;
    bool ok = true;
    // The parsed number, not the text of UG, goes into the SQL. A failed parse matters only for
    // the two kinds that use it.
    const int ug = UG.trimmed().toInt(&ok);
    if (tipo == 0) {
      if (!ok) throw EDatabaseError(QStringLiteral("Entidade inválida: ") + UG);
      condicao = QStringLiteral(" AND E.EMPRESA = %1").arg(ug);
    } else if (tipo == 2) {
      if (!ok) throw EDatabaseError(QStringLiteral("Grupo inválido: ") + UG);
      QString descricao, filtro;
      // This call uses QRAUX, while the main query below runs on qrAtualiza, so neither disturbs
      // the other.
      MontaFiltroGrupo(QStringLiteral("E.EMPRESA"), ug, descricao, filtro);
      // A group without entities lists nothing.
      condicao = filtro.isEmpty() ? QStringLiteral(" AND 1 = 0") : QStringLiteral(" AND ") + filtro;
    }
    qrAtualiza.Close();
    // An entity is pending when CONDIA_TCE has rows with IE below 33 and none at 33 or above. One
    // with only IE 12 is listed; one with 12 and 33 is not, and neither is one without rows.
    qrAtualiza.setSQL(
        QStringLiteral("SELECT E.EMPRESA, E.NOME, E.INCORPORADO FROM TABEMPRESA E "
                       "WHERE EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.UG = E.EMPRESA AND C.IE < 33) "
                       "AND NOT EXISTS (SELECT 1 FROM CONDIA_TCE C WHERE C.UG = E.EMPRESA AND C.IE >= 33)") +
        condicao + QStringLiteral(" ORDER BY E.EMPRESA"));
    qrAtualiza.Open();
    QString linhas;
    for (; !qrAtualiza.Eof(); qrAtualiza.Next()) {
      linhas += qrAtualiza.Fields(0).AsString().trimmed() + u'-' + qrAtualiza.Fields(1).AsString().trimmed();
      if (qrAtualiza.Fields(2).AsString().trimmed() == u"S") linhas += QStringLiteral(" (Tipo:INCORPORADA)");
      linhas += u'\r';
    }
    qrAtualiza.Close();
    if (linhas.isEmpty()) return true;
    if (tipo == 0)
      FAmbiente.Mensagem(
          QStringLiteral("Não foram encontrados os lançamentos de finalização da entidade:\r") + linhas +
              QStringLiteral("\rIsso provavelmente causará diferenças no anexo!"),
          QStringLiteral("Atencao"), TDmIcone::Aviso);
    else
      FAmbiente.Mensagem(
          QStringLiteral("Não foram encontrados os lançamentos de finalização das seguintes entidades:\r") +
              linhas +
              QStringLiteral("\rIsso provavelmente causará diferenças no anexo! Verifique se a entidade é "
                             "incorporavel e se foi incorporada depois de finalizada! \r"
                             "Possivel solução: Incorpore apenas a movimentação contábil da entidade "
                             "novamente!"),
          QStringLiteral("Atenção"), TDmIcone::Aviso);
    return false;
  } catch (const std::exception& e) {
    // The failure may come while the shared query is open, so it is closed before the message
    // appears.
    qrAtualiza.Close();
    FAmbiente.Mensagem(QString::fromUtf8(e.what()), QStringLiteral("Erro"), TDmIcone::Erro);
    return false;
  }
}

namespace {
// The field of the first row for "NOME", "CARGO" or "CPF", trimmed.
QString campoAutorizador(TFDQuery& q, const QString& Campo, const char* nome, const char* cargo,
                         const char* cpf) {
  // The empty result covers no row, an unknown Campo, a missing column and a blank value alike.
  // Retorna_Autorizador takes each of them as "try the next source".
  if (q.Eof()) return {};
  const char* coluna = Campo == u"NOME" ? nome : Campo == u"CARGO" ? cargo : Campo == u"CPF" ? cpf : nullptr;
  if (!coluna) return {};
  TFDField* f = q.FindField(QString::fromLatin1(coluna));
  return f ? f->AsString().trimmed() : QString();
}

QDate dataDoTexto(const QString& data) {
  // Slashes become dots so that one set of formats serves both styles: "5/3/2024" is read as
  // "5.3.2024". If no format fits, the result is an invalid date.
  const QString d = QString(data).replace(u'/', u'.').trimmed();
  for (const char* formato : {"dd.MM.yyyy", "d.M.yyyy", "yyyy-MM-dd", "dd.MM.yy"}) {
    const QDate r = QDate::fromString(d, QString::fromLatin1(formato));
    if (r.isValid()) return r;
  }
  return {};
}
}  // namespace

QString Tdm::Retorna_Autorizador(const QString& Campo, const QString& Data, const QString& CODLO,
                                 int Entidade, double Valor, const QString& Tipo_Operacao) {
  // The sources are tried from the most specific to the most general, and the first one with a
  // non-blank Campo wins. A row whose requested field is blank does not end the search.
  garanteConexao();
  // Entidade 0 means the client's own entity.
  const int entidade = Entidade != 0 ? Entidade : CampoCliente(QStringLiteral("EMPRESA")).trimmed().toInt();
  const QString filtroAnd = CadCli ? CadCli->FiltraDB(QString(), QStringLiteral("AND")) : QString();
  QString r;
  // By the value of the expense.
  if (Valor > 0) {
    // QRAUX is shared by each step, so it is closed before new SQL is set and again before
    // returning. Both ends of the value range are included, and a Valor of zero or less skips this
    // source.
    QRAUX.Close();
    QRAUX.setSQL(QStringLiteral("SELECT * FROM TABAUTORIZVALOR WHERE :VALOR BETWEEN VALORINI AND VALORFIM ") +
                 filtroAnd);
    QRAUX.ParamByName(QStringLiteral("VALOR")).setAsFloat(Valor);
    QRAUX.Open();
    r = campoAutorizador(QRAUX, Campo, "NOME", "CARGO", "CPF");
    QRAUX.Close();
    if (!r.isEmpty()) return r;
  }
  // By period, with the unit first and then without one.
  const QDate data = dataDoTexto(Data);
  if (data.isValid()) {
    // In MG the operation type is not part of the search. The condition and its parameter go in or
    // out together, here and for CODLO below, so that each bound name exists in the SQL.
    const bool porOperacao = CampoCliente(QStringLiteral("EST")).trimmed() != u"MG";
    // Step 0 looks for the unit and step 1 for rows without a unit; a blank CODLO starts at step
    // 1.
    for (int passo = CODLO.trimmed().isEmpty() ? 1 : 0; passo < 2; ++passo) {
      QRAUX.Close();
      QRAUX.setSQL(
          QStringLiteral(
              "SELECT * FROM ORDENPER WHERE :DATA BETWEEN PERINICI AND PERFINAL AND EMPRESA = :EMPRESA "
              "AND (TIPO = 'D' OR TIPO = '' OR TIPO IS NULL) ") +
          (passo == 0 ? QStringLiteral("AND CODLO = :CODLO ")
                      : QStringLiteral("AND (CODLO = '' OR CODLO IS NULL) ")) +
          (porOperacao ? QStringLiteral("AND TIPO_OPERACAO = :TIPO_OPERACAO ") : QString()) +
          (CadCli ? CadCli->FiltraDB(QStringLiteral("ORDENPER"), QStringLiteral("AND")) : QString()));
      QRAUX.ParamByName(QStringLiteral("DATA")).setAsDate(data);
      QRAUX.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(entidade);
      if (passo == 0) QRAUX.ParamByName(QStringLiteral("CODLO")).setAsString(CODLO.trimmed());
      if (porOperacao) QRAUX.ParamByName(QStringLiteral("TIPO_OPERACAO")).setAsString(Tipo_Operacao);
      QRAUX.Open();
      r = campoAutorizador(QRAUX, Campo, "AUTORIZADOR_NOME", "AUTORIZADOR_CARGO", "CPF");
      QRAUX.Close();
      if (!r.isEmpty()) return r;
    }
  }
  // By budget unit: a current row first, then any row of the unit.
  if (!CODLO.trimmed().isEmpty()) {
    // The first pass compares with today's date, not with Data. A row with an empty DTFIM fails
    // that comparison and is found only by the second pass.
    for (const QString& vigente : {QStringLiteral("AND DTFIM >= CURRENT_DATE "), QString()}) {
      QRAUX.Close();
      QRAUX.setSQL(QStringLiteral("SELECT * FROM TABAUTORIZADOR WHERE CODLO = :CODLO ") + vigente +
                   filtroAnd);
      QRAUX.ParamByName(QStringLiteral("CODLO")).setAsString(CODLO.trimmed());
      QRAUX.Open();
      r = campoAutorizador(QRAUX, Campo, "NOME", "CARGO", "CPF");
      QRAUX.Close();
      if (!r.isEmpty()) return r;
    }
  }
  // The entity's ordering officer.
  QRAUX.Close();
  QRAUX.setSQL(QStringLiteral(
      "SELECT NOME_ORDENA, CARGO_ORDENA, CPF_ORDENA FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  QRAUX.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(entidade);
  QRAUX.Open();
  r = campoAutorizador(QRAUX, Campo, "NOME_ORDENA", "CARGO_ORDENA", "CPF_ORDENA");
  QRAUX.Close();
  if (!r.isEmpty()) return r;
  // The client's authoriser (no CPF).
  if (Campo == u"NOME") return CampoCliente(QStringLiteral("AUTORIZN")).trimmed();
  if (Campo == u"CARGO") return CampoCliente(QStringLiteral("AUTORIZC")).trimmed();
  // Reached for "CPF", which has no client field here, and for an unknown Campo.
  return {};
}
