// Maintenance of the court's chart of accounts CONPLA_TCE. TBalco holds the
// rules: which actions the state's court allows, the parents a new account
// may hang from, the proposal of the next free code under a parent, the
// checks of a confirmed account, its level columns and the checked deletion
// (all in one transaction, every value bound). TFrmBalco is its window, with
// the lookup to locate accounts and the chart print.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

#include "chart/PredicadosTCE.h"
#include "core/ui/TFormBase.h"

class QComboBox;
class TFrmimprimeplano;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class TFDConnection;
class Tfrmlocalizabalco;

enum class TAcaoBalco { Incluir, Alterar, Excluir };

struct TContaPlano {
  QString BALCO, TITCO, TIPO, GRUPO, D_C, IDENTIFICADOR_SUP_FINAN, ESPECIFIC, ESPECIFIC_P, FUNCAO, ENCERRA,
      INVERTE_SALDO, USUARIO;
  QStringList N;  // N1..N12 as stored
};

// A failed check: the message and the control it points at ("E3", "TITCO",
// "D_C", "TIPO", "GRUPO").
struct TErroBalco {
  QString Mensagem, Campo;
  bool vazio() const { return Mensagem.isEmpty(); }
};

class TBalco {
 public:
  TBalco(TFDConnection& conexao, TClienteTCE cliente) : FConexao(conexao), FCliente(std::move(cliente)) {}

  // The refusal of the action for this court (empty: allowed). Deleting in AL
  // depends on the account.
  QString Recusa(TAcaoBalco acao, const QString& balco = {}) const;

  QVector<TContaPlano> Contas();
  // The accounts a new account may hang from, for this court.
  QStringList CandidatosPai();

  // Width of each of the twelve code groups, and how many groups a code of
  // that length has (0 when the length is not one of the chart's).
  static int LarguraGrupo(int grupo);  // 1-based
  static int NumeroGrupos(int tamanho);
  static QStringList Grupos(const QString& codigo);
  // The next free code under the parent: its first zero group followed only
  // by zero groups gets the highest existing value plus one. Empty when the
  // parent has no zero group or the group is already at its highest value.
  QString PropoeCodigo(const QString& pai);

  // The checks of "Confirmar" (grupos: the twelve group edits of an
  // insertion, empty when the code was typed whole).
  TErroBalco Valida(const TContaPlano& conta, bool nova, const QStringList& grupos = {}) const;
  // The code of an insertion by groups.
  static QString CodigoDosGrupos(const QStringList& grupos) { return grupos.join(QString()); }
  // Prepares the record as confirmed (origin, level columns, cleared
  // attributes) and writes it in one transaction. Returns the check that
  // failed (nothing written) or an empty error.
  TErroBalco Grava(TContaPlano conta, bool nova);
  // N1..N12 of a code for this court.
  QStringList Niveis(const QString& balco) const;

  // Deletes the account when nothing uses it; the refusal otherwise, with
  // nothing changed.
  QString Exclui(const QString& balco);

  const TClienteTCE& Cliente() const { return FCliente; }

 private:
  bool existe(const QString& sql, const QString& balco);

  TFDConnection& FConexao;
  TClienteTCE FCliente;
};

class TFrmBalco : public TFormBase {
  Q_OBJECT
 public:
  TFrmBalco(TFDConnection& conexao, TClienteTCE cliente, QWidget* parent = nullptr);

  // Seams: the lookup's modal run (returns the chosen code, empty on
  // cancel), and the chart print.
  std::function<QString(Tfrmlocalizabalco&)> ExecutaLocaliza;
  std::function<void()> Imprime;
  // The modal run of the print window that Imprime opens.
  std::function<void(TFrmimprimeplano&)> ExecutaImpressao;
  // The client-database filter of the installation row the print reads
  // (the main data module's, when there is one).
  QString FiltroCliente;

  void FormShow();
  void BtnIncluir_Click();
  void BtnAlterar_Click();
  void BtnExcluir_Click();
  void BtnLocalizar_Click();
  void BtnImprimir_Click();
  bool BtnOk_Click();
  void BtnCancel_Click();
  // The account on the current row (nullptr when none).
  const TContaPlano* Atual() const;
  bool Localiza(const QString& balco);
  TBalco& Logica() { return FLogica; }

  QTableWidget* DBGrid1;
  QPlainTextEdit* MemoFuncao;
  QLineEdit *EdBalco, *EdTitco;
  QComboBox *CbOrigem, *CbTipo, *CbSistema, *CbIdentificador;
  QFrame* PnGrupos;
  QLineEdit* E[12];
  QChar Acao;  // 'I' insert, 'A' change, null when browsing

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void carrega();
  void editando(bool sim);
  void mostraConta(const TContaPlano& c);
  void focaCampo(const QString& campo);
  TContaPlano contaDaTela() const;

  TFDConnection& FConexao;
  TBalco FLogica;
  QVector<TContaPlano> FContas;
  TContaPlano FEditada;
  bool FMostrado = false;
};
