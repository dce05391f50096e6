// Layouts of the tenders group: waivers, tender notices (with their
// appropriations and the electronic-auction notices), tenders, invitees,
// publications, items, participants and quotations.
#include "core/services/FuncoesNumero.h"
#include "core/services/FuncoesTexto.h"
#include "siga/layouts/LayoutsLicitacaoComum.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/SigaEscritores.h"

using namespace Qt::StringLiterals;
using namespace siga;
using namespace siga::lic;
using F = TSigaFormato;

namespace {

// Kind given to the error rows about the tender itself. The checks of suppliers' documents pass a
// kind and a sequence of their own.
const QString kTipo = u"LICITAÇÕES"_s;
const QString kInformeCadastros =
    u"INFORME NO MODULO COMPRAS OU UTILIZE OS CADASTROS DO GERADOR DE ARQUIVOS\""_s;
// Used by GeraDispensa for a missing court number, while kAltereGerador goes with one that is too
// long; GeraEditalCadastro reports a missing number with kInformeCadastros.
const QString kInformeGerador = u"INFORME NO MODULO COMPRAS OU PELO GERADOR DE ARQUIVOS\""_s;
const QString kAltereGerador = u"ALTERE NO MODULO COMPRAS OU PELO GERADOR DE ARQUIVOS\""_s;

// A tender homologated in the month of the run.
const QString kHomologadaNoMes =
    u" AND A.DTHOM IS NOT NULL AND EXTRACT(MONTH FROM A.DTHOM) = :MES AND EXTRACT(YEAR FROM A.DTHOM) = :ANO"_s;
// The first publication of the tender.
QString primeiraPublicacao(const char* alias) {
  // The alias is that of CADLIC in the outer query, whose row the subquery refers to. MIN brings
  // back one date however many publications there are, so the tender is not multiplied as a join
  // would do: 3 May and 10 May give 3 May. It is null when nothing was published.
  return u"(SELECT MIN(P.DTPUB) FROM PUBLICLIC P WHERE P.NUMLIC = %1.NUMLIC)"_s.arg(QLatin1String(alias));
}

// In the tender queries NUMLIC is an alias of PROCLIC, so the message shows the process and not
// the key of CADLIC; in Dispensa it is the NUMLIC of the commitment.
QString idLicitacao(const TSigaLinha& l) { return u"(LICITAÇÃO: "_s + l.texto(u"NUMLIC"_s) + u")"_s; }

// The notices carry the court's modality and, most of them, the court's
// tender number.
void confereModalidade(TSigaEscritores& run, const TSigaLinha& l) {
  // The query must select MODALIDADE under that name. Blanks count as empty, and the check reports
  // without telling the caller to skip the row.
  if (l.texto(u"MODALIDADE"_s).trimmed().isEmpty())
    erro(run, 40, kTipo, idLicitacao(l), u"MODALIDADE TCE VAZIO"_s, kInformeCadastros);
}

void confereDocumento(TSigaEscritores& run, const TSigaLinha& l, int seq, const QString& tipo,
                      const QString& solucao) {
  // The error names the supplier by CODIF, so queries used with this check must select that column
  // although no field of the record writes it.
  if (!funcoes_tce::ValidaCPFCNPJ(l.texto(u"INSMF"_s)))
    erro(run, seq, tipo, l.texto(u"CODIF"_s), u"CPF/CNPJ INVALIDO"_s, solucao);
}

// The same NUMPRO column goes out 36 wide here and 16 wide in cabecaDoEdital.
TSigaCampo numeroTCE36() { return texto("court number of the tender", 36, "NUMPRO"); }

// The run's unit, the court's number of the tender and its modality, at
// the head of the tender notices and tenders.
std::vector<TSigaCampo> cabecaDoEdital() {
  // Queries whose record starts with this head must supply NUMPRO and MODALIDADE. The modality is
  // 3 wide here, while Licitaca.txt writes it 2 wide.
  return {unidade(), texto("court number of the tender", 16, "NUMPRO"),
          numero("court modality", 3, "MODALIDADE")};
}

// The tender and the supplier at the head of the invitees and participants.
std::vector<TSigaCampo> fornecedorDaLicitacao() {
  // The tender number comes before the unit in this head, the reverse of cabecaDoEdital. Kind and
  // number of the document are both taken from INSMF.
  return {numeroTCE36(), unidade(), tipoDocumento("kind of document", "INSMF"),
          digitos("document", 14, "INSMF")};
}

}  // namespace

