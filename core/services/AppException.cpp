// Global exception handler: translation tables, the box and the reconnect.
#include "core/services/AppException.h"

#include "core/services/FalhaFirebird.h"

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/EConvertError.h"

#include <QCoreApplication>
#include <QPointer>

namespace {

// Turns a caught exception into a Portuguese message box and, when the database connection was
// lost, reopens the main connection. AppException passes the exception through ClassificaExcecao,
// which reduces it to a class, a text and codes, and then TraduzExcecao, which picks the rule set
// for that class and returns a TCaixaErro. mostra displays that box, and reconecta runs afterwards
// if the box asks for it. The translation shows nothing and touches no connection; its one outside
// input is the support contact kept here. InstalaTratadorExcecao must have run before instance()
// returns a handler.
QString g_contatoSuporte = QStringLiteral("o suporte técnico do sistema.");
QPointer<TfrmAppException> g_instancia;

const QString kCR = QStringLiteral("\r");
const QString kComo =
    QStringLiteral("Como: \"Módulo Principal\"- Menu \"Utilitarios\"-\"Atualização da Base de Dados\" !!!");
const QString kAtualize = QStringLiteral("Atualize a estrutura dos arquivos!!!");
const QString kFalhaConexao = QStringLiteral("FALHA DE CONEXÃO. TENTE NOVAMENTE!!");

// Firebird status codes of an attachment that is gone: the network error
// whose text the rules look for, and the ones a cut or shut-down attachment
// gives, whose text does not say "unable to complete".
bool codigoConexaoPerdida(long c) {
  switch (c) {
    case 335544721:  // network_error: Unable to complete network request
    case 335544726:  // net_read_err
    case 335544727:  // net_write_err
    case 335544741:  // lost_db_connection
    case 335544648:  // conn_lost
    case 335544856:  // att_shutdown: connection shutdown
    case 335544528:  // shutdown: database shut down
      return true;
    default:
      return false;
  }
}

TCaixaErro caixa(const QString& texto, TMsgDlgType tipo = TMsgDlgType::mtInformation,
                 const QString& titulo = QStringLiteral("Atenção")) {
  TCaixaErro c;
  // A default TCaixaErro has Mostra false, which is how the rules say "no box"; whatever is built
  // here is meant to be shown.
  c.Mostra = true;
  c.Texto = texto;
  c.Tipo = tipo;
  c.Titulo = titulo;
  return c;
}

// Copy of `texto` from `inicio` up to (not including) `fim`; -1 for the end.
QString trecho(const QString& texto, qsizetype inicio, qsizetype fim = -1) {
  // Callers pass indexOf results straight in, so a miss must be harmless: a start outside the text
  // gives an empty string, and a negative end runs to the end of the text.
  if (inicio < 0 || inicio >= texto.size()) return {};
  if (fim < 0 || fim > texto.size()) fim = texto.size();
  if (fim <= inicio) return {};
  return texto.mid(inicio, fim - inicio);
}

// The text that follows `marcador` and a blank, to the end.
QString aposMarcador(const QString& texto, const QString& marcador) {
  const qsizetype p = texto.indexOf(marcador);
  if (p < 0) return {};
  // With marker "Field:" and text "Field value required. Field: NOME" this skips the six marker
  // characters and the blank and returns "NOME".
  return trecho(texto, p + marcador.size() + 1);
}

// Field name of "Field 'X' ...": between the apostrophe after "Field " and
// the next apostrophe (to the end when it is missing).
QString campoEntreApostrofos(const QString& texto) {
  const qsizetype p = texto.indexOf(QStringLiteral("Field"));
  if (p < 0) return {};
  // Seven characters are skipped: the five of "Field", the blank and the opening apostrophe.
  const qsizetype inicio = p + 7;
  return trecho(texto, inicio, texto.indexOf(u'\'', inicio));
}

TCaixaErro estrutura(const QString& texto) {
  return caixa(texto, TMsgDlgType::mtInformation, QStringLiteral("ERRO DE ESTRUTURA"));
}

QString mensagemA(const QString& campo, const QString& tabela) {
  return QStringLiteral("O Campo \"") + campo + QStringLiteral("\" não foi encontrado na tabela ") + tabela +
         QStringLiteral("!! ") + kCR + kAtualize + kCR + kComo + kCR + kCR +
         QStringLiteral(
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
             "pelo \"ATUALIZADOR AUTOMÁTICO\" ou pela internet no site.");
}

QString mensagemB(const QString& campo) {
  return QStringLiteral("O Tipo do Campo \"") + campo + QStringLiteral("\" foi modificado !!  ") + kCR +
         kAtualize + kCR +
         QStringLiteral(
             "Entre no \"Módulo Principal\"- Menu \"Utilitarios\"-\"Correção da Base de Dados\" - "
             "\"Correção da Estrutura\"!!!") +
         kCR + kCR +
         QStringLiteral(
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\" pela internet "
             "no site.");
}

QString mensagemC(const QString& tabela) {
  return QStringLiteral("A Tabela \"") + tabela +
         QStringLiteral("\" não foi encontrada no banco de dados !! ") + kCR + kAtualize + kCR + kComo + kCR +
         kCR +
         QStringLiteral(
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
             "pelo atualizador automático ou pela internet no site. ");
}

QString mensagemD(const QString& coluna) {
  return QStringLiteral("O Campo \"") + coluna + QStringLiteral("\" não foi encontrado na tabela !! ") + kCR +
         kAtualize + kCR + kComo + kCR + kCR +
         QStringLiteral(
             "Caso a atualização não resolver o problema, atualize a \"Definição das tabelas\"-\"TABDEF\" "
             "através do módulo \"atualizador automático via internet\" ou pelo site.");
}

// Cuts the parts out by fixed distances from the English phrases. For "150 is not a valid value
// for field 'PercPerda'. The allowed range is 0 to 100", p2 is 4 and p3 is 48: the value is "150",
// the field starts at 36 (30 letters of phrase, blank, apostrophe) and is 48 - 4 - 35 = 9 long,
// and the limits are "0" and "100". The 35 also drops the closing apostrophe, full stop and blank
// before p3.
QString mensagemFaixa(const QString& t) {
  const qsizetype p2 = t.indexOf(QStringLiteral("is not a valid value for field"));
  const qsizetype p3 = t.indexOf(QStringLiteral("The allowed range is"));
  const qsizetype p4 = t.indexOf(QStringLiteral("to"));
  const QString valor = trecho(t, 0, p2).trimmed();
  QString campo =
      (p3 >= 0) ? t.mid(p2 + 32, qMax<qsizetype>(0, p3 - p2 - 35)).trimmed() : trecho(t, p2 + 32).trimmed();
  const QString menor = (p3 >= 0 && p4 >= 0) ? trecho(t, p3 + 20, p4).trimmed() : QString();
  const QString maior = (p4 >= 0) ? trecho(t, p4 + 2).trimmed() : QString();
  if (campo == u"PercConsumo")
    campo = QStringLiteral("Percentual de Consumo");
  else if (campo == u"PercPerda")
    campo = QStringLiteral("Percentual da Perda");
  return QStringLiteral("O Valor Informado de: <") + valor +
         QStringLiteral("%> é Inválido!!  O Valor do Campo  <") + campo +
         QStringLiteral(">  deve estar entre  <") + menor + QStringLiteral(">  e  <") + maior +
         QStringLiteral("%>");
}

// Rules of the database classes.
TCaixaErro regrasBanco(const TErroTraduzivel& e) {
  // The first matching rule wins, so order matters: exact texts and narrow phrases stand before
  // the wider ones, and a text caught by an early rule does not reach the reconnect rule near the
  // end.
  const QString& t = e.Texto;
  const QString up = MaiusculasAZ(t);
  const bool fireDAC = e.Classe == TClasseErro::FireDAC;
  const auto contem = [&t](const char* s) { return t.contains(QString::fromUtf8(s)); };

  if (fireDAC && t.toLower().contains(QStringLiteral("cannot load vendor library")) &&
      t.toLower().contains(QStringLiteral("architecture")))
    return caixa(QStringLiteral("DLL de conexão “FBCLIENT.DLL” do Firebird instalado no servidor deve ser de "
                                "mesma versão e 32 bits (x86).\r\r") +
                     t,
                 TMsgDlgType::mtError);
  // "Field" is matched with its capital letter, while the rest of the phrase is matched in any
  // case.
  if (contem("Field") && up.contains(QStringLiteral("NOT FOUND"))) {
    // In "CLIENTES: Field 'NOME' not found" p is 10, so the table name is the text up to 8,
    // without the colon and blank, and the field is "NOME".
    const qsizetype p = t.indexOf(QStringLiteral("Field"));
    return estrutura(mensagemA(campoEntreApostrofos(t), trecho(t, 0, p - 2)));
  }
  if (contem("Field") && up.contains(QStringLiteral("IS NOT OF THE EXPECTED TYPE")))
    return estrutura(mensagemB(campoEntreApostrofos(t)));
  // Only the bare text gets this warning; a longer text containing "Key violation" falls to the
  // later rule, which quotes it in full.
  if (t == u"Key violation")
    return caixa(QStringLiteral("Não foi possível inserir este Registro. Violação de Chave!!"),
                 TMsgDlgType::mtWarning);
  if (t == u"Master has detail records. Cannot delete or modify.")
    return caixa(
        QStringLiteral("Não é possivel deletar este registro.\rEstá sendo utilizado em outro(s) "
                       "cadastro(s).\r\rVerifique e tente novamente..."));
  if (contem("a valid date")) return caixa(QStringLiteral("Data inválida, favor redigitá-la."));
  if (contem("must have a value")) {
    // Takes what lies between "Field " (six characters) and the blank before the phrase, so "Field
    // 'NOME' must have a value" yields 'NOME' with its apostrophes.
    const qsizetype p = t.indexOf(QStringLiteral("must have a value"));
    return caixa(QStringLiteral("O Campo ") + trecho(t, 6, p - 1) + QStringLiteral(" deve ser preenchido!!"));
  }
  if (contem("Record locked by another user"))
    return caixa(
        QStringLiteral("Acesso ao registro foi negado.\r\rO mesmo esta em uso por outro "
                       "usuário.\r\rVerifique, ou tente mais tarde."));
  if (t == u"Record/Key deleted")
    return caixa(QStringLiteral("Este registro foi excluído por outro usuário!!"));
  if (contem("Field value required"))
    return caixa(QStringLiteral("O Campo ") + aposMarcador(t, QStringLiteral("Field:")) +
                 QStringLiteral(" deve ser preenchido!!"));
  if (t == u"Cannot perform this operation on a closed dataset")
    return caixa(QStringLiteral("Um Arquivo utilizado por esta janela não está Aberto!!"));
  if (contem("There is no default printer currently selected"))
    return caixa(QStringLiteral("ATENÇÃO! Não existe impressora instala ou definida como padrão."));
  if (contem("Table does not exist"))
    return caixa(QStringLiteral("O Arquivo não existe. -> ") + aposMarcador(t, QStringLiteral("File:")));
  if (contem("Dataset not in edit or insert mode"))
    return caixa(QStringLiteral("O Arquivo não está em modo edição ou inserção!!"));
  if (contem("Cannot focus a disable"))
    return caixa(QStringLiteral("Não é possível focar uma janela invisível ou inexistente!!"));
  if (contem("empty dataset")) return caixa(QStringLiteral("Operação inválida em uma tabela vazia!!"));
  if (contem("Circular datalinks are not")) return caixa(QStringLiteral("Ocorreu um Circular Datalink!!"));
  if (contem("is not a valid floating point"))
    return caixa(QStringLiteral("Número inválido favor redigitá-lo!"));
  if (contem("Key violation"))
    return caixa(QStringLiteral("Violação de chave primária! Código já existe! Verifique! \r") + t);
  if (contem("Invalid input value."))
    return caixa(
        QStringLiteral("Conteúdo do campo informado Inválido!! Após [Ok], Pressione [Esc] para retornar o "
                       "conteúdo anterior"));
  if (contem("is not a valid value for field")) return caixa(mensagemFaixa(t));
  // A cut attachment says "connection shutdown": its status code tells the
  // same loss as the network text, and it is reconnected the same way.
  if (up.contains(QStringLiteral("UNABLE TO COMPLETE")) || e.ConexaoPerdida) {
    TCaixaErro c = caixa(kFalhaConexao + t);
    // The class decides how reconecta behaves: the FireDAC mode skips the box with the connection
    // parameters, the other one shows it first.
    c.Reconexao = fireDAC ? TReconexao::FireDAC : TReconexao::OutroBanco;
    return c;
  }
  // Without a matching rule the text is shown as it came; an empty text yields no box.
  if (!t.isEmpty()) return caixa(t);
  return {};
}

// Rules of any other exception.
TCaixaErro regrasOutras(const QString& t) {
  const QString up = MaiusculasAZ(t);
  if (up.contains(QStringLiteral("TABLE UNKNOWN")))
    return estrutura(mensagemC(trecho(t, 14, t.indexOf(u'\n', 14))));
  const qsizetype pc = up.indexOf(QStringLiteral("COLUMN UNKNOWN"));
  if (pc >= 0) {
    // Counted from where the phrase was found, so text may precede it: 14 characters of phrase and
    // one separator, then the column name up to the line end.
    const qsizetype inicio = pc + 14 + 1;
    return estrutura(mensagemD(trecho(t, inicio, t.indexOf(u'\n', inicio)).left(19999)));
  }
  if (up.contains(QStringLiteral("UNABLE TO COMPLETE"))) {
    TCaixaErro c = caixa(kFalhaConexao + t);
    c.Reconexao = TReconexao::OutraExcecao;
    return c;
  }
  // Unlike the database rules, this last rule gives a box even when the text is empty.
  return caixa(QStringLiteral("O seguinte erro ocorreu...\rErro:") + t);
}

}  // namespace

