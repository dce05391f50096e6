// The layouts of the payment documents, fuel, unpaid commitments and bank
// movement written by the generator of 2022 and by the older one (2019), on
// small fixtures with their records written by hand from the court's field
// tables of those exercises.
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/layouts/LayoutsDespesaFixture.h"

namespace {

// Fixture that ties one generator class to one exercise year, so that a check written once as a
// function template runs against both generators. A check fills the database through sql, empenho,
// ordem or rateio, calls a Gera method on run, and compares the finished lines, and sometimes the
// error rows, with records built by hand for the same year. The checks are free functions outside
// the class hierarchy, so the using declarations below must stay public for them to compile.
template <class Gerador, int Ano>
class DocumentosDoAno : public SigaRunDoExercicio<Gerador, Ano, DespesaRun> {
 public:
  // What the shared checks of both generators use.
  using Base = SigaRunDoExercicio<Gerador, Ano, DespesaRun>;
  using Base::cabecalho;
  using Base::empenho;
  using Base::erros;
  using Base::janela;
  using Base::linhas;
  using Base::mes;
  using Base::ordem;
  using Base::rateio;
  using Base::run;

  // The text with %1 as the run's year and %2 as the year before.
  static QString ano(const char* texto) {
    // Each occurrence of a marker is replaced, and text without markers passes through unchanged.
    // For 2022, "%2-12-20" becomes "2021-12-20" and "1403%1" becomes "14032022". A percent sign
    // directly followed by 1 or 2 is therefore reserved in the scripts: a LIKE pattern such as
    // '%1' would be rewritten too. The input is decoded as UTF-8 because some scripts hold
    // accented text.
    return QString::fromUtf8(texto)
        .replace(QStringLiteral("%2"), QString::number(Ano - 1))
        .replace(QStringLiteral("%1"), QString::number(Ano));
  }
  // Scripts go through ano first, so the same rows fall in the right exercise for either
  // generator. The explicit this-> is required because exec comes from a base class that depends
  // on the template parameters.
  void sql(const char* script) { this->exec(ano(script)); }
};

using Documentos2022 = DocumentosDoAno<TDmGeraArquivoTXT2021, 2022>;
using Documentos2019 = DocumentosDoAno<TDmGeraArquivoTXT, 2019>;

// Record lengths of every layout of the group, as each generator writes it.
template <class T>
void confereTamanhos(T& t) {
  auto& r = *t.run;
  // One table serves both years, so a field added to or removed from a single generator fails here
  // before the longer record comparisons are read. LayoutDiaria is listed with both values of its
  // flag because either variant has to keep 475 characters. The lengths can be checked against the
  // records below: an invoice is 27 + 10 + 4 + 3 + 3 + 65 + 8 + 16 + 16 + 120 + 20 + 10 = 302.
  const struct {
    TSigaLayout layout;
    int tamanho;
  } casos[] = {
      {r.LayoutRetencao(), 115},     {r.LayoutPagRetencao(), 288}, {r.LayoutNotaFisc(), 302},
      {r.LayoutFolhaPgt(), 203},     {r.LayoutDiaria(false), 475}, {r.LayoutDiaria(true), 475},
      {r.LayoutDocDiver(), 460},     {r.LayoutCombustivel(), 61},  {r.LayoutRestoPagar(), 87},
      {r.LayoutMovRestoPagar(), 67}, {r.LayoutMovBancaria(), 202}, {r.LayoutDespPessoal(), 172},
  };
  // The length is taken from the layout as LayoutDoPerfil returns it, not from the bare one.
  // EXPECT rather than ASSERT lets the loop go on after a mismatch, and the file name in the
  // message tells which layout differs.
  for (const auto& c : casos)
    EXPECT_EQ(TamanhoRegistro(r.LayoutDoPerfil(c.layout)), c.tamanho) << c.layout.Arquivo.toStdString();
}

TEST_F(Documentos2022, RecordLengths) { confereTamanhos(*this); }
TEST_F(Documentos2019, RecordLengths) { confereTamanhos(*this); }

// ---------------------------------------------------------------- invoices

// Commitment 15 liquidated on 12/03 and paid on 14/03; invoice 12345 of
// 1000.00, invoice 777 without value, and one numbered with twelve zeros.
template <class T>
void notasDoMes(T& t) {
  // Key 101 is what the PKEMP columns below refer to, while 15 is the commitment number that
  // appears in the files. The byte array made by toLatin1 lives only until the end of this
  // statement, so the date pointer must not be kept beyond the call.
  t.empenho(101, 15, 10, 1, T::ano("%1-03-10").toLatin1().constData(), "1234.56");
  // The commitment has two DESSUB rows sharing NUMLIQ 1: NUMSUB 1 is the liquidation, to which the
  // invoices belong, and NUMSUB 2 is the payment, to which the RATEIO_PAGAMENTO row belongs. The
  // generator has to get from one to the other to find invoices paid in March. The invoice
  // numbered with zeros has a value of 5, so its absence from the file comes from its number and
  // not from a missing amount.
  t.sql(
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, DOC) "
      "VALUES (1, 101, 1, 1, '%1-03-12', 1234.56, 'OUTROS DOCUMENTOS');"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM) VALUES (2, 101, 2, 1, '%1-03-14', "
      "0);"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (1, 1, 501, 101, 15, 2, '%1-03-14', 1234.56, '12345', '1');"
      "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, OBJETO_NOTA) "
      "VALUES (1, 101, 1, '000000012345', 'A1', '%1-03-11', 1000, 'Material de expediente');"
      "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, DTLAN) VALUES (2, 101, 1, '000000000777', '%1-03-12');"
      "INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, VALOR) VALUES (3, 101, 1, '000000000000', 5)");
}

