// The contracts demonstrative on a small set of contracts: the scope cases,
// the in-force date by the contract's own period or by an amendment entered
// by then, the code ranges, zero balances left out and negative ones kept,
// a contract with two budget sheets listed once, another client database's
// contracts never listed; the input errors and the printed page.
#include "reports/demonstrativos/URelContratos.h"
#include "reports/demonstrativos/udmRelContratos.h"
#include "reports/demonstrativos/UEscopoEntidades.h"

#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include "core/ui/TEvDateEdit.h"

namespace {

// SetUp loads the same eight contracts for each test; a test builds a filter with filtro, hands it
// to a TdmRelContratos through its screen field and compares the rows or the printed text with
// fixed strings. The contracts are chosen so that one criterion at a time decides whether a
// contract is listed. A change to one row here therefore moves the expected results of several
// tests.
class RelContratosTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    // Entity 1 carries the authoriser, the treasurer and the accountant that the signature line of
    // the printed page is checked against.
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, NOME_AUTORID, CPF_AUTORID, NOME_TESOU, CPF_TESOU, "
        "NOME_CONT, CPF_CONT) VALUES (1, 'PREFEITURA MUNICIPAL', 'T', 'JOSE PREFEITO', '111.444.777-35', "
        "'MARIA TESOUREIRA', '529.982.247-25', 'ANA CONTADORA', '123.456.789-09')"));
    exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME) VALUES (2, 'CAMARA', 'T')"));
    // Group 10 holds entity 2 alone and group 20 holds no entity: the first narrows the list, the
    // second must end in the empty-group message.
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (10, 'SO A CAMARA')"));
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (20, 'VAZIO')"));
    exec(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (10, 2)"));
    exec(
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (10, 'FORNECEDOR UM', "
                       "'11.111.111/0001-11')"));
    exec(
        QStringLiteral("INSERT INTO DESFOR (CODIF, NOME, INSMF) VALUES (20, 'FORNECEDOR DOIS', "
                       "'222.333.444-05')"));
    // A codif of 0 is written as NULL further down. The balance is a QVariant so that 108 can have
    // a null balance, a different case from the zero of 104.
    struct Contrato {
      int codigo, db, empresa, codif;
      QDate ini, fim;
      QVariant saldo;
    };
    const QDate i25(2025, 1, 1), f25(2025, 12, 31), i24(2024, 1, 1), f24(2024, 12, 31);
    const Contrato contratos[] = {
        {101, 0, 1, 10, i25, f25, QStringLiteral("1000.00")},  // in force, two budget sheets
        {102, 0, 1, 20, i24, f24, QStringLiteral("500.00")},   // ended, amended until June
        {103, 0, 2, 10, i25, f25, QStringLiteral("-200.00")},  // negative balance
        {104, 0, 1, 20, i25, f25, QStringLiteral("0")},        // nothing to commit
        {105, 0, 1, 0, i25, f25, QStringLiteral("300.00")},    // no supplier
        {106, 0, 1, 10, i24, f24, QStringLiteral("50.00")},    // amended after the date
        {107, 1, 1, 10, i25, f25, QStringLiteral("999.00")},   // another client database
        {108, 0, 1, 10, i25, f25, QVariant()},                 // no balance
    };
    // :P0 fills both the primary key and CODIGO, so the CONTRATO column of the tables below can
    // name a contract by the same number that the tests print.
    for (const Contrato& c : contratos)
      exec(QStringLiteral(
               "INSERT INTO CONTRATOS (PK_CONTRATOS, DB, CODIGO, EMPRESA, CONTRATONUM, CODIF, VIGENI, "
               "VIGENF, SALDOEMPENHAR) VALUES (:P0, :P1, :P0, :P2, :P3, :P4, :P5, :P6, :P7)"),
           {c.codigo, c.db, c.empresa, QStringLiteral("%1/2025").arg(c.codigo),
            c.codif ? QVariant(c.codif) : QVariant(), c.ini, c.fim, c.saldo});
    // Two budget sheets on 101: a plain join through this table would list the contract twice and
    // add its 1000.00 twice to the total.
    exec(QStringLiteral(
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA) VALUES (1, 101, 1)"));
    exec(QStringLiteral(
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA) VALUES (2, 101, 2)"));
    exec(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA) VALUES (1, 1, 1)"));
    exec(QStringLiteral("INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA) VALUES (2, 2, 1)"));
    // On 15 June contract 102 is past its own end, but this amendment was entered in January and
    // runs to 30 June, so it is in force. The amendment of 106 also reaches beyond 15 June but is
    // entered on 1 July, so its entry date keeps it out.
    exec(
        QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, DTLAN, "
                       "DATAENCERRAMENTO) VALUES (1, 102, '2025-01-10', '2025-06-30')"));
    exec(
        QStringLiteral("INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, DTLAN, "
                       "DATAENCERRAMENTO) VALUES (2, 106, '2025-07-01', '2025-12-31')"));
  }
  // Scope 0 takes all entities, 1 the one in entidade and 2 those of grupo. The supplier bounds
  // are the ones the window opens with, and they leave out 105, which has no supplier. The
  // contract code bounds stay empty, which sets no limit.
  static TFiltroContratos filtro(int escopo, const char* entidade = "", const char* grupo = "",
                                 const char* ativo = "15/06/2025") {
    TFiltroContratos f;
    f.REntidade = escopo;
    f.editempresa = QString::fromLatin1(entidade);
    f.edgrupo = QString::fromLatin1(grupo);
    f.edAtivo = QString::fromLatin1(ativo);
    f.edForIni = QStringLiteral("1");
    f.edForFim = QStringLiteral("999999");
    return f;
  }
  // Gives one text line per row in the order of the pipeline, so a comparison checks the order as
  // well as the content. No rows give an empty string.
  static QString linhas(TMemoryPipeline& p) {
    QStringList r;
    for (p.first(); !p.eof(); p.next())
      r << QStringLiteral("%1|%2|%3|%4")
               .arg(p.value(QStringLiteral("CODIGO")).toString(),
                    p.value(QStringLiteral("NOMEFORNEC")).toString(),
                    p.value(QStringLiteral("CNPJ_CPF")).toString(),
                    p.value(QStringLiteral("SALDOEMPENHAR")).value<Currency>().toString());
    return r.join(u'\n');
  }
};

