// The update delta messages: record texts, enum order, value encoding.

#include <gtest/gtest.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/message_differencer.h>

#include "gen/services/base64.h"
#include "gen/services/message_codec.h"
#include "gen/services/project_update_text.h"
#include "gen/services/proto_value_codec.h"
#include "gen/services/service_messages.h"

namespace {

using google::protobuf::util::MessageDifferencer;
using project_update::ProjectUpdate;
using project_update::ProtoValue;

ProjectUpdate sampleUpdate(size_t payload) {
  ProjectUpdate update;
  update.set_update_type(project_update::SET_STATE);
  auto* node = update.mutable_node_update();
  node->set_node_key("n1");
  auto* field = node->mutable_node_update()->add_field_updates();
  field->set_tag_number(7);
  field->mutable_value_update()->mutable_after()->set_string_value(std::string(payload, 'a'));
  update.mutable_update_metadata()->set_reverted_snapshot_created_at(1700000000000LL);
  return update;
}

TEST(ProjectUpdateText, PlainAndCompressedTextsReadBackToEqualUpdates) {
  const ProjectUpdate update = sampleUpdate(100);
  const auto plain = vt::projectUpdateText(update);
  ASSERT_TRUE(plain.has_value());
  EXPECT_EQ(*plain, vt::serializedBufferString(update));
  const std::string compressed = vt::compressedSerializedBufferString(update);
  for (const std::string& text : {*plain, compressed}) {
    const auto back = vt::readProjectUpdateText(text);
    ASSERT_TRUE(back.ok()) << back.error();
    EXPECT_TRUE(MessageDifferencer::Equals(back.value(), update));
  }
}

TEST(ProjectUpdateText, LongUpdatesAreCompressedAndTooLongOnesAreNotStored) {
  // Compresses well: over the limit plain, far under it compressed.
  const ProjectUpdate big = sampleUpdate(vt::kMaxProjectUpdateTextLength);
  const auto text = vt::projectUpdateText(big);
  ASSERT_TRUE(text.has_value());
  EXPECT_LT(text->size(), vt::kMaxProjectUpdateTextLength);
  EXPECT_EQ(*text, vt::compressedSerializedBufferString(big));
  EXPECT_TRUE(MessageDifferencer::Equals(vt::readProjectUpdateText(*text).value(), big));

  // Random bytes do not compress: still too long.
  std::string noise(vt::kMaxProjectUpdateTextLength, '\0');
  uint32_t x = 12345;
  for (char& c : noise) {
    x = x * 1664525u + 1013904223u;
    c = static_cast<char>(x >> 24);
  }
  ProjectUpdate huge;
  huge.mutable_project_update()->add_field_updates()->mutable_value_update()->mutable_after()->set_bytes_value(noise);
  EXPECT_FALSE(vt::projectUpdateText(huge).has_value());
}

TEST(ProjectUpdateText, TextThatIsNeitherFormGivesThePlainError) {
  const auto result = vt::readProjectUpdateText("this is not an update");
  ASSERT_FALSE(result.ok());
  EXPECT_NE(result.error().find("base64"), std::string::npos);
  EXPECT_FALSE(vt::readProjectUpdateText(vt::base64Encode("\x0a\xff")).ok());
}

TEST(ProjectUpdateText, UndeclaredUpdateTypeIsNotReadAsAKind) {
  // Field 1 (update type) with the number 99, which the enum does not declare.
  const std::string bytes("\x08\x63", 2);
  const auto update = vt::readProjectUpdateText(vt::base64Encode(bytes));
  ASSERT_TRUE(update.ok());
  EXPECT_FALSE(update->has_update_type());
  EXPECT_EQ(update->update_type(), project_update::PROJECT_UPDATE_TYPE_UNDEFINED);
  // The number is kept, so writing the update again loses nothing.
  EXPECT_EQ(update->SerializeAsString(), bytes);
}

TEST(ProjectUpdateEnums, OutOfOrderDeclarationsKeepTheirOrder) {
  const auto* updateType = project_update::VtProjectUpdateType_descriptor();
  std::vector<int> numbers;
  for (int i = 0; i < updateType->value_count(); ++i) numbers.push_back(updateType->value(i)->number());
  std::vector<int> expected;
  for (int n = 0; n <= 19; ++n) expected.push_back(n);
  for (int n : {21, 23, 24, 25, 26, 20, 22}) expected.push_back(n);
  EXPECT_EQ(numbers, expected);
  EXPECT_EQ(updateType->FindValueByNumber(20)->name(), "SET_STATE");
  EXPECT_EQ(updateType->FindValueByNumber(22)->name(), "ACTIONS");

  const auto* access = common::TeamAccessLevel_descriptor();
  ASSERT_EQ(access->value_count(), 7);
  EXPECT_EQ(access->value(5)->name(), "MANAGER");
  EXPECT_EQ(access->value(5)->number(), 6);
  EXPECT_EQ(access->value(6)->name(), "ADMIN");
  EXPECT_EQ(access->value(6)->number(), 5);

  const auto* snapshot = cloud_functions::ProjectSnapshotType_descriptor();
  EXPECT_EQ(snapshot->value(5)->name(), "DEBUG_REQUEST");
  EXPECT_EQ(snapshot->value(6)->name(), "TEST_PROJECT");
}

TEST(ProjectUpdateHelpers, EmptinessAndOneofCaseTexts) {
  project_update::ProtoUpdate update;
  EXPECT_TRUE(vt::isEmpty(update));
  update.mutable_entire_value_update();
  EXPECT_TRUE(vt::isNotEmpty(update));

  project_update::FieldUpdate field;
  EXPECT_EQ(vt::oneofCaseText(field, "update"), "FieldUpdate_Update.notSet");
  field.mutable_value_update();
  EXPECT_EQ(vt::oneofCaseText(field, "update"), "FieldUpdate_Update.valueUpdate");
  project_update::ProtoListUpdate::ItemUpdate item;
  item.mutable_proto_update();
  EXPECT_EQ(vt::oneofCaseText(item, "update"), "ProtoListUpdate_ItemUpdate_Update.protoUpdate");
  ProtoValue value;
  value.set_sfixed64_value(1);
  EXPECT_EQ(vt::oneofCaseText(value, "value"), "ProtoValue_Value.sfixed64Value");
  EXPECT_EQ(vt::oneofCaseText(value, "nothing"), "");
}

// Value encoding: every scalar kind goes into the member of its own type and
// back. ProtoValue itself has a field of each kind.
TEST(ProtoValueCodec, EachScalarKindRoundTripsThroughItsOwnMember) {
  const auto* d = ProtoValue::descriptor();
  for (int i = 0; i < d->field_count(); ++i) {
    const auto* f = d->field(i);
    if (f->message_type() != nullptr) continue;
    ProtoValue source;
    const auto* r = source.GetReflection();
    switch (f->cpp_type()) {
      case google::protobuf::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&source, f, -7); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&source, f, -(1LL << 40)); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&source, f, 4000000000u); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_UINT64: r->SetUInt64(&source, f, 1ULL << 63); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_DOUBLE: r->SetDouble(&source, f, 0.1); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_FLOAT: r->SetFloat(&source, f, 1.5f); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_BOOL: r->SetBool(&source, f, false); break;
      case google::protobuf::FieldDescriptor::CPPTYPE_STRING: r->SetString(&source, f, std::string("x\0y", 3)); break;
      default: continue;
    }
    const ProtoValue encoded = vt::serializeProtoField(source, f);
    // enum_value is declared int32 and serialized_proto bytes: their types decide.
    const std::string expected = f->name() == "enum_value"         ? "int32_value"
                                 : f->name() == "serialized_proto" ? "bytes_value"
                                                                   : f->name();
    EXPECT_EQ(encoded.GetReflection()->GetOneofFieldDescriptor(encoded, encoded.GetDescriptor()->oneof_decl(0))->name(),
              expected);
    ProtoValue target;
    ASSERT_TRUE(vt::deserializeProtoField(encoded, target, f)) << f->name();
    EXPECT_TRUE(MessageDifferencer::Equals(target, source)) << f->name();
  }
}

