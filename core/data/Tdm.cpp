// Tdm: the connections and the opening of the main data module (see Tdm.h).
#include "core/data/Tdm.h"

#include "core/data/BaseDados.h"
#include "core/data/FirebirdError.h"
#include "core/data/Intercept.h"
#include "core/data/LogDB.h"

#include <QFile>

namespace {
TPCASPFactory g_pcaspFactory;

const QString kTituloErroBase = QStringLiteral("Erro na Base de Dados");

QString textoBibliotecaAusente() {
  return QStringLiteral(
      "Um arquivo DLL necessário para o correto funcionamento do sistema não foi encontrado (dbxfb.dlll) !!! "
      "\r\rSOLUÇÃO:\rFaça atualização do sistema utilizando o atualizador automático e marque a opção "
      "\"Biblioteca para Conexão Nova\" .\r\rO Sistema será finalizado.");
}

// What the trial connection tried and why it failed, under the box's text.
QString ondeEPorque(const TDmFalhaConexao& f) {
  QString t;
  if (!f.Local.isEmpty()) t += QStringLiteral("\r\rProcurada em: ") + f.Local;
  if (!f.Motivo.isEmpty()) t += (t.isEmpty() ? QStringLiteral("\r\r") : QStringLiteral("\r")) +
                                QStringLiteral("Motivo: ") + f.Motivo + u'.';
  return t;
}

// A connection text that names a server on this machine (or none) lets the
// file be looked for locally.
bool servidorLocal(const TFDDatabaseAddress& a) {
  const QString s = a.Server.trimmed().toLower();
  return s.isEmpty() || s == u"localhost" || s == u"127.0.0.1";
}
}  // namespace

void Tdm::setPCASPFactory(TPCASPFactory factory) { g_pcaspFactory = std::move(factory); }

Tdm::Tdm(IDmAmbiente& ambiente, QObject* parent) : QObject(parent), FAmbiente(ambiente) {
  setObjectName(QStringLiteral("dm"));
  Conexao.Name = QStringLiteral("Conexao");
  ConexaoPCASP.Name = QStringLiteral("ConexaoPCASP");
  ConexaoAnt.Name = QStringLiteral("ConexaoAnt");
  ConectaBase.Name = QStringLiteral("ConectaBase");
  for (TFDConnection* c : {&Conexao, &ConexaoPCASP, &ConexaoAnt, &ConectaBase}) preparaConta(*c);

  Conexao.BeforeConnect = [this](TFDConnection&) { ConexaoBeforeConnect(); };
  Conexao.AfterConnect = [this](TFDConnection&) { ConexaoAfterConnect(); };
  ConexaoAnt.BeforeConnect = [this](TFDConnection&) { ConexaoBeforeConnect(); };
  ConectaBase.BeforeConnect = [this](TFDConnection&) { ConexaoBeforeConnect(); };
  ConexaoPCASP.BeforeConnect = [this](TFDConnection&) { ConexaoPCASPBeforeConnect(); };

  qrAtualiza.Name = QStringLiteral("qrAtualiza");
  qrAtualiza.setConnection(&Conexao);
  QRAUX.Name = QStringLiteral("QRAUX");
  QRAUX.setConnection(&Conexao);
}

Tdm::~Tdm() {
  if (dm == this) dm = nullptr;
  // The engine and the record read through the connections: they go first.
  PCASP_OBJ.reset();
  CadCli.reset();
  Intercept::setClientDbSource({});
  qrAtualiza.Close();
  QRAUX.Close();
}

void Tdm::preparaConta(TFDConnection& c) {
  c.Params.UserName = FAmbiente.UsuarioBanco();
  c.Params.Password = FAmbiente.SenhaBanco();
  c.Params.RoleName = QStringLiteral("RoleName");
  c.Params.CharacterSet = QStringLiteral("WIN1252");
  c.Params.SQLDialect = 3;
}

void Tdm::garanteConexao() {
  if (!Conexao.Connected()) Conexao.Open();
}

void Tdm::DataModuleCreate() {
  // 1. the exercise database (both connection events run)
  Conexao.Open();

  // 2. the client-database record, no client database yet
  CadCli = std::make_unique<TCadCli>(&Conexao, -1);
  CadCli->EmpresaParametro = [this] { return KALO_EMPRESA; };
  Intercept::setClientDbSource([this] { return CadCli ? CadCli->DB() : -1; });

  // 3.
  garanteConexao();
  qrAtualiza.Open(QStringLiteral("SELECT SIGAP_USAPODER FROM CADCLI"));
  SigapUsaPoder = qrAtualiza.Eof() ? QString() : qrAtualiza.Fields(0).AsString();
  qrAtualiza.Close();

  // 4. and 5.
  DMExercicio = CadCli->Exercicio();
  ExercicioAtual = CadCli->Exercicio();

  // 6. other states' court systems stay off in this module
  UsaSistemaEstadualA = false;
  UsaAUDESP = false;
  UsaSistemaEstadualB = false;

  // 7. the Voded court's chart of accounts
  if (BD_Usa_SIGA()) {
    MascaraPlano = QString::fromLatin1(kMascaraPlanoSIGA);
    NiveisPlano = 9;
    TamanhoConta = 13;
  } else {
    MascaraPlano.clear();
    NiveisPlano = 0;
    TamanhoConta = 0;
  }

  // 8. the PCASP engine of the client's state and exercise
  const QString mexer = CampoCliente(QStringLiteral("MEXER"));
  const QString est = CampoCliente(QStringLiteral("EST"));
  // The engine reads its state configuration through ConexaoPCASP; it is
  // opened here so that a missing reference database is told at start-up
  // also while no engine is installed.
  ConexaoPCASP.Open();
  if (g_pcaspFactory) PCASP_OBJ = g_pcaspFactory(est, mexer, *this, -1);
  // The reference database is done with once the engine has read it; the
  // exercise database stays attached for the rest of the run.
  ConexaoPCASP.CloseIfIdle();

  // 9.
  EstadoCliente = est;
}