// ---------------------------------------------------------------- Dispensa.txt

TSigaLayout TSigaEscritores::LayoutDispensa() const {
  // Waivers are read from the month's commitments, not from the homologation of the tender. A
  // waiver with commitments of 100 and 250 gives two rows; DISTINCT folds those equal in every
  // selected column. CADLICITACAO is an inner join here, so a commitment without a row there is
  // left out, whereas the other layouts of this group keep the tender with an empty number.
  TSigaLayout l;
  l.Arquivo = u"Dispensa.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // A.NUMLIC of the commitment matches CL.NLICITACAO, and CL.NUMLIC then leads to CADLIC; the
    // two keys are not interchangeable. The legal basis is ARTIGO_INCISO, or A.INCISO when that is
    // null or blank, without slashes, so 75/II becomes 75II. DT_PUBL is filled for '24I' and
    // '24II' and null otherwise. ANOMES pads the month, so March 2024 is 202403.
    return u"SELECT DISTINCT A.NUMLIC, CL.CODTCE AS NUMPRO, "
           "CASE WHEN A.INCISO IN ('24I', '24II') THEN CAST(A.DATAE AS DATE) END AS DT_PUBL, "
           "REPLACE(COALESCE(NULLIF(TRIM(LI.ARTIGO_INCISO), ''), A.INCISO), '/', '') AS BASE_LEGAL, "
           "D.INSMF, D.NOME, CAST('' AS VARCHAR(1)) AS VEIC_PUBL, LI.TIPOOBJETOTCE AS TIPO_DISPENSA, "
           "LI.TIPOOBJETO_TCE AS REGIME_EXECUCAO, CAST(SUBSTRING(A.PRODU FROM 1 FOR 1080) AS VARCHAR(1080)) "
           "AS OBJETO, "
           "A.VADEM, CAST(A.DATAE AS DATE) AS DT_RETIF, "
           "EXTRACT(YEAR FROM A.DATAE) || LPAD(EXTRACT(MONTH FROM A.DATAE), 2, '0') AS ANOMES "
           // A.FICHA + 0: the commitments are read by date, the sheet by its key.
           "FROM DESPES A INNER JOIN DESDIS B ON B.FICHA = A.FICHA + 0 "
           "INNER JOIN CADLICITACAO CL ON CL.NLICITACAO = A.NUMLIC "
           "INNER JOIN DESFOR D ON D.CODIF = A.CODIF "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA "
           "INNER JOIN CADLIC LI ON LI.NUMLIC = CL.NUMLIC "
           "WHERE A.DATAE BETWEEN :DTINI AND :DTFIM AND A.VADEM > 0 AND B.EXTRA = 'N' "
           "AND CL.MODLIC IN ('DI01', 'IN01')"_s +
           r.FiltroMensalEntidade + u" ORDER BY 1, 2, 5"_s;
  };
  // The CPF of the person responsible and the typed date come from the run, so they repeat on each
  // row. The reserved fields hold their places in the record; removing one would shift what
  // follows.
  l.Campos = {
      unidade(),
      texto("court number of the process", 16, "NUMPRO"),
      data("date of publication", "DT_PUBL"),
      digitos("supplier's document", 14, "INSMF"),
      texto("publication medium", 120, "VEIC_PUBL"),
      calculado(u"CPF of the person responsible"_s, 14, F::Digitos,
                [](const TSigaLinha& x) { return x.run()._edCpf; }),
      calculado(u"date typed in the window"_s, 8, F::Digitos,
                [](const TSigaLinha& x) { return x.run()._evDtInicio; }),
      fixo("constant", 2, "1 "),
      branco("reserved", 14),
      branco("reserved", 8),
      branco("reserved", 2),
      branco("reserved", 2),
      longo("object", 300, "OBJETO"),
      valor("value", "VADEM"),
      texto("legal basis", 16, "BASE_LEGAL"),
      branco("reserved", 30),
      texto("year and month", 6, "ANOMES"),
      texto("kind of waiver", 2, "TIPO_DISPENSA"),
      branco("reserved", 1),
      texto("supplier's name", 50, "NOME"),
      texto("execution regime", 1, "REGIME_EXECUCAO"),
      data("date", "DT_RETIF"),
      data("date (again)", "DT_RETIF"),
      // Here a CNPJ is "1"; the invitee and participant files say "2".
      calculado(u"kind of supplier"_s, 1, F::Texto,
                [](const TSigaLinha& x) {
                  // Fourteen digits after punctuation is removed give "1"; another length, none
                  // included, gives "2".
                  return ExtraiNumeros(x.texto(u"INSMF"_s)).size() == 14 ? u"1"_s : u"2"_s;
                }),
  };
  return l;
}

