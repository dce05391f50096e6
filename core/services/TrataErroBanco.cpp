// Database error translator: the nine rules and the dataset hook.
#include "core/services/TrataErroBanco.h"

#include "core/data/BaseDados.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "core/services/IniFile.h"

#include <QCoreApplication>

namespace {

// Turns the text of a database error into a list of boxes and shows them one after another.
// CaixasTrataErroBanco holds the rules and displays nothing; TrataErroBanco picks the source of
// the database reads, asks for the list and sends each box to the message service.
// LigaTrataErroBanco makes a client dataset's post and reconcile errors enter through that
// routine. The pointer below is the one piece of shared state: when set it replaces the
// installation's reads, and its owner must keep the object alive until it is reset.
ITrataErroBancoConsulta* g_consulta = nullptr;

TCaixaTrataErro caixa(int regra, const QString& texto, const QString& titulo, TMsgDlgType tipo) {
  TCaixaTrataErro c;
  c.Regra = regra;
  c.Caixa.Mostra = true;
  c.Caixa.Texto = texto;
  c.Caixa.Titulo = titulo;
  c.Caixa.Tipo = tipo;
  return c;
}

TCaixaTrataErro erro(int regra, const QString& texto) {
  return caixa(regra, texto, QStringLiteral("Erro"), TMsgDlgType::mtError);
}

// A line feed and the text as received from the key word up to and
// including the next double quote (or to the end).
QString detalhe(const QString& texto, const QString& maiusculo, const QString& chave) {
  // The position is found in the upper-cased copy but used on the original text, so both must have
  // the same length. The callers test that the key is present first. With the text 'constraint
  // "Fk_Item" on' and the key FK_, p is 12 and the next quote is at 19, so 8 characters are kept:
  // Fk_Item and its closing quote.
  const qsizetype p = maiusculo.indexOf(chave);
  const qsizetype aspas = texto.indexOf(u'"', p);
  return u'\n' + (aspas < 0 ? texto.mid(p) : texto.mid(p, aspas - p + 1));
}

}  // namespace

TTrataErroBancoConsulta::TTrataErroBancoConsulta(Fabrica fabrica, Filtro filtro)
    : fabrica_(std::move(fabrica)), filtro_(std::move(filtro)) {}

bool TTrataErroBancoConsulta::ParametrosDesconto(QString& receitaDetalhe, QString& ctaPagDesco) {
  try {
    // The connection is made inside the try, so a failure to build it, open it or run the query
    // ends as false instead of escaping while another error is being reported.
    std::unique_ptr<TFDConnection> c = fabrica_();
    c->Open();
    TFDQuery q(c.get(), TFDQuery::Kind::Plain);
    q.setSQL(QStringLiteral("SELECT A.PARAMETRO, A.VALOR FROM CONFIG_KALO A WHERE A.MODULO = :MODULO "
                            "AND A.PARAMETRO IN (:P1, :P2) ") +
             (filtro_ ? filtro_() : QString()));
    q.ParamByName(QStringLiteral("MODULO")).setAsString(QStringLiteral("CONTAS"));
    q.ParamByName(QStringLiteral("P1")).setAsString(QStringLiteral("RECEITA_DETALHE"));
    q.ParamByName(QStringLiteral("P2")).setAsString(QStringLiteral("CTA_PAG_DESCO"));
    q.Open();
    // Cleared before the loop so that a parameter without a row comes back empty, which rule 1
    // treats as no match.
    receitaDetalhe.clear();
    ctaPagDesco.clear();
    for (; !q.Eof(); q.Next()) {
      // Trimmed because a fixed-width column would bring padding blanks that break the comparison.
      // The query admits two names only, so the else branch can stand for CTA_PAG_DESCO.
      const QString nome = q.Fields(0).AsString().trimmed();
      if (nome == u"RECEITA_DETALHE")
        receitaDetalhe = q.Fields(1).AsString();
      else
        ctaPagDesco = q.Fields(1).AsString();
    }
    q.Close();
    c->Close();
    return true;
  } catch (const std::exception&) {
    // The rule counts as not matched; the later rules still see the text.
    return false;
  }
}

