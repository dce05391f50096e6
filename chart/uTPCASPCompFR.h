// The STN complementary codes that may accompany a source of funds on a
// revenue or expense record (the journal's COMPFR_STN), and the choice
// components they are put into. The lists are constants of the treasury's
// rules by source, record kind, revenue nature, function, entity type,
// exercise and state; nothing here reads a database.
#pragma once

#include <QComboBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTableView>

// A combo box that shows a text per item and keeps its value (the code):
// the Items and the Values of the choice.
class TComboValores : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  QStringList Items() const;
  QStringList Values() const;
  // Replaces the items: texts and values of the same length.
  void DefineItens(const QStringList& textos, const QStringList& valores);
};

// A grid whose columns show fields: each column's field name and the texts
// its editor offers.
class TGradeCampos : public QTableView {
  Q_OBJECT
 public:
  struct Coluna {
    QString FieldName;
    QStringList PickList;
  };
  using QTableView::QTableView;
  QList<Coluna> Columns;
};

// A plain list of texts handed over to be filled.
class TListaTextos : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  QStringList Strings;
};

namespace CompFRSTN {

// The items found: display texts and codes, in step.
struct Itens {
  QStringList textos, codigos;
  bool encontrou = false;  // a rule other than the not-applicable item added items
};

// The complementary codes of a source of funds on a record ("R" revenue, "D"
// expense). `exercicio` is converted to a whole number (EConvertError).
Itens Regras(const QString& exercicio, const QString& estado, const QString& Fonte,
             const QString& ReceitaDespesa, const QString& Funcao, const QString& NaturezaReceita,
             int TipoEntidade);
// The same by the source of funds and the entity type alone.
Itens RegrasFonte(const QString& exercicio, const QString& Fonte, int TipoEntidade);

// Fills a component with the complementary codes and tells whether a rule
// found any. A component of another class, or none, is left alone; a source
// of funds without characters leaves the component as it was; the items are
// worked out in full before the component is touched, and a year that is not
// a number gives false with the component untouched (logged, never raised).
bool Carrega(QObject* Componente, const QString& exercicio, const QString& estado, const QString& Fonte,
             const QString& ReceitaDespesa, const QString& Funcao, const QString& NaturezaReceita,
             int TipoEntidade);
bool CarregaFonte(QObject* Componente, const QString& exercicio, const QString& Fonte, int TipoEntidade);

}  // namespace CompFRSTN
