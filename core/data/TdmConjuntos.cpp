// Tdm: the shared datasets of the main data module, the bank accounts'
// provider with its change log and the reconcile handling.
#include "core/data/BaseDados.h"
#include "core/data/System_log.h"
#include "core/data/Tdm.h"
#include "core/data/TdmLog.h"

namespace {

// Fields of an in-memory dataset: "NAME:kind[size]" separated by blanks;
// kinds S text (20 when no size), I integer, L 64-bit integer, F float,
// D date, T timestamp.
void defineCampos(TClientDataSet& cds, const QString& nome, const char* campos) {
  // Reads each entry of `campos` into one field definition, so "PROGRAMA:S4" becomes a string
  // field of 4 characters. Every entry needs its colon and kind letter, because the first
  // character of the kind is read without a length check.
  cds.Name = nome;
  for (const QString& c : QString::fromLatin1(campos).split(u' ', Qt::SkipEmptyParts)) {
    const QString campo = c.section(u':', 0, 0);
    const QString tipo = c.section(u':', 1, 1);
    // A letter with nothing after it gives 0 here, and line by line that 0 selects the default:
    // "TIPOACAO:S" becomes a string of 20.
    const int tamanho = tipo.mid(1).toInt();
    static const QString kLetras = QStringLiteral("SILFD");
    static const TFieldType kTipos[] = {TFieldType::ftString, TFieldType::ftInteger, TFieldType::ftLargeint,
                                        TFieldType::ftFloat, TFieldType::ftDate};
    // kLetras and kTipos are read by the same position, so a new kind goes into both at the same
    // place. T is not among the letters: indexOf gives -1 and the field becomes ftDateTime.
    const qsizetype k = kLetras.indexOf(tipo.at(0));
    const TFieldType t = k < 0 ? TFieldType::ftDateTime : kTipos[k];
    cds.FieldDefs.Add(campo, t, t == TFieldType::ftString ? (tamanho > 0 ? tamanho : 20) : 0);
  }
}

}  // namespace

// Chains the three parts: the dataset reads through Provider, which reads through Query. The
// command text comes last and also fills Params, so the object starts with its parameter list
// complete.
TCdsTdm::TCdsTdm(TFDConnection* conexao, const QString& nome, const QString& sql)
    : Query(conexao), Provider(&Query) {
  Name = nome;
  Query.Name = QStringLiteral("sds") + nome;
  Provider.Name = QStringLiteral("dsp") + nome;
  setProvider(&Provider);
  setCommandText(sql);
}

// Keeps Params in step with the SQL, so the text has to be changed here and not on Query alone. A
// name used twice in the SQL, such as :EMPRESA in two conditions, gives a single parameter.
void TCdsTdm::setCommandText(const QString& sql) {
  Query.setSQL(sql);
  QStringList nomes;
  TFDQuery::parseParameters(sql, &nomes);
  nomes.removeDuplicates();
  Params.rebuild(nomes);
}

