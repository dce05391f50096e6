// The demo installation as the windows that read a stored month or the
// court's reference tables see it: the trial balance of March (each entity
// and the consolidated month), "Despesas TCE", "Receitas TCE" and the chart
// relation with their court tables in the installation's TABDEF folder.
#include "balance/TDmBalanceteAUDESP.h"
#include "balance/TfrmBalanceteAUDESP.h"
#include "chart/TRelacaoPlanoContas.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "siga/codes/TFrmReceitaTCE.h"
#include "siga/codes/TFrmTipoCatec.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/PdfTexto.h"
#include "tests/support/TdmDeTeste.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include <map>
#include <memory>

namespace {

class DemoJanelas : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    inst_ = new QTemporaryDir;
    QProcess makedemo;
    makedemo.start(QStringLiteral(KALO_MAKEDEMO_EXE), {inst_->path()});
    makedemo.waitForFinished(180000);
    saida_ = new QString(QString::fromUtf8(makedemo.readAll()));
    if (makedemo.exitStatus() != QProcess::NormalExit || makedemo.exitCode() != 0) saida_->prepend(u'!');
  }
  static void TearDownTestSuite() {
    delete inst_;
    delete saida_;
  }
  void SetUp() override {
    ASSERT_FALSE(saida_->startsWith(u'!')) << saida_->toStdString();
    // The court tables' folder as the installed program resolves it from its KALO.INI.
    TContextoCaminhos ctx;
    ctx.PastaExecutavel = inst_->path();
    ctx.NomeExecutavel = QStringLiteral("ruzad");
    tabdef_ = RetornaCaminhoBase(QStringLiteral("TD"), ctx);
    ASSERT_EQ(QDir(tabdef_).absolutePath(), QDir(inst_->filePath(QStringLiteral("TABDEF"))).absolutePath());
    ambiente_.caminhos.insert(QStringLiteral("TD"), tabdef_);
    TFDConnectionParams params;
    params.Database = inst_->filePath(QStringLiteral("ARQ2025/KALO2025.FDB"));
    // The suite's user, as the program signs in.
    params.UserName = QStringLiteral("VIBUICW6");
    dm_ = TdmDeTeste(ambiente_, params);
  }

  // The trial-balance window over the stored March of an entity ("0" with
  // the consolidated type), once its checker has ended.
  struct TBalanceteAberto {
    TDmBalanceteAUDESP modulo;
    std::unique_ptr<TfrmBalanceteAUDESP> janela;
  };
  std::unique_ptr<TBalanceteAberto> abreBalancete(int tipo, const QString& entidade) {
    auto b = std::make_unique<TBalanceteAberto>();
    b->janela = std::make_unique<TfrmBalanceteAUDESP>(b->modulo, dm_.get());
    TfrmBalanceteAUDESP& j = *b->janela;
    j.ArquivoImpressao = saidas_.filePath(QStringLiteral("balancete.pdf"));
    j.ArquivoRazao = saidas_.filePath(QStringLiteral("razao.pdf"));
    j.show();
    j.RzMes->setCurrentIndex(3);
    j.COMBOTIPO->setCurrentIndex(tipo);
    j.COMBOTIPOChange();
    j.editempresa->setText(entidade);
    j.btnvisualizarClick();
    b->modulo.AguardaVerificacao();
    return b;
  }
  // The rows the window shows, by account: opening, debit, credit and
  // closing balance.
  std::map<QString, QString> balancete(int tipo, const QString& entidade) {
    const auto b = abreBalancete(tipo, entidade);
    // The checker ran over the month.
    EXPECT_TRUE(b->modulo.LInconsistencias == u"E" || b->modulo.LInconsistencias == u"OK")
        << b->modulo.LInconsistencias.toStdString();
    const std::map<QString, QString> linhas = mostradas(*b);
    b->janela->close();
    return linhas;
  }
  static std::map<QString, QString> mostradas(TBalanceteAberto& b) {
    std::map<QString, QString> linhas;
    for (int r = 0; r < b.janela->Modelo->rowCount(); ++r) {
      const TLinhaBalancete& l = b.modulo.Linhas()[static_cast<size_t>(b.janela->Modelo->linha(r))];
      linhas[l.BALCO] = l.SALDO_INICIAL.toString() + u' ' + l.DEBIT.toString() + u' ' + l.CREDI.toString() +
                        u' ' + l.SALDO_FINAL.toString();
    }
    return linhas;
  }

  static QTemporaryDir* inst_;
  static QString* saida_;
  QString tabdef_;
  QTemporaryDir saidas_;
  DmAmbienteFake ambiente_;
  std::unique_ptr<Tdm> dm_;
  MessageRecorder caixas_;
};

