// Construction, state configuration and configuration questions of the PCASP
// engine. Every read goes through IPCASPDataAccess with bound values.
#include "chart/uTPCASP.h"

#include <QStringList>

#include "chart/uTPCASPClasses.h"
#include "chart/uTPCASPCompFR.h"
#include "chart/uTPCASPContaCorrente.h"
#include "chart/uTPCASPDados.h"

namespace {

// A function-local static is created on first use, so its setter and the TPCASP constructor share
// one text without depending on the start-up order of globals. The constructor compares it once,
// so a later change affects only engines built after it.
QString& cnpjFonteAntigaMG() {
  static QString cnpj;
  return cnpj;
}

}  // namespace

// The position in this list is the column read by TamanhoCodre and the TPCASPUF value tested by
// SufixoSubdesdobro, so the order must change in all of them together. Case is ignored: "pr" gives
// 17. An unknown text gives -1, which both functions accept.
int IndiceUF(const QString& uf) {
  static const QStringList kUFs = {
      QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AM"), QStringLiteral("AP"),
      QStringLiteral("BA"), QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"),
      QStringLiteral("GO"), QStringLiteral("MA"), QStringLiteral("MG"), QStringLiteral("MS"),
      QStringLiteral("MT"), QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PE"),
      QStringLiteral("PI"), QStringLiteral("PR"), QStringLiteral("RJ"), QStringLiteral("RN"),
      QStringLiteral("RO"), QStringLiteral("RR"), QStringLiteral("RS"), QStringLiteral("SC"),
      QStringLiteral("SE"), QStringLiteral("SP"), QStringLiteral("TO"),
  };
  return static_cast<int>(kUFs.indexOf(uf.toUpper()));
}

void TPCASP::setCNPJFonteAntigaMG(const QString& cnpj) { cnpjFonteAntigaMG() = SomenteNumeros(cnpj); }

TPCASP::TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
               int _DB)
    : FDataAccess(std::move(DataAccess)),
      FExercicio(Exercicio),
      FDB(_DB),
      FEstado(Estado),
      FCunsultaUtilizaPcasp(true) {
  if (!FDataAccess) throw EPCASP(QStringLiteral("Acesso aos dados do PCASP não informado."));

  // Without a client number the queries below carry no filter, so they are unambiguous only while
  // cadcli holds at most one client.
  if (FDB < 0) {
    const TDataPacket clientes =
        FDataAccess->RetornaDados(QStringLiteral("select count(CGC) from cadcli"), {});
    if (PacotePCASP::PrimeiroValor(clientes).toLongLong() > 1)
      throw EPCASP(QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));
  }

  QVariantMap parametros;
  // The same filter and parameter map serve both cadcli queries, so the active flag and the CGC
  // come from the same client.
  const QString filtro = filtroDBParametro(parametros);
  const TDataPacket cliente =
      FDataAccess->RetornaDados(QStringLiteral("select pcasp from cadcli") + filtro, parametros);
  FPCASPAtivo = PacotePCASP::PrimeiroValor(cliente).toString().trimmed() == u"S";

  // FFiltroFonte is built for MG alone; for other states it stays empty.
  if (FEstado == u"MG") {
    const TDataPacket cgc =
        FDataAccess->RetornaDados(QStringLiteral("select cgc from cadcli") + filtro, parametros);
    const QString cnpj = SomenteNumeros(PacotePCASP::Texto(cgc, QStringLiteral("CGC")));
    // The test for an empty setting comes first: otherwise a client without a CGC would equal an
    // unset number and be given the old expression.
    const bool fonteAntiga = !cnpjFonteAntigaMG().isEmpty() && cnpj == cnpjFonteAntigaMG();
    FFiltroFonte = ConjuntosContaCorrente::FiltroFonteMG(Ano(), fonteAntiga);
  }

  CarregaConfiguracaoEstado();
}

int TPCASP::Ano() const { return RegrasPCASP::Ano(FExercicio); }

// The map is touched only when the condition is returned, so the SQL text and its bound values
// always agree.
QString TPCASP::filtroDBParametro(QVariantMap& parametros) const {
  if (FDB < 0) return {};
  parametros.insert(QStringLiteral("DB"), FDB);
  return QStringLiteral(" WHERE DB = :DB ");
}

