#pragma once
// Corrupted and hostile deltas applied to random trees: `data` seeds two
// random trees and then corrupts the encoding of the delta between them.
// Whatever the bytes, applying must not crash, and a refused delta must leave
// the tree exactly as it was; false when it did not.

#include <cstddef>
#include <cstdint>

namespace vt {

bool corruptedDeltaLeavesTreeIntact(const uint8_t* data, size_t size);

}  // namespace vt
