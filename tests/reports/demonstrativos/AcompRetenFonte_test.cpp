// The withholdings by source demonstrative on two entities: what was
// withheld into a sheet (the collected revenue), what was paid out of it and
// the journal's own entries (two equal ones count twice), outside the
// exercise and past the date left out, the sheets of the accounts 3211 and
// 3237 only through the journal; the opening balances per entity and per
// entity's sheet; the scopes, the chosen sheets, the input errors and the
// printed page.
#include "reports/demonstrativos/UAcompRetenFonte.h"
#include "reports/demonstrativos/UdmAcompRetenFonte.h"
#include "reports/demonstrativos/UEscopoEntidades.h"

#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include "core/ui/TEvDateEdit.h"

namespace {

// Builds withholdings, payments and journal entries for two entities and checks how the
// demonstrative groups and adds them, from the rows in memory to the printed page and the window.
// SetUp stores the data; filtro and completo build the options; Le reads the rows without
// printing, and Imprimir goes on to the PDF. Rows are flattened to text by linhas and compared
// with expected lines joined by juntas. The date of 30/11/2025 set by filtro is what splits the
// data into counted and left out, so the stored dates and that date must be changed together.
class AcompRetenFonteTest : public RelatoriosTest {
 protected:
  // The expected figures in all the tests come from this one set of data, including the window's
  // total at the end.
  void SetUp() override {
    RelatoriosTest::SetUp();
    // Receipts and payments reach a withholding sheet through the FICHA_EXTRA of their own sheet.
    // Both commitments have two parts, with the payment on part 2, so a join by PKEMP alone would
    // count the 60 and the 20 twice. Group 10 holds entity 2 alone and group 20 holds none.
    const char* const comandos[] = {
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (1, 'PREFEITURA', 'T')",
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CAMARA', 'T')",
        "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (10, 'SO A CAMARA')",
        "INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (20, 'VAZIO')",
        "INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (10, 2)",
        "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0001', 'RECURSOS ORDINARIOS')",
        "INSERT INTO FONCODIGO (FONCODIGO, FONCODIGODESC) VALUES ('0002', 'FUNDEB')",
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, CONTAC, NOME_COMPLETO) VALUES (1, 'C1', 1, '1234-5', "
        "'BANCO A MOVIMENTO')",
        "INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA, CONTAC, NOME_COMPLETO) VALUES (2, 'C2', 2, '999-9', "
        "'BANCO B CAMARA')",
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, FK_DESCON, CONTA, CONTAD, FONCODIGO) VALUES (1, 1, "
        "'C1', 1, "
        "'0001')",
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, FK_DESCON, CONTA, CONTAD, FONCODIGO) VALUES (2, 1, "
        "'C1', 2, "
        "'0002')",
        "INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, FK_DESCON, CONTA, CONTAD, FONCODIGO) VALUES (3, 2, "
        "'C2', 1, "
        "'0001')",
        // Sheet 500 of both entities (the same court account); sheet 600 of
        // an account 3211.
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE) VALUES (1, 500, 1, 'INSS "
        "RETIDO', "
        "'2188101', '2188101010000')",
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE) VALUES (2, 500, 2, 'INSS "
        "DA "
        "CAMARA', '2188101', '2188101010000')",
        "INSERT INTO EXTRA (PK_EXTRA, EXTRA, EMPRESA, DESCRICAO, BALCO, BALCO_TCE) VALUES (3, 600, 1, "
        "'RESTOS', "
        "'32110100', '2188201000000')",
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FICHA_EXTRA) VALUES (1, 1, 1, 500)",
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FICHA_EXTRA) VALUES (2, 2, 2, 500)",
        "INSERT INTO RECDIS (PK_RECDIS, FICHA, EMPRESA, FICHA_EXTRA) VALUES (3, 3, 1, 600)",
        // Payments: entity 1 from C1 source 0001, entity 2 from C2.
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FICHA_EXTRA) VALUES (11, 11, 1, 500)",
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, FICHA_EXTRA) VALUES (12, 12, 2, 500)",
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA) VALUES (1, 1, 11)",
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA) VALUES (2, 2, 12)",
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (1, 1, 1, 1)",
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (2, 1, 2, 1)",
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (3, 2, 1, 1)",
        "INSERT INTO DESSUB (PK_DESSUB, PKEMP, NUMSUB, NUMLIQ) VALUES (4, 2, 2, 1)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (1, "
        "1, 1, 2, "
        "'C1', 1, '2025-05-20', 60.00)",
        "INSERT INTO RATEIO_PAGAMENTO (ID, EMPRESA, PKEMP, NUMSUB, CONTA, CONTAD, DTLAN, VALOR) VALUES (2, "
        "2, 2, 2, "
        "'C2', 1, '2025-07-01', 20.00)",
    };
    for (const char* c : comandos) exec(QString::fromUtf8(c));
    struct Receita {
      int ficha;
      const char* conta;
      int contad;
      QDate data;
      const char* valor;
    };
    // Account C1 has two details with different sources, so entity 1 gets 100 + 50 = 150 under
    // 0001 and 30 under 0002. Entity 2 gets 70. The 40 goes to sheet 600 and must not count as
    // collected revenue.
    const Receita receitas[] = {
        {1, "C1", 1, {2025, 3, 10}, "100.00"},  {1, "C1", 1, {2025, 4, 10}, "50.00"},
        {1, "C1", 2, {2025, 5, 10}, "30.00"},   {2, "C2", 1, {2025, 6, 10}, "70.00"},
        {1, "C1", 1, {2024, 12, 31}, "999.00"},  // the year before
        {1, "C1", 1, {2025, 12, 5}, "888.00"},   // past the date
        {3, "C1", 1, {2025, 3, 1}, "40.00"},     // sheet of an account 3211
    };
    // The same counter goes on into the journal loop below, where the keys carry on from 8; the
    // two tables are separate, so the gap does no harm.
    int pk = 0;
    for (const Receita& r : receitas)
      exec(QStringLiteral("INSERT INTO RECEIT (PK_RECEIT, FICHA, CONTA, CONTAD, DTLAN, VAREC) "
                          "VALUES (:P0, :P1, :P2, :P3, :P4, :P5)"),
           {++pk, r.ficha, QString::fromLatin1(r.conta), r.contad, r.data, QString::fromLatin1(r.valor)});
    struct Diario {
      // ie tells the kind of entry: 10 is a journal entry, 1 an opening balance. A ficha of 0 is
      // stored as NULL, since opening entries belong to a court account and to no sheet.
      int ug, ie, ficha;
      const char* balco;
      QDate data;
      const char* credito;
      const char* debito;
    };
    // The journal gives sheet 500 two times 25, that is 50, and sheet 600 gets 15. Opening
    // balances are credit less debit: 200 and 5 for entity 1, 80 - 10 = 70 for entity 2.
    const Diario diario[] = {
        {1, 10, 500, "2188101010000", {2025, 8, 1}, "25.00", "0"},  // two equal entries
        {1, 10, 500, "2188101010000", {2025, 8, 1}, "25.00", "0"},
        {1, 10, 600, "2188201000000", {2025, 8, 2}, "15.00", "0"},    // the 3211 sheet
        {1, 5, 500, "2188101010000", {2025, 8, 3}, "33.00", "0"},     // not a journal entry
        {1, 10, 500, "2188101010000", {2025, 12, 10}, "44.00", "0"},  // past the date
        {1, 1, 0, "2188101010000", {2025, 1, 1}, "200.00", "0"},      // opening entries
        {2, 1, 0, "2188101010000", {2025, 1, 1}, "80.00", "10.00"},
        {1, 1, 0, "2188201000000", {2025, 1, 1}, "5.00", "0"},
    };
    for (const Diario& d : diario)
      exec(QStringLiteral(
               "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, IE, FICHA_DES, BALCO, DATAE, CREDI, DEBIT) "
               "VALUES (:P0, :P1, :P2, :P3, :P4, :P5, :P6, :P7)"),
           {++pk, d.ug, d.ie, d.ficha ? QVariant(d.ficha) : QVariant(), QString::fromLatin1(d.balco), d.data,
            QString::fromLatin1(d.credito), QString::fromLatin1(d.debito)});
  }
  // Scope 0 is all entities, 1 a single entity and 2 a group; the code for the scope in use goes
  // in the matching argument. Journal entries and opening balances stay off unless a test turns
  // them on.
  static TFiltroRetencoes filtro(int escopo, const char* entidade = "", const char* grupo = "") {
    TFiltroRetencoes f;
    f._rentidade = escopo;
    f._editempresa = QString::fromLatin1(entidade);
    f._edgrupo = QString::fromLatin1(grupo);
    f._DataFinal = QStringLiteral("30/11/2025");
    return f;
  }
  // All entities with both options on, the fullest form of the report.
  static TFiltroRetencoes completo() {
    TFiltroRetencoes f = filtro(0);
    f._CkLancManualDiario = true;
    f._CkMostrarSaldoInicial = true;
    return f;
  }
  // Amounts go through Currency's own text, so that 150 reads 150.00; other values use the plain
  // QVariant text, where a null becomes empty.
  static QString texto(const QVariant& v) {
    return v.userType() == qMetaTypeId<Currency>() ? v.value<Currency>().toString() : v.toString();
  }
  // Walks the dataset from the start and leaves it at the end. The order of the columns here is
  // the order of the parts between bars in the expected lines.
  static QString linhas(TMemoryPipeline& p) {
    QStringList r;
    for (p.first(); !p.eof(); p.next()) {
      QStringList l;
      for (const char* c : {"EMPRESA", "EXTRA", "FONTECONTA", "CONTA", "VAREC", "VAPAG", "SALDO", "BALCO_TCE",
                            "SALDO_TCE", "SALDO_ANT"})
        l << texto(p.value(QString::fromLatin1(c)));
      r << l.join(u'|');
    }
    return r.join(u'\n');
  }
};

