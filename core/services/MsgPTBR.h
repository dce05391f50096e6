// Portuguese texts of the texts that the user-interface library supplies on
// its own: the buttons of message boxes and button boxes, key names in
// shortcut texts, captions of the file dialog. The program keeps its table of
// 323 library texts (MsgPTBRTabela.cpp); the translator installed at start
// answers Qt's own texts that match an entry with that entry's Portuguese
// text. Texts outside the table stay as Qt gives them.
#pragma once

#include <QHash>
#include <QString>
#include <QTranslator>

#include <span>

class QCoreApplication;

namespace MsgPTBR {

inline constexpr int kTotalEntradas = 323;

struct TMensagemPTBR {
  int Numero;
  const char* Ingles;     // UTF-8
  const char* Portugues;  // UTF-8
};

// The whole table, entry 1 first.
std::span<const TMensagemPTBR> Tabela();
// Entry 1..323, nullptr outside.
const TMensagemPTBR* Entrada(int numero);

// Where a Qt text takes the text of an entry.
struct TRotaQt {
  const char* Contexto;
  const char* Fonte;
  int Numero;
  enum Forma { Igual, SemMais, FiltroQt } Forma;
};
std::span<const TRotaQt> RotasQt();

}  // namespace MsgPTBR

class TMsgPTBR : public QTranslator {
  Q_OBJECT
 public:
  explicit TMsgPTBR(QObject* parent = nullptr);

  QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                    int n = -1) const override;
  bool isEmpty() const override { return textos_.isEmpty(); }

 private:
  QHash<QString, QString> textos_;  // context + U+001F + source text -> Portuguese
};

// Installs the Portuguese texts once (later calls do nothing while the
// translator lives); call right after the application object is created,
// before the first window.
void InstalaMensagensPTBR(QCoreApplication& app);

// The program speaks Brazilian Portuguese whatever the machine's locale:
// QLocale's default becomes pt_BR (dates dd/mm/aaaa, decimal comma), Qt's own
// pt_BR catalogues are loaded (file and print dialogs, standard buttons) and
// the program's library texts go over them. Returns false when Qt's
// catalogue was not found (the program's own texts are installed anyway).
bool InstalaPortugues(QCoreApplication& app);
