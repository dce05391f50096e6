// The consolidated group and the non-budget flows of the generators of 2022
// and of the exercises before it: the ledger accounts without the
// financial-surplus indicator (240 characters in 2022, 239 before), the
// budget expenditure by the sheet's source-of-funds code, the unpaid
// commitments of December, the revenue codes before 2019, and the other
// entities, which write no consolidated file.
#include <QDir>

#include "core/data/BaseDados.h"
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

const QString kZero = QString(16, u'0');

// A whole amount in reais as an unsigned field of 16.
QString v(const char* reais) {
  return QString::fromLatin1(reais).rightJustified(14, u'0') + QStringLiteral("00");
}
QString fim(int n) { return num(QString::number(n), 10); }

template <class Gerador, int Ano>
struct Exercicio {
  using G = Gerador;
  static constexpr int ano = Ano;
};

template <class E>
class ConsolidadoAnterior : public SigaRunDoExercicio<typename E::G, E::ano> {
 protected:
  void SetUp() override {
    ExercicioAtual = QString::number(E::ano);
    SigaRunDoExercicio<typename E::G, E::ano>::SetUp();
    this->run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};
  }
  void TearDown() override { ExercicioAtual.clear(); }
  // The script with its dates in the exercise ("%1-03-10").
  void execNoAno(const char* script) { this->exec(QString::fromUtf8(script).arg(E::ano)); }
  QString competencia(int mes) const {
    return QString::number(E::ano) + QString::number(mes).rightJustified(2, u'0');
  }
  static bool de2022() { return E::ano == 2022; }
};

using Exercicios =
    ::testing::Types<Exercicio<TDmGeraArquivoTXT2021, 2022>, Exercicio<TDmGeraArquivoTXT, 2019>>;
TYPED_TEST_SUITE(ConsolidadoAnterior, Exercicios);

