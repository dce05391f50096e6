// The typed documents: see UDocumentosDigitados.h.
#include "reports/demonstrativos/UDocumentosDigitados.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/Mensagens.h"

namespace {

using F = TFieldType;

// Describes six typed documents as data and gives them one common set of rules for loading,
// editing and storing. A caller picks a description, sets Entidade and calls Abre, which builds
// the dataset Cds from the field list and fills it from the store. The other methods then address
// a row by its zero-based position among the entity's rows, which Linhas translates into record
// numbers. Edits stay in Cds until Salva writes the document. For the court-ordered debts,
// balances can also be read from the database into the rows.
const TDescricaoDocumento kProgramacao{"CAD_PROG_FINAN_MAGO0056.XML",
                                       {{"EMPRESA", F::ftInteger, 0, "Empresa"},
                                        {"DECRETONUM", F::ftInteger, 0, "Decreto Nº"},
                                        {"DTLAN", F::ftDate, 0, "Data do Decreto"},
                                        {"EXERCICIO", F::ftString, 4, "Exercício"}},
                                       "  DEMONSTRATIVO DA PROGRAMAÇÃO FINANCEIRA",
                                       "Programação Financeira"};
// Copies the field list of kProgramacao, so it must stay below it: constants of one source file
// are initialized from top to bottom.
const TDescricaoDocumento kDecretoQDD{"CAD_DECRETO_QDD_MAGO057.XML", kProgramacao.Campos,
                                      "  DEMONSTRATIVO DO DECRETO QUE APROVOU QDD",
                                      "Demonstrativo do Decreto que Aprovou QDD"};
// The three flags at the end are Digitacao, Incluir and Carregar, in the order of the struct.
// Carregar makes Abre supply the two fixed rows. EMPRESA and CODIGO have no title, so the grid
// does not show them.
const TDescricaoDocumento kPrecatorios{"CAD_PRECAT_JUDIC_MAGO0051.XML",
                                       {{"EMPRESA", F::ftInteger, 0, nullptr},
                                        {"CODIGO", F::ftInteger, 0, nullptr},
                                        {"DISCRIMINACAO", F::ftString, 100, "Discriminação"},
                                        {"BAL_PAT", F::ftCurrency, 0, "Valor Balanço Patrimonial"},
                                        {"CONF_RELAC", F::ftCurrency, 0, "Valor Conf. Relação"}},
                                       "  DEMONSTRATIVO DOS PRECATÓRIOS JUDICIAIS",
                                       "Precatórios Judiciais",
                                       false,
                                       false,
                                       true};
// The last flag turns PorEntidade off. There is no EMPRESA field here, so code that touches
// EMPRESA has to test that flag first.
const TDescricaoDocumento kLeiOrcamentaria{
    "CAD_LEI_ORCAMENTO_MAGO055.XML",
    {{"P_ANULACAO_DOTACAO", F::ftCurrency, 0, "% Anulação Parcial ou Total de Dotação"},
     {"P_SUPERAVIT", F::ftCurrency, 0, "% Superávit Financeiro"},
     {"P_EXCESSO", F::ftCurrency, 0, "% Excesso de Arrecadação"}},
    "  DEMONSTRATIVO DA LEI ORÇAMENTÁRIA ANUAL",
    "Demonstrativo da Lei Orçamentária Anual",
    false,
    true,
    false,
    false};
// Here Digitacao is on and Incluir off; the null before them means no bar above the grid.
const TDescricaoDocumento kDisponibilidade{"DISPONIBILIDADEPUBLICACONTAS.XML",
                                           {{"EMPRESA", F::ftInteger, 0, nullptr},
                                            {"EDITAL", F::ftString, 10, "Edital"},
                                            {"DATA_PUBLICACAO", F::ftDate, 0, "Data de Publicação"},
                                            {"MEIO_DIVULGACAO", F::ftString, 255, "Meio de Divulgação"}},
                                           "  DECLARAÇÃO DE DISPONIBILIDADE PÚBLICA DAS CONTAS",
                                           nullptr,
                                           true,
                                           false};
const TDescricaoDocumento kTermo{"TERMO_CONFERENCIA_CAIXABANCOS.XML",
                                 {{"EMPRESA", F::ftInteger, 0, nullptr},
                                  {"ATO", F::ftString, 10, "Ato/Portaria Nº"},
                                  {"MEMBRO1", F::ftString, 100, "Membro da Comissão"},
                                  {"MEMBRO2", F::ftString, 100, "Membro da Comissão"},
                                  {"MEMBRO3", F::ftString, 100, "Membro da Comissão"}},
                                 "  TERMO DE CONFERÊNCIA DE CAIXA E BANCOS",
                                 nullptr,
                                 true,
                                 false};

// Account prefixes of the food-nature debts. SqlBalanco makes one parameter per entry, here ALI1
// to ALI8, and LeBalanco fills them in the same order, so a prefix can be added in this list
// alone.
const char* const kAlimentar[] = {"2111104", "2111105", "2112104", "2112105",
                                  "2211103", "2211104", "2212102", "2212103"};
// Gives NAO1 to NAO12. No prefix may also match an account of the list above, or its balance would
// count in both sums.
const char* const kNaoAlimentar[] = {"2113103", "2113104", "2131105", "2131106", "2131107", "2131108",
                                     "2213102", "2213103", "2231104", "2231105", "2231106", "2231107"};

}  // namespace

