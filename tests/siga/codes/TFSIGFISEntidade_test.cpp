// Court codes of the entities: typed codes are stored by "&OK" with the lock
// trigger switched back on, a refused row keeps nothing of the save, the
// transfer kind takes the two characters of the picked item, "&Voltar"
// leaves the stored codes, no row can be added, and the help button tells
// when the help file is missing.
#include "siga/codes/TFSIGFISEntidade.h"

#include <gtest/gtest.h>

#include <QPushButton>

#include "core/data/FDQuery.h"
#include "tests/siga/codes/JanelaCodigosTeste.h"

namespace {

class Entidade : public JanelaCodigosTeste {
 protected:
  void SetUp() override {
    prepara(
        {"INSERT INTO TABEMPRESA (EMPRESA, NOME, TRAVA, CODAUDESP) VALUES (1, 'PREFEITURA MUNICIPAL', 'S', "
         "NULL)",
         "INSERT INTO TABEMPRESA (EMPRESA, NOME, CODAUDESP) VALUES (2, 'CAMARA MUNICIPAL', 17)"});
  }

  std::unique_ptr<TFSIGFISEntidade> abre() {
    auto f = std::make_unique<TFSIGFISEntidade>(*dm);
    f->show();
    return f;
  }
  void digita(TFSIGFISEntidade& f, int linha, const char* campo, const QString& texto) {
    const int coluna = f.Modelo->ColunaDoCampo(QString::fromLatin1(campo));
    ASSERT_TRUE(f.Modelo->setData(f.Modelo->index(linha, coluna), texto, Qt::EditRole));
  }
  bool gatilhoAtivo() {
    return valor(
               "SELECT COALESCE(RDB$TRIGGER_INACTIVE, 0) FROM RDB$TRIGGERS "
               "WHERE RDB$TRIGGER_NAME = 'TU_TABEMPRESA_BLOQUEIO_ENTIDADE'") == QStringLiteral("0");
  }
};

TEST_F(Entidade, OkStoresTheCodesOfALockedEntityAndSwitchesTheLockBackOn) {
  // The lock itself: without the window a locked entity cannot be changed.
  EXPECT_THROW(dm->Conexao.ExecSQL(QStringLiteral("UPDATE TABEMPRESA SET CODAUDESP = 1 WHERE EMPRESA = 1")),
               EDatabaseError);
  {
    auto f = abre();
    ASSERT_EQ(f->Modelo->rowCount(), 2);
    digita(*f, 0, "CODAUDESP", QStringLiteral("1201"));
    digita(*f, 0, "TIPO_TCE2", QStringLiteral("D - Transferência FUNDEB"));
    digita(*f, 1, "CODAUDESP", QStringLiteral("1202"));
    EXPECT_EQ(valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("17"));  // not yet
    f->btnOK->click();
    ASSERT_EQ(caixas.boxes().size(), 1);
    EXPECT_EQ(caixas.boxes()[0].Text, QStringLiteral("Alteração Salva Com Sucesso!"));
    EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Atenção"));
  }
  EXPECT_EQ(valor("SELECT CODAUDESP || '|' || TIPO_TCE2 FROM TABEMPRESA WHERE EMPRESA = 1"),
            QStringLiteral("1201|D "));
  EXPECT_EQ(valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("1202"));
  EXPECT_TRUE(gatilhoAtivo());

  auto f = abre();  // reopened: the stored codes are shown
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("CODAUDESP")), QStringLiteral("1201"));
  EXPECT_EQ(f->Modelo->Texto(1, QStringLiteral("CODAUDESP")), QStringLiteral("1202"));
}

TEST_F(Entidade, ARefusedRowKeepsNothingOfTheSaveAndTheLockStaysOn) {
  auto f = abre();
  digita(*f, 0, "CODAUDESP", QStringLiteral("1201"));
  digita(*f, 1, "CODAUDESP", QStringLiteral("1202"));
  // Another user removes the chamber meanwhile: its change cannot be applied.
  dm->Conexao.ExecSQL(QStringLiteral("DELETE FROM TABEMPRESA WHERE EMPRESA = 2"));
  f->btnOK->click();
  EXPECT_FALSE(caixas.texts().contains(QStringLiteral("Alteração Salva Com Sucesso!")));
  EXPECT_FALSE(caixas.boxes().isEmpty());  // the refused row was reported
  EXPECT_EQ(valor("SELECT COALESCE(CODAUDESP, 0) FROM TABEMPRESA WHERE EMPRESA = 1"), QStringLiteral("0"));
  EXPECT_TRUE(gatilhoAtivo());
  EXPECT_FALSE(dm->Conexao.InTransaction());
  ASSERT_EQ(f->Modelo->rowCount(), 1);  // the stored rows are shown again
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("CODAUDESP")), QString());
}

TEST_F(Entidade, VoltarLeavesTheStoredCodesAndNoRowCanBeAdded) {
  {
    auto f = abre();
    digita(*f, 1, "CODAUDESP", QStringLiteral("999"));
    EXPECT_THROW(f->Cds.Append(), std::exception);
    EXPECT_EQ(f->Cds.RecordCount(), 2);
    f->btncancelar->click();
  }
  EXPECT_EQ(valor("SELECT CODAUDESP FROM TABEMPRESA WHERE EMPRESA = 2"), QStringLiteral("17"));
  EXPECT_TRUE(caixas.boxes().isEmpty());
}

TEST_F(Entidade, OkWithoutChangesStillConfirms) {
  auto f = abre();
  f->btnOK->click();
  EXPECT_EQ(caixas.texts(), QStringList{QStringLiteral("Alteração Salva Com Sucesso!")});
  EXPECT_TRUE(gatilhoAtivo());
}

TEST_F(Entidade, HelpWithoutTheHelpFileSaysSo) {
  auto f = abre();
  f->spHelp->click();
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes().at(0).Caption, QStringLiteral("Arquivo de Ajuda"));
  EXPECT_EQ(caixas.boxes().at(0).Type, TMsgDlgType::mtWarning);
}

}  // namespace
