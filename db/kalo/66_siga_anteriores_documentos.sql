/* Exercise database: what the SIGA layouts of the payment documents, fuel
   and bank movement of 2022 and the exercises before it read and the
   current layouts do not.

   Tables that another script made are widened with the columns used here
   (SCHEMA_GARANTE_TABELA and SCHEMA_GARANTE_COLUNA of 00_core.sql), so the
   order of the scripts does not matter. */

/* The cost centre of a requisition item: in those exercises the fuel drawn
   counts by the cost centre of each item, not of its requisition. */
EXECUTE PROCEDURE SCHEMA_GARANTE_TABELA('ICADREQ', 'PK_ICADREQ', 'INTEGER');
COMMIT;
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('ICADREQ', 'CODCCUSTO', 'INTEGER');
GRANT ALL ON ICADREQ TO VIBUICW6;
COMMIT;
