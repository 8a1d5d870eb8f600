// The named text form: writing rules, reading by JSON or schema names, and
// errors that name the path.

#include "gen/message/json_named.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "firestore.pb.h"
#include "gen/message/equality.h"
#include "gen/message/json_value.h"
#include "gen/schema.h"
#include "project_update.pb.h"

namespace {

using vt::fromNamedJson;
using vt::MessageErrorCode;
using vt::toNamedJson;

TEST(NamedJson, TypedValueWritesAsIntegerAndReadsUnderEitherName) {
  vantrel::VtDim dim;
  dim.mutable_percent_of_screen_size_value()->set_input_value(16.0);
  EXPECT_EQ(toNamedJson(dim), R"({"percentOfScreenSizeValue":{"inputValue":16}})");

  for (const char* text : {R"({"percentOfScreenSizeValue":{"inputValue":16}})",
                           R"({"percent_of_screen_size_value":{"input_value":16.0}})"}) {
    vantrel::VtDim read;
    ASSERT_TRUE(fromNamedJson(text, read).ok()) << text;
    EXPECT_TRUE(vt::messagesEqual(read, dim)) << text;
  }
}

TEST(NamedJson, UnknownKeyFailsWithItsPathUnlessIgnored) {
  vantrel::VtDim dim;
  vt::Status status = fromNamedJson(R"({"pixels":1})", dim);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().code, MessageErrorCode::UnknownField);
  EXPECT_EQ(status.error().path, "pixels");
  EXPECT_NE(status.error().message.find("\"pixels\""), std::string::npos) << status.error().message;

  vantrel::VtDim ignored;
  ASSERT_TRUE(fromNamedJson(R"({"pixels":1,"pixelsValue":{"inputValue":3}})", ignored, {.ignoreUnknownFields = true}).ok());
  EXPECT_EQ(ignored.pixels_value().input_value(), 3);

  vantrel::VtPassedParameters nested;
  status = fromNamedJson(R"({"parameterPasses":{"p":{"variable":{"bogus":true}}}})", nested);
  ASSERT_FALSE(status.ok());
  EXPECT_EQ(status.error().path, "parameterPasses[p].variable.bogus");
}

TEST(NamedJson, EnumsByNameOrNumberAndUnknownValuesFail) {
  vantrel::VtText byName, byNumber;
  ASSERT_TRUE(fromNamedJson(R"({"themeStyle":"BODY_LARGE"})", byName).ok());
  ASSERT_TRUE(fromNamedJson(R"({"themeStyle":16})", byNumber).ok());
  EXPECT_EQ(byName.theme_style(), vantrel::VtText::BODY_LARGE);
  EXPECT_TRUE(vt::messagesEqual(byName, byNumber));
  EXPECT_EQ(toNamedJson(byName), R"({"themeStyle":"BODY_LARGE"})");

  for (const char* text : {R"({"themeStyle":99})", R"({"themeStyle":"HUGE"})"}) {
    vantrel::VtText text_;
    vt::Status status = fromNamedJson(text, text_);
    ASSERT_FALSE(status.ok()) << text;
    EXPECT_EQ(status.error().code, MessageErrorCode::UnknownEnumValue);
    EXPECT_EQ(status.error().path, "themeStyle");

    vantrel::VtText lenient;
    ASSERT_TRUE(fromNamedJson(text, lenient, {.ignoreUnknownFields = true}).ok());
    EXPECT_FALSE(lenient.has_theme_style());
  }
}

