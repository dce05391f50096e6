// The typed rows of models 45 and 43: see UModelo43.h.
#include "reports/UModelo43.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/FuncoesTexto.h"
#include "core/reporting/DisplayFormat.h"
#include "core/services/Mensagens.h"
#include "reports/comum/EChkCPF.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

void avisoTitulado(const QString& texto, TMsgDlgType tipo) {
  TMessageRequest r;
  r.Caption = QStringLiteral("Aviso");
  r.Text = texto;
  r.Type = tipo;
  r.Buttons = mbOK;
  r.DefaultButton = mbOK;
  messageService().Show(r);
}

TFieldDef campo(const char* nome, TFieldType tipo, int tamanho = 0, bool obrigatorio = false) {
  TFieldDef d;
  d.Name = QString::fromLatin1(nome);
  d.DataType = tipo;
  d.Size = tamanho;
  d.Required = obrigatorio;
  return d;
}

// An empty or blank entity becomes "0", the number of the consolidated choice. Filtering, storing
// and showing rows all go through this function, so an empty Entidade selects and writes the rows
// of entity 0 everywhere.
QString entidadeOuZero(const QString& e) { return e.trimmed().isEmpty() ? QStringLiteral("0") : e.trimmed(); }

// The record numbers (1-based) of the rows of one entity.
QList<int> linhasDe(TClientDataSet& cds, const QString& entidade) {
  // The position in the returned list is the grid row, because mostra walks the same dataset in
  // the same order with the same filter. With EMPRESA values 1, 2, 1 and entity 1 the list is {1,
  // 3}, so grid row 1 stands for record 3. The walk moves the dataset's cursor, so callers
  // position it again with setRecNo.
  QList<int> r;
  const int e = entidadeOuZero(entidade).toInt();
  for (cds.First(); !cds.Eof(); cds.Next())
    if (cds.FieldByName(QStringLiteral("EMPRESA")).AsInteger() == e) r << cds.RecNo();
  return r;
}

QString pastaPadrao(const QString& pasta) {
  return pasta.isEmpty() ? RetornaCaminhoBase(QStringLiteral("D")) : pasta;
}

}  // namespace

// ------------------------------------------------------------------ model 45

TModelo45Dados::TModelo45Dados(TFDConnection& conexao, const QString& pasta)
    : FConexao(conexao), FPasta(pastaPadrao(pasta)) {}

// Closes the dataset first, so repeated calls start afresh and drop changes that were not saved.
// Without a file, the layout is built by hand and stored at once, and the next call then takes the
// loading path. An existing file is loaded as it stands; the field list below is not applied to
// it.
void TModelo45Dados::Abre() {
  CdsResumo.Close();
  if (QFile::exists(Arquivo())) {
    CdsResumo.LoadFromFile(Arquivo());
    return;
  }
  CdsResumo.FieldDefs.Clear();
  CdsResumo.FieldDefs.Add(campo("EMPRESA", TFieldType::ftInteger));
  CdsResumo.FieldDefs.Add(campo("FONCODIGO", TFieldType::ftString, 4));
  // The one required field: a row must carry the group's name to be posted. Grava meets this by
  // refusing an empty name before it touches the dataset.
  CdsResumo.FieldDefs.Add(campo("FONCODIGONOME", TFieldType::ftString, 250, true));
  CdsResumo.FieldDefs.Add(campo("TOTALABERTO", TFieldType::ftFloat));
  CdsResumo.FieldDefs.Add(campo("SALDO", TFieldType::ftCurrency));
  CdsResumo.FieldDefs.Add(campo("TOTALEXCESSO", TFieldType::ftCurrency));
  CdsResumo.CreateDataSet();
  Salva();
}

// Opens the connection on demand, so the caller need not have connected before. The code is
// trimmed here just as Grava trims it before storing, so the code looked up is the code kept.
QString TModelo45Dados::NomeFonte(const QString& codigo) {
  if (!FConexao.Connected()) FConexao.Open();
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral("SELECT FONGRUPO, FONGRUPODESC FROM FONGRUPO WHERE FONGRUPO = :FONGRUPO"));
  q.ParamByName(QStringLiteral("FONGRUPO")).setAsString(codigo.trimmed());
  q.Open();
  // The name and the found flag are both taken while the query is still open, since Close comes
  // before the message.
  const QString nome = q.Eof() ? QString() : q.Fields(1).AsString();
  const bool achou = !q.Eof();
  q.Close();
  if (!achou) avisoTitulado(MsgFonteInexistente(), TMsgDlgType::mtWarning);
  return nome;
}

