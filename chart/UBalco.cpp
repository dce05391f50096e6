// Chart-of-accounts maintenance: the rules (TBalco).
#include "chart/UBalco.h"

#include "core/data/FDConnection.h"
#include "core/data/FDQuery.h"

namespace {

// Maintains the chart table CONPLA_TCE: it tells which changes the court's system permits,
// proposes a code below a parent, checks the fields, and writes or deletes an account. A code is a
// run of digit groups with the widths given here, and zero groups at its end mean that deeper
// levels are unused. A new account goes through CandidatosPai, PropoeCodigo, Valida and Grava.
// Grava and Exclui do not call Recusa, nor does Grava call Valida, so the caller must ask them
// first. Each of the two writes in one transaction, and an empty result means success.
const int kLarguras[12] = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
// Code lengths at the end of groups 1 to 10, the running sums of kLarguras: five groups of one
// digit end at 5, the sixth at 7. The two tables must change together.
const int kNiveis[10] = {1, 2, 3, 4, 5, 7, 9, 11, 13, 15};

// Contas reads these by position, the twelve text fields first and N1 to N12 after them, so a
// change of order here must be made there too.
const char* const kColunas =
    "BALCO, TITCO, TIPO, GRUPO, D_C, IDENTIFICADOR_SUP_FINAN, ESPECIFIC, ESPECIFIC_P, FUNCAO, ENCERRA, "
    "INVERTE_SALDO, USUARIO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, N12";

// An emptied field is stored as null, not as an empty text.
QVariant valor(const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// "B.N1 = A.BALCO OR ... B.Nn = A.BALCO"
QString ancestral(int niveis) {
  // A is the possible ancestor and B the account below it, and the calling statement must use
  // these aliases. For two levels the result is (B.N1 = A.BALCO OR B.N2 = A.BALCO).
  QStringList r;
  for (int i = 1; i <= niveis; ++i) r << QStringLiteral("B.N%1 = A.BALCO").arg(i);
  return u'(' + r.join(QStringLiteral(" OR ")) + u')';
}

}  // namespace

// An empty text means the action is allowed. The tests run in order and the first system that
// matches decides; an installation that matches none has a closed chart.
QString TBalco::Recusa(TAcaoBalco acao, const QString& balco) const {
  static const QString kFechada[] = {
      QString::fromUtf8("Não é permitida a inclusão de novas contas! Plano de contas fechado para inclusão!"),
      QString::fromUtf8("Não é permitida a alteração de contas! Plano de contas fechado para alteração!"),
      QString::fromUtf8("Não é permitida a exclusão de contas! Plano de contas fechado para exclusão!")};
  // The enum value is the index, so the texts must stand in the order of TAcaoBalco.
  const QString& fechada = kFechada[static_cast<int>(acao)];
  auto usa = [&](TSistemaTCE p) { return UsaSistemaTCE(p, FCliente); };
  if (usa(TSistemaTCE::SIMAM) || usa(TSistemaTCE::SICAP_TO) || usa(TSistemaTCE::SIAPC)) return {};
  // Exercise 2024 is still open for each action; from 2025 on each is refused.
  if (usa(TSistemaTCE::SAGRES_PE)) return FCliente.MEXER < 2025 ? QString() : fechada;
  // Here the answer depends on the action: inclusion is refused with its own text, deletion is
  // allowed only for codes that begin with 111, and alteration is allowed.
  if (usa(TSistemaTCE::SICAP_AL)) {
    if (acao == TAcaoBalco::Incluir) return QStringLiteral("Em desenvolvimento!");
    if (acao == TAcaoBalco::Excluir && !balco.startsWith(QStringLiteral("111"))) return fechada;
    return {};
  }
  return fechada;
}

QVector<TContaPlano> TBalco::Contas() {
  QVector<TContaPlano> r;
  TFDQuery q(&FConexao);
  q.Open(QStringLiteral("SELECT ") + QLatin1String(kColunas) +
         QStringLiteral(" FROM CONPLA_TCE ORDER BY BALCO"));
  for (; !q.Eof(); q.Next()) {
    TContaPlano c;
    // The pointers refer to the fields of this row's c, so the array is built anew for each row,
    // in the order of kColunas.
    QString* campos[] = {
        &c.BALCO,     &c.TITCO,       &c.TIPO,   &c.GRUPO,   &c.D_C,           &c.IDENTIFICADOR_SUP_FINAN,
        &c.ESPECIFIC, &c.ESPECIFIC_P, &c.FUNCAO, &c.ENCERRA, &c.INVERTE_SALDO, &c.USUARIO};
    for (int i = 0; i < 12; ++i) *campos[i] = q.Fields(i).AsString().trimmed();
    for (int i = 12; i < 24; ++i) c.N << q.Fields(i).AsString().trimmed();
    r.append(c);
  }
  q.Close();
  return r;
}

QStringList TBalco::CandidatosPai() {
  // Synthetic accounts that are not the ancestor of a standard account (one
  // the court's chart brought), through the levels the court uses.
  const QString padrao = QStringLiteral("(B.USUARIO IS NULL OR B.USUARIO NOT IN ('T', 'A'))");
  // An account can stand in its own level columns, because Niveis repeats the full code from its
  // own level down. Without B.BALCO <> A.BALCO a standard account would then rule itself out as a
  // parent. With soAnaliticas only analytic descendants rule a candidate out.
  auto livres = [&](int niveis, bool soAnaliticas) {
    return QStringLiteral(
               "SELECT A.BALCO FROM CONPLA_TCE A WHERE A.TIPO = 'S' AND NOT EXISTS (SELECT 1 FROM CONPLA_TCE "
               "B WHERE B.BALCO <> A.BALCO AND ") +
           padrao + (soAnaliticas ? QStringLiteral(" AND B.TIPO = 'A'") : QString()) +
           QStringLiteral(" AND ") + ancestral(niveis) + u')';
  };
  // The first matching system sets how many levels are compared. The UNION parts add accounts that
  // the general rule may exclude. With no match the list is empty and no query runs.
  QString sql;
  if (UsaSistemaTCE(TSistemaTCE::SAGRES_PE, FCliente))
    sql = livres(7, false) +
          QStringLiteral(
              " UNION SELECT BALCO FROM CONPLA_TCE WHERE BALCO LIKE '21892%' AND BALCO NOT LIKE "
              "'2189299%'");
  else if (UsaSistemaTCE(TSistemaTCE::SIAPC, FCliente))
    sql = livres(10, false) +
          QStringLiteral(
              " UNION SELECT BALCO FROM CONPLA_TCE WHERE TIPO = 'S' AND BALCO IN ('832310100000000', "
              "'832310200000000', '499910000000000')");
  else if (UsaSistemaTCE(TSistemaTCE::SIMAM, FCliente))
    sql = livres(12, true);
  else if (UsaSistemaTCE(TSistemaTCE::SICAP_TO, FCliente))
    sql = livres(11, true);
  else
    return {};
  QStringList r;
  TFDQuery q(&FConexao);
  // The statement may be a UNION, so it is sorted by column position.
  q.Open(sql + QStringLiteral(" ORDER BY 1"));
  for (; !q.Eof(); q.Next()) r << q.Fields(0).AsString().trimmed();
  q.Close();
  return r;
}

// Groups count from 1: group 5 has one digit, group 6 has two, and a number outside 1 to 12 gives
// 0.
int TBalco::LarguraGrupo(int grupo) { return grupo >= 1 && grupo <= 12 ? kLarguras[grupo - 1] : 0; }

// Up to 9 digits count as the 7 basic groups, and each further group adds two: 15 digits are 10
// groups, 19 are 12. A length between these steps, such as 10, or one above 19 gives 0.
int TBalco::NumeroGrupos(int tamanho) {
  if (tamanho <= 0) return 0;
  if (tamanho <= 9) return 7;
  for (int n = 8; n <= 12; ++n)
    if (tamanho == 9 + 2 * (n - 7)) return n;
  return 0;
}

// "2189299" splits into 2, 1, 8, 9, 2 and 99. A code that ends inside a group gives a shorter last
// entry, and digits after the nineteenth are dropped.
QStringList TBalco::Grupos(const QString& codigo) {
  QStringList r;
  int pos = 0;
  for (int i = 0; i < 12 && pos < codigo.size(); ++i) {
    r << codigo.mid(pos, kLarguras[i]);
    pos += kLarguras[i];
  }
  return r;
}

// Proposes the next free code one level below pai. For 218920000000000 the prefix is 21892; if the
// highest code under it is 218920500000000, group 05 becomes 06 and the proposal is
// 218920600000000.
QString TBalco::PropoeCodigo(const QString& pai) {
  const int n = NumeroGrupos(pai.size());
  QStringList g = Grupos(pai);
  // A short code can count as 7 groups and still split into fewer: four digits give only four.
  // Such a parent gets no proposal, and g[k - 1] below stays in range.
  if (n == 0 || g.size() < n) return {};
  // k ends as the number of groups up to the last one that is not zero, so index k is the first
  // free group, the one to be numbered.
  int k = n;
  while (k > 0 && g[k - 1].toInt() == 0) --k;
  if (k == n) return {};  // no zero group: nothing can hang from it
  const QString prefixo = g.mid(0, k).join(QString());
  // The prefix also matches the parent itself. Without children the maximum is the parent, whose
  // group is zero, and the first proposal is 1 or 01.
  QString sql = QStringLiteral("select max(balco) as balco from conpla_tce where balco like :PREFIXO");
  // The Pernambuco court keeps 2.1.8.9.2.99 for itself.
  if (UsaSistemaTCE(TSistemaTCE::SAGRES_PE, FCliente) && prefixo.startsWith(QStringLiteral("21892")))
    sql += QStringLiteral(" AND BALCO NOT LIKE '2189299%'");
  TFDQuery q(&FConexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("PREFIXO")).setValue(prefixo + u'%');
  q.Open();
  const QString maior = q.Eof() ? QString() : q.Fields(0).AsString().trimmed();
  q.Close();
  const int atual = Grupos(maior).value(k).toInt();
  const int largura = kLarguras[k];
  // A group already at 9 (or 99) has no next value: no proposal.
  if (atual + 1 > (largura == 1 ? 9 : 99)) return {};
  // The number is padded to the group's width, which keeps the code as long as the parent's. The
  // groups after it keep the parent's zeros.
  g[k] = QStringLiteral("%1").arg(atual + 1, largura, 10, QChar(u'0'));
  return g.join(QString());
}

// Stops at the first failed check and returns its message with the name of the field concerned; an
// empty result means that the checks passed.
TErroBalco TBalco::Valida(const TContaPlano& c, bool nova, const QStringList& grupos) const {
  const QString& uf = FCliente.EST;
  // Group checks apply only to a new account entered by groups in these states; otherwise just
  // BALCO must be filled.
  const bool porGrupos = nova && !grupos.isEmpty() &&
                         QStringList({"PR", "TO", "RO", "PE", "RS"}).contains(uf.trimmed().toUpper());
  if (porGrupos) {
    const QString e = uf.trimmed().toUpper();
    for (int i = 1; i <= 12; ++i) {
      // Groups 1 to 7 are required in all five states. PE stops there, RO and RS go on to group
      // 10, TO to 11 and PR to 12.
      const bool exigido = i <= 7 || (i <= 10 && e != u"PE") ||
                           (i == 11 && e != u"RO" && e != u"PE" && e != u"RS") || (i == 12 && e == u"PR");
      // A group missing from the list reads as empty and fails like a blank one.
      if (exigido && grupos.value(i - 1).trimmed().isEmpty())
        return {QStringLiteral("Grupo %1 devem ser preenchido! Verifique!").arg(i),
                QStringLiteral("E%1").arg(i)};
    }
  } else if (c.BALCO.trimmed().isEmpty()) {
    return {QStringLiteral("Codigo devem ser preenchido! Verifique!"), QStringLiteral("BALCO")};
  }
  if (c.TITCO.trimmed().isEmpty())
    return {QString::fromUtf8("Descrição devem ser preenchido! Verifique!"), QStringLiteral("TITCO")};
  // Only analytic accounts need D_C and GRUPO; Grava empties both for synthetic ones.
  const bool analitica = c.TIPO == u"A";
  if (analitica && c.D_C.isEmpty())
    return {QStringLiteral("Origem da conta deve ser informada!"), QStringLiteral("D_C")};
  if (c.TIPO.isEmpty()) return {QStringLiteral("Tipo da conta deve ser informado!"), QStringLiteral("TIPO")};
  if (analitica && c.GRUPO.isEmpty())
    return {QStringLiteral("Sistema da conta deve ser informada!"), QStringLiteral("GRUPO")};
  return {};
}

QStringList TBalco::Niveis(const QString& balco) const {
  QStringList n;
  // Each level is the code cut at that level's length and filled with zeros to its full size. For
  // 111110100000000, N5 is 111110000000000, while N6 and the deeper ones up to N10 equal the code
  // itself.
  for (int tamanho : kNiveis) n << balco.left(tamanho).leftJustified(balco.size(), u'0', true);
  // N11 and N12 start empty and are stored as null unless a rule below fills them.
  n << QString() << QString();
  // The indexes count from 0, so this sets N10 and the next line N11, each to the uncut code.
  if (UsaSistemaTCE(TSistemaTCE::SICAP_AL, FCliente)) n[9] = balco;
  if (UsaSistemaTCE(TSistemaTCE::SICAP_TO, FCliente)) n[10] = balco;
  return n;
}

// The statement must name its parameter BALCO; its columns do not matter, only whether a row comes
// back.
bool TBalco::existe(const QString& sql, const QString& balco) {
  TFDQuery q(&FConexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("BALCO")).setValue(balco);
  q.Open();
  const bool r = !q.Eof();
  q.Close();
  return r;
}

// The account is taken by value because the fields are normalised before writing; the caller's
// copy keeps what was entered.
TErroBalco TBalco::Grava(TContaPlano c, bool nova) {
  c.BALCO = c.BALCO.trimmed();
  if (c.TIPO == u"S") c.GRUPO = c.D_C = c.IDENTIFICADOR_SUP_FINAN = QString();
  // T marks an account added here and A one changed here. Exclui deletes only accounts with these
  // marks, and CandidatosPai does not count them as standard.
  c.USUARIO = nova ? QStringLiteral("T") : QStringLiteral("A");
  // The levels are derived from the trimmed code, so this must follow the trim above.
  c.N = Niveis(c.BALCO);
  if (c.BALCO.startsWith(u'3') || c.BALCO.startsWith(u'4')) c.IDENTIFICADOR_SUP_FINAN.clear();
  // The guard opens before the duplicate check, so that the check and the write belong to the same
  // transaction.
  TFDTransactionGuard t(FConexao);
  if (nova && existe(QStringLiteral("select BALCO from CONPLA_TCE where BALCO = :BALCO"), c.BALCO)) {
    t.Rollback();
    return {QString::fromUtf8("Codigo já existe! Verifique!"), QStringLiteral("BALCO")};
  }
  TFDQuery q(&FConexao);
  if (nova)
    q.setSQL(QStringLiteral(
        "INSERT INTO CONPLA_TCE (BALCO, TITCO, TIPO, GRUPO, D_C, IDENTIFICADOR_SUP_FINAN, ESPECIFIC, "
        "ESPECIFIC_P, FUNCAO, ENCERRA, INVERTE_SALDO, USUARIO, N1, N2, N3, N4, N5, N6, N7, N8, N9, N10, N11, "
        "N12) VALUES (:BALCO, :TITCO, :TIPO, :GRUPO, :D_C, :ISF, :ESPECIFIC, :ESPECIFIC_P, :FUNCAO, "
        ":ENCERRA, "
        ":INVERTE_SALDO, :USUARIO, :N1, :N2, :N3, :N4, :N5, :N6, :N7, :N8, :N9, :N10, :N11, :N12)"));
  else
    q.setSQL(QStringLiteral(
        "UPDATE CONPLA_TCE SET TITCO = :TITCO, TIPO = :TIPO, GRUPO = :GRUPO, D_C = :D_C, "
        "IDENTIFICADOR_SUP_FINAN = :ISF, ESPECIFIC = :ESPECIFIC, ESPECIFIC_P = :ESPECIFIC_P, FUNCAO = "
        ":FUNCAO, ENCERRA = :ENCERRA, INVERTE_SALDO = :INVERTE_SALDO, USUARIO = :USUARIO, N1 = :N1, N2 = "
        ":N2, "
        "N3 = :N3, N4 = :N4, N5 = :N5, N6 = :N6, N7 = :N7, N8 = :N8, N9 = :N9, N10 = :N10, N11 = :N11, N12 = "
        ":N12 WHERE BALCO = :BALCO"));
  const std::pair<const char*, const QString*> campos[] = {{"BALCO", &c.BALCO},
                                                           {"TITCO", &c.TITCO},
                                                           {"TIPO", &c.TIPO},
                                                           {"GRUPO", &c.GRUPO},
                                                           {"D_C", &c.D_C},
                                                           {"ISF", &c.IDENTIFICADOR_SUP_FINAN},
                                                           {"ESPECIFIC", &c.ESPECIFIC},
                                                           {"ESPECIFIC_P", &c.ESPECIFIC_P},
                                                           {"FUNCAO", &c.FUNCAO},
                                                           {"ENCERRA", &c.ENCERRA},
                                                           {"INVERTE_SALDO", &c.INVERTE_SALDO},
                                                           {"USUARIO", &c.USUARIO}};
  // Both statements use the same parameter names, so this binding serves insert and update alike;
  // a new column must be added to both and to this table.
  for (const auto& [nome, v] : campos) q.ParamByName(QLatin1String(nome)).setValue(valor(*v));
  for (int i = 0; i < 12; ++i) q.ParamByName(QStringLiteral("N%1").arg(i + 1)).setValue(valor(c.N.value(i)));
  if (q.ExecSQL() == 0) {
    // Removed by another user since it was read: nothing was changed.
    t.Rollback();
    return {QString::fromUtf8("Conta não encontrada no plano de contas! Ela pode ter sido excluída por outro "
                              "usuário; nada foi alterado."),
            QStringLiteral("BALCO")};
  }
  t.Commit();
  return {};
}

QString TBalco::Exclui(const QString& balco) {
  // The checks and the deletion share one transaction: an account that gets
  // a use meanwhile is not deleted half-way.
  TFDTransactionGuard t(FConexao);
  // Each refusal goes through here, so that the transaction is rolled back before the message is
  // returned.
  auto recusa = [&](const QString& texto) {
    t.Rollback();
    return texto;
  };
  TFDQuery q(&FConexao);
  q.setSQL(QStringLiteral("SELECT USUARIO FROM CONPLA_TCE WHERE BALCO = :BALCO"));
  q.ParamByName(QStringLiteral("BALCO")).setValue(balco);
  q.Open();
  const bool achou = !q.Eof();
  const QString usuario = achou ? q.Fields(0).AsString().trimmed() : QString();
  q.Close();
  if (!achou) return recusa(QString::fromUtf8("Conta não encontrada no plano de contas!"));
  if (usuario != u"T" && usuario != u"A")
    return recusa(QString::fromUtf8(
        "Não é permitida a exclusão de contas que não foram inseridas pelo próprio usuário! Exclusão "
        "cancelada!"));
  // The text on the right completes the refusal message. FIRST 1 ends each search at the first use
  // found.
  const std::pair<const char*, const char*> usos[] = {
      {"select first 1 1 from recdis where balco_TCE = :BALCO", "receitas"},
      {"select first 1 1 from desdis where balco_TCE = :BALCO", "despesas"},
      {"select first 1 1 from descon where balco_TCE = :BALCO", "contas"},
      {"select first 1 1 from condia_tce where balco = :BALCO", "lançamentos"},
  };
  for (const auto& [sql, o] : usos)
    if (existe(QString::fromLatin1(sql), balco))
      return recusa(QStringLiteral("Não pode ser eliminada! Esse Codigo Patrimonial possui ") +
                    QString::fromUtf8(o));
  // The accounts below it share its code up to the end of its own level: the
  // last group that is not zero (groups 1 to 5 of one digit, then of two).
  // A sibling whose group ends in the same digits is no sub-account.
  QString raiz = balco;
  // These are the lengths at which groups 1 to 12 end. For 218921000000000 the root is 2189210,
  // not 218921, which would also take in the sibling 218921100000000.
  for (int fim : {1, 2, 3, 4, 5, 7, 9, 11, 13, 15, 17, 19}) {
    // When no group end is followed by zeros alone, the root stays the whole code, and only longer
    // codes that begin with it count as sub-accounts.
    if (fim >= balco.size()) break;
    bool zeros = true;
    for (qsizetype i = fim; i < balco.size() && zeros; ++i) zeros = balco[i] == u'0';
    if (zeros) {
      raiz = balco.left(fim);
      break;
    }
  }
  // An empty root would turn the pattern into a bare %, which matches any account.
  if (!raiz.isEmpty()) {
    TFDQuery f(&FConexao);
    f.setSQL(QStringLiteral("select first 1 1 from conpla_tce where balco like :RAIZ and balco <> :BALCO"));
    f.ParamByName(QStringLiteral("RAIZ")).setValue(raiz + u'%');
    f.ParamByName(QStringLiteral("BALCO")).setValue(balco);
    f.Open();
    const bool filhas = !f.Eof();
    f.Close();
    if (filhas)
      return recusa(QStringLiteral("Não pode ser eliminada! Esse Codigo Patrimonial possui subcontas"));
  }
  TFDQuery d(&FConexao);
  d.setSQL(QStringLiteral("DELETE FROM CONPLA_TCE WHERE BALCO = :BALCO"));
  d.ParamByName(QStringLiteral("BALCO")).setValue(balco);
  d.ExecSQL();
  t.Commit();
  return {};
}
