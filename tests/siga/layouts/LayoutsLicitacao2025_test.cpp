// The tenders group of the SIGA run: waivers, notices, their appropriations,
// tenders, invitees, publications, items, participants and quotations, with
// their error rows; and the record length of every layout of the tenders,
// contracts, agreements and works groups.
#include <QFile>

#include "tests/siga/layouts/LayoutsLicitacao2025Fixture.h"

namespace {

using LayoutFn = TSigaLayout (TDmGeraArquivoTXT2025::*)() const;

// Checks the tenders files in three ways. A table of file names and lengths is held against the
// layouts alone, without writing anything. Then a fixture with tenders, waivers, suppliers and
// quotations runs the writers and compares whole files and the rows of the error log, where a
// faulty value is often logged while its record is still written. Last, the choice between CPF and
// CNPJ is tested as a plain function, without a database. The log grows over the calls of one
// test, so its expected rows follow the order of the writers.
struct Comprimento {
  const char* arquivo;
  LayoutFn layout;
  // Length in characters of the whole record, with the record type and the ten-digit line number
  // where the layout has them.
  int tamanho;
};

// The record lengths the court's layouts state.
const Comprimento kComprimentos[] = {
    {"Dispensa.txt", &TDmGeraArquivoTXT2025::LayoutDispensa, 662},
    {"EditalCadastro.txt", &TDmGeraArquivoTXT2025::LayoutEditalCadastro, 634},
    {"EditPregaoElet.txt", &TDmGeraArquivoTXT2025::LayoutEditPregaoElet, 76},
    {"EditalDotacao.txt", &TDmGeraArquivoTXT2025::LayoutEditalDotacao, 75},
    {"Licitaca.txt", &TDmGeraArquivoTXT2025::LayoutLicitaca, 616},
    {"ConvLic.txt", &TDmGeraArquivoTXT2025::LayoutConvLic, 130},
    {"PubLic.txt", &TDmGeraArquivoTXT2025::LayoutPubLic, 121},
    {"ItemLic.txt", &TDmGeraArquivoTXT2025::LayoutItemLic, 150},
    {"PartLic.txt", &TDmGeraArquivoTXT2025::LayoutPartLic, 138},
    {"Cotacao.txt", &TDmGeraArquivoTXT2025::LayoutCotacao, 126},
    {"Contrato2.txt", &TDmGeraArquivoTXT2025::LayoutContrato2, 690},
    {"CertCont.txt", &TDmGeraArquivoTXT2025::LayoutCertCont, 130},
    {"AdCont.txt", &TDmGeraArquivoTXT2025::LayoutAdCont, 312},
    {"CertAditivo.txt", &TDmGeraArquivoTXT2025::LayoutCertAditivo, 158},
    {"ResCont.txt", &TDmGeraArquivoTXT2025::LayoutResCont, 310},
    {"DotCont.txt", &TDmGeraArquivoTXT2025::LayoutDotCont, 86},
    {"DivFunda.txt", &TDmGeraArquivoTXT2025::LayoutDivFunda, 245},
    {"Convenio.txt", &TDmGeraArquivoTXT2025::LayoutConvenio, 488},
    {"PartConv.txt", &TDmGeraArquivoTXT2025::LayoutPartConv, 286},
    {"AdConv.txt", &TDmGeraArquivoTXT2025::LayoutAdConv, 628},
    {"DotConv.txt", &TDmGeraArquivoTXT2025::LayoutDotConv, 86},
    {"FiscalCadastro.txt", &TDmGeraArquivoTXT2025::LayoutFiscalCadastro, 106},
    {"Fiscal.txt", &TDmGeraArquivoTXT2025::LayoutFiscal, 111},
    {"Obra.txt", &TDmGeraArquivoTXT2025::LayoutObra, 794},
    {"CadastroObra.txt", &TDmGeraArquivoTXT2025::LayoutCadastroObra, 800},
    {"ObraFiscal.txt", &TDmGeraArquivoTXT2025::LayoutObraFiscal, 93},
    {"ObraFis.txt", &TDmGeraArquivoTXT2025::LayoutObraFis, 73},
    {"ObraMedicao.txt", &TDmGeraArquivoTXT2025::LayoutObraMedicao, 223},
    {"Obramed.txt", &TDmGeraArquivoTXT2025::LayoutObramed, 240},
    {"ObraContrato.txt", &TDmGeraArquivoTXT2025::LayoutObraContrato, 47},
};

// Adds no rows of its own; the layouts are only asked for their description.
class SigaRecordLengthsLicitacao : public LayoutsLicitacaoBase {};

TEST_F(SigaRecordLengthsLicitacao, EveryLayoutHasTheRecordLengthOfTheCourt) {
  for (const Comprimento& c : kComprimentos) {
    const TSigaLayout l = ((*run).*(c.layout))();
    // The name ties the table row to its layout: a length paired with the wrong method shows up
    // here even if both lengths are equal, as with DotCont and DotConv at 86.
    EXPECT_EQ(l.Arquivo, QString::fromLatin1(c.arquivo));
    EXPECT_EQ(TamanhoRegistro(l), c.tamanho) << c.arquivo;
  }
}

// Two tenders belong in the March files, 100 with nearly everything filled and 200 with most court
// data missing. Tenders 400 and 500 have sheets too and must appear nowhere.
class SigaLicitacao : public LayoutsLicitacaoBase {
 protected:
  void SetUp() override {
    LayoutsLicitacaoBase::SetUp();
    // Takes key 1 in the organ, unit and sheet tables, so the rows added below start at key 2.
    insereFicha5();
    // Supplier 10 has a CNPJ, 20 a CPF and 30 a number of 13 digits that is neither. Sheet 6 uses
    // a project and a category that are not registered, to test the fallbacks. The expenses reach
    // their waiver through NUMLIC, which holds the NLICITACAO 'D1' or 'D2' and not the tender's
    // number. The third expense, of -500, must give no record.
    exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', "
        "'Construtora Alfa Ltda');"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (20, '529.982.247-25', 'José da "
        "Silva');"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (30, '1234567890123', 'Fornecedor "
        "Inválido');"
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE) VALUES (2, 1, 1, '01');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODTCE) VALUES (2, 1, 1, 1, '0101');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, "
        "  FONINDUSO, FONGRUPO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO) "
        "  VALUES (2, 6, 2, 'N', 1, 1, 1, 1, 31, 1, 9999, '1', '500', '3.1.90.11.00', '3', '1', '90', '11', "
        "'00');"
        // Tender 100 of the prefecture, homologated in March: lots on every item.
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, NUMPRO, ANO, MODLIC, LICIT, DISCR7, "
        "ESPECIETCE, "
        "  ESPECIETCE_NRO, AUTORIZACAO_TCE, TIPOOBJETO_TCE, DETALHE, PROCESSO, DTENV, HORENV, DISCR, "
        "NROPUBL, DATAE, "
        "  DTADJ, DTHOM, VALOR, OBRA, CHAMADAPUB, FLG_TABELA_REF) VALUES (1, 100, 1, '000012/25', '12', "
        "2025, 'PP01', "
        "  'Pregão', 'Menor preço Global', '14', 7, 'C- 12 Menor preço', 'A – 10', 'Detalhe do edital', "
        "  'PROC-55/2025', '2025-03-10', '14:30', 'Aquisição de material de expediente', 'Pub nº 3/2025', "
        "  '2025-02-20', '2025-03-15', '2025-03-18', 15000.50, 'S', 'S', 'N');"
        // Tender 200 of the chamber: no court register, no court modality.
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, NUMPRO, ANO, MODLIC, DISCR7, DISCR, DATAE, "
        "DTADJ, DTHOM, "
        "  OBRA, CHAMADAPUB) VALUES (2, 200, 2, '000013/25', '3', 2025, 'CON4', 'Menor preço por item', "
        "  'Obras de pavimentação' || ASCII_CHAR(13) || ASCII_CHAR(10) || 'Rua A', '2025-03-01', "
        "'2025-03-20', "
        "  '2025-03-25', 'N', 'N');"
        // Homologated in February, and one of another court unit.
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, ESPECIETCE, DATAE, DTADJ, DTHOM) "
        "  VALUES (3, 400, 1, '000009/25', 'PP01', '14', '2025-01-10', '2025-02-01', '2025-02-10');"
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, ESPECIETCE, DATAE, DTADJ, DTHOM) "
        "  VALUES (4, 500, 3, '000001/25', 'PP01', '14', '2025-03-01', '2025-03-02', '2025-03-03');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, CODTCE, PROCLIC, NLICITACAO, MODLIC) "
        "  VALUES (1, 100, '2025000012', '000012/25', 'L12', 'PP01');"
        "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, FICHA, LOTELIC) VALUES (1, 100, 5, 1);"
        "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, FICHA, LOTELIC) VALUES (2, 100, 5, 2);"
        "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, FICHA) VALUES (3, 200, 6);"
        "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, FICHA) VALUES (4, 400, 5);"
        "INSERT INTO CADPROLIC (PK_CADPROLIC, NUMLIC, FICHA) VALUES (5, 500, 5);"
        "INSERT INTO PUBLICLIC (PK_PUBLICLIC, NUMLIC, CODPUBL, DTPUB, NOMPUBL) "
        "  VALUES (1, 100, 2, '2025-03-05', 'Diário Oficial do Município');"
        "INSERT INTO PUBLICLIC (PK_PUBLICLIC, NUMLIC, CODPUBL, DTPUB, NOMPUBL) "
        "  VALUES (2, 100, 3, '2025-02-28', 'Jornal A Tarde');"
        "INSERT INTO CADEST (PK_CADEST, CADPRO, DISC1, UNID1) VALUES (1, 'P1', 'Papel A4 - resma', 'RESMA');"
        "INSERT INTO CADEST (PK_CADEST, CADPRO, DISC1, UNID1) VALUES (2, 'P2', 'Caneta azul', 'UN');"
        "INSERT INTO CADPRO (PK_CADPRO, NUMLIC, CODIF, ITEM, CADPRO, QUAN1, SUBEM, VAUN1) VALUES (1, 100, "
        "10, 1, 'P1', 12.5, 1, 12.3456);"
        "INSERT INTO CADPRO (PK_CADPRO, NUMLIC, CODIF, ITEM, CADPRO, QUAN1, SUBEM, VAUN1) VALUES (2, 100, "
        "20, 1, 'P1', 12.5, 0, 0);"
        "INSERT INTO CADPRO (PK_CADPRO, NUMLIC, CODIF, ITEM, CADPRO, QUAN1, SUBEM, VAUN1) VALUES (3, 100, "
        "10, 2, 'P2', 100, 1, 0);"
        "INSERT INTO CADPRO (PK_CADPRO, NUMLIC, CODIF, ITEM, CADPRO, QUAN1, SUBEM, VAUN1) VALUES (4, 100, "
        "30, 2, 'P2', 100, 2, 1.5);"
        "INSERT INTO PROLIC (PK_PROLIC, NUMLIC, CODIF, NOME, STATUS) VALUES (1, 100, 10, 'Construtora Alfa "
        "Ltda', 'A');"
        "INSERT INTO PROLIC (PK_PROLIC, NUMLIC, CODIF, NOME, STATUS) VALUES (2, 100, 30, 'Fornecedor "
        "Inválido', 'D');"
        // Two waivers of the month: a court number of 17 characters, and none.
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, ARTIGO_INCISO, TIPOOBJETOTCE, "
        "TIPOOBJETO_TCE) "
        "  VALUES (5, 300, 1, '000001/25', 'DIS1', '75/II', '5-Dispensa', 'A – 10');"
        "INSERT INTO CADLIC (PK_CADLIC, NUMLIC, EMPRESA, PROCLIC, MODLIC, TIPOOBJETOTCE) "
        "  VALUES (6, 301, 1, '000002/25', 'INE9', '6-Inexig');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, CODTCE, NLICITACAO, MODLIC) "
        "  VALUES (2, 300, '20250000000000099', 'D1', 'DI01');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NUMLIC, NLICITACAO, MODLIC) VALUES (3, 301, 'D2', "
        "'IN01');"
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, NUMLIC, CODIF, INCISO, PRODU) "
        "  VALUES (1, 1, 5, '2025-03-12', 1234.56, 'D1', 20, '24II', 'Serviço de manutenção - \"urgente\"');"
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, NUMLIC, CODIF, INCISO, PRODU) "
        "  VALUES (2, 1, 5, '2025-03-20', 500, 'D2', 10, '75', 'Locação');"
        "INSERT INTO DESPES (PKEMP, EMPRESA, FICHA, DATAE, VADEM, NUMLIC, CODIF, INCISO, PRODU) "
        "  VALUES (3, 1, 5, '2025-03-21', -500, 'D2', 10, '75', 'Anulação');"));
  }

  // Court number of tender 100 as most files write it, in 36 characters; the two notice files use
  // only 16.
  const QString numpro = pad(QStringLiteral("2025000012"), 36);
};

