/*
 * Shows tenders in a grid where the user sets the codes meant for the court, with one shared
 * window class and two windows built on it, over CADLICITACAO and CADLIC. Each derived constructor
 * passes its TConfig to the base, sets the query, mounts the grid, sets the field flags for each
 * opening and ends with completa, which needs that grid. Showing the window opens and sorts the
 * dataset. After that the search fields drive the row filter, the memo follows the current row,
 * and each posted row is sent to the database at once.
 */
#include "siga/codes/TFrmLicitacaoSitua.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/data/TdmAuxiliar.h"
#include "core/services/TrataErroBanco.h"
#include "core/ui/Tfrmaguarde.h"

namespace {

// Pairs of MODLIC code and displayed text. Several codes may share a text: DI01 and DIS1 both read
// DISPENSA, so a search for that text finds the rows of both. The search compares these texts for
// equality with the items of CbModal, so a text changed here must be changed there as well.
const QList<QPair<QString, QString>>& modalidades() {
  static const QList<QPair<QString, QString>> m = {
      {QStringLiteral("PP01"), QStringLiteral("PREGÃO PRESENCIAL")},
      {QStringLiteral("PE01"), QStringLiteral("PREGÃO ELETRÔNICO")},
      {QStringLiteral("CON4"), QStringLiteral("MAT / SERV - CONCORRENCIA")},
      {QStringLiteral("DI01"), QStringLiteral("DISPENSA")},
      {QStringLiteral("DIS1"), QStringLiteral("DISPENSA")},
      {QStringLiteral("CCO2"), QStringLiteral("MAT / SERV - CONVITE")},
      {QStringLiteral("TOM3"), QStringLiteral("MAT / SERV - TOMADA")},
      {QStringLiteral("DIS8"), QStringLiteral("OBRA DISPENSA")},
      {QStringLiteral("CCO5"), QStringLiteral("OBRA CONVITE")},
      {QStringLiteral("TOM6"), QStringLiteral("OBRA TOMADA")},
      {QStringLiteral("CON7"), QStringLiteral("OBRA CONCORRENCIA")},
      {QStringLiteral("INE9"), QStringLiteral("INEXIGIBILIDADE")},
      {QStringLiteral("IN01"), QStringLiteral("INEXIGIBILIDADE")},
      {QStringLiteral("LEIL"), QStringLiteral("LEILÃO")}};
  return m;
}

// Choices of the species column, in the order of the table. The post takes the code from the first
// two characters of the chosen text.
QStringList textosEspecies() {
  QStringList r;
  for (const auto& e : TJanelaLicitacao::Especies()) r << e.second;
  return r;
}

// The year of a tender number "000012/25" or "000012/2025".
bool anoConfere(const QString& proclic, const QString& ano) {
  // Compares what follows the last slash with the typed year, and either side may have two or four
  // digits: "000012/25" and "000012/2025" both match "25" and "2025". When one side has two digits
  // the century is not compared. A number without a slash, or with nothing after it, matches no
  // year, and neither does a half-typed "202".
  const int barra = proclic.lastIndexOf(u'/');
  if (barra < 0) return false;
  const QString doNumero = proclic.mid(barra + 1).trimmed();
  if (doNumero.isEmpty()) return false;
  return doNumero == ano || (ano.size() == 4 && doNumero == ano.right(2)) ||
         (doNumero.size() == 4 && doNumero.right(2) == ano);
}

}  // namespace

