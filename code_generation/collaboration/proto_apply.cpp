#include "code_generation/collaboration/proto_apply.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "code_generation/collaboration/proto_diff.h"
#include "code_generation/collaboration/type_facts.h"
#include "gen/message/map_field.h"
#include "gen/message_parse.h"
#include "gen/services/proto_value_codec.h"
#include "gen/services/service_messages.h"

namespace vt {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::RepeatedPtrField;
using project_update::FieldUpdate;
using project_update::ProtoListUpdate;
using project_update::ProtoMapUpdate;
using project_update::ProtoUpdate;
using project_update::ProtoValue;

std::string where(const Message& m, const FieldDescriptor* f) {
  return m.GetDescriptor()->name() + "." + f->name();
}

// ---- Undo steps ----

struct SwapBack : ApplyJournal::Step {
  Message* target;
  std::unique_ptr<Message> saved;
  SwapBack(Message* t, std::unique_ptr<Message> s) : target(t), saved(std::move(s)) {}
  void undo() override { target->GetReflection()->Swap(target, saved.get()); }
};

// A singular scalar field back to its old value or to unset.
struct RestoreScalar : ApplyJournal::Step {
  Message* target;
  const FieldDescriptor* field;
  bool wasSet;
  ProtoValue old;
  RestoreScalar(Message* t, const FieldDescriptor* f)
      : target(t), field(f), wasSet(t->GetReflection()->HasField(*t, f)) {
    if (wasSet) old = serializeProtoField(*t, f);
  }
  void undo() override {
    if (wasSet) (void)deserializeProtoField(old, *target, field);
    else target->GetReflection()->ClearField(target, field);
  }
};

// A singular message field back to the message it held (kept alive here) or to unset.
struct RestoreMessage : ApplyJournal::Step {
  Message* target;
  const FieldDescriptor* field;
  Message* old;  // owned
  RestoreMessage(Message* t, const FieldDescriptor* f, Message* o) : target(t), field(f), old(o) {}
  ~RestoreMessage() override { delete old; }
  void undo() override {
    if (old != nullptr) target->GetReflection()->SetAllocatedMessage(target, old, field);
    else target->GetReflection()->ClearField(target, field);
    old = nullptr;
  }
};

// A repeated message field back to its former items, in their former order.
struct RestoreMessageList : ApplyJournal::Step {
  Message* target;
  const FieldDescriptor* field;
  std::vector<Message*> originals;  // owned by the list or, when removed, by `removed`
  std::vector<std::unique_ptr<Message>> removed;
  RestoreMessageList(Message* t, const FieldDescriptor* f) : target(t), field(f) {}
  void undo() override {
    const Reflection* r = target->GetReflection();
    std::unordered_set<Message*> keep(originals.begin(), originals.end());
    while (r->FieldSize(*target, field) > 0) {
      Message* item = r->ReleaseLast(target, field);
      if (!keep.count(item)) delete item;
    }
    for (auto& item : removed) item.release();
    removed.clear();
    for (Message* item : originals) r->AddAllocatedMessage(target, field, item);
  }
};

struct RestoreScalarList : ApplyJournal::Step {
  Message* target;
  const FieldDescriptor* field;
  ProtoValue old;
  RestoreScalarList(Message* t, const FieldDescriptor* f) : target(t), field(f), old(serializeProtoField(*t, f)) {}
  void undo() override {
    target->GetReflection()->ClearField(target, field);
    (void)deserializeProtoField(old, *target, field);
  }
};

// ---- Slots of a list being rebuilt ----

struct Slot {
  int orig = -1;                  // index in the current list, or -1
  std::unique_ptr<Message> fresh;  // a new message item
  std::optional<ProtoValue> value;  // a new scalar item
};

ServiceStatus applyToFresh(Message& m, const ProtoUpdate& u);

class Applier {
 public:
  explicit Applier(ApplyJournal& journal) : journal_(journal) {}

  ServiceStatus apply(Message& m, const ProtoUpdate& u);
  ServiceStatus applyList(Message& m, const ProtoListUpdate& u, const FieldFacts& ff);

