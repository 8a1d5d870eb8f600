#include "code_generation/collaboration/proto_diff.h"

#include <google/protobuf/message.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "code_generation/collaboration/list_items.h"
#include "code_generation/collaboration/type_facts.h"
#include "gen/message/equality.h"
#include "gen/message/map_field.h"
#include "gen/services/project_update_text.h"
#include "gen/services/proto_value_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using project_update::FieldUpdate;
using project_update::ProtoListUpdate;
using project_update::ProtoMapUpdate;
using project_update::ProtoUpdate;
using project_update::ProtoValue;
using project_update::ProtoValueUpdate;

ProtoUpdate entireValueUpdate(const Message& before, const Message& after) {
  ProtoUpdate u;
  before.SerializeToString(u.mutable_entire_value_update()->mutable_before()->mutable_serialized_proto());
  after.SerializeToString(u.mutable_entire_value_update()->mutable_after()->mutable_serialized_proto());
  return u;
}

const std::string& stringField(const Message& m, const char* name) {
  static const std::string empty;
  const FieldDescriptor* f = m.GetDescriptor()->FindFieldByName(name);
  if (f == nullptr || f->cpp_type() != FieldDescriptor::CPPTYPE_STRING || f->is_repeated()) return empty;
  std::string scratch;
  return m.GetReflection()->GetStringReference(m, f, &scratch);
}

bool isModifiedActionNode(const TypeFacts& facts, const Message& before, const Message& after) {
  if (!facts.isActionNode) return false;
  const auto* d = facts.descriptor;
  const Reflection* r = before.GetReflection();
  if (stringField(before, "key") != stringField(after, "key")) return true;
  const auto* oneof = d->FindOneofByName("action_type");
  if (oneof != nullptr && r->GetOneofFieldDescriptor(before, oneof) != r->GetOneofFieldDescriptor(after, oneof)) {
    return true;
  }
  const FieldDescriptor* followUp = d->FindFieldByName("follow_up_action");
  if (followUp == nullptr) return false;
  return stringField(r->GetMessage(before, followUp), "key") != stringField(r->GetMessage(after, followUp), "key");
}

std::string identifierPrimaryKey(const TypeFacts& facts, const Message& identifier) {
  const Reflection* r = identifier.GetReflection();
  std::string key = r->GetString(identifier, facts.identifierKey);
  return key.empty() ? r->GetString(identifier, facts.identifierName) : key;
}

bool hasDifferentIdentifier(const TypeFacts& facts, const Reflection* r, const Message& before, const Message& after) {
  const FieldDescriptor* f = facts.identifier;
  if (f == nullptr) return false;
  if (!r->HasField(before, f) || !r->HasField(after, f)) return false;
  return identifierPrimaryKey(facts, r->GetMessage(before, f)) != identifierPrimaryKey(facts, r->GetMessage(after, f));
}

bool hasDifferentEditMetadataKey(const TypeFacts& facts, const Reflection* r, const Message& before,
                                 const Message& after) {
  const FieldDescriptor* f = facts.editMetadata;
  if (f == nullptr || facts.exemptFromEditMetadataKey) return false;
  if (!r->HasField(before, f) || !r->HasField(after, f)) return false;
  const Message& b = r->GetMessage(before, f);
  const Message& a = r->GetMessage(after, f);
  const FieldDescriptor* key = facts.editMetadataKey;
  const Reflection* mr = b.GetReflection();
  if (!mr->HasField(b, key) || !mr->HasField(a, key)) return false;
  return mr->GetInt32(b, key) != mr->GetInt32(a, key);
}

