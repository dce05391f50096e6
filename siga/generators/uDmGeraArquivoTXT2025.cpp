#include "siga/generators/uDmGeraArquivoTXT2025.h"

#include "core/data/Tdm.h"
#include "core/data/Win1252.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/IniFile.h"
#include "core/services/Mensagens.h"
#include "siga/engine/funcoes_tce.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

using namespace funcoes_tce;

namespace {

// Records are kept in memory up to this size and then written out.
constexpr qsizetype kBufferArquivo = 256 * 1024;
// Window events are pumped at most this often inside a file.
constexpr qint64 kIntervaloEventos = 100;

// Upper case of the letters a to z only, as the court's tables compare names.
QString maiusculasAZ(const QString& s) {
  QString out = s;
  for (QChar& c : out)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return out;
}

bool comecaCom(const QString& s, const char* prefixo) {
  return s.startsWith(QString::fromLatin1(prefixo), Qt::CaseInsensitive);
}

struct Titulo {
  const char* arquivo;
  const char* titulo;
};
// The court's titles of the layouts (the file name in upper case).
const Titulo kTitulos[] = {
#include "siga/generators/SigaTitulos.inc"
};

}  // namespace

TDmGeraArquivoTXT2025::TDmGeraArquivoTXT2025(Tdm& dm, ISigaJanela& janela, QObject* owner)
    : QObject(owner), sqlAux(&dm.Conexao, TFDQuery::Kind::Plain), dm_(dm), janela_(janela) {
  sqlAux.Name = QStringLiteral("sqlAux");
  cdsXML_Erros.Name = QStringLiteral("cdsXML_Erros");
  const QString exe = QCoreApplication::applicationDirPath();
  PastaLogErros =
      QFileInfo(exe).isWritable() ? exe : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  PastaINI = RetornaCaminhoINI(QStringLiteral("KALO.INI"));
  ArquivoPlanoTCE = RetornaCaminhoBase(QStringLiteral("TD")) + QStringLiteral("BA_PLANO_CONTAS_2023.XML");
}

TDmGeraArquivoTXT2025::~TDmGeraArquivoTXT2025() {
  // DataModuleDestroy saves the window's settings once more.
  try {
    GravaINI();
  } catch (const std::exception&) {
    // The settings file could not be written while closing: nothing to show.
  }
  descartaArquivo();
}

// ---------------------------------------------------------------- titles

QString TDmGeraArquivoTXT2025::PegaTituloARQ(const QString& arquivo) {
  const QString up = maiusculasAZ(arquivo);
  for (const auto& t : kTitulos)
    if (up == QLatin1String(t.arquivo)) return QString::fromUtf8(t.titulo);
  return {};
}

QString TDmGeraArquivoTXT2025::NomeChecklist(const QString& arquivo) {
  if (comecaCom(arquivo, "RECARREC_")) return QStringLiteral("RECARREC.TXT");
  if (comecaCom(arquivo, "CONTACONT_")) return QStringLiteral("CONTACONT.TXT");
  if (comecaCom(arquivo, "EMPENHO_")) return QStringLiteral("EMPENHO.TXT");
  if (comecaCom(arquivo, "DOTACAO_")) return QStringLiteral("DOTACAO.TXT");
  return maiusculasAZ(arquivo);
}

QString TDmGeraArquivoTXT2025::NomeBaseCabecalho(const QString& arquivo) {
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
  return base.left(base.size() - 4);
}

// ---------------------------------------------------------------- per-file protocol

const QStringList& TDmGeraArquivoTXT2025::NomesChecklist() {
  static const QStringList nomes = [] {
    static const char* const lista[] = {
#include "siga/generators/SigaChecklist.inc"
    };
    QStringList out;
    for (const char* n : lista) out << QString::fromLatin1(n);
    return out;
  }();
  return nomes;
}

bool TDmGeraArquivoTXT2025::ArquivoMarcado() const {
  const QString nome = NomeChecklist(NomeArquivoTXT);
  return NomesChecklist().contains(nome, Qt::CaseInsensitive) && janela_.arquivoMarcado(nome);
}

bool TDmGeraArquivoTXT2025::ArquivoExcluido(const QString&) const { return false; }

void TDmGeraArquivoTXT2025::bombeiaEventos(bool agora) {
  if (!agora && bombeio_.isValid() && bombeio_.elapsed() < kIntervaloEventos) return;
  janela_.processaEventos();
  bombeio_.restart();
}

