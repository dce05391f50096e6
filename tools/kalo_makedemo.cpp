// kalo_makedemo [--ano ANO] <pasta> [<pasta db/>]: creates a demo
// installation of a small Voded municipality in the folder: KALO.INI
// (exercise 2025 unless --ano says another, stand-alone installation whose
// databases lie in the folder, and the keys of the module hand-off), the
// exercise database ARQ<ano>/KALO<ano>.FDB and the PCASP
// reference database TABDEF/TCE_PCASP.FDB built from the schema scripts of
// db/, one client record of state "BA", three entities (prefecture, chamber,
// pension fund) sharing the municipality's court unit code, the month of
// March 2025 of db/demo with its trial balance calculated (each entity and
// the consolidated month; db/demo is written for 2025 and its dates move
// to the exercise chosen), and in TABDEF/ the court's reference tables
// (revenue and expense codes, sources of funds, chart of accounts) written by
// the reference-table tool from small court workbooks of the demo. Running
// it again recreates both databases; the INI is rewritten with the same
// values and keeps its keys.
#include "balance/TDmBalanceteAUDESP.h"
#include "chart/UBalco.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FDScript.h"
#include "core/data/FirebirdError.h"
#include "core/data/Tdm.h"
#include "app/TfrmJXQModulo.h"
#include "core/services/IniFile.h"
#include "core/services/MessageService.h"
#include "siga/codes/TImportaXLS.h"
#include "siga/codes/TPlanilhaTCE.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

#ifndef KALO_SOURCE_DIR
#define KALO_SOURCE_DIR ""
#endif