void TSigaEscritores::GeraDispensa() {
  TSigaLayout l = LayoutDispensa();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    const QString numpro = x.texto(u"NUMPRO"_s).trimmed();
    // Sixteen is the width of the NUMPRO field, so a trimmed number of 17 characters is reported.
    // A row gets one of the two errors at most, since a number cannot be both too long and empty.
    if (numpro.size() > 16)
      erro(*this, 40, kTipo, idLicitacao(x), u"NÚMERO DA LICITAÇÃO TCE É MAIOR QUE 16 DÍGITOS"_s,
           kAltereGerador);
    else if (numpro.isEmpty())
      erro(*this, 40, kTipo, idLicitacao(x), u"NÚMERO DA LICITAÇÃO TCE VAZIO"_s, kInformeGerador);
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- EditalCadastro.txt

TSigaLayout TSigaEscritores::LayoutEditalCadastro() const {
  // One row for a tender homologated in the month that has at least one item. The items are tested
  // with EXISTS and not joined, so their number does not multiply the row. The month is matched
  // through :MES and :ANO, not through the :DTINI and :DTFIM of other layouts here.
  TSigaLayout l;
  l.Arquivo = u"EditalCadastro.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // kHomologadaNoMes is written against the alias A, so CADLIC must keep it in this query.
    // Before 2024 the estimate, the nature and CREDENCIAMENTO are not selected, in step with the
    // fields cut from the layout below.
    return u"SELECT DISTINCT A.PROCLIC AS NUMLIC, ENT.CODAUDESP, CL.CODTCE AS NUMPRO, A.MODLIC, A.LICIT, "
           u"A.DISCR7, "
           "A.ESPECIETCE AS MODALIDADE, A.DETALHE, A.PROCESSO, A.DTENV, A.HORENV, A.DISCR AS OBJETO, "_s +
           primeiraPublicacao("A") + u" AS DTPUB, A.PROCLIC, A.ANO, A.NUMLIC AS NUMLIC_PROCESSO"_s +
           // The estimate and the nature of the tender from 2024 on.
           (r.ExercicioDaGeracao() < 2024 ? QString()
                                          : u", A.VALOR AS VL_ESTIMADO, "
                                            "CASE A.OBRA WHEN 'S' THEN 2 WHEN 'N' THEN 1 END AS TP_NATUREZA, "
                                            "CASE WHEN A.CHAMADAPUB = 'S' THEN 'C' END AS CREDENCIAMENTO"_s) +
           u" FROM CADLIC A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = A.NUMLIC "
           "WHERE EXISTS (SELECT 1 FROM CADPROLIC I WHERE I.NUMLIC = A.NUMLIC) AND A.MODLIC NOT IN ('DIS1', 'INE9')"_s +
           r.FiltroMensalEntidade + kHomologadaNoMes + u" ORDER BY 1, 3"_s;
  };
  // The process number, the estimated value and the nature must remain the last three: for
  // exercises before 2024 they are cut by position, and a field added after them would be cut in
  // place of one of them. The fields read columns that those exercises do not select.
  l.Campos =
      juntos({cabecaDoEdital(),
              {
                  texto("process", 20, "PROCESSO"),
                  data("date of publication", "DTPUB"),
                  longo("object", 300, "OBJETO"),
                  longo("detail", 200, "DETALHE"),
                  data("date of delivery", "DTENV"),
                  numero("hour of delivery", 4, "HORENV"),
                  periodo("exercise and month"),
                  texto("process number", 36, "PROCLIC"),
                  valor("estimated value", "VL_ESTIMADO"),
                  calculado(u"nature"_s, 2, F::Numero,
                            [](const TSigaLinha& x) {
                              const QString natureza = x.texto(u"TP_NATUREZA"_s).trimmed();
                              // The nature is written for public calls alone: CHAMADAPUB 'S' with
                              // OBRA 'S' gives 2 and with OBRA 'N' gives 1. Without the 'C', or
                              // with OBRA holding neither letter, the field is left empty.
                              return x.texto(u"CREDENCIAMENTO"_s).trimmed() == u"C" && !natureza.isEmpty()
                                         ? natureza
                                         : QString();
                            }),
              }});
  // The court's layout of 2023 ends after the exercise and month: without
  // the process number, the estimate and the nature (580 characters).
  if (ExercicioDaGeracao() < 2024) l.Campos.resize(l.Campos.size() - 3);
  return l;
}