// Species number and label. Each label must begin with its own number in two digits, because the
// post stores those two characters, while the query looks for the number without the zero. Species
// 5 is thus saved as "05" from "05 - Convite..." and read back through the entry 5. The numbers
// have gaps, so a position in the list is not a species number.
const QList<QPair<int, QString>>& TJanelaLicitacao::Especies() {
  static const QList<QPair<int, QString>> e = {
      {1, QStringLiteral("01 - Concorrência para compras e serviços")},
      {2, QStringLiteral("02 - Concorrência para obras e serviços de engenharia")},
      {3, QStringLiteral("03 - Concorrência para registro de preços")},
      {4, QStringLiteral("04 - Concurso")},
      {5, QStringLiteral("05 - Convite para compras e serviços")},
      {6, QStringLiteral("06 - Convite para obras e serviços de engenharia")},
      {7, QStringLiteral("07 - Leilão")},
      {10, QStringLiteral("10 - Tomada de preço para compras e serviços")},
      {11, QStringLiteral("11 - Licitação com Recursos de Organismo Internacional")},
      {12, QStringLiteral("12 - Tomada de preço p/obras e serviços de engenharia")},
      {14, QStringLiteral("14 - Pregão presencial")},
      {15, QStringLiteral("15 - Pregão eletrônico")},
      {16, QStringLiteral("16 - Convite para registro de preço")},
      {17, QStringLiteral("17 - Tomada para registro de preço")},
      {18, QStringLiteral("18 - Pregão presencial para registro de preço")},
      {19, QStringLiteral("19 - Pregão eletrônico para registro de preço")},
      {20, QStringLiteral("20 - Credenciamento")},
      {21, QStringLiteral("21 - Regime Diferenciado de Contratação Pública RDC")},
      {22, QStringLiteral("22 - Concorrência para Alienação de Bens Imóveis")}};
  return e;
}

// Built from the constant tables above only.
QString TJanelaLicitacao::ExpressaoEspecie() {
  // Blanks and leading zeros are removed from the stored code, so "5" and "05" both meet WHEN '5'.
  // A null or unknown code falls to ELSE and gives an empty text. The labels are put between
  // single quotes, so a label with an apostrophe would break the query, and one above 100
  // characters would not fit the cast.
  QString s = QStringLiteral("CAST(TRIM(CASE TRIM(LEADING '0' FROM TRIM(A.ESPECIETCE))");
  for (const auto& e : Especies()) s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(e.first).arg(e.second);
  return s + QStringLiteral(" ELSE '' END) AS VARCHAR(100)) AS MODALIDADE_TCE");
}

QString TJanelaLicitacao::ExpressaoModalidade() {
  // There is no ELSE here: a code outside the table gives null, which no choice of CbModal
  // matches. The texts must fit in 30 characters and hold no apostrophe.
  QString s = QStringLiteral("CAST(TRIM(CASE A.MODLIC");
  for (const auto& m : modalidades()) s += QStringLiteral(" WHEN '%1' THEN '%2'").arg(m.first, m.second);
  return s + QStringLiteral(" END) AS VARCHAR(30)) AS MODALIDADE");
}

TJanelaLicitacao::TJanelaLicitacao(Tdm& dados, const QString& nome, const QString& titulo, TConfig config,
                                   QWidget* parent)
    : TJanelaCodigos(dados, nome, QString(), titulo, parent), FConfig(std::move(config)) {
  // The select mixes table columns with computed ones, so the table to update is named explicitly.
  // The row is located by its key alone, which is the field each derived window flags with pfInKey
  // when the dataset opens.
  Dsp.UpdateTableName = FConfig.Tabela;
  Dsp.UpdateMode = TUpdateMode::upWhereKeyOnly;
  auto* filtros = new QGridLayout;
  const auto rotulo = [this, filtros](const QString& texto, QWidget* w) {
    // The column count grows with each call, so every new pair lands to the right of the previous
    // one, label above field.
    const int c = filtros->columnCount();
    filtros->addWidget(new QLabel(texto, this), 0, c);
    filtros->addWidget(w, 1, c);
  };
  EdtLic = new QLineEdit(this);
  EdtLic->setObjectName(QStringLiteral("EdtLic"));
  // The mask shows blanks for missing digits, so an empty field displays blanks around a slash and
  // trims to "/". The search code tests for that "/" to know that no number was typed.
  EdtLic->setInputMask(QStringLiteral("999999/99; "));
  rotulo(QStringLiteral("Num.Licit."), EdtLic);
  EdtAno = new QLineEdit(this);
  EdtAno->setObjectName(QStringLiteral("EdtAno"));
  rotulo(QStringLiteral("Ano"), EdtAno);
  CbModal = new QComboBox(this);
  CbModal->setObjectName(QStringLiteral("CbModal"));
  // The empty first item means no restriction. The filter goes by the text and not by the
  // position, so the order is free.
  CbModal->addItems({QString(), QStringLiteral("MAT / SERV - CONCORRENCIA"),
                     QStringLiteral("MAT / SERV - CONVITE"), QStringLiteral("MAT / SERV - TOMADA"),
                     QStringLiteral("OBRA CONVITE"), QStringLiteral("OBRA TOMADA"),
                     QStringLiteral("OBRA CONCORRENCIA"), QStringLiteral("OBRA DISPENSA"),
                     QStringLiteral("PREGÃO PRESENCIAL"), QStringLiteral("PREGÃO ELETRÔNICO"),
                     QStringLiteral("DISPENSA"), QStringLiteral("INEXIGIBILIDADE")});
  rotulo(QStringLiteral("Modalidade"), CbModal);
  edtnummod = new QLineEdit(this);
  edtnummod->setObjectName(QStringLiteral("edtnummod"));
  rotulo(QStringLiteral("Num.Modalidade"), edtnummod);
  CbLic = new QComboBox(this);
  CbLic->setObjectName(QStringLiteral("CbLic"));
  // Here the position counts: the filter tests index 1 for tenders without NUMLIC and index 2 for
  // those with it.
  CbLic->addItems({QStringLiteral("TODAS"), QStringLiteral("AVULSAS"), QStringLiteral("INTEGRADAS")});
  rotulo(QStringLiteral("Licitações"), CbLic);
  Corpo->addLayout(filtros);
}

