// The scope of the contracts and withholdings demonstratives: see UEscopoEntidades.h.
#include "reports/demonstrativos/UEscopoEntidades.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"

namespace escopo_entidades {

QString EntidadeCabecalho(const TEscopoEntidades& e) {
  return e.REntidade == 1 ? e.Empresa.trimmed() : QString();
}

bool Condicao(TFDConnection& conexao, const TEscopoEntidades& e, const QString& coluna,
              TFiltroSQL& condicao) {
  // Starts from an empty filter, so a true return with no SQL means that this function adds no
  // restriction.
  condicao = {};
  if (e.REntidade == 1) {
    if (e.Empresa.trimmed().isEmpty()) {
      Aviso(MsgEmpresa(), TMsgDlgType::mtInformation);
      return false;
    }
    // The number itself is checked by the frame of the print.
    return true;
  }
  const QString g = e.Grupo.trimmed();
  if (e.REntidade != 2 || g.isEmpty()) return true;
  // The limit of nine digits keeps the code inside an int: 999999999 fits, while a ten-digit code
  // might not. A code with a letter or a sign, or a longer one, skips the query, leaves marcas
  // empty and ends in the same message as a group without entities.
  bool numero = g.size() <= 9;
  for (QChar c : g) numero = numero && c.isDigit();
  QStringList marcas;
  if (numero) {
    if (!conexao.Connected()) conexao.Open();
    TFDQuery q(&conexao);
    q.setSQL(
        QStringLiteral("SELECT R.EMPRESA FROM TABEMPREL R INNER JOIN TABEMPRESA T ON T.EMPRESA = R.EMPRESA "
                       "WHERE R.GRUPO = :GRUPO ORDER BY R.EMPRESA"));
    q.ParamByName(QStringLiteral("GRUPO")).setAsInteger(g.toInt());
    q.Open();
    for (; !q.Eof(); q.Next()) {
      // Marker names and values grow together, so position links them. A group with entities 3 and
      // 7, over the column T.EMPRESA, gives "T.EMPRESA IN (:ESC_GRUPO0, :ESC_GRUPO1)" with the
      // values 3 and 7.
      const QString nome = QStringLiteral("ESC_GRUPO%1").arg(marcas.size());
      marcas << u':' + nome;
      condicao.Nomes << nome;
      condicao.Valores << q.Fields(0).AsInteger();
    }
    q.Close();
  }
  if (marcas.isEmpty()) {
    condicao = {};
    Aviso(MsgGrupoVazio(), TMsgDlgType::mtInformation);
    return false;
  }
  condicao.Sql = coluna + QStringLiteral(" IN (") + marcas.join(QStringLiteral(", ")) + u')';
  return true;
}

}  // namespace escopo_entidades
