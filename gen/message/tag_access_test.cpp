// Access by tag and by tag path.

#include "gen/message/tag_access.h"

#include <gtest/gtest.h>

#include "gen/message/equality.h"
#include "gen/schema.h"

namespace {

using vt::FieldValue;
using vt::MessageErrorCode;

TEST(TagAccess, WrongTypeOrTagIsAnErrorAndChangesNothing) {
  vantrel::VtDoubleValue value;
  value.set_most_recent_input_value(2);
  const vantrel::VtDoubleValue before = value;

  struct Case {
    int tag;
    FieldValue v;
    MessageErrorCode code;
  };
  const Case cases[] = {
      {1, FieldValue("16"), MessageErrorCode::WrongType},
      {1, FieldValue(int32_t{16}), MessageErrorCode::WrongType},
      {2, FieldValue::copyOf(vantrel::VtIdentifier()), MessageErrorCode::WrongType},
      {2, FieldValue(vt::FieldList{}), MessageErrorCode::WrongType},
      {99, FieldValue(1.0), MessageErrorCode::UnknownTag},
  };
  for (const Case& c : cases) {
    vt::Status status = vt::setFieldByTag(value, c.tag, c.v);
    ASSERT_FALSE(status.ok()) << c.tag;
    EXPECT_EQ(status.error().code, c.code) << status.error().message;
    EXPECT_TRUE(vt::messagesEqual(value, before));
  }
  EXPECT_EQ(vt::getFieldByTag(value, 99).error().code, MessageErrorCode::UnknownTag);
  EXPECT_EQ(vt::hasFieldByTag(value, 99).error().code, MessageErrorCode::UnknownTag);
  EXPECT_EQ(vt::clearFieldByTag(value, 99).error().code, MessageErrorCode::UnknownTag);

  vantrel::VtText text;
  EXPECT_EQ(vt::setFieldByTag(text, 8, vt::EnumNumber{99}).error().code, MessageErrorCode::UnknownEnumValue);
  vantrel::VtEditMetadata metadata;
  EXPECT_EQ(vt::setFieldByTag(metadata, 1, int64_t{1} << 40).error().code, MessageErrorCode::OutOfRange);
  EXPECT_FALSE(metadata.has_key());
}

TEST(TagAccess, GetSetHasClear) {
  vantrel::VtDoubleValue value;
  ASSERT_TRUE(vt::setFieldByTag(value, 1, 16.0).ok());
  EXPECT_EQ(value.input_value(), 16.0);
  EXPECT_TRUE(*vt::hasFieldByTag(value, 1));
  EXPECT_EQ(vt::getFieldByTag(value, 1)->as<double>(), 16.0);
  EXPECT_TRUE(vt::getFieldIfPresentByTag(value, 3)->isNone());
  EXPECT_EQ(vt::getFieldByTag(value, 3)->as<double>(), 0.0);  // default when unset
  // Setting a oneof member clears the other.
  vantrel::VtVariable variable;
  variable.set_description("d");
  ASSERT_TRUE(vt::setFieldByTag(value, 2, FieldValue::copyOf(variable)).ok());
  EXPECT_FALSE(value.has_input_value());
  EXPECT_EQ(value.variable().description(), "d");
  ASSERT_TRUE(vt::clearFieldByTag(value, 2).ok());
  EXPECT_EQ(value.value_case(), vantrel::VtDoubleValue::VALUE_NOT_SET);

  vantrel::VtNode node;
  node.add_children()->set_key("old");
  vantrel::VtNode child;
  child.set_key("c");
  const vt::FieldList two{FieldValue::copyOf(child), FieldValue::copyOf(child)};
  EXPECT_EQ(vt::setFieldByTag(node, 2, two).error().code, MessageErrorCode::WrongType);
  EXPECT_EQ(node.children(0).key(), "old");
  // Through a path, the list replaces the elements.
  ASSERT_TRUE(vt::setFieldByTagPath(node, {{2}}, two).ok());
  ASSERT_EQ(node.children_size(), 2);
  EXPECT_EQ(node.children(0).key(), "c");
  EXPECT_EQ(vt::setFieldByTagPath(node, {{2}}, vt::FieldList{FieldValue()}).error().code, MessageErrorCode::WrongType);
  EXPECT_EQ(node.children_size(), 2);
}

TEST(TagPath, ConvertsDottedPaths) {
  vantrel::VtWidgetProperties props;
  auto path = vt::getTagPath(props, "button.iconValue.inputValue.iconDataValue.inputValue");
  ASSERT_TRUE(path.ok()) << path.error().message;
  EXPECT_EQ(*path, (vt::TagPath{{9}, {36}, {1}, {7}, {1}}));
  EXPECT_EQ(vt::getTagPath(props, "button.nothing").error().code, MessageErrorCode::UnknownField);

  vantrel::VtNode node;
  node.mutable_parameter_values()->add_parameter_passes()->set_key("p");
  auto keyed = vt::getTagPath(node, "parameterValues.parameterPasses[p][ignored].paramIdentifier.name");
  ASSERT_TRUE(keyed.ok()) << keyed.error().message;
  EXPECT_EQ(*keyed, (vt::TagPath{{12}, {2, "p"}, {1}, {1}}));
  // A missing entry, or a list on the way, cannot be passed through.
  EXPECT_FALSE(vt::getTagPath(node, "parameterValues.parameterPasses[q].paramIdentifier").ok());
  EXPECT_FALSE(vt::getTagPath(node, "children.key").ok());
}

TEST(TagPath, ReadSetClear) {
  vantrel::VtNode node;
  const vt::TagPath fontFamily{{4}, {2}, {3}};  // props.text.fontFamily
  EXPECT_TRUE(vt::getFieldByTagPath(node, fontFamily)->isNone());
  EXPECT_FALSE(node.has_props());  // reading creates nothing

  ASSERT_TRUE(vt::setFieldByTagPath(node, fontFamily, std::string("Inter")).ok());
  EXPECT_EQ(node.props().text().font_family(), "Inter");
  EXPECT_EQ(vt::getFieldByTagPath(node, fontFamily)->as<std::string>(), "Inter");
  // The holder of the last step.
  const auto holder = vt::getFieldByTagPath(node, fontFamily, 2);
  ASSERT_NE(holder->message(), nullptr);
  EXPECT_EQ(holder->message()->GetDescriptor(), vantrel::VtText::descriptor());

  // A wrong type through an unset branch changes nothing.
  vantrel::VtNode empty;
  EXPECT_EQ(vt::setFieldByTagPath(empty, {{4}, {2}, {3}}, 2.0).error().code, MessageErrorCode::WrongType);
  EXPECT_FALSE(empty.has_props());
  EXPECT_EQ(vt::setFieldByTagPath(empty, {{4}, {2}, {999}}, 2.0).error().code, MessageErrorCode::UnknownTag);
  EXPECT_EQ(vt::setFieldByTagPath(empty, {{4}, {777}, {3}}, 2.0).error().code, MessageErrorCode::UnknownTag);
  EXPECT_EQ(vt::setFieldByTagPath(empty, {}, 2.0).error().code, MessageErrorCode::EmptyPath);
  EXPECT_EQ(vt::getFieldByTagPath(empty, {}).error().code, MessageErrorCode::EmptyPath);
  EXPECT_EQ(vt::clearFieldByTagPath(empty, {}).error().code, MessageErrorCode::EmptyPath);
  // A list on the way: nothing happens.
  EXPECT_TRUE(vt::setFieldByTagPath(empty, {{2}, {1}}, std::string("k")).ok());
  EXPECT_EQ(empty.children_size(), 0);

  ASSERT_TRUE(vt::clearFieldByTagPath(node, fontFamily).ok());
  EXPECT_FALSE(node.props().text().has_font_family());
  EXPECT_TRUE(node.props().has_text());
}

TEST(TagPath, MapEntries) {
  vantrel::VtNode node;
  const vt::TagPath passes{{12}, {2}};
  vantrel::VtParameterPass pass;
  pass.mutable_param_identifier()->set_name("x");
  ASSERT_TRUE(vt::setFieldByTagPath(node, {{12}, {2, "a"}}, FieldValue::copyOf(pass)).ok());
  ASSERT_TRUE(vt::setFieldByTagPath(node, {{12}, {2, "b"}}, FieldValue::copyOf(pass)).ok());
  ASSERT_EQ(node.parameter_values().parameter_passes_size(), 2);
  EXPECT_NE(vt::getFieldByTagPath(node, {{12}, {2, "b"}})->message(), nullptr);
  EXPECT_TRUE(vt::getFieldByTagPath(node, {{12}, {2, "zz"}})->isNone());
  // Through an entry.
  ASSERT_TRUE(vt::setFieldByTagPath(node, {{12}, {2, "a"}, {1}, {1}}, std::string("renamed")).ok());
  EXPECT_EQ(node.parameter_values().parameter_passes(0).value().param_identifier().name(), "renamed");

  // Without a key, the whole map is replaced.
  ASSERT_TRUE(vt::setFieldByTagPath(node, passes, vt::FieldMap{{"c", FieldValue::copyOf(pass)}}).ok());
  ASSERT_EQ(node.parameter_values().parameter_passes_size(), 1);
  EXPECT_EQ(node.parameter_values().parameter_passes(0).key(), "c");

  ASSERT_TRUE(vt::clearFieldByTagPath(node, {{12}, {2, "c"}}).ok());
  EXPECT_EQ(node.parameter_values().parameter_passes_size(), 0);
  EXPECT_EQ(vt::clearFieldByTagPath(node, {{12}, {55, "c"}}).error().code, MessageErrorCode::UnknownTag);
  EXPECT_TRUE(vt::clearFieldByTagPath(node, {{12}, {55}}).ok());
}

TEST(MessageFields, PruneAndPresence) {
  vantrel::VtNode node;
  node.mutable_props()->mutable_text();
  EXPECT_TRUE(vt::hasAnyField(node));
  vt::removeNonScalars(node);
  EXPECT_FALSE(vt::hasAnyField(node));

  node.mutable_props()->mutable_text()->set_auto_size(false);
  node.mutable_edit_metadata();
  vt::removeNonScalars(node);
  EXPECT_TRUE(node.props().text().has_auto_size());
  EXPECT_FALSE(node.has_edit_metadata());

  vantrel::VtNode keyed;
  keyed.set_key("k");
  EXPECT_TRUE(vt::hasAnyField(keyed));
  EXPECT_FALSE(vt::hasAnyNonIdField(keyed));
  keyed.set_name("n");
  EXPECT_TRUE(vt::hasAnyNonIdField(keyed));
}

TEST(MessageFields, SetOrClearByName) {
  vantrel::VtNode node;
  node.add_children()->set_key("a");
  vantrel::VtNode b;
  b.set_key("b");
  ASSERT_TRUE(vt::setOrClearFieldByName(node, "children", vt::FieldList{FieldValue::copyOf(b)}).ok());
  ASSERT_EQ(node.children_size(), 2);  // appended
  ASSERT_TRUE(vt::setOrClearFieldByName(node, "name", std::string("n")).ok());
  EXPECT_EQ(node.name(), "n");
  ASSERT_TRUE(vt::setOrClearFieldByName(node, "name", FieldValue()).ok());
  EXPECT_FALSE(node.has_name());
  EXPECT_TRUE(vt::setOrClearFieldByName(node, "no_such_field", 1.0).ok());
  EXPECT_FALSE(vt::setOrClearFieldByName(node, "name", 1.0).ok());
}

}  // namespace
