// The module hand-off (see TfrmJXQModulo.h).
#include "app/TfrmJXQModulo.h"

#include "app/JXQRegistro.h"
#include "core/data/FDQuery.h"
#include "core/services/IniFile.h"
#include "core/services/MessageService.h"
#include "core/ui/TEvCriptografa.h"

#include <QCoreApplication>
#include <QDebug>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QLocalSocket>
#include <QRandomGenerator>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

void caixa(const QString& texto) {
  TMessageRequest r;
  r.Caption = QStringLiteral("Atenção");
  r.Text = texto;
  r.Type = TMsgDlgType::mtWarning;
  r.Buttons = mbOK;
  r.DefaultButton = mbOK;
  messageService().Show(r);
}

// Decodes as UTF-8, so accented message constants can be passed as plain literals.
void caixa(const char* texto) { caixa(QString::fromUtf8(texto)); }

// Trimming makes a variable that holds only blanks count as unset.
QString ambiente(const char* nome) { return qEnvironmentVariable(nome).trimmed(); }

QString chave(const char* nome) {
  return QStringLiteral("A chave \"%1\" da seção [MODULO] do arquivo KALO.INI").arg(QLatin1String(nome));
}

}  // namespace

// Returns the first problem found, as a whole sentence for the user; an empty string means the
// settings can be used. MODULO_LIBERADO asks this before any connection is tried.
QString TConfigModulo::Problema() const {
  const QString falta = QStringLiteral(" não foi informada!!!");
  if (ChaveVerificacao.isEmpty()) return chave("ChaveVerificacao") + falta;
  bool letrasDigitos = ChaveVerificacao.size() == 18;
  // isLetterOrNumber also accepts letters and digits outside ASCII, so the code limit is needed
  // too: one "ç" (231) among the 18 characters refuses the key.
  for (QChar c : ChaveVerificacao) letrasDigitos = letrasDigitos && c.isLetterOrNumber() && c.unicode() < 128;
  if (!letrasDigitos) return chave("ChaveVerificacao") + QStringLiteral(" deve ter 18 letras ou dígitos!!!");
  if (ChaveCripto.isEmpty()) return chave("ChaveCripto") + falta;
  bool latin1 = ChaveCripto.size() == 4;
  // Each character must fit in one non-zero byte: "ã" (227) passes, "€" (8364) does not.
  for (QChar c : ChaveCripto) latin1 = latin1 && c.unicode() != 0 && c.unicode() <= 255;
  if (!latin1) return chave("ChaveCripto") + QStringLiteral(" deve ter 4 caracteres!!!");
  if (Servidor.trimmed().isEmpty()) return chave("Servidor") + QStringLiteral(" está vazia!!!");
  // Also catches the -1 that LeConfigModulo stores for a time that is not a number.
  if (TempoLimiteMs <= 0)
    return chave("TempoLimite") + QStringLiteral(" deve ser um número de milissegundos!!!");
  return {};
}

