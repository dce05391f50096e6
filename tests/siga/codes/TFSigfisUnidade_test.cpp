// Court codes of budget units and organs: the power '99' is not listed,
// typed codes and dates are stored by "&OK" and shown when reopened, and a
// refused row keeps every typed value pending without committing anything.
#include "siga/codes/TFSigfisUnidade.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableView>

#include <QPushButton>

#include "core/data/FDQuery.h"
#include "tests/siga/codes/JanelaCodigosTeste.h"

namespace {

// Each table has two rows to list and one of power 99 to leave out. The organs' keys differ from
// their display order: row 0 is key 3 (power 1) and row 1 is key 1 (power 2).
class Estrutura : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    prepara(
        {"INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (1, 1, 2, 1, "
         "'020100', 'GABINETE')",
         "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (2, 99, 1, 1, "
         "'010100', 'FORA')",
         "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODLO, NOME) VALUES (3, 1, 3, 1, "
         "'030100', 'SAUDE')",
         "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, NOME) VALUES (1, 2, 1, 'CAMARA')",
         "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, NOME) VALUES (2, 99, 1, 'FORA')",
         "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, NOME) VALUES (3, 1, 5, 'EDUCACAO')"});
  }
  // The caller owns the window, so the end of a block destroys it, and a later call has to read
  // the database again.
  template <class J>
  std::unique_ptr<J> abre() {
    auto f = std::make_unique<J>(*dm);
    f->show();
    return f;
  }
  // Types through the model's edit role, so a value the model refuses fails the test. The
  // assertion ends only this helper.
  static void digita(TJanelaEstrutura& f, int linha, const char* campo, const QString& texto) {
    ASSERT_TRUE(f.Modelo->setData(f.Modelo->index(linha, f.Modelo->ColunaDoCampo(QString::fromLatin1(campo))),
                                  texto, Qt::EditRole));
  }
};

TEST_F(Estrutura, UnitCodesAndDatesAreStoredAndShownAgain) {
  {
    auto f = abre<TFSigfisUnidade>();
    ASSERT_EQ(f->Modelo->rowCount(), 2);  // the power 99 is left out
    EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("CODLO")), QStringLiteral("020100"));
    EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("CODLO")), QStringLiteral("030100"));
    digita(*f, 1, "CODTCE", QStringLiteral("0301"));
    digita(*f, 1, "DTCRIACAO", QStringLiteral("02/01/2025"));
    // An untouched date mask counts as typed text here, and the save must still succeed with it in
    // another row.
    digita(*f, 0, "DTEXTINCAO", QStringLiteral("  /  /    "));  // the empty mask
    f->btnOK->click();
    EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
  }
  // The day comes first in the typed date: 02/01/2025 is stored as 2 January.
  EXPECT_EQ(
      valor(QStringLiteral("SELECT CODTCE || ' ' || DTCRIACAO FROM TABUNIDADE WHERE PK_TABUNIDADE = 3")),
      QStringLiteral("0301 2025-01-02"));
  auto f = abre<TFSigfisUnidade>();
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("CODTCE")), QStringLiteral("0301"));
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("DTCRIACAO")), QStringLiteral("02/01/2025"));
}

TEST_F(Estrutura, OrganCodesAreStoredAndVoltarKeepsTheStoredOnes) {
  {
    auto f = abre<TFrmOrgao>();
    ASSERT_EQ(f->Modelo->rowCount(), 2);
    EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("NOME")), QStringLiteral("EDUCACAO"));  // by power, organ
    // "Data Extinção" is not cut.
    const int extincao = f->Modelo->ColunaDoCampo(QStringLiteral("DTEXTINCAO"));
    // The column must be at least as wide as its header asks for.
    EXPECT_GE(f->Grade->columnWidth(extincao), f->Grade->horizontalHeader()->sectionSizeHint(extincao));
    // Row 0 is key 3, whose stored code is checked after leaving with the cancel button.
    digita(*f, 0, "CODTCE", QStringLiteral("05"));
    f->btncancelar->click();
  }
  // The dash stands for NULL, so it shows that the typed 05 never reached the table.
  EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CODTCE, '-') FROM TABORGAO WHERE PK_TABORGAO = 3")),
            QStringLiteral("-"));
  auto f = abre<TFrmOrgao>();
  digita(*f, 1, "CODTCE", QStringLiteral("0201"));
  f->btnOK->click();
  EXPECT_EQ(valor(QStringLiteral("SELECT CODTCE FROM TABORGAO WHERE PK_TABORGAO = 1")),
            QStringLiteral("0201"));
}

TEST_F(Estrutura, ARefusedRowCommitsNothingAndKeepsTheTypedValues) {
  auto f = abre<TFrmOrgao>();
  digita(*f, 0, "CODTCE", QStringLiteral("05"));
  digita(*f, 1, "CODTCE", QStringLiteral("0201"));
  // Removing the row behind the window's back leaves its pending change with nothing to update.
  // The change of key 3 could be applied by itself, so finding it still NULL below proves that the
  // save is all or nothing.
  dm->Conexao.ExecSQL(QStringLiteral("DELETE FROM TABORGAO WHERE PK_TABORGAO = 1"));
  f->btnOK->click();
  EXPECT_FALSE(caixas.texts().contains(QStringLiteral("Alteração Salva Com Sucesso!")));
  EXPECT_FALSE(dm->Conexao.InTransaction());
  EXPECT_EQ(valor(QStringLiteral("SELECT COALESCE(CODTCE, '-') FROM TABORGAO WHERE PK_TABORGAO = 3")),
            QStringLiteral("-"));
  // The entities' window reloads its rows after a refusal, whereas this one keeps what was typed.
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("CODTCE")), QStringLiteral("05"));  // still typed
  EXPECT_GT(f->Cds.ChangeCount(), 0);
}

}  // namespace
