// The trial-balance consistency checker: one check runs on its own thread
// with its own database connection and reports its lines and its end state
// to the data module only through queued calls. The court's rules are a
// catalogue: each rule names its number, the years and systems it applies
// to, its kind (blocking or indicative) and a small function over the month.
#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "balance/TDmBalanceteAUDESP.h"
#include "chart/PredicadosTCE.h"
#include "core/data/FDConnection.h"

class TFDQuery;

// What a check needs, captured on the UI thread when it starts.
struct TPedidoVerificacao {
  QString ENTIDADE;
  bool panelEntidadeVisible = false;
  int Mes = 0;
  int Tipo = 0;
  bool AnaliseOrigemExtra = false;
  TTotaisBalancete Totais;
  TFDConnectionParams Conexao;
  TClienteTCE Cliente;
  int TamanhoConta = 13;
  // The entity condition of the AUDESP code rules (EMPRESA_MESMO_COD_AUDESP).
  std::function<QString(const QString& campo, const QString& empresa)> CondicaoEntidade;
  // The parameter PAG_RET_EXTRA of the accounts module is "S".
  bool PagRetExtra = false;
  // Sees every query of the check before it opens (the bench replays them).
  std::function<void(const QString& sql, const QVariantMap& parametros)> RegistraConsulta;
  // Receives each row of the findings list as the check adds it.
  std::function<void(const TErroVerificacao&)> RegistraErro;
};

enum class TTipoRegra { Impeditivo, Indicativo };

// The rulers of the check's text: a line of stars, a line of dashes.
inline QString Estrelas(int n) { return QString(n, u'*'); }
inline QString Tracos(int n) { return QString(n, u'-'); }

// The run of one check: its filters, flags and the report it writes.
class TExecucaoVerificacao {
 public:
  TExecucaoVerificacao(const TPedidoVerificacao& p, TFDConnection& c) : Pedido(p), Conexao(c) {}

  const TPedidoVerificacao& Pedido;
  TFDConnection& Conexao;
  int Ano() const { return Pedido.Cliente.MEXER; }
  bool Usa(TSistemaTCE s) const { return UsaSistemaTCE(s, Pedido.Cliente); }

  QString FiltroUG, FiltroEmpresa, FiltroUG2;
  bool ErroInconsistencia = false;
  bool AlertaInconsistencia = false;
  // Set by the remainders cross-check; read by the AUDESP commitment rules.
  bool ERRO_SALDO_RESTOS = false;
  // December with the inscription of the remainders (GO from 2023, RO from 2024).
  bool vInscricaoRestosMes12 = false;
  // The analytic accounts of the pension fund's investment losses, read once
  // per check (the chart does not change while it runs).
  std::optional<QSet<QString>> ContasPerdasRPPS;
  std::function<void(const QString&)> Escreve;
  std::function<void(const QString&)> Aviso;
  // An error box (error icon); without one, the error goes to Aviso.
  std::function<void(const QString&)> Erro;
  void MostraErro(const QString& t) {
    if (Erro)
      Erro(t);
    else if (Aviso)
      Aviso(t);
  }

  void WriteMemo(const QString& t) {
    if (Escreve) Escreve(t);
  }
  // A finding's block opens after two blank lines; an alert or an error
  // marks the check as inconsistent.
  void AbreAlerta() {
    AlertaInconsistencia = true;
    AbreBloco();
  }
  void AbreErro() {
    ErroInconsistencia = true;
    AbreBloco();
  }
  void AbreBloco() {
    WriteMemo(QString());
    WriteMemo(QString());
  }
  // The findings list of the run, numbered on from ORDEMERRO.
  int ORDEMERRO = 0;
  std::vector<TErroVerificacao> Erros;
  void INSERE_ERRO(const QString& NERRO, const QString& LERRO, const QString& ERRO, const QString& TIPO);
  // The code padded with "0" to the chart's code length.
  QString Completa(const QString& conta) const;
  // 'a','b' of the padded codes.
  QString Lista(const QStringList& contas) const;