// Must run after montaGrade, since it connects to the selection model of the grid. Setting another
// model on the grid afterwards would bring a new selection model, and the memo would stop
// following the rows.
void TJanelaLicitacao::completa() {
  ProibeInclusao(Cds);
  LigaTrataErroBanco(Cds);
  // Turns the chosen species text into the stored code: "14 - Pregão presencial" puts "14" in
  // ESPECIETCE. This copy is needed because MODALIDADE_TCE is computed by the query and is not
  // itself written to the table.
  Cds.BeforePost = [](TClientDataSet& c) {
    const QString especie = c.FieldByName(QStringLiteral("MODALIDADE_TCE")).AsString().trimmed();
    // The species is required: the query gives an empty text, not a null, for an unknown one.
    if (especie.isEmpty())
      throw EDatabaseError(QStringLiteral("O campo 'MODALIDADE_TCE' deve ser preenchido."));
    const QString dois = especie.left(2);
    if (!dois.trimmed().isEmpty()) c.FieldByName(QStringLiteral("ESPECIETCE")).setAsString(dois);
  };
  Modelo->ErroEdicao = [](const std::exception& e) {
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    Caixa(db ? db->Message() : QString::fromUtf8(e.what()), TMsgDlgType::mtError, QStringLiteral("Erro"));
  };
  // Sends the row to the database as soon as it is posted, which is why the window has no save
  // button. The -1 sets no limit on the number of errors.
  Cds.AfterPost = [](TClientDataSet& c) {
    if (c.ChangeCount() > 0) c.ApplyUpdates(-1);
  };
  // The search compares what was typed, never as SQL text.
  Cds.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    const auto texto = [&c](const QString& f) { return c.FieldByName(f).AsString(); };
    const QString lic = EdtLic->displayText(), ano = EdtAno->text().trimmed(),
                  modal = CbModal->currentText().trimmed(), num = edtnummod->text().trimmed();
    // A row must pass all six tests, and a search field left blank passes every row. The number of
    // the modality is compared whole, so "1" does not find "10", and its column comes from FConfig
    // because it differs between the two tables.
    aceita = (lic.trimmed() == QStringLiteral("/") || texto(QStringLiteral("PROCLIC")).startsWith(lic)) &&
             (ano.isEmpty() || anoConfere(texto(QStringLiteral("PROCLIC")), ano)) &&
             (modal.isEmpty() || texto(QStringLiteral("MODALIDADE")) == modal) &&
             (CbLic->currentIndex() != 1 || c.FieldByName(QStringLiteral("NUMLIC")).IsNull()) &&
             (CbLic->currentIndex() != 2 || !c.FieldByName(QStringLiteral("NUMLIC")).IsNull()) &&
             (num.isEmpty() || texto(FConfig.CampoNumMod) == num);
  };
  Modelo->CorFundo = [this](int linha, int coluna) {
    if (Grade->currentIndex().isValid() && Grade->currentIndex() == Modelo->index(linha, coluna))
      return CorWin(0x6CB6FF);
    // The dark shade marks the columns the user cannot edit: the first four in the CADLIC window,
    // those from the fourth on in the other. The limits 4 and 3 follow the column order given to
    // montaGrade, so moving a column there means changing them here. The current cell was dealt
    // with above and keeps its highlight in both zones.
    const bool escura = FConfig.EscuraInicio ? coluna < 4 : coluna >= 3;
    if (escura) return CorWin(linha % 2 == 0 ? 0xB6B66B : 0xCBCB98);
    return linha % 2 == 0 ? CorWin(0xEAF4EA) : palette().color(QPalette::Window);
  };
  Modelo->CorTexto = [](int, int) { return QColor(Qt::black); };
  Grade->installEventFilter(this);
  Grade->horizontalHeader()->setSectionsClickable(true);
  connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this,
          &TJanelaLicitacao::DBGrid1TitleClick);
  RzDBMemo1 = new QPlainTextEdit(this);
  RzDBMemo1->setObjectName(QStringLiteral("RzDBMemo1"));
  RzDBMemo1->setMaximumHeight(80);
  Corpo->insertWidget(Corpo->count() - 1, RzDBMemo1);
  connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
          &TJanelaLicitacao::mostraMemo);

  BtnPesq = botao(QStringLiteral("BtnPesq"), QStringLiteral("&Pesquisar"));
  btncancelar = botao(QStringLiteral("btncancelar"), QStringLiteral("Fechar"));
  connect(BtnPesq, &QPushButton::clicked, this, &TJanelaLicitacao::BtnPesqClick);
  connect(btncancelar, &QPushButton::clicked, this, &TJanelaLicitacao::btncancelarClick);
  // Connected after the lists were filled, so filling them starts no search. From here on each
  // change in these four fields searches at once; the year takes effect at the next search, by the
  // button or by another field.
  connect(EdtLic, &QLineEdit::textChanged, BtnPesq, &QPushButton::click);
  connect(edtnummod, &QLineEdit::textChanged, BtnPesq, &QPushButton::click);
  connect(CbLic, &QComboBox::currentIndexChanged, BtnPesq, &QPushButton::click);
  connect(CbModal, &QComboBox::currentIndexChanged, BtnPesq, &QPushButton::click);
  resize(1100, 600);
}

