/*
 * Writes the text files of a SIGA run and keeps the window's list in step. geraLayout sets
 * NomeArquivoTXT, announces status "0", which opens the file, and turns the query's rows into
 * records; these pass through buffer_ to arquivo_, and a closing status updates the list row.
 * NomeArquivoTXT, ContReg and _Status_TXT are shared between the steps, so the name must be set
 * before a status is announced. The trailer comes last because writing it also closes the file.
 */
#include "siga/engine/SigaMotor.h"

#include <QFileInfo>
#include <QLocale>

#include "core/data/Tdm.h"
#include "core/data/Win1252.h"
#include "core/services/AppException.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/Mensagens.h"
#include "siga/engine/funcoes_tce.h"

using namespace funcoes_tce;

namespace {

// Records are kept in memory up to this size and then written out.
constexpr qsizetype kBufferArquivo = 256 * 1024;
// Window events are pumped at most this often inside a file.
constexpr qint64 kIntervaloEventos = 100;

bool comecaCom(const QString& s, const char* prefixo) {
  return s.startsWith(QString::fromLatin1(prefixo), Qt::CaseInsensitive);
}

}  // namespace

TSigaMotor::TSigaMotor(Tdm& dados, ISigaJanela& janela, const TSigaPerfil& perfil, QObject* owner)
    : QObject(owner), TSigaContexto(dados, janela, perfil), sqlAux(&dados.Conexao, TFDQuery::Kind::Plain) {
  sqlAux.Name = QStringLiteral("sqlAux");
  cdsXML_Erros.Name = QStringLiteral("cdsXML_Erros");
}

TSigaMotor::~TSigaMotor() { descartaArquivo(); }

QString TSigaMotor::PegaTitulo(const QString& arquivo) const {
  return perfil_.Titulo ? perfil_.Titulo(arquivo) : QString();
}

// The underscore belongs to each prefix: "Empenho_3.txt" gives "EMPENHO.TXT" by its prefix, while
// "Empenho.txt" is merely raised to upper case.
QString TSigaMotor::NomeChecklist(const QString& arquivo) {
  if (comecaCom(arquivo, "RECARREC_")) return QStringLiteral("RECARREC.TXT");
  if (comecaCom(arquivo, "CONTACONT_")) return QStringLiteral("CONTACONT.TXT");
  if (comecaCom(arquivo, "EMPENHO_")) return QStringLiteral("EMPENHO.TXT");
  if (comecaCom(arquivo, "DOTACAO_")) return QStringLiteral("DOTACAO.TXT");
  return MaiusculasAZ(arquivo);
}

QString TSigaMotor::NomeBaseCabecalho(const QString& arquivo) {
  QString base = arquivo;
  if (comecaCom(arquivo, "RECARREC_"))
    base = QStringLiteral("RecArrec.txt");
  else if (comecaCom(arquivo, "CONTACONT_"))
    base = QStringLiteral("ContaCont.txt");
  else if (comecaCom(arquivo, "EMPENHO_"))
    base = QStringLiteral("Empenho.txt");
  else if (arquivo.compare(QStringLiteral("PagEmp2_OR.txt"), Qt::CaseInsensitive) == 0 ||
           arquivo.compare(QStringLiteral("PagEmp2_RP.txt"), Qt::CaseInsensitive) == 0)
    base = QStringLiteral("PagEmp2.txt");
  // Cuts four characters without looking at them, so the name must end in a three-letter extension
  // such as ".txt".
  return base.left(base.size() - 4);
}

// ---------------------------------------------------------------- per-file protocol

bool TSigaMotor::ArquivoMarcado() const {
  const QString nome = NomeChecklist(NomeArquivoTXT);
  return perfil_.Checklist().contains(nome, Qt::CaseInsensitive) && janela_.arquivoMarcado(nome);
}

bool TSigaMotor::ArquivoExcluido(const QString&) const { return false; }

void TSigaMotor::bombeiaEventos(bool agora) {
  // The interval runs from the end of the previous pumping, since the timer restarts after the
  // events are handled.
  if (!agora && bombeio_.isValid() && bombeio_.elapsed() < kIntervaloEventos) return;
  janela_.processaEventos();
  bombeio_.restart();
}

