/*
 * Relates local codes to the codes of a court table read from an XML file, first as a common base
 * window and then for revenues. On the first show, carregaTabela fills FNomes with the court codes
 * and names, and only then is the local data opened. FNomes and FTemTabela drive the colours, the
 * name at the foot and the warning at each post. F3 opens a panel listing the court table, and a
 * double click there copies a code into the current line. A derived window supplies the file and
 * the cut of the local code, and must call montaGrade before montaPesquisa.
 */
#include "siga/codes/TFrmReceitaTCE.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "core/data/Tdm.h"
#include "core/services/TrataErroBanco.h"
#include "siga/codes/TFrmProjAtivTCE.h"
#include "siga/codes/TImportaXLS.h"

namespace {

QString semPontos(const QString& s) {
  QString t = s;
  return t.remove(u'.').trimmed();
}

}  // namespace

QString MensagemTabelaAusente() {
  return QStringLiteral(
      "Arquivo XML não encontrado, faça o Download do Módulo:\r\rArquivos Auxiliares (Tabdef)\r\r"
      "Instale a Atualização ");
}

TJanelaRelacaoTCE::TJanelaRelacaoTCE(Tdm& dados, const QString& nome, const QString& titulo, TConfig config,
                                     QWidget* parent)
    : TJanelaCodigos(dados, nome, QString(), titulo, parent), FConfig(std::move(config)) {
  setAttribute(Qt::WA_DeleteOnClose);
  CDSXML.Name = QStringLiteral("CDSXML");
  ProibeInclusao(Cds);
  LigaTrataErroBanco(Cds);
  AplicaAposGravar(Cds);
  // Runs before the row is stored, so the mark below is saved together with the code. The warning
  // does not stop the post, and with no court table loaded it is not given at all.
  Cds.BeforePost = [this](TClientDataSet& c) {
    TField& f = c.FieldByName(QStringLiteral("COD_TCE"));
    const QString codigo = semPontos(f.AsString());
    // The court code is checked but stored even when the court does not know it.
    if ((!codigo.isEmpty() || FConfig.AvisaVazio) && FTemTabela && !FNomes.contains(codigo))
      Caixa(FConfig.AvisoInexistente, TMsgDlgType::mtWarning, QStringLiteral("Aviso!"));
    if (FConfig.MarcaRelacao) {
      TField& m = c.FieldByName(QStringLiteral("CORRELACIONADO"));
      // The mark follows the code: clearing COD_TCE, or leaving just dots and blanks in it, sets
      // the mark back to null. A code the court table does not know is still marked "S".
      if (codigo.isEmpty())
        m.Clear();
      else
        m.setAsString(QStringLiteral("S"));
    }
  };
}

