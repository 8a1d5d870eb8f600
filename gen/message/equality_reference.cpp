// The plan-driven equality and hash over reflection that the generated walks
// replaced, kept as the reference the walks are tested against.
#include "gen/message/equality_reference.h"

#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "gen/message/message_plan.h"
#include "gen/message/walk_support.h"

namespace vt::reference {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using detail::FieldPlan;
using detail::MessagePlan;

namespace {

bool doublesEqual(double a, double b) { return walk::same(a, b); }

bool unknownFieldsEqual(const Message& a, const Message& b, const Reflection* r) {
  const auto& ua = r->GetUnknownFields(a);
  const auto& ub = r->GetUnknownFields(b);
  if (ua.empty() && ub.empty()) return true;
  std::string sa, sb;
  ua.SerializeToString(&sa);
  ub.SerializeToString(&sb);
  return sa == sb;
}

bool messageEq(const Message& a, const Message& b, const MessagePlan& plan);
bool singularEq(const Message& a, const Message& b, const FieldPlan& fp);

// The key of a map entry as a view: the stored text for string keys, else
// rendered into `scratch`.
std::string_view entryKey(const Message& entry, const FieldDescriptor* key, std::string& scratch,
                          const Reflection* r) {
  switch (key->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING:
      return r->GetStringReference(entry, key, &scratch);
    case FieldDescriptor::CPPTYPE_INT32:
      scratch = std::to_string(r->GetInt32(entry, key));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      scratch = std::to_string(r->GetInt64(entry, key));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      scratch = std::to_string(r->GetUInt32(entry, key));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      scratch = std::to_string(r->GetUInt64(entry, key));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      scratch = r->GetBool(entry, key) ? "true" : "false";
      break;
    default:
      scratch.clear();
  }
  return scratch;
}

// Entries of a map field as a map: key text to the entry read last under it,
// in order of first appearance.
struct ResolvedMap {
  std::vector<std::string> keys;
  std::unordered_map<std::string_view, const Message*> byKey;
};

void resolve(const Message& m, const FieldPlan& fp, ResolvedMap& out) {
  const FieldDescriptor* field = fp.field;
  const Reflection* r = fp.reflection;
  const int n = r->FieldSize(m, field);
  const FieldDescriptor* key = field->message_type()->field(0);
  out.keys.resize(n);
  out.byKey.reserve(n);
  for (int i = 0; i < n; ++i) {
    const Message& entry = r->GetRepeatedMessage(m, field, i);
    std::string scratch;
    out.keys[i] = std::string(entryKey(entry, key, scratch, fp.message->reflection));
  }
  for (int i = 0; i < n; ++i) out.byKey[out.keys[i]] = &r->GetRepeatedMessage(m, field, i);
}

// Map entries: the key, and the value whether or not it was set (a map
// value has no presence: an entry written without one holds the default).
bool entryEq(const Message& a, const Message& b, const MessagePlan& entryPlan) {
  if (&a == &b) return true;
  const FieldPlan& key = entryPlan.fields[0];
  const FieldPlan& value = entryPlan.fields[1];
  return singularEq(a, b, key) && singularEq(a, b, value) && unknownFieldsEqual(a, b, entryPlan.reflection);
}

bool mapsEqual(const Message& a, const Message& b, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const int na = r->FieldSize(a, fp.field);
  const int nb = r->FieldSize(b, fp.field);
  if (na == nb) {
    bool same = true;
    for (int i = 0; i < na && same; ++i) {
      same = entryEq(r->GetRepeatedMessage(a, fp.field, i), r->GetRepeatedMessage(b, fp.field, i), *fp.message);
    }
    if (same) return true;
  }
  ResolvedMap ma, mb;
  resolve(a, fp, ma);
  resolve(b, fp, mb);
  if (ma.byKey.size() != mb.byKey.size()) return false;
  for (const auto& [key, entry] : ma.byKey) {
    auto it = mb.byKey.find(key);
    if (it == mb.byKey.end() || !entryEq(*entry, *it->second, *fp.message)) return false;
  }
  return true;
}

bool repeatedEq(const Message& a, const Message& b, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* f = fp.field;
  const int n = r->FieldSize(a, f);
  if (n != r->FieldSize(b, f)) return false;
  switch (fp.cppType) {
    case FieldDescriptor::CPPTYPE_INT32:
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedInt32(a, f, i) != r->GetRepeatedInt32(b, f, i)) return false;
      return true;
    case FieldDescriptor::CPPTYPE_INT64:
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedInt64(a, f, i) != r->GetRepeatedInt64(b, f, i)) return false;
      return true;
    case FieldDescriptor::CPPTYPE_UINT32:
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedUInt32(a, f, i) != r->GetRepeatedUInt32(b, f, i)) return false;
      return true;
    case FieldDescriptor::CPPTYPE_UINT64:
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedUInt64(a, f, i) != r->GetRepeatedUInt64(b, f, i)) return false;
      return true;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      for (int i = 0; i < n; ++i)
        if (!doublesEqual(r->GetRepeatedDouble(a, f, i), r->GetRepeatedDouble(b, f, i))) return false;
      return true;
    case FieldDescriptor::CPPTYPE_FLOAT:
      for (int i = 0; i < n; ++i)
        if (!doublesEqual(r->GetRepeatedFloat(a, f, i), r->GetRepeatedFloat(b, f, i))) return false;
      return true;
    case FieldDescriptor::CPPTYPE_BOOL:
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedBool(a, f, i) != r->GetRepeatedBool(b, f, i)) return false;
      return true;
    case FieldDescriptor::CPPTYPE_ENUM:
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedEnumValue(a, f, i) != r->GetRepeatedEnumValue(b, f, i)) return false;
      return true;
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string sa, sb;
      for (int i = 0; i < n; ++i)
        if (r->GetRepeatedStringReference(a, f, i, &sa) != r->GetRepeatedStringReference(b, f, i, &sb)) return false;
      return true;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      for (int i = 0; i < n; ++i)
        if (!messageEq(r->GetRepeatedMessage(a, f, i), r->GetRepeatedMessage(b, f, i), *fp.message)) return false;
      return true;
  }
  return false;
}

