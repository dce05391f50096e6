// TAssinaturas: see TAssinaturas.h.
#include "core/reporting/TAssinaturas.h"

#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/MessageService.h"

namespace {

// Columns of the entity's registry row per role: name and CPF stem, office stem.
struct TColunasPapel {
  // Stem appended to "NOME_" and "CPF_" when Pessoa builds its column names. It is kept apart from
  // cargo because the two stems differ for the accountant: CONT gives NOME_CONT and CPF_CONT,
  // while CONTADOR gives CARGO_CONTADOR.
  const char* pessoa;
  const char* cargo;
};
// Indexed by role number minus one, so the entries must stay in the order of Papeis without its
// empty first item. Role 2, for example, reads kPapeis[1], the accountant.
constexpr TColunasPapel kPapeis[] = {{"AUTORID", "AUTORID"},
                                     {"CONT", "CONTADOR"},
                                     {"TESOU", "TESOU"},
                                     {"ORDENA", "ORDENA"},
                                     {"FINAN", "FINAN"}};

// A missing column reads as an empty string instead of failing, so callers can read documents
// whose structure lacks some of the fields.
QString texto(TClientDataSet& cds, const QString& campo) {
  TField* f = cds.FindField(campo);
  return f ? f->AsString() : QString();
}

}  // namespace

// These names are the suffixes of the stored columns, and their position is the index into every
// blocos[3] array. Renaming one makes the columns already stored unreachable; reordering them
// moves signatures to another block.
const QStringList& TAssinaturas::Regioes() {
  static const QStringList r{QStringLiteral("ESQUERDA"), QStringLiteral("CENTRO"), QStringLiteral("DIREITA")};
  return r;
}

// The position in this list is the number stored in TIPO_ and the index of the window's role
// combo, so a new role may only go at the end. Pessoa's upper limit and kPapeis must grow with it.
const QStringList& TAssinaturas::Papeis() {
  static const QStringList p{QString(),
                             QStringLiteral("AUTORIDADE"),
                             QStringLiteral("CONTADOR"),
                             QStringLiteral("TESOUREIRO"),
                             QStringLiteral("AUTORIZADOR DE DESPESA"),
                             QStringLiteral("SECRETÁRIO DE FINANÇAS")};
  return p;
}

// Caminho is a public function that Documento calls each time, so a caller may replace it after
// construction and the next load or save uses the new folder. dm is held by reference and must
// outlive this object.
TAssinaturas::TAssinaturas(Tdm& dm) : dm_(dm) {
  CdsAssinatura.Name = QStringLiteral("CdsAssinatura");
  Caminho = [](const QString& tipo) { return RetornaCaminhoBase(tipo); };
}

QString TAssinaturas::Documento() const { return Caminho(QStringLiteral("D")) + QLatin1String(kNomeArquivo); }

// Leaves the dataset open and empty, whatever it held before. With CODLO the structure has 17
// fields: two keys, four for each of the three regions, and the three TIPO_ columns at the end.
void TAssinaturas::DefineCampos(TClientDataSet& cds, bool comCodlo) {
  // The dataset has to be closed before its definitions are replaced; CreateDataSet below opens it
  // again with the new ones.
  cds.Close();
  cds.FieldDefs.Clear();
  cds.FieldDefs.Add(QStringLiteral("COD_EMPRESA"), TFieldType::ftString, 6);
  if (comCodlo) cds.FieldDefs.Add(QStringLiteral("CODLO"), TFieldType::ftString, 6);
  for (const QString& r : Regioes()) {
    cds.FieldDefs.Add(QStringLiteral("FAZ_") + r, TFieldType::ftBoolean);
    cds.FieldDefs.Add(QStringLiteral("NOME_") + r, TFieldType::ftString, 200);
    cds.FieldDefs.Add(QStringLiteral("CARGO_") + r, TFieldType::ftString, 200);
    cds.FieldDefs.Add(QStringLiteral("CPF_") + r, TFieldType::ftString, 20);
  }
  for (const QString& r : Regioes()) cds.FieldDefs.Add(QStringLiteral("TIPO_") + r, TFieldType::ftInteger);
  cds.CreateDataSet();
}

