// Column sets of AC: types 0 to 9, the same for every exercise; the select
// list and the key are one text.
extern const char* const kTabelaAC;
const char* const kTabelaAC = R"tabela(
bloco *
tipo 0
A UG, BALCO
S ""
G ""
tipo 1
A UG, BALCO, FORN_TIPO, FORN_IDENT
S =
G =
tipo 2
A UG, BALCO, CODRE
S =
G =
tipo 3
A UG, BALCO, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO
S = ~1
G = ~1
tipo 4 7
A UG, BALCO, NDOC, ANO_DOC, CODLO, CDFUNCAO, CDSUBFUNCAO, CDPROGRAMA, CDPROJATIV, CDCATEC, FONGRUPO, FORN_IDENT,
  FORN_TIPO
S = ~1
G = ~1
tipo 5
A UG, BALCO, BANCO, AGENCIA, DVAGENCIA, CONTA_XML, DVCONTA_XML, FONGRUPO, VINGRUPO, VINCODIGO
S = ~1
G = ~1
tipo 6
A UG, BALCO, FONGRUPO, VINGRUPO, VINCODIGO
S = ~1
G = ~1
tipo 8 9
A UG, BALCO, CONTRATO, ANO_CONTRATO
S =
G =
)tabela";
