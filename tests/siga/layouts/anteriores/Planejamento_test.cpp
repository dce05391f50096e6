// The plan, guidelines, tender and budget-change layouts of 2022 and of the
// older exercises: the record length of each layout per profile, the
// sheet's own source of funds, the decree's history, and the tender type,
// regime and waiver kind of the three periods of the older generator.
#include <QDir>
#include <QFile>

#include "core/data/BaseDados.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"
#include "tests/siga/layouts/LayoutsLicitacao2025Fixture.h"

using namespace Qt::StringLiterals;

namespace {

// Gives both generators the same small set of data: sheet 5 with source 100, supplier 10 with a
// CNPJ and supplier 20 with a CPF. The expected records further down spell these values out, so a
// change here reaches the waivers, the notice appropriations and the budget changes.
template <class Gerador, int Ano>
class Planejamento : public SigaRunDoExercicio<Gerador, Ano, LayoutsLicitacaoBase> {
 protected:
  // The base runs first because it prepares what exec works on, and insereFicha5 goes before the
  // UPDATE, which without sheet 5 would change no row and raise no error. The calls need this->
  // because the base class depends on the template parameters.
  void SetUp() override {
    SigaRunDoExercicio<Gerador, Ano, LayoutsLicitacaoBase>::SetUp();
    this->insereFicha5();
    this->exec(
        u"UPDATE DESDIS SET FONCODIGO = '100' WHERE FICHA = 5;"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', 'Construtora Alfa Ltda');"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (20, '529.982.247-25', 'José da Silva');"_s);
  }
  // Another exercise and month of the same generator.
  void usaExercicio(int ano, int mes) {
    // The exercise is held in four places: two members of the run, the data module and a global.
    // They change together here so that none keeps the former year. Call this before
    // insereDispensas or insereLicitacoes, which build their dates from the period of the run.
    this->run->_Mexer = this->run->_Ano = QString::number(ano);
    this->dm->DMExercicio = this->run->_Mexer;
    ExercicioAtual = this->run->_Mexer;
    // The parameter mes hides the inherited method of that name, so this-> is also what makes this
    // a call to the method.
    this->mes(mes, ano);
  }
  // The error log of the next writer only.
  void limpaErros() { this->run->cdsXML_Erros.Close(); }

  // A waiver (tender 300, commitment of the 12th, ground 24II, to a CPF)
  // and an unenforceability without the court's kind and regime (tender
  // 301, commitment of the 20th, to a CNPJ), in the month of the run.
  void insereDispensas() {
    // Gives the year and month with a trailing hyphen, as "2021-04-" for April 2021, so that
    // MES-12 in the SQL becomes 2021-04-12. The replacement runs over the whole joined literal, so
    // MES- must not occur there in any other sense.
    const QString mes = this->run->_DtIni.toString(u"yyyy-MM-"_s);
    // The commitments name their tenders as D1 and D2, the NLICITACAO of CADLICITACAO, and that
    // row's NUMLIC, 300 or 301, matches the one in CADLIC. Tender 301 leaves both TIPOOBJETOTCE
    // and TIPOOBJETO_TCE null, which is what the check from April 2021 on reports.
    this->exec(
        u"INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, TIPOOBJETOTCE, TIPOOBJETO_TCE) "
        "  VALUES (5, 300, 1, '000001/19', 'DIS1', '5-Dispensa', 'A');"
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC) VALUES (6, 301, 1, '000002/19', "
        "'INE9');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, CODTCE, PROCLIC, NLICITACAO, MODLIC) "
        "  VALUES (2, 300, '2019000001', '000001/19', 'D1', 'DI01');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, CODTCE, PROCLIC, NLICITACAO, MODLIC) "
        "  VALUES (3, 301, '2019000002', '000002/19', 'D2', 'IN01');"
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, NUMLIC, CODIF, INCISO, PRODU) "
        "  VALUES (1, 1, 5, 'MES-12', 1234.56, 'D1', 20, '24II', 'Manutenção');"
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, NUMLIC, CODIF, INCISO, PRODU) "
        "  VALUES (2, 1, 5, 'MES-20', 500, 'D2', 10, '75', 'Locação');"_s.replace(u"MES-"_s, mes));
  }

