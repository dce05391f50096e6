// TFDesenhoRelatorio: see TFDesenhoRelatorio.h.
#include "core/reporting/TFDesenhoRelatorio.h"

#include "core/reporting/ReportEngine.h"
#include "core/reporting/ReportPipeline.h"
#include "core/reporting/ReportPreview.h"
#include "core/reporting/ReportText.h"
#include "core/reporting/ReportXml.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QInputDialog>
#include <QMenu>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Scene coordinates are millimetres times K, while the layout itself stays in millimetres. Code
// that reads a position or size from the scene has to divide by K before storing it.
constexpr double K = TFDesenhoRelatorio::kPxPorMm;
constexpr double kTituloFaixa = 5.0;   // mm of the caption strip above each band
// Applies to the drawing alone: a band of height 0 takes 3 mm on the canvas, but its Height in the
// layout stays 0.
constexpr double kAlturaMinima = 3.0;  // an empty band is still drawn this tall

// indiceGrupo is the band's position in r.Groups and matters just for group headers and footers.
// Callers pass -1 for other kinds, and an index out of range yields the caption without a group
// name.
QString nomeFaixa(const TReport& r, const TReportBand& b, int indiceGrupo) {
  auto grupo = [&](const char* texto) {
    const QString nome = indiceGrupo >= 0 && indiceGrupo < static_cast<int>(r.Groups.size())
                             ? r.Groups[static_cast<size_t>(indiceGrupo)].Name
                             : QString();
    return QString::fromUtf8(texto) + nome;
  };
  switch (b.Kind) {
    case TBandKind::Title:
      return QStringLiteral("Título");
    case TBandKind::PageHeader:
      return QStringLiteral("Cabeçalho de Página");
    case TBandKind::ColumnHeader:
      return QStringLiteral("Cabeçalho de Colunas");
    case TBandKind::GroupHeader:
      return grupo("Cabeçalho do Grupo ");
    case TBandKind::Detail:
      return QStringLiteral("Detalhe");
    case TBandKind::GroupFooter:
      return grupo("Rodapé do Grupo ");
    case TBandKind::Summary:
      return QStringLiteral("Sumário");
    case TBandKind::PageFooter:
      return QStringLiteral("Rodapé de Página");
  }
  return {};
}

// What an element shows on the canvas.
QString rotulo(const TReportElement& e) {
  // The qualified form "pipeline.field" is the one Campos() lists and guardaPropriedades() splits
  // again, so the three must keep the same separator.
  const QString campo = e.Pipeline.isEmpty() ? e.Field : e.Pipeline + u'.' + e.Field;
  switch (e.Kind) {
    case TElementKind::Label:
      return e.Text;
    case TElementKind::DBText:
      return campo.isEmpty() ? QStringLiteral("[campo]") : u'[' + campo + u']';
    case TElementKind::Calc:
      return (e.Function == TCalcFunction::Count ? QStringLiteral("Contagem(") : QStringLiteral("Soma(")) +
             campo + u')';
    case TElementKind::Variable:
      return QStringLiteral("{") + e.Field + u'}';
    case TElementKind::SystemVariable:
      switch (e.Variable) {
        case TSystemVariable::PageNo:
          return e.Text + QStringLiteral("n");
        case TSystemVariable::PageCount:
          return e.Text + QStringLiteral("m");
        case TSystemVariable::PageNoDesc:
          return QStringLiteral("Página n de m");
        case TSystemVariable::PrintDate:
          return e.Text + QStringLiteral("dd/mm/aaaa");
        case TSystemVariable::PrintTime:
          return e.Text + QStringLiteral("hh:mm:ss");
        case TSystemVariable::PrintDateTime:
          return e.Text + QStringLiteral("dd/mm/aaaa hh:mm");
      }
      return {};
    case TElementKind::Image:
      return QStringLiteral("Imagem");
    case TElementKind::SubReport:
      return QStringLiteral("Sub-relatório ") + e.Name;
    default:
      return {};
  }
}

// One undo step, held as two complete XML images of the layout rather than as a difference. This
// lets a single command class serve every change made through Altera(), whatever it touched; the
// restoring itself is done by the function passed in.
class TCmdLayout : public QUndoCommand {
 public:
  TCmdLayout(TFDesenhoRelatorio* d, const QString& texto, QByteArray antes, QByteArray depois,
             std::function<void(const QByteArray&)> restaura)
      : QUndoCommand(texto),
        antes_(std::move(antes)),
        depois_(std::move(depois)),
        restaura_(std::move(restaura)) {
    (void)d;
  }
  void undo() override { restaura_(antes_); }
  void redo() override {
    // QUndoStack::push() calls redo() at once, but Altera() has already changed the layout by
    // then. Skipping that first call avoids a needless read and rebuild; later calls are real
    // redos.
    if (primeiro_) {
      primeiro_ = false;
      return;
    }  // already applied when pushed
    restaura_(depois_);
  }

 private:
  QByteArray antes_, depois_;
  std::function<void(const QByteArray&)> restaura_;
  bool primeiro_ = true;
};

// The background of a band: a click selects the band.
class TItemFaixa : public QGraphicsRectItem {
 public:
  TItemFaixa(TFDesenhoRelatorio* d, int faixa, const QRectF& r)
      : QGraphicsRectItem(r), d_(d), faixa_(faixa) {}

 protected:
  void mousePressEvent(QGraphicsSceneMouseEvent* ev) override {
    // Element -1 means the band itself. Seleciona() queues the rebuild in this case, because
    // rebuilding at once would delete this item while its own handler is still running.
    d_->Seleciona(faixa_, -1);
    ev->accept();
  }

 private:
  TFDesenhoRelatorio* d_;
  int faixa_;
};

}  // namespace

