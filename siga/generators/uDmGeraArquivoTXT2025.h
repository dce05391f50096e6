// Data module of the SIGA generator of the exercises 2025 and later: the
// inputs of a run, the file envelope and per-file protocol that every layout
// follows, the run driver and the writers. It drives its window only through
// ISigaJanela, so it runs headless in tests and benchmarks.
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "siga/engine/ArquivoSiga.h"
#include "siga/engine/SigaJanela.h"
#include "siga/engine/SigaLayout.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <functional>
#include <memory>

class Tdm;

class TDmGeraArquivoTXT2025 : public QObject {
  Q_OBJECT
 public:
  TDmGeraArquivoTXT2025(Tdm& dados, ISigaJanela& janela, QObject* owner = nullptr);
  ~TDmGeraArquivoTXT2025() override;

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

  // ---- state of the run
  QString NomeArquivoTXT;
  bool GeracaoCancelada = false;
  bool GeracaoComErros = false;
  // The folder where LOG_ERROS.XML is kept (beside the executable when it
  // is writable, else the user's data folder of the installation).
  QString PastaLogErros;
  TClientDataSet cdsXML_Erros;
  // Folder of MIRVOPARAM.INI (the folder of the suite's KALO.INI).
  QString PastaINI;
  // The court's chart of accounts of the chart layout (reference folder).
  QString ArquivoPlanoTCE;
  // Clock of the header records; tests fix it.
  std::function<QDateTime()> Agora = [] { return QDateTime::currentDateTime(); };

  // Year of the last day of the month ("2025") and the period "yyyymm".
  QString AnoDoPeriodo() const { return QString::number(_DtFim.year()); }
  QString PeriodoAnoMes() const { return _DtFim.toString(QStringLiteral("yyyyMM")); }
  // The quoted month of the queries ('03') is bound as :MES.
  QString _vMes() const { return _mes; }

  // ---- machinery
  bool AtualizaStatusArquivo(const QString& status);
  void AbreArquivoTXT();
  void AbreConsulta(TFDQuery& query, const QString& sql);
  bool ArquivoMarcado() const;
  void ArquivoSemDados();
  static QString PegaTituloARQ(const QString& arquivo);
  static QString NomeChecklist(const QString& arquivo);
  // The names of the window's checklist, in its order.
  static const QStringList& NomesChecklist();
  static QString NomeBaseCabecalho(const QString& arquivo);
  void GravaCabecalho();
  void GravaDetalhe(const QString& registro);
  void GravaRodape();
  void GravaINI();
  static QString RetornaTipoReceita(const QString& codigo);
  void CarregaFiltroBalcoDescon(const QString& unidade);
  // "(:FBD0, :FBD1, ...)" for the prefixes of FILTRO_BALCO_DESCON.
  QString ListaBalcoDescon() const;
  void btnImportar_Click();

  void GravaErro(const QString& arquivo, int seq, const QString& tipo, const QString& id, const QString& erro,
                 const QString& solucao);
  static QString EscolheCPFCNPJ(const QString& documento, const QString& cpf, const QString& cnpj);
  bool ArquivoExcluido(const QString& arquivo) const;
  void GeraArquivoVazio(const QString& arquivo);
  // A layout whose writer this version does not have: listed, never silent,
  // and the run then ends as a run with problems, naming it.
  void GeraNaoDisponivel(const QString& arquivo);
  // The ticked layouts of the last run that this version cannot write.
  QStringList ArquivosNaoDisponiveis;
  // The files the run is about to write, from its ticked groups and files
  // ("ContaCont_*.txt" for every numbered part of a family).
  QStringList ArquivosDaGeracao() const;

  // The run driver. Returns false when a pre-check or the stop button ended
  // it before its last group.
  bool btnGeraArquivo_Click();
  // Told by the driver just before and just after each row of the court's
  // order it runs, with the row's number (the benchmark times the writers).
  std::function<void(int linha, bool depois)> AoPasso;
  bool RunInterrompida() const { return interrompida_; }

  // Binds the run's values to every parameter of the query that names one.
  void bindRunParams(TFDQuery& query) const;

  // ---- writers
  void GeraLayout(const TSigaLayout& layout);
  void GeraFonte();
  void GeraContaCont();
  void GeraOrgao();
  void GeraUnidOrca();
  void GeraRespOrgao();
  void GeraPrograma();
  void GeraProjAtv();

