// Layouts of the expense contracts and the funded debt: the contracts that
// begin in the month with their suppliers' certificates, the amendments and
// their certificates, the terminations, the budget sheets of the contracts
// signed in the month, and the funded debt registered in the month.
#include <QHash>

#include "siga/layouts/LayoutsLicitacaoComum.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/SigaEscritores.h"

using namespace Qt::StringLiterals;
using namespace siga;
using namespace siga::lic;
using F = TSigaFormato;

namespace {

// The entity filter opens the WHERE clause of the contracts that begin in
// the month.
QString filtroInicial(const TSigaContexto& r) {
  // FiltroMensalEntidade carries its own leading AND, because the other queries append it after a
  // condition. Here it stands right after WHERE, so it passes through semAnd first.
  const QString f = semAnd(r.FiltroMensalEntidade);
  // An empty filter becomes a condition that is always true, so the "AND A.VIGENI" that the
  // callers add still has something to its left. The blanks around it matter too, since the
  // callers glue it between WHERE and AND with none of their own.
  return f.trimmed().isEmpty() ? u" 1 = 1 "_s : f;
}

// Waivers and unenforceable tenders name their process in another field.
bool ehDispensa(const TSigaLinha& l) {
  // The legal basis comes from the contract itself, while MODLIC comes from a tender joined with
  // LEFT JOIN and may be missing. A contract whose FLEGAL is DISPENSA therefore counts as a waiver
  // even without a tender row.
  const QString base = l.texto(u"FLEGAL"_s).trimmed();
  const QString mod = l.texto(u"MODLIC"_s).trimmed();
  // Either column is enough. The comparison is exact after trimming, so a longer or lower-case
  // legal basis does not match and the contract is then judged by MODLIC alone.
  return base == u"DISPENSA" || base == u"INEXIGIBILIDADE" || mod == u"DI01" || mod == u"DIS8" ||
         mod == u"IN01";
}

// Translates the contract type stored in CONTRATOS into the code written to Contrato2.txt. For
// example, "02" gives "14", while "05", which has no entry, and a blank type both fall back to
// "17".
QString tipoContrato(const QString& tipoco) {
  // The keys keep their leading zero because they are compared as text: "2" would not find the
  // entry "02" and would come out as "17".
  static const QHash<QString, QString> tabela = {{u"01"_s, u"2"_s}, {u"02"_s, u"14"_s}, {u"03"_s, u"15"_s},
                                                 {u"04"_s, u"9"_s}, {u"06"_s, u"4"_s},  {u"08"_s, u"3"_s}};
  return tabela.value(tipoco.trimmed(), u"17"_s);
}

// SQL fragment shared by both certificate queries, which must give the certificate table the alias
// C and add their own column name after it. The description survives for type 09 alone, cut to the
// 40 characters of the output field; other types, and a null type, yield an empty text.
const QString kCertidaoOutra =
    u"CASE WHEN C.TIPOCERT_TCE = '09' THEN CAST(SUBSTRING(C.DESCCERTIDAO FROM 1 FOR 40) AS VARCHAR(40)) ELSE '' END"_s;

// Text made of blanks alone counts as empty. The column name is read as Latin-1, so plain ASCII
// names are expected.
bool vazio(const TSigaLinha& l, const char* coluna) {
  return l.texto(QString::fromLatin1(coluna)).trimmed().isEmpty();
}

// The checks of a certificate: without one, a single row; with one, a row
// for each datum it lacks.
void confereCertidao(TSigaEscritores& run, const TSigaLinha& l, const QString& tipo, bool numero) {
  // The row must supply CODIGO, CODCRC, CERTIDAO, TIPOCERT_TCE, DATAEMISSAO and VALIDADE under
  // exactly these names. Both certificate queries alias their columns to fit, even where a column
  // is not written to the file.
  const QString contrato = l.texto(u"CODIGO"_s);
  // CODCRC is the key of the certificate, so an empty one means that the outer joins found no
  // certificate, not that its data is incomplete.
  if (vazio(l, "CODCRC")) {
    erro(run, 27, tipo, u"(CONTRATO: "_s + contrato + u")"_s, u"NÃO POSSUI CERTIDÃO INFORMADA."_s,
         u"VERIFIQUE O FORMULÁRIO: CADASTRO DE CONTRATOS"_s);
    // Stopping here keeps a missing certificate from also being reported for its empty type and
    // dates.
    return;
  }
  const QString id = u"(CONTRATO: "_s + contrato + u" CERTIDÃO: "_s + l.texto(u"CERTIDAO"_s) + u")"_s;
  const QString solucao = u"VERIFIQUE O FORMULÁRIO: CADASTRO DE CERTIDÕES DE FORNECEDORES"_s;
  // The checks from here on are independent of each other: a certificate with neither number nor
  // validity gives two messages. The number is tested when the caller asks for it, which the
  // contract certificates do and the amendment certificates do not.
  if (numero && vazio(l, "CERTIDAO")) erro(run, 27, tipo, id, u"NÚMERO DA CERTIDÃO VAZIA"_s, solucao);
  if (vazio(l, "TIPOCERT_TCE")) erro(run, 27, tipo, id, u"TIPO CRC DO TCE VAZIO"_s, solucao);
  if (vazio(l, "DATAEMISSAO")) erro(run, 27, tipo, id, u"DATA DE EMISSÃO DA CERTIDÃO VAZIA"_s, solucao);
  if (vazio(l, "VALIDADE")) erro(run, 27, tipo, id, u"DATA DE VALIDADE DA CERTIDÃO VAZIA"_s, solucao);
}

}  // namespace

