// The issued and uncashed cheques on a small set of bank movements: the
// scope cases, the creditor taken from the payment's cheque or from the
// receipt's supplier (a receipt with two entries still counts its cheque
// once), the approval line of the entity type and the long date.
#include "reports/URelConciliacao.h"

#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>

namespace {

class ConciliacaoTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral("UPDATE CADCLI SET CID = 'SALVADOR'"));
    // Rebuilt after the UPDATE so that the object is created with the new city in the table; the
    // PDF test expects SALVADOR in front of the date.
    dm->CadCli = std::make_unique<TCadCli>(&dm->Conexao, 0);
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, TIPO, NOME_AUTORID, CPF_AUTORID, NOME_TESOU, "
        "CPF_TESOU, NOME_CONT, CPF_CONT) VALUES (1, 'CAMARA MUNICIPAL', 'T', '2', 'JOSE PRESIDENTE', "
        "'111.444.777-35', 'MARIA TESOUREIRA', '529.982.247-25', 'ANA CONTADORA', '123.456.789-09')"));
    // The two entities differ in TIPO, which selects the wording of the approval line: '2' gives
    // the president of the chamber, '1' the mayor.
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, TIPO) VALUES (2, 'PREFEITURA', 'T', '1')"));
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (10, 'SO A PREFEITURA')"));
    // Group 20 exists but gets no entity in TABEMPREL, while group 30 of the invalid cases does
    // not exist at all. The two situations have different messages.
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (20, 'VAZIO')"));
    exec(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (10, 2)"));
    // CONCILIA_TCE belongs to the suite's database (the schema keeps an
    // empty one of its shape); this stand-in puts in group 2 the cheques
    // issued up to the date and not cleared by the bank by then.
    dm->Conexao.ExecSQL(QStringLiteral(
        "CREATE OR ALTER PROCEDURE CONCILIA_TCE (DTFIM DATE) RETURNS (CONTA VARCHAR(16), REG INTEGER, "
        "GRUPO INTEGER, NOME VARCHAR(100), DTLAN DATE, CHEQN VARCHAR(30), CREDI NUMERIC(18,2), "
        "DEBIT NUMERIC(18,2), SALDO NUMERIC(18,2), ORIGEM_LANCAMENTO VARCHAR(30)) AS "
        "DECLARE VARIABLE C DATE; BEGIN "
        "FOR SELECT CONTA, REG, DTLAN, CHEQN, COALESCE(CREDI, 0), COALESCE(DEBIT, 0), DTCONCILIA FROM ORDCAI "
        "WHERE DTLAN <= :DTFIM INTO CONTA, REG, DTLAN, CHEQN, CREDI, DEBIT, C DO BEGIN "
        "GRUPO = IIF(TRIM(COALESCE(CHEQN, '')) <> '' AND (C IS NULL OR C > :DTFIM), 2, 1); SUSPEND; END "
        "END"));
    exec(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES ('001', 'BANCO DO BRASIL')"));
    exec(QStringLiteral("INSERT INTO BANCOS (BANCO, NOME) VALUES ('104', 'CAIXA')"));
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO) VALUES (1, 'C1', 1, '001')"));
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, BANCO) VALUES (2, 'C2', 2, '104')"));
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (10, 'FORNECEDOR PAGO')"));
    exec(QStringLiteral("INSERT INTO DESFOR (CODIF, NOME) VALUES (20, 'CONTRIBUINTE')"));
    // The creditor of a payment cheque is reached in steps: CHEQORD 5 leads to ORDPG 1, which
    // leads to CODIF 10, the name FORNECEDOR PAGO.
    exec(QStringLiteral("INSERT INTO ORDPAG (ORDPG, CODIF) VALUES (1, 10)"));
    exec(QStringLiteral("INSERT INTO CHEQORD (CHEQORD, ORDPG) VALUES (5, 1)"));
    exec(QStringLiteral("INSERT INTO ORDCRE (ORDCRE) VALUES (7)"));
    exec(QStringLiteral("INSERT INTO RECEIT (ORDCRE, CODIF, VAREC) VALUES (7, 20, 100)"));
    // A second entry on the same receipt order. A plain join to RECEIT would return the 300 cheque
    // twice and raise the entity's total from 1840 to 2140.
    exec(QStringLiteral("INSERT INTO RECEIT (ORDCRE, CODIF, VAREC) VALUES (7, 20, 200)"));
    struct Mov {
      int reg;
      const char* conta;
      QDate data;
      const char* cheque;
      int debito;
      int cheqord, ordcre;
      QDate conciliado;
    };
    // The procedure puts a movement in group 2 when it has a cheque number and its clearing date
    // is null or later than the final date. With 31/12/2025, REG 1, 2, 4 and 7 qualify. REG 3 was
    // cleared in November, REG 5 is issued too late and REG 6 has no cheque. NOME is never set by
    // the procedure, so the creditor has to come from the joined tables.
    const Mov movs[] = {
        {1, "C1", {2025, 12, 10}, "000123", 1500, 5, 0, {}},           // payment cheque
        {2, "C1", {2025, 12, 20}, "000124", 300, 0, 7, {}},            // receipt order
        {3, "C1", {2025, 11, 1}, "000100", 999, 5, 0, {2025, 11, 5}},  // cleared
        {4, "C2", {2025, 12, 15}, "000500", 250, 5, 0, {}},            // entity 2
        {5, "C1", {2026, 1, 3}, "000130", 50, 5, 0, {}},               // after the date
        {6, "C1", {2025, 12, 5}, "", 70, 0, 0, {}},                    // no cheque
        {7, "C1", {2025, 12, 22}, "000125", 40, 5, 0, {2026, 1, 10}},  // cleared after the date
    };
    // Empty cheque, zero order numbers and an invalid QDate are stored as NULL, not as values. For
    // the clearing date this is what marks a cheque as still open.
    for (const Mov& m : movs)
      exec(QStringLiteral(
               "INSERT INTO ORDCAI (REG, CONTA, DTLAN, CHEQN, DEBIT, CREDI, CHEQORD, ORDCRE, DTCONCILIA) "
               "VALUES (:P0, :P1, :P2, :P3, :P4, 0, :P5, :P6, :P7)"),
           {m.reg, QString::fromLatin1(m.conta), m.data,
            *m.cheque ? QVariant(QString::fromLatin1(m.cheque)) : QVariant(), m.debito,
            m.cheqord ? QVariant(m.cheqord) : QVariant(), m.ordcre ? QVariant(m.ordcre) : QVariant(),
            m.conciliado.isValid() ? QVariant(m.conciliado) : QVariant()});
  }
  // Scope 0 takes all entities, 1 the one in editempresa and 2 the group in edgrupo. The code that
  // the scope does not use stays empty. The date is typed with slashes on this screen.
  TFiltroConciliacao filtro(int escopo, const char* entidade = "", const char* grupo = "") {
    TFiltroConciliacao f;
    f.REntidade = escopo;
    f.editempresa = QString::fromLatin1(entidade);
    f.edgrupo = QString::fromLatin1(grupo);
    f.DATAFINAL = QStringLiteral("31/12/2025");
    return f;
  }
  // Gives one line per cheque, with the date in ISO form and the amount with a decimal point.
  // Comparing the joined text also checks the order and catches duplicated rows.
  static QString linhas(TMemoryPipeline& p) {
    QStringList r;
    for (p.first(); !p.eof(); p.next())
      r << QStringLiteral("%1|%2|%3|%4|%5|%6")
               .arg(p.value(QStringLiteral("EMPRESA")).toString(),
                    p.value(QStringLiteral("BANCO")).toString(),
                    p.value(QStringLiteral("DTLAN")).toDate().toString(Qt::ISODate),
                    p.value(QStringLiteral("CHEQN")).toString(), p.value(QStringLiteral("CREDOR")).toString(),
                    p.value(QStringLiteral("DEBIT")).value<Currency>().toString());
    return r.join(u'\n');
  }
};