// An element on the canvas: dragged to move it, dragged by its lower right
// corner to resize it.
class TItemElemento : public QGraphicsRectItem {
 public:
  // Keeps its own copy of the element for painting, so the item does not depend on the layout's
  // storage. It knows its place in the layout just by the two indexes, which hold until the next
  // reconstroi(). topoFaixa is the top of the band in millimetres of the scene.
  TItemElemento(TFDesenhoRelatorio* d, int faixa, int elemento, const TReportElement& e, double topoFaixa)
      : d_(d), faixa_(faixa), elemento_(elemento), e_(e), topo_(topoFaixa) {
    // The rectangle starts at 0,0 and the position is carried by setPos(), so mouse positions in
    // item coordinates measure directly from the upper left corner. The 1 mm minimum leaves a flat
    // line enough area to be clicked.
    setRect(0, 0, std::max(1.0, e.Width) * K, std::max(1.0, e.Height) * K);
    // Placed before ItemSendsGeometryChanges is set, so itemChange() does not see this move. With
    // the flags first, an element stored off the grid would jump to it merely by being drawn.
    setPos(e.Left * K, (topoFaixa + e.Top) * K);
    setFlags(ItemIsMovable | ItemIsSelectable | ItemSendsGeometryChanges);
    setAcceptHoverEvents(true);
  }
  int faixa() const { return faixa_; }
  int elemento() const { return elemento_; }

  void paint(QPainter* p, const QStyleOptionGraphicsItem*, QWidget*) override {
    const QRectF r = rect();
    p->save();
    if (e_.Kind == TElementKind::Line) {
      p->setPen(QPen(e_.PenColor, std::max(1.0, e_.PenWidth * K)));
      switch (e_.LineStyle) {
        case TLineStyle::Top:
          p->drawLine(r.topLeft(), r.topRight());
          break;
        case TLineStyle::Bottom:
          p->drawLine(r.bottomLeft(), r.bottomRight());
          break;
        case TLineStyle::Left:
          p->drawLine(r.topLeft(), r.bottomLeft());
          break;
        case TLineStyle::Right:
          p->drawLine(r.topRight(), r.bottomRight());
          break;
      }
    } else if (e_.Kind == TElementKind::Shape) {
      p->setPen(QPen(e_.PenColor, std::max(1.0, e_.PenWidth * K)));
      if (e_.BrushColor.isValid()) p->setBrush(e_.BrushColor);
      if (e_.Shape == TShapeKind::Ellipse)
        p->drawEllipse(r);
      else if (e_.Shape == TShapeKind::RoundRect)
        p->drawRoundedRect(r, 2 * K, 2 * K);
      else
        p->drawRect(r);
    } else {
      // Elements other than lines and shapes are drawn as a text box, images and sub-reports
      // included; for those rotulo() supplies a descriptive caption in place of the content.
      if (!e_.Transparent) p->fillRect(r, e_.Background);
      QFont f(e_.Font.Family);
      // A point is about 0.3528 mm, so a 10 pt font is 3.528 mm tall, times K in pixels. The floor
      // of 4 keeps the size valid, since Qt requires a pixel size above zero.
      f.setPixelSize(std::max(4, static_cast<int>(std::lround(e_.Font.Size * 0.3528 * K))));
      f.setBold(e_.Font.Bold);
      f.setItalic(e_.Font.Italic);
      f.setUnderline(e_.Font.Underline);
      p->setFont(f);
      p->setPen(e_.Kind == TElementKind::Label ? e_.Font.Color : QColor(0, 0, 150));
      const Qt::Alignment h = e_.Alignment == TTextAlign::Right    ? Qt::AlignRight
                              : e_.Alignment == TTextAlign::Center ? Qt::AlignHCenter
                                                                   : Qt::AlignLeft;
      p->drawText(r, static_cast<int>(h | Qt::AlignTop | (e_.WordWrap ? Qt::TextWordWrap : 0)), rotulo(e_));
      // A pen of width 0 is cosmetic: it stays one pixel wide at any zoom of the view.
      p->setPen(QPen(QColor(180, 180, 180), 0, Qt::DotLine));
      p->setBrush(Qt::NoBrush);
      p->drawRect(r);
    }
    if (isSelected()) {
      p->setPen(QPen(QColor(0, 90, 200), 0, Qt::DashLine));
      p->setBrush(Qt::NoBrush);
      p->drawRect(r);
      p->fillRect(QRectF(r.right() - 5, r.bottom() - 5, 5, 5), QColor(0, 90, 200));
    }
    p->restore();
  }

 protected:
  QVariant itemChange(GraphicsItemChange change, const QVariant& value) override {
    // Qt asks here before each move, and the returned point replaces the proposed one. The
    // position is turned into millimetres relative to the band, snapped, kept at 0 or more and
    // turned back. With a 2 mm grid and the band top at 5 mm, a proposed y of 9.3 mm gives 4.3 in
    // the band, snaps to 4 and returns 9 mm. An element therefore cannot leave its band by the
    // left or the top.
    if (change == ItemPositionChange) {
      const QPointF p = value.toPointF();
      const double x = std::max(0.0, d_->Ajusta(p.x() / K));
      const double y = std::max(0.0, d_->Ajusta(p.y() / K - topo_));
      return QPointF(x * K, (topo_ + y) * K);
    }
    // Reports just the gain of selection. Losing it, as when another item is clicked, is ignored,
    // so the newly selected item decides what the panel shows.
    if (change == ItemSelectedHasChanged && value.toBool()) d_->Seleciona(faixa_, elemento_);
    return QGraphicsRectItem::itemChange(change, value);
  }
  void mousePressEvent(QGraphicsSceneMouseEvent* ev) override {
    const QRectF r = rect();
    // The sensitive corner begins 8 pixels inside the lower right corner, a little more than the 5
    // pixel mark that paint() draws.
    redimensiona_ = QRectF(r.right() - 8, r.bottom() - 8, 10, 10).contains(ev->pos());
    // Taken before the base class handles the press, so that mouseReleaseEvent() can tell a drag
    // from a plain click.
    inicio_ = rectMm();
    QGraphicsRectItem::mousePressEvent(ev);
  }
  void mouseMoveEvent(QGraphicsSceneMouseEvent* ev) override {
    // While resizing, the event is kept from the base class, which would otherwise move the item
    // along with the pointer.
    if (!redimensiona_) {
      QGraphicsRectItem::mouseMoveEvent(ev);
      return;
    }
    // The pointer's position in item coordinates is the new size itself, as the item's origin is
    // its upper left corner. One grid step is the smallest result, so dragging past the opposite
    // corner cannot give a zero or negative size.
    const double w = std::max(d_->Grade(), d_->Ajusta(ev->pos().x() / K));
    const double h = std::max(d_->Grade(), d_->Ajusta(ev->pos().y() / K));
    prepareGeometryChange();
    setRect(0, 0, w * K, h * K);
  }
  void mouseReleaseEvent(QGraphicsSceneMouseEvent* ev) override {
    QGraphicsRectItem::mouseReleaseEvent(ev);
    redimensiona_ = false;
    const QRectF agora = rectMm();
    // The layout is untouched during the drag; it changes once, here, so a whole drag is one undo
    // step. A click that moved nothing reports nothing.
    if (agora != inicio_) d_->ItemSolto(faixa_, elemento_, agora);
  }

