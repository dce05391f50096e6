// City and exercise registries on real (embedded) databases: created when
// missing, switched on by KALO.INI, a city registered once, the error box of
// a refused write, the list of exercise years from each of its sources, and
// the separator rule.
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/IniFile.h"
#include "core/services/udmCidades.h"
#include "core/services/udmExer.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Exercises TdmCidades and TdmExer in a temporary folder that serves as program folder, database
// folder and home of KALO.INI. SetUp writes the paths and the reference year 2025 but none of the
// switches; tests add those with ini() or semRede() before creating the modules, as they decide
// whether the databases are opened and created. Results are checked from outside the modules:
// linhas() reads the stored rows, files and folders are looked up on disk, and boxes collects the
// messages meant for the user.
class RegistrosTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    // The trailing slash lets the tests append file names by plain concatenation.
    pasta = tmp.path() + u'/';
    ctx.PastaExecutavel = pasta;
    ctx.NomeExecutavel = QStringLiteral("ruzad");
    ini(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"), pasta);
    ini(QStringLiteral("KALO_CIDADES"), QStringLiteral("Caminho_Base_Dados"), pasta);
    ini(QStringLiteral("KALO"), QStringLiteral("Ano"), QStringLiteral("2025"));
  }
  void ini(const QString& secao, const QString& chave, const QString& valor) {
    TIniFile(pasta + QStringLiteral("KALO.INI")).WriteString(secao, chave, valor);
  }
  void semRede() {
    ini(QStringLiteral("KALO"), QStringLiteral("SEM_COMPARTILHAMENTO_REDE"), QStringLiteral("S"));
  }

  // Rows of a registry read through a connection of its own.
  QStringList linhas(const QString& arquivo, const QString& sql) {
    // A separate connection sees only committed rows, so a write that the module left pending
    // would not show up.
    TFDConnection c;
    c.Params.Database = pasta + arquivo;
    c.Params.UserName = QStringLiteral("SYSDBA");
    c.Open();
    TFDQuery q(&c);
    q.Open(sql);
    QStringList out;
    for (; !q.Eof(); q.Next()) {
      QStringList campos;
      for (int i = 0; i < q.FieldCount(); ++i) campos << q.Fields(i).AsString();
      // One string per row with its fields joined by a bar, as in "2023" for one field or
      // "Outra|PRIMEIRO" for two. Rows keep the order of the query, so a caller expecting several
      // needs an ORDER BY.
      out << campos.join(u'|');
    }
    return out;
  }

  QTemporaryDir tmp;
  QString pasta;
  TContextoCaminhos ctx;
  MessageRecorder boxes;
};

TEST_F(RegistrosTest, NoSharedFolderWithoutCityUseConnectsOnlyTheExerciseRegistry) {
  semRede();
  TdmCidades cidades(ctx);
  TdmExer exer(ctx);
  cidades.conexaoCIDADES();
  exer.conexaoEXER();

  // The city registry needs the Usa switch as well, which this test leaves unset; staying
  // disconnected is then normal and shows no box.
  EXPECT_FALSE(cidades.conexaoOK);
  EXPECT_FALSE(cidades.conCIDADES.Connected());
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("CIDADES.FDB")));
  EXPECT_TRUE(exer.conexaoOK);
  EXPECT_TRUE(exer.conEXER.Connected());
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("EXER.FDB")));
  EXPECT_TRUE(boxes.boxes().isEmpty()) << boxes.texts().join(u'\n').toStdString();
  // A disconnected registry writes nothing.
  EXPECT_FALSE(cidades.salvaNoBancoCIDADES(QStringLiteral("Voded"), false));
}

TEST_F(RegistrosTest, WithoutTheNoSharedFolderSwitchNeitherRegistryConnects) {
  // City use is switched on here, which shows that this switch alone does not connect the city
  // registry.
  ini(QStringLiteral("KALO_CIDADES"), QStringLiteral("Usa"), QStringLiteral("S"));
  TdmCidades cidades(ctx);
  TdmExer exer(ctx);
  // Filled in beforehand so that the check below can show conexaoEXER clearing it even when it
  // does not connect.
  exer.caminhoConexaoPorCidade = QStringLiteral("/outra/");
  cidades.conexaoCIDADES();
  exer.conexaoEXER();
  EXPECT_FALSE(cidades.conexaoOK);
  EXPECT_FALSE(exer.conexaoOK);
  EXPECT_TRUE(exer.caminhoConexaoPorCidade.isEmpty());
  EXPECT_FALSE(QFile::exists(pasta + QStringLiteral("EXER.FDB")));
}

