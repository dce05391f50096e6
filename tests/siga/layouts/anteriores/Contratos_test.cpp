// The contracts, funded debt, agreements, inspectors and works of the
// generators of 2022 and of the older exercises (here 2019), each writer run
// through its generator's roster: the record length of every layout, the
// budget sheets with the sheet's own source of funds, the end of an
// agreement's amendment, the contract kinds and the tender error rows, the
// certificate checks, a debt without contract, a participant's document, the
// bare lines of the register of inspectors and the kinds and quantities of
// the works.
#include "siga/generators/uDmGeraArquivoTXT.h"
#include "siga/generators/uDmGeraArquivoTXT2021.h"
#include "tests/siga/layouts/LayoutsLicitacao2025Fixture.h"

using namespace Qt::StringLiterals;

namespace {

// A typed suite takes one type per case, so the generator and its year travel together in this
// pair. The year has to be a constant because it is passed on as a template argument.
template <class Gerador, int Ano>
struct Exercicio {
  using G = Gerador;
  static constexpr int ano = Ano;
};

// Common ground of the suites below: sql() fills the database with the exercise's dates, gera()
// runs a file's writer as found by passo(), and registros() strips the header and trailer. The
// base depends on E, so inherited members need "this->" or a qualified name to be found.
template <class E>
class ContratosAnteriores : public SigaRunDoExercicio<typename E::G, E::ano, LayoutsLicitacaoBase> {
 protected:
  using Base = SigaRunDoExercicio<typename E::G, E::ano, LayoutsLicitacaoBase>;

  // The fixture's year: "AAAA" in a script is the exercise, "BBBB" the next.
  QString ano = QString::number(E::ano);
  // The script comes by value because replace() changes it in place. Every "AAAA" or "BBBB" goes,
  // inside names and texts as well as dates: for 2019, 'BBBB-03-06' becomes '2020-03-06'. Test
  // data must not use these letters for anything else.
  void sql(QString script) {
    this->exec(script.replace(u"AAAA"_s, ano).replace(u"BBBB"_s, QString::number(E::ano + 1)));
  }

  // The roster row of a file in the generator of the exercise.
  static const siga::ordem::Passo* passo(const QString& arquivo) {
    // The name must match exactly, case included, and the first row with it wins. The result
    // points at the row itself, so it holds only as long as the roster does.
    for (const auto& p : E::G::Roteiro())
      if (arquivo == QLatin1String(p.arquivo)) return &p;
    // A file missing from the roster gives null, which callers must check before they read the
    // row.
    return nullptr;
  }

  // The file written as the run writes it: by the writer its roster row names.
  QStringList gera(const QString& arquivo) {
    const siga::ordem::Passo* p = passo(arquivo);
    // The null check comes first because the other two read the row. A row of kind Vazio is
    // refused here too, since it has no writer to run.
    if (!p || p->tipo != siga::ordem::Tipo::Escritor || !p->escritor) {
      // ADD_FAILURE marks the test as failed but lets it go on; the fatal ASSERT macros cannot be
      // used in a function that returns a value. The empty list then reaches the caller.
      ADD_FAILURE() << arquivo.toStdString() << " sem escritor no roteiro";
      return {};
    }
    // The qualifier is needed: this class's gera() hides the one of the base, which takes the
    // writer as its second argument.
    Base::gera(arquivo, p->escritor);
    return this->linhas(arquivo);
  }

  // The detail records of a written file (header and trailer checked).
  QStringList registros(const QString& arquivo) {
    QStringList l = gera(arquivo);
    // Fewer than two lines cannot hold both header and trailer. The empty list avoids reading
    // first() of nothing, and a caller that expects records fails on its own comparison.
    if (l.size() < 2) return {};
    // The header carries the file's name without its extension: chopped(4) turns "Contrato2.txt"
    // into "Contrato2".
    EXPECT_EQ(l.first(), this->cabecalho(arquivo.chopped(4)));
    // The trailer is checked against the count of all lines, header and trailer included: nine
    // records make 11.
    EXPECT_EQ(l.last(), this->rodape(l.size()));
    return l.mid(1, l.size() - 2);
  }

