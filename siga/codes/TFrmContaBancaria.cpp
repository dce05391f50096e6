/*
 * Lists the bank accounts of DESCON, lets the user filter them, and gives them sequence numbers by
 * typing, by automatic numbering, from a text file or from another database. Numbering and the
 * text file write their UPDATEs into an open transaction on the shared connection.
 * BtnConfirmaClick then logs the changed numbers and commits, while closing the window rolls back
 * what is still open. TabTemp carries the old and new number of an account between loading, saving
 * and logging, so it has to be filled before the save. The database route is separate: it compares
 * two DESCON tables and commits by itself.
 */
#include "siga/codes/TFrmContaBancaria.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTextStream>
#include <QVBoxLayout>

#include "core/data/BaseDados.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/Mensagens.h"
#include "core/services/TrataErroBanco.h"
#include "core/ui/Tfrmaguarde.h"

namespace {

// The trailing space matters: CarregaContas appends "AND EMPRESA = ..." or "ORDER BY ..."
// directly. The WHERE is already there, so further conditions must begin with AND.
const char* const kSelecao =
    "SELECT PK_DESCON, SEQUENCIAL, BALCO_TCE, EMPRESA, BANCO, AGENCIA, CONTA, CONTAC, FONCODIGO, "
    "NOME_COMPLETO "
    "FROM DESCON WHERE BANCO <> '000' ";
constexpr const char* kPrograma = "ZORVA2018.exe";

// Keeps leading zeros and returns an empty string when there is no digit. Callers compare the
// result as text, so "0123" and "123" are different accounts.
QString digitos(const QString& s) {
  QString d;
  for (QChar c : s)
    if (c.isDigit()) d += c;
  return d;
}

// Whether a text field contains, starts with or equals the typed text, as
// typed (quotes and "%" are plain characters).
bool confere(const QString& valor, const QString& texto, char modo) {
  switch (modo) {
    case 'P':
      return valor.startsWith(texto);
    case 'C':
      return valor.contains(texto);
    default:
      return valor == texto;
  }
}

}  // namespace

// Reads the file as pairs of lines: a code line opens an account and the name line after it
// supplies the bank account number. The index "ultima" joins the two and is -1 while no account is
// waiting for its name.
QList<TContaArquivoTCE> LeArquivoContasTCE(const QStringList& linhas) {
  static const QRegularExpression separadores(QStringLiteral("([\\s\\.\\_\\-\\,\\/]*)"));
  QList<TContaArquivoTCE> contas;
  int ultima = -1;
  for (const QString& bruta : linhas) {
    const QString linha = bruta.trimmed();
    if (linha.contains(QStringLiteral("cd_contacontabil"), Qt::CaseInsensitive)) {
      // The code stands behind the 18-character opening tag.
      QString codigo = linha.mid(18, 30);
      // The fixed positions below count characters without separators. From
      // "1.1.1.1.1.19.00.00.00.00.00.03", the stripped text is "1111119000000000003": the first 13
      // characters are the account code, and the two from position 17 are the number, "03".
      codigo.replace(separadores, QString());
      codigo = codigo.trimmed();
      const QString sec = codigo.mid(17, 2);
      // Cleared before the number is judged. Otherwise the name line of a skipped code (number
      // empty or "00") would overwrite the Conta of the account read before it.
      ultima = -1;
      if (!sec.isEmpty() && sec != QStringLiteral("00")) {
        // Conta starts empty and stays so if no name line with digits follows.
        // SincronizaComArquivo passes over such entries.
        contas.append({codigo.left(13), QString(), sec});
        ultima = contas.size() - 1;
      }
    } else if (linha.contains(QStringLiteral("nm_contacontabil"), Qt::CaseInsensitive)) {
      // Takes the text after the first ">", and a line without one gives no name. The account
      // number is expected within the first 12 characters: "12.345-X BANCO" is cut to "12.345-X
      // BAN" and yields "12345".
      const int p = linha.indexOf(u'>');
      const QString nome = p >= 0 ? linha.mid(p + 1).trimmed() : QString();
      const QString conta = digitos(nome.left(12));
      if (!conta.isEmpty() && ultima >= 0) contas[ultima].Conta = conta;
      // One name line per code: a second one finds no waiting account and changes nothing.
      ultima = -1;
    }
  }
  return contas;
}

