// The amounts of "Digitação Complementar" and their document in the store
// (see TDigitacaoComplementar.h for the form of the document).
#include "siga/codes/TDigitacaoComplementar.h"

#include "core/data/ClientDataSet.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"

#include <QDir>
#include <QRegularExpression>

// The order of this table is the index used throughout: value i belongs to entry i when loading,
// saving and naming a negative field. It is built once, on first use.
const std::array<TDigitacaoComplementar::TCampo, TDigitacaoComplementar::kCampos>&
TDigitacaoComplementar::Campos() {
  static const std::array<TCampo, kCampos> campos = {{
      {"FCONSIG_RET", "Consignações e Retenções", "edtConsigRet"},
      {"FRESTOS_CANC", "Restos a Pagar Cancelados Indevidamente", "edtRestosPagarCancIndev"},
      {"FBAIXAS_DIV_CP", "Baixas de Dívidas de Curto Prazo", "edtBaixasDivCurtoPrazo"},
      {"FOBRIG_DESP_N_EMP_CP_ABRIL",
       "Obrigações de Despesa não empenhadas de Curto Prazo até abril do último ano de mandato",
       "edtObrigDespNaoEmpAteAbril"},
      {"FOBRIG_DESP_N_EMP_CP_MAI_DEZ",
       "Obrigações de Despesa não empenhadas de Curto Prazo firmadas de maio a dezembro do último ano de "
       "mandato",
       "edtObrigDespNaoEmpMaioDez"},
      {"FOBRIG_DESP_N_EMP_MAI_DEZ", "Obrigações de Despesa não empenhadas de maio a dezembro",
       "edtDepesaNaoEmpenhaMaioDez"},
      {"FOBRIG_DESP_N_EMP_CP", "Obrigações de Despesa não empenhadas de curto prazo",
       "edtDepesaNaoEmpenhadaCurtoPrazo"},
      {"FDIVEXT_TOT_SALDO_ANT", "Valor Total do Saldo Anterior", "edtDivExtTotSaldoAnt"},
      {"FDIVEXT_TOT_INSC", "Valor Total das Inscrições", "edtDivExtTotInsc"},
      {"FDIVEXT_TOT_BAIXAS", "Valor Total das Baixas", "edtDivExtTotBaixas"},
      {"FDIVEXT_TOT_SALDO_ATU", "Valor Total do Saldo Atual", "edtDivExtTotSaldoAtu"},
  }};
  return campos;
}

TDigitacaoComplementar::TDigitacaoComplementar(Tdm& dm) : FDm(dm) {}

// Without a base folder only the document name is returned, so that no path relative to the
// current directory arises.
QString TDigitacaoComplementar::Arquivo() const {
  const QString nome = QString::fromLatin1(kDocumento);
  const QString pasta = FDm.Ambiente().CaminhoBase(QStringLiteral("D"));
  // The store keeps the name only; the folder tells it where an old file of
  // the document would lie (imported and set aside at the first access).
  if (pasta.trimmed().isEmpty()) return nome;
  return QDir(pasta).filePath(nome);
}

namespace {

// The name of the document compared in upper case, as stored by the suite
// or by this program's store.
const QString kWhereNome = QStringLiteral(" WHERE UPPER(NOMEARQUIVO) = :NOME");

// The other half of the comparison in kWhereNome: the column is raised in the SQL and the
// parameter here, so both sides must stay in upper case.
QString nomeMaiusculo() { return QString::fromLatin1(TDigitacaoComplementar::kDocumento).toUpper(); }

}  // namespace

// True with zeros means there is no document; false means it could not be read, and erro says why.
// In both cases valores holds zeros and nothing left over from before.
bool TDigitacaoComplementar::Carrega(TValores& valores, QString& erro) {
  valores.fill(Currency());
  erro.clear();
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  try {
    FDm.garanteConexao();
    TFDQuery q(&FDm.Conexao);
    // Rows doubled by an earlier version: the newest one is the document.
    q.setSQL(QStringLiteral("SELECT ARQUIVO FROM XMLFORFILES") + kWhereNome +
             QStringLiteral(" ORDER BY PK_XMLFORFILES DESC"));
    q.ParamByName(QStringLiteral("NOME")).setAsString(nomeMaiusculo());
    q.Open();
    if (!q.Eof()) {
      const QByteArray xml = q.Fields(0).AsBytes();
      // The bytes are already copied out, so the query can be closed before the document is
      // parsed.
      q.Close();
      cds.LoadFromXml(xml);
    } else {
      q.Close();
      // No row yet: the store takes in a file of an earlier version, if any.
      FDm.LOAD_XML_DB(cds, Arquivo());
    }
  } catch (const EDatabaseError& e) {
    erro = e.Message();
    return false;
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
    return false;
  }
  if (!cds.Active() || cds.IsEmpty()) return true;  // no document (or an empty one)
  cds.First();
  // Values are gathered apart and handed over only when the whole row has been read, so a failure
  // halfway leaves no mixture of read and zero amounts.
  TValores lidos{};
  try {
    for (int i = 0; i < kCampos; ++i) {
      // Fields are sought by name, and one that is absent or null counts as zero, so a document
      // with fewer fields still loads.
      TField* f = cds.FindField(QString::fromLatin1(Campos()[static_cast<size_t>(i)].Campo));
      lidos[static_cast<size_t>(i)] = f && !f->IsNull() ? f->AsCurrency() : Currency();
    }
  } catch (const EDatabaseError& e) {
    erro = e.Message();
    return false;
  }
  valores = lidos;
  return true;
}

