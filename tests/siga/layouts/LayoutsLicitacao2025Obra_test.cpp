// The agreements group and the inspectors and public works of the SIGA run:
// agreements, participants, amendments and appropriations; the register of
// inspectors with and without envelope; works, their inspectors,
// measurements and contracts; and a value that cannot be formatted.
#include <QFile>

#include "tests/siga/layouts/LayoutsLicitacao2025Fixture.h"

namespace {

class SigaConvenio : public LayoutsLicitacaoBase {
 protected:
  void SetUp() override {
    LayoutsLicitacaoBase::SetUp();
    // Agreement 1 is signed in March with all its data, while agreement 2 is signed in February
    // and has no value or law. Both have an amendment dated in March, so the February agreement
    // must be missing from the agreement file and present in the amendment file.
    exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '12.345.678/0001-90', 'Associação "
        "Beneficente');"
        "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, NUMCONV, ESPECIF, DATA, LEGISLACAONUM, VALOR, "
        "DTPUB, CODIF, "
        "  NOME, VINGRUPO, VINCODIGO) VALUES (1, 1, 1, '004/2025', 'Transporte escolar' || ASCII_CHAR(13) || "
        "ASCII_CHAR(10) || "
        "  'da zona rural', '2025-03-07', 'Lei 321/2025', 120000, '2025-03-08', 10, 'Executor', 1, '0001');"
        "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, NUMCONV, DATA, CODIF) VALUES (2, 2, 1, "
        "'001/2025', '2025-02-01', 10);"
        "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, TERMO, DESCRICAO, DTLAN, "
        "DATAENCERRAMENTO) "
        "  VALUES (1, 1, '1º Aditivo', 'Prorrogação de prazo', '2025-03-25', '2026-06-05');"
        "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, TERMO, DESCRICAO, DTLAN, VALOR) "
        "  VALUES (2, 2, '2º Aditivo', 'Acréscimo', '2025-03-26', 5000);"));
    // Sheet 5 carries the same VINGRUPO 1 and VINCODIGO '0001' as agreement 1. These two columns
    // are what the rows have in common, so changing them on one side would cut the agreement off
    // from its appropriation.
    insereFicha5();
  }
};

TEST_F(SigaConvenio, AgreementsParticipantsAmendmentsAndAppropriations) {
  // Only the agreement signed in March is expected. Its value of 120000 is written in hundredths
  // with 16 digits, and the slashes go: '004/2025' becomes "0042025". The two words around the
  // line break end up joined, as no blank takes its place.
  run->GeraConvenio();
  // The line break of the object goes; no due date gives blanks.
  const QStringList conv = {
      cabecalho(QStringLiteral("Convenio")),
      QStringLiteral("1") + "  12" + pad("0042025", 16) + pad("TRANSPORTE ESCOLARDA ZONA RURAL", 300) +
          "07032025" + brancos(8) + pad("LEI 3212025", 50) + brancos(50) + "08032025" + "0000000012000000" +
          " 1" + "202503" + "07032025" + "N" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("Convenio.txt")), conv);
  EXPECT_EQ(conv[1].size(), 488);

  // The CNPJ 12.345.678/0001-90 loses its slash and hyphen but keeps its dots, which makes 16
  // characters; the field holds 14, so "12.345.6780001" remains and the last two digits are lost.
  run->GeraPartConv();
  // The document is cleaned and cut, not reduced to its digits.
  const QStringList part = {
      cabecalho(QStringLiteral("PartConv")),
      QStringLiteral("1") + pad("0042025", 16) + "  12" + "2" + "12.345.6780001" +
          pad("ASSOCIACAO BENEFICENTE", 50) + "0000000012000000" + brancos(112) + "202503" +
          pad("EXECUTOR", 40) + "07032025" + brancos(8) + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("PartConv.txt")), part);
  EXPECT_EQ(part[1].size(), 286);

  // Agreement 001/2025 comes first although its amendment has the higher key and the later date,
  // so the file does not follow the order of insertion. The ordinal sign becomes a small "o" that
  // stays small while the rest is in capitals.
  run->GeraAdConv();
  const QStringList ad = {
      cabecalho(QStringLiteral("AdConv")),
      QStringLiteral("1") + "  12" + pad("0012025", 16) + pad("2o ADITIVO", 16) + brancos(17) +
          pad("ACRESCIMO", 300) + brancos(50) + "26032025" + brancos(8) + brancos(100) + brancos(8) +
          brancos(50) + brancos(8) + "0000000000500000" + " 1" + "202503" + "26032025" + num("2", 10),
      // An amendment without value gives zeros; the end date is written as a date.
      QStringLiteral("1") + "  12" + pad("0042025", 16) + pad("1o ADITIVO", 16) + brancos(17) +
          pad("PRORROGACAO DE PRAZO", 300) + brancos(50) + "25032025" + "05062026" + pad("LEI 3212025", 100) +
          brancos(8) + brancos(50) + "08032025" + QString(16, u'0') + " 1" + "202503" + "25032025" +
          num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("AdConv.txt")), ad);
  EXPECT_EQ(ad[1].size(), 628);

  // This file keeps the slash of '004/2025', unlike the three before it. Codes are written as
  // right-aligned numbers, so unit '0201' is " 201"; the source joins '1' and '500' into "1500",
  // and the project's kind '4' comes out as "3".
  run->GeraDotConv();
  const QStringList dot = {
      cabecalho(QStringLiteral("DotConv")),
      QStringLiteral("1") + "  12" + pad("004/2025", 16) + pad("5", 10) + "33903099" + " 201" + "2025" + "3" +
          "2010" + "1500" + "12" + " 361" + "   3" + "   2" + "202503" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("DotConv.txt")), dot);
  EXPECT_EQ(dot[1].size(), 86);

  // No agreement signed in April: no appropriation file.
  mes(4);
  run->GeraDotConv();
  // A month without data must leave no file at all, not one with only a header and a trailer.
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/DotConv.txt")));
  // The last row is read instead of looking the file up by name, because DotConv.txt was already
  // generated for March in this test.
  EXPECT_EQ(janela.Linhas.last().Situacao, ISigaJanela::SemDados);
  EXPECT_EQ(erros(), QStringList{});
}