  // Year before month, "202203" for 2022, unlike the dates in the records, which run day, month,
  // year. The month is fixed at March, so these expectations do not suit a run of another month.
  QString mesAno() const { return ano + u"03"_s; }
};

using Exercicios =
    ::testing::Types<Exercicio<TDmGeraArquivoTXT2021, 2022>, Exercicio<TDmGeraArquivoTXT, 2019>>;
// Each test of the suite runs once for 2022 and once for 2019, so an expected value must hold for
// both or be built from the year.
TYPED_TEST_SUITE(ContratosAnteriores, Exercicios);

// The lengths are the same for both exercises, although each generator passes the layout through
// its own LayoutDoPerfil(). Many tests below read fields by fixed offsets, so a change of a
// field's width shows here first and then shifts those offsets.
TYPED_TEST(ContratosAnteriores, EveryLayoutHasItsRecordLengthAndAWriterInTheRoster) {
  using E = TSigaEscritores;
  const struct {
    const char* arquivo;
    // A pointer to a const member function, so that one loop can call a different layout method
    // for each row of the table.
    TSigaLayout (E::*layout)() const;
    int tamanho;
  } casos[] = {
      {"Contrato2.txt", &E::LayoutContrato2, 690},
      {"CertCont.txt", &E::LayoutCertCont, 130},
      {"AdCont.txt", &E::LayoutAdCont, 312},
      {"CertAditivo.txt", &E::LayoutCertAditivo, 158},
      {"ResCont.txt", &E::LayoutResCont, 310},
      {"DotCont.txt", &E::LayoutDotCont, 86},
      {"ObraContrato.txt", &E::LayoutObraContrato, 47},
      {"DivFunda.txt", &E::LayoutDivFunda, 245},
      {"Convenio.txt", &E::LayoutConvenio, 488},
      {"PartConv.txt", &E::LayoutPartConv, 286},
      {"AdConv.txt", &E::LayoutAdConv, 628},
      {"DotConv.txt", &E::LayoutDotConv, 86},
      {"Fiscal.txt", &E::LayoutFiscal, 111},
      {"FiscalCadastro.txt", &E::LayoutFiscalCadastro, 106},
      {"Obra.txt", &E::LayoutObra, 794},
      {"CadastroObra.txt", &E::LayoutCadastroObra, 800},
      {"ObraFis.txt", &E::LayoutObraFis, 73},
      {"ObraFiscal.txt", &E::LayoutObraFiscal, 93},
      {"Obramed.txt", &E::LayoutObramed, 240},
      {"ObraMedicao.txt", &E::LayoutObraMedicao, 223},
  };
  for (const auto& c : casos) {
    const QString arquivo = QString::fromLatin1(c.arquivo);
    // The ->* operator needs the plain pointer, hence run.get(), and the outer parentheses are
    // required because a call binds tighter than ->*.
    const TSigaLayout l = this->run->LayoutDoPerfil((this->run.get()->*c.layout)());
    EXPECT_EQ(TamanhoRegistro(l), c.tamanho) << c.arquivo;
    const auto* p = this->passo(arquivo);
    // Fatal, unlike the length check, because the next line reads through the pointer.
    ASSERT_NE(p, nullptr) << c.arquivo;
    EXPECT_EQ(p->tipo, siga::ordem::Tipo::Escritor) << c.arquivo;
  }
  // Written without records in every month.
  for (const char* vazio : {"TermoCont.txt", "MovDivid.txt", "ContrataMdo.txt", "Termoparc.txt",
                            "Prorrogparc.txt", "DotParceria.txt"}) {
    const auto* p = this->passo(QString::fromLatin1(vazio));
    ASSERT_NE(p, nullptr) << vazio;
    EXPECT_EQ(p->tipo, siga::ordem::Tipo::Vazio) << vazio;
  }
}

// ---------------------------------------------------------------- contracts

template <class E>
class ContratosDoMes : public ContratosAnteriores<E> {
 protected:
  // The base must set up the run first, as the script needs its database. The contracts get keys 1
  // to 9, and the tests rely on the records coming out in that order.
  void SetUp() override {
    ContratosAnteriores<E>::SetUp();
    this->sql(
        u"INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', 'Construtora Alfa Ltda');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, PROCLIC, MODLIC) "
        "  VALUES (1, 'L12', 'AAAA000012', '000012', 'PP01');"
        "INSERT INTO CADLICITACAO (PK_CADLICITACAO, NLICITACAO, CODTCE, PROCLIC, MODLIC) "
        "  VALUES (2, 'I9', '9/AAAA', '000009', 'IN01');"
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, PROCLIC, NUMLIC, CODIF, "
        "  OBJETO_COMPLETO, DTASSI, VIGENI, VALCON, TIPOCO) VALUES (1, 1, 1, '001/AAAA', '000012', 'L12', "
        "10, "
        "  'Fornecimento de material', 'AAAA-03-02', 'AAAA-03-03', 10000, '01');"
        // A process that no tender register carries, and one without process.
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, PROCLIC, CODIF, VIGENI, TIPOCO) "
        "  VALUES (2, 2, 1, '002/AAAA', '000099', 10, 'AAAA-03-04', '02');"
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, CODIF, VIGENI, TIPOCO) "
        "  VALUES (3, 3, 1, '003/AAAA', 10, 'AAAA-03-05', '03');"_s);
    // The other kinds, each with a tender found; the last by an unenforceable
    // tender without legal basis.
    const char* tipos[] = {"'04'", "'06'", "'08'", "'05'", "NULL", "'07'"};
    // Contracts 4 to 9: i = 0 gives key 4, number "004/" and kind '04'. The values bring their own
    // quotes so that NULL can stand unquoted as a real null. Only i = 5, contract 9, points at
    // tender I9.
    for (int i = 0; i < 6; ++i)
      this->sql(QStringLiteral("INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, PROCLIC, "
                               "NUMLIC, CODIF, VIGENI, TIPOCO) VALUES (%1, %1, 1, '00%1/AAAA', '000012', %2, "
                               "10, 'AAAA-03-10', %3)")
                    .arg(i + 4)
                    .arg(i == 5 ? u"'I9'"_s : u"'L12'"_s)
                    .arg(QLatin1String(tipos[i])));
  }
};
TYPED_TEST_SUITE(ContratosDoMes, Exercicios);