void Tdm::criaConjuntos() {
  CdsAux.Name = QStringLiteral("CdsAux");
  CdsAux.setConnection(&Conexao);

  CdsTravaEntidade.setIndexFieldNames(QStringLiteral("EMPRESA"));

  // The bank accounts: keys only in the WHERE of the updates, always DESCON.
  dspDESCONCorrente.UpdateMode = TUpdateMode::upWhereKeyOnly;
  dspDESCONCorrente.UpdateTableName = QStringLiteral("DESCON");
  // TrataErroBanco, when assigned, takes the place of the message box, so the user is told only
  // once.
  cdsDESCONCorrente.OnReconcileError = [this](TClientDataSet&, const EDatabaseError& e, TUpdateKind kind,
                                              TReconcileAction& action) {
    if (TrataErroBanco)
      TrataErroBanco(e.Message());
    else
      FAmbiente.Mensagem(e.Message(), QStringLiteral("Erro"), TDmIcone::Erro);
    // A refused deletion is backed out and the row stays; a refused insert or edit goes on with
    // the record as the handler leaves it.
    action = kind == TUpdateKind::ukDelete ? TReconcileAction::raCancel : TReconcileAction::raCorrect;
  };

  // The court's account code is typed and shown through the chart mask of
  // the client's state, which the opening sets (MascaraPlano).
  CDSCONPLA.PersistentFields.Add(QStringLiteral("BALCO"), TFieldType::ftString);
  // Runs at each opening, so the mask in force then is used, not the one present when
  // criaConjuntos ran. Find is dereferenced directly, so BALCO must already be a persistent field.
  CDSCONPLA.BeforeOpen = [](TClientDataSet& cds) {
    cds.PersistentFields.Find(QStringLiteral("BALCO"))->EditMask = MascaraPlano;
  };
  CDSCONPLA.OnReconcileError = [this](TClientDataSet&, const EDatabaseError& e, TUpdateKind,
                                      TReconcileAction& action) {
    FAmbiente.Mensagem(QStringLiteral("Atenção: O seguinte erro ocorreu: \r\r") + e.Message() +
                           QStringLiteral("\r\rOperação Cancelada !!!"),
                       QString(), TDmIcone::Informacao);
    // Unlike the bank accounts, the refused record is passed over and its change stays pending in
    // the dataset.
    action = TReconcileAction::raSkip;
  };

  CdsAssinatura.Name = QStringLiteral("CdsAssinatura");
  // The blank that ends a literal separates two fields. Without it "EMPRESA:I" and "TOTALPROG:F"
  // would join, giving an integer EMPRESA and no TOTALPROG.
  defineCampos(CdsPrograma, QStringLiteral("CdsPrograma"),
               "CODPROG:L PROGRAMA:S4 NOMEPROGRAMA:S100 OBJETIVO:S255 JUSTIFICATIVA:S255 LOCAL:S6 EMPRESA:I "
               "TOTALPROG:F");
  defineCampos(
      CdsMetasPPA, QStringLiteral("CdsMetasPPA"),
      "CODPROG:I INDICADOR:S255 UNIDADEMEDIDA:S5 INDICER:F INDICEF:F ANO1:F ANO2:F ANO3:F ANO4:F CODMETA:L");
  defineCampos(
      CdsAcao, QStringLiteral("CdsAcao"),
      "PROJATIV:S4 NOME:S100 TIPOACAO:S INDICADOR:S100 UNIDADEMEDIDA:S5 OPERACAO:S1 CODACAO:L CODAUDESP:I");
  defineCampos(
      CdsDadosAcao, QStringLiteral("CdsDadosAcao"),
      "EMPRESA:I UNIDORC:S6 FUNCAO:S2 SUBFUNCAO:S3 PROGRAMA:S4 PROJATIV:S4 META1:F VALOR1:F META2:F VALOR2:F "
      "META3:F VALOR3:F META4:F VALOR4:F FUNCIONAL:S30 OPERACAO:S1");
  defineCampos(CdsRiscos, QStringLiteral("CdsRiscos"),
               "COD:I DESC1:S50 VANO1:F DESC2:S50 VANO2:F ANO:I SQL:S256 TOT:S256");
  defineCampos(CdsRenuncia, QStringLiteral("CdsRenuncia"),
               "ANO:I SQL:S256 TOT:S256 COD:I SETOR:S50 TRIBUTO:S50 VANO1:F VANO2:F VANO3:F COMPE:S15");
  defineCampos(
      CdsMetas, QStringLiteral("CdsMetas"),
      "ANO:I SQL:S256 TOT:S256 COD:I ESP:S50 VCRRA:F VCSTA:F VPIBA:F VCRRB:F VCSTB:F VPIBB:F VCRRC:F VCSTC:F "
      "VPIBC:F");
  // COD is defined in each of these three lists, which the index relies on.
  for (TClientDataSet* c : {&CdsRiscos, &CdsRenuncia, &CdsMetas})
    c->setIndexFieldNames(QStringLiteral("COD"));
  CdsRenuncia.FileName = QStringLiteral("LDORENUNCIA.XML");
  CdsMetas.FileName = QStringLiteral("LDOMETAS.XML");
}

void Tdm::Contas_Log(const QString& _Usuario, const QString& _Tabela, const QList<TFieldDef>& campos,
                     const TDeltaRecord& alteracao) {
  GravaLogAlteracao(Log ? Log : dmLog, _Usuario, _Tabela, campos, alteracao);
}

// The connection is ensured before any change is sent. The table name given to the log must stay
// equal to the provider's UpdateTableName, or the log would name another table.
int Tdm::AplicaDESCONCorrente(int maxErros) {
  garanteConexao();
  return AplicaAlteracoesComLog(cdsDESCONCorrente, maxErros, Log ? Log : dmLog, NomeUsuario,
                                QStringLiteral("DESCON"));
}