TEST_F(RegistrosTest, CityRegisteredTwiceKeepsOneRowWithTheFirstLog) {
  semRede();
  ini(QStringLiteral("KALO_CIDADES"), QStringLiteral("Usa"), QStringLiteral("S"));
  // The accents and the apostrophe check that the name goes through the write and the read
  // unchanged.
  const QString nome = QStringLiteral("Santa Bárbara D'Oeste");
  {
    TdmCidades cidades(ctx);
    cidades.conexaoCIDADES();
    ASSERT_TRUE(cidades.conexaoOK);
    // The surrounding blanks must not be stored: the row read back has to begin with the bare
    // name, and the second registration, without blanks, has to match it.
    ASSERT_TRUE(cidades.salvaNoBancoCIDADES(QStringLiteral("  ") + nome + QStringLiteral(" "), false));
    EXPECT_EQ(cidades.Erros, 0);
  }
  const QStringList primeira =
      linhas(QStringLiteral("CIDADES.FDB"), QStringLiteral("SELECT NOME, LOG FROM CIDADES"));
  ASSERT_EQ(primeira.size(), 1);
  EXPECT_TRUE(primeira[0].startsWith(nome + u'|'));
  EXPECT_GT(primeira[0].size(), nome.size() + 1) << "the log text names machine, user and time";
  {
    // Mark the stored log, so the second registration is seen not to touch it.
    TFDConnection c;
    c.Params.Database = pasta + QStringLiteral("CIDADES.FDB");
    c.Params.UserName = QStringLiteral("SYSDBA");
    c.Open();
    c.ExecSQL(QStringLiteral("UPDATE CIDADES SET LOG = 'PRIMEIRO'"));
  }
  // A new module on the file that already exists: it must open the database and keep its contents,
  // or the marked log would be lost.
  TdmCidades cidades(ctx);
  cidades.conexaoCIDADES();
  ASSERT_TRUE(cidades.salvaNoBancoCIDADES(nome, false));
  EXPECT_EQ(linhas(QStringLiteral("CIDADES.FDB"), QStringLiteral("SELECT NOME, LOG FROM CIDADES")),
            QStringList{nome + QStringLiteral("|PRIMEIRO")});

  ASSERT_TRUE(cidades.salvaNoBancoCIDADES(QStringLiteral("Outra"), false));
  // With true as the second argument the same method removes the city instead of registering it,
  // so only "Outra" is left.
  ASSERT_TRUE(cidades.salvaNoBancoCIDADES(nome, true));
  EXPECT_EQ(linhas(QStringLiteral("CIDADES.FDB"), QStringLiteral("SELECT NOME FROM CIDADES")),
            QStringList{"Outra"});
  ASSERT_TRUE(cidades.apagarCidadesDoBanco());
  EXPECT_TRUE(linhas(QStringLiteral("CIDADES.FDB"), QStringLiteral("SELECT NOME FROM CIDADES")).isEmpty());
  EXPECT_TRUE(boxes.boxes().isEmpty());
}

TEST_F(RegistrosTest, RefusedWriteShowsTheErrorBoxAndWritesNothing) {
  semRede();
  ini(QStringLiteral("KALO_CIDADES"), QStringLiteral("Usa"), QStringLiteral("S"));
  TdmCidades cidades(ctx);
  cidades.conexaoCIDADES();
  ASSERT_TRUE(cidades.conexaoOK);
  // The length of 251 characters is what gets this name refused.
  EXPECT_FALSE(cidades.salvaNoBancoCIDADES(QString(251, u'X'), false));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_EQ(boxes.boxes()[0].Type, TMsgDlgType::mtError);
  EXPECT_TRUE(boxes.boxes()[0].Text.startsWith(QStringLiteral("Erro: ")));
  EXPECT_TRUE(boxes.boxes()[0].Text.endsWith(QStringLiteral("\r\rOperação Cancelada!")));
  // The failed write must end its transaction, or the connection would stay inside it for the next
  // operation.
  EXPECT_FALSE(cidades.conCIDADES.InTransaction());
  EXPECT_TRUE(linhas(QStringLiteral("CIDADES.FDB"), QStringLiteral("SELECT NOME FROM CIDADES")).isEmpty());

  TdmExer exer(ctx);
  exer.conexaoEXER();
  ASSERT_TRUE(exer.conexaoOK);
  EXPECT_FALSE(exer.salvaNoBancoEXER(QStringLiteral("20250"), false));
  // The recorder still holds the city's box, so the exercise error is the second one, at index 1.
  ASSERT_EQ(boxes.boxes().size(), 2);
  EXPECT_TRUE(boxes.boxes()[1].Text.startsWith(QStringLiteral("O seguinte erro ocorreu:")));
}

