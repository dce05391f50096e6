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
  if (!f.Motivo.isEmpty())
    t += (t.isEmpty() ? QStringLiteral("\r\r") : QStringLiteral("\r")) + QStringLiteral("Motivo: ") +
         f.Motivo + u'.';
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

Tdm::Tdm(IDmAmbiente& ambiente, QObject* parent)
    : QObject(parent),
      qrCliente(&Conexao, QStringLiteral("qrCliente"), QStringLiteral("SELECT * FROM CADCLI")),
      CdsCliente(&Conexao, QStringLiteral("CdsCliente"), QStringLiteral("select * from cadcli")),
      cdsCli(&Conexao, QStringLiteral("cdsCli"), QStringLiteral("select * from CADCLI")),
      cdsEmpresa(&Conexao, QStringLiteral("cdsEmpresa"),
                 QStringLiteral("select * from TABEMPRESA WHERE EMPRESA =:EMPRESA")),
      CdsEntidade(&Conexao, QStringLiteral("CdsEntidade"),
                  QStringLiteral("select * from tabempresa order by empresa ascending")),
      cdsUsuario(&Conexao, QStringLiteral("cdsUsuario"), QStringLiteral("SELECT * FROM SENHA ORDER BY NOME")),
      CdsConfig_KALO(&Conexao, QStringLiteral("CdsConfig_KALO"), QStringLiteral("SELECT * FROM CONFIG_KALO")),
      CdsParamOrc(
          &Conexao, QStringLiteral("CdsParamOrc"),
          QStringLiteral("SELECT P.LEI, P.DTLEI, P.DTPUBLICACAO, P.REL_ALT_DECRETO, "
                         "(SELECT FIRST 1 CAST(L.DTLEI AS DATE) FROM PPA_CADASTRO L "
                         "WHERE L.MODULO = 'LDO' AND L.TIPO_LANC = 'NV') AS DATA_LDO FROM PARAMORC P")),
      cdsCabRel(
          &Conexao, QStringLiteral("cdsCabRel"),
          QStringLiteral(
              "SELECT C.*, COALESCE(C.ENDERE, '') || '     -     CNPJ:' || COALESCE(C.CGC, '') AS END_CGC, "
              "'Exercício de  ' || COALESCE(C.MEXER, '') AS ANO FROM CADCLI C")),
      CdsTravaEntidade(
          &Conexao, QStringLiteral("CdsTravaEntidade"),
          QStringLiteral("SELECT EMPRESA, NOME, TRAVA, TRAVADIARIO, TIPO, INCORPORADO FROM TABEMPRESA")),
      DSTABWEB(&Conexao, QStringLiteral("DSTABWEB")),
      CdsLogo(&Conexao, QStringLiteral("CdsLogo"), QStringLiteral("select * from logo")),
      CDSCONPLA(&Conexao, QStringLiteral("CDSCONPLA"),
                QStringLiteral("select CONPLA_TCE.* from CONPLA_TCE order by BALCO")),
      cdsDESCONCorrente(&Conexao, QStringLiteral("cdsDESCONCorrente")),
      cdsElemento(&Conexao, QStringLiteral("cdsElemento"),
                  QStringLiteral("SELECT * FROM TABELEMENTO ORDER BY 1")),
      CDSMODALIDADE(&Conexao, QStringLiteral("CDSMODALIDADE"),
                    QStringLiteral("SELECT * FROM TABMODALIDADE ORDER BY 1")),
      CDSGRUPO(&Conexao, QStringLiteral("CDSGRUPO"), QStringLiteral("SELECT * FROM TABGRUPO ORDER BY 1")),
      CDSCATEGORIA(&Conexao, QStringLiteral("CDSCATEGORIA"),
                   QStringLiteral("SELECT * FROM TABCATEGORIA ORDER BY 1")),
      cdsCatec(
          &Conexao, QStringLiteral("cdsCatec"),
          QStringLiteral("SELECT * FROM TABCATEC ORDER BY CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO")),
      QrAux1(&Conexao, QStringLiteral("QrAux1")),
      CdsAux2(&Conexao, QStringLiteral("CdsAux2")),
      CdsAux3(&Conexao, QStringLiteral("CdsAux3")),
      CdsAuxiliar(&Conexao, QStringLiteral("CdsAuxiliar")),
      cdsQuery(&Conexao, QStringLiteral("cdsQuery")),
      CdsProg(&Conexao, QStringLiteral("CdsProg")),
      dspDESCONCorrente(cdsDESCONCorrente.Provider),
      FAmbiente(ambiente) {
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
  criaConjuntos();

  // The developer-mode report of empty required fields: a plain box.
  Intercept::setDesignReportSink(
      [this](const QString& texto) { FAmbiente.Mensagem(texto, QString(), TDmIcone::Informacao); });
}