bool TDmGeraArquivoTXT2025::AtualizaStatusArquivo(const QString& status) {
  const QString titulo = PegaTituloARQ(NomeArquivoTXT);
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
    avisouCancelamento_ = true;
    Mensagem(QStringLiteral("Operação Cancelada!!"), TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  return true;
}

void TDmGeraArquivoTXT2025::AbreArquivoTXT() {
  _Status_TXT = QStringLiteral("1");
  descartaArquivo();
  arquivo_.Abre(_PathTXT + NomeArquivoTXT);
  // The buffer keeps its memory from file to file: the parts of a family
  // and the blocks of a large file are written without allocating again.
  buffer_.resize(0);
  buffer_.reserve(kBufferArquivo + kBufferArquivo / 4);
  ContReg = 0;
}

void TDmGeraArquivoTXT2025::gravaBytes(const QString& linha) {
  Win1252::appendFromUnicode(buffer_, linha);
  buffer_ += "\r\n";
  if (buffer_.size() >= kBufferArquivo) {
    arquivo_.Grava(buffer_);
    buffer_.resize(0);
  }
}

// The file takes its name only when complete; an error leaves the previous
// file of that name as it was.
void TDmGeraArquivoTXT2025::fechaArquivo() {
  if (!arquivo_.Aberto()) return;
  arquivo_.Grava(buffer_);
  buffer_.resize(0);
  arquivo_.Conclui();
}

// A file cut short by an error must not stay behind looking complete.
void TDmGeraArquivoTXT2025::descartaArquivo() {
  buffer_.resize(0);
  arquivo_.Descarta();
}

void TDmGeraArquivoTXT2025::ArquivoSemDados() {
  _Status_TXT = QStringLiteral("3");
  if (_DeletaArqEmBranco) {
    descartaArquivo();
    QFile::remove(_PathTXT + NomeArquivoTXT);
  } else {
    fechaArquivo();
  }
}

void TDmGeraArquivoTXT2025::GravaCabecalho() {
  const QDateTime agora = Agora();
  QString r;
  r += u'0';
  r += BrancosDireita(15, NomeBaseCabecalho(NomeArquivoTXT));
  r += agora.date().toString(QStringLiteral("dd/MM/yyyy"));
  r += agora.time().toString(QStringLiteral("hh:mm:ss"));
  r += NumeroBrancosEsquerda(QStringLiteral("1"), 4);
  r += BrancosDireita(10, QStringLiteral("SIGA"));
  r += NumeroBrancosEsquerda(_edUnidade, 4);
  r += BrancosDireita(100, LimpaTextoTCE(_LblNome));
  r += NumeroBrancosEsquerda(QStringLiteral("1"), 10);
  gravaBytes(r);
  ContReg = 1;
}

void TDmGeraArquivoTXT2025::GravaDetalhe(const QString& registro) { gravaBytes(registro); }

void TDmGeraArquivoTXT2025::GravaRodape() {
  ++ContReg;
  gravaBytes(u'9' + NumeroBrancosEsquerda(QString::number(ContReg), 10));
  fechaArquivo();
}

void TDmGeraArquivoTXT2025::AbreConsulta(TFDQuery& query, const QString& sql) {
  janela_.registraSql(QStringLiteral("--********** %1 (%2) **********\n \n%3\n \n \n ")
                          .arg(NomeArquivoTXT.toUpper(), PegaTituloARQ(NomeArquivoTXT), sql));
  query.Close();
  query.setSQL(sql);
  bindRunParams(query);
  query.Open();
}

void TDmGeraArquivoTXT2025::bindRunParams(TFDQuery& q) const {
  TFDParams& p = q.Params();
  auto set = [&](const char* name, const QVariant& v) {
    if (TFDParam* x = p.FindParam(QString::fromLatin1(name))) x->setValue(v);
  };
  set("DTINI", _DtIni);
  set("DTFIM", _DtFim);
  set("MES", _mes);
  set("UNIDADE", _VarUnidade);
  set("UNIDADE_FILTRO", _edUnidade.trimmed());
  set("EMPRESA_FILTRO", _edEmpresa.trimmed().toInt());
  set("EMPRESA", _edEmpresa.trimmed().toInt());
  set("ANO", _Mexer.toInt());
  // The client database of the multi-client installations (-1: every one).
  if (TFDParam* x = p.FindParam(QStringLiteral("DB"))) x->setValue(dm_.CadCli ? dm_.CadCli->DB() : -1);
  for (int i = 0; i < FILTRO_BALCO_DESCON.size(); ++i)
    if (TFDParam* x = p.FindParam(QStringLiteral("FBD%1").arg(i))) x->setValue(FILTRO_BALCO_DESCON[i]);
}

QString TDmGeraArquivoTXT2025::ListaBalcoDescon() const {
  QStringList marks;
  for (int i = 0; i < std::max<qsizetype>(1, FILTRO_BALCO_DESCON.size()); ++i)
    marks << QStringLiteral(":FBD%1").arg(i);
  return u'(' + marks.join(QStringLiteral(", ")) + u')';
}

void TDmGeraArquivoTXT2025::CarregaFiltroBalcoDescon(const QString& unidade) {
  FILTRO_BALCO_DESCON.clear();
  TFDQuery q(&dm_.Conexao);
  q.setSQL(
      QStringLiteral("SELECT DISTINCT SUBSTRING(D.BALCO_TCE FROM 1 FOR 7) AS PREFIXO FROM DESCON D "
                     "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA WHERE ENT.CODAUDESP = :UNIDADE"));
  q.ParamByName(QStringLiteral("UNIDADE")).setAsString(unidade);
  for (q.Open(); !q.Eof(); q.Next()) FILTRO_BALCO_DESCON << q.Fields(0).AsString();
  if (FILTRO_BALCO_DESCON.isEmpty()) FILTRO_BALCO_DESCON << QStringLiteral("0");
}

QString TDmGeraArquivoTXT2025::RetornaTipoReceita(const QString& codigo) {
  static const char* const tabela[][2] = {{"911", "2300"}, {"912", "2302"}, {"913", "2303"},
                                          {"914", "2304"}, {"92", "2100"},  {"97", "2201"}};
  for (const auto& t : tabela)
    if (codigo.startsWith(QLatin1String(t[0]))) return QString::fromLatin1(t[1]);
  return QStringLiteral("1000");
}

QString TDmGeraArquivoTXT2025::EscolheCPFCNPJ(const QString& documento, const QString& cpf,
                                              const QString& cnpj) {
  return ExtraiDigitos(documento).size() == 14 ? cnpj : cpf;
}

// ---------------------------------------------------------------- settings and error log

void TDmGeraArquivoTXT2025::GravaINI() {
  TIniFile ini(PastaINI + QStringLiteral("MIRVOPARAM.INI"));
  const QString s = QStringLiteral("MIRVO");
  ini.WriteString(s, QStringLiteral("NOME"), _EdNome);
  ini.WriteString(s, QStringLiteral("CPF"), _edCpf);
  ini.WriteString(s, QStringLiteral("DATA"), _evDtInicio);
  ini.WriteString(s, QStringLiteral("TIPO"), _cbAto);
  ini.WriteString(s, QStringLiteral("CAMINHO"), _edCaminho);
  ini.WriteString(s, QStringLiteral("UNIDADE"), _edUnidade);
  ini.WriteString(s, QStringLiteral("COD_ENT"), _edEmpresa);
  ini.WriteString(s, QStringLiteral("NOME_ENT"), _LblNome);
  ini.WriteString(s, QStringLiteral("PERIODO"), _Cbomes);
  ini.WriteString(s, QStringLiteral("COD_UNIDADE"), _edUnidade);
  ini.WriteString(s, QStringLiteral("CHEIO"), _ChCheio ? QStringLiteral("True") : QStringLiteral("False"));
  ini.WriteString(s, QStringLiteral("PASTAAUTOMATICA"),
                  _CkPastas ? QStringLiteral("True") : QStringLiteral("False"));
}

void TDmGeraArquivoTXT2025::preparaLogErros() {
  const QString caminho = PastaLogErros + QStringLiteral("/LOG_ERROS.XML");
  if (QFile::exists(caminho)) QFile::remove(caminho);
  cdsXML_Erros.Close();
  cdsXML_Erros.FieldDefs.Clear();
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("ARQUIVO"), TFieldType::ftString, 30);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("STATUS"), TFieldType::ftFixedChar, 1);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("TIPO"), TFieldType::ftFixedChar, 60);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("ID"), TFieldType::ftFixedChar, 60);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("ERRO"), TFieldType::ftFixedChar, 256);
  cdsXML_Erros.FieldDefs.Add(QStringLiteral("SOLUCAO"), TFieldType::ftMemo);
  cdsXML_Erros.CreateDataSet();
  QDir().mkpath(PastaLogErros);
  cdsXML_Erros.SaveToFile(caminho);
}

