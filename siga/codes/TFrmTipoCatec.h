// TFrmTipoCatec (unit UTipoCatec): relates each local expense category of
// TABCATEC to the court's expense code (COD_TCE), checked against the
// court's expense table BA_DESPESA_2015.XML of the reference folder (it
// comes with the suite's auxiliary files). The expense layouts of the SIGA
// export read TABCATEC.COD_TCE. Each posted row is written at once.
#pragma once

#include "siga/codes/TFrmReceitaTCE.h"

class TFrmTipoCatec : public TJanelaRelacaoTCE {
  Q_OBJECT
 public:
  explicit TFrmTipoCatec(Tdm& dados, QWidget* parent = nullptr);

 protected:
  QString ArquivoTabela() override;
};