void TSigaEscritores::GeraEditalCadastro() {
  TSigaLayout l = LayoutEditalCadastro();
  // The two checks are independent, so a tender lacking both modality and number gets two error
  // rows.
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    confereModalidade(*this, x);
    if (x.texto(u"NUMPRO"_s).trimmed().isEmpty())
      erro(*this, 40, kTipo, idLicitacao(x), u"NÚMERO DA LICITAÇÃO TCE VAZIO"_s, kInformeCadastros);
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- EditPregaoElet.txt

// The window's checklist has no entry for this file, so a run never writes
// it; the layout stands for a checklist that lists it.
TSigaLayout TSigaEscritores::LayoutEditPregaoElet() const {
  TSigaLayout l;
  l.Arquivo = u"EditPregaoElet.txt"_s;
  // Selects homologated tenders of modality PE01. Items are not required here, so an auction
  // without any can be in this file and absent from EditalCadastro.txt.
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT DISTINCT A.PROCLIC AS NUMLIC, ENT.CODAUDESP, CL.CODTCE AS NUMPRO, A.ESPECIETCE AS "
           u"MODALIDADE, "
           "A.DTENV, A.HORENV, A.DTREAL, A.HORREAL FROM CADLIC A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
           "A.EMPRESA "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = A.NUMLIC WHERE A.MODLIC IN ('PE01')"_s +
           r.FiltroMensalEntidade + kHomologadaNoMes + u" ORDER BY 1, 3"_s;
  };
  // Date and hour of the auction are each written twice from the same column, so the repeated
  // fields cannot differ.
  l.Campos = juntos({cabecaDoEdital(),
                     {
                         data("date of delivery", "DTENV"),
                         numero("hour of delivery", 4, "HORENV"),
                         data("date of the auction", "DTREAL"),
                         numero("hour of the auction", 4, "HORREAL"),
                         data("date of the auction (again)", "DTREAL"),
                         numero("hour of the auction (again)", 4, "HORREAL"),
                         periodo("exercise and month"),
                     }});
  return l;
}

void TSigaEscritores::GeraEditPregaoElet() {
  TSigaLayout l = LayoutEditPregaoElet();
  l.AntesDoRegistro = [this](const TSigaLinha& x) { confereModalidade(*this, x); };
  GeraLayout(l);
}

// ---------------------------------------------------------------- EditalDotacao.txt

