// The reader and the engine of the tabled column sets.
#include "chart/states/ConjuntoTabelado.h"

#include <QHash>
#include <QRegularExpression>
#include <stdexcept>

#include "chart/uTPCASPClasses.h"

namespace {

const QChar kFonte(0x01);  // where the source-of-funds expression goes

// The text with each "${NAME}" replaced by what `marcador` gives for NAME.
QString ComMarcadores(const QString& texto, const std::function<QString(const QString&)>& marcador,
                      const QString& estado) {
  // This early return lets a text without markers work even when the caller supplied no Marcador.
  if (!texto.contains(QStringLiteral("${"))) return texto;
  static const QRegularExpression k(QStringLiteral("\\$\\{([A-Za-z0-9_]+)\\}"));
  if (!marcador)
    throw std::logic_error(
        QStringLiteral("conjunto %1: texto com marcador sem quem o preencha").arg(estado).toStdString());
  QString r;
  qsizetype ultimo = 0;
  for (auto it = k.globalMatch(texto); it.hasNext();) {
    const auto m = it.next();
    // What the marker gives is appended without being scanned again, so a "${" inside it stays as
    // written.
    r += texto.mid(ultimo, m.capturedStart() - ultimo) + marcador(m.captured(1));
    ultimo = m.capturedEnd();
  }
  return r + texto.mid(ultimo);
}

// Every mode whose name begins with "A" answers with an array of names; the others answer with a
// text.
bool ehModoLista(const QString& modo) { return modo.startsWith(u'A'); }

bool ehNome(const QString& s) {
  static const QRegularExpression k(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
  return k.match(s).hasMatch();
}

// Items separated by commas outside parentheses and quotes.
QStringList itens(const QString& s) {
  // For example, A, COALESCE(B, C), "D, E" gives three items. The quotes stay in the item, since
  // Item and the list cells need them to recognise a quoted one.
  QStringList r;
  QString atual;
  int nivel = 0;
  bool aspas = false;
  for (QChar c : s) {
    if (c == u'"') aspas = !aspas;
    if (!aspas && c == u'(') ++nivel;
    if (!aspas && c == u')') --nivel;
    if (!aspas && nivel == 0 && c == u',') {
      r << atual.trimmed();
      atual.clear();
      continue;
    }
    atual += c;
  }
  // A comma at the end yields an empty last item, while a blank text yields no items.
  if (!atual.trimmed().isEmpty() || !r.isEmpty()) r << atual.trimmed();
  return r;
}

}  // namespace

// Reads a table in one pass and fills the TConjuntoTabelado directly. Directives change the
// reader's settings for the cells that follow, and each cell is turned into its finished text at
// once, so a call to the engine later only fills in markers and the source expression.
class LeitorTabela {
 public:
  LeitorTabela(TConjuntoTabelado& alvo, const char* tabela) : alvo_(alvo) {
    QStringList linhas = QString::fromUtf8(tabela).split(u'\n');
    // A line that ends in a comma goes on in the next one.
    QStringList juntas;
    for (int i = 0; i < linhas.size(); ++i) {
      QString l = linhas[i].trimmed();
      const int inicio = i + 1;
      while (l.endsWith(u',') && i + 1 < linhas.size()) l += u' ' + linhas[++i].trimmed();
      juntas << l;
      numeros_ << inicio;
    }
    for (int i = 0; i < juntas.size(); ++i) {
      linha_ = numeros_[i];
      const QString& l = juntas[i];
      // "#" counts only at the start of a line; further on it is part of the cell.
      if (l.isEmpty() || l.startsWith(u'#')) continue;
      Le(l);
    }
    if (alvo_.blocos_.empty()) Falha(QStringLiteral("nenhum bloco"));
  }

 private:
  using Bloco = TConjuntoTabelado::Bloco;
  using Linha = TConjuntoTabelado::Linha;
  using Celula = TConjuntoTabelado::Celula;
  using Condicao = TConjuntoTabelado::Condicao;