// Replaces character by character, so the length stays the same and a position found in the
// upper-case copy is valid in the original text; regrasOutras depends on this. A full Unicode
// upper-casing could lengthen the text.
QString MaiusculasAZ(const QString& texto) {
  QString r = texto;
  for (QChar& c : r)
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - 32);
  return r;
}

// Takes effect from the next translation on, since the corruption message reads the stored contact
// each time it is built.
void DefineContatoSuporte(const QString& contato) { g_contatoSuporte = contato; }

// Chooses by code alone; the original text is appended to some messages as detail. No entry
// requests a reconnect, not even those about a lost connection.
TCaixaErro TraduzErroInterBase(long codigo, const QString& texto) {
  QString m;
  switch (codigo) {
    case 335544321:
      m = QStringLiteral("Expressão numérica inválida ou string truncada. Contate Suporte");
      break;
    case 335544324:
      m = QStringLiteral("Endereço inválido para o Banco de dados. Conexão não está Ativa") + texto;
      break;
    case 335544346:
      m = QStringLiteral("Tabelas de Sistema Corrompidas");
      break;
    case 335544363:
      m = QStringLiteral("Operação inválida. Transação inválida ou Nula. Reinicie o Computador ");
      break;
    case 335544375:
      m = QStringLiteral(
          "O Serviço do Interbase está desligado.\rCausas prováveis:\r(*) O Interbase Server não foi "
          "instalado\r"
          "(*) O Interbase Server foi desinstalado do Servidor\r(*) O Serviço do Interbase Server não está "
          "sendo ativado "
          "na inicalização do Windows\rdigite CTRL+ALT+DEL Verifique se o serviço INTERBASE SERVER está "
          "ativo");
      break;
    case 335544402:
    case 335544415:
      m = QStringLiteral("Internal ERROR. ") + texto;
      break;
    case 335544404:
      m = QStringLiteral(
              "Foi detecado corrupção no Banco de Dados.\r Anote o módulo que está operando e contate ") +
          g_contatoSuporte;
      break;
    case 335544451:
      m = QStringLiteral(
          "A atualização atual conflita com outro processo na rede\rO Registro pode estar sendo atualizado "
          "por outro Usuário");
      break;
    case 335544466:
      m = QStringLiteral(
          "Este registro não pode ser excluído porque\rExistem outros que dependem dele e que não foram "
          "excluídos");
      break;
    case 335544472:
      m = QStringLiteral("Você não tem Acesso ao Banco de Dados. Erro de Acesso, contate o Administrador") +
          texto;
      break;
    case 335544517:
      m = QStringLiteral("Exceção encontrata no banco de dados. ") + texto;
      break;
    case 335544531:
      m = QStringLiteral("Voce não pode entrar com um Registro NULO.");
      break;
    case 335544665:
      m = QStringLiteral("Chave Primária já existente. Regitro não pode ser duplicado");
      break;
    case 335544676:
      m = QStringLiteral("Falta de Memória no Servidor Interbase");
      break;
    case 335544706:
      m = QStringLiteral("O Nome do Servidor não foi Encontrado ") + texto;
      break;
    case 335544721:
      m = QStringLiteral("O servidor de rede selecionado no SetupServer não foi encontrado ") + texto;
      break;
    case 335544722:
      m = QStringLiteral("Erro na Conexão de Rede Local ") + texto;
      break;
    case 335544726:
      m = QStringLiteral("Erro Lendo dados da Conexão. Contate o Adminstrador da Rede");
      break;
    case 335544741:
      m = QStringLiteral(
          "Base de Dados está fora do ar. Favor entrar\rem contato com o responsável pela rede na \r"
          "localidade selecionada ou tente mais tarde.");
      break;
    case 335544751:
      m = QStringLiteral("O Protocolo de Rede informado na Conexão com o servidor Interbase é Inválido");
      break;
    case 335544753:
      m = QStringLiteral("Usuário Já Existente no Interbase");
      break;
    case 335544754:
      m = QStringLiteral("Erro Adicionando Usuário");
      break;
    case 335544755:
      m = QStringLiteral("Erro Modificando dados do Usuário");
      break;
    case 335544756:
      m = QStringLiteral("Erro deletando Usuário do Servidor Interbase");
      break;
    default:
      return {};
  }
  return caixa(m);
}

