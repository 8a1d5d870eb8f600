#include "gen/helpers/map_entry_fields.h"

#include <google/protobuf/descriptor.h>

namespace vt {

bool isMapEntryField(const google::protobuf::FieldDescriptor* field) {
  using google::protobuf::FieldDescriptor;
  if (!field->is_repeated() || field->type() != FieldDescriptor::TYPE_MESSAGE) return false;
  const auto* entry = field->message_type();
  if (entry->options().map_entry()) return true;
  if (entry->containing_type() != field->containing_type() || entry->field_count() != 2) return false;
  const auto* key = entry->FindFieldByNumber(1);
  const auto* value = entry->FindFieldByNumber(2);
  return key != nullptr && value != nullptr && key->name() == "key" && value->name() == "value" &&
         entry->name().size() > 5 && entry->name().compare(entry->name().size() - 5, 5, "Entry") == 0;
}

}  // namespace vt