// Validates everything before Edit or Append, so a refused row leaves the dataset as it was. The
// change stays in memory; the caller has to run Salva to get it into the file.
bool TModelo45Dados::Grava(int linha, const QString& fonte, Currency excesso) {
  if (fonte.trimmed().isEmpty()) {
    avisoTitulado(MsgFonteInexistente(), TMsgDlgType::mtWarning);
    return false;
  }
  // The stored name comes from the FONGRUPO table and not from the grid, so whatever is typed in
  // the description column is replaced.
  const QString nome = NomeFonte(fonte);
  if (nome.isEmpty()) return false;
  const QList<int> linhas = linhasDe(CdsResumo, Entidade);
  // linha counts within the rows of the current entity and has to be translated to a record number
  // of the whole dataset, which holds all entities. An index outside the list, such as -1 for a
  // new row, appends.
  if (linha >= 0 && linha < linhas.size()) {
    CdsResumo.setRecNo(linhas[linha]);
    CdsResumo.Edit();
  } else {
    CdsResumo.Append();
  }
  CdsResumo.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(entidadeOuZero(Entidade).toInt());
  CdsResumo.FieldByName(QStringLiteral("FONCODIGO")).setAsString(fonte.trimmed());
  CdsResumo.FieldByName(QStringLiteral("FONCODIGONOME")).setAsString(nome);
  CdsResumo.FieldByName(QStringLiteral("TOTALEXCESSO")).setAsCurrency(excesso);
  CdsResumo.Post();
  return true;
}

// Out-of-range rows are ignored. The deletion happens in memory alone and reaches the file with
// the next Salva.
void TModelo45Dados::Exclui(int linha) {
  const QList<int> linhas = linhasDe(CdsResumo, Entidade);
  if (linha < 0 || linha >= linhas.size()) return;
  CdsResumo.setRecNo(linhas[linha]);
  CdsResumo.Delete();
}

void TModelo45Dados::Salva() {
  // Folds pending changes into the data, so the file holds the resulting rows and no change
  // history.
  CdsResumo.MergeChangeLog();
  QSaveFile f(Arquivo());
  // The steps short-circuit: a failure to open, write or commit throws, and because QSaveFile
  // replaces the target only on commit, the previous file then stays in place.
  if (!f.open(QIODevice::WriteOnly) || f.write(CdsResumo.SaveToXml()) < 0 || !f.commit())
    throw std::runtime_error(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                                 .arg(Arquivo(), f.errorString())
                                 .toStdString());
}

// ------------------------------------------------------------------ model 43

TModelo43Dados::TModelo43Dados(Tdm& dm, const QString& pasta) : FDm(dm), FPasta(pastaPadrao(pasta)) {}

// Must run while the row is in edit or insert state, before Post, because it may clear the field.
// An empty CPF passes without a message, so the field is optional.
void TModelo43Dados::antesDeGravar() {
  TField& cpf = CdsCont.FieldByName(QStringLiteral("CPF"));
  const QString digitos = SomenteNumeros(cpf.AsString());
  if (!digitos.isEmpty() && !TEvCheckCPF::IsValid(digitos)) {
    avisoTitulado(MsgCpfInvalido(), TMsgDlgType::mtWarning);
    cpf.Clear();
  }
}

