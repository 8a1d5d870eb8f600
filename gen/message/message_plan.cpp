#include "gen/message/message_plan.h"

#include <algorithm>
#include <memory>
#include <mutex>

#include "gen/message/map_field.h"

namespace vt::detail {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;

const FieldPlan* MessagePlan::findByName(std::string_view name) const {
  const std::string key(name);
  if (auto it = byJsonName.find(key); it != byJsonName.end()) return it->second;
  if (auto it = bySchemaName.find(key); it != bySchemaName.end()) return it->second;
  return nullptr;
}

const FieldPlan* MessagePlan::findByNumber(int number) const {
  auto it = byNumber.find(number);
  return it == byNumber.end() ? nullptr : it->second;
}

namespace {

struct Registry {
  std::mutex mutex;
  std::unordered_map<const Descriptor*, std::unique_ptr<MessagePlan>> plans;

  MessagePlan* getOrBuild(const Descriptor* d, std::vector<MessagePlan*>& built) {
    auto it = plans.find(d);
    if (it != plans.end()) return it->second.get();
    auto owned = std::make_unique<MessagePlan>();
    MessagePlan* plan = owned.get();
    plans.emplace(d, std::move(owned));
    built.push_back(plan);
    plan->descriptor = d;
    plan->isTimestamp = d->full_name() == "google.protobuf.Timestamp";
    plan->fields.reserve(d->field_count());
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      FieldPlan fp;
      fp.field = f;
      fp.number = f->number();
      fp.cppType = f->cpp_type();
      fp.repeated = f->is_repeated();
      fp.isMap = isMapField(f);
      fp.inOneof = f->containing_oneof() != nullptr;
      fp.jsonName = jsonNameOf(f->name());
      fp.namedKey = "\"" + fp.jsonName + "\":";
      fp.numberedKey = "\"" + std::to_string(fp.number) + "\":";
      plan->fields.push_back(std::move(fp));
    }
    std::sort(plan->fields.begin(), plan->fields.end(),
              [](const FieldPlan& a, const FieldPlan& b) { return a.number < b.number; });
    for (FieldPlan& fp : plan->fields) {
      if (fp.cppType == FieldDescriptor::CPPTYPE_MESSAGE) fp.message = getOrBuild(fp.field->message_type(), built);
    }
    for (const FieldPlan& fp : plan->fields) {
      plan->byJsonName.emplace(fp.jsonName, &fp);
      plan->bySchemaName.emplace(fp.field->name(), &fp);
      plan->byNumber.emplace(fp.number, &fp);
    }
    return plan;
  }
};

Registry& registry() {
  static Registry* r = new Registry;
  return *r;
}

}  // namespace

const MessagePlan& planFor(const Descriptor* descriptor) {
  // Each thread remembers the last root it asked for: walks start at the same
  // few root types again and again.
  thread_local const Descriptor* lastDescriptor = nullptr;
  thread_local const MessagePlan* lastPlan = nullptr;
  if (descriptor == lastDescriptor) return *lastPlan;

  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  std::vector<MessagePlan*> built;
  MessagePlan* plan = r.getOrBuild(descriptor, built);
  if (!built.empty()) {
    // reachesMap over the newly built plans (and the older ones they link to),
    // iterated to a fixed point because types refer to each other in cycles.
    for (MessagePlan* p : built) {
      for (const FieldPlan& fp : p->fields) {
        if (fp.isMap) p->reachesMap = true;
      }
    }
    bool changed = true;
    while (changed) {
      changed = false;
      for (MessagePlan* p : built) {
        if (p->reachesMap) continue;
        for (const FieldPlan& fp : p->fields) {
          if (fp.message != nullptr && fp.message->reachesMap) {
            p->reachesMap = true;
            changed = true;
            break;
          }
        }
      }
    }
  }
  lastDescriptor = descriptor;
  lastPlan = plan;
  return *plan;
}

}  // namespace vt::detail
