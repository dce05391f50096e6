/*
 * Turns a court spreadsheet into the XML reference tables that other windows read. Gera picks the
 * sheet and checks its width, defineCampos creates an in-memory table for the chosen kind,
 * copiaLinha fills it row by row, and grava writes it out. Exercises after 2022 use another set of
 * file names and, for the chart of accounts, another layout. A value that does not fit stops the
 * import before any file is written, with the reason in erro.
 */
#include "siga/codes/TImportaXLS.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <cmath>
#include <limits>

#include "core/data/ClientDataSet.h"

namespace {

struct TOrigem {
  int Folha;
  int UltimaColuna;  // the code and description columns the sheet must have
};

// The second number is the column copiaLinha reads as the description, or the name for revenues.
// In the chart of accounts that is column 3 from 2023 on and column 11 before, so both functions
// must change together.
TOrigem origem(TImportaXLS::TTabela t, bool de2023) {
  switch (t) {
    case TImportaXLS::TTabela::Receitas:
      return {1, 2};
    case TImportaXLS::TTabela::Despesas:
      return {2, 3};
    case TImportaXLS::TTabela::Fontes:
      return {3, 3};
    case TImportaXLS::TTabela::PlanoContas:
      return {1, de2023 ? 3 : 11};
  }
  return {1, 1};
}

// QSaveFile writes to a temporary file and replaces the target only at commit, so a failed write
// leaves an existing table as it was.
bool grava(TClientDataSet& cds, const QString& arquivo, QString& erro) {
  QSaveFile f(arquivo);
  if (!f.open(QIODevice::WriteOnly) || f.write(cds.SaveToXml()) < 0 || !f.commit()) {
    erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2. Importação Cancelada!!!")
               .arg(QDir::toNativeSeparators(arquivo), f.errorString());
    return false;
  }
  return true;
}

}  // namespace

// The order of the names matters: Gera writes the rows to the first and an empty table with the
// same fields to the second, and TFrmTipoCatec looks for the first. Exercise 2022 still gives the
// 2019 names for expenses, 2023 the new ones.
QStringList TImportaXLS::Arquivos(TTabela tabela, int exercicio) {
  const bool de2023 = exercicio > 2022;
  switch (tabela) {
    case TTabela::Receitas:
      return {de2023 ? QStringLiteral("BA_RECEITAS_2023.XML") : QStringLiteral("BA_RECEITAS_2019.XML")};
    case TTabela::Despesas:
      return de2023 ? QStringList{QStringLiteral("BA_DESPESA_2023.XML"),
                                  QStringLiteral("BA_DESPESA_2023_BA.XML")}
                    : QStringList{QStringLiteral("BA_DESPESA_2019.XML"),
                                  QStringLiteral("BA_DESPESA_2019_BA.XML")};
    case TTabela::Fontes:
      return {de2023 ? QStringLiteral("BA_FONTE_RECURSO_2023.XML")
                     : QStringLiteral("FONTE_RECURSO_2012_BA.XML")};
    case TTabela::PlanoContas:
      return {de2023 ? QStringLiteral("BA_PLANO_CONTAS_2023.XML")
                     : QStringLiteral("PLANO_CONTAS_2019_BA.XML")};
  }
  return {};
}

// Looks for word stems regardless of case: a text with both "FINAN" and "PERMAN" gives X,
// "Financeiro" alone gives F, "Permanente" alone P, and anything else an empty string.
QString TImportaXLS::IndicadorISF(const QString& texto) {
  const QString t = texto.toUpper();
  const bool finan = t.contains(QStringLiteral("FINAN")), perman = t.contains(QStringLiteral("PERMAN"));
  if (finan && perman) return QStringLiteral("X");
  if (finan) return QStringLiteral("F");
  if (perman) return QStringLiteral("P");
  return {};
}