// Unlike model 45, the layout is always built here and the stored rows are copied into it, so the
// dataset has these fields whatever the stored document holds. Entidade plays no part: rows of all
// entities are loaded, and filtering is left to linhasDe, mostra and the print.
void TModelo43Dados::Abre() {
  CdsCont.Close();
  CdsCont.FieldDefs.Clear();
  CdsCont.FieldDefs.Add(campo("EMPRESA", TFieldType::ftInteger));
  CdsCont.FieldDefs.Add(campo("CPF", TFieldType::ftString, 14));
  CdsCont.FieldDefs.Add(campo("NOME", TFieldType::ftString, 200));
  CdsCont.FieldDefs.Add(campo("FONE", TFieldType::ftString, 20));
  CdsCont.FieldDefs.Add(campo("ENDERECO", TFieldType::ftString, 250));
  CdsCont.FieldDefs.Add(campo("EMAIL", TFieldType::ftString, 200));
  CdsCont.FieldDefs.Add(campo("UF_CRC", TFieldType::ftString, 2));
  CdsCont.FieldDefs.Add(campo("CRC", TFieldType::ftString, 20));
  CdsCont.FieldDefs.Add(campo("DATA_DHP", TFieldType::ftDate));
  CdsCont.CreateDataSet();
  // No document yet: the empty set is stored so that later calls find one. A failure is reported
  // by Salva itself, and the empty rows remain usable.
  if (!FDm.XML_DB_EXISTE(Documento())) {
    Salva();
    return;
  }
  // Documents of older layouts load too: each field is matched by name.
  TClientDataSet antigo(TClientDataSet::Kind::Plain);
  FDm.LOAD_XML_DB(antigo, Documento());
  for (antigo.First(); !antigo.Eof(); antigo.Next()) {
    CdsCont.Append();
    for (int i = 0; i < antigo.FieldCount(); ++i)
      if (TField* f = CdsCont.FindField(antigo.Fields(i).FieldName())) f->setValue(antigo.Fields(i).Value());
    // Stored rows pass the same check as typed ones, so an invalid CPF in the document brings up
    // the message while loading, for the print as well as for the window. The cleared value is not
    // written back here.
    antesDeGravar();
    CdsCont.Post();
  }
  // The copied rows were appended one by one and would otherwise count as pending changes; merging
  // makes them the baseline.
  CdsCont.MergeChangeLog();
}

// Stores the row and saves the document in the same call, whereas model 45 leaves saving to the
// caller. The result is that of Salva; an invalid CPF does not make it false.
bool TModelo43Dados::Grava(int linha, const TContador& c) {
  const QList<int> linhas = linhasDe(CdsCont, Entidade);
  if (linha >= 0 && linha < linhas.size()) {
    CdsCont.setRecNo(linhas[linha]);
    CdsCont.Edit();
  } else {
    CdsCont.Append();
  }
  CdsCont.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(entidadeOuZero(Entidade).toInt());
  const std::pair<const char*, QString> campos[] = {
      {"CPF", c.CPF},     {"NOME", c.NOME},     {"FONE", c.FONE}, {"ENDERECO", c.ENDERECO},
      {"EMAIL", c.EMAIL}, {"UF_CRC", c.UF_CRC}, {"CRC", c.CRC}};
  // Empty texts are stored as null instead of as empty strings.
  for (const auto& [campo, valor] : campos)
    CdsCont.FieldByName(QString::fromLatin1(campo)).setValue(valor.isEmpty() ? QVariant() : QVariant(valor));
  // A date that could not be parsed arrives as an invalid QDate and is stored as null, so the rest
  // of the row is still kept.
  CdsCont.FieldByName(QStringLiteral("DATA_DHP"))
      .setValue(c.DATA_DHP.isValid() ? QVariant(c.DATA_DHP) : QVariant());
  antesDeGravar();
  CdsCont.Post();
  return Salva();
}

bool TModelo43Dados::Exclui(int linha) {
  const QList<int> linhas = linhasDe(CdsCont, Entidade);
  // Having no such row counts as success, since there is nothing to delete and nothing to save.
  if (linha < 0 || linha >= linhas.size()) return true;
  CdsCont.setRecNo(linhas[linha]);
  CdsCont.Delete();
  return Salva();
}

// Shows the store's own error text on failure, so callers only need to stop and add no message of
// their own.
bool TModelo43Dados::Salva() {
  CdsCont.MergeChangeLog();
  if (!FDm.SAVE_XML_DB(CdsCont, Documento())) {
    Aviso(FDm.ErroDocumento(), TMsgDlgType::mtError);
    return false;
  }
  return true;
}

// ------------------------------------------------------------ model 43 print