  // The generic tests over the month's accounts.
  void VALIDA_SALDOS_IDENTICOS(const QStringList& Contas, const QString& Regra, const QString& Solucao = {});
  void VALIDA_CONTAS_ZERADAS(const QStringList& Contas, const QString& Titulo, const QString& Mensagem,
                             const QString& Campo);
  void VALIDA_CONTAS_NAO_ZERADAS(const QStringList& Contas, const QString& Titulo, const QString& Mensagem,
                                 const QString& Campo);
  // The same test over a list given as the catalogue writes it ("'a','b'"),
  // unpadded; the message shows it as written.
  void VALIDA_SALDOS_IDENTICOS(const QString& ListaEscrita, const QString& Regra,
                               const QString& Solucao = {});
  // Column CampoA summed over ContasA (less DeduzA) must equal CampoB over
  // ContasB (less DeduzB), in absolute value rounded to cents. The lists
  // are comma-separated codes as the catalogue writes them.
  void VALIDA_GRUPOS_IGUAIS(const QString& ContasA, const QString& ContasB, const QString& CampoA,
                            const QString& CampoB, const QString& Titulo, const QString& DeduzA = {},
                            const QString& DeduzB = {});
  // Opens a query of the check (through RegistraConsulta when set).
  void Abre(TFDQuery& q, const QVariantMap& parametros = {});
  // The amount of a one-column, one-row query; no row or a null sum is zero.
  Currency Soma(const QString& sql, const QVariantMap& parametros = {});

 private:
  struct TContaMes {
    QString BALCO, TITCO;
    Currency SALDO_INICIAL, CREDITO, DEBITO, SALDO_FINAL;
    Currency campo(const QString& nome) const;
  };
  std::vector<TContaMes> contasDoMes(const QStringList& contas);
  std::vector<TContaMes> contasDaLista(const QString& listaSql);
  void identicos(const std::vector<TContaMes>& linhas, const QString& contas, const QString& Regra,
                 const QString& Solucao);
  struct TSomas {
    Currency SALDO_INICIAL, CREDITO, DEBITO, SALDO_FINAL;
    Currency campo(const QString& nome) const;
  };
  TSomas somas(const QString& lista);
  void listaContas(const std::vector<TContaMes>& linhas, const QString& Titulo, const QString& Mensagem,
                   const QString& Campo, const QStringList& Contas);
};

// One entry of the rule catalogue.
struct TRegraBalancete {
  QString Numero;  // "47.4.3", "TOTAIS" ...
  TTipoRegra Tipo = TTipoRegra::Impeditivo;
  std::function<bool(const TExecucaoVerificacao&)> Aplica;  // year, month and systems
  std::function<void(TExecucaoVerificacao&)> Executa;
};

// The rules in the order a check runs them.
const std::vector<TRegraBalancete>& CatalogoRegrasBalancete();

// Runs a whole check (headless); returns "E" or "OK".
QString ExecutaVerificacao(const TPedidoVerificacao& p, const std::function<void(const QString&)>& escreve,
                           const std::function<void(const QString&)>& aviso,
                           const std::function<void(const QString&)>& erro = {});

// The worker: a thread of its own per check.
class TVerificadorBalancete : public QThread {
  Q_OBJECT
 public:
  explicit TVerificadorBalancete(TPedidoVerificacao p, QObject* parent = nullptr)
      : QThread(parent), FPedido(std::move(p)) {}

 signals:
  void linha(const QString& texto);
  void aviso(const QString& texto);
  void erro(const QString& texto);
  void terminou(const QString& estado);
  // A row of the findings list, for the data module's list.
  void achado(const QString& NERRO, const QString& LERRO, const QString& ERRO, const QString& TIPO);

 protected:
  void run() override;

 private:
  TPedidoVerificacao FPedido;
};