TYPED_TEST(ContratosDoMes, ContractKindsTenderOrExemptionAndTheTenderErrorRows) {
  const QString Y = this->ano;
  const QStringList r = this->registros(u"Contrato2.txt"_s);
  // Fatal, since the lines below index up to r[8]. The count also shows that contracts 2 and 3 are
  // written despite their error rows.
  ASSERT_EQ(r.size(), 9);
  EXPECT_EQ(r[0], QStringLiteral("1") + "  12" + pad(Y + "000012", 36) + pad("001/" + Y, 16) + " 1" +
                      pad("FORNECIMENTO DE MATERIAL", 400) + "2" + "11222333000181" +
                      pad("CONSTRUTORA ALFA LTDA", 50) + "0203" + Y + this->brancos(8) + this->brancos(50) +
                      this->brancos(8) + "0000000001000000" + this->mesAno() + this->brancos(30) + "0303" +
                      Y + this->brancos(16) + "1" + "2" + " 2" + "S" + "N" + num("2", 10));
  // Field 21: the court's kind of contract.
  const QString tipos[] = {" 2", "14", "15", " 9", " 4", " 3", "17", "17", "17"};
  // Offset 676 follows the 676 characters of the fields before it. In order of insertion, kinds
  // 01, 02, 03, 04, 06 and 08 have codes of their own, while 05, a null and 07 all fall to 17.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r[i].mid(676, 2), tipos[i]) << "contrato " << i + 1;
  // "IN01" without legal basis: the court number goes to field 18.
  EXPECT_EQ(r[8].mid(5, 36), this->brancos(36));
  // These 16 characters are blank in the first record; here they hold the tender's CODTCE, '9/'
  // and the year, in place of the field at offset 5.
  EXPECT_EQ(r[8].mid(658, 16), pad("9/" + Y, 16));
  // The two flags exclude each other here: "SN" for a contract that names its tender, "NS" for
  // contract 9.
  EXPECT_EQ(r[8].mid(678, 2), u"NS"_s);
  EXPECT_EQ(r[7].mid(678, 2), u"SN"_s);

  // One row for each way of lacking a tender: contract 2 names process 000099, which is not
  // registered, and contract 3 names none. Contracts 4 to 9 add no row. The comparison is exact,
  // down to the "\r" and spaces inside the text.
  EXPECT_EQ(this->erros(),
            (QStringList{
                u"CONTRATO2.TXT|40|CONTRATOS|(EMPRESA: 1 COD. 000099 - CONTRATO. 2)|NUMERO DA LICITACAO NAO "
                u"ENCONTRADO|VERIFIQUE A NECESSIDADE DE REGISTRAR: \r 1 - LICITAÇÃO COMPLETA: INFORME NO "
                u"MODULO COMPRAS >> MENU LICITACOES\r  2 - LICITAÇÃO AVULSA: INFORME NO MODULO COMPRAS >> "
                u"MENU CADASTROS >> LICITACÃO AVULSA"_s,
                u"CONTRATO2.TXT|40|CONTRATOS|(CONTRATO: 3)|NUMERO DA LICITACAO NÃO INFORMADO|INFORME NO "
                u"MODULO CONTAS, MENU \"CONTRATOS\""_s,
            }));
  ASSERT_NE(this->janela.linha(u"Contrato2.txt"_s), nullptr);
  EXPECT_EQ(this->janela.linha(u"Contrato2.txt"_s)->Status, u"COM ERROS!"_s);
}