// Joins with the same line break as linhas, so that the two texts can be compared directly.
QString juntas(std::initializer_list<QString> l) { return QStringList(l).join(u'\n'); }

// Opening balances must be placed so that adding a column never counts one twice: the sheet's
// balance stands on the first line of the sheet, the entity's on the first line of the entity.
TEST_F(AcompRetenFonteTest, RetidoPagoDiarioESaldosIniciais) {
  TdmAcompRetenFonte m(dm->Conexao, *dm->CadCli);
  m._FiltrosTela = completo();
  ASSERT_TRUE(m.Le());
  // Entity 1 opens with 200 for sheet 500 and 5 for sheet 600, hence 205 on its first line and an
  // empty last part on the line of sheet 600. Journal lines carry the word Diário as their source
  // and no account. Each balance is withheld less paid, as in 150 - 60 = 90, without the opening
  // balance.
  EXPECT_EQ(linhas(m.CdsRel_Final),
            juntas({QStringLiteral("1|500|0001|C1|150.00|60.00|90.00|2188101010000|200.00|205.00"),
                    QStringLiteral("1|500|0002|C1|30.00|0.00|30.00|||"),
                    QStringLiteral("1|500|Diário||50.00|0.00|50.00|||"),
                    QStringLiteral("1|600|Diário||15.00|0.00|15.00|2188201000000|5.00|"),
                    QStringLiteral("2|500|0001|C2|70.00|20.00|50.00|2188101010000|70.00|70.00")}));
  // 205 of entity 1 plus 70 of entity 2.
  EXPECT_EQ(m.SomaSaldoInicial().toString(), QStringLiteral("275.00"));
}

