// Layouts of the inspectors and public works: the register of inspectors
// (with and without the file envelope), the works whose contract is dated in
// the month, the inspectors and the measurements of the works of the month,
// and the contracts of the works.
#include <QHash>

#include "core/services/EConvertError.h"
#include "core/services/FuncoesNumero.h"
#include "siga/layouts/LayoutsLicitacaoComum.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/SigaEscritores.h"

using namespace Qt::StringLiterals;
using namespace siga;
using namespace siga::lic;
using F = TSigaFormato;

namespace {

// The query takes no period and no entity filter, so both inspector files list the whole register,
// in code order, whatever month is being generated.
const QString kFiscais = u"SELECT * FROM CADFISCAL ORDER BY CODIGO"_s;

// The court's kind of work from the first two characters of the local kind.
QString tipoObra(const QString& tipo) {
  // Built once, on the first call, and then reused. The keys are exactly two characters long, to
  // match the cut made in the lookup below.
  static const QHash<QString, QString> tabela = {{u"25"_s, u"1"_s}, {u"26"_s, u"2"_s}, {u"27"_s, u"3"_s},
                                                 {u"28"_s, u"4"_s}, {u"29"_s, u"5"_s}, {u"30"_s, u"6"_s},
                                                 {u"31"_s, u"7"_s}};
  // The text is cut without trimming: "27.01" gives "27" and so "3". An empty text, a single
  // character or a prefix outside the table falls to "8", so the field is never left blank.
  return tabela.value(tipo.left(2), u"8"_s);
}

// Field list shared by both inspector layouts. Their rows stay identical up to the registration,
// and a change here alters both files.
std::vector<TSigaCampo> camposFiscal() {
  return {
      unidade(),
      limpo("inspector code", 10, "CODIGO"),
      limpo("name", 50, "NOME"),
      limpo("engineering registration", 16, "CREA"),
      digitos("CPF", 20, "CPF"),
  };
}

// Builds both files of works. They share the query and the field list, and comPeriodo only adds a
// closing field.
TSigaLayout layoutObra(const QString& arquivo, bool comPeriodo) {
  TSigaLayout l;
  l.Arquivo = arquivo;
  // Works are chosen by contract date, unlike the other monthly queries here, which go by the date
  // of the work, so the same month can yield different works. A null DATACON fails the BETWEEN and
  // leaves the work out. The left join keeps a work with no matching contract, with a null
  // CONTRATONUM, while the inner join drops one whose company is not in TABEMPRESA. The entity
  // filter is glued straight after :DTFIM, so it must bring its own leading space.
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT A.*, CT.CONTRATONUM FROM CADOBRA A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "LEFT JOIN CONTRATOS CT ON CT.CODIGO = A.CONTRATO WHERE A.DATACON BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY A.NUMERO, A.SEQUENCIAL"_s;
  };
  // The order of this list is the order of the fields in the record, so the repeated start date
  // and the reserved blanks hold positions and cannot be dropped. Situation is trimmed before its
  // first character is taken, so " 2 X" gives "2". Function is cut to five characters though its
  // field is six wide. The unit passes through an integer, which removes a leading zero: "05"
  // becomes "5".
  l.Campos = {
      unidade(),
      limpo("work number", 10, "NUMERO"),
      data("date of the work", "DATA"),
      longo("description", 255, "DESCRICAO"),
      numero("term", 6, "PRAZO"),
      data("contract date", "DATACON"),
      data("receipt date", "DATAREC"),
      data("start date", "DATAINI"),
      data("start date, written a second time", "DATAINI"),
      calculado(u"situation"_s, 1, F::Numero,
                [](const TSigaLinha& x) { return x.texto(u"SITUACAO"_s).trimmed().left(1); }),
      valor("value", "VALOR"),
      branco("reserved", 16),
      limpo("tender number", 36, "NUMLIC"),
      branco("reserved", 9),
      longo("justification", 255, "JUSTIFICATIVA"),
      fixo("fixed flag", 1, "N"),
      limpo("contract number, first character only", 1, "CONTRATONUM"),
      limpo("location", 50, "LOCALIZACAO"),
      limpo("postal code", 8, "CEP"),
      limpo("district", 50, "BAIRRO"),
      calculado(u"function"_s, 6, F::LimpaTexto,
                [](const TSigaLinha& x) { return x.texto(u"FUNCAO"_s).left(5); }),
      calculado(u"kind of work"_s, 1, F::Texto,
                [](const TSigaLinha& x) { return tipoObra(x.texto(u"TIPO"_s)); }),
      // A unit that does not begin with a number is a conversion error.
      calculado(u"unit of measure"_s, 2, F::Numero,
                [](const TSigaLinha& x) { return QString::number(StrToInt(x.texto(u"UNIDADE"_s).left(2))); }),
      // The quantity in thousandths, without leading zeros.
      calculado(u"quantity"_s, 16, F::Numero,
                [](const TSigaLinha& x) {
                  // The calls run from the inside out: three decimals are fixed first, then the
                  // value is laid out in 16 positions, and the digits are extracted last. A
                  // quantity of 2.5 thus becomes 2500.
                  return funcoes_tce::ExtraiDigitos(
                      funcoes_tce::ValorZerosSemSinal(FormataDecimal(x.valor(u"QUANT"_s), 3), 16));
                }),
  };
  // Appended last so that the preceding fields keep the same positions in both files.
  if (comPeriodo) l.Campos.push_back(periodo("exercise and month"));
  return l;
}

