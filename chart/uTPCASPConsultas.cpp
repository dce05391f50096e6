// Classification questions, code formats, column-set dispatch and standard
// filters of the PCASP engine. The reads go through the data access with
// every value bound; the rules of state and year are in uTPCASPClasses.
#include <QDate>
#include <algorithm>

#include "chart/uTPCASP.h"
#include "chart/uTPCASPClasses.h"
#include "chart/uTPCASPContaCorrente.h"
#include "chart/uTPCASPDados.h"
#include "chart/uTPCASPFiltros.h"

using PacotePCASP::Texto;

namespace {

QString trocaConta(QString filtro) {
  return filtro.replace(QStringLiteral("/*CONTA*/"), QStringLiteral("BALCO"));
}

}  // namespace

// A null version counts as 0 through COALESCE, and toInt also gives 0 for text that is not a
// number.
int TPCASP::VersaoEvento() {
  const TDataPacket dados = FDataAccess->RetornaDadosPCASP(
      QStringLiteral("SELECT FIRST 1 COALESCE(NROVERSAOEVENTO,0) VERSAO FROM VERSAO"), {});
  return PacotePCASP::PrimeiroValor(dados).toInt();
}

// True when the stored version is at least Versao: with 12 stored, 10 gives true and 13 gives
// false. A failed read also gives false, so callers treat an unreachable version as too old
// instead of handling an exception.
bool TPCASP::VersaoEventoMinima(int Versao) {
  try {
    return Versao <= VersaoEvento();
  } catch (const std::exception&) {
    return false;
  }
}

std::shared_ptr<IPCASPDespesaResult> TPCASP::RetornaDespesa(const QString& Catec) {
  // The main lookup uses the code as formatted for the state and exercise, while the sub-item
  // lookup further down binds the argument as received.
  const TCatec catec(Catec);
  const int uf = IndiceUF(FEstado);
  TDataPacket dados = FDataAccess->RetornaDadosPCASP(
      QStringLiteral("select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO"),
      {{QStringLiteral("CATEC"), catec.ToString(uf, FExercicio)},
       {QStringLiteral("UF"), F_UF_DESPESA},
       {QStringLiteral("ANO"), FExercicio}});
  // Rio Grande do Sul details its sub-items in the exercise database.
  if (uf == static_cast<int>(TPCASPUF::UfRS) && dados.rows.isEmpty())
    dados = FDataAccess->RetornaDados(
        QStringLiteral(
            "select * from tabcatec_sub where catecsub = :CATECSUB and valido = 'S' and importado = 'N'"),
        {{QStringLiteral("CATECSUB"), Catec}});
  // The object is returned even when no row was found, so a non-null pointer does not prove that
  // the code exists.
  auto r = std::make_shared<TPCASPDespesaResult>();
  r->SetFiltroDebito(trocaConta(Texto(dados, QStringLiteral("EMPENHO_DEBITO"))));
  r->SetFiltroCredito(trocaConta(Texto(dados, QStringLiteral("EMPENHO_CREDITO"))));
  // The accounts are copied as stored; only the two filters go through trocaConta.
  r->SetContaDebito(Texto(dados, QStringLiteral("CONTA_VARIACAO")));
  r->SetContaCredito(Texto(dados, QStringLiteral("CONTA_COMPETEN")));
  return r;
}

std::shared_ptr<IPCASPReceitaResult> TPCASP::RetornaReceita(const QString& Codre) {
  // The key must be formatted by state and exercise before the query, because codre is compared
  // for equality. There is no second lookup here as there is for expenses.
  const QString chave = TCodre(Codre).ToString(IndiceUF(FEstado), FExercicio);
  const TDataPacket dados = FDataAccess->RetornaDadosPCASP(
      QStringLiteral("select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO"),
      {{QStringLiteral("CODRE"), chave},
       {QStringLiteral("UF"), F_UF_RECEITA},
       {QStringLiteral("ANO"), FExercicio}});
  auto r = std::make_shared<TPCASPReceitaResult>();
  r->SetFILTRO_BALCO_PATRIM_V(trocaConta(Texto(dados, QStringLiteral("FILTRO_VARIACAO"))));
  r->SetFILTRO_BALCO_PATRIM_C(trocaConta(Texto(dados, QStringLiteral("FILTRO_COMPETEN"))));
  r->SetCONTA_BALCO_PATRIM_V(Texto(dados, QStringLiteral("CONTA_VARIACAO")));
  r->SetCONTA_BALCO_PATRIM_C(Texto(dados, QStringLiteral("CONTA_COMPETEN")));
  return r;
}

