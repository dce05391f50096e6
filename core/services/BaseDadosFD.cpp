// TDmFD: connections that follow the main data module, and the saving,
// parameter, client and copy routines (see BaseDadosFD.h).
#include "core/services/BaseDadosFD.h"

#include "core/data/BaseDados.h"
#include "core/data/ClientDataSet.h"
#include "core/data/DataSetProvider.h"
#include "core/data/FirebirdError.h"
#include "core/data/LogDB.h"
#include "core/data/Tdm.h"
#include "core/services/IniFile.h"
#include "core/services/Mensagens.h"
#include "core/services/RotinasProcesso.h"
#include "core/services/TDmAmbienteKalo.h"

#include <QByteArray>
#include <utility>

TDmFD* DmFD = nullptr;

namespace {

[[noreturn]] void raise(const QString& text) { throw EDatabaseError(text); }

QString mensagemDe(const std::exception& e) {
  if (const auto* db = dynamic_cast<const EDatabaseError*>(&e)) return db->Message();
  return QString::fromUtf8(e.what());
}

TFDConnection* conexaoDe(TClientDataSet& ds) {
  TDataSetProvider* p = ds.Provider();
  if (!p || !p->DataSet()) return nullptr;
  return p->DataSet()->Connection();
}

bool temPendencias(TClientDataSet& ds) { return ds.Active() && ds.ChangeCount() > 0; }

// What the datasets held before a save. Applied rows stay in the change log
// until the save's transaction commits, but a reconcile handler may already
// have cancelled a refused row: after a rollback the datasets are put back
// from here, so the user's pending changes stay to be corrected and saved
// once more instead of being cancelled with what was typed.
class TFotografia {
 public:
  explicit TFotografia(const QList<TClientDataSet*>& datasets) {
    for (TClientDataSet* ds : datasets)
      if (ds && temPendencias(*ds)) fotos_.append({ds, ds->SaveToXml(), ds->RecNo()});
  }
  void restaura() {
    for (auto& f : fotos_) {
      f.ds->LoadFromXml(f.xml);
      if (f.recNo > 0 && f.recNo <= f.ds->RecordCount()) f.ds->setRecNo(f.recNo);
    }
  }

 private:
  struct Foto {
    TClientDataSet* ds;
    QByteArray xml;
    int recNo;
  };
  QList<Foto> fotos_;
};

// Applies the dataset's changes and keeps the text of the first refused row.
int aplica(TClientDataSet& ds, int maxErros, QString* primeiroErro) {
  auto anterior = ds.OnReconcileError;
  ds.OnReconcileError = [&](TClientDataSet& d, const EDatabaseError& e, TUpdateKind k, TReconcileAction& a) {
    if (primeiroErro && primeiroErro->isEmpty()) *primeiroErro = e.Message();
    if (anterior) anterior(d, e, k, a);
  };
  struct Restaura {
    TClientDataSet& ds;
    decltype(anterior)& h;
    ~Restaura() { ds.OnReconcileError = std::move(h); }
  } restaura{ds, anterior};
  return ds.ApplyUpdates(maxErros);
}

void abre(TFDConnection& c) {
  if (!c.Connected()) c.Open();
}

// Ends a transaction level opened by the routine; the level is undone when
// the commit itself fails.
void desfaz(TFDConnection& c) {
  if (!c.InTransaction()) return;
  try {
    c.Rollback();
  } catch (const EDatabaseError&) {
    // The first error is the one reported to the caller.
  }
}

}  // namespace

