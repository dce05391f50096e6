// Classification questions and code formats of the PCASP engine: the state
// and year tables, the keys of the PCASP tables, and the questions that read
// the reference database through a fake data access that answers by table.
#include "chart/uTPCASPClasses.h"

#include <gtest/gtest.h>

#include <QDate>
#include <functional>
#include <ostream>

#include "chart/uTPCASP.h"
#include "chart/uTPCASPContaCorrente.h"
#include "core/services/EConvertError.h"

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup in the namespace of QString, the global one. The brackets make leading and trailing
// blanks visible in a failure message.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// Builds a packet from column names and rows. Values belong to columns by position only, so each
// row must list them in the order of campos; an empty linhas gives a packet that has fields but no
// row.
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
      // A null QVariant marks the column as absent in that row; an empty string still counts as
      // present.
      r.present.append(!v.isNull());
    }
    p.rows.append(r);
  }
  return p;
}

// Answers the construction reads (one client, state without row) and hands
// every other read to `responde`, recording it.
class Dados : public IPCASPDataAccess {
 public:
  // One recorded read: which database was asked, the statement, and the values bound to it.
  struct Leitura {
    bool pcasp;
    QString sql;
    QVariantMap parametros;
  };
  // Set by a test to answer its reads; left unset, every recorded read gets a packet without
  // fields or rows.
  std::function<TDataPacket(const Leitura&)> responde;
  QList<Leitura> leituras;

  // Both reads go through le, and the flag is the only trace of which database the engine chose.
  TDataPacket RetornaDados(const QString& sql, const QVariantMap& p) override { return le(false, sql, p); }
  TDataPacket RetornaDadosPCASP(const QString& sql, const QVariantMap& p) override {
    return le(true, sql, p);
  }
  void Desconecta() override {}

 private:
  // Recognises the construction reads by fragments of their SQL and answers them without
  // recording, so leituras holds just the reads made by the question under test. A change to those
  // statements in the engine must be followed here, or the reads would shift every index the tests
  // use.
  TDataPacket le(bool pcasp, const QString& sql, const QVariantMap& p) {
    if (sql.contains(u"count(CGC)")) return pacote({"COUNT"}, {{1}});
    if (sql.contains(u"from cadcli")) return pacote({"PCASP", "CGC"}, {{"S", ""}});
    if (sql.contains(u"ESTADOS_PCASP")) return pacote({"UTILIZA_PLANO_PADRAO"}, {});
    // Recorded before responde runs, so a responder that looks at leituras.size() already counts
    // the current read: it sees 1 on the first.
    leituras.append({pcasp, sql, p});
    return responde ? responde(leituras.last()) : TDataPacket{};
  }
};

// The engine shares d with the test, which can therefore change responde later and inspect
// leituras. The last argument, -1, selects no particular client, which is accepted here because
// the fake reports a count of one.
TPCASP motor(const char* uf, const char* ano, std::shared_ptr<Dados> d) { return TPCASP(uf, ano, d, -1); }

// --- Tables of state and year ---------------------------------------------

TEST(Niveis, PorEstadoEAno) {
  // The state of the revenue is given separately because it may differ from the plan's: GO is
  // asked with SP. Rows come in pairs around a change of year, such as BA with 7 levels in 2017
  // and 10 in 2018, or GO with 8 in 2018 and 9 in 2019.
  struct C {
    const char* uf;
    const char* ufReceita;
    int ano, niveis;
  } casos[] = {
      {"BA", "BA", 2017, 7}, {"BA", "BA", 2018, 10}, {"TO", "TO", 2018, 11}, {"TO", "TO", 2025, 11},
      {"MS", "MS", 2020, 8}, {"MS", "MS", 2021, 10}, {"RS", "RS", 2017, 10}, {"PR", "PR", 2017, 9},
      {"AC", "AC", 2017, 8}, {"CE", "CE", 2025, 9},  {"GO", "SP", 2018, 8},  {"GO", "SP", 2019, 9},
      {"SC", "SC", 2025, 8}, {"AL", "AL", 2010, 11},
  };
  for (const C& c : casos)
    EXPECT_EQ(RegrasPCASP::QuantidadeNiveis(c.uf, c.ufReceita, c.ano), c.niveis) << c.uf << ' ' << c.ano;
}

