// Global exception handler: the box of each error text and status code, and
// the reconnect of a lost main connection with the tag protocol.
#include "core/data/DmAmbiente.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/EConvertError.h"
#include "core/services/KaloApplication.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Shared by the messages for a missing field, table and column. The message for a changed field
// type names another menu entry and so spells out its own text.
const QString kComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");

// One row of the table: class, text and code go in, and the rest is the box expected. Where
// `mostra` is false, the fields after it are not compared.
struct Caso {
  const char* nome;
  TClasseErro classe;
  QString texto;
  long codigo;
  bool mostra;
  QString esperado;
  QString titulo;
  TMsgDlgType tipo;
  TReconexao reconexao;
};

const QString kAt = QStringLiteral("Atenção");
const QString kEstr = QStringLiteral("ERRO DE ESTRUTURA");
constexpr auto kInfo = TMsgDlgType::mtInformation;
constexpr auto kNenhuma = TReconexao::Nenhuma;

// Several texts fit more than one rule, so the rows also fix the order of the rules. A text with
// both `must have a value` and `not a valid date` gets the date message, and `Key violation` has
// one message when it is the whole text and another when a full stop follows.
std::vector<Caso> casos() {
  // FireDAC and the general database class share rules but part in two places: the vendor library
  // message belongs to FireDAC alone, and a lost connection asks for a different kind of
  // reconnect.
  const auto F = TClasseErro::FireDAC;
  // A database text that fits no rule is shown unchanged, as the vendor library row of this class
  // shows, and an empty text gives no box.
  const auto B = TClasseErro::BancoDados;
  const auto O = TClasseErro::Outra;
  // InterBase errors go by number instead of text: 335544665 replaces the text, 335544706 puts its
  // message before it, and a number without an entry shows nothing. The range row shows how values
  // are carried over: `'150'`, 0 and 100 are taken from the text, and `PercConsumo` becomes
  // `Percentual de Consumo`.
  return {
      {"field not found of a query", F, QStringLiteral("qrTeste: Field 'VALOR' not found"), 0, true,
       QStringLiteral("O Campo \"VALOR\" não foi encontrado na tabela qrTeste!! \rAtualize a estrutura dos "
                      "arquivos!!!\r") +
           kComo +
           QStringLiteral("\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"TABDEF\" pelo "
                          "\"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site."),
       kEstr, kInfo, kNenhuma},
      {"field of another type, without closing apostrophe", B,
       QStringLiteral("cds: Field 'SALDO is not of the expected type"), 0, true,
       QStringLiteral("O Tipo do Campo \"SALDO is not of the expected type\" foi modificado !!  \rAtualize a "
                      "estrutura dos arquivos!!!\r"
                      "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
                      "\"Correção da Estrutura\"!!!"
                      "\r\rCaso a atualização não resolver o problema, atualize a \"Definição das tabelas\" "
                      "pela internet no site."),
       kEstr, kInfo, kNenhuma},
      {"exact key violation", F, QStringLiteral("Key violation"), 0, true,
       QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"), kAt,
       TMsgDlgType::mtWarning, kNenhuma},
      {"key violation inside a text", F, QStringLiteral("Key violation."), 0, true,
       QStringLiteral("Violação de chave primária! Código já existe! Verifique! \rKey violation."), kAt,
       kInfo, kNenhuma},
      {"date rule comes before the required rule", F,
       QStringLiteral("Field 'DATA' must have a value, not a valid date"), 0, true,
       QStringLiteral("Data inválida, favor redigitá-la."), kAt, kInfo, kNenhuma},
      {"required field", B, QStringLiteral("Field 'NOME' must have a value"), 0, true,
       QStringLiteral("O Campo 'NOME' deve ser preenchido!!"), kAt, kInfo, kNenhuma},
      {"required value", B, QStringLiteral("Field value required. Field: CONTA"), 0, true,
       QStringLiteral("O Campo CONTA deve ser preenchido!!"), kAt, kInfo, kNenhuma},
      {"range of a percentage", B,
       QStringLiteral("'150' is not a valid value for field 'PercConsumo'. The allowed range is 0 to 100"), 0,
       true,
       QStringLiteral("O Valor Informado de: <'150'%> é Inválido!!  O Valor do Campo  <Percentual de "
                      "Consumo>  deve estar entre  <0>  e  <100%>"),
       kAt, kInfo, kNenhuma},
      {"vendor library only for the FireDAC class", B,
       QStringLiteral("Cannot load vendor library [architecture]"), 0, true,
       QStringLiteral("Cannot load vendor library [architecture]"), kAt, kInfo, kNenhuma},
      {"vendor library", F, QStringLiteral("Cannot load vendor library [architecture]"), 0, true,
       QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de mesma "
                      "versão e 32 bits (x86).\r\r"
                      "Cannot load vendor library [architecture]"),
       kAt, TMsgDlgType::mtError, kNenhuma},
      {"lost connection of a FireDAC query", F,
       QStringLiteral("Unable to complete network request to host \"srv\"."), 0, true,
       QStringLiteral(
           "FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete network request to host \"srv\"."),
       kAt, kInfo, TReconexao::FireDAC},
      {"lost connection of another database class", B, QStringLiteral("unable to complete network request"),
       0, true, QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!unable to complete network request"), kAt,
       kInfo, TReconexao::OutroBanco},
      {"empty database text shows nothing", F, QString(), 0, false, QString(), kAt, kInfo, kNenhuma},
      {"table unknown", O, QStringLiteral("Table unknown\nFICHAS\nAt line 1"), 0, true,
       QStringLiteral("A Tabela \"FICHAS\" não foi encontrada no banco de dados !! \rAtualize a estrutura "
                      "dos arquivos!!!\r") +
           kComo +
           QStringLiteral("\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"TABDEF\" pelo "
                          "atualizador automático ou pela internet no site. "),
       kEstr, kInfo, kNenhuma},
      {"column unknown", O, QStringLiteral("Column unknown\nVALOR_X\nAt line 1"), 0, true,
       QStringLiteral(
           "O Campo \"VALOR_X\" não foi encontrado na tabela !! \rAtualize a estrutura dos arquivos!!!\r") +
           kComo +
           QStringLiteral("\r\rCaso a atualização não resolver o problema, atualize a \"Definição das "
                          "tabelas\"-\"TABDEF\" através do "
                          "módulo \"atualizador automático via internet\" ou pelo site."),
       kEstr, kInfo, kNenhuma},
      {"other exception, lost connection", O, QStringLiteral("Unable to complete"), 0, true,
       QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Unable to complete"), kAt, kInfo,
       TReconexao::OutraExcecao},
      {"other exception", O, QStringLiteral("boom"), 0, true,
       QStringLiteral("O seguinte erro ocorreu...\rErro:boom"), kAt, kInfo, kNenhuma},
      {"conversion", TClasseErro::Conversao, QStringLiteral("'x' não é um valor inteiro válido"), 0, true,
       QStringLiteral("Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa "
                      "permitida! O seguinte Erro "
                      "Ocorreu:'x' não é um valor inteiro válido"),
       kAt, kInfo, kNenhuma},
      {"InterBase duplicate key", TClasseErro::InterBase, QStringLiteral("x"), 335544665, true,
       QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado"), kAt, kInfo, kNenhuma},
      {"InterBase code with text", TClasseErro::InterBase, QStringLiteral("[srv]"), 335544706, true,
       QStringLiteral("O Nome do Servidor não foi Encontrado [srv]"), kAt, kInfo, kNenhuma},
      {"InterBase code not in the table", TClasseErro::InterBase, QStringLiteral("x"), 335544000, false,
       QString(), kAt, kInfo, kNenhuma},
  };
}

