// The scope condition of the year-end reports: the chosen scope and every
// closing type of FINAL, with the values bound and the fragment run on the
// database.
#include "reports/comum/UMontaFiltroBal.h"

#include "core/services/EConvertError.h"
#include "tests/core/reporting/RelatoriosFixture.h"

namespace {

// Covers the two sources of the condition: escolhido() passes a scope chosen by the user, and
// doFechamento() lets the filter read it from the FINAL record. Both keep the builder in filtro so
// a test can question it after the fragment is made.
class MontaFiltroBalTest : public RelatoriosTest {
 protected:
  void SetUp() override {
    RelatoriosTest::SetUp();
    for (int e : {1, 2, 3})
      exec(QStringLiteral("INSERT INTO TABEMPRESA (EMPRESA, NOME) VALUES (:P0, 'E')"), {e});
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (7, 'G7')"));
    exec(QStringLiteral("INSERT INTO TABEMPGRUPO (GRUPO, DESCRICAO) VALUES (8, 'VAZIO')"));
    // Group 7 gets entity 2 before entity 1, yet the cases expect the values 1, 2, so the binding
    // order does not follow the insertion. Group 8 stays without entities.
    exec(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 2)"));
    exec(QStringLiteral("INSERT INTO TABEMPREL (GRUPO, EMPRESA) VALUES (7, 1)"));
  }
  // The setters come before MontaFiltroBal, which builds the fragment from what they stored. c is
  // the alias put before EMPRESA, and data names the date column that dtfim limits.
  TFiltroSQL escolhido(const QString& empresa, const QString& grupo,
                       const QString& c = QStringLiteral("RECDIS"), bool where = false,
                       const QString& data = {}, const QString& dtfim = {}) {
    filtro = TMontaFiltroBal::New();
    filtro->SetFiltroDifFinalizacao(true);
    filtro->SetFiltroDifFinalizacaoEmpresa(empresa);
    filtro->SetFiltroDifFinalizacaoGrupo(grupo);
    filtro->SetFiltroDifFinalizacaoDtFim(dtfim);
    filtro->SetConexao(&dm->Conexao);
    return filtro->MontaFiltroBal(QStringLiteral("RECDIS"), QStringLiteral("RECDIS"), c, where, data);
  }
  // Empties FINAL first, so the record under test is the one there is. empresa is a QVariant
  // because some closing types are tested with NULL.
  void finalizacao(int tipo, const QString& vingrupo, const QString& vincodigo, const QVariant& empresa) {
    exec(QStringLiteral("DELETE FROM FINAL"));
    exec(QStringLiteral(
             "INSERT INTO FINAL (DATA, TIPO, VINGRUPO, VINCODIGO, EMPRESA) VALUES ('31/12/2025', :P0, "
             ":P1, :P2, :P3)"),
         {tipo, vingrupo, vincodigo, empresa});
  }
  // Three different aliases make the expected text show where each column is taken from: VINGRUPO
  // from A, VINCODIGO from B and EMPRESA from C.
  TFiltroSQL doFechamento(const QString& data = {}) {
    filtro = TMontaFiltroBal::New();
    filtro->SetFiltroDifFinalizacao(false);
    filtro->SetConexao(&dm->Conexao);
    return filtro->MontaFiltroBal(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), false, data);
  }
  // How many entities the fragment lets through, run as a condition of a query.
  int conta(const TFiltroSQL& f) {
    // The table takes the alias RECDIS used by escolhido(), and WHERE 1 = 1 lets a fragment that
    // starts with AND be appended as it is.
    TFDQuery q(&dm->Conexao);
    q.setSQL(QStringLiteral("SELECT COUNT(*) FROM TABEMPRESA RECDIS WHERE 1 = 1") + f.Sql);
    f.Aplica(q);
    q.Open();
    return q.Fields(0).AsInteger();
  }
  std::shared_ptr<iMontaFiltroBal> filtro;
};

