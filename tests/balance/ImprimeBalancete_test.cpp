// The trial-balance print and the Pernambuco year-end annex, read back from
// the PDF: titles by state and exercise, amounts, totals, legend and the
// refusals before a view.
#include "balance/ImprimeBalancete.h"

#include <QTemporaryDir>

#include "core/data/ClientDataSet.h"
#include "core/reporting/BandaAssinaturas.h"

#include "tests/balance/BalanceteFixture.h"
#include "tests/support/PdfTexto.h"

namespace {

// Gives every print test the same viewed data and the two steps a print needs: VISUALIZAR loads
// the month into dm_, then TImprimeBalancete prints what is loaded. The PDF lies in a temporary
// directory that goes away with the test.
class Impressao : public BalanceteFixture {
 protected:
  void SetUp() override {
    // Comes first because it creates the database and the connection that plano() and the inserts
    // use.
    BalanceteFixture::SetUp();
    plano();
    sql(
        QStringLiteral("INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CLNT1, ENDERE, CGC) VALUES (0, 1, 'SP', "
                       "'2025', 'MUNICIPIO DE TESTE', 'RUA UM, 10', '12.345.678/0001-90')"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'INSTITUTO', 8)"));
    // Both entities get the same balances in January and in months 14 and 15. Each pair cancels
    // out (100 and -100 at the start, 70 and -70 at the end), so the totals balance, and a
    // consolidated amount is exactly twice that of one entity.
    for (int mes : {1, 14, 15}) {
      for (int ug : {1, 2}) {
        saldo(mes, ug, QStringLiteral("111"), QStringLiteral("F"), 100, 0, 30);
        saldo(mes, ug, QStringLiteral("211"), QStringLiteral("P"), -100, 30, 0);
      }
    }
    pdf_ = dir_.filePath(QStringLiteral("balancete.pdf"));
  }
  // Views the month and prints it with the state and year of the client.
  QString imprime(const QString& est, int ano, int tipo, int mes,
                  const QString& entidade = QStringLiteral("1"), const QString& filtro = {}) {
    // Only the state and the year change; the connection, the levels and the code length stay as
    // the base fixture set them. The new context must be in place before the view.
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = est;
    ctx.Cliente.MEXER = ano;
    dm_.setContexto(ctx);
    // Type 0 is the isolated trial balance of one entity. Any other type is viewed for entity "0"
    // and printed with an empty EDITEMPRESA.
    const bool isolado = tipo == 0;
    EXPECT_TRUE(dm_.VISUALIZAR(isolado ? entidade : QStringLiteral("0"), mes, tipo, false, QString(), isolado,
                               false));
    // A check may still be at work after the view; the print starts only when it has ended.
    dm_.AguardaVerificacao();
    TImprimeBalancete imp(dm_);
    imp.ArquivoPDF = pdf_;
    TPedidoImpressaoBalancete p;
    p.EDITEMPRESA = isolado ? entidade : QString();
    p.RzMesITEMINDEX = mes;
    // The month's text has to fit the index by hand, as the window would supply it. The last
    // branch serves month 15, so another month needs a branch of its own.
    p.RZMESTEXT = mes == 1    ? QStringLiteral("Janeiro")
                  : mes == 14 ? QStringLiteral("14º Mês - Encerramento Final")
                              : QStringLiteral("Acumulado do Ano");
    p.COMBOTIPOITEMINDEX = tipo;
    p.COMBOTIPOTEXT = isolado ? QStringLiteral("BALANCETE-ISOLADO") : QStringLiteral("BALANCETE-CONSOLIDADO");
    p.PAINELEMPRESAVISIBLE = isolado;
    p.LABELEMPRESACaption = isolado ? QStringLiteral("PREFEITURA") : QStringLiteral("MUNICIPIO DE TESTE");
    p.EDFILTRACONTATEXT = filtro;
    EXPECT_TRUE(imp.IMPRIMIR_BALANCETE(p));
    return TextoPdf(pdf_);
  }
  // Views January of the type and gives the window's choices for it.
  TPedidoImpressaoBalancete pedidoJaneiro(int tipo) {
    // Unlike imprime(), this leaves the state and the year of the context alone and does not
    // print. A test that needs Piauí sets the context before calling it, and can attach its hooks
    // before the print.
    const bool isolado = tipo == 0;
    EXPECT_TRUE(dm_.VISUALIZAR(isolado ? QStringLiteral("1") : QStringLiteral("0"), 1, tipo, false, QString(),
                               isolado, false));
    dm_.AguardaVerificacao();
    TPedidoImpressaoBalancete p;
    p.EDITEMPRESA = isolado ? QStringLiteral("1") : QString();
    p.RzMesITEMINDEX = 1;
    p.RZMESTEXT = QStringLiteral("Janeiro");
    p.COMBOTIPOITEMINDEX = tipo;
    p.COMBOTIPOTEXT = isolado ? QStringLiteral("BALANCETE-ISOLADO") : QStringLiteral("BALANCETE-CONSOLIDADO");
    p.PAINELEMPRESAVISIBLE = isolado;
    p.LABELEMPRESACaption = QStringLiteral("PREFEITURA");
    return p;
  }
  QTemporaryDir dir_;
  QString pdf_;
};

TEST_F(Impressao, IsoladoComValoresTotaisECabecalho) {
  const QString t = imprime(QStringLiteral("SP"), 2025, 0, 1);
  EXPECT_TRUE(t.contains(QStringLiteral("MUNICIPIO DE TESTE"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Exercício: 2025")));
  EXPECT_FALSE(LinhaCom(t, QStringLiteral("BALANCETE-ISOLADO")).isEmpty());
  // LinhaCom gives the whole line that holds the mark, so the comparison also fails on any extra
  // text in that line.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("(UG:")), QStringLiteral("PREFEITURA (UG:1)"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Janeiro")), QStringLiteral("Janeiro"));
  // 111: 100 - 30 = 70; 211 (credit nature): (100) + 30 = (70).
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("CONTA 111")).endsWith(QStringLiteral("100,00 0,00 30,00 70,00")))
      << t.toStdString();
  EXPECT_TRUE(
      LinhaCom(t, QStringLiteral("CONTA 211")).endsWith(QStringLiteral("(100,00) 30,00 0,00 (70,00)")));
  // Opening 100 - 100 = 0, debits 30 from 211, credits 30 from 111, closing 70 - 70 = 0.
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("TOTAIS")).endsWith(QStringLiteral("0,00 30,00 30,00 0,00")));
}

TEST_F(Impressao, FiltroDeContaOmiteOsTotais) {
  // The last argument goes only into the print request. The view itself was loaded without an
  // account prefix, so the missing totals are the work of the print.
  const QString t = imprime(QStringLiteral("SP"), 2025, 0, 1, QStringLiteral("1"), QStringLiteral("1"));
  EXPECT_FALSE(t.contains(QStringLiteral("TOTAIS")));
}

TEST_F(Impressao, TitulosPorEstadoEMes) {
  struct Caso {
    const char* est;
    int ano, tipo, mes;
    const char* entidade;
    const char* marca;
    const char* linha;  // the whole line (blanks collapsed) holding the mark
  };
  // Rows that differ in one input show what decides the title: the year picks the norm quoted for
  // Piauí, and the entity picks the wording of the date in month 15. In month 14 entity 2 prints
  // "1º Semestre" although the request's text speaks of the 14th month.
  const Caso casos[] = {
      {"BA", 2025, 0, 1, "1", "DCR", "Demonstrativo de Contas do Razão - DCR"},
      {"BA", 2025, 2, 1, "1", "DCR", "Demonstrativo de Contas do Razão - DCR"},
      {"PI", 2024, 0, 1, "1", "Anexos", "Anexos - Instrução Normativa nº 05/2023"},
      {"PI", 2008, 0, 1, "1", "Anexos", "Anexos - Resolução nº 1.605/2007"},
      {"PI", 2024, 0, 1, "1", "ISOLADO", "BALANCETE-ISOLADO - PREFEITURA"},
      {"PI", 2024, 0, 1, "1", "ANALÍTICO", "DEMONSTRATIVO ANALÍTICO"},
      {"SP", 2025, 0, 14, "2", "Semestre", "1º Semestre"},
      {"SP", 2025, 0, 15, "2", "Acumulado", "Acumulado do Ano(30/06/2025)"},
      {"SP", 2025, 0, 15, "1", "Acumulado", "Acumulado do Ano até 30/06/2025"},
  };
  // The closing date printed by the month 15 titles is the one stored here, so the row has to
  // exist before the first print.
  sql(QStringLiteral("INSERT INTO FINAL (DATA) VALUES ('30/06/2025')"));
  for (const Caso& c : casos) {
    const QString t =
        imprime(QString::fromLatin1(c.est), c.ano, c.tipo, c.mes, QString::fromLatin1(c.entidade));
    EXPECT_EQ(LinhaCom(t, QString::fromUtf8(c.marca)), QString::fromUtf8(c.linha)) << c.est << ' ' << c.ano;
  }
  // Outside Piauí the resolution labels are not printed.
  EXPECT_FALSE(imprime(QStringLiteral("SP"), 2024, 0, 1).contains(QStringLiteral("Anexos -")));
}

TEST_F(Impressao, RecusasAntesDeVisualizar) {
  TImprimeBalancete imp(dm_);
  imp.ArquivoPDF = pdf_;
  TPedidoImpressaoBalancete p;
  p.EDITEMPRESA = QStringLiteral("1");
  p.PAINELEMPRESAVISIBLE = true;
  // Nothing has been viewed yet, so both prints must refuse even though the request names an
  // entity.
  EXPECT_FALSE(imp.IMPRIMIR_BALANCETE(p));
  EXPECT_FALSE(imp.IMPRIMIR_BALANCETE_PE_ANX7(p));
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 1, 0, false, QString(), true, false));
  dm_.AguardaVerificacao();
  // The request now names an entity other than the one viewed. The loaded rows would belong to
  // entity 1 under the heading of entity 2.
  p.EDITEMPRESA = QStringLiteral("2");
  // Drops the messages of the first two refusals, so that the comparison below sees only the one
  // about the changed entity.
  msgs_.clear();
  EXPECT_FALSE(imp.IMPRIMIR_BALANCETE(p));
  EXPECT_EQ(msgs_.texts(), QStringList{QStringLiteral("<p>Com a troca da <em>Entidade</em>, clique em "
                                                      "<b>[Visualizar]</b> antes<br/>de continuar com a "
                                                      "impressão!</p>")});
  // None of the three refusals may leave a file behind, not even an empty one.
  EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(Impressao, AnexoPEConsolidadoSoLinhasUG0PorExercicio) {
  struct Caso {
    int ano;
    const char* anexo;
    const char* rotulo;  // empty before 2023
  };
  const Caso casos[] = {
      {2022, "ANEXO TC-190", ""}, {2024, "ANEXO TC-269", "ANEXO XV"}, {2025, "ANEXO TC-300", "ANEXO VI"}};
  for (const Caso& c : casos) {
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = QStringLiteral("PE");
    ctx.Cliente.MEXER = c.ano;
    dm_.setContexto(ctx);
    // Entity "0", month 15, type 2: the consolidated view of the year. It also loads the lines of
    // each entity, which the annex has to leave out.
    ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("0"), 15, 2, false, QString(), false, false));
    dm_.AguardaVerificacao();
    TImprimeBalancete imp(dm_);
    imp.ArquivoPDF = pdf_;
    TPedidoImpressaoBalancete p;
    p.RzMesITEMINDEX = 15;
    p.COMBOTIPOITEMINDEX = 2;
    p.LABELEMPRESACaption = QStringLiteral("MUNICIPIO DE TESTE");
    ASSERT_TRUE(imp.IMPRIMIR_BALANCETE_PE_ANX7(p));
    const QString t = TextoPdf(pdf_);
    EXPECT_TRUE(t.contains(QStringLiteral("BALANCETE DE VERIFICAÇÃO ANUAL DE FINAL DE EXERCÍCIO")));
    EXPECT_TRUE(t.contains(QString::fromLatin1(c.anexo))) << c.ano;
    // An empty string has its end mark as first character, so this is false for 2022, where
    // neither label may appear.
    if (c.rotulo[0])
      EXPECT_TRUE(t.contains(QString::fromLatin1(c.rotulo))) << c.ano;
    else
      EXPECT_FALSE(t.contains(QStringLiteral("ANEXO VI")) || t.contains(QStringLiteral("ANEXO XV"))) << c.ano;
    EXPECT_TRUE(t.contains(QStringLiteral("MUNICIPIO DE TESTE")));
    // Only the consolidated lines: 111 = 2 x 70 debit, 211 = 2 x 70 credit,
    // without signs, in the debit and credit columns.
    EXPECT_TRUE(LinhaCom(t, QStringLiteral("CONTA 111"))
                    .endsWith(QStringLiteral("200,00 0,00 0,00 60,00 140,00 0,00")))
        << t.toStdString();
    EXPECT_TRUE(LinhaCom(t, QStringLiteral("CONTA 211"))
                    .endsWith(QStringLiteral("0,00 200,00 60,00 0,00 0,00 140,00")));
    // The totals prove that the entities' own lines were skipped: with them each amount would be
    // counted twice, 400 instead of 200 in the opening columns.
    EXPECT_TRUE(LinhaCom(t, QStringLiteral("TOTAL"))
                    .endsWith(QStringLiteral("200,00 200,00 60,00 60,00 140,00 140,00")));
  }
}

