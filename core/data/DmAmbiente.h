// What the main data module needs from the layers above it: the suite INI
// (KALO.INI), the folder resolution of the path kinds, the trial connection,
// the database account, the check of the Firebird client library, message
// boxes, the request to end the program and the global exception handler.
// The services layer gives the real one (TDmAmbienteKalo); tests give a fake.
#pragma once

#include <QString>
#include <exception>

enum class TDmIcone { Erro, Aviso, Informacao, Pergunta };

// Where the last trial connection looked and why it failed (Portuguese), with
// the database client's own text for the detail and the log.
struct TDmFalhaConexao {
  QString Local;
  QString Motivo;
  QString Original;
};

class IDmAmbiente {
 public:
  virtual ~IDmAmbiente() = default;

  // [secao] chave of KALO.INI, read afresh from the folder of the INI.
  virtual QString LeIni(const QString& secao, const QString& chave, const QString& padrao) = 0;
  // Location of a path kind ("B", "TB", "BA1", "D" ...).
  virtual QString CaminhoBase(const QString& tipo) = 0;
  // True when the database file opens (never throws).
  virtual bool TestaConexaoBase(const QString& arquivo, const QString& tipo) = 0;
  // The failure of the last TestaConexaoBase that returned false.
  virtual TDmFalhaConexao UltimaFalhaConexao() { return {}; }
  // Why a database file that is there did not attach (read only, damaged,
  // held by another program): the Portuguese reason and the engine's text.
  virtual TDmFalhaConexao DescreveFalhaAbertura(const QString& caminho, const std::exception& erro) {
    return {caminho, QString::fromUtf8(erro.what()), {}};
  }
  // The full name of KALO.INI when the file is missing; empty when it exists.
  virtual QString IniAusente() { return {}; }
  // KALO.INI when it is there but cannot be read: its full name and why.
  virtual TDmFalhaConexao IniIlegivel() { return {}; }
  // Account of the suite's connections.
  virtual QString UsuarioBanco() { return QStringLiteral("VIBUICW6"); }
  virtual QString SenhaBanco() = 0;
  // True when the Firebird client library that the program loads is present.
  virtual bool BibliotecaConexaoPresente() = 0;

  virtual void Mensagem(const QString& texto, const QString& titulo, TDmIcone icone) = 0;
  // A box with the technical text behind it (shown on request, logged).
  virtual void MensagemDetalhada(const QString& texto, const QString& titulo, TDmIcone icone,
                                 const QString& detalhe) {
    (void)detalhe;
    Mensagem(texto, titulo, icone);
  }
  // Yes/No question, No preselected; true for Yes.
  virtual bool Pergunta(const QString& texto, const QString& titulo) = 0;
  // Posts the end of the program: start-up goes on, the program ends when
  // the message loop starts.
  virtual void SolicitaTermino() = 0;
  // True once the end was requested: what fails afterwards follows from the
  // cause already told and gets no box of its own.
  virtual bool TerminoPedido() const { return false; }
  // The global exception handler for an error that escaped a handler.
  virtual void TrataExcecao(const std::exception& erro) = 0;
};