QTemporaryDir* DemoJanelas::inst_ = nullptr;
QString* DemoJanelas::saida_ = nullptr;

TEST_F(DemoJanelas, TheTrialBalanceOfMarchIsStoredForEachEntityAndConsolidated) {
  // The prefecture's March: the IPTU deposited (15 000.00 on 10 March), the
  // salaries payable (48 000.00), the retention of 820.00 over the 1 500.00
  // of January and the equity of the opening (250 000.00); the chart's
  // "ATIVO" sums the bank account and the opening balances of the year's
  // active debt, tax (150 000.00) and non-tax (30 000.00).
  const std::map<QString, QString> prefeitura = balancete(0, QStringLiteral("1"));
  const std::pair<const char*, const char*> esperados[] = {
      {"1000000000000", "180000.00 15000.00 0.00 195000.00"},
      {"1111150000000", "0.00 15000.00 0.00 15000.00"},
      {"4112101010000", "0.00 0.00 15000.00 -15000.00"},
      {"2111101010000", "0.00 0.00 48000.00 -48000.00"},
      {"2188101210000", "-1500.00 0.00 820.00 -2320.00"},
      {"2371101210000", "-250000.00 0.00 0.00 -250000.00"},
  };
  for (const auto& [conta, valores] : esperados) {
    ASSERT_TRUE(prefeitura.count(QString::fromLatin1(conta))) << conta;
    EXPECT_EQ(prefeitura.at(QString::fromLatin1(conta)), QString::fromLatin1(valores)) << conta;
  }
  // The chamber's salaries of 31 March; the chamber has no bank movement.
  const std::map<QString, QString> camara = balancete(0, QStringLiteral("2"));
  ASSERT_TRUE(camara.count(QStringLiteral("3111101010000")));
  EXPECT_EQ(camara.at(QStringLiteral("3111101010000")), QStringLiteral("0.00 38000.00 0.00 38000.00"));
  EXPECT_FALSE(camara.count(QStringLiteral("1111150000000")));
  // The consolidated month holds both.
  const std::map<QString, QString> consolidado = balancete(2, QStringLiteral("0"));
  ASSERT_TRUE(consolidado.count(QStringLiteral("3111101010000")));
  EXPECT_EQ(consolidado.at(QStringLiteral("3111101010000")), QStringLiteral("0.00 38000.00 0.00 38000.00"));
  ASSERT_TRUE(consolidado.count(QStringLiteral("1111150000000")));
  EXPECT_EQ(consolidado.at(QStringLiteral("1111150000000")), QStringLiteral("0.00 15000.00 0.00 15000.00"));
  EXPECT_FALSE(caixas_.texts().contains(QStringLiteral("Não existem dados para serem visualizados.")));
}

TEST_F(DemoJanelas, TheSuitesUserRecalculatesTheMonthToTheStoredFigures) {
  const auto b = abreBalancete(0, QStringLiteral("1"));
  const std::map<QString, QString> antes = mostradas(*b);
  caixas_.clear();
  b->janela->btnrecalcularClick();  // its question answered yes
  b->modulo.AguardaVerificacao();
  ASSERT_FALSE(caixas_.texts().isEmpty());
  EXPECT_TRUE(caixas_.texts().first().startsWith(QStringLiteral("Recalcular ")))
      << caixas_.texts().first().toStdString();
  EXPECT_EQ(mostradas(*b), antes);
  EXPECT_EQ(mostradas(*b).at(QStringLiteral("1111150000000")), QStringLiteral("0.00 15000.00 0.00 15000.00"));
  b->janela->close();
}

