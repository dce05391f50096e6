// The folders form one-way layers: a source may include headers of its own
// folder and of the folders below it in this order, never of one above, and
// a folder's library links only libraries of the folders below it. Every
// include form counts ("..." from the source root or relative to the file,
// <...>, "../"), in headers, sources and .inc fragments; every CMake link
// counts (the DEPS of the folder library and target_link_libraries).
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QStringList kCamadas = {
    "core/data",   "core/services", "core/forms",   "core/reporting",  "core/ui",
    "siga/engine", "siga/codes",    "siga/layouts", "siga/generators", "siga",
    "chart",       "chart/states",  "balance",      "reports",         "app",
};

// The layer of a folder: the longest folder of the list that holds it.
int camada(const QString& pasta) {
  int achada = -1;
  qsizetype tamanho = 0;
  for (int i = 0; i < kCamadas.size(); ++i) {
    const QString& c = kCamadas[i];
    if ((pasta == c || pasta.startsWith(c + u'/')) && c.size() > tamanho) {
      achada = i;
      tamanho = c.size();
    }
  }
  return achada;
}

QString pastaDe(const QString& caminho) { return caminho.section(u'/', 0, -2); }

// The path from the source root that an include names, seen from the file
// at `origem` (itself relative to the root). A name with "./" or "../" is
// relative to the file's folder; a bare file name is in that folder too;
// any other name with a folder is relative to the root (the include path of
// every library).
QString resolveInclude(const QString& origem, const QString& nome) {
  if (nome.startsWith(u"./") || nome.startsWith(u"../")) {
    const QString limpo = QDir::cleanPath(pastaDe(origem) + u'/' + nome);
    return limpo.startsWith(u"..") ? QString() : limpo;
  }
  if (!nome.contains(u'/')) return pastaDe(origem) + u'/' + nome;
  return QDir::cleanPath(nome);
}

// Upward includes of one file (origem relative to the source root).
QStringList includesAcima(const QString& origem, const QString& texto) {
  static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"));
  QStringList violacoes;
  const int minha = camada(pastaDe(origem));
  if (minha < 0) return violacoes;
  int linha = 0;
  for (const QString& l : texto.split(u'\n')) {
    ++linha;
    const auto m = include.match(l);
    if (!m.hasMatch()) continue;
    const QString alvo = resolveInclude(origem, m.captured(2).trimmed());
    if (alvo.isEmpty()) continue;
    const int dela = camada(pastaDe(alvo));
    if (dela > minha)
      violacoes << QStringLiteral("%1:%2 inclui %3").arg(origem).arg(linha).arg(m.captured(2));
  }
  return violacoes;
}

// Strips the comments of a CMake text.
QString semComentarios(const QString& texto) {
  QStringList linhas;
  for (const QString& l : texto.split(u'\n')) linhas << l.section(u'#', 0, 0);
  return linhas.join(u'\n');
}

// The library a folder's CMakeLists.txt defines.
QStringList bibliotecasDefinidas(const QString& texto) {
  static const QRegularExpression def(
      QStringLiteral("\\b(?:kalo_folder_library|add_library)\\s*\\(\\s*([A-Za-z0-9_]+)"));
  QStringList nomes;
  for (auto it = def.globalMatch(semComentarios(texto)); it.hasNext();) nomes << it.next().captured(1);
  return nomes;
}

// Upward links of the CMakeLists.txt at `origem`: every word of the DEPS of
// kalo_folder_library and of target_link_libraries that names the library
// of a higher folder (`biblioteca`: library name -> folder).
QStringList linksAcima(const QString& origem, const QString& texto,
                       const QHash<QString, QString>& biblioteca) {
  static const QRegularExpression chamada(
      QStringLiteral("\\b(kalo_folder_library|target_link_libraries)\\s*\\(([^)]*)\\)"));
  static const QRegularExpression palavras(QStringLiteral("\\s+"));
  QStringList violacoes;
  const int minha = camada(pastaDe(origem));
  if (minha < 0) return violacoes;
  for (auto it = chamada.globalMatch(semComentarios(texto)); it.hasNext();) {
    const auto m = it.next();
    QStringList args = m.captured(2).split(palavras, Qt::SkipEmptyParts);
    if (!args.isEmpty()) args.removeFirst();  // the target being defined or linked
    for (const QString& a : args) {
      const auto b = biblioteca.constFind(a);
      if (b == biblioteca.constEnd()) continue;
      if (camada(*b) > minha) violacoes << QStringLiteral("%1 liga %2 (%3)").arg(origem, a, *b);
    }
  }
  return violacoes;
}

