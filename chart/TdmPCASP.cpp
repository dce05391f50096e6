// The PCASP data module: see TdmPCASP.h.
#include "chart/TdmPCASP.h"

#include "chart/PredicadosTCE.h"
#include "chart/uIPCASP.h"
#include "chart/uTPCASPClasses.h"
#include "core/data/BaseDados.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "core/services/FuncoesTexto.h"
#include "core/services/Mensagens.h"

// Answers questions about the installation and turns revenue and expense codes into SQL account
// filters, reading through the global dm and its two connections. The instance queries give false
// or an empty text when dm is absent. TABDEF_OK_PCASP and RETORNA_FILTRO_PCASP share ConexaoPCASP:
// when they open it they first close it and leave it closed at the end, so no other query may stay
// open on it across these calls. The static helpers hold the key and filter rules and touch no
// database.
TCadCli* Get_CadCli() { return ::dm ? ::dm->CadCli.get() : nullptr; }
TCadCli* TdmPCASP::Get_CadCli() const { return ::Get_CadCli(); }

namespace {

// palavra is the SQL keyword that joins the condition to the statement: WHERE when the query has
// no condition yet, AND when it has one. Without a TCadCli the result is empty and the statement
// runs as it stands.
QString filtraDB(const QString& alias, const QString& palavra) {
  TCadCli* c = Get_CadCli();
  return c ? c->FiltraDB(alias, palavra) : QString();
}

}  // namespace

bool TdmPCASP::Usa_Fonro() {
  if (!::dm) return false;
  const TClienteTCE cliente = ClienteDaConexao(*::dm);
  // The leading :: picks the free predicate; without it the member would be found first.
  return ::Usa_Fonro(
      cliente, ::dm->RETORNA_PARAMETRO(QStringLiteral("CONTAS"), QStringLiteral("HABIL_FONRO")) == u"S");
}

bool TdmPCASP::AtivaNivelDetalha(const QString& varFicha) {
  if (!::dm || !Usa_APLIC()) return false;
  ::dm->garanteConexao();
  TFDQuery q(&::dm->Conexao);
  q.Open(QStringLiteral("SELECT TCEMT_NIVELDETALHA as nivel FROM CADCLI") +
         filtraDB(QString(), QStringLiteral("WHERE")));
  // A CADCLI without rows leaves the level empty, which fails the test for M at the end.
  const QString nivel = q.Eof() ? QString() : q.FieldByName(QStringLiteral("NIVEL")).AsString().trimmed();
  q.Close();
  // Sheet numbers are whole numbers: any other text names no sheet.
  bool numero = false;
  // Only the success flag matters: " 12 " passes, while "12a" and an empty text give false before
  // desdis is queried.
  varFicha.trimmed().toLongLong(&numero);
  if (!numero) return false;
  q.setSQL(QStringLiteral("SELECT Coalesce(dotac, 0) dotac, credito FROM desdis where ficha = :FICHA ") +
           filtraDB(QString(), QStringLiteral("AND")));
  q.ParamByName(QStringLiteral("FICHA")).setValue(varFicha.trimmed());
  q.Open();
  // The amount is compared as a number, so "0" and "0.00" both count as no dotac.
  const bool temDotacao = !q.Eof() && q.FieldByName(QStringLiteral("DOTAC")).AsString().toDouble() != 0.0;
  const bool creditoOR = !q.Eof() && q.FieldByName(QStringLiteral("CREDITO")).AsString().trimmed() == u"OR";
  q.Close();
  return nivel == u"M" && (temDotacao || creditoOR);
}

