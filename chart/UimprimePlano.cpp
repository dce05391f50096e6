// Chart print: see UimprimePlano.h.
#include "chart/UimprimePlano.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <algorithm>

// The print-log window first: its constructor names a parameter "dm".
#include "core/reporting/TfrmLogImp.h"

#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/reporting/ImprimeRelatorio.h"
#include "core/services/FuncoesSistema.h"
#include "core/ui/TDBEdit.h"

namespace {

// Reads chart accounts into an in-memory pipeline, lays out a grouped report over them and hands
// it to the shared output routine. The window gathers a class and a code prefix; each press of its
// print button builds a new TImprimePlano, calls Carrega to fill FDados, then Imprime, which
// rewinds the rows, builds the layout through Relatorio and prints. Carrega has to run before
// Imprime, because Relatorio just attaches FDados to the layout and queries nothing. NomeGrupo and
// AplicaMascara are pure helpers that supply the derived columns while Carrega copies the rows.
const QStringList kCampos = {
    "BALCO", "BALCO_DETALHE", "TITCO",  "TIPO",      "IDENTIFICADOR_SUP_FINAN", "GRUPO",
    "D_C",   "ESPECIFIC",     "AGRUPO", "NOMEGRUPO", "BALCO_MASCARA",           "DETALHE_MASCARA"};

}  // namespace

// Indexes the table by the digit's distance from '1', so "1" reads entry 0, ATIVO, and "8" reads
// entry 7, CONTROLES CREDORES.
QString TImprimePlano::NomeGrupo(const QString& agrupo) {
  static const char* const kNomes[] = {"ATIVO",
                                       "PASSIVO",
                                       "VARIAÇÕES PATRIMONIAIS DIMINUTIVAS",
                                       "VARIAÇÕES PATRIMONIAIS AUMENTATIVAS",
                                       "ORÇAMENTÁRIO - PLANEJAMENTO INICIAL",
                                       "ORÇAMENTÁRIO - CONTROLE DA EXECUÇÃO",
                                       "CONTROLES DEVEDORES",
                                       "CONTROLES CREDORES"};
  // Anything but a single character from 1 to 8 gives an empty name. This also keeps the index
  // inside the table, so a ninth entry would need the upper bound moved with it.
  if (agrupo.size() != 1 || agrupo[0] < u'1' || agrupo[0] > u'8') return {};
  return QString::fromUtf8(kNomes[agrupo[0].unicode() - u'1']);
}

// Walks the mask and the code side by side: a 9 or 0 takes the next code character, other marks
// are copied as separators. With "!9.9.9.9.9.99.99.99.99;0;_" the code 111110100 becomes
// 1.1.1.1.1.01.00.
QString TImprimePlano::AplicaMascara(const QString& codigo, const QString& mascara) {
  if (mascara.isEmpty() || codigo.isEmpty()) return codigo;
  // Only the part before the first semicolon is the picture; what follows are mask options that
  // must not be printed.
  const QString corpo = mascara.section(u';', 0, 0);
  QString r;
  int i = 0;
  for (QChar m : corpo) {
    if (m == u'!') continue;
    if (m == u'9' || m == u'0') {
      if (i >= codigo.size()) break;
      r += codigo[i++];
    } else {
      // A separator is written only while code characters remain, so a short code does not end in
      // a dot: 11 becomes 1.1.
      if (i >= codigo.size()) break;
      r += m;
    }
  }
  // Code characters beyond the end of the mask are appended unformatted, so a code longer than the
  // mask loses nothing.
  return r + codigo.mid(i);
}

// Takes the first row the filter selects; with no row the five texts stay empty. The filter is
// joined directly to the table name, so it has to start with a space.
TImprimePlano::Cabecalho TImprimePlano::LeCabecalho(TFDConnection& conexao, const QString& filtroDB) {
  Cabecalho cab;
  TFDQuery q(&conexao, TFDQuery::Kind::Released);
  q.Open(QStringLiteral("SELECT * FROM CADCLI") + filtroDB);
  if (!q.Eof()) {
    // Looks the column up by name and yields an empty text when it is absent, so older table
    // layouts still give a header.
    auto campo = [&q](const char* nome) {
      TFDField* f = q.FindField(QString::fromLatin1(nome));
      return f ? f->AsString().trimmed() : QString();
    };
    cab = {campo("CLNT1"), campo("ENDERE"), campo("CGC"), campo("MEXER"), campo("RODAPE")};
  }
  q.Close();
  return cab;
}

