// The reason of a database failure as the accountant reads it: Portuguese,
// chosen by the GDS codes, with the client's English text kept apart.
#include "core/services/FalhaFirebird.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/data/FirebirdError.h"
#include "core/services/RotinasProcesso.h"

namespace {

// One row of the table. The codes and the client's text in original go in; motivo is the
// Portuguese reason expected out, and original is expected back as well. nome becomes part of the
// generated test's name, so it has to be unique among the rows and hold only letters, digits or
// underscores.
struct Caso {
  const char* nome;
  QVector<long> codigos;
  const char* original;
  const char* motivo;
};

// Adds no state of its own: each row of the suite below becomes a separate test, so one wrong
// reason does not hide the results of the others.
class FalhaFirebirdCasos : public ::testing::TestWithParam<Caso> {};

// Builds the exception by hand from a row, so the choice of the reason is tested without a server
// or a database file.
TEST_P(FalhaFirebirdCasos, PortugueseReasonAndTheOriginalApart) {
  const Caso& c = GetParam();
  // The last argument is the same for each row, so a difference in the reason can come only from
  // the codes or from the text.
  const EFDDBEngineException e(QString::fromUtf8(c.original), c.codigos, -902);
  const TFalhaFirebird f = DescreveFalhaFirebird(e);
  EXPECT_EQ(f.Motivo, QString::fromUtf8(c.motivo));
  // The client's text has to come back whole, with its line breaks and the "-" lines, whatever
  // reason was chosen.
  EXPECT_EQ(f.Original, QString::fromUtf8(c.original));
}

// The codes alone do not settle the reason. The pair 335544344 and 335544734 stands for a missing
// file, a cut file and a file in use; 335544352 stands for a read-only file and for a missing
// right. Those rows differ only in the English text, so a change to how the text is matched can
// swap their reasons. A code that is not recognised ends up as a number inside the reason, as with
// 335544999.
INSTANTIATE_TEST_SUITE_P(
    Codigos, FalhaFirebirdCasos,
    ::testing::Values(
        Caso{"ArquivoInexistente",
             {335544344, 335544734},
             "I/O error during \"open\" operation for file \"/dados/KALO2025.FDB\"\n-Error while trying to "
             "open file\n"
             "-No such file or directory",
             "o arquivo não existe nesse caminho"},
        Caso{"SemPermissao",
             {335544344},
             "I/O error during \"open\" operation for file \"/dados/KALO2025.FDB\"\n-Permission denied",
             "sem permissão de acesso ao arquivo"},
        Caso{"ServidorNaoResponde",
             {335544721},
             "Unable to complete network request to host \"srv\".\n-Failed to establish a connection.",
             "o servidor de banco de dados não respondeu (servidor desligado, nome ou porta incorretos)"},
        Caso{"SenhaRecusada",
             {335544472},
             "Your user name and password are not defined. Ask your database administrator to set up a "
             "Firebird login.",
             "usuário ou senha do banco de dados recusados (verifique a senha da instalação)"},
        Caso{"ArquivoQueNaoEBase",
             {335544323},
             "file /dados/KALO2025.FDB is not a valid database",
             "o arquivo não é uma base de dados Firebird válida ou está danificado"},
        // A code further down the vector is still recognised.
        Caso{"CodigoNoMeioDoVetor",
             {335544000, 335544721},
             "x\nUnable to complete network request to host",
             "o servidor de banco de dados não respondeu (servidor desligado, nome ou porta incorretos)"},
        // A file the account may not write: the engine opens it read-only
        // and refuses the attachment for writing.
        Caso{"ArquivoSomenteLeitura",
             {335544352},
             "no permission for read-write access to database /dados/KALO2025.FDB",
             "o arquivo da base de dados está somente leitura"},
        Caso{"ContaSemDireito",
             {335544352},
             "no permission for SELECT access to TABLE CADCLI",
             "o usuário do banco de dados não tem permissão de acesso"},
        Caso{"PaginasDanificadas",
             {335545043},
             "Missing crypt plugin, but page appears encrypted",
             "o arquivo da base de dados está danificado"},
        Caso{"ArquivoCortado",
             {335544344, 335544734},
             "I/O error during \"read\" operation for file \"/dados/KALO2025.FDB\"\n-File size is less than "
             "expected",
             "o arquivo da base de dados está danificado"},
        Caso{"EmUsoPorOutraInstancia",
             {335544344, 335544734},
             "I/O error during \"lock\" operation for file \"KALO2025.FDB\"\n-Database already opened with "
             "engine instance, incompatible with current",
             "o arquivo da base de dados está em uso por outro programa"},
        Caso{"CodigoDesconhecido",
             {335544999},
             "something else went wrong",
             "erro do banco de dados (código 335544999)"}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nome); });

// An EDatabaseError raised with the program's own text carries no GDS codes. Its message becomes
// the reason as it stands, and Original stays empty because there is no English text to keep
// apart.
TEST(FalhaFirebird, TheProgramsOwnErrorsAreAlreadyPortuguese) {
  const TFalhaFirebird f = DescreveFalhaFirebird(EDatabaseError(QStringLiteral("Caminho Inválido!")));
  EXPECT_EQ(f.Motivo, QStringLiteral("Caminho Inválido!"));
  EXPECT_TRUE(f.Original.isEmpty());
}

// Goes through a real attachment attempt, so the codes and the text come from the client library
// and not from a table row.
TEST(FalhaFirebird, TheTrialConnectionTellsWhereAndWhy) {
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  // The folder exists but the file is never created, which leaves the missing file as the cause of
  // the failure.
  const QString arquivo = pasta.filePath(QStringLiteral("KALO2031.FDB"));
  TFalhaConexao f;
  // The result only says that the connection failed; the place, the reason and the original text
  // come back through the pointer.
  EXPECT_FALSE(TestaConexaoCaminho(arquivo, &f));
  EXPECT_EQ(f.Local, arquivo);
  EXPECT_EQ(f.Motivo, QStringLiteral("o arquivo não existe nesse caminho"));
  EXPECT_FALSE(f.Original.isEmpty());  // the engine's own words, for the detail and the log
}

}  // namespace
