#pragma once
// Options shared by the named and numbered text forms.

#include "gen/message_parse.h"

namespace vt {

struct JsonReadOptions {
  // Skip keys that name no field and leave enum fields with unknown values
  // unset, instead of failing.
  bool ignoreUnknownFields = false;
  // Deepest nesting of messages accepted.
  int recursionLimit = kDefaultRecursionLimit;
};

struct JsonWriteOptions {
  // Two-space indentation and line breaks; compact when false.
  bool pretty = false;
};

}  // namespace vt
