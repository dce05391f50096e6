// The typed demonstratives: their documents typed through the entry window
// (per entity, the other entities' rows kept; "Cancelar" and an unconfirmed
// deletion leave the store alone), the court-ordered debts' balance load
// over a small journal, the budget law's percentages (one set for the client
// database, whatever the entity), and the prints that read the documents.
#include "reports/demonstrativos/UFrmDocumentoDigitado.h"
#include "reports/demonstrativos/UdmdPrecatoriosJudiciais.h"
#include "reports/demonstrativos/UdmdProgramacaoFinanceira.h"

#include "core/services/MessageService.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Documents are followed from the typing grid to the store and on to the printed report.
// TFrmDocumentoDigitado writes each document as one packet in XMLFORFILES, guardado reads that
// packet back without going through the window, and the report modules print from the same store.
// Typing has a fixed order: SetEntidade, show, Incluir or Alterar, the cells, then Confirmar,
// without which the typed cells are not stored. Most documents keep rows per entity, with EMPRESA
// 0 for the consolidated choice, while the budget law has one row shared by all.
class DocumentosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (2, 'CAMARA MUNICIPAL')"));
    // Used only by the print of the court-ordered debts, which needs an entity with nothing typed
    // before.
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (3, 'FUNDO DE PREVIDENCIA', 'T')"));
  }
  // The row must already exist, as setItem does not add one. The table owns the new item and
  // deletes the one it replaces.
  static void celula(TFrmDocumentoDigitado& j, int linha, int coluna, const char* texto) {
    j.GridResumo->setItem(linha, coluna, new QTableWidgetItem(QString::fromUtf8(texto)));
  }
  // Types one decree for an entity and confirms.
  void digitaDecreto(const char* entidade, const char* numero, const char* data) {
    TFrmDocumentoDigitado j(*dm, DocProgramacaoFinanceira(), pasta);
    j.SetEntidade(QString::fromLatin1(entidade));
    j.show();
    j.Incluir();
    // Incluir adds the new row at the end, so the last index is the one to type in, even when the
    // entity already has decrees.
    const int r = j.GridResumo->rowCount() - 1;
    celula(j, r, 1, numero);
    celula(j, r, 2, data);
    celula(j, r, 3, "2025");
    j.Confirmar();
    j.close();
  }
  // The stored document as the suite reads it: the client-dataset packet
  // of the store's row.
  std::vector<QVariantList> guardado(const TDescricaoDocumento& doc, const QStringList& campos) {
    // The store's key is the bare file name, without the folder.
    const QVariant blob = valor(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES WHERE NOMEARQUIVO = :P0"),
                                {QString::fromLatin1(doc.Arquivo)});
    TClientDataSet c(TClientDataSet::Kind::Plain);
    c.LoadFromXml(blob.toByteArray());
    std::vector<QVariantList> r;
    // Rows come back in stored order and fields in the order of campos. Tests compare the whole
    // vector, so a change in row order fails too.
    for (c.First(); !c.Eof(); c.Next()) {
      QVariantList l;
      for (const QString& f : campos) l << c.FieldByName(f).Value();
      r.push_back(l);
    }
    return r;
  }
  static TMemoryPipeline* semAssinaturas() { return nullptr; }
};