TEST(Mascaras, ContaEFonte) {
  // Each of the first four digits is a level and each later group is one more: four digits plus
  // six groups give 10. The flag splits the second pair after the first group into two single
  // digits, so 8 levels end after ".0.0.00", while 7 without the flag are four digits and three
  // pairs.
  EXPECT_EQ(RegrasPCASP::MascaraConta(10, true), "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
  EXPECT_EQ(RegrasPCASP::MascaraConta(8, true), "0000\\.00\\.0\\.0\\.00;1;_");
  EXPECT_EQ(RegrasPCASP::MascaraConta(7, false), "0000\\.00\\.00\\.00;1;_");
  EXPECT_EQ(RegrasPCASP::MascaraConta(11, false), "0000\\.00\\.00\\.00\\.00\\.00\\.00\\.00;1;_");
  // The longer source mask belongs to 2021 alone among these years; 2022 returns to the short one.
  EXPECT_EQ(RegrasPCASP::MascaraFonte(2018), "9.999;1;");
  EXPECT_EQ(RegrasPCASP::MascaraFonte(2021), "9.999.9999;1;");
  EXPECT_EQ(RegrasPCASP::MascaraFonte(2022), "9.999;1;");
  auto d = std::make_shared<Dados>();
  // The engine reaches the same mask from state and year, since BA has 10 levels in 2025.
  EXPECT_EQ(motor("BA", "2025", d).MascaraConta(), "0000\\.00\\.0\\.0\\.00\\.00\\.00;1;_");
}

// The state is matched without regard to case, and an unknown one gives 0 instead of an error.
// TCatec pads to these sizes: RS, with 6, turns 339030 into the 12 digits 339030000000.
TEST(Subdesdobro, TamanhoPorEstado) {
  EXPECT_EQ(RegrasPCASP::TamanhoSubdesdobro("BA"), 2);
  EXPECT_EQ(RegrasPCASP::TamanhoSubdesdobro("pr"), 4);
  EXPECT_EQ(RegrasPCASP::TamanhoSubdesdobro("RS"), 6);
  EXPECT_EQ(RegrasPCASP::TamanhoSubdesdobro("TO"), 8);
  EXPECT_EQ(RegrasPCASP::TamanhoSubdesdobro("XX"), 0);
}

TEST(Regras, Regra2022EModalidade) {
  // The rule needs both the year and the state: SP enters in 2022, while BA stays out even in
  // 2025.
  EXPECT_FALSE(RegrasPCASP::UtilizaRegra2022(2021, "SP"));
  EXPECT_TRUE(RegrasPCASP::UtilizaRegra2022(2022, "SP"));
  EXPECT_FALSE(RegrasPCASP::UtilizaRegra2022(2025, "BA"));
  // Modality and element must both fit. With element 30, modality 90 passes but 71 and 50 fail;
  // with modality 90, element 32 passes only for MT and from 2020 on, and 39 fails there too.
  EXPECT_TRUE(RegrasPCASP::VerificaModalidadeCatec("3.3.90.30.01", "BA", 2025));
  EXPECT_FALSE(RegrasPCASP::VerificaModalidadeCatec("3.3.71.30.01", "BA", 2025));
  EXPECT_FALSE(RegrasPCASP::VerificaModalidadeCatec("3.3.50.30", "BA", 2025));
  EXPECT_FALSE(RegrasPCASP::VerificaModalidadeCatec("3.3.90.32", "BA", 2025));
  EXPECT_FALSE(RegrasPCASP::VerificaModalidadeCatec("3.3.90.32", "MT", 2019));
  EXPECT_TRUE(RegrasPCASP::VerificaModalidadeCatec("3.3.90.32", "MT", 2020));
  EXPECT_FALSE(RegrasPCASP::VerificaModalidadeCatec("3.3.90.39", "MT", 2020));
}

// --- Keys of the PCASP tables ---------------------------------------------

TEST(Catec, PartesEChaves) {
  const int ba = static_cast<int>(TPCASPUF::UfBA);
  // Without arguments ToString gives back the parts with points; with state and year it gives the
  // key of the table, digits only. Four parts leave the desdobro empty, and BA fills it with two
  // zeros: 339030 becomes 33903000.
  TCatec c("3.3.90.30");
  EXPECT_EQ(c.Modalidade, "90");
  EXPECT_EQ(c.ToString(), "3.3.90.30");
  EXPECT_EQ(c.ToString(ba, "2025"), "33903000");
  TCatec d("3.3.90.30.01.02");
  EXPECT_EQ(d.Desdobro, "01");
  EXPECT_EQ(d.Subdesdobro, "02");
  EXPECT_EQ(d.ToString(), "3.3.90.30.01.02");
  EXPECT_EQ(d.ToString(ba, "2025"), "3390300102");
  EXPECT_EQ(TCatec("3.3.90.30.01.0.2").Subdesdobro, "02");  // the parts after the fifth are joined
  EXPECT_EQ(TCatec("3 3.90").Modalidade, "90");             // a blank separates too
  // The padding is added even to an empty code, so the key is "00" and not an empty string.
  EXPECT_EQ(TCatec("").ToString(ba, "2025"), "00");
  EXPECT_EQ(TCatec("3.3.90.30").ToString(static_cast<int>(TPCASPUF::UfRS), ""), "339030000000");
  // With -1 for the state nothing is padded.
  EXPECT_EQ(TCatec("3.3.90.30").ToString(-1, ""), "339030");
}

TEST(Codre, CortePorEstadoEAno) {
  const int ba = static_cast<int>(TPCASPUF::UfBA);
  EXPECT_EQ(TCodre("1.1.1.2.50.0.1.01.00").ToString(ba, "2022"), "111250010100");  // 14 digits cut to 12
  // The cut is an upper limit only: a shorter code passes unchanged and, unlike a TCatec key, gets
  // no zeros.
  EXPECT_EQ(TCodre("1.1.1.2.50.0.1").ToString(ba, "2022"), "11125001");
  // The length depends on both state and year: the same 14 digits keep 8 for BA in 2017 and for MA
  // in 2020, but 10 for MA in 2021. Without a state (-1) all 14 remain.
  EXPECT_EQ(TCodre("11125001010000").ToString(ba, "2017"), "11125001");
  EXPECT_EQ(TCodre("11125001010000").ToString(static_cast<int>(TPCASPUF::UfMA), "2020"), "11125001");
  EXPECT_EQ(TCodre("11125001010000").ToString(static_cast<int>(TPCASPUF::UfMA), "2021"), "1112500101");
  EXPECT_EQ(TCodre("11125001010000").ToString(-1, "2021"), "11125001010000");
  // BA needs the year as a number to choose the length, so a bad year throws even for a code too
  // short to be cut.
  EXPECT_THROW(TCodre("1").ToString(ba, "abc"), EConvertError);
}

// --- Questions that read the reference database ---------------------------

TEST(RetornaDespesa, ChaveDoEstadoEFiltrosComBalco) {
  auto d = std::make_shared<Dados>();
  d->responde = [](const Dados::Leitura&) {
    return pacote({"EMPENHO_DEBITO", "EMPENHO_CREDITO", "CONTA_VARIACAO", "CONTA_COMPETEN"},
                  {{"/*CONTA*/ LIKE '3%' OR /*CONTA*/ = '1'", "/*CONTA*/ LIKE '2%'", "331", "622"}});
  };
  const auto r = motor("BA", "2025", d).RetornaDespesa("3.3.90.30");
  // Fatal on purpose: the lines below index leituras[0].
  ASSERT_EQ(d->leituras.size(), 1);
  EXPECT_TRUE(d->leituras[0].pcasp);
  EXPECT_EQ(d->leituras[0].parametros.value("CATEC").toString(), "33903000");
  EXPECT_EQ(d->leituras[0].parametros.value("ANO").toString(), "2025");
  EXPECT_EQ(r->GetFiltroDebito(), "BALCO LIKE '3%' OR BALCO = '1'");
  EXPECT_EQ(r->GetFiltroCredito(), "BALCO LIKE '2%'");
  EXPECT_EQ(r->GetContaDebito(), "331");
  EXPECT_EQ(r->GetContaCredito(), "622");
}

TEST(RetornaDespesa, RioGrandeDoSulProcuraNoSubitemDoExercicio) {
  auto d = std::make_shared<Dados>();
  // The PCASP read finds no row, which sends RS on to a second read in the exercise database.
  d->responde = [](const Dados::Leitura& l) {
    if (l.pcasp) return pacote({"CATEC"}, {});
    return pacote({"CONTA_VARIACAO"}, {{"3311"}});
  };
  const auto r = motor("RS", "2025", d).RetornaDespesa("3.3.90.30.01.'");
  ASSERT_EQ(d->leituras.size(), 2);
  EXPECT_FALSE(d->leituras[1].pcasp);
  // The second read binds the code as given, points included, and the final quote arrives
  // unchanged because it travels as a value and not inside the statement.
  EXPECT_EQ(d->leituras[1].parametros.value("CATECSUB").toString(), "3.3.90.30.01.'");
  EXPECT_EQ(r->GetContaDebito(), "3311");
  // The exercise row has no filter columns; a missing column reads as an empty string.
  EXPECT_EQ(r->GetFiltroDebito(), "");
}

TEST(RetornaReceita, ChaveCortadaEContas) {
  auto d = std::make_shared<Dados>();
  d->responde = [](const Dados::Leitura&) {
    return pacote({"FILTRO_VARIACAO", "CONTA_COMPETEN"}, {{"/*CONTA*/ LIKE '45%'", "621"}});
  };
  const auto r = motor("BA", "2022", d).RetornaReceita("1.1.1.2.50.0.1.01.00");
  EXPECT_EQ(d->leituras[0].parametros.value("CODRE").toString(), "111250010100");
  EXPECT_EQ(r->GetFILTRO_BALCO_PATRIM_V(), "BALCO LIKE '45%'");
  EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_C(), "621");
  // The answer carries no CONTA_VARIACAO column, so this account is empty while its filter is
  // filled.
  EXPECT_EQ(r->GetCONTA_BALCO_PATRIM_V(), "");
}

