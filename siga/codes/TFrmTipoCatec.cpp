/*
 * Sets up the expense window on top of TJanelaRelacaoTCE, which supplies the lookup panel and the
 * check of codes. This class gives it the query, the grid columns, the path of the court table and
 * a step that brings either of two table layouts to the field names CATEC, NOME and RECEBE_LANC.
 */
#include "siga/codes/TFrmTipoCatec.h"

#include <QFileInfo>
#include <QLabel>
#include <QVBoxLayout>

#include "core/data/ClientDataSet.h"
#include "core/data/Tdm.h"
#include "siga/codes/TImportaXLS.h"

// Both compared fields are called CATEC, one in the local table and one in the court table. The
// two flags ask for a warning on an empty code too and leave out the CORRELACIONADO marking used
// for revenue codes.
TFrmTipoCatec::TFrmTipoCatec(Tdm& dados, QWidget* parent)
    : TJanelaRelacaoTCE(
          dados, QStringLiteral("FrmTipoCatec"), QStringLiteral("  RELACIONAMENTO DE DESPESAS KALO X TCE"),
          {QStringLiteral("CATEC"), QStringLiteral("CATEC"),
           QStringLiteral("Este número de Despesa não existe no Plano de Despesa do TCE."), true, false},
          parent) {
  Sql.setSQL(QStringLiteral("select * from tabcatec order by catec"));
  montaGrade(QStringLiteral("CdsCatec"), QStringLiteral("DBG"),
             {{QStringLiteral("COD_TCE"), QStringLiteral("Despesa TCE (F3)"), 110, true, {}, true},
              {QStringLiteral("CATEC"), QStringLiteral("Despesa KALO"), 110},
              {QStringLiteral("CATEGORIA"), QStringLiteral("Categoria"), 60},
              {QStringLiteral("GRUPO"), QStringLiteral("Grupo"), 50},
              {QStringLiteral("MODALIDADE"), QStringLiteral("Modalidade"), 70},
              {QStringLiteral("ELEMENTO"), QStringLiteral("Elemento"), 60},
              {QStringLiteral("DESDOBRO"), QStringLiteral("Desdobro"), 60},
              {QStringLiteral("NOME"), QStringLiteral("Descrição"), 380}});
  somenteLeitura({QStringLiteral("CATEC"), QStringLiteral("CATEGORIA"), QStringLiteral("GRUPO"),
                  QStringLiteral("MODALIDADE"), QStringLiteral("ELEMENTO"), QStringLiteral("DESDOBRO"),
                  QStringLiteral("NOME")},
                 QStringLiteral("CATEC"));
  auto* nota =
      new QLabel(QStringLiteral("Despesa TCE Inexistente na Tabela do TCE     Linha em Vermelho: Preencha a "
                                "Despesa TCE. A Despesa KALO não existe na lista de Especificação de Despesa "
                                "do TCE."),
                 this);
  nota->setWordWrap(true);
  Corpo->insertWidget(Corpo->count() - 1, nota);
  montaPesquisa({{QStringLiteral("CATEC"), QStringLiteral("Despesa TCE"), 110},
                 {QStringLiteral("NOME"), QStringLiteral("Nome"), 400},
                 {QStringLiteral("RECEBE_LANC"), QStringLiteral("Recebe Lançto?"), 90}});
  resize(980, 560);
}

// Takes the first name that exists in the folder. For exercise 2024 it tries BA_DESPESA_2023.XML,
// then BA_DESPESA_2015.XML; if neither is there, the empty result tells the base class that no
// table was found.
QString TFrmTipoCatec::ArquivoTabela() {
  const QString pasta = FDm.Ambiente().CaminhoBase(QStringLiteral("TD"));
  for (const QString& nome :
       {TImportaXLS::Arquivos(TImportaXLS::TTabela::Despesas, ExercicioCliente()).value(0),
        QStringLiteral("BA_DESPESA_2015.XML")})
    if (QFileInfo::exists(pasta + nome)) return pasta + nome;
  return {};
}

void TFrmTipoCatec::PreparaTabela(TClientDataSet& tabela) {
  // A table that already has CATEC is left as it is, and so is one without CODIGO, as there is
  // nothing to convert from.
  if (tabela.FindField(QStringLiteral("CATEC")) || !tabela.FindField(QStringLiteral("CODIGO"))) return;
  // The tool's table: its code and description under the names the window
  // reads; it says nothing of whether a code takes entries.
  QList<QVariantList> linhas;
  // The rows are copied out before the close because the fields are about to be replaced. Each
  // list must keep the order of the new fields: code, name, then an empty RECEBE_LANC.
  for (tabela.First(); !tabela.Eof(); tabela.Next())
    linhas.append({tabela.FieldByName(QStringLiteral("CODIGO")).AsString(),
                   tabela.FieldByName(QStringLiteral("DESCRICAO")).AsString(), QString()});
  tabela.Close();
  // Clearing the name unties the rebuilt table from the XML file it was read from, whose layout
  // differs.
  tabela.FileName.clear();
  tabela.FieldDefs.Clear();
  tabela.FieldDefs.Add(QStringLiteral("CATEC"), TFieldType::ftString, 30);
  tabela.FieldDefs.Add(QStringLiteral("NOME"), TFieldType::ftString, 255);
  tabela.FieldDefs.Add(QStringLiteral("RECEBE_LANC"), TFieldType::ftString, 1);
  tabela.CreateDataSet();
  for (const QVariantList& l : linhas) tabela.AppendRecord(l);
  // Makes the appended rows the base data of the table instead of pending inserts.
  tabela.MergeChangeLog();
  tabela.First();
}
