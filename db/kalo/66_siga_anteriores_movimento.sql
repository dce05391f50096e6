/* Exercise database: what the SIGA generator of the exercises before 2017
   reads for the non-budget entries and their reversals and the current
   generator does not: the collection document number of a revenue entry
   (RECEIT.DAM, the number of the receipts from 2016 on), the reversed
   sub-entry of a sub-entry (DESSUB.NUMSUBA) and the link of a sub-entry to
   the revenue sheet of its withholding (DESCSUB).

   Tables that another script made are widened with the columns used here
   (SCHEMA_GARANTE_TABELA and SCHEMA_GARANTE_COLUNA of 00_core.sql), so the
   order of the scripts does not matter. */

EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('RECEIT', 'DAM', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESSUB', 'NUMSUBA', 'INTEGER');
COMMIT;

EXECUTE PROCEDURE SCHEMA_GARANTE_TABELA('DESCSUB', 'PK_DESCSUB', 'INTEGER');
COMMIT;
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCSUB', 'PKEMP', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCSUB', 'NUMSUB', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCSUB', 'FICHA', 'INTEGER');
GRANT ALL ON DESCSUB TO VIBUICW6;
COMMIT;