// Status "0" begins the current file; "1" ends it, "2" ends it with errors and "3" without data.
// False tells the caller to stop, because the run is cancelled or the file is not ticked.
// Cancellation is tested again after pumping, as the stop may arrive among those events.
bool TSigaMotor::AtualizaStatusArquivo(const QString& status) {
  const QString titulo = PegaTitulo(NomeArquivoTXT);
  janela_.setStatus(titulo);
  if (GeracaoCancelada || !ArquivoMarcado()) return false;
  if (status == u"0") {
    linhaLista_ = janela_.adicionaArquivo(NomeArquivoTXT, titulo);
    bombeiaEventos(true);
    AbreArquivoTXT();
  } else if (status == u"1" || status == u"2") {
    const QString caminho = _PathTXT + NomeArquivoTXT;
    QFileInfo fi(caminho);
    // A part of a family waits for the family's end under its temporary name.
    const double kb = arquivo_.Pendente(caminho) ? static_cast<double>(arquivo_.TamanhoConcluido()) / 1024.0
                      : fi.exists()              ? static_cast<double>(fi.size()) / 1024.0
                                                 : 1.0;
    // ContReg includes header and trailer, so an enveloped file with three details shows 5. A size
    // of 1536 bytes shows as "1,50 Kb".
    janela_.atualizaArquivo(
        linhaLista_, ContReg, Agora().date().toString(QStringLiteral("dd/MM/yyyy")),
        QLocale(QLocale::Portuguese, QLocale::Brazil).toString(kb, 'f', 2) + QStringLiteral(" Kb"),
        status == u"2" ? ISigaJanela::ComErros : ISigaJanela::Gerado,
        status == u"2" ? QStringLiteral("COM ERROS!") : QString());
  } else if (status == u"3") {
    janela_.atualizaArquivo(linhaLista_, 0, {}, {}, ISigaJanela::SemDados, {});
    if (_ChCheio) janela_.removeArquivo(linhaLista_);
  }
  // The overall bar counts files: it moves when a file ends, not when it begins.
  if (status != u"0" && !comecaCom(NomeArquivoTXT, "RECARREC_") && !comecaCom(NomeArquivoTXT, "CONTACONT_") &&
      !comecaCom(NomeArquivoTXT, "EMPENHO_") && !comecaCom(NomeArquivoTXT, "DOTACAO_"))
    janela_.avancaTodos();
  bombeiaEventos(true);
  if (GeracaoCancelada) {
    // A file begun just before the stop stays out of the folder.
    if (status == u"0") descartaArquivo();
    AvisaCancelamento();
    return false;
  }
  return true;
}

void TSigaMotor::AbreArquivoTXT() {
  _Status_TXT = QStringLiteral("1");
  descartaArquivo();
  arquivo_.Abre(_PathTXT + NomeArquivoTXT);
  // The buffer keeps its memory from file to file: the parts of a family
  // and the blocks of a large file are written without allocating again.
  buffer_.resize(0);
  // gravaBytes flushes only after the line that reaches 256 KiB, so the extra 64 KiB lets that
  // line run over without the buffer growing.
  buffer_.reserve(kBufferArquivo + kBufferArquivo / 4);
  ContReg = 0;
}

void TSigaMotor::gravaBytes(const QString& linha) {
  Win1252::appendFromUnicode(buffer_, linha);
  buffer_ += "\r\n";
  if (buffer_.size() >= kBufferArquivo) {
    arquivo_.Grava(buffer_);
    buffer_.resize(0);
  }
}

// The file takes its name only when complete; an error leaves the previous
// file of that name as it was.
void TSigaMotor::fechaArquivo() {
  if (!arquivo_.Aberto()) return;
  arquivo_.Grava(buffer_);
  buffer_.resize(0);
  arquivo_.Conclui();
}

// A file cut short by an error must not stay behind looking complete.
void TSigaMotor::descartaArquivo() {
  buffer_.resize(0);
  arquivo_.Descarta();
}

void TSigaMotor::ArquivoSemDados() {
  _Status_TXT = QStringLiteral("3");
  if (perfil_.ArquivoVazio == TSigaArquivoVazio::Apaga ||
      (perfil_.ArquivoVazio == TSigaArquivoVazio::ApagaSeMarcado && _DeletaArqEmBranco)) {
    descartaArquivo();
    // Dropping the open file leaves a finished one of the same name in place; without this
    // removal, old data would stay in the folder.
    QFile::remove(_PathTXT + NomeArquivoTXT);
  } else {
    fechaArquivo();
  }
}

