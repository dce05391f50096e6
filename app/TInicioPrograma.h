// Start-up and shutdown of the program: the eleven modules created in their
// fixed order (each may rely only on those before it), each completely
// before the next; an error of a module's creation goes to the global
// exception handler and creation goes on with the next one. A request to end
// the program made meanwhile only takes effect when the message loop starts
// (main.cpp). The modules are freed from the last created to the first.
#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class IDmAmbiente;
class QMainWindow;
class QObject;
class Tdm;
class TdmLog;
class TdmRelatorios;

class TInicioPrograma {
 public:
  explicit TInicioPrograma(IDmAmbiente& ambiente);
  ~TInicioPrograma();
  TInicioPrograma(const TInicioPrograma&) = delete;
  TInicioPrograma& operator=(const TInicioPrograma&) = delete;

  // Makes the main window; the program's own by default (which runs the
  // module hand-off while it is created).
  std::function<std::unique_ptr<QMainWindow>()> CriaPrincipal;

  // Runs once the main data module was created (its first connection made).
  std::function<void()> AposBaseDados;

  // Installs the PCASP engine's factory and creates the modules.
  void CriaModulos();

  // Names of the modules created, in creation order.
  const QStringList& ModulosCriados() const { return criados_; }
  Tdm* dm() const { return dm_.get(); }
  QMainWindow* FrmPrincipal() const { return principal_.get(); }
  TdmLog* dmLog() const { return log_.get(); }
  TdmRelatorios* dmRelatorios() const { return relatorios_.get(); }

 private:
  void cria(const QString& nome, const std::function<void()>& fazer);

  IDmAmbiente& ambiente_;
  QStringList criados_;
  std::unique_ptr<Tdm> dm_;
  std::unique_ptr<QMainWindow> principal_;
  std::unique_ptr<QObject> dmPCASP_, dmCidades_, dmExer_, balancete_;
  std::unique_ptr<TdmRelatorios> relatorios_;
  std::unique_ptr<QObject> img_, retencao_;
  std::unique_ptr<TdmLog> log_;
  std::unique_ptr<QObject> fd_;
};
