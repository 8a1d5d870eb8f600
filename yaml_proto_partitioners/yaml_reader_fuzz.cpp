// libFuzzer target: the YAML reader must fail cleanly, and promptly, on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gen/schema.h"
#include "yaml_proto_partitioners/yaml_message.h"
#include "yaml_proto_partitioners/yaml_validation_error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  vantrel::VtProject project;
  (void)vt::readMessageFromYaml(text, project);
  (void)vt::validateYaml(text);
  return 0;
}
