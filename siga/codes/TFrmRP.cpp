/*
 * Lists commitments with ANO_RESTO filled and leaves just UO_AUDESP and UE_AUDESP open to editing.
 * The constructor builds the filter fields, the query, the grid and the memo, and showEvent opens
 * the data through FormShow. Each change in a filter field calls BtnPesqClick, which switches the
 * filter of Cds on or off and reloads the grid, while OnFilterRecord decides on each row. The memo
 * follows the current row, and a posted edit is applied in AfterPost.
 */
#include "siga/codes/TFrmRP.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/TrataErroBanco.h"

namespace {

// LIKE 'padrao%' of the court filters: "_" stands for any one character,
// every other character for itself.
bool comecaCom(const QString& valor, const QString& padrao) {
  // A value shorter than the pattern fails even where the pattern ends in "_": "12____" accepts
  // "120305" but not "1203". This test also keeps valor[i] within range below.
  if (valor.size() < padrao.size()) return false;
  for (int i = 0; i < padrao.size(); ++i)
    if (padrao[i] != u'_' && padrao[i] != valor[i]) return false;
  return true;
}

}  // namespace

QString TFrmRP::PadraoMascara(const QLineEdit& campo) {
  // displayText keeps the blanks and dots of the mask, so each digit holds its place: "12" typed
  // in edlocal is read as "12" and four blanks, and becomes "12____".
  const QString texto = campo.displayText();
  QString digitos = texto;
  digitos.remove(u'.').remove(u' ');
  // An untouched mask still shows its dots. Without this test it would give a pattern of "_" and
  // dots that refuses shorter values, instead of no filter.
  if (digitos.isEmpty()) return {};  // the empty mask
  return TrocaEspacoPorSublinhado(texto);
}