TEST(RetornaContaGrupo, ContaSeguinteDoDebito) {
  auto d = std::make_shared<Dados>();
  // The answer depends on row order: for a debit row the engine returns the account of the row
  // that follows, so 2111 gives 2112.
  d->responde = [](const Dados::Leitura&) {
    return pacote({"GRUPO", "CONTA", "D_C"}, {{"1", "2111", "D"}, {"1", "2112", "C"}, {"2", "2113", "D"}});
  };
  TPCASP m = motor("BA", "2025", d);
  EXPECT_EQ(m.RetornaContaGrupo("2111"), "2112");
  EXPECT_EQ(m.RetornaContaGrupo("2112"), "");      // a credit row
  EXPECT_EQ(m.RetornaContaGrupo("2113"), "2113");  // the last row stays on itself
  EXPECT_EQ(m.RetornaContaGrupo("9"), "");
  // The groups are read for the year before the engine's exercise, 2025 - 1.
  EXPECT_EQ(d->leituras[0].parametros.value("ANO").toString(), "2024");
}

TEST(Versao, EventoEMinima) {
  auto d = std::make_shared<Dados>();
  int versao = 2700;
  // Captures versao by reference, so the test changes the answer by assigning to it; a negative
  // value stands for a failing read.
  d->responde = [&](const Dados::Leitura&) {
    if (versao < 0) throw std::runtime_error("sem tabela");
    return pacote({"VERSAO"}, {{versao}});
  };
  TPCASP m = motor("BA", "2025", d);
  EXPECT_EQ(m.VersaoEvento(), 2700);
  EXPECT_TRUE(m.VersaoEventoMinima(2700));
  EXPECT_FALSE(m.VersaoEventoMinima(2701));
  versao = -1;
  // The failure becomes false and does not reach the caller. A version kept from the earlier reads
  // would have answered true, as 2700 is above 1.
  EXPECT_FALSE(m.VersaoEventoMinima(1));
}

