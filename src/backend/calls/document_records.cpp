#include "backend/calls/document_records.h"

namespace vt {
namespace {
std::optional<int64_t> millisOf(const ValueMap& map, const std::string& key) {
  auto it = map.find(key);
  if (it == map.end() || it->second.type() != ValueType::Timestamp) return std::nullopt;
  return it->second.asTimestamp().micros / 1000;
}
}  // namespace

ValueMap DocumentRecord::extras() const {
  const Value* v = field("_extras");
  return v && v->isMap() ? v->asMap() : ValueMap{};
}

std::optional<int64_t> DocumentRecord::createdAtMs() const { return millisOf(extras(), "created_at"); }
std::optional<int64_t> DocumentRecord::updatedAtMs() const { return millisOf(extras(), "updated_at"); }

const Value* DocumentRecord::field(const std::string& name) const {
  auto it = snapshot_.fields.find(name);
  return it == snapshot_.fields.end() ? nullptr : &it->second;
}

std::string DocumentRecord::text(const std::string& name) const {
  const Value* v = field(name);
  return v && v->isString() ? v->asString() : std::string();
}

std::optional<bool> DocumentRecord::flag(const std::string& name) const {
  const Value* v = field(name);
  if (!v || v->type() != ValueType::Bool) return std::nullopt;
  return v->asBool();
}

bool VantrelUserRecord::hasAccessToMagicCursor() const {
  const Value* info = field("feature_access_info");
  if (!info || !info->isMap()) return false;
  auto it = info->asMap().find("has_access_to_magic_cursor");
  return it != info->asMap().end() && it->second.type() == ValueType::Bool && it->second.asBool();
}

std::string ApiTokenRecord::user() const {
  const Value* v = field("user");
  if (!v) return {};
  if (v->type() == ValueType::Reference) return v->asReference().path;
  return v->isString() ? v->asString() : std::string();
}

}  // namespace vt
