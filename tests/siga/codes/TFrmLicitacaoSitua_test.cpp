// Court data of the tenders: the chosen species is stored as its number at
// once, a row without a species is refused and nothing is written, the
// filters combine, the pick-list texts of the integrated processes are
// stored whole, their description is never written back, and the opening
// and the import show the wait window.
#include "siga/codes/TFrmLicitacaoSitua.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>

#include <memory>
#include <vector>

#include "core/data/FDQuery.h"
#include "tests/siga/codes/JanelaCodigosTeste.h"
#include "tests/support/EsperaObservada.h"

namespace {

// Three tenders and one integrated process are seeded, windows are opened over them, and each
// result is checked twice where it matters: in the grid's model and in the database read directly.
class Licitacoes : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    // Of the tenders only 13 has NUMLIC, and it is the one listed as INTEGRADA. Tender 14 has no
    // species yet, so it can receive one, while tender 12 starts with '05' and serves as the row
    // whose species must survive a refusal.
    prepara(
        {"INSERT INTO CADLICITACAO (PK_CADLICITACAO, PROCLIC, NLICITACAO, LICITACAO, MODLIC, ESPECIETCE) "
         "VALUES (1, '000012/25', '12', '3/2025', 'DI01', '05')",
         "INSERT INTO CADLICITACAO (PK_CADLICITACAO, PROCLIC, NLICITACAO, LICITACAO, MODLIC, NUMLIC) "
         "VALUES (2, '000013/25', '13', '4/2025', 'DI01', '7')",
         "INSERT INTO CADLICITACAO (PK_CADLICITACAO, PROCLIC, NLICITACAO, LICITACAO, MODLIC) "
         "VALUES (3, '000120/24', '14', '1/2024', 'PE01')",
         "INSERT INTO CADLIC (PK_CADLIC, PROCLIC, NUMPRO, MODLIC, DISCR, ESPECIETCE) "
         "VALUES (7, '000001/25', '1', 'CON7', 'REFORMA DA ESCOLA', '2')"});
  }
  // Works for both windows tested here. The QPointer is a weak handle beside the owning entry in
  // janelas, so a block may end and drop its handle while the window itself lives on until the
  // fixture is destroyed.
  template <class J>
  QPointer<J> abre() {
    // The windows belong to the test, as they belong to the main window that
    // opens them: closing one never frees it.
    auto* f = new J(*dm);
    janelas.emplace_back(f);
    f->show();
    return f;
  }
  // Edits through setData with EditRole, as a grid editor would. The column is looked up by field
  // name, so the tests don't depend on the column order. The result is false when the model
  // refuses the value.
  static bool escolhe(TJanelaLicitacao& f, int linha, const char* campo, const QString& texto) {
    return f.Modelo->setData(f.Modelo->index(linha, f.Modelo->ColunaDoCampo(QString::fromLatin1(campo))),
                             texto, Qt::EditRole);
  }
  // Reads the rows the model currently exposes, in displayed order, so one comparison covers both
  // the filter and the sorting.
  static QStringList coluna(TJanelaLicitacao& f, const char* campo) {
    QStringList r;
    for (int i = 0; i < f.Modelo->rowCount(); ++i) r << f.Modelo->Texto(i, QString::fromLatin1(campo));
    return r;
  }

  // Members of the derived fixture are destroyed before those of its base, so the windows are gone
  // before the base destructor releases anything they may refer to.
  std::vector<std::unique_ptr<QWidget>> janelas;
};

