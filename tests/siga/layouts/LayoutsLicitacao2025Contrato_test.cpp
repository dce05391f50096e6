// The contracts group and the funded debt of the SIGA run: contracts with
// their tender or exemption, certificates, amendments, terminations, budget
// sheets and the debts, with their error rows; and a file whose query fails
// without ending the run.
#include <QFile>

#include "tests/siga/layouts/LayoutsLicitacao2025Fixture.h"

namespace {

// Runs the generators of the contracts group over four contracts and two debts and compares the
// fixed-width lines and error rows. The same rows serve all the tests, and each generator picks
// its own share of them by a different date or link, so a change to one seeded row can move lines
// in several files. Most incomplete rows are still written, with blanks or zeros, and reported
// beside the file. Here erros() adds the solution text as a sixth part of each row.
class SigaContrato : public LayoutsLicitacaoBase {
 protected:
  void SetUp() override {
    LayoutsLicitacaoBase::SetUp();
    // Contract 1 is complete and meets its tender through PROCLIC '000012/25'. Contract 2 names
    // '000099/25', while the tender with its NUMLIC 'D9' has '000009/25', so one link holds and
    // the other fails. Contract 3 pairs a signature in January with a start on the last day of
    // March. The second certificate has nothing but its keys, and the second amendment is dated
    // February.
    exec(QStringLiteral(
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', "
        "'Construtora Alfa Ltda');"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (20, '529.982.247-25', 'José da "
        "Silva');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, PROCLIC, LICITACAO, MODLIC) "
        "  VALUES (1, 'L12', '2025000012', '000012/25', '12', 'PP01');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, PROCLIC, MODLIC) "
        "  VALUES (2, 'D9', '12/2025', '000009/25', 'DI01');"
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, PROCLIC, NUMLIC, CODIF, "
        "OBJETO_COMPLETO, DTASSI, "
        "  VIGENI, VIGENF, VEICPUB, DTPUBL, VALCON, TIPOCO, FLEGAL) VALUES (1, 1, 1, '001/2025', "
        "'000012/25', 'L12', 10, "
        "  'Fornecimento de material', '2025-03-02', '2025-03-03', '2025-12-31', 'Diário Oficial', "
        "'2025-03-04', 10000, "
        "  '01', 'Lei 14.133');"
        // An unenforceable tender whose process no tender register carries.
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, PROCLIC, NUMLIC, CODIF, "
        "OBJETO_COMPLETO, DTASSI, "
        "  VIGENI, VALCON, TIPOCO, FLEGAL) VALUES (2, 2, 2, '002/2025', '000099/25', 'D9', 20, 'Serviço de "
        "consultoria', "
        "  '2025-03-10', '2025-03-10', 2500.50, '05', 'INEXIGIBILIDADE');"
        // Without process number, signed in January.
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, CODIF, DTASSI, VIGENI, TIPOCO) "
        "  VALUES (3, 3, 1, '003/2025', 10, '2025-01-31', '2025-03-31', '06');"
        // Begins in April; terminated in March.
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, CODIF, DTASSI, VIGENI, TIPOCO, "
        "TIPOANU, NUMANU, "
        "  MOTIANU, DTTERMO, DTANULA, DTPUBANU, VEICANU, VALINDEN, ARTIGO) VALUES (4, 4, 1, '004/2024', 20, "
        "'2024-05-01', "
        "  '2025-04-01', '08', 2, 'R-01', 'Rescisão por descumprimento contratual grave', '2025-03-18', "
        "'2025-03-20', "
        "  '2025-03-22', 'Diário Oficial', 150.75, 'Art. 137, I');"
        "INSERT INTO DESFORCRC (PK_DESFORCRC, CODCRC, CODIF, DOCNUMCRC, TIPOCERT_TCE, DATAEMICRC, DATAFIM, "
        "DESCCERTIDAO) "
        "  VALUES (1, 1, 10, 'CND-001', '09', '2025-03-01', '2025-06-30', "
        "  'Certidão municipal de débitos - ISS e taxas diversas do município');"
        "INSERT INTO DESFORCRC (PK_DESFORCRC, CODCRC, CODIF) VALUES (2, 2, 20);"
        "INSERT INTO CONTRATOSCRC (PK_CONTRATOSCRC, CONTRATO, CODCRC) VALUES (1, 1, 1);"
        "INSERT INTO CONTRATOSCRC (PK_CONTRATOSCRC, CONTRATO, CODCRC) VALUES (2, 2, 2);"
        "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DESCRICAO, DTLAN, "
        "DATAENCERRAMENTO, VALOR) "
        "  VALUES (1, 1, '1º Termo', 'Acréscimo de quantitativo', '2025-03-20', '2026-03-31', 1500);"
        "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DTLAN) VALUES (2, 1, '2º "
        "Termo', '2025-02-10');"
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA) VALUES (1, 1, 5);"
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA) VALUES (2, 3, 5);"
        "INSERT INTO CADDIVIDA_FUNDADA (PK_CADDIVIDA_FUNDADA, CODIGO, EMPRESA, NUMDOC, BALCO_TIPO, LEI, "
        "DTLEI, DTASSI, "
        "  VEICPUBL) VALUES (1, 7, 1, '1', '01', 'Lei 100/2025', '2025-02-01', '2025-03-05', 'Diário "
        "Oficial');"
        // A document number longer than any contract code.
        "INSERT INTO CADDIVIDA_FUNDADA (PK_CADDIVIDA_FUNDADA, CODIGO, EMPRESA, NUMDOC, BALCO_TIPO, DTASSI) "
        "  VALUES (2, 8, 1, '12345678901', '02', '2025-03-06');"));
    // Both rows of CONTRATOS_DOTACAO point to sheet 5, which the budget sheet file needs for its
    // account and classification.
    insereFicha5();
  }
};

