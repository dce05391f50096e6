// TfrmJXQModulo: the module hand-off with the suite's main program. The
// module does not sign users in by itself: at start-up it asks the main
// program (which the user signed in to) who the user is, whether the user may
// open this module and which client database is in use. The request and the
// answer are the suite's fixed records (JXQRegistro.h), exchanged over a local
// socket in the user's runtime folder whose name stands for the main
// program's window class and the installation (NomeSocket); the answer comes
// back on the same connection before the request returns. The peer must run
// as the same operating-system user and prove that it knows the verification
// key: the request carries a fresh challenge and the answer its keyed digest.
//
// Logic only (Qt Core and Network): the main window creates it, calls
// MODULO_LIBERADO once and copies the result into the session values.
#pragma once

#include <QString>

#include <stdexcept>

class TFDConnection;

// Installation settings of the hand-off. The keys are shared with the main
// program and are never part of the source: they come from KALO.INI (section
// [MODULO]) or from the environment, which wins.
struct TConfigModulo {
  QString ChaveVerificacao;  // 18 letters and digits
  QString ChaveCripto;       // 4 characters, the scrambler's key
  QString Servidor = QStringLiteral("TFrmPrincipalKALO8");
  int TempoLimiteMs = 5000;
  // Folder of the installation (that of its KALO.INI): the main program of
  // another installation never answers for this one.
  QString Instalacao;

  // Empty when usable, else what is wrong, naming the setting (the text of
  // the start's box).
  QString Problema() const;
  // The local socket: Servidor and a hash of the installation folder, in the
  // user's runtime folder.
  QString NomeSocket() const;
};

// The socket name of a main program and an installation folder.
QString NomeSocketModulo(const QString& servidor, const QString& instalacao);

// Reads [MODULO] ChaveVerificacao, ChaveCripto, Servidor, TempoLimite of the
// INI file, then KALO_MODULO_CHAVE, KALO_MODULO_CRIPTO, KALO_MODULO_SERVIDOR,
// KALO_MODULO_TEMPO of the environment. A missing file reads as empty. The
// installation is the INI's folder.
TConfigModulo LeConfigModulo(const QString& arquivoIni);

class EModuloErro : public std::runtime_error {
 public:
  explicit EModuloErro(const QString& message)
      : std::runtime_error(message.toStdString()), message_(message) {}
  const QString& message() const { return message_; }

 private:
  QString message_;
};

// What the hand-off leaves for the main window (one per run).
struct TResultadoModulo {
  QString Login;
  QString NomeUsuario;
  QString Texto121;
  QString Texto343;
  QString Direitos;  // first three characters of the answer's rights field
  QString Texto545;
  QString Texto902;
  QString DB;              // client-database number as handed over (text)
  bool DBCortado = false;  // the number did not fit its field
  bool Aceito = false;
  bool Respondido = false;
  bool Permitido = false;
  bool Logado = false;
};

class TfrmJXQModulo {
 public:
  static constexpr const char* kMsgSoPrincipal =
      "Este Módulo só poderá ser aberto pelo Módulo Principal!!!\rOperação Cancelada!!!";
  static constexpr const char* kMsgEntreUsuario =
      "Entre com o Usuário e Senha no Módulo Principal!!!\rOperação Cancelada!!!";
  static constexpr const char* kMsgSemPermissao = "Usuário não tem permissão para abrir o Módulo!!!";
  static constexpr const char* kMsgCancelada = "\rOperação Cancelada!!!";

  // modoDesign: the developer mode (no exchange). arquivoIniKalo and conexao
  // serve only the developer mode's client database.
  TfrmJXQModulo(TConfigModulo config, bool modoDesign, QString arquivoIniKalo = {},
                TFDConnection* conexao = nullptr);

  // Runs the hand-off; true when the module may open. Shows the boxes of a
  // refusal; never throws.
  bool MODULO_LIBERADO();
  const TResultadoModulo& Resultado() const { return FResultado; }

  // Handles the main program's answer to the request last sent (the answer
  // record followed by its keyed digest).
  void WMCopyData(const QByteArray& resposta);

  static QString RetornaCodigoModulo(const QString& arquivo);
  QString RetornaDBDesenvolvimento();

  // True when the peer of a connected local socket runs as the given user.
  static bool MesmoUsuario(qintptr descritor, unsigned usuario);
  static unsigned UsuarioAtual();

 private:
  void enviaPedido();

  TConfigModulo FConfig;
  bool FModoDesign;
  QString FArquivoIni;
  TFDConnection* FConexao;
  QByteArray FPedido;
  QByteArray FDesafio;
  QString FHandle;
  TResultadoModulo FResultado;
};
