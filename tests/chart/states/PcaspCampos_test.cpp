// The program that shows what a plan state's column set gives: its output
// line by line, blanks kept, and its exit status.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Saida {
  int status;
  // Kept as raw bytes, not decoded text, so blanks, line ends and accented letters are compared
  // exactly as the program printed them.
  QByteArray out, err;
};

// Starts the program whose path the PCASP_CAMPOS macro gives as a string literal, and waits for
// its end, because the exit code and the complete streams exist only then. The 30-second limit is
// a non-fatal expectation: a process that hangs fails the test, but the rows after it still run.
Saida roda(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(PCASP_CAMPOS), args);
  EXPECT_TRUE(p.waitForFinished(30000));
  return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

TEST(PcaspCampos, ImprimeARespostaComoEla) {
  const struct {
    QStringList args;
    int status;
    // An empty answer prints a bare line end, as in the AC row, while no answer at all prints "sem
    // resposta"; the expected bytes keep the two cases apart.
    QByteArray out;
  } casos[] = {
      {{"BA", "2016", "1", "A"}, 0, "UG\nBALCO\nISF\n"},
      {{"BA", "2016", "0", "A"}, 0, "sem resposta\n"},
      {{"BA", "2016", "1", "G", "antes"}, 0, "sem resposta\n"},
      {{"PA", "abc", "7", "A"}, 0, "UG\nBALCO\nFORN_TIPO\nFORN_IDENT\n\n\n"},
      {{"PI", "", "0", "S"}, 0, "CONDIA_TCE.UG,CONDIA_TCE.BALCO \n"},
      {{"AC", "2020", "0", "S", "antes"}, 0, "\n"},
      {{"MS", "2024", "99", "A", "antes"}, 0, "\n"},
      {{"MS", " 2015", "3", "S"}, 0, "CONDIA_TCE.UG,CONDIA_TCE.BALCO\n"},
      {{"MG", "2020", "12", "TCEG"},
       0,
       "CONDIA_TCE.UG,CONDIA_TCE.BALCO,CONDIA_TCE.CODRE,SUBSTRING(LPAD(nullif(CONDIA_TCE.foncodigo, ''), 2, "
       "'0') "
       "from 2 for 1) || SUBSTRING(LPAD(nullif(CONDIA_TCE.vingrupo, ''), 3, '0') from 2 for 2)\n"},
      {{"RJ", "2020", "-3", "A"}, 0, "UG\nBALCO\nISF\n"},
  };
  for (const auto& c : casos) {
    // A new process for every row, so nothing carries over from one row to the next.
    const Saida s = roda(c.args);
    EXPECT_EQ(s.status, c.status) << c.args.join(' ').toStdString();
    EXPECT_EQ(s.out, c.out) << c.args.join(' ').toStdString();
  }
}

// The exit status separates two refusals: 1 for a year that does not convert, such as 2O24 with a
// letter O, and 2 for arguments such as a non-numeric type or an unknown option. The --compfr rows
// differ: a bad year there ends with 0 and prints false, then "sem resposta".
TEST(PcaspCampos, FragmentosMSCEListasDaFonte) {
  // Its outer blanks count. A second join starts with a blank of its own, so two blanks stand
  // between them in the RO row.
  const QByteArray ent = " LEFT JOIN TABEMPRESA C ON C.EMPRESA = A.UG ";
  const struct {
    QStringList args;
    int status;
    QByteArray out;
  } casos[] = {
      {{"--msc", "2020", "1", "S"}, 0, " C.CONTA_MATRIZ AS PO, \n"},
      {{"--msc", "2020", "1", "G", "--niveis=9"}, 0, " ,C.CONTA_MATRIZ \n"},
      {{"--msc", "2018", "9", "S"}, 0, "sem resposta\n"},
      {{"--msc", "2020", "3", "A", "--antes=X"}, 0, "sem resposta\n"},
      // Levels without a revenue rule: the entity's join, nothing appended.
      {{"--msc", "2023", "6", "L", "--niveis=7", "--antes=X"}, 0, ent + "\n"},
      {{"--msc", "2018", "6", "L", "--estado=RO"},
       0,
       ent + " LEFT JOIN RECTAB F ON F.CODRENUMERO = substring(A.CODRE FROM 1 FOR 14)||'00'  LEFT JOIN "
             "RECTAB D ON "
             "D.CODRE = F.CODRE_ORIGEM \n"},
      {{"--msc", "abc", "6", "L"}, 1, ""},
      {{"--msc", "2020", "x", "L"}, 2, ""},
      {{"--msc", "2020", "1", "L", "--nada"}, 2, ""},
      {{"--msc-tipo-entidade", "2021", "1", "S", "antes"}, 0, "sem resposta\n"},
      {{"--msc-tipo-entidade", "2024", "0", "A"}, 0, "UG\nBALCO\n"},
      {{"--msc-tipo-entidade", "2O24", "0", "A"}, 1, ""},
      {{"--compfr", "2025", "1.500.0000", "", "D", "12", "0", "BA"},
       0,
       "true\n0\t0000-Não se Aplica\n1001\t1001-Identificação das despesas com manutenção e desenvolvimento "
       "do "
       "ensino\n1010\t1010-Identificação das despesas custeadas com os recursos decorrentes da postergação "
       "do pgto. "
       "da dívida com a União em razão de calamidade pública.\n"},
      {{"--compfr", "2023", "1.500.0000", "9.9.9.9", "R", "", "0", "BA"},
       0,
       "false\n0\t0000-Não se Aplica\n"},
      {{"--compfr", "2O25", "1.500.0000", "", "D", "12", "0", "BA"}, 0, "false\nsem resposta\n"},
      {{"--compfr", "2025", " . ", "", "D", "12", "0", "BA"}, 0, "false\nsem resposta\n"},
      {{"--compfr-fonte", "2021", "1.500.0000", "8"}, 0, "false\n"},
      {{"--compfr-fonte", "2025", "1.500.0000"}, 2, ""},
  };
  for (const auto& c : casos) {
    const Saida s = roda(c.args);
    EXPECT_EQ(s.status, c.status) << c.args.join(' ').toStdString();
    EXPECT_EQ(s.out, c.out) << c.args.join(' ').toStdString();
  }
}

TEST(PcaspCampos, AnoQueNaoENumero) {
  // The same year text ends with 0 for PA in the first test; for RR it must be converted, and the
  // message goes to the error stream only.
  const Saida s = roda({"RR", "abc", "1", "A"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.out.isEmpty());
  EXPECT_EQ(s.err, QByteArray("'abc' não é um valor inteiro válido\n"));
  EXPECT_EQ(roda({"BA"}).status, 2);
  EXPECT_EQ(roda({"BA", "2020", "x", "A"}).status, 2);
}

}  // namespace
