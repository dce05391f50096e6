// TMontaFiltroBal: see UMontaFiltroBal.h.
#include "reports/comum/UMontaFiltroBal.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/EConvertError.h"
#include "core/services/Mensagens.h"

#include <limits>
#include <stdexcept>

namespace {

// "ALIAS." or nothing; the alias is program text and must be an identifier.
QString prefixo(const QString& alias) {
  // "c" becomes "c." and blank stays empty, so callers can put the result before a column name
  // either way. A dot inside the alias is refused separately, which keeps it a single name. The
  // check matters because this text is joined into the SQL and cannot be bound.
  const QString a = alias.trimmed();
  if (a.isEmpty()) return {};
  if (!IdentificadorSQL(a) || a.contains(u'.'))
    throw std::invalid_argument("alias inválido no filtro do balanço");
  return a + u'.';
}

// The separator decides the order of day and month: "03/04/2007" and "04.03.2007" both give 4
// March 2007. Blank text gives a null date, which later means no date condition.
QDate leData(const QString& texto) {
  const QString t = texto.trimmed();
  if (t.isEmpty()) return {};
  for (const char* formato : {"MM/dd/yyyy", "dd.MM.yyyy"}) {
    const QDate d = QDate::fromString(t, QString::fromLatin1(formato));
    if (d.isValid()) return d;
  }
  throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(t));
}

// Wraps program text that has no parameters, leaving Nomes and Valores empty.
TFiltroSQL fixo(const QString& sql) {
  TFiltroSQL f;
  f.Sql = sql;
  return f;
}

// Nomes and Valores are parallel lists: the name at one index belongs to the value at the same
// index, so both must grow together.
TFiltroSQL igual(const QString& coluna, const QVariant& valor, const QString& nome) {
  TFiltroSQL f;
  f.Sql = coluna + QStringLiteral(" = :") + nome;
  f.Nomes << nome;
  f.Valores << valor;
  return f;
}

}  // namespace

int CodigoInteiro(const QString& texto, const QString& oque) {
  const QString t = texto.trimmed();
  bool ok = !t.isEmpty();
  for (QChar c : t) ok = ok && c.isDigit();
  // The number is read as 64 bits so that 2147483648 is seen as too large rather than wrapped.
  // Text beyond even that range clears ok. Signs fail the digit test, so "-5" raises, while "0012"
  // gives 12.
  const qlonglong n = ok ? t.toLongLong(&ok) : 0;
  if (!ok || n > std::numeric_limits<int>::max())
    throw EConvertError(QStringLiteral("Código de %1 inválido: '%2'").arg(oque, t));
  return static_cast<int>(n);
}

std::shared_ptr<iMontaFiltroBal> TMontaFiltroBal::New() { return std::make_shared<TMontaFiltroBal>(); }

const QString& TMontaFiltroBal::MsgSemFinalizacao() {
  static const QString m = QStringLiteral(
      "Diário não foi finalizado!\rEstarão disponíveis apenas os anexos de 1 a 11!\rFinalize primeiramente o "
      "diário/razão. Pois os relatórios do balanço dos anexos 12 a 17 são calculados de acordo com a "
      "finalização do diário/razão!");
  return m;
}

// The text is parsed here, so a wrong date raises at the setter and leaves the previous date in
// place.
void TMontaFiltroBal::SetFiltroDifFinalizacaoDtFim(const QString& Value) {
  FFiltroDifFinalizacaoDtFim = leData(Value);
}

