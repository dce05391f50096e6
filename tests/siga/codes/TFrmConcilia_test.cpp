// Reconciliation and regularisation sequences: the month's lists, the
// numbering of a generation, renumbering (only the links of the renumbered
// item move), the account filter taken literally, deletion, the month lock,
// the amounts in their display format and headers that are never cut.
#include "siga/codes/TFrmConcilia.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QHeaderView>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include "siga/codes/TModeloGrade.h"
#include "tests/siga/codes/JanelaCodigosTeste.h"
#include "tests/support/RecusaNaSessao.h"

namespace {

class Concilia : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    // The expected accounting codes come from these rows: BALCO_TCE 111110100, the entity as 01
    // and SEQUENCIAL 7 as 0007 give 111110100010007 for C1. CODAUDESP, 101 or 202, appears as the
    // item's UNIDADE.
    prepara({
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (1, 'PREFEITURA', 101)",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA', 202)",
        "INSERT INTO CONPLA_TCE (BALCO) VALUES ('111110100')",
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL) "
        "VALUES (1, 'C1', 1, '1111101', '111110100', 7)",
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL) "
        "VALUES (2, 'C2', 2, '1111101', '111110100', 3)",
        // A closed account and a cash account are never reconciled.
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL, DATA_ENCERRA) "
        "VALUES (3, 'C3', 1, '1111101', '111110100', 9, '2024-12-31')",
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO, BALCO_TCE, SEQUENCIAL) "
        "VALUES (4, 'C4', 1, '3111101', '111110100', 1)",
        "CREATE TABLE T_PENDENTES (ORDEM INTEGER, CONTA VARCHAR(16), REG INTEGER, GRUPO INTEGER, "
        "NOME VARCHAR(100), DTLAN DATE, CHEQN VARCHAR(30), CREDI NUMERIC(18,2), DEBIT NUMERIC(18,2), "
        "SALDO NUMERIC(18,2), ORIGEM_LANCAMENTO VARCHAR(30))",
        "CREATE TABLE T_REGULARIZA (REG INTEGER, ORIGEM VARCHAR(30), CONTA VARCHAR(16), DATA DATE, "
        "CHEQN VARCHAR(30), NOME VARCHAR(100), DTREGULARIZA DATE, CREDI NUMERIC(18,2), DEBIT NUMERIC(18,2))",
    });
    // Runs after the tables exist, since the procedure bodies refer to them, and replaces the
    // schema's own versions. The first returns everything up to the final date, earlier months
    // included, in ORDEM order. The second returns only what falls between its two dates.
    for (const char* sql : {
             "CREATE OR ALTER PROCEDURE CONCILIA_TCE (DTFIM DATE) RETURNS (CONTA VARCHAR(16), REG INTEGER, "
             "GRUPO INTEGER, NOME VARCHAR(100), DTLAN DATE, CHEQN VARCHAR(30), CREDI NUMERIC(18,2), "
             "DEBIT NUMERIC(18,2), SALDO NUMERIC(18,2), ORIGEM_LANCAMENTO VARCHAR(30)) AS BEGIN "
             "FOR SELECT CONTA, REG, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO, ORIGEM_LANCAMENTO "
             "FROM T_PENDENTES WHERE DTLAN <= :DTFIM ORDER BY ORDEM "
             "INTO CONTA, REG, GRUPO, NOME, DTLAN, CHEQN, CREDI, DEBIT, SALDO, ORIGEM_LANCAMENTO DO SUSPEND; "
             "END",
             "CREATE OR ALTER PROCEDURE REGULARIZA_TCE (DTINI DATE, DTFIM DATE) RETURNS (REG INTEGER, "
             "ORIGEM VARCHAR(30), CONTA VARCHAR(16), DATA DATE, CHEQN VARCHAR(30), NOME VARCHAR(100), "
             "DTREGULARIZA DATE, CREDI NUMERIC(18,2), DEBIT NUMERIC(18,2)) AS BEGIN "
             "FOR SELECT REG, ORIGEM, CONTA, DATA, CHEQN, NOME, DTREGULARIZA, CREDI, DEBIT FROM T_REGULARIZA "
             "WHERE DTREGULARIZA BETWEEN :DTINI AND :DTFIM "
             "INTO REG, ORIGEM, CONTA, DATA, CHEQN, NOME, DTREGULARIZA, CREDI, DEBIT DO SUSPEND; END",
         })
      dm->Conexao.ExecSQL(QString::fromUtf8(sql));
  }

  // The pending items of the fixture: (order, account, register, group, date, credit, debit, balance).
  void pendentes() {
    // Some values are there to mislead: item 3 has a balance of 999 that must not replace its
    // credit of 100, and item 4 has a NULL credit that must count as zero beside its debit of 30.
    // Items 6, 7 and 8 each break one condition for being listed.
    for (const char* sql : {
             "INSERT INTO T_PENDENTES VALUES (1, 'C1', 0, 0, 'SALDO ANTERIOR', '2024-12-20', NULL, 0, 0, 50, "
             "'CX')",
             "INSERT INTO T_PENDENTES VALUES (2, 'C2', 14, 0, 'CHEQUE ANTIGO', '2025-01-03', '77', 0, 0, 8, "
             "'CX')",
             "INSERT INTO T_PENDENTES VALUES (3, 'C1', 10, 2, 'DEPOSITO', '2025-01-10', '123', 100, 0, 999, "
             "'CX')",
             "INSERT INTO T_PENDENTES VALUES (4, 'C2', 11, 1, 'TARIFA', '2025-01-15', NULL, NULL, 30, 0, "
             "'CX')",
             "INSERT INTO T_PENDENTES VALUES (5, 'C1', 12, 3, 'AVISO', '2025-02-05', NULL, 20, 0, 0, 'CX')",
             "INSERT INTO T_PENDENTES VALUES (6, 'C2', 13, 5, 'FORA', '2025-01-20', NULL, 5, 0, 0, 'CX')",
             "INSERT INTO T_PENDENTES VALUES (7, 'C3', 15, 2, 'ENCERRADA', '2025-01-20', NULL, 5, 0, 0, "
             "'CX')",
             "INSERT INTO T_PENDENTES VALUES (8, 'C4', 16, 2, 'CAIXA', '2025-01-20', NULL, 5, 0, 0, 'CX')",
             // A later month's item already numbered.
             "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, SEQUENCIAL, EMPRESA, TIPO, DATAREF) VALUES "
             "(1040, 40, 1, '1', '2025-03-31')",
         })
      dm->Conexao.ExecSQL(QString::fromUtf8(sql));
  }

  // Returns a bare pointer because the window deletes itself once closed. A test ends with fecha,
  // or closes the window by its button, and must not delete it.
  TFrmConcilia* abre() {
    auto* f = new TFrmConcilia(*dm);
    f->show();
    return f;
  }
  static void escolhe(TFrmConcilia& f, int mes, int entidade) {
    f.ComboMES->setCurrentIndex(mes - 1);
    f.ComboENT->setCurrentIndex(f.ComboENT->findData(QString::number(entidade)));
  }
  static void fecha(TFrmConcilia* f) {
    f->close();
    // No event loop runs in the test, so the deferred deletion has to be delivered by hand.
    // Otherwise the window would outlive the test body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The codes of one table's rows of a month, ordered.
  QString itens(const char* condicao) {
    // In SQL, joining a NULL makes the whole text NULL, so the columns that may be empty are
    // wrapped in COALESCE. The other columns must have values for a row to be readable here.
    return valores(
        QStringLiteral("SELECT SEQUENCIAL || ':' || EMPRESA || ':' || TIPO || ':' || "
                       "COALESCE(REG_ORIGEM, '') || ':' || VALOR || ':' || COALESCE(CONTA_CONTABIL, '') "
                       "|| ':' || COALESCE(UNIDADE, '') FROM CONCILIACAO_RJ WHERE ") +
        QString::fromLatin1(condicao) + QStringLiteral(" ORDER BY DATALANC, EMPRESA, SEQUENCIAL"));
  }
};

