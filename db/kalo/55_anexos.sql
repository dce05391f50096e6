/* Exercise database (KALO<ano>.FDB): what the year-end annex list and its
   report filter builder read. FINAL is the closing record of the journal:
   its date ("dd/mm/yyyy"), the scope type (1 consolidated, 2 direct and
   3 indirect administration, 4 a binding group or code, 5 one entity, 6 one
   group of entities), the binding group and code, and the entity (the
   group for type 6). VINCODIGO lists the binding codes with their class
   ('A' administration). TABEMPRESA.ADM: 'D' direct, 'I' indirect. */
EXECUTE PROCEDURE SCHEMA_GARANTE_TABELA('FINAL', 'DATA', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FINAL', 'TIPO', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FINAL', 'VINGRUPO', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FINAL', 'VINCODIGO', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('FINAL', 'EMPRESA', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_TABELA('VINCODIGO', 'VINCODIGO', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('VINCODIGO', 'VINGRUPO', 'VARCHAR(10)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('VINCODIGO', 'CLASSE', 'VARCHAR(1)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('TABEMPRESA', 'ADM', 'VARCHAR(1)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CADCLI', 'ADP_TIPOBALANC', 'VARCHAR(1)');
GRANT ALL ON FINAL TO VIBUICW6;
GRANT ALL ON VINCODIGO TO VIBUICW6;
