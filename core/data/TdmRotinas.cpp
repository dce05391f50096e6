// Tdm: the shared routines of the main data module (court account mask,
// module parameters, month lock, court-system predicates, entity groups).
#include "core/data/BaseDados.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"

QString Tdm::MASCARA_PLANO(const QString& BALCO) {
  QString s = BALCO;
  s.remove(u'.');
  s.remove(u',');
  s = s.trimmed();
  while (s.size() < 19) s += u'0';
  // The court writes its accounts as five single digits and seven pairs.
  QStringList grupos;
  for (int i = 0; i < 5; ++i) grupos << s.mid(i, 1);
  for (int i = 5; i < 19; i += 2) grupos << s.mid(i, 2);
  return grupos.join(u'.');
}

QString CompletaZerosConta(const QString& conta) {
  QString s = conta;
  while (s.size() < TamanhoConta) s += u'0';
  return s;
}

void ContasZeradasDetalhe(const QString&, const QString&, int, QString& sql, int, bool, const QString&) {
  sql.clear();
}

QString Tdm::RETORNA_PARAMETRO(const QString& MODULO, const QString& PARAMETRO) {
  garanteConexao();
  TFDQuery q(&Conexao);
  q.setSQL(QStringLiteral("SELECT A.VALOR FROM CONFIG_KALO A WHERE A.MODULO = :MODULO AND A.PARAMETRO = :PARAMETRO"));
  q.ParamByName(QStringLiteral("MODULO")).setAsString(MODULO);
  q.ParamByName(QStringLiteral("PARAMETRO")).setAsString(PARAMETRO);
  q.Open();
  return q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
}

QString Tdm::RETORNA_UNIDADE(const QString& O, const QString& U) { return SigapUsaPoder == u"O" ? O + U : U; }

bool Tdm::TRAVA_ENTIDADE(const QString& EMP, const QString& MES, const QString&) {
  garanteConexao();
  TFDQuery q(&Conexao);
  // The month is compared as a number: the highest locked month of all
  // entities, not the highest as text (where "3" would beat "12").
  if (EMP.trimmed() != u"0") {
    q.setSQL(QStringLiteral("SELECT EXTRACT(MONTH FROM TRAVADIARIO) AS T FROM TABEMPRESA WHERE EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(EMP.trimmed().toInt());
  } else {
    q.setSQL(QStringLiteral("SELECT MAX(EXTRACT(MONTH FROM TRAVADIARIO)) AS T FROM TABEMPRESA"));
  }
  q.Open();
  const int travado = (q.Eof() || q.Fields(0).IsNull()) ? 0 : q.Fields(0).AsInteger();
  q.Close();
  if (travado != 0 && travado >= MES.trimmed().toInt()) {
    FAmbiente.Mensagem(QStringLiteral("Entidade com mês já fechado ou enviado ao TCE!!!"),
                       QStringLiteral("Procedimento Bloqueado"), TDmIcone::Erro);
    return true;
  }
  return false;
}

bool Tdm::USUARIO_MASTER() {
  const QString login = LoginUsuario.trimmed().toUpper();
  for (const QString& m : LoginsMaster)
    if (!m.trimmed().isEmpty() && m.trimmed().toUpper() == login) return true;
  return !CNPJMaster.trimmed().isEmpty() && CampoCliente(QStringLiteral("CGC")).trimmed() == CNPJMaster.trimmed();
}

void Tdm::MontaFiltroGrupo(const QString& Campo, int Grupo, QString& Descricao, QString& Filtro) {
  garanteConexao();
  QRAUX.Close();
  QRAUX.setSQL(QStringLiteral("SELECT A.EMPRESA, B.DESCRICAO FROM TABEMPREL A "
                              "INNER JOIN TABEMPGRUPO B ON B.GRUPO = A.GRUPO WHERE A.GRUPO = :GRUPO ORDER BY A.EMPRESA"));
  QRAUX.ParamByName(QStringLiteral("GRUPO")).setAsInteger(Grupo);
  QRAUX.Open();
  QStringList partes;
  bool primeiro = true;
  for (; !QRAUX.Eof(); QRAUX.Next()) {
    if (primeiro) Descricao = QRAUX.FieldByName(QStringLiteral("DESCRICAO")).AsString();
    primeiro = false;
    partes << Campo + u'=' + QString::number(QRAUX.FieldByName(QStringLiteral("EMPRESA")).AsInteger());
  }
  QRAUX.Close();
  Filtro = partes.isEmpty() ? QString() : u'(' + partes.join(QStringLiteral(" OR ")) + u')';
}

QString Tdm::CampoCliente(const QString& campo) {
  garanteConexao();
  TFDQuery q(&Conexao);
  q.Open(QStringLiteral("SELECT * FROM CADCLI"));
  if (q.Eof()) return {};
  TFDField* f = q.FindField(campo);
  return f ? f->AsString() : QString();
}

bool Tdm::predicadoEstado(const char* estado, const char* sistema) {
  if (CampoCliente(QStringLiteral("EST")) != QString::fromLatin1(estado)) return false;
  BD_SistemaTCE = QString::fromLatin1(sistema);
  return true;
}

bool Tdm::BD_Usa_SICOM_MS() { return predicadoEstado("MS", "SICOM"); }
bool Tdm::BD_Usa_TCE_AP() { return predicadoEstado("AP", "TCE/AP"); }
bool Tdm::BD_Usa_SIGA() { return predicadoEstado("BA", "SIGA"); }
bool Tdm::BD_Usa_ECONTAS_AM() { return predicadoEstado("AM", "ECONTAS"); }
bool Tdm::BD_Usa_SIGFIS() { return predicadoEstado("RJ", "SIGFIS"); }
bool Tdm::BD_Usa_SAGRES_PE() { return predicadoEstado("PE", "SAGRES"); }
bool Tdm::BD_Usa_SIAPC() { return predicadoEstado("RS", "SIAPC"); }
bool Tdm::BD_Usa_TCE_RR() { return predicadoEstado("RR", "TCE/RR"); }

bool Tdm::BD_Usa_ECONTAS_PA() {
  if (CampoCliente(QStringLiteral("EST")).toUpper() != u"PA") return false;
  BD_SistemaTCE = QStringLiteral("ECONTAS");
  return true;
}

bool Tdm::BD_Usa_ESFINGE_MS() {
  if (!CadCli || CadCli->Estado() != u"MS") return false;
  bool usa = CadCli->Exercicio().toInt() >= 2025;
  if (!usa) {
    try {
      usa = CadCli->GetCampo(QStringLiteral("ESFINGE_MS")) == u"S";
    } catch (const ECadCliCampo&) {
      usa = false;  // databases without the column do not use the system
    }
  }
  if (usa) BD_SistemaTCE = QStringLiteral("E-SFINGE");
  return usa;
}
