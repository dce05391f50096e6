// Database and dataset helpers of the shared routines (see FuncoesBanco.h).
#include "core/services/FuncoesBanco.h"

#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"

#include <algorithm>

namespace {
// Runs statements and small queries on a given connection or on the one of the main data module,
// dm, and carries rows and sort orders between client datasets. The overloads without a connection
// or module check dm first: ExecutaSQL raises without it, while the yes/no questions answer false.
// The PCASP question goes through this stored function, which DefineConsultaEstrutura2018 must
// install before the answer can be true.
TConsultaEstrutura2018 g_consulta2018;
}

long long ExecutaSQL(TFDConnection& Conexao, const TComandoSQL& Comando) {
  if (!Conexao.Connected()) Conexao.Open();
  TFDQuery q(&Conexao);
  q.Name = QStringLiteral("qrExecutaSQL");
  Comando.Prepara(q);
  return q.ExecSQL();
}

long long ExecutaSQL(const TComandoSQL& Comando) {
  if (!dm) throw EDatabaseError(QStringLiteral("Conexão com o banco de dados não definida."));
  return ExecutaSQL(dm->Conexao, Comando);
}

bool UsaNovoAdiantamento(TFDConnection& Conexao) {
  if (!Conexao.Connected()) Conexao.Open();
  TFDQuery q(&Conexao);
  q.Open(QStringLiteral("SELECT VALOR FROM GETNOVOADIANTAMENTO "));
  // No row counts as "no", and the comparison is case-sensitive: "s" answers false.
  const bool usa = !q.Eof() && q.FieldByName(QStringLiteral("VALOR")).AsString() == u"S";
  q.Close();
  return usa;
}

bool UsaNovoAdiantamento() { return dm && UsaNovoAdiantamento(dm->Conexao); }

void DefineConsultaEstrutura2018(TConsultaEstrutura2018 consulta) { g_consulta2018 = std::move(consulta); }

bool PCASP_UtilizaEstrutura2018(Tdm& modulo) {
  // An empty std::function would raise when called, so it is tested here; installing an empty one
  // turns the question off again.
  if (!modulo.PCASP_OBJ || !g_consulta2018) return false;
  return g_consulta2018(*modulo.PCASP_OBJ);
}

bool PCASP_UtilizaEstrutura2018() { return dm && PCASP_UtilizaEstrutura2018(*dm); }

void CopiaRegistrosCDS(TClientDataSet& Origem, TClientDataSet& Destino) {
  // Copying starts at the current row, so a caller wanting all rows must call First before; Origem
  // is left at its end.
  while (!Origem.Eof()) {
    Destino.Append();
    for (int i = 0; i < Origem.FieldCount(); ++i) {
      TField& f = Origem.Fields(i);
      TField* alvo = Destino.FindField(f.FieldName());
      // A skipped field keeps whatever Append gave it in the new row.
      if (!alvo || f.IsNull()) continue;
      const QVariant v = f.Value();
      if (v.typeId() == QMetaType::QString && v.toString().isEmpty()) continue;
      alvo->setValue(v);
    }
    Origem.Next();
    Destino.Post();
  }
}

namespace {
void CriaIndicesOrdenacao(TClientDataSet& cds, const QString& campo) {
  // The old indexes are dropped, so only one column's pair exists at a time.
  cds.ClearIndexDefs();
  cds.setIndexFieldNames({});
  cds.AddIndex(QStringLiteral("idx%1Asc").arg(campo), campo, false);
  cds.AddIndex(QStringLiteral("idx%1Dec").arg(campo), campo, true);
  cds.setIndexName(QStringLiteral("idx%1Asc").arg(campo));
}
}  // namespace

void OrdenaGrid(TClientDataSet* Fonte, const QString& Campo) {
  if (!Fonte || !Fonte->Active() || Campo.isEmpty()) return;
  const QString asc = QStringLiteral("idx%1Asc").arg(Campo);
  const QString dec = QStringLiteral("idx%1Dec").arg(Campo);
  // Read before CriaIndicesOrdenacao clears IndexFieldNames.
  const bool mesmaColuna = Fonte->IndexFieldNames().compare(Campo, Qt::CaseInsensitive) == 0;
  // Confirms that the column's pair exists before an index is chosen by name.
  const bool indicesDaColuna = std::any_of(
      Fonte->IndexDefs().begin(), Fonte->IndexDefs().end(),
      [&](const TClientDataSet::TIndexDef& d) { return d.Name.compare(dec, Qt::CaseInsensitive) == 0; });
  if (Fonte->IndexDefs().isEmpty()) {
    CriaIndicesOrdenacao(*Fonte, Campo);
    // The rows were already ordered by this column through its field name, so the first click
    // turns them descending.
    if (mesmaColuna) Fonte->setIndexName(dec);
  } else if (mesmaColuna && indicesDaColuna) {
    // Any current index other than the ascending one leads to the ascending one.
    Fonte->setIndexName(Fonte->IndexName().compare(asc, Qt::CaseInsensitive) == 0 ? dec : asc);
  } else {
    CriaIndicesOrdenacao(*Fonte, Campo);
  }
  Fonte->First();
}
