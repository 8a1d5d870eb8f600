// Totals of the schema, read from the descriptors the program is built with.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "gen/message/map_field.h"
#include "gen/schema.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::FileDescriptor;

using vt::isMapField;

struct Totals {
  int topMessages = 0, nestedMessages = 0, topEnums = 0, nestedEnums = 0;
  int fields = 0, oneofs = 0, mapFields = 0;
  int migrationTags = 0, hidden = 0, typedValues = 0, idFieldTags = 0;
  int legacyFields = 0, deprecatedFields = 0;
  std::multiset<std::string> simpleNames;
};

void visit(const Descriptor* d, bool topLevel, Totals& t) {
  (topLevel ? t.topMessages : t.nestedMessages)++;
  t.simpleNames.insert(d->name());
  t.fields += d->field_count();
  t.oneofs += d->oneof_decl_count();
  t.nestedEnums += d->enum_type_count();
  if (d->options().GetExtension(vantrel::is_typed_value)) t.typedValues++;
  if (d->options().HasExtension(vantrel::id_field_tag)) t.idFieldTags++;
  for (int i = 0; i < d->field_count(); ++i) {
    const FieldDescriptor* f = d->field(i);
    if (isMapField(f)) t.mapFields++;
    if (f->options().GetExtension(vantrel::override_migration_tag) > 0) t.migrationTags++;
    if (f->options().GetExtension(vantrel::hide_from_user)) t.hidden++;
    if (f->options().deprecated()) t.deprecatedFields++;
    if (f->name().starts_with("legacy_")) t.legacyFields++;
  }
  for (int i = 0; i < d->nested_type_count(); ++i) visit(d->nested_type(i), false, t);
}

Totals countVantrel() {
  const FileDescriptor* file = vantrel::VtProject::descriptor()->file();
  Totals t;
  t.topEnums = file->enum_type_count();
  for (int i = 0; i < file->message_type_count(); ++i) visit(file->message_type(i), true, t);
  return t;
}

// The five messages that the schema names but gives no fields. The stated
// totals count their contents: their fields, the two map fields among them
// with their entry messages, two nested messages and the three top-level
// messages that only their fields hold.
constexpr const char* kFieldlessMessages[] = {"PartitionProjectFilesRequest", "PartitionProjectFilesResponse",
                                              "CodegenRequest", "DependencyProtoMap", "CodegenResponse"};

TEST(SchemaConformance, FieldlessMessagesAreDeclaredEmpty) {
  const FileDescriptor* file = vantrel::VtProject::descriptor()->file();
  for (const char* name : kFieldlessMessages) {
    const Descriptor* d = file->FindMessageTypeByName(name);
    ASSERT_NE(d, nullptr) << name;
    EXPECT_EQ(d->field_count(), 0) << name;
    EXPECT_EQ(d->nested_type_count(), 0) << name;
  }
}

// Stated totals of the schema. Every difference to the measured figure is the
// contents of the fieldless messages. AiModelProvider, which a field of
// AIModel holds, lives in common.proto: it is shared with the backend
// documents, and its value GOOGLE would collide in package scope with
// VtAuthProvider.GOOGLE.
TEST(SchemaConformance, TotalsOfVantrelProto) {
  const Totals t = countVantrel();
  ASSERT_EQ(common::AiModelProvider_descriptor()->file()->name(), "common.proto");
  constexpr int kSharedTopEnums = 1;
  struct Row {
    const char* what;
    int stated;
    int inFieldlessMessages;
    int measured;
  };
  const Row rows[] = {
      {"top-level messages", 688, 3, t.topMessages},
      {"nested messages", 114, 4, t.nestedMessages},
      {"top-level enums", 34, 0, t.topEnums + kSharedTopEnums},
      {"nested enums", 129, 0, t.nestedEnums},
      {"fields", 4222, 32, t.fields},
      {"oneofs", 117, 0, t.oneofs},
      {"map fields", 30, 2, t.mapFields},
      {"override_migration_tag fields", 477, 0, t.migrationTags},
      {"hide_from_user fields", 96, 0, t.hidden},
      {"typed values", 12, 0, t.typedValues},
      {"id_field_tag messages", 19, 0, t.idFieldTags},
      {"legacy_ fields", 754, 0, t.legacyFields},
      {"deprecated fields", 323, 0, t.deprecatedFields},
  };
  for (const Row& row : rows) EXPECT_EQ(row.measured + row.inFieldlessMessages, row.stated) << row.what;
}

TEST(SchemaConformance, SimpleMessageNamesAreUnique) {
  const Totals t = countVantrel();
  for (const std::string& name : t.simpleNames) EXPECT_EQ(t.simpleNames.count(name), 1u) << name;
}

TEST(SchemaConformance, MigrationTagsPointAtTypedValueOfTheSameMessage) {
  const FileDescriptor* file = vantrel::VtProject::descriptor()->file();
  std::function<void(const Descriptor*)> check = [&](const Descriptor* d) {
    for (int i = 0; i < d->field_count(); ++i) {
      const FieldDescriptor* f = d->field(i);
      const int tag = f->options().GetExtension(vantrel::override_migration_tag);
      if (tag <= 0) continue;
      const FieldDescriptor* replacement = d->FindFieldByNumber(tag);
      ASSERT_NE(replacement, nullptr) << d->full_name() << "." << f->name();
      ASSERT_NE(replacement->message_type(), nullptr) << d->full_name() << "." << f->name();
      EXPECT_TRUE(replacement->message_type()->options().GetExtension(vantrel::is_typed_value))
          << d->full_name() << "." << f->name();
      EXPECT_FALSE(f->options().deprecated()) << d->full_name() << "." << f->name();
    }
    for (int i = 0; i < d->nested_type_count(); ++i) check(d->nested_type(i));
  };
  for (int i = 0; i < file->message_type_count(); ++i) check(file->message_type(i));
}

TEST(SchemaConformance, EveryEnumStartsWithZero) {
  const FileDescriptor* file = vantrel::VtProject::descriptor()->file();
  std::function<void(const google::protobuf::EnumDescriptor*)> check = [](const auto* e) {
    ASSERT_GT(e->value_count(), 0) << e->full_name();
    EXPECT_EQ(e->value(0)->number(), 0) << e->full_name();
  };
  std::function<void(const Descriptor*)> walk = [&](const Descriptor* d) {
    for (int i = 0; i < d->enum_type_count(); ++i) check(d->enum_type(i));
    for (int i = 0; i < d->nested_type_count(); ++i) walk(d->nested_type(i));
  };
  for (int i = 0; i < file->enum_type_count(); ++i) check(file->enum_type(i));
  for (int i = 0; i < file->message_type_count(); ++i) walk(file->message_type(i));
}

}  // namespace
