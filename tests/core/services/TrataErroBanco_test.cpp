// Database error translator: every rule in order against one text, the two
// rules that ask the database, the dataset hook.
#include "core/data/FDConnection.h"
#include "core/data/FDScript.h"
#include "core/services/TrataErroBanco.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

// Checks how a database error text becomes a list of message boxes, each carrying the number of
// the rule that produced it. CaixasTrataErroBanco takes the text and a lookup object; ConsultaFixa
// answers from fields that a test sets, so rules that need database values run without a database.
// One test runs the real lookup, TTrataErroBancoConsulta, against an exercise database and an
// unreachable one. The last connects the translator to a client dataset's error events, which
// needs the lookup registered globally for as long as the events fire.
class ConsultaFixa : public ITrataErroBancoConsulta {
 public:
  // Fills both outputs even when ok is false, so only the return value tells the caller whether
  // they count.
  bool ParametrosDesconto(QString& r, QString& c) override {
    ++leituras;
    r = receita;
    c = cta;
    return ok;
  }
  bool Bloqueio(TBloqueioBanco& b) override {
    ++leituras;
    b = bloqueio;
    return ok;
  }
  // With the default pair S/S, rule 1 stays silent for kUnq; tests change one of the two to make
  // it appear.
  QString receita = QStringLiteral("S"), cta = QStringLiteral("S");
  TBloqueioBanco bloqueio;
  bool ok = true;
  int leituras = 0;
};

// Keeps the order of the boxes, so comparing the result checks the sequence of the rules as well
// as which ones matched.
QList<int> regras(const QList<TCaixaTrataErro>& caixas) {
  QList<int> r;
  for (const auto& c : caixas) r << c.Regra;
  return r;
}

// A unique-key violation whose key columns have FK_ in their names. Rule 4 therefore appears in
// each expected result for this text, with or without rule 1.
const QString kUnq = QStringLiteral(
    "violation of PRIMARY or UNIQUE KEY constraint \"UNQ1_DESCON_DETALHE\" on table \"DESCON_DETALHE\"\n"
    "Problematic key value is (\"FK_RECEIT_DESCON_DETALHE\" = 1, \"FK_DESCSUB\" = 2, \"FK_SUBORD\" = 3)");

TEST(TrataErroBancoRules, RulesInOrder) {
  ConsultaFixa fixa;
  struct Caso {
    const char* nome;
    QString texto;
    QList<int> regras;
  } casos[] = {
      {"foreign key naming a PK_ constraint: two boxes, foreign key first",
       QStringLiteral("violation of FOREIGN KEY constraint \"FK_DESPES_1\" on table \"PK_X\""),
       {4, 5}},
      {"deadlock: one box, no fallback",
       QStringLiteral("deadlock\nupdate conflicts with concurrent update"),
       {2}},
      {"unique of the discount detail with parameters S/S: the key columns give the foreign-key box",
       kUnq,
       {4}},
      {"required and unknown column", QStringLiteral("Field X must have a value; Column unknown"), {6, 7}},
      {"check of the annulled value",
       QStringLiteral("exception VALOR_MENOR_ANULADO \"negativo\" at trigger"),
       {3}},
      {"empty text: only the fallback", QString(), {9}},
      {"accented letters are not upper-cased",
       QStringLiteral("Operação não permitida, banco de dados bloqueado!"),
       {9}},
  };
  // EXPECT lets the loop go on after a mismatch, and the printed name tells which case failed.
  for (const auto& c : casos) EXPECT_EQ(regras(CaixasTrataErroBanco(c.texto, &fixa)), c.regras) << c.nome;
}

