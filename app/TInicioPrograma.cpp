// Start-up and shutdown of the program: see TInicioPrograma.h.
#include "app/TInicioPrograma.h"

#include "app/TDMImg.h"
#include "app/TFrmPrincipalZORVA.h"
#include "balance/TDmBalanceteAUDESP.h"
#include "chart/TdmPCASP.h"
#include "chart/uTPCASP.h"
#include "chart/uTPCASPDataKALO.h"
#include "core/data/BaseDados.h"
#include "core/data/DmAmbiente.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/data/TdmLog.h"
#include "core/reporting/TFRelatorio.h"
#include "core/ui/ExibeModalComFundo.h"
#include "core/reporting/TdmRelatorios.h"
#include "core/ui/DecodificadorPermissoes.h"
#include "core/services/BaseDadosFD.h"
#include "core/services/TrataErroBanco.h"
#include "core/services/udmCidades.h"
#include "core/services/udmExer.h"
#include "reports/TdmAcompRetenFonte.h"

#include <QDebug>

namespace {

// The engine's data access as the program gives it: when the engine is done
// reading it lets go of the reference database only. The exercise database
// stays attached: it is the one the whole program goes on using, and
// attaching it again (with a new trial, context and log session) would only
// repeat the start.
class TAcessoPCASPPrograma : public IPCASPDataAccess {
 public:
  TAcessoPCASPPrograma(TFDConnection& conexao, TFDConnection& conexaoPCASP)
      : base_(conexao, conexaoPCASP), pcasp_(conexaoPCASP) {}
  TDataPacket RetornaDadosPCASP(const QString& sql, const QVariantMap& parametros) override {
    return base_.RetornaDadosPCASP(sql, parametros);
  }
  TDataPacket RetornaDados(const QString& sql, const QVariantMap& parametros) override {
    return base_.RetornaDados(sql, parametros);
  }
  void Desconecta() override { pcasp_.Close(); }

 private:
  TPCASPDataKALO base_;
  TFDConnection& pcasp_;
};

}  // namespace

TInicioPrograma::TInicioPrograma(IDmAmbiente& ambiente) : ambiente_(ambiente) {}

TInicioPrograma::~TInicioPrograma() {
  // The last created goes first; Tdm, with its connections, goes last.
  fd_.reset();
  log_.reset();
  retencao_.reset();
  img_.reset();
  relatorios_.reset();
  balancete_.reset();
  dmExer_.reset();
  dmCidades_.reset();
  dmPCASP_.reset();
  principal_.reset();
  if (::dm == dm_.get()) ::dm = nullptr;
  dm_.reset();
}

void TInicioPrograma::cria(const QString& nome, const std::function<void()>& fazer) {
  try {
    fazer();
  } catch (const std::exception& e) {
    // Once the end was requested, the cause has had its box: what fails
    // after it (a connection to the database that was not found) only goes
    // to the log.
    if (ambiente_.TerminoPedido()) {
      const auto* db = dynamic_cast<const EDatabaseError*>(&e);
      qWarning().noquote() << nome << QStringLiteral(":")
                           << (db ? db->Message() : QString::fromUtf8(e.what()));
    } else {
      ambiente_.TrataExcecao(e);
    }
  }
  criados_ << nome;
}

void TInicioPrograma::CriaModulos() {
  // The engine reads the client's state configuration and then lets go of
  // the reference database; each database is attached once at start-up.
  Tdm::setPCASPFactory([](const QString& estado, const QString& exercicio, Tdm& modulo, int db) -> TPCASPPtr {
    auto acesso = std::make_shared<TAcessoPCASPPrograma>(modulo.Conexao, modulo.ConexaoPCASP);
    auto motor = std::make_shared<TPCASP>(estado, exercicio, acesso, db);
    acesso->Desconecta();
    return motor;
  });

  // The module object exists even when its opening fails: the main window
  // and the global handler rely on it.
  dm_ = std::make_unique<Tdm>(ambiente_);
  ::dm = dm_.get();
  // Reconcile errors of the shared datasets go through the error translator.
  dm_->TrataErroBanco = [](const QString& mensagem) { ::TrataErroBanco(mensagem); };
  // The permission strings of SENHA are kept scrambled under the suite's
  // key: an installation setting (environment first, then KALO.INI), never
  // a key built into the program. Without it the change log leaves the
  // permission blocks out and the portal check refuses.
  QString chavePermissoes = qEnvironmentVariable("KALO_CHAVE_PERMISSOES");
  if (chavePermissoes.isEmpty())
    chavePermissoes = ambiente_.LeIni(QStringLiteral("MODULO"), QStringLiteral("ChavePermissoes"), {});
  InstalaDecodificadorPermissoes(chavePermissoes);
  cria(QStringLiteral("dm"), [this] {
    dm_->DataModuleCreate();
    // The main window's hand-off and repairs query the connection right
    // away (a no-op while it is still attached).
    dm_->garanteConexao();
  });
  if (AposBaseDados) AposBaseDados();
  cria(QStringLiteral("FrmPrincipalZORVA"), [this] {
    if (CriaPrincipal) {
      principal_ = CriaPrincipal();
      return;
    }
    TAmbientePrincipal a = TFrmPrincipalZORVA::AmbientePadrao();
    if (ambiente_.TerminoPedido()) {
      // The program is already ending for a cause the user was told: no
      // hand-off (its refusal would be a second, unrelated box).
      a.Liberacao = nullptr;
      a.ReparosIniciais = nullptr;
    }
    principal_ = std::make_unique<TFrmPrincipalZORVA>(std::move(a));
  });
  cria(QStringLiteral("dmPCASP"), [this] { dmPCASP_ = std::make_unique<TdmPCASP>(); });
  cria(QStringLiteral("dmCidades"), [this] { dmCidades_ = std::make_unique<TdmCidades>(); });
  cria(QStringLiteral("dmExer"), [this] { dmExer_ = std::make_unique<TdmExer>(); });
  cria(QStringLiteral("DmBalanceteAUDESP"), [this] { balancete_ = std::make_unique<TDmBalanceteAUDESP>(); });
  cria(QStringLiteral("dmRelatorios"), [this] {
    relatorios_ = std::make_unique<TdmRelatorios>(*dm_);
    // The layout manager and chooser are windows: the store reaches them
    // through its hooks, installed once for the run.
    InstalaJanelasRelatorios(*relatorios_, principal_.get(), ExibeModalComFundo);
  });
  cria(QStringLiteral("DMImg"), [this] { img_ = std::make_unique<TDMImg>(); });
  cria(QStringLiteral("dmAcompRetenFonte"),
       [this] { retencao_ = std::make_unique<TdmAcompRetenFonteInicio>(); });
  cria(QStringLiteral("dmLog"), [this] {
    log_ = std::make_unique<TdmLog>(dm_->Conexao);
    log_->CadCli = [this] { return dm_->CadCli.get(); };
    // The change-log writers find the module through the global, as the
    // suite's units do; the module clears it when it is freed.
    ::dmLog = log_.get();
  });
  cria(QStringLiteral("DmFD"), [this] { fd_ = std::make_unique<TDmFD>(*dm_); });
}
