// Recursive-descent reader and evaluator of the dataset filter text.
#include "core/data/DataSetFilter.h"

#include "core/data/ClientDataSet.h"
#include "core/data/FirebirdError.h"

#include <vector>

// kind tells which members count: And, Or and Compare use both children, Not and IsNull only left,
// Field only name. A numeric Literal also keeps its written form in op, and valueOf reads that
// instead of value.
struct TFilterExpression::Node {
  enum Kind { And, Or, Not, Compare, IsNull, Field, Literal } kind = Literal;
  QString op;           // comparison operator
  bool negate = false;  // IS NOT NULL
  QString name;         // field
  QVariant value;       // literal
  std::unique_ptr<Node> left, right;
};

namespace {

using Node = TFilterExpression::Node;

struct Token {
  enum Type { End, Ident, String, Number, Op, LParen, RParen } type = End;
  QString text;
};

[[noreturn]] void bad(const QString& text, const QString& detail) {
  throw EDatabaseError(QStringLiteral("Expressão de filtro inválida: %1 (\"%2\")").arg(detail, text));
}

// NOME='X' AND VALOR>=10 gives NOME, =, X, AND, VALOR, >=, 10 and End. Keywords come out as plain
// identifiers; the Parser recognises them by their place.
std::vector<Token> tokenize(const QString& s) {
  std::vector<Token> out;
  qsizetype i = 0;
  const qsizetype n = s.size();
  while (i < n) {
    const QChar c = s[i];
    if (c.isSpace()) {
      ++i;
      continue;
    }
    if (c == u'(') {
      out.push_back({Token::LParen, QStringLiteral("(")});
      ++i;
      continue;
    }
    if (c == u')') {
      out.push_back({Token::RParen, QStringLiteral(")")});
      ++i;
      continue;
    }
    if (c == u'\'') {
      QString v;
      ++i;
      bool closed = false;
      while (i < n) {
        // Two quotes in a row stand for one inside the text: 'D''OESTE' gives D'OESTE. A single
        // quote closes it.
        if (s[i] == u'\'') {
          if (i + 1 < n && s[i + 1] == u'\'') {
            v += u'\'';
            i += 2;
            continue;
          }
          closed = true;
          ++i;
          break;
        }
        v += s[i++];
      }
      if (!closed) bad(s, QStringLiteral("texto sem aspas de fechamento"));
      out.push_back({Token::String, v});
      continue;
    }
    if (c == u'<' || c == u'>' || c == u'=') {
      QString op(c);
      if (i + 1 < n &&
          ((c == u'<' && (s[i + 1] == u'>' || s[i + 1] == u'=')) || (c == u'>' && s[i + 1] == u'=')))
        op += s[++i];
      ++i;
      out.push_back({Token::Op, op});
      continue;
    }
    // A minus sign counts only directly before a digit, as the grammar has no arithmetic. Repeated
    // points are taken in too, so 1.2.3 is one token, which operand then rejects.
    if (c.isDigit() || ((c == u'-' || c == u'.') && i + 1 < n && s[i + 1].isDigit())) {
      qsizetype j = i + 1;
      while (j < n && (s[j].isDigit() || s[j] == u'.')) ++j;
      out.push_back({Token::Number, s.mid(i, j - i)});
      i = j;
      continue;
    }
    if (c == u'[' || c == u'"') {
      const QChar close = c == u'[' ? u']' : u'"';
      const qsizetype j = s.indexOf(close, i + 1);
      if (j < 0) bad(s, QStringLiteral("nome de campo sem fechamento"));
      out.push_back({Token::Ident, s.mid(i + 1, j - i - 1)});
      i = j + 1;
      continue;
    }
    if (c.isLetter() || c == u'_') {
      qsizetype j = i + 1;
      while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_' || s[j] == u'$')) ++j;
      out.push_back({Token::Ident, s.mid(i, j - i)});
      i = j;
      continue;
    }
    bad(s, QStringLiteral("caractere inesperado '%1'").arg(c));
  }
  out.push_back({Token::End, {}});
  return out;
}

// There is one function per precedence level: OR binds loosest, then AND, then NOT, then
// comparisons. A=1 OR B=2 AND C=3 becomes Or(A=1, And(B=2, C=3)).
class Parser {
 public:
  Parser(const QString& text) : text_(text), tokens_(tokenize(text)) {}

