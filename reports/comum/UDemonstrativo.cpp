// TdmDemonstrativo: see UDemonstrativo.h.
#include "reports/comum/UDemonstrativo.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TCadCli.h"
#include "core/reporting/BandaAssinaturas.h"
#include "core/reporting/ImprimeRelatorio.h"
#include "core/services/EConvertError.h"
#include "core/services/Mensagens.h"
#include "reports/comum/UMontaFiltroBal.h"

namespace {

// Gives the demonstratives their common frame and checks. A derived report calls MontaMoldura once
// to build the page header and the signature band, then adds its own body; each print calls
// Prepara, which validates the filter, keeps the dates, the entity and the flags in members, and
// writes the header texts into elements found by name. The query helpers and the signature handler
// read those members, so they depend on a Prepara that returned true. Emite sends the finished
// report to print.
constexpr const char* kLogo = "ppLogo";

const char* const kRegioes[] = {"ESQUERDA", "CENTRO", "DIREITA"};
const char* const kVistos[] = {"Visto por", "Conferido por", "Elaborado por"};

QString nomeCabeca(const QString& regiao) { return QStringLiteral("lblVisto") + regiao; }

// The record's flags over the blocks that the signature band shows; in
// style 1 the headings follow their blocks and the CPF reads as "Matrícula".
struct TRegioesDemonstrativo {
  TBandEvent Anterior;
  // Points at the demonstrative's own flag array, so the handler installed with the layout sees
  // the flags that Prepara sets later. The object must therefore stay at the same address.
  const bool* Regioes;
  bool Estilo1;

  void operator()(TReportBand& b, IReportPipeline* dados) const {
    // The band's own handler goes first, since the visibility and the CPF text it leaves are read
    // below.
    if (Anterior) Anterior(b, dados);
    for (int i = 0; i < 3; ++i) {
      const QString r = QString::fromLatin1(kRegioes[i]);
      TReportElement* nome = b.element(BandaAssinaturas::nomeNome(r));
      // Worked out before the loop hides the name element. A region shows when its flag is set and
      // the band itself left the name visible; a set flag does not bring back a hidden block.
      const bool mostra = Regioes[i] && nome && nome->Visible;
      for (const QString& e : {BandaAssinaturas::nomeLinha(r), BandaAssinaturas::nomeNome(r),
                               BandaAssinaturas::nomeCargo(r), BandaAssinaturas::nomeCpf(r)})
        if (TReportElement* el = b.element(e); el && !mostra) el->Visible = false;
      if (TReportElement* cab = b.element(nomeCabeca(r))) cab->Visible = mostra;
      TReportElement* cpf = b.element(BandaAssinaturas::nomeCpf(r));
      // Drops the five characters of "CPF: ", so "CPF: 123" becomes "Matrícula: 123".
      if (Estilo1 && cpf && cpf->Text.startsWith(QStringLiteral("CPF: ")))
        cpf->Text = QStringLiteral("Matrícula: ") + cpf->Text.mid(5);
    }
  }
};

// Gives an invalid date for an empty text or another pattern: "31.12.2023" is read, "31/12/2023"
// is not.
QDate dataFiltro(const QString& texto) {
  return QDate::fromString(texto.trimmed(), QStringLiteral("dd.MM.yyyy"));
}

}  // namespace

TdmDemonstrativo::TdmDemonstrativo(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas)
    : Conexao(conexao), CadCli(cadCli), FCabecalho(conexao, cadCli), FAssinaturas(assinaturas) {
  // Stands in for the signature pipeline when the caller passes none: it has the field list but no
  // row.
  FSemAssinaturas.setFields({QStringLiteral("FAZ_ESQUERDA")});
}

QString TdmDemonstrativo::MsgDataInvalida(const QString& qual, const QString& texto) {
  return QStringLiteral("Data %1 inválida: \"%2\"!").arg(qual, texto);
}

QString TdmDemonstrativo::MsgEntidadeInexistente(const QString& entidade) {
  return QStringLiteral("Entidade %1 não cadastrada!").arg(entidade);
}