TFrmRP::TFrmRP(Tdm& dados, QWidget* parent)
    : TJanelaCodigos(dados, QStringLiteral("FrmRP"), QStringLiteral("Restos a Pagar"),
                     QStringLiteral("PREENCHIMENTO DE ÓRGÃOS E UNIDADES DOS EMPENHOS DE RESTOS A PAGAR"),
                     parent) {
  setAttribute(Qt::WA_DeleteOnClose);
  auto* filtros = new QGridLayout;
  // The mask is set before textChanged is connected, so building a field starts no search. The
  // blank after the semicolon is the character shown for an untyped digit, which PadraoMascara
  // relies on.
  const auto campo = [this, filtros](const QString& nome, const QString& rotulo, const QString& mascara) {
    const int c = filtros->columnCount();
    filtros->addWidget(new QLabel(rotulo, this), 0, c);
    auto* e = new QLineEdit(this);
    e->setObjectName(nome);
    if (!mascara.isEmpty()) e->setInputMask(mascara + QStringLiteral("; "));
    filtros->addWidget(e, 1, c);
    connect(e, &QLineEdit::textChanged, this, &TFrmRP::BtnPesqClick);
    return e;
  };
  EdtAno = campo(QStringLiteral("EdtAno"), QStringLiteral("Ano"), {});
  EdFuncional = campo(QStringLiteral("EdFuncional"), QStringLiteral("Funcional"),
                      QStringLiteral("99.999.9999.9999.9999"));
  EdCategoria =
      campo(QStringLiteral("EdCategoria"), QStringLiteral("Categ.Econômica"), QStringLiteral("9.9.99.99.99"));
  edlocal = campo(QStringLiteral("edlocal"), QStringLiteral("Local"), QStringLiteral("999999"));
  EdNempg = campo(QStringLiteral("EdNempg"), QStringLiteral("Empenho"), {});
  Corpo->addLayout(filtros);

  Sql.setSQL(QStringLiteral(
      "SELECT B.UO_AUDESP, B.UE_AUDESP, B.DATAE, B.PKEMP, B.PKEMPR, B.CODLO_ANT, B.CFPRO_ANT, B.CATEC_ANT, "
      "B.FICHA, B.NEMPG, B.ANO_RESTO, CAST(SUBSTRING(B.PRODU FROM 1 FOR 255) AS VARCHAR(255)) AS PRODU, "
      "CAST(B.VADEM AS NUMERIC(18,2)) AS VADEM, C.EMPRESA, C.RPROC, C.PODER, C.ORGAO, C.UNIDADE "
      "FROM DESPES B JOIN DESDIS C ON C.FICHA = B.FICHA JOIN TABEMPRESA E ON E.EMPRESA = C.EMPRESA "
      "WHERE B.ANO_RESTO IS NOT NULL AND (C.EXTRA = 'S' AND C.BALCO LIKE '3211%') "
      "ORDER BY B.NEMPG, B.ANO_RESTO"));
  // The query joins three tables, but both editable fields come from DESPES, so updates are
  // directed to that table.
  Dsp.UpdateTableName = QStringLiteral("DESPES");
  montaGrade(QStringLiteral("cdsRP"), QStringLiteral("DBGrid1"),
             {{QStringLiteral("UO_AUDESP"), QStringLiteral("Órgão SIGA"), 80, true, {}, true},
              {QStringLiteral("UE_AUDESP"), QStringLiteral("Unidade SIGA"), 80, true, {}, true},
              {QStringLiteral("NEMPG"), QStringLiteral("Nº Empenho"), 80},
              {QStringLiteral("DATAE"), QStringLiteral("Data Empenho"), 90},
              {QStringLiteral("ANO_RESTO"), QStringLiteral("Ano"), 50},
              {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 60},
              {QStringLiteral("CODLO_ANT"), QStringLiteral("Local RP"), 70},
              {QStringLiteral("CFPRO_ANT"), QStringLiteral("Funcional RP"), 150},
              {QStringLiteral("CATEC_ANT"), QStringLiteral("Categoria RP"), 100},
              {QStringLiteral("FICHA"), QStringLiteral("Ficha"), 50},
              {QStringLiteral("RPROC"), QStringLiteral("RP Processado?"), 90},
              {QStringLiteral("PODER"), QStringLiteral("Poder"), 50},
              {QStringLiteral("ORGAO"), QStringLiteral("Órgão"), 50},
              {QStringLiteral("UNIDADE"), QStringLiteral("Unidade"), 60},
              {QStringLiteral("VADEM"), QStringLiteral("Valor Empenho"), 100}});
  QStringList fixos;
  for (const char* c : {"DATAE", "PKEMP", "PKEMPR", "CODLO_ANT", "CFPRO_ANT", "CATEC_ANT", "FICHA", "NEMPG",
                        "ANO_RESTO", "PRODU", "VADEM", "EMPRESA", "RPROC", "PODER", "ORGAO", "UNIDADE"})
    fixos << QString::fromLatin1(c);
  somenteLeitura(fixos, QStringLiteral("PKEMP"));
  ProibeInclusao(Cds);
  LigaTrataErroBanco(Cds);
  Cds.AfterPost = [](TClientDataSet& c) {
    // The failure is shown and then thrown again, so the code that posted the row still learns of
    // it. An EDatabaseError gives its own message, any other exception its what() read as UTF-8.
    try {
      if (c.ChangeCount() > 0) c.ApplyUpdates(-1);
    } catch (const std::exception& e) {
      const auto* db = dynamic_cast<const EDatabaseError*>(&e);
      Caixa(QStringLiteral("O seguinte erro ocorreu:") + QStringLiteral("\r\n") +
                (db ? db->Message() : QString::fromUtf8(e.what())),
            TMsgDlgType::mtError, QStringLiteral("Erro"));
      throw;
    }
  };
  // The filter fields are compared as typed, never as SQL text.
  Cds.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    const auto texto = [&c](const char* f) { return c.FieldByName(QString::fromLatin1(f)).AsString(); };
    const QString local = PadraoMascara(*edlocal), funcional = PadraoMascara(*EdFuncional),
                  categoria = PadraoMascara(*EdCategoria);
    // The tests are joined by "and", and an empty field lets every row through. Masked fields
    // match from the start of the value, while year and commitment must be equal: "12" in EdNempg
    // leaves out "120", and a half-typed "202" in EdtAno finds no four-digit year.
    aceita = (local.isEmpty() || comecaCom(texto("CODLO_ANT"), local)) &&
             (funcional.isEmpty() || comecaCom(texto("CFPRO_ANT"), funcional)) &&
             (categoria.isEmpty() || comecaCom(texto("CATEC_ANT"), categoria)) &&
             (EdtAno->text().trimmed().isEmpty() || texto("ANO_RESTO") == EdtAno->text().trimmed()) &&
             (EdNempg->text().trimmed().isEmpty() || texto("NEMPG") == EdNempg->text().trimmed());
  };
  Modelo->CorFundo = [this](int linha, int coluna) {
    // The whole index is compared, so just the current cell is highlighted, not its row.
    if (Grade->currentIndex().isValid() && Grade->currentIndex() == Modelo->index(linha, coluna))
      return CorWin(7124735);
    if (coluna < 2) return linha % 2 == 0 ? CorWin(15398122) : palette().color(QPalette::Window);
    return CorWin(linha % 2 == 0 ? 11974251 : 13355928);
  };
  Modelo->CorTexto = [](int, int) { return QColor(Qt::black); };

  Memo = new QPlainTextEdit(this);
  Memo->setObjectName(QStringLiteral("DBMemo1"));
  Memo->setReadOnly(true);
  Memo->setMaximumHeight(70);
  Corpo->insertWidget(Corpo->count() - 1, Memo);
  // A view gets a new selection model with each setModel, so this connection holds only while the
  // grid keeps its present model.
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFrmRP::mostraHistorico);
  Grade->horizontalHeader()->setSectionsClickable(true);
  connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmRP::DBGrid1TitleClick);

  BtnPesq = botao(QStringLiteral("BtnPesq"), QStringLiteral("&Pesquisar"));
  // The search already runs as the user types, so the button stays hidden.
  BtnPesq->hide();
  btncancelar = botao(QStringLiteral("btncancelar"), QStringLiteral("Fechar"));
  connect(BtnPesq, &QPushButton::clicked, this, &TFrmRP::BtnPesqClick);
  connect(btncancelar, &QPushButton::clicked, this, &TFrmRP::btncancelarClick);
  resize(1100, 560);
}

