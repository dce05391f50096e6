// The layouts that the court changed from 2023 to 2024, written by the
// generators of both exercises on the same small data: the fuel quantity,
// the kinds of document of the bank transfers, the structure of the tender
// items and the end of the tender notice.
#include "siga/generators/uDmGeraArquivoTXT2023.h"
#include "siga/generators/uDmGeraArquivoTXT2024.h"
#include "tests/siga/SigaRunFixture.h"

namespace {

template <class Gerador, int Ano>
class SigaLayoutDoAno : public SigaRunDoExercicio<Gerador, Ano> {
 protected:
  using SigaRunDoExercicio<Gerador, Ano>::run;
  using SigaRunDoExercicio<Gerador, Ano>::janela;
  using SigaRunDoExercicio<Gerador, Ano>::exec;

  void SetUp() override {
    SigaRunDoExercicio<Gerador, Ano>::SetUp();
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    const QString ano = QString::number(Ano);
    exec(QStringLiteral(
             "INSERT INTO REQUI (PK_REQUI, REQUI, DTPAG, CODCCUSTO) VALUES (1, 1, '%1-03-12', 1);"
             "INSERT INTO CENTROCUSTO (PK_CENTROCUSTO, CODCCUSTO) VALUES (1, 1);"
             "INSERT INTO CADEST (PK_CADEST, CADPRO) VALUES (1, '001');"
             "INSERT INTO DESTINO (PK_DESTINO, COD) VALUES (1, 1);"
             "INSERT INTO VEICULO (PK_VEICULO, PLACA, COMBUSTIVEL, DESTINO) VALUES (1, 'ABC1D23', 'D', 1);"
             "INSERT INTO ICADREQ (PK_ICADREQ, REQUI, CADPRO, PLACA, QUAN2, VATO2) VALUES (1, 1, '001', "
             "'ABC1D23', 12.5, 75);"
             "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BALCO_TCE, SEQUENCIAL) VALUES (1, '1', 1, "
             "'1111150000000', 3);"
             "INSERT INTO TRANSFERENCIA (PK_TRANSFERENCIA, NTRANSF, DTLAN, NOME, CHEQN, TIPODOCFINAN, "
             "CONTAORIGEM, VALOR) VALUES (1, 45, '%1-03-12', 'Pix', '9', 98, '1', 10);"
             "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, PROCLIC, EMPRESA, MODLIC, ESPECIETCE, DISCR, DISCR7, "
             "FLG_TABELA_REF, DTADJ, DTHOM, DATAE, VALOR, OBRA) VALUES (1, 1, '7/%1', 1, 'PP01', '5', "
             "'Merenda', 'Global', 'N', '%1-03-01', '%1-03-05', '%1-02-01', 1234.5, 'S');"
             "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, CODTCE) VALUES (1, 1, 'PP7');"
             "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, LOTELIC) VALUES (1, 1, 1)")
             .arg(ano));
  }

  // The non-budget receipts of the prefecture: from 2024 the month adds the
  // journal credit of the account and the account's own journal balance is a
  // row of its own; the layout of 2023 has the receipts alone.
  QStringList consolidadoExtra() {
    this->run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};
    const QString ano = this->run->_Mexer;
    this->exec(
        QStringLiteral(
            "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, BALCO_TCE, BALCO) VALUES (1, 7, 1, "
            "'2188101010000', "
            "'2188101');"
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES "
            "(1, 1, "
            "'2188101010000', '%1-03-10', 6, 0, 50, 7);"
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI, FICHA_DES) VALUES "
            "(3, 1, "
            "'2188101010000', '%1-01-01', 10, 500, 100, 7);"
            "INSERT INTO RECTAB (PK_RECTAB, CODRE) VALUES (301, '2188');"
            "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, EXTRA, FICHA_EXTRA, CODRE) VALUES (301, 301, 1, "
            "'S', 7, '2188');"
            "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (31, 31, 301, "
            "'%1-03-08', 200, '1');"
            "INSERT INTO RECEIT (PK_RECEIT, NLANC, FICHA, DTLAN, VAREC, CONTA) VALUES (32, 32, 301, "
            "'%1-02-08', 100, '1')")
            .arg(ano));
    this->run->GeraConsIngExtOrc();
    return this->linhas(QStringLiteral("ConsIngExtOrc.txt"));
  }
  // The ledger's movement before the month: the layout of 2023 took every
  // entry before December, whatever the month (the court received it so);
  // from 2024 only the entries up to the end of the month before.
  QString debitosAntesDoMes() {
    this->run->FILTRO_BALCO_DESCON = {QStringLiteral("0")};
    this->exec(QStringLiteral("INSERT INTO CONPLA_TCE (BALCO, TIPO, IDENTIFICADOR_SUP_FINAN) VALUES "
                              "('1111101010000', 'A', 'F');"
                              "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                              "VALUES (1, 1, '1111101010000', '%1-02-10', 5, 30, 0);"
                              "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                              "VALUES (2, 1, '1111101010000', '%1-06-10', 5, 70, 0)")
                   .arg(Ano));
    this->run->GeraConsContRazao();
    return this->linhas(QStringLiteral("ConsContRazao.txt")).value(1).mid(77, 16);
  }
};