// One account: its opening debit, an entry of February whose indicator is
// not the account's (one record all the same), the month's credit and a
// debit of June, which counts among the movements before 1 December.
TYPED_TEST(ConsolidadoAnterior, LedgerAccountsWithoutTheFinancialSurplusIndicator) {
  this->execNoAno(
      "INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES ('1111101010000', 'A', 'F');"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, 1, "
      "'1111101010000', '%1-01-01', 1, 1000, 0);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, ISF) VALUES (2, 2, "
      "'1111101010000', '%1-02-10', 5, 200, 0, 'P');"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (3, 1, "
      "'1111101010000', '%1-03-10', 5, 0, 50);"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (4, 3, "
      "'1111101010000', '%1-06-10', 5, 30, 0)");
  this->run->GeraConsContRazao();
  const QString valores = v("1000") + kZero +    // opening balance: debit, credit
                          v("230") + v("50") +   // before 1 December
                          kZero + v("50") +      // the month
                          v("230") + v("100") +  // up to the month
                          v("1180") + kZero;     // closing balance
  const QString fimDoRegistro =
      (this->de2022() ? QStringLiteral(" ") : QString()) + QString(24, u' ') + fim(2);
  const QStringList esperado = {
      this->cabecalho(QStringLiteral("ConsContRazao")),
      QStringLiteral("1") + "  12" + this->competencia(3) + pad("1.1.1.1.1.01.01.00.00.00.00.00", 34) +
          valores + fimDoRegistro,
      QStringLiteral("9") + fim(3),
  };
  EXPECT_EQ(this->linhas(QStringLiteral("ConsContRazao.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), this->de2022() ? 240 : 239);
  EXPECT_EQ(TamanhoRegistro(this->run->LayoutDoPerfil(this->run->LayoutConsContRazao())), esperado[1].size());
}

// Two sheets of one classification apart from their source of funds: two
// records, each with its own changes.
TYPED_TEST(ConsolidadoAnterior, BudgetExpenditureBySourceOfFundsCode) {
  this->execNoAno(
      "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE) VALUES (1, 1, 1, '02');"
      "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODTCE) VALUES (1, 1, 1, 1, '0201');"
      "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, TIPO) VALUES (1, 2001, '2001', '2');"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC, CATEC, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, FONCODIGO, PODER, ORGAO, UNIDADE) VALUES (501, 501, 1, 'N', 10000, '3.1.90.11.01', 10, 301, "
      "5, 2001, '10', 1, 1, 1);"
      "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, DOTAC, CATEC, FUNCAO, SUBFUNCAO, PROGRAMA, "
      "PROJATIV, FONCODIGO, PODER, ORGAO, UNIDADE) VALUES (502, 502, 2, 'N', 2000, '3.1.90.11.01', 10, 301, "
      "5, 2001, '20', 1, 1, 1);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (1, 501, '%1-03-05', 1, 500);"
      "INSERT INTO DESALD (PK_DESALD, FICHA, DTLAN, IE, VALOR) VALUES (2, 502, '%1-02-10', 8, 300)");
  this->run->GeraConsDespOrc();
  // fields 13 to 38
  QStringList primeira = {v("10000"), v("500"), v("500")}, segunda = {v("2000")};
  for (int i = 0; i < 14; ++i) primeira << kZero;
  for (int i = 0; i < 13; ++i) segunda << kZero;
  segunda << v("300") << kZero << kZero;  // 26 to 29: detail changes added up to the month
  primeira << v("10500");
  segunda << v("2300");
  for (int i = 0; i < 7; ++i) {
    primeira << kZero;
    segunda << kZero;
  }
  primeira << v("10500");
  segunda << v("2300");
  const QString classificacao = QStringLiteral("1") + "  12" + this->competencia(3) + "   2" + " 201" + "10" +
                                " 301" + "   5" + "2" + "2001" + "31901100";
  const QStringList esperado = {
      this->cabecalho(QStringLiteral("ConsDespOrc")),
      classificacao + "  10" + primeira.join(QString()) + QString(24, u' ') + fim(2),
      classificacao + "  20" + segunda.join(QString()) + QString(24, u' ') + fim(3),
      QStringLiteral("9") + fim(4),
  };
  EXPECT_EQ(this->linhas(QStringLiteral("ConsDespOrc.txt")), esperado);
  // The record's fields make 496 characters, whatever length is said of it.
  EXPECT_EQ(esperado[1].size(), 496);
}

// December: the commitments still to be paid, each year of commitment a
// record of its own; a credit account outside the liabilities goes to the
// court's account of unpaid commitments.
TYPED_TEST(ConsolidadoAnterior, UnpaidCommitmentsAreNonBudgetReceiptsOfDecember) {
  const int ano = TypeParam::ano;
  this->mes(12);
  this->exec(
      QStringLiteral(
          "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA) VALUES (601, 601, 1, 'N');"
          "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM) VALUES (41, 601, '%1-05-10', 300);"
          "INSERT INTO DESPES (PKEMP, FICHA, DATAE, VADEM, BALCO_CREDITO) VALUES (42, 601, '%2-11-10', "
          "100, '2132101010000');"
          "INSERT INTO RATEIO_PAGAMENTO (ID, PKEMP, DTLAN, VALOR) VALUES (1, 42, '%1-02-10', 40)")
          .arg(ano)
          .arg(ano - 1));
  this->run->GeraIngressoExtOrc();
  const QString brancos = QString(24, u' ');
  const QStringList esperado = {
      this->cabecalho(QStringLiteral("IngressoExtOrc")),
      QStringLiteral("1") + "  12" + QString::number(ano) + "12" + pad("2.1.3.1.1.01.01.02.00.00.00.00", 34) +
          v("300") + v("300") + brancos + fim(2),
      QStringLiteral("1") + "  12" + QString::number(ano - 1) + "12" +
          pad("2.1.3.2.1.01.01.00.00.00.00.00", 34) + v("60") + v("60") + brancos + fim(3),
      QStringLiteral("9") + fim(4),
  };
  EXPECT_EQ(this->linhas(QStringLiteral("IngressoExtOrc.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 111);

  // Another month has no such record, and a file without records is removed.
  this->mes(11);
  this->run->GeraIngressoExtOrc();
  EXPECT_FALSE(QFile::exists(this->saida->path() + QStringLiteral("/IngressoExtOrc.txt")));
}

TYPED_TEST(ConsolidadoAnterior, AnEntityOtherThanThePrefectureGetsNoConsolidatedFileNorRow) {
  this->execNoAno(
      "INSERT INTO CONPLA_TCE (BALCO, TIPO) VALUES ('1111101010000', 'A');"
      "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) VALUES (1, 1, "
      "'1111101010000', '%1-03-01', 5, 10, 0)");
  this->run->_Tipo_Entidade = QStringLiteral("2");
  this->run->_edEmpresa = QStringLiteral("2");
  this->run->_CkConsolidado = true;
  EXPECT_TRUE(this->run->btnGeraArquivo_Click());
  for (const auto& l : this->janela.Linhas)
    EXPECT_FALSE(l.Arquivo.startsWith(u"Cons")) << l.Arquivo.toStdString();
  EXPECT_TRUE(QDir(this->saida->path()).entryList({QStringLiteral("Cons*")}).isEmpty());

  // The prefecture writes the group: the ledger accounts are listed as written.
  this->run->_Tipo_Entidade = QStringLiteral("1");
  this->run->_edEmpresa = QStringLiteral("1");
  this->janela.Linhas.clear();
  this->run->btnGeraArquivo_Click();
  const auto* razao = this->janela.linha(QStringLiteral("ConsContRazao.txt"));
  ASSERT_NE(razao, nullptr);
  EXPECT_EQ(razao->Situacao, ISigaJanela::Gerado);
}

// Before 2019 the court read the revenue by its first eight digits, the
// deductions (97), intra-budget (92) and 95 codes whole.
class ConsolidadoAntes2019 : public ConsolidadoAnterior<Exercicio<TDmGeraArquivoTXT, 2018>> {};

TEST_F(ConsolidadoAntes2019, RevenueCodesOfEightDigitsAndDeductionsWhole) {
  execNoAno(
      "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
      "'1111150000000', 3);"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (1, '1.1.1.2.50.0.1');"
      "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (2, '9.7.1.1.1.2.50.0.1');"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (1, 401, 1, 'N', "
      "'1.1.1.2.50.0.1', 1000);"
      "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, CODRE, TOTOR) VALUES (2, 403, 2, 'N', "
      "'9.7.1.1.1.2.50.0.1', 0);"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (1, 1, 401, '%1-03-10', "
      "1000, '1');"
      "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (2, 2, 403, '%1-03-12', "
      "-150, '1')");
  run->GeraConsRecOrc();
  const QString mil = v("1000");
  const QStringList esperado = {
      cabecalho(QStringLiteral("ConsRecOrc")),
      // collected exactly as forecast: neither above nor below
      QStringLiteral("1") + "  12" + "201803" + num("11125001000000", 18) + mil + mil + mil + mil + kZero +
          kZero + kZero + kZero + "1000" + QString(20, u' ') + fim(2),
      // the deduction whole, "1" in place of its leading 9, annulments first
      QStringLiteral("1") + "  12" + "201803" + num("1711125001", 18) + kZero + kZero + "-000000000015000" +
          "-000000000015000" + kZero + kZero + kZero + v("150") + "2201" + QString(20, u' ') + fim(3),
      QStringLiteral("9") + fim(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("ConsRecOrc.txt")), esperado);
}

}  // namespace
