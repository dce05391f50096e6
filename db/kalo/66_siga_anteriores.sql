/* Exercise database: what the SIGA generators of 2022 and of the exercises
   before it read or write and the current generator does not: the table of
   the sources of funds with their court codes (FONCODIGO), whose court code
   those generators bring into line with the source's own code before a run.

   Tables that another script made are widened with the columns used here
   (SCHEMA_GARANTE_TABELA and SCHEMA_GARANTE_COLUNA of 00_core.sql), so the
   order of the scripts does not matter. */

EXECUTE PROCEDURE SCHEMA_GARANTE_TABELA('FONCODIGO', 'FONCODIGO', 'VARCHAR(10)');
COMMIT;
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FONCODIGO', 'FONCODIGOTCE', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FONCODIGO', 'NOME', 'VARCHAR(100)');
GRANT ALL ON FONCODIGO TO VIBUICW6;
COMMIT;

/* The source of funds of a budget sheet in those exercises: one code, where
   the current exercise has use and group (FONINDUSO, FONGRUPO). */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESDIS', 'FONCODIGO', 'VARCHAR(10)');
COMMIT;