void TDmGeraArquivoTXT2025::salvaLogErros() {
  if (!cdsXML_Erros.Active()) return;
  cdsXML_Erros.MergeChangeLog();
  cdsXML_Erros.SaveToFile(PastaLogErros + QStringLiteral("/LOG_ERROS.XML"));
}

void TDmGeraArquivoTXT2025::GravaErro(const QString& arquivo, int seq, const QString& tipo, const QString& id,
                                      const QString& erro, const QString& solucao) {
  if (!cdsXML_Erros.Active()) preparaLogErros();
  cdsXML_Erros.Append();
  cdsXML_Erros.FieldByName(QStringLiteral("ARQUIVO")).setAsString(arquivo);
  cdsXML_Erros.FieldByName(QStringLiteral("SEQ")).setAsInteger(seq);
  cdsXML_Erros.FieldByName(QStringLiteral("STATUS")).setAsString(QStringLiteral("E"));
  cdsXML_Erros.FieldByName(QStringLiteral("TIPO")).setAsString(tipo);
  cdsXML_Erros.FieldByName(QStringLiteral("ID")).setAsString(id);
  cdsXML_Erros.FieldByName(QStringLiteral("ERRO")).setAsString(erro);
  cdsXML_Erros.FieldByName(QStringLiteral("SOLUCAO")).setAsString(solucao);
  cdsXML_Erros.Post();
  GeracaoComErros = true;
  _Status_TXT = QStringLiteral("2");
}

