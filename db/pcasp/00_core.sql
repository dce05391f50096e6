/* PCASP reference database (TCE_PCASP.FDB): national public-sector chart of
   accounts and the state configuration of the PCASP engine.
   Scripts of this folder run in name order on a new database. */

SET TERM ^ ;

CREATE OR ALTER PROCEDURE SET_CONTEXTO (CHAVE VARCHAR(80), VALOR VARCHAR(4000))
AS
BEGIN
  RDB$SET_CONTEXT('USER_SESSION', CHAVE, VALOR);
END^

SET TERM ; ^

GRANT EXECUTE ON PROCEDURE SET_CONTEXTO TO VIBUICW6;
