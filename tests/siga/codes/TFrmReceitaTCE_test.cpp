// Revenue and expense codes related to the court's tables: the court table
// of the nearest earlier exercise or the one the reference-table tool writes
// for the exercise, the check before a post (a warning, the
// code stored anyway), the relation flag, the red lines, the search taken
// literally, the lookup panel, and the windows without a court table.
#include "siga/codes/TFrmReceitaTCE.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>

#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "siga/codes/TFrmTipoCatec.h"
#include "siga/codes/TImportaXLS.h"
#include "siga/codes/TPlanilhaTCE.h"
#include "tests/support/DmAmbienteFake.h"
#include "tests/support/MessageRecorder.h"
#include "tests/support/TdmDeTeste.h"
#include "tests/support/TestDatabase.h"

namespace {

// Each test writes the court tables it needs into a temporary folder, opens a window over the
// exercise database and then compares messages, colours and stored codes. A test that writes no
// table gets the behaviour without one.
class RelacaoTCE : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pasta.isValid());
    // QTemporaryDir::path has no closing separator, so it is added here. The folder is registered
    // before dm is built and before any window looks for a table.
    ambiente.caminhos.insert(QStringLiteral("TD"), pasta.path() + u'/');
    db = TestDatabase::exercise();
    dm = TdmDeTeste(ambiente, db->params());
    // Without dots the revenue codes are 1112501100, 1112509999 and 1711510100; the second has no
    // counterpart in the court tables used below. Its name holds a quote and a percent sign for
    // the search test. One expense category already has a court code, the other has none.
    for (const char* sql :
         {"INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1.1.1.2.50.1.1.00', 'IPTU PRINCIPAL', 7)",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1.1.1.2.50.9.9.99', 'TAXA D''AGUA 10%', 7)",
          "INSERT INTO RECTAB (CODRE, NOMRE, NIVEL) VALUES ('1.7.1.1.51.0.1.00', 'FPM', 7)",
          "INSERT INTO TABCATEC (CATEC, CATEGORIA, NOME, COD_TCE) VALUES ('3.1.90.11.00', '3', "
          "'VENCIMENTOS', '31901100')",
          "INSERT INTO TABCATEC (CATEC, CATEGORIA, NOME) VALUES ('3.3.90.30.99', '3', 'OUTROS MATERIAIS')"})
      dm->Conexao.ExecSQL(QString::fromUtf8(sql));
  }
  // A court table as the reference tool writes it.
  void tabela(const QString& nome, const QStringList& campos, const QList<QStringList>& linhas) {
    TClientDataSet t(TClientDataSet::Kind::Plain);
    // Every field is text, so codes keep their exact digits. The definitions must be complete
    // before CreateDataSet builds the table from them.
    for (const QString& c : campos) t.FieldDefs.Add(c, TFieldType::ftString, 200);
    t.CreateDataSet();
    for (const QStringList& l : linhas) {
      t.Append();
      // Values go in by position, so a row may be shorter than the field list but must not be
      // longer.
      for (int i = 0; i < l.size(); ++i) t.Fields(i).setAsString(l[i]);
      t.Post();
    }
    t.SaveToFile(pasta.filePath(nome));
  }
  // Three court codes, one of them in a shorter 8-digit form; the row count of 3 and row 2 for
  // 1711510100 are relied on by the tests.
  void receitas(const QString& nome) {
    tabela(nome, {"RECEITA", "NOME", "INFORMADA"},
           {{"11125011", "IPTU", "S"}, {"1112501100", "IPTU PRINCIPAL", "S"}, {"1711510100", "FPM", "S"}});
  }
  // The tables the reference-table tool writes for an exercise from a
  // workbook of the court: sheet 1 revenue, sheet 2 expense codes.
  void tabelasDaFerramenta(int exercicio) {
    TPlanilhaTCE p;
    p.Folhas.resize(2);
    // Appends one row to a sheet held in memory. A cell's key is row * kMaxColunas + column, so
    // the third cell of the second row gets kMaxColunas + 2. The row is widened to 64 bits before
    // the multiplication so that large keys can't overflow an int.
    auto linha = [](TPlanilhaTCE::TFolha& f, const QStringList& celulas) {
      for (int c = 0; c < celulas.size(); ++c)
        f.Celulas.insert(static_cast<qint64>(f.Linhas) * TPlanilhaTCE::kMaxColunas + c, celulas[c]);
      // Counted only after the cells are stored, because Linhas is also the index of the row being
      // written; Colunas keeps the width of the widest row.
      ++f.Linhas;
      f.Colunas = std::max(f.Colunas, static_cast<int>(celulas.size()));
    };
    // The sheets differ in layout: revenue has the code in the first column, while the expense
    // rows have a year first and the code second. The suffix "(TCE)" marks names that came from
    // this workbook.
    linha(p.Folhas[0], {"1112501100", "IPTU PRINCIPAL (TCE)", "", "Sim"});
    linha(p.Folhas[1], {"2023", "31901100", "VENCIMENTOS (TCE)"});
    linha(p.Folhas[1], {"2023", "33903000", "MATERIAL DE CONSUMO (TCE)"});
    QString erro;
    // A failed assertion in a helper returns from the helper only, not from the test, so the
    // caller checks again that the files exist.
    for (auto t : {TImportaXLS::TTabela::Receitas, TImportaXLS::TTabela::Despesas})
      ASSERT_TRUE(TImportaXLS().Gera(t, exercicio, p, QStringLiteral("planilha"), pasta.path(), erro))
          << erro.toStdString();
  }
  // Reads the first field of the first row. A missing row gives a marker text, which keeps it
  // apart from an empty value; where null matters the queries use COALESCE.
  QString valor(const QString& sql) {
    TFDQuery q(&dm->Conexao);
    q.Open(sql);
    return q.Eof() ? QStringLiteral("<nenhum>") : q.Fields(0).AsString();
  }
  // Column 0 is the court code. The result of setData is ignored because the tests judge an entry
  // by the messages and by what the database holds.
  static void digita(TJanelaRelacaoTCE& f, int linha, const QString& codigo) {
    f.Modelo->setData(f.Modelo->index(linha, 0), codigo, Qt::EditRole);
  }

  QTemporaryDir pasta;
  DmAmbienteFake ambiente;
  // Declared in order of dependence: dm is built from ambiente and the database's parameters, and
  // reverse destruction releases it before both.
  std::unique_ptr<TestDatabase> db;
  std::unique_ptr<Tdm> dm;
  MessageRecorder caixas;
};