TEST_F(Impressao, Anexo35RegravaSoAEntidade) {
  saldo(15, 1, QStringLiteral("112"), QStringLiteral("P"), 0, 0, 0);  // all zero: no line
  // The document store is replaced by three functions over files in the temporary directory, so
  // each write can be read back and counted.
  TArmazemDocumentos a;
  QStringList indices;  // the index each write keeps the document in
  a.Existe = [this](const QString& n) { return QFile::exists(dir_.filePath(n)); };
  a.Carrega = [this](TClientDataSet& c, const QString& n) { c.LoadFromFile(dir_.filePath(n)); };
  a.Grava = [this, &indices](TClientDataSet& c, const QString& n) {
    // Noted before saving: this is the index that is active at the moment the document is handed
    // over.
    indices << c.IndexName();
    c.SaveToFile(dir_.filePath(n));
    return true;
  };
  // Reads the file afresh, so it sees what was saved and not what is still in memory. Each record
  // becomes one line of text, and the lines are sorted because the order of the records is not
  // what the test is about.
  auto linhas = [&]() {
    TClientDataSet c{TClientDataSet::Kind::Plain};
    c.LoadFromFile(dir_.filePath(QStringLiteral("BG_XML_35.XML")));
    QStringList r;
    for (c.First(); !c.Eof(); c.Next()) {
      QStringList v;
      for (const char* f :
           {"ENTIDADE", "LINHA_NUMERO", "LINHA_CODIGO", "LINHA_SALDO_ANTERIOR_DEVEDOR",
            "LINHA_SALDO_ANTERIOR_CREDOR", "LINHA_MOVIMENTO_DEVEDOR", "LINHA_MOVIMENTO_CREDOR",
            "LINHA_SALDO_FINAL_DEVEDOR", "LINHA_SALDO_FINAL_CREDOR"})
        v << c.FieldByName(QString::fromLatin1(f)).AsString();
      r << v.join(u' ');
    }
    r.sort();
    return r;
  };
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("0"), 15, 2, false, QString(), false, false));
  dm_.AguardaVerificacao();
  // An empty entity stands for the consolidation, which is stored as ENTIDADE 0. The writes for
  // entity 1 that follow must leave these lines in place.
  ASSERT_TRUE(GravaAnexo35(dm_, QString(), a));
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 15, 0, false, QString(), true, false));
  dm_.AguardaVerificacao();
  ASSERT_TRUE(GravaAnexo35(dm_, QStringLiteral("1"), a));
  ASSERT_TRUE(GravaAnexo35(dm_, QStringLiteral("1"), a));  // twice: one set of lines
  // Entity, line number, account, then debit and credit for the opening, the movement and the
  // closing. Account 111 of the consolidation opens with 2 x 100 = 200, has 2 x 30 = 60 in credits
  // and closes with 140. Numbering starts again at 1 for each entity, and account 112, all zero,
  // has no line.
  const QStringList esperado = {"0 1 111 200 0 0 60 140 0", "0 2 211 0 200 60 0 0 140",
                                "1 1 111 100 0 0 30 70 0", "1 2 211 0 100 30 0 0 70"};
  EXPECT_EQ(linhas(), esperado);
  // Every write, the empty document of the first one too, keeps the index
  // "INDICE" on LINHA_NUMERO.
  EXPECT_EQ(indices, (QStringList{"INDICE", "INDICE", "INDICE", "INDICE"}));
}