  // Tender 100 judged by "Menor Preco Global" with the court's type and
  // regime, and tender 200 judged by the same text in lower case, without
  // court modality, type or regime; both adjudicated and homologated in the
  // month of the run.
  void insereLicitacoes() {
    const QString mes = this->run->_DtIni.toString(u"yyyy-MM-"_s);
    // Tender 200 gets no row in CADPROLIC or CADLICITACAO, so it has no sheet and no court number:
    // the notice appropriations have one record, that of tender 100, while the tender file has
    // both.
    this->exec(
        u"INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, DISCR7, ESPECIETCE, "
        "  AUTORIZACAO_TCE, TIPOOBJETO_TCE, DISCR, DATAE, DTADJ, DTHOM, VALOR) VALUES (1, 100, 1, "
        "'000012/19', "
        "  'PP01', 'Menor Preco Global', '14', 'C', 'A', 'Compra', 'MES-01', 'MES-10', 'MES-15', 100);"
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, DISCR7, DISCR, DATAE, DTADJ, "
        "DTHOM) "
        "  VALUES (2, 200, 1, '000013/19', 'CON4', 'menor preco global', 'Obra', 'MES-01', 'MES-10', "
        "'MES-16');"
        "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, FICHA) VALUES (1, 100, 5);"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, CODTCE, PROCLIC, NLICITACAO, MODLIC) "
        "  VALUES (1, 100, '2019000012', '000012/19', 'L12', 'PP01');"_s.replace(u"MES-"_s, mes));
  }

  // The record of each line of a file between header and trailer.
  QStringList registros(const QString& arquivo) {
    QStringList l = this->linhas(arquivo);
    // A file with just a header and a trailer gives an empty list, as does a shorter one. With
    // four lines, the second and the third come back.
    return l.size() > 2 ? l.mid(1, l.size() - 2) : QStringList{};
  }

  // The instruction that ends the messages about the court's kind, type and regime. The closing
  // quotation mark belongs to the expected text, since the log is compared whole.
  static QString sol() {
    return u"INFORME NO MODULO COMPRAS, CADASTRO DE LICITAÇÕES OU UTILIZE OS CADASTROS DO GERADOR DE "
           u"ARQUIVOS\""_s;
  }
};

using Planejamento2022 = Planejamento<TDmGeraArquivoTXT2021, 2022>;
using PlanejamentoAntigo = Planejamento<TDmGeraArquivoTXT, 2019>;

using LayoutFn = TSigaLayout (TDmGeraArquivoTXT2025::*)();

// The record length of every layout of the plan, the guidelines, the
// tenders and the budget changes, as the run's exercise writes it.
void confereComprimentos(TDmGeraArquivoTXT2025& run, int dispensa) {
  const struct {
    const char* arquivo;
    // A callable and not a finished layout, so that each layout is built inside the loop, from the
    // run as the test has set it up.
    std::function<TSigaLayout()> layout;
    // Characters in one record without the line end, the same measure as the size of a line from
    // registros.
    int tamanho;
  } casos[] = {
      {"Programappa.txt", [&] { return run.LayoutProgramappa(); }, 219},
      {"IndProg.txt", [&] { return run.LayoutIndProg(); }, 185},
      {"MetasFisicas.txt", [&] { return run.LayoutMetasFisicas(); }, 630},
      {"RiscosFiscais.txt", [&] { return run.LayoutRiscosFiscais(); }, 561},
      {"RenunciaReceita.txt", [&] { return run.LayoutRenunciaReceita(); }, 557},
      {"MetasAnuais.txt", [&] { return run.LayoutMetasAnuais(); }, 195},
      {"EditalCadastro.txt", [&] { return run.LayoutEditalCadastro(); }, 580},
      {"EditPregaoElet.txt", [&] { return run.LayoutEditPregaoElet(); }, 76},
      {"EditalDotacao.txt", [&] { return run.LayoutEditalDotacao(); }, 75},
      {"Licitaca.txt", [&] { return run.LayoutLicitaca(); }, 616},
      {"ConvLic.txt", [&] { return run.LayoutConvLic(); }, 130},
      {"PubLic.txt", [&] { return run.LayoutPubLic(); }, 121},
      {"ItemLic.txt", [&] { return run.LayoutItemLic(); }, 150},
      {"PartLic.txt", [&] { return run.LayoutPartLic(); }, 138},
      {"Cotacao.txt", [&] { return run.LayoutCotacao(); }, 126},
      {"AltOrc.txt", [&] { return run.LayoutAltOrc(); }, 237},
      {"Dispensa.txt", [&] { return run.LayoutDispensa(); }, dispensa},
  };
  for (const auto& c : casos) {
    // The length is taken after LayoutDoPerfil, which turns the layout built by the method into
    // the one of the run's profile. That step is what lets one table of cases serve both
    // generators.
    const TSigaLayout l = run.LayoutDoPerfil(c.layout());
    EXPECT_EQ(l.Arquivo, QString::fromLatin1(c.arquivo));
    // The file name and the exercise go into the message because a failure is reported at this
    // line, whichever case or period caused it.
    EXPECT_EQ(TamanhoRegistro(l), c.tamanho) << c.arquivo << " " << run._Mexer.toStdString();
  }
}

