// The MSC information fragments from the exercise 2022 with PO from the type
// of the entity: the source of funds and its complement come from the row's
// FONRO, the revenue, function and expense nature from the row's own columns,
// so the only join is the entity's. "A" answers the detail columns of the
// type. A is the caller's rows, B its chart-of-accounts row; C the entity.
extern const char* const kTabelaMSCTipoEntidade;
const char* const kTabelaMSCTipoEntidade = R"tabela(
ano inicio
moldura S " " ", "
sep S ", "
moldura G " ," " "
rotulo PO-T CASE WHEN C.TIPO = 1 THEN '10131' WHEN C.TIPO = 2 THEN '20231' WHEN C.TIPO = 8 THEN '10132' ELSE '10131' END
rotulo FP-B case when (a.balco like '1%' or a.balco like '2%') then (case coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) when 'F' then '1' else '2' end) else null end
rotulo DC-A case when A.BALCO like '21%' THEN '1' when A.BALCO like '22%' AND coalesce(a.isf, B.IDENTIFICADOR_SUP_FINAN) = 'F' THEN '1' else null end
rotulo FR-T SUBSTRING(A.FONRO FROM 1 FOR 4)
rotulo CO CASE   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS varchar(4)) = '' THEN NULL   WHEN CAST(SUBSTRING(COALESCE(A.FONRO, '00000000') FROM 5 FOR 4) AS INTEGER) = 0 THEN NULL   ELSE SUBSTRING(A.FONRO FROM 5 FOR 4) END
rotulo FS-T A.CDFUNCAO||A.CDSUBFUNCAO
rotulo ENTIDADE " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG "

bloco 2022..2024
tipo 0
A UG, BALCO
S ""
L ""
G ""
tipo 1
A UG, BALCO
S [PO-T] AS PO
L "[ENTIDADE]"
G [PO-T]
tipo 2
A UG, BALCO, ISF
S [PO-T] AS PO, [FP-B] FP
L "[ENTIDADE]"
G [PO-T], [FP-B]
tipo 3
A UG, BALCO, ISF
S [PO-T] AS PO, [FP-B] FP, '0' DC
L "[ENTIDADE]"
G [PO-T], [FP-B]
tipo 4
A UG, BALCO, ISF, FONRO
S [PO-T] AS PO, [FP-B] FP, [FR-T] FR, [CO] CO
L "[ENTIDADE]"
G [PO-T], [FP-B], [FR-T], [CO]
tipo 5
A UG, BALCO, FONRO
S [PO-T] AS PO, [FR-T] FR, [CO] CO
L "[ENTIDADE]"
G [PO-T], [FR-T], [CO]
tipo 6
A UG, BALCO, CODRE, FONRO
S [PO-T] PO, [FR-T] FR, [CO] CO, SUBSTRING(A.CODRE FROM 1 FOR 8) AS NR
L "[ENTIDADE]"
G [PO-T], [FR-T], [CO], SUBSTRING(A.CODRE FROM 1 FOR 8)
# function and subfunction: one FS in the select items, two grouping items
tipo 7
A UG, BALCO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, FONRO
S [PO-T] AS PO, [FS-T] AS FS, [FR-T] FR, [CO] CO, A.CDCATEC AS ND
L "[ENTIDADE]"
G [PO-T], A.CDFUNCAO, A.CDSUBFUNCAO, [FR-T], [CO], A.CDCATEC
tipo 8
A UG, BALCO, ISF, FONRO
S [PO-T] AS PO, [FP-B] FP, [FR-T] FR, [DC-A] DC
L "[ENTIDADE]"
G [PO-T], [FP-B], [FR-T], [DC-A]
tipo 9
A UG, BALCO, CDCATEC, CDFUNCAO, CDSUBFUNCAO, FONRO, ANO_DOC, NDOC
S [PO-T] AS PO, [FS-T] AS FS, [FR-T] FR, [CO] CO, A.CDCATEC AS ND, A.ANO_DOC AS AI
L "[ENTIDADE]"
G [PO-T], A.CDFUNCAO, A.CDSUBFUNCAO, [FR-T], [CO], A.CDCATEC, A.ANO_DOC

# From 2025 the financial indicator comes with the source of funds.
bloco 2025.. como 2022..2024
tipo 2
A UG, BALCO, ISF
S [PO-T] AS PO, [FP-B] FP, [FR-T] FR, [CO] CO
L "[ENTIDADE]"
G [PO-T], [FP-B], [FR-T], [CO]
tipo 3
A UG, BALCO, ISF
S [PO-T] AS PO, [FP-B] FP, '0' DC, [FR-T] FR, [CO] CO
L "[ENTIDADE]"
G [PO-T], [FP-B], [FR-T], [CO]
)tabela";
