#include "code_generation/utils/index_names.h"

#include <cctype>

#include "gen/helpers/case_conversion.h"

namespace vt::index_names {

std::string libraryDirName(std::string_view projectId) {
  std::string id(projectId);
  const auto first = id.find_first_not_of(" \t\n");
  const auto last = id.find_last_not_of(" \t\n");
  id = first == std::string::npos ? std::string() : id.substr(first, last - first + 1);
  if (!id.empty() && std::isdigit(static_cast<unsigned char>(id[0]))) id = "library_" + id;
  for (char& c : id)
    if (c == '-') c = '_';
  return toSnakeCase(id);
}

}  // namespace vt::index_names