// The month is judged by the start of validity: contract 3, signed in January, is in because it
// starts on 31 March, and contract 4 is out because it starts on 1 April.
TEST_F(SigaContrato, ContractsWithTheirTenderOrExemption) {
  run->GeraContrato2();
  // Text is upper-cased and stripped of accents, and amounts are in cents: 2500.50 becomes
  // 0000000000250050. The kind is translated, '01' to " 2", '05' to "17" and '06' to " 4". The two
  // letters near the end swap from S, N to N, S for the exemption, whose field 3 stays blank.
  const QStringList esperado = {
      cabecalho(QStringLiteral("Contrato2")),
      QStringLiteral("1") + "  12" + pad("2025000012", 36) + pad("001/2025", 16) + " 1" +
          pad("FORNECIMENTO DE MATERIAL", 400) + "2" + "11222333000181" + pad("CONSTRUTORA ALFA LTDA", 50) +
          "02032025" + "31122025" + pad("DIARIO OFICIAL", 50) + "04032025" + "0000000001000000" + "202503" +
          brancos(30) + "03032025" + brancos(16) + "1" + "2" + " 2" + "S" + "N" + num("2", 10),
      // An exemption names its process in field 18; a kind "05" is "17".
      QStringLiteral("1") + "  12" + brancos(36) + pad("002/2025", 16) + " 1" +
          pad("SERVICO DE CONSULTORIA", 400) + "1" + pad("52998224725", 14) + pad("JOSE DA SILVA", 50) +
          "10032025" + brancos(8) + brancos(50) + brancos(8) + "0000000000250050" + "202503" + brancos(30) +
          "10032025" + pad("12/2025", 16) + "1" + "2" + "17" + "N" + "S" + num("3", 10),
      QStringLiteral("1") + "  12" + brancos(36) + pad("003/2025", 16) + " 1" + brancos(400) + "2" +
          "11222333000181" + pad("CONSTRUTORA ALFA LTDA", 50) + "31012025" + brancos(8) + brancos(50) +
          brancos(8) + QString(16, u'0') + "202503" + brancos(30) + "31032025" + brancos(16) + "1" + "2" +
          " 4" + "S" + "N" + num("4", 10),
      rodape(5),
  };
  EXPECT_EQ(linhas(QStringLiteral("Contrato2.txt")), esperado);
  // The widths of the 24 fields must add up to 690; this catches a slip in the expectation before
  // anyone looks for it in the generator.
  EXPECT_EQ(esperado[1].size(), 690);
  // Two different cases: contract 2 has a process number that is not found, contract 3 has none.
  // Both are still written above.
  EXPECT_EQ(
      erros(),
      (QStringList{
          QStringLiteral("CONTRATO2.TXT|40|CONTRATOS|(EMPRESA: 2 COD. 000099/25 - CONTRATO. 2)|NUMERO DA "
                         "LICITACAO NAO ENCONTRADO|VERIFIQUE A NECESSIDADE DE REGISTRAR: \r 1 - LICITAÇÃO "
                         "COMPLETA: INFORME NO MODULO COMPRAS >> MENU LICITACOES\r  2 - LICITAÇÃO AVULSA: "
                         "INFORME NO MODULO COMPRAS >> MENU CADASTROS >> LICITACÃO AVULSA"),
          QStringLiteral("CONTRATO2.TXT|40|CONTRATOS|(CONTRATO: 3)|NUMERO DA LICITACAO NÃO INFORMADO|INFORME "
                         "NO MODULO CONTAS, MENU \"CONTRATOS\""),
      }));
}