// For prefix "C." and members 3 and 7 the result is (C.EMPRESA = :FB_EMP_0 OR C.EMPRESA =
// :FB_EMP_1), with 3 and 7 bound in that order. An empty prefix gives a bare EMPRESA.
TFiltroSQL TMontaFiltroBal::MontaFiltroGrupo(const QString& pre, int grupo) {
  if (!FConexao) throw std::logic_error("filtro do balanço sem conexão");
  TFDQuery q(FConexao);
  q.setSQL(QStringLiteral("SELECT EMPRESA FROM TABEMPREL WHERE GRUPO = :GRUPO ORDER BY EMPRESA"));
  q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(grupo);
  q.Open();
  TFiltroSQL f;
  QStringList partes;
  for (int i = 0; !q.Eof(); q.Next(), ++i) {
    const QString nome = QStringLiteral("FB_EMP_%1").arg(i);
    partes << pre + QStringLiteral("EMPRESA = :") + nome;
    f.Nomes << nome;
    f.Valores << q.Fields(0).AsInteger();
  }
  q.Close();
  if (partes.isEmpty()) {
    // A group without entities selects nothing (and the caller is told).
    FGrupoVazio = true;
    return fixo(QStringLiteral("1 = 0"));
  }
  // The parentheses are required: AND binds tighter than OR, so without them a date condition
  // would apply to the last member only.
  f.Sql = u'(' + partes.join(QStringLiteral(" OR ")) + u')';
  return f;
}