TFrmContaBancaria::TFrmContaBancaria(Tdm& dados, QWidget* parent)
    : TJanelaCodigos(dados, QStringLiteral("FrmContaBancaria"), QStringLiteral("Contas Bancárias"),
                     QStringLiteral("Contas Bancárias"), parent) {
  cbent = new QComboBox(this);
  cbent->setObjectName(QStringLiteral("cbent"));
  Corpo->addWidget(cbent);
  auto* painel = new QWidget(this);
  painel->setObjectName(QStringLiteral("pnlFiltros"));
  auto* form = new QHBoxLayout(painel);
  auto novo = [&](const char* nome, const char* rotulo) {
    auto* e = new QLineEdit(painel);
    e->setObjectName(QString::fromLatin1(nome));
    auto* v = new QVBoxLayout;
    v->addWidget(new QLabel(QString::fromUtf8(rotulo), painel));
    v->addWidget(e);
    form->addLayout(v);
    // Each keystroke runs the filter again over the loaded rows. Code that changes several fields
    // at once should block these signals, as BtnCriarSequencialClick does.
    connect(e, &QLineEdit::textChanged, this, &TFrmContaBancaria::AplicaFiltros);
    return e;
  };
  EdSeq = novo("EdSeq", "Sequencial");
  EdContaContabil = novo("EdContaContabil", "Código PCASP");
  EdEmpresa = novo("EdEmpresa", "Entidade");
  EdBanco = novo("EdBanco", "Banco");
  EdAgencia = novo("EdAgencia", "Agência");
  EdConta = novo("EdConta", "Conta");
  EdContaCompleta = novo("EdContaCompleta", "Conta Completa");
  EdNome = novo("EdNome", "Nome");
  Corpo->addWidget(painel);

  // Creates what the following lines use through Modelo and Grade, so it has to come first.
  // DbxmlTitleClick turns a clicked column into a field name by its position in the model's column
  // list.
  montaGrade(QStringLiteral("CdsCtb"), QStringLiteral("Dbxml"),
             {{QStringLiteral("SEQUENCIAL"), QStringLiteral("Sequ."), 50, true, {}, true},
              {QStringLiteral("BALCO_TCE"), QStringLiteral("Plano PCASP"), 110},
              {QStringLiteral("EMPRESA"), QStringLiteral("Empresa"), 60},
              {QStringLiteral("BANCO"), QStringLiteral("Banco"), 50},
              {QStringLiteral("AGENCIA"), QStringLiteral("Agencia"), 70},
              {QStringLiteral("CONTA"), QStringLiteral("Conta"), 80},
              {QStringLiteral("CONTAC"), QStringLiteral("Conta Compl."), 110},
              {QStringLiteral("FONCODIGO"), QStringLiteral("FR Cód."), 60},
              {QStringLiteral("NOME_COMPLETO"), QStringLiteral("Nome"), 300}});
  // Gives the whole current row a background, not just the current cell. Other rows get a default
  // QColor, which is invalid and so names no colour.
  Modelo->CorFundo = [this](int linha, int) {
    return Grade->currentIndex().isValid() && Grade->currentIndex().row() == linha ? QColor(0xFF, 0xB6, 0x6C)
                                                                                   : QColor();
  };
  // The rows are located by their key; the numbers are the only column written.
  somenteLeitura({QStringLiteral("BALCO_TCE"), QStringLiteral("EMPRESA"), QStringLiteral("BANCO"),
                  QStringLiteral("AGENCIA"), QStringLiteral("CONTA"), QStringLiteral("CONTAC"),
                  QStringLiteral("FONCODIGO"), QStringLiteral("NOME_COMPLETO")},
                 QStringLiteral("PK_DESCON"));
  // A row must pass the entity test and every filled filter field. The texts and ENT are read at
  // the moment a row is tested, so a change shows only after the Resync in FiltraEntidade.
  Cds.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    aceita = true;
    if (ENT != QStringLiteral("0") && c.FieldByName(QStringLiteral("EMPRESA")).AsInteger() != ENT.toInt()) {
      aceita = false;
      return;
    }
    const struct {
      QLineEdit* ed;
      const char* campo;
      char modo;
    } conds[] = {{EdSeq, "SEQUENCIAL", '='},       {EdContaContabil, "BALCO_TCE", 'P'},
                 {EdEmpresa, "EMPRESA", '='},      {EdBanco, "BANCO", '='},
                 {EdAgencia, "AGENCIA", '='},      {EdConta, "CONTA", '='},
                 {EdContaCompleta, "CONTAC", '='}, {EdNome, "NOME_COMPLETO", 'C'}};
    for (const auto& k : conds) {
      // A field holding only blanks does not filter. Otherwise the text is compared untrimmed and
      // as text, so "03" in EdSeq does not find the number 3.
      if (k.ed->text().trimmed().isEmpty()) continue;
      if (!confere(c.FieldByName(QString::fromLatin1(k.campo)).AsString(), k.ed->text(), k.modo)) {
        aceita = false;
        return;
      }
    }
  };
  LigaTrataErroBanco(Cds);
  ProibeInclusao(Cds);
  Grade->horizontalHeader()->setSectionsClickable(true);
  connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFrmContaBancaria::DbxmlTitleClick);

  BtnCriarSequencial = botao(QStringLiteral("BtnCriarSequencial"), QStringLiteral("Criar Sequencial"));
  btnSeqArquivo = botao(QStringLiteral("btnSeqArquivo"), QStringLiteral("Sincronizar Sequencial"));
  btnSeqArquivo->setToolTip(QStringLiteral(
      "Atualiza o sequencial das contas com base no arquivo do SIGA ou arquivo de banco de dados."));
  BtnConfirma = botao(QStringLiteral("BtnConfirma"), QStringLiteral("Gravar"));
  BtnFechar = botao(QStringLiteral("BtnFechar"), QStringLiteral("Fechar"));
  connect(cbent, &QComboBox::currentIndexChanged, this, &TFrmContaBancaria::cbentChange);
  connect(BtnCriarSequencial, &QPushButton::clicked, this, &TFrmContaBancaria::BtnCriarSequencialClick);
  connect(btnSeqArquivo, &QPushButton::clicked, this, &TFrmContaBancaria::btnSeqArquivoClick);
  connect(BtnConfirma, &QPushButton::clicked, this, &TFrmContaBancaria::BtnConfirmaClick);
  connect(BtnFechar, &QPushButton::clicked, this, &QDialog::close);
  // Held as a replaceable function, so the file can be supplied without opening the dialog.
  // btnSeqArquivoClick treats an unset function like a cancelled choice.
  EscolheArquivo = [this] { return QFileDialog::getOpenFileName(this); };
  resize(1000, 560);
}

