#pragma once

#include <string>
#include <utility>
#include <vector>

#include "backend/backend_error.h"
#include "backend/field_path.h"
#include "backend/value.h"

namespace vt {

// Field updates of an update call: dotted field path to new value (or transform).
using FieldUpdates = std::vector<std::pair<std::string, Value>>;

enum class WriteKind { Set, Merge, Update };

// Refuses data that no document may hold: empty or reserved keys, invalid UTF-8, nesting deeper
// than 20 maps and arrays, transforms inside arrays, delete markers outside merges and updates.
BackendStatus validateWriteData(const ValueMap& data, WriteKind kind);

// The stored fields after a write; transforms are resolved with `nowMicros` as server time.
BackendResult<ValueMap> applySet(const ValueMap& data, int64_t nowMicros);
BackendResult<ValueMap> applyMerge(const ValueMap& existing, const ValueMap& data, int64_t nowMicros);
BackendResult<ValueMap> applyUpdate(const ValueMap& existing, const FieldUpdates& updates, int64_t nowMicros);

// Largest encoded document accepted (1 MiB).
constexpr size_t kMaxDocumentBytes = 1024 * 1024;

}  // namespace vt
