// Fixture of the report-service tests: an exercise database named as the
// main data module expects it (KALO2025.FDB), a Tdm whose environment points
// at the test folder, the client record of client database 0 and a message
// recorder.
#pragma once

#include "core/data/DmAmbiente.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/data/Tdm.h"
#include "core/reporting/MemoryPipeline.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <array>
#include <initializer_list>
#include <QVariantList>

class AmbienteRelatorios : public IDmAmbiente {
 public:
  explicit AmbienteRelatorios(QString pasta) : pasta_(std::move(pasta)) {}
  QString LeIni(const QString&, const QString&, const QString&) override { return QStringLiteral("2025"); }
  QString CaminhoBase(const QString&) override { return pasta_ + u'/'; }
  bool TestaConexaoBase(const QString&, const QString&) override { return true; }
  QString UsuarioBanco() override { return QStringLiteral("SYSDBA"); }
  QString SenhaBanco() override { return {}; }
  bool BibliotecaConexaoPresente() override { return true; }
  void Mensagem(const QString&, const QString&, TDmIcone) override {}
  bool Pergunta(const QString&, const QString&) override { return false; }
  void SolicitaTermino() override {}
  void TrataExcecao(const std::exception&) override {}

 private:
  QString pasta_;
};

class RelatoriosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    base = TestDatabase::create(TestDatabase::Schema::Exercise, QStringLiteral("KALO2025.FDB"));
    ambiente = std::make_unique<AmbienteRelatorios>(base->folder());
    dm = std::make_unique<Tdm>(*ambiente);
    dm->Conexao.Open();
    exec(QStringLiteral(
        "INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CLNT1, ENDERE, CGC) "
        "VALUES (0, 1, 'BA', '2025', 'PREFEITURA DE TESTE', 'RUA DO CLIENTE, 1', '11.111.111/0001-11')"));
    dm->CadCli = std::make_unique<TCadCli>(&dm->Conexao, 0);
    pasta = base->folder() + u'/';
  }
  void TearDown() override {
    dm.reset();
    ambiente.reset();
    base.reset();
  }

  // Runs a statement with the values bound to :P0, :P1, ... in order.
  void exec(const QString& sql, const QVariantList& valores = {}) {
    TFDQuery q(&dm->Conexao);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).setValue(valores[i]);
    q.ExecSQL();
  }
  // The entity 1 of the prints (a chamber with its address and CNPJ) and
  // another entity 2.
  void insereCamaraEOutra() {
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, ENDERECO, CGC, MNOME) VALUES (1, 'CAMARA "
                       "MUNICIPAL DE TESTE', 'PRACA DA CAMARA, 10', '22.222.222/0001-22', 'T')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'OUTRA')"));
  }
  // The signature settings of a print: one signer (name, office, CPF) per
  // position from the left; an empty CPF stays null.
  static void defineAssinantes(TMemoryPipeline& p, std::initializer_list<std::array<const char*, 3>> quem) {
    static const char* const posicoes[] = {"ESQUERDA", "CENTRO", "DIREITA"};
    QStringList campos;
    QVariantList linha;
    int i = 0;
    for (const auto& [nome, cargo, cpf] : quem) {
      const QString lado = QString::fromLatin1(posicoes[i++]);
      for (const char* c : {"FAZ_", "NOME_", "CARGO_", "CPF_"}) campos << QString::fromLatin1(c) + lado;
      linha << true << QString::fromUtf8(nome) << QString::fromUtf8(cargo)
            << (*cpf ? QString::fromLatin1(cpf) : QString());
    }
    p.setFields(campos);
    p.appendRow(linha);
  }
  QVariant valor(const QString& sql, const QVariantList& valores = {}) {
    TFDQuery q(&dm->Conexao);
    q.setSQL(sql);
    for (int i = 0; i < valores.size(); ++i) q.ParamByName(QStringLiteral("P%1").arg(i)).setValue(valores[i]);
    q.Open();
    return q.Eof() ? QVariant() : q.Fields(0).Value();
  }

  std::unique_ptr<TestDatabase> base;
  std::unique_ptr<AmbienteRelatorios> ambiente;
  std::unique_ptr<Tdm> dm;
  MessageRecorder mensagens;
  QString pasta;
};
