// The SIGA error list window (see UErros.h).
#include "siga/generators/UErros.h"

#include "core/reporting/ImprimeRelatorio.h"
#include "core/reporting/ReportOutput.h"
#include "core/services/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

TReportElement texto(const QString& nome, const QString& t, double left, double top, double width,
                     double height) {
  return TReportElement::label(nome, t, left, top, width, height);
}

TReportElement linha(const QString& nome, double top, double width) {
  return TReportElement::line(nome, top, width);
}

}  // namespace

// Builds the window from top to bottom (heading, text, buttons) and then the report layout. The
// text itself is left to the caller, who writes it into MEMO1; it is read only when the user
// prints.
TFrmErros::TFrmErros(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("FrmErros"));
  setWindowTitle(QStringLiteral("Relação de Erros"));
  resize(760, 520);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);

  Panel4 = new QWidget(this);
  Panel4->setObjectName(QStringLiteral("Panel4"));
  auto* h4 = new QHBoxLayout(Panel4);
  Label1 = new QLabel(QStringLiteral("INCONSISTENCIAS ENCONTRADAS QUE PRECISAM SER CORRIGIDAS"), Panel4);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setStyleSheet(QStringLiteral("font-weight: bold;"));
  h4->addWidget(Label1);
  v->addWidget(Panel4);

  MEMO1 = new QTextEdit(this);
  MEMO1->setObjectName(QStringLiteral("MEMO1"));
  // Text typed or pasted here stays plain, in keeping with the print, which takes only the plain
  // text.
  MEMO1->setAcceptRichText(false);
  MEMO1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Long lines scroll sideways in the window, while on paper the same line wraps at the page width
  // (see ppMemo1).
  MEMO1->setLineWrapMode(QTextEdit::NoWrap);
  // The stretch factor of 1 gives the text all the spare height when the window is resized; the
  // two panels keep theirs.
  v->addWidget(MEMO1, 1);

  Panel2 = new QWidget(this);
  Panel2->setObjectName(QStringLiteral("Panel2"));
  auto* h2 = new QHBoxLayout(Panel2);
  h2->addStretch(1);
  btnimprime = new QPushButton(QStringLiteral("Imprimir"), Panel2);
  btnimprime->setObjectName(QStringLiteral("btnimprime"));
  btnverifica = new QPushButton(QStringLiteral("Verificar Novamente"), Panel2);
  btnverifica->setObjectName(QStringLiteral("btnverifica"));
  BitBtn1 = new QPushButton(QStringLiteral("Sair"), Panel2);
  BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
  h2->addWidget(btnimprime);
  h2->addWidget(btnverifica);
  h2->addWidget(BitBtn1);
  v->addWidget(Panel2);

  connect(btnimprime, &QPushButton::clicked, this, &TFrmErros::btnimprimeClick);
  // "Verificar Novamente" has never had an action of its own.
  connect(BitBtn1, &QPushButton::clicked, this, &QDialog::reject);
  montaRelatorio();
}

