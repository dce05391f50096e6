// The PCASP engine's construction and configuration questions over a fake
// data access that answers CADCLI and ESTADOS_PCASP and records every read.
#include "chart/uTPCASP.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/FirebirdError.h"
#include "core/services/EConvertError.h"

// Checks which state's tables TPCASP chooses, when it goes to the database and which answers it
// remembers. A test sets the answers in DadosFalsos, builds the engine from state, year, shared
// data access and a DB number (-1 for none), then questions it and inspects the recorded reads.
// Client and state flags are read inside the constructor, so they must be set before it; the
// initial year is read later, when UtilizaPCASP needs it. The data access is shared by pointer, so
// one fake can serve several engines with answers changed in between.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// Values are matched to fields by position, so a row must follow the order of the field names. An
// empty list of rows gives a packet that has columns but no record, which is how a missing state
// is simulated.
TDataPacket pacote(const QStringList& campos, const QList<QVariantList>& linhas) {
  TDataPacket p;
  for (const QString& c : campos) {
    TFieldDef d;
    d.Name = c;
    p.fields.append(d);
  }
  for (const QVariantList& l : linhas) {
    TPacketRow r;
    for (const QVariant& v : l) {
      r.values.append(v);
      // Kept in step with values, one flag for each: a null variant is stored as a column that is
      // not present.
      r.present.append(!v.isNull());
    }
    p.rows.append(r);
  }
  return p;
}

// Chooses its answer by looking for a piece of the SQL text, so rewording a query in the engine
// can make a read fall through to the failure at the end.
class DadosFalsos : public IPCASPDataAccess {
 public:
  struct Leitura {
    // Tells which of the two read methods was called, since both record into the same list.
    bool pcasp;
    QString sql;
    QVariantMap parametros;
  };

  // CADCLI
  qint64 clientes = 1;
  // A QVariant instead of a QString, so that a test can answer with a null column.
  QVariant pcasp = QStringLiteral("S");
  QString cgc;
  // ESTADOS_PCASP
  bool temEstado = true;
  QString receita = QStringLiteral("N"), despesa = QStringLiteral("N"), plano = QStringLiteral("N");
  QVariant exercInicial = QStringLiteral("2014");
  bool falhaEstado = false;

  QList<Leitura> leituras;
  int desconexoes = 0;

  TDataPacket RetornaDados(const QString& sql, const QVariantMap& parametros) override {
    leituras.append({false, sql, parametros});
    // The search is case sensitive: count(CGC) is recognised here and would not match the
    // lower-case cgc test below.
    if (sql.contains(u"count")) return pacote({"COUNT"}, {{clientes}});
    if (sql.contains(u"pcasp")) return pacote({"PCASP"}, {{pcasp}});
    if (sql.contains(u"cgc")) return pacote({"CGC"}, {{cgc}});
    // A non-fatal failure: the test is marked as failed but goes on with an empty packet, so later
    // messages may be consequences of this one.
    ADD_FAILURE() << "leitura inesperada: " << sql.toStdString();
    return {};
  }

  TDataPacket RetornaDadosPCASP(const QString& sql, const QVariantMap& parametros) override {
    leituras.append({true, sql, parametros});
    if (sql.contains(u"UTILIZA_RECEITA_PADRAO")) {
      // Thrown after the read has been recorded, so a failed query still shows in leituras.
      if (falhaEstado) throw EDatabaseError(QStringLiteral("conexão perdida"));
      const QStringList campos = {"UTILIZA_RECEITA_PADRAO", "UTILIZA_DESPESA_PADRAO", "UTILIZA_PLANO_PADRAO"};
      if (!temEstado) return pacote(campos, {});
      return pacote(campos, {{receita, despesa, plano}});
    }
    if (sql.contains(u"exerc_inicial")) {
      if (!temEstado) return pacote({"EXERC_INICIAL"}, {});
      return pacote({"EXERC_INICIAL"}, {{exercInicial}});
    }
    ADD_FAILURE() << "leitura inesperada: " << sql.toStdString();
    return {};
  }

  void Desconecta() override { ++desconexoes; }

  // Counts the reads whose SQL contains the piece, with upper and lower case distinct. Tests use
  // it to prove that a query was not sent.
  int leiturasCom(const QString& trecho) const {
    int n = 0;
    for (const Leitura& l : leituras) n += l.sql.contains(trecho) ? 1 : 0;
    return n;
  }
};