// Builds one select for the accounts and, when FVoded is set, three more for the details, then
// sorts the rows in memory and adds the derived columns before loading FDados.
void TImprimePlano::Carrega(const QString& classe, const QString& prefixo) {
  // The same conditions follow each select of the union, each with its own
  // bound values.
  int n = 0;
  QVariantMap valores;
  // Call this once per select: n numbers the parameters, so no two branches share a name. For
  // class 1 and prefix 11 the first call binds CLASSE0 to 1% and PREFIXO0 to 11%, the second
  // CLASSE1 and PREFIXO1 to the same values. With neither filter it returns an empty text.
  auto condicoes = [&]() {
    QStringList c;
    if (!classe.isEmpty()) {
      const QString p = QStringLiteral("CLASSE%1").arg(n);
      c << QStringLiteral("CONPLA_TCE.BALCO LIKE :") + p;
      valores.insert(p, classe.left(1) + u'%');
    }
    if (!prefixo.isEmpty()) {
      const QString p = QStringLiteral("PREFIXO%1").arg(n);
      c << QStringLiteral("CONPLA_TCE.BALCO LIKE :") + p;
      valores.insert(p, prefixo + u'%');
    }
    ++n;
    return c.isEmpty() ? QString() : QStringLiteral(" WHERE ") + c.join(QStringLiteral(" AND "));
  };
  // Adds a fixed condition to a clause that may be empty, opening it with WHERE in that case and
  // with AND otherwise.
  auto juntaE = [](const QString& onde, const char* junta) {
    return onde.isEmpty() ? QStringLiteral(" WHERE ") + QLatin1String(junta)
                          : onde + QStringLiteral(" AND ") + QLatin1String(junta);
  };
  // Shared by the selects because a UNION needs the same number of columns, in compatible types,
  // from each branch.
  const QString colunasConta = QStringLiteral(
      "CONPLA_TCE.D_C, CONPLA_TCE.IDENTIFICADOR_SUP_FINAN, CONPLA_TCE.GRUPO, CONPLA_TCE.TIPO, "
      "CONPLA_TCE.ESPECIFIC");
  // The empty BALCO_DETALHE marks the row as the account itself; the sort and the print handler
  // both rely on it to tell accounts from details.
  QString sql = QStringLiteral(
                    "SELECT DISTINCT CONPLA_TCE.BALCO, CAST('' AS VARCHAR(30)) BALCO_DETALHE, "
                    "CAST(SUBSTRING(CONPLA_TCE.TITCO FROM 1 FOR 100) AS VARCHAR(100)) TITCO, ") +
                colunasConta + QStringLiteral(" FROM CONPLA_TCE") + condicoes();
  if (FVoded) {
    // The detail code is padded on the left and cut to six characters: EMPRESA 12 with a null
    // SEQUENCIAL gives 000120. Without COALESCE the null would make the whole code null.
    sql += QStringLiteral(
               " UNION SELECT DISTINCT CONPLA_TCE.BALCO, CAST(RIGHT('000000' || DESCON.EMPRESA || "
               "COALESCE(DESCON.SEQUENCIAL,0), 6) AS VARCHAR(30)), CAST(SUBSTRING(DESCON.NOME_COMPLETO FROM "
               "1 FOR "
               "100) AS VARCHAR(100)), ") +
           colunasConta +
           QStringLiteral(" FROM DESCON INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=DESCON.BALCO_TCE") +
           condicoes();
    sql += QStringLiteral(
               " UNION SELECT DISTINCT CONPLA_TCE.BALCO, CAST(RIGHT('000000' || EXTRA.EMPRESA || "
               "EXTRA.EXTRA, 6) AS "
               "VARCHAR(30)), CAST(SUBSTRING(EXTRA.DESCRICAO FROM 1 FOR 100) AS VARCHAR(100)), ") +
           colunasConta +
           QStringLiteral(" FROM EXTRA INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=EXTRA.BALCO_TCE") +
           condicoes();
    // Creditors are reached through the entries in CONDIA_TCE, so one appears under an account
    // only if an entry links them. DISTINCT folds repeated entries into one row.
    sql +=
        QStringLiteral(
            " UNION SELECT DISTINCT CONPLA_TCE.BALCO, CAST(RIGHT('000000' || DS.CODIF, 6) AS VARCHAR(30)), "
            "CAST(SUBSTRING(DS.NOME FROM 1 FOR 100) AS VARCHAR(100)), ") +
        colunasConta +
        QStringLiteral(
            " FROM CONDIA_TCE INNER JOIN CONPLA_TCE ON CONPLA_TCE.BALCO=CONDIA_TCE.BALCO "
            "INNER JOIN DESFOR DS ON DS.AUDESP_TIPO=CONDIA_TCE.FORN_TIPO AND "
            "DS.AUDESP_NUMERO=CONDIA_TCE.FORN_IDENT") +
        juntaE(condicoes(), "CONPLA_TCE.ESPECIFIC CONTAINING 'CREDOR'");
  }
  TFDQuery q(&FConexao);
  q.setSQL(sql);
  for (auto it = valores.cbegin(); it != valores.cend(); ++it) q.ParamByName(it.key()).setValue(it.value());
  q.Open();
  QList<QVariantList> linhas;
  for (; !q.Eof(); q.Next()) {
    QVariantList l;
    for (int i = 0; i < 8; ++i) l << q.Fields(i).AsString().trimmed();
    const QString agrupo = l[0].toString().left(1);
    // Derived cells for the group break, its heading and the two masked codes. The detail 000120
    // prints as 00.0120; an empty detail stays empty, since AplicaMascara returns it unchanged.
    l << agrupo << NomeGrupo(agrupo) << AplicaMascara(l[0].toString(), FMascara)
      << AplicaMascara(l[1].toString(), QStringLiteral("!99.9999;0;_"));
    linhas << l;
  }
  q.Close();
  // The query has no ORDER BY, so the order is made here. An empty detail code sorts before any
  // other, which puts each account ahead of its details, and equal first digits end up together,
  // as the report's group break needs.
  std::sort(linhas.begin(), linhas.end(), [](const QVariantList& a, const QVariantList& b) {
    return std::pair(a[0].toString(), a[1].toString()) < std::pair(b[0].toString(), b[1].toString());
  });
  FDados.setFields(kCampos);
  for (const QVariantList& l : linhas) FDados.appendRow(l);
}

