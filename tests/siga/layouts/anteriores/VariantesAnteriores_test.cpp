// The variants of the exercises up to 2022 against the rosters of their
// generators: each names a layout that those generators write, once.
#include <gtest/gtest.h>

#include <QSet>

#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"

namespace {

QSet<QString> arquivosDoRoteiro(std::span<const siga::ordem::Passo> roteiro) {
  QSet<QString> nomes;
  for (const auto& p : roteiro) {
    const QString arquivo = QString::fromLatin1(p.arquivo);
    nomes << arquivo.toUpper() << (TSigaMotor::NomeBaseCabecalho(arquivo) + QStringLiteral(".txt")).toUpper();
  }
  return nomes;
}

TEST(VariantesAnteriores, EachNamesALayoutOfTheRostersOnce) {
  const QSet<QString> roteiros =
      arquivosDoRoteiro(TDmGeraArquivoTXT2021::Roteiro()) + arquivosDoRoteiro(TDmGeraArquivoTXT::Roteiro());
  QSet<QString> vistos;
  for (const TSigaVariante& v : siga::anteriores::Variantes()) {
    const QString nome = QString::fromLatin1(v.arquivo).toUpper();
    EXPECT_TRUE(roteiros.contains(nome)) << v.arquivo;
    EXPECT_FALSE(vistos.contains(nome)) << v.arquivo << " aparece duas vezes";
    EXPECT_NE(v.ajusta, nullptr) << v.arquivo;
    vistos << nome;
  }
  // Both generators hand the same variants to the engine.
  EXPECT_EQ(TDmGeraArquivoTXT2021::Perfil().Variantes.data(), siga::anteriores::Variantes().data());
  EXPECT_EQ(TDmGeraArquivoTXT::Perfil().Variantes.data(), siga::anteriores::Variantes().data());
}

}  // namespace
