// "Digitação Complementar": the eleven amounts stored and read back through
// the document store, the row the suite stored under another case of the
// name, negative amounts refused, a database without the
// document, a document of an earlier version or one that cannot be read, a
// store that refuses the save, and the typed amounts.
#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "siga/codes/TDigitacaoComplementar.h"
#include "siga/codes/TfrmDigitacaoComplementar.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TdmDeTeste.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

namespace {

using AmbienteTeste = DmAmbienteFake;

class DigitacaoComplementar : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test gets its own database, so documents stored by one are not seen by another. Because
    // dm is declared after db, it is also destroyed before it.
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
  }

  // Each call creates a new window that reads the document again, so calling it a second time
  // checks what was stored and not what an earlier window still held.
  std::unique_ptr<TfrmDigitacaoComplementar> abre() {
    auto f = std::make_unique<TfrmDigitacaoComplementar>(*dm);
    f->show();  // FormShow reads the document
    return f;
  }
  static QStringList textos(TfrmDigitacaoComplementar& f) {
    QStringList out;
    for (QLineEdit* e : f.Edits) out << e->text();
    return out;
  }
  // The name is compared in upper case, so a second row stored under another case of the name
  // would be counted too.
  int linhas() {
    TFDQuery q(&dm->Conexao);
    q.setSQL(
        QStringLiteral("SELECT COUNT(*) FROM XMLFORFILES WHERE UPPER(NOMEARQUIVO) = 'METADADOS_BA.XML'"));
    q.Open();
    return q.Fields(0).AsInteger();
  }
  // Writes the row straight into the table, without the class under test, so a test can choose the
  // exact bytes and the case of the name.
  void gravaDocumento(const QByteArray& xml, const QString& nome = QStringLiteral("METADADOS_BA.XML")) {
    TFDQuery q(&dm->Conexao);
    q.setSQL(
        QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                       "VALUES (-1, :N, :A, 0)"));
    q.ParamByName(QStringLiteral("N")).setAsString(nome);
    q.ParamByName(QStringLiteral("A")).setAsBytes(xml);
    q.ExecSQL();
  }
  // Returns the names exactly as stored, which the count above cannot show.
  QStringList nomes() {
    TFDQuery q(&dm->Conexao);
    q.setSQL(QStringLiteral("SELECT NOMEARQUIVO FROM XMLFORFILES ORDER BY PK_XMLFORFILES"));
    QStringList out;
    for (q.Open(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
    return out;
  }

  AmbienteTeste ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  MessageRecorder caixas;
};

TEST_F(DigitacaoComplementar, AmountsTypedAreStoredOnceAndShownAtTheNextOpening) {
  // Each typed text pairs with the expected text at the same index. An empty box becomes "0,00",
  // the dot in "1234.5" is a decimal mark while the one in "2.000" separates thousands, and
  // decimals are padded to two but kept up to four.
  const QStringList digitados = {"1.234,56",       "50",     "0,1234", "1234.5", "10", "", "2.000",
                                 "999.999.999,99", "R$ 3,5", "0",      "7,25"};
  const QStringList esperados = {"1.234,56", "50,00",          "0,1234", "1.234,50", "10,00", "0,00",
                                 "2.000,00", "999.999.999,99", "3,50",   "0,00",     "7,25"};
  {
    // The window lives only in this block, so the next opening can get its values only from the
    // stored document.
    auto f = abre();
    for (int i = 0; i < digitados.size(); ++i) f->Edits[static_cast<size_t>(i)]->setText(digitados[i]);
    f->RzBitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{"Informação Salva!"});
    EXPECT_TRUE(f->isVisible());  // the window stays open after saving
    EXPECT_EQ(textos(*f), esperados);
    // This save starts from the reformatted texts, so they must also be accepted as input.
    f->RzBitBtn1->click();  // saved twice: still one document
  }
  EXPECT_EQ(linhas(), 1);

  caixas.clear();
  auto f = abre();
  EXPECT_EQ(textos(*f), esperados);
  EXPECT_TRUE(caixas.texts().isEmpty());

  TDigitacaoComplementar::TValores v{};
  QString erro;
  ASSERT_TRUE(TDigitacaoComplementar(*dm).Carrega(v, erro));
  // The raw value counts ten-thousandths: 1.234,56 is 12345600 and 0,1234 is 1234.
  EXPECT_EQ(v[0], Currency::fromRaw(12345600));
  EXPECT_EQ(v[1], Currency(50));
  EXPECT_EQ(v[2], Currency::fromRaw(1234));
  EXPECT_EQ(v[7], Currency::fromRaw(9999999999900));
}

