// Relation of the local accounts to the court's account list on a real
// chart: the court's list file, the code lookup, the export and import of
// the relation file, and saving in one transaction.
#include "chart/TRelacaoPlanoContas.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "core/data/DataPacket.h"
#include "core/data/FDQuery.h"
#include "tests/support/TestDatabase.h"

// Checks the relation between the chart's accounts and the court's list on a database and list
// file that the fixture fills before each test. Accounts are loaded first, then the list, because
// a code is given to an account by its position and looked up in the list to find its sequence
// number. Changes stay in memory, where the export can already see them, until the save writes
// them. The tests read results back through separate queries or by parsing the written file, so
// they do not rely on the object's own state.
void PrintTo(const QString& s, std::ostream* os) { *os << '[' << s.toStdString() << ']'; }

namespace {

// The size stays 0 for fields without a length, such as the integer SEQ.
TFieldDef campo(const char* nome, TFieldType tipo, int tamanho = 0) {
  TFieldDef d;
  d.Name = nome;
  d.DataType = tipo;
  d.Size = tamanho;
  return d;
}

class Relacao : public testing::Test {
 protected:
  void SetUp() override {
    db_ = TestDatabase::exercise();
    c_ = db_->connect();
    // The four accounts differ in what the filters look at: one synthetic, CAIXA with a journal
    // entry and no sequence, BANCOS with a journal entry and sequence 12, and PESSOAL with
    // neither. Changing a row shifts the counts and positions expected in the tests below.
    for (const char* sql : {
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('1000000000000', 'ATIVO', 'S', "
             "NULL)",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('1111101000000', 'CAIXA', 'A', 'P')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, CODIGO_TCE, SEQ_TCE) VALUES "
             "('1111102000000', 'BANCOS', 'A', 'P', '1.1.1.1.1.02', '12')",
             "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO) VALUES ('2111101000000', 'PESSOAL', 'A', "
             "'P')",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DEBIT, CREDI) VALUES (1, '1111101000000', 1, "
             "10, 0)",
             "INSERT INTO CONDIA_TCE (PK_CONDIA_TCE, BALCO, UG, DEBIT, CREDI) VALUES (2, '1111102000000', 1, "
             "10, 0)",
         })
      c_->ExecSQL(QString::fromLatin1(sql));
    // The court's list as the reference-table tool writes it.
    TDataPacket elenco;
    elenco.fields = {campo("ANO", TFieldType::ftString, 4), campo("CODIGO", TFieldType::ftString, 30),
                     campo("DESCRICAO", TFieldType::ftString, 255), campo("SEQ", TFieldType::ftInteger),
                     campo("TIPO", TFieldType::ftString, 1)};
    // Values are positional, so they must follow the order of the fields above, and present needs
    // one flag per value.
    auto linha = [&](const char* cod, const char* desc, int seq, const char* tipo) {
      TPacketRow r;
      r.values = {"2025", cod, QString::fromUtf8(desc), seq, tipo};
      r.present = {true, true, true, true, true};
      elenco.rows.append(r);
    };
    linha("1.1.1.1.1.01", "Caixa", 11, "S");
    linha("1.1.1.1.1.02", "Bancos", 12, "S");
    linha("2.1.1.1.1.01", "Pessoal a pagar", 21, "S");
    // A title of TIPO "N", which receives no entries; the import test relies on it becoming a
    // synthetic account.
    linha("1.1.1.1.1", "Disponível", 10, "N");
    elencoArquivo_ = dir_.filePath("PLANO_CONTAS_2019_BA.XML");
    QFile f(elencoArquivo_);
    // A fatal failure here keeps the test body from running. The file is closed when f leaves
    // scope at the end of SetUp, so its content is complete before a test loads it.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(DataPacket::write(elenco));
  }

