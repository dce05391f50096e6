// Module hand-off against the stand-in main program: each refusal shows its
// boxes in order, a good answer fills the session values.
#include "app/JXQRegistro.h"
#include "app/TfrmJXQModulo.h"
#include "core/ui/TEvCriptografa.h"
#include "tests/support/MessageRecorder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both sides must hold the same key and the same four-symbol string: config() gives them to the
// module and Principal puts them in the child's environment. The key is 18 letters and digits. The
// configuration tests below swap its last character for a hyphen and expect a refusal.
const QString kChave = QStringLiteral("AB12CD34EF56GH78IJ");
const QString kCripto = QStringLiteral("#!%&");
const QString kSoPrincipal = QString::fromUtf8(TfrmJXQModulo::kMsgSoPrincipal);
const QString kEntre = QString::fromUtf8(TfrmJXQModulo::kMsgEntreUsuario);
const QString kSemPermissao = QString::fromUtf8(TfrmJXQModulo::kMsgSemPermissao);

// The process id keeps test programs running side by side apart, and the counter keeps the calls
// inside one program apart. A name just returned therefore has no listener until a Principal is
// started on it.
QString nomeServidor() {
  static int n = 0;
  return QStringLiteral("kalo-teste-%1-%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

// The good configuration that the tests start from. Each test changes only the field it is about,
// so a refusal can be traced to that field. Instalacao stays at its default except in the test of
// two installations.
TConfigModulo config(const QString& servidor) {
  TConfigModulo c;
  c.ChaveVerificacao = kChave;
  c.ChaveCripto = kCripto;
  c.Servidor = servidor;
  c.TempoLimiteMs = 3000;
  return c;
}

// Owns the child process that plays the main program. The constructor returns after the child has
// reported that it is ready, so a module built next finds it listening, and the destructor ends
// the child with the scope.
class Principal {
 public:
  // The default argument is evaluated at each call, so every Principal gets its own name unless
  // the test passes one to share.
  explicit Principal(const QStringList& args, const QString& servidor = nomeServidor())
      : servidor_(servidor) {
    // The keys go only into the child's copy of the environment. This process stays untouched,
    // which matters because LeConfigModulo reads the same variables here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KALO_MODULO_CHAVE"), kChave);
    env.insert(QStringLiteral("KALO_MODULO_CRIPTO"), kCripto);
    proc_.setProcessEnvironment(env);
    proc_.start(QStringLiteral(KALO_PRINCIPAL_EXE),
                QStringList{QStringLiteral("--servidor"), servidor_} + args);
    EXPECT_TRUE(proc_.waitForStarted(10000));
    while (!proc_.canReadLine() && proc_.state() == QProcess::Running) proc_.waitForReadyRead(200);
    // The loop above ends on a full line or on the end of the process. A child that died early
    // leaves an empty line, which fails here and not later as a puzzling refusal.
    EXPECT_EQ(proc_.readLine().trimmed(), QByteArray("pronto"));
  }
  ~Principal() {
    // kill() only asks for the end; the wait lets the process finish before proc_ is destroyed.
    proc_.kill();
    proc_.waitForFinished(5000);
  }
  const QString& servidor() const { return servidor_; }

 private:
  QString servidor_;
  QProcess proc_;
};

struct CasoRecusa {
  const char* nome;
  QStringList args;
  bool semPrincipal;
  QStringList caixas;
};

class Recusa : public ::testing::TestWithParam<CasoRecusa> {};

TEST_P(Recusa, CaixasEmOrdemERecusa) {
  const CasoRecusa& c = GetParam();
  std::unique_ptr<Principal> p;
  // Used as it stands only when no main program is started: nobody listens on this fresh name.
  // Otherwise it is replaced by the name of the running one.
  QString servidor = nomeServidor();
  if (!c.semPrincipal) {
    p = std::make_unique<Principal>(c.args);
    servidor = p->servidor();
  }
  TConfigModulo cfg = config(servidor);
  // The silent program never answers, so this case lasts as long as the time limit; 300 ms keeps
  // it short.
  if (c.args.contains(QStringLiteral("--silencio"))) cfg.TempoLimiteMs = 300;
  // The recorder comes before the module so that boxes shown while the module is being built are
  // caught too.
  MessageRecorder rec;
  TfrmJXQModulo m(cfg, false);
  EXPECT_FALSE(m.MODULO_LIBERADO());
  EXPECT_EQ(rec.texts(), c.caixas);
  for (const TMessageRequest& b : rec.boxes()) {
    EXPECT_EQ(b.Caption, QStringLiteral("Atenção"));
    EXPECT_EQ(b.Type, TMsgDlgType::mtWarning);
    EXPECT_EQ(b.Buttons, static_cast<TMsgDlgButtons>(mbOK));
  }
}

// The expected boxes fall into three groups. A main program that is absent or does not prove
// itself gives kSoPrincipal first; a login mark of "F", "S" or nothing gives kEntre first; a
// denied permission, or an answer that is missing, late or short, gives kSemPermissao alone. That
// last box closes every row.
INSTANTIATE_TEST_SUITE_P(
    Linhas, Recusa,
    ::testing::Values(
        CasoRecusa{"SemPrincipal", {}, true, {kSoPrincipal, kSemPermissao}},
        CasoRecusa{"VerificacaoErrada",
                   {QStringLiteral("--verificacao-errada")},
                   false,
                   {kSoPrincipal, kSemPermissao}},
        // Echoes every field right but cannot prove that it holds the key.
        CasoRecusa{"SoEcoSemChave", {QStringLiteral("--eco")}, false, {kSoPrincipal, kSemPermissao}},
        CasoRecusa{
            "NaoLogado", {QStringLiteral("--logado"), QStringLiteral("F")}, false, {kEntre, kSemPermissao}},
        CasoRecusa{
            "MarcaLogadoVazia", {QStringLiteral("--logado"), QString()}, false, {kEntre, kSemPermissao}},
        CasoRecusa{"MarcaLogadoDesconhecida",
                   {QStringLiteral("--logado"), QStringLiteral("S")},
                   false,
                   {kEntre, kSemPermissao}},
        CasoRecusa{
            "SemPermissao", {QStringLiteral("--permissao"), QStringLiteral("F")}, false, {kSemPermissao}},
        CasoRecusa{"PermissaoVazia", {QStringLiteral("--permissao"), QString()}, false, {kSemPermissao}},
        CasoRecusa{"FechaSemResposta", {QStringLiteral("--sem-resposta")}, false, {kSemPermissao}},
        CasoRecusa{"NuncaResponde", {QStringLiteral("--silencio")}, false, {kSemPermissao}},
        CasoRecusa{"RegistroCurto", {QStringLiteral("--resposta-curta")}, false, {kSemPermissao}}),
    [](const ::testing::TestParamInfo<CasoRecusa>& i) { return std::string(i.param.nome); });

TEST(TrocaModulo, ConfiguracaoIncompletaDaUmaCaixaQueNomeiaAChave) {
  // A missing or unusable key of [MODULO] stops the hand-off before anything
  // is sent, with one box that names the key.
  Principal p({});
  // Each entry spoils one field of a good configuration. Besides empty values there are a
  // three-character ChaveCripto where four are in use, a server name of one blank, and a negative
  // time limit.
  const std::pair<std::function<void(TConfigModulo&)>, const char*> casos[] = {
      {[](TConfigModulo& c) { c.ChaveCripto.clear(); }, "\"ChaveCripto\""},
      {[](TConfigModulo& c) { c.ChaveCripto = QStringLiteral("abc"); }, "\"ChaveCripto\""},
      {[](TConfigModulo& c) { c.ChaveVerificacao.clear(); }, "\"ChaveVerificacao\""},
      {[](TConfigModulo& c) { c.ChaveVerificacao = QStringLiteral("AB12CD34EF56GH78I-"); },
       "\"ChaveVerificacao\""},
      {[](TConfigModulo& c) { c.Servidor = QStringLiteral(" "); }, "\"Servidor\""},
      {[](TConfigModulo& c) { c.TempoLimiteMs = -1; }, "\"TempoLimite\""},
  };
  // The same running main program is addressed in every round, so the refusal can't come from a
  // missing partner.
  for (const auto& [muda, chave] : casos) {
    TConfigModulo cfg = config(p.servidor());
    muda(cfg);
    MessageRecorder rec;
    TfrmJXQModulo m(cfg, false);
    EXPECT_FALSE(m.MODULO_LIBERADO()) << chave;
    // ASSERT, because the lines below read element 0, which an empty list does not have.
    ASSERT_EQ(rec.texts().size(), 1) << chave;
    EXPECT_TRUE(rec.texts().at(0).startsWith(QStringLiteral("A chave ") + QString::fromUtf8(chave) +
                                             QStringLiteral(" da seção [MODULO] do arquivo KALO.INI ")))
        << rec.texts().at(0).toStdString();
    EXPECT_TRUE(rec.texts().at(0).endsWith(QStringLiteral("\rOperação Cancelada!!!")));
  }
}

TEST(TrocaModulo, RespostaBoaPreencheASessao) {
  Principal p({QStringLiteral("--login"), QStringLiteral("maria"), QStringLiteral("--nome"),
               QStringLiteral("Maria da Silva"), QStringLiteral("--direitos"), QStringLiteral("12345"),
               QStringLiteral("--db"), QStringLiteral("12345")});
  MessageRecorder rec;
  TfrmJXQModulo m(config(p.servidor()), false);
  ASSERT_TRUE(m.MODULO_LIBERADO());
  EXPECT_TRUE(rec.texts().isEmpty());
  const TResultadoModulo& r = m.Resultado();
  EXPECT_EQ(r.Login, QStringLiteral("maria"));
  EXPECT_EQ(r.NomeUsuario, QStringLiteral("Maria da Silva"));
  // "12345" was sent as the rights and three characters arrive. This cut carries no mark, unlike
  // the one of DB.
  EXPECT_EQ(r.Direitos, QStringLiteral("123"));
  // Five digits fill the client-database field (11 hex digits) exactly.
  EXPECT_EQ(r.DB, QStringLiteral("12345"));
  EXPECT_FALSE(r.DBCortado);
  EXPECT_TRUE(r.Aceito && r.Respondido && r.Permitido && r.Logado);
}

TEST(TrocaModulo, BaseLongaDemaisVemMarcadaComoCortada) {
  // Seven digits do not fit: what arrives is not the number that was sent,
  // and the answer says so (the main window refuses it).
  Principal p({QStringLiteral("--db"), QStringLiteral("1234567")});
  MessageRecorder rec;
  TfrmJXQModulo m(config(p.servidor()), false);
  // The hand-off itself still succeeds; the cut shows only in DBCortado, so a caller has to look
  // at both.
  ASSERT_TRUE(m.MODULO_LIBERADO());
  EXPECT_TRUE(m.Resultado().DBCortado);
}

TEST(TrocaModulo, DuasInstalacoesLadoALado) {
  // Two installations of one user, each with its own main program under
  // the same window class name: each module reaches its own.
  QTemporaryDir a, b;
  // Passed to both programs in place of the default, so that only the installation folder tells
  // them apart.
  const QString servidor = nomeServidor();
  Principal pa({QStringLiteral("--instalacao"), a.path(), QStringLiteral("--login"), QStringLiteral("ANA")},
               servidor);
  Principal pb({QStringLiteral("--instalacao"), b.path(), QStringLiteral("--login"), QStringLiteral("BIA")},
               servidor);
  for (const auto& [pasta, login] :
       {std::pair{a.path(), QStringLiteral("ANA")}, std::pair{b.path(), QStringLiteral("BIA")}}) {
    TConfigModulo cfg = config(servidor);
    // LeConfigModulo fills Instalacao with the canonical path of the folder, so the test gives the
    // same form.
    cfg.Instalacao = QFileInfo(pasta).canonicalFilePath();
    MessageRecorder rec;
    TfrmJXQModulo m(cfg, false);
    ASSERT_TRUE(m.MODULO_LIBERADO()) << rec.texts().join(u'\n').toStdString();
    EXPECT_EQ(m.Resultado().Login, login);
  }
  // The socket name depends on the folder as well as on the server name, and it lies in the user's
  // runtime directory.
  EXPECT_NE(NomeSocketModulo(servidor, a.path()), NomeSocketModulo(servidor, b.path()));
  EXPECT_TRUE(NomeSocketModulo(servidor, a.path())
                  .startsWith(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/'));
}

TEST(TrocaModulo, ModoDesenvolvimentoNaoProcuraOPrincipal) {
  MessageRecorder rec;
  // The second argument switches development mode on. No program listens on this fresh name, yet
  // the module is released without a box and with fixed session values.
  TfrmJXQModulo m(config(nomeServidor()), true);
  ASSERT_TRUE(m.MODULO_LIBERADO());
  EXPECT_TRUE(rec.texts().isEmpty());
  EXPECT_EQ(m.Resultado().Login, QStringLiteral("MASTER"));
  EXPECT_EQ(m.Resultado().Direitos, QStringLiteral("1"));
  EXPECT_EQ(m.Resultado().Texto902, QStringLiteral("-1"));
}

TEST(TrocaModulo, OutroUsuarioDoSistemaNaoServe) {
  QLocalServer server;
  const QString nome = nomeServidor();
  ASSERT_TRUE(server.listen(nome));
  QLocalSocket cliente;
  // Both ends belong to this process, so the user at the other end is the current one. The server
  // need not accept: the connection is complete once it is queued.
  cliente.connectToServer(nome);
  ASSERT_TRUE(cliente.waitForConnected(3000));
  EXPECT_TRUE(TfrmJXQModulo::MesmoUsuario(cliente.socketDescriptor(), TfrmJXQModulo::UsuarioAtual()));
  // The same socket compared with another user number must fail, and so must a descriptor that is
  // not a socket.
  EXPECT_FALSE(TfrmJXQModulo::MesmoUsuario(cliente.socketDescriptor(), TfrmJXQModulo::UsuarioAtual() + 1));
  EXPECT_FALSE(TfrmJXQModulo::MesmoUsuario(-1, TfrmJXQModulo::UsuarioAtual()));
}

TEST(RegistrosModulo, CamposComPrefixoDeTamanhoEmHex) {
  const TEvCriptografa cripto(kCripto);
  const QByteArray r = JXQRegistro::MontaPedido(
      {QStringLiteral("42"), kChave + QStringLiteral("42"), QStringLiteral("0")}, cripto);
  // Three fields of one length byte and 100 bytes of room: 3 x 101 = 303, with the length bytes at
  // 0, 101 and 202.
  ASSERT_EQ(r.size(), 303);
  EXPECT_EQ(static_cast<unsigned char>(r.at(0)), 4u);     // "42" -> 4 hex digits
  // The 18 characters of the key and the two of "42" make 20, at two hex digits each.
  EXPECT_EQ(static_cast<unsigned char>(r.at(101)), 40u);  // 20 characters
  EXPECT_EQ(static_cast<unsigned char>(r.at(202)), 2u);
  EXPECT_EQ(r.mid(1, 4), cripto.TextToCriptoHex(QStringLiteral("42")).toLatin1());
  // The unused room is filled with zero bytes: 100 - 4 = 96.
  EXPECT_EQ(r.mid(5, 96), QByteArray(96, '\0'));
  EXPECT_EQ(JXQRegistro::LePedido(r, cripto).Verificacao, kChave + QStringLiteral("42"));

  JXQRegistro::TResposta resp;
  resp.Logado = QStringLiteral("T");
  resp.Permissao = QStringLiteral("T");
  const QByteArray b = JXQRegistro::MontaResposta(resp, cripto);
  ASSERT_EQ(b.size(), 1003);
  EXPECT_EQ(static_cast<unsigned char>(b.at(747)), 2u);
  EXPECT_EQ(static_cast<unsigned char>(b.at(859)), 2u);
  // A record cut inside a field reads only what is there.
  EXPECT_EQ(JXQRegistro::LeResposta(b.left(748), cripto).Logado, QString());

  // The client-database field keeps five characters; a longer number is
  // marked, never read as the digits that happened to fit.
  for (const auto& [db, cortado] :
       {std::pair{QStringLiteral("12345"), false}, std::pair{QStringLiteral("123456"), true},
        std::pair{QStringLiteral("0"), false}}) {
    // Two hex digits per character: five characters take 10 of the 11 places, six would take 12.
    resp.DB = db;
    const JXQRegistro::TResposta lida =
        JXQRegistro::LeResposta(JXQRegistro::MontaResposta(resp, cripto), cripto);
    EXPECT_EQ(lida.DBCortado, cortado) << db.toStdString();
    if (!cortado) EXPECT_EQ(lida.DB, db);
  }
  // resp.DB is still "0" from the last round, so the mark below comes from the false length byte
  // alone.
  QByteArray excesso = JXQRegistro::MontaResposta(resp, cripto);
  excesso[890] = static_cast<char>(40);  // a length beyond the field's room
  EXPECT_TRUE(JXQRegistro::LeResposta(excesso, cripto).DBCortado);
}

TEST(ConfigModulo, ChavesDoIniOuDoAmbiente) {
  QTemporaryDir dir;
  const QString ini = dir.filePath(QStringLiteral("KALO.INI"));
  QFile f(ini);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("[MODULO]\r\nChaveVerificacao=ZZ12CD34EF56GH78IJ\r\nChaveCripto=*+-/\r\nTempoLimite=900\r\n");
  f.close();
  // The environment wins over the file, as the check after qputenv shows, so both variables must
  // be gone before the file's values can be seen.
  qunsetenv("KALO_MODULO_CHAVE");
  qunsetenv("KALO_MODULO_CRIPTO");
  TConfigModulo c = LeConfigModulo(ini);
  EXPECT_EQ(c.ChaveVerificacao, QStringLiteral("ZZ12CD34EF56GH78IJ"));
  EXPECT_EQ(c.ChaveCripto, QStringLiteral("*+-/"));
  // The file has no Servidor line, so this is the built-in default.
  EXPECT_EQ(c.Servidor, QStringLiteral("TFrmPrincipalKALO8"));
  EXPECT_EQ(c.TempoLimiteMs, 900);
  EXPECT_EQ(c.Instalacao, QFileInfo(dir.path()).canonicalFilePath());
  EXPECT_TRUE(c.Problema().isEmpty());
  qputenv("KALO_MODULO_CHAVE", "AB12CD34EF56GH78IJ");
  EXPECT_EQ(LeConfigModulo(ini).ChaveVerificacao, kChave);
  // Removed again so that the call without a file finds no key anywhere and has to report a
  // problem.
  qunsetenv("KALO_MODULO_CHAVE");
  EXPECT_FALSE(LeConfigModulo(QString()).Problema().isEmpty());
  c.ChaveVerificacao = QStringLiteral("AB12CD34EF56GH78I-");
  EXPECT_FALSE(c.Problema().isEmpty());
}

}  // namespace