TDmModelo43::TDmModelo43(Tdm& dm, IReportPipeline* assinaturas)
    : TdmDemonstrativo(dm.Conexao, *dm.CadCli, assinaturas), FDm(dm) {
  MontaMoldura({QStringLiteral("Rel"), QStringLiteral("CADASTRO DO CONTADOR RESPONSÁVEL"),
                TPageOrientation::Portrait, TEstiloAssinatura::Estilo2, true, false});
  MostraPagina();
  TReportBand& h = Relatorio.PageHeader;
  h.add(TReportElement::label(QStringLiteral("lblPeriodo"), QStringLiteral("PERÍODO"), 24, 17.5, 40));
  TReportBand& d = Relatorio.Detail;
  d.Height = 30;
  const double largura = Relatorio.Page.printableWidth();
  struct Campo {
    const char* rotulo;
    const char* campo;
    double x, y;
  };
  // Positions of label and value pairs: x picks the column and y the line within the band. The
  // last line of pairs is at 21 and the separator at 27, so both fit the band height of 30; a
  // further line of fields needs all of these moved together.
  const Campo campos[] = {{"CONTADOR:", "NOME", 0, 1},   {"CPF:", "CPF", 0, 6},
                          {"TELEFONE:", "FONE", 100, 6}, {"ENDEREÇO:", "ENDERECO", 0, 11},
                          {"E-MAIL:", "EMAIL", 0, 16},   {"Nº CRC:", "CRC", 0, 21},
                          {"UF CRC", "UF_CRC", 60, 21},  {"DATA_DHP:", "DATA_DHP", 100, 21}};
  for (const Campo& c : campos) {
    d.add(TReportElement::label(QStringLiteral("lbl") + QString::fromLatin1(c.campo),
                                QString::fromUtf8(c.rotulo), c.x, c.y, 22))
        .Font.Bold = true;
    // The value starts 22 to the right of its label, which is the label's width. In the first
    // column it may run to the page edge; elsewhere it is 60 wide. FONE at x = 100 has its value
    // from 122 to 182.
    TReportElement v =
        TReportElement::dbText(QStringLiteral("db") + QString::fromLatin1(c.campo),
                               QString::fromLatin1(c.campo), c.x + 22, c.y, c.x ? 60 : largura - 22);
    // QByteArray makes this a comparison of the text; comparing the two char pointers directly
    // would compare addresses.
    if (QByteArray(c.campo) == "DATA_DHP") v.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    d.add(v);
  }
  d.add(TReportElement::line(QStringLiteral("linBloco"), 27, largura));
  // The report keeps pointing at Linhas, a member, so Le can fill it later, after the layout is
  // built.
  Relatorio.setPipeline(&Linhas);
}

// Prepares the frame first and gives up if that fails, then copies the register into Linhas.
// Entidade() is consulted only after Prepara has received the chosen entity.
bool TDmModelo43::Le() {
  TDadosMoldura m;
  m.Entidade = FiltroTela.Entidade;
  // The period closes on the last day of the exercise: for 2024 this gives "31.12.2024".
  m.DataFinal = QStringLiteral("31.12.") + CadCli.Exercicio().trimmed();
  m.Regioes[0] = FiltroTela.RegiaoEsq;
  m.Regioes[1] = FiltroTela.RegiaoCen;
  m.Regioes[2] = FiltroTela.RegiaoDir;
  m.Consolidado = FiltroTela.lblCons;
  if (!Prepara(m)) return false;
  TModelo43Dados dados(FDm, PastaDados);
  dados.Abre();
  TClientDataSet& c = dados.CdsCont;
  // Names and values are both taken in field index order, so the columns of Linhas line up with
  // each appended row.
  QStringList campos;
  for (int i = 0; i < c.FieldCount(); ++i) campos << c.Fields(i).FieldName();
  Linhas.setFields(campos);
  for (c.First(); !c.Eof(); c.Next()) {
    // Entity 0 prints the rows of all entities, while in the grid window 0 selects just the rows
    // stored under 0.
    if (Entidade() != 0 && c.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != Entidade()) continue;
    // The values are copied because dados is local and gone when Le returns, whereas the report
    // reads Linhas afterwards.
    QVariantList l;
    for (int i = 0; i < c.FieldCount(); ++i) l << c.Fields(i).Value();
    Linhas.appendRow(l);
  }
  return true;
}