// A database without the suite's lists of pending items and regularisations
// has the schema's own, which list nothing: a query over them reads no rows
// instead of failing.
class ListasDoEsquema : public JanelaCodigosTeste {};

TEST_F(ListasDoEsquema, AreSelectableAndEmpty) {
  // The base fixture adds no procedures, so without further statements the schema's own are the
  // ones called.
  prepara({});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCILIA_TCE(DATE '2025-12-31')")),
            QStringLiteral("0"));
  EXPECT_EQ(
      valor(QStringLiteral("SELECT COUNT(*) FROM REGULARIZA_TCE(DATE '2025-01-01', DATE '2025-12-31')")),
      QStringLiteral("0"));
}

TEST_F(Concilia, OpensOnJanuaryAndAllEntities) {
  // The guarded pointer turns null when the window is destroyed, which the last check uses to
  // prove that "Fechar" really deletes it.
  QPointer<TFrmConcilia> f = abre();
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Conciliações Bancárias e Regularizações"));
  EXPECT_EQ(f->ComboMES->count(), 12);
  EXPECT_EQ(f->ComboMES->itemText(2), QStringLiteral("03 - Março"));
  EXPECT_EQ(f->ComboENT->itemText(0), QStringLiteral("TODOS"));
  EXPECT_EQ(f->ComboENT->itemText(2), QStringLiteral("2 - CAMARA"));
  EXPECT_EQ(f->Mes(), 1);
  EXPECT_EQ(f->Entidade(), 0);
  EXPECT_EQ(f->UltimoDia(), QDate(2025, 1, 31));
  EXPECT_FALSE(f->BtnConfirma->isEnabled());
  EXPECT_EQ(f->BtnFechar->text(), QStringLiteral("Fechar"));
  EXPECT_FALSE(f->ModeloConc->flags(f->ModeloConc->index(0, 0)) & Qt::ItemIsEditable);
  f->BtnFechar->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(f.isNull());
}