TEST(AppExceptionTranslation, TableOfErrorsToBoxes) {
  for (const Caso& c : casos()) {
    TErroTraduzivel e;
    e.Classe = c.classe;
    e.Texto = c.texto;
    e.CodigoIB = c.codigo;
    const TCaixaErro r = TraduzExcecao(e);
    // Adds the name of the case to a failure, since each check in the loop has the same position
    // in the source.
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(r.Mostra, c.mostra);
    // An error without a box has no text, title or icon worth comparing.
    if (!c.mostra) continue;
    // Compared as standard strings so that a failure prints readable text.
    EXPECT_EQ(r.Texto.toStdString(), c.esperado.toStdString());
    EXPECT_EQ(r.Titulo, c.titulo);
    EXPECT_EQ(r.Tipo, c.tipo);
    EXPECT_EQ(r.Reconexao, c.reconexao);
  }
}

// The class comes from the C++ type of the exception: the same text `x` ends up in different
// classes. It then decides which rules of the table apply.
TEST(AppExceptionTranslation, ClassesOfCaughtErrors) {
  EXPECT_EQ(ClassificaExcecao(EFDDBEngineException(QStringLiteral("x"), {335544856}, -902)).Classe,
            TClasseErro::FireDAC);
  // This text lacks the `Unable to complete` words of the lost connection rows in the table, so
  // the loss has to be carried by the flag.
  EXPECT_TRUE(
      ClassificaExcecao(EFDDBEngineException(QStringLiteral("connection shutdown"), {335544856}, -902))
          .ConexaoPerdida);
  EXPECT_EQ(ClassificaExcecao(EDatabaseError(QStringLiteral("x"))).Classe, TClasseErro::BancoDados);
  // Errors in converting field data join the conversion class and not the database class, so they
  // get the message about an invalid date or number.
  EXPECT_EQ(ClassificaExcecao(EDataConversion(QStringLiteral("x"))).Classe, TClasseErro::Conversao);
  EXPECT_EQ(ClassificaExcecao(EConvertError(QStringLiteral("x"))).Classe, TClasseErro::Conversao);
  // The number must survive the classification, because the InterBase messages are chosen by it.
  EXPECT_EQ(ClassificaExcecao(EIBInterBaseError(335544665, QStringLiteral("x"))).CodigoIB, 335544665);
  // Standard exceptions of no special type end in the class for all the rest, which still
  // recognises a lost connection by its text.
  EXPECT_EQ(ClassificaExcecao(std::runtime_error("x")).Classe, TClasseErro::Outra);
  // A cut attachment ("connection shutdown") is treated as a lost connection.
  const TCaixaErro c = TraduzExcecao(
      ClassificaExcecao(EFDDBEngineException(QStringLiteral("connection shutdown"), {335544856}, -902)));
  EXPECT_EQ(c.Reconexao, TReconexao::FireDAC);
}

class ReconnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before `instance()`, which is expected to give a handler once one is installed.
    InstalaTratadorExcecao();
    handler = TfrmAppException::instance();
    ASSERT_NE(handler, nullptr);
    db = TestDatabase::exercise();
    conexao.Params = db->params(false);
    // Notes the tag at the moment of each connection attempt. Looking at it afterwards would not
    // show what value was in force during the attempt.
    conexao.BeforeConnect = [this](TFDConnection& c) { tagsVistas << c.Tag; };
    conexao.Open();
    // The opening above has already left its own tag in the list. It is dropped so that the list
    // holds just the attempts of the handler.
    tagsVistas.clear();
    // The handler asks for the main connection through this function when an error arrives, so a
    // test can put its own connection in place.
    handler->ConexaoPrincipal = [this] { return &conexao; };
  }
  void TearDown() override {
    // The handler outlives the test, while the connection is a member and is destroyed with it.
    // Without this reset a later error would reach a dead object. The check is needed because a
    // failed assertion in the set-up still leads here.
    if (handler) handler->ConexaoPrincipal = [] { return static_cast<TFDConnection*>(nullptr); };
  }
  TfrmAppException* handler = nullptr;
  // Declared before the connection, so the connection is destroyed while its database still
  // exists.
  std::unique_ptr<TestDatabase> db;
  TFDConnection conexao;
  QList<int> tagsVistas;
  MessageRecorder boxes;
};