// The two records: invoice 777 (sixteen zeros, its error row) and 12345
// with its value and the object field.
template <class T>
QStringList notasEsperadas(const QString& valor12345, const QString& objeto) {
  // The date here is the day of the payment, 14/03, written as day, month and year; the invoice's
  // own date comes later in the record. Changing the payment date in notasDoMes means changing it
  // here and in outrosDocumentos.
  const QString inicio = QStringLiteral("1") + "  12" + " 301" + num("15", 10) + T::ano("1403%1");
  const QString emitente = QStringLiteral("11222333000181") + pad("PAPELARIA CENTRAL LTDA", 50) + "2";
  // The closing 2 is the NUMSUB of the payment, not the 1 under which the invoices were entered.
  const QString fim = T::ano("%1") + "03" + "   3" + num("2", 10);
  // Invoice 777 comes first although it was inserted second, so the expected order is not that of
  // insertion. The twelve stored digits are cut to the last ten, '000000012345' giving
  // "0000012345". A missing series leaves three blanks, and a missing object 120 blanks, so later
  // fields keep their positions.
  return {
      inicio + "0000000777" + T::ano("%1") + "   " + "   " + emitente + T::ano("1203%1") + QString(16, u'0') +
          QString(16, u' ') + QString(120, u' ') + fim + num("2", 10),
      inicio + "0000012345" + T::ano("%1") + "A1 " + "   " + emitente + T::ano("1103%1") + valor12345 +
          QString(16, u' ') + pad(objeto, 120) + fim + num("3", 10),
  };
}

// Error rows are compared as whole strings, so the wording and accents must match the generator's
// text character for character. The 15 is the commitment number. Both years share this constant.
const QString kErroNota =
    QStringLiteral("NOTAFISC.TXT|49|NOTA FISCAL|15|O VALOR DA NOTA FISCAL ESTA VÁZIO PARA O EMPRENHO");

// Amounts are written in hundredths over sixteen digits, so 1000.00 becomes 0000000000100000. The
// object is expected in capitals although it is stored in mixed case.
TEST_F(Documentos2022, InvoicesWithTheirObject) {
  notasDoMes(*this);
  run->GeraNotaFisc();
  const QStringList registros = notasEsperadas<Documentos2022>("0000000000100000", "MATERIAL DE EXPEDIENTE");
  // The header counts as record 1, so the two invoices are numbered 2 and 3 and the trailer 4. A
  // third invoice record, such as the one numbered with zeros, would shift the trailer as well.
  EXPECT_EQ(linhas("NotaFisc.txt"), (QStringList{cabecalho("NotaFisc"), registros[0], registros[1],
                                                 QStringLiteral("9") + num("4", 10)}));
  // Comparing the whole list also proves that the invoice numbered with zeros is dropped without
  // an error row of its own.
  EXPECT_EQ(erros(), QStringList{kErroNota});
}

TEST_F(Documentos2019, InvoicesWithoutObjectAreSummedByTheirNumber) {
  notasDoMes(*this);
  // The same invoice in a second line of another object: before 2022 the
  // object is no part of the invoice, so both lines make one record.
  sql("INSERT INTO NOTA (PK_NOTA, PKEMP, NUMSUB, NOTA, SERIE, DTLAN, VALOR, OBJETO_NOTA) "
      "VALUES (4, 101, 1, '000000012345', 'A1', '%1-03-11', 234.56, 'Papel A4')");
  run->GeraNotaFisc();
  // The two lines add up to 1000.00 + 234.56 = 1234.56, written as 123456 hundredths. The empty
  // object still fills its 120 positions with blanks, which is why the record length is the same
  // in both years.
  const QStringList registros = notasEsperadas<Documentos2019>("0000000000123456", QString());
  EXPECT_EQ(linhas("NotaFisc.txt"), (QStringList{cabecalho("NotaFisc"), registros[0], registros[1],
                                                 QStringLiteral("9") + num("4", 10)}));
  EXPECT_EQ(erros(), QStringList{kErroNota});
}

// ---------------------------------------------------------------- payroll

