// The document form of messages, both directions.

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include "backend/documents/document_conversion.h"
#include "backend/documents/document_messages.h"

namespace {

using namespace vt;
using vt::documents::fromMap;
using vt::documents::toMap;

std::set<std::string> keysOf(const ValueMap& map) {
  std::set<std::string> keys;
  for (const auto& [k, v] : map) keys.insert(k);
  return keys;
}

TEST(DocumentConversion, UpdateRecordHasOnlyItsSetKeysAndReadsBackEqual) {
  vantrel::ProjectUpdateRecord record;
  record.set_project_id("p1");
  record.set_session_uid("s1");
  record.set_update_status(vantrel::ProjectUpdateRecord::PENDING);
  record.add_serialized_updates("CgRhYmNk");

  const ValueMap doc = toMap(record);
  EXPECT_EQ(keysOf(doc), (std::set<std::string>{"project_id", "session_uid", "update_status", "serialized_updates"}));
  EXPECT_EQ(doc.at("update_status"), Value("PENDING"));
  EXPECT_EQ(doc.at("serialized_updates"), Value(ValueArray{"CgRhYmNk"}));

  vantrel::ProjectUpdateRecord back;
  ASSERT_FALSE(fromMap(doc, back).has_value());
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(record, back));
}

TEST(DocumentConversion, PointsAndReferencesByTheirKeys) {
  vantrel::EarlyAccessSignup both;
  both.mutable_location()->set_latitude(48.1);
  both.mutable_location()->set_longitude(11.5);
  EXPECT_EQ(toMap(both).at("location"), Value(GeoPoint{48.1, 11.5}));

  vantrel::EarlyAccessSignup one;
  one.mutable_location()->set_latitude(48.1);
  EXPECT_EQ(toMap(one).at("location"), Value(ValueMap{{"latitude", 48.1}}));

  vantrel::VantrelProject project;
  project.mutable_user()->set_path("users/u1");
  const ValueMap doc = toMap(project);
  EXPECT_EQ(doc.at("user"), Value(Reference{"users/u1"}));

  // Both read back as the messages they came from.
  vantrel::EarlyAccessSignup pointBack;
  ASSERT_FALSE(fromMap(toMap(both), pointBack));
  EXPECT_DOUBLE_EQ(pointBack.location().longitude(), 11.5);
  vantrel::VantrelProject projectBack;
  ASSERT_FALSE(fromMap(doc, projectBack));
  EXPECT_EQ(projectBack.user().path(), "users/u1");
}

TEST(DocumentConversion, IntegerRules) {
  vantrel::VantrelProject project;
  project.set_color(4294967295LL);
  project.set_num_versions(3);
  EXPECT_EQ(toMap(project).at("color").type(), ValueType::Integer);
  EXPECT_EQ(toMap(project).at("color").asInteger(), 4294967295LL);

  vantrel::VtShortcutInfo shortcut;
  shortcut.add_keyboard_keys(4294968069LL);
  shortcut.add_keyboard_keys(97);
  EXPECT_EQ(toMap(shortcut).at("keyboard_keys"), Value(ValueArray{"4294968069", "97"}));

  vantrel::VtShortcutInfo back;
  ASSERT_FALSE(fromMap(toMap(shortcut), back));
  EXPECT_EQ(back.keyboard_keys(0), 4294968069LL);
}