bool TAssinaturas::atualizaSemCodlo() {
  // A document written before budget units existed: copied field by field
  // into the current structure, the rows keeping their entity code.
  TClientDataSet nova(TClientDataSet::Kind::Plain);
  DefineCampos(nova, true);
  for (CdsAssinatura.First(); !CdsAssinatura.Eof(); CdsAssinatura.Next()) {
    nova.Append();
    for (int i = 0; i < CdsAssinatura.FieldCount(); ++i) {
      TField& origem = CdsAssinatura.Fields(i);
      // Fields are matched by name, not position, because CODLO shifts the columns in the new
      // structure. A column unknown to the new structure is dropped.
      TField* destino = nova.FindField(origem.FieldName());
      const QVariant v = origem.Value();
      // Null and empty values are not copied, so the new field stays null and Le applies its
      // defaults, such as Faz = true.
      if (!destino || v.isNull() || v.toString().isEmpty()) continue;
      destino->setValue(v);
    }
    // Old rows had no unit, so they become the entity's own rows, the ones localiza finds when it
    // is given an empty unit.
    if (nova.FieldByName(QStringLiteral("CODLO")).IsNull())
      nova.FieldByName(QStringLiteral("CODLO")).setAsString({});
    nova.Post();
  }
  // The new document is stored before CdsAssinatura is replaced, so a failed save leaves the
  // loaded data as it was.
  if (!dm_.SAVE_XML_DB(nova, Documento())) {
    erro_ = dm_.ErroDocumento();
    return false;
  }
  // nova is local to this method, so its structure and rows are carried over as XML text.
  CdsAssinatura.LoadFromXml(nova.SaveToXml());
  return true;
}

// Ends in one of four ways: loaded as is, rewritten with CODLO, created empty, or error. Apart
// from Recria, which starts over without reading the stored document, the other methods work on
// what this one leaves in CdsAssinatura.
TAssinaturas::TCarga TAssinaturas::Carrega(QString* erro) {
  erro_.clear();
  // VerificaAssinatura leaves a filter on this same dataset. If it stayed, localiza would search
  // only the rows of the last entity printed.
  CdsAssinatura.setFiltered(false);
  CdsAssinatura.setFilter({});
  CdsAssinatura.Close();
  const QString doc = Documento();
  if (dm_.XML_DB_EXISTE(doc)) {
    try {
      dm_.LOAD_XML_DB(CdsAssinatura, doc);
    } catch (const EDatabaseError& e) {
      // The failed load is replaced by an open, empty structure, so later reads find no row
      // instead of a half-loaded dataset. Nothing is saved here, which keeps the stored document
      // for the user to decide about.
      DefineCampos(CdsAssinatura, true);
      if (erro) *erro = e.Message();
      return TCarga::Erro;
    }
    if (CdsAssinatura.Active() && !CdsAssinatura.FindField(QStringLiteral("CODLO"))) {
      if (!atualizaSemCodlo()) {
        if (erro) *erro = erro_;
        return TCarga::Erro;
      }
      return TCarga::Atualizado;
    }
    if (CdsAssinatura.Active()) return TCarga::Carregado;
  }
  // Reached when there is no document, or when loading it left the dataset closed. Storing the
  // empty structure at once means the next call finds a document to load.
  DefineCampos(CdsAssinatura, true);
  if (!dm_.SAVE_XML_DB(CdsAssinatura, doc)) {
    erro_ = dm_.ErroDocumento();
    if (erro) *erro = erro_;
    return TCarga::Erro;
  }
  return TCarga::Criado;
}

// Does not try to read the old document, so it also works when Carrega cannot. If the delete
// fails, it stops before touching CdsAssinatura.
bool TAssinaturas::Recria() {
  erro_.clear();
  if (!dm_.XML_DB_DELETE(Documento())) {
    erro_ = dm_.ErroDocumento();
    return false;
  }
  DefineCampos(CdsAssinatura, true);
  if (!dm_.SAVE_XML_DB(CdsAssinatura, Documento())) {
    erro_ = dm_.ErroDocumento();
    return false;
  }
  return true;
}

// On success the cursor stays on the row found, and Le and Grava rely on that to read or edit it.
// Both sides are trimmed, so padding in stored codes does not matter.
bool TAssinaturas::localiza(const QString& empresa, const QString& unidade) {
  if (!CdsAssinatura.Active()) return false;
  for (CdsAssinatura.First(); !CdsAssinatura.Eof(); CdsAssinatura.Next())
    if (texto(CdsAssinatura, QStringLiteral("COD_EMPRESA")).trimmed() == empresa.trimmed() &&
        texto(CdsAssinatura, QStringLiteral("CODLO")).trimmed() == unidade.trimmed())
      return true;
  return false;
}

bool TAssinaturas::Le(const QString& empresa, const QString& unidade, TBlocoAssinatura blocos[3]) {
  if (!localiza(empresa, unidade)) {
    for (int i = 0; i < 3; ++i) blocos[i] = TBlocoAssinatura{};
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    const QString& r = Regioes()[i];
    TField* faz = CdsAssinatura.FindField(QStringLiteral("FAZ_") + r);
    // A missing or null flag counts as "show", the same default as TBlocoAssinatura.
    blocos[i].Faz = faz && !faz->IsNull() ? faz->AsBoolean() : true;
    blocos[i].Nome = texto(CdsAssinatura, QStringLiteral("NOME_") + r);
    blocos[i].Cargo = texto(CdsAssinatura, QStringLiteral("CARGO_") + r);
    blocos[i].CPF = texto(CdsAssinatura, QStringLiteral("CPF_") + r);
    TField* tipo = CdsAssinatura.FindField(QStringLiteral("TIPO_") + r);
    const int t = tipo && !tipo->IsNull() ? tipo->AsInteger() : 0;
    // Papeis has six items, so 0 to 5 are kept and anything else, say 7, becomes 0. The window
    // uses the value directly as a combo index.
    blocos[i].Tipo = t >= 0 && t < Papeis().size() ? t : 0;
  }
  return true;
}

