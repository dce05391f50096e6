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

  // Budget sheet 5 of the prefecture, linked to resource 1/0001: organ '02',
  // unit '0201', project 2001 (court code '2010', kind 4), category
  // 3.3.90.30.00 (court code 33903099), source 1 500.
  void insereFicha5() {
    exec(QStringLiteral(
        "INSERT INTO TABORGAO (PK_TABORGAO, PODER, ORGAO, CODTCE) VALUES (1, 2, 2, '02');"
        "INSERT INTO TABUNIDADE (PK_TABUNIDADE, PODER, ORGAO, UNIDADE, CODTCE) VALUES (1, 2, 2, 1, '0201');"
        "INSERT INTO TABPROJATIV (PK_TABPROJATIV, PROJATIV, PROJATIV_TCE, TIPO) VALUES (1, 2001, '2010', "
        "'4');"
        "INSERT INTO TABCATEC (PK_TABCATEC, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, "
        "COD_TCE) "
        "  VALUES (1, '3.3.90.30.00', '3', '3', '90', '30', '00', '33903099');"
        "INSERT INTO DESDIS (PK_DESDIS, FICHA, EMPRESA, EXTRA, PODER, ORGAO, UNIDADE, FUNCAO, SUBFUNCAO, "
        "PROGRAMA, PROJATIV, "
        "  FONINDUSO, FONGRUPO, CATEC, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO, VINGRUPO, "
        "VINCODIGO) "
        "  VALUES (1, 5, 1, 'N', 2, 2, 1, 12, 361, 3, 2001, '1', '500', '3.3.90.30.00', '3', '3', '90', "
        "'30', '00', 1, "
        "  '0001');"));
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
