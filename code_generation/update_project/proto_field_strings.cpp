#include "code_generation/update_project/proto_field_strings.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "gen/message/map_field.h"

namespace vt::update_project {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

struct Replacer {
  const ProtoFieldTest& test;
  const ProtoFieldReplacement& replace;
  const StringReplacements& replacements;

  void search(Message& message) const {
    const auto* descriptor = message.GetDescriptor();
    const auto* reflection = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
      const FieldDescriptor* field = descriptor->field(i);
      if (field->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE) continue;
      if (field->is_repeated()) {
        const bool isMap = isMapField(field);
        for (int j = 0; j < reflection->FieldSize(message, field); ++j) {
          Message& element = *reflection->MutableRepeatedMessage(&message, field, j);
          if (isMap) {
            searchMapEntry(element);
          } else {
            search(element);
          }
        }
      } else if (reflection->HasField(message, field)) {
        offer(*reflection->MutableMessage(&message, field));
      }
    }
  }

  // A map's value is searched below, not offered itself.
  void searchMapEntry(Message& entry) const {
    const auto* value = entry.GetDescriptor()->FindFieldByNumber(2);
    const auto* reflection = entry.GetReflection();
    if (!value || value->cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || !reflection->HasField(entry, value)) return;
    search(*reflection->MutableMessage(&entry, value));
  }

  void offer(Message& message) const {
    if (test(message)) replace(message, replacements);
    search(message);
  }
};

}  // namespace

void replaceProtoFieldStrings(Message& root, const ProtoFieldTest& test, const ProtoFieldReplacement& replace,
                              const StringReplacements& replacements) {
  Replacer{test, replace, replacements}.search(root);
}

}  // namespace vt::update_project