const TDescricaoDocumento& DocProgramacaoFinanceira() { return kProgramacao; }
const TDescricaoDocumento& DocDecretoQDD() { return kDecretoQDD; }
const TDescricaoDocumento& DocPrecatoriosJudiciais() { return kPrecatorios; }
const TDescricaoDocumento& DocLeiOrcamentaria() { return kLeiOrcamentaria; }
const TDescricaoDocumento& DocDisponibilidadePublica() { return kDisponibilidade; }
const TDescricaoDocumento& DocTermoConferencia() { return kTermo; }

// The description is held by reference, not copied, so it must outlive this object. Those returned
// by the Doc functions last as long as the program.
TDocumentoDigitado::TDocumentoDigitado(Tdm& dm, const TDescricaoDocumento& descricao, const QString& pasta)
    : Descricao(descricao),
      FDm(dm),
      FPasta(pasta.isEmpty() ? RetornaCaminhoBase(QStringLiteral("D")) : pasta) {}

// Blank text gives 0, and so does text that is not a number: " 12 " becomes 12, while "" and "abc"
// select the consolidated rows.
int TDocumentoDigitado::CodigoEntidade() const {
  const QString e = Entidade.trimmed();
  return e.isEmpty() ? 0 : e.toInt();
}

// Can be called again: the dataset is closed and rebuilt from the description, which drops edits
// that were not saved.
void TDocumentoDigitado::Abre() {
  Cds.Close();
  Cds.FieldDefs.Clear();
  for (const TCampoDocumento& c : Descricao.Campos) {
    TFieldDef d;
    d.Name = QString::fromLatin1(c.Nome);
    d.DataType = c.Tipo;
    d.Size = c.Tamanho;
    Cds.FieldDefs.Add(d);
  }
  Cds.CreateDataSet();
  if (!FDm.XML_DB_EXISTE(Documento())) {
    Salva();
  } else {
    TClientDataSet guardado(TClientDataSet::Kind::Plain);
    FDm.LOAD_XML_DB(guardado, Documento());
    for (guardado.First(); !guardado.Eof(); guardado.Next()) {
      Cds.Append();
      // Only fields known to the description are copied. A field missing from the stored document
      // stays unset, and a stored field that is no longer described is gone from the document
      // after the next Salva.
      for (int i = 0; i < guardado.FieldCount(); ++i)
        if (TField* f = Cds.FindField(guardado.Fields(i).FieldName()))
          f->setValue(guardado.Fields(i).Value());
      Cds.Post();
    }
    // Makes the loaded rows the base state, so they do not count as pending insertions.
    Cds.MergeChangeLog();
  }
  // Linhas looks at the current entity only, so each entity gets its own pair of rows. Their codes
  // 1 and 2 are what CarregaBalanco goes by.
  if (Descricao.Carregar && Linhas().isEmpty()) {
    int codigo = 0;
    for (const char* texto : {"Precatórios de Natureza Alimentar", "Precatórios de Natureza Não Alimentar"}) {
      const int l = Inclui();
      DefineValor(l, "CODIGO", ++codigo);
      DefineValor(l, "DISCRIMINACAO", QString::fromUtf8(texto));
      DefineValor(l, "BAL_PAT", QVariant::fromValue(Currency()));
      DefineValor(l, "CONF_RELAC", QVariant::fromValue(Currency()));
    }
  }
}

// Walks the whole dataset and so moves its cursor. With EMPRESA values 1, 2, 1 and entity 1 the
// result is 1, 3.
QList<int> TDocumentoDigitado::Linhas() {
  QList<int> r;
  const int e = CodigoEntidade();
  for (Cds.First(); !Cds.Eof(); Cds.Next())
    if (!Descricao.PorEntidade || Cds.FieldByName(QStringLiteral("EMPRESA")).AsInteger() == e)
      r << Cds.RecNo();
  return r;
}

QVariant TDocumentoDigitado::Valor(int linha, const char* campo) {
  const QList<int> l = Linhas();
  if (linha < 0 || linha >= l.size()) return {};
  Cds.setRecNo(l[linha]);
  return Cds.FieldByName(QString::fromLatin1(campo)).Value();
}

// Does nothing for a line out of range. The entity is stamped between Edit and Post, while the
// record can still be written.
void TDocumentoDigitado::DefineValor(int linha, const char* campo, const QVariant& valor) {
  const QList<int> l = Linhas();
  if (linha < 0 || linha >= l.size()) return;
  Cds.setRecNo(l[linha]);
  Cds.Edit();
  Cds.FieldByName(QString::fromLatin1(campo)).setValue(valor);
  marcaEntidade();
  Cds.Post();
}