// From 2022 the waiver record has 662 characters. The other sixteen layouts have the same lengths
// as in the older exercises.
TEST_F(Planejamento2022, RecordLengthsOfEveryLayout) { confereComprimentos(*run, 662); }

TEST_F(PlanejamentoAntigo, RecordLengthsOfEveryLayoutInEachPeriod) {
  confereComprimentos(*run, 661);
  // March and April 2021 stand on either side of the change of the waiver layout from 661 to 662
  // characters. Going back to 2013 afterwards shows that the length follows the current period of
  // the run and is not kept from the call before.
  usaExercicio(2021, 3);
  confereComprimentos(*run, 661);
  usaExercicio(2021, 4);
  confereComprimentos(*run, 662);
  usaExercicio(2013, 3);
  confereComprimentos(*run, 661);
}

TEST_F(PlanejamentoAntigo, WaiversUpTo2020CarryTheModalityAndTheGround) {
  insereDispensas();
  run->GeraDispensa();
  // These 50 characters (14 + 8 + 2 + 26) are the same in both records. The number equals the CPF
  // of supplier 20 but does not come from the supplier, since the record of supplier 10 carries it
  // too.
  const QString fixos = pad(u"52998224725"_s, 14) + u"01012025"_s + u"1 "_s + brancos(26);
  // The amount is written in cents over 16 digits, so 1234.56 gives 0000000000123456. The product
  // loses its accents and goes to upper case, while the supplier's name is kept as typed. The
  // modality takes one character at offset 581, and the final number counts the header, so the
  // first record is number 2.
  const QStringList esperado = {
      u"1"_s + "  12" + pad("2019000001", 16) + "12032019" + pad("52998224725", 14) + brancos(120) + fixos +
          pad("MANUTENCAO", 300) + "0000000000123456" + pad("24II", 16) + brancos(30) + "201903" + "5" + " " +
          pad(u"José da Silva"_s, 50) + "5" + "12032019" + "12032019" + "2" + num("2", 10),
      // An unenforceability is modality 6; a CNPJ is "1" here.
      u"1"_s + "  12" + pad("2019000002", 16) + brancos(8) + "11222333000181" + brancos(120) + fixos +
          pad("LOCACAO", 300) + "0000000000050000" + pad("75", 16) + brancos(30) + "201903" + "6" + " " +
          pad("Construtora Alfa Ltda", 50) + "5" + "20032019" + "20032019" + "1" + num("3", 10),
  };
  EXPECT_EQ(registros(u"Dispensa.txt"_s), esperado);
  EXPECT_EQ(esperado[0].size(), 661);
  // Tender 301 lacks the court's kind and regime here too, yet nothing is logged: this period
  // writes the modality and a fixed 5 in their place.
  EXPECT_EQ(erros(), QStringList{});
}

