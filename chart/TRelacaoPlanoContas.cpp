// Relation of the local accounts to the court's account list.
#include "chart/TRelacaoPlanoContas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <stdexcept>

#include "core/data/DataPacket.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/FuncoesTexto.h"
#include "siga/codes/TImportaXLS.h"

namespace {

// Links local accounts of CONPLA_TCE to entries of the court's account list. One of the Carrega
// methods fills FContas from the database and CarregaElenco fills FElenco from a data packet file;
// DefineCodigo then looks codes up in FElenco and marks the line as changed. Both lists must be
// loaded before codes are set or imported. These changes stay in memory until Salva writes the
// marked lines, while ImportaElenco inserts new accounts in the database directly.
int indice(const TDataPacket& p, const char* nome) {
  for (int i = 0; i < p.fields.size(); ++i)
    if (p.fields[i].Name.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A column that indice did not find (-1) or a row that is too short reads as empty, so a file
// without some column still loads.
QString valor(const TPacketRow& r, int i) {
  return (i < 0 || i >= r.values.size()) ? QString() : r.values[i].toString().trimmed();
}

TFieldDef texto(const char* nome, int tamanho) {
  TFieldDef d;
  d.Name = QString::fromLatin1(nome);
  d.DataType = TFieldType::ftString;
  d.Size = tamanho;
  return d;
}

TDataPacket lePacote(const QString& arquivo) {
  QFile f(arquivo);
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        QStringLiteral("Não foi possível abrir o arquivo %1.").arg(arquivo).toStdString());
  return DataPacket::read(f.readAll());
}

}  // namespace

void TRelacaoPlanoContas::carrega(const QString& sql) {
  // Reloading discards changes that were not saved, marks included.
  FContas.clear();
  TFDQuery q(&FConexao);
  q.Open(sql);
  for (; !q.Eof(); q.Next()) {
    TContaRelacao c;
    // Codes are trimmed because they are compared for equality later; the title is kept as stored.
    c.BALCO = q.FieldByName(QStringLiteral("BALCO")).AsString().trimmed();
    c.TITCO = q.FieldByName(QStringLiteral("TITCO")).AsString();
    c.CODIGO_TCE = q.FieldByName(QStringLiteral("CODIGO_TCE")).AsString().trimmed();
    c.SEQ_TCE = q.FieldByName(QStringLiteral("SEQ_TCE")).AsString().trimmed();
    c.TIPO = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
    c.GRUPO = q.FieldByName(QStringLiteral("GRUPO")).AsString().trimmed();
    FContas.append(c);
  }
  q.Close();
}

void TRelacaoPlanoContas::CarregaTodas() {
  carrega(
      QStringLiteral("SELECT DISTINCT BALCO, TITCO, CODIGO_TCE, SEQ_TCE, TIPO, GRUPO FROM CONPLA_TCE "
                     "WHERE BALCO IS NOT NULL ORDER BY BALCO"));
}

void TRelacaoPlanoContas::Carrega(bool semRelacionamento) {
  const QString usadas = QStringLiteral(
      "SELECT DISTINCT A.BALCO, A.TITCO, A.CODIGO_TCE, A.SEQ_TCE, A.TIPO, A.GRUPO FROM CONPLA_TCE A "
      "INNER JOIN CONDIA_TCE B ON B.BALCO = A.BALCO WHERE A.BALCO IS NOT NULL ");
  const QString sinteticas = QStringLiteral(
      " UNION SELECT DISTINCT A.BALCO, A.TITCO, A.CODIGO_TCE, A.SEQ_TCE, A.TIPO, A.GRUPO FROM CONPLA_TCE A "
      "WHERE A.TIPO = 'S' ORDER BY 1");
  // The condition on SEQ_TCE narrows only the accounts used in CONDIA_TCE; synthetic accounts come
  // in either way. UNION drops rows found by both halves, and ORDER BY 1 sorts the joined result
  // by BALCO.
  carrega(usadas +
          (semRelacionamento ? QStringLiteral(" AND (A.SEQ_TCE IS NULL OR A.SEQ_TCE = '')") : QString()) +
          sinteticas);
}

QString TRelacaoPlanoContas::ArquivoElenco(int exercicio) {
  // With no file for the year this is an empty path, for which CarregaElenco returns false.
  return TImportaXLS::Arquivos(TImportaXLS::TTabela::PlanoContas, exercicio).value(0);
}

bool TRelacaoPlanoContas::CarregaElenco(const QString& arquivo) {
  // Cleared before the file is looked for, so a missing file leaves an empty list rather than the
  // previous one.
  FElenco.clear();
  if (!QFileInfo::exists(arquivo)) return false;
  const TDataPacket p = lePacote(arquivo);
  const int ano = indice(p, "ANO"), codigo = indice(p, "CODIGO"), descricao = indice(p, "DESCRICAO"),
            seq = indice(p, "SEQ"), tipo = indice(p, "TIPO");
  for (const TPacketRow& r : p.rows)
    FElenco.append({valor(r, ano), valor(r, codigo), valor(r, descricao), valor(r, seq), valor(r, tipo)});
  return true;
}

// Exact match, first entry wins. The pointer leads into FElenco and lasts until the next
// CarregaElenco.
const TContaTCE* TRelacaoPlanoContas::ProcuraTCE(const QString& codigo) const {
  for (const TContaTCE& c : FElenco)
    if (c.CODIGO == codigo) return &c;
  return nullptr;
}

// linha must be a valid index of FContas. An empty code removes the link and counts as success; an
// unknown code also removes it but returns false.
bool TRelacaoPlanoContas::DefineCodigo(int linha, const QString& codigo) {
  TContaRelacao& c = FContas[linha];
  const QString novo = codigo.trimmed();
  bool achou = true;
  if (novo.isEmpty()) {
    c.CODIGO_TCE.clear();
    c.SEQ_TCE.clear();
  } else if (const TContaTCE* tce = ProcuraTCE(novo)) {
    c.CODIGO_TCE = novo;
    c.SEQ_TCE = tce->SEQ;
  } else {
    c.CODIGO_TCE.clear();
    c.SEQ_TCE.clear();
    achou = false;
  }
  // Set in all three cases, so that Salva also writes a link that was removed.
  c.alterada = true;
  return achou;
}

void TRelacaoPlanoContas::Exporta(const QString& arquivo) const {
  if (!QFileInfo(arquivo).absoluteDir().exists())
    throw std::runtime_error(QStringLiteral("A pasta do arquivo %1 não existe.").arg(arquivo).toStdString());
  TDataPacket p;
  p.fields = {texto("BALCO", 20), texto("SIGFIS", 30), texto("SEQTCE", 10)};
  for (const TContaRelacao& c : FContas) {
    // Accounts without a court code are left out of the file, so importing it cannot clear their
    // links.
    if (c.CODIGO_TCE.trimmed().isEmpty()) continue;
    TPacketRow r;
    r.values = {c.BALCO, c.CODIGO_TCE, c.SEQ_TCE};
    // An empty sequence is marked as not present instead of being written as empty text.
    r.present = {true, true, !c.SEQ_TCE.isEmpty()};
    p.rows.append(r);
  }
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
  // leaves an existing file as it was.
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly) || f.write(DataPacket::write(p)) < 0 || !f.commit())
    throw std::runtime_error(
        QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo).toStdString());
}

