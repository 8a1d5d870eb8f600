#pragma once
// A scan of the binary form that tells, without building anything, whether
// parsing it can leave a map field holding a key twice.

#include <string_view>

namespace vt::detail {

struct MessagePlan;

// False when no map field of the message read from `bytes` (a valid binary
// form of `plan`'s type) can hold a key twice. True when one does, and also
// whenever the scan cannot tell (non-string keys, a singular message field
// that occurs twice and so is merged, groups).
bool mayHoldDuplicateMapKeys(std::string_view bytes, const MessagePlan& plan);

}  // namespace vt::detail
