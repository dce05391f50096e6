// Portuguese reasons of Firebird failures (see FalhaFirebird.h).
#include "core/services/FalhaFirebird.h"

#include "core/data/FirebirdError.h"

namespace {

struct TMotivo {
  long Codigo;
  const char* Texto;
};

// The first code of the vector that is listed wins; the list holds the
// failures of opening a database and of the account.
const TMotivo kMotivos[] = {
    {335544344, nullptr},  // I/O error: told by the operating system's reason below
    {335544323, "o arquivo não é uma base de dados Firebird válida ou está danificado"},
    {335544721, "o servidor de banco de dados não respondeu (servidor desligado, nome ou porta incorretos)"},
    {335544722, "falha na conexão de rede com o servidor de banco de dados"},
    {335544706, "o nome do servidor de banco de dados não foi encontrado"},
    {335544375, "o serviço do Firebird não está disponível"},
    {335544472, "usuário ou senha do banco de dados recusados (verifique a senha da instalação)"},
    {335545106, "usuário ou senha do banco de dados recusados (verifique a senha da instalação)"},
    {335544352, "o usuário do banco de dados não tem permissão de acesso"},
    {335544528, "a base de dados está em manutenção (desligada)"},
    {335544741, "a conexão com a base de dados foi perdida"},
    {335544648, "a conexão com a base de dados foi perdida"},
    {335544856, "a conexão com a base de dados foi encerrada pelo servidor"},
    {335544404, "foi detectada corrupção na base de dados"},
};

QString motivoEntradaSaida(const QString& original) {
  const QString t = original.toLower();
  if (t.contains(u"no such file")) return QStringLiteral("o arquivo não existe nesse caminho");
  if (t.contains(u"permission denied")) return QStringLiteral("sem permissão de acesso ao arquivo");
  if (t.contains(u"read-only") || t.contains(u"read only"))
    return QStringLiteral("o arquivo ou a pasta está somente para leitura");
  if (t.contains(u"no space")) return QStringLiteral("não há espaço livre no disco");
  if (t.contains(u"is a directory")) return QStringLiteral("o caminho indica uma pasta, não um arquivo");
  return QStringLiteral("erro de leitura ou gravação ao abrir o arquivo");
}

}  // namespace

TFalhaFirebird DescreveFalhaFirebird(const std::exception& erro) {
  TFalhaFirebird f;
  const auto* db = dynamic_cast<const EDatabaseError*>(&erro);
  f.Original = db ? db->Message() : QString::fromUtf8(erro.what());
  const auto* fb = dynamic_cast<const EFDDBEngineException*>(&erro);
  if (!fb) {
    // The program's own errors are already Portuguese.
    f.Motivo = f.Original.trimmed();
    f.Original.clear();
    return f;
  }
  for (long codigo : fb->GdsCodes()) {
    for (const TMotivo& m : kMotivos) {
      if (m.Codigo != codigo) continue;
      f.Motivo = m.Texto ? QString::fromUtf8(m.Texto) : motivoEntradaSaida(f.Original);
      return f;
    }
  }
  f.Motivo = fb->ErrorCode() ? QStringLiteral("erro do banco de dados (código %1)").arg(fb->ErrorCode())
                             : QStringLiteral("erro do banco de dados");
  return f;
}