TYPED_TEST(ContratosDoMes, TheCertificateChecksOfContractsAndAmendments) {
  const QString Y = this->ano;
  // Certificate 2 is left without number, kind or dates on purpose and serves both contract 2 and
  // the amendment of contract 1. Its row in CONTRATOSADITAMENTOCRC gives the contract and date but
  // no term, so keep that date equal to the one of T1. Amendment T2 gets no certificate at all.
  this->sql(
      u"INSERT INTO DESFORCRC (PK_DESFORCRC, CODCRC, CODIF, DOCNUMCRC, TIPOCERT_TCE, DATAEMICRC, DATAFIM, "
      "  DESCCERTIDAO) VALUES (1, 1, 10, 'CND-001', '09', 'AAAA-03-01', 'AAAA-06-30', 'Regularidade do "
      "FGTS');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, CODCRC, CODIF, DOCNUMCRC, TIPOCERT_TCE, DATAEMICRC, DATAFIM, "
      "  DESCCERTIDAO) VALUES (3, 3, 10, 'CRF-7', '10', 'AAAA-02-01', 'AAAA-05-31', 'Outra');"
      "INSERT INTO DESFORCRC (PK_DESFORCRC, CODCRC, CODIF) VALUES (2, 2, 10);"
      "INSERT INTO CONTRATOSCRC (PK_CONTRATOSCRC, CONTRATO, CODCRC) VALUES (1, 1, 1);"
      "INSERT INTO CONTRATOSCRC (PK_CONTRATOSCRC, CONTRATO, CODCRC) VALUES (3, 1, 3);"
      "INSERT INTO CONTRATOSCRC (PK_CONTRATOSCRC, CONTRATO, CODCRC) VALUES (2, 2, 2);"
      "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DTLAN) "
      "  VALUES (1, 1, 'T1', 'AAAA-03-20');"
      "INSERT INTO CONTRATOSADITAMENTO (PK_CONTRATOSADITAMENTO, CONTRATO, TERMO, DTLAN) "
      "  VALUES (2, 2, 'T2', 'AAAA-03-21');"
      "INSERT INTO CONTRATOSADITAMENTOCRC (PK_CONTRATOSADITAMENTOCRC, CONTRATO, DTLAN, CODCRC) "
      "  VALUES (1, 1, 'AAAA-03-20', 2);"_s);

  // Only kind "09" carries its description; a kind of two digits keeps its first.
  EXPECT_EQ(this->registros(u"CertCont.txt"_s),
            (QStringList{
                QStringLiteral("1") + "  12" + pad("001/" + Y, 16) + pad("CND-001", 36) + "9" + "0103" + Y +
                    pad("REGULARIDADE DO FGTS", 40) + "3006" + Y + this->mesAno() + num("2", 10),
                QStringLiteral("1") + "  12" + pad("001/" + Y, 16) + pad("CRF-7", 36) + "1" + "0102" + Y +
                    this->brancos(40) + "3105" + Y + this->mesAno() + num("3", 10),
                QStringLiteral("1") + "  12" + pad("002/" + Y, 16) + this->brancos(36) + " " +
                    this->brancos(8) + this->brancos(40) + this->brancos(8) + this->mesAno() + num("4", 10),
            }));
  // An amendment without certificate is written once with blank certificate fields.
  const QStringList ad = this->registros(u"CertAditivo.txt"_s);
  // T1 and T2 give one record each; only the second is compared whole.
  ASSERT_EQ(ad.size(), 2);
  // The certificate fields are blank, but the year, the supplier's document and the contract's
  // number are still filled in.
  EXPECT_EQ(ad[1], u"1"_s + pad("T2", 16) + "  12" + " " + this->brancos(36) + this->brancos(16) + Y +
                       this->brancos(40) + "11222333000181" + pad("002/" + Y, 16) + num("3", 10));
  EXPECT_EQ(ad[1].size(), 158);

  // Each expected row is a prefix, one message and the common ending. The certificate's number is
  // empty in both prefixes because certificate 2 has none.
  const QString cont = u"CERTCONT.TXT|27|CERTIDÃO DE CONTRATO|(CONTRATO: 2 CERTIDÃO: )|"_s;
  const QString adit = u"CERTADITIVO.TXT|27|CERTIDÃO DE ADITIVO DE CONTRATO|(CONTRATO: 1 CERTIDÃO: )|"_s;
  const QString sol = u"|VERIFIQUE O FORMULÁRIO: CADASTRO DE CERTIDÕES DE FORNECEDORES"_s;
  // The rows of both writers add up in the order they ran: four for the contract's certificate,
  // three for the amendment's, one for T2. Certificates 1 and 3 are complete and add nothing.
  EXPECT_EQ(this->erros(),
            (QStringList{
                cont + u"NÚMERO DA CERTIDÃO VAZIA"_s + sol,
                cont + u"TIPO CRC DO TCE VAZIO"_s + sol,
                cont + u"DATA DE EMISSÃO DA CERTIDÃO VAZIA"_s + sol,
                cont + u"DATA DE VALIDADE DA CERTIDÃO VAZIA"_s + sol,
                // No check on the number of an amendment's certificate.
                adit + u"TIPO CRC DO TCE VAZIO"_s + sol,
                adit + u"DATA DE EMISSÃO DA CERTIDÃO VAZIA"_s + sol,
                adit + u"DATA DE VALIDADE DA CERTIDÃO VAZIA"_s + sol,
                u"CERTADITIVO.TXT|27|CERTIDÃO DE ADITIVO DE CONTRATO|(CONTRATO: 2)|NÃO POSSUI CERTIDÃO "
                u"INFORMADA.|VERIFIQUE O FORMULÁRIO: CADASTRO DE CONTRATOS"_s,
            }));
}

