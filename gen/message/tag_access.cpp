#include "gen/message/tag_access.h"

#include <google/protobuf/message.h>

#include "gen/message/descriptor_index.h"
#include "gen/message/field_io.h"
#include "gen/message/map_field.h"
#include "gen/message/message_plan.h"
#include "gen/message/ordered_map.h"

namespace vt {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// ---- By tag ----

Result<FieldValue> getFieldByTag(const Message& message, int tag) {
  auto f = detail::fieldByTag(*message.GetDescriptor(), tag);
  if (!f.ok()) return f.error();
  return detail::readField(message, *f);
}

Result<FieldValue> getFieldIfPresentByTag(const Message& message, int tag) {
  auto f = detail::fieldByTag(*message.GetDescriptor(), tag);
  if (!f.ok()) return f.error();
  if (!detail::fieldPresent(message, *f)) return FieldValue();
  return detail::readField(message, *f);
}

Result<bool> hasFieldByTag(const Message& message, int tag) {
  auto f = detail::fieldByTag(*message.GetDescriptor(), tag);
  if (!f.ok()) return f.error();
  return detail::fieldPresent(message, *f);
}

Status setFieldByTag(Message& message, int tag, const FieldValue& value) {
  auto f = detail::fieldByTag(*message.GetDescriptor(), tag);
  if (!f.ok()) return f.error();
  if (value.isNone()) {
    message.GetReflection()->ClearField(&message, *f);
    return {};
  }
  if ((*f)->is_repeated()) {
    return MessageError{MessageErrorCode::WrongType,
                        "a repeated field is not assigned whole: " + (*f)->full_name() +
                            " (setFieldByTagPath replaces its elements)",
                        ""};
  }
  if (Status s = detail::checkFieldValue(*f, value); !s.ok()) return s;
  detail::writeField(message, *f, value);
  return {};
}

Status clearFieldByTag(Message& message, int tag) {
  auto f = detail::fieldByTag(*message.GetDescriptor(), tag);
  if (!f.ok()) return f.error();
  message.GetReflection()->ClearField(&message, *f);
  return {};
}

// ---- By tag path ----

TagPath tagPathOf(const std::vector<int>& tags) {
  TagPath path;
  path.reserve(tags.size());
  for (int t : tags) path.emplace_back(t);
  return path;
}

namespace {

MessageError emptyPathError() { return MessageError{MessageErrorCode::EmptyPath, "the tag path has no steps", ""}; }

// The message a step leads into, or null when the path cannot go on there.
enum class Walk { Read, Ensure, ExistingOnly };

Result<Message*> stepInto(Message& current, const FieldTagInfo& step, Walk mode) {
  auto f = detail::fieldByTag(*current.GetDescriptor(), step.tag);
  if (!f.ok()) return f.error();
  const FieldDescriptor* field = *f;
  const Reflection* r = current.GetReflection();
  if (!field->is_repeated() && field->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
    if (mode == Walk::Ensure) return r->MutableMessage(&current, field);
    if (mode == Walk::ExistingOnly && !r->HasField(current, field)) return static_cast<Message*>(nullptr);
    // Read only: an unset field reads as its empty default, never written through.
    return const_cast<Message*>(&r->GetMessage(current, field));
  }
  if (step.key.empty() || !isMapField(field)) return static_cast<Message*>(nullptr);
  const FieldDescriptor* value = field->message_type()->field(1);
  if (value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) return static_cast<Message*>(nullptr);
  OrderedMapView view = *OrderedMapView::of(current, field);
  const int i = view.indexOf(step.key);
  if (i < 0) return static_cast<Message*>(nullptr);
  if (mode == Walk::Read) {
    const Message& entry = view.entryAt(i);
    return const_cast<Message*>(&entry.GetReflection()->GetMessage(entry, value));
  }
  Message& entry = view.mutableEntryAt(i);
  if (mode == Walk::ExistingOnly && !entry.GetReflection()->HasField(entry, value)) {
    return static_cast<Message*>(nullptr);
  }
  return entry.GetReflection()->MutableMessage(&entry, value);
}

// Walks the first `steps` steps; null when the path cannot be walked.
Result<Message*> walk(Message& root, const TagPath& path, size_t steps, Walk mode) {
  Message* current = &root;
  for (size_t i = 0; i < steps && current != nullptr; ++i) {
    Result<Message*> next = stepInto(*current, path[i], mode);
    if (!next.ok()) return next.error();
    current = *next;
  }
  return current;
}

}  // namespace

Result<Message*> tagPathHolder(Message& message, const TagPath& path, bool ensureFieldsInPathExist) {
  if (path.empty()) return emptyPathError();
  return walk(message, path, path.size() - 1, ensureFieldsInPathExist ? Walk::Ensure : Walk::Read);
}

Result<const Message*> tagPathHolder(const Message& message, const TagPath& path) {
  if (path.empty()) return emptyPathError();
  Result<Message*> holder = walk(const_cast<Message&>(message), path, path.size() - 1, Walk::Read);
  if (!holder.ok()) return holder.error();
  return static_cast<const Message*>(*holder);
}

Result<FieldValue> getFieldByTagPath(const Message& message, const TagPath& path, std::optional<int> endAt) {
  if (path.empty()) return emptyPathError();
  const size_t length = path.size();
  const size_t end = endAt ? static_cast<size_t>(std::max(0, *endAt)) : length;
  const size_t steps = std::min(end, length - 1);
  Result<Message*> current = walk(const_cast<Message&>(message), path, steps, Walk::Read);
  if (!current.ok()) return current.error();
  if (*current == nullptr) return FieldValue();
  if (end < length) return FieldValue::copyOf(**current);
  const Message& holder = **current;
  const FieldTagInfo& last = path.back();
  const FieldDescriptor* f = holder.GetDescriptor()->FindFieldByNumber(last.tag);
  if (f == nullptr || !detail::fieldPresent(holder, f)) return FieldValue();
  if (!last.key.empty() && isMapField(f)) {
    OrderedMapView view = *OrderedMapView::of(const_cast<Message&>(holder), f);
    const Message* entry = view.find(last.key);
    if (entry == nullptr) return FieldValue();
    return detail::readSingular(*entry, view.valueField());
  }
  return detail::readField(holder, f);
}

Status setFieldByTagPath(Message& message, const TagPath& path, const FieldValue& value) {
  if (path.empty()) return emptyPathError();
  if (value.isNone()) return clearFieldByTagPath(message, path);
  // Check on a read-only walk first, so that a refused value changes nothing.
  Result<Message*> probe = walk(message, path, path.size() - 1, Walk::Read);
  if (!probe.ok()) return probe.error();
  if (*probe == nullptr) return {};
  const FieldTagInfo& last = path.back();
  auto f = detail::fieldByTag(*(*probe)->GetDescriptor(), last.tag);
  if (!f.ok()) return f.error();
  const bool keyedEntry = isMapField(*f) && !last.key.empty();
  Status check = keyedEntry ? detail::checkElementValue((*f)->message_type()->field(1), value)
                            : detail::checkFieldValue(*f, value);
  if (!check.ok()) return check;

  Result<Message*> holder = walk(message, path, path.size() - 1, Walk::Ensure);
  if (!holder.ok()) return holder.error();
  if (*holder == nullptr) return {};
  if (keyedEntry) return detail::putMapValue(**holder, *f, last.key, value);
  detail::writeField(**holder, *f, value);
  return {};
}

Status clearFieldByTagPath(Message& message, const TagPath& path) {
  if (path.empty()) return emptyPathError();
  // Unset messages on the way hold nothing to clear: they are not created.
  Result<Message*> holder = walk(message, path, path.size() - 1, Walk::ExistingOnly);
  if (!holder.ok()) return holder.error();
  const FieldTagInfo& last = path.back();
  if (*holder == nullptr) return {};
  const FieldDescriptor* f = (*holder)->GetDescriptor()->FindFieldByNumber(last.tag);
  if (f == nullptr) {
    if (!last.key.empty()) return detail::unknownTagError(*(*holder)->GetDescriptor(), last.tag);
    return {};
  }
  if (!last.key.empty() && isMapField(f)) {
    OrderedMapView view = *OrderedMapView::of(**holder, f);
    view.erase(last.key);
    return {};
  }
  (*holder)->GetReflection()->ClearField(*holder, f);
  return {};
}

Result<TagPath> getTagPath(const Message& message, std::string_view dottedPath) {
  TagPath path;
  const Message* current = &message;
  size_t start = 0;
  while (true) {
    const size_t dot = dottedPath.find('.', start);
    const std::string_view step =
        dottedPath.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    const bool lastStep = dot == std::string_view::npos;
    std::string_view name = step;
    std::string key;
    if (const size_t open = step.find('['); open != std::string_view::npos) {
      name = step.substr(0, open);
      const size_t next = step.find('[', open + 1);
      const std::string_view raw =
          step.substr(open + 1, next == std::string_view::npos ? std::string_view::npos : next - open - 1);
      for (char c : raw) {
        if (c != ']') key += c;
      }
    }
    const detail::MessagePlan& plan = detail::planFor(current->GetDescriptor());
    const detail::FieldPlan* fp = plan.findByName(name);
    if (fp == nullptr) {
      return MessageError{MessageErrorCode::UnknownField,
                          "no field \"" + std::string(name) + "\" in " + current->GetDescriptor()->full_name(),
                          std::string(dottedPath.substr(0, dot))};
    }
    path.emplace_back(fp->number, key);
    if (lastStep) break;
    Result<Message*> next = stepInto(const_cast<Message&>(*current), path.back(), Walk::Read);
    if (!next.ok()) return next.error();
    if (*next == nullptr) {
      return MessageError{MessageErrorCode::WrongType, "\"" + std::string(step) + "\" does not lead to a message",
                          std::string(dottedPath.substr(0, dot))};
    }
    current = *next;
    start = dot + 1;
  }
  return path;
}

// ---- Whole-message operations by field ----

bool hasAnyFieldWhere(const Message& message, const std::function<bool(const FieldDescriptor&)>& test) {
  const Descriptor* d = message.GetDescriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    if (detail::fieldPresent(message, d->field(i)) && test(*d->field(i))) return true;
  }
  return false;
}

