// libFuzzer target: the project reader must fail cleanly on any text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "gen/helpers/serialization.h"
#include "gen/schema.h"
#include "gen/services/base64.h"
#include "gen/services/gzip.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  vantrel::VtProject project;
  // As text, and as bytes wrapped into the plain and compressed forms.
  (void)vt::projectFromSerializedBufferString(input, project);
  (void)vt::projectFromSerializedBufferString(vt::base64Encode(input), project);
  (void)vt::projectFromSerializedBufferString(vt::base64Encode(vt::gzipCompress(input, 1)), project);
  return 0;
}