// The kind takes two characters where the modality took one, which moves the fields after it by
// one place: the regime stands at offset 634, where the older record has its 5 at 633. For tender
// 300, "5-Dispensa" is cut to "5-" and followed by regime A.
TEST_F(PlanejamentoAntigo, WaiversFromApril2021AreCheckedForTheCourtsKindAndRegime) {
  usaExercicio(2021, 4);
  insereDispensas();
  run->GeraDispensa();
  const QStringList r = registros(u"Dispensa.txt"_s);
  // Fatal, because the lines below index both records.
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0].size(), 662);
  // The court's kind in two characters, the regime in one.
  EXPECT_EQ(r[0].mid(581, 2) + r[0].mid(634, 1), u"5-A"_s);
  // The tender with missing values still gets its record, with blanks in the three places. The
  // check logs the gap and does not drop the line.
  EXPECT_EQ(r[1].mid(581, 2) + r[1].mid(634, 1), u"   "_s);
  // Messages identify the tender by its process number, 000002/19, and not by 301. Its two gaps
  // give two messages, kind before regime, and tender 300, which has both values, gives none.
  const QString id = u"DISPENSA.TXT|40|LICITAÇÕES|(LICITAÇÃO: 000002/19)|"_s;
  EXPECT_EQ(erros(), (QStringList{id + u"TIPO DE DISPENSA TCM VAZIO|"_s + sol(),
                                  id + u"REGIME DE EXECUÇÃO TCM VAZIO|"_s + sol()}));
  EXPECT_EQ(janela.linha(u"Dispensa.txt"_s)->Status, u"COM ERROS!"_s);
}

TEST_F(PlanejamentoAntigo, TenderTypeAndRegimeInEachPeriod) {
  const struct {
    int ano, mes;
    QString tipos;  // type and regime of tender 100, then of tender 200
    QStringList tcm;
  } casos[] = {
      // The judgement criterion as a whole and case-sensitive (the lower
      // case text of tender 200 gives a blank type); regime 9.
      {2019, 3, u"29 9"_s, {}},
      {2021, 3, u"29 9"_s, {}},
      // The court's codes, checked before the record.
      {2021, 4, u"CA  "_s, {u"TIPO DE LICITAÇÃO TCM VAZIO"_s, u"REGIME DE EXECUÇÃO TCM VAZIO"_s}},
  };
  for (const auto& c : casos) {
    // The period is set before the inserts, as these take their dates from it. The tables are
    // emptied because each round inserts the same primary keys again.
    usaExercicio(c.ano, c.mes);
    exec(u"DELETE FROM CADLICITACAO; DELETE FROM CADPROLIC; DELETE FROM CADLIC"_s);
    insereLicitacoes();
    // Without this, the messages of the earlier rounds would still be in the log that erros()
    // returns.
    limpaErros();
    run->GeraLicitaca();
    const QStringList r = registros(u"Licitaca.txt"_s);
    ASSERT_EQ(r.size(), 2) << c.ano << "/" << c.mes;
    EXPECT_EQ(r[0].size(), 616);
    // Offset 521 holds the type and 522 the regime. "29 9" therefore reads as type 2 and regime 9
    // for tender 100, then a blank type and regime 9 for tender 200.
    EXPECT_EQ(r[0].mid(521, 2) + r[1].mid(521, 2), c.tipos) << c.ano << "/" << c.mes;
    QStringList esperado;
    const QString id = u"LICITACA.TXT|40|LICITAÇÕES|(LICITAÇÃO: 000013/19)|"_s;
    for (const QString& e : c.tcm) esperado << id + e + u'|' + sol();
    // The missing modality of tender 200 is reported in every period, after the messages about
    // type and regime where there are any.
    esperado << id + u"MODALIDADE TCE VAZIO|INFORME NO MODULO COMPRAS OU UTILIZE OS CADASTROS DO GERADOR DE "
                     u"ARQUIVOS\""_s;
    EXPECT_EQ(erros(), esperado) << c.ano << "/" << c.mes;
  }
}

// The four characters are the same as in April 2021, blanks of tender 200 included, but the gaps
// are not logged.
TEST_F(Planejamento2022, TendersOf2022TakeTheCourtsTypeAndRegimeUnchecked) {
  insereLicitacoes();
  run->GeraLicitaca();
  const QStringList r = registros(u"Licitaca.txt"_s);
  ASSERT_EQ(r.size(), 2);
  EXPECT_EQ(r[0].mid(521, 2) + r[1].mid(521, 2), u"CA  "_s);
  EXPECT_EQ(erros().size(), 1);  // the modality of tender 200 only
}