// The current accounts of a detailed account: the creditors of 211 for the
// entities 1 and 2, printed under the account when the user asks for them.
class DetalheContaCorrente : public Impressao {
 protected:
  void SetUp() override {
    Impressao::SetUp();
    // Two settings work together here: the mark in the chart makes the account one with current
    // accounts, and the row in BALANCETE_DETALHA chooses it for the detail. Without the mark the
    // print does not even ask, as a later test shows.
    sql(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(3) CREDOR', TAG = 3 WHERE BALCO = '211'"));
    sql(QStringLiteral("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES ('211')"));
    // The type and number stored here are the ones fornecedor() writes into the journal; they are
    // what links a journal line to a creditor's name.
    sql(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, AUDESP_TIPO, AUDESP_NUMERO) VALUES (7, 'FORNECEDOR A', "
        "'02', '11111111000191')"));
    sql(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, NOME, AUDESP_TIPO, AUDESP_NUMERO) VALUES (8, 'FORNECEDOR B', "
        "'02', '22222222000191')"));
    // Entity 1: A owes 100.00 from the opening, is paid 30.00 in January,
    // and 50.00 more in February (outside the month); a closing entry of
    // kind 32 in January is outside the month's kinds. B gets 5.00 credit.
    fornecedor(1, QDate(2025, 1, 1), 1, "0", "100.00", "11111111000191");
    fornecedor(1, QDate(2025, 1, 10), 4, "30.00", "0", "11111111000191");
    fornecedor(1, QDate(2025, 1, 20), 32, "999.00", "0", "11111111000191");
    fornecedor(1, QDate(2025, 2, 3), 4, "50.00", "0", "11111111000191");
    fornecedor(1, QDate(2025, 1, 15), 4, "0", "5.00", "22222222000191");
    // Entity 2: A owes 40.00 from the opening.
    fornecedor(2, QDate(2025, 1, 1), 1, "0", "40.00", "11111111000191");
  }
  void fornecedor(int ug, const QDate& d, int ie, const char* deb, const char* cre, const char* ident) {
    lanc(ug, d, ie, QStringLiteral("211"), deb, cre);
    TFDQuery q(c_.get());
    // lanc() has no creditor columns, so the line is completed afterwards. pk_ still holds its
    // key, which means nothing may be inserted between the two steps.
    q.setSQL(
        QStringLiteral("UPDATE CONDIA_TCE SET FORN_TIPO = '02', FORN_IDENT = :I WHERE PK_CONDIA_TCE = :PK"));
    q.ParamByName(QStringLiteral("I")).setAsString(QString::fromLatin1(ident));
    q.ParamByName(QStringLiteral("PK")).setAsInteger(pk_);
    q.ExecSQL();
  }
  // Views January and prints it answering the detail question with `resposta`.
  bool imprimeJaneiro(int tipo, int resposta, QString* texto) {
    // The view comes before msgs_.clear(), so any box it shows is not counted among those of the
    // print.
    const TPedidoImpressaoBalancete p = pedidoJaneiro(tipo);
    TImprimeBalancete imp(dm_);
    imp.ArquivoPDF = pdf_;
    imp.ConfiguraDetalhe = [this] { ++configurou_; };
    msgs_.clear();
    // The answer has to be waiting before the print starts, because the question is asked in the
    // middle of it.
    msgs_.answer(resposta);
    const bool r = imp.IMPRIMIR_BALANCETE(p);
    // The text is read only after a successful print; a refused one may have left no file.
    if (texto && r) *texto = TextoPdf(pdf_);
    return r;
  }
  // Position of the first line holding the mark, or -1. The tests use it for the order of the
  // lines and not for their content.
  static int linha(const QString& t, const QString& marca) {
    const QStringList l = t.split(u'\n');
    for (int i = 0; i < l.size(); ++i)
      if (l[i].contains(marca)) return i;
    return -1;
  }
  int configurou_ = 0;
};

