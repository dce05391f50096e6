// The installation as the main data module sees it: KALO.INI read from the
// folder of RetornaCaminhoINI, the path kinds of RetornaCaminhoBase, the
// trial connection, the suite's database account, the Firebird client
// library the program has loaded, message boxes through the message service,
// and the request to end the program (posted, honoured when the message
// loop starts).
#pragma once

#include "core/data/DmAmbiente.h"

#include <functional>

class TDmAmbienteKalo : public IDmAmbiente {
 public:
  QString LeIni(const QString& secao, const QString& chave, const QString& padrao) override;
  QString CaminhoBase(const QString& tipo) override;
  bool TestaConexaoBase(const QString& arquivo, const QString& tipo) override;
  TDmFalhaConexao UltimaFalhaConexao() override { return falha_; }
  TDmFalhaConexao DescreveFalhaAbertura(const QString& caminho, const std::exception& erro) override;
  QString IniAusente() override;
  TDmFalhaConexao IniIlegivel() override;
  QString UsuarioBanco() override;
  QString SenhaBanco() override;
  bool BibliotecaConexaoPresente() override;
  void Mensagem(const QString& texto, const QString& titulo, TDmIcone icone) override;
  void MensagemDetalhada(const QString& texto, const QString& titulo, TDmIcone icone,
                         const QString& detalhe) override;
  bool Pergunta(const QString& texto, const QString& titulo) override;
  void SolicitaTermino() override;
  bool TerminoPedido() const override { return termino_; }
  void TrataExcecao(const std::exception& erro) override;

  bool TerminoSolicitado() const { return termino_; }
  // The global exception handler, when the program has one; otherwise the
  // error is shown in a plain box.
  std::function<void(const std::exception&)> Tratador;

  // Path of the Firebird client library loaded into this process (empty when
  // it cannot be told).
  static QString CaminhoBibliotecaFirebird();

 private:
  bool termino_ = false;
  TDmFalhaConexao falha_;
};