  TConjuntoTabelado& alvo_;
  QList<int> numeros_;
  int linha_ = 0;
  int fim_ = 0;
  int inicio_ = 0;
  QHash<QString, QString> separadores_;
  QHash<QString, QPair<QString, QString>> molduras_;  // before and after the items, by mode
  QHash<QString, QString> rotulos_;
  // The raw items of the cells of the current row, by mode and condition.
  QHash<QString, QStringList> brutos_;
  // The "~N" each raw cell carried, -1 when it had none, so that a copy of the cell can inherit
  // its ending blanks.
  QHash<QString, int> finsBrutos_;
  QHash<QString, QString> textos_;  // the finished texts of the row's cells

  [[noreturn]] void Falha(const QString& motivo) const {
    throw std::logic_error(
        QStringLiteral("conjunto %1, linha %2: %3").arg(alvo_.estado_).arg(linha_).arg(motivo).toStdString());
  }

  // A text in double quotes keeps its blanks at both ends.
  static QString SemAspas(const QString& texto) {
    const bool aspas = texto.size() >= 2 && texto.startsWith(u'"') && texto.endsWith(u'"');
    return aspas ? texto.mid(1, texto.size() - 2) : texto;
  }

  static QPair<QString, QString> PrimeiraPalavra(const QString& l) {
    const int i = l.indexOf(u' ');
    if (i < 0) return {l, QString()};
    return {l.left(i), l.mid(i + 1).trimmed()};
  }

  // Both ends of a range are inclusive, and an end left out keeps its INT_MIN or INT_MAX default:
  // "..2015" sets only ate and "2016.." only de. The "=" form is kept as text and compared without
  // converting the year.
  Condicao LeCondicao(const QString& s) const {
    Condicao c;
    if (s == u"*") return c;
    if (s.startsWith(u'=')) {
      c.tipo = Condicao::Tipo::Texto;
      c.igual = s.mid(1);
      return c;
    }
    const int p = s.indexOf(QStringLiteral(".."));
    if (p < 0) Falha(QStringLiteral("condição de ano inválida: ") + s);
    c.tipo = Condicao::Tipo::Faixa;
    bool ok = true;
    if (p > 0) c.de = s.left(p).toInt(&ok);
    if (!ok) Falha(QStringLiteral("ano inválido: ") + s);
    if (p + 2 < s.size()) c.ate = s.mid(p + 2).toInt(&ok);
    if (!ok) Falha(QStringLiteral("ano inválido: ") + s);
    return c;
  }

  std::vector<int> LeTipos(const QStringList& partes, bool& qualquer) const {
    std::vector<int> tipos;
    for (const QString& p : partes) {
      if (p == u"*") {
        qualquer = true;
        continue;
      }
      // The search starts at the second character so that a leading minus is a sign: "22-24" gives
      // 22, 23 and 24, while "-1" is a single type.
      const int h = p.indexOf(u'-', 1);
      bool ok1 = true, ok2 = true;
      if (h > 0) {
        const int de = p.left(h).toInt(&ok1), ate = p.mid(h + 1).toInt(&ok2);
        if (!ok1 || !ok2 || ate < de) Falha(QStringLiteral("tipos inválidos: ") + p);
        for (int t = de; t <= ate; ++t) tipos.push_back(t);
      } else {
        tipos.push_back(p.toInt(&ok1));
        if (!ok1) Falha(QStringLiteral("tipo inválido: ") + p);
      }
    }
    return tipos;
  }

  // Keeps a type from standing in two rows of a block. If an inherited row serves 7 and 27 and a
  // new row takes 27, the old one goes on with 7; a row left without types is dropped unless it is
  // a "*" row.
  static void TiraTipos(std::vector<Linha>& linhas, const std::vector<int>& tipos) {
    for (Linha& l : linhas)
      std::erase_if(l.tipos, [&](int t) { return std::find(tipos.begin(), tipos.end(), t) != tipos.end(); });
    std::erase_if(linhas, [](const Linha& l) { return l.tipos.empty() && !l.qualquer; });
  }

  Bloco& BlocoAtual() {
    if (alvo_.blocos_.empty()) Falha(QStringLiteral("linha fora de um bloco"));
    return alvo_.blocos_.back();
  }