TEST(ProtoValueCodec, ListsMapsMessagesAndEnums) {
  cloud_functions::FigmaImportRequest request;
  request.add_figma_font_names("Inter");
  request.add_figma_font_names("Roboto");
  request.mutable_lm_config()->set_model(cloud_functions::CLAUDE_37);
  const auto* d = request.GetDescriptor();
  const auto* fonts = d->FindFieldByName("figma_font_names");
  const auto* config = d->FindFieldByName("lm_config");

  const ProtoValue list = vt::serializeProtoField(request, fonts);
  ASSERT_EQ(list.list_value().list_values_size(), 2);
  EXPECT_EQ(vt::serializeProtoElement(request, fonts, 1).string_value(), "Roboto");
  const ProtoValue message = vt::serializeProtoField(request, config);
  EXPECT_EQ(message.serialized_proto(), request.lm_config().SerializeAsString());
  EXPECT_EQ(vt::serializeProtoField(request.lm_config(), config->message_type()->FindFieldByName("model")).enum_value(),
            cloud_functions::CLAUDE_37);

  cloud_functions::FigmaImportRequest target;
  ASSERT_TRUE(vt::deserializeProtoField(list, target, fonts));
  ASSERT_TRUE(vt::deserializeProtoField(message, target, config));
  EXPECT_TRUE(MessageDifferencer::Equals(target, request));

  ProtoValue inserted;
  inserted.set_string_value("Lato");
  ASSERT_TRUE(vt::insertProtoElement(inserted, target, fonts, 1));
  ASSERT_TRUE(vt::replaceProtoElement(inserted, target, fonts, 0));
  EXPECT_EQ(std::vector<std::string>(target.figma_font_names().begin(), target.figma_font_names().end()),
            (std::vector<std::string>{"Lato", "Lato", "Roboto"}));
  EXPECT_FALSE(vt::insertProtoElement(inserted, target, fonts, 9));

  cloud_functions::ClaudeMessagesApiRequest claude;
  for (const char* key : {"x-api-key", "anthropic-version"}) {
    auto* e = claude.add_headers();
    e->set_key(key);
    e->set_value(key[0] == 'x' ? "" : "2023-06-01");
  }
  const auto* headers = claude.GetDescriptor()->FindFieldByName("headers");
  const ProtoValue map = vt::serializeProtoField(claude, headers);
  ASSERT_EQ(map.map_value().map_values_size(), 2);
  EXPECT_EQ(map.map_value().map_values(0).key(), "x-api-key");
  cloud_functions::ClaudeMessagesApiRequest claudeBack;
  ASSERT_TRUE(vt::deserializeProtoField(map, claudeBack, headers));
  EXPECT_TRUE(MessageDifferencer::Equals(claudeBack, claude));
}