bool floatEqual(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

bool singularScalarEqual(const Message& a, const Message& b, const FieldDescriptor* f) {
  const Reflection* r = a.GetReflection();
  switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32: return r->GetInt32(a, f) == r->GetInt32(b, f);
    case FieldDescriptor::CPPTYPE_INT64: return r->GetInt64(a, f) == r->GetInt64(b, f);
    case FieldDescriptor::CPPTYPE_UINT32: return r->GetUInt32(a, f) == r->GetUInt32(b, f);
    case FieldDescriptor::CPPTYPE_UINT64: return r->GetUInt64(a, f) == r->GetUInt64(b, f);
    case FieldDescriptor::CPPTYPE_DOUBLE: return floatEqual(r->GetDouble(a, f), r->GetDouble(b, f));
    case FieldDescriptor::CPPTYPE_FLOAT: return floatEqual(r->GetFloat(a, f), r->GetFloat(b, f));
    case FieldDescriptor::CPPTYPE_BOOL: return r->GetBool(a, f) == r->GetBool(b, f);
    case FieldDescriptor::CPPTYPE_ENUM: return r->GetEnumValue(a, f) == r->GetEnumValue(b, f);
    case FieldDescriptor::CPPTYPE_STRING: {
      std::string sa, sb;
      return r->GetStringReference(a, f, &sa) == r->GetStringReference(b, f, &sb);
    }
    case FieldDescriptor::CPPTYPE_MESSAGE: {
      const Message& ma = r->GetMessage(a, f);
      const Message& mb = r->GetMessage(b, f);
      return &ma == &mb || messagesEqual(ma, mb);
    }
  }
  return false;
}

// The change of one message into another as an optional nested update: none
// when nothing changed. Whole-value types compare first, since their diff
// never comes out empty.
ProtoUpdate diffMessages(const TypeFacts& facts, const Message& before, const Message& after);

// How deep the diff is below the message it was asked about, on this thread.
thread_local int nestingDepth = 0;
// Where subtrees are large and mostly unchanged (near the top, and in node
// trees), an equality walk rules a subtree out before the diff walks it;
// elsewhere the diff alone is cheaper.
constexpr int kEqualityCheckDepth = 2;

std::optional<ProtoUpdate> nestedUpdate(const TypeFacts& facts, const Message& before, const Message& after) {
  if (&before == &after) return std::nullopt;
  if (facts.wholeValue) {
    if (messagesEqual(before, after)) return std::nullopt;
  } else if ((nestingDepth < kEqualityCheckDepth || facts.isNode) && messagesEqual(before, after)) {
    return std::nullopt;
  }
  struct Deeper {
    Deeper() { ++nestingDepth; }
    ~Deeper() { --nestingDepth; }
  } deeper;
  ProtoUpdate u = diffMessages(facts, before, after);
  if (isEmpty(u)) return std::nullopt;
  return u;
}

bool isPresent(const Message& m, const FieldDescriptor* f) {
  const Reflection* r = m.GetReflection();
  return f->is_repeated() ? r->FieldSize(m, f) > 0 : r->HasField(m, f);
}

std::optional<FieldUpdate> computeFieldUpdate(const Message& before, const Message& after, const FieldFacts& ff) {
  const FieldDescriptor* f = ff.field;
  const bool b = isPresent(before, f);
  const bool a = isPresent(after, f);
  if (!b && !a) return std::nullopt;
  FieldUpdate fu;
  fu.set_tag_number(ff.number);
  if (!b) {
    *fu.mutable_value_update()->mutable_after() = serializeProtoField(after, f);
    return fu;
  }
  if (!a) {
    *fu.mutable_value_update()->mutable_before() = serializeProtoField(before, f);
    return fu;
  }
  if (ff.isMap) {
    ProtoMapUpdate mu = computeProtoMapUpdate(before, after, f);
    if (mu.updates_size() == 0) return std::nullopt;
    *fu.mutable_map_update() = std::move(mu);
    return fu;
  }
  if (ff.repeated) {
    ProtoListUpdate lu = computeProtoListUpdate(before, after, f);
    if (lu.reorders_size() == 0 && lu.updates_size() == 0 && lu.keyed_updates_size() == 0) return std::nullopt;
    *fu.mutable_list_update() = std::move(lu);
    return fu;
  }
  if (ff.isMessage) {
    const Reflection* r = before.GetReflection();
    auto nested = nestedUpdate(*ff.messageFacts(), r->GetMessage(before, f), r->GetMessage(after, f));
    if (!nested) return std::nullopt;
    *fu.mutable_field_update() = std::move(*nested);
    return fu;
  }
  if (singularScalarEqual(before, after, f)) return std::nullopt;
  *fu.mutable_value_update()->mutable_before() = serializeProtoField(before, f);
  *fu.mutable_value_update()->mutable_after() = serializeProtoField(after, f);
  return fu;
}

