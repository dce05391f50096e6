// The SIGA engine: the file envelope and the per-file protocol that every
// layout of every exercise follows (the list row and its status, the query
// with the run's values bound, header "0", details "1", trailer "9",
// numbered parts, empty files, a file cut short removed), over the run's
// context and its generator's profile. It drives the window only through
// ISigaJanela, so it runs headless in tests and benchmarks.
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPair>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "siga/engine/ArquivoSiga.h"
#include "siga/engine/SigaContexto.h"
#include "siga/engine/SigaLayout.h"

class TSigaMotor : public QObject, public TSigaContexto {
  Q_OBJECT
 public:
  TSigaMotor(Tdm& dados, ISigaJanela& janela, const TSigaPerfil& perfil, QObject* owner = nullptr);
  ~TSigaMotor() override;

  // The court's title of a file, from the profile's table.
  QString PegaTitulo(const QString& arquivo) const;
  // The checklist entry of a file: the numbered parts of a family are
  // ticked under the family's name.
  static QString NomeChecklist(const QString& arquivo);
  // The name in the header record: a family's parts and the two payment
  // files carry the name of their layout.
  static QString NomeBaseCabecalho(const QString& arquivo);
  static QString EscolheCPFCNPJ(const QString& documento, const QString& cpf, const QString& cnpj);

  bool AtualizaStatusArquivo(const QString& status);
  void AbreArquivoTXT();
  void AbreConsulta(TFDQuery& query, const QString& sql);
  bool ArquivoMarcado() const;
  void ArquivoSemDados();
  void GravaCabecalho();
  void GravaDetalhe(const QString& registro);
  void GravaRodape();
  bool ArquivoExcluido(const QString& arquivo) const;
  void GeraArquivoVazio(const QString& arquivo);
  // A layout whose writer this version does not have: listed, never silent,
  // and the run then ends as a run with problems, naming it.
  void GeraNaoDisponivel(const QString& arquivo);
  // The ticked layouts of the last run that this version cannot write.
  QStringList ArquivosNaoDisponiveis;

  // Writes one layout: its query, envelope, parts and list row. The
  // profile's variant of the layout, if it has one, is applied first.
  void GeraLayout(const TSigaLayout& layout);
  // The layout as this run's exercise writes it (the profile's variant
  // applied).
  TSigaLayout LayoutDoPerfil(TSigaLayout layout) const;

  // A box of the run with the OK button (caption null: the type's own).
  static void Avisa(const QString& texto, TMsgDlgType tipo, const char* titulo = nullptr);
  // "Operação Cancelada!!", once per run, as the profile shows it.
  void AvisaCancelamento();

  TFDQuery sqlAux;

 protected:
  void geraLayout(const TSigaLayout& layout);
  void bombeiaEventos(bool agora);
  void fechaArquivo();
  void descartaArquivo();
  void gravaBytes(const QString& linha);

  TArquivoSiga arquivo_;
  QByteArray buffer_;
  int linhaLista_ = -1;
  QElapsedTimer bombeio_;
  bool interrompida_ = false;
  bool avisouCancelamento_ = false;  // "Operação Cancelada!!" already shown in this run
};
