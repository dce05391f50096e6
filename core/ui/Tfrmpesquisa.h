// Tfrmpesquisa: the generic lookup ("Pesquisa..."). The caller gives the
// query (setSQL, and AbreConsulta when the rows should be there at once),
// optionally the table part TABELA, the searched column CAMPO and the
// column list MostraCampos; these are parts of the program's own SQL, never
// user text. The text the user types is always a bound parameter.
#pragma once

#include <QDialog>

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
  QString MostraCampos;
  // 8: search as soon as the window is shown.
  int Tag = 0;

  QLineEdit* Editnome = nullptr;
  QPushButton* BTNPROCURA = nullptr;
  TGradePesquisa* Grade = nullptr;

  void setSQL(const QString& sql) { FSQL = sql; }
  const QString& SQL() const { return FSQL; }
  // Runs the query as given by the caller.
  void AbreConsulta();
  QVariant CampoAtual(const QString& campo) const;

 public slots:
  void BTNPROCURAClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void executa(const QString& sql, const QList<QPair<QString, QVariant>>& parametros);
  TFDConnection* FConexao;
  QString FSQL;
};

extern Tfrmpesquisa* frmpesquisa;
