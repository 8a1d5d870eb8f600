#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dart_parser.h"

namespace vt {

struct DartFormatResult {
  std::optional<std::string> text;      // the formatted source; absent on failure
  std::vector<DartSyntaxError> errors;  // why the source could not be formatted

  bool ok() const { return text.has_value(); }
};

// Formats a Dart source: two-space blocks, four-space continuations, one
// element per line after a trailing comma, lines fitted into 80 columns where a
// break is possible. A source that does not parse is refused with its errors.
DartFormatResult formatDartSource(std::string source, int pageWidth = 80);

// Whether the source can be formatted (it parses and its tokens survive).
bool isDartCodeFormattable(std::string source);

}  // namespace vt
