// TFRelatorio: the layout manager ("GERENCIADOR DE RELATÓRIOS"). It lists
// the stored variants of one report of one window, previews the selected
// one with the data the calling module prepared, and creates, edits (in the
// layout designer TFDesenhoRelatorio), copies, renames, deletes, exports
// and imports variants and marks the defaults. Every command stores its
// change at once through TdmRelatorios.
//
// InstalaJanelasRelatorios hooks this window and the chooser TFRelatorioImp
// into a layout store.
#pragma once

#include "core/reporting/TdmRelatorios.h"

#include "core/forms/TForm.h"

#include <QDialog>
#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QTreeWidget;

// exibeModal shows the manager modally (the program's dimmed background,
// ExibeModalComFundo); unset, the manager's own modal loop.
void InstalaJanelasRelatorios(TdmRelatorios& store, QWidget* parent = nullptr,
                              std::function<int(QDialog*)> exibeModal = {});

class TFRelatorio : public TForm {
  Q_OBJECT
 public:
  TFRelatorio(TdmRelatorios& store, QWidget* parent = nullptr);

  QString Formulario;
  QString Arquivo;
  TReport* Relatorio = nullptr;
  TReport* Rel_Original = nullptr;

  // Seams of the dialogs, replaced by the tests. PedeTexto: an input box
  // (false when cancelled); PedeArquivo: a file dialog (empty when
  // cancelled); EditaLayout: the layout designer (true on "Ok").
  std::function<bool(const QString& titulo, const QString& rotulo, QString& valor)> PedeTexto;
  std::function<QString(bool salvar, const QString& filtro, const QString& sugestao)> PedeArquivo;
  std::function<bool(TReport&)> EditaLayout;

  // Fills the list (done when shown and after each stored change).
  void PreencheLista();
  // Selects the line of that caption; false when there is none.
  bool SelecionaLinha(const QString& nome);
  const QList<TLayoutRelatorio>& Linhas() const { return linhas_; }
  int Zoom() const { return zoom_; }

  QLabel* lblTitulo = nullptr;
  QPushButton* btnIncluir = nullptr;
  QPushButton* btnAlterar = nullptr;
  QPushButton* btnExcluir = nullptr;
  QPushButton* btnOpcoes = nullptr;
  QPushButton* btnPadrao = nullptr;
  QPushButton* btnOriginal = nullptr;
  QTreeWidget* lvRelatorios = nullptr;
  QScrollArea* ppViewer = nullptr;
  QLabel* lblPagina = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnSair = nullptr;
  QPushButton* btnZoomMais = nullptr;
  QPushButton* btnZoomMenos = nullptr;
  QLabel* lblStatus = nullptr;
  QPushButton* btnCancelar = nullptr;
  QMenu* pmOpcoes = nullptr;

 public slots:
  void lvRelatorios_Click();
  void btnIncluir_Click();
  void btnAlterar_Click();
  void btnExcluir_Click();
  void btnOpcoes_Click();
  void btnPadrao_Click();
  void btnOriginal_Click();
  void btnOk_Click();
  void btnZoomMais_Click();
  void btnZoomMenos_Click();
  void btnCancelar_Click();
  void Renomear_Click();
  void Copiar_Click();
  void SalvarArquivo_Click();
  void CarregarArquivo_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  const TLayoutRelatorio* selecionada() const;
  bool carregaVariante(const TLayoutRelatorio& row);
  void visualiza();
  bool pedeNome(QString& nome);
  bool armazena(const std::function<void()>& acao);
  void estadoEdicao(bool edicao);
  QString componente() const;

  TdmRelatorios& store_;
  QList<TLayoutRelatorio> linhas_;
  int zoom_ = 100;
  bool preenchida_ = false;
  bool falhou_ = false;  // a command since the last "Ok" could not store its change
};
