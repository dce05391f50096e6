// Interfaces of the PCASP engine (unit uIPCASP): IPCASP, the questions that
// depend on the client's state and exercise under the national public-sector
// chart of accounts, and IPCASPDataAccess, through which the engine reads the
// PCASP reference database and the exercise database.
//
// Both are held by std::shared_ptr (the suite's reference-counted
// interfaces). The engine is implemented by TPCASP (uTPCASP.h), the data
// access by TPCASPDataKALO (uTPCASPDataKALO.h).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "core/data/DataPacket.h"

class QListWidget;
class QObject;

// The 27 states, in the order the engine's tables are indexed.
enum class TPCASPUF {
  UfAC,
  UfAL,
  UfAM,
  UfAP,
  UfBA,
  UfCE,
  UfDF,
  UfES,
  UfGO,
  UfMA,
  UfMG,
  UfMS,
  UfMT,
  UfPA,
  UfPB,
  UfPE,
  UfPI,
  UfPR,
  UfRJ,
  UfRN,
  UfRO,
  UfRR,
  UfRS,
  UfSC,
  UfSE,
  UfSP,
  UfTO,
};

// Position 0 to 26 of a state code in the order of TPCASPUF, -1 for any other
// text. Case is ignored.
int IndiceUF(const QString& uf);

// Errors the engine raises with a Portuguese text for the user.
class EPCASP : public std::exception {
 public:
  explicit EPCASP(QString mensagem) : mensagem_(std::move(mensagem)), utf8_(mensagem_.toStdString()) {}
  const char* what() const noexcept override { return utf8_.c_str(); }
  const QString& Message() const { return mensagem_; }

 private:
  QString mensagem_;
  std::string utf8_;
};

// Reads for the engine. The SQL text is constant; every value goes in
// `parametros` (":UF" in the text, "UF" in the map) and is bound. The result
// holds the rows of the answer; database errors reach the caller.
class IPCASPDataAccess {
 public:
  virtual ~IPCASPDataAccess() = default;
  // A SELECT on the PCASP reference database (connected on demand).
  virtual TDataPacket RetornaDadosPCASP(const QString& sql, const QVariantMap& parametros) = 0;
  // A SELECT on the exercise database (connected on demand).
  virtual TDataPacket RetornaDados(const QString& sql, const QVariantMap& parametros) = 0;
  // Disconnects both databases; they connect again at their next use.
  virtual void Desconecta() = 0;
};

// Accounting pair of an expense category (the filters have "BALCO" in place
// of the court's placeholder "/*CONTA*/").
class IPCASPDespesaResult {
 public:
  virtual ~IPCASPDespesaResult() = default;
  virtual QString GetContaDebito() const = 0;
  virtual QString GetFiltroDebito() const = 0;
  virtual QString GetContaCredito() const = 0;
  virtual QString GetFiltroCredito() const = 0;
  virtual void SetContaDebito(const QString& valor) = 0;
  virtual void SetContaCredito(const QString& valor) = 0;
  virtual void SetFiltroDebito(const QString& valor) = 0;
  virtual void SetFiltroCredito(const QString& valor) = 0;
};

// Patrimonial ("V") and budget-execution ("C") accounts of a revenue code.
class IPCASPReceitaResult {
 public:
  virtual ~IPCASPReceitaResult() = default;
  virtual QString GetCONTA_BALCO_PATRIM_V() const = 0;
  virtual QString GetCONTA_BALCO_PATRIM_C() const = 0;
  virtual QString GetFILTRO_BALCO_PATRIM_V() const = 0;
  virtual QString GetFILTRO_BALCO_PATRIM_C() const = 0;
  virtual void SetCONTA_BALCO_PATRIM_V(const QString& valor) = 0;
  virtual void SetCONTA_BALCO_PATRIM_C(const QString& valor) = 0;
  virtual void SetFILTRO_BALCO_PATRIM_V(const QString& valor) = 0;
  virtual void SetFILTRO_BALCO_PATRIM_C(const QString& valor) = 0;
};

// What the modes that combine or fill several filters work on: a check-list
// box (a QListWidget of checkable items) or a list of filter numbers. Empty
// for the modes of a single filter.
struct TListaFiltros {
  QListWidget* caixa = nullptr;
  std::optional<QList<int>> numeros;

  static TListaFiltros Caixa(QListWidget* c) { return {c, std::nullopt}; }
  static TListaFiltros Numeros(QList<int> n) { return {nullptr, std::move(n)}; }
};

// Caption of the standard filter of sources of funds Grupo (0 to 15); empty
// for any other number.
QString DescricaoGrupoFonte(int Grupo);

class IPCASP {
 public:
  virtual ~IPCASP() = default;

  // Version of the accounting-event table of the PCASP database.
  virtual int VersaoEvento() = 0;
  // Versao <= VersaoEvento; false on any error.
  virtual bool VersaoEventoMinima(int Versao) = 0;
  // Accounting pair of an expense category / a revenue code for the state
  // and exercise; empty fields when the tables do not know it.
  virtual std::shared_ptr<IPCASPDespesaResult> RetornaDespesa(const QString& Catec) = 0;
  virtual std::shared_ptr<IPCASPReceitaResult> RetornaReceita(const QString& Codre) = 0;