class SigaObra : public LayoutsLicitacaoBase {
 protected:
  void SetUp() override {
    LayoutsLicitacaoBase::SetUp();
    // Work 1 has nearly every column filled and work 2 almost none, which tests the blanks.
    // Inspector F03 has no CREA or CPF. Inspectors and measurements point to a work by its number,
    // 'OB-01/2025', while the contract link uses the number 1.
    exec(QStringLiteral(
        "INSERT INTO CADFISCAL (PK_CADFISCAL, CODIGO, NOME, CREA, CPF) "
        "  VALUES (1, 'F01', 'Carlos Alberto Souza', 'BA-123456/D', '111.444.777-35');"
        "INSERT INTO CADFISCAL (PK_CADFISCAL, CODIGO, NOME, CREA, CPF) "
        "  VALUES (2, 'F02', 'Mariana Costa', 'BA-654321/D', '123.456.789-09');"
        "INSERT INTO CADFISCAL (PK_CADFISCAL, CODIGO, NOME) VALUES (3, 'F03', 'Pedro Álvares');"
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM) VALUES (1, 1, 1, '123/2025');"
        "INSERT INTO CADOBRA (PK_CADOBRA, SEQUENCIAL, EMPRESA, NUMERO, DATA, DESCRICAO, PRAZO, DATACON, "
        "SITUACAO, VALOR, "
        "  NUMLIC, JUSTIFICATIVA, CONTRATO, LOCALIZACAO, CEP, BAIRRO, FUNCAO, TIPO, UNIDADE, QUANT) VALUES "
        "(1, 1, 1, "
        "  'OB-01/2025', '2025-03-10', 'Construção de escola', 240, '2025-03-12', ' 1', 1234.56, "
        "'000005/2025', "
        "  'Ampliação de vagas', 1, 'Rua das Flores', '48000-000', 'Centro', '12.361', '2512', '01', 12.345);"
        // Begun in February, contracted in March.
        "INSERT INTO CADOBRA (PK_CADOBRA, SEQUENCIAL, EMPRESA, NUMERO, DATA, DATACON, TIPO, UNIDADE, QUANT) "
        "  VALUES (2, 2, 1, 'OB-02/2025', '2025-02-10', '2025-03-20', '32', '5', 2.5);"
        "INSERT INTO CADOBRAFISCAL (PK_CADOBRAFISCAL, NUMOBRA, NUMFISCAL, DTINI, DTFIM) "
        "  VALUES (1, 'OB-01/2025', 'F01', '2025-03-17', '2025-12-31');"
        "INSERT INTO CADOBRAFISCAL (PK_CADOBRAFISCAL, NUMOBRA, NUMFISCAL, DTINI) VALUES (2, 'OB-02/2025', "
        "'F02', '2025-02-17');"
        "INSERT INTO CADOBRAMEDICAO (PK_CADOBRAMEDICAO, NUMOBRA, MEDICAO, CPF, NOME, NUMFISCAL1, DTINI, "
        "DTFIM, DTMED, "
        "  VALOR, NOTA, DTNOTA) VALUES (1, 'OB-01/2025', '1', '111.444.777-35', 'Carlos Alberto Souza', "
        "'F01', "
        "  '2025-03-17', '2025-03-31', '2025-03-31', 125000, 'NF-000123', '2025-03-31');"
        "INSERT INTO CONTRATOS_OBRA (PK_CONTRATOS_OBRA, CODOBRA, CONTRATO) VALUES (1, 1, 1);"));
  }
};

