#pragma once

#include <string>

namespace vt {

// The form in which the backend stores tokens and one-time codes (sign-in tokens, API tokens,
// invitations, reset codes): hex BLAKE2b-256 of the token text.
std::string tokenDigest(const std::string& token);

}  // namespace vt
