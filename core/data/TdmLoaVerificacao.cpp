// Tdm: the initial-budget checks of the Sao Paulo court system. The findings
// go to ERAUDESP.TXT in the data folder, one line each, for the user to fix
// the budget tables before the first court file is made. The court's chart
// (PLANO_CONTAS_2012_BA.XML of the reference folder) says which expense and
// revenue classifications exist.
#include "core/data/Tdm.h"
#include "core/data/Win1252.h"

#include <QSaveFile>
#include <QSet>

namespace {

// The account `codigo` of the chart filtered in `plano`, or the nearest one
// above it: the digits from the 9th backwards are zeroed one at a time (the
// first digit never). Returns the account's TIPO, or a null string when
// none was found.
QString procuraConta(TClientDataSet& plano, QString codigo) {
  for (int i = qMin<int>(9, codigo.size()) - 1;; --i) {
    if (plano.Locate(QStringLiteral("CONTA"), codigo))
      return plano.FieldByName(QStringLiteral("TIPO")).AsString().trimmed();
    if (i <= 0) return QString();
    codigo[i] = u'0';
  }
}

// A project or activity code has four digits; a column that keeps it as a
// number loses the leading zeros, which the check looks at.
QString codigoProjeto(const QString& texto) {
  const QString t = texto.trimmed();
  bool numero = false;
  t.toInt(&numero);
  return numero && t.size() < 4 ? t.rightJustified(4, u'0') : t;
}

// The report, in the code page and line ends of the suite's text files,
// written to a temporary name and put in place when complete.
bool gravaRelatorio(const QString& arquivo, const QStringList& linhas, QString* erro) {
  QSaveFile f(arquivo);
  QByteArray dados;
  for (const QString& l : linhas) dados += Win1252::fromUnicode(l) + "\r\n";
  if (f.open(QIODevice::WriteOnly) && f.write(dados) == dados.size() && f.commit()) return true;
  *erro = QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(arquivo, f.errorString());
  return false;
}

}  // namespace