TEST_F(SigaObra, TheRegisterOfInspectorsWithAndWithoutEnvelope) {
  // This file has no header, trailer, record type or line number, so each record is just its
  // fields and the month.
  run->GeraFiscalCadastro();
  const QStringList semEnvelope = {
      QStringLiteral("  12") + pad("F01", 10) + pad("CARLOS ALBERTO SOUZA", 50) + pad("BA123456D", 16) +
          pad("11144477735", 20) + "202503",
      QStringLiteral("  12") + pad("F02", 10) + pad("MARIANA COSTA", 50) + pad("BA654321D", 16) +
          pad("12345678909", 20) + "202503",
      QStringLiteral("  12") + pad("F03", 10) + pad("PEDRO ALVARES", 50) + brancos(16) + brancos(20) +
          "202503",
  };
  EXPECT_EQ(linhas(QStringLiteral("FiscalCadastro.txt")), semEnvelope);
  EXPECT_EQ(semEnvelope[0].size(), 106);
  ASSERT_NE(janela.linha(QStringLiteral("FiscalCadastro.txt")), nullptr);
  EXPECT_EQ(janela.linha(QStringLiteral("FiscalCadastro.txt"))->Situacao, ISigaJanela::Gerado);

  run->GeraFiscal();
  QStringList comEnvelope = {cabecalho(QStringLiteral("Fiscal"))};
  for (int i = 0; i < 3; ++i)
    comEnvelope << u'1' + semEnvelope[i].chopped(6) + num(QString::number(i + 2), 10);
  comEnvelope << rodape(5);
  EXPECT_EQ(linhas(QStringLiteral("Fiscal.txt")), comEnvelope);
  EXPECT_EQ(comEnvelope[1].size(), 111);
}

TEST_F(SigaObra, WorksContractedInTheMonth) {
  // The 784 characters both files have in common; each test list adds what differs. The value
  // 1234.56 becomes 123456 hundredths and the quantity 12.345 becomes 12345 thousandths. '12.361'
  // keeps five characters and is filled up with a blank, and unit '01' is written as the number "
  // 1".
  const QString obra1 = QStringLiteral("1") + "  12" + pad("OB012025", 10) + "10032025" +
                        pad("CONSTRUCAO DE ESCOLA", 255) + "   240" + "12032025" + brancos(8) + brancos(8) +
                        brancos(8) + "1" + "0000000000123456" + brancos(16) + pad("0000052025", 36) +
                        brancos(9) + pad("AMPLIACAO DE VAGAS", 255) + "N" + "1" + pad("RUA DAS FLORES", 50) +
                        "48000000" + pad("CENTRO", 50) + pad("12.36", 6) + "1" + " 1" + num("12345", 16);
  // Kind '32' is "8"; a quantity of 2,5 is 2500 thousandths.
  const QString obra2 = QStringLiteral("1") + "  12" + pad("OB022025", 10) + "10022025" + brancos(255) +
                        brancos(6) + "20032025" + brancos(24) + " " + QString(16, u'0') + brancos(16) +
                        brancos(36) + brancos(9) + brancos(255) + "N" + " " + brancos(50) + brancos(8) +
                        brancos(50) + brancos(6) + "8" + " 5" + num("2500", 16);
  // Work 2 was begun in February, yet it is expected here: its contract date of 20 March brings it
  // into the month.
  run->GeraObra();
  const QStringList obra = {cabecalho(QStringLiteral("Obra")), obra1 + num("2", 10), obra2 + num("3", 10),
                            rodape(4)};
  EXPECT_EQ(linhas(QStringLiteral("Obra.txt")), obra);
  EXPECT_EQ(obra[1].size(), 794);

  run->GeraCadastroObra();
  const QStringList cadastro = {cabecalho(QStringLiteral("CadastroObra")), obra1 + "202503" + num("2", 10),
                                obra2 + "202503" + num("3", 10), rodape(4)};
  EXPECT_EQ(linhas(QStringLiteral("CadastroObra.txt")), cadastro);
  EXPECT_EQ(cadastro[1].size(), 800);
}

