// The run driver of the current SIGA generator: the error log, the output
// folder, the pre-checks of the data and the writers in the court's order.
#include "siga/generators/uDmGeraArquivoTXT2025.h"

#include "core/data/Tdm.h"
#include "core/data/TdmLog.h"
#include "core/services/AppException.h"
#include "core/services/EConvertError.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/Mensagens.h"
#include "siga/generators/SigaOrdem.h"
#include "siga/engine/funcoes_tce.h"

#include <QDir>

namespace siga::ordem {

std::span<const Passo> Passos() {
  static const Passo passos[] = {
#include "siga/generators/SigaOrdem.inc"
  };
  return passos;
}

}  // namespace siga::ordem

namespace {

using siga::ordem::Grupo;
using siga::ordem::Passo;
using siga::ordem::Tipo;

bool grupoMarcado(const TDmGeraArquivoTXT2025& d, Grupo g) {
  switch (g) {
    case Grupo::CheckBAS:
      return d._CheckBAS;
    case Grupo::CheckPRO:
      return d._CheckPRO;
    case Grupo::CheckORC:
      return d._CheckORC;
    case Grupo::CkConsumo:
      return d._CkConsumo;
    case Grupo::CkConsolidado:
      return d._CkConsolidado;
    case Grupo::CkLicit:
      return d._CkLicit;
    case Grupo::CkContratos:
      return d._CkContratos;
    case Grupo::CkConv:
      return d._CkConv;
    case Grupo::CheckMEN:
      return d._CheckMEN;
  }
  return false;
}

// Families written in numbered parts (the appropriations from 4901 rows).
bool emPartes(const QString& arquivo) {
  for (const char* f : {"ContaCont.txt", "RecArrec.txt", "Empenho.txt", "Dotacao.txt"})
    if (arquivo.compare(QLatin1String(f), Qt::CaseInsensitive) == 0) return true;
  return false;
}

const QString kMsgSequencial = QStringLiteral(
    "Defina os Códigos Sequênciais para as Contas Correntes \rPara isso Utilize o Menu Utilitários:\r"
    "   >> Código Sequencial das Contas Correntes");

}  // namespace

bool TDmGeraArquivoTXT2025::preCheckContasBancarias(bool somenteEntidades) {
  TFDQuery q(&dm_.Conexao);
  q.setSQL(
      QStringLiteral(
          "SELECT D.EMPRESA, COUNT(D.CONTA) AS QTDE FROM DESCON D INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
          "D.EMPRESA WHERE  D.data_encerra IS NULL  AND D.sequencial IS NULL  AND D.BALCO_TCE NOT LIKE "
          "'111110100%' ") +
      (somenteEntidades ? FiltroMensalEntidade : QString()) + QStringLiteral(" GROUP BY 1"));
  bindRunParams(q);
  q.Open();
  if (!q.Eof() && q.FieldByName(QStringLiteral("QTDE")).AsInteger() > 0) {
    Avisa(QStringLiteral("Entidade: ") + q.FieldByName(QStringLiteral("EMPRESA")).AsString() + u'\r' +
              kMsgSequencial,
          perfil_.IconeSequencial);
    return false;
  }
  return true;
}

