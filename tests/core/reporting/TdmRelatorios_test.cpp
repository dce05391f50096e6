// The layout store over RB_RELATORIOS and the manager window's commands:
// which stored variant a report prints with, the client-database filter,
// the fallback for unreadable variants, the numbering of new rows, the
// import of layout files and the protection of the suite's own layouts.
#include "core/reporting/ReportXml.h"
#include "core/reporting/TFRelatorio.h"
#include "core/reporting/TdmRelatorios.h"
#include "tests/core/reporting/RelatoriosFixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTreeWidget>

namespace {

// The label text is the one thing that differs between two reports built here, so reading it back
// tells which layout a report holds. The name `ppRelatorio` matches the COMPONENTE value
// `PPRELATORIO` of the stored rows except for case.
TReport relatorio(const QString& titulo) {
  TReport r;
  r.Name = QStringLiteral("ppRelatorio");
  TReportElement e;
  e.Name = QStringLiteral("lblTitulo");
  e.Text = titulo;
  r.TitleBand.Height = 10;
  r.TitleBand.add(e);
  return r;
}

// The element is used without a check, so the report must still hold `lblTitulo` after a load. A
// layout stored by a test has to be built with `relatorio`, or this stops the whole run instead of
// failing one test.
QString titulo(TReport& r) { return r.element(QStringLiteral("lblTitulo"))->Text; }

class LayoutStoreTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    // The base set-up has to run first: it prepares `dm`, which the store is built on.
    RelatoriosTest::SetUp();
    store = std::make_unique<TdmRelatorios>(*dm);
    // Turns a folder type into a directory under the test's own folder, with a closing slash:
    // `RTM` gives `pasta` + `RTM/`. The import tests write their files to the same places.
    store->Caminho = [this](const QString& tipo) { return pasta + tipo + u'/'; };
  }
  // A stored variant whose title label reads `texto`.
  void variante(const QString& nome, const QString& padrao, const QString& texto, int db = 0,
                const QVariant& chave = {}, int codigo = 0,
                const QString& form = QStringLiteral("FRMRAZAO")) {
    // Going through `relatorio` and `ReportXml::write` gives a layout that the store can read. A
    // test that needs an unreadable one has to insert its row by hand.
    TReport r = relatorio(texto);
    // The values bind by position to :P0 to :P6, in an order that differs from the parameters of
    // this helper, so a new column means changing both the statement and the list. Form and
    // component are stored in upper case, while most tests ask for `FrmRazao` and `ppRelatorio`.
    // An omitted `chave` leaves CHAVE_QUENDRAL without a value, which makes the row a user's own.
    exec(
        QStringLiteral(
            "INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, DB, PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
            "FORMULARIO, PADRAO, COMPONENTE, CHAVE_QUENDRAL) VALUES (-1, :P0, 0, :P1, :P2, 1, "
            "CURRENT_TIMESTAMP, :P3, :P4, :P5, 'PPRELATORIO', :P6)"),
        {db, codigo, nome, ReportXml::write(r), form, padrao, chave});
  }
  std::unique_ptr<TdmRelatorios> store;
};

// Having no default is the normal case and not an error: the call returns false, leaves the report
// as it was and shows no box.
TEST_F(LayoutStoreTest, WithoutDefaultTheCompiledLayoutStays) {
  variante(QStringLiteral("Não padrão"), QStringLiteral("N"), QStringLiteral("VARIANTE"));
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  EXPECT_FALSE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), r));
  EXPECT_EQ(titulo(r), QStringLiteral("ORIGINAL"));
  EXPECT_TRUE(mensagens.boxes().isEmpty());
}