  Linha& LinhaAtual() {
    Bloco& b = BlocoAtual();
    if (b.linhas.empty()) Falha(QStringLiteral("célula fora de uma linha"));
    return b.linhas.back();
  }

  // Labels are expanded when a cell uses them, so the text of one label may name another defined
  // later, as long as both exist by then. Any [NAME] of letters, digits, "_" or "-" is taken as a
  // label, and an unknown one stops the reading.
  QString Expande(QString s, int profundidade = 0) const {
    // A label that leads back to itself would recurse without end; nesting deeper than eight
    // labels is taken as such a circle.
    if (profundidade > 8) Falha(QStringLiteral("rótulos em círculo"));
    static const QRegularExpression kRotulo(QStringLiteral("\\[([A-Za-z0-9_-]+)\\]"));
    QString r;
    int ultimo = 0;
    for (auto it = kRotulo.globalMatch(s); it.hasNext();) {
      const auto m = it.next();
      const auto achado = rotulos_.constFind(m.captured(1));
      if (achado == rotulos_.constEnd()) Falha(QStringLiteral("rótulo desconhecido: ") + m.captured(1));
      r += s.mid(ultimo, m.capturedStart() - ultimo) + Expande(*achado, profundidade + 1);
      ultimo = m.capturedEnd();
    }
    return r + s.mid(ultimo);
  }

  // The order of the tests decides the qualification: BANCO becomes CONDIA_TCE.BANCO, and BANCO AS
  // B becomes CONDIA_TCE.BANCO AS B. A keyword such as NULL or CASE also looks like a column name,
  // so it must be written with "!" or in quotes.
  QString Item(const QString& item) const {
    if (item.size() >= 2 && item.startsWith(u'"') && item.endsWith(u'"'))
      return Expande(item.mid(1, item.size() - 2));
    if (item.startsWith(u'!')) return Expande(item.mid(1));
    const auto [primeira, resto] = PrimeiraPalavra(item);
    if (!ehNome(primeira)) return Expande(item);
    const QString qualificada = QStringLiteral("CONDIA_TCE.") + primeira;
    return resto.isEmpty() ? qualificada : qualificada + u' ' + Expande(resto);
  }

  // Resolves "=", "=MODE" and the replacement rules into a list of items.
  QStringList Resolve(const QString& cel, const QString& chaveCondicao, int& fimExplicito) const {
    // The blanks around the bar are part of the separator, so the SQL operator "||" inside an item
    // does not split the cell.
    QStringList partes = cel.split(QStringLiteral(" | "));
    QString base = partes.takeFirst().trimmed();
    QStringList lista;
    if (base.startsWith(u'=')) {
      const QString modo = base == u"=" ? QStringLiteral("A") : base.mid(1);
      // The cell under the same condition comes first, then the one without: "=" in S@2016..
      // copies A@2016.. if the row has it, otherwise A.
      auto it = brutos_.constFind(modo + chaveCondicao);
      if (it == brutos_.constEnd()) it = brutos_.constFind(modo);
      if (it == brutos_.constEnd()) Falha(QStringLiteral("sem célula ") + modo + QStringLiteral(" a copiar"));
      lista = *it;
      // The copy takes over the other text's ending blanks unless the cell gave its own "~N". Mode
      // "A" holds names and has no blanks to pass on.
      if (modo != u"A" && fimExplicito < 0) fimExplicito = finsBrutos_.value(it.key(), -1);
    } else {
      lista = itens(base);
    }
    // Rules apply from left to right, each to the result of the one before. From UG, BALCO,
    // FICHA_DES, the cell "= | BALCO => CONTA | FICHA_DES =>" leaves UG, CONTA.
    for (const QString& regra : partes) {
      const int seta = regra.indexOf(QStringLiteral("=>"));
      if (seta < 0) Falha(QStringLiteral("regra sem \"=>\": ") + regra);
      const QStringList de = itens(regra.left(seta).trimmed());
      const QString para = regra.mid(seta + 2).trimmed();
      const QStringList novos = para.isEmpty() ? QStringList() : itens(para);
      int achado = -1;
      for (int i = 0; i + de.size() <= lista.size() && achado < 0; ++i)
        if (lista.mid(i, de.size()) == de) achado = i;
      // A rule that matches nothing is an error, so a change to the copied cell cannot silently
      // turn a replacement off.
      if (achado < 0 || de.isEmpty()) Falha(QStringLiteral("itens a trocar não encontrados: ") + regra);
      lista = lista.mid(0, achado) + novos + lista.mid(achado + de.size());
    }
    return lista;
  }

