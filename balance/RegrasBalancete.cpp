// The rule catalogue of the checker: the totals of the displayed balance and
// the court's account rules 47.4.x over the month of CONPLA_TCE_MES.
#include "balance/FormataValor.h"
#include "balance/TVerificadorBalancete.h"
#include "core/data/FDQuery.h"

namespace {

using X = TExecucaoVerificacao;
using S = TSistemaTCE;

QString cabecalho(const QString& regra) {
  return QStringLiteral("************ VALIDAÇÃO: ") + regra + QStringLiteral(" **************");
}

void totais(X& x) {
  const TTotaisBalancete& t = x.Pedido.Totais;
  const Currency si = t.SALDO_INICIAL.rounded(2), c = t.CREDI.rounded(2), d = t.DEBIT.rounded(2),
                 sf = t.SALDO_FINAL.rounded(2);
  if (!si.isZero()) {
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral("SOMATÓRIA DOS SALDOS INICIAIS DEVEM SER ZERO O VALOR ATUAL É:") +
                FormataValor(si));
  }
  if (c != d) {
    x.ErroInconsistencia = true;
    x.WriteMemo(
        QStringLiteral("SOMATÓRIA DOS MOVIMENTOS DE CRÉDITOS E DÉBITO DEVEM SER IGUAIS VALOR ATUAL É: C->") +
        FormataValor(c) + QStringLiteral(" D->") + FormataValor(d));
  }
  if (!sf.isZero()) {
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral("SOMATÓRIA DOS SALDOS FINAIS DEVEM SER ZERO O VALOR ATUAL É:") +
                FormataValor(sf));
  }
}

// Pairs of accounts whose final balances must be equal (47.4.3), in order.
struct TPar {
  std::function<bool(const X&)> quando;
  std::function<QStringList(const X&)> contas;
  const char* solucao = nullptr;
};

QStringList fixo(const char* a, const char* b) { return {QString::fromLatin1(a), QString::fromLatin1(b)}; }

const std::vector<TPar>& pares4743() {
  auto sempre = [](const X&) { return true; };
  auto mcasp = [](const X& x) { return x.Usa(S::MCASP); };
  auto de2018 = [](const X& x) { return x.Ano() >= 2018; };
  auto apos2014 = [](const X& x) { return x.Ano() > 2014; };
  auto c = [](const char* a, const char* b) { return [a, b](const X&) { return fixo(a, b); }; };
  static const std::vector<TPar> p = {
      {mcasp, c("822110100", "722110100")},
      {mcasp, c("822110200", "722110200")},
      {mcasp, c("722110300", "822110300")},
      {mcasp,
       [](const X& x) {
         return x.Ano() <= 2014 ? fixo("822110302", "351120100") : fixo("822110302", "351120200");
       }},
      {[](const X& x) { return x.Ano() > 2022; }, c("899000000", "799000000")},
      {de2018, c("895000000", "795000000")},
      {de2018, c("896000000", "796000000")},
      {de2018, c("896200000", "796200000")},
      {sempre, c("892000000", "792000000")},
      {sempre, c("621000000", "521000000")},
      {sempre, c("522000000", "622000000")},
      {sempre, c("522910000", "622910000")},
      {apos2014, c("522920000", "622920000")},
      {apos2014,
       [](const X& x) {
         if (x.Usa(S::ECONTAS_PA)) return fixo("52292", "62213");
         if (x.Usa(S::APLIC)) return fixo("52293", "62213");
         return fixo("522920000", "622130000");
       }},
      {[](const X& x) { return x.Ano() <= 2014; },
       [](const X& x) {
         return x.Usa(S::ECONTAS_PA) ? fixo("52292", "62213") : fixo("522910000", "622130000");
       }},
      {apos2014, c("700000000", "800000000")},
      {apos2014, c("710000000", "810000000")},
      {apos2014, c("720000000", "820000000")},
      {apos2014, c("730000000", "830000000")},
      {apos2014, c("740000000", "840000000")},
      {apos2014, c("790000000", "890000000")},
      {sempre, c("791100000", "891100000")},
      {sempre, c("630000000", "530000000")},
      {sempre, c("891200000", "791200000")},
      {[](const X& x) { return x.Usa(S::AUDESP) && x.Ano() > 2014; }, c("822110302", "351120200"),
       "SOLUÇÃO: Faça um lançamento independente da execução no evento \"8.R.03-RECLASSIFICAÇÃO DE VPD\" "
       "creditando a "
       "conta 3.5.1.1.2.02.00 e debitando uma das contas do grupo 3.5.1.3.2.XX.XX o valor da diferença."},
  };
  return p;
}

