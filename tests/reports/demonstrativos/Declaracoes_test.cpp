// The declaration of public availability and the cash-and-banks conference
// term: typed through their entry windows ("Digitar", stored on closing),
// their paragraphs worked out by hand, the balances of cash and banks, and
// the two kinds of signers of the term.
#include "reports/demonstrativos/UDMDeclaracoes.h"
#include "reports/demonstrativos/UFrmDocumentoDigitado.h"

#include "core/services/IniFile.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QFile>
#include <QPushButton>
#include <QTableWidget>

namespace {

// Both declarations are driven from typing to paper: text goes in through TFrmDocumentoDigitado, a
// report module picks it up, and the paragraphs, the balances and the text of the PDF are compared
// with values worked out by hand. The window and the modules share the fixture's database dm and
// folder pasta, and the entity given to the window must match FiltroTela.Entidade of the module
// that prints. SetUp seeds one entity of each TIPO, which decides who signs the term. Messages
// pile up in mensagens and are compared as a whole list, so a test clears them between steps.
class DeclaracoesTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    exec(QStringLiteral(
        "INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, TIPO, NOME_CONT, NOME_TESOU, NOME_FINAN, "
        "NOME_AUTORID) VALUES (1, 'PREFEITURA MUNICIPAL DE TESTE', 'T', 1, 'ANA CONTADORA', "
        "'TEO TESOUREIRO', 'FABIO SECRETARIO', 'PEDRO PREFEITO')"));
    // Only NOME_AUTORID is filled here, so the term of entity 2 has no treasurer or finance
    // secretary of its own to show.
    exec(
        QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME, MNOME, TIPO, NOME_AUTORID) VALUES (2, 'CAMARA "
                       "MUNICIPAL', 'T', 2, 'GINA PRESIDENTE')"));
  }
  // Types one row in a "Digitar" window and closes it while still typing.
  void digita(const TDescricaoDocumento& doc, const char* entidade,
              std::initializer_list<const char*> celulas) {
    // The window is a local and is gone when the helper returns, so what a report prints later
    // must come from the store.
    TFrmDocumentoDigitado j(*dm, doc, pasta);
    j.SetEntidade(QString::fromLatin1(entidade));
    j.show();
    EXPECT_EQ(j.BtnAlterar->text(), QStringLiteral("Digitar"));
    // isVisible is false for every child of a window not yet shown, so without the show() above
    // this check would pass and prove nothing.
    EXPECT_FALSE(j.BtnIncluir->isVisible());
    j.Alterar();
    EXPECT_FALSE(j.BtnExcluir->isEnabled());
    int c = 0;
    // The cells fill row 0 from column 0 in list order, so the list must follow the document's
    // columns. The table takes ownership of each item.
    for (const char* t : celulas) j.GridResumo->setItem(0, c++, new QTableWidgetItem(QString::fromUtf8(t)));
    // No Confirmar comes before this, so the MsgSalvo that the first test expects can only come
    // from this call.
    j.Fechar();
    EXPECT_TRUE(j.isHidden());
  }
};