bool singularEq(const Message& a, const Message& b, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* f = fp.field;
  switch (fp.cppType) {
    case FieldDescriptor::CPPTYPE_INT32:
      return r->GetInt32(a, f) == r->GetInt32(b, f);
    case FieldDescriptor::CPPTYPE_INT64:
      return r->GetInt64(a, f) == r->GetInt64(b, f);
    case FieldDescriptor::CPPTYPE_UINT32:
      return r->GetUInt32(a, f) == r->GetUInt32(b, f);
    case FieldDescriptor::CPPTYPE_UINT64:
      return r->GetUInt64(a, f) == r->GetUInt64(b, f);
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return doublesEqual(r->GetDouble(a, f), r->GetDouble(b, f));
    case FieldDescriptor::CPPTYPE_FLOAT:
      return doublesEqual(r->GetFloat(a, f), r->GetFloat(b, f));
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->GetBool(a, f) == r->GetBool(b, f);
    case FieldDescriptor::CPPTYPE_ENUM:
      return r->GetEnumValue(a, f) == r->GetEnumValue(b, f);
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string sa, sb;
      return r->GetStringReference(a, f, &sa) == r->GetStringReference(b, f, &sb);
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return messageEq(r->GetMessage(a, f), r->GetMessage(b, f), *fp.message);
  }
  return false;
}

bool messageEqByField(const Message& a, const Message& b, const MessagePlan& plan) {
  const Reflection* r = plan.reflection;
  for (const FieldPlan* fp : plan.plain) {
    if (fp->repeated) {
      if (fp->isMap ? !mapsEqual(a, b, *fp) : !repeatedEq(a, b, *fp)) return false;
      continue;
    }
    const bool ha = r->HasField(a, fp->field);
    if (ha != r->HasField(b, fp->field)) return false;
    if (ha && !singularEq(a, b, *fp)) return false;
  }
  for (const auto* oneof : plan.oneofs) {
    const FieldDescriptor* fa = r->GetOneofFieldDescriptor(a, oneof);
    if (fa != r->GetOneofFieldDescriptor(b, oneof)) return false;
    if (fa != nullptr && !singularEq(a, b, *plan.byIndex[fa->index()])) return false;
  }
  return unknownFieldsEqual(a, b, r);
}

bool messageEq(const Message& a, const Message& b, const MessagePlan& plan) {
  if (&a == &b) return true;
  if (plan.testPresenceByField) return messageEqByField(a, b, plan);
  detail::PresentFields fa(a, plan.reflection);
  detail::PresentFields fb(b, plan.reflection);
  if (fa.size() != fb.size()) return false;
  for (size_t i = 0; i < fa.size(); ++i) {
    if (fa[i] != fb[i]) return false;
  }
  for (const FieldDescriptor* f : fa) {
    const FieldPlan& fp = *plan.byIndex[f->index()];
    if (fp.repeated) {
      if (fp.isMap ? !mapsEqual(a, b, fp) : !repeatedEq(a, b, fp)) return false;
    } else if (!singularEq(a, b, fp)) {
      return false;
    }
  }
  return unknownFieldsEqual(a, b, plan.reflection);
}

