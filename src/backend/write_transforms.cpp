#include "backend/write_transforms.h"

#include <limits>

#include "backend/document_path.h"

namespace vt {

namespace {

constexpr int kMaxDepth = 20;

BackendError invalid(const std::string& why) { return makeError(ErrorCode::InvalidArgument, why); }

BackendStatus validateKey(const std::string& key) {
  if (key.empty()) return invalid("A field name is empty");
  if (!isValidUtf8(key)) return invalid("A field name is not valid UTF-8");
  if (key.size() >= 4 && key.rfind("__", 0) == 0 && key.compare(key.size() - 2, 2, "__") == 0) {
    return invalid("Field name of the reserved form __name__: " + key);
  }
  return BackendStatus::success();
}

BackendStatus validateValue(const Value& value, WriteKind kind, int depth, bool inArray, bool topOfUpdate,
                     const std::string& where) {
  if (depth > kMaxDepth) return invalid("Value nested deeper than 20 levels at '" + where + "'");
  switch (value.type()) {
    case ValueType::String:
      if (!isValidUtf8(value.asString())) return invalid("Text is not valid UTF-8 at '" + where + "'");
      return BackendStatus::success();
    case ValueType::Reference:
      if (auto p = DocumentPath::parseDocument(value.asReference().path); !p) {
        return invalid("Bad reference at '" + where + "': " + p.error().message);
      }
      return BackendStatus::success();
    case ValueType::Array:
      for (const auto& e : value.asArray()) {
        if (e.isArray()) return invalid("An array may not directly hold an array at '" + where + "'");
        if (auto s = validateValue(e, kind, depth + 1, true, false, where); !s) return s;
      }
      return BackendStatus::success();
    case ValueType::Map:
      for (const auto& [k, v] : value.asMap()) {
        if (auto s = validateKey(k); !s) return invalid(s.error().message + " at '" + where + "'");
        if (auto s = validateValue(v, kind, depth + 1, inArray, false, where + "." + k); !s) return s;
      }
      return BackendStatus::success();
    case ValueType::DeleteField:
      if (inArray) return invalid("A delete marker cannot be inside an array at '" + where + "'");
      if (kind == WriteKind::Set) return invalid("A delete marker needs a merge or an update at '" + where + "'");
      if (kind == WriteKind::Update && !topOfUpdate) {
        return invalid("A delete marker must be the value of an update path itself, at '" + where + "'");
      }
      return BackendStatus::success();
    case ValueType::ServerTimestamp:
    case ValueType::Increment:
    case ValueType::ArrayUnion:
    case ValueType::ArrayRemove:
      if (inArray) return invalid("A transform cannot be inside an array at '" + where + "'");
      if (value.type() == ValueType::ArrayUnion || value.type() == ValueType::ArrayRemove) {
        const auto& elements =
            value.type() == ValueType::ArrayUnion ? value.asArrayUnion().elements : value.asArrayRemove().elements;
        for (const auto& e : elements) {
          if (containsTransform(e)) return invalid("Array transform elements cannot hold transforms at '" + where + "'");
          if (auto s = validateValue(e, kind, depth + 1, true, false, where); !s) return s;
        }
      }
      return BackendStatus::success();
    default: return BackendStatus::success();
  }
}

int64_t saturatingAdd(int64_t a, int64_t b) {
  int64_t out;
  if (__builtin_add_overflow(a, b, &out)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return out;
}

// The value a transform leaves given the field's current value (or none).
Value resolve(const Value* current, const Value& transform, int64_t now) {
  switch (transform.type()) {
    case ValueType::ServerTimestamp: return Timestamp{now};
    case ValueType::Increment: {
      const auto& inc = transform.asIncrement();
      if (!current || !current->isNumber()) return inc.isDouble ? Value(inc.number) : Value(inc.integer);
      if (current->type() == ValueType::Integer && !inc.isDouble) return saturatingAdd(current->asInteger(), inc.integer);
      return current->asNumber() + (inc.isDouble ? inc.number : double(inc.integer));
    }
    case ValueType::ArrayUnion: {
      ValueArray out = current && current->isArray() ? current->asArray() : ValueArray{};
      for (const auto& e : transform.asArrayUnion().elements) {
        bool present = false;
        for (const auto& x : out) present = present || (x == e && x.type() == e.type()) || x == e;
        if (!present) out.push_back(e);
      }
      return out;
    }
    case ValueType::ArrayRemove: {
      ValueArray out;
      if (current && current->isArray()) {
        for (const auto& x : current->asArray()) {
          bool remove = false;
          for (const auto& e : transform.asArrayRemove().elements) remove = remove || x == e;
          if (!remove) out.push_back(x);
        }
      }
      return out;
    }
    default: return transform;
  }
}

// Replaces every transform in a value by its result (used where there is no prior value).
Value resolveAll(const Value& value, int64_t now) {
  if (value.isTransform()) return resolve(nullptr, value, now);
  if (value.isMap()) {
    ValueMap out;
    for (const auto& [k, v] : value.asMap()) {
      if (v.type() == ValueType::DeleteField) continue;
      out.emplace(k, resolveAll(v, now));
    }
    return out;
  }
  return value;
}

// Deep merge of `data` into `target`, resolving transforms against the values they replace.
void mergeInto(ValueMap& target, const ValueMap& data, int64_t now) {
  for (const auto& [key, value] : data) {
    auto it = target.find(key);
    if (value.type() == ValueType::DeleteField) {
      if (it != target.end()) target.erase(it);
    } else if (value.isTransform()) {
      target[key] = resolve(it == target.end() ? nullptr : &it->second, value, now);
    } else if (value.isMap() && !value.asMap().empty()) {
      if (it == target.end() || !it->second.isMap()) {
        target[key] = ValueMap{};
        it = target.find(key);
      }
      mergeInto(it->second.asMap(), value.asMap(), now);
    } else {
      target[key] = value;
    }
  }
}

}  // namespace

BackendStatus validateWriteData(const ValueMap& data, WriteKind kind) {
  for (const auto& [k, v] : data) {
    if (kind == WriteKind::Update) {
      auto path = FieldPath::parse(k);
      if (!path) return path.error();
      for (const auto& seg : path->segments()) {
        if (auto s = validateKey(seg); !s) return s;
      }
    } else if (auto s = validateKey(k); !s) {
      return s;
    }
    if (auto s = validateValue(v, kind, 1, false, true, k); !s) return s;
  }
  return BackendStatus::success();
}

BackendResult<ValueMap> applySet(const ValueMap& data, int64_t nowMicros) {
  if (auto s = validateWriteData(data, WriteKind::Set); !s) return s.error();
  return resolveAll(Value(data), nowMicros).asMap();
}

BackendResult<ValueMap> applyMerge(const ValueMap& existing, const ValueMap& data, int64_t nowMicros) {
  if (auto s = validateWriteData(data, WriteKind::Merge); !s) return s.error();
  ValueMap out = existing;
  mergeInto(out, data, nowMicros);
  return out;
}

BackendResult<ValueMap> applyUpdate(const ValueMap& existing, const FieldUpdates& updates, int64_t nowMicros) {
  if (updates.empty()) return invalid("An update needs at least one field");
  std::vector<FieldPath> paths;
  for (const auto& [k, v] : updates) {
    auto path = FieldPath::parse(k);
    if (!path) return path.error();
    if (path->isDocumentId()) return invalid("Cannot update the document id");
    for (const auto& p : paths) {
      if (p.isPrefixOf(*path) || path->isPrefixOf(p)) {
        return invalid("Update paths overlap: '" + p.toString() + "' and '" + path->toString() + "'");
      }
    }
    paths.push_back(*path);
    ValueMap one{{k, v}};
    if (auto s = validateWriteData(one, WriteKind::Update); !s) return s.error();
  }
  ValueMap out = existing;
  for (size_t i = 0; i < updates.size(); ++i) {
    const Value& v = updates[i].second;
    if (v.type() == ValueType::DeleteField) {
      removeField(out, paths[i]);
    } else if (v.isTransform()) {
      setField(out, paths[i], resolve(findField(out, paths[i]), v, nowMicros));
    } else {
      setField(out, paths[i], resolveAll(v, nowMicros));
    }
  }
  return out;
}

}  // namespace vt