// ---------------------------------------------------------------- writers

void TDmGeraArquivoTXT2025::GeraArquivoVazio(const QString& arquivo) {
  NomeArquivoTXT = arquivo;
  if (!AtualizaStatusArquivo(QStringLiteral("0"))) return;
  ArquivoSemDados();
  AtualizaStatusArquivo(_Status_TXT);
}

void TDmGeraArquivoTXT2025::GeraNaoDisponivel(const QString& arquivo) {
  NomeArquivoTXT = arquivo;
  if (GeracaoCancelada || !ArquivoMarcado()) return;
  const int linha = janela_.adicionaArquivo(arquivo, PegaTituloARQ(arquivo));
  janela_.atualizaArquivo(linha, 0, {}, {}, ISigaJanela::NaoDisponivel, QStringLiteral("não disponível"));
  ArquivosNaoDisponiveis << arquivo;
  GravaErro(
      arquivo, 0, QStringLiteral("Arquivo não disponível"), arquivo,
      QStringLiteral("Esta versão do sistema não gera o arquivo ") + arquivo,
      QStringLiteral("Desmarque o arquivo ou gere-o por outra versão do sistema antes de enviar a remessa."));
  janela_.avancaTodos();
}

void TDmGeraArquivoTXT2025::GeraLayout(const TSigaLayout& layout) {
  const bool emPartes = layout.RegistrosPorParte > 0;
  const QString base = layout.Arquivo.left(layout.Arquivo.size() - 4);
  NomeArquivoTXT = layout.Arquivo;
  if (!emPartes) {
    if (ArquivoExcluido(NomeArquivoTXT) || !AtualizaStatusArquivo(QStringLiteral("0"))) return;
  } else if (GeracaoCancelada || !ArquivoMarcado()) {
    janela_.setStatus(PegaTituloARQ(NomeArquivoTXT));
    return;
  } else {
    linhaLista_ = -1;  // no part begun yet: an error lists the family itself
  }
  // The parts that ended take their names together when the family ends,
  // however it ends: a stop or an error keeps the parts written before it.
  struct TFamilia {
    TArquivoSiga* a;
    ~TFamilia() {
      if (!a) return;
      try {
        a->ConcluiFamilia();
      } catch (...) {
      }
    }
  } familia{emPartes ? &arquivo_ : nullptr};
  if (emPartes) arquivo_.IniciaFamilia();
  try {
    AbreConsulta(sqlAux, layout.Consulta(*this));
    if (sqlAux.Eof()) {
      sqlAux.Close();
      if (emPartes && !AtualizaStatusArquivo(QStringLiteral("0"))) return;
      ArquivoSemDados();
      AtualizaStatusArquivo(_Status_TXT);
      return;
    }
    janela_.iniciaParte(0);
    TSigaLinha linha(sqlAux, *this);
    int parte = 0, naParte = 0;
    for (; !sqlAux.Eof(); sqlAux.Next()) {
      if (layout.Pula && layout.Pula(linha)) continue;
      if (emPartes && naParte == 0) {
        NomeArquivoTXT = QStringLiteral("%1_%2.txt").arg(base).arg(++parte);
        if (ArquivoExcluido(NomeArquivoTXT) || !AtualizaStatusArquivo(QStringLiteral("0"))) {
          sqlAux.Close();
          return;
        }
      }
      if (naParte == 0 && !layout.SemEnvelope) GravaCabecalho();
      if (layout.AntesDoRegistro) layout.AntesDoRegistro(linha);
      ++ContReg;
      GravaDetalhe(MontaRegistro(layout, linha, ContReg));
      janela_.avancaParte();
      bombeiaEventos(false);
      ++naParte;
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
      familia.a = nullptr;
      arquivo_.ConcluiFamilia();
      janela_.avancaTodos();
    }
  } catch (...) {
    descartaArquivo();
    if (linhaLista_ < 0) linhaLista_ = janela_.adicionaArquivo(layout.Arquivo, PegaTituloARQ(layout.Arquivo));
    janela_.atualizaArquivo(linhaLista_, 0, {}, {}, ISigaJanela::ComErros, QStringLiteral("COM ERROS!"));
    throw;
  }
}