namespace {

QTextStream& out() {
  static QTextStream s(stdout);
  return s;
}

QStringList scripts(const QString& pasta) {
  QStringList lista;
  for (const QString& f : QDir(pasta).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
    lista << QDir(pasta).filePath(f);
  return lista;
}

// The court unit code of the municipality, shared by its three entities.
constexpr int kUnidadeTCE = 1201;

// The exercise of the installation (--ano).
int gAno = 2025;

// The demo's scripts are written for 2025 (the previous year's rows in
// 2024): their dates, and the exercise of the rows that name it, move to the
// exercise of the installation.
QString doExercicio(QString sql) {
  if (gAno == 2025) return sql;
  const QString ano = QString::number(gAno);
  sql.replace(QStringLiteral("'2024-"), QStringLiteral("'ANTERIOR-"));
  sql.replace(QStringLiteral("'2025-"), u'\'' + ano + u'-');
  sql.replace(QStringLiteral("'ANTERIOR-"), QStringLiteral("'%1-").arg(gAno - 1));
  static const QRegularExpression data(QStringLiteral("'(\\d\\d/\\d\\d/)2025'"));
  sql.replace(data, QStringLiteral("'\\1") + ano + u'\'');
  // The exercise of a row ('2025' or 2025 in its list of values, 2024 for
  // the previous year); the end of the multi-year plan, written after its
  // first year, stays as it is. The previous year goes first: it is the
  // new exercise once 2025 has moved.
  for (const int escrito : {2024, 2025}) {
    const QRegularExpression exercicio(
        QStringLiteral("(?<!20\\d\\d)([(,]\\s*)('?)%1\\2(?=\\s*[,)])").arg(escrito));
    sql.replace(exercicio, QStringLiteral("\\1\\2%1\\2").arg(gAno - 2025 + escrito));
  }
  return sql;
}

QString aleatorio(int tamanho) {
  static const QString letras =
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
  QString s;
  for (int i = 0; i < tamanho; ++i)
    s += letras.at(
        static_cast<qsizetype>(QRandomGenerator::system()->bounded(static_cast<quint32>(letras.size()))));
  return s;
}

// The keys the module and the suite's main program share: made once per
// installation, kept when the demo is made again over it.
void gravaChavesModulo(TIniFile& ini) {
  TConfigModulo atual = LeConfigModulo(ini.FileName());
  const QString s = QStringLiteral("MODULO");
  if (atual.Problema().isEmpty()) return;
  ini.WriteString(s, QStringLiteral("ChaveVerificacao"), aleatorio(18));
  ini.WriteString(s, QStringLiteral("ChaveCripto"), aleatorio(4));
}

void criaBase(const QString& arquivo, const QString& pastaScripts) {
  if (QFile::exists(arquivo) && !QFile::remove(arquivo))
    throw EDatabaseError(QStringLiteral("Não foi possível substituir %1").arg(arquivo));
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.CreateDatabase();
  TFDScript script(&c);
  for (const QString& f : scripts(pastaScripts)) script.ExecuteFile(f);
  c.Close();
}

void executa(TFDConnection& c, const QString& sql, const QVariantList& valores) {
  TFDQuery q(&c);
  q.setSQL(sql);
  for (int i = 0; i < valores.size() && i < q.Params().Count(); ++i) q.Params()[i].setValue(valores.at(i));
  q.ExecSQL();
}

void preencheMunicipio(const QString& arquivo) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  TFDTransactionGuard t(c);
  executa(c,
          QStringLiteral(
              "INSERT INTO CADCLI (DB, EMPRESA, EST, MEXER, CGC, CLNT1, CID, ENDERE, PCASP, CIDADE_IBGE, "
              "SIGAP_USAPODER, TRANSP_WEB) VALUES (:DB, :EMPRESA, :EST, :MEXER, :CGC, :CLNT1, :CID, :ENDERE, "
              ":PCASP, :IBGE, :PODER, :WEB)"),
          {0, 1, QStringLiteral("BA"), QString::number(gAno), QStringLiteral("12.345.678/0001-90"),
           QStringLiteral("MUNICÍPIO DE SÃO JOÃO DO VODED"), QStringLiteral("SÃO JOÃO DO VODED"),
           QStringLiteral("PRAÇA DA MATRIZ, 1"), QStringLiteral("S"), QStringLiteral("2900000"),
           QStringLiteral("N"), QStringLiteral("N")});
  executa(c, QStringLiteral("INSERT INTO TABDB (DB, NOME) VALUES (:DB, :NOME)"),
          {0, QStringLiteral("SÃO JOÃO DO VODED")});
  const QString ins = QStringLiteral(
      "INSERT INTO TABEMPRESA (EMPRESA, DB, NOME, CNPJ, TIPO, CODAUDESP) VALUES (:E, 0, :N, :C, :T, :U)");
  executa(c, ins,
          {1, QStringLiteral("PREFEITURA MUNICIPAL DE SÃO JOÃO DO VODED"),
           QStringLiteral("12.345.678/0001-90"), 1, kUnidadeTCE});
  executa(c, ins,
          {2, QStringLiteral("CÂMARA MUNICIPAL DE SÃO JOÃO DO VODED"), QStringLiteral("12.345.679/0001-30"),
           2, kUnidadeTCE});
  executa(c, ins,
          {3, QStringLiteral("INSTITUTO DE PREVIDÊNCIA DE SÃO JOÃO DO VODED"),
           QStringLiteral("12.345.680/0001-65"), 5, kUnidadeTCE});
  t.Commit();
  c.Close();
}

void preencheMes(const QString& arquivo, const QString& pastaScripts) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  TFDScript script(&c);
  for (const QString& f : scripts(pastaScripts)) {
    QFile arquivoSql(f);
    if (!arquivoSql.open(QIODevice::ReadOnly))
      throw EDatabaseError(
          QStringLiteral("Não foi possível abrir o script '%1': %2").arg(f, arquivoSql.errorString()));
    script.ExecuteText(doExercicio(QString::fromUtf8(arquivoSql.readAll())), f);
  }
  // Up to 2022 a budget sheet has one source-of-funds code.
  if (gAno <= 2022)
    script.ExecuteText(
        QStringLiteral("UPDATE DESDIS SET FONCODIGO = FONINDUSO || FONGRUPO WHERE FONCODIGO IS NULL;\n"),
        QStringLiteral("fontes"));
  c.Close();
}

// The suite's user gets what the installation's administrator grants it: the
// entities window switches the lock of the entities (a trigger of
// TABEMPRESA) off and on around its changes, which takes the right to alter
// the tables.
void concedeDireitos(const QString& arquivo) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  executa(c, QStringLiteral("GRANT ALTER ANY TABLE TO VIBUICW6"), {});
  c.Close();
}