// Composes the layout in a local report and copies it to FRelatorio. The returned reference and
// the attached FDados belong to this object, which must outlive the printing.
TReport& TImprimePlano::Relatorio(const Cabecalho& cab) {
  TReport r;
  r.Name = QStringLiteral("ppReport1");
  r.Title = QStringLiteral("PLANO DE CONTAS");
  r.Page.Orientation = TPageOrientation::Landscape;
  // Read after the orientation is set, because the rules, the page number, the last column and the
  // footer are sized from it.
  const double largura = r.Page.printableWidth();
  TReportBand& cabeca = r.PageHeader;
  cabeca.Height = 30;
  cabeca.add(TReportElement::label("lblNome", cab.CLNT1, 0, 0, 200, 5)).Font.Bold = true;
  cabeca.add(TReportElement::label("lblEndereco", cab.ENDERE, 0, 5, 200));
  cabeca.add(TReportElement::label("lblCNPJ", cab.CGC, 0, 9, 100));
  cabeca.add(TReportElement::label("lblExercicio", QStringLiteral("Exercício: ") + cab.MEXER, 0, 13, 60));
  cabeca.add(TReportElement::label("lblTitulo", QStringLiteral("PLANO DE CONTAS"), 100, 13, 80, 5))
      .Font.Bold = true;
  TReportElement pag = TReportElement::systemVariable("lblPagina", TSystemVariable::PageNo, largura - 30, 0,
                                                      30, TTextAlign::Right);
  pag.Text = QStringLiteral("pag ");
  cabeca.add(pag);
  cabeca.add(TReportElement::line("linha1", 19, largura));
  // Left positions of the captions. The detail fields below repeat these offsets, so a moved
  // column has to be changed in both places.
  const std::pair<const char*, double> colunas[] = {{"CONTA", 0},
                                                    {"TITULO", 60},
                                                    {"TIPO", 196},
                                                    {"ISF", 206},
                                                    {"GR", 214},
                                                    {"D_C", 222},
                                                    {"ESPECIFICAÇÃO (CONTA CORRENTE)", 230}};
  // The caption starting with E takes the rest of the page width; those from 196 on get 10, TITULO
  // 130 and CONTA 40.
  for (const auto& [texto, esquerda] : colunas)
    cabeca.add(TReportElement::label(QStringLiteral("col") + QString::number(esquerda),
                                     QString::fromUtf8(texto), esquerda, 21,
                                     texto[0] == 'E' ? largura - esquerda
                                                     : (esquerda >= 196  ? 10
                                                        : esquerda == 60 ? 130
                                                                         : 40)));
  cabeca.add(TReportElement::line("linha2", 26, largura));

  // A change of AGRUPO starts a new page, so unsorted rows would break a class into several
  // groups.
  TReportGroup& g = r.addGroup(QStringLiteral("AGRUPO"), QStringLiteral("AGRUPO"));
  g.NewPage = true;
  g.Header.Height = 6;
  g.Header.add(TReportElement::dbText("NOMEGRUPO", "NOMEGRUPO", 0, 1, 150, 5)).Font.Bold = true;

  TReportBand& d = r.Detail;
  d.Height = 4.5;
  d.Stretch = true;
  d.add(TReportElement::dbText("BALCO", "BALCO_MASCARA", 0, 0, 34));
  d.add(TReportElement::dbText("BALCO_DETALHE", "DETALHE_MASCARA", 34, 0, 20));
  TReportElement& titulo = d.add(TReportElement::dbText("TITCO", "TITCO", 60, 0, 134));
  // Wrapping and stretching work with the stretching band, letting a long title grow its row
  // instead of being cut.
  titulo.WordWrap = titulo.Stretch = true;
  d.add(TReportElement::dbText("TIPO", "TIPO", 196, 0, 10));
  d.add(TReportElement::dbText("ISF", "IDENTIFICADOR_SUP_FINAN", 206, 0, 8));
  d.add(TReportElement::dbText("GRUPO", "GRUPO", 214, 0, 8));
  d.add(TReportElement::dbText("D_C", "D_C", 222, 0, 8));
  d.add(TReportElement::dbText("ESPECIFIC", "ESPECIFIC", 230, 0, largura - 230));
  // Detail rows sit 5 mm in, analytic accounts 3 mm, synthetic ones in bold.
  d.BeforePrint = [](TReportBand& banda, IReportPipeline* dados) {
    TReportElement* t = banda.element(QStringLiteral("TITCO"));
    if (!t || !dados) return;
    // Details are tested first because they carry the GRUPO of their account and would otherwise
    // pass for analytic ones.
    const bool detalhe = !dados->value(QStringLiteral("BALCO_DETALHE")).toString().isEmpty();
    const bool analitica = !dados->value(QStringLiteral("GRUPO")).toString().isEmpty();
    // The same element serves successive rows, so position and weight are set afresh each time: 65
    // for a detail, 63 for an analytic account, 60 and bold for a synthetic one.
    t->Left = 60 + (detalhe ? 5 : analitica ? 3 : 0);
    t->Font.Bold = !detalhe && !analitica;
  };
  r.PageFooter.Height = 8;
  r.PageFooter.add(TReportElement::line("linha3", 1, largura));
  r.PageFooter.add(TReportElement::label("lblRodape", cab.RODAPE, 0, 2, largura));
  FRelatorio.assignLayout(r);
  // Handler and pipeline are set on FRelatorio, the report that is printed; r ends with this call.
  // The handler captures nothing, so it can outlive r.
  FRelatorio.Detail.BeforePrint = r.Detail.BeforePrint;
  FRelatorio.setPipeline(&FDados);
  return FRelatorio;
}