 private:
  QRectF rectMm() const {
    // The inverse of the constructor's placement: pixels back to millimetres, with the vertical
    // position counted from the top of the band rather than of the scene.
    return QRectF(pos().x() / K, pos().y() / K - topo_, rect().width() / K, rect().height() / K);
  }

  TFDesenhoRelatorio* d_;
  int faixa_, elemento_;
  TReportElement e_;
  double topo_;
  bool redimensiona_ = false;
  QRectF inicio_;
};

namespace {
// Returns a reference to the stored path so that DefineArquivoConfiguracao() can assign through
// it. An empty path means that none was set and the default applies. The value is shared by all
// windows of the process.
QString& arquivoConfiguracaoDefinido() {
  static QString arquivo;
  return arquivo;
}
}  // namespace

// The path is worked out anew at each call. The constructor reads the grid settings from it, so a
// different file has to be set before the window is created for its values to be loaded.
QString TFDesenhoRelatorio::ArquivoConfiguracao() {
  if (!arquivoConfiguracaoDefinido().isEmpty()) return arquivoConfiguracaoDefinido();
  return QCoreApplication::applicationDirPath() + QStringLiteral("/RBuilder.ini");
}

void TFDesenhoRelatorio::DefineArquivoConfiguracao(const QString& arquivo) {
  arquivoConfiguracaoDefinido() = arquivo;
}