// The budget sheet of the fixture with its own source code: 0100.
template <class E>
class FichasAnteriores : public ContratosAnteriores<E> {
 protected:
  // insereFicha5() must come before the script: its UPDATE needs sheet 5 to exist and would
  // otherwise change no row, leaving the source code the fixture gave it.
  void SetUp() override {
    ContratosAnteriores<E>::SetUp();
    this->insereFicha5();
    this->sql(
        u"UPDATE DESDIS SET FONCODIGO = '0100' WHERE FICHA = 5;"
        "INSERT INTO DESFOR (CODIF, INSMF, NOME) VALUES (10, '11.222.333/0001-81', 'Construtora Alfa Ltda');"
        "INSERT INTO CONTRATOS (PK_CONTRATOS, CODIGO, EMPRESA, CONTRATONUM, CODIF, DTASSI, VIGENI) "
        "  VALUES (1, 1, 1, '001/AAAA', 10, 'AAAA-03-02', 'AAAA-03-03');"
        "INSERT INTO CONTRATOS_DOTACAO (PK_CONTRATOS_DOTACAO, CONTRATO, FICHA) VALUES (1, 1, 5);"
        "INSERT INTO CADCONV (PK_CADCONV, CONVENIO, EMPRESA, NUMCONV, DATA, DTVENC, VALOR, CODIF, NOME, "
        "  VINGRUPO, VINCODIGO) VALUES (1, 1, 1, '004/AAAA', 'AAAA-03-07', 'BBBB-03-06', 1200, 10, "
        "  'Executor', 1, '0001');"_s);
  }
  // The record of the sheet after the contract's or agreement's number.
  QString ficha() const {
    // The source '0100' is written as a number in four places, " 100". The closing line number 2
    // is fixed, so this text only fits a file's first record.
    return pad("5", 10) + "33903099" + " 201" + this->ano + "3" + "2010" + " 100" + "12" + " 361" + "   3" +
           "   2" + this->mesAno() + num("2", 10);
  }
};
TYPED_TEST_SUITE(FichasAnteriores, Exercicios);