  // A cell becomes an answer in one of three ways: a copy of a finished text, one quoted text
  // taken whole, or a list of items. Only the last is stored in brutos_, which is how a later
  // "=MODE" knows whether it can copy items.
  void LeCelula(const QString& cabeca, QString cel) {
    Linha& linha = LinhaAtual();
    Celula c;
    QString chaveCondicao;
    const int arroba = cabeca.indexOf(u'@');
    c.modo = arroba < 0 ? cabeca : cabeca.left(arroba);
    if (arroba >= 0) {
      c.comCondicao = true;
      // The key keeps the "@", so S@2016.. and S are separate entries and a copy can fall back
      // from the first to the second.
      chaveCondicao = cabeca.mid(arroba);
      c.condicao = LeCondicao(cabeca.mid(arroba + 1));
    }
    c.lista = ehModoLista(c.modo);
    int fimExplicito = -1;
    int inicio = inicio_;
    static const QRegularExpression kInicio(QStringLiteral("^\\^(\\d)\\s*"));
    if (const auto m = kInicio.match(cel); m.hasMatch()) {
      inicio = m.captured(1).toInt();
      cel = cel.mid(m.capturedEnd());
    }
    static const QRegularExpression kFim(QStringLiteral("\\s*~(\\d)$"));
    if (const auto m = kFim.match(cel); m.hasMatch()) {
      fimExplicito = m.captured(1).toInt();
      cel = cel.left(m.capturedStart());
    }
    // Exactly two quotes mark a single whole text; a list such as "A, B", C, "D" also begins and
    // ends with quotes but holds four.
    const bool inteiro =
        cel.size() >= 2 && cel.startsWith(u'"') && cel.endsWith(u'"') && cel.count(u'"') == 2;
    // "=MODE" of a mode whose text stands whole, and "=MODE -AS": that
    // mode's finished text (without the aliases of its expressions).
    static const QRegularExpression kCopia(QStringLiteral("^=([A-Z0-9]+)( -AS)?$"));
    const auto copia = kCopia.match(cel.trimmed());
    const bool semItens =
        !brutos_.contains(copia.captured(1) + chaveCondicao) && !brutos_.contains(copia.captured(1));
    // Where the source has items, a plain "=MODE" goes through Resolve instead, so the copy is
    // joined with the separator of its own mode. "-AS" always works on the finished text, because
    // aliases are removed there.
    const bool copiaTexto = !c.lista && copia.hasMatch() && (!copia.captured(2).isEmpty() || semItens);
    if (copiaTexto) {
      auto it = textos_.constFind(copia.captured(1) + chaveCondicao);
      if (it == textos_.constEnd()) it = textos_.constFind(copia.captured(1));
      if (it == textos_.constEnd())
        Falha(QStringLiteral("sem célula ") + copia.captured(1) + QStringLiteral(" a copiar"));
      c.texto = *it;
      if (!copia.captured(2).isEmpty()) {
        // An alias is "AS name" at the end of an item, not the type of a CAST.
        static const QRegularExpression kAlias(
            QStringLiteral("\\s+AS\\s+[A-Za-z_][A-Za-z0-9_]*(?=\\s*(,|$))"));
        // In SUM(X) AS V, CAST(Y AS INTEGER) only " AS V" goes: the second AS is followed by a
        // name and a parenthesis, not by a comma or the end.
        c.texto.remove(kAlias);
      }
      if (fimExplicito >= 0) {
        while (c.texto.endsWith(u' ')) c.texto.chop(1);
        c.texto += QString(fimExplicito, u' ');
      }
    } else if (inteiro && !c.lista) {
      c.texto = Expande(cel.mid(1, cel.size() - 2));
    } else {
      // A mode written with nothing after it is still a cell: it answers with an empty text or
      // list, whereas a mode left out leaves the caller's value alone.
      const QStringList lista =
          cel.trimmed().isEmpty() ? QStringList() : Resolve(cel, chaveCondicao, fimExplicito);
      // Stored before qualification and label expansion, so replacement rules in later cells match
      // the items as they are written in the table.
      brutos_.insert(c.modo + chaveCondicao, lista);
      finsBrutos_.insert(c.modo + chaveCondicao, fimExplicito);
      if (c.lista) {
        for (const QString& i : lista)
          c.nomes << (i.size() >= 2 && i.startsWith(u'"') && i.endsWith(u'"') ? i.mid(1, i.size() - 2) : i);
      } else if (!lista.isEmpty()) {
        QStringList renderizados;
        for (const QString& i : lista) renderizados << Item(i);
        const QString juntos = renderizados.join(separadores_.value(c.modo, QStringLiteral(",")));
        // With "inicio 1", "fim 2" and no moldura, UG, BALCO becomes one blank,
        // CONDIA_TCE.UG,CONDIA_TCE.BALCO and two blanks. A moldura replaces those blanks
        // altogether, including the ones of "^N" and "~N".
        if (const auto m = molduras_.constFind(c.modo); m != molduras_.constEnd())
          c.texto = m->first + juntos + m->second;
        else
          c.texto = QString(inicio, u' ') + juntos + QString(fimExplicito >= 0 ? fimExplicito : fim_, u' ');
      }
    }
    // Done after the labels are expanded, since $FONTE may come from a label's text.
    c.texto.replace(QStringLiteral("$FONTE"), QString(kFonte));
    if (!c.lista) textos_.insert(c.modo + chaveCondicao, c.texto);
    linha.celulas.push_back(std::move(c));
  }