// comCadastro switches two pieces that must go together: the C columns and the join that defines
// C. That inner join also drops links whose inspector is not in the register, so ObraFis.txt can
// hold rows that ObraFiscal.txt lacks. The month is tested against the date of the work, not the
// inspection dates.
QString consultaObraFiscal(const TSigaContexto& r, bool comCadastro) {
  return u"SELECT A.NUMERO, B.NUMFISCAL, "_s + (comCadastro ? u"C.CPF, C.CREA, "_s : QString()) +
         u"B.DTINI, B.DTFIM, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM A.DATA) AS MES "
         "FROM CADOBRA A INNER JOIN CADOBRAFISCAL B ON B.NUMOBRA = A.NUMERO "_s +
         (comCadastro ? u"INNER JOIN CADFISCAL C ON C.CODIGO = B.NUMFISCAL "_s : QString()) +
         u"INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA WHERE A.DATA BETWEEN :DTINI AND :DTFIM"_s +
         r.FiltroMensalEntidade + u" ORDER BY A.NUMERO, B.NUMFISCAL, B.DTINI"_s;
}

// The inspectors of the works: ObraFiscal.txt with the inspector's CPF and
// engineering registration, ObraFis.txt with blanks in their place.
TSigaLayout layoutObraFiscal(const QString& arquivo, bool comCadastro) {
  TSigaLayout l;
  l.Arquivo = arquivo;
  // The flag is captured by value because the lambda is kept in the layout and runs after this
  // function has returned.
  l.Consulta = [comCadastro](const TSigaContexto& r) { return consultaObraFiscal(r, comCadastro); };
  // Common tail of both variants. Inside this function the name hides the periodo() field helper,
  // which therefore cannot be called here.
  const std::vector<TSigaCampo> periodo = {
      anoMes("year and month of the work", "ANO", "MES"),
      data("start of inspection", "DTINI"),
      data("end of inspection", "DTFIM"),
  };
  // This choice must follow the same flag as the query, since CPF and CREA are selected only when
  // it is true. The two records do not line up: one 16-wide blank stands before the inspector code
  // in ObraFis.txt, while ObraFiscal.txt has a 20-wide CPF there and the registration after the
  // code.
  if (comCadastro)
    l.Campos =
        juntos({{unidade(), limpo("work number", 10, "NUMERO"), digitos("inspector's CPF", 20, "CPF"),
                 limpo("inspector code", 10, "NUMFISCAL"), limpo("engineering registration", 16, "CREA")},
                periodo});
  else
    l.Campos = juntos({{unidade(), limpo("work number", 10, "NUMERO"), branco("reserved", 16),
                        limpo("inspector code", 10, "NUMFISCAL")},
                       periodo});
  return l;
}