TEST_F(DigitacaoComplementar, TheRowTheSuiteStoredIsReadAndReplacedWhateverTheCaseOfItsName) {
  // The stored document holds a single field, FCONSIG_RET, with a point as decimal mark, under a
  // name ending in lower-case "xml". It fills the first box, and the second box is then saved
  // although the document had no field for it.
  gravaDocumento(
      "<?xml version=\"1.0\"?><DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
      "<FIELD attrname=\"FCONSIG_RET\" fieldtype=\"r8\" SUBTYPE=\"Money\"/>"
      "</FIELDS><PARAMS/></METADATA><ROWDATA><ROW FCONSIG_RET=\"321.5\"/></ROWDATA></DATAPACKET>",
      QStringLiteral("METADADOS_BA.xml"));
  auto f = abre();
  EXPECT_EQ(f->Edits[0]->text(), QStringLiteral("321,50"));
  f->Edits[1]->setText(QStringLiteral("7"));
  f->RzBitBtn1->click();
  EXPECT_EQ(caixas.texts(), QStringList{"Informação Salva!"});
  EXPECT_EQ(nomes(), QStringList{QStringLiteral("METADADOS_BA.xml")});  // the same row, not a second one
  TDigitacaoComplementar::TValores v{};
  QString erro;
  ASSERT_TRUE(TDigitacaoComplementar(*dm).Carrega(v, erro)) << erro.toStdString();
  EXPECT_EQ(v[0], Currency::fromRaw(3215000));
  EXPECT_EQ(v[1], Currency(7));
}

TEST_F(DigitacaoComplementar, ANegativeAmountIsRefusedAndNothingIsStored) {
  auto f = abre();
  // A valid amount accompanies the negative one, to show that the save is refused as a whole and
  // not box by box.
  f->Edits[0]->setText(QStringLiteral("10"));
  f->Edits[4]->setText(QStringLiteral("-50"));
  f->RzBitBtn1->click();
  EXPECT_EQ(caixas.texts(),
            QStringList{QStringLiteral(
                "Valor negativo no campo \"Obrigações de Despesa não empenhadas de Curto Prazo "
                "firmadas de maio a dezembro do último ano de mandato\"!\nInforme um valor "
                "igual ou maior que zero.")});
  EXPECT_EQ(f->Edits[4]->text(), QStringLiteral("-50"));  // left as typed, to be corrected
  EXPECT_EQ(linhas(), 0);
  // The logic refuses it as well, whoever calls it.
  TDigitacaoComplementar::TValores v{};
  // Setting the value directly passes by the window, so the refusal must come from Grava itself.
  v[9] = Currency(-1);
  QString erro;
  EXPECT_FALSE(TDigitacaoComplementar(*dm).Grava(v, erro));
  EXPECT_TRUE(erro.startsWith(QStringLiteral("Valor negativo no campo \"Valor Total das Baixas\"")));
  EXPECT_EQ(linhas(), 0);
}

TEST_F(DigitacaoComplementar, WithoutTheDocumentTheBoxesAreZeroAndVoltarWritesNothing) {
  auto f = abre();
  EXPECT_EQ(textos(*f), QStringList(11, QStringLiteral("0,00")));
  f->Edits[0]->setText(QStringLiteral("100"));
  // The typed 100 is dropped without a question: the window closes, no message appears and no row
  // is written.
  f->RzBitBtn2->click();
  EXPECT_FALSE(f->isVisible());
  EXPECT_EQ(linhas(), 0);
  EXPECT_TRUE(caixas.texts().isEmpty());
}

TEST_F(DigitacaoComplementar, DocumentOfAnEarlierVersionReadsItsFieldsByName) {
  // Only the seven amounts of the art. 42 statement, in another order, with
  // a null and a field this version does not know.
  TClientDataSet antigo(TClientDataSet::Kind::Plain);
  for (const char* c : {"FOBRIG_DESP_N_EMP_CP", "FCONSIG_RET", "FRESTOS_CANC", "FOBSOLETO"})
    antigo.FieldDefs.Add(QString::fromLatin1(c), TFieldType::ftCurrency);
  antigo.CreateDataSet();
  // The values follow the order of the definitions above: raw 70000 is 7,00 and belongs to the
  // seventh box, raw 15 is 0,0015 and belongs to the first, the null reads as zero and the 9 of
  // FOBSOLETO is ignored.
  antigo.AppendRecord({QVariant::fromValue(Currency::fromRaw(70000)),
                       QVariant::fromValue(Currency::fromRaw(15)), QVariant(),
                       QVariant::fromValue(Currency(9))});
  gravaDocumento(antigo.SaveToXml());

  auto f = abre();
  QStringList esperados(11, QStringLiteral("0,00"));
  esperados[0] = QStringLiteral("0,0015");
  esperados[6] = QStringLiteral("7,00");
  EXPECT_EQ(textos(*f), esperados);
  EXPECT_TRUE(caixas.texts().isEmpty());
}

TEST_F(DigitacaoComplementar, UnreadableDocumentIsReportedAndKeptUntilTheUserSaves) {
  // Well-formed XML, but not a DATAPACKET. The window must still open with zeros and give one
  // warning.
  gravaDocumento("<FDBS Version=\"16\"><Manager><TableList/></Manager></FDBS>");
  auto f = abre();
  EXPECT_EQ(textos(*f), QStringList(11, QStringLiteral("0,00")));
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Type, TMsgDlgType::mtWarning);
  EXPECT_TRUE(caixas.boxes()[0].Text.startsWith(
      QStringLiteral("Não foi possível ler os valores gravados em METADADOS_BA.xml: ")));
  f->RzBitBtn2->click();
  EXPECT_EQ(linhas(), 1);  // nothing was overwritten
}