// The listener must arrive at this same path, so folder, server name and installation text all
// have to agree on both sides. The 16 hex digits of the hash keep installations in different
// folders on separate sockets, whatever the length of their paths.
QString NomeSocketModulo(const QString& servidor, const QString& instalacao) {
  QString pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (pasta.isEmpty()) pasta = QDir::tempPath();
  const QByteArray hash =
      QCryptographicHash::hash(instalacao.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
  return pasta + u'/' + servidor + u'-' + QString::fromLatin1(hash);
}

QString TConfigModulo::NomeSocket() const { return NomeSocketModulo(Servidor, Instalacao); }

// Later sources win: the defaults of TConfigModulo, then the ini file, then the environment. An
// empty variable overrides nothing.
TConfigModulo LeConfigModulo(const QString& arquivoIni) {
  TConfigModulo c;
  if (!arquivoIni.isEmpty()) {
    const QFileInfo pasta(QFileInfo(arquivoIni).absolutePath());
    // The canonical path resolves symbolic links, so two routes to one folder give the same socket
    // name. It is empty for a folder that does not exist, hence the absolute path as fallback.
    c.Instalacao = pasta.exists() ? pasta.canonicalFilePath() : pasta.absoluteFilePath();
    const TIniFile ini(arquivoIni);
    const QString s = QStringLiteral("MODULO");
    c.ChaveVerificacao = ini.ReadString(s, QStringLiteral("ChaveVerificacao"), {});
    c.ChaveCripto = ini.ReadString(s, QStringLiteral("ChaveCripto"), {});
    c.Servidor = ini.ReadString(s, QStringLiteral("Servidor"), c.Servidor);
    c.TempoLimiteMs = ini.ReadInteger(s, QStringLiteral("TempoLimite"), c.TempoLimiteMs);
  }
  if (const QString v = ambiente("KALO_MODULO_CHAVE"); !v.isEmpty()) c.ChaveVerificacao = v;
  // The scrambler's key may hold blanks at its ends: read it untrimmed.
  if (const QString v = qEnvironmentVariable("KALO_MODULO_CRIPTO"); !v.isEmpty()) c.ChaveCripto = v;
  if (const QString v = ambiente("KALO_MODULO_SERVIDOR"); !v.isEmpty()) c.Servidor = v;
  if (const QString v = ambiente("KALO_MODULO_TEMPO"); !v.isEmpty()) {
    bool ok = false;
    const int ms = v.toInt(&ok);
    // A text such as "5s" becomes -1, which Problema reports, instead of quietly keeping the
    // earlier limit.
    c.TempoLimiteMs = ok ? ms : -1;
  }
  return c;
}

TfrmJXQModulo::TfrmJXQModulo(TConfigModulo config, bool modoDesign, QString arquivoIniKalo,
                             TFDConnection* conexao)
    : FConfig(std::move(config)),
      FModoDesign(modoDesign),
      FArquivoIni(std::move(arquivoIniKalo)),
      FConexao(conexao) {}

QString TfrmJXQModulo::RetornaCodigoModulo(const QString& arquivo) {
  // The main program knows its sibling programs by a table of their file
  // names; this module's executable is not among them, so it always asks
  // as module "0".
  Q_UNUSED(arquivo);
  return QStringLiteral("0");
}

unsigned TfrmJXQModulo::UsuarioAtual() { return static_cast<unsigned>(geteuid()); }

// Compares the user the kernel recorded for the other end of the socket, not anything the peer
// sends. An invalid descriptor or a failed query counts as another user.
bool TfrmJXQModulo::MesmoUsuario(qintptr descritor, unsigned usuario) {
  if (descritor < 0) return false;
  ucred cred{};
  socklen_t tamanho = sizeof(cred);
  if (getsockopt(static_cast<int>(descritor), SOL_SOCKET, SO_PEERCRED, &cred, &tamanho) != 0) return false;
  return static_cast<unsigned>(cred.uid) == usuario;
}

// True only when the answer was accepted and the module is permitted. Without the permission
// FResultado.Aceito stays true while the return is false, so callers must go by the return value.
bool TfrmJXQModulo::MODULO_LIBERADO() {
  FResultado.Respondido = false;
  FResultado.Permitido = false;
  try {
    if (FModoDesign) {
      FResultado.Login = QStringLiteral("MASTER");
      FResultado.NomeUsuario = QStringLiteral("MASTER");
      FResultado.Texto121.clear();
      FResultado.Texto343.clear();
      FResultado.Direitos = QStringLiteral("1");
      FResultado.Texto902 = QStringLiteral("-1");
      // No answer record arrives in this mode, so the flags WMCopyData would set are set here; the
      // checks below refuse without them.
      FResultado.Logado = FResultado.Aceito = FResultado.Permitido = FResultado.Respondido = true;
      FResultado.DB = RetornaDBDesenvolvimento().trimmed();
    } else {
      // A setting missing from the installation is the one thing the user
      // must hear: one box naming it.
      if (const QString p = FConfig.Problema(); !p.isEmpty()) {
        FResultado.Aceito = false;
        caixa(p + QString::fromUtf8(kMsgCancelada));
        return false;
      }
      enviaPedido();
    }
    bool resultado = FResultado.Aceito;
    if (FResultado.Aceito && !FResultado.Permitido) {
      caixa(kMsgSemPermissao);
      resultado = false;
    }
    if (!FResultado.Aceito) caixa(kMsgSemPermissao);
    return resultado;
  } catch (const std::exception& e) {
    qWarning().noquote() << "Troca com o programa principal interrompida:" << QString::fromUtf8(e.what());
  }
  FResultado.Aceito = false;
  caixa(kMsgSoPrincipal);
  return false;
}

// Makes one blocking exchange and leaves its outcome in FResultado. The time limit applies once to
// connecting and again to the exchange, so a limit of 2000 ms can hold the caller for about 4
// seconds.
void TfrmJXQModulo::enviaPedido() {
  QLocalSocket socket;
  socket.connectToServer(FConfig.NomeSocket());
  if (!socket.waitForConnected(FConfig.TempoLimiteMs) ||
      !MesmoUsuario(socket.socketDescriptor(), UsuarioAtual())) {
    // Nobody listens, or the one listening under the main program's name is
    // another user's process: both mean there is no main program of ours.
    socket.abort();
    FResultado.Aceito = false;
    caixa(kMsgSoPrincipal);
    FResultado.Respondido = true;
    return;
  }

  const TEvCriptografa cripto(FConfig.ChaveCripto);
  // The upper bound is exclusive: the handle lies between 1 and 2147483646, never zero and always
  // within a signed 32-bit integer.
  FHandle = QString::number(QRandomGenerator::system()->bounded(1u, 0x7fffffffu));
  JXQRegistro::TPedido pedido;
  pedido.Handle = FHandle;
  pedido.Verificacao = FConfig.ChaveVerificacao + FHandle;
  pedido.Modulo =
      RetornaCodigoModulo(QFileInfo(QCoreApplication::applicationFilePath()).fileName().toUpper());
  // The request and the challenge are kept as members because WMCopyData checks the answer against
  // exactly these bytes.
  FPedido = JXQRegistro::MontaPedido(pedido, cripto);
  FDesafio = JXQRegistro::NovoDesafio();

  socket.write(FPedido + FDesafio);
  constexpr int kEsperado = JXQRegistro::kTamanhoResposta + JXQRegistro::kTamanhoAutenticacao;
  QElapsedTimer relogio;
  relogio.start();
  QByteArray resposta;
  while (resposta.size() < kEsperado) {
    // A peer that closes right after answering is normal: bytes already received are still read
    // before the loop gives up.
    if (socket.state() != QLocalSocket::ConnectedState && socket.bytesAvailable() == 0) break;
    // One clock serves all passes, so partial reads do not restart the limit: with 2000 ms allowed
    // and 1500 gone, the next wait gets 500.
    const qint64 resta = FConfig.TempoLimiteMs - relogio.elapsed();
    if (resta <= 0) break;
    if (socket.bytesToWrite() > 0) socket.waitForBytesWritten(static_cast<int>(resta));
    // Waits only when nothing is buffered, since waitForReadyRead waits for new data and could run
    // out the time with the answer already here.
    if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(static_cast<int>(resta))) {
      if (socket.bytesAvailable() == 0) break;
    }
    // Reading no more than is missing keeps the size from passing kEsperado, which the equality
    // test after the loop relies on.
    resposta += socket.read(kEsperado - resposta.size());
  }
  socket.abort();
  // A record cut short (the main program closed or went quiet) is no answer.
  if (resposta.size() == kEsperado) WMCopyData(resposta);
}