// Both files are expected to end in the same text from ficha(), 65 characters after the first 21.
// The records differ only in the number: 001 for the contract, 004 for the agreement, both with
// the slash kept.
TYPED_TEST(FichasAnteriores, BudgetSheetsNameTheSheetsOwnSourceOfFunds) {
  EXPECT_EQ(this->registros(u"DotCont.txt"_s),
            QStringList{QStringLiteral("1") + "  12" + pad("001/" + this->ano, 16) + this->ficha()});
  EXPECT_EQ(this->registros(u"DotConv.txt"_s),
            QStringList{QStringLiteral("1") + "  12" + pad("004/" + this->ano, 16) + this->ficha()});
}

// A run of the two groups: their files in the roster's order, each with the
// state its month gives it.
TYPED_TEST(FichasAnteriores, TheContractsAndAgreementsGroupsInTheirOrder) {
  // Both groups are switched on before the click, so one run must list the contracts first and the
  // agreements after them.
  this->run->_CkContratos = this->run->_CkConv = true;
  this->run->btnGeraArquivo_Click();
  using J = ISigaJanela;
  // A file of kind Vazio, such as TermoCont, ends in the same state as a writer that found no
  // rows. PartConv has data without a table of participants being filled, because the agreement
  // itself names supplier 10.
  const std::pair<const char*, J::Estado> esperado[] = {
      {"Contrato2.txt", J::ComErros},   {"CertCont.txt", J::SemDados},     {"AdCont.txt", J::SemDados},
      {"CertAditivo.txt", J::SemDados}, {"ResCont.txt", J::SemDados},      {"TermoCont.txt", J::SemDados},
      {"DotCont.txt", J::Gerado},       {"ObraContrato.txt", J::SemDados}, {"Convenio.txt", J::Gerado},
      {"PartConv.txt", J::Gerado},      {"AdConv.txt", J::SemDados},       {"DotConv.txt", J::Gerado},
  };
  // Fatal, so that the loop cannot index past the rows the window received.
  ASSERT_EQ(this->janela.Linhas.size(), std::size(esperado));
  for (size_t i = 0; i < std::size(esperado); ++i) {
    EXPECT_EQ(this->janela.Linhas[i].Arquivo, QLatin1String(esperado[i].first));
    EXPECT_EQ(this->janela.Linhas[i].Situacao, esperado[i].second) << esperado[i].first;
  }
  // The contract without tender process.
  EXPECT_EQ(this->erros().size(), 1);
}

