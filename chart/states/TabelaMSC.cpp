// The MSC information fragments of every exercise, PO from the entity's own
// matrix code: blocks by the year as text ("*" every year that is not 2018
// to 2021), rows by the information type, the modes "S" (select items, each
// followed by a comma), "L" (joins) and "G" (grouping items, after a comma).
// A is the caller's rows, X and B its chart-of-accounts rows; the joins bring
// C (the entity), D, E, F and RE. The revenue joins of type 6 are built from
// the levels of the account code and the state (InformacoesMSC.cpp):
// ${RECEITA_2018}, ${RECEITA_2019}, ${RECEITA_2020}, ${RECEITA} for the other
// years; ${NR} and ${NR_RE} are the revenue's matrix code, NULL when the
// levels give no revenue join.
extern const char* const kTabelaMSC;
const char* const kTabelaMSC = R"tabela(
moldura S " " ", "
sep S ", "
moldura G " ," " "
rotulo FP case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end
rotulo CF CASE WHEN CAST(COALESCE(A.COMPFR_STN, '0') AS INTEGER) = 0 THEN NULL ELSE A.COMPFR_STN END
rotulo ES CASE WHEN A.TIPO_MSC = 'ED' THEN '1' WHEN A.TIPO_MSC = 'SD' THEN '2' END
rotulo DC-B case when B.CONTA_MATRIZ like '21%' THEN '1' when B.CONTA_MATRIZ like '22%' AND coalesce(a.isf, X.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end
rotulo DC-R case when exists (select first 1 x.balco from stn_sql x where x.ANEXO = 'RGF02' AND x.ITEM <=19 AND x.BALCO LIKE '2%' AND x.EXERCICIO=(select first 1 cadcli.mexer from cadcli) and x.balco = a.balco) then null else 1 end
rotulo ENTIDADE " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "
rotulo FUNCAO " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO "
rotulo CATEGORIA " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG  LEFT JOIN TABCATEC D ON D.CATEC = A.CDCATEC  LEFT JOIN TABFUNCAOSUBFUNCAO E ON E.FUNCAO = A.CDFUNCAO AND E.SUBFUNCAO = A.CDSUBFUNCAO "

bloco =2018
tipo 0
S ""
L ""
G ""
tipo 1
S C.CONTA_MATRIZ AS PO
L "[ENTIDADE]"
G C.CONTA_MATRIZ
tipo 2
S C.CONTA_MATRIZ AS PO, [FP] FP
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP]
tipo 3
S C.CONTA_MATRIZ AS PO, [FP] FP, '0' DC
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP]
tipo 4
S C.CONTA_MATRIZ AS PO, [FP] FP, A.FONTE_STN FR
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP], A.FONTE_STN
tipo 5
S C.CONTA_MATRIZ AS PO, A.FONTE_STN FR
L "[ENTIDADE]"
G C.CONTA_MATRIZ, A.FONTE_STN
tipo 6
S C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ${NR} AS NR
L "${RECEITA_2018}"
G C.CONTA_MATRIZ, A.FONTE_STN, ${NR}
tipo 7
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8) AS ND
L "[CATEGORIA]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, SUBSTRING(D.CONTA_MATRIZ FROM 1 FOR 8)
tipo 8
S C.CONTA_MATRIZ AS PO, [FP] FP, '0' AS DC, A.FONTE_STN AS FR
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP], A.FONTE_STN

bloco =2019 como =2018
tipo 6
S C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, ${NR} AS NR
L "${RECEITA_2019}"
G C.CONTA_MATRIZ, A.FONTE_STN, ${NR}
tipo 7
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, [ES] AS ES
L "[FUNCAO]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, [ES]
tipo 8
S C.CONTA_MATRIZ AS PO, [FP] FP, A.FONTE_STN AS FR, [DC-B] DC
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP], A.FONTE_STN, [DC-B]
tipo 9
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, A.CDCATEC_STN AS ND, [ES] AS ES, A.ANO_DOC AS AI
L "[FUNCAO]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, A.CDCATEC_STN, [ES], A.ANO_DOC

bloco =2020 como =2019
tipo 6
S C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, [CF] CF, ${NR} AS NR
L "${RECEITA_2020}"
G C.CONTA_MATRIZ, A.FONTE_STN, [CF], ${NR}
tipo 7
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, [CF] CF, A.CDCATEC_STN AS ND, [ES] AS ES
L "[FUNCAO]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, [CF], A.CDCATEC_STN, [ES]
tipo 9
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, [CF] CF, A.CDCATEC_STN AS ND, [ES] AS ES,
  A.ANO_DOC AS AI
L "[FUNCAO]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, [CF], A.CDCATEC_STN, [ES], A.ANO_DOC

bloco =2021 como =2020

# Every other exercise: the complement of the source from type 4 on, DC from
# the RGF annex, NR also through the origin of the origin, no ES.
bloco * como =2021
tipo 3
S C.CONTA_MATRIZ AS PO, [FP] FP, [DC-R] DC
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP]
tipo 4
S C.CONTA_MATRIZ AS PO, [FP] FP, A.FONTE_STN FR, [CF] CF
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP], A.FONTE_STN, [CF]
tipo 5
S C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, [CF] CF
L "[ENTIDADE]"
G C.CONTA_MATRIZ, A.FONTE_STN, [CF]
tipo 6
S C.CONTA_MATRIZ AS PO, A.FONTE_STN FR, [CF] CF, ${NR_RE} AS NR
L "${RECEITA}"
G C.CONTA_MATRIZ, A.FONTE_STN, [CF], ${NR_RE}
tipo 7
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, [CF] CF, A.CDCATEC_STN AS ND
L "[FUNCAO]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, [CF], A.CDCATEC_STN
tipo 8
S C.CONTA_MATRIZ AS PO, [FP] FP, A.FONTE_STN AS FR, [DC-R] DC
L "[ENTIDADE]"
G C.CONTA_MATRIZ, [FP], A.FONTE_STN
tipo 9
S C.CONTA_MATRIZ AS PO, E.CONTA_MATRIZ AS FS, A.FONTE_STN AS FR, [CF] CF, A.CDCATEC_STN AS ND, A.ANO_DOC AS AI
L "[FUNCAO]"
G C.CONTA_MATRIZ, E.CONTA_MATRIZ, A.FONTE_STN, [CF], A.CDCATEC_STN, A.ANO_DOC
)tabela";
