// TCadCli: see TCadCli.h. Every value that reaches a statement is bound; the
// DB filter is built from the record's own integer only.
#include "core/data/TCadCli.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Serves the client record of a database: settings, structure level, row filter and module
// parameters. refreshConnection drives it by opening the connection, setting the session context
// and loading the cached settings, after missing columns have been added. Nearly all reads append
// the text of FiltraDB, which depends on the structure number that EstruturaDB reads once and
// keeps. Parameters are loaded on first use and dropped whenever the settings are read again.
// Reads on a closed connection give empty results, while writes raise an error.
struct ColunaReparo {
  const char* tabela;
  const char* coluna;
  const char* ddl;
};

// Columns that older databases of the suite lack; added in this order.
constexpr ColunaReparo kReparos[] = {
    {"CADCLI", "EST", "ALTER TABLE CADCLI ADD EST VARCHAR(2)"},
    {"CADCLI", "MEXER", "ALTER TABLE CADCLI ADD MEXER VARCHAR(4)"},
    {"CADCLI", "CGC", "ALTER TABLE CADCLI ADD CGC VARCHAR(18)"},
    {"CADCLI", "CLNT1", "ALTER TABLE CADCLI ADD CLNT1 VARCHAR(80)"},
    {"CADCLI", "CONTROLE_RESERVA", "ALTER TABLE CADCLI ADD CONTROLE_RESERVA VARCHAR(1)"},
    {"CADCLI", "CID", "ALTER TABLE CADCLI ADD CID VARCHAR(30)"},
    {"CADCLI", "SEMXML", "ALTER TABLE CADCLI ADD SEMXML VARCHAR(1)"},
    {"CADCLI", "CICLO_PPA", "ALTER TABLE CADCLI ADD CICLO_PPA INTEGER"},
    {"CADCLI", "PCASP", "ALTER TABLE CADCLI ADD PCASP VARCHAR(1)"},
    {"CADCLI", "CIDADE_IBGE", "ALTER TABLE CADCLI ADD CIDADE_IBGE VARCHAR(7)"},
    {"CADCLI", "CARREGA_XML", "ALTER TABLE CADCLI ADD CARREGA_XML VARCHAR(1)"},
    {"CADCLI", "EMPRESA", "ALTER TABLE CADCLI ADD EMPRESA INTEGER"},
    {"TABEMPRESA", "TIPO", "ALTER TABLE TABEMPRESA ADD TIPO INTEGER"},
};

// The control character between the parts keeps pairs apart that would otherwise join to the same
// text, such as "AB" with "C" and "A" with "BC". Case matters in both parts.
QString chaveParametro(const QString& modulo, const QString& parametro) {
  return modulo + QChar(0x1f) + parametro;
}

QString erroCampo(const QString& campo) {
  return QStringLiteral("Campo: ") + campo + QStringLiteral(" não encontrado na tabela cadcli.") +
         QStringLiteral("\r\n") +
         QStringLiteral("Por favor atualizar o sistema ou entra em contato com o nosso suporte");
}

// Accepts letters, digits, "_" and "$", with a letter or "_" first: "CICLO_PPA" passes, "1A" and
// "A B" do not.
bool ehIdentificador(const QString& nome) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_$]*$"));
  return re.match(nome).hasMatch();
}

}  // namespace

// FDB is set before refreshConnection compares it, so no change of client is seen here; the first
// load happens because FAtualizado starts as false. The connection is used but not owned and has
// to outlive this object.
TCadCli::TCadCli(TFDConnection* _Conexao, int _db) : FConexao(_Conexao), FDB(_db) { refreshConnection(_db); }

TCadCli::~TCadCli() = default;

bool TCadCli::conectado() const { return FConexao && FConexao->Connected(); }

void TCadCli::refreshConnection(int _db) {
  // Calling again with the same number keeps the cached settings; another number forces them to be
  // read again.
  if (_db != FDB) FAtualizado = false;
  FDB = _db;
  // A negative number also avoids opening a closed connection. If it is already open, the context
  // and settings are still processed.
  if (_db < 0)
    vNROSCRIPT = -1;  // the structure is checked again at the next use
  else if (FConexao && !FConexao->Connected())
    FConexao->Open();
  // The context is set before the settings are read, so the session already knows its client when
  // the first CADCLI query runs.
  if (conectado()) {
    setContextoDB(FConexao);
    leConfiguracao();
  }
}