// The names here must match those copiaLinha writes for the same kind and exercise. The sizes are
// limits as well, since a longer text stops the import instead of being cut.
void TImportaXLS::defineCampos(TTabela tabela, bool de2023, TClientDataSet& cds) {
  TFieldDefs& d = cds.FieldDefs;
  d.Clear();
  auto texto = [&](const char* n, int tam) { d.Add(QString::fromLatin1(n), TFieldType::ftString, tam); };
  auto inteiro = [&](const char* n) { d.Add(QString::fromLatin1(n), TFieldType::ftInteger); };
  switch (tabela) {
    case TTabela::Receitas:
      texto("RECEITA", 30);
      texto("NOME", 255);
      texto("INFORMADA", 1);
      break;
    case TTabela::Despesas:
    case TTabela::Fontes:
      texto("ANO", 4);
      texto("CODIGO", 30);
      texto("DESCRICAO", 255);
      break;
    case TTabela::PlanoContas:
      texto("ANO", 4);
      texto("CODIGO", 30);
      texto("DESCRICAO", 255);
      inteiro("SEQ");
      if (de2023) {
        inteiro("SEQ_SUPERIOR");
        texto("TIPO", 1);
        texto("TIPO_CONTA_CONTABIL", 255);
        texto("NATUREZA", 1);
        texto("BANCARIA", 1);
        texto("STATUS", 10);
        texto("RETENCAO", 1);
        texto("ISF", 1);
        texto("EXTRAORCAMENTARIA", 1);
      } else {
        texto("TIPO", 1);
        texto("NATUREZA", 1);
        texto("BANCARIA", 1);
        texto("RETENCAO", 1);
        texto("FEDERACAO", 3);
        texto("STATUS", 10);
        texto("NIVEL_DETALHADO", 20);
        texto("ISF", 1);
        texto("ENTE", 1);
        texto("FUNDAMENTO", 100);
        texto("RPPS", 3);
      }
      break;
  }
  cds.CreateDataSet();
}

bool TImportaXLS::copiaLinha(TTabela tabela, bool de2023, const TPlanilhaTCE& p, int folha, int linha,
                             TClientDataSet& cds, QString& erro) {
  QString falha;  // the first value that does not fit its field
  auto cel = [&](int c) { return p.Celula(folha, linha, c).trimmed(); };
  // A value of column `coluna` (0: made here) into its field, never cut.
  auto poe = [&](const char* campo, const QString& v, int coluna) {
    TField& f = cds.FieldByName(QString::fromLatin1(campo));
    // Once one value has failed the rest are skipped, so the message names the first problem of
    // the row.
    if (!falha.isEmpty()) return;
    // A code of 31 characters fails against CODIGO, which takes 30. In the message, a value over
    // 60 characters is shortened to its first 57 and three dots.
    if (f.Size() > 0 && v.size() > f.Size()) {
      falha = QStringLiteral(
                  "O valor '%1' da linha %2, coluna %3, tem %4 caracteres e o campo %5 aceita %6. "
                  "Importação Cancelada!!!")
                  .arg(v.size() > 60 ? v.left(57) + QStringLiteral("...") : v)
                  .arg(linha)
                  .arg(coluna)
                  .arg(v.size())
                  .arg(QString::fromLatin1(campo))
                  .arg(f.Size());
      return;
    }
    f.setAsString(v);
  };
  auto coluna = [&](const char* campo, int c) { poe(campo, cel(c), c); };
  auto inteiro = [&](const char* campo, const QString& v, int c) {
    if (!falha.isEmpty()) return;
    bool ok = false;
    // Reading as a double accepts whole numbers written with a decimal part: "12.0" becomes 12,
    // while "12.5", text and an empty cell are refused. The range is tested before the cast
    // because converting a double outside the range of int is undefined.
    const double d = v.toDouble(&ok);
    if (!ok || !std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max()) {
      falha = QStringLiteral(
                  "O valor '%1' da linha %2, coluna %3, não é um número inteiro (campo %4). "
                  "Importação Cancelada!!!")
                  .arg(v)
                  .arg(linha)
                  .arg(c)
                  .arg(QString::fromLatin1(campo));
      return;
    }
    cds.FieldByName(QString::fromLatin1(campo)).setAsInteger(static_cast<int>(d));
  };
  cds.Append();
  switch (tabela) {
    case TTabela::Receitas:
      coluna("RECEITA", 1);
      coluna("NOME", 2);
      // Just the first letter is kept, in upper case, so a longer word still fits the
      // one-character field.
      poe("INFORMADA", cel(4).left(1).toUpper(), 4);
      break;
    case TTabela::Despesas:
    case TTabela::Fontes:
      coluna("ANO", 1);
      coluna("CODIGO", 2);
      coluna("DESCRICAO", 3);
      break;
    case TTabela::PlanoContas:
      inteiro("SEQ", cel(1), 1);
      if (de2023) {
        poe("ANO", QStringLiteral("2023"), 0);
        coluna("CODIGO", 2);
        coluna("DESCRICAO", 3);
        poe("TIPO", QString(), 0);
        coluna("STATUS", 4);
        coluna("NATUREZA", 7);
        coluna("BANCARIA", 8);
        const QString sup = cel(9);
        // An account with no parent comes as an empty cell or the word NULL; both are stored as 0,
        // since the integer check would refuse them.
        if (sup.isEmpty() || sup.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0)
          cds.FieldByName(QStringLiteral("SEQ_SUPERIOR")).setAsInteger(0);
        else
          inteiro("SEQ_SUPERIOR", sup, 9);
        coluna("TIPO_CONTA_CONTABIL", 10);
        coluna("EXTRAORCAMENTARIA", 11);
        coluna("RETENCAO", 12);
        poe("ISF", IndicadorISF(cel(13)), 13);
      } else {
        poe("ANO", QStringLiteral("2019"), 0);
        coluna("CODIGO", 10);
        coluna("DESCRICAO", 11);
        poe("TIPO", QString(), 0);
        const char* campos[] = {"NATUREZA",        "BANCARIA", "RETENCAO", "FEDERACAO",  "STATUS",
                                "NIVEL_DETALHADO", "ISF",      "ENTE",     "FUNDAMENTO", "RPPS"};
        // The names follow the sheet's columns from 13 on without a gap: NATUREZA is 13, FEDERACAO
        // 16 and RPPS 22. Inserting or moving a name shifts the column of those after it.
        for (int i = 0; i < 10; ++i) coluna(campos[i], 13 + i);
      }
      break;
  }
  // The appended row is left unposted on failure; Gera returns at once and its local table goes
  // with it.
  if (!falha.isEmpty()) {
    erro = falha;
    return false;
  }
  cds.Post();
  return true;
}