TEST(CatecNacional, TipoEFiltroPeloPrefixoMaisLongo) {
  auto d = std::make_shared<Dados>();
  d->responde = [](const Dados::Leitura& l) {
    // Checked inside the responder, so it covers whichever question triggers the read.
    EXPECT_EQ(l.parametros.value("ANO").toString(), "2025");
    return pacote({"C", "G", "M", "E", "D", "TIPO"}, {{"3", "3", "90", "30", "00", "S"},
                                                      {"3", "3", "90", "30", "01", "A"},
                                                      {"3", "1", "90", "11", "00", "A"},
                                                      {"4", "4", "90", "51", "00", "S"}});
  };
  TPCASP m = motor("BA", "2025", d);
  // The flag chooses the TIPO asked for: true matches "A", false matches "S". An element missing
  // from the table, such as 39, is false.
  EXPECT_TRUE(m.TipoCatec("3.3.90.30.01", true));
  EXPECT_FALSE(m.TipoCatec("3.3.90.30.00", true));
  EXPECT_TRUE(m.TipoCatec("3.3.90.30.00", false));
  EXPECT_FALSE(m.TipoCatec("3.3.90.39.00", false));
  // The filter shortens the code until the table knows it: desdobro 99 falls back to 339030,
  // element 39 to 3390, modality 71 to 33 and group 2 to 3. Category 7 has no row at all and
  // yields '-1%', a prefix no digit code has.
  EXPECT_EQ(m.FiltroCatecNacional("3.3.90.30.99", ""), " TABCATEC.CATEC LIKE '339030%' ");
  EXPECT_EQ(m.FiltroCatecNacional("3.3.90.39.01", ""), " TABCATEC.CATEC LIKE '3390%' ");
  EXPECT_EQ(m.FiltroCatecNacional("3.3.71.70", ""), " TABCATEC.CATEC LIKE '33%' ");
  EXPECT_EQ(m.FiltroCatecNacional("3.2.90", ""), " TABCATEC.CATEC LIKE '3%' ");
  EXPECT_EQ(m.FiltroCatecNacional("7.1.90.30", ""), " TABCATEC.CATEC LIKE '-1%' ");
  EXPECT_EQ(d->leituras.size(), 1);  // the national table is read once
}