// The window edits copia_, a copy of the layout, and holds the caller's report by reference, so
// that report must outlive the window. Edits reach it through Aplica(); closing with Cancelar
// leaves it as it was. Output is copied by a separate assignment beside assignLayout(), here as in
// restaura() and Aplica().
TFDesenhoRelatorio::TFDesenhoRelatorio(TReport& report, QWidget* parent) : QDialog(parent), report_(report) {
  setObjectName(QStringLiteral("FDesenhoRelatorio"));
  setWindowTitle(QStringLiteral("Desenho do Relatório"));
  resize(1100, 720);
  copia_.assignLayout(report);
  copia_.Output = report.Output;
  undo_ = new QUndoStack(this);
  {
    QSettings ini(ArquivoConfiguracao(), QSettings::IniFormat);
    // The same limits as in DefineGrade(). A value in the file that is not a number converts to 0
    // and becomes 0.5, so the grid loops in reconstroi() get a positive step.
    grade_ = std::clamp(ini.value(QStringLiteral("Desenho/Grade"), 2.0).toDouble(), 0.5, 20.0);
    ajusta_ = ini.value(QStringLiteral("Desenho/AjustaGrade"), true).toBool();
  }

  auto* lay = new QVBoxLayout(this);
  auto* barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("tbDesenho"));
  lay->addWidget(barra);
  auto acao = [&](const char* nome, const QString& texto, auto fn) {
    QAction* a = barra->addAction(texto, this, fn);
    a->setObjectName(QString::fromLatin1(nome));
    return a;
  };
  auto novo = [this](TElementKind k) {
    // The kind is captured by value because the click comes long after novo() has returned. The
    // band is read at the moment of the click, and the first one is used when none is selected.
    return [this, k] { AdicionaElemento(k, faixa_ >= 0 ? faixa_ : 0, QPointF(0, 0)); };
  };
  acao("acRotulo", QStringLiteral("Rótulo"), novo(TElementKind::Label));
  acao("acCampo", QStringLiteral("Campo"), novo(TElementKind::DBText));
  acao("acTotal", QStringLiteral("Total"), novo(TElementKind::Calc));
  acao("acVariavel", QStringLiteral("Variável do Sistema"), novo(TElementKind::SystemVariable));
  acao("acLinha", QStringLiteral("Linha"), novo(TElementKind::Line));
  acao("acRetangulo", QStringLiteral("Retângulo"), novo(TElementKind::Shape));
  acao("acImagem", QStringLiteral("Imagem"), novo(TElementKind::Image));
  barra->addSeparator();
  acao("acExcluir", QStringLiteral("Excluir"), [this] { ExcluiElemento(); });
  barra->addSeparator();
  auto* menuFaixas = new QMenu(this);
  // The kind is captured as t = tipo because C++17 does not let a lambda capture a structured
  // binding directly.
  for (const auto& [tipo, nome] : {std::pair{TBandKind::Title, "Título"},
                                   {TBandKind::PageHeader, "Cabeçalho de Página"},
                                   {TBandKind::ColumnHeader, "Cabeçalho de Colunas"},
                                   {TBandKind::Summary, "Sumário"},
                                   {TBandKind::PageFooter, "Rodapé de Página"}})
    menuFaixas->addAction(QString::fromUtf8(nome), this, [this, t = tipo] { AdicionaFaixa(t); });
  acao("acNovaFaixa", QStringLiteral("Nova Faixa"), [] {})->setMenu(menuFaixas);
  acao("acNovoGrupo", QStringLiteral("Novo Grupo"), [this] {
    QStringList campos;
    // A dot marks a field of a named pipeline, so just the fields of the main pipeline are offered
    // for the break. The list is editable, and a typed name is passed on as it is.
    for (const QString& c : Campos())
      if (!c.contains(u'.')) campos << c;
    bool ok = false;
    const QString campo = QInputDialog::getItem(this, QStringLiteral("Novo Grupo"),
                                                QStringLiteral("Campo de quebra:"), campos, 0, true, &ok);
    if (ok) AdicionaGrupo(campo);
  });
  acao("acExcluirFaixa", QStringLiteral("Excluir Faixa"), [this] { ExcluiFaixa(faixa_); });
  // Actions made by the stack enable and disable themselves as it has steps to undo or redo.
  QAction* desfaz = undo_->createUndoAction(this, QStringLiteral("Desfazer"));
  desfaz->setObjectName(QStringLiteral("acDesfazer"));
  desfaz->setShortcut(QKeySequence::Undo);
  barra->addAction(desfaz);
  QAction* refaz = undo_->createRedoAction(this, QStringLiteral("Refazer"));
  refaz->setObjectName(QStringLiteral("acRefazer"));
  refaz->setShortcut(QKeySequence::Redo);
  barra->addAction(refaz);
  barra->addSeparator();
  acao("acVisualizar", QStringLiteral("Visualizar"), [this] { btnVisualizar_Click(); });

  auto* divisor = new QSplitter(this);
  lay->addWidget(divisor, 1);
  cena = new QGraphicsScene(this);
  vwPagina = new QGraphicsView(cena, divisor);
  vwPagina->setObjectName(QStringLiteral("vwPagina"));
  vwPagina->setBackgroundBrush(QColor(200, 200, 200));
  vwPagina->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  divisor->addWidget(vwPagina);

  auto* painel = new QWidget;
  auto* form = new QFormLayout(painel);
  auto spin = [&](const char* nome, double max, double passo = 0.5) {
    auto* s = new QDoubleSpinBox(painel);
    s->setObjectName(QString::fromLatin1(nome));
    s->setRange(0, max);
    s->setDecimals(2);
    s->setSingleStep(passo);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
  };
  auto check = [&](const char* nome, const QString& texto) {
    auto* c = new QCheckBox(texto, painel);
    c->setObjectName(QString::fromLatin1(nome));
    return c;
  };
  auto combo = [&](const char* nome, const QStringList& itens, bool editavel = false) {
    auto* c = new QComboBox(painel);
    c->setObjectName(QString::fromLatin1(nome));
    c->addItems(itens);
    c->setEditable(editavel);
    return c;
  };
  // Filled by reconstroi() in the order of Faixas(), so an index in this list is also the band
  // index given to Seleciona().
  cboFaixa = combo("cboFaixa", {});
  form->addRow(QStringLiteral("Faixa:"), cboFaixa);
  edtAlturaFaixa = spin("edtAlturaFaixa", 300);
  form->addRow(QStringLiteral("Altura da faixa:"), edtAlturaFaixa);
  edtTexto = new QLineEdit(painel);
  edtTexto->setObjectName(QStringLiteral("edtTexto"));
  form->addRow(QStringLiteral("Texto:"), edtTexto);
  cboCampo = combo("cboCampo", {}, true);
  form->addRow(QStringLiteral("Campo:"), cboCampo);
  cboFormato = combo(
      "cboFormato",
      {QString(), QStringLiteral("#,##0.00"), QStringLiteral("#,##0.00;(#,##0.00)"),
       QStringLiteral("dd/mm/yyyy"), QStringLiteral("000.000.000-00"), QStringLiteral("00.000.000/0000-00")},
      true);
  form->addRow(QStringLiteral("Formato:"), cboFormato);
  cboFonte = new QFontComboBox(painel);
  cboFonte->setObjectName(QStringLiteral("cboFonte"));
  form->addRow(QStringLiteral("Fonte:"), cboFonte);
  edtTamanho = new QDoubleSpinBox(painel);
  edtTamanho->setObjectName(QStringLiteral("edtTamanho"));
  edtTamanho->setRange(4, 72);
  edtTamanho->setSuffix(QStringLiteral(" pt"));
  form->addRow(QStringLiteral("Tamanho:"), edtTamanho);
  auto* estilos = new QHBoxLayout;
  chkNegrito = check("chkNegrito", QStringLiteral("Negrito"));
  chkItalico = check("chkItalico", QStringLiteral("Itálico"));
  chkSublinhado = check("chkSublinhado", QStringLiteral("Sublinhado"));
  estilos->addWidget(chkNegrito);
  estilos->addWidget(chkItalico);
  estilos->addWidget(chkSublinhado);
  form->addRow(QString(), estilos);
  // The index is cast straight to TTextAlign and back, so the entries must stay in the order of
  // that enumeration. The same holds for cboPapel with TPaperSize and cboOrientacao with
  // TPageOrientation.
  cboAlinhamento = combo("cboAlinhamento", {QStringLiteral("Esquerda"), QStringLiteral("Centro"),
                                            QStringLiteral("Direita"), QStringLiteral("Justificado")});
  form->addRow(QStringLiteral("Alinhamento:"), cboAlinhamento);
  chkAjustaAltura = check("chkAjustaAltura", QStringLiteral("Estender com o texto (memo)"));
  form->addRow(QString(), chkAjustaAltura);
  edtEsquerda = spin("edtEsquerda", 500);
  edtTopo = spin("edtTopo", 500);
  edtLargura = spin("edtLargura", 500);
  edtAltura = spin("edtAltura", 500);
  form->addRow(QStringLiteral("Esquerda:"), edtEsquerda);
  form->addRow(QStringLiteral("Topo:"), edtTopo);
  form->addRow(QStringLiteral("Largura:"), edtLargura);
  form->addRow(QStringLiteral("Altura:"), edtAltura);
  cboPapel = combo("cboPapel", {QStringLiteral("A4"), QStringLiteral("Carta"), QStringLiteral("Ofício")});
  cboOrientacao = combo("cboOrientacao", {QStringLiteral("Retrato"), QStringLiteral("Paisagem")});
  form->addRow(QStringLiteral("Papel:"), cboPapel);
  form->addRow(QStringLiteral("Orientação:"), cboOrientacao);
  // The order left, top, right, bottom is relied on by index in mostraPropriedades() and
  // guardaPropriedades().
  const char* margens[] = {"edtMargemEsquerda", "edtMargemSuperior", "edtMargemDireita", "edtMargemInferior"};
  const QString rotulosMargem[] = {QStringLiteral("Margem esquerda:"), QStringLiteral("Margem superior:"),
                                   QStringLiteral("Margem direita:"), QStringLiteral("Margem inferior:")};
  for (int i = 0; i < 4; ++i) {
    edtMargem[i] = spin(margens[i], 100);
    form->addRow(rotulosMargem[i], edtMargem[i]);
  }
  edtGrade = spin("edtGrade", 20);
  edtGrade->setMinimum(0.5);
  chkAjustaGrade = check("chkAjustaGrade", QStringLiteral("Ajustar à grade"));
  form->addRow(QStringLiteral("Grade:"), edtGrade);
  form->addRow(QString(), chkAjustaGrade);
  auto* rolagem = new QScrollArea(divisor);
  rolagem->setWidget(painel);
  rolagem->setWidgetResizable(true);
  divisor->addWidget(rolagem);
  divisor->setStretchFactor(0, 3);

  auto* rodape = new QHBoxLayout;
  lblStatus = new QLabel(this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  rodape->addWidget(lblStatus, 1);
  auto* ok = new QPushButton(QStringLiteral("Ok"), this);
  ok->setObjectName(QStringLiteral("btnOk"));
  auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
  cancelar->setObjectName(QStringLiteral("btnCancelar"));
  rodape->addWidget(ok);
  rodape->addWidget(cancelar);
  lay->addLayout(rodape);
  connect(ok, &QPushButton::clicked, this, &TFDesenhoRelatorio::btnOk_Click);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

  // Every edit of the panel is one change of the layout.
  auto muda = [this] { guardaPropriedades(); };
  // editingFinished also fires when a field loses focus with nothing edited; Altera() then finds
  // equal images and adds no undo step. edtGrade is absent because the grid is a setting of the
  // window and not part of the layout.
  for (QDoubleSpinBox* s : {edtAlturaFaixa, edtTamanho, edtEsquerda, edtTopo, edtLargura, edtAltura,
                            edtMargem[0], edtMargem[1], edtMargem[2], edtMargem[3]})
    connect(s, &QDoubleSpinBox::editingFinished, this, muda);
  connect(edtTexto, &QLineEdit::editingFinished, this, muda);
  // activated fires for a choice by the user and not for changes made by code, so refilling the
  // lists does not write back to the layout. The cast gives the list one element type, as the font
  // box is a derived class.
  for (QComboBox* c :
       {cboCampo, cboFormato, static_cast<QComboBox*>(cboFonte), cboAlinhamento, cboPapel, cboOrientacao})
    connect(c, &QComboBox::activated, this, muda);
  // Text typed into the two editable lists is picked up here, as it need not match an entry.
  for (QComboBox* c : {cboCampo, cboFormato}) connect(c->lineEdit(), &QLineEdit::editingFinished, this, muda);
  // toggled fires for setChecked() too, so filling the panel comes back through here;
  // guardaPropriedades() turns those calls away by means of mostrando_.
  for (QCheckBox* c : {chkNegrito, chkItalico, chkSublinhado, chkAjustaAltura})
    connect(c, &QCheckBox::toggled, this, muda);
  connect(cboFaixa, &QComboBox::activated, this, [this](int i) { Seleciona(i, -1); });
  connect(edtGrade, &QDoubleSpinBox::editingFinished, this,
          [this] { DefineGrade(edtGrade->value(), chkAjustaGrade->isChecked()); });
  connect(chkAjustaGrade, &QCheckBox::toggled, this, [this](bool b) { DefineGrade(edtGrade->value(), b); });

  // The window opens on the detail band, or on the last one if there are several. The first
  // drawing comes after this, when the widgets it fills already exist.
  const auto faixas = Faixas();
  for (size_t i = 0; i < faixas.size(); ++i)
    if (faixas[i]->Kind == TBandKind::Detail) faixa_ = static_cast<int>(i);
  reconstroi();
}