void Tdm::ConexaoBeforeConnect() {
  // 1. the Firebird client library that the program loads
  if (!FAmbiente.BibliotecaConexaoPresente()) {
    FAmbiente.Mensagem(textoBibliotecaAusente(), kTituloErroBase, TDmIcone::Erro);
    FAmbiente.SolicitaTermino();
  }
  // 2.
  Conexao.Close();
  // Without the installation's INI every value below would be a default
  // (the year 2007 among them): the missing file is what the user must hear.
  if (const QString ini = FAmbiente.IniAusente(); !ini.isEmpty() && Conexao.Tag != 33) {
    Conexao.Tag = 0;
    FAmbiente.Mensagem(QStringLiteral("Arquivo de configuração KALO.INI não encontrado!!! O Sistema será finalizado."
                                      "\r\rProcurado em: ") +
                           ini,
                       kTituloErroBase, TDmIcone::Erro);
    FAmbiente.SolicitaTermino();
    return;
  }
  // 3. and 4.
  const QString ano = FAmbiente.LeIni(QStringLiteral("KALO"), QStringLiteral("ano"), QStringLiteral("2007"));
  const QString arquivo = QStringLiteral("KALO") + ano + QStringLiteral(".FDB");
  // 5. a trial connection; with tag 33 the global handler is reconnecting
  // after a lost connection and the connection's own error is what counts.
  if (!FAmbiente.TestaConexaoBase(arquivo, QStringLiteral("D")) && Conexao.Tag != 33) {
    Conexao.Tag = 0;
    const TDmFalhaConexao falha = FAmbiente.UltimaFalhaConexao();
    FAmbiente.MensagemDetalhada(QStringLiteral("Base de Dados do sistema não encontrada ") + arquivo +
                                    QStringLiteral("!!! O Sistema será finalizado.") + ondeEPorque(falha),
                                kTituloErroBase, TDmIcone::Erro, falha.Original);
    FAmbiente.SolicitaTermino();
    return;
  }
  // 6.
  Conexao.Close();
  Conexao.Params.Database = FAmbiente.CaminhoBase(QStringLiteral("B")) + arquivo;
  Conexao.Params.CharacterSet = QStringLiteral("WIN1252");
}

void Tdm::ConexaoAfterConnect() {
  Conexao.Tag = 0;
  if (CadCli) CadCli->setContextoDB(&Conexao);
  RetornaLogDB(&Conexao)->iniciaLog()->logNomeUsuarioKALO(NomeUsuario);
}

void Tdm::ConexaoPCASPBeforeConnect() {
  ConexaoPCASP.Close();
  ExercicioAtual = FAmbiente.LeIni(QStringLiteral("KALO"), QStringLiteral("ano"), QStringLiteral("2007"));
  const QString arquivo = QStringLiteral("TCE_PCASP.FDB");
  if (FAmbiente.TestaConexaoBase(arquivo, QStringLiteral("TD"))) {
    ConexaoPCASP.Close();
    ConexaoPCASP.Params.CharacterSet = QStringLiteral("WIN1252");
    ConexaoPCASP.Params.Database = FAmbiente.CaminhoBase(QStringLiteral("TB")) + arquivo;
  } else {
    const TDmFalhaConexao falha = FAmbiente.UltimaFalhaConexao();
    FAmbiente.MensagemDetalhada(QStringLiteral("Base de Dados com o plano de contas ") +
                                    QStringLiteral(" não encontrada ") + arquivo +
                                    QStringLiteral("!!! O Sistema será finalizado.") + ondeEPorque(falha),
                                kTituloErroBase, TDmIcone::Erro, falha.Original);
    FAmbiente.SolicitaTermino();
  }
}

TFDConnection* Tdm::getConexaoAnterior() {
  if (!CadCli) return nullptr;
  bool ok = false;
  const int ano = CadCli->Exercicio().trimmed().toInt(&ok);
  if (!ok) return nullptr;
  const QString caminho =
      FAmbiente.CaminhoBase(QStringLiteral("BA1")) + QStringLiteral("KALO") + QString::number(ano - 1) + QStringLiteral(".FDB");
  // The file is looked for where this machine can see it: the path part of
  // the connection text when the server is this machine. A remote server is
  // asked by the connection itself.
  const TFDDatabaseAddress endereco = TFDDatabaseAddress::parse(caminho);
  if (servidorLocal(endereco) && !QFile::exists(endereco.Path)) return nullptr;
  if (!FConexaoAnterior) {
    FConexaoAnterior = std::make_unique<TFDConnection>();
    FConexaoAnterior->Name = QStringLiteral("ConexaoAnterior");
    preparaConta(*FConexaoAnterior);
  }
  FConexaoAnterior->Close();
  FConexaoAnterior->Params.Database = caminho;
  FConexaoAnterior->Open();
  return FConexaoAnterior.get();
}