// Needs Grade and Modelo to be in place, and must run before the first show, since carregaTabela
// reloads ModeloXML. It also creates PnTipo, so a derived window can add its own fields to the
// panel only after this call.
void TJanelaRelacaoTCE::montaPesquisa(QList<TColunaGrade> colunas) {
  auto* legenda = new QHBoxLayout;
  pnlErro = new QWidget(this);
  pnlErro->setObjectName(QStringLiteral("pnlErro"));
  pnlErro->setFixedSize(24, 14);
  pnlErro->setAutoFillBackground(true);
  QPalette p = pnlErro->palette();
  p.setColor(QPalette::Window, QColor(255, 128, 128));
  pnlErro->setPalette(p);
  legenda->addWidget(pnlErro);
  Corpo->insertLayout(Corpo->count() - 1, legenda);
  auto* rodape = new QHBoxLayout;
  rodape->addWidget(new QLabel(QStringLiteral("TCM - BA: "), this));
  lblTitulo2 = new QLabel(this);
  lblTitulo2->setObjectName(QStringLiteral("lblTitulo2"));
  rodape->addWidget(lblTitulo2, 1);
  Corpo->addLayout(rodape);

  PnTipo = new QWidget(this);
  PnTipo->setObjectName(QStringLiteral("PnTipo"));
  auto* v = new QVBoxLayout(PnTipo);
  // The model is built over CDSXML while that is still closed; carregaTabela opens it later and
  // calls Recarrega to bring the rows in.
  ModeloXML = new TModeloGrade(CDSXML, std::move(colunas), this);
  gridpesquisa = CriaGrade(PnTipo, QStringLiteral("gridpesquisa"), *ModeloXML);
  gridpesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridpesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
  ModeloXML->CorFundo = [this](int linha, int) {
    if (gridpesquisa->currentIndex().isValid() && gridpesquisa->currentIndex().row() == linha)
      return QColor(247, 222, 156);
    return linha % 2 == 0 ? QColor(239, 239, 230) : QColor(247, 247, 239);
  };
  v->addWidget(gridpesquisa, 1);
  BtnFec = new QPushButton(QStringLiteral("Fechar"), PnTipo);
  BtnFec->setObjectName(QStringLiteral("BtnFec"));
  v->addWidget(BtnFec);
  Corpo->addWidget(PnTipo, 1);
  PnTipo->hide();
  connect(BtnFec, &QPushButton::clicked, this, &TJanelaRelacaoTCE::BtnFecClick);
  connect(gridpesquisa, &QTableView::doubleClicked, this, &TJanelaRelacaoTCE::gridpesquisaDblClick);
  connect(Grade, &QTableView::clicked, this, &TJanelaRelacaoTCE::DBGCellClick);
  // F3 and the refusal of other characters depend on this filter, as eventFilter acts on keys sent
  // to Grade.
  Grade->installEventFilter(this);

  Modelo->CorFundo = [this](int linha, int coluna) {
    // The current row wins over the mark of an unknown code, so that mark is hidden while the row
    // is current.
    if (Grade->currentIndex().isValid() && Grade->currentIndex().row() == linha) return QColor(247, 222, 156);
    if (coluna == 0) {
      const QString c = semPontos(Modelo->Texto(linha, QStringLiteral("COD_TCE")));
      // The colour is taken from pnlErro, so the legend and the marked cells cannot differ. An
      // empty code is not marked, nor is any code while no table is loaded.
      if (FTemTabela && !c.isEmpty() && !FNomes.contains(c))
        return pnlErro->palette().color(QPalette::Window);
      return palette().color(QPalette::Base);
    }
    return linha % 2 == 0 ? QColor(234, 244, 234) : palette().color(QPalette::Base);
  };
  // The line that still needs a court code: its local code is not a court code.
  Modelo->CorTexto = [this](int linha, int) {
    if (!FTemTabela) return QColor(Qt::black);
    // The test looks at the local code alone, cut by CodigoLocalComparado, so the text colour does
    // not depend on what COD_TCE holds.
    const QString local = CodigoLocalComparado(semPontos(Modelo->Texto(linha, FConfig.CampoLocal)));
    return FNomes.contains(local) ? QColor(Qt::black) : QColor(Qt::red);
  };
  BtnSair = botao(QStringLiteral("BtnSair"), QStringLiteral("Sair (Esc)"));
  connect(BtnSair, &QPushButton::clicked, this, &TJanelaRelacaoTCE::BtnSairClick);
}

void TJanelaRelacaoTCE::showEvent(QShowEvent* e) {
  TJanelaCodigos::showEvent(e);
  // Loading waits for the first show because carregaTabela calls ArquivoTabela of the derived
  // class, which the base constructor could not reach. Later shows keep the data and the court
  // table as they are.
  if (!FMostrado) {
    FMostrado = true;
    FormShow();
  }
}

void TJanelaRelacaoTCE::carregaTabela() {
  // The old state is cleared first and FTemTabela is set only after the whole table was read, so a
  // load that fails midway leaves the checks and colours switched off.
  FNomes.clear();
  FTemTabela = false;
  CDSXML.Close();
  const QString arquivo = ArquivoTabela();
  if (!arquivo.isEmpty()) {
    CDSXML.FileName = arquivo;
    CDSXML.Open();
    // The derived window may adjust the opened table here, before it is sorted and its codes are
    // collected.
    PreparaTabela(CDSXML);
    CDSXML.setIndexFieldNames(FConfig.CampoTCE);
    for (CDSXML.First(); !CDSXML.Eof(); CDSXML.Next())
      FNomes.insert(semPontos(CDSXML.FieldByName(FConfig.CampoTCE).AsString()),
                    CDSXML.FieldByName(QStringLiteral("NOME")).AsString());
    // The loop leaves the cursor past the last row; this brings it back to the start for the
    // search grid.
    CDSXML.First();
    FTemTabela = true;
  } else {
    Caixa(MensagemTabelaAusente(), TMsgDlgType::mtWarning, QStringLiteral("ATENÇÃO"));
  }
  ModeloXML->Recarrega();
}

void TJanelaRelacaoTCE::FormShow() {
  // The court table comes first, so that the rows are coloured against the new codes as soon as
  // they are read.
  carregaTabela();
  reabre();
}