TEST_F(DocumentosTest, DecretosPorEntidadeNoFormatoDaSuite) {
  digitaDecreto("1", "12", "15/03/2025");
  EXPECT_EQ(mensagens.texts(), QStringList{TFrmDocumentoDigitado::MsgSalvo()});
  EXPECT_EQ(mensagens.boxes().front().Caption, QStringLiteral("Aviso"));
  // A new window is opened for each entity, so the rows typed earlier survive only if saving
  // merges them with the stored packet.
  digitaDecreto("2", "77", "01/02/2025");
  digitaDecreto("", "5", "10/01/2025");  // consolidated: EMPRESA 0
  const QStringList campos{QStringLiteral("EMPRESA"), QStringLiteral("DECRETONUM"), QStringLiteral("DTLAN"),
                           QStringLiteral("EXERCICIO")};
  // Typed text is converted on saving: "12" becomes a number and "15/03/2025" a date, while
  // EXERCICIO stays text.
  const std::vector<QVariantList> esperado{{1, 12, QDate(2025, 3, 15), QStringLiteral("2025")},
                                           {2, 77, QDate(2025, 2, 1), QStringLiteral("2025")},
                                           {0, 5, QDate(2025, 1, 10), QStringLiteral("2025")}};
  EXPECT_EQ(guardado(DocProgramacaoFinanceira(), campos), esperado);

  // Changing entity 2's decree leaves the others as they were.
  {
    TFrmDocumentoDigitado j(*dm, DocProgramacaoFinanceira(), pasta);
    j.SetEntidade(QStringLiteral("2"));
    j.show();
    // The store holds three rows, but the window shows only those of its entity. ASSERT guards
    // item(0, 2) below, which would be null in an empty grid.
    ASSERT_EQ(j.GridResumo->rowCount(), 1);
    EXPECT_EQ(j.GridResumo->item(0, 2)->text(), QStringLiteral("01/02/2025"));
    j.Alterar();
    // While a row is being changed, no new one can be added, and the closing button turns into
    // "Cancelar" until Confirmar ends the typing.
    EXPECT_FALSE(j.BtnIncluir->isEnabled());
    EXPECT_TRUE(j.btnok->isEnabled());
    EXPECT_EQ(j.btncancel->text(), QStringLiteral("Cancelar"));
    celula(j, 0, 1, "78");
    j.Confirmar();
    EXPECT_EQ(j.btncancel->text(), QStringLiteral("Fechar"));
    j.close();
  }
  // The changed row must keep its place between the other two, with only the number going from 77
  // to 78.
  EXPECT_EQ(guardado(DocProgramacaoFinanceira(), campos),
            (std::vector<QVariantList>{
                esperado[0], {2, 78, QDate(2025, 2, 1), QStringLiteral("2025")}, esperado[2]}));
}

TEST_F(DocumentosTest, CancelarEExcluirSemConfirmarNaoGravam) {
  digitaDecreto("1", "12", "15/03/2025");
  const QStringList campos{QStringLiteral("EMPRESA"), QStringLiteral("DECRETONUM")};
  {
    TFrmDocumentoDigitado j(*dm, DocProgramacaoFinanceira(), pasta);
    j.SetEntidade(QStringLiteral("1"));
    j.show();
    j.Alterar();
    celula(j, 0, 1, "99");
    // During typing, Fechar only drops the change: the window stays in use and the grid goes back
    // from 99 to the stored 12. The declarations' window differs, since there the same call
    // stores.
    j.Fechar();  // "Cancelar"
    EXPECT_FALSE(j.Editando());
    EXPECT_EQ(j.GridResumo->item(0, 1)->text(), QStringLiteral("12"));
    // Excluir works on the current row, so one has to be selected first.
    j.GridResumo->setCurrentCell(0, 0);
    j.Excluir();
    EXPECT_EQ(j.GridResumo->rowCount(), 0);
    // Now that typing has ended, this call really closes. The deletion was visible in the grid
    // only, so the stored decree must still be there below.
    j.Fechar();  // closes without storing the deletion
  }
  EXPECT_EQ(guardado(DocProgramacaoFinanceira(), campos), (std::vector<QVariantList>{{1, 12}}));
}

