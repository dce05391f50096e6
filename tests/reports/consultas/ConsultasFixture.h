// Fixture of the query demonstratives: two entities, the signature row of
// the first and the helpers that turn hand-worked figures into money.
#pragma once

#include "core/data/Currency.h"
#include "core/reporting/MemoryPipeline.h"
#include "reports/comum/FiltrosTela.h"
#include "tests/core/reporting/RelatoriosFixture.h"
#include "tests/support/PdfTexto.h"

#include <QStringList>

class ConsultasTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    insereCamaraEOutra();
    defineAssinantes(assinaturas, {{"MARIA PREFEITA", "PREFEITA", "529.982.247-25"},
                                   {"JOSE TESOUREIRO", "TESOUREIRO", ""},
                                   {"ANA CONTADORA", "CONTADORA", "111.444.777-35"}});
  }

  // The period of the exercise 2025 for an entity ("" consolidated), left
  // and right signatures.
  template <class Filtro>
  static Filtro filtro(const QString& entidade) {
    Filtro f;
    f.Entidade = entidade;
    f.DataInicial = QStringLiteral("01.01.2025");
    f.DataFinal = QStringLiteral("31.12.2025");
    f.RegiaoEsq = true;
    f.RegiaoDir = true;
    if constexpr (requires { f.lblCons; })
      f.lblCons = entidade.isEmpty();
    else
      f.LblCons = entidade.isEmpty();
    return f;
  }

  // An appropriation with its budget and credit kind (null: none).
  struct TFicha {
    int ficha, empresa;
    const char* dotac;
    QVariant credito;
  };
  void fichas(std::initializer_list<TFicha> lista) {
    for (const TFicha& f : lista)
      exec(QStringLiteral("INSERT INTO DESDIS (FICHA, EMPRESA, DOTAC, CREDITO) VALUES (:P0, :P1, :P2, :P3)"),
           {f.ficha, f.empresa, QString::fromLatin1(f.dotac), f.credito});
  }

  // The PDF's text with the font's ligatures ("ﬁ") back to their letters.
  static QString Pdf(const QString& arquivo) {
    return TextoPdf(arquivo)
        .replace(QChar(0xFB01), QStringLiteral("fi"))
        .replace(QChar(0xFB02), QStringLiteral("fl"));
  }

  static Currency R(const char* s) { return *Currency::fromString(QString::fromLatin1(s)); }
  static std::vector<Currency> Rs(std::initializer_list<const char*> v) {
    std::vector<Currency> r;
    for (const char* s : v) r.push_back(R(s));
    return r;
  }
  // The fields of every row of a module's lines, as money.
  template <class Modulo>
  static std::vector<std::vector<Currency>> valores(const Modulo& m, const QStringList& campos) {
    std::vector<std::vector<Currency>> r;
    for (int i = 0; i < m.Linhas().rowCount(); ++i) {
      std::vector<Currency> l;
      for (const QString& c : campos) l.push_back(m.Valor(i, c));
      r.push_back(l);
    }
    return r;
  }

  TMemoryPipeline assinaturas;
};