TSigaLayout TSigaEscritores::LayoutEditalDotacao() const {
  // Starts from the items of the tenders homologated in the month and follows each to its expense
  // sheet. DISTINCT reduces items with the same appropriation to one row: three items on one sheet
  // give one. The lookups are left joins, so an item without a sheet still yields a row, with its
  // appropriation columns empty.
  TSigaLayout l;
  l.Arquivo = u"EditalDotacao.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // The entity filter opens the WHERE clause.
    QString filtro = semAnd(r.FiltroMensalEntidade);
    // A condition must stand between WHERE and the AND that follows, or the statement would not
    // parse. The blanks on both sides are needed too, because the neighbouring texts have none
    // there.
    if (filtro.trimmed().isEmpty()) filtro = u" 1 = 1 "_s;
    return u"SELECT DISTINCT L.PROCLIC AS NUMLIC, CL.CODTCE AS NUMPRO, ENT.CODAUDESP, "
           "CASE D.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END AS "
           "TIPO_PROJATIV, "
           "TA.CODTCE AS UNIDADE, OG.CODTCE AS ORGAO, C.FUNCAO, C.SUBFUNCAO, C.PROGRAMA, "
           "COALESCE(NULLIF(TRIM(D.PROJATIV_TCE), ''), C.PROJATIV) AS PROJATIV, "_s +
           campos::fonteDaFicha(r, "C") +
           u" AS FONTE, "
           "CASE WHEN COALESCE(CA.COD_TCE, '') <> '' THEN REPLACE(CA.COD_TCE, '.', '') ELSE REPLACE(C.CATEC, "
           "'.', '') "
           "END AS CATEC, L.ESPECIETCE AS MODALIDADE "
           // The tenders of the month lead (the WHERE drops items without a
           // tender); the tables whose text keys hold the numbers of integer
           // keys come in through juncaoPorNumero.
           "FROM CADLIC L INNER JOIN CADPROLIC I ON I.NUMLIC = L.NUMLIC "
           "LEFT JOIN TABEMPRESA ENT ON ENT.EMPRESA = L.EMPRESA"_s +
           juncaoPorNumero(u"CL"_s, u"CADLICITACAO"_s, {numeroDoCodigo(u"T.NUMLIC"_s)}, {u"CODTCE"_s},
                           u"SELECT NUMLIC FROM CADPROLIC"_s, {u"I.NUMLIC"_s}) +
           u" LEFT JOIN DESDIS C ON C.FICHA = I.FICHA"_s +
           juncaoPorNumero(u"OG"_s, u"TABORGAO"_s,
                           {numeroDoCodigo(u"T.PODER"_s), numeroDoCodigo(u"T.ORGAO"_s)}, {u"CODTCE"_s},
                           u"SELECT PODER, ORGAO FROM DESDIS"_s, {u"C.PODER"_s, u"C.ORGAO"_s}) +
           juncaoPorNumero(
               u"TA"_s, u"TABUNIDADE"_s,
               {numeroDoCodigo(u"T.PODER"_s), numeroDoCodigo(u"T.ORGAO"_s), numeroDoCodigo(u"T.UNIDADE"_s)},
               {u"CODTCE"_s}, u"SELECT PODER, ORGAO, UNIDADE FROM DESDIS"_s,
               {u"C.PODER"_s, u"C.ORGAO"_s, u"C.UNIDADE"_s}) +
           juncaoPorNumero(u"D"_s, u"TABPROJATIV"_s, {numeroDoCodigo(u"T.PROJATIV"_s)},
                           {u"TIPO"_s, u"PROJATIV_TCE"_s}, u"SELECT PROJATIV FROM DESDIS"_s,
                           {u"C.PROJATIV"_s}) +
           u" LEFT JOIN TABCATEC CA ON CA.CATEGORIA = C.CATEGORIA AND CA.GRUPO = C.GRUPO AND CA.MODALIDADE = "
           "C.MODALIDADE "
           "AND CA.ELEMENTO = C.ELEMENTO AND CA.DESDOBRO = C.DESDOBRO WHERE"_s +
           filtro +
           u"AND L.DTHOM IS NOT NULL AND EXTRACT(MONTH FROM L.DTHOM) = :MES AND EXTRACT(YEAR FROM L.DTHOM) = "
           u":ANO "
           "ORDER BY 1, 2, 5, 11, 12, 13"_s;
  };
  // UNIDADE, ORGAO and the sheet's codes come from the item's row, so the head repeats for each
  // different appropriation of a tender.
  l.Campos = juntos({cabecaDoEdital(),
                     {
                         numero("organ", 4, "ORGAO"),
                         numero("budget unit", 4, "UNIDADE"),
                         numero("function", 2, "FUNCAO"),
                         numero("subfunction", 4, "SUBFUNCAO"),
                         numero("programme", 4, "PROGRAMA"),
                         texto("kind of action", 1, "TIPO_PROJATIV"),
                         numero("project or activity", 4, "PROJATIV"),
                         numero("expense category", 8, "CATEC"),
                         numero("source of funds", 4, "FONTE"),
                         periodo("exercise and month"),
                     }});
  return l;
}

void TSigaEscritores::GeraEditalDotacao() {
  TSigaLayout l = LayoutEditalDotacao();
  l.AntesDoRegistro = [this](const TSigaLinha& x) { confereModalidade(*this, x); };
  GeraLayout(l);
}

// ---------------------------------------------------------------- Licitaca.txt

