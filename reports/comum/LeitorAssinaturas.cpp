// TLeitorAssinaturas: see LeitorAssinaturas.h.
#include "reports/comum/LeitorAssinaturas.h"

#include "core/reporting/TAssinaturas.h"
#include "core/reporting/TFDefineAssina.h"

// Turns the typed entity into a settings code and reads which of the three signature regions
// print. Le works through two replaceable callbacks, which Instala fills with the real signature
// document and its definition window; until then Le returns false.
TLeitorAssinaturas::TLeitorAssinaturas() = default;
TLeitorAssinaturas::~TLeitorAssinaturas() = default;

QString TLeitorAssinaturas::Codigo(const QString& entidade) {
  QString digitos;
  for (QChar c : entidade)
    if (c.isDigit()) digitos += c;
  while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
  return digitos.isEmpty() ? QStringLiteral("0") : digitos;
}

bool TLeitorAssinaturas::Le(const QString& entidade, bool regioes[3]) const {
  if (!VerificaAssinatura) return false;
  const QString codigo = Codigo(entidade.trimmed());
  // Read into a local array so that a failed attempt leaves the caller's flags as they were.
  bool r[3] = {false, false, false};
  bool ok = VerificaAssinatura(codigo, r);
  if (!ok && DefineAssinaturas) {
    DefineAssinaturas();
    ok = VerificaAssinatura(codigo, r);
  }
  if (!ok) return false;
  for (int i = 0; i < 3; ++i) regioes[i] = r[i];
  return true;
}

void TLeitorAssinaturas::Instala(Tdm& dm, QWidget* janela) {
  FAssinaturas = std::make_unique<TAssinaturas>(dm);
  // The callbacks hold this raw pointer, which FAssinaturas owns, and the address of dm; they must
  // not be called after either is gone.
  TAssinaturas* a = FAssinaturas.get();
  VerificaAssinatura = [a](const QString& codigo, bool regioes[3]) {
    if (!a->VerificaAssinatura(codigo)) return false;
    TBlocoAssinatura blocos[3];
    const bool tem = a->Le(codigo, QString(), blocos);
    for (int i = 0; i < 3; ++i) regioes[i] = tem && blocos[i].Faz;
    return true;
  };
  Tdm* d = &dm;
  DefineAssinaturas = [d, a, janela] {
    TFDefineAssina w(*d, *a, janela);
    w.exec();
  };
}

IReportPipeline* TLeitorAssinaturas::Pipeline() const {
  return FAssinaturas ? &FAssinaturas->DBPAssinatura : nullptr;
}
