// Portuguese reasons of Firebird failures (see FalhaFirebird.h).
#include "core/services/FalhaFirebird.h"

#include "core/data/FirebirdError.h"

#include <QFileInfo>

namespace {

constexpr const char* kDanificado = "o arquivo da base de dados está danificado";
constexpr const char* kEmUso = "o arquivo da base de dados está em uso por outro programa";
constexpr const char* kSomenteLeitura = "o arquivo da base de dados está somente leitura";

struct TMotivo {
  long Codigo;
  const char* Texto;
};

// The first code of the vector that is listed wins; the list holds the
// failures of opening a database and of the account.
const TMotivo kMotivos[] = {
    {335544344, nullptr},  // I/O error: told by the operating system's reason below
    {335544352, nullptr},  // no permission: a read-only file, or the account's rights
    {335544323, "o arquivo não é uma base de dados Firebird válida ou está danificado"},
    // Pages that do not read as pages of a database.
    {335544335, kDanificado},
    {335544403, kDanificado},
    {335544405, kDanificado},
    {335544649, kDanificado},
    {335544650, kDanificado},
    {335545043, kDanificado},
    {335544721, "o servidor de banco de dados não respondeu (servidor desligado, nome ou porta incorretos)"},
    {335544722, "falha na conexão de rede com o servidor de banco de dados"},
    {335544706, "o nome do servidor de banco de dados não foi encontrado"},
    {335544375, "o serviço do Firebird não está disponível"},
    {335544472, "usuário ou senha do banco de dados recusados (verifique a senha da instalação)"},
    {335545106, "usuário ou senha do banco de dados recusados (verifique a senha da instalação)"},
    {335544528, "a base de dados está em manutenção (desligada)"},
    {335544741, "a conexão com a base de dados foi perdida"},
    {335544648, "a conexão com a base de dados foi perdida"},
    {335544856, "a conexão com a base de dados foi encerrada pelo servidor"},
    {335544404, "foi detectada corrupção na base de dados"},
};

QString motivoEntradaSaida(const QString& original) {
  const QString t = original.toLower();
  // Another process of the embedded engine (or a server) holds the file.
  if (t.contains(u"\"lock\" operation") || t.contains(u"already opened")) return QString::fromUtf8(kEmUso);
  if (t.contains(u"size is less than expected")) return QString::fromUtf8(kDanificado);
  if (t.contains(u"no such file")) return QStringLiteral("o arquivo não existe nesse caminho");
  if (t.contains(u"permission denied")) return QStringLiteral("sem permissão de acesso ao arquivo");
  if (t.contains(u"read-only") || t.contains(u"read only"))
    return QStringLiteral("o arquivo ou a pasta está somente para leitura");
  if (t.contains(u"no space")) return QStringLiteral("não há espaço livre no disco");
  if (t.contains(u"is a directory")) return QStringLiteral("o caminho indica uma pasta, não um arquivo");
  return QStringLiteral("erro de leitura ou gravação ao abrir o arquivo");
}

// The engine opens a file it may not write read-only and then refuses the
// attachment for writing; any other refusal is the account's.
QString motivoPermissao(const QString& original) {
  if (original.toLower().contains(u"read-write access to database"))
    return QString::fromUtf8(kSomenteLeitura);
  return QStringLiteral("o usuário do banco de dados não tem permissão de acesso");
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
      if (m.Texto)
        f.Motivo = QString::fromUtf8(m.Texto);
      else
        f.Motivo = codigo == 335544352 ? motivoPermissao(f.Original) : motivoEntradaSaida(f.Original);
      return f;
    }
  }
  f.Motivo = fb->ErrorCode() ? QStringLiteral("erro do banco de dados (código %1)").arg(fb->ErrorCode())
                             : QStringLiteral("erro do banco de dados");
  return f;
}

TFalhaFirebird DescreveFalhaAbertura(const QString& caminho, const std::exception& erro) {
  TFalhaFirebird f = DescreveFalhaFirebird(erro);
  // A local file this account may not write is told as such whatever the
  // engine made of it.
  const QFileInfo arquivo(caminho);
  if (arquivo.isAbsolute() && arquivo.isFile() && !arquivo.isWritable())
    f.Motivo = QString::fromUtf8(kSomenteLeitura);
  return f;
}