bool TdmPCASP::TABDEF_OK_PCASP(bool MSG) {
  if (!::dm) return false;
  ::dm->garanteConexao();
  TFDQuery q(&::dm->Conexao);
  q.Open(QStringLiteral("SELECT NROSCRIPT FROM VERSAO"));
  // An empty VERSAO counts as script 0 and is therefore refused like an old one.
  const int script = q.Eof() ? 0 : q.FieldByName(QStringLiteral("NROSCRIPT")).AsInteger();
  q.Close();
  // The minimum itself is accepted: 18617 is refused, 18618 goes on.
  if (script < kScriptMinimo) {
    if (MSG)
      Aviso(QStringLiteral(
                "Para utilizar essa versão do contas será necessário ATUALIZAR O TABDEF no mínimo para o "
                "script ") +
                QString::number(kScriptMinimo) + QStringLiteral(" !") + QuebraLinha() +
                QStringLiteral("O script atual do seu banco de dados é ") + QString::number(script) + u'.' +
                QuebraLinha() + QStringLiteral("O módulo será finalizado."),
            TMsgDlgType::mtWarning);
    return false;
  }
  // An installation without PCASP has passed at this point, and its PCASP database is never
  // opened.
  if (!Usa_PCASP()) return true;
  TFDConnection& pcasp = ::dm->ConexaoPCASP;
  try {
    pcasp.Close();
    pcasp.Open();
    TFDQuery v(&pcasp);
    v.Open(QStringLiteral("select * from versao"));
    const int versao = v.Eof() ? 0 : v.FieldByName(QStringLiteral("NROVERSAO")).AsInteger();
    v.Close();
    pcasp.Close();
    if (versao < kVersaoEventosMinima) {
      if (MSG)
        Aviso(QStringLiteral(
                  "Para utilizar esse módulo! É necessário ATUALIZAR OS \"Eventos Contábeis\" no mínimo para "
                  "a Versão 8.21.0.") +
                  QString::number(kVersaoEventosMinima) + QStringLiteral(" !") + QuebraLinha() +
                  QStringLiteral("A versão atual é 8.21.0.") + QString::number(versao) + u'.' +
                  QuebraLinha() + QStringLiteral("O módulo será finalizado!"),
              TMsgDlgType::mtWarning);
      return false;
    }
  } catch (const std::exception&) {
    // The exception may come after Open, so the shared connection is closed here too.
    pcasp.Close();
    Aviso(QStringLiteral(
              "Para utilizar a versão desse módulo! É necessário ATUALIZAR O \"Eventos Contábeis\" no "
              "mínimo para a Versão 8.21.0. ") +
              QString::number(kVersaoEventosMinima) + QStringLiteral(" !") + QuebraLinha() +
              QStringLiteral("O módulo será finalizado!"),
          TMsgDlgType::mtInformation);
    return false;
  }
  return true;
}

// In the 2018 structure each level from the ninth to the eleventh adds two digits to a base of 8;
// in the older one the eighth level already does. Nine levels thus give 10 or 12 digits. Any other
// count, even one above 11, falls back to 8.
int TdmPCASP::TamanhoCodigoReceita(bool estrutura2018, int niveis) {
  if (estrutura2018) return niveis == 11 ? 14 : niveis == 10 ? 12 : niveis == 9 ? 10 : 8;
  return niveis == 11 ? 16 : niveis == 10 ? 14 : niveis == 9 ? 12 : niveis == 8 ? 10 : 8;
}

// The states in the list look up the whole code; the others look up its first 8 digits followed by
// "00". "3.3.90.30.01.05" becomes "3390300105" for PR and "3390300100" elsewhere. The state is
// compared in upper case but not trimmed, so the caller trims it.
QString TdmPCASP::ChaveDespesa(const QString& estado, const QString& codigo) {
  const QString digitos = QString(codigo).remove(u'.');
  static const QStringList kInteira = {"RO", "PR", "TO", "MT", "AL", "RS"};
  return kInteira.contains(estado.toUpper()) ? digitos : digitos.left(8) + QStringLiteral("00");
}

QString TdmPCASP::FiltroReceita(int ano, const QString& codigo, const QString& fichaDedutora,
                                const QString& filtro, const QString& conta, bool variacao) {
  // From 2023 the deductions of 1321.04 go to the account of the court's
  // deduction of remuneration of deposits.
  if (variacao && ano >= 2023 && codigo.startsWith(u"1321.04") && fichaDedutora.startsWith(u"9910"))
    return QStringLiteral(" /*CONTA*/ LIKE '46511%' ");
  // The row's own filter wins over its account and is returned untrimmed, because its blanks
  // separate it from the caller's SQL.
  if (!filtro.trimmed().isEmpty()) return filtro;
  if (!conta.trimmed().isEmpty())
    return QStringLiteral("/*CONTA*/ LIKE '") + QString(conta).replace(u'\'', QStringLiteral("''")) +
           QStringLiteral("' ");
  return {};
}