TEST_F(Concilia, GenerationNumbersTheItemsOfTheMonth) {
  pendentes();
  TFrmConcilia* f = abre();
  // The answer is queued before the click because the question is asked and answered while the
  // click is being handled.
  caixas.answer(mrYes);
  f->BtnGerar->click();
  // January, all entities: codes after the highest of the table (40) in the
  // procedure's order; an item without register gets 1; the kind follows the
  // group (0->3, 1->7, 2->1); kind 3 takes the balance, the others credit +
  // debit; closed, cash and group-5 items are left out.
  EXPECT_EQ(itens("DATAREF = '2025-01-31'"),
            QStringLiteral("1:1:3:0:50.00:111110100010007:101 41:2:3:14:8.00:111110100020003:202 "
                           "42:1:1:10:100.00:111110100010007:101 43:2:7:11:30.00:111110100020003:202"));
  // Both boxes are expected in this order: the question before anything is written and the
  // confirmation after it. The inner parentheses keep the list's comma from splitting the macro's
  // arguments.
  EXPECT_EQ(caixas.texts(), (QStringList{QStringLiteral("Deseja realmente gerar os registros."),
                                         QStringLiteral("Dados da Conciliação Gerados com Sucesso!")}));
  // The list never shows kind-3 items.
  EXPECT_EQ(f->ModeloConc->rowCount(), 2);

  // February for entity 1: after the highest code before February that is
  // not of kind 3 (43); its group-0 item again, the other entity's not.
  escolhe(*f, 2, 1);
  caixas.clear();
  caixas.answer(mrYes);
  f->BtnGerar->click();
  // The procedure returns January's DEPOSITO again, as its date lies before the end of February,
  // yet it must not be numbered twice. The only new item is AVISO, whose group 3 gives kind 4 and
  // whose credit gives 20.00.
  EXPECT_EQ(itens("DATAREF = '2025-02-28'"),
            QStringLiteral("1:1:3:0:50.00:111110100010007:101 44:1:4:12:20.00:111110100010007:101"));
  // Generating again replaces the month's rows.
  caixas.answer(mrYes);
  f->BtnGerar->click();
  // Rows added instead of replaced would make this 4.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_RJ WHERE DATAREF = '2025-02-28'")),
            QStringLiteral("2"));
  // "No" generates nothing.
  caixas.clear();
  caixas.answer(mrNo);
  // The rows are removed first, so a count of zero shows that nothing was written and not merely
  // that old rows were kept.
  dm->Conexao.ExecSQL(QStringLiteral("DELETE FROM CONCILIACAO_RJ WHERE DATAREF = '2025-02-28'"));
  f->BtnGerar->click();
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_RJ WHERE DATAREF = '2025-02-28'")),
            QStringLiteral("0"));
  fecha(f);
}