TEST_F(DocumentosTest, LeiOrcamentariaSemEntidade) {
  const QStringList campos{QStringLiteral("P_ANULACAO_DOTACAO"), QStringLiteral("P_SUPERAVIT"),
                           QStringLiteral("P_EXCESSO")};
  {
    TFrmDocumentoDigitado j(*dm, DocLeiOrcamentaria(), pasta);
    // An entity is passed on purpose: this document has to ignore it, which the hidden entity
    // label and the later reading under another choice confirm.
    j.SetEntidade(QStringLiteral("1"));
    j.show();
    // The first opening stores the empty document.
    EXPECT_TRUE(dm->XML_DB_EXISTE(QStringLiteral("CAD_LEI_ORCAMENTO_MAGO055.XML")));
    EXPECT_EQ(j.PnTitulo->text(), QStringLiteral("  DEMONSTRATIVO DA LEI ORÇAMENTÁRIA ANUAL"));
    // isVisibleTo reports the label's own state relative to the window, so it does not depend on
    // whether the window itself is on screen.
    EXPECT_FALSE(j.lblEnt->isVisibleTo(&j));
    ASSERT_EQ(j.GridResumo->columnCount(), 3);
    const char* const cabecas[] = {"% Anulação Parcial ou Total de Dotação", "% Superávit Financeiro",
                                   "% Excesso de Arrecadação"};
    for (int c = 0; c < 3; ++c)
      EXPECT_EQ(j.GridResumo->horizontalHeaderItem(c)->text(), QString::fromUtf8(cabecas[c]));
    EXPECT_EQ(j.GridResumo->rowCount(), 0);
    EXPECT_TRUE(j.BtnIncluir->isVisible());
    j.Incluir();
    // Numbers are typed in the Brazilian way, with a decimal comma and an optional thousands
    // point: "1.030,25" must be stored as 1030.25.
    celula(j, 0, 0, "10");
    celula(j, 0, 1, "20,5");
    celula(j, 0, 2, "1.030,25");
    j.Confirmar();
    EXPECT_EQ(mensagens.texts(), QStringList{TFrmDocumentoDigitado::MsgSalvo()});
    j.close();
  }
  const std::vector<QVariantList> esperado{
      {QVariant::fromValue(*Currency::fromString(QStringLiteral("10"))),
       QVariant::fromValue(*Currency::fromString(QStringLiteral("20.5"))),
       QVariant::fromValue(*Currency::fromString(QStringLiteral("1030.25")))}};
  EXPECT_EQ(guardado(DocLeiOrcamentaria(), campos), esperado);
  // Another entity, or the consolidated choice, sees and changes the same row.
  {
    TFrmDocumentoDigitado j(*dm, DocLeiOrcamentaria(), pasta);
    j.SetEntidade(QString());
    j.show();
    ASSERT_EQ(j.GridResumo->rowCount(), 1);
    // The grid shows two decimals and no thousands point, so the 20,5 and 1.030,25 typed above
    // come back as 20,50 and 1030,25.
    EXPECT_EQ(j.GridResumo->item(0, 1)->text(), QStringLiteral("20,50"));
    EXPECT_EQ(j.GridResumo->item(0, 2)->text(), QStringLiteral("1030,25"));
    j.Alterar();
    celula(j, 0, 1, "25");
    j.Confirmar();
    j.close();
  }
  const std::vector<QVariantList> lidos = guardado(DocLeiOrcamentaria(), campos);
  // One row proves that the consolidated choice changed the row typed under entity 1 and did not
  // add a second one. It also protects the indexing that follows.
  ASSERT_EQ(lidos.size(), 1u);
  EXPECT_EQ(lidos[0][1].value<Currency>(), *Currency::fromString(QStringLiteral("25")));
  EXPECT_EQ(lidos[0][0], esperado[0][0]);
}

