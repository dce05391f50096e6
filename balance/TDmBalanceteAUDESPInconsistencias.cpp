// Start of the consistency checker: the request is captured here, on the UI
// thread, and the check runs on its own thread and connection; its lines and
// its end state come back as queued signals to this object.
#include <QCoreApplication>

#include "balance/TDmBalanceteAUDESP.h"
#include "balance/ConsultaBalancete.h"
#include "balance/TVerificadorBalancete.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/services/Mensagens.h"

// Returns an SQL condition that starts with AND and limits the column campo to the entity. Clients
// of type G in SP get every entity that shares the CODAUDESP of empresa, the others the entity
// alone: campo "A.UG" with empresa " 07 " gives " AND A.UG=7". Since empresa passes through toInt,
// only a number reaches the SQL, and a text that is not numeric counts as 0.
QString TDmBalanceteAUDESP::EMPRESA_MESMO_COD_AUDESP(const QString& campo, const QString& empresa) {
  const QString e = QString::number(empresa.trimmed().toInt());
  if (FContexto.Estado == u"SP" && FContexto.TipoBalancCliente == u"G") {
    TFDQuery q(FContexto.Conexao, kConsultaBalancete);
    q.setSQL(QStringLiteral("SELECT A.CODAUDESP FROM TABEMPRESA A WHERE A.EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(e.toInt());
    q.Open();
    // An entity without a row takes code 0, so the condition then selects the entities stored with
    // code 0.
    const int codigo = q.Eof() ? 0 : q.Fields(0).AsInteger();
    return QStringLiteral(" AND ") + campo +
           QStringLiteral(" IN (SELECT Z.EMPRESA FROM TABEMPRESA Z WHERE Z.CODAUDESP='") +
           QString::number(codigo) + QStringLiteral("')");
  }
  return QStringLiteral(" AND ") + campo + u'=' + e;
}

void TDmBalanceteAUDESP::INCONSISTENCIAS(const QString& ENTIDADE, bool panelEntidadeVisible,
                                         int RzMesITEMINDEX, int COMBOTIPOITEMINDEX,
                                         bool AnaliseOrigemExtra) {
  if (FVerificador && FVerificador->isRunning()) return;  // one check at a time
  // A check that has ended may still have signals queued here; they are delivered now, before the
  // memo is cleared, so its lines do not mix with those of the new check.
  AguardaVerificacao();
  TPedidoVerificacao p;
  p.ENTIDADE = ENTIDADE;
  p.panelEntidadeVisible = panelEntidadeVisible;
  p.Mes = RzMesITEMINDEX;
  p.Tipo = COMBOTIPOITEMINDEX;
  p.AnaliseOrigemExtra = AnaliseOrigemExtra;
  p.Totais = FTotais;
  p.Conexao = FContexto.Conexao->Params;
  p.Cliente = FContexto.Cliente;
  p.PagRetExtra = FContexto.PagRetExtra;
  p.RegistraConsulta = RegistraConsulta;
  p.TamanhoConta = FContexto.TamanhoConta;
  // The entity's court code is read now, on this thread.
  if (COMBOTIPOITEMINDEX == 0 && !ENTIDADE.trimmed().isEmpty()) {
    // The "@" holds the place of the column, so the query runs once here and the function below
    // only replaces text: " AND @=7" asked for "A.UG" becomes " AND A.UG=7". It captures the text
    // by value and uses neither this object nor its connection.
    const QString fixo = EMPRESA_MESMO_COD_AUDESP(QStringLiteral("@"), ENTIDADE);
    p.CondicaoEntidade = [fixo](const QString& campo, const QString&) {
      QString s = fixo;
      s.replace(u'@', campo);
      return s;
    };
  }
  // This state stands until terminou replaces it with the result.
  LInconsistencias = QStringLiteral("C");
  bloqueia(false);
  if (_LimpaMemo) _LimpaMemo();
  if (_AtualizaInconsistencias) _AtualizaInconsistencias(LInconsistencias);

  FVerificador = std::make_unique<TVerificadorBalancete>(std::move(p));
  connect(
      FVerificador.get(), &TVerificadorBalancete::linha, this,
      [this](const QString& t) {
        if (_EscreveMemo) _EscreveMemo(t);
      },
      Qt::QueuedConnection);
  // Being queued, INSERE_ERRO runs on this object's thread, so the worker never touches CDSERROS
  // or ORDEMERRO itself.
  connect(FVerificador.get(), &TVerificadorBalancete::achado, this, &TDmBalanceteAUDESP::INSERE_ERRO,
          Qt::QueuedConnection);
  connect(
      FVerificador.get(), &TVerificadorBalancete::aviso, this,
      [](const QString& t) { Mensagem(t, TMsgDlgType::mtInformation, mbOK); }, Qt::QueuedConnection);
  connect(
      FVerificador.get(), &TVerificadorBalancete::erro, this,
      [](const QString& t) { Mensagem(t, TMsgDlgType::mtError, mbOK); }, Qt::QueuedConnection);
  connect(
      FVerificador.get(), &TVerificadorBalancete::terminou, this,
      [this](const QString& estado) {
        LInconsistencias = estado;
        if (_AtualizaInconsistencias) _AtualizaInconsistencias(estado);
        if (estado == u"E")
          Mensagem(QStringLiteral("Foram encontradas inconsistencias, favor verificar."),
                   TMsgDlgType::mtInformation, mbOK);
        // Pairs with the bloqueia(false) made before the start, whatever the end state.
        bloqueia(true);
      },
      Qt::QueuedConnection);
  // Started only after every connect, so that no early signal is lost.
  FVerificador->start();
}

void TDmBalanceteAUDESP::INSERE_ERRO(const QString& NERRO, const QString& LERRO, const QString& ERRO,
                                     const QString& TIPO) {
  CDSERROS.push_back({++ORDEMERRO, NERRO, LERRO, ERRO, TIPO});
}

// Blocks the caller until the check ends; the handlers of its queued signals, messages included,
// then run inside this call.
void TDmBalanceteAUDESP::AguardaVerificacao() {
  if (!FVerificador) return;
  FVerificador->wait();
  // Deliver what the worker queued before it ended.
  QCoreApplication::sendPostedEvents(this);
  FVerificador.reset();
}