bool fieldUpdatesModifyNodeKeys(const TypeFacts& facts, const ProtoUpdate& update) {
  if (!facts.isNode) return false;
  for (const FieldUpdate& fu : update.field_updates()) {
    if (fu.tag_number() != 2 || !fu.has_list_update()) continue;
    for (const auto& item : fu.list_update().updates()) {
      if (!item.has_proto_update()) continue;
      for (const FieldUpdate& inner : item.proto_update().field_updates()) {
        if (inner.tag_number() == 1 && inner.has_value_update() &&
            inner.value_update().before().SerializeAsString() != inner.value_update().after().SerializeAsString()) {
          return true;
        }
      }
    }
  }
  return false;
}

// ---- Lists ----

using KeyList = std::vector<std::optional<std::string>>;

// The keys of a list whose items all have distinct, non-empty keys
// (without the edit-metadata fallback, which such items never need).
std::optional<KeyList> validKeys(const ListItems& items) {
  if (!items.isMessage()) return std::nullopt;
  KeyList keys;
  keys.reserve(items.size());
  std::unordered_set<std::string_view> seen;
  seen.reserve(items.size());
  for (int i = 0; i < items.size(); ++i) {
    auto key = getListItemPrimaryKey(items.message(i), false);
    if (!key || key->empty()) return std::nullopt;
    keys.push_back(std::move(key));
  }
  for (const auto& key : keys) {
    if (!seen.insert(*key).second) return std::nullopt;
  }
  return keys;
}

ProtoListUpdate::ItemUpdate createListItemUpdate(int index, const ListItems* before, int bi, const ListItems* after,
                                                 int ai) {
  ProtoListUpdate::ItemUpdate item;
  item.set_index(index);
  if (before != nullptr && after != nullptr && before->isMessage()) {
    auto kb = getListItemPrimaryKey(before->message(bi));
    auto ka = getListItemPrimaryKey(after->message(ai));
    if (kb && ka && !kb->empty() && *kb == *ka) item.set_primary_key(*kb);
  }
  if (before == nullptr) {
    *item.mutable_insertion()->mutable_after() = after->encode(ai);
  } else if (after == nullptr) {
    *item.mutable_deletion()->mutable_before() = before->encode(bi);
  } else if (before->isMessage()) {
    *item.mutable_proto_update() = computeProtoUpdate(before->message(bi), after->message(ai));
  } else {
    *item.mutable_value_update()->mutable_before() = before->encode(bi);
    *item.mutable_value_update()->mutable_after() = after->encode(ai);
  }
  return item;
}

ProtoListUpdate computeKeyedListUpdate(const TypeFacts& itemFacts, const ListItems& before, const ListItems& after,
                                       const KeyList& bk, const KeyList& ak) {
  ProtoListUpdate result;
  result.set_is_keyed_list_update(true);
  std::unordered_map<std::string, int> beforeIndex, afterIndex;
  for (int i = 0; i < before.size(); ++i) beforeIndex.emplace(*bk[i], i);
  for (int j = 0; j < after.size(); ++j) afterIndex.emplace(*ak[j], j);
  auto addEntry = [&](const std::string& key) {
    auto* e = result.add_keyed_updates();
    e->set_key(key);
    return e->mutable_value();
  };
  for (int j = 0; j < after.size(); ++j) {
    if (beforeIndex.count(*ak[j])) continue;
    auto* v = addEntry(*ak[j]);
    v->set_after_index(j);
    *v->mutable_update()->mutable_insertion()->mutable_after() = after.encode(j);
  }
  for (int i = 0; i < before.size(); ++i) {
    if (afterIndex.count(*bk[i])) continue;
    auto* v = addEntry(*bk[i]);
    v->set_before_index(i);
    *v->mutable_update()->mutable_deletion()->mutable_before() = before.encode(i);
  }
  std::vector<std::pair<int, int>> common;  // (before index, after index) in before order
  for (int i = 0; i < before.size(); ++i) {
    auto it = afterIndex.find(*bk[i]);
    if (it == afterIndex.end()) continue;
    const int j = it->second;
    common.emplace_back(i, j);
    auto nested = nestedUpdate(itemFacts, before.message(i), after.message(j));
    if (!nested) {
      if (i != j) {
        auto* r = result.add_reorders();
        r->set_before_index(i);
        r->set_after_index(j);
      }
      continue;
    }
    auto* v = addEntry(*bk[i]);
    v->set_before_index(i);
    v->set_after_index(j);
    *v->mutable_update()->mutable_proto_update() = std::move(*nested);
  }
  // The surviving keys keep their relative order when their after indexes ascend.
  for (size_t k = 1; k < common.size(); ++k) {
    if (common[k].second < common[k - 1].second) {
      result.set_has_pure_keyed_reorders(true);
      break;
    }
  }
  return result;
}