bool TAssinaturas::Grava(const QString& empresa, const QString& unidade, const TBlocoAssinatura blocos[3]) {
  erro_.clear();
  if (!CdsAssinatura.Active()) DefineCampos(CdsAssinatura, true);
  // localiza has left the cursor on the matching row, so Edit changes that row. Appending only
  // when nothing matched keeps one row per entity and unit.
  if (localiza(empresa, unidade))
    CdsAssinatura.Edit();
  else
    CdsAssinatura.Append();
  CdsAssinatura.FieldByName(QStringLiteral("COD_EMPRESA")).setAsString(empresa);
  CdsAssinatura.FieldByName(QStringLiteral("CODLO")).setAsString(unidade);
  for (int i = 0; i < 3; ++i) {
    const QString& r = Regioes()[i];
    CdsAssinatura.FieldByName(QStringLiteral("FAZ_") + r).setAsBoolean(blocos[i].Faz);
    CdsAssinatura.FieldByName(QStringLiteral("NOME_") + r).setAsString(blocos[i].Nome);
    CdsAssinatura.FieldByName(QStringLiteral("CARGO_") + r).setAsString(blocos[i].Cargo);
    CdsAssinatura.FieldByName(QStringLiteral("CPF_") + r).setAsString(blocos[i].CPF);
    CdsAssinatura.FieldByName(QStringLiteral("TIPO_") + r).setAsInteger(blocos[i].Tipo);
  }
  // Post changes only the dataset in memory; the save that follows writes the whole document, with
  // the rows of all entities.
  CdsAssinatura.Post();
  if (!dm_.SAVE_XML_DB(CdsAssinatura, Documento())) {
    erro_ = dm_.ErroDocumento();
    return false;
  }
  return true;
}

bool TAssinaturas::Pessoa(const QString& empresa, int papel, QString& nome, QString& cargo, QString& cpf) {
  // Checked first because papel - 1 indexes kPapeis. On every false return nome, cargo and cpf
  // keep the caller's values.
  if (papel < 1 || papel > 5) return false;
  bool ok = false;
  const int codigo = empresa.trimmed().toInt(&ok);
  if (!ok) return false;
  dm_.garanteConexao();
  TFDQuery q(&dm_.Conexao);
  q.setSQL(QStringLiteral("SELECT * FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(codigo);
  q.Open();
  if (q.Eof()) return false;
  const TColunasPapel& c = kPapeis[papel - 1];
  auto col = [&](const QString& nomeCol) {
    TFDField* f = q.FindField(nomeCol);
    return f ? f->AsString() : QString();
  };
  nome = col(QStringLiteral("NOME_") + QLatin1String(c.pessoa));
  cargo = col(QStringLiteral("CARGO_") + QLatin1String(c.cargo));
  cpf = col(QStringLiteral("CPF_") + QLatin1String(c.pessoa));
  return true;
}

bool TAssinaturas::VerificaAssinatura(const QString& CodEMP) {
  QString erro;
  if (Carrega(&erro) == TCarga::Erro) throw EDatabaseError(erro);
  QString digitos;
  // Reduces the code to the form the window stores, a number without leading zeros: "0012" becomes
  // "12", while "000" and an empty code become "0", the consolidated row.
  for (QChar ch : CodEMP)
    if (ch.isDigit()) digitos += ch;
  // The whole code: an entity of five or more digits has signers of its own.
  while (digitos.size() > 1 && digitos.startsWith(u'0')) digitos.remove(0, 1);
  const QString numero = digitos.isEmpty() ? QStringLiteral("0") : digitos;
  // The filter value is the number just built from digits only.
  CdsAssinatura.setFilter(QStringLiteral("COD_EMPRESA = '") + numero + u'\'');
  CdsAssinatura.setFiltered(true);
  // Counted after the filter is on, so the result concerns this entity and not the whole document.
  if (CdsAssinatura.RecordCount() > 0) return true;
  const QString pergunta =
      QStringLiteral("Relatório sem Assinatura definida para a Entidade: \"") + numero +
      QStringLiteral("\" ") +
      QStringLiteral(
          "\rDeseja definir as assinaturas agora?\r\rObs.: Caso escolha \"NÃO\" o relatório será "
          "apresentado sem as assinaturas.");
  const int r = messageService().Show(
      {QStringLiteral("Definir Assinaturas?"), pergunta, TMsgDlgType::mtConfirmation, mbYes | mbNo, mbNo});
  // Yes means the user wants to define the signatures first, so the report must not print. No,
  // which is also the default button, prints it without them.
  return r != mrYes;
}
