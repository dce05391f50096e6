// The run of the tenders, contracts, agreements and works layouts: the
// prefecture of unit 12 in March 2025 with the monthly entity filter of its
// unit, the person responsible and the date typed in the window, and the
// rows of the error log read back.
#pragma once

#include <QStringList>
#include <ostream>

// Records read in a failure message, not as byte lists.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

#include "core/data/ClientDataSet.h"
#include "tests/siga/SigaRunFixture.h"

class LayoutsLicitacaoBase : public SigaRunBase {
 protected:
  void SetUp() override {
    SigaRunBase::SetUp();
    run->FiltroMensalEntidade = QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ");
    run->_edCpf = QStringLiteral("529.982.247-25");
    run->_evDtInicio = QStringLiteral("01/01/2025");
  }

  // "ARQUIVO|SEQ|TIPO|ID|ERRO|SOLUCAO" for each row of the run's error log.
  QStringList erros() {
    QStringList out;
    TClientDataSet& e = run->cdsXML_Erros;
    if (!e.Active()) return out;
    for (e.First(); !e.Eof(); e.Next()) {
      QStringList campos;
      for (const char* c : {"ARQUIVO", "SEQ", "TIPO", "ID", "ERRO", "SOLUCAO"})
        campos << e.FieldByName(QString::fromLatin1(c)).AsString().trimmed();
      out << campos.join(u'|');
    }
    return out;
  }

  static QString brancos(int n) { return QString(n, u' '); }
  static QString rodape(int n) { return QStringLiteral("9") + num(QString::number(n), 10); }
};