using Layouts2023 = SigaLayoutDoAno<TDmGeraArquivoTXT2023, 2023>;
using Layouts2024 = SigaLayoutDoAno<TDmGeraArquivoTXT2024, 2024>;

// The record lengths of every layout the two exercises write differently.
TEST_F(Layouts2023, RecordLengthsOfTheYear) {
  EXPECT_EQ(TamanhoRegistro(run->LayoutEditalCadastro()), 580);
  EXPECT_EQ(TamanhoRegistro(run->LayoutLicitaca()), 616);
  EXPECT_EQ(TamanhoRegistro(run->LayoutCombustivel()), 61);
  EXPECT_EQ(TamanhoRegistro(run->LayoutMovBancaria()), 202);
}

TEST_F(Layouts2024, RecordLengthsOfTheYear) {
  EXPECT_EQ(TamanhoRegistro(run->LayoutEditalCadastro()), 634);
  EXPECT_EQ(TamanhoRegistro(run->LayoutLicitaca()), 616);
  EXPECT_EQ(TamanhoRegistro(run->LayoutCombustivel()), 61);
  EXPECT_EQ(TamanhoRegistro(run->LayoutMovBancaria()), 202);
}

// 12,5 litres: hundredths in 2023, thousandths from 2024.
TEST_F(Layouts2023, FuelInHundredths) {
  run->GeraCombustivel();
  EXPECT_EQ(linhas(QStringLiteral("Combustivel.txt")).value(1),
            QStringLiteral("1") + "  12" + pad("ABC1D23", 15) + " 3" + "0001250" + "0000000000007500" +
                "202303" + num("2", 10));
}

TEST_F(Layouts2024, FuelInThousandths) {
  run->GeraCombustivel();
  EXPECT_EQ(linhas(QStringLiteral("Combustivel.txt")).value(1),
            QStringLiteral("1") + "  12" + pad("ABC1D23", 15) + " 3" + "0012500" + "0000000000007500" +
                "202403" + num("2", 10));
}

// A transfer of the suite's kind 98: the court's 6 from 2024, the other
// kinds (5) before.
TEST_F(Layouts2023, ABankTransferOfKind98IsAnOtherKind) {
  run->GeraMovBancaria();
  for (const QString& l : linhas(QStringLiteral("MovBancaria.txt")))
    if (l.startsWith(u'1') && l.mid(49, 1) != u"0")
      EXPECT_EQ(l.mid(183, 1), QStringLiteral("5")) << l.toStdString();
}

TEST_F(Layouts2024, ABankTransferOfKind98IsTheCourts6) {
  run->GeraMovBancaria();
  int transferencias = 0;
  for (const QString& l : linhas(QStringLiteral("MovBancaria.txt")))
    if (l.startsWith(u'1') && l.mid(49, 1) != u"0") {
      ++transferencias;
      EXPECT_EQ(l.mid(183, 1), QStringLiteral("6")) << l.toStdString();
    }
  EXPECT_EQ(transferencias, 2);  // written as movement 2 and as movement 8
}