// REG 7 belongs here although the bank cleared it on 10 January 2026: on the report's date it was
// still open.
const QString kEntidade1 = QStringLiteral(
    "1|001|2025-12-10|000123|FORNECEDOR PAGO|1500.00\n"
    "1|001|2025-12-20|000124|CONTRIBUINTE|300.00\n"
    "1|001|2025-12-22|000125|FORNECEDOR PAGO|40.00");
const QString kEntidade2 = QStringLiteral("2|104|2025-12-15|000500|FORNECEDOR PAGO|250.00");

// When both entities are expected, entity 2 comes last even though its cheque of 15 December is
// older than two of entity 1, so the rows are not sorted by date alone.
TEST_F(ConciliacaoTest, Escopos) {
  struct Caso {
    TFiltroConciliacao f;
    QString linhas;
    bool consolidado;
  };
  const Caso casos[] = {
      {filtro(0), kEntidade1 + u'\n' + kEntidade2, true},
      {filtro(1, "1"), kEntidade1, false},
      {filtro(2, "", ""), kEntidade1 + u'\n' + kEntidade2, true},  // no group code: all entities
      {filtro(2, "", "10"), kEntidade2, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linhas.toStdString());
    TdmRelContaBancaria m(dm->Conexao, *dm->CadCli);
    m.screen = c.f;
    ASSERT_TRUE(m.Le());
    EXPECT_EQ(linhas(m.CdsConc), c.linhas);
    // The consolidated label follows the selection and not the number of rows: an empty group code
    // shows it, and group 10, with its single entity, hides it.
    EXPECT_EQ(m.Relatorio.element(QStringLiteral("lblCons"))->Visible, c.consolidado);
  }
}