// The lines end in three empty parts because opening balances are off in each case.
TEST_F(AcompRetenFonteTest, EscoposEFichas) {
  const QString e1a = QStringLiteral("1|500|0001|C1|150.00|60.00|90.00|||");
  const QString e1b = QStringLiteral("1|500|0002|C1|30.00|0.00|30.00|||");
  const QString e2 = QStringLiteral("2|500|0001|C2|70.00|20.00|50.00|||");
  // Sheet 600 has a receipt of 40 and a journal entry of 15. With the journal on, the single line
  // expected is the 15, so the receipt stays out even when the sheet is asked for by number.
  TFiltroRetencoes ficha600 = filtro(0);
  ficha600._Fichas = {600};
  ficha600._CkLancManualDiario = true;
  // Sheet 500 exists in both entities; the scope is what keeps entity 2 out here.
  TFiltroRetencoes ficha500 = filtro(1, "1");
  ficha500._Fichas = {500};
  struct Caso {
    const char* nome;
    TFiltroRetencoes f;
    QString linhas;
    bool consolidado;
  };
  // A group scope with no code acts as all entities and shows the consolidated label. Group 10
  // gives the same line as choosing entity 2 directly, without the label.
  const Caso casos[] = {
      {"todas, sem diário", filtro(0), juntas({e1a, e1b, e2}), true},
      {"entidade 2", filtro(1, "2"), e2, false},
      {"grupo 10", filtro(2, "", "10"), e2, false},
      {"grupo sem código", filtro(2, "", ""), juntas({e1a, e1b, e2}), true},
      {"ficha 600 só pelo diário", ficha600, QStringLiteral("1|600|Diário||15.00|0.00|15.00|||"), true},
      {"entidade 1, ficha 500", ficha500, juntas({e1a, e1b}), false},
  };
  for (const Caso& c : casos) {
    // Adds the name of the case to a failure message, as the checks are shared by all the cases.
    SCOPED_TRACE(c.nome);
    TdmAcompRetenFonte m(dm->Conexao, *dm->CadCli);
    m._FiltrosTela = c.f;
    ASSERT_TRUE(m.Le());
    EXPECT_EQ(linhas(m.CdsRel_Final), c.linhas);
    // The label is already set after Le, so it can be checked without printing.
    EXPECT_EQ(m.Relatorio.element(QStringLiteral("lblCons"))->Visible, c.consolidado);
  }
}

