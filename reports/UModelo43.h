// The typed rows of two year-end annexes, kept per entity (entity 0: the
// consolidated choice): the revenue collected in excess of the forecast per
// source group (model 45, the client-dataset file MODELO45.XML of the
// exercise's data folder, all entities in one file), and the register of the
// accountant responsible for the entity (model 43, the document MODELO43.XML
// of the suite's document store). TModelo45Dados and TModelo43Dados hold the
// rows and their rules; TFrmModelo45 and TFrmModelo43 are the grid windows
// over them; TDmModelo43 prints the register.
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/forms/TForm.h"
#include "reports/comum/UDemonstrativo.h"

class QLabel;
class QPushButton;
class QTableWidget;
class Tdm;

class TModelo45Dados {
 public:
  // pasta: the data folder, ending with a separator.
  TModelo45Dados(TFDConnection& conexao, const QString& pasta);

  TClientDataSet CdsResumo{TClientDataSet::Kind::Plain};
  QString Entidade;  // "0" for the consolidated choice

  QString Arquivo() const { return FPasta + QStringLiteral("MODELO45.XML"); }
  // Loads the file (or creates it empty) and shows the rows of Entidade.
  void Abre();
  // The name of a source group, or empty after the message when it does
  // not exist.
  QString NomeFonte(const QString& codigo);
  // A new row (linha < 0) or the change of a row of the entity; false after
  // a message when the source group does not exist.
  bool Grava(int linha, const QString& fonte, Currency excesso);
  void Exclui(int linha);
  // Writes every row to the file (a temporary file renamed when complete).
  void Salva();

  static QString MsgFonteInexistente() { return QStringLiteral("Fonte Código inexistente!"); }

 private:
  TFDConnection& FConexao;
  QString FPasta;
};

struct TContador {
  QString CPF, NOME, FONE, ENDERECO, EMAIL, UF_CRC, CRC;
  QDate DATA_DHP;
};

class TModelo43Dados {
 public:
  TModelo43Dados(Tdm& dm, const QString& pasta);

  TClientDataSet CdsCont{TClientDataSet::Kind::Plain};
  QString Entidade;  // "0" for the consolidated choice; empty: every row

  QString Documento() const { return FPasta + QStringLiteral("MODELO43.XML"); }
  // Creates the empty rows and copies the stored document into them field
  // by field (fields the rows lack are skipped), or stores the empty set.
  void Abre();
  // A new row (linha < 0) or the change of one; an invalid CPF is emptied
  // after the message and the row kept. False when the store refused it.
  bool Grava(int linha, const TContador& c);
  bool Exclui(int linha);
  bool Salva();

  static QString MsgCpfInvalido() { return QStringLiteral("CPF Inválido!"); }

 private:
  void antesDeGravar();
  Tdm& FDm;
  QString FPasta;
};

class TDmModelo43 : public TdmDemonstrativo {
 public:
  TDmModelo43(Tdm& dm, IReportPipeline* assinaturas = nullptr);

  struct {
    QString Entidade;
    bool lblCons = false, MetadadosBA = false;
    bool RegiaoEsq = false, RegiaoCen = false, RegiaoDir = false;
  } FiltroTela;
  QString PastaDados;  // empty: the exercise's data folder

  void Imprimir();
  bool Le();
  TMemoryPipeline Linhas;

 private:
  Tdm& FDm;
};

// The grid windows. Incluir and Alterar open a row of the grid for typing,
// "&Confirmar" stores it and saves, Excluir deletes the current row.
class TFrmLinhasDigitadas : public TForm {
  Q_OBJECT
 public:
  TFrmLinhasDigitadas(const QString& titulo, const QStringList& colunas, QWidget* parent);
  QString Entidade;
  QLabel *lblEnt = nullptr, *lblEntNome = nullptr;
  QTableWidget* GridResumo = nullptr;
  QPushButton *btnIncluir = nullptr, *btnAlterar = nullptr, *btnExcluir = nullptr, *btnConfirmar = nullptr,
              *btnFechar = nullptr;
  void Incluir();
  void Alterar();
  virtual void Confirmar() = 0;
  virtual void Excluir() = 0;
  virtual void Fechar() = 0;

 protected:
  virtual void edicao(bool editando);
  int FLinha = -2;  // -2: not typing; -1: a new row
};

class TFrmModelo45 : public TFrmLinhasDigitadas {
  Q_OBJECT
 public:
  TFrmModelo45(TFDConnection& conexao, const QString& pasta, QWidget* parent = nullptr);
  TModelo45Dados Dados;
  void Confirmar() override;
  void Excluir() override;
  void Fechar() override;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void mostra();
};

class TFrmModelo43 : public TFrmLinhasDigitadas {
  Q_OBJECT
 public:
  TFrmModelo43(Tdm& dm, const QString& pasta, QWidget* parent = nullptr);
  TModelo43Dados Dados;
  void Confirmar() override;
  void Excluir() override;
  void Fechar() override;

 protected:
  void showEvent(QShowEvent* e) override;
  void edicao(bool editando) override;

 private:
  void mostra();
};
