// A SIGA run of the current generator on a fresh test database: the
// entity of unit 12 ("Prefeitura Municipal de Jaçanã"), March 2025, a fixed
// clock and a temporary output folder. Layout tests insert their rows with
// exec() and read the written files back with linhas().
#pragma once

#include "core/data/Tdm.h"
#include "siga/engine/SigaJanelaMemoria.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

inline QString pad(const QString& s, int n) { return s.leftJustified(n, u' ', true); }
inline QString num(const QString& s, int n) { return s.rightJustified(n, u' '); }

class SigaRunBase : public ::testing::Test {
 protected:
  void SetUp() override {
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, parametros());
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (1, 'Prefeitura "
                       "Municipal de Jaçanã', 1, 12);"
                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (2, 'Câmara Municipal "
                       "de Jaçanã', 2, 12);"
                       "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CODAUDESP) VALUES (3, 'Instituto de "
                       "Previdência', 3, 99);"));
    saida.reset(new QTemporaryDir);
    run = criaGerador();
    run->PastaLogErros = saida->path();
    run->PastaINI = saida->path() + u'/';
    run->Agora = [] { return QDateTime(QDate(2025, 4, 5), QTime(10, 20, 30)); };
    run->_edCaminho = saida->path() + u'/';
    run->_PathTXT = run->_edCaminho;
    run->_edUnidade = QStringLiteral("12");
    run->_VarUnidade = QStringLiteral("12");
    run->_edEmpresa = QStringLiteral("1");
    run->_Tipo_Entidade = QStringLiteral("1");
    run->_LblNome = QStringLiteral("Prefeitura Municipal de Jaçanã");
    run->_Mexer = run->_Ano = QString::number(exercicio());
    mes(3);
  }

  // The generator of the run and its exercise: the current one unless the
  // test of an earlier exercise says otherwise.
  virtual std::unique_ptr<TDmGeraArquivoTXT2025> criaGerador() {
    return std::make_unique<TDmGeraArquivoTXT2025>(*dm, janela);
  }
  virtual int exercicio() const { return 2025; }

  // How the run reaches its database: embedded unless a test says otherwise.
  virtual TFDConnectionParams parametros() { return db->params(); }

  void mes(int m, int ano = 0) {
    if (ano == 0) ano = exercicio();
    run->_mes = QString::number(m).rightJustified(2, u'0');
    run->_Cbomes = run->_mes + QStringLiteral(" - Mês");
    run->_DtIni = QDate(ano, m, 1);
    run->_DtFim = QDate(ano, m, QDate(ano, m, 1).daysInMonth());
  }

  // One writer run as the run driver runs it: a failure is listed and
  // logged, and only a file that cannot be written is thrown on.
  void gera(const QString& arquivo, void (TDmGeraArquivoTXT2025::*escritor)()) {
    run->ExecutaEscritor(arquivo, [&] { (run.get()->*escritor)(); });
  }

  // Runs each statement of a script separated by ";".
  void exec(const QString& script) {
    for (const QString& s : script.split(u';', Qt::SkipEmptyParts))
      if (!s.trimmed().isEmpty()) dm->Conexao.ExecSQL(s);
  }

  // The lines of a written file, each checked to end in CR LF.
  QStringList linhas(const QString& arquivo) {
    QFile f(saida->path() + u'/' + arquivo);
    if (!f.open(QIODevice::ReadOnly)) return {QStringLiteral("<sem arquivo>")};
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.endsWith("\r\n")) << arquivo.toStdString();
    QStringList out;
    for (const QByteArray& l : bytes.split('\n')) {
      if (l.isEmpty()) continue;
      EXPECT_TRUE(l.endsWith('\r')) << arquivo.toStdString();
      out << QString::fromLatin1(l.chopped(1));
    }
    return out;
  }

  // The header record "0" of a file of the run's entity.
  QString cabecalho(const QString& base) {
    return u'0' + pad(base, 15) + QStringLiteral("05/04/2025") + QStringLiteral("10:20:30") +
           QStringLiteral("   1") + pad(QStringLiteral("SIGA"), 10) + QStringLiteral("  12") +
           pad(QStringLiteral("PREFEITURA MUNICIPAL DE JACANA"), 100) + num(QStringLiteral("1"), 10);
  }

  DmAmbienteFake ambiente;
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  std::unique_ptr<QTemporaryDir> saida;
  TSigaJanelaMemoria janela;
  std::unique_ptr<TDmGeraArquivoTXT2025> run;
  MessageRecorder caixas;
};

// The run of the generator of one earlier exercise (its class and year),
// over the fixture of a group of layouts.
template <class Gerador, int Ano, class Base = SigaRunBase>
class SigaRunDoExercicio : public Base {
 protected:
  std::unique_ptr<TDmGeraArquivoTXT2025> criaGerador() override {
    return std::make_unique<Gerador>(*this->dm, this->janela);
  }
  int exercicio() const override { return Ano; }
};
