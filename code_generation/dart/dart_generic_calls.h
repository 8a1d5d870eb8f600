#pragma once

#include <optional>
#include <string_view>

#include <tree_sitter/api.h>

namespace vt {

// The grammar reads a generic call with one argument or only named arguments, `a.b<int>(y)`
// or `f<T>(x: 1)`, as two comparisons `(a.b < int) > (y)`. Comparisons do not chain in Dart,
// so by its rule these are type arguments: `<` types `>` followed by `(`.
struct DartTypeArgumentBrackets {
  TSNode open;   // the `<` relational_operator
  TSNode close;  // the `>` relational_operator
};

// For the outer relational_expression of such a reading: its two brackets.
std::optional<DartTypeArgumentBrackets> misreadTypeArguments(TSNode relational, std::string_view source);

// Whether a relational_operator is a bracket of misread type arguments.
bool isTypeArgumentBracket(TSNode relationalOperator, std::string_view source);

}  // namespace vt