// Items grouped by value: buckets of equal items, in the order of their first item.
struct ValueGroups {
  struct Group {
    int first;  // index of the first item, for ordering
    std::list<int> indexes;
  };
  std::vector<Group> groups;
  std::unordered_multimap<std::size_t, int> byHash;  // hash -> group number

  // The group holding items equal to `items[i]`, or -1.
  int find(const ListItems& items, int i, const ListItems& groupItems) const {
    auto [lo, hi] = byHash.equal_range(items.hash(i));
    for (auto it = lo; it != hi; ++it) {
      if (groupItems.equal(groups[it->second].first, items, i)) return it->second;
    }
    return -1;
  }
  void add(const ListItems& items, int i) {
    int g = find(items, i, items);
    if (g < 0) {
      g = static_cast<int>(groups.size());
      groups.push_back({i, {}});
      byHash.emplace(items.hash(i), g);
    }
    groups[g].indexes.push_back(i);
  }
};

ProtoListUpdate computeSameLengthListUpdate(const ListItems& before, const ListItems& after) {
  ProtoListUpdate result;
  std::vector<int> changed;
  for (int i = 0; i < before.size(); ++i) {
    if (!before.equal(i, after, i)) changed.push_back(i);
  }
  if (changed.empty()) return result;
  ValueGroups bg, ag;
  for (int i : changed) bg.add(before, i);
  for (int i : changed) ag.add(after, i);
  std::vector<int> partner(bg.groups.size(), -1);
  bool permutation = bg.groups.size() == ag.groups.size();
  for (size_t g = 0; permutation && g < bg.groups.size(); ++g) {
    const int other = ag.find(before, bg.groups[g].first, after);
    if (other < 0 || ag.groups[other].indexes.size() != bg.groups[g].indexes.size()) permutation = false;
    partner[g] = other;
  }
  if (permutation) {
    for (size_t g = 0; g < bg.groups.size(); ++g) {
      auto bi = bg.groups[g].indexes.begin();
      auto ai = ag.groups[partner[g]].indexes.begin();
      for (; bi != bg.groups[g].indexes.end(); ++bi, ++ai) {
        auto* r = result.add_reorders();
        r->set_before_index(*bi);
        r->set_after_index(*ai);
      }
    }
    return result;
  }
  for (int i : changed) *result.add_updates() = createListItemUpdate(i, &before, i, &after, i);
  return result;
}