bool TDmGeraArquivoTXT2025::preChecksMensais() {
  if (!preCheckContasBancarias(true)) return false;

  // Payments of the month without their commitment allocation.
  {
    TFDQuery q(&dm_.Conexao);
    q.setSQL(QStringLiteral("SELECT ORDPAG.EMPRESA, EXTRACT(MONTH FROM ORDPAG.DATAE) AS MES, "
                            "CAST(LIST(ORDPAG.ORDPG, ' - ') AS VARCHAR(1024)) AS ORDPG, "
                            "CAST(LIST(ORDPAG.ORDPGSEQ, ' - ') AS VARCHAR(1024)) AS ORDPGSEQ "
                            "FROM ORDPAG LEFT JOIN RATEIO_PAGAMENTO R ON R.ORDPG = ORDPAG.ORDPG "
                            "LEFT JOIN TABEMPRESA ENT ON ENT.EMPRESA = ORDPAG.EMPRESA "
                            "WHERE R.ID IS NULL AND ORDPAG.COMP = 'S' ") +
             FiltroMensalEntidade +
             QStringLiteral(" AND ORDPAG.DTPAG BETWEEN :DTINI AND :DTFIM GROUP BY 1, 2 ORDER BY 1"));
    bindRunParams(q);
    q.Open();
    if (!q.Eof()) {
      QString texto = QStringLiteral("Foram encontrados alguns pagamentos sem especificação do empenho!");
      for (; !q.Eof(); q.Next()) {
        texto += QStringLiteral("\n\nMês: ") + q.FieldByName(QStringLiteral("MES")).AsString() +
                 QStringLiteral("\nEmpresa: ") + q.FieldByName(QStringLiteral("EMPRESA")).AsString() +
                 QStringLiteral("\nLista de Ordens de Pagamento: ") +
                 q.FieldByName(QStringLiteral("ORDPGSEQ")).AsString() +
                 QStringLiteral(
                     "\nPossível Solução: Entre no módulo contas, no menu \"Conta Corrente\" - \"8-Ordem de "
                     "pagamento\" - \"8-Efetuar Rateio dos cheques p/ empenhos\"\n\n");
      }
      janela_.mostraListaErros(QString(), QString(), texto, 0);
      return false;
    }
  }

  // Payments whose allocation is out of date.
  {
    TFDQuery q(&dm_.Conexao);
    q.setSQL(QStringLiteral("SELECT DISTINCT A.EMPRESA, EXTRACT(MONTH FROM A.DATAE) AS MES FROM ORDPAG A "
                            "INNER JOIN RATEIO_PAGAMENTO B ON B.ORDPG = A.ORDPG "
                            "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
                            "WHERE A.COMP = 'S' AND A.ORDPGSEQ <> B.ORDPGSEQ ") +
             FiltroMensalEntidade + QStringLiteral(" AND A.DTPAG BETWEEN :DTINI AND :DTFIM"));
    bindRunParams(q);
    q.Open();
    if (!q.Eof()) {
      // With a caption of its own the box says in its caption that the run stopped.
      const char* titulo = perfil_.TituloDesatualizados;
      Avisa(QStringLiteral("Foram encontrados alguns pagamentos desatualizados!\rEmpresa: ") +
                q.FieldByName(QStringLiteral("EMPRESA")).AsString() + QStringLiteral(" e Mês: ") +
                q.FieldByName(QStringLiteral("MES")).AsString() +
                QStringLiteral(
                    "\rEntre no módulo contas, no menu \"Conta Corrente\" - \"6-Ordem de pagamento\" - "
                    "\"8-Efetuar Rateio dos cheques p/ empenhos\"") +
                (titulo ? QString() : QStringLiteral("Geração Interrompida!!!")),
            perfil_.IconeDesatualizados, titulo);
      return false;
    }
  }

  // The reconciliation sequences of the month: only a warning, and with
  // some profiles only when a reconciliation file is ticked.
  if (!perfil_.AvisoConciliacaoSeMarcado || janela_.arquivoMarcado(QStringLiteral("CONCILIA.TXT")) ||
      janela_.arquivoMarcado(QStringLiteral("REGULARIZA.TXT"))) {
    TFDQuery q(&dm_.Conexao);
    q.setSQL(QStringLiteral("SELECT CS.* FROM CONCILIACAO_RJ CS INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
                            "CS.EMPRESA WHERE CS.DATAREF >= :DTINI AND CS.DATAREF <= :DTFIM ") +
             FiltroMensalEntidade);
    bindRunParams(q);
    q.Open();
    if (q.Eof())
      Avisa(QStringLiteral("É necessário gerar as sequências de Conciliação e Regularização.\r"
                           "Menu Lateral Módulo Contas >> Conciliação"),
            perfil_.IconeConciliacao, perfil_.TituloConciliacao);
  }
  return true;
}