// The level count depends on both the engine's state and the revenue state, and MascaraConta
// builds its mask from it.
int TPCASP::QuantidadeNiveis() { return RegrasPCASP::QuantidadeNiveis(FEstado, F_UF_RECEITA, Ano()); }

QString TPCASP::MascaraConta() {
  return RegrasPCASP::MascaraConta(QuantidadeNiveis(), UtilizaEstrutura2018());
}

QString TPCASP::MascaraFonte() { return RegrasPCASP::MascaraFonte(Ano()); }

int TPCASP::TamanhoSubdesdobro(const QString& UF) { return RegrasPCASP::TamanhoSubdesdobro(UF); }

// Searches the previous exercise's rows in GRUPO order, and the first row holding Conta decides.
// With rows A (D) and B (C), asking for A gives B, and asking for B gives an empty text because
// its row is not a debit. An account not in the list also gives an empty text.
QString TPCASP::RetornaContaGrupo(const QString& Conta) {
  const TDataPacket dados = FDataAccess->RetornaDadosPCASP(
      QStringLiteral(
          "select GRUPO,CONTA,D_C from GRUPO where EVENTO='8.13-22' AND CONTA LIKE '2%' AND ANO = :ANO "
          "AND UF = :UF ORDER BY GRUPO"),
      {{QStringLiteral("ANO"), QString::number(Ano() - 1)}, {QStringLiteral("UF"), F_UF_PLANO}});
  for (int i = 0; i < dados.rows.size(); ++i) {
    if (Texto(dados, i, QStringLiteral("CONTA")) != Conta) continue;
    if (Texto(dados, i, QStringLiteral("D_C")) != u"D") return {};
    // The credit account of a debit row is the next row of the group; on the
    // last row the dataset stays where it is.
    return Texto(dados, std::min(i + 1, static_cast<int>(dados.rows.size()) - 1), QStringLiteral("CONTA"));
  }
  return {};
}

// The plan's state, not FEstado, selects the column set. Resultado is filled in place, and
// Responde may raise EPCASP.
void TPCASP::CamposContaCorrente(int Tipo, const QString& Modo, QVariant& Resultado) {
  TContextoContaCorrente contexto;
  contexto.Exercicio = FExercicio;
  contexto.UFPlano = F_UF_PLANO;
  contexto.FiltroFonte = FFiltroFonte;
  ConjuntosContaCorrente::Responde(contexto, Tipo, Modo, Resultado);
}

// The name is bound in upper case, so it matches only names stored that way. An invalid QVariant
// means no row or no DADOS column; otherwise the first row's content is returned.
QVariant TPCASP::LeArquivoAuxiliar(const QString& NomeArq) {
  const TDataPacket dados = FDataAccess->RetornaDadosPCASP(
      QStringLiteral("select codigo,dados from arq_aux where nomearq = :NOMEARQ"),
      {{QStringLiteral("NOMEARQ"), NomeArq.toUpper()}});
  const int i = PacotePCASP::IndiceCampo(dados, QStringLiteral("DADOS"));
  if (dados.rows.isEmpty() || i < 0) return QVariant();
  return dados.rows.first().values.value(i);
}

