/* Exercise database: what the SIGA layouts of the plan, the budget
   guidelines, the tenders and the budget changes of 2022 and of the
   exercises before it read and the current layouts do not.

   The budget change file of those exercises writes the decree's own
   history. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CADDECRETO', 'HISTORICO', 'VARCHAR(1000)');
COMMIT;

/* The budget-guidelines rows of the exercises up to 2013 come from the XML
   files of the exercise's data folder (LDORISCO.XML, LDORENUNCIA.XML,
   LDOMETAS.XML). The run loads a file's rows into a temporary table of its
   own attachment, so the layouts read them as they read the tables; ORDEM
   keeps the order of the file. */
SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LDO_RISCOS_XML')) THEN
    EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE LDO_RISCOS_XML (ORDEM INTEGER, ANO VARCHAR(4), ' ||
                      'COD INTEGER, DESC1 VARCHAR(1000), VANO1 NUMERIC(15,2), DESC2 VARCHAR(1000), ' ||
                      'VANO2 NUMERIC(15,2)) ON COMMIT PRESERVE ROWS';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LDO_RENUNCIA_XML')) THEN
    EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE LDO_RENUNCIA_XML (ORDEM INTEGER, ANO VARCHAR(4), ' ||
                      'COD INTEGER, SETOR VARCHAR(1000), VANO1 NUMERIC(15,2), COMPE VARCHAR(1000)) ' ||
                      'ON COMMIT PRESERVE ROWS';
  IF (NOT EXISTS (SELECT 1 FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'LDO_META_XML')) THEN
    EXECUTE STATEMENT 'CREATE GLOBAL TEMPORARY TABLE LDO_META_XML (PK_LDO_META INTEGER, ANO VARCHAR(4), ' ||
                      'COD INTEGER, VCRRA NUMERIC(15,2)) ON COMMIT PRESERVE ROWS';
END^
SET TERM ; ^
COMMIT;
GRANT ALL ON LDO_RISCOS_XML TO VIBUICW6;
GRANT ALL ON LDO_RENUNCIA_XML TO VIBUICW6;
GRANT ALL ON LDO_META_XML TO VIBUICW6;
COMMIT;
