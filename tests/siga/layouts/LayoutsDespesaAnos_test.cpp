// The commitment and payment layouts that the court changed from 2023 to
// 2024, written by the generators of both exercises: the competence of an
// earlier-year expense in the commitment, the kinds of financial document
// of the payments and the non-budget payments of several kinds.
#include "siga/generators/uDmGeraArquivoTXT2023.h"
#include "siga/generators/uDmGeraArquivoTXT2024.h"
#include "tests/siga/layouts/LayoutsDespesaFixture.h"

namespace {

// A commitment of element 92 settling an expense of November 2022, a
// budget payment of the suite's document kind 98, and a non-budget payment
// order paid with two kinds of document.
template <class Gerador, int Ano>
class DespesaDoAno : public SigaRunDoExercicio<Gerador, Ano, DespesaRun> {
 protected:
  void dadosDoMes() {
    const QByteArray dia = QStringLiteral("%1-03-10").arg(Ano).toLatin1();
    this->exec(QStringLiteral(
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, PODER, ORGAO, UNIDADE, EXTRA, BALCO) VALUES (41, 41, "
        "1, 2, 3, 1, 'S', '32371000')"));
    this->empenho(201, 21, 10, 1, dia.constData(), "100", "92", QStringLiteral("ANOMES_DEA_MIRVO"),
                  QStringLiteral("'2022/11'"));
    this->empenho(202, 22, 41, 3, dia.constData(), "15");
    this->ordem(701, "S");
    this->ordem(702, "S");
    this->rateio(1, 701, 201, 21, 1, dia.constData(), "100", "'TED'", "'98'");
    this->rateio(2, 702, 202, 22, 1, dia.constData(), "10", "'TED'", "'98'");
    this->rateio(3, 702, 202, 22, 2, dia.constData(), "5", "'TED'", "'2'");
  }
};

using Despesa2023 = DespesaDoAno<TDmGeraArquivoTXT2023, 2023>;
using Despesa2024 = DespesaDoAno<TDmGeraArquivoTXT2024, 2024>;

TEST_F(Despesa2023, TheLayoutOf2023) {
  dadosDoMes();
  run->GeraEmpenho();
  const QString empenho = linhas(QStringLiteral("Empenho_1.txt")).value(1);
  ASSERT_EQ(empenho.size(), 500);
  EXPECT_EQ(empenho.mid(72, 10), QString(10, u' '));  // no competence in 2023

  run->GeraPagEmp2_OR();
  const QString pagamento = linhas(QStringLiteral("PagEmp2_OR.txt")).value(1);
  ASSERT_EQ(pagamento.size(), 142);
  EXPECT_EQ(pagamento.mid(81, 1), QStringLiteral("1"));  // 98 is not a kind of 2023

  run->GeraPagExtraorc();
  const QStringList extra = linhas(QStringLiteral("PagExtraorc.txt"));
  ASSERT_EQ(extra.size(), 3);  // one payment, whatever its kinds of document
  EXPECT_EQ(extra[1].mid(28, 16), QStringLiteral("0000000000001500"));
  EXPECT_EQ(extra[1].mid(398, 9), QStringLiteral("5       0"));
  EXPECT_EQ(extra[1].size(), 443);
}

TEST_F(Despesa2024, TheLayoutOf2024) {
  dadosDoMes();
  run->GeraEmpenho();
  const QString empenho = linhas(QStringLiteral("Empenho_1.txt")).value(1);
  ASSERT_EQ(empenho.size(), 500);
  EXPECT_EQ(empenho.mid(72, 10), QStringLiteral("2022110000"));

  run->GeraPagEmp2_OR();
  EXPECT_EQ(linhas(QStringLiteral("PagEmp2_OR.txt")).value(1).mid(81, 1), QStringLiteral("6"));

  run->GeraPagExtraorc();
  const QStringList extra = linhas(QStringLiteral("PagExtraorc.txt"));
  ASSERT_EQ(extra.size(), 4);  // one row per kind of document
  QStringList documentos;
  for (const QString& l : extra.mid(1, 2)) documentos << l.mid(28, 16) + u'|' + l.mid(398, 1);
  documentos.sort();
  EXPECT_EQ(documentos,
            (QStringList{QStringLiteral("0000000000000500|5"), QStringLiteral("0000000000001000|6")}));
}

}  // namespace
