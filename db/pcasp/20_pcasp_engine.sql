/* PCASP reference database: the state configuration that the PCASP engine
   reads at start-up. One row per state: whether its revenue, expense and plan
   tables are the standard ones (kept under "SP"), and the first exercise in
   which the PCASP is in force (compared as text with the four-digit year). */

CREATE TABLE ESTADOS_PCASP (
  UF CHAR(2) NOT NULL,
  UTILIZA_RECEITA_PADRAO CHAR(1) DEFAULT 'N',
  UTILIZA_DESPESA_PADRAO CHAR(1) DEFAULT 'N',
  UTILIZA_PLANO_PADRAO CHAR(1) DEFAULT 'N',
  EXERC_INICIAL VARCHAR(4),
  CONSTRAINT PK_ESTADOS_PCASP PRIMARY KEY (UF)
);

GRANT ALL ON ESTADOS_PCASP TO VIBUICW6;
