// Advice under an account listed with an inverted balance: see the header.
#include "balance/OrientacoesSaldoInvertido.h"
#include "balance/ConsultaBalancete.h"

#include <initializer_list>

#include "balance/TVerificadorBalancete.h"
#include "chart/ClassePrevidencia.h"
#include "core/data/FDQuery.h"
#include "core/services/FuncoesTexto.h"

namespace {

using X = TExecucaoVerificacao;

// The lines of each block, as the accountant reads them (leading blanks and
// inner double quotes belong to the text).
const char* const kIPTU[] = {
    "       ---RECONHECER SALDOS INICIAIS DE IPTU A RECEBER-------",
    "          Indica que o total recebido de IPTU ultrapassou o valor do Saldo inscrito por reconhecimento!",
    "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"RECONHECIMENTO POR "
    "COMPETÊNCIA - CRÉDITOS TRIBUTÁRIOS A RECEBER\"",
};
// A comma ends a memo line here, not a line break in the source: adjacent literals are joined by
// the compiler. The second entry is two literals and comes out as one line, so this table writes
// four lines. Dropping a comma would merge two lines without any compile error, because the array
// takes its size from the entries.
const char* const kPerdasRPPS[] = {
    "       ---RECONHECER SALDOS DE PROVISÃO DE PERDAS DE INVESTIMENTOS DO RPPS-------",
    "          Indica que o total lançado mês a mês das receitas negativas 1328xxx(rendimento de aplicação "
    "do RPPS) agrupadas por conta contabil ",
    "          ultrapassou o valor do Saldo inscrito por reconhecimento das perdas com investimentos do "
    "RPPS!",
    "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"PROVISÃO PARA PERDAS COM "
    "INVESTIMENTO DO RPPS-INSCRIÇÃO\"",
};
const char* const kDividaAtiva[] = {
    "       ---VERIFICAR OU RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA-------",
    "          CAUSA 1-Indica que o total recebido de DÍVIDA ATIVA ultrapassou o valor do Saldo inscrito por "
    "reconhecimento!",
    "          CAUSA 2:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as "
    "baixas estão sendo lançadas! Caso não esteja na mesma conta, faça um lançamento independente "
    "transferindo o saldo anterior para a mesma conta das baixas!",
    "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DÍVIDA ATIVA - TRANSFERENCIA "
    "DE LONGO PARA CURTO PRAZO (VICE-VERSA)\" transferindo os saldos iniciais para as mesmas contas onde "
    "estão sendo lançadas as baixas!",
};
const char* const kJurosEncargos[] = {
    "       ---RECONHECER SALDOS A PAGAR DE JUROS E ENCARGOS DA DÍVIDA -------",
    "          Indica que o total empenhado com JUROS E ENCARGOS (Elemento 21 E 22) ultrapassou o valor do "
    "Saldo inscrito por reconhecimento!",
    "          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as "
    "baixas estão sendo lançadas! ",
    "                    Caso não esteja na mesma conta, faça um lançamento independente transferindo o "
    "saldo anterior para a mesma conta das baixas!",
    "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos a pagar com "
    "Juros e Encargos! Caso não tenha feito, faça um lançamento independente inscrevendo os saldos a pagar "
    "de JUROS e ENCARGOS!",
};
const char* const kConvenios[] = {
    "       ---RECONHECER SALDOS DE CONVÊNIOS A RECEBER -------",
    "          Pelo cadastro do convênio no módulo contas será inscrito na conta 811219901 o saldo a "
    "receber, ",
    "          e após os recebimentos será transferido da 811219901 para a conta 811219904! ",
    "          Verifique se o cadastro do convênio esteja correto, caso esteja correto, mas o cadastro é de "
    "exercícios anteriores,",
    "          será necessário um lançamendo independente inserindo o saldo a receber do convênio!",
    "          Indica que o total recebido de convênios ultrapassou o valor do Saldo inscrito por "
    "reconhecimento!",
    "          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as "
    "baixas estão sendo lançadas! ",
    "                    Caso não esteja na mesma conta, faça um lançamento independente transferindo o "
    "saldo anterior para a mesma conta das baixas!",
    "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos de convênios a "
    "receber! Caso não tenha feito, faça um lançamento independente no evento \"4.R.16\" inscrevendo os "
    "saldos de Convênios a Receber!",
};
const char* const kAuxilios[] = {
    "       ---RECONHECER SALDOS INICIAIS DOS AUXILIOS, SUBVENÇOES E CONTRIBUIÇÕES A CONCEDER-------",
    "          Indica que o total liquidado nos elemento (41,42,43 - Aux. Subvençoes e Contrib.) ultrapassou "
    "o valor do Saldo inscrito por reconhecimento dos valores a repassar!",
    "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"Atos Potenciais Passivo - "
    "Aux. Subvenções e contribuições - A Executar",
};
// Holds only the heading and the meaning; the solution follows from kContratosMCASP or
// kContratosOutros, so this table is not complete advice by itself.
const char* const kContratos[] = {
    "       ---RECONHECER SALDOS INICIAIS DOS CONTRATOS -----------------------",
    "          Indica que o total liquidado nos empenhos com contrato ultrapassou o valor do Saldo inscrito "
    "por reconhecimento dos valores dos contratos!",
};
const char* const kContratosMCASP[] = {
    "          SOLUÇÃO1:Entre no menu \"lançamento de Rotina\" - \"Ajustes de Contratos\" e Ajuste o saldo "
    "inicial dos contratos!",
    "          SOLUÇÃO2:Entre no modulo contas \"Cadastro de Contratos\" e verifique se a conta contabil "
    "informada no cadastro é a mesma onde está lançado o saldo inicial do contrato no diário!",
};
const char* const kContratosOutros[] = {
    "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" ",
};
const char* const kPrecatorios[] = {
    "       ---RECONHECER SALDOS DE PRECATÓRIOS -----------------------",
    "          Indica que o total empenhado com PRECATÓRIO ultrapassou o valor do Saldo inscrito por "
    "reconhecimento!",
    "          SOLUÇÃO 1:Verifique se o saldo já inscrito anteriormente encontra-se na mesma conta onde as "
    "baixas estão sendo lançadas! Caso não esteja na mesma conta, faça um lançamento independente "
    "transferindo o saldo anterior para a mesma conta das baixas!",
    "          SOLUÇÃO 2:Verifique se foram feitos os lançamento de reconhecimento dos saldos a pagar com "
    "precatórios!Caso não tenha feito, faça um lançamento independente inscrevendo os saldos a pagar de "
    "precatório!",
};
// Two alternative diagnoses in one table, separated by the line "ou": first the split of the
// balance between the two control accounts, then the missing opening balance.
const char* const kDividaAtivaCompensado[] = {
    "       ---VERIFICAR SE OS SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO FOI DIVIDIDO "
    "ENTRE AS CONTAS \"832310000-Dívida ativa tributária\" e \"832320000-Dívida ativa não "
    "tributária\")-------",
    "          SOLUÇÃO:Entre no menu \"Lançamento de Rotina\" \"Verificação e Ajuste <DÍVIDA ATIVA>\" e faça "
    "as devidas transferencias",
    "          ou",
    "       ---RECONHECER SALDOS INICIAIS DE DÍVIDA ATIVA A RECEBER NO SISTEMA COMPENSADO-------",
    "          Indica que o total recebido de dívida ativa ultrapassou o valor do Saldo inscrito por "
    "reconhecimento nas contas de controle!",
    "          SOLUÇÃO:Faça o lançamento \"Independente da execução\" evento \"DIVIDA ATIVA - APENAS CONTAS "
    "CONTROLE COMPENSADO -  INSCRIÇÃO\"",
};

// Taking the table by reference to an array keeps its length N in the type, so the tables need no
// end marker and entries can be added freely. A plain pointer parameter would lose the length and
// the loop below would not compile.
template <size_t N>
void escreve(X& x, const char* const (&linhas)[N]) {
  // The texts carry accents, so they are decoded as UTF-8; a Latin-1 conversion like the one used
  // for the digit prefixes would garble them.
  for (const char* l : linhas) x.WriteMemo(QString::fromUtf8(l));
}

// True at the first prefix that matches, false for an empty list. The prefixes are plain digits,
// which is why the Latin-1 comparison is enough.
bool comeca(const QString& conta, std::initializer_list<const char*> prefixos) {
  for (const char* p : prefixos)
    if (conta.startsWith(QLatin1String(p))) return true;
  return false;
}

// An analytic account of the pension fund's investment losses, on the
// check's own connection (the program's shared record stays on its thread).
bool perdasRPPS(X& x, const QString& conta) {
  // The test is whether the set was loaded, not whether it has entries: an empty result is kept
  // too, so a chart without such accounts is still read only once per check.
  if (!x.ContasPerdasRPPS) {
    // One read per check instead of one query per listed account.
    const TKALOPrevidencia previdencia(x.Pedido.Cliente.EST, QString::number(x.Ano()));
    TFDQuery q(&x.Conexao, kConsultaBalancete);
    // The condition built for the accounts goes inside parentheses so that an OR in it cannot
    // escape the TIPO = 'A' restriction.
    q.setSQL(QStringLiteral("SELECT BALCO FROM CONPLA_TCE WHERE TIPO = 'A' AND (") +
             previdencia.GetContasRPPS(TRPPSContas::TRCPerdas, QStringLiteral("CONPLA_TCE"), true, false) +
             QStringLiteral(") "));
    x.Abre(q);
    QSet<QString> contas;
    // Codes are trimmed here and by the caller because the lookup is an exact match; a padded code
    // from the database would never be found.
    for (; !q.Eof(); q.Next()) contas.insert(q.Fields(0).AsString().trimmed());
    // Stored only after the whole read. If opening or reading throws, the cache stays unset and a
    // later account tries again instead of using half a list.
    x.ContasPerdasRPPS = std::move(contas);
  }
  return x.ContasPerdasRPPS->contains(conta);
}

// The codes for active debt depend on the exercise: 2013 has its own prefixes, earlier years get
// no advice, and from 2014 on the third group also needs a look inside the code.
bool dividaAtiva(const X& x, const QString& conta) {
  if (x.Ano() == 2013) return comeca(conta, {"1123", "11241"});
  if (x.Ano() < 2014) return false;
  // Sixth and seventh characters of the code. For 121110401 they are "04", so the account
  // qualifies; for 121110101 they are "01" and it does not. A code too short to have them gives a
  // shorter or empty text, which matches neither value.
  const QString nivel = conta.mid(5, 2);
  return comeca(conta, {"1125", "1126"}) ||
         (conta.startsWith(QLatin1String("1211")) && (nivel == u"04" || nivel == u"05"));
}

}  // namespace