TEST_F(DetalheContaCorrente, SimListaOsCredoresSobAConta) {
  QString t;
  ASSERT_TRUE(imprimeJaneiro(0, mrYes, &t));
  ASSERT_EQ(msgs_.boxes().size(), 1);
  EXPECT_EQ(msgs_.boxes()[0].Caption, QStringLiteral("Imprimir?"));
  EXPECT_EQ(msgs_.boxes()[0].Text, QStringLiteral("Deseja detalhar \"Conta corrente\" no balancete?"));
  EXPECT_EQ(msgs_.boxes()[0].Buttons, mbYes | mbNo | mbCancel);
  // The third button is mbCancel under another caption, so choosing "&Configurar" comes back as
  // mrCancel. The print has to take that result as a request to configure.
  const std::vector<std::pair<TMsgDlgBtn, QString>> botoes = {{mbYes, QStringLiteral("&Sim")},
                                                              {mbNo, QStringLiteral("&Não")},
                                                              {mbCancel, QStringLiteral("&Configurar")}};
  EXPECT_EQ(msgs_.boxes()[0].ButtonCaptions, botoes);
  EXPECT_TRUE(dm_.FILTRAR_DETALHE);
  // Entity 1 only: A opens with (100.00), is paid 30.00 in January; B gets
  // 5.00 credit in January. Each line under 211, after its row.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("FORNECEDOR A")),
            QStringLiteral("FORNECEDOR A TP:02 11111111000191 (100,00) 30,00 0,00 (70,00)"))
      << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("FORNECEDOR B")),
            QStringLiteral("FORNECEDOR B TP:02 22222222000191 0,00 0,00 5,00 (5,00)"));
  const int conta = linha(t, QStringLiteral("CONTA 211"));
  // Also proves that 211 was found at all: a missing line gives -1, which is not greater than the
  // position of 111.
  EXPECT_GT(conta, linha(t, QStringLiteral("CONTA 111")));
  EXPECT_EQ(linha(t, QStringLiteral("FORNECEDOR A")), conta + 1);
  EXPECT_EQ(linha(t, QStringLiteral("FORNECEDOR B")), conta + 2);
}