TEST_F(Licitacoes, ChosenSpeciesIsWrittenAtOnceAndAnEmptyOneIsRefused) {
  {
    // The block ends the first window's part; the second window opened below has to load its
    // values from the database again.
    auto f = abre<TFrmLicitacaoSitua>();
    // Ordered by local modality, then by number.
    EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"12", "13", "14"}));
    EXPECT_EQ(coluna(*f, "MODALIDADE"), QStringList({"DISPENSA", "DISPENSA", "PREGÃO ELETRÔNICO"}));
    // AVULSA or INTEGRADA follows NUMLIC: it is filled with '7' for tender 13 and null for 12 and
    // 14.
    EXPECT_EQ(coluna(*f, "LICITACAO_AVULSA"), QStringList({"AVULSA", "INTEGRADA", "AVULSA"}));
    EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("MODALIDADE_TCE")),
              QStringLiteral("05 - Convite para compras e serviços"));

    // The full pick-list text goes in, but only the number before the dash is stored: "15 - Pregão
    // eletrônico" becomes '15'. The query runs while the window is still open and before any
    // button is pressed, which proves the immediate write.
    ASSERT_TRUE(escolhe(*f, 2, "MODALIDADE_TCE", QStringLiteral("15 - Pregão eletrônico")));
    EXPECT_EQ(valor("SELECT ESPECIETCE FROM CADLICITACAO WHERE NLICITACAO = '14'"), QStringLiteral("15"));
    // This follows the species on purpose: tender 14 started without one, and a row without a
    // species is refused, so posting the code first would fail.
    ASSERT_TRUE(escolhe(*f, 2, "CODTCE", QStringLiteral("2025PE0001")));
    EXPECT_EQ(valor("SELECT CODTCE FROM CADLICITACAO WHERE NLICITACAO = '14'"), QStringLiteral("2025PE0001"));

    // Emptying the species of tender 12 must fail in two visible ways, a false result and exactly
    // one message naming the field.
    EXPECT_FALSE(escolhe(*f, 0, "MODALIDADE_TCE", QString()));
    ASSERT_EQ(caixas.boxes().size(), 1);
    EXPECT_EQ(caixas.boxes()[0].Text, QStringLiteral("O campo 'MODALIDADE_TCE' deve ser preenchido."));
    // Cancel abandons the refused edit before the stored value is checked and the window closed;
    // the database must still hold '05'.
    f->Cds.Cancel();
    EXPECT_EQ(valor("SELECT ESPECIETCE FROM CADLICITACAO WHERE NLICITACAO = '12'"), QStringLiteral("05"));
    f->btncancelar->click();
  }
  auto f = abre<TFrmLicitacaoSitua>();
  // The stored '15' must turn back into its full pick-list text, so the number and the text map
  // both ways.
  EXPECT_EQ(f->Modelo->Texto(2, QStringLiteral("MODALIDADE_TCE")), QStringLiteral("15 - Pregão eletrônico"));
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("MODALIDADE_TCE")),
            QStringLiteral("05 - Convite para compras e serviços"));
  f->btncancelar->click();
}

TEST_F(Licitacoes, FiltersCombine) {
  auto f = abre<TFrmLicitacaoSitua>();
  // Typing alone refilters the list, as no button is pressed before the check.
  f->EdtLic->setText(QStringLiteral("000012/25"));
  EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"12"}));
  f->EdtLic->clear();
  EXPECT_EQ(coluna(*f, "NLICITACAO").size(), 3);
  f->CbLic->setCurrentText(QStringLiteral("AVULSAS"));
  // AVULSAS alone would leave 12 and 14, DISPENSA alone 12 and 13; only 12 satisfies both.
  f->CbModal->setCurrentText(QStringLiteral("DISPENSA"));
  EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"12"}));
  // The modality is still DISPENSA, so changing the other box alone moves the result from 12 to
  // 13.
  f->CbLic->setCurrentText(QStringLiteral("INTEGRADAS"));
  EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"13"}));
  f->CbLic->setCurrentText(QStringLiteral("TODAS"));
  // Both boxes go back to no restriction first; with DISPENSA still set, tender 14, a PREGÃO
  // ELETRÔNICO, could not appear below.
  f->CbModal->setCurrentIndex(0);
  f->EdtAno->setText(QStringLiteral("2024"));  // the year of the tender number
  f->BtnPesq->click();
  EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"14"}));
  f->EdtAno->clear();
  f->edtnummod->setText(QStringLiteral("13"));
  EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"13"}));
  // The quote is compared as an ordinary character. No tender is numbered 13', so the list is
  // empty instead of the filter breaking on an unbalanced quote.
  f->edtnummod->setText(QStringLiteral("13'"));
  EXPECT_TRUE(coluna(*f, "NLICITACAO").isEmpty());
  f->btncancelar->click();
}

