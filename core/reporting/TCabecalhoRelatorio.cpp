// TCabecalhoRelatorio: see TCabecalhoRelatorio.h. All values are bound; a
// column named by the caller is looked up among the row's own fields.
#include "core/reporting/TCabecalhoRelatorio.h"

#include "core/data/FDConnection.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"

#include <QDate>

namespace {

// Each entry says where Retorna_Cargo finds one office in its three sources, tried in this order:
// the signers by period in ORDENPER, the entity's own row in TABEMPRESA, and a fallback row. A
// null pointer switches off a source or a field, so new entries must use null, not an empty
// string.
struct TColunasCargo {
  const char* cargo;
  const char* periodo;  // ORDENPER.TIPO, null: no period lookup
  const char* nome;
  const char* oficio;
  const char* cpf;
  const char* nomeCli;  // CADCLI fallback, null: the prefecture's row
  const char* oficioCli;
  const char* cpfCli;  // null: no CPF in the fallback
};

// TESOUREIRO, for example, looks for type "T" in ORDENPER, then for NOME_TESOU in TABEMPRESA, then
// for TESN in CADCLI, where it has no CPF column.
constexpr TColunasCargo kCargos[] = {
    {"TESOUREIRO", "T", "NOME_TESOU", "CARGO_TESOU", "CPF_TESOU", "TESN", "TES", nullptr},
    {"AUTORIDADE", "M", "NOME_AUTORID", "CARGO_AUTORID", "CPF_AUTORID", "PREN", "PRE", "CPFPRE"},
    {"CONTADOR", "C", "NOME_CONT", "CARGO_CONTADOR", "CPF_CONT", "CONN", "CON", "CPFCON"},
    {"FINANCAS", "F", "NOME_FINAN", "CARGO_FINAN", "CPF_FINAN", "DFIN", "DFI", nullptr},
    {"ADMIN1", nullptr, "NOME_ADMIN1", "CARGO_ADMIN1", "CPF_ADMIN1", nullptr, nullptr, nullptr},
    {"ADMIN2", nullptr, "NOME_ADMIN2", "CARGO_ADMIN2", "CPF_ADMIN2", nullptr, nullptr, nullptr},
    {"ADMIN3", nullptr, "NOME_ADMIN3", "CARGO_ADMIN3", "CPF_ADMIN3", nullptr, nullptr, nullptr},
};

// Ignores case but not spaces, so the caller trims first. Null means an office outside the table,
// which Retorna_Cargo then treats as a direct column lookup.
const TColunasCargo* colunasDe(const QString& cargo) {
  for (const TColunasCargo& c : kCargos)
    if (cargo.compare(QLatin1String(c.cargo), Qt::CaseInsensitive) == 0) return &c;
  return nullptr;
}

// A null column name, a query without rows and a column that does not exist all give an empty
// string. The null entries of kCargos can therefore be passed straight in.
QString campoTexto(TFDQuery& q, const char* nome) {
  if (!nome || q.Eof()) return {};
  TFDField* f = q.FindField(QString::fromLatin1(nome));
  return f ? f->AsString() : QString();
}

// Date of a report as the callers give it ("dd/mm/yyyy"; "dd.mm.yyyy" too).
QDate dataInformada(const QString& texto) {
  // "05.03.2024" becomes "05/03/2024" and is then parsed. Empty or unreadable text gives an
  // invalid QDate, which makes Retorna_Cargo skip the lookup by period.
  QString t = texto.trimmed();
  t.replace(u'.', u'/');
  return QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// CdsLogo gets its rows through dspLogo_, which reads qrLogo_; abreLogo puts the real query in
// place of the initial SQL. Connection and client are held by reference and must outlive this
// object.
TCabecalhoRelatorio::TCabecalhoRelatorio(TFDConnection& conexao, TCadCli& cadCli)
    : conexao_(conexao), cadCli_(cadCli), qrLogo_(&conexao) {
  CdsLogo.Name = QStringLiteral("CdsLogo");
  CdsLogo.setProvider(&dspLogo_);
  qrLogo_.setSQL(QStringLiteral("SELECT * FROM LOGO"));
}

// dm.CadCli is dereferenced here, so it must already exist when this object is built.
TCabecalhoRelatorio::TCabecalhoRelatorio(Tdm& dm) : TCabecalhoRelatorio(dm.Conexao, *dm.CadCli) {}

// A negative value means there is no DB to restrict to. The queries that use it then leave out the
// :DB condition, and the parameter must be left unbound as well.
int TCabecalhoRelatorio::dbCliente() { return cadCli_.DB(); }

// The order matters: both datasets are closed before the SQL changes, and the parameters exist
// only once the new SQL is set, so bind runs after it. Opening CdsLogo then runs the query through
// the provider.
void TCabecalhoRelatorio::abreLogo(const QString& sql, const std::function<void(TFDQuery&)>& bind) {
  CdsLogo.Close();
  qrLogo_.Close();
  qrLogo_.setSQL(sql);
  bind(qrLogo_);
  CdsLogo.Open();
}

// Every call reopens CdsLogo, whatever Campo asks for, so the logo printed is that of the entity
// passed in the last call.
QString TCabecalhoRelatorio::Retorna_Entidade(const QString& Campo, int Entidade) {
  if (!conexao_.Connected()) conexao_.Open();
  TFDQuery q(&conexao_);
  // The join gives one row per logo, or a single row with POSSUI_LOGO 0 when there is none.
  // Sorting by the fifth column, descending, makes the one row fetched say 1 if the entity has a
  // logo at all.
  q.setSQL(QStringLiteral(
      "SELECT FIRST 1 E.MNOME, E.NOME, E.ENDERECO, E.CGC, IIF(L.LOGO IS NOT NULL, 1, 0) AS POSSUI_LOGO "
      "FROM TABEMPRESA E LEFT JOIN LOGO L ON L.EMPRESA = E.EMPRESA AND L.DB = E.DB "
      "WHERE E.EMPRESA = :EMPRESA ORDER BY 5 DESC"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(Entidade);
  q.Open();
  // An entity that is not registered gives no row and is handled like one whose MNOME is not 'T':
  // the client's data is used. The trim removes the padding of a fixed-width column.
  const bool propria = !q.Eof() && q.FieldByName(QStringLiteral("MNOME")).AsString().trimmed() == u"T";
  const bool possuiLogo = !q.Eof() && q.FieldByName(QStringLiteral("POSSUI_LOGO")).AsInteger() == 1;
  QString nome, endereco, cnpj;
  if (propria) {
    nome = q.FieldByName(QStringLiteral("NOME")).AsString();
    endereco = q.FieldByName(QStringLiteral("ENDERECO")).AsString();
    cnpj = q.FieldByName(QStringLiteral("CGC")).AsString();
  } else {
    nome = cadCli_.CLNT1();
    endereco = cadCli_.ENDERECO();
    cnpj = cadCli_.CNPJ();
  }
  q.Close();

  // Name and logo are decided separately: an entity that prints its own name but has no logo still
  // gets the client's logo.
  if (propria && possuiLogo) {
    abreLogo(QStringLiteral("SELECT * FROM LOGO WHERE EMPRESA = :EMPRESA"),
             [&](TFDQuery& l) { l.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(Entidade); });
  } else {
    // The client's entity's logo, else one stored without entity; the
    // client's own comes first when both exist.
    const int db = dbCliente();
    // The SQL text and the bind function test the same db, so :DB is bound exactly when the text
    // contains it.
    abreLogo(
        QStringLiteral("SELECT FIRST 1 * FROM LOGO WHERE EMPRESA = (SELECT FIRST 1 EMPRESA FROM CADCLI") +
            (db >= 0 ? QStringLiteral(" WHERE CADCLI.DB = :DB") : QString()) +
            QStringLiteral(") OR EMPRESA IS NULL ORDER BY IIF(EMPRESA IS NULL, 1, 0)"),
        [&](TFDQuery& l) {
          if (db >= 0) l.ParamByName(QStringLiteral("DB")).setAsInteger(db);
        });
  }

  // Compared only after the logo is open, so a call with an unknown Campo returns empty text but
  // still sets the logo.
  const QString c = Campo.trimmed().toUpper();
  if (c == u"NOME") return nome;
  if (c == u"ENDERECO") return endereco;
  if (c == u"CNPJ") return cnpj;
  return {};
}

// An empty optional means no period row exists, while an empty string means a row exists but the
// column is blank. Retorna_Cargo needs the difference to decide whether to go on from the unit to
// the entity.
std::optional<QString> TCabecalhoRelatorio::doPeriodo(const QString& tipo, const QString& campo, int entidade,
                                                      const QDate& data, const QString& codlo,
                                                      bool comUnidade) {
  const int db = dbCliente();
  TFDQuery q(&conexao_);
  // Both ends of the period count: a row from 01/01 to 30/06 still applies on 30/06. Without a
  // unit, only rows with a null or empty CODLO match, so the signer of one unit is not taken for
  // the whole entity.
  q.setSQL(QStringLiteral(
               "SELECT FIRST 1 AUTORIZADOR_NOME, AUTORIZADOR_CARGO, CPF FROM ORDENPER "
               "WHERE PERINICI <= :DATA AND PERFINAL >= :DATA AND EMPRESA = :EMPRESA AND TIPO = :TIPO") +
           (comUnidade ? QStringLiteral(" AND CODLO = :CODLO")
                       : QStringLiteral(" AND (CODLO IS NULL OR CODLO = '')")) +
           (db >= 0 ? QStringLiteral(" AND ORDENPER.DB = :DB") : QString()));
  q.ParamByName(QStringLiteral("DATA")).setAsDate(data);
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(entidade);
  q.ParamByName(QStringLiteral("TIPO")).setAsString(tipo);
  if (comUnidade) q.ParamByName(QStringLiteral("CODLO")).setAsString(codlo);
  if (db >= 0) q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
  q.Open();
  if (q.Eof()) return std::nullopt;  // no row: the next source is tried
  const char* col = campo == u"NOME" ? "AUTORIZADOR_NOME" : campo == u"CARGO" ? "AUTORIZADOR_CARGO" : "CPF";
  return campoTexto(q, col);
}

// Tries the period, then the entity's row, then the fallback, and returns the first usable answer.
// Without a valid date the period step is skipped.
QString TCabecalhoRelatorio::Retorna_Cargo(const QString& Cargo, const QString& Campo, int Entidade,
                                           const QString& Data, const QString& CODLO) {
  if (!conexao_.Connected()) conexao_.Open();
  const QString campo = Campo.trimmed().toUpper();
  int entidade = Entidade;
  // If the client's entity code is not a number, toInt gives 0, and the test below for entidade >
  // 0 skips the period lookup.
  if (entidade == 0) entidade = cadCli_.Empresa().trimmed().toInt();
  const TColunasCargo* cols = colunasDe(Cargo.trimmed());
  const int db = dbCliente();

  // Signers by period.
  const QDate data = dataInformada(Data);
  if (cols && cols->periodo && entidade > 0 && data.isValid()) {
    const QString tipo = QString::fromLatin1(cols->periodo);
    std::optional<QString> v;
    if (!CODLO.trimmed().isEmpty()) v = doPeriodo(tipo, campo, entidade, data, CODLO.trimmed(), true);
    // The entity's period row is read only when the unit has no row at all. A unit row with a
    // blank value does not lead here; the search goes on to the entity's own columns.
    if (!v) v = doPeriodo(tipo, campo, entidade, data, {}, false);
    if (v && !v->trimmed().isEmpty()) return *v;
  }

  // The entity's own columns.
  TFDQuery e(&conexao_);
  e.setSQL(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  e.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(entidade);
  e.Open();
  if (!cols) {
    // Any other office: the column that the caller names, when the row has it.
    TFDField* f = e.Eof() ? nullptr : e.FindField(campo);
    return f ? f->AsString() : QString();
  }
  // Picks one of three texts that are already read; a Campo other than these three gives an empty
  // string.
  auto resultado = [&](const QString& nome, const QString& oficio, const QString& cpf) {
    if (campo == u"NOME") return nome;
    if (campo == u"CARGO") return oficio;
    if (campo == u"CPF") return cpf;
    return QString();
  };
  // Only the accountant gets a composed office. With CARGO_CONTADOR blank, CRC_CONT "1234" and
  // UF_CRC_CONT "RR", the result is "CONTADOR - CRC: 1234/RR".
  auto oficioDe = [&](TFDQuery& q) {
    if (QLatin1String(cols->cargo) != QLatin1String("CONTADOR")) return campoTexto(q, cols->oficio);
    // The court prints the accountant's register beside the office.
    QString oficio = campoTexto(q, "CARGO_CONTADOR");
    if (oficio.trimmed().isEmpty()) oficio = QStringLiteral("CONTADOR");
    return oficio + QStringLiteral(" - CRC: ") + campoTexto(q, "CRC_CONT") + u'/' +
           campoTexto(q, "UF_CRC_CONT");
  };
  // The name alone decides whether this row is used, even when Campo asks for the office or CPF.
  // With a blank name, a filled office here is ignored, so one person's name is not joined to
  // another's office.
  if (!campoTexto(e, cols->nome).trimmed().isEmpty())
    return resultado(campoTexto(e, cols->nome), oficioDe(e), campoTexto(e, cols->cpf));
  e.Close();

  // The fallback: the client's columns, or the prefecture's row
  TFDQuery f(&conexao_);
  if (cols->nomeCli) {
    f.setSQL(QStringLiteral("SELECT FIRST 1 * FROM CADCLI") +
             (db >= 0 ? QStringLiteral(" WHERE DB = :DB") : QString()));
    if (db >= 0) f.ParamByName(QStringLiteral("DB")).setAsInteger(db);
    f.Open();
    // For TESOUREIRO and FINANCAS cpfCli is null, so asking for the CPF here gives an empty
    // string.
    return resultado(campoTexto(f, cols->nomeCli), campoTexto(f, cols->oficioCli),
                     campoTexto(f, cols->cpfCli));
  }
  // Only ADMIN1 to ADMIN3 get here. The same column names are read again, this time from a row
  // with TIPO = 1 instead of the entity's own.
  f.setSQL(QStringLiteral("SELECT FIRST 1 * FROM TABEMPRESA WHERE TIPO = 1") +
           (db >= 0 ? QStringLiteral(" AND DB = :DB") : QString()));
  if (db >= 0) f.ParamByName(QStringLiteral("DB")).setAsInteger(db);
  f.Open();
  return resultado(campoTexto(f, cols->nome), campoTexto(f, cols->oficio), campoTexto(f, cols->cpf));
}