// A bank account that the journal names by its number and check digit
// ("123" and "4", kept in DESCON as "123-4") is found in PI from 2017; in a
// state that joins by the reduced code alone, the line has no bank account.
TEST_F(DetalheContaCorrente, ContaBancariaPeloNumeroComDigitoNoPiaui) {
  sql(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = '(2) DOMICILIO', TAG = 2 WHERE BALCO = '111'"));
  sql(QStringLiteral("INSERT INTO BALANCETE_DETALHA (BALCO) VALUES ('111')"));
  sql(QStringLiteral(
      "INSERT INTO DESCON (PK_DESCON, CONTA, BANCO, AGENCIA, CONTAC, NOME_COMPLETO) VALUES (1, '123-4', "
      "'001', '0042', '123-4', 'MOVIMENTO')"));
  lanc(1, QDate(2025, 1, 12), 4, QStringLiteral("111"), "25.00", "0");
  // The number and the digit are stored apart, so neither column alone equals the "123-4" kept in
  // DESCON.
  sql(QStringLiteral("UPDATE CONDIA_TCE SET CONTA_XML = '123', DVCONTA_XML = '4' WHERE PK_CONDIA_TCE = ") +
      QString::number(pk_));
  // Set by hand because this test loads the current accounts directly, without the print and its
  // question.
  dm_.FILTRAR_DETALHE = true;
  // Loads the same journal as another state or year would see it, and keeps only the rows of 111,
  // since the creditors of 211 are loaded as well. The rows in dm_ are replaced by each successful
  // load, so the texts are copied out.
  auto correntes = [&](const char* est, int ano) {
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = QString::fromLatin1(est);
    ctx.Cliente.MEXER = ano;
    dm_.setContexto(ctx);
    EXPECT_TRUE(dm_.CARREGA_SQL_CREDOR(QStringLiteral("1"), 1, 0, false, QString(), QString()));
    QStringList r;
    for (const TContaCorrente& c : dm_.cdsCredor())
      if (c.BALCO == u"111") r << c.CORRENTE;
    return r;
  };
  EXPECT_EQ(correntes("PI", 2017), QStringList{QStringLiteral("BANCO:001 AG:0042 CONTA:123-4 (MOVIMENTO)")});
  EXPECT_TRUE(correntes("MG", 2017).isEmpty());
}

TEST_F(DetalheContaCorrente, ConsolidadoSomaAsEntidadesSoNaLinhaDoTotal) {
  QString t;
  ASSERT_TRUE(imprimeJaneiro(2, mrYes, &t));
  // A: (100.00) + (40.00) from the opening, 30.00 paid; listed once, under
  // the consolidated line of 211 (UG 0), not under the entities' lines.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("FORNECEDOR A")),
            QStringLiteral("FORNECEDOR A TP:02 11111111000191 (140,00) 30,00 0,00 (110,00)"))
      << t.toStdString();
  // One creditor of two entities makes one line with the summed amounts. The count also catches a
  // repeat under the line of entity 1 or 2, which the search for the first match would miss.
  EXPECT_EQ(t.count(QStringLiteral("FORNECEDOR A")), 1);
}

