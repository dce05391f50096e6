// Layouts of the basic registers and the budget structure: chart of
// accounts (in parts of 97), sources of funds, organs, budget units, persons
// responsible, programmes, projects and activities.
#include "core/data/Tdm.h"
#include "core/services/CaminhosKALO.h"
#include "siga/engine/funcoes_tce.h"
#include "siga/layouts/CamposComuns.h"
#include "siga/layouts/SigaEscritores.h"

#include <QDateTime>
#include <QFileInfo>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace siga;
using F = TSigaFormato;

namespace {

// The budget filter inside a selection that already has a WHERE.
QString comoAnd(const QString& filtroOrc) {
  // Works on a copy because replace() edits in place. " WHERE ENT.EMPRESA = 1" becomes " AND
  // ENT.EMPRESA = 1", and an empty filter stays empty. The keyword is matched with its spaces, in
  // capitals, and wherever it occurs, so a filter holding a subselect would have that WHERE
  // changed too.
  QString f = filtroOrc;
  return f.replace(QStringLiteral(" WHERE "), QStringLiteral(" AND "));
}

// The first WHEN that matches wins, so the narrow lists must stay above the one-digit prefixes.
// 1131101010200 is caught by the first list and gives 9, another 113 account gives 5, 1111102
// gives 1, and the remaining accounts under 1 give 5. Moving the prefix '1' up would swallow the
// first three cases. The text is pasted into the selection, so it relies on the alias PLA.
const char* const kTipoContaSql =
    "CASE "
    "WHEN SUBSTRING(PLA.BALCO FROM 1 FOR 13) IN ('1131101010200', '1131101020200', '1131101030200', "
    "'1131101040200', '1131101050200', '1131101990200', '1131102020000', '1131103020000', '1131104020000', "
    "'1131199020000', '1135199020000', '1138107000000', '1138112000000', '1138113000000', '1138114000000', "
    "'1138115000000', '1138116000000', '1138117000000') THEN '9' "
    "WHEN PLA.BALCO STARTING WITH '113' THEN '5' "
    "WHEN SUBSTRING(PLA.BALCO FROM 1 FOR 7) IN ('1111102', '1111106', '1111119', '1111130', '1111150') THEN "
    "'1' "
    "WHEN PLA.BALCO STARTING WITH '1' THEN '5' WHEN PLA.BALCO STARTING WITH '2' THEN '6' "
    "WHEN PLA.BALCO STARTING WITH '3' THEN '7' WHEN PLA.BALCO STARTING WITH '4' THEN '8' "
    "WHEN PLA.BALCO STARTING WITH '5' THEN '2' WHEN PLA.BALCO STARTING WITH '6' THEN '3' "
    "WHEN PLA.BALCO STARTING WITH '7' THEN '0' WHEN PLA.BALCO STARTING WITH '8' THEN '4' ELSE '0' END";

// The alias is a parameter because the chart is joined as PLA in two branches and as B in the
// bank-account one. A null indicator matches no WHEN and so falls to '4', like an unknown letter.
QString isf(const char* alias) {
  return QStringLiteral(
             "CASE %1.IDENTIFICADOR_SUP_FINAN WHEN 'F' THEN '1' WHEN 'P' THEN '2' WHEN 'X' THEN '3' "
             "ELSE '4' END")
      .arg(QLatin1String(alias));
}

// The accounts of the chart, the bank accounts and the non-budget sheets.
// A bank account's source of funds follows the profile: use and group with
// the national source of its detail, or its one code in both places.
QString consultaContaCont(const TSigaContexto& r, const QString& recebe) {
  // January and December select the whole chart; the other months select just what the month
  // brought in. The month is compared as two-digit text, so "1" would not count as January. The
  // flag drives three places below: the two month conditions and the branch of the non-budget
  // sheets.
  const bool mesCheio = r._mes == u"01" || r._mes == u"12";
  const QString tipoConta = QString::fromLatin1(kTipoContaSql);
  const bool fonteUnica = r.perfil().FonteCodigoUnico;
  // This first SELECT names the columns for the whole UNION, so the later branches must keep its
  // order and its count of eleven. The six zeros fill the place where the other branches put two
  // digits of the company and four of the sheet: company 3, sequence 12 gives 030012. That keeps
  // the code of an account apart from the codes of its sheets.
  QString sql = QStringLiteral(
                    "SELECT PLA.BALCO || '000000' AS BALCO, CAST('CONPLA_TCE' AS VARCHAR(10)) AS TB, "
                    "CASE WHEN PLA.D_C = 'X' THEN 'M' ELSE PLA.D_C END AS D_C, %1 AS TIPO_CONTA, PLA.TITCO, "
                    "%3 AS RECEBE_LCTO, %2 AS ISF, "
                    "CAST('' AS VARCHAR(10)) AS FONTE, CAST('' AS VARCHAR(10)) AS BANCO, CAST('' AS "
                    "VARCHAR(20)) AS AGENCIA, "
                    "CAST('' AS VARCHAR(20)) AS CONTA, CAST('' AS VARCHAR(10)) AS FONTE_STN "
                    "FROM CONPLA_TCE PLA WHERE PLA.TIPO = 'A' ")
                    .arg(tipoConta, isf("PLA"), recebe);
  // Must come while the text still ends inside the WHERE of the first branch; after the UNION
  // below it would restrict the bank accounts instead.
  if (!mesCheio) sql += QStringLiteral("AND PLA.ENVIADO_TCE = :MES ");
  // Leaves out the accounts that are detailed elsewhere: those whose first seven digits are in the
  // profile's list, and those a non-budget sheet points to, which the last branch writes once for
  // each sheet. The list is pasted straight after NOT IN, so it has to arrive with its parentheses
  // and at least one code.
  sql += QStringLiteral("AND SUBSTRING(PLA.BALCO FROM 1 FOR 7) NOT IN ") + r.ListaBalcoDescon() +
         QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM EXTRA X WHERE X.BALCO_TCE = PLA.BALCO) ");
  // One record for each bank account of the unit being reported, with nature D, kind 1 and
  // receiving entries as fixed values. Without the single-code profile the inner join to the
  // details means that an account with no detail gives no record, and one with details of two
  // different sources gives two. The account's own name is used unless it is blank, then the
  // chart's title.
  sql +=
      QStringLiteral(
          "UNION SELECT DS.BALCO_TCE || LPAD(COALESCE(DS.EMPRESA, 0), 2, '0') || "
          "LPAD(COALESCE(DS.SEQUENCIAL, 0), 4, '0'), "
          "'DESCON', 'D', '1', COALESCE(NULLIF(TRIM(DS.NOME_COMPLETO), ''), B.TITCO), '1', %1, "
          "%2, DS.BANCO, DS.AGENCIA, DS.CONTAC, %3 "
          "FROM DESCON DS INNER JOIN CONPLA_TCE B ON B.BALCO = DS.BALCO_TCE "
          "INNER JOIN TABEMPRESA EM ON EM.EMPRESA = DS.EMPRESA %4"
          "WHERE DS.BALCO NOT LIKE '3111%' AND EM.CODAUDESP = :UNIDADE ")
          .arg(isf("B"), campos::fonteDaFicha(r, "DS"),
               fonteUnica ? QStringLiteral("DS.FONCODIGO") : QStringLiteral("DD.FONTE_STN"),
               fonteUnica ? QString()
                          : QStringLiteral("INNER JOIN DESCON_DETALHE DD ON DD.FK_DESCON = DS.PK_DESCON "));
  // Both ends are included, so accounts inserted on the first and on the last day of the period
  // are taken.
  if (!mesCheio) sql += QStringLiteral("AND (DS.DT_INSERIR >= :DTINI AND DS.DT_INSERIR <= :DTFIM) ");
  // The sheets carry no insertion condition, so they are sent just in the two full months. The
  // join to the chart repeats TIPO 'A', since the WHERE of the first branch does not reach over
  // the UNION.
  if (mesCheio)
    sql +=
        QStringLiteral(
            "UNION SELECT PLA.BALCO || LPAD(COALESCE(EX.EMPRESA, 0), 2, '0') || LPAD(COALESCE(EX.EXTRA, 0), "
            "4, '0'), 'EXTRA', "
            "CASE WHEN PLA.D_C = 'X' THEN 'M' ELSE PLA.D_C END, %1, COALESCE(NULLIF(TRIM(EX.DESCRICAO), ''), "
            "PLA.TITCO), %3, %2, '', '', '', '', '' "
            "FROM EXTRA EX INNER JOIN CONPLA_TCE PLA ON PLA.BALCO = EX.BALCO_TCE AND PLA.TIPO = 'A' ")
            .arg(tipoConta, isf("PLA"), recebe);
  // A UNION is sorted by column position: 1 is the completed code, which places the sheets of an
  // account next to each other. UNION without ALL also folds rows that are equal in all columns.
  return sql + QStringLiteral("ORDER BY 1");
}

