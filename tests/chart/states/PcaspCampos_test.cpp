// The program that shows what a plan state's column set gives: its output
// line by line, blanks kept, and its exit status.
#include <gtest/gtest.h>

#include <QProcess>

namespace {

struct Saida {
  int status;
  QByteArray out, err;
};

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
    const Saida s = roda(c.args);
    EXPECT_EQ(s.status, c.status) << c.args.join(' ').toStdString();
    EXPECT_EQ(s.out, c.out) << c.args.join(' ').toStdString();
  }
}

TEST(PcaspCampos, AnoQueNaoENumero) {
  const Saida s = roda({"RR", "abc", "1", "A"});
  EXPECT_EQ(s.status, 1);
  EXPECT_TRUE(s.out.isEmpty());
  EXPECT_EQ(s.err, QByteArray("'abc' não é um valor inteiro válido\n"));
  EXPECT_EQ(roda({"BA"}).status, 2);
  EXPECT_EQ(roda({"BA", "2020", "x", "A"}).status, 2);
}

}  // namespace