TEST_F(DetalheContaCorrente, NaoImprimeSemDetalheEConfigurarNaoImprime) {
  QString t;
  ASSERT_TRUE(imprimeJaneiro(0, mrNo, &t));
  // "No" also switches off the flag in dm_, so the choice outlasts this print; the question is
  // what sets it in both directions.
  EXPECT_FALSE(dm_.FILTRAR_DETALHE);
  EXPECT_TRUE(t.contains(QStringLiteral("CONTA 211")));
  EXPECT_FALSE(t.contains(QStringLiteral("FORNECEDOR")));
  // Removes the first print's file, so that the check at the end speaks for the second print
  // alone.
  QFile::remove(pdf_);
  // "&Configurar": the choice of the detailed accounts, no print, and the
  // detail on for the next print.
  EXPECT_FALSE(imprimeJaneiro(0, mrCancel, nullptr));
  // Exactly one call of the hook: the two prints share the counter, and "No" must not open the
  // configuration.
  EXPECT_EQ(configurou_, 1);
  EXPECT_TRUE(dm_.FILTRAR_DETALHE);
  EXPECT_FALSE(QFile::exists(pdf_));
}

TEST_F(DetalheContaCorrente, SemContaCorrenteNoPlanoNaoPergunta) {
  sql(QStringLiteral("UPDATE CONPLA_TCE SET ESPECIFIC = NULL"));
  QString t;
  ASSERT_TRUE(imprimeJaneiro(0, mrYes, &t));
  // The answer given to the recorder stays unused. A box here would mean that the print asked
  // about a detail it can't offer.
  EXPECT_TRUE(msgs_.boxes().isEmpty());
  EXPECT_FALSE(t.contains(QStringLiteral("FORNECEDOR")));
}

