// Layouts of the agreements group: the agreements signed in the month, their
// participant, the amendments registered in the month and the budget sheets
// of the agreements signed in the month.
#include "siga/layouts/LayoutsLicitacaoComum.h"
#include "siga/layouts/SigaEscritores.h"

using namespace Qt::StringLiterals;
using namespace siga;
using namespace siga::lic;
using F = TSigaFormato;

// ---------------------------------------------------------------- Convenio.txt

TSigaLayout TSigaEscritores::LayoutConvenio() const {
  TSigaLayout l;
  l.Arquivo = u"Convenio.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT DISTINCT A.NUMCONV, A.ESPECIF, A.DATA, A.DTVENC, A.LEGISLACAONUM, A.VALOR, A.DTPUB, "
           "EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES FROM CADCONV A "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA WHERE A.DATA BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY 1, 3"_s;
  };
  l.Campos = {
      unidade(),
      limpo("agreement number", 16, "NUMCONV"),
      longo("object", 300, "ESPECIF"),
      data("date of the agreement", "DATA"),
      data("due date", "DTVENC"),
      limpo("law", 50, "LEGISLACAONUM"),
      branco("reserved", 50),
      data("publication date", "DTPUB"),
      valor("value", "VALOR"),
      calculado(u"fixed"_s, 2, F::Numero, [](const TSigaLinha&) { return u"1"_s; }),
      anoMes("competence", "ANO", "MES"),
      data("date of the agreement", "DATA"),
      fixo("fixed", 1, "N"),
  };
  return l;
}

void TSigaEscritores::GeraConvenio() { GeraLayout(LayoutConvenio()); }

// ---------------------------------------------------------------- PartConv.txt

TSigaLayout TSigaEscritores::LayoutPartConv() const {
  TSigaLayout l;
  l.Arquivo = u"PartConv.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // The agreement's supplier is its participant: one record per agreement.
    return u"SELECT A.NUMCONV, B.INSMF, B.NOME, A.VALOR, A.DATA, EXTRACT(YEAR FROM A.DATA) AS ANO, "
           "EXTRACT(MONTH FROM A.DATA) AS MES, A.DTVENC, A.NOME AS FUNCAO FROM CADCONV A "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA INNER JOIN DESFOR B ON B.CODIF = A.CODIF "
           "WHERE A.DATA BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY A.NUMCONV, A.DATA"_s;
  };
  // The agreement number comes before the unit in this file.
  l.Campos = {
      limpo("agreement number", 16, "NUMCONV"),
      unidade(),
      tipoDocumento("kind of participant document", "INSMF"),
      // The document is cleaned, not reduced to its digits: its dots stay.
      limpo("participant document", 14, "INSMF"),
      limpo("participant name", 50, "NOME"),
      valor("value", "VALOR"),
      branco("reserved", 112),
      anoMes("competence", "ANO", "MES"),
      limpo("function of the participant", 40, "FUNCAO"),
      data("date of the agreement", "DATA"),
      data("due date", "DTVENC"),
  };
  return l;
}

void TSigaEscritores::GeraPartConv() { GeraLayout(LayoutPartConv()); }

// ---------------------------------------------------------------- AdConv.txt

TSigaLayout TSigaEscritores::LayoutAdConv() const {
  TSigaLayout l;
  l.Arquivo = u"AdConv.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT DISTINCT ENT.EMPRESA, CO.NUMCONV, AD.CONVENIO, AD.TERMO, AD.DESCRICAO, AD.DTLAN, "
           "AD.DATAENCERRAMENTO, CO.LEGISLACAONUM, CO.DTPUB, COALESCE(AD.VALOR, 0) AS VALOR, "
           "EXTRACT(YEAR FROM AD.DTLAN) AS ANO, EXTRACT(MONTH FROM AD.DTLAN) AS MES FROM CADCONVADITAMENTO "
           "AD "
           "INNER JOIN CADCONV CO ON CO.CONVENIO = AD.CONVENIO INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
           "CO.EMPRESA "
           "WHERE AD.DTLAN BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY 2, 6, 4"_s;
  };
  l.Campos = {
      unidade(),
      limpo("agreement number", 16, "NUMCONV"),
      limpo("amendment term", 16, "TERMO"),
      branco("reserved", 17),
      limpo("description", 300, "DESCRICAO"),
      branco("reserved", 50),
      data("date of the amendment", "DTLAN"),
      // The end date as a date, like the contract amendments: the digits of
      // the day and month followed by the exercise are not a date for the
      // days 1 to 9 and name the wrong year for an end in another year.
      data("end date", "DATAENCERRAMENTO"),
      limpo("law", 100, "LEGISLACAONUM"),
      branco("reserved", 8),
      branco("reserved", 50),
      data("publication date", "DTPUB"),
      valor("value", "VALOR"),
      calculado(u"fixed"_s, 2, F::Numero, [](const TSigaLinha&) { return u"1"_s; }),
      anoMes("competence", "ANO", "MES"),
      data("date of the amendment", "DTLAN"),
  };
  return l;
}

void TSigaEscritores::GeraAdConv() { GeraLayout(LayoutAdConv()); }

// ---------------------------------------------------------------- DotConv.txt

TSigaLayout TSigaEscritores::LayoutDotConv() const {
  TSigaLayout l;
  l.Arquivo = u"DotConv.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT DISTINCT B.CONVENIO, B.NUMCONV, A.FICHA, "_s + colunasFicha(r, "A") +
           u" FROM DESDIS A INNER JOIN CADCONV B ON B.VINGRUPO = A.VINGRUPO AND B.VINCODIGO = A.VINCODIGO "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA"_s +
           juncoesFicha("A") +
           u"WHERE EXTRACT(MONTH FROM B.DATA) = :MES AND EXTRACT(YEAR FROM B.DATA) = :ANO"_s +
           r.FiltroMensalEntidade + u" ORDER BY 2, 3"_s;
  };
  l.Campos = camposFicha("agreement number", "NUMCONV");
  return l;
}

void TSigaEscritores::GeraDotConv() { GeraLayout(LayoutDotConv()); }
