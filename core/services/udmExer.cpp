// TdmExer: connection, creation and writes of the exercise registry and the
// list of exercise years (see udmExer.h).
#include "core/services/udmExer.h"

#include "core/data/FirebirdError.h"
#include "core/services/IniFile.h"
#include "core/services/Mensagens.h"
#include "core/services/RegistroFB.h"
#include "core/services/RotinasProcesso.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

// Keeps the list of exercise years in a small Firebird database and builds the year list offered
// to windows. conexaoEXER is the entry point: it reads the INI file, has the database checked and
// opens the connection, while the BeforeConnect handler fills in the path and the AfterConnect
// handler sets conexaoOK. Reads and writes of the table first test both conexaoOK and Connected(),
// so they do nothing while the module is off. DirReList tries to connect by itself, then takes the
// first source that yields a year: the table, the ARQ folders, or databases that answer a
// connection test.
TdmExer* dmExer = nullptr;

namespace {

// SET TERM makes ^ the end of a statement while the script runs and puts the semicolon back at the
// end. ANO is at most four characters and the primary key, so the table itself refuses a second
// row for the same year.
const QString kEsquema = QStringLiteral(
    "SET TERM ^ ;\n"
    "CREATE DOMAIN V4 AS VARCHAR(4) CHARACTER SET WIN1252 COLLATE WIN_PTBR ^\n"
    "CREATE TABLE EXERCICIO (\n"
    "    ANO         V4 NOT NULL\n"
    ") ^\n"
    "ALTER TABLE EXERCICIO ADD CONSTRAINT PK_EXERCICIO PRIMARY KEY (ANO) ^\n"
    "SET TERM ; ^\n");

}  // namespace

TdmExer::TdmExer(TContextoCaminhos contexto, QObject* parent)
    : QObject(parent), FContexto(std::move(contexto)) {
  setObjectName(QStringLiteral("dmExer"));
  conEXER.Name = QStringLiteral("conEXER");
  RegistroFB::PreparaConta(conEXER);
  // The path is worked out at connection time, not here, so a changed INI value or city folder
  // counts from the next connection on.
  conEXER.BeforeConnect = [this](TFDConnection&) { conEXERBeforeConnect(); };
  // The one place in this unit that sets conexaoOK; the other assignments only clear it.
  conEXER.AfterConnect = [this](TFDConnection&) { conexaoOK = true; };
  qrExer.Name = QStringLiteral("qrExer");
  sqlExer.Name = QStringLiteral("sqlExer");
  qrExer.setConnection(&conEXER);
  sqlExer.setConnection(&conEXER);
  sqlExer.setSQL(QStringLiteral("SELECT ANO FROM EXERCICIO ORDER BY ANO"));
}

TdmExer::~TdmExer() {
  // Only the instance the global points to clears it; destroying another one leaves the global
  // usable.
  if (dmExer == this) dmExer = nullptr;
  // An exception that left a destructor would end the program. The queries are closed before the
  // connection they run on.
  try {
    qrExer.Close();
    sqlExer.Close();
    conEXER.Close();
  } catch (const EDatabaseError&) {
    // Going away: a connection that cannot be closed cleanly is let go.
  }
}

QString TdmExer::leIni(const QString& secao, const QString& chave) const {
  // The INI file is opened anew for each value, so nothing read earlier is kept between calls.
  const TIniFile ini(ArquivoIniKALO(FContexto));
  return ini.ReadString(secao, chave, {});
}

void TdmExer::fechaConexao() {
  conEXER.Close();
  conexaoOK = false;
  // Dropping the city's folder with the connection sends the next one back to Caminho_Base_Dados,
  // unless the caller sets the folder again.
  caminhoConexaoPorCidade.clear();
}

