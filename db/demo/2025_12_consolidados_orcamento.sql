/* The rest of the demo exercise's year for the consolidated statements of
   budget revenue and expenditure: the IPTU collected in December, linked
   to its FUNDEB deduction, and the deduction itself; a supplementary
   credit opened in December for the first appropriation and the change of
   the detailed budget that followed it. No line falls in March. */
INSERT INTO RECEIT (PK_RECEIT, NLANC, DB, FICHA, DTLAN, VAREC, CONTA, HISTO, FICHADEDUZ)
  VALUES (8951, 8951, 0, 1, '2025-12-10', 250000.00, '1', 'IPTU 2025 - PARCELAS DE DEZEMBRO', 2102);
INSERT INTO RECEIT (PK_RECEIT, NLANC, DB, FICHA, DTLAN, VAREC, CONTA, HISTO)
  VALUES (8952, 8952, 0, 2102, '2025-12-10', -50000.00, '1', 'DEDUÇÃO FUNDEB - IPTU DE DEZEMBRO');

INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, IE, VALOR, HISTORICO)
  VALUES (8951, 0, 1, '2025-12-05', 2, 60000.00, 'Crédito suplementar por anulação de dotação');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DTLAN, IE, VALOR, HISTORICO)
  VALUES (8952, 0, 1, '2025-12-12', 8, -15000.00, 'Alteração do QDD');