TEST_F(SigaLicitacao, WaiversWithTheirCourtNumberChecks) {
  run->GeraDispensa();
  // The 50 characters that are equal in each waiver: the CPF and the date typed in the window,
  // then constants. That CPF is also the one of supplier 20, so in the first record the same
  // digits come from two sources.
  const QString fixos = pad(QStringLiteral("52998224725"), 14) + QStringLiteral("01012025") +
                        QStringLiteral("1 ") + brancos(26);
  // The legal article comes from the waiver's ARTIGO_INCISO when it is filled, so '75/II' gives
  // "75II" even though the expense says '24II'; the second waiver has none and takes '75' from its
  // expense. The description loses accents, quotes and hyphen, with a single blank left between
  // words, while the supplier's name keeps its case and accent.
  const QStringList esperado = {
      cabecalho(QStringLiteral("Dispensa")),
      // The court number of 17 characters is cut to 16; a CPF supplier is "2".
      QStringLiteral("1") + "  12" + "2025000000000009" + "12032025" + pad("52998224725", 14) + brancos(120) +
          fixos + pad("SERVICO DE MANUTENCAO URGENTE", 300) + "0000000000123456" + pad("75II", 16) +
          brancos(30) + "202503" + "5-" + " " + pad(QStringLiteral("José da Silva"), 50) + "A" + "12032025" +
          "12032025" + "2" + num("2", 10),
      // Outside the items 24I and 24II there is no publication date; a CNPJ is "1".
      QStringLiteral("1") + "  12" + brancos(16) + brancos(8) + "11222333000181" + brancos(120) + fixos +
          pad("LOCACAO", 300) + "0000000000050000" + pad("75", 16) + brancos(30) + "202503" + "6-" + " " +
          pad("Construtora Alfa Ltda", 50) + " " + "20032025" + "20032025" + "1" + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("Dispensa.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 662);
  // Both waivers are logged and both are still in the file: a bad court number does not drop the
  // record. The quote mark at the end belongs to the logged text and is compared too.
  EXPECT_EQ(
      erros(),
      (QStringList{
          QStringLiteral("DISPENSA.TXT|40|LICITAÇÕES|(LICITAÇÃO: D1)|NÚMERO DA LICITAÇÃO TCE É MAIOR QUE 16 "
                         "DÍGITOS|ALTERE NO MODULO COMPRAS OU PELO GERADOR DE ARQUIVOS\""),
          QStringLiteral(
              "DISPENSA.TXT|40|LICITAÇÕES|(LICITAÇÃO: D2)|NÚMERO DA LICITAÇÃO TCE VAZIO|INFORME NO "
              "MODULO COMPRAS OU PELO GERADOR DE ARQUIVOS\""),
      }));
  ASSERT_NE(janela.linha(QStringLiteral("Dispensa.txt")), nullptr);
  // The status tells of errors although the file exists, unlike a value that cannot be formatted,
  // which leaves no file.
  EXPECT_EQ(janela.linha(QStringLiteral("Dispensa.txt"))->Status, QStringLiteral("COM ERROS!"));
}

TEST_F(SigaLicitacao, NoticesAndTheirAppropriations) {
  // Tender 100 has publications on 5 March and 28 February, and the earlier date is the one
  // written. '14:30' becomes "1430", and 15000.50 becomes 1500050 hundredths. The process numbers
  // keep their hyphen and slash here.
  run->GeraEditalCadastro();
  const QStringList edital = {
      cabecalho(QStringLiteral("EditalCadastro")),
      QStringLiteral("1") + "  12" + pad("2025000012", 16) + " 14" + pad("PROC-55/2025", 20) + "28022025" +
          pad("AQUISICAO DE MATERIAL DE EXPEDIENTE", 300) + pad("DETALHE DO EDITAL", 200) + "10032025" +
          "1430" + "202503" + pad("000012/25", 36) + "0000000001500050" + " 2" + num("2", 10),
      // The line break of the object goes; no estimated value gives zeros.
      QStringLiteral("1") + "  12" + brancos(16) + brancos(3) + brancos(20) + brancos(8) +
          pad("OBRAS DE PAVIMENTACAORUA A", 300) + brancos(200) + brancos(8) + brancos(4) + "202503" +
          pad("000013/25", 36) + QString(16, u'0') + brancos(2) + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("EditalCadastro.txt")), edital);
  EXPECT_EQ(edital[1].size(), 634);

  // Tender 100 names sheet 5 twice, once for each lot, but the sheet gives one record. For tender
  // 200 the project number 9999 itself stands in for the missing court code, and 3.1.90.11.00
  // becomes "31901100".
  run->GeraEditalDotacao();
  const QStringList dotacao = {
      cabecalho(QStringLiteral("EditalDotacao")),
      QStringLiteral("1") + "  12" + pad("2025000012", 16) + " 14" + "   2" + " 201" + "12" + " 361" +
          "   3" + "3" + "2010" + "33903099" + "1500" + "202503" + num("2", 10),
      // A project that is not registered leaves the kind of action blank; a
      // category without court code keeps its own digits.
      QStringLiteral("1") + "  12" + brancos(16) + brancos(3) + "   1" + " 101" + " 1" + "  31" + "   1" +
          " " + "9999" + "31901100" + "1500" + "202503" + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("EditalDotacao.txt")), dotacao);
  // The record with the blanks is measured, since an empty field must still take up its full
  // width.
  EXPECT_EQ(dotacao[2].size(), 75);

  // The part shared by all the rows: sequence 40, the kind of record and the process number of
  // tender 200, which identifies it because it has no court number.
  const QString id = QStringLiteral("|40|LICITAÇÕES|(LICITAÇÃO: 000013/25)|");
  const QString sol =
      QStringLiteral("INFORME NO MODULO COMPRAS OU UTILIZE OS CADASTROS DO GERADOR DE ARQUIVOS\"");
  // The notice file reports the missing modality before the missing number. The appropriation file
  // reports only the modality, although its number field is blank as well.
  EXPECT_EQ(erros(), (QStringList{
                         "EDITALCADASTRO.TXT" + id + "MODALIDADE TCE VAZIO|" + sol,
                         "EDITALCADASTRO.TXT" + id + "NÚMERO DA LICITAÇÃO TCE VAZIO|" + sol,
                         "EDITALDOTACAO.TXT" + id + "MODALIDADE TCE VAZIO|" + sol,
                     }));
}

