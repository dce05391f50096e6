/*
 * Supplies what the run driver works from: a profile of the exercise, the titles and checklist
 * names it points to, the output lookups and the saved settings. The profile is built once and
 * then shared; generators of other years take a copy through PerfilDoExercicio and pass it to the
 * protected constructor. That constructor resolves the folders, so GravaINI can rely on PastaINI
 * from then until the destructor's last save.
 */
#include "siga/generators/uDmGeraArquivoTXT2025.h"

#include "core/data/Tdm.h"
#include "core/services/AppException.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/IniFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

struct Titulo {
  const char* arquivo;
  const char* titulo;
};
// The court's titles of the layouts (the file name in upper case).
const Titulo kTitulos[] = {
#include "siga/generators/SigaTitulos.inc"
};

// The suite's kinds of financial document and the court's.
const TSigaDePara kTipoDocFinan[] = {{"2", "1"}, {"3", "2"}, {"5", "3"}, {"6", "4"}, {"98", "6"}};

}  // namespace

const TSigaPerfil& TDmGeraArquivoTXT2025::Perfil() {
  // Built on the first call and kept for the life of the program, so the references handed out
  // stay valid.
  static const TSigaPerfil perfil = [] {
    TSigaPerfil p;
    p.Exercicio = 2025;
    p.Titulo = &PegaTituloARQ;
    p.Checklist = &NomesChecklist;
    p.ArquivoVazio = TSigaArquivoVazio::ApagaSeMarcado;
    p.TipoReceita = &RetornaTipoReceita;
    p.TipoDocFinan = kTipoDocFinan;
    p.TipoDocFinanOutro = "1";
    return p;
  }();
  return perfil;
}

TSigaPerfil TDmGeraArquivoTXT2025::PerfilDoExercicio(int exercicio,
                                                     std::span<const TSigaDePara> tipoDocFinan) {
  // Works on a copy, so the shared 2025 profile stays as it is. The span does not own its rows:
  // the table passed in must outlive the profile, as a static array does.
  TSigaPerfil p = Perfil();
  p.Exercicio = exercicio;
  p.SoDoExercicio = true;
  p.TipoDocFinan = tipoDocFinan;
  return p;
}

TDmGeraArquivoTXT2025::TDmGeraArquivoTXT2025(Tdm& dm, ISigaJanela& janela, QObject* owner)
    : TDmGeraArquivoTXT2025(dm, janela, Perfil(), owner) {}

TDmGeraArquivoTXT2025::TDmGeraArquivoTXT2025(Tdm& dm, ISigaJanela& janela, const TSigaPerfil& perfil,
                                             QObject* owner)
    : TSigaEscritores(dm, janela, perfil, owner) {
  const QString exe = QCoreApplication::applicationDirPath();
  // The error log goes beside the program when that folder can be written, else to the user's own
  // application data folder.
  PastaLogErros =
      QFileInfo(exe).isWritable() ? exe : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  PastaINI = RetornaCaminhoINI(QStringLiteral("KALO.INI"));
  ArquivoPlanoTCE = RetornaCaminhoBase(QStringLiteral("TD")) + QLatin1String(perfil.PlanoTCE);
}

TDmGeraArquivoTXT2025::~TDmGeraArquivoTXT2025() {
  // DataModuleDestroy saves the window's settings once more.
  try {
    // A destructor must not let an exception out, as that would terminate the program, hence the
    // try around the save.
    GravaINI();
  } catch (const std::exception&) {
    // The settings file could not be written while closing: nothing to show.
  }
}

// ---------------------------------------------------------------- titles and checklist

QString TDmGeraArquivoTXT2025::PegaTituloARQ(const QString& arquivo) {
  // The table is in upper case, so the name is raised first and the comparison is exact. A name
  // that is not listed gives an empty title.
  const QString up = MaiusculasAZ(arquivo);
  for (const auto& t : kTitulos)
    if (up == QLatin1String(t.arquivo)) return QString::fromUtf8(t.titulo);
  return {};
}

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

// ---------------------------------------------------------------- tables of the run

void TDmGeraArquivoTXT2025::CarregaFiltroBalcoDescon(const QString& unidade) {
  FILTRO_BALCO_DESCON.clear();
  TFDQuery q(&dm_.Conexao);
  q.setSQL(
      QStringLiteral("SELECT DISTINCT SUBSTRING(D.BALCO_TCE FROM 1 FOR 7) AS PREFIXO FROM DESCON D "
                     "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA WHERE ENT.CODAUDESP = :UNIDADE"));
  q.ParamByName(QStringLiteral("UNIDADE")).setAsString(unidade);
  for (q.Open(); !q.Eof(); q.Next()) FILTRO_BALCO_DESCON << q.Fields(0).AsString();
  // The list is never left empty: a unit with no accounts gets the single entry "0".
  if (FILTRO_BALCO_DESCON.isEmpty()) FILTRO_BALCO_DESCON << QStringLiteral("0");
}

QString TDmGeraArquivoTXT2025::RetornaTipoReceita(const QString& codigo) {
  static const char* const tabela[][2] = {{"911", "2300"}, {"912", "2302"}, {"913", "2303"},
                                          {"914", "2304"}, {"92", "2100"},  {"97", "2201"}};
  // Matches by prefix, and no prefix here begins another, so the order of the rows does not
  // matter. A code starting with 912 gives 2302 and one starting with 92 gives 2100, while 915
  // matches no row and falls to 1000.
  for (const auto& t : tabela)
    if (codigo.startsWith(QLatin1String(t[0]))) return QString::fromLatin1(t[1]);
  return QStringLiteral("1000");
}

// ---------------------------------------------------------------- settings

void TDmGeraArquivoTXT2025::GravaINI() {
  // The file name is joined directly to the folder, so PastaINI must end in a separator.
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
  // The unit is stored under two keys, UNIDADE and COD_UNIDADE, both from the same field; a change
  // to one must be made to the other.
  ini.WriteString(s, QStringLiteral("COD_UNIDADE"), _edUnidade);
  ini.WriteString(s, QStringLiteral("CHEIO"), _ChCheio ? QStringLiteral("True") : QStringLiteral("False"));
  ini.WriteString(s, QStringLiteral("PASTAAUTOMATICA"),
                  _CkPastas ? QStringLiteral("True") : QStringLiteral("False"));
}