void TdmExer::conexaoEXER() {
  const QString semRede =
      leIni(QStringLiteral("KALO"), QStringLiteral("SEM_COMPARTILHAMENTO_REDE")).trimmed();
  QString servidor = leIni(QStringLiteral("KALO"), QStringLiteral("ServidorTABDEF")).trimmed();
  if (servidor.isEmpty()) servidor = leIni(QStringLiteral("KALO"), QStringLiteral("Servidor")).trimmed();
  // Only an exact capital S turns the registry on. Any other value, a missing key included, also
  // closes a connection that is already open.
  if (semRede != u"S") {
    fechaConexao();
    return;
  }
  try {
    if (!Verifica_BDEXER(servidor))
      conexaoOK = false;
    else if (!conEXER.Connected())
      conEXER.Open();
  } catch (const EDatabaseError&) {
    // The registry is optional: without it the module simply stays off.
    fechaConexao();
  }
}

bool TdmExer::Verifica_BDEXER(const QString& Servidor) {
  (void)Servidor;
  // A registry reached through a city's folder keeps that folder across the
  // reconnection of the check.
  const QString porCidade = caminhoConexaoPorCidade;
  // The connection handler reads caminhoConexaoPorCidade, and fechaConexao clears it; hence the
  // copy taken before the check and put back after it.
  const bool ok = RegistroFB::VerificaBanco(conEXER, kEsquema, FContexto);
  caminhoConexaoPorCidade = porCidade;
  return ok;
}

