// The run that the SIGA writers read: the inputs the window copied in, the
// period and the entity filters of the group being written, the output
// folder, the error log and the window that follows the run. The engine
// binds its values to the queries; the layouts read it through TSigaLinha
// and their queries, never through a generator; the generator's profile
// says what sets its exercise apart.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/data/ClientDataSet.h"
#include "siga/engine/SigaJanela.h"
#include "siga/engine/SigaPerfil.h"

class Tdm;
class TFDQuery;

class TSigaContexto {
 public:
  TSigaContexto(Tdm& dados, ISigaJanela& janela, const TSigaPerfil& perfil)
      : dm_(dados), janela_(janela), perfil_(perfil) {}
  virtual ~TSigaContexto() = default;
  TSigaContexto(const TSigaContexto&) = delete;
  TSigaContexto& operator=(const TSigaContexto&) = delete;

  // ---- inputs of a run (copied from the window by PassaParametros)
  // The entity filters of the monthly and the budget groups. They hold
  // named parameters (:UNIDADE_FILTRO, :EMPRESA_FILTRO) that the engine binds.
  QString FiltroMensalEntidade;
  QString FiltroOrcEntidade;
  QStringList FILTRO_BALCO_DESCON;  // 7-character court-account prefixes of the unit's bank accounts
  int ContReg = 0;
  bool _DeletaArqEmBranco = true;
  QString _Tipo_Entidade;
  QString _Ano, _Mexer;
  QString _mes;          // "03"
  QDate _DtIni, _DtFim;  // first and last day of the month
  QString _Status_TXT;
  QString _LblNome;
  QString _Cbomes;  // "03 - Março"
  QString _EdNome, _edCpf, _evDtInicio, _cbAto;
  bool _ChCheio = false, _CkPastas = false;
  QString _edCaminho;
  QString _edEmpresa;
  QString _edUnidade;
  bool _CheckPRO = false, _CheckBAS = false, _CheckORC = false, _CheckMEN = false, _CheckTOD = false,
       _CkConsolidado = false, _CkConsumo = false, _CkLicit = false, _CkContratos = false, _CkConv = false;
  bool _Ck13 = false;
  QString _PathTXT;
  QString _VarUnidade;
  // Act of the budget-guidelines law that budget changes of kind 8 carry.
  QString _AtoLDONumero, _AtoLDOData;

  // ---- state of the run
  QString NomeArquivoTXT;
  bool GeracaoCancelada = false;
  bool GeracaoComErros = false;
  // The folder where LOG_ERROS.XML is kept (beside the executable when it
  // is writable, else the user's data folder of the installation).
  QString PastaLogErros;
  TClientDataSet cdsXML_Erros;
  // The court's chart of accounts of the chart layout (reference folder).
  QString ArquivoPlanoTCE;
  // Clock of the header records; tests fix it.
  std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

  // The exercise the writers' year tests see: the generator's own for a
  // generator of one exercise, else the client database's (the run's when
  // it has none).
  int ExercicioDaGeracao() const;
  // Year of the last day of the month ("2025") and the period "yyyymm".
  QString AnoDoPeriodo() const { return QString::number(_DtFim.year()); }
  QString PeriodoAnoMes() const { return _DtFim.toString(QStringLiteral("yyyyMM")); }
  // The quoted month of the queries ('03') is bound as :MES.
  QString _vMes() const { return _mes; }
  // "(:FBD0, :FBD1, ...)" for the prefixes of FILTRO_BALCO_DESCON.
  QString ListaBalcoDescon() const;
  // Binds the run's values to every parameter of the query that names one.
  void bindRunParams(TFDQuery& query) const;

  // A row of the error log; the current file ends "COM ERROS!".
  void GravaErro(const QString& arquivo, int seq, const QString& tipo, const QString& id, const QString& erro,
                 const QString& solucao);

  Tdm& dm() const { return dm_; }
  ISigaJanela& janela() const { return janela_; }
  const TSigaPerfil& perfil() const { return perfil_; }

 protected:
  // LOG_ERROS.XML recreated empty, and saved with the rows of the run.
  void preparaLogErros();
  void salvaLogErros();

  Tdm& dm_;
  ISigaJanela& janela_;
  const TSigaPerfil& perfil_;
};