TEST_F(DeclaracoesTest, DisponibilidadePublica) {
  const QString ini = pasta + QStringLiteral("KALO.INI");
  TIniFile(ini).WriteString(QStringLiteral("BALANCETE"), QStringLiteral("HostTCE"),
                            QStringLiteral("tce.exemplo"));
  TDMDisponibilidadePublicaContas m(*dm, nullptr);
  m.PastaDados = pasta;
  m.ArquivoIni = ini;
  m.FiltroTela.DtIni = QStringLiteral("01.01.2025");
  m.FiltroTela.DtFim = QStringLiteral("31.12.2025");
  m.FiltroTela.lblCons = true;
  m.ArquivoPDF = pasta + QStringLiteral("declaracao.pdf");
  // Nothing is typed yet, so this print must stop with the message and leave no PDF behind.
  m.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{TDMDisponibilidadePublicaContas::MsgSemDigitacao()});
  EXPECT_FALSE(QFile::exists(m.ArquivoPDF));

  mensagens.clear();
  // The empty entity matches the filter above, which leaves Entidade unset. The third cell holds
  // blanks only, and the expected paragraph still comes out complete, with its period of 60 days.
  digita(DocDisponibilidadePublica(), "", {"12/2025", "10/03/2026", "  "});
  EXPECT_EQ(mensagens.texts(), QStringList{TFrmDocumentoDigitado::MsgSalvo()});
  mensagens.clear();
  m.Imprimir();
  EXPECT_TRUE(mensagens.texts().isEmpty());
  EXPECT_EQ(
      m.Paragrafos(),
      QStringList{QStringLiteral(
          "Declara-se que de acordo com o Edital nº 12/2025 do Poder Legislativo, publicado em 10/03/2026, "
          "as contas do Poder Executivo foram colocadas em disponibilidade pública, para exame e "
          "apreciação, juntamente com as contas do Poder Legislativo, pelo período de 60 dias, e "
          "encontra-se disponível no endereço eletrônico: "
          "“https://tce.exemplo/epp/ConsultaPublica/listView.seam”")});
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("DECLARAÇÃO DE DISPONIBILIDADE PÚBLICA DAS CONTAS")))
      << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("CONSOLIDADO")));
  EXPECT_TRUE(t.contains(QStringLiteral("Edital nº 12/2025")));

  // Printed for an entity without its own row: the message.
  TDMDisponibilidadePublicaContas e(*dm, nullptr);
  e.PastaDados = pasta;
  // The copy keeps lblCons true, yet choosing entity 1 must not fall back on the consolidated row
  // that was typed above.
  e.FiltroTela = m.FiltroTela;
  e.FiltroTela.Entidade = QStringLiteral("1");
  e.ArquivoPDF = pasta + QStringLiteral("entidade.pdf");
  mensagens.clear();
  e.Imprimir();
  EXPECT_EQ(mensagens.texts(), QStringList{TDMDisponibilidadePublicaContas::MsgSemDigitacao()});
  EXPECT_FALSE(QFile::exists(e.ArquivoPDF));
}