void TdmExer::conEXERBeforeConnect() {
  const QString servidor = leIni(QStringLiteral("KALO"), QStringLiteral("Servidor"));
  QString pasta = leIni(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"));
  // The city's folder wins over the INI folder; one made only of blanks counts as not set.
  if (!caminhoConexaoPorCidade.trimmed().isEmpty()) pasta = caminhoConexaoPorCidade;
  conEXER.Params.Database = RegistroFB::CaminhoBanco(servidor, pasta, QStringLiteral("EXER.FDB"));
  RegistroFB::GaranteUsuario(conEXER);
}

bool TdmExer::salvaNoBancoEXER(const QString& valorAno, bool excluir) {
  // Without a connection the result is false and no message appears; a database error below gives
  // false with a message.
  if (!conexaoOK || !conEXER.Connected()) return false;
  const QString ano = valorAno.trimmed();
  try {
    conEXER.StartTransaction();
    try {
      qrExer.Close();
      if (excluir) {
        qrExer.setSQL(QStringLiteral("DELETE FROM EXERCICIO WHERE ANO = :ANO"));
      } else {
        // An existing year keeps its row.
        qrExer.setSQL(QStringLiteral(
            "INSERT INTO EXERCICIO (ANO) SELECT CAST(:ANO AS VARCHAR(4)) FROM RDB$DATABASE "
            "WHERE (NOT EXISTS(SELECT A.ANO FROM EXERCICIO A WHERE A.ANO = CAST(:ANO AS VARCHAR(4))))"));
      }
      // The insert selects from RDB$DATABASE, which has exactly one row, so it adds one row or
      // none. Its casts are there because Firebird cannot infer the type of a bare parameter in a
      // select list.
      qrExer.ParamByName(QStringLiteral("ANO")).setAsString(ano);
      qrExer.ExecSQL();
      Erros = 0;
      conEXER.Commit();
    } catch (const EDatabaseError&) {
      // The rollback comes before the rethrow, so the transaction has ended by the time the outer
      // handler shows the message.
      if (conEXER.InTransaction()) conEXER.Rollback();
      throw;
    }
    return true;
  } catch (const EDatabaseError& e) {
    Aviso(QStringLiteral("O seguinte erro ocorreu:") + e.Message(), TMsgDlgType::mtError);
    return false;
  }
}

QString TdmExer::getBarra(const QString& s) { return RegistroFB::Barra(s); }

QStringList TdmExer::anosDoRegistro() {
  QStringList anos;
  if (!conexaoOK || !conEXER.Connected()) return anos;
  sqlExer.Open();
  for (; !sqlExer.Eof(); sqlExer.Next()) {
    const QString ano = sqlExer.Fields(0).AsString().trimmed();
    if (!ano.isEmpty() && !anos.contains(ano)) anos << ano;
  }
  sqlExer.Close();
  return anos;
}

QStringList TdmExer::anosDasPastas(const QString& ASource) {
  const QFileInfo mascara(ASource);
  QDir pasta(mascara.path());
  // "/dados/ARQ*" gives the folder /dados and the filter ARQ*; "/dados/" has no file part and
  // lists everything.
  const QString filtro = mascara.fileName().isEmpty() ? QStringLiteral("*") : mascara.fileName();
  QStringList anos;
  const QStringList nomes =
      pasta.entryList({filtro}, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  for (const QString& nome : nomes) {
    // The mask may be as wide as "*", so the prefix is tested here again.
    if (!nome.startsWith(QStringLiteral("ARQ"), Qt::CaseInsensitive) || nome.startsWith(u'.')) continue;
    // A point four from the end marks a file such as ARQ2024.ZIP, not a year.
    if (nome.size() >= 4 && nome[nome.size() - 4] == u'.') continue;
    // ARQ2024 gives 2024 and a bare ARQ gives nothing. ARQ2024.ZIP never gets here: of its 11
    // characters, the one at index 7 is the point.
    const QString ano = nome.mid(3);
    if (!ano.isEmpty() && !anos.contains(ano)) anos << ano;
  }
  return anos;
}

void TdmExer::DirReList(const QString& ASource, QStringList& ADirList, bool incluiAnoAtual) {
  QString referencia = leIni(QStringLiteral("KALO"), QStringLiteral("Ano")).trimmed();
  // The year set in the program takes precedence over the INI year.
  if (!_ExercicioAtual.trimmed().isEmpty()) referencia = _ExercicioAtual.trimmed();
  const QString servidor = leIni(QStringLiteral("KALO"), QStringLiteral("Servidor")).trimmed();
  const QString caminho = leIni(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"));
  if (!conexaoOK || !conEXER.Connected()) conexaoEXER();
  ADirList.clear();
  auto aceita = [&](const QString& ano) { return incluiAnoAtual || ano != referencia; };

  auto filtra = [&](const QStringList& anos) {
    QStringList out;
    for (const QString& a : anos)
      if (aceita(a)) out << a;
    return out;
  };
  QStringList anos = filtra(anosDoRegistro());
  // The filter runs before the test for emptiness: a registry that holds only the excluded year of
  // reference counts as empty, and the folders are searched.
  if (anos.isEmpty()) anos = filtra(anosDasPastas(ASource));
  if (!anos.isEmpty()) {
    std::sort(anos.begin(), anos.end());
    for (auto it = anos.crbegin(); it != anos.crend(); ++it) ADirList << *it;
    ADirList.sort();
    return;
  }

  // Neither the registry nor the folders know a year: the databases that
  // open around the year of reference are listed.
  bool ok = false;
  const int base = referencia.toInt(&ok);
  // Without a numeric year of reference there is no range to probe, and the list stays empty.
  if (!ok) return;
  // A reference of 2024 probes 2014 to 2034, in ascending order.
  for (int a = base - 10; a <= base + 10; ++a) {
    const QString ano = QString::number(a);
    if (!aceita(ano)) continue;
    const QString arquivo = getBarra(getBarra(caminho) + QStringLiteral("ARQ") + ano) +
                            QStringLiteral("KALO") + ano + QStringLiteral(".FDB");
    // A local file that is not there is not worth a connection attempt.
    if (servidor.isEmpty() && !QFileInfo::exists(arquivo)) continue;
    // With a server the path belongs to that machine, so it is tried as server:path without a
    // local file check.
    if (TestaConexaoCaminho(servidor.isEmpty() ? arquivo : servidor + u':' + arquivo)) ADirList << ano;
  }
}