const QVector<TPCASP::CatecNacional>& TPCASP::catecNacional() {
  // An empty result is cached too, so an exercise without national rows is not queried again on
  // each call. The rows belong to the exercise in force at the first call.
  if (!_CdsNMSC) {
    const TDataPacket dados = FDataAccess->RetornaDadosPCASP(
        QStringLiteral(
            "select categoria c, grupo g, modalidade m, elemento e, desdobro d, tipo from tabcatec "
            "where uf = 'ZZ' and ano = :ANO"),
        {{QStringLiteral("ANO"), FExercicio}});
    QVector<CatecNacional> linhas;
    for (int i = 0; i < dados.rows.size(); ++i)
      linhas.append({Texto(dados, i, "C"), Texto(dados, i, "G"), Texto(dados, i, "M"), Texto(dados, i, "E"),
                     Texto(dados, i, "D"), Texto(dados, i, "TIPO")});
    // Assigned only after the rows are complete, so an exception while reading leaves the cache
    // unset and the next call tries again.
    _CdsNMSC = std::move(linhas);
  }
  return *_CdsNMSC;
}

namespace {

// Here d holds the whole code without dots, whereas d in CatecNacional is the desdobro, which is
// compared with desd.
struct PartesCatec {
  QString d, c, g, m, e, desd;
};

// "3.3.90.30.01" gives d 33903001, c 3, g 3, m 90, e 30 and desd 01. A short code leaves its
// missing parts empty, and digits after the eighth stay only in d.
PartesCatec partes(const QString& catec) {
  PartesCatec p;
  p.d = QString(catec).remove(u'.');
  p.c = p.d.mid(0, 1);
  p.g = p.d.mid(1, 1);
  p.m = p.d.mid(2, 2);
  p.e = p.d.mid(4, 2);
  p.desd = p.d.mid(6, 2);
  return p;
}

}  // namespace

// All five parts must match a national row. The default accepts types S and A, SomenteAnalitica
// only A, and an empty table gives false.
bool TPCASP::TipoCatec(const QString& Catec, bool SomenteAnalitica) {
  const QVector<CatecNacional>& tabela = catecNacional();
  if (tabela.isEmpty()) return false;
  const PartesCatec p = partes(Catec);
  auto existe = [&](const char* tipo) {
    return std::any_of(tabela.begin(), tabela.end(), [&](const CatecNacional& l) {
      return l.c == p.c && l.g == p.g && l.m == p.m && l.e == p.e && l.d == p.desd &&
             l.tipo == QLatin1String(tipo);
    });
  };
  if (SomenteAnalitica) return existe("A");
  return existe("S") || existe("A");
}

