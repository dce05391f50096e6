// Report signatures: the document in the store, its upgrade from the
// structure without units, the window's entity codes and its "Confirmar".
#include "core/reporting/TAssinaturas.h"
#include "core/reporting/TFDefineAssina.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// Entity 2 has an accountant's name, title and CPF in the registry for the role lookup, while
// entity 123 has only a name and serves the test of three-digit codes.
class AssinaturasTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    // The base class goes first: exec() and `dm`, used right below, come from it.
    RelatoriosTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, NOME_CONT, CARGO_CONTADOR, CPF_CONT) "
                       "VALUES (2, 0, 'Câmara', 'MARIA CONTADORA', 'CONTADORA GERAL', '222')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, DB, NOME) VALUES (123, 0, 'Fundo')"));
    assin = std::make_unique<TAssinaturas>(*dm);
    // Every path request is answered with the test's own folder. Capturing `this` works because
    // the fixture owns `assin` and so outlives it.
    assin->Caminho = [this](const QString&) { return pasta; };
  }
  // Counts the rows stored under the document's name, so a second copy would show as 2.
  int documentos() {
    return valor(QStringLiteral(
                     "SELECT COUNT(*) FROM XMLFORFILES WHERE NOMEARQUIVO = 'ASSINATURA_RELATORIO.XML'"))
        .toInt();
  }
  // The stored document as a fresh dataset.
  void leDocumento(TClientDataSet& cds) { dm->LOAD_XML_DB(cds, assin->Documento()); }
  // Selects by the code kept in the item's data and not by the visible text, then calls the change
  // handler itself. A code that is not listed gives index -1, which clears the selection.
  void escolheEmpresa(TFDefineAssina& w, int codigo) {
    w.cboEmp->setCurrentIndex(w.cboEmp->findData(codigo));
    w.cboEmp_Change();
  }
  std::unique_ptr<TAssinaturas> assin;
};