  // parseOr stops at the first token it cannot use, so anything left before End is an error: in
  // A=1 B=2 the leftover is B.
  std::unique_ptr<Node> parseAll() {
    auto n = parseOr();
    if (peek().type != Token::End) bad(text_, QStringLiteral("sobra \"%1\"").arg(peek().text));
    return n;
  }

 private:
  const Token& peek() const { return tokens_[pos_]; }
  bool isWord(const char* w) const {
    return peek().type == Token::Ident && peek().text.compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
  }
  // Does not move past the closing End token, which is why peek needs no bounds check.
  Token take() { return tokens_[pos_ < tokens_.size() - 1 ? pos_++ : pos_]; }

  std::unique_ptr<Node> binary(Node::Kind k, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
    auto n = std::make_unique<Node>();
    n->kind = k;
    n->left = std::move(l);
    n->right = std::move(r);
    return n;
  }
  std::unique_ptr<Node> parseOr() {
    auto l = parseAnd();
    while (isWord("OR")) {
      take();
      l = binary(Node::Or, std::move(l), parseAnd());
    }
    return l;
  }
  std::unique_ptr<Node> parseAnd() {
    auto l = parseNot();
    while (isWord("AND")) {
      take();
      l = binary(Node::And, std::move(l), parseNot());
    }
    return l;
  }
  // NOT takes just the next condition: NOT A=1 AND B=2 means (NOT A=1) AND B=2. Parentheses
  // enclose whole conditions, not operands, so (A)=1 is rejected.
  std::unique_ptr<Node> parseNot() {
    if (isWord("NOT")) {
      take();
      auto n = std::make_unique<Node>();
      n->kind = Node::Not;
      n->left = parseNot();
      return n;
    }
    if (peek().type == Token::LParen) {
      take();
      auto n = parseOr();
      if (peek().type != Token::RParen) bad(text_, QStringLiteral("falta ')'"));
      take();
      return n;
    }
    return parseComparison();
  }
  // An identifier is accepted as a field without a check; an unknown one fails only when valueOf
  // asks the resolver. A whole number beyond 64 bits is rejected here.
  std::unique_ptr<Node> operand() {
    const Token t = take();
    auto n = std::make_unique<Node>();
    if (t.type == Token::Ident) {
      n->kind = Node::Field;
      n->name = t.text;
    } else if (t.type == Token::String) {
      n->kind = Node::Literal;
      n->value = t.text;
    } else if (t.type == Token::Number) {
      n->kind = Node::Literal;
      bool ok = false;
      if (t.text.contains(u'.'))
        n->value = t.text.toDouble(&ok);
      else
        n->value = t.text.toLongLong(&ok);
      if (!ok) bad(text_, QStringLiteral("número \"%1\"").arg(t.text));
      n->op = t.text;  // keeps the written form for exact comparisons
    } else {
      bad(text_, t.type == Token::End ? QStringLiteral("expressão incompleta")
                                      : QStringLiteral("esperado campo ou valor em \"%1\"").arg(t.text));
    }
    return n;
  }
  std::unique_ptr<Node> parseComparison() {
    auto l = operand();
    if (isWord("IS")) {
      take();
      auto n = std::make_unique<Node>();
      n->kind = Node::IsNull;
      if (isWord("NOT")) {
        take();
        n->negate = true;
      }
      if (!isWord("NULL")) bad(text_, QStringLiteral("esperado NULL após IS"));
      take();
      n->left = std::move(l);
      return n;
    }
    if (peek().type != Token::Op) bad(text_, QStringLiteral("esperado operador de comparação"));
    auto n = std::make_unique<Node>();
    n->kind = Node::Compare;
    n->op = take().text;
    n->left = std::move(l);
    n->right = operand();
    return n;
  }

  QString text_;
  std::vector<Token> tokens_;
  size_t pos_ = 0;
};

struct Value {
  QVariant v;
  TFieldType type = TFieldType::ftUnknown;
  bool isField = false;
  bool literalText = false;
};

// A numeric literal is rebuilt from its written text, and the point decides its type: 10 becomes
// ftLargeint, 10.5 becomes ftFloat.
Value valueOf(const Node& n, const TFilterExpression::Resolver& r) {
  Value out;
  if (n.kind == Node::Field) {
    if (!r(n.name, &out.v, &out.type))
      throw EDatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(n.name));
    out.isField = true;
  } else {
    out.v = n.value;
    out.literalText = n.value.metaType().id() == QMetaType::QString;
    if (!out.literalText) out.v = QVariant(n.op);  // coerced below by the other side's kind
    out.type = out.literalText ? TFieldType::ftString
                               : (n.op.contains(u'.') ? TFieldType::ftFloat : TFieldType::ftLargeint);
    if (!out.literalText) out.v = coerceToFieldType(out.v, out.type);
  }
  return out;
}

