// Test stand-in for the installation seen by the main data module: INI
// values from a table, the path kinds pointing at test folders, a trial
// connection that looks for the file, and a record of boxes, end requests
// and errors handed to the global handler.
#pragma once

#include "core/data/DmAmbiente.h"
#include "core/data/FirebirdError.h"

#include <QFile>
#include <QHash>
#include <QStringList>

class DmAmbienteFake : public IDmAmbiente {
 public:
  struct Caixa {
    QString texto, titulo;
    TDmIcone icone;
    QString detalhe;
  };

  QHash<QString, QString> ini;       // "KALO/ano" -> "2025"
  QHash<QString, QString> caminhos;  // "B" -> folder + "/"
  bool biblioteca = true;
  QList<Caixa> caixas;
  QStringList erros;
  int terminos = 0;
  bool respostaPergunta = false;
  QString iniAusente;           // the INI's full name, when the test wants it missing
  TDmFalhaConexao iniIlegivel;  // the INI's full name and why, when the test wants it unreadable
  TDmFalhaConexao falha;

  QString LeIni(const QString& secao, const QString& chave, const QString& padrao) override {
    return ini.value(secao.toUpper() + u'/' + chave.toLower(), padrao);
  }
  QString CaminhoBase(const QString& tipo) override { return caminhos.value(tipo.toUpper()); }
  bool TestaConexaoBase(const QString& arquivo, const QString& tipo) override {
    QString t = tipo;
    const int d = t.indexOf(u'D');
    if (d >= 0) t[d] = u'B';
    const bool ok = QFile::exists(CaminhoBase(t) + arquivo);
    if (!ok) falha = {CaminhoBase(t) + arquivo, QStringLiteral("o arquivo não existe nesse caminho"), {}};
    return ok;
  }
  TDmFalhaConexao UltimaFalhaConexao() override { return falha; }
  QString IniAusente() override { return iniAusente; }
  TDmFalhaConexao IniIlegivel() override { return iniIlegivel; }
  bool TerminoPedido() const override { return terminos > 0; }
  QString UsuarioBanco() override { return QStringLiteral("VIBUICW6"); }
  QString SenhaBanco() override { return {}; }
  bool BibliotecaConexaoPresente() override { return biblioteca; }
  void Mensagem(const QString& texto, const QString& titulo, TDmIcone icone) override {
    caixas.append({texto, titulo, icone, {}});
  }
  void MensagemDetalhada(const QString& texto, const QString& titulo, TDmIcone icone,
                         const QString& detalhe) override {
    caixas.append({texto, titulo, icone, detalhe});
  }
  bool Pergunta(const QString& texto, const QString& titulo) override {
    caixas.append({texto, titulo, TDmIcone::Pergunta, {}});
    return respostaPergunta;
  }
  void SolicitaTermino() override { ++terminos; }
  void TrataExcecao(const std::exception& e) override {
    const auto* db = dynamic_cast<const EDatabaseError*>(&e);
    erros << (db ? db->Message() : QString::fromUtf8(e.what()));
  }
};