bool Tdm::LOA_VERIFICACAO_INICIAL() {
  if (CampoCliente(QStringLiteral("MEXER")).trimmed().toInt() <= 2005 ||
      CampoCliente(QStringLiteral("EST")).trimmed() != u"SP")
    return false;

  QStringList linhas;
  linhas << QStringLiteral(
      "Compare os códigos abaixo com as tabelas contábeis do Tribunal de Contas e corrija-os antes de gerar "
      "os arquivos.");
  const QString arquivo = FAmbiente.CaminhoBase(QStringLiteral("D")) + QStringLiteral("ERAUDESP.TXT");
  // The chart is read into QrAux1, which is closed again however the check ends.
  struct Fecha {
    TClientDataSet& c;
    ~Fecha() { c.Close(); }
  } fecha{QrAux1};

  try {
    garanteConexao();
    TClientDataSet& plano = QrAux1;
    plano.Close();
    // A chart that cannot be read or filtered is an outdated reference table.
    auto filtra = [&](const QString& filtro) {
      try {
        if (!plano.Active())
          plano.LoadFromFile(FAmbiente.CaminhoBase(QStringLiteral("TD")) +
                             QStringLiteral("PLANO_CONTAS_2012_BA.XML"));
        plano.setFiltered(false);
        plano.setFilter(filtro);
        plano.setFiltered(true);
      } catch (const std::exception& e) {
        FAmbiente.Mensagem(
            QStringLiteral("Tabdef está desatualizado! Atualize o TABDEF! O seguinte erro ocorreu:") +
                QString::fromUtf8(e.what()),
            QStringLiteral("Atenção"), TDmIcone::Aviso);
        throw;
      }
    };
    filtra(QStringLiteral("CONTA = '3*' "));

    TFDQuery q(&Conexao);
    {
      TFDTransactionGuard transacao(Conexao);
      q.Open(QStringLiteral("SELECT COUNT(*) FROM TABPROJATIV WHERE PROJATIV = '0999'"));
      const bool tem0999 = q.Fields(0).AsInteger() > 0;
      q.Close();
      if (!tem0999)
        q.ExecSQL(QStringLiteral("UPDATE TABPROJATIV SET PROJATIV='0999' WHERE PROJATIV ='9999'"));
      transacao.Commit();
    }

    QStringList projetos;
    q.Open(QStringLiteral("SELECT DISTINCT PROJATIV FROM DESORC WHERE PROJATIV IS NOT NULL"));
    for (; !q.Eof(); q.Next()) projetos << codigoProjeto(q.Fields(0).AsString());
    q.Close();
    projetos.removeDuplicates();
    projetos.sort();
    for (const QString& codigo : std::as_const(projetos)) {
      if (codigo.isEmpty() || codigo.startsWith(u'0') || codigo.startsWith(u'1') || codigo.startsWith(u'2'))
        continue;
      linhas << QStringLiteral("-> TABELA DA DESPESA - PROJETO/ATIVIDADE INVÁLIDO PARA AUDESP ->") + codigo +
                    QStringLiteral(
                        " (DEVEM COMEÇAR COM 0,1,2)! Entre nos cadastrados auxiliares - Tabela da despesa - "
                        "Funcional programática - Projeto/Atividade e altere o código ") +
                    codigo + QStringLiteral(" (DEVEM COMEÇAR COM 0,1,2)!");
    }

    static const QSet<int> kGruposFonte = {0, 4, 5, 10, 11, 12, 16, 17, 20, 21, 22, 97, 99};
    q.Open(
        QStringLiteral("SELECT FICHA, FONGRUPO, CATEGORIA, GRUPO, MODALIDADE, ELEMENTO, DESDOBRO FROM DESORC "
                       "ORDER BY FICHA"));
    for (; !q.Eof(); q.Next()) {
      const QString ficha = q.Fields(0).AsString().trimmed();
      const QString grupoFonte = q.Fields(1).AsString().trimmed();
      bool numero = false;
      const int gf = grupoFonte.toInt(&numero);
      if (grupoFonte.isEmpty())
        linhas << QStringLiteral("->FICHA DA DESPESA ") + ficha +
                      QStringLiteral(" SEM GRUPO DA FONTE DE RECURSO!");
      else if (!numero || !kGruposFonte.contains(gf))
        linhas << QStringLiteral("->FICHA DA DESPESA ") + ficha +
                      QStringLiteral(" COM GRUPO DA FONTE DE RECURSO INVÁLIDO! ->") + grupoFonte;
      QStringList partes;
      for (int i = 2; i <= 6; ++i) partes << q.Fields(i).AsString().trimmed();
      const QString conta = u'3' + partes.join(QString());
      // The reserves (contingency, pension fund) have codes of their own.
      if (conta == u"399999999" || conta == u"377999999") continue;
      if (procuraConta(plano, conta) == u"2") continue;
      linhas << QStringLiteral("-> FICHA DA DESPESA - CATEGORIA INVÁLIDA PARA AUDESP:") + partes.join(u'.') +
                    QStringLiteral(" FICHA:") + ficha +
                    QStringLiteral(" ALTERE PARA UMA CLASSIFICAÇÃO VÁLIDA.");
      if (partes.value(0) == u"9" || partes.value(0) == u"7")
        linhas << QStringLiteral(
            "OBS:RESERVA DE CONTINGÊNCIA DEVE SER:9.9.99.99.99 E RESERVA DO RPPS: 7.7.99.99.99");
    }
    q.Close();

    filtra(QStringLiteral("CONTA = '4*' "));
    q.Open(
        QStringLiteral("SELECT DISTINCT T.CODRE FROM RECTAB T WHERE EXISTS "
                       "(SELECT 1 FROM RECORC R WHERE R.CODRE = T.CODRE) ORDER BY T.CODRE"));
    for (; !q.Eof(); q.Next()) {
      QString digitos;
      for (QChar c : q.Fields(0).AsString())
        if (c.isDigit()) digitos += c;
      digitos = digitos.left(8);
      if (!procuraConta(plano, u'4' + digitos).isNull()) continue;
      linhas << QStringLiteral("->CODIGO DE RECEITA INVÁLIDO PARA AUDESP:") + digitos +
                    QStringLiteral(
                        " SOLUÇÃO: ENTRE NO MÓDULO ORÇAMENTO->CADASTROS AUXILIARES->TABELA DA RECEITA E "
                        "ALTERE O CÓDIGO DE RECEITA PARA UM CÓDIGO VÁLIDO");
    }
    q.Close();

    q.Open(QStringLiteral("SELECT FICHA FROM RECORC WHERE EMPRESA IS NULL ORDER BY FICHA"));
    for (; !q.Eof(); q.Next())
      linhas << QStringLiteral("->FICHA DA RECEITA ") + q.Fields(0).AsString().trimmed() +
                    QStringLiteral(" SEM ESPECIFICAÇÃO DA ENTIDADE !");
    q.Close();
  } catch (const std::exception& e) {
    const QString texto = QString::fromUtf8(e.what());
    linhas << QStringLiteral("FALHA-> ") + texto;
    QString erro;
    gravaRelatorio(arquivo, linhas, &erro);
    FAmbiente.Mensagem(texto, QStringLiteral("Atenção"), TDmIcone::Aviso);
    return true;
  }
  // A report that cannot be written is a failure of the check as well.
  QString erro;
  if (!gravaRelatorio(arquivo, linhas, &erro)) {
    FAmbiente.Mensagem(erro, QStringLiteral("Atenção"), TDmIcone::Aviso);
    return true;
  }
  return linhas.size() > 1;
}
