// libFuzzer target for applying received deltas.

#include <cstdlib>

#include "code_generation/collaboration/corrupted_delta_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!vt::corruptedDeltaLeavesTreeIntact(data, size)) std::abort();
  return 0;
}
