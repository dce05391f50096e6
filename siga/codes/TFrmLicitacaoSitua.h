// TFrmLicitacaoSitua (unit ULicitacaoSitua) and TFrmLicitacaoInteg (unit
// ULicitacaoInteg): the court's tender number, species and its number of
// each stand-alone tender (CADLICITACAO) and of each integrated tender
// process (CADLIC, with the court's tender type, execution regime and
// exemption type), read by the tender and contract layouts of the SIGA
// export. Each posted row is written at once. TJanelaLicitacao holds what the
// two windows share.
#pragma once

#include "siga/codes/TJanelaCodigos.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class TJanelaLicitacao : public TJanelaCodigos {
  Q_OBJECT
 public:
  QLineEdit* EdtLic = nullptr;
  QLineEdit* EdtAno = nullptr;
  QComboBox* CbModal = nullptr;
  QLineEdit* edtnummod = nullptr;
  QComboBox* CbLic = nullptr;
  QPushButton* BtnPesq = nullptr;
  QPushButton* btncancelar = nullptr;
  QPlainTextEdit* RzDBMemo1 = nullptr;

  // The court species texts of the pick list, by species number.
  static const QList<QPair<int, QString>>& Especies();

 public slots:
  void FormShow();
  void BtnPesqClick();
  void DBGrid1TitleClick(int coluna);
  void btncancelarClick();

 protected:
  struct TConfig {
    QString Tabela;
    QString Ordem;        // after opening
    QString CampoNumMod;  // what "Num.Modalidade" filters on
    bool EscuraInicio;    // the first four columns are darker (else from the fourth on)
  };
  TJanelaLicitacao(Tdm& dados, const QString& nome, const QString& titulo, TConfig config, QWidget* parent);
  // After the grid: the memo, filters and buttons, the save at each post.
  void completa();
  void showEvent(QShowEvent* e) override;
  bool eventFilter(QObject* alvo, QEvent* evento) override;
  // The SQL expressions of MODALIDADE_TCE and MODALIDADE over A.
  static QString ExpressaoEspecie();
  static QString ExpressaoModalidade();

  TConfig FConfig;

 private:
  void mostraMemo();
};

class TFrmLicitacaoSitua : public TJanelaLicitacao {
  Q_OBJECT
 public:
  explicit TFrmLicitacaoSitua(Tdm& dados, QWidget* parent = nullptr);
  QPushButton* RzBitBtn1 = nullptr;

 public slots:
  // Copies the court numbers of the previous exercise's tenders.
  void RzBitBtn1Click();
};

class TFrmLicitacaoInteg : public TJanelaLicitacao {
  Q_OBJECT
 public:
  explicit TFrmLicitacaoInteg(Tdm& dados, QWidget* parent = nullptr);
};
