// TAssinaturas: the signature settings of the reports, kept as the
// client-dataset document "ASSINATURA_RELATORIO.XML" of the document store
// (XMLFORFILES): one row per entity ("0" = consolidated) and budget unit
// (empty = the entity's own), with three blocks (left, centre, right) of
// name, office and CPF. The window TFDefineAssina edits it; the report
// modules read it into CdsAssinatura through VerificaAssinatura.
//
// The main data module does not carry the signature dataset yet, so this
// class owns CdsAssinatura. Logic only: questions go through Mensagens.
#pragma once

#include "core/data/ClientDataSet.h"
#include "core/reporting/ClientDataSetPipeline.h"

#include <QString>
#include <QStringList>
#include <functional>

class Tdm;

// One block of a region (suffix ESQUERDA, CENTRO or DIREITA).
struct TBlocoAssinatura {
  bool Faz = true;
  QString Nome, Cargo, CPF;
  int Tipo = 0;  // role last chosen: 0 none, 1 AUTORIDADE ... 5 SECRETÁRIO DE FINANÇAS
};

class TAssinaturas {
 public:
  static const QStringList& Regioes();  // ESQUERDA, CENTRO, DIREITA
  static const QStringList& Papeis();   // "", "AUTORIDADE", ... in the order of the role lists
  static constexpr const char* kNomeArquivo = "ASSINATURA_RELATORIO.XML";

  explicit TAssinaturas(Tdm& dm);

  // Folder of a path kind ("D"), ending with a separator.
  std::function<QString(const QString&)> Caminho;
  QString Documento() const;

  // Defines the fields of the document (with or without CODLO, the unit
  // code that older documents lack) on an empty dataset.
  static void DefineCampos(TClientDataSet& cds, bool comCodlo);

  enum class TCarga { Carregado, Criado, Atualizado, Erro };
  // Loads the document into CdsAssinatura: creates and stores an empty one
  // when none exists; a document without CODLO is rewritten with it. Erro:
  // the document could not be read (erro says why); CdsAssinatura is then
  // empty and the stored document untouched.
  TCarga Carrega(QString* erro = nullptr);
  // Deletes the stored document and stores an empty one in its place.
  bool Recria();

  // The stored blocks of (entity, unit); false when there is no row.
  bool Le(const QString& empresa, const QString& unidade, TBlocoAssinatura blocos[3]);
  // Writes the row of (entity, unit), inserting it when missing, and stores
  // the whole document. False when the store failed (ErroGravacao says why).
  [[nodiscard]] bool Grava(const QString& empresa, const QString& unidade, const TBlocoAssinatura blocos[3]);
  const QString& ErroGravacao() const { return erro_; }

  // The person of a role (1..5) in the entity's registry row; false when the
  // entity has no row (the consolidated "0").
  bool Pessoa(const QString& empresa, int papel, QString& nome, QString& cargo, QString& cpf);

  // The reader of the report modules: loads the document and filters
  // CdsAssinatura on the entity. True to print; false when the user chose
  // to define the signatures first.
  bool VerificaAssinatura(const QString& CodEMP);

  TClientDataSet CdsAssinatura{TClientDataSet::Kind::Plain};
  // The report pipeline of the signature bands (BandaAssinaturas) over
  // CdsAssinatura as VerificaAssinatura left it: the entity's row.
  TClientDataSetPipeline DBPAssinatura{CdsAssinatura};

 private:
  bool localiza(const QString& empresa, const QString& unidade);
  bool atualizaSemCodlo();

  Tdm& dm_;
  QString erro_;
};