TEST_F(SigaContrato, CertificatesOfContractsAndAmendments) {
  run->GeraCertCont();
  // The description is cut to 40 characters first and cleaned afterwards: "CERTIDAO MUNICIPAL DE
  // DEBITOS - ISS E TA" has exactly 40, and losing the dash and a space leaves 38, padded with two
  // blanks. Doing it the other way round would keep two more letters. Type '09' is written as the
  // single digit 9.
  const QStringList cert = {
      cabecalho(QStringLiteral("CertCont")),
      QStringLiteral("1") + "  12" + pad("001/2025", 16) + pad("CND-001", 36) + "9" + "01032025" +
          pad("CERTIDAO MUNICIPAL DE DEBITOS ISS E TA", 40) + "30062025" + "202503" + num("2", 10),
      QStringLiteral("1") + "  12" + pad("002/2025", 16) + brancos(36) + " " + brancos(8) + brancos(40) +
          brancos(8) + "202503" + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("CertCont.txt")), cert);
  EXPECT_EQ(cert[1].size(), 130);

  run->GeraAdCont();
  // Publication medium, its date and the legal basis come from the contract, as the seeded
  // amendment has none of them. The ordinal sign in "1º Termo" turns into a small o, and the
  // amendment of February is missing.
  const QStringList ad = {
      cabecalho(QStringLiteral("AdCont")),
      QStringLiteral("1") + "  12" + pad("001/2025", 16) + brancos(10) + pad(QStringLiteral("1o TERMO"), 16) +
          pad("ACRESCIMO DE QUANTITATIVO", 50) + brancos(50) + "20032025" + "31032026" +
          pad("DIARIO OFICIAL", 50) + "04032025" + "0000000000150000" + "202503" + "20032025" +
          pad("LEI 14.133", 50) + "1" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("AdCont.txt")), ad);
  EXPECT_EQ(ad[1].size(), 312);

  // An amendment without certificate is written with blank certificate fields.
  run->GeraCertAditivo();
  // The term is written as stored, "1º Termo", not cleaned as in AdCont, so the two files differ
  // in this text for the same amendment. It also comes before the entity here.
  const QStringList certAd = {
      cabecalho(QStringLiteral("CertAditivo")),
      QStringLiteral("1") + pad(QStringLiteral("1º Termo"), 16) + "  12" + " " + brancos(36) + brancos(16) +
          "2025" + brancos(40) + "11222333000181" + pad("001/2025", 16) + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("CertAditivo.txt")), certAd);
  EXPECT_EQ(certAd[1].size(), 158);

  // The certificate number is empty in the identification because it is the very field that is
  // missing.
  const QString id = QStringLiteral("|27|CERTIDÃO DE CONTRATO|(CONTRATO: 2 CERTIDÃO: )|");
  const QString sol = QStringLiteral("|VERIFIQUE O FORMULÁRIO: CADASTRO DE CERTIDÕES DE FORNECEDORES");
  // One row for each empty field that is checked, in the order number, type, issue and expiry; the
  // blank description is not reported. The rows of the three generators gather in one list, where
  // AdCont adds nothing.
  EXPECT_EQ(erros(),
            (QStringList{
                "CERTCONT.TXT" + id + "NÚMERO DA CERTIDÃO VAZIA" + sol,
                "CERTCONT.TXT" + id + "TIPO CRC DO TCE VAZIO" + sol,
                "CERTCONT.TXT" + id + "DATA DE EMISSÃO DA CERTIDÃO VAZIA" + sol,
                "CERTCONT.TXT" + id + "DATA DE VALIDADE DA CERTIDÃO VAZIA" + sol,
                QStringLiteral("CERTADITIVO.TXT|27|CERTIDÃO DE ADITIVO DE CONTRATO|(CONTRATO: 1)|NÃO POSSUI "
                               "CERTIDÃO INFORMADA.|VERIFIQUE O FORMULÁRIO: CADASTRO DE CONTRATOS"),
            }));
}