TEST_F(DetalheContaCorrente, PeriodosDosMesesDeEncerramento) {
  // Without a closing entry (kind 34) and with a balance on 82114..., the
  // closing months stop with their message; the rows read before stay.
  dm_.FILTRAR_DETALHE = true;
  // A January load first, so there are two known rows, A and B, that the failed load below must
  // leave untouched.
  ASSERT_TRUE(dm_.CARREGA_SQL_CREDOR(QStringLiteral("1"), 1, 0, false, QString(), QString()));
  ASSERT_EQ(dm_.cdsCredor().size(), 2u);
  conta(QStringLiteral("82114"), QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("P"),
        {QStringLiteral("82114")});
  // An ordinary line of kind 4 on the last day of the year gives the account a balance of 10.00
  // without closing it; the line of kind 34 further down closes it.
  lanc(1, QDate(2025, 12, 31), 4, QStringLiteral("82114"), "0", "10.00");
  msgs_.clear();
  EXPECT_FALSE(dm_.CARREGA_SQL_CREDOR(QStringLiteral("1"), 14, 0, false, QString(), QString()));
  EXPECT_EQ(msgs_.texts(), QStringList{QStringLiteral("Não foi encontrado nenhum lançamento de finalização! "
                                                      "Portanto não será possível calcular o balancete!")});
  EXPECT_EQ(dm_.cdsCredor().size(), 2u);
  // With the final closing on 31.12, month 14 reads up to 01.01 of the next
  // year with kinds up to 33: the kind-32 line of January counts, the
  // whole year is opening balance.
  lanc(1, QDate(2025, 12, 31), 34, QStringLiteral("82114"), "10.00", "0");
  ASSERT_TRUE(dm_.CARREGA_SQL_CREDOR(QStringLiteral("1"), 14, 0, false, QString(), QString()));
  ASSERT_EQ(dm_.cdsCredor().size(), 2u);
  const TContaCorrente& a = dm_.cdsCredor()[0];
  EXPECT_EQ(a.CORRENTE, QStringLiteral("FORNECEDOR A TP:02 11111111000191"));
  EXPECT_EQ(a.SALDO_INICIAL.toString(2), QStringLiteral("979.00"));  // -100 + 30 + 999 + 50
  // The whole sum lies in the opening balance, so the period itself has no debit and the closing
  // balance equals the opening one.
  EXPECT_TRUE(a.DEBIT.isZero());
  EXPECT_EQ(a.SALDO_FINAL.toString(2), QStringLiteral("979.00"));
  // An account prefix that leaves 211 out leaves no current account.
  ASSERT_TRUE(dm_.CARREGA_SQL_CREDOR(QStringLiteral("1"), 1, 0, false, QString(), QStringLiteral("1")));
  // A load that succeeds with nothing found empties the list, unlike the refused one above, which
  // kept the old rows.
  EXPECT_TRUE(dm_.cdsCredor().empty());
}

// The signature blocks and the portal around the print.
class ImpressaoGanchos : public Impressao {};