TEST(NamedJson, WritingRules) {
  struct Case {
    const char* what;
    std::function<std::unique_ptr<google::protobuf::Message>()> make;
    const char* json;
  };
  const Case cases[] = {
      {"present default is written",
       [] {
         auto m = std::make_unique<vantrel::VtIntegerValue>();
         m->set_input_value(0);
         return m;
       },
       R"({"inputValue":0})"},
      {"int64 as a string, fields in tag order",
       [] {
         auto m = std::make_unique<vantrel::VtEditMetadata>();
         m->set_node_update_time(7);
         m->set_update_time(1700000000123);
         m->set_key(3);
         return m;
       },
       R"({"key":3,"updateTime":"1700000000123","nodeUpdateTime":"7"})"},
      {"fraction kept, NaN as a string",
       [] {
         auto m = std::make_unique<vantrel::VtDoubleValue>();
         m->set_input_value(std::numeric_limits<double>::quiet_NaN());
         m->set_most_recent_input_value(0.25);
         return m;
       },
       R"({"inputValue":"NaN","mostRecentInputValue":0.25})"},
      {"infinity",
       [] {
         auto m = std::make_unique<vantrel::VtDoubleValue>();
         m->set_input_value(-std::numeric_limits<double>::infinity());
         return m;
       },
       R"({"inputValue":"-Infinity"})"},
      {"map as an object in entry order, strings escaped",
       [] {
         auto m = std::make_unique<vantrel::VtPassedParameters>();
         auto* b = m->add_parameter_passes();
         b->set_key("b\"q");
         b->mutable_value()->mutable_param_identifier()->set_name("line\nbreak");
         m->add_parameter_passes()->set_key("a");
         return m;
       },
       R"({"parameterPasses":{"b\"q":{"paramIdentifier":{"name":"line\nbreak"}},"a":{}}})"},
      {"timestamp as RFC 3339",
       [] {
         auto m = std::make_unique<vantrel::VtTeamResourceInfo>();
         m->mutable_last_update_time()->set_seconds(1700000000);
         m->mutable_last_update_time()->set_nanos(120000000);
         return m;
       },
       R"({"lastUpdateTime":"2023-11-14T22:13:20.120Z"})"},
  };
  for (const Case& c : cases) {
    auto message = c.make();
    EXPECT_EQ(toNamedJson(*message), c.json) << c.what;
    std::unique_ptr<google::protobuf::Message> back(message->New());
    ASSERT_TRUE(fromNamedJson(c.json, *back).ok()) << c.what;
    if (c.what != std::string("fraction kept, NaN as a string")) {
      EXPECT_TRUE(vt::messagesEqual(*back, *message)) << c.what << ": " << toNamedJson(*back);
    } else {
      EXPECT_TRUE(std::isnan(static_cast<vantrel::VtDoubleValue&>(*back).input_value()));
    }
  }
}

TEST(NamedJson, ReadingDetails) {
  vantrel::VtTeamResourceInfo offset;
  ASSERT_TRUE(fromNamedJson(R"({"lastUpdateTime":"2023-11-15T00:13:20+02:00","name":null})", offset).ok());
  EXPECT_EQ(offset.last_update_time().seconds(), 1700000000);
  EXPECT_FALSE(offset.has_name());
  vantrel::VtPassedParameters nullEntry;
  ASSERT_TRUE(fromNamedJson(R"({"parameterPasses":{"a":null,"b":{}}})", nullEntry).ok());
  ASSERT_EQ(nullEntry.parameter_passes_size(), 1);
  EXPECT_EQ(nullEntry.parameter_passes(0).key(), "b");

  // The oneof member read last stays set; a present message is merged into.
  vantrel::VtDim dim;
  ASSERT_TRUE(fromNamedJson(R"({"pixelsValue":{"inputValue":1},"percentOfScreenSizeValue":{"inputValue":2}})", dim).ok());
  EXPECT_EQ(dim.dim_val_case(), vantrel::VtDim::kPercentOfScreenSizeValue);
  vantrel::VtDoubleValue merged;
  merged.set_most_recent_input_value(5);
  ASSERT_TRUE(fromNamedJson(R"({"inputValue":"1e3"})", merged).ok());
  EXPECT_EQ(merged.input_value(), 1000);
  EXPECT_EQ(merged.most_recent_input_value(), 5);

  struct Bad {
    const char* json;
    MessageErrorCode code;
  };
  const Bad bad[] = {
      {R"({"key":2147483648})", MessageErrorCode::OutOfRange},
      {R"({"key":1.5})", MessageErrorCode::WrongType},
      {R"({"key":"x"})", MessageErrorCode::WrongType},
      {R"({"recentlyDeleted":{}})", MessageErrorCode::WrongType},
      {R"({"ignoreChildren":1})", MessageErrorCode::WrongType},
      {R"([1])", MessageErrorCode::WrongType},
      {R"({"key":)", MessageErrorCode::Malformed},
  };
  for (const Bad& b : bad) {
    vantrel::VtEditMetadata m;
    vt::Status status = fromNamedJson(b.json, m);
    ASSERT_FALSE(status.ok()) << b.json;
    EXPECT_EQ(status.error().code, b.code) << b.json << ": " << status.error().message;
  }
}