// Builds a LIKE condition from the longest prefix of the code that the national table knows. If
// the table has 3/3/90 but not element 99 under it, 33909901 becomes LIKE '3390%'. An empty table
// gives an empty text, not a condition.
QString TPCASP::FiltroCatecNacional(const QString& Catec, const QString& Desdobro) {
  const QVector<CatecNacional>& tabela = catecNacional();
  if (tabela.isEmpty()) return {};
  PartesCatec p = partes(Catec);
  // Taken before the Goiás change below, so the exceptions from 2021 on compare the code as given.
  // A non-blank Desdobro replaces everything after the element: 332001 with 01 gives 33200101.
  const QString k = Desdobro.trimmed().isEmpty() ? p.d : p.c + p.g + p.m + p.e + Desdobro;
  if (FEstado == u"GO") {
    // Goiás classifies these elements under other groups of the national table.
    const QString cgme = p.c + p.g + p.m + p.e;
    // For example 339094 is then searched as 319094, and the resulting LIKE uses the changed group
    // as well.
    if (cgme == u"339094" || cgme == u"339001" || cgme == u"339003") p.g = QStringLiteral("1");
    if (cgme == u"319034") p.g = QStringLiteral("3");
  }
  // Compares only the first niveis parts, so tem(2) ignores modality and element. The calls must
  // run from 4 down to 1, or a broader prefix would win over a more exact one.
  auto tem = [&](int niveis) {
    return std::any_of(tabela.begin(), tabela.end(), [&](const CatecNacional& l) {
      return l.c == p.c && (niveis < 2 || l.g == p.g) && (niveis < 3 || l.m == p.m) &&
             (niveis < 4 || l.e == p.e);
    });
  };
  auto like = [](const QString& prefixo) {
    return QStringLiteral(" TABCATEC.CATEC LIKE '") + prefixo + QStringLiteral("%' ");
  };
  QString x;
  if (tem(4))
    x = like(p.c + p.g + p.m + p.e);
  else if (tem(3))
    x = like(p.c + p.g + p.m);
  else if (tem(2))
    x = like(p.c + p.g);
  else if (tem(1))
    x = like(p.c);
  else {
    // Category 7 falls back to the 99999999 row if the table has one. Otherwise the prefix -1 is
    // used, which no numeric code starts with, so the condition selects nothing instead of
    // dropping out.
    const bool tem9 = p.c == u"7" && std::any_of(tabela.begin(), tabela.end(), [](const CatecNacional& l) {
                        return l.c == u"9" && l.g == u"9" && l.m == u"99" && l.e == u"99" && l.d == u"99";
                      });
    x = tem9 ? like(QStringLiteral("99999999")) : like(QStringLiteral("-1"));
  }
  // These exceptions follow the expense state, while the Goiás change above follows FEstado.
  if (Ano() >= 2021) {
    const QString& u = F_UF_DESPESA;
    const QString k8 = k.left(8), k6 = k.left(6);
    // The outer parentheses keep the OR together when the text is joined to other conditions with
    // AND.
    const QString amplo =
        QStringLiteral(" ((") + x +
        QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%') OR (TABCATEC.CATEC LIKE '339198%')) ");
    static const QStringList kGrupo1 = {"AC", "AM", "CE", "PB", "RN", "RS", "RO"};
    // This group and RR compare eight digits, AL only six: 33200105 widens the filter for AL but
    // not for AC. SP adds 339098 alone, without 339198.
    if (kGrupo1.contains(u) && (k8 == u"33200101" || k8 == u"33200301"))
      x = amplo;
    else if (u == u"AL" && (k6 == u"332001" || k6 == u"332003"))
      x = amplo;
    else if (u == u"RR" && k8 == u"33200101")
      x = amplo;
    else if (u == u"SP" && k8 == u"33909398")
      x = QStringLiteral(" ((") + x + QStringLiteral(") OR (TABCATEC.CATEC LIKE '339098%')) ");
  }
  return x;
}

// Passes 0 where the other source filters pass Ano(), so this one is built without the exercise.
QString TPCASP::FiltroRecursoLivre(const QString& Alias) {
  return TFiltrosFonte(FEstado, 0).FiltroRecursoLivre(Alias);
}

QString TPCASP::FiltroCovidEmendas(const QString& Alias, int Modo, const TListaFiltros& Lista) {
  return TFiltrosFonte(FEstado, Ano()).FiltroCovidEmendas(Alias, Modo, Lista);
}

QString TPCASP::FiltroEnsinoSaude(const QString& Alias, int Modo, const TListaFiltros& Lista) {
  return TFiltrosFonte(FEstado, Ano()).FiltroEnsinoSaude(Alias, Modo, Lista);
}

QString TPCASP::FiltroPadronizado(const QString& Alias1, const QString& Alias2, int Modo,
                                  const TListaFiltros& Lista) {
  return TFiltrosFonte(FEstado, Ano()).FiltroPadronizado(Alias1, Alias2, Modo, Lista);
}

