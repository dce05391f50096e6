// TFrmTipoCatec (unit UTipoCatec): relates each local expense category of
// TABCATEC to the court's expense code (COD_TCE), checked against the
// court's expense table of the reference folder: the one the reference-table
// tool writes for the exercise (BA_DESPESA_2023.XML from 2023 on,
// BA_DESPESA_2019.XML before; code and description in CODIGO and
// DESCRICAO), else BA_DESPESA_2015.XML of the suite's auxiliary files (CATEC,
// NOME, RECEBE_LANC). The expense layouts of the SIGA export read
// TABCATEC.COD_TCE. Each posted row is written at once.
#pragma once

#include "siga/codes/TFrmReceitaTCE.h"

class TFrmTipoCatec : public TJanelaRelacaoTCE {
  Q_OBJECT
 public:
  explicit TFrmTipoCatec(Tdm& dados, QWidget* parent = nullptr);

 protected:
  QString ArquivoTabela() override;
  void PreparaTabela(TClientDataSet& tabela) override;
};