TEST_F(Planejamento2022, NoticeAppropriationsTakeTheSheetsOwnSourceOfFunds) {
  insereLicitacoes();
  run->GeraEditalDotacao();
  // The source " 100" is the FONCODIGO that SetUp gives to sheet 5, set right in four places. The
  // widths add up to the 75 characters that confereComprimentos expects.
  EXPECT_EQ(registros(u"EditalDotacao.txt"_s),
            QStringList{u"1"_s + "  12" + pad("2019000012", 16) + " 14" + "   2" + " 201" + "12" + " 361" +
                        "   3" + "3" + "2010" + "33903099" + " 100" + "202203" + num("2", 10)});
}

TEST_F(Planejamento2022, BudgetChangesTakeTheSourceOfTheSheetAndTheHistoryOfTheDecree) {
  // The entry has a history of its own so that the test can tell which one is written: the
  // decree's text must appear, not "Histórico do lançamento".
  exec(
      u"UPDATE DESDIS SET DOTAC = 1000, CREDITO = 'OR' WHERE FICHA = 5;"
      "INSERT INTO CADDECRETO (PK_CADDECRETO, DECRETO, DECRETONUM, HISTORICO, DTLAN, LEI, DTLEI) "
      "  VALUES (1, 1, '15', 'Decreto de anulação', '2022-03-09', '123/2021', '2021-12-20');"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DTLAN, IE, VALOR, HISTORICO) "
      "  VALUES (1, 5, 1, '2022-03-10', 1, -1500, 'Histórico do lançamento');"_s);
  run->GeraAltOrc();
  // The law number keeps its digits alone, 123/2021 becoming 1232021. 10032022 is the date of the
  // entry, and 09032022, the date of the decree, appears twice.
  const QStringList esperado = {// An annulment (kind 1, negative) is kind 19 with the absolute amount;
                                // the publication is the decree's date when it has none.
                                u"1"_s + "  12" + "2010" + "3" + "1" + "19" + num("15", 16) + " 201" +
                                "33903099" + " 100" + "12" + "2022" + " 361" + "   3" + "10032022" +
                                "0000000000150000" + "202203" + "09032022" + pad("DECRETO DE ANULACAO", 100) +
                                num("1232021", 10) + "20122021" + "   2" + "09032022" + num("2", 10)};
  EXPECT_EQ(registros(u"AltOrc.txt"_s), esperado);
  EXPECT_EQ(esperado[0].size(), 237);
}

TEST_F(Planejamento2022, TheKindOfEachBudgetChange) {
  // Each entry on a sheet of its own, with the sheet's appropriation, kind
  // of credit and reopening; the first line of the court's table wins.
  const struct {
    int ie;
    const char* valor;
    // An appropriation above zero outweighs the kind of credit: entry 3 on an ES sheet is kind 12
    // with 1000 and kind 10 with 0.
    int dotac;
    const char* credito;
    // Goes into the SQL without added quotes, so that NULL can be passed. The other values bring
    // their own quotes, unlike credito, which is quoted in the statement.
    const char* reabertura;  // NULL: not reopened
    // For entries 1 to 4 that are neither negative nor reopened, the cases follow a pattern: with
    // no appropriation, 3 x ie + 1 for ES and 3 x ie + 2 for EX, otherwise 3 x ie + 3. Entry 2
    // thus gives 7, 8 and 9. A reopened sheet gives 21 for ES and 22 for EX, and entry 5, which
    // fits no line, is still written, with kind 0.
    const char* tipo;
  } casos[] = {
      {8, "100", 1000, "OR", "'N'", "20"}, {1, "-100", 1000, "OR", "'N'", "19"},
      {1, "100", 0, "EX", "'N'", "5"},     {2, "100", 0, "EX", "'N'", "8"},
      {3, "100", 0, "EX", "NULL", "11"},   {4, "100", 0, "EX", "'N'", "14"},
      {2, "100", 0, "EX", "'S'", "22"},    {1, "100", 1000, "OR", "'N'", "6"},
      {2, "100", 0, "OR", "'N'", "9"},     {3, "100", 1000, "ES", "'N'", "12"},
      {4, "100", 1000, "OR", "'N'", "15"}, {3, "100", 0, "ES", "'N'", "10"},
      {1, "100", 0, "ES", "'N'", "4"},     {4, "100", 0, "ES", "'N'", "13"},
      {2, "100", 0, "ES", "'N'", "7"},     {1, "100", 0, "ES", "'S'", "21"},
      {5, "100", 1000, "OR", "'N'", "0"},
  };
  exec(
      u"INSERT INTO CADDECRETO (PK_CADDECRETO, DECRETO, DECRETONUM, DTLAN) VALUES (1, 1, '15', '2022-03-09')"_s);
  QStringList esperado;
  int n = 0;
  for (const auto& c : casos) {
    ++n;
    // Sheets and entries are numbered from 101 on, clear of sheet 5 from SetUp. Each arg call
    // fills the lowest marker still open, in all its places, so the chain must keep the order from
    // %1 to %6.
    exec(
        u"INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, FONCODIGO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, DOTAC, "
        "CREDITO, "
        "REABERTURA) VALUES (%1, %1, 1, 'N', 2, 2, 1, 12, 361, 3, 2001, '100', '3.3.90.30.00', '3', '3', "
        "'90', "
        "'30', '00', %2, '%3', %4);"
        "INSERT INTO DESALD (PK_DESALD, FICHA, DECRETO, DTLAN, IE, VALOR) VALUES (%1, %1, 1, '2022-03-10', "
        "%5, "
        "%6)"_s.arg(100 + n)
            .arg(c.dotac)
            .arg(QLatin1String(c.credito), QLatin1String(c.reabertura))
            .arg(c.ie)
            .arg(QLatin1String(c.valor)));
    // Both 100 and -100 are expected as 10000 cents, since the amount is written without its sign.
    esperado << num(QLatin1String(c.tipo), 2) + u"0000000000010000"_s;
  }
  run->GeraAltOrc();
  QStringList tipos;
  // Offset 11 holds the two characters of the kind and offset 67 the 16 digits of the amount.
  for (const QString& r : registros(u"AltOrc.txt"_s)) tipos << r.mid(11, 2) + r.mid(67, 16);
  // Both lists are sorted, so the order in which the writer takes the entries plays no part.
  tipos.sort();
  esperado.sort();
  EXPECT_EQ(tipos, esperado);
}