// The fixed widths add up to 162 characters (1+15+10+8+4+10+4+100+10). The clock is read once so
// that date and time cannot fall on different sides of midnight.
void TSigaMotor::GravaCabecalho() {
  const QDateTime agora = Agora();
  QString r;
  r += u'0';
  r += BrancosDireita(15, NomeBaseCabecalho(NomeArquivoTXT));
  r += agora.date().toString(QStringLiteral("dd/MM/yyyy"));
  r += agora.time().toString(QStringLiteral("hh:mm:ss"));
  r += NumeroBrancosEsquerda(QStringLiteral("1"), 4);
  r += BrancosDireita(10, QStringLiteral("SIGA"));
  r += NumeroBrancosEsquerda(_edUnidade, 4);
  r += BrancosDireita(100, LimpaTextoTCE(SemCaracteresDeControle(_LblNome)));
  r += NumeroBrancosEsquerda(QStringLiteral("1"), 10);
  gravaBytes(r);
  ContReg = 1;
}

void TSigaMotor::GravaDetalhe(const QString& registro) { gravaBytes(registro); }

// The trailer counts itself: after a header and three details ContReg goes from 4 to 5, written as
// "9", nine blanks and "5".
void TSigaMotor::GravaRodape() {
  ++ContReg;
  gravaBytes(u'9' + NumeroBrancosEsquerda(QString::number(ContReg), 10));
  fechaArquivo();
}

void TSigaMotor::AbreConsulta(TFDQuery& query, const QString& sql) {
  // The statement is logged before it runs, so one that fails to open is already in the log.
  // Passing the three values in a single arg call keeps a "%1" inside the SQL from being taken for
  // a placeholder.
  janela_.registraSql(QStringLiteral("--********** %1 (%2) **********\n \n%3\n \n \n ")
                          .arg(NomeArquivoTXT.toUpper(), PegaTitulo(NomeArquivoTXT), sql));
  query.Close();
  query.setSQL(sql);
  bindRunParams(query);
  query.Open();
}

// Only the number of digits decides: 14 choose cnpj, and anything else, an empty document
// included, chooses cpf.
QString TSigaMotor::EscolheCPFCNPJ(const QString& documento, const QString& cpf, const QString& cnpj) {
  return ExtraiDigitos(documento).size() == 14 ? cnpj : cpf;
}

void TSigaMotor::Avisa(const QString& texto, TMsgDlgType tipo, const char* titulo) {
  TMessageRequest r = MontaPedidoMensagem(texto, tipo, mbOK);
  if (titulo) r.Caption = QString::fromUtf8(titulo);
  messageService().Show(r);
}

void TSigaMotor::AvisaCancelamento() {
  if (avisouCancelamento_) return;
  avisouCancelamento_ = true;
  Avisa(QStringLiteral("Operação Cancelada!!"), TMsgDlgType::mtInformation, perfil_.TituloCancelamento);
}

// ---------------------------------------------------------------- writers

void TSigaMotor::GeraArquivoVazio(const QString& arquivo) {
  NomeArquivoTXT = arquivo;
  if (!AtualizaStatusArquivo(QStringLiteral("0"))) return;
  ArquivoSemDados();
  AtualizaStatusArquivo(_Status_TXT);
}

void TSigaMotor::GeraNaoDisponivel(const QString& arquivo) {
  NomeArquivoTXT = arquivo;
  if (GeracaoCancelada || !ArquivoMarcado()) return;
  const int linha = janela_.adicionaArquivo(arquivo, PegaTitulo(arquivo));
  janela_.atualizaArquivo(linha, 0, {}, {}, ISigaJanela::NaoDisponivel, QStringLiteral("não disponível"));
  ArquivosNaoDisponiveis << arquivo;
  GravaErro(
      arquivo, 0, QStringLiteral("Arquivo não disponível"), arquivo,
      QStringLiteral("Esta versão do sistema não gera o arquivo ") + arquivo,
      QStringLiteral("Desmarque o arquivo ou gere-o por outra versão do sistema antes de enviar a remessa."));
  janela_.avancaTodos();
}

// Takes the layout by value, so the variant adjusts a copy instead of the caller's object.
TSigaLayout TSigaMotor::LayoutDoPerfil(TSigaLayout layout) const {
  if (const TSigaVariante* v = perfil().Variante(layout.Arquivo)) v->ajusta(layout, *this);
  return layout;
}

