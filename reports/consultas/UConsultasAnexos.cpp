// The query demonstratives in the annex list: see UConsultasAnexos.h.
#include "reports/consultas/UConsultasAnexos.h"

#include "reports/consultas/UdmFluxoFinanceiro.h"
#include "reports/consultas/UdmdCreditosAdicionais.h"
#include "reports/consultas/UdmdRestosAPagar.h"
#include "reports/consultas/uDmAlteracoesOrcamentariasResumo.h"
#include "reports/consultas/uDmLeiOrcamentaria.h"
#include "reports/consultas/uDmParticipacaoConsorcio.h"

#include "core/services/Mensagens.h"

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

template <class Modulo>
class TModuloConsulta : public IModuloAnexo {
 public:
  TModuloConsulta(TFDConnection& conexao, TCadCli& cadCli) : conexao_(conexao), cadCli_(cadCli) {}
  void Imprimir(const TPedidoAnexo& p) override {
    Modulo dm(conexao_, cadCli_, p.Assinaturas);
    dm.Janela = p.Lista;
    dm.FiltroTela = filtroDe<decltype(dm.FiltroTela)>(p);
    dm.Imprimir();
  }

 private:
  TFDConnection& conexao_;
  TCadCli& cadCli_;
};

// The two lists of remainders share one module with two entries.
template <bool Processados>
class TModuloRestos : public IModuloAnexo {
 public:
  TModuloRestos(TFDConnection& conexao, TCadCli& cadCli) : conexao_(conexao), cadCli_(cadCli) {}
  void Imprimir(const TPedidoAnexo& p) override {
    TdmRestosAPagar dm(conexao_, cadCli_, p.Assinaturas);
    dm.Janela = p.Lista;
    dm.FiltroTela = filtroDe<TFiltroTelaA>(p);
    if (Processados)
      dm.ImprimirRestosProcessados();
    else
      dm.ImprimirRestosNaoProcessados();
  }

 private:
  TFDConnection& conexao_;
  TCadCli& cadCli_;
};

// The budget law prints from the document store; its typing window is not
// part of this version.
class TModuloLeiOrcamentaria : public IModuloAnexo {
 public:
  explicit TModuloLeiOrcamentaria(Tdm& dm) : dm_(dm) {}
  void Imprimir(const TPedidoAnexo& p) override {
    TDmLeiOrcamentaria m(dm_, p.Assinaturas);
    m.Janela = p.Lista;
    m.FiltroTela = filtroDe<TFiltroTelaD>(p);
    m.Imprimir();
  }
  void Digitar(const TPedidoAnexo&) override {
    Aviso(QStringLiteral("Este anexo ainda não está disponível nesta versão!"), TMsgDlgType::mtInformation);
  }

 private:
  Tdm& dm_;
};

template <class Modulo>
TFabricaAnexo fabrica(TFDConnection& conexao, TCadCli& cadCli) {
  return
      [&conexao, &cadCli](TFrmAnexos&) { return std::make_unique<TModuloConsulta<Modulo>>(conexao, cadCli); };
}

}  // namespace

void InstalaConsultas(std::map<int, TFabricaAnexo>& modulos, TFDConnection& conexao, TCadCli& cadCli,
                      Tdm* dm) {
  modulos[13] = fabrica<TdmCreditosSuplementares>(conexao, cadCli);
  modulos[14] = fabrica<TdmCreditosEspeciais>(conexao, cadCli);
  modulos[15] = fabrica<TdmCreditosExtraordinarios>(conexao, cadCli);
  modulos[16] = fabrica<TdmAlteracoesQDD>(conexao, cadCli);
  modulos[20] = fabrica<TDmParticipacaoConsorcio>(conexao, cadCli);
  modulos[21] = [&conexao, &cadCli](TFrmAnexos&) {
    return std::make_unique<TModuloRestos<true>>(conexao, cadCli);
  };
  modulos[22] = [&conexao, &cadCli](TFrmAnexos&) {
    return std::make_unique<TModuloRestos<false>>(conexao, cadCli);
  };
  modulos[23] = fabrica<TdmDemonstrativoPlanoPlurianual>(conexao, cadCli);
  modulos[24] = fabrica<TdmDemonstrativoDaLeiDeDiretrizesOrcamentarias>(conexao, cadCli);
  if (dm) modulos[25] = [dm](TFrmAnexos&) { return std::make_unique<TModuloLeiOrcamentaria>(*dm); };
  modulos[26] = fabrica<TDmAlteracaoOrcamentariaResumo>(conexao, cadCli);
  modulos[28] = fabrica<TdmFluxoFinanceiro>(conexao, cadCli);
}