void TJanelaLicitacao::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  FormShow();
}

void TJanelaLicitacao::FormShow() {
  const TAguardeAberto aguarde(this, QStringLiteral("Aguarde..."));
  // Runs at every show. The filter is switched off so that all rows appear again, but the dataset
  // is opened and sorted only if it is closed, as on the first show or after btncancelarClick.
  Cds.setFiltered(false);
  if (!Cds.Active()) {
    Cds.Open();
    Cds.setIndexFieldNames(FConfig.Ordem);
    Cds.First();
  }
  Modelo->Recarrega();
  mostraMemo();
}

void TJanelaLicitacao::BtnPesqClick() {
  // The search fields can fire this while the dataset is still closed, and then there is nothing
  // to filter.
  if (!Cds.Active()) return;
  // Posting comes before filtering, because the new filter may hide the row in edit. The post also
  // saves it, through AfterPost.
  if (Cds.State() != TDataSetState::dsBrowse) Cds.Post();
  // Repeats the conditions of the row filter to see whether any of them is in use. A search field
  // added to the filter must be added here too, or it would do nothing when used alone.
  const bool algum = EdtLic->displayText().trimmed() != QStringLiteral("/") ||
                     !EdtAno->text().trimmed().isEmpty() || !CbModal->currentText().trimmed().isEmpty() ||
                     CbLic->currentIndex() > 0 || !edtnummod->text().trimmed().isEmpty();
  Cds.setFiltered(algum);
  Cds.Resync();
  Modelo->Recarrega();
  mostraMemo();
}

void TJanelaLicitacao::DBGrid1TitleClick(int coluna) {
  // The header passes the logical section number, which is also the position in the model's column
  // list, so the right field is sorted even if the columns were moved on screen.
  Cds.setIndexFieldNames(Modelo->Colunas()[coluna].Campo);
  Modelo->Recarrega();
}

void TJanelaLicitacao::btncancelarClick() {
  // Closing the dataset makes the next FormShow open it again and read the table afresh.
  Cds.Close();
  close();
}

