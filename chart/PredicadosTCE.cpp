// Court-system predicates: see PredicadosTCE.h.
#include "chart/PredicadosTCE.h"

#include "chart/uIPCASP.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"

#include <functional>
#include <memory>

// Decides which audit-court system a client reports to. regra gives each predicate its state and
// system name, and UsaSistemaTCE combines that row with the year and flags of the TClienteTCE it
// is handed, touching no shared state. The forms without arguments go through pelaBase, which
// takes the client from ClienteDaConexao and writes the name found to SistemaTCE. ClienteDaConexao
// keeps the CADCLI row in g_lido and reads it again when the connection count or the client filter
// differs. SistemaTCE and g_lido are plain globals without a lock, so those forms must stay on one
// thread.
QString SistemaTCE;

namespace {

struct Regra {
  const char* estado;   // nullptr: not a state test
  bool semCaixa;        // compared as stored (no case folding)
  const char* sistema;  // nullptr: records nothing
};

// The switch has no default, so a compiler can warn when a predicate added to the list has no row
// here. The return after it only serves values outside the enumeration.
Regra regra(TSistemaTCE p) {
  using S = TSistemaTCE;
  switch (p) {
    case S::SIGA:
      return {"BA", true, "SIGA"};
    case S::ECONTAS_PA:
      return {"PA", false, "ECONTAS"};
    case S::SIMAM:
      return {"PR", false, "SIMAM"};
    case S::AUDESP:
      return {"SP", false, "AUDESP"};
    case S::SICAP_TO:
      return {"TO", false, "SICAP"};
    case S::SICAP_AL:
      return {"AL", false, "SICAP"};
    case S::SAGRES_PE:
      return {"PE", false, "SAGRES"};
    case S::SAGRES_PI:
      return {"PI", false, "SAGRES"};
    case S::SAGRES_RR:
      return {"RR", false, "SAGRES"};
    case S::SAGRES_PB:
      return {"PB", false, "SAGRES"};
    case S::SAGRES_SE:
      return {"SE", false, "SAGRES"};
    case S::SICOM_MS:
      return {"MS", false, "SICOM"};
    case S::SAEPC:
      return {"GO", false, "SAEPC"};
    case S::SICOM_MG:
      return {"MG", true, "SICOM"};
    case S::APLIC:
      return {"MT", false, "APLIC"};
    case S::SIGFIS:
      return {"RJ", false, "SIGFIS"};
    case S::SIAPC:
      return {"RS", false, "SIAPC"};
    case S::SIGAP:
      return {"RO", false, "SIGAP"};
    case S::SIM:
      return {"CE", false, "SIM"};
    case S::ECONTAS_AM:
      return {"AM", false, "ECONTAS"};
    // Shares its state with SICOM_MS but compares EST as stored, so "ms" fits SICOM_MS and not
    // this one. With no name to record, a true answer leaves the earlier SistemaTCE in place.
    case S::ESFINGE_MS:
      return {"MS", true, nullptr};
    case S::PCASP:
      return {nullptr, false, nullptr};
    case S::MCASP:
      return {nullptr, false, "MCASP"};
  }
  return {nullptr, false, nullptr};
}

}  // namespace

bool UsaSistemaTCE(TSistemaTCE predicado, const TClienteTCE& c, QString* sistema) {
  using S = TSistemaTCE;
  const Regra r = regra(predicado);
  bool usa = false;
  // PCASP and MCASP have no state, so usa stays false here and the switch below sets it outright.
  // The other cases there only narrow the state test.
  if (r.estado) {
    const QString est = r.semCaixa ? c.EST : c.EST.toUpper();
    usa = est == QLatin1String(r.estado);
  }
  switch (predicado) {
    case S::ESFINGE_MS:
      // For MS in 2024 the flag must be "S"; from 2025 on the year alone is enough.
      usa = usa && (c.MEXER >= 2025 || c.ESFINGE_MS == u"S");
      break;
    case S::PCASP:
      usa = c.PCASP == u"S";
      break;
    case S::MCASP:
      usa = c.PlanoPadrao;
      break;
    case S::SIMAM:
      usa = usa && c.MEXER >= 2012;
      break;
    case S::AUDESP:
      usa = usa && c.MEXER >= 2006;
      break;
    default:
      break;
  }
  // The output is written only for a true answer that has a name, so a caller can try several
  // predicates on one string and keep the first hit. SICAP_AL gives SICAP for 2021 and SIAP for
  // 2022.
  if (usa && sistema && r.sistema) {
    *sistema = QString::fromLatin1(r.sistema);
    // Alagoas moved from SICAP to SIAP in 2022.
    if (predicado == S::SICAP_AL && c.MEXER >= 2022) *sistema = QStringLiteral("SIAP");
  }
  return usa;
}