// Payroll of March: commitment 30 of court category 3.1.90.11.00, 31 of a
// category written without dots ("31901600"), 32 without court category
// whose own category is 3.1.90.04.00; a transfer to another own account.
template <class T>
void folhaDoMes(T& t) {
  // Commitment 31 carries the dotted '3.1.90.16.00' in its own CATEC, yet must be left out,
  // because the court code '31901600' in TABCATEC takes precedence. Commitment 32 has a TABCATEC
  // row without COD_TCE, so there its own category decides. The second payment of commitment 30,
  // 12.00 with 'DESCONTO' as cheque number, must add nothing: the record shows 45678.90 and not
  // 45690.90.
  t.sql(
      "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
      "VALUES (14, '3', '1', '90', '16', '00', '31901600');"
      "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
      "VALUES (15, '3', '1', '90', '04', '00');"
      "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, "
      "ELEMENTO, DESDOBRO, CATEC, PRODU) VALUES (111, 1, 30, 10, 3, '%2-12-20', 45678.90, '3', '1', '90', "
      "'11', '00', '3.1.90.11.00', 'Folha de março');"
      "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, "
      "ELEMENTO, DESDOBRO, CATEC) VALUES (112, 1, 31, 10, 3, '%1-03-02', 500, '3', '1', '90', '16', '00', "
      "'3.1.90.16.00');"
      "INSERT INTO DESPES (PKEMP, EMPRESA, NEMPG, FICHA, CODIF, DATAE, VADEM, CATEGORIA, GRUPO, MODALIDADE, "
      "ELEMENTO, DESDOBRO, CATEC) VALUES (113, 1, 32, 10, 3, '%1-03-02', 700, '3', '1', '90', '04', '00', "
      "'3.1.90.04.00');"
      "INSERT INTO ORDPAG (ORDPG, ORDPGSEQ, COMP) VALUES (5, 505, 'S');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (9, 5, 505, 111, 30, 1, '%1-03-28', 45678.90, '100', '1');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (10, 5, 505, 111, 30, 1, '%1-03-28', 12, 'DESCONTO', '1');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (11, 5, 505, 112, 31, 1, '%1-03-28', 500, '101', '1');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, ORDPG, ORDPGSEQ, PKEMP, NEMPG, NUMSUB, DTLAN, VALOR, CHEQN, CONTA) "
      "VALUES (12, 5, 505, 113, 32, 1, '%1-03-28', 700, '102', '1')");
  t.run->GeraFolhaPgt();
  // The commitment of December of the year before shows that year in
  // fields 6 and 8 and the payment's competence in field 11; category
  // "31901600" is not one of "3.1".
  const QString fim = T::ano("%1") + "03" + "   3" + pad("1", 10);
  // The description is expected in capitals and without accents, so 'Folha de março' becomes
  // "FOLHA DE MARCO"; commitment 32 has none and leaves 120 blanks. The date is that of the
  // payment, 28/03, even for the commitment dated in December.
  const QStringList esperado = {
      t.cabecalho("FolhaPgt"),
      QStringLiteral("1") + "  12" + " 301" + num("30", 10) + T::ano("2803%1") + T::ano("%2") + " 3" +
          T::ano("%2") + pad("FOLHA DE MARCO", 120) + "0000000004567890" + fim + num("2", 10),
      QStringLiteral("1") + "  12" + " 301" + num("32", 10) + T::ano("2803%1") + T::ano("%1") + " 3" +
          T::ano("%1") + QString(120, u' ') + "0000000000070000" + fim + num("3", 10),
      QStringLiteral("9") + num("4", 10),
  };
  EXPECT_EQ(t.linhas("FolhaPgt.txt"), esperado);
}

TEST_F(Documentos2022, PayrollOfTheCategoriesBeginningWith31Dotted) { folhaDoMes(*this); }
TEST_F(Documentos2019, PayrollOfTheCategoriesBeginningWith31Dotted) { folhaDoMes(*this); }

// ---------------------------------------------------------------- fuel

// Fuel of March counted by the cost centre of each requisition item: the
// requisition itself has none; an item without cost centre does not count.
// The quantity is written in hundredths.
template <class T>
void combustivelDoMes(T& t) {
  // The three items share one vehicle and one requisition, so they can only differ by their cost
  // centre. Items 1 and 2 give 100.5 + 50 = 150.5 units, written 0015050, and 600 + 300 = 900.00,
  // written as 90000 hundredths. If item 3 counted, the quantity would be 0015750 and the value
  // 91000.
  t.sql(
      "INSERT INTO REQUI (PK_REQUI, REQUI, DTPAG) VALUES (1, 1, '%1-03-12');"
      "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, CODCCUSTO) VALUES (1, 1);"
      "INSERT INTO CADEST (PK_CADEST, CADPRO) VALUES (1, '001');"
      "INSERT INTO DESTINO (PK_DESTINO, COD) VALUES (1, 1);"
      "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, DESTINO) VALUES (1, 'ABC1D23', 'G', 1);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2, CODCCUSTO) "
      "VALUES (1, 1, '001', 'ABC1D23', 100.5, 600, 1);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2, CODCCUSTO) "
      "VALUES (2, 1, '001', 'ABC1D23', 50, 300, 1);"
      "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) "
      "VALUES (3, 1, '001', 'ABC1D23', 7, 10)");
  t.run->GeraCombustivel();
  const QStringList esperado = {
      t.cabecalho("Combustivel"),
      QStringLiteral("1") + "  12" + pad("ABC1D23", 15) + " 1" + "0015050" + "0000000000090000" +
          T::ano("%1") + "03" + num("2", 10),
      QStringLiteral("9") + num("3", 10),
  };
  EXPECT_EQ(t.linhas("Combustivel.txt"), esperado);
}

