// Oneofs of the project schema whose members must exclude each other, in
// memory and on the wire.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

struct OneofCase {
  const Descriptor* type;
  std::vector<std::string> members;
};

const std::vector<OneofCase>& oneofCases() {
  static const std::vector<OneofCase> cases = {
      {vantrel::VtAuthAction::descriptor(),
       {"legacy_email_field_key", "email_variable", "email_field_key_ref"}},
      {vantrel::VtAuthAction::descriptor(),
       {"legacy_password_field_key", "password_variable", "password_field_key_ref"}},
      {vantrel::VtAuthAction::descriptor(),
       {"legacy_confirm_password_field_key", "confirm_password_variable", "confirm_password_field_key_ref"}},
      {vantrel::VtTheme::descriptor(), {"default_typography", "responsive_typography"}},
      {vantrel::VtPullToRefreshStyle::descriptor(), {"refresh_indicator_style"}},
      {vantrel::VtUploadDataAction::descriptor(), {"supabase"}},
      {vantrel::VtGoogleNavBarItem::descriptor(), {"background_color", "gradient"}},
      {vantrel::VtPermissionsSettings::UserDefinedPermission::descriptor(), {"type", "names"}},
  };
  return cases;
}

void setMember(Message& message, const FieldDescriptor* field) {
  const auto* reflection = message.GetReflection();
  switch (field->cpp_type()) {
    case FieldDescriptor::CPPTYPE_MESSAGE: reflection->MutableMessage(&message, field); break;
    case FieldDescriptor::CPPTYPE_ENUM: reflection->SetEnumValue(&message, field, 1); break;
    case FieldDescriptor::CPPTYPE_STRING: reflection->SetString(&message, field, "k"); break;
    default: FAIL() << field->full_name();
  }
}

std::unique_ptr<Message> withMember(const Descriptor* type, const FieldDescriptor* field) {
  std::unique_ptr<Message> message(google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
  setMember(*message, field);
  return message;
}

TEST(SchemaOneofs, MembersFormExactlyOneOneof) {
  for (const OneofCase& c : oneofCases()) {
    const FieldDescriptor* first = c.type->FindFieldByName(c.members.front());
    ASSERT_NE(first, nullptr) << c.type->full_name() << "." << c.members.front();
    const auto* oneof = first->real_containing_oneof();
    ASSERT_NE(oneof, nullptr) << first->full_name();
    EXPECT_EQ(oneof->field_count(), static_cast<int>(c.members.size())) << oneof->full_name();
    for (const std::string& name : c.members) {
      const FieldDescriptor* field = c.type->FindFieldByName(name);
      ASSERT_NE(field, nullptr) << name;
      EXPECT_EQ(field->real_containing_oneof(), oneof) << field->full_name();
    }
  }
}

TEST(SchemaOneofs, SettingOneMemberClearsTheOthers) {
  for (const OneofCase& c : oneofCases()) {
    for (const std::string& earlier : c.members) {
      for (const std::string& later : c.members) {
        if (earlier == later) continue;
        const FieldDescriptor* a = c.type->FindFieldByName(earlier);
        const FieldDescriptor* b = c.type->FindFieldByName(later);
        SCOPED_TRACE(c.type->full_name() + ": " + earlier + " then " + later);

        auto message = withMember(c.type, a);
        setMember(*message, b);
        EXPECT_FALSE(message->GetReflection()->HasField(*message, a));
        EXPECT_TRUE(message->GetReflection()->HasField(*message, b));

        // On the wire, the member read last wins.
        auto decoded = withMember(c.type, a);
        ASSERT_TRUE(vt::parseMessage(
            withMember(c.type, a)->SerializeAsString() + withMember(c.type, b)->SerializeAsString(), *decoded));
        EXPECT_FALSE(decoded->GetReflection()->HasField(*decoded, a));
        EXPECT_TRUE(decoded->GetReflection()->HasField(*decoded, b));
      }
    }
  }
}

TEST(SchemaOneofs, AnEmptyOneofReadsItsMemberAsTheEmptyMessage) {
  vantrel::VtPullToRefreshStyle style;
  EXPECT_EQ(style.style_case(), vantrel::VtPullToRefreshStyle::STYLE_NOT_SET);
  EXPECT_EQ(style.refresh_indicator_style().ByteSizeLong(), 0u);
  vantrel::VtTheme theme;
  EXPECT_EQ(theme.typography_case(), vantrel::VtTheme::TYPOGRAPHY_NOT_SET);
  EXPECT_EQ(theme.default_typography().ByteSizeLong(), 0u);
}

TEST(SchemaOneofs, SignUpKeepsPasswordAndConfirmation) {
  // password_variable (15) and confirm_password_variable (16), both empty.
  const std::string wire("\x7a\x00\x82\x01\x00", 5);
  vantrel::VtAuthAction action;
  ASSERT_TRUE(vt::parseMessage(wire, action));
  EXPECT_TRUE(action.has_password_variable());
  EXPECT_TRUE(action.has_confirm_password_variable());
  EXPECT_EQ(action.SerializeAsString(), wire);

  // Each side keeps its own form.
  vantrel::VtAuthAction mixed;
  mixed.mutable_email_field_key_ref()->set_key("email");
  mixed.mutable_password_field_key_ref()->set_key("password");
  mixed.mutable_confirm_password_variable();
  EXPECT_TRUE(mixed.has_email_field_key_ref());
  EXPECT_TRUE(mixed.has_password_field_key_ref());
  EXPECT_TRUE(mixed.has_confirm_password_variable());
  mixed.mutable_confirm_password_field_key_ref()->set_key("confirm");
  EXPECT_FALSE(mixed.has_confirm_password_variable());
  EXPECT_TRUE(mixed.has_password_field_key_ref());
}

}  // namespace
