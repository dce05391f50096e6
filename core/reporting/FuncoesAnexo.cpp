// FuncoesAnexo: see FuncoesAnexo.h.
#include "core/reporting/FuncoesAnexo.h"

#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"

#include <QObject>
#include <QVariant>

#include <climits>

// Holds the table behind the annex texts, picked by year and kind, and thin wrappers over the
// account-plan values, the zero-account filter, a query's SQL text and a control's read-only flag.
QString RetornaAnexoTC(int Ano, int Tipo) {
  struct Anexo {
    int ate;  // last exercise of the row
    const char* nome;
    const char* resolucao;
    const char* numero;
  };
  // Texts as the court's resolutions print them ("14º de dezembro" and
  // "Novembro" included).
  static const Anexo kAnexos[] = {
      {2018, "ANEXO TC-47", "Resolução TC Nº 47, de 19 de dezembro de 2018", ""},
      {2019, "ANEXO TC-66", "Resolução TC Nº 66, de 04 de dezembro de 2019", ""},
      {2020, "ANEXO TC-112", "Resolução TC Nº 112, de 09 de dezembro de 2020", ""},
      {2021, "ANEXO TC-147", "Resolução TC Nº 147, de 1º de dezembro de 2021", ""},
      {2022, "ANEXO TC-190", "Resolução TC Nº 190, de 14º de dezembro de 2022", ""},
      {2023, "ANEXO TC-217", "Resolução TC Nº 217, de 06 de dezembro de 2023", "ANEXO VI"},
      {2024, "ANEXO TC-269", "Resolução TC Nº 269, de 11 de dezembro de 2024", "ANEXO XV"},
      {INT_MAX, "ANEXO TC-300", "Resolução TC Nº 300, de 19 de Novembro de 2025", "ANEXO VI"},
  };
  // The rows ascend by last year and the first one not below Ano wins, so the order matters. Ano
  // 2023 passes over 2018 to 2022 and stops at the 2023 row; 2018 and earlier take the first row,
  // and years after 2024 take the INT_MAX row.
  for (const Anexo& a : kAnexos) {
    if (Ano > a.ate) continue;
    switch (Tipo) {
      case 0:
        return QString::fromUtf8(a.nome);
      case 1:
        return QString::fromUtf8(a.resolucao);
      case 2:
        return QString::fromUtf8(a.numero);
      default:
        return {};
    }
  }
  return {};
}

QString RetornaMascaraPlano() { return MascaraPlano; }
int RetornaTamanhoConta() { return TamanhoConta; }
int RetornaNiveisPlano() { return NiveisPlano; }
QString CompletaZerosContaExt(const QString& Conta) { return CompletaZerosConta(Conta); }

// The text is handed back twice: in the caller's sql, which is passed on by reference, and as the
// returned copy.
QString RetornaFiltroContasZeradas(const QString& detalhe, const QString& conta, int modo, QString& sql,
                                   int entidade, bool zerados, const QString& condicao) {
  ContasZeradasDetalhe(detalhe, conta, modo, sql, entidade, zerados, condicao);
  return sql;
}

void AtribuiComandoSQL(TFDQuery* Query, const QString& Texto) {
  if (Query) Query->setSQL(Texto);
}

QString RetornaComandoSQL(const TFDQuery* Query) { return Query ? Query->SQL() : QString(); }

void DefineLinkSomenteLeitura(QObject* Control, bool Value) {
  // The validity test matters because setProperty on an undeclared name would create a new dynamic
  // property on the object.
  if (Control && Control->property("readOnly").isValid()) Control->setProperty("readOnly", Value);
}
