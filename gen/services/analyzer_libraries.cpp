#include "gen/services/analyzer_libraries.h"

#include "gen/services/message_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

namespace {

std::string typeName(const nlohmann::ordered_json& v) {
  switch (v.type()) {
    case nlohmann::ordered_json::value_t::string: return "String";
    case nlohmann::ordered_json::value_t::boolean: return "bool";
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned: return "int";
    case nlohmann::ordered_json::value_t::number_float: return "double";
    case nlohmann::ordered_json::value_t::array: return "List<dynamic>";
    case nlohmann::ordered_json::value_t::object: return "Map<String, dynamic>";
    default: return "Null";
  }
}

}  // namespace

ServiceResult<std::vector<std::pair<std::string, schema::LibraryElement>>> decodeAnalyzerLibraries(
    const nlohmann::ordered_json& answer, std::string_view functionName) {
  using R = ServiceResult<std::vector<std::pair<std::string, schema::LibraryElement>>>;
  const std::string name(functionName);
  if (answer.is_null()) return R::failure("Invalid result from " + name);
  nlohmann::ordered_json map = answer;
  if (answer.is_string()) {
    map = nlohmann::ordered_json::parse(answer.get<std::string>(), nullptr, false);
    if (map.is_discarded()) return R::failure("Invalid result type from " + name + ": String");
  }
  if (!map.is_object()) return R::failure("Invalid result type from " + name + ": " + typeName(map));
  std::vector<std::pair<std::string, schema::LibraryElement>> libraries;
  for (const auto& [path, value] : map.items()) {
    schema::LibraryElement library;
    ServiceStatus decoded = value.is_string() ? fromCompressedSerializedBufferString(value.get<std::string>(), library)
                                       : ServiceStatus::failure("expected text, got " + typeName(value));
    if (!decoded) {
      return R::failure("[" + name + "] Error creating LibraryElement for key " + path + ": " + decoded.error());
    }
    libraries.emplace_back(path, std::move(library));
  }
  return libraries;
}

}  // namespace vt