TEST_F(DigitacaoComplementar, RefusedSaveIsReportedAndKeepsThePreviousDocument) {
  {
    // This first save has to succeed before the trigger exists, so that there is a previous
    // document to keep.
    auto f = abre();
    f->Edits[0]->setText(QStringLiteral("10"));
    f->RzBitBtn1->click();
  }
  dm->Conexao.ExecSQL(QStringLiteral("CREATE EXCEPTION E_DOC_BLOQUEADO 'documento bloqueado'"));
  // The trigger fires on both insert and update, so the save is refused whichever of the two it
  // uses, while reading still works.
  dm->Conexao.ExecSQL(
      QStringLiteral("CREATE TRIGGER XMLFORFILES_BLOQUEIO FOR XMLFORFILES ACTIVE BEFORE INSERT OR UPDATE "
                     "POSITION 10 AS BEGIN EXCEPTION E_DOC_BLOQUEADO; END"));
  caixas.clear();
  auto f = abre();
  f->Edits[0]->setText(QStringLiteral("20"));
  f->RzBitBtn1->click();
  ASSERT_EQ(caixas.texts().size(), 1);
  EXPECT_TRUE(caixas.texts()[0].startsWith(QStringLiteral("Erro: "))) << caixas.texts()[0].toStdString();
  // The text of the database exception must reach the user, not just a general failure message.
  EXPECT_TRUE(caixas.texts()[0].contains(QStringLiteral("documento bloqueado")))
      << caixas.texts()[0].toStdString();
  EXPECT_FALSE(caixas.texts().contains(QStringLiteral("Informação Salva!")));
  EXPECT_TRUE(f->isVisible());

  // Read back through the class, the amount is still the 10 of the first save and not the refused
  // 20.
  TDigitacaoComplementar::TValores v{};
  QString erro;
  ASSERT_TRUE(TDigitacaoComplementar(*dm).Carrega(v, erro));
  EXPECT_EQ(v[0], Currency(10));
}

TEST_F(DigitacaoComplementar, InvalidAmountStopsTheSaveWithTheFieldNamed) {
  auto f = abre();
  // The digits before the letter must not be taken as 12; the save stops and names the box.
  f->Edits[3]->setText(QStringLiteral("12a"));
  f->RzBitBtn1->click();
  EXPECT_EQ(
      caixas.texts(),
      QStringList{QStringLiteral(
          "Valor inválido no campo \"Obrigações de Despesa não empenhadas de Curto Prazo até abril do último "
          "ano de mandato\"!")});
  EXPECT_EQ(linhas(), 0);
}

struct CasoValor {
  const char* texto;
  // The expected amount in ten-thousandths, or nullopt when the text must be refused.
  std::optional<int64_t> raw;
};

TEST(DigitacaoComplementarValores, TypedTextsAndTheirAmounts) {
  // A lone dot before three digits separates thousands, so "1.234" is 1234, but before two digits
  // it is the decimal mark, so "1234.56" is 1234,56. With a comma present the dots must form
  // groups of three, which refuses "1.23,4". "-5,5" is accepted here, since negative amounts are
  // refused only when saving.
  const CasoValor casos[] = {
      {"", 0},
      {"1.234,56", 12345600},
      {"1234,56", 12345600},
      {"1234.56", 12345600},
      {"1.234", 12340000},
      {"1.234.567", 12345670000},
      {"0,1234", 1234},
      {"R$ 10", 100000},
      {"-5,5", -55000},
      {"1,2,3", std::nullopt},
      {"12.34.5", std::nullopt},
      {"1.23,4", std::nullopt},
      {"abc", std::nullopt},
  };
  for (const auto& c : casos) {
    const auto v = TDigitacaoComplementar::LeValor(QString::fromUtf8(c.texto));
    // This assertion stops the test on a mismatch, so below it c.raw holds a value whenever v
    // does.
    ASSERT_EQ(v.has_value(), c.raw.has_value()) << c.texto;
    if (v) {
      EXPECT_EQ(v->raw(), *c.raw) << c.texto;
    }
  }
  EXPECT_EQ(TDigitacaoComplementar::FormataValor(Currency::fromRaw(12345678900)),
            QStringLiteral("1.234.567,89"));
  // The minus sign must survive even though the whole part is zero, and all four decimals are
  // shown because they are needed.
  EXPECT_EQ(TDigitacaoComplementar::FormataValor(Currency::fromRaw(-1005)), QStringLiteral("-0,1005"));
  EXPECT_EQ(TDigitacaoComplementar::FormataValor(Currency(100)), QStringLiteral("100,00"));
}

}  // namespace