// For each bad input the user must get exactly one message and no PDF.
TEST_F(AcompRetenFonteTest, EntradaIncompletaNaoImprime) {
  struct Caso {
    TFiltroRetencoes f;
    QString mensagem;
  };
  TFiltroRetencoes semData = filtro(0);
  // What a masked date field holds when nothing was typed; it is reported as a missing date, not
  // as an invalid one.
  semData._DataFinal = QStringLiteral("/  /");
  TFiltroRetencoes dataRuim = filtro(0);
  // Well formed but not in the calendar, so the message names the field and repeats the text
  // typed.
  dataRuim._DataFinal = QStringLiteral("31/02/2025");
  // Group 20 exists without entities and group 99 does not exist; both get the same message. An
  // entity tells the two situations apart: no code asks for one, and an unknown code is quoted
  // back.
  const Caso casos[] = {
      {semData, TdmAcompRetenFonte::MsgInformeData()},
      {dataRuim, TdmDemonstrativo::MsgDataInvalida(QStringLiteral("final"), QStringLiteral("31/02/2025"))},
      {filtro(1, ""), escopo_entidades::MsgEmpresa()},
      {filtro(1, "99"), TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("99"))},
      {filtro(2, "", "20"), escopo_entidades::MsgGrupoVazio()},
      {filtro(2, "", "99"), escopo_entidades::MsgGrupoVazio()},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // Messages pile up in the fixture, so those of the case before must go before exactly one is
    // expected.
    mensagens.clear();
    TdmAcompRetenFonte m(dm->Conexao, *dm->CadCli);
    m._FiltrosTela = c.f;
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    // The cases share one file name, which works because none of them may write it.
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

TEST_F(AcompRetenFonteTest, PdfComGruposTotaisEAssinaturas) {
  // Declared before the report, which receives its address, so that it outlives the report.
  TMemoryPipeline assinaturas;
  defineAssinantes(assinaturas, {{"JOAO GESTOR", "PREFEITO", ""}, {"RITA TESOUREIRA", "TESOUREIRA", ""}});
  TdmAcompRetenFonte m(dm->Conexao, *dm->CadCli, &assinaturas);
  m._FiltrosTela = completo();
  m.ArquivoPDF = pasta + QStringLiteral("retencoes.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DEMONSTRATIVO DE ACOMPANHAMENTO DE RETENÇÕES POR FONTE")))
      << t.toStdString();
  // The four amounts are opening balance, withheld, paid and balance. Withheld is 150 + 30 + 50 +
  // 15 = 245, and 245 - 60 = 185; the opening 205 stands apart and is not added in.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("EMPRESA 1")),
            QStringLiteral("EMPRESA 1 PREFEITURA 205,00 245,00 60,00 185,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("2188101010000")),
            QStringLiteral("Conta Contábil: 2188101010000 Saldo Inicial 200,00"));
  // Sheet 500 of entity 1 joins both sources and the journal: 150 + 30 + 50 = 230, less 60 paid.
  // The sheet has another name in entity 2, so the search finds this one.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("INSS RETIDO")),
            QStringLiteral("EXTRA 500 INSS RETIDO 230,00 60,00 170,00"));
  // Source 0001 occurs in both entities; the line expected is that of entity 1, which is printed
  // first.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("RECURSOS ORDINARIOS")),
            QStringLiteral("FONTE 0001 RECURSOS ORDINARIOS 150,00 60,00 90,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("BANCO B CAMARA")),
            QStringLiteral("CONTA C2 BANCO B CAMARA 70,00 20,00 50,00"));
  // 205 + 70, 245 + 70, 60 + 20 and 185 + 50: the two entity lines added up column by column.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Total Geral")),
            QStringLiteral("Total Geral: 275,00 315,00 80,00 235,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("JOAO GESTOR")));
  EXPECT_TRUE(t.contains(QStringLiteral("RITA TESOUREIRA")));
}