TEST(TrataErroBancoRules, ExactBoxes) {
  ConsultaFixa fixa;
  const auto fk = CaixasTrataErroBanco(
      QStringLiteral("violation of FOREIGN KEY constraint \"fk_Despes\" on table \"T\""), &fixa);
  ASSERT_EQ(fk.size(), 1);
  // The name is found although it is in lower case, and is shown as the server wrote it, closing
  // quote included. The text before it and the table name after it are cut off.
  EXPECT_EQ(fk[0].Caixa.Texto,
            QStringLiteral("Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando "
                           "alterar ou excluir...\rA Operação será cancelada.\r\r Erro de chave "
                           "estrangeira:\nfk_Despes\""));
  EXPECT_EQ(fk[0].Caixa.Titulo, QStringLiteral("Erro"));
  EXPECT_EQ(fk[0].Caixa.Tipo, TMsgDlgType::mtError);

  const auto dl = CaixasTrataErroBanco(QStringLiteral("Deadlock"), &fixa);
  EXPECT_EQ(dl[0].Caixa.Titulo, QStringLiteral("Atenção"));
  EXPECT_EQ(dl[0].Caixa.Tipo, TMsgDlgType::mtWarning);
  EXPECT_TRUE(dl[0].Caixa.Texto.endsWith(QStringLiteral("Descrição do problema: \rDeadlock")));

  const auto pk = CaixasTrataErroBanco(QStringLiteral("unique index x"), &fixa);
  // Unlike the deadlock box, this one ends with the error text in upper case: "unique index x"
  // comes out as UNIQUE INDEX X.
  EXPECT_EQ(pk[0].Caixa.Texto, QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já "
                                              "Existe...\r\rA Operação será cancelada.\rUNIQUE INDEX X"));

  // Even an empty text yields one box, so taking element 0 is valid; nothing follows the final
  // line break.
  EXPECT_EQ(CaixasTrataErroBanco(QString(), &fixa)[0].Caixa.Texto,
            QStringLiteral("Ocorreram Problemas...\r"));
}

TEST(TrataErroBancoRules, DiscountDetailRuleFollowsTheParameters) {
  ConsultaFixa fixa;
  // One parameter other than S is enough for rule 1: here receita is " ME " while cta is still S,
  // and below receita is S again while cta is N.
  fixa.receita = QStringLiteral(" ME ");
  EXPECT_EQ(regras(CaixasTrataErroBanco(kUnq, &fixa)), (QList<int>{1, 4}));
  fixa.receita = QStringLiteral("S");
  fixa.cta = QStringLiteral("N");
  EXPECT_EQ(regras(CaixasTrataErroBanco(kUnq, &fixa)), (QList<int>{1, 4}));
  fixa.ok = false;  // database unreachable: the rule is silent
  EXPECT_EQ(regras(CaixasTrataErroBanco(kUnq, &fixa)), QList<int>{4});
}

TEST(TrataErroBancoRules, MaintenanceLock) {
  ConsultaFixa fixa;
  // Written in capitals, accents included, because rule 8 does not recognise the same sentence in
  // mixed case.
  const QString texto = QStringLiteral("exception 1 OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!");
  // With the lock flag at N, rule 8 still answers, but its box shows the bare error text without
  // naming a responsible user.
  fixa.bloqueio.BLOQBANCO = QStringLiteral("N");
  auto c = CaixasTrataErroBanco(texto, &fixa);
  ASSERT_EQ(regras(c), QList<int>{8});
  EXPECT_EQ(c[0].Caixa.Texto, texto);
  EXPECT_EQ(c[0].Caixa.Titulo, QStringLiteral("Erro"));

  // The values are, in order, the lock flag, the user who set it and that user's message; the last
  // two turn up in the expected box below.
  fixa.bloqueio = {QStringLiteral("S"), QStringLiteral("ANA"), QStringLiteral("Fechamento")};
  c = CaixasTrataErroBanco(QStringLiteral("Falha catastrófica"), &fixa);
  EXPECT_EQ(regras(c), QList<int>{9});  // "ó" is not raised: the rule does not see it
  c = CaixasTrataErroBanco(texto, &fixa);
  EXPECT_EQ(
      c[0].Caixa.Texto,
      QStringLiteral(
          "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\rA Operação "
          "será "
          "cancelada.\r\rUsuário responsável pelo bloqueio: ANA\rMensagem do usuário: Fechamento\r\rErro:") +
          texto);
  // When the lookup fails, rule 8 gives no box at all and the same text falls through to the
  // general rule 9.
  fixa.ok = false;
  EXPECT_EQ(regras(CaixasTrataErroBanco(texto, &fixa)), QList<int>{9});
}

