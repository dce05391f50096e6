// Database questions of the unit funcoes_tce: the entities of a group, the
// opening balance of a court account, and the court account and movement of a
// non-budget account. Each runs one query on the exercise connection it is
// given, with every value bound; database errors reach the caller.
#include "siga/engine/funcoes_tce.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/EConvertError.h"

namespace funcoes_tce {

Currency SaldoAnteriorTCE;

namespace {

// Entities and groups are whole numbers in the suite's tables; the callers
// hand them over as typed text.
QVariant numeroOuTexto(const QString& text) {
  bool ok = false;
  const int n = text.trimmed().toInt(&ok);
  return ok ? QVariant(n) : QVariant(text.trimmed());
}

void abre(TFDConnection& conexao, TFDQuery& q) {
  if (!conexao.Connected()) conexao.Open();
  q.Open();
}

}  // namespace

QList<int> RetornaEntidadesGrupoLista(TFDConnection& conexao, const QString& grupo) {
  if (grupo.trimmed().isEmpty()) throw EInformacaoTCE(QStringLiteral("Informe o Grupo de Entidades!"));
  bool ok = false;
  const int numero = grupo.trimmed().toInt(&ok);
  if (!ok) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(grupo));

  TFDQuery q(&conexao);
  q.setSQL(
      QStringLiteral("SELECT R.GRUPO, G.DESCRICAO, R.EMPRESA FROM TABEMPREL R "
                     "INNER JOIN TABEMPGRUPO G ON G.GRUPO = R.GRUPO AND G.DB = R.DB "
                     "INNER JOIN TABEMPRESA E ON E.EMPRESA = R.EMPRESA "
                     "WHERE R.GRUPO = :GRUPO"));
  q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(numero);
  abre(conexao, q);
  QList<int> entidades;
  for (; !q.Eof(); q.Next()) {
    const QString empresa = q.FieldByName(QStringLiteral("EMPRESA")).AsString().trimmed();
    if (empresa.isEmpty()) continue;
    bool okEmpresa = false;
    const int e = empresa.toInt(&okEmpresa);
    if (!okEmpresa) throw EConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(empresa));
    entidades.append(e);
  }
  q.Close();
  // Rows without an entity number would leave "IN ()", which the report's
  // query rejects with a syntax error; the user gets the group message instead.
  if (entidades.isEmpty())
    throw EInformacaoTCE(QStringLiteral("Não há entidades relacionadas para o Grupo de Entidades: ") + grupo);
  return entidades;
}

QString RetornaEntidadesGrupo(TFDConnection& conexao, const QString& grupo) {
  QStringList partes;
  for (int e : RetornaEntidadesGrupoLista(conexao, grupo)) partes.append(QString::number(e));
  return QStringLiteral("IN (") + partes.join(u',') + u')';
}

Currency CalculaSaldoAnterior(TFDConnection& conexao, const QString& conta, const QString& entidade) {
  SaldoAnteriorTCE = Currency();
  if (conta.trimmed().isEmpty() || entidade.trimmed().isEmpty()) return SaldoAnteriorTCE;
  TFDQuery q(&conexao);
  // Exact sum: the balance goes into court reports to the cent.
  q.setSQL(
      QStringLiteral("SELECT SUM(COALESCE(C.CREDI, 0) - COALESCE(C.DEBIT, 0)) AS SALDO FROM CONDIA_TCE C "
                     "LEFT JOIN CONPLA_TCE P ON P.BALCO = C.BALCO "
                     "WHERE C.UG = :UG AND C.IE = 1 AND C.BALCO = :BALCO"));
  q.ParamByName(QStringLiteral("UG")).setValue(numeroOuTexto(entidade));
  q.ParamByName(QStringLiteral("BALCO")).setAsString(conta);
  abre(conexao, q);
  if (!q.Eof() && !q.Fields(0).IsNull()) SaldoAnteriorTCE = q.Fields(0).AsCurrency();
  q.Close();
  return SaldoAnteriorTCE;
}

QString RetornaBalcoTCEExtra(TFDConnection& conexao, const QString& extra) {
  if (extra.trimmed().isEmpty()) return {};
  TFDQuery q(&conexao);
  q.setSQL(QStringLiteral("SELECT BALCO_TCE FROM EXTRA WHERE EXTRA = :EXTRA"));
  q.ParamByName(QStringLiteral("EXTRA")).setValue(numeroOuTexto(extra));
  abre(conexao, q);
  const QString balco = q.Eof() ? QString() : q.Fields(0).AsString();
  q.Close();
  return balco;
}

void RetornaMovimentoExtra(TFDConnection& conexao, Currency& debito, Currency& credito,
                           const QDate& dataInicial, const QDate& dataFinal, const QString& extra) {
  if (extra.trimmed().isEmpty()) return;
  TFDQuery q(&conexao);
  q.setSQL(
      QStringLiteral("SELECT SUM(C.DEBIT) AS DEBITO, SUM(C.CREDI) AS CREDITO FROM CONDIA_TCE C "
                     "INNER JOIN EXTRA X ON X.EXTRA = C.FICHA_DES AND X.EMPRESA = C.UG "
                     "WHERE X.EXTRA = :EXTRA AND C.IE > 4 AND C.IE < 33 AND X.BALCO_TCE = C.BALCO "
                     "AND C.DATAE BETWEEN :DATAINI AND :DATAFIM"));
  q.ParamByName(QStringLiteral("EXTRA")).setValue(numeroOuTexto(extra));
  q.ParamByName(QStringLiteral("DATAINI")).setAsDate(dataInicial);
  q.ParamByName(QStringLiteral("DATAFIM")).setAsDate(dataFinal);
  abre(conexao, q);
  debito = Currency();
  credito = Currency();
  if (!q.Eof()) {
    if (!q.Fields(0).IsNull()) debito = q.Fields(0).AsCurrency();
    if (!q.Fields(1).IsNull()) credito = q.Fields(1).AsCurrency();
  }
  q.Close();
}

}  // namespace funcoes_tce