// A false Le ends the print without a further message here; an empty register gets its own message
// instead of a blank report.
void TDmModelo43::Imprimir() {
  if (!Le()) return;
  if (Linhas.rowCount() == 0) {
    Aviso(QStringLiteral("Não há dados para impressão"), TMsgDlgType::mtInformation);
    return;
  }
  Emite();
}

// ------------------------------------------------------------------ windows

namespace {

QPushButton* botao(const QString& texto, QWidget* pai, QHBoxLayout* h) {
  auto* b = new QPushButton(texto, pai);
  h->addWidget(b);
  return b;
}

// A cell nobody has filled has no item, as in a row fresh from insertRow, so null is read as empty
// text.
QString celula(QTableWidget* g, int linha, int coluna) {
  const QTableWidgetItem* it = g->item(linha, coluna);
  return it ? it->text().trimmed() : QString();
}

}  // namespace

// Builds the frame both windows share; the subclasses supply title and columns. The buttons call
// the virtual methods through lambdas at click time, so each window's own Confirmar, Excluir and
// Fechar run although they are connected in the base constructor.
TFrmLinhasDigitadas::TFrmLinhasDigitadas(const QString& titulo, const QStringList& colunas, QWidget* parent)
    : TForm(parent) {
  setWindowTitle(titulo);
  auto* v = new QVBoxLayout(this);
  auto* he = new QHBoxLayout;
  lblEnt = new QLabel(this);
  lblEntNome = new QLabel(this);
  he->addWidget(lblEnt);
  he->addWidget(lblEntNome, 1);
  v->addLayout(he);
  GridResumo = new QTableWidget(0, static_cast<int>(colunas.size()), this);
  GridResumo->setObjectName(QStringLiteral("GridResumo"));
  GridResumo->setHorizontalHeaderLabels(colunas);
  GridResumo->setAlternatingRowColors(true);
  GridResumo->setStyleSheet(
      QStringLiteral("alternate-background-color: #EAF4EA; selection-background-color: "
                     "#FFCC66; selection-color: black;"));
  GridResumo->setEditTriggers(QAbstractItemView::NoEditTriggers);
  GridResumo->horizontalHeader()->setStretchLastSection(true);
  v->addWidget(GridResumo, 1);
  auto* hb = new QHBoxLayout;
  btnIncluir = botao(QStringLiteral("Incluir"), this, hb);
  btnAlterar = botao(QStringLiteral("Alterar"), this, hb);
  btnExcluir = botao(QStringLiteral("Excluir"), this, hb);
  btnConfirmar = botao(QStringLiteral("&Confirmar"), this, hb);
  btnFechar = botao(QStringLiteral("Fecha&r"), this, hb);
  v->addLayout(hb);
  connect(btnIncluir, &QPushButton::clicked, this, [this] { Incluir(); });
  connect(btnAlterar, &QPushButton::clicked, this, [this] { Alterar(); });
  connect(btnExcluir, &QPushButton::clicked, this, [this] { Excluir(); });
  connect(btnConfirmar, &QPushButton::clicked, this, [this] { Confirmar(); });
  connect(btnFechar, &QPushButton::clicked, this, [this] { Fechar(); });
}

// Switches between browsing and typing. FLinha has to be set before edicao(true), and
// edicao(false) resets it to -2, so whoever still needs the row number must use it before leaving
// the typing state. While typing, the grid lets other rows be edited too, but Confirmar reads just
// the row of FLinha.
void TFrmLinhasDigitadas::edicao(bool editando) {
  btnIncluir->setEnabled(!editando);
  btnAlterar->setEnabled(!editando);
  btnExcluir->setEnabled(!editando);
  GridResumo->setEditTriggers(editando ? QAbstractItemView::AllEditTriggers
                                       : QAbstractItemView::NoEditTriggers);
  if (!editando) FLinha = -2;
}

