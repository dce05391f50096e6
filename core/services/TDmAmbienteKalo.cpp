// The installation as the main data module sees it: see TDmAmbienteKalo.h.
#include "core/services/TDmAmbienteKalo.h"

#include "core/data/FirebirdError.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/ErrosSistema.h"
#include "core/services/FalhaFirebird.h"
#include "core/services/IniFile.h"
#include "core/services/MessageService.h"
#include "core/services/RotinasProcesso.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>
#include <firebird/Interface.h>

// Answers the main data module's questions about the installation by forwarding them to the
// suite's free routines and repackaging the results in the module's own types. The INI path is
// worked out again at each use, so no setting is cached here. Two things are remembered between
// calls: the last trial connection that failed, and the request to end. Boxes raised here travel
// as a TMessageRequest to messageService(), and Pergunta turns the button pressed into its answer.
QString TDmAmbienteKalo::LeIni(const QString& secao, const QString& chave, const QString& padrao) {
  const TIniFile ini(ArquivoIniKALO());
  return ini.ReadString(secao, chave, padrao);
}

QString TDmAmbienteKalo::CaminhoBase(const QString& tipo) { return RetornaCaminhoBase(tipo); }

bool TDmAmbienteKalo::TestaConexaoBase(const QString& arquivo, const QString& tipo) {
  TFalhaConexao f;
  // The leading :: reaches the free routine, which the member of the same name would otherwise
  // hide.
  const bool ok = ::TestaConexaoBase(arquivo, tipo, &f);
  // Written only on failure, so UltimaFalhaConexao still returns the older failure after a later
  // success; ask for it right after a false result.
  if (!ok) falha_ = TDmFalhaConexao{f.Local, f.Motivo, f.Original};
  return ok;
}

TDmFalhaConexao TDmAmbienteKalo::DescreveFalhaAbertura(const QString& caminho, const std::exception& erro) {
  const TFalhaFirebird f = ::DescreveFalhaAbertura(caminho, erro);
  return TDmFalhaConexao{caminho, f.Motivo, f.Original};
}

QString TDmAmbienteKalo::IniAusente() {
  const QString arquivo = ArquivoIniKALO();
  return QFileInfo::exists(arquivo) ? QString() : QDir::toNativeSeparators(arquivo);
}

TDmFalhaConexao TDmAmbienteKalo::IniIlegivel() {
  const QString arquivo = ArquivoIniKALO();
  const QFileInfo info(arquivo);
  const QString nome = QDir::toNativeSeparators(arquivo);
  // An empty result also covers a missing file, which IniAusente reports; callers need both to
  // tell absent from readable.
  if (!info.exists()) return {};
  if (info.isDir()) return {nome, QStringLiteral("o caminho indica uma pasta, não um arquivo"), {}};
  QFile f(arquivo);
  // Existing is not enough: a file without read permission is found out only by opening it.
  if (!f.open(QIODevice::ReadOnly)) return {nome, TextoErroSistema(f.errorString()), f.errorString()};
  return {};
}

QString TDmAmbienteKalo::UsuarioBanco() { return UsuarioBancoDados(); }
QString TDmAmbienteKalo::SenhaBanco() { return SenhaBancoDados(); }

QString TDmAmbienteKalo::CaminhoBibliotecaFirebird() {
  // The library is linked into the program: the file that provides the
  // client's entry point is the one really in use (beside the executable or
  // found on the system's library path).
  Dl_info info{};
  // dladdr returns 0 when no loaded object contains the address. The empty path that follows makes
  // BibliotecaConexaoPresente answer false.
  if (dladdr(reinterpret_cast<void*>(&Firebird::fb_get_master_interface), &info) == 0 || !info.dli_fname)
    return {};
  return QString::fromLocal8Bit(info.dli_fname);
}

bool TDmAmbienteKalo::BibliotecaConexaoPresente() {
  const QString caminho = CaminhoBibliotecaFirebird();
  return !caminho.isEmpty() && QFileInfo(caminho).isFile();
}

namespace {
TMsgDlgType tipoDe(TDmIcone icone) {
  switch (icone) {
    case TDmIcone::Erro:
      return TMsgDlgType::mtError;
    case TDmIcone::Aviso:
      return TMsgDlgType::mtWarning;
    case TDmIcone::Informacao:
      return TMsgDlgType::mtInformation;
    case TDmIcone::Pergunta:
      return TMsgDlgType::mtConfirmation;
  }
  return TMsgDlgType::mtInformation;
}
}  // namespace

void TDmAmbienteKalo::Mensagem(const QString& texto, const QString& titulo, TDmIcone icone) {
  MensagemDetalhada(texto, titulo, icone, {});
}

void TDmAmbienteKalo::MensagemDetalhada(const QString& texto, const QString& titulo, TDmIcone icone,
                                        const QString& detalhe) {
  TMessageRequest r;
  r.Caption = titulo;
  r.Text = texto;
  r.Detail = detalhe;
  r.Type = tipoDe(icone);
  messageService().Show(r);
}

bool TDmAmbienteKalo::Pergunta(const QString& texto, const QString& titulo) {
  TMessageRequest r;
  r.Caption = titulo;
  r.Text = texto;
  r.Type = TMsgDlgType::mtConfirmation;
  r.Buttons = mbYes | mbNo;
  r.DefaultButton = mbNo;
  // Only mrYes counts as consent; No is the default button, and any other result of the box also
  // gives false.
  return messageService().Show(r) == mrYes;
}

// Only raises the flag that TerminoPedido and TerminoSolicitado read; nothing stops here, and no
// method lowers it again.
void TDmAmbienteKalo::SolicitaTermino() { termino_ = true; }

void TDmAmbienteKalo::TrataExcecao(const std::exception& erro) {
  // A handler set in Tratador takes over completely, so the error is not shown a second time
  // below.
  if (Tratador) {
    Tratador(erro);
    return;
  }
  const auto* db = dynamic_cast<const EDatabaseError*>(&erro);
  TMessageRequest r;
  r.Caption = QStringLiteral("Erro");
  r.Text = QStringLiteral("O seguinte erro ocorreu...\rErro:") +
           (db ? db->Message() : QString::fromUtf8(erro.what()));
  r.Type = TMsgDlgType::mtError;
  messageService().Show(r);
}
