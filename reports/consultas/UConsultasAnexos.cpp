// The query demonstratives in the annex list: see UConsultasAnexos.h.
#include "reports/consultas/UConsultasAnexos.h"

#include "reports/consultas/UdmFluxoFinanceiro.h"
#include "reports/consultas/UdmdCreditosAdicionais.h"
#include "reports/consultas/UdmdRestosAPagar.h"
#include "reports/consultas/uDmAlteracoesOrcamentariasResumo.h"
#include "reports/consultas/uDmLeiOrcamentaria.h"
#include "reports/consultas/uDmParticipacaoConsorcio.h"

namespace {

// The request of the list copied into the module's record (the fields the
// item does not fill stay as the list left them: empty or false).
template <class Filtro>
Filtro filtroDe(const TPedidoAnexo& p) {
  Filtro f;
  f.Entidade = p.Entidade;
  if constexpr (requires { f.DataInicial; }) f.DataInicial = p.DataInicial;
  f.DataFinal = p.DataFinal;
  f.RegiaoEsq = p.RegiaoEsq;
  f.RegiaoCen = p.RegiaoCen;
  f.RegiaoDir = p.RegiaoDir;
  if constexpr (requires { f.lblCons; })
    f.lblCons = p.Consolidado;
  else
    f.LblCons = p.Consolidado;
  return f;
}

// A module of this folder run with the list's request through one of its
// print entries (the two lists of remainders share one module).
template <class Modulo, auto Entrada = &Modulo::Imprimir>
class TModuloConsulta : public IModuloAnexo {
 public:
  TModuloConsulta(TFDConnection& conexao, TCadCli& cadCli) : conexao_(conexao), cadCli_(cadCli) {}
  void Imprimir(const TPedidoAnexo& p) override {
    Modulo dm(conexao_, cadCli_, p.Assinaturas);
    dm.Janela = p.Lista;
    dm.FiltroTela = filtroDe<decltype(dm.FiltroTela)>(p);
    (dm.*Entrada)();
  }

 private:
  TFDConnection& conexao_;
  TCadCli& cadCli_;
};

// The budget law prints from the document store; the list window adds the
// window that types its percentages.
class TModuloLeiOrcamentaria : public IModuloAnexo {
 public:
  explicit TModuloLeiOrcamentaria(Tdm& dm) : dm_(dm) {}
  void Imprimir(const TPedidoAnexo& p) override {
    TDmLeiOrcamentaria m(dm_, p.Assinaturas);
    m.Janela = p.Lista;
    m.FiltroTela = filtroDe<TFiltroTelaD>(p);
    m.Imprimir();
  }

 private:
  Tdm& dm_;
};

template <class Modulo, auto Entrada = &Modulo::Imprimir>
TFabricaAnexo fabrica(TFDConnection& conexao, TCadCli& cadCli) {
  return [&conexao, &cadCli](TFrmAnexos&) {
    return std::make_unique<TModuloConsulta<Modulo, Entrada>>(conexao, cadCli);
  };
}

}  // namespace

void InstalaConsultas(std::map<int, TFabricaAnexo>& modulos, TFDConnection& conexao, TCadCli& cadCli,
                      Tdm* dm) {
  modulos[13] = fabrica<TdmCreditosSuplementares>(conexao, cadCli);
  modulos[14] = fabrica<TdmCreditosEspeciais>(conexao, cadCli);
  modulos[15] = fabrica<TdmCreditosExtraordinarios>(conexao, cadCli);
  modulos[16] = fabrica<TdmAlteracoesQDD>(conexao, cadCli);
  modulos[20] = fabrica<TDmParticipacaoConsorcio>(conexao, cadCli);
  modulos[21] = fabrica<TdmRestosAPagar, &TdmRestosAPagar::ImprimirRestosProcessados>(conexao, cadCli);
  modulos[22] = fabrica<TdmRestosAPagar, &TdmRestosAPagar::ImprimirRestosNaoProcessados>(conexao, cadCli);
  modulos[23] = fabrica<TdmDemonstrativoPlanoPlurianual>(conexao, cadCli);
  modulos[24] = fabrica<TdmDemonstrativoDaLeiDeDiretrizesOrcamentarias>(conexao, cadCli);
  if (dm) modulos[25] = [dm](TFrmAnexos&) { return std::make_unique<TModuloLeiOrcamentaria>(*dm); };
  modulos[26] = fabrica<TDmAlteracaoOrcamentariaResumo>(conexao, cadCli);
  modulos[28] = fabrica<TdmFluxoFinanceiro>(conexao, cadCli);
}
