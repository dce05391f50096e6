// The account lookup: the user searches the court's chart CONPLA_TCE by code
// prefix, words of the description, system, detail kind and ISF, optionally
// with each account's balance from the journal, and picks one account.
// TLocalizaBalco builds and runs the search (every typed value is a bound
// parameter); Tfrmlocalizabalco is its modal window.
#pragma once

#include <QDialog>

#include "core/ui/TForm.h"
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "core/data/Currency.h"
#include "core/data/EditMask.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TFDConnection;

struct TPesquisaBalco {
  QString codigo;     // code prefix
  QString descricao;  // words of the description ("jo;ma")
  QString sistema;    // GRUPO
  QString isf;        // IDENTIFICADOR_SUP_FINAN
  QString especific;  // detail kind
  QString entidade;   // entity of the balance (only with mostraSaldo)
  bool mostraSaldo = false;
  QStringList contas;  // the caller's restriction to these codes (empty: none)
};

struct TContaLocalizada {
  QString BALCO, TIPO, TITCO, D_C, GRUPO, ESPECIFIC, ESPECIFIC_P, USUARIO, FUNCAO, IDENTIFICADOR_SUP_FINAN;
  bool temSaldo = false;
  Currency SALDODIARIO;
};

class TLocalizaBalco {
 public:
  explicit TLocalizaBalco(TFDConnection& conexao) : FConexao(conexao) {}

  // The query text and its parameter values.
  static QString Sql(const TPesquisaBalco& p, QVariantMap* valores);
  QVector<TContaLocalizada> Procura(const TPesquisaBalco& p);
  QStringList Sistemas();        // the GRUPO values in use
  QStringList Especificacoes();  // the detail kinds in use

 private:
  TFDConnection& FConexao;
};

class Tfrmlocalizabalco : public TForm {
 public:
  // esfingeMS: the installation reports to MS's E-Sfinge (the column
  // "Detalhamento P" is shown).
  explicit Tfrmlocalizabalco(TFDConnection& conexao, QWidget* parent = nullptr, bool esfingeMS = false);

  // The caller's restriction (the codes a chart insertion may take as parent).
  QStringList FFilterDataSet;

  void FormShow();
  void BtnProcurar_Click();
  void BtnConfirmar_Click();
  // The account on the current row; empty when none.
  QString BalcoEscolhido() const;
  const TContaLocalizada* Escolhida() const;
  const QVector<TContaLocalizada>& Contas() const { return FContas; }

  QLineEdit *EdCodigo, *EdDescricao, *EdEntidade;
  QComboBox *CbSistema, *CbEspecific, *CbISF;
  QCheckBox *ChkSaldo, *ChkUsuario;
  QPushButton *BtnProcurar, *BtnConfirmar, *BtnCancelar, *BtnNovo;
  QTableWidget* Grade;
  QPlainTextEdit* MemoFuncao;

 protected:
  void showEvent(QShowEvent* e) override;
  // Up and Down in the search fields move to the previous and next control.
  bool eventFilter(QObject* alvo, QEvent* e) override;

 private:
  void preencheGrade();

  TLocalizaBalco FLogica;
  TEditMask FMascara;  // the chart mask of the code field
  QVector<TContaLocalizada> FContas;
  QVector<int> FLinhas;
  bool FPreenchendo = false;
};