TEST_F(DemoJanelas, ThePrintAndTheLedgerOfTheStoredMonth) {
  const auto b = abreBalancete(0, QStringLiteral("1"));
  TfrmBalanceteAUDESP& j = *b->janela;
  // The demo defines no signatures: the print goes on without them.
  j.AbreDefineAssinaturas = nullptr;
  j.BitBtn3->click();
  const QString balancete = TextoPdf(j.ArquivoImpressao);
  EXPECT_TRUE(
      LinhaCom(balancete, QStringLiteral("BANCOS CONTA MOVIMENTO")).contains(QStringLiteral("15.000,00")))
      << balancete.toStdString();
  // The ledger of the bank account: the IPTU deposited on 10 March.
  for (int r = 0; r < j.Modelo->rowCount(); ++r)
    if (b->modulo.Linhas()[static_cast<size_t>(j.Modelo->linha(r))].BALCO == u"1111150000000")
      j.DBGrid1->setCurrentIndex(j.Modelo->index(r, 0));
  j.DBGrid1DblClick();
  const QString razao = TextoPdf(j.ArquivoRazao);
  EXPECT_TRUE(LinhaCom(razao, QStringLiteral("10/03/2025")).contains(QStringLiteral("15.000,00")))
      << razao.toStdString();
  j.close();
}

TEST_F(DemoJanelas, TheCourtCodeWindowsOpenTheirCourtTables) {
  {
    QPointer<TFrmTipoCatec> d = new TFrmTipoCatec(*dm_);
    d->show();
    ASSERT_TRUE(d->TemTabela());
    EXPECT_EQ(d->ModeloXML->rowCount(), 5);
    EXPECT_EQ(d->NomeTCE(QStringLiteral("33903000")), QStringLiteral("MATERIAL DE CONSUMO"));
    // The categories of the demo carry their court codes with the dots.
    EXPECT_TRUE(d->ExisteNaTabela(QStringLiteral("3.3.90.30.00")));
    EXPECT_TRUE(d->ExisteNaTabela(QStringLiteral("44905100")));
    d->BtnSair->click();
  }
  {
    QPointer<TFrmReceitaTCE> r = new TFrmReceitaTCE(*dm_);
    r->show();
    ASSERT_TRUE(r->TemTabela());
    EXPECT_EQ(r->ModeloXML->rowCount(), 4);
    EXPECT_EQ(r->NomeTCE(QStringLiteral("1.7.5.1.50.0.1")), QStringLiteral("Transferências do FUNDEB"));
    r->BtnSair->click();
  }
  EXPECT_TRUE(caixas_.texts().isEmpty()) << caixas_.texts().join(u'\n').toStdString();
}

TEST_F(DemoJanelas, TheChartRelationFindsTheCourtListOfTheExercise) {
  TRelacaoPlanoContas relacao(dm_->Conexao);
  relacao.CarregaTodas();
  EXPECT_FALSE(relacao.Contas().isEmpty());
  ASSERT_TRUE(relacao.CarregaElenco(tabdef_ + TRelacaoPlanoContas::ArquivoElenco(2025)));
  EXPECT_EQ(relacao.Elenco().size(), relacao.Contas().size());  // one court account per demo account
  const TContaTCE* banco = relacao.ProcuraTCE(Tdm::MASCARA_PLANO(QStringLiteral("1111150000000")).left(15));
  ASSERT_NE(banco, nullptr);
  EXPECT_EQ(banco->DESCRICAO, QStringLiteral("BANCOS CONTA MOVIMENTO - DEMAIS CONTAS"));
  EXPECT_EQ(banco->ANO, QStringLiteral("2023"));
}

}  // namespace