TEST_F(SigaLicitacao, TheElectronicAuctionNoticeIsNotInTheChecklist) {
  // Gives the writer a tender with modality PE01 in the month, so that the missing file is not
  // just the result of an empty selection.
  exec(QStringLiteral("UPDATE CADLIC SET MODLIC = 'PE01' WHERE NUMLIC = 100"));
  run->GeraEditPregaoElet();
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/EditPregaoElet.txt")));
  // No row at all is expected, which differs from a layout without data: that one still gets a
  // row, marked SemDados.
  EXPECT_EQ(janela.linha(QStringLiteral("EditPregaoElet.txt")), nullptr);
}

TEST_F(SigaLicitacao, TendersWithTheirItemStructure) {
  // Tender 100 is homologated in March but carries the month 202502, in which its dates of 20 and
  // 28 February fall; tender 200, with its first date on 1 March, carries 202503. The number field
  // takes ESPECIETCE_NRO, 7, and falls back to NUMPRO, 3, when that is empty.
  run->GeraLicitaca();
  const QStringList esperado = {
      cabecalho(QStringLiteral("Licitaca")),
      // 'Global', not a reference table, every item in a lot: "L".
      QStringLiteral("1") + "  12" + numpro + "28022025" + brancos(8) + pad("PUB No 32025", 40) + "L" +
          brancos(49) + pad("AQUISICAO DE MATERIAL DE EXPEDIENTE", 300) + brancos(16) + "14" + brancos(18) +
          pad("7", 16) + "202502" + "0000000001500050" + "C" + "A" + "1" + brancos(16) + "18032025" +
          brancos(50) + "20022025" + num("2", 10),
      QStringLiteral("1") + "  12" + brancos(36) + brancos(8) + brancos(8) + brancos(40) + "I" + brancos(49) +
          pad("OBRAS DE PAVIMENTACAORUA A", 300) + brancos(16) + brancos(2) + brancos(18) + pad("3", 16) +
          "202503" + QString(16, u'0') + " " + " " + "1" + brancos(16) + "25032025" + brancos(50) +
          "01032025" + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("Licitaca.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 616);
  // Tender 200 also lacks its court number, but this file logs only the modality.
  EXPECT_EQ(erros(),
            QStringList{QStringLiteral(
                "LICITACA.TXT|40|LICITAÇÕES|(LICITAÇÃO: 000013/25)|MODALIDADE TCE VAZIO|INFORME NO MODULO "
                "COMPRAS OU UTILIZE OS CADASTROS DO GERADOR DE ARQUIVOS\"")});
}

TEST_F(SigaLicitacao, InviteesPublicationsAndItems) {
  // The invitees come from the quotations: supplier 20 has a row in CADPRO and none in PROLIC.
  // Supplier 10 quoted two items and is still listed once.
  run->GeraConvLic();
  EXPECT_EQ(linhas(QStringLiteral("ConvLic.txt")),
            (QStringList{
                cabecalho(QStringLiteral("ConvLic")),
                QStringLiteral("1") + numpro + "  12" + "2" + "11222333000181" +
                    pad("CONSTRUTORA ALFA LTDA", 50) + "28022025" + "202502" + num("2", 10),
                QStringLiteral("1") + numpro + "  12" + "1" + pad("52998224725", 14) +
                    pad("JOSE DA SILVA", 50) + "28022025" + "202502" + num("3", 10),
                QStringLiteral("1") + numpro + "  12" + "1" + pad("1234567890123", 14) +
                    pad("FORNECEDOR INVALIDO", 50) + "28022025" + "202502" + num("4", 10),
                rodape(5),
            }));

  // The publication of 28 February is left out, as this file takes only those dated in the month.
  run->GeraPubLic();
  const QStringList pub = {
      cabecalho(QStringLiteral("PubLic")),
      QStringLiteral("1") + numpro + "  12" + "05032025" + "     2" + pad("DIARIO OFICIAL DO MUNICIPIO", 50) +
          "202503" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("PubLic.txt")), pub);
  EXPECT_EQ(pub[1].size(), 121);

  // Four quotations give two items. 12.5 becomes 1250 hundredths, and the unit is cut to three
  // characters, so 'RESMA' is "RES" and 'UN' is filled with a blank.
  run->GeraItemLic();
  // The quantity in hundredths; the items of two suppliers are one item.
  EXPECT_EQ(linhas(QStringLiteral("ItemLic.txt")),
            (QStringList{
                cabecalho(QStringLiteral("ItemLic")),
                QStringLiteral("1") + "  12" + numpro + "     1" + pad("PAPEL A4 RESMA", 60) + "18032025" +
                    "0000000000001250" + "202503" + "RES" + num("2", 10),
                QStringLiteral("1") + "  12" + numpro + "     2" + pad("CANETA AZUL", 60) + "18032025" +
                    "0000000000010000" + "202503" + "UN " + num("3", 10),
                rodape(4),
            }));

  // Only the invitee file logs anything here. The row names supplier 30 by its code, and the
  // supplier keeps its record in the file.
  EXPECT_EQ(erros(),
            QStringList{QStringLiteral(
                "CONVLIC.TXT|28|LICITAÇÕES CONVIDADOS|30|CPF/CNPJ INVALIDO|INFORME NO MODULO CONTAS MENU "
                "\"CADASTRO AUXILIARES\" - \"FORNECEDORES\"")});
}

TEST_F(SigaLicitacao, ParticipantsAndQuotations) {
  // Participants come from PROLIC, so supplier 20 is absent. Status 'A' is written as "S" and 'D'
  // as "N".
  run->GeraPartLic();
  const QStringList part = {
      cabecalho(QStringLiteral("PartLic")),
      QStringLiteral("1") + numpro + "  12" + "2" + "11222333000181" + "3" +
          pad("CONSTRUTORA ALFA LTDA", 50) + brancos(14) + "202502" + "S" + num("2", 10),
      // A document of 13 digits is neither a CPF nor a CNPJ.
      QStringLiteral("1") + numpro + "  12" + "1" + pad("1234567890123", 14) + "3" +
          pad("FORNECEDOR INVALIDO", 50) + brancos(14) + "202502" + "N" + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("PartLic.txt")), part);
  EXPECT_EQ(part[1].size(), 138);
  // This file's solution has no closing quote.
  EXPECT_EQ(erros(),
            QStringList{QStringLiteral(
                "PARTLIC.TXT|31|LICITAÇÕES PARTICIPANTES|30|CPF/CNPJ INVALIDO|INFORME NO MODULO CONTAS MENU "
                "\"CADASTRO AUXILIARES\" - \"FORNECEDORES")});

  run->GeraCotacao();
  // Builds one quotation of tender 100 from the parts that vary. The price is passed already
  // formatted in 16 digits, so each case shows the exact text expected; n is the line number in
  // the file.
  auto cot = [&](const QString& doc, const char* item, const char* classe, const char* preco, int n) {
    return QStringLiteral("1") + numpro + "  12" + pad(doc, 14) + num(QString::fromLatin1(item), 6) +
           brancos(32) + QString::fromLatin1(classe) + "202502" + QString::fromLatin1(preco) +
           num(QString::number(n), 10);
  };
  // The records are grouped by supplier and then by item, not in the order of insertion. The class
  // follows SUBEM: 1 stays "1" and 2 stays "2", while 0 with no price becomes "6". The price
  // 12.3456 is written as 123456 and 1.5 as 15000.
  const QStringList cotacao = {
      cabecalho(QStringLiteral("Cotacao")),
      // The unit price in ten-thousandths.
      cot("11222333000181", "1", "1", "0000000000123456", 2),
      // A winning quotation of price 0 is "1", a losing one "6".
      cot("11222333000181", "2", "1", "0000000000000000", 3),
      cot("52998224725", "1", "6", "0000000000000000", 4),
      cot("1234567890123", "2", "2", "0000000000015000", 5),
      rodape(6),
  };
  EXPECT_EQ(linhas(QStringLiteral("Cotacao.txt")), cotacao);
  EXPECT_EQ(cotacao[1].size(), 126);
}

// The function is static, so no fixture is needed. It returns its third argument for exactly 14
// digits and its second for anything else, counting digits only: "11.222.333/0001-81" has 18
// characters but 14 digits. Documents with 13 or 15 digits, without digits or empty all fall to
// the CPF side, which is why supplier 30 is written with "1" in the files above.
TEST(SigaLicitacaoDocumento, EscolheCPFCNPJByTheNumberOfDigits) {
  struct Caso {
    const char* documento;
    const char* tipo;
  } casos[] = {
      {"11.222.333/0001-81", "2"},
      {"11222333000181", "2"},
      {"529.982.247-25", "1"},
      {"1234567890123", "1"},
      {"", "1"},
      {"ABC", "1"},
      {"123456789012345", "1"},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(TDmGeraArquivoTXT2025::EscolheCPFCNPJ(QString::fromLatin1(c.documento), QStringLiteral("1"),
                                                    QStringLiteral("2")),
              QString::fromLatin1(c.tipo))
        << c.documento;
}

}  // namespace