// --- State configuration ----------------------------------------------------

struct CasoConfig {
  // Inputs come first: state, year, whether a state row exists and its three flags. The expected
  // table owners and the plan flag follow.
  const char* nome;
  QString estado, exercicio;
  bool temEstado;
  QString receita, despesa, plano;  // flags of ESTADOS_PCASP
  QString ufReceita, ufDespesa, ufPlano;
  bool planoPadrao;
};

class Configuracao : public testing::TestWithParam<CasoConfig> {};

TEST_P(Configuracao, EscolheAsTabelasDoEstado) {
  const CasoConfig& c = GetParam();
  auto dados = std::make_shared<DadosFalsos>();
  dados->temEstado = c.temEstado;
  dados->receita = c.receita;
  dados->despesa = c.despesa;
  dados->plano = c.plano;
  TPCASP motor(c.estado, c.exercicio, dados, -1);
  EXPECT_EQ(motor.UFReceita(), c.ufReceita);
  EXPECT_EQ(motor.UFDespesa(), c.ufDespesa);
  EXPECT_EQ(motor.UFPlano(), c.ufPlano);
  EXPECT_EQ(motor.UtilizaPlanoPadrao(), c.planoPadrao);
  // Exactly one disconnect: none would leave the connection open, and two would mean that the
  // constructor closes it twice.
  EXPECT_EQ(dados->desconexoes, 1);
}