// Kept as UTF-8 bytes and converted with fromUtf8 when compared; a Latin-1 conversion would garble
// the accented letter.
const char* const kAviso = "Este número de Receita não existe no Plano de Receita do TCE.";

TEST_F(RelacaoTCE, RevenueCodesAreCheckedMarkedAndWrittenAtOnce) {
  receitas(QStringLiteral("BA_RECEITAS_2023.XML"));  // exercise 2025: two years back
  // A decoy from an older year with a single row: if it were chosen instead of 2023, the row count
  // of 3 below would fail.
  tabela(QStringLiteral("BA_RECEITAS_2019.XML"), {"RECEITA", "NOME", "INFORMADA"}, {{"9", "ANTIGA", "N"}});
  QPointer<TFrmReceitaTCE> f = new TFrmReceitaTCE(*dm);
  f->show();
  EXPECT_TRUE(caixas.boxes().isEmpty());
  ASSERT_TRUE(f->TemTabela());
  EXPECT_EQ(f->ModeloXML->rowCount(), 3);
  ASSERT_EQ(f->Modelo->rowCount(), 3);
  // From 2019 on the first 12 digits of the local code count: the water fee is red.
  const QModelIndex iptu = f->Modelo->index(0, 1), agua = f->Modelo->index(1, 1);
  // Colours are read from the name column. IPTU has a counterpart in the court table and stays
  // black, although no code has been typed for it yet.
  EXPECT_EQ(f->Modelo->data(iptu, Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_EQ(f->Modelo->data(agua, Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));

  digita(*f, 0, QStringLiteral("1112501100"));
  EXPECT_TRUE(caixas.boxes().isEmpty()) << caixas.texts().join(u'\n').toStdString();
  // The code and the relation flag are written together by the one edit.
  EXPECT_EQ(valor("SELECT COD_TCE || '|' || CORRELACIONADO FROM RECTAB WHERE CODRE = '1.1.1.2.50.1.1.00'"),
            QStringLiteral("1112501100|S"));
  f->Grade->setCurrentIndex(f->Modelo->index(0, 0));
  // The slot is called directly in place of a mouse click, so the current cell has to be set
  // first; the label then shows the court's name for the code just entered.
  f->DBGCellClick();
  EXPECT_EQ(f->lblTitulo2->text(), QStringLiteral("IPTU PRINCIPAL"));

  digita(*f, 1, QStringLiteral("999"));  // unknown to the court: warned, stored anyway
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text, QString::fromUtf8(kAviso));
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("Aviso!"));
  EXPECT_EQ(valor("SELECT COD_TCE || '|' || CORRELACIONADO FROM RECTAB WHERE NOMRE LIKE 'TAXA%'"),
            QStringLiteral("999|S"));
  // The code cell takes the background of the error panel, and comparing with that panel's palette
  // avoids fixing a colour in the test.
  EXPECT_TRUE(f->Modelo->data(f->Modelo->index(1, 0), Qt::BackgroundRole).value<QColor>() ==
              f->pnlErro->palette().color(QPalette::Window));

  // Clearing the recorder makes the next check count only messages caused by emptying the code.
  caixas.clear();
  digita(*f, 0, QString());  // cleared: no warning, no relation
  EXPECT_TRUE(caixas.boxes().isEmpty());
  // Both fields must be null: each COALESCE then gives '-', and together "--". Without it the
  // concatenation would be null and say nothing about which field was cleared.
  EXPECT_EQ(valor("SELECT COALESCE(COD_TCE, '-') || COALESCE(CORRELACIONADO, '-') FROM RECTAB "
                  "WHERE CODRE = '1.1.1.2.50.1.1.00'"),
            QStringLiteral("--"));
  f->BtnSair->click();
}