TFDesenhoRelatorio::~TFDesenhoRelatorio() {
  // The scene's items call back into the window; they go first.
  cena->clear();
}

// Taken from the report and not from copia_, which received just the layout. Fields of the main
// pipeline come first under their bare names, then those of each named pipeline as "name.field";
// entries without a pipeline are skipped.
QStringList TFDesenhoRelatorio::Campos() const {
  QStringList out;
  if (IReportPipeline* p = report_.pipeline()) out << p->fieldNames();
  for (const auto& [nome, p] : report_.namedPipelines())
    if (p)
      for (const QString& f : p->fieldNames()) out << nome + u'.' + f;
  return out;
}

double TFDesenhoRelatorio::Ajusta(double mm) const {
  if (!ajusta_ || grade_ <= 0) return mm;
  return std::round(mm / grade_) * grade_;
}

// Saved to the settings file at once and kept out of the undo stack. Elements already placed stay
// where they are; the new step counts from the next move or insertion, and the rebuild just
// redraws the dots.
void TFDesenhoRelatorio::DefineGrade(double mm, bool ajustar) {
  grade_ = std::clamp(mm, 0.5, 20.0);
  ajusta_ = ajustar;
  QSettings ini(ArquivoConfiguracao(), QSettings::IniFormat);
  ini.setValue(QStringLiteral("Desenho/Grade"), grade_);
  ini.setValue(QStringLiteral("Desenho/AjustaGrade"), ajusta_);
  reconstroi();
}

// Millimetres from the top of the scene to the band's contents, below its caption strip, as
// recorded by the last reconstroi(). An unknown band gives 0.
double TFDesenhoRelatorio::topoFaixa(int faixa) const {
  return faixa >= 0 && static_cast<size_t>(faixa) < topos_.size() ? topos_[static_cast<size_t>(faixa)] : 0;
}

// Null when the selected band or element does not exist, which makes this the test for a valid
// selection too. The pointer goes stale once the element list changes, so the editing methods keep
// the indexes and look the element up again inside their change.
TReportElement* TFDesenhoRelatorio::atual() {
  auto faixas = Faixas();
  if (faixa_ < 0 || static_cast<size_t>(faixa_) >= faixas.size()) return nullptr;
  auto& els = faixas[static_cast<size_t>(faixa_)]->Elements;
  if (elemento_ < 0 || static_cast<size_t>(elemento_) >= els.size()) return nullptr;
  return &els[static_cast<size_t>(elemento_)];
}

