/*
 * Supplies the values that the queries of a run share and keeps the run's error log.
 * ListaBalcoDescon writes numbered placeholders into the query text and bindRunParams later fills
 * them by the same index, so FILTRO_BALCO_DESCON must not change between the two. Error rows
 * gather in the in-memory dataset, which GravaErro opens if needed, and reach the disk when
 * salvaLogErros runs.
 */
#include "siga/engine/SigaContexto.h"

#include <QDir>
#include <QFile>
#include <algorithm>

#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"

QString TSigaContexto::ListaBalcoDescon() const {
  QStringList marks;
  // An empty list still yields "(:FBD0)", since "()" after IN is a syntax error in SQL; two
  // prefixes yield "(:FBD0, :FBD1)".
  for (int i = 0; i < std::max<qsizetype>(1, FILTRO_BALCO_DESCON.size()); ++i)
    marks << QStringLiteral(":FBD%1").arg(i);
  return u'(' + marks.join(QStringLiteral(", ")) + u')';
}

int TSigaContexto::ExercicioDaGeracao() const {
  if (perfil_.SoDoExercicio) return perfil_.Exercicio;
  // A missing client database or a year that isn't a number counts as 0, which falls through to
  // _Mexer.
  const int ano = dm_.CadCli ? dm_.CadCli->Exercicio().toInt() : 0;
  return ano > 0 ? ano : _Mexer.toInt();
}

// Each value is offered by name and skipped when the query has no such parameter, so one routine
// serves queries that use different subsets. A blank or non-numeric company binds as 0.
void TSigaContexto::bindRunParams(TFDQuery& q) const {
  TFDParams& p = q.Params();
  auto set = [&](const char* name, const QVariant& v) {
    if (TFDParam* x = p.FindParam(QString::fromLatin1(name))) x->setValue(v);
  };
  set("DTINI", _DtIni);
  set("DTFIM", _DtFim);
  set("MES", _mes);
  set("UNIDADE", _VarUnidade);
  set("UNIDADE_FILTRO", _edUnidade.trimmed());
  set("EMPRESA_FILTRO", _edEmpresa.trimmed().toInt());
  set("EMPRESA", _edEmpresa.trimmed().toInt());
  set("ANO", _Mexer.toInt());
  // The client database of the multi-client installations (-1: every one).
  if (TFDParam* x = p.FindParam(QStringLiteral("DB"))) x->setValue(dm_.CadCli ? dm_.CadCli->DB() : -1);
  // This loop follows the real size of the list, so with no prefixes the lone :FBD0 gets no value
  // here.
  for (int i = 0; i < FILTRO_BALCO_DESCON.size(); ++i)
    if (TFDParam* x = p.FindParam(QStringLiteral("FBD%1").arg(i))) x->setValue(FILTRO_BALCO_DESCON[i]);
}

void TSigaContexto::preparaLogErros() {
  const QString caminho = PastaLogErros + QStringLiteral("/LOG_ERROS.XML");
  if (QFile::exists(caminho)) QFile::remove(caminho);
  cdsXML_Erros.Close();
  // Without this a second call would define every field twice.
  cdsXML_Erros.FieldDefs.Clear();
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("ARQUIVO"), TFieldType::ftString, 30);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("STATUS"), TFieldType::ftFixedChar, 1);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("TIPO"), TFieldType::ftFixedChar, 60);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("ID"), TFieldType::ftFixedChar, 60);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("ERRO"), TFieldType::ftFixedChar, 256);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("SOLUCAO"), TFieldType::ftMemo);
  cdsXML_Erros.CreateDataSet();
  QDir().mkpath(PastaLogErros);
  // Saving before any row exists leaves an empty log on disk; the folder must have been made
  // first.
  cdsXML_Erros.SaveToFile(caminho);
}

void TSigaContexto::salvaLogErros() {
  if (!cdsXML_Erros.Active()) return;
  // Folds the pending inserts into the data, so the file holds plain rows rather than a list of
  // changes.
  cdsXML_Erros.MergeChangeLog();
  cdsXML_Erros.SaveToFile(PastaLogErros + QStringLiteral("/LOG_ERROS.XML"));
}

void TSigaContexto::GravaErro(const QString& arquivo, int seq, const QString& tipo, const QString& id,
                              const QString& erro, const QString& solucao) {
  // A log that is already open keeps its rows; only a closed one is recreated.
  if (!cdsXML_Erros.Active()) preparaLogErros();
  cdsXML_Erros.Append();
  cdsXML_Erros.FieldByName(QStringLiteral("ARQUIVO")).setAsString(arquivo);
  cdsXML_Erros.FieldByName(QStringLiteral("SEQ")).setAsInteger(seq);
  cdsXML_Erros.FieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("E"));
  cdsXML_Erros.FieldByName(QStringLiteral("TIPO")).setAsString(tipo);
  cdsXML_Erros.FieldByName(QStringLiteral("ID")).setAsString(id);
  cdsXML_Erros.FieldByName(QStringLiteral("ERRO")).setAsString(erro);
  cdsXML_Erros.FieldByName(QStringLiteral("SOLUCAO")).setAsString(solucao);
  cdsXML_Erros.Post();
  // Both marks stay set after the first error, as nothing in this method clears them.
  GeracaoComErros = true;
  _Status_TXT = QStringLiteral("2");
}
