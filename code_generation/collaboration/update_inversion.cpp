#include "code_generation/collaboration/update_inversion.h"

#include "code_generation/collaboration/record_updates.h"
#include "gen/services/service_messages.h"

namespace vt {

using namespace project_update;

ProtoValueUpdate inverted(const ProtoValueUpdate& update) {
  ProtoValueUpdate out;
  if (update.has_after()) *out.mutable_before() = update.after();
  if (update.has_before()) *out.mutable_after() = update.before();
  return out;
}

namespace {

ProtoMapUpdate::ElementUpdate invertedElement(const ProtoMapUpdate::ElementUpdate& e) {
  ProtoMapUpdate::ElementUpdate out;
  switch (e.update_case()) {
    case ProtoMapUpdate::ElementUpdate::kInsertion: *out.mutable_deletion() = inverted(e.insertion()); break;
    case ProtoMapUpdate::ElementUpdate::kDeletion: *out.mutable_insertion() = inverted(e.deletion()); break;
    case ProtoMapUpdate::ElementUpdate::kProtoUpdate: *out.mutable_proto_update() = inverted(e.proto_update()); break;
    case ProtoMapUpdate::ElementUpdate::kValueUpdate: *out.mutable_value_update() = inverted(e.value_update()); break;
    case ProtoMapUpdate::ElementUpdate::UPDATE_NOT_SET: break;
  }
  return out;
}

}  // namespace

ProtoMapUpdate inverted(const ProtoMapUpdate& update) {
  ProtoMapUpdate out;
  for (const auto& entry : update.updates()) {
    auto* e = out.add_updates();
    e->set_key(entry.key());
    *e->mutable_value() = invertedElement(entry.value());
  }
  return out;
}

ProtoListUpdate inverted(const ProtoListUpdate& update) {
  ProtoListUpdate out;
  for (const auto& r : update.reorders()) {
    auto* o = out.add_reorders();
    o->set_before_index(r.after_index());
    o->set_after_index(r.before_index());
  }
  for (const auto& item : update.updates()) {
    auto* o = out.add_updates();
    o->set_index(item.index());
    if (!item.primary_key().empty()) o->set_primary_key(item.primary_key());
    switch (item.update_case()) {
      case ProtoListUpdate::ItemUpdate::kInsertion: *o->mutable_deletion() = inverted(item.insertion()); break;
      case ProtoListUpdate::ItemUpdate::kDeletion: *o->mutable_insertion() = inverted(item.deletion()); break;
      case ProtoListUpdate::ItemUpdate::kProtoUpdate: *o->mutable_proto_update() = inverted(item.proto_update()); break;
      case ProtoListUpdate::ItemUpdate::kValueUpdate: *o->mutable_value_update() = inverted(item.value_update()); break;
      case ProtoListUpdate::ItemUpdate::UPDATE_NOT_SET: break;
    }
  }
  for (const auto& entry : update.keyed_updates()) {
    auto* e = out.add_keyed_updates();
    e->set_key(entry.key());
    const auto& v = entry.value();
    auto* o = e->mutable_value();
    if (v.has_after_index()) o->set_before_index(v.after_index());
    if (v.has_before_index()) o->set_after_index(v.before_index());
    if (v.has_update()) *o->mutable_update() = invertedElement(v.update());
  }
  if (update.only_additions_or_deletions()) out.set_only_additions_or_deletions(true);
  if (update.is_keyed_list_update()) out.set_is_keyed_list_update(true);
  return out;
}

FieldUpdate inverted(const FieldUpdate& update) {
  FieldUpdate out;
  out.set_tag_number(update.tag_number());
  switch (update.update_case()) {
    case FieldUpdate::kValueUpdate: *out.mutable_value_update() = inverted(update.value_update()); break;
    case FieldUpdate::kFieldUpdate: *out.mutable_field_update() = inverted(update.field_update()); break;
    case FieldUpdate::kListUpdate: *out.mutable_list_update() = inverted(update.list_update()); break;
    case FieldUpdate::kMapUpdate: *out.mutable_map_update() = inverted(update.map_update()); break;
    case FieldUpdate::UPDATE_NOT_SET: break;
  }
  return out;
}

ProtoUpdate inverted(const ProtoUpdate& update) {
  ProtoUpdate out;
  for (const auto& fu : update.field_updates()) *out.add_field_updates() = inverted(fu);
  if (update.has_entire_value_update()) *out.mutable_entire_value_update() = inverted(update.entire_value_update());
  return out;
}

NodeUpdate inverted(const NodeUpdate& update) {
  NodeUpdate out;
  out.set_node_key(update.node_key());
  if (update.has_node_update()) *out.mutable_node_update() = inverted(update.node_update());
  return out;
}

WidgetClassUpdate inverted(const WidgetClassUpdate& update) {
  WidgetClassUpdate out;
  out.set_root_node_key(update.root_node_key());
  if (update.has_widget_class_name()) out.set_widget_class_name(update.widget_class_name());
  if (update.has_widget_class_update()) *out.mutable_widget_class_update() = inverted(update.widget_class_update());
  if (update.has_base_project_update()) *out.mutable_base_project_update() = inverted(update.base_project_update());
  return out;
}

ProjectUpdate inverted(const ProjectUpdate& update) {
  ProjectUpdate out;
  if (update.has_update_type()) {
    VtProjectUpdateType type = update.update_type();
    if (type == CREATE_WIDGET_CLASS) type = DELETE_WIDGET_CLASS;
    else if (type == DELETE_WIDGET_CLASS) type = CREATE_WIDGET_CLASS;
    out.set_update_type(type);
  }
  switch (update.update_case()) {
    case ProjectUpdate::kNodeUpdate: *out.mutable_node_update() = inverted(update.node_update()); break;
    case ProjectUpdate::kWidgetClassUpdate: *out.mutable_widget_class_update() = inverted(update.widget_class_update()); break;
    case ProjectUpdate::kProjectUpdate: *out.mutable_project_update() = inverted(update.project_update()); break;
    case ProjectUpdate::UPDATE_NOT_SET: break;
  }
  return out;
}

ServiceResult<vantrel::ProjectUpdateRecord> invertedRecord(const vantrel::ProjectUpdateRecord& record) {
  vantrel::ProjectUpdateRecord copy = record;
  if (ServiceStatus s = maybeDeserializeProjectUpdates(copy); !s) return ServiceResult<vantrel::ProjectUpdateRecord>::failure(s.error());
  vantrel::ProjectUpdateRecord out = copy;
  out.clear_update_id();
  out.clear_updates();
  for (int i = copy.updates_size() - 1; i >= 0; --i) *out.add_updates() = inverted(copy.updates(i));
  return out;
}

}  // namespace vt