TEST_F(Documentos2022, FuelByTheCostCentreOfTheItem) { combustivelDoMes(*this); }
TEST_F(Documentos2019, FuelByTheCostCentreOfTheItem) { combustivelDoMes(*this); }

// ---------------------------------------------------------------- unpaid commitments

// A budget commitment of the year, 400.00 of 1000.00 paid, on a sheet of
// source 01; an unpaid commitment of the year before of source 15 (its own
// FRC) on the sheet of unpaid commitments (source 02), cancelled by 500.00
// in March; the cancellation has no FRC of its own.
template <class T>
void restosDoAno(T& t) {
  // The rows are linked so that each source of the funding code can be told apart. Commitment 3
  // has FRC '15' while its sheet 102 says '02'; commitment 1 has no FRC, so sheet 101 supplies
  // '01'. The cancellation, row 5, points to commitment 3 through PKEMPA and is stored as a
  // negative commitment on the same sheet.
  t.sql(
      "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
      "VALUES (11, '3', '3', '90', '39', '00', '3.3.90.39.00');"
      "INSERT INTO TABCATEC (PK_TABCATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, COD_TCE) "
      "VALUES (12, '4', '4', '90', '52', '00', '4.4.90.52.00');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FONCODIGO, CATEGORIA, GRUPO, MODALIDADE, "
      "ELEMENTO, DESDOBRO) VALUES (101, 101, 1, 'N', '01', '3', '3', '90', '39', '00');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, BALCO, FONCODIGO) "
      "VALUES (102, 102, 1, 'S', '3211101', '02');"
      "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (1, 101, '%1-02-10', 1000);"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (1, 1, '%1-03-10', 400);"
      "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, ANO_RESTO, CATEC_ANT, FRC) "
      "VALUES (3, 102, '%2-05-10', 800, %2, '4.4.90.52.00', '15');"
      "INSERT INTO DESPES (PKEMP, PKEMPA, FICHA, DATAE, VADEM, ANO_RESTO, CATEC_ANT) "
      "VALUES (5, 3, 102, '%1-03-18', -500, %2, '4.4.90.52.00')");
  // This runs while the fixture is still in March, the month of the cancellation on 18/03, so it
  // must come before the change to December below.
  t.run->GeraMovRestoPagar();
  // The cancellation is written as a positive 500.00 although it is stored as -500. Its funding
  // source is 2, taken from the sheet, and not the 15 of the commitment it cancels. The two years
  // side by side are the commitment's ANO_RESTO and the current exercise.
  EXPECT_EQ(
      t.linhas("MovRestoPagar.txt"),
      (QStringList{t.cabecalho("MovRestoPagar"),
                   QStringLiteral("1") + "  12" + T::ano("%1") + "03" + " 9" + T::ano("%2") + T::ano("%1") +
                       "   2" + "  " + "    " + " 2" + T::ano("1803%1") + "0000000000050000" + num("2", 10),
                   QStringLiteral("9") + num("3", 10)}));
  t.mes(12);
  t.run->GeraRestoPagar();
  // Builds one RestoPagar record of 87 characters. The open amount fills two neighbouring value
  // fields and the third stays at zero. The caller must pass fonte four characters wide and
  // natureza two, since neither is padded here.
  auto linha = [](const QString& fonte, const char* natureza, const QString& ano, const char* valor, int n) {
    const QString v = QString::fromLatin1(valor);
    return QStringLiteral("1") + "  12" + T::ano("%1") + "12" + " 1" + fonte + "00" + "0000" + natureza +
           ano + v + v + QString(16, u'0') + num(QString::number(n), 10);
  };
  // The open amounts are 800 - 500 = 300.00 for the commitment of the year before and 1000 - 400 =
  // 600.00 for the one of the exercise, written as 30000 and 60000 hundredths. The first has
  // source 15 because the commitment's own FRC wins over the sheet.
  EXPECT_EQ(t.linhas("RestoPagar.txt"),
            (QStringList{t.cabecalho("RestoPagar"), linha("  15", " 2", T::ano("%2"), "0000000000030000", 2),
                         linha("   1", " 3", T::ano("%1"), "0000000000060000", 3),
                         QStringLiteral("9") + num("4", 10)}));
}

TEST_F(Documentos2022, UnpaidCommitmentsByTheSourceCodeOfTheCommitmentOrItsSheet) { restosDoAno(*this); }
TEST_F(Documentos2019, UnpaidCommitmentsByTheSourceCodeOfTheCommitmentOrItsSheet) { restosDoAno(*this); }

// ---------------------------------------------------------------- bank movement

// Two accounts of the entity, the second closed in January; a transfer of
// March of the suite's kind 98 without cheque number.
template <class T>
QStringList movimentoBancario(T& t) {
  // The deposits are dated before March, so they reach the file only through the opening balances:
  // 100.00 for account 5 and 40.00 for account 6. SEQUENCIAL 3 and 4 become the last group of the
  // account code, "03" and "04", by which the expected records are recognised.
  t.sql(
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) "
      "VALUES (5, '5', 1, '1111150000000', 3);"
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL, DATA_ENCERRA) "
      "VALUES (6, '6', 1, '1111150000000', 4, '%1-01-31');"
      "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES (1, '5', '%1-02-10', "
      "'Depósito', "
      "100, 0);"
      "INSERT INTO ORDCAI (PK_ORDCAI, CONTA, DTLAN, NOME, CREDI, DEBIT) VALUES (2, '6', '%1-01-10', "
      "'Depósito', "
      "40, 0);"
      "INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, NOME, TIPODOCFINAN, CONTAORIGEM, "
      "CONTADESTINO, VALOR) VALUES (1, 45, '%1-03-12', 'Transferência para FUNDEB', 98, '5', '6', 1200)");
  t.run->GeraMovBancaria();
  // The lines are returned and not compared here, because the two generators differ on the closed
  // account and each test states its own list.
  return t.linhas("MovBancaria.txt");
}