// The court's chart of accounts: the sequence of each masked code, kept
// sorted in one block (a few dozen bytes an account) and read again only when
// the file changes, so every part of the chart layout shares one load. A
// lookup allocates nothing: the key is compared in place and the sequence
// handed out as a view of the block.
class PlanoTCE {
 public:
  // The key is the first `comprimento` characters of the masked code (at
  // most kChaveMaxima).
  const PlanoTCE& carrega(const QString& arquivo, int comprimento) {
    const QFileInfo info(arquivo);
    // Limited before the comparison below, so that a request for 30 is compared as 24 and finds
    // the chart already loaded instead of reading it again. The limit is also what keeps chave()
    // inside the fixed array of an entry.
    comprimento = std::clamp(comprimento, 1, kChaveMaxima);
    // The key length belongs to the test because it decides which rows were kept at load time:
    // codes longer than the key were skipped. Time and size together notice a file replaced under
    // the same name.
    if (carregado_ && arquivo == arquivo_ && comprimento == chave_ && info.lastModified() == modificado_ &&
        info.size() == tamanho_)
      return *this;
    // Set before the rows are read, since chave() measures each code against this field.
    chave_ = comprimento;
    // Stays false until the end of the load. If reading the file throws, the next call loads again
    // instead of returning a chart that no longer matches chave_.
    carregado_ = false;
    std::vector<Entrada> entradas;
    QString textos;
    {
      TClientDataSet plano(TClientDataSet::Kind::Plain);
      plano.LoadFromFile(arquivo);
      // A negative count would turn into a huge number once converted to size_t, hence the floor
      // at zero.
      entradas.reserve(static_cast<size_t>(std::max(0, plano.RecordCount())));
      TField& codigo = plano.FieldByName(QStringLiteral("CODIGO"));
      TField& s = plano.FieldByName(QStringLiteral("SEQ"));
      for (plano.First(); !plano.Eof(); plano.Next()) {
        // The braces zero the key, which chave() depends on: for plain text it writes just the
        // characters of the code, while the comparison reads the full 24 bytes. The view of the
        // code in the next statement may refer to a temporary string, so it is used within that
        // statement and not kept.
        Entrada e{};
        // The masked code is looked up by the characters of its key: a longer code never matches.
        if (!chave(QStringView(codigo.AsString()).trimmed(), e.chave)) continue;
        const QString seq = s.AsString().trimmed();
        // A position is stored and not a pointer, because textos may move in memory while it
        // grows. Sequences "12" and "345" are kept as "12345" with the pairs (0, 2) and (2, 3).
        e.inicio = static_cast<quint32>(textos.size());
        e.tamanho = static_cast<quint32>(seq.size());
        textos += seq;
        entradas.push_back(e);
      }
    }
    // Of two rows of the same code the later one holds, as it did in the file's order.
    std::stable_sort(entradas.begin(), entradas.end(), menor);
    entradas.shrink_to_fit();
    textos.squeeze();
    // The dataset of the file is gone before the block is kept: the peak of a
    // load is one copy of the chart, not two.
    entradas_ = std::move(entradas);
    // The entries hold positions in this text, so the two are always replaced together; pairing
    // one with an older other would return pieces of wrong sequences.
    textos_ = std::move(textos);
    arquivo_ = arquivo;
    modificado_ = info.lastModified();
    tamanho_ = info.size();
    carregado_ = true;
    return *this;
  }