// Pinned as the court's layout of these exercises builds it: the digits of
// the end date read as a number and cut to four, then the exercise. An end
// on day 15 reads as that day and month of the exercise; on day 5 the
// leading zero goes and "5062" + year is no date at all.
TYPED_TEST(FichasAnteriores, TheEndOfAnAgreementsAmendmentIsItsDayAndMonthThenTheExercise) {
  // Three ends: 5 June of the next year, 15 July of the exercise, and none. The first shows both
  // the lost zero and the lost year.
  this->sql(
      u"INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, TERMO, DESCRICAO, DTLAN, "
      "  DATAENCERRAMENTO, VALOR) VALUES (1, 1, 'A1', 'Prazo', 'AAAA-03-25', 'BBBB-06-05', 10);"
      "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, TERMO, DESCRICAO, DTLAN, "
      "  DATAENCERRAMENTO) VALUES (2, 1, 'A2', 'Prazo', 'AAAA-03-26', 'AAAA-07-15');"
      "INSERT INTO CADCONVADITAMENTO (PK_CADCONVADITAMENTO, CONVENIO, TERMO, DESCRICAO, DTLAN) "
      "  VALUES (3, 1, 'A3', 'Prazo', 'AAAA-03-27');"_s);
  const QString Y = this->ano;
  const QStringList r = this->registros(u"AdConv.txt"_s);
  ASSERT_EQ(r.size(), 3);
  // For 2022 the first end, 05062023, read as a number is 5062023; its first four digits with the
  // exercise give "50622022". The missing end leaves four blanks before the year.
  const QString fim[] = {u"5062"_s + Y, u"1507"_s + Y, u"    "_s + Y};
  for (int i = 0; i < 3; ++i) {
    // The end date starts at 412, right after the eight characters of the amendment's own date.
    EXPECT_EQ(r[i].mid(412, 8), fim[i]) << "aditivo " << i + 1;
    EXPECT_EQ(r[i].size(), 628);
  }
  // The rest of the record as in the later exercises; no value gives zeros.
  EXPECT_EQ(r[2], QStringLiteral("1") + "  12" + pad("004" + Y, 16) + pad("A3", 16) + this->brancos(17) +
                      pad("PRAZO", 300) + this->brancos(50) + "2703" + Y + fim[2] + this->brancos(100) +
                      this->brancos(8) + this->brancos(50) + this->brancos(8) + QString(16, u'0') + " 1" +
                      this->mesAno() + "2703" + Y + num("4", 10));
}

TYPED_TEST(FichasAnteriores, AParticipantsDocumentKeepsItsDots) {
  const QString Y = this->ano;
  // '11.222.333/0001-81' loses its slash but not its dots, so the 14 characters of the field are
  // used up before the check digits 81. The name comes from the supplier's row, the executor from
  // the agreement's, and 1200 becomes 120000 cents.
  EXPECT_EQ(this->registros(u"PartConv.txt"_s),
            QStringList{QStringLiteral("1") + pad("004" + Y, 16) + "  12" + "2" + "11.222.3330001" +
                        pad("CONSTRUTORA ALFA LTDA", 50) + "0000000000120000" + this->brancos(112) +
                        this->mesAno() + pad("EXECUTOR", 40) + "0703" + Y + "0603" +
                        QString::number(Y.toInt() + 1) + num("2", 10)});
}

// ---------------------------------------------------------------- funded debt

TYPED_TEST(ContratosAnteriores, ADebtWithoutContractIsWrittenBlankWithItsErrorRow) {
  // NUMDOC '999' matches no contract, as this test inserts none.
  this->sql(
      u"INSERT INTO CADDIVIDA_FUNDADA (PK_CADDIVIDA_FUNDADA, CODIGO, EMPRESA, NUMDOC, BALCO_TIPO, DTASSI) "
      "  VALUES (1, 8, 1, '999', '02', 'AAAA-03-06');"_s);
  EXPECT_EQ(this->registros(u"DivFunda.txt"_s),
            QStringList{QStringLiteral("1") + "  12" + this->brancos(14) + "1" + this->brancos(50) +
                        this->brancos(36) + "02" + "1 " + QString(16, u'0') + QString(16, u'0') + "N" +
                        this->brancos(20) + this->brancos(8) + this->mesAno() + this->brancos(8) +
                        this->brancos(50) + num("2", 10)});
  // The row names the debt by its CODIGO, 8, and not by its key, 1.
  EXPECT_EQ(this->erros(),
            QStringList{u"DIVFUNDA.TXT|2|DÍVIDA FUNDADA|8|CONTRATO NÃO INFORMADO NO CADASTRO DE "
                        u"DÍVIDA FUNDADA.|INFORME NO MODULO CONTAS >> CADASTROS AUXILIARES >> "
                        u"DIVIDA FUNDADA"_s});
}

// ---------------------------------------------------------------- inspectors and works