ProtoListUpdate computeUnevenLengthListUpdate(const ListItems& before, const ListItems& after) {
  ProtoListUpdate result;
  const bool grows = after.size() > before.size();
  const int n = std::max(before.size(), after.size());
  const int diff = std::abs(after.size() - before.size());
  std::vector<int> mismatches;
  int f = 0;
  for (int i = 0; i < n && f <= diff; ++i) {
    const int bi = grows ? i - f : i;
    const int ai = grows ? i : i - f;
    const bool match = bi < before.size() && ai < after.size() && before.equal(bi, after, ai);
    if (!match) {
      mismatches.push_back(i);
      ++f;
    }
  }
  if (f == diff) {
    for (int i : mismatches) {
      *result.add_updates() = grows ? createListItemUpdate(i, nullptr, 0, &after, i)
                                    : createListItemUpdate(i, &before, i, nullptr, 0);
    }
    result.set_only_additions_or_deletions(true);
    return result;
  }
  ValueGroups bg, ag;
  for (int i = 0; i < before.size(); ++i) bg.add(before, i);
  for (int j = 0; j < after.size(); ++j) ag.add(after, j);
  for (auto& group : bg.groups) {
    const int other = ag.find(before, group.first, after);
    if (other < 0) continue;
    auto& targets = ag.groups[other].indexes;
    const int t = group.indexes.front();
    auto match = std::find(targets.begin(), targets.end(), t);
    if (match == targets.end()) match = targets.begin();
    const int target = *match;
    group.indexes.pop_front();
    targets.erase(match);
    if (t != target) {
      auto* r = result.add_reorders();
      r->set_before_index(t);
      r->set_after_index(target);
    }
  }
  for (const auto& group : bg.groups) {
    for (int i : group.indexes) *result.add_updates() = createListItemUpdate(i, &before, i, nullptr, 0);
  }
  for (const auto& group : ag.groups) {
    for (int j : group.indexes) *result.add_updates() = createListItemUpdate(j, nullptr, 0, &after, j);
  }
  return result;
}

// Present-field lists, reused across calls on one thread.
struct FieldBuffers {
  std::vector<std::vector<const FieldDescriptor*>> free;
};
thread_local FieldBuffers fieldBuffers;

class PooledFields {
 public:
  PooledFields() {
    if (fieldBuffers.free.empty()) {
      fields_.reserve(16);
    } else {
      fields_ = std::move(fieldBuffers.free.back());
      fieldBuffers.free.pop_back();
      fields_.clear();
    }
  }
  ~PooledFields() { fieldBuffers.free.push_back(std::move(fields_)); }
  std::vector<const FieldDescriptor*>& operator*() { return fields_; }

 private:
  std::vector<const FieldDescriptor*> fields_;
};

ProtoUpdate diffMessages(const TypeFacts& facts, const Message& before, const Message& after) {
  const Reflection* r = facts.reflection != nullptr ? facts.reflection : before.GetReflection();
  if (!facts.fields.empty()) {
    if (facts.wholeValue || isModifiedActionNode(facts, before, after) ||
        hasDifferentIdentifier(facts, r, before, after) || hasDifferentEditMetadataKey(facts, r, before, after)) {
      return entireValueUpdate(before, after);
    }
  }
  ProtoUpdate result;
  if (&before == &after) return result;
  // Only fields present on one side or the other can differ.
  PooledFields presentBuffer, otherBuffer;
  auto& present = *presentBuffer;
  auto& other = *otherBuffer;
  r->ListFields(before, &present);
  r->ListFields(after, &other);
  if (present != other) {
    present.insert(present.end(), other.begin(), other.end());
    std::sort(present.begin(), present.end());
    present.erase(std::unique(present.begin(), present.end()), present.end());
  }
  // Declaration order, which differs from tag order in some types.
  std::sort(present.begin(), present.end(),
            [](const FieldDescriptor* a, const FieldDescriptor* b) { return a->index() < b->index(); });
  for (const FieldDescriptor* f : present) {
    if (f->is_extension()) continue;
    auto fu = computeFieldUpdate(before, after, facts.fields[f->index()]);
    if (fu) *result.add_field_updates() = std::move(*fu);
  }
  if (fieldUpdatesModifyNodeKeys(facts, result)) return entireValueUpdate(before, after);
  return result;
}

}  // namespace

