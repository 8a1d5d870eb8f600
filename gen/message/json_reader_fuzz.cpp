// libFuzzer target: the named and numbered JSON readers must fail cleanly on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gen/message/json_named.h"
#include "gen/message/json_numbered.h"
#include "gen/schema.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view json(reinterpret_cast<const char*>(data), size);
  for (const bool ignoreUnknownFields : {false, true}) {
    vantrel::VtProject named, numbered;
    (void)vt::fromNamedJson(json, named, {ignoreUnknownFields});
    (void)vt::fromNumberedJson(json, numbered, {ignoreUnknownFields});
  }
  return 0;
}