void regra4743(X& x) {
  for (const TPar& p : pares4743()) {
    if (!p.quando(x)) continue;
    x.VALIDA_SALDOS_IDENTICOS(p.contas(x), QStringLiteral("47.4.3 (IMPEDITIVO)"),
                              p.solucao ? QString::fromUtf8(p.solucao) : QString());
  }
}

// Accounts that must not move or must be zero, in the catalogue's order.
struct TZerada {
  std::function<bool(const X&)> quando;
  std::function<QStringList(const X&)> contas;
  const char* campo;
  std::function<QString(const X&)> titulo;
  const char* mensagem;
};

const std::vector<TZerada>& zeradas() {
  auto mes = [](int de, int ate) {
    return [de, ate](const X& x) { return x.Pedido.Mes >= de && x.Pedido.Mes <= ate; };
  };
  auto tit = [](const char* r) { return [r](const X&) { return cabecalho(QString::fromLatin1(r)); }; };
  auto lista = [](std::initializer_list<const char*> l) {
    QStringList r;
    for (const char* c : l) r << QString::fromLatin1(c);
    return [r](const X&) { return r; };
  };
  const char* movCredJanDez =
      "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO";
  static const std::vector<TZerada> z = {
      {[mes](const X& x) { return mes(1, 12)(x) && x.Usa(S::MCASP); },
       [](const X& x) {
         return x.Ano() > 2014 ? fixo("522920101", "522920102") : fixo("522910100", "522910200");
       },
       "CREDITO", tit("47.4.6 (IMPEDITIVO)"), movCredJanDez},
      {[mes](const X& x) { return mes(1, 12)(x) && x.Usa(S::MCASP); },
       [](const X& x) {
         return QStringList{x.Ano() > 2014 ? QStringLiteral("522920103") : QStringLiteral("522910900")};
       },
       "DEBITO", tit("47.4.7 (IMPEDITIVO)"),
       "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO"},
      {[mes](const X& x) { return mes(2, 12)(x) && x.Ano() >= 2012; }, lista({"531700000", "532700000"}),
       "CREDITO", tit("47.4.14 (IMPEDITIVO)"), movCredJanDez},
      {mes(1, 1), lista({"531700000", "532700000"}), "SALDO_FINAL", tit("47.4.12 (IMPEDITIVO)"),
       "O SALDO FINAL DAS SEGUINTES CONTAS DEVE ZER ZERO NO MES DE JANEIRO"},
      {mes(1, 11), lista({"531700000", "532700000"}), "DEBITO",
       [](const X& x) {
         return cabecalho(QStringLiteral("47.4.13 ") + (x.Usa(S::AUDESP) ? QStringLiteral("(IMPEDITIVO)")
                                                                         : QStringLiteral("(INDICATIVO)")));
       },
       "O MOVIMENTO DE DEBITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE JANEIRO A DEZEMBRO"},
      {mes(2, 14), lista({"531700000", "532700000"}), "CREDITO", tit("47.4.14 (IMPEDITIVO)"),
       "O MOVIMENTO DE CREDITO DAS SEGUINTES CONTAS DEVE ZER ZERO DE FEVEREIRO AO 14º"},
  };
  return z;
}

void regrasZeradas(X& x) {
  for (const TZerada& r : zeradas()) {
    if (!r.quando(x)) continue;
    x.VALIDA_CONTAS_ZERADAS(r.contas(x), r.titulo(x), QString::fromUtf8(r.mensagem),
                            QString::fromLatin1(r.campo));
  }
}