void TSigaMotor::GeraLayout(const TSigaLayout& layout) {
  if (perfil().Variante(layout.Arquivo))
    geraLayout(LayoutDoPerfil(layout));
  else
    geraLayout(layout);
}

// A positive RegistrosPorParte makes the layout a family: 5 rows at 2 per part give parts 1 and 2
// with two details and part 3 with one. A single file announces status "0" before the query, a
// part only when it has a row to write.
void TSigaMotor::geraLayout(const TSigaLayout& layout) {
  const bool emPartes = layout.RegistrosPorParte > 0;
  const QString base = layout.Arquivo.left(layout.Arquivo.size() - 4);
  NomeArquivoTXT = layout.Arquivo;
  if (!emPartes) {
    if (ArquivoExcluido(NomeArquivoTXT) || !AtualizaStatusArquivo(QStringLiteral("0"))) return;
  } else if (GeracaoCancelada || !ArquivoMarcado()) {
    janela_.setStatus(PegaTitulo(NomeArquivoTXT));
    return;
  } else {
    linhaLista_ = -1;  // no part begun yet: an error lists the family itself
  }
  // The parts that ended take their names together when the family ends,
  // however it ends: a stop or an error keeps the parts written before it.
  struct TFamilia {
    TArquivoSiga* a;
    // Runs on early returns and exceptions alike; errors are swallowed because throwing during
    // unwinding would end the program.
    ~TFamilia() {
      if (!a) return;
      try {
        a->ConcluiFamilia();
      } catch (...) {
      }
    }
  } familia{emPartes ? &arquivo_ : nullptr};
  if (emPartes) arquivo_.IniciaFamilia();
  AbreConsulta(sqlAux, layout.Consulta(*this));
  if (sqlAux.Eof()) {
    sqlAux.Close();
    // No part has begun yet, so the family begins under its own name to get a list row and an open
    // file for ArquivoSemDados to settle.
    if (emPartes && !AtualizaStatusArquivo(QStringLiteral("0"))) return;
    ArquivoSemDados();
    AtualizaStatusArquivo(_Status_TXT);
    return;
  }
  janela_.iniciaParte(0);
  TSigaLinha linha(sqlAux, *this);
  int parte = 0, naParte = 0;
  for (; !sqlAux.Eof(); sqlAux.Next()) {
    // Skipping before a part is begun means that passed rows take no record number and cannot
    // leave a part without details.
    if (layout.Pula && layout.Pula(linha)) continue;
    if (emPartes && naParte == 0) {
      NomeArquivoTXT = QStringLiteral("%1_%2.txt").arg(base).arg(++parte);
      // A stop requested during one part takes effect here, before the next; returning lets
      // familia conclude the parts already ended.
      if (ArquivoExcluido(NomeArquivoTXT) || !AtualizaStatusArquivo(QStringLiteral("0"))) {
        sqlAux.Close();
        return;
      }
    }
    if (naParte == 0 && !layout.SemEnvelope) GravaCabecalho();
    if (layout.AntesDoRegistro) layout.AntesDoRegistro(linha);
    // The header set ContReg to 1, so the first detail is record 2; without an envelope it is
    // record 1.
    ++ContReg;
    GravaDetalhe(MontaRegistro(layout, linha, ContReg));
    janela_.avancaParte();
    bombeiaEventos(false);
    ++naParte;
    // A full part is closed at once, so 4 rows at 2 per part leave naParte at 0 and no empty third
    // part.
    if (emPartes && naParte == layout.RegistrosPorParte) {
      GravaRodape();
      AtualizaStatusArquivo(_Status_TXT);
      naParte = 0;
    }
  }
  sqlAux.Close();
  if (naParte > 0 && layout.SemEnvelope) {
    fechaArquivo();
    AtualizaStatusArquivo(_Status_TXT);
  } else if (naParte > 0) {
    GravaRodape();
    AtualizaStatusArquivo(_Status_TXT);
  } else if (!emPartes) {
    // Every row was passed over: the file still gets its header and trailer.
    GravaCabecalho();
    GravaRodape();
    AtualizaStatusArquivo(_Status_TXT);
  }
  if (emPartes) {
    // Disarming the guard first lets an error from ConcluiFamilia reach the caller and keeps the
    // destructor from concluding the family again.
    familia.a = nullptr;
    arquivo_.ConcluiFamilia();
    // AtualizaStatusArquivo leaves the overall bar alone for prefixed part names, so the family is
    // counted here, once.
    janela_.avancaTodos();
  }
}
