// The trial-balance print and the Pernambuco year-end annex, read back from
// the PDF: titles by state and exercise, amounts, totals, legend and the
// refusals before a view.
#include "balance/ImprimeBalancete.h"

#include <QTemporaryDir>

#include "core/data/ClientDataSet.h"

#include "tests/balance/BalanceteFixture.h"
#include "tests/balance/PdfTexto.h"

namespace {

class Impressao : public BalanceteFixture {
 protected:
  void SetUp() override {
    BalanceteFixture::SetUp();
    plano();
    sql(
        QStringLiteral("INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CLNT1, ENDERE, CGC) VALUES (0, 1, 'SP', "
                       "'2025', 'MUNICIPIO DE TESTE', 'RUA UM, 10', '12.345.678/0001-90')"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (1, 'PREFEITURA', 1)"));
    sql(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO) VALUES (2, 'INSTITUTO', 8)"));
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
    TContextoBalancete ctx = dm_.Contexto();
    ctx.Cliente.EST = est;
    ctx.Cliente.MEXER = ano;
    dm_.setContexto(ctx);
    const bool isolado = tipo == 0;
    EXPECT_TRUE(dm_.VISUALIZAR(isolado ? entidade : QStringLiteral("0"), mes, tipo, false, QString(), isolado,
                               false));
    dm_.AguardaVerificacao();
    TImprimeBalancete imp(dm_);
    imp.ArquivoPDF = pdf_;
    TPedidoImpressaoBalancete p;
    p.EDITEMPRESA = isolado ? entidade : QString();
    p.RzMesITEMINDEX = mes;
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
  QTemporaryDir dir_;
  QString pdf_;
};

TEST_F(Impressao, IsoladoComValoresTotaisECabecalho) {
  const QString t = imprime(QStringLiteral("SP"), 2025, 0, 1);
  EXPECT_TRUE(t.contains(QStringLiteral("MUNICIPIO DE TESTE"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Exercício: 2025")));
  EXPECT_FALSE(LinhaCom(t, QStringLiteral("BALANCETE-ISOLADO")).isEmpty());
  EXPECT_EQ(LinhaCom(t, QStringLiteral("(UG:")), QStringLiteral("PREFEITURA (UG:1)"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Janeiro")), QStringLiteral("Janeiro"));
  // 111: 100 - 30 = 70; 211 (credit nature): (100) + 30 = (70).
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("CONTA 111")).endsWith(QStringLiteral("100,00 0,00 30,00 70,00")))
      << t.toStdString();
  EXPECT_TRUE(
      LinhaCom(t, QStringLiteral("CONTA 211")).endsWith(QStringLiteral("(100,00) 30,00 0,00 (70,00)")));
  EXPECT_TRUE(LinhaCom(t, QStringLiteral("TOTAIS")).endsWith(QStringLiteral("0,00 30,00 30,00 0,00")));
}

TEST_F(Impressao, FiltroDeContaOmiteOsTotais) {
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
  EXPECT_FALSE(imp.IMPRIMIR_BALANCETE(p));
  EXPECT_FALSE(imp.IMPRIMIR_BALANCETE_PE_ANX7(p));
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 1, 0, false, QString(), true, false));
  dm_.AguardaVerificacao();
  p.EDITEMPRESA = QStringLiteral("2");
  msgs_.clear();
  EXPECT_FALSE(imp.IMPRIMIR_BALANCETE(p));
  EXPECT_EQ(msgs_.texts(), QStringList{QStringLiteral("<p>Com a troca da <em>Entidade</em>, clique em "
                                                      "<b>[Visualizar]</b> antes<br/>de continuar com a "
                                                      "impressão!</p>")});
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
    EXPECT_TRUE(LinhaCom(t, QStringLiteral("TOTAL"))
                    .endsWith(QStringLiteral("200,00 200,00 60,00 60,00 140,00 140,00")));
  }
}

TEST_F(Impressao, Anexo35RegravaSoAEntidade) {
  saldo(15, 1, QStringLiteral("112"), QStringLiteral("P"), 0, 0, 0);  // all zero: no line
  TArmazemDocumentos a;
  a.Existe = [this](const QString& n) { return QFile::exists(dir_.filePath(n)); };
  a.Carrega = [this](TClientDataSet& c, const QString& n) { c.LoadFromFile(dir_.filePath(n)); };
  a.Grava = [this](TClientDataSet& c, const QString& n) {
    c.SaveToFile(dir_.filePath(n));
    return true;
  };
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
  ASSERT_TRUE(GravaAnexo35(dm_, QString(), a));
  ASSERT_TRUE(dm_.VISUALIZAR(QStringLiteral("1"), 15, 0, false, QString(), true, false));
  dm_.AguardaVerificacao();
  ASSERT_TRUE(GravaAnexo35(dm_, QStringLiteral("1"), a));
  ASSERT_TRUE(GravaAnexo35(dm_, QStringLiteral("1"), a));  // twice: one set of lines
  const QStringList esperado = {"0 1 111 200 0 0 60 140 0", "0 2 211 0 200 60 0 0 140",
                                "1 1 111 100 0 0 30 70 0", "1 2 211 0 100 30 0 0 70"};
  EXPECT_EQ(linhas(), esperado);
}

}  // namespace