TEST_F(AssinaturasTest, FirstShowStoresAnEmptyDocumentAndShowsDefaultBlocks) {
  TFDefineAssina w(*dm, *assin);
  w.Inicia();
  EXPECT_EQ(documentos(), 1);
  EXPECT_EQ(w.cboEmp->itemText(0), QStringLiteral("0 - CONSOLIDADO"));
  EXPECT_EQ(w.VarCodEMP, QStringLiteral("0"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(w.chkMostrar[i]->isChecked());
    EXPECT_TRUE(w.edtNome[i]->text().isEmpty());
  }
  TClientDataSet doc(TClientDataSet::Kind::Plain);
  leDocumento(doc);
  // The document has no rows, yet its structure is stored, so the unit column must be there
  // already.
  EXPECT_NE(doc.FindField(QStringLiteral("CODLO")), nullptr);
  EXPECT_EQ(doc.RecordCount(), 0);
}

TEST_F(AssinaturasTest, AnOldDocumentWithoutUnitCodeIsRewrittenWithIt) {
  TClientDataSet antigo(TClientDataSet::Kind::Plain);
  // Passing false leaves the unit column out, which gives the older structure that Carrega() has
  // to recognise.
  TAssinaturas::DefineCampos(antigo, false);
  antigo.Append();
  antigo.FieldByName(QStringLiteral("COD_EMPRESA")).setAsString(QStringLiteral("2"));
  antigo.FieldByName(QStringLiteral("NOME_ESQUERDA")).setAsString(QStringLiteral("FULANO"));
  antigo.FieldByName(QStringLiteral("FAZ_ESQUERDA")).setAsBoolean(false);
  antigo.Post();
  ASSERT_TRUE(dm->SAVE_XML_DB(antigo, assin->Documento()));

  // Carrega() tells its outcomes apart: Atualizado for a document rewritten with the new column,
  // Criado where none was stored before.
  EXPECT_EQ(assin->Carrega(), TAssinaturas::TCarga::Atualizado);
  TClientDataSet doc(TClientDataSet::Kind::Plain);
  leDocumento(doc);
  ASSERT_NE(doc.FindField(QStringLiteral("CODLO")), nullptr);
  ASSERT_EQ(doc.RecordCount(), 1);
  EXPECT_EQ(doc.FieldByName(QStringLiteral("COD_EMPRESA")).AsString(), QStringLiteral("2"));
  // The upgraded row gets an empty unit code, and that is why Le() finds it below when asked for
  // entity "2" with an empty unit.
  EXPECT_EQ(doc.FieldByName(QStringLiteral("CODLO")).AsString(), QString());
  EXPECT_EQ(doc.FieldByName(QStringLiteral("NOME_ESQUERDA")).AsString(), QStringLiteral("FULANO"));
  TBlocoAssinatura b[3];
  EXPECT_TRUE(assin->Le(QStringLiteral("2"), QString(), b));
  // The false stored in FAZ_ESQUERDA comes back in the first block, so the upgrade kept the old
  // values.
  EXPECT_FALSE(b[0].Faz);
}

// Block 1 is the centre and block 2 the right, as the column names checked at the end show. The
// second confirmation must find the row of the first by its entity and change it; adding another
// would give a RecordCount of 2.
TEST_F(AssinaturasTest, ConfirmarTwiceLeavesOneUpdatedRow) {
  TFDefineAssina w(*dm, *assin);
  w.Inicia();
  escolheEmpresa(w, 2);
  EXPECT_EQ(w.VarCodEMP, QStringLiteral("2"));
  w.edtNome[1]->setText(QStringLiteral("PRIMEIRO"));
  w.btnConfirmar_Click();
  w.edtNome[1]->setText(QStringLiteral("SEGUNDO"));
  w.chkMostrar[2]->setChecked(false);
  w.btnConfirmar_Click();
  EXPECT_EQ(mensagens.texts(),
            (QStringList{QStringLiteral("Salvo com Sucesso!"), QStringLiteral("Salvo com Sucesso!")}));

  TClientDataSet doc(TClientDataSet::Kind::Plain);
  leDocumento(doc);
  ASSERT_EQ(doc.RecordCount(), 1);
  EXPECT_EQ(doc.FieldByName(QStringLiteral("NOME_CENTRO")).AsString(), QStringLiteral("SEGUNDO"));
  EXPECT_FALSE(doc.FieldByName(QStringLiteral("FAZ_DIREITA")).AsBoolean());
}

// The code must come whole from the list's data, and the search must match it whole: after saving
// "123", asking for "12" finds nothing.
TEST_F(AssinaturasTest, EntityCodesOfAnyLengthComeFromTheListData) {
  TFDefineAssina w(*dm, *assin);
  w.Inicia();
  escolheEmpresa(w, 123);
  EXPECT_EQ(w.VarCodEMP, QStringLiteral("123"));
  w.btnConfirmar_Click();
  TBlocoAssinatura b[3];
  EXPECT_TRUE(assin->Le(QStringLiteral("123"), QString(), b));
  EXPECT_FALSE(assin->Le(QStringLiteral("12"), QString(), b));
}

TEST_F(AssinaturasTest, ARoleFillsTheBlockFromTheRegistryButNotOnTheConsolidatedLine) {
  TFDefineAssina w(*dm, *assin);
  w.Inicia();
  // The index is set in code and the handler is then called with the block's number, standing for
  // the user's choice. The consolidated line has code 0, and the name must stay empty there.
  w.cboTipo[0]->setCurrentIndex(2);  // CONTADOR on "0 - CONSOLIDADO"
  w.cboTipo_Change(0);
  EXPECT_TRUE(w.edtNome[0]->text().isEmpty());
  escolheEmpresa(w, 2);
  w.cboTipo[0]->setCurrentIndex(2);
  w.cboTipo_Change(0);
  EXPECT_EQ(w.edtNome[0]->text(), QStringLiteral("MARIA CONTADORA"));
  EXPECT_EQ(w.edtCargo[0]->text(), QStringLiteral("CONTADORA GERAL"));
  EXPECT_EQ(w.edtCPF[0]->text(), QStringLiteral("222"));
}

// Inicia() has to run before the trigger exists. It stores the document, so the confirmation that
// follows is an UPDATE, the one operation the trigger blocks. The exception is created first
// because the trigger's body names it.
TEST_F(AssinaturasTest, AFailedSaveIsReportedAndNeverAsSuccess) {
  TFDefineAssina w(*dm, *assin);
  w.Inicia();
  exec(QStringLiteral("CREATE EXCEPTION E_BLOQUEIO_TESTE 'documento bloqueado'"));
  exec(
      QStringLiteral("CREATE TRIGGER T_BLOQUEIO_TESTE FOR XMLFORFILES ACTIVE BEFORE UPDATE POSITION 0 AS "
                     "BEGIN EXCEPTION E_BLOQUEIO_TESTE; END"));
  w.btnConfirmar_Click();
  // Fatal, because first() below needs at least one box.
  ASSERT_EQ(mensagens.boxes().size(), 1);
  EXPECT_EQ(mensagens.boxes().first().Type, TMsgDlgType::mtError);
  EXPECT_TRUE(
      mensagens.texts().first().startsWith(QStringLiteral("Não foi possível salvar as assinaturas!")));
  EXPECT_FALSE(mensagens.texts().contains(QStringLiteral("Salvo com Sucesso!")));
}

TEST_F(AssinaturasTest, VerificaAssinaturaLooksForTheCodeWithoutLeadingZeros) {
  TBlocoAssinatura b[3];
  ASSERT_EQ(assin->Carrega(), TAssinaturas::TCarga::Criado);
  // Only entity "1" gets signers, so "0001" must be reduced to "1" to be found, while "0002" leads
  // to the question.
  ASSERT_TRUE(assin->Grava(QStringLiteral("1"), QString(), b));
  EXPECT_TRUE(assin->VerificaAssinatura(QStringLiteral("0001")));
  EXPECT_TRUE(mensagens.boxes().isEmpty());

  // The answer is prepared before the call that shows the box. Yes, meaning the signers are to be
  // defined now, makes VerificaAssinatura() return false; the next test answers No and gets true.
  mensagens.answer(mrYes);
  EXPECT_FALSE(assin->VerificaAssinatura(QStringLiteral("0002")));
  ASSERT_EQ(mensagens.boxes().size(), 1);
  EXPECT_EQ(mensagens.boxes().first().Caption, QStringLiteral("Definir Assinaturas?"));
  EXPECT_TRUE(mensagens.texts().first().startsWith(
      QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"2\" \r")));
}