TEST_F(DeclaracoesTest, TermoDeConferencia) {
  // One bank or cash account: balco decides the side of the term it counts on. 311410000 feeds "Em
  // Caixa" and 311120000 feeds "Em Bancos".
  struct Conta {
    int pk, empresa;
    const char* conta;
    const char* balco;
  };
  for (const Conta& c :
       {Conta{1, 1, "10", "311410000"}, Conta{2, 1, "20", "311120000"}, Conta{3, 2, "30", "311120000"}}) {
    exec(QStringLiteral("INSERT INTO DESCON (PK_DESCON, CONTA, EMPRESA) VALUES (:P0, :P1, :P2)"),
         {c.pk, QString::fromLatin1(c.conta), c.empresa});
    exec(QStringLiteral("INSERT INTO DESCON_DETALHE (PK_DESCON_DETALHE, CONTA, CONTAD, BALCO_KALO) VALUES "
                        "(:P0, :P1, 1, :P2)"),
         {c.pk, QString::fromLatin1(c.conta), QString::fromLatin1(c.balco)});
  }
  // One cash-book movement; credits raise the balance of the account and debits lower it.
  struct Mov {
    const char* conta;
    QDate data;
    const char* credito;
    const char* debito;
  };
  // Runs on across the loop so that each movement gets its own key, from 1 to 5.
  int pk = 0;
  for (const Mov& m : {Mov{"10", {2025, 3, 1}, "150.00", "0"}, Mov{"10", {2025, 4, 1}, "0", "20.00"},
                       Mov{"20", {2025, 5, 1}, "1000.00", "0"}, Mov{"20", {2026, 1, 2}, "999.00", "0"},
                       Mov{"30", {2025, 5, 1}, "300.00", "0"}})
    exec(QStringLiteral("INSERT INTO ORDCAI (PK_ORDCAI, CONTA, CONTAD, DTLAN, CREDI, DEBIT) VALUES (:P0, "
                        ":P1, 1, :P2, :P3, :P4)"),
         {++pk, QString::fromLatin1(m.conta), m.data, QString::fromLatin1(m.credito),
          QString::fromLatin1(m.debito)});
  // Each entity gets different names and numbers, so a print that took the other entity's row
  // would show it.
  digita(DocTermoConferencia(), "1", {"5", "ANA", "BETO", "CAIO"});
  digita(DocTermoConferencia(), "2", {"7", "DIVA", "EDU", "FLOR"});

  TDMTermoConferenciaCaixaBancos m(*dm, nullptr);
  m.PastaDados = pasta;
  m.FiltroTela.Entidade = QStringLiteral("1");
  m.FiltroTela.DataInicial = QStringLiteral("01.01.2025");
  m.FiltroTela.DataFinal = QStringLiteral("31.12.2025");
  m.ArquivoPDF = pasta + QStringLiteral("termo.pdf");
  m.Imprimir();
  const TSaldosTermo s = m.LeSaldos();
  // Account 10 gives 150.00 - 20.00 = 130.00. Account 20 gives 1000.00, because its 999.00 of 2
  // January 2026 falls after DataFinal. Account 30 belongs to entity 2 and stays out, so the total
  // is 1130.00.
  EXPECT_EQ(s.Caixa, *Currency::fromString(QStringLiteral("130.00")));
  EXPECT_EQ(s.Bancos, *Currency::fromString(QStringLiteral("1000.00")));
  EXPECT_EQ(s.Total, *Currency::fromString(QStringLiteral("1130.00")));
  EXPECT_EQ(s.Tesoureiro, QStringLiteral("TEO TESOUREIRO"));
  // The values are passed in directly, so this checks the wording apart from the stored document.
  // The date is DataFinal written out, and the two spaces before "ANA" belong to the expected
  // text.
  EXPECT_EQ(m.Paragrafo(QStringLiteral("5"), QStringLiteral("ANA"), QStringLiteral("BETO"),
                        QStringLiteral("CAIO"), 1),
            QStringLiteral(
                "Aos 31 dias do mês de Dezembro de 2025 por designação do Prefeito Municipal, conforme "
                "Ato/Portaria nº 5 os servidores  ANA, BETO e CAIO, abaixo assinados, efetuaram a "
                "verificação dos valores existentes em caixa e bancos, obtendo os seguintes resultados:"));
  const QString t = TextoPdf(m.ArquivoPDF);
  EXPECT_TRUE(t.contains(QStringLiteral("TERMO DE CONFERÊNCIA DE CAIXA E BANCOS"))) << t.toStdString();
  EXPECT_TRUE(t.contains(QStringLiteral("Aos 31 dias do mês de Dezembro de 2025")));
  // The whole line is compared, so the label, the spacing and the Brazilian number format are all
  // fixed: 1130.00 must print as "1.130,00" below.
  EXPECT_EQ(LinhaCom(t, QStringLiteral("1) Em Caixa R$")), QStringLiteral("1) Em Caixa R$ 130,00"));
  EXPECT_EQ(LinhaCom(t, QStringLiteral("3) Total Geral")),
            QStringLiteral("3) Total Geral (1+2) R$ 1.130,00"));
  EXPECT_TRUE(t.contains(QStringLiteral("TEO TESOUREIRO")));
  EXPECT_TRUE(t.contains(QStringLiteral("Secretário de Finanças/Fazenda")));
  EXPECT_FALSE(t.contains(QStringLiteral("Gestor")));

  // An entity of kind 2: the manager signs, the prefecture's signers do not.
  TDMTermoConferenciaCaixaBancos g(*dm, nullptr);
  g.PastaDados = pasta;
  // The copy carries the period over; only the entity changes, which leaves account 30 with its
  // 300.00.
  g.FiltroTela = m.FiltroTela;
  g.FiltroTela.Entidade = QStringLiteral("2");
  g.ArquivoPDF = pasta + QStringLiteral("termo2.pdf");
  g.Imprimir();
  const QString t2 = TextoPdf(g.ArquivoPDF);
  EXPECT_TRUE(t2.contains(QStringLiteral("por designação do Gestor da Entidade"))) << t2.toStdString();
  EXPECT_EQ(LinhaCom(t2, QStringLiteral("2) Em Bancos R$")), QStringLiteral("2) Em Bancos R$ 300,00"));
  EXPECT_TRUE(t2.contains(QStringLiteral("GINA PRESIDENTE")));
  EXPECT_TRUE(t2.contains(QStringLiteral("Gestor")));
  // The search is case-sensitive, so this looks for the printed role and would not match the
  // upper-case name "TEO TESOUREIRO".
  EXPECT_FALSE(t2.contains(QStringLiteral("Tesoureiro")));
  EXPECT_FALSE(t2.contains(QStringLiteral("Prefeito Municipal")));
}

}  // namespace