  // Any first word that is not a directive is read as a mode, so the directive words cannot serve
  // as mode names.
  void Le(const QString& l) {
    const auto [cabeca, resto] = PrimeiraPalavra(l);
    if (cabeca == u"ano") {
      if (resto != u"inicio") Falha(QStringLiteral("ano: só \"inicio\""));
      alvo_.anoInicio_ = true;
    } else if (cabeca == u"fim") {
      fim_ = resto.toInt();
    } else if (cabeca == u"inicio") {
      inicio_ = resto.toInt();
    } else if (cabeca == u"sep") {
      const auto [modo, texto] = PrimeiraPalavra(resto);
      separadores_.insert(modo, SemAspas(texto));
    } else if (cabeca == u"moldura") {
      static const QRegularExpression k(QStringLiteral("^(\\S+)\\s+\"([^\"]*)\"\\s+\"([^\"]*)\"$"));
      const auto m = k.match(resto);
      if (!m.hasMatch()) Falha(QStringLiteral("moldura: MODO \"ANTES\" \"DEPOIS\""));
      molduras_.insert(m.captured(1), {m.captured(2), m.captured(3)});
    } else if (cabeca == u"rotulo") {
      const auto [nome, texto] = PrimeiraPalavra(resto);
      // Defining a label again changes only the cells read afterwards; earlier ones already hold
      // their expanded text.
      rotulos_.insert(nome, SemAspas(texto));
    } else if (cabeca == u"bloco") {
      const QStringList p = resto.split(u' ', Qt::SkipEmptyParts);
      if (p.isEmpty()) Falha(QStringLiteral("bloco sem condição"));
      Bloco b;
      // The name is the condition exactly as written, and "como" looks for that text: the source
      // block must stand earlier and be spelled the same.
      b.nome = p[0];
      b.condicao = LeCondicao(p[0]);
      for (int i = 1; i < p.size(); ++i) {
        if (p[i] == u"limpa") {
          b.limpa = true;
        } else if (p[i] == u"como" && i + 1 < p.size()) {
          const QString origem = p[++i];
          auto it = std::find_if(alvo_.blocos_.begin(), alvo_.blocos_.end(),
                                 [&](const Bloco& o) { return o.nome == origem; });
          if (it == alvo_.blocos_.end()) Falha(QStringLiteral("bloco desconhecido: ") + origem);
          // Only the rows are copied, not the condition or "limpa". They are the new block's own,
          // so "sem" and "tipo" do not touch the source.
          b.linhas = it->linhas;
        } else {
          Falha(QStringLiteral("opção de bloco desconhecida: ") + p[i]);
        }
      }
      alvo_.blocos_.push_back(std::move(b));
    } else if (cabeca == u"sem") {
      bool qualquer = false;
      TiraTipos(BlocoAtual().linhas, LeTipos(resto.split(u' ', Qt::SkipEmptyParts), qualquer));
    } else if (cabeca == u"tipo") {
      QStringList p = resto.split(u' ', Qt::SkipEmptyParts);
      Linha linha;
      const int a = p.indexOf(QStringLiteral("ano"));
      if (a >= 0) {
        const QString modo = p.value(a + 1);
        if (modo == u"entrada")
          linha.ano = TConjuntoTabelado::AnoLinha::Entrada;
        else if (modo == u"apos-A")
          linha.ano = TConjuntoTabelado::AnoLinha::AposA;
        else if (modo == u"depois")
          linha.ano = TConjuntoTabelado::AnoLinha::Depois;
        else
          Falha(QStringLiteral("ano de linha desconhecido: ") + modo);
        p = p.mid(0, a);
      }
      linha.tipos = LeTipos(p, linha.qualquer);
      Bloco& b = BlocoAtual();
      // The types are taken from the older rows before the new row is added; in the other order
      // the new row would lose them too.
      TiraTipos(b.linhas, linha.tipos);
      b.linhas.push_back(std::move(linha));
      // "=" and "=MODE" reach only cells already read in the same row, so a new row starts with
      // nothing to copy.
      brutos_.clear();
      finsBrutos_.clear();
      textos_.clear();
    } else {
      LeCelula(cabeca, resto);
    }
  }
};

// The reader does all its work in its constructor. An error passes through this one, so no object
// is left with a half-read table.
TConjuntoTabelado::TConjuntoTabelado(const QString& estado, const char* tabela) : estado_(estado) {
  LeitorTabela leitor(*this, tabela);
}

// The year is converted only when a range has to be tested, and the result goes back through ano
// and anoLido, so one call converts it at most once. A text condition never needs it.
bool TConjuntoTabelado::Vale(const Condicao& c, const QString& exercicio, int& ano, bool& anoLido) const {
  switch (c.tipo) {
    case Condicao::Tipo::Sempre:
      return true;
    case Condicao::Tipo::Texto:
      return exercicio == c.igual;
    case Condicao::Tipo::Faixa:
      if (!anoLido) {
        ano = RegrasPCASP::Ano(exercicio);
        anoLido = true;
      }
      return ano >= c.de && ano <= c.ate;
  }
  return false;
}

void TConjuntoTabelado::Atribui(const Celula& c, const TContextoContaCorrente& motor,
                                QVariant& Resultado) const {
  if (c.lista) {
    Resultado = c.nomes;
  } else {
    // Markers are filled in before the source expression goes in, so a "${" inside FiltroFonte is
    // not taken for a marker.
    QString texto = ComMarcadores(c.texto, motor.Marcador, estado_);
    texto.replace(kFonte, motor.FiltroFonte);
    Resultado = texto;
  }
}

// Chooses a block by the exercise, then a row by the type, then a cell by the mode. When a step
// finds nothing the call ends, and Resultado keeps what it held unless the block is "limpa".
void TConjuntoTabelado::CamposContaCorrente(const TContextoContaCorrente& motor, int Tipo,
                                            const QString& Modo, QVariant& Resultado) const {
  int ano = 0;
  bool anoLido = false;
  auto leAno = [&] {
    if (!anoLido) {
      ano = RegrasPCASP::Ano(motor.Exercicio);
      anoLido = true;
    }
  };
  if (anoInicio_) leAno();

  // A block for every exercise ("*") is taken only when no other holds.
  const Bloco* bloco = nullptr;
  const Bloco* qualquerAno = nullptr;
  // The first block that holds wins, so the table order decides between overlapping conditions.
  // The position of a "*" block among them does not matter.
  for (const Bloco& b : blocos_) {
    if (b.condicao.tipo == Condicao::Tipo::Sempre) {
      if (!qualquerAno) qualquerAno = &b;
    } else if (Vale(b.condicao, motor.Exercicio, ano, anoLido)) {
      bloco = &b;
      break;
    }
  }
  if (!bloco) bloco = qualquerAno;
  if (!bloco) return;
  // Comes before the row is looked up, so a type without a row gets an empty text here instead of
  // the caller's earlier value.
  if (bloco->limpa) Resultado = QString();

  const Linha* linha = nullptr;
  // A "*" row matches every type, so it has to be the last of its block: rows after it are never
  // reached.
  for (const Linha& l : bloco->linhas)
    if (l.qualquer || std::find(l.tipos.begin(), l.tipos.end(), Tipo) != l.tipos.end()) {
      linha = &l;
      break;
    }
  if (!linha) return;

  if (linha->ano == AnoLinha::Entrada) leAno();
  // The answer for "A" is assigned before the year is converted, so it stands even if the
  // conversion throws. Only cells without a condition count for "A" in such a row.
  if (linha->ano == AnoLinha::AposA) {
    if (Modo == u"A")
      for (const Celula& c : linha->celulas)
        if (c.modo == Modo && !c.comCondicao) Atribui(c, motor, Resultado);
    leAno();
    if (Modo == u"A") return;
  }

  // Conditional cells keep their table order, and the first that holds is used. Of several cells
  // without a condition, the last one counts.
  const Celula* semCondicao = nullptr;
  std::vector<const Celula*> comCondicao;
  for (const Celula& c : linha->celulas) {
    if (c.modo != Modo) continue;
    if (c.comCondicao)
      comCondicao.push_back(&c);
    else
      semCondicao = &c;
  }
  if (!semCondicao && comCondicao.empty()) return;

  // With cells S and S@2016.., the plain S is assigned first; 2018 then overwrites it and 2015
  // leaves it. Here too the first answer is in place before the year is converted.
  if (linha->ano == AnoLinha::Depois) {
    if (semCondicao) Atribui(*semCondicao, motor, Resultado);
    leAno();
    for (const Celula* c : comCondicao)
      if (Vale(c->condicao, motor.Exercicio, ano, anoLido)) {
        Atribui(*c, motor, Resultado);
        break;
      }
    return;
  }
  // In the remaining rows the cell without a condition is only the fallback, used when no
  // conditional one holds.
  for (const Celula* c : comCondicao)
    if (Vale(c->condicao, motor.Exercicio, ano, anoLido)) {
      Atribui(*c, motor, Resultado);
      return;
    }
  if (semCondicao) Atribui(*semCondicao, motor, Resultado);
}

std::vector<TConjuntoTabelado::Texto> TConjuntoTabelado::Textos(const QString& fonte) const {
  // The empty function leaves each "${NAME}" in the texts as written.
  return Textos(fonte, {});
}

std::vector<TConjuntoTabelado::Texto> TConjuntoTabelado::Textos(
    const QString& fonte, const std::function<QString(const QString&)>& marcador) const {
  std::vector<Texto> r;
  for (const Bloco& b : blocos_)
    for (const Linha& l : b.linhas)
      for (const Celula& c : l.celulas) {
        // Lists of names are not SQL texts and are left out. Rows brought by "como" belong to each
        // block that has them, so their texts appear once per block.
        if (c.lista) continue;
        QString t = marcador ? ComMarcadores(c.texto, marcador, estado_) : c.texto;
        t.replace(kFonte, fonte);
        // A conditional cell is marked with "@…" without its years. The type given is the first of
        // the row, or 0 for a row that has only "*".
        r.push_back({b.nome, c.modo + (c.comCondicao ? QStringLiteral("@…") : QString()),
                     l.tipos.empty() ? 0 : l.tipos.front(), t});
      }
  return r;
}