// Builds the fixed layout once, from the constructor; a second call would add every element again.
// ppLabel10 and ppLabel11 stay empty here and get their headings in Imprime, which finds them by
// these names.
void TFrmErros::montaRelatorio() {
  relatorio.Name = QStringLiteral("relatorio");
  relatorio.Title = QStringLiteral("Relação de Erros");
  relatorio.Page.Paper = TPaperSize::Letter;
  relatorio.Page.MarginLeft = relatorio.Page.MarginRight = 10;
  relatorio.Page.MarginTop = relatorio.Page.MarginBottom = 10;
  // Depends on the paper and margins set just above, so it must follow them.
  const double largura = relatorio.Page.printableWidth();

  TReportBand& cab = relatorio.PageHeader;
  cab.Height = 22;
  // The heading ends at largura - 40, just where the page number begins, so neither covers the
  // other.
  TReportElement l10 = texto(QStringLiteral("ppLabel10"), QString(), 0, 0, largura - 40, 6);
  l10.Font.Size = 12;
  l10.Font.Bold = true;
  cab.add(l10);
  TReportElement pagina =
      TReportElement::systemVariable(QStringLiteral("ppSystemVariable2"), TSystemVariable::PageNoDesc,
                                     largura - 40, 0, 40, TTextAlign::Right);
  cab.add(pagina);
  cab.add(linha(QStringLiteral("ppLine1"), 7, largura));
  cab.add(linha(QStringLiteral("ppLine2"), 8, largura));
  TReportElement l11 = texto(QStringLiteral("ppLabel11"), QString(), 0, 10, largura, 5);
  l11.Font.Size = 10;
  l11.Font.Bold = true;
  cab.add(l11);
  cab.add(linha(QStringLiteral("ppLine3"), 17, largura));

  // The report is bound to linhas_ while it has no rows yet; ppMemo1Print supplies them at print
  // time.
  relatorio.setPipeline(&linhas_);
  relatorio.Detail.Height = 4;
  relatorio.Detail.Stretch = true;
  // One detail band prints one line of the window's text. It starts with a height of 4 and grows
  // when the line wraps. Field must carry the same name, LINHA, that ppMemo1Print gives the
  // pipeline's only column.
  TReportElement memo;
  memo.Kind = TElementKind::DBText;
  memo.Name = QStringLiteral("ppMemo1");
  memo.Field = QStringLiteral("LINHA");
  memo.Width = largura;
  memo.Height = 4;
  memo.WordWrap = true;
  memo.Stretch = true;
  // A fixed-pitch font keeps columns that are aligned with blanks in line on paper.
  memo.Font.Family = QStringLiteral("DejaVu Sans Mono");
  relatorio.Detail.add(memo);

  relatorio.PageFooter.Height = 4;
  relatorio.PageFooter.add(linha(QStringLiteral("ppLine4"), 1, largura));

  relatorio.Summary.Height = 12;
  relatorio.Summary.add(linha(QStringLiteral("ppLine5"), 1, largura));
  TReportElement fim = texto(QStringLiteral("ppLabel12"), QStringLiteral("F I M"), 0, 3, largura, 5);
  fim.Alignment = TTextAlign::Center;
  fim.Font.Bold = true;
  relatorio.Summary.add(fim);
  relatorio.Summary.add(linha(QStringLiteral("ppLine6"), 9, largura));
}

// Turns the current text into rows, one for each line. Empty lines are kept as empty rows, also
// the one after a final line break: "a\n" gives the rows "a" and "".
void TFrmErros::ppMemo1Print() {
  linhas_.setFields({QStringLiteral("LINHA")});
  QString t = MEMO1->toPlainText();
  // The pair CR LF has to go before the single CR. In the other order "a\r\nb" would become
  // "a\n\nb" and print an empty line between the two; this way it gives just "a" and "b".
  t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  t.replace(u'\r', u'\n');
  const QStringList partes = t.split(u'\n');
  // An empty text still prints its one empty detail line.
  for (const QString& l : partes) linhas_.appendRow({l});
}

// Sets the two headings, loads the rows and only then starts the output, as the report takes its
// lines from linhas_.
void TFrmErros::Imprime(const QString& arquivoPDF) {
  if (TReportElement* e = relatorio.element(QStringLiteral("ppLabel11")))
    e->Text = QStringLiteral("PRINCIPAIS CORREÇÕES À SEREM FEITAS");
  if (TReportElement* e = relatorio.element(QStringLiteral("ppLabel10")))
    e->Text = QStringLiteral("INCONSISTENCIAS - S I G A");
  ppMemo1Print();
  ImprimeRelatorio(relatorio, arquivoPDF, {}, false, {}, this);
}

// The empty file name asks for the preview. A failed output is shown as an error message and the
// window stays open with its text; any other exception passes on.
void TFrmErros::btnimprimeClick() {
  try {
    Imprime(QString());
  } catch (const EReportError& e) {
    Aviso(e.text(), TMsgDlgType::mtError);
  }
}