  // The sequence of the code, empty when the court's chart does not have it.
  // The text shares the block's memory (valid until the next load).
  QString sequencia(QStringView codigo) const {
    // Zeroed for the same reason as at loading: leftover bytes after a short code would make equal
    // codes differ.
    Entrada alvo{};
    if (!chave(codigo, alvo.chave)) return {};
    // upper_bound gives the place after the last equal key, so one step back reaches the later of
    // two repeated codes. With keys A, B (10), B (12), C, a search for B stops at C and the step
    // back yields 12. Being at the beginning means that no key is lower or equal, and a lower
    // neighbour means that the code is absent.
    auto it = std::upper_bound(entradas_.begin(), entradas_.end(), alvo, menor);
    if (it == entradas_.begin() || menor(*(it - 1), alvo)) return {};
    --it;
    // The QString does not own its characters. A caller that needs the sequence after another load
    // has to make a deep copy, as a plain assignment still shares the block.
    return QString::fromRawData(textos_.constData() + it->inicio, static_cast<qsizetype>(it->tamanho));
  }

 private:
  static constexpr int kChaveMaxima = 24;
  struct Entrada {
    // The last byte is never written by chave(), so it stays zero and ends the key even when 24
    // bytes are in use.
    char chave[kChaveMaxima + 1];
    quint32 inicio;
    quint32 tamanho;
  };
  // Compares raw bytes, not the alphabetical order of a language. Sorting and searching have to
  // use this same function, or the binary search would miss codes that are there.
  static bool menor(const Entrada& x, const Entrada& y) {
    return std::memcmp(x.chave, y.chave, kChaveMaxima) < 0;
  }
  // The code's UTF-8 bytes, zero-filled; false when they do not fit.
  bool chave(QStringView codigo, char* destino) const {
    // Also bounds the copying loop below: with at most chave_ characters, n cannot run past the
    // array.
    if (codigo.size() > chave_) return false;
    qsizetype n = 0;
    for (const QChar c : codigo) {
      if (c.unicode() >= 0x80) {
        // From the first non-ASCII character on, one character may take several bytes, so the
        // whole code is converted anew and the part already copied is wiped. The limit is then
        // measured in bytes: 15 characters with one accented letter make 16 bytes and are refused
        // under a key of 15.
        const QByteArray b = codigo.toUtf8();
        if (b.size() > chave_) return false;
        std::memset(destino, 0, kChaveMaxima);
        std::memcpy(destino, b.constData(), static_cast<size_t>(b.size()));
        return true;
      }
      destino[n++] = static_cast<char>(c.unicode());
    }
    // An empty code also succeeds, with a key made of zeros only. The caller's zeroed array
    // supplies the filling after the last character.
    return true;
  }