void TFrmLinhasDigitadas::Incluir() {
  // The new row exists only in the grid, always at the end; Confirmar finds it again as rowCount()
  // - 1. Nothing enters the dataset until Grava, which takes -1 as "append".
  FLinha = -1;
  GridResumo->insertRow(GridResumo->rowCount());
  GridResumo->setCurrentCell(GridResumo->rowCount() - 1, 0);
  edicao(true);
}

void TFrmLinhasDigitadas::Alterar() {
  // currentRow is -1 when no cell is current, which would otherwise be mistaken for a new row.
  if (GridResumo->currentRow() < 0) return;
  FLinha = GridResumo->currentRow();
  edicao(true);
}

TFrmModelo45::TFrmModelo45(TFDConnection& conexao, const QString& pasta, QWidget* parent)
    : TFrmLinhasDigitadas(
          QStringLiteral("Excesso de Arrecadação por Fonte"),
          {QStringLiteral("Fonte"), QStringLiteral("Descrição"), QStringLiteral("Total do Excesso")}, parent),
      Dados(conexao, pasta) {
  setObjectName(QStringLiteral("FrmModelo45"));
  // Closing hides the window and keeps the object, so it can be shown again; showEvent then
  // reloads the data.
  setAttribute(Qt::WA_DeleteOnClose, false);
}

void TFrmModelo45::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  // The entity is handed over at every showing, before mostra and any Grava, so the caller must
  // set Entidade before it shows the window.
  Dados.Entidade = Entidade;
  Dados.Abre();
  mostra();
  edicao(false);
}

// Rebuilds the grid from the dataset, dropping whatever was typed and not stored. Order and filter
// must stay the same as in linhasDe, because the grid row is passed on as linha to Grava and
// Exclui.
void TFrmModelo45::mostra() {
  TClientDataSet& c = Dados.CdsResumo;
  GridResumo->setRowCount(0);
  const int e = entidadeOuZero(Entidade).toInt();
  for (c.First(); !c.Eof(); c.Next()) {
    if (c.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != e) continue;
    const int r = GridResumo->rowCount();
    GridResumo->insertRow(r);
    GridResumo->setItem(r, 0, new QTableWidgetItem(c.FieldByName(QStringLiteral("FONCODIGO")).AsString()));
    GridResumo->setItem(r, 1,
                        new QTableWidgetItem(c.FieldByName(QStringLiteral("FONCODIGONOME")).AsString()));
    GridResumo->setItem(
        r, 2,
        new QTableWidgetItem(DisplayFormat::format(c.FieldByName(QStringLiteral("TOTALEXCESSO")).Value(),
                                                   QStringLiteral("#,0.00;-#,0.00"))));
  }
}

// Saves even when no row is being typed, which is how earlier deletions get into the file. If
// Grava refuses the row, typing continues with the text still in the grid.
void TFrmModelo45::Confirmar() {
  if (FLinha != -2) {
    const int r = FLinha == -1 ? GridResumo->rowCount() - 1 : FLinha;
    // Reads a Brazilian amount: thousands dots are removed, then the comma becomes the decimal
    // point, so "1.234,56" turns into "1234,56" and then "1234.56". The order matters, as the
    // reverse would strip the new decimal point too. Text that does not parse gives the default
    // Currency.
    const auto valor = Currency::fromString(celula(GridResumo, r, 2).remove(u'.').replace(u',', u'.'));
    if (!Dados.Grava(FLinha, celula(GridResumo, r, 0), valor.value_or(Currency()))) return;
  }
  Dados.Salva();
  avisoTitulado(QStringLiteral("Salvo com Sucesso!"), TMsgDlgType::mtInformation);
  edicao(false);
  mostra();
}

// Deletes in memory and refreshes the grid; the file changes when Confirmar is pressed.
void TFrmModelo45::Excluir() {
  if (GridResumo->currentRow() < 0) return;
  Dados.Exclui(GridResumo->currentRow());
  mostra();
}

// A row still being typed goes through Confirmar before the window closes; model 43 uses the same
// button to cancel instead.
void TFrmModelo45::Fechar() {
  if (FLinha != -2) Confirmar();
  close();
}