TEST_F(ConciliacaoTest, EntradaInvalidaNaoImprime) {
  struct Caso {
    TFiltroConciliacao f;
    QString mensagem;
  };
  TFiltroConciliacao semData = filtro(0);
  // This is what an empty date mask leaves in the field, and it must count as no date.
  semData.DATAFINAL = QStringLiteral("/  /");
  // An empty entity is an error in scope 1, whereas an empty group in scope 2 was accepted above
  // as all entities. Codes that do not exist are quoted back in their message.
  const Caso casos[] = {
      {semData, TdmRelContaBancaria::MsgInformeData()},
      {filtro(1, ""), TdmRelContaBancaria::MsgEmpresa()},
      {filtro(1, "99"), TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("99"))},
      {filtro(2, "", "20"), TdmRelContaBancaria::MsgGrupoVazio()},
      {filtro(2, "", "30"), TdmRelContaBancaria::MsgGrupoInexistente(QStringLiteral("30"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // Each case must yield exactly one message, so the ones left by the previous case are removed
    // first.
    mensagens.clear();
    TdmRelContaBancaria m(dm->Conexao, *dm->CadCli);
    m.screen = c.f;
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

// Prints entity 1 alone, whose row in TABEMPRESA supplies the three signers' names and whose type
// '2' selects the chamber's approval line.
TEST_F(ConciliacaoTest, PdfComAssinaturasVistoEDataPorExtenso) {
  TdmRelContaBancaria m(dm->Conexao, *dm->CadCli);
  m.screen = filtro(1, "1");
  m.ArquivoPDF = pasta + QStringLiteral("cheques.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("RELAÇÃO DE CHEQUES EMITIDOS E NÃO DESCONTADOS"))) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("000123")),
            QStringLiteral("10/12/2025 000123 FORNECEDOR PAGO 1.500,00"));
  // The total covers the three open cheques of entity 1: 1500 + 300 + 40 = 1840.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Total")), QStringLiteral("Total 1.840,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("SALVADOR")), QStringLiteral("SALVADOR, 31 de dezembro de 2025"));
  // The approval block has its own date line. Searching for "Em 31" separates it from the line
  // with the city, which holds the same date in words.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Em 31")), QStringLiteral("Em 31 de dezembro de 2025"));
  EXPECT_TRUE(t.contains(QStringLiteral("JOSE PRESIDENTE")));
  EXPECT_TRUE(t.contains(QStringLiteral("MARIA TESOUREIRA")));
  EXPECT_TRUE(t.contains(QStringLiteral("ANA CONTADORA")));
  EXPECT_TRUE(t.contains(QStringLiteral("Visto, Presidente da Câmara Municipal ") + QString(20, u'.')));
  // Entity 1 never produces the mayor's wording, so that variant is checked by calling the
  // function directly with type '1'. The dotted rule is part of the returned text, and its length
  // is compared exactly here.
  EXPECT_EQ(TdmRelContaBancaria::LinhaVisto(QStringLiteral("1")),
            QStringLiteral("Visto, Prefeito Municipal ") + QString(101, u'.'));
}

}  // namespace