TSigaLayout TSigaEscritores::LayoutLicitaca() const {
  // Takes tenders with an adjudication date whose homologation falls in the period, leaving out
  // the modalities DIS1 and INE9. Items are not joined, so a tender without items is kept.
  TSigaLayout l;
  l.Arquivo = u"Licitaca.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // TP_ESTRUTURAITEM needs 'Global' in DISCR7 and FLG_TABELA_REF other than 'S' to leave 'ITEM';
    // a null in either also ends at 'ITEM'. It is then 'GLOBAL' if some item has no lot and 'LOTE'
    // if none lacks one, which includes a tender without items. NUMPRO2 prefers ESPECIETCE_NRO and
    // falls back on A.NUMPRO when that is null.
    return u"SELECT A.PROCLIC AS NUMLIC, COALESCE(CAST(A.ESPECIETCE_NRO AS VARCHAR(20)), A.NUMPRO) AS "
           u"NUMPRO2, "
           "CL.CODTCE AS NUMPRO, A.ESPECIETCE AS MODALIDADE, A.AUTORIZACAO_TCE AS TIPO_LICITACAO, "
           "A.TIPOOBJETO_TCE AS REGIME_EXECUCAO, A.MODLIC, A.DISCR7, A.NROPUBL, A.DISCR, "_s +
           primeiraPublicacao("A") +
           u" AS DTPUB, EXTRACT(YEAR FROM A.DATAE) AS ANO, EXTRACT(MONTH FROM A.DATAE) AS MES, A.VALOR, "
           u"A.DTHOM, "
           "A.DATAE, CASE WHEN A.DISCR7 LIKE '%Global%' AND A.FLG_TABELA_REF <> 'S' AND NOT EXISTS "
           "(SELECT 1 FROM CADPROLIC P WHERE P.NUMLIC = A.NUMLIC AND P.LOTELIC IS NULL) THEN 'LOTE' "
           "WHEN A.DISCR7 LIKE '%Global%' AND A.FLG_TABELA_REF <> 'S' THEN 'GLOBAL' ELSE 'ITEM' END AS "
           "TP_ESTRUTURAITEM "
           "FROM CADLIC A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = A.NUMLIC "
           "WHERE A.MODLIC NOT IN ('DIS1', 'INE9') AND A.DTADJ IS NOT NULL"_s +
           r.FiltroMensalEntidade + u" AND A.DTHOM BETWEEN :DTINI AND :DTFIM ORDER BY A.PROCLIC"_s;
  };
  // Rows are chosen by DTHOM, but year and month come from DATAE: a tender opened in January and
  // homologated in March is in the March file with January in this field.
  l.Campos = {
      unidade(),
      numeroTCE36(),
      data("date of publication", "DTPUB"),
      branco("reserved", 8),
      limpo("publication number", 40, "NROPUBL"),
      calculado(u"item structure"_s, 1, F::Texto,
                [](const TSigaLinha& x) {
                  // The court's layout of 2023 has no structure of the items.
                  if (x.run().ExercicioDaGeracao() < 2024) return QString();
                  // 'LOTE' and 'GLOBAL' both become L. For 2023 the field above is returned empty
                  // instead of being removed, so the later fields keep their positions, unlike the
                  // shortened record of EditalCadastro.txt.
                  return x.texto(u"TP_ESTRUTURAITEM"_s).trimmed() == u"ITEM" ? u"I"_s : u"L"_s;
                }),
      branco("reserved", 49),
      longo("object", 300, "DISCR"),
      branco("reserved", 16),
      numero("court modality", 2, "MODALIDADE"),
      branco("reserved", 18),
      limpo("number in the modality", 16, "NUMPRO2"),
      anoMes("year and month of the opening", "ANO", "MES"),
      valor("value", "VALOR"),
      texto("kind of tender", 1, "TIPO_LICITACAO"),
      texto("execution regime", 1, "REGIME_EXECUCAO"),
      fixo("constant", 1, "1"),
      branco("reserved", 16),
      data("date of homologation", "DTHOM"),
      branco("reserved", 50),
      data("date of opening", "DATAE"),
  };
  return l;
}

void TSigaEscritores::GeraLicitaca() {
  TSigaLayout l = LayoutLicitaca();
  l.AntesDoRegistro = [this](const TSigaLinha& x) { confereModalidade(*this, x); };
  GeraLayout(l);
}

// ---------------------------------------------------------------- ConvLic.txt

TSigaLayout TSigaEscritores::LayoutConvLic() const {
  // Invitees are derived from the suppliers' item rows in CADPRO, so a supplier appears only with
  // at least one such row. DISTINCT then turns a supplier with five items in a tender into one
  // row. The inner join to CADEST also drops item rows whose product is not found.
  TSigaLayout l;
  l.Arquivo = u"ConvLic.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT DISTINCT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, DESFOR.NOME, "_s +
           primeiraPublicacao("CADLIC") +
           u" AS DTPUB, CL.CODTCE AS NUMPRO, EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, "
           "EXTRACT(MONTH FROM CADLIC.DATAE) AS MES, DESFOR.CODIF "
           "FROM CADPRO INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO "
           "INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF "
           "INNER JOIN CADLIC ON CADLIC.NUMLIC = CADPRO.NUMLIC "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = CADLIC.NUMLIC "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = CADLIC.EMPRESA "
           "WHERE CADLIC.DTADJ IS NOT NULL AND CADLIC.DTHOM BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY CADLIC.PROCLIC, DESFOR.CODIF"_s;
  };
  l.Campos = juntos({fornecedorDaLicitacao(),
                     {
                         limpo("name", 50, "NOME"),
                         data("date of publication", "DTPUB"),
                         anoMes("year and month of the opening", "ANO", "MES"),
                     }});
  return l;
}

