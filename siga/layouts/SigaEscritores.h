// The writers of the SIGA layouts over the engine: one Gera<File> method per
// layout (and its Layout<File> table where a test or a year reads it), in
// one source file per group of layouts. The generator of each exercise
// derives from it, gives its profile and runs the writers in its roster.
#pragma once

#include <QList>
#include <QPair>
#include <QVariant>
#include <memory>

#include "siga/engine/SigaMotor.h"

class TSigaEscritores : public TSigaMotor {
 public:
  using TSigaMotor::TSigaMotor;

  // ---- writers of the basic and budget-structure groups (uLayoutsCadastro.cpp)
  TSigaLayout LayoutFonte() const;
  TSigaLayout LayoutOrgao() const;
  TSigaLayout LayoutUnidOrca() const;
  TSigaLayout LayoutRespOrgao() const;
  TSigaLayout LayoutPrograma() const;
  TSigaLayout LayoutProjAtv() const;
  void GeraFonte();
  void GeraContaCont();
  void GeraOrgao();
  void GeraUnidOrca();
  void GeraRespOrgao();
  void GeraPrograma();
  void GeraProjAtv();
  // The query of the chart layout, with the SQL of its entry flag (on the
  // chart account PLA).
  static QString ConsultaContaCont(const TSigaContexto& r, const QString& recebeLancamentos);

  // ---- writers of the plan, budget-law and budget group (uLayoutsOrcamento.cpp)
  // (the plan and budget-law layouts are in uLayoutsPlano.cpp)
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

  // ---- writers of commitments, payments and expense documents (uLayoutsDespesa.cpp)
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
  // payment, non-budget payments (uLayoutsDespesaPagamento.cpp).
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
  // Documents behind the payments (uLayoutsDespesaDocumentos.cpp).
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
  // consolidated files (uLayoutsReceita.cpp)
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
  // The ledger accounts of every entity, by account and financial-surplus
  // indicator (a blank indicator for an exercise without one).
  static QString ConsultaConsContRazao(const TSigaContexto& r, bool comIndicadorSuperavit);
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
  // The consolidated files read every entity in one read-only snapshot, so
  // the five files of a month agree with each other.
  std::unique_ptr<TFDTransaction> TransacaoConsolidado;
  void IniciaConsolidado(bool primeiro);
  void TerminaConsolidado(bool ultimo);

  // ---- writers of tenders, contracts, agreements and public works (uLayoutsLicitacao.cpp)
  // Tenders (uLayoutsLicitacao.cpp).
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
  // Contracts and funded debt (uLayoutsContrato.cpp).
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
  // Agreements (uLayoutsConvenio.cpp).
  TSigaLayout LayoutConvenio() const;
  TSigaLayout LayoutPartConv() const;
  TSigaLayout LayoutAdConv() const;
  TSigaLayout LayoutDotConv() const;
  void GeraConvenio();
  void GeraPartConv();
  void GeraAdConv();
  void GeraDotConv();
  // Inspectors and public works (uLayoutsObra.cpp).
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
};
