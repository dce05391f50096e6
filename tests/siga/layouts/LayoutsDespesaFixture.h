// The registers behind the commitments of the run of unit 12, March 2025:
// one organ and budget unit (court codes "03" and "0301"), a second pair
// ("02"/"0201") reached only through a commitment's former unit code, the
// expense sheets, the suppliers, the expense categories and a bank account.
#pragma once

#include <QDir>

#include "tests/siga/SigaRunFixture.h"

// Seeds the database for the expense layouts and gives tests short helpers to add to it. A test
// first inserts commitments with empenho, then payments with rateio and, where the generator looks
// at completion, orders with ordem. It then calls a generator on run and reads back the written
// files and the error rows. Rows are joined by plain keys, so the pkemp and nempg given to rateio
// must be those of an earlier empenho, and ficha must name a seeded DESDIS row.
class DespesaRun : public SigaRunBase {
 protected:
  void SetUp() override {
    SigaRunBase::SetUp();
    // The leading AND makes this a fragment to append to an existing WHERE clause. The query that
    // takes it must use the alias ENT for a table with CODAUDESP and bind UNIDADE_FILTRO.
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    // Sheets reach their court unit through PODER, ORGAO and UNIDADE: 2, 3, 1 on sheet 10 leads to
    // TABUNIDADE 1 and so to '0301', which the records show as " 301". The gaps are deliberate
    // test data: sheet 11 has no FONCODIGO, sheet 12 has neither FONRO nor BALCO, supplier 2 has a
    // blank INSMF and category 2 has no COD_TCE.
    exec(QStringLiteral(
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME) VALUES (1, 2, 3, '03', 'Secretaria "
        "de Educação');"
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME) VALUES (2, 2, 2, '02', 'Gabinete');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (1, "
        "'020301', 2, 3, 1, '0301', 'FUNDEB');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME) VALUES (2, "
        "'020201', 2, 2, 1, '0201', 'Gabinete');"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, NOME, TIPO) VALUES (1, 2010, "
        "'2010', 'Ensino', '2');"
        // Budget sheets: 10 ordinary, 11 apportioned (modality 71), 12 of another court unit.
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, FONINDUSO, FONGRUPO, "
        "MODALIDADE, "
        "FONRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO, FONCODIGO) VALUES (10, 10, 1, 2, 3, 1, 'N', "
        "'1', '540', '90', "
        "'1001', 12, 361, 3, 2010, '33903000', '09');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, FONINDUSO, FONGRUPO, "
        "MODALIDADE, "
        "FONRO, FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV, BALCO) VALUES (11, 11, 1, 2, 3, 1, 'N', '1', '540', "
        "'71', '0', 12, "
        "361, 3, 2010, '33907100');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, FONINDUSO, FONGRUPO, "
        "MODALIDADE, "
        "FUNCAO, SUBFUNCAO, PROGRAMA, PROJATIV) VALUES (12, 12, 3, 2, 3, 1, 'N', '1', '800', '90', 9, 272, "
        "4, 2010);"
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (1, 'Papelaria Central Ltda', '11.222.333/0001-81');"
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (2, 'José da Silva', '  ');"
        "INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (3, 'Maria Lima', '529.982.247-25');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
        "VALUES (1, '3', '3', '90', '30', '00', '3.3.90.30.00');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) VALUES (2, "
        "'3', '3', '90', '92', '00');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
        "VALUES (3, '3', '1', '90', '11', '00', '3.1.90.11.00');"
        // The paying bank account: court code, entity 3, sequential number 12.
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL) "
        "VALUES (1, '1', 3, '11111010101', '1111101010102', 12);"));
  }

  // A commitment of the month with what every layout needs.
  void empenho(int pkemp, int nempg, int ficha, int codif, const char* data, const char* valor,
               const char* elemento = "30", const QString& extraCols = {}, const QString& extraVals = {}) {
    // The extra columns and values are spliced in with their own leading comma, so both must list
    // the same number of items, and text values must bring their own quotes. The amount goes in
    // unquoted as a number. The element is used twice: "30" fills ELEMENTO and also makes CATEC
    // '3.3.90.30.00'.
    exec(QStringLiteral(
             "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, GRUPO, "
             "MODALIDADE, ELEMENTO, DESDOBRO, CATEC%1) VALUES (%2, 1, %3, %4, %5, '%6', %7, '3', '3', '90', "
             "'%8', '00', '3.3.90.%8.00'%9)")
             .arg(extraCols.isEmpty() ? QString() : QStringLiteral(", ") + extraCols)
             .arg(pkemp)
             .arg(nempg)
             .arg(ficha)
             .arg(codif)
             .arg(QLatin1String(data), QLatin1String(valor), QLatin1String(elemento),
                  extraVals.isEmpty() ? QString() : QStringLiteral(", ") + extraVals));
  }

  // A payment order and the apportionment of its payment to a commitment.
  void rateio(int id, int ordpgseq, int pkemp, int nempg, int numsub, const char* data, const char* valor,
              const char* cheqn, const char* tipodoc) {
    // The document and its type are inserted without quotes, so the caller chooses between text
    // ("'9'"), an empty string ("''") and a real null ("NULL"), which the generators treat
    // differently. The order number fills both ORDPG and ORDPGSEQ, and CONTA '1' is the bank
    // account seeded in SetUp.
    exec(QStringLiteral(
             "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, "
             "CONTA, TIPODOCFINAN) VALUES (%1, %2, %2, %3, %4, %5, '%6', %7, %8, '1', %9)")
             .arg(id)
             .arg(ordpgseq)
             .arg(pkemp)
             .arg(nempg)
             .arg(numsub)
             .arg(QLatin1String(data), QLatin1String(valor), QLatin1String(cheqn), QLatin1String(tipodoc)));
  }

  void ordem(int ordpgseq, const char* comp) {
    // COMP is "S" for a completed order and "N" for an open one. The PagEmp2 files are expected
    // even without an ORDPAG row, so those tests don't call this.
    exec(QStringLiteral("INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, COMP) VALUES (%1, %1, '%2')")
             .arg(ordpgseq)
             .arg(QLatin1String(comp)));
  }

  bool existe(const QString& arquivo) const { return QFile::exists(saida->path() + u'/' + arquivo); }

  // The error rows of the run: "FILE|SEQ|TYPE|ID|ERROR".
  QStringList erros() {
    QStringList out;
    TClientDataSet& e = run->cdsXML_Erros;
    // A data set that was not opened counts as no errors, so an empty list does not tell whether a
    // generator ran.
    if (!e.Active()) return out;
    for (e.First(); !e.Eof(); e.Next())
      out << QStringList{e.FieldByName(QStringLiteral("ARQUIVO")).AsString().trimmed(),
                         e.FieldByName(QStringLiteral("SEQ")).AsString(),
                         e.FieldByName(QStringLiteral("TIPO")).AsString().trimmed(),
                         e.FieldByName(QStringLiteral("ID")).AsString().trimmed(),
                         e.FieldByName(QStringLiteral("ERRO")).AsString().trimmed()}
                 .join(u'|');
    return out;
  }

  QString solucao(int linha) {
    // The row index starts at 0 and follows the order of erros(). There is no check for a closed
    // set or a row past the end, so compare erros() first.
    TClientDataSet& e = run->cdsXML_Erros;
    e.First();
    for (int i = 0; i < linha; ++i) e.Next();
    return e.FieldByName(QStringLiteral("SOLUCAO")).AsString();
  }

  // The bank account of the fixture in the court's form.
  static QString contaBanco() { return pad(QStringLiteral("1.1.1.1.1.01.01.01.02.03.00.12"), 34); }
};

// Characters of field n (1-based, record type included) of a detail record.
inline QString campoDe(const TSigaLayout& l, const QString& registro, int n) {
  // The record type is one character and has no entry in Campos, which therefore starts with field
  // 2. Fields are numbered from 1, so n must be at least 1.
  if (n == 1) return registro.left(1);
  int ini = 1;
  // Adds the widths of fields 2 to n-1 to the record type. For field 4 after two fields of width 4
  // the start is 1 + 4 + 4 = 9; for field 2 the loop does not run and the start stays 1.
  for (int i = 0; i < n - 2; ++i) ini += l.Campos[static_cast<size_t>(i)].Largura;
  return registro.mid(ini, l.Campos[static_cast<size_t>(n - 2)].Largura);
}
