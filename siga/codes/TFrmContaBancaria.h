// TFrmContaBancaria (unit UContaBancaria, "Contas Bancárias"): the
// sequential number (DESCON.SEQUENCIAL) of each current bank account per
// court account code and entity, which the SIGA files join to the court
// code and the entity to identify the account. The user types numbers,
// numbers every open account that has none from the greatest number plus
// one, or copies the numbers from the court's account file or from another
// exercise's database. Numbering stays in a transaction of the main
// connection until "Gravar"; closing the window rolls it back. Changed
// numbers are written to the change log (LOG_DB) with the save.
#pragma once

#include <QHash>
#include <QVariant>
#include <array>

#include "siga/codes/TJanelaCodigos.h"

class QComboBox;
class QLineEdit;

// One account read from the court's account file.
struct TContaArquivoTCE {
  QString ContaTCE;  // court code, 13 digits
  QString Conta;     // account number (digits of the name line)
  QString Sec;       // sequential number of the file
};

// Reads the court's account file (the lines of the file downloaded from the
// SIGA portal): a "cd_contacontabil" line gives the court code and the
// number, the next "nm_contacontabil" line the account number.
QList<TContaArquivoTCE> LeArquivoContasTCE(const QStringList& linhas);

class TFrmContaBancaria : public TJanelaCodigos {
  Q_OBJECT
 public:
  explicit TFrmContaBancaria(Tdm& dados, QWidget* parent = nullptr);
  ~TFrmContaBancaria() override;

  QComboBox* cbent = nullptr;
  QLineEdit* EdSeq = nullptr;
  QLineEdit* EdContaContabil = nullptr;
  QLineEdit* EdEmpresa = nullptr;
  QLineEdit* EdBanco = nullptr;
  QLineEdit* EdAgencia = nullptr;
  QLineEdit* EdConta = nullptr;
  QLineEdit* EdContaCompleta = nullptr;
  QLineEdit* EdNome = nullptr;
  QPushButton* BtnCriarSequencial = nullptr;
  QPushButton* btnSeqArquivo = nullptr;
  QPushButton* BtnConfirma = nullptr;
  QPushButton* BtnFechar = nullptr;

  // The file the synchronisation reads (the file dialog's answer); tests set it.
  std::function<QString()> EscolheArquivo;

  QString ENT;
  bool AtualizaComArquivo = false;

 public slots:
  void FormShow();
  void cbentChange();
  void AplicaFiltros();
  void BtnCriarSequencialClick();
  void btnSeqArquivoClick();
  void BtnConfirmaClick();
  void DbxmlTitleClick(int coluna);

 protected:
  void showEvent(QShowEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  struct TSeqLog {
    QVariant Antigo, Novo;
  };
  void CarregaContas(bool porEntidade);
  void FiltraEntidade();
  void CriarSequencial();
  void SaveOldValues();
  void SaveNewValues();
  void GravaLog();
  void GravaLogSequencial(const QString& antigo, const QString& novo);
  void SincronizaComArquivo(const QString& arquivo);
  void SincronizaComBase(const QString& arquivo);
  QString LocalizaPkDescon(const QString& balcoTce, const QString& conta);
  QString entidadeEscolhida() const;  // three digits, empty for all
  std::array<QLineEdit*, 8> filtros() const;
  void habilita(bool sim);
  void rollback();

  QHash<qint64, TSeqLog> TabTemp;  // PK_DESCON -> numbers before and after
  bool FMostrado = false;
  // The numbering wrote into the window's transaction, not yet committed.
  bool FNumeracaoAberta = false;
};