TFrmModelo43::TFrmModelo43(Tdm& dm, const QString& pasta, QWidget* parent)
    : TFrmLinhasDigitadas(QStringLiteral("Cadastro do Contador Responsável"),
                          {QStringLiteral("CPF"), QStringLiteral("Nome"), QStringLiteral("Telefone"),
                           QStringLiteral("Endereço"), QStringLiteral("E-mail"), QStringLiteral("UF CRC"),
                           QStringLiteral("CRC"), QStringLiteral("Data DHP")},
                          parent),
      Dados(dm, pasta) {
  setObjectName(QStringLiteral("FrmModelo43"));
}

void TFrmModelo43::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  Dados.Entidade = Entidade;
  Dados.Abre();
  mostra();
  edicao(false);
}

void TFrmModelo43::mostra() {
  TClientDataSet& c = Dados.CdsCont;
  GridResumo->setRowCount(0);
  const int e = entidadeOuZero(Entidade).toInt();
  for (c.First(); !c.Eof(); c.Next()) {
    if (c.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != e) continue;
    const int r = GridResumo->rowCount();
    GridResumo->insertRow(r);
    int col = 0;
    // This order must match the column titles given in the constructor and the cells Confirmar
    // reads, with DATA_DHP last in column 7.
    for (const char* f : {"CPF", "NOME", "FONE", "ENDERECO", "EMAIL", "UF_CRC", "CRC"})
      GridResumo->setItem(r, col++, new QTableWidgetItem(c.FieldByName(QString::fromLatin1(f)).AsString()));
    GridResumo->setItem(
        r, col,
        new QTableWidgetItem(
            c.FieldByName(QStringLiteral("DATA_DHP")).AsDate().toString(QStringLiteral("dd/MM/yyyy"))));
  }
}

// Typing here has "&Confirmar" alone and turns "Fechar" into "Cancelar".
void TFrmModelo43::edicao(bool editando) {
  // The base part runs first, since it handles the grid, the other buttons and FLinha; the lines
  // after it add only what differs in this window.
  TFrmLinhasDigitadas::edicao(editando);
  btnConfirmar->setEnabled(editando);
  btnFechar->setText(editando ? QStringLiteral("Cancelar") : QStringLiteral("Fechar"));
}

// Without a row being typed there is nothing to do, because Grava and Exclui already save by
// themselves here.
void TFrmModelo43::Confirmar() {
  if (FLinha == -2) return;
  const int r = FLinha == -1 ? GridResumo->rowCount() - 1 : FLinha;
  // Aggregate initialisation: the cells must follow the member order of TContador, CPF to CRC and
  // then the date. A date not in the dd/MM/yyyy form, such as "5/3/24", gives an invalid QDate,
  // which Grava stores as null.
  TContador c{
      celula(GridResumo, r, 0), celula(GridResumo, r, 1),
      celula(GridResumo, r, 2), celula(GridResumo, r, 3),
      celula(GridResumo, r, 4), celula(GridResumo, r, 5),
      celula(GridResumo, r, 6), QDate::fromString(celula(GridResumo, r, 7), QStringLiteral("dd/MM/yyyy"))};
  if (!Dados.Grava(FLinha, c)) return;
  avisoTitulado(QStringLiteral("Salvo com Sucesso!"), TMsgDlgType::mtInformation);
  // Reads the stored document back, so the grid shows what was really kept, including a CPF
  // emptied by the check.
  Dados.Abre();
  edicao(false);
  mostra();
}

void TFrmModelo43::Excluir() {
  if (GridResumo->currentRow() < 0) return;
  if (Dados.Exclui(GridResumo->currentRow()))
    avisoTitulado(QStringLiteral("Salvo com Sucesso!"), TMsgDlgType::mtInformation);
  // Reloads whether or not the save worked: after a failure the row removed in memory comes back
  // from the stored document.
  Dados.Abre();
  mostra();
}

// Closes the window when browsing, but while typing it only leaves the typing state and the window
// stays open.
void TFrmModelo43::Fechar() {
  if (FLinha == -2) {
    close();
    return;
  }
  // "Cancelar": the typed row is dropped.
  edicao(false);
  // Nothing typed has reached the dataset before Grava, so redrawing from it is enough to undo the
  // input and remove an unfinished new row.
  mostra();
}