// The count taken before the append is the position of the new last row: with two rows present it
// returns 2.
int TDocumentoDigitado::Inclui() {
  const int linhas = static_cast<int>(Linhas().size());
  Cds.Append();
  marcaEntidade();
  Cds.Post();
  return linhas;
}

// A row always belongs to the window's entity.
void TDocumentoDigitado::marcaEntidade() {
  // The dataset must already be in Append or Edit state when this is called.
  if (Descricao.PorEntidade) Cds.FieldByName(QStringLiteral("EMPRESA")).setAsInteger(CodigoEntidade());
}

// Removes the row from Cds only, so the stored document keeps it until Salva. The entity's later
// rows move up one line, which makes line numbers held by a caller stale.
void TDocumentoDigitado::Exclui(int linha) {
  const QList<int> l = Linhas();
  if (linha < 0 || linha >= l.size()) return;
  Cds.setRecNo(l[linha]);
  Cds.Delete();
}

bool TDocumentoDigitado::Salva() {
  // Edits become permanent in Cds before the store is tried, so they are still there when it fails
  // and false is returned.
  Cds.MergeChangeLog();
  if (!FDm.SAVE_XML_DB(Cds, Documento())) {
    Aviso(FDm.ErroDocumento(), TMsgDlgType::mtError);
    return false;
  }
  return true;
}

// Each prefix list becomes a chain of OR tests inside a CASE. Rows that match none give null,
// which SUM skips, and COALESCE turns a sum without matches into 0. Credits count as positive.
QString TDocumentoDigitado::SqlBalanco(bool comEntidade) {
  auto prefixos = [](const char* marca, int n) {
    QStringList p;
    for (int i = 1; i <= n; ++i)
      p << QStringLiteral("A.BALCO STARTING WITH :%1%2").arg(QLatin1String(marca)).arg(i);
    return p.join(QStringLiteral(" OR "));
  };
  return QStringLiteral("SELECT COALESCE(SUM(CASE WHEN ") + prefixos("ALI", std::size(kAlimentar)) +
         QStringLiteral(" THEN A.CREDI - A.DEBIT END), 0) AS ALIMENTAR, COALESCE(SUM(CASE WHEN ") +
         prefixos("NAO", std::size(kNaoAlimentar)) +
         QStringLiteral(
             " THEN A.CREDI - A.DEBIT END), 0) AS NAO_ALIMENTAR"
             " FROM CONDIA_TCE A WHERE A.IE <= 34 AND A.DATAE <= :DATAFINAL") +
         (comEntidade ? QStringLiteral(" AND A.UG = :ENTIDADE") : QString());
}

std::pair<Currency, Currency> TDocumentoDigitado::LeBalanco(const QDate& dataFinal) {
  TFDConnection& c = FDm.Conexao;
  if (!c.Connected()) c.Open();
  TFDQuery q(&c);
  // The consolidated choice sums every entity of the client database.
  const int entidade = CodigoEntidade();
  q.setSQL(SqlBalanco(entidade != 0));
  // Numbering starts at 1 for each list, as in SqlBalanco; the names must match there and here.
  int i = 0;
  for (const char* p : kAlimentar)
    q.ParamByName(QStringLiteral("ALI%1").arg(++i)).setAsString(QString::fromLatin1(p));
  i = 0;
  for (const char* p : kNaoAlimentar)
    q.ParamByName(QStringLiteral("NAO%1").arg(++i)).setAsString(QString::fromLatin1(p));
  q.ParamByName(QStringLiteral("DATAFINAL")).setAsDate(dataFinal);
  // The parameter exists only in the form of the query with an entity, hence the same test as for
  // the SQL.
  if (entidade != 0) q.ParamByName(QStringLiteral("ENTIDADE")).setAsInteger(entidade);
  q.Open();
  // An aggregate without GROUP BY returns exactly one row, so no Eof test is needed.
  std::pair<Currency, Currency> r{q.FieldByName(QStringLiteral("ALIMENTAR")).AsCurrency(),
                                  q.FieldByName(QStringLiteral("NAO_ALIMENTAR")).AsCurrency()};
  q.Close();
  return r;
}

// Queries once, then picks the rows by CODIGO and not by position. Rows with other codes and the
// typed CONF_RELAC stay as they are, and nothing is stored until Salva.
void TDocumentoDigitado::CarregaBalanco(const QDate& dataFinal) {
  const auto [alimentar, naoAlimentar] = LeBalanco(dataFinal);
  const QList<int> l = Linhas();
  for (int linha = 0; linha < l.size(); ++linha) {
    const int codigo = Valor(linha, "CODIGO").toInt();
    if (codigo == 1) DefineValor(linha, "BAL_PAT", QVariant::fromValue(alimentar));
    if (codigo == 2) DefineValor(linha, "BAL_PAT", QVariant::fromValue(naoAlimentar));
  }
}