QString leArquivo(const QString& caminho) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll());
}

// ---- the tree as it stands

TEST(Camadas, NoSourceIncludesAHeaderOfAHigherFolder) {
  const QString raiz = QStringLiteral(KALO_SOURCE_DIR);
  QStringList violacoes;
  int lidos = 0;
  for (const QString& pasta : kCamadas) {
    QDirIterator it(raiz + u'/' + pasta,
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")}, QDir::Files);
    while (it.hasNext()) {
      const QString relativo = it.next().mid(raiz.size() + 1);
      if (camada(pastaDe(relativo)) != kCamadas.indexOf(pasta)) continue;  // read once, from its own folder
      ++lidos;
      violacoes << includesAcima(relativo, leArquivo(raiz + u'/' + relativo));
    }
  }
  EXPECT_GT(lidos, 0);
  EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join(u'\n').toStdString();
}

TEST(Camadas, NoFolderLibraryLinksALibraryOfAHigherFolder) {
  const QString raiz = QStringLiteral(KALO_SOURCE_DIR);
  QHash<QString, QString> biblioteca;
  QHash<QString, QString> textos;
  for (const QString& pasta : kCamadas) {
    const QString texto = leArquivo(raiz + u'/' + pasta + QStringLiteral("/CMakeLists.txt"));
    ASSERT_FALSE(texto.isEmpty()) << pasta.toStdString() << " sem CMakeLists.txt";
    textos.insert(pasta, texto);
    for (const QString& b : bibliotecasDefinidas(texto)) biblioteca.insert(b, pasta);
  }
  ASSERT_EQ(biblioteca.value(QStringLiteral("kalo_core_forms")), QStringLiteral("core/forms"));
  QStringList violacoes;
  for (const QString& pasta : kCamadas)
    violacoes << linksAcima(pasta + QStringLiteral("/CMakeLists.txt"), textos.value(pasta), biblioteca);
  EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join(u'\n').toStdString();
}

// The engine and the layouts serve every exercise: they read the run through
// the engine's context, never through one exercise's generator.
TEST(Camadas, NoEngineOrLayoutFileNamesAGenerator) {
  static const QRegularExpression gerador(QStringLiteral("\\bT(?:Dm|frm)GeraArquivoTXT\\w*"),
                                          QRegularExpression::CaseInsensitiveOption);
  const QString raiz = QStringLiteral(KALO_SOURCE_DIR);
  QStringList violacoes;
  int lidos = 0;
  for (const char* pasta : {"siga/engine", "siga/layouts"}) {
    QDirIterator it(raiz + u'/' + QLatin1String(pasta),
                    {QStringLiteral("*.h"), QStringLiteral("*.cpp"), QStringLiteral("*.inc")}, QDir::Files);
    while (it.hasNext()) {
      const QString caminho = it.next();
      ++lidos;
      const auto m = gerador.match(leArquivo(caminho));
      if (m.hasMatch()) violacoes << caminho.mid(raiz.size() + 1) + QStringLiteral(" nomeia ") + m.captured();
    }
  }
  EXPECT_GT(lidos, 0);
  EXPECT_TRUE(violacoes.isEmpty()) << violacoes.join(u'\n').toStdString();
}

// ---- the checks themselves, on probe inputs

TEST(Camadas, EveryIncludeFormOfAHigherFolderIsCaught) {
  struct Caso {
    const char* origem;
    const char* linha;
    bool viola;
  };
  const Caso casos[] = {
      {"core/data/Tdm.cpp", "#include \"core/ui/TForm.h\"", true},
      {"core/data/Tdm.cpp", "#include <core/reporting/ReportEngine.h>", true},
      {"core/data/Tdm.cpp", "  #  include   \"core/services/IniFile.h\"", true},
      {"core/reporting/TFRelatorio.h", "#include \"../ui/TFrmFundo.h\"", true},
      {"siga/generators/Gerador.cpp", "#include \"../../app/TFrmPrincipalZORVA.h\"", true},
      {"siga/layouts/uLayoutsObra.cpp", "#include \"siga/generators/uDmGeraArquivoTXT2025.h\"", true},
      {"siga/engine/SigaLayout.cpp", "#include \"../layouts/SigaEscritores.h\"", true},
      {"siga/engine/SigaMotor.h", "#include \"siga/codes/TJanelaCodigos.h\"", true},
      {"siga/codes/TFrmRP.cpp", "#include \"siga/layouts/SigaEscritores.h\"", true},
      {"core/services/X.cpp", "#include \"./../reporting/X.h\"", true},
      {"siga/generators/SigaOrdem.inc", "#include \"chart/UBalco.h\"", true},
      {"core/data/Tdm.cpp", "#include \"core/data/../ui/TForm.h\"", true},
      {"core/reporting/TFRelatorio.h", "#include \"core/forms/TForm.h\"", false},
      {"core/reporting/TFRelatorio.h", "#include \"../forms/TForm.h\"", false},
      {"core/ui/X.cpp", "#include \"TForm.h\"", false},
      {"siga/generators/Gerador.cpp", "#include \"SigaOrdem.inc\"", false},
      {"siga/generators/Gerador.cpp", "#include \"../layouts/SigaEscritores.h\"", false},
      {"siga/layouts/uLayoutsObra.cpp", "#include \"siga/engine/SigaMotor.h\"", false},
      {"core/data/Tdm.cpp", "#include <QString>", false},
      {"core/data/Tdm.cpp", "#include <firebird/Interface.h>", false},
      {"app/main.cpp", "#include \"reports/UAnexos.h\"", false},
      {"core/data/Tdm.cpp", "// #include \"core/ui/TForm.h\" would be upward", false},
  };
  for (const Caso& c : casos) {
    const QStringList v = includesAcima(QString::fromLatin1(c.origem), QString::fromLatin1(c.linha));
    EXPECT_EQ(!v.isEmpty(), c.viola) << c.origem << ": " << c.linha;
  }
}

TEST(Camadas, EveryCMakeLinkToAHigherFolderIsCaught) {
  const QHash<QString, QString> biblioteca = {
      {"kalo_core_data", "core/data"},
      {"kalo_core_services", "core/services"},
      {"kalo_core_forms", "core/forms"},
      {"kalo_core_reporting", "core/reporting"},
      {"kalo_core_ui", "core/ui"},
      {"kalo_siga_engine", "siga/engine"},
      {"kalo_siga_layouts", "siga/layouts"},
      {"kalo_siga_generators", "siga/generators"},
      {"kalo_siga", "siga"},
      {"kalo_app", "app"},
  };
  struct Caso {
    const char* origem;
    const char* texto;
    bool viola;
  };
  const Caso casos[] = {
      {"core/data/CMakeLists.txt", "kalo_folder_library(kalo_core_data DEPS Qt6::Core kalo_core_ui)", true},
      {"core/forms/CMakeLists.txt",
       "kalo_folder_library(kalo_core_forms DEPS kalo_core_services)\n"
       "target_link_libraries(kalo_core_forms\n  PRIVATE\n  kalo_core_reporting)",
       true},
      {"siga/CMakeLists.txt", "target_link_libraries(kalo_siga PUBLIC kalo_app)", true},
      {"siga/engine/CMakeLists.txt", "kalo_folder_library(kalo_siga_engine DEPS kalo_siga_layouts)", true},
      {"siga/layouts/CMakeLists.txt", "target_link_libraries(kalo_siga_layouts PUBLIC kalo_siga_generators)",
       true},
      {"siga/generators/CMakeLists.txt", "kalo_folder_library(kalo_siga_generators DEPS kalo_siga_layouts)",
       false},
      {"core/reporting/CMakeLists.txt",
       "kalo_folder_library(kalo_core_reporting DEPS kalo_core_forms kalo_core_services kalo_core_data "
       "Qt6::Widgets)",
       false},
      {"core/services/CMakeLists.txt", "# target_link_libraries(kalo_core_services kalo_core_ui)\n", false},
      {"app/CMakeLists.txt", "target_link_libraries(kalo_app PUBLIC kalo_siga kalo_core_ui)", false},
  };
  for (const Caso& c : casos) {
    const QStringList v = linksAcima(QString::fromLatin1(c.origem), QString::fromLatin1(c.texto), biblioteca);
    EXPECT_EQ(!v.isEmpty(), c.viola) << c.origem << ": " << c.texto;
  }
  EXPECT_EQ(
      bibliotecasDefinidas(QStringLiteral("add_library(kalo_app STATIC x.cpp)\n# add_library(velha STATIC)")),
      QStringList{QStringLiteral("kalo_app")});
}

}  // namespace
