/* Exercise database: the columns that the SIGA layouts of the basic
   registers and of the budget read for 2022 and the exercises before it,
   where the current layouts read others: the description of a source of
   funds (FONCODIGO.FONCODIGODESC), the one source code of a bank account
   (DESCON.FONCODIGO) and whether a chart account takes entries
   (CONPLA_TCE.ESCRITURACAO, 'S' or 'N'). Guaranteed here, whichever
   script made their tables first. */

EXECUTE PROCEDURE SCHEMA_GARANTE_TABELA('FONCODIGO', 'FONCODIGO', 'VARCHAR(10)');
COMMIT;
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FONCODIGO', 'FONCODIGODESC', 'VARCHAR(250)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON', 'FONCODIGO', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CONPLA_TCE', 'ESCRITURACAO', 'VARCHAR(1)');
COMMIT;