// ---- Hash ----

// Mixing and the double rules are shared with the walks: the hashes come out the same.
using walk::finalize;
using walk::mix;
inline uint64_t hashDouble(double d) { return walk::hashOf(d); }

inline uint64_t hashString(std::string_view s) { return std::hash<std::string_view>{}(s); }

uint64_t messageHashOf(const Message& m, const MessagePlan& plan);
uint64_t singularHash(const Message& m, const FieldPlan& fp);

// Consistent with entryEq: key and value, presence of the value ignored.
uint64_t entryHash(const Message& entry, const MessagePlan& entryPlan) {
  uint64_t h = mix(singularHash(entry, entryPlan.fields[0]), singularHash(entry, entryPlan.fields[1]));
  const auto& unknown = entryPlan.reflection->GetUnknownFields(entry);
  if (!unknown.empty()) {
    std::string bytes;
    unknown.SerializeToString(&bytes);
    h = mix(h, hashString(bytes));
  }
  return h;
}

uint64_t singularHash(const Message& m, const FieldPlan& fp) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* f = fp.field;
  switch (fp.cppType) {
    case FieldDescriptor::CPPTYPE_INT32:
      return static_cast<uint64_t>(r->GetInt32(m, f));
    case FieldDescriptor::CPPTYPE_INT64:
      return static_cast<uint64_t>(r->GetInt64(m, f));
    case FieldDescriptor::CPPTYPE_UINT32:
      return r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT64:
      return r->GetUInt64(m, f);
    case FieldDescriptor::CPPTYPE_DOUBLE:
      return hashDouble(r->GetDouble(m, f));
    case FieldDescriptor::CPPTYPE_FLOAT:
      return hashDouble(r->GetFloat(m, f));
    case FieldDescriptor::CPPTYPE_BOOL:
      return r->GetBool(m, f) ? 1 : 2;
    case FieldDescriptor::CPPTYPE_ENUM:
      return static_cast<uint64_t>(r->GetEnumValue(m, f));
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      return hashString(r->GetStringReference(m, f, &scratch));
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      return messageHashOf(r->GetMessage(m, f), *fp.message);
  }
  return 0;
}

uint64_t repeatedHash(const Message& m, const FieldPlan& fp, int n) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* f = fp.field;
  uint64_t h = static_cast<uint64_t>(n);
  switch (fp.cppType) {
    case FieldDescriptor::CPPTYPE_INT32:
      for (int i = 0; i < n; ++i) h = mix(h, static_cast<uint64_t>(r->GetRepeatedInt32(m, f, i)));
      break;
    case FieldDescriptor::CPPTYPE_INT64:
      for (int i = 0; i < n; ++i) h = mix(h, static_cast<uint64_t>(r->GetRepeatedInt64(m, f, i)));
      break;
    case FieldDescriptor::CPPTYPE_UINT32:
      for (int i = 0; i < n; ++i) h = mix(h, r->GetRepeatedUInt32(m, f, i));
      break;
    case FieldDescriptor::CPPTYPE_UINT64:
      for (int i = 0; i < n; ++i) h = mix(h, r->GetRepeatedUInt64(m, f, i));
      break;
    case FieldDescriptor::CPPTYPE_DOUBLE:
      for (int i = 0; i < n; ++i) h = mix(h, hashDouble(r->GetRepeatedDouble(m, f, i)));
      break;
    case FieldDescriptor::CPPTYPE_FLOAT:
      for (int i = 0; i < n; ++i) h = mix(h, hashDouble(r->GetRepeatedFloat(m, f, i)));
      break;
    case FieldDescriptor::CPPTYPE_BOOL:
      for (int i = 0; i < n; ++i) h = mix(h, r->GetRepeatedBool(m, f, i) ? 1 : 2);
      break;
    case FieldDescriptor::CPPTYPE_ENUM:
      for (int i = 0; i < n; ++i) h = mix(h, static_cast<uint64_t>(r->GetRepeatedEnumValue(m, f, i)));
      break;
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string scratch;
      for (int i = 0; i < n; ++i) h = mix(h, hashString(r->GetRepeatedStringReference(m, f, i, &scratch)));
      break;
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
      for (int i = 0; i < n; ++i) h = mix(h, messageHashOf(r->GetRepeatedMessage(m, f, i), *fp.message));
      break;
  }
  return h;
}

