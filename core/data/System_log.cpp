// Change-log writer: the text of a change and its row in LOG_DB.
#include "core/data/System_log.h"

#include "core/data/DataSetProvider.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/TdmLog.h"

#include <QHash>
#include <QSet>
#include <optional>

namespace {

// Turns the pending changes of a dataset into readable log text and stores a log row for each
// change that was applied. Control enters at AplicaAlteracoesComLog, which compares the change log
// before and after the provider ran and hands every change that left it to GravaLogAlteracao. That
// function gathers key columns and extras of the table, lets MontaLinhasLog build the lines and
// passes the joined text to the log module. Field definitions and the value vectors of a change
// are matched by position throughout. The decoder declared here is state of the whole process and
// must be installed before permission changes can be shown.
std::function<QString(const QString&)> g_decodificador;

// Stands for a null and for a value whose text is empty, so the log does not tell the two apart.
const QString kEmBranco = QStringLiteral("Em branco");

// Case is ignored, so "Codigo" finds a field named CODIGO. The -1 of a missing field may be passed
// on to valorEm and alterado, which check the range, but not to texto or vazio, which index the
// list directly.
int indiceCampo(const QList<TFieldDef>& campos, const QString& nome) {
  for (int i = 0; i < campos.size(); ++i)
    if (campos[i].Name.compare(nome, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

// A position outside the vector reads as null, so a value vector shorter than the field list logs
// as blank instead of failing.
QVariant valorEm(const QVector<QVariant>& v, int i) { return i >= 0 && i < v.size() ? v[i] : QVariant(); }
bool alterado(const TDeltaRecord& d, int i) { return i >= 0 && i < d.changed.size() && d.changed[i]; }

// The new value "is assigned": every field of an insert, only the changed
// fields of a modify.
bool novoAtribuido(const TDeltaRecord& d, int i) {
  // An insert is judged by the size of newValues alone; its changed flags are not consulted.
  if (d.kind == TUpdateKind::ukInsert) return i >= 0 && i < d.newValues.size();
  return alterado(d, i);
}

QString texto(const QList<TFieldDef>& campos, int i, const QVariant& v) {
  return TextoValorCampo(v, campos[i].DataType, campos[i].Scale);
}

// Uses the same test as TextoValorCampo: a field that would print as "Em branco" is one that
// insert and delete leave out of their lists.
bool vazio(const QList<TFieldDef>& campos, int i, const QVariant& v) {
  return v.isNull() || fieldValueText(v, campos[i].DataType, campos[i].Scale).isEmpty();
}

// Builds one key line from an old part and a new part. With key CODIGO changed from 7 to 9, a
// modify gives "Old PK: CODIGO=7 -> New PK: CODIGO=9"; with CODIGO unchanged it stops after the 7.
// An insert has just the new part, a delete just the old one. colunas must not be empty, since its
// first element is read; MontaLinhasLog checks this before each call.
QString linhaChave(const QList<TFieldDef>& campos, const TDeltaRecord& d, const QStringList& colunas,
                   const QString& antigo, const QString& novo) {
  QString s;
  if (d.kind != TUpdateKind::ukInsert) {
    s += antigo;
    for (const QString& c : colunas) {
      const int i = indiceCampo(campos, c);
      // A key column that the dataset does not carry is written as -1, which also keeps texto from
      // indexing with a negative position.
      s += u' ' + c + u'=' + (i < 0 ? QStringLiteral("-1") : texto(campos, i, valorEm(d.oldValues, i)));
    }
  }
  if (d.kind != TUpdateKind::ukDelete) {
    // The first key column decides for the whole new part: missing from the dataset, every column
    // is written as -1; not assigned or null, the new part is left out.
    const int primeiro = indiceCampo(campos, colunas.first());
    if (primeiro < 0) {
      s += novo;
      for (const QString& c : colunas) s += u' ' + c + QStringLiteral("=-1");
    } else if (novoAtribuido(d, primeiro) && !valorEm(d.newValues, primeiro).isNull()) {
      s += novo;
      for (const QString& c : colunas) {
        const int i = indiceCampo(campos, c);
        // A key column the change did not touch has no new value.
        const QVariant v = (i >= 0 && novoAtribuido(d, i)) ? valorEm(d.newValues, i) : QVariant();
        // In a key of two columns where the first alone changed, the second therefore appears here
        // as "Em branco".
        s += u' ' + c + u'=' + (i < 0 ? QStringLiteral("-1") : texto(campos, i, v));
      }
    }
  }
  return s;
}

}  // namespace

QString TextoValorCampo(const QVariant& v, TFieldType tipo, int escala) {
  // Tested before the conversions below, because a null QVariant would convert to 0 or false and
  // be logged as a real value.
  if (v.isNull() || fieldValueText(v, tipo, escala).isEmpty()) return kEmBranco;
  switch (tipo) {
    case TFieldType::ftSmallint:
    case TFieldType::ftInteger:
    case TFieldType::ftLargeint:
      return QString::number(v.toLongLong());
    case TFieldType::ftBoolean:
      return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldType::ftFloat:
      // QString::number ignores the locale, so 2.5 becomes "2.50" on every machine.
      return QString::number(v.toDouble(), 'f', 2);
    case TFieldType::ftCurrency:
    case TFieldType::ftBCD:
    case TFieldType::ftFMTBcd:
      // A value that already holds a Currency is formatted directly; other representations go
      // through double first.
      if (v.canConvert<Currency>() && v.userType() == qMetaTypeId<Currency>())
        return v.value<Currency>().toString(2);
      return Currency::fromDouble(v.toDouble()).toString(2);
    default:  // dates and times as a field shows them
      return fieldValueText(v, tipo, escala);
  }
}

// Line order is fixed: primary key, unique key when there is one, blank line, title, blank line,
// fields, extras. acao is an output that the switch sets according to the kind of change.
QStringList MontaLinhasLog(const QList<TFieldDef>& campos, const TDeltaRecord& d, const QStringList& pk,
                           const QStringList& ixu, QString& acao, const QStringList& linhasExtras) {
  QStringList linhas;
  if (pk.isEmpty())
    linhas << QStringLiteral("Tabela não existe... Erro no processo de LOG");
  else
    linhas << linhaChave(campos, d, pk, QStringLiteral("Old PK:"), QStringLiteral(" -> New PK:"));
  if (!ixu.isEmpty())
    linhas << linhaChave(campos, d, ixu, QStringLiteral("Old UNQ_IXU:"), QStringLiteral(" -> New UNQ_IXU:"));

  switch (d.kind) {
    case TUpdateKind::ukInsert:
      acao = QStringLiteral("INCLUIU");
      linhas << QString() << QStringLiteral("---[ Registro Incluído ]---") << QString();
      for (int i = 0; i < campos.size(); ++i) {
        const QVariant v = valorEm(d.newValues, i);
        // Blank fields are skipped, so an insert lists what was filled in and not the whole
        // record.
        if (novoAtribuido(d, i) && !vazio(campos, i, v))
          linhas << campos[i].Name + u'=' + texto(campos, i, v);
      }
      break;
    case TUpdateKind::ukModify:
      acao = QStringLiteral("ALTEROU");
      linhas << QString() << QStringLiteral("---[ Campo(s) Alterado(s) ]---") << QString();
      for (int i = 0; i < campos.size(); ++i) {
        // The changed flag decides, not a comparison of values: a flagged field is listed even
        // when both texts come out equal.
        if (!alterado(d, i)) continue;
        const QVariant novo = valorEm(d.newValues, i);
        const QString antigo =
            campos[i].Name + QStringLiteral(" -> Old=") + texto(campos, i, valorEm(d.oldValues, i));
        // A field emptied by the change ends in "Apagou" instead of the blank text, for example
        // "FONE -> Old=123 -> New=Apagou".
        linhas << antigo + QStringLiteral(" -> New=") +
                      (vazio(campos, i, novo) ? QStringLiteral("Apagou") : texto(campos, i, novo));
      }
      break;
    case TUpdateKind::ukDelete:
      acao = QStringLiteral("EXCLUIU");
      linhas << QString() << QStringLiteral("---[ Registro Excluído ]---") << QString();
      for (int i = 0; i < campos.size(); ++i) {
        const QVariant v = valorEm(d.oldValues, i);
        // The old values are used because a delete has no new ones to show; blank fields are
        // skipped as in an insert.
        if (!vazio(campos, i, v)) linhas << campos[i].Name + u'=' + texto(campos, i, v);
      }
      break;
  }
  linhas << linhasExtras;
  return linhas;
}

// Each label is paired with a 1-based position in the decoded string, so position 1 reads p[0].
// Positions do not follow the row order everywhere: 25 has no row and 29 is printed before 28. A
// new row needs its own position, not its index in the table.
QStringList BlocoPermissoes(const QString& p, const QString& w) {
  static const struct {
    const char* rotulo;
    int posicao;
  } kItens[] = {
      {"Contas = ", 1},
      {"Compras = ", 2},
      {"Patrimônio = ", 3},
      {"Diário/Razão (KALO) = ", 4},
      {"Balanço = ", 5},
      {"Ensino = ", 6},
      {"LC 101 = ", 7},
      {"Home Page = ", 8},
      {"Orçamento = ", 9},
      {"Cadastro de Usuários = ", 10},
      {"Backup / Restore = ", 11},
      {"Abrir Novo Exercício = ", 12},
      {"Gerenciar Gerador de Relatórios = ", 13},
      {"Desbloquear Trava de Segurança (Diário Razão) = ", 14},
      {"PPA = ", 15},
      {"Mudar de Exercício com o Sistema em Execução = ", 16},
      {"Diário/Razão (TCE) = ", 17},
      {"Incorporação = ", 18},
      {"Tribunal de Contas = ", 19},
      {"Manutenção dos Relatórios do Portal da Transparência (WEB) = ", 20},
      {"Portal da Transparência Admin = ", 21},
      {"Assinar Documento Digitalmente = ", 22},
      {"Monitor de Usuários Conectados = ", 23},
      {"Terceiro Setor = ", 24},
      {"Sefaz - DFe = ", 26},
      {"Manifestar Documentos Fiscais Eletrônicos = ", 27},
      {"Bloquear Movimentação do Decreto Já Publicado = ", 29},
      {"Publicar Relatório no Controle Interno = ", 28},
  };
  QStringList r;
  r << QString()
    << QStringLiteral("----- Permissões de Módulos -> Início ") + w +
           QStringLiteral(" -----------------------");
  // A string shorter than a position leaves the label without a value, so with 20 characters the
  // rows from 21 on end after "= ".
  for (const auto& item : kItens)
    r << QString::fromUtf8(item.rotulo) +
             (item.posicao <= p.size() ? QString(p[item.posicao - 1]) : QString());
  r << QStringLiteral("----- Permissões de Módulos -> Fim ") + w + QStringLiteral(" -------------------")
    << QString();
  return r;
}

const std::function<QString(const QString&)>& DecodificadorPermissao() { return g_decodificador; }

// Replaces the decoder for all later log rows. Passing an empty function switches off all the
// extra lines of SENHA, the login lines included.
void DefineDecodificadorPermissao(std::function<QString(const QString&)> decodificador) {
  g_decodificador = std::move(decodificador);
}

namespace {
// Adds what the plain field lines cannot show for two tables. The comparisons are exact, so the
// table name must arrive trimmed and in upper case, as GravaLogAlteracao prepares it.
QStringList linhasExtras(TdmLog& log, const QString& tabela, const QList<TFieldDef>& campos,
                         const TDeltaRecord& d) {
  QStringList r;
  if (d.kind == TUpdateKind::ukDelete) return r;
  if (tabela == u"PERMISSAO") {
    const int i = indiceCampo(campos, QStringLiteral("Codigo"));
    if (i >= 0) {
      TFDQuery q(&log.Conexao(), TFDQuery::Kind::Plain);
      // The filter is requested with AND because the statement already has its WHERE.
      q.setSQL(QStringLiteral("SELECT LOGIN FROM SENHA WHERE CODIGO = :CODIGO ") +
               log.FiltraDB({}, QStringLiteral("AND")));
      q.ParamByName(QStringLiteral("CODIGO"))
          .setAsString(fieldValueText(valorEm(d.newValues, i), campos[i].DataType, 0));
      q.Open();
      if (!q.Eof()) r << QStringLiteral("Login = ") + q.Fields(0).AsString();
      q.Close();
    }
  } else if (tabela == u"SENHA" && g_decodificador) {
    const int perm = indiceCampo(campos, QStringLiteral("Permissao"));
    // Indexes campos with perm, so it may be called only after perm was found to be 0 or more.
    const auto decodifica = [&](const QVariant& v) {
      return g_decodificador(fieldValueText(v, campos[perm].DataType, 0));
    };
    if (d.kind == TUpdateKind::ukInsert) {
      if (perm >= 0) r << BlocoPermissoes(decodifica(valorEm(d.newValues, perm)), QStringLiteral("New"));
    } else {
      const int login = indiceCampo(campos, QStringLiteral("Login"));
      if (login >= 0) {
        r << QStringLiteral("Login -> Old = ") +
                 fieldValueText(valorEm(d.oldValues, login), campos[login].DataType, 0);
        // An unchanged login leaves the New side empty, whereas an unchanged permission string is
        // repeated in its New block.
        r << QStringLiteral("Login -> New = ") +
                 (alterado(d, login) ? fieldValueText(valorEm(d.newValues, login), campos[login].DataType, 0)
                                     : QString());
      }
      if (perm >= 0) {
        r << BlocoPermissoes(decodifica(valorEm(d.oldValues, perm)), QStringLiteral("Old"));
        // An untouched permission string is the same as before.
        const QVariant novo = alterado(d, perm) ? valorEm(d.newValues, perm) : valorEm(d.oldValues, perm);
        r << BlocoPermissoes(decodifica(novo), QStringLiteral("New"));
      }
    }
  }
  return r;
}
}  // namespace

void GravaLogAlteracao(TdmLog* log, const QString& Usuario, const QString& Tabela,
                       const QList<TFieldDef>& campos, const TDeltaRecord& alteracao) {
  // Normalized once, so that the key lookup, the extras and the stored row all use the same name.
  const QString tabela = Tabela.trimmed().toUpper();
  if (!log || log->logPorTriggers()) return;
  const QStringList pk = log->ChavePrimaria(tabela);
  const QStringList ixu = log->ChavesUnicasIXU(tabela);
  QString acao;
  // The extras are built first, as an argument, and may query the database. acao is filled by this
  // call, so InsereLog has to come after it.
  const QStringList linhas =
      MontaLinhasLog(campos, alteracao, pk, ixu, acao, linhasExtras(*log, tabela, campos, alteracao));
  const QVariant cpf = log->getUsuarioCPF(Usuario, QString());
  // The user name is cut to 255 characters.
  log->InsereLog(Usuario.trimmed().left(255), cpf, acao, tabela,
                 linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

int AplicaAlteracoesComLog(TClientDataSet& cds, int maxErrors, TdmLog* log, const QString& Usuario,
                           const QString& Tabela) {
  TDataSetProvider* provedor = cds.Provider();
  // Without a provider, dataset or connection there is no transaction to share, so the changes are
  // applied with no log rows.
  if (!provedor || !provedor->DataSet() || !provedor->DataSet()->Connection())
    return cds.ApplyUpdates(maxErrors);
  TFDConnection& conexao = *provedor->DataSet()->Connection();
  // Copied before applying, because applied changes leave the change log and their old and new
  // values could not be read afterwards.
  const QVector<TDeltaRecord> antes = cds.Delta();
  if (antes.isEmpty()) return 0;
  QList<TFieldDef> campos;
  for (int i = 0; i < cds.FieldCount(); ++i) campos << cds.Fields(i).Def();
  // Taken before the first change is applied, as the catch block below needs the untouched pending
  // state.
  const QByteArray copia = cds.SaveToXml();

  // The provider tells a failed change only through the reconcile event,
  // without saying which one. The event answers "skip" to the provider, so
  // the failed changes stay pending and the applied ones are exactly those
  // that left the change log; the actions the window asked for are then
  // carried out here, in the same order.
  auto original = cds.OnReconcileError;
  QList<TReconcileAction> pedidos;
  bool abortou = false;
  cds.OnReconcileError = [&](TClientDataSet& ds, const EDatabaseError& e, TUpdateKind k,
                             TReconcileAction& a) {
    TReconcileAction desejada = TReconcileAction::raSkip;
    if (!abortou && original) original(ds, e, k, desejada);
    if (abortou) desejada = TReconcileAction::raSkip;
    // After an abort the original handler is not called again; later failures are recorded as
    // skip, so that pedidos still has one entry per reported failure.
    if (desejada == TReconcileAction::raAbort) abortou = true;
    pedidos << desejada;
    a = TReconcileAction::raSkip;
  };
  // The temporary handler captures locals by reference. Restoring the original in a destructor
  // covers the early return and exceptions too, so the dataset never keeps a handler that points
  // to dead variables.
  struct Restaura {
    TClientDataSet& cds;
    std::function<void(TClientDataSet&, const EDatabaseError&, TUpdateKind, TReconcileAction&)> evento;
    ~Restaura() { cds.OnReconcileError = evento; }
  } restaura{cds, original};

  // The log module may write on a connection of its own: then the changes
  // and their log rows are two transactions that end as one, so a failure
  // of either leaves neither, and the next try writes each once.
  TFDConnection* conexaoLog = log ? &log->Conexao() : nullptr;
  // With a shared connection the log rows belong to the transaction of the changes, and a second
  // guard is not opened.
  if (conexaoLog == &conexao) conexaoLog = nullptr;

  int erros = 0;
  QList<quint64> falhas;
  try {
    // Both guards are locals of the try block, so an exception destroys them before the catch body
    // reloads the dataset.
    TFDTransactionGuard guarda(conexao);
    std::optional<TFDTransactionGuard> guardaLog;
    if (conexaoLog) {
      if (!conexaoLog->Connected()) conexaoLog->Open();
      guardaLog.emplace(*conexaoLog);
    }
    erros = cds.ApplyUpdates(maxErrors);
    // A negative maxErrors means no limit. With 0, a single failure undoes everything and returns
    // 1; with 2, two failures still go on to the log and the commit. No log row has been written
    // at this point.
    if (maxErrors >= 0 && erros > maxErrors) {
      if (guardaLog) guardaLog->Rollback();
      guarda.Rollback();
      return erros;
    }
    QSet<quint64> pendentes;
    for (const TDeltaRecord& d : cds.Delta()) pendentes.insert(d.id);
    // With changes 1, 2 and 3, of which 2 is still pending, rows are written for 1 and 3 and
    // falhas becomes [2]. falhas follows the order of the change log and pedidos that of the
    // events, which is what lets them be paired by index below.
    for (const TDeltaRecord& d : antes) {
      if (pendentes.contains(d.id))
        falhas << d.id;
      else
        GravaLogAlteracao(log, Usuario, Tabela, campos, d);
    }
    if (guardaLog)
      guarda.CommitWith(*guardaLog);
    else
      guarda.Commit();
  } catch (...) {
    // Nothing of this application stayed in the database: the dataset gets
    // its pending changes back.
    cds.LoadFromXml(copia);
    throw;
  }
  // Runs after the commit, so the dataset is settled against data already stored. An abort leaves
  // its own change and all later failures pending; a skip leaves just its own.
  for (int k = 0; k < falhas.size() && k < pedidos.size(); ++k) {
    const TReconcileAction a = pedidos[k];
    if (a == TReconcileAction::raAbort) break;
    if (a == TReconcileAction::raMerge)
      cds.resolveDelta(falhas[k], true);
    else if (a == TReconcileAction::raCancel || a == TReconcileAction::raRefresh)
      cds.resolveDelta(falhas[k], false);
  }
  // Counts the failures of the application, including those just cancelled or merged.
  return erros;
}