// Each class has its own rules, and Outra leaves the switch for regrasOutras. A text can therefore
// translate differently by class: "Table unknown" is recognised for Outra but not for the database
// classes.
TCaixaErro TraduzExcecao(const TErroTraduzivel& erro) {
  switch (erro.Classe) {
    case TClasseErro::InterBase:
      return TraduzErroInterBase(erro.CodigoIB, erro.Texto);
    case TClasseErro::FireDAC:
    case TClasseErro::BancoDados:
      return regrasBanco(erro);
    case TClasseErro::Conversao:
      return caixa(
          QStringLiteral(
              "Data ou Número Inválido.\r Verifique se os dados digitados estão dentro da faixa permitida! "
              "O seguinte Erro Ocorreu:") +
          erro.Texto);
    case TClasseErro::Outra:
      break;
  }
  return regrasOutras(erro.Texto);
}

// The first successful cast decides, so EFDDBEngineException must be tested before the general
// EDatabaseError; otherwise its errors would be classed as BancoDados and their status codes would
// not be read.
TErroTraduzivel ClassificaExcecao(const std::exception& e) {
  TErroTraduzivel r;
  if (const auto* ib = dynamic_cast<const EIBInterBaseError*>(&e)) {
    r.Classe = TClasseErro::InterBase;
    r.Texto = ib->Message();
    r.CodigoIB = ib->IBErrorCode();
  } else if (const auto* fd = dynamic_cast<const EFDDBEngineException*>(&e)) {
    r.Classe = TClasseErro::FireDAC;
    r.Texto = fd->Message();
    // One status vector can carry several codes, and a single lost-connection code among them is
    // enough to set the flag.
    for (long c : fd->GdsCodes())
      if (codigoConexaoPerdida(c)) r.ConexaoPerdida = true;
  } else if (const auto* conv = dynamic_cast<const EDataConversion*>(&e)) {
    r.Classe = TClasseErro::Conversao;
    r.Texto = conv->Message();
  } else if (const auto* db = dynamic_cast<const EDatabaseError*>(&e)) {
    r.Classe = TClasseErro::BancoDados;
    r.Texto = db->Message();
  } else if (const auto* ce = dynamic_cast<const EConvertError*>(&e)) {
    r.Classe = TClasseErro::Conversao;
    r.Texto = ce->message();
  } else {
    r.Classe = TClasseErro::Outra;
    r.Texto = QString::fromUtf8(e.what());
  }
  return r;
}