// Labels created with an empty text are filled by Prepara through their names, so renaming one
// here means renaming it there. The method appends elements and is meant for one call per report.
void TdmDemonstrativo::MontaMoldura(const TMolduraDemonstrativo& m) {
  TReport& r = Relatorio;
  r.Name = m.Nome;
  r.Title = m.Titulo;
  r.Page.Paper = TPaperSize::A4;
  r.Page.Orientation = m.Orientacao;
  const double largura = r.Page.printableWidth();
  TReportBand& h = r.PageHeader;
  // With a logo 22 wide, the texts start at 24 to clear it.
  const double x = m.Logo ? 24 : 0;
  if (m.Logo) {
    TReportElement logo = TReportElement::label(QStringLiteral("imgLogo"), {}, 0, 0, 22, 20);
    logo.Kind = TElementKind::Image;
    logo.Pipeline = QString::fromLatin1(kLogo);
    logo.Field = QStringLiteral("LOGO");
    h.add(logo);
    r.setNamedPipeline(QString::fromLatin1(kLogo), &FLogo);
  }
  TReportElement& nome =
      h.add(TReportElement::label(QStringLiteral("pEntidade"), {}, x, 0, largura - x - 40, 5));
  nome.Font.Bold = true;
  nome.Font.Size = 11;
  h.add(TReportElement::label(QStringLiteral("pEndereco"), {}, x, 5.5, largura - x - 40));
  h.add(TReportElement::label(QStringLiteral("pCnpj"), {}, x, 9.5, 80));
  h.add(TReportElement::label(QStringLiteral("lblExercicio"), QStringLiteral("Exercício:"), x, 13.5, 18));
  h.add(TReportElement::label(QStringLiteral("pExercicio"), {}, x + 18, 13.5, 20));
  if (m.Periodo) h.add(TReportElement::label(QStringLiteral("ppPERIODO"), {}, x, 17.5, 60));
  TReportElement& cons = h.add(TReportElement::label(QStringLiteral("lblCons"), QStringLiteral("CONSOLIDADO"),
                                                     largura - 40, 0, 40, 5));
  cons.Font.Bold = true;
  cons.Alignment = TTextAlign::Right;
  cons.Visible = false;
  TReportElement& titulo =
      h.add(TReportElement::label(QStringLiteral("lblTitulo"), m.Titulo, 0, 23, largura, 5));
  titulo.Font.Bold = true;
  titulo.Font.Size = 10;
  titulo.Alignment = TTextAlign::Center;
  h.Height = 30;

  TReportBand& s = r.Summary;
  IReportPipeline& assinaturas = FAssinaturas ? *FAssinaturas : FSemAssinaturas;
  r.setNamedPipeline(QString::fromLatin1(BandaAssinaturas::kPipeline), &assinaturas);
  BandaAssinaturas::Monta(s, largura, assinaturas);
  const bool estilo1 = m.Estilo == TEstiloAssinatura::Estilo1;
  if (estilo1) {
    for (int i = 0; i < 3; ++i) {
      const QString reg = QString::fromLatin1(kRegioes[i]);
      const TReportElement* linha = s.element(BandaAssinaturas::nomeLinha(reg));
      if (!linha) continue;
      TReportElement cab = TReportElement::label(nomeCabeca(reg), QString::fromUtf8(kVistos[i]), linha->Left,
                                                 linha->Top - 10, linha->Width);
      cab.Font.Bold = true;
      // Puts the heading in the same region as its signature line, so that it belongs to that
      // block.
      cab.Region = linha->Region;
      s.add(cab);
    }
  }
  // Wraps the handler that Monta may have set; it is moved into the new one before the assignment
  // replaces it.
  s.BeforePrint = TRegioesDemonstrativo{std::move(s.BeforePrint), FRegioes, estilo1};
}