TEST_F(RelacaoTCE, SearchIsLiteralAndTheLookupFillsTheCode) {
  receitas(QStringLiteral("BA_RECEITAS_2025.XML"));
  QPointer<TFrmReceitaTCE> f = new TFrmReceitaTCE(*dm);
  f->show();
  // Lower-case input finds the upper-case name, and the quote and percent sign are matched as
  // typed.
  f->edPesquisa->setText(QStringLiteral("d'agua 10%"));
  ASSERT_EQ(f->Modelo->rowCount(), 1);
  EXPECT_EQ(f->Modelo->Texto(0, QStringLiteral("NOMRE")), QStringLiteral("TAXA D'AGUA 10%"));
  f->edPesquisa->setText(QStringLiteral("%"));
  // Read as a wildcard, "%" would match all three rows; taken literally it occurs in one name.
  EXPECT_EQ(f->Modelo->rowCount(), 1);
  f->edPesquisa->setText(QStringLiteral("1.7"));  // the code's beginning
  ASSERT_EQ(f->Modelo->rowCount(), 1);
  // An empty search lifts the filter, which also makes row 2 the FPM line again for the lookup.
  f->edPesquisa->clear();
  EXPECT_EQ(f->Modelo->rowCount(), 3);

  f->Grade->setCurrentIndex(f->Modelo->index(2, 0));
  f->AlternaPesquisa();
  EXPECT_FALSE(f->PnTipo->isHidden());
  f->EdFiltro->setText(QStringLiteral("1711"));
  // The filter text only moves the selection in the panel's grid to the first code beginning with
  // it, here 1711510100 in row 2.
  EXPECT_EQ(f->gridpesquisa->currentIndex().row(), 2);
  // Two selections meet here: the code comes from the panel's current row and goes into the
  // current row of the main grid, set before the panel was opened.
  f->gridpesquisaDblClick();
  EXPECT_EQ(valor("SELECT COD_TCE FROM RECTAB WHERE NOMRE = 'FPM'"), QStringLiteral("1711510100"));
  f->BtnFecClick();
  EXPECT_TRUE(f->PnTipo->isHidden());
  f->BtnSair->click();
}