TDmFD::TDmFD(Tdm& modulo, TContextoCaminhos contexto, QObject* parent)
    : QObject(parent), FModulo(modulo), FContexto(std::move(contexto)) {
  setObjectName(QStringLiteral("DmFD"));
  // The driver link's vendor library: the client library this program loads.
  BibliotecaCliente = TDmAmbienteKalo::CaminhoBibliotecaFirebird();

  FDCnx.Name = QStringLiteral("FDCnx");
  FDCnxAnt.Name = QStringLiteral("FDCnxAnt");
  FDCnxTcePcasp.Name = QStringLiteral("FDCnxTcePcasp");
  FDCnx.BeforeConnect = [this](TFDConnection&) { FDCnxBeforeConnect(); };
  FDCnxAnt.BeforeConnect = [this](TFDConnection&) { FDCnxAntBeforeConnect(); };
  FDCnxTcePcasp.BeforeConnect = [this](TFDConnection&) { FDCnxTcePcaspBeforeConnect(); };
  FDCnx.AfterConnect = [this](TFDConnection& c) { FDCnxAfterConnect(c); };
  FDCnxAnt.AfterConnect = [this](TFDConnection& c) { FDCnxAfterConnect(c); };

  struct Q {
    TFDQuery* q;
    const char* nome;
    const char* sql;
  };
  const Q queries[] = {
      {&QRATUALIZA, "QRATUALIZA", ""},
      {&cdsEmpresa, "cdsEmpresa", "SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"},
      {&cdsCliente, "cdsCliente",
       "SELECT TE.NOME AS CLNT1, TE.ENDERECO AS ENDERE, TE.CGC, CC.*, TE.NOME AS ENTIDADENOME, TE.ENDERECO, "
       "TE.BAIRRO, TE.ENDERECO || '     -     CNPJ:' || TE.CGC AS END_CGC, "
       "'Orçamento Programa     -     Exercício de  ' || CC.MEXER AS ANO, TE.TIPO "
       "FROM CADCLI CC LEFT JOIN TABEMPRESA TE ON TE.EMPRESA = :EMPRESA"},
      {&cdsLogo, "cdsLogo", "SELECT * FROM LOGO WHERE EMPRESA = :EMPRESA ROWS 1"},
      {&qryAux, "qryAux", ""},
      {&FDQryTabEmpresaCadCli_consulta, "FDQryTabEmpresaCadCli_consulta",
       "SELECT TE.DB, TE.EMPRESA, TE.NOME, TE.TIPO, CC.EMPRESA AS CADCLI_EMPRESA FROM TABEMPRESA TE "
       "LEFT JOIN CADCLI CC ON CC.DB = TE.DB WHERE TE.EMPRESA = :PRM_EMPRESA AND TE.DB = :PRM_DB"},
  };
  for (const Q& q : queries) {
    q.q->Name = QString::fromLatin1(q.nome);
    q.q->setConnection(&FDCnx);
    if (*q.sql) q.q->setSQL(QString::fromUtf8(q.sql));
  }
}

TDmFD::~TDmFD() {
  if (DmFD == this) DmFD = nullptr;
  for (TFDQuery* q :
       {&QRATUALIZA, &cdsEmpresa, &cdsCliente, &cdsLogo, &qryAux, &FDQryTabEmpresaCadCli_consulta})
    q->Close();
}

QString TDmFD::leIni(const QString& secao, const QString& chave, const QString& padrao) const {
  const TIniFile ini(ArquivoIniKALO(FContexto));
  return ini.ReadString(secao, chave, padrao);
}

void TDmFD::preparaConta(TFDConnection& c, const QString& database) {
  c.Params.Database = database;
  c.Params.UserName = FModulo.Ambiente().UsuarioBanco();
  c.Params.Password = FModulo.Ambiente().SenhaBanco();
  c.Params.CharacterSet = QStringLiteral("WIN1252");
  c.Params.SQLDialect = 3;
}