// ---------------------------------------------------------------- LDO files up to 2013

// The data folder of the exercise with the budget-guidelines files the test
// writes there (the client dataset's XML packet).
class LDOAntigo : public PlanejamentoAntigo {
 protected:
  void SetUp() override {
    PlanejamentoAntigo::SetUp();
    // The closing slash matters: gravaXML and the corrupt-file test append the file name directly.
    pasta = saida->path() + u"/dados/"_s;
    QDir().mkpath(pasta);
    ambiente.caminhos.insert(u"D"_s, pasta);
    // 2013 is an exercise that reads the XML files, so each test of this class starts there, and
    // one that needs the table has to move to 2014.
    usaExercicio(2013, 3);
  }
  // Fields and rows are inserted as they are, without escaping, so callers pass finished XML. The
  // file is flushed and closed when f goes out of scope, before the writer reads it. The return
  // type must be void for ASSERT_TRUE to compile.
  void gravaXML(const char* arquivo, const QByteArray& campos, const QByteArray& linhas) {
    QFile f(pasta + QLatin1String(arquivo));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<?xml version=\"1.0\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>" +
            campos + "</FIELDS><PARAMS/></METADATA><ROWDATA>" + linhas + "</ROWDATA></DATAPACKET>");
  }
  // Runs one writer through ExecutaEscritor rather than calling it directly, so that the result
  // shows in the window's line and in GeracaoComErros, as the tests on missing and corrupt files
  // need.
  void gera(const QString& arquivo, void (*escritor)(TSigaEscritores&)) {
    run->ExecutaEscritor(arquivo, [&] { escritor(*run); });
  }
  QString pasta;
};

// ANO is a string here and in the goals file but an integer in the waivers file, so the year has
// to match in either type.
const QByteArray kCamposRisco =
    "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/><FIELD attrname=\"COD\" fieldtype=\"i4\"/>"
    "<FIELD attrname=\"DESC1\" fieldtype=\"string\" WIDTH=\"50\"/>"
    "<FIELD attrname=\"VANO1\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
    "<FIELD attrname=\"DESC2\" fieldtype=\"string\" WIDTH=\"50\"/>"
    "<FIELD attrname=\"VANO2\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>";