  // Sorted by menor() with repeated codes in file order; sequencia() depends on both.
  std::vector<Entrada> entradas_;
  QString textos_;
  QString arquivo_;
  QDateTime modificado_;
  qint64 tamanho_ = -1;
  int chave_ = 15;
  bool carregado_ = false;
};

// One chart is kept for the whole program. Asking for another file or another key length replaces
// it, which ends the life of the sequences handed out before.
const PlanoTCE& carregaPlanoTCE(const QString& arquivo, int chave) {
  static PlanoTCE plano;
  return plano.carrega(arquivo, chave);
}

// Tdm::MASCARA_PLANO written into a kept buffer: without "." and ",",
// trimmed, completed with zeros to 19 digits, as five single digits and seven
// pairs joined by dots. Once the buffer has its size no row allocates.
void mascaraPlanoEm(QString& destino, QStringView balco) {
  // Forty characters fit inside the object itself, so a code of 19 digits with its separators
  // needs no heap memory.
  QVarLengthArray<char16_t, 40> d;
  for (const QChar c : balco)
    if (c != u'.' && c != u',') d.append(c.unicode());
  // Spaces are trimmed by narrowing the range [ini, fim) after the separators are gone, so blanks
  // that stood beside a dot at an end are dropped too.
  qsizetype ini = 0, fim = d.size();
  while (ini < fim && QChar(d[ini]).isSpace()) ++ini;
  while (fim > ini && QChar(d[fim - 1]).isSpace()) --fim;
  // resize(0) keeps the reserved capacity; clear() would give the buffer up and each row would
  // allocate it again.
  destino.resize(0);
  // The dot goes before digits 1 to 5 and then before each odd position up to 17, counting from 0.
  // 1111102000000030012 becomes 1.1.1.1.1.02.00.00.00.03.00.12, which is 30 characters. A shorter
  // code is filled with zeros on the right, and what comes after the nineteenth digit is dropped.
  for (qsizetype i = 0; i < 19; ++i) {
    if (i > 0 && (i <= 5 || i % 2 == 1)) destino += u'.';
    destino += ini + i < fim ? QChar(d[ini + i]) : QChar(u'0');
  }
}

// Eight positions, as digits only.
TSigaCampo datas(const char* nome, const char* coluna) {
  return campo(QString::fromLatin1(nome), 8, F::Digitos, QString::fromLatin1(coluna));
}

}  // namespace

// Gives access to the file-local selection with another expression for the "receives entries"
// column. The expression is pasted as SQL into the two branches that know the alias PLA, so it may
// refer to that alias; the bank accounts keep their fixed '1'.
QString TSigaEscritores::ConsultaContaCont(const TSigaContexto& r, const QString& recebeLancamentos) {
  return consultaContaCont(r, recebeLancamentos);
}

