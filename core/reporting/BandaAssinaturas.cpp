// BandaAssinaturas: see BandaAssinaturas.h.
#include "core/reporting/BandaAssinaturas.h"

#include "core/reporting/ReportPipeline.h"

namespace BandaAssinaturas {
namespace {

const QStringList& regioes() {
  static const QStringList r{QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA")};
  return r;
}

constexpr double kEspaco = 12;   // room above the line to sign on
constexpr double kLinha = 4.5;   // height of a text line
constexpr double kLargura = 62;  // width of a block
constexpr const char* kRegiao = "ASSINATURAS";

bool verdadeiro(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return false;
  if (v.metaType().id() == QMetaType::Bool) return v.toBool();
  const QString t = v.toString().trimmed().toUpper();
  return t == u"TRUE" || t == u"S" || t == u"1" || t == u"T";
}

// The band event: shows the blocks of the current row of the signatures.
struct TGancho {
  TBandEvent Proprio;  // the band's own event, run first
  IReportPipeline* Dados = nullptr;

  void operator()(TReportBand& b, IReportPipeline* registro) const {
    if (Proprio) Proprio(b, registro);
    // No row of signatures for the entity: the report goes without them.
    const bool temLinha = Dados && !Dados->eof();
    if (TReportRegion* reg = b.region(QString::fromLatin1(kRegiao))) reg->Visible = temLinha;
    for (const QString& r : regioes()) {
      const bool faz = temLinha && verdadeiro(Dados->value(QStringLiteral("FAZ_") + r));
      for (const QString& nome : {nomeLinha(r), nomeNome(r), nomeCargo(r)})
        if (TReportElement* e = b.element(nome)) e->Visible = faz;
      if (TReportElement* cpf = b.element(nomeCpf(r))) {
        const QString v = faz ? Dados->value(QStringLiteral("CPF_") + r).toString().trimmed() : QString();
        cpf->Text = v.isEmpty() ? QString() : QStringLiteral("CPF: ") + v;
        cpf->Visible = !v.isEmpty();
      }
    }
  }
};

}  // namespace

QString nomeLinha(const QString& regiao) { return QStringLiteral("linAssinatura") + regiao; }
QString nomeNome(const QString& regiao) { return QStringLiteral("dbNome") + regiao; }
QString nomeCargo(const QString& regiao) { return QStringLiteral("dbCargo") + regiao; }
QString nomeCpf(const QString& regiao) { return QStringLiteral("lblCpf") + regiao; }

void Monta(TReportBand& band, double largura, IReportPipeline& assinaturas) {
  const double topo = band.Height;
  const double terco = largura / 3;
  bool acrescentou = false;
  for (int i = 0; i < 3; ++i) {
    const QString& r = regioes()[i];
    if (band.element(nomeNome(r))) continue;  // the stored layout carries it
    acrescentou = true;
    const double esquerda = terco * i + (terco - kLargura) / 2;
    TReportElement linha = TReportElement::line(nomeLinha(r), topo + kEspaco, kLargura);
    linha.Left = esquerda;
    linha.Region = QString::fromLatin1(kRegiao);
    band.add(linha);
    auto texto = [&](const QString& nome, const QString& campo, double dy, bool negrito) {
      TReportElement e = campo.isEmpty()
                             ? TReportElement::label(nome, {}, esquerda, topo + dy, kLargura, kLinha)
                             : TReportElement::dbText(nome, campo, esquerda, topo + dy, kLargura, kLinha);
      e.Pipeline = campo.isEmpty() ? QString() : QString::fromLatin1(kPipeline);
      e.Alignment = TTextAlign::Center;
      e.Font.Bold = negrito;
      e.Region = QString::fromLatin1(kRegiao);
      band.add(e);
    };
    texto(nomeNome(r), QStringLiteral("NOME_") + r, kEspaco + 0.5, true);
    texto(nomeCargo(r), QStringLiteral("CARGO_") + r, kEspaco + 0.5 + kLinha, false);
    texto(nomeCpf(r), QString(), kEspaco + 0.5 + 2 * kLinha, false);
  }
  if (acrescentou) {
    const double altura = kEspaco + 0.5 + 3 * kLinha + 2;
    band.Regions.push_back({QString::fromLatin1(kRegiao), topo, altura, true});
    band.Height = topo + altura;
  }

  // Installed once: a band that already carries the hook (a second print
  // of the same report) only gets the new pipeline.
  if (auto* gancho = band.BeforePrint.target<TGancho>()) {
    gancho->Dados = &assinaturas;
    return;
  }
  band.BeforePrint = TGancho{std::move(band.BeforePrint), &assinaturas};
}

void Adiciona(TReport& report, IReportPipeline& assinaturas) {
  report.setNamedPipeline(QString::fromLatin1(kPipeline), &assinaturas);
  Monta(report.Summary, report.Page.printableWidth(), assinaturas);
}

}  // namespace BandaAssinaturas