// The structure of the items (position 98) and the end of the notice.
TEST_F(Layouts2023, TendersWithoutItemStructureAndNoticesWithoutEstimate) {
  run->GeraLicitaca();
  const QString licitacao = linhas(QStringLiteral("Licitaca.txt")).value(1);
  ASSERT_EQ(licitacao.size(), 616);
  EXPECT_EQ(licitacao.mid(97, 50), QString(50, u' '));
  run->GeraEditalCadastro();
  const QString edital = linhas(QStringLiteral("EditalCadastro.txt")).value(1);
  ASSERT_EQ(edital.size(), 580);
  EXPECT_EQ(edital.mid(564, 16), QStringLiteral("202303") + num("2", 10));
}

TEST_F(Layouts2024, TendersWithItemStructureAndNoticesWithEstimate) {
  run->GeraLicitaca();
  const QString licitacao = linhas(QStringLiteral("Licitaca.txt")).value(1);
  ASSERT_EQ(licitacao.size(), 616);
  EXPECT_EQ(licitacao.mid(97, 50), u'L' + QString(49, u' '));  // "Global" without a NULL lot
  run->GeraEditalCadastro();
  const QString edital = linhas(QStringLiteral("EditalCadastro.txt")).value(1);
  ASSERT_EQ(edital.size(), 634);
  EXPECT_EQ(edital.mid(564, 6), QStringLiteral("202403"));
  EXPECT_EQ(edital.mid(570, 36), pad(QStringLiteral("7/2024"), 36));
  EXPECT_EQ(edital.mid(606, 16), QStringLiteral("0000000000123450"));
}

const QString kConta7 = pad(QStringLiteral("2.1.8.8.1.01.01.00.00.01.00.07"), 34);

TEST_F(Layouts2023, NonBudgetReceiptsOfThePrefectureWithoutTheJournal) {
  EXPECT_EQ(consolidadoExtra(),
            (QStringList{cabecalho(QStringLiteral("ConsIngExtOrc")),
                         QStringLiteral("1") + "  12" + "202303" + kConta7 + "0000000000020000" +
                             "0000000000030000" + QString(24, u' ') + num("2", 10),
                         QStringLiteral("9") + num("3", 10)}));
}

TEST_F(Layouts2024, NonBudgetReceiptsOfThePrefectureWithTheJournal) {
  EXPECT_EQ(consolidadoExtra(),
            (QStringList{cabecalho(QStringLiteral("ConsIngExtOrc")),
                         // the journal balance of the account: 100 - 500
                         QStringLiteral("1") + "  12" + "202403" + kConta7 + "0000000000025000" +
                             "-000000000040000" + QString(24, u' ') + num("2", 10),
                         QStringLiteral("1") + "  12" + "202403" + kConta7 + "0000000000025000" +
                             "0000000000030000" + QString(24, u' ') + num("3", 10),
                         QStringLiteral("9") + num("4", 10)}));
}

TEST_F(Layouts2023, AnEntityOtherThanThePrefectureWritesNoConsolidatedReceipts) {
  run->_Tipo_Entidade = QStringLiteral("2");
  run->GeraConsIngExtOrc();
  EXPECT_EQ(janela.linha(QStringLiteral("ConsIngExtOrc.txt")), nullptr);
  EXPECT_EQ(linhas(QStringLiteral("ConsIngExtOrc.txt")), QStringList{QStringLiteral("<sem arquivo>")});
}

TEST_F(Layouts2023, TheLedgerBeforeTheMonthIsEverythingBeforeDecember) {
  EXPECT_EQ(debitosAntesDoMes(), QStringLiteral("0000000000010000"));
}

TEST_F(Layouts2024, TheLedgerBeforeTheMonthEndsWithTheMonthBefore) {
  EXPECT_EQ(debitosAntesDoMes(), QStringLiteral("0000000000003000"));
}

// A vehicle without value and a tender without value are written as zero,
// and the run goes on.
TEST_F(Layouts2023, AMissingValueIsWrittenAsZero) {
  exec(QStringLiteral("UPDATE ICADREQ SET VATO2 = NULL; UPDATE CADLIC SET VALOR = NULL"));
  run->GeraCombustivel();
  EXPECT_EQ(linhas(QStringLiteral("Combustivel.txt")).value(1).mid(29, 16), QString(16, u'0'));
  run->GeraLicitaca();
  EXPECT_EQ(linhas(QStringLiteral("Licitaca.txt")).value(1).mid(505, 16), QString(16, u'0'));
  EXPECT_EQ(janela.linha(QStringLiteral("Licitaca.txt"))->Situacao, ISigaJanela::Gerado);
}

}  // namespace