// Signers exist for "1" only. Looking at just the last four digits of "10001" would give "0001",
// hence "1", and the report would carry another entity's signers; instead the question must appear
// with the full code.
TEST_F(AssinaturasTest, AnEntityOfFiveDigitsKeepsItsOwnSigners) {
  TBlocoAssinatura b[3];
  ASSERT_EQ(assin->Carrega(), TAssinaturas::TCarga::Criado);
  ASSERT_TRUE(assin->Grava(QStringLiteral("1"), QString(), b));
  mensagens.answer(mrNo);
  EXPECT_TRUE(assin->VerificaAssinatura(QStringLiteral("10001")));
  ASSERT_EQ(mensagens.boxes().size(), 1);
  EXPECT_TRUE(mensagens.texts().first().startsWith(
      QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"10001\" \r")));
  // After the No, the dataset must be empty and not hold the row of entity "1".
  EXPECT_EQ(assin->CdsAssinatura.RecordCount(), 0);
  ASSERT_TRUE(assin->Grava(QStringLiteral("10001"), QString(), b));
  // Forgets the first box, so the final isEmpty() speaks only of the second call.
  mensagens.clear();
  EXPECT_TRUE(assin->VerificaAssinatura(QStringLiteral("010001")));
  EXPECT_EQ(assin->CdsAssinatura.RecordCount(), 1);
  EXPECT_TRUE(mensagens.boxes().isEmpty());
}

}  // namespace
