// Qt's own dialog and key texts come out in Portuguese once the program's
// library texts are installed; texts outside the table stay as Qt has them.
#include "core/services/MsgPTBR.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeySequence>
#include <QMessageBox>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Checks the Portuguese texts from two sides. The fixture's tests install the translator on the
// running application and read the results through Qt's own buttons, shortcuts and translate
// calls. The MsgPTBRTabela tests read the data directly: a numbered table of English and
// Portuguese pairs, and routes that tie a Qt context and source text to an entry number.
class MsgPTBRTest : public ::testing::Test {
 protected:
  // Runs once before the suite's first test. The application object must already exist, because it
  // is dereferenced here, and nothing takes the translator off again afterwards.
  static void SetUpTestSuite() { InstalaMensagensPTBR(*QCoreApplication::instance()); }
};

TEST_F(MsgPTBRTest, MessageBoxButtonsArePortuguese) {
  QMessageBox box;
  // Qt creates a button for each flag, so every lookup in the loop below should find one.
  box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel | QMessageBox::Ok |
                         QMessageBox::Help | QMessageBox::Retry | QMessageBox::YesToAll |
                         QMessageBox::NoToAll | QMessageBox::Abort);
  const struct {
    QMessageBox::StandardButton b;
    const char* texto;
  } casos[] = {
      {QMessageBox::Yes, "&Sim"},
      {QMessageBox::No, "&Não"},
      {QMessageBox::Cancel, "Cancelar"},
      {QMessageBox::Ok, "Ok"},
      {QMessageBox::Help, "&Ajuda"},
      {QMessageBox::Retry, "&Repetir"},
      {QMessageBox::YesToAll, "Sim para &Todos"},
      {QMessageBox::NoToAll, "N&ão para Todos"},
      {QMessageBox::Abort, "&Abortar"},
  };
  for (const auto& c : casos) {
    ASSERT_NE(box.button(c.b), nullptr);
    EXPECT_EQ(box.button(c.b)->text(), QString::fromUtf8(c.texto)) << c.texto;
  }
}

TEST_F(MsgPTBRTest, KeyNamesInShortcutTexts) {
  // Keys without a modifier are wrapped in QKeyCombination so that they fit the same column as
  // pairs such as Ctrl and Left.
  const struct {
    QKeyCombination k;
    const char* texto;
  } casos[] = {
      {Qt::CTRL | Qt::Key_Left, "Ctrl+Esquerda"},  {Qt::SHIFT | Qt::Key_Home, "Shift+Início"},
      {Qt::ALT | Qt::Key_End, "Alt+Fim"},          {QKeyCombination(Qt::Key_Space), "Espaço"},
      {QKeyCombination(Qt::Key_Up), "Cima"},       {QKeyCombination(Qt::Key_Down), "Baixo"},
      {QKeyCombination(Qt::Key_Right), "Direita"}, {QKeyCombination(Qt::Key_PageDown), "PgDn"},
      {QKeyCombination(Qt::Key_Escape), "Esc"},
  };
  for (const auto& c : casos)
    EXPECT_EQ(QKeySequence(c.k).toString(QKeySequence::NativeText), QString::fromUtf8(c.texto)) << c.texto;
  // The portable form, which files and settings store, stays English.
  EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Left).toString(QKeySequence::PortableText), "Ctrl+Left");
}

TEST_F(MsgPTBRTest, TextsOutsideTheTableStayEnglish) {
  // Qt returns the source text when no translator knows it. The last case shows that the context
  // counts too: "&Yes" is left alone under a context without a route.
  EXPECT_EQ(QCoreApplication::translate("QShortcut", "Pause"), "Pause");
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Save"), "Save");
  EXPECT_EQ(QCoreApplication::translate("QualquerContexto", "&Yes"), "&Yes");
}