TEST(DocumentConversion, OnlyTimestampFieldsBecomeTimes) {
  vantrel::VantrelProject project;
  project.set_name("20240131");
  project.set_failure_info("2024-01-31");
  project.mutable_latest_version_saved_at()->set_seconds(1706659200);
  project.mutable_latest_version_saved_at()->set_nanos(5000);
  const ValueMap doc = toMap(project);
  EXPECT_EQ(doc.at("name"), Value("20240131"));
  EXPECT_EQ(doc.at("failure_info"), Value("2024-01-31"));
  EXPECT_EQ(doc.at("latest_version_saved_at"), Value(Timestamp{1706659200'000005}));

  vantrel::VantrelProject back;
  ASSERT_FALSE(fromMap(doc, back));
  EXPECT_EQ(back.name(), "20240131");
  EXPECT_EQ(back.latest_version_saved_at().nanos(), 5000);
}

TEST(DocumentConversion, EnumsByNameAndValueZeroLeftOut) {
  vantrel::DebugRequest request;
  request.set_status(vantrel::DebugRequest::DEBUG_SERVER_STATUS_UNDEFINED);
  request.set_build_env(vantrel::STAGING);
  const ValueMap doc = toMap(request);
  EXPECT_FALSE(doc.count("status"));
  EXPECT_EQ(doc.at("build_env"), Value("STAGING"));
}

TEST(DocumentConversion, ExtrasAndMapFields) {
  EXPECT_EQ(documents::snakeCaseKey("Extras"), "_extras");
  EXPECT_EQ(documents::snakeCaseKey("serverTimeFromClient"), "server_time_from_client");

  vantrel::ProjectComment comment;
  comment.mutable__extras()->mutable_created_at()->set_seconds(10);
  auto* seen = comment.add_seen_by();
  seen->set_key("u1");
  seen->set_value(true);
  auto* tagged = comment.add_tagged_users();
  tagged->set_key("u2");
  tagged->mutable_value()->set_email("b@x.io");
  const ValueMap doc = toMap(comment);
  EXPECT_EQ(doc.at("_extras"), Value(ValueMap{{"created_at", Timestamp{10'000'000}}}));
  EXPECT_EQ(doc.at("seen_by"), Value(ValueMap{{"u1", true}}));
  EXPECT_EQ(doc.at("tagged_users"), Value(ValueMap{{"u2", ValueMap{{"email", "b@x.io"}}}}));

  vantrel::ProjectComment back;
  ASSERT_FALSE(fromMap(doc, back));
  EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(comment, back));
}

TEST(DocumentConversion, ReadingSkipsNullsAndUnknownKeysAndRefusesWrongKinds) {
  const ValueMap doc{{"name", nullptr},
                     {"owner_email", "a@x.io"},
                     {"no_such_key", 5},
                     {"numVersions", 2},
                     {"_extras", ValueMap{{"updated_at", Value::serverTimestamp()}, {"created_at", nullptr}}}};
  vantrel::VantrelProject project;
  ASSERT_FALSE(fromMap(doc, project, 7'000'000));
  EXPECT_FALSE(project.has_name());
  EXPECT_EQ(project.owner_email(), "a@x.io");
  EXPECT_EQ(project.num_versions(), 2);
  EXPECT_EQ(project._extras().updated_at().seconds(), 7);
  EXPECT_FALSE(project._extras().has_created_at());

  vantrel::VantrelProject wrong;
  const auto error = fromMap({{"is_library", "yes"}}, wrong);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("is_library"), std::string::npos);
}

TEST(DocumentConversion, BytesTravelAsBase64Text) {
  project_update::ProtoValue value;
  value.set_bytes_value(std::string("\x00\xff", 2));
  const ValueMap doc = toMap(value);
  EXPECT_EQ(doc.at("bytes_value"), Value("AP8="));
  project_update::ProtoValue back;
  ASSERT_FALSE(fromMap(doc, back));
  EXPECT_EQ(back.bytes_value(), std::string("\x00\xff", 2));
  EXPECT_TRUE(fromMap({{"bytes_value", "not base64!"}}, back).has_value());
}

TEST(DocumentConversion, ErrorsNameTheFieldButNeverTheValue) {
  vantrel::ManagedFirebaseRequest request;
  const auto error = fromMap({{"access_token", ValueMap{{"secret", "ya29.SECRET"}}}}, request);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find("access_token"), std::string::npos);
  EXPECT_EQ(error->find("ya29.SECRET"), std::string::npos);
}

TEST(DocumentConversion, FieldsRenamedInTheSchemaKeepTheirStoredKeys) {
  vantrel::MarketplaceItemUsage usage;
  usage.set_has_comment_flag(true);
  usage.mutable_comment();
  const ValueMap doc = toMap(usage);
  EXPECT_EQ(doc.at("has_comment"), Value(true));
  EXPECT_TRUE(doc.count("comment"));
  vantrel::MarketplaceItemUsage back;
  ASSERT_FALSE(fromMap(doc, back));
  EXPECT_TRUE(back.has_comment_flag());

  vantrel::VantrelUser user;
  user.set_vtdc_2024_easter_egg_code("x");
  user.mutable_expertuserref()->set_path("users/e");
  EXPECT_EQ(keysOf(toMap(user)), (std::set<std::string>{"vtdc_2024_easter_egg_code", "expertUserRef"}));
}

}  // namespace
