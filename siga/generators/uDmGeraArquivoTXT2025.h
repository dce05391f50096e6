// Data module of the SIGA generator of the exercises 2025 and later: its
// profile, the court's order of its layouts and the run driver over the
// engine and the shared writers; the window copies its inputs in
// (PassaParametros) and follows the run through ISigaJanela, so it runs
// headless in tests and benchmarks.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <functional>

#include "siga/generators/SigaOrdem.h"
#include "siga/layouts/SigaEscritores.h"

class Tdm;

class TDmGeraArquivoTXT2025 : public TSigaEscritores {
  Q_OBJECT
 public:
  TDmGeraArquivoTXT2025(Tdm& dados, ISigaJanela& janela, QObject* owner = nullptr);
  ~TDmGeraArquivoTXT2025() override;

  // What sets the 2025 exercise apart: its titles, checklist and tables.
  static const TSigaPerfil& Perfil();
  // The profile of a generator of one earlier exercise: these titles,
  // checklist, empty-file rule and revenue kinds, with the year's table of
  // financial documents.
  static TSigaPerfil PerfilDoExercicio(int exercicio, std::span<const TSigaDePara> tipoDocFinan);

  // Folder of MIRVOPARAM.INI (the folder of the suite's KALO.INI).
  QString PastaINI;

  static QString PegaTituloARQ(const QString& arquivo);
  // The names of the window's checklist, in its order.
  static const QStringList& NomesChecklist();
  static QString RetornaTipoReceita(const QString& codigo);
  void GravaINI();
  void CarregaFiltroBalcoDescon(const QString& unidade);
  void btnImportar_Click();
  // The files the run is about to write, from its ticked groups and files
  // ("ContaCont_*.txt" for every numbered part of a family).
  QStringList ArquivosDaGeracao() const;

  // The run driver. Returns false when a pre-check or the stop button ended
  // it before its last group.
  bool btnGeraArquivo_Click();
  // Runs one writer of the run (`arquivo`: its layout's file). A writer that
  // fails, whatever the cause (a query the server refuses, a value that
  // cannot be formatted), lists its file "COM ERROS!", leaves no file cut
  // short, writes the error's own text into the error log, and the run goes
  // on with the next writer. A file that cannot be written at all
  // (EArquivoSiga: a full disk, a folder gone) and a lost connection to the
  // database are recorded the same way and then end the run, as every later
  // writer would fail too.
  void ExecutaEscritor(const QString& arquivo, const std::function<void()>& escritor);
  // The files whose writer failed in the last run.
  QStringList ArquivosComFalha;
  // Told by the driver just before and just after each row of the court's
  // order it runs, with the row's number (the benchmark times the writers).
  std::function<void(int linha, bool depois)> AoPasso;
  bool RunInterrompida() const { return interrompida_; }
  // The court's order of the layouts this generator walks.
  std::span<const siga::ordem::Passo> RoteiroDaGeracao() const { return roteiro_; }

 protected:
  // The generator of an earlier exercise: the same driver, roster and
  // settings over that exercise's profile.
  TDmGeraArquivoTXT2025(Tdm& dados, ISigaJanela& janela, const TSigaPerfil& perfil, QObject* owner);

 private:
  bool preCheckContasBancarias(bool somenteEntidades);
  bool preChecksMensais();
  // The court codes of the sources of funds brought into line with their
  // own codes (profiles with AlinhaFonteTCE), logged, in one transaction.
  void alinhaFonteTCE();
  bool passoDoExercicio(const siga::ordem::Passo& p) const;
  void registraFalha(const QString& arquivo, const QString& mensagem);

 protected:
  // The court's order of the layouts that the driver walks: the current
  // one unless the generator of another exercise gives its own.
  std::span<const siga::ordem::Passo> roteiro_ = siga::ordem::Passos();
};