TEST(CatecNacional, CategoriaSeteVaiParaNoveQuandoExiste) {
  auto d = std::make_shared<Dados>();
  d->responde = [](const Dados::Leitura&) {
    // With a row of category 9 present, a code of category 7 takes that row's digits in place of
    // the '-1%' of the previous test.
    return pacote({"C", "G", "M", "E", "D", "TIPO"}, {{"9", "9", "99", "99", "99", "A"}});
  };
  EXPECT_EQ(motor("BA", "2025", d).FiltroCatecNacional("7.1.90.30", ""), " TABCATEC.CATEC LIKE '99999999%' ");
}

TEST(CatecNacional, AlargamentosDe2021PorEstadoDaDespesa) {
  auto d = std::make_shared<Dados>();
  d->responde = [](const Dados::Leitura&) {
    // The two rows are the codes that widen the filter: 3.3.20.01.01 adds 339098 and 339198 for
    // AC, and 3.3.90.93.98 adds 339098 for SP. The calls for AC in 2020 and BA in 2021 show that
    // year and state both decide.
    return pacote({"C", "G", "M", "E", "D", "TIPO"},
                  {{"3", "3", "20", "01", "01", "A"}, {"3", "3", "90", "93", "98", "A"}});
  };
  EXPECT_EQ(motor("AC", "2021", d).FiltroCatecNacional("3.3.20.01.01", ""),
            " (( TABCATEC.CATEC LIKE '332001%' ) OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE "
            "'339198%')) ");
  EXPECT_EQ(motor("AC", "2020", d).FiltroCatecNacional("3.3.20.01.01", ""),
            " TABCATEC.CATEC LIKE '332001%' ");
  EXPECT_EQ(motor("BA", "2021", d).FiltroCatecNacional("3.3.20.01.01", ""),
            " TABCATEC.CATEC LIKE '332001%' ");
  // The desdobro given by the caller takes part in the key.
  EXPECT_EQ(motor("RR", "2022", d).FiltroCatecNacional("3.3.20.01", "02"), " TABCATEC.CATEC LIKE '332001%' ");
  EXPECT_EQ(motor("SP", "2021", d).FiltroCatecNacional("3.3.90.93.98", ""),
            " (( TABCATEC.CATEC LIKE '339093%' ) OR (TABCATEC.CATEC LIKE '339098%')) ");
}