void TPCASP::CarregaConfiguracaoEstado() {
  // Both databases are left disconnected whatever happens here: the main data
  // module builds the engine while it opens, and reconnects on its next query.
  try {
    // The three flags are read for every state, but the branches below that depend on the year can
    // override them.
    const TDataPacket estado = FDataAccess->RetornaDadosPCASP(
        QStringLiteral("select UTILIZA_RECEITA_PADRAO,UTILIZA_DESPESA_PADRAO,UTILIZA_PLANO_PADRAO "
                       "from ESTADOS_PCASP where uf = :UF"),
        {{QStringLiteral("UF"), FEstado}});
    const bool receitaPadrao = PacotePCASP::Texto(estado, QStringLiteral("UTILIZA_RECEITA_PADRAO")) == u"S";
    const bool despesaPadrao = PacotePCASP::Texto(estado, QStringLiteral("UTILIZA_DESPESA_PADRAO")) == u"S";
    const bool planoPadrao = PacotePCASP::Texto(estado, QStringLiteral("UTILIZA_PLANO_PADRAO")) == u"S";
    const QString sp = QStringLiteral("SP");

    // Sets the three table states together; padrao is passed separately because it records whether
    // the plan in use is the standard one.
    auto todos = [this](const QString& uf, bool padrao) {
      F_UF_RECEITA = F_UF_DESPESA = F_UF_PLANO = uf;
      FUtilizaPlanoPadrao = padrao;
    };
    // MA uses its own tables from 2020 and those of SP before; RJ does the same with 2025 as the
    // limit. So RJ in 2024 reads SP, and in 2025 reads RJ.
    if (FEstado == u"MA" && Ano() >= 2020) {
      todos(FEstado, false);
    } else if (FEstado == u"MA") {
      todos(sp, true);
    } else if (FEstado == u"RJ" && Ano() < 2025) {
      todos(sp, true);
    } else if (FEstado == u"RJ") {
      todos(FEstado, false);
    } else if ((FEstado == u"RR" || FEstado == u"PI" || FEstado == u"PB") && Ano() < 2014) {
      todos(sp, true);
    } else {
      // Here each flag acts alone: with only UTILIZA_RECEITA_PADRAO at "S", revenue comes from SP
      // while expense and plan stay with the client's state.
      F_UF_RECEITA = receitaPadrao ? sp : FEstado;
      F_UF_DESPESA = despesaPadrao ? sp : FEstado;
      // Before 2014 PE is forced to the SP plan only; its revenue and expense tables still follow
      // the flags.
      if (FEstado == u"PE" && Ano() < 2014) {
        F_UF_PLANO = sp;
        FUtilizaPlanoPadrao = true;
      } else {
        F_UF_PLANO = planoPadrao ? sp : FEstado;
        FUtilizaPlanoPadrao = planoPadrao;
      }
    }
  } catch (...) {
    // The connection is released before the error goes on, since the constructor then fails and no
    // engine remains to do it.
    FDataAccess->Desconecta();
    throw;
  }
  FDataAccess->Desconecta();
}

bool TPCASP::ConsultaUtilizaPCASP() {
  // Pará adopted the PCASP in 2014 by its own act, ahead of the state table.
  if (FExercicio == u"2014" && FEstado == u"PA" && FPCASPAtivo) return true;
  const TDataPacket dados =
      FDataAccess->RetornaDadosPCASP(QStringLiteral("select exerc_inicial from ESTADOS_PCASP where uf = :UF"),
                                     {{QStringLiteral("UF"), FEstado}});
  const QVariant inicial = PacotePCASP::PrimeiroValor(dados);
  const QString texto = inicial.isNull() ? QString() : inicial.toString().trimmed();
  // This compares texts, which orders four-digit years correctly: "2013" against "2014" gives
  // true. A null start becomes an empty text, which sorts first and also gives true.
  return texto.compare(FExercicio) <= 0;
}

// The answer is queried once and kept. The flag is cleared only after the query returns, so a
// query that raises is tried again at the next call.
bool TPCASP::UtilizaPCASP() {
  if (FCunsultaUtilizaPcasp) {
    FUtilizaPcasp = ConsultaUtilizaPCASP();
    FCunsultaUtilizaPcasp = false;
  }
  return FUtilizaPcasp;
}

bool TPCASP::UtilizaPCASPEstado() {
  if (!UtilizaPCASP()) return false;
  static const QStringList kEstados = {QStringLiteral("PR"), QStringLiteral("TO"), QStringLiteral("RO"),
                                       QStringLiteral("MT"), QStringLiteral("AL"), QStringLiteral("RS"),
                                       QStringLiteral("PA")};
  return kEstados.contains(FEstado);
}

