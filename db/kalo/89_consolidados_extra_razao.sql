/* Exercise database (KALO<ano>.FDB): what the consolidated statements of the
   extra-budgetary disbursements and receipts and of the ledger accounts
   read: the payments of VIEWVAPAG through their commitments and sheets, the
   revenue entries of the extra-budgetary sheets with their bank accounts,
   the amounts still to be paid (CALCULA_APAGAR), the court journal
   CONDIA_TCE with the chart CONPLA_TCE and its parents N1 to N9, the bank
   accounts (DESCON) and the extra-budgetary codes (EXTRA, made with the
   SIGA tables). Tables made by other scripts are only widened here. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('EXTRA', 'BALCO', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('EXTRA', 'BALCO_TCE', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON', 'BALCO_TCE', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON', 'EMPRESA', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESDIS', 'BALCO_TCE', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESPES', 'BALCO_CREDITO', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('RECEIT', 'CONTA', 'VARCHAR(16)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CONDIA_TCE', 'FICHA_DES', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CONDIA_TCE', 'IE', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CONPLA_TCE', 'D_C', 'VARCHAR(1)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('CONPLA_TCE', 'TIPO', 'VARCHAR(1)');
COMMIT;