// Takes the connection as an argument, so the client number of this object can be set on a session
// other than its own. The number is bound as text. A database error ends here and does not reach
// the caller.
void TCadCli::setContextoDB(TFDConnection* _Conexao) {
  if (!_Conexao || !_Conexao->Connected()) return;
  try {
    TFDQuery q(_Conexao, TFDQuery::Kind::Plain);
    q.setSQL(QStringLiteral("EXECUTE PROCEDURE SET_CONTEXTO('_DB', :VALOR)"));
    q.ParamByName(QStringLiteral("VALOR")).setAsString(QString::number(FDB).trimmed());
    q.ExecSQL();
  } catch (const EDatabaseError&) {
    // Older databases have no SET_CONTEXTO: they work without the context.
  }
}

// vNROSCRIPT is both value and marker: -1 means not read yet. An empty VERSAO leaves it at -1, so
// the next call queries again. While disconnected, the last known answer is returned.
bool TCadCli::EstruturaDB() {
  if (!conectado() || vNROSCRIPT != -1) return FEstruturaDB;
  FEstruturaDB = false;
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  q.Open(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
  if (!q.Eof()) {
    vNROSCRIPT = q.Fields(0).AsInteger();
    // With the first structure number at 15344, 15343 gives false and 15344 gives true.
    FEstruturaDB = vNROSCRIPT > kPrimeiraEstruturaDB - 1;
  }
  return FEstruturaDB;
}

int TCadCli::DB() { return EstruturaDB() ? FDB : -1; }

// For client 3, ("CC", "WHERE") gives "  WHERE CC.DB = 3 ". On an older structure or with a
// negative client the result is empty, so the calling statement must be valid without it. The
// keyword is chosen by the caller: WHERE to open the condition, AND to extend one. The leading
// blank lets it follow any text directly.
QString TCadCli::FiltraDB(const QString& ALIAS, const QString& TPFILTRO) {
  const int db = DB();
  if (db < 0) return {};
  QString s = QStringLiteral(" ");
  if (!TPFILTRO.trimmed().isEmpty()) s += u' ' + TPFILTRO.trimmed() + u' ';
  if (!ALIAS.trimmed().isEmpty()) s += ALIAS.trimmed() + u'.';
  s += QStringLiteral("DB = ") + QString::number(db) + u' ';
  return s;
}

void TCadCli::reparaEstrutura() {
  try {
    QSet<QString> existentes;
    {
      // The inner block ends this query before the first ALTER TABLE runs.
      TFDQuery q(FConexao, TFDQuery::Kind::Released);
      q.Open(QStringLiteral(
          "SELECT TRIM(RDB$RELATION_NAME) AS TBL, TRIM(RDB$FIELD_NAME) AS CLMN FROM RDB$RELATION_FIELDS "
          "WHERE RDB$RELATION_NAME IN ('CADCLI', 'TABEMPRESA')"));
      for (; !q.Eof(); q.Next())
        existentes.insert(q.FieldByName(QStringLiteral("TBL")).AsString() + u'.' +
                          q.FieldByName(QStringLiteral("CLMN")).AsString());
    }
    for (const ColunaReparo& r : kReparos) {
      const QString chave = QString::fromLatin1(r.tabela) + u'.' + QString::fromLatin1(r.coluna);
      if (existentes.contains(chave)) continue;
      // The try surrounds the whole loop, so the first statement that fails also stops the columns
      // after it from being added.
      FConexao->ExecSQL(QString::fromLatin1(r.ddl));
      existentes.insert(chave);
    }
  } catch (const EDatabaseError&) {
    // No rights or a locked table: the read below reports what is missing.
  }
}

void TCadCli::leConfiguracao() {
  // FAtualizado makes this a single load per client; refreshConnection clears it when the number
  // changes.
  if (FAtualizado || !conectado()) return;
  FECHA_CDS_PARAMETRO();
  // Has to precede the SELECT, which names these columns and fails if one is absent. ENDERE and
  // ORDCRE are not in the repair list and must already exist.
  reparaEstrutura();
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  q.Open(QStringLiteral(
             "SELECT CC.EST, CC.MEXER, CC.CGC, CC.SEMXML, CC.CLNT1, CC.CICLO_PPA, CC.CONTROLE_RESERVA, "
             "CC.CID, CC.ENDERE, CC.PCASP, CC.CIDADE_IBGE, CC.CARREGA_XML, CC.EMPRESA, CC.ORDCRE "
             "FROM CADCLI CC") +
         FiltraDB(QStringLiteral("CC"), QStringLiteral("WHERE")));
  // Set after the query opened, so a failed read is tried again at the next refresh. A table
  // without a matching row counts as read and gives empty texts, 0 and false.
  FAtualizado = true;
  const bool tem = !q.Eof();
  auto txt = [&](const char* f) {
    return tem ? q.FieldByName(QString::fromLatin1(f)).AsString() : QString();
  };
  // Exactly "S" means true; null, empty and a lower-case "s" are false.
  auto sim = [&](const char* f) { return txt(f) == u"S"; };
  FEstado = txt("EST");
  FExercicio = txt("MEXER");
  FCNPJ = txt("CGC");
  FSEMXML = sim("SEMXML");
  FCLNT1 = txt("CLNT1");
  FCicloPPA = tem ? q.FieldByName(QStringLiteral("CICLO_PPA")).AsInteger() : 0;
  FCONTROLE_RESERVA = sim("CONTROLE_RESERVA");
  FCidade = txt("CID");
  FENDERECO = txt("ENDERE");
  FPCASP = sim("PCASP");
  FCidade_IBGE = txt("CIDADE_IBGE");
  FCarregaXML = sim("CARREGA_XML");
  FOrdcre = sim("ORDCRE");
  q.Close();
}

// Reads one column of the first row. A closed connection, no row and an absent column all come
// back as an empty text, so callers cannot tell them apart. The statement must end where the
// filter can be appended.
QString TCadCli::leValor(const QString& sqlSemFiltro, const QString& alias, const QString& tpFiltro,
                         const QString& campo) {
  if (!conectado()) return {};
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  q.Open(sqlSemFiltro + FiltraDB(alias, tpFiltro));
  if (q.Eof()) return {};
  TFDField* f = q.FindField(campo);
  return f ? f->AsString() : QString();
}

QString TCadCli::GetCampo(const QString& campo) {
  if (!conectado()) return {};
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  // Selecting all columns keeps the requested name out of the statement; it is looked up among the
  // result fields instead.
  q.Open(QStringLiteral("select * from cadcli ") + FiltraDB(QString(), QStringLiteral("WHERE")));
  TFDField* f = q.FindField(campo.trimmed());
  // Checked before the row test, so an unknown column is reported even when no row matches.
  if (!f) throw ECadCliCampo(erroCampo(campo));
  return q.Eof() ? QString() : f->AsString();
}

void TCadCli::SetCampo(const QString& campo, const QString& valor) {
  // A write that cannot reach the database is told: the caller keeps its
  // value only after the row holds it.
  if (!conectado())
    throw ECadCliCampo(QStringLiteral("Conexão com a base de dados não está aberta: o campo ") +
                       campo.trimmed() + QStringLiteral(" da tabela cadcli não foi gravado."));
  // The column name goes into the statement text: only a plain identifier.
  if (!ehIdentificador(campo.trimmed())) throw ECadCliCampo(erroCampo(campo));
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  // When the filter is empty, this updates every CADCLI row, which fits the older structure with
  // its single client.
  q.setSQL(QStringLiteral("UPDATE CADCLI SET ") + campo.trimmed() + QStringLiteral(" = :VALOR") +
           FiltraDB(QString(), QStringLiteral("WHERE")));
  // An empty text is stored as NULL, not as an empty string.
  if (valor.isEmpty())
    q.ParamByName(QStringLiteral("VALOR")).Clear();
  else
    q.ParamByName(QStringLiteral("VALOR")).setAsString(valor);
  q.ExecSQL();
}

QString TCadCli::Empresa() {
  return leValor(QStringLiteral("select empresa from cadcli "), QStringLiteral("CADCLI"),
                 QStringLiteral("WHERE"), QStringLiteral("EMPRESA"));
}

// The filter follows the ON clause, so AND extends the join condition. With an inner join that
// limits the rows just as a WHERE would.
QString TCadCli::EmpresaTipo() {
  return leValor(
      QStringLiteral("select a.tipo from tabempresa a inner join cadcli b on b.empresa = a.empresa "),
      QStringLiteral("B"), QStringLiteral("AND"), QStringLiteral("TIPO"));
}

QString TCadCli::CHAVE() {
  return leValor(QStringLiteral("select CHAVE FROM CADCLI "), QString(), QStringLiteral("WHERE"),
                 QStringLiteral("CHAVE"));
}

// A null ORCAMENTO counts as IMPLANTADO through the coalesce. With no row or no connection the
// text is empty and the answer is false.
bool TCadCli::Implantado() {
  return leValor(QStringLiteral("select coalesce(orcamento, 'IMPLANTADO') AS ORCAMENTO from cadcli "),
                 QStringLiteral("CADCLI"), QStringLiteral("WHERE"), QStringLiteral("ORCAMENTO"))
             .trimmed() == u"IMPLANTADO";
}

// campo must be PK_AUTORCAM or LEI, the two columns selected. There is no ORDER BY, so with
// several rows of a kind the database decides which one is returned.
QString TCadCli::leAutorcam(const QString& tipolei, const QString& campo) {
  if (!conectado()) return {};
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  q.setSQL(QStringLiteral("SELECT PK_AUTORCAM, LEI FROM AUTORCAM WHERE TIPOLEI = :TIPOLEI") +
           FiltraDB(QStringLiteral("AUTORCAM"), QStringLiteral("AND")));
  q.ParamByName(QStringLiteral("TIPOLEI")).setAsString(tipolei);
  q.Open();
  return q.Eof() ? QString() : q.FieldByName(campo).AsString();
}

QString TCadCli::PKLeiPPAInicial() {
  return leAutorcam(QStringLiteral("PPA"), QStringLiteral("PK_AUTORCAM"));
}
QString TCadCli::PKLeiLDOInicial() {
  return leAutorcam(QStringLiteral("LDO"), QStringLiteral("PK_AUTORCAM"));
}
QString TCadCli::LeiPPAInicial() { return leAutorcam(QStringLiteral("PPA"), QStringLiteral("LEI")); }
QString TCadCli::LeiLDOInicial() { return leAutorcam(QStringLiteral("LDO"), QStringLiteral("LEI")); }
QString TCadCli::LeiLOAInicial() { return leAutorcam(QStringLiteral("LOA"), QStringLiteral("LEI")); }

// A value that is not blank is kept and later calls do not query again; a blank one is read anew
// each time.
QString TCadCli::TRAVA() {
  if (FTRAVA.trimmed().isEmpty())
    FTRAVA = leValor(QStringLiteral("select TRAVA from cadcli "), QString(), QStringLiteral("WHERE"),
                     QStringLiteral("TRAVA"));
  return FTRAVA;
}

void TCadCli::setTRAVA(const QString& valor) {
  // Throws when the write fails, in which case the line below is not reached and the old value
  // stays.
  SetCampo(QStringLiteral("TRAVA"), valor);
  FTRAVA = valor;  // the kept value follows the write
}

// Follows the same rule as TRAVA: blank is never treated as cached.
QString TCadCli::TRAVADIARIO() {
  if (FTRAVADIARIO.trimmed().isEmpty())
    FTRAVADIARIO = leValor(QStringLiteral("select TRAVADIARIO from cadcli "), QString(),
                           QStringLiteral("WHERE"), QStringLiteral("TRAVADIARIO"));
  return FTRAVADIARIO;
}

void TCadCli::setTRAVADIARIO(const QString& valor) {
  SetCampo(QStringLiteral("TRAVADIARIO"), valor);
  FTRAVADIARIO = valor;
}

// Clears the flags together with the values, so the next RETORNA_PARAMETRO reloads both levels.
void TCadCli::FECHA_CDS_PARAMETRO() {
  FParametrosAbertos = false;
  FNivelEmpresa = false;
  FParametros.clear();
  FParametrosEmpresa.clear();
}

// Loads the client level first and then, if the key column exists, the entity level that refers to
// it. If the fallback query fails as well, the error reaches the caller and FParametrosAbertos
// stays false, so the next request tries again.
void TCadCli::carregaParametros() {
  FECHA_CDS_PARAMETRO();
  const QString filtro = FiltraDB(QStringLiteral("A"), QStringLiteral("WHERE"));
  bool comChave = true;
  TFDQuery q(FConexao, TFDQuery::Kind::Released);
  try {
    q.Open(QStringLiteral("SELECT A.PK_CONFIG_KALO, A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_KALO A ") +
           filtro);
  } catch (const EDatabaseError&) {
    // Databases before the entity level have no key column.
    comChave = false;
    q.Close();
    q.Open(QStringLiteral("SELECT A.MODULO, A.PARAMETRO, A.VALOR FROM CONFIG_KALO A ") + filtro);
  }
  for (; !q.Eof(); q.Next()) {
    const QString k = chaveParametro(q.FieldByName(QStringLiteral("MODULO")).AsString(),
                                     q.FieldByName(QStringLiteral("PARAMETRO")).AsString());
    // For a repeated module and parameter the first row read wins.
    if (FParametros.contains(k)) continue;
    Parametro p;
    p.pk = comChave ? q.FieldByName(QStringLiteral("PK_CONFIG_KALO")).AsInteger() : 0;
    p.valor = q.FieldByName(QStringLiteral("VALOR")).AsString();
    FParametros.insert(k, p);
  }
  q.Close();
  // Set before the entity query, so a database without that table does not reload everything at
  // each request.
  FParametrosAbertos = true;
  if (!comChave) return;
  try {
    TFDQuery e(FConexao, TFDQuery::Kind::Released);
    e.Open(QStringLiteral("SELECT A.PK_CONFIG_KALO_EMPRESA, A.FK_CONFIG_KALO, A.EMPRESA, A.VALOR FROM "
                          "CONFIG_KALO_EMPRESA A "
                          "INNER JOIN CONFIG_KALO B ON B.PK_CONFIG_KALO = A.FK_CONFIG_KALO "
                          "WHERE (COALESCE(B.PARAMETROPOR, '') = 'E') ") +
           FiltraDB(QStringLiteral("A"), QStringLiteral("AND")));
    for (; !e.Eof(); e.Next()) {
      // The key joins both numbers: parameter 12 for entity 3 is "12/3", the form that
      // RETORNA_PARAMETRO looks up.
      const QString k = QString::number(e.FieldByName(QStringLiteral("FK_CONFIG_KALO")).AsInteger()) + u'/' +
                        QString::number(e.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
      if (!FParametrosEmpresa.contains(k))
        FParametrosEmpresa.insert(k, e.FieldByName(QStringLiteral("VALOR")).AsString());
    }
    // Set after the last row, so a read that breaks off halfway never leaves a partial entity
    // level in use.
    FNivelEmpresa = true;
  } catch (const EDatabaseError&) {
    // Without the entity table the client-level values are the answer.
    FParametrosEmpresa.clear();
    FNivelEmpresa = false;
  }
}

// Finds the client-level value and replaces it when the current entity has its own. With "10" for
// parameter 12 and "20" stored under "12/3", entity 3 gets "20" and entity 4 gets "10". An unknown
// parameter gives an empty text.
QString TCadCli::RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO) {
  if (!conectado()) return {};
  if (!FParametrosAbertos) carregaParametros();
  const auto it = FParametros.constFind(chaveParametro(MODULO, PARAMETRO));
  if (it == FParametros.constEnd()) return {};
  QString resultado = it->valor.trimmed();
  // Asked at every call, so a change of entity takes effect without reloading the parameters.
  const QString empresa = EmpresaParametro ? EmpresaParametro().trimmed() : QString();
  if (FNivelEmpresa && !empresa.isEmpty()) {
    bool ok = false;
    const int emp = empresa.toInt(&ok);
    const auto e = FParametrosEmpresa.constFind(QString::number(it->pk) + u'/' + QString::number(emp));
    // ok is needed because a text that is not a number converts to 0 and could match entity 0. An
    // entity row with an empty value still replaces the client-level one.
    if (ok && e != FParametrosEmpresa.constEnd()) resultado = e->trimmed();
  }
  return resultado;
}
