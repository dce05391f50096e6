// A window for runs without widgets (tests, benchmark, batch): keeps the
// file list and the SQL log in memory and ticks every layout unless told.
#pragma once

#include "siga/engine/SigaJanela.h"

#include <QSet>
#include <QStringList>
#include <QVector>
#include <functional>

class TSigaJanelaMemoria : public ISigaJanela {
 public:
  // The order of the members matters: adicionaArquivo fills them by position.
  struct Linha {
    QString Arquivo, Titulo, Data, Tamanho, Status;
    int Registros = 0;
    Estado Situacao = Preenchendo;
    // A removed row is only flagged, so the numbers already handed out for later rows stay right.
    bool Removida = false;
  };

  QVector<Linha> Linhas;
  QString Status, Sql;
  int Todos = 0;
  qint64 Parte = 0;
  // Names must be stored in upper case, because arquivoMarcado converts the name it is asked about
  // before searching; "orgao.txt" stored here would never match.
  QSet<QString> Desmarcados;  // checklist names left unticked
  QStringList ListasDeErros;
  std::function<void()> AoProcessarEventos;  // tests press the stop button here

  void setStatus(const QString& titulo) override { Status = titulo; }
  int adicionaArquivo(const QString& arquivo, const QString& titulo) override {
    Linhas.append({arquivo, titulo, {}, {}, {}, 0, Preenchendo, false});
    // The row number is the index in Linhas: 0 for the first file, 1 for the second.
    return static_cast<int>(Linhas.size()) - 1;
  }
  void atualizaArquivo(int linha, int registros, const QString& data, const QString& tamanho, Estado estado,
                       const QString& status) override {
    // A number outside the list is ignored, as in removeArquivo.
    if (linha < 0 || linha >= Linhas.size()) return;
    Linha& l = Linhas[linha];
    l.Registros = registros;
    l.Data = data;
    l.Tamanho = tamanho;
    l.Situacao = estado;
    l.Status = status;
  }
  void removeArquivo(int linha) override {
    if (linha >= 0 && linha < Linhas.size()) Linhas[linha].Removida = true;
  }
  void avancaTodos() override { ++Todos; }
  void iniciaParte(int) override { Parte = 0; }
  void avancaParte() override { ++Parte; }
  void mostraProgresso() override {}
  void registraSql(const QString& linhas) override { Sql += linhas + u'\n'; }
  bool arquivoMarcado(const QString& nome) const override { return !Desmarcados.contains(nome.toUpper()); }
  void processaEventos() override {
    if (AoProcessarEventos) AoProcessarEventos();
  }
  // Returns at once instead of waiting for a user, keeping just the text of the list.
  void mostraListaErros(const QString&, const QString&, const QString& texto, int) override {
    ListasDeErros << texto;
  }

  // Finds the first row of that exact name, case included, that hasn't been removed, or null. The
  // pointer goes stale once adicionaArquivo makes the vector grow.
  const Linha* linha(const QString& arquivo) const {
    for (const auto& l : Linhas)
      if (l.Arquivo == arquivo && !l.Removida) return &l;
    return nullptr;
  }
};
