// The MSC fragments in a query over the journal, as a caller composes them:
// every text of both tables (with every revenue join) is prepared on a
// database made from the schema, and a few queries run over fixture rows.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <tuple>

#include "chart/states/InformacoesMSC.h"
#include "tests/chart/states/CasosMSC.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

namespace {

// The caller's part: A the journal rows, X and B their chart rows; the
// fragments go after SELECT, after the FROM clause and after the grouping.
QString consulta(const QString& s, const QString& l, const QString& g, const QString& onde = {}) {
  return QStringLiteral("SELECT") + s +
         QStringLiteral(
             "COUNT(*) AS QTD FROM CONDIA_TCE A LEFT JOIN CONPLA_TCE X ON X.BALCO = A.BALCO "
             "LEFT JOIN CONPLA_TCE B ON B.BALCO = A.BALCO") +
         l + onde + QStringLiteral(" GROUP BY A.UG, A.BALCO") + g;
}

using casos::MotorMSC;

struct Fragmentos {
  QString s, l, g;
};

// The three texts of a type, each asked with its mode.
template <typename Pergunta>
Fragmentos fragmentos(Pergunta pergunta) {
  Fragmentos f;
  QVariant r;
  pergunta("S", r), f.s = r.toString();
  pergunta("L", r), f.l = r.toString();
  pergunta("G", r), f.g = r.toString();
  return f;
}

Fragmentos msc(const TContextoMSC& m, int tipo) {
  return fragmentos([&](const char* modo, QVariant& r) {
    InformacoesMSC::Tabelas()->CamposInformacaoMSC(m, tipo, modo, r);
  });
}

Fragmentos porTipo(const QString& ano, int tipo) {
  return fragmentos([&](const char* modo, QVariant& r) {
    InformacoesMSC::Tabelas()->CamposInformacaoMSCTipoEntidade(ano, tipo, modo, r);
  });
}

class MSCNoBanco : public testing::Test {
 protected:
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    for (
        const char* sql : {
            "INSERT INTO CADCLI (DB, EST, MEXER, CGC, PCASP) VALUES (0, 'BA', '2023', '1', 'S')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CONTA_MATRIZ) VALUES (1, 'PREFEITURA', 1, '99001')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CONTA_MATRIZ) VALUES (2, 'CAMARA', 2, '99002')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CONTA_MATRIZ) VALUES (5, 'RPPS', 5, '99005')",
            "INSERT INTO TABEMPRESA (EMPRESA, NOME, TIPO, CONTA_MATRIZ) VALUES (8, 'FUNDO', 8, '99008')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN, CONTA_MATRIZ) VALUES "
            "('1111101', 'CAIXA', 'A', 'F', '111110100')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, IDENTIFICADOR_SUP_FINAN, CONTA_MATRIZ) VALUES "
            "('2111101', 'PESSOAL', 'A', 'P', '211110100')",
            "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, CONTA_MATRIZ) VALUES ('4111101', 'IPTU', 'A', "
            "'411110100')",
            "INSERT INTO TABFUNCAOSUBFUNCAO (FUNCAO, SUBFUNCAO, CONTA_MATRIZ) VALUES ('12', '361', '12361')",
            "INSERT INTO RECTAB (CODRE, CODRENUMERO, VALIDO, CONTA_MATRIZ) VALUES ('R1', '1112500100', 'S', "
            "'11125001')",
            "INSERT INTO STN_SQL (ANEXO, ITEM, BALCO, EXERCICIO) VALUES ('RGF02', 5, '2111101', '2023')",
            // An expense of the prefecture on cash: the journal's ISF is
            // empty, the chart's is financial.
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, FONTE_STN, COMPFR_STN, CDCATEC_STN, TIPO_MSC, "
            "ANO_DOC, CDFUNCAO, CDSUBFUNCAO, FONRO) VALUES (1, 1, '1111101', '1500', '1001', '31901100', "
            "'ED', "
            "2020, '12', '361', '15001001')",
            // A revenue of the prefecture, complement zero.
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, CODRE, FONTE_STN, COMPFR_STN, FONRO) VALUES "
            "(2, 1, '4111101', '1112500123', '1500', '0000', '15000000')",
            // Payroll owed by the chamber, financial by the journal.
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, ISF, FONTE_STN, FONRO) VALUES (3, 2, "
            "'2111101', "
            "'F', '1500', '1500')",
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, FONRO) VALUES (4, 5, '1111101', NULL)",
            "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, UG, BALCO, FONRO) VALUES (5, 8, '1111101', '17000000')",
        })
      c_->ExecSQL(QString::fromLatin1(sql));
  }

  // The rows of a query, each "UG BALCO: COL=value ..." over the columns
  // asked (NULL for a null value).
  QStringList linhas(const QString& sql, const QStringList& colunas) {
    TFDQuery q(c_.get());
    q.setSQL(sql);
    q.Open();
    QStringList r;
    for (; !q.Eof(); q.Next()) {
      QStringList campos;
      for (const QString& c : colunas) {
        const auto& f = q.FieldByName(c);
        campos << c + u'=' + (f.IsNull() ? QStringLiteral("NULL") : f.AsString().trimmed());
      }
      r << campos.join(u' ');
    }
    q.Close();
    r.sort();
    return r;
  }

  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