// Without a current cell the first row is shown, and with no rows the memo is emptied. Searching
// can change the rows without a change of current row, so the search calls this itself. Setting
// the text fires textChanged, which TFrmLicitacaoSitua ignores while the memo lacks the focus;
// showing a row therefore does not put it in edit.
void TJanelaLicitacao::mostraMemo() {
  const QModelIndex i = Grade->currentIndex();
  const int linha = i.isValid() ? i.row() : 0;
  RzDBMemo1->setPlainText(Modelo->rowCount() > linha ? Modelo->Texto(linha, QStringLiteral("OBS"))
                                                     : QString());
}

// Enter, on the main keys or the keypad, posts the row in edit and stops there, so the grid does
// not also react to the key. When no row is in edit, the key goes on to the base class.
bool TJanelaLicitacao::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == Grade && evento->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(evento)->key();
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && Cds.State() == TDataSetState::dsEdit) {
      try {
        Cds.Post();
      } catch (const std::exception&) {
        // the required-field error was shown; the row stays in edit
      }
      Modelo->Recarrega();
      return true;
    }
  }
  return TJanelaCodigos::eventFilter(alvo, evento);
}

TFrmLicitacaoSitua::TFrmLicitacaoSitua(Tdm& dados, QWidget* parent)
    : TJanelaLicitacao(dados, QStringLiteral("FrmLicitacaoSitua"),
                       QStringLiteral("AJUSTE DE LICITAÇÕES PARA ENVIO AO TCE"),
                       {QStringLiteral("CADLICITACAO"), QStringLiteral("MODALIDADE;LICITACAO"),
                        QStringLiteral("NLICITACAO"), false},
                       parent) {
  // LICITACAO_AVULSA is derived from NUMLIC by the same null test the search uses for AVULSAS and
  // INTEGRADAS, so the column and the search agree.
  Sql.setSQL(QStringLiteral(
                 "SELECT A.CODTCE, A.PROCLIC, A.NLICITACAO, A.LICITACAO, A.NUMLIC, "
                 "CAST(SUBSTRING(A.OBS FROM 1 FOR 1005) AS VARCHAR(1005)) AS OBS, "
                 "CAST(TRIM(CASE WHEN A.NUMLIC IS NULL THEN 'AVULSA' ELSE 'INTEGRADA' END) AS VARCHAR(9)) "
                 "AS LICITACAO_AVULSA, A.ESPECIETCE, A.ESPECIETCE_NRO, ") +
             ExpressaoEspecie() + QStringLiteral(", ") + ExpressaoModalidade() +
             QStringLiteral(" FROM CADLICITACAO A"));
  montaGrade(
      QStringLiteral("cdsLic"), QStringLiteral("DBGrid1"),
      {{QStringLiteral("CODTCE"), QStringLiteral("Num. Licit. TCE"), 100, true},
       {QStringLiteral("ESPECIETCE_NRO"), QStringLiteral("Nº Mod. TCE"), 80, true},
       {QStringLiteral("MODALIDADE_TCE"), QStringLiteral("Tipo Modalidade TCE"), 300, true, textosEspecies()},
       {QStringLiteral("PROCLIC"), QStringLiteral("Num. Licit."), 90},
       {QStringLiteral("NLICITACAO"), QStringLiteral("Cód.Licit."), 80},
       {QStringLiteral("LICITACAO"), QStringLiteral("Núm. Modalidade"), 100},
       {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 180},
       {QStringLiteral("LICITACAO_AVULSA"), QStringLiteral("Licitação"), 80}});
  // The flags belong to the fields of the open dataset, so they are set at every opening,
  // including the one after an import.
  Cds.AfterOpen = [](TClientDataSet& c) {
    for (int i = 0; i < c.FieldCount(); ++i) {
      TField& f = c.Fields(i);
      const QString n = f.FieldName().toUpper();
      if (n == QStringLiteral("PROCLIC") || n == QStringLiteral("NLICITACAO") ||
          n == QStringLiteral("LICITACAO"))
        f.ReadOnly = true;
      if (n == QStringLiteral("MODALIDADE_TCE")) f.setRequired(true);
      const bool escrita = n == QStringLiteral("CODTCE") || n == QStringLiteral("ESPECIETCE_NRO") ||
                           n == QStringLiteral("ESPECIETCE") || n == QStringLiteral("OBS");
      // NLICITACAO locates the row, and just the columns listed in escrita are written besides it.
      // The others get no flags, among them the computed texts. A new editable column must join
      // escrita, or its edits would not reach the table.
      f.setProviderFlags(n == QStringLiteral("NLICITACAO") ? (pfInUpdate | pfInWhere | pfInKey)
                                                           : (escrita ? pfInUpdate : TProviderFlags{}));
    }
  };
  completa();
  connect(RzDBMemo1, &QPlainTextEdit::textChanged, this, [this] {
    // The tender's observation is written back when the row is posted.
    if (!RzDBMemo1->hasFocus() || !Cds.Active() || Cds.RecordCount() == 0) return;
    // The first change puts the row in edit; later ones find it so and replace OBS with the whole
    // text of the memo. Nothing is saved until the row is posted, for instance by Enter in the
    // grid or by a search.
    if (Cds.State() == TDataSetState::dsBrowse) Cds.Edit();
    Cds.FieldByName(QStringLiteral("OBS")).setAsString(RzDBMemo1->toPlainText());
  });
  RzBitBtn1 = botao(QStringLiteral("RzBitBtn1"), QStringLiteral("Importar Licit. TCE"));
  connect(RzBitBtn1, &QPushButton::clicked, this, &TFrmLicitacaoSitua::RzBitBtn1Click);
}