// Throws away every item of the scene and draws the layout again, with y running down in
// millimetres. It must not be called directly from an item's event handler, since that item would
// be deleted under it; Seleciona() and ItemSolto() queue their work for this reason.
void TFDesenhoRelatorio::reconstroi() {
  cena->clear();
  topos_.clear();
  const double largura = copia_.Page.printableWidth();
  const auto faixas = Faixas();
  double y = 0;
  // Group headers are numbered upwards and footers downwards, because the innermost group closes
  // first. With three groups the headers get 0, 1, 2 and the footers 2, 1, 0.
  int grupoCab = 0, grupoRod = static_cast<int>(copia_.Groups.size()) - 1;
  QFont fonteTitulo;
  fonteTitulo.setPixelSize(static_cast<int>(3 * K));
  cboFaixa->clear();
  for (size_t i = 0; i < faixas.size(); ++i) {
    const TReportBand& b = *faixas[i];
    const int g = b.Kind == TBandKind::GroupHeader   ? grupoCab++
                  : b.Kind == TBandKind::GroupFooter ? grupoRod--
                                                     : -1;
    const QString nome = nomeFaixa(copia_, b, g);
    cboFaixa->addItem(nome);
    auto* titulo =
        cena->addRect(0, y * K, largura * K, kTituloFaixa * K, QPen(Qt::NoPen),
                      static_cast<int>(i) == faixa_ ? QColor(150, 180, 230) : QColor(225, 225, 225));
    auto* texto = cena->addSimpleText(nome + (!FaixaPresente(b) ? QStringLiteral(" (ausente)")
                                              : b.Visible       ? QString()
                                                                : QStringLiteral(" (oculta)")),
                                      fonteTitulo);
    texto->setPos(1 * K, y * K + 0.5 * K);
    (void)titulo;
    y += kTituloFaixa;
    // Recorded after the caption strip is added. If the first band is 20 mm tall, its strip covers
    // 0 to 5, its top is 5, the next strip starts at 25 and the second top is 30.
    topos_.push_back(y);
    const double h = std::max(kAlturaMinima, b.Height);
    // Added before the elements of the band, so that they lie above it and receive the clicks
    // first.
    auto* fundo = new TItemFaixa(this, static_cast<int>(i), QRectF(0, y * K, largura * K, h * K));
    fundo->setBrush(Qt::white);
    fundo->setPen(QPen(QColor(160, 160, 160), 0));
    cena->addItem(fundo);
    // The grid, as light dots every grid step.
    if (grade_ * K >= 4) {
      QPen ponto(QColor(205, 205, 205), 0);
      // The small tolerance keeps the last row and column of dots when repeated addition of the
      // step ends slightly above the edge.
      for (double gy = 0; gy <= h + 1e-6; gy += grade_)
        for (double gx = 0; gx <= largura + 1e-6; gx += grade_) {
          auto* d = cena->addLine(gx * K, (y + gy) * K, gx * K + 0.5, (y + gy) * K, ponto);
          // As children of the background the dots stay below the elements and are deleted with
          // it. They accept no mouse buttons, so a click on a dot still selects the band.
          d->setParentItem(fundo);
          d->setAcceptedMouseButtons(Qt::NoButton);
        }
    }
    for (size_t j = 0; j < b.Elements.size(); ++j) {
      auto* it = new TItemElemento(this, static_cast<int>(i), static_cast<int>(j), b.Elements[j], y);
      cena->addItem(it);
      // This comes back through itemChange() to Seleciona() with the band and element already
      // current, which takes the branch without a rebuild, so there is no endless loop.
      if (static_cast<int>(i) == faixa_ && static_cast<int>(j) == elemento_) it->setSelected(true);
    }
    y += h;
  }
  // Leaves 2 mm free around the page: the origin moves back by 2 and the size grows by 4.
  cena->setSceneRect(-2 * K, -2 * K, (largura + 4) * K, (y + 4) * K);
  if (faixa_ >= 0) cboFaixa->setCurrentIndex(faixa_);
  mostraPropriedades();
}

// Called by the items, the band list and the rebuild. A change of band, or a selection without an
// element, needs a redraw because the caption colour depends on it. Within the same band it is
// enough to move the selection mark, which also keeps the item alive for the drag that may follow.
void TFDesenhoRelatorio::Seleciona(int faixa, int elemento) {
  if (mostrando_) return;
  const bool mudouFaixa = faixa != faixa_;
  faixa_ = faixa;
  elemento_ = elemento;
  if (mudouFaixa || elemento < 0) {
    // Redrawn later: the call may come from an item of the scene.
    QMetaObject::invokeMethod(
        this, [this] { reconstroi(); }, Qt::QueuedConnection);
  } else {
    mostrando_ = true;  // the items' own selection calls come back here
    for (QGraphicsItem* it : cena->items())
      if (auto* el = dynamic_cast<TItemElemento*>(it))
        el->setSelected(el->faixa() == faixa && el->elemento() == elemento);
    mostrando_ = false;
  }
  mostraPropriedades();
}

// Fills the panel from copia_. mostrando_ stays set meanwhile, because setting values emits the
// same signals as editing, and guardaPropriedades() would otherwise store a half-filled panel.
void TFDesenhoRelatorio::mostraPropriedades() {
  mostrando_ = true;
  const auto faixas = Faixas();
  const TReportBand* b = faixa_ >= 0 && static_cast<size_t>(faixa_) < faixas.size()
                             ? faixas[static_cast<size_t>(faixa_)]
                             : nullptr;
  edtAlturaFaixa->setEnabled(b);
  if (b) edtAlturaFaixa->setValue(b->Height);
  const TReportElement* e = atual();
  for (QWidget* w : std::initializer_list<QWidget*>{
           edtTexto, cboCampo, cboFormato, cboFonte, edtTamanho, chkNegrito, chkItalico, chkSublinhado,
           cboAlinhamento, chkAjustaAltura, edtEsquerda, edtTopo, edtLargura, edtAltura})
    w->setEnabled(e);
  // The list is refilled before the element's field is set, since clearing it afterwards would
  // also wipe the edit text.
  cboCampo->clear();
  cboCampo->addItems(Campos());
  if (e) {
    edtTexto->setText(e->Text);
    cboCampo->setEditText(e->Pipeline.isEmpty() ? e->Field : e->Pipeline + u'.' + e->Field);
    cboFormato->setEditText(e->DisplayFormat);
    cboFonte->setCurrentFont(QFont(e->Font.Family));
    edtTamanho->setValue(e->Font.Size);
    chkNegrito->setChecked(e->Font.Bold);
    chkItalico->setChecked(e->Font.Italic);
    chkSublinhado->setChecked(e->Font.Underline);
    cboAlinhamento->setCurrentIndex(static_cast<int>(e->Alignment));
    chkAjustaAltura->setChecked(e->Stretch);
    edtEsquerda->setValue(e->Left);
    edtTopo->setValue(e->Top);
    edtLargura->setValue(e->Width);
    edtAltura->setValue(e->Height);
  }
  cboPapel->setCurrentIndex(static_cast<int>(copia_.Page.Paper));
  cboOrientacao->setCurrentIndex(static_cast<int>(copia_.Page.Orientation));
  edtMargem[0]->setValue(copia_.Page.MarginLeft);
  edtMargem[1]->setValue(copia_.Page.MarginTop);
  edtMargem[2]->setValue(copia_.Page.MarginRight);
  edtMargem[3]->setValue(copia_.Page.MarginBottom);
  // Set before the check box, whose toggled signal runs DefineGrade() with the value shown here.
  edtGrade->setValue(grade_);
  chkAjustaGrade->setChecked(ajusta_);
  // For a new label at the origin this reads "lbl1: 30.0 x 4.0 mm em (0.0; 0.0)".
  lblStatus->setText(e ? QStringLiteral("%1: %2 x %3 mm em (%4; %5)")
                             .arg(e->Name)
                             .arg(e->Width, 0, 'f', 1)
                             .arg(e->Height, 0, 'f', 1)
                             .arg(e->Left, 0, 'f', 1)
                             .arg(e->Top, 0, 'f', 1)
                       : QString());
  mostrando_ = false;
}