int TJanelaRelacaoTCE::ExercicioCliente() const {
  // An empty or non-numeric MEXER turns into 0, and the year then comes from DMExercicio.
  const int ano = FDm.CampoCliente(QStringLiteral("MEXER")).toInt();
  return ano != 0 ? ano : FDm.DMExercicio.toInt();
}

// Gives an empty text for an unknown code, which clears the name at the foot of the window.
QString TJanelaRelacaoTCE::NomeTCE(const QString& codigo) const { return FNomes.value(semPontos(codigo)); }
bool TJanelaRelacaoTCE::ExisteNaTabela(const QString& codigo) const {
  return FNomes.contains(semPontos(codigo));
}

void TJanelaRelacaoTCE::BtnSairClick() {
  if (Cds.Active()) {
    // The open edit is cancelled before the pending updates, so neither a half-typed code nor a
    // refused row is kept on leaving.
    if (Cds.State() != TDataSetState::dsBrowse) Cds.Cancel();
    Cds.CancelUpdates();
  }
  close();
}

void TJanelaRelacaoTCE::BtnFecClick() { PnTipo->hide(); }

void TJanelaRelacaoTCE::DBGCellClick() {
  const int linha = Grade->currentIndex().row();
  lblTitulo2->setText(NomeTCE(Modelo->Texto(linha, QStringLiteral("COD_TCE"))));
  // The current row is coloured across all its columns, so the whole viewport is repainted and not
  // just the cells whose selection changed.
  Grade->viewport()->update();
}

void TJanelaRelacaoTCE::AlternaPesquisa() {
  if (PnTipo->isVisible()) {
    PnTipo->hide();
    return;
  }
  PnTipo->show();
  // Starting on the first row gives gridpesquisaDblClick a valid current row; an empty court table
  // has none to select.
  if (ModeloXML->rowCount() > 0) gridpesquisa->setCurrentIndex(ModeloXML->index(0, 0));
}

void TJanelaRelacaoTCE::gridpesquisaDblClick() {
  const QModelIndex atual = gridpesquisa->currentIndex();
  // With no current line in the main grid the code goes to its first line. If either grid has no
  // row to work with, nothing is written.
  const int linha = Grade->currentIndex().isValid() ? Grade->currentIndex().row() : 0;
  if (!atual.isValid() || Modelo->rowCount() == 0) return;
  // The code is written through the model, like a typed edit, in the form the court table holds
  // it; dots do no harm to the later checks, which remove them.
  Modelo->setData(Modelo->index(linha, Modelo->ColunaDoCampo(QStringLiteral("COD_TCE"))),
                  ModeloXML->Texto(atual.row(), FConfig.CampoTCE), Qt::EditRole);
}

bool TJanelaRelacaoTCE::eventFilter(QObject* alvo, QEvent* evento) {
  if (alvo == Grade && evento->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(evento);
    if (k->key() == Qt::Key_F3) {
      AlternaPesquisa();
      return true;
    }
    // Only digits and the editing keys reach the grid.
    if (!TeclaDeCodigo(*k) && !k->text().isEmpty() && k->text()[0].isPrint()) return true;
  }
  return TJanelaCodigos::eventFilter(alvo, evento);
}

