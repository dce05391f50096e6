// Tfrmpesquisa: the generic lookup ("Pesquisa..."). The caller describes the
// query by its parts: the table TABELA, the columns MostraCampos (all of them
// when empty), the searched and ordering column CAMPO and, when the rows must
// be restricted, the bound conditions Filtro; AbreConsulta lists the rows at
// once. Table and columns are identifiers of the program (a name that is not
// one is refused with a message), and the text the user types is always a
// bound parameter.
#pragma once

#include "core/services/FiltrosSQL.h"

#include <QDialog>
#include <QStringList>

class QLineEdit;
class QPushButton;
class TFDConnection;
class TGradePesquisa;

class Tfrmpesquisa : public QDialog {
  Q_OBJECT
 public:
  explicit Tfrmpesquisa(TFDConnection* conexao, QWidget* parent = nullptr);

  QString TABELA;
  QString CAMPO;
  QStringList MostraCampos;
  // Conditions every listing keeps (joined with the search's by AND).
  TFiltroSQL Filtro;
  // 8: search as soon as the window is shown.
  int Tag = 0;

  QLineEdit* Editnome = nullptr;
  QPushButton* BTNPROCURA = nullptr;
  TGradePesquisa* Grade = nullptr;

  // Lists the rows of TABELA under Filtro, without a search text.
  void AbreConsulta();
  // The statement of a listing with the given search condition (empty: none).
  // Raises std::invalid_argument when a table or column is not an identifier.
  QString MontaSQL(const TFiltroSQL& busca) const;
  QVariant CampoAtual(const QString& campo) const;

 public slots:
  void BTNPROCURAClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void executa(const QString& texto);
  TFDConnection* FConexao;
};

extern Tfrmpesquisa* frmpesquisa;