TEST_F(ReconnectTest, LostFireDACConnectionReconnectsWithTagOneWithoutParameterBox) {
  // The connection is in fact open. The handler acts on the exception it is given, so no real loss
  // is needed to see the reconnect.
  handler->AppException(
      EFDDBEngineException(QStringLiteral("Unable to complete network request to host"), {335544721}, -902));
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes()[0].Text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")));
  // The database's English words go to the detail; the box gives the reason in Portuguese.
  EXPECT_EQ(
      boxes.boxes()[0].Text,
      QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!Motivo: o servidor de banco de dados não respondeu "
                     "(servidor desligado, nome ou porta incorretos)."));
  EXPECT_EQ(boxes.boxes()[0].Detail, QStringLiteral("Unable to complete network request to host"));
  // Exactly one attempt was made, and the tag was 1 while it ran. Together with the single box
  // above, this separates the FireDAC road from the one with tag 33, which also shows the
  // parameters.
  EXPECT_EQ(tagsVistas, QList<int>{1});
  EXPECT_TRUE(conexao.Connected());
}

TEST_F(ReconnectTest, OtherExceptionShowsHiddenParametersAndReconnectsWithTag33) {
  // A known password gives the last check on the text something to look for.
  conexao.Params.Password = QStringLiteral("segredo");
  handler->AppException(std::runtime_error("Unable to complete the request"));
  // The error comes first and the connection parameters second. A plain exception takes this
  // longer road although its text is close to that of the FireDAC error.
  ASSERT_EQ(boxes.boxes().size(), 2);
  const QString parametros = boxes.boxes()[1].Text;
  EXPECT_TRUE(parametros.contains(QStringLiteral("Password=***********")));
  // The user name is masked as well, not just the password.
  EXPECT_TRUE(parametros.contains(QStringLiteral("User_Name=***********")));
  EXPECT_FALSE(parametros.contains(QStringLiteral("segredo")));
  // The list holds one entry, so the reconnect was tried once, with tag 33.
  EXPECT_EQ(tagsVistas, QList<int>{33});
}

// The main data module with a database that cannot be reached.
class AmbienteInacessivel : public IDmAmbiente {
 public:
  // Gives back the default of each setting, so the test does not depend on an INI file of the
  // machine.
  QString LeIni(const QString&, const QString&, const QString& padrao) override { return padrao; }
  QString CaminhoBase(const QString&) override { return pasta; }
  // The failing connection test is what makes the database unreachable for the data module.
  bool TestaConexaoBase(const QString&, const QString&) override { return false; }
  QString SenhaBanco() override { return {}; }
  // Reports the client library as present, so that its absence cannot be the failure under test.
  bool BibliotecaConexaoPresente() override { return true; }
  // Messages of the data module are collected here, apart from the boxes that the recorder sees.
  // The test expects this list to stay empty.
  void Mensagem(const QString& texto, const QString&, TDmIcone) override { mensagens << texto; }
  bool Pergunta(const QString&, const QString&) override { return false; }
  // Counts the requests to end the program. A failed reconnect must not make one.
  void SolicitaTermino() override { ++terminos; }
  void TrataExcecao(const std::exception&) override {}
  QString pasta;
  QStringList mensagens;
  int terminos = 0;
};

TEST(ReconnectUnreachable, Tag33GivesTheConnectionErrorAndNoNotFoundBox) {
  InstalaTratadorExcecao();
  TfrmAppException* handler = TfrmAppException::instance();
  AmbienteInacessivel ambiente;
  QTemporaryDir vazia;
  // The closing slash is added because the path of a temporary directory comes without one. The
  // folder is empty, so no database can be found in it.
  ambiente.pasta = vazia.path() + u'/';
  Tdm dmTeste(ambiente);
  // The function refers to a local object, so it must be replaced before this test returns.
  handler->ConexaoPrincipal = [&] { return &dmTeste.Conexao; };
  MessageRecorder boxes;
  // The application's road: the reconnect fails, the program goes on with
  // the box of that failure.
  TKaloApplication::TrataErro(std::runtime_error("Unable to complete network request"));
  // Done before the checks: a failed `ASSERT` returns at once, and the handler would be left with
  // a reference to a data module that no longer exists.
  handler->ConexaoPrincipal = [] { return static_cast<TFDConnection*>(nullptr); };
  EXPECT_TRUE(ambiente.mensagens.isEmpty());
  EXPECT_EQ(ambiente.terminos, 0);
  // The reconnect must not turn into a search for the database file: a box about a missing base
  // would hide the real reason, the failed connection.
  for (const auto& b : boxes.boxes()) EXPECT_FALSE(b.Text.contains(QStringLiteral("não encontrada")));
  ASSERT_EQ(boxes.boxes().size(), 3);  // the failure, the parameters, the connection error
  EXPECT_FALSE(dmTeste.Conexao.Connected());
}

