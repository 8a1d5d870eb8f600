#include "gen/services/map_field.h"

#include <google/protobuf/descriptor.h>

#include <cctype>
#include <string>

namespace vt {

bool isMapField(const google::protobuf::FieldDescriptor* field) {
  if (field == nullptr || !field->is_repeated() || field->message_type() == nullptr) return false;
  const google::protobuf::Descriptor* entry = field->message_type();
  if (entry->containing_type() != field->containing_type() || entry->field_count() != 2) return false;
  std::string expected;
  bool upper = true;
  for (char c : field->name()) {
    if (c == '_') {
      upper = true;
      continue;
    }
    expected += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    upper = false;
  }
  expected += "Entry";
  return entry->name() == expected && entry->field(0)->name() == "key" && entry->field(0)->number() == 1 &&
         entry->field(1)->name() == "value" && entry->field(1)->number() == 2;
}

}  // namespace vt