// The client as the chart rules and the trial balance see it.
TClienteTCE clienteDemo() {
  TClienteTCE c;
  c.EST = QStringLiteral("BA");
  c.MEXER = gAno;
  c.PCASP = QStringLiteral("S");
  return c;
}

// The level columns of the chart (N1 ... N12), as the chart maintenance
// stores them for an account it saves: the trial balance sums each account
// into the levels above it.
void gravaNiveisPlano(TFDConnection& c) {
  const TBalco regras(c, clienteDemo());
  QStringList contas;
  {
    TFDQuery q(&c);
    q.Open(QStringLiteral("SELECT BALCO FROM CONPLA_TCE ORDER BY BALCO"));
    for (; !q.Eof(); q.Next()) contas << q.FieldByName(QStringLiteral("BALCO")).AsString().trimmed();
  }
  TFDTransactionGuard t(c);
  TFDQuery q(&c);
  q.setSQL(QStringLiteral(
      "UPDATE CONPLA_TCE SET N1 = :N1, N2 = :N2, N3 = :N3, N4 = :N4, N5 = :N5, N6 = :N6, N7 = :N7, N8 = :N8, "
      "N9 = :N9, N10 = :N10, N11 = :N11, N12 = :N12 WHERE BALCO = :BALCO"));
  for (const QString& balco : contas) {
    const QStringList n = regras.Niveis(balco);
    for (int i = 0; i < 12; ++i)
      q.ParamByName(QStringLiteral("N%1").arg(i + 1))
          .setValue(n.value(i).isEmpty() ? QVariant() : QVariant(n.value(i)));
    q.ParamByName(QStringLiteral("BALCO")).setAsString(balco);
    q.ExecSQL();
  }
  t.Commit();
}

// The boxes of the recalculation, printed: its question about the entities
// without a month of their own (the pension fund has no movement in March)
// is answered yes, as the consolidated month takes them as they are.
class TCaixasImpressas : public IMessageService {
 public:
  TCaixasImpressas() { setMessageService(this); }
  ~TCaixasImpressas() override { setMessageService(nullptr); }
  TCaixasImpressas(const TCaixasImpressas&) = delete;
  TCaixasImpressas& operator=(const TCaixasImpressas&) = delete;
  int Show(const TMessageRequest& r) override {
    QString texto = r.Text;
    const bool pergunta = (r.Buttons & mbYes) != 0;
    out() << "Aviso: " << texto.replace(u'\r', u' ').simplified()
          << (pergunta ? QStringLiteral(" (respondido: Sim)") : QString()) << Qt::endl;
    return pergunta ? mrYes : mrOk;
  }
};

// The balances of March stored as the trial-balance window's "Recalcular"
// stores them: each entity on its own, then the consolidated month.
void calculaBalancete(TFDConnection& c) {
  const TCaixasImpressas caixas;
  TContextoBalancete ctx;
  ctx.Conexao = &c;
  ctx.Ano = gAno;
  ctx.Estado = QStringLiteral("BA");
  ctx.DB = 0;
  ctx.Cliente = clienteDemo();
  ctx.EmpresaCliente = QStringLiteral("1");
  TDmBalanceteAUDESP balancete;
  balancete.setContexto(ctx);
  for (const char* entidade : {"1", "2", "3"})
    if (!balancete.CALCULA_BALANCETE(3, 0, QString::fromLatin1(entidade)))
      throw EDatabaseError(QStringLiteral("O balancete de março da entidade %1 não foi calculado.")
                               .arg(QString::fromLatin1(entidade)));
  if (!balancete.CALCULA_BALANCETE(3, 2, QStringLiteral("0")))
    throw EDatabaseError(QStringLiteral("O balancete consolidado de março não foi calculado."));
}