  // True when the PCASP is in force for the state and exercise.
  virtual bool UtilizaPCASP() = 0;
  // UtilizaPCASP, for the states PR, TO, RO, MT, AL, RS and PA only.
  virtual bool UtilizaPCASPEstado() = 0;
  // The state's plan is the standard plan (kept under "SP").
  virtual bool UtilizaPlanoPadrao() = 0;
  // The state codes under which the revenue, expense and plan tables are read.
  virtual QString UFReceita() = 0;
  virtual QString UFDespesa() = 0;
  virtual QString UFPlano() = 0;
  // The client's state and exercise use the 2018 structure of the chart.
  virtual bool UtilizaEstrutura2018() = 0;
  // Levels of the account code (7 to 11) and the edit masks of account and
  // source-of-funds codes.
  virtual int QuantidadeNiveis() = 0;
  virtual QString MascaraConta() = 0;
  virtual QString MascaraFonte() = 0;
  // Length of the default sub-item suffix of a state (0 for an unknown code).
  virtual int TamanhoSubdesdobro(const QString& UF) = 0;
  // The account paired with a debit account of the event group 8.13-22.
  virtual QString RetornaContaGrupo(const QString& Conta) = 0;
  // Account-detail column set of detail type Tipo, by the plan state: Modo
  // "A" a QStringList of column names, "S" the select list, "G" the key.
  // Resultado is left as it was when the set gives no answer.
  virtual void CamposContaCorrente(int Tipo, const QString& Modo, QVariant& Resultado) = 0;

  // Query fragments of the complementary information of the federal
  // accounting matrix (MSC) for an information type: Modo "S" the select
  // items, "L" the joins, "G" the grouping items (chart/states/TabelaMSC.cpp).
  // By entity type (from 2022) also "A", the detail columns. Resultado is
  // left as it was when the pair has no answer.
  virtual void CamposInformacaoMSC(int Tipo, const QString& Modo, QVariant& Resultado) = 0;
  virtual void CamposInformacaoMSCTipoEntidade(int Tipo, const QString& Modo, QVariant& Resultado) = 0;
  // Fills Componente (a TComboValores, a TGradeCampos's COMPFR_STN or
  // DESC_COMPFR_STN column, a TListaTextos; see uTPCASPCompFR.h) with the STN
  // complementary codes of the source of funds on a revenue ("R") or expense
  // ("D") record; true when a rule found codes.
  virtual bool CarregaCompFRSTN(QObject* Componente, const QString& Fonte, const QString& ReceitaDespesa,
                                const QString& Funcao, const QString& NaturezaReceita, int TipoEntidade) = 0;
  // The same by the source and the entity type alone (a TComboValores, a plain
  // QComboBox's texts, a TGradeCampos's COMPFR_STN column).
  virtual bool CarregaCompFRSTNFonte(QObject* Componente, const QString& Fonte, int TipoEntidade) = 0;

  // Column dados of the auxiliary file NomeArq; null when there is none.
  virtual QVariant LeArquivoAuxiliar(const QString& NomeArq) = 0;
  // Condition of the non-earmarked resources of the state on alias X.
  virtual QString FiltroRecursoLivre(const QString& Alias) = 0;
  // The national expense-category table knows the category (as analytic, or
  // as synthetic or analytic).
  virtual bool TipoCatec(const QString& Catec, bool SomenteAnalitica) = 0;
  // LIKE condition on TABCATEC.CATEC for the most specific known prefix.
  virtual QString FiltroCatecNacional(const QString& Catec, const QString& Desdobro) = 0;
  // Conditions on sources of funds by purpose (see uTPCASPFiltros.h).
  virtual QString FiltroCovidEmendas(const QString& Alias, int Modo, const TListaFiltros& Lista = {}) = 0;
  virtual QString FiltroEnsinoSaude(const QString& Alias, int Modo, const TListaFiltros& Lista = {}) = 0;
  virtual QString FiltroPadronizado(const QString& Alias1, const QString& Alias2, int Modo,
                                    const TListaFiltros& Lista = {}) = 0;
  // Something happened in the month (0 the opening, 1 to 12) for the entity,
  // or for any entity when Empresa is blank.
  virtual bool PrimeiraEmpresaAberta(int Mes, const QString& Empresa) = 0;
  // Rows (CATEC, DESCRICAO, TIPO) of the national expense-category table.
  virtual TDataPacket DadosCatecNacional() = 0;
  virtual bool VerificaModalidadeCatec(const QString& Catec) = 0;
  virtual bool UtilizaRegra2022() = 0;

  // Copies this engine into pObj (a new engine when pObj is empty); the data
  // access is shared, the configuration copied, no query runs.
  virtual void Assign(std::shared_ptr<IPCASP>& pObj) = 0;
};