TEST_F(DocumentosTest, PrecatoriosCarregamOBalanco) {
  // One journal line; the account, the date, the entity and IE each decide whether it enters the
  // balance.
  struct Linha {
    int ug;
    const char* conta;
    QDate data;
    int ie;
    const char* debito;
    const char* credito;
  };
  // For entity 1, food nature is 1000.00 - 100.00 = 900.00, credits less debits, and other nature
  // is 500.55. Each rejected line fails one condition only, so a wrong total tells which one was
  // missed: 960.00 would mean that the closing entry with IE 35 was counted.
  const Linha linhas[] = {
      {1, "211110401", {2025, 3, 1}, 5, "0", "1000.00"},  // food nature
      {1, "221210300", {2025, 4, 1}, 5, "100.00", "0"},   // food nature, a debit
      {1, "213110700", {2025, 5, 1}, 5, "0", "500.55"},   // other nature
      {1, "223110700", {2026, 1, 2}, 5, "0", "70.00"},    // after the period
      {1, "211110400", {2025, 6, 1}, 35, "0", "60.00"},   // a closing entry
      {1, "211110300", {2025, 6, 1}, 5, "0", "80.00"},    // not a court-ordered debt
      {2, "211110500", {2025, 6, 1}, 5, "0", "40.00"},    // another entity
  };
  for (const Linha& l : linhas)
    exec(QStringLiteral("INSERT INTO CONDIA_TCE (UG, BALCO, DATAE, IE, DEBIT, CREDI) "
                        "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
         {l.ug, QString::fromLatin1(l.conta), l.data, l.ie, QString::fromLatin1(l.debito),
          QString::fromLatin1(l.credito)});
  // The expected balances as the grid shows them. The consolidated 940,00 is 900,00 of entity 1
  // plus 40,00 of entity 2.
  struct Caso {
    const char* entidade;
    const char* alimentar;
    const char* naoAlimentar;
  };
  // Consolidated: the sum of every entity (not the journal lines of UG 0).
  for (const Caso& c :
       {Caso{"1", "900,00", "500,55"}, Caso{"2", "40,00", "0,00"}, Caso{"", "940,00", "500,55"}}) {
    // Names the entity in a failure message, which would otherwise not tell the three passes
    // apart.
    SCOPED_TRACE(c.entidade);
    mensagens.clear();
    TFrmDocumentoDigitado j(*dm, DocPrecatoriosJudiciais(), pasta);
    j.SetEntidade(QString::fromLatin1(c.entidade));
    // The load counts movements up to this date, which keeps the 70.00 of January 2026 out. It is
    // set before the window is shown.
    j.DataFinal = QStringLiteral("31.12.2025");
    j.show();
    // The two fixed rows of an entity without rows.
    ASSERT_EQ(j.GridResumo->rowCount(), 2);
    EXPECT_EQ(j.GridResumo->item(0, 0)->text(), QStringLiteral("Precatórios de Natureza Alimentar"));
    EXPECT_EQ(j.GridResumo->item(1, 0)->text(), QStringLiteral("Precatórios de Natureza Não Alimentar"));
    EXPECT_EQ(j.GridResumo->item(0, 1)->text(), QStringLiteral("0,00"));
    // Loading is possible only while typing, so the button must be disabled until Alterar.
    EXPECT_FALSE(j.btnCarregar->isEnabled());
    j.Alterar();
    celula(j, 0, 2, "123,45");  // typed: kept by the load
    // Answers the question that Carregar asks; with "no" the balances must stay at 0,00.
    mensagens.answer(mrNo);
    j.Carregar();
    EXPECT_EQ(j.GridResumo->item(0, 1)->text(), QStringLiteral("0,00"));
    mensagens.answer(mrYes);
    j.Carregar();
    EXPECT_EQ(j.GridResumo->item(0, 1)->text(), QString::fromLatin1(c.alimentar));
    EXPECT_EQ(j.GridResumo->item(1, 1)->text(), QString::fromLatin1(c.naoAlimentar));
    EXPECT_EQ(j.GridResumo->item(0, 2)->text(), QStringLiteral("123,45"));
    // Each Carregar asks once, but only the accepted one reports the load, hence two questions and
    // one confirmation.
    EXPECT_EQ(mensagens.texts(), (QStringList{TFrmDocumentoDigitado::PerguntaCarregar(),
                                              TFrmDocumentoDigitado::PerguntaCarregar(),
                                              TFrmDocumentoDigitado::MsgCarregado()}));
    j.Confirmar();
    j.close();
  }
  // Entity 1's rows: the loaded balances and the typed value.
  const char* const esperado[2][3] = {{"1", "900.00", "123.45"}, {"2", "500.55", "0"}};
  const std::vector<QVariantList> lidos =
      guardado(DocPrecatoriosJudiciais(), {QStringLiteral("EMPRESA"), QStringLiteral("CODIGO"),
                                           QStringLiteral("BAL_PAT"), QStringLiteral("CONF_RELAC")});
  // Three choices with two fixed rows each, stored one after the other, give six rows; entity 1
  // was typed first and holds the first two.
  ASSERT_EQ(lidos.size(), 6u);
  // Compares CODIGO, BAL_PAT and CONF_RELAC. The second row got no typed value, so its CONF_RELAC
  // must be stored as 0.
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(lidos[i][0].toInt(), 1);
    EXPECT_EQ(lidos[i][1].toInt(), QString::fromLatin1(esperado[i][0]).toInt());
    EXPECT_EQ(lidos[i][2].value<Currency>(), *Currency::fromString(QString::fromLatin1(esperado[i][1])));
    EXPECT_EQ(lidos[i][3].value<Currency>(), *Currency::fromString(QString::fromLatin1(esperado[i][2])));
  }
}