// The layout's functions share two locals by reference: the query function sets planoTCE, the step
// before each record fills mascarado, and the fields then read both. That order is required, since
// the pointer is null until the query text has been asked for, and the layout must be used up
// before this method returns.
void TSigaEscritores::GeraContaCont() {
  // The court's chart is read where the layout's failures are caught: a
  // missing or cut chart lists the layout "COM ERROS!".
  const PlanoTCE* planoTCE = nullptr;
  QString mascarado;
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ContaCont.txt");
  l.RegistrosPorParte = 97;
  // Copied into the functions below. With a key of 15 the masked code is cut to 1.1.1.1.1.02.00,
  // so the company and sheet digits at its end do not take part in the lookup and the sheets of an
  // account share its sequence.
  const int chave = perfil().ChavePlanoTCE;
  l.Consulta = [&, chave](const TSigaContexto& r) {
    planoTCE = &carregaPlanoTCE(ArquivoPlanoTCE, chave);
    return consultaContaCont(r, QStringLiteral("CASE WHEN PLA.TIPO = 'A' THEN '1' ELSE '2' END"));
  };
  // Room for the 30 characters of a masked code.
  mascarado.reserve(32);
  // Masking once here serves both the account field and the sequence lookup, which must see the
  // same text.
  l.AntesDoRegistro = [&](const TSigaLinha& x) {
    mascaraPlanoEm(mascarado, x.textoEm(x.coluna(QStringLiteral("BALCO"))));
  };
  const QString periodo = PeriodoAnoMes();
  l.Campos = {
      exercicio(),
      unidade(),
      calculado(QStringLiteral("account"), 34, F::Texto, [&](const TSigaLinha&) { return mascarado; }),
      campo(QStringLiteral("kind of account"), 1, F::Numero, QStringLiteral("TIPO_CONTA")),
      calculado(QStringLiteral("reference period"), 6, F::Numero, [&](const TSigaLinha&) { return periodo; }),
      campo(QStringLiteral("financial or permanent indicator"), 1, F::Texto, QStringLiteral("ISF")),
      brancos(QStringLiteral("reserved"), 33),
      calculado(
          QStringLiteral("court sequence of the account"), 5, F::Numero,
          [&, chave](const TSigaLinha&) { return planoTCE->sequencia(QStringView(mascarado).left(chave)); }),
      campo(QStringLiteral("national source of funds"), 4, F::Numero, QStringLiteral("FONTE_STN")),
      campo(QStringLiteral("account name"), 50, F::QuebraLimpa, QStringLiteral("TITCO")),
      calculado(QStringLiteral("bank-account flag"), 4, F::Texto,
                [](const TSigaLinha& x) {
                  // TB tells the branch a row came from: bank accounts give S, while plain
                  // accounts and non-budget sheets give N. It is trimmed because padding from the
                  // database would otherwise turn an S into N.
                  return x.textoEm(x.coluna(QStringLiteral("TB"))).trimmed() == u"DESCON"
                             ? QStringLiteral("S")
                             : QStringLiteral("N");
                }),
      campo(QStringLiteral("debit or credit nature"), 1, F::Texto, QStringLiteral("D_C")),
      campo(QStringLiteral("receives entries"), 1, F::Texto, QStringLiteral("RECEBE_LCTO")),
      campo(QStringLiteral("bank"), 4, F::Numero, QStringLiteral("BANCO")),
      campo(QStringLiteral("branch"), 12, F::LimpaTexto, QStringLiteral("AGENCIA")),
      campo(QStringLiteral("account number"), 10, F::LimpaTexto, QStringLiteral("CONTA")),
  };
  GeraLayout(l);
}

// Collects the sources in use from four places: revenue sheets, expense sheets, open details of
// bank accounts, and commitments. UNION folds a source found in several of them into one record.
TSigaLayout TSigaEscritores::LayoutFonte() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Fonte.txt");
  l.Consulta = [](const TSigaContexto& r) {
    // The same text is appended to the four selections, each already ending in a WHERE condition.
    // It therefore has to start with AND, and it can rely on the company table being called ENT in
    // each of them.
    const QString& f = r.FiltroMensalEntidade;
    // The source is the use joined to the group. For a commitment each half falls back on its
    // expense sheet separately: with FRI '2', no FRG and a sheet group of '500' the result is
    // 2500. The group table is joined with LEFT JOIN, so a source whose group is not registered is
    // still listed, without a description.
    return QStringLiteral(
               "SELECT R.FONINDUSO || R.FONGRUPO AS FONTE, G.FONGRUPODESC AS FONTEDESC FROM RECDIS R "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = R.EMPRESA AND ENT.DB = R.DB "
               "LEFT JOIN FONGRUPO G ON G.FONGRUPO = R.FONGRUPO AND G.DB = R.DB WHERE R.EXTRA = 'N' ") +
           f +
           QStringLiteral(
               " UNION SELECT D.FONINDUSO || D.FONGRUPO, G.FONGRUPODESC FROM DESDIS D "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = D.EMPRESA AND ENT.DB = D.DB "
               "LEFT JOIN FONGRUPO G ON G.FONGRUPO = D.FONGRUPO AND G.DB = D.DB WHERE D.EXTRA = 'N' ") +
           f +
           QStringLiteral(
               " UNION SELECT DD.FONINDUSO || DD.FONGRUPO, G.FONGRUPODESC FROM DESCON_DETALHE DD "
               "INNER JOIN DESCON C ON C.CONTA = DD.CONTA AND C.DB = DD.DB "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = C.EMPRESA AND ENT.DB = C.DB "
               "LEFT JOIN FONGRUPO G ON G.FONGRUPO = DD.FONGRUPO AND G.DB = DD.DB WHERE DD.DATA_ENCERRA IS "
               "NULL ") +
           f +
           QStringLiteral(
               " UNION SELECT COALESCE(EP.FRI, F.FONINDUSO) || COALESCE(EP.FRG, F.FONGRUPO), G.FONGRUPODESC "
               "FROM DESPES EP INNER JOIN DESDIS F ON F.FICHA = EP.FICHA AND F.DB = EP.DB "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = EP.EMPRESA AND ENT.DB = EP.DB "
               "LEFT JOIN FONGRUPO G ON G.FONGRUPO = COALESCE(EP.FRG, F.FONGRUPO) AND G.DB = EP.DB "
               "WHERE EP.PKEMP IS NOT NULL ") +
           f;
  };
  l.Campos = {
      unidade(),
      campo(QStringLiteral("source of funds"), 4, F::Numero, QStringLiteral("FONTE")),
      campo(QStringLiteral("source of funds (again)"), 4, F::Numero, QStringLiteral("FONTE")),
      campo(QStringLiteral("description"), 80, F::LimpaTexto, QStringLiteral("FONTEDESC")),
      exercicio(),
  };
  return l;
}