// Returns false after a message at the first bad value. The dates and the entity may have changed
// by then, but the flags and the header texts are written once all checks have passed.
bool TdmDemonstrativo::Prepara(const TDadosMoldura& dados) {
  FFim = dataFiltro(dados.DataFinal);
  if (!FFim.isValid()) {
    Aviso(MsgDataInvalida(QStringLiteral("final"), dados.DataFinal), TMsgDlgType::mtWarning);
    return false;
  }
  // Cleared first so that the start date of an earlier print does not carry over. An empty initial
  // date is accepted and leaves FIni invalid, which derived reports can test.
  FIni = {};
  if (!dados.DataInicial.trimmed().isEmpty()) {
    FIni = dataFiltro(dados.DataInicial);
    if (!FIni.isValid() || FIni > FFim) {
      Aviso(MsgDataInvalida(QStringLiteral("inicial"), dados.DataInicial), TMsgDlgType::mtWarning);
      return false;
    }
  }
  // Zero stands for all entities and skips the lookup. A typed code must convert to an integer and
  // exist in TABEMPRESA; both failures give the same message.
  FEntidade = 0;
  if (!dados.Entidade.trimmed().isEmpty()) {
    try {
      FEntidade = CodigoInteiro(dados.Entidade, QStringLiteral("entidade"));
    } catch (const EConvertError&) {
      Aviso(MsgEntidadeInexistente(dados.Entidade.trimmed()), TMsgDlgType::mtWarning);
      return false;
    }
    if (!Conexao.Connected()) Conexao.Open();
    TFDQuery q(&Conexao);
    q.setSQL(QStringLiteral("SELECT 1 FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(FEntidade);
    q.Open();
    const bool existe = !q.Eof();
    q.Close();
    if (!existe) {
      Aviso(MsgEntidadeInexistente(dados.Entidade.trimmed()), TMsgDlgType::mtWarning);
      return false;
    }
  }
  FAno = CadCli.Exercicio();
  for (int i = 0; i < 3; ++i) FRegioes[i] = dados.Regioes[i];

  // Skips a missing element, as ppPERIODO is when the frame was built without the period.
  auto texto = [this](const char* nome, const QString& valor) {
    if (TReportElement* e = Relatorio.element(QString::fromLatin1(nome))) e->Text = valor;
  };
  texto("ppPERIODO", FFim.toString(QStringLiteral("dd.MM.yyyy")));
  texto("pExercicio", FAno);
  texto("pEntidade", FCabecalho.Retorna_Entidade(QStringLiteral("NOME"), FEntidade));
  texto("pEndereco", FCabecalho.Retorna_Entidade(QStringLiteral("ENDERECO"), FEntidade));
  texto("pCnpj", FCabecalho.Retorna_Entidade(QStringLiteral("CNPJ"), FEntidade));
  if (TReportElement* cons = Relatorio.element(QStringLiteral("lblCons"))) cons->Visible = dados.Consolidado;
  return true;
}

// Empty for all entities, so callers test Vazio() before adding an AND; otherwise one equality
// whose value is bound through Aplica.
TFiltroSQL TdmDemonstrativo::CondicaoEntidade(const QString& coluna) const {
  if (FEntidade == 0) return {};
  return Condicao(coluna, TOperadorSQL::Igual, FEntidade, QStringLiteral("ENTIDADE"));
}

void TdmDemonstrativo::Emite() {
  ImprimeRelatorio(Relatorio, ArquivoPDF, Relatorio.Title, false, {}, Janela);
}

// Uses the 40 units at the right edge that the entity and address labels leave free, below the
// CONSOLIDADO mark. It needs the orientation set by MontaMoldura, and a second call would add a
// second element.
void TdmDemonstrativo::MostraPagina() {
  const double largura = Relatorio.Page.printableWidth();
  Relatorio.PageHeader.add(TReportElement::systemVariable(
      QStringLiteral("ppPagina"), TSystemVariable::PageNoDesc, largura - 40, 5.5, 40, TTextAlign::Right));
}

// Copies from the query's current row to its end, so q must be open and not yet read. Values keep
// the order of the field names, and an empty result still sets the fields.
void TdmDemonstrativo::Carrega(TFDQuery& q, TMemoryPipeline& destino) {
  destino.setFields(q.FieldNames());
  const int n = q.FieldCount();
  QVariantList linha;
  for (; !q.Eof(); q.Next()) {
    linha.clear();
    for (int i = 0; i < n; ++i) linha << q.Fields(i).Value();
    destino.appendRow(linha);
  }
}