// Expected rows in the format of linhas. In k105 the name and the document are empty, hence the
// three bars together. Contracts 104, 107 and 108 have no constant because no case expects them.
const QString k101 = QStringLiteral("101|FORNECEDOR UM|11.111.111/0001-11|1000.00");
const QString k102 = QStringLiteral("102|FORNECEDOR DOIS|222.333.444-05|500.00");
const QString k103 = QStringLiteral("103|FORNECEDOR UM|11.111.111/0001-11|-200.00");
const QString k105 = QStringLiteral("105|||300.00");
const QString k106 = QStringLiteral("106|FORNECEDOR UM|11.111.111/0001-11|50.00");

QString juntas(std::initializer_list<QString> l) { return QStringList(l).join(u'\n'); }

// A new module is made for each filter, so nothing read for one case can reach the next.
TEST_F(RelContratosTest, EscoposVigenciaEFaixas) {
  struct Caso {
    const char* nome;
    TFiltroContratos f;
    QString linhas;
  };
  // An empty date mask turns the in-force criterion off instead of being an invalid date, and this
  // lets 106 in.
  TFiltroContratos semData = filtro(0, "", "", "/  /");
  TFiltroContratos semLimites = semData;
  // Contracts without a supplier pass once both bounds are empty, so this is the one case that
  // expects 105.
  semLimites.edForIni.clear();
  semLimites.edForFim.clear();
  TFiltroContratos fornecedor = semData;
  // Equal bounds select a single supplier. Both 102 and 104 belong to supplier 20, and 104 drops
  // out for its zero balance.
  fornecedor.edForIni = fornecedor.edForFim = QStringLiteral("20");
  TFiltroContratos codigos = filtro(0);
  codigos.edCodIni = QStringLiteral("102");
  codigos.edCodFim = QStringLiteral("103");
  // A group scope with an empty code falls back to all entities, while an entity scope with an
  // empty code is an input error, as the next test shows.
  const Caso casos[] = {
      {"todas, vigentes em 15/06", filtro(0), juntas({k101, k102, k103})},
      {"sem data: qualquer vigência", semData, juntas({k101, k102, k103, k106})},
      {"sem limites de fornecedor", semLimites, juntas({k101, k102, k103, k105, k106})},
      {"entidade 1", filtro(1, "1"), juntas({k101, k102})},
      {"grupo 10", filtro(2, "", "10"), k103},
      {"grupo sem código: todas", filtro(2, "", ""), juntas({k101, k102, k103})},
      {"fornecedor 20 a 20", fornecedor, k102},
      {"contratos 102 a 103", codigos, juntas({k102, k103})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nome);
    TdmRelContratos m(dm->Conexao, *dm->CadCli);
    m.screen = c.f;
    ASSERT_TRUE(m.Le());
    EXPECT_EQ(linhas(m.CdsContratos), c.linhas);
  }
}