TEST(NamedJson, WritingKeepsTheTextValid) {
  // Invalid UTF-8 becomes U+FFFD, one for each byte that starts no valid sequence.
  vantrel::VtTeamResourceInfo info;
  info.set_name(std::string("a\xff" "b\xc3") + "\xe2\x82\xac\xed\xa0\x80");
  const std::string json = toNamedJson(info);
  EXPECT_EQ(json, R"({"name":"a\ufffdb\ufffd€\ufffd\ufffd\ufffd"})");
  EXPECT_FALSE(vt::toNamedJsonValue(info).is_null());
  vantrel::VtTeamResourceInfo back;
  ASSERT_TRUE(fromNamedJson(json, back).ok());
  EXPECT_EQ(back.name(), "a\xef\xbf\xbd" "b\xef\xbf\xbd€\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd");

  vantrel::VtDoubleValue zero;
  zero.set_input_value(-0.0);
  EXPECT_EQ(toNamedJson(zero), R"({"inputValue":-0})");
  vantrel::VtDoubleValue zeroBack;
  ASSERT_TRUE(fromNamedJson(toNamedJson(zero), zeroBack).ok());
  EXPECT_TRUE(std::signbit(zeroBack.input_value()));
}

TEST(NamedJson, RenamedFieldUsesItsSchemaName) {
  vantrel::MarketplaceItemUsage usage;
  usage.set_has_comment_flag(true);
  EXPECT_EQ(toNamedJson(usage), R"({"hasComment":true})");
  for (const char* text : {R"({"hasComment":true})", R"({"has_comment":true})"}) {
    vantrel::MarketplaceItemUsage read;
    ASSERT_TRUE(fromNamedJson(text, read).ok()) << text;
    EXPECT_TRUE(read.has_comment_flag()) << text;
  }
}

TEST(NamedJson, ReaderRefusesValuesOutOfTheirForm) {
  struct Case {
    const char* json;
    bool ok;
    MessageErrorCode code;
  };
  const Case cases[] = {
      {R"({"floatValue":3.4028235e38})", true, {}},  // the largest float as written
      {R"({"floatValue":3.5e38})", false, MessageErrorCode::OutOfRange},
      {R"({"floatValue":"-1e39"})", false, MessageErrorCode::OutOfRange},
      {R"({"doubleValue":"1e400"})", false, MessageErrorCode::OutOfRange},
      {R"({"doubleValue":"nan"})", false, MessageErrorCode::WrongType},
      {R"({"doubleValue":"inf"})", false, MessageErrorCode::WrongType},
      {R"({"doubleValue":"Infinity"})", true, {}},
      {R"({"bytesValue":"QQ=="})", true, {}},
      {R"({"bytesValue":"QQ"})", true, {}},
      {R"({"bytesValue":"QQ==="})", false, MessageErrorCode::WrongType},
      {R"({"bytesValue":"QUJD="})", false, MessageErrorCode::WrongType},
      {R"({"bytesValue":"QQ="})", false, MessageErrorCode::WrongType},
  };
  for (const Case& c : cases) {
    project_update::ProtoValue value;
    vt::Status status = fromNamedJson(c.json, value);
    EXPECT_EQ(status.ok(), c.ok) << c.json;
    if (!c.ok && !status.ok()) {
      EXPECT_EQ(status.error().code, c.code) << c.json << ": " << status.error().message;
      EXPECT_FALSE(status.error().path.empty()) << c.json;
    }
  }

  for (const auto& [date, ok] : {std::pair{"1972-02-30T00:00:00Z", false}, {"1971-02-29T00:00:00Z", false},
                                 {"1972-02-29T00:00:00Z", true}, {"1972-04-31T00:00:00Z", false}}) {
    vantrel::VtTeamResourceInfo info;
    vt::Status status = fromNamedJson(std::string(R"({"lastUpdateTime":")") + date + "\"}", info);
    EXPECT_EQ(status.ok(), ok) << date;
    if (!status.ok()) EXPECT_EQ(status.error().path, "lastUpdateTime") << date;
  }
}

}  // namespace