QString TextoParametrosConexao(const TFDConnection& c) {
  // Account and password are replaced by this fixed text, so its length does not reveal theirs.
  const QString oculto = QStringLiteral("***********");
  QStringList linhas;
  linhas << QStringLiteral("DriverID=FB") << QStringLiteral("Database=") + c.Params.Database
         << QStringLiteral("User_Name=") + oculto << QStringLiteral("Password=") + oculto
         << QStringLiteral("RoleName=") + c.Params.RoleName
         << QStringLiteral("CharacterSet=") + c.Params.CharacterSet
         << QStringLiteral("SQLDialect=") + QString::number(c.Params.SQLDialect);
  return linhas.join(kCR);
}

TfrmAppException::TfrmAppException(QObject* parent) : QObject(parent) {
  setObjectName(QStringLiteral("frmAppException"));
  // Looks up the global dm at each call, not now: the handler may be created before the data
  // module, and a missing dm gives null, which reconecta accepts.
  ConexaoPrincipal = []() -> TFDConnection* { return dm ? &dm->Conexao : nullptr; };
}

TfrmAppException* TfrmAppException::instance() { return g_instancia.data(); }

void InstalaTratadorExcecao() {
  // The application object owns the instance and deletes it at its end; the QPointer then becomes
  // null by itself, so instance() does not return a dangling pointer.
  if (!g_instancia) g_instancia = new TfrmAppException(QCoreApplication::instance());
}