TFrmContaBancaria::~TFrmContaBancaria() { rollback(); }

// Can be called repeatedly, as it checks for a connection and a transaction first. It undoes
// whatever transaction is open on FDm.Conexao, whether or not numbering was started, and clears
// the numbering flag in either case.
void TFrmContaBancaria::rollback() {
  FNumeracaoAberta = false;
  if (FDm.Conexao.Connected() && FDm.Conexao.InTransaction()) FDm.Conexao.Rollback();
}

// A window can receive several show events. The flag limits the loading to the first, so showing
// it again keeps the chosen entity, the filters and the TabTemp snapshot.
void TFrmContaBancaria::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  if (!FMostrado) {
    FMostrado = true;
    FormShow();
  }
}

void TFrmContaBancaria::closeEvent(QCloseEvent* e) {
  // Numbering that was not saved is discarded.
  rollback();
  TJanelaCodigos::closeEvent(e);
}

void TFrmContaBancaria::FormShow() {
  ENT = QStringLiteral("0");
  CarregaContas(false);
  // Blocks cbentChange while the list is emptied and refilled, since each step could change the
  // current index. The single FiltraEntidade call below applies the final choice instead.
  const QSignalBlocker bloqueio(cbent);
  cbent->clear();
  cbent->addItem(QStringLiteral("000 - TODAS AS ENTIDADES "));
  TFDQuery q(&FDm.Conexao);
  q.Open(QStringLiteral("SELECT EMPRESA, NOME FROM TABEMPRESA ORDER BY EMPRESA"));
  // The three-digit padding is relied on elsewhere: entity 7 becomes "007 - name", and the code is
  // read back from the first three characters of the text.
  for (; !q.Eof(); q.Next())
    cbent->addItem(QStringLiteral("%1 - %2")
                       .arg(q.Fields(0).AsInteger(), 3, 10, QLatin1Char('0'))
                       .arg(q.Fields(1).AsString()));
  q.Close();
  cbent->setCurrentIndex(0);
  FiltraEntidade();
  // Taken after the load, this is the state against which the first save decides what to log.
  SaveOldValues();
}

// An empty result means all entities, and callers then leave out the entity condition. A chosen
// one comes back padded, such as "007", which they convert with toInt to 7.
QString TFrmContaBancaria::entidadeEscolhida() const {
  const QString e = cbent->currentText().left(3).trimmed();
  return e == QStringLiteral("000") ? QString() : e;
}

// Runs the query again, for the chosen entity if porEntidade is true and for all entities if it is
// false. The condition and the parameter list must change together, so both depend on the same
// "ent".
void TFrmContaBancaria::CarregaContas(bool porEntidade) {
  Cds.Close();
  const QString ent = porEntidade ? entidadeEscolhida() : QString();
  Sql.setSQL(QString::fromLatin1(kSelecao) +
             (ent.isEmpty() ? QString() : QStringLiteral("AND EMPRESA = :EMPRESA ")) +
             QStringLiteral("ORDER BY BALCO_TCE"));
  Cds.Params.rebuild(ent.isEmpty() ? QStringList() : QStringList{QStringLiteral("EMPRESA")});
  if (!ent.isEmpty()) Cds.Params.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent.toInt());
  Cds.Open();
  // Keeps OnFilterRecord in force after each reload, so typed filters continue to apply to the new
  // rows.
  Cds.setFiltered(true);
  Modelo->Recarrega();
}