  // ---- writers of the plan, budget-law and budget group (uLayoutsOrcamento2025.cpp)
  // (the plan and budget-law layouts are in uLayoutsPlano2025.cpp)
  TSigaLayout LayoutProgramappa() const;
  TSigaLayout LayoutIndProg() const;
  TSigaLayout LayoutMetasFisicas() const;
  TSigaLayout LayoutRiscosFiscais() const;
  TSigaLayout LayoutRenunciaReceita() const;
  TSigaLayout LayoutMetasAnuais() const;
  TSigaLayout LayoutProcesso_LDO();
  TSigaLayout LayoutEspRec() const;
  TSigaLayout LayoutEspDesp() const;
  TSigaLayout LayoutPrevRec() const;
  TSigaLayout LayoutDotacao() const;
  TSigaLayout LayoutMetasArrecada() const;
  TSigaLayout LayoutCronoDesemb() const;
  TSigaLayout LayoutAltOrc();
  TSigaLayout LayoutPatrimonio();
  TSigaLayout LayoutFrota() const;
  void GeraProgramappa();
  void GeraIndProg();
  void GeraMetasFisicas();
  void GeraRiscosFiscais();
  void GeraRenunciaReceita();
  void GeraMetasAnuais();
  void GeraProcesso_LDO();
  void GeraEspRec();
  void GeraEspDesp();
  void GeraPrevRec();
  void GeraDotacao();
  void GeraLimiteCred();
  void GeraMetasArrecada();
  void GeraCronoDesemb();
  void GeraAltOrc();
  void GeraPatrimonio();
  void GeraFrota();
  // The exercise of the client database (the run's when it has none): from
  // 2026 the plan and the budget law come from the PLA_* tables and AUTORCAM.
  int ExercicioPlano() const;
  // Act of the budget-guidelines law that budget changes of kind 8 carry.
  QString _AtoLDONumero, _AtoLDOData;

  // ---- writers of commitments, payments and expense documents (uLayoutsDespesa2025.cpp)
  // Commitments (in parts of 97), their movements and liquidations.
  TSigaLayout LayoutEmpenho() const;
  TSigaLayout LayoutMovEmp() const;
  TSigaLayout LayoutLiqEmp() const;
  void GeraEmpenho();
  void GeraMovEmp();
  void GeraSubempenho();
  void GeraEstorEmp();
  void GeraLiqEmp();
  // Payments of the budget and of unpaid commitments, withholdings and their
  // payment, non-budget payments (uLayoutsDespesaPagamento2025.cpp).
  TSigaLayout LayoutPagEmp2_OR() const;
  TSigaLayout LayoutPagEmp2_RP() const;
  TSigaLayout LayoutRetencao() const;
  TSigaLayout LayoutPagRetencao() const;
  TSigaLayout LayoutPagExtraorc() const;
  void GeraPagEmp2_OR();
  void GeraPagEmp2_RP();
  void GeraRetencao();
  void GeraPagRetencao();
  void GeraPagExtraorc();
  // Documents behind the payments (uLayoutsDespesaDocumentos2025.cpp).
  TSigaLayout LayoutNotaFisc() const;
  TSigaLayout LayoutFolhaPgt() const;
  // The per-diem layout of the advance requests or of the per-diem register.
  TSigaLayout LayoutDiaria(bool adiantamentos) const;
  TSigaLayout LayoutDocDiver() const;
  void GeraNotaFisc();
  void GeraFolhaPgt();
  void GeraDiaria();
  void GeraDocDiver();

  // ---- writers of revenue, movement, reconciliation, personnel and the
  // consolidated files (uLayoutsReceita2025.cpp)
  TSigaLayout LayoutRecArrec() const;
  TSigaLayout LayoutEstorRec() const;
  TSigaLayout LayoutAPrevRec() const;
  TSigaLayout LayoutMovConta() const;
  TSigaLayout LayoutConcilia() const;
  TSigaLayout LayoutRegulariza() const;
  TSigaLayout LayoutCombustivel() const;
  TSigaLayout LayoutRestoPagar() const;
  TSigaLayout LayoutMovRestoPagar() const;
  TSigaLayout LayoutMovBancaria() const;
  TSigaLayout LayoutIngressoExtOrc();
  TSigaLayout LayoutDesembExtOrc();
  TSigaLayout LayoutDespPessoal();
  TSigaLayout LayoutConsContRazao() const;
  TSigaLayout LayoutConsIngExtOrc();
  TSigaLayout LayoutConsDesExtOrc();
  TSigaLayout LayoutConsRecOrc() const;
  TSigaLayout LayoutConsDespOrc() const;
  void GeraRecArrec();
  void GeraEstorRec();
  void GeraAPrevRec();
  void GeraMovConta();
  void GeraConcilia();
  void GeraRegulariza();
  void GeraCombustivel();
  void GeraRestoPagar();
  void GeraMovRestoPagar();
  void GeraMovBancaria();
  void GeraIngressoExtOrc();
  void GeraDesembExtOrc();
  void GeraDespPessoal();
  void GeraConsContRazao();
  void GeraConsDesExtOrc();
  void GeraConsIngExtOrc();
  void GeraConsRecOrc();
  void GeraConsDespOrc();
  static QString UltimoDiaDoMes(const QString& Mes, const QString& Ano);
  static QString RemoveCaracterInvalido(const QString& AValue);
  // The second query of a layout, opened again for each row; its SQL is
  // logged once per file. Extra named values are bound after the run's.
  TFDQuery sqlAux2{nullptr, TFDQuery::Kind::Plain};
  void AbreConsulta2(const QString& sql, const QList<QPair<QString, QVariant>>& valores);
  // A layout whose query or formatting fails: the file is listed
  // "COM ERROS!", the database message goes to the error log and the run
  // goes on with the next layout.
  void GeraLayoutRegistrandoErro(const TSigaLayout& layout);
  // The consolidated files read every entity in one read-only snapshot, so
  // the five files of a month agree with each other.
  std::unique_ptr<TFDTransaction> TransacaoConsolidado;
  void IniciaConsolidado(bool primeiro);
  void TerminaConsolidado(bool ultimo);

