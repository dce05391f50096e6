// TLeitorAssinaturas: how a report window reads the signature regions of the
// chosen entity before a print. The settings are keyed by the entity's whole
// code (leading zeros dropped; "0" for the consolidated settings), so an
// entity of five or more digits keeps signers of its own.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class IReportPipeline;
class QWidget;
class TAssinaturas;
class Tdm;

class TLeitorAssinaturas {
 public:
  TLeitorAssinaturas();
  ~TLeitorAssinaturas();

  static QString Codigo(const QString& entidade);

  // Loads the settings of the code; false when the user chose to define
  // them now. The flags are those of the code's row (all false without one).
  std::function<bool(const QString& codigo, bool regioes[3])> VerificaAssinatura;
  // The window that defines the signatures.
  std::function<void()> DefineAssinaturas;

  // The flags for the entity as typed. When the user chose to define the
  // signatures, the definition window opens and the settings are read
  // again; false (the flags untouched) when there are still none to use.
  bool Le(const QString& entidade, bool regioes[3]) const;

  // The defaults over the main data module's signature document.
  void Instala(Tdm& dm, QWidget* janela);
  // The signature row that VerificaAssinatura left (null before Instala).
  IReportPipeline* Pipeline() const;

 private:
  std::unique_ptr<TAssinaturas> FAssinaturas;
};