void TSigaEscritores::GeraFonte() { GeraLayout(LayoutFonte()); }

TSigaLayout TSigaEscritores::LayoutOrgao() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Orgao.txt");
  // The join to the budget limits the list to organs with budget rows, and DISTINCT undoes the
  // repetition it causes. PODER has no field in the record; it is selected because a DISTINCT
  // query can sort only by what it selects. The filter follows the last join directly, so it
  // brings its own WHERE.
  l.Consulta = [](const TSigaContexto& r) {
    return QStringLiteral(
               "SELECT DISTINCT A.PODER, A.CODTCE AS ORGAO, A.NOME, CASE WHEN ENT.TIPO = 2 THEN 2 ELSE 1 END "
               "AS TIPO, "
               "A.DTCRIACAO, A.DTEXTINCAO FROM TABORGAO A "
               "INNER JOIN DESORC B ON B.PODER = A.PODER AND B.ORGAO = A.ORGAO "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA") +
           r.FiltroOrcEntidade + QStringLiteral(" ORDER BY 1, 2");
  };
  l.Campos = {
      exercicio(),
      unidade(),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      campo(QStringLiteral("name"), 50, F::LimpaTexto, QStringLiteral("NOME")),
      calculado(QStringLiteral("kind of organ"), 6, F::Numero,
                [](const TSigaLinha& x) {
                  const QString t = x.texto(QStringLiteral("TIPO")).trimmed();
                  return t == u"1" || t == u"2" ? t : QStringLiteral("3");
                }),
      constante(QStringLiteral("constant"), 1, QStringLiteral("1")),
      datas("creation date", "DTCRIACAO"),
      datas("extinction date", "DTEXTINCAO"),
  };
  return l;
}

void TSigaEscritores::GeraOrgao() { GeraLayout(LayoutOrgao()); }

TSigaLayout TSigaEscritores::LayoutUnidOrca() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("UnidOrca.txt");
  // Here ORGAO and UNIDADE are both the CODTCE codes of their tables, not the internal ORGAO and
  // UNIDADE used in the joins. The sort is by organ and then by unit, columns 1 and 3.
  l.Consulta = [](const TSigaContexto& r) {
    return QStringLiteral(
               "SELECT DISTINCT OG.CODTCE AS ORGAO, A.NOME, A.CODTCE AS UNIDADE, A.DTCRIACAO, A.DTEXTINCAO "
               "FROM TABUNIDADE A INNER JOIN DESORC B ON B.CODLO = A.CODLO "
               "INNER JOIN TABORGAO OG ON OG.PODER = A.PODER AND OG.ORGAO = A.ORGAO "
               "INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA") +
           r.FiltroOrcEntidade + QStringLiteral(" ORDER BY 1, 3");
  };
  l.Campos = {
      exercicio(),
      unidade(),
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("name"), 50, F::LimpaTexto, QStringLiteral("NOME")),
      constante(QStringLiteral("constant"), 6, QStringLiteral("000000")),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      datas("creation date", "DTCRIACAO"),
      datas("extinction date", "DTEXTINCAO"),
  };
  return l;
}

void TSigaEscritores::GeraUnidOrca() { GeraLayout(LayoutUnidOrca()); }