// Returns false only when the table FINAL does not exist, after telling the user. An existing but
// empty table returns true with type 0, which adds no scope condition and no date.
bool TMontaFiltroBal::leFinalizacao() {
  if (!FConexao) throw std::logic_error("filtro do balanço sem conexão");
  TFDQuery q(FConexao);
  // The catalogue is asked first because preparing a query on a missing table would raise an error
  // instead of returning no rows.
  q.setSQL(QStringLiteral("SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'FINAL'"));
  q.Open();
  const bool existe = !q.Eof();
  q.Close();
  // Cleared before either outcome, so a second call on the same object cannot reuse the scope of
  // an earlier closing record.
  FVarTipoB = 0;
  FVarVinPre.clear();
  FVarVinCod.clear();
  FVarEntidade.clear();
  FVarData = {};
  if (!existe) {
    Mensagem(MsgSemFinalizacao(), TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  q.setSQL(QStringLiteral("SELECT FIRST 1 TIPO, VINGRUPO, VINCODIGO, EMPRESA, DATA FROM FINAL"));
  q.Open();
  if (!q.Eof()) {
    FVarTipoB = q.FieldByName(QStringLiteral("TIPO")).AsInteger();
    FVarVinPre = q.FieldByName(QStringLiteral("VINGRUPO")).AsString().trimmed();
    FVarVinCod = q.FieldByName(QStringLiteral("VINCODIGO")).AsString().trimmed();
    FVarEntidade = q.FieldByName(QStringLiteral("EMPRESA")).AsString().trimmed();
    // The closing date is kept as "dd/mm/yyyy" text.
    FVarData = QDate::fromString(q.FieldByName(QStringLiteral("DATA")).AsString().trimmed(),
                                 QStringLiteral("dd/MM/yyyy"));
  }
  q.Close();
  return true;
}

// Relies on leFinalizacao having checked the connection just before. No row or non-numeric text
// gives 0, which puts the caller on the branch for 2006 and earlier.
int TMontaFiltroBal::exercicio() {
  TFDQuery q(FConexao);
  q.setSQL(QStringLiteral("SELECT FIRST 1 MEXER FROM CADCLI"));
  q.Open();
  const int ano = q.Eof() ? 0 : q.Fields(0).AsString().trimmed().toInt();
  q.Close();
  return ano;
}

TFiltroSQL TMontaFiltroBal::MontaFiltroBal(const QString& A, const QString& B, const QString& C, bool WHERE,
                                           const QString& DATA) {
  // Reset on every call so that GrupoSemEntidades speaks of this call alone; MontaFiltroGrupo sets
  // it again when needed.
  FGrupoVazio = false;
  const QString pa = prefixo(A), pb = prefixo(B), pc = prefixo(C);
  const QString data = DATA.trimmed();
  if (!data.isEmpty() && !IdentificadorSQL(data)) throw std::invalid_argument("coluna de data inválida");
  std::vector<TFiltroSQL> condicoes;
  QDate dataFim;

  // The chosen scope skips the closing record altogether. An entity code takes precedence over a
  // group code, and with both blank only the date can restrict the result.
  if (FFiltroDifFinalizacao) {
    if (!FFiltroDifFinalizacaoEmpresa.trimmed().isEmpty()) {
      // Without alias C no entity condition is added, whereas the group branch below still writes
      // its condition, with an unqualified column.
      if (!pc.isEmpty())
        condicoes.push_back(igual(pc + QStringLiteral("EMPRESA"),
                                  CodigoInteiro(FFiltroDifFinalizacaoEmpresa, QStringLiteral("entidade")),
                                  QStringLiteral("FB_EMPRESA")));
    } else if (!FFiltroDifFinalizacaoGrupo.trimmed().isEmpty()) {
      condicoes.push_back(
          MontaFiltroGrupo(pc, CodigoInteiro(FFiltroDifFinalizacaoGrupo, QStringLiteral("grupo"))));
    }
    dataFim = FFiltroDifFinalizacaoDtFim;
  } else if (leFinalizacao()) {
    // The limit is exclusive: 2006 still uses the bindings, 2007 is the first year to use the ADM
    // column of TABEMPRESA.
    const bool depois2006 = exercicio() > 2006;
    // Each half is added only when the record has a value for it, so group and code may restrict
    // together, singly or not at all.
    auto vinculo = [&] {
      if (!FVarVinPre.isEmpty())
        condicoes.push_back(
            igual(pa + QStringLiteral("VINGRUPO"), FVarVinPre, QStringLiteral("FB_VINGRUPO")));
      if (!FVarVinCod.isEmpty())
        condicoes.push_back(
            igual(pb + QStringLiteral("VINCODIGO"), FVarVinCod, QStringLiteral("FB_VINCODIGO")));
    };
    switch (FVarTipoB) {
      case AdmDireta:
        if (depois2006)
          condicoes.push_back(
              fixo(pc + QStringLiteral("EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'D')")));
        else
          condicoes.push_back(
              fixo(u'(' + pa +
                   QStringLiteral(
                       "VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO WHERE VINCODIGO.CLASSE='A') OR ") +
                   pb +
                   QStringLiteral(
                       "VINCODIGO NOT IN (SELECT VINCODIGO FROM VINCODIGO WHERE VINCODIGO.CLASSE='A'))")));
        break;
      case AdmIndireta:
        if (depois2006)
          condicoes.push_back(
              fixo(pc + QStringLiteral("EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'I')")));
        else
          vinculo();
        break;
      case Vinculo:
        vinculo();
        break;
      case Entidade:
        if (!FVarEntidade.isEmpty() && !pc.isEmpty())
          condicoes.push_back(igual(pc + QStringLiteral("EMPRESA"),
                                    CodigoInteiro(FVarEntidade, QStringLiteral("entidade")),
                                    QStringLiteral("FB_EMPRESA")));
        break;
      case GrupoEntidades:
        // The group of the closing record is written without alias.
        if (!FVarEntidade.isEmpty())
          condicoes.push_back(MontaFiltroGrupo({}, CodigoInteiro(FVarEntidade, QStringLiteral("grupo"))));
        break;
      // Consolidated (1) and the cleared type 0 both end here: no scope condition, though the
      // closing date below still applies.
      default:
        break;
    }
    dataFim = FVarData;
  }
  // A null date fails isValid, so a blank or unreadable closing date drops this condition instead
  // of comparing with null. The limit is inclusive.
  if (!data.isEmpty() && dataFim.isValid())
    condicoes.push_back(
        TFiltroSQL{data + QStringLiteral(" <= :FB_DTFIM"), {QStringLiteral("FB_DTFIM")}, {dataFim}});

  TFiltroSQL r;
  for (const TFiltroSQL& c : condicoes) r.E(c);
  // The opening word is added only to a non-empty result, so the caller can append it blindly: no
  // condition yields no dangling WHERE or AND.
  if (!r.Vazio()) r.Sql = (WHERE ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + r.Sql;
  return r;
}
