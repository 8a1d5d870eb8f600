#include "gen/services/node_outline.h"

#include <google/protobuf/descriptor.h>

#include <string>
#include <unordered_map>

#include "gen/services/service_messages.h"

namespace vt {

namespace {

using google::protobuf::FieldDescriptor;
using merge::VtNodeOutline;

constexpr int kKeyTag = 1;
constexpr int kChildrenTag = 555;

// The slot field of an outline by its JSON name ("appBar"), if any.
const FieldDescriptor* slotField(const std::string& slot) {
  const FieldDescriptor* f = VtNodeOutline::descriptor()->FindFieldByCamelcaseName(slot);
  if (f == nullptr || f->json_name() != slot || f->number() == kKeyTag || f->number() == kChildrenTag) return nullptr;
  return f;
}

}  // namespace

VtNodeOutline nodeOutline(const vantrel::VtNode& node) {
  VtNodeOutline outline;
  outline.set_key(node.key());
  // The slot of each child key; a key listed in several slots keeps the first.
  std::unordered_map<std::string, const FieldDescriptor*> slotOfKey;
  for (const auto& entry : node.child_property_map()) {
    const FieldDescriptor* f = slotField(entry.key());
    if (f == nullptr) continue;
    for (const auto& ref : entry.value().key_refs()) slotOfKey.emplace(ref.key(), f);
  }
  const auto* reflection = outline.GetReflection();
  for (const vantrel::VtNode& child : node.children()) {
    const auto slot = slotOfKey.find(child.key());
    const FieldDescriptor* f = slot == slotOfKey.end() ? nullptr : slot->second;
    if (f != nullptr && !f->is_repeated() && reflection->HasField(outline, f)) {
      f = nullptr;  // a singular slot holds one child; further ones are kept as plain children
    }
    if (f == nullptr) {
      *outline.add_children() = nodeOutline(child);
    } else if (f->is_repeated()) {
      reflection->AddMessage(&outline, f)->CopyFrom(nodeOutline(child));
    } else {
      reflection->MutableMessage(&outline, f)->CopyFrom(nodeOutline(child));
    }
  }
  return outline;
}

merge::VtWidgetClassOutline widgetClassOutline(const vantrel::VtWidgetClass& widgetClass) {
  merge::VtWidgetClassOutline outline;
  if (widgetClass.has_node()) *outline.mutable_node() = nodeOutline(widgetClass.node());
  return outline;
}

vantrel::VtNode nodeFromOutline(const VtNodeOutline& outline) {
  vantrel::VtNode node;
  node.set_key(outline.key());
  for (const VtNodeOutline& child : outline.children()) *node.add_children() = nodeFromOutline(child);
  const auto* d = VtNodeOutline::descriptor();
  const auto* reflection = outline.GetReflection();
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (f->number() == kKeyTag || f->number() == kChildrenTag) continue;
    const int n = f->is_repeated() ? reflection->FieldSize(outline, f) : (reflection->HasField(outline, f) ? 1 : 0);
    if (n == 0) continue;
    auto* entry = node.add_child_property_map();
    entry->set_key(f->json_name());
    for (int j = 0; j < n; ++j) {
      const auto& child = static_cast<const VtNodeOutline&>(
          f->is_repeated() ? reflection->GetRepeatedMessage(outline, f, j) : reflection->GetMessage(outline, f));
      entry->mutable_value()->add_key_refs()->set_key(child.key());
      *node.add_children() = nodeFromOutline(child);
    }
  }
  return node;
}

}  // namespace vt