  // Reads the stored relation with its own query, as code, bar and sequence, for example
  // "1.1.1.1.1.01|11". This shows what reached the table, not what the object holds in memory.
  QString seqNoBanco(const char* balco) {
    TFDQuery q(c_.get());
    q.setSQL("SELECT CODIGO_TCE, SEQ_TCE FROM CONPLA_TCE WHERE BALCO = :B");
    q.ParamByName("B").setValue(QString::fromLatin1(balco));
    q.Open();
    const QString r = q.FieldByName("CODIGO_TCE").AsString().trimmed() + u'|' +
                      q.FieldByName("SEQ_TCE").AsString().trimmed();
    q.Close();
    return r;
  }

  // Finds the position that DefineCodigo expects, or -1 when the account is not loaded. Call it
  // after the accounts are loaded, and again after a reload, since a different filter moves the
  // positions.
  int linha(TRelacaoPlanoContas& r, const char* balco) {
    for (int i = 0; i < r.Contas().size(); ++i)
      if (r.Contas()[i].BALCO == QLatin1String(balco)) return i;
    return -1;
  }

  // Members are destroyed in reverse order: the connection goes before its database, and the
  // temporary directory with the list file goes last.
  QTemporaryDir dir_;
  QString elencoArquivo_;
  std::unique_ptr<TestDatabase> db_;
  std::unique_ptr<TFDConnection> c_;
};

// Of the four accounts, Carrega(false) leaves out 2111101000000, which has no journal entry.
// Carrega(true) also drops 1111102000000, whose sequence is already 12, leaving the synthetic
// account and CAIXA.
TEST_F(Relacao, ListasDoDiarioEDasSinteticas) {
  TRelacaoPlanoContas r(*c_);
  r.CarregaTodas();
  EXPECT_EQ(r.Contas().size(), 4);
  r.Carrega(false);  // used in the journal, plus the synthetic ones
  ASSERT_EQ(r.Contas().size(), 3);
  EXPECT_EQ(r.Contas()[0].BALCO, "1000000000000");
  r.Carrega(true);  // without a sequential number
  ASSERT_EQ(r.Contas().size(), 2);
  EXPECT_EQ(r.Contas()[1].BALCO, "1111101000000");
}

TEST_F(Relacao, CodigoDoElencoDaASequencia) {
  TRelacaoPlanoContas r(*c_);
  r.CarregaTodas();
  // A missing file is reported by the return value, not by an exception, and the same object can
  // still load a good list afterwards.
  EXPECT_FALSE(r.CarregaElenco(dir_.filePath("falta.xml")));
  ASSERT_TRUE(r.CarregaElenco(elencoArquivo_));
  const int caixa = linha(r, "1111101000000");
  EXPECT_TRUE(r.DefineCodigo(caixa, "1.1.1.1.1.01"));
  EXPECT_EQ(r.Contas()[caixa].SEQ_TCE, "11");
  // An unknown code does not keep the earlier relation: the call returns false and clears both
  // code and sequence, so the two cannot disagree.
  EXPECT_FALSE(r.DefineCodigo(caixa, "9.9.9"));
  EXPECT_EQ(r.Contas()[caixa].CODIGO_TCE, "");
  EXPECT_EQ(r.Contas()[caixa].SEQ_TCE, "");
  EXPECT_TRUE(r.DefineCodigo(caixa, "1.1.1.1.1.01"));
  EXPECT_TRUE(r.Pendente());
  // The result counts changed accounts, not calls: CAIXA was set three times and is saved once.
  EXPECT_EQ(r.Salva(), 1);
  EXPECT_FALSE(r.Pendente());
  EXPECT_EQ(seqNoBanco("1111101000000"), "1.1.1.1.1.01|11");
}

// The list of the exercise: from 2023 the tool's BA_PLANO_CONTAS_2023.XML,
// whose TIPO is empty; only the accounts of TIPO "N" receive no entries.
TEST_F(Relacao, ElencoDoExercicioETipoVazio) {
  EXPECT_EQ(TRelacaoPlanoContas::ArquivoElenco(2025), QStringLiteral("BA_PLANO_CONTAS_2023.XML"));
  EXPECT_EQ(TRelacaoPlanoContas::ArquivoElenco(2023), QStringLiteral("BA_PLANO_CONTAS_2023.XML"));
  EXPECT_EQ(TRelacaoPlanoContas::ArquivoElenco(2022), QStringLiteral("PLANO_CONTAS_2019_BA.XML"));
  // The fields the tool writes from 2023, TIPO left without a value.
  TDataPacket elenco;
  elenco.fields = {campo("ANO", TFieldType::ftString, 4),
                   campo("CODIGO", TFieldType::ftString, 30),
                   campo("DESCRICAO", TFieldType::ftString, 255),
                   campo("SEQ", TFieldType::ftInteger),
                   campo("SEQ_SUPERIOR", TFieldType::ftInteger),
                   campo("TIPO", TFieldType::ftString, 1),
                   campo("TIPO_CONTA_CONTABIL", TFieldType::ftString, 255)};
  TPacketRow r1;
  r1.values = {"2023", "1.1.1.1.1.01", "Caixa", 11, 10, QVariant(), "Analítica"};
  // The false flag marks TIPO as absent. The empty QVariant must still hold its place, or the
  // value after it would move to the wrong field.
  r1.present = {true, true, true, true, true, false, true};
  elenco.rows.append(r1);
  const QString arquivo = dir_.filePath("BA_PLANO_CONTAS_2023.XML");
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(DataPacket::write(elenco));
  // Closed explicitly because f is still in scope when the list is loaded; buffered data might
  // otherwise not be on disk yet.
  f.close();
  TRelacaoPlanoContas r(*c_);
  ASSERT_TRUE(r.CarregaElenco(arquivo));
  const TContaTCE* caixa = r.ProcuraTCE("1.1.1.1.1.01");
  ASSERT_NE(caixa, nullptr);
  EXPECT_TRUE(caixa->TIPO.isEmpty());
  EXPECT_TRUE(TRelacaoPlanoContas::RecebeLancamento(*caixa));
  TContaTCE titulo{"2023", "1.1.1.1.1", "Disponível", "10", "N"};
  EXPECT_FALSE(TRelacaoPlanoContas::RecebeLancamento(titulo));
  titulo.TIPO = "S";
  EXPECT_TRUE(TRelacaoPlanoContas::RecebeLancamento(titulo));
}

// "Importar" of the court list: its accounts missing from the chart are
// added once, analytic when they receive entries.
TEST_F(Relacao, ImportaOElencoParaOPlano) {
  // This short code equals 1.1.1.1.1.02 without its dots, so that list entry counts as present and
  // three of the four are added. The fixture's 13-digit codes do not count as the same accounts.
  c_->ExecSQL("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1111102', 'JA EXISTE', 'A')");
  TRelacaoPlanoContas r(*c_);
  ASSERT_TRUE(r.CarregaElenco(elencoArquivo_));
  EXPECT_EQ(r.ImportaElenco(), 3);
  EXPECT_EQ(r.ImportaElenco(), 0);
  TFDQuery q(c_.get());
  // The length test leaves out the fixture's 13-digit accounts.
  q.Open("SELECT BALCO, TITCO, TIPO FROM CONPLA_TCE WHERE CHAR_LENGTH(BALCO) < 13 ORDER BY BALCO");
  QStringList linhas;
  for (; !q.Eof(); q.Next())
    linhas << q.Fields(0).AsString().trimmed() + u'|' + q.Fields(1).AsString().trimmed() + u'|' +
                  q.Fields(2).AsString().trimmed();
  q.Close();
  // The letters change meaning between the two sides: a list entry of TIPO "S" receives entries
  // and becomes "A" in the chart, while "N" becomes "S". The existing account keeps its own title.
  EXPECT_EQ(linhas, (QStringList{"11111|Disponível|S", "1111101|Caixa|A", "1111102|JA EXISTE|A",
                                 "2111101|Pessoal a pagar|A"}));
}

TEST_F(Relacao, ExportaEReimportaNumPlanoSemAlgumasContas) {
  TRelacaoPlanoContas r(*c_);
  r.CarregaTodas();
  ASSERT_TRUE(r.CarregaElenco(elencoArquivo_));
  r.DefineCodigo(linha(r, "1111101000000"), "1.1.1.1.1.01");
  r.DefineCodigo(linha(r, "2111101000000"), "2.1.1.1.1.01");
  const QString arquivo = dir_.filePath("relacao.xml");
  // Nothing has been saved yet, so the file takes the two new relations from memory, together with
  // the one BANCOS had in the table. The synthetic account has no relation and is left out.
  r.Exporta(arquivo);

  // The file holds the three related accounts with the court's fields.
  QFile f(arquivo);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const TDataPacket p = DataPacket::read(f.readAll());
  ASSERT_EQ(p.fields.size(), 3);
  EXPECT_EQ(p.fields[0].Name, "BALCO");
  EXPECT_EQ(p.fields[1].Name, "SIGFIS");
  EXPECT_EQ(p.fields[2].Name, "SEQTCE");
  EXPECT_EQ(p.fields[1].Size, 30);
  ASSERT_EQ(p.rows.size(), 3);
  EXPECT_EQ(p.rows[0].values[0].toString(), "1111101000000");
  EXPECT_EQ(p.rows[0].values[1].toString(), "1.1.1.1.1.01");
  EXPECT_EQ(p.rows[0].values[2].toString(), "11");

  // Another installation: the pessoal account no longer exists, the others
  // have no relation yet.
  auto db2 = TestDatabase::exercise();
  auto c2 = db2->connect();
  c2->ExecSQL("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1111101000000', 'CAIXA', 'A')");
  c2->ExecSQL("INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO) VALUES ('1111102000000', 'BANCOS', 'A')");
  TRelacaoPlanoContas outra(*c2);
  outra.CarregaTodas();
  ASSERT_TRUE(outra.CarregaElenco(elencoArquivo_));
  // Starts at -1 so that the 0 expected below proves that Importa wrote it.
  int faltam = -1;
  // The file has three rows and two find their account. The row of 2111101000000 is passed over
  // and is not counted in faltam.
  EXPECT_EQ(outra.Importa(arquivo, &faltam), 2);
  EXPECT_EQ(faltam, 0);
  EXPECT_EQ(outra.Contas()[0].CODIGO_TCE, "1.1.1.1.1.01");
  EXPECT_EQ(outra.Contas()[0].SEQ_TCE, "11");
  EXPECT_EQ(outra.Contas()[1].SEQ_TCE, "12");
  EXPECT_EQ(outra.Salva(), 2);
  TFDQuery q(c2.get());
  q.Open("SELECT COUNT(*) FROM CONPLA_TCE WHERE SEQ_TCE IS NOT NULL");
  EXPECT_EQ(q.Fields(0).AsInteger(), 2);
}

TEST_F(Relacao, ImportaSemLinhasNaoMexeEArquivoRuimFalha) {
  TRelacaoPlanoContas r(*c_);
  r.CarregaTodas();
  r.CarregaElenco(elencoArquivo_);
  // No accounts are loaded into this object, so its export is a valid file without rows.
  TRelacaoPlanoContas vazia(*c_);
  const QString arquivo = dir_.filePath("vazio.xml");
  vazia.Exporta(arquivo);
  // A file without rows gives -1, which differs from a count of applied rows, and leaves nothing
  // pending.
  EXPECT_EQ(r.Importa(arquivo), -1);
  EXPECT_FALSE(r.Pendente());
  QFile ruim(dir_.filePath("ruim.xml"));
  ASSERT_TRUE(ruim.open(QIODevice::WriteOnly));
  ruim.write("isto não é um pacote");
  ruim.close();
  // Content that is not a packet, like a path that cannot be written below, raises an exception
  // instead of returning a code.
  EXPECT_ANY_THROW(r.Importa(ruim.fileName()));
  EXPECT_ANY_THROW(r.Exporta(dir_.filePath("nao/existe/relacao.xml")));
}

}  // namespace