TEST(TrataErroBancoDatabase, ReadsLockAndParametersOnItsOwnConnection) {
  auto db = TestDatabase::exercise();
  {
    // This connection ends with the block, after the script's own COMMIT, so the lookup's separate
    // connections find the rows already committed.
    auto c = db->connect(false);
    TFDScript(c.get()).ExecuteText(QStringLiteral(
        "INSERT INTO CADCLI (DB, BLOQBANCO, BLOQNOME, BLOQMSG) VALUES (0, 'S', 'ANA', 'Fechamento');"
        "INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) VALUES (1, 0, 'CONTAS', "
        "'RECEITA_DETALHE', ' ME ');"
        "INSERT INTO CONFIG_KALO (PK_CONFIG_KALO, DB, MODULO, PARAMETRO, VALOR) VALUES (2, 0, 'CONTAS', "
        "'CTA_PAG_DESCO', 'S');"
        "COMMIT;"));
  }
  // Counts how often the lookup asks for a connection. The two reads below bring it to 2, one for
  // each call, so no connection is kept between them.
  int abertas = 0;
  TTrataErroBancoConsulta consulta(
      [&] {
        ++abertas;
        auto c = std::make_unique<TFDConnection>();
        c->Params = db->params(false);
        return c;
      },
      [] { return QStringLiteral(" AND A.DB = 0 "); });
  TBloqueioBanco b;
  ASSERT_TRUE(consulta.Bloqueio(b));
  EXPECT_EQ(b.BLOQNOME, QStringLiteral("ANA"));
  QString receita, cta;
  ASSERT_TRUE(consulta.ParametrosDesconto(receita, cta));
  // The value comes back with its blanks, so any trimming is left to whoever uses it.
  EXPECT_EQ(receita, QStringLiteral(" ME "));
  EXPECT_EQ(cta, QStringLiteral("S"));
  EXPECT_EQ(abertas, 2);

  TTrataErroBancoConsulta inacessivel(
      [] {
        auto c = std::make_unique<TFDConnection>();
        c->Params.Database = QStringLiteral("/nao/existe/KALO2025.FDB");
        return c;
      },
      {});
  // A connection that cannot be opened is reported as false rather than as an exception, which
  // would otherwise replace the error being translated.
  EXPECT_FALSE(inacessivel.Bloqueio(b));
}

TEST(TrataErroBancoDatasets, ReconcileHookShowsBoxesAndChoosesTheAction) {
  ConsultaFixa fixa;
  // The events take no lookup argument, so the translator is given this one globally. It is a
  // local object, hence the reset to nullptr at the end of the test.
  DefineConsultaTrataErroBanco(&fixa);
  MessageRecorder boxes;
  TClientDataSet cds;
  LigaTrataErroBanco(cds);
  // Starts with a value that neither check expects, so a hook that left the action untouched would
  // fail.
  TReconcileAction acao = TReconcileAction::raSkip;
  cds.OnReconcileError(
      cds, EDatabaseError(QStringLiteral("violation of FOREIGN KEY constraint \"FK_A\" and PK_B")),
      TUpdateKind::ukDelete, acao);
  EXPECT_EQ(acao, TReconcileAction::raCancel);
  cds.OnReconcileError(cds, EDatabaseError(QStringLiteral("deadlock")), TUpdateKind::ukModify, acao);
  EXPECT_EQ(acao, TReconcileAction::raCorrect);
  // The first error matched both the foreign-key and the primary-key rule and gave two boxes; the
  // deadlock added the third.
  ASSERT_EQ(boxes.boxes().size(), 3);
  EXPECT_EQ(boxes.boxes()[0].Caption, QStringLiteral("Erro"));
  EXPECT_TRUE(boxes.boxes()[1].Text.startsWith(QStringLiteral("Atenção!!! \r\rViolação de Chave Primária!")));
  EXPECT_EQ(boxes.boxes()[2].Type, TMsgDlgType::mtWarning);
  TDataAction post = TDataAction::daFail;
  cds.OnPostError(cds, EDatabaseError(QStringLiteral("x")), post);
  EXPECT_EQ(post, TDataAction::daAbort);
  DefineConsultaTrataErroBanco(nullptr);
}

}  // namespace