int TRelacaoPlanoContas::Importa(const QString& arquivo, int* naoEncontradas) {
  const TDataPacket p = lePacote(arquivo);
  // Reset before the early return, so the caller gets a count of 0 along with -1.
  if (naoEncontradas) *naoEncontradas = 0;
  if (FContas.isEmpty() || p.rows.isEmpty()) return -1;
  const int balco = indice(p, "BALCO"), sigfis = indice(p, "SIGFIS"), seq = indice(p, "SEQTCE");
  int alteradas = 0;
  for (const TPacketRow& r : p.rows) {
    const QString conta = valor(r, balco);
    // There is no break: each line of FContas with this code is updated, as the same BALCO can
    // appear more than once.
    for (int i = 0; i < FContas.size(); ++i) {
      if (FContas[i].BALCO != conta) continue;
      if (DefineCodigo(i, valor(r, sigfis))) {
        // The file's sequence replaces the one DefineCodigo took from the first match in FElenco.
        FContas[i].SEQ_TCE = valor(r, seq);
      } else if (naoEncontradas) {
        ++*naoEncontradas;
      }
      // Unknown codes count too, since their lines were cleared. Three matching lines with one
      // unknown code return 3 and set naoEncontradas to 1.
      ++alteradas;
    }
  }
  return alteradas;
}

bool TRelacaoPlanoContas::Pendente() const {
  for (const TContaRelacao& c : FContas)
    if (c.alterada) return true;
  return false;
}

int TRelacaoPlanoContas::ImportaElenco() {
  TFDTransactionGuard transacao(FConexao);
  QSet<QString> existentes;
  {
    TFDQuery q(&FConexao);
    q.Open(QStringLiteral("SELECT BALCO FROM CONPLA_TCE"));
    for (; !q.Eof(); q.Next()) existentes.insert(q.Fields(0).AsString().trimmed());
  }
  TFDQuery ins(&FConexao);
  ins.setSQL(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES (:BALCO, :TITCO, :TIPO)"));
  int novas = 0;
  for (const TContaTCE& c : FElenco) {
    const QString balco = SomenteNumeros(c.CODIGO);
    if (balco.isEmpty() || existentes.contains(balco)) continue;
    // A code repeated in the court's list is inserted only once.
    existentes.insert(balco);
    ins.ParamByName(QStringLiteral("BALCO")).setValue(balco);
    ins.ParamByName(QStringLiteral("TITCO")).setValue(c.DESCRICAO.left(90));
    // S in the court's list becomes A here, and anything else, empty included, becomes S.
    ins.ParamByName(QStringLiteral("TIPO"))
        .setValue(c.TIPO.trimmed() == u"S" ? QStringLiteral("A") : QStringLiteral("S"));
    ins.ExecSQL();
    ++novas;
  }
  transacao.Commit();
  // FContas is not refreshed, so the new accounts show only after another load.
  return novas;
}

int TRelacaoPlanoContas::Salva() {
  int gravadas = 0;
  {
    TFDTransactionGuard transacao(FConexao);
    TFDQuery q(&FConexao);
    q.setSQL(
        QStringLiteral("UPDATE CONPLA_TCE SET CODIGO_TCE = :CODIGO, SEQ_TCE = :SEQ WHERE BALCO = :BALCO"));
    for (const TContaRelacao& c : FContas) {
      if (!c.alterada) continue;
      // Empty values are stored as NULL, which Carrega's filter for unlinked accounts accepts.
      q.ParamByName(QStringLiteral("CODIGO"))
          .setValue(c.CODIGO_TCE.isEmpty() ? QVariant() : QVariant(c.CODIGO_TCE));
      q.ParamByName(QStringLiteral("SEQ")).setValue(c.SEQ_TCE.isEmpty() ? QVariant() : QVariant(c.SEQ_TCE));
      q.ParamByName(QStringLiteral("BALCO")).setValue(c.BALCO);
      q.ExecSQL();
      ++gravadas;
    }
    transacao.Commit();
  }
  // Done only after the commit: if a write throws, the marks remain and a later Salva tries the
  // same lines again.
  for (TContaRelacao& c : FContas) c.alterada = false;
  return gravadas;
}