// Order-independent: the sum of the entries' hashes, duplicates resolved.
uint64_t mapHash(const Message& m, const FieldPlan& fp, int n) {
  const Reflection* r = fp.reflection;
  const FieldDescriptor* key = fp.field->message_type()->field(0);
  std::vector<std::string> scratch(n);
  std::vector<std::string_view> keys(n);
  for (int i = 0; i < n; ++i) keys[i] = entryKey(r->GetRepeatedMessage(m, fp.field, i), key, scratch[i], fp.message->reflection);
  bool duplicates = false;
  if (n <= 16) {
    for (int i = 0; i < n && !duplicates; ++i)
      for (int j = i + 1; j < n && !duplicates; ++j) duplicates = keys[i] == keys[j];
  } else {
    std::unordered_set<std::string_view> seen(keys.begin(), keys.end());
    duplicates = seen.size() != keys.size();
  }
  uint64_t sum = 0;
  uint64_t count = 0;
  if (!duplicates) {
    for (int i = 0; i < n; ++i) sum += finalize(entryHash(r->GetRepeatedMessage(m, fp.field, i), *fp.message));
    count = static_cast<uint64_t>(n);
  } else {
    std::unordered_map<std::string_view, int> last;
    for (int i = 0; i < n; ++i) last[keys[i]] = i;
    for (const auto& [k, i] : last) sum += finalize(entryHash(r->GetRepeatedMessage(m, fp.field, i), *fp.message));
    count = last.size();
  }
  return mix(count, sum);
}

uint64_t messageHashOf(const Message& m, const MessagePlan& plan) {
  const Reflection* r = plan.reflection;
  uint64_t h = 0xcbf29ce484222325ULL;
  // Fields in ascending tag order whichever way presence is found, so that
  // equal messages mix the same values in the same order.
  auto add = [&](const FieldPlan& fp) {
    h = mix(h, static_cast<uint64_t>(fp.number));
    if (fp.repeated) {
      const int n = r->FieldSize(m, fp.field);
      h = mix(h, fp.isMap ? mapHash(m, fp, n) : repeatedHash(m, fp, n));
    } else {
      h = mix(h, singularHash(m, fp));
    }
  };
  if (plan.testPresenceByField) {
    // Plain fields are few here: one pass in tag order, oneof members taken
    // when their oneof's set member is reached.
    const FieldDescriptor* set[8];
    const size_t oneofs = std::min<size_t>(plan.oneofs.size(), 8);
    for (size_t i = 0; i < oneofs; ++i) set[i] = r->GetOneofFieldDescriptor(m, plan.oneofs[i]);
    for (const FieldPlan& fp : plan.fields) {
      if (fp.inOneof) {
        const FieldDescriptor* s = static_cast<size_t>(fp.oneofIndex) < oneofs
                                       ? set[fp.oneofIndex]
                                       : r->GetOneofFieldDescriptor(m, plan.oneofs[fp.oneofIndex]);
        if (s == fp.field) add(fp);
      } else if (fp.repeated ? r->FieldSize(m, fp.field) > 0 : r->HasField(m, fp.field)) {
        add(fp);
      }
    }
  } else {
    for (const FieldDescriptor* f : detail::PresentFields(m, r)) add(*plan.byIndex[f->index()]);
  }
  const auto& unknown = r->GetUnknownFields(m);
  if (!unknown.empty()) {
    std::string bytes;
    unknown.SerializeToString(&bytes);
    h = mix(h, hashString(bytes));
  }
  return h;
}

}  // namespace

bool messagesEqual(const Message& a, const Message& b) {
  if (a.GetDescriptor() != b.GetDescriptor()) return false;
  const MessagePlan* plan = detail::planOf(a);
  if (plan == nullptr || detail::planOf(b) == nullptr) {
    auto ga = detail::generatedCopy(a);
    auto gb = detail::generatedCopy(b);
    return ga && gb && messagesEqual(*ga, *gb);
  }
  return messageEq(a, b, *plan);
}

std::size_t messageHash(const Message& message) {
  const MessagePlan* plan = detail::planOf(message);
  if (plan == nullptr) {
    auto copy = detail::generatedCopy(message);
    return copy ? messageHash(*copy) : 0;
  }
  return static_cast<std::size_t>(finalize(messageHashOf(message, *plan)));
}

}  // namespace vt::reference
