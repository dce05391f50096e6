// The month of the demo installation gives every layout of the tenders,
// contracts, agreements and works groups complete files of the court's
// record length, without error rows.
#include <QFile>

#include "core/data/FDScript.h"
#include "tests/siga/layouts/LayoutsLicitacao2025Fixture.h"

namespace {

// Loads the two demo scripts into the fixture's database, runs the writer of each listed layout on
// the same run, and checks what comes out. For each pair the writer goes first, then the layout
// gives the file name and the record length, and the file is read back under that name. The window
// must show the file as generated, and a single look at the error log after the last writer covers
// them all.
class SigaLicitacaoDemo : public LayoutsLicitacaoBase {};

TEST_F(SigaLicitacaoDemo, EveryLayoutHasRecordsOfItsLength) {
  TFDScript script(&dm->Conexao);
  for (const char* f : {"/db/demo/2025_03.sql", "/db/demo/2025_03_licitacao.sql"})
    script.ExecuteFile(QStringLiteral(KALO_SOURCE_DIR) + QString::fromLatin1(f));

  using Escritor = void (TDmGeraArquivoTXT2025::*)();
  using LayoutFn = TSigaLayout (TDmGeraArquivoTXT2025::*)() const;
  // A writer returns nothing that names its layout, so the pair ties the two together; a wrong
  // partner would point the checks at another file. EditPregaoElet is not listed because its
  // writer leaves neither a file nor a window row, and the loop asks for both.
  const std::pair<Escritor, LayoutFn> layouts[] = {
      {&TDmGeraArquivoTXT2025::GeraDispensa, &TDmGeraArquivoTXT2025::LayoutDispensa},
      {&TDmGeraArquivoTXT2025::GeraEditalCadastro, &TDmGeraArquivoTXT2025::LayoutEditalCadastro},
      {&TDmGeraArquivoTXT2025::GeraEditalDotacao, &TDmGeraArquivoTXT2025::LayoutEditalDotacao},
      {&TDmGeraArquivoTXT2025::GeraLicitaca, &TDmGeraArquivoTXT2025::LayoutLicitaca},
      {&TDmGeraArquivoTXT2025::GeraConvLic, &TDmGeraArquivoTXT2025::LayoutConvLic},
      {&TDmGeraArquivoTXT2025::GeraPubLic, &TDmGeraArquivoTXT2025::LayoutPubLic},
      {&TDmGeraArquivoTXT2025::GeraItemLic, &TDmGeraArquivoTXT2025::LayoutItemLic},
      {&TDmGeraArquivoTXT2025::GeraPartLic, &TDmGeraArquivoTXT2025::LayoutPartLic},
      {&TDmGeraArquivoTXT2025::GeraCotacao, &TDmGeraArquivoTXT2025::LayoutCotacao},
      {&TDmGeraArquivoTXT2025::GeraContrato2, &TDmGeraArquivoTXT2025::LayoutContrato2},
      {&TDmGeraArquivoTXT2025::GeraCertCont, &TDmGeraArquivoTXT2025::LayoutCertCont},
      {&TDmGeraArquivoTXT2025::GeraAdCont, &TDmGeraArquivoTXT2025::LayoutAdCont},
      {&TDmGeraArquivoTXT2025::GeraCertAditivo, &TDmGeraArquivoTXT2025::LayoutCertAditivo},
      {&TDmGeraArquivoTXT2025::GeraResCont, &TDmGeraArquivoTXT2025::LayoutResCont},
      {&TDmGeraArquivoTXT2025::GeraDotCont, &TDmGeraArquivoTXT2025::LayoutDotCont},
      {&TDmGeraArquivoTXT2025::GeraObraContrato, &TDmGeraArquivoTXT2025::LayoutObraContrato},
      {&TDmGeraArquivoTXT2025::GeraConvenio, &TDmGeraArquivoTXT2025::LayoutConvenio},
      {&TDmGeraArquivoTXT2025::GeraPartConv, &TDmGeraArquivoTXT2025::LayoutPartConv},
      {&TDmGeraArquivoTXT2025::GeraAdConv, &TDmGeraArquivoTXT2025::LayoutAdConv},
      {&TDmGeraArquivoTXT2025::GeraDotConv, &TDmGeraArquivoTXT2025::LayoutDotConv},
      {&TDmGeraArquivoTXT2025::GeraDivFunda, &TDmGeraArquivoTXT2025::LayoutDivFunda},
      {&TDmGeraArquivoTXT2025::GeraFiscal, &TDmGeraArquivoTXT2025::LayoutFiscal},
      {&TDmGeraArquivoTXT2025::GeraFiscalCadastro, &TDmGeraArquivoTXT2025::LayoutFiscalCadastro},
      {&TDmGeraArquivoTXT2025::GeraObra, &TDmGeraArquivoTXT2025::LayoutObra},
      {&TDmGeraArquivoTXT2025::GeraCadastroObra, &TDmGeraArquivoTXT2025::LayoutCadastroObra},
      {&TDmGeraArquivoTXT2025::GeraObraFis, &TDmGeraArquivoTXT2025::LayoutObraFis},
      {&TDmGeraArquivoTXT2025::GeraObraFiscal, &TDmGeraArquivoTXT2025::LayoutObraFiscal},
      {&TDmGeraArquivoTXT2025::GeraObramed, &TDmGeraArquivoTXT2025::LayoutObramed},
      {&TDmGeraArquivoTXT2025::GeraObraMedicao, &TDmGeraArquivoTXT2025::LayoutObraMedicao},
  };
  for (const auto& [escritor, layout] : layouts) {
    ((*run).*escritor)();
    const TSigaLayout l = ((*run).*layout)();
    const QStringList ls = linhas(l.Arquivo);
    // With an envelope the first and last lines are the header and the trailer, so one record
    // needs at least three lines; without it a single line is enough.
    const int envelope = l.SemEnvelope ? 0 : 1;
    ASSERT_GE(ls.size(), 1 + 2 * envelope) << l.Arquivo.toStdString();
    // The header and the trailer have lengths of their own and are skipped: of four lines with an
    // envelope, only indexes 1 and 2 are measured.
    for (int i = envelope; i < ls.size() - envelope; ++i)
      EXPECT_EQ(ls[i].size(), TamanhoRegistro(l)) << l.Arquivo.toStdString() << " line " << i + 1;
    const auto* row = janela.linha(l.Arquivo);
    ASSERT_NE(row, nullptr) << l.Arquivo.toStdString();
    EXPECT_EQ(row->Situacao, ISigaJanela::Gerado) << l.Arquivo.toStdString();
  }
  // The log gathers the rows of all writers called on this run, so it is empty here only if none
  // of them logged anything.
  EXPECT_EQ(erros(), QStringList{});
}

}  // namespace