// 47.4.21 and 47.4.22: commitments of another exercise in the journal.
void empenhosOutroAno(X& x, const QString& contasSql, const QString& regra, const QString& textoConta) {
  TFDQuery q(&x.Conexao);
  q.setSQL(QStringLiteral("SELECT NDOC,ANO_DOC FROM CONDIA_TCE A WHERE ") + contasSql +
           QStringLiteral(" AND ANO_DOC<>(SELECT MEXER FROM CADCLI) ") + x.FiltroUG);
  q.Open();
  bool primeiro = true;
  for (; !q.Eof(); q.Next()) {
    if (primeiro)
      x.WriteMemo(QStringLiteral("--------------------------VALIDAÇÃO ") + regra +
                  QStringLiteral(" (IMPEDITIVO)------------------------------------------------"));
    primeiro = false;
    x.ErroInconsistencia = true;
    x.WriteMemo(QStringLiteral("ANO DO EMPENHO DIFERENTE DO EXERCÍCIO ATUAL, LANÇAMENTO EFETUADO NA CONTA ") +
                textoConta + QStringLiteral("EMP N.") + q.Fields(0).AsString().trimmed() +
                QStringLiteral(" ANO_DOC:") + q.Fields(1).AsString().trimmed());
  }
}

void regras4742x(X& x) {
  const bool ate2014 = x.Ano() <= 2014;
  empenhosOutroAno(x, ate2014 ? QStringLiteral("BALCO = '522910100'") : QStringLiteral("BALCO = '522920101'"),
                   QStringLiteral("47.4.21"),
                   ate2014 ? QStringLiteral("522910100-EMISSÃO DE EMPENHO: ")
                           : QStringLiteral("522920101-EMISSÃO DE EMPENHO: "));
  empenhosOutroAno(x,
                   ate2014 ? QStringLiteral("(BALCO = '622910100' OR BALCO = '622910200') ")
                           : QStringLiteral("(BALCO = '622920101' OR BALCO = '622920102') "),
                   QStringLiteral("47.4.22"),
                   ate2014 ? QStringLiteral("622910100 E 622910200 -EMPENHO EMITIDO: ")
                           : QStringLiteral("622920101 E 622920102 -EMPENHO EMITIDO: "));
}

// January balances that must exist (47.4.40, 47.4.39 from 2022), unless the
// entity was extinguished.
void regraJaneiro(X& x) {
  TFDQuery q(&x.Conexao);
  q.setSQL(QStringLiteral("select data_ext from TABEMPRESA where empresa = :EMPRESA"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsInteger(x.Pedido.ENTIDADE.trimmed().toInt());
  q.Open();
  const bool extinta = !q.Eof() && !q.Fields(0).IsNull();
  q.Close();
  if (extinta) return;
  x.VALIDA_CONTAS_NAO_ZERADAS(
      fixo("522100000", "622100000"),
      cabecalho(x.Ano() >= 2022 ? QStringLiteral("47.4.39 (IMPEDITIVO)")
                                : QStringLiteral("47.4.40 (IMPEDITIVO)")),
      QStringLiteral("O SALDO FINAL DAS SEGUINTES CONTAS NÃO PODE SER ZERO NO MES DE JANEIRO"),
      QStringLiteral("SALDO_FINAL"));
}

}  // namespace

const std::vector<TRegraBalancete>& CatalogoRegrasBalancete() {
  static const std::vector<TRegraBalancete> c = {
      {QStringLiteral("TOTAIS"), TTipoRegra::Impeditivo, nullptr, totais},
      {QStringLiteral("47.4.3"), TTipoRegra::Impeditivo, nullptr, regra4743},
      {QStringLiteral("47.4.6"), TTipoRegra::Impeditivo, nullptr, regrasZeradas},
      {QStringLiteral("47.4.21"), TTipoRegra::Impeditivo, [](const X& x) { return x.Usa(S::MCASP); },
       regras4742x},
      {QStringLiteral("47.4.39"), TTipoRegra::Impeditivo, [](const X& x) { return x.Pedido.Mes == 1; },
       regraJaneiro},
  };
  return c;
}
