// TdmAuxiliar: the copies of the tenders' court codes from the previous exercise.
#include "core/data/TdmAuxiliar.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"

#include <QHash>
#include <QStringList>
#include <exception>

namespace {

// The columns copied at start-up, in their order. The names are constants
// of this table, never input.
struct TColunaCopiada {
  const char* tabela;
  const char* coluna;
  bool comNumero;  // the key includes NLICITACAO
};
const TColunaCopiada kColunas[] = {
    {"CADLICITACAO", "CODTCE", true},     {"CADLICITACAO", "ESPECIETCE_NRO", true},
    {"CADLICITACAO", "ESPECIETCE", true}, {"CADLIC", "CODTCE", false},
    {"CADLIC", "ESPECIETCE_NRO", false},  {"CADLIC", "ESPECIETCE", false},
    {"CADLIC", "AUTORIZACAO_TCE", false}, {"CADLIC", "TIPOOBJETOTCE", false},
    {"CADLIC", "TIPOOBJETO_TCE", false},
};

// Key of a tender as text (the previous and the current database may give
// the columns different types).
QString chave(TFDQuery& q, int primeira, bool comNumero) {
  QStringList partes{q.Fields(primeira).AsString().trimmed(), q.Fields(primeira + 1).AsString().trimmed()};
  if (comNumero) partes << q.Fields(primeira + 2).AsString().trimmed();
  return partes.join(QChar(0x1F));
}

}  // namespace

TdmAuxiliar::TdmAuxiliar(TFDConnection& conexao, std::function<TFDConnection*()> getConexaoAnterior)
    : conexao_(conexao), getConexaoAnterior_(std::move(getConexaoAnterior)) {}

