// TFDesenhoRelatorio: the layout designer that "Alterar" of the layout
// manager opens on a variant. The page is drawn as its bands one under the
// other (title, headers, groups, detail, footers, summary), each with its
// elements, on a canvas with a millimetre grid. Elements are added from the
// tool bar into the chosen band, moved and resized with the mouse (snapped
// to the grid when "Ajustar à grade" is on) and edited in the property
// panel: text, data field of the report's pipelines, display format, font,
// alignment, position and size; the band's height; paper, orientation and
// margins. Bands are added and removed, and groups with their break field.
// Every change can be undone. "Visualizar" lays the edited layout
// out with the report's data; "Ok" puts it into the report (its events,
// variables and pipelines stay), "Cancelar" leaves the report as it was.
//
// The grid size and the snapping are kept in the designer's own settings
// file, "RBuilder.ini" beside the program.
#pragma once

#include "core/reporting/ReportDocument.h"
#include "core/reporting/ReportModel.h"

#include <QDialog>
#include <QPointF>
#include <functional>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QUndoStack;
class TItemElemento;

class TFDesenhoRelatorio : public QDialog {
  Q_OBJECT
 public:
  explicit TFDesenhoRelatorio(TReport& report, QWidget* parent = nullptr);
  ~TFDesenhoRelatorio() override;

  static constexpr double kPxPorMm = 4.0;  // canvas scale at 100 %

  // Settings file of the designer (grid, snapping); empty: none is kept.
  static QString ArquivoConfiguracao();
  // Another settings file (tests give each run its own); empty: the default.
  static void DefineArquivoConfiguracao(const QString& arquivo);

  // ----- the edited layout (a copy until Aplica)
  TReport& Layout() { return copia_; }
  // Bands in the order they are drawn.
  std::vector<TReportBand*> Faixas() { return copia_.bands(); }
  int FaixaAtual() const { return faixa_; }
  int ElementoAtual() const { return elemento_; }
  void Seleciona(int faixa, int elemento);

  // Adds an element of that kind to a band at a point (mm, band-relative,
  // snapped); selects it and returns its index in the band.
  int AdicionaElemento(TElementKind tipo, int faixa, QPointF posicao);
  // Moves or resizes the selected element (mm; snapped); one undo step each.
  void MoveElemento(double esquerda, double topo);
  void RedimensionaElemento(double largura, double altura);
  void ExcluiElemento();
  void AlteraAlturaFaixa(int faixa, double altura);
  // Bands and groups (TFDesenhoRelatorioFaixas.cpp), each one undo step. A
  // band that holds nothing and has no height is absent from the report.
  static bool FaixaPresente(const TReportBand& b) { return b.Height > 0 || !b.Elements.empty(); }
  // Makes an absent title, header, column-header, summary or footer band
  // present (10 mm high); false for the detail and group bands or a band
  // already there.
  bool AdicionaFaixa(TBandKind tipo);
  // Removes a band (its elements with it); a group's header or footer
  // removes the whole group. The detail band stays: false.
  bool ExcluiFaixa(int faixa);
  // A new innermost group that breaks on a field of the report's pipeline,
  // named "Grupo" + number, with its header and footer; returns its index.
  int AdicionaGrupo(const QString& campoQuebra);
  void ExcluiGrupo(int grupo);
  // The group of a group band of Faixas() (-1 for other bands).
  int GrupoDaFaixa(int faixa);

  // Any other change of the layout as one undo step.
  void Altera(const QString& descricao, const std::function<void(TReport&)>& mudanca);

  double Grade() const { return grade_; }
  void DefineGrade(double mm, bool ajustar);
  double Ajusta(double mm) const;  // to the grid when snapping is on

  // The fields offered by "Campo": the main pipeline's as they are, the
  // named pipelines' as "PIPELINE.CAMPO".
  QStringList Campos() const;

  QUndoStack* Desfazer() const { return undo_; }
  // The edited layout laid out with the report's data (what "Visualizar" shows).
  TReportDocument Visualiza();
  // Puts the edited layout into the report (the "Ok" button).
  void Aplica();

  QGraphicsView* vwPagina = nullptr;
  QGraphicsScene* cena = nullptr;
  QComboBox* cboFaixa = nullptr;
  QDoubleSpinBox* edtAlturaFaixa = nullptr;
  QLineEdit* edtTexto = nullptr;
  QComboBox* cboCampo = nullptr;
  QComboBox* cboFormato = nullptr;
  QFontComboBox* cboFonte = nullptr;
  QDoubleSpinBox* edtTamanho = nullptr;
  QCheckBox* chkNegrito = nullptr;
  QCheckBox* chkItalico = nullptr;
  QCheckBox* chkSublinhado = nullptr;
  QComboBox* cboAlinhamento = nullptr;
  QCheckBox* chkAjustaAltura = nullptr;
  QDoubleSpinBox* edtEsquerda = nullptr;
  QDoubleSpinBox* edtTopo = nullptr;
  QDoubleSpinBox* edtLargura = nullptr;
  QDoubleSpinBox* edtAltura = nullptr;
  QComboBox* cboPapel = nullptr;
  QComboBox* cboOrientacao = nullptr;
  QDoubleSpinBox* edtMargem[4] = {};  // left, top, right, bottom
  QDoubleSpinBox* edtGrade = nullptr;
  QCheckBox* chkAjustaGrade = nullptr;
  QLabel* lblStatus = nullptr;

  // Called by the canvas items at the end of a drag (mm, band-relative).
  void ItemSolto(int faixa, int elemento, QRectF retangulo);

 public slots:
  void btnVisualizar_Click();
  void btnOk_Click();

 private:
  friend class TItemElemento;
  void reconstroi();
  void mostraPropriedades();
  void guardaPropriedades();
  void restaura(const QByteArray& xml);
  double topoFaixa(int faixa) const;
  TReportElement* atual();

  TReport& report_;
  TReport copia_;
  QUndoStack* undo_ = nullptr;
  int faixa_ = -1;
  int elemento_ = -1;
  double grade_ = 2.0;
  bool ajusta_ = true;
  bool mostrando_ = false;
  std::vector<double> topos_;  // canvas top of each band (mm)
};