QString TdmPCASP::RETORNA_FILTRO_PCASP(const QString& Tipo, const QString& tpfiltro, const QString& Codigo,
                                       const QString& _FichaReceitaDedutora) {
  if (!::dm || !::dm->PCASP_OBJ) return {};
  TFDConnection& pcasp = ::dm->ConexaoPCASP;
  QString resultado;
  try {
    pcasp.Close();
    IPCASP& motor = *::dm->PCASP_OBJ;
    const int tamanho = TamanhoCodigoReceita(motor.UtilizaEstrutura2018(), motor.QuantidadeNiveis());
    const TClienteTCE cliente = ClienteDaConexao(*::dm);
    const QString mexer = QString::number(cliente.MEXER);
    const QString estado = cliente.EST.trimmed();
    pcasp.Open();
    TFDQuery q(&pcasp);
    // The value as stored: the filters keep the blanks they are joined by.
    auto campo = [&q](const char* nome) {
      TFDField* f = q.FindField(QString::fromLatin1(nome));
      return (f && !q.Eof()) ? f->AsString() : QString();
    };
    if (Tipo == u"R" && !Codigo.trimmed().isEmpty()) {
      q.setSQL(QStringLiteral("select * from tabreceita where codre = :CODRE and uf = :UF and ano = :ANO"));
      // The dots go before the cut, since the length counts digits: with length 8, "1321.04.01.01"
      // is looked up as "13210401".
      q.ParamByName(QStringLiteral("CODRE")).setValue(QString(Codigo).remove(u'.').left(tamanho));
      q.ParamByName(QStringLiteral("UF")).setValue(motor.UFReceita());
      q.ParamByName(QStringLiteral("ANO")).setValue(mexer);
      q.Open();
      const int ano = cliente.MEXER;
      // Codigo goes on with its dots, which the 1321.04 rule needs. That rule applies even when
      // tabreceita has no row, as the missing fields just arrive empty.
      if (tpfiltro == u"V")
        resultado = FiltroReceita(ano, Codigo, _FichaReceitaDedutora, campo("FILTRO_VARIACAO"),
                                  campo("CONTA_VARIACAO"), true);
      else if (tpfiltro == u"C")
        resultado = FiltroReceita(ano, Codigo, _FichaReceitaDedutora, campo("FILTRO_COMPETEN"),
                                  campo("CONTA_COMPETEN"), false);
    } else if (Tipo == u"D" && !Codigo.trimmed().isEmpty()) {
      q.setSQL(QStringLiteral("select * from TABCATEC where CATEC = :CATEC and uf = :UF and ano = :ANO"));
      q.ParamByName(QStringLiteral("CATEC")).setValue(ChaveDespesa(estado, Codigo));
      q.ParamByName(QStringLiteral("UF")).setValue(motor.UFDespesa());
      q.ParamByName(QStringLiteral("ANO")).setValue(mexer);
      q.Open();
      // An unknown tpfiltro matches none of these tests and leaves the result empty.
      if (tpfiltro == u"ED") resultado = campo("EMPENHO_DEBITO");
      if (tpfiltro == u"EC") resultado = campo("EMPENHO_CREDITO");
      if (tpfiltro == u"DD") resultado = campo("CONTA_VARIACAO");
      if (tpfiltro == u"CD") resultado = campo("CONTA_COMPETEN");
    }
    q.Close();
  } catch (const std::exception&) {
    resultado.clear();
    Aviso(QStringLiteral("Não foi possível retornar o filtro do PCASP."), TMsgDlgType::mtInformation);
  }
  // Both the normal and the failed path end here; the query was destroyed with the try block,
  // before its connection closes.
  pcasp.Close();
  return resultado;
}
