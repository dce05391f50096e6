// The filter text of the client dataset: comparisons of fields with literals
// ('text', numbers) or other fields (=, <>, <, >, <=, >=), IS [NOT] NULL,
// AND/OR/NOT and parentheses. A text literal ending in '*' compared with '='
// or '<>' matches by prefix, as the library's partial compare did.
#pragma once

#include "core/data/FieldTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

class TFilterExpression {
 public:
  // Throws EDatabaseError with a Portuguese text when the text cannot be read.
  static std::shared_ptr<TFilterExpression> parse(const QString& text);

  // Gives a field's value and kind; false when the dataset has no such field.
  using Resolver = std::function<bool(const QString& name, QVariant* value, TFieldType* type)>;
  bool evaluate(const Resolver& resolve) const;
  // The field names the expression refers to.
  QStringList fieldNames() const;

  struct Node;
  ~TFilterExpression();

 private:
  TFilterExpression() = default;
  std::unique_ptr<Node> root_;
};