void TFrmLicitacaoSitua::RzBitBtn1Click() {
  if (Caixa(QStringLiteral("Deseja realmente importar os Números de Licitação-TCE, do exercício anterior?"),
            TMsgDlgType::mtConfirmation, QStringLiteral("Confirmação"), mbYes | mbNo) != mrYes)
    return;
  // The previous exercise's connection is passed as a function, so it is not asked for on this
  // line but when the import calls it.
  TdmAuxiliar aux(FDm.Conexao, [this] { return FDm.getConexaoAnterior(); });
  const TAguardeAberto aguarde(this, QStringLiteral("Aguarde..."));
  aux.Mensagem = [](const QString& m) { Caixa(m, TMsgDlgType::mtInformation, QStringLiteral("Informação")); };
  // If the import fails, the query is run again so that the grid shows the table as it now stands,
  // and the error then goes on to the caller.
  try {
    aux.ImportaCODTCE();
  } catch (...) {
    reabre();
    throw;
  }
  // The rows in memory date from before the import, so the dataset is closed and opened again to
  // show the new numbers.
  Cds.Close();
  Cds.Open();
  Cds.First();
  Modelo->Recarrega();
}

TFrmLicitacaoInteg::TFrmLicitacaoInteg(Tdm& dados, QWidget* parent)
    : TJanelaLicitacao(
          dados, QStringLiteral("FrmLicitacaoInteg"),
          QStringLiteral("AJUSTE DE LICITAÇÕES INTEGRADAS PARA ENVIO AO TCE "),
          {QStringLiteral("CADLIC"), QStringLiteral("MODALIDADE;NUMPRO"), QStringLiteral("NUMPRO"), true},
          parent) {
  // PK_CADLIC has no grid column but must stay in the select, because the update locates the row
  // by it. OBS is the start of DISCR, up to 1005 characters, under the name the shared memo code
  // looks for; it is not among the columns written back.
  Sql.setSQL(QStringLiteral(
                 "SELECT A.CODTCE, A.PROCLIC, A.NUMPRO, A.NUMLIC, "
                 "CAST(SUBSTRING(A.DISCR FROM 1 FOR 1005) AS VARCHAR(1005)) AS OBS, "
                 "CAST(TRIM(CASE WHEN A.NUMLIC IS NULL THEN 'AVULSA' ELSE 'INTEGRADA' END) AS VARCHAR(9)) "
                 "AS LICITACAO_AVULSA, A.ESPECIETCE, A.ESPECIETCE_NRO, A.TIPOOBJETOTCE, "
                 "A.AUTORIZACAO_TCE, A.TIPOOBJETO_TCE, ") +
             ExpressaoEspecie() + QStringLiteral(", ") + ExpressaoModalidade() +
             QStringLiteral(", A.PK_CADLIC FROM CADLIC A"));
  // Unlike the species, these texts are not reduced to a code when the row is posted. The same
  // holds for the two lists that follow.
  const QStringList autorizacao = {
      QStringLiteral("A- 10(Maior Retorno Econômico) "),
      QStringLiteral("B- 11(Lei 14133/21) Maior lance, no caso de leilão "),
      QStringLiteral("C- 12(Lei 14133/21) Menor preço "),
      QStringLiteral("D- 13(Lei 14133/21) Maior desconto "),
      QStringLiteral("E- 14(Lei 14133/21) Melhor técnica ou conteúdo artístico "),
      QStringLiteral("F- 15(Lei 14133/21) CD Dispensa "),
      QStringLiteral("G- 16(Lei 14133/21) CD Inexigibilidade "),
      QStringLiteral("H- 17(Lei 14133/21) Técnica e Preço "),
      QStringLiteral("I- 18(Lei 14133/21) Dispensada "),
      QStringLiteral("J- 19(Lei 14133/21) Maior retorno econômico")};
  const QStringList regime = {
      QStringLiteral("A – 10 (Lei 14133/21) Empreitada por preço unitário "),
      QStringLiteral("B – 11 (Lei 14133/21) Empreitada por preço global "),
      QStringLiteral("C – 12 (Lei 14133/21) Empreitada integral "),
      QStringLiteral("D – 13 (Lei 14133/21) Contratação por tarefa "),
      QStringLiteral("E – 14 (Lei 14133/21) Contratação integrada "),
      QStringLiteral("F – 15 (Lei 14133/21) Contratação semi-integrada "),
      QStringLiteral("G – 16 (Lei 14133/21) Fornecimento e prestação de serviço associado")};
  const QStringList dispensa = {QStringLiteral("5-Dispensa; "),
                                QStringLiteral("6-Inexigibilidade; "),
                                QStringLiteral("0-Desapropriação; "),
                                QStringLiteral("15-CD Dispensa(Lei 14133/21); "),
                                QStringLiteral("16-CD Inexigibilidade(Lei 14133/21); "),
                                QStringLiteral("18-Dispensada(Lei 14133/21)")};
  // Two columns differ by one underscore: TIPOOBJETO_TCE takes the execution regime and
  // TIPOOBJETOTCE the kind of waiver. Swapping them would write each choice into the other's
  // column. The first four columns are the read-only ones, as the dark shade expects.
  montaGrade(
      QStringLiteral("cdsLic"), QStringLiteral("DBGrid1"),
      {{QStringLiteral("PROCLIC"), QStringLiteral("Num. Licit."), 90},
       {QStringLiteral("NUMPRO"), QStringLiteral("Núm. Modalidade"), 100},
       {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 180},
       {QStringLiteral("LICITACAO_AVULSA"), QStringLiteral("Licitação"), 80},
       {QStringLiteral("CODTCE"), QStringLiteral("Num. Licit. TCM"), 100, true},
       {QStringLiteral("ESPECIETCE_NRO"), QStringLiteral("Nº Mod. TCM"), 80, true},
       {QStringLiteral("MODALIDADE_TCE"), QStringLiteral("Tipo Modalidade TCM"), 300, true, textosEspecies()},
       {QStringLiteral("AUTORIZACAO_TCE"), QStringLiteral("Tipo Licitação TCM"), 250, true, autorizacao},
       {QStringLiteral("TIPOOBJETO_TCE"), QStringLiteral("Regime de Execução TCM"), 250, true, regime},
       {QStringLiteral("TIPOOBJETOTCE"), QStringLiteral("Tipo Dispensa TCM"), 200, true, dispensa}});
  Cds.AfterOpen = [](TClientDataSet& c) {
    for (int i = 0; i < c.FieldCount(); ++i) {
      TField& f = c.Fields(i);
      const QString n = f.FieldName().toUpper();
      if (n == QStringLiteral("MODALIDADE_TCE")) f.setRequired(true);
      // MODALIDADE_TCE is edited in the grid yet missing from this list on purpose of its origin:
      // it is a computed text, and its choice reaches the table through ESPECIETCE, filled in
      // before the post.
      const bool escrita = n == QStringLiteral("CODTCE") || n == QStringLiteral("ESPECIETCE_NRO") ||
                           n == QStringLiteral("ESPECIETCE") || n == QStringLiteral("AUTORIZACAO_TCE") ||
                           n == QStringLiteral("TIPOOBJETO_TCE") || n == QStringLiteral("TIPOOBJETOTCE");
      f.setProviderFlags(n == QStringLiteral("PK_CADLIC") ? (pfInUpdate | pfInWhere | pfInKey)
                                                          : (escrita ? pfInUpdate : TProviderFlags{}));
    }
  };
  // Comes last because it works on the grid mounted above.
  completa();
}