  // ---- writers of tenders, contracts, agreements and public works (uLayoutsLicitacao2025.cpp)
  // Tenders (uLayoutsLicitacao2025.cpp).
  TSigaLayout LayoutDispensa() const;
  TSigaLayout LayoutEditalCadastro() const;
  TSigaLayout LayoutEditalDotacao() const;
  TSigaLayout LayoutEditPregaoElet() const;
  TSigaLayout LayoutLicitaca() const;
  TSigaLayout LayoutConvLic() const;
  TSigaLayout LayoutPubLic() const;
  TSigaLayout LayoutItemLic() const;
  TSigaLayout LayoutPartLic() const;
  TSigaLayout LayoutCotacao() const;
  void GeraDispensa();
  void GeraEditalCadastro();
  void GeraEditalDotacao();
  void GeraEditPregaoElet();
  void GeraLicitaca();
  void GeraConvLic();
  void GeraPubLic();
  void GeraItemLic();
  void GeraPartLic();
  void GeraCotacao();
  // Contracts and funded debt (uLayoutsContrato2025.cpp).
  TSigaLayout LayoutContrato2() const;
  TSigaLayout LayoutCertCont() const;
  TSigaLayout LayoutAdCont() const;
  TSigaLayout LayoutCertAditivo() const;
  TSigaLayout LayoutResCont() const;
  TSigaLayout LayoutDotCont() const;
  TSigaLayout LayoutDivFunda() const;
  void GeraContrato2();
  void GeraCertCont();
  void GeraAdCont();
  void GeraCertAditivo();
  void GeraResCont();
  void GeraDotCont();
  void GeraDivFunda();
  // Agreements (uLayoutsConvenio2025.cpp).
  TSigaLayout LayoutConvenio() const;
  TSigaLayout LayoutPartConv() const;
  TSigaLayout LayoutAdConv() const;
  TSigaLayout LayoutDotConv() const;
  void GeraConvenio();
  void GeraPartConv();
  void GeraAdConv();
  void GeraDotConv();
  // Inspectors and public works (uLayoutsObra2025.cpp).
  TSigaLayout LayoutFiscalCadastro() const;
  TSigaLayout LayoutFiscal() const;
  TSigaLayout LayoutObra() const;
  TSigaLayout LayoutCadastroObra() const;
  TSigaLayout LayoutObraFiscal() const;
  TSigaLayout LayoutObraFis() const;
  TSigaLayout LayoutObraMedicao() const;
  TSigaLayout LayoutObramed() const;
  TSigaLayout LayoutObraContrato() const;
  void GeraFiscalCadastro();
  void GeraFiscal();
  void GeraObra();
  void GeraCadastroObra();
  void GeraObraFiscal();
  void GeraObraFis();
  void GeraObraMedicao();
  void GeraObramed();
  void GeraObraContrato();

  Tdm& dm() const { return dm_; }
  ISigaJanela& janela() const { return janela_; }
  TFDQuery sqlAux;

 private:
  void preparaLogErros();
  void salvaLogErros();
  bool preCheckContasBancarias(bool somenteEntidades);
  bool preChecksMensais();
  void bombeiaEventos(bool agora);
  void fechaArquivo();
  void descartaArquivo();
  void gravaBytes(const QString& linha);

  Tdm& dm_;
  ISigaJanela& janela_;
  TArquivoSiga arquivo_;
  QByteArray buffer_;
  int linhaLista_ = -1;
  QElapsedTimer bombeio_;
  bool interrompida_ = false;
  bool avisouCancelamento_ = false;  // "Operação Cancelada!!" already shown in this run
};
