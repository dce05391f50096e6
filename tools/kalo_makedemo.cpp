// kalo_makedemo <pasta> [<pasta db/>]: creates a demo installation of a small
// Voded municipality in the folder: KALO.INI (exercise 2025, stand-alone
// installation whose databases lie in the folder, and the keys of the module
// hand-off), the exercise database ARQ2025/KALO2025.FDB and the PCASP
// reference database TABDEF/TCE_PCASP.FDB built from the schema scripts of
// db/, one client record of state "BA", three entities (prefecture, chamber,
// pension fund) sharing the municipality's court unit code, the month of
// March 2025 of db/demo and the court's chart reference
// TABDEF/BA_PLANO_CONTAS_2023.XML. Running it again recreates both databases;
// the INI is rewritten with the same values and keeps its keys.
#include "core/data/ClientDataSet.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "app/TfrmJXQModulo.h"
#include "core/services/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTextStream>

#ifndef KALO_SOURCE_DIR
#define KALO_SOURCE_DIR ""
#endif

namespace {

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

QStringList scripts(const QString& pasta) {
  QStringList lista;
  for (const QString& f : QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    lista << QDir(pasta).filePath(f);
  return lista;
}

// The court unit code of the municipality, shared by its three entities.
constexpr int kUnidadeTCE = 1201;

QString aleatorio(int tamanho) {
  static const QString letras =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QString s;
  for (int i = 0; i < tamanho; ++i)
    s += letras.at(
        static_cast<qsizetype>(QRandomGenerator::system()->bounded(static_cast<quint32>(letras.size()))));
  return s;
}

// The keys the module and the suite's main program share: made once per
// installation, kept when the demo is made again over it.
void gravaChavesModulo(TIniFile& ini) {
  TConfigModulo atual = LeConfigModulo(ini.FileName());
  const QString s = QStringLiteral("MODULO");
  if (atual.Problema().isEmpty()) return;
  ini.WriteString(s, QStringLiteral("ChaveVerificacao"), aleatorio(18));
  ini.WriteString(s, QStringLiteral("ChaveCripto"), aleatorio(4));
}

void criaBase(const QString& arquivo, const QString& pastaScripts) {
  if (QFile::exists(arquivo) && !QFile::remove(arquivo))
    throw EDatabaseError(QStringLiteral("Não foi possível substituir %1").arg(arquivo));
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.CreateDatabase();
  TFDScript script(&c);
  for (const QString& f : scripts(pastaScripts)) script.ExecuteFile(f);
  c.Close();
}

void executa(TFDConnection& c, const QString& sql, const QVariantList& valores) {
  TFDQuery q(&c);
  q.setSQL(sql);
  for (int i = 0; i < valores.size() && i < q.Params().Count(); ++i) q.Params()[i].setValue(valores.at(i));
  q.ExecSQL();
}

void preencheMunicipio(const QString& arquivo) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  TFDTransactionGuard t(c);
  executa(c,
          QStringLiteral(
              "INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CGC, CLNT1, CID, ENDERE, PCASP, CIDADE_IBGE, "
              "SIGAP_USAPODER, TRANSP_WEB) VALUES (:DB, :EMPRESA, :EST, :MEXER, :CGC, :CLNT1, :CID, :ENDERE, "
              ":PCASP, :IBGE, :PODER, :WEB)"),
          {0, 1, QStringLiteral("BA"), QStringLiteral("2025"), QStringLiteral("12.345.678/0001-90"),
           QStringLiteral("MUNICÍPIO DE SÃO JOÃO DO VODED"), QStringLiteral("SÃO JOÃO DO VODED"),
           QStringLiteral("PRAÇA DA MATRIZ, 1"), QStringLiteral("S"), QStringLiteral("2900000"),
           QStringLiteral("N"), QStringLiteral("N")});
  executa(c, QStringLiteral("INSERT INTO TABDB (DB, NOME) VALUES (:DB, :NOME)"),
          {0, QStringLiteral("SÃO JOÃO DO VODED")});
  const QString ins = QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, CNPJ, TIPO, CODAUDESP) VALUES (:E, 0, :N, :C, :T, :U)");
  executa(c, ins,
          {1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO VODED"),
           QStringLiteral("12.345.678/0001-90"), 1, kUnidadeTCE});
  executa(c, ins,
          {2, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO DO VODED"), QStringLiteral("12.345.679/0001-30"),
           2, kUnidadeTCE});
  executa(c, ins,
          {3, QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE SÃO JOÃO DO VODED"),
           QStringLiteral("12.345.680/0001-65"), 5, kUnidadeTCE});
  t.Commit();
  c.Close();
}

void preencheMes(const QString& arquivo, const QString& pastaScripts) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  TFDScript script(&c);
  for (const QString& f : scripts(pastaScripts)) script.ExecuteFile(f);
  c.Close();
}

// The suite's user gets what the installation's administrator grants it: the
// entities window switches the lock of the entities (a trigger of
// TABEMPRESA) off and on around its changes, which takes the right to alter
// the tables.
void concedeDireitos(const QString& arquivo) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  executa(c, QStringLiteral("GRANT ALTER ANY TABLE TO VIBUICW6"), {});
  c.Close();
}

