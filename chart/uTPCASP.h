// The PCASP engine (unit uTPCASP): one TPCASP per run, created by the main
// data module with the client's state and exercise and kept in
// Tdm.PCASP_OBJ. Its configuration (which state's revenue, expense and plan
// tables apply, whether the plan is the standard one, the MG source-of-funds
// expression) is read once at construction from CADCLI and ESTADOS_PCASP
// through the data access; a change of state or year needs a new engine.
#pragma once

#include <QString>
#include <QVector>
#include <memory>
#include <optional>

#include "chart/uIPCASP.h"

class TPCASP : public IPCASP {
 public:
  // Reads the configuration (see the .cpp). Raises EPCASP "Necessário informar
  // o DB no construtor da classe “TPCASP” do Projeto!" when _DB is -1 and the
  // exercise database holds more than one client record.
  TPCASP(const QString& Estado, const QString& Exercicio, std::shared_ptr<IPCASPDataAccess> DataAccess,
         int _DB);
  ~TPCASP() override = default;

  bool UtilizaPCASP() override;
  bool UtilizaPCASPEstado() override;
  bool UtilizaPlanoPadrao() override { return FUtilizaPlanoPadrao; }
  QString UFReceita() override { return F_UF_RECEITA; }
  QString UFDespesa() override { return F_UF_DESPESA; }
  QString UFPlano() override { return F_UF_PLANO; }
  bool UtilizaEstrutura2018() override;
  // Raise EPCASP when this build carries no MSC fragments.
  void CamposInformacaoMSC(int Tipo, const QString& Modo, QVariant& Resultado) override;
  void CamposInformacaoMSCTipoEntidade(int Tipo, const QString& Modo, QVariant& Resultado) override;
  bool CarregaCompFRSTN(QObject* Componente, const QString& Fonte, const QString& ReceitaDespesa,
                        const QString& Funcao, const QString& NaturezaReceita, int TipoEntidade) override;
  bool CarregaCompFRSTNFonte(QObject* Componente, const QString& Fonte, int TipoEntidade) override;
  void Assign(std::shared_ptr<IPCASP>& pObj) override;

  int VersaoEvento() override;
  bool VersaoEventoMinima(int Versao) override;
  std::shared_ptr<IPCASPDespesaResult> RetornaDespesa(const QString& Catec) override;
  std::shared_ptr<IPCASPReceitaResult> RetornaReceita(const QString& Codre) override;
  int QuantidadeNiveis() override;
  QString MascaraConta() override;
  QString MascaraFonte() override;
  int TamanhoSubdesdobro(const QString& UF) override;
  QString RetornaContaGrupo(const QString& Conta) override;
  // Raises EPCASP when the plan state has a set of its own that this build
  // does not carry yet.
  void CamposContaCorrente(int Tipo, const QString& Modo, QVariant& Resultado) override;
  QVariant LeArquivoAuxiliar(const QString& NomeArq) override;
  QString FiltroRecursoLivre(const QString& Alias) override;
  bool TipoCatec(const QString& Catec, bool SomenteAnalitica) override;
  QString FiltroCatecNacional(const QString& Catec, const QString& Desdobro) override;
  QString FiltroCovidEmendas(const QString& Alias, int Modo, const TListaFiltros& Lista = {}) override;
  QString FiltroEnsinoSaude(const QString& Alias, int Modo, const TListaFiltros& Lista = {}) override;
  QString FiltroPadronizado(const QString& Alias1, const QString& Alias2, int Modo,
                            const TListaFiltros& Lista = {}) override;
  bool PrimeiraEmpresaAberta(int Mes, const QString& Empresa) override;
  TDataPacket DadosCatecNacional() override;
  bool VerificaModalidadeCatec(const QString& Catec) override;
  bool UtilizaRegra2022() override;

  // The client-database condition to append to a query: empty when FDB is
  // below 0, otherwise " [ Palavra ][Alias.]DB = <FDB> ". FDB is a whole
  // number of the program, never a typed text.
  QString FiltroDB(const QString& Alias, const QString& Palavra) const;
  // The characters '0' to '9' of the text, in order.
  static QString SomenteNumeros(const QString& Texto);

  // The registry number (CNPJ, digits) of the MG client whose source-of-funds
  // code up to 2017 is group and code only. A setting of the installation;
  // empty: no client gets that expression.
  static void setCNPJFonteAntigaMG(const QString& cnpj);

  // Read-only view for the neighbours of the engine.
  const QString& Estado() const { return FEstado; }
  const QString& Exercicio() const { return FExercicio; }
  int DB() const { return FDB; }
  bool PCASPAtivo() const { return FPCASPAtivo; }
  const QString& FiltroFonte() const { return FFiltroFonte; }

 private:
  struct Vazio {};
  explicit TPCASP(Vazio) {}  // bare engine for Assign: no configuration, no query

  // One row of the national expense-category table (uf "ZZ").
  struct CatecNacional {
    QString c, g, m, e, d, tipo;
  };

  void CarregaConfiguracaoEstado();
  // Loads the national table once; an empty cache stays loaded too.
  const QVector<CatecNacional>& catecNacional();
  bool ConsultaUtilizaPCASP();
  int Ano() const;
  // " WHERE DB = :DB " with the parameter, or nothing for FDB below 0.
  QString filtroDBParametro(QVariantMap& parametros) const;

  std::shared_ptr<IPCASPDataAccess> FDataAccess;
  bool FPCASPAtivo = false;
  QString FExercicio;
  int FDB = -1;
  QString FEstado;
  QString FFiltroFonte;
  bool FUtilizaPcasp = false;
  bool FUtilizaPlanoPadrao = false;
  bool FCunsultaUtilizaPcasp = false;
  QString F_UF_RECEITA;
  QString F_UF_DESPESA;
  QString F_UF_PLANO;
  std::optional<QVector<CatecNacional>> _CdsNMSC;  // empty until first use; Assign gives a new, empty one
};