bool TPCASP::UtilizaEstrutura2018() { return RegrasPCASP::UtilizaEstrutura2018(FEstado, Ano()); }

namespace {

std::shared_ptr<const IInformacoesMSC> informacoesMSC() {
  auto r = InformacoesMSC::Registradas();
  if (!r)
    throw EPCASP(QStringLiteral("Campos da Matriz de Saldos Contábeis (MSC) não disponível nesta versão."));
  return r;
}

}  // namespace

void TPCASP::CamposInformacaoMSC(int Tipo, const QString& Modo, QVariant& Resultado) {
  TContextoMSC motor;
  motor.Exercicio = FExercicio;
  motor.Estado = FEstado;
  motor.UFReceita = F_UF_RECEITA;
  // The level count is handed over as a callback, worked out only if asked for. It captures this
  // engine, so it may be called only while the engine exists.
  motor.Niveis = [this] { return QuantidadeNiveis(); };
  informacoesMSC()->CamposInformacaoMSC(motor, Tipo, Modo, Resultado);
}

void TPCASP::CamposInformacaoMSCTipoEntidade(int Tipo, const QString& Modo, QVariant& Resultado) {
  informacoesMSC()->CamposInformacaoMSCTipoEntidade(FExercicio, Tipo, Modo, Resultado);
}

bool TPCASP::CarregaCompFRSTN(QObject* Componente, const QString& Fonte, const QString& ReceitaDespesa,
                              const QString& Funcao, const QString& NaturezaReceita, int TipoEntidade) {
  return CompFRSTN::Carrega(Componente, FExercicio, FEstado, Fonte, ReceitaDespesa, Funcao, NaturezaReceita,
                            TipoEntidade);
}

bool TPCASP::CarregaCompFRSTNFonte(QObject* Componente, const QString& Fonte, int TipoEntidade) {
  return CompFRSTN::CarregaFonte(Componente, FExercicio, Fonte, TipoEntidade);
}

void TPCASP::Assign(std::shared_ptr<IPCASP>& pObj) {
  // The bare constructor is private, so std::make_shared could not reach it; hence the explicit
  // new. All its fields are filled by the copies below.
  if (!pObj) pObj = std::shared_ptr<TPCASP>(new TPCASP(Vazio{}));
  // Another implementation of IPCASP lacks these fields, so it is refused before anything is
  // copied.
  auto* alvo = dynamic_cast<TPCASP*>(pObj.get());
  if (!alvo) throw EPCASP(QStringLiteral("Assign: o destino não é um motor PCASP desta classe."));
  if (alvo == this) return;
  alvo->FDataAccess = FDataAccess;
  alvo->FPCASPAtivo = FPCASPAtivo;
  alvo->FExercicio = FExercicio;
  alvo->FDB = FDB;
  alvo->FEstado = FEstado;
  alvo->FFiltroFonte = FFiltroFonte;
  alvo->FUtilizaPcasp = FUtilizaPcasp;
  alvo->FUtilizaPlanoPadrao = FUtilizaPlanoPadrao;
  // Copied together with FUtilizaPcasp: the target either reuses an answer already obtained or
  // still knows that it has to ask.
  alvo->FCunsultaUtilizaPcasp = FCunsultaUtilizaPcasp;
  alvo->F_UF_RECEITA = F_UF_RECEITA;
  alvo->F_UF_DESPESA = F_UF_DESPESA;
  alvo->F_UF_PLANO = F_UF_PLANO;
  // Any national table cached for the target's former configuration is dropped and will be loaded
  // again on demand.
  alvo->_CdsNMSC.reset();
}

// With FDB 3, Alias "c" and Palavra "and" the result is "  and c.DB = 3 ". The outer blanks let it
// be appended to a query without joining words.
QString TPCASP::FiltroDB(const QString& Alias, const QString& Palavra) const {
  if (FDB < 0) return {};
  QString r = QStringLiteral(" ");
  if (!Palavra.trimmed().isEmpty()) r += u' ' + Palavra.trimmed() + u' ';
  if (!Alias.trimmed().isEmpty()) r += Alias.trimmed() + u'.';
  return r + QStringLiteral("DB = ") + QString::number(FDB) + u' ';
}

// Only ASCII digits pass, so "12.345/6" gives "123456" and a text without digits gives an empty
// one.
QString TPCASP::SomenteNumeros(const QString& Texto) {
  QString r;
  for (QChar c : Texto)
    if (c >= u'0' && c <= u'9') r.append(c);
  return r;
}
