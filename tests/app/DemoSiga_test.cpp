// The SIGA run of March on the demo installation, made for the exercise 2025
// and for 2024, 2022 and 2019 with the generator of each year: every layout
// of the basic and budget groups gets a complete file with records of its
// length.
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/data/Win1252.h"
#include "siga/engine/SigaJanelaMemoria.h"
#include "core/data/BaseDados.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "siga/generators/uDmGeraArquivoTXT2024.h"
#include "siga/generators/uDmGeraArquivoTXT2025.h"
#include "tests/support/MessageRecorder.h"

#include "tests/support/DmAmbienteFake.h"
#include "tests/support/TdmDeTeste.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace {

using AmbienteDemo = DmAmbienteFake;

// Lines of a SIGA file; every line must end with CR LF.
QList<QByteArray> linhas(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QList<QByteArray> out;
  for (const QByteArray& l : f.readAll().split('\n'))
    if (!l.isEmpty()) out << l;
  return out;
}

// Makes the demo for the exercise (the maker's default when it is 2025 and
// no option is given), runs its March through the generator of the year and
// checks every file the run writes.
void marcoDaDemo(int ano, const QStringList& opcoes) {
  QTemporaryDir inst;
  QProcess makedemo;
  makedemo.start(QStringLiteral(KALO_MAKEDEMO_EXE), opcoes + QStringList{inst.path()});
  ASSERT_TRUE(makedemo.waitForFinished(180000));
  ASSERT_EQ(makedemo.exitCode(), 0) << makedemo.readAll().toStdString();

  AmbienteDemo ambiente;
  TFDConnectionParams params;
  params.Database = inst.path() + QStringLiteral("/ARQ%1/KALO%1.FDB").arg(ano);
  ASSERT_TRUE(QFile::exists(params.Database)) << params.Database.toStdString();
  auto dmDemo = TdmDeTeste(ambiente, params);
  Tdm& dm = *dmDemo;
  dm.DMExercicio = ExercicioAtual = QString::number(ano);

  TSigaJanelaMemoria janela;
  MessageRecorder caixas;
  QTemporaryDir saida;
  std::unique_ptr<TDmGeraArquivoTXT2025> gerador;
  if (ano <= 2021)
    gerador = std::make_unique<TDmGeraArquivoTXT>(dm, janela);
  else if (ano == 2022)
    gerador = std::make_unique<TDmGeraArquivoTXT2021>(dm, janela);
  else if (ano == 2024)
    gerador = std::make_unique<TDmGeraArquivoTXT2024>(dm, janela);
  else
    gerador = std::make_unique<TDmGeraArquivoTXT2025>(dm, janela);
  TDmGeraArquivoTXT2025& run = *gerador;
  run.PastaLogErros = saida.path();
  run.PastaINI = saida.path() + u'/';
  run.ArquivoPlanoTCE = inst.path() + QStringLiteral("/TABDEF/") + QLatin1String(run.perfil().PlanoTCE);
  run._edCaminho = saida.path() + u'/';
  run._edEmpresa = QStringLiteral("1");
  run._edUnidade = QStringLiteral("1201");
  run._Tipo_Entidade = QStringLiteral("1");
  run._LblNome = QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO VODED");
  run._Mexer = run._Ano = QString::number(ano);
  run._mes = QStringLiteral("03");
  run._Cbomes = QStringLiteral("03 - Março");
  run._DtIni = QDate(ano, 3, 1);
  run._DtFim = QDate(ano, 3, 31);
  run._CheckBAS = run._CheckORC = true;
  ASSERT_TRUE(run.btnGeraArquivo_Click()) << caixas.texts().join(u'\n').toStdString();
  EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();

  const struct {
    const char* arquivo;
    int tamanho;
  } esperados[] = {
      {"ContaCont_1.txt", 185}, {"Fonte.txt", 107},    {"Orgao.txt", 96},    {"UnidOrca.txt", 99},
      {"RespOrgao.txt", 69},    {"Programa.txt", 211}, {"ProjAtv.txt", 655},
  };
  for (const auto& e : esperados) {
    const QList<QByteArray> l = linhas(saida.path() + u'/' + QString::fromLatin1(e.arquivo));
    ASSERT_GE(l.size(), 3) << e.arquivo;            // header, at least one record, trailer
    EXPECT_EQ(l.first().size(), 163) << e.arquivo;  // 162 and the CR
    EXPECT_TRUE(l.first().startsWith('0')) << e.arquivo;
    for (int i = 1; i + 1 < l.size(); ++i) {
      EXPECT_EQ(l[i].size(), e.tamanho + 1) << e.arquivo << " line " << i + 1;
      EXPECT_EQ(l[i].at(0), '1') << e.arquivo;
      EXPECT_EQ(l[i].chopped(1).right(10).trimmed().toInt(), i + 1) << e.arquivo;
    }
    EXPECT_EQ(l.last().chopped(1), QByteArray("9") + QByteArray::number(l.size()).rightJustified(10, ' '))
        << e.arquivo;
    const auto* row = janela.linha(QString::fromLatin1(e.arquivo));
    ASSERT_NE(row, nullptr) << e.arquivo;
    EXPECT_EQ(row->Situacao, ISigaJanela::Gerado) << e.arquivo;
  }
  // The demo's month lies in the exercise: the commitments of March in the
  // year, the unpaid ones left over in the year before.
  const auto conta = [&](const QString& onde) {
    TFDQuery q(&dm.Conexao);
    q.Open(QStringLiteral("SELECT COUNT(*) AS N FROM DESPES WHERE ") + onde);
    return q.FieldByName(QStringLiteral("N")).AsInteger();
  };
  EXPECT_GT(conta(QStringLiteral("DATAE BETWEEN '%1-03-01' AND '%1-03-31'").arg(ano)), 0);
  EXPECT_GT(conta(QStringLiteral("EXTRACT(YEAR FROM DATAE) = %1").arg(ano - 1)), 0);
  EXPECT_EQ(conta(QStringLiteral("EXTRACT(YEAR FROM DATAE) NOT IN (%1, %2)").arg(ano).arg(ano - 1)), 0);
  EXPECT_GT(conta(QStringLiteral("ANO_RESTO = %1").arg(ano - 1)), 0);
  EXPECT_EQ(conta(QStringLiteral("ANO_RESTO <> %1").arg(ano - 1)), 0);
  // The organs open with the exercise of the run: the demo's month lies in it.
  const QList<QByteArray> orgaos = linhas(saida.path() + QStringLiteral("/Orgao.txt"));
  ASSERT_GE(orgaos.size(), 3);
  for (int i = 1; i + 1 < orgaos.size(); ++i) EXPECT_EQ(orgaos[i].mid(1, 4), QByteArray::number(ano));
}

TEST(DemoSiga, MarchOfTheDemoGivesEveryWrittenLayout) { marcoDaDemo(2025, {}); }

TEST(DemoSiga, MarchOfTheDemoOf2024GivesEveryWrittenLayoutThroughItsGenerator) {
  marcoDaDemo(2024, {QStringLiteral("--ano"), QStringLiteral("2024")});
}

TEST(DemoSiga, MarchOfTheDemoOf2022GivesEveryWrittenLayoutThroughItsGenerator) {
  marcoDaDemo(2022, {QStringLiteral("--ano"), QStringLiteral("2022")});
}

TEST(DemoSiga, MarchOfTheDemoOf2019GivesEveryWrittenLayoutThroughTheOlderGenerator) {
  marcoDaDemo(2019, {QStringLiteral("--ano"), QStringLiteral("2019")});
  ExercicioAtual.clear();
}

}  // namespace