// The conditions are tested independently, not as alternatives, so one account can receive several
// blocks, in the order of the tests. An account under 8123 whose title mentions precatórios gets
// the contract block and then the precatório block. An account that meets no condition gets no
// text.
void ORIENTACOES_SALDO_INVERTIDO(X& x, const QString& BALCO, const QString& TITCO) {
  // Leading blanks would defeat every prefix test below and the exact lookup of the pension fund
  // accounts.
  const QString conta = BALCO.trimmed();
  if (comeca(conta, {"1122", "11211"})) escreve(x, kIPTU);
  // The first call in a check runs the query that fills the account set; later calls only look the
  // code up.
  if (perdasRPPS(x, conta)) escreve(x, kPerdasRPPS);
  // The exercise comes from the check, so the same code may get this block in one year and not in
  // another.
  if (dividaAtiva(x, conta)) escreve(x, kDividaAtiva);
  if (comeca(conta, {"2125"})) escreve(x, kJurosEncargos);
  // A complete nine-digit code used as a prefix: the sibling 811219904, where received amounts go,
  // does not match.
  if (comeca(conta, {"811219901"})) escreve(x, kConvenios);
  if (comeca(conta, {"8122"})) escreve(x, kAuxilios);
  if (comeca(conta, {"8123"})) {
    // The common part must come first, since the solution lines chosen below have no heading of
    // their own.
    escreve(x, kContratos);
    if (x.Usa(TSistemaTCE::MCASP))
      escreve(x, kContratosMCASP);
    else
      escreve(x, kContratosOutros);
  }
  // The only test on the title instead of the code. The title is cleaned of special characters and
  // upper-cased first, because the word searched for is written without accent and in capitals.
  if (RetiraCaracteresEspeciais(TITCO).toUpper().contains(QLatin1String("PRECATORIO")))
    escreve(x, kPrecatorios);
  if (comeca(conta, {"8323"})) escreve(x, kDividaAtivaCompensado);
}