// The row holds `FRMRAZAO` and `PPRELATORIO`, the call passes `FrmRazao` and a report named
// `ppRelatorio`, and the two must still meet.
TEST_F(LayoutStoreTest, OneDefaultIsLoadedWhateverTheCaseOfTheNames) {
  variante(QStringLiteral("Meu layout"), QStringLiteral("S"), QStringLiteral("VARIANTE"));
  bool perguntou = false;
  // This chooser just notes that it was called. With a single default there is nothing to choose,
  // so the user must not be asked.
  store->EscolheLayout = [&](const QList<TLayoutRelatorio>&) {
    perguntou = true;
    return QString();
  };
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  EXPECT_TRUE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), r));
  EXPECT_EQ(titulo(r), QStringLiteral("VARIANTE"));
  EXPECT_FALSE(perguntou);
}

// The rows go in as B, then A, so the expected order A, B cannot come from the order of insertion.
TEST_F(LayoutStoreTest, TwoDefaultsOpenTheChooserInNameOrder) {
  variante(QStringLiteral("B segundo"), QStringLiteral("S"), QStringLiteral("SEGUNDO"));
  variante(QStringLiteral("A primeiro"), QStringLiteral("S"), QStringLiteral("PRIMEIRO"));
  QStringList oferecidos;
  store->EscolheLayout = [&](const QList<TLayoutRelatorio>& rows) {
    for (const auto& l : rows) oferecidos << l.Nome;
    // The chooser answers with the name of the variant, not its position. Picking the second row
    // also shows that the answer is followed, since a loader that took the first row would give
    // PRIMEIRO.
    return QStringLiteral("B segundo");
  };
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  EXPECT_TRUE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FRMRAZAO"), r));
  EXPECT_EQ(oferecidos, (QStringList{QStringLiteral("A primeiro"), QStringLiteral("B segundo")}));
  EXPECT_EQ(titulo(r), QStringLiteral("SEGUNDO"));
}

// The variant is a default of the right form and differs just in its client database, 7 instead of
// the 0 that `variante` uses when none is given.
TEST_F(LayoutStoreTest, RowsOfAnotherClientDatabaseAreIgnoredUnlessAllAreAsked) {
  variante(QStringLiteral("De outra base"), QStringLiteral("S"), QStringLiteral("OUTRA"), 7);
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  EXPECT_FALSE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), r));
  EXPECT_EQ(titulo(r), QStringLiteral("ORIGINAL"));

  // The second argument supplies the client database at call time, and -1 lifts the filter. The
  // report still reads ORIGINAL here because the refused load left it untouched, so the change to
  // OUTRA comes from this store.
  TdmRelatorios todas(dm->Conexao, [] { return -1; });
  EXPECT_TRUE(todas.CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), r));
  EXPECT_EQ(titulo(r), QStringLiteral("OUTRA"));
}

TEST_F(LayoutStoreTest, AnUnreadableVariantFallsBackToTheCompiledLayoutWithAMessage) {
  // The explicit length is needed because the bytes contain a zero: without it the array would end
  // there and the rest of the text would be lost.
  exec(QStringLiteral(
           "INSERT INTO RB_RELATORIOS (PK_RB_RELATORIOS, DB, PASTA, CODIGO, NOME, TIPO, MODIFICADO, LAYOUT, "
           "FORMULARIO, PADRAO, COMPONENTE) VALUES (-1, 0, 0, 0, 'Antigo', 1, CURRENT_TIMESTAMP, :P0, "
           "'FRMRAZAO', 'S', 'PPRELATORIO')"),
       {QByteArray("TPF0\x0bTppReport\x00 binary layout of another designer", 48)});
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  // The result is the same false as when no default exists, so a caller goes on with the report it
  // already has. The difference is the box checked below.
  EXPECT_FALSE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), r));
  EXPECT_EQ(titulo(r), QStringLiteral("ORIGINAL"));
  ASSERT_EQ(mensagens.boxes().size(), 1);
  // The box names the variant in quotes, so the user can tell which stored row to replace, and
  // says that the original layout is used.
  EXPECT_TRUE(mensagens.texts().first().contains(QStringLiteral("\"Antigo\"")));
  EXPECT_TRUE(mensagens.texts().first().contains(QStringLiteral("layout original")));
}

