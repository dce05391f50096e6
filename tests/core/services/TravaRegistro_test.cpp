// A row that another workstation holds locked: the program's update waits or
// gives up as its transaction says, the user gets the conflict message of the
// error translator, and neither side loses or half-writes anything.
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/TrataErroBanco.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <chrono>
#include <thread>

namespace {

constexpr long kGdsDeadlock = 335544336L;        // isc_deadlock
constexpr long kGdsUpdateConflict = 335544451L;  // isc_update_conflict

QString valor(TFDConnection& c, int pk) {
  TFDQuery q(&c);
  q.setSQL(QStringLiteral("SELECT NOME FROM DESCON WHERE PK_DESCON = :PK"));
  q.ParamByName(QStringLiteral("PK")).setAsInteger(pk);
  q.Open();
  return q.Fields(0).AsString();
}

void altera(TFDConnection& c, int pk, const QString& nome) {
  TFDQuery q(&c);
  q.setSQL(QStringLiteral("UPDATE DESCON SET NOME = :NOME WHERE PK_DESCON = :PK"));
  q.ParamByName(QStringLiteral("NOME")).setAsString(nome);
  q.ParamByName(QStringLiteral("PK")).setAsInteger(pk);
  q.ExecSQL();
}

TEST(TravaRegistro, OutraEstacaoComAlteracaoPendente) {
  auto db = TestDatabase::exercise();
  auto programa = db->connect();
  auto outra = db->connect();
  programa->ExecSQL(
      QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, NOME) VALUES (1, '0001', 'Banco A')"));
  programa->ExecSQL(
      QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, NOME) VALUES (2, '0002', 'Banco B')"));

  struct Caso {
    const char* nome;
    bool espera;  // the transaction waits on locks (the connection's default)
    long gds;     // besides isc_deadlock, which every conflict carries
  } casos[] = {
      {"no wait: gives up at once", false, kGdsUpdateConflict},
      {"wait: the other commits meanwhile, and the update conflicts", true, kGdsUpdateConflict},
  };
  int rodada = 0;
  for (const Caso& c : casos) {
    ++rodada;
    const QString daOutra = QStringLiteral("Outra %1").arg(rodada);
    outra->StartTransaction();
    altera(*outra, 1, daOutra);

    TFDTransaction tx(programa.get());
    tx.Wait = c.espera;
    tx.StartTransaction();
    TFDQuery q(programa.get());
    q.setTransaction(&tx);
    q.setSQL(QStringLiteral("UPDATE DESCON SET NOME = :NOME WHERE PK_DESCON = :PK"));
    q.ParamByName(QStringLiteral("PK")).setAsInteger(2);
    q.ParamByName(QStringLiteral("NOME")).setAsString(QStringLiteral("meu"));
    q.ExecSQL();  // a row nobody holds: written in the program's transaction

    std::thread termina;
    if (c.espera)
      termina = std::thread([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        outra->Commit();
      });
    QElapsedTimer relogio;
    relogio.start();
    QString texto;
    bool falhou = false;
    try {
      q.ParamByName(QStringLiteral("PK")).setAsInteger(1);
      q.ExecSQL();
    } catch (const EFDDBEngineException& e) {
      falhou = true;
      texto = e.Message();
      EXPECT_TRUE(e.HasGdsCode(kGdsDeadlock)) << c.nome << ": " << texto.toStdString();
      EXPECT_TRUE(e.HasGdsCode(c.gds)) << c.nome << ": " << texto.toStdString();
    }
    const qint64 demorou = relogio.elapsed();
    if (termina.joinable()) termina.join();
    ASSERT_TRUE(falhou) << c.nome;
    if (c.espera)
      EXPECT_GE(demorou, 300) << c.nome;
    else
      EXPECT_LT(demorou, 300) << c.nome;
    tx.Rollback();
    if (outra->InTransaction()) outra->Commit();

    // The message the user sees.
    const QList<TCaixaTrataErro> caixas = CaixasTrataErroBanco(texto, nullptr);
    ASSERT_EQ(caixas.size(), 1) << c.nome;
    EXPECT_EQ(caixas[0].Regra, 2) << c.nome;
    EXPECT_TRUE(caixas[0].Caixa.Texto.startsWith(
        QStringLiteral("Ocorreram Problemas com conflito de transação! \r\rTente novamente!")))
        << c.nome;

    // Nothing half written: the program's first row went back with its
    // transaction; the other workstation's work stands.
    EXPECT_EQ(valor(*programa, 2), QStringLiteral("Banco B")) << c.nome;
    EXPECT_EQ(valor(*programa, 1), daOutra) << c.nome;
  }
}

}  // namespace