 private:
  ServiceStatus applyField(Message& m, const FieldUpdate& fu, const FieldFacts& ff);
  ServiceStatus applyValue(Message& m, const project_update::ProtoValueUpdate& vu, const FieldFacts& ff);
  ServiceStatus applyMap(Message& m, const ProtoMapUpdate& u, const FieldFacts& ff);
  void displaceOneof(Message& m, const FieldDescriptor* f);

  ServiceResult<Slot> decodeItem(const Message& m, const FieldFacts& ff, const ProtoValue& v);
  ServiceStatus applyNested(Message& m, const FieldFacts& ff, Slot& slot, const ProtoUpdate& u);
  std::optional<std::string> slotKey(const Message& m, const FieldFacts& ff, const Slot& slot);
  ServiceStatus rebuild(Message& m, const FieldFacts& ff, std::vector<Slot>& order);

  ServiceStatus applyKeyed(Message& m, const ProtoListUpdate& u, const FieldFacts& ff);
  ServiceStatus applyInsertionsOrDeletions(Message& m, const ProtoListUpdate& u, const FieldFacts& ff);
  ServiceStatus applyByPrimaryKey(Message& m, const ProtoListUpdate& u, const FieldFacts& ff);
  ServiceStatus applyByIndex(Message& m, const ProtoListUpdate& u, const FieldFacts& ff);