// The new CODIGO is one above the highest in the table, without regard to form or client database.
// The only existing row belongs to database 5 and to `FRMOUTRO` and has 41, so the new row for
// `FrmRazao` in database 0 gets 42.
TEST_F(LayoutStoreTest, TheManagerNumbersNewRowsOverTheWholeTable) {
  variante(QStringLiteral("Outro relatório"), QStringLiteral("N"), QStringLiteral("X"), 5, {}, 41,
           QStringLiteral("FRMOUTRO"));
  // `NovaLinha` fills in form, component, client database and type, which leaves the name to the
  // caller. The second query below checks these values.
  TLayoutRelatorio row = store->NovaLinha(QStringLiteral("FrmRazao"), QStringLiteral("ppRelatorio"));
  row.Nome = QStringLiteral("Novo");
  // `Inclui` returns the primary key of the stored row, and both queries below find the row by it.
  const qint64 chave = store->Inclui(row, true);
  EXPECT_GT(chave, 0);
  EXPECT_EQ(
      valor(QStringLiteral("SELECT CODIGO FROM RB_RELATORIOS WHERE PK_RB_RELATORIOS = :P0"), {chave}).toInt(),
      42);
  // The names were passed in mixed case and are expected in upper case, the same form as in the
  // rows of `variante`. The tail `0/1` is client database 0 and type 1.
  EXPECT_EQ(valor(QStringLiteral(
                      "SELECT FORMULARIO || '/' || COMPONENTE || '/' || DB || '/' || TIPO FROM RB_RELATORIOS "
                      "WHERE PK_RB_RELATORIOS = :P0"),
                  {chave})
                .toString(),
            QStringLiteral("FRMRAZAO/PPRELATORIO/0/1"));
}

