// The numbered text form.

#include "gen/message/json_numbered.h"

#include <gtest/gtest.h>

#include "gen/message/equality.h"
#include "gen/message/json_value.h"
#include "gen/schema.h"

namespace {

TEST(NumberedJson, PassedParametersRoundTrip) {
  vantrel::VtPassedParameters params;
  auto* entry = params.add_parameter_passes();
  entry->set_key("p1");
  entry->mutable_value()->mutable_param_identifier()->set_name("title");
  entry->mutable_value()->mutable_input_value()->set_serialized_value("Hello");
  params.set_update_containing_class_on_set_state(true);

  const std::string json = vt::toNumberedJson(params);
  EXPECT_EQ(json, R"({"2":[{"1":"p1","2":{"1":{"1":"title"},"2":{"2":"Hello"}}}],"4":true})");

  vantrel::VtPassedParameters back;
  ASSERT_TRUE(vt::fromNumberedJson(json, back).ok());
  EXPECT_TRUE(vt::messagesEqual(back, params));

  // The same through a parsed JSON value.
  vantrel::VtPassedParameters fromValue;
  ASSERT_TRUE(vt::fromNumberedJsonValue(vt::toNumberedJsonValue(params), fromValue).ok());
  EXPECT_TRUE(vt::messagesEqual(fromValue, params));
}

TEST(NumberedJson, NumbersAndEnums) {
  vantrel::VtEditMetadata metadata;
  metadata.set_update_time(1700000000123);
  metadata.set_ignore_children(false);
  EXPECT_EQ(vt::toNumberedJson(metadata), R"({"2":"1700000000123","4":false})");

  vantrel::VtText text;
  text.set_theme_style(vantrel::VtText::BODY_LARGE);
  EXPECT_EQ(vt::toNumberedJson(text), R"({"8":16})");

  vantrel::VtTeamResourceInfo info;
  info.mutable_last_update_time()->set_seconds(5);
  EXPECT_EQ(vt::toNumberedJson(info), R"({"3":{"1":"5"}})");
  vantrel::VtTeamResourceInfo infoBack;
  ASSERT_TRUE(vt::fromNumberedJson(R"({"3":{"1":5}})", infoBack).ok());
  EXPECT_TRUE(vt::messagesEqual(infoBack, info));
}

TEST(NumberedJson, MapKeyReadTwiceKeepsFirstPositionAndLastValue) {
  vantrel::VtPassedParameters p;
  ASSERT_TRUE(vt::fromNumberedJson(
                  R"({"2":[{"1":"a","2":{"1":{"1":"x"}}},{"1":"b"},{"1":"a","2":{"1":{"1":"y"}}}]})", p)
                  .ok());
  ASSERT_EQ(p.parameter_passes_size(), 2);
  EXPECT_EQ(p.parameter_passes(0).key(), "a");
  EXPECT_EQ(p.parameter_passes(0).value().param_identifier().name(), "y");
}

TEST(NumberedJson, UndeclaredTagsFailUnlessIgnored) {
  vantrel::VtEditMetadata m;
  vt::Status status = vt::fromNumberedJson(R"({"5":[{"1":1,"77":2}]})", m);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().code, vt::MessageErrorCode::UnknownField);
  EXPECT_EQ(status.error().path, "5[0].77");

  vantrel::VtEditMetadata lenient;
  ASSERT_TRUE(vt::fromNumberedJson(R"({"key":1,"1":2})", lenient, {.ignoreUnknownFields = true}).ok());
  EXPECT_EQ(lenient.key(), 2);
}

}  // namespace