void TSigaEscritores::GeraConvLic() {
  TSigaLayout l = LayoutConvLic();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // The supplier's registration is in another module, hence a solution text different from that
    // of the tender checks.
    confereDocumento(*this, x, 28, u"LICITAÇÕES CONVIDADOS"_s,
                     u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES\""_s);
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- PubLic.txt

TSigaLayout TSigaEscritores::LayoutPubLic() const {
  // Follows the date of publication and not the homologation, so a tender can be here before it is
  // homologated and again in each month with a publication. Each publication gives its own row,
  // and modalities are not filtered.
  TSigaLayout l;
  l.Arquivo = u"PubLic.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT A.PROCLIC AS NUMLIC, B.CODPUBL, B.DTPUB, B.NOMPUBL, CL.CODTCE AS NUMPRO, "
           "EXTRACT(YEAR FROM B.DTPUB) AS ANO, EXTRACT(MONTH FROM B.DTPUB) AS MES "
           "FROM PUBLICLIC B INNER JOIN CADLIC A ON A.NUMLIC = B.NUMLIC "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = A.NUMLIC "
           "WHERE B.DTPUB BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY A.PROCLIC, B.DTPUB, B.CODPUBL"_s;
  };
  l.Campos = {
      numeroTCE36(),
      unidade(),
      data("date of publication", "DTPUB"),
      numero("publication medium", 6, "CODPUBL"),
      limpo("name of the medium", 50, "NOMPUBL"),
      anoMes("year and month of the publication", "ANO", "MES"),
  };
  return l;
}

void TSigaEscritores::GeraPubLic() { GeraLayout(LayoutPubLic()); }

// ---------------------------------------------------------------- ItemLic.txt

TSigaLayout TSigaEscritores::LayoutItemLic() const {
  TSigaLayout l;
  l.Arquivo = u"ItemLic.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    // CADPRO holds the items by supplier, so DISTINCT is what brings an item quoted by two
    // suppliers down to one row. That works while the columns agree: quantities of 10 and 12 for
    // the same item give two rows. CADEST supplies the description and unit, and an item not found
    // there is left out.
    return u"SELECT DISTINCT L.PROCLIC AS NUMLIC, A.ITEM, E.DISC1, CL.CODTCE AS NUMPRO, L.DTHOM, A.QUAN1, "
           u"E.UNID1, "
           "EXTRACT(YEAR FROM L.DTHOM) AS ANO, EXTRACT(MONTH FROM L.DTHOM) AS MES "
           "FROM CADPRO A INNER JOIN CADEST E ON E.CADPRO = A.CADPRO "
           "INNER JOIN CADLIC L ON L.NUMLIC = A.NUMLIC "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = L.NUMLIC "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = L.EMPRESA "
           "WHERE L.DTHOM IS NOT NULL AND L.DTHOM BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY 1, 2, 4"_s;
  };
  l.Campos = {
      unidade(),
      numeroTCE36(),
      numero("item", 6, "ITEM"),
      limpo("description", 60, "DISC1"),
      data("date of homologation", "DTHOM"),
      valor("quantity", "QUAN1"),
      anoMes("year and month of the homologation", "ANO", "MES"),
      limpo("unit of supply", 3, "UNID1"),
  };
  return l;
}

void TSigaEscritores::GeraItemLic() { GeraLayout(LayoutItemLic()); }

// ---------------------------------------------------------------- PartLic.txt