TEST_F(Concilia, RegularisationsLinkTheLatestItemOfTheirRegister) {
  pendentes();
  // Matches the pending DEPOSITO by origin and register 10, which gives it an item to link to.
  dm->Conexao.ExecSQL(
      QStringLiteral("INSERT INTO T_REGULARIZA VALUES (10, 'CX', 'C1', '2025-01-10', '123', 'ESTORNO', "
                     "'2025-02-12', 100, 0)"));
  // Register 99 has no item and no amounts, so it must leave no row in the result.
  dm->Conexao.ExecSQL(
      QStringLiteral("INSERT INTO T_REGULARIZA VALUES (99, 'CX', 'C2', '2025-02-01', NULL, 'SEM ITEM', "
                     "'2025-02-13', 0, 0)"));
  TFrmConcilia* f = abre();
  caixas.answer(mrYes);
  f->BtnGerar->click();  // January: register 10 gets code 42
  // Moves to February, where the regularisation date falls. January's item keeps code 42 in the
  // table and competes with the row inserted next.
  escolhe(*f, 2, 0);
  // The January item is carried into February's list with a new code.
  dm->Conexao.ExecSQL(
      QStringLiteral("INSERT INTO CONCILIACAO_RJ (SEQUENCIAL, ORIGEM, REG_ORIGEM, EMPRESA, TIPO, DATAREF) "
                     "VALUES (45, 'CX', 10, 1, '1', '2025-02-28')"));
  f->PageGeral->setCurrentWidget(f->TabRegulariza);
  caixas.clear();
  caixas.answer(mrYes);
  f->RzBitBtn3->click();
  EXPECT_EQ(caixas.texts().last(), QStringLiteral("Dados de Regularização Gerados com Sucesso!"));
  // One row per regularisation with movement, linked once to the latest item.
  EXPECT_EQ(
      valores(QStringLiteral("SELECT SEQ_CONCILIA || ':' || EMPRESA || ':' || REG_ORIGEM || ':' || VALOR || "
                             "':' || COMPETREG || ':' || DATAREG || ':' || DATAREF FROM REGULARIZACAO_RJ")),
      QStringLiteral("45:1:10:100.00:2025-01-10:2025-02-12:2025-02-28"));
  // The regularisation of register 99 must be missing from the window's list as well as from the
  // table.
  ASSERT_EQ(f->ModeloReg->rowCount(), 1);
  EXPECT_EQ(f->ModeloReg->Texto(0, QStringLiteral("SEQUENCIAL")), QStringLiteral("45"));
  EXPECT_EQ(f->ModeloReg->Texto(0, QStringLiteral("NOME")), QStringLiteral("ESTORNO"));
  // The linked item is shown under the regularisation.
  f->CdsRegAfterScroll();
  ASSERT_EQ(f->ModeloConc1->rowCount(), 1);
  // The inserted February row has no DATALANC, so the empty text fits that row and not an item
  // generated with a date.
  EXPECT_EQ(f->ModeloConc1->Texto(0, QStringLiteral("DATALANC")), QString());
  fecha(f);
}