// A sheet of the court's workbooks: one row of texts after the other.
void linhaPlanilha(TPlanilhaTCE::TFolha& folha, const QStringList& celulas) {
  ++folha.Linhas;
  folha.Colunas = std::max(folha.Colunas, static_cast<int>(celulas.size()));
  for (int col = 0; col < celulas.size(); ++col)
    if (!celulas.at(col).isEmpty())
      folha.Celulas.insert(static_cast<qint64>(folha.Linhas - 1) * TPlanilhaTCE::kMaxColunas + col,
                           celulas.at(col));
}

// The court's workbook of codes, as small as the demo needs: sheet 1 the
// revenue codes (code, name, -, takes entries), sheet 2 the expense codes and
// sheet 3 the sources of funds (year, code, description).
TPlanilhaTCE planilhaCodigosTCE() {
  TPlanilhaTCE p;
  p.Folhas.resize(3);
  const char* receitas[][3] = {
      {"1112500", "Imposto sobre a Propriedade Predial e Territorial Urbana", "Não"},
      {"11125001", "IPTU - Principal", "Sim"},
      {"12150011", "Contribuição do Servidor ao RPPS", "Sim"},
      {"17515001", "Transferências do FUNDEB", "Sim"},
  };
  for (const auto& r : receitas)
    linhaPlanilha(p.Folhas[0],
                  {QString::fromUtf8(r[0]), QString::fromUtf8(r[1]), {}, QString::fromUtf8(r[2])});
  const char* despesas[][2] = {
      {"31901100", "VENCIMENTOS E VANTAGENS FIXAS - PESSOAL CIVIL"},
      {"33901400", "DIÁRIAS - CIVIL"},
      {"33903000", "MATERIAL DE CONSUMO"},
      {"33903900", "OUTROS SERVIÇOS DE TERCEIROS - PESSOA JURÍDICA"},
      {"44905100", "OBRAS E INSTALAÇÕES"},
  };
  for (const auto& d : despesas)
    linhaPlanilha(p.Folhas[1], {QString::number(gAno), QString::fromUtf8(d[0]), QString::fromUtf8(d[1])});
  const char* fontes[][2] = {
      {"1500", "Recursos não Vinculados de Impostos"},
      {"1540", "Transferências do FUNDEB - Impostos e Transferências de Impostos"},
      {"1800", "Recursos Vinculados ao RPPS - Fundo em Capitalização"},
  };
  for (const auto& f : fontes)
    linhaPlanilha(p.Folhas[2], {QString::number(gAno), QString::fromUtf8(f[0]), QString::fromUtf8(f[1])});
  return p;
}

// The court's chart workbook made from the demo chart: each account's
// sequence, its masked code (to the first 15 characters, as the SIGA
// layouts look it up), name, status, nature, bank flag, the sequence of the
// nearest level above it, kind, and financial or permanent indicator.
TPlanilhaTCE planilhaPlanoTCE(TFDConnection& c) {
  const TBalco regras(c, clienteDemo());
  TPlanilhaTCE p;
  p.Folhas.resize(1);
  TFDQuery q(&c);
  q.Open(QStringLiteral(
      "SELECT P.BALCO, P.TITCO, P.TIPO, P.D_C, P.IDENTIFICADOR_SUP_FINAN, (SELECT COUNT(*) FROM DESCON D "
      "WHERE D.BALCO_TCE = P.BALCO) AS BANCOS FROM CONPLA_TCE P ORDER BY P.BALCO"));
  QHash<QString, int> sequencia;
  int seq = 0;
  for (; !q.Eof(); q.Next()) {
    const QString balco = q.FieldByName(QStringLiteral("BALCO")).AsString().trimmed();
    seq += 10;
    sequencia.insert(balco, seq);
    QString superior = QStringLiteral("NULL");
    const QStringList niveis = regras.Niveis(balco);
    for (const QString& n : niveis)
      if (n != balco && sequencia.contains(n)) superior = QString::number(sequencia.value(n));
    const QString isf = q.FieldByName(QStringLiteral("IDENTIFICADOR_SUP_FINAN")).AsString().trimmed();
    const bool sintetica = q.FieldByName(QStringLiteral("TIPO")).AsString().trimmed() == u"S";
    const QString bancaria =
        q.FieldByName(QStringLiteral("BANCOS")).AsInteger() > 0 ? QStringLiteral("S") : QStringLiteral("N");
    if (gAno <= 2022) {
      // The court's chart of 2019: the code in column 10 (18 characters of
      // the masked code), its title in 11, nature to plan of origin from 13.
      QStringList linha(22);
      linha[0] = QString::number(seq);
      linha[9] = Tdm::MASCARA_PLANO(balco).left(18);
      linha[10] = q.FieldByName(QStringLiteral("TITCO")).AsString().trimmed();
      linha[12] = q.FieldByName(QStringLiteral("D_C")).AsString().trimmed();
      linha[13] = bancaria;
      linha[14] = QStringLiteral("N");
      linha[16] = QStringLiteral("ATIVA");
      linha[18] = isf;
      linhaPlanilha(p.Folhas[0], linha);
      continue;
    }
    linhaPlanilha(p.Folhas[0], {QString::number(seq),
                                Tdm::MASCARA_PLANO(balco).left(15),
                                q.FieldByName(QStringLiteral("TITCO")).AsString().trimmed(),
                                QStringLiteral("ATIVA"),
                                {},
                                {},
                                q.FieldByName(QStringLiteral("D_C")).AsString().trimmed(),
                                bancaria,
                                superior,
                                sintetica ? QStringLiteral("Sintética") : QStringLiteral("Analítica"),
                                QStringLiteral("N"),
                                QStringLiteral("N"),
                                isf == u"F"   ? QStringLiteral("Financeiro")
                                : isf == u"P" ? QStringLiteral("Permanente")
                                : isf == u"X" ? QStringLiteral("Financeiro e Permanente")
                                              : QString()});
  }
  return p;
}