  ApplyJournal& journal_;
};

// A message made by this update needs no undo: a rollback drops it whole.
ServiceStatus applyToFresh(Message& m, const ProtoUpdate& u) {
  ApplyJournal scratch;
  return Applier(scratch).apply(m, u);
}

ServiceStatus Applier::apply(Message& m, const ProtoUpdate& u) {
  if (u.has_entire_value_update()) {
    auto fresh = std::unique_ptr<Message>(m.New());
    const auto& vu = u.entire_value_update();
    if (vu.has_after()) {
      if (vu.after().value_case() != ProtoValue::kSerializedProto) {
        return ServiceStatus::failure("Replacement of " + m.GetDescriptor()->name() + " is not a message encoding");
      }
      if (!parseMessage(vu.after().serialized_proto(), *fresh)) {
        return ServiceStatus::failure("Replacement of " + m.GetDescriptor()->name() + " does not parse");
      }
    }
    m.GetReflection()->Swap(&m, fresh.get());
    journal_.add(std::make_unique<SwapBack>(&m, std::move(fresh)));
    return {};
  }
  const TypeFacts& facts = typeFactsOf(m.GetDescriptor());
  for (const FieldUpdate& fu : u.field_updates()) {
    const FieldFacts* ff = facts.byNumber(fu.tag_number());
    if (ff == nullptr) {
      return ServiceStatus::failure(m.GetDescriptor()->name() + " has no field " + std::to_string(fu.tag_number()));
    }
    if (ServiceStatus s = applyField(m, fu, *ff); !s) return s;
  }
  return {};
}

void Applier::displaceOneof(Message& m, const FieldDescriptor* f) {
  const auto* oneof = f->containing_oneof();
  if (oneof == nullptr) return;
  const Reflection* r = m.GetReflection();
  const FieldDescriptor* set = r->GetOneofFieldDescriptor(m, oneof);
  if (set == nullptr || set == f) return;
  if (set->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    journal_.add(std::make_unique<RestoreMessage>(&m, set, r->ReleaseMessage(&m, set)));
  } else {
    journal_.add(std::make_unique<RestoreScalar>(&m, set));
    r->ClearField(&m, set);
  }
}

ServiceStatus Applier::applyField(Message& m, const FieldUpdate& fu, const FieldFacts& ff) {
  const Reflection* r = m.GetReflection();
  switch (fu.update_case()) {
    case FieldUpdate::kMapUpdate:
      if (!ff.isMap) return ServiceStatus::failure(where(m, ff.field) + " is not a map");
      return applyMap(m, fu.map_update(), ff);
    case FieldUpdate::kListUpdate:
      if (!ff.repeated || ff.isMap) return ServiceStatus::failure(where(m, ff.field) + " is not a list");
      return applyList(m, fu.list_update(), ff);
    case FieldUpdate::kFieldUpdate: {
      if (ff.repeated || !ff.isMessage) return ServiceStatus::failure(where(m, ff.field) + " is not a message field");
      if (!r->HasField(m, ff.field)) {
        displaceOneof(m, ff.field);
        journal_.add(std::make_unique<RestoreMessage>(&m, ff.field, nullptr));
      }
      return apply(*r->MutableMessage(&m, ff.field), fu.field_update());
    }
    case FieldUpdate::kValueUpdate:
      return applyValue(m, fu.value_update(), ff);
    case FieldUpdate::UPDATE_NOT_SET:
      return {};
  }
  return {};
}

ServiceStatus Applier::applyValue(Message& m, const project_update::ProtoValueUpdate& vu, const FieldFacts& ff) {
  const Reflection* r = m.GetReflection();
  const FieldDescriptor* f = ff.field;
  if (ff.repeated) {
    // Items to keep: all of them when the update only adds (its `before` is
    // absent); none when it replaces or clears the list.
    std::vector<Slot> order;
    if (!vu.has_before() && vu.has_after()) {
      const int n = r->FieldSize(m, f);
      for (int i = 0; i < n; ++i) order.push_back(Slot{i, nullptr, std::nullopt});
    }
    if (vu.has_after()) {
      auto scratch = std::unique_ptr<Message>(m.New());
      if (ServiceStatus s = deserializeProtoField(vu.after(), *scratch, f); !s) return s;
      const int n = r->FieldSize(*scratch, f);
      if (ff.isMessage) {
        std::vector<Message*> released;
        while (r->FieldSize(*scratch, f) > 0) released.push_back(r->ReleaseLast(scratch.get(), f));
        std::reverse(released.begin(), released.end());
        if (ff.isMap) {
          // Each entry is put under its key: an existing key keeps its place.
          std::unordered_map<std::string, size_t> at;
          for (size_t k = 0; k < order.size(); ++k) {
            at[mapEntryKeyText(r->GetRepeatedMessage(m, f, order[k].orig))] = k;
          }
          for (Message* entry : released) {
            std::string key = mapEntryKeyText(*entry);
            auto it = at.find(key);
            if (it != at.end()) {
              order[it->second] = Slot{-1, std::unique_ptr<Message>(entry), std::nullopt};
            } else {
              at[key] = order.size();
              order.push_back(Slot{-1, std::unique_ptr<Message>(entry), std::nullopt});
            }
          }
        } else {
          for (Message* item : released) order.push_back(Slot{-1, std::unique_ptr<Message>(item), std::nullopt});
        }
      } else {
        for (int i = 0; i < n; ++i) order.push_back(Slot{-1, nullptr, serializeProtoElement(*scratch, f, i)});
      }
    }
    return rebuild(m, ff, order);
  }
  if (!vu.has_after()) {
    // A clear; a oneof member that another member displaced is already clear.
    if (!r->HasField(m, f)) return {};
    if (ff.isMessage) {
      journal_.add(std::make_unique<RestoreMessage>(&m, f, r->ReleaseMessage(&m, f)));
    } else {
      journal_.add(std::make_unique<RestoreScalar>(&m, f));
      r->ClearField(&m, f);
    }
    return {};
  }
  displaceOneof(m, f);
  if (ff.isMessage) {
    std::unique_ptr<Message> fresh;
    if (vu.has_after()) {
      auto slot = decodeItem(m, ff, vu.after());
      if (!slot) return ServiceStatus::failure(slot.error());
      fresh = std::move(slot.value().fresh);
    }
    Message* old = r->HasField(m, f) ? r->ReleaseMessage(&m, f) : nullptr;
    journal_.add(std::make_unique<RestoreMessage>(&m, f, old));
    if (fresh) r->SetAllocatedMessage(&m, fresh.release(), f);
    return {};
  }
  journal_.add(std::make_unique<RestoreScalar>(&m, f));
  return deserializeProtoField(vu.after(), m, f);
}

ServiceResult<Slot> Applier::decodeItem(const Message& m, const FieldFacts& ff, const ProtoValue& v) {
  if (!ff.isMessage) return Slot{-1, nullptr, v};
  if (v.value_case() != ProtoValue::kSerializedProto) {
    return ServiceResult<Slot>::failure("Value for " + where(m, ff.field) + " is not a message encoding");
  }
  const Message* prototype = m.GetReflection()->GetMessageFactory()->GetPrototype(ff.field->message_type());
  auto fresh = std::unique_ptr<Message>(prototype->New());
  if (!parseMessage(v.serialized_proto(), *fresh)) {
    return ServiceResult<Slot>::failure("Value for " + where(m, ff.field) + " does not parse");
  }
  return Slot{-1, std::move(fresh), std::nullopt};
}

ServiceStatus Applier::applyNested(Message& m, const FieldFacts& ff, Slot& slot, const ProtoUpdate& u) {
  if (!ff.isMessage) return ServiceStatus::failure(where(m, ff.field) + " holds no messages");
  if (slot.fresh) return applyToFresh(*slot.fresh, u);
  return apply(*m.GetReflection()->MutableRepeatedMessage(&m, ff.field, slot.orig), u);
}

std::optional<std::string> Applier::slotKey(const Message& m, const FieldFacts& ff, const Slot& slot) {
  if (!ff.isMessage) return std::nullopt;
  if (slot.fresh) return getListItemPrimaryKey(*slot.fresh);
  return getListItemPrimaryKey(m.GetReflection()->GetRepeatedMessage(m, ff.field, slot.orig));
}

ServiceStatus Applier::rebuild(Message& m, const FieldFacts& ff, std::vector<Slot>& order) {
  const Reflection* r = m.GetReflection();
  const FieldDescriptor* f = ff.field;
  const int n = r->FieldSize(m, f);
  std::vector<char> used(n, 0);
  for (const Slot& s : order) {
    if (s.fresh || s.value) continue;
    if (s.orig < 0 || s.orig >= n || used[s.orig]) {
      return ServiceStatus::failure("Item " + std::to_string(s.orig) + " of " + where(m, f) + " is placed twice or missing");
    }
    used[s.orig] = 1;
  }
  if (!ff.isMessage) {
    ProtoValue list;
    auto* values = list.mutable_list_value();
    for (Slot& s : order) *values->add_list_values() = s.value ? std::move(*s.value) : serializeProtoElement(m, f, s.orig);
    auto step = std::make_unique<RestoreScalarList>(&m, f);
    if (ServiceStatus st = deserializeProtoField(list, m, f); !st) return st;
    journal_.add(std::move(step));
    return {};
  }
  auto step = std::make_unique<RestoreMessageList>(&m, f);
  step->originals.resize(n);
  for (int i = n - 1; i >= 0; --i) step->originals[i] = r->ReleaseLast(&m, f);
  for (Slot& s : order) {
    r->AddAllocatedMessage(&m, f, s.fresh ? s.fresh.release() : step->originals[s.orig]);
  }
  for (int i = 0; i < n; ++i) {
    if (!used[i]) step->removed.emplace_back(step->originals[i]);
  }
  journal_.add(std::move(step));
  return {};
}

ServiceStatus indexError(const Message& m, const FieldDescriptor* f, int index) {
  return ServiceStatus::failure("Index " + std::to_string(index) + " is outside " + where(m, f));
}

ServiceStatus Applier::applyList(Message& m, const ProtoListUpdate& u, const FieldFacts& ff) {
  if (u.is_keyed_list_update()) return applyKeyed(m, u, ff);
  if (u.only_additions_or_deletions()) return applyInsertionsOrDeletions(m, u, ff);
  bool byKey = u.reorders_size() == 0;
  for (const auto& item : u.updates()) {
    if (!byKey) break;
    byKey = !item.primary_key().empty() && (item.has_proto_update() || item.has_value_update());
  }
  if (byKey) return applyByPrimaryKey(m, u, ff);
  return applyByIndex(m, u, ff);
}

ServiceStatus Applier::applyKeyed(Message& m, const ProtoListUpdate& u, const FieldFacts& ff) {
  if (!ff.isMessage) return ServiceStatus::failure(where(m, ff.field) + " holds no keyed items");
  const int n = m.GetReflection()->FieldSize(m, ff.field);
  struct Held {
    int index;
    Slot slot;
    bool alive = true;
  };
  std::vector<Held> held;  // in the order they were first held, which breaks ties
  std::unordered_map<std::string, size_t> byKey;
  held.reserve(n + u.keyed_updates_size());
  for (int i = 0; i < n; ++i) {
    auto key = getListItemPrimaryKey(m.GetReflection()->GetRepeatedMessage(m, ff.field, i));
    if (!key) return ServiceStatus::failure("Item " + std::to_string(i) + " of " + where(m, ff.field) + " has no key");
    // A key held twice: the first item answers to it, the others keep their place.
    byKey.emplace(*key, held.size());
    held.push_back(Held{i, Slot{i, nullptr, std::nullopt}});
  }
  for (const auto& reorder : u.reorders()) {
    if (reorder.before_index() < 0 || reorder.before_index() >= n) return indexError(m, ff.field, reorder.before_index());
    if (reorder.after_index() < 0) return indexError(m, ff.field, reorder.after_index());
    held[reorder.before_index()].index = reorder.after_index();
  }
  for (const auto& entry : u.keyed_updates()) {
    const auto& ku = entry.value();
    const int afterIndex = ku.has_after_index() ? ku.after_index() : 0;
    if (afterIndex < 0) return indexError(m, ff.field, afterIndex);
    auto it = byKey.find(entry.key());
    Held* current = it == byKey.end() || !held[it->second].alive ? nullptr : &held[it->second];
    auto put = [&](Slot slot) {
      if (current != nullptr) {
        current->index = afterIndex;
        current->slot = std::move(slot);
      } else {
        byKey[entry.key()] = held.size();
        held.push_back(Held{afterIndex, std::move(slot)});
      }
    };
    const auto& eu = ku.update();
    switch (eu.update_case()) {
      case ProtoMapUpdate::ElementUpdate::kInsertion:
      case ProtoMapUpdate::ElementUpdate::kValueUpdate: {
        const auto& value = eu.has_insertion() ? eu.insertion().after() : eu.value_update().after();
        auto slot = decodeItem(m, ff, value);
        if (!slot) return ServiceStatus::failure(slot.error());
        put(std::move(slot.value()));
        break;
      }
      case ProtoMapUpdate::ElementUpdate::kDeletion:
        if (current != nullptr) current->alive = false;
        break;
      case ProtoMapUpdate::ElementUpdate::kProtoUpdate:
        if (current == nullptr) {
          return ServiceStatus::failure("No item with key " + entry.key() + " in " + where(m, ff.field));
        }
        if (ServiceStatus s = applyNested(m, ff, current->slot, eu.proto_update()); !s) return s;
        current->index = afterIndex;
        break;
      case ProtoMapUpdate::ElementUpdate::UPDATE_NOT_SET:
        break;
    }
  }
  std::vector<size_t> alive;
  for (size_t k = 0; k < held.size(); ++k) {
    if (held[k].alive) alive.push_back(k);
  }
  std::stable_sort(alive.begin(), alive.end(), [&](size_t a, size_t b) { return held[a].index < held[b].index; });
  std::vector<Slot> order;
  order.reserve(alive.size());
  for (size_t k : alive) order.push_back(std::move(held[k].slot));
  return rebuild(m, ff, order);
}

ServiceStatus Applier::applyInsertionsOrDeletions(Message& m, const ProtoListUpdate& u, const FieldFacts& ff) {
  const int n = m.GetReflection()->FieldSize(m, ff.field);
  std::vector<Slot> order;
  order.reserve(n + u.updates_size());
  for (int i = 0; i < n; ++i) order.push_back(Slot{i, nullptr, std::nullopt});
  int i = 0;
  for (const auto& item : u.updates()) {
    const int count = i++;
    if (!item.has_deletion()) {
      if (!item.has_insertion()) return ServiceStatus::failure("Expected an insertion in " + where(m, ff.field));
      if (item.index() < 0 || item.index() > static_cast<int>(order.size())) return indexError(m, ff.field, item.index());
      auto slot = decodeItem(m, ff, item.insertion().after());
      if (!slot) return ServiceStatus::failure(slot.error());
      order.insert(order.begin() + item.index(), std::move(slot.value()));
      continue;
    }
    int position = -1;
    if (!item.primary_key().empty()) {
      for (size_t k = 0; k < order.size(); ++k) {
        if (slotKey(m, ff, order[k]) == item.primary_key()) {
          position = static_cast<int>(k);
          break;
        }
      }
    }
    if (position < 0) {
      position = item.index() - count;
      if (item.index() < 0 || position < 0 || position >= static_cast<int>(order.size())) {
        return indexError(m, ff.field, item.index());
      }
    }
    order.erase(order.begin() + position);
  }
  return rebuild(m, ff, order);
}

ServiceStatus Applier::applyByPrimaryKey(Message& m, const ProtoListUpdate& u, const FieldFacts& ff) {
  const int n = m.GetReflection()->FieldSize(m, ff.field);
  std::vector<Slot> order;
  order.reserve(n);
  for (int i = 0; i < n; ++i) order.push_back(Slot{i, nullptr, std::nullopt});
  bool replaced = false;
  for (const auto& item : u.updates()) {
    // The item at the recorded position answers first: a list may hold the key twice.
    int position = -1;
    if (item.index() >= 0 && item.index() < n && slotKey(m, ff, order[item.index()]) == item.primary_key()) {
      position = item.index();
    } else {
      for (int k = 0; k < n; ++k) {
        if (slotKey(m, ff, order[k]) == item.primary_key()) {
          position = k;
          break;
        }
      }
    }
    if (position < 0) continue;
    if (item.has_proto_update()) {
      if (ServiceStatus s = applyNested(m, ff, order[position], item.proto_update()); !s) return s;
    } else {
      auto slot = decodeItem(m, ff, item.value_update().after());
      if (!slot) return ServiceStatus::failure(slot.error());
      order[position] = std::move(slot.value());
      replaced = true;
    }
  }
  return replaced ? rebuild(m, ff, order) : ServiceStatus{};
}

ServiceStatus Applier::applyByIndex(Message& m, const ProtoListUpdate& u, const FieldFacts& ff) {
  const int n = m.GetReflection()->FieldSize(m, ff.field);
  std::vector<const ProtoListUpdate::ItemUpdate*> deletions, insertions, changes;
  for (const auto& item : u.updates()) {
    if (item.index() < 0) return indexError(m, ff.field, item.index());
    if (item.has_deletion()) deletions.push_back(&item);
    else if (item.has_insertion()) insertions.push_back(&item);
    else changes.push_back(&item);
  }
  std::vector<std::pair<int, int>> reorders;
  for (const auto& r : u.reorders()) {
    if (r.before_index() < 0 || r.before_index() >= n) return indexError(m, ff.field, r.before_index());
    if (r.after_index() < 0) return indexError(m, ff.field, r.after_index());
    reorders.emplace_back(r.before_index(), r.after_index());
  }
  if (!reorders.empty() && deletions.empty() && insertions.empty()) {
    std::vector<int> vacated, filled;
    std::unordered_set<int> befores, afters;
    for (auto [b, a] : reorders) befores.insert(b), afters.insert(a);
    for (auto [b, a] : reorders) {
      if (!afters.count(b) && std::find(vacated.begin(), vacated.end(), b) == vacated.end()) vacated.push_back(b);
    }
    for (auto [b, a] : reorders) {
      if (!befores.count(a) && std::find(filled.begin(), filled.end(), a) == filled.end()) filled.push_back(a);
    }
    if (!vacated.empty()) {
      if (filled.size() > vacated.size()) return ServiceStatus::failure("Reorders of " + where(m, ff.field) + " do not match");
      for (size_t k = 0; k < filled.size(); ++k) {
        if (filled[k] >= n) return indexError(m, ff.field, filled[k]);
        reorders.emplace_back(filled[k], vacated[k]);
      }
    }
  }
  // Index -> items there; items that meet at one index keep their arrival order.
  std::map<int, std::vector<Slot>> working;
  for (int i = 0; i < n; ++i) working[i].push_back(Slot{i, nullptr, std::nullopt});
  for (const auto* d : deletions) {
    auto it = working.find(d->index());
    if (it == working.end() || d->index() >= n) return indexError(m, ff.field, d->index());
    working.erase(it);
  }
  for (auto [b, a] : reorders) {
    auto it = working.find(b);
    if (it != working.end()) {
      auto& slots = it->second;
      slots.erase(std::remove_if(slots.begin(), slots.end(), [b = b](const Slot& s) { return s.orig == b; }), slots.end());
      if (slots.empty()) working.erase(it);
    }
  }
  for (auto [b, a] : reorders) working[a].push_back(Slot{b, nullptr, std::nullopt});
  for (const auto* c : changes) {
    if (c->has_proto_update()) {
      auto it = working.find(c->index());
      if (it == working.end()) return indexError(m, ff.field, c->index());
      if (ServiceStatus s = applyNested(m, ff, it->second.front(), c->proto_update()); !s) return s;
    } else if (c->has_value_update()) {
      auto slot = decodeItem(m, ff, c->value_update().after());
      if (!slot) return ServiceStatus::failure(slot.error());
      auto& slots = working[c->index()];
      if (slots.empty()) slots.push_back(std::move(slot.value()));
      else slots.front() = std::move(slot.value());
    }
  }
  for (const auto* ins : insertions) {
    auto slot = decodeItem(m, ff, ins->insertion().after());
    if (!slot) return ServiceStatus::failure(slot.error());
    working[ins->index()].push_back(std::move(slot.value()));
  }
  std::vector<Slot> order;
  for (auto& [index, slots] : working) {
    for (Slot& s : slots) order.push_back(std::move(s));
  }
  return rebuild(m, ff, order);
}

// Sets the key field of a new map entry from its text form.
ServiceStatus setEntryKey(Message& entry, const FieldDescriptor* keyField, const std::string& text) {
  const Reflection* r = entry.GetReflection();
  auto number = [&](auto& out) {
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size();
  };
  switch (keyField->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: r->SetString(&entry, keyField, text); return {};
    case FieldDescriptor::CPPTYPE_INT32: { int32_t v; if (number(v)) { r->SetInt32(&entry, keyField, v); return {}; } break; }
    case FieldDescriptor::CPPTYPE_INT64: { int64_t v; if (number(v)) { r->SetInt64(&entry, keyField, v); return {}; } break; }
    case FieldDescriptor::CPPTYPE_UINT32: { uint32_t v; if (number(v)) { r->SetUInt32(&entry, keyField, v); return {}; } break; }
    case FieldDescriptor::CPPTYPE_UINT64: { uint64_t v; if (number(v)) { r->SetUInt64(&entry, keyField, v); return {}; } break; }
    case FieldDescriptor::CPPTYPE_BOOL:
      if (text == "true" || text == "false") { r->SetBool(&entry, keyField, text == "true"); return {}; }
      break;
    default: break;
  }
  return ServiceStatus::failure("Map key " + text + " does not fit " + keyField->containing_type()->name());
}

ServiceStatus Applier::applyMap(Message& m, const ProtoMapUpdate& u, const FieldFacts& ff) {
  const Reflection* r = m.GetReflection();
  const FieldDescriptor* f = ff.field;
  const int n = r->FieldSize(m, f);
  std::vector<Slot> order;
  order.reserve(n + u.updates_size());
  std::unordered_map<std::string, size_t> at;  // key -> position in order (a key held twice collapses to its first)
  std::vector<char> dropped;
  for (int i = 0; i < n; ++i) {
    std::string key = mapEntryKeyText(r->GetRepeatedMessage(m, f, i));
    auto [it, inserted] = at.emplace(key, order.size());
    if (!inserted) {
      // The last value wins, at the first position.
      order[it->second] = Slot{i, nullptr, std::nullopt};
      continue;
    }
    order.push_back(Slot{i, nullptr, std::nullopt});
  }
  dropped.assign(order.size(), 0);
  bool structural = static_cast<int>(order.size()) != n;
  const Message* entryPrototype = r->GetMessageFactory()->GetPrototype(f->message_type());
  for (const auto& entry : u.updates()) {
    auto it = at.find(entry.key());
    const bool exists = it != at.end() && !dropped[it->second];
    const auto& eu = entry.value();
    switch (eu.update_case()) {
      case ProtoMapUpdate::ElementUpdate::kInsertion:
      case ProtoMapUpdate::ElementUpdate::kValueUpdate: {
        auto fresh = std::unique_ptr<Message>(entryPrototype->New());
        if (ServiceStatus s = setEntryKey(*fresh, ff.mapKey, entry.key()); !s) return s;
        const auto& value = eu.has_insertion() ? eu.insertion().after() : eu.value_update().after();
        if (ServiceStatus s = deserializeProtoField(value, *fresh, ff.mapValue); !s) return s;
        if (it != at.end()) {
          order[it->second] = Slot{-1, std::move(fresh), std::nullopt};
          dropped[it->second] = 0;
        } else {
          at[entry.key()] = order.size();
          order.push_back(Slot{-1, std::move(fresh), std::nullopt});
          dropped.push_back(0);
        }
        structural = true;
        break;
      }
      case ProtoMapUpdate::ElementUpdate::kDeletion:
        if (exists) {
          dropped[it->second] = 1;
          structural = true;
        }
        break;
      case ProtoMapUpdate::ElementUpdate::kProtoUpdate: {
        if (!exists) return ServiceStatus::failure("No entry " + entry.key() + " in " + where(m, f));
        if (ff.mapValue->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
          return ServiceStatus::failure(where(m, f) + " holds no messages");
        }
        Slot& slot = order[it->second];
        Message* e = slot.fresh ? slot.fresh.get() : r->MutableRepeatedMessage(&m, f, slot.orig);
        const Reflection* er = e->GetReflection();
        if (!er->HasField(*e, ff.mapValue) && !slot.fresh) {
          journal_.add(std::make_unique<RestoreMessage>(e, ff.mapValue, nullptr));
        }
        Message* value = er->MutableMessage(e, ff.mapValue);
        if (ServiceStatus s = slot.fresh ? applyToFresh(*value, eu.proto_update()) : apply(*value, eu.proto_update()); !s) {
          return s;
        }
        break;
      }
      case ProtoMapUpdate::ElementUpdate::UPDATE_NOT_SET:
        break;
    }
  }
  if (!structural) return {};
  std::vector<Slot> kept;
  kept.reserve(order.size());
  for (size_t k = 0; k < order.size(); ++k) {
    if (!dropped[k]) kept.push_back(std::move(order[k]));
  }
  return rebuild(m, ff, kept);
}

struct RestoreFieldCopy : ApplyJournal::Step {
  Message* target;
  const FieldDescriptor* field;
  std::unique_ptr<Message> copy;  // null when the field was unset
  void undo() override {
    if (copy) target->GetReflection()->MutableMessage(target, field)->CopyFrom(*copy);
    else target->GetReflection()->ClearField(target, field);
  }
};

}  // namespace

