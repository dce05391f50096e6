// The prints of the trial balance shown in the window: the monthly trial
// balance with its totals, entity legend and signatures, titled by state and
// exercise, and the year-end annex of the Pernambuco court (ANEXO VII / VI /
// XV). Both read the rows the data module holds; the header data and the
// month label come from the database.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "balance/ImpressaoBalancete.h"
#include "core/reporting/MemoryPipeline.h"
#include "core/reporting/ReportModel.h"

class TClientDataSet;
class TDmBalanceteAUDESP;

// The XML document store the annex is kept in (the main data module's
// XMLFORFILES routines in the program; files in the tests).
struct TArmazemDocumentos {
  std::function<bool(const QString& nome)> Existe;
  std::function<void(TClientDataSet& cds, const QString& nome)> Carrega;
  std::function<bool(TClientDataSet& cds, const QString& nome)> Grava;
  bool Definido() const { return Existe && Carrega && Grava; }
};

// Rewrites the entity's lines (0 for the consolidation) of the Mato Grosso
// do Sul annex "BG_XML_35.XML" from the rows the module holds; the other
// entities' lines stay. False when the document could not be stored.
bool GravaAnexo35(TDmBalanceteAUDESP& dm, const QString& ENTIDADE, const TArmazemDocumentos& armazem);
// The fields of the annex document, on an empty dataset.
void DefineCamposAnexo35(TClientDataSet& cds);
// The document's index "INDICE" on LINHA_NUMERO, defined when missing and
// made current.
void IndiceAnexo35(TClientDataSet& cds);

// The window's choices, in the order the print routines take them.
struct TPedidoImpressaoBalancete {
  QString EDITEMPRESA;
  int RzMesITEMINDEX = 0;
  QString RZMESTEXT;
  int COMBOTIPOITEMINDEX = 0;
  QString COMBOTIPOTEXT;
  bool PAINELEMPRESAVISIBLE = false;
  QString EDFILTRACONTATEXT;
  QString LABELEMPRESACaption;
  bool PAINELGRUPOVISIBLE = false;
  QString EDGRUPOTEXT;
};

// What the print offers the transparency portal: the entity (empty for the
// joint and consolidated balances), the report's code, menu and title, the
// period, and the routine that writes the printed report as a PDF file.
struct TPublicacaoBalancete {
  QString ENTIDADE, SIGLA, SUBGRUPO, TITULO, PERIODO;
  std::function<bool(const QString& arquivo)> Relatorio;
};

class TImprimeBalancete {
 public:
  explicit TImprimeBalancete(TDmBalanceteAUDESP& dm) : FDm(dm) {}

  // The signature blocks (left, centre, right) the entity's settings ask for.
  std::array<TAssinaturaImpressao, 3> Assinaturas;
  // Reads the blocks of the entity ("0" for the consolidation) into the
  // array; false when the entity has no definition and the user chose to
  // define it. Unset: Assinaturas stays as the caller filled it.
  std::function<bool(const QString& entidade, std::array<TAssinaturaImpressao, 3>& blocos)> LeAssinaturas;
  // Opens the signature window (modal); the print then goes on without.
  std::function<void()> DefineAssinaturas;
  // Opens the choice of the detailed accounts (modal), for "&Configurar".
  std::function<void()> ConfiguraDetalhe;
  // Offers the printed report to the portal (the question is the routine's).
  std::function<void(const TPublicacaoBalancete&)> Publica;
  // The court's copy of an already written PDF (Piauí, "Anexo 16").
  std::function<void(const QString& RREO_RGF, const QString& SIGLA, const QString& TITULO,
                     const QString& PERIODO, const QString& ARQUIVO)>
      PublicaTCE;
  // The folder of a path kind ("AP": the application folder), ending in a
  // separator; unset, the Piauí copy is not written.
  std::function<QString(const QString& tipo)> CaminhoBase;
  // Where the print goes: a PDF file, or the preview when empty.
  QString ArquivoPDF;
  // Where the Mato Grosso do Sul annex is kept after an accumulated print.
  TArmazemDocumentos Documentos;

  // Prints the rows of the module at the given indices (all of them
  // without). False when it stopped with a message before printing.
  bool IMPRIMIR_BALANCETE(const TPedidoImpressaoBalancete& p, const std::vector<int>* linhas = nullptr);
  bool IMPRIMIR_BALANCETE_PE_ANX7(const TPedidoImpressaoBalancete& p);
  // The findings of the consistency checker (report "pperros"): the type of
  // balance as title, the entity label, the month and the findings memo,
  // one line of it after the other.
  void IMPRIMIR_ERROS(const TPedidoImpressaoBalancete& p, const QString& memo);

  // The signature blocks of the request's entity (step of both prints).
  void CarregaAssinaturas(const TPedidoImpressaoBalancete& p);
  // The current accounts the last print listed (empty without the detail).
  TMemoryPipeline& DadosDetalhe() { return FDetalhe; }

  // The label of the report's legal basis for Piauí, by exercise.
  static QString ResolucaoPI(int ano);
  // The report's month label (half-years and the closing date).
  QString TituloMes(const TPedidoImpressaoBalancete& p);
  // The client block: the entity's own data for an isolated balance of an
  // entity that prints its own name, else the client's.
  TCabecalhoImpressao Cabecalho(const TPedidoImpressaoBalancete& p);

  TReport& Relatorio() { return FRelatorio; }
  TMemoryPipeline& Dados() { return FDados; }

 private:
  bool podeImprimir(const TPedidoImpressaoBalancete& p, const QString& mensagem);
  void carregaLinhas(const std::vector<int>* linhas, bool soUG0);
  void carregaDetalhe();
  // The question on the current-account detail; false: stop without printing.
  bool perguntaDetalhe(const TPedidoImpressaoBalancete& p);
  void publica(const TPedidoImpressaoBalancete& p, const QString& titulo);

  TDmBalanceteAUDESP& FDm;
  TMemoryPipeline FDados, FLegenda, FDetalhe;
  TMemoryPipeline FAssinaturas;  // DBPAssinatura: the blocks of the print
  bool FMostraDetalhe = false;
  TReport FRelatorio;
};
