// The reports' bench: on the database that `siga --scale N` generates, prints
// each report of the program to a PDF file of DIR (named after the report)
// and prints, per report, its time beside the raw fetch of the same query,
// their ratio and the memory peak.
//
// Usage: reports [--db PATH] [--scale N] [--runs R] [--out DIR] [--only NAME,...]
//   --db     the generated database; made there by the siga bench when
//            missing (a temporary one by default)
//   --scale  the scale the siga bench generates with
//   --runs   each time is the best of R rounds (3)
//   --only   prints only these reports ("ConsContRazao,RelContratos")
#include "bench/comum/ApoioBench.h"
#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"
#include "core/data/FirebirdError.h"
#include "core/data/TCadCli.h"
#include "core/services/MessageService.h"
#include "reports/UAnexo08_1.h"
#include "reports/UAnexo29.h"
#include "reports/UBalancoPatrimonial.h"
#include "reports/UModelo44.h"
#include "reports/URelConciliacao.h"
#include "reports/tce/udmRelatorioTCE.h"
#include "reports/UdmdBens.h"
#include "reports/demonstrativos/UdmAcompRetenFonte.h"
#include "reports/demonstrativos/UdmDividaAtiva.h"
#include "reports/demonstrativos/UdmdDividaConsolidada.h"
#include "reports/demonstrativos/UdmdRestosXDisponibilidade.h"
#include "reports/demonstrativos/udmRelContratos.h"
#include "reports/consultas/UdmFluxoFinanceiro.h"
#include "reports/consultas/UdmdCreditosAdicionais.h"
#include "reports/consultas/UdmdRestosAPagar.h"
#include "reports/consultas/uDmAlteracoesOrcamentariasResumo.h"
#include "reports/consultas/uDmLeiOrcamentaria.h"
#include "reports/consultas/uDmParticipacaoConsorcio.h"
#include "reports/consolidados/UConsContRazao.h"
#include "reports/consolidados/UConsDesOrc.h"
#include "reports/consolidados/UConsExtOrc.h"
#include "reports/consolidados/UConsRecOrc.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// A report printed to its PDF file; it gives back its query and the binder
// of its values, for the raw fetch, and the other queries it reads, if any.
struct TConsultaBench {
  // Text of the main query, taken from the module after it printed, so the raw fetch runs what the
  // report itself reports as its query.
  QString sql;
  // Sets the parameters on a fresh query after its SQL is set and before it is opened. The
  // function holds a shared pointer to the module, so the filters it binds from are still there
  // after the print has returned.
  std::function<void(TFDQuery&)> liga;
  // Further queries, each with its own binder. Their rows and seconds are added to those of the
  // main query; it stays empty except for ConsolidadoDespesaOrcamentaria, whose print reads a
  // second one.
  std::vector<std::pair<QString, std::function<void(TFDQuery&)>>> outras;
};
// One row of the bench's table. The name has three uses: the base name of the PDF, the label
// printed beside the times, and the text that --only is compared with, so renaming a row changes
// all three.
struct TRelatorioBench {
  const char* arquivo;
  // Builds a new module, fills its filters, prints it and hands back its queries. It is called
  // once per round, so nothing a module keeps in itself carries over from one timed print to the
  // next.
  std::function<TConsultaBench(TFDConnection&, TCadCli&, const QString& pdf)> imprime;
};

// The report's module printed to pdf, kept alive for the fetch.
template <class M, class B>
TConsultaBench imprimeModulo(std::shared_ptr<M> m, const QString& pdf, QString (B::*sql)() const) {
  // Imprimir takes no arguments here, so the path has to be in the module before the call.
  m->ArquivoPDF = pdf;
  m->Imprimir();
  // M is the concrete module and B the class that declares the query method, often a base of M:
  // with TdmdBensImoveis and &TdmdBens::SQL, the member pointer is applied to the derived object.
  // The lambda copies the shared pointer, which is what keeps the module alive for the fetch.
  return {((*m).*sql)(), [m](TFDQuery& q) { m->Liga(q); }};
}

