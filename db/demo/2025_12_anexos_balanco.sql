/* The rest of the demo exercise's year-end: a supplementary credit opened
   in June on the financial surplus of the source "00" (model 44), and a
   cheque issued in December that the bank had not cleared by the end of
   the year (the cheques demonstrative). No line falls in March. */
INSERT INTO FONCODIGO (PK_FONCODIGO, DB, FONCODIGO, FONCODIGODESC) VALUES (1, 0, '00', 'Recursos Ordinários');

INSERT INTO CADDECRETO (PK_CADDECRETO, DB, DECRETO, DECRETONUM, LEI, DTLEI, DATAPUB, DTLAN)
  VALUES (2901, 0, 2901, '031/2025', '1.210/2025', '2025-06-10', '2025-06-16', '2025-06-15 10:00:00');
INSERT INTO DESALD (PK_DESALD, DB, FICHA, DECRETO, DTLAN, IE, VALOR, HISTORICO)
  VALUES (2901, 0, 5, 2901, '2025-06-15', 3, 120000.00, 'Crédito suplementar por superávit financeiro');

INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL');
INSERT INTO ORDPAG (ORDPG, DB, EMPRESA, DATAE, DTPAG, CODIF) VALUES (2901, 0, 1, '2025-12-18', '2025-12-20', 1);
INSERT INTO CHEQORD (CHEQORD, DB, ORDPG) VALUES (2901, 0, 2901);
INSERT INTO ORDCAI (PK_ORDCAI, DB, REG, CONTA, DTLAN, CHEQN, DEBIT, CREDI, CHEQORD)
  VALUES (2901, 0, 2901, '1', '2025-12-20', '850101', 3200.00, 0, 2901);

COMMIT;