class ConciliaRenumera : public Concilia {
 protected:
  // The accounts and procedures of the base fixture must exist before the window can list these
  // items.
  void SetUp() override {
    Concilia::SetUp();
    // Three items, each with its own regularisation. Code 12 is used by both entities, so a link
    // can be told apart only together with its entity, origin and register. Before a test changes
    // anything, codigos() reads "12 15 12 | 12 15 12".
    for (const char* sql : {
             "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, SEQUENCIAL, ORIGEM, REG_ORIGEM, EMPRESA, "
             "DATALANC, "
             "CONTA, TIPO, VALOR, DATAREF) VALUES (1001, 12, 'TES', 500, 1, '2025-01-05', 'C1', '1', 10, "
             "'2025-01-31')",
             "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, SEQUENCIAL, ORIGEM, REG_ORIGEM, EMPRESA, "
             "DATALANC, "
             "CONTA, TIPO, VALOR, DATAREF) VALUES (1002, 15, 'TES', 501, 1, '2025-01-06', 'C1', '1', 20, "
             "'2025-01-31')",
             "INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, SEQUENCIAL, ORIGEM, REG_ORIGEM, EMPRESA, "
             "DATALANC, "
             "CONTA, TIPO, VALOR, DATAREF) VALUES (1003, 12, 'TES', 700, 2, '2025-01-07', 'C2', '1', 30, "
             "'2025-01-31')",
             "INSERT INTO REGULARIZACAO_RJ (PK_REGULARIZACAO_RJ, SEQ_CONCILIA, ORIGEM, REG_ORIGEM, EMPRESA, "
             "DATAREF) "
             "VALUES (2001, 12, 'TES', 500, 1, '2025-01-31')",
             "INSERT INTO REGULARIZACAO_RJ (PK_REGULARIZACAO_RJ, SEQ_CONCILIA, ORIGEM, REG_ORIGEM, EMPRESA, "
             "DATAREF) "
             "VALUES (2002, 15, 'TES', 501, 1, '2025-01-31')",
             "INSERT INTO REGULARIZACAO_RJ (PK_REGULARIZACAO_RJ, SEQ_CONCILIA, ORIGEM, REG_ORIGEM, EMPRESA, "
             "DATAREF) "
             "VALUES (2003, 12, 'TES', 700, 2, '2025-01-31')",
         })
      dm->Conexao.ExecSQL(QString::fromUtf8(sql));
  }
  // Types a code into the row of the item with the given key.
  static bool digita(TFrmConcilia& f, int pk, const QString& codigo) {
    // The row is looked up by key because the list's order is not assumed. The code is in column
    // 0, and the result is false when the key is not listed or the model refuses the edit.
    for (int i = 0; i < f.ModeloConc->rowCount(); ++i)
      if (f.ModeloConc->Texto(i, QStringLiteral("PK_CONCILIACAO_RJ")) == QString::number(pk))
        return f.ModeloConc->setData(f.ModeloConc->index(i, 0), codigo, Qt::EditRole);
    return false;
  }
  // Item codes, a bar, then link codes, both in key order, so each position stands for the same
  // row before and after a save. An empty table leaves its side blank.
  QString codigos() {
    return valores(QStringLiteral("SELECT SEQUENCIAL FROM CONCILIACAO_RJ ORDER BY PK_CONCILIACAO_RJ")) +
           QStringLiteral(" | ") +
           valores(QStringLiteral("SELECT SEQ_CONCILIA FROM REGULARIZACAO_RJ ORDER BY PK_REGULARIZACAO_RJ"));
  }
};