// Builds one bank record of 202 characters with the month fixed at March. The thirteen digits of
// BALCO_TCE are split by dots, '1111150000000' giving 1.1.1.1.1.50.00.00.00, and further groups
// end in the account's sequence. Only the account code, the name and the record number are padded
// here: data, ntransf and cheque must arrive eight characters wide and valor sixteen, or the
// fields after them shift.
QString registroBancario(int ano, const char* sequencial, const char* mov, const QString& nome,
                         const QString& data, const char* valor, const QString& ntransf, const char* tipo,
                         const QString& cheque, int n) {
  return QStringLiteral("1") + QString::number(ano) + "  12" +
         pad(QStringLiteral("1.1.1.1.1.50.00.00.00.01.00.") + QLatin1String(sequencial), 34) +
         QString::number(ano) + "03" + mov + "0" + pad(nome, 100) + data + QLatin1String(valor) + ntransf +
         tipo + cheque + num(QString::number(n), 10);
}

// Account 6, closed in January, yields no record, so its 40.00 appears nowhere. The single
// transfer yields two records, "2" and "8", both under account 5's code although account 6 is the
// destination. The opening balance is dated the first day of the month.
TEST_F(Documentos2022, BankMovementOfTheOpenAccounts) {
  const QString transf = QStringLiteral("TRANSFERENCIA PARA FUNDEB");
  // Kind 98 is the court's 5 in 2022; the transfer's number stands for the
  // missing cheque.
  EXPECT_EQ(movimentoBancario(*this),
            (QStringList{cabecalho("MovBancaria"),
                         registroBancario(2022, "03", "0", "SALDO INICIAL", "01032022", "0000000000010000",
                                          "11111111", "1", QString(8, u' '), 2),
                         registroBancario(2022, "03", "2", transf, "12032022", "0000000000120000",
                                          num("45", 8), "5", num("45", 8), 3),
                         registroBancario(2022, "03", "8", transf, "12032022", "0000000000120000",
                                          num("45", 8), "5", num("45", 8), 4),
                         QStringLiteral("9") + num("5", 10)}));
}

// The first three records have the same content as in 2022, apart from the year. The closed
// account adds only its opening balance, 40.00 written as 4000 hundredths, after the transfer,
// which moves the trailer from 5 to 6.
TEST_F(Documentos2019, BankMovementOfTheClosedAccountsToo) {
  const QString transf = QStringLiteral("TRANSFERENCIA PARA FUNDEB");
  EXPECT_EQ(movimentoBancario(*this),
            (QStringList{cabecalho("MovBancaria"),
                         registroBancario(2019, "03", "0", "SALDO INICIAL", "01032019", "0000000000010000",
                                          "11111111", "1", QString(8, u' '), 2),
                         registroBancario(2019, "03", "2", transf, "12032019", "0000000000120000",
                                          num("45", 8), "5", num("45", 8), 3),
                         registroBancario(2019, "03", "8", transf, "12032019", "0000000000120000",
                                          num("45", 8), "5", num("45", 8), 4),
                         registroBancario(2019, "04", "0", "SALDO INICIAL", "01032019", "0000000000004000",
                                          "11111111", "1", QString(8, u' '), 5),
                         QStringLiteral("9") + num("6", 10)}));
}

// ---------------------------------------------------------------- withholdings