// Takes the answer followed directly by its authentication digest. Respondido becomes true even
// for an answer that is then refused.
void TfrmJXQModulo::WMCopyData(const QByteArray& registro) {
  FResultado.Respondido = true;
  const TEvCriptografa cripto(FConfig.ChaveCripto);
  const QByteArray resposta = registro.left(JXQRegistro::kTamanhoResposta);
  const JXQRegistro::TResposta r = JXQRegistro::LeResposta(resposta, cripto);
  if (FModoDesign) return;

  // Decoding our own request puts the expected value through the same packing as the echoed one.
  const QString esperado = JXQRegistro::LePedido(FPedido, cripto).Verificacao;
  // The echoed check value alone proves nothing (any process can echo it):
  // the digest of this request's challenge shows that the peer holds the
  // verification key.
  const QByteArray prova = registro.mid(JXQRegistro::kTamanhoResposta, JXQRegistro::kTamanhoAutenticacao);
  // The digest covers the challenge, the request and the answer, so an altered answer or one
  // recorded from an earlier exchange does not match.
  const bool autentico =
      !FDesafio.isEmpty() &&
      JXQRegistro::MesmaAutenticacao(
          prova, JXQRegistro::Autenticacao(FConfig.ChaveVerificacao, FDesafio, FPedido, resposta));
  if (!autentico || esperado.isEmpty() || r.Verificacao != esperado) {
    FResultado.Aceito = false;
    caixa(kMsgSoPrincipal);
  } else if (r.Logado != u"T") {
    // Only "T" signs in: an empty or unknown flag is not taken for a
    // signed-in user.
    FResultado.Aceito = false;
    caixa(kMsgEntreUsuario);
  } else {
    FResultado.Aceito = true;
  }
  // The fields are filled even after a refusal; they mean something only when Aceito is true.
  FResultado.Login = r.Login;
  FResultado.NomeUsuario = r.Nome;
  FResultado.Texto121 = r.Texto121;
  FResultado.Texto343 = r.Texto343;
  FResultado.Texto545 = r.Texto545;
  FResultado.Texto902 = r.Texto902;
  FResultado.Direitos = r.Direitos.left(3);
  FResultado.DB = r.DB;
  FResultado.DBCortado = r.DBCortado;
  FResultado.Permitido = r.Permissao == u"T";
  FResultado.Logado = r.Logado == u"T";
}

