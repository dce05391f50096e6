/* Exercise database: what the São Paulo advice of the trial-balance checker
   reads beside the journal: the bank-account details of revenue and payment
   apportionments, the balance of the extra-budgetary sheets, the link of the
   revenue entries to their appropriation, the budget payments view and the
   balance of the withholdings behind an extra-budgetary sheet.

   Tables that another script made are widened with the columns used here. */

/* The bank-account detail of a revenue entry and of a payment apportionment. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('RECEIT', 'CONTAD', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('RECEIT', 'FK_FICHA', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('RATEIO_PAGAMENTO', 'CONTAD', 'INTEGER');

/* The revenue appropriation of a revenue code. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('RECDIS', 'FK_RECTAB', 'INTEGER');

/* A bank-account detail: its number inside the account, its description, the
   application code (group and code) and the court account of its cash. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON_DETALHE', 'CONTAD', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON_DETALHE', 'CONTADNUM', 'VARCHAR(20)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON_DETALHE', 'DESCRICAO', 'VARCHAR(200)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON_DETALHE', 'VINGRUPO', 'VARCHAR(4)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON_DETALHE', 'VINCODIGO', 'VARCHAR(4)');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESCON_DETALHE', 'BALCO_TCE', 'VARCHAR(20)');

/* The current balance of an extra-budgetary sheet. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('EXTRA', 'SALDO', 'NUMERIC(15,2)');

/* The commitment whose withholding an extra-budgetary commitment pays out. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESPES', 'PKEMP_RETENCAO', 'INTEGER');

/* The suite's keys of a commitment and of its budget sheet, which the
   budget cross-checks join by: here the commitment's key is its PKEMP, and
   its sheet is the DESDIS row of its FICHA. */
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESPES', 'PK_DESPES', 'INTEGER');
EXECUTE PROCEDURE SCHEMA_GARANTE_COLUNA('DESPES', 'FK_DESDIS', 'INTEGER');
COMMIT;
EXECUTE PROCEDURE SCHEMA_GARANTE_INDICE_DESPESA('IDX_DESPES_PK_DESPES', 'DESPES', 'PK_DESPES');
COMMIT;

SET TERM ^ ;
CREATE OR ALTER TRIGGER DESPES_CHAVES_BIU FOR DESPES ACTIVE BEFORE INSERT OR UPDATE POSITION 10
AS
BEGIN
  NEW.PK_DESPES = NEW.PKEMP;
  IF (NEW.FK_DESDIS IS NULL OR (UPDATING AND NEW.FICHA IS DISTINCT FROM OLD.FICHA)) THEN
    NEW.FK_DESDIS = (SELECT FIRST 1 D.PK_DESDIS FROM DESDIS D WHERE D.FICHA = NEW.FICHA ORDER BY D.PK_DESDIS);
END^

/* A sheet made after its commitments still becomes theirs. */
CREATE OR ALTER TRIGGER DESDIS_CHAVE_DESPES_AI FOR DESDIS ACTIVE AFTER INSERT POSITION 10
AS
BEGIN
  UPDATE DESPES E SET E.FK_DESDIS = NEW.PK_DESDIS WHERE E.FICHA = NEW.FICHA AND E.FK_DESDIS IS NULL;
END^
SET TERM ; ^
COMMIT;

/* The budget payments: one row per payment apportionment of a commitment,
   with its date and amount; FK_DESPES is the commitment's key. */
CREATE OR ALTER VIEW VIEWVAPAG (DB, PKEMP, NUMSUB, ORDPG, DTPAG, VAPAG, FK_DESPES) AS
  SELECT R.DB, R.PKEMP, R.NUMSUB, R.ORDPG, R.DTLAN, R.VALOR, R.PKEMP
  FROM RATEIO_PAGAMENTO R;

SET TERM ^ ;

/* The withholdings behind an extra-budgetary sheet at a date, one row per
   commitment they were withheld from: what entered the sheet's revenue less
   what its own commitments paid out for that origin. Payments that name no
   origin come as one row without commitment. */
CREATE OR ALTER PROCEDURE DESPES_SALDO_RETENCAO_EXTRA_F (DATA DATE, EXTRA INTEGER, EMPRESA INTEGER)
RETURNS (PKEMP INTEGER, SALDO NUMERIC(15,2))
AS
BEGIN
  FOR SELECT O.ORIGEM, SUM(O.VALOR) FROM (
        SELECT R.PKEMP AS ORIGEM, R.VAREC AS VALOR
          FROM RECEIT R INNER JOIN RECDIS B ON B.FICHA = R.FICHA
         WHERE B.FICHA_EXTRA = :EXTRA AND B.EMPRESA = :EMPRESA AND R.PKEMP IS NOT NULL AND R.DTLAN <= :DATA
        UNION ALL
        SELECT E.PKEMP_RETENCAO, -P.VALOR
          FROM RATEIO_PAGAMENTO P INNER JOIN DESPES E ON E.PKEMP = P.PKEMP
               INNER JOIN DESDIS D ON D.FICHA = E.FICHA
         WHERE D.FICHA_EXTRA = :EXTRA AND D.EMPRESA = :EMPRESA AND P.DTLAN <= :DATA) O
      GROUP BY O.ORIGEM
      INTO :PKEMP, :SALDO DO
    SUSPEND;
END^

SET TERM ; ^
COMMIT;

GRANT ALL ON VIEWVAPAG TO VIBUICW6;
GRANT EXECUTE ON PROCEDURE DESPES_SALDO_RETENCAO_EXTRA_F TO VIBUICW6;