// Withholdings of March: one from the payment of commitment 15 to the
// non-budget account 7 (a negative sum), one from the payment of an
// unpaid commitment of the year before to a budget revenue without
// non-budget account (its origin code without dots); the payment of the
// non-budget commitment 20 by cheque "AB 001234" and by a transfer.
template <class T>
void retencoesDoMes(T& t) {
  // Non-budget account 7 has two candidate codes: '2188101010000' in EXTRA and '2188199999999' in
  // the revenue sheet 30 that points to it. The expected records carry the first, so the different
  // value in RECDIS shows that the account's own code is used. Revenue sheet 31 has no non-budget
  // account and reaches its code through CODRE and the CODRE_ORIGEM of RECTAB.
  t.sql(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (20, 20, "
      "1, 2, 3, 1, 'S', '321110000');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO, FICHA_EXTRA) "
      "VALUES (40, 40, 1, 2, 3, 1, 'S', '21881', 7);"
      "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE) VALUES (1, 7, 1, '2188101010000');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE, CODRE_ORIGEM) VALUES (1, '1.1.1.2.50', '2.1.8.8.1.01.02');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FICHA_EXTRA, EXTRA, BALCO_TCE) VALUES (30, 30, 1, 7, "
      "'S', '2188199999999');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE) VALUES (31, 31, 1, 'N', '1.1.1.2.50')");
  t.empenho(101, 15, 10, 1, T::ano("%1-03-10").toLatin1().constData(), "1234.56");
  // The two last arguments name an additional column and its value; ANO_RESTO marks this
  // commitment as left unpaid from the year before.
  t.empenho(104, 3, 20, 1, T::ano("%2-05-10").toLatin1().constData(), "300", "30",
            QStringLiteral("ANO_RESTO"), T::ano("%2"));
  t.empenho(106, 20, 40, 1, T::ano("%1-03-01").toLatin1().constData(), "15");
  t.sql(
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (1, 30, '%1-03-14', "
      "'1', -10, 101, 2);"
      "INSERT INTO RECEIT (PK_RECEIT, FICHA, DTLAN, CONTA, VAREC, PKEMP, NUMSUB) VALUES (2, 31, '%1-03-05', "
      "'1', 25.50, 104, 1)");
  t.ordem(506, "S");
  // The cheque and the last argument are passed as SQL literals, so a text brings its own quotes
  // and a missing value is the bare word NULL. The two payments, 10.00 and 5.00, together settle
  // the 15.00 of commitment 20.
  t.rateio(10, 506, 106, 20, 1, T::ano("%1-03-18").toLatin1().constData(), "10", "'AB 001234'", "NULL");
  t.rateio(11, 506, 106, 20, 1, T::ano("%1-03-19").toLatin1().constData(), "5", "'TED'", "NULL");

  t.run->GeraRetencao();
  const QString mes = T::ano("%1") + "03";
  // The minus sign takes one of the sixteen positions of the value, so -10.00 is written as a sign
  // and fifteen digits. The seven groups of '2.1.8.8.1.01.02' are completed with five groups of
  // zeros to the twelve that an account code has, whereas the code of account 7 ends in its own
  // number. Commitment 3 comes before 15, although its receipt was inserted second.
  EXPECT_EQ(t.linhas("Retencao.txt"),
            (QStringList{t.cabecalho("Retencao"),
                         // the year of the unpaid commitment, then the year of the withholding
                         QStringLiteral("1") + "  12" + " 301" + num("3", 10) + T::ano("%2") + T::ano("%1") +
                             T::ano("0503%1") + pad("2.1.8.8.1.01.02.00.00.00.00.00", 34) +
                             "0000000000002550" + mes + "   3" + num("1", 10) + num("2", 10),
                         QStringLiteral("1") + "  12" + " 301" + num("15", 10) + T::ano("%1") + T::ano("%1") +
                             T::ano("1403%1") + pad("2.1.8.8.1.01.01.00.00.01.00.07", 34) +
                             "-000000000001000" + mes + "   3" + num("2", 10) + num("3", 10),
                         QStringLiteral("9") + num("4", 10)}));

  t.run->GeraPagRetencao();
  const QString inicio = QStringLiteral("1") + "  12" + " 301" + "   3" + num("20", 10) + num("1", 10) +
                         pad("2.1.8.8.1.01.01.00.00.01.00.07", 34);
  const QString banco = pad("1.1.1.1.1.01.01.01.02.03.00.12", 34), b34(34, u' '), b8(8, u' '),
                zeros(16, u'0');
  // Each payment gives a record of its own, even within one payment order. From "AB 001234" only
  // the number remains, without letters or leading zeros, set to the right in eight positions;
  // 'TED' has no digits, so that field stays blank and the document kind changes from "1" to "5".
  // The amount appears twice, after the account code and again behind the document numbers.
  EXPECT_EQ(t.linhas("PagRetencao.txt"),
            (QStringList{
                t.cabecalho("PagRetencao"),
                inicio + "0000000000001000" + mes + T::ano("1803%1") + banco + b34 + b34 + "1" + " " + " " +
                    "    1234" + b8 + b8 + "0000000000001000" + zeros + zeros + T::ano("%1") + num("2", 10),
                inicio + "0000000000000500" + mes + T::ano("1903%1") + banco + b34 + b34 + "5" + " " + " " +
                    b8 + b8 + b8 + "0000000000000500" + zeros + zeros + T::ano("%1") + num("3", 10),
                QStringLiteral("9") + num("4", 10)}));
}

TEST_F(Documentos2022, WithholdingsAndTheirPayment) { retencoesDoMes(*this); }
TEST_F(Documentos2019, WithholdingsAndTheirPayment) { retencoesDoMes(*this); }

// ---------------------------------------------------------------- personnel expense

// Personnel payments of March: function 08 with source 29 (origin "5"
// whatever the commitment says), function 10 with source 14 of a
// commitment without origin (blank origin, an error row) paid by a
// document kind the court does not number ("4": "5"); a transfer between
// own accounts and a category outside the list are left out.
template <class T>
void pessoalDoMes(T& t) {
  // Every commitment has a liquidation (NUMSUB 1) and a payment (NUMSUB 2) under the same NUMLIQ,
  // and the payments refer to the second. Payment 14 belongs to commitment 1001, which is
  // otherwise accepted, so only its cheque text 'DESCON-1' can keep it out. Payment 16 has an
  // ordinary cheque number and is left out by the category 3.3.90.39.01 of its sheet.
  t.sql(
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FUNCAO, FONCODIGO, CATEC, PODER, ORGAO, "
      "UNIDADE) "
      "VALUES (201, 201, 1, 'N', 8, '29', '3.1.90.11.01', 2, 3, 1);"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FUNCAO, FONCODIGO, CATEC, PODER, ORGAO, "
      "UNIDADE) "
      "VALUES (202, 202, 1, 'N', 10, '14', '3.1.90.11.01', 2, 3, 1);"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, FUNCAO, FONCODIGO, CATEC, PODER, ORGAO, "
      "UNIDADE) "
      "VALUES (204, 204, 1, 'N', 10, '14', '3.3.90.39.01', 2, 3, 1);"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE, ORIG_RECURSO_PESSOAL_BA) VALUES (11, 201, 1001, "
      "'%1-01-15', '2');"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE) VALUES (12, 202, 1002, '%1-02-01');"
      "INSERT INTO DESPES (PKEMP, FICHA, NEMPG, DATAE) VALUES (14, 204, 1003, '%1-02-01');"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (11, 11, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (12, 12, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (14, 14, 1, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 11, 2, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (2, 12, 2, 1);"
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (4, 14, 2, 1);"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN) "
      "VALUES (11, 11, 2, '%1-03-05', 2500, '1', '7788', '2');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN, TIPODOCFINAN) "
      "VALUES (12, 12, 2, '%1-03-06', 800, '1', '7789', '4');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
      "VALUES (14, 11, 2, '%1-03-08', 100, '1', 'DESCON-1');"
      "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, NUMSUB, DTLAN, VALOR, CONTA, CHEQN) "
      "VALUES (16, 14, 2, '%1-03-09', 100, '1', '1')");
  t.run->GeraDespPessoal();
  const QString conta = pad("1.1.1.1.1.01.01.01.02.03.00.12", 34);
  const QString inicio = QStringLiteral("1") + "  12" + T::ano("%1") + "03" + "1" + "   3" + " 301";
  // Commitment 1001 shows origin "5" although its row says '2'. Its document kind '2' is written
  // as "1", and kind '4' of commitment 1002 as "5". The amount of 1001 stays at 2500.00, since the
  // 100.00 of payment 14 is neither added nor given a record.
  EXPECT_EQ(
      t.linhas("DespPessoal.txt"),
      (QStringList{t.cabecalho("DespPessoal"),
                   inicio + num("1001", 10) + T::ano("%1") + T::ano("0503%1") + num("1001", 10) + conta +
                       "1" + num("7788", 8) + "0000000000250000" + "5" + QString(50, u' ') + num("2", 10),
                   inicio + num("1002", 10) + T::ano("%1") + T::ano("0603%1") + num("1002", 10) + conta +
                       "5" + num("7789", 8) + "0000000000080000" + " " + QString(50, u' ') + num("3", 10),
                   QStringLiteral("9") + num("4", 10)}));
  EXPECT_EQ(t.erros(), QStringList{T::ano("DESPPESSOAL.TXT|40|DESPESA COM PESSOAL|(EMPENHO: 1002 ANO: %1)|"
                                          "ORIGEM DO RECURSO TCE VAZIO")});
  // An error row does not hold back the record: commitment 1002 is still written, with a blank
  // origin, and the file's line in the window shows the errors through its status.
  EXPECT_EQ(t.janela.linha(QStringLiteral("DespPessoal.txt"))->Status, QStringLiteral("COM ERROS!"));
}

TEST_F(Documentos2022, PersonnelExpenseWithTheOriginOfTheResources) { pessoalDoMes(*this); }
TEST_F(Documentos2019, PersonnelExpenseWithTheOriginOfTheResources) { pessoalDoMes(*this); }

// ---------------------------------------------------------------- per diems and other documents

// A per-diem of a liquidation of March whose commitment dates from
// December of the year before, without registration number.
template <class T>
void diariasDoMes(T& t) {
  // The commitment is dated before the exercise while its liquidation and payment fall in March,
  // so a selection by the commitment's date would find nothing.
  t.empenho(112, 40, 10, 3, T::ano("%2-12-03").toLatin1().constData(), "500");
  t.sql(
      "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ, DATAE, VADEM, VAPAG, DTPAG) "
      "VALUES (1, 112, 1, 1, '%1-03-04', 300, 300, '%1-03-06');"
      "INSERT INTO PAXTO_DIARIA (PK_PAXTO_DIARIA, PKEMP, NUMSUB, MATRICULA, NOME, DT_SAIDA, DT_CHEGADA, QTD, "
      "VLR_TOTAL, MOTIVO) VALUES (1, 112, 1, '', 'João Souza', '%1-03-07', '%1-03-09', 2, 300, "
      "'Curso em Salvador')");
  t.run->GeraDiaria();
  // The first date is the payment's, 06/03, not the liquidation's of 04/03. The period near the
  // end is the commitment's, December of the year before, unlike the other files of this group,
  // which put the month of the run there. The traveller's name keeps its case and accent, while
  // the reason for the trip is put in capitals.
  EXPECT_EQ(t.linhas("Diaria.txt"),
            (QStringList{t.cabecalho("Diaria"),
                         QStringLiteral("1") + "  12" + " 301" + num("40", 10) + T::ano("0603%1") +
                             QString(10, u' ') + T::ano("%2") + pad(QStringLiteral("João Souza"), 50) +
                             QString(100, u' ') + pad("CURSO EM SALVADOR", 200) + T::ano("0703%1") + "    0" +
                             T::ano("0903%1") + "    0" + "  2" + "0000000000030000" + T::ano("%2") + "12" +
                             "   3" + pad("1", 10) + num("1", 9) + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
  EXPECT_EQ(t.erros(), QStringList{"DIARIA.TXT|198|DIÁRIA|(EMPENHO Nº: 40 - LIQUIDAÇÃO Nº: 1)|NÚMERO DA "
                                   "MATRICULA NÃO PODE SER VAZIO"});
}

TEST_F(Documentos2022, PerDiemsOfTheLiquidationsOfTheMonth) { diariasDoMes(*this); }
TEST_F(Documentos2019, PerDiemsOfTheLiquidationsOfTheMonth) { diariasDoMes(*this); }

// Two other documents of the liquidation paid in March: a payroll sheet and
// one of kind 43, which the court does not name, without value.
template <class T>
void outrosDocumentos(T& t) {
  // Reuses the commitment, liquidation and payment of the invoice check. Its invoices must not
  // show up here, as DocDiver takes its documents from LIQ_DOCFISCAL.
  notasDoMes(t);
  t.sql(
      "INSERT INTO LIQ_DOCFISCAL (PK_LIQ_DOCFISCAL, PKEMP, NUMSUB, TIPODOC, NUMDOC, DATADOC, DESCR, "
      "VALORDOC) "
      "VALUES (1, 101, 1, '9', 'RPA-0042', '%1-03-13', 'Folha complementar', 200);"
      "INSERT INTO LIQ_DOCFISCAL (PK_LIQ_DOCFISCAL, PKEMP, NUMSUB, TIPODOC, NUMDOC, DATADOC) "
      "VALUES (2, 101, 1, '43', '7', '%1-03-13')");
  t.run->GeraDocDiver();
  const QString inicio = QStringLiteral("1") + "  12" + " 301" + num("15", 10) + T::ano("1403%1");
  const QString emitente = QStringLiteral("2") + "11222333000181" + pad("PAPELARIA CENTRAL LTDA", 100);
  const QString fim = T::ano("%1") + "03" + "   3" + num("2", 10);
  // Document 7 comes first although it was inserted second. The hyphen is dropped from the number,
  // 'RPA-0042' giving "RPA0042". Kind '9' is written out as a name, whereas kind 43 leaves fifty
  // blanks and raises no error: the only error row expected below is for the missing value.
  EXPECT_EQ(t.linhas("DocDiver.txt"),
            (QStringList{t.cabecalho("DocDiver"),
                         inicio + pad("7", 10) + T::ano("%1") + emitente + QString(200, u' ') +
                             QString(50, u' ') + T::ano("1303%1") + QString(16, u'0') + fim + num("2", 10),
                         inicio + pad("RPA0042", 10) + T::ano("%1") + emitente +
                             pad("FOLHA COMPLEMENTAR", 200) + pad("FOLHA DE PAGAMENTO", 50) +
                             T::ano("1303%1") + "0000000000020000" + fim + num("3", 10),
                         QStringLiteral("9") + num("4", 10)}));
  EXPECT_EQ(t.erros(), QStringList{"DOCDIVER.TXT|49|DOC. FISCAL DIVERSOS|15|O VALOR DO DOCUMENTO FISCAL ESTA "
                                   "VÁZIO PARA O EMPRENHO"});
}

TEST_F(Documentos2022, OtherDocumentsOfTheLiquidationsPaidInTheMonth) { outrosDocumentos(*this); }
TEST_F(Documentos2019, OtherDocumentsOfTheLiquidationsPaidInTheMonth) { outrosDocumentos(*this); }

// ---------------------------------------------------------------- the run

// The run of the monthly group writes the unpaid commitments only for
// December; their cancellations every month.
template <class T>
void restosSoEmDezembro(T& t) {
  // Selects the monthly group, which the button handler then writes as a whole; the other checks
  // call a single Gera method instead.
  t.run->_CheckMEN = true;
  t.run->btnGeraArquivo_Click();
  // A file that the run does not write has no line in the window, and linha then returns null.
  // This check inserts no rows of its own, so the outcome depends on the month and not on
  // commitments being found.
  EXPECT_EQ(t.janela.linha(QStringLiteral("RestoPagar.txt")), nullptr);
  EXPECT_NE(t.janela.linha(QStringLiteral("MovRestoPagar.txt")), nullptr);
  // Without this the lines of the March run would stay in the window, and the check after the
  // second run would not look at the December run alone.
  t.janela.Linhas.clear();
  t.mes(12);
  t.run->btnGeraArquivo_Click();
  EXPECT_NE(t.janela.linha(QStringLiteral("RestoPagar.txt")), nullptr);
}

TEST_F(Documentos2022, UnpaidCommitmentsOnlyInDecember) { restosSoEmDezembro(*this); }
TEST_F(Documentos2019, UnpaidCommitmentsOnlyInDecember) { restosSoEmDezembro(*this); }

}  // namespace