// ---------------------------------------------------------------- Contrato2.txt

TSigaLayout TSigaEscritores::LayoutContrato2() const {
  TSigaLayout l;
  l.Arquivo = u"Contrato2.txt"_s;
  // The tender columns come through NUMLIC, whereas LICITACAO_ACHADA looks for PROCLIC, so the
  // flag can be S while the CL columns are null. The LEFT JOIN keeps contracts without a tender in
  // the file. The month is decided by the start of validity, VIGENI, which also gives ANO and MES.
  l.Consulta = [](const TSigaContexto& r) {
    // Whether a tender carries the contract's process number comes with the
    // row, so the file streams without a lookup per contract.
    return u"SELECT DISTINCT A.CONTRATONUM, A.EMPRESA, A.PROCLIC, A.CODIGO, "
           "CAST(SUBSTRING(A.OBJETO_COMPLETO FROM 1 FOR 400) AS VARCHAR(400)) AS OBJETO, B.INSMF, B.NOME, "
           "CL.LICITACAO, CL.MODLIC, CL.CODTCE AS NUMPRO, A.DTASSI, A.VIGENF, A.VEICPUB, A.DTPUBL, A.VALCON, "
           "A.VIGENI, "
           "A.TIPOCO, A.FLEGAL, EXTRACT(YEAR FROM A.VIGENI) AS ANO, EXTRACT(MONTH FROM A.VIGENI) AS MES, "
           "CASE WHEN EXISTS (SELECT 1 FROM CADLICITACAO X WHERE X.PROCLIC = A.PROCLIC) THEN 'S' ELSE 'N' "
           "END "
           "AS LICITACAO_ACHADA FROM CONTRATOS A INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "LEFT JOIN CADLICITACAO CL ON CL.NLICITACAO = A.NUMLIC WHERE"_s +
           filtroInicial(r) + u"AND A.VIGENI BETWEEN :DTINI AND :DTFIM ORDER BY A.CODIGO"_s;
  };
  // Four fields hinge on ehDispensa and have to stay opposite in pairs. For a waiver, NUMPRO goes
  // to the exemption process number, the tender number is blank and the two flags read N and S;
  // for any other contract the number goes to the first field and the flags read S and N.
  l.Campos = {
      unidade(),
      calculado(u"tender number"_s, 36, F::Texto,
                [](const TSigaLinha& x) { return ehDispensa(x) ? QString() : x.texto(u"NUMPRO"_s); }),
      texto("contract number", 16, "CONTRATONUM"),
      calculado(u"fixed"_s, 2, F::Numero, [](const TSigaLinha&) { return u"1"_s; }),
      limpo("object", 400, "OBJETO"),
      calculado(u"kind of supplier document"_s, 1, F::LimpaTexto,
                [](const TSigaLinha& x) {
                  // The kind is derived from the same INSMF that fills the next field, so a change
                  // of source column has to be made in both places.
                  return TSigaEscritores::EscolheCPFCNPJ(x.texto(u"INSMF"_s), u"1"_s, u"2"_s);
                }),
      digitos("supplier document", 14, "INSMF"),
      limpo("supplier name", 50, "NOME"),
      data("signature date", "DTASSI"),
      data("end of validity", "VIGENF"),
      limpo("publication medium", 50, "VEICPUB"),
      data("publication date", "DTPUBL"),
      valor("contract value", "VALCON"),
      anoMes("competence", "ANO", "MES"),
      branco("reserved", 30),
      data("start of validity", "VIGENI"),
      calculado(u"exemption process number"_s, 16, F::Texto,
                [](const TSigaLinha& x) { return ehDispensa(x) ? x.texto(u"NUMPRO"_s) : QString(); }),
      fixo("fixed", 1, "1"),
      fixo("fixed", 1, "2"),
      calculado(u"kind of contract"_s, 2, F::Numero,
                [](const TSigaLinha& x) { return tipoContrato(x.texto(u"TIPOCO"_s)); }),
      calculado(u"has a tender"_s, 1, F::Texto,
                [](const TSigaLinha& x) { return ehDispensa(x) ? u"N"_s : u"S"_s; }),
      calculado(u"is an exemption"_s, 1, F::Texto,
                [](const TSigaLinha& x) { return ehDispensa(x) ? u"S"_s : u"N"_s; }),
  };
  return l;
}