TEST_F(MSCNoBanco, TodoTextoPreparaNumaConsulta) {
  QSet<QString> vistos;
  auto prepara = [&](const Fragmentos& f, const std::string& onde) {
    if (f.s.isEmpty()) return;  // type 9 of 2018
    const QString sql = consulta(f.s, f.l, f.g);
    if (vistos.contains(sql)) return;
    vistos.insert(sql);
    TFDQuery q(c_.get());
    q.setSQL(sql);
    EXPECT_NO_THROW(q.Prepare()) << onde << "\n" << sql.toStdString();
  };
  for (int n = 7; n <= 11; ++n)
    for (const char* estado : {"BA", "PA", "MS"})
      for (const char* receita : {"BA", "PB"})
        for (const char* ano : {"2017", "2018", "2019", "2020", "2021", "2022"})
          for (int tipo = 1; tipo <= 9; ++tipo)
            prepara(msc(MotorMSC(ano, n, estado, receita), tipo),
                    testing::PrintToString(std::make_tuple(ano, tipo, n, estado, receita)));
  for (const char* ano : {"2022", "2025"})
    for (int tipo = 1; tipo <= 9; ++tipo)
      prepara(porTipo(ano, tipo), testing::PrintToString(std::make_tuple(ano, tipo)));
  // The variants of the revenue join were among them.
  for (const char* marca : {"PEGA_NUMERO", "RECORC_DEDUCOES", "substring(a.codre from 10 for 1)",
                            "for 10)||'00' END", "NULL AS NR", "RECTAB RE"})
    EXPECT_TRUE(std::any_of(vistos.begin(), vistos.end(), [&](const QString& t) {
      return t.contains(marca);
    })) << marca;
}

TEST_F(MSCNoBanco, ColunasDaMatrizSobreOsLancamentos) {
  Fragmentos f = msc(MotorMSC("2020", 8), 9);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE = 1"),
                   {"PO", "FS", "FR", "CF", "ND", "ES", "AI"}),
            QStringList({"PO=99001 FS=12361 FR=1500 CF=1001 ND=31901100 ES=1 AI=2020"}));

  // The revenue: NR from the revenue table, a complement of zero is none.
  f = msc(MotorMSC("2020", 8), 6);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE = 2"), {"PO", "FR", "CF", "NR"}),
            QStringList({"PO=99001 FR=1500 CF=NULL NR=11125001"}));
  f = msc(MotorMSC("2023", 8), 6);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE = 2"), {"NR"}),
            QStringList({"NR=11125001"}));
  // Levels without a revenue rule: the query still runs, without NR.
  f = msc(MotorMSC("2023", 7), 6);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE = 2"), {"PO", "NR"}),
            QStringList({"PO=99001 NR=NULL"}));

  // FP from the journal's indicator or the chart's; DC of the RGF annex:
  // null for an account listed there for the client's exercise.
  f = msc(MotorMSC("2023", 8), 3);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE IN (1, 2, 3)"), {"PO", "FP", "DC"}),
            QStringList({"PO=99001 FP=1 DC=1", "PO=99001 FP=NULL DC=1", "PO=99002 FP=1 DC=NULL"}));
  // DC of the MSC account of 2019: 21 always, 22 only when financial.
  f = msc(MotorMSC("2019", 8), 8);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE IN (1, 3)"), {"PO", "FP", "FR", "DC"}),
            QStringList({"PO=99001 FP=1 FR=1500 DC=NULL", "PO=99002 FP=1 FR=1500 DC=1"}));
}

TEST_F(MSCNoBanco, PorTipoDeEntidade) {
  // PO by the entity's type (5 counts as 1), FR and CO from FONRO.
  Fragmentos f = porTipo("2024", 5);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g), {"PO", "FR", "CO"}),
            QStringList({"PO=10131 FR=1500 CO=1001", "PO=10131 FR=1500 CO=NULL", "PO=10131 FR=NULL CO=NULL",
                         "PO=10132 FR=1700 CO=NULL", "PO=20231 FR=1500 CO=NULL"}));
  f = porTipo("2025", 6);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE = 2"), {"PO", "NR"}),
            QStringList({"PO=10131 NR=11125001"}));
  f = porTipo("2022", 8);
  EXPECT_EQ(linhas(consulta(f.s, f.l, f.g, " WHERE A.PK_CONDIA_TCE IN (1, 3)"), {"PO", "FP", "DC"}),
            QStringList({"PO=10131 FP=1 DC=NULL", "PO=20231 FP=1 DC=1"}));
}

}  // namespace