TEST(ProtoValueCodec, UndeclaredEnumNumbersAndMisfitsAreRefusedWithoutChange) {
  cloud_functions::LanguageModelConfig config;
  config.set_model(cloud_functions::GPT_4O);
  const auto* model = config.GetDescriptor()->FindFieldByName("model");
  ProtoValue undeclared;
  undeclared.set_enum_value(99);
  const vt::ServiceStatus s = vt::deserializeProtoField(undeclared, config, model);
  ASSERT_FALSE(s);
  EXPECT_NE(s.error().find("99"), std::string::npos);
  EXPECT_EQ(config.model(), cloud_functions::GPT_4O);

  ProtoValue text;
  text.set_string_value("CLAUDE_35");
  EXPECT_FALSE(vt::deserializeProtoField(text, config, model));
  EXPECT_FALSE(vt::deserializeProtoField(ProtoValue(), config, model));

  ProtoValue broken;
  broken.set_serialized_proto("\xff\xff");
  cloud_functions::FigmaImportRequest request;
  EXPECT_FALSE(vt::deserializeProtoField(broken, request, request.GetDescriptor()->FindFieldByName("lm_config")));
  EXPECT_FALSE(request.has_lm_config());

  // A list with one bad item changes nothing.
  request.add_figma_font_names("Inter");
  ProtoValue list;
  list.mutable_list_value()->add_list_values()->set_string_value("Roboto");
  list.mutable_list_value()->add_list_values()->set_int32_value(1);
  EXPECT_FALSE(vt::deserializeProtoField(list, request, request.GetDescriptor()->FindFieldByName("figma_font_names")));
  ASSERT_EQ(request.figma_font_names_size(), 1);
  EXPECT_EQ(request.figma_font_names(0), "Inter");
}

}  // namespace