// Returns the index of the first negative amount in table order, or -1; zero is accepted. Grava
// passes the index on to MsgNegativo.
int TDigitacaoComplementar::PrimeiroNegativo(const TValores& valores) {
  for (int i = 0; i < kCampos; ++i)
    if (valores[static_cast<size_t>(i)] < Currency()) return i;
  return -1;
}

QString TDigitacaoComplementar::MsgNegativo(int campo) {
  return QStringLiteral("Valor negativo no campo \"%1\"!\nInforme um valor igual ou maior que zero.")
      .arg(QString::fromUtf8(Campos()[static_cast<size_t>(campo)].Rotulo));
}

// Negative amounts are refused before the database is touched. The values then become a document
// of a single row, which replaces the stored one or is inserted if there is none.
bool TDigitacaoComplementar::Grava(const TValores& valores, QString& erro) {
  erro.clear();
  if (const int neg = PrimeiroNegativo(valores); neg >= 0) {
    erro = MsgNegativo(neg);
    return false;
  }
  TClientDataSet cds(TClientDataSet::Kind::Plain);
  for (const TCampo& c : Campos()) cds.FieldDefs.Add(QString::fromLatin1(c.Campo), TFieldType::ftCurrency);
  cds.CreateDataSet();
  cds.Append();
  // Going by position works because the field definitions were added in the order of Campos().
  for (int i = 0; i < kCampos; ++i) cds.Fields(i).setAsCurrency(valores[static_cast<size_t>(i)]);
  cds.Post();
  // Folds the appended row into the data, so that the saved document does not carry it as a
  // pending change.
  cds.MergeChangeLog();
  const QByteArray xml = cds.SaveToXml();
  try {
    FDm.garanteConexao();
    // The update and the possible insert belong to one transaction, and Commit is reached only if
    // neither threw.
    TFDTransactionGuard transacao(FDm.Conexao);
    TFDQuery upd(&FDm.Conexao);
    upd.setSQL(QStringLiteral("UPDATE XMLFORFILES SET ARQUIVO = :ARQUIVO") + kWhereNome);
    upd.ParamByName(QStringLiteral("ARQUIVO")).setAsBytes(xml);
    upd.ParamByName(QStringLiteral("NOME")).setAsString(nomeMaiusculo());
    // Zero rows changed means the name is not stored yet. If several rows bear the name, the
    // update writes the same document to them all, so it does not matter which one Carrega picks.
    if (upd.ExecSQL() == 0) {
      TFDQuery ins(&FDm.Conexao);
      ins.setSQL(
          QStringLiteral("INSERT INTO XMLFORFILES (PK_XMLFORFILES, NOMEARQUIVO, ARQUIVO, DB) "
                         "VALUES (-1, :NOME, :ARQUIVO, :DB)"));
      ins.ParamByName(QStringLiteral("NOME")).setAsString(Tdm::NomeDocumento(Arquivo()));
      ins.ParamByName(QStringLiteral("ARQUIVO")).setAsBytes(xml);
      // Without a client record the row is stored under -1.
      ins.ParamByName(QStringLiteral("DB")).setAsInteger(FDm.CadCli ? FDm.CadCli->DB() : -1);
      ins.ExecSQL();
    }
    transacao.Commit();
    return true;
  } catch (const EDatabaseError& e) {
    erro = e.Message();
  } catch (const std::exception& e) {
    erro = QString::fromUtf8(e.what());
  }
  // Ensures that a false result comes with a message, even if the exception brought none.
  if (erro.trimmed().isEmpty()) erro = QStringLiteral("O documento não pôde ser gravado na base de dados.");
  return false;
}

QString TDigitacaoComplementar::FormataValor(Currency v) {
  QString s = v.toString(4);  // "-1234.5000"
  const bool neg = s.startsWith(u'-');
  // The sign is set aside so that it is not counted as a digit; otherwise -123 would get a point
  // straight after the minus.
  if (neg) s.remove(0, 1);
  const qsizetype ponto = s.indexOf(u'.');
  QString inteiro = s.left(ponto);
  QString dec = s.mid(ponto + 1);
  while (dec.size() > 2 && dec.endsWith(u'0')) dec.chop(1);
  // Goes from right to left, so that an inserted point does not shift the places still to come:
  // 1234567 gets one at 4 and then at 1, giving 1.234.567.
  for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3) inteiro.insert(i, u'.');
  return (neg ? QStringLiteral("-") : QString()) + inteiro + u',' + dec;
}

// Reads an amount as typed, with or without R$ and spaces. Empty text is zero, while a misplaced
// thousands point gives no value instead of a guess.
std::optional<Currency> TDigitacaoComplementar::LeValor(const QString& texto) {
  QString t = texto.trimmed();
  if (t.startsWith(QStringLiteral("R$"))) t = t.mid(2).trimmed();
  t.remove(u' ');
  if (t.isEmpty()) return Currency();
  if (t.contains(u',')) {
    static const QRegularExpression milhar(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+,"));
    // With a comma present, points can only separate thousands: 1.234,56 passes and loses its
    // point, 12.34,5 is refused.
    if (t.contains(u'.') && !milhar.match(t).hasMatch()) return std::nullopt;
    t.remove(u'.');
  } else if (t.count(u'.') > 1 ||
             QRegularExpression(QStringLiteral("^[-+]?\\d{1,3}\\.\\d{3}$")).match(t).hasMatch()) {
    // Without a comma, a point followed by exactly three digits separates thousands, so 1.234 is
    // read as 1234 and 1.234.567 as 1234567. A lone point in another position, as in 1.5, skips
    // this branch and stays a decimal point; 1.23.4 is refused.
    static const QRegularExpression milhar(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
    if (!milhar.match(t).hasMatch()) return std::nullopt;
    t.remove(u'.');
  }
  return Currency::fromString(t);
}
