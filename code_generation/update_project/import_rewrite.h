#pragma once
// Rewrites import statements of Dart code one statement at a time: every byte
// outside a rewritten statement is kept.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vt::update_project {

// A statement to replace: it ends before `end`.
struct ImportReplacement {
  size_t end = 0;
  std::string text;
};

// Called at each "import " of the code with its position; none leaves the
// statement as it is.
using ImportMatcher = std::function<std::optional<ImportReplacement>(std::string_view code, size_t start)>;

std::string rewriteImports(std::string_view code, const ImportMatcher& matcher);

// The quoted URI of an import at `start`: "import ", a quote (' or "), the URI
// on one line, a closing quote (' or ").
struct QuotedImport {
  char openQuote = 0;
  char closeQuote = 0;
  std::string_view uri;
  size_t afterQuote = 0;  // position after the closing quote
};
std::optional<QuotedImport> readQuotedImport(std::string_view code, size_t start);

}  // namespace vt::update_project