TEST_F(ConciliaRenumera, AmountsInTheirFormatAndWholeHeaders) {
  // The other amounts are below a thousand, so this one is needed to show the thousands separator.
  dm->Conexao.ExecSQL(
      QStringLiteral("UPDATE CONCILIACAO_RJ SET VALOR = 1250 WHERE PK_CONCILIACAO_RJ = 1001"));
  TFrmConcilia* f = abre();
  // Hides the fixture's query helper of the same name for the rest of this test.
  QStringList valores;
  const int coluna = f->ModeloConc->ColunaDoCampo(QStringLiteral("VALOR"));
  for (int i = 0; i < f->ModeloConc->rowCount(); ++i)
    valores << f->ModeloConc->index(i, coluna).data(Qt::DisplayRole).toString();
  // Sorted as text, since the check concerns the format and not the order of the rows.
  valores.sort();
  EXPECT_EQ(valores, (QStringList{"1.250,00", "20,00", "30,00"}));
  // No title is cut ("Conta Corrente KALO", "Tipo Conc.", ...).
  for (QTableView* grade : {f->DbgFichas, f->DBGrid1, f->DBGrid2})
    for (int i = 0; i < grade->model()->columnCount(); ++i)
      EXPECT_GE(grade->columnWidth(i), grade->horizontalHeader()->sectionSizeHint(i))
          << grade->objectName().toStdString() << " "
          << grade->model()->headerData(i, Qt::Horizontal).toString().toStdString();
  fecha(f);
}

TEST_F(ConciliaRenumera, ExchangedCodesMoveOnlyTheirOwnLinks) {
  TFrmConcilia* f = abre();
  EXPECT_FALSE(digita(*f, 1001, QStringLiteral("15")));  // browsing: nothing is typed
  f->BtnAlterar->click();
  EXPECT_EQ(f->BtnFechar->text(), QStringLiteral("Cancelar"));
  // The regularisation page stays closed during editing, so its links can't be regenerated against
  // codes that are not yet saved.
  EXPECT_FALSE(f->PageGeral->isTabEnabled(1));
  // An exchange catches links moved by code alone: turning 12 into 15 gives 15 15, and turning 15
  // into 12 then gives 12 12. The right result is 15 12, so each link has to follow its own item.
  ASSERT_TRUE(digita(*f, 1001, QStringLiteral("15")));
  ASSERT_TRUE(digita(*f, 1002, QStringLiteral("12")));
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts(), (QStringList{QStringLiteral("Salvo com sucesso!")}));
  // The other entity's item with code 12 and its regularisation stay.
  EXPECT_EQ(codigos(), QStringLiteral("15 12 12 | 15 12 12"));
  EXPECT_EQ(f->BtnFechar->text(), QStringLiteral("Fechar"));
  fecha(f);

  // Reopened, the list shows the saved codes, and a confirmation without
  // changes saves nothing.
  f = abre();
  QStringList lidos;
  for (int i = 0; i < f->ModeloConc->rowCount(); ++i)
    lidos << f->ModeloConc->Texto(i, QStringLiteral("SEQUENCIAL"));
  lidos.sort();
  EXPECT_EQ(lidos, (QStringList{"12", "12", "15"}));
  caixas.clear();
  // Editing is entered and confirmed with nothing typed. The message shows that the earlier save
  // left no pending changes in the reopened window.
  f->BtnAlterar->click();
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts(), (QStringList{QStringLiteral("Nenhum registro a ser salvo!")}));
  fecha(f);
}