TEST_F(Licitacoes, IntegratedProcessesStoreThePickedTextsWhole) {
  const QString regime =
      QStringLiteral("G – 16 (Lei 14133/21) Fornecimento e prestação de serviço associado");
  // This text ends in a space and the next one in "; ", so the exact comparisons at the end would
  // catch any trimming or splitting.
  const QString tipo = QStringLiteral("E- 14(Lei 14133/21) Melhor técnica ou conteúdo artístico ");
  const QString dispensa = QStringLiteral("16-CD Inexigibilidade(Lei 14133/21); ");
  {
    auto f = abre<TFrmLicitacaoInteg>();
    ASSERT_EQ(f->Modelo->rowCount(), 1);
    EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("MODALIDADE")), QStringLiteral("OBRA CONCORRENCIA"));
    EXPECT_EQ(f->RzDBMemo1->toPlainText(), QStringLiteral("REFORMA DA ESCOLA"));
    ASSERT_TRUE(escolhe(*f, 0, "TIPOOBJETO_TCE", regime));
    ASSERT_TRUE(escolhe(*f, 0, "AUTORIZACAO_TCE", tipo));
    ASSERT_TRUE(escolhe(*f, 0, "TIPOOBJETOTCE", dispensa));
    // A typed number is posted last, on the row that already carries the three texts; no message
    // may have appeared for any of the four edits.
    ASSERT_TRUE(escolhe(*f, 0, "ESPECIETCE_NRO", QStringLiteral("3")));
    EXPECT_TRUE(caixas.boxes().isEmpty()) << caixas.texts().join(u'\n').toStdString();
    // The memo is changed and the window closed with the cancel button, so the checks below show
    // two things: the picked texts were already stored, and the memo's new text went nowhere.
    f->RzDBMemo1->setPlainText(QStringLiteral("OUTRA COISA"));
    f->btncancelar->click();
  }
  EXPECT_EQ(valor("SELECT TIPOOBJETO_TCE FROM CADLIC"), regime);
  EXPECT_EQ(valor("SELECT AUTORIZACAO_TCE FROM CADLIC"), tipo);
  EXPECT_EQ(valor("SELECT TIPOOBJETOTCE FROM CADLIC"), dispensa);
  // The species was seeded as '2' and ends as '02', so posting also brings it to two digits. Since
  // || gives null when one side is null, the comparison needs both fields filled.
  EXPECT_EQ(valor("SELECT ESPECIETCE_NRO || '|' || ESPECIETCE FROM CADLIC"), QStringLiteral("3|02"));
  EXPECT_EQ(valor("SELECT DISCR FROM CADLIC"), QStringLiteral("REFORMA DA ESCOLA"));
}

TEST_F(Licitacoes, OpeningAndImportShowTheWaitWindow) {
  // Must exist before the window is created, or the wait window shown during opening would not be
  // recorded.
  EsperaObservada espera;
  auto f = abre<TFrmLicitacaoSitua>();
  EXPECT_EQ(espera.detalhes, QStringList{QStringLiteral("Aguarde...")});
  // Without a previous exercise nothing is copied; the list is read again.
  f->RzBitBtn1->click();
  // The list accumulates: one entry from opening and one from the import, and the wait window must
  // be hidden again afterwards.
  EXPECT_EQ(espera.detalhes, (QStringList{QStringLiteral("Aguarde..."), QStringLiteral("Aguarde...")}));
  EXPECT_FALSE(EsperaObservada::visivel());
  EXPECT_EQ(coluna(*f, "NLICITACAO"), QStringList({"12", "13", "14"}));
  f->btncancelar->click();
}

}  // namespace