TEST(CatecNacional, TabelaVaziaNaoFiltra) {
  auto d = std::make_shared<Dados>();
  // No responder is set, so the table has no rows. The filter is then an empty string, not the
  // '-1%' of an unknown category.
  TPCASP m = motor("BA", "2025", d);
  EXPECT_FALSE(m.TipoCatec("3.3.90.30", false));
  EXPECT_EQ(m.FiltroCatecNacional("3.3.90.30", ""), "");
}

TEST(PrimeiraEmpresaAberta, MesesEParametros) {
  auto d = std::make_shared<Dados>();
  int respondeNa = 3;  // the third query of a month finds a row
  d->responde = [&](const Dados::Leitura&) {
    // Rows come back only on read number respondeNa, which shows that the queries of a month run
    // in turn and stop at the first one that finds something.
    return d->leituras.size() == static_cast<qsizetype>(respondeNa) ? pacote({"X"}, {{1}})
                                                                    : pacote({"X"}, {});
  };
  TPCASP m = motor("BA", "2025", d);
  // Months 13 and 14 answer false without touching the database.
  EXPECT_FALSE(m.PrimeiraEmpresaAberta(13, ""));
  EXPECT_FALSE(m.PrimeiraEmpresaAberta(14, "1"));
  EXPECT_TRUE(d->leituras.isEmpty());

  // The company text contains quotes to prove that it is bound: it must come back whole in the
  // parameter and leave no trace in the statement.
  EXPECT_TRUE(m.PrimeiraEmpresaAberta(3, "1' or '1'='1"));
  ASSERT_EQ(d->leituras.size(), 3);
  EXPECT_TRUE(d->leituras[2].sql.contains(u"viewliq"));
  EXPECT_EQ(d->leituras[2].parametros.value("EMPRESA").toString(), "1' or '1'='1");
  EXPECT_EQ(d->leituras[2].parametros.value("MES").toInt(), 3);
  EXPECT_FALSE(d->leituras[2].sql.contains(u"1'"));

  d->leituras.clear();
  // No read reaches 99, so the loop of queries would run to its end; month 0 has just one, bound
  // to the first day of the exercise. An empty company leaves its parameter out.
  respondeNa = 99;
  EXPECT_FALSE(m.PrimeiraEmpresaAberta(0, ""));
  ASSERT_EQ(d->leituras.size(), 1);
  EXPECT_EQ(d->leituras[0].parametros.value("INICIO").toDate(), QDate(2025, 1, 1));
  EXPECT_FALSE(d->leituras[0].parametros.contains("EMPRESA"));
}