TEST_F(LDOAntigo, FiscalRisksUpTo2013ComeFromTheFileOfTheExerciseInCodeOrder) {
  // Code 2 stands before code 1 to show the sorting, the row of 2012 must be left out, and the
  // missing VANO2 of code 1 must come out as zeros.
  gravaXML("LDORISCO.XML", kCamposRisco,
           "<ROW ANO=\"2013\" COD=\"2\" DESC1=\"Demandas judiciais\" VANO1=\"1000.5\" DESC2=\"Reserva\" "
           "VANO2=\"-10\"/>"
           "<ROW ANO=\"2012\" COD=\"1\" DESC1=\"Outro ano\" VANO1=\"1\" DESC2=\"X\" VANO2=\"1\"/>"
           "<ROW ANO=\"2013\" COD=\"1\" DESC1=\"Passivos\" VANO1=\"200\" DESC2=\"Corte\"/>");
  // A row of the table is not read for these exercises.
  exec(
      u"INSERT INTO LDO_RISCOS (PK_LDO_RISCOS, ANO, COD, DESC1, VANO1) VALUES (1, '2013', 7, 'Tabela', 1)"_s);
  gera(u"RiscosFiscais.txt"_s, &siga::anteriores::GeraRiscosFiscais);
  // The code is written twice, in six and in four places. 1000.5 becomes 100050 cents.
  const QStringList esperado = {
      u"1"_s + "  12" + "2013" + num("1", 6) + num("1", 4) + pad("PASSIVOS", 250) + "0000000000020000" +
          pad("CORTE", 250) + "0000000000000000" + num("2", 10),
      // A negative amount loses its sign.
      u"1"_s + "  12" + "2013" + num("2", 6) + num("2", 4) + pad("DEMANDAS JUDICIAIS", 250) +
          "0000000000100050" + pad("RESERVA", 250) + "0000000000001000" + num("3", 10),
  };
  EXPECT_EQ(registros(u"RiscosFiscais.txt"_s), esperado);
  EXPECT_EQ(esperado[0].size(), 561);

  // From 2014 on the table is read, whatever the data folder holds.
  usaExercicio(2014, 3);
  // The XML file stays in the folder with its rows of 2013, so the single record expected now can
  // come from the table alone.
  exec(u"UPDATE LDO_RISCOS SET ANO = '2014'"_s);
  gera(u"RiscosFiscais.txt"_s, &siga::anteriores::GeraRiscosFiscais);
  const QStringList r = registros(u"RiscosFiscais.txt"_s);
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].mid(9, 20), num("7", 6) + num("7", 4) + pad("TABELA", 10));
}

TEST_F(LDOAntigo, TheRunOfTheBudgetGroupReadsTheFilesOfTheDataFolder) {
  gravaXML("LDORISCO.XML", kCamposRisco,
           "<ROW ANO=\"2013\" COD=\"1\" DESC1=\"Passivos\" VANO1=\"200\" DESC2=\"Corte\" VANO2=\"0\"/>");
  // Goes through the button with the budget group ticked, not through gera, so it also covers the
  // choice of the writers for the exercise.
  run->_CheckORC = true;
  run->btnGeraArquivo_Click();
  const QStringList r = registros(u"RiscosFiscais.txt"_s);
  ASSERT_EQ(r.size(), 1);
  EXPECT_EQ(r[0].mid(9, 18), num("1", 6) + num("1", 4) + pad("PASSIVOS", 8));
  // No waiver or goal file: those layouts have no data.
  EXPECT_EQ(janela.linha(u"RenunciaReceita.txt"_s)->Situacao, ISigaJanela::SemDados);
  EXPECT_EQ(janela.linha(u"MetasAnuais.txt"_s)->Situacao, ISigaJanela::SemDados);
}