TSigaLayout TSigaEscritores::LayoutPartLic() const {
  // Participants come from PROLIC, with no need of quoted items as in ConvLic.txt. The name is the
  // one recorded in PROLIC, while the document is that of the supplier's registration in DESFOR.
  // An adjudication date is not asked for.
  TSigaLayout l;
  l.Arquivo = u"PartLic.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, '3' AS PARTC, PROLIC.NOME, CL.CODTCE AS NUMPRO, "
           "EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS MES, PROLIC.STATUS, "
           "DESFOR.CODIF FROM PROLIC INNER JOIN CADLIC ON CADLIC.NUMLIC = PROLIC.NUMLIC "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = CADLIC.NUMLIC "
           "INNER JOIN DESFOR ON DESFOR.CODIF = PROLIC.CODIF "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = CADLIC.EMPRESA "
           "WHERE CADLIC.DTHOM IS NOT NULL AND CADLIC.DTHOM BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY CADLIC.PROCLIC, DESFOR.CODIF"_s;
  };
  // PARTC is the fixed '3' of the query. The situation is S for STATUS 'A' and N for other values,
  // an empty one included.
  l.Campos = juntos(
      {fornecedorDaLicitacao(),
       {
           numero("kind of participation", 1, "PARTC"),
           limpo("name", 50, "NOME"),
           branco("reserved", 14),
           anoMes("year and month of the opening", "ANO", "MES"),
           calculado(u"situation"_s, 1, F::Texto,
                     [](const TSigaLinha& x) { return x.texto(u"STATUS"_s) == u"A" ? u"S"_s : u"N"_s; }),
       }});
  return l;
}

void TSigaEscritores::GeraPartLic() {
  TSigaLayout l = LayoutPartLic();
  l.AntesDoRegistro = [this](const TSigaLinha& x) {
    // The court's text of this file has no closing quote after FORNECEDORES.
    confereDocumento(*this, x, 31, u"LICITAÇÕES PARTICIPANTES"_s,
                     u"INFORME NO MODULO CONTAS MENU \"CADASTRO AUXILIARES\" - \"FORNECEDORES"_s);
  };
  GeraLayout(l);
}

// ---------------------------------------------------------------- Cotacao.txt

TSigaLayout TSigaEscritores::LayoutCotacao() const {
  // Gives one row for each item row of a supplier, without DISTINCT, so repeated rows in CADPRO
  // are repeated in the file. Null SUBEM and null price become 0 in the query, which the
  // classification below relies on.
  TSigaLayout l;
  l.Arquivo = u"Cotacao.txt"_s;
  l.Consulta = [](const TSigaContexto& r) {
    return u"SELECT CADLIC.PROCLIC AS NUMLIC, DESFOR.INSMF, CADPRO.ITEM, COALESCE(CADPRO.SUBEM, 0) AS SUBEM, "
           "CL.CODTCE AS NUMPRO, EXTRACT(YEAR FROM CADLIC.DATAE) AS ANO, EXTRACT(MONTH FROM CADLIC.DATAE) AS "
           "MES, "
           "COALESCE(CADPRO.VAUN1, 0) AS VAUN1 FROM CADPRO INNER JOIN CADLIC ON CADLIC.NUMLIC = "
           "CADPRO.NUMLIC "
           "LEFT JOIN CADLICITACAO CL ON CL.NUMLIC = CADLIC.NUMLIC "
           "INNER JOIN CADEST ON CADEST.CADPRO = CADPRO.CADPRO "
           "INNER JOIN DESFOR ON DESFOR.CODIF = CADPRO.CODIF "
           "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = CADLIC.EMPRESA "
           "WHERE CADLIC.DTADJ IS NOT NULL AND CADLIC.DTHOM BETWEEN :DTINI AND :DTFIM"_s +
           r.FiltroMensalEntidade + u" ORDER BY CADLIC.PROCLIC, DESFOR.CODIF, CADPRO.ITEM"_s;
  };
  l.Campos = {
      numeroTCE36(),
      unidade(),
      digitos("document", 14, "INSMF"),
      numero("item", 6, "ITEM"),
      branco("reserved", 32),
      calculado(u"classification"_s, 1, F::Texto,
                [](const TSigaLinha& x) {
                  // Tested first, so SUBEM 1 gives "1" even when the price is zero.
                  if (x.texto(u"SUBEM"_s).trimmed() == u"1") return u"1"_s;
                  // A zero price, which covers a null one, gives "6"; another price gives "2".
                  return x.valor(u"VAUN1"_s) == Currency() ? u"6"_s : u"2"_s;
                }),
      anoMes("year and month of the opening", "ANO", "MES"),
      // The unit price goes in ten-thousandths.
      calculado(u"unit price"_s, 16, F::Texto,
                [](const TSigaLinha& x) {
                  // Four decimals are asked for explicitly because of the scale: a price of 12.5
                  // stands for 125000 ten-thousandths in a field 16 wide. With fewer decimals the
                  // same digits would mean another price.
                  return funcoes_tce::ValorZerosSemSinal(FormataDecimal(x.valor(u"VAUN1"_s), 4), 16);
                }),
  };
  return l;
}

void TSigaEscritores::GeraCotacao() { GeraLayout(LayoutCotacao()); }