// Stores the whole panel and not just the field that was edited; untouched fields write back what
// they show. Page settings are applied first, then the band height, then the element, and each
// missing selection ends the change at that point while keeping what was already applied.
void TFDesenhoRelatorio::guardaPropriedades() {
  if (mostrando_) return;
  const int faixa = faixa_, elemento = elemento_;
  const double alturaFaixa = edtAlturaFaixa->value();
  const QString texto = edtTexto->text();
  const QString campo = cboCampo->currentText().trimmed();
  const QString formato = cboFormato->currentText();
  const QString fonte = cboFonte->currentFont().family();
  const double tamanho = edtTamanho->value();
  const bool negrito = chkNegrito->isChecked(), italico = chkItalico->isChecked(),
             sublinhado = chkSublinhado->isChecked(), estende = chkAjustaAltura->isChecked();
  const int alinhamento = cboAlinhamento->currentIndex();
  const double l = edtEsquerda->value(), t = edtTopo->value(), w = edtLargura->value(),
               h = edtAltura->value();
  const int papel = cboPapel->currentIndex(), orientacao = cboOrientacao->currentIndex();
  double margens[4];
  for (int i = 0; i < 4; ++i) margens[i] = edtMargem[i]->value();
  Altera(QStringLiteral("Propriedades"), [&](TReport& r) {
    // A list with nothing chosen has index -1, which is raised to 0 so that the cast gives the
    // first value of the enumeration.
    r.Page.Paper = static_cast<TPaperSize>(std::max(0, papel));
    r.Page.Orientation = static_cast<TPageOrientation>(std::max(0, orientacao));
    r.Page.MarginLeft = margens[0];
    r.Page.MarginTop = margens[1];
    r.Page.MarginRight = margens[2];
    r.Page.MarginBottom = margens[3];
    auto faixas = r.bands();
    if (faixa < 0 || static_cast<size_t>(faixa) >= faixas.size()) return;
    TReportBand& b = *faixas[static_cast<size_t>(faixa)];
    b.Height = alturaFaixa;
    if (elemento < 0 || static_cast<size_t>(elemento) >= b.Elements.size()) return;
    TReportElement& e = b.Elements[static_cast<size_t>(elemento)];
    e.Text = texto;
    // Splits at the first dot: "itens.valor" gives pipeline "itens" and field "valor", while
    // "valor" alone clears the pipeline. A dot in first position does not count as a separator, so
    // the text stays whole as the field.
    const qsizetype ponto = campo.indexOf(u'.');
    e.Pipeline = ponto > 0 ? campo.left(ponto) : QString();
    e.Field = ponto > 0 ? campo.mid(ponto + 1) : campo;
    e.DisplayFormat = formato;
    e.Font.Family = fonte;
    e.Font.Size = tamanho;
    e.Font.Bold = negrito;
    e.Font.Italic = italico;
    e.Font.Underline = sublinhado;
    e.Alignment = static_cast<TTextAlign>(std::max(0, alinhamento));
    e.Stretch = estende;
    // Stretching turns word wrap on, but switching it off again leaves the wrap as it is.
    e.WordWrap = e.WordWrap || estende;
    e.Left = l;
    e.Top = t;
    e.Width = std::max(0.5, w);
    e.Height = std::max(0.5, h);
  });
}

// Puts back one image of the layout for undo and redo. It is read into a separate report first, so
// a failed read leaves the current layout whole.
void TFDesenhoRelatorio::restaura(const QByteArray& xml) {
  QString erro;
  TReport lido;
  if (!ReportXml::read(xml, lido, &erro)) return;  // written by this window: always readable
  copia_.assignLayout(lido);
  copia_.Output = lido.Output;
  // Undoing an insertion can leave the selection pointing past the end of the band.
  if (!atual()) elemento_ = -1;
  reconstroi();
}

// Runs a change on copia_ and makes it one undo step, by comparing the XML before and after. Equal
// images mean that nothing happened: no step is added and the canvas is not redrawn. The change
// runs before this method returns, so callers may pass lambdas that capture their locals by
// reference.
void TFDesenhoRelatorio::Altera(const QString& descricao, const std::function<void(TReport&)>& mudanca) {
  const QByteArray antes = ReportXml::write(copia_);
  mudanca(copia_);
  const QByteArray depois = ReportXml::write(copia_);
  if (antes == depois) return;
  undo_->push(new TCmdLayout(this, descricao, antes, depois, [this](const QByteArray& x) { restaura(x); }));
  if (!atual()) elemento_ = -1;
  reconstroi();
}