// The attachment is cut from a second connection (embedded, and through the
// server when the run has one); the next statement fails, the handler
// reconnects and the statement after works.
class CutAttachment : public ::testing::TestWithParam<bool> {};

TEST_P(CutAttachment, IsReconnectedAndTheNextActionWorks) {
  const bool servidor = GetParam();
  // Just the server run can be skipped. It needs both a server and the administrator's password,
  // because cutting the attachment of another user takes that right.
  if (servidor &&
      (!TestDatabase::serverAvailable() || qEnvironmentVariable("KALO_FB_ADMIN_PASSWORD").isEmpty()))
    GTEST_SKIP() << "no Firebird server for this run (KALO_TEST_SERVER unset)";
  InstalaTratadorExcecao();
  TfrmAppException* handler = TfrmAppException::instance();
  auto db = TestDatabase::exercise();
  auto principal = db->connect(servidor);
  handler->ConexaoPrincipal = [&] { return principal.get(); };
  MessageRecorder boxes;
  // Kept outside the block, since the second connection needs it to find the attachment to cut.
  qint64 id = 0;
  {
    TFDQuery q(principal.get());
    // Asks the connection for its own attachment number. The block closes the query before the
    // cut, so no open cursor is left on the attachment that is about to go.
    q.Open(QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"));
    id = q.Fields(0).AsLargeInt();
  }
  {
    // Cutting another attachment takes the administrator through the server.
    TFDConnection dono;
    // A separate connection is used, so that the main one learns of the loss at its next
    // statement, as it would in daily use.
    dono.Params = db->params(servidor);
    if (servidor) {
      dono.Params.UserName = QStringLiteral("SYSDBA");
      dono.Params.Password = qEnvironmentVariable("KALO_FB_ADMIN_PASSWORD");
    }
    dono.Open();
    TFDQuery corta(&dono);
    // In Firebird, deleting a row of this monitoring table disconnects that attachment. The number
    // is bound as a parameter, so just the one read above is cut.
    corta.setSQL(QStringLiteral("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = :ID"));
    corta.ParamByName(QStringLiteral("ID")).setAsLargeInt(id);
    corta.ExecSQL();
  }
  bool falhou = false;
  try {
    TFDQuery q(principal.get());
    // The first statement after the cut is where the loss shows. It is expected to throw, and
    // `falhou` proves that it did; without that check the test could pass with nothing cut.
    q.Open(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
  } catch (const std::exception& e) {
    falhou = true;
    // Called inside the catch block, as the application does it: the error is shown and the same
    // connection object is opened again.
    TKaloApplication::TrataErro(e);
  }
  // Comes before the assertions, because each of them can leave the test while the handler still
  // refers to the local connection.
  handler->ConexaoPrincipal = [] { return static_cast<TFDConnection*>(nullptr); };
  ASSERT_TRUE(falhou);
  // One box means the FireDAC road was taken: the road with tag 33 would have added the connection
  // parameters.
  ASSERT_EQ(boxes.boxes().size(), 1);
  EXPECT_TRUE(boxes.boxes()[0].Text.startsWith(QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!")))
      << boxes.boxes()[0].Text.toStdString();
  // Uses the same connection object as before, now with a new attachment. The failed statement is
  // not repeated for the user; the next one works.
  TFDQuery depois(principal.get());
  depois.Open(QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
  // The system table read here holds one row, so reaching the end at once would mean that the
  // query brought nothing back.
  EXPECT_FALSE(depois.Eof());
  depois.Close();
}

// False runs embedded and true through the server. The function gives each run a readable name,
// which must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Modes, CutAttachment, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& i) {
                           return i.param ? "Server" : "Embedded";
                         });

}  // namespace
