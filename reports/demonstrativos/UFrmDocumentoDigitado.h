// TFrmDocumentoDigitado: the entry window of a typed demonstrative over its
// document (UDocumentosDigitados.h): a title bar, the entity bar (none for
// a document without entity), the row of buttons, the grid of the entity's
// rows, "&Confirmar" and the close button. The decree, court-ordered debts
// and budget law windows edit in a mode of their own ("Alterar"/"Incluir",
// then "&Confirmar" or "Cancelar"); the
// declaration and the conference term type their one row with "Digitar".
// Nothing reaches the store before a confirmation.
#pragma once

#include "core/forms/TForm.h"
#include "reports/demonstrativos/UDocumentosDigitados.h"

class QLabel;
class QPushButton;
class QTableWidget;

class TFrmDocumentoDigitado : public TForm {
  Q_OBJECT
 public:
  TFrmDocumentoDigitado(Tdm& dm, const TDescricaoDocumento& descricao, const QString& pasta = {},
                        QWidget* parent = nullptr);

  TDocumentoDigitado Dados;
  QString Entidade;   // "0" for the consolidated choice
  QString DataFinal;  // court-ordered debts: the period's last day, "dd.mm.yyyy"

  QLabel *PnTitulo = nullptr, *lblEnt = nullptr, *lblEntNome = nullptr;
  QTableWidget* GridResumo = nullptr;
  QPushButton *BtnAlterar = nullptr, *BtnIncluir = nullptr, *BtnExcluir = nullptr, *btnCarregar = nullptr,
              *btnok = nullptr, *btncancel = nullptr;

  void SetEntidade(const QString& valor);
  void Alterar();
  void Incluir();
  void Excluir();
  void Confirmar();
  void Fechar();
  void Carregar();
  bool Editando() const { return FEditando; }

  static QString MsgSalvo() { return QStringLiteral("Salvo com Sucesso!"); }
  static QString PerguntaCarregar() {
    return QStringLiteral("Deseja realmente carregar os valores do Balanço Patrimonial (Diário Razão)?");
  }
  static QString MsgCarregado() { return QStringLiteral("Dados Carregados com Sucesso"); }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void mostra();
  void recolhe();
  void modo(bool editando);
  std::vector<const TCampoDocumento*> FColunas;
  bool FEditando = false;
  bool FAberto = false;
};