TFrmReceitaTCE::TFrmReceitaTCE(Tdm& dados, QWidget* parent)
    : TJanelaRelacaoTCE(
          dados, QStringLiteral("FrmReceitaTCE"), QStringLiteral("  RELACIONAMENTO DE RECEITAS KALO X TCE"),
          {QStringLiteral("CODRE"), QStringLiteral("RECEITA"),
           QStringLiteral("Este número de Receita não existe no Plano de Receita do TCE."), false, true},
          parent) {
  edPesquisa = new QLineEdit(this);
  edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
  edPesquisa->setToolTip(QStringLiteral("Digite o Código ou Descrição para Localizar"));
  Corpo->addWidget(edPesquisa);
  // All columns are selected because BeforePost also writes CORRELACIONADO when the configuration
  // asks for it, and the grid has no column for that field.
  Sql.setSQL(QStringLiteral("select * from rectab order by codre"));
  montaGrade(QStringLiteral("CdsCatec"), QStringLiteral("DBG"),
             {{QStringLiteral("COD_TCE"), QStringLiteral("Receita TCE (F3)"), 120, true, {}, true},
              {QStringLiteral("CODRE"), QStringLiteral("Receita KALO"), 120},
              {QStringLiteral("NOMRE"), QStringLiteral("Descrição"), 400},
              {QStringLiteral("NIVEL"), QStringLiteral("Nível"), 50}});
  somenteLeitura({QStringLiteral("CODRE"), QStringLiteral("NOMRE"), QStringLiteral("NIVEL")},
                 QStringLiteral("CODRE"));
  auto* nota =
      new QLabel(QStringLiteral("Receita TCE Inexistente na Tabela do TCE     Linha em Vermelho: Preencha a "
                                "Receita TCE. A Receita KALO não existe na lista de Especificação de Receita "
                                "do TCE."),
                 this);
  nota->setWordWrap(true);
  Corpo->insertWidget(Corpo->count() - 1, nota);
  montaPesquisa({{QStringLiteral("RECEITA"), QStringLiteral("Receita TCE"), 120},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 400},
                 {QStringLiteral("INFORMADA"), QStringLiteral("Recebe Lançto?"), 90}});
  EdFiltro = new QLineEdit(PnTipo);
  EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
  EdFiltro->setToolTip(QStringLiteral("Filtrar Código da Receita"));
  static_cast<QVBoxLayout*>(PnTipo->layout())->insertWidget(0, EdFiltro);
  // The search takes the typed text as it is: quotes and "%" are plain characters.
  Cds.OnFilterRecord = [this](TClientDataSet& c, bool& aceita) {
    const QString t = edPesquisa->text();
    // A row stays if its code starts with the text or its description contains it, the latter
    // without regard to case. "11" thus finds codes beginning with 11 and also descriptions with
    // 11 anywhere in them.
    aceita = c.FieldByName(QStringLiteral("CODRE")).AsString().startsWith(t) ||
             c.FieldByName(QStringLiteral("NOMRE")).AsString().toUpper().contains(t.toUpper());
  };
  connect(edPesquisa, &QLineEdit::textChanged, this, &TFrmReceitaTCE::edPesquisaChange);
  connect(EdFiltro, &QLineEdit::textChanged, this, &TFrmReceitaTCE::EdFiltroChange);
  resize(900, 560);
}

QString TFrmReceitaTCE::ArquivoTabela() {
  // CodigoLocalComparado reads this year, so it must be set before the rows are coloured;
  // carregaTabela sees to that by calling here first.
  Exercicio = ExercicioCliente();
  const QString pasta = FDm.Ambiente().CaminhoBase(QStringLiteral("TD"));
  // The newest table not later than the exercise wins: for 2024 the files of 2024, 2023, 2022,
  // 2021 and 2020 are tried in that order.
  for (int ano = Exercicio; ano >= Exercicio - 4; --ano) {
    const QString arquivo = pasta + QStringLiteral("BA_RECEITAS_%1.XML").arg(ano);
    if (QFileInfo::exists(arquivo)) return arquivo;
  }
  // The table the reference-table tool writes for the exercise, however far
  // back its year lies.
  const QString escrita = pasta + TImportaXLS::Arquivos(TImportaXLS::TTabela::Receitas, Exercicio).value(0);
  // An empty result makes carregaTabela show the missing-table message and leave the checks off.
  return QFileInfo::exists(escrita) ? escrita : QString();
}

QString TFrmReceitaTCE::CodigoLocalComparado(const QString& codigo) const {
  // Local codes are compared by their first 8 characters up to 2018 and by their first 12 from
  // 2019 on. A shorter code is used whole.
  return codigo.left(Exercicio < 2019 ? 8 : 12);
}

void TFrmReceitaTCE::edPesquisaChange() {
  // A text of blanks alone switches the filter off. Resync comes before Recarrega, so the grid is
  // reloaded from the newly filtered rows.
  Cds.setFiltered(!edPesquisa->text().trimmed().isEmpty());
  Cds.Resync();
  Modelo->Recarrega();
}

// Hides no rows: it moves to the first court code that starts with the typed text. The table is
// sorted by that code, so this is the lowest match; without a match the current row stays.
void TFrmReceitaTCE::EdFiltroChange() {
  const QString t = EdFiltro->text();
  if (t.trimmed().isEmpty()) return;
  for (int i = 0; i < ModeloXML->rowCount(); ++i)
    if (ModeloXML->Texto(i, QStringLiteral("RECEITA")).startsWith(t, Qt::CaseInsensitive)) {
      gridpesquisa->setCurrentIndex(ModeloXML->index(i, 0));
      return;
    }
}