void TSigaEscritores::GeraContrato2() {
  TSigaLayout l = LayoutContrato2();
  // The hook is added here and not in LayoutContrato2 because its messages need the writer itself,
  // while the layout method is const. It returns nothing, so it reports a problem without a result
  // that could hold the record back.
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    const QString proclic = x.texto(u"PROCLIC"_s).trimmed();
    // This test has to come first: a contract with a null PROCLIC also gets N in LICITACAO_ACHADA,
    // as null equals nothing, and would otherwise be reported as a tender that was not found.
    if (proclic.isEmpty()) {
      erro(*this, 40, u"CONTRATOS"_s, u"(CONTRATO: "_s + x.texto(u"CODIGO"_s) + u")"_s,
           u"NUMERO DA LICITACAO NÃO INFORMADO"_s, u"INFORME NO MODULO CONTAS, MENU \"CONTRATOS\""_s);
    } else if (x.texto(u"LICITACAO_ACHADA"_s) != u"S") {
      // Reached when a process number is given but no row of CADLICITACAO has it. The message
      // shows PROCLIC next to the contract so that the user can look for the tender or register
      // it.
      erro(
          *this, 40, u"CONTRATOS"_s,
          u"(EMPRESA: "_s + x.texto(u"EMPRESA"_s) + u" COD. "_s + x.texto(u"PROCLIC"_s) + u" - CONTRATO. "_s +
              x.texto(u"CODIGO"_s) + u")"_s,
          u"NUMERO DA LICITACAO NAO ENCONTRADO"_s,
          u"VERIFIQUE A NECESSIDADE DE REGISTRAR: \r 1 - LICITAÇÃO COMPLETA: INFORME NO MODULO COMPRAS >> "
          u"MENU "
          "LICITACOES\r  2 - LICITAÇÃO AVULSA: INFORME NO MODULO COMPRAS >> MENU CADASTROS >> LICITACÃO AVULSA"_s);
    }
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- CertCont.txt

TSigaLayout TSigaEscritores::LayoutCertCont() const {
  TSigaLayout l;
  l.Arquivo = u"CertCont.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // Gives one row per certificate linked to a contract: a contract with three certificates takes
    // three lines, and one with none takes no line because of the inner joins. DESFOR supplies no
    // column, but joining it leaves out contracts whose supplier is not registered.
    return u"SELECT A.CONTRATONUM, A.CODIGO, C.DOCNUMCRC AS CERTIDAO, C.TIPOCERT_TCE, C.CODCRC, A.CODIF, "
           "C.DATAEMICRC AS DATAEMISSAO, C.DATAFIM AS VALIDADE, "_s +
           kCertidaoOutra +
           u" AS DESCR FROM CONTRATOS A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF INNER JOIN CONTRATOSCRC D ON D.CONTRATO = A.CODIGO "
           "INNER JOIN DESFORCRC C ON C.CODCRC = D.CODCRC WHERE"_s +
           filtroInicial(r) + u"AND A.VIGENI BETWEEN :DTINI AND :DTFIM ORDER BY A.CODIGO, C.CODCRC"_s;
  };
  // DESCR is blank unless the certificate is of type 09. The last field takes its period from the
  // run and not from a column, unlike the competence in Contrato2.txt, which is read from the row.
  l.Campos = {
      unidade(),
      texto("contract number", 16, "CONTRATONUM"),
      texto("certificate number", 36, "CERTIDAO"),
      numero("kind of certificate", 1, "TIPOCERT_TCE"),
      data("issue date", "DATAEMISSAO"),
      limpo("description of another certificate", 40, "DESCR"),
      data("validity", "VALIDADE"),
      periodo("competence of the run", F::Numero),
  };
  return l;
}