namespace {

// Also part of the key of g_lido: another client database is noticed because this text changes.
// Without CadCli the filter is empty and leCadCli takes the first row of the whole table.
QString filtroCliente(Tdm& modulo) {
  return modulo.CadCli ? modulo.CadCli->FiltraDB(QString(), QStringLiteral("WHERE")) : QString();
}

// Leaves PlanoPadrao at false, since it does not come from CADCLI; both callers fill it
// afterwards. With no row the defaults stay, and year 0 fails each minimum-year test.
TClienteTCE leCadCli(Tdm& modulo) {
  TClienteTCE c;
  modulo.garanteConexao();
  TFDQuery q(&modulo.Conexao, TFDQuery::Kind::Released);
  q.Open(QStringLiteral("SELECT * FROM CADCLI") + filtroCliente(modulo));
  if (!q.Eof()) {
    auto campo = [&](const char* nome) {
      // A column the database lacks reads as empty text.
      TFDField* f = q.FindField(QString::fromLatin1(nome));
      return f ? f->AsString() : QString();
    };
    c.EST = campo("EST");
    c.MEXER = campo("MEXER").trimmed().toInt();
    c.PCASP = campo("PCASP").trimmed();
    c.ESFINGE_MS = campo("ESFINGE_MS").trimmed();
  }
  q.Close();
  return c;
}

// Counts the openings of the main connection, ahead of its own event.
struct ContaAberturas {
  std::function<void(TFDConnection&)> anterior;
  std::shared_ptr<quint64> aberturas;
  void operator()(TFDConnection& c) const {
    // Counted before the earlier handler runs, so a predicate called from that handler already
    // sees a new opening and reads the row again.
    ++*aberturas;
    if (anterior) anterior(c);
  }
};

// The CADCLI row of the predicates and the opening of the connection it
// was read on.
struct ClienteLido {
  // Holding the counter itself, not just its value, tells apart two connections that happen to
  // have the same number of openings. It starts null, so the first call always reads.
  std::shared_ptr<quint64> aberturas;
  quint64 abertura = 0;
  QString filtro;
  TClienteTCE cliente;
};
ClienteLido g_lido;

bool planoPadrao(Tdm& modulo) { return modulo.PCASP_OBJ && modulo.PCASP_OBJ->UtilizaPlanoPadrao(); }

}  // namespace

TClienteTCE LeClienteTCE(Tdm& modulo) {
  TClienteTCE c = leCadCli(modulo);
  c.PlanoPadrao = planoPadrao(modulo);
  return c;
}

TClienteTCE ClienteDaConexao(Tdm& modulo) {
  // target gives null when AfterConnect holds some other handler. Such a handler is then wrapped
  // with a fresh counter, which no longer equals the one in g_lido, so the row is read again.
  auto* conta = modulo.Conexao.AfterConnect.target<ContaAberturas>();
  if (!conta) {
    modulo.Conexao.AfterConnect =
        ContaAberturas{std::move(modulo.Conexao.AfterConnect), std::make_shared<quint64>(0)};
    conta = modulo.Conexao.AfterConnect.target<ContaAberturas>();
  }
  // Must come before the comparison, because opening the connection raises the counter. From 0 it
  // goes to 1 and the row is kept under 1; a later reopening makes it 2 and forces a new read.
  modulo.garanteConexao();
  const QString filtro = filtroCliente(modulo);
  if (g_lido.aberturas != conta->aberturas || g_lido.abertura != *conta->aberturas || g_lido.filtro != filtro)
    g_lido = {conta->aberturas, *conta->aberturas, filtro, leCadCli(modulo)};
  TClienteTCE c = g_lido.cliente;
  // Asked on each call, because a change in the PCASP engine alters neither the counter nor the
  // filter.
  c.PlanoPadrao = planoPadrao(modulo);
  return c;
}

namespace {

bool pelaBase(TSistemaTCE p) {
  if (!::dm) return false;
  QString sistema;
  if (!UsaSistemaTCE(p, ClienteDaConexao(*::dm), &sistema)) return false;
  if (!sistema.isEmpty()) SistemaTCE = sistema;
  return true;
}

}  // namespace

// Defines the forms without arguments from the header's list, so a new name there also needs its
// row in regra.
#define KALO_PREDICADO_TCE(nome) \
  bool Usa_##nome() { return pelaBase(TSistemaTCE::nome); }
KALO_PREDICADOS_TCE(KALO_PREDICADO_TCE)
#undef KALO_PREDICADO_TCE

bool Usa_Fonro(const TClienteTCE& c, bool habilFonro) {
  const QString est = c.EST.toUpper();
  // Mato Grosso in 2013 qualifies even without PCASP; in other years it needs PCASP or one of the
  // later tests.
  if (Usa_APLIC(c) && (Usa_PCASP(c) || c.MEXER == 2013)) return true;
  if (habilFonro) return true;
  if (est == u"RO" || est == u"PA" || est == u"RS") return true;
  if (est == u"PI" && c.MEXER >= 2020) return true;
  if (est == u"PE" && c.MEXER >= 2021) return true;
  if (est == u"SE" || est == u"CE") return true;
  if (est == u"AL" && c.MEXER >= 2022) return true;
  // Unlike the tests on est above, this one goes through the SICOM_MG rule, which takes "MG" only
  // as stored in capitals.
  return Usa_SICOM_MG(c) && c.MEXER >= 2023;
}