TEST_F(MsgPTBRTest, InstallingTwiceKeepsOneTranslator) {
  // The suite's setup has already installed the texts, so this is the second call on the same
  // application.
  InstalaMensagensPTBR(*QCoreApplication::instance());
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&No"), QString::fromUtf8("&Não"));
}

TEST(MsgPTBRTabela, HoldsAll323EntriesInOrder) {
  const auto tabela = MsgPTBR::Tabela();
  ASSERT_EQ(tabela.size(), 323u);
  for (size_t i = 0; i < tabela.size(); ++i) {
    // Entry numbers start at 1: index 0 holds number 1 and index 322 holds 323.
    EXPECT_EQ(tabela[i].Numero, static_cast<int>(i + 1));
    // Only entry 173 is empty, in both languages.
    EXPECT_EQ(QByteArray(tabela[i].Ingles).isEmpty(), i + 1 == 173) << i + 1;
    // Comparing the two conditions checks both directions: index 172 must be empty, and every
    // other index must have text.
    EXPECT_EQ(QByteArray(tabela[i].Portugues).isEmpty(), i + 1 == 173) << i + 1;
  }
  // 0 and 324 lie just outside the range 1 to 323 and must give null instead of reading past the
  // table.
  EXPECT_EQ(MsgPTBR::Entrada(0), nullptr);
  EXPECT_EQ(MsgPTBR::Entrada(324), nullptr);
}

TEST(MsgPTBRTabela, TextsOfTheTellingEntries) {
  // A null Portuguese text means only the English is compared. Entries 2 and 75 share the English
  // "OK" but differ in Portuguese, so an entry is identified by its number and not by its text.
  const struct {
    int n;
    const char* ingles;
    const char* portugues;
  } casos[] = {
      {2, "OK", "Ok"},
      {75, "OK", "OK"},
      {8, "Confirm", "Confirme"},
      {10, "No help available", "Não há arquivo de ajuda"},
      {83, "Abort", "Abortar"},
      {134, "Ctrl+", "Ctrl+"},
      {140, "All files (*.*)|*.*", "Todos os arquivos (*.*)|*.*"},
      {144, "The specified directory does not exist. Create it?",
       "O diretório informado não existe. Deseja criá-lo?"},
      {202, "Service \"%s\" failed to install with error: \"%s\"", nullptr},
      {211, "List does not allow duplicates ($0%x)", "A lista não permite registros duplicados ($0%x)"},
      {220, "&Domain", "&Domínio"},
      {227, "Key may not contain equals sign (\"=\")", nullptr},
      {323, "Feature not supported by this style", nullptr},
  };
  for (const auto& c : casos) {
    const auto* e = MsgPTBR::Entrada(c.n);
    ASSERT_NE(e, nullptr);
    EXPECT_STREQ(e->Ingles, c.ingles) << c.n;
    if (c.portugues) {
      EXPECT_EQ(QString::fromUtf8(e->Portugues), QString::fromUtf8(c.portugues)) << c.n;
    }
  }
}

TEST(MsgPTBRTabela, EveryRouteNamesAnEntry) {
  QSet<QString> vistos;
  for (const auto& r : MsgPTBR::RotasQt()) {
    EXPECT_NE(MsgPTBR::Entrada(r.Numero), nullptr) << r.Fonte;
    // Context and source together form the key, since one source text may occur under several
    // contexts. A repeated key would give one Qt text two routes.
    const QString chave = QString::fromLatin1(r.Contexto) + u'|' + QString::fromLatin1(r.Fonte);
    EXPECT_FALSE(vistos.contains(chave)) << qPrintable(chave);
    vistos.insert(chave);
  }
  // Asks a translator that is not installed, so the answers come from its own lookup and not from
  // another translator in the application.
  TMsgPTBR t;
  EXPECT_EQ(t.translate("QFileDialog", "All Files (*)"), "Todos os arquivos (*)");
  EXPECT_EQ(t.translate("QFileDialog", "Find Directory"), QString::fromUtf8("Selecione um diretório"));
}

}  // namespace