// The window lists the sheets but those of the accounts 3211 and 3237, asks
// for the date before anything else and hands the ticked sheets as numbers.
TEST_F(AcompRetenFonteTest, JanelaListaFichasEPedeAData) {
  TFrmAcompRetenFonte w(dm->Conexao, *dm->CadCli, nullptr);
  w.show();
  ASSERT_EQ(w.ListBox1->count(), 2);  // sheet 500 of both entities; 600 is of an account 3211
  // The sheet number and two spaces come before a name filled up to 60 characters, 14 of text and
  // 46 blanks. The names come in alphabetical order, which puts the sheet of entity 2 first.
  EXPECT_EQ(w.ListBox1->item(0)->text(), QStringLiteral("500  INSS DA CAMARA") + QString(46, u' '));
  w.ArquivoPDF = pasta + QStringLiteral("janela.pdf");
  // Nothing has been filled in yet, so the click must end in the request for the date, with no
  // file written.
  w.BtnImprimir->click();
  EXPECT_EQ(mensagens.texts(), QStringList{TdmAcompRetenFonte::MsgInformeData()});
  EXPECT_FALSE(QFile::exists(w.ArquivoPDF));

  // Item 1 is the sheet of entity 1, but what gets passed on is the bare number 500, which entity
  // 2 uses as well.
  w.ListBox1->item(1)->setCheckState(Qt::Checked);
  w.DataFinal->setDateValue(QDate(2025, 11, 30));
  w.CkLancManualDiario->setChecked(true);
  TdmAcompRetenFonte m(dm->Conexao, *dm->CadCli);
  // Copies the state of the window into a separate report, so the filter can be checked without
  // printing.
  w.Preenche(m);
  EXPECT_EQ(m._FiltrosTela._Fichas, QList<int>{500});
  EXPECT_EQ(m._FiltrosTela._DataFinal, QStringLiteral("30/11/2025"));
  EXPECT_TRUE(m._FiltrosTela._CkLancManualDiario);
  // Removes the date message of the first click; otherwise the empty list expected after the
  // second one could not hold.
  mensagens.clear();
  w.BtnImprimir->click();
  EXPECT_EQ(mensagens.texts(), QStringList());
  // Withheld is 150 + 30 + 50 + 70 = 300: both entities' sheets 500 count, and the 15 of sheet 600
  // does not. Less 80 paid, 220 remains. Three amounts appear and not four, because the opening
  // balances were not asked for.
  EXPECT_EQ(LinhaCom(TextoPdf(w.ArquivoPDF), QStringLiteral("Total Geral")),
            QStringLiteral("Total Geral: 300,00 80,00 220,00"));
}

}  // namespace