TEST_F(ConciliaRenumera, CodesKeptAfterAFailedSaveAreSavedByTheNextConfirmation) {
  // Returns a switch that makes updates of the regularisations fail while it is on. The items' own
  // table is not touched by it, so their unchanged codes below show that the whole save was
  // undone.
  const auto recusa =
      recusaNaSessao(dm->Conexao, QStringLiteral("REGULARIZACAO_RJ"), QStringLiteral("BEFORE UPDATE"));
  recusa(true);
  TFrmConcilia* f = abre();
  f->BtnAlterar->click();
  ASSERT_TRUE(digita(*f, 1001, QStringLiteral("15")));
  ASSERT_TRUE(digita(*f, 1002, QStringLiteral("12")));
  f->BtnConfirma->click();
  ASSERT_EQ(caixas.texts().size(), 1);
  EXPECT_TRUE(caixas.texts()[0].startsWith(QStringLiteral("Erro ao Gravar o Registro!")));
  EXPECT_EQ(codigos(), QStringLiteral("12 15 12 | 12 15 12"));
  // Both typed codes remain pending, which is what lets the next confirmation work without typing
  // them again.
  EXPECT_EQ(f->CdsConc.ChangeCount(), 2);  // what was typed is still there

  recusa(false);
  caixas.clear();
  // Editing has to be entered again after the failed save. Nothing is typed this time, so the
  // codes saved below can only be the kept ones.
  f->BtnAlterar->click();
  f->BtnConfirma->click();
  EXPECT_EQ(caixas.texts(), (QStringList{QStringLiteral("Salvo com sucesso!")}));
  EXPECT_EQ(codigos(), QStringLiteral("15 12 12 | 15 12 12"));
  fecha(f);
}

TEST_F(ConciliaRenumera, CancellingOrClosingWithoutSavingChangesNothing) {
  TFrmConcilia* f = abre();
  f->BtnAlterar->click();
  ASSERT_TRUE(digita(*f, 1001, QStringLiteral("99")));
  // One button plays both parts: while editing it cancels and stays in the window, and while
  // browsing it closes. That is why the end of this test clicks it twice.
  f->BtnFechar->click();  // "Cancelar"
  EXPECT_EQ(f->BtnFechar->text(), QStringLiteral("Fechar"));
  EXPECT_EQ(f->CdsConc.ChangeCount(), 0);
  f->BtnAlterar->click();
  ASSERT_TRUE(digita(*f, 1002, QStringLiteral("77")));
  QPointer<TFrmConcilia> p = f;
  f->BtnFechar->click();  // "Cancelar" again, then "Fechar"
  f->BtnFechar->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(p.isNull());
  EXPECT_EQ(codigos(), QStringLiteral("12 15 12 | 12 15 12"));
  // Discarding typed codes must not ask for confirmation either.
  EXPECT_TRUE(caixas.boxes().isEmpty());
}

TEST_F(ConciliaRenumera, TheAccountFilterTakesTheTextLiterally) {
  // Both changed accounts contain 10 followed later by an A. If % and _ worked as wildcards, "10%"
  // would find two rows and "_0" would find two instead of none.
  dm->Conexao.ExecSQL(
      QStringLiteral("UPDATE CONCILIACAO_RJ SET CONTA = '10%A' WHERE PK_CONCILIACAO_RJ = 1001"));
  dm->Conexao.ExecSQL(
      QStringLiteral("UPDATE CONCILIACAO_RJ SET CONTA = 'X10BA', CONTA_CORRENTE = 'O''BRIEN' "
                     "WHERE PK_CONCILIACAO_RJ = 1002"));
  TFrmConcilia* f = abre();
  // The plain "10" finds two rows because the text may stand anywhere, as in X10BA. The quote
  // cases would break a query that pasted the text in unescaped, and the empty text lifts the
  // filter again.
  const struct {
    const char* campo;
    const char* texto;
    int linhas;
  } casos[] = {
      {"Conta Corrente KALO", "10%", 1}, {"Conta Corrente KALO", "10", 2}, {"Conta Corrente KALO", "_0", 0},
      {"Conta Corrente TCE", "O'B", 1},  {"Conta Corrente TCE", "'", 1},   {"Conta Corrente KALO", "", 3},
  };
  for (const auto& c : casos) {
    // The field is chosen before the text, and the filter acts without any button. The same window
    // serves all the cases, so each one must replace the filter of the case before.
    f->CBCampo->setCurrentText(QString::fromUtf8(c.campo));
    f->EdConta->setText(QString::fromUtf8(c.texto));
    EXPECT_EQ(f->ModeloConc->rowCount(), c.linhas) << c.campo << " / " << c.texto;
  }
  fecha(f);
}

