#include "code_generation/update_project/import_rewrite.h"

namespace vt::update_project {

namespace {
constexpr std::string_view kImport = "import ";
bool isQuote(char c) { return c == '\'' || c == '"'; }
}  // namespace

std::string rewriteImports(std::string_view code, const ImportMatcher& matcher) {
  std::string out;
  out.reserve(code.size());
  size_t pos = 0;
  while (pos < code.size()) {
    const size_t found = code.find(kImport, pos);
    if (found == std::string_view::npos) break;
    if (auto replacement = matcher(code, found); replacement && replacement->end > found) {
      out.append(code.substr(pos, found - pos));
      out += replacement->text;
      pos = replacement->end;
    } else {
      out.append(code.substr(pos, found + 1 - pos));
      pos = found + 1;
    }
  }
  out.append(code.substr(pos));
  return out;
}

std::optional<QuotedImport> readQuotedImport(std::string_view code, size_t start) {
  if (code.compare(start, kImport.size(), kImport) != 0) return std::nullopt;
  const size_t open = start + kImport.size();
  if (open >= code.size() || !isQuote(code[open])) return std::nullopt;
  size_t close = open + 1;
  while (close < code.size() && !isQuote(code[close]) && code[close] != '\n') ++close;
  if (close >= code.size() || code[close] == '\n') return std::nullopt;
  return QuotedImport{code[open], code[close], code.substr(open + 1, close - open - 1), close + 1};
}

}  // namespace vt::update_project