// A configured number is used if TABDB has it, otherwise the lowest DB of the table. With
// DebugDB=7 and only 1 and 3 in the table, the result is "1". Text that is not a number gives an
// empty result without that fallback, and without a connection the ini value is returned
// unchecked.
QString TfrmJXQModulo::RetornaDBDesenvolvimento() {
  try {
    QString valor;
    try {
      if (!FArquivoIni.isEmpty())
        valor =
            TIniFile(FArquivoIni).ReadString(QStringLiteral("KALO"), QStringLiteral("DebugDB"), {}).trimmed();
    } catch (const std::exception&) {
      // An unreadable ini file counts as no setting, so the table is still asked.
      valor.clear();
    }
    if (!FConexao) return valor;
    bool achou = false;
    if (!valor.isEmpty()) {
      bool ok = false;
      const int db = valor.toInt(&ok);
      if (!ok) return {};
      TFDQuery q(FConexao);
      q.setSQL(QStringLiteral("SELECT DB FROM TABDB WHERE DB = :DB"));
      q.ParamByName(QStringLiteral("DB")).setAsInteger(db);
      q.Open();
      achou = !q.Eof();
      q.Close();
    }
    if (!achou) {
      TFDQuery q(FConexao);
      q.Open(QStringLiteral("SELECT FIRST 1 DB FROM TABDB ORDER BY DB"));
      if (!q.Eof()) valor = q.FieldByName(QStringLiteral("DB")).AsString();
      q.Close();
    }
    return valor;
  } catch (const std::exception&) {
    return {};
  }
}
