// A SIGA run through a Firebird server of the test's own that stops in the
// middle of the run: the run ends with the connection error in Portuguese
// and Firebird's own text, the file under way is not left behind, the files
// already written stay whole, nothing claims success; once the server is
// back the program connects again and the next run succeeds.
#include "core/services/AppException.h"
#include "core/services/KaloApplication.h"
#include "tests/siga/SigaRunFixture.h"
#include "tests/support/PrivateFirebirdServer.h"

#include <QDir>

namespace {

class SigaServidor : public SigaRunBase {
 protected:
  void SetUp() override {
    if (!PrivateFirebirdServer::Available()) GTEST_SKIP() << "Firebird server not installed";
    QString erro;
    ASSERT_TRUE(servidor.Start(&erro)) << erro.toStdString();
    SigaRunBase::SetUp();
    exec(
        QStringLiteral("INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE, NOME, DTCRIACAO) VALUES (1, "
                       "1, 1, '01', 'Câmara Municipal', '2001-01-01');"
                       "INSERT INTO TABUNIDADE (PK_TABUNIDADE, CODLO, PODER, ORGAO, UNIDADE, CODTCE, NOME, "
                       "DTCRIACAO) VALUES (1, '10', 1, 1, 1, '0101', 'Gabinete', '2001-01-01');"
                       "INSERT INTO DESORC (PK_DESORC, EMPRESA, PODER, ORGAO, CODLO, DOTAC) VALUES (1, 1, 1, "
                       "1, '10', 100)"));
  }
  TFDConnectionParams parametros() override { return servidor.Params(*db); }

  PrivateFirebirdServer servidor;
};

TEST_F(SigaServidor, TheServerStopsMidRunAndTheNextRunAfterItsReturnSucceeds) {
  InstalaTratadorExcecao();
  TfrmAppException::instance()->ConexaoPrincipal = [this] { return &dm->Conexao; };
  struct Solta {
    ~Solta() {
      TfrmAppException::instance()->ConexaoPrincipal = [] { return static_cast<TFDConnection*>(nullptr); };
    }
  } solta;
  run->_CheckORC = true;
  // The server goes away as the second file of the run begins.
  bool parado = false;
  janela.AoProcessarEventos = [&] {
    if (!parado && janela.linha("UnidOrca.txt")) {
      parado = true;
      servidor.Stop();
    }
  };
  bool falhou = false;
  try {
    run->btnGeraArquivo_Click();
  } catch (const std::exception& e) {
    falhou = true;
    // The global handler tells the error and tries to connect again (the
    // server is still away, which it tells as well).
    TKaloApplication::TrataErro(e);
  }
  ASSERT_TRUE(parado);
  ASSERT_TRUE(falhou);
  ASSERT_FALSE(caixas.texts().isEmpty());
  EXPECT_TRUE(caixas.texts()[0].startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
      << caixas.texts()[0].toStdString();
  // Firebird's part of the text: its message, or its status code when the
  // client has no text for it.
  EXPECT_GT(caixas.texts()[0].size(), QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!").size() + 10)
      << caixas.texts()[0].toStdString();
  for (const QString& t : caixas.texts())
    EXPECT_FALSE(t.contains(QStringLiteral("Sucesso"))) << t.toStdString();
  EXPECT_EQ(linhas("Orgao.txt").size(), 3);
  EXPECT_EQ(QDir(saida->path())
                .entryList({QStringLiteral("*.txt"), QStringLiteral(".*")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("Orgao.txt")});
  ASSERT_NE(janela.linha("UnidOrca.txt"), nullptr);
  EXPECT_EQ(janela.linha("UnidOrca.txt")->Situacao, ISigaJanela::ComErros);

  // The server is back: the window's next "Gerar Arquivos" finds the
  // connection closed by the handler and opens it again.
  QString erro;
  ASSERT_TRUE(servidor.Start(&erro)) << erro.toStdString();
  caixas.clear();
  janela.AoProcessarEventos = nullptr;
  janela.Linhas.clear();
  dm->garanteConexao();
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_EQ(linhas("Orgao.txt").size(), 3);
  EXPECT_EQ(linhas("UnidOrca.txt").size(), 3);
  ASSERT_NE(janela.linha("UnidOrca.txt"), nullptr);
  EXPECT_EQ(janela.linha("UnidOrca.txt")->Situacao, ISigaJanela::Gerado);
}

}  // namespace