void TSigaEscritores::GeraCertCont() {
  TSigaLayout l = LayoutCertCont();
  // Passing true makes an empty certificate number an error in this file.
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    confereCertidao(*this, x, u"CERTIDÃO DE CONTRATO"_s, true);
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- AdCont.txt

TSigaLayout TSigaEscritores::LayoutAdCont() const {
  TSigaLayout l;
  l.Arquivo = u"AdCont.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // ORDER BY goes by position: contract number, date and term are columns 2, 5 and 3, so a
    // column inserted before them changes the order of the file. The filter is glued straight onto
    // :DTFIM and has to bring its own blank and AND.
    return u"SELECT DISTINCT AD.CONTRATO, CO.CONTRATONUM, AD.TERMO, AD.DESCRICAO, AD.DTLAN, "
           u"AD.DATAENCERRAMENTO, "
           "CO.VEICPUB, CO.DTPUBL, AD.VALOR, CO.FLEGAL, EXTRACT(YEAR FROM AD.DTLAN) AS ANO, "
           "EXTRACT(MONTH FROM AD.DTLAN) AS MES FROM CONTRATOSADITAMENTO AD "
           "INNER JOIN CONTRATOS CO ON CO.CODIGO = AD.CONTRATO INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
           "CO.EMPRESA "
           "WHERE AD.DTLAN BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY 2, 5, 3"_s;
  };
  // DTLAN fills two fields and also gives the competence. The publication data and the legal basis
  // are those of the contract, CO, while term, description, dates and value belong to the
  // amendment.
  l.Campos = {
      unidade(),
      texto("contract number", 16, "CONTRATONUM"),
      branco("reserved", 10),
      limpo("amendment term", 16, "TERMO"),
      limpo("description", 50, "DESCRICAO"),
      branco("reserved", 50),
      data("date of the amendment", "DTLAN"),
      data("end date", "DATAENCERRAMENTO"),
      limpo("publication medium", 50, "VEICPUB"),
      data("publication date", "DTPUBL"),
      valor("value", "VALOR"),
      anoMes("competence", "ANO", "MES"),
      data("date of the amendment", "DTLAN"),
      limpo("legal basis", 50, "FLEGAL"),
      fixo("fixed", 1, "1"),
  };
  return l;
}

void TSigaEscritores::GeraAdCont() { GeraLayout(LayoutAdCont()); }

// ---------------------------------------------------------------- CertAditivo.txt

TSigaLayout TSigaEscritores::LayoutCertAditivo() const {
  TSigaLayout l;
  l.Arquivo = u"CertAditivo.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // The two LEFT JOINs keep amendments without a certificate: they appear once with CODCRC null,
    // which confereCertidao reports as a missing certificate. An amendment is tied to its
    // certificates by contract and date together, so both conditions on D are needed.
    return u"SELECT CO.CONTRATONUM, AD.TERMO, C.TIPOCERT_TCE, C.DOCNUMCRC AS CERTIDAO, C.CODCRC, B.INSMF, "
           "C.DATAEMICRC AS DATAEMISSAO, C.DATAFIM AS VALIDADE, CO.CODIGO, "_s +
           kCertidaoOutra +
           u" AS DESCCERTIDAO FROM CONTRATOSADITAMENTO AD INNER JOIN CONTRATOS CO ON CO.CODIGO = AD.CONTRATO "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = CO.EMPRESA INNER JOIN DESFOR B ON B.CODIF = CO.CODIF "
           "LEFT JOIN CONTRATOSADITAMENTOCRC D ON D.CONTRATO = AD.CONTRATO AND D.DTLAN = AD.DTLAN "
           "LEFT JOIN DESFORCRC C ON C.CODCRC = D.CODCRC WHERE AD.DTLAN BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY CO.CODIGO, AD.DTLAN, C.CODCRC"_s;
  };
  // The amendment term comes before the unit in this file.
  l.Campos = {
      texto("amendment term", 16, "TERMO"),
      unidade(),
      numero("kind of certificate", 1, "TIPOCERT_TCE"),
      texto("certificate number", 36, "CERTIDAO"),
      data("issue date", "DATAEMISSAO"),
      data("validity", "VALIDADE"),
      calculado(u"exercise"_s, 4, F::Texto, [](const TSigaLinha& x) { return x.run()._Mexer; }),
      limpo("description of another certificate", 40, "DESCCERTIDAO"),
      digitos("supplier document", 14, "INSMF"),
      texto("contract number", 16, "CONTRATONUM"),
  };
  return l;
}