TEST_F(LDOAntigo, RevenueWaiversOfTheFileWithAPositiveAmountOnly) {
  gravaXML("LDORENUNCIA.XML",
           "<FIELD attrname=\"ANO\" fieldtype=\"i4\"/><FIELD attrname=\"COD\" fieldtype=\"i4\"/>"
           "<FIELD attrname=\"SETOR\" fieldtype=\"string\" WIDTH=\"50\"/>"
           "<FIELD attrname=\"VANO1\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>"
           "<FIELD attrname=\"COMPE\" fieldtype=\"string\" WIDTH=\"15\"/>",
           "<ROW ANO=\"2013\" COD=\"4\" SETOR=\"Comercio\" VANO1=\"0\" COMPE=\"Nenhuma\"/>"
           "<ROW ANO=\"2013\" COD=\"5\" SETOR=\"Industria\" VANO1=\"1234.5\" COMPE=\"Aumento do IPTU\"/>"
           "<ROW ANO=\"2013\" COD=\"6\" SETOR=\"Servicos\" VANO1=\"-3\" COMPE=\"Nenhuma\"/>");
  gera(u"RenunciaReceita.txt"_s, &siga::anteriores::GeraRenunciaReceita);
  // The rows with 0 and -3 are skipped before numbering, so code 5 is record 2, right after the
  // header.
  EXPECT_EQ(registros(u"RenunciaReceita.txt"_s),
            QStringList{u"1"_s + "  12" + "2013" + num("5", 6) + pad("INDUSTRIA", 250) + "0000000000123450" +
                        pad("AUMENTO DO IPTU", 250) + QString(16, u'0') + num("2", 10)});
}

TEST_F(LDOAntigo, AnnualGoalsOfTheFileTakeTheFirstRowOfEachCodeWhateverItsValue) {
  // The second row of code 3, with 75, must not replace the first one, whose value is 0. Code 1
  // fills the first of the eleven amounts, which with the ten left at zero make up 176 of the 195
  // characters.
  gravaXML("LDOMETAS.XML",
           "<FIELD attrname=\"ANO\" fieldtype=\"string\" WIDTH=\"4\"/><FIELD attrname=\"COD\" "
           "fieldtype=\"i4\"/><FIELD attrname=\"VCRRA\" fieldtype=\"fixed\" DECIMALS=\"2\" WIDTH=\"15\"/>",
           "<ROW ANO=\"2013\" COD=\"3\" VCRRA=\"0\"/><ROW ANO=\"2013\" COD=\"1\" VCRRA=\"100\"/>"
           "<ROW ANO=\"2013\" COD=\"3\" VCRRA=\"75\"/><ROW ANO=\"2013\" COD=\"9\" VCRRA=\"10\"/>");
  gera(u"MetasAnuais.txt"_s, &siga::anteriores::GeraMetasAnuais);
  // Code 3's first row is 0: zeros; code 9 is not written.
  const QString esperado =
      u"1"_s + "  12" + "2013" + "0000000000010000" + QString(16 * 10, u'0') + num("2", 10);
  EXPECT_EQ(registros(u"MetasAnuais.txt"_s), QStringList{esperado});
  EXPECT_EQ(esperado.size(), 195);
}

TEST_F(LDOAntigo, WithoutTheFileTheLayoutHasNoData) {
  // A goal in the table does not count for these exercises.
  exec(u"INSERT INTO LDO_META (PK_LDO_META, ANO, COD, VCRRA) VALUES (1, '2013', 1, 5)"_s);
  gera(u"MetasAnuais.txt"_s, &siga::anteriores::GeraMetasAnuais);
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(janela.linha(u"MetasAnuais.txt"_s), nullptr);
  EXPECT_EQ(janela.linha(u"MetasAnuais.txt"_s)->Situacao, ISigaJanela::SemDados);
  EXPECT_FALSE(QFile::exists(saida->path() + u"/MetasAnuais.txt"_s));
}

TEST_F(LDOAntigo, ACorruptFileFailsItsLayoutOnlyAndLeavesNoFile) {
  QFile f(pasta + u"LDORISCO.XML"_s);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<DATAPACKET Version=\"2.0\"><METADATA>");
  // Closed by hand because f is still in scope when the writer opens the file. Otherwise the text
  // could still be in the buffer.
  f.close();
  gera(u"RiscosFiscais.txt"_s, &siga::anteriores::GeraRiscosFiscais);
  EXPECT_TRUE(run->GeracaoComErros);
  // The failure must leave no partial output behind, and it shows in the flag of the run as well
  // as in the status of the layout.
  EXPECT_FALSE(QFile::exists(saida->path() + u"/RiscosFiscais.txt"_s));
  ASSERT_NE(janela.linha(u"RiscosFiscais.txt"_s), nullptr);
  EXPECT_EQ(janela.linha(u"RiscosFiscais.txt"_s)->Status, u"COM ERROS!"_s);
}

}  // namespace