// The measured period, date, value and invoice of a measurement.
std::vector<TSigaCampo> camposDaMedicao() {
  // Shared by both measurement files, so each of their queries must return these six columns under
  // exactly these names.
  return {
      data("start of the measured period", "DTINI"),
      data("end of the measured period", "DTFIM"),
      data("measurement date", "DTMED"),
      valor("measured value", "VALOR"),
      limpo("invoice", 20, "NOTA"),
      data("invoice date", "DTNOTA"),
  };
}

}  // namespace

// ---------------------------------------------------------------- FiscalCadastro.txt, Fiscal.txt

TSigaLayout TSigaEscritores::LayoutFiscalCadastro() const {
  TSigaLayout l;
  l.Arquivo = u"FiscalCadastro.txt"_s;
  // The context is ignored because the register does not depend on the period or the entity.
  l.Consulta = [](const TSigaContexto&) { return kFiscais; };
  l.Campos = camposFiscal();
  // The rows carry no year or month, so this field names no column of the query.
  l.Campos.push_back(periodo("exercise and month"));
  // Leaves out the file envelope. Fiscal.txt keeps the default of this flag and also lacks the
  // period field.
  l.SemEnvelope = true;
  return l;
}

void TSigaEscritores::GeraFiscalCadastro() { GeraLayout(LayoutFiscalCadastro()); }

TSigaLayout TSigaEscritores::LayoutFiscal() const {
  TSigaLayout l;
  l.Arquivo = u"Fiscal.txt"_s;
  l.Consulta = [](const TSigaContexto&) { return kFiscais; };
  l.Campos = camposFiscal();
  return l;
}

void TSigaEscritores::GeraFiscal() { GeraLayout(LayoutFiscal()); }

// ---------------------------------------------------------------- Obra.txt, CadastroObra.txt

TSigaLayout TSigaEscritores::LayoutObra() const { return layoutObra(u"Obra.txt"_s, false); }
// Same works and fields as Obra.txt, plus the closing period field.
TSigaLayout TSigaEscritores::LayoutCadastroObra() const { return layoutObra(u"CadastroObra.txt"_s, true); }
void TSigaEscritores::GeraObra() { GeraLayout(LayoutObra()); }
void TSigaEscritores::GeraCadastroObra() { GeraLayout(LayoutCadastroObra()); }

// ---------------------------------------------------------------- ObraFiscal.txt, ObraFis.txt

TSigaLayout TSigaEscritores::LayoutObraFiscal() const { return layoutObraFiscal(u"ObraFiscal.txt"_s, true); }
TSigaLayout TSigaEscritores::LayoutObraFis() const { return layoutObraFiscal(u"ObraFis.txt"_s, false); }

void TSigaEscritores::GeraObraFiscal() { GeraLayout(LayoutObraFiscal()); }
void TSigaEscritores::GeraObraFis() { GeraLayout(LayoutObraFis()); }

// ---------------------------------------------------------------- ObraMedicao.txt, Obramed.txt

TSigaLayout TSigaEscritores::LayoutObraMedicao() const {
  TSigaLayout l;
  l.Arquivo = u"ObraMedicao.txt"_s;
  // CADFISCAL is joined twice, once for each inspector, and by left joins, so a measurement with
  // one inspector or none still gives a row. The aliases keep apart three CPF columns: the
  // attester's in B and one from each inspector. The month is that of the work, so a measurement
  // dated in another month comes along with its work.
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT A.NUMERO, B.MEDICAO AS NUMMED, B.CPF, B.CPF_ATEST02, B.NUMFISCAL1, F1.CPF AS CPF_F1, "
           "F1.CREA AS CREA_F1, B.NUMFISCAL2, F2.CPF AS CPF_F2, F2.CREA AS CREA_F2, EXTRACT(YEAR FROM "
           "A.DATA) AS ANO, "
           "EXTRACT(MONTH FROM A.DATA) AS MES, B.DTINI, B.DTFIM, B.DTMED, B.VALOR, B.NOTA, B.DTNOTA "
           "FROM CADOBRA A INNER JOIN CADOBRAMEDICAO B ON B.NUMOBRA = A.NUMERO "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "LEFT JOIN CADFISCAL F1 ON F1.CODIGO = B.NUMFISCAL1 LEFT JOIN CADFISCAL F2 ON F2.CODIGO = "
           "B.NUMFISCAL2 "
           "WHERE A.DATA BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY A.NUMERO, B.MEDICAO"_s;
  };
  // Attester CPFs come from the measurement itself, while the inspectors' CPFs and registrations
  // come from the joined register and are null when the code has no match.
  l.Campos =
      juntos({{unidade(), limpo("work number", 10, "NUMERO"), limpo("measurement number", 10, "NUMMED")},
              camposDaMedicao(),
              {
                  limpo("CPF of the first attester", 11, "CPF"),
                  limpo("CPF of the second attester", 11, "CPF_ATEST02"),
                  digitos("first inspector's CPF", 20, "CPF_F1"),
                  limpo("first inspector's registration", 16, "CREA_F1"),
                  limpo("first inspector's code", 10, "NUMFISCAL1"),
                  digitos("second inspector's CPF", 20, "CPF_F2"),
                  limpo("second inspector's registration", 16, "CREA_F2"),
                  limpo("second inspector's code", 10, "NUMFISCAL2"),
                  anoMes("year and month of the work", "ANO", "MES"),
              }});
  return l;
}

