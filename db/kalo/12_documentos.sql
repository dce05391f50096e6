/* A document is one per name and client database: two workstations that
   store the same document for the first time at once make one row, and two
   client databases of one exercise keep their documents apart. */
ALTER TABLE XMLFORFILES ADD CONSTRAINT UNQ_XMLFORFILES_NOME_DB UNIQUE (NOMEARQUIVO, DB);
