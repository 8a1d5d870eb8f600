#pragma once
// Readable names of the logical key ids that shortcut triggers store: each is
// the name of the matching LogicalKeyboardKey constant in generated code.

#include <cstdint>
#include <optional>
#include <string>

namespace vt {

// "keyA" for 97, "arrowUp" for 0x100000304; none for an id without a name.
std::optional<std::string> friendlyKeyName(int64_t keyId);

}  // namespace vt
