/* Indexes for the SIGA writers of the expense: the extra-budgetary account
   of a budget or revenue sheet is looked up by its entity and number, and an
   index on the entity alone made every lookup read all of the entity's
   accounts. SCHEMA_GARANTE_INDICE (90_indices.sql) skips an index that
   already exists on the same columns. */
EXECUTE PROCEDURE SCHEMA_GARANTE_INDICE('IX_EXTRA_EMPRESA_EXTRA', 'EXTRA', 'EMPRESA, EXTRA');

COMMIT;