void TSigaEscritores::GeraCertAditivo() {
  TSigaLayout l = LayoutCertAditivo();
  // CODIGO and CODCRC are selected for this check and are not fields of the file, so they must
  // stay in the query. Passing false leaves an empty certificate number unreported.
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    confereCertidao(*this, x, u"CERTIDÃO DE ADITIVO DE CONTRATO"_s, false);
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- ResCont.txt

TSigaLayout TSigaEscritores::LayoutResCont() const {
  TSigaLayout l;
  l.Arquivo = u"ResCont.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // A contract enters by the date of its termination, DTANULA, whenever it began. CODIGO is not
    // written; it sets the order and keeps DISTINCT from merging two contracts whose other columns
    // are equal. A null fine or compensation becomes 0. The entity filter sits between two
    // conditions, so the text remains valid when it is empty.
    return u"SELECT DISTINCT A.CONTRATONUM, A.CODIGO, A.NUMANU, "
           "CAST(SUBSTRING(A.MOTIANU FROM 1 FOR 50) AS VARCHAR(50)) AS MOTIANU, A.DTTERMO, "
           "COALESCE(A.VALMULTA, 0) AS VALMULTA, COALESCE(A.VALINDEN, 0) AS VALINDEN, "
           "EXTRACT(YEAR FROM A.DTANULA) AS ANO, EXTRACT(MONTH FROM A.DTANULA) AS MES, A.ARTIGO, A.DTANULA, "
           "A.DTPUBANU, A.VEICANU FROM CONTRATOS A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "INNER JOIN DESFOR ON DESFOR.CODIF = A.CODIF WHERE A.TIPOANU = 2"_s +
           r.FiltroMensalEntidade + u" AND A.DTANULA BETWEEN :DTINI AND :DTFIM ORDER BY 2"_s;
  };
  // DTTERMO and DTANULA are separate dates; the competence follows DTANULA, the one that selects
  // the row.
  l.Campos = {
      unidade(),
      texto("contract number", 16, "CONTRATONUM"),
      texto("termination number", 16, "NUMANU"),
      limpo("reason", 50, "MOTIANU"),
      data("date of the termination term", "DTTERMO"),
      data("termination date", "DTANULA"),
      branco("reserved", 50),
      data("publication date", "DTPUBANU"),
      valor("fine", "VALMULTA"),
      valor("compensation", "VALINDEN"),
      anoMes("competence", "ANO", "MES"),
      fixo("fixed", 1, "1"),
      limpo("legal article", 50, "ARTIGO"),
      limpo("publication medium", 50, "VEICANU"),
  };
  return l;
}

void TSigaEscritores::GeraResCont() { GeraLayout(LayoutResCont()); }

// ---------------------------------------------------------------- DotCont.txt

TSigaLayout TSigaEscritores::LayoutDotCont() const {
  TSigaLayout l;
  l.Arquivo = u"DotCont.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // Contracts are chosen by signature date, not by start of validity: one signed in March and
    // valid from April appears here in March and in Contrato2.txt in April. The alias C given to
    // colunasFicha and juncoesFicha must be the one that DESDIS has in this query. ORDER BY 1, 3
    // means contract number, then FICHA.
    return u"SELECT DISTINCT B.CONTRATONUM, B.CODIGO AS CONTRATO, A.FICHA, "_s + colunasFicha(r, "C") +
           u" FROM CONTRATOS_DOTACAO A INNER JOIN CONTRATOS B ON B.CODIGO = A.CONTRATO "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA INNER JOIN DESDIS C ON C.FICHA = A.FICHA"_s +
           juncoesFicha("C") +
           u"WHERE EXTRACT(MONTH FROM B.DTASSI) = :MES AND EXTRACT(YEAR FROM B.DTASSI) = :ANO"_s +
           r.FiltroMensalEntidade + u" ORDER BY 1, 3"_s;
  };
  // camposFicha supplies the whole field list, headed by the given key column, so the names it
  // reads have to match those that colunasFicha selects.
  l.Campos = camposFicha("contract number", "CONTRATONUM");
  return l;
}