TEST_F(DocumentosTest, ImpressaoDosPrecatorios) {
  TdmdPrecatoriosJudiciais m(*dm, nullptr);
  m.PastaDados = pasta;
  m.FiltroTela.Entidade = QStringLiteral("3");
  m.FiltroTela.DataFinal = QStringLiteral("31.12.2025");
  m.ArquivoPDF = pasta + QStringLiteral("precatorios.pdf");
  // No document exists yet for these debts, so the print must end in the message and write no
  // file.
  m.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{TdmdPrecatoriosJudiciais::MsgSemDocumento()});
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  {
    TFrmDocumentoDigitado j(*dm, DocPrecatoriosJudiciais(), pasta);
    j.SetEntidade(QStringLiteral("3"));
    j.show();
    j.Alterar();
    // Only one cell is typed in each row. The other one must print as 0,00 and not as a blank.
    celula(j, 0, 1, "1.500,00");
    celula(j, 1, 2, "20,10");
    j.Confirmar();
    j.close();
  }
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DOS PRECATÓRIOS JUDICIAIS"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("FUNDO DE PREVIDENCIA")));
  EXPECT_TRUE(t.contains(QStringLiteral("VALOR BALANÇO PATRIMONIAL")));
  // "Natureza Alimentar" does not match the row "Natureza Não Alimentar", so the search finds only
  // the first line.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Natureza Alimentar")),
            QStringLiteral("Precatórios de Natureza Alimentar 1.500,00 0,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Não Alimentar")),
            QStringLiteral("Precatórios de Natureza Não Alimentar 0,00 20,10"));
  // Typed for entity 3 only and printed consolidated: no detail line.
  m.FiltroTela.Entidade.clear();
  m.FiltroTela.LblCons = true;
  // A document exists now, so the print goes ahead without warning, but entity 3's rows are not
  // summed into the consolidated choice. The decrees behave differently: their consolidated print
  // gathers every entity.
  m.Imprimir();
  const QString c = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(c.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_FALSE(c.contains(QStringLiteral("Natureza Alimentar")));
}

TEST_F(DocumentosTest, ImpressaoDosDecretos) {
  TdmdProgramacaoFinanceira m(*dm, nullptr);
  m.PastaDados = pasta;
  m.FiltroTela.Entidade = QStringLiteral("1");
  m.FiltroTela.DataFinal = QStringLiteral("31.12.2025");
  m.ArquivoPDF = pasta + QStringLiteral("programacao.pdf");
  // First print before any typing: the empty document is stored.
  m.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Efetue e digitação do anexo!")});
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  // The name is given here with its folder, while the budget law's check uses the bare name; both
  // must find the stored document.
  EXPECT_TRUE(dm->XML_DB_EXISTE(pasta + QString::fromLatin1(DocProgramacaoFinanceira().Arquivo)));
  digitaDecreto("1", "12", "15/03/2025");
  digitaDecreto("2", "77", "01/02/2025");
  // The module that refused to print before is used again, so it has to read the store anew on
  // each print.
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DA PROGRAMAÇÃO FINANCEIRA"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("PROGRAMAÇÃO FINANCEIRA DE DESEMBOLSO")));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Nº do Decreto")),
            QStringLiteral("Nº do Decreto: 12 Data do Decreto: 15/03/2025 Exercício: 2025"));
  // Entity 2's decree is in the same stored document, so its number would appear here if the rows
  // were not filtered by entity.
  EXPECT_FALSE(t.contains(QStringLiteral("77")));
  // Consolidated: the decrees of every entity.
  m.FiltroTela.Entidade.clear();
  // Clearing the entity is enough to get the decrees of both entities; LblCons is not set here.
  m.Imprimir();
  const QString c = TextoPdf(m.ArquivoPDF);
  EXPECT_EQ(LinhaCom(c, QStringLiteral("15/03/2025")),
            QStringLiteral("Nº do Decreto: 12 Data do Decreto: 15/03/2025 Exercício: 2025"));
  EXPECT_EQ(LinhaCom(c, QStringLiteral("01/02/2025")),
            QStringLiteral("Nº do Decreto: 77 Data do Decreto: 01/02/2025 Exercício: 2025"));

  TdmDecretoQDD q(*dm, nullptr);
  q.PastaDados = pasta;
  q.FiltroTela = m.FiltroTela;
  q.ArquivoPDF = pasta + QStringLiteral("qdd.pdf");
  mensagens.clear();
  // This report has its own document. The decrees typed above must not count for it, so it still
  // asks for the typing.
  q.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Efetue a digitação do anexo!")});
}

}  // namespace