TEST_F(RelContratosTest, EntradaIncompletaNaoImprime) {
  struct Caso {
    TFiltroContratos f;
    QString mensagem;
  };
  TFiltroContratos dataRuim = filtro(0, "", "", "31/02/2025");
  // A bound that is not a number is refused, and the message quotes it exactly as typed.
  TFiltroContratos fornecedorRuim = filtro(0);
  fornecedorRuim.edForFim = QStringLiteral("9' OR '1'='1");
  // A group without entities (20), one that is not registered (30) and a code that is not a number
  // (1x) share the same message.
  const Caso casos[] = {
      {filtro(1, ""), escopo_entidades::MsgEmpresa()},
      {filtro(1, "99"), TdmDemonstrativo::MsgEntidadeInexistente(QStringLiteral("99"))},
      {filtro(2, "", "20"), escopo_entidades::MsgGrupoVazio()},
      {filtro(2, "", "30"), escopo_entidades::MsgGrupoVazio()},
      {filtro(2, "", "1x"), escopo_entidades::MsgGrupoVazio()},
      {dataRuim,
       TdmDemonstrativo::MsgDataInvalida(QStringLiteral("de vigência"), QStringLiteral("31/02/2025"))},
      {fornecedorRuim, TdmRelContratos::MsgCodigoInvalido(QStringLiteral("de fornecedor final"),
                                                          QStringLiteral("9' OR '1'='1"))},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensagem.toStdString());
    // The list of messages is shared by the cases, so it is emptied first; the check below wants
    // exactly one message for each case.
    mensagens.clear();
    TdmRelContratos m(dm->Conexao, *dm->CadCli);
    m.screen = c.f;
    m.ArquivoPDF = pasta + QStringLiteral("ruim.pdf");
    m.Imprimir();
    EXPECT_EQ(mensagens.texts(), QStringList{c.mensagem});
    EXPECT_FALSE(QFile::exists(m.ArquivoPDF));
  }
}

TEST_F(RelContratosTest, PdfComTotalEAssinantes) {
  TdmRelContratos m(dm->Conexao, *dm->CadCli);
  m.screen = filtro(1, "1");
  m.ArquivoPDF = pasta + QStringLiteral("contratos.pdf");
  m.Imprimir();
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("Relação de Valores Pertencentes a Terceiros"))) << t.toStdString();
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Cód. Contr.")),
            QStringLiteral("Cód. Contr. Nº Contrato Documento Fornecedor Saldo a Empenhar"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("101/2025")),
            QStringLiteral("101 101/2025 11.111.111/0001-11 FORNECEDOR UM 1.000,00"));
  // 1000.00 of 101 plus 500.00 of 102. The total is expected alone on its line, with no label
  // beside it.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1.500,00")), QStringLiteral("1.500,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("Gestor")), QStringLiteral("Gestor Tesoureiro Contador"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("JOSE PREFEITO")),
            QStringLiteral("JOSE PREFEITO MARIA TESOUREIRA ANA CONTADORA"));
  EXPECT_TRUE(t.contains(QStringLiteral("PREFEITURA MUNICIPAL")));
}

// The window hands its choices to a module of its own and prints: today's
// date as the in-force date, the supplier bounds it starts with.
TEST_F(RelContratosTest, JanelaImprimeComAsEscolhas) {
  TFrmRelContratos w(dm->Conexao, *dm->CadCli, nullptr);
  w.show();
  EXPECT_EQ(w.edAtivo->DateValue(), QDate::currentDate());
  EXPECT_EQ(w.edForIni->text(), QStringLiteral("1"));
  EXPECT_EQ(w.edForFim->text(), QStringLiteral("999999"));
  // The button id is the scope number of the filter, so 1 is a single entity.
  w.REntidade->button(1)->click();
  w.editempresa->setText(QStringLiteral("1"));
  w.edAtivo->setDateValue(QDate(2025, 6, 15));
  // A lower bound alone is enough. 101 falls below it, 104 has a zero balance, 105 has no supplier
  // and 106 is not in force on the date, which leaves 102.
  w.edCodIni->setText(QStringLiteral("102"));
  // Preenche copies the choices of the window into a module owned by the test, so the rows can be
  // read directly. The click further down then checks the same choices on the printed page.
  TdmRelContratos m(dm->Conexao, *dm->CadCli);
  w.Preenche(m);
  ASSERT_TRUE(m.Le());
  EXPECT_EQ(linhas(m.CdsContratos), k102);
  w.ArquivoPDF = pasta + QStringLiteral("janela.pdf");
  w.BtnImprimir->click();
  EXPECT_EQ(LinhaCom(TextoPdf(w.ArquivoPDF), QStringLiteral("102/2025")),
            QStringLiteral("102 102/2025 222.333.444-05 FORNECEDOR DOIS 500,00"));
}

}  // namespace