std::optional<std::string> getListItemPrimaryKey(const Message& item, bool useEditMetadataKey) {
  const TypeFacts& facts = typeFactsOf(item.GetDescriptor());
  const Reflection* r = item.GetReflection();
  auto nonEmpty = [](std::string key) -> std::optional<std::string> {
    if (key.empty()) return std::nullopt;
    return key;
  };
  if (facts.isNode) return nonEmpty(r->GetString(item, facts.keyField));
  if (facts.identifier != nullptr) {
    if (!r->HasField(item, facts.identifier)) return std::nullopt;
    const Message& id = r->GetMessage(item, facts.identifier);
    return nonEmpty(id.GetReflection()->GetString(id, facts.identifierKey));
  }
  if (facts.parameterAtTag1 != nullptr) {
    const Message& parameter = r->GetMessage(item, facts.parameterAtTag1);
    const Message& id = parameter.GetReflection()->GetMessage(parameter, facts.parameterIdentifier);
    const FieldDescriptor* key = id.GetDescriptor()->FindFieldByName("key");
    return nonEmpty(id.GetReflection()->GetString(id, key));
  }
  if (!useEditMetadataKey || facts.editMetadata == nullptr) return std::nullopt;
  if (!r->HasField(item, facts.editMetadata)) return std::nullopt;
  const Message& em = r->GetMessage(item, facts.editMetadata);
  return std::to_string(em.GetReflection()->GetInt32(em, facts.editMetadataKey));
}

ProtoUpdate computeProtoUpdate(const Message& before, const Message& after) {
  return diffMessages(typeFactsOf(before.GetDescriptor()), before, after);
}

ProtoListUpdate computeProtoListUpdate(const Message& before, const Message& after, const FieldDescriptor* field) {
  const FieldFacts& ff = typeFactsOf(before.GetDescriptor()).fields[field->index()];
  ListItems b(before, ff), a(after, ff);
  if (b.size() > 0 || a.size() > 0) {
    auto bk = validKeys(b);
    if (bk) {
      auto ak = validKeys(a);
      if (ak) return computeKeyedListUpdate(*ff.messageFacts(), b, a, *bk, *ak);
    }
  }
  if (b.size() == a.size()) return computeSameLengthListUpdate(b, a);
  return computeUnevenLengthListUpdate(b, a);
}

ProtoMapUpdate computeProtoMapUpdate(const Message& before, const Message& after, const FieldDescriptor* field) {
  const FieldFacts& ff = typeFactsOf(before.GetDescriptor()).fields[field->index()];
  const Reflection* r = before.GetReflection();
  // Key -> entry; a key held twice counts with its last entry, at its first position.
  auto entriesOf = [&](const Message& m, std::vector<std::string>& order) {
    std::unordered_map<std::string, const Message*> byKey;
    const int n = r->FieldSize(m, field);
    for (int i = 0; i < n; ++i) {
      const Message& entry = r->GetRepeatedMessage(m, field, i);
      std::string key = mapEntryKeyText(entry);
      auto [it, inserted] = byKey.emplace(key, &entry);
      if (inserted) order.push_back(std::move(key));
      else it->second = &entry;
    }
    return byKey;
  };
  std::vector<std::string> beforeKeys, afterKeys;
  auto b = entriesOf(before, beforeKeys);
  auto a = entriesOf(after, afterKeys);
  for (const auto& key : afterKeys) {
    if (!b.count(key)) beforeKeys.push_back(key);
  }
  const FieldDescriptor* vf = ff.mapValue;
  ProtoMapUpdate result;
  for (const auto& key : beforeKeys) {
    auto bi = b.find(key);
    auto ai = a.find(key);
    project_update::ProtoMapUpdate::ElementUpdate element;
    if (bi == b.end()) {
      *element.mutable_insertion()->mutable_after() = serializeProtoField(*ai->second, vf);
    } else if (ai == a.end()) {
      *element.mutable_deletion()->mutable_before() = serializeProtoField(*bi->second, vf);
    } else if (vf->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
      const Reflection* er = bi->second->GetReflection();
      auto nested = nestedUpdate(*ff.messageFacts(), er->GetMessage(*bi->second, vf), er->GetMessage(*ai->second, vf));
      if (!nested) continue;
      *element.mutable_proto_update() = std::move(*nested);
    } else {
      if (singularScalarEqual(*bi->second, *ai->second, vf)) continue;
      *element.mutable_value_update()->mutable_before() = serializeProtoField(*bi->second, vf);
      *element.mutable_value_update()->mutable_after() = serializeProtoField(*ai->second, vf);
    }
    auto* e = result.add_updates();
    e->set_key(key);
    *e->mutable_value() = std::move(element);
  }
  return result;
}

}  // namespace vt