TEST_F(ConciliaRenumera, DeletionRemovesTheMonthOfTheChosenEntities) {
  // A February item of entity 1 that both January deletions have to leave alone.
  dm->Conexao.ExecSQL(
      QStringLiteral("INSERT INTO CONCILIACAO_RJ (PK_CONCILIACAO_RJ, SEQUENCIAL, EMPRESA, TIPO, DATAREF) "
                     "VALUES (1004, 3, 1, '1', '2025-02-28')"));
  TFrmConcilia* f = abre();
  // Only entity 2 is chosen, although entity 1 also has an item with code 12 in the same month.
  escolhe(*f, 1, 2);
  caixas.answer(mrYes);
  f->Limpar->click();
  EXPECT_EQ(caixas.boxes().first().Caption, QStringLiteral("Excluir Sequência?"));
  EXPECT_EQ(caixas.texts().last(),
            QStringLiteral("Sequencial dos Registros de Eliminados com Sucesso!\r\n"
                           "Gere novamente a Conciliação e Regularização para criar um novo sequencial."));
  // The third item and its third link are gone, so deletion covers both tables. The 3 is the
  // February item.
  EXPECT_EQ(codigos(), QStringLiteral("12 15 3 | 12 15"));

  // "TODOS": every entity's rows of the month, other months kept.
  escolhe(*f, 1, 0);
  caixas.clear();
  caixas.answer(mrYes);
  f->Limpar->click();
  EXPECT_EQ(caixas.texts().first(),
            QStringLiteral("Deseja realmente excluir os registros de todas as entidades."));
  // No link remains, hence the blank after the bar, and February's item survives even with all
  // entities chosen.
  EXPECT_EQ(codigos(), QStringLiteral("3 | "));
  EXPECT_EQ(f->ModeloConc->rowCount(), 0);
  fecha(f);
}

TEST_F(ConciliaRenumera, AClosedMonthBlocksGeneratingAndDeleting) {
  pendentes();
  dm->Conexao.ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET TRAVADIARIO = '2025-01-31' WHERE EMPRESA = 1"));
  TFrmConcilia* f = abre();
  for (int entidade : {1, 0}) {  // "TODOS" is blocked by any entity's closed month
    escolhe(*f, 1, entidade);
    f->BtnGerar->click();
    // The page is shown before its button is clicked, then the first page is brought back for the
    // deletion and the next round.
    f->PageGeral->setCurrentWidget(f->TabRegulariza);
    f->RzBitBtn3->click();
    f->PageGeral->setCurrentWidget(f->TabConcilia);
    f->Limpar->click();
  }
  EXPECT_TRUE(caixas.boxes().isEmpty());  // no question was asked
  // Three refused actions for each of two choices. These notices arrive in the environment's own
  // list, apart from the question boxes checked just before.
  ASSERT_EQ(ambiente.caixas.size(), 6);
  EXPECT_EQ(ambiente.caixas.first().texto,
            QStringLiteral("Entidade com mês já fechado ou enviado ao TCE!!!"));
  // The 40 is the March item that pendentes() adds. It has no regularisation, so the right side
  // keeps three codes.
  EXPECT_EQ(codigos(), QStringLiteral("12 15 12 40 | 12 15 12"));
  // The other entity's open month is generated.
  escolhe(*f, 1, 2);
  caixas.answer(mrYes);
  f->BtnGerar->click();
  // The two new items are registers 14 and 11. The fixture's January item of this entity was
  // replaced, otherwise there would be three.
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM CONCILIACAO_RJ WHERE EMPRESA = 2")),
            QStringLiteral("2"));
  fecha(f);
}

}  // namespace