// Month 0 asks whether a company is open at the start of the year; months 1 to 12 ask whether the
// month has any movement. Any other value gives false without a query.
bool TPCASP::PrimeiraEmpresaAberta(int Mes, const QString& Empresa) {
  if (Mes == 13 || Mes == 14 || Mes < 0 || Mes > 14) return false;
  const int ano = Ano();
  // A blank Empresa drops the company condition and its parameter together, so the question covers
  // all companies.
  const bool porEmpresa = !Empresa.trimmed().isEmpty();
  QVariantMap p;
  p.insert(QStringLiteral("INICIO"), QDate(ano, 1, 1));
  if (porEmpresa) p.insert(QStringLiteral("EMPRESA"), Empresa);
  auto empresa = [&](const char* coluna) {
    return porEmpresa ? QStringLiteral(" and ") + QLatin1String(coluna) + QStringLiteral(" = :EMPRESA")
                      : QString();
  };
  // Captures p by reference, so the MES added later reaches the monthly queries.
  auto achou = [&](const QString& sql) { return !FDataAccess->RetornaDados(sql, p).rows.isEmpty(); };
  // A null abertura_diario counts as 'S', and a null date sets no limit on its side. Otherwise the
  // company must have started by 1 January and not ended before it.
  if (Mes == 0)
    return achou(
        QStringLiteral(
            "select first 1 a.empresa from tabempresa a where coalesce(a.abertura_diario, 'S') = 'S' "
            "and (cast(a.data_ext as date) >= :INICIO or a.data_ext is null) "
            "and (cast(a.data_inicio as date) <= :INICIO or a.data_inicio is null)") +
        empresa("a.empresa"));
  p.insert(QStringLiteral("MES"), Mes);
  // The queries run in turn and stop at the first that finds a row, so a month without movement
  // costs all five. Only amounts above zero after the cast to two decimals count.
  return achou(
             QStringLiteral(
                 "select first 1 a.reg from ordcai a inner join descon_detalhe b on b.conta = a.conta "
                 "and b.contad = a.contad inner join descon c on c.conta = a.conta where a.dtlan > :INICIO") +
             empresa("c.empresa") +
             QStringLiteral(" and (cast(a.debit as numeric(14,2)) > 0 or cast(a.credi as numeric(14,2)) > 0) "
                            "and extract(month from a.dtlan) = :MES")) ||
         achou(QStringLiteral("select first 1 a.pkemp from despes a inner join desdis b on b.ficha = a.ficha "
                              "where b.extra = 'N' and cast(a.vadem as numeric(14,2)) > 0 "
                              "and extract(month from a.datae) = :MES") +
               empresa("b.empresa")) ||
         achou(
             QStringLiteral("select first 1 v.pkemp from viewliq v inner join despes a on a.pkemp = v.pkemp "
                            "inner join desdis b on b.ficha = a.ficha where b.extra = 'N' "
                            "and cast(v.vadem as numeric(14,2)) > 0 and extract(month from v.datae) = :MES") +
             empresa("b.empresa")) ||
         achou(QStringLiteral("select first 1 a.nlanc from desald a inner join desdis b on b.ficha = a.ficha "
                              "where b.extra = 'N' and cast(a.valor as numeric(14,2)) > 0 "
                              "and extract(month from a.dtlan) = :MES") +
               empresa("b.empresa")) ||
         achou(QStringLiteral("select first 1 a.nlanc from recalp a inner join recdis b on b.ficha = a.ficha "
                              "where b.extra = 'N' and cast(a.valor as numeric(14,2)) > 0 "
                              "and extract(month from a.dtlan) = :MES") +
               empresa("b.empresa"));
}

// Queries on every call instead of using the cached table, which does not keep the description.
TDataPacket TPCASP::DadosCatecNacional() {
  return FDataAccess->RetornaDadosPCASP(
      QStringLiteral("select CATEC,DESCRICAO,TIPO FROM TABCATEC WHERE UF = 'ZZ' AND ANO = :ANO"),
      {{QStringLiteral("ANO"), FExercicio}});
}

bool TPCASP::VerificaModalidadeCatec(const QString& Catec) {
  return RegrasPCASP::VerificaModalidadeCatec(Catec, FEstado, Ano());
}

// Decided by the plan's state, whereas VerificaModalidadeCatec above uses FEstado.
bool TPCASP::UtilizaRegra2022() { return RegrasPCASP::UtilizaRegra2022(Ano(), F_UF_PLANO); }