// A flag 'S' sends that table to SP and 'N' keeps the state's own, so BA with N, S, S gives BA,
// SP, SP. Some states and years override the flags: MA in 2019 and RJ in 2024 use SP despite N,
// and a year later they use their own despite S. PE in 2013 forces just the plan to SP. A
// lower-case 's' is not 'S', and a missing row means the state's own tables.
INSTANTIATE_TEST_SUITE_P(
    Tabela, Configuracao,
    testing::Values(
        CasoConfig{"MA2019TudoSP", "MA", "2019", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoConfig{"MA2020ProprioApesarDasFlags", "MA", "2020", true, "S", "S", "S", "MA", "MA", "MA", false},
        CasoConfig{"RJ2024TudoSP", "RJ", "2024", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoConfig{"RJ2025Proprio", "RJ", "2025", true, "S", "S", "S", "RJ", "RJ", "RJ", false},
        CasoConfig{"RR2013TudoSP", "RR", "2013", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoConfig{"PI2013TudoSP", "PI", "2013", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoConfig{"PB2013TudoSP", "PB", "2013", true, "N", "N", "N", "SP", "SP", "SP", true},
        CasoConfig{"RR2014PelasFlags", "RR", "2014", true, "N", "N", "N", "RR", "RR", "RR", false},
        CasoConfig{"PE2013PlanoSPResto", "PE", "2013", true, "S", "N", "N", "SP", "PE", "SP", true},
        CasoConfig{"PE2014PelasFlags", "PE", "2014", true, "S", "N", "N", "SP", "PE", "PE", false},
        CasoConfig{"BAFlagsMistas", "BA", "2025", true, "N", "S", "S", "BA", "SP", "SP", true},
        CasoConfig{"FlagMinusculaNaoValeS", "CE", "2025", true, "s", "N", "s", "CE", "CE", "CE", false},
        CasoConfig{"EstadoAusenteUsaOProprio", "GO", "2025", false, "", "", "", "GO", "GO", "GO", false}),
    [](const testing::TestParamInfo<CasoConfig>& i) { return std::string(i.param.nome); });

// Fixes the order of the three constructor reads: client count, client flag, state flags. The
// indexes below depend on it.
TEST(Construcao, LeOEstadoComParametroEDesconectaNoFim) {
  auto dados = std::make_shared<DadosFalsos>();
  TPCASP motor("BA", "2025", dados, -1);
  ASSERT_EQ(dados->leituras.size(), 3);
  EXPECT_FALSE(dados->leituras[0].pcasp);
  EXPECT_TRUE(dados->leituras[0].sql.contains(u"count(CGC)"));
  EXPECT_TRUE(dados->leituras[1].sql.startsWith(u"select pcasp from cadcli"));
  EXPECT_FALSE(dados->leituras[1].sql.contains(u"DB"));
  const DadosFalsos::Leitura& estado = dados->leituras[2];
  EXPECT_TRUE(estado.pcasp);
  // The state must travel as the parameter UF and not be pasted into the SQL text.
  EXPECT_FALSE(estado.sql.contains(u"'BA'"));
  EXPECT_EQ(estado.parametros.value("UF").toString(), "BA");
  EXPECT_EQ(dados->desconexoes, 1);
  EXPECT_TRUE(motor.PCASPAtivo());
}

// Without a DB number the engine can't tell which client is meant, so with two clients the
// constructor must throw.
TEST(Construcao, MaisDeUmClienteSemDBRecusa) {
  auto dados = std::make_shared<DadosFalsos>();
  dados->clientes = 2;
  try {
    TPCASP motor("BA", "2025", dados, -1);
    FAIL() << "o motor não deveria ter sido criado";
  } catch (const EPCASP& e) {
    EXPECT_EQ(e.Message(),
              QStringLiteral("Necessário informar o DB no construtor da classe “TPCASP” do Projeto!"));
  }
  // The refusal comes before any further query: neither the state flags nor the client flag is
  // read.
  EXPECT_EQ(dados->leiturasCom("ESTADOS_PCASP"), 0);
  EXPECT_EQ(dados->leiturasCom("select pcasp"), 0);
}

// A given DB number makes the count needless, even with three clients, and narrows the flag query
// instead.
TEST(Construcao, ComDBNaoContaClientesEFiltraPeloDB) {
  auto dados = std::make_shared<DadosFalsos>();
  dados->clientes = 3;
  dados->pcasp = QStringLiteral("N");
  TPCASP motor("BA", "2025", dados, 2);
  EXPECT_EQ(dados->leiturasCom("count"), 0);
  ASSERT_EQ(dados->leiturasCom("select pcasp"), 1);
  const DadosFalsos::Leitura& l = dados->leituras[0];
  EXPECT_TRUE(l.sql.contains(u"DB = :DB"));
  EXPECT_EQ(l.parametros.value("DB").toInt(), 2);
  EXPECT_FALSE(motor.PCASPAtivo());
}

// The fake still returns one row here, but with a null PCASP, and a null must read as not active.
TEST(Construcao, SemLinhaDeClienteNaoEstaAtivo) {
  auto dados = std::make_shared<DadosFalsos>();
  dados->pcasp = QVariant();
  TPCASP motor("BA", "2025", dados, -1);
  EXPECT_FALSE(motor.PCASPAtivo());
}

// When a constructor throws, the object's destructor doesn't run, so the disconnect has to happen
// on the way out of the constructor itself.
TEST(Construcao, FalhaNaLeituraDoEstadoAindaDesconecta) {
  auto dados = std::make_shared<DadosFalsos>();
  dados->falhaEstado = true;
  EXPECT_THROW(TPCASP("BA", "2025", dados, -1), EDatabaseError);
  EXPECT_EQ(dados->desconexoes, 1);
}

// MA has a rule that depends on the year, so the text has to become a number during construction.
// That failure must release the connection as well.
TEST(Construcao, ExercicioQueNaoEhNumeroFalhaEDesconecta) {
  auto dados = std::make_shared<DadosFalsos>();
  EXPECT_THROW(TPCASP("MA", "abc", dados, -1), EConvertError);
  EXPECT_EQ(dados->desconexoes, 1);
}

// --- MG source-of-funds expression -----------------------------------------

TEST(FiltroFonteMG, PeloAnoEPeloCNPJ) {
  // The value is static and so outlives each engine. It is given with punctuation while the
  // client's CGC has digits alone, so the two must be compared by digits.
  TPCASP::setCNPJFonteAntigaMG("11.222.333/0001-81");
  auto dados = std::make_shared<DadosFalsos>();
  dados->cgc = QStringLiteral("11222333000181");
  EXPECT_EQ(TPCASP("MG", "2017", dados, -1).FiltroFonte(), " CONDIA_TCE.fongrupo || CONDIA_TCE.foncodigo ");
  EXPECT_EQ(TPCASP("MG", "2023", dados, -1).FiltroFonte(),
            " CONDIA_TCE.fonINDUSO||CONDIA_TCE.fonGRUPO||CONDIA_TCE.foncodigo ");
  // Worked example: foncodigo '5' is padded to '05' and gives '5'; vingrupo '12' is padded to
  // '012' and gives '12'; together '512'. An empty column becomes null through nullif, and
  // concatenating a null makes the whole expression null.
  const QString antiga = QStringLiteral(
      "SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, '0') from 2 for 1) || "
      "SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)");
  // The same CNPJ no longer matters in 2018, while in 2017 a client with another CNPJ gets this
  // expression too.
  EXPECT_EQ(TPCASP("MG", "2018", dados, -1).FiltroFonte(), antiga);
  dados->cgc = QStringLiteral("99999999000199");
  EXPECT_EQ(TPCASP("MG", "2017", dados, -1).FiltroFonte(), antiga);
  // Clears the static value so that tests run later in the same process don't inherit it.
  TPCASP::setCNPJFonteAntigaMG({});

  // For a state other than MG the expression is empty and the client's CGC isn't even queried.
  auto outro = std::make_shared<DadosFalsos>();
  EXPECT_TRUE(TPCASP("BA", "2017", outro, -1).FiltroFonte().isEmpty());
  EXPECT_EQ(outro->leiturasCom("select cgc"), 0);
}

// --- UtilizaPCASP and UtilizaPCASPEstado ------------------------------------

TEST(UtilizaPCASP, ParaEm2014AtivoDispensaATabela) {
  // The fake says 2015, so a plain comparison would answer no for 2014. The yes therefore comes
  // from the PA exception, which needs the client flag active and reads no table.
  auto dados = std::make_shared<DadosFalsos>();
  dados->exercInicial = QStringLiteral("2015");
  TPCASP motor("PA", "2014", dados, -1);
  EXPECT_TRUE(motor.UtilizaPCASP());
  EXPECT_EQ(dados->leiturasCom("exerc_inicial"), 0);

  auto inativo = std::make_shared<DadosFalsos>();
  inativo->exercInicial = QStringLiteral("2015");
  inativo->pcasp = QStringLiteral("N");
  EXPECT_FALSE(TPCASP("PA", "2014", inativo, -1).UtilizaPCASP());
}

// Years of four digits sort the same as text and as numbers. An initial year equal to the engine's
// own year counts as in use.
TEST(UtilizaPCASP, ComparaOExercicioInicialComoTextoUmaVezSo) {
  auto dados = std::make_shared<DadosFalsos>();
  dados->exercInicial = QStringLiteral("2025");
  TPCASP motor("BA", "2025", dados, -1);
  EXPECT_TRUE(motor.UtilizaPCASP());
  EXPECT_TRUE(motor.UtilizaPCASP());
  // Two questions, one read: the first answer is kept in the engine.
  EXPECT_EQ(dados->leiturasCom("exerc_inicial"), 1);

  // A new engine is built for the changed year, because the first one has already kept its answer.
  dados->exercInicial = QStringLiteral("2026");
  EXPECT_FALSE(TPCASP("BA", "2025", dados, -1).UtilizaPCASP());

  auto semLinha = std::make_shared<DadosFalsos>();
  semLinha->temEstado = false;
  EXPECT_TRUE(TPCASP("GO", "2010", semLinha, -1).UtilizaPCASP());
}

TEST(UtilizaPCASP, EstadoSoParaOsSeteEstados) {
  auto dados = std::make_shared<DadosFalsos>();
  EXPECT_TRUE(TPCASP("PR", "2025", dados, -1).UtilizaPCASPEstado());
  EXPECT_TRUE(TPCASP("PA", "2025", dados, -1).UtilizaPCASPEstado());
  EXPECT_FALSE(TPCASP("BA", "2025", dados, -1).UtilizaPCASPEstado());
  // Belonging to the listed states is not enough: an initial year still in the future turns the
  // answer to no.
  dados->exercInicial = QStringLiteral("2030");
  EXPECT_FALSE(TPCASP("PR", "2025", dados, -1).UtilizaPCASPEstado());
}

// --- Structure, shared routines, Assign ------------------------------------

TEST(Estrutura2018, PeloAnoEExcecaoDeTocantins) {
  auto dados = std::make_shared<DadosFalsos>();
  EXPECT_FALSE(TPCASP("BA", "2017", dados, -1).UtilizaEstrutura2018());
  EXPECT_TRUE(TPCASP("BA", "2018", dados, -1).UtilizaEstrutura2018());
  // TO follows one year after BA, so 2018 and 2019 are the years that show the exception.
  EXPECT_FALSE(TPCASP("TO", "2018", dados, -1).UtilizaEstrutura2018());
  EXPECT_TRUE(TPCASP("TO", "2019", dados, -1).UtilizaEstrutura2018());
}

// Positions start at 0 and the letter case of the input is ignored. Unknown or empty text gives
// -1, which must be tested before using the result as an index.
TEST(RotinasDaUnidade, IndiceUF) {
  EXPECT_EQ(IndiceUF("ba"), 4);
  EXPECT_EQ(IndiceUF("AC"), 0);
  EXPECT_EQ(IndiceUF("SP"), 25);
  EXPECT_EQ(IndiceUF("TO"), 26);
  EXPECT_EQ(IndiceUF("XX"), -1);
  EXPECT_EQ(IndiceUF(""), -1);
}

TEST(RotinasDaUnidade, FiltroDB) {
  auto dados = std::make_shared<DadosFalsos>();
  TPCASP semDB("BA", "2025", dados, -1);
  // Without a DB number the keyword is dropped too, so the caller can append the result without
  // leaving a bare WHERE.
  EXPECT_EQ(semDB.FiltroDB("A", "WHERE"), "");
  EXPECT_EQ(semDB.FiltroDB("", ""), "");
  TPCASP comDB("BA", "2025", dados, 3);
  EXPECT_EQ(comDB.FiltroDB("", "WHERE"), "  WHERE DB = 3 ");
  // Alias and keyword are trimmed before use, and the spaces placed around the result keep it
  // apart from the neighbouring SQL.
  EXPECT_EQ(comDB.FiltroDB(" C ", " and "), "  and C.DB = 3 ");
  EXPECT_EQ(comDB.FiltroDB("", ""), " DB = 3 ");
  EXPECT_EQ(TPCASP::SomenteNumeros("1.500-a7"), "15007");
}

TEST(Assign, EmReferenciaVaziaCriaMotorIgualSemConsultar) {
  auto dados = std::make_shared<DadosFalsos>();
  dados->plano = QStringLiteral("S");
  TPCASP origem("PE", "2014", dados, -1);
  // Asking first makes the origin hold the answer, which lets the copy be expected to give it with
  // no read of its own.
  ASSERT_TRUE(origem.UtilizaPCASP());
  const auto leiturasAntes = dados->leituras.size();

  // Assign takes the pointer by reference and creates an engine when it is empty.
  std::shared_ptr<IPCASP> copia;
  origem.Assign(copia);
  ASSERT_TRUE(copia);
  EXPECT_EQ(copia->UFReceita(), "PE");
  EXPECT_EQ(copia->UFDespesa(), "PE");
  EXPECT_EQ(copia->UFPlano(), "SP");
  EXPECT_TRUE(copia->UtilizaPlanoPadrao());
  EXPECT_TRUE(copia->UtilizaPCASP());
  EXPECT_FALSE(copia->UtilizaEstrutura2018());  // 2014 is before the 2018 structure
  // The count taken before the copy must not move: neither Assign nor the questions put to the
  // copy may touch the database.
  EXPECT_EQ(dados->leituras.size(), leiturasAntes);
}

TEST(Assign, SobreMotorExistenteCopiaAConfiguracao) {
  auto dados = std::make_shared<DadosFalsos>();
  TPCASP ma("MA", "2019", dados, -1);
  // With flags N, RJ in 2025 starts with its own plan, so the SP seen afterwards can only come
  // from the MA engine.
  std::shared_ptr<IPCASP> alvo = std::make_shared<TPCASP>("RJ", "2025", dados, -1);
  ma.Assign(alvo);
  EXPECT_EQ(alvo->UFPlano(), "SP");
  EXPECT_TRUE(alvo->UtilizaPlanoPadrao());
}

TEST(MSC, SemOsFragmentosNestaVersao) {
  auto dados = std::make_shared<DadosFalsos>();
  TPCASP motor("BA", "2025", dados, -1);
  // A known value goes into the output argument to show that a refused call leaves it untouched.
  QVariant r = QStringLiteral("antes");
  EXPECT_THROW(motor.CamposInformacaoMSC(0, "S", r), EPCASP);
  EXPECT_THROW(motor.CamposInformacaoMSCTipoEntidade(0, "S", r), EPCASP);
  EXPECT_EQ(r.toString(), "antes");
}

}  // namespace
