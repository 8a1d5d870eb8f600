#pragma once
// Edit-metadata keys: the identity of an entry across versions of a project.

#include <cstdint>
#include <optional>
#include <set>

#include "gen/helpers/random_key.h"

namespace vantrel {
class VtEditMetadata;
class VtProject;
class VtWidgetClass;
}  // namespace vantrel

namespace vt {

// Uniform in [0, 0x7FFFFFFF).
std::int32_t createMetadataKey(KeyRandomSource& random);

// Gives `metadata` a key when it has none or when `keys` already holds it
// (`key` when given, else a random one); then adds the key to `keys`.
void maybeAddMetadataKey(vantrel::VtEditMetadata& metadata, std::set<std::int32_t>* keys,
                         std::optional<std::int32_t> key, KeyRandomSource& random);

// The same key on every client: the hash of the root node key.
std::int32_t widgetClassMetadataKey(const vantrel::VtWidgetClass& widgetClass);

// Every keyed entry gets a key unique within the project.
void addEditMetadataKeys(vantrel::VtProject& project, KeyRandomSource& random);

}  // namespace vt