TEST_F(SigaObra, InspectorsMeasurementsAndContractsOfTheWorksOfTheMonth) {
  // Only the inspector of OB-01 is expected. The one of OB-02 starts on 17 February and stays out,
  // although Obra.txt lists that work.
  run->GeraObraFiscal();
  EXPECT_EQ(linhas(QStringLiteral("ObraFiscal.txt")),
            (QStringList{cabecalho(QStringLiteral("ObraFiscal")),
                         QStringLiteral("1") + "  12" + pad("OB012025", 10) + pad("11144477735", 20) +
                             pad("F01", 10) + pad("BA123456D", 16) + "202503" + "17032025" + "31122025" +
                             num("2", 10),
                         rodape(3)}));

  run->GeraObraFis();
  EXPECT_EQ(linhas(QStringLiteral("ObraFis.txt")),
            (QStringList{cabecalho(QStringLiteral("ObraFis")),
                         QStringLiteral("1") + "  12" + pad("OB012025", 10) + brancos(16) + pad("F01", 10) +
                             "202503" + "17032025" + "31122025" + num("2", 10),
                         rodape(3)}));

  // Without a second inspector its three fields are blank.
  run->GeraObraMedicao();
  // The same CPF appears in two forms. "111.444.777" has lost its hyphen and is cut at 11
  // characters with the dots still in it; "11144477735" is reduced to its digits first and so
  // stays complete.
  const QStringList medicao = {
      cabecalho(QStringLiteral("ObraMedicao")),
      QStringLiteral("1") + "  12" + pad("OB012025", 10) + pad("1", 10) + "17032025" + "31032025" +
          "31032025" + "0000000012500000" + pad("NF000123", 20) + "31032025" + "111.444.777" + brancos(11) +
          pad("11144477735", 20) + pad("BA123456D", 16) + pad("F01", 10) + brancos(20) + brancos(16) +
          brancos(10) + "202503" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("ObraMedicao.txt")), medicao);
  EXPECT_EQ(medicao[1].size(), 223);

  run->GeraObramed();
  const QStringList med = {
      cabecalho(QStringLiteral("Obramed")),
      QStringLiteral("1") + "  12" + pad("OB012025", 10) + pad("1", 10) + "202503" + "17032025" + "31032025" +
          "31032025" + "0000000012500000" + pad("NF000123", 20) + "31032025" + pad("F01", 10) + brancos(10) +
          "111.444.777" + pad("CARLOS ALBERTO SOUZA", 100) + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("Obramed.txt")), med);
  EXPECT_EQ(med[1].size(), 240);

  run->GeraObraContrato();
  const QStringList contrato = {
      cabecalho(QStringLiteral("ObraContrato")),
      QStringLiteral("1") + "  12" + pad("OB012025", 10) + pad("1232025", 16) + "202503" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("ObraContrato.txt")), contrato);
  EXPECT_EQ(contrato[1].size(), 47);
  EXPECT_EQ(erros(), QStringList{});
}

TEST_F(SigaObra, AUnitOfMeasureThatIsNotANumberEndsOnlyItsFile) {
  exec(QStringLiteral("UPDATE CADOBRA SET UNIDADE = 'XX' WHERE SEQUENCIAL = 2"));
  gera(QStringLiteral("Obra.txt"), &TDmGeraArquivoTXT2025::GeraObra);
  // Work 1 is still valid, but no file with only its record may be left behind.
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/Obra.txt")));
  ASSERT_NE(janela.linha(QStringLiteral("Obra.txt")), nullptr);
  EXPECT_EQ(janela.linha(QStringLiteral("Obra.txt"))->Status, QStringLiteral("COM ERROS!"));
  EXPECT_TRUE(run->GeracaoComErros);
  const QStringList log = erros();
  // Stops the test before log[0] is read from an empty list.
  ASSERT_EQ(log.size(), 1);
  // Only the beginning is compared, up to the value that failed; the rest of the message is left
  // open.
  EXPECT_TRUE(
      log[0].startsWith(QStringLiteral("OBRA.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|(ARQUIVO: Obra.txt)|'XX'")))
      << log[0].toStdString();

  // The next writer on the same run still gives header, record and trailer, so the failure does
  // not end the run.
  run->GeraObraContrato();
  EXPECT_EQ(linhas(QStringLiteral("ObraContrato.txt")).size(), 3);
}

}  // namespace
