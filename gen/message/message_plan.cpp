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

namespace {
using FieldBuffer = std::vector<const FieldDescriptor*>;

struct BufferPool {
  std::vector<std::unique_ptr<FieldBuffer>> free;
};
thread_local BufferPool bufferPool;
}  // namespace

PresentFields::PresentFields(const google::protobuf::Message& message)
    : PresentFields(message, message.GetReflection()) {}

PresentFields::PresentFields(const google::protobuf::Message& message, const google::protobuf::Reflection* reflection) {
  auto& pool = bufferPool.free;
  if (pool.empty()) {
    fields_ = new FieldBuffer;
  } else {
    fields_ = pool.back().release();
    pool.pop_back();
  }
  fields_->clear();
  reflection->ListFields(message, fields_);
  // Extensions have no plan; the schema declares none on its messages.
  std::erase_if(*fields_, [](const FieldDescriptor* f) { return f->is_extension(); });
}

PresentFields::~PresentFields() { bufferPool.free.emplace_back(fields_); }

const FieldPlan* MessagePlan::setMember(const google::protobuf::Message& message,
                                        const google::protobuf::OneofDescriptor* oneof) const {
  const FieldDescriptor* f = message.GetReflection()->GetOneofFieldDescriptor(message, oneof);
  return f == nullptr ? nullptr : byIndex[f->index()];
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
    const google::protobuf::Message* prototype =
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(d);
    plan->reflection = prototype ? prototype->GetReflection() : nullptr;
    plan->isTimestamp = d->full_name() == "google.protobuf.Timestamp";
    plan->fields.reserve(d->field_count());
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      FieldPlan fp;
      fp.field = f;
      fp.reflection = plan->reflection;
      fp.number = f->number();
      fp.cppType = f->cpp_type();
      fp.repeated = f->is_repeated();
      fp.isMap = isMapField(f);
      fp.inOneof = f->containing_oneof() != nullptr;
      fp.oneofIndex = fp.inOneof ? f->containing_oneof()->index() : -1;
      fp.jsonName = jsonNameOf(schemaNameOf(f));
      fp.namedKey = "\"" + fp.jsonName + "\":";
      fp.numberedKey = "\"" + std::to_string(fp.number) + "\":";
      plan->fields.push_back(std::move(fp));
    }
    std::sort(plan->fields.begin(), plan->fields.end(),
              [](const FieldPlan& a, const FieldPlan& b) { return a.number < b.number; });
    for (FieldPlan& fp : plan->fields) {
      if (fp.cppType == FieldDescriptor::CPPTYPE_MESSAGE) fp.message = getOrBuild(fp.field->message_type(), built);
    }
    plan->byIndex.resize(plan->fields.size());
    {
      // Rough costs in instructions, measured on the generated classes.
      int plainCount = 0;
      for (int i = 0; i < d->field_count(); ++i) plainCount += d->field(i)->containing_oneof() == nullptr;
      plan->testPresenceByField = plainCount * 40 + d->oneof_decl_count() * 60 < d->field_count() * 8 + 60;
    }
    for (const FieldPlan& fp : plan->fields) {
      if (fp.number >= MessagePlan::kDenseTags) continue;
      if (static_cast<int>(plan->byNumberDense.size()) <= fp.number) plan->byNumberDense.resize(fp.number + 1, nullptr);
      plan->byNumberDense[fp.number] = &fp;
    }
    for (int i = 0; i < d->oneof_decl_count(); ++i) plan->oneofs.push_back(d->oneof_decl(i));
    for (const FieldPlan& fp : plan->fields) {
      plan->byIndex[fp.field->index()] = &fp;
      if (!fp.inOneof) plan->plain.push_back(&fp);
      plan->byJsonName.emplace(fp.jsonName, &fp);
      plan->bySchemaName.emplace(schemaNameOf(fp.field), &fp);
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
  for (MessagePlan* p : built) {
    std::vector<bool> oneofLeads(p->oneofs.size(), false);
    for (const FieldPlan& fp : p->fields) {
      const bool leads = fp.isMap || (fp.message != nullptr && fp.message->reachesMap);
      if (!leads) continue;
      if (fp.inOneof) {
        oneofLeads[fp.oneofIndex] = true;
      } else {
        p->mapPaths.push_back(&fp);
      }
    }
    for (size_t i = 0; i < oneofLeads.size(); ++i) {
      if (oneofLeads[i]) p->mapPathOneofs.push_back(p->oneofs[i]);
    }
  }
  lastDescriptor = descriptor;
  lastPlan = plan;
  return *plan;
}

}  // namespace vt::detail

namespace vt::detail {

const MessagePlan* planOf(const google::protobuf::Message& message) {
  const MessagePlan& plan = planFor(message.GetDescriptor());
  return plan.reflection == message.GetReflection() ? &plan : nullptr;
}

std::unique_ptr<google::protobuf::Message> generatedCopy(const google::protobuf::Message& message) {
  const google::protobuf::Message* prototype =
      google::protobuf::MessageFactory::generated_factory()->GetPrototype(message.GetDescriptor());
  if (prototype == nullptr) return nullptr;
  std::unique_ptr<google::protobuf::Message> copy(prototype->New());
  copy->ParsePartialFromString(message.SerializePartialAsString());
  return copy;
}

}  // namespace vt::detail