QStringList TDmGeraArquivoTXT2025::ArquivosDaGeracao() const {
  QStringList nomes;
  for (const Passo& p : roteiro_) {
    if (!grupoMarcado(*this, p.grupo) || !passoDoExercicio(p)) continue;
    const QString arquivo = QString::fromLatin1(p.arquivo);
    const QString lista = NomeChecklist(arquivo);
    if (!perfil_.Checklist().contains(lista, Qt::CaseInsensitive) || !janela_.arquivoMarcado(lista)) continue;
    if (!nomes.contains(arquivo, Qt::CaseInsensitive)) nomes << arquivo;
    if (emPartes(arquivo)) nomes << NomeDasPartes(arquivo);
  }
  return nomes;
}

bool TDmGeraArquivoTXT2025::passoDoExercicio(const Passo& p) const {
  // The unpaid commitments are reported in December only.
  if (p.linha == 94 && _Cbomes.left(2) != u"12") return false;
  for (const TSigaPortao& g : perfil_.Portoes)
    if (g.linha == p.linha && _Mexer.trimmed().toInt() >= g.anteriorA) return false;
  return true;
}

void TDmGeraArquivoTXT2025::alinhaFonteTCE() {
  // A month closed or already sent to the court keeps its data as sent.
  {
    TFDQuery q(&dm_.Conexao);
    q.setSQL(
        QStringLiteral("SELECT EXTRACT(MONTH FROM TRAVADIARIO) FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    bindRunParams(q);
    q.Open();
    const int travado = (q.Eof() || q.Fields(0).IsNull()) ? 0 : q.Fields(0).AsInteger();
    if (travado != 0 && travado >= _mes.toInt()) return;
  }
  TFDTransactionGuard transacao(dm_.Conexao);
  QStringList alteradas;
  {
    TFDQuery q(&dm_.Conexao);
    q.setSQL(QStringLiteral("SELECT FONCODIGO, FONCODIGOTCE FROM FONCODIGO WHERE FONCODIGOTCE <> FONCODIGO"));
    for (q.Open(); !q.Eof(); q.Next())
      alteradas << QStringLiteral("FONCODIGO %1: FONCODIGOTCE de %2 para %1")
                       .arg(q.Fields(0).AsString().trimmed(), q.Fields(1).AsString().trimmed());
  }
  if (alteradas.isEmpty()) return;
  dm_.Conexao.ExecSQL(
      QStringLiteral("update FONCODIGO set FONCODIGOTCE = FONCODIGO where FONCODIGOTCE <> FONCODIGO"));
  // The change is the program's own, before the user asked for anything:
  // the change log says what it was and who ran it.
  if (TdmLog* log = dm_.Log ? dm_.Log : dmLog)
    log->InsereLog(
        log->UsuarioAtivo(), log->UsuarioCPF(), QStringLiteral("ALTEROU"), QStringLiteral("FONCODIGO"),
        QStringLiteral("Geração do SIGA: código TCE das fontes de recurso igualado ao código\r\n") +
            alteradas.join(QStringLiteral("\r\n")));
  transacao.Commit();
}

bool TDmGeraArquivoTXT2025::btnGeraArquivo_Click() {
  interrompida_ = false;
  avisouCancelamento_ = false;
  ArquivosNaoDisponiveis.clear();
  ArquivosComFalha.clear();
  if (perfil_.AlinhaFonteTCE) alinhaFonteTCE();
  preparaLogErros();
  // Each run starts without entity filters: a group sets its own, and the
  // groups that set none never read the previous run's.
  FiltroMensalEntidade.clear();
  FiltroOrcEntidade.clear();
  _VarUnidade = _edUnidade;
  _PathTXT = _edCaminho;
  if (!_PathTXT.isEmpty() && !_PathTXT.endsWith(u'/') && !_PathTXT.endsWith(u'\\')) _PathTXT += u'/';
  if (_CkPastas) {
    const QString ent = _PathTXT + QStringLiteral("ENT") +
                        funcoes_tce::FormataCampo(QStringLiteral("N"), _edEmpresa, 3) + u'/';
    QDir().mkdir(ent);
    const QString mes = ent + dm_.DMExercicio + _Cbomes.left(2) + u'/';
    QDir().mkdir(mes);
    _PathTXT = mes;
  }
  if (!QDir(_PathTXT).exists()) throw EDatabaseError(QStringLiteral("Caminho Inválido!\r%1").arg(_PathTXT));
  const bool prefeitura = _Tipo_Entidade.trimmed() == u"1";
  const QString filtroMensal = prefeitura ? QStringLiteral(" AND (ENT.CODAUDESP = :UNIDADE_FILTRO) ")
                                          : QStringLiteral(" AND (ENT.EMPRESA = :EMPRESA_FILTRO) ");
  const QString filtroOrc =
      prefeitura ? QString() : QStringLiteral(" WHERE (ENT.CODAUDESP = :UNIDADE_FILTRO) ");

  // The bank-account check of the basic group stops the whole run before
  // its first file: it comes before the folder is touched.
  if (_CheckBAS) {
    if (perfil_.FiltroMensalNoBAS) FiltroMensalEntidade = filtroMensal;
    if (!preCheckContasBancarias(false)) {
      interrompida_ = true;
      salvaLogErros();
      return false;
    }
  }

  // The folder never mixes two runs: the files of the layouts this run
  // writes go first, numbered parts of an earlier, longer run included.
  // What cannot be removed is told before anything is written.
  const QStringList presos = RemoveArquivosAnteriores(_PathTXT, ArquivosDaGeracao());
  if (!presos.isEmpty()) {
    salvaLogErros();
    throw EDatabaseError(QStringLiteral("Não foi possível remover os arquivos da geração anterior:\r") +
                         presos.join(u'\r') +
                         QStringLiteral("\r\rFeche os programas que os utilizam e gere novamente. "
                                        "Nenhum arquivo foi gerado."));
  }

  janela_.mostraProgresso();
  bombeiaEventos(true);
  CarregaFiltroBalcoDescon(_VarUnidade);

  bool ok = true;
  try {
    Grupo atual = Grupo::CheckBAS;
    bool primeiro = true, pular = false;
    for (const Passo& p : roteiro_) {
      if (primeiro || p.grupo != atual) {
        primeiro = false;
        atual = p.grupo;
        pular = !grupoMarcado(*this, atual);
        if (pular) continue;
        // The group's filters and pre-checks.
        switch (atual) {
          case Grupo::CheckBAS:
            if (perfil_.FiltroMensalNoBAS) FiltroMensalEntidade = filtroMensal;
            break;
          case Grupo::CheckORC:
          case Grupo::CkConsumo:
            FiltroOrcEntidade = filtroOrc;
            break;
          case Grupo::CkLicit:
          case Grupo::CkContratos:
          case Grupo::CkConv:
            FiltroMensalEntidade = filtroMensal;
            break;
          case Grupo::CheckMEN:
            FiltroMensalEntidade = filtroMensal;
            FiltroOrcEntidade = filtroOrc;
            if (!preChecksMensais()) {
              interrompida_ = true;
              pular = true;
            }
            break;
          default:
            break;
        }
      }
      if (pular || !passoDoExercicio(p)) continue;
      const QString arquivo = QString::fromLatin1(p.arquivo);
      if (AoPasso) AoPasso(p.linha, false);
      ExecutaEscritor(arquivo, [&] {
        switch (p.tipo) {
          case Tipo::Escritor:
            if (p.escritor)
              (this->*p.escritor)();
            else
              p.escritorAnterior(*this);
            break;
          case Tipo::Vazio:
            GeraArquivoVazio(arquivo);
            break;
          case Tipo::NaoDisponivel:
            GeraNaoDisponivel(arquivo);
            break;
        }
      });
      if (AoPasso) AoPasso(p.linha, true);
      if (GeracaoCancelada) {
        // A stop pressed while a file was being written ends the run here:
        // the user is told once, whichever moment the stop came in.
        AvisaCancelamento();
        interrompida_ = true;
        ok = false;
        break;
      }
    }
  } catch (...) {
    salvaLogErros();
    throw;
  }
  salvaLogErros();
  return ok && !interrompida_;
}

void TDmGeraArquivoTXT2025::ExecutaEscritor(const QString& arquivo, const std::function<void()>& escritor) {
  linhaLista_ = -1;  // no row of this writer yet
  try {
    escritor();
  } catch (const EDatabaseError& e) {
    registraFalha(arquivo, e.Message());
    // A folder that takes no file or an attachment that is gone fails every
    // later writer too: the run ends here (the handler then reconnects).
    if (dynamic_cast<const EArquivoSiga*>(&e) || ClassificaExcecao(e).ConexaoPerdida) throw;
  } catch (const EConvertError& e) {
    registraFalha(arquivo, e.message());
  } catch (const std::exception& e) {
    registraFalha(arquivo, QString::fromUtf8(e.what()));
  }
}

void TDmGeraArquivoTXT2025::registraFalha(const QString& arquivo, const QString& mensagem) {
  descartaArquivo();
  sqlAux.Close();
  sqlAux2.Close();
  // The row of the file (or part) under way; a writer that failed before
  // its first file gets one of its own.
  if (linhaLista_ < 0) linhaLista_ = janela_.adicionaArquivo(arquivo, PegaTitulo(arquivo));
  janela_.atualizaArquivo(linhaLista_, 0, {}, {}, ISigaJanela::ComErros, QStringLiteral("COM ERROS!"));
  janela_.avancaTodos();
  ArquivosComFalha << arquivo;
  // ERRO holds 256 characters; the whole text goes with the solution.
  QString solucao = QStringLiteral(
      "O ARQUIVO NÃO FOI GERADO. CORRIJA OS DADOS OU A ESTRUTURA DA BASE INDICADOS NO ERRO E GERE O "
      "ARQUIVO NOVAMENTE.");
  if (mensagem.size() > 256) solucao += QStringLiteral("\rMENSAGEM COMPLETA: ") + mensagem;
  GravaErro(Maiusculo(arquivo), 0, QStringLiteral("ERRO NA GERAÇÃO DO ARQUIVO"),
            QStringLiteral("(ARQUIVO: %1)").arg(arquivo), mensagem.left(256), solucao);
}

void TDmGeraArquivoTXT2025::btnImportar_Click() {
  QString texto = QStringLiteral(
                      "====================== ARQUIVOS ENCONTRADOS NO DIRETORIO  "
                      "========================================\n====================== ") +
                  _PathTXT + u'\n' + QString(98, u'=') + QStringLiteral("\n\n");
  const QDir dir(_PathTXT);
  for (const QFileInfo& f : dir.entryInfoList(QDir::Files, QDir::NoSort)) {
    if (f.suffix().compare(QStringLiteral("txt"), Qt::CaseInsensitive) != 0) continue;
    texto += f.fileName().rightJustified(20, u' ') + u'|' + PegaTitulo(f.fileName()) + u'\n' +
             QString(98, u'-') + u'\n';
  }
  janela_.mostraListaErros(QStringLiteral("Relação de Arquivos para Importar"),
                           QStringLiteral("SEQUENCIA DE ARQUIVOS PARA IMPORTAR NO SIGA"), texto, 2);
}