TEST_F(ImpressaoGanchos, AssinaturaDefinidaOuAJanelaESemAssinaturas) {
  QStringList chaves;
  int janelas = 0;
  bool definida = true;
  // Attaches the same hooks to each new printer. They refer to the local variables, so changing
  // `definida` between the prints changes the answer of the second one.
  auto prepara = [&](TImprimeBalancete& imp) {
    imp.ArquivoPDF = pdf_;
    imp.LeAssinaturas = [&](const QString& chave, std::array<TAssinaturaImpressao, 3>& b) {
      chaves << chave;
      // The block is filled in both runs; only the returned value tells whether it counts. With
      // false the name must stay off the paper although it was supplied.
      b[0] = {true, QStringLiteral("JOSE PREFEITO"), QStringLiteral("PREFEITO"),
              QStringLiteral("111.111.111-11")};
      return definida;
    };
    imp.DefineAssinaturas = [&] { ++janelas; };
  };
  {
    TImprimeBalancete imp(dm_);
    prepara(imp);
    ASSERT_TRUE(imp.IMPRIMIR_BALANCETE(pedidoJaneiro(0)));
    const QString t = TextoPdf(pdf_);
    EXPECT_TRUE(t.contains(QStringLiteral("JOSE PREFEITO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CPF: 111.111.111-11")));
    // The blocks are the reports' shared ones, fed by DBPAssinatura.
    EXPECT_NE(imp.Relatorio().namedPipeline(QString::fromLatin1(BandaAssinaturas::kPipeline)), nullptr);
    EXPECT_NE(imp.Relatorio().Summary.element(BandaAssinaturas::nomeNome(QStringLiteral("ESQUERDA"))),
              nullptr);
    EXPECT_EQ(janelas, 0);
  }
  // No definition for the consolidation ("0"): the signature window opens
  // and the report prints without signatures.
  definida = false;
  {
    // A new printer with its own report, so the signature band of the first print can't show up in
    // this one.
    TImprimeBalancete imp(dm_);
    prepara(imp);
    ASSERT_TRUE(imp.IMPRIMIR_BALANCETE(pedidoJaneiro(2)));
    const QString t = TextoPdf(pdf_);
    EXPECT_FALSE(t.contains(QStringLiteral("JOSE PREFEITO"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("CONTA 111")));
    EXPECT_EQ(janelas, 1);
  }
  // One lookup for each print. The consolidation asks under "0", although its request has an empty
  // EDITEMPRESA.
  EXPECT_EQ(chaves, (QStringList{QStringLiteral("1"), QStringLiteral("0")}));
}

TEST_F(ImpressaoGanchos, PublicacaoPorTipoEAnexo16DoPiaui) {
  struct Caso {
    int tipo;
    const char *entidade, *sigla, *titulo;
  };
  const Caso casos[] = {{0, "1", "BAL_VERIFIC", "-BALANCETE CONTA CONTABIL ISOLADO"},
                        {2, "", "BAL_VERIFIC_CONS", "-BALANCETE CONTA CONTABIL CONSOLIDADO"}};
  for (const Caso& c : casos) {
    TImprimeBalancete imp(dm_);
    imp.ArquivoPDF = pdf_;
    // Keeps what the hook receives, so that the fields and the report routine can be examined
    // after the print has returned.
    std::vector<TPublicacaoBalancete> publicados;
    imp.Publica = [&](const TPublicacaoBalancete& w) { publicados.push_back(w); };
    ASSERT_TRUE(imp.IMPRIMIR_BALANCETE(pedidoJaneiro(c.tipo)));
    ASSERT_EQ(publicados.size(), 1u);
    const TPublicacaoBalancete& w = publicados[0];
    EXPECT_EQ(w.ENTIDADE, QString::fromLatin1(c.entidade));
    EXPECT_EQ(w.SIGLA, QString::fromLatin1(c.sigla));
    EXPECT_EQ(w.SUBGRUPO, QStringLiteral("RELPRESTACAO"));
    EXPECT_EQ(w.TITULO, QString::fromLatin1(c.titulo));
    // The month's index in two digits, a hyphen and the month's text.
    EXPECT_EQ(w.PERIODO, QStringLiteral("01-Janeiro"));
    // The routine handed to the portal writes the printed report.
    const QString copia = dir_.filePath(QStringLiteral("portal.pdf"));
    // Called while `imp` still exists and with a path of its own, so the text read below can't
    // come from the file of the first print.
    ASSERT_TRUE(w.Relatorio(copia));
    EXPECT_TRUE(TextoPdf(copia).contains(QStringLiteral("CONTA 211")));
  }
  // Piauí: the court's copy under PORTAL/PI of the application folder, then
  // offered to the portal's accounts menu.
  TContextoBalancete ctx = dm_.Contexto();
  ctx.Cliente.EST = QStringLiteral("PI");
  dm_.setContexto(ctx);
  TImprimeBalancete imp(dm_);
  imp.ArquivoPDF = pdf_;
  // The test does not create this folder. The print has to make it, with PORTAL/PI below it,
  // before the copy can be written.
  const QString ap = dir_.filePath(QStringLiteral("app"));
  // The answer ends with a slash, as the caller appends the rest of the path directly; "AP" is the
  // only kind of folder asked for.
  imp.CaminhoBase = [&](const QString& tipo) {
    EXPECT_EQ(tipo, QStringLiteral("AP"));
    return ap + u'/';
  };
  QStringList tce;
  imp.PublicaTCE = [&](const QString& a, const QString& b, const QString& c, const QString& d,
                       const QString& e) {
    tce = {a, b, c, d, e};
  };
  ASSERT_TRUE(imp.IMPRIMIR_BALANCETE(pedidoJaneiro(0)));
  // The file's name ends with the first two letters of the month's text, "Ja" for "Janeiro".
  const QString arquivo = ap + QStringLiteral("/PORTAL/PI/TCEPI_ANX16_Ja.PDF");
  EXPECT_EQ(tce, (QStringList{QStringLiteral("RELPRESTACAO"), QStringLiteral("ANX16"),
                              QStringLiteral("TCE - Anexo 16 - Demonstrativo Analítico"),
                              QStringLiteral("Janeiro"), arquivo}));
  EXPECT_TRUE(TextoPdf(arquivo).contains(QStringLiteral("CONTA 111")));
}

TEST_F(ImpressaoGanchos, RelacaoDeInconsistencias) {
  TImprimeBalancete imp(dm_);
  imp.ArquivoPDF = pdf_;
  TPedidoImpressaoBalancete p = pedidoJaneiro(0);
  // One text with line breaks, an empty line among them; each part must come out as a separate
  // line in the PDF, which the checks by whole line below rely on.
  imp.IMPRIMIR_ERROS(p, QStringLiteral("01 - IMPEDITIVO\n-> SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO\n\n"
                                       "ALERTA DO KALO"));
  const QString t = TextoPdf(pdf_);
  EXPECT_TRUE(t.contains(QStringLiteral("MUNICIPIO DE TESTE"))) << t.toStdString();
  // "SP" is the state that SetUp stored in CADCLI; this test sets none in the context.
  EXPECT_TRUE(t.contains(QStringLiteral("UF: SP")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("ISOLADO")), QStringLiteral("BALANCETE-ISOLADO"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Janeiro")), QStringLiteral("Janeiro"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("(UG:")), QStringLiteral("PREFEITURA (UG:1)"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Relação")), QStringLiteral("Relação de inconsistências"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("->")),
            QStringLiteral("-> SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO"));
  EXPECT_FALSE(LinhaCom(t, QStringLiteral("ALERTA DO KALO")).isEmpty());
}

}  // namespace
