// What the SIGA run needs of its window: the status label, the file list,
// the two progress bars, the SQL log, the checklist, event pumping and the
// error list window. The generator window implements it; tests and the
// benchmark use a headless one.
#pragma once

#include <QString>

class ISigaJanela {
 public:
  virtual ~ISigaJanela() = default;

  // States of a list row: being filled, written, written with errors, no data.
  enum Estado { Preenchendo = 0, Gerado = 1, ComErros = 2, SemDados = 3, NaoDisponivel = 4 };

  virtual void setStatus(const QString& titulo) = 0;                               // lblStatus
  virtual int adicionaArquivo(const QString& arquivo, const QString& titulo) = 0;  // lstArqs row
  virtual void atualizaArquivo(int linha, int registros, const QString& data, const QString& tamanho,
                               Estado estado, const QString& status) = 0;
  virtual void removeArquivo(int linha) = 0;
  virtual void avancaTodos() = 0;            // GTodos + 1
  virtual void iniciaParte(int maximo) = 0;  // GParte; 0: unknown number of rows
  virtual void avancaParte() = 0;
  virtual void mostraProgresso() = 0;                                   // pBase visible
  virtual void registraSql(const QString& linhas) = 0;                  // Memo1
  virtual bool arquivoMarcado(const QString& nomeChecklist) const = 0;  // CheckTXT
  virtual void processaEventos() = 0;                                   // the stop button is handled here
  // The error list window, shown modally.
  virtual void mostraListaErros(const QString& caption, const QString& titulo, const QString& texto,
                                int tag) = 0;
};