void TFrmRP::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  // Showing the window again while the data is open does not run the query anew.
  if (!Cds.Active()) FormShow();
}

void TFrmRP::FormShow() {
  reabre();
  mostraHistorico();
}

void TFrmRP::BtnPesqClick() {
  if (!Cds.Active()) return;
  // These must be the same fields that OnFilterRecord tests: one left out here could not switch
  // the filter on by itself.
  const bool algum = !PadraoMascara(*edlocal).isEmpty() || !PadraoMascara(*EdFuncional).isEmpty() ||
                     !PadraoMascara(*EdCategoria).isEmpty() || !EdtAno->text().trimmed().isEmpty() ||
                     !EdNempg->text().trimmed().isEmpty();
  Cds.setFiltered(algum);
  Cds.Resync();
  Modelo->Recarrega();
  mostraHistorico();
}

void TFrmRP::DBGrid1TitleClick(int coluna) {
  // The clicked section's number is the column's index in Colunas; its field replaces the order
  // given by the query.
  Cds.setIndexFieldNames(Modelo->Colunas()[coluna].Campo);
  Modelo->Recarrega();
}

void TFrmRP::mostraHistorico() {
  const QModelIndex i = Grade->currentIndex();
  // Without a current row the memo shows the first one; when no row passes the filter it is
  // emptied.
  const int linha = i.isValid() ? i.row() : 0;
  Memo->setPlainText(Modelo->rowCount() > linha ? Modelo->Texto(linha, QStringLiteral("PRODU")) : QString());
}