void TImprimePlano::Imprime(const Cabecalho& cabecalho, const QString& arquivoPDF) {
  FDados.first();
  ImprimeRelatorio(Relatorio(cabecalho), arquivoPDF);
}

TFrmimprimeplano::TFrmimprimeplano(TFDConnection& conexao, bool voded, QString filtroCliente, QWidget* parent)
    : TForm(parent),
      FConexao(conexao),
      FVoded(voded),
      FFiltroCliente(std::move(filtroCliente)),
      FMascara(MascaraPlano) {
  setObjectName(QStringLiteral("Frmimprimeplano"));
  setWindowTitle(QStringLiteral("Imprime Plano de Contas..."));
  auto* g = new QGridLayout(this);
  auto* titulo = new QLabel(QStringLiteral("   IMPRIME PLANO DE CONTAS"), this);
  titulo->setObjectName(QStringLiteral("PnTitulo"));
  g->addWidget(titulo, 0, 0, 1, 3);
  g->addWidget(new QLabel(QStringLiteral("Escolha o Plano"), this), 1, 0, 1, 3);
  CbPlano = new QComboBox(this);
  CbPlano->setObjectName(QStringLiteral("CbPlano"));
  CbPlano->addItems({QStringLiteral("1 - ATIVO"), QStringLiteral("2 - PASSIVO"), QStringLiteral("3 - VPD"),
                     QStringLiteral("4 - VPA"), QStringLiteral("5 - CONTROLE INICIAL DO PLANEJAMENTO"),
                     QString::fromUtf8("6 - CONTROLE EXECUÇÃO DO PLANEJAMENTO"),
                     QStringLiteral("7 - CONTROLES DEVEDORES"), QStringLiteral("8 - CONTROLES CREDORES "),
                     QStringLiteral("TODOS")});
  CbPlano->setCurrentIndex(-1);
  g->addWidget(CbPlano, 2, 0, 1, 3);
  g->addWidget(new QLabel(QString::fromUtf8("Filtrar contas para impressão"), this), 3, 0, 1, 3);
  EdFiltro = new QLineEdit(this);
  EdFiltro->setObjectName(QStringLiteral("EdFiltro"));
  MostraNaMascara(*EdFiltro, FMascara, QString());
  g->addWidget(EdFiltro, 4, 0, 1, 3);
  auto botao = [&](const char* nome, const char* texto, int coluna) {
    auto* b = new QPushButton(QString::fromUtf8(texto), this);
    b->setObjectName(QString::fromLatin1(nome));
    // Keeps Enter in the filter field from pressing a button of the dialog.
    b->setAutoDefault(false);
    g->addWidget(b, 5, coluna);
    return b;
  };
  BtnImprimir = botao("BtnImprimir", "&Imprimir", 0);
  BtnCancelar = botao("BtnCancelar", "Cancela&r", 1);
  BtnLog = botao("btnLogImp", "Log de impressão", 2);
  connect(BtnImprimir, &QPushButton::clicked, this, [this] { BtnImprimir_Click(); });
  connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
  connect(BtnLog, &QPushButton::clicked, this, [this] { BtnLog_Click(); });
  // Default action of the log button; it does nothing while the global data module does not exist.
  AbreLogImpressao = [this](const QString& origem) {
    if (!::dm) return;
    TfrmLogImp f(*::dm, this);
    f._Origem = origem;
    f.exec();
  };
}

void TFrmimprimeplano::showEvent(QShowEvent* e) {
  TForm::showEvent(e);
  FormShow();
}

// Replaces the title given in the constructor each time the window is shown.
void TFrmimprimeplano::FormShow() { setWindowTitle(QStringLiteral("Diário Razão (") + VersaoExe() + u')'); }

void TFrmimprimeplano::BtnImprimir_Click() {
  // The class is the first character of the choice; "TODOS" or none: all.
  const QString escolha = CbPlano->currentIndex() < 0 ? QString() : CbPlano->currentText();
  const QString classe = escolha == u"TODOS" ? QString() : escolha.left(1);
  TImprimePlano p(FConexao, FVoded, MascaraPlano);
  // Class and prefix are joined with AND, so class 1 with a prefix starting with 2 finds no
  // account.
  p.Carrega(classe, TextoDaMascara(*EdFiltro, FMascara).trimmed());
  p.Imprime(TImprimePlano::LeCabecalho(FConexao, FFiltroCliente), ArquivoPDF);
}

void TFrmimprimeplano::BtnLog_Click() {
  // Calling an empty std::function would throw, so a cleared seam simply disables the button.
  if (AbreLogImpressao) AbreLogImpressao(objectName());
}