TYPED_TEST(ContratosAnteriores, TheRegisterOfInspectorsIsBareLinesOfItsOwn) {
  // The second inspector has neither CREA nor CPF, to show that both fields turn into blanks of
  // full width.
  this->sql(
      u"INSERT INTO CADFISCAL (PK_CADFISCAL, CODIGO, NOME, CREA, CPF) "
      "  VALUES (1, 'F01', 'Carlos Souza', 'BA-123/D', '111.444.777-35');"
      "INSERT INTO CADFISCAL (PK_CADFISCAL, CODIGO, NOME) VALUES (2, 'F02', 'Pedro Álvares');"_s);
  // Names go to capitals without accents, "Álvares" to "ALVARES", and the two registers lose their
  // punctuation: 'BA-123/D' becomes "BA123D". The month closes the line, with no line number after
  // it.
  const QStringList esperado = {
      QStringLiteral("  12") + pad("F01", 10) + pad("CARLOS SOUZA", 50) + pad("BA123D", 16) +
          pad("11144477735", 20) + this->mesAno(),
      QStringLiteral("  12") + pad("F02", 10) + pad("PEDRO ALVARES", 50) + this->brancos(16) +
          this->brancos(20) + this->mesAno(),
  };
  // gera() and not registros(), because this file has neither header nor trailer and registros()
  // would fail on it.
  EXPECT_EQ(this->gera(u"FiscalCadastro.txt"_s), esperado);
  EXPECT_EQ(esperado[0].size(), 106);
  // Fiscal.txt holds the same fields inside the usual frame: the six characters of the month are
  // cut from the end, "1" goes in front and the line number behind, 100 + 1 + 10 = 111.
  EXPECT_EQ(this->registros(u"Fiscal.txt"_s), (QStringList{u'1' + esperado[0].chopped(6) + num("2", 10),
                                                           u'1' + esperado[1].chopped(6) + num("3", 10)}));
}

TYPED_TEST(ContratosAnteriores, TheKindsOfWorkAndTheQuantityInThousandths) {
  // The first entry has four digits to show that a longer code still counts as 25. The last two,
  // 32 and 24, lie on either side of the run from 25 to 31.
  const char* tipos[] = {"2512", "26", "27", "28", "29", "30", "31", "32", "24"};
  const char* quantidades[] = {"12.5", "0", "1", "1", "1", "1", "1", "1", "1"};
  // Quantities go in unquoted, as numbers, and i + 1 serves as key, sequence and work number, so
  // r[i] is expected to be work i + 1.
  for (int i = 0; i < 9; ++i)
    this->sql(QStringLiteral(
                  "INSERT INTO CADOBRA (PK_CADOBRA, SEQUENCIAL, EMPRESA, NUMERO, DATA, DATACON, TIPO, "
                  "UNIDADE, QUANT) VALUES (%1, %1, 1, 'OB%1', 'AAAA-02-10', 'AAAA-03-20', '%2', '01', %3)")
                  .arg(i + 1)
                  .arg(QLatin1String(tipos[i]), QLatin1String(quantidades[i])));
  const QStringList r = this->registros(u"Obra.txt"_s);
  ASSERT_EQ(r.size(), 9);
  // One character per work: 25 to 31 give 1 to 7, and both 32 and 24 give 8.
  const QString kinds = u"123456788"_s;
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r[i].mid(765, 1), kinds.mid(i, 1)) << tipos[i];
  // The 18 characters are the unit, '01' written as " 1", and the quantity in 16 digits: 12.5
  // times 1000 is 12500.
  EXPECT_EQ(r[0].mid(766, 18), u" 1"_s + num("12500", 16));
  // Offset 768 skips the two characters of the unit. A quantity of zero is written as zeros, not
  // blanks.
  EXPECT_EQ(r[1].mid(768, 16), num("0", 16));
  EXPECT_EQ(r[2].mid(768, 16), num("1000", 16));
  // The whole record, so that the 765 characters before the kind are checked too: with both dates
  // given, the other fields without data are blanks, zeros or "N".
  EXPECT_EQ(r[0], QStringLiteral("1") + "  12" + pad("OB1", 10) + "1002" + this->ano + this->brancos(255) +
                      this->brancos(6) + "2003" + this->ano + this->brancos(24) + " " + QString(16, u'0') +
                      this->brancos(16) + this->brancos(36) + this->brancos(9) + this->brancos(255) + "N" +
                      " " + this->brancos(50) + this->brancos(8) + this->brancos(50) + this->brancos(6) +
                      "1" + " 1" + num("12500", 16) + num("2", 10));
}

}  // namespace
