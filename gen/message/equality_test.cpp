// Value equality and its hash.

#include "gen/message/equality.h"

#include <gtest/gtest.h>

#include <limits>

#include "gen/message_parse.h"
#include "gen/schema.h"

namespace {

using vt::messageHash;
using vt::messagesEqual;

void expectEqualAndSameHash(const google::protobuf::Message& a, const google::protobuf::Message& b) {
  EXPECT_TRUE(messagesEqual(a, b));
  EXPECT_TRUE(messagesEqual(b, a));
  EXPECT_EQ(messageHash(a), messageHash(b));
}

vantrel::VtWidgetClass classWithParams(std::initializer_list<std::pair<const char*, const char*>> params) {
  vantrel::VtWidgetClass c;
  c.set_name("Card");
  for (const auto& [key, name] : params) {
    auto* entry = c.add_params();
    entry->set_key(key);
    entry->mutable_value()->mutable_identifier()->set_name(name);
  }
  return c;
}

TEST(Equality, MapEntriesCompareAsMaps) {
  vantrel::VtWidgetClass ab = classWithParams({{"a", "x"}, {"b", "y"}});
  vantrel::VtWidgetClass ba = classWithParams({{"b", "y"}, {"a", "x"}});
  expectEqualAndSameHash(ab, ba);

  // Nested inside lists, too.
  vantrel::VtProject p1, p2;
  *p1.add_widget_classes()->mutable_value() = ab;
  *p2.add_widget_classes()->mutable_value() = ba;
  expectEqualAndSameHash(p1, p2);

  EXPECT_FALSE(messagesEqual(ab, classWithParams({{"a", "x"}, {"b", "z"}})));
  EXPECT_FALSE(messagesEqual(ab, classWithParams({{"a", "x"}})));
  EXPECT_FALSE(messagesEqual(ab, classWithParams({{"a", "x"}, {"c", "y"}})));
}

TEST(Equality, DuplicateKeysResolveToTheLastValue) {
  vantrel::VtWidgetClass twice = classWithParams({{"a", "old"}, {"b", "y"}, {"a", "x"}});
  expectEqualAndSameHash(twice, classWithParams({{"a", "x"}, {"b", "y"}}));
  EXPECT_FALSE(messagesEqual(twice, classWithParams({{"a", "old"}, {"b", "y"}})));
}

TEST(Equality, PresenceCounts) {
  vantrel::VtIntegerValue unset, zero;
  zero.set_input_value(0);
  EXPECT_FALSE(messagesEqual(unset, zero));
  zero.clear_input_value();
  expectEqualAndSameHash(unset, zero);

  vantrel::VtNode node, withEmptyProps;
  withEmptyProps.mutable_props();
  EXPECT_FALSE(messagesEqual(node, withEmptyProps));

  // An emptied list equals one never set.
  vantrel::VtNode emptied;
  emptied.add_children();
  emptied.clear_children();
  expectEqualAndSameHash(node, emptied);

  // Order of list elements matters.
  vantrel::VtNode xy, yx;
  xy.add_children()->set_key("x");
  xy.add_children()->set_key("y");
  yx.add_children()->set_key("y");
  yx.add_children()->set_key("x");
  EXPECT_FALSE(messagesEqual(xy, yx));

  // Different types are never equal.
  EXPECT_FALSE(messagesEqual(vantrel::VtIntegerValue(), vantrel::VtDoubleValue()));
}

TEST(Equality, DoublesByValue) {
  vantrel::VtDoubleValue plus, minus, nan1, nan2;
  plus.set_input_value(0.0);
  minus.set_input_value(-0.0);
  expectEqualAndSameHash(plus, minus);
  nan1.set_input_value(std::numeric_limits<double>::quiet_NaN());
  nan2.set_input_value(-std::numeric_limits<double>::quiet_NaN());
  expectEqualAndSameHash(nan1, nan2);
  EXPECT_FALSE(messagesEqual(plus, nan1));
}

TEST(Equality, UnknownFieldsCount) {
  vantrel::VtText known, withUnknown;
  known.set_font_family("x");
  // font_family "x", then an undeclared theme style number.
  ASSERT_TRUE(vt::parseMessage(std::string("\x1a\x01x\x40\x63", 5), withUnknown));
  EXPECT_FALSE(messagesEqual(known, withUnknown));
  vantrel::VtText again;
  ASSERT_TRUE(vt::parseMessage(withUnknown.SerializeAsString(), again));
  expectEqualAndSameHash(withUnknown, again);
}

}  // namespace