TSigaLayout TSigaEscritores::LayoutObramed() const {
  TSigaLayout l;
  l.Arquivo = u"Obramed.txt"_s;
  // Reads the inspector codes straight from the measurement, without the register, so a code
  // unknown to CADFISCAL is still written.
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT A.NUMERO, B.MEDICAO AS NUMMED, EXTRACT(YEAR FROM A.DATA) AS ANO, EXTRACT(MONTH FROM "
           u"A.DATA) AS MES, "
           "B.DTINI, B.DTFIM, B.DTMED, B.VALOR, B.NOTA, B.DTNOTA, B.NUMFISCAL1, B.NUMFISCAL2, B.CPF, B.NOME "
           "FROM CADOBRA A INNER JOIN CADOBRAMEDICAO B ON B.NUMOBRA = A.NUMERO "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA WHERE A.DATA BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY A.NUMERO, B.MEDICAO"_s;
  };
  // Year and month come before the measurement data here, whereas ObraMedicao.txt has them at the
  // end.
  l.Campos =
      juntos({{unidade(), limpo("work number", 10, "NUMERO"), limpo("measurement number", 10, "NUMMED"),
               anoMes("year and month of the work", "ANO", "MES")},
              camposDaMedicao(),
              {
                  limpo("first inspector's code", 10, "NUMFISCAL1"),
                  limpo("second inspector's code", 10, "NUMFISCAL2"),
                  limpo("attester's CPF", 11, "CPF"),
                  limpo("attester's name", 100, "NOME"),
              }});
  return l;
}

void TSigaEscritores::GeraObraMedicao() { GeraLayout(LayoutObraMedicao()); }
void TSigaEscritores::GeraObramed() { GeraLayout(LayoutObramed()); }

// ---------------------------------------------------------------- ObraContrato.txt

TSigaLayout TSigaEscritores::LayoutObraContrato() const {
  TSigaLayout l;
  l.Arquivo = u"ObraContrato.txt"_s;
  // The link table points to the work by SEQUENCIAL, not by NUMERO as the inspector and
  // measurement tables do. DISTINCT merges repeated links, but CODIGO takes part in it although it
  // is not written: contracts 7 and 9 with the same number still give two rows. ORDER BY 1, 3
  // means work number and contract number by position, so a column inserted before them would
  // change the sorting.
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT DISTINCT A.NUMERO, B.CODIGO, B.CONTRATONUM, EXTRACT(YEAR FROM A.DATA) AS ANO, "
           "EXTRACT(MONTH FROM A.DATA) AS MES FROM CONTRATOS_OBRA Z INNER JOIN CADOBRA A ON A.SEQUENCIAL = "
           "Z.CODOBRA "
           "INNER JOIN CONTRATOS B ON B.CODIGO = Z.CONTRATO INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
           "A.EMPRESA "
           "WHERE A.DATA BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY 1, 3"_s;
  };
  l.Campos = {
      unidade(),
      limpo("work number", 10, "NUMERO"),
      limpo("contract number", 16, "CONTRATONUM"),
      anoMes("year and month of the work", "ANO", "MES"),
  };
  return l;
}

void TSigaEscritores::GeraObraContrato() { GeraLayout(LayoutObraContrato()); }
