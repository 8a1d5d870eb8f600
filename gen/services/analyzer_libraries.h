#pragma once
// The analyzer page's answer with the code-element model of the user's
// custom code files.

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "gen/services/service_result.h"

namespace schema {
class LibraryElement;
}

namespace vt {

inline constexpr std::string_view kAnalyzerParseFunction = "analyzerParseClassesFromPaths";

// The answer maps each file path to the base64 text of its LibraryElement in
// the compressed binary form; it is a JSON object or text holding one. The
// libraries come back in the answer's order.
ServiceResult<std::vector<std::pair<std::string, schema::LibraryElement>>> decodeAnalyzerLibraries(
    const nlohmann::ordered_json& answer, std::string_view functionName = kAnalyzerParseFunction);

}  // namespace vt