TEST_F(RegistrosTest, YearsFromTheRegistryLeaveOutTheYearOfReference) {
  semRede();
  TdmExer exer(ctx);
  exer.conexaoEXER();
  ASSERT_TRUE(exer.conexaoOK);
  // The repeated 2023 is accepted with true but adds no second row, as the three years read back
  // show.
  for (const char* ano : {"2025", "2023", "2024", "2023"})
    ASSERT_TRUE(exer.salvaNoBancoEXER(QString::fromLatin1(ano), false));
  EXPECT_EQ(linhas(QStringLiteral("EXER.FDB"), QStringLiteral("SELECT ANO FROM EXERCICIO ORDER BY ANO")),
            (QStringList{"2023", "2024", "2025"}));
  // Folders that the registry does not know are not looked at.
  QDir().mkpath(pasta + QStringLiteral("ARQ2019"));

  // The leftover entry shows that DirReList empties the list before filling it.
  QStringList anos{"velho"};
  exer.DirReList(pasta + QStringLiteral("ARQ*"), anos, false);
  EXPECT_EQ(anos, (QStringList{"2023", "2024"}));
  // The last argument decides whether the year of reference, 2025 from KALO.INI, is listed too.
  exer.DirReList(pasta + QStringLiteral("ARQ*"), anos, true);
  EXPECT_EQ(anos, (QStringList{"2023", "2024", "2025"}));
  // Takes the place of the year from KALO.INI as the year of reference, so 2023 drops out and 2025
  // is listed.
  exer._ExercicioAtual = QStringLiteral("2023");
  exer.DirReList(pasta + QStringLiteral("ARQ*"), anos, false);
  EXPECT_EQ(anos, (QStringList{"2024", "2025"}));
}

TEST_F(RegistrosTest, YearsFromTheFoldersWhenTheRegistryIsEmpty) {
  semRede();
  // Only 2024 and 2023 may be listed: 2025 is the year of reference, and the last two names do not
  // begin with ARQ. They are created out of order, while the result is ascending.
  for (const char* d : {"ARQ2024", "ARQ2023", "arq2025", ".ARQ2020", "DADOS2021"})
    QDir().mkpath(pasta + QString::fromLatin1(d));
  // An archive named like a folder must not bring 2024 into the list a second time.
  QFile zip(pasta + QStringLiteral("ARQ2024.ZIP"));
  ASSERT_TRUE(zip.open(QIODevice::WriteOnly));
  zip.close();
  TdmExer exer(ctx);
  QStringList anos;
  // Not yet connected: DirReList connects (and creates the empty registry).
  exer.DirReList(pasta + QStringLiteral("*"), anos, false);
  EXPECT_TRUE(exer.conexaoOK);
  EXPECT_EQ(anos, (QStringList{"2023", "2024"}));
}

TEST_F(RegistrosTest, YearsFromTheDatabasesThatOpenWhenNothingElseKnowsThem) {
  // No registry (no switch) and no ARQ folder under the mask: the databases
  // around the year of reference are tried.
  QDir().mkpath(pasta + QStringLiteral("vazia"));
  // Counted from the year of reference 2025, 2022 lies three years back and 2036 eleven years
  // ahead, one more than the search covers.
  for (const char* ano : {"2022", "2025", "2036"}) {
    const QString dir = pasta + QStringLiteral("ARQ") + QString::fromLatin1(ano);
    QDir().mkpath(dir);
    auto db = TestDatabase::empty();
    // The database is expected at a fixed place for each year, for example ARQ2022/KALO2022.FDB.
    // The copy is made while db is alive, since db ends with each pass of the loop.
    ASSERT_TRUE(QFile::copy(
        db->path(), dir + QStringLiteral("/KALO") + QString::fromLatin1(ano) + QStringLiteral(".FDB")));
  }
  TdmExer exer(ctx);
  QStringList anos;
  exer.DirReList(pasta + QStringLiteral("vazia/*"), anos, false);
  EXPECT_EQ(anos, QStringList{"2022"}) << "2025 is the year of reference, 2036 is beyond ten years";
  exer.DirReList(pasta + QStringLiteral("vazia/*"), anos, true);
  EXPECT_EQ(anos, (QStringList{"2022", "2025"}));
}

// The separator follows the path's own style: a path with backslashes gets a backslash and one
// with slashes a slash, even after a drive letter as in "srv:C:/KALO". Blanks around the path are
// removed, a separator already there is not doubled, and an empty path becomes a single backslash.
TEST(getBarraTest, AddsTheSeparatorOfThePath) {
  const struct {
    const char* in;
    const char* out;
  } casos[] = {
      {"C:\\DADOS", "C:\\DADOS\\"},   {"/dados", "/dados/"},           {"  /dados/ ", "/dados/"},
      {"C:\\DADOS\\", "C:\\DADOS\\"}, {"srv:C:/KALO", "srv:C:/KALO/"}, {"", "\\"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(TdmExer::getBarra(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

}  // namespace