// The court's reference tables the windows and the SIGA layouts read, as the
// reference-table tool writes them from the court's workbooks.
QStringList gravaTabelasTCE(TFDConnection& c, const QString& pasta) {
  const TPlanilhaTCE codigos = planilhaCodigosTCE();
  const TPlanilhaTCE plano = planilhaPlanoTCE(c);
  using T = TImportaXLS::TTabela;
  const struct {
    T tabela;
    const TPlanilhaTCE& planilha;
    const char* nome;
  } tabelas[] = {{T::Receitas, codigos, "códigos do TCE"},
                 {T::Despesas, codigos, "códigos do TCE"},
                 {T::Fontes, codigos, "códigos do TCE"},
                 {T::PlanoContas, plano, "plano de contas do TCE"}};
  TImportaXLS importa;
  QStringList gravados;
  for (const auto& t : tabelas) {
    QString erro;
    if (!importa.Gera(t.tabela, gAno, t.planilha, QString::fromUtf8(t.nome), pasta, erro))
      throw EDatabaseError(erro);
    for (const QString& arquivo : TImportaXLS::Arquivos(t.tabela, gAno)) gravados << pasta + u'/' + arquivo;
  }
  return gravados;
}

void preenchePcasp(const QString& arquivo) {
  TFDConnection c;
  c.Params.Database = arquivo;
  c.Params.UserName = QStringLiteral("SYSDBA");
  c.Open();
  try {
    executa(c,
            QStringLiteral("INSERT INTO ESTADOS_PCASP (UF, UTILIZA_RECEITA_PADRAO, UTILIZA_DESPESA_PADRAO, "
                           "UTILIZA_PLANO_PADRAO, EXERC_INICIAL) VALUES ('BA', 'N', 'N', 'N', '2013')"),
            {});
  } catch (const EDatabaseError& e) {
    // A reference schema without the state table: the engine reports it.
    out() << "Aviso: configuração do estado não gravada: " << e.Message() << Qt::endl;
  }
  c.Close();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = QCoreApplication::arguments();
  // The demo command copies the program into the installation itself.
  const bool programaInstalado = args.removeAll(QStringLiteral("--programa-instalado")) > 0;
  const qsizetype opcaoAno = args.indexOf(QStringLiteral("--ano"));
  if (opcaoAno > 0) {
    const QString ano = args.value(opcaoAno + 1);
    if (ano.toInt() < 2013 || ano.toInt() > 2025) {
      out() << "Exercício da demonstração inválido: " << ano << " (de 2013 a 2025)" << Qt::endl;
      return 2;
    }
    gAno = ano.toInt();
    args.remove(opcaoAno, 2);
  }
  if (args.size() < 2 || args.at(1).startsWith(u'-')) {
    out() << "Uso: kalo_makedemo [--programa-instalado] [--ano 2013..2025] <pasta> [<pasta db/>]" << Qt::endl;
    return 2;
  }
  const QString pasta = QDir(args.at(1)).absolutePath();
  const QString db =
      args.size() > 2 ? QDir(args.at(2)).absolutePath() : QStringLiteral(KALO_SOURCE_DIR "/db");
  if (!QDir(db + QStringLiteral("/kalo")).exists() || !QDir(db + QStringLiteral("/pcasp")).exists() ||
      !QDir(db + QStringLiteral("/demo")).exists()) {
    out() << "Pasta dos scripts não encontrada: " << db << Qt::endl;
    return 2;
  }
  const QString pastaExercicio = pasta + QStringLiteral("/ARQ%1").arg(gAno);
  const QString pastaTabdef = pasta + QStringLiteral("/TABDEF");
  if (!QDir().mkpath(pastaExercicio) || !QDir().mkpath(pastaTabdef)) {
    out() << "Não é possível criar o diretório: " << pasta << Qt::endl;
    return 1;
  }
  try {
    // Stand-alone installation: the database folder is the demo folder and
    // the separator of the Linux server is "/".
    // The hand-off keys are secrets of the installation: the file is the
    // owner's only before anything is written into it.
    TIniFile::RestringeAoDono(pasta + QStringLiteral("/KALO.INI"));
    TIniFile ini(pasta + QStringLiteral("/KALO.INI"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("ano"), QString::number(gAno));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Servidor"), QString());
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("SO_Servidor"), QStringLiteral("LINUX"));
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Caminho_Base_Dados"), pasta + u'/');
    ini.WriteString(QStringLiteral("KALO"), QStringLiteral("Tipo"), QStringLiteral("TERMINAL"));
    gravaChavesModulo(ini);
    out() << "KALO.INI: " << ini.FileName() << Qt::endl;

    const QString exercicio = pastaExercicio + QStringLiteral("/KALO%1.FDB").arg(gAno);
    criaBase(exercicio, db + QStringLiteral("/kalo"));
    preencheMunicipio(exercicio);
    preencheMes(exercicio, db + QStringLiteral("/demo"));
    concedeDireitos(exercicio);
    {
      TFDConnection c;
      c.Params.Database = exercicio;
      c.Params.UserName = QStringLiteral("SYSDBA");
      c.Open();
      gravaNiveisPlano(c);
      calculaBalancete(c);
      out() << "Base do exercício " << gAno << ": " << exercicio << " (movimento de março de " << gAno
            << ", balancete de março calculado)" << Qt::endl;
      for (const QString& xml : gravaTabelasTCE(c, pastaTabdef))
        out() << "Tabela do TCE: " << xml << Qt::endl;
      c.Close();
    }

    const QString pcasp = pastaTabdef + QStringLiteral("/TCE_PCASP.FDB");
    criaBase(pcasp, db + QStringLiteral("/pcasp"));
    preenchePcasp(pcasp);
    out() << "Base do PCASP: " << pcasp << Qt::endl;
    out() << "Município: SÃO JOÃO DO VODED (BA), unidade do TCE " << kUnidadeTCE
          << ", entidades 1 Prefeitura, 2 Câmara, 3 Instituto de Previdência; usuário CONTADOR" << Qt::endl;
    if (!programaInstalado)
      out() << "O programa lê o KALO.INI da pasta do executável: copie-o para lá ou inicie o programa nesta "
               "instalação."
            << Qt::endl;
  } catch (const EDatabaseError& e) {
    out() << "Erro: " << e.Message() << Qt::endl;
    return 1;
  } catch (const EIniFileError& e) {
    out() << "Erro: " << e.message() << Qt::endl;
    return 1;
  } catch (const std::exception& e) {
    out() << "Erro: " << QString::fromUtf8(e.what()) << Qt::endl;
    return 1;
  }
  return 0;
}