TSigaLayout TSigaEscritores::LayoutRespOrgao() const {
  TSigaLayout l;
  l.Arquivo = QStringLiteral("RespOrgao.txt");
  // The organ and the unit come from ORDENPER itself, unlike in the two layouts above, which write
  // CODTCE. A kind other than M, D or F leaves the manager's code blank. The left joins keep a
  // person whose unit or organ is not registered.
  l.Consulta = [](const TSigaContexto& r) {
    return QStringLiteral(
               "SELECT A.*, CASE A.TIPO WHEN 'M' THEN '1' WHEN 'D' THEN '2' WHEN 'F' THEN '16' ELSE '' END "
               "AS TIPO_ORDENADOR FROM ORDENPER A INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = A.EMPRESA "
               "LEFT JOIN TABUNIDADE U ON U.PODER = A.PODER AND U.ORGAO = A.ORGAO AND U.UNIDADE = A.UNIDADE "
               "LEFT JOIN TABORGAO O ON O.PODER = A.PODER AND O.ORGAO = A.ORGAO") +
           r.FiltroOrcEntidade;
  };
  l.Campos = {
      exercicio(),
      campo(QStringLiteral("budget unit"), 4, F::Numero, QStringLiteral("UNIDADE")),
      campo(QStringLiteral("organ"), 4, F::Numero, QStringLiteral("ORGAO")),
      campo(QStringLiteral("CPF"), 20, F::Digitos, QStringLiteral("CPF")),
      campo(QStringLiteral("kind of manager"), 2, F::Texto, QStringLiteral("TIPO_ORDENADOR")),
      datas("appointment date", "DATAPORT"),
      datas("start of the period", "PERINICI"),
      datas("end of the period", "PERFINAL"),
  };
  return l;
}

void TSigaEscritores::GeraRespOrgao() { GeraLayout(LayoutRespOrgao()); }

namespace {

// From 2026 the programmes come from the plan tables, one value column per
// year of the four-year plan. Later exercises begin a new plan, so the
// column follows the year's place in its plan.
QString colunaValorPPA(int ano) { return QStringLiteral("VLR%1_INI").arg(((ano - 2026) % 4 + 4) % 4 + 1); }

}  // namespace

TSigaLayout TSigaEscritores::LayoutPrograma() const {
  const int ano = ExercicioDaGeracao();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("Programa.txt");
  l.Consulta = [ano](const TSigaContexto& r) {
    // The totals come from the initial budget (DESORC) and from DESDIS; a programme with the same
    // total in both appears once. The filter carries the WHERE, so it has to stand between the
    // joins and the GROUP BY in each half.
    if (ano <= 2025) {
      return QStringLiteral(
                 "SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) AS VALOR FROM TABPROGRAMA A "
                 "INNER JOIN DESORC B ON B.PROGRAMA = A.PROGRAMA INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
                 "B.EMPRESA") +
             r.FiltroOrcEntidade +
             QStringLiteral(
                 " GROUP BY A.PROGRAMA, A.NOME UNION SELECT A.PROGRAMA, A.NOME, SUM(B.DOTAC) FROM "
                 "TABPROGRAMA A "
                 "INNER JOIN DESDIS B ON B.PROGRAMA = A.PROGRAMA INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = "
                 "B.EMPRESA") +
             r.FiltroOrcEntidade + QStringLiteral(" GROUP BY A.PROGRAMA, A.NOME");
    }
    // The join to the actions repeats the programme's value for each action. DISTINCT folds the
    // repeats before the sum, so a value of 1000 with three actions counts as 1000 and not 3000.
    // The column is VLR1_INI for 2026, VLR4_INI for 2029 and VLR1_INI again for 2030. WHERE 1 = 1
    // gives the filter's AND something to follow and keeps the text valid when the filter is
    // empty.
    return QStringLiteral(
               "WITH TAB AS (SELECT DISTINCT T.PROGRAMA, T.NOME, B.%1 AS VALOR FROM PLA_PPAPROG B "
               "INNER JOIN PLA_PPAACOES A ON B.PK_PLA_PPAPROG = A.FK_PLA_PPAPROG "
               "INNER JOIN TABPROGRAMA T ON T.PK_TABPROGRAMA = B.FK_TABPROGRAMA "
               "INNER JOIN TABEMPRESA ENT ON ENT.DB = A.DB AND ENT.EMPRESA = A.EMPRESA WHERE 1 = 1 %2) "
               "SELECT PROGRAMA, NOME, SUM(VALOR) AS VALOR FROM TAB GROUP BY PROGRAMA, NOME")
        .arg(colunaValorPPA(ano), comoAnd(r.FiltroOrcEntidade));
  };
  l.Campos = {
      campo(QStringLiteral("programme"), 4, F::Numero, QStringLiteral("PROGRAMA")),
      constante(QStringLiteral("constant"), 1, QStringLiteral("0")),
      constante(QStringLiteral("constant"), 1, QStringLiteral("0")),
      // Cleaned first, then its first 50 characters: the cleaning removes
      // characters, and the court's field is full when the name is long.
      campo(QStringLiteral("name"), 50, F::LimpaTexto, QStringLiteral("NOME")),
      unidade(),
      exercicio(),
      brancos(QStringLiteral("reserved"), 120),
      montante(QStringLiteral("appropriated amount"), 16, QStringLiteral("VALOR")),
  };
  return l;
}