// Seconds of the best of `rodadas` runs.
double melhor(int rodadas, const std::function<void()>& f) {
  // Starts above any real time, so the first round replaces it: rounds of 0.5, 0.4 and 0.6 s give
  // 0.4. At least one round is needed, or this start value would be returned; main() accepts only
  // --runs values above zero.
  double m = 1e30;
  for (int i = 0; i < rodadas; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    m = std::min(m, bench::Segundos(t));
  }
  return m;
}

}  // namespace

// Reads the options, makes the database if it is missing, then walks the table of reports over one
// connection, timing first the print and then the fetch of the queries that print gave back.
// Returns 2 for a wrong command line, 1 when a folder, the generation or the database fails, and 0
// otherwise.
int main(int argc, char** argv) {
  // Line buffering shows each report's row as soon as it is measured, even when the output goes to
  // a pipe or a file. It must be set before anything is printed.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  QApplication app(argc, argv);
  QString dbPath, outDir;
  QStringList somente;
  int escala = 1, rodadas = 3;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    // An option counts only when its value follows it, and the value is consumed by the ++i.
    // Anything else reaches the usage message: "--runs" as the last word, and also "--runs 0" or
    // "--scale abc", since toInt() gives 0 for them.
    if (args[i] == u"--db" && i + 1 < args.size())
      dbPath = args[++i];
    else if (args[i] == u"--out" && i + 1 < args.size())
      outDir = args[++i];
    else if (args[i] == u"--scale" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      escala = args[++i].toInt();
    else if (args[i] == u"--runs" && i + 1 < args.size() && args[i + 1].toInt() > 0)
      rodadas = args[++i].toInt();
    else if (args[i] == u"--only" && i + 1 < args.size())
      somente = args[++i].split(u',', Qt::SkipEmptyParts);
    else {
      std::fprintf(stderr,
                   "uso: reports [--db CAMINHO] [--scale N] [--runs R] [--out PASTA] [--only NOME,...]\n");
      return 2;
    }
  }
  // The folder is deleted with everything in it when main() returns, so the generated database and
  // the PDFs survive only if --db and --out name places outside it.
  QTemporaryDir tmp;
  if (!tmp.isValid()) {
    std::fprintf(stderr, "Pasta temporária indisponível.\n");
    return 1;
  }
  if (dbPath.isEmpty()) dbPath = tmp.path() + QStringLiteral("/KALO2025.FDB");
  if (outDir.isEmpty()) outDir = tmp.path() + QStringLiteral("/relatorios");
  // mkpath also succeeds when the folder is already there, so an --out folder can be used again.
  if (!QDir().mkpath(outDir)) {
    std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(outDir));
    return 1;
  }
  // The path goes to a child process and to the database connection; made absolute, it does not
  // depend on the folder either of them resolves it from.
  dbPath = QFileInfo(dbPath).absoluteFilePath();
  // A database that exists is used as it is, and --scale then has no effect: another scale needs
  // another --db path or the old file removed.
  if (!QFile::exists(dbPath)) {
    // The siga bench generates the exercise; one small layout is enough.
    std::printf("generating %s with the siga bench (scale %d) ...\n", qPrintable(dbPath), escala);
    QProcess siga;
    // The child's errors go straight to the console, while its standard output, the timing table
    // of the siga bench, is captured and not shown.
    siga.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // No --year or --month is passed, so siga uses its defaults, 2025 and March, which fall inside
    // the period the reports below ask for. --runs and --only shorten its timing part, not the
    // generation of the data.
    siga.start(QStringLiteral(KALO_SIGA_EXE),
               {QStringLiteral("--db"), dbPath, QStringLiteral("--scale"), QString::number(escala),
                QStringLiteral("--runs"), QStringLiteral("1"), QStringLiteral("--only"),
                QStringLiteral("Orgao.txt"), QStringLiteral("--out"), tmp.path() + QStringLiteral("/siga")});
    // The -1 waits without limit, where the default of QProcess is 30 seconds, too short for a
    // large scale. The file is checked as well, so the bench does not go on to open a database
    // that was not made.
    if (!siga.waitForFinished(-1) || siga.exitCode() != 0 || !QFile::exists(dbPath)) {
      std::fprintf(stderr, "O bench do SIGA não gerou a base.\n");
      return 1;
    }
  }

  bench::MensagensNoConsole mensagens(mbNo);
  // The service is given by address, so the object has to stay in scope while the reports run.
  setMessageService(&mensagens);
  // Dates are passed to the modules as text, and the modules are not given one common form: some
  // filters below get 31.12.2025 and others 31/12/2025. Keep the form a report already uses when
  // changing its period.
  const QString ini = QStringLiteral("01.01.2025"), fim = QStringLiteral("31.12.2025");
  // Ends in a slash, so a file name can be appended to it directly.
  const QString pastaDados = tmp.path() + u'/';
  // The module comes in as a shared pointer to its concrete class, so one helper serves the two
  // reports of goods while the query method is named through their common base.
  auto bens = [ini, fim](auto m, const QString& pdf) {
    m->FiltroTela.DataInicial = ini;
    m->FiltroTela.DataFinal = fim;
    m->FiltroTela.LblCons = true;
    return imprimeModulo(m, pdf, &TdmdBens::SQL);
  };
  // Makes the table entry for one item of the TCE report: tce(30) to tce(36) differ only in
  // Selected. The inner function outlives this call, so it copies the date and the item instead of
  // referring to them.
  auto tce = [fim](int item) {
    return [fim, item](TFDConnection& c, TCadCli& cad, const QString& pdf) {
      auto m = std::make_shared<TdmRelatorioTCE>(c, cad);
      m->Selected = item;
      m->DataFim = fim;
      return imprimeModulo(m, pdf, &TdmRelatorioTCE::SQL);
    };
  };
  // The two callers cast their module to TdmModelo4x first, so Imprimir and Liga are called
  // through that class, and the query compared is the one of SQLDecretos.
  auto credito = [ini, fim](auto m, const QString& pdf) {
    m->FiltroTela.DtIni = ini;
    m->FiltroTela.DtFim = fim;
    m->FiltroTela.lblCons = true;
    return imprimeModulo(m, pdf, &TdmModelo4x::SQLDecretos);
  };
  // The query method is a parameter because these reports do not share one base: the credit
  // reports pass the method of TdmCreditosAdicionais, the others that of their own class.
  auto consulta = [ini, fim](auto m, const QString& pdf, auto sql) {
    m->FiltroTela.DataInicial = ini;
    m->FiltroTela.DataFinal = fim;
    return imprimeModulo(m, pdf, sql);
  };
  // Does not go through imprimeModulo, because one module prints two reports through two methods
  // and its SQL takes a flag. The same flag must choose both, or the print would be compared with
  // the fetch of the other report's query.
  auto restos = [fim](TFDConnection& c, TCadCli& cad, const QString& pdf, bool processados) {
    auto m = std::make_shared<TdmRestosAPagar>(c, cad);
    m->FiltroTela.DataFinal = fim;
    m->ArquivoPDF = pdf;
    if (processados)
      m->ImprimirRestosProcessados();
    else
      m->ImprimirRestosNaoProcessados();
    return TConsultaBench{TdmRestosAPagar::SQL(processados), [m](TFDQuery& q) { m->Liga(q); }};
  };
  // Reports run in the order of this table. Entries that capture by reference use the helpers and
  // dates above, which works because the table does not leave main().
  const TRelatorioBench relatorios[] = {
      {"DemonstrativoBensImoveis",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return bens(std::make_shared<TdmdBensImoveis>(c, cad), pdf);
       }},
      {"DemonstrativoBensMoveis",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return bens(std::make_shared<TdmdBensMoveis>(c, cad), pdf);
       }},
      // The query demonstratives over the whole exercise, all entities.
      {"CreditosAdicionaisSuplementares",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TdmCreditosSuplementares>(c, cad), pdf,
                         &TdmCreditosAdicionais::SQL);
       }},
      {"CreditosAdicionaisEspeciais",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TdmCreditosEspeciais>(c, cad), pdf, &TdmCreditosAdicionais::SQL);
       }},
      {"CreditosAdicionaisExtraordinarios",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TdmCreditosExtraordinarios>(c, cad), pdf,
                         &TdmCreditosAdicionais::SQL);
       }},
      {"AlteracoesQDD",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TdmAlteracoesQDD>(c, cad), pdf, &TdmCreditosAdicionais::SQL);
       }},
      {"ParticipacaoConsorcio",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TDmParticipacaoConsorcio>(c, cad), pdf,
                         &TDmParticipacaoConsorcio::SQL);
       }},
      {"RestosAPagarProcessados",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) { return restos(c, cad, pdf, true); }},
      {"RestosAPagarNaoProcessados",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) { return restos(c, cad, pdf, false); }},
      {"PlanoPlurianual",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmDemonstrativoPlanoPlurianual>(c, cad);
         m->FiltroTela.DataFinal = fim;
         return imprimeModulo(m, pdf, &TdmLeiPlano::SQL);
       }},
      {"AlteracoesOrcamentariasResumo",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TDmAlteracaoOrcamentariaResumo>(c, cad), pdf,
                         &TDmAlteracaoOrcamentariaResumo::SQL);
       }},
      {"FluxoFinanceiro",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return consulta(std::make_shared<TdmFluxoFinanceiro>(c, cad), pdf, &TdmFluxoFinanceiro::SQL);
       }},
      {"Anexo29RestosAPagar",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmAnexo29>(c, cad);
         m->screen.DATAE2 = QStringLiteral("31/12/2025");
         m->screen.lblCons = true;
         return imprimeModulo(m, pdf, &TdmAnexo29::SQL);
       }},
      {"Anexo08_1ReceitaOrcadaArrecadada",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmAnexo08_1>(c, cad);
         m->Filtro.DataINI = ini;
         m->Filtro.DataFIM = fim;
         m->Filtro.Atualizada = 1;
         m->Filtro.lblCons = true;
         return imprimeModulo(m, pdf, &TdmAnexo08_1::SQL);
       }},
      {"BalancoPatrimonialPassivo",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmBalancoPatrimonialPassivo>(c, cad);
         m->screen.lblCons = true;
         return imprimeModulo(m, pdf, &TdmBalancoPatrimonial::SQL);
       }},
      {"BalancoPatrimonialAtivo",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmBalancoPatrimonialAtivo>(c, cad);
         m->screen.lblCons = true;
         return imprimeModulo(m, pdf, &TdmBalancoPatrimonial::SQL);
       }},
      {"Modelo44SuperavitFinanceiro",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         return credito(std::static_pointer_cast<TdmModelo4x>(std::make_shared<TdmModelo44>(c, cad)), pdf);
       }},
      {"Modelo45ExcessoArrecadacao",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         // Kept as its concrete type until PastaDados is set, and only then cast for the shared
         // helper.
         auto m = std::make_shared<TdmModelo45>(c, cad);
         m->PastaDados = pastaDados;
         return credito(std::static_pointer_cast<TdmModelo4x>(m), pdf);
       }},
      {"DemonstrativoRestosXDisponibilidade",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmdRestosXDisponibilidade>(c, cad);
         // This entry captures nothing, so the dates are written out instead of coming from ini
         // and fim; a change of period has to be made here too.
         m->FiltroTela.DataInicial = QStringLiteral("01.01.2025");
         m->FiltroTela.DataFinal = QStringLiteral("31.12.2025");
         m->FiltroTela.LblCons = true;
         return imprimeModulo(m, pdf, &TdmdRestosXDisponibilidade::SQL);
       }},
      {"DemonstrativoDividaConsolidadaLiquida",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmdDividaConsolidada>(c, cad);
         m->FiltroTela.DataFinal = QStringLiteral("31.12.2025");
         m->FiltroTela.LblCons = true;
         return imprimeModulo(m, pdf, &TdmdDividaConsolidada::SQL);
       }},
      {"DemonstrativoDividaAtivaTributaria",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmDividaAtivaTrib>(c, cad);
         m->FiltroTela.DataInicial = QStringLiteral("01.01.2025");
         m->FiltroTela.DataFinal = QStringLiteral("31.12.2025");
         m->FiltroTela.lblCons = true;
         return imprimeModulo(m, pdf, &TdmDividaAtiva::SQL);
       }},
      {"DemonstrativoDividaAtivaNaoTributaria",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmDividaAtivaNTrib>(c, cad);
         m->FiltroTela.DataInicial = QStringLiteral("01.01.2025");
         m->FiltroTela.DataFinal = QStringLiteral("31.12.2025");
         m->FiltroTela.lblCons = true;
         return imprimeModulo(m, pdf, &TdmDividaAtiva::SQL);
       }},
      {"ChequesEmitidosNaoDescontados",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmRelContaBancaria>(c, cad);
         m->screen.DATAFINAL = QStringLiteral("31/12/2025");
         return imprimeModulo(m, pdf, &TdmRelContaBancaria::SQL);
       }},
      // The consolidated statements of budget revenue and expenditure.
      {"ConsolidadoReceitaOrcamentaria",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmConsRecOrc>(c, cad, nullptr);
         m->ArquivoPDF = pdf;
         // This Imprimir takes the period and options as arguments, so the steps of imprimeModulo
         // are written out: path, print, then query and binder.
         m->Imprimir(ini, fim, {}, false, false, false);
         return TConsultaBench{m->SQL(), [m](TFDQuery& q) { m->Liga(q); }};
       }},
      {"ConsolidadoDespesaOrcamentaria",
       [&](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmConsDesOrc>(c, cad);
         m->ArquivoPDF = pdf;
         m->Parametros.datainicial = QStringLiteral("01/01/2025");
         m->Parametros.datafinal = QStringLiteral("31/12/2025");
         m->Parametros.EDIT1 = TdmConsDesOrc::TituloPadrao();
         m->Parametros.CboAgrupa1 = QStringLiteral("Poder");
         m->Parametros.CboAgrupa2 = QStringLiteral("Orgão");
         m->Parametros.CboAgrupa3 = QStringLiteral("Unidade");
         m->Parametros.CboAgrupa4 = QStringLiteral("Func. Prog.");
         m->Parametros.CboAgrupa5 = QStringLiteral("Catec Ficha");
         m->Imprimir();
         // The alternative query has different parameters, hence LigaAltDot beside Liga. Both
         // lambdas share the ownership of the module.
         return TConsultaBench{m->SQL(),
                               [m](TFDQuery& q) { m->Liga(q); },
                               {{m->SQLAltDot(), [m](TFDQuery& q) { m->LigaAltDot(q); }}}};
       }},
      {"RestosProcExeAtual_e_Ant_Fonte", tce(30)},
      {"DemDivFlutuante", tce(31)},
      {"RestosPagarProcCanc", tce(32)},
      {"RestosPagarnNaoProcCanc", tce(33)},
      {"ValoresRestituiveis", tce(34)},
      {"RelContasAplicFinc", tce(35)},
      {"DemRestosPagarDisponFinanceira", tce(36)},
      // The contracts and the withholdings by source demonstratives, all entities.
      {"RelContratos",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmRelContratos>(c, cad);
         m->screen.edAtivo = QStringLiteral("/  /");
         return imprimeModulo(m, pdf, &TdmRelContratos::SQL);
       }},
      {"AcompRetenFonte",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TdmAcompRetenFonte>(c, cad);
         m->_FiltrosTela._DataFinal = QStringLiteral("31/12/2025");
         m->_FiltrosTela._CkLancManualDiario = true;
         m->_FiltrosTela._CkMostrarSaldoInicial = true;
         return imprimeModulo(m, pdf, &TdmAcompRetenFonte::SQL);
       }},
      // The consolidated extra-budgetary statements and ledger accounts, the whole exercise.
      {"ConsDesExtOrc",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TDmConsDesExtOrc>(c, cad);
         m->Parametros.DataInicial = QStringLiteral("01/01/2025");
         m->Parametros.DataFinal = QStringLiteral("31/12/2025");
         return imprimeModulo(m, pdf, &TDmConsExtOrc::SQL);
       }},
      {"ConsIngExtOrc",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TDmConsIngExtOrc>(c, cad);
         m->Parametros.DataInicial = QStringLiteral("01/01/2025");
         m->Parametros.DataFinal = QStringLiteral("31/12/2025");
         m->Parametros.CkPagar = true;
         return imprimeModulo(m, pdf, &TDmConsExtOrc::SQL);
       }},
      {"ConsContRazao",
       [](TFDConnection& c, TCadCli& cad, const QString& pdf) {
         auto m = std::make_shared<TDmConsContRazao>(c, cad);
         m->_DataIni = QStringLiteral("01/01/2025");
         m->_DataFim = QStringLiteral("31/12/2025");
         return imprimeModulo(m, pdf, &TDmConsContRazao::SQL);
       }},
  };
  // A database error in any report ends the whole bench with code 1; the rows already printed stay
  // valid.
  try {
    // Declared before the queries and modules that refer to it, so it is destroyed after them.
    TFDConnection c;
    c.Params.Database = dbPath;
    c.Params.UserName = QStringLiteral("SYSDBA");
    c.Open();
    TCadCli cadCli(&c, 0);
    std::printf("%-34s %8s %10s %10s %7s %9s\n", "report", "rows", "print s", "fetch s", "ratio", "peak MiB");
    for (const TRelatorioBench& r : relatorios) {
      // The name must match exactly, capitals included. An unknown name is not reported: if none
      // matches, the heading is printed alone and the result is still 0.
      if (!somente.isEmpty() && !somente.contains(QString::fromLatin1(r.arquivo))) continue;
      const QString pdf = QDir(outDir).filePath(QString::fromLatin1(r.arquivo) + QStringLiteral(".pdf"));
      // Lives outside the timed function so that the queries of the last printed round remain for
      // the fetch below.
      TConsultaBench consulta;
      // The time covers the creation of the module, its print and, from the second round on, the
      // release of the previous round's module by the assignment. Each round writes to the same
      // PDF path.
      const double impressao = melhor(rodadas, [&] { consulta = r.imprime(c, cadCli, pdf); });
      long linhas = 0;
      const double busca = melhor(rodadas, [&] {
        // Reset in every round, so three rounds over 120 rows show 120 and not 360.
        linhas = 0;
        auto le = [&c, &linhas](const QString& sql, const std::function<void(TFDQuery&)>& liga) {
          // A new query object per call puts setting the SQL, binding, opening and reading all
          // inside the fetch time.
          TFDQuery q(&c);
          q.setSQL(sql);
          liga(q);
          for (q.Open(); !q.Eof(); q.Next()) {
            // Every column is read and its value dropped, so the fetch includes the cost of
            // getting the values and not just of stepping through the rows.
            for (int i = 0; i < q.FieldCount(); ++i) (void)q.Fields(i).Value();
            ++linhas;
          }
        };
        le(consulta.sql, consulta.liga);
        // Runs within the same timed round and adds to the same counter: 100 rows of the main
        // query and 20 of a second one are shown as 120.
        for (const auto& [sql, liga] : consulta.outras) le(sql, liga);
      });
      // A print of 0.30 s over a fetch of 0.10 s gives a ratio of 3.00. A fetch too short to
      // measure gives 0.00 instead of a division by zero.
      std::printf("%-34s %8ld %10.4f %10.4f %7.2f %9.1f\n", r.arquivo, linhas, impressao, busca,
                  busca > 0 ? impressao / busca : 0.0, bench::PicoMemoriaMiB());
    }
  } catch (const EDatabaseError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