bool TratadorExcecaoInstalado() { return !g_instancia.isNull(); }

namespace {
// E is needed only to find the database's own words in the text; boxes not born from an exception,
// such as the connection parameters, leave it null.
void mostra(const TCaixaErro& c, const std::exception* E = nullptr) {
  TMessageRequest r;
  r.Caption = c.Titulo;
  r.Text = c.Texto;
  r.Type = c.Tipo;
  r.Buttons = mbOK;
  r.DefaultButton = mbOK;
  // The database's own English words never reach the box: where the rule
  // quotes them, its Portuguese reason stands in their place, and they go to
  // the detail (and the log).
  if (E && dynamic_cast<const EFDDBEngineException*>(E)) {
    const TFalhaFirebird f = DescreveFalhaFirebird(*E);
    // The emptiness test comes first because any string contains an empty one. A box whose rule
    // did not quote the original stays as it is and gets no detail.
    if (!f.Original.isEmpty() && r.Text.contains(f.Original)) {
      // When the box is nothing but the original text, the replacement must be a full sentence.
      // When the rule put words before it, as in the lost-connection box, "Motivo: " continues
      // them.
      const QString motivo = r.Text == f.Original
                                 ? QStringLiteral("Ocorreu um erro no banco de dados: ") + f.Motivo + u'.'
                                 : QStringLiteral("Motivo: ") + f.Motivo + u'.';
      r.Text.replace(f.Original, motivo);
      r.Detail = f.Original;
    }
  }
  messageService().Show(r);
}
}  // namespace