bool TTrataErroBancoConsulta::Bloqueio(TBloqueioBanco& b) {
  try {
    std::unique_ptr<TFDConnection> c = fabrica_();
    c->Open();
    TFDQuery q(c.get(), TFDQuery::Kind::Plain);
    q.Open(QStringLiteral("SELECT BLOQBANCO, BLOQNOME, BLOQMSG FROM CADCLI"));
    b = {};
    // Only the first row is read. An empty table still counts as a successful read, with all three
    // fields empty, and rule 8 then shows the plain text.
    if (!q.Eof()) {
      b.BLOQBANCO = q.Fields(0).AsString();
      b.BLOQNOME = q.Fields(1).AsString();
      b.BLOQMSG = q.Fields(2).AsString();
    }
    q.Close();
    c->Close();
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Nothing is read or connected here: both lambdas run later, once a rule needs its query, and the
// factory then reads the year afresh. With no Ano in the INI the file name becomes KALO2007.FDB.
// Both also cope with a null dm, giving an empty password and no filter, since an error may arrive
// before the main data module exists.
std::unique_ptr<TTrataErroBancoConsulta> TTrataErroBancoConsulta::Padrao() {
  auto fabrica = []() {
    auto c = std::make_unique<TFDConnection>();
    const QString ini = ArquivoIniKALO();
    const QString ano =
        TIniFile(ini).ReadString(QStringLiteral("KALO"), QStringLiteral("Ano"), QStringLiteral("2007"));
    c->Params.Database =
        RetornaCaminhoBase(QStringLiteral("B")) + QStringLiteral("KALO") + ano + QStringLiteral(".FDB");
    c->Params.UserName = QStringLiteral("VIBUICW6");
    c->Params.Password = dm ? dm->Ambiente().SenhaBanco() : QString();
    c->Params.RoleName = QStringLiteral("RoleName");
    c->Params.SQLDialect = 3;
    return c;
  };
  auto filtro = []() {
    return (dm && dm->CadCli) ? dm->CadCli->FiltraDB(QStringLiteral("A"), QStringLiteral("AND")) : QString();
  };
  return std::make_unique<TTrataErroBancoConsulta>(fabrica, filtro);
}

QList<TCaixaTrataErro> CaixasTrataErroBanco(const QString& t, ITrataErroBancoConsulta* consulta) {
  QList<TCaixaTrataErro> r;
  // The rules search this copy, so their key words must be written in capitals. The ifs are
  // independent, not a chain: a text holding both FK_ and PK_ gives the boxes of rules 4 and 5, in
  // that order.
  const QString up = MaiusculasAZ(t);
  const QString atencao = QStringLiteral("Atenção");

  // All four fragments must occur before the database is asked, so ordinary errors cost no extra
  // connection.
  if (consulta && up.contains(QStringLiteral("UNQ1_DESCON_DETALHE")) &&
      up.contains(QStringLiteral("_RECEIT_DESCON_DETALHE")) && up.contains(QStringLiteral("_DESCSUB")) &&
      up.contains(QStringLiteral("_SUBORD"))) {
    QString receita, cta;
    if (consulta->ParametrosDesconto(receita, cta)) {
      receita = receita.trimmed();
      cta = cta.trimmed();
      // Either parameter is enough: RECEITA_DETALHE with N or ME, or CTA_PAG_DESCO with N. With
      // other values no box is added, and the text goes on to the later rules.
      if (receita == u"N" || receita == u"ME" || cta == u"N")
        r << caixa(
            1,
            QStringLiteral(
                "Violação de Chave Única de Detalhamento ao inserir descontos de pagamento!\r\rConforme "
                "parametrizado, "
                "o sistema está controlando o saldo financeiro do desconto pelo Detalhamento da Ficha de "
                "Receita. \r\r"
                "Verifique se existe Detalhamento da Conta Corrente igual o Detalhamento da Ficha de "
                "Receita. \r\r"
                "OBS: Esta verificação ocorre independente do Detalhamento da Conta Corrente possuir data de "
                "encerramento. \r\rDescrição do problema: \r") +
                t,
            atencao, TMsgDlgType::mtWarning);
    }
  }
  if (up.contains(QStringLiteral("DEADLOCK")))
    r << caixa(2,
               QStringLiteral(
                   "Ocorreram Problemas com conflito de transação! \r\rTente novamente! Se persistir o "
                   "problema entre "
                   "em contato com seu representante ou suporte técnico, informando o problema abaixo.\r\r"
                   "Descrição do problema: \r") +
                   t,
               atencao, TMsgDlgType::mtWarning);
  if (up.contains(QStringLiteral("VALOR_MENOR_ANULADO")))
    r << erro(
        3, QStringLiteral(
               "Atenção!!! \r\rErro de checagem! Com essa alteração o valor poderá ficar negativo devido já "
               "existir uma anulação! \rA Operação será cancelada.\r\r Checagem:") +
               detalhe(t, up, QStringLiteral("VALOR_MENOR_ANULADO")));
  if (up.contains(QStringLiteral("FK_")))
    r << erro(
        4, QStringLiteral(
               "Atenção!!! \r\rExistem Registros que dependem do Registro que você está tentando alterar ou "
               "excluir...\rA Operação será cancelada.\r\r Erro de chave estrangeira:") +
               detalhe(t, up, QStringLiteral("FK_")));
  // Unlike rules 3 and 4, which quote a piece of the original, this box and that of rule 7 append
  // the whole upper-cased text.
  if (up.contains(QStringLiteral("UNIQUE INDEX")) || up.contains(QStringLiteral("PK_")))
    r << erro(5, QStringLiteral("Atenção!!! \r\rViolação de Chave Primária! Registro já Existe...\r\rA "
                                "Operação será cancelada.\r") +
                     up);
  if (up.contains(QStringLiteral("MUST HAVE A VALUE")))
    r << erro(
        6, QStringLiteral("Atenção!!! \r\rCampo de Preenchimento Obrigatório!!!\r\rFavor Informar um Valor"));
  if (up.contains(QStringLiteral("COLUMN UNKNOWN")))
    r << erro(
        7, QStringLiteral(
               "Atenção!!! \r\rCampo não encontrado na Tabela do Banco de Dados...\rEfetuar Atualização do "
               "TABDEF...\r\rPode ser Necessário Atualizar o Banco do Exercicio Anterior\r\rErro Campo Não "
               "Encontrado:") +
               up);
  if (consulta && (up.contains(QStringLiteral("OPERAÇÃO NÃO PERMITIDA, BANCO DE DADOS BLOQUEADO!")) ||
                   up.contains(QStringLiteral("FALHA CATASTRÓFICA")))) {
    TBloqueioBanco b;
    // The text alone does not prove a maintenance lock, so the client record decides: S names the
    // user responsible and the message left, any other value shows the error as received. A failed
    // read adds nothing.
    if (consulta->Bloqueio(b)) {
      if (b.BLOQBANCO == u"S")
        r << erro(8,
                  QStringLiteral(
                      "Atenção!!! \r\rOperação não permitida, banco de dados bloqueado para manutenção!\r\r"
                      "A Operação será cancelada.\r\rUsuário responsável pelo bloqueio: ") +
                      b.BLOQNOME + QStringLiteral("\rMensagem do usuário: ") + b.BLOQMSG +
                      QStringLiteral("\r\rErro:") + t);
      else
        r << erro(8, t);
    }
  }
  // Rule 9 applies only when no box was added, including when rule 1 or 8 recognised the text but
  // its read failed. The list is therefore never empty, and each error shows something.
  if (r.isEmpty()) r << erro(9, QStringLiteral("Ocorreram Problemas...\r") + t);
  return r;
}

void DefineConsultaTrataErroBanco(ITrataErroBancoConsulta* consulta) { g_consulta = consulta; }

bool TrataErroBanco(const QString& Mensagem) {
  // Declared outside the if because consulta only borrows the object, which must live until the
  // rules have run.
  std::unique_ptr<TTrataErroBancoConsulta> padrao;
  ITrataErroBancoConsulta* consulta = g_consulta;
  if (!consulta) {
    try {
      padrao = TTrataErroBancoConsulta::Padrao();
      consulta = padrao.get();
    } catch (const std::exception&) {
      consulta = nullptr;  // no installation to ask: rules 1 and 8 stay silent
    }
  }
  // The whole list is built before the first box appears, so the database reads of rules 1 and 8
  // are finished and their connections released while the user reads.
  for (const TCaixaTrataErro& c : CaixasTrataErroBanco(Mensagem, consulta)) {
    // Pending events are handled before each box except that of rule 1, so other code of the
    // program may run between two boxes.
    if (c.Regra >= 2) QCoreApplication::processEvents();
    TMessageRequest req;
    req.Caption = c.Caixa.Titulo;
    req.Text = c.Caixa.Texto;
    req.Type = c.Caixa.Tipo;
    messageService().Show(req);
  }
  return true;
}

// Replaces any post and reconcile handlers the dataset already had. The two actions are captured
// by value because the handlers run long after this call has returned.
void LigaTrataErroBanco(TClientDataSet& cds, TReconcileAction acaoExclusao, TReconcileAction acaoDemais) {
  cds.OnPostError = [](TClientDataSet&, const EDatabaseError& e, TDataAction& acao) {
    TrataErroBanco(e.Message());
    acao = TDataAction::daAbort;
  };
  cds.OnReconcileError = [acaoExclusao, acaoDemais](TClientDataSet&, const EDatabaseError& e,
                                                    TUpdateKind kind, TReconcileAction& acao) {
    TrataErroBanco(e.Message());
    // An insert and an update both take acaoDemais; only a delete is told apart.
    acao = kind == TUpdateKind::ukDelete ? acaoExclusao : acaoDemais;
  };
}
