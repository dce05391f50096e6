/* PCASP reference database: the tables that the PCASP engine and the PCASP
   data module read. Each row of the state tables is keyed by the state code
   (UF, "ZZ" for the national table) and the exercise (ANO, four digits);
   the filter columns hold SQL conditions in which the word CONTA between
   comment marks stands for the account column. */

/* Versions of the reference data: the accounting events and the base. */
CREATE TABLE VERSAO (
  NROVERSAO INTEGER,
  NROVERSAOEVENTO INTEGER
);

/* Expense economic categories and their accounting pair. */
CREATE TABLE TABCATEC (
  CATEC VARCHAR(20) NOT NULL,
  UF CHAR(2) NOT NULL,
  ANO VARCHAR(4) NOT NULL,
  CATEGORIA VARCHAR(1),
  GRUPO VARCHAR(1),
  MODALIDADE VARCHAR(2),
  ELEMENTO VARCHAR(2),
  DESDOBRO VARCHAR(2),
  TIPO VARCHAR(1),
  DESCRICAO VARCHAR(255),
  EMPENHO_DEBITO VARCHAR(2000),
  EMPENHO_CREDITO VARCHAR(2000),
  CONTA_VARIACAO VARCHAR(30),
  CONTA_COMPETEN VARCHAR(30),
  CONSTRAINT PK_TABCATEC PRIMARY KEY (CATEC, UF, ANO)
);

/* Revenue codes and their patrimonial and budget-execution accounts. */
CREATE TABLE TABRECEITA (
  CODRE VARCHAR(20) NOT NULL,
  UF CHAR(2) NOT NULL,
  ANO VARCHAR(4) NOT NULL,
  DESCRICAO VARCHAR(255),
  FILTRO_VARIACAO VARCHAR(2000),
  FILTRO_COMPETEN VARCHAR(2000),
  CONTA_VARIACAO VARCHAR(30),
  CONTA_COMPETEN VARCHAR(30),
  CONSTRAINT PK_TABRECEITA PRIMARY KEY (CODRE, UF, ANO)
);

/* Accounts of the accounting events, grouped (debit row then credit row). */
CREATE TABLE GRUPO (
  EVENTO VARCHAR(20) NOT NULL,
  GRUPO INTEGER NOT NULL,
  CONTA VARCHAR(30) NOT NULL,
  D_C CHAR(1),
  ANO VARCHAR(4) NOT NULL,
  UF CHAR(2) NOT NULL
);

CREATE INDEX IDX_GRUPO_EVENTO ON GRUPO (EVENTO, ANO, UF);

/* Auxiliary files of the court kept in the reference database. */
CREATE TABLE ARQ_AUX (
  CODIGO INTEGER NOT NULL,
  NOMEARQ VARCHAR(100) NOT NULL,
  DADOS BLOB SUB_TYPE TEXT,
  CONSTRAINT PK_ARQ_AUX PRIMARY KEY (CODIGO)
);

GRANT ALL ON VERSAO TO VIBUICW6;
GRANT ALL ON TABCATEC TO VIBUICW6;
GRANT ALL ON TABRECEITA TO VIBUICW6;
GRANT ALL ON GRUPO TO VIBUICW6;
GRANT ALL ON ARQ_AUX TO VIBUICW6;