// The court's chart as the suite keeps it: a client-dataset packet with the
// masked code (to its first 15 characters) and the court's sequence of each
// account of the demo chart.
void gravaPlanoTCE(const QString& exercicio, const QString& xml) {
  TFDConnection c;
  c.Params.Database = exercicio;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  TClientDataSet plano(TClientDataSet::Kind::Plain);
  plano.FieldDefs.Add(QStringLiteral("CODIGO"), TFieldType::ftString, 40);
  plano.FieldDefs.Add(QStringLiteral("SEQ"), TFieldType::ftInteger);
  plano.CreateDataSet();
  TFDQuery q(&c);
  q.Open(QStringLiteral("SELECT BALCO FROM CONPLA_TCE ORDER BY BALCO"));
  int seq = 0;
  for (; !q.Eof(); q.Next()) {
    const QString codigo =
        Tdm::MASCARA_PLANO(q.FieldByName(QStringLiteral("BALCO")).AsString().trimmed()).left(15);
    seq += 10;
    plano.AppendRecord({codigo, seq});
  }
  q.Close();
  c.Close();
  // A reference table, not pending edits: the packet carries no change log.
  plano.MergeChangeLog();
  plano.SaveToFile(xml);
}

void preenchePcasp(const QString& arquivo) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  try {
    executa(c,
            QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                           "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('BA', 'N', 'N', 'N', '2013')"),
            {});
  } catch (const EDatabaseError& e) {
    // A reference schema without the state table: the engine reports it.
    out() << "Aviso: configuração do estado não gravada: " << e.Message() << Qt::endl;
  }
  c.Close();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  // The demo command copies the program into the installation itself.
  const bool programaInstalado = args.removeAll(QStringLiteral("--programa-instalado")) > 0;
  if (args.size() < 2 || args.at(1).startsWith(u'-')) {
    out() << "Uso: kalo_makedemo [--programa-instalado] <pasta> [<pasta db/>]" << Qt::endl;
    return 2;
  }
  const QString pasta = QDir(args.at(1)).absolutePath();
  const QString db =
      args.size() > 2 ? QDir(args.at(2)).absolutePath() : QStringLiteral(KALO_SOURCE_DIR "/db");
  if (!QDir(db + QStringLiteral("/kalo")).exists() || !QDir(db + QStringLiteral("/pcasp")).exists() ||
      !QDir(db + QStringLiteral("/demo")).exists()) {
    out() << "Pasta dos scripts não encontrada: " << db << Qt::endl;
    return 2;
  }
  const QString pastaExercicio = pasta + QStringLiteral("/ARQ2025");
  const QString pastaTabdef = pasta + QStringLiteral("/TABDEF");
  if (!QDir().mkpath(pastaExercicio) || !QDir().mkpath(pastaTabdef)) {
    out() << "Não é possível criar o diretório: " << pasta << Qt::endl;
    return 1;
  }
  try {
    // Stand-alone installation: the database folder is the demo folder and
    // the separator of the Linux server is "/".
    // The hand-off keys are secrets of the installation: the file is the
    // owner's only before anything is written into it.
    TIniFile::RestringeAoDono(pasta + QStringLiteral("/KALO.INI"));
    TIniFile ini(pasta + QStringLiteral("/KALO.INI"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("ano"), QStringLiteral("2025"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Servidor"), QString());
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"), pasta + u'/');
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"));
    gravaChavesModulo(ini);
    out() << "KALO.INI: " << ini.FileName() << Qt::endl;

    const QString exercicio = pastaExercicio + QStringLiteral("/KALO2025.FDB");
    criaBase(exercicio, db + QStringLiteral("/kalo"));
    preencheMunicipio(exercicio);
    preencheMes(exercicio, db + QStringLiteral("/demo"));
    concedeDireitos(exercicio);
    out() << "Base do exercício 2025: " << exercicio << " (movimento de março de 2025)" << Qt::endl;
    const QString xml = pastaTabdef + QStringLiteral("/BA_PLANO_CONTAS_2023.XML");
    gravaPlanoTCE(exercicio, xml);
    out() << "Plano de contas do TCE: " << xml << Qt::endl;

    const QString pcasp = pastaTabdef + QStringLiteral("/TCE_PCASP.FDB");
    criaBase(pcasp, db + QStringLiteral("/pcasp"));
    preenchePcasp(pcasp);
    out() << "Base do PCASP: " << pcasp << Qt::endl;
    out() << "Município: SÃO JOÃO DO VODED (BA), unidade do TCE " << kUnidadeTCE
          << ", entidades 1 Prefeitura, 2 Câmara, 3 Instituto de Previdência; usuário CONTADOR" << Qt::endl;
    if (!programaInstalado)
      out() << "O programa lê o KALO.INI da pasta do executável: copie-o para lá ou inicie o programa nesta "
               "instalação."
            << Qt::endl;
  } catch (const EDatabaseError& e) {
    out() << "Erro: " << e.Message() << Qt::endl;
    return 1;
  } catch (const EIniFileError& e) {
    out() << "Erro: " << e.message() << Qt::endl;
    return 1;
  } catch (const std::exception& e) {
    out() << "Erro: " << QString::fromUtf8(e.what()) << Qt::endl;
    return 1;
  }
  return 0;
}