// A null on either side gives false for every operator, and eval merely inverts that under NOT.
// With A null, A<>1 is false but NOT A=1 is true, unlike in SQL.
bool compare(const QString& op, const Value& a, const Value& b) {
  if (a.v.isNull() || b.v.isNull()) return false;
  // The field's type rules, the left one's when both sides are fields, and a literal facing a
  // field is converted to it further down.
  TFieldType type = a.isField ? a.type : b.type;
  QVariant x = a.v, y = b.v;
  // Partial compare: 'ABC*' against a text field.
  if ((op == u"=" || op == u"<>") && isTextType(type)) {
    // The pattern may stand on either side. The prefix test is case-sensitive, and '*' alone has
    // an empty prefix that fits any non-null text.
    const Value& lit = a.isField ? b : a;
    const Value& fld = a.isField ? a : b;
    if (lit.literalText && lit.v.toString().endsWith(u'*')) {
      const QString prefix = lit.v.toString().chopped(1);
      const bool m = fld.v.toString().startsWith(prefix);
      return op == u"=" ? m : !m;
    }
  }
  try {
    if (a.isField && !b.isField)
      y = coerceToFieldType(y, type, 4);
    else if (!a.isField && b.isField)
      x = coerceToFieldType(x, type, 4);
    else if (!a.isField && !b.isField)
      type = a.type;
  } catch (const EDataConversion&) {
    // A literal that cannot be converted to the field's type makes the comparison false whatever
    // the operator, instead of stopping the filter.
    return false;
  }
  const int c = compareFieldValues(x, y, type);
  if (op == u"=") return c == 0;
  if (op == u"<>") return c != 0;
  if (op == u"<") return c < 0;
  if (op == u">") return c > 0;
  if (op == u"<=") return c <= 0;
  return c >= 0;
}

// The right side is skipped when the left one decides, so an unknown field there raises its error
// only for records that get that far.
bool eval(const Node& n, const TFilterExpression::Resolver& r) {
  switch (n.kind) {
    case Node::And:
      return eval(*n.left, r) && eval(*n.right, r);
    case Node::Or:
      return eval(*n.left, r) || eval(*n.right, r);
    case Node::Not:
      return !eval(*n.left, r);
    case Node::IsNull: {
      const bool isNull = valueOf(*n.left, r).v.isNull();
      return n.negate ? !isNull : isNull;
    }
    case Node::Compare:
      return compare(n.op, valueOf(*n.left, r), valueOf(*n.right, r));
    default: {
      // A lone field or value: true when it holds a true value.
      const Value v = valueOf(n, r);
      return !v.v.isNull() && v.v.toBool();
    }
  }
}

// Visits left before right, so names come in the order written. Nome and NOME count as one field,
// listed under its first spelling.
void collect(const Node* n, QStringList& out) {
  if (!n) return;
  if (n->kind == Node::Field && !out.contains(n->name, Qt::CaseInsensitive)) out << n->name;
  collect(n->left.get(), out);
  collect(n->right.get(), out);
}

}  // namespace

// Defined here, where Node is complete, because destroying a std::unique_ptr to it needs the full
// type.
TFilterExpression::~TFilterExpression() = default;

// Blank text gives an expression without a tree, which evaluate accepts for each record and for
// which fieldNames is empty. Malformed text throws EDatabaseError, so no partly parsed expression
// is returned.
std::shared_ptr<TFilterExpression> TFilterExpression::parse(const QString& text) {
  std::shared_ptr<TFilterExpression> e(new TFilterExpression());
  if (text.trimmed().isEmpty()) return e;
  Parser p(text);
  e->root_ = p.parseAll();
  return e;
}

bool TFilterExpression::evaluate(const Resolver& resolve) const { return !root_ || eval(*root_, resolve); }

QStringList TFilterExpression::fieldNames() const {
  QStringList out;
  collect(root_.get(), out);
  return out;
}