// The box comes before the reconnect, so the user has read the reason before the connection is
// closed and reopened.
void TfrmAppException::AppException(const std::exception& E) {
  const TCaixaErro c = TraduzExcecao(ClassificaExcecao(E));
  if (c.Mostra) mostra(c, &E);
  if (c.Reconexao != TReconexao::Nenhuma) reconecta(c.Reconexao);
}

// Uses the same translation as AppException but ignores the requested reconnect, so an error
// raised by a reconnect cannot start another one.
void TfrmAppException::MostraSemReconexao(const std::exception& E) {
  const TCaixaErro c = TraduzExcecao(ClassificaExcecao(E));
  if (c.Mostra) mostra(c, &E);
}

void TfrmAppException::reconecta(TReconexao modo) {
  TFDConnection* conexao = ConexaoPrincipal ? ConexaoPrincipal() : nullptr;
  // Without a main connection there is nothing to reopen, and the parameter box is skipped too.
  if (!conexao) return;
  if (modo != TReconexao::FireDAC) mostra(caixa(TextoParametrosConexao(*conexao)));
  // The tag has to be in place before Open. FireDAC and OutroBanco open with 1; OutraExcecao
  // closes with 1 and changes to 33 just before opening.
  conexao->Tag = 1;
  conexao->Close();
  if (modo == TReconexao::OutraExcecao) conexao->Tag = 33;
  // A failure here is not caught: it leaves through AppException, and the caller can hand it to
  // MostraSemReconexao.
  conexao->Open();
}