// Each window reads the table the tool writes for the client's exercise;
// the expense window takes the tool's code and description, and the suite's
// BA_DESPESA_2015.XML only when the tool's table is missing.
TEST_F(RelacaoTCE, TheWindowsReadTheTablesTheToolWritesForTheExercise) {
  // The exercise and the year in the file name differ: 2025 and 2030 both use the 2023 tables, and
  // 2021 those of 2019.
  const struct {
    const char* exercicio;
    const char* receitas;
    const char* despesas;
  } casos[] = {{"2025", "BA_RECEITAS_2023.XML", "BA_DESPESA_2023.XML"},
               {"2030", "BA_RECEITAS_2023.XML", "BA_DESPESA_2023.XML"},
               {"2021", "BA_RECEITAS_2019.XML", "BA_DESPESA_2019.XML"}};
  // Stays in the folder through all rounds with a different name for the same code, so reading it
  // by mistake would show up as "VENCIMENTOS DE 2015".
  tabela(QStringLiteral("BA_DESPESA_2015.XML"), {"CATEC", "NOME", "RECEBE_LANC"},
         {{"31901100", "VENCIMENTOS DE 2015", "S"}});
  for (const auto& c : casos) {
    SCOPED_TRACE(c.exercicio);
    // Removes what the previous round wrote; otherwise 2030 could pass with the files made for
    // 2025.
    for (const char* f : {"BA_RECEITAS_2023.XML", "BA_RECEITAS_2019.XML", "BA_DESPESA_2023.XML",
                          "BA_DESPESA_2023_BA.XML", "BA_DESPESA_2019.XML", "BA_DESPESA_2019_BA.XML"})
      QFile::remove(pasta.filePath(QString::fromLatin1(f)));
    // Changed before the tables are generated and the windows created, since both depend on the
    // exercise.
    dm->DMExercicio = QString::fromLatin1(c.exercicio);
    tabelasDaFerramenta(dm->DMExercicio.toInt());
    ASSERT_TRUE(QFile::exists(pasta.filePath(QString::fromLatin1(c.receitas))));
    ASSERT_TRUE(QFile::exists(pasta.filePath(QString::fromLatin1(c.despesas))));

    QPointer<TFrmReceitaTCE> r = new TFrmReceitaTCE(*dm);
    r->show();
    ASSERT_TRUE(r->TemTabela());
    // The suffix proves that the name was read from the table just generated.
    EXPECT_EQ(r->NomeTCE(QStringLiteral("1112501100")), QStringLiteral("IPTU PRINCIPAL (TCE)"));
    r->BtnSair->click();

    QPointer<TFrmTipoCatec> d = new TFrmTipoCatec(*dm);
    d->show();
    ASSERT_TRUE(d->TemTabela());
    // Two rows come from the workbook; the 2015 table has only one.
    ASSERT_EQ(d->ModeloXML->rowCount(), 2);
    EXPECT_EQ(d->ModeloXML->Texto(1, QStringLiteral("CATEC")), QStringLiteral("33903000"));
    EXPECT_EQ(d->ModeloXML->Texto(1, QStringLiteral("NOME")), QStringLiteral("MATERIAL DE CONSUMO (TCE)"));
    // A dotted local code is accepted here and found under 31901100.
    EXPECT_EQ(d->NomeTCE(QStringLiteral("3.1.90.11.00")), QStringLiteral("VENCIMENTOS (TCE)"));
    // The local category 3.3.90.30.99 is no court code: its line is red.
    EXPECT_EQ(d->Modelo->data(d->Modelo->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    // The lookup puts the court's code into the current row.
    d->Grade->setCurrentIndex(d->Modelo->index(1, 0));
    // Row 1 of the court table, 33903000, is selected for the current local category, and the
    // double click must store it in that category at once.
    d->gridpesquisa->setCurrentIndex(d->ModeloXML->index(1, 0));
    d->gridpesquisaDblClick();
    EXPECT_EQ(valor("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.30.99'"), QStringLiteral("33903000"));
    d->BtnSair->click();
    // Takes back the code just stored, so that each round starts from the same data.
    dm->Conexao.ExecSQL(QStringLiteral("UPDATE TABCATEC SET COD_TCE = NULL WHERE CATEC = '3.3.90.30.99'"));
  }
  EXPECT_TRUE(caixas.boxes().isEmpty()) << caixas.texts().join(u'\n').toStdString();

  // Without the tool's table the suite's 2015 table is read.
  QFile::remove(pasta.filePath(QStringLiteral("BA_DESPESA_2019.XML")));
  // The last round left the exercise at 2021, whose expense table was the 2019 file removed above.
  QPointer<TFrmTipoCatec> d = new TFrmTipoCatec(*dm);
  d->show();
  ASSERT_TRUE(d->TemTabela());
  EXPECT_EQ(d->NomeTCE(QStringLiteral("31901100")), QStringLiteral("VENCIMENTOS DE 2015"));
  d->BtnSair->click();
}

// No court table is written, so each window must announce this once when shown and then accept
// codes without checking them.
TEST_F(RelacaoTCE, WithoutTheCourtTableTheWindowsWorkUnchecked) {
  QPointer<TFrmReceitaTCE> r = new TFrmReceitaTCE(*dm);
  r->show();
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text,
            QStringLiteral("Arquivo XML não encontrado, faça o Download do Módulo:\r\r"
                           "Arquivos Auxiliares (Tabdef)\r\rInstale a Atualização "));
  EXPECT_EQ(caixas.boxes()[0].Caption, QStringLiteral("ATENÇÃO"));
  // The same line is red when a table is present; without one there is nothing to compare with, so
  // nothing is marked.
  EXPECT_EQ(r->Modelo->data(r->Modelo->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  digita(*r, 1, QStringLiteral("999"));
  EXPECT_EQ(caixas.boxes().size(), 1);  // no check without the table
  EXPECT_EQ(valor("SELECT COD_TCE FROM RECTAB WHERE NOMRE = 'FPM' OR COD_TCE = '999'"),
            QStringLiteral("999"));
  r->BtnSair->click();

  caixas.clear();
  QPointer<TFrmTipoCatec> d = new TFrmTipoCatec(*dm);
  d->show();
  EXPECT_EQ(caixas.boxes().size(), 1);
  // With a table, emptying an expense code brings a warning; here the count must stay at the one
  // message from opening.
  digita(*d, 0, QString());
  EXPECT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(valor("SELECT COALESCE(COD_TCE, '-') FROM TABCATEC WHERE CATEC = '3.1.90.11.00'"),
            QStringLiteral("-"));
  d->BtnSair->click();
}

// The expense window is stricter than the revenue window: an emptied code is warned about as well,
// yet still stored.
TEST_F(RelacaoTCE, ExpenseCodesWarnWhenClearedOrUnknown) {
  tabela(QStringLiteral("BA_DESPESA_2015.XML"), {"CATEC", "NOME", "RECEBE_LANC"},
         {{"31901100", "VENCIMENTOS E VANTAGENS FIXAS", "S"}, {"33903000", "MATERIAL DE CONSUMO", "S"}});
  QPointer<TFrmTipoCatec> d = new TFrmTipoCatec(*dm);
  d->show();
  EXPECT_TRUE(caixas.boxes().isEmpty());
  EXPECT_EQ(d->Modelo->data(d->Modelo->index(0, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
  EXPECT_EQ(d->Modelo->data(d->Modelo->index(1, 1), Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
  // A code the table knows passes silently even on a line that was marked red.
  digita(*d, 1, QStringLiteral("33903000"));
  EXPECT_TRUE(caixas.boxes().isEmpty());
  digita(*d, 0, QString());
  ASSERT_EQ(caixas.boxes().size(), 1);
  EXPECT_EQ(caixas.boxes()[0].Text,
            QStringLiteral("Este número de Despesa não existe no Plano de Despesa do TCE."));
  // valor reads only the first row, and the ordering makes that 3.1.90.11.00, the category whose
  // code was just cleared.
  EXPECT_EQ(valor("SELECT COALESCE(COD_TCE, '-') FROM TABCATEC ORDER BY CATEC"), QStringLiteral("-"));
  EXPECT_EQ(valor("SELECT COD_TCE FROM TABCATEC WHERE CATEC = '3.3.90.30.99'"), QStringLiteral("33903000"));
  d->BtnSair->click();
}

}  // namespace