// Works on the rows already in memory, without a query. "000" becomes "0", the value that
// OnFilterRecord reads as no entity restriction.
void TFrmContaBancaria::FiltraEntidade() {
  const QString e = cbent->currentText().left(3);
  ENT = QString::number(e.toInt());
  if (Cds.Active()) {
    Cds.Resync();
    Modelo->Recarrega();
  }
}

void TFrmContaBancaria::cbentChange() { FiltraEntidade(); }

void TFrmContaBancaria::AplicaFiltros() { FiltraEntidade(); }

void TFrmContaBancaria::DbxmlTitleClick(int coluna) {
  Cds.setIndexFieldNames(Modelo->Colunas()[coluna].Campo);
  Modelo->Recarrega();
}

std::array<QLineEdit*, 8> TFrmContaBancaria::filtros() const {
  return {EdSeq, EdContaContabil, EdEmpresa, EdBanco, EdAgencia, EdConta, EdContaCompleta, EdNome};
}

// Numbering covers accounts that a grid filter may be hiding, so it does not start while any
// filter field has text. The first click then just clears the fields, and the user has to click
// again.
void TFrmContaBancaria::BtnCriarSequencialClick() {
  bool algum = false;
  for (QLineEdit* e : filtros()) algum = algum || !e->text().isEmpty();
  if (algum) {
    Mensagem(QStringLiteral(
                 "Existe(m) filtro(s) selecionado(s) no Grid! \n O sistema limpará os filtros da grid e "
                 "clique novamente para iniciar o processamento."),
             TMsgDlgType::mtInformation, mbOK);
    for (QLineEdit* e : filtros()) {
      // With the signals blocked, clearing the fields filters the grid once, in AplicaFiltros,
      // instead of once for each field.
      const QSignalBlocker b(e);
      e->clear();
    }
    AplicaFiltros();
    return;
  }
  if (Pergunta(QStringLiteral("Configuração do Código Sequencial das Contas Bancárias !\nConfirma início de "
                              "processamento ?"),
               TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  CriarSequencial();
}

// Numbers the open accounts that have none, separately for each pair of entity and BALCO_TCE. The
// transaction is left open on purpose: the numbers become permanent only when BtnConfirmaClick
// commits, and rollback removes them.
void TFrmContaBancaria::CriarSequencial() {
  // Moves a cell still being edited into the dataset before the numbering starts.
  if (Cds.State() != TDataSetState::dsBrowse) Cds.Post();
  if (!FDm.Conexao.InTransaction()) FDm.Conexao.StartTransaction();
  // Tells BtnConfirmaClick that the grid may show numbers existing only in this transaction, so a
  // failed save must reload it.
  FNumeracaoAberta = true;
  TAguardeAberto aguarde(this);
  const QString ent = entidadeEscolhida();
  QList<int> entidades;
  {
    TFDQuery q(&FDm.Conexao);
    q.setSQL(ent.isEmpty()
                 ? QStringLiteral("SELECT DISTINCT EMPRESA FROM DESCON WHERE EMPRESA IS NOT NULL ORDER BY 1")
                 : QStringLiteral("SELECT DISTINCT EMPRESA FROM DESCON WHERE EMPRESA = :E"));
    if (!ent.isEmpty()) q.ParamByName(QStringLiteral("E")).setAsInteger(ent.toInt());
    for (q.Open(); !q.Eof(); q.Next()) entidades << q.Fields(0).AsInteger();
  }
  if (entidades.isEmpty()) {
    aguarde.Fecha();
    Mensagem(QStringLiteral("Contas sem Entidades atribuídas!\nProcesso Finalizado!"),
             TMsgDlgType::mtInformation, mbOK);
    return;
  }
  for (int empresa : entidades) {
    // The codes are read completely before the updates begin, because those updates change
    // SEQUENCIAL, which this query tests.
    QStringList codigos;
    {
      TFDQuery q(&FDm.Conexao);
      q.setSQL(
          QStringLiteral("SELECT DISTINCT BALCO_TCE FROM DESCON WHERE EMPRESA = :E AND BANCO <> '000' "
                         "AND SEQUENCIAL IS NULL AND DATA_ENCERRA IS NULL ORDER BY 1"));
      q.ParamByName(QStringLiteral("E")).setAsInteger(empresa);
      for (q.Open(); !q.Eof(); q.Next()) codigos << q.Fields(0).AsString();
    }
    for (const QString& codigo : codigos) {
      // Closed accounts never get a number and do not raise the start.
      TFDQuery maior(&FDm.Conexao);
      // Numbering continues after the highest number in use and does not fill gaps. If the open
      // accounts of a group have 1, 2 and 5, the next two receive 6 and 7; with no number yet,
      // COALESCE gives 0 and the first receives 1.
      maior.setSQL(QStringLiteral(
          "SELECT COALESCE(MAX(SEQUENCIAL), 0) FROM DESCON WHERE EMPRESA = :E "
          "AND BALCO_TCE IS NOT DISTINCT FROM :B AND BANCO <> '000' AND DATA_ENCERRA IS NULL"));
      maior.ParamByName(QStringLiteral("E")).setAsInteger(empresa);
      maior.ParamByName(QStringLiteral("B")).setAsString(codigo);
      maior.Open();
      int n = maior.Fields(0).AsInteger();
      maior.Close();
      // The keys are collected in PK_DESCON order, so within a group the lower key gets the lower
      // number.
      QList<qint64> contas;
      TFDQuery q(&FDm.Conexao);
      q.setSQL(QStringLiteral(
          "SELECT PK_DESCON FROM DESCON WHERE EMPRESA = :E AND BALCO_TCE IS NOT DISTINCT FROM :B "
          "AND BANCO <> '000' AND SEQUENCIAL IS NULL AND DATA_ENCERRA IS NULL ORDER BY PK_DESCON"));
      q.ParamByName(QStringLiteral("E")).setAsInteger(empresa);
      q.ParamByName(QStringLiteral("B")).setAsString(codigo);
      for (q.Open(); !q.Eof(); q.Next()) contas << q.Fields(0).AsLargeInt();
      q.Close();
      for (qint64 pk : contas) {
        TFDQuery u(&FDm.Conexao);
        u.setSQL(QStringLiteral("UPDATE DESCON SET SEQUENCIAL = :S WHERE PK_DESCON = :PK"));
        u.ParamByName(QStringLiteral("S")).setAsInteger(++n);
        u.ParamByName(QStringLiteral("PK")).setAsLargeInt(pk);
        u.ExecSQL();
        // Lets the window repaint during a long run.
        QCoreApplication::processEvents();
      }
    }
  }
  aguarde.Fecha();
  Mensagem(QStringLiteral("Processo Finalizado !\nApós Conferência Confirme Gravar !"),
           TMsgDlgType::mtInformation, mbOK);
  // The reload uses the same connection and therefore sees the uncommitted numbers. TabTemp is not
  // renewed here: it must keep the numbers from before, or the save would find no difference to
  // log.
  CarregaContas(true);
  FiltraEntidade();
}

// Records the stored number of each loaded account by its key, with an empty Novo. The filter is
// switched off meanwhile, so that hidden rows enter the snapshot too.
void TFrmContaBancaria::SaveOldValues() {
  TabTemp.clear();
  if (!Cds.Active()) return;
  const int atual = Cds.RecNo();
  Cds.setFiltered(false);
  for (Cds.First(); !Cds.Eof(); Cds.Next())
    TabTemp.insert(Cds.FieldByName(QStringLiteral("PK_DESCON")).AsLargeInt(),
                   {Cds.FieldByName(QStringLiteral("SEQUENCIAL")).Value(), QVariant()});
  Cds.setFiltered(true);
  // The old position may lie beyond the end of the filtered rows, hence the range check.
  if (atual > 0 && atual <= Cds.RecordCount()) Cds.setRecNo(atual);
}

// Fills Novo where the number differs from the snapshot, including rows the filter hides. Numbers
// are compared as text, so a null counts as empty: null against 3 is a change, null against null
// is not.
void TFrmContaBancaria::SaveNewValues() {
  Cds.setFiltered(false);
  for (Cds.First(); !Cds.Eof(); Cds.Next()) {
    auto it = TabTemp.find(Cds.FieldByName(QStringLiteral("PK_DESCON")).AsLargeInt());
    // An account absent from the snapshot has no known old number and is not logged.
    if (it == TabTemp.end()) continue;
    const QVariant atual = Cds.FieldByName(QStringLiteral("SEQUENCIAL")).Value();
    if (atual.toString() != it->Antigo.toString()) it->Novo = atual;
  }
  Cds.setFiltered(true);
}

// Runs in the caller's transaction, so a rollback also removes the log row. An account without a
// number before gives "Old=-> New=3". The statement stored in the SQL column is descriptive text
// and is not executed.
void TFrmContaBancaria::GravaLogSequencial(const QString& antigo, const QString& novo) {
  TFDQuery q(&FDm.Conexao);
  q.setSQL(
      QStringLiteral("INSERT INTO LOG_DB (USUARIO, ACAO, TABELA, LOG, WEB, CPF, CAMINHOARQ, NOMEARQ, SQL) "
                     "VALUES (:USUARIO, 'ALTEROU', 'DESCON', :LOG, 'N', '', :CAMINHO, :NOME, :SQL)"));
  q.ParamByName(QStringLiteral("USUARIO")).setAsString(NomeUsuario);
  q.ParamByName(QStringLiteral("LOG"))
      .setAsString(
          QStringLiteral("Aplicação:: %1  ---[ Campo(s) Alterado(s) ]---  SEQUENCIAL -> Old=%2-> New=%3")
              .arg(QString::fromLatin1(kPrograma), antigo, novo));
  q.ParamByName(QStringLiteral("CAMINHO"))
      .setAsString(QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + u'/') +
                   QString::fromLatin1(kPrograma));
  q.ParamByName(QStringLiteral("NOME")).setAsString(QString::fromLatin1(kPrograma));
  q.ParamByName(QStringLiteral("SQL")).setAsString(QStringLiteral("UPDATE DESCON SET SEQUENCIAL = ") + novo);
  q.ExecSQL();
}

void TFrmContaBancaria::GravaLog() {
  // Both tests are needed. Novo is null for rows that SaveNewValues left alone, while the file
  // synchronisation always fills it, even when the file repeats the stored number (3 and "03" both
  // give "3").
  for (const TSeqLog& l : std::as_const(TabTemp))
    if (!l.Novo.isNull() && l.Novo.toString() != l.Antigo.toString())
      GravaLogSequencial(l.Antigo.toString(), l.Novo.toString());
}

// Ends both the typed or generated numbering and the text-file synchronisation. Writing, logging
// and committing form one unit, so a failure in any of them leaves neither numbers nor log rows
// behind.
void TFrmContaBancaria::BtnConfirmaClick() {
  try {
    if (Cds.State() != TDataSetState::dsBrowse) Cds.Post();
    // A transaction opened by CriarSequencial or SincronizaComArquivo is reused, so their updates
    // are committed here together with the typed changes.
    if (!FDm.Conexao.InTransaction()) FDm.Conexao.StartTransaction();
    // After a text-file synchronisation the updates have already been executed and TabTemp already
    // holds old and new numbers. Reading the grid again would compare it with the wrong data, so
    // that step is skipped once and the flag is reset.
    if (AtualizaComArquivo) {
      AtualizaComArquivo = false;
    } else {
      SaveNewValues();
      // A refused row fails the whole save: nothing is committed or logged.
      if (Cds.ChangeCount() > 0 && Cds.ApplyUpdates(0) > 0)
        throw EDatabaseError(QStringLiteral("Alteração recusada pelo banco de dados."));
    }
    // Logged in the same transaction: only committed numbers are in the log.
    GravaLog();
    FDm.Conexao.Commit();
    FNumeracaoAberta = false;
  } catch (const std::exception&) {
    // What was typed stays in the change log for the next "Gravar"; the
    // numbering lived only in the transaction undone here, so the grid shows
    // the stored numbers again instead of ones that no save would store.
    const bool numerado = FNumeracaoAberta;
    // This clears FNumeracaoAberta, which is why its value is copied beforehand.
    rollback();
    Caixa(QStringLiteral("Erro ao Gravar o Registro!"), TMsgDlgType::mtError, QStringLiteral("Erro"));
    if (numerado) CarregaContas(true);
    return;
  }
  BtnFechar->setEnabled(true);
  Mensagem(QStringLiteral("Salvo com sucesso!"), TMsgDlgType::mtInformation, mbOK);
  CarregaContas(true);
  // What is stored now is the new starting point of the log.
  const QString ent = ENT;
  // Without a new snapshot the next save would compare with the numbers from before this one and
  // log the same changes again.
  SaveOldValues();
  ENT = ent;
}

// The filter panel has no member of its own and is found by its object name, so renaming it in the
// constructor would leave it enabled here. BtnFechar is not in the list and keeps its state.
void TFrmContaBancaria::habilita(bool sim) {
  for (QWidget* w : std::initializer_list<QWidget*>{cbent, findChild<QWidget*>(QStringLiteral("pnlFiltros")),
                                                    Grade, BtnCriarSequencial, btnSeqArquivo, BtnConfirma})
    if (w) w->setEnabled(sim);
}

void TFrmContaBancaria::btnSeqArquivoClick() {
  const QString arquivo = EscolheArquivo ? EscolheArquivo().trimmed() : QString();
  if (arquivo.isEmpty()) return;
  if (!QFileInfo::exists(arquivo)) {
    Aviso(QStringLiteral("Arquivo Inexistente!"), TMsgDlgType::mtWarning);
    return;
  }
  if (Pergunta(QStringLiteral(
                   "Atenção!\nO sequencial das contas serão sincronizados com o sequencial constante no "
                   "arquivo selecionado.\nDeseja continuar?"),
               TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
    return;
  const TAguardeAberto aguarde(this);
  // The extension alone chooses the route, in upper or lower case: "FDB" is opened as a database,
  // and any other file is read as text.
  if (QFileInfo(arquivo).suffix().toUpper() == QStringLiteral("FDB"))
    SincronizaComBase(arquivo);
  else
    SincronizaComArquivo(arquivo);
}

// Returns the key as text so that an empty string can mean "not found". An empty argument throws
// instead, which makes the calling synchronisation roll back.
QString TFrmContaBancaria::LocalizaPkDescon(const QString& balcoTce, const QString& conta) {
  if (balcoTce.isEmpty()) throw EDatabaseError(QStringLiteral("Parâmetro BalcoTCE não informado!"));
  if (conta.isEmpty()) throw EDatabaseError(QStringLiteral("Parâmetro Conta não informado!"));
  // The full account is compared by its digits alone ("12.345-X" is the
  // account 12345): the court's file carries only the digits.
  TFDQuery q(&FDm.Conexao);
  q.setSQL(
      QStringLiteral("SELECT PK_DESCON, CONTAC FROM DESCON WHERE BALCO_TCE = :BALCO ORDER BY PK_DESCON"));
  q.ParamByName(QStringLiteral("BALCO")).setAsString(balcoTce);
  // If several accounts share the code and the digits, the one with the lowest key is taken.
  for (q.Open(); !q.Eof(); q.Next())
    if (digitos(q.Fields(1).AsString()) == conta) return q.Fields(0).AsString();
  return QString();
}

void TFrmContaBancaria::SincronizaComArquivo(const QString& arquivo) {
  QFile f(arquivo);
  QStringList linhas;
  if (f.open(QIODevice::ReadOnly)) {
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Latin1);
    while (!in.atEnd()) linhas << in.readLine();
  }
  // A file that cannot be opened and an empty one both end here, before anything is changed.
  if (linhas.isEmpty()) {
    Aviso(QStringLiteral(
              "Erro ao processar o arquivo!\n\nVerifique se o arquivo selecionar corresponde ao baixado no "
              "portal do SIGA."),
          TMsgDlgType::mtWarning);
    return;
  }
  const QList<TContaArquivoTCE> contas = LeArquivoContasTCE(linhas);
  if (contas.isEmpty()) {
    Aviso(QStringLiteral("Nenhuma Conta Carregada!"), TMsgDlgType::mtWarning);
    return;
  }
  // Returns the entity choice to all, since the file is not limited to one entity; the reload
  // after saving then shows every entity.
  cbent->setCurrentIndex(0);
  habilita(false);
  AtualizaComArquivo = true;
  // The snapshot is replaced by entries for the accounts found in the file, so GravaLog reports
  // this synchronisation and nothing else.
  TabTemp.clear();
  try {
    if (!FDm.Conexao.InTransaction()) FDm.Conexao.StartTransaction();
    for (const TContaArquivoTCE& c : contas) {
      if (c.Sec == QStringLiteral("00") || c.Conta.isEmpty()) continue;
      const QString pk = LocalizaPkDescon(c.ContaTCE.trimmed(), c.Conta.trimmed());
      // An account of the file that DESCON does not have is passed over without stopping the rest.
      if (pk.isEmpty()) continue;
      TFDQuery q(&FDm.Conexao);
      q.setSQL(QStringLiteral("SELECT SEQUENCIAL FROM DESCON WHERE PK_DESCON = :PK"));
      q.ParamByName(QStringLiteral("PK")).setAsLargeInt(pk.toLongLong());
      q.Open();
      const QVariant antigo = q.Fields(0).Value();
      q.Close();
      // The log of the synchronisation: the number before and the one of the file.
      TabTemp.insert(pk.toLongLong(), {antigo, c.Sec.toInt()});
      TFDQuery u(&FDm.Conexao);
      u.setSQL(QStringLiteral("UPDATE DESCON SET SEQUENCIAL = :S WHERE PK_DESCON = :PK"));
      u.ParamByName(QStringLiteral("S")).setAsInteger(c.Sec.toInt());
      u.ParamByName(QStringLiteral("PK")).setAsLargeInt(pk.toLongLong());
      u.ExecSQL();
      QCoreApplication::processEvents();
    }
  } catch (const std::exception& e) {
    habilita(true);
    // Must be reset on failure. If it stayed set, the next "Gravar" would skip the typed changes,
    // believing them already written.
    AtualizaComArquivo = false;
    rollback();
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    Aviso(db ? db->Message() : QString::fromUtf8(e.what()), TMsgDlgType::mtError);
    return;
  }
  habilita(true);
  // Saves without a further click: it logs from TabTemp and commits the updates made above.
  BtnConfirmaClick();
}

// Copies the numbers from another database for accounts with the same BALCO_TCE and CONTA. Unlike
// the text-file route, it compares CONTA exactly as stored, does not use TabTemp and commits here
// instead of through BtnConfirmaClick.
void TFrmContaBancaria::SincronizaComBase(const QString& arquivo) {
  // The other exercise's database through the main data module's spare
  // connection (connecting it prepares the main connection again).
  TFDConnection& outra = FDm.ConectaBase;
  try {
    outra.Close();
    outra.Params.Database = arquivo;
    outra.Open();
  } catch (const std::exception&) {
    Mensagem(QStringLiteral(
                 "Erro ao Conectar com o arquivo de banco de dados!\nFeche a Aplicação e tente novamente!"),
             TMsgDlgType::mtInformation, mbOK);
    return;
  }
  // Closes the other database on every way out from here, including early returns and exceptions.
  // The query on it sits in an inner block and is destroyed earlier.
  struct Desliga {
    TFDConnection& c;
    ~Desliga() { c.Close(); }
  } desliga{outra};
  const QString ent = entidadeEscolhida();
  const QString sql = QStringLiteral("SELECT SEQUENCIAL, PK_DESCON, BALCO_TCE, CONTA FROM DESCON") +
                      (ent.isEmpty() ? QString() : QStringLiteral(" WHERE EMPRESA = :EMPRESA"));
  // If the other database repeats a key, the row read last replaces the earlier ones, and the
  // query sets no order.
  QHash<QString, QVariant> externos;  // BALCO_TCE|CONTA -> number
  {
    TFDQuery sdsDesconExterna(&outra);
    sdsDesconExterna.Name = QStringLiteral("sdsDesconExterna");
    sdsDesconExterna.setSQL(sql);
    if (!ent.isEmpty()) sdsDesconExterna.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent.toInt());
    for (sdsDesconExterna.Open(); !sdsDesconExterna.Eof(); sdsDesconExterna.Next())
      externos.insert(sdsDesconExterna.Fields(2).AsString() + u'|' + sdsDesconExterna.Fields(3).AsString(),
                      sdsDesconExterna.Fields(0).Value());
  }
  if (externos.isEmpty()) return;
  FDm.garanteConexao();
  TCdsTdm& corrente = FDm.cdsDESCONCorrente;
  corrente.Close();
  corrente.setCommandText(sql);
  if (!ent.isEmpty()) corrente.Params.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(ent.toInt());
  corrente.Open();
  if (corrente.IsEmpty()) {
    corrente.Close();
    return;
  }
  // Marks the key for locating the row in the generated UPDATE. It is set after opening, when the
  // fields are available.
  corrente.FieldByName(QStringLiteral("PK_DESCON")).setProviderFlags(pfInUpdate | pfInWhere | pfInKey);
  for (corrente.First(); !corrente.Eof(); corrente.Next()) {
    const auto it = externos.constFind(corrente.FieldByName(QStringLiteral("BALCO_TCE")).AsString() + u'|' +
                                       corrente.FieldByName(QStringLiteral("CONTA")).AsString());
    // Accounts the other database does not have keep their number.
    if (it == externos.constEnd()) continue;
    // Equal numbers are not edited, so they produce neither an update nor a log row.
    if (corrente.FieldByName(QStringLiteral("SEQUENCIAL")).Value().toString() == it->toString()) continue;
    corrente.Edit();
    corrente.FieldByName(QStringLiteral("SEQUENCIAL")).setValue(*it);
    corrente.Post();
  }
  try {
    // The changes so far exist only in the client dataset. They are applied in one transaction,
    // and a single refused row makes the catch below undo the whole set.
    if (!FDm.Conexao.InTransaction()) FDm.Conexao.StartTransaction();
    // Every account the provider writes gets its row in the change log.
    if (FDm.AplicaDESCONCorrente(-1) > 0)
      throw EDatabaseError(QStringLiteral("Alteração recusada pelo banco de dados."));
    FDm.Conexao.Commit();
  } catch (const std::exception&) {
    rollback();
    corrente.Close();
    Caixa(QStringLiteral("Erro ao Gravar o Registro!"), TMsgDlgType::mtError, QStringLiteral("Erro"));
    CarregaContas(true);
    return;
  }
  corrente.Close();
  BtnFechar->setEnabled(true);
  Mensagem(QStringLiteral("Salvo com sucesso!"), TMsgDlgType::mtInformation, mbOK);
  CarregaContas(true);
}