bool hasAnyField(const Message& message) {
  return hasAnyFieldWhere(message, [](const FieldDescriptor&) { return true; });
}

bool hasAnyNonIdField(const Message& message) {
  const int idTag = getIdFieldTag(*message.GetDescriptor()).value_or(0);
  return hasAnyFieldWhere(message, [idTag](const FieldDescriptor& f) { return f.number() != idTag; });
}

namespace {

// True when the message still holds a value after pruning.
bool prune(Message& m) {
  const Reflection* r = m.GetReflection();
  const Descriptor* d = m.GetDescriptor();
  bool holdsValue = false;
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->is_repeated()) {
      if (r->FieldSize(m, f) > 0) holdsValue = true;
      continue;
    }
    if (!r->HasField(m, f)) continue;
    if (f->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) {
      holdsValue = true;
      continue;
    }
    if (prune(*r->MutableMessage(&m, f))) {
      holdsValue = true;
    } else {
      r->ClearField(&m, f);
    }
  }
  return holdsValue;
}

}  // namespace

void removeNonScalars(Message& message) { prune(message); }

Status setOrClearFieldByName(Message& message, std::string_view name, const FieldValue& value) {
  const FieldDescriptor* f = message.GetDescriptor()->FindFieldByName(std::string(name));
  if (f == nullptr) return {};
  const Reflection* r = message.GetReflection();
  if (value.isNone()) {
    r->ClearField(&message, f);
    return {};
  }
  if (Status s = detail::checkFieldValue(f, value); !s.ok()) return s;
  if (isMapField(f)) {
    for (const auto& [key, element] : value.as<FieldMap>()) {
      if (Status s = detail::putMapValue(message, f, key, element); !s.ok()) return s;
    }
    return {};
  }
  if (f->is_repeated()) {
    for (const FieldValue& element : value.as<FieldList>()) detail::writeElement(message, f, element);
    return {};
  }
  detail::writeField(message, f, value);
  return {};
}

}  // namespace vt