TEST(ArquivoAuxiliar, PeloNomeEmMaiusculas) {
  auto d = std::make_shared<Dados>();
  d->responde = [](const Dados::Leitura& l) {
    // Answers the upper-case name only, so the lower-case request succeeds just because the engine
    // converts it before binding.
    if (l.parametros.value("NOMEARQ").toString() == u"TABELA.XML")
      return pacote({"CODIGO", "DADOS"}, {{1, "<x/>"}});
    return pacote({"CODIGO", "DADOS"}, {});
  };
  TPCASP m = motor("BA", "2025", d);
  EXPECT_EQ(m.LeArquivoAuxiliar("tabela.xml").toString(), "<x/>");
  EXPECT_TRUE(m.LeArquivoAuxiliar("outra").isNull());
}

// --- Column-set dispatch ---------------------------------------------------

class ConjuntoFalso : public IConjuntoContaCorrente {
 public:
  // Writes the context it receives into the result, which lets the test see that the plan state,
  // type, mode and exercise arrive unchanged.
  void CamposContaCorrente(const TContextoContaCorrente& m, int Tipo, const QString& Modo,
                           QVariant& Resultado) const override {
    Resultado = QStringLiteral("%1:%2:%3:%4").arg(m.UFPlano).arg(Tipo).arg(Modo).arg(m.Exercicio);
  }
};

TEST(ContaCorrente, PadraoParaEstadoSemConjunto) {
  auto d = std::make_shared<Dados>();
  TPCASP m = motor("RJ", "2025", d);
  QVariant r = QStringLiteral("antes");
  // Mode "A" gives the columns as a list, "S" as select text with an alias and "G" as one
  // concatenated expression without alias. The type plays no part in the list: -5 is accepted.
  m.CamposContaCorrente(-5, "A", r);
  EXPECT_EQ(r.toStringList(), QStringList({"UG", "BALCO", "ISF"}));
  m.CamposContaCorrente(3, "S", r);
  EXPECT_EQ(
      r.toString(),
      "CONDIA_TCE.UG,CONDIA_TCE.BALCO, COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN) AS ISF ");
  m.CamposContaCorrente(3, "G", r);
  EXPECT_EQ(r.toString(),
            "CONDIA_TCE.UG||CONDIA_TCE.BALCO||COALESCE(CONDIA_TCE.ISF, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN)");
  // A mode outside these three leaves the caller's value alone, and the comparison is
  // case-sensitive: "a" is not "A".
  r = QStringLiteral("fica");
  m.CamposContaCorrente(3, "TCES", r);
  EXPECT_EQ(r.toString(), "fica");
  m.CamposContaCorrente(3, "a", r);
  EXPECT_EQ(r.toString(), "fica");
}

TEST(ContaCorrente, EstadoComConjuntoRegistradoRecebeAChamada) {
  // The registry is static, shared by all engines in the process, and a second registration for SP
  // replaces the first.
  ConjuntosContaCorrente::Registra("SP", std::make_shared<ConjuntoFalso>());
  auto d = std::make_shared<Dados>();
  QVariant r;
  motor("GO", "2025", d).CamposContaCorrente(7, "G", r);  // Goiás shares the set of São Paulo
  EXPECT_EQ(r.toString(), "GO:7:G:2025");
  // A null set is not replaced by the default columns: the call throws, and the result keeps the
  // value of the previous call.
  ConjuntosContaCorrente::Registra("SP", nullptr);
  EXPECT_THROW(motor("GO", "2025", d).CamposContaCorrente(7, "G", r), EPCASP);
  EXPECT_EQ(r.toString(), "GO:7:G:2025");
}

}  // namespace