// Checks and reads the file, then passes the loaded sheet to the other overload. The path is used
// there just for messages, hence its native separators.
bool TImportaXLS::Gera(TTabela tabela, int exercicio, const QString& planilha, const QString& pasta,
                       QString& erro, const std::function<void(int, int, const QString&)>& progresso) {
  if (!QFileInfo(planilha).isFile()) {
    erro = QString::fromUtf8(kMsgNaoLocalizado);
    return false;
  }
  TPlanilhaTCE p;
  QString motivo;
  if (!TPlanilhaTCE::Le(planilha, p, motivo)) {
    erro = QStringLiteral("Não foi possível ler a planilha %1: %2. Importação Cancelada!!!")
               .arg(QDir::toNativeSeparators(planilha), motivo);
    return false;
  }
  return Gera(tabela, exercicio, p, QDir::toNativeSeparators(planilha), pasta, erro, progresso);
}

bool TImportaXLS::Gera(TTabela tabela, int exercicio, const TPlanilhaTCE& p, const QString& planilha,
                       const QString& pasta, QString& erro,
                       const std::function<void(int, int, const QString&)>& progresso) {
  const bool de2023 = exercicio > 2022;
  const TOrigem o = origem(tabela, de2023);
  // An empty first row gives an empty table; a sheet with rows must carry
  // the code and description columns.
  const bool vazia = p.Folhas.size() >= o.Folha && p.Celula(o.Folha, 1, 1).trimmed().isEmpty();
  // The sheet count is tested first, so a cell is read only from a sheet that exists. A blank
  // first cell lifts the width check, and the result is then a table with fields and no rows.
  if (p.Folhas.size() < o.Folha || (!vazia && p.Colunas(o.Folha) < o.UltimaColuna)) {
    erro = QStringLiteral(
               "A planilha %1 não tem a folha %2 com as colunas 1 a %3 esperadas. Importação Cancelada!!!")
               .arg(planilha)
               .arg(o.Folha)
               .arg(o.UltimaColuna);
    return false;
  }
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  cds.Name = QStringLiteral("cdsXML");
  defineCampos(tabela, de2023, cds);
  const int linhas = p.Linhas(o.Folha);
  for (int r = 1; r <= linhas; ++r) {
    // The first blank cell in column 1 ends the table, even if filled rows follow it.
    if (p.Celula(o.Folha, r, 1).trimmed().isEmpty()) break;
    if (!copiaLinha(tabela, de2023, p, o.Folha, r, cds, erro)) return false;
    // The total is one more than the row count, so the loop itself does not reach it: ten rows
    // report 1 of 11 up to 10 of 11. The text comes from the row just posted.
    if (progresso)
      progresso(
          r, linhas + 1,
          cds.FieldByName(tabela == TTabela::Receitas ? QStringLiteral("NOME") : QStringLiteral("DESCRICAO"))
              .AsString());
  }
  const QStringList nomes = Arquivos(tabela, exercicio);
  const QDir destino(pasta);
  if (!grava(cds, destino.filePath(nomes[0]), erro)) return false;
  if (nomes.size() > 1) {
    // Emptying the rows keeps the fields, so the second file has the same structure with no data.
    cds.EmptyDataSet();
    if (!grava(cds, destino.filePath(nomes[1]), erro)) return false;
  }
  return true;
}