void TdmAuxiliar::copiaColuna(TFDConnection& anterior, const QString& tabela, const QString& coluna,
                              bool comNumero) {
  const QString chaves =
      comNumero ? QStringLiteral("EMPRESA, PROCLIC, NLICITACAO") : QStringLiteral("EMPRESA, PROCLIC");
  const QString pk = QStringLiteral("PK_") + tabela;

  // This year's rows without the code, by tender; the first (lowest key) of
  // a tender is the one that receives it.
  QHash<QString, QVariant> atuais;
  {
    TFDQuery q(&conexao_);
    q.Open(
        QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 IS NULL ORDER BY %1").arg(pk, chaves, tabela, coluna));
    for (; !q.Eof(); q.Next()) {
      const QString k = chave(q, 1, comNumero);
      if (!atuais.contains(k)) atuais.insert(k, q.Fields(0).Value());
    }
    q.Close();
  }
  if (atuais.isEmpty()) return;

  QList<QPair<QVariant, QVariant>> copias;  // key of this year's row, value
  {
    TFDQuery q(&anterior);
    q.Open(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 IS NOT NULL").arg(coluna, chaves, tabela));
    for (; !q.Eof(); q.Next()) {
      const auto it = atuais.constFind(chave(q, 1, comNumero));
      if (it != atuais.constEnd() && !q.Fields(0).IsNull()) copias.append({it.value(), q.Fields(0).Value()});
    }
    q.Close();
  }
  if (copias.isEmpty()) return;

  try {
    TFDTransactionGuard guarda(conexao_);
    TFDQuery u(&conexao_);
    u.setSQL(
        QStringLiteral("UPDATE %1 SET %2 = :VALOR WHERE %3 = :PK AND %2 IS NULL").arg(tabela, coluna, pk));
    for (const auto& c : copias) {
      u.ParamByName(QStringLiteral("PK")).setValue(c.first);
      u.ParamByName(QStringLiteral("VALOR")).setValue(c.second);
      u.ExecSQL();
    }
    guarda.Commit();
  } catch (const EDatabaseError&) {
    // A start-up copy that the database refuses (a value that does not fit
    // this year's column) is left for the tenders window; the start goes on.
  }
}

void TdmAuxiliar::VerificacoesIniciais() {
  TFDConnection* anterior = getConexaoAnterior_ ? getConexaoAnterior_() : nullptr;
  if (!anterior) return;
  for (const TColunaCopiada& c : kColunas)
    copiaColuna(*anterior, QString::fromLatin1(c.tabela), QString::fromLatin1(c.coluna), c.comNumero);
}

bool TdmAuxiliar::ImportaCODTCE() {
  TFDConnection* anterior = getConexaoAnterior_ ? getConexaoAnterior_() : nullptr;
  if (!anterior) return false;
  const auto mensagem = [this](const QString& t) {
    if (Mensagem) Mensagem(t);
  };

  // The previous exercise's numbers, by tender.
  QHash<QString, QVariant> codigos;
  {
    TFDQuery q(anterior);
    q.Open(
        QStringLiteral("SELECT A.EMPRESA, A.PROCLIC, A.NLICITACAO, A.CODTCE FROM CADLICITACAO A WHERE "
                       "A.CODTCE IS NOT NULL"));
    for (; !q.Eof(); q.Next()) {
      const QString k = chave(q, 0, true);
      if (!codigos.contains(k)) codigos.insert(k, q.Fields(3).Value());
    }
    q.Close();
  }
  if (codigos.isEmpty()) {
    mensagem(QStringLiteral("ATENÇÃO!\r\rRegistros não encontrados para importação."));
    return false;
  }

  // The tender's change stamp is off while the numbers are copied
  // and on again whatever happens.
  conexao_.ExecSQL(QStringLiteral("Alter trigger TBU_CADLICITACAO inactive;"));
  struct Reativa {
    TFDConnection& c;
    int pendentes = std::uncaught_exceptions();
    ~Reativa() noexcept(false) {
      if (!c.Connected()) return;
      if (std::uncaught_exceptions() == pendentes) {
        c.ExecSQL(QStringLiteral("Alter trigger TBU_CADLICITACAO active;"));
        return;
      }
      // Already leaving with the first error: that one is what the user
      // must see; a second one cannot leave a destructor during unwinding.
      try {
        c.ExecSQL(QStringLiteral("Alter trigger TBU_CADLICITACAO active;"));
      } catch (const std::exception&) {
      }
    }
  };
  bool ok = true;
  {
    Reativa reativa{conexao_};
    // This year's rows with a blank number that has a match
    QList<QPair<QVariant, QVariant>> copias;
    {
      TFDQuery q(&conexao_);
      q.Open(QStringLiteral(
          "SELECT A.PK_CADLICITACAO, A.EMPRESA, A.PROCLIC, A.NLICITACAO, A.CODTCE FROM CADLICITACAO A "
          "WHERE A.CODTCE IS NOT NULL ORDER BY A.PK_CADLICITACAO"));
      for (; !q.Eof(); q.Next()) {
        if (!q.Fields(4).AsString().trimmed().isEmpty()) continue;
        const auto it = codigos.constFind(chave(q, 1, true));
        if (it != codigos.constEnd()) copias.append({q.Fields(0).Value(), it.value()});
      }
      q.Close();
    }
    try {
      TFDTransactionGuard guarda(conexao_);
      TFDQuery u(&conexao_);
      u.setSQL(QStringLiteral(
          "UPDATE CADLICITACAO SET CODTCE = :CODTCE WHERE PK_CADLICITACAO = :PK AND TRIM(CODTCE) = ''"));
      for (const auto& c : copias) {
        u.ParamByName(QStringLiteral("PK")).setValue(c.first);
        u.ParamByName(QStringLiteral("CODTCE")).setValue(c.second);
        u.ExecSQL();
      }
      guarda.Commit();
    } catch (const EDatabaseError&) {
      ok = false;
    }
  }
  mensagem(ok ? QStringLiteral("Registros importados com sucesso.")
              : QStringLiteral("ATENÇÃO!\r\rErro ao tentar importar registros."));
  return ok;
}