Tdm::~Tdm() {
  if (dm == this) dm = nullptr;
  // The engine and the record read through the connections: they go first.
  PCASP_OBJ.reset();
  CadCli.reset();
  Intercept::setClientDbSource({});
  Intercept::setDesignReportSink({});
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

void Tdm::abreNoInicio(TFDConnection& conexao) {
  try {
    conexao.Open();
  } catch (const std::exception& e) {
    // The file is there (its absence had its box before the attachment)
    // and does not open: one box naming it and the cause, and the end.
    if (!FAmbiente.TerminoPedido()) {
      const QString caminho = conexao.Params.Database;
      const TDmFalhaConexao falha = FAmbiente.DescreveFalhaAbertura(caminho, e);
      FAmbiente.MensagemDetalhada(QStringLiteral("A Base de Dados ") + caminho +
                                      QStringLiteral(" não pôde ser aberta!!! O Sistema será finalizado.") +
                                      QStringLiteral("\r\rMotivo: ") + falha.Motivo + u'.',
                                  kTituloErroBase, TDmIcone::Erro, falha.Original);
      FAmbiente.SolicitaTermino();
    }
    throw;
  }
}

void Tdm::DataModuleCreate() {
  // The exercise database (both connection events run).
  abreNoInicio(Conexao);

  // The client-database record, no client database yet.
  CadCli = std::make_unique<TCadCli>(&Conexao, -1);
  CadCli->EmpresaParametro = [this] { return KALO_EMPRESA; };
  Intercept::setClientDbSource([this] { return CadCli ? CadCli->DB() : -1; });

  // The power that names the budget units.
  garanteConexao();
  qrAtualiza.Open(QStringLiteral("SELECT SIGAP_USAPODER FROM CADCLI"));
  SigapUsaPoder = qrAtualiza.Eof() ? QString() : qrAtualiza.Fields(0).AsString();
  qrAtualiza.Close();

  DMExercicio = CadCli->Exercicio();
  ExercicioAtual = CadCli->Exercicio();

  // The special users of USUARIO_MASTER are settings of the installation.
  LoginsMaster.clear();
  for (const QString& l : FAmbiente.LeIni(QStringLiteral("KALO"), QStringLiteral("USUARIOS_MASTER"), {})
                              .split(u',', Qt::SkipEmptyParts))
    if (!l.trimmed().isEmpty()) LoginsMaster << l.trimmed();
  CNPJMaster = FAmbiente.LeIni(QStringLiteral("KALO"), QStringLiteral("CNPJ_MASTER"), {}).trimmed();

  // Other states' court systems stay off in this module.
  UsaSistemaEstadualA = false;
  UsaAUDESP = false;
  UsaSistemaEstadualB = false;

  // The Voded court's chart of accounts.
  if (BD_Usa_SIGA()) {
    MascaraPlano = QString::fromLatin1(kMascaraPlanoSIGA);
    NiveisPlano = 9;
    TamanhoConta = 13;
  } else {
    MascaraPlano.clear();
    NiveisPlano = 0;
    TamanhoConta = 0;
  }

  // The PCASP engine of the client's state and exercise.
  const QString mexer = CampoCliente(QStringLiteral("MEXER"));
  const QString est = CampoCliente(QStringLiteral("EST"));
  // The engine reads its state configuration through ConexaoPCASP; it is
  // opened here so that a missing reference database is told at start-up
  // also while no engine is installed.
  abreNoInicio(ConexaoPCASP);
  if (g_pcaspFactory) PCASP_OBJ = g_pcaspFactory(est, mexer, *this, -1);
  // The reference database is done with once the engine has read it; the
  // exercise database stays attached for the rest of the run.
  ConexaoPCASP.CloseIfIdle();

  EstadoCliente = est;
}

void Tdm::ConexaoBeforeConnect() {
  // The Firebird client library that the program loads.
  if (!FAmbiente.BibliotecaConexaoPresente()) {
    FAmbiente.Mensagem(textoBibliotecaAusente(), kTituloErroBase, TDmIcone::Erro);
    FAmbiente.SolicitaTermino();
  }
  Conexao.Close();
  // Without the installation's INI every value below would be a default
  // (the year 2007 among them): the missing file is what the user must hear.
  if (const QString ini = FAmbiente.IniAusente(); !ini.isEmpty() && Conexao.Tag != 33) {
    Conexao.Tag = 0;
    FAmbiente.Mensagem(
        QStringLiteral("Arquivo de configuração KALO.INI não encontrado!!! O Sistema será finalizado."
                       "\r\rProcurado em: ") +
            ini,
        kTituloErroBase, TDmIcone::Erro);
    FAmbiente.SolicitaTermino();
    return;
  }
  // Nor is a file that is there but cannot be read.
  if (const TDmFalhaConexao ini = FAmbiente.IniIlegivel(); !ini.Local.isEmpty() && Conexao.Tag != 33) {
    Conexao.Tag = 0;
    FAmbiente.MensagemDetalhada(
        QStringLiteral("Arquivo de configuração KALO.INI não pôde ser lido!!! O Sistema será finalizado."
                       "\r\rArquivo: ") +
            ini.Local + QStringLiteral("\rMotivo: ") + ini.Motivo + u'.',
        kTituloErroBase, TDmIcone::Erro, ini.Original);
    FAmbiente.SolicitaTermino();
    return;
  }
  const QString ano = FAmbiente.LeIni(QStringLiteral("KALO"), QStringLiteral("ano"), QStringLiteral("2007"));
  const QString arquivo = QStringLiteral("KALO") + ano + QStringLiteral(".FDB");
  // A trial connection; with tag 33 the global handler is reconnecting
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
  // The connection's own parameters.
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
  const QString caminho = FAmbiente.CaminhoBase(QStringLiteral("BA1")) + QStringLiteral("KALO") +
                          QString::number(ano - 1) + QStringLiteral(".FDB");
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