void TSigaEscritores::GeraPrograma() { GeraLayout(LayoutPrograma()); }

TSigaLayout TSigaEscritores::LayoutProjAtv() const {
  const int ano = ExercicioDaGeracao();
  TSigaLayout l;
  l.Arquivo = QStringLiteral("ProjAtv.txt");
  l.Consulta = [ano](const TSigaContexto& r) {
    // Shared by both halves of the UNION, so their columns cannot drift apart. Kind 4 is reported
    // as 3, and a value outside 1 to 4 gives null. The court's own project code replaces the
    // internal one unless it is blank.
    const QString colunas = QStringLiteral(
        "CASE A.TIPO WHEN '1' THEN '1' WHEN '2' THEN '2' WHEN '3' THEN '3' WHEN '4' THEN '3' END AS "
        "TIPOATIV, "
        "COALESCE(NULLIF(TRIM(A.PROJATIV_TCE), ''), A.PROJATIV) AS PROJATIV, A.NOME, B.FUNCAO, B.SUBFUNCAO, "
        "B.PROGRAMA, C.SIGLA");
    // Up to 2025 the unit of measure is optional, and a project without one is kept with an empty
    // SIGLA.
    QString plano, medida = QStringLiteral(" LEFT JOIN PPA_CADUNIMEDIDA C ON C.CODIGO = A.CODCADUNIMEDIDA");
    QString distinto;
    // From 2026 a project must have an action in the plan, a unit of measure and an indicator
    // using that unit, since these joins are all inner ones. They can match several rows for one
    // project, which DISTINCT folds.
    if (ano > 2025) {
      distinto = QStringLiteral("DISTINCT ");
      plano = QStringLiteral(
          " INNER JOIN PLA_PPAACOES PA ON PA.FK_TABPROJATIV = A.PK_TABPROJATIV"
          " INNER JOIN PLA_PPAPROG PP ON PP.PK_PLA_PPAPROG = PA.FK_PLA_PPAPROG");
      medida = QStringLiteral(
          " INNER JOIN PPA_CADUNIMEDIDA C ON C.PK_PPA_CADUNIMEDIDA = A.FK_PPA_CADUNIMEDIDA"
          " INNER JOIN PLA_PPACADINDICADOR PI ON PI.FK_PPA_CADUNIMEDIDA = C.PK_PPA_CADUNIMEDIDA");
    }
    // The second half adds the DESDIS rows with no appropriation that are not marked EXTRA. It has
    // a WHERE of its own, so the filter is turned into AND there, while in the first half it
    // supplies the WHERE and must follow the joins. GROUP BY lists the seven selected columns by
    // position, so a column added to colunas has to be added to it as well.
    return QStringLiteral("SELECT ") + distinto + colunas +
           QStringLiteral(
               " FROM TABPROJATIV A INNER JOIN DESORC B ON B.PROJATIV = A.PROJATIV"
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA") +
           plano + medida + r.FiltroOrcEntidade + QStringLiteral(" UNION SELECT ") + distinto + colunas +
           QStringLiteral(
               " FROM TABPROJATIV A INNER JOIN DESDIS B ON B.PROJATIV = A.PROJATIV"
               " INNER JOIN TABEMPRESA ENT ON ENT.EMPRESA = B.EMPRESA") +
           plano + medida + QStringLiteral(" WHERE B.DOTAC = 0 AND B.EXTRA = 'N'") +
           comoAnd(r.FiltroOrcEntidade) + QStringLiteral(" GROUP BY 1, 2, 3, 4, 5, 6, 7");
  };
  l.Campos = {
      exercicio(),
      unidade(),
      campo(QStringLiteral("kind of action"), 1, F::Numero, QStringLiteral("TIPOATIV")),
      campo(QStringLiteral("project or activity"), 4, F::Numero, QStringLiteral("PROJATIV")),
      campo(QStringLiteral("name"), 255, F::LimpaTexto, QStringLiteral("NOME")),
      brancos(QStringLiteral("reserved"), 120),
      constante(QStringLiteral("constant"), 6, QStringLiteral("000000")),
      campo(QStringLiteral("function"), 2, F::Numero, QStringLiteral("FUNCAO")),
      campo(QStringLiteral("subfunction"), 4, F::Numero, QStringLiteral("SUBFUNCAO")),
      campo(QStringLiteral("programme"), 4, F::Numero, QStringLiteral("PROGRAMA")),
      campo(QStringLiteral("unit of measure"), 120, F::LimpaTexto, QStringLiteral("SIGLA")),
      brancos(QStringLiteral("reserved"), 120),
  };
  return l;
}

void TSigaEscritores::GeraProjAtv() { GeraLayout(LayoutProjAtv()); }
