// kalo_principal: a small stand-in for the suite's main program, for the demo
// and the tests. It listens under the main program's name and answers the
// module hand-off with the user, rights, client database and flags given on
// the command line, so that every answer the module must handle (good,
// refused, wrong check value, no answer, short record) can be produced.
// The shared keys come from KALO.INI ([MODULO], --ini) or the environment,
// never from the command line, where other users could read them. It
// listens for its installation only (the folder of --ini, or --instalacao)
// and proves that it knows the verification key by the keyed digest of the
// request's challenge; --eco answers as a process that only echoes the
// fields would.
#include "app/JXQRegistro.h"
#include "app/TfrmJXQModulo.h"
#include "core/ui/TEvCriptografa.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTextStream>

#include <cstdio>

namespace {

struct TOpcoes {
  JXQRegistro::TResposta Resposta;
  bool VerificacaoErrada = false;
  bool SemResposta = false;
  bool Silencio = false;
  bool RespostaCurta = false;
  bool UmaVez = false;
  bool Eco = false;
};

void atende(QLocalSocket* s, const TOpcoes& o, const TConfigModulo& cfg) {
  QByteArray* pedido = new QByteArray;
  QObject::connect(s, &QLocalSocket::disconnected, s, [s, pedido] {
    delete pedido;
    s->deleteLater();
  });
  QObject::connect(s, &QLocalSocket::readyRead, s, [s, pedido, o, cfg] {
    *pedido += s->readAll();
    if (pedido->size() < JXQRegistro::kTamanhoPedido + JXQRegistro::kTamanhoDesafio) return;
    const TEvCriptografa cripto(cfg.ChaveCripto);
    const QByteArray registro = pedido->left(JXQRegistro::kTamanhoPedido);
    const QByteArray desafio = pedido->mid(JXQRegistro::kTamanhoPedido, JXQRegistro::kTamanhoDesafio);
    const JXQRegistro::TPedido p = JXQRegistro::LePedido(registro, cripto);
    pedido->clear();
    if (o.Silencio) return;
    if (o.SemResposta) {
      s->disconnectFromServer();
      return;
    }
    JXQRegistro::TResposta r = o.Resposta;
    // The real main program checks the key and echoes the check value; the
    // wrong echo is built for another request handle.
    r.Verificacao = o.VerificacaoErrada ? cfg.ChaveVerificacao + QString::number(p.Handle.toLongLong() + 1)
                                        : p.Verificacao;
    QByteArray b = JXQRegistro::MontaResposta(r, cripto);
    // Without the key all an echoing process can send is a digest under a
    // key it guesses.
    b += JXQRegistro::Autenticacao(o.Eco ? QString() : cfg.ChaveVerificacao, desafio, registro, b);
    if (o.RespostaCurta) b.truncate(JXQRegistro::kTamanhoResposta / 2);
    s->write(b);
    s->flush();
    if (o.RespostaCurta) s->disconnectFromServer();
    if (o.UmaVez) QObject::connect(s, &QLocalSocket::disconnected, qApp, &QCoreApplication::quit);
  });
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("kalo_principal"));