void recordFieldState(ApplyJournal& journal, Message& message, const FieldDescriptor* field) {
  auto step = std::make_unique<RestoreFieldCopy>();
  step->target = &message;
  step->field = field;
  const Reflection* r = message.GetReflection();
  if (r->HasField(message, field)) {
    step->copy.reset(r->GetMessage(message, field).New());
    step->copy->CopyFrom(r->GetMessage(message, field));
  }
  journal.add(std::move(step));
}

ServiceStatus applyProtoUpdate(Message& message, const ProtoUpdate& update, ApplyJournal* journal) {
  ApplyJournal local;
  ApplyJournal& j = journal != nullptr ? *journal : local;
  const size_t mark = j.mark();
  ServiceStatus s = Applier(j).apply(message, update);
  if (!s) j.rollbackTo(mark);
  return s;
}

ServiceStatus applyProtoListUpdate(Message& message, const ProtoListUpdate& update, const FieldDescriptor* field,
                            ApplyJournal* journal) {
  const FieldFacts* ff = typeFactsOf(message.GetDescriptor()).byNumber(field->number());
  if (ff == nullptr || ff->field != field || !field->is_repeated()) {
    return ServiceStatus::failure("Field " + field->name() + " is not a list of " + message.GetDescriptor()->name());
  }
  ApplyJournal local;
  ApplyJournal& j = journal != nullptr ? *journal : local;
  const size_t mark = j.mark();
  ServiceStatus s = Applier(j).applyList(message, update, *ff);
  if (!s) j.rollbackTo(mark);
  return s;
}

}  // namespace vt