TEST_F(MontaFiltroBalTest, EscopoEscolhido) {
  struct Caso {
    const char* empresa;
    const char* grupo;
    const char* alias;
    bool where;
    const char* data;
    const char* dtfim;
    const char* sql;
    QVariantList valores;
  };
  // An entity wins over a group: 0003 with group 7 binds just the number 3. Without an alias the
  // entity condition is dropped, while the group's stays with a bare EMPRESA. A date column
  // without a closing date adds nothing, and where = true turns the first AND into WHERE.
  const Caso casos[] = {
      {"", "", "RECDIS", false, "", "", "", {}},
      {"", "", "RECDIS", false, "RECDIS.DATA", "", "", {}},
      {"3", "", "RECDIS", false, "", "", " AND RECDIS.EMPRESA = :FB_EMPRESA", {3}},
      {"0003", "7", "RECDIS", false, "", "", " AND RECDIS.EMPRESA = :FB_EMPRESA", {3}},
      {"3", "", "", false, "", "", "", {}},
      {"",
       "7",
       "RECDIS",
       false,
       "",
       "",
       " AND (RECDIS.EMPRESA = :FB_EMP_0 OR RECDIS.EMPRESA = :FB_EMP_1)",
       {1, 2}},
      {"", "7", "", false, "", "", " AND (EMPRESA = :FB_EMP_0 OR EMPRESA = :FB_EMP_1)", {1, 2}},
      {"3",
       "",
       "RECDIS",
       true,
       "R.DATA",
       "12/31/2025",
       " WHERE RECDIS.EMPRESA = :FB_EMPRESA AND R.DATA <= :FB_DTFIM",
       {3, QDate(2025, 12, 31)}},
      {"", "", "RECDIS", false, "R.DATA", "31.12.2025", " AND R.DATA <= :FB_DTFIM", {QDate(2025, 12, 31)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sql);
    const TFiltroSQL f =
        escolhido(QString::fromLatin1(c.empresa), QString::fromLatin1(c.grupo), QString::fromLatin1(c.alias),
                  c.where, QString::fromLatin1(c.data), QString::fromLatin1(c.dtfim));
    EXPECT_EQ(f.Sql, QString::fromLatin1(c.sql));
    EXPECT_EQ(f.Valores, c.valores);
    EXPECT_FALSE(filtro->GrupoSemEntidades());
  }
}

// A group without entities must give a false condition. An empty fragment would let all three
// entities through, as the last count shows for no scope at all.
TEST_F(MontaFiltroBalTest, GrupoSemEntidadesNaoSeleccionaNada) {
  const TFiltroSQL f = escolhido({}, QStringLiteral("8"));
  EXPECT_EQ(f.Sql, QStringLiteral(" AND 1 = 0"));
  EXPECT_TRUE(filtro->GrupoSemEntidades());
  EXPECT_EQ(conta(f), 0);
  EXPECT_EQ(conta(escolhido({}, QStringLiteral("7"))), 2);
  EXPECT_EQ(conta(escolhido(QStringLiteral("3"), {})), 1);
  EXPECT_EQ(conta(escolhido({}, {})), 3);
}

TEST_F(MontaFiltroBalTest, CodigosDigitadosNuncaEntramNoTexto) {
  // Codes are converted to numbers before they are bound, so extra text fails the conversion.
  EXPECT_THROW(escolhido(QStringLiteral("3 OR 1=1"), {}), EConvertError);
  EXPECT_THROW(escolhido({}, QStringLiteral("7)")), EConvertError);
  // An alias or a column name cannot be bound as a value, so its characters are checked and a bad
  // one is refused.
  EXPECT_THROW(escolhido(QStringLiteral("3"), {}, QStringLiteral("R; DELETE")), std::invalid_argument);
  EXPECT_THROW(escolhido({}, {}, QStringLiteral("RECDIS"), false, QStringLiteral("D'"), {}),
               std::invalid_argument);
  // Month 13 fails the date conversion instead of dropping the limit.
  EXPECT_THROW(escolhido({}, {}, QStringLiteral("RECDIS"), false, {}, QStringLiteral("2025-13-45")),
               EConvertError);
}

TEST_F(MontaFiltroBalTest, TiposDaFinalizacao) {
  const QString vinA = QStringLiteral(
      "(A.VINGRUPO NOT IN (SELECT VINGRUPO FROM VINCODIGO WHERE VINCODIGO.CLASSE='A') OR "
      "B.VINCODIGO NOT IN (SELECT VINCODIGO FROM VINCODIGO WHERE VINCODIGO.CLASSE='A'))");
  struct Caso {
    const char* mexer;
    int tipo;
    const char* vingrupo;
    const char* vincodigo;
    QVariant empresa;
    QString sql;
    QVariantList valores;
  };
  // MEXER changes the meaning of types 2 and 3: in 2025 they select by ADM, in 2006 by the
  // VINCODIGO links. Type 4 trims its codes and uses the one that is filled, so " 01 " binds 01.
  // Type 6 reads EMPRESA as a group, so 7 becomes entities 1 and 2. Types 1 and 9 add no
  // condition.
  const Caso casos[] = {
      {"2025", 1, "", "", 3, {}, {}},
      {"2025", 2, "", "", {}, " AND C.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'D')", {}},
      {"2006", 2, "", "", {}, " AND " + vinA, {}},
      {"2025", 3, "01", "02", {}, " AND C.EMPRESA IN (SELECT EMPRESA FROM TABEMPRESA WHERE ADM = 'I')", {}},
      {"2006",
       3,
       "01",
       "02",
       {},
       " AND A.VINGRUPO = :FB_VINGRUPO AND B.VINCODIGO = :FB_VINCODIGO",
       {"01", "02"}},
      {"2025", 4, " 01 ", "", {}, " AND A.VINGRUPO = :FB_VINGRUPO", {"01"}},
      {"2025", 4, "", "02", {}, " AND B.VINCODIGO = :FB_VINCODIGO", {"02"}},
      {"2025", 4, "x' OR 'a", "", {}, " AND A.VINGRUPO = :FB_VINGRUPO", {"x' OR 'a"}},
      {"2025", 5, "", "", 3, " AND C.EMPRESA = :FB_EMPRESA", {3}},
      {"2025", 6, "", "", 7, " AND (EMPRESA = :FB_EMP_0 OR EMPRESA = :FB_EMP_1)", {1, 2}},
      {"2025", 6, "", "", 8, " AND 1 = 0", {}},
      {"2025", 9, "01", "02", 3, {}, {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tipo);
    SCOPED_TRACE(c.mexer);
    // The year is changed in the table before each build, and the fixture hands the filter nothing
    // but the connection.
    exec(QStringLiteral("UPDATE CADCLI SET MEXER = :P0"), {QString::fromLatin1(c.mexer)});
    finalizacao(c.tipo, QString::fromUtf8(c.vingrupo), QString::fromLatin1(c.vincodigo), c.empresa);
    const TFiltroSQL f = doFechamento();
    EXPECT_EQ(f.Sql, c.sql);
    EXPECT_EQ(f.Valores, c.valores);
  }
  // The closing date of the record, bound, when a date column is given.
  finalizacao(5, {}, {}, 3);
  const TFiltroSQL f = doFechamento(QStringLiteral("C.DATA"));
  EXPECT_EQ(f.Sql, QStringLiteral(" AND C.EMPRESA = :FB_EMPRESA AND C.DATA <= :FB_DTFIM"));
  EXPECT_EQ(f.Valores, (QVariantList{3, QDate(2025, 12, 31)}));
  EXPECT_TRUE(mensagens.boxes().isEmpty());
}

TEST_F(MontaFiltroBalTest, SemFinalizacaoAvisaENaoFiltra) {
  // Without the table the closing cannot be read. The user gets one message and the fragment stays
  // empty, even for the date column that was asked for.
  exec(QStringLiteral("DROP TABLE FINAL"));
  const TFiltroSQL f = doFechamento(QStringLiteral("C.DATA"));
  EXPECT_TRUE(f.Vazio());
  ASSERT_EQ(mensagens.boxes().size(), 1);
  EXPECT_EQ(mensagens.boxes()[0].Text, TMontaFiltroBal::MsgSemFinalizacao());
  EXPECT_TRUE(mensagens.boxes()[0].Text.startsWith(QStringLiteral("Diário não foi finalizado!\rEstarão")));
}

}  // namespace