  QCommandLineParser cl;
  cl.setApplicationDescription(
      QStringLiteral("Programa principal de teste: responde à liberação do módulo."));
  cl.addHelpOption();
  const QCommandLineOption ini(QStringLiteral("ini"), QStringLiteral("KALO.INI com a seção [MODULO]."),
                               QStringLiteral("arquivo"));
  const QCommandLineOption servidor(QStringLiteral("servidor"), QStringLiteral("Nome do servidor local."),
                                    QStringLiteral("nome"));
  const QCommandLineOption login(QStringLiteral("login"), QStringLiteral("Login do usuário."),
                                 QStringLiteral("texto"), QStringLiteral("USUARIO"));
  const QCommandLineOption nome(QStringLiteral("nome"), QStringLiteral("Nome do usuário."),
                                QStringLiteral("texto"), QStringLiteral("Usuário de Teste"));
  const QCommandLineOption direitos(QStringLiteral("direitos"), QStringLiteral("Direitos."),
                                    QStringLiteral("texto"), QStringLiteral("111"));
  const QCommandLineOption db(QStringLiteral("db"), QStringLiteral("Base do cliente."),
                              QStringLiteral("numero"), QStringLiteral("0"));
  const QCommandLineOption logado(QStringLiteral("logado"),
                                  QStringLiteral("Marca de usuário conectado (T, F ...)."),
                                  QStringLiteral("marca"), QStringLiteral("T"));
  const QCommandLineOption permissao(QStringLiteral("permissao"),
                                     QStringLiteral("Permissão do módulo (T ...)."), QStringLiteral("marca"),
                                     QStringLiteral("T"));
  const QCommandLineOption errada(QStringLiteral("verificacao-errada"),
                                  QStringLiteral("Devolve a verificação de outro pedido."));
  const QCommandLineOption sem(QStringLiteral("sem-resposta"),
                               QStringLiteral("Fecha a ligação sem responder."));
  const QCommandLineOption silencio(QStringLiteral("silencio"), QStringLiteral("Nunca responde."));
  const QCommandLineOption curta(QStringLiteral("resposta-curta"),
                                 QStringLiteral("Responde com um registro incompleto."));
  const QCommandLineOption umaVez(QStringLiteral("uma-vez"),
                                  QStringLiteral("Termina depois do primeiro pedido."));
  const QCommandLineOption eco(QStringLiteral("eco"),
                               QStringLiteral("Só devolve os campos, sem provar a chave."));
  const QCommandLineOption instalacao(
      QStringLiteral("instalacao"), QStringLiteral("Pasta da instalação atendida."), QStringLiteral("pasta"));
  cl.addOptions({ini, servidor, login, nome, direitos, db, logado, permissao, errada, sem, silencio, curta,
                 umaVez, eco, instalacao});
  cl.process(app);

  TConfigModulo cfg = LeConfigModulo(cl.value(ini));
  if (cl.isSet(servidor)) cfg.Servidor = cl.value(servidor);
  if (cl.isSet(instalacao)) {
    const QFileInfo pasta(cl.value(instalacao));
    cfg.Instalacao = pasta.exists() ? pasta.canonicalFilePath() : pasta.absoluteFilePath();
  }
  if (const QString p = cfg.Problema(); !p.isEmpty()) {
    std::fprintf(stderr, "Configuração inválida: %s\n", p.toLocal8Bit().constData());
    return 2;
  }

  TOpcoes o;
  o.Resposta.Login = cl.value(login);
  o.Resposta.Nome = cl.value(nome);
  o.Resposta.Direitos = cl.value(direitos);
  o.Resposta.DB = cl.value(db);
  o.Resposta.Logado = cl.value(logado);
  o.Resposta.Permissao = cl.value(permissao);
  o.VerificacaoErrada = cl.isSet(errada);
  o.SemResposta = cl.isSet(sem);
  o.Silencio = cl.isSet(silencio);
  o.RespostaCurta = cl.isSet(curta);
  o.UmaVez = cl.isSet(umaVez);
  o.Eco = cl.isSet(eco);

  QLocalServer server;
  server.setSocketOptions(QLocalServer::UserAccessOption);
  const QString nomeSocket = cfg.NomeSocket();
  QLocalServer::removeServer(nomeSocket);
  if (!server.listen(nomeSocket)) {
    std::fprintf(stderr, "Não foi possível escutar em %s: %s\n", nomeSocket.toLocal8Bit().constData(),
                 server.errorString().toLocal8Bit().constData());
    return 1;
  }
  QObject::connect(&server, &QLocalServer::newConnection, &server, [&] {
    while (QLocalSocket* s = server.nextPendingConnection()) atende(s, o, cfg);
  });
  std::printf("pronto\n");
  std::fflush(stdout);
  return app.exec();
}
