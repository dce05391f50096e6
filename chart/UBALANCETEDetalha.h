// The choice of the accounts whose current-account detail the printed trial
// balance shows (table BALANCETE_DETALHA). TBalanceteDetalha lists the
// accounts that may be detailed (by the detail tags of the state's court) and
// the chosen ones, and moves accounts between them, one bound statement at a
// time; TFrmBalanceteDetalha is its window, opened modally by the
// trial-balance print.
#pragma once

#include <QDialog>

#include "core/ui/TForm.h"
#include <QString>
#include <QVector>

#include "chart/PredicadosTCE.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class TFDConnection;
class Tdm;

struct TContaDetalha {
  QString BALCO, TITCO, ESPECIFIC;
};

// The local filter of a list: code prefix, words of the name, detail kind.
struct TFiltroDetalha {
  QString conta, nome, especific;
  bool aceita(const TContaDetalha& c) const;
};

class TBalanceteDetalha {
 public:
  TBalanceteDetalha(TFDConnection& conexao, TClienteTCE cliente)
      : FConexao(conexao), FCliente(std::move(cliente)) {}

  // The detail tags of the state's court, as the SQL list of the query.
  static QString ListaTags(const TClienteTCE& c);
  QString SqlDisponiveis() const;

  void Carrega();
  QStringList Especificacoes();
  const QVector<TContaDetalha>& Disponiveis() const { return FDisponiveis; }
  const QVector<TContaDetalha>& Detalhadas() const { return FDetalhadas; }
  // The rows of a list that its filter lets through, in order.
  QVector<TContaDetalha> Visiveis(bool disponiveis, const TFiltroDetalha& filtro) const;

  void Adiciona(const QString& balco);
  void Retira(const QString& balco);

 private:
  TFDConnection& FConexao;
  TClienteTCE FCliente;
  QVector<TContaDetalha> FDisponiveis, FDetalhadas;
};

class TFrmBalanceteDetalha : public TForm {
 public:
  TFrmBalanceteDetalha(Tdm& modulo, QWidget* parent = nullptr);

  void FormShow();
  void BtnAdiciona_Click();       // ">"
  void BtnAdicionaTodas_Click();  // ">>", from the current row to the end
  void BtnRetira_Click();         // "<"
  void BtnRetiraTodas_Click();    // "<<"
  void Atualiza();

  QTableWidget *GradeDisponiveis, *GradeDetalhadas;
  QLineEdit *EdContaDisp, *EdNomeDisp, *EdContaDet, *EdNomeDet;
  QComboBox *CbTagDisp, *CbTagDet;
  TBalanceteDetalha& Logica() { return FLogica; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  TFiltroDetalha filtro(bool disponiveis) const;
  void move(bool adiciona, bool todas);

  TBalanceteDetalha FLogica;
  bool FMostrado = false;
};
