// TdmRelatorios (unit UdmRelatorios): the store of the report-layout variants
// kept in RB_RELATORIOS. A variant belongs to one report (COMPONENTE) of one
// window (FORMULARIO), both upper-cased, and to one client database (DB).
// The printing modules call CarregarLayoutPadrao before they print and
// AbrirGerenciadorLayout from their layout buttons; the manager window
// (TFRelatorio) uses the row primitives below for its commands.
//
// Logic only: the chooser of several defaults and the manager window are
// hooks, installed by InstalaJanelasRelatorios (TFRelatorio.h). Database
// errors leave as EDatabaseError after the transaction was rolled back.
#pragma once

#include "core/reporting/ReportModel.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

class QObject;
class Tdm;
class TFDConnection;

// One row of RB_RELATORIOS as the store reads and writes it.
struct TLayoutRelatorio {
  qint64 Chave = 0;  // PK_RB_RELATORIOS; 0 before the row is stored
  int DB = 0;
  int Pasta = 0;
  int Codigo = 0;
  int Tipo = 1;
  QString Nome;
  QDateTime Modificado;
  QByteArray Layout;
  QString Formulario;
  QString Componente;
  QString Padrao = QStringLiteral("N");
  QString ChaveQuendral;  // text of CHAVE_QUENDRAL; empty for the users' own rows

  // A layout supplied with the suite: it may be copied, never changed.
  bool Protegido() const { return !ChaveQuendral.trimmed().isEmpty(); }
  bool EhPadrao() const { return Padrao == u"S"; }
};

class TdmRelatorios {
 public:
  // clientDb: the current client database (TCadCli.DB, -1 for all).
  TdmRelatorios(TFDConnection& conexao, std::function<int()> clientDb);
  explicit TdmRelatorios(Tdm& dm);

  // Chooser of CarregarLayoutPadrao when a report has several defaults:
  // the rows in NOME order; returns the caption (NOME) chosen.
  std::function<QString(const QList<TLayoutRelatorio>&)> EscolheLayout;
  // Shows the manager modally for (upper-cased window name, report, original).
  std::function<void(TdmRelatorios&, const QString&, TReport&, TReport&)> AbreGerenciador;
  // Folder of a path kind ("RTM", "D"), ending with a separator.
  std::function<QString(const QString&)> Caminho;

  // Loads the default layout into RELATORIO. False when the report keeps its
  // layout: no default, or a stored variant this engine cannot read (then a
  // message says so and the layout the report holds is used).
  bool CarregarLayoutPadrao(QObject* FORM, const QString& NOMELAYOUT, TReport& RELATORIO);
  void AbrirGerenciadorLayout(const QString& FORMULARIO, const QString& ARQUIVO, TReport& RELATORIO,
                              TReport& REL_ORIGINAL);
  // Stores the layout file ARQUIVO of the layout folder and then of the data
  // folder as the single default of the report; each imported file becomes
  // "_IMPORTADO_" + ARQUIVO. A file that could not be stored, or not be
  // renamed, stays as it is and nothing of it is stored.
  void ImportarArquivoLayout(const QString& FORMULARIO, const QString& ARQUIVO, TReport& RELATORIO);

  // ----- rows (current client database, PASTA = 0)
  QList<TLayoutRelatorio> Padroes(const QString& formulario, const QString& componente);
  QList<TLayoutRelatorio> Variantes(const QString& formulario, const QString& componente);
  // Inserts the row and returns its stored key. numerar: a CODIGO of 0 or
  // less becomes the table's maximum + 1 (the manager's numbering); else the
  // row keeps its CODIGO.
  qint64 Inclui(TLayoutRelatorio& row, bool numerar);
  void GravaLayout(qint64 chave, const QByteArray& layout);
  void Renomeia(qint64 chave, const QString& nome);
  void Exclui(qint64 chave);
  void DefinePadrao(qint64 chave, bool padrao);
  // Every row of the report becomes "N" (protected ones included).
  void LimpaPadroes(const QString& formulario, const QString& componente);

  // A new row as both the store and the manager start it.
  TLayoutRelatorio NovaLinha(const QString& formulario, const QString& componente) const;

  TFDConnection& Conexao() { return conexao_; }
  int ClientDb() const { return clientDb_ ? clientDb_() : -1; }

  // Text of the message shown when a stored variant cannot be read.
  static QString TextoLayoutInvalido(const QString& nome, const QString& erro);

 private:
  QList<TLayoutRelatorio> le(const QString& formulario, const QString& componente, bool soPadroes);
  bool importaDe(const QString& pasta, const QString& formulario, const QString& arquivo, TReport& relatorio);

  TFDConnection& conexao_;
  std::function<int()> clientDb_;
};