// Returns the index of the new element in its band, or -1 if the band does not exist. posicao is
// in millimetres from the upper left corner of the band.
int TFDesenhoRelatorio::AdicionaElemento(TElementKind tipo, int faixa, QPointF posicao) {
  auto faixas = Faixas();
  if (faixa < 0 || static_cast<size_t>(faixa) >= faixas.size()) return -1;
  // A name not yet used in the layout, as the element kinds are called.
  static const char* prefixos[] = {"lbl", "db", "sv", "calc", "img", "lin", "shp", "sub", "var"};
  // Indexed by the number of the element kind, so the table must follow the order of TElementKind
  // and gain an entry with each new kind.
  const QString prefixo = QString::fromLatin1(prefixos[static_cast<int>(tipo)]);
  // Takes the lowest free number: with lbl1 and lbl3 in the layout, the new label becomes lbl2.
  int n = 1;
  while (copia_.element(prefixo + QString::number(n))) ++n;
  TReportElement e;
  e.Kind = tipo;
  e.Name = prefixo + QString::number(n);
  e.Left = Ajusta(std::max(0.0, posicao.x()));
  e.Top = Ajusta(std::max(0.0, posicao.y()));
  e.Width = tipo == TElementKind::Line ? 40 : 30;
  e.Height = tipo == TElementKind::Line ? 1 : 4;
  if (tipo == TElementKind::Label) e.Text = QStringLiteral("Rótulo");
  if (tipo == TElementKind::Calc) e.DisplayFormat = QStringLiteral("#,##0.00");
  if (tipo == TElementKind::DBText || tipo == TElementKind::Calc) {
    const QStringList campos = Campos();
    // The first name is a bare field just when the report has a main pipeline. Without one it
    // would be a qualified "name.field", which does not belong in Field alone.
    if (!campos.isEmpty() && report_.pipeline()) e.Field = campos.first();
  }
  int indice = -1;
  Altera(QStringLiteral("Incluir ") + e.Name, [&](TReport& r) {
    TReportBand& b = *r.bands()[static_cast<size_t>(faixa)];
    b.Elements.push_back(e);
    // The band grows to hold the new element: a top of 6 and a height of 4 in a band of 8 mm make
    // it 10 mm. It is not shrunk for a smaller one.
    if (b.Height < e.Top + e.Height) b.Height = e.Top + e.Height;
    indice = static_cast<int>(b.Elements.size()) - 1;
  });
  // The index is known once Altera() has run, and its rebuild still used the old selection. A
  // second rebuild is therefore needed to show the new element as selected.
  faixa_ = faixa;
  elemento_ = indice;
  reconstroi();
  return indice;
}

// r is in millimetres relative to the band and is stored as it comes, because the item already
// snapped it while being dragged. Everything is captured by value, and the indexes are checked
// again when the call runs, as the layout may have changed in between.
void TFDesenhoRelatorio::ItemSolto(int faixa, int elemento, QRectF r) {
  // The item that calls is redrawn: the change runs once its event is over.
  QMetaObject::invokeMethod(
      this,
      [this, faixa, elemento, r] {
        faixa_ = faixa;
        elemento_ = elemento;
        Altera(QStringLiteral("Mover"), [&](TReport& rep) {
          auto faixas = rep.bands();
          if (static_cast<size_t>(faixa) >= faixas.size()) return;
          auto& els = faixas[static_cast<size_t>(faixa)]->Elements;
          if (elemento < 0 || static_cast<size_t>(elemento) >= els.size()) return;
          TReportElement& e = els[static_cast<size_t>(elemento)];
          e.Left = r.left();
          e.Top = r.top();
          e.Width = r.width();
          e.Height = r.height();
        });
      },
      Qt::QueuedConnection);
}

// Acts on the selected element and does nothing without one. Negative positions are raised to 0
// before snapping, and the result goes through Altera() like a drag with the mouse.
void TFDesenhoRelatorio::MoveElemento(double esquerda, double topo) {
  TReportElement* e = atual();
  if (!e) return;
  const int f = faixa_, i = elemento_;
  const double l = Ajusta(std::max(0.0, esquerda)), t = Ajusta(std::max(0.0, topo));
  Altera(QStringLiteral("Mover"), [&](TReport& r) {
    // The indexes need no further check: atual() has just confirmed them, and nothing changes the
    // layout before this runs.
    TReportElement& x = r.bands()[static_cast<size_t>(f)]->Elements[static_cast<size_t>(i)];
    x.Left = l;
    x.Top = t;
  });
}

void TFDesenhoRelatorio::RedimensionaElemento(double largura, double altura) {
  TReportElement* e = atual();
  if (!e) return;
  const int f = faixa_, i = elemento_;
  // The minimum comes after the snapping, which can round to nothing: 0.9 on a 2 mm grid becomes 0
  // and is then raised to 0.5.
  const double w = std::max(0.5, Ajusta(largura)), h = std::max(0.5, Ajusta(altura));
  Altera(QStringLiteral("Redimensionar"), [&](TReport& r) {
    TReportElement& x = r.bands()[static_cast<size_t>(f)]->Elements[static_cast<size_t>(i)];
    x.Width = w;
    x.Height = h;
  });
}

void TFDesenhoRelatorio::ExcluiElemento() {
  if (!atual()) return;
  const int f = faixa_, i = elemento_;
  // Cleared before the change, as Altera() rebuilds the canvas and would otherwise select the
  // element that slides into the freed position.
  elemento_ = -1;
  Altera(QStringLiteral("Excluir"), [&](TReport& r) {
    auto& els = r.bands()[static_cast<size_t>(f)]->Elements;
    els.erase(els.begin() + i);
  });
}

// A band index out of range changes nothing, so Altera() adds no undo step for it.
void TFDesenhoRelatorio::AlteraAlturaFaixa(int faixa, double altura) {
  Altera(QStringLiteral("Altura da faixa"), [&](TReport& r) {
    auto faixas = r.bands();
    if (faixa >= 0 && static_cast<size_t>(faixa) < faixas.size())
      faixas[static_cast<size_t>(faixa)]->Height = std::max(0.0, altura);
  });
}

// Runs the engine on a temporary copy: the report brings the data, and the edited layout is laid
// over it. The order matters, since copying the report last would bring back the old layout. The
// caller's report keeps its layout, so a preview does not commit the edits.
TReportDocument TFDesenhoRelatorio::Visualiza() {
  TReport prova = report_;  // the report's data, events and variables
  prova.assignLayout(copia_);
  return TReportEngine(prova).run();
}

void TFDesenhoRelatorio::btnVisualizar_Click() {
  // An exception from the engine or the preview ends up as text in the status line, and the window
  // stays open with the edits intact.
  try {
    const TReportDocument doc = Visualiza();
    TReportPreview preview(doc, report_.Output, this);
    preview.exec();
  } catch (const std::exception& e) {
    lblStatus->setText(QString::fromUtf8(e.what()));
  }
}

// The point where the edits reach the caller's report. It leaves the window and the undo stack as
// they are, so it can be called without closing.
void TFDesenhoRelatorio::Aplica() {
  report_.assignLayout(copia_);
  report_.Output = copia_.Output;
}

void TFDesenhoRelatorio::btnOk_Click() {
  Aplica();
  accept();
}