QString TDmFD::BaseExercicio(const QString& baseModulo, int deslocamentoAno) {
  if (!baseModulo.trimmed().isEmpty()) return baseModulo;
  const QString servidor = leIni(QStringLiteral("KALO"), QStringLiteral("Servidor"), {}).trimmed();
  const QString caminho = leIni(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"), {}).trimmed();
  const QString so = leIni(QStringLiteral("KALO"), QStringLiteral("SO_Servidor"), QStringLiteral("WINDOWS"));
  bool ok = false;
  const int anoIni = leIni(QStringLiteral("KALO"), QStringLiteral("ANO"), {}).trimmed().toInt(&ok);
  const QString ano = ok ? QString::number(anoIni + deslocamentoAno)
                         : leIni(QStringLiteral("KALO"), QStringLiteral("ANO"), {}).trimmed();
  const QChar sep = so.trimmed().compare(u"LINUX", Qt::CaseInsensitive) == 0 ? u'/' : u'\\';
  const QString arquivo =
      caminho + QStringLiteral("ARQ") + ano + sep + QStringLiteral("KALO") + ano + QStringLiteral(".FDB");
  // Without a server the INI names a local folder: "server:" would be no path at all.
  return servidor.isEmpty() ? arquivo : servidor + u':' + arquivo;
}

void TDmFD::FDCnxBeforeConnect() {
  if (!FModulo.Conexao.Connected()) {
    try {
      FModulo.Conexao.Open();
    } catch (const EDatabaseError&) {
      // FDCnx then finds its database from KALO.INI; its own failure is the
      // one the caller sees.
    }
  }
  preparaConta(FDCnx, BaseExercicio(FModulo.Conexao.Params.Database, 0));
}

void TDmFD::FDCnxAntBeforeConnect() {
  const QString propria = FDCnxAnt.Tag == 1 ? FDCnxAnt.Params.Database : FModulo.ConexaoAnt.Params.Database;
  preparaConta(FDCnxAnt, BaseExercicio(propria, -1));
}

void TDmFD::FDCnxTcePcaspBeforeConnect() {
  // The reference connection names "server/port:path" (or a plain path).
  const QString texto = FModulo.ConexaoPCASP.Params.Database.trimmed();
  const TFDDatabaseAddress a = TFDDatabaseAddress::parse(texto);
  FDCnxTcePcasp.Params.Database = a.toString();
  FDCnxTcePcasp.Params.UserName = FModulo.Conexao.Params.UserName;
  FDCnxTcePcasp.Params.Password = FModulo.Conexao.Params.Password;
  FDCnxTcePcasp.Params.RoleName = FModulo.Conexao.Params.RoleName;
  FDCnxTcePcasp.Params.SQLDialect = FModulo.Conexao.Params.SQLDialect;
  FDCnxTcePcasp.Params.CharacterSet = FModulo.Conexao.Params.CharacterSet;
}

void TDmFD::FDCnxAfterConnect(TFDConnection& conexao) {
  // The session context and the log session never keep a connection from
  // being used: a database without the log procedures still works.
  try {
    if (FModulo.CadCli) FModulo.CadCli->setContextoDB(&conexao);
    RetornaLogDB(&conexao)->iniciaLog()->logNomeUsuarioKALO(NomeUsuario);
  } catch (const std::exception&) {
  }
}

bool TDmFD::AbreConexaoAnoAnterior(const QString& AnoANT, const QString& PathAnoANT, bool MostraMSG) {
  (void)MostraMSG;
  const QString arquivo = QStringLiteral("KALO") + AnoANT + QStringLiteral(".FDB");
  // "DA" + n is tested where "BA" + n points (the first D read as B).
  const QString pasta = RetornaCaminhoBase(QStringLiteral("BA") + PathAnoANT, FContexto);
  if (!TestaConexaoCaminho(pasta + arquivo)) return false;
  FDCnxAnt.Close();
  FDCnxAnt.Params.Database = pasta + arquivo;
  FDCnxAnt.Tag = 1;
  struct ZeraTag {
    TFDConnection& c;
    ~ZeraTag() { c.Tag = 0; }
  } zera{FDCnxAnt};
  FDCnxAnt.Open();
  return true;
}

// ---------------------------------------------------------------- saving

bool TDmFD::SalvarQuery(TFDConnection& Conexao, const QList<TClientDataSet*>& Querys, int ApplyUpdates) {
  TFotografia foto(Querys);
  try {
    abre(Conexao);
    Conexao.StartTransaction();
    int erros = 0;
    for (TClientDataSet* ds : Querys)
      if (ds && temPendencias(*ds)) erros += aplica(*ds, ApplyUpdates, nullptr);
    if (erros > 0) {
      Conexao.Rollback();
      foto.restaura();
      return false;
    }
    Conexao.Commit();
    return true;
  } catch (const std::exception& e) {
    desfaz(Conexao);
    foto.restaura();
    raise(QStringLiteral(
              "<b>Lugar</b>: Classe TDmFD \r<b>Método:</b> SalvarQuery\r<b>Descrição do Erro:</b> \r") +
          mensagemDe(e));
  }
}

// One dataset inside the transaction level the routine opens on its
// connection; raises the texts of the saving routines.
bool TDmFD::salvaUma(TClientDataSet& Query, int ApplyUpdates) {
  TFDConnection* c = conexaoDe(Query);
  if (!c) raise(QStringLiteral("%1: Conexão não foi definida").arg(Query.Name));
  try {
    abre(*c);
    c->StartTransaction();
  } catch (const std::exception& e) {
    raise(QStringLiteral("%1 - Connection: %2").arg(Query.Name, mensagemDe(e)));
  }
  if (!temPendencias(Query)) {
    c->Commit();
    return true;
  }
  TFotografia foto({&Query});
  try {
    QString primeiro;
    const int erros = aplica(Query, ApplyUpdates, &primeiro);
    if (erros > 0)
      raise(QStringLiteral("%1(%2) - ApplyUpdates: Erro: ").arg(Query.Name).arg(erros) + primeiro);
    c->Commit();
    return true;
  } catch (const std::exception& e) {
    desfaz(*c);
    foto.restaura();
    raise(QStringLiteral("%1: %2").arg(Query.Name, mensagemDe(e)));
  }
}

bool TDmFD::SalvarQuery(TClientDataSet& Query, int ApplyUpdates, bool Silent) {
  try {
    return salvaUma(Query, ApplyUpdates);
  } catch (const EDatabaseError&) {
    if (Silent) return false;
    throw;
  }
}

bool TDmFD::SalvarQuery(const QList<TClientDataSet*>& Querys, int ApplyUpdates, bool Silent) {
  // One outer level per connection, so that each dataset's commit only
  // closes its own level and a later refusal still undoes the earlier ones.
  QList<TFDConnection*> conexoes;
  TFotografia foto(Querys);
  try {
    for (TClientDataSet* ds : Querys) {
      TFDConnection* c = ds ? conexaoDe(*ds) : nullptr;
      if (c && !conexoes.contains(c)) {
        abre(*c);
        c->StartTransaction();
        conexoes << c;
      }
    }
    for (TClientDataSet* ds : Querys)
      if (ds) salvaUma(*ds, ApplyUpdates);
    // One commit over every connection: none keeps its part when another
    // cannot commit.
    TFDConnection::CommitTogether(conexoes);
    return true;
  } catch (const EDatabaseError&) {
    for (TFDConnection* c : conexoes) desfaz(*c);
    foto.restaura();
    if (Silent) return false;
    throw;
  }
}

bool TDmFD::SalvarFDQuery(const QList<TClientDataSet*>& Querys, bool Silent) {
  if (Querys.isEmpty() || !Querys.first()) return true;
  TFDConnection* c = conexaoDe(*Querys.first());
  if (!c) {
    if (Silent) return false;
    raise(QStringLiteral("%1: Conexão não foi definida").arg(Querys.first()->Name));
  }
  TFotografia foto(Querys);
  try {
    abre(*c);
    c->StartTransaction();
    for (int i = 0; i < Querys.size(); ++i) {
      TClientDataSet* ds = Querys[i];
      if (!ds || !temPendencias(*ds)) continue;
      QString primeiro;
      if (aplica(*ds, -1, &primeiro) > 0)
        raise(QStringLiteral("%1(%2) - ApplyUpdates: Erro: ").arg(ds->Name).arg(i) + primeiro);
    }
    c->Commit();
    return true;
  } catch (const EDatabaseError&) {
    desfaz(*c);
    foto.restaura();
    if (Silent) return false;
    throw;
  }
}

// ---------------------------------------------------------------- reading

std::unique_ptr<TFDQuery> TDmFD::CriaFDQuery() {
  abre(FDCnx);
  auto q = std::make_unique<TFDQuery>(&FDCnx);
  q->Name = QStringLiteral("FDQuery");
  return q;
}

QString TDmFD::BuscaParametro(const QString& Modulo, const QString& Parametro, const QString& Padrao) {
  auto q = CriaFDQuery();
  q->setSQL(QStringLiteral(
      "SELECT VALOR FROM CONFIG_KALO WHERE UPPER(MODULO) = UPPER(CAST(:MODULO AS VARCHAR(30))) "
      "AND UPPER(PARAMETRO) = UPPER(CAST(:PARAMETRO AS VARCHAR(60)))"));
  q->ParamByName(QStringLiteral("MODULO")).setAsString(Modulo);
  q->ParamByName(QStringLiteral("PARAMETRO")).setAsString(Parametro);
  q->Open();
  QString valor = Padrao;
  int linhas = 0;
  // Two matching rows leave the answer undecided: the default stands.
  for (; !q->Eof() && linhas < 2; q->Next(), ++linhas)
    if (linhas == 0) valor = q->Fields(0).AsString();
  q->Close();
  return linhas == 1 ? valor : Padrao;
}

void TDmFD::AtualizaCliente() {
  auto q = CriaFDQuery();
  q->Open(QStringLiteral("SELECT C.*, V.NROSCRIPT AS NROSCRIPT FROM CADCLI C, VERSAO V"));
  if (q->Eof()) {
    q->Close();
    return;
  }
  struct Campo {
    const char* nome;
    std::function<void(TFDField&)> grava;
  };
  const Campo campos[] = {
      {"CGC", [this](TFDField& f) { FCliente.CGC = f.AsString(); }},
      {"CLNT1", [this](TFDField& f) { FCliente.CLNT1 = f.AsString(); }},
      {"CLNT2", [this](TFDField& f) { FCliente.CLNT2 = f.AsString(); }},
      {"CLNT3", [this](TFDField& f) { FCliente.CLNT3 = f.AsString(); }},
      {"CID", [this](TFDField& f) { FCliente.CID = f.AsString(); }},
      {"ENDERE", [this](TFDField& f) { FCliente.ENDERE = f.AsString(); }},
      {"MEXER", [this](TFDField& f) { FCliente.MEXER = f.AsString(); }},
      {"EMPRESA", [this](TFDField& f) { FCliente.EMPRESA = f.AsInteger(); }},
      {"NROSCRIPT", [this](TFDField& f) { FCliente.NROSCRIPT = f.AsInteger(); }},
  };
  for (const Campo& c : campos) {
    TFDField* f = q->FindField(QString::fromLatin1(c.nome));
    if (!f || f->IsNull()) continue;
    try {
      c.grava(*f);
    } catch (const EDatabaseError&) {
      Mensagem(QStringLiteral("Erro ao Preencher Cliente (FireDAC)"), TMsgDlgType::mtInformation, mbOK);
    }
  }
  q->Close();
}

bool TDmFD::CopyData(TClientDataSet& From, TClientDataSet& To) {
  try {
    if (!From.Active()) From.Open();
    if (To.Active()) To.Close();
    To.FieldDefs.Clear();
    for (int i = 0; i < From.FieldCount(); ++i) To.FieldDefs.Add(From.Fields(i).Def());
    To.CreateDataSet();
    const int recNo = From.RecNo();
    for (From.First(); !From.Eof(); From.Next()) {
      To.Append();
      for (int i = 0; i < From.FieldCount(); ++i) To.Fields(i).setValue(From.Fields(i).Value());
      To.Post();
    }
    if (recNo > 0) From.setRecNo(recNo);
    if (!To.Active()) To.Open();
    To.First();
    return true;
  } catch (const EDatabaseError&) {
    return false;
  }
}

void TDmFD::ExecDireto(const TComandoSQL& Comando, bool Log) {
  (void)Log;
  if (!FDCnx.Connected()) FDCnxBeforeConnect();
  TFDConnection c;
  c.Name = QStringLiteral("FDCnxDireto");
  c.Params = FDCnx.Params;
  c.Open();
  c.StartTransaction();
  try {
    TFDQuery q(&c);
    q.Name = QStringLiteral("FDQryDireto");
    Comando.Prepara(q);
    q.ExecSQL();
    q.Close();
    c.Commit();
  } catch (const std::exception&) {
    desfaz(c);
    // A command that did not run is told to the caller, who would otherwise
    // take it as done.
    throw;
  }
}