void TSigaEscritores::GeraDotCont() { GeraLayout(LayoutDotCont()); }

// ---------------------------------------------------------------- DivFunda.txt

TSigaLayout TSigaEscritores::LayoutDivFunda() const {
  TSigaLayout l;
  l.Arquivo = u"DivFunda.txt"_s;
  // The month is that of the debt's own signature date, A.DTASSI, while the DTASSI that is
  // selected belongs to the contract. Creditor and value also come through the contract, so a debt
  // without one has no creditor data and a value of 0 from COALESCE.
  l.Consulta = [](const TSigaContexto& r) {
    // The debt names its contract by the document number. Both sides are
    // compared as texts wide enough for any code, so a longer document
    // number matches nothing instead of stopping the query with a
    // truncation error.
    return u"SELECT A.CODIGO AS COD_DIVIDA, C.CONTRATONUM, D.INSMF AS CPF_CNPJ, D.NOME AS FORNECEDOR_NOME, "
           u"C.CODIGO, "
           "A.BALCO_TIPO AS ORIGEM_RECURSO, A.LEI, A.DTLEI, C.DTASSI, A.VEICPUBL, "
           "CAST(COALESCE(C.VALCON, 0) AS NUMERIC(18, 2)) AS VALCON FROM CADDIVIDA_FUNDADA A "
           "LEFT JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA"_s +
           juncaoPorNumero(u"C"_s, u"CONTRATOS"_s, {u"CAST(T.CODIGO AS VARCHAR(20))"_s},
                           {u"CODIGO"_s, u"CONTRATONUM"_s, u"DTASSI"_s, u"VALCON"_s, u"CODIF"_s},
                           u"SELECT CAST(NUMDOC AS VARCHAR(20)) FROM CADDIVIDA_FUNDADA"_s,
                           {u"CAST(A.NUMDOC AS VARCHAR(20))"_s}) +
           u" LEFT JOIN DESFOR D ON D.CODIF = C.CODIF "
           "WHERE EXTRACT(MONTH FROM A.DTASSI) = :MES AND EXTRACT(YEAR FROM A.DTASSI) = :ANO"_s +
           r.FiltroMensalEntidade + u" ORDER BY 1"_s;
  };
  // Some columns feed two fields: CPF_CNPJ gives both the number and its kind, and VALCON is
  // written twice. The fixed "1 " keeps its trailing blank to fill a width of 2.
  l.Campos = {
      unidade(),
      digitos("creditor document", 14, "CPF_CNPJ"),
      tipoDocumento("kind of creditor document", "CPF_CNPJ"),
      limpo("creditor name", 50, "FORNECEDOR_NOME"),
      limpo("contract number", 36, "CONTRATONUM"),
      limpo("origin of the resources", 2, "ORIGEM_RECURSO"),
      fixo("fixed", 2, "1 "),
      valor("value", "VALCON"),
      valor("value (again)", "VALCON"),
      fixo("fixed", 1, "N"),
      texto("law", 20, "LEI"),
      data("date of the law", "DTLEI"),
      periodo("competence of the run"),
      data("signature date", "DTASSI"),
      limpo("publication medium", 50, "VEICPUBL"),
  };
  return l;
}

void TSigaEscritores::GeraDivFunda() {
  TSigaLayout l = LayoutDivFunda();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // CODIGO is the code of the contract and COD_DIVIDA that of the debt. CODIGO is empty both
    // when the debt has no document number and when its number matches no contract, so the same
    // message covers the two cases.
    if (vazio(x, "CODIGO"))
      erro(*this, 2, u"DÍVIDA FUNDADA"_s, x.texto(u"COD_DIVIDA"_s),
           u"CONTRATO NÃO INFORMADO NO CADASTRO DE DÍVIDA FUNDADA."_s,
           u"INFORME NO MODULO CONTAS >> CADASTROS AUXILIARES >> DIVIDA FUNDADA"_s);
  };
  // The hook has to be set before this call, which receives the finished layout.
  GeraLayout(l);
}
