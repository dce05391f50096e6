// The consolidated extra-budgetary statements of the main window: the
// disbursements ("DEMONSTRATIVO CONSOLIDADO DE DESEMBOLSOS
// EXTRAORÇAMENTÁRIOS", window TFrmConsDesExtOrc) and the receipts
// ("DEMONSTRATIVO CONSOLIDADO DE INGRESSOS EXTRAORÇAMENTÁRIOS", window
// TFrmConsIngExtOrc). Both add up, for every entity of the current client
// database, the amounts of the period and those up to its last day per court
// account, and print them as subtotals at the nine levels of the court's
// chart, with the grand total and the consolidated signatures.
//
// The two differ only in data (TConfigExtOrc): the query of the amounts per
// account, how an account's level codes are found (by the prefixes of the
// code, or by the parents the chart records) and the texts.
#pragma once

#include "core/data/Currency.h"
#include "reports/comum/UDemonstrativo.h"
#include "reports/comum/UFiltroRelatorio.h"

#include <QString>
#include <array>
#include <memory>
#include <vector>

class QCheckBox;

namespace ConsExtOrc {

inline constexpr int kNiveis = 9;

// The level codes of a court account by its prefixes of 1, 2, 3, 4, 5, 7, 9,
// 11 and 13 digits, each filled with zeros to 13. A level whose code is the
// code of the level above (its digits are zeros) has none (empty).
std::array<QString, kNiveis> CodigosPorPrefixo(const QString& conta);

// d1.d2.d3.d4.d5.d6d7.d8d9.d10d11.d12d13
QString Mascara(const QString& codigo);

// An account's amounts and the codes and titles of its levels (an empty code:
// no line at that level).
struct TConta {
  QString Conta;
  std::array<QString, kNiveis> Codigos, Titulos;
  Currency NoMes, AteMes;
};

// A printed line: one level code with the sums of its accounts.
struct TLinha {
  int Nivel = 0;  // 1 to 9
  QString Codigo, Titulo;
  Currency NoMes, AteMes;
  bool operator==(const TLinha&) const = default;
};

// The level lines of the accounts, given in the order of their codes: a line
// starts where a level's code changes or a level above it starts a line.
std::vector<TLinha> Linhas(const std::vector<TConta>& contas);

// How an account's levels are found.
enum class TNiveis {
  Prefixos,  // the prefix codes that the chart holds (a code it lacks: no line)
  Plano      // the parents the chart records for the account
};

struct TConfigExtOrc {
  const char* Nome;       // report component and stored-layout key
  const char* Janela;     // the window's component name (layout manager key)
  const char* Titulo;     // the title panel of the window
  const char* Relatorio;  // the report's title
  const char* ColunaNoMes;
  const char* ColunaAteMes;
  TNiveis Niveis;
};

extern const TConfigExtOrc kDesembolsos;
extern const TConfigExtOrc kIngressos;

}  // namespace ConsExtOrc

// The data module of both statements.
class TDmConsExtOrc : public TdmDemonstrativo {
 public:
  // The choices of the window.
  struct TParametros {
    QString DataInicial, DataFinal;  // "dd/mm/yyyy" as typed
    int REntidade = 0;               // always 0: the statements are consolidated
    QString EditEmpresa, EdGrupo;    // always empty
    bool RegionEsq = false, RegionCen = false, RegionDir = false;
    bool CkPagar = false;  // receipts: also the amounts still to be paid
  };

  TDmConsExtOrc(const ConsExtOrc::TConfigExtOrc& config, TFDConnection& conexao, TCadCli& cadCli,
                IReportPipeline* assinaturas = nullptr);

  TParametros Parametros;

  void Imprimir();
  // Checks the dates and reads the lines; false after a message.
  bool Le();

  // The query of the amounts per account and its values.
  QString SQL() const;
  void Liga(TFDQuery& q) const;

  const std::vector<ConsExtOrc::TLinha>& Linhas() const { return FLinhas; }
  Currency TotalNoMes() const { return FTotalNoMes; }
  Currency TotalAteMes() const { return FTotalAteMes; }

  static QString MsgDataInicial() { return QStringLiteral("Entre com a data inicial"); }
  static QString MsgDataFinal() { return QStringLiteral("Entre com a data final"); }

  // NIVEL, BALCO_TCE, BALCO_TCE_MASCARA, TITCO, NO_MES, ATE_MES
  TMemoryPipeline CdsRel;

 private:
  void montaCorpo();
  const ConsExtOrc::TConfigExtOrc& FConfig;
  std::vector<ConsExtOrc::TLinha> FLinhas;
  Currency FTotalNoMes, FTotalAteMes;
};

class TDmConsDesExtOrc : public TDmConsExtOrc {
 public:
  TDmConsDesExtOrc(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr)
      : TDmConsExtOrc(ConsExtOrc::kDesembolsos, conexao, cadCli, assinaturas) {}
};

class TDmConsIngExtOrc : public TDmConsExtOrc {
 public:
  TDmConsIngExtOrc(TFDConnection& conexao, TCadCli& cadCli, IReportPipeline* assinaturas = nullptr)
      : TDmConsExtOrc(ConsExtOrc::kIngressos, conexao, cadCli, assinaturas) {}
};

// The windows: the report filter window over the statement's data module,
// kept while the window is open (the layout picked stays for later prints).
class TFrmConsExtOrc : public TFrmFiltroRelatorio {
  Q_OBJECT
 public:
  TFrmConsExtOrc(const ConsExtOrc::TConfigExtOrc& config, TFDConnection& conexao, TCadCli& cadCli, Tdm* dm,
                 QWidget* parent = nullptr);
  ~TFrmConsExtOrc() override;

  QCheckBox* CkAPagar = nullptr;  // receipts only
  TDmConsExtOrc* DmDados() const { return FDados.get(); }
  QString ArquivoPDF;  // tests: print to this file

 private:
  std::unique_ptr<TDmConsExtOrc> FDados;
};

class TFrmConsDesExtOrc : public TFrmConsExtOrc {
  Q_OBJECT
 public:
  TFrmConsDesExtOrc(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr)
      : TFrmConsExtOrc(ConsExtOrc::kDesembolsos, conexao, cadCli, dm, parent) {}
};

class TFrmConsIngExtOrc : public TFrmConsExtOrc {
  Q_OBJECT
 public:
  TFrmConsIngExtOrc(TFDConnection& conexao, TCadCli& cadCli, Tdm* dm, QWidget* parent = nullptr)
      : TFrmConsExtOrc(ConsExtOrc::kIngressos, conexao, cadCli, dm, parent) {}
};
