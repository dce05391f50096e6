// The plan, budget-guidelines, tender and budget-change layouts of 2022 and
// of the exercises before it, where they differ from the current ones: the
// sheet's own source of funds, the decree's history, and the tender type,
// regime and waiver kind of the exercises before April 2021, and the
// budget-guidelines files of the data folder up to 2013.
#include <QFile>
#include <QStringList>
#include <algorithm>
#include <stdexcept>

#include "core/data/DataPacket.h"
#include "core/data/FDQuery.h"
#include "core/data/Tdm.h"
#include "siga/engine/SigaContexto.h"
#include "siga/layouts/CamposComuns.h"
#include "siga/layouts/SigaEscritores.h"
#include "siga/layouts/anteriores/VariantesAnteriores.h"

using namespace Qt::StringLiterals;

namespace siga::anteriores {

namespace {

using F = TSigaFormato;

// The field of a layout by what it holds.
TSigaCampo& campoDe(TSigaLayout& l, const char* conteudo) {
  const auto it = std::find_if(l.Campos.begin(), l.Campos.end(), [conteudo](const TSigaCampo& c) {
    return c.Conteudo == QLatin1String(conteudo);
  });
  if (it == l.Campos.end()) throw std::logic_error(std::string("campo ausente no leiaute: ") + conteudo);
  return *it;
}

// The query of the current layout with its fragments replaced (each must be
// there).
void trocaNaConsulta(TSigaLayout& l, QList<QPair<QString, QString>> trocas) {
  auto consulta = std::move(l.Consulta);
  l.Consulta = [consulta, trocas](const TSigaContexto& r) {
    QString sql = consulta(r);
    for (const auto& [de, para] : trocas) {
      if (!sql.contains(de)) throw std::logic_error("trecho ausente na consulta: " + de.toStdString());
      sql.replace(de, para);
    }
    return sql;
  };
}

// The tender files of the older generator tell three periods apart: up to
// March 2021 the court had no tender type, regime or waiver kind of its own;
// from April 2021 they are the court's codes and are checked before the
// record; 2022 writes them as the current layouts.
enum class Periodo { AteMarco2021, DeAbril2021, Atual };

Periodo periodoDaLicitacao(const TSigaContexto& run) {
  if (run.perfil().Exercicio != 0) return Periodo::Atual;
  const int ano = run.ExercicioDaGeracao();
  if (ano < 2021 || (ano == 2021 && run._mes.toInt() < 4)) return Periodo::AteMarco2021;
  return ano == 2021 ? Periodo::DeAbril2021 : Periodo::Atual;
}

// A check of the court's codes of a tender, before its record; the record
// is written all the same.
struct TConferencia {
  const char* coluna;
  const char* erro;
};

void confereAntes(TSigaLayout& l, const char* colunaId, std::initializer_list<TConferencia> conferencias) {
  const std::vector<TConferencia> lista(conferencias);
  const QString id = QLatin1String(colunaId);
  auto depois = std::move(l.AntesDoRegistro);
  l.AntesDoRegistro = [lista, id, depois](const TSigaLinha& x) {
    // The row's run is the engine that is writing this file.
    auto& run = const_cast<TSigaContexto&>(x.run());
    for (const TConferencia& c : lista)
      if (x.texto(QLatin1String(c.coluna)).trimmed().isEmpty())
        run.GravaErro(run.NomeArquivoTXT.toUpper(), 40, u"LICITAÇÕES"_s,
                      u"(LICITAÇÃO: "_s + x.texto(id) + u")"_s, QString::fromUtf8(c.erro),
                      u"INFORME NO MODULO COMPRAS, CADASTRO DE LICITAÇÕES OU UTILIZE OS CADASTROS DO "
                      u"GERADOR DE ARQUIVOS\""_s);
    if (depois) depois(x);
  };
}

// ---------------------------------------------------------------- AltOrc.txt

// The history of the decree (the source of funds is the profile's).
void ajustaAltOrc(TSigaLayout& l, const TSigaContexto&) {
  trocaNaConsulta(l, {{u"B.HISTORICO"_s, u"D.HISTORICO"_s}});
}

// ---------------------------------------------------------------- Dispensa.txt

void ajustaDispensa(TSigaLayout& l, const TSigaContexto& run) {
  const Periodo periodo = periodoDaLicitacao(run);
  if (periodo == Periodo::Atual) return;
  // The tender's process number names the tender in the checks; up to March
  // 2021 the waiver kind is the modality (6 unenforceability, 5 waiver) and
  // the regime the kind of ground (5).
  trocaNaConsulta(l, {{u" FROM DESPES A "_s,
                       u", CL.PROCLIC, CASE WHEN CL.MODLIC = 'IN01' THEN '6' ELSE '5' END AS MODALIDADE, "
                       u"CAST('5' AS VARCHAR(1)) AS TIPO_FUNDAM FROM DESPES A "_s}});
  if (periodo == Periodo::AteMarco2021) {
    campoDe(l, "kind of waiver") = campos::texto("modality", 1, "MODALIDADE");
    campoDe(l, "execution regime") = campos::texto("kind of ground", 1, "TIPO_FUNDAM");
    return;
  }
  confereAntes(
      l, "PROCLIC",
      {{"TIPO_DISPENSA", "TIPO DE DISPENSA TCM VAZIO"}, {"REGIME_EXECUCAO", "REGIME DE EXECUÇÃO TCM VAZIO"}});
}

// ---------------------------------------------------------------- Licitaca.txt

// Up to March 2021 the tender type follows the judgement criterion, as
// typed in the purchasing module.
QString tipoPeloCriterio(const QString& criterio) {
  static const QList<QPair<QString, QString>> kTipos = {{u"Menor Preco Unitario"_s, u"3"_s},
                                                        {u"Menor Preco Global"_s, u"2"_s},
                                                        {u"Melhor Tecnica"_s, u"4"_s},
                                                        {u"Tecnica e Preco"_s, u"7"_s}};
  for (const auto& [texto, tipo] : kTipos)
    if (criterio == texto) return tipo;
  return {};
}

void ajustaLicitaca(TSigaLayout& l, const TSigaContexto& run) {
  const Periodo periodo = periodoDaLicitacao(run);
  if (periodo == Periodo::AteMarco2021) {
    campoDe(l, "kind of tender") = calculado(u"kind of tender"_s, 1, F::Texto, [](const TSigaLinha& x) {
      return tipoPeloCriterio(x.texto(u"DISCR7"_s));
    });
    campoDe(l, "execution regime") = constante(u"execution regime"_s, 1, u"9"_s);
  } else if (periodo == Periodo::DeAbril2021) {
    confereAntes(l, "NUMLIC",
                 {{"TIPO_LICITACAO", "TIPO DE LICITAÇÃO TCM VAZIO"},
                  {"REGIME_EXECUCAO", "REGIME DE EXECUÇÃO TCM VAZIO"}});
  }
}

// ---------------------------------------------------------------- LDO up to 2013

// The older generator reads the budget-guidelines rows of the exercises up
// to 2013 from the XML files of the data folder.
bool ldoDoArquivo(const TSigaContexto& run) {
  return run.perfil().Exercicio == 0 && run.ExercicioDaGeracao() <= 2013;
}

// A budget-guidelines file of the data folder into its temporary table, in
// the file's order; a missing file leaves the table empty (the layout then
// has no data). Values reach the table as bound parameters.
void carregaLDO(TSigaEscritores& e, const char* arquivo, const char* tabela, const char* ordem,
                const QStringList& colunas) {
  TFDConnection& conexao = e.dm().Conexao;
  conexao.ExecSQL(u"DELETE FROM "_s + QLatin1String(tabela));
  // Without a data folder in the settings there is no file (the working
  // folder is not searched).
  const QString pasta = e.dm().Ambiente().CaminhoBase(u"D"_s);
  if (pasta.trimmed().isEmpty()) return;
  QFile f(pasta + QLatin1String(arquivo));
  if (!f.exists()) return;
  if (!f.open(QIODevice::ReadOnly))
    throw std::runtime_error(
        ("Não foi possível ler o arquivo " + f.fileName() + ": " + f.errorString()).toStdString());
  const TDataPacket pacote = DataPacket::read(f.readAll());
  QList<int> indices;
  for (const QString& c : colunas) {
    int i = -1;
    for (int k = 0; k < pacote.fields.size(); ++k)
      if (pacote.fields[k].Name.compare(c, Qt::CaseInsensitive) == 0) i = k;
    indices << i;
  }
  TFDQuery q(&conexao);
  q.setSQL(u"INSERT INTO %1 (%2, %3) VALUES (:%2, :%4)"_s.arg(QLatin1String(tabela), QLatin1String(ordem),
                                                              colunas.join(u", "_s), colunas.join(u", :"_s)));
  // A packet saved with its change log: a deleted row goes, a modification
  // row brings its values into the row before it.
  QList<TPacketRow> linhas;
  for (const TPacketRow& linha : pacote.rows) {
    if (linha.rowState & rsDeleted) continue;
    if ((linha.rowState & rsModified) && !linhas.isEmpty()) {
      TPacketRow& original = linhas.last();
      for (int i = 0; i < linha.values.size() && i < original.values.size(); ++i)
        if (linha.present.value(i)) {
          original.values[i] = linha.values[i];
          original.present[i] = true;
        }
      continue;
    }
    linhas << linha;
  }
  int n = 0;
  for (const TPacketRow& linha : linhas) {
    q.ParamByName(QLatin1String(ordem)).setValue(++n);
    for (int k = 0; k < colunas.size(); ++k) {
      const int i = indices[k];
      q.ParamByName(colunas[k])
          .setValue(i >= 0 && i < linha.values.size() && linha.present.value(i) ? linha.values[i]
                                                                                : QVariant());
    }
    q.ExecSQL();
  }
}

void ajustaRiscosFiscais(TSigaLayout& l, const TSigaContexto& run) {
  if (ldoDoArquivo(run)) trocaNaConsulta(l, {{u"FROM LDO_RISCOS "_s, u"FROM LDO_RISCOS_XML "_s}});
}

void ajustaRenunciaReceita(TSigaLayout& l, const TSigaContexto& run) {
  if (ldoDoArquivo(run)) trocaNaConsulta(l, {{u"FROM LDO_RENUNCIA "_s, u"FROM LDO_RENUNCIA_XML "_s}});
}

// The file's goal of each code is its first row of the exercise, whatever
// its value (a goal of 0 writes zeros); the record is written when some goal
// of the exercise is positive.
void ajustaMetasAnuais(TSigaLayout& l, const TSigaContexto& run) {
  if (!ldoDoArquivo(run)) return;
  trocaNaConsulta(l, {{u"FROM LDO_META M "_s, u"FROM LDO_META_XML M "_s},
                      {u"M.VCRRA > 0 AND M.ANO = CAST(:ANO AS VARCHAR(4)) AND M.COD"_s,
                       u"M.ANO = CAST(:ANO AS VARCHAR(4)) AND M.COD"_s}});
}

const TSigaVariante kVariantes[] = {
    {"RiscosFiscais.txt", &ajustaRiscosFiscais}, {"RenunciaReceita.txt", &ajustaRenunciaReceita},
    {"MetasAnuais.txt", &ajustaMetasAnuais},     {"AltOrc.txt", &ajustaAltOrc},
    {"Dispensa.txt", &ajustaDispensa},           {"Licitaca.txt", &ajustaLicitaca},
};

}  // namespace

std::span<const TSigaVariante> VariantesPlanejamento() { return kVariantes; }

void GeraRiscosFiscais(TSigaEscritores& e) {
  if (ldoDoArquivo(e))
    carregaLDO(e, "LDORISCO.XML", "LDO_RISCOS_XML", "ORDEM",
               {u"ANO"_s, u"COD"_s, u"DESC1"_s, u"VANO1"_s, u"DESC2"_s, u"VANO2"_s});
  e.GeraRiscosFiscais();
}

void GeraRenunciaReceita(TSigaEscritores& e) {
  if (ldoDoArquivo(e))
    carregaLDO(e, "LDORENUNCIA.XML", "LDO_RENUNCIA_XML", "ORDEM",
               {u"ANO"_s, u"COD"_s, u"SETOR"_s, u"VANO1"_s, u"COMPE"_s});
  e.GeraRenunciaReceita();
}

void GeraMetasAnuais(TSigaEscritores& e) {
  if (ldoDoArquivo(e))
    carregaLDO(e, "LDOMETAS.XML", "LDO_META_XML", "PK_LDO_META", {u"ANO"_s, u"COD"_s, u"VCRRA"_s});
  e.GeraMetasAnuais();
}

}  // namespace siga::anteriores