// Both files are stored under the same name, so the name cannot tell them apart. Each file
// therefore carries its folder type as its title, and the title D at the end proves which one
// became the default.
TEST_F(LayoutStoreTest, AFileInBothFoldersIsImportedTwiceAndTheDataFolderOneIsTheDefault) {
  variante(QStringLiteral("Antigo padrão"), QStringLiteral("S"), QStringLiteral("ANTIGO"));
  for (const QString& tipo : {QStringLiteral("RTM"), QStringLiteral("D")}) {
    // Opening a file for writing does not create missing directories, so the folder has to exist
    // first.
    QDir().mkpath(pasta + tipo);
    QFile f(pasta + tipo + QStringLiteral("/RAZAO.RTM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ReportXml::write(relatorio(tipo)));
  }
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  store->ImportarArquivoLayout(QStringLiteral("FrmRazao"), QStringLiteral("RAZAO.RTM"), r);

  // The earlier default must have lost its mark, or two rows would come back and the load below
  // would open the chooser. Imported rows have code 0, unlike the numbered rows of the manager.
  const QList<TLayoutRelatorio> padroes =
      store->Padroes(QStringLiteral("FrmRazao"), QStringLiteral("ppRelatorio"));
  ASSERT_EQ(padroes.size(), 1);
  EXPECT_EQ(padroes.first().Nome, QStringLiteral("RAZAO.RTM"));
  EXPECT_EQ(padroes.first().Codigo, 0);
  // The old variant is kept beside the two imported ones, 1 + 2 = 3: an import takes away its
  // default mark but does not delete it.
  EXPECT_EQ(store->Variantes(QStringLiteral("FrmRazao"), QStringLiteral("ppRelatorio")).size(), 3);
  ASSERT_TRUE(store->CarregarLayoutPadrao(nullptr, QStringLiteral("FrmRazao"), r));
  EXPECT_EQ(titulo(r), QStringLiteral("D"));
  // The prefix is what stops a second import. With the old name gone, the next call finds no
  // `RAZAO.RTM` in either folder.
  for (const QString& tipo : {QStringLiteral("RTM"), QStringLiteral("D")}) {
    EXPECT_FALSE(QFile::exists(pasta + tipo + QStringLiteral("/RAZAO.RTM")));
    EXPECT_TRUE(QFile::exists(pasta + tipo + QStringLiteral("/_IMPORTADO_RAZAO.RTM")));
  }
}

// Import runs with the same file name again and again, so a file that keeps its name would add a
// new row at each call. The rule tested is that a file which cannot be renamed leaves no row
// behind.
TEST_F(LayoutStoreTest, AFileThatCannotBeMarkedImportedIsNotStoredAtEveryCall) {
  variante(QStringLiteral("Antigo padrão"), QStringLiteral("S"), QStringLiteral("ANTIGO"));
  QDir().mkpath(pasta + QStringLiteral("RTM"));
  {
    // The inner block closes the file before the import. Otherwise its content might still sit in
    // the buffer, and an open handle could itself hinder the renaming on some platforms.
    QFile f(pasta + QStringLiteral("RTM/RAZAO.RTM"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ReportXml::write(relatorio(QStringLiteral("NOVO"))));
  }
  // A folder in the way of the new name: the file cannot be renamed.
  ASSERT_TRUE(QDir().mkpath(pasta + QStringLiteral("RTM/_IMPORTADO_RAZAO.RTM/ocupado")));
  TReport r = relatorio(QStringLiteral("ORIGINAL"));
  // Two calls are needed: after one, a single stored copy could not be told from one copy per
  // call.
  for (int vez = 0; vez < 2; ++vez)
    store->ImportarArquivoLayout(QStringLiteral("FrmRazao"), QStringLiteral("RAZAO.RTM"), r);

  EXPECT_EQ(store->Variantes(QStringLiteral("FrmRazao"), QStringLiteral("ppRelatorio")).size(), 1);
  const QList<TLayoutRelatorio> padroes =
      store->Padroes(QStringLiteral("FrmRazao"), QStringLiteral("ppRelatorio"));
  // The old default keeps its mark, so a failed import also leaves the choice of layout as it was.
  ASSERT_EQ(padroes.size(), 1);
  EXPECT_EQ(padroes.first().Nome, QStringLiteral("Antigo padrão"));
  EXPECT_TRUE(QFile::exists(pasta + QStringLiteral("RTM/RAZAO.RTM")));
  // One box per call: the file is still in place, so the second call tries it again and reports
  // again.
  ASSERT_EQ(mensagens.texts().size(), 2);
  EXPECT_TRUE(
      mensagens.texts()[0].contains(QStringLiteral("não pôde ser renomeado para _IMPORTADO_RAZAO.RTM")))
      << mensagens.texts()[0].toStdString();
}

// ----- the manager window

class ManagerTest : public LayoutStoreTest {
 protected:
  // The window gets the store of the base class, so its commands and the direct checks of the
  // tests work on the same table.
  void SetUp() override {
    LayoutStoreTest::SetUp();
    janela = std::make_unique<TFRelatorio>(*store);
    janela->Formulario = QStringLiteral("FRMRAZAO");
    // Both pointers lead to the same report, so a layout that the window loads can be read back
    // from `rel`.
    janela->Relatorio = &rel;
    janela->Rel_Original = &rel;
    // Stands in for the name prompt. It hands out the prepared answers in order and acts as Cancel
    // once they run out, so an empty list means that the user cancels at once.
    janela->PedeTexto = [this](const QString&, const QString&, QString& v) {
      if (respostas.isEmpty()) return false;
      v = respostas.takeFirst();
      return true;
    };
  }
  // The list is filled again first, because rows inserted by the test after the window was built
  // would be missing from it. The assertion leaves just this helper when the name is not found;
  // the test itself goes on.
  void seleciona(const QString& nome) {
    janela->PreencheLista();
    ASSERT_TRUE(janela->SelecionaLinha(nome));
  }
  // The action is looked up by its object name and triggered without a check, so a misspelt name
  // ends in a null pointer.
  void menu(const char* nome) { janela->pmOpcoes->findChild<QAction*>(QString::fromLatin1(nome))->trigger(); }
  // Counts every row of the table, whatever its form or client database, so a row stored in the
  // wrong place is noticed too.
  int linhas() { return valor(QStringLiteral("SELECT COUNT(*) FROM RB_RELATORIOS")).toInt(); }

  // Declared before the window, so that it is destroyed after it: the window holds pointers to
  // this report.
  TReport rel = relatorio(QStringLiteral("ORIGINAL"));
  std::unique_ptr<TFRelatorio> janela;
  QStringList respostas;
};

// The value 77 in CHAVE_QUENDRAL marks the row as one of the suite's own. Changing, renaming and
// deleting are each refused with a box of their own, while copying works.
TEST_F(ManagerTest, AProtectedVariantCanOnlyBeCopied) {
  variante(QStringLiteral("Da suíte"), QStringLiteral("N"), QStringLiteral("SUITE"), 0, 77, 9);
  seleciona(QStringLiteral("Da suíte"));

  janela->btnAlterar_Click();
  // A usable answer is waiting, so a rename that skipped the protection would go through and be
  // caught by the check of NOME below.
  respostas = {QStringLiteral("Outro nome")};
  menu("mnRenomear");
  janela->btnExcluir_Click();
  ASSERT_EQ(mensagens.texts().size(), 3);
  EXPECT_TRUE(
      mensagens.texts()[0].startsWith(QStringLiteral("Esse Relatório não Pode Sofrer Alteração\r\n")));
  EXPECT_TRUE(mensagens.texts()[1].startsWith(QStringLiteral("Esse Relatório não Pode Sofre Alteração\r\n")));
  EXPECT_TRUE(mensagens.texts()[2].startsWith(QStringLiteral("Esse Relatório não Pode ser Excluído\r\n")));
  EXPECT_EQ(linhas(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT NOME FROM RB_RELATORIOS")).toString(), QStringLiteral("Da suíte"));

  mensagens.clear();
  // Assigning the list also drops the earlier answer, which would otherwise be taken first as the
  // name of the copy.
  respostas = {QStringLiteral("Minha cópia")};
  menu("mnCopiar");
  EXPECT_TRUE(mensagens.boxes().isEmpty());
  // The copy has the same layout but not the key, which is what frees it from the protection. Its
  // code is 9 + 1 = 10, and it does not start as a default.
  EXPECT_EQ(
      valor(QStringLiteral(
                "SELECT COUNT(*) FROM RB_RELATORIOS WHERE NOME = 'Minha cópia' AND CHAVE_QUENDRAL IS NULL "
                "AND CODIGO = 10 AND PADRAO = 'N' AND LAYOUT = (SELECT LAYOUT FROM RB_RELATORIOS "
                "WHERE CHAVE_QUENDRAL = 77)"))
          .toInt(),
      1);
  // The copy is the user's own: it may be renamed.
  seleciona(QStringLiteral("Minha cópia"));
  respostas = {QStringLiteral("Renomeada")};
  menu("mnRenomear");
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RB_RELATORIOS WHERE NOME = 'Renomeada'")).toInt(), 1);
}

// A blank name brings its own box and a second prompt. The single prepared answer is then used up,
// so that second prompt counts as cancelled, which explains the two texts in this order.
TEST_F(ManagerTest, ABlankNameIsRefusedAndACancelledPromptStoresNothing) {
  respostas = {QStringLiteral("   ")};  // then the prompt is cancelled
  janela->btnIncluir_Click();
  EXPECT_EQ(mensagens.texts(),
            (QStringList{QStringLiteral("Nome de Relatório Inválido"),
                         QStringLiteral("Você clicou em \"Cancelar\". O Relatório não foi Salvo")}));
  EXPECT_EQ(linhas(), 0);

  // The closing blank stays in the stored name: blanks matter for deciding whether a name is
  // empty, but the text is kept as typed. The code is 1 because the table is still empty after the
  // cancelled attempt.
  respostas = {QStringLiteral("Novo ")};
  janela->btnIncluir_Click();
  EXPECT_EQ(
      valor(QStringLiteral("SELECT NOME || '|' || PADRAO || '|' || CODIGO FROM RB_RELATORIOS")).toString(),
      QStringLiteral("Novo |N|1"));
}

// A failed command is remembered until OK is pressed, so a later command that succeeds must not
// hide it.
TEST_F(ManagerTest, OkReportsSuccessOnlyWhenEveryCommandWasStored) {
  variante(QStringLiteral("Um"), QStringLiteral("N"), QStringLiteral("UM"));
  seleciona(QStringLiteral("Um"));
  respostas = {QString(61, u'x')};  // longer than NOME holds: the database refuses it
  menu("mnRenomear");
  respostas = {QStringLiteral("Dois")};
  menu("mnCopiar");  // a later command that is stored
  // Drops the boxes of the two commands, so that the list compared below holds just the answer of
  // OK.
  mensagens.clear();
  janela->btnOk_Click();
  EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Ocorreu algum erro! O layout não foi salvo!")});
  EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM RB_RELATORIOS WHERE NOME = 'Um'")).toInt(), 1);

  mensagens.clear();
  // The first OK has reported the failure and cleared it, so the second one starts afresh.
  janela->btnOk_Click();  // nothing failed since
  EXPECT_EQ(mensagens.texts(), QStringList{QStringLiteral("Informações salvas com sucesso!")});
}

TEST_F(ManagerTest, PadraoMakesSeveralDefaultsAndOriginalClearsThemAll) {
  variante(QStringLiteral("Um"), QStringLiteral("N"), QStringLiteral("UM"));
  variante(QStringLiteral("Dois"), QStringLiteral("N"), QStringLiteral("DOIS"));
  variante(QStringLiteral("Da suíte"), QStringLiteral("S"), QStringLiteral("SUITE"), 0, 5);
  seleciona(QStringLiteral("Um"));
  // Marking a default does not clear the others. The two rows marked here and the suite's row,
  // stored with S, make three.
  janela->btnPadrao_Click();
  seleciona(QStringLiteral("Dois"));
  janela->btnPadrao_Click();
  EXPECT_EQ(store->Padroes(QStringLiteral("FRMRAZAO"), QStringLiteral("PPRELATORIO")).size(), 3);

  // The answer to the confirmation has to be ready before the click, because the command asks its
  // question at once.
  mensagens.answer(mrYes);
  janela->btnOriginal_Click();
  // The suite's own row loses its mark as well: the protection covers changing, renaming and
  // deleting, not the default mark.
  EXPECT_TRUE(store->Padroes(QStringLiteral("FRMRAZAO"), QStringLiteral("PPRELATORIO")).isEmpty());
  EXPECT_EQ(
      mensagens.texts().last(),
      QStringLiteral("Layout Padrão Restaurado Com Sucesso! será Necessário Fechar a Tela Anterior..."));
}

TEST_F(ManagerTest, SelectingALineLoadsTheVariantIntoTheReport) {
  variante(QStringLiteral("Variante"), QStringLiteral("N"), QStringLiteral("VARIANTE"));
  seleciona(QStringLiteral("Variante"));
  // The handler is called directly, since `seleciona` places the selection and the layout is
  // expected in the report after the click.
  janela->lvRelatorios_Click();
  EXPECT_EQ(titulo(rel), QStringLiteral("VARIANTE"));
  // The third column shows the default mark. It still reads N, so looking at a variant does not
  // make it the default.
  EXPECT_EQ(janela->lvRelatorios->topLevelItem(0)->text(2), QStringLiteral("N"));
}

}  // namespace