TEST_F(SigaContrato, TerminationsAndBudgetSheets) {
  // Contract 4 appears here although Contrato2 leaves it out: its termination in March counts, not
  // its start in April.
  run->GeraResCont();
  // No fine gives zeros.
  const QStringList res = {
      cabecalho(QStringLiteral("ResCont")),
      QStringLiteral("1") + "  12" + pad("004/2024", 16) + pad("R-01", 16) +
          pad("RESCISAO POR DESCUMPRIMENTO CONTRATUAL GRAVE", 50) + "18032025" + "20032025" + brancos(50) +
          "22032025" + QString(16, u'0') + "0000000000015075" + "202503" + "1" + pad("ART. 137, I", 50) +
          pad("DIARIO OFICIAL", 50) + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("ResCont.txt")), res);
  EXPECT_EQ(res[1].size(), 310);

  // The sheets of the contracts signed in March only (not the one of January).
  run->GeraDotCont();
  // Contract 3 uses sheet 5 as well and is in Contrato2, but this file goes by the date of
  // signature, 31 January, so one record remains.
  const QStringList dot = {
      cabecalho(QStringLiteral("DotCont")),
      QStringLiteral("1") + "  12" + pad("001/2025", 16) + pad("5", 10) + "33903099" + " 201" + "2025" + "3" +
          "2010" + "1500" + "12" + " 361" + "   3" + "   2" + "202503" + num("2", 10),
      rodape(3),
  };
  EXPECT_EQ(linhas(QStringLiteral("DotCont.txt")), dot);
  EXPECT_EQ(dot[1].size(), 86);
  // Covers both generators, since the error list runs on from one to the next.
  EXPECT_EQ(erros(), QStringList{});
}

TEST_F(SigaContrato, FundedDebtWithAndWithoutItsContract) {
  run->GeraDivFunda();
  // The contract number is cleaned text here: its slash goes.
  const QStringList esperado = {
      cabecalho(QStringLiteral("DivFunda")),
      QStringLiteral("1") + "  12" + "11222333000181" + "2" + pad("CONSTRUTORA ALFA LTDA", 50) +
          pad("0012025", 36) + "01" + "1 " + "0000000001000000" + "0000000001000000" + "N" +
          pad("Lei 100/2025", 20) + "01022025" + "202503" + "02032025" + pad("DIARIO OFICIAL", 50) +
          num("2", 10),
      QStringLiteral("1") + "  12" + brancos(14) + "1" + brancos(50) + brancos(36) + "02" + "1 " +
          QString(16, u'0') + QString(16, u'0') + "N" + brancos(20) + brancos(8) + "202503" + brancos(8) +
          brancos(50) + num("3", 10),
      rodape(4),
  };
  EXPECT_EQ(linhas(QStringLiteral("DivFunda.txt")), esperado);
  EXPECT_EQ(esperado[1].size(), 245);
  // The row identifies the debt by CODIGO, 8, and not by its key, 2.
  EXPECT_EQ(
      erros(),
      QStringList{QStringLiteral(
          "DIVFUNDA.TXT|2|DÍVIDA FUNDADA|8|CONTRATO NÃO INFORMADO NO CADASTRO DE DÍVIDA FUNDADA.|INFORME NO "
          "MODULO CONTAS >> CADASTROS AUXILIARES >> DIVIDA FUNDADA")});
}

TEST_F(SigaContrato, AFileWhoseQueryFailsDoesNotEndTheRun) {
  // The AdCont query reads TERMO, so removing the column makes it fail in the database itself
  // while the group is being generated.
  exec(QStringLiteral("ALTER TABLE CONTRATOSADITAMENTO DROP TERMO"));
  run->_CkContratos = true;
  // The run reports success because it reached its end; that something went wrong is told by
  // GeracaoComErros alone, so a caller has to look at both.
  EXPECT_TRUE(run->btnGeraArquivo_Click());
  EXPECT_TRUE(run->GeracaoComErros);
  // A failed query must not leave an empty or half-written file behind.
  EXPECT_FALSE(QFile::exists(saida->path() + QStringLiteral("/AdCont.txt")));
  // The pointer is checked with ASSERT because the next line dereferences it.
  ASSERT_NE(janela.linha(QStringLiteral("AdCont.txt")), nullptr);
  EXPECT_EQ(janela.linha(QStringLiteral("AdCont.txt"))->Status, QStringLiteral("COM ERROS!"));
  // The files after it are written.
  EXPECT_EQ(linhas(QStringLiteral("ResCont.txt")).size(), 3);
  // Three lines are header, one record and trailer, the same as when these generators are called
  // on their own.
  EXPECT_EQ(linhas(QStringLiteral("DotCont.txt")).size(), 3);
  // The other files of the group log their own rows in this run, so the list is narrowed to this
  // file first.
  const QStringList log = erros().filter(QStringLiteral("ADCONT.TXT"));
  ASSERT_EQ(log.size(), 1);
  EXPECT_TRUE(
      log[0].startsWith(QStringLiteral("ADCONT.TXT|0|ERRO NA GERAÇÃO DO ARQUIVO|(ARQUIVO: AdCont.txt)|")));
  // The rest of the row is the database's message, whose wording is not fixed here; naming the
  // lost column is enough to show that the cause was passed on.
  EXPECT_TRUE(log[0].contains(QStringLiteral("TERMO"))) << log[0].toStdString();
}

}  // namespace
